#pragma once
// The error raised for a level document that cannot be read or written: a
// document that is not well-formed XML, one whose document element is not
// "Level", a value that is no whole number, or a file that cannot be read or
// written. It names the resource or file and, for a parse error, the line,
// column and byte offset in the document.
#include <stdexcept>
#include <string>

namespace hp {

class LevelDocumentError : public std::runtime_error {
public:
    // An error at a place of the document (line and column from 1, offset from 0).
    LevelDocumentError(std::string source, int line, int column, long offset, const std::string& message)
        : std::runtime_error(source + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message +
                             " (offset " + std::to_string(offset) + ")"),
          source_(std::move(source)),
          line_(line),
          column_(column),
          offset_(offset) {}

    // An error of the file as a whole (reading or writing).
    LevelDocumentError(std::string source, const std::string& message)
        : std::runtime_error(source + ": " + message), source_(std::move(source)) {}

    const std::string& source() const { return source_; }
    int line() const { return line_; }      // 0 when the error has no place in the document
    int column() const { return column_; }
    long offset() const { return offset_; }  // -1 when the error has no place in the document

private:
    std::string source_;
    int line_ = 0;
    int column_ = 0;
    long offset_ = -1;
};

}  // namespace hp
