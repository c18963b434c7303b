// Written fills are drawn by an independent SVG renderer and compared with our own drawing of the same
// graphic.

#include "TempFolder.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "exchange/svg/writer/VLDSVGWriter.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDColorModification.h"
#include "images/VLDImage.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDRectangle.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include "SVGRenderChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

using platform::BitmapImageRep;
using platform::Color;
using platform::Rect;
using platform::Ref;
using svgrender::compare;
using svgrender::Difference;
using svgrender::drawOurselves;
using svgrender::kHigh;
using svgrender::kWide;
using svgrender::rendererPath;
using svgrender::renderSVG;

namespace {

// Both the plain fill and the outline are switched off, so what shows later comes from the
// gradient or hatch the caller sets; without one the shape draws nothing. The style is changed
// through a mutable copy and set back as a fresh one, so the style the shape started with is not
// edited in place.
Ref<VLDRectangle> filledRectangle(const Rect& rect) {
    Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
    style->setDrawsFill(false);
    style->setDrawsLine(false);
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    shape->bezCreateWithRect(rect);
    return shape;
}

// The folder the written and rendered pictures are kept in, made; it goes when the program ends.
std::filesystem::path renderFolder() {
    // A function-local static: the first call makes the folder and later calls return the same
    // path. The tests therefore share it, and pictures are kept apart by name alone; a new case
    // needs a name not yet used here.
    static const TempFolder folder("fill-svg");
    return folder.path();
}

// The ends lie far apart, mostly red against mostly blue, so a gradient written the wrong way
// round differs strongly at both ends. Green stays between 0.1 and 0.2 throughout, which the white
// test in the record test below relies on.
Ref<const VLDGradientFill> renderedGradient(std::int32_t type, double angle = 0) {
    Ref<VLDMutableGradientFill> gradient =
        VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), type);
    gradient->setStartGradientColor(Color::calibratedRGB(0.9, 0.1, 0.1, 1));
    gradient->setEndGradientColor(Color::calibratedRGB(0.1, 0.2, 0.9, 1));
    gradient->setGradientAngle(angle);
    gradient->setLevelsOfGradient(40);
    return VLDGradientFill::withGradientFill(*gradient);
}

// The pictures rsvg-convert renders from what we write, beside our own drawing; skipped where it is not
// installed.
class VLDFillSVGRender : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::filesystem::path> found = rendererPath();
        // GTEST_SKIP returns from SetUp, and GoogleTest then leaves the test body out. The bodies
        // can therefore use the renderer and folder members without checking them.
        if (!found)
            GTEST_SKIP()
                << "rsvg-convert is not installed (Debian package librsvg2-bin): written SVG not compared";
        renderer = *found;
        folder = renderFolder();
    }

    std::filesystem::path renderer;
    std::filesystem::path folder;
};

} // namespace

// Each case sends one shape down two paths: written as SVG and rendered by the other program, and
// drawn directly into a bitmap. The case name serves as tag, picture name and failure label.
TEST_F(VLDFillSVGRender, IndependentRendererDrawsTheWrittenFillsAsWeDo) {
    struct Case {
        const char* name;
        Rect rect;
        // Empty means that no gradient is set, as in the hatch case; the angle is then not used.
        std::optional<std::int32_t> gradientType;
        double angle;
        bool hatch;
    };
    // The two spot cases differ in proportions. A 100 by 100 box is square, which
    // gradientHasSVGRepresentationForBounds accepts for a centred spot; 140 by 100 is far beyond
    // the few percent it tolerates, so the second case covers the spot that has no direct SVG
    // counterpart.
    const Case cases[] = {
        {"hatch", {{10, 10}, {140, 100}}, std::nullopt, 0, true},
        {"horizontal", {{10, 10}, {140, 100}}, kGradientHorizontal, 0, false},
        {"vertical", {{10, 10}, {140, 100}}, kGradientVertical, 0, false},
        {"shade", {{10, 10}, {140, 100}}, kGradientShade, 0.5, false},
        {"spot", {{30, 10}, {100, 100}}, kGradientSpot, 0, false},
        {"spot-bands", {{10, 10}, {140, 100}}, kGradientSpot, 0, false},
        {"egg", {{10, 10}, {140, 100}}, kGradientEgg, 0, false},
        {"conical", {{10, 10}, {140, 100}}, kGradientConical, 0, false},
        {"conicblend", {{10, 10}, {140, 100}}, kGradientConicBlend, 0, false},
        {"burst", {{10, 10}, {140, 100}}, kGradientRectBurst, 0, false},
    };
    for (const Case& c : cases) {
        const Ref<VLDRectangle> shape = filledRectangle(c.rect);
        shape->setGraphicTagString(std::string("R_") + c.name);
        if (c.gradientType)
            shape->setGradientFill(renderedGradient(*c.gradientType, c.angle));
        if (c.hatch) {
            Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
            hatch->setOnHatch(true);
            shape->setGraphicHatch(VLDHatch::withHatch(*hatch));
        }
        const std::string svg = svgDocumentForGraphics({shape}, {{0, 0}, {kWide, kHigh}}, kSVGProfile11);
        const Ref<BitmapImageRep> theirs = renderSVG(renderer, svg, folder, c.name);
        // An ASSERT rather than an EXPECT, because compare below dereferences the picture. It
        // leaves the whole test, so the cases after a refused one are not run.
        ASSERT_TRUE(theirs) << c.name << ": the renderer refused\n" << svg;
        const Ref<BitmapImageRep> ours = drawOurselves(*shape, folder, c.name);
        const Difference d = compare(*ours, *theirs);
        // Two limits work together: a low mean alone could hide a small area that is badly wrong,
        // so the share of far-off pixels must stay under 3 percent as well. Both are EXPECTs, so
        // the remaining cases still run.
        EXPECT_LT(d.mean, 8) << c.name << " (pictures in " << folder << ")";
        EXPECT_LT(d.farFraction, 0.03) << c.name << " (pictures in " << folder << ")";
    }
}

