#include "play/GameScene.h"

#include <algorithm>

#include "field/BubbleController.h"
#include "field/FieldScene.h"
#include "levels/LevelResources.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/world/BoxCollider2D.h"
#include "play/BaseCharacter.h"
#include "common/Constants.h"
#include "play/CountScore.h"
#include "play/GameController.h"
#include "common/Global.h"
#include "levels/LevelLoader.h"
#include "player/DataController.h"
#include "shooter/CannonController.h"
#include "shooter/TouchPad.h"
#include "ui/GameUI.h"
#include "ui/SpecialBulletBar.h"
#include "ui/MonkeyPowerBall.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameUILayout.h"

namespace hp {

namespace {

// Places on the cannon, in design pixels from the muzzle.
constexpr Vec2 kStorage{-150, -40};
constexpr Vec2 kCharacterField{-215, -150};
constexpr float kCharacterScale = 62;
constexpr Vec2 kBaseSize{184, 138};
constexpr Vec2 kBasePos{0, -92};
constexpr Vec2 kBarrelSize{72, 104};
// The barrel turns about its mouth, where the loaded ball sits and leaves from; its body reaches back into
// the dome, which is drawn over it.
constexpr Vec2 kBarrelPivot{0.5f, 0.8f};
constexpr float kGuideStart = 40;
// Room between the top bar and the border line the field hangs from.
constexpr float kTopMargin = 4;
// The cannon's pictures lie behind the balls it holds (those draw at order 0 of "Default").
constexpr int kBarrelOrder = -20;
constexpr int kBaseOrder = -10;
// Score bags: trigger boxes under the cannon, from wall to wall.
constexpr int kBags = 3;
constexpr float kBagY = -600;
constexpr float kBagHeight = 80;
// The touch area leaves the top bar and the bottom bar to the overlay.
constexpr float kTouchBottom = GameUILayout::bottomBarHeight;
constexpr float kTouchTop = GameUILayout::hudVisibleHeight;

void buildScene() { GameScene::Build(); }

}  // namespace

FieldLayout GameScene::Layout() {
    FieldLayout layout;
    layout.screenResolution = Constants::ScreenResolution;
    layout.worldScale = 1.0f / layout.screenResolution.x;
    // Row 0 hangs just below the overlay's top bar, which stays at the window's top on a taller window.
    layout.topOffset = GameUILayout::hudVisibleHeight + kTopMargin - ExtraHeight().top;
    // The cannon stays at the window's bottom.
    layout.muzzleY -= ExtraHeight().bottom;
    layout.monkeyPowerBar = Global::turnOnAnimMonkeyPowerBall;
    return layout;
}

GameScene::Extra GameScene::ExtraHeight() {
    const Rect vis = Screen::visibleDesignRect();
    Extra e;
    e.bottom = std::max(0.0f, -vis.y);
    e.top = std::max(0.0f, vis.y + vis.h - float(Screen::kDesignHeight));
    return e;
}

int GameScene::MapStandInLevel() {
    int level = 1;
    if (DataController* data = DataController::Instance()) level = std::max(1, int(data->Player.CurrentLevel));
    return LevelLoader::PlayableLevel(level);
}

GameScene::Parts GameScene::Build() {
    // The level screen works in the interface's reference resolution, whichever way the program started.
    Constants::ScreenResolution = {720, 1280};
    const FieldLayout layout = Layout();
    FieldScene field = FieldScene::Build(layout);
    BaseCharacter::RegisterTemplate(*field.pool, kCharacterScale);

    // The cannon at the muzzle's place, with its barrel, and the character's anchor beside it. It stands in
    // the world where the camera comes to rest (the camera rests at the field root's origin), so it travels in
    // with the field during the fly-in and joins the camera when the camera arrives.
    GameObject* c = GameObject::create("Cannon", &field.root->transform());
    c->transform().setLocalPosition({0, layout.muzzleY});
    GameObject* base = GameObject::create("CannonBase", &c->transform());
    base->transform().setLocalPosition(kBasePos);
    if (auto tex = Resources::loadTexture("Pictures/cannon_base")) {
        auto* s = base->addComponent<SpriteRenderer>(tex);
        s->setSize(kBaseSize);
        s->orderInLayer = kBaseOrder;
    }
    GameObject* barrel = GameObject::create("Barrel", &c->transform());
    if (auto tex = Resources::loadTexture("Pictures/cannon_barrel")) {
        auto* s = barrel->addComponent<SpriteRenderer>(tex);
        s->setSize(kBarrelSize);
        s->pivot = kBarrelPivot;
        s->orderInLayer = kBarrelOrder;
    }
    GameObject* storage = GameObject::create("Storage", &c->transform());
    storage->transform().setLocalPosition(kStorage);
    GameObject* characterField = GameObject::create("CharacterField", &c->transform());
    characterField->transform().setLocalPosition(kCharacterField);

    // The muzzle rides with the camera from the start: what the board works out from it while the camera flies
    // in (the colours of the first balls) looks from where the cannon will stand in view.
    GameObject* muzzle = GameObject::create("BulletBase", field.camera);
    muzzle->transform().setLocalPosition({0, layout.muzzleY});

    auto* cannon = c->addComponent<CannonController>();
    cannon->bulletBase = &muzzle->transform();
    cannon->field = field.controller;
    cannon->storage = &storage->transform();
    cannon->barrel = &barrel->transform();
    cannon->guideStartPosOffset = kGuideStart * layout.worldScale;

    // The level flow, wired into the field and the cannon.
    GameObject* flowObj = GameObject::create("GameController");
    auto* flow = flowObj->addComponent<GameController>();
    flow->bubbleController = field.controller;
    flow->CameraGame = field.camera;
    flow->characterField = &characterField->transform();
    flow->cannon = cannon;
    cannon->levelHooks = flow;
    field.controller->SetLevel(flow);
    field.controller->SetUI(flow);

    // Score bags catching the dropped bubbles below the cannon.
    const float width = 2 * layout.wallX * layout.cellSize;
    for (int i = 0; i < kBags; ++i) {
        GameObject* bag = GameObject::create("ScoreBag", field.camera);
        const float w = width / kBags;
        bag->transform().setLocalPosition({-width * 0.5f + w * (float(i) + 0.5f), kBagY - ExtraHeight().bottom});
        bag->addComponent<BoxCollider2D>(Vec2{w, kBagHeight})->setIsTrigger(true);
        auto* cs = bag->addComponent<CountScore>();
        cs->host = flow;
    }

    // The overlay, and under it the touch area over the field.
    GameUIOptions o;
    o.listener = flow;
    o.pool = field.pool;
    GameUI* ui = GameUI::create(o);
    flow->gameUI = ui;
    // The special-ball slots and the power bar under the field; their shop opens over the whole screen.
    flow->bulletBar = SpecialBulletBar::create(ui->BottomBar->gameObject(), flow, ui->gameObject());
    if (Global::turnOnAnimMonkeyPowerBall) {
        flow->bulletBar->gameObject()->setActive(false);
        flow->monkey = MonkeyPowerBall::create(ui->BottomBar->gameObject(), flow);
    }
    Canvas* touchCanvas = UiFactory::canvas("TouchCanvas", -1);
    Image* area = UiFactory::image(touchCanvas->gameObject(), "TouchArea",
                                   RectSpec::stretch(0, kTouchBottom, 0, kTouchTop), Color::clear());
    auto* pad = area->gameObject()->addComponent<TouchPad>();
    pad->cannon = cannon;

    Parts parts{flow, cannon, pad, ui};
    if (onBuilt) onBuilt(parts);
    return parts;
}

void GameScene::RegisterScenes() {
    // Level documents are text resources of the game's content.
    LevelResources::SetRoot(Resources::root());
    SceneManager::registerScene(kName, buildScene);
}

}  // namespace hp
