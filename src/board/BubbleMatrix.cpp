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

// Kinds whose colour counts in the colour queries.
bool hasUsableColor(BubbleType t) {
    return t == BubbleType::Color || t == BubbleType::ColorIce || t == BubbleType::MagicBrick;
}

// Member of a colour group of colour k: a colour bubble of that colour, or a rainbow.
bool matchesColor(const IMatrixBubble& b, BubbleColor k) {
    const BubbleType t = b.GetType();
    return t == BubbleType::Rainbow || (hasUsableColor(t) && b.GetColor() == k);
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
    BubbleList out;
    for (const auto& o : Helper::PatternForRow(r))
        if (IMatrixBubble* b = at(r + o.row, c + o.col)) out.push_back(b);
    return out;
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

BubbleMatrix::BubbleList BubbleMatrix::GetColorCluster(IMatrixBubble* bubble) const {
    if (!bubble) return {};
    const BubbleColor k = bubble->GetColor();
    const uint32_t visited = newStamp(marksA_, stampA_);
    const uint32_t refused = newStamp(marksB_, stampB_);

    // Depth first, in direction order, the way a recursion would go: a bubble
    // is listed when it is reached, then each of its neighbours that is not
    // visited yet and matches is followed to the end of its branch before the
    // next direction is tried. The walk keeps one step per open bubble with the
    // directions it has left. A cell whose bubble does not match is remembered
    // for the rest of this query, so each bubble's kind and colour are read
    // once; nothing is kept between queries. Bubbles of the grid are compared by
    // the cell they were found in, which is their matrix position.
    std::vector<Step>& steps = steps_;
    BubbleList& result = found_;
    steps.clear();
    result.clear();

    auto enter = [&](IMatrixBubble* b, int row, int col) {
        if (inStorage(row, col)) marksA_[indexOf(row, col)] = visited;
        result.push_back(b);
        steps.push_back({b, row, col, insideNeighbors(row, col)});
    };

    const Vec2 start = bubble->GetMatrixPosition();
    enter(bubble, Helper::ToCellCoord(start.x), Helper::ToCellCoord(start.y));
    while (!steps.empty()) {
        Step& s = steps.back();
        if (s.left == 0) {
            steps.pop_back();
            continue;
        }
        const int d = std::countr_zero(s.left);
        s.left &= s.left - 1;
        const auto& o = Helper::PatternForRow(s.row)[static_cast<size_t>(d)];
        const int nr = s.row + o.row, nc = s.col + o.col;
        const int i = indexOf(nr, nc);
        if (marksA_[i] == visited || marksB_[i] == refused) continue;
        IMatrixBubble* n = cells_[i];
        if (!n || n == s.bubble) continue;
        if (!matchesColor(*n, k)) {
            marksB_[i] = refused;
            continue;
        }
        enter(n, nr, nc);  // s is not used past this point: the push may move the steps
    }
    return BubbleList(result.begin(), result.end());
}

BubbleMatrix::BubbleList BubbleMatrix::GetIsolatedBubbles(Vec2 location) const {
    BubbleList& result = found_;
    result.clear();
    const uint32_t seen = newStamp(marksA_, stampA_);
    std::vector<CellRef>& component = pending_;

    const int r = Helper::ToCellCoord(location.x);
    const int c = Helper::ToCellCoord(location.y);
    for (const auto& o : Helper::PatternForRow(r)) {
        const int sr = r + o.row, sc = c + o.col;
        IMatrixBubble* start = at(sr, sc);
        if (!start || start->GetIsAnchor() || marksA_[indexOf(sr, sc)] == seen) continue;

        // Breadth-first flood of the start's group, stopping at the first anchor.
        const uint32_t flood = newStamp(marksB_, stampB_);
        component.clear();
        component.push_back({start, sr, sc});
        marksB_[indexOf(sr, sc)] = flood;
        bool connected = false;
        for (size_t q = 0; q < component.size() && !connected; ++q) {
            const CellRef cur = component[q];
            const auto& pattern = Helper::PatternForRow(cur.row);
            for (unsigned left = insideNeighbors(cur.row, cur.col); left != 0; left &= left - 1) {
                const auto& d = pattern[static_cast<size_t>(std::countr_zero(left))];
                const int nr = cur.row + d.row, nc = cur.col + d.col;
                const int i = indexOf(nr, nc);
                if (marksB_[i] == flood) continue;  // in the group already, so no anchor
                IMatrixBubble* n = cells_[i];
                if (!n) continue;
                if (n->GetIsAnchor()) {
                    connected = true;
                    break;
                }
                marksB_[i] = flood;
                component.push_back({n, nr, nc});
            }
        }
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
            if (const IMatrixBubble* b = at(row, col); b && hasUsableColor(b->GetType())) return true;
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
            if (!b || !isVisible(*b) || !hasUsableColor(b->GetType())) continue;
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
            if (!b || !isVisible(*b) || !hasUsableColor(b->GetType()) || b->GetColor() == diff) continue;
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
    const BubbleMatrixGeometry& g = geometry();
    // Cells above the anchor row and below the lowest row ever filled hold nothing.
    // Rows from the anchor row lie inside the grid up to their width.
    for (int row = std::max(anchorRow_, 0); row <= lowestRegisteredRow_; ++row) {
        const IMatrixBubble* const* cells = cells_.data() + indexOf(row, 0);
        const int width = Helper::RowWidth(row, columns_);
        for (int col = 0; col < width; ++col) {
            const IMatrixBubble* b = cells[col];
            if (!b) continue;
            const BubbleType t = b->GetType();
            if (t != BubbleType::Color && t != BubbleType::ColorIce) continue;
            if (b->GetWorldPosition().y > topBorder) continue;
            appendNullNeighbors(row, col, b->GetColor(), g, out);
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
