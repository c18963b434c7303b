/*
 * Checks how a drop in the document inspector's outline changes the drawing, for layers, graphics
 * and group members. A test builds a small document, turns a tag into the path from the document
 * down to that item, and hands that path, a target path and a row to VLDDocumentInspectorDrops.
 * The result is read back as a space-separated string of names or tags and compared, often again
 * after an undo. Rows count from the top while graphics are stored bottom-up, so most expected
 * strings turn on that reversal.
 */
#include "document/VLDDocument.h"

#include "document/DocumentFakes.h"
#include "document/LayerShape.h"
#include "document/VLDDocumentInspectorDrops.h"
#include "model/VLDGroup.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <string>

using platform::Ref;

namespace {

using Path = std::vector<std::string>;

// Layers A (active), B and C from the top down; A holds g0 … g4 bottom-up, B holds b0, C holds c0.
struct Outline {
    // Declared before the document, so both fakes are constructed before it and outlive the
    // reference held here.
    FakeLayerAppHooks layerAppHooks;
    FakeDocumentAppHooks services;
    Ref<VLDDocument> document;
    // Borrowed from the document, so it is usable only while the document lives.
    platform::UndoManager* undo = nullptr;

    Outline() {
        document =
            documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive, {"g0", "g1", "g2", "g3", "g4"}),
                                namedLayer("B", VLDLayer::kLayerStateOn, {"b0"}),
                                namedLayer("C", VLDLayer::kLayerStateOff, {"c0"})});
        undo = document->undoManager();
    }
    // The name must belong to a layer of the document: the lookup result is dereferenced without a
    // check.
    VLDLayer& layer(const std::string& name) const { return *document->layerWithName(name); }
    // A tag that isn't found records a failure but doesn't stop the test, which is why callers
    // assert the path's size before indexing into it.
    Path path(const std::string& tag) const {
        Path tree;
        EXPECT_TRUE(document->buildItemTagTree(&tree, tag)) << tag;
        return tree;
    }
    Path layerPath(const std::string& name) const { return path(layer(name).getLayerTagString()); }
    std::string order() const { return tagsOf(layerNames(document->layers())); }
    std::string graphicsOf(const std::string& name) const {
        return tagsOf(graphicTags(layer(name).layerGraphics()));
    }
    // Puts a space only between entries, so an empty list gives "" and {"g0", "g1"} gives "g0 g1".
    static std::string tagsOf(const std::vector<std::string>& tags) {
        std::string text;
        for (const std::string& tag : tags)
            text += (text.empty() ? "" : " ") + tag;
        return text;
    }
};

} // namespace

TEST(VLDDocumentInspectorDrops, LayerDropsReorderWithUndo) {
    struct Case {
        const char* layer;
        std::int64_t row;
        const char* order;
    };
    const Case cases[] = {
        {"C", 0, "C A B"},
        {"A", 3, "B C A"},
        {"A", 1, "A B C"},
        {"B", -1, "B A C"},
    };
    for (const Case& c : cases) {
        // A new outline per case, so each starts from "A B C" with no undo steps of an earlier
        // case.
        Outline outline;
        const Path item = outline.layerPath(c.layer);
        // Document tag, then layer tag. The target {item[0]} is therefore the document itself,
        // which makes the drop a reordering of layers.
        ASSERT_EQ(item.size(), 2u);
        EXPECT_TRUE(VLDDocumentInspectorDrops(*outline.document).performDropTagTree(item, {item[0]}, c.row))
            << c.layer << c.row;
        // The row is a gap counted before the layer is taken out. A at row 3 goes below C, and
        // once A is removed that is index 2. A at row 1 is the gap just under itself, so the order
        // stays, yet the drop still succeeds and registers an undo step. Row -1 puts B at the top.
        EXPECT_EQ(outline.order(), c.order) << c.layer << c.row;
        EXPECT_EQ(outline.undo->undoActionName(), "Re-order Layers");
        ASSERT_TRUE(outline.undo->undo());
        EXPECT_EQ(outline.order(), "A B C");
    }
    // Rows outside the outline change nothing.
    Outline outline;
    const Path item = outline.layerPath("A");
    // With three layers the accepted rows run from -1 to 3, so 4 and -2 are the nearest values on
    // either side that must be refused.
    EXPECT_FALSE(VLDDocumentInspectorDrops(*outline.document).performDropTagTree(item, {item[0]}, 4));
    EXPECT_FALSE(VLDDocumentInspectorDrops(*outline.document).performDropTagTree(item, {item[0]}, -2));
    EXPECT_EQ(outline.order(), "A B C");
    // A refused drop must leave no empty step on the undo stack.
    EXPECT_FALSE(outline.undo->canUndo());
}

