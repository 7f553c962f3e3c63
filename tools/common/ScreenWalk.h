#pragma once
// What the project's screenshot walks (shellshot, mapshot) share: a folder the
// pictures go to, one PNG per stop named by its number and name, stepping the
// game until a stop is reached (a stop missed in time is reported and fails
// the walk), the program started as its play command starts it, the home
// screen, a tap where a player's finger would land and the back key.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "play/GameProgram.h"
#include "ui/HomeUI.h"

namespace hp::walk {

inline std::filesystem::path gFolder;
inline int gShots = 0;
inline bool gOk = true;

// The game as its play command starts it, with `args` on its command line (headless when `headless`), up to the
// first scene built; null (after a message naming `tool`) when it cannot start.
inline std::unique_ptr<Engine> startProgram(const std::vector<std::string>& args, bool headless, const char* tool) {
    const Application::Setup setup = GameProgram::MakeSetup();
    EngineConfig cfg;
    if (setup.configure(args, cfg)) return nullptr;
    cfg.headless = headless;
    auto engine = std::make_unique<Engine>(cfg);
    std::string err;
    if (!engine->init(&err)) {
        std::fprintf(stderr, "%s: %s\n", tool, err.c_str());
        return nullptr;
    }
    setup.registerScenes();
    SceneManager::loadScene(setup.firstScene());
    SceneManager::endOfFrame();
    return engine;
}

inline void shot(Engine& e, const std::string& name) {
    const std::string path = (gFolder / (std::to_string(++gShots) + "_" + name + ".png")).string();
    std::string err;
    if (e.saveScreenshot(path, &err))
        std::printf("%s (scene %s)\n", path.c_str(), SceneManager::activeSceneName().c_str());
    else
        std::printf("%s: %s\n", path.c_str(), err.c_str());
}

inline bool runUntil(Engine& e, const std::function<bool()>& done, double seconds, const char* what) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        if (done()) return true;
        e.stepSeconds(1.0 / 60);
    }
    std::printf("did not reach: %s\n", what);
    gOk = false;
    return false;
}

inline HomeUI* home() {
    GameObject* c = GameObject::find("HomeCanvas");
    return c ? c->getComponent<HomeUI>() : nullptr;
}

inline void tap(Engine& e, Vec2 p) {
    Input::inject(InputEvent::pointerDown(p));
    e.step();
    Input::inject(InputEvent::pointerUp(p));
    e.step();
}

// The back key (Escape on desktop).
inline void back(Engine& e) {
    Input::inject(InputEvent::keyDown(Key::Back));
    e.step();
}

inline bool in(const char* scene) { return SceneManager::activeSceneName() == scene; }

}  // namespace hp::walk
