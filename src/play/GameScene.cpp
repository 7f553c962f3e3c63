#include "play/GameScene.h"

#include <algorithm>

#include "field/BubbleController.h"
#include "field/FieldScene.h"
#include "levels/LevelResources.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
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
#include "services/AdManager.h"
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
constexpr Vec2 kBaseSize{200, 150};
constexpr Vec2 kBasePos{0, -62};
constexpr Vec2 kBarrelSize{76, 120};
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

void buildMapStandIn() {
    // The map's own request: the quit advert for the next return home.
    if (AdManager* ads = AdManager::Instance) ads->RequestInterstitialQuitGame();
    if (Global::LevelFile.empty()) Global::Level = GameScene::MapStandInLevel();
    GameScene::Build();
}

}  // namespace

FieldLayout GameScene::Layout() {
    FieldLayout layout;
    layout.screenResolution = Constants::ScreenResolution;
    layout.worldScale = 1.0f / layout.screenResolution.x;
    // Row 0 hangs just below the overlay's top bar.
    layout.topOffset = GameUILayout::hudVisibleHeight + kTopMargin;
    layout.monkeyPowerBar = Global::turnOnAnimMonkeyPowerBall;
    return layout;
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

    // The cannon at the muzzle's place, with its barrel, and the character's anchor beside it.
    GameObject* c = GameObject::create("Cannon", field.camera);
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
        s->pivot = {0.5f, 0.25f};
        s->orderInLayer = kBarrelOrder;
    }
    GameObject* storage = GameObject::create("Storage", &c->transform());
    storage->transform().setLocalPosition(kStorage);
    GameObject* characterField = GameObject::create("CharacterField", &c->transform());
    characterField->transform().setLocalPosition(kCharacterField);

    auto* cannon = c->addComponent<CannonController>();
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
    field.controller->SetSound(flow);

    // Score bags catching the dropped bubbles below the cannon.
    const float width = 2 * layout.wallX * layout.cellSize;
    for (int i = 0; i < kBags; ++i) {
        GameObject* bag = GameObject::create("ScoreBag", field.camera);
        const float w = width / kBags;
        bag->transform().setLocalPosition({-width * 0.5f + w * (float(i) + 0.5f), kBagY});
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
    SceneManager::registerScene(kMapName, buildMapStandIn);
}

}  // namespace hp
