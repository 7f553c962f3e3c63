#include "platform/Log.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>

namespace hp::Log {
namespace {
struct State {
    std::mutex mutex;
    std::ofstream file;
    bool toStderr = true;
    std::deque<std::string> recent;
};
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
    if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file.is_open()) {
        s.file << line << '\n';
        s.file.flush();
    }
    s.recent.push_back(std::move(line));
    if (s.recent.size() > 200) s.recent.pop_front();
}

void setFile(const std::string& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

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
