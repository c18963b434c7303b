/*
 * Checks the SVG attribute value parsers by feeding them strings and comparing the parsed value,
 * the success flag or the error code with what is expected. Most tests walk a local table: a row
 * goes through one parser call with an ErrorInfo reference, codeOf turns that reference into a
 * number, and the value is compared where the read succeeded. Parsers that handle lengths also
 * take a pixel scale, and font or viewport sizes reach them through an SVGLengthContextScope
 * object rather than an argument. The last test instead builds a small list of graphics and looks
 * references up in it.
 */
#include "exchange/svg/reader/VLDSVGValues.h"

#include "model/VLDGroup.h"

#include "platform/AffineTransform.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"
#include "platform/Geometry.h"

#include "SVGReadFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::Color;
using platform::ErrorInfo;
using platform::Ref;

namespace {

// Length of one user unit or px in output units, so "10px" gives 10 * 0.8 = 8. Being neither 0 nor
// 1, it exposes a scale that was skipped (10) or applied twice (6.4).
constexpr double kScale = 0.8;
constexpr std::int64_t kOK = 0;
using svgread::codeOf;

} // namespace

TEST(SVGValues, PaintsGiveColoursReferencesOrTheirErrors) {
    struct Case {
        const char* value;
        std::int64_t code;
        // A negative r marks a row where no colour object may come back. That is separate from
        // failure: "inherit" and "url(#a)" succeed without a colour.
        int r, g, b;
        const char* reference;
    };
    // Short hex doubles each digit, so "#f80" reads as ff 88 00, or 255, 136, 0. In rgb() the
    // missing components count as 0 and -1 is clamped to 0, but a missing closing bracket is an
    // error. Names match in any letter case and only as whole words, so "reddish" and "in" fail. A
    // url() may be followed by a fallback colour, and then both the reference and the colour are
    // given.
    const Case cases[] = {
        {"#f80", kOK, 255, 136, 0, ""},
        {"#FFF", kOK, 255, 255, 255, ""},
        {"#ffffff", kOK, 255, 255, 255, ""},
        {"#fffff", 30, -1, -1, -1, ""},
        {"#gg0000", 31, -1, -1, -1, ""},
        {"rgb(255,0,0)", kOK, 255, 0, 0, ""},
        {"RGB(255, 0, 0)", kOK, 255, 0, 0, ""},
        {"rgb(100%,0%,0%)", kOK, 255, 0, 0, ""},
        {"rgb(255)", kOK, 255, 0, 0, ""},
        {"rgb(-1,0,0)", kOK, 0, 0, 0, ""},
        {"rgb(1,2", 30, -1, -1, -1, ""},
        {"gold", kOK, 255, 215, 0, ""},
        {"navy", kOK, 0, 0, 128, ""},
        {"aliceblue", kOK, 240, 248, 255, ""},
        {"burlywood", kOK, 222, 184, 135, ""},
        {"darkkhaki", kOK, 189, 183, 107, ""},
        {"yellowgreen", kOK, 154, 205, 50, ""},
        {"grey", kOK, 128, 128, 128, ""},
        {"gray", kOK, 128, 128, 128, ""},
        {"Red", kOK, 255, 0, 0, ""},
        {"reddish", 30, -1, -1, -1, ""},
        {"DodgerBlue", kOK, 30, 144, 255, ""},
        {"url(#a)", kOK, -1, -1, -1, "#a"},
        {"url(a)", 37, -1, -1, -1, ""},
        {"url( #a)", kOK, -1, -1, -1, "#a"},
        {"url(#a) #00ff00", kOK, 0, 255, 0, "#a"},
        {"url(#a) none", kOK, -1, -1, -1, "#a"},
        {"inherit", kOK, -1, -1, -1, ""},
        {"in", 30, -1, -1, -1, ""},
    };
    for (const Case& c : cases) {
        Ref<const Color> color;
        std::string reference;
        Ref<const ErrorInfo> error;
        const bool read = parseSVGPaint(c.value, &color, &reference, &error, 0.5);
        EXPECT_EQ(read, c.code == kOK) << c.value;
        EXPECT_EQ(codeOf(error), c.code) << c.value;
        EXPECT_EQ(reference, c.reference) << c.value;
        // Checks presence on its own, so that a missing or unexpected colour is reported before
        // the components are read. The condition below then keeps a null colour from being
        // dereferenced.
        EXPECT_EQ(static_cast<bool>(color), c.r >= 0) << c.value;
        if (color && c.r >= 0) {
            double rgba[4];
            color->getRGBA(rgba);
            // Components come back in the range 0 to 1 and are multiplied by 255 to compare with
            // the table.
            EXPECT_NEAR(rgba[0] * 255, c.r, 1e-6) << c.value;
            EXPECT_NEAR(rgba[1] * 255, c.g, 1e-6) << c.value;
            EXPECT_NEAR(rgba[2] * 255, c.b, 1e-6) << c.value;
            EXPECT_NEAR(rgba[3], 0.5, 1e-9) << c.value << ": the caller's alpha";
        }
    }
}

