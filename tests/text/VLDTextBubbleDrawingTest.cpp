// Text bubbles drawn into a bitmap: every kind with its tip on each edge of the box, at 100 % and 200 %,
// filled up into the tip and blank beyond it.

#include "text/VLDCloudTextBubble.h"
#include "text/VLDOvalTextBubble.h"
#include "text/VLDRectangleTextBubble.h"
#include "text/VLDRoundedTextBubble.h"
#include "text/VLDShoutTextBubble.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDArchiveClassRegistry.h"

#include "platform/AffineTransform.h"
#include "platform/BitmapImageRep.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>

using platform::Point;
using platform::Ref;

namespace {

// Large enough for the farthest probes at double zoom. A thought bubble's tip on the right edge is
// 0.6 * (100 + 50) / 2 = 45 long, so the probe beyond it lies at x = 250 + 2 * 45 = 340, which is
// pixel 680.
constexpr int kSide = 700;

struct Canvas {
    Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(kSide, kSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    // Members are initialised in the order of their declaration, so the bitmap has to stay above
    // the context that draws into it.
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    double scale;

    // Starts from opaque white, so a pixel that the bubble never touched passes white().
    explicit Canvas(double zoom) : scale(zoom) {
        context->fillRect(platform::makeRect(0, 0, kSide, kSide), *platform::Color::white());
    }
    // The zoom is applied between saving and restoring the state, so a second draw would not be
    // scaled twice. The flush comes last because the probes read the bitmap directly.
    void draw(const VLDGraphic& graphic) {
        context->saveGraphicsState();
        context->concatenate(platform::AffineTransform::scaling(scale, scale));
        graphic.drawWithRect(*context, platform::makeRect(0, 0, kSide, kSide), VLDColorModification::noColorMod(),
                             true);
        context->restoreGraphicsState();
        context->flushGraphics();
    }
    // The pixel under a drawing point.
    std::array<unsigned, 4> at(Point p) const {
        // Room for the four samples per pixel that the bitmap was created with. Points are given
        // in drawing units and scaled here, so the same probe serves both zooms; it has to fall
        // inside the bitmap, as nothing here checks that.
        std::array<unsigned, 4> samples{};
        bitmap->getPixel(static_cast<int>(p.x * scale), static_cast<int>(p.y * scale), samples.data());
        return samples;
    }
    // The limits leave room for blending at edges, yet a pixel of the black outline fails on its
    // first sample. A probe for red must therefore hit the fill and not the line.
    bool red(Point p) const {
        const auto s = at(p);
        return s[0] > 200 && s[1] < 80 && s[2] < 80;
    }
    bool white(Point p) const {
        const auto s = at(p);
        return s[0] > 240 && s[1] > 240 && s[2] > 240;
    }
    void write(const std::string& name) const {
        // Images are written only when the variable names a folder, so an ordinary run leaves no
        // files. The folder has to exist already, since a file stream does not create one.
        if (const char* folder = std::getenv("VELONMAR_TEXT_PNG_DIR")) {
            const std::vector<unsigned char> png = bitmap->representationUsingType(platform::BitmapFileType::png);
            std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
    }
};

} // namespace

TEST(TextBubbleDrawing, EveryKindFillsItsTipOnEachEdgeAtOneAndTwoTimes) {
    // The bubbles are made by class name further down, so the names must be registered first.
    registerTextBubbleClasses();
    struct Edge {
        const char* name;
        double across, down;
    };
    const Edge edges[] = {{"left", 0, 0.5}, {"top", 0.5, 0}, {"right", 1, 0.5}, {"bottom", 0.5, 1}};
    const std::string_view kinds[] = {VLDRectangleTextBubble::kClassName, VLDRoundedTextBubble::kClassName,
                                      VLDOvalTextBubble::kClassName, VLDShoutTextBubble::kClassName,
                                      VLDCloudTextBubble::kClassName};
    for (const std::string_view kind : kinds)
        for (const Edge& edge : edges)
            for (const double zoom : {1.0, 2.0}) {
                const std::string what = std::string(kind) + " " + edge.name + " x" + std::to_string(int(zoom));
                const Ref<VLDTextBubble> bubble = platform::refCast<VLDTextBubble>(
                    VLDArchiveClassRegistry::newObjectOfGraphicClass(kind));
                ASSERT_TRUE(bubble) << what;
                bubble->setHiddenBounds(platform::makeRect(150, 150, 100, 50));
                bubble->setPositionAcrossFractTip(edge.across);
                bubble->setPositionDownFractTip(edge.down);
                // With no slant the tip stands straight out from its edge, so doubling the way
                // from base to tip gives a point clearly past its end.
                bubble->setAngleFromNormalDegreesTip(0);
                // The thought bubble's trail reaches out of its cloud, with circles of a few pixels.
                const bool cloud = kind == VLDCloudTextBubble::kClassName;
                bubble->setLengthFractTip(cloud ? 0.6 : 0.2);
                bubble->setBaseWidthFractTip(cloud ? 0.4 : 0.2);
                // Derives the edge from the two position fractions, so it has to follow both
                // setters.
                bubble->updateEdgeForTip();
                const Ref<VLDMutableGraphicStyle> style =
                    VLDMutableGraphicStyle::withGraphicStyle(*bubble->graphicStyle());
                style->setDrawsFill(true);
                style->setFillColor(platform::Color::calibratedRGB(1, 0, 0));
                style->setDrawsLine(true);
                style->setLineColor(platform::Color::black());
                style->setLineWidth(1);
                bubble->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
                // The setters store values without dropping a cached outline; this call makes the
                // next draw build it from the new ones.
                bubble->didChange();

                Canvas canvas(zoom);
                canvas.draw(*bubble);
                const Point base = bubble->baseHandlePoint();
                const Point tip = bubble->tipHandlePoint();
                EXPECT_TRUE(canvas.red({200, 175})) << what << ": the middle of the box";
                // Halfway up the tip; on the thought bubble, the middle circle of the trail there.
                Point halfway = bubble->bendHandlePoint();
                // The trail is a row of separate circles. The middle one has its centre 0.95 of
                // its radius further on than the bend handle, so the handle itself lies almost on
                // the black rim and would be a poor place to look for red.
                if (const auto* thought = dynamic_cast<const VLDCloudTextBubble*>(bubble.get())) {
                    const platform::Rect middle = thought->trailCircles()[1]->bounds();
                    halfway = {middle.origin.x + middle.size.width / 2, middle.origin.y + middle.size.height / 2};
                }
                EXPECT_TRUE(canvas.red(halfway)) << what << ": halfway up the tip";
                EXPECT_TRUE(canvas.white(base + (tip - base) * 2)) << what << ": beyond the tip";
                EXPECT_TRUE(canvas.white({5, 5})) << what << ": far outside";
                canvas.write("bubble-" + std::string(kind) + "-" + edge.name + "-" + std::to_string(int(zoom)));
            }
}
