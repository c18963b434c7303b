// The drawing view's selection and node selection: the two orders, undo only on edited documents,
// partners, empty text areas, notifications under hold-off, nodes and their pruning.

#include "canvas/CanvasFakes.h"
#include "document/LayerShape.h"
#include "model/VLDGroup.h"

#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

Ref<VLDLayer> activeLayer(const std::vector<std::string>& shapes) {
    return namedLayer("A", VLDLayer::kLayerStateActive, shapes);
}

// Graphics a1, a2 and a3, then a shape ("shape") holding a text ("text"), in one active layer.
Ref<VLDLayer> layerWithTextInShape() {
    const Ref<LayerShape> shape = layerShape(platform::makeRect(0, 0, 20, 20), "shape");
    const Ref<FakeTextArea> text = fakeTextArea("text", "words");
    text->container = shape.get();
    shape->registerConnectionFromGraphic(*text);
    Ref<VLDLayer> layer = activeLayer({"a1", "a2", "a3"});
    layer->addGraphic(shape);
    layer->addGraphic(text);
    return layer;
}

Graphics graphicsTagged(const CanvasFixture& f, const std::vector<std::string>& tags) {
    Graphics graphics;
    for (const std::string& tag : tags)
        graphics.push_back(f.ref(tag));
    return graphics;
}

} // namespace

TEST(DocumentViewSelection, UneditedDocumentsGetNoSelectionSteps) {
    CanvasFixture f({activeLayer({"a1", "a2"})});
    f.view->selectGraphicAction(f.ref("a1"));
    f.view->selectGraphics({f.ref("a2")});
    f.view->deselectGraphicAction(f.ref("a1"));
    f.view->clearSelectionAction();
    EXPECT_EQ(f.document->undoManager()->undoCount(), 0u);
    EXPECT_FALSE(f.document->isDocumentEdited());
    EXPECT_TRUE(f.view->selectedGraphics().empty());
}

TEST(DocumentViewSelection, NamedStepsUndoAndRedoOnEditedDocuments) {
    CanvasFixture f({activeLayer({"a1", "a2"})});
    f.edit();
    platform::UndoManager& undo = *f.document->undoManager();
    f.view->selectGraphicAction(f.ref("a1"));
    EXPECT_EQ(undo.undoActionName(), "Select");
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(f.graphic("a1").selected());
    EXPECT_TRUE(f.view->selectedGraphics().empty());
    ASSERT_TRUE(undo.redo());
    EXPECT_TRUE(f.graphic("a1").selected());
    EXPECT_EQ(graphicTags(f.view->selectedGraphics()), (std::vector<std::string>{"a1"}));

    f.view->selectGraphicsAction({f.ref("a2")});
    EXPECT_EQ(undo.undoActionName(), "Multiple Select");
    f.view->clearSelectionAction();
    EXPECT_EQ(undo.undoActionName(), "Clear selections");
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()), (std::vector<std::string>{"a1", "a2"}));
}

TEST(DocumentViewSelection, UndoNeverSelectsWhatWasNotSelected) {
    CanvasFixture f({activeLayer({"a1", "a2"})});
    f.edit();
    platform::UndoManager& undo = *f.document->undoManager();
    f.view->deselectGraphic(f.ref("a2"));
    f.view->deselectNode({7, 1});
    EXPECT_EQ(undo.undoCount(), 0u);
    f.view->selectGraphic(f.ref("a1"));
    undo.beginUndoGrouping();
    f.view->deselectGraphics({f.ref("a1"), f.ref("a2")});
    undo.endUndoGrouping();
    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(f.graphic("a1").selected());
    EXPECT_FALSE(f.graphic("a2").selected());
    EXPECT_EQ(graphicTags(f.view->selectedGraphics()), (std::vector<std::string>{"a1"}));
}

