// The skeletal effects of the field: each builds with its one clip, and a
// pooled one plays its clip when handed out and goes back to the pool when
// the clip is over (its EffectCallback).
#include <gtest/gtest.h>

#include "bubbles/SkeletalEffects.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/world/CharacterAnimator.h"
#include "platform/world/WorldTestSupport.h"
#include "field/FieldFixture.h"

namespace hp::test {
namespace {

class SkeletalEffectsTest : public WorldFixture {
protected:
    void SetUp() override { Log::setStderr(false); }
};

TEST_F(SkeletalEffectsTest, EachEffectBuildsWithItsClip) {
    for (const auto& [fx, clip] : SkeletalEffects::clips()) {
        GameObject* e = SkeletalEffects::create(fx);
        ASSERT_NE(e, nullptr) << fx;
        made_.push_back(e->instanceId());
        EXPECT_EQ(e->getComponent<CharacterAnimator>()->animationNames().size(), 1u);
        EXPECT_TRUE(e->getComponent<CharacterAnimator>()->hasAnimation(clip)) << fx;
    }
    EXPECT_EQ(SkeletalEffects::create("NoSuchEffect"), nullptr);
}

using SkeletalEffectsPoolTest = FieldTest;

TEST_F(SkeletalEffectsPoolTest, APooledEffectPlaysItsClipAndReturnsWhenItEnds) {
    build();  // the field's pool holds every template of the field
    for (const auto& [fx, clip] : SkeletalEffects::clips()) {
        GameObject* e = scene.pool->spawn(fx);
        ASSERT_NE(e, nullptr) << fx;
        EXPECT_EQ(e->getComponent<CharacterAnimator>()->currentName(0), clip) << fx;
        stepSeconds(SkeletalEffects::kLength * 0.5f);
        EXPECT_TRUE(scene.pool->isSpawned(e)) << fx;
        stepSeconds(SkeletalEffects::kLength * 0.5f + 0.05f);
        EXPECT_FALSE(scene.pool->isSpawned(e)) << fx << " went back to the pool";
    }
}

}  // namespace
}  // namespace hp::test
