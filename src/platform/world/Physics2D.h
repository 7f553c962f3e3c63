#pragma once
// The game-facing face of 2D physics: named collision layers, the layer
// collision matrix, gravity, and the queries (ray casts and circle overlaps)
// against sets of layers. Everything forwards to the one PhysicsWorld.
//
// Layers are the GameObject's layer numbers 0..31. Names are given to numbers
// with setLayerName; "Default" is layer 0 from the start. By default every
// layer collides with every layer.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/world/LayerMask.h"
#include "platform/world/RaycastHit2D.h"

namespace hp {

class Collider2D;

class Physics2D {
public:
    static void setLayerName(int layer, std::string name);
    // -1 for an unknown name.
    static int nameToLayer(std::string_view name);
    // "" for a layer without a name.
    static std::string layerToName(int layer);

    // Contacts between layers a and b are (not) made. Symmetric.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Every layer collides with every layer again.
    static void resetCollisionMatrix();

    static Vec2 gravity();
    static void setGravity(Vec2 g);
    // Puts colliders moved since the last physics step in place for the queries.
    static void SyncTransforms();
    // Whether queries report trigger colliders (true by default).
    static bool queriesHitTriggers;

    // The first collider of `mask` along the ray (direction need not be unit
    // length). A collider that contains the origin is not reported.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e4f,
                                LayerMask mask = LayerMask::all());
    // Every collider of `mask` along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = 1e4f,
                                                LayerMask mask = LayerMask::all());
    // Every collider of `mask` overlapping the circle, each once.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = LayerMask::all());
    // One of them (the first found), or null.
    static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::all());
    // Colliders of `mask` containing the point.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = LayerMask::all());
};

}  // namespace hp
