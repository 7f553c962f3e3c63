// The id table behind GameObject::findById: it must answer as a plain map would,
// also after removals in the middle of a probe run and across the table's end.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/IdTable.h"

namespace hp {
namespace {

void expectSame(const IdTable<int>& table, const std::map<uint64_t, int*>& model, uint64_t maxId) {
    ASSERT_EQ(table.size(), model.size());
    for (uint64_t id = 1; id <= maxId; ++id) {
        auto it = model.find(id);
        ASSERT_EQ(table.find(id), it == model.end() ? nullptr : it->second) << "id " << id;
    }
}

TEST(IdTableTest, AnswersAsAMapThroughGrowthAndRemovals) {
    // Runs of consecutive ids (as the engine hands them out), removed in random order and
    // interleaved with new ones: every removal must leave every other entry findable.
    std::vector<int> values(5000);
    IdTable<int> table;
    std::map<uint64_t, int*> model;
    std::mt19937 rng(7);
    uint64_t next = 1;
    for (int round = 0; round < 40; ++round) {
        const int adds = int(rng() % 120);
        for (int k = 0; k < adds && next < values.size(); ++k, ++next) {
            table.insert(next, &values[next]);
            model[next] = &values[next];
        }
        std::vector<uint64_t> ids;
        for (auto& [id, v] : model) ids.push_back(id);
        std::shuffle(ids.begin(), ids.end(), rng);
        for (size_t k = 0; k < ids.size() / 3; ++k) {
            EXPECT_TRUE(table.erase(ids[k]));
            model.erase(ids[k]);
        }
        EXPECT_FALSE(table.erase(next + 1000)) << "an id never added";
        expectSame(table, model, next + 10);
    }
    EXPECT_EQ(table.find(0), nullptr);
    int seen = 0;
    table.forEach([&](int*) { ++seen; });
    EXPECT_EQ(size_t(seen), model.size());
}

TEST(IdTableTest, ReplacingKeepsOneEntry) {
    int a = 1, b = 2;
    IdTable<int> table;
    table.insert(42, &a);
    table.insert(42, &b);
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.find(42), &b);
    EXPECT_TRUE(table.erase(42));
    EXPECT_EQ(table.find(42), nullptr);
    EXPECT_EQ(table.size(), 0u);
}

class IdTableEngineTest : public test::EngineTest {};

TEST_F(IdTableEngineTest, ObjectsAreFoundByIdUntilTheyAreDestroyed) {
    start();
    const size_t before = GameObject::liveCount();
    std::vector<GameObject*> objs;
    for (int i = 0; i < 300; ++i) objs.push_back(GameObject::create("O"));
    for (size_t i = 0; i < objs.size(); i += 2) GameObject::Destroy(objs[i]);
    const uint64_t firstGone = objs[0]->instanceId();
    engine->step();
    EXPECT_EQ(GameObject::liveCount(), before + 150);
    EXPECT_FALSE(GameObject::alive(firstGone));
    for (size_t i = 1; i < objs.size(); i += 2) EXPECT_EQ(GameObject::findById(objs[i]->instanceId()), objs[i]);
}

}  // namespace
}  // namespace hp
