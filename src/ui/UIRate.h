#pragma once
// UIRate is a row of star pictures showing a level's stars: on the map's
// nodes (`Replace`: earned stars take the full picture, the others the empty
// one) and in the level popup (`Enable`: only the earned stars are shown,
// popping in one after another with a sound when `hasEffect`). Its fades run
// on unscaled time, so a paused game still shows them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hp {

class Image;
class Texture;

enum class UIRateType { Enable = 0, Replace = 1 };

class UIRate : public Component {
public:
    std::vector<Image*> fillAvatars;
    std::shared_ptr<Texture> fillSprite;
    std::shared_ptr<Texture> emptySprite;
    float emptyAlpha = 1;
    bool hasEffect = false;
    bool hasEffectOut = false;
    float effectDelay = 0.3f;
    std::vector<std::string> EffectSounds{"", "", ""};
    std::function<void(Vec2)> OnEffectOut;

    // Shows `rate` stars (negative counts as 0) in the style `type`.
    void SetUp(int rate, UIRateType type);
    // Stars shown as earned by the last SetUp.
    int shownRate() const { return rate_; }

private:
    void popIn(Image* star, float delay, const std::string& sound);
    int rate_ = 0;
};

}  // namespace hp
