#pragma once
// MapLayout holds every layout value of the level map ("MapLevel") and of its
// level popup: the four map pieces (heights, node counts, pictures), where the
// nodes stand on each piece (a winding road that the map painter of
// tools/artgen draws through the same places), the node, star and avatar
// sizes, the glide's numbers and the popup's places.
//
// Coordinates of a piece: x from the piece's centre line, y from its bottom
// edge, in canvas units (design pixels of the 720 x 1280 frame). Four pieces
// make one cycle of 7560 units and 50 levels; the cycle repeats upwards.
#include <array>
#include <cmath>
#include <string_view>

#include "platform/Math.h"
#include "platform/ui/RectSpec.h"

namespace hp {

struct MapLayout {
    static constexpr int kPieces = 4;
    static constexpr std::array<float, kPieces> heightBGArray{1644, 1972, 1972, 1972};
    static constexpr std::array<int, kPieces> numNodeInEachPieceMap{13, 13, 12, 12};
    static constexpr float pieceWidth = 720;
    static constexpr float cycleHeight = 1644 + 3 * 1972;  // 7560
    static constexpr int levelsPerCycle = 50;
    // Pictures of the pieces (index: piece number mod 4).
    static constexpr std::array<std::string_view, kPieces> piecePictures{
        "Pictures/map_piece_1", "Pictures/map_piece_2", "Pictures/map_piece_3", "Pictures/map_piece_4"};

    // The road: x = roadAmplitude * sin(2 pi * y / roadPeriod) over the cycle's
    // height (six sways a cycle, so it joins itself at the top of piece 3).
    static constexpr float roadPeriod = cycleHeight / 6;
    static constexpr float roadAmplitude = 190;
    static constexpr float roadHalfWidth = 46;
    // Piece 0 starts its first node higher, so node 1 clears the bottom edge and its buttons.
    static constexpr float firstNodeY = 190;

    // Height of the bottom of piece p mod 4 within its cycle.
    static constexpr float cycleStart(int pieceMod4) {
        float y = 0;
        for (int i = 0; i < pieceMod4; ++i) y += heightBGArray[size_t(i)];
        return y;
    }
    static float roadX(float cycleY) {
        return roadAmplitude * std::sin(2.0f * 3.14159265f * cycleY / roadPeriod);
    }
    // The place of node `index` (0-based) on piece p mod 4.
    static Vec2 nodePlace(int pieceMod4, int index) {
        const float h = heightBGArray[size_t(pieceMod4)];
        const int n = numNodeInEachPieceMap[size_t(pieceMod4)];
        float y;
        if (pieceMod4 == 0) {
            y = firstNodeY + (h - firstNodeY) / float(n) * float(index);
        } else {
            const float step = h / float(n);
            y = step * (float(index) + 0.5f);
        }
        return {roadX(cycleStart(pieceMod4) + y), y};
    }

    // Nodes.
    static constexpr Vec2 nodeSize{116, 116};
    static constexpr float levelTextSize = 40;
    static constexpr Color levelText = Color::rgb8(255, 255, 255);
    static constexpr Color levelTextOutline = Color::rgb8(40, 40, 70, 220);
    static constexpr Color lockedText = Color::rgb8(236, 238, 244);
    static constexpr std::string_view nodeWon = "Pictures/map_node_won";
    static constexpr std::string_view nodeCurrent = "Pictures/map_node_current";
    static constexpr std::string_view nodeLocked = "Pictures/map_node_locked";
    static constexpr std::string_view starFull = "Pictures/map_star";
    static constexpr std::string_view starEmpty = "Pictures/map_star_empty";
    // The star row across the bottom of a node's disc: three stars on a small arc
    // (drawn over the node below it, which comes earlier in the piece).
    static constexpr Vec2 nodeStarSize{42, 42};
    static constexpr std::array<Vec2, 3> nodeStars{Vec2{-38, -44}, Vec2{0, -52}, Vec2{38, -44}};
    static constexpr std::array<float, 3> nodeStarTilt{-18, 0, 18};
    // Node press look: darker, lower and a little smaller.
    static constexpr float pressDarken = 0.8f;
    static constexpr float pressDrop = 5;
    static constexpr float pressScale = 0.98f;
    static constexpr float pressSeconds = 0.1f;
    // The current node breathes.
    static constexpr float currentPulseScale = 1.08f;
    static constexpr float currentPulseSeconds = 0.7f;

