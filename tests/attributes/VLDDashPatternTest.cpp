// Dash patterns: the value, its stored forms and matching, and dashes set on paths and stroked.
// Set VELONMAR_TEST_PICTURES to a folder to keep the drawn pictures for a look.

#include "attributes/VLDDashPattern.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDTransMorphMethod.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/DrawingTestSupport.h"

#include "PathCapturingContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using platform::BezierPath;
using platform::Color;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Flags and lengths are compared as strings such as "YES" and "6", because a written list holds
// strings, not numbers or booleans.
PlistValue dashPatternStr(std::string_view text) {
    return PlistValue::string(text);
}

// Sets the values on a mutable twin and returns a frozen copy of it. Dashing is switched on even
// when the lengths are empty, so pattern({}) means "on, but nothing to dash with", which several
// tests tell apart from a pattern that is off. The phase is a fraction of the sum of the lengths:
// 0.5 with {6, 3} stands for 4.5 units.
Ref<const VLDDashPattern> pattern(std::vector<double> lengths, double phase = 0,
                                  std::optional<std::string> name = std::nullopt) {
    const Ref<VLDMutableDashPattern> made = platform::make<VLDMutableDashPattern>();
    made->setDash(true);
    made->setPatternDash(std::move(lengths));
    made->setPhaseDash(phase);
    made->setNameDash(std::move(name));
    return VLDDashPattern::withDashPattern(*made);
}

// A pattern that is off writes its flag and nothing else, so a reader of this list must supply the
// defaults for the other values itself.
TEST(VLDDashPattern, FactoryPatternIsOff) {
    const VLDDashPattern& factory = *VLDDashPattern::sharedDefaultDefault();
    EXPECT_FALSE(factory.dash());
    EXPECT_EQ(factory.countDash(), 0);
    EXPECT_EQ(factory.immutablePropertyList(), PlistValue::dictionary({{"DashOn", dashPatternStr("NO")}}));
}

// Writes a pattern with each optional part filled in, reads the list back, and expects both an
// equal value and an equal list. The later cases read lists with parts left out.
TEST(VLDDashPattern, CurrentFormRoundTrip) {
    const Ref<VLDMutableDashPattern> made =
        VLDMutableDashPattern::withDashPattern(*pattern({6, 3}, 0.5, "Long"));
    made->setUseColorSpaceDash(true);
    made->setColorSpaceDash(Color::calibratedRGB(0, 0, 1, 0.5));
    // Freezes the twin once the second colour is set; the list below is taken from this copy.
    const Ref<const VLDDashPattern> value = VLDDashPattern::withDashPattern(*made);
    const PlistValue list = value->propertyListRepresentation();
    EXPECT_EQ(list["DashSequence"], PlistValue::array(PlistArray{dashPatternStr("6"), dashPatternStr("3")}));
    EXPECT_EQ(list["DashPhaseFraction"], dashPatternStr("0.5"));
    EXPECT_EQ(list["UseColorSpace"], dashPatternStr("YES"));
    EXPECT_TRUE(list["ColorSpace"].isString());
    EXPECT_EQ(list["DashName"], dashPatternStr("Long"));

    const Ref<const VLDDashPattern> back = VLDDashPattern::withImmutablePropertyList(list);
    // Two separate checks: the values match within the tolerance of targetMatches, and the list
    // that comes back is equal entry for entry.
    EXPECT_TRUE(value->targetMatches(*back));
    EXPECT_EQ(back->immutablePropertyList(), list);

    // Dashing on without lengths: nothing but the flag and the (empty) sequence is read.
    const Ref<const VLDDashPattern> empty = VLDDashPattern::withImmutablePropertyList(
        PlistValue::dictionary({{"DashOn", dashPatternStr("YES")}, {"DashSequence", PlistValue::array()}}));
    // The flag survives although there is nothing to dash with, so dash() alone does not tell
    // whether a line will show dashes. countDash() or drawsSolid() has to be asked as well.
    EXPECT_TRUE(empty->dash());
    EXPECT_EQ(empty->countDash(), 0);
    // A second colour switched on without one of its own paints the fallback grey.
    const Ref<const VLDDashPattern> grey = VLDDashPattern::withImmutablePropertyList(
        PlistValue::dictionary({{"DashOn", dashPatternStr("YES")},
                                {"DashSequence", PlistValue::array(PlistArray{dashPatternStr("1")})},
                                {"UseColorSpace", dashPatternStr("YES")}}));
    EXPECT_TRUE(colorsAreEqual(grey->colorSpaceDash().get(), VLDDashPattern::fallbackSecondColor().get()));
}

