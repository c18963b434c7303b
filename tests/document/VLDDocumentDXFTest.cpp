#include "document/VLDDocumentDXF.h"

#include "DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Ref;

namespace {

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
        text->setBoundsTextArea(platform::makeRect(10, 20, 120, 80));
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName(std::string("A"));
        layer->addGraphic(rectangle);
        layer->addGraphic(text);
        const Ref<VLDDocument> document = documentWithLayers({layer});
        dxfAdjust(*document, row.offset, row.scale);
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
        EXPECT_EQ(text->hiddenBounds().size.width < 100, row.expected.size.width < 100) << row.what;
    }
}

} // namespace
