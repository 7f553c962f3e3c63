#include "play/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "board/BubbleMatrixControllerHelper.h"
#include "board/IMatrixBubble.h"
#include "field/BubbleController.h"
#include "bubbles/BaseBubble.h"
#include "bubbles/BubbleBombH.h"
#include "bubbles/BubbleBrick.h"
#include "bubbles/BubbleIce.h"
#include "bubbles/BubbleIron.h"
#include "bubbles/BulletRainbow.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/Collider2D.h"
#include "platform/world/PhysicsWorld.h"
#include "platform/world/ShapeChanges.h"
#include "play/GameScene.h"
#include "common/Global.h"
#include "shooter/CannonController.h"
#include "shooter/GuideLinerController.h"
#include "shooter/GuideWalk.h"
#include "shooter/PixelFrame.h"
#include "ui/GameUI.h"
#include "ui/GameUILayout.h"
#include "ui/SaveMePopup.h"
#include "ui/SimplePopup.h"
#include "ui/BulletSlot.h"
#include "ui/SpecialBulletBar.h"
#include "ui/UIButtonSimple.h"
#include "platform/ui/RectTransform.h"

namespace hp {

namespace {

using Helper = BubbleMatrixControllerHelper;

std::optional<AutoPlayer::Settings>& settings() {
    static std::optional<AutoPlayer::Settings> s;
    return s;
}

AutoPlayer* gCurrent = nullptr;

// The sweep: line angles a step apart inside the cannon's rotation limit.
constexpr float kSweepStep = 0.5f;
// The walk reaches twice as far as the drawn guide line.
constexpr int kWalkStepFactor = 2;
// The finger of the bot.
constexpr int kFinger = 1;
// Pauses of the visible (windowed) bot, in seconds.
constexpr double kThinkSeconds = 0.45;
constexpr double kDragSeconds = 0.35;
// The bot takes a bullet from a slot when its best colour shot pops fewer bubbles than this.
constexpr int kBulletBelowPops = 3;
constexpr double kShowResultSeconds = 3.0;
constexpr double kFastResultSeconds = 0.05;

// A colour ball standing in a cell, for the matrix's colour-group query.
class ProbeBall : public IMatrixBubble {
public:
    ProbeBall(BubbleColor c, Vec2 cell) : color_(c), cell_(cell) {}
    BubbleType GetType() const override { return BubbleType::Color; }
    BubbleColor GetColor() const override { return color_; }
    Vec2 GetMatrixPosition() const override { return cell_; }
    void SetUpPos(Vec2 cell) override { cell_ = cell; }
    bool GetIsAnchor() const override { return false; }
    void SetIsAnchor(bool) override {}
    Vec2 GetWorldPosition() const override { return {}; }

private:
    BubbleColor color_;
    Vec2 cell_;
};

struct Landing {
    Vec2 cell{-1000, -1000};
    int pops = 0;
    int group = 0;
    bool valid = false;
    // The ball is lost without effect (an iron beside the cell swallows it).
    bool wasted = false;
};

// Bubbles that would drop once `removed` (cells) are gone: those no chain of
// neighbours joins to an anchor bubble. The field does not change during one
// sweep, so its cells are read once, at the first count: which hold a bubble and
// which of those are anchors, on a grid with an empty border (no bounds tests).
class DropCounter {
public:
    explicit DropCounter(const BubbleMatrix& m) : m_(m) {}

    int count(const std::vector<Vec2>& removed) {
        if (!taken_) take();
        if (rows_ <= 0 || cols_ <= 0) return 0;
        // One mark a cell: gone or seen in this count (a cell gone is never seen).
        stamp_ += 2;
        const uint32_t gone = stamp_, seen = stamp_ + 1;
        int goneBubbles = 0;
        for (Vec2 v : removed) {
            const int r = int(v.x), c = int(v.y);
            if (r < 0 || r >= rows_ || c < 0 || c >= Helper::RowWidth(r, cols_)) continue;
            const size_t i = index(r, c);
            if (mark_[i] == gone) continue;
            mark_[i] = gone;
            if (cell_[i]) ++goneBubbles;
        }
        queue_.clear();
        for (size_t i : anchors_)
            if (mark_[i] != gone) {
                mark_[i] = seen;
                queue_.push_back(uint32_t(i));
            }
        for (size_t q = 0; q < queue_.size(); ++q) {
            const size_t i = queue_[q];
            for (const ptrdiff_t o : offsets_[rowOf_[i] & 1]) {
                const size_t n = size_t(ptrdiff_t(i) + o);
                if (!cell_[n] || mark_[n] == gone || mark_[n] == seen) continue;
                mark_[n] = seen;
                queue_.push_back(uint32_t(n));
            }
        }
        return bubbles_ - goneBubbles - int(queue_.size());
    }

private:
    size_t index(int r, int c) const { return size_t(r + 1) * size_t(stride_) + size_t(c + 1); }

