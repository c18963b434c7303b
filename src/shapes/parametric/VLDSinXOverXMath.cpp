/*
 * Gives the sigma-and-shift base its sin(z)/z family: the level at a given z, the pieces a sigma
 * needs, and the points and tape reading tied to the zero level. Snapping and tape place that
 * level from the same constant, so they agree on it.
 */
#include "shapes/parametric/VLDSinXOverXMath.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "shapes/TapeSearch.h"

#include "platform/NumberFormatter.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

constexpr std::uint64_t kSincTapeShift = 0x20000;

} // namespace

Ref<VLDGraphic> VLDSinXOverXMath::makeGraphicOfSameClass() const {
    return platform::make<VLDSinXOverXMath>();
}

std::string VLDSinXOverXMath::typeNameForMenu() {
    return localizedAppString("Sine X Over X");
}

double VLDSinXOverXMath::sinc(double z) {
    // The quotient is 0/0 at z = 0. Below 1e-4 the first dropped series term, z^6/5040, stays
    // under 1e-27.
    if (std::abs(z) > 1e-4)
        return std::sin(z) / z;
    const double z2 = z * z;
    return 1 - z2 / 6 + z2 * z2 / 120;
}

// The test against 0 comes first, so a NaN never reaches the cast in piecesForSigma. Sigma 6666
// takes 19998 pieces and passes; 6667 takes 20001 and is refused, not lowered.
void VLDSinXOverXMath::setMathVariable1(double value) {
    // No size, or none the curve can be built from, leaves sigma as it is.
    if (value > 0 && piecesForSigma(value) <= kMostSigmaPieces)
        setSigmaShiftMathSigma(value);
}

double VLDSinXOverXMath::sigmaCurveShare(double z) const {
    // A sinc of 1 maps to 1, and a sinc of 0 to 0.17505, which is kZeroLevelShare.
    return (sinc(z) + kSincLowest) / (1 + kSincLowest);
}

std::uint64_t VLDSinXOverXMath::piecesForSigma(double value) const {
    // Sigma 10 gives 30 pieces, sigma 2 the floor of 9. Clamping precedes the cast because
    // converting an out-of-range double is undefined.
    return std::max<std::uint64_t>(9, static_cast<std::uint64_t>(std::clamp(3 * value, 0.0, 1e18)));
}

Point VLDSinXOverXMath::snappingPointAtIndex(std::size_t index) const {
    const double w = widthRotatedRect(), h = heightRotatedRect();
    const double zeroLevel = (0.5 - kZeroLevelShare) * w;
    switch (index) {
    case 1:
        return placedCurvePoint({zeroLevel, peakLocalPoint().y});
    case 2:
        return placedCurvePoint({zeroLevel, -h / 2});
    case 3:
        return placedCurvePoint({zeroLevel, h / 2});
    default:
        return shiftHandlePoint();
    }
}

Point VLDSinXOverXMath::tapeMarkBaseLineStart() const {
    return placedCurvePoint({(0.5 - kZeroLevelShare) * widthRotatedRect(), heightRotatedRect() / 2});
}

Point VLDSinXOverXMath::tapeMarkBaseLineEnd() const {
    return placedCurvePoint({(0.5 - kZeroLevelShare) * widthRotatedRect(), -heightRotatedRect() / 2});
}

void VLDSinXOverXMath::curveTapeMeasure(TapeQuery& query, Point tested) const {
    const Point p = query.point;
    const Point a = tapeMarkBaseLineStart(), b = tapeMarkBaseLineEnd();
    const double dp = distanceFromPointToLine(p, a, b);
    if (dp <= distanceFromPointToLine(tested, a, b))
        return;
    const double theta = angleRotatedRect();
    // The distance carries no sign, so the foot on the zero level is sought on both sides and the
    // candidate closer to the line is kept.
    const Point step{dp * std::cos(theta), dp * std::sin(theta)};
    const Point plus = p + step, minus = p - step;
    const Point nearer =
        distanceFromPointToLine(plus, a, b) < distanceFromPointToLine(minus, a, b) ? plus : minus;
    const bool shifted = query.modifierFlags & kSincTapeShift;
    query.markInfo[kTapeMarkHeight] = dp;
    query.markInfo[kTapeMarkXPoint] = nearer.x;
    query.markInfo[kTapeMarkYPoint] = nearer.y;
    if (shifted)
        query.markInfo[kTapeMarkXPercentBase] = 0;
    query.markInfo[kTapeMarkYPercentBase] = shifted ? 0 : (1 - kZeroLevelShare) * widthRotatedRect();
    query.found = VLTapeCursorAmplitude;
}

const platform::NumberFormatter& VLDSinXOverXMath::variable1Formatter() const {
    static const platform::NumberFormatter formatter = variableFormatterWithPattern("###0.0");
    return formatter;
}
