#pragma once
// A bubble kind that exists only in the tests: hit by a landing ball, it takes
// the ball and pops the whole row it hangs in. It shows that a new kind is its
// own file plus one registration line (BubbleKindsTest): nothing in the board, the
// colour ball, the cannon or the templates names it.
#include "bubbles/BaseBubble.h"

namespace hp::test {

class RowPopBubble : public BaseBubble {
public:
    int hits = 0;
    void OnHit(BaseBubble* ball) override {
        ++hits;
        IField* field = Field();
        if (!field) return;
        const int row = static_cast<int>(GetMatrixPos().x);
        if (ball) field->DestroyBubble(ball, true);
        field->DestroyClusterHorizontal(row);
    }
};

}  // namespace hp::test
