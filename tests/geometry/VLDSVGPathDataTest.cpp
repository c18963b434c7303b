/*
 * Checks the reading of SVG path data into a path, the building of its arcs, and the writing of
 * paths and point lists as text. Reading appends to a given path, gathers the commands met in a
 * word of bits and reports a failure through an error slot, while keeping the segments finished
 * before it. Tables of short texts cover commands, numbers, units and errors; arcs are checked by
 * geometry instead of by their control points. The writing tests then close the circle: paths are
 * written, read back and compared, as text, within a tolerance or bit by bit.
 */
#include "geometry/VLDSVGPathData.h"

#include "foundation/VLDErrorCatalogue.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;

namespace {

// The elements of a path as "M x y", "L x y", "C x1 y1 x2 y2 x y" and "Z", numbers with 6 significant
// digits, joined by " | ".
std::string dump(const BezierPath& path) {
    std::string text;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        const PathElement kind = path.elementAt(i, p);
        if (!text.empty())
            text += " | ";
        // A curve fills three points, a close none, and a move or line just the first; the rest of
        // p is not printed.
        const int count = kind == PathElement::curveTo ? 3 : kind == PathElement::closePath ? 0 : 1;
        text += kind == PathElement::moveTo    ? "M"
                : kind == PathElement::lineTo  ? "L"
                : kind == PathElement::curveTo ? "C"
                                               : "Z";
        for (int k = 0; k < count; ++k) {
            char buffer[64];
            // Negative zero equals 0, so the test replaces it by a plain zero; printf would
            // otherwise print "-0" and the expected texts would have to tell the two apart.
            std::snprintf(buffer, sizeof buffer, " %.6g %.6g", p[k].x == 0 ? 0.0 : p[k].x,
                          p[k].y == 0 ? 0.0 : p[k].y);
            text += buffer;
        }
    }
    return text;
}

constexpr std::int64_t kOk = 0;
constexpr auto kIllegal = static_cast<std::int64_t>(VLDErrorCode::svgPointsIllegalCharacter);
constexpr auto kUnits = static_cast<std::int64_t>(VLDErrorCode::svgUnits);
constexpr auto kParse = static_cast<std::int64_t>(VLDErrorCode::svgParse);
// Marks a case that does not check the kind word. With every bit set it cannot be mistaken for a
// word that a case expects.
constexpr std::uint64_t kAnyKinds = ~std::uint64_t{0};

// One text with the result of reading it. The defaults describe a plain success, so such a case
// needs just its name, data and elements.
struct ReadCase {
    const char* name;
    // A view with its own length, because one case holds a zero byte in the middle; a plain C
    // string would end there and the rest would never be read.
    std::string_view data;
    // For a failing text, what was finished before the error. A null pointer skips the comparison,
    // as for the arc with compact flags, whose shape the arc tests check.
    const char* elements; // the dump of the path after reading
    std::int64_t error = kOk;
    // The bits gathered over the whole text. Implicit repetition counts as the command it stands
    // for, so "m1 1 2 2 3 3" reports a relative move and also lines.
    std::uint64_t kinds = kAnyKinds;
    // Scales numbers without a unit and those in px, but not the other units: with a factor of 2,
    // 3px gives 6, while 1in stays 72, 1pt stays 1 and 2pc stay 24.
    double factor = 1;
};