TEST(DocumentViewSelection, BatchSelectionsComeBackWholeOverRepeatedUndoAndRedo) {
    // Each inverse hands its list on to the one it registers: every round must still find all of them,
    // in the order they were selected in.
    CanvasFixture f({activeLayer({"a1", "a2", "a3"})});
    f.edit();
    platform::UndoManager& undo = *f.document->undoManager();
    f.view->selectGraphicsAction({f.ref("a3"), f.ref("a1")});
    f.view->clearSelectionAction();
    const std::vector<std::string> none;
    const std::vector<std::string> both = {"a3", "a1"};
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(undo.undo()) << "round " << round;
        EXPECT_EQ(graphicTags(f.view->selectedGraphics()), both) << "round " << round;
        EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()), (std::vector<std::string>{"a1", "a3"}))
            << "round " << round;
        ASSERT_TRUE(undo.undo()) << "round " << round;
        EXPECT_EQ(graphicTags(f.view->selectedGraphics()), none) << "round " << round;
        ASSERT_TRUE(undo.redo()) << "round " << round;
        EXPECT_EQ(graphicTags(f.view->selectedGraphics()), both) << "round " << round;
        ASSERT_TRUE(undo.redo()) << "round " << round;
        EXPECT_EQ(graphicTags(f.view->selectedGraphics()), none) << "round " << round;
        EXPECT_FALSE(f.graphic("a1").selected() || f.graphic("a3").selected()) << "round " << round;
    }
}

TEST(DocumentViewSelection, OrderedSelectionFollowsTheDocument) {
    CanvasFixture f({activeLayer({"a1", "a2", "a3"})});
    f.view->selectGraphic(f.ref("a3"));
    f.view->selectGraphic(f.ref("a1"));
    EXPECT_EQ(graphicTags(f.view->selectedGraphics()), (std::vector<std::string>{"a3", "a1"}));
    EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()), (std::vector<std::string>{"a1", "a3"}));
    f.view->selectGraphic(f.ref("a2"));
    EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()), (std::vector<std::string>{"a1", "a2", "a3"}));
    // The flag and the two lists stay in step.
    f.view->deselectGraphic(f.ref("a2"));
    EXPECT_FALSE(f.graphic("a2").selected());
    EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()), (std::vector<std::string>{"a1", "a3"}));
    // Selecting again changes nothing.
    f.view->selectGraphic(f.ref("a1"));
    EXPECT_EQ(f.view->selectedGraphics().size(), 2u);
}

TEST(DocumentViewSelection, GraphicsSelectedBeforeTheyAreInTheDrawingStayInTheOrderedList) {
    // As undo does: selected first, put back after. Selecting them again sorts them into the drawing's order.
    CanvasFixture f({activeLayer({"a1", "a2"})});
    const Ref<VLDGraphic> a2 = f.ref("a2");
    const Ref<VLDGraphic> lower = layerShape(platform::makeRect(0, 0, 20, 20), "lower");
    const Ref<VLDGraphic> upper = layerShape(platform::makeRect(10, 10, 20, 20), "upper");
    f.view->selectGraphic(a2);
    f.view->selectGraphics({upper, lower});
    EXPECT_EQ(f.view->orderedSelectedGraphics(), (Graphics{a2, upper, lower}));
    f.document->insertGraphic(lower, 0);
    f.document->insertGraphic(upper, 2);
    f.view->selectGraphics({lower, upper});
    EXPECT_EQ(f.view->selectedGraphics(), (Graphics{a2, upper, lower}));
    EXPECT_EQ(f.view->orderedSelectedGraphics(), (Graphics{lower, upper, a2}));
    f.view->deselectGraphics({upper});
    EXPECT_EQ(f.view->orderedSelectedGraphics(), (Graphics{lower, a2}));
}