TEST(SVGValues, LengthsConvertUnitsAtThePixelScaleAndReportTheirErrors) {
    struct Case {
        const char* value;
        // The length that 100% stands for. "50%" of 200 gives 100, with no pixel scale applied;
        // without a reference the bare number 50 comes back.
        std::optional<double> reference;
        // Whether the caller passes a vector for the whole list. Without one, "10 20 30" still
        // succeeds and yields just its first length, 8.
        bool list;
        std::int64_t code;
        std::vector<double> lengths;
    };
    // Only plain numbers and px take the pixel scale: "1e2" is 100 * 0.8 = 80, while "1in" stays
    // 72. With the context set below, 2em is 2 * 12 = 24, an ex counts as half an em, 10vw is a
    // tenth of 200, and 10vmax is a tenth of the larger side, 300. The unit must match exactly, so
    // both "10p" and "10ptt" are errors.
    const Case cases[] = {
        {"10", {}, false, kOK, {8}},
        {"10px", {}, false, kOK, {8}},
        // Absolute units are points whatever the pixel scale.
        {"10pt", {}, false, kOK, {10}},
        {"1in", {}, false, kOK, {72}},
        {"1cm", {}, false, kOK, {72 / 2.54}},
        {"1mm", {}, false, kOK, {7.2 / 2.54}},
        {"2em", {}, false, kOK, {24}},
        {"2ex", {}, false, kOK, {12}},
        {"1pc", {}, false, kOK, {12}},
        {"2rem", {}, false, kOK, {24}},
        {"10vw", {}, false, kOK, {20}},
        {"10vmax", {}, false, kOK, {30}},
        {"50%", 200.0, false, kOK, {100}},
        {"50%", {}, false, kOK, {50}},
        {"1e2", {}, false, kOK, {80}},
        {"10 20 30", {}, true, kOK, {8, 16, 24}},
        {"10 20 30", {}, false, kOK, {8}},
        {"50% 20%", 100.0, true, 35, {}},
        {"10mx", {}, false, 34, {}},
        {"10q", {}, false, 35, {}},
        {"10qq", {}, false, 35, {}},
        {"10$", {}, false, 35, {}},
        {"10p", {}, false, 34, {}},
        {"10ptt", {}, false, 34, {}},
        {"px", {}, false, 34, {}},
        {"", {}, false, 27, {}},
    };
    // Font-relative units take the element's font (12 points) and the root's; viewport units the viewport.
    const SVGLengthContextScope context({12, 12, 200, 300});
    for (const Case& c : cases) {
        const std::string value = c.value;
        double first = -1;
        std::vector<double> list;
        Ref<const ErrorInfo> error;
        const bool read =
            parseSVGLengths(&value, c.reference, &first, c.list ? &list : nullptr, &error, kScale);
        EXPECT_EQ(read, c.code == kOK) << c.value;
        EXPECT_EQ(codeOf(error), c.code) << c.value;
        // A failed read has no lengths to compare, and the error rows leave their expected list
        // empty, so indexing it below would be out of range.
        if (!read)
            continue;
        EXPECT_NEAR(first, c.lengths[0], 1e-9) << c.value;
        if (c.lengths.size() > 1) {
            // Stops the test on a size mismatch, because the loop below indexes both vectors by
            // the same position.
            ASSERT_EQ(list.size(), c.lengths.size()) << c.value;
            for (std::size_t i = 0; i < list.size(); ++i)
                EXPECT_NEAR(list[i], c.lengths[i], 1e-9) << c.value << " #" << i;
        }
    }
    // A null pointer stands for an absent attribute: the call succeeds and leaves the caller's
    // default alone, whereas the empty string in the table is an error. The starting value 5 would
    // reveal a write.
    double untouched = 5;
    EXPECT_TRUE(parseSVGLength(nullptr, std::nullopt, &untouched, nullptr, kScale)) << "no value is success";
    EXPECT_EQ(untouched, 5);
}

