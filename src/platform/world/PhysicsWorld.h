#pragma once
// The one Box2D world of the game, stepped by the engine's fixed step.
//
// Scale: Box2D is tuned for bodies of 0.1 to 10 metres, and the game's world
// is about one unit wide (a ball has a radius of about 0.04). So one world
// unit is kPhysicsScale = 10 Box2D metres; this class and the components
// convert every position, length, velocity, force and impulse on the way in
// and out (masses are passed through unchanged), and nothing outside
// src/platform/world sees metres.
//
// A fixed step: the transforms of bodies and static colliders that game code
// moved are pushed to Box2D, the world is stepped (split into up to four
// sub-steps while a continuous-collision ball is fast enough to skip over a
// trigger), bodies write their positions back to their transforms, and the
// contacts found are reported to both objects. Reports come after the Box2D
// step, never from inside it, so handlers can create and destroy bodies and
// switch colliders on or off; anything asked of Box2D while it is locked
// anyway is queued and done right after the step.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/world/LayerMask.h"
#include "platform/world/RaycastHit2D.h"

class b2World;
class b2Body;
class b2Fixture;

namespace hp {

class Collider2D;
class Rigidbody2D;
class Transform;

constexpr float kPhysicsScale = 10.0f;  // Box2D metres per world unit

class PhysicsWorld {
public:
    // The world, made on first use and hooked to the running engine's fixed step.
    static PhysicsWorld& get();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of `dt` seconds (the engine calls it; tests may too).
    void step(float dt);
    // Pushes transforms moved by game code to Box2D now (each step does it
    // anyway; queries made right after moving a collider may want it first).
    void syncTransforms() { syncToBox2d(); }

    Vec2 gravity() const;  // world units / s^2
    void setGravity(Vec2 g);

    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;
    std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, LayerMask mask) const;
    std::vector<Collider2D*> overlapPointAll(Vec2 point, LayerMask mask) const;
    // The broad-phase boxes (Box2D units: lower x, lower y, upper x, upper y)
    // of every collider a query of `mask` can report, lowest first. A circle
    // whose box meets none of them overlaps nothing: many probes of one
    // unchanged world can skip the query (mayOverlapCircle).
    // Beside each box: the fixture, its child shape and its collider.
    struct QueryBoxes : std::vector<std::array<float, 4>> {
        std::vector<const b2Fixture*> fixtures;
        std::vector<int> children;
        std::vector<Collider2D*> colliders;
        // A circle's centre and radius (Box2D units); a radius below 0 for any other shape.
        std::vector<std::array<float, 3>> circles;
        // An upright rectangle's lower x, lower y, upper x, upper y and skin radius
        // (Box2D units); a skin below 0 for any other shape.
        std::vector<std::array<float, 5>> rects;
        // A grid over the boxes: cell (col, row) lists the boxes that reach
        // into it, items[start[row * cols + col] .. start[row * cols + col + 1]).
        float x0 = 0, y0 = 0, cell = 1;
        int cols = 0, rows = 0;
        std::vector<uint32_t> start, items;
        // Appends the bits every overlap test against these boxes depends on: each shape's
        // box, circle and rectangle, its fixture, child, collider and body placement. Two
        // lists with the same signature answer every overlapCircleBoxes alike.
        void appendSignature(std::vector<uint32_t>& out) const;
        // The 21 words appendSignature gives shape `i`, into `out`.
        void signatureOf(size_t i, uint32_t* out) const;
    };
    QueryBoxes queryBoxes(LayerMask mask) const;
    // False only when overlapCircleAll(center, radius) is sure to find nothing
    // in the world `boxes` was taken from.
    static bool mayOverlapCircle(const QueryBoxes& boxes, Vec2 center, float radius);
    // The colliders overlapCircleAll(center, radius) finds in the world `boxes`
    // was taken from (the same shape test, without the broad phase), into
    // `out`, in the boxes' order rather than the broad phase's.
    static void overlapCircleBoxes(const QueryBoxes& boxes, Vec2 center, float radius, std::vector<Collider2D*>& out);

    // Sub-steps the last step was split into, and live Box2D bodies (diagnostics, tests).
    int lastSubsteps() const { return lastSubsteps_; }
    int bodyCount() const;
    // Off: every step runs Box2D's full step, also where only static shapes
    // were moved, every collider is looked at before each step, also where
    // nothing it follows changed, queryBoxes makes every answer afresh, and
    // overlapCircleAll asks Box2D's distance test of every circle it meets
    // (tests compare the two; on by default).
    void setShortcuts(bool on) { shortcuts_ = on; }
    // Box2D's full steps run so far (diagnostics, tests).
    uint64_t fullSteps() const { return fullSteps_; }
    // Starts afresh, as first made (tests that run a scene twice from the same
    // start): only while no collider and no body is left; false otherwise.
    bool renew();

