/*
 * Drives the graphic inspector with a fake outline that records what it is told, and compares
 * those records with the drawing's model. ShownPanel wires panel and outline together and opens
 * the panel; a test then hands it a document, asks the layer rows for their child records and acts
 * on them. Records are bound when asked for, so a test fetches a row before it expects that row to
 * be reloaded. Documents and records are passed as raw pointers, so the panel has to let go of a
 * document before the drawing is destroyed.
 */
#include "panels/VLDGInspectorPanel.h"

#include "panels/InspectorFixtures.h"
#include "panels/VLDGRecord.h"

#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Ref;

namespace {

// Members are destroyed in reverse, so the panel goes before the outline it points to. Tests
// declare the drawing ahead of this object for the same reason.
struct ShownPanel {
    FakeInspectorOutline outline;
    VLDGInspectorPanel panel;
    std::vector<VLDDocument*> open;

    ShownPanel() {
        panel.setOutline(&outline);
        // The list is read when the panel asks for it, so a test may fill open after construction,
        // as the chooser test does.
        panel.setDrawingsSource([this] { return open; });
        panel.showVLDGInspectorPanelAction();
    }
    // The body runs while outline and open still exist, so the panel can drop its document with
    // everything it uses alive.
    ~ShownPanel() { panel.setInspectingDocument(nullptr); }
    VLDGRecord* layerRow(std::size_t index) const {
        return panel.rootGRecord()->gPropertyChildAtIndex(index);
    }
};

} // namespace

TEST(VLDGInspectorPanel, WithoutADrawingTheRootStandsForNothing) {
    InspectorDrawing drawing;
    ShownPanel shown;
    EXPECT_TRUE(shown.outline.windowShown);
    EXPECT_TRUE(shown.panel.sharedPanelVisible());
    ASSERT_NE(shown.panel.rootGRecord(), nullptr);
    EXPECT_EQ(shown.panel.rootGRecord()->targetObject(), nullptr);
    EXPECT_EQ(shown.outline.title, "Graphic Inspector: Nothing");
    // The drawing is neither in open nor inspected, so the chooser holds its two fixed entries and
    // the mark for an empty list.
    EXPECT_EQ(shown.panel.drawingChooserTitles(), (std::vector<std::string>{"Top Drawing", "", "--"}));
    // The menu command closes the panel again.
    shown.panel.showVLDGInspectorPanelAction();
    EXPECT_FALSE(shown.outline.windowShown);
    EXPECT_FALSE(shown.panel.sharedPanelVisible());
}

// Panels restored at start-up are shown through the panel framework, not the menu command.
TEST(VLDGInspectorPanel, ShownAsAnyPanelItReadsItsRecords) {
    InspectorDrawing drawing;
    FakeInspectorOutline outline;
    VLDGInspectorPanel panel;
    panel.setOutline(&outline);
    // The base reference takes the framework's route; root record and title must be there
    // afterwards without the menu action having run.
    VLDPanel& asPanel = panel;
    asPanel.showWindow(nullptr);
    EXPECT_TRUE(panel.sharedPanelVisible());
    ASSERT_NE(panel.rootGRecord(), nullptr);
    EXPECT_EQ(outline.title, "Graphic Inspector: Nothing");
    panel.setInspectingDocument(nullptr);
}

TEST(VLDGInspectorPanel, ADrawingShownAgainKeepsItsExpandedRows) {
    InspectorDrawing first;
    InspectorDrawing second;
    ShownPanel shown;
    shown.panel.setInspectingDocument(first.document.get());
    VLDGRecord* firstRoot = shown.panel.rootGRecord();
    EXPECT_EQ(firstRoot->targetDocument(), first.document.get());
    VLDGRecord* layerB = shown.layerRow(1);
    // This is the report an outline makes when a row opens. The open state is kept in the record,
    // so the same records must come back with the drawing.
    shown.panel.outlineItemDidExpand(*layerB);

    shown.panel.setInspectingDocument(second.document.get());
    EXPECT_NE(shown.panel.rootGRecord(), firstRoot);
    // Emptied so that the list afterwards holds just the rows opened by the switch back.
    shown.outline.expanded.clear();
    shown.panel.setInspectingDocument(first.document.get());
    EXPECT_EQ(shown.panel.rootGRecord(), firstRoot);
    EXPECT_EQ(shown.outline.expanded, (std::vector<VLDGRecord*>{layerB}));
    shown.panel.outlineItemDidCollapse(*layerB);
    EXPECT_FALSE(layerB->isExpanded());
}

