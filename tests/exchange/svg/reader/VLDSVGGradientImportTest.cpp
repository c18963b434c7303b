#include "SVGReadFixture.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDPattern.h"
#include "exchange/svg/reader/VLDSVGGradient.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDErrorCatalogue.h"
#include "model/VLDGraphicGradient.h"

#include "../../../platform/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using svgread::readSVG;

namespace {

const std::string kRedBlue = "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff'/>";

svgread::Read readFilled(const std::string& defs, const std::string& shape = "") {
    return readSVG("<svg xmlns:xlink='http://www.w3.org/1999/xlink' width='400' height='400'><defs>" + defs +
                       "</defs>" +
                       (shape.empty() ? "<rect width='200' height='100' fill='url(#g)'/>" : shape) + "</svg>",
                   1.0);
}

platform::Ref<const VLDGradientFill> fillOf(const svgread::Read& read) {
    const auto shapes = read.paths();
    return shapes.empty() ? nullptr : shapes.front()->gradientFill();
}

std::vector<double> start(const platform::Ref<const VLDGradientFill>& g) {
    return svgread::rgba(g->startGradientColor());
}

const std::vector<double> kRed{1, 0, 0, 1};

// A place on the 200 × 100 rectangle and the colour the file paints there.
struct Probe {
    double x, y;
    std::array<int, 3> rgb;
};
constexpr std::array<int, 3> kRedRGB{255, 0, 0}, kBlueRGB{0, 0, 255}, kMiddleRGB{128, 0, 128};

// Red to blue a fraction t of the way.
std::array<int, 3> redBlue(double t) {
    return {static_cast<int>(std::lround(255 * (1 - t))), 0, static_cast<int>(std::lround(255 * t))};
}

// Draws the first path's fill as the program paints it and checks each probe.
void expectPainted(const svgread::Read& read, const std::vector<Probe>& probes, const std::string& name) {
    ASSERT_EQ(read.errorCode(), 0) << name;
    const auto shapes = read.paths();
    ASSERT_FALSE(shapes.empty()) << name;
    const VLDBezier& shape = *shapes.front();
    TestCanvas canvas(200, 100);
    const GradientDrawTarget target = gradientDrawTargetOfGraphic(&shape);
    if (const auto fill = shape.gradientFill(); fill && fill->gradientFillType() != 0)
        drawGradientFill(*fill, *canvas.context, target);
    else if (shape.graphicStyle()->drawsFill())
        canvas.context->fillPath(*target.fillPath, *shape.graphicStyle()->fillColor());
    canvas.keep("svg-gradient-" + name);
    for (const Probe& p : probes) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const std::array<int, 3> got{canvas.red(x, y), canvas.green(x, y), canvas.blue(x, y)};
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], p.rgb[i], 10) << name << " at " << p.x << "," << p.y << " component " << i;
    }
}

} // namespace