    void take() {
        taken_ = true;
        rows_ = std::min(m_.FarthestRow() + 2, m_.RowLimit());
        cols_ = m_.Columns();
        if (rows_ <= 0 || cols_ <= 0) return;
        stride_ = cols_ + 2;
        const size_t size = size_t(rows_ + 2) * size_t(stride_);
        cell_.assign(size, 0);
        rowOf_.assign(size, 0);
        mark_.assign(size, 0);
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < Helper::RowWidth(r, cols_); ++c) {
                const size_t i = index(r, c);
                rowOf_[i] = uint8_t(r & 1);
                const IMatrixBubble* b = m_.GetBubble(r, c);
                if (!b) continue;
                cell_[i] = 1;
                ++bubbles_;
                if (b->GetIsAnchor()) anchors_.push_back(i);
            }
        for (int parity = 0; parity < 2; ++parity)
            for (size_t k = 0; k < 6; ++k) {
                const auto& o = Helper::PatternForRow(parity)[k];
                offsets_[size_t(parity)][k] = ptrdiff_t(o.row) * stride_ + o.col;
            }
    }

    const BubbleMatrix& m_;
    bool taken_ = false;
    int rows_ = 0, cols_ = 0, stride_ = 0, bubbles_ = 0;
    std::vector<uint8_t> cell_, rowOf_;  // a bubble in the cell; the cell's row parity
    std::vector<uint32_t> mark_;
    uint32_t stamp_ = 0;
    std::vector<size_t> anchors_;
    std::vector<uint32_t> queue_;
    std::array<std::array<ptrdiff_t, 6>, 2> offsets_{};
};

// What the special bubbles beside a landing cell make of a ball of `color`:
// an iron swallows it; bombs, lightning and fire clear their cells (with what
// then drops), a plus-three bubble is worth its balls, a flower clears the
// ball's colour, ice and bricks crack. Colour-only fields have none of them.
struct Specials {
    bool swallowed = false;
    int pops = 0;
};

Specials specialsBeside(const BubbleMatrix& m, Vec2 cell, BubbleColor color, DropCounter& drops) {
    Specials out;
    auto cleared = [&m, &drops](std::vector<Vec2> removed) {
        std::vector<Vec2> present;
        for (Vec2 v : removed)
            if (m.GetBubble(v)) present.push_back(v);
        return int(present.size()) + drops.count(present);
    };
    for (IMatrixBubble* n : m.GetNeighbors(cell, 1)) {
        const BaseBubble* b = BaseBubble::From(n);
        if (!b || !b->IsHanging || !b->ReactsToHits()) continue;
        const Vec2 at = b->GetMatrixPos();
        switch (b->GetDataType()) {
            case BubbleType::Iron:
                if (const auto* iron = dynamic_cast<const BubbleIron*>(b); iron && iron->swallowedCount < iron->swallowLimit)
                    out.swallowed = true;
                break;
            case BubbleType::BombH:
            case BubbleType::BombH3: {
                const auto* bomb = dynamic_cast<const BubbleBombH*>(b);
                std::vector<Vec2> removed{at};
                for (const IMatrixBubble* x : m.GetNeighbors(at, bomb ? bomb->range : 1)) removed.push_back(x->GetMatrixPosition());
                out.pops += cleared(removed);
                break;
            }
            case BubbleType::Lightning: {
                std::vector<Vec2> removed;
                for (const IMatrixBubble* x : m.GetBubbleRow(int(at.x))) removed.push_back(x->GetMatrixPosition());
                out.pops += cleared(removed);
                break;
            }
            case BubbleType::Fire: {
                std::vector<Vec2> removed;
                for (int r = int(at.x); r >= 0; --r) removed.push_back({float(r), at.y});
                out.pops += cleared(removed);
                break;
            }
            case BubbleType::Plus3: out.pops += 4; break;
            case BubbleType::RainbowFlower: {
                std::vector<Vec2> removed{at};
                for (int r = 0; r <= m.FarthestRow(); ++r)
                    for (const IMatrixBubble* x : m.GetBubbleRow(r))
                        if (HasUsableColor(x->GetType()) && x->GetColor() == color) removed.push_back(x->GetMatrixPosition());
                out.pops += color == BubbleColor::None ? 1 : cleared(removed);
                break;
            }
            case BubbleType::Ice:
            case BubbleType::Brick: {
                int hits = 0, limit = 2;
                if (const auto* ice = dynamic_cast<const BubbleIce*>(b)) hits = ice->hitCount, limit = ice->hitLimit;
                if (const auto* brick = dynamic_cast<const BubbleBrick*>(b)) hits = brick->hitCount, limit = brick->hitLimit;
                out.pops += hits + 1 >= limit ? cleared({at}) : 1;
                break;
            }
            default: break;
        }
    }
    return out;
}

// Where the walk's ball first touches `target`: on the walk's last step, the
// point at the contact distance from the target's centre.
Vec2 contactPoint(const GuideWalk::Result& w, float stepLength, Vec2 target, float contact) {
    Vec2 dir = w.direction;
    if (w.bends % 2 == 1) dir.x = -dir.x;
    const Vec2 p1 = w.lastProbe;
    const Vec2 p0 = p1 - dir * stepLength;
    // |p0 + t (p1 - p0) - target| = contact, the smaller root in [0, 1].
    const Vec2 d = p1 - p0, f = p0 - target;
    const float a = Vec2::dot(d, d), b = 2 * Vec2::dot(f, d), c = Vec2::dot(f, f) - contact * contact;
    const float disc = b * b - 4 * a * c;
    if (a <= 0 || disc < 0) return p1;
    const float t = (-b - std::sqrt(disc)) / (2 * a);
    return p0 + d * std::clamp(t, 0.0f, 1.0f);
}

Landing landingIn(const BubbleMatrix& m, Vec2 cell, BubbleColor color, BubbleType type, DropCounter& drops);

// What a landing in a cell makes, kept per cell for one sweep (the field does
// not change between its angles).
struct LandingCache {
    explicit LandingCache(const BubbleMatrix& m) : drops(m) {}
    std::map<std::pair<int, int>, Landing> cells;
    std::map<std::pair<int, int>, int> aroundHits;  // bubbles within two cells of a bubble hit (bullets)
    DropCounter drops;
};

// The walks of the last sweep and what they were walked against: the colliders
// (each one's shape, placement, tag and sensor as one record, kept sorted) and the
// sweep's own settings (muzzle, angles, the walk's step and size). The next sweep
// of the same settings walks again only where something changed: a walk's probes
// meet only shapes within reach of its path, so a walk whose path passes no
// record that came or went is the same walk. One that asked the world's own query
// is walked again (its answer also depends on the broad phase's tree, which other
// shapes reshape).
// The path of a walk: from the start through the walls it turned at to its last probe.
std::span<const Vec2> pathOf(const GuideWalk::Result& w, std::array<Vec2, 4>& at) {
    size_t n = 0;
    at[n++] = w.points[0];
    for (int b = 0; b < std::min(w.bends, 2); ++b) at[n++] = w.bendAt[size_t(b)];
    at[n++] = w.lastProbe;
    return {at.data(), n};
}

// What the sweep's look records of each shape besides its geometry.
constexpr uint32_t kBubbleWord = 1, kWallWord = 2, kSensorWord = 4;

struct SweepMemo {
    std::vector<uint32_t> setup;
    ShapeChanges::Look shapes;
    std::vector<GuideWalk::Result> walks;
};
SweepMemo& sweepMemo() {
    static SweepMemo memo;
    return memo;
}

Landing evaluate(const BubbleController& field, const GuideWalk::Result& w, float stepLength, BubbleColor color,
                 BubbleType type, LandingCache& cache) {
    Landing l;
    if (w.end != GuideWalk::End::Bubble || !w.bubble) return l;
    const BaseBubble* target = w.bubble->gameObject()->getComponentInParent<BaseBubble>();
    if (!target || !target->HasCell() || !target->IsHanging) return l;
    const float worldScale = field.Layout().worldScale;
    const float targetRadius = target->collider ? target->collider->worldRadius() : 28 * worldScale;
    const Vec2 targetPos = target->transform()->position();
    const Vec2 at = contactPoint(w, stepLength, targetPos, targetRadius + CannonController::kShotColliderRadius * worldScale);
    const BubbleMatrix& m = field.Matrix();
    const Vec2 cell = Helper::CellForCollision2(at, targetPos, target->GetMatrixPosition(), m, field.Geometry());
    if (cell.x < 0 || cell.y < 0 || m.GetBubble(cell)) return l;
    if (type != BubbleType::Color && type != BubbleType::Rainbow) {
        // Any other bullet: the more bubbles around the one it hits, the better (the hit, not the cell, counts).
        l.cell = cell;
        l.valid = true;
        const Vec2 hit = target->GetMatrixPosition();
        const std::pair<int, int> key{int(hit.x), int(hit.y)};
        auto it = cache.aroundHits.find(key);
        if (it == cache.aroundHits.end()) it = cache.aroundHits.emplace(key, int(m.GetNeighbors(hit, 2).size())).first;
        l.pops = 1 + it->second;
        return l;
    }
    const std::pair<int, int> key{int(cell.x), int(cell.y)};
    if (const auto it = cache.cells.find(key); it != cache.cells.end() && it->second.cell == cell) return it->second;
    l = landingIn(m, cell, color, type, cache.drops);
    cache.cells[key] = l;
    return l;
}

// What a colour ball (or the rainbow) landing in `cell` makes; one sweep has one kind of ball.
Landing landingIn(const BubbleMatrix& m, Vec2 cell, BubbleColor color, BubbleType type, DropCounter& drops) {
    Landing l;
    l.cell = cell;
    l.valid = true;
    if (type == BubbleType::Rainbow) {
        // The groups of three or more it would complete, in the colours it joins at this level.
        const std::vector<BubbleColor> joins = BulletRainbow::ColorsForLevel(Global::Level);
        for (int v = 1; v <= 7; ++v) {
            const auto c = static_cast<BubbleColor>(v);
            if (!joins.empty() && std::find(joins.begin(), joins.end(), c) == joins.end()) continue;
            ProbeBall probe(c, cell);
            const int size = int(const_cast<BubbleMatrix&>(m).GetColorCluster(&probe).size());
            if (size >= 3) l.pops += size - 1;
        }
        return l;
    }
    if (color == BubbleColor::None) return l;
    ProbeBall probe(color, cell);
    const auto cluster = const_cast<BubbleMatrix&>(m).GetColorCluster(&probe);
    l.group = int(cluster.size());
    if (l.group >= 3) {
        std::vector<Vec2> removed;
        for (const IMatrixBubble* b : cluster)
            if (b != &probe) removed.push_back(b->GetMatrixPosition());
        l.pops = int(removed.size()) + drops.count(removed);
    }
    const Specials sp = specialsBeside(m, cell, color, drops);
    if (sp.swallowed) {
        l.pops = l.group = 0;
        l.wasted = true;
    }
    l.pops += sp.pops;
    return l;
}

// Better landing first: one the ball is not lost in, more popped, then a
// bigger group, then higher up.
bool better(const Landing& a, const Landing& b) {
    if (a.wasted != b.wasted) return !a.wasted;
    if (a.pops != b.pops) return a.pops > b.pops;
    if (a.group != b.group) return a.group > b.group;
    return a.cell.x < b.cell.x;
}

// For losing: fewer popped, then a smaller group, then higher up.
bool worse(const Landing& a, const Landing& b) {
    if (a.pops != b.pops) return a.pops < b.pops;
    if (a.group != b.group) return a.group < b.group;
    return a.cell.x < b.cell.x;
}

}  // namespace

