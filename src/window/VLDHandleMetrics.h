#pragma once

#include <optional>

// The screen-dependent sizes every graphic uses in a drawing window, in drawing units at the window's
// zoom: the selection handle, how far from a graphic a click still hits it, how far handles reach past a
// graphic's bounds, and the thinnest line drawn on screen.

// Half the side of a selection handle in screen points at zoom percent: 2 below 25 %, growing piecewise
// linearly to 12 at 48000 %, then 13.
double baseHalfHandleWidth(double zoomPercent);

struct VLDHandleMetrics {
    double halfHandleWidth = 4;
    double hitDistance = 16;
    double halfHandleBoundsWidth = 5;
};

// The metrics as computed from the zoom alone, before the theme's size factor.
struct VLDHandleMetricsBase {
    double halfHandleWidth = 0;
    double hitDistance = 0;
    double halfHandleBoundsWidth = 0;
};

// One computation at zoomPercent with the theme's handle size factor. base holds the last computed base
// metrics (none before the first computation); they are kept while the new half width differs from them
// by no more than a tenth, so small zoom changes leave the cached selection bounds alone. Answers whether
// the base changed, in which case every graphic's selection bounds must be recomputed.
bool computeHandleMetrics(double zoomPercent, double sizeFactor, std::optional<VLDHandleMetricsBase>* base,
                          VLDHandleMetrics* metrics);

// The thinnest line on screen, 0.3 of a screen pixel, in drawing units at zoom percent on a screen of
// dotsPerInch (72 per point at scale one).
double minimumLineWidth(double zoomPercent, double dotsPerInch);
