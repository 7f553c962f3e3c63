#pragma once
// BrowserStorage keeps the data folder (save file, settings store, analytics
// lines, log) in the browser's own storage when the game runs as a web page:
// the folder is an IndexedDB-backed file system (IDBFS) that is read in once
// at start-up and written back after every change of a data file, so the
// player's progress survives a reload or a closed tab. Every writer of a data
// file calls Sync() after it has written; in a native build the files are on
// the disk already and Sync() only counts, which the tests use to check that
// no save forgets it.
#include <cstdint>
#include <string>

namespace hp {

class BrowserStorage {
public:
    // Web page: mounts the browser storage at `folder` (created when missing)
    // and starts reading what it holds; Ready() turns true when that is done.
    // Elsewhere: nothing.
    static void Mount(const std::string& folder);
    // The stored files are in place (always true outside the browser).
    static bool Ready();
    // A data file has changed: write the folder back to the browser storage.
    // A sync asked for while one is running runs again after it, so the last
    // change is always written.
    static void Sync();
    // How many times Sync() was called in this run.
    static uint64_t SyncCount();
};

}  // namespace hp
