/*
 * Drives the graphic inspector's commands on a real drawing: taking the selection from the canvas,
 * restacking, zooming, copying and renaming. A test picks rows by writing to outline.selected,
 * calls the panel, then checks the document, the outline or the pasteboard. Two orders meet here:
 * a layer's graphics are stored bottom-up, while the panel's rows run front to back, so index i of
 * the 30 squares is row 29 - i. Rows are made anew when records are invalidated, so the helpers
 * look them up on each call instead of keeping pointers.
 */
#include "document/LayerShape.h"
#include "panels/VLDGInspectorPanel.h"

#include "panels/InspectorFixtures.h"
#include "panels/VLDGNameChange.h"
#include "panels/VLDGRecord.h"
#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/VLDLayer.h"
#include "document/VLDLayersPasteboard.h"
#include "model/GraphicDocument.h"
#include "model/GraphicInspector.h"
#include "model/GraphicLayer.h"
#include "model/GraphicTagFake.h"
#include "model/GraphicTagGenerator.h"
#include "window/VLDLayersTableView.h"

#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// A drawing window whose active layer "Front" holds 30 squares above a layer "Back" of 2; the panel
// inspects it with a fake outline whose selection the test sets.
class GearTest : public WindowFixture {
protected:
    void SetUp() override {
        // Layers and graphics take tags as in the program, where they tell rows apart.
        tags.emplace([this](std::uint32_t* tag) {
            // A caller that passes a pointer uses up two numbers: the first such call stores 1 and
            // returns "T2". A call with null uses one, so no number is issued twice in a test.
            if (tag)
                *tag = ++issued;
            return "T" + std::to_string(++issued);
        });
        // The tag generator is already in place at this point, so layers and graphics made by the
        // base fixture draw their tags from it too.
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        VLDLayer* front = document->activeLayer();
        front->setLayerName("Front");
        const Ref<VLDLayer> back = namedLayer("Back", VLDLayer::kLayerStateOn, {"b0", "b1"});
        // Inserting at the end of the list puts "Back" behind "Front", as row 1. "Front" stays the
        // active layer, so the squares added next go into it.
        document->insertLayer(back, document->layers().size());
        for (int i = 0; i < 30; ++i)
            document->addGraphic(layerShape(platform::makeRect(10 * i, 0, 8, 8), "s" + std::to_string(i)));
        panel.setOutline(&outline);
        panel.showVLDGInspectorPanelAction();
        panel.setInspectingDocument(document.get());
    }
    void TearDown() override {
        // The panel lets go of the document before the base fixture tears the window down. The tag
        // generator is dropped last, after everything that might still ask it for a tag.
        panel.setInspectingDocument(nullptr);
        panel.clearWatchRecords();
        WindowFixture::TearDown();
        tags.reset();
    }
    std::optional<GraphicTagFake> tags;

    VLDDocumentView& drawing() const { return *controller->documentView(); }
    VLDGRecord* layerRow(std::size_t index) const {
        return panel.rootGRecord()->gPropertyChildAtIndex(index);
    }
    // Row i of the front layer counts from the front-most square down.
    VLDGRecord* squareRow(std::size_t i) const { return layerRow(0)->gPropertyChildAtIndex(i); }
    // The first count squares of the front layer, bottom-up.
    VLDDocumentView::Graphics squares(std::size_t count) const {
        // The iterator arithmetic has no bounds check, so count must not exceed the number of
        // graphics in the active layer, 30 after SetUp().
        const VLDDocumentView::Graphics& all = document->activeLayer()->layerGraphics();
        return VLDDocumentView::Graphics(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
    }

    FakeLayerAppHooks layerAppHooks;
    std::uint32_t issued = 0;
    // Declared before panel and so destroyed after it, because the panel is given its address in
    // SetUp().
    FakeInspectorOutline outline;
    VLDGInspectorPanel panel;
};

} // namespace

TEST_F(GearTest, FromDrawingItemsFollowTheRowsAndTheDrawingSelection) {
    // One selection and the commands it should enable. Select needs something selected in the
    // drawing; add is off once every selected square has its row selected; deselect needs the row
    // of a selected square. The last case shows the limit of the comparison: row 0 is s29, not
    // among the selected s0 to s20, yet deselect is on, while with 20 squares the same row leaves
    // it off.
    struct Case {
        const char* selection;
        std::size_t inDrawing;
        std::vector<std::size_t> rows; // front-first rows of the front layer; 99 stands for its layer row
        bool select, add, deselect;
    };
    // Squares 0 to 19 bottom-up are rows 29 down to 10.
    const Case cases[] = {
        {"nothing in the drawing", 0, {29}, false, false, false},
        {"no row", 5, {}, true, true, false},
        {"a row of a selected square", 20, {29}, true, true, true},
        {"a row of another square", 20, {0}, true, true, false},
        {"every selected square's row",
         20,
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
         true,
         false,
         true},
        {"a layer row", 5, {99}, true, false, false},
        {"21 in the drawing, not compared", 21, {0}, true, true, true},
    };
    for (const Case& c : cases) {
        drawing().clearSelection();
        drawing().selectGraphics(squares(c.inDrawing));
        outline.selected.clear();
        for (const std::size_t row : c.rows)
            outline.selected.push_back(row == 99 ? layerRow(0) : squareRow(row));
        const VLDGInspectorPanel::FromDrawingFlags flags = panel.checkGraphicsFromDrawingToSelect();
        EXPECT_EQ(flags.select, c.select) << c.selection;
        EXPECT_EQ(flags.add, c.add) << c.selection;
        EXPECT_EQ(flags.deselect, c.deselect) << c.selection;
    }
}

