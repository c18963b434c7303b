#pragma once

#include "attributes/VLDGradientFill.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/GraphicsContext.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>

// The two sides of a wall line that its Vertical and Horizontal gradients follow.
struct WallGradientLegs {
    platform::Ref<const platform::BezierPath> left;
    platform::Ref<const platform::BezierPath> right;
    double gradientHeight = 0;
};

// What a gradient needs to know of the graphic it fills; the graphic's owner fills it in, since
// attribute values know nothing of graphics. Without a graphic the path is null and the rects zero.
struct GradientDrawTarget {
    // The path the gradient fills.
    platform::Ref<const platform::BezierPath> fillPath;
    // The graphic's geometric bounds and their centre.
    platform::Rect bounds;
    platform::Point center;
    // Only for wall lines: their Vertical and Horizontal bands follow the wall.
    std::optional<WallGradientLegs> wall;
};

// Names one band of a gradient for a written file: level index, one of the two mirrored sectors of a
// conic level (half 'a' or 'b'), strip of sector index, or a burst's exterior and interior.
struct GradientBandId {
    enum class Kind { level, strip, exterior, interior };
    Kind kind = Kind::level;
    std::int64_t index = 0;
    std::int64_t strip = 0;
    char half = 0;
};

// Where the band routines put their bands: painted into a context on screen, or collected as the
// elements of a written file.
class GradientBandSink {
public:
    virtual ~GradientBandSink() = default;
    // Written files place radiating centres without the dead zone, open conic sectors 1.4 times as wide
    // and blend RadialBlend strips linearly, whatever the transition.
    virtual bool forFile() const { return false; }
    // The bands that follow are clipped to path until endClip.
    virtual void clipToFill(const platform::BezierPath&) {}
    virtual void endClip() {}
    virtual void strokeBand(const platform::BezierPath& path, const platform::Color& color,
                            const GradientBandId& id) = 0;
    virtual void fillBand(const platform::BezierPath& path, const platform::Color& color,
                          const GradientBandId& id) = 0;
};

// Paints gradient into the target's fill path. The kinds a smooth gradient can draw (Vertical, Horizontal
// and Shade off walls, Spot, Egg) go through the context's gradient fill with one flat step per level,
// so that every point is painted once; the other vector types as bands (stroked lines, rings or filled
// sectors and strips), one per level, each in its own colour; the bitmap types through the context's
// gradient drawer. Nothing outside the fill path is painted and the context's state is the same
// afterwards. All scratch paths are local to the call, so one shared value may be drawn by several
// callers at once.
void drawGradientFill(const VLDGradientFill& gradient, platform::GraphicsContext& context,
                      const GradientDrawTarget& target);

// The bands of the spot, contour, conic and burst types as a written file has them, in painting order;
// nothing for other types.
void writeGradientBands(const VLDGradientFill& gradient, GradientBandSink& sink,
                        const GradientDrawTarget& target);

// How far the rect reaches along a direction: its width and height projected onto it.
double rectExtentAlongAngle(double angle, const platform::Rect& r);

// The centre the radiating types use on screen: the graphic's centre moved along the gradient angle by
// the radius percentage of its farthest corner distance, not moved for 20 percent or less.
platform::Point gradientFillCenterForGraphic(const VLDGradientFill& gradient,
                                             const GradientDrawTarget& target);
// The same without the dead zone, for written files.
platform::Point gradientFillCenterForBez(const VLDGradientFill& gradient, const GradientDrawTarget& target);

// The base shape of the spot family about center with radius: a circle (Spot, Bitmap Radial), a
// rectangle or oval of the bounds' proportions grown to hold the fill path (Rectangle, Egg), a copy of the
// fill path (the contours). distance grows with the shape. Null for the other types.
platform::Ref<platform::BezierPath> gradientWorkPath(const VLDGradientFill& gradient,
                                                     const GradientDrawTarget& target, platform::Point center,
                                                     double radius, double* distance);
// shape grown about center in steps until every point of fillPath lies inside it (at most by about 38),
// distance multiplied by one step beyond the factor reached; shape itself when it holds fillPath already.
platform::Ref<platform::BezierPath> runPathOutToPath(const VLDGradientFill& gradient,
                                                     const platform::Ref<platform::BezierPath>& shape,
                                                     const platform::BezierPath& fillPath,
                                                     platform::Point center, double* distance);
// Writes from's points scaled about spot by fraction (1 − fraction for "Contour -") into to, which has the
// same elements. Nothing for a fraction not above 0.
void convergeFromBezier(const VLDGradientFill& gradient, const platform::BezierPath& from,
                        platform::BezierPath& to, platform::Point spot, double fraction);

// The largest distance between corresponding corners (top left with top left, and so on) of the placed
// burst rect and the host rect: how far the burst's outlines travel at most.
double biggestRadiusWithBurstRect(const platform::Rect& burstRect, const platform::Rect& hostRect);