// The older form stores one dash, one space and a phase under separate keys. It is turned into a
// sequence of lengths while reading, so the rest of the class works with one representation.
TEST(VLDDashPattern, OlderFormIsReadAndRewritten) {
    const PlistValue older = PlistValue::dictionary({{"DashOn", dashPatternStr("YES")},
                                                     {"DashLength", dashPatternStr("10")},
                                                     {"DashSpace", dashPatternStr("5")},
                                                     {"DashPhase", dashPatternStr("50")}});
    const Ref<const VLDDashPattern> read = VLDDashPattern::withImmutablePropertyList(older);
    // The stored phase of 50 becomes 1/3, which is 5 units of the 15 that 10 and 5 add up to.
    EXPECT_EQ(read->patternDash(), (std::vector<double>{10, 5}));
    EXPECT_NEAR(read->phaseDash(), 1.0 / 3, 1e-12);
    // The list handed out is in the current form. Keeping the list that was read, as can be done
    // with a current one, would pass the older keys on.
    EXPECT_TRUE(read->immutablePropertyList()["DashSequence"].isArray());

    // Works on a copy of the dictionary, adding one key at a time to show which of them changes
    // the result.
    PlistDictionary dotted = *older.asDictionary();
    dotted.set("DashDotOn", dashPatternStr("YES"));
    // The dash-dot flag without a dot length adds nothing, and the pattern stays at its two
    // lengths.
    EXPECT_EQ(VLDDashPattern::withImmutablePropertyList(PlistValue::dictionary(dotted))->countDash(), 2);
    // With a dot length of 1 the space is used twice, once after the dash and once after the dot:
    // 10, 5, 1, 5.
    dotted.set("DotLength", dashPatternStr("1"));
    EXPECT_EQ(VLDDashPattern::withImmutablePropertyList(PlistValue::dictionary(dotted))->patternDash(),
              (std::vector<double>{10, 5, 1, 5}));
}

// Covers the hash and two kinds of comparison: targetMatches, and the looser matchesPattern, whose
// second argument decides whether the phase counts.
TEST(VLDDashPattern, HashAndMatching) {
    EXPECT_EQ(pattern({10, 2, 2}, 0.1, "Dash Dot")->hashIndex(), 15u);
    EXPECT_EQ(pattern({2, 10, 2})->hashIndex(), 2u);
    // Lengths are compared with a tolerance: a difference of 0.004 still matches, while 0.1 in the
    // next line does not. Code that needs exact equality has to compare patternDash() itself.
    EXPECT_TRUE(pattern({6, 3, 1})->targetMatches(*pattern({6, 3, 1.004})));
    EXPECT_FALSE(pattern({6, 3, 1})->targetMatches(*pattern({6, 3, 1.1})));
    // Recognising a shown pattern ignores the name and allows more length difference.
    EXPECT_TRUE(pattern({6, 3}, 0, "Long")->matchesPattern(*pattern({6.008, 3}), true));
    // The same pair is compared twice. Phases 0.2 and 0 differ when the last argument is true and
    // are ignored when it is false.
    EXPECT_FALSE(pattern({6, 3}, 0.2)->matchesPattern(*pattern({6, 3}), true));
    EXPECT_TRUE(pattern({6, 3}, 0.2)->matchesPattern(*pattern({6, 3}), false));
}

