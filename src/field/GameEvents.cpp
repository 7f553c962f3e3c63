/*
 * Each event has its own list of id and callback pairs, and raising it calls them in the order
 * they subscribed. Both lists draw ids from one counter, so a bare id is enough for Unsubscribe to
 * find its entry in either.
 */
#include "field/GameEvents.h"

#include <utility>
#include <vector>

namespace hp {

namespace {

template <class Fn>
struct Listeners {
    std::vector<std::pair<int, Fn>> items;
};

// The first id handed out is 1.
int& nextId() {
    static int id = 0;
    return ++id;
}
Listeners<GameEvents::BubblesRemovedFn>& removed() {
    static Listeners<GameEvents::BubblesRemovedFn> l;
    return l;
}
Listeners<GameEvents::GameFinishedFn>& finished() {
    static Listeners<GameEvents::GameFinishedFn> l;
    return l;
}

}  // namespace

int GameEvents::OnBubblesRemoved(BubblesRemovedFn fn) {
    const int id = nextId();
    removed().items.emplace_back(id, std::move(fn));
    return id;
}

int GameEvents::OnGameFinished(GameFinishedFn fn) {
    const int id = nextId();
    finished().items.emplace_back(id, std::move(fn));
    return id;
}

// An id that is in neither list removes nothing.
void GameEvents::Unsubscribe(int id) {
    std::erase_if(removed().items, [id](const auto& p) { return p.first == id; });
    std::erase_if(finished().items, [id](const auto& p) { return p.first == id; });
}

void GameEvents::BubblesRemoved(int bubbleCount, bool exploded) {
    const auto copy = removed().items;  // a listener may unsubscribe while it is told
    // The loop runs over the copy, so a listener removed during the round may still be called in
    // it, and one added is first called in the next.
    for (const auto& [id, fn] : copy)
        if (fn) fn(bubbleCount, exploded);
}

void GameEvents::GameFinished(GameState state) {
    const auto copy = finished().items;
    for (const auto& [id, fn] : copy)
        if (fn) fn(state);
}

}  // namespace hp
