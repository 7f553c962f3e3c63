// The group, cut-off and free-cell queries against plain step-by-step
// versions of their rules, on many random fields: the same bubbles and cells
// in the same order, the same cell centres to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <utility>

#include "TestBubble.h"
#include "board/BubbleMatrixControllerHelper.h"

namespace hp::test {
namespace {

using Helper = BubbleMatrixControllerHelper;
using CellSet = std::set<std::pair<int, int>>;

class GeometryHost : public IBubbleMatrixHost {
public:
    BubbleMatrixGeometry geometry;
    const BubbleMatrixGeometry& Geometry() const override { return geometry; }
    void MoveUp() override {}
    bool HasColorBubble() const override { return true; }
    int CurrentLevel() const override { return 1; }
    float WorldTopBorderY() const override { return 1e9f; }
    BubbleColor RandomColor() override { return BubbleColor::Red; }
};

bool inStorage(const BubbleMatrix& m, int r, int c) {
    return r >= 0 && r < m.RowLimit() && c >= 0 && c < m.Columns();
}

bool matches(const IMatrixBubble& b, BubbleColor k) {
    const BubbleType t = b.GetType();
    const bool usable = t == BubbleType::Color || t == BubbleType::ColorIce || t == BubbleType::MagicBrick;
    return t == BubbleType::Rainbow || (usable && b.GetColor() == k);
}

// The colour group as a recursion: visit a bubble, then each matching
// neighbour not visited yet, in direction order.
void clusterVisit(const BubbleMatrix& m, IMatrixBubble* b, int r, int c, BubbleColor k, CellSet& visited,
                  BubbleMatrix::BubbleList& out) {
    if (inStorage(m, r, c)) visited.insert({r, c});
    out.push_back(b);
    for (const auto& o : Helper::PatternForRow(r)) {
        const int nr = r + o.row, nc = c + o.col;
        if (visited.count({nr, nc})) continue;
        IMatrixBubble* n = m.GetBubble(nr, nc);
        if (n && n != b && matches(*n, k)) clusterVisit(m, n, nr, nc, k, visited, out);
    }
}

BubbleMatrix::BubbleList referenceCluster(const BubbleMatrix& m, IMatrixBubble* b) {
    BubbleMatrix::BubbleList out;
    if (!b) return out;
    CellSet visited;
    const Vec2 p = b->GetMatrixPosition();
    clusterVisit(m, b, Helper::ToCellCoord(p.x), Helper::ToCellCoord(p.y), b->GetColor(), visited, out);
    return out;
}

// For each neighbour of the cell: a breadth-first flood of its group; a group
// without an anchor is cut off and listed once.
BubbleMatrix::BubbleList referenceIsolated(const BubbleMatrix& m, Vec2 location) {
    BubbleMatrix::BubbleList out;
    CellSet listed;
    const int r = Helper::ToCellCoord(location.x), c = Helper::ToCellCoord(location.y);
    for (const auto& o : Helper::PatternForRow(r)) {
        const int sr = r + o.row, sc = c + o.col;
        IMatrixBubble* start = m.GetBubble(sr, sc);
        if (!start || start->GetIsAnchor() || listed.count({sr, sc})) continue;
        std::vector<std::pair<IMatrixBubble*, std::pair<int, int>>> group{{start, {sr, sc}}};
        CellSet inGroup{{sr, sc}};
        bool connected = false;
        for (size_t q = 0; q < group.size() && !connected; ++q) {
            const auto [row, col] = group[q].second;
            for (const auto& d : Helper::PatternForRow(row)) {
                const int nr = row + d.row, nc = col + d.col;
                if (inGroup.count({nr, nc})) continue;
                IMatrixBubble* n = m.GetBubble(nr, nc);
                if (!n) continue;
                if (n->GetIsAnchor()) {
                    connected = true;
                    break;
                }
                inGroup.insert({nr, nc});
                group.push_back({n, {nr, nc}});
            }
        }
        if (connected) continue;
        for (const auto& [b, cell] : group)
            if (listed.insert(cell).second) out.push_back(b);
    }
    return out;
}

std::vector<NullConnectBall> referenceFreeCells(const BubbleMatrix& m, float topBorder,
                                                const BubbleMatrixGeometry& g) {
    std::vector<NullConnectBall> out;
    for (int row = 0; row < m.RowLimit(); ++row) {
        for (int col = 0; col < m.Columns(); ++col) {
            const IMatrixBubble* b = m.GetBubble(row, col);
            if (!b || (b->GetType() != BubbleType::Color && b->GetType() != BubbleType::ColorIce)) continue;
            if (b->GetWorldPosition().y > topBorder) continue;
            for (const auto& o : Helper::PatternForRow(row)) {
                const int nr = row + o.row, nc = col + o.col;
                if (nc < 0 || nc > m.Columns() - 1 || nr < 0 || nr > m.RowLimit() - 1) continue;
                if (const IMatrixBubble* n = m.GetBubble(nr, nc)) {
                    if (n->GetType() != BubbleType::Bubble && n->GetType() != BubbleType::Target) continue;
                }
                NullConnectBall cell;
                cell.row = nr;
                cell.col = nc;
                cell.pos = Helper::PositionForCell(nr, nc, g);
                cell.color = b->GetColor();
                cell.rowBubbleConnect = row;
                cell.colBubbleConnect = col;
                out.push_back(cell);
            }
        }
    }
    return out;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectSameCells(const std::vector<NullConnectBall>& want, const std::vector<NullConnectBall>& got) {
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const NullConnectBall &w = want[i], &g = got[i];
        EXPECT_TRUE(w.row == g.row && w.col == g.col && w.color == g.color &&
                    w.rowBubbleConnect == g.rowBubbleConnect && w.colBubbleConnect == g.colBubbleConnect &&
                    sameBits(w.pos.x, g.pos.x) && sameBits(w.pos.y, g.pos.y))
            << "entry " << i << ": cell " << g.row << "," << g.col;
    }
}

constexpr BubbleType kKinds[] = {BubbleType::Color,   BubbleType::Color,      BubbleType::Color,
                                 BubbleType::ColorIce, BubbleType::MagicBrick, BubbleType::Rainbow,
                                 BubbleType::Bubble,   BubbleType::Target,     BubbleType::Iron,
                                 BubbleType::Warp,     BubbleType::Brick};

struct RandomField {
    GeometryHost host;
    Field field;
    std::vector<std::unique_ptr<TestBubble>> loose;  // bubbles outside the grid

