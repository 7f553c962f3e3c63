#pragma once
// The layout of the level screen's field: how big a cell is, how many rows
// show under the top border line, where the top border, the walls and the
// muzzle sit, and how the field's design pixels map to world units.
//
// The world frame: the screen is one world unit wide. The field is laid out
// in design pixels (720 x 1280, portrait) under a root object scaled by
// `worldScale` (1 / 720), so a collider radius of 18 is 18 design pixels and
// 18 / 720 world units, and the launch impulse of 2.5 on a mass of 1 crosses
// the screen's height in about 0.7 s.
//
//   root (scale 1/720)
//   |- camera (local y 0 at rest; moves to scroll the field)
//   |  |- anchor: the top border line, at y = H / 2 - topOffset
//   |  |- left and right walls at x = -/+ wallX * cellSize
//   |  '- (the cannon, placed by the level screen; muzzle around muzzleY)
//   '- spawnField: every hanging bubble; cell positions are local to it
//      |- FieldTop: its first child, on the centre line of row 0
//      '- the ceiling (tag BorderTop), half a cell above row 0
//
// With 11 columns and a cell of 64 px the even rows span -5 to +5 cells and
// the balls' outer edges lie at -/+ 352 px; the walls' inner faces at
// -/+ 358.4 px leave the balls a 6 px gap on each side and fit the 720 px
// width. Rows lie 57 px apart (64 - 7), so 12 rows under a border 150 px below
// the top of the screen end about 470 px above the bottom, leaving room for
// the cannon and the bottom bar.
#include <string>

#include "board/BubbleMatrix.h"
#include "platform/Math.h"

namespace hp {

struct FieldLayout {
    // The reference resolution of the interface canvas (Constants.ScreenResolution
    // once the scene switcher has replaced it).
    Vec2 screenResolution{720, 1280};
    // World units per design pixel.
    float worldScale = 1.0f / 720.0f;

    // Distance between neighbouring cell centres in a row, in design pixels.
    float cellSize = 64;
    // Rows lie this much closer than cellSize (row pitch = cellSize - cellOffsetY).
    float cellOffsetY = 7;
    // Rows shown below the top border line.
    int rowsOnScreen = 12;
    // Columns of a level before its document gives its own.
    int columns = 11;
    // The top border line lies this far below half the screen height above the
    // screen's middle: at H / 2 - topOffset (490 px above the middle, 150 px
    // under the top edge, below the level screen's top bar).
    float topOffset = 150;

    // Side walls: their inner faces at -/+ wallX * cellSize from the centre line.
    float wallX = 5.6f;
    float wallThickness = 40;
    // Tall enough to cover the screen at any scroll (they move with the camera).
    float wallHeight = 3 * 1280;
    // A shot climbs from the cannon to the ceiling however far down the field
    // the camera is, so above each wall a second box reaches this far higher:
    // the depth of the whole board plus a screen (about 12 700 px), and a ball
    // far above the screen still bounces and never leaves the field. The
    // reach is switched on once a bubble hangs deeper than the walls alone
    // cover (`wallReachRow`); shallower levels never need it.
    float wallReach = float(BubbleMatrix::kRowLimit) * (cellSize - cellOffsetY) + screenResolution.y;
    // The deepest row whose ceiling the walls alone reach from any scroll:
    // the rows between the top border and the walls' upper end.
    int wallReachRow() const {
        return int((wallHeight * 0.5f - topBorder()) / rowPitch());
    }
    float ceilingThickness = 40;

    // Size of a ball picture (the painted ball fills 120 of the 128 pixels of
    // its square, so a picture of 68.3 px shows a ball as wide as a cell).
    float ballPictureSize = 64.0f * 128.0f / 120.0f;

    // Where the level screen puts the cannon's muzzle (BulletBase), relative to
    // the camera: 200 px above the bottom edge.
    float muzzleY = -440;
    // The size of the spawn field rectangle (the end-of-level ball show aims inside it).
    Vec2 spawnFieldSize{720, 1280};
    // Pool name of the burst of the end-of-level ball show.
    std::string spamExplosion = "effect_win_bonus";
    // The power bar rule: the monkey character's (Global.turnOnAnimMonkeyPowerBall) or the classic one.
    bool monkeyPowerBar = false;

    // Collision layer of falling copies (they meet walls and score bags, not the field).
    int fallingLayer = 10;
    // A falling copy this far below the camera's lower edge, in world units, is
    // taken back even if no score bag caught it, so that the turn never waits for it.
    float fallingKillDepth = 1.0f;

    float rowPitch() const { return cellSize - cellOffsetY; }
    // Height of the top border above the camera's centre.
    float topBorder() const { return screenResolution.y * 0.5f - topOffset; }
    // The camera's orthographic size that shows exactly the design frame.
    float cameraOrthographicSize() const { return screenResolution.y * 0.5f * worldScale; }
};

}  // namespace hp
