#pragma once
// The power-ball controls of the monkey mode (the process-wide switch
// Global::turnOnAnimMonkeyPowerBall, fixed for the life of the screen): the
// slot bar is hidden and the power bar belongs to a monkey in the bottom
// right corner. When the bar is full it glows and offers a power ball drawn
// from the bag's kinds; a tap on the bar takes it through the pick-power-ball
// advert (or at once when none is ready) and the ball flies to the cannon. A
// tap on the monkey opens its bag of five power balls (wind spinner,
// lightning, rainbow, hammer, triple bomb), each paid by the power-ball
// advert; a reward puts the ball in the cannon and closes the bag. Nothing
// is granted once the level no longer takes shots.
#include <array>
#include <vector>

#include "common/BubbleTypes.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "platform/ui/RectSpec.h"
#include "services/ResultAdsPowerBall.h"

namespace hp {

class Button;
class GameObject;
class ISpecialBulletHost;
class Image;
class PowerBarMonkey;
class RectTransform;
class UIEnergyBar;

struct MonkeyPowerBallLayout {
    // The monkey in the bottom right corner, its bar to its left.
    static constexpr RectSpec monkey = RectSpec::at(Anchor::BottomRight, {-40, 14}, {130, 130});
    static constexpr Color fur = Color::rgb8(150, 95, 50);
    static constexpr Color face = Color::rgb8(245, 214, 170);
    static constexpr RectSpec bar = RectSpec::at(Anchor::BottomRight, {-185, 40}, {180, 30});
    static constexpr Color barBack = Color::rgb8(20, 24, 60, 230);
    static constexpr Color barFill = Color::rgb8(255, 170, 30);
    static constexpr Vec2 glowSize{200, 46};
    static constexpr float glowScale = 1.2f;
    static constexpr Color glow = Color::rgb8(255, 240, 120, 200);
    static constexpr float offerSize = 64;
    // The bag: five buttons in a row above the bar, sliding out from the monkey.
    static constexpr float bagY = 200;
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

    RectTransform* animMonkey = nullptr;
    UIEnergyBar* powerUpBarMonkey = nullptr;
    Button* barButton = nullptr;
    Image* lightFill1 = nullptr;
    Image* lightFill2 = nullptr;
    Image* offerPicture = nullptr;
    Image* powerBallEffect = nullptr;
    PowerBarMonkey* powerBarMonkeyField = nullptr;
    std::vector<Button*> bagButtons;
    bool isFullPowerBallOfMonkey = false;
    BubbleType powerBallType = BubbleType::Hammer;
    BubbleType powerBallTypeForCallBack = BubbleType::Hammer;
    bool isInstertitalPowerBallLoaded = false;

    static MonkeyPowerBall* create(GameObject* parent, ISpecialBulletHost* host);

    void UpdateCombo(float value);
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

    void onDestroy() override;

private:
    void effectIncPowerBall();
    ISpecialBulletHost* host_ = nullptr;
    Vec2 monkeyHome_{};
    Tween glowScale_, glowFade_;
};

}  // namespace hp