    RandomField(int columns, int rows, int colours, double fill, std::mt19937& rng) : field(columns, &host) {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        host.geometry.Columns = columns;
        host.geometry.Rows = 20;
        host.geometry.RowsOnScreen = 13;
        host.geometry.CellSize = 0.37f + unit(rng);
        host.geometry.CellOffsetY = 0.061f;
        host.geometry.AnchorPoint = 3.3f + unit(rng);
        std::uniform_int_distribution<int> kind(0, std::size(kKinds) - 1), colour(1, colours);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < field.RowWidth(r); ++c) {
                if (r > 0 && unit(rng) > fill) continue;
                TestBubble* b = field.Put(r, c, unit(rng) < 0.7f ? BubbleType::Color : kKinds[kind(rng)],
                                          static_cast<BubbleColor>(colour(rng)));
                b->world = {0, static_cast<float>(r) * 0.5f};
                if (unit(rng) < 0.05f) b->anchor = !b->anchor;
            }
        // Some cells emptied again (they stay registered).
        for (int i = 0; i < rows; ++i)
            field.matrix.Remove(Cell(std::uniform_int_distribution<int>(0, rows - 1)(rng),
                                     std::uniform_int_distribution<int>(0, columns - 1)(rng)));
    }
};

TEST(QueryOrderTest, RandomFieldsGiveTheStepByStepAnswers) {
    std::mt19937 rng(20240611);
    const int columnChoices[] = {1, 2, 3, 7, 11, 11, 11, 64};
    for (int round = 0; round < 160; ++round) {
        const int columns = columnChoices[round % std::size(columnChoices)];
        const int rows = (round % 5 == 0) ? 200 : 1 + static_cast<int>(rng() % 40);
        const int colours = 1 + static_cast<int>(rng() % 4);
        const double fill = 0.5 + 0.5 * static_cast<double>(rng() % 100) / 100.0;
        RandomField rf(columns, rows, colours, fill, rng);
        BubbleMatrix& m = rf.field.matrix;
        if (round % 7 == 3) m.SetAnchorRow(static_cast<int>(rng() % 4));
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(columns) + " columns, " +
                     std::to_string(rows) + " rows, anchor row " + std::to_string(m.AnchorRow()));

        // Groups from bubbles of the grid and from bubbles standing anywhere.
        for (int i = 0; i < 12; ++i) {
            const int r = static_cast<int>(rng() % static_cast<unsigned>(rows));
            const int c = static_cast<int>(rng() % static_cast<unsigned>(columns));
            if (IMatrixBubble* b = m.GetBubble(r, c)) {
                EXPECT_EQ(referenceCluster(m, b), m.GetColorCluster(b)) << "group from " << r << "," << c;
            }
        }
        const Vec2 looseCells[] = {Cell(rows, 0), Cell(-1, 0), Cell(0, -1), Cell(1, columns - 1),
                                   Cell(rows / 2, columns / 2), Cell(199, columns - 1),
                                   Cell(200, 0), Vec2{NAN, 2}, Vec2{2.7f, 0.5f}};
        for (Vec2 cell : looseCells) {
            auto& b = rf.loose.emplace_back(std::make_unique<TestBubble>(
                rng() % 3 == 0 ? BubbleType::Rainbow : BubbleType::Color, static_cast<BubbleColor>(1 + rng() % 2)));
            b->cell = cell;
            EXPECT_EQ(referenceCluster(m, b.get()), m.GetColorCluster(b.get()));
        }
        EXPECT_TRUE(m.GetColorCluster(nullptr).empty());

        // Cut-off groups next to emptied cells and next to arbitrary places.
        for (int i = 0; i < 8; ++i) {
            const int r = static_cast<int>(rng() % static_cast<unsigned>(rows + 2)) - 1;
            const int c = static_cast<int>(rng() % static_cast<unsigned>(columns + 2)) - 1;
            if (i % 2 == 0) m.Remove(Cell(r, c));
            EXPECT_EQ(referenceIsolated(m, Cell(r, c)), m.GetIsolatedBubbles(Cell(r, c))) << "cut at " << r << ","
                                                                                          << c;
        }

        // Free cells, all visible and with a border that hides the lower rows.
        for (float border : {1e9f, static_cast<float>(rows) * 0.25f, -1.0f}) {
            const auto want = referenceFreeCells(m, border, rf.host.geometry);
            expectSameCells(want, m.getAllPosNullAndConnectWithBubble(border));
            std::vector<NullConnectBall> kept(3);
            m.getAllPosNullAndConnectWithBubble(border, kept);
            expectSameCells(want, kept);
        }
    }
}

