/*
 * Draws one level of the map as a disc with a number and a row of three stars, and animates it.
 * SetUp can be called again on the same node: it replaces number, stars and picture, and restarts
 * or stops the breathing of the current level. Finger-down and finger-up form a pair guarded by
 * pressed_, and both aim their tweens at fixed values, so a press cut short still returns to rest.
 * The tap action is separate and runs through Select.
 */
#include "ui/LevelNode.h"

#include <cstdio>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "ui/MapLayout.h"
#include "ui/UIRate.h"

namespace hp {

namespace {
using L = MapLayout;
}

LevelNode* LevelNode::create(GameObject* parent, Vec2 place) {
    // Anchored at the piece's bottom centre, placed by the node's centre.
    const RectSpec spec{Anchor::Bottom, Anchor::Bottom, Anchor::Center, place, L::nodeSize};
    RectTransform* holder = UiFactory::node(parent, "LevelNode", spec);
    auto* node = holder->gameObject()->addComponent<LevelNode>();
    node->sprtActive = Resources::loadTexture(L::nodeWon);
    node->sprtCurrent = Resources::loadTexture(L::nodeCurrent);
    node->sprtGray = Resources::loadTexture(L::nodeLocked);
    // The disc is the part that moves when pressed; the touch surface looks for it under the finger.
    node->Avatar = UiFactory::image(holder->gameObject(), "Disc", RectSpec::stretch(), Color::white());
    node->Avatar->sprite = node->sprtGray;
    // Without the locked picture the disc is drawn as a plain ellipse.
    if (!node->Avatar->sprite) node->Avatar->shape = Image::Shape::Ellipse;
    node->txtLevel = UiFactory::text(node->Avatar->gameObject(), "Level", RectSpec::stretch(0, 6, 0, 0), "",
                                     L::levelTextSize, L::levelText);
    node->txtLevel->bold = true;
    node->txtLevel->outlineWidth = 3;
    node->txtLevel->outlineColor = L::levelTextOutline;
    node->txtLevel->raycastTarget = false;
    // The rest height is taken before any press moves the disc. Both finger tweens count from it,
    // so quick repeated presses do not make the disc drift.
    node->restY_ = node->Avatar->rectTransform()->anchoredPosition().y;

    GameObject* row = UiFactory::node(holder->gameObject(), "Stars", RectSpec::stretch())->gameObject();
    node->rateStar = row->addComponent<UIRate>();
    node->rateStar->fillSprite = Resources::loadTexture(L::starFull);
    node->rateStar->emptySprite = Resources::loadTexture(L::starEmpty);
    for (size_t i = 0; i < 3; ++i) {
        Image* s = UiFactory::image(row, "Star", RectSpec::at(Anchor::Center, L::nodeStars[i], L::nodeStarSize),
                                    Color::white(), node->rateStar->fillSprite ? Image::Shape::Rect : Image::Shape::Star);
        s->raycastTarget = false;
        s->transform()->setLocalRotation(L::nodeStarTilt[i]);
        node->rateStar->fillAvatars.push_back(s);
    }
    return node;
}

std::string LevelNode::LevelLabel(int level) {
    char buf[16];
    // 7 gives "07" and 100 gives "100". The 16 bytes hold any 32-bit int with its sign and the end
    // mark.
    std::snprintf(buf, sizeof buf, level < 100 ? "%02d" : "%d", level);
    return buf;
}

void LevelNode::SetUp(int level, int rate, bool isUnlocked, bool isCurrent) {
    Level = level;
    Rate = rate;
    // A negative rate hides the whole star row, while 0 keeps it on show with no star earned.
    if (rate < 0) {
        rateStar->gameObject()->setActive(false);
    } else {
        rateStar->gameObject()->setActive(true);
        rateStar->SetUp(rate, UIRateType::Replace);
    }
    txtLevel->setText(LevelLabel(level));
    txtLevel->color = (isUnlocked || isCurrent) ? L::levelText : L::lockedText;
    // Won goes before current: a node with both flags gets the won picture but still breathes.
    auto picture = isUnlocked ? sprtActive : (isCurrent ? sprtCurrent : sprtGray);
    if (picture) Avatar->sprite = picture;
    isCurrent_ = isCurrent;
    pulse_.kill();
    // The killed pulse may have stopped in mid-breath, so the scale goes back to 1 before a new
    // one starts.
    Avatar->transform()->setLocalScale({1, 1});
    if (isCurrent) startPulse();
}

void LevelNode::startPulse() {
    // -1 repeats without end, and Yoyo runs each second pass backwards, so the disc swings between
    // 1 and 1.08.
    pulse_ = Tweens::scale(Avatar->transform(), L::currentPulseScale, L::currentPulseSeconds)
                 .setEase(Ease::InOutSine)
                 .setLoops(-1, LoopType::Yoyo)
                 .setTarget(gameObject());
}

void LevelNode::SetOnSelect(std::function<void(int, int)> callback) { onSelect_ = std::move(callback); }

void LevelNode::RemoveListener() { onSelect_ = nullptr; }

void LevelNode::Select() {
    // Calls a copy, so the action may replace or remove the listener while it runs.
    if (auto fn = onSelect_) fn(Level, Rate);
}

void LevelNode::OnFingerDown() {
    if (pressed_) return;
    pressed_ = true;
    colorTween_.kill();
    moveTween_.kill();
    scaleTween_.kill();
    // The pulse also drives the disc's scale and would work against the press tween.
    pulse_.kill();
    colorTween_ = UiTweens::color(Avatar, Color(L::pressDarken, L::pressDarken, L::pressDarken, 1), L::pressSeconds);
    moveTween_ = UiTweens::anchorMoveY(Avatar->rectTransform(), restY_ - L::pressDrop, L::pressSeconds);
    scaleTween_ = Tweens::scale(Avatar->transform(), L::pressScale, L::pressSeconds);
}

void LevelNode::OnFingerUp() {
    if (!pressed_) return;
    pressed_ = false;
    colorTween_.kill();
    moveTween_.kill();
    scaleTween_.kill();
    colorTween_ = UiTweens::color(Avatar, Color::white(), L::pressSeconds);
    moveTween_ = UiTweens::anchorMoveY(Avatar->rectTransform(), restY_, L::pressSeconds);
    scaleTween_ = Tweens::scale(Avatar->transform(), 1.0f, L::pressSeconds);
    // Breathing resumes once the disc is back at scale 1, so the two scale tweens do not overlap.
    if (isCurrent_) scaleTween_.onComplete([this] { startPulse(); });
}

}  // namespace hp