// Closing a path also starts a new subpath at the old start, hence the "M" after each "Z". A
// smooth curve mirrors the last control through the current point: after "C 1 2 3 4 5 6" it is (2
// * 5 - 3, 2 * 6 - 4) = (7, 8); after a line it is the current point itself. Quadratics become
// cubics with controls two thirds of the way to their own control, so 5 gives 3.33333. A
// centimetre is 72 / 2.54 = 28.3465 units.
const ReadCase readCases[] = {
    // Commands, separators and implicit repetition
    {"commas and blanks", "M10,20 L30,40 z", "M 10 20 | L 30 40 | Z | M 10 20", kOk, 0x2 | 0x4 | 0x80},
    {"no separators", "M10 20L30 40z", "M 10 20 | L 30 40 | Z | M 10 20"},
    {"comma runs", "M1,,2", "M 1 2"},
    {"all blank kinds", "M 1 2\t\r\n3,4", "M 1 2 | L 3 4"},
    {"moveto pairs are lines", "M0 0 10 10 20 20", "M 0 0 | L 10 10 | L 20 20"},
    {"relative moveto pairs", "m1 1 2 2 3 3", "M 1 1 | L 3 3 | L 6 6", kOk, 0x3 | 0x4},
    {"horizontal", "M0 0 H 1 2 3", "M 0 0 | L 1 0 | L 2 0 | L 3 0", kOk, 0x2 | 0x300 | 0x4},
    {"relative horizontal", "M0 0 h 1 2 3", "M 0 0 | L 1 0 | L 3 0 | L 6 0", kOk, 0x2 | 0x301 | 0x4},
    {"vertical", "M1 0 V 1 v 2", "M 1 0 | L 1 1 | L 1 3", kOk, 0x2 | 0x500 | 0x501 | 0x4},
    {"last number ends the text", "M0 0 H 5", "M 0 0 | L 5 0"},
    {"last one-character number", "M0 0 H 1 2", "M 0 0 | L 1 0 | L 2 0"},
    {"relative curves repeat", "M0 0 c1,2,3,4,5,6,7,8,9,10,11,12",
     "M 0 0 | C 1 2 3 4 5 6 | C 12 14 14 16 16 18", kOk, 0x2 | 0x9 | 0x8},
    {"smooth after curve", "M0 0 C 1 2 3 4 5 6 S 8 8 10 10", "M 0 0 | C 1 2 3 4 5 6 | C 7 8 8 8 10 10", kOk,
     0x2 | 0x8 | 0x1008},
    {"smooth after line", "M0 0 L 1 1 S 3 3 4 4", "M 0 0 | L 1 1 | C 1 1 3 3 4 4"},
    {"relative smooth repeats", "M0 0 s 1 1 2 2 1 1 2 2", "M 0 0 | C 0 0 1 1 2 2 | C 3 3 3 3 4 4"},
    {"smooth quadratic", "M0 0 Q 5 5 10 0 T 20 0",
     "M 0 0 | C 3.33333 3.33333 6.66667 3.33333 10 0 | C 13.3333 -3.33333 16.6667 -3.33333 20 0", kOk,
     0x2 | 0x2008 | 0x2108 | 0x8},
    {"smooth quadratic after cubic", "M0 0 C 1 1 2 2 3 3 T 5 5",
     "M 0 0 | C 1 1 2 2 3 3 | C 3 3 3.66667 3.66667 5 5"},
    {"relative quadratic", "M1 1 q 1 1 2 0", "M 1 1 | C 1.66667 1.66667 2.33333 1.66667 3 1"},
    {"line after close starts at the subpath", "M1 1 L 2 2 z l 1 1", "M 1 1 | L 2 2 | Z | M 1 1 | L 2 2"},
    {"move after close is relative to the start", "M 1 1 l 1 1 z m 1 1", "M 1 1 | L 2 2 | Z | M 2 2"},
    {"second close", "M0 0 L1 1z M2 2 L3 3 z", "M 0 0 | L 1 1 | Z | M 2 2 | L 3 3 | Z | M 2 2", kOk,
     0x2 | 0x4 | 0x80 | 0x100000},
    {"one close has no second-close bit", "M0 0 L1 1 2 0 z", "M 0 0 | L 1 1 | L 2 0 | Z | M 0 0", kOk,
     0x2 | 0x4 | 0x80},
    {"empty", "", ""},
    {"blanks only", "  \n\t ", ""},
    {"unfinished segment at the end is left out", "M0 0 L 1", "M 0 0"},
    // Numbers
    {"minus separates", "M1-2e-1", "M 1 -0.2"},
    {"exponent", "M1e2,3", "M 100 3"},
    {"exponent forms", "M1E+2 .5e-1", "M 100 0.05"},
    {"points separate", "M0.5.5.5 1", "M 0.5 0.5 | L 0.5 1"},
    {"bare fractions", "M.5.5", "M 0.5 0.5"},
    {"point after exponent starts a number", "M1e1.5", "M 10 0.5"},
    {"exponent without digits", "M2e 3", "M 2 3"},
    {"signs", "M+1-2", "M 1 -2"},
    // Units and factor
    {"centimetres", "M1cm 2", "M 28.3465 2"},
    {"millimetres at the end", "M1 2mm", "M 1 5.66929"},
    {"inches, points, picas, pixels", "M1in 1pt 2pc 3px", "M 72 1 | L 24 6", kOk, kAnyKinds, 2},
    {"factor", "M1 2", "M 2 4", kOk, kAnyKinds, 2},
    // Valid path data that needs a command letter after a number and a blank
    {"line letter after number and blank", "M1 2L 3 4", "M 1 2 | L 3 4"},
    {"curve letter after number and blank", "M1 2c 1 1 2 2 3 3", "M 1 2 | C 2 3 3 4 4 5", kOk,
     0x2 | 0x9 | 0x8},
    {"smooth quadratic letter after number and blank", "M1 2t 3 4", "M 1 2 | C 1 2 2 3.33333 4 6"},
    {"move letter after number and blank", "M1 2m 3 4", "M 4 6"},
    {"close letter directly after number", "M1 2 3 4z", "M 1 2 | L 3 4 | Z | M 1 2"},
    // Arcs
    {"arc with compact flags", "M0 0 a1 1 0 0110 10", nullptr, kOk, 0x2 | 0x19 | 0x10},
    {"arc to its own start", "M3 4 A 5 5 0 0 1 3 4", "M 3 4", kOk, 0x2 | 0x18 | 0x10},
    {"arc with zero radius", "M0 0 A 0 5 0 0 1 10 0", "M 0 0 | L 10 0"},
    {"arc radii beyond the range of doubles", "M-1e308 0 A 1 1 0 0 1 1e308 0", "M -1e+308 0 | L 1e+308 0"},
    {"relative arc moves the current point", "M1 1 a 0 0 0 0 0 2 0 l 1 0", "M 1 1 | L 3 1 | L 4 1"},
    // Errors
    {"one-letter unit before a command", "M1pt2 3", "", kUnits},
    {"unknown unit pair", "M1pp 2", "", kUnits},
    {"one-letter unit", "M1p 2", "", kUnits},
    {"three unit letters", "M1cmm 2", "", kUnits},
    {"bad unit still completes its segment", "M0 0 L 1 2pp", "M 0 0 | L 1 2", kUnits},
    {"command while move lacks numbers", "M 1 L 2 3", "", kIllegal},
    {"command after half a pair", "M0 0 L 1 1 2 L 3 3", "M 0 0 | L 1 1", kIllegal},
    {"command directly after half a pair", "M0 0 L1 1 2L3 3", "M 0 0 | L 1 1", kIllegal},
    {"close after part of a curve", "M0 0 C 1 1 2 2 3 3 4 Z", "M 0 0 | C 1 1 2 2 3 3", kIllegal},
    {"close directly after part of a curve", "M0 0 C 1 1 2 2 3 3 4Z", "M 0 0 | C 1 1 2 2 3 3", kIllegal},
    {"number after close", "M1 2 3 4 z 5 6", "M 1 2 | L 3 4 | Z | M 1 2", kIllegal},
    {"number before any command", "1 2", "", kIllegal},
    {"drawing before any move", "L 1 1", "", kParse},
    {"close before any move", "z", "", kParse},
    {"character of no class", "M0 0 # 1", "M 0 0", kIllegal},
    {"letter after number", "M0 0 L1k 2", "M 0 0", kIllegal},
    {"non-ASCII", "M0 0 L1 1 \xC3\xA9", "M 0 0 | L 1 1", kIllegal},
    {"zero byte", std::string_view("M0 0\0L1 1", 9), "M 0 0", kIllegal},
    {"lone sign", "M - 1", "", kIllegal},
    {"lone point", "M1 . 2", "", kIllegal},
    {"exponent letter alone", "M e1 2", "", kIllegal},
    {"arc flag not 0 or 1", "M0 0 a 1 1 0 2 0 5 5", "M 0 0", kIllegal},
    {"arc flag as a fraction", "M0 0 a 1 1 0 1.0 0 5 5", "M 0 0", kIllegal},
    {"number too large", "M1e400 2", "", kParse},
    {"too large once converted", "M1e308in 2", "", kParse},
};

