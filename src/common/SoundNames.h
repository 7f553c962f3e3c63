#pragma once
// The names of the sounds the field and its bubbles play: the names of the
// sound bank's fields ("SfxBubbleBounce"); a name that holds a list
// ("SfxBallPops") plays one of its entries at random.
#include <string>
#include <string_view>

namespace hp {

namespace Sfx {
inline constexpr std::string_view BubbleBounce = "SfxBubbleBounce";
inline constexpr std::string_view TargetBall = "SfxTargetBall";
inline constexpr std::string_view BallPops = "SfxBallPops";
inline constexpr std::string_view PowerUpFill = "SfxPowerUpFill";
inline constexpr std::string_view PowerUpFull = "SfxPowerUpFull";
inline constexpr std::string_view PowerUpAdd = "SfxPowerUpAdd";
inline constexpr std::string_view CompleteBallXs = "SfxCompleteBallXs";
inline constexpr std::string_view CompleteBallShots = "SfxCompleteBallShots";
inline constexpr std::string_view IceCracks = "SfxIceCracks";
inline constexpr std::string_view BrickCracks = "SfxBrickCracks";
inline constexpr std::string_view Metal = "SfxMetal";
inline constexpr std::string_view MetalVanish = "SfxMetalVanish";
inline constexpr std::string_view MagicBrick = "SfxMagicBrick";
inline constexpr std::string_view Bubbles = "SfxBubbles";
inline constexpr std::string_view Explosion1 = "SfxExplosion1";
inline constexpr std::string_view Explosion2 = "SfxExplosion2";
inline constexpr std::string_view Shuriken = "SfxShuriken";
inline constexpr std::string_view Lightning = "SfxLightning";
inline constexpr std::string_view Rainbow = "SfxRainbow";
inline constexpr std::string_view RainbowFlower = "SfxRainbowFlower";

// Entry `index` (from 0) of a list of the bank: "SfxIceCracks_1" for entry 0.
inline std::string Entry(std::string_view list, int index) {
    return std::string(list) + "_" + std::to_string(index + 1);
}
}  // namespace Sfx

}  // namespace hp
