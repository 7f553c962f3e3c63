#include "platform/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/PointerTally.h"
#include "platform/Time.h"

namespace hp {
namespace {
constexpr double kEndEpsilon = 1e-4;

// The tweens in the order they were made. Ids only grow and the sweep keeps the order, so the list is sorted
// by id and a handle finds its tween by a binary search (the newest, which a handle being set up asks for, first).
struct TweenList {
    std::vector<std::unique_ptr<TweenCore>> list;
    PointerTally targets;  // the targets of the listed tweens
    uint64_t nextId = 1;
    bool anyEnded = false;  // a tween has ended since the last sweep (else every listed tween is active)
};
}  // namespace

static TweenList& tweenList() {
    static TweenList l;
    return l;
}

// Every end of a tween goes through here, so the sweep knows whether it has anything to drop.
static void endCore(TweenCore& t) {
    t.active = false;
    tweenList().anyEnded = true;
}

std::vector<std::unique_ptr<TweenCore>>& TweenCore::all() { return tweenList().list; }

TweenCore* TweenCore::find(uint64_t id) {
    if (!id) return nullptr;
    auto& v = tweenList().list;
    if (v.empty()) return nullptr;
    if (v.back()->id == id) return v.back().get();
    auto it = std::lower_bound(v.begin(), v.end(), id, [](const std::unique_ptr<TweenCore>& t, uint64_t i) {
        return t->id < i;
    });
    return it != v.end() && (*it)->id == id ? it->get() : nullptr;
}

TweenCore& TweenCore::make() {
    TweenList& l = tweenList();
    auto t = std::make_unique<TweenCore>();
    t->id = l.nextId++;
    t->createdFrame = Time::frameCount();
    TweenCore* raw = t.get();
    l.list.push_back(std::move(t));
    return *raw;
}

void TweenCore::setTarget(GameObject* target) {
    if (target == target_) return;
    PointerTally& tally = tweenList().targets;
    tally.remove(target_);
    target_ = target;
    tally.add(target_);
}

bool TweenCore::mayTarget(const GameObject* target) { return tweenList().targets.mayHold(target); }
bool TweenCore::anyTargeted() { return tweenList().targets.total() != 0; }

void TweenCore::sweep() {
    TweenList& l = tweenList();
    if (!l.anyEnded) return;  // all listed tweens are active
    l.anyEnded = false;
    auto& v = l.list;
    size_t kept = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i]->active) {
            if (kept != i) v[kept] = std::move(v[i]);
            ++kept;
        } else {
            l.targets.remove(v[i]->target_);
            v[i].reset();
        }
    }
    v.resize(kept);
}

void TweenCore::clearAll() {
    TweenList& l = tweenList();
    for (auto& t : l.list) t->active = false;
    l.list.clear();
    l.anyEnded = false;
    l.targets.clear();
}

double TweenCore::totalLength() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return double(delay) + double(duration) * std::max(1, loops);
}

void TweenCore::startIfNeeded() {
    if (started) return;
    started = true;
    float dist = driver ? driver->capture() : 0.0f;
    if (isSequence) return;  // a sequence's duration comes from its items
    if (speedBased) duration = durationParam > 0 ? std::fabs(dist) / durationParam : 0.0f;
    else duration = std::max(0.0f, durationParam);
}

void TweenCore::resetSequenceLoop(bool forward) {
    prevLocal = forward ? -1.0 : std::numeric_limits<double>::infinity();
    for (Item& it : items) {
        it.prevPos = -1;
        if (TweenCore* c = find(it.tween)) c->loopsDone = 0;
    }
}

void TweenCore::gotoSequenceLocal(double local, bool forward) {
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.callback) {
            if (forward && prevLocal < it.at && local >= it.at - kEndEpsilon) {
                auto cb = it.callback;  // the callback may change the item list
                cb();
                if (!active) return;
            }
            continue;
        }
        TweenCore* c = find(it.tween);
        if (!c || !c->active) continue;
        double childPos = local - it.at;
        if (childPos < 0 && !c->started) continue;
        childPos = std::clamp(childPos, 0.0, double(it.length));
        double cpos = childPos - c->delay;
        if (cpos < 0 && !c->started) {
            it.prevPos = childPos;
            continue;
        }
        c->gotoPos(std::max(cpos, 0.0));
        if (forward && it.prevPos < it.length && childPos >= it.length - kEndEpsilon && c->onComplete) {
            auto cb = c->onComplete;
            cb();
        }
        it.prevPos = childPos;
        if (!active) return;
    }
    prevLocal = local;
}

