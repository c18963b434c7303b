/*
 * Checks how an inspector outline turns rows into drag data, and drops back into moves within the
 * drawing. writeItems archives a dragged row as a tag tree, a list of tags from the document down
 * to the layer or graphic. validateDrop and acceptDrop look those tags up again, so data that is
 * malformed or from another drawing must be refused. Rows run from the front-most graphic to the
 * back-most while layerGraphics() runs the other way, and the expected values use both orders.
 */
#include "panels/VLDDataSourceGInspector.h"

#include "panels/InspectorFixtures.h"
#include "panels/VLDGRecord.h"

#include "model/VLDGroup.h"

#include "platform/ArchiveStream.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// Member order matters: root takes its document from drawing, and source gets a plain pointer to
// root, so each is built after the one it uses and destroyed before it. Layer rows 0 and 1 are A
// and B.
struct Outline {
    InspectorDrawing drawing;
    Ref<VLDGRecord> root = platform::make<VLDGRecord>(Ref<VLDDocument>::retaining(drawing.document.get()));
    VLDDataSourceGInspector source;

    Outline() { source.setRootGRecord(root.get()); }
    VLDGRecord* layerRow(std::size_t index) const { return root->gPropertyChildAtIndex(index); }
    // Row i of layer row l counts from the front.
    VLDGRecord* row(std::size_t l, std::size_t i) const { return layerRow(l)->gPropertyChildAtIndex(i); }
    // Joins the tags in layerGraphics() order, so the last one in the text is the front-most
    // graphic.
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
    // A layer's tree stops at the layer: document tag and layer tag, with no third entry.
    EXPECT_EQ((*trees)[1].size(), 2u);
}

TEST(VLDDataSourceGInspector, DropsAreRefusedWhereTheyWouldNotMoveAnything) {
    Outline outline;
    // Rows of layer A from the front: g4 g3 g2 g1 g0.
    const platform::PlistData g3 = outline.source.writeItems({outline.row(0, 1)});
    const platform::PlistData layerB = outline.source.writeItems({outline.layerRow(1)});
    platform::PlistData notTrees;
    // A readable archive that holds a plain string instead of a list of trees, so unpacking
    // succeeds and the check of its shape has to refuse it.
    platform::archivedDataWithValue(platform::PlistValue::string("g3"), &notTrees, nullptr);
    struct Case {
        const char* drop;
        const platform::PlistData* dragged;
        VLDGRecord* item;
        std::int64_t index;
        bool accepted;
    };
    // index is a gap between rows, and -1 means onto the item itself. g3 is row 1 of layer A, so
    // gaps 1 and 2 are its own two sides and change nothing, while gap 3 lies below g2 and moves
    // it. A null item stands for the top level. Validating moves nothing, so the cases can share
    // one outline.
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
        // Row 3 of g4 g3 g2 g1 g0 is g1, which ends up last in the back-to-front list.
        ASSERT_TRUE(outline.source.acceptDrop(outline.source.writeItems({outline.row(0, 3)}),
                                              outline.layerRow(0), -1));
        EXPECT_EQ(outline.graphicsOf("A"), "g0 g2 g3 g4 g1");
    }
    {
        // Two rows onto another layer: both move there, the last dragged first.
        Outline outline;
        // Rows 0 and 4 are g4 and g0. Placing g0 first and then g4 in front of it keeps their
        // order to each other, so B reads b0 g0 g4.
        ASSERT_TRUE(outline.source.acceptDrop(
            outline.source.writeItems({outline.row(0, 0), outline.row(0, 4)}), outline.layerRow(1), -1));
        EXPECT_EQ(outline.graphicsOf("A"), "g1 g2 g3");
        EXPECT_EQ(outline.graphicsOf("B"), "b0 g0 g4");
    }
}

TEST(VLDDataSourceGInspector, DraggedDataIsCheckedBeforeAnythingMoves) {
    InspectorDrawing drawing;
    // A group of g3 and g4 at the top of layer A: its row is row 0, its members below it.
    VLDLayer& a = drawing.layer("A");
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGraphicTagString("grp");
    // The references are copied out first: removeGraphic changes the list they come from, and the
    // copies keep both graphics alive until the group takes them.
    const std::vector<Ref<VLDGraphic>> members{a.layerGraphics()[3], a.layerGraphics()[4]};
    for (const Ref<VLDGraphic>& member : members)
        a.removeGraphic(*member);
    group->setGroupArray(members);
    a.addGraphic(group);
    const Ref<VLDGRecord> root =
        platform::make<VLDGRecord>(Ref<VLDDocument>::retaining(drawing.document.get()));
    VLDDataSourceGInspector source;
    source.setRootGRecord(root.get());
    VLDGRecord* layerRow = root->gPropertyChildAtIndex(0);
    VLDGRecord* groupRow = layerRow->gPropertyChildAtIndex(0);
    ASSERT_EQ(groupRow->targetGraphic(), group.get());
    VLDGRecord* member = groupRow->gPropertyChildAtIndex(0);
    ASSERT_NE(member, nullptr);
    EXPECT_FALSE(source.validateDrop(source.writeItems({groupRow}), member, -1))
        << "a group never drops into its own member";
    // The group is row 0, so row 1 is g2, a graphic outside the group that may be dropped into it.
    EXPECT_TRUE(source.validateDrop(source.writeItems({layerRow->gPropertyChildAtIndex(1)}), groupRow, -1));

    const auto archived = [](platform::PlistValue value) {
        platform::PlistData data;
        platform::archivedDataWithValue(value, &data, nullptr);
        return data;
    };
    const std::string documentTag = drawing.document->getDocumentTagString();
    const std::string layerTag = a.getLayerTagString();
    const auto tree = [](std::vector<std::string> tags) {
        platform::PlistArray list;
        for (std::string& tag : tags)
            list.push_back(platform::PlistValue::string(std::move(tag)));
        return platform::PlistValue::array(std::move(list));
    };
    // The first four entries have the wrong shape. The last three are well-formed trees in which
    // one tag matches nothing here: the graphic, the layer or the document.
    const struct {
        const char* data;
        platform::PlistData bytes;
    } refused[] = {
        {"not an array", archived(platform::PlistValue::string("g1"))},
        {"no trees", archived(platform::PlistValue::array({}))},
        {"an empty tree", archived(platform::PlistValue::array({tree({})}))},
        {"a tree of tags, not a list",
         archived(platform::PlistValue::array({platform::PlistValue::string("x")}))},
        {"a graphic of nothing",
         archived(platform::PlistValue::array({tree({documentTag, layerTag, "none"})}))},
        {"a layer of nothing", archived(platform::PlistValue::array({tree({documentTag, "none", "g1"})}))},
        {"another drawing", archived(platform::PlistValue::array({tree({"other", layerTag, "g1"})}))},
    };
    const std::string before = graphicTags(a.layerGraphics()).back();
    for (const auto& c : refused) {
        EXPECT_FALSE(source.validateDrop(c.bytes, root->gPropertyChildAtIndex(1), -1)) << c.data;
        // acceptDrop is called although validateDrop refused, so it has to check the data itself
        // before it moves a graphic.
        EXPECT_FALSE(source.acceptDrop(c.bytes, root->gPropertyChildAtIndex(1), -1)) << c.data;
    }
    EXPECT_EQ(graphicTags(a.layerGraphics()).back(), before);
    EXPECT_EQ(drawing.layer("B").layerGraphics().size(), 1u) << "nothing moved";
}
