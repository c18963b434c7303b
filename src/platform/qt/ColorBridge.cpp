/*
 * Carries colours across as four floating-point components; a grey or CMYK colour sent to Qt and
 * back therefore returns as calibrated RGB, not in its first colour space.
 */
#include "platform/qt/ColorBridge.h"

#include "platform/Color.h"

#include <QColor>

namespace platform::qt {

QColor qColor(const Color& color) {
    double rgba[4] = {0, 0, 0, 1};
    if (!color.getRGBA(rgba))
        return {};
    return QColor::fromRgbF(static_cast<float>(rgba[0]), static_cast<float>(rgba[1]),
                            static_cast<float>(rgba[2]), static_cast<float>(rgba[3]));
}

Ref<const Color> colorFromQColor(const QColor& color) {
    return Color::calibratedRGB(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

} // namespace platform::qt
