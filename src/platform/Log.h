#pragma once
// The game's diagnostic log: one line per message to stderr and, once a data
// folder is known, to a log file there.
#include <string>
#include <string_view>

namespace hp::Log {

enum class Level { Info, Warning, Error };

void write(Level level, std::string_view message);
inline void info(std::string_view m) { write(Level::Info, m); }
inline void warn(std::string_view m) { write(Level::Warning, m); }
inline void error(std::string_view m) { write(Level::Error, m); }

// Also append every line to this file (empty path: stop writing to a file).
void setFile(const std::string& path);
// Lines to stderr on or off (tests and the headless bot keep stderr quiet).
void setStderr(bool on);
// The most recent lines, newest last, for tests that check a diagnostic was written.
std::string recent(size_t maxLines = 50);

}  // namespace hp::Log
