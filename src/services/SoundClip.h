#pragma once
// SoundClip is one entry of a sound registry: a single clip of the game's
// sound folder, or a list of clips ("SfxBallPops_1" ... "_4") from which each
// play picks one at random. Clips are named as the files in content/Sounds
// (without the extension).
#include <string>
#include <vector>

namespace hp {

class SoundClip {
public:
    SoundClip() = default;
    // A single clip.
    explicit SoundClip(std::string name);
    // The list base_1 ... base_count.
    static SoundClip List(const std::string& base, int count);

    bool empty() const { return names_.empty(); }
    bool isList() const { return names_.size() > 1; }
    const std::vector<std::string>& names() const { return names_; }
    // The clip to play now: the single one, or one of the list at random ("" when empty).
    const std::string& Pick() const;
    // Entry `index` of the list, clamped to its ends ("" when empty).
    const std::string& Entry(int index) const;

private:
    std::vector<std::string> names_;
};

}  // namespace hp
