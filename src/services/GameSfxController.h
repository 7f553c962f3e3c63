#pragma once
// GameSfxController holds the sounds of play by name: shots, pops, bounces,
// the blockers' cracks, the power bubbles and bullets, the end-of-level
// burst and the power bar. Lists pick one of their clips at each play. The
// clips are the ones tools/sfxgen writes into content/Sounds.
#include "services/SfxRegistry.h"

namespace hp {

class GameSfxController : public SfxRegistry {
public:
    // The registry of this run (the most recently created one), or null.
    static inline GameSfxController* Instance = nullptr;

    GameSfxController();
    ~GameSfxController() override;

    SoundClip SfxBallShot;
    SoundClip SfxPowerupShot;
    SoundClip SfxSwitchBubble;
    SoundClip SfxBallPops;  // one of 4 at random
    SoundClip SfxBubbleBounce;
    SoundClip SfxBubbleBounceWooden2;
    SoundClip SfxBubbles;  // one of 3 at random
    SoundClip SfxTargetBall;
    SoundClip SfxBrickCracks;  // one of 3 at random
    SoundClip SfxIceCracks;  // one of 3 at random
    SoundClip SfxMetal;
    SoundClip SfxMetalVanish;
    SoundClip SfxMagicBrick;
    SoundClip SfxExplosion1;
    SoundClip SfxExplosion2;
    SoundClip SfxLightning;
    SoundClip SfxRainbow;
    SoundClip SfxRainbowFlower;
    SoundClip SfxShuriken;
    SoundClip SfxHammer;
    SoundClip SfxBomb;
    SoundClip SfxTriBomb;
    SoundClip SfxDynamite;
    SoundClip SfxCompleteBallShots;  // one of 3 at random
    SoundClip SfxCompleteBallXs;  // one of 3 at random
    SoundClip SfxPowerUpFill;
    SoundClip SfxPowerUpFull;
    SoundClip SfxPowerUpAdd;
};

}  // namespace hp
