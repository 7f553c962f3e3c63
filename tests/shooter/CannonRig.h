#pragma once
// The level screen as the cannon meets it, built from the field's layout: the
// object pool with the bubble templates, a root in design pixels scaled to
// world units, the camera with the top border line, the side walls and the
// cannon (muzzle, storage spot, the hamster beside it), the spawn field with
// its ceiling, the real board controller, the touch area on a canvas, and
// the level flow's stand-in. `start` plays the level start as the level flow
// does: field, first balls, colliders in view, guide lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingLevel.h"
#include "services/SoundController.h"
#include "ShooterFixture.h"
#include "board/BubbleMatrixControllerHelper.h"
#include "field/BubbleController.h"
#include "field/FieldLayout.h"
#include "bubbles/BubbleTemplates.h"
#include "levels/XMLLevel.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/ObjectPool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/world/CharacterAnimator.h"
#include "play/HamsterCharacter.h"
#include "common/Constants.h"
#include "shooter/CannonController.h"
#include "shooter/GuideLinerController.h"
#include "shooter/PixelFrame.h"
#include "shooter/TouchPad.h"

namespace hp::test {

class CannonRig : public ShooterFixture {
protected:
    static constexpr int kBorderLayerNo = 11;  // 10 is the falling copies'
    static constexpr float kTouchAreaBottom = 260;

    void SetUp() override {
        ShooterFixture::SetUp();
        SoundController::Heard = [this](std::string_view sfx) { level.heard(sfx); };
        Physics2D::setLayerName(kBorderLayer, "");
        Physics2D::setLayerName(kBorderLayerNo, "Border");
        Physics2D::setLayerName(layout.fallingLayer, "Falling");
        Physics2D::IgnoreLayerCollision(layout.fallingLayer, int(BubbleLayer::Hanging), true);
        Physics2D::IgnoreLayerCollision(layout.fallingLayer, int(BubbleLayer::CannonBase), true);
        Physics2D::setGravity({0, -9.8f});
        Constants::ScreenResolution = layout.screenResolution;

        pool = GameObject::create("Pool")->addComponent<ObjectPool>();
        BubbleTemplates::RegisterAll(*pool);

        root = GameObject::create("LevelRoot");
        root->transform().setLocalScale(layout.worldScale);
        camera = GameObject::create("Camera", &root->transform());
        camera->addComponent<Camera>()->orthographicSize = layout.cameraOrthographicSize();
        GameObject* anchor = GameObject::create("TopBorder", &camera->transform());
        anchor->transform().setLocalPosition({0, layout.topBorder()});
        for (float side : {-1.0f, 1.0f}) {
            GameObject* w = GameObject::create(side < 0 ? "BorderLeft" : "BorderRight", &camera->transform());
            w->transform().setLocalPosition({side * layout.wallX * layout.cellSize, 0});
            w->setTag(std::string(Tag::Border));
            w->setLayer(kBorderLayerNo);
            auto* box = w->addComponent<BoxCollider2D>(Vec2{layout.wallThickness, layout.wallHeight});
            box->setOffset({side * layout.wallThickness * 0.5f, 0});
        }
        GameObject* spawnField = GameObject::create("SpawnField", &root->transform());
        GameObject::create("FieldTop", &spawnField->transform());
        GameObject* ceiling = GameObject::create("BorderTop", &root->transform());
        ceiling->setTag(std::string(Tag::BorderTop));
        ceiling->setLayer(kBorderLayerNo);
        auto* top = ceiling->addComponent<BoxCollider2D>(Vec2{layout.screenResolution.x, layout.ceilingThickness});
        top->setOffset({0, layout.ceilingThickness * 0.5f});

        GameObject* fieldObj = GameObject::create("Field", &root->transform());
        field = fieldObj->addComponent<BubbleController>(layout);
        field->anchor = &anchor->transform();
        field->spawnField = &spawnField->transform();
        field->borderTop = &ceiling->transform();
        field->camera = &camera->transform();
        field->SetLevel(&level);

        GameObject* c = GameObject::create("Cannon", &camera->transform());
        c->transform().setLocalPosition({0, layout.muzzleY});
        GameObject* storage = GameObject::create("Storage", &c->transform());
        storage->transform().setLocalPosition({-150, -40});
        GameObject* hamster = HamsterCharacter::create(&c->transform());
        hamster->transform().setLocalPosition({-220, -120});
        GameObject* hand = GameObject::create("Hand", &hamster->transform());
        hand->transform().setLocalPosition({0.4f, 1.2f});
        cannon = c->addComponent<CannonController>();
        cannon->storage = &storage->transform();
        cannon->levelHooks = &level;
        cannon->character.AnimController = hamster->getComponent<CharacterAnimator>();
        cannon->character.HandField = &hand->transform();
        cannon->character.PlaceAnim = HamsterCharacter::placeAnimation();
        cannon->character.PlaceAnimDelay = HamsterCharacter::kPlaceReleaseTime;
        cannon->guideStartPosOffset = 40 * layout.worldScale;

        Canvas* canvas = UiFactory::canvas("LevelCanvas");
        Image* area = UiFactory::image(canvas->gameObject(), "TouchArea",
                                       RectSpec::stretch(0, kTouchAreaBottom, 0, 0), Color::clear());
        pad = area->gameObject()->addComponent<TouchPad>();
    }
    void TearDown() override {
        Physics2D::setLayerName(kBorderLayerNo, "");
        Physics2D::setLayerName(layout.fallingLayer, "");
        Physics2D::setGravity({0, 0});
        Constants::ScreenResolution = {float(Constants::ScreenWidth), float(Constants::ScreenHeight)};
        SoundController::Heard = nullptr;
        ShooterFixture::TearDown();
    }

