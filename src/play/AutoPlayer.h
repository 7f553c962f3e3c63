#pragma once
// The autoplay bot: it plays the level screen through the same touch events a
// player sends (a press, a drag and a release over the touch area), refuses
// the save-me offer (so a loss stays a loss), writes one result line per
// level and goes on through a range of levels.
//
// Its aim comes from the game's own rules, not from a second simulation: it
// sweeps the cannon's angles with the guide line's walk (GuideWalk) and the
// landing-cell rule of a colour ball, and takes the landing that pops the
// most bubbles (with the ones that drop), else the one that joins the biggest
// group of the ball's colour, else the one that keeps the field highest up.
// Of the angles that land in the chosen cell it aims at the middle of the
// widest run, so that a small difference between the walk and the flight
// does not change the landing. Told to lose, it takes the landing that pops
// the fewest bubbles and joins the smallest group instead, so its balls run
// out with the field still full.
//
// When its best colour shot would pop nothing and a special-ball slot holds
// bullets (from the boosts or the power bar), it taps the slot and fires the
// bullet where it does the most: the rainbow where it completes the biggest
// groups, the others where the most bubbles stand around the one they hit.
//
// Fast (headless) it fires as soon as the field has settled; in a window it
// drags the aim visibly and leaves the result on screen for a moment.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "play/GameController.h"

namespace hp {

class BubbleController;
class CannonController;
class TouchPad;

class AutoPlayer : public Component {
public:
    struct Settings {
        bool fast = true;       // headless: no pauses, press and release in one go
        int lastLevel = 0;      // go on to the next level until this one (0: only the first)
        bool quitAtEnd = true;  // end the program after the last result
        // Where the result lines go (none: standard output).
        std::function<void(const std::string&)> print;
        // Game seconds after which a level that has not ended counts as lost.
        double giveUpSeconds = 900;
        // Lose on purpose: aim where nothing pops (for trying the balancer).
        bool lose = false;
    };

    // The planner's choice for the current ball.
    struct Aim {
        bool found = false;
        float lineAngle = 90;  // degrees counter-clockwise from +x
        Vec2 cell{-1000, -1000};
        int pops = 0;   // bubbles popped and dropped
        int group = 0;  // the colour group the ball joins, itself included
    };

    // Attaches a bot to every level screen from now on.
    static void Install(Settings settings);
    static void Uninstall();
    static bool Installed();

    // "level 3: won, score 12450, stars 3, balls left 6, shots 19, 41.2 s budget 25".
    static std::string FormatOutcome(const GameController::Outcome& o);
    // The best landing for the cannon's current ball; with `toLose` the worst
    // one: the fewest bubbles popped, then the smallest group joined.
    static Aim ChooseAim(const CannonController& cannon, const BubbleController& field, bool toLose = false);
    // A point of the touch area in the direction `lineAngle` from the cannon (design pixels).
    static Vec2 TouchPointFor(const CannonController& cannon, float lineAngle);

    GameController* controller = nullptr;
    CannonController* cannon = nullptr;
    TouchPad* touchPad = nullptr;
    int shotsFired = 0;

    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    bool ReadyToFire() const;
    // Taps a slot that holds bullets while a colour ball is current; true when it did.
    bool UseSlot();
    void Fire(float lineAngle);
    void OnOutcome(const GameController::Outcome& o);
    void MoveOn();

    double startedAt_ = 0;
    double readySince_ = -1;
    double nextActionAt_ = 0;
    bool dragging_ = false;
    Vec2 dragFrom_{}, dragTo_{};
    double dragStart_ = 0;
    bool finished_ = false;
    bool movedOn_ = false;
    double moveOnAt_ = -1;
    int lastShotIndex_ = -1;
};

}  // namespace hp
