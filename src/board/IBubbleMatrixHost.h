#pragma once
// What the bubble matrix asks of the board that owns it: the board's grid
// measures, scrolling the view up when the field grows below the screen,
// whether any colour bubble is left, the level number, the visibility line
// and a random colour. The board controller implements it; a matrix without
// a host uses the defaults documented in BubbleMatrix.
#include "board/BubbleMatrixGeometry.h"
#include "common/BubbleTypes.h"

namespace hp {

class IBubbleMatrixHost {
public:
    virtual ~IBubbleMatrixHost() = default;

    virtual const BubbleMatrixGeometry& Geometry() const = 0;
    // Move the view up by a row, with no completion action.
    virtual void MoveUp() = 0;
    // Whether the field holds any Color, ColorIce or MagicBrick bubble.
    virtual bool HasColorBubble() const = 0;
    // The level being played (decides the window of the nearest-group search).
    virtual int CurrentLevel() const = 0;
    // World height of the top border line: bubbles above it are out of view.
    virtual float WorldTopBorderY() const = 0;
    // Red to Purple, each equally likely, from the game's seedable random.
    virtual BubbleColor RandomColor() = 0;
};

}  // namespace hp
