/*
 * Turns raw pointer events into finger-down, finger-up and click callbacks. A press sets two
 * flags: pressing_ lasts until the pointer goes up or the component is disabled, while held_ can
 * end sooner, when a drag goes too far. Drags are measured here and also passed on to the scroll
 * view, so one gesture serves both.
 */
#include "ui/InteractiveUI.h"

#include <cmath>

#include "common/Global.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollView.h"

namespace hp {

bool InteractiveUI::canReact() const {
    if (Global::BlockingLayer > 0 && layer != Global::BlockingLayer) return false;
    if (const Button* b = gameObject()->getComponent<Button>(); b && !b->interactable()) return false;
    return CanvasGroup::interactableAt(gameObject());
}

ScrollView* InteractiveUI::dragRoot() {
    if (draggableRoot) return draggableRoot;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (ScrollView* s = t->gameObject()->getComponent<ScrollView>()) return s;
    return nullptr;
}

bool InteractiveUI::releasedOver(const PointerEventData& e) const {
    // Climbs from the object hit to its ancestors, so a release over a child of the button counts
    // too.
    for (const GameObject* o = e.pointerCurrentRaycast; o;) {
        if (o == gameObject()) return true;
        const Transform* p = o->transform().parent();
        o = p ? p->gameObject() : nullptr;
    }
    return false;
}

void InteractiveUI::release() {
    if (!held_) return;
    // Cleared before the callbacks run, so a press gets one onFingerUp even if drag, pointer-up
    // and onDisable all get here.
    held_ = false;
    onFingerUp.invoke();
}

void InteractiveUI::onPointerDown(PointerEventData&) {
    if (!canReact()) return;
    pressing_ = true;
    held_ = true;
    isDragged = false;
    currentDragFinished = false;
    dragX = dragY = 0;
    onFingerDown.invoke();
}

void InteractiveUI::onPointerUp(PointerEventData& e) {
    if (!pressing_) return;
    pressing_ = false;
    release();
    if (releasedOver(e) && canReact()) click();
}

void InteractiveUI::click() {
    if (IsTapped || isDragged) return;
    if (isOneTimeInteractable) IsTapped = true;
    onPress.invoke();
}

void InteractiveUI::onBeginDrag(PointerEventData& e) {
    if (ScrollView* root = dragRoot()) root->onBeginDrag(e);
    if (rootOnBeginDrag) rootOnBeginDrag(e);
}

void InteractiveUI::onDrag(PointerEventData& e) {
    if (pressing_) {
        dragX = std::fabs(e.position.x - e.pressPosition.x);
        dragY = std::fabs(e.position.y - e.pressPosition.y);
        // Measured afresh from the press point: 20 pixels away sets it, returning to 5 clears it,
        // whereas currentDragFinished stays set until the next press.
        isDragged = dragX >= maxClickThresholdX || dragY >= maxClickThresholdY;
        if (!currentDragFinished && (dragX > maxDragThresholdX || dragY > maxDragThresholdY)) {
            currentDragFinished = true;
            release();
        }
    }
    if (ScrollView* root = dragRoot()) root->onDrag(e);
}

void InteractiveUI::onEndDrag(PointerEventData& e) {
    if (ScrollView* root = dragRoot()) root->onEndDrag(e);
    if (rootOnEndDrag) rootOnEndDrag(e);
}

void InteractiveUI::onDisable() {
    // With pressing_ cleared, a later pointer-up cannot click.
    pressing_ = false;
    release();
}

}  // namespace hp
