#pragma once
// A headless engine shared by the shooter tests, with the collision layers of
// the level screen and helpers that build side walls and hanging bubbles.
// One engine serves the whole program; it is ended after the last test,
// before the engine layer's own static state is torn down. Every test's objects go with the scene at its end.
#include <gtest/gtest.h>

#include <memory>

#include "common/BubbleTypes.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/Physics2D.h"

namespace hp::test {

// The slot of the shared engine; the program's test environment ends it after the last test.
inline std::unique_ptr<Engine>& sharedEngineSlot() {
    static std::unique_ptr<Engine> engine;
    return engine;
}

inline Engine& sharedEngine() {
    std::unique_ptr<Engine>& engine = sharedEngineSlot();
    if (!engine) {
        Log::setStderr(false);
        EngineConfig c;
        c.headless = true;
        c.seed = 4321;
        c.seedGiven = true;
        engine = std::make_unique<Engine>(c);
        engine->init();
    }
    return *engine;
}

class ShooterFixture : public ::testing::Test {
protected:
    static constexpr int kBorderLayer = 10;

    void SetUp() override {
        sharedEngine();
        Physics2D::setGravity({0, 0});
        Physics2D::setLayerName(8, "CannonBase");
        Physics2D::setLayerName(9, "Hanging");
        Physics2D::setLayerName(kBorderLayer, "Border");
        // Balls on the cannon layer never touch each other.
        Physics2D::IgnoreLayerCollision(8, 8, true);
    }
    void TearDown() override {
        GameObject::destroyScene();
        sharedEngine().step();
    }
    Engine& engine() { return sharedEngine(); }

    // A vertical side wall whose inner face is at x = innerX.
    GameObject* wall(float innerX, float height = 4.0f, float thickness = 0.2f) {
        GameObject* o = GameObject::create("Wall");
        const float cx = innerX + (innerX > 0 ? thickness : -thickness) * 0.5f;
        o->transform().setPosition({cx, 0.0f});
        o->setTag(std::string(Tag::Border));
        o->setLayer(kBorderLayer);
        o->addComponent<BoxCollider2D>(Vec2{thickness, height});
        return o;
    }
    // A hanging bubble of the field: tag "Bubble" on layer 9.
    GameObject* bubble(Vec2 pos, float radius = 0.0389f) {
        GameObject* o = GameObject::create("Bubble");
        o->transform().setPosition(pos);
        o->setTag(std::string(Tag::Bubble));
        o->setLayer(static_cast<int>(BubbleLayer::Hanging));
        o->addComponent<CircleCollider2D>(radius);
        return o;
    }
};

}  // namespace hp::test
