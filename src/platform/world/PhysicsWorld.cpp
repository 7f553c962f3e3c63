#include "platform/world/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/world/Collider2D.h"
#include "platform/world/Collision2D.h"
#include "platform/world/ICollisionListener.h"
#include "platform/world/Physics2D.h"
#include "platform/world/Rigidbody2D.h"

namespace hp {

namespace {
constexpr float S = kPhysicsScale;
b2Vec2 toB2(Vec2 v) { return {v.x * S, v.y * S}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x / S, v.y / S}; }
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kMaxSubsteps = 4;

// Two circles (or a circle and an upright rectangle) this much nearer or farther apart
// than touching are told apart without Box2D's distance query (Box2D units, far beyond
// the float rounding of either test); nearer to touching than that, Box2D decides.
constexpr double kHair = 1e-4;

Vec2 velocityOf(b2Fixture* f) { return fromB2(f->GetBody()->GetLinearVelocity()); }

bool queryAccepts(const Collider2D* c, LayerMask mask) {
    if (!c || !c->isLive()) return false;
    if (c->isTrigger() && !Physics2D::queriesHitTriggers) return false;
    return mask.contains(c->gameObject()->layer());
}
}  // namespace

// Records Box2D's contact begin and end for the report after the step.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& w) : world_(w) {}
    void BeginContact(b2Contact* contact) override { add(contact, true); }
    void EndContact(b2Contact* contact) override { add(contact, false); }

private:
    void add(b2Contact* contact, bool begin) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        ContactEvent e;
        e.a = static_cast<uint32_t>(fa->GetUserData().pointer);
        e.b = static_cast<uint32_t>(fb->GetUserData().pointer);
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        using K = ContactEvent::Kind;
        e.kind = trigger ? (begin ? K::TriggerEnter : K::TriggerExit) : (begin ? K::CollisionEnter : K::CollisionExit);
        e.velocityA = velocityOf(fa);
        e.velocityB = velocityOf(fb);
        if (!trigger) {
            b2WorldManifold wm;
            wm.normal.SetZero();  // Box2D leaves it as it is when the contact has no points
            contact->GetWorldManifold(&wm);
            e.normal = {wm.normal.x, wm.normal.y};
            if (contact->GetManifold()->pointCount > 0) e.point = fromB2(wm.points[0]);
            if (e.normal.sqrLength() < 0.5f) {
                // No manifold (an end of contact): fall back to the line between the centres.
                e.normal = (fromB2(fb->GetAABB(0).GetCenter()) - fromB2(fa->GetAABB(0).GetCenter())).normalized();
            }
        }
        world_.record(e);
    }
    PhysicsWorld& world_;
};

// Decides from the layer collision matrix whether two fixtures may touch.
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld& w) : world_(w) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = world_.colliderOf(fa);
        const Collider2D* b = world_.colliderOf(fb);
        if (!a || !b) return false;
        return !Physics2D::GetIgnoreLayerCollision(a->cachedLayer(), b->cachedLayer());
    }

private:
    PhysicsWorld& world_;
};

PhysicsWorld& PhysicsWorld::get() {
    static PhysicsWorld world;
    // Hook into the fixed step of whichever engine runs (tests make several in turn; an engine's
    // shutdown drops every hook, and a later engine may live at the same address).
    // Hooks go only where hooks are removed: while none was, the hook found is still there.
    static int hookId = -1;
    static uint64_t removalsSeen = 0;
    if (Engine::instance() && (hookId < 0 || Engine::hookRemovals() != removalsSeen)) {
        if (hookId < 0 || !Engine::hasHook(hookId)) hookId = Engine::addFixedStepHook([](float dt) { world.step(dt); }, 100);
        removalsSeen = Engine::hookRemovals();
    }
    return world;
}

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f * S))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)) {
    configureBox2d();
}