TEST(SVGPathDataRead, EveryCommandRepetitionUnitAndError) {
    for (const ReadCase& c : readCases) {
        auto path = BezierPath::path();
        // Path, word and slot are fresh for each case, since reading adds to the first two and
        // leaves a filled slot as it is.
        std::uint64_t kinds = 0;
        platform::Ref<const platform::ErrorInfo> error;
        const bool ok = appendSVGPathData(c.data, *path, kinds, &error, c.factor);
        EXPECT_EQ(ok, c.error == kOk) << c.name;
        // An empty slot counts as kOk, so a success that leaves an error behind fails here just as
        // a wrong code does.
        EXPECT_EQ(error ? error->code() : kOk, c.error) << c.name;
        if (error) {
            EXPECT_EQ(error->domain(), kVelonmarErrorDomain) << c.name;
        }
        // The elements are compared for failing texts too, which fixes how much of the path
        // remains after each error.
        if (c.elements) {
            EXPECT_EQ(dump(*path), c.elements) << c.name;
        }
        if (c.kinds != kAnyKinds) {
            EXPECT_EQ(kinds, c.kinds) << c.name;
        }
    }
}

TEST(SVGPathDataRead, AppendsToThePathAndKeepsTheKindWord) {
    auto path = BezierPath::path();
    path->moveTo({5, 5});
    path->lineTo({6, 6});
    // The text closes once, but the word already holds a close, so this one counts as the second
    // and sets 0x100000 as well. The word thus describes a path built over several calls.
    std::uint64_t kinds = 0x80; // a close from an earlier call
    ASSERT_TRUE(appendSVGPathData("M0 0 L1 0 z", *path, kinds, nullptr, 1));
    EXPECT_EQ(dump(*path), "M 5 5 | L 6 6 | M 0 0 | L 1 0 | Z | M 0 0");
    EXPECT_EQ(kinds, 0x2u | 0x4u | 0x80u | 0x100000u);
}

TEST(SVGPathDataRead, FirstErrorInTheSlotWins) {
    auto path = BezierPath::path();
    std::uint64_t kinds = 0;
    platform::Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(appendSVGPathData("M1pp 2", *path, kinds, &error, 1));
    // On its own "#" is an illegal character. The slot keeps the unit error of the first call, so
    // a caller who wants the error of one particular read must start with an empty slot.
    EXPECT_FALSE(appendSVGPathData("#", *path, kinds, &error, 1));
    EXPECT_EQ(error->code(), kUnits);
}

