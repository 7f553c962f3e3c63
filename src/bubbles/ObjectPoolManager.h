#pragma once
// Fills the object pool before a level needs it: for each record, the
// template is registered under its name and `Size` copies are built at once.
// Reached as ObjectPoolManager::Instance.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectPool.h"

namespace hp {

class ObjectPoolManager : public Component {
public:
    struct PoolAndInstantiate {
        std::string name;
        ObjectPool::Factory factory;
        int Size = 0;
    };

    static ObjectPoolManager* Instance;

    std::vector<PoolAndInstantiate> lstPool;
    // The pool filled (null: ObjectPool::main()).
    ObjectPool* pool = nullptr;

    // Registers and preloads every record of lstPool.
    void Fill();

    void awake() override;
    void onDestroy() override;
};

}  // namespace hp