// As the phase is a fraction, scaling has to touch the lengths alone. Doubling {6, 3} moves the
// start from 4.5 of 9 units to 9 of 18, which is still 0.5; scaling the fraction too would shift
// the dashes.
TEST(VLDDashPattern, ScaleKeepsThePhaseFraction) {
    const Ref<VLDMutableDashPattern> scaled = VLDMutableDashPattern::withDashPattern(*pattern({6, 3}, 0.5));
    scaled->applyScale(2);
    EXPECT_EQ(scaled->patternDash(), (std::vector<double>{12, 6}));
    EXPECT_DOUBLE_EQ(scaled->phaseDash(), 0.5);
}

// An overlong sequence is cut to the limit and the pattern stays usable, instead of being refused
// as a whole. The 5000 entries have to stay above kMaxDashLengths for this test to exercise the
// cut.
TEST(VLDDashPattern, LengthsReadFromFilesAreBounded) {
    PlistArray lengths(5000, dashPatternStr("2"));
    const Ref<const VLDDashPattern> read = VLDDashPattern::withImmutablePropertyList(PlistValue::dictionary(
        {{"DashOn", dashPatternStr("YES")}, {"DashSequence", PlistValue::array(std::move(lengths))}}));
    EXPECT_EQ(static_cast<std::size_t>(read->countDash()), VLDDashPattern::kMaxDashLengths);
}

} // namespace

namespace {

// The factory pattern has dashing off, unlike pattern({}), which has it on without lengths.
Ref<const VLDDashPattern> solidPattern() {
    return VLDDashPattern::sharedDefaultDefault();
}

// The dash intervals strokeDashedLine drew on a line along +x from the origin.
std::vector<std::pair<double, double>> strokedIntervals(const PathCapturingContext& context) {
    // Takes the x of the first and the last element of each stroked path, in drawing order. This
    // suits only horizontal paths made of moves and lines, whose single point is at index 0; the
    // array has room for the three points of a curve element.
    std::vector<std::pair<double, double>> intervals;
    for (const PathCapturingContext::Drawn& d : context.drawn(PathCapturingContext::Kind::stroke)) {
        Point points[3];
        d.path->elementAt(0, points);
        const double from = points[0].x;
        d.path->elementAt(d.path->elementCount() - 1, points);
        intervals.emplace_back(from, points[0].x);
    }
    return intervals;
}

} // namespace

// The localized name of a built-in pattern is turned back into its English one, so that a stored
// list does not depend on the user's language. A name that is not built in passes through
// unchanged.
TEST(VLDDashPattern, BuiltInNamesAreStoredInEnglish) {
    EXPECT_EQ(VLDDashPattern::dashNamedListName(localizedAppString("Dash Dot")), "Dash Dot");
    EXPECT_EQ(VLDDashPattern::dashNamedListName("My Dashes"), "My Dashes");
}

