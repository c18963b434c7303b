/*
 * Checks how the SVG reader turns presentation attributes, style declarations and style sheet
 * rules into the graphic style and dash pattern of the paths it produces. All tests but the last
 * wrap a fragment of markup into a small document, pass it to readSVG, and then inspect the
 * resulting paths and import warnings. The last one drives the style stack directly, without a
 * document. Lengths in the expected values are in output units, so a user length of 1 is expected
 * as 0.8. Cases are rows of tables, and a failure message carries the row's name, markup or index.
 */
#include "exchange/svg/reader/VLDSVGStyleStack.h"
#include "exchange/svg/reader/VLDSVGGraphicStyle.h"

#include "SVGReadFixture.h"

#include <gtest/gtest.h>

using platform::Ref;
using svgread::readSVG;
using svgread::rgba;

namespace {

// One rectangle inside the given markup, read at pixel scale 0.8.
std::string drawing(const std::string& body, const std::string& sheet = "") {
    // The sheet goes ahead of the body, so its rules come before the elements they match. Markup
    // uses single quotes so that the C++ literals need no escapes. Because one branch of the
    // conditional is a std::string, the whole conditional is one too, which is what lets the
    // leading literal be joined with +.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>" +
           (sheet.empty() ? "" : "<style type='text/css'>" + sheet + "</style>") + body + "</svg>";
}

} // namespace

// The tables give the final state of one path per document, after inheritance, the cascade and
// opacity have been combined. An opacity has no field of its own here: it shows up as the alpha of
// the fill and line colours.
TEST(SVGStyleStack, PropertiesInheritCascadeAndTakeTheirOpacities) {
    using Colour = std::vector<double>;
    // Components run red, green, blue, alpha, from 0 to 1. The CSS keyword green is 128 of 255,
    // not full green, hence the fraction.
    const Colour black{0, 0, 0, 1}, red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 128 / 255.0, 0, 1};
    struct Case {
        const char* name;
        std::string svg;
        bool fills;
        Colour fill;
        bool strokes;
        // Compared even when strokes is false. An undrawn line still carries a colour: the
        // "display none" row expects red, and the "opacity" row expects the default black with
        // alpha 0.5.
        Colour stroke;
        // Line width after scaling, also compared when no line is drawn. The default width of 1
        // gives 0.8, and a zero stroke-width is expected to switch the line off while the width
        // stays at 0.8.
        double width;
    };
    // Used only by the rows that pass it to drawing; the element-name row brings its own sheet. An
    // element with both class c and id i is expected to be green, although the id rule is written
    // later.
    const std::string sheet = ".c {fill:green} #i {fill:blue} .menu rect {fill:red}";
    // Two rows need arithmetic. A stroke-width of 3 under scale(2) gives 3 * 2 * 0.8 = 4.8. For
    // the slack row, a child fill-opacity of 0.51 under a group's 0.5 is expected to stay at 0.5:
    // a difference of 0.01 counts as no change, and the two are not multiplied, which would give
    // 0.255.
    const Case cases[] = {
        {"nothing styled", drawing("<rect width='10' height='10'/>"), true, black, false, black, 0.8},
        {"fill none on a group, stroke on a child",
         drawing("<g fill='none'><rect width='10' height='10' stroke='red'/></g>"), false, black, true, red,
         0.8},
        {"current colour",
         drawing("<g color='blue'><rect width='10' height='10' fill='currentColor' "
                 "stroke='currentColor'/></g>"),
         true, blue, true, blue, 0.8},
        {"opacity",
         drawing("<rect width='10' height='10' fill='red' opacity='0.5'/>"),
         true,
         {1, 0, 0, 0.5},
         false,
         {0, 0, 0, 0.5},
         0.8},
        {"fill opacity",
         drawing("<rect width='10' height='10' fill='red' fill-opacity='0.5'/>"),
         true,
         {1, 0, 0, 0.5},
         false,
         black,
         0.8},
        {"opacity within the slack",
         drawing("<g fill-opacity='0.5'><rect width='10' height='10' "
                 "fill-opacity='0.51'/></g>"),
         true,
         {0, 0, 0, 0.5},
         false,
         black,
         0.8},
        {"style beats attribute", drawing("<rect width='10' height='10' fill='red' style='fill:blue'/>"),
         true, blue, false, black, 0.8},
        {"width in a group under a scale",
         drawing("<g transform='scale(2)'><rect width='10' height='10' stroke='red' stroke-width='3'/></g>"),
         true, black, true, red, 4.8},
        {"zero width draws no line", drawing("<rect width='10' height='10' stroke='red' stroke-width='0'/>"),
         true, black, false, red, 0.8},
        {"display none", drawing("<rect width='10' height='10' stroke='red' display='None'/>"), false, black,
         false, red, 0.8},
        {"NONE is none", drawing("<rect width='10' height='10' fill='NONE'/>"), false, black, false, black,
         0.8},
        {"class rule", drawing("<rect class='c' width='10' height='10'/>", sheet), true, green, false, black,
         0.8},
        {"an inline style adds to the class rules",
         drawing("<rect class='c' style='stroke:red' width='10' height='10'/>", sheet), true, green, true,
         red, 0.8},
        {"an inline style overrides the class rules",
         drawing("<rect class='c' style='fill:red' width='10' height='10'/>", sheet), true, red, false,
         black, 0.8},
        {"an element-name rule, under a class rule",
         drawing("<rect class='c' width='10' height='10'/>", "rect {fill:red; stroke:red} .c {fill:green}"),
         true, green, true, red, 0.8},
        {"class beats id", drawing("<rect id='i' class='c' width='10' height='10'/>", sheet), true, green,
         false, black, 0.8},
        {"id rule", drawing("<rect id='i' width='10' height='10'/>", sheet), true, blue, false, black, 0.8},
        {"descendant rule inside its class",
         drawing("<g class='menu'><g><rect width='10' height='10'/></g></g>", sheet), true, red, false, black,
         0.8},
        {"descendant rule outside its class",
         drawing("<g class='other'><rect width='10' height='10'/></g>", sheet), true, black, false, black,
         0.8},
        {"modern colours",
         drawing("<rect width='10' height='10' fill='rgba(0,255,0,0.5)' stroke='#ff000080'/>"),
         true, {0, 1, 0, 0.5}, true, {1, 0, 0, 128 / 255.0}, 0.8},
    };
    for (const Case& c : cases) {
        const auto read = readSVG(c.svg);
        // An ASSERT leaves the whole test function, so a document that fails to parse also stops
        // the rows after it. The EXPECT checks below let the loop go on, so one run can report
        // several wrong rows.
        ASSERT_TRUE(read.parsed) << c.name << ": " << read.errorCode();
        const auto paths = read.paths();
        ASSERT_FALSE(paths.empty()) << c.name;
        // The last path is the one inspected, and the emptiness check above is what makes back()
        // valid. Even the "display none" row must yield a path: the element is kept with fill and
        // line switched off, not dropped.
        const VLDGraphicStyle& style = *paths.back()->graphicStyle();
        EXPECT_EQ(style.drawsFill(), c.fills) << c.name;
        EXPECT_EQ(style.drawsLine(), c.strokes) << c.name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(rgba(style.fillColor())[i], c.fill[i], 1e-6) << c.name << " fill #" << i;
            EXPECT_NEAR(rgba(style.lineColor())[i], c.stroke[i], 1e-6) << c.name << " stroke #" << i;
        }
        EXPECT_NEAR(style.lineWidth(), c.width, 1e-9) << c.name;
    }
}

