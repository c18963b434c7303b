#include "geometry/VLDSVGPathData.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDBezArcs.h"
#include "platform/ArcCurves.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;

namespace {

// ---------------------------------------------------------------------------------------------------
// Writing

// A new line starts once the current one holds more than this many characters, so stored path data
// stays readable in text editors and diff tools.
constexpr std::size_t kSVGLineLength = 200;
// First guesses of the text size per element, and the cap of that guess.
constexpr std::size_t kPathBytesPerElement = 90;
constexpr std::size_t kPointBytesPerElement = 30;
constexpr std::size_t kReserveSlack = 512;
constexpr std::size_t kReserveCap = 500000;
// A closing point this close to the first is the same corner and is not drawn twice.
constexpr double kClosingPointGap = 0.05;

std::size_t reserveFor(const BezierPath& path, std::size_t perElement) {
    const std::size_t wanted = static_cast<std::size_t>(path.elementCount()) * perElement + kReserveSlack;
    return wanted < kReserveCap ? wanted : kReserveCap;
}

// A negative value that rounds to zero is written "0", never "-0": both read back as zero, and the text
// of a path read back is then the text it was read from.
void appendNumber(std::string& text, int precision, double value) {
    char buffer[kDecimalBufferSize];
    const std::size_t length = writeDecimalWithPrecision(buffer, precision, value);
    text += stripNegativeZeroSign(std::string_view(buffer, length));
}

void appendPair(std::string& text, int precision, Point p) {
    appendNumber(text, precision, p.x);
    text += ',';
    appendNumber(text, precision, p.y);
}

// The path keeps a move after every close; only when it is the last element is it no subpath of its own.
bool isTrailingMoveAfterClose(const BezierPath& path, int index, PathElement kind) {
    return kind == PathElement::moveTo && index == path.elementCount() - 1 && index > 0 &&
           path.elementAt(index - 1) == PathElement::closePath;
}

// The points of moves and lines, up to the first close when stopAtClose is set; none when a curve is met
// or no point is written.
std::optional<std::string> pointList(const BezierPath& path, int precision, bool stopAtClose) {
    std::string text;
    text.reserve(reserveFor(path, kPointBytesPerElement));
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        if (kind == PathElement::curveTo)
            return std::nullopt;
        if (kind == PathElement::closePath) {
            if (stopAtClose)
                break;
            continue;
        }
        if (isTrailingMoveAfterClose(path, i, kind))
            continue;
        if (!text.empty())
            text += ' ';
        appendPair(text, precision, points[0]);
    }
    if (text.empty())
        return std::nullopt;
    return text;
}

// ---------------------------------------------------------------------------------------------------
// Reading

// Units of path data numbers, in points.
constexpr double kPointsPerCentimetre = 28.34646;
constexpr double kPointsPerMillimetre = 2.834646;
constexpr double kPointsPerPica = 12;

// The most numbers one segment takes (an arc).
constexpr int kMaxSegmentNumbers = 7;
// Arc numbers 2 to 4 (rotation and the two flags) are taken as read, without units or factor.
constexpr int kArcRotationIndex = 2;
constexpr int kArcLargeFlagIndex = 3;
constexpr int kArcSweepFlagIndex = 4;

struct CommandInfo {
    std::uint64_t code; // absolute code; the relative letter adds 1
    int count;          // numbers per segment
};

// The command of a letter, or a count of -1 for any other character.
CommandInfo commandOf(char c) {
    switch (c) {
    case 'M':
    case 'm':
        return {kSVGMoveTo, 2};
    case 'L':
    case 'l':
        return {kSVGLineTo, 2};
    case 'H':
    case 'h':
        return {kSVGHorizontalLineTo, 1};
    case 'V':
    case 'v':
        return {kSVGVerticalLineTo, 1};
    case 'C':
    case 'c':
        return {kSVGCurveTo, 6};
    case 'S':
    case 's':
        return {kSVGSmoothCurveTo, 4};
    case 'Q':
    case 'q':
        return {kSVGQuadraticCurveTo, 4};
    case 'T':
    case 't':
        return {kSVGSmoothQuadraticCurveTo, 2};
    case 'A':
    case 'a':
        return {kSVGArc, 7};
    case 'Z':
    case 'z':
        return {kSVGClosePath, 0};
    default:
        return {0, -1};
    }
}

