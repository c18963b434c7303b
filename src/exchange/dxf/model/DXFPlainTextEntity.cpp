/*
 * Builds the line pairs of a one-line TEXT record from values fixed at construction. The base
 * class writes its own pairs first, the position follows, then height, text, turn and style. The
 * angle stays in radians until the pairs are made, where it becomes degrees.
 */
#include "exchange/dxf/model/DXFPlainTextEntity.h"

#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "foundation/PlaneGeometry.h"

#include <cmath>

namespace {

enum : std::int64_t {
    kHeightCode = 40,
    kValueCode = 1,
    kRotationCode = 50,
    kStyleCode = 7,
};

// Turns this small are written as none.
constexpr double kLeastTurnDegrees = 0.01;

} // namespace

DXFPlainTextEntity::DXFPlainTextEntity(VLDGraphic& graphic, double x, double y, double textHeight,
                                       double radians, std::string text, std::string styleName,
                                       DXFHandleRegistry& registry)
    : DXFEntity(graphic, x, y, registry), height(textHeight), angle(radians), value(std::move(text)),
      style(std::move(styleName)) {}

platform::Rect DXFPlainTextEntity::dxfBounds() const {
    // The line's width is the reader's to find; its height stands above the baseline.
    return platform::makeRect(xPosition(), yPosition(), 0, height);
}

void DXFPlainTextEntity::loadEntityLinePairs() {
    DXFEntity::loadEntityLinePairs();
    loadEntityPositionLinePairs();
    appendPair(platform::make<DXFFloatLinePair>(kHeightCode, height));
    appendPair(platform::make<DXFStringLinePair>(kValueCode, value));
    // Tested at both ends because a slight clockwise turn comes out just under 360: 359.995 is
    // left out like 0.005, while 359.9 is written.
    if (const double degrees = radiansToDegrees(normalizedAngle(angle));
        degrees > kLeastTurnDegrees && degrees < 360 - kLeastTurnDegrees)
        appendPair(platform::make<DXFFloatLinePair>(kRotationCode, degrees));
    // A TEXT record with no style pair falls to the STANDARD style.
    if (!style.empty())
        appendPair(platform::make<DXFStringLinePair>(kStyleCode, style));
}
