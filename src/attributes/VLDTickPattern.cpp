/*
 * Builds the tick marks of one interval from a pattern code and lays them along a line, for
 * drawing and for hit testing. setTickPatternStyle fills two parallel vectors, positions and
 * lengths; the constructor, copy and the reading of stored data go through it, so that code and
 * ticks change together. walkTicks then repeats those ticks interval by interval and hands each to
 * a visitor, which lets drawing and hit testing share the same geometry. The walk relies on the
 * positions being in ascending order, as the builders here add them. Stored data holds the English
 * name of the code, looked up in one name table.
 */
#include "attributes/VLDTickPattern.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDStoredFields.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kStyleKey = "TickPatternStyle";

// Intervals this short would lay ticks on top of each other.
constexpr double kMinInterval = 0.01;
// A phase shift below this (in path units) counts as none, so no interval starts before the line.
constexpr double kPhaseEpsilon = 0.0001;
// More intervals than any drawing can show; a line read from a file could otherwise ask for billions of
// ticks.
constexpr long kMaxTickIntervals = 100000;

// Tick lengths are fractions of the height given when the ticks are laid: at height 10 the major
// tick reaches 8 from the line.
constexpr double kMajorLength = 0.8;
constexpr double kLogFineMajorLength = 0.85;

// Looked up in this order (8 before 7); names are unique, so the order only decides between localised
// names that a translation made equal.
constexpr VLDCodeName kPatternNames[] = {
    {kTickPatternMajorOnly, "Major Only"},
    {kTickPatternHalves, "Halves"},
    {kTickPatternQuarters, "Quarters"},
    {kTickPatternEighths, "Eights"}, // spelt so in stored files
    {kTickPatternSixteenths, "Sixteenths"},
    {kTickPatternFifths, "Fifths"},
    {kTickPatternEvenTenths, "Even Tenths"},
    {kTickPatternArchitectural, "Architectural"},
    {kTickPatternTenths, "Tenths"},
    {kTickPatternTwentieths, "Twentieths"},
    {kTickPatternLog, "Log"},
    {kTickPatternLogFine, "Log Fine"},
};
// The second argument is the code given for a name that matches no row. Code 12 has no row of its
// own, so tickPatternName swaps it for code 0 before looking it up.
constexpr VLDCodeNameTable kPatternTable(kPatternNames, kTickPatternMajorOnly);

// The ticks after the major one, ascending: count parts of the interval, the length of part k chosen by
// the largest divisor of count among the rules that divides k.
struct DivisionRule {
    int step; // parts of the interval between ticks of this length
    double length;
};
// The first rule that divides k wins, so rules must be listed with the largest step first. For the
// eighths, k = 4 takes 0.6, k = 2 and 6 take 0.3, and the odd parts fall through to rest, 0.15.
template <std::size_t N>
void addDivisionTicks(VLDTickPattern& pattern, int count, const DivisionRule (&rules)[N], double rest) {
    // Part 0 is left out because setTickPatternStyle has already added the major tick there.
    for (int k = 1; k < count; ++k) {
        double length = rest;
        for (const DivisionRule& rule : rules) {
            if (k % rule.step == 0) {
                length = rule.length;
                break;
            }
        }
        pattern.addTickPosition(static_cast<double>(k) / count, length);
    }
}

// One interval stands for one decade: the tick for k lies at log10(k), so 2 is at about 0.301 and
// 9 at about 0.954.
void addLogTicks(VLDTickPattern& pattern, bool fine) {
    // These 14 steps, the eight whole ones and the major tick make 23. Steps added here must keep
    // the total within kMaxTicks, since addTickPosition drops the surplus silently.
    constexpr double kFineSteps[] = {1.2, 1.4, 1.6, 1.8, 2.2, 2.4, 2.6, 2.8, 3.2, 3.4, 3.6, 3.8, 4.5, 5.5};
    std::vector<std::pair<double, double>> ticks;
    for (int k = 2; k <= 9; ++k)
        ticks.emplace_back(std::log10(static_cast<double>(k)), fine ? 0.55 : 0.5);
    if (fine) {
        for (const double value : kFineSteps)
            ticks.emplace_back(std::log10(value), 0.15);
    }
    // The fine steps fall between the whole ones (1.2 to 1.8 come before 2), so the joined list
    // has to be sorted; walkTicks leaves an interval at the first position past the end of the
    // line.
    std::sort(ticks.begin(), ticks.end());
    for (const auto& [position, length] : ticks)
        pattern.addTickPosition(position, length);
}

