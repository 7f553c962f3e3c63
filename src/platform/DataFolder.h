#pragma once
// DataFolder is the game's persistent data folder, where the save file, the
// settings store, the analytics lines and the log live:
// $XDG_DATA_HOME/hexpop, else ~/.local/share/hexpop, unless the program was
// told another folder (--data-dir). It also holds the two file operations the
// data files need: reading a whole file with a size bound, and replacing a
// file atomically so that a crash or a full disk never leaves a half-written
// file behind.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hp {

class DataFolder {
public:
    // Use this folder instead of the default one (empty: back to the default).
    static void SetOverride(const std::string& folder);
    // The folder's path, without a trailing slash. Not created by asking.
    static std::string Path();
    // Creates the folder (and its parents) when missing. False, with a log
    // line, when it cannot be made.
    static bool Ensure();
    // Creates `folder` and its parents when missing; false and `error` when it cannot.
    static bool CreateFolder(const std::string& folder, std::string* error = nullptr);
    // Ensure() and send the log to hexpop.log in the folder as well.
    static bool StartLog();

    enum class ReadStatus { Ok, Missing, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Failed;
        std::string bytes;
        std::string error;  // when Failed
    };
    // Reads a whole file; a file larger than maxBytes is Failed.
    static ReadResult ReadFile(const std::string& path, size_t maxBytes);

    // Replaces `path` with `data`: writes a temporary file beside it, syncs it
    // to the disk, renames it over `path` and syncs the folder. On failure the
    // old file is untouched, the temporary one is removed, and `error` says why.
    // After a write the browser storage is synced (BrowserStorage::Sync).
    static bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error = nullptr);
    // Writes all of `data` to the open file `fd` (again after an interrupted or short write); false on an error.
    static bool WriteAll(int fd, std::string_view data);
    // The temporary file WriteFileAtomically uses for `path`.
    static std::string TempPathFor(const std::string& path);

    // For tests: make the next atomic writes stop after the temporary file
    // is written and synced, as a crash before the rename would.
    static void SetInterruptBeforeRenameForTesting(bool on);
};

}  // namespace hp
