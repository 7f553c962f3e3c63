#include "services/Analytics.h"

#include <cstdio>

#include "platform/BrowserStorage.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace hp {

namespace {

std::string& fileOverride() {
    static std::string path;
    return path;
}

bool& failureLogged() {
    static bool logged = false;
    return logged;
}

}  // namespace

void Analytics::SetFileForTesting(const std::string& path) { fileOverride() = path; }

std::string Analytics::FilePath() {
    if (!fileOverride().empty()) return fileOverride();
    return DataFolder::Path() + "/analytics.jsonl";
}

std::string Analytics::Quote(const std::string& s) {
    std::string out(1, '"');
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
    return out;
}

std::string Analytics::EventLine(const std::string& name, const Params& params) {
    std::string line = "{\"t\":\"event\",\"name\":";
    line += Quote(name);
    line += ",\"params\":[";
    for (size_t i = 0; i < params.size(); ++i) {
        if (i) line += ',';
        line += '[';
        line += Quote(params[i].first);
        line += ',';
        line += Quote(params[i].second);
        line += ']';
    }
    line += "]}";
    return line;
}

std::string Analytics::TypedEventLine(const std::string& name, const TypedParams& params) {
    std::string line = "{\"t\":\"event\",\"name\":";
    line += Quote(name);
    line += ",\"params\":[";
    for (size_t i = 0; i < params.size(); ++i) {
        if (i) line += ',';
        line += '[';
        line += Quote(params[i].first);
        line += ',';
        if (const auto* n = std::get_if<long long>(&params[i].second))
            line += std::to_string(*n);
        else
            line += Quote(std::get<std::string>(params[i].second));
        line += ']';
    }
    line += "]}";
    return line;
}

std::string Analytics::UserPropertyLine(const std::string& name, const std::string& value) {
    std::string line = "{\"t\":\"user_property\",\"name\":";
    line += Quote(name);
    line += ",\"value\":";
    line += Quote(value);
    line += '}';
    return line;
}

std::string Analytics::ScreenLine(const std::string& screen, const std::string& className) {
    std::string line = "{\"t\":\"screen\",\"name\":";
    line += Quote(screen);
    line += ",\"class\":";
    line += Quote(className);
    line += '}';
    return line;
}

void Analytics::LogEvent(const std::string& name, const Params& params) { Append(EventLine(name, params)); }

void Analytics::LogTypedEvent(const std::string& name, const TypedParams& params) {
    Append(TypedEventLine(name, params));
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    Append(UserPropertyLine(name, value));
}

void Analytics::SetCurrentScreen(const std::string& screen, const std::string& className) {
    Append(ScreenLine(screen, className));
}

void Analytics::Append(const std::string& line) {
    Log::info("analytics " + line);
    const std::string path = FilePath();
    if (fileOverride().empty()) DataFolder::Ensure();
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        if (!failureLogged()) Log::warn("analytics: cannot write " + path);
        failureLogged() = true;
        return;
    }
    std::fputs(line.c_str(), f);
    std::fputc('\n', f);
    std::fclose(f);
    BrowserStorage::Sync();
}

}  // namespace hp