// Truncated and scrambled path data never crashes, hangs or reads outside the text: each answer is a
// clean success or an error in the slot (the sanitizer builds check the reads).
TEST(SVGPathDataRead, TruncatedAndScrambledText) {
    // Holds the commands with relative and absolute forms, compact arc flags and units, so that
    // the prefixes below end inside nearly every kind of token.
    const std::string full = "M10.5,-2e1 l3 4 H-1 v.5 C1,2 3,4 5,6 s1 1 2 2 Q0 1 2 3 t4 5 A5 4 30 0110 10 "
                             "a1 1 0 1 1 2 2 z m1cm 2mm 3in,4pt 5pc 6px Z";
    // The bound is inclusive: the first prefix is empty and the last one is the full text.
    for (std::size_t n = 0; n <= full.size(); ++n) {
        const std::string prefix = full.substr(0, n);
        auto path = BezierPath::path();
        std::uint64_t kinds = 0;
        platform::Ref<const platform::ErrorInfo> error;
        const bool ok = appendSVGPathData(prefix, *path, kinds, &error, 1);
        EXPECT_EQ(ok, !error) << "prefix " << n;
    }
    // A fixed seed, so that a failing round comes back on the next run.
    std::mt19937 random(3);
    // Besides the letters, digits and separators of path data it has "#", a few stray letters and
    // a byte outside ASCII.
    const std::string alphabet = "0123456789.+-eE ,\tMmLlHhVvCcSsQqTtAaZzinptx#\x80";
    for (int round = 0; round < 2000; ++round) {
        std::string text = full;
        for (int k = 0; k < 4; ++k)
            text[random() % text.size()] = alphabet[random() % alphabet.size()];
        // The new length runs from 0 to the full size, so a scrambled text may also be cut short
        // or emptied.
        text.resize(random() % (text.size() + 1));
        auto path = BezierPath::path();
        std::uint64_t kinds = 0;
        platform::Ref<const platform::ErrorInfo> error;
        const bool ok = appendSVGPathData(text, *path, kinds, &error, 1);
        EXPECT_EQ(ok, !error) << text;
        // This holds after a failed read as well: a number beyond the doubles has to end in an
        // error and must not leave an infinity in the part already built.
        for (int i = 0; i < path->elementCount(); ++i) {
            Point p[3];
            path->elementAt(i, p);
            for (const Point& q : p)
                ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << text;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Arcs

Point bezierPoint(Point p0, const Point c[3], double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    return {a * p0.x + b * c[0].x + d * c[1].x + e * c[2].x, a * p0.y + b * c[0].y + d * c[1].y + e * c[2].y};
}

// Points along every curve of the path, with the end of each.
std::vector<Point> curveSamples(const BezierPath& path) {
    std::vector<Point> samples;
    // The point the next curve starts from. Moves and lines set it too; a close leaves it alone,
    // because the move that follows a close brings the new start.
    Point last;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        const PathElement kind = path.elementAt(i, p);
        if (kind == PathElement::curveTo) {
            // k starts at 1, since the start belongs to the element before; k = 8 gives t = 1, the
            // end of the curve.
            for (int k = 1; k <= 8; ++k)
                samples.push_back(bezierPoint(last, p, k / 8.0));
            last = p[2];
        } else if (kind != PathElement::closePath) {
            last = p[0];
        }
    }
    return samples;
}

// An arc by the ellipse it should lie on. The centre and radii are those expected after
// correction, not those in the text: radii of 1 over a chord of 10 must grow to 5.
struct ArcCase {
    const char* name;
    const char* data;
    Point centre;
    double rx, ry, rotationDegrees;
    // Tells apart arcs that share ends and ellipse: the two half circles over the same chord
    // differ just in passing (5, -5) or (5, 5).
    Point extreme; // a point the arc passes through
    Point end;
};

// For radius 10 over a chord of 10 the centre lies sqrt(100 - 25) = 8.66 from the chord. The small
// arc with the sweep set has its centre at y = 8.66 and its extreme at 8.66 - 10 = -1.34; the
// large one has them at -8.66 and -18.66. In the case with units, an inch is 72 and the angle of
// 90 stays a plain number.
const ArcCase arcCases[] = {
    {"half circle, sweep set", "M0 0 A 5 5 0 0 1 10 0", {5, 0}, 5, 5, 0, {5, -5}, {10, 0}},
    {"half circle, sweep clear", "M0 0 A 5 5 0 0 0 10 0", {5, 0}, 5, 5, 0, {5, 5}, {10, 0}},
    {"radii too small grow to a half circle", "M0 0 A 1 1 0 0 1 10 0", {5, 0}, 5, 5, 0, {5, -5}, {10, 0}},
    {"small arc",
     "M0 0 A 10 10 0 0 1 10 0",
     {5, 8.660254037844387},
     10,
     10,
     0,
     {5, -1.339745962155613},
     {10, 0}},
    {"large arc",
     "M0 0 A 10 10 0 1 1 10 0",
     {5, -8.660254037844387},
     10,
     10,
     0,
     {5, -18.660254037844387},
     {10, 0}},
    {"large arc, sweep clear",
     "M0 0 A 10 10 0 1 0 10 0",
     {5, 8.660254037844387},
     10,
     10,
     0,
     {5, 18.660254037844387},
     {10, 0}},
    {"turned ellipse", "M0 0 A 10 5 90 0 1 0 20", {0, 10}, 10, 5, 90, {5, 10}, {0, 20}},
    {"negative radii", "M0 0 A -5 -5 0 0 1 10 0", {5, 0}, 5, 5, 0, {5, -5}, {10, 0}},
    {"compact flags", "M0 0 a5 5 0 0110 0", {5, 0}, 5, 5, 0, {5, -5}, {10, 0}},
    {"units on the radii, none on the angle",
     "M0 0 A 1in 1in 90 0 1 144 0",
     {72, 0},
     72,
     72,
     0,
     {72, -72},
     {144, 0}},
};

TEST(SVGPathDataArc, LiesOnItsEllipseAndEndsAtTheEndPoint) {
    for (const ArcCase& c : arcCases) {
        auto path = BezierPath::path();
        std::uint64_t kinds = 0;
        ASSERT_TRUE(appendSVGPathData(c.data, *path, kinds, nullptr, 1)) << c.name;
        EXPECT_EQ(kinds & 0x10, 0x10u) << c.name;
        // Compared exactly: the last curve has to end on the point given in the text, not on one
        // worked out from the angle, or the next segment would start slightly off.
        EXPECT_EQ(path->currentPoint(), c.end) << c.name;
        const double phi = c.rotationDegrees * std::numbers::pi / 180;
        double nearest = 1e9;
        for (const Point& s : curveSamples(*path)) {
            // Back into the ellipse's own axes.
            const double dx = s.x - c.centre.x, dy = s.y - c.centre.y;
            // Turning by -phi undoes the rotation of the ellipse; dividing by the radii then maps
            // it to the unit circle, where each sample must have length 1.
            const double ex = std::cos(phi) * dx + std::sin(phi) * dy;
            const double ey = -std::sin(phi) * dx + std::cos(phi) * dy;
            // A cubic can only approximate an arc. For a quarter circle the radius is off by less
            // than 0.0003, which the tolerance of 0.001 allows.
            EXPECT_NEAR(std::hypot(ex / c.rx, ey / c.ry), 1.0, 1e-3) << c.name;
            nearest = std::min(nearest, std::hypot(s.x - c.extreme.x, s.y - c.extreme.y));
        }
        // Eight samples on a piece of at most 90 degrees lie about 11 degrees apart, so one of
        // them comes within roughly 0.1 of the radius of the extreme. A half circle on the wrong
        // side gets no nearer than its ends, 7.07 away for a radius of 5, far above the limit of
        // 0.75.
        EXPECT_LT(nearest, 0.15 * c.rx) << c.name << ": the arc runs the other way round";
    }
}

TEST(SVGPathDataArc, QuarterPiecesAndNoLines) {
    auto path = BezierPath::path();
    path->moveTo({0, 0});
    appendSVGArc(*path, {0, 0}, 0, 1, 1, {10, 0}, 10, 10);
    // 300 degrees of a circle: four pieces of at most 90 degrees, curves only.
    EXPECT_EQ(path->elementCount(), 5);
    for (int i = 1; i < path->elementCount(); ++i)
        EXPECT_EQ(path->elementAt(i), PathElement::curveTo);
}

// Ends so far apart that their half chord overflows, over an infinite radius: the turn is no number, and
// the arc is a line to the end point.
TEST(SVGPathDataArc, AnArcWhoseTurnIsNoNumberIsALine) {
    const double inf = std::numeric_limits<double>::infinity();
    auto path = BezierPath::path();
    path->moveTo({-1.7e308, 0});
    // The ends are 3.4e308 apart, beyond the largest double of about 1.8e308, so the difference is
    // infinite, and infinity divided by the infinite radius is no number.
    appendSVGArc(*path, {-1.7e308, 0}, 0, 0, 1, {1.7e308, 0}, inf, 1);
    ASSERT_EQ(path->elementCount(), 2);
    EXPECT_EQ(path->elementAt(1), PathElement::lineTo);
    // The end point arrives unchanged, so nothing of the failed calculation reaches the path.
    EXPECT_EQ(path->currentPoint(), (Point{1.7e308, 0}));
}

// Radii far beyond the chord, up to the largest doubles: the small arc hardly bends, so every point of
// its curves lies on the chord within a hair, and it still ends exactly at the end point.
TEST(SVGPathDataArc, RadiiFarBeyondTheChordGiveANearlyStraightArc) {
    struct Case {
        const char* data;
        Point start, end;
    };
    // The square of 1e200 would be 1e400, which no double holds, so these radii show up a step
    // that squares them as they stand. The other cases vary the rotation, the ratio of the radii,
    // the sweep, a start far from the origin and a very short chord.
    const Case cases[] = {
        {"M0 0 A1e200 1e200 0 0 1 10 0", {0, 0}, {10, 0}},
        {"M0 0 A1e200 1e200 0 0 0 10 0", {0, 0}, {10, 0}},
        {"M0 0 A1e300 1e300 30 0 1 10 5", {0, 0}, {10, 5}},
        {"M0 0 A1.7e308 1.7e308 0 0 1 0 -3", {0, 0}, {0, -3}},
        {"M0 0 A1e200 1 0 0 1 10 0", {0, 0}, {10, 0}},
        {"M0 0 A1e200 3e199 60 0 1 -4 9", {0, 0}, {-4, 9}},
        {"M5 -3 A1e17 1e17 0 0 1 -7 12", {5, -3}, {-7, 12}},
        {"M0 0 A1e12 2e12 45 0 1 3 4", {0, 0}, {3, 4}},
        {"M1e6 1e6 A1e250 1e250 0 0 1 1000010 1000000", {1e6, 1e6}, {1000010, 1e6}},
        {"M0 0 a1e200 1e200 0 0 1 0.01 0", {0, 0}, {0.01, 0}},
    };
    for (const Case& c : cases) {
        auto path = BezierPath::path();
        std::uint64_t kinds = 0;
        ASSERT_TRUE(appendSVGPathData(c.data, *path, kinds, nullptr, 1)) << c.data;
        ASSERT_GE(path->elementCount(), 2) << c.data;
        EXPECT_EQ(path->currentPoint(), c.end) << c.data;
        // The chord serves as the axis: each point is split into its distance along it and its
        // distance across it.
        const double cx = c.end.x - c.start.x, cy = c.end.y - c.start.y, chord = std::hypot(cx, cy);
        for (int i = 1; i < path->elementCount(); ++i) {
            Point p[3];
            ASSERT_EQ(path->elementAt(i, p), PathElement::curveTo) << c.data;
            // The controls are checked along with the end. A cubic lies within the hull of its
            // start, controls and end, so points near the chord keep the whole curve near it.
            for (const Point& q : p) {
                const double qx = q.x - c.start.x, qy = q.y - c.start.y;
                const double along = (qx * cx + qy * cy) / chord, across = (qx * cy - qy * cx) / chord;
                // The limit scales with the chord. At a radius of 1e12 a chord of 5 sags about 25
                // / 8e12 = 3e-12, well below the 5e-9 allowed here.
                EXPECT_LE(std::fabs(across), 1e-9 * chord) << c.data << " element " << i;
                EXPECT_GE(along, -1e-9 * chord) << c.data << " element " << i;
                EXPECT_LE(along, chord * (1 + 1e-9)) << c.data << " element " << i;
            }
        }
    }

    // The large arc of the same radii goes the whole way round the huge circle.
    auto path = BezierPath::path();
    std::uint64_t kinds = 0;
    ASSERT_TRUE(appendSVGPathData("M0 0 A1e200 1e200 0 1 1 10 0", *path, kinds, nullptr, 1));
    EXPECT_EQ(path->currentPoint(), (Point{10, 0}));
    const platform::Rect bounds = path->bounds();
    // Ratios are compared, since neighbouring doubles near 2e200 are far more than 1e-9 apart. The
    // arc runs through negative y, so the box starts one diameter, 2e200, above the chord, whose
    // own length of 10 vanishes in it.
    EXPECT_NEAR(bounds.size.height / 2e200, 1, 1e-9);
    EXPECT_NEAR(bounds.origin.y / -2e200, 1, 1e-9);
}

// ---------------------------------------------------------------------------------------------------
// Writing

TEST(SVGPathDataWrite, Items) {
    auto triangle = BezierPath::path();
    triangle->moveTo({0, 0});
    triangle->lineTo({10, 0});
    triangle->lineTo({10, 5});
    triangle->closePath();
    // The move that a close adds is not written when nothing is drawn after it.
    EXPECT_EQ(svgPathWithPrecision(*triangle, 12), "M0,0 L10,0 L10,5 z");

    auto curve = BezierPath::path();
    curve->moveTo({0, 0});
    curve->curveTo({5, 6}, {1, 2}, {3, 4});
    curve->closePath();
    // This line starts from the move added by the close, so that move is written out as "M0,0". At
    // 3 digits 1/3 becomes 0.333.
    curve->lineTo({-1.5, 1.0 / 3});
    EXPECT_EQ(svgPathWithPrecision(*curve, 3), "M0,0 C1,2 3,4 5,6 z M0,0 L-1.5,0.333");

    EXPECT_EQ(svgPathWithPrecision(*BezierPath::path(), 12), "");
}

// Written path data reads back to a path that is written as the same text, and no number is written as a
// negative zero, whatever its digits: values that round to zero, values that round up to the next power
// of ten, and the extremes of doubles.
TEST(SVGPathDataWrite, WriteReadWriteIsAFixedPointWithoutNegativeZeros) {
    const double values[] = {-0.0,
                             -1e-13,
                             -4e-13,
                             1e-13,
                             -0.0004,
                             0.0004,
                             -0.4999999999999,
                             1.0 / 3,
                             -2.0 / 3,
                             0.1 + 0.2,
                             9.9999999999999996,
                             99.99999999999999,
                             -999999999999.9999,
                             1e15 + 0.5,
                             1e250,
                             -1e300,
                             -1e-300,
                             -5e-324,
                             12.5,
                             -7};
    // The fixed seed keeps the 200 added values the same on each run; they range over 30 powers of
    // ten around 1.
    std::mt19937 random(22);
    std::vector<double> all(std::begin(values), std::end(values));
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-15, 15);
    for (int i = 0; i < 200; ++i)
        all.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // Includes precisions of 0 and below as well as 14, above the 12 used elsewhere.
    for (const int precision : {12, 6, 3, 1, 0, -1, 14}) {
        auto path = BezierPath::path();
        // Each subpath takes eight values. The 20 listed ones come first, so they are all used,
        // and the last four random ones are left over: 220 is 27 times 8 plus 4.
        for (std::size_t i = 0; i + 8 <= all.size(); i += 8) {
            path->moveTo({all[i], all[i + 1]});
            path->lineTo({all[i + 2], all[i + 3]});
            path->curveTo({all[i + 6], all[i + 7]}, {all[i + 4], all[i + 5]}, {all[i], all[i + 3]});
            path->closePath();
        }
        const std::string text = svgPathWithPrecision(*path, precision);
        // From each minus sign the number runs to the first character that cannot belong to it,
        // such as a comma, a blank or a letter.
        for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 1)) {
            const std::size_t end = text.find_first_not_of("0123456789.e+", at + 1);
            const std::string number = text.substr(at, end == std::string::npos ? end : end - at);
            // "-0" parses to negative zero, which compares equal to 0.0 and so fails here.
            EXPECT_NE(std::stod(number), 0.0) << number << " at precision " << precision;
        }
        auto back = BezierPath::path();
        std::uint64_t kinds = 0;
        ASSERT_TRUE(appendSVGPathData(text, *back, kinds, nullptr, 1)) << precision;
        // The texts are compared, not the coordinates: the first writing may round digits away,
        // but the second must find nothing more to round.
        EXPECT_EQ(svgPathWithPrecision(*back, precision), text) << "precision " << precision;
    }
    auto zeros = BezierPath::path();
    zeros->moveTo({-0.0, -1e-13});
    zeros->lineTo({-0.0004, 0});
    // -0.0004 rounds to zero at 3 digits, and its sign has to go with it, in path data and in
    // point lists alike.
    EXPECT_EQ(svgPathWithPrecision(*zeros, 3), "M0,0 L0,0");
    EXPECT_EQ(svgPointsWithPrecision(*zeros, 3), "0,0 0,0");
}