// The ticks after the major one, for each code's row of the table.
void addFurtherTicks(VLDTickPattern& pattern, int code) {
    switch (code) {
    case kTickPatternHalves:
        // A step of 1 divides each k, so the rest length of 0 is not used here, nor for the
        // fifths.
        addDivisionTicks(pattern, 2, {{1, 0.5}}, 0);
        break;
    case kTickPatternQuarters:
        addDivisionTicks(pattern, 4, {{2, 0.5}}, 0.2);
        break;
    case kTickPatternEighths:
        addDivisionTicks(pattern, 8, {{4, 0.6}, {2, 0.3}}, 0.15);
        break;
    case kTickPatternSixteenths:
        addDivisionTicks(pattern, 16, {{8, 0.5}, {4, 0.3}, {2, 0.25}}, 0.2);
        break;
    case kTickPatternFifths:
        addDivisionTicks(pattern, 5, {{1, 0.3}}, 0);
        break;
    case kTickPatternEvenTenths:
        addDivisionTicks(pattern, 10, {{5, 0.7}}, 0.4);
        break;
    case kTickPatternTenths:
        addDivisionTicks(pattern, 10, {{2, 0.4}}, 0.2);
        break;
    case kTickPatternArchitectural:
        // Twelfths: the half at 6 is 0.6 long, the quarters at 3 and 9 are 0.4, the other eight
        // ticks 0.2.
        addDivisionTicks(pattern, 12, {{6, 0.6}, {3, 0.4}}, 0.2);
        break;
    case kTickPatternTwentieths:
        addDivisionTicks(pattern, 20, {{2, 0.3}}, 0.15);
        break;
    case kTickPatternLog:
    case kTickPatternLogFine:
        addLogTicks(pattern, code == kTickPatternLogFine);
        break;
    default:
        break;
    }
}

bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Walks the ticks appendTicksToBezier lays, handing visit each tick's foot and far end; stops as soon as
// visit answers true, and answers whether it did.
template <typename Visit>
bool walkTicks(const VLDTickPattern& pattern, Point start, Point end, double interval, double height,
               double offset, double phase, Visit visit) {
    // Written as a negated comparison so that a NaN interval is refused as well. Infinite or NaN
    // coordinates would otherwise spread into each tick's points.
    if (!(interval > kMinInterval) ||
        !allFinite({start.x, start.y, end.x, end.y, interval, height, offset, phase}))
        return false;
    const double lineLength = distanceBetweenPoints(start, end);
    const double lineAngle = angleFromPointToPoint(start, end);
    // Ticks point a quarter turn on from the line's direction: a line running towards +x has them
    // towards +y.
    const double tickAngle = normalizedAngle(lineAngle + kHalfPi);
    const double cosLine = std::cos(lineAngle), sinLine = std::sin(lineAngle);
    const double cosTick = std::cos(tickAngle), sinTick = std::sin(tickAngle);
    const std::vector<double>& positions = pattern.tickPositions();
    const std::vector<double>& lengths = pattern.tickLengths();
    const double shift = phase * interval;
    // With a shift, the walk starts one interval early to fill the gap before the first major
    // tick. For quarters at interval 10 and phase 0.25, that early interval puts ticks at -7.5,
    // -5, -2.5 and 0; the first three are skipped, the one at 0 is kept, and the next major tick
    // stands at 2.5.
    double t = shift > kPhaseEpsilon ? -interval : 0;
    for (long n = 0; t < lineLength && n < kMaxTickIntervals; ++n, t += interval) {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const double u = positions[i] * interval + t + shift;
            if (u < 0)
                continue;
            // A tick exactly at the end of the line is not laid: on a line of 100 with interval 10
            // the last major tick is at 90. Later positions lie further out still, so the rest of
            // the interval can be left.
            if (u >= lineLength)
                break;
            const Point base = {start.x + u * cosLine, start.y + u * sinLine};
            // The reach is measured from the line, not from the foot: height 10, length 0.8 and
            // offset 2 give a tick from 2 to 8.
            const double reach = lengths[i] * height;
            const Point foot = {base.x + offset * cosTick, base.y + offset * sinTick};
            const Point tip = {base.x + reach * cosTick, base.y + reach * sinTick};
            if (visit(foot, tip))
                return true;
        }
    }
    return false;
}

