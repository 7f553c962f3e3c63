#include "ui/TouchPadSelectLevel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/LevelNode.h"
#include "ui/MapLayout.h"
#include "ui/MapPieces.h"

namespace hp {

namespace {
using L = MapLayout;

LevelNode* nodeAt(GameObject* hit) {
    for (int up = 0; hit && up < 3; ++up) {
        if (auto* n = hit->getComponent<LevelNode>()) return n;
        Transform* parent = hit->transform().parent();
        hit = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}
}  // namespace

float TouchPadSelectLevel::viewHeight() const {
    const RectTransform* rt = gameObject()->getComponent<RectTransform>();
    const float h = rt ? rt->size().y : 0;
    return h > 0 ? h : 1280.0f;
}

double TouchPadSelectLevel::maxScroll() const {
    // The last node may come up to the upper third of the view, no further.
    const double top = double(MapPieces::NodePosition(progress.lastLevel).y) + double(viewHeight()) / 3.0;
    return std::max(0.0, top - double(viewHeight()));
}

void TouchPadSelectLevel::Open(int focusLevel) {
    topIndex = 3;
    bottomIndex = 0;
    lastIndex = 0;
    for (int p = 0; p < 4; ++p) fill(arrPieceMap[size_t(p)], p);
    focusLevel = std::clamp(focusLevel, 1, std::max(1, progress.lastLevel));
    // Straight to the focus: the node at the view's middle, within the bounds.
    ScrollTo(MapPieces::ScrollToCentre(focusLevel, viewHeight(), maxScroll()));
}

void TouchPadSelectLevel::ScrollTo(double a) {
    if (!std::isfinite(a)) a = 0;
    scroll_ = std::clamp(a, 0.0, maxScroll());
    checkPieces();
    if (map) map->setAnchoredPosition({map->anchoredPosition().x, float(-scroll_)});
}

void TouchPadSelectLevel::checkPieces() {
    const int i = MapPieces::PieceAt(scroll_);
    if (i == lastIndex) return;
    int bottom = bottomIndex;
    if (i >= topIndex) bottom = i - 2;  // the view's piece and the one above it stay loaded
    if (i < bottomIndex) bottom = i;
    bottom = std::max(bottom, 0);
    for (int p = bottom; p < bottom + 4; ++p) {
        Piece& piece = arrPieceMap[size_t(p % 4)];
        if (piece.piece != p) fill(piece, p);
    }
    bottomIndex = bottom;
    topIndex = bottom + 3;
    lastIndex = i;
}

const TouchPadSelectLevel::Piece* TouchPadSelectLevel::pieceShown(int p) const {
    if (p < 0) return nullptr;
    const Piece& piece = arrPieceMap[size_t(p % 4)];
    return piece.piece == p ? &piece : nullptr;
}

LevelNode* TouchPadSelectLevel::nodeOf(int level) const {
    const int p = MapPieces::PieceOfLevel(level);
    const Piece* piece = pieceShown(p);
    if (!piece) return nullptr;
    const int index = level - MapPieces::FirstLevel(p);
    return index >= 0 && size_t(index) < piece->nodes.size() ? piece->nodes[size_t(index)] : nullptr;
}

void TouchPadSelectLevel::fill(Piece& piece, int p) {
    ++fills;
    piece.piece = p;
    if (piece.container)
        piece.container->setAnchoredPosition({0, float(MapPieces::PieceBottom(p))});
    const int first = MapPieces::FirstLevel(p);
    for (size_t c = 0; c < piece.nodes.size(); ++c) fillNode(piece.nodes[c], first + int(c));
}

void TouchPadSelectLevel::fillNode(LevelNode* node, int level) {
    if (!node) return;
    const bool exists = level <= progress.lastLevel;
    node->gameObject()->setActive(exists);
    const int current = std::max(1, progress.currentLevel);
    int rate = progress.rateOf ? progress.rateOf(level) : -1;
    rate = std::min(rate, 3);
    node->SetUp(level, rate, level < current, level == std::min(current, progress.lastLevel));
    if (level == std::min(current, progress.lastLevel) && characterLevel) {
        const Vec2 at = MapPieces::NodePosition(level);
        // The avatar stands beside the node, on the side away from the road's bend.
        const float side = at.x > 0 ? -1.0f : 1.0f;
        characterLevel->setAnchoredPosition({at.x + side * L::avatarOffset.x, at.y + L::avatarOffset.y});
    }
    if (!exists || level > current)
        node->RemoveListener();
    else
        node->SetOnSelect([this](int lvl, int r) {
            if (progress.onSelect) progress.onSelect(lvl, r);
        });
}

void TouchPadSelectLevel::onPointerDown(PointerEventData& e) {
    levelButton = nullptr;
    lastPoint = e.position;
    fY = 0;
    isMoving = false;
    pressTravel_ = 0;
    lastDelta_ = 0;
    std::vector<GameObject*> hits =
        e.canvas ? e.canvas->raycastAll(e.position) : Canvas::raycastAllCanvases(e.position);
    Log::info("pointer down " + std::to_string(hits.size()));
    // The surface itself is the first object hit; the node under it comes after.
    for (size_t i = 1; i < hits.size() && !levelButton; ++i) levelButton = nodeAt(hits[i]);
    if (levelButton) levelButton->OnFingerDown();
}

void TouchPadSelectLevel::onDrag(PointerEventData& e) {
    const float d = e.position.y - lastPoint.y;
    pressTravel_ += std::fabs(d);
    lastDelta_ = d;
    lastDeltaFrame_ = int(Time::frameCount());
    lastPoint = e.position;
    // The content follows the finger: up shows lower levels.
    ScrollTo(scroll_ - double(d));
}

void TouchPadSelectLevel::onPointerUp(PointerEventData& e) {
    float d = e.position.y - lastPoint.y;
    pressTravel_ += std::fabs(d);
    if (d != 0) ScrollTo(scroll_ - double(d));
    // A release on the frame after the last movement flicks with that movement.
    if (d == 0 && int(Time::frameCount()) - lastDeltaFrame_ <= 1) d = lastDelta_;
    isDragging = std::fabs(d) > L::dragTapLimit || pressTravel_ > L::dragTapLimit;
    fY = std::clamp(fY + L::glideFromRelease * d, -L::glideMax, L::glideMax);
    dY = fY > 0 ? -1.0f : 1.0f;
    isMoving = std::fabs(fY) > L::glideStop;
    if (LevelNode* node = levelButton) {
        levelButton = nullptr;
        node->OnFingerUp();
        if (!isDragging) {
            GameObject* target = node->gameObject();
            const int level = node->Level;
            invoke(L::tapDelaySeconds, [node, target, level] {
                // The node still shows the level that was tapped.
                if (target->activeInHierarchy() && node->Level == level) node->Select();
            });
        }
    }
}

void TouchPadSelectLevel::Glide(float dt) {
    if (!isMoving) return;
    if (std::fabs(fY) <= L::glideStop || !(dt > 0)) {
        if (std::fabs(fY) <= L::glideStop) {
            fY = 0;
            isMoving = false;
        }
        return;
    }
    // fY is in units per frame of a 60 fps clock; it changes by glideSlowdown per second
    // towards 0 and never past it, and the map moves by the mean speed of the frame.
    const float before = fY;
    const float change = L::glideSlowdown * dt;
    const bool stops = std::fabs(before) <= change;
    const float after = stops ? 0.0f : before + dY * change;
    // A glide that stops within this frame moves only until it stops.
    const double moving = stops ? double(std::fabs(before)) / double(L::glideSlowdown) : double(dt);
    const double travel = double(before + after) * 0.5 * double(L::glideFrameRate) * moving;
    fY = after;
    ScrollTo(scroll_ - travel);
    // At a bound the glide has nowhere to go.
    if (scroll_ <= 0.0 || scroll_ >= maxScroll()) fY = 0;
    if (std::fabs(fY) <= L::glideStop) {
        fY = 0;
        isMoving = false;
    }
}

void TouchPadSelectLevel::update(float dt) { Glide(dt); }

}  // namespace hp
