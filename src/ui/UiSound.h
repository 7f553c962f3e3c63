#pragma once
// UiSound plays the sounds of the level screen and its popups by their
// sound-bank names ("SfxPopupYes", "SfxVoiceVictory", ...) on the game's audio
// output. A name that stands for a list of clips ("SfxVoiceFailed" has
// SfxVoiceFailed_1, _2, ...) is played as one of them at random, or as entry
// `index` of the list. Without an audio output nothing happens.
#include <string>

namespace hp {

class UiSound {
public:
    // Plays `name`, or one of its numbered variants at random.
    static void play(const std::string& name);
    // Plays variant `index` (0 = "_1") of the list `name`, or `name` itself
    // when there is no such variant.
    static void playEntry(const std::string& name, int index);
    static void playMusic(const std::string& name);
    static void pauseAll();
    static void resumeAll();
};

}  // namespace hp