TEST(DocumentViewSelection, BatchDeselectionsLeaveTheRestInBothOrders) {
    // A batch that is one of the two lists graphic for graphic empties it at once; any other batch is
    // taken out graphic by graphic. Either way both lists keep the rest in their own orders, and undo
    // selects again exactly the graphics that were selected.
    struct Case {
        const char* name;
        std::vector<std::string> selecting;
        std::vector<std::string> deselected;
        std::vector<std::string> selectedAfter;
        std::vector<std::string> orderedAfter;
    };
    const Case cases[] = {
        {"the selection in its own order", {"a3", "a1", "a2"}, {"a3", "a1", "a2"}, {}, {}},
        {"the selection in the drawing's order", {"a3", "a1", "a2"}, {"a1", "a2", "a3"}, {}, {}},
        {"both lists, selected in the drawing's order", {"a1", "a2", "a3"}, {"a1", "a2", "a3"}, {}, {}},
        {"the selection with one graphic twice", {"a3", "a1", "a2"}, {"a3", "a1", "a2", "a1"}, {}, {}},
        {"as many graphics, one unselected", {"a3", "a1", "a2"}, {"a3", "a1", "a4"}, {"a2"}, {"a2"}},
        {"part of the selection", {"a3", "a1", "a2"}, {"a3", "a2"}, {"a1"}, {"a1"}},
        {"the selection's first two", {"a3", "a1", "a2"}, {"a3", "a1"}, {"a2"}, {"a2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasFixture f({activeLayer({"a1", "a2", "a3", "a4"})});
        f.edit();
        platform::UndoManager& undo = *f.document->undoManager();
        f.view->selectGraphics(graphicsTagged(f, c.selecting));
        undo.beginUndoGrouping();
        f.view->deselectGraphics(graphicsTagged(f, c.deselected));
        undo.endUndoGrouping();
        EXPECT_EQ(graphicTags(f.view->selectedGraphics()), c.selectedAfter);
        EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()), c.orderedAfter);
        for (const std::string& tag : c.deselected)
            EXPECT_FALSE(f.graphic(tag).selected()) << tag;
        ASSERT_TRUE(undo.undo());
        EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()),
                  (std::vector<std::string>{"a1", "a2", "a3"}));
        EXPECT_FALSE(f.graphic("a4").selected());
    }
}

TEST(DocumentViewSelection, PartnersAreDeselectedBothWays) {
    for (bool fromShape : {true, false}) {
        SCOPED_TRACE(fromShape ? "deselect the shape" : "deselect the text");
        const Ref<LayerShape> shape = layerShape(platform::makeRect(0, 0, 20, 20), "shape");
        const Ref<FakeTextArea> text = fakeTextArea("text", "words");
        text->container = shape.get();
        shape->registerConnectionFromGraphic(*text);
        Ref<VLDLayer> layer = activeLayer({"a1"});
        layer->addGraphic(shape);
        CanvasFixture f({layer});
        f.view->selectGraphics({shape, text, f.ref("a1")});
        f.view->deselectGraphic(fromShape ? Ref<VLDGraphic>(shape) : Ref<VLDGraphic>(text));
        EXPECT_FALSE(shape->selected());
        EXPECT_FALSE(text->selected());
        EXPECT_EQ(graphicTags(f.view->selectedGraphics()), (std::vector<std::string>{"a1"}));
    }
}

TEST(DocumentViewSelection, GraphicsLeavingTogetherAreDeselectedWithTheirPartnersAndUndoSelectsThemAgain) {
    for (bool fromShape : {true, false}) {
        SCOPED_TRACE(fromShape ? "the shape leaves" : "the text leaves");
        const Ref<LayerShape> shape = layerShape(platform::makeRect(0, 0, 20, 20), "shape");
        const Ref<FakeTextArea> text = fakeTextArea("text", "words");
        text->container = shape.get();
        shape->registerConnectionFromGraphic(*text);
        Ref<VLDLayer> layer = activeLayer({"a1", "a2"});
        layer->addGraphic(shape);
        CanvasFixture f({layer});
        f.edit();
        platform::UndoManager& undo = *f.document->undoManager();
        f.view->selectGraphics({shape, text, f.ref("a1"), f.ref("a2")});
        undo.beginUndoGrouping();
        f.view->graphicsWillLeaveDocument(
            {fromShape ? Ref<VLDGraphic>(shape) : Ref<VLDGraphic>(text), f.ref("a1")});
        undo.endUndoGrouping();
        EXPECT_FALSE(shape->selected());
        EXPECT_FALSE(text->selected());
        EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()), (std::vector<std::string>{"a2"}));
        ASSERT_TRUE(undo.undo());
        EXPECT_TRUE(shape->selected());
        EXPECT_TRUE(text->selected());
        EXPECT_EQ(f.view->orderedSelectedGraphics().size(), 4u);
    }
}

