#pragma once
// The names of the sounds the special bullets play (fields of the sound bank).
#include <string_view>

namespace hp {

namespace BulletSfx {
inline constexpr std::string_view Bomb = "SfxBomb";
inline constexpr std::string_view TriBomb = "SfxTriBomb";
inline constexpr std::string_view Dynamite = "SfxDynamite";
inline constexpr std::string_view Hammer = "SfxHammer";
inline constexpr std::string_view Rainbow = "SfxRainbow";
inline constexpr std::string_view Shuriken = "SfxShuriken";
inline constexpr std::string_view Lightning = "SfxLightning";
}  // namespace BulletSfx

}  // namespace hp