// Each row edits a mutable copy of its start pattern and states the lengths and the phase expected
// afterwards. Edits that report whether they changed something check that answer inside the
// lambda.
TEST(VLDDashPattern, MutableEdits) {
    struct Case {
        const char* name;
        Ref<const VLDDashPattern> start;
        std::function<void(VLDMutableDashPattern&)> edit;
        std::vector<double> lengths;
        double phase;
    };
    VLDTransMorphMethod scaling;
    scaling.setScaleDashesMorphMethod(true);
    // The two factors differ on purpose. The morphed row expects {6, 3} to become {18, 9}, three
    // times as long, so using the vertical factor or a mean of both would show.
    scaling.setScaleFactorMorphMethod({3, 5});
    // Built by a lambda called on the spot, so that the settings can be const once the flag is
    // cleared.
    const VLDTransMorphMethod notScaling = [] {
        VLDTransMorphMethod settings;
        settings.setScaleDashesMorphMethod(false);
        return settings;
    }();
    // A phase given as a length is divided by the sum and only the fraction is kept: 20 / 9 = 2.22
    // gives 0.22, while 0.005 counts as no phase at all. Starting with the space moves the phase
    // on by the first dash: 0.5 + 6 / 9 = 1.17 wraps to 0.17. Without lengths there is no sum to
    // divide by, so the phase becomes 0.
    const Case cases[] = {
        {"phase from a length",
         pattern({6, 3}),
         [](auto& p) { p.setPhaseDashWithLength(20); },
         {6, 3},
         std::fmod(20.0 / 9, 1)},
        {"phase from a tiny length",
         pattern({6, 3}, 0.4),
         [](auto& p) { p.setPhaseDashWithLength(0.005); },
         {6, 3},
         0},
        {"phase of a pattern that does not dash",
         pattern({}, 0.4),
         [](auto& p) { p.setPhaseDashWithLength(20); },
         {},
         0},
        {"space first",
         pattern({6, 3}, 0.5),
         [](auto& p) { p.setToSpaceFirstPhase(); },
         {6, 3},
         std::fmod(0.5 + 6.0 / 9, 1)},
        {"scaled", pattern({6, 3}, 0.5), [](auto& p) { p.applyScale(2); }, {12, 6}, 0.5},
        {"morphed by the horizontal factor",
         pattern({6, 3}, 0.5),
         [&](auto& p) { EXPECT_TRUE(p.applyMorphMethod(scaling)); },
         {18, 9},
         0.5},
        {"morph that keeps dashes",
         pattern({6, 3}, 0.5),
         [&](auto& p) { EXPECT_FALSE(p.applyMorphMethod(notScaling)); },
         {6, 3},
         0.5},
        {"morph of a pattern without lengths",
         pattern({}),
         [&](auto& p) { EXPECT_FALSE(p.applyMorphMethod(scaling)); },
         {},
         0},
    };
    for (const Case& c : cases) {
        // The edit gets a copy, so the row's start value stays as it was written in the table.
        const Ref<VLDMutableDashPattern> edited = VLDMutableDashPattern::withDashPattern(*c.start);
        c.edit(*edited);
        EXPECT_EQ(edited->patternDash(), c.lengths) << c.name;
        // Phases come out of divisions and fmod and are compared with a tolerance, while the
        // lengths above have to be exact.
        EXPECT_NEAR(edited->phaseDash(), c.phase, 1e-12) << c.name;
    }
}

// Goes from a path to a pattern and back. A path holds its phase as a length and a pattern holds a
// fraction, so both directions have to convert by the same sum.
TEST(VLDDashPattern, LoadedFromAPath) {
    const Ref<VLDMutableDashPattern> loaded =
        VLDMutableDashPattern::withDashPattern(*pattern({1, 1}, 0, "Long"));
    Ref<BezierPath> path = BezierPath::path();
    path->setLineDash({4, 2}, 3);
    loaded->loadDashPatternFromBezier(*path);
    EXPECT_TRUE(loaded->dash());
    EXPECT_EQ(loaded->patternDash(), (std::vector<double>{4, 2}));
    // The path's phase of 3 over a sum of 4 + 2 = 6 gives 0.5.
    EXPECT_DOUBLE_EQ(loaded->phaseDash(), 0.5);
    // Loading replaces the lengths and the phase but leaves the name alone, even though {4, 2} is
    // not what "Long" held before.
    EXPECT_EQ(loaded->nameDash(), "Long");

    // Setting it back gives the path its dash again.
    Ref<BezierPath> again = BezierPath::path();
    VLDDashPattern::withDashPattern(*loaded)->setDashPatternInBezier(*again);
    EXPECT_EQ(again->lineDash(), path->lineDash());
    EXPECT_DOUBLE_EQ(again->lineDashPhase(), 3);

    // A path without a dash resets everything: flag, lengths, phase and also the name, which the
    // loading of a dashed path above had kept.
    loaded->loadDashPatternFromBezier(*BezierPath::path());
    EXPECT_FALSE(loaded->dash());
    EXPECT_EQ(loaded->countDash(), 0);
    EXPECT_EQ(loaded->phaseDash(), 0);
    EXPECT_FALSE(loaded->nameDash());
}

