#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace hp {

bool CanvasGroup::interactableAt(const GameObject* obj) {
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace hp
