#pragma once
// VictoryPopup ends a won level: "Level N" on the ribbon, the stars earned
// popping in one after another with a bell each, the score in the game's
// number format, a "NEW BEST!" mark for a best score, and three buttons —
// home (leaves for the map), replay and next level. Each button works once
// per show, so a double tap cannot start two scene loads. Between the score
// and the buttons a row of colour balls runs across (a BallScrollUI: drag it
// sideways and the balls race).
#include <array>
#include <string>

#include "ui/SimplePopup.h"

namespace hp {

class BallScrollUI;

class VictoryPopup : public SimplePopup {
public:
    static VictoryPopup* create(GameObject* parent, const std::string& name);

    GameObject* bestScoreMark = nullptr;
    Text* txtScore = nullptr;
    Text* txtLevel = nullptr;
    std::array<Image*, 3> stars{};       // the earned stars (hidden until they pop in)
    UIButtonSimple* btnHome = nullptr;
    UIButtonSimple* btnReplay = nullptr;
    UIButtonSimple* btnNext = nullptr;
    BallScrollUI* ballScroll = nullptr;
    // Sound of each star as it lands.
    std::array<std::string, 3> starSounds{"SfxRatingStars_1", "SfxRatingStars_2", "SfxRatingStars_3"};

    // `rating` (0 to 3) stars, the score, the best-score mark and the title.
    void SetUp(int rating, long long score, bool isHighestScore, int level);
    int rating() const { return rating_; }
    // Stars that have landed so far in this show.
    int starsShown() const { return starsShown_; }

    void ShowUp(const std::string& content = "", bool isYesNo = true, bool isStatus = false,
                bool isError = false) override;

private:
    int rating_ = 0;
    int starsShown_ = 0;
};

}  // namespace hp