void PhysicsWorld::configureBox2d() {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    // Few bodies and many static colliders switched on and off under them: never sleep.
    world_->SetAllowSleeping(false);
    world_->SetContinuousPhysics(true);
}

bool PhysicsWorld::renew() {
    if (!colliders_.empty() || !bodies_.empty() || world_->GetBodyCount() != 0 || locked()) return false;
    world_ = std::make_unique<b2World>(world_->GetGravity());
    configureBox2d();
    colliders_ = {};
    idCache_.fill({});
    watching_ = {};
    nextId_ = 1;
    edited_ = true;
    lastStepLength_ = -1;
    events_.clear();
    deferred_.clear();
    syncOrder_.clear();
    ++colliderSetVersion_;
    keptBoxes_ = {};
    lastSubsteps_ = 1;
    return true;
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (static destruction order) must not touch it.
    for (auto& [id, c] : colliders_) c->abandonWorld();
    for (Rigidbody2D* rb : bodies_) rb->detachFromWorld();
    world_->SetContactListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity(toB2(g)); }
bool PhysicsWorld::locked() const { return world_->IsLocked(); }
int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

void PhysicsWorld::whenUnlocked(std::function<void()> fn) {
    if (locked()) deferred_.push_back(std::move(fn));
    else fn();
}

uint32_t PhysicsWorld::registerCollider(Collider2D* c) {
    const uint32_t id = nextId_++;
    colliders_[id] = c;
    idCache_[id % idCache_.size()] = {id, c};
    ++colliderSetVersion_;
    return id;
}
void PhysicsWorld::unregisterCollider(uint32_t id) {
    colliders_.erase(id);
    if (IdSlot& slot = idCache_[id % idCache_.size()]; slot.id == id) slot = {};
    ++colliderSetVersion_;
}
Collider2D* PhysicsWorld::colliderById(uint32_t id) const {
    IdSlot& slot = idCache_[id % idCache_.size()];
    if (slot.id == id && id != 0) return slot.collider;
    auto it = colliders_.find(id);
    if (it == colliders_.end()) return nullptr;
    slot = {id, it->second};
    return it->second;
}
Collider2D* PhysicsWorld::colliderOf(const b2Fixture* f) const {
    return f ? colliderById(static_cast<uint32_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer)) : nullptr;
}
void PhysicsWorld::registerBody(Rigidbody2D* rb) {
    if (std::find(bodies_.begin(), bodies_.end(), rb) == bodies_.end()) bodies_.push_back(rb);
}
void PhysicsWorld::unregisterBody(Rigidbody2D* rb) { bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end()); }

void PhysicsWorld::noteWatching(Collider2D* c, const Transform* t, bool on) {
    if (on) {
        watching_.emplace(t, c);
        return;
    }
    auto [from, to] = watching_.equal_range(t);
    for (auto it = from; it != to; ++it)
        if (it->second == c) {
            watching_.erase(it);
            return;
        }
}