TEST_F(VLDFillSVGRender, IndependentRendererDrawsTheWrittenImageAsWeDo) {
    // A picture at one pixel per point: red grows to the right, green downward, blue in squares.
    const Ref<BitmapImageRep> picture =
        BitmapImageRep::create(120, 90, 8, 3, false, false, platform::kCalibratedRGBColorSpace);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            // The largest values are 119 * 2 = 238 and 89 * 2 = 178, so both ramps fit in eight
            // bits. At (25, 40) the squares are 25 / 20 = 1 and 40 / 15 = 2, their sum 3 is odd,
            // and the pixel becomes (50, 80, 255). Nothing in the pattern is symmetric, so a
            // flipped or turned picture shows.
            const unsigned samples[3] = {unsigned(x * 2), unsigned(y * 2), (x / 20 + y / 15) % 2 ? 255u : 0u};
            picture->setPixel(samples, x, y);
        }
    const Ref<VLDImage> image = platform::make<VLDImage>();
    image->setImage(platform::Image::imageWithBitmapImageRep(picture));
    image->setImagePoint({20, 15});
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*image->graphicStyle());
    style->setDrawsFill(false);
    image->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    image->setGraphicTagString("I_picture");
    const std::string svg = svgDocumentForGraphics({image}, {{0, 0}, {kWide, kHigh}}, kSVGProfile11);
    // The picture must travel inside the SVG as a base64 PNG, so the written text needs no second
    // file beside it.
    EXPECT_NE(svg.find("<image"), std::string::npos);
    EXPECT_NE(svg.find("xlink:href=\"data:image/png;base64,"), std::string::npos);
    const Ref<BitmapImageRep> theirs = renderSVG(renderer, svg, folder, "image");
    // The message is cut to 400 characters because the encoded picture would otherwise fill the
    // log.
    ASSERT_TRUE(theirs) << "the renderer refused\n" << svg.substr(0, 400);
    const Ref<BitmapImageRep> ours = drawOurselves(*image, folder, "image");
    const Difference d = compare(*ours, *theirs);
    // Tighter than the limits for fills: 4 instead of 8 for the mean, and 1 percent instead of 3.
    EXPECT_LT(d.mean, 4) << "pictures in " << folder;
    EXPECT_LT(d.farFraction, 0.01) << "pictures in " << folder;
}