// The list starts at code 0, so a name's index is its code. lastCode must not exceed
// kTickPatternLogFine, because the name is dereferenced without a check and later codes have no
// row.
std::vector<std::string> localizedNamesOfCodes(int lastCode) {
    std::vector<std::string> names;
    for (int code = kTickPatternMajorOnly; code <= lastCode; ++code)
        names.push_back(*kPatternTable.name(code, true));
    return names;
}

} // namespace

VLDTickPattern::VLDTickPattern() {
    positions.reserve(kMaxTicks);
    lengths.reserve(kMaxTicks);
    setTickPatternStyle(kTickPatternQuarters);
}

// The ticks are rebuilt from the code, so ticks added by hand with addTickPosition are not carried
// over. For code 12 the setter clears the quarters that the constructor built.
Ref<VLDTickPattern> VLDTickPattern::copy() const {
    Ref<VLDTickPattern> pattern = platform::make<VLDTickPattern>();
    pattern->setTickPatternStyle(style);
    return pattern;
}

void VLDTickPattern::setTickPatternStyle(int code) {
    // Setting the current code again leaves the ticks as they are, including any added or cleared
    // by hand.
    if (code == style && style != kTickPatternUnbuilt)
        return;
    clearTicks();
    style = code;
    if (code < kTickPatternMajorOnly || code > kTickPatternLogFine)
        return;
    // The major tick goes in first, which keeps position 0 at the head of the ascending list.
    addTickPosition(0, code == kTickPatternLogFine ? kLogFineMajorLength : kMajorLength);
    addFurtherTicks(*this, code);
}

// Major only, unbuilt and unknown codes give 1, a minor step as long as the major one. The log
// patterns give an even 0.05 although their ticks are not evenly spaced.
double VLDTickPattern::minorGridSpacing() const {
    switch (style) {
    case kTickPatternHalves:
        return 0.5;
    case kTickPatternQuarters:
    case kTickPatternSixteenths: // the sixteenths snap in quarters
        return 0.25;
    case kTickPatternEighths:
        return 0.125;
    case kTickPatternFifths:
        return 0.2;
    case kTickPatternEvenTenths:
    case kTickPatternTenths:
        return 0.1;
    case kTickPatternArchitectural:
        return 1.0 / 12;
    case kTickPatternTwentieths:
    case kTickPatternLog:
    case kTickPatternLogFine:
        return 0.05;
    default:
        return 1;
    }
}

bool VLDTickPattern::tickerWillDraw() const {
    return style != kTickPatternUnbuilt && !positions.empty();
}

// The style is kept, so tickPatternStyle still reports the old code afterwards.
void VLDTickPattern::clearTicks() {
    positions.clear();
    lengths.clear();
}

// The two vectors grow together or not at all, because walkTicks reads both with one index.
void VLDTickPattern::addTickPosition(double position, double length) {
    if (positions.size() >= static_cast<std::size_t>(kMaxTicks))
        return;
    positions.push_back(position);
    lengths.push_back(length);
}

