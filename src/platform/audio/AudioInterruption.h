#pragma once
// AudioInterruption is the one door through which whatever takes the screen
// and the ears away from the game (the ad network's full-screen card, later
// the phone's own interruptions) silences the game's sound and gives it back.
// Holders are counted: the sound stays silent from the first Begin() to the
// last End(). The open AudioSystem is told at each change (setInterrupted), and
// so is every listener, so the sound service can keep its own state in step
// (a piece it asks for meanwhile starts when the interruption ends).
#include <functional>

namespace hp {

class AudioInterruption {
public:
    static void Begin();
    // An End() without a Begin() is ignored.
    static void End();
    static bool Active();
    static int Depth();

    // Called with true when the sound goes silent and false when it comes back.
    static int AddListener(std::function<void(bool interrupted)> fn);
    static void RemoveListener(int id);

    // Back to no holders and no listeners, the sound given back (a new engine run, tests).
    static void Reset();
};

}  // namespace hp