bool isCommandLetter(char c) {
    return commandOf(c).count >= 0;
}
bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isUnitLetter(char c) {
    return c == 'c' || c == 'i' || c == 'm' || c == 'n' || c == 'p' || c == 't' || c == 'x';
}
// What may follow a command letter that takes numbers: the start of its first number.
bool beginsNumber(char c) {
    return isDigit(c) || c == '+' || c == '-' || c == '.';
}

Point add(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
// 2·p − q: q mirrored through p.
Point reflect(Point q, Point p) {
    return {2 * p.x - q.x, 2 * p.y - q.y};
}

// The multiplier of a two-letter unit; none for a pair outside the table.
std::optional<double> unitFactor(char a, char b, double factor) {
    if (a == 'c' && b == 'm')
        return kPointsPerCentimetre;
    if (a == 'm' && b == 'm')
        return kPointsPerMillimetre;
    if (a == 'i' && b == 'n')
        return platform::kPointsPerInch;
    if (a == 'p' && b == 't')
        return 1.0;
    if (a == 'p' && b == 'c')
        return kPointsPerPica;
    if (a == 'p' && b == 'x')
        return factor;
    return std::nullopt;
}

enum class Failure { none, illegalCharacter, units, parse };

// One call's reading state. The text is only ever read through at(), which answers 0 past the end, so
// no look-ahead can leave the text.
class PathDataReader {
public:
    PathDataReader(std::string_view text, BezierPath& path, std::uint64_t& kinds, double factor)
        : text(text), path(path), kinds(kinds), factor(factor) {}

    Failure read();

private:
    char at(std::size_t i) const { return i < text.size() ? text[i] : '\0'; }
    Failure beginCommand(char letter);
    Failure readNumber();
    Failure readUnits(std::size_t& i, double& scale, bool& unitsFailed);
    Failure addNumber(double value);
    Failure appendSegment();
    void closeSubpath();

    std::string_view text;
    BezierPath& path;
    std::uint64_t& kinds;
    double factor;

    std::size_t pos = 0;
    Point current;
    Point subpathStart;
    Point previousControl;
    bool started = false;           // a moveto has been read
    bool hasCommand = false;        // a command is in effect
    bool relative = false;          // the command in effect is lower case
    CommandInfo command{0, -1};     // the command in effect
    std::uint64_t previousCode = 0; // the command of the segment just completed; 0 for none
    bool segmentDone = false;       // the command in effect has completed a segment
    double numbers[kMaxSegmentNumbers] = {};
    int numberCount = 0;
};

Failure PathDataReader::read() {
    while (pos < text.size()) {
        const char c = text[pos];
        if (isSeparator(c)) {
            ++pos;
        } else if (beginsNumber(c)) {
            if (const Failure f = readNumber(); f != Failure::none)
                return f;
        } else if (isCommandLetter(c)) {
            ++pos;
            if (const Failure f = beginCommand(c); f != Failure::none)
                return f;
        } else {
            return Failure::illegalCharacter;
        }
    }
    // Numbers that do not complete a segment at the end are left unused.
    return Failure::none;
}

Failure PathDataReader::beginCommand(char letter) {
    // A command may only follow complete segments: a command still waiting for its first numbers, or a
    // segment with some of its numbers, would otherwise lose them or lend them to the next command.
    if (numberCount > 0 || (hasCommand && command.count > 0 && !segmentDone))
        return Failure::illegalCharacter;
    const CommandInfo info = commandOf(letter);
    // Path data starts with a moveto: before it there is no current point to draw from.
    if (!started && info.code != kSVGMoveTo)
        return Failure::parse;
    if (info.code == kSVGClosePath) {
        closeSubpath();
        return Failure::none;
    }
    relative = letter >= 'a';
    command = info;
    hasCommand = true;
    segmentDone = false;
    kinds |= info.code + (relative ? 1 : 0);
    return Failure::none;
}

void PathDataReader::closeSubpath() {
    if (kinds & kSVGKindClose)
        kinds |= kSVGKindSecondClose;
    kinds |= kSVGKindClose;
    path.closePath();
    current = subpathStart;
    hasCommand = false;
    previousCode = 0;
}

Failure PathDataReader::readNumber() {
    if (!hasCommand || command.count == 0)
        return Failure::illegalCharacter;
    const char first = text[pos];
    // Arc flags are single characters, so "0110" after an arc's rotation is two flags and a number.
    if (command.code == kSVGArc && (numberCount == kArcLargeFlagIndex || numberCount == kArcSweepFlagIndex)) {
        if (first != '0' && first != '1')
            return Failure::illegalCharacter;
        ++pos;
        return addNumber(first == '1' ? 1.0 : 0.0);
    }

    // sign? digits* ('.' digits*)? ([eE] sign? digits*)?
    std::size_t i = pos;
    const bool negative = first == '-';
    if (first == '+' || first == '-')
        ++i;
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (isDigit(at(i)))
        ++i, ++digits;
    if (at(i) == '.') {
        ++i;
        while (isDigit(at(i)))
            ++i, ++digits;
    }
    if (digits == 0)
        return Failure::illegalCharacter; // a lone sign or point is no number
    bool negativeExponent = false;
    if (at(i) == 'e' || at(i) == 'E') {
        ++i;
        if (at(i) == '+' || at(i) == '-')
            negativeExponent = at(i++) == '-';
        while (isDigit(at(i)))
            ++i;
    }
    // The value of the longest leading decimal: "2e" reads as 2.
    double value = 0;
    const char* begin = text.data() + mantissaStart;
    const auto result = std::from_chars(begin, text.data() + i, value);
    if (result.ec == std::errc::result_out_of_range) {
        if (!negativeExponent)
            return Failure::parse;
        value = 0; // too small to tell from 0
    } else if (result.ec != std::errc()) {
        return Failure::illegalCharacter;
    }
    if (negative)
        value = -value;

    double scale = factor;
    bool unitsFailed = false;
    if (const Failure f = readUnits(i, scale, unitsFailed); f != Failure::none)
        return f;
    pos = i;
    const bool asRead =
        command.code == kSVGArc && numberCount >= kArcRotationIndex && numberCount <= kArcSweepFlagIndex;
    // A number with a bad unit still completes its segment, unconverted, before the parse ends.
    if (!asRead && !unitsFailed)
        value *= scale;
    if (!std::isfinite(value))
        return Failure::parse;
    const Failure f = addNumber(value);
    return f != Failure::none ? f : unitsFailed ? Failure::units : Failure::none;
}

// Letters directly after a number: a command that ends it, a unit of two letters, or an error.
Failure PathDataReader::readUnits(std::size_t& i, double& scale, bool& unitsFailed) {
    const char a = at(i);
    if (!isLetter(a))
        return Failure::none;
    // A command letter ends the number. c, m and t are also unit letters: they are commands unless
    // another letter follows at once, which no command that takes numbers allows.
    if (isCommandLetter(a) && (!isUnitLetter(a) || !isLetter(at(i + 1))))
        return Failure::none;
    if (!isUnitLetter(a))
        return Failure::illegalCharacter;
    // The second letter: a command letter starting its numbers ends the number with one unit letter.
    const char b = at(i + 1);
    const bool bEndsNumber = isCommandLetter(b) && beginsNumber(at(i + 2));
    if (!isUnitLetter(b) || bEndsNumber) {
        if (!isCommandLetter(b) && isLetter(b))
            return Failure::illegalCharacter;
        ++i;
        unitsFailed = true;
        return Failure::none;
    }
    const char c = at(i + 2);
    const bool cEndsNumber = isCommandLetter(c) && beginsNumber(at(i + 3));
    i += 2;
    const std::optional<double> unit = unitFactor(a, b, scale);
    if ((isUnitLetter(c) && !cEndsNumber) || !unit) {
        unitsFailed = true;
        return Failure::none;
    }
    if (isLetter(c) && !isCommandLetter(c))
        return Failure::illegalCharacter;
    scale = *unit;
    return Failure::none;
}

Failure PathDataReader::addNumber(double value) {
    numbers[numberCount++] = value;
    if (numberCount < command.count)
        return Failure::none;
    numberCount = 0;
    return appendSegment();
}

Failure PathDataReader::appendSegment() {
    const Point p0 = current;
    const Point offset = relative ? p0 : Point{};
    const double* n = numbers;
    const std::uint64_t code = command.code;
    if (code == kSVGMoveTo) {
        current = subpathStart = add(offset, {n[0], n[1]});
        path.moveTo(current);
        started = true;
    } else if (code == kSVGLineTo || code == kSVGHorizontalLineTo || code == kSVGVerticalLineTo) {
        if (code == kSVGLineTo)
            current = add(offset, {n[0], n[1]});
        else if (code == kSVGHorizontalLineTo)
            current.x = offset.x + n[0];
        else
            current.y = offset.y + n[0];
        path.lineTo(current);
        kinds |= kSVGKindLine;
    } else if (code == kSVGCurveTo || code == kSVGSmoothCurveTo) {
        Point control1 = p0;
        const double* rest = n;
        if (code == kSVGCurveTo) {
            control1 = add(offset, {n[0], n[1]});
            rest = n + 2;
        } else if (previousCode == kSVGCurveTo || previousCode == kSVGSmoothCurveTo) {
            control1 = reflect(previousControl, p0);
        }
        const Point control2 = add(offset, {rest[0], rest[1]});
        current = add(offset, {rest[2], rest[3]});
        path.curveTo(current, control1, control2);
        previousControl = control2;
        kinds |= kSVGKindCurve;
    } else if (code == kSVGQuadraticCurveTo || code == kSVGSmoothQuadraticCurveTo) {
        Point q1 = p0;
        const double* rest = n;
        if (code == kSVGQuadraticCurveTo) {
            q1 = add(offset, {n[0], n[1]});
            rest = n + 2;
        } else if (previousCode == kSVGQuadraticCurveTo || previousCode == kSVGSmoothQuadraticCurveTo) {
            q1 = reflect(previousControl, p0);
        }
        current = add(offset, {rest[0], rest[1]});
        const Point control1{(p0.x + 2 * q1.x) / 3, (p0.y + 2 * q1.y) / 3};
        const Point control2{(2 * q1.x + current.x) / 3, (2 * q1.y + current.y) / 3};
        path.curveTo(current, control1, control2);
        previousControl = q1;
        kinds |= kSVGKindCurve;
    } else if (code == kSVGArc) {
        current = add(offset, {n[5], n[6]});
        appendSVGArc(path, p0, n[2], n[3], n[4], current, n[0], n[1]);
        kinds |= kSVGKindArc;
    }
    previousCode = code;
    segmentDone = true;
    // Further pairs after a moveto are lines.
    if (code == kSVGMoveTo)
        command = commandOf('L');
    return Failure::none;
}

// ---------------------------------------------------------------------------------------------------
// Arcs

// Below these, the ends coincide or a radius is nothing: no arc can be drawn.
constexpr double kArcSameEndsSquared = 2e-6;
constexpr double kArcMinimumRadius = 0.0005;
// Flag values above this count as set.
constexpr double kArcFlagThreshold = 0.001;

// An arc on the unit circle, told from its start: where it begins (the angle start) and how far it
// turns. The points of its pieces are offsets from the start point, so they stay exact however little
// the arc turns; a point found as a centre plus a radius would keep only the radius's precision.
struct UnitArc {
    double start;
    double turn;

    // The offset from the start to the point the arc reaches after turning by angle.
    Point offsetAt(double angle) const {
        const double middle = start + angle / 2, chord = 2 * std::sin(angle / 2);
        return {-chord * std::sin(middle), chord * std::cos(middle)};
    }
    // The tangent at the point reached after turning by angle, scaled by length.
    Point tangentAt(double angle, double length) const {
        return {-length * std::sin(start + angle), length * std::cos(start + angle)};
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------------

std::string svgPathWithPrecision(const BezierPath& path, int precision) {
    std::string text;
    text.reserve(reserveFor(path, kPathBytesPerElement));
    std::size_t lineStart = 0;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        if (isTrailingMoveAfterClose(path, i, kind))
            continue;
        if (!text.empty()) {
            if (text.size() - lineStart > kSVGLineLength) {
                text += '\n';
                lineStart = text.size();
            } else {
                text += ' ';
            }
        }
        switch (kind) {
        case PathElement::moveTo:
            text += 'M';
            appendPair(text, precision, points[0]);
            break;
        case PathElement::lineTo:
            text += 'L';
            appendPair(text, precision, points[0]);
            break;
        case PathElement::curveTo:
            text += 'C';
            appendPair(text, precision, points[0]);
            text += ' ';
            appendPair(text, precision, points[1]);
            text += ' ';
            appendPair(text, precision, points[2]);
            break;
        case PathElement::closePath:
            text += 'z';
            break;
        }
    }
    return text;
}

namespace {

// A number of path text as the reader takes it from the text written for value: the reader adds it to the
// origin, so that "-0" is read as 0. None where only the text itself tells.
std::optional<double> writtenNumberAsRead(int precision, double value) {
    const std::optional<double> read = decimalValueWithPrecision(precision, value);
    if (read && *read == 0)
        return 0.0;
    return read;
}

// The elements of source appended to into as the reader appends them from source's text; false, with
// into part filled, when a number's text is not a plain decimal or the text would not start with a move.
bool appendAsRead(const BezierPath& source, int precision, BezierPath& into) {
    const int count = source.elementCount();
    if (count > 0 && source.elementAt(0) != PathElement::moveTo)
        return false;
    bool plain = true;
    const auto read = [&](Point p) -> Point {
        const std::optional<double> x = writtenNumberAsRead(precision, p.x);
        const std::optional<double> y = writtenNumberAsRead(precision, p.y);
        plain = plain && x && y;
        return {x.value_or(0), y.value_or(0)};
    };
    // The room the reader gives: one element a letter, two for a close (its trailing move).
    int room = 0;
    for (int i = 0; i < count; ++i) {
        const PathElement kind = source.elementAt(i);
        if (!isTrailingMoveAfterClose(source, i, kind))
            room += kind == PathElement::closePath ? 2 : 1;
    }
    into.reserve(static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(room), kReserveCap)));
    for (int i = 0; i < count && plain; ++i) {
        Point points[3];
        const PathElement kind = source.elementAt(i, points);
        if (isTrailingMoveAfterClose(source, i, kind))
            continue;
        switch (kind) {
        case PathElement::moveTo:
            into.moveTo(read(points[0]));
            break;
        case PathElement::lineTo:
            into.lineTo(read(points[0]));
            break;
        case PathElement::curveTo: {
            const Point control1 = read(points[0]);
            const Point control2 = read(points[1]);
            into.curveTo(read(points[2]), control1, control2);
            break;
        }
        case PathElement::closePath:
            into.closePath();
            break;
        }
    }
    return plain;
}

} // namespace

