#pragma once
// SfxRegistry is the common part of the two sound registries (the sounds of
// play and the sounds of screens): each field is a SoundClip, and every field
// is also listed under its own name, so that a sound asked for by name
// ("SfxBallPops") finds the same entry.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/SoundClip.h"

namespace hp {

class SfxRegistry {
public:
    SfxRegistry() = default;
    SfxRegistry(const SfxRegistry&) = delete;
    SfxRegistry& operator=(const SfxRegistry&) = delete;
    virtual ~SfxRegistry() = default;

    // The entry named `name`, or null.
    const SoundClip* Find(std::string_view name) const;
    // Every entry with its name, in declaration order.
    const std::vector<std::pair<std::string, const SoundClip*>>& Entries() const { return entries_; }

protected:
    // Fills `clip` as the single clip `name` and lists it.
    void Single(SoundClip& clip, const std::string& name);
    // Fills `clip` as the list name_1 ... name_count and lists it.
    void List(SoundClip& clip, const std::string& name, int count);

private:
    std::vector<std::pair<std::string, const SoundClip*>> entries_;
};

}  // namespace hp
