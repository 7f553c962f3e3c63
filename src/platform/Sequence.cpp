/*
 * Builds a sequence's timeline by adding items with a start time and a length to its TweenCore.
 * Each call looks the sequence up by id and does nothing once it is no longer active; a tween
 * passed to such a call is not adopted. Tweens go through adopt, which claims them and measures
 * their length, then place, which stores them and stretches the total duration.
 */
#include "platform/Sequence.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/TweenCore.h"

namespace hp {
namespace {
TweenCore* liveSeq(uint64_t id) {
    TweenCore* t = TweenCore::find(id);
    return t && t->active && t->isSequence ? t : nullptr;
}

// Makes `child` part of `seq`; returns its length, or a negative value when it cannot join.
float adopt(TweenCore& seq, uint64_t childId) {
    // The length covers the delay and all loops: delay 0.5, duration 2 and 3 loops give 6.5. A
    // loop count of zero or less counts as one pass.
    TweenCore* c = TweenCore::find(childId);
    if (!c || !c->active) return -1;
    if (c->inSequence || c == &seq) {
        Log::warn("a tween can belong to one sequence only");
        return -1;
    }
    c->inSequence = true;
    if (c->speedBased) c->startIfNeeded();  // its distance is measured now
    float one = c->speedBased ? c->duration : c->durationParam;
    return c->delay + one * float(std::max(1, c->loops));
}

void place(TweenCore& seq, float at, uint64_t childId, float length) {
    TweenCore::Item it;
    it.at = at;
    it.length = length;
    it.tween = childId;
    seq.items.push_back(std::move(it));
    seq.duration = std::max(seq.duration, at + length);
}

void shift(TweenCore& seq, float by) {
    for (auto& it : seq.items) it.at += by;
    seq.duration += by;
    seq.lastAppendAt += by;
}
}  // namespace

Sequence& Sequence::append(Tween t) {
    if (TweenCore* s = liveSeq(id_)) {
        float len = adopt(*s, t.id());
        if (len >= 0) {
            // Starts where the timeline ends now: after a 1 s tween, a 2 s one starts at 1 and the
            // total becomes 3. Joining a 3 s tween then also starts at 1 and makes the total 4.
            float at = s->duration;
            s->lastAppendAt = at;
            place(*s, at, t.id(), len);
        }
    }
    return *this;
}

Sequence& Sequence::join(Tween t) {
    if (TweenCore* s = liveSeq(id_)) {
        float len = adopt(*s, t.id());
        if (len >= 0) place(*s, s->lastAppendAt, t.id(), len);
    }
    return *this;
}

Sequence& Sequence::insert(float atTime, Tween t) {
    if (TweenCore* s = liveSeq(id_)) {
        float len = adopt(*s, t.id());
        if (len >= 0) place(*s, std::max(0.0f, atTime), t.id(), len);
    }
    return *this;
}

Sequence& Sequence::prepend(Tween t) {
    if (TweenCore* s = liveSeq(id_)) {
        float len = adopt(*s, t.id());
        if (len >= 0) {
            // Existing items must move before the new one is placed, or it would be shifted too.
            // The total already includes its length, so place leaves it unchanged.
            shift(*s, len);
            place(*s, 0, t.id(), len);
            s->lastAppendAt = 0;
        }
    }
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    // Moves only the end; lastAppendAt stays, so a following join still starts with the last
    // appended tween, not after the gap.
    if (TweenCore* s = liveSeq(id_)) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (TweenCore* s = liveSeq(id_)) shift(*s, std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (TweenCore* s = liveSeq(id_)) insertCallback(s->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float atTime, std::function<void()> fn) {
    if (TweenCore* s = liveSeq(id_)) {
        TweenCore::Item it;
        it.at = std::max(0.0f, atTime);
        // An empty function becomes one that does nothing, so the stored callback can be called
        // and the item still extends the timeline to its time.
        it.callback = fn ? std::move(fn) : [] {};
        s->items.push_back(std::move(it));
        s->duration = std::max(s->duration, it.at);
    }
    return *this;
}

}  // namespace hp
