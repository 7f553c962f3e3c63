#pragma once
// One occupied cell of a level document: the kind and colour of its bubble
// and its cell (X is the row, 0 at the top; Y the column, 0 at the left).
// The record does no checking of its own; LevelValidator does.

namespace hp {

struct XMLTile {
    int ID = 0;     // BubbleType value
    int Color = 0;  // BubbleColor value; meaningful for Color and ColorIce bubbles only
    int X = 0;      // row
    int Y = 0;      // column

    bool operator==(const XMLTile&) const = default;
};

}  // namespace hp
