#pragma once
// Builds the level screen ("Game"): the field from its layout (camera, top
// border, walls, spawn field, board controller, pool templates), the cannon
// with its barrel and the character's place beside it, the score bags under
// the field, the overlay (GameUI), the touch area over the field and the
// level flow (GameController) wired into every hook. Every level start is a
// fresh build of this scene. The level map ("MapLevel", src/ui/MapUIManager)
// opens it through its level popup.
#include <functional>

#include "field/FieldLayout.h"

namespace hp {

class GameController;
class CannonController;
class TouchPad;
class GameUI;

class GameScene {
public:
    static constexpr const char* kName = "Game";
    static constexpr const char* kMapName = "MapLevel";
    static constexpr const char* kHomeName = "Home";

    struct Parts {
        GameController* controller = nullptr;
        CannonController* cannon = nullptr;
        TouchPad* touchPad = nullptr;
        GameUI* ui = nullptr;
    };

    // The layout of the field on the level screen.
    static FieldLayout Layout();
    // How far, in design pixels, the window reaches above and below the design frame (a window taller than
    // 9:16): the top bar and the field's top border move up by `top`, the cannon and the score bags down by
    // `bottom`; the play field keeps the design width. Both are 0 for a 9:16 or wider window.
    struct Extra {
        float top = 0;
        float bottom = 0;
    };
    static Extra ExtraHeight();
    // Builds the level screen in the current scene for Global::Level.
    static Parts Build();
    // Registers "Game".
    static void RegisterScenes();
    // Runs after each build of the level screen (the bot attaches itself here).
    static inline std::function<void(const Parts&)> onBuilt;
    // The player's current level, or the last that has a document (the bot's first level).
    static int MapStandInLevel();
};

}  // namespace hp
