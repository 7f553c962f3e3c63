#include "platform/Engine.h"

#include "platform/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <vector>

#include "platform/Camera.h"
#include "platform/CoroutineRunner.h"
#include "platform/Drawable.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Tweens.h"

namespace hp {
namespace {
Engine* gEngine = nullptr;
// Every engine alive, oldest first. A program has one; a test program may make a short-lived one
// beside its long-lived one, and when the newer one goes the older one is current again (with a
// null current engine the physics world and the advert network would never hook back in).
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> v;
    return v;
}

enum class HookKind { Fixed, EndOfFrame, Shutdown, Overlay };
struct Hook {
    int id;
    int order;
    HookKind kind;
    std::function<void(float)> fixed;
    std::function<void()> plain;
    std::function<void(Renderer&)> overlay;
};
std::vector<Hook>& hooks() {
    static std::vector<Hook> h;
    return h;
}
int gNextHook = 1;
// Counts the changes of the hook list (a hook added or removed, the list cleared).
uint64_t gHooksVersion = 0;
uint64_t gHookRemovals = 0;  // removeHook calls and shutdowns

int addHook(Hook h) {
    h.id = gNextHook++;
    auto& list = hooks();
    auto it = std::upper_bound(list.begin(), list.end(), h.order, [](int o, const Hook& x) { return o < x.order; });
    list.insert(it, std::move(h));
    ++gHooksVersion;
    return gNextHook - 1;
}

// Runs the hooks of one kind that are there when the run begins, in list
// order, each if it is still there when its turn comes; hooks added meanwhile
// wait for the next run. The list is sorted by (order, id) (a hook goes after
// those of its order, and ids only grow), so the next one is the first of the
// kind after the last one run: no list of ids is made. The hook runs from a
// copy of its function, so it may remove itself. While the list stays as it
// was, the search goes on after the hook just run (nothing before it can be the
// next: the places before it hold other kinds, later additions, or hooks at or
// before the last one run); after a change it starts again from the front.
template <class F>
void runHooks(HookKind kind, F call) {
    const int addedFrom = gNextHook;
    bool any = false;
    int lastOrder = 0, lastId = 0;
    size_t from = 0;
    uint64_t version = gHooksVersion;
    for (;;) {
        auto& list = hooks();
        if (version != gHooksVersion) {
            version = gHooksVersion;
            from = 0;
        }
        auto it = std::find_if(list.begin() + std::ptrdiff_t(std::min(from, list.size())), list.end(), [&](const Hook& h) {
            return h.kind == kind && h.id < addedFrom &&
                   (!any || h.order > lastOrder || (h.order == lastOrder && h.id > lastId));
        });
        if (it == list.end()) return;
        from = size_t(it - list.begin()) + 1;
        any = true;
        lastOrder = it->order;
        lastId = it->id;
        Hook copy{it->id, it->order, it->kind, {}, {}, {}};
        switch (kind) {
            case HookKind::Fixed: copy.fixed = it->fixed; break;
            case HookKind::Overlay: copy.overlay = it->overlay; break;
            case HookKind::EndOfFrame:
            case HookKind::Shutdown: copy.plain = it->plain; break;
        }
        call(copy);
    }
}

Key keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::Other;
    }
}

std::unordered_map<SDL_FingerID, int>& fingers() {
    static std::unordered_map<SDL_FingerID, int> f;
    return f;
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), renderer_(std::make_unique<Renderer>()) {
    if (gEngine) Log::warn("a second engine was made; the newest one is current");
    gEngine = this;
    liveEngines().push_back(this);
    Time::reset();
    Time::setTargetFrameRate(config_.targetFrameRate);
    if (config_.headlessFps <= 0) config_.headlessFps = 60;
    uint64_t seed = config_.seedGiven ? config_.seed
                                      : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::seed(seed);
    Input::reset();
}

Engine::~Engine() {
    shutdown();
    Texture::takeBackPixels();  // pictures outliving this renderer keep their pixels
    renderer_.reset();
    std::erase(liveEngines(), this);
    if (gEngine == this) gEngine = liveEngines().empty() ? nullptr : liveEngines().back();
}

Engine* Engine::instance() { return gEngine; }

bool Engine::init(std::string* error) {
    if (initialised_) return true;
    std::string err;
    auto backend = config_.headless ? Renderer::Backend::Headless : Renderer::Backend::Window;
    if (!renderer_->init(backend, config_.windowWidth, config_.windowHeight, config_.title, config_.vsync, &err)) {
        if (error) *error = err;
        return false;
    }
    initialised_ = true;
    lastTick_ = SDL_GetPerformanceCounter();
    return true;
}

void Engine::quit() {
    if (gEngine) gEngine->quitRequested_ = true;
}