TEST(SVGValues, NumbersWithAndWithoutAPercentSign) {
    struct Case {
        const char* value;
        // Selects the stricter parser, which takes no percent output and rejects exponents:
        // "1.5e1" is 15 for parseSVGNumber but an error here.
        bool plain;
        std::int64_t code;
        double number;
        bool percent;
    };
    // The percent sign is reported through the flag and does not divide the number, so "50%" gives
    // 50 and not 0.5. It has to come last, which is why "5%0" fails.
    const Case cases[] = {
        {"50%", false, kOK, 50, true}, {"5%0", false, 27, 0, false},  {"1.5e1", false, kOK, 15, false},
        {"", false, 27, 0, false},     {"1.5e1", true, 27, 0, false}, {"-2.5", true, kOK, -2.5, false},
    };
    for (const Case& c : cases) {
        const std::string value = c.value;
        double number = 0;
        bool percent = false;
        Ref<const ErrorInfo> error;
        const bool read = c.plain ? parseSVGPlainNumber(&value, &number, &error)
                                  : parseSVGNumber(&value, &number, &percent, &error);
        EXPECT_EQ(codeOf(error), c.code) << c.value;
        if (read) {
            // Exact comparison works because 50, 15 and -2.5 are all represented exactly in a
            // double.
            EXPECT_EQ(number, c.number) << c.value;
            EXPECT_EQ(percent, c.percent) << c.value;
        }
    }
}

TEST(SVGValues, TransformListsComposeWithTheLastListedAppliedFirst) {
    struct Case {
        const char* value;
        double scale;
        std::int64_t code;
        // A transform is checked by where it sends one point, so the rows do not depend on how the
        // matrix is stored.
        platform::Point from, to;
    };
    // The pixel scale applies to translations, including the last two matrix entries, but not to
    // scale factors. In "translate(10) scale(2)" the point (1, 1) is first doubled to (2, 2) and
    // then moved by 10 * 0.8 = 8, giving (10, 2); the other order would give (18, 2). "rotate(90
    // 10 10)" turns about (10, 10), so (20, 10) goes to (10, 20). Function names are
    // case-sensitive, and a wrong argument count is an error.
    const Case cases[] = {
        {"translate(10)", 0.8, kOK, {0, 0}, {8, 0}},
        {"translate(10, 20)", 0.8, kOK, {0, 0}, {8, 16}},
        {"scale(2)", 0.8, kOK, {1, 1}, {2, 2}},
        {"scale(2 3)", 0.8, kOK, {1, 1}, {2, 3}},
        {"translate(10) scale(2)", 0.8, kOK, {1, 1}, {10, 2}},
        {"rotate(90 10 10)", 1.0, kOK, {20, 10}, {10, 20}},
        {"rotate(90)", 1.0, kOK, {1, 0}, {0, 1}},
        {"skewX(45)", 1.0, kOK, {0, 1}, {1, 1}},
        {"skewY(45)", 1.0, kOK, {1, 0}, {1, 1}},
        {"matrix(1 0 0 1 10 10)", 0.8, kOK, {0, 0}, {8, 8}},
        {"skewX(5)", 1.0, kOK, {0, 0}, {0, 0}},
        {"scale(2)  x", 1.0, kOK, {1, 1}, {2, 2}},
        {"Scale(2)", 1.0, 28, {}, {}},
        {"rotate(1 2)", 1.0, 28, {}, {}},
        {"scale(2", 1.0, 25, {}, {}},
        {"scale(2 ", 1.0, 28, {}, {}},
        {"scale(2);foo(10)", 1.0, 28, {}, {}},
        {"scale(1,2,3,4,5,6,7,8,9)", 1.0, 28, {}, {}},
        {"scale( )", 1.0, 28, {}, {}},
        {"turn(3)", 1.0, 25, {}, {}},
    };
    for (const Case& c : cases) {
        platform::AffineTransform t;
        Ref<const ErrorInfo> error;
        const bool read = parseSVGTransformAttribute(c.value, &t, &error, c.scale);
        EXPECT_EQ(read, c.code == kOK) << c.value;
        EXPECT_EQ(codeOf(error), c.code) << c.value;
        if (!read)
            continue;
        const platform::Point p = t.transformPoint(c.from);
        EXPECT_NEAR(p.x, c.to.x, 1e-9) << c.value;
        EXPECT_NEAR(p.y, c.to.y, 1e-9) << c.value;
    }
}

