/*
 * Checks tick patterns: the tick table behind each code, rebuilding and copying, names and stored
 * form, and the geometry of ticks laid along a line. Setting a code fills two parallel lists,
 * positions as fractions of one interval and lengths as fractions of the tick size, and drawing
 * and hit testing repeat these over the line. The geometry tests lay ticks mostly along the x
 * axis, where a tick's foot and height can be read straight from the path. Drawing and hit testing
 * are given the same arguments and have to agree on where no ticks exist.
 */
#include "attributes/VLDTickPattern.h"

#include "attributes/VLDGraphicStyle.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

struct Tick {
    double position;
    double length;
};

std::vector<Tick> ticksOf(const VLDTickPattern& pattern) {
    std::vector<Tick> ticks;
    // Lengths are looked up by the index of the positions, so this relies on both lists having the
    // same size.
    for (std::size_t i = 0; i < pattern.tickPositions().size(); ++i)
        ticks.push_back({pattern.tickPositions()[i], pattern.tickLengths()[i]});
    return ticks;
}

Ref<VLDTickPattern> patternWithCode(int code) {
    const Ref<VLDTickPattern> pattern = platform::make<VLDTickPattern>();
    pattern->setTickPatternStyle(code);
    return pattern;
}

// The segments a path holds as (x of the foot, length), for ticks laid along the x axis.
std::vector<Tick> segmentsAlongX(const BezierPath& path) {
    std::vector<Tick> segments;
    // Each tick takes two elements, a move to the foot and a line to the tip, hence the step of 2.
    // The arrays hold three points because a curve element could supply that many.
    for (int i = 0; i + 1 < path.elementCount(); i += 2) {
        Point foot[3], tip[3];
        path.elementAt(i, foot);
        path.elementAt(i + 1, tip);
        segments.push_back({foot[0].x, tip[0].y - foot[0].y});
    }
    return segments;
}

