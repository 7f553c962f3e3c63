#pragma once
// A small skeletal-animation runtime: plays named clips on a character made
// of parts (a CharacterRig), on numbered tracks.
//
// `setAnimation(track, name, loop, mix, delay)` replaces what the track plays:
// after `delay` seconds the new clip starts, cross-fading from the old pose
// over `mix` seconds (0: a cut). `addAnimation` queues a clip to follow the
// current one when it next reaches its end (a looping clip at the end of its
// cycle), after its own delay. Each entry tells its `onComplete` every time it
// reaches its end (every cycle when looping) and its `onEnd` once, when it
// leaves the track (replaced, cleared, or followed by the queued clip).
// Higher tracks override the parts their clips move. Parts are child objects
// with sprite renderers, made when the rig is set.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/world/AnimationClip.h"
#include "platform/world/CharacterRig.h"

namespace hp {

class GameObject;
class SpriteRenderer;

class CharacterAnimator : public Component {
public:
    struct TrackEntry {
        const AnimationClip* clip = nullptr;
        bool loop = false;
        float delay = 0;
        float mix = 0;
        float time = 0;       // within the clip
        float total = 0;      // since it started (after its delay)
        bool started = false;
        bool complete = false;  // a non-looping clip reached its end
        std::function<void()> onComplete;
        std::function<void()> onEnd;
        const std::string& name() const;
    };
    using Entry = std::shared_ptr<TrackEntry>;

    CharacterAnimator() = default;

    // Builds the part objects (replacing earlier ones).
    void setRig(CharacterRig rig);
    const CharacterRig& rig() const { return rig_; }
    void addClip(AnimationClip clip);
    bool hasAnimation(std::string_view name) const;
    std::vector<std::string> animationNames() const;

    // Null (and a log line) for an unknown name.
    Entry setAnimation(int track, std::string_view name, bool loop, float mix = 0, float delay = 0);
    Entry addAnimation(int track, std::string_view name, bool loop, float delay = 0);
    void clearTrack(int track);
    void clearTracks();
    // The entry now playing (or waiting out its delay) on the track; null when none.
    Entry current(int track) const;
    std::string currentName(int track) const;

    float timeScale = 1.0f;
    // Sorting of the parts: each part's order is added to this.
    void setSorting(const std::string& layer, int baseOrder);
    void setColor(Color c);  // tint of every part (alpha included)
    Color color() const { return color_; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool on);

    // Advances by dt seconds and poses the parts (update() does it with game time).
    // On a headless frame that is not drawn the pose waits for the next drawn
    // frame, part() or partPicture(): it depends only on the tracks' state.
    void advance(float dt);
    GameObject* part(std::string_view name) const;
    // The picture a part shows right now ("" when hidden).
    std::string partPicture(std::string_view name) const;

    void update(float dt) override;
    void onDestroy() override;

private:
    struct Track {
        Entry current;
        Entry previous;  // faded out during a mix
        float mixTime = 0;
        Entry pending;   // set with a delay, not started yet
        std::vector<Entry> queue;
    };
    struct PartState {
        GameObject* object = nullptr;
        SpriteRenderer* sprite = nullptr;
        std::string picture;
    };
    const AnimationClip* findClip(std::string_view name) const;
    // A new entry of the named clip, or nothing (with a warning) when there is no such clip.
    Entry newEntry(std::string_view name, bool loop, float delay) const;
    void advanceEntry(Track& tr, float dt);
    void startEntry(Track& tr, Entry e);
    void applyPose();
    void setPicture(PartState& ps, const std::string& picture);

    CharacterRig rig_;
    std::vector<AnimationClip> clips_;
    std::map<int, Track> tracks_;
    std::vector<PartState> parts_;  // same order as rig_.parts
    std::vector<uint64_t> partIds_;
    std::string sortingLayer_ = "Default";
    int baseOrder_ = 0;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool posePending_ = false;
};

}  // namespace hp
