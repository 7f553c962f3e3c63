#pragma once
// A headless engine with a fresh ad network stand-in for one test: a settings
// store and the analytics lines in a temporary folder, taps and keys sent
// through the input queue, and helpers that run frames until something holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "common/Global.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/SponsorCard.h"
#include "platform/audio/AudioInterruption.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/Analytics.h"

namespace hp::test {

class AdTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        EngineConfig c;
        c.headless = true;
        c.seed = 1;
        c.seedGiven = true;
        engine = std::make_unique<Engine>(c);
        std::string err;
        ASSERT_TRUE(engine->init(&err)) << err;
        AdNetwork::Reset();
        AudioInterruption::Reset();
        Global::turnOnBanner = Global::turnOnInterstitalOpenGame = Global::turnOnInterstitalQuitGame =
            Global::turnOnInterstitalFinishLevel = false;
        store = std::make_unique<SettingsStore>(tmp.file("settings.txt"));
        Analytics::SetFileForTesting(tmp.file("analytics.jsonl"));
        step();
    }
    void TearDown() override {
        AdNetwork::Reset();
        engine.reset();
        AudioInterruption::Reset();
        Analytics::SetFileForTesting("");
        Global::turnOnBanner = Global::turnOnInterstitalOpenGame = Global::turnOnInterstitalQuitGame =
            Global::turnOnInterstitalFinishLevel = false;
    }

    // The network answers every load after `latency` real seconds (fill rate `fill`);
    // a card counts down `cardSeconds` and waits for its close button.
    void configure(float fill = 1, float latency = 0.1f, float cardSeconds = 0.5f, bool autoClose = false) {
        AdNetworkSettings s;
        s.fillRate = fill;
        s.latencySeconds = latency;
        s.cardSeconds = cardSeconds;
        s.autoClose = autoClose;
        AdNetwork::Configure(s);
    }

    void step(int frames = 1) { engine->stepFrames(frames); }
    // Real seconds (game time may stand still under a card).
    void realSeconds(double s) { step(int(s * 60 + 0.5)); }
    template <class F>
    bool runUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    void tap(Vec2 p) {
        Input::inject(InputEvent::pointerDown(p));
        step();
        Input::inject(InputEvent::pointerUp(p));
        step();
    }
    void tapObject(GameObject* o) {
        auto* rt = o->getComponent<RectTransform>();
        rt->applyLayoutUpwards();
        tap(rt->screenBounds().center());
    }
    // Waits for the card's close button and taps it.
    void closeCard() {
        ASSERT_TRUE(runUntil([] { return AdNetwork::ShownCard() && AdNetwork::ShownCard()->canClose(); }))
            << "no card to close";
        step();  // the button appears on the card's next update
        tapObject(AdNetwork::ShownCard()->closeButton->gameObject());
    }

    std::vector<std::string> analyticsLines() const {
        std::ifstream in(tmp.file("analytics.jsonl"));
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // Starts counting log lines from here.
    void markLog() { Log::info("---- test mark " + std::to_string(++marks_)); }
    // Lines holding `needle` since the last markLog().
    int logCount(const std::string& needle) const {
        std::string text = Log::recent(200);
        const std::string mark = "---- test mark " + std::to_string(marks_);
        if (size_t at = text.rfind(mark); at != std::string::npos) text = text.substr(at + mark.size());
        int n = 0;
        for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
        return n;
    }

    int marks_ = 0;
    TempFolder tmp;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SettingsStore> store;
};

}  // namespace hp::test