void PhysicsWorld::refilterAll() {
    noteEdit();
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::syncToBox2d() {
    // Walks a copy, so that a collider rebuilt here (new scale) cannot disturb
    // the walk. The copy is kept between steps and made again from the map
    // only when colliders came or went; it is taken out while in use (a
    // nested sync makes its own).
    std::vector<Collider2D*> cs;
    cs.swap(syncOrder_);
    if (syncOrderVersion_ != colliderSetVersion_ || cs.size() != colliders_.size()) {
        cs.clear();
        cs.reserve(colliders_.size());
        for (auto& [id, c] : colliders_) cs.push_back(c);
        for (size_t i = 0; i < cs.size(); ++i) cs[i]->syncIndex_ = uint32_t(i);
    }
    const uint64_t version = colliderSetVersion_;
    // Nothing moves transforms while the colliders are synced: what a parent
    // answered for one collider holds for its siblings synced at the same stamp.
    Collider2D::ParentMemo memo;
    auto sync = [&](Collider2D* c) {
        if (!c->isLive()) return;
        const int layer = c->gameObject()->layer();
        if (layer != c->cachedLayer()) {
            c->setCachedLayer(layer);
            c->fixture()->Refilter();
            noteEdit();
        }
        c->syncStatic(memo);
    };
    // Every live collider watches its transform. One that changed since the
    // last sync (itself, a parent, its parent link, its object's layer) is on
    // or under a transform on the watch list; any other would find nothing to
    // do. So only the colliders found there are synced, in the walk's order
    // (the order Box2D hears of moved shapes decides the order of new pairs).
    std::vector<Transform*> changed;
    changed.swap(syncChanged_);
    Transform::takeChangedWatched(changed);
    if (!shortcuts_) {
        for (Collider2D* c : cs) sync(c);
    } else if (!changed.empty()) {
        const uint64_t round = ++syncRound_;
        std::vector<Collider2D*> due;
        due.swap(syncDue_);
        due.clear();
        for (Transform* t : changed)
            t->forEachWatched([&](Transform* w) {
                auto [from, to] = watching_.equal_range(w);
                for (auto it = from; it != to; ++it)
                    if (Collider2D* c = it->second; c->isLive() && c->syncMark_ != round) {
                        c->syncMark_ = round;
                        due.push_back(c);
                    }
            });
        std::sort(due.begin(), due.end(), [](const Collider2D* a, const Collider2D* b) { return a->syncIndex_ < b->syncIndex_; });
        for (Collider2D* c : due) sync(c);
        syncDue_.swap(due);
    }
    syncChanged_.swap(changed);
    if (colliderSetVersion_ == version) {
        syncOrder_.swap(cs);
        syncOrderVersion_ = version;
    }
    for (Rigidbody2D* rb : bodies_) rb->pushTransform();
}

void PhysicsWorld::syncFromBox2d() {
    for (Rigidbody2D* rb : bodies_) rb->pullTransform();
}

void PhysicsWorld::settleFixedShapes() {
    // A step of a world holding static bodies only, some of them moved, made or
    // dropped since the last step. Box2D's step then solves nothing: there is
    // no contact, and none can be made (a pair of bodies neither of them
    // dynamic is turned away before the contact filter is asked, sensors
    // included), so no listener is called; the island and time-of-impact
    // passes only clear flags of static bodies that every pass clears again
    // before reading them; the forces of static bodies are zero; and the
    // remembered step length stays what it is (the same step length). What
    // the step does change is the broad phase: the shapes moved since wait in
    // its move buffer, and the order in which later pairs are found depends
    // on whether they still wait. The contact manager's pass below drains
    // the buffer exactly as the step's own passes would.
    //
    // Box2D's own "new fixtures" flag may stay set where the step would have
    // cleared it; it only makes the next full step run that same pass once
    // more before solving. Set in the real run as well unless nothing since
    // made a fixture, switched a body on or moved one (each of which sets
    // it), in which case no dynamic shape exists that a pair could be made
    // with, and the extra pass finds no contact either.
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

int PhysicsWorld::substepsFor(float dt) const {
    // A bullet moving more than its own radius per step can skip a trigger
    // (Box2D's continuous collision ignores sensors): split the step.
    float worst = 0.0f;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body();
        if (!b || !b->IsBullet() || !b->IsEnabled()) continue;
        float radius = 1e9f;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) radius = std::min(radius, f->GetShape()->m_radius);
        if (radius <= 0 || radius > 1e8f) continue;
        worst = std::max(worst, b->GetLinearVelocity().Length() * dt / radius);
    }
    return std::clamp(static_cast<int>(std::ceil(worst)), 1, kMaxSubsteps);
}

