/*
 * Counts the holders of the silence and acts only at the edges: the first Begin and the last End
 * call tell, which informs the open AudioSystem, if there is one, and then the listeners in the
 * order they were added. After two Begins, one End leaves the depth at 1 and the sound silent.
 */
#include "platform/audio/AudioInterruption.h"

#include <utility>
#include <vector>

#include "platform/audio/AudioSystem.h"

namespace hp {
namespace {

struct State {
    int depth = 0;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void(bool)>>> listeners;
};

State& st() {
    static State s;
    return s;
}

void tell(bool interrupted) {
    if (AudioSystem* a = AudioSystem::instance()) a->setInterrupted(interrupted);
    // A copy: a listener may remove itself.
    auto listeners = st().listeners;
    // Since this walks the copy, a listener removed during the round is still called in it, and
    // one added waits for the next change.
    for (auto& [id, fn] : listeners)
        if (fn) fn(interrupted);
}

}  // namespace

void AudioInterruption::Begin() {
    if (st().depth++ == 0) tell(true);
}

void AudioInterruption::End() {
    if (st().depth == 0) return;
    if (--st().depth == 0) tell(false);
}

bool AudioInterruption::Active() { return st().depth > 0; }

int AudioInterruption::Depth() { return st().depth; }

int AudioInterruption::AddListener(std::function<void(bool)> fn) {
    const int id = st().nextId++;
    st().listeners.emplace_back(id, std::move(fn));
    return id;
}

void AudioInterruption::RemoveListener(int id) {
    std::erase_if(st().listeners, [id](const auto& l) { return l.first == id; });
}

// Listeners are dropped without a call. nextId runs on, so an old id can never remove a newer
// listener.
void AudioInterruption::Reset() {
    const bool was = st().depth > 0;
    st().depth = 0;
    if (was)
        if (AudioSystem* a = AudioSystem::instance()) a->setInterrupted(false);
    st().listeners.clear();
}

}  // namespace hp