TEST(VLDTickPattern, PatternsOfTheTable) {
    struct Case {
        int code;
        const char* name;
        std::size_t count;
        double grid;
        // A tick to check besides the major one.
        std::size_t index;
        double position;
        double length;
    };
    // Positions run from 0 up to but not including 1, since the tick at 1 is the major tick of the
    // next interval. Sixteenths at index 6 is therefore 6 / 16 = 0.375, and Architectural at index
    // 9 is 9 / 12 = 0.75. The grid need not equal the tick distance: Sixteenths has 16 ticks but a
    // grid of 0.25. Code 12 has a name but no ticks, code 13 has neither.
    const Case cases[] = {
        {0, "Major Only", 1, 1, 0, 0, 0.8},
        {1, "Halves", 2, 0.5, 1, 0.5, 0.5},
        {2, "Quarters", 4, 0.25, 3, 0.75, 0.2},
        {3, "Eights", 8, 0.125, 4, 0.5, 0.6},
        {4, "Sixteenths", 16, 0.25, 6, 0.375, 0.25},
        {5, "Fifths", 5, 0.2, 4, 0.8, 0.3},
        {6, "Even Tenths", 10, 0.1, 5, 0.5, 0.7},
        {7, "Tenths", 10, 0.1, 5, 0.5, 0.2},
        {8, "Architectural", 12, 1.0 / 12, 9, 0.75, 0.4},
        {9, "Twentieths", 20, 0.05, 10, 0.5, 0.3},
        {10, "Log", 9, 0.05, 1, std::log10(2.0), 0.5},
        {11, "Log Fine", 23, 0.05, 22, std::log10(9.0), 0.55},
        {12, "Major Only", 0, 1, 0, 0, 0},
        {13, nullptr, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string where = "code " + std::to_string(c.code);
        const Ref<VLDTickPattern> pattern = patternWithCode(c.code);
        const std::vector<Tick> ticks = ticksOf(*pattern);
        ASSERT_EQ(ticks.size(), c.count) << where;
        EXPECT_DOUBLE_EQ(pattern->minorGridSpacing(), c.grid) << where;
        EXPECT_EQ(pattern->tickerWillDraw(), c.count > 0) << where;
        const std::optional<std::string> name = VLDTickPattern::tickPatternName(c.code, false);
        EXPECT_EQ(name.has_value(), c.name != nullptr) << where;
        if (c.name) {
            EXPECT_EQ(*name, c.name) << where;
        }
        // The remaining checks index into the ticks, which codes 12 and 13 do not have.
        if (c.count == 0)
            continue;
        EXPECT_EQ(ticks[0].position, 0) << where;
        EXPECT_EQ(ticks[0].length, c.code == 11 ? 0.85 : 0.8) << where;
        EXPECT_NEAR(ticks[c.index].position, c.position, 1e-12) << where;
        EXPECT_DOUBLE_EQ(ticks[c.index].length, c.length) << where;
        // Positions must rise strictly, which also rules out two ticks at the same place.
        for (std::size_t i = 1; i < ticks.size(); ++i)
            EXPECT_LT(ticks[i - 1].position, ticks[i].position) << where << " tick " << i;
    }
}

TEST(VLDTickPattern, FreshCopiedAndRebuiltPatterns) {
    const Ref<VLDTickPattern> fresh = platform::make<VLDTickPattern>();
    EXPECT_EQ(fresh->tickPatternStyle(), kTickPatternQuarters);
    EXPECT_EQ(fresh->tickPositions(), (std::vector<double>{0, 0.25, 0.5, 0.75}));
    EXPECT_EQ(fresh->tickLengths(), (std::vector<double>{0.8, 0.2, 0.5, 0.2}));

    // The copy is checked on Log Fine because its 23 ticks and major length of 0.85 cannot be
    // mistaken for the Quarters pattern a new object starts with.
    const Ref<VLDTickPattern> logFine = patternWithCode(kTickPatternLogFine)->copy();
    EXPECT_EQ(logFine->tickPositions().size(), 23u);
    EXPECT_EQ(logFine->tickLengths()[0], 0.85);

    // Setting the same code does not rebuild; code 12 always does.
    fresh->addTickPosition(0.9, 0.1);
    // The added fifth tick serves as a marker: it survives setting the same code and would be lost
    // in a rebuild. With the unbuilt code the marker added next is cleared, although that code was
    // already set.
    fresh->setTickPatternStyle(kTickPatternQuarters);
    EXPECT_EQ(fresh->tickPositions().size(), 5u);
    fresh->setTickPatternStyle(kTickPatternUnbuilt);
    fresh->addTickPosition(0.5, 1);
    fresh->setTickPatternStyle(kTickPatternUnbuilt);
    EXPECT_TRUE(fresh->tickPositions().empty());

    // At most 30 ticks.
    for (int i = 0; i < 40; ++i)
        fresh->addTickPosition(i / 40.0, 0.1);
    // Ten of the forty calls are ignored without an error, and both lists stop at the same size,
    // so they stay parallel.
    EXPECT_EQ(fresh->tickPositions().size(), 30u);
    EXPECT_EQ(fresh->tickLengths().size(), 30u);
}

TEST(VLDTickPattern, NamesAndStoredForm) {
    EXPECT_EQ(VLDTickPattern::tickPatternFromString("Log", false), kTickPatternLog);
    // The stored spelling is "Eights". The usual spelling counts as an unknown name and falls back
    // to Major Only, so correcting the table entry would change how existing lists are read.
    EXPECT_EQ(VLDTickPattern::tickPatternFromString("Eighths", false), kTickPatternMajorOnly);
    EXPECT_EQ(VLDTickPattern::tickPatternFromString("Eights", false), kTickPatternEighths);
    EXPECT_EQ(VLDTickPattern::tickPatternNoLogNameStrings().size(), 10u);
    EXPECT_EQ(VLDTickPattern::tickPatternNoLogNameStrings().back(), "Twentieths");
    EXPECT_EQ(VLDTickPattern::tickPatternNameStrings().size(), 12u);
    // The list is in code order, so an index into it can serve as the pattern code. The list
    // without the log patterns ends at code 9, just before Log.
    EXPECT_EQ(VLDTickPattern::tickPatternNameStrings()[7], "Tenths");

    // The name is the whole stored form; positions and lengths are not written, because reading
    // the name rebuilds them.
    const PlistValue stored = patternWithCode(kTickPatternArchitectural)->propertyListRepresentation();
    EXPECT_EQ(stored, PlistValue::dictionary({{"TickPatternStyle", PlistValue::string("Architectural")}}));
    const Ref<VLDTickPattern> back = platform::make<VLDTickPattern>();
    back->loadPropertyListRepresentation(stored);
    EXPECT_EQ(back->tickPatternStyle(), kTickPatternArchitectural);

    // Code 12 shares its name with code 0 and reads back as code 0; so do codes without a name, which
    // draw no ticks either.
    for (const int code : {kTickPatternUnbuilt, 40}) {
        const PlistValue empty = patternWithCode(code)->propertyListRepresentation();
        EXPECT_EQ(empty["TickPatternStyle"], PlistValue::string("Major Only")) << code;
        back->loadPropertyListRepresentation(empty);
        EXPECT_EQ(back->tickPatternStyle(), kTickPatternMajorOnly) << code;
    }
    // No key: unchanged; an unknown name: "Major Only".
    back->setTickPatternStyle(kTickPatternHalves);
    back->loadPropertyListRepresentation(PlistValue::dictionary());
    EXPECT_EQ(back->tickPatternStyle(), kTickPatternHalves);
    back->loadPropertyListRepresentation(
        PlistValue::dictionary({{"TickPatternStyle", PlistValue::string("Thirds")}}));
    EXPECT_EQ(back->tickPatternStyle(), kTickPatternMajorOnly);
}

TEST(VLDTickPattern, TicksAlongALine) {
    const Ref<VLDTickPattern> halves = patternWithCode(kTickPatternHalves);
    const Point start{0, 0}, end{100, 0};

    const Ref<BezierPath> path = BezierPath::path();
    // Ten intervals of 10 with two ticks each give 20 segments, 5 apart. With a tick size of 10
    // the major ticks are 8 long and the half ticks 5. The end at 100 gets no tick, as it would
    // belong to an eleventh interval.
    halves->appendTicksToBezier(*path, start, end, 10, 10, 0, 0);
    std::vector<Tick> segments = segmentsAlongX(*path);
    ASSERT_EQ(segments.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_NEAR(segments[i].position, i * 5.0, 1e-9) << i;
        EXPECT_NEAR(segments[i].length, i % 2 ? 5 : 8, 1e-9) << i;
    }

    // Half a phase: the interval before the line starts; its major tick is skipped.
    path->removeAllPoints();
    // The pattern now starts at −5. That interval's major tick lies before the line, but its half
    // tick falls on 0, so the lengths swap places: 5 at 0, 8 at 5, and the last major tick stands
    // at 95.
    halves->appendTicksToBezier(*path, start, end, 10, 10, 0, 0.5);
    segments = segmentsAlongX(*path);
    ASSERT_EQ(segments.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_NEAR(segments[i].position, i * 5.0, 1e-9) << i;
        EXPECT_NEAR(segments[i].length, i % 2 ? 8 : 5, 1e-9) << i;
    }

    // The far end is measured from the line: an offset shortens the tick.
    path->removeAllPoints();
    // The foot moves up to 2 while the tip stays at 0.8 × 10 = 8, which leaves a tick of 6.
    halves->appendTicksToBezier(*path, start, {20, 0}, 10, 10, 2, 0);
    Point foot[3], tip[3];
    path->elementAt(0, foot);
    path->elementAt(1, tip);
    EXPECT_NEAR(foot[0].y, 2, 1e-9);
    EXPECT_NEAR(tip[0].y, 8, 1e-9);

    // Nothing for a short interval, a short line, or numbers that are not finite; a line far longer than
    // its interval stops at the interval limit instead of filling memory.
    struct Empty {
        const char* why;
        Point end;
        double interval;
        double phase;
    };
    const Empty empties[] = {
        {"interval 0.01", end, 0.01, 0}, {"no line", start, 10, 0},
        {"interval NaN", end, NAN, 0},   {"infinite interval", end, INFINITY, 0.5},
        {"phase NaN", end, 10, NAN},     {"end infinite", {INFINITY, 0}, 10, 0},
    };
    for (const Empty& e : empties) {
        path->removeAllPoints();
        halves->appendTicksToBezier(*path, start, e.end, e.interval, 10, 0, e.phase);
        EXPECT_TRUE(path->isEmpty()) << e.why;
        // The point (0, 4) would lie on the first major tick if the arguments were usable, so a
        // hit here would mean that hit testing accepts input that drawing refuses.
        EXPECT_FALSE(halves->graphicIsUnderPoint({0, 4}, 1, start, e.end, e.interval, 10, 0, e.phase))
            << e.why;
    }
    path->removeAllPoints();
    patternWithCode(kTickPatternMajorOnly)->appendTicksToBezier(*path, start, {1e12, 0}, 1, 10, 0, 0);
    // Major Only has one tick per interval and a tick takes two elements, so 200000 elements are
    // 100000 intervals. Without the limit this line would ask for 1e12 of them.
    EXPECT_EQ(path->elementCount(), 200000);
}

TEST(VLDTickPattern, HitsOnTheTicksOnly) {
    const Ref<VLDTickPattern> halves = patternWithCode(kTickPatternHalves);
    const Point start{0, 0}, end{100, 0};
    struct Case {
        Point point;
        bool hit;
    };
    // The points half a unit beside a tick hit as long as they are level with it: the major tick
    // at 10 reaches up to 8 and the half tick at 15 up to 5, so height 4 is on both and height 6
    // is past the second. A point one unit below the foot already misses.
    const Case cases[] = {
        {{10.5, 4}, true},  // beside the major tick at 10
        {{15.5, 4}, true},  // beside the half tick at 15
        {{15.5, 6}, false}, // above the half tick's end
        {{12.5, 4}, false}, // between ticks
        {{10, -1}, false},  // beyond the foot
        {{100, 2}, false},  // no tick at the end of the line
    };
    for (const Case& c : cases)
        EXPECT_EQ(halves->graphicIsUnderPoint(c.point, 1, start, end, 10, 10, 0, 0), c.hit)
            << c.point.x << ", " << c.point.y;
    // A downward line turns the ticks: they stand on the left-hand normal (−x).
    EXPECT_TRUE(halves->graphicIsUnderPoint({-4, 10.5}, 1, start, {0, 100}, 10, 10, 0, 0));
    // The tick at 10 down the line covers x from 0 to −8, so the mirrored point at x = 4 has
    // nothing under it.
    EXPECT_FALSE(halves->graphicIsUnderPoint({4, 10.5}, 1, start, {0, 100}, 10, 10, 0, 0));
}

void expectTickerRectNear(const Rect& actual, const Rect& expected, const char* where) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << where;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << where;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << where;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << where;
}