void Engine::step() {
    double dt;
    if (config_.headless || !initialised_) {
        dt = 1.0 / config_.headlessFps;
    } else {
        uint64_t now = SDL_GetPerformanceCounter();
        dt = double(now - lastTick_) / double(SDL_GetPerformanceFrequency());
        if (Time::frameCount() == 0 || dt <= 0) dt = 1.0 / std::max(1, Time::targetFrameRate());
        lastTick_ = now;
    }
    screenshotDue_ = !config_.screenshotPath.empty() && !screenshotTaken_ && config_.maxFrames > 0 &&
                     Time::frameCount() + 1 >= config_.maxFrames;
    frame(dt);
    if (!config_.headless) Log::flushIfDue();  // a waiting log line reaches the file within a second
    // The window loop keeps to the target frame rate (vsync may hold it lower).
    // A web page's frames are paced by the browser and must never wait here.
#ifndef __EMSCRIPTEN__
    if (!config_.headless && initialised_ && Time::targetFrameRate() > 0) {
        double target = 1.0 / Time::targetFrameRate();
        double spent = double(SDL_GetPerformanceCounter() - lastTick_) / double(SDL_GetPerformanceFrequency());
        if (spent < target) {
            // Sleep the rest of the frame (whole milliseconds, rounded down): no
            // busy wait; the next frame's measured time absorbs the remainder.
            const double rest = target - spent;
            if (rest >= 0.001) SDL_Delay(Uint32(rest * 1000));
        }
    }
#endif
}

void Engine::stepSeconds(double seconds) {
    double end = Time::timeAsDouble() + seconds;
    int64_t guard = int64_t(seconds * config_.headlessFps * 4) + 16;
    while (Time::timeAsDouble() < end - 1e-9 && guard-- > 0) step();
}

void Engine::frame(double unscaledDt) {
    Time::advanceFrame(unscaledDt);
    const float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();

    pollBackend();
    if (!Input::dispatch()) quitRequested_ = true;

    fixedAccumulator_ += dt;
    const double fdt = Time::fixedDeltaTime();
    int steps = 0;
    while (fixedAccumulator_ >= fdt - 1e-7 && steps < 32) {
        fixedAccumulator_ -= fdt;
        Time::setFixedTime(Time::fixedTime() + fdt);
        const float f = float(fdt);
        GameObject::runFixedUpdate(f);
        runHooks(HookKind::Fixed, [f](Hook& h) { if (h.fixed) h.fixed(f); });
        ++steps;
    }
    if (steps == 32) fixedAccumulator_ = 0;  // a stall: do not try to catch up forever

    GameObject::runPendingStarts();
    GameObject::runUpdate(dt);
    CoroutineRunner::resumeAll();
    Tweens::update(dt, udt);
    GameObject::runLateUpdate(dt);

    if (drawingThisFrame()) draw();

    runHooks(HookKind::EndOfFrame, [](Hook& h) { if (h.plain) h.plain(); });
    GameObject::flushDestroyed();
    SceneManager::endOfFrame();
}

void Engine::pollBackend() {
    if (config_.headless || !initialised_) return;
    SDL_Event ev;
    Renderer& r = *renderer_;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: Input::inject(InputEvent::quit()); break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED)
                    r.onResize(ev.window.data1, ev.window.data2);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                Input::inject(ev.type == SDL_MOUSEBUTTONDOWN
                                  ? InputEvent::pointerDown(r.windowToDesign(float(ev.button.x), float(ev.button.y)), 0)
                                  : InputEvent::pointerUp(r.windowToDesign(float(ev.button.x), float(ev.button.y)), 0));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::inject(InputEvent::pointerMove(r.windowToDesign(float(ev.motion.x), float(ev.motion.y)), 0));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                auto& map = fingers();
                if (!map.count(ev.tfinger.fingerId)) {
                    int id = 1;
                    for (;;) {
                        bool used = false;
                        for (auto& [f, n] : map) used |= n == id;
                        if (!used) break;
                        ++id;
                    }
                    map[ev.tfinger.fingerId] = id;
                }
                int id = map[ev.tfinger.fingerId];
                int ww = 1, wh = 1;
                SDL_GetWindowSize(r.window(), &ww, &wh);
                Vec2 p = r.windowToDesign(ev.tfinger.x * float(ww), ev.tfinger.y * float(wh));
                if (ev.type == SDL_FINGERDOWN) Input::inject(InputEvent::pointerDown(p, id));
                else if (ev.type == SDL_FINGERMOTION) Input::inject(InputEvent::pointerMove(p, id));
                else {
                    Input::inject(InputEvent::pointerUp(p, id));
                    map.erase(ev.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
                if (ev.key.repeat) break;
                Input::inject(InputEvent::keyDown(keyOf(ev.key.keysym.sym), int(ev.key.keysym.sym)));
                break;
            default: break;
        }
    }
}

