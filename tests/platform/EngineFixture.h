/*
 * Gives each test a windowless engine with a fixed seed, built when the test calls start() and
 * destroyed in TearDown; stderr logging is switched off beforehand.
 */
#pragma once
// A headless engine for one test, with helpers to run frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace hp::test {

inline EngineConfig headlessConfig(double fps = 60) {
    EngineConfig c;
    c.headless = true;
    c.headlessFps = fps;
    c.seed = 1234;
    c.seedGiven = true;
    return c;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setStderr(false); }
    void TearDown() override { engine.reset(); }
    Engine& start(double fps = 60) {
        engine = std::make_unique<Engine>(headlessConfig(fps));
        return *engine;
    }
    // Null until start() is called; the fixture owns the engine.
    std::unique_ptr<Engine> engine;
};

}  // namespace hp::test