TEST(SVGPathDataWrite, LongPathsBreakLinesAfterTwoHundredCharacters) {
    auto path = BezierPath::path();
    path->moveTo({0, 0});
    // 199 curves of long numbers, enough for the more than ten lines expected below.
    for (int i = 1; i < 200; ++i)
        path->curveTo({i * 1.2345678, i * -2.5}, {i + 0.125, 3.75}, {i * 7.0, i / 3.0});
    const std::string text = svgPathWithPrecision(*path, 12);
    std::size_t start = 0, lines = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        // The line break takes the place of the blank between two items and is not put after it.
        EXPECT_NE(line.back(), ' ');
        if (!last) {
            // A line is broken once it has passed 200 characters, so each line but the last is
            // longer than that.
            EXPECT_GT(line.size(), 200u);
            // Without its last item the line was still short enough.
            EXPECT_LE(line.rfind(" C"), 200u);
        }
        ++lines;
        // After the last line, end is the size of the text, so start moves beyond it and the loop
        // ends.
        start = end + 1;
    }
    EXPECT_GT(lines, 10u);
    auto back = BezierPath::path();
    std::uint64_t kinds = 0;
    ASSERT_TRUE(appendSVGPathData(text, *back, kinds, nullptr, 1));
    // The breaks count as blanks when read, so no segment is lost or split at them.
    EXPECT_EQ(back->elementCount(), path->elementCount());
}

