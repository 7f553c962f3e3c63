/*
 * Fills every sound field on construction and registers it under its own name, so that the lookup
 * in SfxRegistry can find it. The string must match the field's name, since callers ask by that
 * string. The number given to a list is how many numbered clips it has: 4 stands for SfxBallPops_1
 * to SfxBallPops_4.
 */
#include "services/GameSfxController.h"

namespace hp {

GameSfxController::GameSfxController() {
    Single(SfxBallShot, "SfxBallShot");
    Single(SfxPowerupShot, "SfxPowerupShot");
    Single(SfxSwitchBubble, "SfxSwitchBubble");
    List(SfxBallPops, "SfxBallPops", 4);
    Single(SfxBubbleBounce, "SfxBubbleBounce");
    Single(SfxBubbleBounceWooden2, "SfxBubbleBounceWooden2");
    List(SfxBubbles, "SfxBubbles", 3);
    Single(SfxTargetBall, "SfxTargetBall");
    List(SfxBrickCracks, "SfxBrickCracks", 3);
    List(SfxIceCracks, "SfxIceCracks", 3);
    Single(SfxMetal, "SfxMetal");
    Single(SfxMetalVanish, "SfxMetalVanish");
    Single(SfxMagicBrick, "SfxMagicBrick");
    Single(SfxExplosion1, "SfxExplosion1");
    Single(SfxExplosion2, "SfxExplosion2");
    Single(SfxLightning, "SfxLightning");
    Single(SfxRainbow, "SfxRainbow");
    Single(SfxRainbowFlower, "SfxRainbowFlower");
    Single(SfxShuriken, "SfxShuriken");
    Single(SfxHammer, "SfxHammer");
    Single(SfxBomb, "SfxBomb");
    Single(SfxTriBomb, "SfxTriBomb");
    Single(SfxDynamite, "SfxDynamite");
    List(SfxCompleteBallShots, "SfxCompleteBallShots", 3);
    List(SfxCompleteBallXs, "SfxCompleteBallXs", 3);
    Single(SfxPowerUpFill, "SfxPowerUpFill");
    Single(SfxPowerUpFull, "SfxPowerUpFull");
    Single(SfxPowerUpAdd, "SfxPowerUpAdd");
    // Set last, so the registry becomes reachable only when all its entries are filled.
    Instance = this;
}

GameSfxController::~GameSfxController() {
    // A newer registry may have taken the place; destroying the older one must then leave it
    // alone.
    if (Instance == this) Instance = nullptr;
}

}  // namespace hp
