#pragma once
// The bird a freed target sets loose: after a short random wait it flies to
// the target counter of the level screen (its goal is asked again every
// frame, so a scrolling view does not lose it), steering towards it with a
// speed kept between 0.2 and 0.6 world units a second, facing its way. On
// arrival it shrinks away and runs `onArrived` (the target count drops then,
// not when the target was freed). Without a counter to fly to it rises a
// little and arrives there.
#include <functional>
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hp {

class GameObject;
class Transform;

class TargetBird : public Component {
public:
    using Goal = std::function<std::optional<Vec2>()>;

    static constexpr float kMinSpeed = 0.2f;
    static constexpr float kMaxSpeed = 0.6f;
    static constexpr float kSteer = 5.0f;
    static constexpr float kArrival = 0.025f;
    static constexpr float kShrinkTime = 0.25f;
    // Where the bird goes without a counter: this far above where it started.
    static constexpr float kFallbackRise = 0.35f;

    // A bird at world position `at` under `parent`, flying to `goal`.
    static TargetBird* Spawn(Transform* parent, Vec2 at, Goal goal, std::function<void()> onArrived);

    Vec2 velocity;
    bool arrived = false;

    void update(float dt) override;

private:
    Goal goal_;
    std::function<void()> onArrived_;
    Vec2 fallback_;
    float wait_ = 0;
};

}  // namespace hp
