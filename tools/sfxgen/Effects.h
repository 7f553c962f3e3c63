#pragma once
// The recipes of the game's short sounds, one per sound-bank name.
#include <string>
#include <vector>

#include "Dsp.h"

namespace sfx {

struct NamedSound {
    std::string name;  // file name without extension, e.g. "SfxBallPops_2"
    Buffer samples;
};

// Every effect of the game, synthesised.
std::vector<NamedSound> makeEffects();

}  // namespace sfx