void PhysicsWorld::step(float dt) {
    if (dt <= 0.0f) return;
    syncToBox2d();
    const int n = substepsFor(dt);
    lastSubsteps_ = n;
    for (int i = 0; i < n; ++i) {
        if (i > 0) syncToBox2d();
        // Most steps of a level see only fixed shapes (the field, the walls):
        // no moving body, no contact (Box2D makes one only with a moving
        // body), and the same step length as last time (Box2D keeps it for
        // warm starting). Where nothing was moved either, nothing waits in
        // the broad phase, and the step would change nothing and call no
        // listener, but walk every body and read the clock a dozen times: it
        // is left out. Where shapes were moved, only the broad phase is
        // brought up to date (settleFixedShapes).
        const float h = dt / float(n);
        const bool onlyFixed = bodies_.empty() && h == lastStepLength_ && world_->GetContactCount() == 0;
        if (onlyFixed && !edited_) {
            // idle
        } else if (onlyFixed && shortcuts_) {
            settleFixedShapes();
            edited_ = false;
        } else {
            world_->Step(h, kVelocityIterations, kPositionIterations);
            ++fullSteps_;
            lastStepLength_ = h;
            edited_ = false;
        }
        auto later = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : later) fn();
        syncFromBox2d();
        dispatch();
    }
}

namespace {
// The enabled listeners of an object, gathered before any is called (a
// handler may add components).
std::vector<ICollisionListener*> listenersOf(GameObject* o) {
    std::vector<ICollisionListener*> out;
    if (!o || !o->activeInHierarchy() || o->destroyPending()) return out;
    for (const auto& c : o->components())
        if (c->isActiveAndEnabled())
            if (auto* l = ComponentClass::cast<ICollisionListener>(c.get())) out.push_back(l);
    return out;
}
}  // namespace

void PhysicsWorld::dispatch() {
    auto events = std::move(events_);
    events_.clear();
    using K = ContactEvent::Kind;
    for (const ContactEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            // Looked up again for each side: the first handler may have switched either off.
            Collider2D* self = colliderById(side == 0 ? e.a : e.b);
            Collider2D* other = colliderById(side == 0 ? e.b : e.a);
            if (!self || !other || !self->isLive() || !other->isLive()) break;
            GameObject* selfObj = self->gameObject();
            const uint64_t selfId = selfObj->instanceId();
            const uint64_t otherId = other->gameObject()->instanceId();
            for (ICollisionListener* l : listenersOf(selfObj)) {
                // Stop if a handler removed either party.
                if (!GameObject::findById(selfId) || !GameObject::findById(otherId)) break;
                if (colliderById(side == 0 ? e.a : e.b) != self || colliderById(side == 0 ? e.b : e.a) != other) break;
                if (e.kind == K::TriggerEnter) l->onTriggerEnter2D(*other);
                else if (e.kind == K::TriggerExit) l->onTriggerExit2D(*other);
                else {
                    Collision2D col;
                    col.collider = self;
                    col.otherCollider = other;
                    col.gameObject = other->gameObject();
                    col.rigidbody = other->attachedRigidbody();
                    col.normal = side == 0 ? -e.normal : e.normal;
                    col.point = e.point;
                    col.relativeVelocity = side == 0 ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
                    if (e.kind == K::CollisionEnter) l->onCollisionEnter2D(col);
                    else l->onCollisionExit2D(col);
                }
            }
        }
    }
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
    auto all = raycastAll(origin, direction, distance, mask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
    struct Collect : b2RayCastCallback {
        const PhysicsWorld* w;
        LayerMask mask;
        Vec2 origin, dir;
        float distance;
        std::vector<RaycastHit2D> hits;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = w->colliderOf(f);
            if (!queryAccepts(c, mask)) return -1.0f;  // ignore, go on
            for (auto& h : hits)
                if (h.collider == c) {  // a chain reports each segment: keep the nearest
                    if (fraction < h.fraction) h = {c, fromB2(p), {n.x, n.y}, fraction * distance, fraction};
                    return 1.0f;
                }
            hits.push_back({c, fromB2(p), {n.x, n.y}, fraction * distance, fraction});
            return 1.0f;
        }
    } cb;
    const Vec2 d = direction.normalized();
    if (d.sqrLength() == 0.0f || !(distance > 0.0f)) return {};
    distance = std::min(distance, 1e4f);
    cb.w = this;
    cb.mask = mask;
    cb.origin = origin;
    cb.dir = d;
    cb.distance = distance;
    world_->RayCast(&cb, toB2(origin), toB2(origin + d * distance));
    std::sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    return std::move(cb.hits);
}

