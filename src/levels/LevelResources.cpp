/*
 * Turns a resource name into document text through a replaceable store. CurrentStore picks the
 * source at the moment it is called, and its file store goes through Read, which checks the name
 * before it touches the disk. The root and the store are shared by the whole program.
 */
#include "levels/LevelResources.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "levels/LevelDocumentError.h"
#include "platform/Log.h"

namespace hp {

namespace {
// Built on first use, so it can be set even while other files' static objects are being
// initialised.
std::filesystem::path& rootSlot() {
    static std::filesystem::path root;
    return root;
}
LevelResources::Store& storeSlot() {
    static LevelResources::Store store;
    return store;
}
}  // namespace

bool LevelResources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    // A drive or scheme prefix ("C:", "file:") is not a plain relative name either.
    if (name.find(':') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound includes the end of the name so that a trailing slash is caught: "Levels/" has 7
    // characters, the second pass starts at 7 and finds an empty part.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> LevelResources::Read(const std::filesystem::path& root, std::string_view name) {
    if (!IsSafeName(name)) {
        Log::warn("LevelResources: refused resource name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    const std::filesystem::path file = root / (std::string(name) + ".xml");
    std::error_code ec;
    // With the error code this call does not throw; a folder, or a path that cannot be examined,
    // counts as not found.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LevelDocumentError(file.string(), "cannot be opened for reading");
    std::ostringstream text;
    // An empty file gives an empty string, which is different from the nothing returned for a
    // missing one.
    text << in.rdbuf();
    if (in.bad()) throw LevelDocumentError(file.string(), "could not be read to the end");
    return text.str();
}

void LevelResources::SetRoot(const std::filesystem::path& root) { rootSlot() = root; }

void LevelResources::SetStore(Store store) { storeSlot() = std::move(store); }

LevelResources::Store LevelResources::CurrentStore() {
    if (storeSlot()) return storeSlot();
    const std::filesystem::path root = rootSlot();
    // Still a callable store, so callers need no special case when no root is set.
    if (root.empty()) return [](std::string_view) { return std::optional<std::string>{}; };
    // The lambda keeps its own copy of the root, so a later SetRoot does not affect a store
    // already fetched.
    return [root](std::string_view name) { return Read(root, name); };
}

}  // namespace hp
