#pragma once
// A plain bubble for the board tests: the fields the matrix reads and writes,
// and a world position that the tests set where visibility matters.
#include <memory>
#include <ostream>
#include <vector>

#include "board/BubbleMatrix.h"
#include "board/IMatrixBubble.h"
#include "board/ListExtension.h"

namespace hp {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace hp

namespace hp::test {

class TestBubble : public IMatrixBubble {
public:
    TestBubble(BubbleType type = BubbleType::Color, BubbleColor color = BubbleColor::Red) : type(type), color(color) {}

    BubbleType GetType() const override { return type; }
    BubbleColor GetColor() const override { return color; }
    Vec2 GetMatrixPosition() const override { return cell; }
    void SetUpPos(Vec2 c) override { cell = c; }
    bool GetIsAnchor() const override { return anchor; }
    void SetIsAnchor(bool a) override { anchor = a; }
    Vec2 GetWorldPosition() const override { return world; }

    BubbleType type;
    BubbleColor color;
    Vec2 cell{-1000, -1000};
    bool anchor = false;
    Vec2 world{0, 0};
};

// Owns the bubbles of one test and hangs them into a matrix.
class Field {
public:
    explicit Field(int columns = 11, IBubbleMatrixHost* host = nullptr) : matrix(0, columns, host) {}

    TestBubble* Put(int row, int col, BubbleType type = BubbleType::Color, BubbleColor color = BubbleColor::Red,
                    bool init = true) {
        bubbles.push_back(std::make_unique<TestBubble>(type, color));
        TestBubble* b = bubbles.back().get();
        matrix.Insert(b, row, col, true, init);
        return b;
    }
    TestBubble* Red(int row, int col) { return Put(row, col, BubbleType::Color, BubbleColor::Red); }

    // Fills every cell of rows [fromRow, toRow] with colour bubbles of one colour.
    void Fill(int fromRow, int toRow, BubbleColor color = BubbleColor::Red) {
        for (int r = fromRow; r <= toRow; ++r)
            for (int c = 0; c < RowWidth(r); ++c) Put(r, c, BubbleType::Color, color);
    }
    int RowWidth(int row) const {
        return (row & 1) ? matrix.Columns() - 1 : matrix.Columns();
    }

    BubbleMatrix matrix;
    std::vector<std::unique_ptr<TestBubble>> bubbles;
};

inline Vec2 Cell(int row, int col) { return {static_cast<float>(row), static_cast<float>(col)}; }

// The cells of a list of bubbles, for comparing orders.
inline std::vector<Vec2> CellsOf(const BubbleMatrix::BubbleList& list) {
    std::vector<Vec2> out;
    for (const IMatrixBubble* b : list) out.push_back(b->GetMatrixPosition());
    return out;
}

}  // namespace hp::test
