#pragma once
// The shared look of every popup of the level screen: the dimming cover, the
// body panel with its header ribbon, texts, the button styles and the timings
// of showing and hiding. Each popup keeps its own places in its own struct
// below; the builders read only these values.
#include "platform/Math.h"
#include "platform/ui/RectSpec.h"

namespace hp {

// How a code-drawn game button looks (see UIButtonSimple).
struct GameButtonStyle {
    Color face = Color::rgb8(92, 196, 60);
    Color faceTop{1.3f, 1.3f, 1.3f, 1};   // gradient factor at the top of the face
    Color shadow = Color::rgb8(40, 120, 30);
    Color border = Color::rgb8(255, 255, 255, 200);
    float borderWidth = 4;
    float cornerRadius = 34;
    bool round = false;                    // an ellipse instead of a rounded box
    float shadowDepth = 8;                 // how far the darker base shows below the face
    float fontSize = 44;
    Color textColor = Color::white();
    Color textOutline = Color::rgb8(0, 0, 0, 90);
};

struct PopupLayout {
    // Cover and body.
    static constexpr Color cover = Color::rgb8(8, 12, 30, 255);
    static constexpr float coverAlpha = 0.75f;
    // The interface keeps the design width; the cover reaches this far past its sides, over a wider window.
    static constexpr float coverOverhang = 4000;
    static constexpr Color panel = Color::rgb8(255, 250, 238);
    static constexpr Color panelTop{1.0f, 1.0f, 1.0f, 1};
    static constexpr Color panelBorder = Color::rgb8(255, 196, 84);
    static constexpr float panelBorderWidth = 8;
    static constexpr float panelCorner = 48;
    static constexpr Color panelInner = Color::rgb8(255, 239, 205);

    // Header ribbon across the top edge of the body.
    static constexpr Vec2 headerSize{460, 104};
    static constexpr float headerRise = 42;       // how far it sticks out above the body
    static constexpr float headerCorner = 40;
    static constexpr float headerBorderWidth = 6;
    static constexpr Color headerBorder = Color::rgb8(255, 255, 255);
    static constexpr float titleSize = 54;
    static constexpr Color titleOutline = Color::rgb8(90, 40, 10, 200);

    static constexpr float messageSize = 40;
    static constexpr Color messageColor = Color::rgb8(66, 72, 118);
    static constexpr float captionSize = 30;
    static constexpr Color captionColor = Color::rgb8(150, 120, 90);

    // Buttons.
    static constexpr Vec2 wideButton{250, 108};
    static constexpr Vec2 roundButton{116, 116};
    static constexpr float buttonGap = 26;
    static constexpr float buttonsY = 48;         // bottom of the buttons above the body's bottom edge
    static constexpr float iconSize = 56;
    // Two wide buttons side by side, or one in the middle, along the bottom of a body.
    static constexpr RectSpec leftWide = RectSpec::at(Anchor::Bottom, {-(125 + 13), 48}, {250, 108});
    static constexpr RectSpec rightWide = RectSpec::at(Anchor::Bottom, {125 + 13, 48}, {250, 108});
    static constexpr RectSpec centerWide = RectSpec::at(Anchor::Bottom, {0, 48}, {280, 108});
    static constexpr GameButtonStyle green{};
    static constexpr GameButtonStyle orange{Color::rgb8(255, 150, 40), {1.25f, 1.25f, 1.25f, 1}, Color::rgb8(190, 85, 10)};
    static constexpr GameButtonStyle red{Color::rgb8(240, 80, 80), {1.25f, 1.25f, 1.25f, 1}, Color::rgb8(160, 35, 45)};
    static constexpr GameButtonStyle blue{Color::rgb8(60, 150, 245), {1.3f, 1.3f, 1.3f, 1}, Color::rgb8(25, 80, 170)};
    static constexpr GameButtonStyle grey{Color::rgb8(160, 168, 186), {1.2f, 1.2f, 1.2f, 1}, Color::rgb8(100, 106, 128)};

