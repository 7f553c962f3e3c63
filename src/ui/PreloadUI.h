#pragma once
// PreloadUI is the preload screen ("_Preload"): it mutes the sound output,
// asks the ad service for the open-game ad, prepares what the game should
// have ready before the first screen (one step per frame, the load bar
// following), counts the program's start in "count_open_games" (flushed at
// once), runs the start-up steps (the difficulty balancer reads its stored
// counters there), and when the bar has filled, restores the sound and opens
// "Home" (or "MapLevel" with the home screen switched off) directly.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace hp {

class Text;
class UIEnergyBar;

class PreloadUI : public Component {
public:
    static constexpr const char* kSceneName = "_Preload";

    // Something to prepare, with a name for the log.
    struct Preparation {
        std::string name;
        std::function<void()> prepare;
    };
    // What every preload screen prepares (set by the program at start-up).
    static inline std::vector<Preparation> preparations;
    // Steps run once the start has been counted, when the balancer is on
    // (Global::isUsingAIBalance): the balancer's read of its counters.
    static inline std::vector<std::function<void()>> startupSteps;
    // The start has been counted and the start-up steps have run in this run
    // (the editors' way back passes the preload screen again).
    static inline bool startCounted = false;

    static void RegisterScene();
    static PreloadUI* Build();

    UIEnergyBar* loadBar = nullptr;
    Text* caption = nullptr;
    std::vector<Preparation> skeletonsToLoad;
    float totalProgress = 0;
    int effectLoaded = 0;
    // The scene opened at the end ("" until then).
    std::string nextScene;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    Co coPrepare();
    void Finish();
    bool finished_ = false;
};

}  // namespace hp
