/*
 * Builds the rate dialog, fits its texts and turns a button tap into an owner callback plus an
 * analytics event. create fills it with the built-in texts, and SetUp can be called again with
 * another language, measuring from the full sizes each time. ShowUp re-arms the one-time buttons
 * and restarts the star animation. A tap goes through press, which runs the callback, logs and
 * hides, in that order.
 */
#include "ui/RateGamePopup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/Analytics.h"
#include "ui/RateGameLayout.h"
#include "ui/UIButtonSimple.h"
#include "ui/XMLRate.h"

namespace hp {

namespace {
using R = RateGameLayout;

// Sets `t` to `text` on one line, smaller than `size` when it would not fit `width`.
void fitLine(Text* t, const std::string& text, float size, float minSize, float width) {
    // Each call starts again from the full size, so a short text after a long one grows back. The
    // size drops in steps of 2 and stops at the minimum even if the text is still too wide: a rate
    // label can go 42, 40, 38 and so on down to 20.
    t->setText(text);
    t->fontSize = size;
    while (t->fontSize > minSize && t->preferredWidth() > width) t->fontSize -= 2;
}

// Sets the wrapped message, smaller until it fits its box.
void fitBlock(Text* t, const std::string& text, float size, float minSize, float height) {
    // The text wraps, so its height is measured instead of its width. Steps of 1 from 31 down to
    // 22 allow nine reductions at most, against a box height of 860 - 282 - 228 = 350.
    t->setText(text);
    t->fontSize = size;
    while (t->fontSize > minSize && t->preferredHeight() > height) t->fontSize -= 1;
}
}  // namespace

RateGamePopup* RateGamePopup::create(GameObject* parent, const std::string& name) {
    using L = PopupLayout;
    // Text 0 is the message, 1 serves as both the title and the rate label, 2 is dislike and 3 is
    // no thanks; SetUp uses the same numbering.
    const XMLRate builtIn = XMLRate::BuiltIn();
    Frame f = buildFrame(parent, name, R::body, R::header, builtIn.Text(1));
    GameObject* c = f.content->gameObject();
    auto* p = f.root->addComponent<RateGamePopup>();
    p->txtTitle = f.title;
    // Stars are stored left to right, the order in which ShowUp delays them. The first sits at
    // (-200, -136) tilted by 20, the last at (200, -136) tilted by -20.
    for (size_t i = 0; i < R::stars.size(); ++i) {
        Image* s = addStar(c, "Star", RectSpec::at(Anchor::Top, R::stars[i], R::starSize), R::starTilt[i],
                           VictoryPopupLayout::starLit, VictoryPopupLayout::starBorder, 5);
        s->useGradient = true;
        s->gradientTop = VictoryPopupLayout::starLitTop;
        p->stars_.push_back(s);
    }
    p->txtContent = UiFactory::text(c, "Message", R::message, builtIn.Text(0), R::messageSize, L::messageColor);
    p->txtContent->wrap = true;
    p->txtContent->bold = true;
    p->txtContent->vAlign = Text::VAlign::Top;

    GameButtonStyle rate = L::green;
    rate.fontSize = R::rateLabelSize;
    p->btnRate = addButton(f, "Rate", R::rate, builtIn.Text(1), rate);
    GameButtonStyle small = L::red;
    small.fontSize = R::smallLabelSize;
    p->btnDislike = addButton(f, "Dislike", R::dislike, builtIn.Text(2), small);
    small = L::grey;
    small.fontSize = R::smallLabelSize;
    p->btnNoThanks = addButton(f, "NoThanks", R::noThanks, builtIn.Text(3), small);
    p->txtRateFiveStarButton = p->btnRate->label;
    p->txtDislikeButton = p->btnDislike->label;
    p->txtNoThanksButton = p->btnNoThanks->label;
    for (auto [b, code] : {std::pair{p->btnRate, kRate}, std::pair{p->btnDislike, kDislike},
                           std::pair{p->btnNoThanks, kNoThanks}}) {
        // A button takes one tap per showing, so a double tap cannot answer twice; ShowUp calls
        // ResetTap to make it usable again.
        b->isOneTimeInteractable = true;
        b->onPress.addListener([p, code = code] { p->press(code); });
    }
    p->attachFrame(f);
    // Comes last because it writes through the title, message and label pointers set above.
    p->SetUp(builtIn);
    return p;
}

void RateGamePopup::SetUp(const XMLRate& languages) {
    // The message's wrap width comes from the laid-out body.
    const bool wasActive = gameObject()->activeSelf();
    // Switched on for the layout pass and the measuring, then put back to its earlier state at the
    // end, so fitting a hidden dialog does not leave it showing.
    gameObject()->setActive(true);
    if (Canvas* c = Canvas::rootCanvasOf(gameObject())) c->updateLayout();
    fitLine(txtTitle, languages.Text(1), PopupLayout::titleSize, R::titleMinSize, R::titleMaxWidth);
    fitBlock(txtContent, languages.Text(0), R::messageSize, R::messageMinSize,
             R::messageHeight);
    // The label may use the button's width less the inset on both sides: 500 - 2 * 30 = 440 here,
    // and 248 - 60 = 188 for the two small buttons.
    fitLine(txtRateFiveStarButton, languages.Text(1), R::rateLabelSize, R::labelMinSize,
            R::rate.sizeDelta.x - 2 * R::labelInset);
    fitLine(txtDislikeButton, languages.Text(2), R::smallLabelSize, R::labelMinSize,
            R::dislike.sizeDelta.x - 2 * R::labelInset);
    fitLine(txtNoThanksButton, languages.Text(3), R::smallLabelSize, R::labelMinSize,
            R::noThanks.sizeDelta.x - 2 * R::labelInset);
    gameObject()->setActive(wasActive);
}

void RateGamePopup::ShowUp(const std::string& content, bool, bool, bool) {
    // The three flags passed by the caller are ignored; the base always gets false for them.
    SimplePopup::ShowUp(content, false, false, false);
    for (UIButtonSimple* b : {btnRate, btnDislike, btnNoThanks}) b->ResetTap();
    // The stars twinkle in from left to right.
    for (size_t i = 0; i < stars_.size(); ++i) {
        Image* s = stars_[i];
        // Ends a twinkle still running from an earlier showing, which would otherwise fight the
        // new one over the scale.
        Tweens::kill(s->gameObject());
        s->transform()->setLocalScale({0.3f, 0.3f});
        // Star i waits 0.3 + 0.12 * i seconds and then grows for 0.3: the first starts at 0.3, the
        // fifth at 0.78 and ends at 1.08.
        Tweens::sequence()
            .appendInterval(0.3f + R::starPopDelay * float(i))
            .append(Tweens::scale(s->transform(), 1.0f, 0.3f).setEase(Ease::OutBack))
            .setTarget(s->gameObject());
    }
}

void RateGamePopup::LogButton(int lvl, int code, const std::string& place) {
    Analytics::LogEvent("rate_dialog_ev", {{"rate_dialog_ev_level", std::to_string(lvl)},
                                           {"rate_dialog_ev_btn_clk", std::to_string(code)},
                                           {"rate_dialog_ev_from_where ", place}});
}

void RateGamePopup::press(ButtonCode code) {
    // A tap that arrives when the dialog is not open neither runs a callback nor logs an event.
    if (!isOpen()) return;
    const std::function<void()>& fn = code == kRate ? onRate : (code == kDislike ? onDislike : onNoThanks);
    if (fn) fn();
    // Logged after the callback, so level and where are reported as the callback leaves them.
    LogButton(level, int(code), where);
    Hide();
}

}  // namespace hp