platform::Ref<BezierPath> twoTriangles() {
    auto path = BezierPath::path();
    for (double dx : {0.0, 20.0}) {
        path->moveTo({dx, 0});
        path->lineTo({dx + 10, 0});
        path->lineTo({dx + 10, 5});
        path->closePath();
    }
    return path;
}

TEST(SVGPathDataWrite, PointLists) {
    const auto triangles = twoTriangles();
    // A polygon is the first subpath alone, up to its close; the point list runs on through both
    // triangles.
    EXPECT_EQ(svgPolygonWithPrecision(*triangles, 12), "0,0 10,0 10,5");
    EXPECT_EQ(svgPointsWithPrecision(*triangles, 12), "0,0 10,0 10,5 20,0 30,0 30,5");

    auto curved = BezierPath::path();
    curved->moveTo({0, 0});
    curved->lineTo({1, 0});
    curved->curveTo({3, 3}, {1, 1}, {2, 2});
    // Neither list can express a curve, and an empty path has no points. Both answer nullopt,
    // which a caller can tell from an empty text.
    EXPECT_EQ(svgPolygonWithPrecision(*curved, 12), std::nullopt);
    EXPECT_EQ(svgPointsWithPrecision(*curved, 12), std::nullopt);
    EXPECT_EQ(svgPolygonWithPrecision(*BezierPath::path(), 12), std::nullopt);
    EXPECT_EQ(svgPointsWithPrecision(*BezierPath::path(), 12), std::nullopt);

    // A curve after the first close does not matter to the polygon.
    auto later = twoTriangles();
    later->curveTo({3, 3}, {1, 1}, {2, 2});
    EXPECT_EQ(svgPolygonWithPrecision(*later, 12), "0,0 10,0 10,5");
}

