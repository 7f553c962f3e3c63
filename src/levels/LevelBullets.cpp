#include "levels/LevelBullets.h"

namespace hp {

const std::vector<LevelBullet>& LevelBullets::All() {
    // One a ten levels, each the calm level after a targets level: the strongest and simplest first.
    static const std::vector<LevelBullet> table = {
        {51, BubbleType::Dynamite, 2}, {61, BubbleType::Hammer, 2},   {71, BubbleType::Bomb, 2},
        {81, BubbleType::Bomb3, 2},    {91, BubbleType::Rainbow, 2},  {101, BubbleType::Shuriken, 2},
        {111, BubbleType::LightBullet, 2},
    };
    return table;
}

std::optional<LevelBullet> LevelBullets::For(int level) {
    for (const LevelBullet& b : All())
        if (b.level == level) return b;
    return std::nullopt;
}

}  // namespace hp