TEST_F(GearTest, FromDrawingSelectsAddsAndRemovesTheDrawingsRows) {
    drawing().selectGraphics(squares(3));
    outline.selected = {squareRow(0)};
    // The argument picks the mode: 1 adds to the selected rows, -1 removes from them, 0 replaces
    // them. The drawing holds s0 to s2, which are rows 29 to 27, so adding to row 0 gives four
    // rows, and the final 0 gives three because row 0 is dropped.
    panel.selectionFromDrawingAdd(1);
    EXPECT_EQ(outline.selected,
              (std::vector<VLDGRecord*>{squareRow(0), squareRow(27), squareRow(28), squareRow(29)}));
    EXPECT_TRUE(layerRow(0)->isExpanded());
    panel.selectionFromDrawingAdd(-1);
    EXPECT_EQ(outline.selected, (std::vector<VLDGRecord*>{squareRow(0)}));
    panel.selectionFromDrawingAdd(0);
    EXPECT_EQ(outline.selected.size(), 3u);
}

TEST_F(GearTest, FrontIsDisabledWhileTheFrontLayerIsSent) {
    outline.selected = {layerRow(0)};
    EXPECT_FALSE(panel.cheeckEnableSent().front);
    outline.selected = {layerRow(1)};
    EXPECT_TRUE(panel.cheeckEnableSent().front);
    panel.sendGInspector(VLDGInspectorPanel::SendCommand::front);
    EXPECT_EQ(layerNames(document->layers()), (std::vector<std::string>{"Back", "Front"}));
}

TEST_F(GearTest, RestackingAnotherLayerIsOneUndoStep) {
    // The rows of the back layer are sent while the front layer stays active.
    VLDGRecord* back = layerRow(1);
    // Grouping by event is turned off so that the explicit begin and end calls alone mark the
    // step. Clearing the stack keeps actions from the setup out of the single undo() below.
    document->undoManager()->setGroupsByEvent(false);
    document->undoManager()->removeAllActions();
    // Row 1 of "Back" is its bottom graphic, b0. Sent to the front it ends up last in the
    // bottom-up list, which gives b1, b0.
    outline.selected = {back->gPropertyChildAtIndex(1)};
    document->undoManager()->beginUndoGrouping();
    panel.sendGInspector(VLDGInspectorPanel::SendCommand::front);
    document->undoManager()->endUndoGrouping();
    EXPECT_EQ(graphicTags(document->layerWithName("Back")->layerGraphics()),
              (std::vector<std::string>{"b1", "b0"}));
    EXPECT_EQ(document->activeLayer()->layerName(), "Front");
    ASSERT_EQ(outline.selected.size(), 1u);
    EXPECT_EQ(outline.selected.front()->targetGraphic()->graphicTagString(), "b0")
        << "the row read again shows the new order";
    ASSERT_TRUE(document->undoManager()->undo());
    EXPECT_EQ(graphicTags(document->layerWithName("Back")->layerGraphics()),
              (std::vector<std::string>{"b0", "b1"}));
}

