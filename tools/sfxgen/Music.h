#pragma once
// The game's music loops, composed by rule from a few settings per piece: tempo,
// key, chord progression and which instruments play. Each loop joins its own
// start without a gap or click.
#include <vector>

#include "Effects.h"

namespace sfx {

std::vector<NamedSound> makeMusic();

}  // namespace sfx
