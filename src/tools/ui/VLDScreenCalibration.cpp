/*
 * Hands the zoom panel the screen's size in millimetres and in device pixels, so 1440 points at a
 * ratio of 2 count as 2880; without a screen the answer is 100.
 */
#include "tools/ui/VLDScreenCalibration.h"

#include "tools/VLDZoomPanel.h"

#include <QScreen>
#include <QWidget>

double screenCalibrationZoomPercent(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        return 100;
    const QSizeF millimetres = screen->physicalSize();
    const QSize points = screen->size();
    const double ratio = screen->devicePixelRatio();
    return VLDZoomPanel::screenCalibrationZoomPercent({millimetres.width(), millimetres.height()},
                                                      {points.width() * ratio, points.height() * ratio});
}