TEST(SVGGradientImport, LinearGradientsPaintTheirColoursWhereTheFilePutsThem) {
    struct Case {
        const char* name;
        const char* attributes;
        std::vector<Probe> probes;
    };
    // Pixel centres sit half a unit in.
    const Case cases[] = {
        {"default", "", {{10, 50, redBlue(10.5 / 200)}, {190, 50, redBlue(190.5 / 200)}}},
        {"reversed", "x1='1' x2='0'", {{10, 50, redBlue(1 - 10.5 / 200)}}},
        {"vertical", "x2='0' y2='1'", {{100, 10, redBlue(0.105)}, {100, 90, redBlue(0.905)}}},
        {"inside the box",
         "x1='0.25' x2='0.75'",
         {{20, 50, kRedRGB}, {100, 50, redBlue(100.5 / 100 - 0.5)}, {180, 50, kBlueRGB}}},
        {"percentages", "x1='25%' x2='75%'", {{20, 50, kRedRGB}, {180, 50, kBlueRGB}}},
        // The box's diagonal: the colours stay on lines along the other diagonal.
        {"diagonal in a wide box",
         "x2='1' y2='1'",
         {{50, 75, redBlue(0.50375)}, {150, 25, redBlue(0.50375)}}},
        {"reflect",
         "x2='0.25' spreadMethod='reflect'",
         {{75, 50, redBlue(2 - 75.5 / 50)}, {110, 50, redBlue(110.5 / 50 - 2)}}},
        {"repeat",
         "x2='0.5' spreadMethod='repeat'",
         {{120, 50, redBlue(20.5 / 100)}, {150, 50, redBlue(50.5 / 100)}}},
        {"transformed",
         "gradientTransform='rotate(90)'",
         {{100, 10, redBlue(0.105)}, {100, 90, redBlue(0.905)}}},
        // A transform-origin in the box's units, and one in percent of the viewport (400 wide) for user
        // units: the scaling keeps that point where it was.
        {"transformed about its origin",
         "gradientTransform='scale(0.5)' transform-origin='0.5 0'",
         {{20, 50, kRedRGB}, {100, 50, redBlue(0.505)}, {180, 50, kBlueRGB}}},
        {"user space transformed about its origin",
         "gradientUnits='userSpaceOnUse' x2='200' gradientTransform='scale(0.5)' transform-origin='center'",
         {{50, 50, kRedRGB}, {150, 50, redBlue(0.505)}}},
        // A transform that flattens the gradient places nothing: the gradient is drawn without it.
        {"flattening transform",
         "gradientTransform='matrix(0 0 0 0 0 0)'",
         {{10, 50, redBlue(10.5 / 200)}, {190, 50, redBlue(190.5 / 200)}}},
        {"user space",
         "gradientUnits='userSpaceOnUse' x1='50' x2='150'",
         {{25, 50, kRedRGB}, {100, 50, redBlue(0.505)}, {175, 50, kBlueRGB}}},
        {"user space in percent of the viewport",
         "gradientUnits='userSpaceOnUse' x1='0' x2='50%'",
         {{100, 50, redBlue(100.5 / 200)}}},
    };
    for (const Case& c : cases)
        expectPainted(readFilled(std::string("<linearGradient id='g' ") + c.attributes + ">" + kRedBlue +
                                 "</linearGradient>"),
                      c.probes, c.name);
}

TEST(SVGGradientImport, RadialGradientsKeepTheirCentreAndRadius) {
    struct Case {
        const char* name;
        const char* attributes;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // An oval in the wide box: half-way out both across and down.
        {"box", "", {{100, 50, kRedRGB}, {150, 50, redBlue(0.505)}, {100, 75, redBlue(0.51)}}},
        {"user space circle",
         "gradientUnits='userSpaceOnUse' cx='100' cy='50' r='50'",
         {{100, 50, kRedRGB}, {125, 50, redBlue(0.51)}, {175, 50, kBlueRGB}}},
        {"off centre",
         "gradientUnits='userSpaceOnUse' cx='40' cy='50' r='30'",
         {{40, 50, kRedRGB}, {55, 50, redBlue(0.517)}, {100, 50, kBlueRGB}}},
        {"repeat",
         "gradientUnits='userSpaceOnUse' cx='100' cy='50' r='25' spreadMethod='repeat'",
         {{137, 50, redBlue(0.5)}}},
        // The circles run from the focus to the rim: each location's circle is the rim scaled about it.
        {"focus",
         "gradientUnits='userSpaceOnUse' cx='100' cy='50' r='50' fx='125' fy='50'",
         {{125, 50, kRedRGB}, {137.5, 50, redBlue(0.5)}, {75, 50, redBlue(2.0 / 3)}, {150, 50, kBlueRGB}}},
        // A focus outside the circle is moved onto it.
        {"focus beyond the rim",
         "gradientUnits='userSpaceOnUse' cx='100' cy='50' r='50' fx='300' fy='50'",
         {{148, 50, redBlue(0.02)}, {50, 50, kBlueRGB}}},
        // The stops start at the focal circle, the first colour padding it.
        {"focal radius",
         "gradientUnits='userSpaceOnUse' cx='100' cy='50' r='50' fr='20'",
         {{110, 50, kRedRGB}, {118, 50, kRedRGB}, {135, 50, redBlue(0.5)}, {175, 50, kBlueRGB}}},
        // A focal circle beyond the rim runs the stops inwards to it.
        {"focal radius beyond the radius",
         "gradientUnits='userSpaceOnUse' cx='100' cy='50' r='20' fr='40'",
         {{110, 50, kBlueRGB}, {130, 50, redBlue(0.5)}, {145, 50, kRedRGB}}},
    };
    for (const Case& c : cases)
        expectPainted(readFilled(std::string("<radialGradient id='g' ") + c.attributes + ">" + kRedBlue +
                                 "</radialGradient>"),
                      c.probes, c.name);
}

