#pragma once
// CoinPicture draws the game's coin (a gold disc with a star) under a parent:
// the counter, the shop's packs and the purchase confirmation all use it.
#include <string>

#include "platform/ui/RectSpec.h"

namespace hp {

class GameObject;
class Image;

class CoinPicture {
public:
    static Image* create(GameObject* parent, const std::string& name, const RectSpec& spec);
};

}  // namespace hp
