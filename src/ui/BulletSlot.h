#pragma once
// One special-ball slot of the level screen: the bullet's picture, its count
// (or the "+" badge when it holds none), a pulse on every tap and a blink
// while it holds a bullet it gained in play. A tap loads one bullet into the
// cannon; an empty slot offers the power-ball advert instead, and a reward
// puts a bullet straight into the cannon (one per request; nothing once the
// level no longer takes shots). The "+" badge opens the shop of packs.
#include <functional>

#include "common/BubbleTypes.h"
#include "platform/Component.h"
#include "platform/Tween.h"
#include "services/ResultAdsPowerBall.h"

namespace hp {

class GameObject;
class ISpecialBulletHost;
class Image;
class Text;

class BulletSlot : public Component {
public:
    GameObject* btnPlus = nullptr;
    Text* txtNum = nullptr;
    Image* avatar = nullptr;
    int num = 0;
    BubbleType Type = BubbleType::Bomb;
    int index = 0;
    bool isRewardVideoDone = false;
    ISpecialBulletHost* host = nullptr;
    // The "+" badge was pressed (the bar opens the shop).
    std::function<void(BulletSlot&)> onPlus;

    void SetUp(int count);
    // A tap on the slot.
    void OnSelect();
    // One bullet gained from the power bar, with a highlight.
    void incNum();
    // One bullet handed back (a special ball it loaded was replaced in the cannon).
    void giveBack();
    int getNum() const { return num; }
    void setBlinkEffect();
    void clearEffect();
    bool isBlinking() const { return seqEffect_.isActive(); }
    // The power-ball advert's report for this slot's request.
    void OnAdResult(ResultAdsPowerBall result);

private:
    void pulse(int halfCycles, std::function<void()> done = {});
    void offerAdvert();
    Tween seqEffect_;
    Tween pulse_;
};

}  // namespace hp
