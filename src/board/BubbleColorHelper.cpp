/*
 * Supplies a ball picture for each colour, in a plain and a warp version. LoadDefaultSprites fills
 * both arrays by enum value, making each warp picture from the plain one and a shared overlay, and
 * the getters index the same arrays. The painting is put off: composeWarp returns a texture whose
 * pixels are computed when needed, and remembers it for that pair of pictures. Replacing the plain
 * set through SetUpBallSet leaves the warp set as it was.
 */
#include "board/BubbleColorHelper.h"

#include <algorithm>
#include <vector>

#include "platform/Resources.h"
#include "platform/Texture.h"

namespace hp {

BubbleColorHelper* BubbleColorHelper::Instance = nullptr;

namespace {

// The colour ball with the warp overlay painted over it (same size pictures,
// "over" compositing); the overlay alone when the sizes differ.
std::shared_ptr<Texture> composeWarp(const std::shared_ptr<Texture>& ball, const std::shared_ptr<Texture>& overlay) {
    if (!ball) return overlay;
    // An overlay that is missing or of another size leaves the ball unpainted, because the loop
    // below uses one index for both pixel buffers.
    if (!overlay || overlay->width() != ball->width() || overlay->height() != ball->height()) return ball;
    // Every level loads the sprites again: the picture made for the same two pictures is made once.
    struct Made {
        std::weak_ptr<Texture> ball, overlay;
        std::shared_ptr<Texture> picture;
    };
    static std::vector<Made> made;
    std::erase_if(made, [](const Made& m) { return m.ball.expired() || m.overlay.expired(); });
    for (const Made& m : made)
        if (m.ball.lock() == ball && m.overlay.lock() == overlay) return m.picture;
    // Painted when first drawn (or read): a headless run seldom shows a warp ball, and its
    // two pictures need not be decoded until then.
    auto picture = Texture::fromSource(ball->width(), ball->height(), [ball, overlay] {
        // Works on a copy, so the plain ball keeps its own pixels. The captured shared pointers
        // keep both pictures alive however late this runs.
        std::vector<uint8_t> out = ball->pixels();
        const std::vector<uint8_t>& top = overlay->pixels();
        for (size_t i = 0; i + 3 < out.size(); i += 4) {
            const float a = top[i + 3] / 255.0f;
            if (a <= 0) continue;
            // With overlay alpha 128, a is about 0.502, so overlay 200 over ball 100 gives 100.4 +
            // 49.8, stored as 150.
            for (int k = 0; k < 3; ++k)
                out[i + k] = static_cast<uint8_t>(std::clamp(top[i + k] * a + out[i + k] * (1 - a), 0.0f, 255.0f));
            // The larger alpha wins: the ball stays opaque under a faint swirl, and the swirl
            // still shows where the ball is transparent.
            out[i + 3] = static_cast<uint8_t>(std::max<int>(out[i + 3], top[i + 3]));
        }
        return out;
    });
    made.push_back({ball, overlay, picture});
    return picture;
}

}  // namespace

const char* BubbleColorHelper::PictureName(BubbleColor color) {
    switch (color) {
        case BubbleColor::Red: return "Pictures/bubble_red";
        case BubbleColor::Blue: return "Pictures/bubble_blue";
        case BubbleColor::Yellow: return "Pictures/bubble_yellow";
        case BubbleColor::Green: return "Pictures/bubble_green";
        case BubbleColor::Cyan: return "Pictures/bubble_cyan";
        case BubbleColor::Orange: return "Pictures/bubble_orange";
        case BubbleColor::Purple: return "Pictures/bubble_purple";
        case BubbleColor::None: break;
    }
    // Reached for None and for any value outside the enum, so the result is never null.
    return "Pictures/bubble_blank";
}

void BubbleColorHelper::LoadDefaultSprites() {
    auto overlay = Resources::loadTexture("Pictures/warp_overlay");
    for (BubbleColor c : EnumValues<BubbleColor>::values) {
        const size_t i = static_cast<size_t>(c);
        // Must come before the warp entry, which is composed from this slot.
        colorSprites[i] = Resources::loadTexture(PictureName(c));
        warp_colorSprites[i] = c == BubbleColor::None ? Resources::loadTexture("Pictures/bubble_warp")
                                                      : composeWarp(colorSprites[i], overlay);
    }
}

std::shared_ptr<Texture> BubbleColorHelper::GetBubbleColorSprite(BubbleColor color) const {
    const int i = static_cast<int>(color);
    // Compared as a signed int, so a negative value is refused before the cast to size_t could
    // turn it into a huge index.
    return i >= 0 && i < static_cast<int>(colorSprites.size()) ? colorSprites[static_cast<size_t>(i)] : nullptr;
}

std::shared_ptr<Texture> BubbleColorHelper::GetBubbleWarpColorSprite(BubbleColor color) const {
    const int i = static_cast<int>(color);
    return i >= 0 && i < static_cast<int>(warp_colorSprites.size()) ? warp_colorSprites[static_cast<size_t>(i)]
                                                                    : nullptr;
}

void BubbleColorHelper::awake() { Instance = this; }

void BubbleColorHelper::onDestroy() {
    // If another helper woke before this one is destroyed, Instance already points to that one and
    // must stay.
    if (Instance == this) Instance = nullptr;
}

}  // namespace hp
