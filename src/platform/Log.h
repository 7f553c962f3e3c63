#pragma once
// The game's diagnostic log: one line per message to a log file in the data
// folder once it is known, and warnings and errors also to stderr (every line
// when verbose). The file is capped: past MaxFileBytes it becomes the one old
// file "<name>.1" and a new file begins, so the log never takes more than
// about twice the cap of the disk. Info lines reach the file in batches (a
// warning or an error at once, with every line before it; info lines within a
// second: with the next line, or at flushIfDue(), which the window's frame loop
// calls; else at flush() or the end of the program).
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
// Writes every line so far to the log file.
void flush();
// flush() when lines have waited a second or more since the last flush.
void flushIfDue();
// Lines to stderr on or off (tests and the headless bot keep stderr quiet).
void setStderr(bool on);
// Info lines to stderr too (off: only warnings and errors there).
void setVerbose(bool on);

// Where the log file rolls over to its one old file.
inline constexpr size_t MaxFileBytes = 1u << 20;
// The old file of `path`: path + ".1".
std::string oldFilePath(const std::string& path);
// The most recent lines, newest last, for tests that check a diagnostic was written.
std::string recent(size_t maxLines = 50);

}  // namespace hp::Log