// A fixed field with a host whose geometry the free-cell query reads.
struct HostedField {
    GeometryHost host;
    Field field;
    explicit HostedField(int columns) : field(columns, &host) {
        host.geometry.Columns = columns;
        host.geometry.Rows = 20;
        host.geometry.RowsOnScreen = 13;
        host.geometry.CellSize = 0.73f;
        host.geometry.CellOffsetY = 0.061f;
        host.geometry.AnchorPoint = 3.9f;
    }
    // Rows [fromRow, toRow] full, the kinds and colours drawn from rng.
    void FillMixed(int fromRow, int toRow, int colours, std::mt19937& rng) {
        std::uniform_int_distribution<int> kind(0, std::size(kKinds) - 1), colour(1, colours);
        for (int r = fromRow; r <= toRow; ++r)
            for (int c = 0; c < field.RowWidth(r); ++c)
                field.Put(r, c, rng() % 3 != 0 ? BubbleType::Color : kKinds[kind(rng)],
                          static_cast<BubbleColor>(colour(rng)));
    }
    // The bubble put last into a cell, whether or not the matrix still lists it there.
    TestBubble* PutAt(int r, int c) {
        for (auto it = field.bubbles.rbegin(); it != field.bubbles.rend(); ++it)
            if ((*it)->cell == Cell(r, c)) return it->get();
        return nullptr;
    }
};

// The three queries against their step-by-step versions: groups from the
// bubbles put into the given cells, cut-off groups next to those cells, and
// the free cells with every bubble visible and with none.
void expectStepByStepAnswers(HostedField& hf, std::initializer_list<std::pair<int, int>> cells) {
    BubbleMatrix& m = hf.field.matrix;
    for (const auto& [r, c] : cells) {
        SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(c));
        if (TestBubble* b = hf.PutAt(r, c)) {
            EXPECT_EQ(referenceCluster(m, b), m.GetColorCluster(b));
        }
        EXPECT_EQ(referenceIsolated(m, Cell(r, c)), m.GetIsolatedBubbles(Cell(r, c)));
    }
    for (float border : {1e9f, -1.0f})
        expectSameCells(referenceFreeCells(m, border, hf.host.geometry), m.getAllPosNullAndConnectWithBubble(border));
}