bool TweenCore::gotoPos(double pos) {
    startIfNeeded();
    if (loops == 1 && !isSequence && duration > 1e-9) {
        // One run of a plain tween, most of them: the general path below with n = 1, so total = d, loop 0 and
        // local = pos - 0.0 * d = pos, the same numbers with nothing to repeat.
        const double d = duration;
        pos = std::max(pos, 0.0);
        const bool atEnd = pos >= d - kEndEpsilon;
        if (!active) return false;
        if (driver) driver->apply(evaluateEase(ease, float((atEnd ? d : pos) / d)));
        if (active && onUpdate) onUpdate();
        if (atEnd && loopsDone < 1) {
            loopsDone = 1;
            if (onStepComplete) onStepComplete();
        }
        return atEnd;
    }
    return gotoLoopPos(pos);
}

bool TweenCore::gotoLoopPos(double pos) {
    const bool infinite = loops < 0;
    const int n = infinite ? INT_MAX : std::max(1, loops);
    const double d = duration;
    auto place = [&](double local, bool forward) {
        if (isSequence) gotoSequenceLocal(local, forward);
        else if (driver) driver->apply(evaluateEase(ease, d > 0 ? float(local / d) : 1.0f));
        if (active && onUpdate) onUpdate();
    };
    if (d <= 1e-9) {  // no length: straight to the end
        place(d, true);
        if (onStepComplete) onStepComplete();
        return true;
    }
    pos = std::max(pos, 0.0);
    const double total = infinite ? std::numeric_limits<double>::infinity() : d * n;
    const bool atEnd = !infinite && pos >= total - kEndEpsilon;
    int64_t loop = atEnd ? n - 1 : int64_t(std::floor(pos / d));
    double local = atEnd ? d : pos - double(loop) * d;
    if (loop - loopsDone > 1000) loopsDone = int(loop - 1);  // a huge jump: skip the loops between
    while (loopsDone < loop && active) {
        bool fwdPrev = loopType == LoopType::Restart || loopsDone % 2 == 0;
        place(fwdPrev ? d : 0, fwdPrev);
        ++loopsDone;
        if (onStepComplete) onStepComplete();
        bool fwdNext = loopType == LoopType::Restart || loopsDone % 2 == 0;
        if (isSequence) resetSequenceLoop(fwdNext);
    }
    if (!active) return false;
    bool forward = loopType == LoopType::Restart || loop % 2 == 0;
    place(forward ? local : d - local, forward);
    if (atEnd && loopsDone < n) {
        loopsDone = n;
        if (onStepComplete) onStepComplete();
    }
    return atEnd;
}

void TweenCore::fireComplete(TweenCore& t) {
    if (!t.active) return;
    endCore(t);
    for (const Item& it : t.items)  // a sequence's children end with it
        if (TweenCore* c = find(it.tween)) endCore(*c);
    if (t.onComplete) {
        auto cb = t.onComplete;
        cb();
    }
    if (t.onKill) {
        auto cb = t.onKill;
        cb();
    }
}

void TweenCore::killCore(TweenCore& t, bool complete) {
    if (!t.active) return;
    if (complete) {
        double end = t.loops < 0 ? (t.loopsDone + 1) * double(t.duration) : t.totalLength() - t.delay;
        if (t.loops < 0) t.loops = t.loopsDone + 1;
        t.gotoPos(end);
        fireComplete(t);
        return;
    }
    endCore(t);
    for (const Item& it : t.items)
        if (TweenCore* c = find(it.tween)) killCore(*c, false);
    if (t.onKill) {
        auto cb = t.onKill;
        cb();
    }
}

}  // namespace hp
