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
    return "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>" +
           (sheet.empty() ? "" : "<style type='text/css'>" + sheet + "</style>") + body + "</svg>";
}

} // namespace

TEST(SVGStyleStack, PropertiesInheritCascadeAndTakeTheirOpacities) {
    using Colour = std::vector<double>;
    const Colour black{0, 0, 0, 1}, red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 128 / 255.0, 0, 1};
    struct Case {
        const char* name;
        std::string svg;
        bool fills;
        Colour fill;
        bool strokes;
        Colour stroke;
        double width;
    };
    const std::string sheet = ".c {fill:green} #i {fill:blue} .menu rect {fill:red}";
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
        {"inline style suppresses class rules",
         drawing("<rect class='c' style='stroke:red' width='10' height='10'/>", sheet), true, black, true,
         red, 0.8},
        {"class beats id", drawing("<rect id='i' class='c' width='10' height='10'/>", sheet), true, green,
         false, black, 0.8},
        {"id rule", drawing("<rect id='i' width='10' height='10'/>", sheet), true, blue, false, black, 0.8},
        {"descendant rule inside its class",
         drawing("<g class='menu'><g><rect width='10' height='10'/></g></g>", sheet), true, red, false, black,
         0.8},
        {"descendant rule outside its class",
         drawing("<g class='other'><rect width='10' height='10'/></g>", sheet), true, black, false, black,
         0.8},
        {"a modern colour is skipped",
         drawing("<rect width='10' height='10' fill='rgba(1,2,3,0.5)' "
                 "stroke='#ff000080'/>"),
         true, black, false, black, 0.8},
    };
    for (const Case& c : cases) {
        const auto read = readSVG(c.svg);
        ASSERT_TRUE(read.parsed) << c.name << ": " << read.errorCode();
        const auto paths = read.paths();
        ASSERT_FALSE(paths.empty()) << c.name;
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
    ASSERT_EQ(paths.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(rgba(paths[i]->graphicStyle()->fillColor())[0], 1, 1e-9) << i;
    EXPECT_NEAR(rgba(paths[3]->graphicStyle()->fillColor())[0], 0, 1e-9) << "outside the group";
}

TEST(SVGStyleStack, DashesScaleRepeatAndPlaceTheirOffsets) {
    struct Case {
        const char* attributes;
        std::vector<double> lengths;
        double phase;
    };
    const Case cases[] = {
        {"stroke-dasharray='5,3,2'", {4, 2.4, 1.6, 4, 2.4, 1.6}, 0},
        {"stroke-dasharray='0,0'", {}, 0},
        {"stroke-dasharray='5 5' stroke-dashoffset='2'", {4, 4}, 0.25},
        {"stroke-dasharray='5 5' stroke-dashoffset='-2'", {4, 4}, 0.75},
        {"stroke-dashoffset='2'", {}, 0},
    };
    for (const Case& c : cases) {
        const auto read =
            readSVG(drawing(std::string("<rect width='10' height='10' stroke='red' ") + c.attributes + "/>"));
        ASSERT_TRUE(read.parsed) << c.attributes;
        const VLDDashPattern& dash = *read.paths().at(0)->dashPattern();
        EXPECT_EQ(dash.dash(), !c.lengths.empty()) << c.attributes;
        if (!dash.dash())
            continue;
        ASSERT_EQ(dash.patternDash().size(), c.lengths.size()) << c.attributes;
        for (std::size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_NEAR(dash.patternDash()[i], c.lengths[i], 1e-9) << c.attributes << " #" << i;
        EXPECT_NEAR(dash.phaseDash(), c.phase, 1e-9) << c.attributes;
    }
}

TEST(SVGStyleStack, BadStyleValuesEndTheImport) {
    struct Case {
        const char* attributes;
        std::int64_t code;
    };
    const Case cases[] = {
        {"stroke-linecap='Round'", 29},
        {"stroke-linejoin='sharp'", 29},
        {"fill-rule='odd'", 29},
        {"stroke-width='-1'", 29},
        {"stroke-width='1qq'", 35},
        {"fill='reddish'", 30},
        {"fill='#ggg'", 31},
        {"stroke-dasharray='5,-3'", 33},
        {"clip-path='square'", 37},
        {"style=';fill:red'", 29},
    };
    for (const Case& c : cases) {
        const auto read =
            readSVG(drawing(std::string("<rect width='10' height='10' ") + c.attributes + "/>"));
        EXPECT_FALSE(read.parsed) << c.attributes;
        EXPECT_EQ(read.errorCode(), c.code) << c.attributes;
        EXPECT_TRUE(read.layers.empty()) << c.attributes;
    }
}

TEST(SVGStyleStack, ModernValuesAreSkippedWithAWarning) {
    const auto read = readSVG(drawing("<rect width='10' height='10' transform='' clip-path='none' "
                                      "fill='transparent' stroke='hsl(0,100%,50%)' color='#ff00' "
                                      "style='font-weight:bolder'/>"));
    ASSERT_TRUE(read.parsed) << read.errorCode();
    EXPECT_EQ(read.paths().size(), 1u);
    EXPECT_EQ(read.delegate->importWarnings().size(), 6u);
}

TEST(SVGStyleStack, TheBaseLevelStaysAndAnInheritedStyleFillsOnlyWhatIsUnset) {
    VLDSVGStyleStack stack(0.8);
    Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(stack.popWithError(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 29);
    EXPECT_EQ(stack.depth(), 1u);
    EXPECT_FALSE(stack.parentSvgGraphicStyle());

    const SVGAttributes own{{"fill", "red"}};
    ASSERT_TRUE(stack.pushWithAttributes(&own, {}, nullptr, "path", nullptr));
    Ref<VLDSVGGraphicStyle> copy = stack.svgGraphicStyleWithTransform(platform::AffineTransform());
    const Ref<VLDMutableGraphicStyle> use =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    use->setFillColor(platform::Color::calibratedRGB(0, 1, 0));
    use->setLineColor(platform::Color::calibratedRGB(0, 0, 1));
    use->setDrawsLine(true);
    use->setDrawsFill(true);
    applySVGGraphicStyle(*copy, *use);
    EXPECT_EQ(rgba(copy->fillColor()), (std::vector<double>{1, 0, 0, 1})) << "its own fill stays";
    EXPECT_EQ(rgba(copy->lineColor()), (std::vector<double>{0, 0, 1, 1})) << "the unset stroke is taken";
    EXPECT_TRUE(copy->drawsLine());
}