TEST(DocumentViewSelection, GraphicsLeavingInAnyOrderLeaveTheRestSelectedAndUndoSelectsThemOnce) {
    // Graphics deselected as they are found are marked only when they come as a partner: the selection
    // lists must still lose exactly the graphics leaving, whether they are the whole selection, come
    // twice, or bring a partner that has its own turn later.
    struct Case {
        const char* name;
        std::vector<std::string> leaving;
        std::vector<std::string> selectedAfter;
    };
    const Case cases[] = {
        {"the whole selection", {"shape", "text", "a1", "a2"}, {}},
        {"the whole selection, the text first", {"text", "a1", "shape", "a2"}, {}},
        {"one graphic twice", {"a1", "a2", "a1"}, {"shape", "text"}},
        {"the text, the shape coming along", {"a1", "text"}, {"a2"}},
        {"unselected graphics only", {"a3"}, {"shape", "text", "a1", "a2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasFixture f({layerWithTextInShape()});
        f.edit();
        platform::UndoManager& undo = *f.document->undoManager();
        f.view->selectGraphics(graphicsTagged(f, {"shape", "text", "a1", "a2"}));
        undo.beginUndoGrouping();
        f.view->graphicsWillLeaveDocument(graphicsTagged(f, c.leaving));
        undo.endUndoGrouping();
        EXPECT_EQ(graphicTags(f.view->selectedGraphics()), c.selectedAfter);
        EXPECT_EQ(f.view->orderedSelectedGraphics().size(), c.selectedAfter.size());
        for (const char* tag : {"shape", "text", "a1", "a2", "a3"}) {
            const bool kept =
                std::find(c.selectedAfter.begin(), c.selectedAfter.end(), tag) != c.selectedAfter.end();
            EXPECT_EQ(f.graphic(tag).selected(), kept) << tag;
        }
        // Nothing deselected, nothing to undo here (the step below would be the selecting).
        if (c.selectedAfter.size() == 4)
            continue;
        ASSERT_TRUE(undo.undo());
        EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()),
                  (std::vector<std::string>{"a1", "a2", "shape", "text"}));
        EXPECT_EQ(f.view->selectedGraphics().size(), 4u);
        EXPECT_FALSE(f.graphic("a3").selected());
    }
}

TEST(DocumentViewSelection, TheWholeSelectionLeavingInItsOwnOrderEmptiesBothListsAndUndoSelectsItAgain) {
    // Both lists naming the graphics leaving, in their order, are let go of as the search goes; a partner
    // taken along before its own turn leaves the lists to be emptied after the search instead.
    struct Case {
        const char* name;
        std::vector<std::string> selection;
    };
    const Case cases[] = {
        {"plain graphics", {"a1", "a2"}},
        {"a shape and its text among them", {"a1", "a2", "shape", "text"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasFixture f({layerWithTextInShape()});
        f.edit();
        platform::UndoManager& undo = *f.document->undoManager();
        f.view->selectGraphics(graphicsTagged(f, c.selection));
        ASSERT_EQ(graphicTags(f.view->orderedSelectedGraphics()), c.selection);
        undo.beginUndoGrouping();
        f.view->graphicsWillLeaveDocument(graphicsTagged(f, c.selection));
        undo.endUndoGrouping();
        EXPECT_TRUE(f.view->selectedGraphics().empty());
        EXPECT_TRUE(f.view->orderedSelectedGraphics().empty());
        for (const std::string& tag : c.selection)
            EXPECT_FALSE(f.graphic(tag).selected()) << tag;
        ASSERT_TRUE(undo.undo());
        EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()), c.selection);
        EXPECT_EQ(f.view->selectedGraphics().size(), c.selection.size());
        for (const std::string& tag : c.selection)
            EXPECT_TRUE(f.graphic(tag).selected()) << tag;
        EXPECT_FALSE(f.graphic("a3").selected());
    }
}

