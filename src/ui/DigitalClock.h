#pragma once
// DigitalClock is a countdown shown in a text: it counts `timeCount` seconds
// down on game time and writes the whole seconds left in `timeFormat`
// ("0", "00", ...), preceded by the minutes and ":" unless `isSingleUnit`.
// When the time has run out it shows zero, runs its callback once and stops.
#include <functional>
#include <string>

#include "platform/Component.h"

namespace hp {

class Text;

class DigitalClock : public Component {
public:
    Text* txtTimer = nullptr;
    float timeCount = 0;
    int min = 0;
    int sec = 0;
    bool isRunning = false;
    std::function<void()> milestoneCallbacks;
    std::string timeFormat = "00";
    std::string timeString;
    bool isSingleUnit = false;

    // Starts counting down from timeCount; `text` (when given) replaces the
    // clock's text.
    void Activate(const std::string& format, bool singleUnit, std::function<void()> callback, Text* text = nullptr);
    void Pause() { isRunning = false; }
    void Resume() { isRunning = true; }
    // Zero, shown once, and stopped (the callback does not run).
    void Stop();
    float TimeCount() const { return timeCount; }

    void update(float dt) override;

private:
    void refreshText();
};

}  // namespace hp