TEST(SVGStyleStack, EveryElementOfADescendantRuleKeepsItsContext) {
    // The second and third rectangles come after the first has ended: the group's context must outlive it.
    const auto read =
        readSVG(drawing("<g class='menu'><rect width='1' height='1'/><rect width='2' height='2'/>"
                        "<g><rect width='3' height='3'/></g></g><rect width='4' height='4'/>",
                        ".menu rect {fill:red}"));
    ASSERT_TRUE(read.parsed);
    const auto paths = read.paths();
    // The loops below index up to paths[3], so the count has to hold first. It also shows that
    // each rectangle gave exactly one path, which ties an index to a rectangle in document order.
    ASSERT_EQ(paths.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(rgba(paths[i]->graphicStyle()->fillColor())[0], 1, 1e-9) << i;
    // Red is the only component needed to tell the rule's fill from the default black: 1 inside
    // the group, 0 outside. This guards the other direction, that the class context ends with its
    // group.
    EXPECT_NEAR(rgba(paths[3]->graphicStyle()->fillColor())[0], 0, 1e-9) << "outside the group";
}

// Dash lengths are scaled like other lengths, while the phase is a fraction of the whole pattern
// from 0 up to 1.
TEST(SVGStyleStack, DashesScaleRepeatAndPlaceTheirOffsets) {
    struct Case {
        const char* attributes;
        std::vector<double> lengths;
        // Offset divided by pattern length, wrapped into range. With '5 5' the pattern is 10 long,
        // so an offset of 2 gives 0.2 and an offset of -2 gives 0.8. Scaling affects both lengths
        // alike and cancels out.
        double phase;
    };
    // An odd list is repeated to make dashes and gaps pair up: 5,3,2 becomes six entries, each
    // times 0.8. A list of zeros, or an offset without a list, is expected to leave the line
    // solid.
    const Case cases[] = {
        {"stroke-dasharray='5,3,2'", {4, 2.4, 1.6, 4, 2.4, 1.6}, 0},
        {"stroke-dasharray='0,0'", {}, 0},
        {"stroke-dasharray='5 5' stroke-dashoffset='2'", {4, 4}, 0.2},
        {"stroke-dasharray='5 5' stroke-dashoffset='-2'", {4, 4}, 0.8},
        {"stroke-dashoffset='2'", {}, 0},
    };
    for (const Case& c : cases) {
        const auto read =
            readSVG(drawing(std::string("<rect width='10' height='10' stroke='red' ") + c.attributes + "/>"));
        ASSERT_TRUE(read.parsed) << c.attributes;
        const VLDDashPattern& dash = *read.paths().at(0)->dashPattern();
        EXPECT_EQ(dash.dash(), !c.lengths.empty()) << c.attributes;
        // A solid line has no lengths or phase to compare, so the phase in those rows is never
        // looked at.
        if (!dash.dash())
            continue;
        ASSERT_EQ(dash.patternDash().size(), c.lengths.size()) << c.attributes;
        for (std::size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_NEAR(dash.patternDash()[i], c.lengths[i], 1e-9) << c.attributes << " #" << i;
        EXPECT_NEAR(dash.phaseDash(), c.phase, 1e-9) << c.attributes;
    }
}

TEST(SVGStyleStack, ChildrenChangeTheirOwnDashesNeverTheirGroups) {
    // The first child changes the dashes it shares with the group, beside an invalid value (so its values are
    // read again one by one); the second shifts them; the third and fourth take the group's as they were,
    // sharing one pattern, and the fifth takes them scaled.
    const auto read = readSVG(drawing("<g stroke='red' stroke-dasharray='5 5'>"
                                      "<rect width='10' height='10' stroke-dasharray='2 2' "
                                      "stroke-dashoffset='1' fill='reddish'/>"
                                      "<rect width='10' height='10' stroke-dashoffset='2'/>"
                                      "<rect width='10' height='10'/><rect width='10' height='10'/>"
                                      "<rect width='10' height='10' transform='scale(2)'/></g>"));
    ASSERT_TRUE(read.parsed) << read.errorCode();
    const auto paths = read.paths();
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths[2]->dashPattern(), paths[3]->dashPattern());
    EXPECT_NE(paths[1]->dashPattern(), paths[2]->dashPattern());
    // Child one: 2 * 0.8 = 1.6, phase 1 / 4 = 0.25. Child two keeps the group's 5 * 0.8 = 4 and
    // gets 2 / 10 = 0.2. Children three and four have phase 0, which shows that neither earlier
    // change leaked into the group. Child five: 5 * 0.8 * 2 = 8.
    const struct {
        double length, phase;
    } expected[] = {{1.6, 0.25}, {4, 0.2}, {4, 0}, {4, 0}, {8, 0}};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const VLDDashPattern& dash = *paths[i]->dashPattern();
        ASSERT_TRUE(dash.dash()) << i;
        ASSERT_EQ(dash.patternDash().size(), 2u) << i;
        EXPECT_NEAR(dash.patternDash()[0], expected[i].length, 1e-9) << i;
        EXPECT_NEAR(dash.phaseDash(), expected[i].phase, 1e-9) << i;
    }
    // The single note comes from the invalid fill 'reddish' on the first child; its valid dash
    // values must still have taken effect.
    EXPECT_EQ(read.delegate->importWarnings().size(), 1u);
}

