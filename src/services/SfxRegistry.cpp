/*
 * Fills a derived registry's clips and finds them again by a linear search in which the first
 * match wins.
 */
#include "services/SfxRegistry.h"

namespace hp {

const SoundClip* SfxRegistry::Find(std::string_view name) const {
    for (const auto& [n, clip] : entries_)
        if (n == name) return clip;
    return nullptr;
}

void SfxRegistry::Single(SoundClip& clip, const std::string& name) {
    clip = SoundClip(name);
    // Keeps the field's address, so the field must stay where it is.
    entries_.emplace_back(name, &clip);
}

void SfxRegistry::List(SoundClip& clip, const std::string& name, int count) {
    clip = SoundClip::List(name, count);
    entries_.emplace_back(name, &clip);
}

}  // namespace hp
