#pragma once
// The measures of one level's grid: how many rows and columns it was authored
// with, the size and pitch of its cells and the height of the top border line
// from which it hangs. Built by the board controller when a level is set up.

namespace hp {

struct BubbleMatrixGeometry {
    float topBorder = 0;      // kept for the record; no computation reads it
    float depth = 0;          // depth (z) of every cell position
    int Rows = 0;             // rows the level was authored with
    int RowsOnScreen = 0;     // rows that fit between the top border and the bottom of the field
    int Columns = 0;          // cells in an even row; odd rows hold one fewer
    float CellSize = 0;       // horizontal distance between neighbouring cell centres
    float AnchorPoint = 0;    // height of the top border line
    float CellOffsetY = 7;    // how much closer rows lie than CellSize

    // Vertical distance between the centres of neighbouring rows.
    constexpr float RowPitch() const { return CellSize - CellOffsetY; }
    // Lower edge of the visible rows.
    constexpr float SpawnStartY() const { return AnchorPoint - RowPitch() * static_cast<float>(RowsOnScreen); }
};

}  // namespace hp
