/*
 * Counts a time down frame by frame and rewrites the text from it after each step. The caller sets
 * timeCount before Activate(), which does not touch it.
 */
#include "ui/DigitalClock.h"

#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"

namespace hp {

void DigitalClock::Activate(const std::string& format, bool singleUnit, std::function<void()> callback, Text* text) {
    timeFormat = format.empty() ? "00" : format;
    isSingleUnit = singleUnit;
    milestoneCallbacks = std::move(callback);
    if (text) txtTimer = text;
    isRunning = true;
    refreshText();
}

void DigitalClock::Stop() {
    timeCount = 0;
    refreshText();
    isRunning = false;
}

void DigitalClock::update(float dt) {
    if (!isRunning) return;
    // The clock is stopped before the callback, and a copy is run, so the callback may call
    // Activate() again and replace milestoneCallbacks while it runs.
    if (timeCount < 0) {
        timeCount = 0;
        isRunning = false;
        refreshText();
        if (milestoneCallbacks) {
            auto fn = milestoneCallbacks;
            fn();
        }
        return;
    }
    timeCount -= dt;
    refreshText();
}

void DigitalClock::refreshText() {
    const float t = timeCount > 0 ? timeCount : 0;
    // Fractions are cut off: 75.9 with format "00" gives min 1, sec 15 and "01:15".
    min = static_cast<int>(t / 60.0f);
    sec = static_cast<int>(t - static_cast<float>(min) * 60.0f);
    const int digits = static_cast<int>(timeFormat.size());
    timeString = FormatPadded(sec, digits);
    if (!isSingleUnit) timeString = FormatPadded(min, digits) + ":" + timeString;
    if (txtTimer) txtTimer->setText(timeString);
}

}  // namespace hp
