/*
 * Collects the help pages for the bubble kinds of a level that are not yet marked as seen, and
 * leads the player through them in one popup. StartFor fills pages_ and shows the first page; each
 * press of the OK button then calls next, which moves index_ on or, after the last page, hides the
 * popup and reports through onFinished. applySpot places the panel, mask and hand for a page. The
 * popup and the store must be set before StartFor can do anything.
 */
#include "ui/LevelTutorial.h"

#include <algorithm>

#include "bubbles/BubbleKinds.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "ui/LevelTutorialLayout.h"
#include "ui/TutorialPopup.h"
#include "ui/UIButtonSimple.h"

namespace hp {

bool LevelTutorial::Seen(BubbleType kind) const {
    // With no store, or no value stored under the key, the kind counts as not seen.
    return store && store->GetInt(TutorialPages::SeenKey(kind), 0) == 1;
}

bool LevelTutorial::StartFor(const std::vector<BubbleType>& kindsInLevel) {
    // A running tutorial refuses a new start, because pages_ and index_ are still in use.
    if (!enabled || !popup || !store || showing_) return false;
    pages_.clear();
    // Lessons follow the order of Kinds(), not that of the level's list, so a kind that the level
    // lists twice does not get a second lesson for it.
    for (BubbleType kind : TutorialPages::Kinds()) {
        if (std::find(kindsInLevel.begin(), kindsInLevel.end(), kind) == kindsInLevel.end() || Seen(kind)) continue;
        for (const TutorialPage& p : TutorialPages::For(kind)) pages_.push_back({kind, p});
        store->SetInt(TutorialPages::SeenKey(kind), 1);
        Log::info("tutorial of kind " + std::to_string(static_cast<int>(kind)));
    }
    if (pages_.empty()) return false;
    // One save covers all kinds marked in the loop, before the first page appears.
    store->Save();
    showing_ = true;
    index_ = 0;
    setUpPage(0);
    popup->ShowUp();
    return true;
}

void LevelTutorial::setUpPage(int i) {
    const Entry& e = pages_[size_t(i)];
    popup->SetUp(e.page.title, e.page.text, false, true);
    // With 3 pages, i = 2 is the last and gets "Got it!"; pages 0 and 1 get "Next".
    const bool last = i + 1 == pageCount();
    popup->btnOK->setLabel(last ? "Got it!" : "Next");
    popup->SetOnButtonOK([this] { next(); });
    applySpot(e);
}

void LevelTutorial::next() {
    if (!showing_) return;
    if (index_ + 1 >= pageCount()) {
        // Cleared before onFinished runs, so the callback finds the tutorial ended and may call
        // StartFor again.
        showing_ = false;
        popup->Hide();
        if (onFinished) onFinished();
        return;
    }
    ++index_;
    const Entry& e = pages_[size_t(index_)];
    const int i = index_;
    // The old page's hand and mask go first, so they do not point at a spot of the page before.
    popup->HideHandIcon();
    popup->HideMask();
    const bool last = i + 1 == pageCount();
    // The callbacks may run after this call has returned, so they capture the index and the spot
    // by value.
    popup->ShowNext(
        e.page.title, e.page.text, false, true,
        [this, i] {
            // Once the page is up: its buttons and its spot.
            popup->SetOnButtonOK([this] { next(); });
            applySpot(pages_[size_t(i)]);
        },
        [this, last, spot = e.page.spot] {
            popup->btnOK->setLabel(last ? "Got it!" : "Next");
            popup->SetContentPos(bodyFor(spot));
        });
}

float LevelTutorial::bodyFor(TutorialPage::Spot spot) {
    using L = LevelTutorialLayout;
    switch (spot) {
        case TutorialPage::Spot::AimArea: return L::bodyHigh;
        case TutorialPage::Spot::KindBubble: return L::bodyLow;
        // Shared by the cannon, the bullet slot and pages without a spot.
        default: return L::bodyMiddle;
    }
}

void LevelTutorial::applySpot(const Entry& e) {
    using L = LevelTutorialLayout;
    using Spot = TutorialPage::Spot;
    // Stays empty when locate is not set, the page has no spot or the spot is not found. The panel
    // is still placed then, but mask and hand are left out.
    std::optional<Vec2> at = locate && e.page.spot != Spot::None ? locate(e.page.spot, e.kind) : std::nullopt;
    popup->SetContentPos(bodyFor(e.page.spot));
    switch (e.page.spot) {
        case Spot::AimArea:
            if (at) {
                // Touches inside go through: the player can try aiming at once.
                popup->ShowMaskIcon(*at, L::aimShape, L::aimSize, false);
                if (e.page.hand) popup->ShowHandIcon(*at + L::handOffset, L::handRotation, L::handMoveY);
            }
            break;
        case Spot::Cannon:
            if (at) popup->ShowMaskIcon(*at, L::cannonShape, L::cannonSize, true);
            break;
        case Spot::KindBubble:
            // The kind's own picture beside the text.
            if (auto pic = Resources::loadTexture(std::string(BubbleKinds::Of(e.kind).picture))) popup->ShowContentImage(pic);
            if (at) {
                popup->ShowMaskIcon(*at, L::bubbleShape, L::bubbleSize, true);
                popup->ShowHandIcon(*at + L::bubbleHandOffset, 0, L::handMoveY);
            }
            break;
        case Spot::BulletSlot:
            // The bullet's picture beside the text, the hand on its slot.
            if (auto pic = Resources::loadTexture(std::string(BubbleKinds::Of(e.kind).picture))) popup->ShowContentImage(pic);
            if (at) {
                popup->ShowMaskIcon(*at, L::bubbleShape, L::slotSize, true);
                popup->ShowHandIcon(*at + L::slotHandOffset, 0, L::handMoveY);
            }
            break;
        case Spot::None:
            break;
    }
}

}  // namespace hp