TEST(VLDGInspectorPanel, AGraphicChangeReloadsOnlyItsRow) {
    InspectorDrawing drawing;
    ShownPanel shown;
    shown.panel.setInspectingDocument(drawing.document.get());
    // Row 0 is the topmost graphic, index 4 in the layer, and row 1 is index 3. Fetching them
    // binds their records; a graphic without a bound record has no row to reload.
    VLDGRecord* front = shown.layerRow(0)->gPropertyChildAtIndex(0);
    VLDGRecord* next = shown.layerRow(0)->gPropertyChildAtIndex(1);
    // Later counts are compared with this base, because showing the panel and setting the document
    // may already have reloaded the outline.
    const int reloads = shown.outline.reloads;

    // Not selected: the row is shown again, the preview is left alone.
    shown.panel.invalidateGRecWithDocument(drawing.document.get(), &drawing.layer("A"),
                                           &drawing.graphic("A", 4), VLDGraphic::kGPropertyDrawGraphic,
                                           false);
    EXPECT_EQ(shown.outline.reloadedItems, (std::vector<VLDGRecord*>{front}));
    EXPECT_EQ(shown.outline.reloads, reloads);
    EXPECT_EQ(shown.outline.previews, 0);

    shown.outline.selected = {next};
    shown.panel.invalidateGRecWithDocument(drawing.document.get(), &drawing.layer("A"),
                                           &drawing.graphic("A", 4), VLDGraphic::kGPropertyDrawGraphic,
                                           false);
    EXPECT_EQ(shown.outline.previews, 0) << "another row is selected";
    shown.outline.selected = {front};
    shown.panel.invalidateGRecWithDocument(drawing.document.get(), &drawing.layer("A"),
                                           &drawing.graphic("A", 4), VLDGraphic::kGPropertyDrawGraphic,
                                           false);
    EXPECT_EQ(shown.outline.previews, 1);
    EXPECT_EQ(shown.outline.selected, (std::vector<VLDGRecord*>{front}));

    // An insertion rebuilds the layer's rows and clears the selection.
    shown.panel.invalidateGRecWithDocument(drawing.document.get(), &drawing.layer("A"),
                                           static_cast<VLDGraphic*>(nullptr), {}, true);
    EXPECT_EQ(shown.outline.reloads, reloads + 1);
    EXPECT_TRUE(shown.outline.selected.empty());

    // While the preview draws, the model's reports are ignored.
    shown.panel.holdOffClearSelection(true);
    shown.panel.invalidateGRecWithDocument(drawing.document.get(), nullptr, static_cast<VLDGraphic*>(nullptr),
                                           {}, true);
    // Still one above the base, from the insertion: the report for the whole drawing added no
    // reload.
    EXPECT_EQ(shown.outline.reloads, reloads + 1);
    shown.panel.holdOffClearSelection(false);
}

