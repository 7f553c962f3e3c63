#pragma once
// Two notifications anyone may listen to: bubbles were removed from the
// field, and a level finished. Listeners subscribe with a callback and get an
// id to unsubscribe with; raising an event with no listener does nothing.
#include <functional>

#include "common/BubbleTypes.h"

namespace hp {

class GameEvents {
public:
    using BubblesRemovedFn = std::function<void(int bubbleCount, bool exploded)>;
    using GameFinishedFn = std::function<void(GameState state)>;

    static int OnBubblesRemoved(BubblesRemovedFn fn);
    static int OnGameFinished(GameFinishedFn fn);
    static void Unsubscribe(int id);

    static void BubblesRemoved(int bubbleCount, bool exploded);
    static void GameFinished(GameState state);
};

}  // namespace hp
