#pragma once
// LevelTutorial shows the help pages of a level when it starts: the pages of
// every kind of TutorialPages that the level holds and that the player has
// not been shown yet, one after another in the tutorial popup, each pointing
// at its spot (the aiming area with the hand, the cannon, the first bubble of
// the kind in view). A kind's lesson is remembered in the settings store as
// soon as it starts, so it never comes again, also after a restart.
//
// The program switches tutorials on for players (`enabled`); the bot, the
// designers' level files and the tests that play levels go without them.
#include <functional>
#include <optional>
#include <vector>

#include "common/BubbleTypes.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "ui/TutorialPages.h"

namespace hp {

class SettingsStore;
class TutorialPopup;

class LevelTutorial : public Component {
public:
    static inline bool enabled = false;

    TutorialPopup* popup = nullptr;
    SettingsStore* store = nullptr;
    // Where a page's spot is on screen (design pixels); none: the page points at nothing.
    std::function<std::optional<Vec2>(TutorialPage::Spot, BubbleType)> locate;
    // Runs when the last page has closed.
    std::function<void()> onFinished;

    // Starts the lessons of the kinds in `kindsInLevel` not seen yet; false when there are none.
    bool StartFor(const std::vector<BubbleType>& kindsInLevel);
    bool isShowing() const { return showing_; }
    // The page on screen now (0-based) and how many this level shows.
    int pageIndex() const { return index_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The player has seen the lesson of `kind`.
    bool Seen(BubbleType kind) const;

private:
    struct Entry {
        BubbleType kind;
        TutorialPage page;
    };
    static float bodyFor(TutorialPage::Spot spot);
    void applySpot(const Entry& e);
    void setUpPage(int i);
    void next();

    std::vector<Entry> pages_;
    int index_ = -1;
    bool showing_ = false;
};

}  // namespace hp
