#pragma once
// PopupStack keeps the popups and panels that are on screen in the order they
// opened, so that the back key reaches only the top one and a screen knows
// when none is open. A popup joins when it starts to show and leaves when it
// starts to hide (or is destroyed); joining again moves it to the top.
#include <vector>

namespace hp {

class Component;

class PopupStack {
public:
    static void push(const Component* popup);
    static void remove(const Component* popup);
    // The popup that opened last and is still open, or null.
    static const Component* top();
    static bool isTop(const Component* popup) { return popup && top() == popup; }
    static bool empty() { return top() == nullptr; }
    static int size();

private:
    static std::vector<const Component*>& entries();
};

}  // namespace hp
