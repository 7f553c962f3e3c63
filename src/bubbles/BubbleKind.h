#pragma once
// What the rest of the game needs to know about one bubble or bullet kind,
// beside what its class does: the picture of its template and of the plain
// stand-in, the cannon's carry animation, whether the guide line and the
// carry follow the ball's colour, how the board treats it when a landing ball
// comes to rest beside it, when a group, a row or a blast reaches it, and
// when the colour hints probe past it. A kind fills one record at its
// registration (BubbleKinds); the board, the colour ball, the cannon, the
// guide line and the templates read the record instead of asking for kinds
// by name. `builder` makes the kind's pool template; a kind without one is
// created as the plain stand-in (PlainBubble), so levels holding it load.
#include <functional>
#include <string_view>
#include <utility>

namespace hp {

class GameObject;

struct BubbleKind {
    using Builder = std::function<GameObject*()>;

    explicit BubbleKind(std::string_view picture_ = "Pictures/bubble_blank") : picture(picture_) {}

    // ---- filling the record at registration (each returns the record) ----
    BubbleKind& carries(std::string_view name) { carryName = name; return *this; }
    BubbleKind& colourBall() { byColour = true; return *this; }
    BubbleKind& ignoresLandings() { reactsToLandings = false; return *this; }
    BubbleKind& swallows() { swallowsLandings = true; return *this; }
    BubbleKind& setOffInGroups(bool checkRow = false) { setOffInGroup = true; checksRowWhenSetOff = checkRow; return *this; }
    BubbleKind& setOffByBlasts() { setOffByBlast = true; return *this; }
    BubbleKind& popsInGroupsItself() { popsInGroupItself = true; return *this; }
    BubbleKind& seeThrough() { blocksProbe = false; return *this; }
    BubbleKind& target() { isTarget = true; return *this; }
    BubbleKind& builtBy(Builder b) { builder = std::move(b); return *this; }

    // The picture its template shows, and the plain stand-in of the kind.
    std::string_view picture;
    // The cannon's carry animation of a ball of this kind ("" for none).
    std::string_view carryName;
    // The ball's colour picks the carry animation and the guide line's dots (colour balls).
    bool byColour = false;
    // Hanging beside a landing ball that completed no group, it takes the ball over (OnHit).
    bool reactsToLandings = true;
    // Hanging beside a landing ball, it swallows the ball whatever group the ball completes.
    bool swallowsLandings = false;
    // Caught in a destroyed group or row it is set off (activeExplode) instead of destroyed ...
    bool setOffInGroup = false;
    // ... and the board then checks its row for a move down.
    bool checksRowWhenSetOff = false;
    // Caught in a bomb's blast it is set off instead of destroyed.
    bool setOffByBlast = false;
    // A group pop reaching it is its own (GroupPop), and it checks the connections itself.
    bool popsInGroupItself = false;
    // The colour hints cannot probe past it.
    bool blocksProbe = true;
    // A target of the level: counted when it appears and when it is freed.
    bool isTarget = false;
    // Makes the pool template; empty for the plain stand-in.
    Builder builder;
};

}  // namespace hp
