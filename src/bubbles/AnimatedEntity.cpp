/*
 * Finds the ball's picture, collider and body on waking, keeping those already set, and then
 * starts and stops flights by toggling the body's enabled flag.
 */
#include "bubbles/AnimatedEntity.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/Rigidbody2D.h"

namespace hp {

bool AnimatedEntity::HasBody() const { return Rigid2D && Rigid2D->enabled(); }

Rigidbody2D* AnimatedEntity::AddBody() {
    if (!Rigid2D) Rigid2D = gameObject()->addComponent<Rigidbody2D>();
    Rigid2D->setEnabled(true);
    return Rigid2D;
}

void AnimatedEntity::RemoveBody() {
    if (Rigid2D) Rigid2D->setEnabled(false);
}

GameObject* AnimatedEntity::AvatarObject() const { return Avatar ? Avatar->gameObject() : nullptr; }

void AnimatedEntity::awake() {
    if (!Avatar) Avatar = gameObject()->getComponentInChildren<SpriteRenderer>(true);
    if (!collider) collider = gameObject()->getComponent<CircleCollider2D>();
    if (!Rigid2D) Rigid2D = gameObject()->getComponent<Rigidbody2D>();
    // Must follow the lookups: OnCreated() reads the scale from Avatar, and without one
    // InitAvatarScale stays (1, 1).
    OnCreated();
}

void AnimatedEntity::OnCreated() {
    if (Avatar) InitAvatarScale = Avatar->transform()->localScale();
}

}  // namespace hp