// ====================================================================== planning

AutoPlayer::Aim AutoPlayer::ChooseAim(const CannonController& cannon, const BubbleController& field, bool toLose) {
    Aim aim;
    const GuideLinerController* line = cannon.guideLiners[0];
    if (!line) return aim;
    const BaseBubble* ball = cannon.CurrentBall();
    const BubbleColor color =
        ball && ball->GetDataType() == BubbleType::Color ? ball->GetColor() : BubbleColor::None;
    const Vec2 muzzle = cannon.bulletBase ? cannon.bulletBase->position() : cannon.transform()->position();
    const float limit = cannon.GetRotationLimit(180.0f);
    const int steps = int(std::floor(2 * limit / kSweepStep));

    struct Sample {
        float angle;
        Landing landing;
    };
    std::vector<Sample> samples;
    samples.reserve(size_t(steps + 1));
    // The world does not change during the sweep: probes far from every collider skip the query.
    const PhysicsWorld::QueryBoxes boxes = PhysicsWorld::get().queryBoxes(line->layerMask);
    const int walkSteps = line->numStep * kWalkStepFactor;
    std::vector<uint32_t> setup;
    setup.reserve(7);
    for (float v : {muzzle.x, muzzle.y, limit, line->startPosOffset, line->radiusBall}) setup.push_back(floatBits(v));
    setup.push_back(uint32_t(walkSteps));
    setup.push_back(line->layerMask.bits);
    ShapeChanges::Look shapes = ShapeChanges::look(boxes, [](const Collider2D& c) {
        const GameObject* o = c.gameObject();
        return (o->compareTag(Tag::Bubble) ? kBubbleWord : o->compareTag(Tag::Border) ? kWallWord : 0u) |
               (c.isTrigger() ? kSensorWord : 0u);
    });
    SweepMemo& memo = sweepMemo();
    const bool again = setup == memo.setup && memo.walks.size() == size_t(steps + 1);
    ShapeChanges::Changes changed;
    // The bubbles gone since the last sweep (popped, dropped, moved away). A walk
    // never met a bubble it did not end on: it ends at the first probe that meets
    // one, and a probe meeting two asks the world (walked again anyway). So a gone
    // bubble changes only the walks that ended on it, wherever the others pass, and
    // those only from their last step on (GuideWalk::Resume).
    // A sensor, come or gone, changes no walk: probes and their plans pass through.
    std::vector<const Collider2D*> goneBubbles;
    if (again) {
        changed = ShapeChanges::only(ShapeChanges::between(memo.shapes, shapes), [&](const ShapeChanges::Change& c) {
            if (c.extra & kSensorWord) return false;
            if (c.gone && c.extra == kBubbleWord) {
                goneBubbles.push_back(c.collider);
                return false;
            }
            return true;
        });
    } else {
        memo.setup = std::move(setup);
        memo.walks.assign(size_t(steps + 1), GuideWalk::Result{});
    }
    memo.shapes = std::move(shapes);
    // A probe meets a box only within its radius of the box (the boxes carry their own
    // margin); the walk plans its probes with a margin more. Far more again is kept.
    const double reach = double(line->radiusBall) * kPhysicsScale + 0.01 + 0.05;
    LandingCache cache(field.Matrix());
    for (int i = 0; i <= steps; ++i) {
        const float a = 90.0f - limit + kSweepStep * float(i);
        GuideWalk::Result& w = memo.walks[size_t(i)];
        std::array<Vec2, 4> path;
        if (!again || w.askedWorld || ShapeChanges::pathMeets(pathOf(w, path), changed, reach))
            w = GuideWalk::Walk(muzzle, a, line->startPosOffset, line->radiusBall, walkSteps, line->layerMask, &boxes);
        else if (w.end == GuideWalk::End::Bubble && std::find(goneBubbles.begin(), goneBubbles.end(), w.bubble) != goneBubbles.end())
            w = GuideWalk::Resume(w, line->radiusBall, walkSteps, line->layerMask, &boxes);
        samples.push_back({a, evaluate(field, w, line->radiusBall, color, ball ? ball->GetDataType() : BubbleType::Color, cache)});
    }
    const Landing* best = nullptr;
    for (const Sample& s : samples)
        if (s.landing.valid && (!best || (toLose ? worse(s.landing, *best) : better(s.landing, *best))))
            best = &s.landing;
    if (!best) return aim;

    // The widest run of neighbouring angles that land in the best cell.
    int bestStart = -1, bestLen = 0;
    for (int i = 0; i < int(samples.size());) {
        if (!samples[size_t(i)].landing.valid || samples[size_t(i)].landing.cell != best->cell) {
            ++i;
            continue;
        }
        int j = i;
        while (j < int(samples.size()) && samples[size_t(j)].landing.valid && samples[size_t(j)].landing.cell == best->cell)
            ++j;
        if (j - i > bestLen) {
            bestLen = j - i;
            bestStart = i;
        }
        i = j;
    }
    aim.found = true;
    aim.cell = best->cell;
    aim.pops = best->pops;
    aim.group = best->group;
    aim.lineAngle = 0.5f * (samples[size_t(bestStart)].angle + samples[size_t(bestStart + bestLen - 1)].angle);
    return aim;
}