namespace {
struct AabbCollect : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};
}  // namespace

std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vec2 center, float radius, LayerMask mask) const {
    std::vector<Collider2D*> out;
    if (!(radius >= 0.0f)) return out;
    b2CircleShape probe;
    probe.m_radius = radius * S;
    b2Transform at;
    at.Set(toB2(center), 0.0f);
    b2AABB box;
    box.lowerBound = toB2(center - Vec2(radius, radius));
    box.upperBound = toB2(center + Vec2(radius, radius));
    // The fixtures found go into room kept from the last query (nothing here queries again).
    AabbCollect cb;
    cb.found.swap(foundRoom_);
    cb.found.clear();
    world_->QueryAABB(&cb, box);
    out.reserve(cb.found.size());
    // A query meets a handful of colliders: the found list itself says which were seen.
    for (b2Fixture* f : cb.found) {
        Collider2D* c = colliderOf(f);
        if (!queryAccepts(c, mask) || std::find(out.begin(), out.end(), c) != out.end()) continue;
        const b2Shape* shape = f->GetShape();
        if (shortcuts_ && f->GetType() == b2Shape::e_circle) {
            // Two circles plainly apart or plainly overlapping, as overlapCircleBoxes tells them.
            const b2Vec2 p = b2Mul(f->GetBody()->GetTransform(), static_cast<const b2CircleShape*>(shape)->m_p);
            const double dx = double(p.x) - double(center.x) * S, dy = double(p.y) - double(center.y) * S;
            const double reach = double(shape->m_radius) + double(radius) * S;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > reach + kHair) continue;
            if (d < reach - kHair) {
                out.push_back(c);
                continue;
            }
        }
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            if (b2TestOverlap(&probe, 0, shape, child, at, f->GetBody()->GetTransform())) {
                out.push_back(c);
                break;
            }
        }
    }
    foundRoom_.swap(cb.found);
    return out;
}

PhysicsWorld::QueryBoxes PhysicsWorld::queryBoxes(LayerMask mask) const {
    // The field and the bot ask for the list again and again, often of a world where
    // nothing they can meet changed since (the moved shapes are on other layers). The
    // walk over the shapes is cheap and says so: the answer made from an equal walk
    // before is handed out again (sorting and the grid are what cost).
    std::vector<BoxEntry> walk;
    walk.swap(walkRoom_);
    walkQueryBoxes(mask, walk);
    if (!shortcuts_) {
        QueryBoxes out = makeQueryBoxes(walk);
        walkRoom_.swap(walk);
        return out;
    }
    const auto bits = [](const auto& a, const auto& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; };
    const auto same = [&](const std::vector<BoxEntry>& a, const std::vector<BoxEntry>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].fixture != b[i].fixture || a[i].child != b[i].child || a[i].collider != b[i].collider ||
                !bits(a[i].box, b[i].box) || !bits(a[i].circle, b[i].circle) || !bits(a[i].rect, b[i].rect))
                return false;
        return true;
    };
    KeptBoxes* slot = nullptr;
    for (KeptBoxes& k : keptBoxes_)
        if (k.valid && k.mask == mask) slot = &k;
    if (slot && same(slot->walk, walk)) {
        walkRoom_.swap(walk);
        return slot->boxes;
    }
    if (!slot) {
        slot = &keptBoxes_[keptNext_];
        keptNext_ = (keptNext_ + 1) % keptBoxes_.size();
    }
    slot->valid = true;
    slot->mask = mask;
    slot->boxes = makeQueryBoxes(walk);
    walkRoom_.swap(slot->walk);
    slot->walk.swap(walk);
    return slot->boxes;
}

