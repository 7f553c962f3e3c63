#pragma once
// LevelBullets is the table of the levels that bring in a special bullet: each
// of the seven bullets of the special-ball bar is first met on a level of its
// own, which hands the player a few of it at the start (on top of what the
// power bar gives later), shows its lesson and has a field that suits it. The
// level documents carry no bullets, so the table goes by level number; the
// level flow applies it at every start of that level (never to the levels past
// 300 that replay its document).
#include <optional>
#include <vector>

#include "common/BubbleTypes.h"

namespace hp {

struct LevelBullet {
    int level;
    BubbleType bullet;
    int count;  // bullets in the bar at the start
};

class LevelBullets {
public:
    // Every introduction, by level.
    static const std::vector<LevelBullet>& All();
    // The bullet that `level` brings in, if it brings one.
    static std::optional<LevelBullet> For(int level);
};

}  // namespace hp