TEST(SVGValues, ViewBoxesPointsAnglesAndAspectRatios) {
    platform::Rect box;
    Ref<const ErrorInfo> error;
    const std::string plain = "0 0 100 50", inches = "0 0 1in 1in", three = "0,0,100", bad = "0 0 1 x";
    ASSERT_TRUE(parseSVGViewBox(&plain, &box, &error, kScale));
    EXPECT_EQ(box, platform::makeRect(0, 0, 80, 40));
    ASSERT_TRUE(parseSVGViewBox(&inches, &box, &error, kScale));
    // An inch stays 72 whatever the scale; a scaled one would be 57.6.
    EXPECT_NEAR(box.size.width, 72, 1e-9);
    EXPECT_NEAR(box.size.height, 72, 1e-9);
    EXPECT_FALSE(parseSVGViewBox(&three, &box, &error, kScale));
    EXPECT_EQ(codeOf(error), 25);
    // The reference is shared by the checks in this test, so it is cleared before the next call to
    // keep an earlier error from being taken for a new one.
    error = nullptr;
    EXPECT_FALSE(parseSVGViewBox(&bad, &box, &error, kScale));
    EXPECT_EQ(codeOf(error), 34) << "x is a unit letter that follows no number";

    struct PointsCase {
        const char* value;
        std::int64_t code;
        std::vector<platform::Point> points;
    };
    // A minus sign also separates numbers, so "10-20" is the point (10, -20). A leftover
    // coordinate is dropped, as in "10,20 30", which keeps (10, 20) and reports an error. A single
    // point is an error as well, although it is still handed back.
    const PointsCase pointCases[] = {
        {"10,20 30,40", kOK, {{10, 20}, {30, 40}}},
        {"10 20 30 40", kOK, {{10, 20}, {30, 40}}},
        {"10-20 30-40", kOK, {{10, -20}, {30, -40}}},
        {"1e1,2 3,4", kOK, {{10, 2}, {3, 4}}},
        {"10,20 30", 23, {{10, 20}}},
        {"10,20", 20, {{10, 20}}},
        {",10,20 30,40", 20, {}},
        {"10,20,,30,40", 20, {{10, 20}}},
        {"10,20 30;40", 20, {{10, 20}}},
        {"10mx,20 30,40", 34, {}},
    };
    for (const PointsCase& c : pointCases) {
        std::vector<platform::Point> points;
        error = nullptr;
        const bool read = parseSVGPoints(c.value, &points, &error, 1.0);
        EXPECT_EQ(read, c.code == kOK) << c.value;
        EXPECT_EQ(codeOf(error), c.code) << c.value;
        // The whole points before an error are given too: a shape is drawn up to its first error.
        EXPECT_EQ(points, c.points) << c.value;
    }

    struct AngleCase {
        const char* value;
        std::int64_t code;
        double radians;
    };
    const double pi = std::numbers::pi;
    // Whole turns are removed, so 450deg becomes 90deg, but a negative angle keeps its sign.
    // Numbers without a unit are degrees. A second number after a space is ignored, while one
    // after a comma is an error.
    const AngleCase angleCases[] = {
        {"90", kOK, pi / 2},  {"90deg", kOK, pi / 2}, {"450deg", kOK, pi / 2},       {"100grad", kOK, pi / 2},
        {"1.5rad", kOK, 1.5}, {"-90", kOK, -pi / 2},  {"10 20", kOK, 10 * pi / 180}, {"90dag", 34, 0},
        {"10,20", 35, 0},     {"deg", 34, 0},         {"0.25turn", kOK, pi / 2},
    };
    for (const AngleCase& c : angleCases) {
        double angle = 0;
        error = nullptr;
        const bool read = parseSVGAngle(c.value, &angle, &error);
        EXPECT_EQ(codeOf(error), c.code) << c.value;
        if (read) {
            EXPECT_NEAR(angle, c.radians, 1e-9) << c.value;
        }
    }

    struct AspectCase {
        const char* value;
        std::int64_t code;
        std::uint32_t flags;
    };
    // Leaving out "meet" gives the same flags as writing it. Keywords are case-sensitive, and an
    // error row can still expect nonzero flags, since the parser may have written some before it
    // failed.
    const AspectCase aspectCases[] = {
        {"none", kOK, 0x8122},         {"xMinYMax", kOK, 0x141}, {"xMaxYMin slice", kOK, 0x214},
        {"xMidYMid meet", kOK, 0x122}, {"xMidYMid", kOK, 0x122}, {"xmidYMid", 34, 0},
        {"xMidymid", 27, 0x2},         {"xMidYMix", 34, 0x2},    {"abc", 27, 0x122},
    };
    for (const AspectCase& c : aspectCases) {
        const std::string value = c.value;
        std::uint32_t flags = 0;
        error = nullptr;
        // The result is judged by error code and flags alone, and the flags are compared after
        // failures too. They start at 0 so that what is found there came from this call.
        parseSVGPreserveAspectRatio(&value, &flags, &error);
        EXPECT_EQ(codeOf(error), c.code) << c.value;
        EXPECT_EQ(flags, c.flags) << c.value;
    }
}

