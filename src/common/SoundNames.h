#pragma once
// The names of the sounds the field and its bubbles play: the names of the
// sound bank's fields ("SfxBubbleBounce"); a name that holds a list
// ("SfxBallPops") plays one of its entries at random.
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
}  // namespace Sfx

}  // namespace hp