TEST(VLDDocumentInspectorDrops, RowsWithinALayerMapToPaintingIndices) {
    struct Case {
        const char* graphic;
        std::int64_t row;
        const char* graphics;
    };
    // Rows list g4 first: row 5 is below the last row, the bottom of the layer.
    const Case cases[] = {
        {"g4", 5, "g4 g0 g1 g2 g3"},
        {"g4", 4, "g0 g4 g1 g2 g3"},
        {"g0", 0, "g1 g2 g3 g4 g0"},
    };
    for (const Case& c : cases) {
        Outline outline;
        const Path item = outline.path(c.graphic);
        ASSERT_EQ(item.size(), 3u);
        EXPECT_TRUE(
            VLDDocumentInspectorDrops(*outline.document).performDropTagTree(item, {item[0], item[1]}, c.row));
        // The painting index is the count minus the row, less one if the graphic came from below
        // that point. With five graphics, g4 at row 4 gives index 1, just above g0. For g0 at row
        // 0 the index is 5, which becomes 4 once g0 itself is removed.
        EXPECT_EQ(outline.graphicsOf("A"), c.graphics) << c.graphic << " to row " << c.row;
    }
}

TEST(VLDDocumentInspectorDrops, DropInAnotherLayerKeepsTheActiveLayerAndUndoesAsOne) {
    Outline outline;
    // Index 1 paints b1 above b0, so b1 is row 0 and b0 is row 1. The insertion comes before the
    // undo group opens, so the undo below reverts the drop alone.
    outline.layer("B").insertGraphic(layerShape(platform::makeRect(0, 0, 1, 1), "b1"), 1);
    const Path item = outline.path("b1");
    outline.undo->beginUndoGrouping();
    EXPECT_TRUE(VLDDocumentInspectorDrops(*outline.document).performDropTagTree(item, {item[0], item[1]}, 2));
    outline.undo->endUndoGrouping();
    EXPECT_EQ(outline.graphicsOf("B"), "b1 b0");
    // Working on a layer that isn't active must neither activate it nor change its state.
    EXPECT_EQ(outline.document->activeLayer(), &outline.layer("A"));
    EXPECT_EQ(outline.layer("B").layerState(), VLDLayer::kLayerStateOn);
    ASSERT_TRUE(outline.undo->undo());
    EXPECT_EQ(outline.graphicsOf("B"), "b0 b1");
    EXPECT_EQ(outline.document->activeLayer(), &outline.layer("A"));

    // Between layers: the graphic lands at the row's painting index of the target.
    const Path moved = outline.path("g2");
    EXPECT_TRUE(
        VLDDocumentInspectorDrops(*outline.document).performDropTagTree(moved, outline.layerPath("C"), 0));
    // C holds one graphic, so row 0 means index 1, above c0, even though the layer is off.
    EXPECT_EQ(outline.graphicsOf("C"), "c0 g2");
}

TEST(VLDDocumentInspectorDrops, PathsRunFromTheDocumentDownAndForeignPathsAreRefused) {
    Outline outline;
    const Path hidden = outline.path("c0");
    ASSERT_EQ(hidden.size(), 3u);
    EXPECT_EQ(hidden[0], outline.document->getDocumentTagString());
    EXPECT_EQ(hidden[1], outline.layer("C").getLayerTagString());
    EXPECT_EQ(hidden[2], "c0");
    Path missing = {"kept"};
    EXPECT_FALSE(outline.document->buildItemTagTree(&missing, "nowhere"));
    EXPECT_EQ(missing, Path{"kept"});

    Path foreign = outline.layerPath("C");
    // Only the document tag differs, so the refusal rests on the first path element even though
    // the layer tag is a real one.
    foreign[0] = "another drawing";
    EXPECT_FALSE(VLDDocumentInspectorDrops(*outline.document).performDropTagTree(foreign, {foreign[0]}, 0));
    EXPECT_EQ(outline.order(), "A B C");

    // A graphic from outside lands in the layer at the row's painting index, with undo.
    const Ref<LayerShape> dropped = layerShape(platform::makeRect(0, 0, 1, 1), "new");
    EXPECT_TRUE(
        VLDDocumentInspectorDrops(*outline.document).performDropGraphic(dropped, outline.layerPath("B"), 0));
    // Compares pointers: the layer must hold the very object that was dropped, and the back of the
    // list is the topmost graphic.
    EXPECT_EQ(outline.layer("B").layerGraphics().back().get(), dropped.get());
}

namespace {

// Layer B of the outline with group "grp" (members m0, m1, m2 bottom-up) and group "solo" (member s0).
struct GroupOutline : Outline {
    // The fixture keeps its own references, so a test can still inspect a group after a drop has
    // removed it from its layer.
    Ref<VLDGroup> grp = platform::make<VLDGroup>();
    Ref<VLDGroup> solo = platform::make<VLDGroup>();

