/*
 * Builds the hamster as plain data, a tree of picture parts and a list of keyframed clips, and
 * hands both to a CharacterAnimator. Creating a hamster adds the animator to a new object and sets
 * it up from a rig and clip list that are built on the first call and reused for later ones. Clips
 * refer to parts by name alone, so a part renamed in the rig must be renamed in the tracks and
 * picture changes too. The table of carried pictures produces one carry clip per row.
 */
#include "play/HamsterCharacter.h"

#include "platform/GameObject.h"
#include "platform/world/CharacterAnimator.h"

namespace hp {

namespace {
PartTrack track(std::string part, std::vector<PartKey> keys) { return {std::move(part), std::move(keys)}; }
// A key is a change from the part's rest pose in the rig, so a bare at(t) means "back at rest": no
// offset, no turn, full size, opaque.
PartKey at(float t, Vec2 off = {}, float rot = 0, Vec2 scale = {1, 1}, float alpha = 1) { return {t, off, rot, scale, alpha}; }

// Blinks once near the end of a clip of `d` seconds.
void blink(AnimationClip& c, float when) {
    // Both eyes close at `when` and open 0.12 seconds later, so `when` needs that much room before
    // the clip ends: idle closes them at 1.6 and opens them at 1.72 of its 2 seconds.
    for (const char* eye : {"eye_l", "eye_r"}) {
        c.pictures.push_back({when, eye, "Pictures/hamster_eye_closed"});
        c.pictures.push_back({when + 0.12f, eye, "Pictures/hamster_eye"});
    }
}
// The change sits at time 0 so that it applies from the clip's first moment, whichever carry clip
// ran before.
void hideBall(AnimationClip& c) { c.pictures.push_back({0, "ball", ""}); }
}  // namespace

const std::vector<std::pair<std::string, std::string>>& HamsterCharacter::carriedPictures() {
    // Built once and kept for the whole run, so the returned reference stays valid. Some carry
    // names differ from their picture's name ("mine" shows bullet_dynamite), so look the picture
    // up here.
    static const std::vector<std::pair<std::string, std::string>> v = {
        {"red", "Pictures/bubble_red"},       {"blue", "Pictures/bubble_blue"},
        {"yellow", "Pictures/bubble_yellow"}, {"green", "Pictures/bubble_green"},
        {"cyan", "Pictures/bubble_cyan"},     {"orange", "Pictures/bubble_orange"},
        {"purple", "Pictures/bubble_purple"}, {"mine", "Pictures/bullet_dynamite"},
        {"hammer", "Pictures/bullet_hammer"}, {"bomb", "Pictures/bullet_bomb"},
        {"multi_bomb", "Pictures/bullet_triple_bomb"}, {"rainbow", "Pictures/bullet_rainbow"},
        {"shuriken", "Pictures/bullet_shuriken"}, {"light", "Pictures/bullet_light"}};
    return v;
}

CharacterRig HamsterCharacter::rig() {
    CharacterRig r;
    auto add = [&r](RigPart p) { r.parts.push_back(std::move(p)); };
    // The root has no picture. Feet and body both hang from it, so a hip track moves the whole
    // hamster, while a body track leaves the feet planted.
    add({"hip", "", "", {0, 0.28f}, 0, {1, 1}, {0, 0}, {0.5f, 0.5f}, 0});
    add({"foot_l", "Pictures/hamster_foot", "hip", {-0.34f, -0.12f}, 8, {1, 1}, {0.6f, 0.36f}, {0.5f, 0.5f}, 1});
    add({"foot_r", "Pictures/hamster_foot", "hip", {0.34f, -0.12f}, -8, {1, 1}, {0.6f, 0.36f}, {0.5f, 0.5f}, 1});
    add({"body", "Pictures/hamster_body", "hip", {0, -0.1f}, 0, {1, 1}, {1.28f, 1.44f}, {0.5f, 0.06f}, 2});
    // The ears belong to the body, not the head, so a clip that lowers the head has to move them
    // with tracks of their own.
    add({"ear_l", "Pictures/hamster_ear", "body", {-0.5f, 2.0f}, 15, {1, 1}, {0.56f, 0.56f}, {0.5f, 0.3f}, 3});
    add({"ear_r", "Pictures/hamster_ear", "body", {0.5f, 2.0f}, -15, {1, 1}, {0.56f, 0.56f}, {0.5f, 0.3f}, 3});
    add({"head", "Pictures/hamster_head", "body", {0, 1.12f}, 0, {1, 1}, {1.68f, 1.44f}, {0.5f, 0.1f}, 4});
    add({"eye_l", "Pictures/hamster_eye", "head", {-0.34f, 0.78f}, 0, {1, 1}, {0.3f, 0.34f}, {0.5f, 0.5f}, 5});
    add({"eye_r", "Pictures/hamster_eye", "head", {0.34f, 0.78f}, 0, {1, 1}, {0.3f, 0.34f}, {0.5f, 0.5f}, 5});
    // The last number is the drawing order: the ball at 6 lies over body and face, and the arms at
    // 7 lie over the ball.
    add({"ball", "", "body", {0, 0.62f}, 0, {1, 1}, {0.92f, 0.92f}, {0.5f, 0.5f}, 6});
    add({"arm_l", "Pictures/hamster_arm", "body", {-0.5f, 1.0f}, -20, {1, 1}, {0.4f, 0.72f}, {0.5f, 0.86f}, 7});
    add({"arm_r", "Pictures/hamster_arm", "body", {0.5f, 1.0f}, 20, {1, 1}, {0.4f, 0.72f}, {0.5f, 0.86f}, 7});
    return r;
}

std::vector<AnimationClip> HamsterCharacter::clips() {
    std::vector<AnimationClip> v;
    {  // idle: breathing, ears, a blink
        AnimationClip c{"idle", 2.0f, {}, {}};
        c.tracks.push_back(track("body", {at(0), at(1.0f, {}, 0, {1.02f, 0.97f}), at(2.0f)}));
        c.tracks.push_back(track("head", {at(0), at(1.0f, {0, -0.04f}, 2), at(2.0f)}));
        // The ears peak at 0.9 and 1.1 seconds, on either side of the body's 1.0, so they don't
        // move in lockstep.
        c.tracks.push_back(track("ear_l", {at(0), at(0.9f, {}, 8), at(2.0f)}));
        c.tracks.push_back(track("ear_r", {at(0), at(1.1f, {}, -8), at(2.0f)}));
        c.tracks.push_back(track("arm_l", {at(0), at(1.0f, {}, -4), at(2.0f)}));
        c.tracks.push_back(track("arm_r", {at(0), at(1.0f, {}, 4), at(2.0f)}));
        hideBall(c);
        blink(c, 1.6f);
        v.push_back(c);
    }
    {  // place: lean to the cannon and throw the ball in
        AnimationClip c{"place", 0.7f, {}, {}};
        c.tracks.push_back(track("hip", {at(0), at(0.2f, {0.05f, -0.05f}, -8), at(0.7f)}));
        c.tracks.push_back(track("head", {at(0), at(0.2f, {}, -6), at(0.7f)}));
        // The arms start in the pose the carry clips begin with, so the change from carrying to
        // placing doesn't jump. Their furthest turn is tied to kPlaceReleaseTime, which must stay
        // between 0 and 0.7 to keep the keys in order.
        c.tracks.push_back(track("arm_l", {at(0, {0.06f, 0}, 55), at(kPlaceReleaseTime, {}, 95), at(0.7f)}));
        c.tracks.push_back(track("arm_r", {at(0, {-0.06f, 0}, -55), at(kPlaceReleaseTime, {}, 60), at(0.7f)}));
        c.pictures.push_back({0, "ball", ""});
        v.push_back(c);
    }
    for (const auto& [carry, picture] : carriedPictures()) {  // hold the ball up in front
        AnimationClip c{"carryball_" + carry, 1.2f, {}, {}};
        c.tracks.push_back(track("hip", {at(0), at(0.6f, {0, 0.03f}), at(1.2f)}));
        // The ball rests at 0.62 above the body's origin, so it bobs between 0.74 and 0.80. First
        // and last keys match, here and in the other looping clips, to hide the seam.
        c.tracks.push_back(track("ball", {at(0, {0, 0.12f}), at(0.6f, {0, 0.18f}), at(1.2f, {0, 0.12f})}));
        // Arms turned inward, round the ball (positive turns the left arm's paw toward the middle).
        c.tracks.push_back(track("arm_l", {at(0, {0.06f, 0}, 55), at(0.6f, {0.06f, 0}, 48), at(1.2f, {0.06f, 0}, 55)}));
        c.tracks.push_back(track("arm_r", {at(0, {-0.06f, 0}, -55), at(0.6f, {-0.06f, 0}, -48), at(1.2f, {-0.06f, 0}, -55)}));
        c.tracks.push_back(track("head", {at(0), at(0.6f, {0, 0.02f}, -3), at(1.2f)}));
        c.pictures.push_back({0, "ball", picture});
        blink(c, 0.9f);
        v.push_back(c);
    }
    {  // win: jump with both arms up
        AnimationClip c{"win", 0.8f, {}, {}};
        // The hip is squashed at both ends, back to full size at 0.15 and 0.65, and highest at
        // 0.4, where the arms also reach furthest.
        c.tracks.push_back(track("hip", {at(0, {}, 0, {1.05f, 0.92f}), at(0.15f), at(0.4f, {0, 0.45f}), at(0.65f), at(0.8f, {}, 0, {1.05f, 0.92f})}));
        c.tracks.push_back(track("arm_l", {at(0, {}, -125), at(0.4f, {}, -150), at(0.8f, {}, -125)}));
        c.tracks.push_back(track("arm_r", {at(0, {}, 125), at(0.4f, {}, 150), at(0.8f, {}, 125)}));
        c.tracks.push_back(track("ear_l", {at(0), at(0.4f, {}, 20), at(0.8f)}));
        c.tracks.push_back(track("ear_r", {at(0), at(0.4f, {}, -20), at(0.8f)}));
        c.pictures.push_back({0, "eye_l", "Pictures/hamster_eye_closed"});
        c.pictures.push_back({0, "eye_r", "Pictures/hamster_eye_closed"});
        hideBall(c);
        v.push_back(c);
    }
    {  // win_dance: sway and wave in turn
        AnimationClip c{"win_dance", 1.0f, {}, {}};
        c.tracks.push_back(track("hip", {at(0, {}, 10), at(0.5f, {0, 0.05f}, -10), at(1.0f, {}, 10)}));
        c.tracks.push_back(track("head", {at(0, {}, -6), at(0.5f, {}, 6), at(1.0f, {}, -6)}));
        // The arms swing half a cycle apart: the left starts raised at -160 while the right is low
        // at 40, and at 0.5 they have swapped.
        c.tracks.push_back(track("arm_l", {at(0, {}, -160), at(0.5f, {}, -40), at(1.0f, {}, -160)}));
        c.tracks.push_back(track("arm_r", {at(0, {}, 40), at(0.5f, {}, 160), at(1.0f, {}, 40)}));
        hideBall(c);
        blink(c, 0.7f);
        v.push_back(c);
    }
    {  // lose: head down, ears drooping, a slow sad sway
        AnimationClip c{"lose", 2.0f, {}, {}};
        c.tracks.push_back(track("hip", {at(0, {0, -0.05f}, 3), at(1.0f, {0, -0.05f}, -3), at(2.0f, {0, -0.05f}, 3)}));
        c.tracks.push_back(track("head", {at(0, {0, -0.12f}, 0, {1, 0.97f}), at(1.0f, {0, -0.14f}, 0, {1, 0.97f}), at(2.0f, {0, -0.12f}, 0, {1, 0.97f})}));
        // Two equal keys hold the ears still in their drooping pose for the whole clip.
        c.tracks.push_back(track("ear_l", {at(0, {0.05f, -0.08f}, 45), at(2.0f, {0.05f, -0.08f}, 45)}));
        c.tracks.push_back(track("ear_r", {at(0, {-0.05f, -0.08f}, -45), at(2.0f, {-0.05f, -0.08f}, -45)}));
        c.tracks.push_back(track("arm_l", {at(0, {}, 5), at(2.0f, {}, 5)}));
        c.tracks.push_back(track("arm_r", {at(0, {}, -5), at(2.0f, {}, -5)}));
        c.pictures.push_back({0, "eye_l", "Pictures/hamster_eye_closed"});
        c.pictures.push_back({0, "eye_r", "Pictures/hamster_eye_closed"});
        hideBall(c);
        v.push_back(c);
    }
    return v;
}

void HamsterCharacter::setUp(CharacterAnimator& anim) {
    // Every hamster (one a level start) has the same rig and clips: they are made once and copied in.
    static const CharacterRig kRig = rig();
    static const std::vector<AnimationClip> kClips = clips();
    anim.setRig(kRig);
    // The clips go in before "idle" is started, since it is picked by name.
    for (const AnimationClip& c : kClips) anim.addClip(c);
    anim.setAnimation(0, "idle", true);
}

GameObject* HamsterCharacter::create(Transform* parent) {
    GameObject* o = GameObject::create("Hamster", parent);
    setUp(*o->addComponent<CharacterAnimator>());
    return o;
}
}  // namespace hp
