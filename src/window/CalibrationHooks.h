#pragma once

#include <optional>

class VLDDocumentWindowController;

// The zoom at which a drawing window's drawing shows at true size, measured on the display that holds the
// window; installed by the application. Without it the zoom bar's "Calibrate" is disabled.
class CalibrationHooks {
public:
    virtual ~CalibrationHooks() = default;
    // Nothing when the window shows on no known display.
    virtual std::optional<double>
    calibratedZoomPercent(const VLDDocumentWindowController& controller) const = 0;
};

// Main thread only; null uninstalls.
void installCalibrationHooks(CalibrationHooks* hooks);