Vec2 AutoPlayer::TouchPointFor(const CannonController& cannon, float lineAngle) {
    const Vec2 from = PixelFrame::PixelToScreenPos(PixelFrame::WorldToPixel(cannon.transform()->position()));
    const float a = lineAngle * kDeg2Rad;
    const Vec2 dir{std::cos(a), std::sin(a)};
    const float left = 2, right = 718;
    const float bottom = GameUILayout::bottomBarHeight + 4, top = 1280 - GameUILayout::hudVisibleHeight - 4;
    float reach = 420;
    if (dir.x > 1e-4f) reach = std::min(reach, (right - from.x) / dir.x);
    if (dir.x < -1e-4f) reach = std::min(reach, (left - from.x) / dir.x);
    if (dir.y > 1e-4f) reach = std::min(reach, (top - from.y) / dir.y);
    Vec2 p = from + dir * (reach * 0.9f);
    p.y = std::max(p.y, bottom);
    return p;
}

// ====================================================================== installing

void AutoPlayer::Install(Settings s) {
    settings() = std::move(s);
    GameScene::onBuilt = [](const GameScene::Parts& parts) {
        if (!parts.controller) return;
        auto* bot = parts.controller->gameObject()->addComponent<AutoPlayer>();
        bot->controller = parts.controller;
        bot->cannon = parts.cannon;
        bot->touchPad = parts.touchPad;
        gCurrent = bot;  // the level start may already report (a level that cannot be played)
    };
    GameController::onOutcome = [](const GameController::Outcome& o) {
        if (gCurrent) gCurrent->OnOutcome(o);
    };
}