    // The avatar: the hamster in a soap bubble beside the current node (x: away from the road's bend).
    static constexpr Vec2 avatarSize{112, 112};
    static constexpr Vec2 avatarOffset{112, 36};
    static constexpr float avatarBobUnits = 12;
    static constexpr float avatarBobSeconds = 0.6f;
    // New stars of the level just won pop in after the map opens; then the empty ones return.
    static constexpr float newStarsSeconds = 2.0f;

    // Touch surface: a release that moved more than this is a drag, not a tap.
    static constexpr float dragTapLimit = 6;
    static constexpr float tapDelaySeconds = 0.25f;
    // Glide, in units per frame of a 60 frames-per-second clock (the speeds the
    // finger gives), slowing by `glideSlowdown` units per frame every second.
    static constexpr float glideMax = 40;
    static constexpr float glideFromRelease = 0.5f;
    static constexpr float glideSlowdown = 32;
    static constexpr float glideStop = 0.5f;
    static constexpr float glideFrameRate = 60;
    // The highest level the map shows when every level document exists (the
    // map then runs on with the reused documents).
    static constexpr int endlessLastLevel = 9999;

    // Buttons on the map.
    static constexpr RectSpec homeButton = RectSpec::at(Anchor::TopLeft, {82, -82}, {112, 112});
    static constexpr float homeIconSize = 56;
    static constexpr RectSpec topBar = RectSpec::row(1, 0, 170);
    static constexpr Color topBarColor = Color::rgb8(20, 40, 90, 110);
    static constexpr RectSpec title = RectSpec::at(Anchor::Top, {0, -82}, {400, 80});
    static constexpr float titleSize = 46;
    // The designers' shortcut (with --editors): a number, - and +, and Go.
    static constexpr RectSpec shortcut = RectSpec::at(Anchor::TopRight, {-20, -190}, {350, 90});
    static constexpr float shortcutTextSize = 34;
};

// The level popup: "Level N" on the ribbon, the stars, the best score, play and close.
struct LevelInfoLayout {
    static constexpr RectSpec body = RectSpec::at(Anchor::Center, {0, 20}, {600, 560});
    static constexpr Color header = Color::rgb8(60, 150, 245);
    static constexpr Vec2 starSize{120, 120};
    static constexpr std::array<Vec2, 3> stars{Vec2{-140, -150}, Vec2{0, -128}, Vec2{140, -150}};
    static constexpr std::array<float, 3> starTilt{14, 0, -14};
    static constexpr RectSpec bestCaption = RectSpec::at(Anchor::Top, {0, -262}, {500, 44});
    static constexpr RectSpec best = RectSpec::at(Anchor::Top, {0, -316}, {500, 64});
    static constexpr float bestSize = 52;
    static constexpr Color bestColor = Color::rgb8(255, 170, 40);
    static constexpr Color bestOutline = Color::rgb8(120, 60, 10, 220);
    static constexpr RectSpec play = RectSpec::at(Anchor::Bottom, {0, 48}, {300, 112});
    static constexpr RectSpec close = RectSpec::at(Anchor::TopRight, {-6, 26}, {84, 84});
    static constexpr float closeIconSize = 44;
    // Stars pop in one after another once the popup is shown.
    static constexpr float starFirstDelay = 0.5f;
    static constexpr float starDelay = 0.3f;
};

}  // namespace hp
