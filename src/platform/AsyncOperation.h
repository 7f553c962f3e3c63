#pragma once
// The progress of a scene loaded in the background (SceneManager::loadSceneAsync).
//
// `progress()` climbs from 0 towards 0.9 over a few frames while the load is
// "in the background"; then, if `allowSceneActivation` is set (the default),
// the switch happens at the end of a frame, progress becomes 1 and `isDone()`
// turns true. Holding `allowSceneActivation` false keeps it waiting at 0.9.
#include <functional>
#include <string>

namespace hp {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string scene) : scene_(std::move(scene)) {}

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return scene_; }
    bool allowSceneActivation = true;
    // Called once, right after the new scene has been built.
    std::function<void()> completed;

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    int framesLoading_ = 0;
};

}  // namespace hp
