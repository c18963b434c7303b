// Blend modes, group opacity, the paint a context's gradient or pattern gives and patterns whose tiles lean:
// checked by the pixels the imported graphics draw, since all are judged by what shows.
#include "SVGReadFixture.h"

#include "foundation/VLDColorModification.h"
#include "images/VLDImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>

namespace {

using platform::Ref;

// The drawing's graphics at one pixel per point over a clear 200 × 100 bitmap, bottom layer first.
Ref<platform::BitmapImageRep> drawn(const svgread::Read& read) {
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(200, 100, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    for (auto layer = read.layers.rbegin(); layer != read.layers.rend(); ++layer)
        for (const Ref<VLDGraphic>& graphic : (*layer)->layerGraphics())
            graphic->drawWithRect(*context, graphic->drawingBounds(), VLDColorModification::noColorMod(),
                                  true);
    context->flushGraphics();
    return bitmap;
}

std::array<double, 4> pixel(const platform::BitmapImageRep& bitmap, int x, int y) {
    std::array<double, 4> rgba{};
    bitmap.getRGBA(x, y, rgba.data());
    return rgba;
}

std::size_t imageCount(const svgread::Read& read) {
    std::size_t count = 0;
    const auto walk = [&](const auto& self, const VLDGraphic& graphic) -> void {
        count += dynamic_cast<const VLDImage*>(&graphic) != nullptr;
        if (const auto* group = dynamic_cast<const VLDGroup*>(&graphic))
            for (const Ref<VLDGraphic>& member : group->groupArray())
                self(self, *member);
    };
    for (const auto& layer : read.layers)
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            walk(walk, *graphic);
    return count;
}

// Colour within what 8-bit samples and the picture's resampling round to.
constexpr double kSampleTolerance = 0.03;

TEST(SVGCompositingImport, ABlendModeMixesWithWhatLiesBelowUpToTheNearestIsolatedGroup) {
    // A green backdrop from 0 to 60, the blended square from 30 to 90 in (0.5, 0.5, 1).
    const std::string backdrop = "<rect width='60' height='60' fill='#00ff00'/>";
    const std::string square = "<rect x='30' y='30' width='60' height='60' fill='#8080ff' ";
    struct Case {
        const char* name;
        std::string content;
        std::array<double, 3> overlap;
        bool pictured;
    };
    const Case cases[] = {
        {"multiply", backdrop + square + "style='mix-blend-mode:multiply'/>", {0, 0.5, 0}, true},
        {"screen", backdrop + square + "style='mix-blend-mode:screen'/>", {0.5, 1, 1}, true},
        {"darken", backdrop + square + "style='mix-blend-mode:darken'/>", {0, 0.5, 0}, true},
        // A plain group composes nothing apart: its member blends with what lies below the group.
        {"in a plain group",
         backdrop + "<g>" + square + "style='mix-blend-mode:multiply'/></g>",
         {0, 0.5, 0},
         true},
        {"in an isolated group",
         backdrop + "<g style='isolation:isolate'>" + square + "style='mix-blend-mode:multiply'/></g>",
         {0.5, 0.5, 1},
         false},
        // Neither is a presentation attribute.
        {"as an attribute", backdrop + square + "mix-blend-mode='multiply'/>", {0.5, 0.5, 1}, false},
        {"not a blend mode", backdrop + square + "style='mix-blend-mode:xor'/>", {0.5, 0.5, 1}, false},
        {"normal", backdrop + square + "style='mix-blend-mode:normal'/>", {0.5, 0.5, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const svgread::Read read =
            svgread::readSVG("<svg width='200' height='100'>" + c.content + "</svg>", 1.0);
        ASSERT_EQ(read.errorCode(), 0);
        const Ref<platform::BitmapImageRep> bitmap = drawn(read);
        const auto overlap = pixel(*bitmap, 45, 45);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(overlap[k], c.overlap[k], kSampleTolerance) << "channel " << k;
        EXPECT_NEAR(overlap[3], 1, kSampleTolerance);
        // Beyond the backdrop the square keeps its own colour; the backdrop stays a vector graphic.
        const auto alone = pixel(*bitmap, 80, 80);
        EXPECT_NEAR(alone[0], 0.5, kSampleTolerance);
        EXPECT_NEAR(alone[2], 1, kSampleTolerance);
        EXPECT_NEAR(pixel(*bitmap, 10, 10)[1], 1, kSampleTolerance);
        EXPECT_EQ(imageCount(read), c.pictured ? 1u : 0u);
        EXPECT_EQ(read.paths().size(), c.pictured ? 1u : 2u);
        const auto warnings = read.delegate->importWarnings();
        const bool told = std::any_of(warnings.begin(), warnings.end(), [](const std::string& warning) {
            return warning.starts_with("mix-blend-mode:");
        });
        EXPECT_EQ(told, c.pictured || std::string(c.name) == "not a blend mode");
    }
}

TEST(SVGCompositingImport, ABlendOverATranslucentBackdropPaintsTheBackdropOnce) {
    // Half-clear green under a half-clear (0.5, 0.5, 1) in multiply: the blended colour is
    // (0.125, 0.5, 0.25) at alpha 0.75 by the compositing formula; the backdrop painted twice would give
    // alpha 0.875.
    const svgread::Read read = svgread::readSVG(
        "<svg width='200' height='100'><rect width='60' height='60' fill='#00ff00' fill-opacity='0.5'/>"
        "<rect x='30' y='30' width='60' height='60' fill='#8080ff' fill-opacity='0.5' "
        "style='mix-blend-mode:multiply'/></svg>",
        1.0);
    ASSERT_EQ(read.errorCode(), 0);
    const auto overlap = pixel(*drawn(read), 45, 45);
    EXPECT_NEAR(overlap[3], 0.75, kSampleTolerance);
    EXPECT_NEAR(overlap[0], 0.125 / 0.75, kSampleTolerance);
    EXPECT_NEAR(overlap[1], 0.5 / 0.75, kSampleTolerance);
    EXPECT_NEAR(overlap[2], 0.25 / 0.75, kSampleTolerance);
}

TEST(SVGCompositingImport, AGroupsOpacityAppliesToTheGroupAsAWholeWhereItsMembersOverlap) {
    // Red from 0 to 60 under blue from 30 to 90: at the overlap the group shows blue alone at the group's
    // opacity; each member at that opacity would show red through blue.
    const std::string members = "<rect width='60' height='60' fill='#ff0000'/>"
                                "<rect x='30' y='30' width='60' height='60' fill='#0000ff'/>";
    struct Case {
        const char* name;
        std::string content;
        double alpha;
        bool pictured;
    };
    const Case cases[] = {
        {"overlapping", "<g opacity='0.5'>" + members + "</g>", 0.5, true},
        {"inside a translucent group", "<g opacity='0.5'><g opacity='0.6'>" + members + "</g></g>", 0.3,
         true},
        {"apart",
         "<g opacity='0.5'><rect width='20' height='20' fill='#ff0000'/>"
         "<rect x='30' y='30' width='60' height='60' fill='#0000ff'/></g>",
         0.5, false},
        {"opaque", "<g>" + members + "</g>", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const svgread::Read read =
            svgread::readSVG("<svg width='200' height='100'>" + c.content + "</svg>", 1.0);
        ASSERT_EQ(read.errorCode(), 0);
        const auto overlap = pixel(*drawn(read), 45, 45);
        EXPECT_NEAR(overlap[3], c.alpha, kSampleTolerance);
        EXPECT_NEAR(overlap[0], 0, kSampleTolerance);
        EXPECT_NEAR(overlap[2], 1, kSampleTolerance);
        EXPECT_EQ(imageCount(read), c.pictured ? 1u : 0u);
    }
}

TEST(SVGCompositingImport, AContextGradientIsLaidOverTheContextElementNotOverEachCopy) {
    // A gradient from red to blue over the triangle's box (x 10 to 190); the markers stand beyond it on
    // either side, where the gradient pads: red at the start, blue at the end. Laid over each marker's own
    // box, both would run from red to blue.
    const svgread::Read marked = svgread::readSVG(
        "<svg width='200' height='100'><linearGradient id='lg'><stop offset='0' stop-color='#ff0000'/>"
        "<stop offset='1' stop-color='#0000ff'/></linearGradient>"
        "<marker id='before' overflow='visible' markerUnits='userSpaceOnUse'>"
        "<rect x='-10' y='-10' width='10' height='10' fill='context-fill'/></marker>"
        "<marker id='after' overflow='visible' markerUnits='userSpaceOnUse'>"
        "<rect width='10' height='10' fill='context-fill'/></marker>"
        "<path d='M10 10 L190 10 L190 90' fill='url(#lg)' marker-start='url(#before)' "
        "marker-end='url(#after)'/></svg>",
        1.0);
    ASSERT_EQ(marked.errorCode(), 0);
    const Ref<platform::BitmapImageRep> bitmap = drawn(marked);
    for (const auto& [x, y, red] :
         {std::tuple{3, 3, true}, {7, 7, true}, {193, 93, false}, {197, 97, false}}) {
        SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
        const auto rgba = pixel(*bitmap, x, y);
        EXPECT_NEAR(rgba[0], red ? 1 : 0, kSampleTolerance);
        EXPECT_NEAR(rgba[2], red ? 0 : 1, kSampleTolerance);
    }

    // A stroke a use's gradient paints through context-stroke is drawn by a filled outline of its own.
    const svgread::Read used = svgread::readSVG(
        "<svg width='200' height='100'><linearGradient id='lg'><stop offset='0' stop-color='#ff0000'/>"
        "<stop offset='1' stop-color='#0000ff'/></linearGradient>"
        "<defs><rect id='r' x='10' y='10' width='180' height='80' fill='none' stroke='context-stroke' "
        "stroke-width='6'/></defs><use href='#r' stroke='url(#lg)'/></svg>",
        1.0);
    ASSERT_EQ(used.errorCode(), 0);
    const auto paths = used.paths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_FALSE(paths[0]->graphicStyle()->drawsLine());
    EXPECT_TRUE(paths[1]->gradientFill());
    const Ref<platform::BitmapImageRep> stroked = drawn(used);
    EXPECT_NEAR(pixel(*stroked, 10, 50)[0], 1, 0.1);
    EXPECT_NEAR(pixel(*stroked, 190, 50)[2], 1, 0.1);
    EXPECT_NEAR(pixel(*stroked, 100, 50)[3], 0, kSampleTolerance);
}

TEST(SVGCompositingImport, APatternTurnedOrSkewedFillsItsShapeWithItsTilesLeaningAsTheFileHasThem) {
    // Stripes: the left half of each 20-wide tile black, the right half clear. White below shows where
    // the stripes are not.
    struct Case {
        const char* transform;
        int x, y;
        bool black;
    };
    const Case cases[] = {
        // Turned a quarter, the stripes run across: rows 0 to 10 are black whatever the column.
        {"rotate(90)", 15, 5, true},
        {"rotate(90)", 35, 5, true},
        {"rotate(90)", 15, 15, false},
        {"rotate(90)", 5, 25, true},
        // Skewed by 45 degrees a point is black where x - y falls in the left half of a tile.
        {"skewX(45)", 5, 2, true},
        {"skewX(45)", 15, 2, false},
        {"skewX(45)", 15, 12, true},
        {"skewX(45)", 5, 12, false},
        // Outside the shape, the picture of the tiles is cut off.
        {"rotate(90)", 150, 5, false},
    };
    for (const Case& c : cases) {
        const svgread::Read read = svgread::readSVG(
            std::string(
                "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                "<rect width='200' height='100' fill='white'/>"
                "<pattern id='p' patternUnits='userSpaceOnUse' width='20' height='20' patternTransform='") +
                c.transform +
                "'><rect width='10' height='20' fill='black'/></pattern>"
                "<rect width='100' height='100' fill='url(#p)' stroke='none'/></svg>",
            1);
        ASSERT_EQ(read.errorCode(), 0) << c.transform;
        const auto bitmap = drawn(read);
        const std::array<double, 4> rgba = pixel(*bitmap, c.x, c.y);
        EXPECT_NEAR(rgba[0], c.black ? 0 : 1, 0.1) << c.transform << " at " << c.x << "," << c.y;
    }
}

TEST(SVGCompositingImport, ARadialGradientStretchedOverItsBoxKeepsItsFocus) {
    // The circle of the box's units is the oval across the 200 × 100 ellipse; the focus at 0.8 across.
    // Each location's circle is the rim scaled about the focus: half-way from the focus to either side of
    // the rim is half-way between the colours.
    struct Probe {
        int x, y;
        std::array<double, 4> rgba;
    };
    const Probe probes[] = {
        {160, 50, {1, 0, 0, 1}},
        {80, 50, {0.5, 0, 0.5, 1}},
        {180, 50, {0.5, 0, 0.5, 1}},
        {1, 50, {0, 0, 1, 1}},
        // Outside the ellipse the picture is cut off.
        {5, 5, {0, 0, 0, 0}},
    };
    for (const char* shape : {"<ellipse cx='100' cy='50' rx='100' ry='50' fill='url(#g)'/>",
                              "<path d='M0 50A100 50 0 0 1 200 50A100 50 0 0 1 0 50Z' fill='url(#g)'/>"}) {
        const svgread::Read read = svgread::readSVG(
            std::string("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                        "<radialGradient id='g' fx='0.8'><stop offset='0' stop-color='#ff0000'/>"
                        "<stop offset='1' stop-color='#0000ff'/></radialGradient>") +
                shape + "</svg>",
            1);
        ASSERT_EQ(read.errorCode(), 0) << shape;
        EXPECT_EQ(imageCount(read), 1u) << shape;
        const auto bitmap = drawn(read);
        for (const Probe& p : probes) {
            const std::array<double, 4> rgba = pixel(*bitmap, p.x, p.y);
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(rgba[i], p.rgba[i], 0.06)
                    << shape << " at " << p.x << "," << p.y << " component " << i;
        }
    }
    // A focus at the centre, or a round placement, stays the program's own gradient.
    for (const char* gradient :
         {"<radialGradient id='g'>",
          "<radialGradient id='g' fx='0.8' gradientUnits='userSpaceOnUse' cx='100' cy='50' r='50'>"}) {
        const svgread::Read read = svgread::readSVG(
            std::string("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>") + gradient +
                "<stop offset='0' stop-color='#ff0000'/><stop offset='1' "
                "stop-color='#0000ff'/></radialGradient>"
                "<rect width='200' height='100' fill='url(#g)'/></svg>",
            1);
        ASSERT_EQ(read.errorCode(), 0) << gradient;
        EXPECT_EQ(imageCount(read), 0u) << gradient;
        ASSERT_EQ(read.paths().size(), 1u) << gradient;
        EXPECT_TRUE(read.paths().front()->gradientFillIsOn()) << gradient;
    }
}

} // namespace