void AutoPlayer::Uninstall() {
    settings().reset();
    GameScene::onBuilt = nullptr;
    GameController::onOutcome = nullptr;
}

bool AutoPlayer::Installed() { return settings().has_value(); }

std::string AutoPlayer::FormatOutcome(const GameController::Outcome& o) {
    char buf[256];
    if (!o.error.empty()) return "level " + std::to_string(o.level) + ": error: " + o.error;
    std::snprintf(buf, sizeof buf, "level %d: %s, score %d, stars %d, balls left %d, shots %d, %.1f s budget %d",
                  o.level, o.won ? "won" : "lost", o.score, o.stars, o.ballsLeft, o.shots, o.seconds, o.budget);
    return buf;
}

// ====================================================================== playing

void AutoPlayer::start() {
    if (!gCurrent) gCurrent = this;
    startedAt_ = Time::timeAsDouble();
}

void AutoPlayer::onDestroy() {
    if (gCurrent == this) gCurrent = nullptr;
}

bool AutoPlayer::ReadyToFire() const {
    if (!controller || !cannon || !controller->IsPlaying()) return false;
    return controller->bubbleController && cannon->ReadyToFire();
}

bool AutoPlayer::UseSlot() {
    SpecialBulletBar* bar = controller->bulletBar;
    const BaseBubble* cur = cannon->CurrentBall();
    if (!bar || !cur || cur->GetDataType() != BubbleType::Color || controller->IsCannonBusy()) return false;
    for (BulletSlot* slot : bar->slots) {
        if (slot->getNum() <= 0 || !slot->gameObject()->activeInHierarchy()) continue;
        auto* rt = slot->gameObject()->getComponent<RectTransform>();
        if (!rt) continue;
        rt->applyLayoutUpwards();
        const Vec2 p = rt->screenBounds().center();
        Input::inject(InputEvent::pointerDown(p, kFinger));
        Input::inject(InputEvent::pointerUp(p, kFinger));
        return true;
    }
    return false;
}