// A mutable pattern must not hold on to the list it was read from, since a later edit would leave
// that list out of date. The immutable class, read from the same list, serves as the reference.
TEST(VLDDashPattern, MutableReaderKeepsNoList) {
    const PlistValue list = pattern({6, 3}, 0.5, "Long")->propertyListRepresentation();
    const Ref<VLDMutableDashPattern> twin = VLDMutableDashPattern::withImmutablePropertyList(list);
    EXPECT_TRUE(VLDDashPattern::withImmutablePropertyList(list)->targetMatches(*twin));
    EXPECT_FALSE(twin->hasImmutablePropertyList());
    // Changed after a first request, the twin still answers its current values.
    EXPECT_EQ(twin->immutablePropertyList(), list);
    // Scaling comes after the list was requested once, so a list kept from that request would
    // still say 6 and 3 here.
    twin->applyScale(2);
    EXPECT_EQ(twin->immutablePropertyList()["DashSequence"],
              PlistValue::array(PlistArray{dashPatternStr("12"), dashPatternStr("6")}));
}

// Applies patterns to a path and checks the dash the path ends up with, including the cases where
// no dash may be set.
TEST(VLDDashPattern, DashesSetOnPaths) {
    struct Case {
        const char* name;
        Ref<const VLDDashPattern> pattern;
        std::vector<double> lengths;
        double phaseLength;
    };
    // Has usable lengths but its flag is off, which shows that the flag alone is enough to draw
    // solid.
    const Ref<VLDMutableDashPattern> off = VLDMutableDashPattern::withDashPattern(*pattern({6, 3}));
    off->setDash(false);
    // The phase is converted with the sum of the unchanged lengths: 0.2 * (7 + 5) = 2.4, although
    // the first length is then set as 7.05. That lengthening needs exactly two lengths in the
    // ratio 1.4 and more than a short phase: 0.04 gives 0.48 and leaves 7 alone, and {8, 5} or {7,
    // 5, 7} are not touched. One length of about 0 makes the whole pattern solid.
    const Case cases[] = {
        {"plain", pattern({7, 5}), {7, 5}, 0},
        {"ratio 1.4 with a phase is lengthened", pattern({7, 5}, 0.2), {7.05, 5}, 2.4},
        {"ratio 1.4 with a short phase", pattern({7, 5}, 0.04), {7, 5}, 0.48},
        {"another ratio", pattern({8, 5}, 0.2), {8, 5}, 2.6},
        {"three lengths", pattern({7, 5, 7}, 0.2), {7, 5, 7}, 3.8},
        {"dashing off", VLDDashPattern::withDashPattern(*off), {}, 0},
        {"no lengths", pattern({}), {}, 0},
        {"a length of about 0", pattern({6, 0.0005}), {}, 0},
        {"factory", solidPattern(), {}, 0},
    };
    for (const Case& c : cases) {
        Ref<BezierPath> path = BezierPath::path();
        // Starts the path with a dash of its own, so the rows that expect none show that the old
        // dash and phase are cleared and not merely left unset.
        path->setLineDash({1, 1}, 0.5);
        c.pattern->setDashPatternInBezier(*path);
        // Has to stop the test on a difference, because the loop below indexes the path's lengths
        // by the expected count.
        ASSERT_EQ(path->lineDash().size(), c.lengths.size()) << c.name;
        for (std::size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_NEAR(path->lineDash()[i], c.lengths[i], 1e-12) << c.name;
        EXPECT_NEAR(path->lineDashPhase(), c.phaseLength, 1e-12) << c.name;
        // drawsSolid() has to agree with what was set on the path: true exactly for the rows that
        // leave it without a dash.
        EXPECT_EQ(c.pattern->drawsSolid(), c.lengths.empty()) << c.name;
    }
}

// When an outline is drawn in pieces, the distance already covered is passed along so that the
// dashes run on without a jump at the joints.
TEST(VLDDashPattern, PhaseContinuesAcrossPieces) {
    struct Case {
        double phase, distance, phaseLength;
    };
    // The expected value is (phase * 15 + distance) modulo 15, with 15 = 7 + 8. For 0.2 and 20
    // that is 3 + 20 = 23, leaving 8; for 0.5 and 45 it is 7.5 + 45 = 52.5, leaving 7.5, as 45 is
    // three whole patterns.
    const Case cases[] = {{0, 20, 5}, {0.2, 20, 8}, {0.2, 13, 1}, {0, 0, 0}, {0.5, 45, 7.5}};
    for (const Case& c : cases) {
        Ref<BezierPath> path = BezierPath::path();
        // No two-length adjustment when the phase continues.
        pattern({7, 8}, c.phase)->setDashPatternInBezier(*path, c.distance);
        EXPECT_EQ(path->lineDash(), (std::vector<double>{7, 8})) << c.distance;
        EXPECT_NEAR(path->lineDashPhase(), c.phaseLength, 1e-12) << c.phase << " " << c.distance;
    }
    Ref<BezierPath> path = BezierPath::path();
    path->setLineDash({1, 1}, 0);
    // A solid pattern clears the path's dash in this overload too, whatever the distance.
    solidPattern()->setDashPatternInBezier(*path, 12);
    EXPECT_TRUE(path->lineDash().empty());
}

// With a second colour the path is stroked twice: first undashed in the second colour, then dashed
// in the line colour. In the opposite order the solid stroke would cover the dashes.
TEST(VLDDashPattern, StrokedWithASecondColourUnderTheDashes) {
    Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    style->setLineColor(Color::calibratedRGB(1, 0, 0));
    const Ref<VLDMutableDashPattern> twoColours = VLDMutableDashPattern::withDashPattern(*pattern({8, 4}));
    twoColours->setUseColorSpaceDash(true);
    twoColours->setColorSpaceDash(Color::calibratedRGB(0, 0, 1));

    struct Case {
        const char* name;
        Ref<const VLDDashPattern> pattern;
        std::vector<Ref<const Color>> colors;
        std::vector<std::size_t> dashCounts;
    };
    // Colours and dash counts are listed in drawing order, one entry for each stroke. Only the row
    // with a second colour has two: blue with no dash, then red with two lengths.
    const Case cases[] = {
        {"solid", solidPattern(), {style->lineColor()}, {0}},
        {"dashed", pattern({8, 4}), {style->lineColor()}, {2}},
        {"second colour",
         VLDDashPattern::withDashPattern(*twoColours),
         {Color::calibratedRGB(0, 0, 1), style->lineColor()},
         {0, 2}},
    };
    for (const Case& c : cases) {
        Ref<PathCapturingContext> context = PathCapturingContext::context();
        Ref<BezierPath> path = BezierPath::path();
        // An old dash on the path would break up the solid strokes if strokeWithBezier did not
        // clear it first.
        path->setLineDash({1, 1}, 0);
        path->appendPoints({{0, 0}, {40, 0}});
        c.pattern->strokeWithBezier(*context, *path, *style);
        const auto strokes = context->drawn(PathCapturingContext::Kind::stroke);
        // Both expected lists are indexed by stroke below, so a different number of strokes has to
        // end the test here.
        ASSERT_EQ(strokes.size(), c.colors.size()) << c.name;
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            EXPECT_TRUE(colorsAreEqual(strokes[i].color.get(), c.colors[i].get())) << c.name << " " << i;
            EXPECT_EQ(strokes[i].path->lineDash().size(), c.dashCounts[i]) << c.name << " " << i;
        }
        // The path keeps the dash last set on it.
        EXPECT_EQ(path->lineDash(), strokes.back().path->lineDash()) << c.name;
    }

    // Checks the same two strokes as pixels. From x = 5, lengths of 8 and 4 put the first dash at
    // 5 to 13 and the first gap at 13 to 17, so 9 and 15 are the middle of each. A width of 4
    // covers y from 8 to 12 around the sampled row.
    TestCanvas canvas(60, 20);
    Ref<BezierPath> path = BezierPath::path();
    path->appendPoints({{5, 10}, {55, 10}});
    path->setLineWidth(4);
    VLDDashPattern::withDashPattern(*twoColours)->strokeWithBezier(*canvas.context, *path, *style);
    canvas.keep("dash-second-colour");
    EXPECT_GT(canvas.red(9, 10), 200);   // inside the first dash
    EXPECT_GT(canvas.blue(15, 10), 200); // in the first gap, the second colour
}