// A plain TEST without the fixture, since nothing here goes through the external renderer; it also
// runs where that program is absent, and so fetches the folder itself.
TEST(VLDGraphicRecords, LibraryPictureFillsTheRectAndTheInspectorsLeavesAMargin) {
    const std::filesystem::path folder = renderFolder();
    const Ref<VLDRectangle> shape = filledRectangle({{200, 300}, {80, 40}});
    shape->setGradientFill(renderedGradient(kGradientHorizontal));
    EXPECT_EQ(shape->gPropertyForKey("VLD_GType"), VLDRectangle::typeNameForMenu());
    const auto record = [&](bool library, const char* name) {
        Ref<BitmapImageRep> bitmap = BitmapImageRep::create(kWide, kHigh, 8, 4, true, false,
                                                            platform::kCalibratedRGBColorSpace, 4 * kWide);
        {
            Ref<platform::GraphicsContext> context =
                platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
            // The ground is painted opaque white first, as isWhite below takes white to mean that
            // the graphic did not reach a pixel.
            context->fillRect({{0, 0}, {kWide, kHigh}}, *Color::calibratedWhite(1, 1));
            if (library)
                shape->drawLibRecordInRect(*context, {{0, 0}, {kWide, kHigh}});
            else
                shape->drawGRecordInRect(*context, {{0, 0}, {kWide, kHigh}});
            // Drawing is flushed and the context's scope closed before the bitmap is encoded or
            // read.
            context->flushGraphics();
        }
        const std::vector<unsigned char> png = bitmap->representationUsingType(platform::BitmapFileType::png);
        // The temporary stream closes the file at the end of this statement. The file is there for
        // viewing; the checks read the returned bitmap.
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return bitmap;
    };
    const auto isWhite = [](const BitmapImageRep& bitmap, int x, int y) {
        unsigned samples[5] = {};
        bitmap.getPixel(x, y, samples);
        // Five levels of tolerance per channel, with alpha ignored. The gradient cannot pass for
        // white, since its green is at most 0.2, about 51 of 255.
        return samples[0] > 250 && samples[1] > 250 && samples[2] > 250;
    };
    // The graphic is twice as wide as high: fitted to the width, centred in height.
    const Ref<BitmapImageRep> library = record(true, "library-record.png");
    EXPECT_FALSE(isWhite(*library, 1, kHigh / 2)) << "the library picture reaches the left edge";
    EXPECT_FALSE(isWhite(*library, kWide - 2, kHigh / 2));
    EXPECT_TRUE(isWhite(*library, kWide / 2, 5)) << "above the graphic";
    const Ref<BitmapImageRep> inspector = record(false, "inspector-record.png");
    // Columns 4 and 12 bracket the graphic's left edge: the first must still be margin, the second
    // already covered. A changed margin passes as long as the edge stays between them.
    EXPECT_TRUE(isWhite(*inspector, 4, kHigh / 2)) << "the inspector's picture keeps a margin";
    EXPECT_FALSE(isWhite(*inspector, 12, kHigh / 2));
    EXPECT_FALSE(isWhite(*inspector, kWide / 2, kHigh / 2));
}

// A straight line has a box without area: a shadow's filter measured in shares of that box would leave
// nothing to draw, the line included.
TEST_F(VLDFillSVGRender, IndependentRendererDrawsAStraightLineWithItsShadow) {
    struct Case {
        const char* name;
        // The middle must lie on the line halfway between its ends, as (20 + 140) / 2 = 80 does,
        // because the pixel read there is expected to be the line's own.
        platform::Point from, to, middle;
    };
    const Case cases[] = {
        {"shadowed-horizontal", {20, 60}, {140, 60}, {80, 60}},
        {"shadowed-vertical", {80, 10}, {80, 110}, {80, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDLine> line = platform::make<VLDLine>();
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo(c.from);
        path->lineTo(c.to);
        line->setBezPath(path);
        Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*line->graphicStyle());
        style->setDrawsLine(true);
        // A width of 3 reaches 1.5 to either side, so the shadow's shift across the line must
        // exceed that for the second reading to miss the line. A blur of 0 keeps the shadow from
        // fading at that point.
        style->setLineWidth(3);
        style->setLineColor(Color::calibratedRGB(0, 0, 0, 1));
        line->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
        shadow->setShadowOn(true);
        shadow->setShadowMethod(kShadowMethodBitmap);
        shadow->setShadowDrop(6);
        shadow->setShadowAngleDegrees(-45);
        shadow->setShadowBlurRadius(0);
        line->setGraphicShadow(VLDShadow::withShadow(*shadow));
        line->setGraphicTagString(c.name);
        // Comes after the path, width and shadow are set, so that bounds worked out before them
        // are not used when writing.
        line->invalidateBounds();
        const std::string svg = svgDocumentForGraphics({line}, {{0, 0}, {kWide, kHigh}}, kSVGProfile11);
        const Ref<BitmapImageRep> theirs = renderSVG(renderer, svg, folder, c.name);
        ASSERT_TRUE(theirs) << "the renderer refused\n" << svg;
        unsigned samples[4] = {};
        // The page is as large as the rendered picture, so a point's coordinates serve directly as
        // pixel coordinates.
        theirs->getPixel(static_cast<int>(c.middle.x), static_cast<int>(c.middle.y), samples);
        EXPECT_LT(samples[0], 64u) << "the line itself\n" << svg;
        const platform::Point shift = line->graphicShadow()->shadowShift();
        // The shift is asked of the shadow, so the test does not depend on which way the angle
        // turns. It can be fractional, and lround picks the nearest pixel where a bare cast would
        // cut towards zero.
        theirs->getPixel(static_cast<int>(std::lround(c.middle.x + shift.x)),
                         static_cast<int>(std::lround(c.middle.y + shift.y)), samples);
        // The two limits exclude both ways of failing: a missing shadow leaves white at 255, and a
        // reading that hit the black line gives a value near 0.
        EXPECT_GT(samples[0], 32u) << "its shadow, lighter than the line\n" << svg;
        EXPECT_LT(samples[0], 240u) << "its shadow\n" << svg;
    }
}
