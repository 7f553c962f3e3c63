// Fuzzes the settings-store file parser: any text must parse or be rejected
// without a crash, and what parses must survive being written and read back.
#include "platform/SettingsStore.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    hp::SettingsStore store;
    std::string error;
    if (!store.Parse(text, error)) {
        if (error.empty() || !store.Keys().empty()) std::abort();
        return 0;
    }
    hp::SettingsStore again;
    if (!again.Parse(store.Serialize(), error) || again.Keys() != store.Keys()) std::abort();
    for (const std::string& key : store.Keys()) {
        float a = store.GetFloat(key, 0.5f), b = again.GetFloat(key, 0.5f);
        if (store.GetInt(key, 7) != again.GetInt(key, 7) || (a != b && !(std::isnan(a) && std::isnan(b))))
            std::abort();
    }
    return 0;
}
