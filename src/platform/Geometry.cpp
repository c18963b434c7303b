/*
 * Does the arithmetic of rects and index ranges and converts points, sizes, rects and ranges to
 * and from text. Rects are combined through their minimum and maximum edges and turned back into
 * origin and size at the end. The writers build on numberText, and the readers share numbersIn,
 * which ignores braces and commas and fills missing values with zero.
 */
#include "platform/Geometry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

// to_chars writes the shortest digits that read back to the same double, whatever the locale, and
// adds no terminating null, so the string is cut at result.ptr.
std::string numberText(double value) {
    if (value == 0)
        value = 0; // no "-0" in text forms
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Reads up to count numbers in order, skipping anything that cannot start a number.
template <std::size_t N> std::array<double, N> numbersIn(std::string_view text) {
    std::array<double, N> values{};
    std::size_t found = 0;
    std::size_t i = 0;
    while (i < text.size() && found < N) {
        const char c = text[i];
        const bool startsNumber = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
        if (!startsNumber) {
            ++i;
            continue;
        }
        double value = 0;
        const char* begin = text.data() + i;
        auto result = std::from_chars(begin, text.data() + text.size(), value);
        // A signed "-inf" or "-nan" parses as a number, so it takes a slot but is stored as 0.
        // Every pass of the loop moves i forward, which is what ends it.
        if (result.ec == std::errc() && result.ptr != begin) {
            values[found++] = std::isfinite(value) ? value : 0;
            i = static_cast<std::size_t>(result.ptr - text.data());
        } else if (c == '+' && i + 1 < text.size()) {
            ++i; // from_chars takes no leading plus; read what follows it
        } else {
            ++i;
        }
    }
    return values;
}

} // namespace

Rect intersectionRect(const Rect& a, const Rect& b) {
    if (!intersectsRect(a, b))
        return {};
    const double x0 = std::max(minX(a), minX(b));
    const double y0 = std::max(minY(a), minY(b));
    const double x1 = std::min(maxX(a), maxX(b));
    const double y1 = std::min(maxY(a), maxY(b));
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}

Rect unionRect(const Rect& a, const Rect& b) {
    const bool aEmpty = isEmptyRect(a);
    const bool bEmpty = isEmptyRect(b);
    if (aEmpty && bEmpty)
        return {};
    // An empty rect's origin must not count: joining the zero rect with {{50, 50}, {10, 10}} gives
    // the latter, not a rect stretched back to 0, 0.
    if (aEmpty)
        return b;
    if (bEmpty)
        return a;
    const double x0 = std::min(minX(a), minX(b));
    const double y0 = std::min(minY(a), minY(b));
    const double x1 = std::max(maxX(a), maxX(b));
    const double y1 = std::max(maxY(a), maxY(b));
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}

bool containsRect(const Rect& a, const Rect& b) {
    if (isEmptyRect(b))
        return false;
    // Shared edges are allowed, so a rect with an area contains itself.
    return minX(a) <= minX(b) && minY(a) <= minY(b) && maxX(b) <= maxX(a) && maxY(b) <= maxY(a);
}

bool pointInRect(Point p, const Rect& r) {
    return p.x >= minX(r) && p.x < maxX(r) && p.y >= minY(r) && p.y < maxY(r);
}

// Negative amounts grow the rect. The size is not clamped: a width of 10 inset by 6 becomes -2,
// which isEmptyRect reports as empty.
Rect insetRect(const Rect& r, double dx, double dy) {
    return makeRect(r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy);
}

Rect offsetRect(const Rect& r, double dx, double dy) {
    return makeRect(r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height);
}

Rect integralRect(const Rect& r) {
    if (isEmptyRect(r))
        return {};
    const double x0 = std::floor(minX(r));
    const double y0 = std::floor(minY(r));
    // Rounds the far edge, not the size: x from 0.5 to 1.5 becomes 0 to 2, while rounding the
    // width of 1 would end at 1 and cut the rect off.
    return makeRect(x0, y0, std::ceil(maxX(r)) - x0, std::ceil(maxY(r)) - y0);
}

Rect standardizedRect(const Rect& r) {
    Rect s = r;
    if (s.size.width < 0) {
        // The origin moves while the width is still negative: x 10 with width -4 becomes x 6 with
        // width 4.
        s.origin.x += s.size.width;
        s.size.width = -s.size.width;
    }
    if (s.size.height < 0) {
        s.origin.y += s.size.height;
        s.size.height = -s.size.height;
    }
    return s;
}

Rect rectFromPoints(Point a, Point b) {
    return makeRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

std::string stringFromPoint(Point p) {
    return "{" + numberText(p.x) + ", " + numberText(p.y) + "}";
}

std::string stringFromSize(Size s) {
    return "{" + numberText(s.width) + ", " + numberText(s.height) + "}";
}

std::string stringFromRect(const Rect& r) {
    return "{" + stringFromPoint(r.origin) + ", " + stringFromSize(r.size) + "}";
}

Point pointFromString(std::string_view text) {
    const auto v = numbersIn<2>(text);
    return {v[0], v[1]};
}

Size sizeFromString(std::string_view text) {
    const auto v = numbersIn<2>(text);
    return {v[0], v[1]};
}

Rect rectFromString(std::string_view text) {
    const auto v = numbersIn<4>(text);
    return makeRect(v[0], v[1], v[2], v[3]);
}

Range intersectionRange(Range a, Range b) {
    const std::size_t start = std::max(a.location, b.location);
    const std::size_t end = std::min(maxRange(a), maxRange(b));
    // Tested before subtracting, because the unsigned difference would wrap. {0, 5} and {3, 10}
    // give {3, 2}; ranges that only touch give {0, 0}.
    if (end <= start)
        return {};
    return {start, end - start};
}

// Covers any gap: {0, 2} and {5, 3} give {0, 8}. Unlike in unionRect, an empty range still counts
// through its location.
Range unionRange(Range a, Range b) {
    const std::size_t start = std::min(a.location, b.location);
    const std::size_t end = std::max(maxRange(a), maxRange(b));
    return {start, end - start};
}

std::string stringFromRange(Range r) {
    return "{" + std::to_string(r.location) + ", " + std::to_string(r.length) + "}";
}

Range rangeFromString(std::string_view text) {
    const auto v = numbersIn<2>(text);
    // Text from a file may hold any number: negative ones read as 0, huge ones stop at kNotFound.
    auto whole = [](double d) {
        // The bound is checked before the cast, since converting a double too large for the
        // integer type is undefined. Fractions are cut off, so 2.7 reads as 2. With both values at
        // most kNotFound, their sum in maxRange still fits 64 unsigned bits.
        return d > 0 ? (d < static_cast<double>(kNotFound) ? static_cast<std::size_t>(d) : kNotFound)
                     : std::size_t{0};
    };
    return {whole(v[0]), whole(v[1])};
}

} // namespace platform
