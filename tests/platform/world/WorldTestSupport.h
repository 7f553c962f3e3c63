#pragma once
// Helpers shared by the world-layer tests: objects made and destroyed per
// test, a component that records what the physics reports to its object.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/world/Collider2D.h"
#include "platform/world/Collision2D.h"
#include "platform/world/ICollisionListener.h"

namespace hp::test {

struct ContactRecorder : Component, ICollisionListener {
    struct Hit {
        std::string tag;
        Vec2 normal;
        GameObject* other;
    };
    std::vector<Hit> enters, exits;
    std::vector<std::string> triggerEnters, triggerExits;
    std::function<void(const Collision2D&)> onEnter;

    void onCollisionEnter2D(const Collision2D& c) override {
        enters.push_back({c.otherTag(), c.normal, c.gameObject});
        if (onEnter) onEnter(c);
    }
    void onCollisionExit2D(const Collision2D& c) override { exits.push_back({c.otherTag(), c.normal, c.gameObject}); }
    void onTriggerEnter2D(Collider2D& other) override { triggerEnters.push_back(other.gameObject()->tag()); }
    void onTriggerExit2D(Collider2D& other) override { triggerExits.push_back(other.gameObject()->tag()); }
};

// Destroys every object a test made, so that tests do not see each other's bodies.
class WorldFixture : public ::testing::Test {
protected:
    GameObject* make(const std::string& name, Vec2 pos, const std::string& tag = "Untagged", int layer = 0) {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition(pos);
        o->setTag(tag);
        o->setLayer(layer);
        made_.push_back(o->instanceId());
        return o;
    }
    void TearDown() override {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it)
            if (GameObject* o = GameObject::findById(*it)) GameObject::DestroyImmediate(o);
        made_.clear();
    }
    std::vector<uint64_t> made_;
};

}  // namespace hp::test