    // A colour tile at (row, column).
    static XMLTile tile(int row, int col, BubbleColor c) { return {int(BubbleType::Color), int(c), row, col}; }

    // The level start: field, first balls during the (skipped) camera flight, then play.
    void start(const std::vector<XMLTile>& tiles, int rows = 10) {
        XMLLevel doc;
        doc.Rows = rows;
        doc.Columns = layout.columns;
        doc.TotalBalls = level.game.TotalBallCount;
        doc.Tiles = tiles;
        field->SetUpLevel(doc);
        cannon->SetUpGame();
        cannon->PrepareBall();
        engine().step();
        field->enableBallCollidersInCamera();
        cannon->isPending = false;
        cannon->SetUpStats();
        cannon->ResetGuideLiners();
        level.UpdateCurrentBall(0);
        field->SetCameraDistance();
        cannon->setStoreToFront();
        ASSERT_TRUE(waitReady());
    }
    // Runs frames until the cannon can fire (at most `seconds`).
    bool waitReady(float seconds = 3) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (ready()) return true;
            engine().step();
        }
        return ready();
    }
    bool ready() const {
        return cannon->IsAvailable() && cannon->isPrepareBallDone && !cannon->storeBalls.empty() &&
               cannon->checkShotIndex == cannon->shotIndex;
    }
    // Runs frames until `done` holds (at most `seconds`); true when it did.
    template <class F>
    bool runUntil(F done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            engine().step();
        }
        return done();
    }

    // The cannon and the touch area in design pixels of the screen.
    Vec2 cannonOnScreen() const { return PixelFrame::PixelToScreenPos(PixelFrame::WorldToPixel(cannon->transform()->position())); }
    // A screen point in the direction `lineAngle` (degrees from +x) from the cannon.
    Vec2 screenPointAt(float lineAngle, float distance = 500) const {
        const float a = lineAngle * kDeg2Rad;
        return cannonOnScreen() + Vec2{std::cos(a), std::sin(a)} * distance;
    }
    void send(const InputEvent& e) {
        Input::inject(e);
        engine().step();
    }
    // A player's tap: the press, then the release on the same spot a frame later.
    void tap(Vec2 p, int finger = 1) {
        send(InputEvent::pointerDown(p, finger));
        send(InputEvent::pointerUp(p, finger));
    }

    // The centre of a cell in world units.
    Vec2 cellWorld(int row, int col) const {
        return field->spawnField->localToWorld(BubbleMatrixControllerHelper::PositionForCell(row, col, field->Geometry()));
    }

    FieldLayout layout;
    RecordingLevel level{10};
    ObjectPool* pool = nullptr;
    GameObject* root = nullptr;
    GameObject* camera = nullptr;
    BubbleController* field = nullptr;
    CannonController* cannon = nullptr;
    TouchPad* pad = nullptr;
};

}  // namespace hp::test