    // Showing: the body drops in from `dropHeight` above its place, fades in
    // and grows from `showStartScale`; the cover fades to coverAlpha.
    static constexpr float dropHeight = 400;
    static constexpr float showSeconds = 0.3f;
    static constexpr float showFadeSeconds = 0.15f;
    static constexpr float showStartScale = 0.7f;
    static constexpr float coverInSeconds = 0.2f;
    // Hiding: cover out, body out after a pause, body moves back up.
    static constexpr float coverOutSeconds = 0.1f;
    static constexpr float hideFadeDelay = 0.2f;
    static constexpr float hideFadeSeconds = 0.1f;
    static constexpr float hideMoveSeconds = 0.2f;

    // Button press look.
    static constexpr float pressSeconds = 0.1f;
    static constexpr float pressDarken = 0.8f;
    static constexpr float pressDepth = 5;
    static constexpr float pressScale = 0.98f;
};

// The notice popup (short messages) and the confirmation popup.
struct NoticePopupLayout {
    static constexpr RectSpec body = RectSpec::at(Anchor::Center, {0, 40}, {580, 380});
    static constexpr RectSpec message = RectSpec::stretch(40, 170, 40, 50);
    static constexpr Color header = Color::rgb8(60, 150, 245);
};

struct ConfirmPopupLayout {
    static constexpr RectSpec body = RectSpec::at(Anchor::Center, {0, 40}, {580, 400});
    static constexpr RectSpec message = RectSpec::stretch(30, 180, 30, 60);
    static constexpr float messageSize = 62;
    static constexpr Color header = Color::rgb8(255, 150, 40);
};

struct LevelErrorPopupLayout {
    static constexpr RectSpec body = RectSpec::at(Anchor::Center, {0, 40}, {620, 620});
    static constexpr Color header = Color::rgb8(230, 70, 80);
    static constexpr RectSpec mark = RectSpec::at(Anchor::Top, {0, -90}, {130, 130});
    static constexpr Color markColor = Color::rgb8(240, 80, 80);
    static constexpr float markSize = 96;
    static constexpr RectSpec message = RectSpec::stretch(44, 180, 44, 250);
    static constexpr float messageSize = 32;
    static constexpr Vec2 button{330, 108};
};

struct VictoryPopupLayout {
    static constexpr RectSpec body = RectSpec::at(Anchor::Center, {0, 10}, {620, 800});
    static constexpr Color header = Color::rgb8(255, 170, 30);
    // Star places: left, middle, right (from the top of the body), their sizes and tilts.
    static constexpr RectSpec stars[3] = {RectSpec::at(Anchor::Top, {-175, -118}, {150, 150}),
                                          RectSpec::at(Anchor::Top, {0, -78}, {190, 190}),
                                          RectSpec::at(Anchor::Top, {175, -118}, {150, 150})};
    static constexpr float starTilt[3] = {14, 0, -14};
    static constexpr Color starLit = Color::rgb8(255, 214, 40);
    static constexpr Color starLitTop{1.0f, 1.15f, 1.6f, 1};
    static constexpr Color starBorder = Color::rgb8(214, 120, 0);
    static constexpr Color starEmpty = Color::rgb8(226, 208, 178);
    static constexpr Color starEmptyBorder = Color::rgb8(200, 176, 140);
    static constexpr float starBorderWidth = 6;
    // Each earned star pops in after the one before.
    static constexpr float starFirstDelay = 0.5f;
    static constexpr float starDelay = 0.3f;
    static constexpr float starPopSeconds = 0.35f;
    static constexpr float starPopFrom = 2.2f;

