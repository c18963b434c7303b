#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The drawing's unit: a point is 1/72 inch.
inline constexpr double kPointsPerInch = 72;

// A point or a vector of the plane.
struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

constexpr Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Point operator-(Point a) {
    return {-a.x, -a.y};
}
constexpr Point operator*(Point a, double s) {
    return {a.x * s, a.y * s};
}
constexpr Point operator*(double s, Point a) {
    return {s * a.x, s * a.y};
}
constexpr Point operator/(Point a, double s) {
    return {a.x / s, a.y / s};
}
constexpr Point& operator+=(Point& a, Point b) {
    return a = a + b;
}
constexpr Point& operator-=(Point& a, Point b) {
    return a = a - b;
}
constexpr double dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}
// Positive when b turns counter-clockwise from a (towards increasing angles).
constexpr double cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}
// Without overflow or underflow in the squares.
inline double length(Point a) {
    return std::hypot(a.x, a.y);
}
// a at t = 0, b at t = 1, both exactly; at t = 1/2 exactly the midpoint (a + b) / 2.
constexpr Point lerp(Point a, Point b, double t) {
    return a * (1 - t) + b * t;
}
// The point of the segment from a to b nearest to p; a for a segment of no length.
constexpr Point nearestPointOnSegment(Point p, Point a, Point b) {
    const Point ab = b - a;
    const double len2 = dot(ab, ab);
    if (len2 == 0)
        return a;
    const double t = dot(p - a, ab) / len2;
    return a + ab * (t < 0 ? 0 : 1 < t ? 1 : t);
}
inline double distanceToSegment(Point p, Point a, Point b) {
    return length(p - nearestPointOnSegment(p, a, b));
}

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Both coordinates are numbers and neither is infinite.
inline bool isFinite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
// Its origin and size are numbers and none is infinite.
inline bool isFinite(const Rect& r) {
    return isFinite(r.origin) && std::isfinite(r.size.width) && std::isfinite(r.size.height);
}
inline Point makePoint(double x, double y) {
    return {x, y};
}
inline Size makeSize(double w, double h) {
    return {w, h};
}
inline Rect makeRect(double x, double y, double w, double h) {
    return {{x, y}, {w, h}};
}

inline double minX(const Rect& r) {
    return r.origin.x;
}
inline double minY(const Rect& r) {
    return r.origin.y;
}
inline double maxX(const Rect& r) {
    return r.origin.x + r.size.width;
}
inline double maxY(const Rect& r) {
    return r.origin.y + r.size.height;
}
inline double midX(const Rect& r) {
    return r.origin.x + r.size.width * 0.5;
}
inline double midY(const Rect& r) {
    return r.origin.y + r.size.height * 0.5;
}
inline double width(const Rect& r) {
    return r.size.width;
}
inline double height(const Rect& r) {
    return r.size.height;
}

// Empty means no area: a zero or negative width or height.
inline bool isEmptyRect(const Rect& r) {
    return !(r.size.width > 0) || !(r.size.height > 0);
}
// Rects of no area meet nothing, and touching edges do not meet.
inline bool intersectsRect(const Rect& a, const Rect& b) {
    if (isEmptyRect(a) || isEmptyRect(b))
        return false;
    return minX(a) < maxX(b) && minX(b) < maxX(a) && minY(a) < maxY(b) && minY(b) < maxY(a);
}
// The common area, or the zero rect when there is none.
Rect intersectionRect(const Rect& a, const Rect& b);
// An empty rect adds nothing; two empty rects give the zero rect.
Rect unionRect(const Rect& a, const Rect& b);
// Whether b lies inside a; an empty b is never contained.
bool containsRect(const Rect& a, const Rect& b);
// Half-open: the minimum edges belong to the rect, the maximum edges do not.
bool pointInRect(Point p, const Rect& r);
Rect insetRect(const Rect& r, double dx, double dy);
Rect offsetRect(const Rect& r, double dx, double dy);
// The smallest rect with whole-number edges enclosing r; an empty rect gives the zero rect.
Rect integralRect(const Rect& r);
// A rect with non-negative width and height covering the same area.
Rect standardizedRect(const Rect& r);
Rect rectFromPoints(Point a, Point b);

// Text forms "{x, y}", "{w, h}" and "{{x, y}, {w, h}}", numbers written shortest and exact.
std::string stringFromPoint(Point p);
std::string stringFromSize(Size s);
std::string stringFromRect(const Rect& r);
// Tolerant readers: numbers are taken in order wherever they stand, missing ones read as zero.
Point pointFromString(std::string_view text);
Size sizeFromString(std::string_view text);
Rect rectFromString(std::string_view text);

// The index that means "none", as large as the largest signed 64-bit integer.
inline constexpr std::size_t kNotFound = static_cast<std::size_t>(INT64_MAX);

struct Range {
    std::size_t location = 0;
    std::size_t length = 0;
    friend bool operator==(const Range&, const Range&) = default;
};

inline Range makeRange(std::size_t location, std::size_t length) {
    return {location, length};
}
inline std::size_t maxRange(Range r) {
    return r.location + r.length;
}
inline bool locationInRange(std::size_t location, Range r) {
    return location >= r.location && location - r.location < r.length;
}
// The common part, or a zero-length range when the ranges do not overlap.
Range intersectionRange(Range a, Range b);
Range unionRange(Range a, Range b);
std::string stringFromRange(Range r);
Range rangeFromString(std::string_view text);

} // namespace platform
