/*
 * Keeps one process-wide list of popup pointers it does not own, the newest at the back.
 */
#include "ui/PopupStack.h"

#include <algorithm>

namespace hp {

std::vector<const Component*>& PopupStack::entries() {
    static std::vector<const Component*> list;
    return list;
}

void PopupStack::push(const Component* popup) {
    if (!popup) return;
    // Dropping an earlier entry first keeps each popup in the list once.
    remove(popup);
    entries().push_back(popup);
}

void PopupStack::remove(const Component* popup) { std::erase(entries(), popup); }

const Component* PopupStack::top() { return entries().empty() ? nullptr : entries().back(); }

int PopupStack::size() { return static_cast<int>(entries().size()); }

}  // namespace hp
