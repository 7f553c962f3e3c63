#pragma once
// How the ad network stand-in behaves: how often a load is filled, how long a
// load takes, how long the sponsor card counts down before it can be closed,
// and whether it closes by itself. The three presets are the command line's
// `--ads fill|fail|slow`; a headless run shows every card for no time at all.
#include <cstdint>
#include <optional>
#include <string>

namespace hp {

struct AdNetworkSettings {
    // Share of loads that are filled, 0 ... 1 (the rest fail with "No fill").
    float fillRate = 1.0f;
    // Real seconds from a load to its answer.
    float latencySeconds = 0.5f;
    // Real seconds the card counts down before its close button appears.
    float cardSeconds = 5.0f;
    // The card closes by itself when its countdown ends (no close button).
    bool autoClose = false;
    // Seed of the stand-in's own fill draws (the game's random numbers are not touched).
    uint64_t seed = 1;

    // The presets by name: "fill" (every load filled after 0.5 s), "fail"
    // (every load fails after 0.5 s), "slow" (filled after 4 s); none for any other name.
    static std::optional<AdNetworkSettings> ForMode(const std::string& mode);
    // The same settings for a headless run: the card closes on the frame after it opened.
    AdNetworkSettings Headless() const {
        AdNetworkSettings s = *this;
        s.cardSeconds = 0;
        s.autoClose = true;
        return s;
    }
};

}  // namespace hp