TEST(VLDDashPattern, SvgDashes) {
    struct Case {
        const char* name;
        Ref<const VLDDashPattern> pattern;
        std::optional<std::string> text;
    };
    // The offset is written as a length: 0.5 * (6 + 3) = 4.5. A phase of 0.0005 is dropped as
    // being no phase. A pattern that is on without lengths still yields an empty dasharray, with
    // offset 0 if it has a phase, whereas one that is off yields no text at all, which callers can
    // tell from an empty string.
    const Case cases[] = {
        {"phase", pattern({6, 3}, 0.5), "stroke-dasharray:6,3;stroke-dashoffset:4.5"},
        {"no phase", pattern({6, 3, 1.25, 3}), "stroke-dasharray:6,3,1.25,3"},
        {"tiny phase", pattern({6, 3}, 0.0005), "stroke-dasharray:6,3"},
        {"no lengths", pattern({}), "stroke-dasharray:"},
        {"phase without lengths", pattern({}, 0.5), "stroke-dasharray:;stroke-dashoffset:0"},
        {"dashing off", solidPattern(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pattern->svgDashes(), c.text) << c.name;
}

// strokeDashedLine draws each dash of a straight line as a separate path. The rows give the ends
// of the expected dashes along the line, cut off at its start and end.
TEST(VLDDashPattern, StraightLineStrokedDashByDash) {
    using Intervals = std::vector<std::pair<double, double>>;
    struct Case {
        const char* name;
        Ref<const VLDDashPattern> pattern;
        double phaseLength;
        double lineLength;
        Intervals dashes;
    };
    // With {10, 5} and phase 4 the first dash has 6 units left, the next starts at 6 + 5 = 11, and
    // the last is cut at 30. A phase of 1e12 leaves 10 modulo 15, so the line opens with a gap.
    // Only whole dash and gap pairs repeat, yet the last two rows do not open with a full dash:
    // their results fit a walk that sets out one sum of lengths before the line, at -15 in steps
    // of 6 for {4, 2, 9} and at -3 for {3}.
    const Case cases[] = {
        {"short line in one dash", pattern({10, 5}), 3, 5, {{0, 5}}},
        {"whole dashes", pattern({10, 5}), 0, 40, {{0, 10}, {15, 25}, {30, 40}}},
        {"phase", pattern({10, 5}), 4, 30, {{0, 6}, {11, 21}, {26, 30}}},
        {"phase of many patterns", pattern({10, 5}), 1e12, 30, {{5, 15}, {20, 30}}},
        {"odd last length unused", pattern({4, 2, 9}), 0, 12, {{0, 1}, {3, 7}, {9, 12}}},
        {"one length is its own gap", pattern({3}), 0, 10, {{3, 6}, {9, 10}}},
    };
    for (const Case& c : cases) {
        Ref<PathCapturingContext> context = PathCapturingContext::context();
        Ref<BezierPath> scratch = BezierPath::path();
        scratch->setLineWidth(2);
        scratch->setLineCapStyle(platform::LineCapStyle::round);
        // The phase is taken from the scratch path as a length, while the lengths come from the
        // pattern: the 1, 1 set here shows up in none of the expected dashes.
        scratch->setLineDash({1, 1}, c.phaseLength);
        strokeDashedLine(*context, *c.pattern, *scratch, *Color::black(), {0, 0}, {c.lineLength, 0}, 0);
        const Intervals got = strokedIntervals(*context);
        // Guards the indexing below; a dash too many or too few ends the test for this row.
        ASSERT_EQ(got.size(), c.dashes.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, c.dashes[i].first, 1e-9) << c.name << " dash " << i;
            EXPECT_NEAR(got[i].second, c.dashes[i].second, 1e-9) << c.name << " dash " << i;
        }
        // Each dash is its own undashed path with the scratch path's width and caps.
        for (const PathCapturingContext::Drawn& d : context->drawn()) {
            EXPECT_EQ(d.path->elementCount(), 2) << c.name;
            EXPECT_TRUE(d.path->lineDash().empty()) << c.name;
            EXPECT_EQ(d.path->lineWidth(), 2) << c.name;
            EXPECT_EQ(d.path->lineCapStyle(), platform::LineCapStyle::round) << c.name;
        }
    }
}

// In these cases the line is drawn with one stroke from end to end instead of dash by dash.
TEST(VLDDashPattern, StraightLinesThatAreNotWalked) {
    struct Case {
        const char* name;
        Ref<const VLDDashPattern> pattern;
        double lineLength;
        // The one stroke's dash.
        std::vector<double> dash;
    };
    // A pattern with no lengths or with dashing off clears the scratch path's dash. In the other
    // rows the path keeps the 3, 1 it came with. Lengths of about 0 would hardly advance a walk,
    // and {1, 1} over 1e9 units would mean half a billion separate strokes.
    const Case cases[] = {
        {"no lengths", pattern({}), 20, {}},
        {"dashing off", solidPattern(), 20, {}},
        {"all zero", pattern({0, 0}), 20, {3, 1}},
        {"a length of about 0", pattern({5, 0.001}), 20, {3, 1}},
        {"more dashes than are walked", pattern({1, 1}), 1e9, {3, 1}},
    };
    for (const Case& c : cases) {
        Ref<PathCapturingContext> context = PathCapturingContext::context();
        Ref<BezierPath> scratch = BezierPath::path();
        // A dash that none of the patterns has, so the result tells whether it was kept or
        // cleared.
        scratch->setLineDash({3, 1}, 0);
        strokeDashedLine(*context, *c.pattern, *scratch, *Color::black(), {0, 0}, {c.lineLength, 0}, 0);
        ASSERT_EQ(context->drawn().size(), 1u) << c.name;
        EXPECT_EQ(context->drawn()[0].path->lineDash(), c.dash) << c.name;
        EXPECT_EQ(strokedIntervals(*context), (std::vector<std::pair<double, double>>{{0, c.lineLength}}))
            << c.name;
    }
}

TEST(VLDDashPattern, StraightLinePixels) {
    // Down the canvas: the angle gives the direction, each dash gets round caps.
    TestCanvas canvas(20, 60);
    Ref<BezierPath> scratch = BezierPath::path();
    scratch->setLineWidth(4);
    scratch->setLineCapStyle(platform::LineCapStyle::round);
    // From y = 5 the dashes cover 5 to 15, 25 to 35 and 45 to 55. Half the width of 4 lets a round
    // cap reach to 17, so row 16 is partly covered and row 20 stays empty. The angle has to agree
    // with the two end points; here atan2 gives a quarter turn, which is down the canvas.
    strokeDashedLine(*canvas.context, *pattern({10, 10}), *scratch, *Color::calibratedRGB(0, 0.5, 0), {10, 5},
                     {10, 55}, std::atan2(50.0, 0.0));
    canvas.keep("dashed-line");
    EXPECT_GT(canvas.alpha(10, 10), 250); // in the first dash
    EXPECT_GT(canvas.alpha(10, 16), 100); // its round cap reaches past the dash's end
    EXPECT_EQ(canvas.alpha(10, 20), 0);   // the middle of the gap
    EXPECT_GT(canvas.alpha(10, 30), 250); // the second dash
    EXPECT_EQ(canvas.alpha(3, 30), 0);    // beside the line
}
