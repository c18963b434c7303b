#pragma once

#include "platform/Object.h"

class QColor;

namespace platform {
class Color;
}

namespace platform::qt {

// Our colours in Qt and back, the one place they cross. A colour shows by its red, green, blue and alpha
// for drawing: grey, CMYK and named colours by their RGB look. A pattern colour has none and gives an
// invalid QColor.
QColor qColor(const Color& color);
// Qt's colour as a calibrated RGB colour with its alpha.
Ref<const Color> colorFromQColor(const QColor& color);

} // namespace platform::qt
