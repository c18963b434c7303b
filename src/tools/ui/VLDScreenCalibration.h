#pragma once

class QWidget;

// The zoom at which a drawing shows at true size on the display that holds the window (the display
// under the centre of the window's screen); 100 without a window or a display that reports its size.
double screenCalibrationZoomPercent(const QWidget* window);
