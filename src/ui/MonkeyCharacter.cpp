/*
 * Supplies the monkey figure as data: a tree of picture parts, two animation clips, and the calls
 * that load both into a character animator. create makes the object and hands its animator to
 * setUp, which takes the results of rig and clips. The tracks find their parts by name, so a part
 * renamed in the rig has to be renamed in the clips too.
 */
#include "ui/MonkeyCharacter.h"

#include "platform/GameObject.h"
#include "platform/world/CharacterAnimator.h"

namespace hp {

namespace {
PartTrack track(std::string part, std::vector<PartKey> keys) { return {std::move(part), std::move(keys)}; }
// Left-out values mean the rest pose: no shift, no turn, full size, opaque. at(0.3f) therefore
// brings a part back to its place in the rig.
PartKey at(float t, Vec2 off = {}, float rot = 0, Vec2 scale = {1, 1}, float alpha = 1) { return {t, off, rot, scale, alpha}; }
}  // namespace

// Parents come before their children, and everything hangs from the hip. The heights add up to
// roughly kHeight: hip 0.3, body -0.12, head 1.08 and the 0.92 of its 1.56 above the pivot make
// about 2.70.
CharacterRig MonkeyCharacter::rig() {
    CharacterRig r;
    auto add = [&r](RigPart p) { r.parts.push_back(std::move(p)); };
    add({"hip", "", "", {0, 0.3f}, 0, {1, 1}, {0, 0}, {0.5f, 0.5f}, 0});
    add({"tail", "Pictures/monkey_tail", "hip", {0.32f, 0.12f}, -10, {1, 1}, {0.96f, 1.2f}, {0.1f, 0.08f}, 0});
    add({"foot_l", "Pictures/monkey_foot", "hip", {-0.3f, -0.16f}, 0, {-1, 1}, {0.64f, 0.36f}, {0.5f, 0.5f}, 1});
    add({"foot_r", "Pictures/monkey_foot", "hip", {0.3f, -0.16f}, 0, {1, 1}, {0.64f, 0.36f}, {0.5f, 0.5f}, 1});
    add({"body", "Pictures/monkey_body", "hip", {0, -0.12f}, 0, {1, 1}, {1.2f, 1.32f}, {0.5f, 0.06f}, 2});
    add({"ear_l", "Pictures/monkey_ear", "body", {-0.84f, 1.95f}, 0, {1, 1}, {0.6f, 0.6f}, {0.5f, 0.5f}, 3});
    add({"ear_r", "Pictures/monkey_ear", "body", {0.84f, 1.95f}, 0, {1, 1}, {0.6f, 0.6f}, {0.5f, 0.5f}, 3});
    add({"head", "Pictures/monkey_head", "body", {0, 1.08f}, 0, {1, 1}, {1.76f, 1.56f}, {0.5f, 0.08f}, 4});
    add({"eye_l", "Pictures/hamster_eye", "head", {-0.24f, 0.74f}, 0, {1, 1}, {0.24f, 0.28f}, {0.5f, 0.5f}, 5});
    add({"eye_r", "Pictures/hamster_eye", "head", {0.24f, 0.74f}, 0, {1, 1}, {0.24f, 0.28f}, {0.5f, 0.5f}, 5});
    add({"arm_l", "Pictures/monkey_arm", "body", {-0.46f, 0.98f}, -28, {1, 1}, {0.36f, 0.84f}, {0.5f, 0.86f}, 6});
    add({"arm_r", "Pictures/monkey_arm", "body", {0.46f, 0.98f}, 28, {1, 1}, {0.36f, 0.84f}, {0.5f, 0.86f}, 6});
    return r;
}

std::vector<AnimationClip> MonkeyCharacter::clips() {
    std::vector<AnimationClip> v;
    {  // ready: lands from its jump, throws both arms up and waves twice, nods
        // The hip starts squashed, wide and low, because the clip begins at the landing; the arms
        // turn by opposite angles to mirror each other.
        AnimationClip c{readyAnimation(), kReadySeconds, {}, {}};
        c.tracks.push_back(track("hip", {at(0, {0, -0.06f}, 0, {1.14f, 0.84f}), at(0.14f, {0, 0.04f}, 0, {0.95f, 1.06f}),
                                         at(0.3f), at(kReadySeconds)}));
        c.tracks.push_back(track("arm_l", {at(0), at(0.25f, {}, -150), at(0.45f, {}, -115), at(0.65f, {}, -150),
                                           at(0.85f, {}, -115), at(kReadySeconds)}));
        c.tracks.push_back(track("arm_r", {at(0), at(0.25f, {}, 150), at(0.45f, {}, 115), at(0.65f, {}, 150),
                                           at(0.85f, {}, 115), at(kReadySeconds)}));
        c.tracks.push_back(track("head", {at(0), at(0.3f, {0, 0.04f}, 8), at(0.6f, {0, 0.04f}, -8), at(0.9f, {}, 4),
                                          at(kReadySeconds)}));
        v.push_back(c);
    }
    {  // idle: breathing, the tail swaying, the ears twitching, a blink
        // Each track ends on the pose it starts with, so the loop closes without a jump; a new
        // track must do the same.
        AnimationClip c{idleAnimation(), 2.4f, {}, {}};
        c.tracks.push_back(track("body", {at(0), at(1.2f, {}, 0, {1.03f, 0.97f}), at(2.4f)}));
        c.tracks.push_back(track("tail", {at(0), at(0.8f, {}, 12), at(1.6f, {}, -6), at(2.4f)}));
        c.tracks.push_back(track("ear_l", {at(0), at(1.0f, {}, 10), at(1.3f), at(2.4f)}));
        c.tracks.push_back(track("ear_r", {at(0), at(1.1f, {}, -10), at(1.4f), at(2.4f)}));
        for (const char* eye : {"eye_l", "eye_r"}) {
            // The closed picture needs a second entry to undo it, so the eye is opened again 0.12
            // s later.
            c.pictures.push_back({1.9f, eye, "Pictures/hamster_eye_closed"});
            c.pictures.push_back({2.02f, eye, "Pictures/hamster_eye"});
        }
        v.push_back(c);
    }
    return v;
}

void MonkeyCharacter::setUp(CharacterAnimator& anim) {
    anim.setRig(rig());
    for (auto& c : clips()) anim.addClip(std::move(c));
}

GameObject* MonkeyCharacter::create(Transform* parent) {
    GameObject* o = GameObject::create("Monkey", parent);
    setUp(*o->addComponent<CharacterAnimator>());
    return o;
}

}  // namespace hp
