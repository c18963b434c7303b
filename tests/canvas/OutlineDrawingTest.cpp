// Outline drawing: the toggle over the focused layers table or the whole document, the line-width steps
// and the toolbar button that follows them.

#include "canvas/CanvasFakes.h"
#include "canvas/commands/OutlineCommands.h"

#include "document/LayerSelectModes.h"
#include "document/VLDLayer.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Ref;

namespace {

// Checks which outline flags a toggle changes, a layer's own or the document's, and which image
// the toolbar button then shows. The fixture builds three visible layers, with A active, and the
// tests steer the command through the window's focusedLayers: unset means the drawing has the
// focus, a list means the layers table has it with those layers chosen. Each action is run on a
// fresh OutlineCommands, so what carries over from one step to the next is held by the document,
// its layers and the window.
struct OutlineFixture : CanvasFixture {
    OutlineFixture()
        : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {"a"}),
                         namedLayer("B", VLDLayer::kLayerStateOn, {"b"}),
                         namedLayer("C", VLDLayer::kLayerStateOn, {"c"})}) {
        // Every layer shows, so every layer is a visible one.
        document->setLayerSelect(kLayerSelectShowAll);
        // The image map is optional and button() dereferences it unchecked, so it has to exist
        // before a test asks for the button.
        window->toolbarImages.emplace();
    }
    VLDLayer& layer(std::size_t index) const { return *document->layers()[index]; }
    // Flags come in the document's layer order, so {true, false, true} means A and C are outlined
    // and B is not.
    std::vector<bool> outlined() const {
        std::vector<bool> flags;
        for (const Ref<VLDLayer>& each : document->layers())
            flags.push_back(each->outlineLayer());
        return flags;
    }
    std::string button() const {
        const auto found = window->toolbarImages->find("OutlineToolbarIdentifier");
        return found == window->toolbarImages->end() ? "" : found->second;
    }
};

} // namespace

TEST(OutlineDrawing, FocusedLayersTableOutlinesTheChosenLayersAndClearsEveryVisibleOne) {
    OutlineFixture f;
    f.window->focusedLayers = std::vector<VLDLayer*>{&f.layer(0), &f.layer(2)};
    OutlineCommands(*f.view).outlineDrawingAction();
    EXPECT_EQ(f.outlined(), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(f.document->outlineDrawing());
    EXPECT_EQ(f.button(), "VLDOutlineButton_1");

    // One chosen layer outlined is enough to turn every visible layer back, the unchosen ones too.
    f.layer(1).setOutlineLayer(true);
    // At this point all three layers are outlined: A and C from the first action, B set by hand.
    f.window->focusedLayers = std::vector<VLDLayer*>{&f.layer(0)};
    OutlineCommands(*f.view).outlineDrawingAction();
    EXPECT_EQ(f.outlined(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(f.document->outlineDrawing());
    EXPECT_EQ(f.button(), "VLDOutlineButton");
}

TEST(OutlineDrawing, WithTheDrawingFocusedAnOutlinedLayerGoesFirstAndTheDocumentNext) {
    OutlineFixture f;
    f.layer(1).setOutlineLayer(true);
    OutlineCommands(*f.view).outlineDrawingAction();
    // B's flag is cleared and the document's stays off: with any layer outlined, the first action
    // only cleans up. It takes a second action to outline the whole document.
    EXPECT_EQ(f.outlined(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(f.document->outlineDrawing());
    EXPECT_EQ(f.button(), "VLDOutlineButton");

    OutlineCommands(*f.view).outlineDrawingAction();
    EXPECT_TRUE(f.document->outlineDrawing());
    // Outlining the document leaves the layers' own flags alone, so the button has to follow
    // either kind of flag.
    EXPECT_EQ(f.outlined(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(f.button(), "VLDOutlineButton_1");

    // A focused table does not split a document that is outlined as a whole.
    f.window->focusedLayers = std::vector<VLDLayer*>{&f.layer(0)};
    // With the document flag on, the action turns that off and does not outline A, although A is
    // chosen in the focused table.
    OutlineCommands(*f.view).outlineDrawingAction();
    EXPECT_FALSE(f.document->outlineDrawing());
    EXPECT_EQ(f.outlined(), (std::vector<bool>{false, false, false}));
}

TEST(OutlineDrawing, TheButtonLooksAtTheFocusedTablesSelectionOnly) {
    OutlineFixture f;
    f.layer(2).setOutlineLayer(true);
    OutlineCommands(*f.view).syncOutlineToolbarButton();
    EXPECT_EQ(f.button(), "VLDOutlineButton_1");
    f.window->focusedLayers = std::vector<VLDLayer*>{&f.layer(0)};
    OutlineCommands(*f.view).syncOutlineToolbarButton();
    EXPECT_EQ(f.button(), "VLDOutlineButton");
    // An empty list is not the same as no list: the table still has the focus but nothing is
    // chosen, so C's outline does not count and the button stays plain.
    f.window->focusedLayers = std::vector<VLDLayer*>{};
    OutlineCommands(*f.view).syncOutlineToolbarButton();
    EXPECT_EQ(f.button(), "VLDOutlineButton");
}

TEST(OutlineDrawing, WidthStepsScaleByOnePointFourWithoutBounds) {
    OutlineFixture f;
    f.document->setOutlineLinewidthFraction(1.0);
    for (int step = 0; step < 3; ++step)
        OutlineCommands(*f.view).fatterOutlineAction();
    // Three steps from 1.0 give 1.4 * 1.4 * 1.4 = 2.744.
    EXPECT_NEAR(f.document->outlineLinewidthFraction(), 2.744, 1e-12);
    f.document->setOutlineLinewidthFraction(0.37);
    OutlineCommands(*f.view).fatterOutlineAction();
    OutlineCommands(*f.view).thinnerOutlineAction();
    // A thinner step undoes a fatter one up to rounding, hence the tolerance in place of an exact
    // comparison.
    EXPECT_NEAR(f.document->outlineLinewidthFraction(), 0.37, 1e-15);
    for (int step = 0; step < 40; ++step)
        OutlineCommands(*f.view).thinnerOutlineAction();
    // Forty steps down from 0.37 leave roughly 5e-7: small, but no lower limit stops it and it
    // never reaches zero.
    EXPECT_GT(f.document->outlineLinewidthFraction(), 0.0);
    EXPECT_FALSE(f.document->undoManager()->canUndo()) << "display settings are no undo steps";
}
