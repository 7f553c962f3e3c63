#include "platform/Log.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace hp::Log {
namespace {
// Info lines gather in the file's buffer and go to the disk together: when a
// warning or an error is written, when the buffer is full, at the first line a
// second or more after the last flush, at flush() and when the file is closed
// (at the latest when the program ends).
constexpr size_t FileBufferBytes = 64u << 10;
constexpr auto FlushInterval = std::chrono::seconds(1);

struct State {
    std::mutex mutex;
    std::vector<char> buffer = std::vector<char>(FileBufferBytes);
    std::ofstream file;
    std::chrono::steady_clock::time_point lastFlush{};
    bool pending = false;  // lines in the buffer not yet flushed
    std::string path;
    size_t fileBytes = 0;  // of the current file
    bool toStderr = true;
    bool verbose = false;
    std::deque<std::string> recent;
};

// Appends to the log file, rolling it over to its old file first when the
// line would take it past the cap.
void appendToFile(State& s, const std::string& line) {
    if (s.fileBytes > 0 && s.fileBytes + line.size() + 1 > MaxFileBytes) {
        s.file.close();
        std::error_code ec;
        std::filesystem::rename(s.path, oldFilePath(s.path), ec);
        if (ec) std::filesystem::remove(s.path, ec);
        s.file.rdbuf()->pubsetbuf(s.buffer.data(), std::streamsize(s.buffer.size()));
        s.file.open(s.path, std::ios::trunc);
        s.fileBytes = 0;
        if (!s.file.is_open()) return;
    }
    // A single line longer than the cap is cut, so that no line outgrows it.
    const size_t room = MaxFileBytes - 1;
    if (line.size() > room) {
        s.file.write(line.data(), std::streamsize(room));
        s.fileBytes += room;
    } else {
        s.file << line;
        s.fileBytes += line.size();
    }
    s.file << '\n';
    ++s.fileBytes;
}

void flushFile(State& s) {
    s.file.flush();
    s.pending = false;
    s.lastFlush = std::chrono::steady_clock::now();
}
State& state() {
    static State s;
    return s;
}
}  // namespace

void write(Level level, std::string_view message) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const char* tag = level == Level::Info ? "" : level == Level::Warning ? "warning: " : "error: ";
    std::string line = std::string(tag) + std::string(message);
    if (s.toStderr && (s.verbose || level != Level::Info)) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file.is_open()) {
        appendToFile(s, line);
        s.pending = true;
        if (level != Level::Info || std::chrono::steady_clock::now() - s.lastFlush >= FlushInterval) flushFile(s);
    }
    s.recent.push_back(std::move(line));
    if (s.recent.size() > 200) s.recent.pop_front();
}

void setFile(const std::string& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.path = path;
    s.fileBytes = 0;
    if (path.empty()) return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    s.fileBytes = ec ? 0 : size_t(size);
    s.file.rdbuf()->pubsetbuf(s.buffer.data(), std::streamsize(s.buffer.size()));
    s.file.open(path, std::ios::app);
    s.lastFlush = std::chrono::steady_clock::now();
}

void flush() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) flushFile(s);
}

void flushIfDue() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.pending && s.file.is_open() && std::chrono::steady_clock::now() - s.lastFlush >= FlushInterval) flushFile(s);
}

void setVerbose(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.verbose = on;
}

std::string oldFilePath(const std::string& path) { return path + ".1"; }

void setStderr(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

std::string recent(size_t maxLines) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::string out;
    size_t start = s.recent.size() > maxLines ? s.recent.size() - maxLines : 0;
    for (size_t i = start; i < s.recent.size(); ++i) out += s.recent[i] + '\n';
    return out;
}

}  // namespace hp::Log