TEST(VLDGInspectorPanel, ChooserTellsDrawingsOfOneNameApartByFolder) {
    InspectorDrawing first;
    InspectorDrawing second;
    InspectorDrawing third;
    // Two files share the name House, so their titles are full paths; Shed is unique and appears
    // without folder or extension.
    first.document->setFileURL("/plans/a/House.vmdraw");
    second.document->setFileURL("/plans/b/House.vmdraw");
    third.document->setFileURL("/plans/Shed.vmdraw");
    ShownPanel shown;
    shown.open = {first.document.get(), second.document.get(), third.document.get()};
    shown.panel.setInspectingDocument(first.document.get());
    EXPECT_EQ(shown.panel.drawingChooserTitles(),
              (std::vector<std::string>{"Top Drawing", "", "/plans/a/House.vmdraw", "/plans/b/House.vmdraw",
                                        "Shed"}));
    EXPECT_EQ(shown.panel.drawingChooserSelection(), 0u);

    // Picking a drawing pins the panel to it while another drawing is in front.
    shown.panel.inspectSelectWindowAction("Shed");
    EXPECT_FALSE(shown.panel.alwaysTopDrawing());
    EXPECT_EQ(shown.panel.rootGRecord()->targetDocument(), third.document.get());
    // Titles 0 and 1 are the fixed entries, so the drawings start at 2 and Shed, third in open, is
    // 4.
    EXPECT_EQ(shown.panel.drawingChooserSelection(), 4u);
    // The pinned panel goes on showing Shed but remembers which drawing came to the front, so
    // following the top again leads to the House in folder b.
    shown.panel.setInspectingDocument(second.document.get());
    EXPECT_EQ(shown.panel.rootGRecord()->targetDocument(), third.document.get());
    shown.panel.inspectTopWindowAction();
    EXPECT_EQ(shown.panel.rootGRecord()->targetDocument(), second.document.get());
}

TEST(VLDGInspectorPanel, SelectionAtomsAreTopLevelGraphicRows) {
    InspectorDrawing drawing;
    ShownPanel shown;
    shown.panel.setInspectingDocument(drawing.document.get());
    VLDGRecord* layerA = shown.layerRow(0);
    VLDGRecord* row = layerA->gPropertyChildAtIndex(2);
    EXPECT_EQ(VLDGInspectorPanel::selectionAtomForGRecord(row), row);
    EXPECT_EQ(VLDGInspectorPanel::selectionAtomForGRecord(layerA), nullptr);
    EXPECT_EQ(VLDGInspectorPanel::selectionAtomForGRecord(shown.panel.rootGRecord()), nullptr);
    // A layer row yields no atom, so layers alone do not count as selected graphics; one graphic
    // row among them is enough.
    shown.outline.selected = {layerA};
    EXPECT_FALSE(shown.panel.anyGraphicsSelectedInTableView());
    shown.outline.selected = {layerA, row};
    EXPECT_TRUE(shown.panel.anyGraphicsSelectedInTableView());
}

namespace {

// Names in the document's layer order, which is also the row order under the root.
std::string layerOrder(const VLDDocument& document) {
    std::string text;
    for (const Ref<VLDLayer>& layer : document.layers())
        text += (text.empty() ? "" : " ") + layer->layerName().value_or("?");
    return text;
}

// Runs opposite to the rows: for g0 to g4 the text starts with g0, while row 0 is g4.
std::string graphicsBottomUp(const VLDLayer& layer) {
    std::string text;
    for (const Ref<VLDGraphic>& graphic : layer.layerGraphics())
        text += (text.empty() ? "" : " ") + graphic->graphicTagString();
    return text;
}

} // namespace

