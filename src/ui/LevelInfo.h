#pragma once
// LevelInfo is the level popup of the map: "Level N" on the ribbon, the stars
// earned so far popping in, the best score, and a play button that starts the
// level (a one-time button, so a double tap starts one load). The close
// button and the back key hide it.
#include <functional>
#include <string>

#include "ui/SimplePopup.h"

namespace hp {

class UIRate;

class LevelInfo : public SimplePopup {
public:
    static LevelInfo* create(GameObject* parent, const std::string& name);

    UIRate* rate = nullptr;
    Text* txtBest = nullptr;
    UIButtonSimple* btnPlay = nullptr;
    UIButtonSimple* btnClose = nullptr;
    // Starts the level (the map switches to the level screen).
    std::function<void()> onPlay;

    int level() const { return level_; }

    // Makes `level` the level to play (Global::Level), forgets boosts chosen for
    // another level, and shows its number, `rating` stars and `bestScore`.
    void SetUp(int level, int rating, long long bestScore = 0);
    void OnPlay();
    void ShowUp(const std::string& content = "", bool isYesNo = false, bool isStatus = false,
                bool isError = false) override;

private:
    int level_ = 0;
    int rating_ = 0;
};

}  // namespace hp
