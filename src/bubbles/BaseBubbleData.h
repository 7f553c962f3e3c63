#pragma once
// The data of one bubble: its kind, its colour and its cell. A fresh record
// is given to a bubble each time the pool hands it out. Two records are equal
// when their cells and kinds are equal.
#include "common/BubbleTypes.h"
#include "bubbles/BaseEntityData.h"
#include "platform/Math.h"

namespace hp {

struct BaseBubbleData : BaseEntityData {
    // The "no cell" address.
    static constexpr Vec2 kNoCell{-1000, -1000};

    // x = row (0 at the top), y = column; whole numbers; kNoCell while the bubble has no cell.
    Vec2 MatrixPosition = kNoCell;
    BubbleColor Color = BubbleColor::None;
    BubbleType Type = BubbleType::Color;

    bool operator==(const BaseBubbleData& o) const { return MatrixPosition == o.MatrixPosition && Type == o.Type; }
};

}  // namespace hp
