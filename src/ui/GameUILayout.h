#pragma once
// Every place, size, colour, font size and timing of the level screen's
// overlay: the top bar (settings gear and level, score with its star bar,
// balls left), the freed-target counter, the room kept for the bottom bar of
// special balls, the floating score and combo labels, the centre text and the
// background pictures. GameUI reads only these values.
#include <array>
#include <string_view>

#include "platform/Math.h"
#include "platform/ui/RectSpec.h"

namespace hp {

struct GameUILayout {
    // Top bar: a rounded band whose top corners sit above the screen edge.
    static constexpr float hudVisibleHeight = 176;
    static constexpr RectSpec hud = RectSpec::row(1, 44, hudVisibleHeight + 44);
    // Opaque: the rows scrolled up behind the bar must not show through it.
    static constexpr Color hudColor = Color::rgb8(36, 58, 150, 255);
    static constexpr Color hudTop{1.45f, 1.45f, 1.3f, 1};
    static constexpr Color hudBorder = Color::rgb8(255, 255, 255, 150);
    static constexpr float hudBorderWidth = 4;
    static constexpr float hudCorner = 44;

    // Level caption under the settings gear (the gear is the settings panel's).
    static constexpr RectSpec levelCaption = RectSpec::at(Anchor::TopLeft, {16, -136}, {112, 34});
    static constexpr float levelCaptionSize = 22;
    static constexpr Color captionColor = Color::rgb8(200, 216, 255);

    // Score and the star bar below it.
    static constexpr RectSpec scoreCaption = RectSpec::at(Anchor::Top, {0, -18}, {300, 30});
    static constexpr float scoreCaptionSize = 24;
    static constexpr RectSpec score = RectSpec::at(Anchor::Top, {0, -44}, {360, 64});
    static constexpr float scoreSize = 54;
    static constexpr Color scoreColor = Color::white();
    static constexpr Color scoreOutline = Color::rgb8(20, 30, 90);
    static constexpr RectSpec starBar = RectSpec::at(Anchor::Top, {0, -124}, {320, 30});
    static constexpr Color starBarBack = Color::rgb8(16, 26, 80, 230);
    static constexpr Color starBarFill = Color::rgb8(255, 176, 20);
    static constexpr float starBarSeconds = 0.35f;   // the bar's own animation time
    static constexpr float starSize = 60;
    static constexpr Color star = Color::rgb8(255, 214, 40);
    static constexpr Color starTop{1.0f, 1.15f, 1.6f, 1};
    static constexpr Color starBorder = Color::rgb8(190, 100, 0);
    static constexpr float starBorderWidth = 4;
    static constexpr float starPopScale = 2;
    static constexpr float starPopSeconds = 0.2f;
    // Default thresholds before the level sets its own (fractions of the three-star score).
    static constexpr std::array<float, 3> defaultStarThresholds{0.4f, 0.7f, 1.0f};

    // Balls left: a ball with the count, its caption below.
    static constexpr RectSpec ballCounter = RectSpec::at(Anchor::TopRight, {-22, -16}, {118, 118});
    static constexpr Color ball = Color::rgb8(255, 110, 70);
    static constexpr Color ballTop{1.2f, 1.55f, 1.5f, 1};
    static constexpr Color ballBorder = Color::rgb8(255, 255, 255);
    static constexpr float ballBorderWidth = 5;
    static constexpr float ballCountSize = 54;
    static constexpr RectSpec ballCaption = RectSpec::at(Anchor::TopRight, {-20, -136}, {122, 34});
    static constexpr float ballCaptionSize = 24;
    static constexpr float ballPulseScale = 1.2f;
    static constexpr float ballPulseSeconds = 0.2f;
    static constexpr int ballPulseHalfCycles = 6;

    // Freed targets: a pill under the top bar with the bird.
    static constexpr RectSpec targetCounter = RectSpec::at(Anchor::TopRight, {-16, -190}, {196, 74});
    static constexpr Color targetBack = Color::rgb8(255, 250, 238, 235);
    static constexpr Color targetBorder = Color::rgb8(255, 196, 84);
    static constexpr RectSpec targetIcon = RectSpec::at(Anchor::Left, {6, 2}, {66, 66});
    static constexpr std::string_view targetPicture = "Pictures/bird";
    static constexpr RectSpec targetText = RectSpec::stretch(76, 0, 12, 0);
    static constexpr float targetTextSize = 40;
    static constexpr Color targetTextColor = Color::rgb8(66, 72, 118);
    // A bird arriving makes the icon pulse: 1.35 x over 0.2 s, five half cycles.
    static constexpr float targetPulseScale = 1.35f;
    static constexpr float targetPulseSeconds = 0.2f;
    static constexpr int targetPulseHalfCycles = 5;

    // Room for the bar of special-ball slots.
    static constexpr float bottomBarHeight = 150;
    static constexpr RectSpec bottomBar = RectSpec::row(0, 0, bottomBarHeight);

    // Floating score labels.
    static constexpr Vec2 scoreTextBox{220, 54};
    static constexpr float scoreTextSize = 36;
    static constexpr Color scoreTextColor = Color::white();
    static constexpr Color scoreTextOutline = Color::rgb8(30, 40, 110);
    static constexpr float scoreTextDelay = 0.4f;      // after the caller's delay
    static constexpr float scoreTextRise = 70;
    static constexpr float scoreTextSeconds = 0.8f;
    static constexpr float scoreTextFadeSeconds = 0.3f;
    static constexpr float bagScoreRise = 20;          // above the bottom bar
    static constexpr float bagScoreJitter = 3;         // one of two heights
    // A score arriving within this time near a label still young joins it (one growing number per group
    // instead of "100" piled on "100").
    static constexpr float scoreMergeSeconds = 0.45f;
    static constexpr float scoreMergeDistance = 150;
    // Room kept between a floating label and the screen's sides, the top bar and the bottom edge.
    static constexpr float floatingMargin = 6;
    // Labels shrink to fit their box, but never below this share of their size.
    static constexpr float minFitScale = 0.4f;

    // Combo labels.
    static constexpr Vec2 comboBox{340, 130};
    static constexpr float comboSize = 48;
    static constexpr Color comboColor = Color::rgb8(255, 214, 40);
    static constexpr Color comboOutline = Color::rgb8(170, 60, 0);
    static constexpr float comboClampX = 240;          // from the screen's centre
    static constexpr float comboTopMargin = 70;        // below the top bar
    static constexpr float comboRise = 50;
    static constexpr float comboRiseSeconds = 0.2f;
    static constexpr float comboHoldSeconds = 0.3f;
    static constexpr float comboFadeSeconds = 0.2f;

    // The centre text effect.
    static constexpr RectSpec textEffect = RectSpec::at(Anchor::Center, {0, 40}, {700, 200});
    static constexpr float textEffectSize = 80;
    static constexpr Color textEffectOutline = Color::rgb8(40, 20, 80);
    static constexpr float textEffectOutlineWidth = 5;

    // Background.
    static constexpr std::array<std::string_view, 4> backgrounds{"Pictures/background_1", "Pictures/background_2",
                                                                 "Pictures/background_3", "Pictures/background_4"};
    static constexpr Color bgDark{0.2f, 0.2f, 0.2f, 1};
    static constexpr float bgFadeSeconds = 0.2f;

    static constexpr float confettiSeconds = 2;
};

}  // namespace hp
