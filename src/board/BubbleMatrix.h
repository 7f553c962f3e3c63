#pragma once
// The bubbles hanging in the field, one per cell, with the structural
// questions of the game: which bubble is in a cell, which bubbles are
// neighbours, which form a group of one colour, which have lost their
// connection to the anchor row and must fall, which colours lie nearest to the
// player and which cells are free next to colour bubbles. It also keeps the
// anchor row (the row hanging from the top border) and the farthest occupied
// row, from which the board scrolls the view.
//
// Cells are stored in flat arrays indexed by (row, column) over rows 0 to
// rowLimit - 1; a cell once filled stays "registered" after its bubble is
// removed, which is what the key rules below rely on (a cell holding a
// bubble is always registered). The matrix holds references only: bubbles
// belong to the board and the object pool.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "board/BubbleMatrixGeometry.h"
#include "common/BubbleTypes.h"
#include "board/IBubbleMatrixHost.h"
#include "board/IMatrixBubble.h"
#include "board/NullConnectBall.h"
#include "platform/Math.h"

namespace hp {

class BubbleMatrix {
public:
    using BubbleList = std::vector<IMatrixBubble*>;

    static constexpr int kRowLimit = 200;
    // Widest row a matrix accepts; wider boards are refused by the constructor.
    static constexpr int kMaxColumns = 64;

    // An empty matrix of `columns` cells per even row; `rows` is not used (the
    // matrix always addresses rows 0 to 199). Without a host the matrix does not
    // scroll, sees every bubble as visible, plays level 1, scans itself for
    // colour bubbles and draws random colours from its own generator.
    // Throws std::invalid_argument for columns outside 1 to kMaxColumns.
    BubbleMatrix(int rows, int columns, IBubbleMatrixHost* host = nullptr);

    void SetHost(IBubbleMatrixHost* host) { host_ = host; }
    int RowLimit() const { return rowLimit_; }
    int Columns() const { return columns_; }

    // ---- cell keys ----
    // "row-column" in decimal: row 3, column 5 gives "3-5".
    static std::string GetPositionKey(int row, int column);
    // The registered key of a cell inside the grid (column >= 0, row >= AnchorRow,
    // column within its row's width), the empty text otherwise or if the cell
    // was never filled.
    std::string GetKey(int row, int column) const;
    std::string GetKey(Vec2 location) const;
    // The bubble's location key: the key text of its matrix position.
    static std::string GetKey(const IMatrixBubble& bubble);

    // ---- contents ----
    // Puts a bubble into cell (row x, column y). With affectRow the anchor
    // flag, AnchorRow and FarthestRow follow the new bubble (and a new farthest
    // row below the screen asks the host to move the view up, unless init).
    // Throws std::out_of_range for a cell outside rows 0..199 and columns
    // 0..Columns-1, and std::invalid_argument for a missing bubble.
    void Insert(IMatrixBubble* bubble, int x, int y, bool affectRow = true, bool init = false);
    // Empties a cell, whatever stands in it. False if the cell was never filled
    // or lies outside the grid.
    bool Remove(Vec2 location);
    // Takes this bubble out of its cell: only when the cell holds this very
    // object, so a stale reference never removes the bubble that now holds the
    // cell. False otherwise.
    bool Remove(const IMatrixBubble* bubble);
    // Clears the anchor flags of the current anchor row and forgets the anchors.
    void ReplaceAnchors();

    bool HasBubble(int row, int column) const { return GetBubble(row, column) != nullptr; }
    IMatrixBubble* GetBubble(int row, int column) const;
    IMatrixBubble* GetBubble(Vec2 location) const;