TEST(SVGGradientImport, FewStopsStrokesAndOpacity) {
    // No stops paint nothing, one stop its colour.
    const svgread::Read none = readFilled("<linearGradient id='g'/>");
    ASSERT_EQ(none.errorCode(), 0);
    ASSERT_FALSE(none.paths().empty());
    EXPECT_FALSE(none.paths().front()->graphicStyle()->drawsFill());
    expectPainted(
        readFilled("<linearGradient id='g'><stop offset='0.3' stop-color='blue'/></linearGradient>"),
        {{10, 50, kBlueRGB}, {190, 90, kBlueRGB}}, "one stop");
    // Lines take no gradient: the stroke is drawn by its outline filled with the gradient, above the shape,
    // which strokes no more.
    const svgread::Read stroked =
        readFilled("<linearGradient id='g'>" + kRedBlue + "</linearGradient>",
                   "<rect width='200' height='100' fill='none' stroke='url(#g)' stroke-width='4'/>");
    const auto strokedPaths = stroked.paths();
    ASSERT_EQ(strokedPaths.size(), 2u);
    EXPECT_FALSE(strokedPaths[0]->graphicStyle()->drawsLine());
    const VLDBezier& painter = *strokedPaths[1];
    EXPECT_FALSE(painter.graphicStyle()->drawsLine());
    ASSERT_TRUE(painter.gradientFill());
    EXPECT_EQ(painter.gradientFill()->gradientFillType(), kGradientBitmapLinear);
    EXPECT_EQ(start(painter.gradientFill()), kRed);
    // The outline covers the stroke: the rectangle grown by half the width, and nothing of its inside.
    const platform::Rect outline = painter.bezPath()->bounds();
    EXPECT_NEAR(outline.size.width, 204, 1e-6);
    EXPECT_NEAR(outline.size.height, 104, 1e-6);
    EXPECT_FALSE(painter.bezPath()->containsPoint({100, 50}));
    // fill-opacity thins the gradient's colours.
    const auto thin =
        fillOf(readFilled("<linearGradient id='g'>" + kRedBlue + "</linearGradient>",
                          "<rect width='200' height='100' fill='url(#g)' fill-opacity='0.5'/>"));
    ASSERT_TRUE(thin);
    EXPECT_NEAR(thin->startGradientColor()->alphaComponent(), 0.5, 1e-9);
    EXPECT_NEAR(thin->endGradientColor()->alphaComponent(), 0.5, 1e-9);
    // A child's plain colour ends the gradient its group gave.
    const svgread::Read plain =
        readFilled("<linearGradient id='g'>" + kRedBlue + "</linearGradient>",
                   "<g fill='url(#g)'><rect width='200' height='100' fill='lime'/></g>");
    ASSERT_FALSE(plain.paths().empty());
    EXPECT_FALSE(plain.paths().front()->gradientFill() &&
                 plain.paths().front()->gradientFill()->gradientFillType() != 0);
}

TEST(SVGGradientImport, LinkedGradientsTakeWhatTheyLack) {
    // Only y1 given: the whole start point comes from the target, whose x1 is 1.
    expectPainted(readFilled("<linearGradient id='t' x1='1' y1='0.5' x2='0' y2='0.5'>" + kRedBlue +
                             "</linearGradient><linearGradient id='g' xlink:href='#t' y1='0.5'/>"),
                  {{5, 50, kBlueRGB}}, "linked start");
    // Own coordinates stay; the stops come from the target.
    expectPainted(readFilled("<linearGradient id='t' x1='1' x2='0'>" + kRedBlue +
                             "</linearGradient><linearGradient id='g' href='#t' x1='0' x2='1'/>"),
                  {{0, 50, kRedRGB}}, "own coordinates");
    // A radial gradient takes a linear one's stops and spread.
    expectPainted(
        readFilled("<linearGradient id='t' spreadMethod='repeat'>" + kRedBlue +
                   "</linearGradient><radialGradient id='g' href='#t' gradientUnits='userSpaceOnUse' "
                   "cx='100' cy='50' r='25'/>"),
        {{137, 50, redBlue(0.5)}}, "radial from linear");
    // Given both ways, href stands over xlink:href, in either order.
    const std::string blueTarget = "<linearGradient id='b'><stop stop-color='#0000ff'/>"
                                   "<stop offset='1' stop-color='#0000ff'/></linearGradient>";
    const std::string redTarget = "<linearGradient id='r'><stop stop-color='#ff0000'/>"
                                  "<stop offset='1' stop-color='#ff0000'/></linearGradient>";
    for (const std::string links : {"href='#b' xlink:href='#r'", "xlink:href='#r' href='#b'"})
        expectPainted(readFilled(blueTarget + redTarget + "<linearGradient id='g' " + links + "/>"),
                      {{100, 50, kBlueRGB}}, "both links");
}

