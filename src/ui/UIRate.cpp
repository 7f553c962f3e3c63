/*
 * Sets up a row of star pictures for a given rating, from scratch on each call. SetUp first stops
 * the tweens of each star and resets its scale, then treats it as earned or unearned according to
 * its index and the style. popIn adds the delayed entrance of earned stars.
 */
#include "ui/UIRate.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "ui/UiSound.h"

namespace hp {

namespace {
constexpr float kFadeSeconds = 0.1f;
}

void UIRate::SetUp(int rate, UIRateType type) {
    const int n = int(fillAvatars.size());
    // With three pictures, a rate of 5 becomes 3 and -1 becomes 0.
    rate_ = std::clamp(rate, 0, n);
    for (int i = 0; i < n; ++i) {
        Image* star = fillAvatars[size_t(i)];
        if (!star) continue;
        Tweens::kill(star->gameObject());
        star->transform()->setLocalScale({1, 1});
        if (i < rate_) {
            star->gameObject()->setActive(true);
            if (type == UIRateType::Replace && fillSprite) star->sprite = fillSprite;
            star->color = Color::white().withAlpha(0);
            UiTweens::fade(star, 1, kFadeSeconds).setUnscaled(true);
            // At the default effectDelay of 0.3 the stars start after 0.5, 0.8 and 1.1 s. A star
            // beyond the end of EffectSounds gets an empty name, which popIn plays as silence.
            if (type == UIRateType::Enable && hasEffect)
                popIn(star, effectDelay * float(i) + 0.5f, i < int(EffectSounds.size()) ? EffectSounds[size_t(i)] : "");
            continue;
        }
        if (type == UIRateType::Enable) {
            star->gameObject()->setActive(false);
            continue;
        }
        star->gameObject()->setActive(true);
        star->sprite = emptySprite ? emptySprite : fillSprite;
        star->color = Color::white().withAlpha(0);
        UiTweens::fade(star, emptyAlpha, kFadeSeconds).setUnscaled(true);
        // Reports only the first unearned star: with a rate of 2 out of three that is index 2, and
        // with a full rate there is none.
        if (i == rate_ && hasEffectOut && OnEffectOut) OnEffectOut(star->transform()->position());
    }
}

void UIRate::popIn(Image* star, float delay, const std::string& sound) {
    // Waits hidden, then grows in past its size and settles, with its sound.
    star->color = Color::white().withAlpha(0);
    star->transform()->setLocalScale({0.2f, 0.2f});
    // The fade and the growth run together, and the sound follows when the growth ends: for a
    // delay of 0.5 s it comes at 0.7 s, and the star has settled at 0.95 s.
    Tweens::sequence()
        .appendInterval(delay)
        .append(UiTweens::fade(star, 1, kFadeSeconds))
        .join(Tweens::scale(star->transform(), 1.15f, 0.2f).setEase(Ease::OutQuad))
        .appendCallback([sound] {
            if (!sound.empty()) UiSound::play(sound);
        })
        .append(Tweens::scale(star->transform(), 1.0f, 0.25f).setEase(Ease::OutBack))
        .setTarget(star->gameObject())
        .setUnscaled(true);
}

}  // namespace hp