// Fields at the borders of the queries' row masks: the widest rows (column 63),
// the last rows of the storage, anchor rows moved down or outside the grid,
// and one bubble hanging in two cells.
TEST(QueryOrderTest, FieldsAtTheBordersOfTheGrid) {
    struct Case {
        const char* name;
        int columns;
        int fromRow, toRow;
        int colours;
        int anchorRow;  // set after filling; -100 keeps the one the inserts left
        std::initializer_list<std::pair<int, int>> cells;
    };
    const Case cases[] = {
        {"widest rows, one colour", 64, 0, 9, 1, -100, {{0, 63}, {2, 63}, {1, 62}, {9, 63}, {5, 0}}},
        {"widest rows, mixed", 64, 0, 30, 2, -100, {{0, 63}, {3, 62}, {4, 63}, {30, 63}, {17, 31}}},
        {"rows down to the row limit", 11, 185, 199, 2, -100, {{199, 0}, {199, 10}, {198, 9}, {186, 5}}},
        {"widest rows down to the row limit", 64, 190, 199, 1, -100, {{199, 63}, {198, 62}, {190, 0}}},
        {"anchor row moved down", 11, 0, 14, 2, 6, {{3, 4}, {5, 4}, {6, 4}, {7, 9}, {14, 0}}},
        {"anchor row above the grid", 11, 0, 8, 2, -3, {{0, 0}, {0, 10}, {4, 5}}},
        {"anchor row below the grid", 11, 0, 8, 1, 250, {{0, 0}, {4, 5}}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        std::mt19937 rng(77);
        HostedField hf(tc.columns);
        hf.FillMixed(tc.fromRow, tc.toRow, tc.colours, rng);
        // A few holes, so that groups get cut off.
        for (int i = 0; i < 6; ++i)
            hf.field.matrix.Remove(Cell(tc.fromRow + static_cast<int>(rng() % 4), static_cast<int>(rng() % 11)));
        if (tc.anchorRow != -100) hf.field.matrix.SetAnchorRow(tc.anchorRow);
        expectStepByStepAnswers(hf, tc.cells);
    }

    // One bubble inserted into a second cell without leaving the first: it is
    // no neighbour of itself, whether the group starts from it or reaches it.
    HostedField hf(11);
    hf.field.Red(2, 3);
    TestBubble* twice = hf.field.Red(3, 3);
    hf.field.matrix.Insert(twice, 4, 4, true, true);
    expectStepByStepAnswers(hf, {{4, 4}, {2, 3}});
}

// The queries reuse their scratch space: one matrix asked again after its
// anchor row moved down and back up and after lower rows were filled.
TEST(QueryOrderTest, QueriesAfterTheGridChangedBetweenThem) {
    std::mt19937 rng(5);
    HostedField hf(11);
    hf.FillMixed(0, 9, 2, rng);
    BubbleMatrix& m = hf.field.matrix;
    const std::initializer_list<std::pair<int, int>> cells = {{2, 5}, {6, 0}, {9, 10}, {12, 3}};
    expectStepByStepAnswers(hf, cells);
    m.SetAnchorRow(4);
    expectStepByStepAnswers(hf, cells);
    m.SetAnchorRow(0);
    expectStepByStepAnswers(hf, cells);
    hf.FillMixed(10, 13, 2, rng);
    expectStepByStepAnswers(hf, cells);
    m.Remove(Cell(11, 4));
    m.Remove(Cell(10, 4));
    expectStepByStepAnswers(hf, cells);
    m.SetAnchorRow(8);
    expectStepByStepAnswers(hf, cells);
}

// A bubble changing kind or colour between two queries is seen as it is now.
TEST(QueryOrderTest, ChangesBetweenQueriesAreSeen) {
    Field f{11};
    f.Fill(0, 5);
    TestBubble* start = static_cast<TestBubble*>(f.matrix.GetBubble(2, 5));
    const size_t all = f.matrix.GetColorCluster(start).size();
    TestBubble* middle = static_cast<TestBubble*>(f.matrix.GetBubble(3, 5));
    middle->color = BubbleColor::Blue;
    EXPECT_EQ(f.matrix.GetColorCluster(start).size(), all - 1);
    middle->type = BubbleType::Rainbow;
    EXPECT_EQ(f.matrix.GetColorCluster(start).size(), all);
    middle->type = BubbleType::Iron;
    EXPECT_EQ(f.matrix.GetColorCluster(start).size(), all - 1);
    EXPECT_EQ(referenceCluster(f.matrix, start), f.matrix.GetColorCluster(start));

    const size_t freeCells = f.matrix.getAllPosNullAndConnectWithBubble(1e9f).size();
    for (int c = 0; c < f.RowWidth(5); ++c) static_cast<TestBubble*>(f.matrix.GetBubble(5, c))->type = BubbleType::Bubble;
    EXPECT_NE(f.matrix.getAllPosNullAndConnectWithBubble(1e9f).size(), freeCells);
}

}  // namespace
}  // namespace hp::test
