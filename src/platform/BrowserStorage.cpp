/*
 * Mirrors a folder between the in-memory file system and IndexedDB in a web build, and only counts
 * sync requests elsewhere. Mount starts an asynchronous read, Ready reports its end, and Sync then
 * writes back, with the state shared through one object on the page's Module.
 */
#include "platform/BrowserStorage.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Module.hexpopStorage: ready (read in), busy (a write running), again (one
// more write asked for meanwhile), syncs (writes done), error (the last failure).
EM_JS(void, hexpop_storage_mount, (const char* path), {
    var folder = UTF8ToString(path);
    var state = Module['hexpopStorage'] = { ready: false, busy: false, again: false, syncs: 0, error: "" };
    state.sync = function() {
        // Until the first read has ended, a request is dropped, so a half-loaded folder cannot
        // overwrite what is stored.
        if (!state.ready) return;
        // Requests during a write merge into one flag: three of them lead to a single further
        // write, which picks up all their changes.
        if (state.busy) { state.again = true; return; }
        state.busy = true;
        FS.syncfs(false, function(err) {
            state.busy = false;
            if (err) { state.error = 'cannot write the browser storage: ' + err; console.error(state.error); }
            else state.syncs++;
            if (state.again) { state.again = false; state.sync(); }
        });
    };
    try {
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        state.error = 'cannot mount ' + folder + ': ' + e;
        console.error('browser storage: ' + state.error);
        // Ready is set after a failure too, here and below, since the game's frames wait for it
        // and would otherwise never start.
        state.ready = true;
        return;
    }
    FS.syncfs(true, function(err) {
        if (err) { state.error = 'cannot read the browser storage: ' + err; console.error(state.error); }
        state.ready = true;
    });
});

EM_JS(int, hexpop_storage_ready, (), {
    return Module['hexpopStorage'] && Module['hexpopStorage'].ready ? 1 : 0;
});

EM_JS(void, hexpop_storage_sync, (), {
    if (Module['hexpopStorage'] && Module['hexpopStorage'].sync) Module['hexpopStorage'].sync();
});
#endif

namespace hp {
namespace {
// Counts requests, unlike the page's `syncs`, which counts finished writes.
uint64_t gSyncs = 0;
}  // namespace

#ifdef __EMSCRIPTEN__

void BrowserStorage::Mount(const std::string& folder) {
    std::string error;
    if (!DataFolder::CreateFolder(folder, &error)) Log::error("browser storage: " + error);
    hexpop_storage_mount(folder.c_str());
}

bool BrowserStorage::Ready() { return hexpop_storage_ready() != 0; }

void BrowserStorage::Sync() {
    ++gSyncs;
    hexpop_storage_sync();
}

#else

void BrowserStorage::Mount(const std::string&) {}
bool BrowserStorage::Ready() { return true; }
void BrowserStorage::Sync() { ++gSyncs; }

#endif

uint64_t BrowserStorage::SyncCount() { return gSyncs; }

}  // namespace hp