    // ---- neighbours and groups ----
    // The bubbles of the six neighbour cells in direction order.
    BubbleList GetNeighborsSelective(Vec2 location) const;
    // Every bubble within hexagonal distance neighborRange, the centre excluded:
    // the same row left to right, then the rows above nearest first, then the
    // rows below nearest first.
    BubbleList GetNeighbors(Vec2 location, int neighborRange = 1) const;
    // The bubble and every bubble of its colour connected to it through bubbles
    // of its colour; rainbow bubbles belong to every colour. The bubble comes
    // first whatever its own type, the others in depth-first order.
    BubbleList GetColorCluster(IMatrixBubble* bubble) const;
    // The bubbles next to `location` (through chains of occupied neighbours)
    // that no longer reach an anchor; each cut-off group in the order found.
    BubbleList GetIsolatedBubbles(Vec2 location) const;
    // The bubbles of one row, columns 0 upwards.
    BubbleList GetBubbleRow(int row) const;
    // No cell of the row holds a bubble; rows above the anchor row are empty.
    bool IsRowEmpty(int row) const;
    // The free cell nearest to `cell` inside rows 0..199 (the cell itself if it
    // is free), for a landing that found no free cell; (-1000, -1000) if the
    // grid is full.
    Vec2 NearestFreeCell(Vec2 cell) const;

    int AnchorRow() const { return anchorRow_; }
    void SetAnchorRow(int row) { anchorRow_ = row; }
    int FarthestRow() const { return farthestRow_; }
    void SetFarthestRow(int row) { farthestRow_ = row; }
    // Bubbles inserted into the anchor row (kept up to date, read by no query).
    const BubbleList& AnchoredBubbles() const { return anchoredBubbles_; }

    // ---- colour and free-cell queries ----
    // Colour of the lowest visible colour bubble whose colour is not diff.
    BubbleColor GetNearestColorSingle(BubbleColor diff = BubbleColor::None);
    // Colour of the lowest visible colour bubble near the nearest-colour row
    // that already touches a bubble of its colour; falls back to the nearest
    // single colour. A field without colour bubbles gives a random colour.
    BubbleColor GetNearestColorCluster(BubbleColor diff = BubbleColor::None);
    BubbleColor GetAnotherNearestColorCluster() { return GetNearestColorCluster(nearestColor); }
    // The free neighbour cells of one cell (empty, or holding a Bubble or Target).
    std::vector<NullConnectBall> GetNullNeighborsSelective(Vec2 targetLocation, BubbleColor bbColor) const;
    // The free cells next to every Color or ColorIce bubble not above topBorder,
    // once per bubble, with that bubble's colour.
    std::vector<NullConnectBall> getAllPosNullAndConnectWithBubble(float topBorder) const;
    // The same into a list the caller keeps (emptied first), whose room is reused.
    void getAllPosNullAndConnectWithBubble(float topBorder, std::vector<NullConnectBall>& out) const;
    // Every cell within a hexagonal range, free or not, coloured Red.
    std::vector<NullConnectBall> GetAllNullNeighborsSelective(Vec2 targetLocation, int neighborRange = 1) const;

    // Memory of the colour queries.
    BubbleColor nearestColor = BubbleColor::None;
    int nearestColorRow = 0;

    // Largest range the range queries walk; the whole grid lies within it.
    static constexpr int kMaxRange = kRowLimit + kMaxColumns;

private:
    bool inStorage(int row, int column) const {
        return row >= 0 && row < rowLimit_ && column >= 0 && column < columns_;
    }
    int indexOf(int row, int column) const { return row * columns_ + column; }
    // The GetKey rule: a cell the key queries accept (always inside the storage).
    bool isInside(int row, int column) const {
        return column >= 0 && row >= anchorRow_ && row >= 0 && row < rowLimit_ &&
               column < ((row & 1) ? columns_ - 1 : columns_);
    }
    // The bubble of a cell that GetKey accepts, or nothing.
    IMatrixBubble* at(int row, int column) const {
        if (!isInside(row, column)) return nullptr;
        const int i = indexOf(row, column);
        return registered_[i] ? cells_[i] : nullptr;
    }
    void appendNullNeighbors(int r, int c, BubbleColor bbColor, const BubbleMatrixGeometry& g,
                             std::vector<NullConnectBall>& out) const;