TEST(SVGGradientImport, LinkLoopsAndLongChainsEndWithoutRecursion) {
    const auto loop = fillOf(readFilled("<linearGradient id='g' xlink:href='#b' x1='1' x2='0'/>"
                                        "<linearGradient id='b' xlink:href='#g'>" +
                                        kRedBlue + "</linearGradient>"));
    ASSERT_TRUE(loop);
    EXPECT_EQ(start(loop), kRed);

    // Ten thousand links deep, the far end holding the stops.
    std::string chain = "<linearGradient id='l0'>" + kRedBlue + "</linearGradient>";
    constexpr int kDepth = 9000;
    for (int i = 1; i <= kDepth; ++i)
        chain +=
            "<linearGradient id='l" + std::to_string(i) + "' xlink:href='#l" + std::to_string(i - 1) + "'/>";
    const auto deep = fillOf(
        readFilled(chain, "<rect width='10' height='10' fill='url(#l" + std::to_string(kDepth) + ")'/>"));
    ASSERT_TRUE(deep);
    EXPECT_EQ(start(deep), kRed);

    // Beyond the cap of links the file is refused.
    const std::size_t over = VLDSVGGradient::kMostLinks + 2;
    std::string tooLong = "<linearGradient id='l0'>" + kRedBlue + "</linearGradient>";
    for (std::size_t i = 1; i <= over; ++i)
        tooLong += "<linearGradient id='l" + std::to_string(i) + "' href='#l" + std::to_string(i - 1) + "'/>";
    const svgread::Read refused =
        readFilled(tooLong, "<rect width='10' height='10' fill='url(#l" + std::to_string(over) + ")'/>");
    platform::Ref<const platform::ErrorInfo> defsError;
    svgDefsError(&defsError);
    EXPECT_EQ(refused.errorCode(), defsError->code());
}

TEST(SVGGradientImport, BadValuesAreLeftOutAndTheFileReadsOn) {
    // Each value keeps its default (a red to blue run across the box, or out from its middle to half its
    // size) and is named in the warnings.
    const std::vector<Probe> across{{2, 50, kRedRGB}, {100, 50, redBlue(0.5)}};
    const struct {
        const char* gradient;
        const char* warning;
        std::vector<Probe> probes;
    } cases[] = {
        {"<linearGradient id='g' spreadMethod='Pad'>", "spreadMethod", across},
        {"<linearGradient id='g' gradientUnits='user'>", "gradientUnits", across},
        {"<linearGradient id='g' x1='left'>", "x1", across},
        {"<radialGradient id='g' r='-1'>", "r", {{100, 50, kRedRGB}, {150, 50, redBlue(0.5)}}},
        {"<radialGradient id='g' fr='-0.2'>", "fr", {{100, 50, kRedRGB}, {150, 50, redBlue(0.5)}}},
    };
    for (const auto& c : cases) {
        const std::string kind = c.gradient[1] == 'l' ? "</linearGradient>" : "</radialGradient>";
        const svgread::Read read = readFilled(std::string(c.gradient) + kRedBlue + kind);
        expectPainted(read, c.probes, c.warning);
        const auto warnings = read.delegate->importWarnings();
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
            return w.starts_with(c.warning);
        })) << c.warning;
    }
    // A stop opacity may be a percentage.
    const svgread::Read half = readFilled("<linearGradient id='g'><stop offset='0' stop-color='#ff0000' "
                                          "stop-opacity='50%'/><stop offset='1' stop-color='#0000ff'/>"
                                          "</linearGradient>");
    ASSERT_TRUE(fillOf(half));
    EXPECT_NEAR(start(fillOf(half))[3], 0.5, 1e-6);
    // A stop offset in a unit is left out: the stop stands at 0.
    expectPainted(readFilled("<linearGradient id='g'><stop offset='5mm' stop-color='#ff0000'/>"
                             "<stop offset='1' stop-color='#0000ff'/></linearGradient>"),
                  {{2, 50, kRedRGB}, {100, 50, redBlue(0.5)}}, "offset in mm");
}

