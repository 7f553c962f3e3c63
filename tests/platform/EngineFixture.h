#pragma once
// A headless engine for one test, with helpers to run frames and make temporary folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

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
    std::unique_ptr<Engine> engine;
};

// A fresh folder under the system's temporary folder, removed at the end of the scope.
class TempDir {
public:
    TempDir() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("hexpop_") + (info ? info->test_suite_name() : "t") + "_" +
                           (info ? info->name() : "x") + "_" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace hp::test
