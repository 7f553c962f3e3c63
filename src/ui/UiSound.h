#pragma once
// UiSound is the screens' short way to the audio controller: it plays the
// sounds of the level screen and its popups by their registry names
// ("SfxPopupYes", "SfxVoiceVictory", ...) through SoundController, which
// picks one clip at random for a name that holds a list. Without an audio
// controller nothing happens.
#include <string>

namespace hp {

class UiSound {
public:
    // Plays `name`, or one of the clips of its list at random.
    static void play(const std::string& name);
    // Plays entry `index` (0 = "_1") of the list `name`, or `name` itself
    // when it is not a list.
    static void playEntry(const std::string& name, int index);
    static void playMusic(const std::string& name);
    static void pauseAll();
    static void resumeAll();
};

}  // namespace hp