TEST(SVGValues, DashArraysScaleRepeatOddListsAndKeepZeroDashes) {
    struct Case {
        const char* value;
        std::int64_t code;
        std::vector<double> lengths;
    };
    // A list of odd length is written twice to make dashes and gaps pair up: "5,3,2" becomes 4,
    // 2.4, 1.6 and then the same again, and the single "10%" becomes two entries. A list of
    // nothing but zeros succeeds with no dashes at all, unlike the empty string, which is an
    // error.
    const Case cases[] = {
        {"5,3,2", kOK, {4, 2.4, 1.6, 4, 2.4, 1.6}},
        {"0,0", kOK, {}},
        // A dash of 0 is drawn by its caps alone (a dot under round caps), never lengthened to the line
        // width; a hair's length stands in for it, as a length of 0 would draw solid.
        {"0 10", kOK, {0.01, 8}},
        {"10 0", kOK, {8, 0.01}},
        {"1pt 2pt", kOK, {1, 2}},
        // Percentages of the viewport's diagonal over the square root of two: 300 by 400 gives 353.55.
        {"10%", kOK, {35.355339, 35.355339}},
        {"5,-3", 33, {}},
        {"", 33, {}},
        {"5x", 34, {}},
    };
    SVGLengthContext context;
    context.viewportWidth = 300;
    context.viewportHeight = 400;
    const SVGLengthContextScope scope(context);
    for (const Case& c : cases) {
        // Starts with a stale entry, so a parser that appended instead of replacing would fail the
        // size check, notably for "0,0", which must come back empty.
        std::vector<double> lengths{99};
        double total = 0;
        Ref<const ErrorInfo> error;
        const bool read = parseSVGDashArray(c.value, &lengths, &total, &error, kScale);
        EXPECT_EQ(codeOf(error), c.code) << c.value;
        if (!read)
            continue;
        ASSERT_EQ(lengths.size(), c.lengths.size()) << c.value;
        for (std::size_t i = 0; i < lengths.size(); ++i)
            EXPECT_NEAR(lengths[i], c.lengths[i], 1e-6) << c.value << " #" << i;
    }
}

TEST(SVGValues, ReferencesFindTheNewestDefinitionByTagThenName) {
    std::vector<Ref<VLDGraphic>> objects;
    // Two groups share the name "a", so that the lookup has to choose between them; the later one
    // in the list is expected.
    for (const char* name : {"a", "b", "a"}) {
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->setNameGraphic(std::string(name));
        objects.push_back(group);
    }
    // The name "a" leads to objects[2], so the tag is what makes objects[0] reachable. Tagging it
    // must not change the result for "#a".
    objects[0]->setGraphicTagString("c");
    EXPECT_EQ(resolveSVGReference("#a", objects), objects[2].get());
    EXPECT_EQ(resolveSVGReference("#c", objects), objects[0].get()) << "a tag string wins over names";
    // A reference needs its leading "#" and something after it; otherwise, or when nothing
    // matches, the result is null.
    EXPECT_EQ(resolveSVGReference("a", objects), nullptr);
    EXPECT_EQ(resolveSVGReference("#", objects), nullptr);
    EXPECT_EQ(resolveSVGReference("#z", objects), nullptr);

    std::string clip;
    Ref<const ErrorInfo> error;
    EXPECT_TRUE(parseSVGClipPathReference("url(#c1)", &clip, &error));
    // The "#" is kept, which is the form resolveSVGReference expects.
    EXPECT_EQ(clip, "#c1");
    // Clip paths are read more strictly than paints: the space in "url( #c1)" is accepted by
    // parseSVGPaint but is an error here, and so is "none".
    for (const char* bad : {"url( #c1)", "none", "url(c1)"}) {
        error = nullptr;
        EXPECT_FALSE(parseSVGClipPathReference(bad, &clip, &error)) << bad;
        EXPECT_EQ(codeOf(error), 37) << bad;
    }
}