    // --- used by the physics components ---
    // The Box2D world, to change it: a body or shape made, moved or dropped.
    b2World& box2d() {
        noteEdit();
        return *world_;
    }
    // Box2D was changed between steps through a body or fixture held (moved,
    // refiltered, a shape made or dropped); box2d() notes it by itself.
    void noteEdit() { edited_ = true; }
    bool locked() const;
    // Runs `fn` now, or right after the current Box2D step when the world is locked.
    void whenUnlocked(std::function<void()> fn);
    uint32_t registerCollider(Collider2D* c);
    void unregisterCollider(uint32_t id);
    Collider2D* colliderById(uint32_t id) const;
    Collider2D* colliderOf(const b2Fixture* f) const;
    void registerBody(Rigidbody2D* rb);
    void unregisterBody(Rigidbody2D* rb);
    // Re-checks every contact against the layer matrix (after it changed).
    void refilterAll();
    // A collider starts or stops watching its transform (while it has a fixture).
    void noteWatching(Collider2D* c, const Transform* t, bool on);

    // Contact records gathered while Box2D steps (filled by the contact listener).
    struct ContactEvent {
        enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit } kind;
        uint32_t a = 0, b = 0;  // collider ids
        Vec2 normal;            // from a toward b, world
        Vec2 point;
        Vec2 velocityA, velocityB;
    };
    void record(const ContactEvent& e) { events_.push_back(e); }

private:
    class Listener;
    class Filter;
    void syncToBox2d();
    void syncFromBox2d();
    void settleFixedShapes();
    void configureBox2d();
    void dispatch();
    int substepsFor(float dt) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::unordered_map<uint32_t, Collider2D*> colliders_;  // ids are never reused (until renew)
    // Answers of colliderById by id modulo its size, the map's own (kept with it by register,
    // unregister and renew): the same few colliders are asked for again and again by queries
    // and contact reports. Id 0 is never given: an empty slot.
    struct IdSlot {
        uint32_t id = 0;
        Collider2D* collider = nullptr;
    };
    mutable std::array<IdSlot, 1024> idCache_{};
    uint32_t nextId_ = 1;
    std::vector<Rigidbody2D*> bodies_;
    // For leaving out a step that cannot change anything (see step()).
    bool edited_ = true;
    float lastStepLength_ = -1;
    std::vector<ContactEvent> events_;
    std::vector<std::function<void()>> deferred_;
    // syncToBox2d's copy of the colliders in the map's order, as of colliderSetVersion_ == syncOrderVersion_.
    std::vector<Collider2D*> syncOrder_;
    uint64_t colliderSetVersion_ = 1;  // changes whenever a collider is registered or unregistered
    uint64_t syncOrderVersion_ = 0;
    // The colliders watching each transform.
    std::unordered_multimap<const Transform*, Collider2D*> watching_;
    // The transforms and colliders the last sync took up (kept for their room), and a number for each sync.
    std::vector<Transform*> syncChanged_;
    std::vector<Collider2D*> syncDue_;
    uint64_t syncRound_ = 0;
    // One shape as queryBoxes walks the world: its box, fixture, child, collider, circle and rectangle.
    struct BoxEntry {
        std::array<float, 4> box;
        const b2Fixture* fixture;
        int child;
        Collider2D* collider;
        std::array<float, 3> circle;
        std::array<float, 5> rect;
    };
    // queryBoxes' last answers, one for each of the last masks asked, beside the walk each was
    // made from: a walk equal to it bit for bit is made into the very same answer.
    struct KeptBoxes {
        bool valid = false;
        LayerMask mask;
        std::vector<BoxEntry> walk;
        QueryBoxes boxes;
    };
    void walkQueryBoxes(LayerMask mask, std::vector<BoxEntry>& out) const;
    static QueryBoxes makeQueryBoxes(const std::vector<BoxEntry>& entries);
    mutable std::array<KeptBoxes, 2> keptBoxes_;
    mutable size_t keptNext_ = 0;
    mutable std::vector<BoxEntry> walkRoom_;
    mutable std::vector<b2Fixture*> foundRoom_;  // overlapCircleAll's, kept for its room
    int lastSubsteps_ = 1;
    bool shortcuts_ = true;
    uint64_t fullSteps_ = 0;
};

}  // namespace hp
