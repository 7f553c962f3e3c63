#pragma once
// BrowserPage is what the game needs from the web page it runs in: the page
// owns the frame loop (one frame per animation frame of the browser), sound
// may start only after the player's first touch, and a page that is hidden
// (another app in front, the tab closed) may never come back, so the settings
// are written out then. Outside a web build nothing here is used.
#include <functional>

namespace hp {

class BrowserPage {
public:
    // Calls `frame` once per animation frame of the page, from now on; main()
    // returns to the browser while the frames go on.
    static void RunFrames(std::function<void()> frame);
    // No more frames after the current one.
    static void StopFrames();
    // Resumes the page's sound output on the first touch, click or key (a
    // browser starts it suspended until the player has done something).
    static void UnlockAudioOnFirstTouch();
    // Saves the settings store whenever the page is hidden.
    static void SaveSettingsWhenHidden();
};

}  // namespace hp
