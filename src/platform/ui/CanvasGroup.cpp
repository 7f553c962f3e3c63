#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"

namespace hp {

namespace {
// Every group that exists, so that a button's check looks at the few groups
// there are instead of every component of every object above it.
std::vector<const CanvasGroup*>& liveGroups() {
    static std::vector<const CanvasGroup*> groups;
    return groups;
}
}  // namespace

CanvasGroup::CanvasGroup() { liveGroups().push_back(this); }

CanvasGroup::~CanvasGroup() {
    auto& groups = liveGroups();
    groups.erase(std::find(groups.begin(), groups.end(), this));
}

bool CanvasGroup::interactableAt(const GameObject* obj) {
    if (!obj) return true;
    // Only objects holding a group that switches buttons off need the full look.
    static std::vector<const GameObject*> blockers;
    blockers.clear();
    for (const CanvasGroup* g : liveGroups())
        if (g->enabled() && !g->interactable && g->gameObject()) blockers.push_back(g->gameObject());
    if (blockers.empty()) return true;
    for (const Transform* t = &obj->transform(); t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        if (std::find(blockers.begin(), blockers.end(), o) == blockers.end()) continue;
        for (CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    }
    return true;
}

}  // namespace hp
