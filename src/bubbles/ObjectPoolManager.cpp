/*
 * Registers the records that have a factory with the chosen pool on awake, and does nothing
 * without a pool.
 */
#include "bubbles/ObjectPoolManager.h"

namespace hp {

ObjectPoolManager* ObjectPoolManager::Instance = nullptr;

void ObjectPoolManager::Fill() {
    ObjectPool* p = pool ? pool : ObjectPool::main();
    if (!p) return;
    for (const auto& r : lstPool)
        if (r.factory) p->registerTemplate(r.name, r.factory, r.Size);
}

void ObjectPoolManager::awake() {
    Instance = this;
    Fill();
}

void ObjectPoolManager::onDestroy() {
    // Another manager may have taken over Instance since, and its pointer must stay.
    if (Instance == this) Instance = nullptr;
}

}  // namespace hp
