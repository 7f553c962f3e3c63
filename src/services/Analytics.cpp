/*
 * Turns each report into one line of JSON text, built by hand, and appends it to a file. The
 * public logging calls hand their arguments to a line builder, which quotes every string through
 * Quote, and pass the result to Append. Append logs the line first, then opens the file if needed,
 * writes and syncs. The path override, the open descriptor and the record of a logged failure are
 * process-wide state reached through small accessor functions.
 */
#include "services/Analytics.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/BrowserStorage.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace hp {

namespace {

// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds it constructed.
std::string& fileOverride() {
    static std::string path;
    return path;
}

// Set at the first failure and not cleared afterwards, so a disk that stays full gives one warning
// instead of one per line.
bool& failureLogged() {
    static bool logged = false;
    return logged;
}

// The file the lines go to, kept open for the run (reopened when the path
// changes). Each line goes to the file in one append as it is logged, so none
// waits in memory.
struct OpenFile {
    // The path `fd` was opened for; empty while nothing is open.
    std::string path;
    int fd = -1;
    // May be called repeatedly, since `fd` is -1 after the first call. The `::` is needed because
    // this member hides the system call of the same name.
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        path.clear();
    }
    ~OpenFile() { close(); }
};
OpenFile& openFile() {
    static OpenFile f;
    return f;
}

}  // namespace

void Analytics::SetFileForTesting(const std::string& path) {
    fileOverride() = path;
    // Closing makes the next line reopen the file even when the same path is set again, so a file
    // deleted in between is created anew.
    openFile().close();
}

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
    // Each pair is an array of its own rather than an object member, which is what lets a key
    // repeat: a=1, a=2 gives [["a","1"],["a","2"]], and no parameters give [].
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
        // `get_if` yields null for a string, so the `std::get` in the other branch cannot throw.
        // The integer 3 is written as 3, the string "3" with its quotes.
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
    OpenFile& file = openFile();
    // The path is compared at every line, so a changed one takes effect with the next report.
    if (file.fd < 0 || file.path != path) {
        file.close();
        // An override skips this step, so its folder must already exist: O_CREAT makes the file,
        // not its directories.
        if (fileOverride().empty()) DataFolder::Ensure();
        file.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (file.fd < 0) {
            if (!failureLogged()) Log::warn("analytics: cannot write " + path);
            failureLogged() = true;
            return;
        }
        // Recorded only once the open has succeeded; after a failure `fd` stays -1 and the next
        // line tries again.
        file.path = path;
    }
    if (!DataFolder::WriteAll(file.fd, line + '\n')) {
        // Written nowhere (a full disk, a folder gone): the next line opens the file again.
        if (!failureLogged()) Log::warn("analytics: cannot write " + path);
        failureLogged() = true;
        file.close();
        return;
    }
    // Reached only when the line was written; both failure paths return earlier.
    BrowserStorage::Sync();
}

}  // namespace hp
