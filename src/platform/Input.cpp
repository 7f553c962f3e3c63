/*
 * Queues input events until dispatch hands each one to the listeners, highest priority first,
 * stopping at the first that returns true. Pointer state is updated before the listeners run, so
 * they can already query it, while a key press is recorded after them and only if none took it.
 * Recorded keys stay readable until the next dispatch or reset.
 */
#include "platform/Input.h"

#include <algorithm>
#include <map>

namespace hp {
namespace {
struct ListenerEntry {
    int id;
    int priority;
    Input::Listener fn;
};
struct State {
    std::vector<InputEvent> queue;
    std::vector<ListenerEntry> listeners;  // sorted: higher priority first, then registration order
    int nextId = 1;
    std::map<int, bool> down;
    std::map<int, Vec2> pos;
    std::vector<Key> keysThisFrame;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

void Input::inject(const InputEvent& e) { st().queue.push_back(e); }

int Input::addListener(int priority, Listener fn) {
    State& s = st();
    int id = s.nextId++;
    // Stopping at the first strictly lower priority keeps equal ones in registration order: a new
    // 5 among 10, 5, 0 lands just before the 0.
    auto it = std::find_if(s.listeners.begin(), s.listeners.end(), [&](const ListenerEntry& l) { return l.priority < priority; });
    s.listeners.insert(it, ListenerEntry{id, priority, std::move(fn)});
    return id;
}

void Input::removeListener(int id) { std::erase_if(st().listeners, [id](const ListenerEntry& l) { return l.id == id; }); }

bool Input::pointerDown(int id) {
    auto& d = st().down;
    auto it = d.find(id);
    return it != d.end() && it->second;
}

bool Input::anyPointerDown() {
    for (auto& [id, on] : st().down)
        if (on) return true;
    return false;
}

Vec2 Input::pointerPosition(int id) {
    auto& p = st().pos;
    auto it = p.find(id);
    // The last position outlives the pointer's release; an id with no event yet gives a default
    // Vec2.
    return it == p.end() ? Vec2{} : it->second;
}

bool Input::keyPressedThisFrame(Key k) {
    auto& keys = st().keysThisFrame;
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

bool Input::dispatch() {
    State& s = st();
    s.keysThisFrame.clear();
    std::vector<InputEvent> events;
    // The swap empties the queue, so an event injected by a listener waits for the next dispatch
    // instead of growing the list being looped over.
    events.swap(s.queue);
    bool keepRunning = true;
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputType::PointerDown: s.down[e.pointerId] = true; s.pos[e.pointerId] = e.position; break;
            case InputType::PointerMove: s.pos[e.pointerId] = e.position; break;
            case InputType::PointerUp: s.down[e.pointerId] = false; s.pos[e.pointerId] = e.position; break;
            case InputType::KeyDown: break;  // recorded below unless a listener swallows it
            case InputType::Quit: break;
        }
        // A copy of the ids: listeners may add or remove listeners while handling.
        std::vector<int> order;
        order.reserve(s.listeners.size());
        for (auto& l : s.listeners) order.push_back(l.id);
        bool swallowed = false;
        for (int id : order) {
            auto it = std::find_if(s.listeners.begin(), s.listeners.end(), [id](auto& l) { return l.id == id; });
            if (it == s.listeners.end() || !it->fn) continue;
            // Called through a copy, since a listener that removes itself would otherwise destroy
            // the function while it runs.
            Listener fn = it->fn;
            if (fn(e)) {
                swallowed = true;
                break;
            }
        }
        if (e.type == InputType::KeyDown && !swallowed) s.keysThisFrame.push_back(e.key);
        if (e.type == InputType::Quit && !swallowed) keepRunning = false;
    }
    return keepRunning;
}

// nextId keeps counting, so an id held from before the reset can't remove a listener added after
// it.
void Input::reset() {
    State& s = st();
    s.queue.clear();
    s.listeners.clear();
    s.down.clear();
    s.pos.clear();
    s.keysThisFrame.clear();
}

size_t Input::queued() { return st().queue.size(); }

}  // namespace hp
