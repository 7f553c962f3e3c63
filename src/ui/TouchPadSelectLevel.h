#pragma once
// TouchPadSelectLevel is the touch surface in front of the level map: it
// scrolls the map with the finger, glides on after a flick, keeps the map
// between its start and a little above its last level, and forwards a tap to
// the level node under the finger. The map is drawn on four piece containers
// that are reused as the view climbs or sinks: when the view's bottom edge
// enters the top piece, the lowest container moves above it and is filled
// with the next levels, and the reverse on the way down.
//
// Scroll height is how far the view's bottom edge is above the map's start;
// the map content's anchored height is its negative. A release that moved
// more than 6 units (in its last movement or since the press) is a drag and
// taps nothing; otherwise the node's tap action runs 0.25 s later. The glide
// starts at half the finger's last movement per frame (at most 40) and slows
// by the same amount whatever the frame time, so it always comes to rest.
#include <array>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/PointerHandlers.h"

namespace hp {

class Image;
class LevelNode;
class RectTransform;

class TouchPadSelectLevel : public Component,
                            public PointerDownHandler,
                            public DragHandler,
                            public PointerUpHandler {
public:
    struct Piece {
        RectTransform* container = nullptr;
        Image* picture = nullptr;
        std::vector<LevelNode*> nodes;
        int piece = -1;  // the piece it shows now
    };

    // What the map knows of the player: filled in by the map screen.
    struct Progress {
        int currentLevel = 1;  // the next level to win
        int lastLevel = 1;     // the last level the map shows
        std::function<int(int level)> rateOf;  // stars of a level, -1 none
        std::function<void(int level, int rate)> onSelect;
    };

    RectTransform* map = nullptr;
    std::array<Piece, 4> arrPieceMap;
    RectTransform* characterLevel = nullptr;  // the avatar
    Progress progress;

    int topIndex = 3;
    int bottomIndex = 0;
    int lastIndex = 0;
    Vec2 lastPoint{};
    float fY = 0;
    float dY = 1;
    bool isMoving = false;
    bool isDragging = false;
    LevelNode* levelButton = nullptr;
    // Times a piece was filled into a container (tests of the reuse).
    int fills = 0;

    // Fills pieces 0 to 3 and scrolls straight to `focusLevel` (centred where the bounds allow).
    void Open(int focusLevel);
    double scroll() const { return scroll_; }
    // Moves the view to scroll height `a` (kept within the bounds) and recycles pieces.
    void ScrollTo(double a);
    double maxScroll() const;
    float viewHeight() const;
    // The container showing piece `p`, or null when it is not loaded.
    const Piece* pieceShown(int p) const;
    // The node of `level` when its piece is loaded.
    LevelNode* nodeOf(int level) const;
    // Runs the glide for one frame of `dt` seconds (the frame loop calls it from update).
    void Glide(float dt);

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void update(float dt) override;

private:
    void checkPieces();
    void fill(Piece& piece, int p);
    void fillNode(LevelNode* node, int level);
    double scroll_ = 0;
    float lastDelta_ = 0;
    float pressTravel_ = 0;
    int lastDeltaFrame_ = -1;
};

}  // namespace hp
