/*
 * Queues scene switches and carries them out in endOfFrame, so the running scene is not torn down
 * in the middle of the call that asked for the switch. A request sets either the pending name or
 * the async operation and clears the other, which leaves at most one waiting. Both kinds end in
 * build, which destroys the old objects, runs the builder and then tells the listeners.
 */
#include "platform/SceneManager.h"

#include <map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hp {
namespace {
// Frames an asynchronous load spends "in the background" before it may switch.
constexpr int kAsyncLoadFrames = 3;

struct State {
    std::map<std::string, SceneManager::Builder, std::less<>> scenes;
    std::string active;
    std::string pending;  // a plain load waiting for the end of the frame
    std::shared_ptr<AsyncOperation> async;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners;
    int nextListener = 1;
};
State& st() {
    static State s;
    return s;
}

void build(const std::string& name) {
    State& s = st();
    auto it = s.scenes.find(name);
    if (it == s.scenes.end()) return;
    // The old objects go before the active name changes, so code run by their destruction still
    // reads the old scene's name.
    GameObject::flushDestroyed();
    GameObject::destroyScene();
    s.active = name;
    Log::info("scene: " + name);
    SceneManager::Builder b = it->second;  // the builder may register scenes
    if (b) b();
    // Works on a copy because a listener may add or remove listeners. One removed during this
    // round is still called; one added waits for the next scene.
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners)
        if (fn) fn(name);
}
}  // namespace

std::string SceneManager::normalize(std::string_view name) {
    constexpr std::string_view prefix = "Scenes/";
    if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
    return std::string(name);
}

void SceneManager::registerScene(std::string_view name, Builder builder) { st().scenes[normalize(name)] = std::move(builder); }

bool SceneManager::hasScene(std::string_view name) { return st().scenes.count(normalize(name)) > 0; }

bool SceneManager::loadScene(std::string_view name) {
    std::string n = normalize(name);
    if (!hasScene(n)) {
        Log::error("scene \"" + std::string(name) + "\" is not known");
        return false;
    }
    // The latest request wins: a waiting async load is dropped here, and its completed callback is
    // not run by endOfFrame.
    st().pending = n;
    st().async.reset();
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    std::string n = normalize(name);
    if (!hasScene(n)) {
        Log::error("scene \"" + std::string(name) + "\" is not known");
        return nullptr;
    }
    st().pending.clear();
    st().async = std::make_shared<AsyncOperation>(n);
    return st().async;
}

const std::string& SceneManager::activeSceneName() { return st().active; }

bool SceneManager::switchPending() { return !st().pending.empty() || st().async; }

int SceneManager::addSceneLoadedListener(std::function<void(const std::string&)> fn) {
    int id = st().nextListener++;
    st().listeners.emplace_back(id, std::move(fn));
    return id;
}

void SceneManager::removeSceneLoadedListener(int id) {
    auto& l = st().listeners;
    std::erase_if(l, [id](auto& p) { return p.first == id; });
}

void SceneManager::endOfFrame() {
    State& s = st();
    if (!s.pending.empty()) {
        std::string n;
        // Emptied before building, so a loadScene made by the builder or a listener stays queued
        // for the next endOfFrame.
        n.swap(s.pending);
        build(n);
        return;
    }
    if (auto op = s.async) {
        // With three loading frames progress goes 0.3, 0.6, 0.9, and the fourth call may switch.
        // While allowSceneActivation is false the operation rests at 0.9.
        if (op->framesLoading_ < kAsyncLoadFrames) {
            ++op->framesLoading_;
            op->progress_ = 0.9f * float(op->framesLoading_) / float(kAsyncLoadFrames);
            return;
        }
        if (!op->allowSceneActivation) return;
        // Released first so that the builder can start another async load without it being wiped
        // here; the local op keeps this operation alive until completed has run.
        s.async.reset();
        build(op->scene_);
        op->progress_ = 1.0f;
        op->done_ = true;
        if (op->completed) op->completed();
    }
}

// The listener counter is not restarted, so an id from before the reset cannot remove a listener
// added later.
void SceneManager::reset() {
    State& s = st();
    s.active.clear();
    s.pending.clear();
    s.async.reset();
    s.listeners.clear();
}

void SceneManager::clearRegistry() {
    reset();
    st().scenes.clear();
}

}  // namespace hp
