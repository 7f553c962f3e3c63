#pragma once
// The power-ball controls of the monkey mode (the process-wide switch
// Global::turnOnAnimMonkeyPowerBall, fixed for the life of the screen): the
// slot bar is hidden and the power bar belongs to a monkey in the bottom
// right corner. When the bar is full it glows and offers a power ball drawn
// from the bag's kinds; a tap on the bar takes it through the pick-power-ball
// advert (or at once when none is ready) and the ball flies to the cannon. A
// tap on the monkey opens its bag of five power balls (wind spinner,
// lightning, rainbow, hammer, triple bomb), each paid by the power-ball
// advert; a reward puts the ball in the cannon and closes the bag. The
// level's boosts are held in the bag: a button with a count loads its ball at
// once, without an advert (the monkey shows how many are held). Nothing is
// granted once the level no longer takes shots. The monkey itself is a
// skeletal figure (MonkeyCharacter) that follows its tap area `animMonkey`:
// after its entrance jump it plays "ready" once and then "idle" for good.
#include <array>
#include <string_view>
#include <cstdint>
#include <vector>

#include "common/BubbleTypes.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "platform/ui/RectSpec.h"
#include "services/ResultAdsPowerBall.h"

namespace hp {

class Button;
class CharacterAnimator;
class GameObject;
class ISpecialBulletHost;
class Image;
class PowerBarMonkey;
class RectTransform;
class Text;
class UIEnergyBar;

struct MonkeyPowerBallLayout {
    // Design pixels of the 720 x 1280 canvas, from the bottom right corner. The cannon's base reaches x 452 and
    // 175 up, its loaded ball 235 up: everything here stays to the right of x 452 or above 250.
    static constexpr float cannonBaseRight = 452;
    static constexpr float cannonBallTop = 235;
    // The monkey's tap area, x 552 to 702 and 14 to 178 up (its tail reaches to x 717); the drawn monkey (a
    // skeletal figure of the world, behind the overlay) stands on its bottom centre and follows it,
    // `figureHeight` tall.
    static constexpr RectSpec monkey = RectSpec::at(Anchor::BottomRight, {-18, 14}, {150, 164});
    static constexpr float figureHeight = 160;
    static constexpr int figureOrder = 30;  // over the falling bubbles of "Default"
    // The power bar stands upright at the monkey's left (x 516 to 550), filling from the bottom.
    static constexpr RectSpec bar = RectSpec::at(Anchor::BottomRight, {-170, 20}, {34, 140});
    static constexpr Color barBack = Color::rgb8(20, 24, 60, 230);
    static constexpr Color barFill = Color::rgb8(255, 170, 30);
    // The offered ball sits on the bar's top, its centre this far above it.
    static constexpr float offerSize = 60;
    static constexpr float offerRise = 22;
    // Glows (soft round light): the first over the whole bar, this much bigger each way; the second, of
    // `glowSize`, behind the offered ball, pulsing up to `glowScale` times its size.
    static constexpr std::string_view glowPicture = "Pictures/monkey_glow";
    static constexpr float barGlowMargin = 26;
    static constexpr float glowSize = 64;
    static constexpr float glowScale = 2.45f;
    static constexpr Color glow = Color::rgb8(255, 196, 30, 255);
    // The count of power balls held (the level's boosts) on the monkey's shoulder and on each bag button.
    static constexpr RectSpec heldBadge = RectSpec::at(Anchor::TopRight, {-6, -10}, {40, 40});
    static constexpr Vec2 bagBadgeSize{30, 30};
    static constexpr Vec2 bagBadgeOffset{28, -28};
    static constexpr Color badgeBack = Color::rgb8(220, 40, 60);
    static constexpr float badgeTextSize = 24;
    // The bag: five buttons in a row above the cannon's ball, sliding out leftwards from over the monkey.
    static constexpr float bagX = -83;
    static constexpr float bagY = 300;
    static constexpr float bagPitch = 92;
    static constexpr float bagButton = 80;
    static constexpr Color bagBack = Color::rgb8(255, 250, 238, 235);
    // The ball's flight ends at the cannon (canvas units from the bottom left).
    static constexpr Vec2 cannonPoint{360, 170};
    static constexpr float flightWait = 0.6f;
    static constexpr float flightSeconds = 1.0f;
    // The monkey's entrance.
    static constexpr Vec2 entranceFrom{-200, -50};
    static constexpr float jumpHeight = 120;
    static constexpr float jumpSeconds = 0.4f;
};

class MonkeyPowerBall : public Component {
public:
    static inline MonkeyPowerBall* Instance = nullptr;

    // The bag's kinds and their picture index.
    static constexpr std::array<BubbleType, 5> bagTypes{BubbleType::Shuriken, BubbleType::LightBullet,
                                                        BubbleType::Rainbow, BubbleType::Hammer, BubbleType::Bomb3};

    // The monkey's tap area (transparent), and the figure drawn there.
    RectTransform* animMonkey = nullptr;
    CharacterAnimator* figure = nullptr;
    UIEnergyBar* powerUpBarMonkey = nullptr;
    Button* barButton = nullptr;
    Image* lightFill1 = nullptr;
    Image* lightFill2 = nullptr;
    Image* offerPicture = nullptr;
    Image* powerBallEffect = nullptr;
    PowerBarMonkey* powerBarMonkeyField = nullptr;
    std::vector<Button*> bagButtons;
    // Power balls of the bag's kinds held in this level (boosts), by bag index, and their badges.
    std::array<int, 5> held{};
    std::vector<Text*> bagCounts;
    Text* heldCount = nullptr;
    bool isFullPowerBallOfMonkey = false;
    BubbleType powerBallType = BubbleType::Hammer;
    BubbleType powerBallTypeForCallBack = BubbleType::Hammer;
    bool isInstertitalPowerBallLoaded = false;

    static MonkeyPowerBall* create(GameObject* parent, ISpecialBulletHost* host);

    // The bar at `value` (0 to 1), then its glow.
    void UpdateCombo(float value);
    // The bar at `value` / 5 (5 fills it), without the glow; `specialBullet` is not used.
    void UpdateCombo(int value, int specialBullet);
    // The level's counts of special bullets (by BubbleType value): the bag holds those of its kinds.
    void SetUpHeld(const std::vector<int32_t>& specialBullets);
    // A held ball that left the cannon unfired comes back to the bag (false for a kind not in the bag).
    bool GiveBack(BubbleType type);
    int heldOf(BubbleType type) const;
    void playAnimMonkeyReady();
    void showEffectFullPowerMonkey();
    void clickPowerBallOfMonkey();
    void clickBagOfMonkey();
    // A bag button: ask for `type` by the power-ball advert.
    void clickBagPowerBall(BubbleType type);
    void callBackHandlerPickPowerBall(ResultAdsPowerBall result);
    void callBackHandlerPowerBall(ResultAdsPowerBall result);
    void switchNewPowerBall();
    void switchPowerBall(BubbleType type);
    void clearEffectFullPowerMonkey();

    void lateUpdate(float dt) override;
    void onDestroy() override;

private:
    void effectIncPowerBall();
    void showHeld();
    // Puts the figure on the tap area's bottom centre (hidden with it).
    void placeFigure();
    ISpecialBulletHost* host_ = nullptr;
    Vec2 monkeyHome_{};
    Tween glowScale_, glowFade_;
    uint64_t figureId_ = 0;
};

}  // namespace hp