platform::Ref<BezierPath> svgPathAsRead(const BezierPath& source, int precision) {
    platform::Ref<BezierPath> path = BezierPath::path();
    if (appendAsRead(source, precision, *path))
        return path;
    path = BezierPath::path();
    std::uint64_t kinds = 0;
    appendSVGPathData(svgPathWithPrecision(source, precision), *path, kinds, nullptr, 1);
    return path;
}

std::optional<std::string> svgPolygonWithPrecision(const BezierPath& path, int precision) {
    return pointList(path, precision, true);
}

std::optional<std::string> svgPointsWithPrecision(const BezierPath& path, int precision) {
    return pointList(path, precision, false);
}

void svgLoadPoints(BezierPath& path, std::span<const Point> points) {
    path.removeAllPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            path.moveTo(points[i]);
        else
            path.lineTo(points[i]);
    }
}

void svgClosedLoadPoints(BezierPath& path, std::span<const Point> points) {
    path.removeAllPoints();
    if (points.empty())
        return;
    path.moveTo(points[0]);
    if (points.size() == 1)
        return;
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        path.lineTo(points[i]);
    if (distanceBetweenPoints(points.back(), points[0]) >= kClosingPointGap)
        path.lineTo(points.back());
    path.closePath();
}

bool appendSVGPathData(std::string_view text, BezierPath& path, std::uint64_t& kinds,
                       platform::Ref<const platform::ErrorInfo>* error, double factor) {
    // A new path gets room for the elements its command letters make, one each and two for a close (its
    // trailing move): a drawing's many short paths then hold no unused room, where growing by doubling
    // would leave a rectangle's seven elements in room for eight. Every letter but an exponent's is counted
    // (a unit's letters too, which only adds room). A path appended to keeps growing by doubling, so that
    // many short appends stay linear.
    if (path.elementCount() == 0) {
        std::size_t elements = 0;
        for (const char c : text) {
            const char lower = static_cast<char>(c | 0x20);
            if (lower == 'z')
                elements += 2;
            else if (lower >= 'a' && lower <= 'y' && lower != 'e')
                ++elements;
        }
        path.reserve(static_cast<int>(std::min(elements, kReserveCap)));
    }
    PathDataReader reader(text, path, kinds, factor);
    switch (reader.read()) {
    case Failure::none:
        return true;
    case Failure::illegalCharacter:
        return svgIllegalCharacterError(error);
    case Failure::units:
        return svgUnitsError(error);
    case Failure::parse:
        return svgParseError(error);
    }
    return false;
}