    // Neighbour directions as bits (bit d for index d of the row's pattern):
    // the two upward, the two sideways and the two downward ones.
    static constexpr unsigned kUpDirs = 0b100001u, kSideDirs = 0b010010u, kDownDirs = 0b001100u;
    // The directions of (row, column) whose neighbour cell passes isInside.
    unsigned insideNeighbors(int row, int column) const;
    // The directions of a cell of the storage whose neighbour lies in the storage.
    unsigned storageNeighbors(int row, int column) const {
        unsigned m = storageColumns_[row & 1][column];
        if (row == 0) m &= ~kUpDirs;
        if (row == rowLimit_ - 1) m &= ~kDownDirs;
        return m;
    }

    const BubbleMatrixGeometry& geometry() const;
    bool isVisible(const IMatrixBubble& b) const;
    bool hasColorBubble() const;
    int currentLevel() const;
    BubbleColor randomColor();

    // Fresh marks for a traversal: a stamp no cell carries yet.
    uint32_t newStamp(std::vector<uint32_t>& marks, uint32_t& stamp) const;

    // The first row whose cells count as inside: AnchorRow, kept within 0 to rowLimit.
    int topRow() const { return std::clamp(anchorRow_, 0, rowLimit_); }
    // Row masks of a query, for rows topRow() - 1 to lowestRegisteredRow_ + 1:
    // bit c of rowMasks[row] stands for column c. Fills the rows from topRow()
    // to the lowest registered one with the inside cells that hold a bubble and
    // empties the row on either side, so that the neighbours of every inside
    // cell in between can be read from them.
    void initRowMasks(uint64_t* rowMasks) const;

    IBubbleMatrixHost* host_ = nullptr;
    int rowLimit_ = kRowLimit;
    int columns_ = 0;
    int anchorRow_ = 1;
    int farthestRow_ = 0;
    int lowestRegisteredRow_ = -1;  // lowest row that was ever filled (any kind of insert)
    std::vector<IMatrixBubble*> cells_;
    std::vector<uint8_t> registered_;
    // Per row parity and column, the directions whose neighbour column exists
    // in the neighbour's row (insideColumns_) or in the storage (storageColumns_);
    // the row limits are applied on top.
    uint8_t insideColumns_[2][kMaxColumns] = {};
    uint8_t storageColumns_[2][kMaxColumns] = {};
    // Per row, bit c set while cell (row, c) holds a bubble (kept by Insert and Remove).
    uint64_t occupied_[kRowLimit] = {};
    // Per row parity, the columns that lie inside a row of that parity.
    uint64_t widthMask_[2] = {};
    BubbleList anchoredBubbles_;
    BubbleMatrixGeometry defaultGeometry_;
    std::mt19937 rng_{0x48655870u};

    // A bubble with the cell it was found in.
    struct CellRef {
        IMatrixBubble* bubble;
        int row, col;
    };

    // Scratch space of the traversals, kept between queries so that a query
    // allocates only its result (one main thread; queries do not nest).
    mutable std::vector<uint32_t> marksA_, marksB_;
    mutable uint32_t stampA_ = 0, stampB_ = 0;
    mutable std::vector<CellRef> pending_;
    mutable BubbleList found_;
    // One bubble of the colour group being walked and the directions it has yet to try.
    struct Step {
        IMatrixBubble* bubble;
        int row, col;
        unsigned left;
    };
    mutable std::vector<Step> steps_;
    mutable std::vector<NullConnectBall> freeCells_;
    // Row masks of the group and free-cell queries, one row of room above and
    // below the storage: entry row + 1 belongs to row `row`.
    mutable uint64_t maskRowsA_[kRowLimit + 2] = {};
    mutable uint64_t maskRowsB_[kRowLimit + 2] = {};
    // Cell centres of the free-cell query: x by row parity and column, y by row.
    mutable float centreX_[2][kMaxColumns] = {};
    mutable float centreY_[kRowLimit] = {};
};

}  // namespace hp
