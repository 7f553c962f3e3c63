#pragma once
// Scenes by name: each scene is built by a function that creates its objects.
//
// "Scenes/X" and "X" name the same scene. `loadScene` switches at the end of
// the current frame: every object not marked dontDestroyOnLoad is destroyed
// (onDisable / onDestroy run, their sequences and tweens end), then the new
// scene's builder runs. Its components get awake/onEnable at once and start()
// before their first update on the next frame. `loadSceneAsync` does the same
// after a few frames of progress (see AsyncOperation). A load requested while
// another is pending replaces it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/AsyncOperation.h"

namespace hp {

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void registerScene(std::string_view name, Builder builder);
    static bool hasScene(std::string_view name);
    // "Scenes/Home" -> "Home".
    static std::string normalize(std::string_view name);

    // Returns false (and logs) for an unknown scene.
    static bool loadScene(std::string_view name);
    // Null (and a log line) for an unknown scene.
    static std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);

    // The scene built last (empty before the first load).
    static const std::string& activeSceneName();
    // A scene switch is waiting for the end of the frame.
    static bool switchPending();
    // Called after every scene has been built, with its name.
    static int addSceneLoadedListener(std::function<void(const std::string&)> fn);
    static void removeSceneLoadedListener(int id);

    // Engine hook at the end of every frame: advances async loads, performs a pending switch.
    static void endOfFrame();
    // Forgets pending loads and the active name (engine shutdown); registrations stay.
    static void reset();
    // Forgets the registrations too.
    static void clearRegistry();
};

}  // namespace hp
