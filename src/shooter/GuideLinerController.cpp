/*
 * Turns an aim angle into a drawn line: GuideWalk supplies three world points, which are copied
 * into the LineRenderer. SetUp has to come before the first walk, because it sets the mask, probe
 * radius and step count the walk reads. A refresh either walks at once or leaves its angle
 * waiting, and update or LastWalk settles it later.
 */
#include "shooter/GuideLinerController.h"

#include <cmath>
#include <string>

#include "bubbles/BubbleKinds.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Texture.h"
#include "platform/world/LineRenderer.h"
#include "platform/world/Physics2D.h"

namespace hp {

std::vector<std::shared_ptr<Texture>> GuideLinerController::LoadTextures() {
    std::vector<std::shared_ptr<Texture>> out(8);
    for (int i = 0; i < 8; ++i) {
        // This slot stays null; TextureIndex sends orange to yellow's slot, so it is not picked.
        if (i == static_cast<int>(BubbleColor::Orange)) continue;
        out[size_t(i)] = Resources::loadTexture("Pictures/guide_dot_" + std::to_string(i));
    }
    return out;
}

int GuideLinerController::TextureIndex(BubbleType type, BubbleColor color) {
    if (!BubbleKinds::Of(type).byColour) return 0;
    if (color == BubbleColor::Orange) return static_cast<int>(BubbleColor::Yellow);
    return static_cast<int>(color);
}

LayerMask GuideLinerController::ProbeMask() {
    const int hanging = Physics2D::nameToLayer("Hanging");
    LayerMask m = LayerMask::layer(hanging >= 0 ? hanging : static_cast<int>(BubbleLayer::Hanging));
    return m | BorderMask();
}

LayerMask GuideLinerController::BorderMask() {
    const int border = Physics2D::nameToLayer("Border");
    return LayerMask::layer(border >= 0 ? border : 0);
}

void GuideLinerController::awake() {
    if (!liner) liner = gameObject()->getComponent<LineRenderer>();
    if (!liner) liner = gameObject()->addComponent<LineRenderer>();
    liner->useWorldSpace = true;
    if (liner->positionCount() != 3) liner->setPositionCount(3);
}

void GuideLinerController::SetUp(float startOffset, float wallX) {
    layerMask = ProbeMask();
    startPosOffset = startOffset;
    borderX = wallX;
    if (liner) liner->setWidth(startWidth);
    radiusBall = 20.0f / float(Screen::kDesignWidth);
    // Integer division: 1280 / 28 gives 45 steps of 20 / 720, about 0.028 each, so a walk covers
    // roughly 1.25 world units.
    numStep = Screen::kDesignHeight / 28;
}

void GuideLinerController::SetMaterial(BubbleType type, BubbleColor color) {
    if (!liner) return;
    const int index = TextureIndex(type, color);
    // An index outside the list leaves the previous texture in place.
    if (index >= 0 && size_t(index) < guideLineTextures.size()) liner->setTexture(guideLineTextures[size_t(index)]);
    // The scale is the inverse of the width: 0.012 gives about 83.3.
    liner->textureScale = {startWidth > 0 ? 1.0f / startWidth : 1.0f, 1.0f};
}

void GuideLinerController::RefreshDirectionGuide(float angle) {
    const Engine* e = Engine::instance();
    if (e && e->headless() && !e->drawingThisFrame()) {
        // Only the newest angle is kept, so several refreshes before a drawn frame cost one walk.
        // That walk starts from the position held then, not now.
        Angle = angle;
        pending_ = true;
        return;
    }
    UpdateDirectionGuide(angle);
}

void GuideLinerController::walkPending() {
    if (pending_) UpdateDirectionGuide(Angle);
}

const GuideWalk::Result& GuideLinerController::LastWalk() const {
    // Reading can therefore walk and move the drawn points, despite the const.
    const_cast<GuideLinerController*>(this)->walkPending();
    return last_;
}

void GuideLinerController::UpdateDirectionGuide(float angle) {
    // Cleared first, so an older waiting angle cannot replace this one later.
    pending_ = false;
    Angle = angle;
    last_ = GuideWalk::Walk(transform()->position(), angle, startPosOffset, radiusBall, numStep, layerMask);
    if (!liner) return;
    if (liner->positionCount() != 3) liner->setPositionCount(3);
    for (int i = 0; i < 3; ++i) liner->setPosition(i, last_.points[size_t(i)]);
}

void GuideLinerController::update(float /*dt*/) {
    if (pending_) {
        const Engine* e = Engine::instance();
        if (!e || e->drawingThisFrame()) walkPending();
    }
    if (!liner) return;
    // Added per update, whatever the frame time; at -0.04 the reset comes after about 25,000
    // updates.
    liner->textureOffset.x += dotMoveSpeed;
    if (std::fabs(liner->textureOffset.x) >= 1000.0f) liner->textureOffset.x = 0;
}

}  // namespace hp
