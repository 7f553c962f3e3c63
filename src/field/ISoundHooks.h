#pragma once
// How the field plays its sounds: by the name of the sound bank's field
// ("SfxBubbleBounce"); a name that holds a list ("SfxBallPops") plays one of
// its entries at random. The audio controller implements it and installs
// itself on the board controller (BubbleController::SetSound).
#include <string_view>

namespace hp {

class ISoundHooks {
public:
    virtual ~ISoundHooks() = default;
    virtual void PlaySingle(std::string_view sfx) = 0;
};

// The names of the sounds the field plays.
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
