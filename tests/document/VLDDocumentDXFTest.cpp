/*
 * Runs dxfAdjust on small drawings built by documentWithLayers and checks what becomes of the
 * graphics, the layer's scale and the page layout. One test feeds it offset and scale pairs; the
 * next gives it nothing to move or scale, so that the unwrapping of free transforms shows alone;
 * the last calls clearDXFAnalysis and counts attribute bar syncs. A FakeDocumentAppHooks is set up
 * before the document each time, and its lastWindow carries the counters that the last two tests
 * read before and after the call.
 */
#include "document/VLDDocumentDXF.h"

#include "DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDScale.h"
#include "model/VLDFreeTransformInteractive.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaBoxChanges.h"

#include "platform/AffineTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Ref;

namespace {

// Each expected rectangle is (10, 20, 120, 80) with the offset subtracted and the result divided
// by the scale. An offset counts as soon as one component is large enough: (0.005, 0.02) moves
// both axes, to 9.995 and 19.98, while (0.005, 0.005) moves neither. The last row settles the
// order: (10 - 10) / 2 gives 0, whereas scaling first would give 10 / 2 - 10 = -5.
TEST(VLDDocumentDXF, AdjustingMovesAndScalesEveryGraphicPastTheSheetsRounding) {
    const struct Case {
        const char* what;
        platform::Point offset;
        double scale;
        platform::Rect expected;
    } cases[] = {
        {"(0.005, 0.02) moves", {0.005, 0.02}, 1, platform::makeRect(9.995, 19.98, 120, 80)},
        {"(0.005, 0.005) does not", {0.005, 0.005}, 1, platform::makeRect(10, 20, 120, 80)},
        {"scale 2 halves", {0, 0}, 2, platform::makeRect(5, 10, 60, 40)},
        {"scale 1.004 changes nothing", {0, 0}, 1.004, platform::makeRect(10, 20, 120, 80)},
        {"scale 0 changes nothing", {0, 0}, 0, platform::makeRect(10, 20, 120, 80)},
        {"moved, then scaled", {10, 20}, 2, platform::makeRect(0, 0, 60, 40)},
    };
    for (const Case& row : cases) {
        FakeDocumentAppHooks services;
        const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
        rectangle->bezCreateWithRect(platform::makeRect(10, 20, 120, 80));
        const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
        VLDTextAreaBoxChanges(*text).setBoundsTextArea(platform::makeRect(10, 20, 120, 80));
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName(std::string("A"));
        layer->addGraphic(rectangle);
        layer->addGraphic(text);
        // The file's origin, which the export writes coordinates from, goes with the graphics.
        const Ref<VLDScale> fileScale = platform::make<VLDScale>();
        fileScale->setOrigin({10, 20});
        // The scale 0 row gives the file scale 1 instead, so the zero reaches dxfAdjust alone.
        fileScale->setScaleScale(row.scale > 0 ? row.scale : 1);
        layer->setVLDScale(fileScale);
        const Ref<VLDDocument> document = documentWithLayers({layer});
        dxfAdjust(*document, row.offset, row.scale);
        EXPECT_NEAR(layer->vldScale()->origin().x, row.expected.origin.x, 1e-9) << row.what;
        EXPECT_NEAR(layer->vldScale()->origin().y, row.expected.origin.y, 1e-9) << row.what;
        const auto near = [&](const platform::Rect& bounds, bool sizes) {
            const double tolerance = 1e-9;
            return std::fabs(bounds.origin.x - row.expected.origin.x) < tolerance &&
                   std::fabs(bounds.origin.y - row.expected.origin.y) < tolerance &&
                   (!sizes || (std::fabs(bounds.size.width - row.expected.size.width) < tolerance &&
                               std::fabs(bounds.size.height - row.expected.size.height) < tolerance));
        };
        EXPECT_TRUE(near(rectangle->hiddenBounds(), true)) << row.what;
        // A text box keeps a fixed margin beyond its scaled box; its corner and its shrinking are checked.
        EXPECT_TRUE(near(text->hiddenBounds(), false)) << row.what;
        // The limit of 100 lies between the two expected widths, 60 and 120, so the text must come
        // out narrower than 100 just when the scale of 2 applies.
        EXPECT_EQ(text->hiddenBounds().size.width < 100, row.expected.size.width < 100) << row.what;
    }
}

// Free transforms holding one graphic they neither turn nor mirror give way to it, in its place; a turned
// one stays. The drawing then shows its rulers, whatever its page layout said.
TEST(VLDDocumentDXF, AdjustingUnwrapsPlainSingleFreeTransformsAndShowsTheRulers) {
    FakeDocumentAppHooks services;
    const auto rectangleAt = [](double x) {
        const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
        rectangle->bezCreateWithRect(platform::makeRect(x, 0, 10, 10));
        return rectangle;
    };
    // The graphic goes in first, so that the transform is applied to a wrapper that already holds
    // it; the bounds are brought up to date last, after the transform.
    const auto wrapped = [](const Ref<VLDGraphic>& graphic, const platform::AffineTransform& transform) {
        const Ref<VLDFreeTransformInteractive> wrapper = platform::make<VLDFreeTransformInteractive>();
        wrapper->groupAddGraphic(graphic);
        wrapper->transformGraphicAndGradientFill(VLDAffineTrans(transform));
        wrapper->makeBoundsValid();
        return wrapper;
    };
    const Ref<VLDRectangle> first = rectangleAt(0);
    const Ref<VLDRectangle> plain = rectangleAt(20);
    const Ref<VLDRectangle> last = rectangleAt(40);
    const Ref<VLDGraphic> turned = wrapped(rectangleAt(60), platform::AffineTransform::rotationByDegrees(30));
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->setLayerName(std::string("A"));
    layer->addGraphic(first);
    // The wrapper with the identity transform sits between two bare rectangles, so a graphic put
    // back at either end of the layer would show in the order checks.
    layer->addGraphic(wrapped(plain, platform::AffineTransform()));
    layer->addGraphic(last);
    layer->addGraphic(turned);
    const Ref<VLDDocument> document = documentWithLayers({layer});
    document->setPagesSpec(platform::make<VLDPagesSpec>());
    ASSERT_FALSE(document->pagesSpec()->displayRulers());
    const int rulers = services.lastWindow->rulerApplications;

    // A zero offset and a scale of 1 ask for no change, so what differs afterwards comes from the
    // unwrapping and the rulers.
    dxfAdjust(*document, {0, 0}, 1);
    const std::vector<Ref<VLDGraphic>>& graphics = layer->layerGraphics();
    ASSERT_EQ(graphics.size(), 4u);
    EXPECT_EQ(graphics[0], Ref<VLDGraphic>(first));
    EXPECT_EQ(graphics[1], Ref<VLDGraphic>(plain));
    EXPECT_EQ(graphics[2], Ref<VLDGraphic>(last));
    EXPECT_EQ(graphics[3], turned);
    // Unwrapping must also hand over the back references: the rectangle that was inside the
    // wrapper has to name this layer and index 1, and its neighbours must still agree with their
    // places.
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        EXPECT_EQ(graphics[i]->graphicLayer(), static_cast<GraphicLayer*>(layer.get()));
        EXPECT_EQ(graphics[i]->graphicLayerIndex(), i);
    }
    EXPECT_TRUE(document->pagesSpec()->displayRulers());
    EXPECT_GT(services.lastWindow->rulerApplications, rulers);
}

// Ending the import re-syncs the attribute bar only when the page layout shows it: the sheet may have
// changed the layers' scales the bar reads.
TEST(VLDDocumentDXF, EndingTheImportResyncsAShownAttributeBar) {
    for (const bool shown : {true, false}) {
        FakeDocumentAppHooks services;
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName(std::string("A"));
        const Ref<VLDDocument> document = documentWithLayers({layer});
        const Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
        pages->setDisplayAttributesBar(shown);
        document->setPagesSpec(pages);
        document->setDXFAnalysisSheet(platform::make<platform::Object>());
        // The count is taken after the setup, so the difference holds just the syncs made by
        // clearDXFAnalysis.
        const int before = services.lastWindow->controller.attributesBarSyncs;
        document->clearDXFAnalysis();
        EXPECT_EQ(services.lastWindow->controller.attributesBarSyncs - before, shown ? 1 : 0) << shown;
    }
}

} // namespace
