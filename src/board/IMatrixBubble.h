#pragma once
// What the bubble matrix needs to know of a bubble hanging in it: its kind,
// colour and cell, its anchor flag (written by the matrix) and its world
// position (for visibility and landing directions). The bubble entity
// implements it; the matrix only holds references and never owns a bubble.
#include "common/BubbleTypes.h"
#include "platform/Math.h"

namespace hp {

class IMatrixBubble {
public:
    virtual ~IMatrixBubble() = default;

    virtual BubbleType GetType() const = 0;
    virtual BubbleColor GetColor() const = 0;
    // The bubble's cell: x is the row, y the column; (-1000, -1000) means no cell.
    virtual Vec2 GetMatrixPosition() const = 0;
    // Puts the bubble's data on a cell (the matrix calls it when inserting).
    virtual void SetUpPos(Vec2 cell) = 0;
    virtual bool GetIsAnchor() const = 0;
    virtual void SetIsAnchor(bool anchor) = 0;
    virtual Vec2 GetWorldPosition() const = 0;

    // Two bubbles are equal when their cells are equal.
    bool SameCell(const IMatrixBubble& other) const { return GetMatrixPosition() == other.GetMatrixPosition(); }
};

}  // namespace hp
