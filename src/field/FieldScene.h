#pragma once
// Builds the objects of the level screen's field from a FieldLayout: the root
// scaled to world units, the level camera with the top border line and the
// side walls on it, the spawn field with its row-0 marker, the ceiling, the
// board controller and the ball pictures, the pool templates of the bubble
// kinds and effects, and the collision layers of bubbles. The level screen
// builds it once and adds its cannon under `camera`; tests and tools use it
// the same way.
#include "field/FieldLayout.h"

namespace hp {

class GameObject;
class Transform;
class Camera;
class ObjectPool;
class BubbleController;
class BubbleColorHelper;

struct FieldScene {
    GameObject* root = nullptr;
    Transform* camera = nullptr;
    Camera* cameraComponent = nullptr;
    Transform* anchor = nullptr;
    Transform* spawnField = nullptr;
    Transform* borderLeft = nullptr;
    Transform* borderRight = nullptr;
    Transform* borderTop = nullptr;
    BubbleController* controller = nullptr;
    BubbleColorHelper* colors = nullptr;
    ObjectPool* pool = nullptr;

    // Names and collision rules of the bubble layers: balls on the cannon
    // layer never meet each other; falling copies meet only walls and bags.
    static void SetUpLayers(const FieldLayout& layout);

    // Builds everything in the current scene; uses the existing object pool
    // (ObjectPool::main()) or makes one.
    static FieldScene Build(const FieldLayout& layout = {});
};

}  // namespace hp