    GroupOutline() {
        grp->setGraphicTagString("grp");
        for (const char* tag : {"m0", "m1", "m2"})
            grp->groupAddGraphic(layerShape(platform::makeRect(0, 0, 1, 1), tag));
        solo->setGraphicTagString("solo");
        solo->groupAddGraphic(layerShape(platform::makeRect(0, 0, 1, 1), "s0"));
        layer("B").insertGraphic(grp, 1);
        layer("B").insertGraphic(solo, 2);
        grp->setGraphicDocument(document.get());
        solo->setGraphicDocument(document.get());
        // Distinct numeric tags, so no graphic is re-tagged when it enters a layer or a group.
        std::uint32_t next = 1;
        // A group is numbered before its members: g0 to g4 get 1 to 5, b0 6, grp 7, its members 8
        // to 10, solo 11, s0 12 and c0 13.
        for (const char* name : {"A", "B", "C"})
            for (const Ref<VLDGraphic>& graphic : layer(name).layerGraphics()) {
                graphic->setGraphicTag(next++);
                if (const auto* group = dynamic_cast<const VLDGroup*>(graphic.get()))
                    for (const Ref<VLDGraphic>& member : group->groupArray())
                        member->setGraphicTag(next++);
            }
    }
    static std::string membersOf(const VLDGroup& group) { return tagsOf(graphicTags(group.groupArray())); }
    // Runs a drop as one undo step.
    bool drop(const Path& item, const Path& target, std::int64_t row) {
        // The group is closed whether or not the drop succeeds, so begin and end stay balanced.
        undo->beginUndoGrouping();
        const bool done = VLDDocumentInspectorDrops(*document).performDropTagTree(item, target, row);
        undo->endUndoGrouping();
        return done;
    }
};

} // namespace

TEST(VLDDocumentInspectorDrops, MembersMoveWithinIntoOutOfAndBetweenGroups) {
    GroupOutline outline;
    const Path member = outline.path("m0");
    ASSERT_EQ(member.size(), 4u);
    EXPECT_EQ(member[2], "grp");
    // Can be reused throughout, because grp stays in layer B and never runs empty here. Paths of
    // moved items are looked up afresh, since their parents change.
    const Path grpPath = outline.path("grp");

    // Row 0 is the topmost member.
    EXPECT_TRUE(outline.drop(member, grpPath, 0));
    EXPECT_EQ(outline.membersOf(*outline.grp), "m1 m2 m0");

    // Into a group from a layer, and back out to a layer.
    EXPECT_TRUE(outline.drop(outline.path("g2"), grpPath, 3));
    // Row 3 of a three-member group is below its last row, hence index 0, the bottom.
    EXPECT_EQ(outline.membersOf(*outline.grp), "g2 m1 m2 m0");
    EXPECT_EQ(outline.graphicsOf("A"), "g0 g1 g3 g4");
    EXPECT_TRUE(outline.drop(outline.path("m1"), outline.layerPath("A"), 0));
    EXPECT_EQ(outline.graphicsOf("A"), "g0 g1 g3 g4 m1");
    EXPECT_EQ(outline.membersOf(*outline.grp), "g2 m2 m0");

    // Between groups.
    EXPECT_TRUE(outline.drop(outline.path("m2"), outline.path("solo"), 0));
    // solo has one member, so row 0 is index 1, above s0.
    EXPECT_EQ(outline.membersOf(*outline.solo), "s0 m2");
    EXPECT_EQ(outline.membersOf(*outline.grp), "g2 m0");
}

TEST(VLDDocumentInspectorDrops, AGroupEmptiedByADropIsDeletedAndUndoBringsItBack) {
    struct Case {
        const char* name;
        bool toLayer;
    };
    for (const Case c : {Case{"out to a layer", true}, Case{"into another group", false}}) {
        GroupOutline outline;
        const Path target = c.toLayer ? outline.layerPath("A") : outline.path("grp");
        // s0 is the only member of solo, so moving it out empties the group.
        EXPECT_TRUE(outline.drop(outline.path("s0"), target, 0)) << c.name;
        EXPECT_EQ(outline.graphicsOf("B"), "b0 grp") << c.name;
        EXPECT_TRUE(outline.solo->groupArray().empty()) << c.name;
        // One undo has to restore both the member and the deleted group, at its old place above
        // grp.
        ASSERT_TRUE(outline.undo->undo()) << c.name;
        EXPECT_EQ(outline.graphicsOf("B"), "b0 grp solo") << c.name;
        EXPECT_EQ(outline.membersOf(*outline.solo), "s0") << c.name;
        // Both possible targets are checked in either case, so the one that received s0 must have
        // lost it again and the other must be untouched.
        EXPECT_EQ(outline.graphicsOf("A"), "g0 g1 g2 g3 g4") << c.name;
        EXPECT_EQ(outline.membersOf(*outline.grp), "m0 m1 m2") << c.name;
    }
}
