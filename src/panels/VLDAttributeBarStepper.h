#pragma once

#include "platform/View.h"

#include <functional>

// The bar's small up-down stepper: a click on the upper half steps the value up, on the lower half down,
// held within its range (or wrapped round when it wraps), then the action runs with the stepper.
class VLDAttributeBarStepper : public platform::View {
public:
    using Action = std::function<void(VLDAttributeBarStepper&)>;

    VLDAttributeBarStepper(const platform::Rect& frame, Action action);

    bool isFlipped() const override { return true; }
    double doubleValue() const { return value; }
    void setDoubleValue(double v);
    void setIncrement(double step) { increment = step; }
    double minValue() const { return low; }
    void setMinValue(double v) { low = v; }
    double maxValue() const { return high; }
    void setMaxValue(double v) { high = v; }
    void setValueWraps(bool on) { wraps = on; }
    void setAutorepeat(bool on) { repeats = on; }
    bool autorepeat() const { return repeats; }
    bool isEnabled() const { return enabled; }
    void setEnabled(bool on);
    void setWindowIsMain(bool isMain);

    // Steps as a click on the upper (up) or lower half would; nothing while disabled.
    void performClick(bool up);

    void mouseDown(const platform::Event& event) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    Action action;
    double value = 0;
    double increment = 1;
    double low = 0;
    double high = 100;
    bool wraps = false;
    bool repeats = false;
    bool enabled = true;
    bool isMain = true;
};
