// What came or went among the listed shapes between two looks, and whether a
// path passes within reach of a box: what kept query answers rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/Physics2D.h"
#include "platform/world/PhysicsWorld.h"
#include "platform/world/ShapeChanges.h"

namespace hp::test {
namespace {

class ShapeChangesTest : public WorldFixture {
protected:
    void SetUp() override {
        Physics2D::setGravity({0, 0});
        Physics2D::resetCollisionMatrix();
        for (int l = 1; l < 32; ++l) Physics2D::setLayerName(l, "");
        Physics2D::setLayerName(9, "Hanging");
    }
    GameObject* bubble(Vec2 pos, float radius = 0.04f) {
        GameObject* o = make("bubble", pos, "Bubble", 9);
        o->addComponent<CircleCollider2D>(radius);
        return o;
    }
    ShapeChanges::Look look() {
        PhysicsWorld::get().step(0.02f);
        const auto boxes = PhysicsWorld::get().queryBoxes(LayerMask::getMask({"Hanging"}));
        return ShapeChanges::look(boxes, [](const Collider2D& c) { return c.gameObject()->compareTag("Bubble") ? 1u : 0u; });
    }
};

struct ChangeCase {
    const char* name;
    int changed;  // boxes reported: a shape that changed is reported as it was and as it is
};

class ShapeChangesCaseTest : public ShapeChangesTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ShapeChangesCaseTest, EachChangeIsReportedAndNothingElse) {
    std::vector<GameObject*> field;
    for (int i = 0; i < 8; ++i) field.push_back(bubble({-0.3f + 0.085f * float(i), 0.5f}));
    const ShapeChanges::Look before = look();
    const std::string name = GetParam().name;
    GameObject* one = field[3];
    if (name == "Moved") one->transform().setPosition({-0.045f, 0.52f});
    if (name == "Added") bubble({0.0f, 0.3f});
    if (name == "Removed") one->getComponent<CircleCollider2D>()->setEnabled(false);
    if (name == "Retagged") one->setTag("Untagged");
    if (name == "Resized") one->getComponent<CircleCollider2D>()->setRadius(0.05f);
    const ShapeChanges::Look after = look();
    const auto changed = ShapeChanges::between(before, after);
    EXPECT_EQ(int(changed.boxes.size()), GetParam().changed);
    // What each was: the shape as it was (gone) and as it is (came), of the changed collider.
    ASSERT_EQ(changed.what.size(), changed.boxes.size());
    int gone = 0;
    for (const auto& w : changed.what) {
        gone += w.gone ? 1 : 0;
        EXPECT_EQ(w.collider, name == "Added" ? w.collider : one->getComponent<CircleCollider2D>());
        if (name == "Retagged") {
            EXPECT_EQ(w.extra, w.gone ? 1u : 0u);
        }
    }
    EXPECT_EQ(gone, name == "Nothing" || name == "Added" ? 0 : 1);
    // Only the kept ones, with their own bounds.
    const auto cameOnly = ShapeChanges::only(changed, [](const ShapeChanges::Change& c) { return !c.gone; });
    EXPECT_EQ(int(cameOnly.boxes.size()), GetParam().changed - gone);
    for (const auto& w : cameOnly.what) EXPECT_FALSE(w.gone);
    // Every box reported is where the changed shape was or is, and within the bounds.
    for (const auto& b : changed.boxes) {
        EXPECT_TRUE(b[0] >= changed.bounds[0] && b[1] >= changed.bounds[1] && b[2] <= changed.bounds[2] && b[3] <= changed.bounds[3]);
        EXPECT_LT(std::abs(0.5f * (b[1] + b[3]) - (name == "Added" ? 3.0f : 5.0f)), 0.3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ShapeChangesCaseTest,
                         ::testing::Values(ChangeCase{"Nothing", 0}, ChangeCase{"Moved", 2}, ChangeCase{"Added", 1},
                                           ChangeCase{"Removed", 1}, ChangeCase{"Retagged", 2}, ChangeCase{"Resized", 2}),
                         [](const auto& i) { return std::string(i.param.name); });

struct PathCase {
    const char* name;
    std::vector<Vec2> path;  // world units
    bool meets;
};

class ShapeChangesPathTest : public ::testing::TestWithParam<PathCase> {};

// One box, 1 x 1 Box2D units at (10, 10) - (11, 11), and a reach of 0.5: a path
// within 0.5 of it on both axes meets it.
TEST_P(ShapeChangesPathTest, APathMeetsABoxWithinReachOnEitherAxis) {
    // Alone, and with a far box that widens the bounds over the path.
    const ShapeChanges::Changes one{{{10, 10, 11, 11}}, {10, 10, 11, 11}, {{}}};
    const ShapeChanges::Changes two{{{10, 10, 11, 11}, {-30, -30, -29, -29}}, {-30, -30, 11, 11}, {{}, {}}};
    const std::vector<Vec2>& p = GetParam().path;
    EXPECT_EQ(ShapeChanges::pathMeets(p, one, 0.5), GetParam().meets);
    EXPECT_EQ(ShapeChanges::pathMeets(p, two, 0.5), GetParam().meets);
    EXPECT_FALSE(ShapeChanges::pathMeets(p, ShapeChanges::Changes{}, 0.5));
}

constexpr float k = 1.0f / kPhysicsScale;  // one Box2D unit in world units
INSTANTIATE_TEST_SUITE_P(
    Paths, ShapeChangesPathTest,
    ::testing::Values(PathCase{"Through", {{9 * k, 9 * k}, {12 * k, 12 * k}}, true},
                      PathCase{"PastTheSideWithinReach", {{11.4f * k, 0}, {11.4f * k, 20 * k}}, true},
                      PathCase{"PastTheSideOutOfReach", {{11.6f * k, 0}, {11.6f * k, 20 * k}}, false},
                      PathCase{"StopsShort", {{10.5f * k, 0}, {10.5f * k, 9.4f * k}}, false},
                      PathCase{"StopsWithinReach", {{10.5f * k, 0}, {10.5f * k, 9.6f * k}}, true},
                      PathCase{"PastTheCornerAslant", {{9 * k, 12.2f * k}, {10 * k, 11.2f * k}}, true},
                      PathCase{"AwayFromTheCornerAslant", {{8 * k, 12.2f * k}, {9.2f * k, 11.8f * k}}, false},
                      PathCase{"OnlyAfterTheBend", {{0, 0}, {10.5f * k, 5 * k}, {10.5f * k, 10.2f * k}}, true},
                      PathCase{"NeitherStretch", {{0, 0}, {5 * k, 5 * k}, {0, 10 * k}}, false},
                      PathCase{"OnePoint", {{10.5f * k, 10.5f * k}}, false}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace hp::test
