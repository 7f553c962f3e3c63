#pragma once
// Every place, size and colour of the editor screens (level editor, pattern
// editor, level generator) in design pixels of the 720 x 1280 portrait frame,
// and the bounds of their number fields. The builder reads only these values.
//
// From the top: the title bar, two rows of number fields, a row of buttons,
// (the generator's own row), the palette (two rows that scroll sideways) with
// a status line under it, and the tile view filling the rest. Cells are
// `cellSize` apart; a grid wider than the view shrinks its cells to fit.
#include "platform/Math.h"
#include "platform/ui/RectSpec.h"
#include "ui/PopupLayout.h"

namespace hp {

struct EditorLayout {
    // The grid.
    static constexpr int cellSize = 60;
    static constexpr int minCellSize = 24;
    static constexpr bool hexGrid = true;      // odd rows one tile shorter, shifted by half a tile
    static constexpr float tilePicture = 0.94f;  // share of the cell a tile's picture fills
    static constexpr float gridMargin = 10;      // room above the first row in the tile view
    static constexpr Color tileEmpty = Color::rgb8(255, 255, 255, 34);
    static constexpr Color tileEmptyBorder = Color::rgb8(255, 255, 255, 70);
    static constexpr Color tileOddRow = Color::rgb8(190, 220, 255, 26);

    // Bounds of the number fields (a value outside is an input error shown on the field).
    static constexpr int minRows = 1, maxRows = 200;
    static constexpr int minColumns = 2, maxColumns = 20;
    static constexpr int minLevel = 1, maxLevel = 300;
    static constexpr int maxPattern = 999;
    static constexpr int minBalls = 1, maxBalls = 9999;
    static constexpr int maxScore = 99999999;
    static constexpr int maxStack = 50;  // patterns a generated level may stack

    // Screen.
    static constexpr Color background = Color::rgb8(28, 38, 64);
    static constexpr Color backgroundTop = Color::rgb8(52, 70, 112);
    static constexpr Color panel = Color::rgb8(18, 26, 46, 200);
    static constexpr Color textColor = Color::rgb8(235, 240, 255);
    static constexpr Color captionColor = Color::rgb8(170, 190, 230);
    static constexpr Color errorColor = Color::rgb8(255, 110, 110);
    static constexpr Color okColor = Color::rgb8(150, 235, 140);

    // Title bar.
    static constexpr RectSpec titleBar = RectSpec::row(1, 0, 84);
    static constexpr RectSpec title = RectSpec::at(Anchor::Center, {0, 0}, {380, 70});
    static constexpr float titleSize = 30;
    static constexpr RectSpec backButton = RectSpec::at(Anchor::Left, {12, 0}, {140, 64});
    static constexpr RectSpec switchButton = RectSpec::at(Anchor::Right, {-12, 0}, {160, 64});

    // Number fields: a caption over a box, with optional minus and plus buttons beside the box.
    static constexpr float fieldCaptionHeight = 26;
    static constexpr float fieldCaptionSize = 20;
    static constexpr float fieldBoxHeight = 58;
    static constexpr float fieldValueSize = 32;
    static constexpr float stepButtonWidth = 50;
    static constexpr Color fieldBox = Color::rgb8(250, 250, 255);
    static constexpr Color fieldBoxFocused = Color::rgb8(255, 246, 200);
    static constexpr Color fieldBoxBorder = Color::rgb8(90, 110, 160);
    static constexpr Color fieldBoxFocusBorder = Color::rgb8(255, 180, 40);
    static constexpr Color fieldBoxErrorBorder = Color::rgb8(230, 60, 60);
    static constexpr Color fieldValue = Color::rgb8(40, 48, 80);
    static constexpr Color fieldReadOnly = Color::rgb8(205, 212, 230);
    // Field rows: y of the top edge from the top of the screen, height.
    static constexpr float fieldRowA = -92;
    static constexpr float fieldRowB = -186;
    static constexpr float fieldRowHeight = 86;
    // Places in row A (x of the left edge, width).
    static constexpr float levelX = 8, levelW = 236;
    static constexpr float ballsX = 252, ballsW = 236;
    static constexpr float rowsX = 496, rowsW = 104;
    static constexpr float columnsX = 608, columnsW = 104;
    // Row B: three star scores and the hex switch.
    static constexpr float starX[3] = {8, 160, 312};
    static constexpr float starW = 144;
    static constexpr RectSpec hexToggle = RectSpec::at(Anchor::TopLeft, {470, -214}, {242, 58});