TEST(SVGPathDataWrite, LoadPoints) {
    const Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0.01, 0}};
    auto path = BezierPath::path();
    path->moveTo({99, 99});
    // Loading replaces what the path held: the move to (99, 99) is gone. The last point lies 0.01
    // from the first and is dropped, since the close returns there anyway.
    svgClosedLoadPoints(*path, square);
    EXPECT_EQ(dump(*path), "M 0 0 | L 10 0 | L 10 10 | L 0 10 | Z | M 0 0");

    const Point far[] = {{0, 0}, {10, 0}, {0.05, 0}};
    // A last point 0.05 away is far enough to be kept as a corner of its own.
    svgClosedLoadPoints(*path, far);
    EXPECT_EQ(dump(*path), "M 0 0 | L 10 0 | L 0.05 0 | Z | M 0 0");

    const Point one[] = {{3, 4}};
    // A single point gives a bare move without a close.
    svgClosedLoadPoints(*path, one);
    EXPECT_EQ(dump(*path), "M 3 4");

    // The open form neither closes the path nor drops the last point near the first.
    svgLoadPoints(*path, square);
    EXPECT_EQ(dump(*path), "M 0 0 | L 10 0 | L 10 10 | L 0 10 | L 0.01 0");
}

namespace {

// A point whose coordinates have random signs and decimal magnitudes between the two powers of ten.
Point svgPathDataRandomPoint(std::mt19937_64& random, int lowPower, int highPower) {
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> magnitude(lowPower, highPower);
    // A factor between -1 and 1 times a whole power of ten, so small and large magnitudes come
    // equally often. With powers from -3 to 5, values stay within 100000.
    auto coordinate = [&] { return mantissa(random) * std::pow(10.0, magnitude(random)); };
    const double x = coordinate();
    return Point{x, coordinate()};
}

// A path of random lines, curves, moves and closes after a first move.
platform::Ref<BezierPath> svgPathDataRandomPath(std::mt19937_64& random, int lowPower, int highPower,
                                                int elements) {
    std::uniform_int_distribution<int> kind(0, 9);
    auto point = [&] { return svgPathDataRandomPoint(random, lowPower, highPower); };
    auto path = BezierPath::path();
    path->moveTo(point());
    for (int i = 0; i < elements; ++i) {
        // Of ten equally likely values four give a line, four a curve, one a move and one a close.
        const int k = kind(random);
        if (k < 4) {
            path->lineTo(point());
        } else if (k < 8) {
            const Point a = point(), b = point();
            path->curveTo(a, b, point());
        } else if (k == 8) {
            path->moveTo(point());
        } else {
            path->closePath();
        }
    }
    return path;
}

} // namespace

