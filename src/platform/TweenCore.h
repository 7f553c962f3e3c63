#pragma once
// The record behind a Tween handle and the list of all tweens (used only by
// Tween.cpp, Sequence.cpp and Tweens.cpp).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/SmallBlocks.h"
#include "platform/Tween.h"
#include "platform/TweenDriver.h"

namespace hp {

class TweenCore {
public:
    // Tweens are made and dropped by the thousand: their memory is reused (see SmallBlocks.h).
    static void* operator new(size_t size) { return SmallBlocks::allocate(size); }
    static void operator delete(void* p, size_t size) noexcept { SmallBlocks::release(p, size); }

    uint64_t id = 0;
    bool isSequence = false;

    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    float durationParam = 0;  // the duration given, or the speed when speedBased
    float duration = 0;       // one loop, known once started
    bool speedBased = false;
    bool unscaled = false;
    std::function<void()> onComplete, onUpdate, onStepComplete, onKill;

    // Reads the start values and sets the eased value (none for sequences and delays).
    std::unique_ptr<TweenDriver> driver;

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

    GameObject* target() const { return target_; }
    // Every change of the target goes here: the list keeps a tally of its tweens' targets.
    void setTarget(GameObject* target);

    static TweenCore* find(uint64_t id);  // active or not, while still listed
    static TweenCore& make();
    static void killCore(TweenCore& t, bool complete);
    static void fireComplete(TweenCore& t);
    // All listed tweens, oldest first (so in rising id order).
    static std::vector<std::unique_ptr<TweenCore>>& all();
    // False when no listed tween has `target` as its target (true: one may have).
    static bool mayTarget(const GameObject* target);
    // Whether any listed tween has a target at all.
    static bool anyTargeted();
    // Drops the tweens that are over from the list (and sequence children whose sequence is over).
    static void sweep();
    static void clearAll();

private:
    // gotoPos for loops, sequences and tweens of no length (started already).
    bool gotoLoopPos(double pos);
    void gotoSequenceLocal(double local, bool forward);
    void resetSequenceLoop(bool forward);

    GameObject* target_ = nullptr;
};

}  // namespace hp