    static constexpr RectSpec scoreCaption = RectSpec::at(Anchor::Top, {0, -290}, {400, 44});
    static constexpr RectSpec score = RectSpec::at(Anchor::Top, {0, -330}, {560, 96});
    static constexpr float scoreSize = 76;
    static constexpr Color scoreColor = Color::rgb8(255, 120, 30);
    static constexpr Color scoreOutline = Color::rgb8(255, 255, 255);
    static constexpr RectSpec bestMark = RectSpec::at(Anchor::Top, {0, -436}, {300, 62});
    static constexpr Color bestColor = Color::rgb8(240, 70, 120);
    static constexpr float bestSize = 34;

    static constexpr RectSpec home = RectSpec::at(Anchor::Bottom, {-203, 48}, {116, 116});
    static constexpr RectSpec replay = RectSpec::at(Anchor::Bottom, {-67, 48}, {116, 116});
    static constexpr RectSpec next = RectSpec::at(Anchor::Bottom, {136, 48}, {250, 116});

    // The ball scroller between the score and the buttons: colour balls running across, which a drag sideways
    // makes race for a second.
    static constexpr RectSpec ballRow = RectSpec{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -567}, {540, 64}};
    static constexpr float ballSize = 52;
    static constexpr int ballCount = 10;
    static constexpr float ballRowExtra = 60;
    static constexpr Color ballTrack = Color::rgb8(236, 214, 172);
};

struct DefeatPopupLayout {
    static constexpr RectSpec body = RectSpec::at(Anchor::Center, {0, 20}, {620, 660});
    static constexpr Color header = Color::rgb8(100, 120, 190);
    static constexpr RectSpec stars[3] = {RectSpec::at(Anchor::Top, {-150, -175}, {120, 120}),
                                          RectSpec::at(Anchor::Top, {0, -140}, {150, 150}),
                                          RectSpec::at(Anchor::Top, {150, -175}, {120, 120})};
    static constexpr float starTilt[3] = {14, 0, -14};
    static constexpr RectSpec title = RectSpec::at(Anchor::Top, {0, -320}, {560, 80});
    static constexpr float titleSize = 60;
    static constexpr Color titleColor = Color::rgb8(230, 80, 90);
    static constexpr RectSpec message = RectSpec::at(Anchor::Top, {0, -396}, {560, 56});
    static constexpr RectSpec home = RectSpec::at(Anchor::Bottom, {-162, 48}, {116, 116});
    static constexpr RectSpec replay = RectSpec::at(Anchor::Bottom, {70, 48}, {300, 116});
    static constexpr float replaySize = 40;
};

struct SaveMePopupLayout {
    static constexpr RectSpec body = RectSpec::at(Anchor::Center, {0, 20}, {620, 740});
    static constexpr Color header = Color::rgb8(240, 80, 150);
    static constexpr RectSpec message = RectSpec::at(Anchor::Top, {0, -96}, {560, 100});
    static constexpr float messageSize = 36;
    // The countdown: a ring that empties around the seconds left.
    static constexpr RectSpec ring = RectSpec::at(Anchor::Top, {0, -220}, {230, 230});
    static constexpr float ringWidth = 22;
    static constexpr Color ringBack = Color::rgb8(236, 222, 196);
    static constexpr Color ringFull = Color::rgb8(92, 196, 60);
    static constexpr Color ringLow = Color::rgb8(240, 80, 80);
    static constexpr float ringLowFraction = 0.35f;   // below this share of the time the ring turns red
    static constexpr float numberSize = 110;
    static constexpr Color numberColor = Color::rgb8(66, 72, 118);
    static constexpr RectSpec take = RectSpec::at(Anchor::Bottom, {0, 150}, {380, 120});
    static constexpr RectSpec refuse = RectSpec::at(Anchor::Bottom, {0, 44}, {280, 88});
    static constexpr float refuseSize = 34;
    static constexpr float tickPulse = 1.12f;     // the number grows a little on every new second
    static constexpr float tickSeconds = 0.15f;
    static constexpr int extraBalls = 5;
};

}  // namespace hp