std::span<const VLDStoredField<VLDTickPattern>> VLDTickPattern::storedFields() {
    using Field = VLDStoredField<VLDTickPattern>;
    // The table is static, so the span handed back stays valid after the call.
    static constexpr Field fields[] = {
        // A code without a name draws no ticks, like code 12, and is written under code 12's name. A stored
        // name is set through the setter, which builds the ticks it names.
        Field::namedCode<&VLDTickPattern::style>(
            kStyleKey,
            [](std::int64_t code) {
                const std::optional<std::string> name = tickPatternName(static_cast<int>(code), false);
                return name ? name : tickPatternName(kTickPatternUnbuilt, false);
            },
            [](std::string_view name) -> std::int64_t { return tickPatternFromString(name, false); })
            .readWith([](VLDTickPattern& pattern, const PlistValue& list, std::string_view key) {
                const PlistValue stored = list[key];
                if (!stored.isNull())
                    pattern.setTickPatternStyle(tickPatternFromString(stored.stringValue(), false));
            }),
    };
    return fields;
}

PlistValue VLDTickPattern::propertyListRepresentation() const {
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDTickPattern::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

void VLDTickPattern::appendTicksToBezier(platform::BezierPath& path, Point start, Point end, double interval,
                                         double height, double offset, double phase) const {
    // Each tick is a separate move and line. The visitor answers false so that the walk goes on to
    // the last tick.
    walkTicks(*this, start, end, interval, height, offset, phase, [&path](Point foot, Point tip) {
        path.moveTo(foot);
        path.lineTo(tip);
        return false;
    });
}

bool VLDTickPattern::graphicIsUnderPoint(Point point, double hitDistance, Point start, Point end,
                                         double interval, double height, double offset, double phase) const {
    // The walk ends at the first hit. For a tick from (0, 0) to (0, 8) and a hit distance of 3,
    // the point (2, 5) hits, while (2, 9) misses because its perpendicular foot lies beyond the
    // tip.
    return walkTicks(*this, start, end, interval, height, offset, phase, [&](Point foot, Point tip) {
        Point perpendicular;
        bool outside = true;
        const double distance = distanceToLineWithFoot(&perpendicular, &outside, point, foot, tip);
        return !outside && distance < hitDistance;
    });
}

Rect VLDTickPattern::tickerBoundsForPath(const platform::BezierPath& path, const VLDGraphicStyle* hostStyle,
                                         double minLineWidth, double height, double offset) const {
    if (path.elementCount() < 2)
        return {};
    // Room for three points each, as many as a curve element has, since the kind of an element is
    // known only once it has been read.
    Point first[3], second[3];
    if (path.elementAt(0, first) != platform::PathElement::moveTo ||
        path.elementAt(1, second) != platform::PathElement::lineTo)
        return {};
    const Point start = first[0], end = second[0];
    const double tickAngle = normalizedAngle(angleFromPointToPoint(start, end) + kHalfPi);
    const double dx = std::cos(tickAngle), dy = std::sin(tickAngle);
    // The band runs from offset to the full height, whatever the pattern's own lengths. A line
    // from (0, 0) to (100, 0) with offset 2 and height 10 covers y 2 to 10; a line width of 1
    // widens that to 1.5 to 10.5 and x to -0.5 to 100.5.
    Rect box = rectFromTwoPoints({start.x + offset * dx, start.y + offset * dy},
                                 {end.x + offset * dx, end.y + offset * dy});
    box = rectExpandedToPoint(box, {start.x + height * dx, start.y + height * dy});
    box = rectExpandedToPoint(box, {end.x + height * dx, end.y + height * dy});
    const double width = std::max(minLineWidth, hostStyle ? hostStyle->lineWidth() : 0.0);
    return platform::insetRect(box, -width / 2, -width / 2);
}

std::optional<std::string> VLDTickPattern::tickPatternName(int code, bool localize) {
    return kPatternTable.name(code == kTickPatternUnbuilt ? kTickPatternMajorOnly : code, localize);
}

int VLDTickPattern::tickPatternFromString(std::string_view name, bool localize) {
    return static_cast<int>(kPatternTable.fromString(name, localize));
}

const std::vector<std::string>& VLDTickPattern::tickPatternNoLogNameStrings() {
    // Built on the first call and kept, so the names stay in the language in use at that time.
    static const std::vector<std::string> names = localizedNamesOfCodes(kTickPatternTwentieths);
    return names;
}

const std::vector<std::string>& VLDTickPattern::tickPatternNameStrings() {
    static const std::vector<std::string> names = localizedNamesOfCodes(kTickPatternLogFine);
    return names;
}
