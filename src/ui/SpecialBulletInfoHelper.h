#pragma once
// The names, descriptions and pictures of the six special bullets sold and
// shown by index (0 Dynamite, 1 Hammer, 2 Bomb, 3 Bomb3, 4 Rainbow, 5
// Shuriken; index i is the bullet type i + 14). The lightning bullet has no
// index: it is neither sold nor offered by the power bar.
#include <array>
#include <string>
#include <string_view>

#include "common/BubbleTypes.h"

namespace hp {

class SpecialBulletInfoHelper {
public:
    static constexpr int kCount = 6;

    static const std::string& GetName(int index);
    static const std::string& PackageDesc(int index);
    // The picture's resource name ("Pictures/bullet_bomb"); any bullet type, the lightning one included.
    static std::string_view GetAvatar(BubbleType type);
    static std::string_view GetAvatar(int index) { return GetAvatar(GetBubbleType(index)); }
    static int GetIndex(BubbleType type) { return static_cast<int>(type) - 14; }
    static BubbleType GetBubbleType(int index) { return static_cast<BubbleType>(index + 14); }
    static bool IsIndex(int index) { return index >= 0 && index < kCount; }
};

}  // namespace hp
