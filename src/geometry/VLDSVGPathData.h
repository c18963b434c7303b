#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class BezierPath;
}

// SVG path data (the text of a "d" attribute): the one text form of a path, written by the path writers
// below and read back by appendSVGPathData. Everything the writer emits reads back to the same elements
// to the writer's precision.

// Codes of the command letters; a relative (lower-case) letter is its absolute code plus 1. They are
// also the bits of the segment-kind word.
inline constexpr std::uint64_t kSVGMoveTo = 0x2;
inline constexpr std::uint64_t kSVGLineTo = 0x4;
inline constexpr std::uint64_t kSVGHorizontalLineTo = 0x300;
inline constexpr std::uint64_t kSVGVerticalLineTo = 0x500;
inline constexpr std::uint64_t kSVGCurveTo = 0x8;
inline constexpr std::uint64_t kSVGSmoothCurveTo = 0x1008;
inline constexpr std::uint64_t kSVGQuadraticCurveTo = 0x2008;
inline constexpr std::uint64_t kSVGSmoothQuadraticCurveTo = 0x2108;
inline constexpr std::uint64_t kSVGArc = 0x18;
inline constexpr std::uint64_t kSVGClosePath = 0x80;
// Bits the parser adds to the segment-kind word as it appends: a line, a curve, a finished arc, and a
// second or later close.
inline constexpr std::uint64_t kSVGKindLine = 0x4;
inline constexpr std::uint64_t kSVGKindCurve = 0x8;
inline constexpr std::uint64_t kSVGKindArc = 0x10;
inline constexpr std::uint64_t kSVGKindClose = 0x80;
inline constexpr std::uint64_t kSVGKindSecondClose = 0x100000;

// "M" x "," y, "L" x "," y, "C" x1 "," y1 " " x2 "," y2 " " x "," y and "z", all absolute, one blank
// between items, or a line feed once the line holds more than 200 characters. A trailing move after a
// close is left out. Numbers have the given digits.
std::string svgPathWithPrecision(const platform::BezierPath& path, int precision);
// What appendSVGPathData reads from svgPathWithPrecision(source, precision) with a factor of 1, as a new
// path: the same elements, each number as its text reads back. The text is written and read only for a
// path whose numbers are not all plain decimals or that does not start with a move.
platform::Ref<platform::BezierPath> svgPathAsRead(const platform::BezierPath& source, int precision);
// The move and line points up to the first close as "x,y x,y …"; none when a curve comes first or no
// point is found.
std::optional<std::string> svgPolygonWithPrecision(const platform::BezierPath& path, int precision);
// The move and line points of every subpath; none for a path with a curve or without points.
std::optional<std::string> svgPointsWithPrecision(const platform::BezierPath& path, int precision);

// Empties path, then moves to the first point and draws lines through the others.
void svgLoadPoints(platform::BezierPath& path, std::span<const platform::Point> points);
// As svgLoadPoints, closed; the last point is left out when it lies within 0.05 of the first.
void svgClosedLoadPoints(platform::BezierPath& path, std::span<const platform::Point> points);

// Reads path data and appends its segments to path (which is not emptied first); quadratic curves and
// arcs become cubic curves. kinds collects the codes of the commands read and what was appended; the
// caller starts it at 0. Numbers without a unit, and "px", are multiplied by factor; "cm", "mm", "in",
// "pt" and "pc" convert to points. On bad input the error goes into error (when it is empty), the
// segments read so far stay, and the answer is false.
bool appendSVGPathData(std::string_view text, platform::BezierPath& path, std::uint64_t& kinds,
                       platform::Ref<const platform::ErrorInfo>* error, double factor);

// The elliptical arc from current to end with radii rx, ry, its x axis turned by rotation degrees,
// appended as curves. Nothing when the ends coincide; a line when a radius is about 0 or the ellipse
// reaches beyond the range of doubles. Radii too small for the chord are enlarged until they fit; radii
// far beyond it give a nearly straight small arc. Flag values above 0.001 count as set.
void appendSVGArc(platform::BezierPath& path, platform::Point current, double rotation, double largeArc,
                  double sweep, platform::Point end, double rx, double ry);