TEST(SVGGradientImport, StopColoursTakeTheColoursAroundThem) {
    const std::string blueEnd = "<stop offset='1' stop-color='#0000ff'/>";
    // currentColor: the stop's own colour, else the gradient's, else the one in force around it.
    expectPainted(
        readFilled("<linearGradient id='g' color='#ff0000'><stop offset='0' stop-color='currentColor'/>" +
                   blueEnd + "</linearGradient>"),
        {{2, 50, kRedRGB}}, "gradient colour");
    expectPainted(readSVG("<svg width='400' height='400'><g color='#ff0000'><linearGradient id='g'>"
                          "<stop offset='0' stop-color='currentColor'/>" +
                              blueEnd +
                              "</linearGradient></g><rect width='200' height='100' fill='url(#g)'/></svg>",
                          1.0),
                  {{2, 50, kRedRGB}}, "colour around");
    // inherit: the gradient's own stop colour, black where it gives none (not inherited from further out).
    expectPainted(
        readFilled("<linearGradient id='g' stop-color='#ff0000'><stop offset='0' stop-color='inherit'/>" +
                   blueEnd + "</linearGradient>"),
        {{2, 50, kRedRGB}}, "gradient stop colour");
    expectPainted(readSVG("<svg width='400' height='400'><g stop-color='#ff0000'><linearGradient id='g'>"
                          "<stop offset='0' stop-color='inherit'/>" +
                              blueEnd +
                              "</linearGradient></g><rect width='200' height='100' fill='url(#g)'/></svg>",
                          1.0),
                  {{2, 50, {0, 0, 0}}}, "black");
}

TEST(SVGGradientImport, PaddingTakesTheOuterOfStopsThatMeetAtAnEnd) {
    const std::string red = "stop-color='#ff0000'", blue = "stop-color='#0000ff'";
    const std::string green = "stop-color='#00ff00'";
    // The ramp runs from 50 to 150 of the 200-wide box; two stops meet at each of its ends.
    expectPainted(readFilled("<linearGradient id='g' x1='0.25' x2='0.75'><stop offset='0' " + red +
                             "/><stop offset='0' " + green + "/><stop offset='1' " + green +
                             "/><stop offset='1' " + blue + "/></linearGradient>"),
                  {{5, 50, kRedRGB},
                   {45, 50, kRedRGB},
                   {100, 50, {0, 255, 0}},
                   {155, 50, kBlueRGB},
                   {195, 50, kBlueRGB}},
                  "stops meeting at both ends");
}

TEST(SVGGradientImport, AGradientDefinedAfterItsUserIsFoundInTheSecondPass) {
    const svgread::Read read = readSVG("<svg width='400' height='400'><rect width='20' height='10' "
                                       "fill='url(#g)'/><linearGradient id='g'>" +
                                           kRedBlue + "</linearGradient></svg>",
                                       1.0);
    EXPECT_EQ(read.passes, 2);
    const auto fill = fillOf(read);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->gradientFillType(), kGradientBitmapLinear);
}

TEST(SVGGradientImport, AReferenceThatPaintsNothingPaintsItsFallbackColourOrNone) {
    struct Case {
        const char* shape;
        bool fills;
    };
    const Case cases[] = {
        {"<rect width='20' height='10' fill='url(#missing) #ff0000'/>", true},
        {"<rect width='20' height='10' fill='url(#missing)'/>", false},
        {"<rect width='20' height='10' fill='url(#missing) none'/>", false},
        {"<rect width='20' height='10' color='#ff0000' fill='url(#missing) currentColor'/>", true},
        // A reference to an element that is no paint server, or to a gradient without stops.
        {"<rect id='r' width='20' height='10' fill='url(#r)'/>", false},
        {"<rect width='20' height='10' fill='url(#empty) #ff0000'/>", true},
        {"<rect width='20' height='10' fill='url(#empty)'/>", false},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readFilled("<linearGradient id='empty'/>", c.shape);
        ASSERT_EQ(read.errorCode(), 0) << c.shape;
        const auto shapes = read.paths();
        ASSERT_EQ(shapes.size(), 1u) << c.shape;
        const auto& style = *shapes.front()->graphicStyle();
        EXPECT_EQ(style.drawsFill(), c.fills) << c.shape;
        if (c.fills) {
            EXPECT_EQ(svgread::rgba(style.fillColor()), kRed) << c.shape;
        }
    }
}

