/*
 * Counts one running sequence into the controller's `_counter` at construction and out again at
 * release or destruction, whichever comes first.
 */
#include "field/BusyGuard.h"

#include "field/BubbleController.h"
#include "platform/GameObject.h"

namespace hp {

BusyGuard::BusyGuard() : BusyGuard(BubbleController::Instance) {}

BusyGuard::BusyGuard(BubbleController* controller) {
    if (!controller || !controller->gameObject()) return;
    controller_ = controller;
    // Kept so release() can test whether the object still lives without touching a controller that
    // may be gone.
    id_ = controller->gameObject()->instanceId();
    ++controller_->_counter;
}

BusyGuard::~BusyGuard() { release(); }

void BusyGuard::release() {
    if (!controller_) return;
    // The controller may have gone with its scene while the sequence waited.
    if (BubbleController::Instance == controller_ && GameObject::alive(id_)) --controller_->_counter;
    // Makes the destructor's call after an explicit release do nothing, so the counter drops once
    // per guard.
    controller_ = nullptr;
}

std::shared_ptr<BusyGuard> BusyGuard::token() { return std::make_shared<BusyGuard>(); }

}  // namespace hp
