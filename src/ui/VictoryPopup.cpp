/*
 * Builds the popup shown after a won level and plays its star entrance. create makes the frame,
 * three star slots, the score texts, the ball row and the buttons. SetUp stores the rating and
 * fills in the texts, and ShowUp then schedules one delayed callback per earned star. SetUp
 * therefore has to come before ShowUp, which reads the stored rating.
 */
#include "ui/VictoryPopup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "ui/BallScrollUI.h"
#include "ui/PopupLayout.h"
#include "ui/UIButtonSimple.h"
#include "ui/UiSound.h"

namespace hp {

VictoryPopup* VictoryPopup::create(GameObject* parent, const std::string& name) {
    using L = PopupLayout;
    using V = VictoryPopupLayout;
    Frame f = buildFrame(parent, name, V::body, V::header, "Level");
    GameObject* c = f.content->gameObject();
    VictoryPopup* p = f.root->addComponent<VictoryPopup>();

    for (int i = 0; i < 3; ++i) {
        Image* slot = addStar(c, "StarSlot" + std::to_string(i + 1), V::stars[i], V::starTilt[i], V::starEmpty,
                              V::starEmptyBorder, V::starBorderWidth);
        // The lit star is a child of its empty slot and fills it, so it takes over the slot's
        // tilt. Its own rotation stays 0, or the tilt would count twice.
        Image* lit = addStar(slot->gameObject(), "Star", RectSpec::stretch(), 0, V::starLit, V::starBorder,
                             V::starBorderWidth);
        lit->useGradient = true;
        lit->gradientTop = V::starLitTop;
        lit->transform()->setLocalRotation(0);
        lit->gameObject()->setActive(false);
        p->stars[size_t(i)] = lit;
    }

    UiFactory::text(c, "ScoreCaption", V::scoreCaption, "SCORE", L::captionSize, L::captionColor)->bold = true;
    p->txtScore = UiFactory::text(c, "Score", V::score, "0", V::scoreSize, V::scoreColor);
    p->txtScore->bold = true;
    p->txtScore->outlineWidth = 4;
    p->txtScore->outlineColor = V::scoreOutline;
    p->txtScore->shadowOffset = {0, -4};
    p->txtScore->shadowColor = {0.6f, 0.3f, 0.0f, 0.35f};

    Image* best = UiFactory::panel(c, "BestScore", V::bestMark, V::bestColor, V::bestMark.sizeDelta.y * 0.5f, 4,
                                   Color::white());
    best->useGradient = true;
    best->gradientTop = {1.25f, 1.25f, 1.25f, 1};
    best->raycastTarget = false;
    Text* bestText = UiFactory::text(best->gameObject(), "Label", RectSpec::stretch(), "\u2605 NEW BEST! \u2605",
                                     V::bestSize, Color::white());
    bestText->bold = true;
    p->bestScoreMark = best->gameObject();

    BallScrollUI::Style row;
    row.ballSize = V::ballSize;
    row.ballCount = V::ballCount;
    row.contentExtra = V::ballRowExtra;
    row.track = V::ballTrack;
    row.pictures = {"Pictures/bubble_red",    "Pictures/bubble_yellow", "Pictures/bubble_blue",
                    "Pictures/bubble_green",  "Pictures/bubble_purple", "Pictures/bubble_orange",
                    "Pictures/bubble_cyan",   "Pictures/bubble_red",    "Pictures/bubble_green"};
    p->ballScroll = BallScrollUI::create(c, "BallScroll", V::ballRow, row);

    GameButtonStyle round = L::blue;
    round.round = true;
    round.fontSize = L::iconSize;
    p->btnHome = addButton(f, "Home", V::home, "\u2302", round);
    // The assignment replaces the whole style, so the round shape and the icon size must be set
    // again.
    round = L::orange;
    round.round = true;
    round.fontSize = L::iconSize;
    p->btnReplay = addButton(f, "Replay", V::replay, "\u21BB", round);
    p->btnNext = addButton(f, "Next", V::next, "Next \u25B6", L::green);
    // A double tap on one of these must not run its action twice.
    for (UIButtonSimple* b : {p->btnHome, p->btnReplay, p->btnNext}) b->isOneTimeInteractable = true;
    // Next is yes, home is no, replay is OK.
    p->btnYes = p->btnNext;
    p->btnNo = p->btnHome;
    p->btnOK = p->btnReplay;
    // The frame's title is the text that SetUp rewrites with the level number.
    p->txtLevel = f.title;
    p->attachFrame(f);
    // The level is over: the back key leaves it to the popup's buttons (it would close the popup and strand
    // the player on a finished board).
    p->IsClosedOnEsc = false;
    return p;
}

// Prepares the content without showing the stars: they are all switched off here, and ShowUp
// brings them in. A rating outside 0 to 3 is clamped, and a level of 0 or less gives the title
// "Victory" instead of a number.
void VictoryPopup::SetUp(int rating, long long score, bool isHighestScore, int level) {
    rating_ = std::clamp(rating, 0, 3);
    if (bestScoreMark) bestScoreMark->setActive(isHighestScore);
    if (txtScore) txtScore->setText(FormatN0(score));
    if (txtLevel) txtLevel->setText(level > 0 ? "Level " + std::to_string(level) : "Victory");
    for (Image* s : stars) s->gameObject()->setActive(false);
    starsShown_ = 0;
}

// Shows the popup through the base class, then resets the three stars and times the earned ones.
void VictoryPopup::ShowUp(const std::string& text, bool isYesNo, bool isStatus, bool isError) {
    using V = VictoryPopupLayout;
    SimplePopup::ShowUp(text, isYesNo, isStatus, isError);
    starsShown_ = 0;
    for (int i = 0; i < 3; ++i) {
        Image* s = stars[size_t(i)];
        // Stops tweens left from an earlier showing, which would go on changing the star's alpha
        // and scale.
        Tweens::kill(s->gameObject());
        s->gameObject()->setActive(false);
        // Indices start at 0, so a rating of 2 lights stars 0 and 1 and leaves star 2 switched
        // off.
        if (i >= rating_) continue;
        // The first star waits starFirstDelay alone, the third starFirstDelay plus twice
        // starDelay.
        const float delay = V::starFirstDelay + V::starDelay * static_cast<float>(i);
        // The star and its index are captured by value, so each callback keeps its own pair after
        // the loop has moved on.
        invoke(delay, [this, s, i] {
            using VL = VictoryPopupLayout;
            s->gameObject()->setActive(true);
            // The start values are set in the same callback that activates the star, so it is not
            // drawn at full size before the tweens take hold.
            s->setAlpha(0);
            s->transform()->setLocalScale(VL::starPopFrom);
            UiTweens::fade(s, 1, 0.1f);
            Tweens::scale(s->transform(), 1.0f, VL::starPopSeconds).setEase(Ease::OutBack);
            UiSound::play(starSounds[size_t(i)]);
            // Counts stars that have really appeared, not the rating: with a rating of 2 it goes
            // from 0 to 1 to 2 as the callbacks fire.
            ++starsShown_;
        });
    }
}

}  // namespace hp
