#pragma once
// Keeps and resumes every running timed sequence (see Coroutine.h).
//
// The engine calls `resumeAll()` once per frame; game objects call
// `stopOwner()` when they are destroyed, deactivated or returned to the pool.
#include "platform/StdCoroutine.h"
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Coroutine.h"

namespace hp {

class CoroutineRunner {
public:
    static CoHandle start(GameObject* owner, Co co, bool survivesDeactivation);
    static void stop(CoHandle h);
    static bool running(CoHandle h);
    // Ends the sequences of `owner`; with `onlyDeactivationSensitive`, keeps those that survive deactivation.
    static void stopOwner(const GameObject* owner, bool onlyDeactivationSensitive = false);
    // Resumes every sequence whose wait is over (once per frame).
    static void resumeAll();
    // Ends every sequence (engine shutdown).
    static void clear();
    static size_t count();
    static size_t countOwnedBy(const GameObject* owner);

    // Used by CoWait: records what the running sequence waits for.
    static void suspendCurrent(std::coroutine_handle<> leaf, const CoWait& w);

    struct Entry;

private:
    static void runEntry(Entry& e);
};

}  // namespace hp
