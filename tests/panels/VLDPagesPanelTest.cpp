/*
 * Drives the page layout panel with typed entries and checks the pages spec they produce, the undo
 * steps they leave and the state shown at the next sync. An edit reaches the inspected document,
 * or the default layout when there is none, and it replaces the document's spec with a changed
 * copy. A canvas margin edit goes further: it also moves the drawing's shapes and scale origin,
 * and it depends on whether the window is in full-screen mode. A final test checks the page
 * rectangles computed by the preview view.
 */
#include "panels/VLDPagesPanel.h"

#include "document/DocumentFakes.h"
#include "document/LayerShape.h"
#include "document/PrinterFakes.h"
#include "document/VLDDocumentController.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "foundation/VLDScale.h"
#include "panels/VLDPagesView.h"

#include "platform/Color.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using platform::make;
using platform::Ref;

namespace {

// A page layout panel whose window shows, recording what it shows.
class RecordingPageLayout : public VLDPagesPanel {
public:
    bool isPanelVisible() const override { return visible; }
    void orderFrontPanel() override { visible = true; }
    void closePanel() override { visible = false; }

    // Starts out true because edits are ignored while the panel is not showing, so most tests need
    // it visible from the beginning.
    bool visible = true;
    std::vector<VLDPagesPanelState> shownStates;

protected:
    void showPanelState(const VLDPagesPanelState& state) override { shownStates.push_back(state); }
};

// A drawing window that reports full-screen mode as the window controller does.
class FullScreenWindow : public FakeDocumentWindow, public VLDDocumentController {
public:
    bool fullScreen = false;

protected:
    bool hasWindow() const override { return true; }
    // The mode is reported through the style mask, so a test switches it by flipping the flag,
    // without a real window.
    std::uint64_t windowStyleMask() const override { return fullScreen ? kFullScreenWindowMask : 0; }
};

// Supplies the window whose mode the tests can switch, and keeps it under its own type as well as
// in lastWindow, so no cast is needed to reach the flag.
class FullScreenServices : public FakeDocumentAppHooks {
public:
    Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        window = make<FullScreenWindow>();
        // The link back to the document is a plain pointer and does not keep the document alive.
        window->controller.doc = &document;
        lastWindow = window;
        return window;
    }
    Ref<FullScreenWindow> window;
};

// A drawing in an inch locale (the panel's unit is the inch) with a shape on a drawing layer and a guide
// on the guides layer, a 100 pt canvas margin and a 2 × 1 layout.
class PageLayoutTest : public PrintingTest {
protected:
    // The current margin of 100 pt matches the windowed one, as the window starts outside
    // full-screen mode, while the full-screen margin of 216 pt is different. A test can therefore
    // tell which of the stored margins an edit has changed.
    void SetUp() override {
        PrintingTest::SetUp();
        useMetricLocale(false);
        shape = layerShape(platform::makeRect(10, 20, 30, 40), "S");
        guide = layerShape(platform::makeRect(0, 50, 500, 1), "G");
        Ref<VLDLayer> drawing = namedLayer("Drawing", VLDLayer::kLayerStateActive);
        drawing->addGraphic(shape);
        Ref<VLDLayer> guides = VLDLayer::nuGuidesLayer();
        guides->addGraphic(guide);
        document = documentWithLayers({drawing, guides});
        Ref<VLDPagesSpec> pages = make<VLDPagesSpec>();
        pages->setPagesAcross(2);
        pages->setPagesDown(1);
        pages->setCanvasMargin(100);
        pages->setFullScreenCanvasMargin(216);
        pages->setNonFullScreenCanvasMargin(100);
        pages->setCanvasColor(platform::Color::calibratedRGB(0.2, 0.3, 0.4));
        document->setPagesSpec(pages);
        panel.setInspectedDocument(document.get());
    }
    void TearDown() override {
        // Lets go of the document while everything the panel may still reach exists, before the
        // base class takes down the shared fakes.
        panel.setInspectedDocument(nullptr);
        PrintingTest::TearDown();
    }