void PhysicsWorld::walkQueryBoxes(LayerMask mask, std::vector<BoxEntry>& out) const {
    out.clear();
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        // A switched-off body has no shape in the broad phase (and no boxes to read): no query meets it.
        if (!b->IsEnabled()) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = colliderOf(f);
            if (!queryAccepts(c, mask)) continue;
            std::array<float, 3> circle{0, 0, -1};
            if (f->GetType() == b2Shape::e_circle) {
                const auto* shape = static_cast<const b2CircleShape*>(f->GetShape());
                const b2Vec2 p = b2Mul(b->GetTransform(), shape->m_p);
                circle = {p.x, p.y, shape->m_radius};
            }
            std::array<float, 5> rect{0, 0, 0, 0, -1};
            if (f->GetType() == b2Shape::e_polygon) {
                const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
                const b2Transform& xf = b->GetTransform();
                if (shape->m_count == 4) {
                    b2Vec2 lo = b2Mul(xf, shape->m_vertices[0]), hi = lo;
                    for (int v = 1; v < 4; ++v) lo = b2Min(lo, b2Mul(xf, shape->m_vertices[v])), hi = b2Max(hi, b2Mul(xf, shape->m_vertices[v]));
                    bool upright = true;
                    for (int v = 0; v < 4; ++v) {
                        const b2Vec2 w = b2Mul(xf, shape->m_vertices[v]);
                        const auto at = [](float a, float x0, float x1) { return std::fabs(a - x0) < 1e-5f || std::fabs(a - x1) < 1e-5f; };
                        upright = upright && at(w.x, lo.x, hi.x) && at(w.y, lo.y, hi.y);
                    }
                    if (upright) rect = {lo.x, lo.y, hi.x, hi.y, shape->m_radius};
                }
            }
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                // The shape's box (skin included), grown by a margin wider than
                // the overlap test's tolerance: nothing outside it can overlap.
                const b2AABB& a = f->GetAABB(child);
                constexpr float m = 0.01f;
                out.push_back({{a.lowerBound.x - m, a.lowerBound.y - m, a.upperBound.x + m, a.upperBound.y + m}, f, child, c, circle, rect});
            }
        }
    }
}