TEST(VLDTickPattern, BoundsOfATickBand) {
    const Ref<VLDTickPattern> pattern = platform::make<VLDTickPattern>();
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo({0, 0});
    line->lineTo({100, 0});
    const Ref<const VLDGraphicStyle> style = VLDGraphicStyle::sharedDefaultDefault();
    // The band grows by half a stroke on each side, and the stroke is the larger of the style's
    // line width and the minimum passed in, here 0.5.
    const double half = std::max(0.5, style->lineWidth()) / 2;
    expectTickerRectNear(pattern->tickerBoundsForPath(*line, style.get(), 0.5, 12, 2),
                         {{-half, 2 - half}, {100 + 2 * half, 10 + 2 * half}}, "style width");
    // Without a style the minimum of 4 is the stroke, so 2 is added all round: the band of 100 ×
    // 12 becomes 104 × 16 with its origin at (−2, −2).
    expectTickerRectNear(pattern->tickerBoundsForPath(*line, nullptr, 4, 12, 0), {{-2, -2}, {104, 16}},
                         "minimum");

    const Ref<BezierPath> curve = BezierPath::path();
    curve->moveTo({0, 0});
    curve->curveTo({10, 0}, {3, 3}, {6, 3});
    const Ref<BezierPath> single = BezierPath::path();
    single->moveTo({0, 0});
    // The band is defined for a straight line; a curve, or a path with nothing but a move, gives
    // the empty rectangle.
    for (const BezierPath* path : {curve.get(), single.get()})
        EXPECT_EQ(pattern->tickerBoundsForPath(*path, nullptr, 1, 12, 0), Rect());
}

} // namespace
