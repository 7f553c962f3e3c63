/*
 * Keeps typed settings in an ordered map and moves them to and from a line-based text file. Open
 * reads the file through DataFolder and hands its bytes to Parse; Save sends the text from
 * Serialize back. Key escaping ties the two together, because it lets a space separate fields and
 * a newline end a record. The setters and deleters mark the store dirty, and Save writes only
 * then, so changes reach the disk only when a caller asks for it.
 */
#include "platform/SettingsStore.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"

#include "platform/StdCharconv.h"
#include <memory>

namespace hp {
namespace {

constexpr size_t MaxStoreBytes = 16u << 20;

// Space and newline must be covered here, since Parse splits on them. Bytes from 0x80 up pass
// unchanged, so UTF-8 text stays readable.
bool needsEscape(unsigned char c) { return c <= 0x20 || c == 0x7f || c == '\\'; }

// Writes two lowercase hex digits per escaped byte: the key "a b" becomes a\x20b.
std::string escapeKey(std::string_view key) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(key.size());
    for (unsigned char c : key) {
        if (c == '\\') {
            out += "\\\\";
        } else if (needsEscape(c)) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strict inverse of escapeKey: a raw byte that should have been escaped, an unknown escape or one
// cut off at the end fails the whole key. On failure `out` holds a partial result.
bool unescapeKey(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            if (needsEscape((unsigned char)c)) return false;
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            i += 1;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 && hexDigit(text[i + 3]) >= 0) {
            out += char(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// The number must fill the whole text: "12x" fails because p stops before end, and an out-of-range
// value fails through ec.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

bool SettingsStore::Open(const std::string& path) {
    values_.clear();
    dirty_ = false;
    path_ = path;
    DataFolder::ReadResult r = DataFolder::ReadFile(path, MaxStoreBytes);
    // A missing file is a normal first run, not an error.
    if (r.status == DataFolder::ReadStatus::Missing) return true;
    std::string error = r.error;
    if (r.status == DataFolder::ReadStatus::Ok && Parse(r.bytes, error)) return true;
    // dirty_ is still false here, so a damaged file survives Save() until some value changes.
    values_.clear();
    Log::error("settings store " + path + " is unreadable, starting empty: " + error);
    return false;
}

std::string SettingsStore::DefaultPath() { return DataFolder::Path() + "/settings.txt"; }

SettingsStore& SettingsStore::Instance() {
    // The folder must exist before the store opens its file in it. The initializer runs once, at
    // the first call.
    static std::unique_ptr<SettingsStore> instance = [] {
        DataFolder::Ensure();
        return std::make_unique<SettingsStore>(DefaultPath());
    }();
    return *instance;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    // A key holding a float gives the default; nothing is converted.
    return it != values_.end() && !it->second.isFloat ? it->second.intValue : defaultValue;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    // Setting an equal value leaves dirty_ alone, which spares Save() a write.
    if (it != values_.end() && !it->second.isFloat && it->second.intValue == value) return;
    Entry e;
    e.intValue = value;
    values_.insert_or_assign(std::string(key), e);
    dirty_ = true;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.isFloat ? it->second.floatValue : defaultValue;
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    Entry e;
    e.isFloat = true;
    e.floatValue = value;
    // Replaces the entry whatever its type was, so a key is never both an integer and a float.
    values_.insert_or_assign(std::string(key), e);
    dirty_ = true;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void SettingsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

std::string SettingsStore::Serialize() const {
    std::string out(Header);
    out += '\n';
    for (const auto& [key, e] : values_) {
        char num[64];
        // to_chars adds no terminating zero; res.ptr marks the end of the digits.
        auto res = e.isFloat ? std::to_chars(num, num + sizeof num, e.floatValue)
                             : std::to_chars(num, num + sizeof num, e.intValue);
        out += e.isFloat ? "f " : "i ";
        out += escapeKey(key);
        out += ' ';
        out.append(num, res.ptr);
        out += '\n';
    }
    return out;
}

// Replaces the current values and leaves dirty_ untouched. Any bad line empties the store, so a
// partly read file is never used.
bool SettingsStore::Parse(std::string_view text, std::string& error) {
    values_.clear();
    // Serialize ends each line with a newline, so a missing one means truncation. It also
    // guarantees that the find below succeeds.
    if (text.empty() || text.back() != '\n') {
        error = "the file is cut short";
        return false;
    }
    size_t lineNo = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        auto bad = [&](const char* why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            values_.clear();
            return false;
        };
        if (lineNo == 1) {
            if (line != Header) return bad("not a settings file");
            continue;
        }
        size_t first = line.find(' ');
        size_t last = line.rfind(' ');
        // Exactly one character must precede the first space. In "i a\x20b 5" the spaces are at 1
        // and 8, leaving the six characters between them as the key.
        if (first != 1 || last == first) return bad("expected a type, a key and a value");
        char type = line[0];
        std::string key;
        if (!unescapeKey(line.substr(first + 1, last - first - 1), key)) return bad("badly escaped key");
        std::string_view number = line.substr(last + 1);
        Entry e;
        if (type == 'i') {
            if (!parseNumber(number, e.intValue)) return bad("bad integer");
        } else if (type == 'f') {
            e.isFloat = true;
            if (!parseNumber(number, e.floatValue)) return bad("bad float");
        } else {
            return bad("unknown value type");
        }
        // If a key appears twice, the later line wins.
        values_.insert_or_assign(std::move(key), e);
    }
    if (lineNo == 0) {
        error = "not a settings file";
        return false;
    }
    return true;
}

bool SettingsStore::Save() {
    if (path_.empty() || !dirty_) return true;
    std::string error;
    if (!DataFolder::WriteFileAtomically(path_, Serialize(), &error)) {
        Log::warn("settings store: cannot save: " + error);
        return false;
    }
    // Cleared only after a successful write, so a failed save is retried.
    dirty_ = false;
    return true;
}

}  // namespace hp