    // Panel edits put a new spec in the document, so this looks it up on each call. A reference
    // kept across an edit would still show the old layout.
    VLDPagesSpec& pages() { return *document->pagesSpec(); }
    const VLDPagesPanelState& synced() {
        // The result refers to the last element of shownStates. Another sync can move the
        // elements, so finish with one result before asking for the next.
        panel.syncPanel();
        return panel.shownStates.back();
    }
    // Runs one user edit as one undo step, as the event loop groups it.
    template <typename Edit> void asOneStep(Edit edit) {
        platform::UndoManager& undo = *document->undoManager();
        // A margin edit registers changes to the spec, the shapes and the scale. Inside one group,
        // a single undo call takes them all back together.
        undo.beginUndoGrouping();
        edit();
        undo.endUndoGrouping();
    }

    FullScreenServices services;
    Ref<LayerShape> shape;
    Ref<LayerShape> guide;
    Ref<VLDDocument> document;
    RecordingPageLayout panel;
};

} // namespace

TEST_F(PageLayoutTest, PageCountEntriesAreAtLeastOne) {
    struct Case {
        const char* entry;
        std::int64_t across;
    };
    // Text that gives no number counts like zero and is raised to 1, as are negative counts.
    // Fractions are cut off, not rounded: 2.7 gives 2.
    const Case cases[] = {{"3", 3}, {"0", 1}, {"-4", 1}, {"", 1}, {"pages", 1}, {"2.7", 2}};
    for (const Case& c : cases) {
        panel.pagesAcrossAction(c.entry);
        EXPECT_EQ(pages().pagesAcross(), c.across) << '"' << c.entry << '"';
    }
    panel.pagesDownAction("");
    EXPECT_EQ(pages().pagesDown(), 1);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Pages Down");
}

TEST_F(PageLayoutTest, CanvasMarginEntriesOutOfRangeOrTooCloseAreHandled) {
    struct Case {
        const char* entry; // inches
        double startMargin;
        double margin;
    };
    const Case cases[] = {
        {"69.4444", 100, 0}, // 5000 pt is beyond any canvas: no margin at all
        {"-1", 100, 0},      // below nothing
        {"1.4", 100, 100},   // 100.8 pt is within a point of the margin: no change
        {"3", 100, 216},     //
        {"0.00694", 0, 0},   // half a point from no margin changes nothing
        {"0.5", 0, 36},      //
    };
    for (const Case& c : cases) {
        // Set directly on the spec, so every row starts from a known margin. The start matters
        // because an entry is compared with the current margin and ignored when the two are less
        // than a point apart.
        pages().setCanvasMargin(c.startMargin);
        panel.canvasMarginTextFieldAction(c.entry);
        // The entry is converted from inches to points, so the result is compared with a small
        // tolerance instead of exactly.
        EXPECT_NEAR(pages().canvasMargin(), c.margin, 1e-6) << c.entry << " in from " << c.startMargin;
    }
}

TEST_F(PageLayoutTest, ANewMarginIsTheMarginOfTheWindowsMode) {
    services.window->fullScreen = true;
    // Two inches are 144 pt. The edit writes the margin in use and also the one remembered for the
    // window's present mode.
    panel.canvasMarginTextFieldAction("2");
    EXPECT_DOUBLE_EQ(pages().canvasMargin(), 144);
    EXPECT_DOUBLE_EQ(pages().fullScreenCanvasMargin(), 144);
    EXPECT_DOUBLE_EQ(pages().nonFullScreenCanvasMargin(), 100) << "the windowed margin stays";

    services.window->fullScreen = false;
    // The windowed margin goes from 100 to 72 pt, while the 144 pt set in full-screen mode has to
    // survive the switch.
    panel.canvasMarginTextFieldAction("1");
    EXPECT_DOUBLE_EQ(pages().nonFullScreenCanvasMargin(), 72);
    EXPECT_DOUBLE_EQ(pages().fullScreenCanvasMargin(), 144) << "the full-screen margin stays";
}

