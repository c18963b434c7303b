#include "panels/VLDDataSourceGInspector.h"

#include "panels/InspectorFixtures.h"
#include "panels/VLDGRecord.h"

#include "platform/ArchiveStream.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

struct Outline {
    InspectorDrawing drawing;
    Ref<VLDGRecord> root = platform::make<VLDGRecord>(Ref<VLDDocument>::retaining(drawing.document.get()));
    VLDDataSourceGInspector source;

    Outline() { source.setRootGRecord(root.get()); }
    VLDGRecord* layerRow(std::size_t index) const { return root->gPropertyChildAtIndex(index); }
    // Row i of layer row l counts from the front.
    VLDGRecord* row(std::size_t l, std::size_t i) const { return layerRow(l)->gPropertyChildAtIndex(i); }
    std::string graphicsOf(const std::string& name) const {
        std::string text;
        for (const std::string& tag : graphicTags(drawing.layer(name).layerGraphics()))
            text += (text.empty() ? "" : " ") + tag;
        return text;
    }
};

} // namespace

TEST(VLDDataSourceGInspector, TagTreesNameRowsFromTheDocumentDown) {
    Outline outline;
    const std::string documentTag = outline.drawing.document->getDocumentTagString();
    const std::string layerTag = outline.drawing.layer("B").getLayerTagString();
    EXPECT_EQ(outline.source.tagTreeForItem(outline.layerRow(1)),
              (VLDDataSourceGInspector::TagTree{documentTag, layerTag}));
    EXPECT_EQ(outline.source.tagTreeForItem(outline.row(1, 0)),
              (VLDDataSourceGInspector::TagTree{documentTag, layerTag, "b0"}));
    const std::optional<std::vector<VLDDataSourceGInspector::TagTree>> trees =
        VLDDataSourceGInspector::draggedTrees(
            outline.source.writeItems({outline.row(1, 0), outline.layerRow(2)}));
    ASSERT_TRUE(trees);
    ASSERT_EQ(trees->size(), 2u);
    EXPECT_EQ((*trees)[0].back(), "b0");
    EXPECT_EQ((*trees)[1].size(), 2u);
}

TEST(VLDDataSourceGInspector, DropsAreRefusedWhereTheyWouldNotMoveAnything) {
    Outline outline;
    // Rows of layer A from the front: g4 g3 g2 g1 g0.
    const platform::PlistData g3 = outline.source.writeItems({outline.row(0, 1)});
    const platform::PlistData layerB = outline.source.writeItems({outline.layerRow(1)});
    platform::PlistData notTrees;
    platform::archivedDataWithValue(platform::PlistValue::string("g3"), &notTrees, nullptr);
    struct Case {
        const char* drop;
        const platform::PlistData* dragged;
        VLDGRecord* item;
        std::int64_t index;
        bool accepted;
    };
    const Case cases[] = {
        {"onto its own layer", &g3, outline.layerRow(0), -1, true},
        {"onto another layer", &g3, outline.layerRow(1), -1, true},
        {"just before itself", &g3, outline.layerRow(0), 1, false},
        {"just after itself", &g3, outline.layerRow(0), 2, false},
        {"two rows further down", &g3, outline.layerRow(0), 3, true},
        {"onto itself", &g3, outline.row(0, 1), -1, false},
        {"onto a plain graphic", &g3, outline.row(0, 0), -1, false},
        {"a layer row onto a layer", &layerB, outline.layerRow(0), -1, false},
        {"at the top level", &g3, nullptr, 0, false},
        {"data of no rows", &notTrees, outline.layerRow(0), -1, false},
        {"no data", nullptr, outline.layerRow(0), -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            outline.source.validateDrop(c.dragged ? *c.dragged : platform::PlistData(), c.item, c.index),
            c.accepted)
            << c.drop;
}

TEST(VLDDataSourceGInspector, AcceptedDropsMoveTheDraggedGraphics) {
    {
        // Onto its own layer row: the graphic becomes the layer's front-most.
        Outline outline;
        ASSERT_TRUE(outline.source.acceptDrop(outline.source.writeItems({outline.row(0, 3)}),
                                              outline.layerRow(0), -1));
        EXPECT_EQ(outline.graphicsOf("A"), "g0 g2 g3 g4 g1");
    }
    {
        // Two rows onto another layer: both move there, the last dragged first.
        Outline outline;
        ASSERT_TRUE(outline.source.acceptDrop(
            outline.source.writeItems({outline.row(0, 0), outline.row(0, 4)}), outline.layerRow(1), -1));
        EXPECT_EQ(outline.graphicsOf("A"), "g1 g2 g3");
        EXPECT_EQ(outline.graphicsOf("B"), "b0 g0 g4");
    }
}
