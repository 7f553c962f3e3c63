/*
 * Plays keyframed clips on numbered tracks and poses a tree of child sprite objects from them.
 * Each update goes through advance, which moves the entries' clocks, starts delayed or queued
 * entries and runs their callbacks; applyPose then works out every part afresh from its rest pose
 * and the tracks, so nothing accumulates between frames. Entries point into the clip list, so
 * clips are added before playback starts. Callbacks may change the tracks, which is why much of
 * the code copies an entry or a track number before it calls out.
 */
#include "platform/world/CharacterAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ScratchStack.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"

namespace hp {

namespace {
// name() returns a reference, so an entry without a clip needs a string that outlives the call.
const std::string kNoName;

// The track numbers an advance walks (a handler may clear tracks or start another animator's advance).
ScratchStack<int>& trackScratch() {
    static ScratchStack<int> s;
    return s;
}
}  // namespace

const std::string& CharacterAnimator::TrackEntry::name() const { return clip ? clip->name : kNoName; }

void CharacterAnimator::setRig(CharacterRig rig) {
    // Looked up by id because a part may already have been destroyed elsewhere, leaving its stored
    // pointer stale.
    for (uint64_t id : partIds_)
        if (GameObject* o = GameObject::findById(id)) GameObject::Destroy(o);
    parts_.clear();
    partIds_.clear();
    rig_ = std::move(rig);
    for (const RigPart& p : rig_.parts) {
        Transform* parent = &gameObject()->transform();
        // Only parts built so far are searched, so a parent has to come earlier in the rig; an
        // empty or unmatched name hangs the part from the character's own object.
        for (size_t i = 0; i < parts_.size(); ++i)
            if (rig_.parts[i].name == p.parent) parent = &parts_[i].object->transform();
        PartState ps;
        ps.object = GameObject::create(p.name, parent);
        ps.object->setLayer(gameObject()->layer());
        ps.object->transform().setLocalPosition(p.position);
        ps.object->transform().setLocalRotation(p.rotation);
        ps.object->transform().setLocalScale(p.scale);
        {  // every part can show a picture (a hidden one may get one from a clip)
            ps.sprite = ps.object->addComponent<SpriteRenderer>();
            ps.sprite->setSize(p.size);
            ps.sprite->pivot = p.pivot;
            ps.sprite->setSortingLayer(sortingLayer_);
            ps.sprite->orderInLayer = baseOrder_ + p.order;
            setPicture(ps, p.picture);
        }
        partIds_.push_back(ps.object->instanceId());
        parts_.push_back(ps);
    }
    // Tracks outlive a change of rig, so the new parts take up the running clips at once.
    applyPose();
}

void CharacterAnimator::setPicture(PartState& ps, const std::string& picture) {
    // applyPose calls this for each part on every pose; comparing names first means a texture is
    // requested only when the picture changes.
    if (!ps.sprite || ps.picture == picture) return;
    ps.picture = picture;
    ps.sprite->setSprite(picture.empty() ? nullptr : Resources::loadTexture(picture));
}

void CharacterAnimator::addClip(AnimationClip clip) {
    for (auto& c : clips_)
        if (c.name == clip.name) {
            // Replaced in its slot, so entries already pointing at this clip carry on with the new
            // content.
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

const AnimationClip* CharacterAnimator::findClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool CharacterAnimator::hasAnimation(std::string_view name) const { return findClip(name) != nullptr; }

std::vector<std::string> CharacterAnimator::animationNames() const {
    std::vector<std::string> v;
    for (const auto& c : clips_) v.push_back(c.name);
    return v;
}

// Makes e the track's current entry from time zero. With a mix the old entry stays on as previous,
// to be faded out; without one it is dropped for a hard cut.
void CharacterAnimator::startEntry(Track& tr, Entry e) {
    Entry old = tr.current;
    tr.current = e;
    e->started = true;
    e->time = 0;
    e->total = 0;
    if (old && e->mix > 0) {
        tr.previous = old;
        tr.mixTime = 0;
    } else {
        tr.previous.reset();
    }
    // Runs last, when the track already holds the new entry, so a handler that sets or clears
    // animations works on finished state.
    if (old && old != e && old->onEnd) old->onEnd();
}

CharacterAnimator::Entry CharacterAnimator::newEntry(std::string_view name, bool loop, float delay) const {
    const AnimationClip* clip = findClip(name);
    if (!clip) {
        Log::warn("CharacterAnimator: no animation \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->clip = clip;
    e->loop = loop;
    e->delay = std::max(0.0f, delay);
    return e;
}

CharacterAnimator::Entry CharacterAnimator::setAnimation(int track, std::string_view name, bool loop, float mix, float delay) {
    auto e = newEntry(name, loop, delay);
    // An unknown name returns before the track is touched, so whatever was playing goes on.
    if (!e) return nullptr;
    e->mix = std::max(0.0f, mix);
    Track& tr = tracks_[track];
    // Entries still waiting are dropped without onEnd, since they never started. With a delay, the
    // current entry keeps playing until advance has counted the delay down.
    tr.queue.clear();
    tr.pending.reset();
    if (e->delay > 0) tr.pending = e;
    else startEntry(tr, e);
    applyPose();
    return e;
}

CharacterAnimator::Entry CharacterAnimator::addAnimation(int track, std::string_view name, bool loop, float delay) {
    Track& tr = tracks_[track];
    // On an idle track the clip does not wait for a predecessor. A finished entry still counts as
    // current, so the new one is queued behind it and taken up by a later advance.
    if (!tr.current && !tr.pending) return setAnimation(track, name, loop, 0, delay);
    auto e = newEntry(name, loop, delay);
    if (!e) return nullptr;
    tr.queue.push_back(e);
    return e;
}

void CharacterAnimator::clearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    Entry old = it->second.current;
    // Erased before onEnd runs, so the handler finds the track empty; the local copy keeps the
    // entry alive for the call.
    tracks_.erase(it);
    if (old && old->onEnd) old->onEnd();
    applyPose();
}

void CharacterAnimator::clearTracks() {
    std::vector<int> ids;
    // The numbers are copied first because clearTrack erases from the map being walked.
    for (auto& [id, tr] : tracks_) ids.push_back(id);
    for (int id : ids) clearTrack(id);
}

CharacterAnimator::Entry CharacterAnimator::current(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return nullptr;
    // A delayed entry is reported ahead of the one still visible on the track.
    return it->second.pending ? it->second.pending : it->second.current;
}

std::string CharacterAnimator::currentName(int track) const {
    Entry e = current(track);
    return e ? e->name() : std::string();
}

void CharacterAnimator::advanceEntry(Track& tr, float dt) {
    // The queued clip takes over when the current one reaches its end.
    auto promote = [&tr, this] {
        if (tr.queue.empty()) return false;
        Entry next = tr.queue.front();
        tr.queue.erase(tr.queue.begin());
        if (next->delay > 0) tr.pending = next;
        else startEntry(tr, next);
        return true;
    };
    Entry e = tr.current;
    if (!e) {
        if (!tr.pending) promote();
        return;
    }
    // A finished entry holds its last pose; a clip queued after it ended is picked up here.
    if (e->complete) {
        if (!tr.pending) promote();
        return;
    }
    // The floor keeps the loop below finite: with a duration of zero, subtracting it would never
    // bring the time under the limit.
    const float d = std::max(e->clip->duration, 1e-4f);
    e->time += dt;
    e->total += dt;
    // One long step can cover several cycles: a looping 0.5 s clip advanced by 1.2 s from zero,
    // with nothing queued, calls onComplete twice and ends at 0.2.
    while (e->time >= d) {
        if (e->loop) {
            e->time -= d;
            if (e->onComplete) e->onComplete();
            if (tr.current != e || promote()) return;  // a handler or the queue moved on
        } else {
            e->time = d;
            e->complete = true;
            if (e->onComplete) e->onComplete();
            if (tr.current == e && !tr.pending) promote();
            return;
        }
    }
}

void CharacterAnimator::advance(float dt) {
    dt *= timeScale;
    if (dt < 0) dt = 0;
    ScratchStack<int>::Frame ids(trackScratch());
    // A track that a handler adds during the walk is not in this list and first moves on the next
    // advance.
    for (auto& [id, tr] : tracks_) ids.push(id);
    const size_t trackCount = ids.size();
    for (size_t i = 0; i < trackCount; ++i) {
        const int id = ids[i];
        auto it = tracks_.find(id);
        if (it == tracks_.end()) continue;  // a handler cleared it
        Track& tr = it->second;
        // The outgoing clip keeps moving while it fades, but its onComplete is not called any
        // more. It is let go once the mix time is used up.
        if (tr.previous) {
            tr.mixTime += dt;
            Entry p = tr.previous;
            p->time += dt;
            const float d = std::max(p->clip->duration, 1e-4f);
            if (p->loop) p->time = std::fmod(p->time, d);
            else p->time = std::min(p->time, d);
            if (!tr.current || tr.mixTime >= tr.current->mix) tr.previous.reset();
        }
        if (tr.pending) {
            Entry p = tr.pending;
            p->delay -= dt;
            // Time beyond the delay is not carried over: with 0.1 s left and a step of 0.25 s, the
            // clip starts at 0, not at 0.15.
            if (p->delay <= 0) {
                tr.pending.reset();
                startEntry(tr, p);
                continue;
            }
        }
        advanceEntry(tr, dt);
    }
    const Engine* engine = Engine::instance();
    // Clocks and callbacks have already run by this point; only the posing is put off.
    if (engine && engine->headless() && !engine->drawingThisFrame()) {
        posePending_ = true;
        return;
    }
    applyPose();
}

void CharacterAnimator::applyPose() {
    posePending_ = false;
    for (size_t i = 0; i < parts_.size() && i < rig_.parts.size(); ++i) {
        const RigPart& rest = rig_.parts[i];
        PartState& ps = parts_[i];
        if (!GameObject::findById(partIds_[i])) continue;
        PartKey pose;
        const std::string* picture = &rest.picture;  // the clips' own strings, no copy per part
        // The map walks tracks in ascending number, and a track that keys the part replaces the
        // whole pose from lower tracks instead of adding to it.
        for (auto& [id, tr] : tracks_) {
            if (!tr.current) continue;
            bool keyed = false;
            PartKey k = tr.current->clip->sample(rest.name, tr.current->time, &keyed);
            if (tr.previous && tr.current->mix > 0) {
                bool prevKeyed = false;
                const PartKey from = tr.previous->clip->sample(rest.name, tr.previous->time, &prevKeyed);
                // Share of the new clip: 0.1 s into a 0.4 s mix gives 0.25, so a turn from 0 to 40
                // degrees stands at 10.
                const float w = std::clamp(tr.mixTime / tr.current->mix, 0.0f, 1.0f);
                // One clip keying the part is enough: the other side supplies the rest pose, so
                // the part glides to or from rest instead of jumping.
                if (keyed || prevKeyed) {
                    k.offset = Vec2::lerp(from.offset, k.offset, w);
                    k.rotation = lerpf(from.rotation, k.rotation, w);
                    k.scale = Vec2::lerp(from.scale, k.scale, w);
                    k.alpha = lerpf(from.alpha, k.alpha, w);
                    keyed = true;
                }
            }
            if (keyed) pose = k;
            // Pictures are not blended: the current clip's choice applies from the start of the
            // mix, and a clip that sets none leaves the lower track's or the rest picture.
            if (const std::string* p = tr.current->clip->pictureKeyAt(rest.name, tr.current->time)) picture = p;
        }
        Vec2 pos = rest.position + pose.offset;
        float rot = rest.rotation + pose.rotation;
        // Mirroring each part's local x and turn mirrors the whole tree. The picture is flipped by
        // the sprite, with its pivot mirrored to match: 0.3 becomes 0.7.
        if (flipX_) {
            pos.x = -pos.x;
            rot = -rot;
        }
        Transform& t = ps.object->transform();
        t.setLocalPosition(pos);
        t.setLocalRotation(rot);
        t.setLocalScale({rest.scale.x * pose.scale.x, rest.scale.y * pose.scale.y});
        if (ps.sprite) {
            setPicture(ps, *picture);
            ps.sprite->color = color_.withAlpha(color_.a * pose.alpha);
            ps.sprite->flipX = flipX_;
            ps.sprite->pivot = {flipX_ ? 1.0f - rest.pivot.x : rest.pivot.x, rest.pivot.y};
        }
    }
}

void CharacterAnimator::setSorting(const std::string& layer, int baseOrder) {
    // Kept as well as applied, because setRig gives these values to parts made later.
    sortingLayer_ = layer;
    baseOrder_ = baseOrder;
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].sprite && GameObject::findById(partIds_[i])) {
            parts_[i].sprite->setSortingLayer(layer);
            parts_[i].sprite->orderInLayer = baseOrder + rig_.parts[i].order;
        }
}

void CharacterAnimator::setColor(Color c) {
    color_ = c;
    applyPose();
}

void CharacterAnimator::setFlipX(bool on) {
    flipX_ = on;
    applyPose();
}

GameObject* CharacterAnimator::part(std::string_view name) const {
    // A put-off pose is applied first, so the caller gets the part where the tracks now place it.
    if (posePending_) const_cast<CharacterAnimator*>(this)->applyPose();
    for (size_t i = 0; i < rig_.parts.size() && i < partIds_.size(); ++i)
        if (rig_.parts[i].name == name) return GameObject::findById(partIds_[i]);
    return nullptr;
}

std::string CharacterAnimator::partPicture(std::string_view name) const {
    if (posePending_) const_cast<CharacterAnimator*>(this)->applyPose();
    for (size_t i = 0; i < rig_.parts.size() && i < parts_.size(); ++i)
        if (rig_.parts[i].name == name) return parts_[i].picture;
    return {};
}

void CharacterAnimator::update(float dt) { advance(dt); }

// Entries are dropped here without calling onEnd.
void CharacterAnimator::onDestroy() { tracks_.clear(); }

}  // namespace hp