void appendSVGArc(BezierPath& path, Point current, double rotation, double largeArc, double sweep, Point end,
                  double rx, double ry) {
    const double x1 = current.x, y1 = current.y, x2 = end.x, y2 = end.y;
    if ((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) <= kArcSameEndsSquared)
        return;
    if (std::fabs(rx) <= kArcMinimumRadius || std::fabs(ry) <= kArcMinimumRadius) {
        path.lineTo(end);
        return;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    const double phi = normalizedAngle(degreesToRadians(rotation));
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    // The half chord from the midpoint to the start in the ellipse's axes, then on the unit circle that
    // the ellipse is stretched from. Its length comes from hypot, never from squares, which overflow for
    // radii near 1e200 and underflow for radii far beyond the chord.
    const double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
    double ux = (cosPhi * dx + sinPhi * dy) / rx;
    double uy = (-sinPhi * dx + cosPhi * dy) / ry;
    double half = std::hypot(ux, uy);
    // Radii too small for the chord grow, keeping their ratio, until the ellipse just reaches.
    if (half > 1) {
        rx *= half;
        ry *= half;
        ux /= half;
        uy /= half;
        half = 1;
    }
    // The chord takes 2·asin(half) of the unit circle: the small arc turns that much, the large arc the
    // rest of the circle, counter-clockwise on the unit circle when the sweep flag is set.
    const double chordTurn = 2 * std::atan2(half, std::sqrt((1 - half) * (1 + half)));
    double turn = largeArc > kArcFlagThreshold ? 2 * std::numbers::pi - chordTurn : chordTurn;
    if (sweep <= kArcFlagThreshold)
        turn = -turn;
    // The chord from start to end points a quarter turn past the middle of the arc, in the arc's sense.
    const double chordAngle = std::atan2(-uy, -ux);
    const UnitArc arc{chordAngle - turn / 2 - std::copysign(std::numbers::pi / 2, turn), turn};

    // Pieces of equal turn, at most a quarter each, mapped from the unit circle onto the ellipse.
    const int pieces = platform::arcPieceCount(turn);
    const double pieceTurn = turn / pieces;
    const double handle = platform::arcHandleLength(pieceTurn);
    auto onEllipse = [&](Point offset) {
        const double ex = rx * offset.x, ey = ry * offset.y;
        return Point{x1 + cosPhi * ex - sinPhi * ey, y1 + sinPhi * ex + cosPhi * ey};
    };
    auto curves = BezierPath::path();
    curves->moveTo(current);
    for (int i = 0; i < pieces; ++i) {
        const double from = i * pieceTurn, to = (i + 1) * pieceTurn;
        const Point control1 = onEllipse(add(arc.offsetAt(from), arc.tangentAt(from, handle)));
        const Point control2 = onEllipse(add(arc.offsetAt(to), arc.tangentAt(to, -handle)));
        const Point pieceEnd = i + 1 == pieces ? end : onEllipse(arc.offsetAt(to));
        // An ellipse grown past the range of doubles (a tiny radius over a huge chord) leaves no arc.
        if (!platform::isFinite(control1) || !platform::isFinite(control2) || !platform::isFinite(pieceEnd)) {
            path.lineTo(end);
            return;
        }
        curves->curveTo(pieceEnd, control1, control2);
    }
    const int before = path.elementCount();
    spliceAnArcPath(path, *curves);
    // The arc ends exactly where the path data says, even when its last piece was too short to keep, so
    // later segments and closes join without a gap.
    const int after = path.elementCount();
    if (after > before) {
        Point points[3];
        if (path.elementAt(after - 1, points) == PathElement::curveTo) {
            points[2] = end;
            path.setAssociatedPoints(after - 1, points);
        }
    }
}