void AutoPlayer::Fire(float lineAngle) {
    const Vec2 to = TouchPointFor(*cannon, lineAngle);
    lastShotIndex_ = cannon->shotIndex;
    ++shotsFired;
    const Settings& s = *settings();
    if (s.fast) {
        Input::inject(InputEvent::pointerDown(to, kFinger));
        Input::inject(InputEvent::pointerUp(to, kFinger));
        return;
    }
    // A visible drag from straight up to the aim, then the release.
    dragFrom_ = TouchPointFor(*cannon, 90);
    dragTo_ = to;
    dragStart_ = Time::timeAsDouble();
    dragging_ = true;
    Input::inject(InputEvent::pointerDown(dragFrom_, kFinger));
}

void AutoPlayer::update(float) {
    if (!settings() || !controller) return;
    const Settings& s = *settings();
    const double now = Time::timeAsDouble();

    if (finished_) {
        if (!movedOn_ && moveOnAt_ >= 0 && now >= moveOnAt_) MoveOn();
        return;
    }
    if (now - startedAt_ > s.giveUpSeconds) {
        GameController::Outcome o = controller->CurrentOutcome();
        o.won = false;
        OnOutcome(o);
        return;
    }
    if (dragging_) {
        const double t = std::min(1.0, (now - dragStart_) / kDragSeconds);
        const Vec2 p = dragFrom_ + (dragTo_ - dragFrom_) * float(t);
        if (t < 1.0) {
            Input::inject(InputEvent::pointerMove(p, kFinger));
        } else {
            Input::inject(InputEvent::pointerMove(dragTo_, kFinger));
            Input::inject(InputEvent::pointerUp(dragTo_, kFinger));
            dragging_ = false;
        }
        return;
    }
    // The save-me offer is refused: a loss stays a loss.
    if (controller->IsSaveMeOffered()) {
        GameUI* ui = controller->gameUI;
        if (ui && ui->saveMePopup && ui->saveMePopup->IsActive() && now >= nextActionAt_) {
            const Vec2 p = ui->saveMePopup->btnRefuse->screenCenter();
            Input::inject(InputEvent::pointerDown(p, kFinger));
            Input::inject(InputEvent::pointerUp(p, kFinger));
            nextActionAt_ = now + 0.5;
        }
        return;
    }
    // A notice (a damaged or unsaved save) is read and closed, as a player would.
    if (GameUI* ui = controller->gameUI; ui && ui->noInternetPopup && ui->noInternetPopup->isVisible()) {
        if (ui->noInternetPopup->IsActive() && ui->noInternetPopup->btnOK && now >= nextActionAt_) {
            const Vec2 p = ui->noInternetPopup->btnOK->screenCenter();
            Input::inject(InputEvent::pointerDown(p, kFinger));
            Input::inject(InputEvent::pointerUp(p, kFinger));
            nextActionAt_ = now + 0.5;
        }
        return;
    }
    if (!ReadyToFire()) {
        readySince_ = -1;
        return;
    }
    if (readySince_ < 0) readySince_ = now;
    if (!s.fast && now - readySince_ < kThinkSeconds) return;
    const Aim aim = ChooseAim(*cannon, *controller->bubbleController, s.lose);
    // A bullet from a slot when the colour ball pops nothing.
    if (!s.lose && aim.pops < kBulletBelowPops && UseSlot()) {
        readySince_ = -1;
        return;
    }
    Fire(aim.found ? aim.lineAngle : 90.0f + float(shotsFired % 7 - 3) * 8.0f);
    readySince_ = -1;
}

void AutoPlayer::OnOutcome(const GameController::Outcome& o) {
    if (finished_ || !settings()) return;
    finished_ = true;
    const Settings& s = *settings();
    const std::string line = FormatOutcome(o);
    if (s.print)
        s.print(line);
    else {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    moveOnAt_ = Time::timeAsDouble() + (s.fast ? kFastResultSeconds : kShowResultSeconds);
}

void AutoPlayer::MoveOn() {
    movedOn_ = true;
    const Settings& s = *settings();
    const int level = controller->levelNumber > 0 ? controller->levelNumber : Global::Level;
    if (level < s.lastLevel) {
        controller->PlayLevel(level + 1);
    } else if (s.quitAtEnd) {
        Engine::quit();
    }
}

}  // namespace hp
