#include "platform/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>

#include "platform/Log.h"
#include "platform/SettingsStore.h"

// SDL starts its audio context before any input; browsers count only
// touchend, pointerup, click and keydown as the player's go-ahead.
EM_JS(void, hexpop_unlock_audio, (), {
    var events = ['touchend', 'pointerup', 'click', 'keydown'];
    var done = function() {
        events.forEach(function(e) { document.removeEventListener(e, unlock, true); });
        Module['hexpopAudioUnlocked'] = true;
    };
    var unlock = function() {
        var sdl = Module['SDL2'];
        var ctx = sdl && sdl.audioContext;
        if (!ctx) return;
        if (ctx.state === 'running') { done(); return; }
        ctx.resume().then(function() { if (ctx.state === 'running') done(); });
    };
    events.forEach(function(e) { document.addEventListener(e, unlock, true); });
});

EM_JS(void, hexpop_save_when_hidden, (), {
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') Module['_hexpop_page_hidden']();
    });
    window.addEventListener('pagehide', function() { Module['_hexpop_page_hidden'](); });
});

namespace hp {
namespace {
std::unique_ptr<std::function<void()>>& frameFn() {
    static std::unique_ptr<std::function<void()>> fn;
    return fn;
}

void callFrame(void*) {
    if (frameFn() && *frameFn()) (*frameFn())();
}
}  // namespace

void BrowserPage::RunFrames(std::function<void()> frame) {
    frameFn() = std::make_unique<std::function<void()>>(std::move(frame));
    // fps 0: the browser's animation frames pace the loop; true: main() does not go on.
    emscripten_set_main_loop_arg(callFrame, nullptr, 0, true);
}

void BrowserPage::StopFrames() { emscripten_cancel_main_loop(); }

void BrowserPage::UnlockAudioOnFirstTouch() { hexpop_unlock_audio(); }

void BrowserPage::SaveSettingsWhenHidden() { hexpop_save_when_hidden(); }

}  // namespace hp

// Called by the page when it is hidden.
// The log's waiting lines go to its file first: a page may be closed once hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void hexpop_page_hidden() {
    hp::Log::flush();
    hp::SettingsStore::Instance().Save();
}

#endif
