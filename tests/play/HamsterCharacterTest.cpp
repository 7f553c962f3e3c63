// The game's mascot: every animation the game asks for, the picture in its
// hands and the place animation's end.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/world/CharacterAnimator.h"
#include "play/HamsterCharacter.h"
#include "platform/world/WorldTestSupport.h"

namespace hp::test {
namespace {

// Builds the hamster and asks its animator for each animation by name, then plays a few to see the
// picture in its hands change and the place animation finish once and give way to idle.
class HamsterCharacterTest : public WorldFixture {
protected:
    void SetUp() override { Log::setStderr(false); }
};

TEST_F(HamsterCharacterTest, HamsterHasEveryAnimationTheGameAsksFor) {
    GameObject* h = HamsterCharacter::create();
    made_.push_back(h->instanceId());
    auto* a = h->getComponent<CharacterAnimator>();
    std::vector<std::string> wanted = {"idle", "lose", HamsterCharacter::placeAnimation()};
    for (const auto& w : HamsterCharacter::winAnimations()) wanted.push_back(w);
    for (const char* c : {"red", "blue", "yellow", "green", "cyan", "orange", "purple", "mine", "hammer", "bomb",
                          "multi_bomb", "rainbow", "shuriken", "light"})
        wanted.push_back(std::string("carryball_") + c);
    // Expectations, not assertions, so one run names all the missing animations.
    for (const auto& w : wanted) EXPECT_TRUE(a->hasAnimation(w)) << w;
    EXPECT_EQ(a->currentName(0), "idle");
    EXPECT_EQ(a->partPicture("ball"), "");
    a->setAnimation(0, "carryball_purple", true);
    EXPECT_EQ(a->partPicture("ball"), "Pictures/bubble_purple");
    int placed = 0;
    a->setAnimation(0, HamsterCharacter::placeAnimation(), false)->onComplete = [&] { ++placed; };
    // Queued behind the place animation, which does not loop and so makes room for it.
    a->addAnimation(0, "idle", true);
    // Sixty steps make one second: the place animation must be over by then, and its callback must
    // not fire again.
    for (int i = 0; i < 60; ++i) a->advance(1.0f / 60);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(a->currentName(0), "idle");
}

}  // namespace
}  // namespace hp::test
