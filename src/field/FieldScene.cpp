/*
 * Build makes the whole field in one pass. Collision layers, pool and ball templates come first,
 * then the object tree, and the controller last, because it is handed transforms made in the
 * earlier steps. The walls and the top anchor hang from the camera and move with it, while the
 * spawn field, ceiling and controller hang from the root. The returned FieldScene is a plain set
 * of pointers into that tree, and copying it copies no objects.
 */
#include "field/FieldScene.h"

#include "common/BubbleTypes.h"
#include "board/BubbleColorHelper.h"
#include "field/BubbleController.h"
#include "bubbles/BubbleTemplates.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Physics2D.h"
#include "platform/world/PhysicsWorld.h"

namespace hp {

void FieldScene::SetUpLayers(const FieldLayout& layout) {
    const int cannon = static_cast<int>(BubbleLayer::CannonBase);
    const int hanging = static_cast<int>(BubbleLayer::Hanging);
    Physics2D::setLayerName(cannon, "CannonBase");
    Physics2D::setLayerName(hanging, "Hanging");
    Physics2D::setLayerName(layout.fallingLayer, "FallingBall");
    // Cannon against hanging is not switched off here, since a shot ball has to meet the balls of
    // the field.
    Physics2D::IgnoreLayerCollision(cannon, cannon);
    Physics2D::IgnoreLayerCollision(layout.fallingLayer, cannon);
    Physics2D::IgnoreLayerCollision(layout.fallingLayer, hanging);
    Physics2D::IgnoreLayerCollision(layout.fallingLayer, layout.fallingLayer);
}

FieldScene FieldScene::Build(const FieldLayout& layout) {
    FieldScene s;
    PhysicsWorld::get();  // hooked to the running engine's fixed step
    SetUpLayers(layout);

    s.pool = ObjectPool::main();
    if (!s.pool) s.pool = GameObject::create("ObjectPool")->addComponent<ObjectPool>();
    // RegisterAll is passed only the pool, so the picture size and falling layer must already
    // stand in the shared settings when it runs.
    BubbleTemplates::settings.pictureSize = layout.ballPictureSize;
    BubbleTemplates::settings.fallingLayer = layout.fallingLayer;
    BubbleTemplates::RegisterAll(*s.pool);

    s.root = GameObject::create("Field");
    // Everything below the root inherits this scale, so the positions and box sizes that follow
    // are in layout units.
    s.root->transform().setLocalScale(layout.worldScale);

    GameObject* cam = GameObject::create("CameraGame", &s.root->transform());
    s.camera = &cam->transform();
    s.cameraComponent = cam->addComponent<Camera>();
    s.cameraComponent->orthographicSize = layout.cameraOrthographicSize();

    GameObject* anchor = GameObject::create("TopBorder", s.camera);
    anchor->transform().setLocalPosition({0, layout.topBorder()});
    s.anchor = &anchor->transform();

    // Walls: boxes whose inner faces stand at -/+ wallX * cellSize.
    const float wallX = layout.wallX * layout.cellSize;
    // Side is -1 for the left wall and 1 for the right. The offset pushes each box outward by half
    // its thickness: with wallX at 5 and a thickness of 2, the right box covers x 5 to 7 and the
    // left one -7 to -5.
    for (int side = -1; side <= 1; side += 2) {
        GameObject* wall = GameObject::create(side < 0 ? "BorderLeft" : "BorderRight", s.camera);
        wall->setTag(std::string(Tag::Border));
        wall->transform().setLocalPosition({side * wallX, 0});
        auto* box = wall->addComponent<BoxCollider2D>(Vec2{layout.wallThickness, layout.wallHeight});
        box->setOffset({side * layout.wallThickness * 0.5f, 0});
        (side < 0 ? s.borderLeft : s.borderRight) = &wall->transform();
        // The wall's upper reach, for shots that climb far above the screen
        // (off until the board controller finds the field that deep).
        GameObject* upper = GameObject::create(side < 0 ? "BorderLeftUpper" : "BorderRightUpper", &wall->transform());
        upper->setTag(std::string(Tag::Border));
        // Centres the upper box so that it starts exactly where the wall ends. With a height of 20
        // and a reach of 100 the centre is at 60, so it covers y 10 to 110 above a wall that
        // covers -10 to 10.
        upper->transform().setLocalPosition({0, 0.5f * (layout.wallHeight + layout.wallReach)});
        auto* reach = upper->addComponent<BoxCollider2D>(Vec2{layout.wallThickness, layout.wallReach});
        reach->setOffset({side * layout.wallThickness * 0.5f, 0});
        upper->setActive(false);
    }

    GameObject* field = GameObject::create("SpawnField", &s.root->transform());
    s.spawnField = &field->transform();
    GameObject::create("FieldTop", s.spawnField);

    GameObject* ceiling = GameObject::create("BorderTop", &s.root->transform());
    ceiling->setTag(std::string(Tag::BorderTop));
    // Wide enough to cover both walls to their outer faces: 5 and 2 as above give 14, from -7 to
    // 7. The offset lifts the box by half its thickness, which leaves its underside at the
    // object's own position.
    auto* lid = ceiling->addComponent<BoxCollider2D>(Vec2{2 * wallX + 2 * layout.wallThickness, layout.ceilingThickness});
    lid->setOffset({0, layout.ceilingThickness * 0.5f});
    s.borderTop = &ceiling->transform();

    GameObject* ctlObj = GameObject::create("BubbleController", &s.root->transform());
    s.colors = ctlObj->addComponent<BubbleColorHelper>();
    s.colors->LoadDefaultSprites();
    s.controller = ctlObj->addComponent<BubbleController>(layout);
    // These links are set only after addComponent has returned, so the controller's constructor
    // cannot rely on them.
    s.controller->anchor = s.anchor;
    s.controller->spawnField = s.spawnField;
    s.controller->borderLeft = s.borderLeft;
    s.controller->borderRight = s.borderRight;
    s.controller->borderTop = s.borderTop;
    s.controller->camera = s.camera;
    return s;
}

}  // namespace hp