void Engine::draw() {
    Renderer& r = *renderer_;
    r.setDrawingEnabled(true);
    Camera* cam = Camera::main();
    r.beginFrame(cam ? cam->backgroundColor : Color::black());
    if (cam) {
        // Scene order: parents before children, siblings in order, roots in order.
        std::unordered_map<const GameObject*, int> order;
        int next = 0;
        for (GameObject* root : GameObject::roots())
            root->visit(false, [&](const GameObject& o) {
                order[&o] = next++;
                return true;
            });
        // Everything the window shows, which may reach past the design frame.
        const Rect vis = Screen::visibleDesignRect();
        const Vec2 lo = cam->screenToWorld({vis.x, vis.y}), hi = cam->screenToWorld({vis.x + vis.w, vis.y + vis.h});
        const Rect view{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
        struct Item {
            Drawable* d;
            int layer, inLayer, scene;
            float z;
        };
        std::vector<Item> items;
        for (Drawable* d : Drawable::all()) {
            if (!d->isActiveAndEnabled()) continue;
            Rect b = d->worldBounds();
            if (b.w > 0 && b.h > 0 && !b.overlaps(view)) continue;
            auto it = order.find(d->gameObject());
            items.push_back({d, d->sortingLayerOrder(), d->orderInLayer, it == order.end() ? 0 : it->second,
                             d->transform()->z()});
        }
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.inLayer != b.inLayer) return a.inLayer < b.inLayer;
            if (a.z != b.z) return a.z > b.z;
            return a.scene < b.scene;
        });
        r.setView(cam->worldToScreenMatrix());
        for (auto& it : items)
            if (it.d->isActiveAndEnabled()) it.d->draw(r, *cam);
    }
    r.resetView();
    runHooks(HookKind::Overlay, [&r](Hook& h) {
        r.resetView();
        if (h.overlay) h.overlay(r);
    });
    r.resetView();
    if (screenshotDue_) takeScreenshot();
    r.endFrame();
}

void Engine::takeScreenshot() {
    std::string err;
    screenshotTaken_ = true;
    if (!renderer_->saveScreenshot(config_.screenshotPath, &err)) {
        screenshotFailed_ = true;
        Log::error("screenshot: " + err);
    } else {
        Log::info("screenshot written to " + config_.screenshotPath);
    }
}

bool Engine::saveScreenshot(const std::string& path, std::string* error) { return renderer_->saveScreenshot(path, error); }

int Engine::run() {
    if (!initialised_) {
        std::string err;
        if (!init(&err)) {
            Log::error(err);
            return 1;
        }
    }
    while (!quitRequested_ && (config_.maxFrames <= 0 || Time::frameCount() < config_.maxFrames)) step();
    // Quit before the last frame: draw what is there now for the screenshot.
    if (!config_.screenshotPath.empty() && !screenshotTaken_) {
        screenshotDue_ = true;
        draw();
        screenshotDue_ = false;
    }
    shutdown();
    return screenshotFailed_ ? 1 : 0;
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // First what must not be lost (the settings store's flush), while everything still exists.
    runHooks(HookKind::Shutdown, [](Hook& h) { if (h.plain) h.plain(); });
    GameObject::destroyEverything();
    CoroutineRunner::clear();
    Tweens::clear();
    SceneManager::reset();
    Input::reset();
    hooks().clear();
    ++gHooksVersion;
    ++gHookRemovals;
    fingers().clear();
}

int Engine::addFixedStepHook(std::function<void(float)> fn, int order) {
    Hook h{0, order, HookKind::Fixed, std::move(fn), {}, {}};
    return addHook(std::move(h));
}
int Engine::addEndOfFrameHook(std::function<void()> fn, int order) {
    Hook h{0, order, HookKind::EndOfFrame, {}, std::move(fn), {}};
    return addHook(std::move(h));
}
int Engine::addShutdownHook(std::function<void()> fn, int order) {
    Hook h{0, order, HookKind::Shutdown, {}, std::move(fn), {}};
    return addHook(std::move(h));
}
int Engine::addOverlay(std::function<void(Renderer&)> draw, int order) {
    Hook h{0, order, HookKind::Overlay, {}, {}, std::move(draw)};
    return addHook(std::move(h));
}
bool Engine::hasHook(int id) {
    return std::any_of(hooks().begin(), hooks().end(), [id](const Hook& h) { return h.id == id; });
}

void Engine::removeHook(int id) {
    if (std::erase_if(hooks(), [id](const Hook& h) { return h.id == id; }) > 0) ++gHooksVersion;
    ++gHookRemovals;
}
uint64_t Engine::hookRemovals() { return gHookRemovals; }
void Engine::removeOverlay(int id) { removeHook(id); }

}  // namespace hp
