#include "window/VLDHandleMetrics.h"

#include <cmath>

namespace {

// The zoom from which handles stop growing.
constexpr double kLargestHandleZoom = 48001;
// Handles are drawn somewhat larger than the base size.
constexpr double kHandleGrowth = 1.15;
// A new half width within this share of the stored one keeps the stored metrics.
constexpr double kHandleChangeTolerance = 0.1;
// Handle bounds reach this many screen points past the handle.
constexpr double kHandleBoundsMargin = 2;
// The hit distance is this many half widths.
constexpr double kHitDistancePerHalfWidth = 4;
// No line is drawn thinner than this share of a screen pixel.
constexpr double kThinnestScreenLine = 0.3;
constexpr double kScreenPointsPerInch = 72;

struct Band {
    double below; // the band covers zooms below this
    double top;   // the width at the band's upper end
    double span;  // the zoom range over which the width climbs one point to top
};

// Each band climbs linearly to its top width at its upper end.
constexpr Band kBands[] = {
    {100, 3, 75},    {400, 4, 300},     {1000, 5, 600},     {3000, 7, 1000},
    {6000, 8, 3000}, {12000, 10, 3000}, {24000, 11, 12000}, {48001, 12, 24000},
};

} // namespace

double baseHalfHandleWidth(double z) {
    if (z < 25)
        return 2;
    if (z >= kLargestHandleZoom)
        return 13;
    for (const Band& band : kBands) {
        if (z < band.below) {
            // The last band ends at 48000 though it covers 48000 itself.
            const double end = band.below == kLargestHandleZoom ? 48000 : band.below;
            return band.top - (end - z) / band.span;
        }
    }
    return 13;
}

bool computeHandleMetrics(double zoomPercent, double sizeFactor, std::optional<VLDHandleMetricsBase>* base,
                          VLDHandleMetrics* metrics) {
    const double scale = zoomPercent / 100;
    const double half = baseHalfHandleWidth(zoomPercent) / scale;
    bool changed = false;
    if (!*base ||
        std::fabs((*base)->halfHandleWidth - half) > (*base)->halfHandleWidth * kHandleChangeTolerance) {
        *base =
            VLDHandleMetricsBase{half, kHitDistancePerHalfWidth * half, half + kHandleBoundsMargin / scale};
        changed = true;
    }
    const double u = sizeFactor;
    metrics->halfHandleWidth = (*base)->halfHandleWidth * kHandleGrowth * u;
    metrics->hitDistance = (*base)->hitDistance * u;
    metrics->halfHandleBoundsWidth = (*base)->halfHandleBoundsWidth * u;
    // Large handles need no hit margin far beyond themselves; tiny ones need more.
    if (u > 2.5)
        metrics->hitDistance = 1.5 * metrics->halfHandleWidth;
    else if (u > 1.5)
        metrics->hitDistance = 2 * metrics->halfHandleWidth;
    else if (u < 0.65)
        metrics->hitDistance = 2 * metrics->hitDistance;
    return changed;
}

double minimumLineWidth(double zoomPercent, double dotsPerInch) {
    const double s = zoomPercent * 0.01;
    const double k = s > 0.001 ? s * dotsPerInch / kScreenPointsPerInch : dotsPerInch / kScreenPointsPerInch;
    return k > 0.01 ? kThinnestScreenLine / k : kThinnestScreenLine;
}