TEST(VLDGInspectorPanel, GearSendRestacksLayersAmongThemselvesWithUndo) {
    struct Case {
        std::vector<std::size_t> rows;
        VLDGInspectorPanel::SendCommand command;
        std::string order;
    };
    using Command = VLDGInspectorPanel::SendCommand;
    // Rows count A to E from the front. With B and D, above puts D right before B, and below puts
    // B right after D. Forward with A and C leaves A, already first, and moves C up one place;
    // backward with B and E leaves E and moves B down one. Front and back keep the order among the
    // rows sent.
    const Case cases[] = {
        {{1, 2}, Command::front, "B C A D E"},   {{1, 3}, Command::above, "A D B C E"},
        {{1, 3}, Command::below, "A C D B E"},   {{1, 3}, Command::back, "A C E B D"},
        {{0, 2}, Command::forward, "A C B D E"}, {{1, 4}, Command::backward, "A C B D E"},
        {{4, 1}, Command::swap, "A E C D B"},
    };
    for (const Case& c : cases) {
        // The fakes are built before the document and the panel, so they outlive both in each
        // round.
        FakeLayerAppHooks layerAppHooks;
        FakeDocumentAppHooks services;
        const Ref<VLDDocument> document = documentWithLayers(
            {namedLayer("A", VLDLayer::kLayerStateActive, {}), namedLayer("B", VLDLayer::kLayerStateOn, {}),
             namedLayer("C", VLDLayer::kLayerStateOn, {}), namedLayer("D", VLDLayer::kLayerStateOn, {}),
             namedLayer("E", VLDLayer::kLayerStateOn, {})});
        ShownPanel shown;
        shown.panel.setInspectingDocument(document.get());
        for (const std::size_t row : c.rows)
            shown.outline.selected.push_back(shown.layerRow(row));
        // The outer group gathers whatever the command registers, so the single undo below has to
        // restore the whole order.
        document->undoManager()->beginUndoGrouping();
        shown.panel.sendGInspector(c.command);
        document->undoManager()->endUndoGrouping();
        EXPECT_EQ(layerOrder(*document), c.order) << c.order;
        EXPECT_EQ(shown.outline.selected.size(), c.rows.size()) << "the rows sent stay selected";
        ASSERT_TRUE(document->undoManager()->undo());
        EXPECT_EQ(layerOrder(*document), "A B C D E") << c.order;
    }
}

TEST(VLDGInspectorPanel, GearSendRestacksGraphicsOfTheFirstRowsParentOnly) {
    InspectorDrawing drawing;
    ShownPanel shown;
    shown.panel.setInspectingDocument(drawing.document.get());
    VLDGRecord* layerA = shown.layerRow(0);
    VLDGRecord* layerB = shown.layerRow(1);
    layerA->setIsExpanded(true);
    // Rows run from the topmost graphic down: row 1 is g3, row 3 is g1. The row under B is not sent.
    shown.outline.selected = {layerA->gPropertyChildAtIndex(1), layerB->gPropertyChildAtIndex(0),
                              layerA->gPropertyChildAtIndex(3)};
    const VLDGInspectorPanel::SendFlags flags = shown.panel.cheeckEnableSent();
    EXPECT_TRUE(flags.front && flags.back && flags.swap && flags.above && flags.below);
    // The first selected row is g3, so its layer A decides which rows take part. g1 goes right
    // above g3: g0 g1 g2 g3 g4 becomes g0 g2 g3 g1 g4.
    shown.panel.sendGInspector(VLDGInspectorPanel::SendCommand::above);
    EXPECT_EQ(graphicsBottomUp(drawing.layer("A")), "g0 g2 g3 g1 g4");
    EXPECT_EQ(graphicsBottomUp(drawing.layer("B")), "b0");
    // Works on the selection the previous send left: g3 and g1 go to the bottom and keep their
    // order, g3 below g1.
    shown.panel.sendGInspector(VLDGInspectorPanel::SendCommand::back);
    EXPECT_EQ(graphicsBottomUp(drawing.layer("A")), "g3 g1 g0 g2 g4");

    // The topmost graphic among those sent disables Front and Forward; one row cannot swap.
    shown.outline.selected = {layerA->gPropertyChildAtIndex(0)};
    const VLDGInspectorPanel::SendFlags top = shown.panel.cheeckEnableSent();
    EXPECT_FALSE(top.front || top.forward || top.swap || top.above);
    EXPECT_TRUE(top.back && top.backward);
}

