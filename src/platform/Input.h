#pragma once
// Player input as events in design pixels, and the listeners that receive them.
//
// The backend turns mouse, touch and key events into `InputEvent`s; `inject`
// puts an event into the same queue, so tests and the autoplay bot drive the
// same path as a player. Queued events are given out at the start of the next
// frame to the listeners in order of priority (higher first; equal priorities
// in order of registration); a listener returns true to swallow the event,
// and later listeners do not see it. The pointer state (`pointerDown`,
// `pointerPosition`) follows every event, swallowed or not.
//
// Positions are design pixels of the 720 x 1280 frame, origin bottom-left, y up.
// The mouse is pointer 0; touches are pointers 1 and up. A Quit event that no
// listener swallows ends the game (Engine::quit).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Math.h"

namespace hp {

enum class InputType { PointerDown, PointerMove, PointerUp, KeyDown, Quit };

enum class Key {
    None,
    Back,  // Escape on desktop, Back on Android
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    Other,  // see InputEvent::keyCode
};

struct InputEvent {
    InputType type = InputType::PointerMove;
    int pointerId = 0;
    Vec2 position{};  // design pixels
    Key key = Key::None;
    int keyCode = 0;  // the backend's key code, for Key::Other

    static InputEvent pointerDown(Vec2 p, int id = 0) { return {InputType::PointerDown, id, p, Key::None, 0}; }
    static InputEvent pointerMove(Vec2 p, int id = 0) { return {InputType::PointerMove, id, p, Key::None, 0}; }
    static InputEvent pointerUp(Vec2 p, int id = 0) { return {InputType::PointerUp, id, p, Key::None, 0}; }
    static InputEvent keyDown(Key k, int code = 0) { return {InputType::KeyDown, 0, {}, k, code}; }
    static InputEvent quit() { return {InputType::Quit, 0, {}, Key::None, 0}; }
};

class Input {
public:
    using Listener = std::function<bool(const InputEvent&)>;

    // Queues an event for the start of the next frame.
    static void inject(const InputEvent& e);
    // Registers a listener; returns its id for removal.
    static int addListener(int priority, Listener fn);
    static void removeListener(int id);

    static bool pointerDown(int pointerId = 0);
    static bool anyPointerDown();
    // Last known position of a pointer (the mouse position even while not pressed).
    static Vec2 pointerPosition(int pointerId = 0);
    // The key was pressed during this frame's input pass (and no listener swallowed it).
    static bool keyPressedThisFrame(Key k);

    // Engine hook: gives every queued event to the listeners; returns false if a Quit went unswallowed.
    static bool dispatch();
    // Forgets queued events, pointer state and listeners (a new engine run).
    static void reset();
    static size_t queued();
};

}  // namespace hp
