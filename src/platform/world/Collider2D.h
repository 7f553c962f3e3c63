#pragma once
// The base of the collision shapes. A collider takes part in contacts and
// queries while it is enabled and its object is active; switched off, it is
// invisible to both (its Box2D fixture is removed).
//
// With a Rigidbody2D on the same object the shape rides on that body;
// without one it is a static body that follows its object's transform
// (moved, turned or scaled by game code, it is put in place before the next
// step). Sizes and offsets are in the object's local units: the object's
// world scale applies, so a radius of 30 under a root scaled to world units
// is 30 design units. Contact and trigger reports go to the object's
// ICollisionListener components; tags and layers are the object's own.
#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace hp {

class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    // Surface material: friction (0 by default) and bounciness (restitution, 0 by default).
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // The body the shape rides on, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return body_; }
    // In contacts and queries right now.
    bool isLive() const { return fixture_ != nullptr; }
    uint32_t colliderId() const { return id_; }
    // World position of the shape's centre (object position plus scaled, turned offset).
    Vec2 worldCenter() const;
    // Whether the world point lies inside the shape.
    bool overlapPoint(Vec2 world) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // --- used by PhysicsWorld and Rigidbody2D ---
    // Makes the fixture again on the right body (or none when switched off).
    void rebuild();
    // Forgets the fixture without touching Box2D (its body is being destroyed).
    void dropFixture();
    // Forgets the fixture and the transform it follows (the world is going away).
    void abandonWorld();
    // Moves a static collider's body to its transform; rebuilds after a change of scale.
    // A walk over many colliders that mostly share their parent (a field's
    // bubbles) passes one `memo`: it keeps the last parent asked about and its answer.
    struct ParentMemo {
        const Transform* parent = nullptr;
        uint64_t stamp = 0;
        bool changed = false;
    };
    void syncStatic(ParentMemo& memo) {
        if (!fixture_) return;
        const Transform& t = gameObject()->transform();
        bool changed = t.itselfChangedSince(syncedStamp_);
        if (!changed && t.parent()) {
            if (t.parent() != memo.parent || syncedStamp_ != memo.stamp)
                memo = {t.parent(), syncedStamp_, t.parent()->changedSince(syncedStamp_)};
            changed = memo.changed;
        }
        if (changed) syncPlacement();
    }
    int cachedLayer() const { return cachedLayer_; }
    void setCachedLayer(int l) { cachedLayer_ = l; }
    b2Fixture* fixture() const { return fixture_; }

protected:
    // The Box2D shape in the body's frame: `scale` is the object's world scale,
    // lengths are to be multiplied by kPhysicsScale.
    virtual std::unique_ptr<b2Shape> makeShape(Vec2 scale) const = 0;
    // Subclasses call this when their shape changes.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    void syncPlacement();  // syncStatic's work, once the transform may have changed
    // While the collider has a fixture it watches its transform (see Transform::watch):
    // the world then syncs only colliders on or under a transform that changed.
    void setWatching(bool on);
    void destroyFixture();
    void destroyStaticBody();
    void ensureRegistered();

    bool isTrigger_ = false;
    Vec2 offset_{};
    float friction_ = 0.0f;
    float bounciness_ = 0.0f;

    uint32_t id_ = 0;
    b2Fixture* fixture_ = nullptr;
    b2Body* staticBody_ = nullptr;
    Rigidbody2D* body_ = nullptr;
    int cachedLayer_ = 0;
    Vec2 cachedPos_{};
    float cachedRot_ = 0;
    Vec2 cachedScale_{1, 1};
    // Transform::changeStamp() when the cached placement above was last
    // compared with the transform: unchanged since, there is nothing to sync.
    uint64_t syncedStamp_ = 0;
    bool watching_ = false;
    // PhysicsWorld's: the place in its walk order, and the last sync that took this collider up.
    uint32_t syncIndex_ = 0;
    uint64_t syncMark_ = 0;
};

}  // namespace hp
