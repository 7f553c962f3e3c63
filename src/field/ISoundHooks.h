#pragma once
// How the field plays its sounds: by the name of the sound bank's field
// ("SfxBubbleBounce"); a name that holds a list ("SfxBallPops") plays one of
// its entries at random. The audio controller implements it and installs
// itself on the board controller (BubbleController::SetSound).
#include <string_view>

#include "common/SoundNames.h"

namespace hp {

class ISoundHooks {
public:
    virtual ~ISoundHooks() = default;
    virtual void PlaySingle(std::string_view sfx) = 0;
};

}  // namespace hp