// Member rows of a group, sent, give the group's members their new order in one undo step.
TEST(VLDGInspectorPanel, GearSendRestacksAGroupsMembersAsOneStep) {
    InspectorDrawing drawing;
    VLDLayer& layerB = drawing.layer("B");
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({layerShape(platform::makeRect(0, 0, 10, 10), "m0"),
                             layerShape(platform::makeRect(0, 0, 10, 10), "m1"),
                             layerShape(platform::makeRect(0, 0, 10, 10), "m2"),
                             layerShape(platform::makeRect(0, 0, 10, 10), "m3")});
    layerB.addGraphic(group);
    // The group was put into the layer directly, not through the document, so its document is set
    // here.
    group->setGraphicDocument(drawing.document.get());
    ShownPanel shown;
    shown.panel.setInspectingDocument(drawing.document.get());
    // Added after b0, the group lies on top of it and takes row 0 of layer B.
    VLDGRecord* groupRow = shown.layerRow(1)->gPropertyChildAtIndex(0);
    ASSERT_EQ(groupRow->targetGraphic(), group.get());
    // Rows run from the front member: rows 2 and 3 are m1 and m0.
    shown.outline.selected = {groupRow->gPropertyChildAtIndex(2), groupRow->gPropertyChildAtIndex(3)};
    // m0 and m1 move to the end of the array, which is the front, and m0 stays behind m1.
    shown.panel.sendGInspector(VLDGInspectorPanel::SendCommand::front);
    EXPECT_EQ(graphicTags(group->groupArray()), (std::vector<std::string>{"m2", "m3", "m0", "m1"}));
    EXPECT_EQ(drawing.document->undoManager()->undoActionName(), "Change Group Member Position");
    ASSERT_TRUE(drawing.document->undoManager()->undo());
    EXPECT_EQ(graphicTags(group->groupArray()), (std::vector<std::string>{"m0", "m1", "m2", "m3"}));
}

TEST(VLDGInspectorPanel, ChooserTakesWhatThePreviewLeaves) {
    struct Case {
        double preview, origin, width;
    };
    // With an origin of 20 the width is the preview less 40, within limits: 300 gives 260 and 105
    // gives 65. 420 would give 380 but stops at 280, and 104 would give 64 but drops to 55, as
    // does 40.
    const Case cases[] = {{420, 20, 280}, {300, 20, 260}, {105, 20, 65}, {104, 20, 55}, {40, 20, 55}};
    for (const Case& c : cases)
        EXPECT_EQ(VLDGInspectorPanel::sizeWindowGInspectorPopup(c.preview, c.origin), c.width) << c.preview;
}

namespace {

// A drawing that tells when it is gone.
class WatchedDocument : public VLDDocument {
public:
    // The flag is written in the destructor, so it must outlive the document; the test declares it
    // first.
    explicit WatchedDocument(bool* gone) : gone(gone) {}
    ~WatchedDocument() override { *gone = true; }

private:
    bool* gone;
};

} // namespace

TEST(VLDGInspectorPanel, AClosedDrawingIsLetGo) {
    FakeLayerAppHooks layerAppHooks;
    FakeDocumentAppHooks services;
    bool gone = false;
    ShownPanel shown;
    {
        // The test's one owning reference, which ends with the block. If gone is still false
        // afterwards, something else holds the document.
        Ref<VLDDocument> document = platform::make<WatchedDocument>(&gone);
        document->insertLayer(namedLayer("A", VLDLayer::kLayerStateActive, {"g0"}), 0);
        shown.open = {document.get()};
        shown.panel.setInspectingDocument(document.get());
        // Binds records down to the graphic, so the panel has a whole branch to let go of.
        shown.outline.selected = {shown.layerRow(0)->gPropertyChildAtIndex(0)};
        EXPECT_EQ(shown.panel.rootGRecord()->targetDocument(), document.get());
        document->close();
        // open and selected hold raw pointers, so they are emptied before the document and its
        // records go.
        shown.open.clear();
        shown.outline.selected.clear();
        shown.panel.setInspectingDocument(nullptr);
    }
    EXPECT_TRUE(gone) << "the inspector keeps no record of a closed drawing";
    EXPECT_EQ(shown.panel.rootGRecord()->targetObject(), nullptr);
}
