#pragma once
// The record behind a Tween handle and the list of all tweens (used only by
// Tween.cpp, Sequence.cpp and Tweens.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Tween.h"

namespace hp {

class TweenCore {
public:
    uint64_t id = 0;
    bool isSequence = false;

    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    float durationParam = 0;  // the duration given, or the speed when speedBased
    float duration = 0;       // one loop, known once started
    bool speedBased = false;
    GameObject* target = nullptr;
    bool unscaled = false;
    std::function<void()> onComplete, onUpdate, onStepComplete, onKill;

    // Reads the start values; returns the distance to cover (for speed-based tweens).
    std::function<float()> capture;
    // Sets the value for eased progress e.
    std::function<void(float)> apply;

    bool active = true;
    bool paused = false;
    bool started = false;
    bool inSequence = false;
    int64_t createdFrame = 0;
    double time = 0;      // advanced seconds, delay included
    int loopsDone = 0;    // step completions fired

    // Sequences.
    struct Item {
        float at = 0;
        float length = 0;
        uint64_t tween = 0;               // or
        std::function<void()> callback;   // a callback item
        double prevPos = -1;
    };
    std::vector<Item> items;
    float lastAppendAt = 0;
    double prevLocal = -1;

    // Total length of one loop including nothing of the delay.
    float loopLength() const { return duration; }
    // Delay + all loops (infinite: a very large number).
    double totalLength() const;
    // Places the tween at `pos` seconds after its delay (loops included); returns true when it is at its end.
    bool gotoPos(double pos);
    void startIfNeeded();

    static TweenCore* find(uint64_t id);  // active or not, while still listed
    static TweenCore& make();
    static void killCore(TweenCore& t, bool complete);
    static void fireComplete(TweenCore& t);

private:
    void gotoSequenceLocal(double local, bool forward);
    void resetSequenceLoop(bool forward);
};

}  // namespace hp