    // Button row.
    static constexpr float buttonRowY = -286;  // top edge
    static constexpr Vec2 buttonSize{134, 64};
    static constexpr float buttonGap = 11;
    static constexpr float buttonFont = 28;

    // The generator's row: pattern count, stack size, its buttons.
    static constexpr float genRowY = -362;
    static constexpr float patternsFoundX = 8, patternsFoundW = 130;
    static constexpr float stackX = 146, stackW = 236;
    static constexpr RectSpec generateButton = RectSpec::at(Anchor::TopLeft, {392, -388}, {156, 64});
    static constexpr RectSpec hundredButton = RectSpec::at(Anchor::TopLeft, {556, -388}, {156, 64});
    static constexpr float genRowHeight = 92;

    // Palette: entries in two rows inside a sideways scroll view.
    static constexpr float paletteTop = -362;  // top edge without the generator's row
    static constexpr float paletteHeight = 212;
    static constexpr Vec2 paletteEntry{88, 100};
    static constexpr float paletteGap = 4;
    static constexpr int paletteRowLength = 14;  // colours and ice colours on the first row
    static constexpr float palettePicture = 60;
    static constexpr float paletteLabelSize = 15;
    static constexpr Color paletteBack = Color::rgb8(255, 255, 255, 24);
    static constexpr Color paletteSelected = Color::rgb8(255, 200, 60);

    // Status line under the palette.
    static constexpr float statusHeight = 34;
    static constexpr float statusSize = 21;

    // Tile view: from under the status line to the bottom.
    static constexpr float tileViewBottom = 8;
    static constexpr float tileViewInset = 6;
    static constexpr float scrollStripWidth = 34;  // drag strip at the right edge that scrolls the view
    static constexpr Color scrollStrip = Color::rgb8(255, 255, 255, 40);
    static constexpr Color stackMark = Color::rgb8(255, 200, 60, 200);
    static constexpr float stackMarkSize = 16;

    // Buttons.
    static constexpr GameButtonStyle button{Color::rgb8(60, 150, 245), {1.3f, 1.3f, 1.3f, 1}, Color::rgb8(25, 80, 170),
                                            Color::rgb8(255, 255, 255, 200), 3, 18, false, 6, 28};
    static constexpr GameButtonStyle saveButton{Color::rgb8(92, 196, 60), {1.3f, 1.3f, 1.3f, 1},
                                                Color::rgb8(40, 120, 30), Color::rgb8(255, 255, 255, 200), 3, 18,
                                                false, 6, 28};
    static constexpr GameButtonStyle dangerButton{Color::rgb8(240, 80, 80), {1.25f, 1.25f, 1.25f, 1},
                                                  Color::rgb8(160, 35, 45), Color::rgb8(255, 255, 255, 200), 3, 18,
                                                  false, 6, 28};
    static constexpr GameButtonStyle playButton{Color::rgb8(255, 150, 40), {1.25f, 1.25f, 1.25f, 1},
                                                Color::rgb8(190, 85, 10), Color::rgb8(255, 255, 255, 200), 3, 18,
                                                false, 6, 28};
    static constexpr GameButtonStyle stepButton{Color::rgb8(120, 132, 170), {1.2f, 1.2f, 1.2f, 1},
                                                Color::rgb8(70, 80, 115), Color::rgb8(255, 255, 255, 160), 2, 14,
                                                false, 5, 30};

    // The message box.
    static constexpr float messageSize = 30;
    static constexpr float saveDelay = 0.5f;  // seconds between pressing Save and the result
};

}  // namespace hp
