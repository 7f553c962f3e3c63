#pragma once
// Every place, size, colour and text size of the ad network stand-in's
// sponsor card (the full-screen advert) and banner strip, in design pixels of
// the 720 x 1280 frame, and the sample sponsors they show in turn.
#include "platform/Math.h"
#include "platform/ui/RectSpec.h"

namespace hp {

struct SponsorCardLayout {
    // Above every screen of the game; the banner just below the card.
    static constexpr int cardSortOrder = 30000;
    static constexpr int bannerSortOrder = 29000;

    static constexpr Color backdrop{0.04f, 0.05f, 0.09f, 0.94f};
    static constexpr RectSpec card = RectSpec::at(Anchor::Center, {0, 0}, {640, 1080});
    static constexpr float cardCorner = 40;
    static constexpr float cardBorder = 5;

    static constexpr RectSpec badge = RectSpec::at(Anchor::TopLeft, {28, -28}, {82, 48});
    static constexpr Color badgeColor = Color::rgb8(255, 200, 40);
    static constexpr Color badgeText = Color::rgb8(60, 40, 0);
    static constexpr float badgeSize = 28;

    // The countdown ring and, once it has run out, the close button in its place.
    static constexpr RectSpec corner = RectSpec::at(Anchor::TopRight, {-28, -28}, {84, 84});
    static constexpr Color ringBack{0, 0, 0, 0.45f};
    static constexpr Color ringFill = Color::rgb8(255, 255, 255, 230);
    static constexpr float ringWidth = 8;
    static constexpr float countdownSize = 36;
    static constexpr Color closeColor = Color::rgb8(40, 44, 56);
    static constexpr Color closeBorder = Color::rgb8(235, 235, 240);
    static constexpr float closeSize = 40;

    static constexpr RectSpec hero = RectSpec::at(Anchor::Center, {0, 200}, {440, 440});
    static constexpr RectSpec heroInner = RectSpec::stretch(50, 50, 50, 50);
    static constexpr RectSpec heroStar = RectSpec::stretch(120, 120, 120, 120);
    static constexpr RectSpec title = RectSpec::at(Anchor::Center, {0, -100}, {580, 84});
    static constexpr float titleSize = 60;
    static constexpr RectSpec tagline = RectSpec::at(Anchor::Center, {0, -200}, {540, 100});
    static constexpr float taglineSize = 32;
    static constexpr RectSpec action = RectSpec::at(Anchor::Bottom, {0, 112}, {420, 112});
    static constexpr Color actionColor = Color::rgb8(76, 175, 80);
    static constexpr Color actionBorder = Color::rgb8(30, 90, 35);
    static constexpr float actionSize = 44;
    static constexpr RectSpec footer = RectSpec::at(Anchor::Bottom, {0, 48}, {580, 40});
    static constexpr float footerSize = 22;
    static constexpr Color footerColor{1, 1, 1, 0.7f};

    // The standard banner: the full width, 112 px high, at the bottom (or top) edge.
    static constexpr float bannerHeight = 112;
    static constexpr RectSpec bannerBadge = RectSpec::at(Anchor::Left, {20, 0}, {64, 40});
    static constexpr RectSpec bannerIcon = RectSpec::at(Anchor::Left, {100, 0}, {80, 80});
    static constexpr RectSpec bannerTitle = RectSpec::at(Anchor::Left, {200, 16}, {330, 44});
    static constexpr RectSpec bannerTagline = RectSpec::at(Anchor::Left, {200, -22}, {330, 34});
    static constexpr RectSpec bannerAction = RectSpec::at(Anchor::Right, {-20, 0}, {150, 72});
    static constexpr float bannerTitleSize = 32;
    static constexpr float bannerTaglineSize = 22;
    static constexpr float bannerActionSize = 30;

    struct Sponsor {
        const char* name;
        const char* tagline;
        const char* bannerLine;  // short enough for the banner strip
        const char* action;
        Color back, backTop, hero, heroInner, star;
    };
    static constexpr Sponsor sponsors[] = {
        {"Sunny Orchard", "Grow, pick and trade fruit in a valley that never sleeps.", "Fruit, friends and farms", "Play free",
         Color::rgb8(214, 92, 38), Color::rgb8(255, 170, 60), Color::rgb8(255, 214, 120), Color::rgb8(255, 140, 50),
         Color::rgb8(255, 250, 220)},
        {"Star Courier", "Deliver parcels across a galaxy of tiny planets.", "Parcels across the stars", "Launch",
         Color::rgb8(40, 52, 140), Color::rgb8(90, 120, 230), Color::rgb8(130, 170, 255), Color::rgb8(60, 80, 200),
         Color::rgb8(255, 235, 120)},
        {"Moss & Stone", "A quiet garden of puzzles, one stone at a time.", "Calm puzzles in a garden", "Try it",
         Color::rgb8(30, 110, 80), Color::rgb8(90, 190, 130), Color::rgb8(170, 230, 180), Color::rgb8(60, 150, 100),
         Color::rgb8(240, 255, 240)},
    };
    static constexpr int sponsorCount = int(sizeof(sponsors) / sizeof(sponsors[0]));
};

}  // namespace hp