TEST_F(GearTest, ZoomFitsTheSelectionWithAMargin) {
    struct Case {
        platform::Rect bounds;
        double zoom;
        int mode;
        double expected;
    };
    const platform::Rect visible = platform::makeRect(0, 0, 400, 400);
    // The tighter side decides: a 100 by 50 selection in 400 by 400 could grow 4 times in width
    // and 8 in height, so 400 percent at zoom 100. Mode -1 gives 0.85 of that, 340, and mode 1
    // gives 0.55, 220. Starting at zoom 200 doubles the result to 680. Mode 0 and the 3 wide
    // selection leave the zoom as it was.
    const Case cases[] = {
        {platform::makeRect(50, 50, 100, 50), 100, -1, 340},
        {platform::makeRect(50, 50, 100, 50), 100, 1, 220},
        {platform::makeRect(50, 50, 100, 50), 200, -1, 680},
        {platform::makeRect(50, 50, 100, 50), 100, 0, 100},
        {platform::makeRect(50, 50, 3, 50), 100, -1, 100},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(VLDGInspectorPanel::zoomPercentForSelection(c.bounds, visible, c.zoom, c.mode),
                         c.expected)
            << c.mode << " at " << c.zoom;

    // In the window: Zoom Tight shows the square at what its visible part allows, centred on it.
    const Ref<VLDGraphic> large = layerShape(platform::makeRect(100, 100, 300, 150));
    document->addGraphic(large);
    panel.invalidateRecords(document.get(), document->activeLayer(), nullptr, {}, true);
    document->setZoomPercent(100);
    // Read before the command runs, since the visible part of the document changes with the zoom
    // and the expected value depends on the earlier one.
    const platform::Rect shown = drawing().onScreen().documentVisibleRect();
    outline.selected = {squareRow(0)};
    ASSERT_EQ(squareRow(0)->targetGraphic(), large.get());
    document->updateChangeCount(platform::DocumentChange::done);
    document->undoManager()->removeAllActions();
    panel.centerSelectionGInspectWithZoom(-1);
    EXPECT_FALSE(document->undoManager()->canUndo()) << "looking at the selection is no undo step";
    EXPECT_NEAR(document->zoomPercent(),
                VLDGInspectorPanel::zoomPercentForSelection(large->hiddenBounds(), shown, 100, -1), 0.5);
    // Rules out a pass in which the zoom never moved from 100.
    EXPECT_NE(document->zoomPercent(), 100);
}

TEST_F(GearTest, CopyTakesGraphicsOverLayersAndWholeLayersAlone) {
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    // A layer row and a graphic row are selected together; the graphic takes precedence, so the
    // layers type must be absent.
    outline.selected = {layerRow(1), squareRow(0)};
    panel.copyGInspectAction();
    std::vector<std::string> types = pasteboard->types();
    EXPECT_NE(std::find(types.begin(), types.end(), std::string(kCopyPasteboardType)), types.end());
    EXPECT_EQ(std::find(types.begin(), types.end(), std::string(kLayersPasteboardType)), types.end())
        << "only the graphic is copied";

    outline.selected = {layerRow(1)};
    panel.copyGInspectAction();
    EXPECT_EQ(pasteboard->types(), (std::vector<std::string>{std::string(kGraphicPasteboardType),
                                                             std::string(kLayersPasteboardType),
                                                             std::string(platform::kPasteboardTypePDF)}));
    // The layers paste into another drawing with their graphics.
    const Ref<VLDDocument> other = platform::make<VLDDocument>();
    const std::optional<platform::PlistValue> layers = pasteboard->dictionaryForType(kLayersPasteboardType);
    ASSERT_TRUE(layers);
    const std::vector<Ref<VLDLayer>> pasted = other->pasteData().layersFromDocumentDictionary(*layers);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted.front()->layerName(), "Back");
    EXPECT_EQ(pasted.front()->layerGraphics().size(), 2u);
}

namespace {

// The model's reports make the panel read every row again, as a change of the inspected drawing does.
class RebuildingInspector : public GraphicInspector {
public:
    // Borrows the fixture's panel by reference, so it must not be used after the panel is gone.
    explicit RebuildingInspector(VLDGInspectorPanel& panel) : panel(panel) {}
    bool sharedPanelVisible() const override { return true; }
    void invalidateGRecWithDocument(GraphicDocument* document, GraphicLayer*, Target, std::string_view,
                                    bool) override {
        // The cast gives null for a document that is not a VLDDocument. The reported layer, target
        // and name are ignored, and the whole set of rows is read again.
        panel.invalidateRecords(dynamic_cast<VLDDocument*>(document), nullptr, nullptr, {}, true);
    }

private:
    VLDGInspectorPanel& panel;
};

} // namespace

TEST_F(GearTest, ARowRebuiltWhileItsGraphicTakesItsNameStaysUsable) {
    RebuildingInspector rebuilding(panel);
    installGraphicInspector(&rebuilding);
    VLDGRecord* row = squareRow(0);
    // The graphic belongs to the drawing and survives a rebuild of the rows, so its pointer is
    // kept for the check, while the row is looked up again through squareRow(0).
    VLDGraphic* graphic = row->targetGraphic();
    VLDGNameChange& editor = panel.getNameChangeController();
    editor.runGNameChangeWithGRecord(*row);
    // The drawing changes while the editor is open: the rows are made anew.
    panel.invalidateRecords(document.get(), nullptr, nullptr, {}, true);
    editor.setValueText("Door");
    editor.okGNameChangeButton(nullptr);
    EXPECT_EQ(graphic->nameGraphic(), "Door");
    EXPECT_EQ(squareRow(0)->gPropertyForKey(VLDGraphic::kGPropertyName), "Door");
    // A row renamed directly outlives the rebuild its own change causes.
    EXPECT_TRUE(squareRow(1)->changeName("Window", nullptr));
    EXPECT_EQ(squareRow(1)->gPropertyForKey(VLDGraphic::kGPropertyName), "Window");
    // The inspector is a local of this test, so it is uninstalled before it goes out of scope;
    // otherwise later model reports would reach a destroyed object.
    installGraphicInspector(nullptr);
}
