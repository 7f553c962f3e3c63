#include "board/BubbleMatrix.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <stdexcept>

#include "board/BubbleMatrixControllerHelper.h"
#include "board/Utility.h"

namespace hp {

namespace {

using Helper = BubbleMatrixControllerHelper;
constexpr float kNoCell = -1000.0f;

// Member of a colour group of colour k: a colour bubble of that colour, or a rainbow.
bool matchesColor(const IMatrixBubble& b, BubbleColor k) {
    const BubbleType t = b.GetType();
    return t == BubbleType::Rainbow || (HasUsableColor(t) && b.GetColor() == k);
}

// Visits every cell at hexagonal distance 1 to R (R >= 2) of (r, c): the same
// row left to right, then the rows above nearest first, then the rows below.
template <class F>
void forEachCellInRange(int r, int c, int R, F&& f) {
    for (int col = c - R; col <= c + R; ++col)
        if (col != c) f(r, col);
    int s = c - R;
    for (int j = 0; j < R; ++j) {
        s += Helper::IsOddRow(r - j) ? 1 : 0;  // up-right step from the row being left
        const int row = r - 1 - j;
        for (int col = s; col < s + 2 * R - j; ++col) f(row, col);
    }
    s = c - R;
    for (int k = 0; k < R; ++k) {
        s += Helper::IsOddRow(r + k) ? 1 : 0;  // down-right step from the row being left
        const int row = r + 1 + k;
        for (int col = s; col < s + 2 * R - k; ++col) f(row, col);
    }
}

// The directions (bits as in PatternForRow) of cell (row, column) whose
// neighbour cell has its bit set in rowMasks (bit c of rowMasks[r] for column c).
// The cell must lie inside its row, the rows on either side must have masks,
// and odd rows must leave bit 63 free.
inline unsigned directionsIn(const uint64_t* rowMasks, int row, int column) {
    const uint64_t up = rowMasks[row - 1], same = rowMasks[row], down = rowMasks[row + 1];
    // The two cells above and the two below: columns c - 1 and c from an even
    // row, c and c + 1 from an odd one, as bits 0 and 1. (The neighbour rows of
    // an even row are odd, so their masks leave bit 63 free for the shift.)
    const int lift = (row & 1) ^ 1;
    const unsigned above = static_cast<unsigned>(((up << lift) >> column) & 3u);
    const unsigned below = static_cast<unsigned>(((down << lift) >> column) & 3u);
    const unsigned left = static_cast<unsigned>(((same << 1) >> column) & 1u);
    const unsigned right = static_cast<unsigned>(((same >> column) >> 1) & 1u);
    return (above & 1u) | left << 1 | (below & 1u) << 2 | (below >> 1) << 3 | right << 4 | (above >> 1) << 5;
}

}  // namespace

BubbleMatrix::BubbleMatrix(int /*rows*/, int columns, IBubbleMatrixHost* host) : host_(host), columns_(columns) {
    if (columns < 1 || columns > kMaxColumns) {
        throw std::invalid_argument("BubbleMatrix: " + std::to_string(columns) + " columns is outside 1 to " +
                                    std::to_string(kMaxColumns));
    }
    const size_t n = static_cast<size_t>(rowLimit_) * static_cast<size_t>(columns_);
    cells_.assign(n, nullptr);
    registered_.assign(n, 0);
    marksA_.assign(n, 0);
    marksB_.assign(n, 0);
    defaultGeometry_.Columns = columns;
    // Columns 0 to width - 1; a width of 64 fills the whole mask.
    auto lowBits = [](int width) { return width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1; };
    widthMask_[0] = lowBits(columns_);
    widthMask_[1] = lowBits(columns_ - 1);
    for (int parity = 0; parity < 2; ++parity) {
        const auto& pattern = Helper::PatternForRow(parity);
        for (int column = 0; column < columns_; ++column) {
            uint8_t inside = 0, storage = 0;
            for (int d = 0; d < 6; ++d) {
                const int nc = column + pattern[static_cast<size_t>(d)].col;
                const bool oddNeighbour = (parity != 0) != (pattern[static_cast<size_t>(d)].row != 0);
                if (nc >= 0 && nc < (oddNeighbour ? columns_ - 1 : columns_)) inside |= static_cast<uint8_t>(1u << d);
                if (nc >= 0 && nc < columns_) storage |= static_cast<uint8_t>(1u << d);
            }
            insideColumns_[parity][column] = inside;
            storageColumns_[parity][column] = storage;
        }
    }
}

unsigned BubbleMatrix::insideNeighbors(int row, int column) const {
    if (!inStorage(row, column)) {
        // A cell off the grid (where a group query may start): direction by direction.
        unsigned m = 0;
        const auto& pattern = Helper::PatternForRow(row);
        for (int d = 0; d < 6; ++d) {
            const auto& o = pattern[static_cast<size_t>(d)];
            if (isInside(row + o.row, column + o.col)) m |= 1u << d;
        }
        return m;
    }
    unsigned m = insideColumns_[row & 1][column];
    const int top = std::max(anchorRow_, 0);
    if (row - 1 < top) m &= ~kUpDirs;
    if (row < top) m &= ~kSideDirs;
    if (row + 1 < top || row + 1 >= rowLimit_) m &= ~kDownDirs;
    return m;
}

// ---------------------------------------------------------------- keys

std::string BubbleMatrix::GetPositionKey(int row, int column) {
    return std::to_string(row) + "-" + std::to_string(column);
}


std::string BubbleMatrix::GetKey(int row, int column) const {
    if (!isInside(row, column) || !inStorage(row, column) || !registered_[indexOf(row, column)]) return {};
    return GetPositionKey(row, column);
}

std::string BubbleMatrix::GetKey(Vec2 location) const {
    return GetKey(Helper::ToCellCoord(location.x), Helper::ToCellCoord(location.y));
}

std::string BubbleMatrix::GetKey(const IMatrixBubble& bubble) {
    const Vec2 p = bubble.GetMatrixPosition();
    return GetPositionKey(Helper::ToCellCoord(p.x), Helper::ToCellCoord(p.y));
}


IMatrixBubble* BubbleMatrix::GetBubble(int row, int column) const { return at(row, column); }

IMatrixBubble* BubbleMatrix::GetBubble(Vec2 location) const {
    return at(Helper::ToCellCoord(location.x), Helper::ToCellCoord(location.y));
}

// ---------------------------------------------------------------- insert / remove

void BubbleMatrix::Insert(IMatrixBubble* bubble, int x, int y, bool affectRow, bool init) {
    if (!bubble) throw std::invalid_argument("BubbleMatrix::Insert: no bubble given for cell " + GetPositionKey(x, y));
    if (!inStorage(x, y)) {
        throw std::out_of_range("BubbleMatrix::Insert: cell " + GetPositionKey(x, y) + " is outside rows 0 to " +
                                std::to_string(rowLimit_ - 1) + " and columns 0 to " + std::to_string(columns_ - 1));
    }
    if (affectRow) {
        if (x > anchorRow_) {
            bubble->SetIsAnchor(false);
        } else {
            if (x < anchorRow_) {
                ReplaceAnchors();
                anchorRow_ = x;
            }
            bubble->SetIsAnchor(true);
            anchoredBubbles_.push_back(bubble);
        }
        if (x > farthestRow_) {
            farthestRow_ = x;
            if (!init && geometry().RowsOnScreen < x + anchorRow_ + 1 && host_) host_->MoveUp();
        }
    }
    bubble->SetUpPos({static_cast<float>(x), static_cast<float>(y)});
    const int i = indexOf(x, y);
    registered_[i] = 1;
    cells_[i] = bubble;
    occupied_[x] |= uint64_t{1} << y;
    lowestRegisteredRow_ = std::max(lowestRegisteredRow_, x);
}

bool BubbleMatrix::Remove(Vec2 location) {
    int r = Helper::ToCellCoord(location.x);
    const int c = Helper::ToCellCoord(location.y);
    if (!isInside(r, c) || !inStorage(r, c) || !registered_[indexOf(r, c)]) return false;
    const int i = indexOf(r, c);
    if (r == anchorRow_ && cells_[i]) {
        const IMatrixBubble* stored = cells_[i];
        auto it = std::find_if(anchoredBubbles_.begin(), anchoredBubbles_.end(),
                               [&](const IMatrixBubble* b) { return b->SameCell(*stored); });
        if (it != anchoredBubbles_.end()) anchoredBubbles_.erase(it);
    }
    cells_[i] = nullptr;
    occupied_[r] &= ~(uint64_t{1} << c);
    if (IsRowEmpty(r) && r == farthestRow_) {
        for (;;) {
            farthestRow_ = r - 1;
            if (!IsRowEmpty(r - 1)) break;
            if (farthestRow_ <= anchorRow_) break;
            r = farthestRow_;
        }
    }
    return true;
}

bool BubbleMatrix::Remove(const IMatrixBubble* bubble) {
    if (!bubble) return false;
    const Vec2 p = bubble->GetMatrixPosition();
    if (GetBubble(p) != bubble) return false;
    return Remove(p);
}

void BubbleMatrix::ReplaceAnchors() {
    for (int column = 0; column < columns_; ++column) {
        if (IMatrixBubble* b = at(anchorRow_, column)) b->SetIsAnchor(false);
    }
    anchoredBubbles_.clear();
}

// ---------------------------------------------------------------- rows

BubbleMatrix::BubbleList BubbleMatrix::GetBubbleRow(int row) const {
    BubbleList out;
    for (int column = 0; column < columns_; ++column)
        if (IMatrixBubble* b = at(row, column)) out.push_back(b);
    return out;
}

bool BubbleMatrix::IsRowEmpty(int row) const {
    for (int column = 0; column < columns_; ++column)
        if (at(row, column)) return false;
    return true;
}

// ---------------------------------------------------------------- neighbours

BubbleMatrix::BubbleList BubbleMatrix::GetNeighborsSelective(Vec2 location) const {
    const int r = Helper::ToCellCoord(location.x);
    const int c = Helper::ToCellCoord(location.y);
    // At most six: gathered here first, the list is made once at its size (no regrowths).
    IMatrixBubble* found[6];
    size_t n = 0;
    for (const auto& o : Helper::PatternForRow(r))
        if (IMatrixBubble* b = at(r + o.row, c + o.col)) found[n++] = b;
    return BubbleList(found, found + n);
}

BubbleMatrix::BubbleList BubbleMatrix::GetNeighbors(Vec2 location, int neighborRange) const {
    if (neighborRange <= 0) return {};
    if (neighborRange == 1) return GetNeighborsSelective(location);
    const int R = std::min(neighborRange, kMaxRange);
    BubbleList out;
    forEachCellInRange(Helper::ToCellCoord(location.x), Helper::ToCellCoord(location.y), R, [&](int row, int col) {
        if (IMatrixBubble* b = at(row, col)) out.push_back(b);
    });
    return out;
}

uint32_t BubbleMatrix::newStamp(std::vector<uint32_t>& marks, uint32_t& stamp) const {
    if (++stamp == 0) {  // wrapped: old marks could collide with new stamps
        std::fill(marks.begin(), marks.end(), 0u);
        stamp = 1;
    }
    return stamp;
}

void BubbleMatrix::initRowMasks(uint64_t* rowMasks) const {
    const int top = topRow();
    rowMasks[top - 1] = 0;
    for (int row = top; row <= lowestRegisteredRow_; ++row) rowMasks[row] = occupied_[row] & widthMask_[row & 1];
    rowMasks[lowestRegisteredRow_ + 1] = 0;
}

BubbleMatrix::BubbleList BubbleMatrix::GetColorCluster(IMatrixBubble* bubble) const {
    if (!bubble) return {};
    const BubbleColor k = bubble->GetColor();

    // Depth first, in direction order, the way a recursion would go: a bubble
    // is listed when it is reached, then each of its neighbours that is not
    // visited yet and matches is followed to the end of its branch before the
    // next direction is tried. The walk keeps one step per open bubble with the
    // directions it has not tried yet. Bubbles of the grid are compared by the
    // cell they were found in, which is their matrix position.
    //
    // open[row] holds the cells still worth a look: inside, holding a bubble,
    // neither visited nor found not to match (so each bubble's kind and colour
    // are read once; nothing is kept between queries). A step resumed after a
    // deeper branch reads its neighbours from the masks again, since that
    // branch may have visited some of them.
    uint64_t* open = maskRowsA_ + 1;
    initRowMasks(open);
    const int top = topRow(), lowest = lowestRegisteredRow_;
    auto inMasks = [&](int row, int col) {
        return row >= top && row <= lowest && col >= 0 && col < Helper::RowWidth(row, columns_);
    };

    BubbleList& result = found_;
    result.clear();
    result.push_back(bubble);
    // The start may stand anywhere: its neighbours are looked up one by one.
    const Vec2 start = bubble->GetMatrixPosition();
    const int startRow = Helper::ToCellCoord(start.x), startCol = Helper::ToCellCoord(start.y);
    // The start's own cell counts as visited (only a cell of the masks can be reached).
    if (inMasks(startRow, startCol)) open[startRow] &= ~(uint64_t{1} << startCol);
    const auto& startPattern = Helper::PatternForRow(startRow);
    auto startDirections = [&]() -> unsigned {
        if (inMasks(startRow, startCol)) return directionsIn(open, startRow, startCol);
        unsigned m = 0;
        for (int d = 0; d < 6; ++d) {
            const auto& o = startPattern[static_cast<size_t>(d)];
            const int nr = startRow + o.row, nc = startCol + o.col;
            if (inMasks(nr, nc) && ((open[nr] >> nc) & 1u)) m |= 1u << d;
        }
        return m;
    };

    std::vector<Step>& steps = steps_;
    IMatrixBubble* const* const cells = cells_.data();
    const int columns = columns_;
    for (unsigned startLeft = 0b111111u;;) {
        const unsigned next = startLeft & startDirections();
        if (next == 0) break;
        const int d = std::countr_zero(next);
        startLeft &= ~((2u << d) - 1u);  // the directions after d
        const auto& o = startPattern[static_cast<size_t>(d)];
        const int nr = startRow + o.row, nc = startCol + o.col;
        IMatrixBubble* n = cells[nr * columns + nc];
        if (n == bubble) continue;
        open[nr] &= ~(uint64_t{1} << nc);  // visited, or refused for the rest of the query
        if (!matchesColor(*n, k)) continue;
        result.push_back(n);

        // The branch from n, whose cells all lie in the masks. The step being
        // worked on stays out of the list; the list holds the ones below it.
        Step cur{n, nr, nc, 0b111111u};
        size_t depth = 0;
        for (;;) {
            const unsigned sNext = cur.left & directionsIn(open, cur.row, cur.col);
            if (sNext == 0) {
                if (depth == 0) break;
                cur = steps[--depth];
                continue;
            }
            const int sd = std::countr_zero(sNext);
            cur.left &= ~((2u << sd) - 1u);
            const auto& so = Helper::PatternForRow(cur.row)[static_cast<size_t>(sd)];
            const int r = cur.row + so.row, c = cur.col + so.col;
            IMatrixBubble* m = cells[r * columns + c];
            if (m == cur.bubble) continue;
            open[r] &= ~(uint64_t{1} << c);
            if (!matchesColor(*m, k)) continue;
            result.push_back(m);
            if (depth == steps.size()) steps.resize(2 * depth + 64);
            steps[depth++] = cur;
            cur = {m, r, c, 0b111111u};
        }
    }
    return BubbleList(result.begin(), result.end());
}

BubbleMatrix::BubbleList BubbleMatrix::GetIsolatedBubbles(Vec2 location) const {
    BubbleList& result = found_;
    result.clear();
    const uint32_t seen = newStamp(marksA_, stampA_);
    std::vector<CellRef>& component = pending_;
    uint64_t* free = maskRowsA_ + 1;
    bool freeReady = false;

    const int r = Helper::ToCellCoord(location.x);
    const int c = Helper::ToCellCoord(location.y);
    for (const auto& o : Helper::PatternForRow(r)) {
        const int sr = r + o.row, sc = c + o.col;
        IMatrixBubble* start = at(sr, sc);
        if (!start || start->GetIsAnchor() || marksA_[indexOf(sr, sc)] == seen) continue;

        // Breadth-first flood of the start's group, stopping at the first anchor.
        // free[row] holds the inside cells with a bubble outside the group; the
        // group's cells are handed back after the flood for the next start.
        if (!freeReady) {
            initRowMasks(free);
            freeReady = true;
        }
        component.clear();
        component.push_back({start, sr, sc});
        free[sr] &= ~(uint64_t{1} << sc);
        bool connected = false;
        for (size_t q = 0; q < component.size() && !connected; ++q) {
            const CellRef cur = component[q];
            const auto& pattern = Helper::PatternForRow(cur.row);
            for (unsigned left = directionsIn(free, cur.row, cur.col); left != 0; left &= left - 1) {
                const auto& d = pattern[static_cast<size_t>(std::countr_zero(left))];
                const int nr = cur.row + d.row, nc = cur.col + d.col;
                IMatrixBubble* n = cells_[indexOf(nr, nc)];
                if (n->GetIsAnchor()) {
                    connected = true;
                    break;
                }
                free[nr] &= ~(uint64_t{1} << nc);
                component.push_back({n, nr, nc});
            }
        }
        for (const CellRef& f : component) free[f.row] |= uint64_t{1} << f.col;
        if (connected) continue;
        for (const CellRef& f : component) {
            const int i = indexOf(f.row, f.col);
            if (marksA_[i] == seen) continue;
            marksA_[i] = seen;
            result.push_back(f.bubble);
        }
    }
    return BubbleList(result.begin(), result.end());
}

Vec2 BubbleMatrix::NearestFreeCell(Vec2 cell) const {
    auto valid = [&](int row, int col) {
        return row >= 0 && row < rowLimit_ && col >= 0 && col < Helper::RowWidth(row, columns_);
    };
    int r = std::clamp(Helper::ToCellCoord(cell.x), 0, rowLimit_ - 1);
    int c = std::clamp(Helper::ToCellCoord(cell.y), 0, std::max(0, Helper::RowWidth(r, columns_) - 1));
    if (!valid(r, c)) return {kNoCell, kNoCell};
    const uint32_t visited = newStamp(marksB_, stampB_);
    std::vector<std::pair<int, int>> queue{{r, c}};
    marksB_[indexOf(r, c)] = visited;
    for (size_t q = 0; q < queue.size(); ++q) {
        const auto [row, col] = queue[q];
        const int i = indexOf(row, col);
        if (!(registered_[i] && cells_[i])) return {static_cast<float>(row), static_cast<float>(col)};
        for (const auto& o : Helper::PatternForRow(row)) {
            const int nr = row + o.row, nc = col + o.col;
            if (!valid(nr, nc) || marksB_[indexOf(nr, nc)] == visited) continue;
            marksB_[indexOf(nr, nc)] = visited;
            queue.emplace_back(nr, nc);
        }
    }
    return {kNoCell, kNoCell};
}

// ---------------------------------------------------------------- host

const BubbleMatrixGeometry& BubbleMatrix::geometry() const { return host_ ? host_->Geometry() : defaultGeometry_; }

bool BubbleMatrix::isVisible(const IMatrixBubble& b) const {
    return !host_ || b.GetWorldPosition().y <= host_->WorldTopBorderY();
}

bool BubbleMatrix::hasColorBubble() const {
    if (host_) return host_->HasColorBubble();
    for (int row = std::max(anchorRow_, 0); row <= lowestRegisteredRow_; ++row)
        for (int col = 0; col < columns_; ++col)
            if (const IMatrixBubble* b = at(row, col); b && HasUsableColor(b->GetType())) return true;
    return false;
}

int BubbleMatrix::currentLevel() const { return host_ ? host_->CurrentLevel() : 1; }

BubbleColor BubbleMatrix::randomColor() { return host_ ? host_->RandomColor() : Utility::RandomColor(rng_); }

// ---------------------------------------------------------------- colour queries

BubbleColor BubbleMatrix::GetNearestColorSingle(BubbleColor diff) {
    BubbleColor result = diff;
    if (farthestRow_ < anchorRow_) return result;
    for (int row = farthestRow_; row >= anchorRow_; --row) {
        for (int col = 0; col < columns_; ++col) {
            const IMatrixBubble* b = at(row, col);
            if (!b || !isVisible(*b) || !HasUsableColor(b->GetType())) continue;
            result = b->GetColor();
            nearestColorRow = row;
            if (result != diff) return result;
        }
    }
    return result;
}

BubbleColor BubbleMatrix::GetNearestColorCluster(BubbleColor diff) {
    if (!hasColorBubble()) return randomColor();
    nearestColor = GetNearestColorSingle(diff);
    const int n = currentLevel() <= 200 ? 5 : geometry().RowsOnScreen;
    const int stop = nearestColorRow < n + anchorRow_ - 1 ? anchorRow_ - 1 : nearestColorRow - n;
    for (int row = nearestColorRow; row > stop; --row) {
        for (int col = 0; col < columns_; ++col) {
            const IMatrixBubble* b = at(row, col);
            if (!b || !isVisible(*b) || !HasUsableColor(b->GetType()) || b->GetColor() == diff) continue;
            const BubbleColor color = b->GetColor();
            for (const auto& o : Helper::PatternForRow(row)) {
                const IMatrixBubble* nb = at(row + o.row, col + o.col);
                if (nb && nb->GetColor() == color) {
                    nearestColor = color;
                    return color;
                }
            }
        }
    }
    return nearestColor != BubbleColor::None ? nearestColor : diff;
}

void BubbleMatrix::appendNullNeighbors(int r, int c, BubbleColor bbColor, const BubbleMatrixGeometry& g,
                                       std::vector<NullConnectBall>& out) const {
    const auto& pattern = Helper::PatternForRow(r);
    if (inStorage(r, c)) {
        // Neighbours inside the storage are listed unless a bubble other than a
        // Bubble or Target holds them; only cells that pass isInside can hold one.
        const unsigned inside = insideNeighbors(r, c);
        for (unsigned left = storageNeighbors(r, c); left != 0; left &= left - 1) {
            const int d = std::countr_zero(left);
            const auto& o = pattern[static_cast<size_t>(d)];
            const int nr = r + o.row, nc = c + o.col;
            if ((inside >> d) & 1u) {
                if (const IMatrixBubble* b = cells_[indexOf(nr, nc)]) {
                    const BubbleType t = b->GetType();
                    if (t != BubbleType::Bubble && t != BubbleType::Target) continue;
                }
            }
            out.emplace_back(nr, nc, Helper::PositionForCell(nr, nc, g), bbColor, r, c);
        }
        return;
    }
    for (const auto& o : pattern) {
        const int nr = r + o.row, nc = c + o.col;
        if (nc < 0 || nc > columns_ - 1 || nr < 0 || nr > rowLimit_ - 1) continue;
        if (const IMatrixBubble* b = at(nr, nc)) {
            const BubbleType t = b->GetType();
            if (t != BubbleType::Bubble && t != BubbleType::Target) continue;
        }
        NullConnectBall& cell = out.emplace_back(nr, nc, bbColor, g);
        cell.rowBubbleConnect = r;
        cell.colBubbleConnect = c;
    }
}

std::vector<NullConnectBall> BubbleMatrix::GetNullNeighborsSelective(Vec2 targetLocation, BubbleColor bbColor) const {
    std::vector<NullConnectBall> out;
    appendNullNeighbors(Helper::ToCellCoord(targetLocation.x), Helper::ToCellCoord(targetLocation.y), bbColor,
                        geometry(), out);
    return out;
}

std::vector<NullConnectBall> BubbleMatrix::getAllPosNullAndConnectWithBubble(float topBorder) const {
    // Gathered in the kept list, handed out in one piece of the right size.
    getAllPosNullAndConnectWithBubble(topBorder, freeCells_);
    return std::vector<NullConnectBall>(freeCells_.begin(), freeCells_.end());
}

void BubbleMatrix::getAllPosNullAndConnectWithBubble(float topBorder, std::vector<NullConnectBall>& out) const {
    out.clear();
    // Cells above the anchor row and below the lowest row ever filled hold nothing.
    const int top = topRow(), lowest = lowestRegisteredRow_;
    if (top > lowest) return;
    const BubbleMatrixGeometry& g = geometry();

    // Each bubble's kind, read once: taken[row] the cells whose bubble keeps a
    // ball out (every kind but Bubble and Target), sources[row] the Color and
    // ColorIce bubbles the free cells are looked up from. Only inside cells
    // count: the matrix sees no bubble in any other cell.
    uint64_t* taken = maskRowsA_ + 1;
    uint64_t* sources = maskRowsB_ + 1;
    initRowMasks(taken);
    for (int row = top; row <= lowest; ++row) {
        const IMatrixBubble* const* cells = cells_.data() + indexOf(row, 0);
        uint64_t keepsOut = 0, colour = 0;
        for (uint64_t m = taken[row]; m != 0; m &= m - 1) {
            const int col = std::countr_zero(m);
            const BubbleType t = cells[col]->GetType();
            if (t != BubbleType::Bubble && t != BubbleType::Target) keepsOut |= uint64_t{1} << col;
            if (t == BubbleType::Color || t == BubbleType::ColorIce) colour |= uint64_t{1} << col;
        }
        taken[row] = keepsOut;
        sources[row] = colour;
    }

    // Cell centres of this geometry: x depends on the row's parity and the
    // column, y on the row only; both come from PositionForCell itself.
    for (int parity = 0; parity < 2; ++parity)
        for (int col = 0; col < columns_; ++col) centreX_[parity][col] = Helper::PositionForCell(parity, col, g).x;
    for (int row = std::max(top - 1, 0); row <= std::min(lowest + 1, rowLimit_ - 1); ++row)
        centreY_[row] = Helper::PositionForCell(row, 0, g).y;

    // Per source, the neighbours inside the storage that no bubble keeps out.
    for (int row = top; row <= lowest; ++row) {
        const IMatrixBubble* const* cells = cells_.data() + indexOf(row, 0);
        const auto& pattern = Helper::PatternForRow(row);
        for (uint64_t m = sources[row]; m != 0; m &= m - 1) {
            const int col = std::countr_zero(m);
            const IMatrixBubble* b = cells[col];
            if (b->GetWorldPosition().y > topBorder) continue;
            const BubbleColor colour = b->GetColor();
            for (unsigned left = storageNeighbors(row, col) & ~directionsIn(taken, row, col); left != 0;
                 left &= left - 1) {
                const auto& o = pattern[static_cast<size_t>(std::countr_zero(left))];
                const int nr = row + o.row, nc = col + o.col;
                out.emplace_back(nr, nc, Vec2{centreX_[nr & 1][nc], centreY_[nr]}, colour, row, col);
            }
        }
    }
}

std::vector<NullConnectBall> BubbleMatrix::GetAllNullNeighborsSelective(Vec2 targetLocation, int neighborRange) const {
    std::vector<NullConnectBall> out;
    if (neighborRange <= 0) return out;
    const int r = Helper::ToCellCoord(targetLocation.x);
    const int c = Helper::ToCellCoord(targetLocation.y);
    const BubbleMatrixGeometry& g = geometry();
    if (neighborRange == 1) {
        for (const auto& o : Helper::PatternForRow(r)) {
            const int nr = r + o.row, nc = c + o.col;
            if (nc < 0 || nc > columns_ - 1 || nr < 0 || nr > rowLimit_ - 1) continue;
            out.emplace_back(nr, nc, BubbleColor::Red, g);
        }
        return out;
    }
    const int R = std::min(neighborRange, kMaxRange);
    forEachCellInRange(r, c, R, [&](int row, int col) { out.emplace_back(row, col, BubbleColor::Red, g); });
    return out;
}

}  // namespace hp
