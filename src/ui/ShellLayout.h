#pragma once
// Places, sizes, colours and timings of the program's shell: the splash
// screen, the preload screen, the home screen (with its settings and "more"
// panels and the editor buttons) and the scene switcher's transition overlay.
// Pictures are resource names of content/Pictures.
#include <array>
#include <string_view>

#include "platform/Math.h"
#include "platform/ui/RectSpec.h"

namespace hp {

struct ShellLayout {
    // ---- the scene switcher's overlay ----
    static constexpr int overlaySortOrder = 1000;
    static constexpr Color overlayColor = Color::rgb8(18, 28, 74);
    static constexpr float overlayFadeIn = 0.18f;
    static constexpr float overlayFadeOut = 0.25f;
    static constexpr RectSpec overlayBubble = RectSpec::at(Anchor::Center, {0, 40}, {150, 150});
    static constexpr RectSpec overlayText = RectSpec::at(Anchor::Center, {0, -90}, {600, 60});
    static constexpr float overlayTextSize = 40;
    static constexpr float overlaySpinDegreesPerSecond = 240;
    // The message of a screen that cannot be opened.
    static constexpr std::string_view loadFailedText = "This screen cannot be opened right now.";

    // ---- splash ----
    // The splash stays up at least this long, however fast the preload screen loads.
    static constexpr float splashSeconds = 1.2f;
    static constexpr Color splashTop = Color::rgb8(60, 150, 245);
    static constexpr Color splashBottom = Color::rgb8(24, 60, 150);
    static constexpr RectSpec splashMascot = RectSpec::at(Anchor::Center, {0, 60}, {260, 260});
    static constexpr RectSpec splashName = RectSpec::at(Anchor::Center, {0, -150}, {680, 140});
    static constexpr float splashNameSize = 110;
    static constexpr RectSpec splashMaker = RectSpec::at(Anchor::Bottom, {0, 90}, {600, 50});

    // ---- preload ----
    static constexpr std::string_view preloadBackground = "Pictures/background_1";
    static constexpr RectSpec preloadBar = RectSpec::at(Anchor::Bottom, {0, 260}, {520, 44});
    static constexpr RectSpec preloadCaption = RectSpec::at(Anchor::Bottom, {0, 320}, {600, 56});
    static constexpr Color barBack = Color::rgb8(20, 40, 90, 200);
    static constexpr Color barFill = Color::rgb8(255, 196, 40);
    // The bar eases to each new value over this time.
    static constexpr float preloadBarSeconds = 0.35f;

    // ---- home ----
    static constexpr std::string_view homeBackground = "Pictures/background_1";
    // The title: one letter on each bubble.
    static constexpr std::string_view titleLetters = "HEXPOP";
    static constexpr std::array<std::string_view, 6> titleBubbles{
        "Pictures/bubble_red", "Pictures/bubble_orange", "Pictures/bubble_yellow",
        "Pictures/bubble_green", "Pictures/bubble_blue", "Pictures/bubble_purple"};
    static constexpr RectSpec title = RectSpec::at(Anchor::Top, {0, -250}, {660, 150});
    static constexpr float titleBubbleSize = 112;
    static constexpr float titleLetterSize = 70;
    static constexpr RectSpec subtitle = RectSpec::at(Anchor::Top, {0, -400}, {600, 60});
    static constexpr float subtitleSize = 40;
    // Decorative bubbles around the title: picture, centre from the top middle, size.
    struct Deco { std::string_view picture; Vec2 at; float size; };
    static constexpr std::array<Deco, 7> decos{{{"Pictures/bubble_cyan", {-290, -110}, 70},
                                                 {"Pictures/bubble_bomb", {290, -130}, 80},
                                                 {"Pictures/rainbow_flower", {-300, -480}, 76},
                                                 {"Pictures/bubble_target", {300, -470}, 84},
                                                 {"Pictures/bubble_lightning", {-250, -640}, 60},
                                                 {"Pictures/bubble_plus3", {260, -650}, 64},
                                                 {"Pictures/bubble_warp", {-40, -90}, 58}}};
    static constexpr float decoBobUnits = 10;
    static constexpr float decoBobSeconds = 1.6f;

    static constexpr RectSpec mascot = RectSpec::at(Anchor::Bottom, {0, 560}, {230, 230});
    static constexpr RectSpec playButton = RectSpec::at(Anchor::Bottom, {0, 390}, {340, 140});
    static constexpr float playLabelSize = 68;
    static constexpr RectSpec levelCaption = RectSpec::at(Anchor::Bottom, {0, 268}, {500, 50});
    static constexpr float levelCaptionSize = 36;
    static constexpr Vec2 roundButtonSize{118, 118};
    static constexpr float roundIconSize = 60;
    static constexpr float buttonsY = 120;
    static constexpr std::array<float, 3> buttonsX{-220, 0, 220};

    // The settings and "more" panels: a column of pills above their button.
    static constexpr Vec2 pillSize{340, 88};
    static constexpr float pillStep = 100;
    static constexpr float panelBottom = 250;  // from the screen bottom to the lowest pill's bottom

    // Editor buttons (only with --editors), top right.
    static constexpr Vec2 editorButtonSize{250, 70};
    static constexpr float editorButtonsTop = -30;
    static constexpr float editorButtonStep = 84;
    static constexpr float editorButtonFont = 28;

    // The slide-in (units of the design frame).
    static constexpr float coverRise = 1500;
    static constexpr float coverSeconds = 0.5f;
    static constexpr float playDrop = 1000;
    static constexpr float playSeconds = 0.28f;
    static constexpr float pulseScale = 1.2f;
    static constexpr float pulseSeconds = 1.0f;
    static constexpr float buttonsDrop = 500;
    static constexpr float buttonsSeconds = 0.6f;
    static constexpr float buttonsStagger = 0.25f;

    // Addresses opened by the "more" panel.
    static constexpr std::string_view moreGamesAddress = "https://hexpop.example.org/games";
    static constexpr std::string_view followAddress = "https://hexpop.example.org/community";
};

}  // namespace hp