TEST(DocumentViewSelection, GraphicsLeavingAfterAndBeforeAGroupAreAllDeselectedAndSelectedAgainOnUndo) {
    // Those before the group are deselected as they are found; the group's deselection reaches its
    // member, so it and those after it are deselected once the search is over.
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    const Ref<LayerShape> member = layerShape(platform::makeRect(0, 0, 20, 20), "member");
    group->groupAddGraphic(member);
    Ref<VLDLayer> layer = activeLayer({"a1", "a2", "a3"});
    layer->addGraphic(group);
    CanvasFixture f({layer});
    f.edit();
    platform::UndoManager& undo = *f.document->undoManager();
    f.view->selectGraphics({f.ref("a1"), group, f.ref("a2"), f.ref("a3")});
    ASSERT_TRUE(member->selected());
    undo.beginUndoGrouping();
    f.view->graphicsWillLeaveDocument({f.ref("a1"), group, f.ref("a2")});
    undo.endUndoGrouping();
    for (const Ref<VLDGraphic>& graphic : Graphics{f.ref("a1"), group, member, f.ref("a2")})
        EXPECT_FALSE(graphic->selected());
    EXPECT_EQ(graphicTags(f.view->selectedGraphics()), (std::vector<std::string>{"a3"}));
    EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()), (std::vector<std::string>{"a3"}));
    ASSERT_TRUE(undo.undo());
    for (const Ref<VLDGraphic>& graphic : Graphics{f.ref("a1"), group, member, f.ref("a2")})
        EXPECT_TRUE(graphic->selected());
    EXPECT_EQ(f.view->selectedGraphics().size(), 4u);
}

