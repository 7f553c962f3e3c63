#pragma once
// Places, sizes, colours and values of the coin counter, the coin shop, the
// purchase confirmation and the offer popup.
#include "platform/Math.h"
#include "platform/ui/RectSpec.h"

namespace hp {

struct CoinShopLayout {
    // The coin counter: a pill with a coin and the player's coins.
    static constexpr RectSpec counter = RectSpec::at(Anchor::Top, {0, -30}, {230, 78});
    static constexpr Color counterBack = Color::rgb8(40, 50, 100, 200);
    static constexpr Color counterBorder = Color::rgb8(255, 214, 90);
    static constexpr float counterTextSize = 38;
    static constexpr RectSpec counterCoin = RectSpec::at(Anchor::Left, {-6, 0}, {84, 84});
    static constexpr RectSpec counterText = RectSpec::stretch(78, 0, 50, 0);
    static constexpr RectSpec counterPlus = RectSpec::at(Anchor::Right, {-8, 0}, {52, 52});

    // A coin drawn in code.
    static constexpr Color coin = Color::rgb8(255, 196, 40);
    static constexpr Color coinTop{1.3f, 1.25f, 1.0f, 1};
    static constexpr Color coinBorder = Color::rgb8(200, 120, 20);
    static constexpr Color coinMark = Color::rgb8(255, 244, 190);

    // The shop: three packs and a free-coins offer.
    static constexpr RectSpec shopBody = RectSpec::at(Anchor::Center, {0, 20}, {620, 820});
    static constexpr Color shopHeader = Color::rgb8(255, 170, 30);
    static constexpr Vec2 packSize{540, 126};
    static constexpr float packsTop = -96;
    static constexpr float packStep = 142;
    static constexpr Color packBack = Color::rgb8(255, 250, 238);
    static constexpr Color packBorder = Color::rgb8(255, 196, 84);
    static constexpr float packTextSize = 38;
    static constexpr Vec2 packButton{190, 92};
    static constexpr int packCoins[3] = {2000, 6000, 15000};
    static constexpr const char* packPrices[3] = {"$1.99", "$4.99", "$9.99"};
    static constexpr RectSpec freeCoins = RectSpec::at(Anchor::Bottom, {0, 180}, {440, 104});
    static constexpr RectSpec close = RectSpec::at(Anchor::Bottom, {0, 48}, {250, 100});
    static constexpr const char* notAvailable = "Buying coins is not available yet. Nothing was charged.";

    // Watching one advert from the offer pays this many coins.
    static constexpr int offerCoins = 50;

    // The purchase confirmation: a picture and "x" and the quantity.
    static constexpr RectSpec confirmBody = RectSpec::at(Anchor::Center, {0, 40}, {520, 540});
    static constexpr Color confirmHeader = Color::rgb8(92, 196, 60);
    static constexpr RectSpec confirmAvatar = RectSpec::at(Anchor::Center, {-70, 40}, {140, 140});
    static constexpr RectSpec confirmNum = RectSpec::at(Anchor::Center, {90, 40}, {200, 100});
    static constexpr float confirmNumSize = 64;

    // The offer: a picture and a question.
    static constexpr RectSpec offerBody = RectSpec::at(Anchor::Center, {0, 40}, {580, 560});
    static constexpr Color offerHeader = Color::rgb8(160, 90, 230);
    static constexpr RectSpec offerPicture = RectSpec::at(Anchor::Top, {0, -96}, {150, 150});
    static constexpr RectSpec offerText = RectSpec::stretch(40, 170, 40, 260);
};

}  // namespace hp
