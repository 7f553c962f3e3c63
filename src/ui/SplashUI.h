#pragma once
// SplashUI is the first screen of the program ("Splash"): the mascot on a
// blue sky with the game's name, shown while the preload screen
// ("Scenes/_Preload") loads in the background. It checks the load every frame
// and lets it finish once the splash has been up for its minimum time.
#include <memory>

#include "platform/Component.h"

namespace hp {

class AsyncOperation;

class SplashUI : public Component {
public:
    static constexpr const char* kSceneName = "Splash";
    static constexpr const char* kNextScene = "Scenes/_Preload";

    static void RegisterScene();
    // Builds the splash screen in the current scene.
    static SplashUI* Build();

    // Seconds the splash stays up at least (0 in tests that hurry).
    float minSeconds = 1.2f;

    void start() override;
    void update(float dt) override;

private:
    std::shared_ptr<AsyncOperation> load_;
    float shown_ = 0;
};

}  // namespace hp