TEST(SVGPatternImport, PatternsBecomeImagePatternsTiledWhereTheFileTilesThem) {
    const std::string pattern =
        "<pattern id='g' patternUnits='userSpaceOnUse' width='20' height='20'>"
        "<rect width='20' height='20' fill='blue'/><rect width='10' height='10' fill='red'/></pattern>";
    struct Case {
        const char* name;
        std::string shape;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"at the origin",
         "<rect width='200' height='100' fill='url(#g)'/>",
         {{5, 5, kRedRGB}, {15, 5, kBlueRGB}, {25, 15, kBlueRGB}, {45, 45, kRedRGB}}},
        // The graphic's corner falls inside a tile: the tiles stay where the file has them.
        {"shifted",
         "<rect x='5' y='5' width='190' height='90' fill='url(#g)'/>",
         {{7, 7, kRedRGB}, {12, 7, kBlueRGB}, {42, 42, kRedRGB}, {52, 52, kBlueRGB}}},
        // A tile of box fractions: five across the 200 wide box, its red quarter at each tile's corner.
        {"box units", "<rect width='200' height='100' fill='url(#b)'/>", {{5, 5, kRedRGB}, {45, 5, kRedRGB}}},
        // A pattern with a link takes the tile and the content it lacks from the chain; its own height
        // stands over the linked one's.
        {"linked",
         "<rect width='200' height='100' fill='url(#l)'/>",
         {{5, 5, kRedRGB}, {15, 5, kBlueRGB}, {45, 45, kRedRGB}}},
        // Percentages of a user-space tile are of the 400 wide viewport: tiles of 20 starting at 10.
        {"viewport percentages",
         "<rect width='200' height='100' fill='url(#p)'/>",
         {{12, 12, kRedRGB}, {22, 12, kBlueRGB}, {5, 5, kBlueRGB}, {35, 35, kRedRGB}}},
        // A linked view box stretched to the 20 by 40 tile, as the pattern's preserveAspectRatio says: red
        // on the left half from top to bottom, where fitting it whole would leave the top and bottom bare.
        {"view box stretched",
         "<rect width='200' height='100' fill='url(#w)'/>",
         {{5, 2, kRedRGB}, {15, 2, kBlueRGB}, {5, 38, kRedRGB}, {25, 45, kRedRGB}}},
    };
    const std::string boxPattern = "<pattern id='b' width='0.2' height='0.2'>"
                                   "<rect width='40' height='20' fill='blue'/><rect width='20' height='10' "
                                   "fill='red'/></pattern>";
    const std::string linkedPatterns = "<pattern id='m' href='#g' height='40'/><pattern id='l' "
                                       "xlink:href='#m' height='20'/>";
    // Each keeps its own percentages and fit while it follows a link for the rest.
    const std::string percentPattern =
        "<pattern id='c'><rect width='20' height='20' fill='blue'/><rect width='10' height='10' fill='red'/>"
        "</pattern><pattern id='p' href='#c' patternUnits='userSpaceOnUse' x='2.5%' y='2.5%' width='5%' "
        "height='5%'/>";
    const std::string stretchedPatterns =
        "<pattern id='v' viewBox='0 0 40 40'/>"
        "<pattern id='w' xlink:href='#v' preserveAspectRatio='none' patternUnits='userSpaceOnUse' width='20' "
        "height='40'><rect width='20' height='40' fill='red'/><rect x='20' width='20' height='40' "
        "fill='blue'/>"
        "</pattern>";
    for (const Case& c : cases) {
        const svgread::Read read =
            readFilled(pattern + boxPattern + linkedPatterns + percentPattern + stretchedPatterns, c.shape);
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        ASSERT_FALSE(read.paths().empty()) << c.name;
        const VLDBezier& shape = *read.paths().front();
        ASSERT_TRUE(shape.graphicPattern() && shape.graphicPattern()->patternFill()) << c.name;
        TestCanvas canvas(200, 100);
        shape.graphicPattern()->fillPatternWithPath(*canvas.context, shape.bezPath().get(),
                                                    VLDColorModification::noColorMod());
        canvas.keep(std::string("svg-pattern-") + c.name);
        for (const Probe& p : c.probes) {
            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            EXPECT_EQ((std::array<int, 3>{canvas.red(x, y), canvas.green(x, y), canvas.blue(x, y)}), p.rgb)
                << c.name << " at " << x << "," << y;
        }
    }
    // A tile without area paints nothing.
    const svgread::Read empty =
        readFilled("<pattern id='g' width='0' height='0.5'><rect width='5' height='5'/>"
                   "</pattern>");
    ASSERT_FALSE(empty.paths().empty());
    EXPECT_FALSE(empty.paths().front()->graphicStyle()->drawsFill());
}
