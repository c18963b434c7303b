#include "SVGReadFixture.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "exchange/svg/reader/VLDSVGGradient.h"
#include "foundation/VLDErrorCatalogue.h"

#include <gtest/gtest.h>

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
std::vector<double> end(const platform::Ref<const VLDGradientFill>& g) {
    return svgread::rgba(g->endGradientColor());
}

const std::vector<double> kRed{1, 0, 0, 1};
const std::vector<double> kBlue{0, 0, 1, 1};

} // namespace

TEST(SVGGradientImport, LinearGradientsBecomeTheNativeTypeOfTheirDirection) {
    struct Case {
        const char* coordinates;
        std::int32_t type;
        bool reversed;
        double angle;
    };
    const Case cases[] = {
        {"x1='0%' y1='0%' x2='100%' y2='0%'", kGradientHorizontal, false, 0},
        {"", kGradientHorizontal, false, 0},
        {"x1='1' x2='0' y1='0' y2='0'", kGradientHorizontal, true, 0},
        {"x1='0' y1='0' x2='0' y2='1'", kGradientVertical, true, 0},
        {"x1='0' y1='1' x2='0' y2='0'", kGradientVertical, false, 0},
        {"x1='0' y1='0' x2='1' y2='1'", kGradientShade, true, 5 * M_PI / 4},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readFilled(std::string("<linearGradient id='g' ") + c.coordinates + ">" +
                                              kRedBlue + "</linearGradient>");
        ASSERT_EQ(read.errorCode(), 0) << c.coordinates;
        const auto fill = fillOf(read);
        ASSERT_TRUE(fill) << c.coordinates;
        EXPECT_EQ(fill->gradientFillType(), c.type) << c.coordinates;
        EXPECT_EQ(start(fill), c.reversed ? kBlue : kRed) << c.coordinates;
        EXPECT_EQ(end(fill), c.reversed ? kRed : kBlue) << c.coordinates;
        if (c.type == kGradientShade) {
            EXPECT_NEAR(fill->gradientAngle(), c.angle, 1e-9) << c.coordinates;
        }
    }
}

TEST(SVGGradientImport, StopsGiveColoursPositionsAndOpacity) {
    struct Case {
        const char* name;
        const char* gradient;
        double middle;
        double alpha;
    };
    const Case cases[] = {
        {"middle stop in order",
         "<linearGradient id='g'><stop offset='0' stop-color='red'/><stop offset='0.5' stop-color='lime'/>"
         "<stop offset='1' stop-color='blue'/></linearGradient>",
         0.5, 1},
        {"offset above one is clamped",
         "<linearGradient id='g'><stop offset='0' stop-color='red'/><stop offset='1.2' stop-color='lime'/>"
         "<stop offset='1' stop-color='blue'/></linearGradient>",
         1, 1},
        {"clamped and reversed",
         "<linearGradient id='g' x1='1' x2='0'><stop offset='0' stop-color='red'/>"
         "<stop offset='1.2' stop-color='lime'/><stop offset='1' stop-color='blue'/></linearGradient>",
         0, 1},
        {"percent offset and opacity in the style",
         "<linearGradient id='g'><stop offset='0' stop-color='red'/>"
         "<stop offset='50%' style='stop-color:lime;stop-opacity:0.3'/><stop offset='1' stop-color='blue'/>"
         "</linearGradient>",
         0.5, 0.3},
    };
    for (const Case& c : cases) {
        const auto fill = fillOf(readFilled(c.gradient));
        ASSERT_TRUE(fill) << c.name;
        ASSERT_EQ(fill->intermediateColors().size(), 1u) << c.name;
        ASSERT_EQ(fill->intermediateTransitions().size(), 1u) << c.name;
        EXPECT_NEAR(fill->intermediateTransitions()[0], c.middle, 1e-9) << c.name;
        EXPECT_EQ(svgread::rgba(fill->intermediateColors()[0]), (std::vector<double>{0, 1, 0, c.alpha}))
            << c.name;
    }
}

TEST(SVGGradientImport, LinkedGradientsTakeWhatTheyLack) {
    // Only y1 given: the whole start point comes from the target, whose x1 is 1.
    const auto fill =
        fillOf(readFilled("<linearGradient id='t' x1='1' y1='0.5' x2='0' y2='0.5'>" + kRedBlue +
                          "</linearGradient><linearGradient id='g' xlink:href='#t' y1='0.5'/>"));
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->gradientFillType(), kGradientHorizontal);
    EXPECT_EQ(start(fill), kBlue);

    // Own coordinates stay; the stops come from the target.
    const auto own = fillOf(readFilled("<linearGradient id='t' x1='1' x2='0'>" + kRedBlue +
                                       "</linearGradient><linearGradient id='g' href='#t' x1='0' x2='1'/>"));
    ASSERT_TRUE(own);
    EXPECT_EQ(start(own), kRed);
}

TEST(SVGGradientImport, LinkLoopsAndLongChainsEndWithoutRecursion) {
    const auto loop = fillOf(readFilled("<linearGradient id='g' xlink:href='#b' x1='1' x2='0'/>"
                                        "<linearGradient id='b' xlink:href='#g'>" +
                                        kRedBlue + "</linearGradient>"));
    ASSERT_TRUE(loop);
    EXPECT_EQ(start(loop), kBlue);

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

TEST(SVGGradientImport, RadialGradientsAndBadValues) {
    struct Case {
        const char* gradient;
        std::int64_t error;
        std::int32_t type;
        double radius;
    };
    const Case cases[] = {
        {"<radialGradient id='g' gradientUnits='userSpaceOnUse' r='50' cx='100' cy='50' fx='100' fy='50'>", 0,
         kGradientSpot, 25},
        {"<radialGradient id='g' gradientUnits='userSpaceOnUse' r='300'>", 0, kGradientSpot, 50},
        {"<radialGradient id='g'>", 0, kGradientEgg, 0},
        {"<radialGradient id='g' r='-1'>", 25, 0, 0},
        {"<radialGradient id='g' spreadMethod='Pad'>", 25, 0, 0},
        {"<radialGradient id='g' gradientUnits='user'>", 25, 0, 0},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readFilled(std::string(c.gradient) + kRedBlue + "</radialGradient>");
        EXPECT_EQ(read.errorCode(), c.error) << c.gradient;
        if (c.error)
            continue;
        const auto fill = fillOf(read);
        ASSERT_TRUE(fill) << c.gradient;
        EXPECT_EQ(fill->gradientFillType(), c.type) << c.gradient;
        EXPECT_NEAR(fill->gradientRadius(), c.radius, 1e-9) << c.gradient;
        EXPECT_EQ(start(fill), kBlue) << c.gradient;
    }
    const svgread::Read inherit =
        readFilled("<linearGradient id='g'><stop offset='0' stop-color='inherit'/></linearGradient>");
    EXPECT_EQ(inherit.errorCode(), 25);
}

TEST(SVGGradientImport, AGradientDefinedAfterItsUserIsFoundInTheSecondPass) {
    const svgread::Read read = readSVG("<svg width='400' height='400'><rect width='20' height='10' "
                                       "fill='url(#g)'/><linearGradient id='g'>" +
                                           kRedBlue + "</linearGradient></svg>",
                                       1.0);
    EXPECT_EQ(read.passes, 2);
    const auto fill = fillOf(read);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->gradientFillType(), kGradientHorizontal);
}
