#pragma once

#include "platform/View.h"

#include <functional>

namespace platform {

// A small up-and-down control stepping an integer value between a minimum and a maximum: a press on
// its upper half steps up, on its lower half down; the action runs after each change.
class Stepper : public View {
public:
    explicit Stepper(const Rect& frame = {}) : View(frame) {}

    bool isFlipped() const override { return true; }
    void drawRect(GraphicsContext& context, const Rect& dirtyRect) override;
    void mouseDown(const Event& event) override;

    double minValue() const { return minimum; }
    void setMinValue(double value) { minimum = value; }
    double maxValue() const { return maximum; }
    void setMaxValue(double value) { maximum = value; }
    double increment() const { return step; }
    void setIncrement(double value) { step = value; }
    bool valueWraps() const { return wraps; }
    void setValueWraps(bool value) { wraps = value; }
    bool autorepeat() const { return repeats; }
    void setAutorepeat(bool value) { repeats = value; }
    double doubleValue() const { return current; }
    int intValue() const { return static_cast<int>(current); }
    // Kept within the range.
    void setDoubleValue(double value);
    void setAction(std::function<void(Stepper&)> handler) { action = std::move(handler); }
    // One step up or down, as a press does; the action runs when the value changed.
    void stepBy(int direction);

private:
    double minimum = 0;
    double maximum = 59;
    double step = 1;
    double current = 0;
    bool wraps = false;
    bool repeats = true;
    std::function<void(Stepper&)> action;
};

} // namespace platform
