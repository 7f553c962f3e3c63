/*
 * Holds the layer names and the layer collision matrix as process-wide tables, and hands gravity,
 * syncing and queries to the world. The world's contact filter reads the matrix back through
 * GetIgnoreLayerCollision, so a change to the matrix is followed by refilterAll, which has
 * existing pairs judged again. Layer numbers outside 0..31 are ignored by the setters and get a
 * neutral answer from the getters.
 */
#include "platform/world/Physics2D.h"

#include <array>

#include "platform/world/Collider2D.h"
#include "platform/world/Collision2D.h"
#include "platform/world/PhysicsWorld.h"
#include "platform/GameObject.h"

namespace hp {

namespace {
// Built on first call, so names can be set or read during static initialisation of other files.
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        return a;
    }();
    return n;
}
// ignore[a] bit b: layers a and b make no contacts.
std::array<uint32_t, 32>& ignoreMatrix() {
    static std::array<uint32_t, 32> m{};
    return m;
}
bool validLayer(int l) { return l >= 0 && l < 32; }
}  // namespace

bool Physics2D::queriesHitTriggers = true;

const std::string& Collision2D::otherTag() const {
    // The result is a reference, so the fallback needs storage that outlives the call.
    static const std::string none;
    return gameObject ? gameObject->tag() : none;
}

void Physics2D::setLayerName(int layer, std::string name) {
    if (validLayer(layer)) names()[size_t(layer)] = std::move(name);
}

int Physics2D::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings: without this check, an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names()[size_t(i)] == name) return i;
    return -1;
}

std::string Physics2D::layerToName(int layer) { return validLayer(layer) ? names()[size_t(layer)] : std::string(); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) return;
    auto& m = ignoreMatrix();
    if (ignore) {
        // Both rows are written, so a lookup needs only one: ignoring 3 and 5 sets bit 5 of row 3
        // and bit 3 of row 5.
        m[size_t(a)] |= 1u << b;
        m[size_t(b)] |= 1u << a;
    } else {
        m[size_t(a)] &= ~(1u << b);
        m[size_t(b)] &= ~(1u << a);
    }
    PhysicsWorld::get().refilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (ignoreMatrix()[size_t(a)] >> b) & 1u;
}

void Physics2D::resetCollisionMatrix() {
    ignoreMatrix().fill(0);
    PhysicsWorld::get().refilterAll();
}

void Physics2D::SyncTransforms() { PhysicsWorld::get().syncTransforms(); }

Vec2 Physics2D::gravity() { return PhysicsWorld::get().gravity(); }
void Physics2D::setGravity(Vec2 g) { PhysicsWorld::get().setGravity(g); }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return PhysicsWorld::get().raycast(origin, direction, distance, mask);
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return PhysicsWorld::get().raycastAll(origin, direction, distance, mask);
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    return PhysicsWorld::get().overlapCircleAll(center, radius, mask);
}
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    // Collects every overlap first, so this costs as much as OverlapCircleAll; the one returned is
    // not necessarily the nearest.
    auto all = OverlapCircleAll(center, radius, mask);
    return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
    return PhysicsWorld::get().overlapPointAll(point, mask);
}

}  // namespace hp
