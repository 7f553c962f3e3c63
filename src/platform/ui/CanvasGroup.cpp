#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"

namespace hp {

namespace {
// Every group that switches buttons off, so that a button's check (each button,
// each frame) looks at the few there are instead of every group or every
// component of every object above it.
std::vector<const CanvasGroup*>& offGroups() {
    static std::vector<const CanvasGroup*> groups;
    return groups;
}
}  // namespace

CanvasGroup::CanvasGroup() = default;

CanvasGroup::~CanvasGroup() {
    if (!interactable_) {
        std::erase(offGroups(), this);
        ++offChanges_;
    }
}

// Only a group that switches buttons off changes an answer by being enabled or not.
void CanvasGroup::onEnable() {
    if (!interactable_) ++offChanges_;
}
void CanvasGroup::onDisable() {
    if (!interactable_) ++offChanges_;
}

void CanvasGroup::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    ++offChanges_;
    if (on)
        std::erase(offGroups(), this);
    else
        offGroups().push_back(this);
}

bool CanvasGroup::interactableAt(const GameObject* obj) {
    if (!obj) return true;
    const std::vector<const CanvasGroup*>& off = offGroups();
    if (off.empty()) return true;
    // Only objects holding an enabled group that switches buttons off need the
    // full look (the list is short: a walk up the few parents, no list made).
    for (const Transform* t = &obj->transform(); t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        if (std::none_of(off.begin(), off.end(), [o](const CanvasGroup* g) { return g->gameObject() == o && g->enabled(); }))
            continue;
        for (CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable_) return false;
    }
    return true;
}

}  // namespace hp
