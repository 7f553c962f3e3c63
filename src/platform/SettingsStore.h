#pragma once
// SettingsStore is the game's key-value settings store: string keys with an
// integer or a float value each, a default given at every read, and an
// explicit Save() that writes the whole store to its file atomically (a crash
// during a save leaves the previous file in place).
//
// The file is text, one key a line: a header line, then "i KEY VALUE" or
// "f KEY VALUE", where KEY has its backslash, space and control bytes escaped
// as \\ and \xHH, so any key round-trips. A file that cannot be read or parsed
// is reported in the log and read as an empty store; it is left alone until
// the next Save() replaces it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

class SettingsStore {
public:
    // An empty store with no file (Save() does nothing).
    SettingsStore() = default;
    // A store on `path`, loaded from it when it exists.
    explicit SettingsStore(const std::string& path) { Open(path); }

    // Forgets the current values and loads `path`. False when the file
    // exists but is unreadable or damaged (the store is then empty).
    bool Open(const std::string& path);

    // The process-wide store, opened on settings.txt in the data folder at
    // the first call.
    static SettingsStore& Instance();
    // The file of the process-wide store.
    static std::string DefaultPath();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key, in byte order.
    std::vector<std::string> Keys() const;

    // Writes the store to its file when something changed since the last
    // successful save. False, with a log line, when the write failed; the
    // values stay in memory and the next Save() tries again.
    bool Save();

    const std::string& FilePath() const { return path_; }

    // The file text for these values, and back (used by Save and Open).
    static constexpr std::string_view Header = "# hexpop settings 1";
    std::string Serialize() const;
    bool Parse(std::string_view text, std::string& error);

private:
    struct Entry {
        bool isFloat = false;
        int intValue = 0;
        float floatValue = 0.0f;
    };
    std::map<std::string, Entry, std::less<>> values_;
    std::string path_;
    bool dirty_ = false;
};

}  // namespace hp