// Half a unit in the last of 12 digits as the writer counts them (at least 2 decimals above 10).
double twelveDigitTolerance(double v) {
    const double a = std::fabs(v);
    int decimals = 12;
    if (a > 10)
        decimals = std::max(2, 12 - (static_cast<int>(std::floor(std::log10(a))) + 1));
    return 0.5 * std::pow(10.0, -decimals) + 4 * std::numeric_limits<double>::epsilon() * a;
}

TEST(SVGPathDataWrite, RandomPathsReadBackToTwelveDigits) {
    std::mt19937_64 random(12);
    for (int round = 0; round < 50; ++round) {
        // Powers of -3 to 5 keep the values where 12 digits carry them, so a tolerance in the last
        // digit makes sense.
        auto path = svgPathDataRandomPath(random, -3, 5, 40);
        // A move at the very end draws nothing and is not written.
        path->lineTo(svgPathDataRandomPoint(random, -3, 5));
        const std::string text = svgPathWithPrecision(*path, 12);
        auto back = BezierPath::path();
        std::uint64_t kinds = 0;
        platform::Ref<const platform::ErrorInfo> error;
        ASSERT_TRUE(appendSVGPathData(text, *back, kinds, &error, 1)) << text;
        // The writer leaves out only a trailing move after a close, which reading a close puts back.
        ASSERT_EQ(back->elementCount(), path->elementCount()) << "round " << round;
        for (int i = 0; i < path->elementCount(); ++i) {
            Point a[3], b[3];
            ASSERT_EQ(path->elementAt(i, a), back->elementAt(i, b)) << "round " << round << " element " << i;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(a[k].x, b[k].x, twelveDigitTolerance(a[k].x))
                    << "round " << round << " element " << i;
                EXPECT_NEAR(a[k].y, b[k].y, twelveDigitTolerance(a[k].y))
                    << "round " << round << " element " << i;
            }
        }
    }
}

// Element kinds and every coordinate to the bit (so that -0 and 0 differ); the first difference, or empty.
std::string bitDifference(const BezierPath& a, const BezierPath& b) {
    if (a.elementCount() != b.elementCount())
        return "element counts " + std::to_string(a.elementCount()) + " and " +
               std::to_string(b.elementCount());
    for (int i = 0; i < a.elementCount(); ++i) {
        // Both arrays start at zero, so the points that a line, move or close leaves unfilled
        // compare equal.
        Point pa[3] = {}, pb[3] = {};
        if (a.elementAt(i, pa) != b.elementAt(i, pb))
            return "kind of element " + std::to_string(i);
        for (int k = 0; k < 3; ++k)
            if (std::bit_cast<std::uint64_t>(pa[k].x) != std::bit_cast<std::uint64_t>(pb[k].x) ||
                std::bit_cast<std::uint64_t>(pa[k].y) != std::bit_cast<std::uint64_t>(pb[k].y))
                return "point " + std::to_string(k) + " of element " + std::to_string(i) + ": " + dump(a) +
                       " against " + dump(b);
    }
    return {};
}

// Building the path as it would be read must give the same result as writing the text and reading
// it, down to the sign of a zero. The long way round through the text is the reference here.
TEST(SVGPathDataWrite, PathAsReadIsItsTextReadBackToTheBit) {
    const double kInf = std::numeric_limits<double>::infinity();
    std::vector<platform::Ref<BezierPath>> paths;
    // Numbers at the edges of the plain decimals the text holds: signs that round away, halves, the
    // two decimals kept above 10, and magnitudes written the slow way or not at all.
    for (const double v :
         {-1e-13, -4e-13, 5e-13, 0.5e-12, 1.5e-12, -0.0, 12.345, 99.995, 123456.785, 4503.5, 9.9999999999995,
          1e15, 4.6e15, 1e17, -1e300, 1e-290, 5e-324, kInf, std::numeric_limits<double>::quiet_NaN()}) {
        auto path = BezierPath::path();
        // Each value serves as x and as y, with both signs, in a move, a line and all the points
        // of a curve.
        path->moveTo({v, 1});
        path->lineTo({2, v});
        path->curveTo({v, -v}, {1.0 / 3, v}, {-v, 2.0 / 3});
        path->closePath();
        paths.push_back(path);
    }
    // Closes with and without a move after them, a move at the end, and no elements.
    auto closes = BezierPath::path();
    closes->moveTo({0.1, 0.2});
    closes->lineTo({1, 0});
    closes->closePath();
    // Drawn right after a close, so it starts from the move that the close added and not from one
    // of its own.
    closes->lineTo({3, 3});
    closes->closePath();
    closes->moveTo({5, 5});
    closes->lineTo({6, 7});
    closes->moveTo({8, 9});
    paths.push_back(closes);
    paths.push_back(BezierPath::path());
    std::mt19937_64 random(256);
    // Powers from -14 to 16 reach values that vanish at 12 decimals as well as ones with no room
    // for decimals at all.
    for (int round = 0; round < 200; ++round)
        paths.push_back(svgPathDataRandomPath(random, -14, 16, 12));
    for (const int precision : {12, 3}) {
        for (std::size_t n = 0; n < paths.size(); ++n) {
            auto expected = BezierPath::path();
            std::uint64_t kinds = 0;
            // The result is not checked, since an infinity or NaN has no form in path data.
            // Whatever the read leaves in the path is then what the direct way must give too.
            appendSVGPathData(svgPathWithPrecision(*paths[n], precision), *expected, kinds, nullptr, 1);
            EXPECT_EQ(bitDifference(*svgPathAsRead(*paths[n], precision), *expected), "")
                << "path " << n << " at " << precision
                << " digits: " << svgPathWithPrecision(*paths[n], precision);
        }
    }
}

} // namespace
