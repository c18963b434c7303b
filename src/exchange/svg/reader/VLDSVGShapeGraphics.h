#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>

class VLDDashPattern;
class VLDGraphic;
class VLDGraphicStyle;
namespace platform {
class BezierPath;
class ErrorInfo;
} // namespace platform

// What an SVG shape is drawn with.
struct VLDSVGShapeInk {
    platform::Ref<const VLDGraphicStyle> style;
    platform::Ref<const VLDDashPattern> dash;
};

// The richest native graphic that shows an SVG shape under the transform T, from the shape's own
// coordinates (already in points): a rectangle stays a rectangle, a turned one a rotated rectangle, a
// circle under uneven scaling an oval; only a skewing T, or corners the class cannot hold, give a path.
// Null for a shape too small to draw; null with an error for invalid geometry.

// rx and ry as given (absent when the element has none); one absent or negative takes the other's value.
platform::Ref<VLDGraphic> svgRectGraphic(const platform::Rect& rect, std::optional<double> rx,
                                         std::optional<double> ry, const platform::AffineTransform& t,
                                         const VLDSVGShapeInk& ink);
platform::Ref<VLDGraphic> svgCircleGraphic(platform::Point center, double r,
                                           const platform::AffineTransform& t, const VLDSVGShapeInk& ink,
                                           platform::Ref<const platform::ErrorInfo>* error);
platform::Ref<VLDGraphic> svgEllipseGraphic(platform::Point center, std::optional<double> rx,
                                            std::optional<double> ry, const platform::AffineTransform& t,
                                            const VLDSVGShapeInk& ink);
// The path SVG gives a circle or an ellipse for its markers, transformed by t: four quarter arcs from the
// right of the oval through its bottom, left and top, closed.
platform::Ref<platform::BezierPath> svgOvalMarkerPath(platform::Point center, double rx, double ry,
                                                      const platform::AffineTransform& t);
platform::Ref<VLDGraphic> svgLineGraphic(platform::Point from, platform::Point to,
                                         const platform::AffineTransform& t, const VLDSVGShapeInk& ink);
// A path already transformed: a line for one move and one line, a polygon for one closed subpath of
// straight segments, a path for other straight segments, a bezier as soon as a curve appears.
platform::Ref<VLDGraphic> svgPathGraphic(const platform::Ref<platform::BezierPath>& path,
                                         const VLDSVGShapeInk& ink);
// Points already transformed: a polygon when closed, else a path.
platform::Ref<VLDGraphic> svgPointsGraphic(const platform::Ref<platform::BezierPath>& path, bool closed,
                                           const VLDSVGShapeInk& ink);
