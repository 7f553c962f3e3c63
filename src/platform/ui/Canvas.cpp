/*
 * Lays out, draws and sends pointer events to a tree of interface objects. Only the outermost
 * active canvas of a branch does this work; nested canvases are handled as part of its tree.
 * Drawing and raycasting both run the layout first, then walk the tree in the same order, so the
 * last object hit is the one drawn on top. handleEvent() keeps one state per pointer: a press
 * picks the objects that will get its drag, release and click, and the pointer stays captured
 * until it is released.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace hp {

namespace {

std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> list;
    return list;
}

template <class T>
T* enabledComponent(const GameObject& o) {
    return o.findComponent<T>([](const T& c) { return c.enabled(); });
}

// The first object from `start` upwards with an active, enabled component implementing H.
template <class H>
GameObject* handlerObject(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = t->gameObject();
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && ComponentClass::cast<H>(c.get())) return o;
    }
    return nullptr;
}

// Calls `fn` on every active, enabled component of `o` implementing H.
template <class H, class F>
void sendTo(GameObject* o, F&& fn) {
    if (!o) return;
    // The targets are gathered before the first call, so a handler that adds a component to the
    // object does not disturb the loop over its component list.
    std::vector<H*> targets;
    for (auto& c : o->components())
        if (c->isActiveAndEnabled())
            if (H* h = ComponentClass::cast<H>(c.get())) targets.push_back(h);
    for (H* h : targets) fn(*h);
}

// Lays out a parent before its children. An inactive object ends the walk for its whole branch, so
// rectangles below it keep their old values.
void layoutTree(GameObject& obj) {
    if (!obj.activeInHierarchy()) return;
    if (RectTransform* rt = obj.getComponent<RectTransform>()) rt->applyLayout();
    for (Transform* c : obj.transform().children()) layoutTree(*c->gameObject());
}

// The context is copied for each object, so a group's alpha reaches its own branch but not its
// siblings: a 0.5 group inside another 0.5 group draws at 0.25. Children come after their parent's
// graphics and in list order, so later ones lie on top. A branch that is almost fully transparent
// is skipped.
void drawTree(GameObject& obj, const UiDrawContext& parentCtx) {
    if (!obj.activeInHierarchy()) return;
    UiDrawContext ctx = parentCtx;
    for (CanvasGroup* g : obj.getComponents<CanvasGroup>())
        if (g->enabled()) ctx.alpha *= clampf(g->alpha, 0, 1);
    if (ctx.alpha <= 0.002f) return;
    for (Graphic* g : obj.getComponents<Graphic>())
        if (g->enabled()) g->drawGraphic(ctx);
    const auto& children = obj.transform().children();
    if (children.empty()) return;
    // The clip is pushed after the object's own graphics are drawn, so a mask cuts only its
    // children. Each push is matched by the pop below, under the same condition.
    RectMask* mask = enabledComponent<RectMask>(obj);
    RectTransform* rt = mask ? obj.getComponent<RectTransform>() : nullptr;
    if (rt) ctx.renderer->pushClip(rt->screenBounds());
    for (Transform* c : children) drawTree(*c->gameObject(), ctx);
    if (rt) ctx.renderer->popClip();
}

// What a raycast looks for in a component: the same for every component of
// one class, so found once per class.
enum RayKind : uint8_t { kRayGroup = 1, kRayRect = 2, kRayGraphic = 4, kRayMask = 8, kRayKnown = 0x80 };

// Returns a set of RayKind bits. kRayKnown is in every result, so a class with none of the four
// kinds is stored as 0x80 and stays distinct from 0, which means not looked up yet; a class that
// is only a Graphic gives 0x84. Components with class number 0 are worked out on each call and not
// stored.
uint8_t rayKinds(Component& c) {
    const auto find = [&c] {
        return uint8_t((ComponentClass::cast<CanvasGroup>(&c) ? kRayGroup : 0) |
                       (ComponentClass::cast<RectTransform>(&c) ? kRayRect : 0) |
                       (ComponentClass::cast<Graphic>(&c) ? kRayGraphic : 0) |
                       (ComponentClass::cast<RectMask>(&c) ? kRayMask : 0) | kRayKnown);
    };
    const uint32_t n = ComponentClass::numberOf(c);
    if (n == 0) return find();
    static std::vector<uint8_t> byClass;  // per class number: 0 (not found yet) or the kinds
    if (n >= byClass.size()) byClass.resize(size_t(n) + 1, 0);
    uint8_t& k = byClass[n];
    if (k == 0) k = find();
    return k;
}

// Appends hits in drawing order, parent before children, so the front object comes last and
// raycastAll() reverses the list. An object is listed once, however many of its graphics are hit.
void raycastTree(GameObject& obj, Vec2 p, std::vector<GameObject*>& out) {
    if (!obj.activeInHierarchy()) return;
    // Every press and drag asks this of the whole interface: one pass over the
    // object's components finds its group switches, rectangle, pictures and
    // mask (each then asked in the order the separate lookups asked them), and
    // the point is taken into the object's space only when a picture or a
    // mask asks where it is.
    constexpr int kMaxGraphics = 4;
    bool blocked = false, mask = false, manyGraphics = false;
    RectTransform* rt = nullptr;
    Graphic* graphics[kMaxGraphics];
    int graphicCount = 0;
    obj.forEachLiveComponent([&](Component& c) {
        const uint8_t k = rayKinds(c);
        if (k & kRayGroup) {
            const CanvasGroup* g = ComponentClass::cast<CanvasGroup>(&c);
            if (g->enabled() && !g->blocksRaycasts) blocked = true;
        }
        if ((k & kRayRect) && !rt) rt = ComponentClass::cast<RectTransform>(&c);
        if (k & kRayGraphic) {
            // The array holds four graphics without allocating. A fifth sets manyGraphics, and the
            // test below then searches all the components instead of the array.
            if (graphicCount < kMaxGraphics) graphics[graphicCount++] = ComponentClass::cast<Graphic>(&c);
            else manyGraphics = true;
        }
        if ((k & kRayMask) && c.enabled()) mask = true;
    });
    // A group that does not block raycasts takes its whole branch out of the result, even where a
    // child has a group of its own.
    if (blocked) return;
    if (rt) {
        bool placed = false;
        Vec2 local;
        auto at = [&] {
            // The inverse is worked out at most once per object, on the first request, and shared
            // by all its graphics and the mask.
            if (!placed) local = rt->localToScreen().inverse().apply(p), placed = true;
            return local;
        };
        const auto hits = [&](const Graphic& g) { return g.enabled() && g.raycastTarget && g.hitTest(at()); };
        bool hit = false;
        if (manyGraphics)
            hit = obj.findComponent<Graphic>(hits) != nullptr;
        else
            for (int i = 0; i < graphicCount && !hit; ++i) hit = hits(*graphics[i]);
        if (hit) out.push_back(&obj);
        // A point outside the mask's rectangle cannot hit the children, which are clipped there.
        // The object itself was tested above and stays in the list if it was hit.
        if (mask && !rt->rect().contains(at())) return;
    }
    for (Transform* c : obj.transform().children()) raycastTree(*c->gameObject(), p, out);
}

}  // namespace

Vec2 PointerEventData::localPosition(const RectTransform& rt) const { return rt.screenToLocal(position); }
Vec2 PointerEventData::localPressPosition(const RectTransform& rt) const { return rt.screenToLocal(pressPosition); }

const std::vector<Canvas*>& Canvas::all() { return registry(); }

// Repeats the work of onDisable() and onDestroy() for a canvas that got neither. Doing it twice
// does no harm: the hook ids are then -1 and the erase finds nothing.
Canvas::~Canvas() {
    unregisterHooks();
    std::erase(registry(), this);
}

void Canvas::awake() {
    RectTransform* rt = gameObject()->getComponent<RectTransform>();
    if (!rt) rt = gameObject()->addComponent<RectTransform>();
    // Canvases are listed in the order they wake, which raycastAllCanvases() uses to settle equal
    // sort orders.
    registry().push_back(this);
}

void Canvas::onEnable() { registerHooks(); }
void Canvas::onDisable() {
    unregisterHooks();
    // Forgets all presses and hovers, so a press begun before the canvas was disabled is not
    // carried on when it is enabled again.
    pointers_.clear();
}
void Canvas::onDestroy() {
    unregisterHooks();
    std::erase(registry(), this);
}

void Canvas::registerHooks() {
    // Removing the old hooks first lets setSortOrder() call this on a live canvas without leaving
    // it drawn and notified twice.
    unregisterHooks();
    overlayId_ = Engine::addOverlay([this](Renderer& r) { draw(r); }, sortOrder_);
    listenerId_ = Input::addListener(kInputPriority + sortOrder_, [this](const InputEvent& e) { return handleEvent(e); });
}

void Canvas::unregisterHooks() {
    if (overlayId_ >= 0) Engine::removeOverlay(overlayId_);
    if (listenerId_ >= 0) Input::removeListener(listenerId_);
    overlayId_ = listenerId_ = -1;
}

void Canvas::setSortOrder(int order) {
    sortOrder_ = order;
    // The order is fixed when the hooks are added, so live ones must be added again. Without hooks
    // the stored value is enough, as the next onEnable() reads it.
    if (overlayId_ >= 0) registerHooks();
}

Vec2 Canvas::screenSize() const { return hasScreenSize_ ? screenSize_ : Screen::designResolution(); }

RectTransform* Canvas::rectTransform() const { return gameObject()->getComponent<RectTransform>(); }

bool Canvas::isRootCanvas() const { return rootCanvasOf(gameObject()) == this; }

// Walks all the way up and keeps overwriting the result, so the outermost canvas wins. An object
// outside any canvas, or a null one, gives null.
Canvas* Canvas::rootCanvasOf(const GameObject* obj) {
    Canvas* found = nullptr;
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (Canvas* c = t->gameObject()->getComponent<Canvas>()) found = c;
    return found;
}

bool Canvas::backKeyPressed() { return Input::keyPressedThisFrame(Key::Back); }

void Canvas::updateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (isRootCanvas()) {
        const Vec2 screen = screenSize();
        float s = scaleFactor;
        if (scaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0) {
            // Blending the logarithms treats doubling and halving as equal and opposite: a screen
            // twice as wide and half as high as the reference gives 1 and -1, so a match of 0.5
            // yields scale 1, where a plain average would give 1.25. Match 0 follows the width
            // alone, match 1 the height alone.
            const float lw = std::log2(screen.x / referenceResolution.x);
            const float lh = std::log2(screen.y / referenceResolution.y);
            s = std::exp2(lerpf(lw, lh, clampf(matchWidthOrHeight, 0, 1)));
        }
        // The sizes below are divided by scale_, so a zero, negative or NaN result is replaced by
        // 1.
        scale_ = s > 1e-6f ? s : 1.0f;
        rt->setPivot({0, 0});
        if (hasScreenSize_) {
            // The rectangle is in canvas units and the local scale turns them back into screen
            // units: a width of 1600 at scale 2 gives a root 800 wide.
            rt->setRootRect({0, 0, screen.x / scale_, screen.y / scale_});
        } else {
            // The design width, and the window's whole height: on a taller window the edges of the interface
            // (a top bar, a bottom bar) stay at the window's edges.
            const Rect vis = Screen::visibleDesignRect();
            rt->setRootRect({0, vis.y / scale_, screen.x / scale_, vis.h / scale_});
        }
        // Set only when they differ: a Transform set again counts as moved, and
        // every world matrix below would be made again.
        Transform* t = transform();
        const Vec2 pos = t->localPosition(), scale = t->localScale();
        if (floatBits(pos.x) != 0 || floatBits(pos.y) != 0) t->setLocalPosition({0, 0});
        if (floatBits(t->localRotation()) != 0) t->setLocalRotation(0);
        if (floatBits(scale.x) != floatBits(scale_) || floatBits(scale.y) != floatBits(scale_)) t->setLocalScale(scale_);
    }
    for (Transform* c : transform()->children()) layoutTree(*c->gameObject());
}

void Canvas::lateUpdate(float) {
    // A headless frame that is not drawn needs no layout: drawing and pointer
    // raycasts lay the canvas out themselves first.
    const Engine* e = Engine::instance();
    if (e && e->headless() && !e->drawingThisFrame()) return;
    if (isRootCanvas()) updateLayout();
}

void Canvas::draw(Renderer& r) {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    // Objects may have changed since lateUpdate(), or it may have skipped the layout, so it is
    // done again just before drawing.
    updateLayout();
    r.resetView();
    UiDrawContext ctx;
    ctx.renderer = &r;
    ctx.pixelScale = scale_;
    drawTree(*gameObject(), ctx);
}

std::vector<GameObject*> Canvas::raycastAll(Vec2 screenPos) {
    std::vector<GameObject*> hits;
    if (!gameObject()->activeInHierarchy()) return hits;
    updateLayout();
    raycastTree(*gameObject(), screenPos, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<GameObject*> Canvas::raycastAllCanvases(Vec2 screenPos) {
    std::vector<Canvas*> roots;
    for (Canvas* c : registry())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Front canvas first; equal orders: the later made is in front (it draws later).
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder_ < b->sortOrder_; });
    std::vector<GameObject*> out;
    // Read backwards, the sorted list gives the front first. Canvases made as A, B, C with orders
    // 0, 5, 0 sort to A, C, B and are visited as B, C, A.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        auto hits = (*it)->raycastAll(screenPos);
        out.insert(out.end(), hits.begin(), hits.end());
    }
    return out;
}

bool Canvas::isPointerCaptured(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.captured;
}

// Copies the pointer's state as it is now. Data made earlier does not follow later changes, so it
// has to be made again after the state changes if handlers are to see them.
PointerEventData Canvas::makeData(const PointerState& st, int id, Vec2 pos, Vec2 delta, GameObject* current) {
    PointerEventData d;
    d.pointerId = id;
    d.position = pos;
    d.delta = delta;
    d.pressPosition = st.pressPosition;
    d.dragging = st.dragging;
    d.eligibleForClick = st.eligibleForClick;
    d.pointerPress = st.press.get();
    d.rawPointerPress = st.rawPress.get();
    d.pointerDrag = st.dragTarget.get();
    d.pointerCurrentRaycast = current;
    d.canvas = this;
    return d;
}

// Compares the objects under the pointer, from the hit one up to this canvas, with those of the
// last call. Moving from one child to its sibling sends exit to the first and enter to the second,
// and nothing to their common parent. Exits go out before enters, innermost first; enters go
// outermost first. Objects that no longer exist drop out through ObjRef.
void Canvas::updateHover(PointerState& st, PointerEventData& data, GameObject* current) {
    std::vector<GameObject*> chain;
    for (Transform* t = current ? &current->transform() : nullptr; t; t = t->parent()) {
        chain.push_back(t->gameObject());
        if (t == transform()) break;
    }
    std::vector<GameObject*> old;
    for (const ObjRef& r : st.hovered)
        if (GameObject* o = r.get()) old.push_back(o);
    for (GameObject* o : old)
        if (std::find(chain.begin(), chain.end(), o) == chain.end())
            sendTo<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.onPointerExit(data); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (std::find(old.begin(), old.end(), *it) == old.end())
            sendTo<PointerEnterHandler>(*it, [&](PointerEnterHandler& h) { h.onPointerEnter(data); });
    st.hovered.clear();
    for (GameObject* o : chain) st.hovered.emplace_back(o);
}

// Returns true only for a press that hits something and for the later moves and release of that
// captured pointer. Hovering and presses on empty space return false.
bool Canvas::handleEvent(const InputEvent& e) {
    if (e.type != InputType::PointerDown && e.type != InputType::PointerMove && e.type != InputType::PointerUp)
        return false;
    if (!isActiveAndEnabled() || !isRootCanvas()) return false;
    PointerState& st = pointers_[e.pointerId];
    const Vec2 delta = e.position - st.position;
    st.position = e.position;
    const auto hits = raycastAll(e.position);
    GameObject* current = hits.empty() ? nullptr : hits.front();

    if (e.type == InputType::PointerDown) {
        if (!current) {
            st.captured = st.pressed = false;
            PointerEventData d = makeData(st, e.pointerId, e.position, delta, nullptr);
            updateHover(st, d, nullptr);
            return false;
        }
        st.pressed = st.captured = true;
        st.pressPosition = e.position;
        st.dragging = false;
        st.eligibleForClick = true;
        // Each kind of handler is looked up separately from the hit object upwards, so pressing a
        // label in a button in a scrolling list can give the click to the button and the drag to
        // the list. The choices are stored and hold until the release, wherever the pointer goes.
        GameObject* downObj = handlerObject<PointerDownHandler>(current);
        GameObject* clickObj = handlerObject<PointerClickHandler>(current);
        GameObject* dragObj = handlerObject<DragHandler>(current);
        if (!dragObj) dragObj = handlerObject<BeginDragHandler>(current);
        st.rawPress = ObjRef(current);
        // With no press handler above the hit object, the click handler's object is reported as
        // the pressed one; onPointerDown is still sent only to downObj.
        st.press = ObjRef(downObj ? downObj : clickObj);
        st.clickTarget = ObjRef(clickObj);
        st.dragTarget = ObjRef(dragObj);
        GameObject* upObj = handlerObject<PointerUpHandler>(current);
        st.upTarget = ObjRef(upObj);
        PointerEventData d = makeData(st, e.pointerId, e.position, delta, current);
        updateHover(st, d, current);
        sendTo<PointerDownHandler>(downObj, [&](PointerDownHandler& h) { h.onPointerDown(d); });
        return true;
    }

    if (!st.captured) {
        // Hovering (the mouse, or a press that began behind the canvas).
        PointerEventData d = makeData(st, e.pointerId, e.position, delta, current);
        if (e.type == InputType::PointerUp && e.pointerId != 0) current = nullptr;  // a lifted finger hovers nothing
        updateHover(st, d, current);
        return false;
    }

    if (e.type == InputType::PointerMove) {
        PointerEventData d = makeData(st, e.pointerId, e.position, delta, current);
        updateHover(st, d, current);
        // Reaching the threshold is enough: with dragThreshold 10, a move from (100, 100) to (106,
        // 108) is exactly 10 long and starts a drag. The click is then lost for this press, even
        // if the pointer comes back.
        if (!st.dragging && (e.position - st.pressPosition).length() >= dragThreshold) {
            st.dragging = true;
            st.eligibleForClick = false;
            // Made again so that the handlers see dragging true and eligibleForClick false. The
            // same move then goes on to onDrag as well.
            d = makeData(st, e.pointerId, e.position, delta, current);
            sendTo<BeginDragHandler>(st.dragTarget.get(), [&](BeginDragHandler& h) { h.onBeginDrag(d); });
        }
        if (st.dragging) sendTo<DragHandler>(st.dragTarget.get(), [&](DragHandler& h) { h.onDrag(d); });
        return true;
    }

    // PointerUp of a captured pointer.
    PointerEventData d = makeData(st, e.pointerId, e.position, delta, current);
    // The release goes to the object chosen at the press, even when the pointer is now elsewhere.
    // Handlers are called in the order up, click, end of drag, and all get the data made before
    // the state is reset.
    sendTo<PointerUpHandler>(st.upTarget.get(), [&](PointerUpHandler& h) { h.onPointerUp(d); });
    if (st.eligibleForClick) {
        // The click handler is looked up again under the release point and must be the one from
        // the press. Pressing a button's label and releasing on its edge still clicks, since both
        // lead to the same button.
        GameObject* clickUnder = handlerObject<PointerClickHandler>(current);
        if (clickUnder && clickUnder == st.clickTarget.get())
            sendTo<PointerClickHandler>(clickUnder, [&](PointerClickHandler& h) { h.onPointerClick(d); });
    }
    if (st.dragging) sendTo<EndDragHandler>(st.dragTarget.get(), [&](EndDragHandler& h) { h.onEndDrag(d); });
    st.pressed = st.captured = st.dragging = st.eligibleForClick = false;
    st.rawPress = st.press = st.clickTarget = st.dragTarget = st.upTarget = ObjRef();
    // Pointer 0 goes on hovering what lies under it after the release; any other pointer leaves
    // everything, so its objects get their exit calls here.
    updateHover(st, d, e.pointerId != 0 ? nullptr : current);
    return true;
}

}  // namespace hp
