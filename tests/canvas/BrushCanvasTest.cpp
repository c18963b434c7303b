// The stored drawing of one path per brush type: every kind of artwork shows along its path in a page
// drawn through the canvas, a click on the artwork hits its path, and the brushes read back the same.

#include "canvas/CanvasFakes.h"

#include "document/GraphicClasses.h"
#include "effects/VLDBrush.h"
#include "foundation/VLDColorModification.h"
#include "shapes/VLDBezier.h"

#include "platform/PropertyListSerialization.h"

#include "platform/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

std::vector<Ref<VLDGraphic>> brushFixtureGraphics() {
    registerGraphicClasses();
    installPathBrushes();
    PlistValue drawing;
    EXPECT_TRUE(platform::PropertyListSerialization::readFile(
        std::string(VELONMAR_FIXTURES_DIR) + "/canvas/brush-paths.vmdraw", &drawing, nullptr, nullptr));
    std::vector<Ref<VLDGraphic>> graphics;
    if (const platform::PlistArray* stored = drawing["VLDLayersList"].at(0)["GraphicsList"].asArray())
        for (const PlistValue& list : *stored)
            graphics.push_back(VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
    return graphics;
}

} // namespace

TEST(BrushCanvas, EveryKindOfArtworkShowsAlongItsPathAndIsHit) {
    const std::vector<Ref<VLDGraphic>> graphics = brushFixtureGraphics();
    ASSERT_EQ(graphics.size(), 9u);
    const Ref<VLDLayer> layer = namedLayer("Base", VLDLayer::kLayerStateActive);
    for (const Ref<VLDGraphic>& graphic : graphics)
        layer->addGraphic(graphic);
    CanvasFixture f{{layer}, platform::makeRect(0, 0, 520, 560)};
    TestCanvas canvas(520, 560);
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->drawWithRect(*canvas.context, platform::makeRect(0, 0, 520, 560),
                              VLDColorModification::noColorMod());
    canvas.keep("brush-paths");
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const auto& path = dynamic_cast<const VLDBezier&>(*graphic);
        SCOPED_TRACE(path.graphicTagString());
        ASSERT_TRUE(path.brushArtworkDrawn());
        // The artwork reaches off the host line, which is level from x 60 to 260.
        const platform::Rect bounds = path.hiddenBounds();
        const double y = path.bezPath()->elementEndPoint(0).y;
        EXPECT_GT(bounds.size.height, 5);
        // Some artwork is painted on the level stretch, above or below the line, and none far from it.
        int painted = 0;
        for (int x = 60; x <= 260; ++x)
            for (int dy : {-3, 3})
                painted += canvas.alpha(x, static_cast<int>(y) + dy) > 128 ? 1 : 0;
        EXPECT_GT(painted, 20);
        EXPECT_EQ(canvas.alpha(30, static_cast<int>(y)), 0);
        // A click on the artwork hits the path; one beside it, farther than the tolerance, does not.
        bool hit = false;
        for (int x = 60; x <= 260 && !hit; ++x)
            hit = canvas.alpha(x, static_cast<int>(y) + 3) > 200 &&
                  graphic->graphicHitPoint({x + 0.5, y + 3.5}, 2);
        EXPECT_TRUE(hit);
        EXPECT_FALSE(graphic->graphicHitPoint({30, y}, 2));

        const Ref<VLDGraphic> read =
            VLDGraphic::graphicWithPropertyListRepresentation(path.propertyListRepresentation(), nullptr);
        const auto* again = dynamic_cast<const VLDBezier*>(read.get());
        ASSERT_TRUE(again);
        const auto* brush = dynamic_cast<const VLDBrush*>(again->brush().get());
        ASSERT_TRUE(brush);
        EXPECT_TRUE(brush->targetMatches(*dynamic_cast<const VLDBrush*>(path.brush().get())));
    }
}
