#include "platform/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/Time.h"

namespace hp {
namespace {
constexpr double kEndEpsilon = 1e-4;

struct TweenList {
    std::vector<std::unique_ptr<TweenCore>> list;
    std::unordered_map<uint64_t, TweenCore*> byId;
    uint64_t nextId = 1;
};
}  // namespace

static TweenList& tweenList() {
    static TweenList l;
    return l;
}

// Used by Tweens.cpp for updating and sweeping.
std::vector<std::unique_ptr<TweenCore>>& allTweenCores() { return tweenList().list; }
void forgetTweenCore(uint64_t id) { tweenList().byId.erase(id); }

TweenCore* TweenCore::find(uint64_t id) {
    if (!id) return nullptr;
    auto& m = tweenList().byId;
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
}

TweenCore& TweenCore::make() {
    TweenList& l = tweenList();
    auto t = std::make_unique<TweenCore>();
    t->id = l.nextId++;
    t->createdFrame = Time::frameCount();
    TweenCore* raw = t.get();
    l.byId[raw->id] = raw;
    l.list.push_back(std::move(t));
    return *raw;
}

double TweenCore::totalLength() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return double(delay) + double(duration) * std::max(1, loops);
}

void TweenCore::startIfNeeded() {
    if (started) return;
    started = true;
    float dist = capture ? capture() : 0.0f;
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
    const bool infinite = loops < 0;
    const int n = infinite ? INT_MAX : std::max(1, loops);
    const double d = duration;
    auto place = [&](double local, bool forward) {
        if (isSequence) gotoSequenceLocal(local, forward);
        else if (apply) apply(evaluateEase(ease, d > 0 ? float(local / d) : 1.0f));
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
    t.active = false;
    for (const Item& it : t.items)  // a sequence's children end with it
        if (TweenCore* c = find(it.tween)) c->active = false;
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
    t.active = false;
    for (const Item& it : t.items)
        if (TweenCore* c = find(it.tween)) killCore(*c, false);
    if (t.onKill) {
        auto cb = t.onKill;
        cb();
    }
}

}  // namespace hp
