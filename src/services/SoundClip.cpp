/*
 * Builds clip names and chooses among them, by chance or by index.
 */
#include "services/SoundClip.h"

#include <algorithm>

#include "platform/Random.h"

namespace hp {

namespace {
// Static, so the returned reference outlives the call.
const std::string& none() {
    static const std::string empty;
    return empty;
}
}  // namespace

SoundClip::SoundClip(std::string name) { names_.push_back(std::move(name)); }

SoundClip SoundClip::List(const std::string& base, int count) {
    SoundClip c;
    for (int i = 1; i <= count; ++i) c.names_.push_back(base + "_" + std::to_string(i));
    return c;
}

const std::string& SoundClip::Pick() const {
    if (names_.empty()) return none();
    // A single clip uses up no random draw.
    if (names_.size() == 1) return names_.front();
    return names_[size_t(Random::range(0, int(names_.size())))];
}

const std::string& SoundClip::Entry(int index) const {
    if (names_.empty()) return none();
    // With 3 names, index -1 gives the first and 7 the last. The empty case must return earlier,
    // as the upper bound would be -1.
    return names_[size_t(std::clamp(index, 0, int(names_.size()) - 1))];
}

}  // namespace hp