TEST_F(PageLayoutTest, AMarginChangeMovesTheDrawingInOneUndoStep) {
    // Layer 0 is the drawing layer and the guides come after it. The point is copied, so it still
    // holds the old origin once the edit has moved the scale.
    const platform::Point origin = document->layers()[0]->vldScale()->origin();
    shape->makeBoundsValid();
    // The bounds are made valid beforehand, so finding them invalid later can be put down to the
    // margin edit.
    guide->makeBoundsValid();
    asOneStep([this] { panel.canvasMarginTextFieldAction("2"); }); // 144 pt: 44 pt more
    // The margin grows from 100 to 144 pt, so the shape moves by 44 in both directions, from (10,
    // 20) to (54, 64), and keeps its size.
    EXPECT_EQ(shape->shape, platform::makeRect(54, 64, 30, 40));
    EXPECT_DOUBLE_EQ(document->layers()[0]->vldScale()->origin().x, origin.x + 44);
    EXPECT_DOUBLE_EQ(document->layers()[0]->vldScale()->origin().y, origin.y + 44);
    EXPECT_FALSE(guide->hiddenBoundsValid()) << "the guides recompute their bounds";
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Canvas Margin");

    document->undoManager()->undo();
    EXPECT_DOUBLE_EQ(pages().canvasMargin(), 100);
    EXPECT_EQ(shape->shape, platform::makeRect(10, 20, 30, 40));
    EXPECT_DOUBLE_EQ(document->layers()[0]->vldScale()->origin().x, origin.x);
}

TEST_F(PageLayoutTest, UndoingAPageCountRestoresTheWholeLayout) {
    // Holding the old spec keeps it alive, so its address cannot be reused by the new one and the
    // pointer comparison below means something.
    const Ref<VLDPagesSpec> before = document->pagesSpec();
    panel.pagesAcrossAction("4");
    ASSERT_NE(document->pagesSpec().get(), before.get()) << "edits replace the layout with a changed copy";
    document->undoManager()->undo();
    EXPECT_EQ(pages().pagesAcross(), 2);
    // Colour and margin were not edited. Checking them shows that undo brings back a complete
    // layout and not just the page count.
    EXPECT_DOUBLE_EQ(pages().canvasColor()->redComponent(), 0.2);
    EXPECT_DOUBLE_EQ(pages().canvasColor()->blueComponent(), 0.4);
    EXPECT_DOUBLE_EQ(pages().canvasMargin(), 100);
    document->undoManager()->redo();
    EXPECT_EQ(pages().pagesAcross(), 4);
}

TEST_F(PageLayoutTest, SyncShowsWhatTheLayoutAllows) {
    pages().setShowPageBreaks(true);
    pages().setNumberAcrossFirst(true);
    const VLDPagesPanelState& several = synced();
    EXPECT_TRUE(several.pageBreaksEnabled);
    EXPECT_TRUE(several.showPageBreaks);
    EXPECT_TRUE(several.canvasWellsEnabled);

    // One page: breaks and numbering mean nothing, whatever the layout holds.
    pages().setPagesAcross(1);
    // The margin is above zero but too small to see, so the wells must go by a threshold rather
    // than a plain test for zero.
    pages().setCanvasMargin(0.1);
    pages().setBackgroundDisplay(VLDPagesSpec::kBackgroundDisplayCheckerboard);
    const VLDPagesPanelState& one = synced();
    EXPECT_FALSE(one.pageBreaksEnabled);
    EXPECT_FALSE(one.showPageBreaks);
    EXPECT_FALSE(one.numberAcrossFirstEnabled);
    EXPECT_FALSE(one.numberAcrossFirst);
    EXPECT_FALSE(one.canvasWellsEnabled) << "a margin of 0.1 pt shows no canvas";
    EXPECT_FALSE(one.solidShown);
    // The document gives its page size in points and the panel shows inches, hence the division by
    // 72.
    const platform::Size page = document->pageSize();
    EXPECT_DOUBLE_EQ(one.pageWidth, page.width / 72) << "the checkerboard leaves the page size shown";
    EXPECT_DOUBLE_EQ(one.pageHeight, page.height / 72);
}