PhysicsWorld::QueryBoxes PhysicsWorld::makeQueryBoxes(const std::vector<BoxEntry>& entries) {
    // Lowest first. The sort sees the lower edges only, so sorting them with the entries'
    // places beside them puts the entries in the very order sorting the entries would.
    std::vector<std::pair<float, uint32_t>> order(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) order[i] = {entries[i].box[1], uint32_t(i)};
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QueryBoxes out;
    out.reserve(entries.size());
    out.fixtures.reserve(entries.size());
    out.children.reserve(entries.size());
    out.colliders.reserve(entries.size());
    out.circles.reserve(entries.size());
    out.rects.reserve(entries.size());
    for (const auto& [key, at] : order) {
        const BoxEntry& e = entries[at];
        out.push_back(e.box);
        out.fixtures.push_back(e.fixture);
        out.children.push_back(e.child);
        out.colliders.push_back(e.collider);
        out.circles.push_back(e.circle);
        out.rects.push_back(e.rect);
    }
    if (out.empty()) return out;
    // The grid: cells about two balls wide (Box2D units), coarser when the boxes reach far.
    float x0 = out[0][0], y0 = out[0][1], x1 = out[0][2], y1 = out[0][3];
    for (const auto& b : out) x0 = std::min(x0, b[0]), y0 = std::min(y0, b[1]), x1 = std::max(x1, b[2]), y1 = std::max(y1, b[3]);
    if (!(x1 - x0 < 1e6f && y1 - y0 < 1e6f)) return out;  // no grid: probes scan every box
    float cell = 1.5f;
    while ((x1 - x0) / cell * ((y1 - y0) / cell) > 65536.0f) cell *= 2;
    out.x0 = x0, out.y0 = y0, out.cell = cell;
    out.cols = int((x1 - x0) / cell) + 1;
    out.rows = int((y1 - y0) / cell) + 1;
    auto span = [&](const std::array<float, 4>& b, int& c0, int& c1, int& r0, int& r1) {
        c0 = std::clamp(int((b[0] - x0) / cell), 0, out.cols - 1);
        c1 = std::clamp(int((b[2] - x0) / cell), 0, out.cols - 1);
        r0 = std::clamp(int((b[1] - y0) / cell), 0, out.rows - 1);
        r1 = std::clamp(int((b[3] - y0) / cell), 0, out.rows - 1);
    };
    out.start.assign(size_t(out.cols) * size_t(out.rows) + 1, 0);
    std::vector<std::array<int, 4>> spans(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        auto& [c0, c1, r0, r1] = spans[i];
        span(out[i], c0, c1, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) ++out.start[size_t(r * out.cols + c + 1)];
    }
    for (size_t i = 1; i < out.start.size(); ++i) out.start[i] += out.start[i - 1];
    out.items.resize(out.start.back());
    std::vector<uint32_t> fill(out.start.begin(), out.start.end() - 1);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto [c0, c1, r0, r1] = spans[i];
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) out.items[fill[size_t(r * out.cols + c)]++] = uint32_t(i);
    }
    return out;
}

void PhysicsWorld::QueryBoxes::appendSignature(std::vector<uint32_t>& out) const {
    const size_t from = out.size();
    out.resize(from + size() * 21 + 1);
    out[from] = uint32_t(size());
    for (size_t i = 0; i < size(); ++i) signatureOf(i, out.data() + from + 1 + i * 21);
}

void PhysicsWorld::QueryBoxes::signatureOf(size_t i, uint32_t* out) const {
    const auto bits = [&](float v) { *out++ = floatBits(v); };
    const auto pointer = [&](const void* p) {
        const auto v = uint64_t(reinterpret_cast<uintptr_t>(p));
        *out++ = uint32_t(v);
        *out++ = uint32_t(v >> 32);
    };
    for (float v : (*this)[i]) bits(v);
    for (float v : circles[i]) bits(v);
    for (float v : rects[i]) bits(v);
    pointer(fixtures[i]);
    pointer(colliders[i]);
    *out++ = uint32_t(children[i]);
    // The shape test itself reads the body's placement (a turned shape keeps its box).
    const b2Transform& xf = fixtures[i]->GetBody()->GetTransform();
    bits(xf.p.x), bits(xf.p.y), bits(xf.q.s), bits(xf.q.c);
}

bool PhysicsWorld::mayOverlapCircle(const QueryBoxes& boxes, Vec2 center, float radius) {
    if (!(radius >= 0.0f)) return false;
    // The same box overlapCircleAll hands the broad phase.
    const b2Vec2 lo = toB2(center - Vec2(radius, radius)), hi = toB2(center + Vec2(radius, radius));
    for (const auto& b : boxes) {
        if (b[1] - hi.y > 0.0f) break;  // this box and every later one lie above
        if (b[0] - hi.x > 0.0f || lo.x - b[2] > 0.0f || lo.y - b[3] > 0.0f) continue;
        return true;
    }
    return false;
}