TEST(DocumentViewSelection, EmptyPlainTextAreaLeavesTheDrawingOnClear) {
    struct Case {
        const char* name;
        bool plain;
        const char* text;
        bool removed;
    };
    const Case cases[] = {
        {"empty plain text area", true, "", true},
        {"empty text area of a subclass", false, "", false},
        {"plain text area with text", true, "words", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<FakeTextArea> text = fakeTextArea("text", c.text, c.plain);
        Ref<VLDLayer> layer = activeLayer({"a1"});
        layer->addGraphic(text);
        CanvasFixture f({layer});
        f.edit();
        f.view->selectGraphic(text);
        f.view->clearSelectionAction();
        EXPECT_TRUE(f.view->selectedGraphics().empty());
        EXPECT_EQ(text->graphicLayerIndex() == platform::kNotFound, c.removed);
        EXPECT_EQ(layer->layerGraphics().size(), c.removed ? 1u : 2u);
        // The removal registers its own step; no "Clear selection" is named for it.
        EXPECT_EQ(f.document->undoManager()->undoActionName() == "Clear selection", !c.removed);
    }
}

TEST(DocumentViewSelection, HoldOffSilencesSelectingButNotDeselecting) {
    CanvasFixture f({activeLayer({"a1"})});
    NotificationLog log(f.view.get());
    f.window->pushHoldOffSync(kHoldOffAttributes);
    f.view->selectGraphic(f.ref("a1"));
    EXPECT_EQ(log.selectionChanges, 0);
    f.view->deselectGraphic(f.ref("a1"));
    EXPECT_EQ(log.selectionChanges, 1);
    f.window->popHoldOffSync();
    f.view->selectGraphic(f.ref("a1"));
    EXPECT_EQ(log.selectionChanges, 2);
}

TEST(DocumentViewSelection, RulerFollowsSingleSelectionsAndMultipleClears) {
    CanvasFixture f({activeLayer({"a1", "a2"})});
    f.view->selectGraphic(f.ref("a1"));
    f.view->selectGraphic(f.ref("a2"));
    f.view->clearSelection();
    // Loaded only for the first graphic; redrawing a member of a multiple selection updates its own.
    EXPECT_EQ(f.window->ruler.calls,
              (std::vector<std::string>{"load a1", "update a1", "update a2", "clear 2"}));
}

TEST(DocumentViewNodes, SelectAndDeselectNodesWithUndo) {
    CanvasFixture f({activeLayer({"a1"})});
    f.graphic("a1").setGraphicTag(7);
    f.view->selectGraphic(f.ref("a1"));
    // Unedited: no steps.
    f.view->selectNode({7, 3});
    EXPECT_EQ(f.document->undoManager()->undoCount(), 0u);
    f.view->deselectNode(VLDNode{7, 3});
    EXPECT_TRUE(f.view->selectedNodes().empty());

    f.edit();
    platform::UndoManager& undo = *f.document->undoManager();
    f.view->selectNode({7, 3});
    EXPECT_EQ(undo.undoActionName(), "Select Node");
    EXPECT_TRUE(f.view->selectedNode({7, 3}));
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(f.view->selectedNode({7, 3}));
    ASSERT_TRUE(undo.redo());
    EXPECT_TRUE(f.view->selectedNode({7, 3}));
    ASSERT_TRUE(undo.undo());
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(f.view->selectedNodes().size(), 1u);

    f.view->deselectAllNodes();
    EXPECT_EQ(undo.undoActionName(), "Deselect Node");
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(f.view->selectedNodes(), (std::vector<VLDNode>{{7, 3}}));
}

TEST(DocumentViewNodes, DeselectingTheGraphicTakesItsNodesAndUndoBringsThemBack) {
    CanvasFixture f({activeLayer({"a1", "a2"})});
    f.graphic("a1").setGraphicTag(7);
    f.graphic("a2").setGraphicTag(8);
    f.view->selectGraphics({f.ref("a1"), f.ref("a2")});
    f.view->selectNode({7, 1});
    f.view->selectNode({8, 2});
    f.view->selectNode({7, 5});
    f.edit();
    // One step, as the event that deselects makes it.
    f.document->undoManager()->beginUndoGrouping();
    f.view->deselectGraphic(f.ref("a1"));
    f.document->undoManager()->endUndoGrouping();
    EXPECT_EQ(f.view->selectedNodes(), (std::vector<VLDNode>{{8, 2}}));
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_TRUE(f.graphic("a1").selected());
    EXPECT_EQ(f.view->selectedNodes(), (std::vector<VLDNode>{{8, 2}, {7, 1}, {7, 5}}));
}

// A batch deselected lets go of all its graphics' nodes in one go: the others' nodes stay in their order,
// and the one undo step brings the graphics and their nodes back.
TEST(DocumentViewNodes, ABatchDeselectedTakesItsGraphicsNodesAndUndoBringsThemBack) {
    CanvasFixture f({activeLayer({"a1", "a2", "a3", "a4"})});
    const std::pair<const char*, std::uint32_t> tags[] = {{"a1", 7}, {"a2", 8}, {"a3", 9}, {"a4", 10}};
    for (const auto& [name, tag] : tags)
        f.graphic(name).setGraphicTag(tag);
    f.view->selectGraphics({f.ref("a1"), f.ref("a2"), f.ref("a3"), f.ref("a4")});
    for (const VLDNode& node : std::vector<VLDNode>{{7, 1}, {8, 2}, {9, 4}, {7, 5}, {10, 3}})
        f.view->selectNode(node);
    f.edit();
    f.document->undoManager()->beginUndoGrouping();
    f.view->deselectGraphics({f.ref("a1"), f.ref("a3"), f.ref("a4")});
    f.document->undoManager()->endUndoGrouping();
    EXPECT_EQ(f.view->selectedNodes(), (std::vector<VLDNode>{{8, 2}}));
    ASSERT_TRUE(f.document->undoManager()->undo());
    for (const char* name : {"a1", "a3", "a4"})
        EXPECT_TRUE(f.graphic(name).selected()) << name;
    EXPECT_EQ(f.view->selectedNodes(), (std::vector<VLDNode>{{8, 2}, {7, 1}, {9, 4}, {7, 5}, {10, 3}}));
    ASSERT_TRUE(f.document->undoManager()->redo());
    EXPECT_EQ(f.view->selectedNodes(), (std::vector<VLDNode>{{8, 2}}));
}

// Nodes leaving together (a node band shrinking) go in one pass: only those selected leave and come back,
// the others keep their order, and one undo step and its redo take them back and away again.
TEST(DocumentViewNodes, NodesDeselectedTogetherLeaveAsEachWouldAndComeBackInOneStep) {
    CanvasFixture f({activeLayer({"a1", "a2"})});
    f.graphic("a1").setGraphicTag(7);
    f.graphic("a2").setGraphicTag(8);
    f.view->selectGraphics({f.ref("a1"), f.ref("a2")});
    const std::vector<VLDNode> selected{{7, 1}, {8, 2}, {7, 5}, {8, 6}};
    for (const VLDNode& node : selected)
        f.view->selectNode(node);
    platform::UndoManager& undo = *f.document->undoManager();
    // Unedited: no step, as for one node.
    f.view->deselectNodes({{8, 6}});
    EXPECT_EQ(undo.undoCount(), 0u);
    f.view->selectNode({8, 6});

    f.edit();
    const std::size_t steps = undo.undoCount();
    undo.beginUndoGrouping();
    // {7, 9} was never selected; {8, 2} is named twice but selected once.
    f.view->deselectNodes({{8, 2}, {7, 9}, {7, 1}, {8, 2}});
    undo.endUndoGrouping();
    EXPECT_EQ(f.view->selectedNodes(), (std::vector<VLDNode>{{7, 5}, {8, 6}}));
    EXPECT_EQ(undo.undoActionName(), "Deselect Node");
    EXPECT_EQ(undo.undoCount(), steps + 1);
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(f.view->selectedNodes(), (std::vector<VLDNode>{{7, 5}, {8, 6}, {7, 1}, {8, 2}}));
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(f.view->selectedNodes(), (std::vector<VLDNode>{{7, 5}, {8, 6}}));
    f.view->deselectNodes({});
    f.view->deselectNodes({{7, 9}});
    EXPECT_EQ(undo.undoCount(), steps + 1);
}

TEST(DocumentViewNodes, LoadingGraphicsPrunesNodesOfUnselectedGraphics) {
    CanvasFixture f({activeLayer({"a1", "a2", "a3"})});
    f.graphic("a1").setGraphicTag(7);
    f.graphic("a2").setGraphicTag(8);
    f.graphic("a3").setGraphicTag(9);
    f.view->selectGraphics({f.ref("a1"), f.ref("a2")});
    // Nodes of a graphic that lost its selection by other means, and of no graphic at all.
    f.view->selectWithRedoNodes({{8, 1}, {9, 1}, {7, 2}, {8, 3}, {99, 1}});
    Graphics owners;
    f.view->loadGraphicsWithSelectedNodes(&owners);
    EXPECT_EQ(graphicTags(owners), (std::vector<std::string>{"a2", "a1"}));
    EXPECT_EQ(f.view->selectedNodes(), (std::vector<VLDNode>{{8, 1}, {7, 2}, {8, 3}}));
    std::vector<VLDNode> ofA2;
    EXPECT_TRUE(f.view->selectedNodes(&ofA2, 8));
    EXPECT_EQ(ofA2, (std::vector<VLDNode>{{8, 1}, {8, 3}}));
}

TEST(DocumentViewSelection, EndingTheEditOfAnEmptiedTextAreaRemovesIt) {
    for (bool emptied : {true, false}) {
        SCOPED_TRACE(emptied ? "emptied" : "with text");
        const Ref<LayerShape> shape = layerShape(platform::makeRect(0, 0, 20, 20), "shape");
        const Ref<FakeTextArea> text = fakeTextArea("text", emptied ? "" : "words");
        text->container = shape.get();
        shape->registerConnectionFromGraphic(*text);
        Ref<VLDLayer> layer = activeLayer({"a1"});
        layer->addGraphic(shape);
        CanvasFixture f({layer});
        f.view->selectGraphics({text, f.ref("a1")});
        f.view->setEditingGraphic(text.get());
        f.view->endEditing();
        EXPECT_EQ(f.view->editingGraphic(), nullptr);
        EXPECT_EQ(text->graphicLayerIndex() == platform::kNotFound, emptied);
        EXPECT_EQ(shape->textContained() == nullptr, emptied);
        EXPECT_EQ(f.view->selectedGraphics().empty(), emptied);
    }
}

TEST(DocumentViewSelection, BatchSelectionsShowTheFontOfTheFirstTextSelected) {
    // Looked for among the graphics a batch adds as it selects them; those selected before come first.
    CanvasFixture f({activeLayer({"a1"})});
    const auto textIn = [&f](double size) {
        const Ref<VLDTextArea> area = VLDTextArea::textAreaWithString("text", 200);
        const Ref<platform::MutableAttributedString> contents = area->vldContents()->mutableCopy();
        contents->addAttribute(platform::kFontAttributeName, platform::Font::defaultFont(size),
                               platform::makeRange(0, contents->length()));
        area->setVLDContentsWithMutableAttributedString(*contents);
        f.document->addGraphic(area);
        return area;
    };
    const Ref<VLDTextArea> small = textIn(10);
    const Ref<VLDTextArea> large = textIn(30);
    f.view->selectGraphics({f.ref("a1"), large, small});
    ASSERT_TRUE(f.canvas.shownFont);
    EXPECT_EQ(f.canvas.shownFont->pointSize(), 30);
    f.view->clearSelection();
    f.view->selectGraphic(small);
    f.view->selectGraphics({large});
    ASSERT_TRUE(f.canvas.shownFont);
    EXPECT_EQ(f.canvas.shownFont->pointSize(), 10);
}

TEST(DocumentViewSelection, FontPanelAndDetailsDrawerNeedAFont) {
    CanvasFixture f({activeLayer({"a1"})});
    f.view->selectGraphic(f.ref("a1"));
    EXPECT_EQ(f.canvas.fontShows, 0);
    EXPECT_TRUE(f.window->details.syncs.empty());
    f.canvas.newFont = platform::Font::defaultFont();
    f.view->deselectGraphic(f.ref("a1"));
    EXPECT_EQ(f.canvas.fontShows, 1);
    EXPECT_EQ(f.window->details.syncs, (std::vector<std::string>{std::string(kSyncGDetailsDrawer)}));
    // Held off, nothing follows.
    f.window->attributesHoldOff = true;
    f.view->selectGraphic(f.ref("a1"));
    EXPECT_EQ(f.canvas.fontShows, 1);
}

// An undo putting back a step over many layers meets one layer at a time: a graphic there leaves the
// selection, a batch of two also takes one from the middle, and another is selected. The selection ends
// as the step leaves it, sorted in the drawing's order when read, and the font panel follows it once, as
// the step ends, where it followed every layer's change (going over the whole selection at each).
TEST(DocumentViewSelection, AStepUndoneALayerAtATimeLeavesTheSelectionInOrderAndShowsItsFontOnce) {
    constexpr int kLayers = 12;
    std::vector<Ref<VLDLayer>> layers;
    for (int i = 0; i < kLayers; ++i)
        layers.push_back(namedLayer("L" + std::to_string(i),
                                    i == 0 ? VLDLayer::kLayerStateActive : VLDLayer::kLayerStateOn,
                                    {"a" + std::to_string(i), "b" + std::to_string(i)}));
    CanvasFixture f(layers);
    f.canvas.newFont = platform::Font::defaultFont();
    Graphics as, bs;
    for (int i = 0; i < kLayers; ++i) {
        as.push_back(f.ref("a" + std::to_string(i)));
        bs.push_back(f.ref("b" + std::to_string(i)));
    }
    f.view->selectGraphics(as);
    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();
    undo.beginUndoGrouping();
    for (int i = 0; i < kLayers; ++i)
        undo.registerUndo(&f, [&f, &as, &bs, i] {
            f.view->graphicsWillLeaveDocument(i == kLayers - 1 ? Graphics{as[i], as[3]} : Graphics{as[i]});
            f.view->selectGraphics({bs[i]});
        });
    undo.endUndoGrouping();
    const int shown = f.canvas.fontShows;
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(f.canvas.fontShows, shown + 1);
    // Selected last layer first, as the step ran.
    EXPECT_EQ(f.view->selectedGraphics(), Graphics(bs.rbegin(), bs.rend()));
    // The active layer's graphic first, as the drawing's order for selection has it, selected last.
    Graphics expected{bs.front()};
    expected.insert(expected.end(), bs.rbegin(), bs.rend() - 1);
    EXPECT_EQ(f.view->orderedSelectedGraphics(), expected);
    for (const Ref<VLDGraphic>& a : as)
        EXPECT_FALSE(a->selected()) << a->graphicTagString();
    // Outside a step the panel follows each change.
    f.view->deselectGraphic(bs[0]);
    EXPECT_EQ(f.canvas.fontShows, shown + 2);
}