TEST_F(PageLayoutTest, BadCheckerSizesAndHiddenPanelsChangeNothing) {
    pages().setSizeChecker(40);
    // An entry of 0.05 inch is too small for a checker, and the other two hold no number. All
    // three must leave the 40 pt in place instead of falling back to some default.
    for (const char* entry : {"0.05", "", "x"}) { // 3.6 pt and nothing
        panel.sizeCheckerAction(entry);
        EXPECT_DOUBLE_EQ(pages().sizeChecker(), 40) << entry;
    }
    panel.sizeCheckerAction("-0.5");
    // Half an inch is 36 pt. The sign is dropped before the size is judged, so the entry counts as
    // large enough.
    EXPECT_DOUBLE_EQ(pages().sizeChecker(), 36) << "the size is taken without its sign";

    panel.visible = false;
    panel.pagesAcrossAction("5");
    EXPECT_EQ(pages().pagesAcross(), 2) << "only a showing panel edits";
}

TEST_F(PageLayoutTest, WithoutADrawingTheDefaultLayoutChangesWithoutUndo) {
    panel.setInspectedDocument(nullptr);
    // The default layout is shared between tests. This copy is not touched by the edit and is
    // loaded back at the end.
    const Ref<VLDPagesSpec> saved = defaultPagesSpec()->copy();
    panel.pagesDownAction("3");
    EXPECT_EQ(defaultPagesSpec()->pagesDown(), 3);
    EXPECT_EQ(pages().pagesDown(), 1) << "the drawing keeps its own";
    // The edit went to the defaults, so an undo entry on this drawing would offer to take back
    // something that never happened to it.
    EXPECT_FALSE(document->undoManager()->canUndo());
    VLDPagesPanel::loadDefaultPanelTarget(saved.get());
}

TEST_F(PageLayoutTest, UseCurrentMakesTheLayoutTheDefaultAndStoresItOnACommandClick) {
    const Ref<VLDPagesSpec> saved = defaultPagesSpec()->copy();
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(kPagesSpecDefaultsKey);
    // Changed on the spec itself, so the button has a value to pick up that differs from the
    // single row of the set-up.
    pages().setPagesDown(3);
    panel.useCurrentForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_EQ(defaultPagesSpec()->pagesDown(), 3);
    EXPECT_TRUE(defaults.objectForKey(kPagesSpecDefaultsKey).isNull()) << "a plain click stores nothing";
    // With the Command key the layout becomes the default as before and is also written to the
    // user defaults, as a dictionary.
    panel.useCurrentForNewItemsButtonAction(platform::kCommandKeyFlag);
    EXPECT_TRUE(defaults.objectForKey(kPagesSpecDefaultsKey).isDictionary());
    defaults.removeObjectForKey(kPagesSpecDefaultsKey);
    VLDPagesPanel::loadDefaultPanelTarget(saved.get());
}

TEST(VLDPagesViewTest, PagesFollowTheCountsAndStopAtTheEdges) {
    const Ref<VLDPagesView> made = make<VLDPagesView>(platform::makeRect(0, 0, 220, 160));
    VLDPagesView& view = *made;
    // Two across, one down at a square aspect: cells of (220 - 16) / 2 - 8 = 94 by 136, the page 94 wide.
    const std::vector<platform::Rect> two = view.pageRects(2, 1, 1);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], platform::makeRect(8, 8, 94, 94));
    // The second page starts one page and one gap after the first: 8 + 94 + 8 = 110. At an aspect
    // of 1 the height equals the width, 94, which fits in the 136 available.
    EXPECT_EQ(two[1], platform::makeRect(110, 8, 94, 94));
    // Many pages: each at least 15 wide, and only those that fit are drawn.
    const std::vector<platform::Rect> many = view.pageRects(40, 1, 1);
    // An even share for 40 pages would come out below zero, so the width is raised to 15. With
    // gaps of 8, page n ends at 23 * n: the ninth at 207, inside the width of 220, and a tenth
    // would end at 230.
    EXPECT_EQ(many.size(), 9u);
    EXPECT_DOUBLE_EQ(many.front().size.width, 15);
    // A count of zero in one direction gives no pages at all, whatever the other count is.
    EXPECT_TRUE(view.pageRects(0, 3, 1).empty());
}