void PhysicsWorld::overlapCircleBoxes(const QueryBoxes& boxes, Vec2 center, float radius, std::vector<Collider2D*>& out) {
    out.clear();
    if (!(radius >= 0.0f)) return;
    const b2Vec2 lo = toB2(center - Vec2(radius, radius)), hi = toB2(center + Vec2(radius, radius));
    b2CircleShape probe;
    bool probeMade = false;
    b2Transform at;
    auto test = [&](size_t i) {
        const auto& b = boxes[i];
        if (b[0] - hi.x > 0.0f || lo.x - b[2] > 0.0f || b[1] - hi.y > 0.0f || lo.y - b[3] > 0.0f) return;
        Collider2D* c = boxes.colliders[i];
        if (std::find(out.begin(), out.end(), c) != out.end()) return;
        if (!probeMade) {
            probe.m_radius = radius * S;
            at.Set(toB2(center), 0.0f);
            probeMade = true;
        }
        // Two circles plainly apart or plainly overlapping need no distance query: only one
        // within a hair's breadth of touching is left to Box2D's own test and its tolerance.
        // The same for an upright rectangle (a wall), by the distance to its nearest point.
        const double cx = double(center.x) * S, cy = double(center.y) * S;
        double d = -1, reach = 0;
        if (const auto& circle = boxes.circles[i]; circle[2] >= 0.0f) {
            const double dx = double(circle[0]) - cx, dy = double(circle[1]) - cy;
            reach = double(circle[2]) + double(radius) * S;
            d = std::sqrt(dx * dx + dy * dy);
        } else if (const auto& rect = boxes.rects[i]; rect[4] >= 0.0f) {
            const double dx = std::max({double(rect[0]) - cx, 0.0, cx - double(rect[2])});
            const double dy = std::max({double(rect[1]) - cy, 0.0, cy - double(rect[3])});
            reach = double(rect[4]) + double(radius) * S;
            d = std::sqrt(dx * dx + dy * dy);
            if (d == 0.0) d = -1;  // the centre inside the core: left to Box2D
        }
        if (d >= 0.0) {
            if (d > reach + kHair) return;
            if (d < reach - kHair) {
                out.push_back(c);
                return;
            }
        }
        if (!probeMade) {
            probe.m_radius = radius * S;
            at.Set(toB2(center), 0.0f);
            probeMade = true;
        }
        const b2Fixture* f = boxes.fixtures[i];
        if (b2TestOverlap(&probe, 0, f->GetShape(), boxes.children[i], at, f->GetBody()->GetTransform())) out.push_back(c);
    };
    if (boxes.cols <= 0) {
        for (size_t i = 0; i < boxes.size() && !(boxes[i][1] - hi.y > 0.0f); ++i) test(i);
        return;
    }
    // The cells the probe's box reaches into; a box in two of them is tested twice, to the same answer.
    const float cell = boxes.cell;
    const float fc0 = (lo.x - boxes.x0) / cell, fc1 = (hi.x - boxes.x0) / cell;
    const float fr0 = (lo.y - boxes.y0) / cell, fr1 = (hi.y - boxes.y0) / cell;
    if (!(fc1 >= 0.0f && fr1 >= 0.0f && fc0 < float(boxes.cols) && fr0 < float(boxes.rows))) return;
    const int c0 = std::max(0, int(fc0)), c1 = std::min(boxes.cols - 1, int(fc1));
    const int r0 = std::max(0, int(fr0)), r1 = std::min(boxes.rows - 1, int(fr1));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const size_t k = size_t(r) * size_t(boxes.cols) + size_t(c);
            for (uint32_t j = boxes.start[k]; j < boxes.start[k + 1]; ++j) test(boxes.items[j]);
        }
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point, LayerMask mask) const {
    std::vector<Collider2D*> out;
    b2AABB box;
    box.lowerBound = toB2(point) - b2Vec2(0.001f, 0.001f);
    box.upperBound = toB2(point) + b2Vec2(0.001f, 0.001f);
    AabbCollect cb;
    world_->QueryAABB(&cb, box);
    for (b2Fixture* f : cb.found) {
        Collider2D* c = colliderOf(f);
        if (!queryAccepts(c, mask) || std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (f->TestPoint(toB2(point))) out.push_back(c);
    }
    return out;
}

}  // namespace hp