TEST(SVGStyleStack, AnInvalidValueIsLeftOutWithANoteAndTheRestIsRead) {
    const std::vector<double> blue{0, 0, 1, 1};
    // Each row is one attribute that must be rejected alone. Keywords here are matched with their
    // case, so 'Round' is invalid, unlike colour names and 'NONE', which other tests accept in
    // capitals.
    const char* const cases[] = {
        "stroke-linecap='Round'", "stroke-linecap='miter'", "stroke-linejoin='sharp'", "fill-rule='odd'",
        "stroke-width='-1'",      "stroke-width='1qq'",     "fill='reddish'",          "fill='#ggg'",
        "stroke-dasharray='5,-3'", "clip-path='square'",    "fill='context'",          "visibility='maybe'",
        "stroke-miterlimit='5mm'", "stroke-miterlimit='0.5'", "stroke-miterlimit='20%'",
    };
    for (const char* attributes : cases) {
        const auto read = readSVG(
            drawing(std::string("<rect width='10' height='10' stroke='blue' ") + attributes + "/>"));
        ASSERT_TRUE(read.parsed) << attributes << ": " << read.errorCode();
        ASSERT_EQ(read.paths().size(), 1u) << attributes;
        // The valid stroke on the same element must survive its invalid neighbour, which shows
        // that only the bad value is dropped and not the element's whole set of attributes.
        EXPECT_EQ(rgba(read.paths()[0]->graphicStyle()->lineColor()), blue) << attributes;
        const std::vector<std::string> notes = read.delegate->importWarnings();
        ASSERT_EQ(notes.size(), 1u) << attributes;
        // The text before the equals sign is the attribute name, for example stroke-linecap, and
        // the note must begin with it. The size check above has to pass before notes[0] is read.
        const std::string name = std::string(attributes).substr(0, std::string(attributes).find('='));
        EXPECT_TRUE(notes[0].starts_with(name)) << notes[0];
    }
    // A declaration of a style that does not read is left out; the others hold.
    const auto styled = readSVG(drawing("<rect width='10' height='10' style=';fill:red;stroke;stroke:blue'/>"));
    ASSERT_TRUE(styled.parsed) << styled.errorCode();
    EXPECT_EQ(rgba(styled.paths()[0]->graphicStyle()->fillColor()), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(rgba(styled.paths()[0]->graphicStyle()->lineColor()), blue);
    // Each thing left out is noted once, however many elements wrote it.
    const auto twice = readSVG(drawing("<rect width='10' height='10' fill='reddish'/>"
                                       "<rect width='10' height='10' fill='reddish'/>"));
    EXPECT_EQ(twice.delegate->importWarnings().size(), 1u);
}

TEST(SVGStyleStack, ModernColoursAreReadAndOtherModernValuesSkippedWithANote) {
    struct Case {
        const char* fill;
        std::vector<double> rgba;
    };
    // Channels out of range are clamped: rgb(-10%, 50%, 120%) becomes 0, 0.5, 1. Short hex doubles
    // its digits, so #00F8 reads as 00 00 ff 88 with alpha 136 / 255. A paint reference that
    // resolves to nothing falls back to the colour after it, and a trailing icc-color is passed
    // over in favour of the colour before it.
    const Case cases[] = {
        {"transparent", {0, 0, 0, 0}},
        {"rgba(0, 127.5, 0, 0.5)", {0, 0.5, 0, 0.5}},
        {"rgb(0 255 0 / 50%)", {0, 1, 0, 0.5}},
        {"rgb(-10%, 50%, 120%)", {0, 0.5, 1, 1}},
        {"hsl(120, 100%, 25%)", {0, 0.5, 0, 1}},
        {"hsla(240, 100%, 50%, 0.25)", {0, 0, 1, 0.25}},
        {"#00F8", {0, 0, 1, 0x88 / 255.0}},
        {"#0000ff80", {0, 0, 1, 0x80 / 255.0}},
        {"RED", {1, 0, 0, 1}},
        {"DodgerBlue", {30 / 255.0, 144 / 255.0, 1, 1}},
        {"url(#missing) red", {1, 0, 0, 1}},
        {"red icc-color(acmecmyk, 0.11, 0.48, 0.83, 0.00)", {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const auto read = readSVG(drawing(std::string("<rect width='10' height='10' fill='") + c.fill + "'/>"));
        ASSERT_TRUE(read.parsed) << c.fill << ": " << read.errorCode();
        ASSERT_EQ(read.paths().size(), 1u) << c.fill;
        // The member named rgba belongs to the scope of Case, so the plain call here still reaches
        // the svgread function.
        const std::vector<double> got = rgba(read.paths()[0]->graphicStyle()->fillColor());
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], c.rgba[i], 1e-3) << c.fill << " #" << i;
    }
    const auto read = readSVG(drawing("<rect width='10' height='10' transform='' clip-path='none' "
                                      "style='font-weight:bolder'/>"));
    ASSERT_TRUE(read.parsed) << read.errorCode();
    EXPECT_EQ(read.paths().size(), 1u);
    // Only the number of notes is checked, not their text. The path count above shows that the
    // rectangle is still read.
    EXPECT_EQ(read.delegate->importWarnings().size(), 3u);
}

// Opacity multiplies down the tree and with fill-opacity: 0.5 * 0.5 = 0.25 in the first two rows.
// Values above 1 are clamped, so 3 counts as 1. Visibility is simply inherited, which is why a
// visible child can show inside a hidden group.
TEST(SVGStyleStack, GroupOpacityMultipliesAndHiddenElementsDrawNothing) {
    struct Case {
        const char* body;
        double fillAlpha;
        bool draws;
    };
    const Case cases[] = {
        {"<g opacity='0.5'><rect width='10' height='10' fill='red' opacity='0.5'/></g>", 0.25, true},
        {"<g opacity='50%'><rect width='10' height='10' fill='red' fill-opacity='0.5'/></g>", 0.25, true},
        {"<g opacity='0.5'><g><rect width='10' height='10'/></g></g>", 0.5, true},
        {"<rect width='10' height='10' opacity='3'/>", 1, true},
        // An opacity with a unit or stray text is invalid and ignored.
        {"<rect width='10' height='10' fill='red' opacity='0.1mm'/>", 1, true},
        {"<rect width='10' height='10' fill='red' fill-opacity='0.5x'/>", 1, true},
        {"<rect width='10' height='10' fill='red' opacity=' 0.5 '/>", 0.5, true},
        {"<g visibility='hidden'><rect width='10' height='10'/></g>", 1, false},
        {"<g visibility='hidden'><rect width='10' height='10' visibility='visible'/></g>", 1, true},
    };
    for (const Case& c : cases) {
        const auto read = readSVG(drawing(c.body));
        ASSERT_TRUE(read.parsed) << c.body << ": " << read.errorCode();
        // Hidden rectangles must also produce a path; being hidden shows only in drawsFill turning
        // false.
        ASSERT_EQ(read.paths().size(), 1u) << c.body;
        const VLDGraphicStyle& style = *read.paths()[0]->graphicStyle();
        EXPECT_EQ(style.drawsFill(), c.draws) << c.body;
        EXPECT_NEAR(rgba(style.fillColor())[3], c.fillAlpha, 1e-9) << c.body;
    }
    // The root's presentation attributes reach the whole drawing.
    const auto root = readSVG("<svg width='100' height='100' fill='blue' opacity='0.5'>"
                              "<rect width='10' height='10'/></svg>");
    ASSERT_TRUE(root.parsed);
    EXPECT_EQ(rgba(root.paths().at(0)->graphicStyle()->fillColor()), (std::vector<double>{0, 0, 1, 0.5}));
}

TEST(SVGStyleStack, TheBaseLevelStaysAndAnInheritedStyleFillsOnlyWhatIsUnset) {
    VLDSVGStyleStack stack(0.8);
    Ref<const platform::ErrorInfo> error;
    // The base level cannot be popped: the call returns false, fills in the error and leaves the
    // depth at 1. With only that level present there is no parent style either.
    EXPECT_FALSE(stack.popWithError(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 29);
    EXPECT_EQ(stack.depth(), 1u);
    EXPECT_FALSE(stack.parentSvgGraphicStyle());

    const SVGAttributes own{{"fill", "red"}};
    // The pushed level sets a fill and nothing else, so the stroke remains unset for the merge
    // below to supply.
    ASSERT_TRUE(stack.pushWithAttributes(&own, {}, nullptr, "path", nullptr));
    Ref<VLDSVGGraphicStyle> copy = stack.svgGraphicStyleWithTransform(platform::AffineTransform());
    const Ref<VLDMutableGraphicStyle> use =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    use->setFillColor(platform::Color::calibratedRGB(0, 1, 0));
    use->setLineColor(platform::Color::calibratedRGB(0, 0, 1));
    use->setDrawsLine(true);
    use->setDrawsFill(true);
    // Merges the second style into the first. The copy already has its own red fill, so the green
    // one is ignored; it has no stroke of its own, so it takes the blue colour together with the
    // flag that draws the line.
    applySVGGraphicStyle(*copy, *use);
    EXPECT_EQ(rgba(copy->fillColor()), (std::vector<double>{1, 0, 0, 1})) << "its own fill stays";
    EXPECT_EQ(rgba(copy->lineColor()), (std::vector<double>{0, 0, 1, 1})) << "the unset stroke is taken";
    EXPECT_TRUE(copy->drawsLine());
}
