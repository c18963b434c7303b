/*
 * Drives the layers drawer, its table and data source, and the zoom and layer bar on a document in
 * a loaded window, and checks that controls, layers and undo agree after each command. Layer
 * indexes and table rows run the same way: 0 is the topmost layer, and Paper starts at the bottom.
 * The helpers that add layers or select rows bring the drawer up to date themselves. Commands that
 * are to be undone run through step, which gives each of them one undo group.
 */
#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/grids/VLDGrid.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/LayerSelectModes.h"
#include "document/VLDLayer.h"
#include "document/VLDLayerColorTargets.h"
#include "document/VLDLayersConfiguration.h"
#include "document/VLDLayersPasteboard.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDColorSpaces.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"
#include "window/CalibrationHooks.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDLayersDataSource.h"
#include "window/VLDLayersDrawer.h"
#include "window/VLDLayersTableView.h"
#include "window/VLDScrollView.h"
#include "window/VLDZoomMenuController.h"
#include "window/VLDZoomMenuView.h"

#include "platform/Alert.h"
#include "platform/BezierPath.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/Pasteboard.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

namespace {

using platform::makeRect;
using platform::Ref;
using Layers = std::vector<Ref<VLDLayer>>;

// A drawing in its window with the layers drawer open on the left and legacy scrollers; commands run as
// one undo step each.
class LayersDrawerFixture : public WindowFixture {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }

    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(makeRect(100, 100, 900, 700));
        controller->graphicScrollView()->setScrollerStyle(VLDScrollerStyle::legacy);
        // Whether the bar has a place in the window depends on the scroller style, so the views
        // are laid out again after the style is set.
        controller->setViews();
        // With grouping by event off, an undo step covers exactly what lies between an explicit
        // begin and end, which step supplies.
        document->undoManager()->setGroupsByEvent(false);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeLeft);
        // The beep count is static and so shared by all tests; it is cleared last, so that nothing
        // during setup is counted.
        platform::Sound::resetBeepCount();
    }
    void TearDown() override {
        // An answer given by a test can refer to that test's local variables, so it is dropped
        // before another test could ask for it.
        answerAlertsWith(nullptr);
        WindowFixture::TearDown();
    }

    VLDLayersDrawer& drawer() { return *controller->vldLayersDrawer(); }
    VLDLayersTableView& table() { return drawer().layersTableView(); }
    VLDLayersDataSource& source() { return drawer().layersDataSource(); }
    VLDZoomMenuView& bar() { return controller->zoomMenuController()->zoomMenuView(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    // Everything the command registers lands in one group, so a single undo takes all of it back.
    // Call undo or redo after step has returned, not inside the command, because the group is
    // still open there.
    template <typename Command> void step(Command command) {
        undo().beginUndoGrouping();
        command();
        undo().endUndoGrouping();
    }

    // Layers above the paper layer, the first named the topmost; all On, the paper layer stays active.
    void addLayers(std::initializer_list<const char*> names) {
        Layers layers = document->layers();
        std::size_t at = 0;
        for (const char* name : names) {
            Ref<VLDLayer> layer = platform::make<VLDLayer>();
            layer->setLayerName(std::string(name));
            layer->setLayerLoaded(true);
            // The position grows with each name, so "Top", "Middle" go in at 0 and 1 and push the
            // existing layers down: Top, Middle, Paper. Inserting each one at 0 would reverse
            // them.
            layers.insert(layers.begin() + static_cast<std::ptrdiff_t>(at++), layer);
        }
        document->setLayers(layers);
        drawer().syncLayersDrawer();
    }
    VLDLayer& layer(std::size_t index) { return *document->layers()[index]; }
    std::vector<std::string> names() {
        std::vector<std::string> list;
        for (const Ref<VLDLayer>& each : document->layers())
            list.push_back(each->layerName().value_or("?"));
        return list;
    }
    Ref<VLDBezier> addSquare(VLDLayer& target, double x) {
        Ref<VLDBezier> square = platform::make<VLDBezier>();
        square->setBezPath(platform::BezierPath::pathWithRect(makeRect(x, 20, 40, 40)));
        target.addGraphic(square);
        // The bounds are generated at once so that docBounds gives the square's position when a
        // test compares it.
        square->generateAllBounds();
        return square;
    }
    void select(std::vector<std::size_t> rows) {
        // The rows are set directly on the table, and the refresh then makes the popups and
        // buttons reflect them.
        table().setSelectionsFromNumbers(std::move(rows));
        drawer().refreshLayersDrawer();
    }
};

// The drawer

TEST_F(LayersDrawerFixture, OneLayerDisablesWhatNeedsTwo) {
    ASSERT_EQ(document->layers().size(), 1u);
    select({0});
    // With Paper alone there is no second layer to show, to select in or to take over the active
    // role, so these controls are disabled. Adding one layer is enough to enable them.
    EXPECT_FALSE(drawer().layerStatePopup().enabled);
    EXPECT_FALSE(drawer().layerSelectPopup().itemEnabled(*nameForLayerSelect(kLayerSelectShowOthers, true)));
    EXPECT_FALSE(
        drawer().layerSelectPopup().itemEnabled(*nameForLayerSelect(kLayerSelectSelectOthers, true)));
    EXPECT_EQ(drawer().layerSelectPopup().selectedTitle, *nameForLayerSelect(kLayerSelectActiveOnly, true));
    EXPECT_FALSE(drawer().layerActiveAboveCheckBox().enabled);
    EXPECT_FALSE(drawer().layerActiveAboveCheckBox().on);
    EXPECT_FALSE(drawer().layerConfigPopup().enabled);
    EXPECT_FALSE(drawer().layerConfigAddButton().enabled);
    EXPECT_FALSE(drawer().layerConfigDeleteButton().enabled);
    EXPECT_FALSE(drawer().layerDeleteButton().enabled);

    addLayers({"Walls"});
    select({0});
    EXPECT_TRUE(drawer().layerStatePopup().enabled);
    EXPECT_TRUE(drawer().layerDeleteButton().enabled);
    EXPECT_TRUE(drawer().layerConfigPopup().enabled);
}

TEST_F(LayersDrawerFixture, OffOnTheActiveLayerHandsOverToTheFirstLayer) {
    addLayers({"Top", "Middle"});
    const std::string off = *VLDLayer::nameForLayerState(VLDLayer::kLayerStateOff, true);
    document->setActiveLayer(&layer(1));
    select({1});
    // A drawing keeps an active layer at all times, so turning off the active one first passes the
    // role to index 0. Both changes belong to one undo step, and the undo below brings back the
    // active layer and the state of Top together.
    step([&] { drawer().layerStatePopupButtonAction(off); });
    EXPECT_EQ(document->activeLayer(), &layer(0));
    EXPECT_EQ(layer(1).layerState(), VLDLayer::kLayerStateOff);
    EXPECT_EQ(undo().undoActionName(), "Change Active Layer");
    undo().undo();
    EXPECT_EQ(document->activeLayer(), &layer(1)) << "one undo restores the states";
    EXPECT_EQ(layer(0).layerState(), VLDLayer::kLayerStateOn);

    document->setActiveLayer(&layer(0));
    select({0});
    // Here the layer to turn off is the very one that would take over, so the command leaves it
    // active.
    step([&] { drawer().layerStatePopupButtonAction(off); });
    EXPECT_EQ(document->activeLayer(), &layer(0)) << "the first layer stays active";
    EXPECT_TRUE(layer(0).layerIsActive());
}

TEST_F(LayersDrawerFixture, MixedStatesShowMultipleWhichChangesNothing) {
    addLayers({"Top", "Middle"});
    // Top is On and Middle now Off, so the two selected rows have no common state to show. The
    // Active item is disabled because two rows are selected and only one layer can be active.
    layer(1).setLayerState(VLDLayer::kLayerStateOff);
    select({0, 1});
    EXPECT_EQ(drawer().layerStatePopup().selectedTitle, "Multiple");
    EXPECT_FALSE(drawer().layerStatePopup().itemEnabled(
        *VLDLayer::nameForLayerState(VLDLayer::kLayerStateActive, true)));
    // The states of all layers are recorded, not just those of the selected rows, so a stray
    // change to Paper would show up as well. The group that step opens stays empty, which is why
    // nothing can be undone afterwards.
    const platform::PlistArray before = VLDDocument::recordLayerStates(document->layers());
    step([&] { drawer().layerStatePopupButtonAction("Multiple"); });
    EXPECT_EQ(VLDDocument::recordLayerStates(document->layers()), before);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(LayersDrawerFixture, ResizeStripStopsAtTheLimits) {
    struct Case {
        double start, travel, width;
    } const cases[] = {{200, -100, 175}, {200, 200, 275}, {200, 10.7, 210}, {260, 14, 274}};
    // 200 - 100 is raised to the lower limit of 175, and 200 + 200 is cut to the upper limit of
    // 275. 200 + 10.7 loses its fraction and gives 210, while 260 + 14 = 274 is inside the limits
    // and passes unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(VLDLayersDrawer::clampedDrawerWidth(c.start, c.travel), c.width)
            << c.start << " + " << c.travel;
    drawer().resizeToWidth(400);
    EXPECT_EQ(pages().layersDrawerWidth(), 275);
    EXPECT_EQ(drawer().vldDrawerScrollView().frame().size.width, 275);
    // The drawer is on the left, so the scroll view with the drawing begins where the drawer ends.
    EXPECT_EQ(controller->graphicScrollView()->frame().origin.x, 275) << "the drawing makes room";
}

TEST_F(LayersDrawerFixture, EachColourModificationControlIsOneUndoStep) {
    addLayers({"Top"});
    struct Case {
        const char* name;
        std::function<void(VLDLayersDrawer&)> act;
        std::function<bool(const VLDLayer&)> applied;
    } const cases[] = {
        {"Change Layer Color Modification", [](VLDLayersDrawer& d) { d.layerColorModOnAction(true); },
         [](const VLDLayer& l) { return l.layerColorMod().onColorMod(); }},
        {"Change Layer Opacity", [](VLDLayersDrawer& d) { d.layerOpacityAction(7); },
         [](const VLDLayer& l) { return l.layerColorMod().opacityColorMod() == 1; }},
        {"Change Layer Tint Amount", [](VLDLayersDrawer& d) { d.layerTintFractionAction(0.25); },
         [](const VLDLayer& l) { return l.layerColorMod().tintFractionColorMod() == 0.25; }},
        {"Change Layer Tint Color",
         [](VLDLayersDrawer& d) { d.layerTintColorWellAction(*platform::Color::calibratedRGB(1, 0, 0)); },
         [](const VLDLayer& l) {
             const auto& tint = l.layerColorMod().tintColorColorMod();
             return tint && tint->redComponent() == 1 && tint->greenComponent() == 0;
         }},
        {"Change Layer Hide Dimensions", [](VLDLayersDrawer& d) { d.layerHideDimensionsAction(true); },
         [](const VLDLayer& l) { return l.hideDimensions(); }},
    };
    // Starting from 0.5 makes the opacity case visible in both directions: the control sets 1, and
    // undo has to return to a value that differs from it.
    layer(0).layerColorMod().setOpacityColorMod(0.5);
    select({0});
    for (const Case& c : cases) {
        // Each case is done, undone, redone and undone again. The last undo leaves the layer as it
        // was, so no case can pass on the strength of an earlier one.
        step([&] { c.act(drawer()); });
        EXPECT_TRUE(c.applied(layer(0))) << c.name;
        EXPECT_EQ(undo().undoActionName(), c.name);
        EXPECT_FALSE(c.applied(layer(1))) << c.name << ": only the selected layer";
        undo().undo();
        EXPECT_FALSE(c.applied(layer(0))) << c.name << ": undone";
        undo().redo();
        EXPECT_TRUE(c.applied(layer(0))) << c.name << ": redone";
        undo().undo();
    }
}

TEST_F(LayersDrawerFixture, FlattenAddsOneActiveLayerOfCopiesAndLeavesTheClipboard) {
    addLayers({"A", "B"});
    addSquare(layer(0), 10);
    addSquare(layer(1), 100);
    addSquare(layer(2), 200);
    // Show All brings the squares of all three layers into the flattening. It also differs from
    // the mode that flattening sets, so the undo below has something to restore.
    document->setLayerSelect(kLayerSelectShowAll);
    // A pasteboard in memory takes the place of the general one, so its change count moves only
    // through this test and the code it runs. The call with nullptr at the end takes it away
    // again.
    const Ref<platform::MemoryPasteboard> clipboard =
        platform::make<platform::MemoryPasteboard>("flatten-general");
    platform::Pasteboard::setPasteboard(platform::kGeneralPasteboardName, clipboard);
    clipboard->setString("the user's text", "public.utf8-plain-text");
    const int changes = clipboard->changeCount();
    const std::size_t before = document->layers().size();

    step([&] { drawer().layerFlattenButton(); });
    ASSERT_EQ(document->layers().size(), before + 1);
    VLDLayer& flat = *document->activeLayer();
    EXPECT_EQ(flat.layerGraphics().size(), 3u);
    // The left edges are sorted before they are compared, because the copies need to have the same
    // positions but not the same order.
    const auto lefts = [](const std::vector<Ref<VLDGraphic>>& graphics) {
        std::vector<double> list;
        for (const Ref<VLDGraphic>& graphic : graphics)
            list.push_back(graphic->docBounds().origin.x);
        std::sort(list.begin(), list.end());
        return list;
    };
    std::vector<Ref<VLDGraphic>> originals;
    // The new layer is at index 0, so the layers it was made from are now 1 to 3. Each holds one
    // square, which makes front() enough to collect them all.
    for (std::size_t i = 1; i < document->layers().size(); ++i)
        originals.push_back(layer(i).layerGraphics().front());
    EXPECT_EQ(lefts(flat.layerGraphics()), lefts(originals)) << "copies stay in place";
    EXPECT_EQ(document->layerSelect(), kLayerSelectActiveOnly);
    for (std::size_t i = 1; i < document->layers().size(); ++i)
        EXPECT_EQ(layer(i).layerGraphics().size(), 1u) << "flattened layers untouched";
    EXPECT_EQ(clipboard->changeCount(), changes) << "the user's clipboard is left alone";
    EXPECT_EQ(undo().undoActionName(), "Flatten Layers");

    // Undo takes the layer out of the document. This extra reference keeps it alive, so its
    // address remains valid for the lookups after undo and redo.
    const Ref<VLDLayer> flattened = Ref<VLDLayer>::retaining(&flat);
    // Making B active first shows that undo removes the layer that was added, not whichever layer
    // is active at that moment.
    document->setActiveLayer(&layer(2));
    undo().undo();
    EXPECT_EQ(document->indexForLayer(flattened.get()), platform::kNotFound)
        << "the flattened layer goes even when another layer was made active";
    EXPECT_EQ(document->layers().size(), before);
    EXPECT_EQ(document->layerSelect(), kLayerSelectShowAll);
    undo().redo();
    EXPECT_NE(document->indexForLayer(flattened.get()), platform::kNotFound);
    EXPECT_EQ(document->layerSelect(), kLayerSelectActiveOnly);
    platform::Pasteboard::setPasteboard(platform::kGeneralPasteboardName, nullptr);
}

TEST_F(LayersDrawerFixture, ConfigurationsAreSortedIgnoringCaseAndTheMatchingOneShows) {
    addLayers({"Top"});
    // "beta" records Top as On and "Alpha" records it as Off. The empty name stores nothing, and
    // the names come back sorted, not in the order they were added.
    drawer().addCurrentDashWithName("beta");
    layer(0).setLayerState(VLDLayer::kLayerStateOff);
    drawer().addCurrentDashWithName("Alpha");
    drawer().addCurrentDashWithName("");
    EXPECT_EQ(drawer().currentDashNames(), (std::vector<std::string>{"Alpha", "beta"}));
    // Top is Off at this point, which is the arrangement stored as "Alpha", so the popup finds
    // that name by comparing states. An arrangement that already has a name cannot be added again,
    // so the add button is disabled while delete is enabled.
    drawer().syncLayersConfigPopup();
    EXPECT_EQ(drawer().layerConfigPopup().selectedTitle, "Alpha");
    EXPECT_TRUE(drawer().layerConfigDeleteButton().enabled);
    EXPECT_FALSE(drawer().layerConfigAddButton().enabled);

    drawer().loadLayerConfig("beta");
    EXPECT_EQ(layer(0).layerState(), VLDLayer::kLayerStateOn);
    EXPECT_EQ(drawer().layerConfigPopup().selectedTitle, "beta");
    // Delete removes the configuration shown in the popup, which loading has just made "beta".
    drawer().layerConfigDeleteAction();
    EXPECT_EQ(drawer().currentDashNames(), (std::vector<std::string>{"Alpha"}));
}

// The table

TEST_F(LayersDrawerFixture, UncheckingActiveHandsOverOrBeeps) {
    struct Case {
        const char* name;
        std::int32_t states[3];
        std::size_t unchecked;
        std::size_t active;
        int beeps;
    } const cases[] = {
        {"another layer is on",
         {VLDLayer::kLayerStateOff, VLDLayer::kLayerStateActive, VLDLayer::kLayerStateOn},
         1,
         2,
         0},
        {"none on: the first",
         {VLDLayer::kLayerStateOff, VLDLayer::kLayerStateActive, VLDLayer::kLayerStateOff},
         1,
         0,
         0},
        {"none on, itself first",
         {VLDLayer::kLayerStateActive, VLDLayer::kLayerStateOff, VLDLayer::kLayerStateOff},
         0,
         0,
         1},
    };
    addLayers({"A", "B"});
    // The indexes stand for A, B and Paper. In the first case B gives up the role, A is off and
    // Paper is on, so Paper takes it. In the second nobody is on, so the first layer takes it
    // although it is off. In the third the first layer would have to hand over to itself, so it
    // stays active and the sound is played.
    for (const Case& c : cases) {
        // The active layer is set before the states are written, since activating a layer also
        // changes states. In the other order the case would not start from the states it lists.
        for (std::size_t i = 0; i < 3; ++i)
            if (c.states[i] == VLDLayer::kLayerStateActive)
                document->setActiveLayer(&layer(i));
        for (std::size_t i = 0; i < 3; ++i)
            layer(i).setLayerState(c.states[i]);
        platform::Sound::resetBeepCount();
        source().setObjectValue(kLayersColumnActive, c.unchecked, false);
        EXPECT_EQ(document->activeLayer(), &layer(c.active)) << c.name;
        EXPECT_EQ(platform::Sound::beepCount(), c.beeps) << c.name;
        // A layer that hands over the role is left On, not Off. The last case has no handover, so
        // there is nothing to check for it.
        if (c.active != c.unchecked) {
            EXPECT_EQ(layer(c.unchecked).layerState(), VLDLayer::kLayerStateOn) << c.name;
        }
    }
}

TEST_F(LayersDrawerFixture, TheGuidesOnBoxTurnsOnGuideSnapping) {
    // The fixture's document carries a fake grid pair whose flags can be read directly; without
    // the cast to it the checks below have nothing to look at.
    auto* grids = dynamic_cast<FakeDocumentGridPair*>(document->gridPair());
    ASSERT_NE(grids, nullptr);
    Layers layers = document->layers();
    Ref<VLDLayer> guides = VLDLayer::nuGuidesLayer();
    guides->setLayerState(VLDLayer::kLayerStateOff);
    layers.insert(layers.begin(), guides);
    document->setLayers(layers);
    // The On box of the guides layer does more than change a state: it also switches snapping to
    // guidelines, in both directions. For other layers the row alone decides nothing about the
    // grids.
    source().setObjectValue(kLayersColumnOn, 0, true);
    EXPECT_TRUE(grids->snapsToGuidelines);
    EXPECT_TRUE(grids->wantsGuidesLayer);
    EXPECT_TRUE(guides->layerIsOn());
    source().setObjectValue(kLayersColumnOn, 0, false);
    EXPECT_FALSE(grids->snapsToGuidelines);
    EXPECT_EQ(guides->layerState(), VLDLayer::kLayerStateOff);
}

TEST_F(LayersDrawerFixture, NewLayerNamesCountFromTheLayerCount) {
    // The number starts at the count of layers and moves past names in use. One layer gives 1;
    // with Layer--2, Layer--3 and Paper the count is 3, which is taken, so the result is 4.
    EXPECT_EQ(source().nuLayerName(), "Layer--1");
    addLayers({"Layer--2", "Layer--3"});
    EXPECT_EQ(source().nuLayerName(), "Layer--4");
    // Index 2 is Paper, so this drops both numbered layers and frees their names before Walls is
    // added.
    document->setLayers({document->layers()[2]});
    addLayers({"Walls"});
    EXPECT_EQ(source().nuLayerName(), "Layer--2") << "two layers give the base with 2";
    step([&] { drawer().layerAddButton(); });
    EXPECT_EQ(layer(0).layerName(), "Layer--2");
    EXPECT_EQ(document->activeLayer(), &layer(0));
    EXPECT_EQ(table().selectedRows(), (std::vector<std::size_t>{0}));
}

TEST_F(LayersDrawerFixture, AddingASecondLayerKeepsTheDrawingInSightAsTheDrawerSays) {
    ASSERT_EQ(document->layers().size(), 1u);
    ASSERT_EQ(document->layerSelect(), kLayerSelectActiveOnly);
    // The square goes onto Paper while it is still at index 0; the layer added next pushes Paper
    // down to index 1.
    const Ref<VLDBezier> square = addSquare(layer(0), 20);
    // The added layer becomes active, so staying with Active Only would make the square on Paper
    // vanish. Going from one layer to two therefore switches to showing the others. With two or
    // more layers the mode is a choice already made, and adding another leaves it alone.
    step([&] { drawer().layerAddButton(); });
    ASSERT_EQ(document->layers().size(), 2u);
    EXPECT_EQ(layer(1).layerState(), VLDLayer::kLayerStateOn) << "the paper layer reads On";
    const std::vector<Ref<VLDGraphic>> drawn =
        document->layerGraphics().graphicsForVisibleLayersIncludeGuides(false);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&square](const Ref<VLDGraphic>& each) {
        return each.get() == square.get();
    })) << "and is drawn";
    EXPECT_EQ(drawer().layerSelectPopup().selectedTitle, *nameForLayerSelect(kLayerSelectShowOthers, true));

    // "Active Only" chosen in the drawer for several layers stays chosen.
    document->setLayerSelect(kLayerSelectActiveOnly);
    step([&] { drawer().layerAddButton(); });
    EXPECT_EQ(document->layerSelect(), kLayerSelectActiveOnly);
    EXPECT_EQ(drawer().layerSelectPopup().selectedTitle, *nameForLayerSelect(kLayerSelectActiveOnly, true));
}

TEST_F(LayersDrawerFixture, DraggingRowsMovesTheLayersAndUndoPutsThemBack) {
    // A rows string separates its columns with tabs and its rows with line feeds, so a layer name
    // that contains either one must still be found again after being written and read.
    for (const char* odd : {"tab\there", "line\nfeed"}) {
        SCOPED_TRACE(odd);
        // Every turn begins with Paper alone, because undo at the end of the previous turn leaves
        // that turn's layers in place.
        document->setLayers({VLDLayer::paperLayer()});
        addLayers({"one", "two", odd, "four"});
        select({0});
        const std::vector<std::string> before = names();
        // Rows 2 and 3 go to the top in their own order, and the selection follows them to 0 and
        // 1. Undo has to put back the earlier selection of row 0 along with the order of the
        // layers.
        step([&] { table().moveLayersAtRows({2, 3}, 0); });
        EXPECT_EQ(names(), (std::vector<std::string>{odd, "four", "one", "two", "Paper"}));
        EXPECT_EQ(table().selectedRows(), (std::vector<std::size_t>{0, 1}));
        EXPECT_EQ(undo().undoActionName(), "Move layer");
        undo().undo();
        EXPECT_EQ(names(), before);
        EXPECT_EQ(table().selectedRows(), (std::vector<std::size_t>{0}));

        // The same rows dropped as a rows string, as another window's drag carries them.
        step([&] { table().moveLayersInRowsString(source().rowsAsString({2, 3}), 0); });
        EXPECT_EQ(names(), (std::vector<std::string>{odd, "four", "one", "two", "Paper"}));
        undo().undo();
    }
}

TEST_F(LayersDrawerFixture, RowStringsThatNameNoLayerChangeNothing) {
    addLayers({"one", "two"});
    const std::vector<std::string> before = names();
    // One line without a tab rejects the whole string, even though its next line names the layer
    // "one". An unknown name or an empty one moves nothing either. The final string is valid
    // despite its missing line feed, and it comes last because it changes the order that the
    // others are compared with.
    for (const char* text : {"", "no tab here\nOn\tone\n", "On\tmissing\n", "\t\t\n\n", "On\ttwo"}) {
        step([&] { table().moveLayersInRowsString(text, 5); });
        if (std::string_view(text) != "On\ttwo") {
            EXPECT_EQ(names(), before) << "rows string: " << text;
        }
    }
    // Row 5 lies past the three layers, so "two" is put at the end, even below Paper.
    EXPECT_EQ(names(), (std::vector<std::string>{"one", "Paper", "two"})) << "a row past the end moves last";
}

TEST_F(LayersDrawerFixture, DeleteAsksOnlyWhenTheLayersHoldGraphics) {
    int asked = 0;
    // One past the first button is the second one, which cancels. The closure reads this variable
    // by reference, so assigning to it later changes the reply without setting a new one.
    int answer = platform::kAlertFirstButtonReturn + 1;
    answerAlertsWith([&](const platform::Alert&) {
        ++asked;
        return answer;
    });
    addLayers({"Empty", "Full"});
    addSquare(layer(1), 10);
    // Row 0 is "Empty", which goes without a question. "Full" then moves up to row 0, and its
    // square is what brings up the alert.
    select({0});
    step([&] { table().deleteLayers(); });
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Full", "Paper"}));
    select({0});
    step([&] { table().deleteLayers(); });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(document->layers().size(), 2u) << "cancelled";
    answer = platform::kAlertFirstButtonReturn;
    // The cancelled attempt has left row 0 selected, so the same command can simply be repeated
    // with the other answer.
    step([&] { table().deleteLayers(); });
    EXPECT_EQ(names(), (std::vector<std::string>{"Paper"}));
    undo().undo();
    EXPECT_EQ(names(), (std::vector<std::string>{"Full", "Paper"}));
}

TEST_F(LayersDrawerFixture, PaperIsNeverDeletedAndTheSelectionIsTheRowsLayers) {
    addLayers({"Walls"});
    // The new layer went in above Paper, so Paper is now row 1. A selection that consists of Paper
    // alone offers nothing to delete.
    select({1});
    ASSERT_EQ(table().selectedLayers().front()->layerName(), "Paper");
    EXPECT_FALSE(table().canDelete());
    EXPECT_FALSE(drawer().layerDeleteButton().enabled);
    addLayers({"Doors"});
    // With Doors on top, rows 1 and 2 are Walls and Paper. One layer that may go is enough to
    // allow the command, which then removes Walls and passes over Paper.
    select({1, 2});
    EXPECT_EQ(table().selectedLayers(), (Layers{document->layers()[1], document->layers()[2]}));
    EXPECT_TRUE(table().canDelete());
    step([&] { table().deleteLayers(); });
    EXPECT_EQ(names(), (std::vector<std::string>{"Doors", "Paper"}));
}

TEST_F(LayersDrawerFixture, EditsMarkTheDrawingEditedAndReservedNamesStay) {
    addLayers({"Walls"});
    Ref<VLDLayer> guides = VLDLayer::nuGuidesLayer();
    Layers layers = document->layers();
    layers.push_back(guides);
    document->setLayers(layers);
    // The change count is cleared after the setup, so an edited document further down can only
    // come from the edits made through the table.
    document->updateChangeCount(platform::DocumentChange::cleared);
    ASSERT_FALSE(document->isDocumentEdited());

    // Rows 1 and 2 are Paper and Guides, whose names are fixed. A refused name must leave the
    // document unedited as well, which is checked after all three attempts.
    source().setObjectValue(kLayersColumnName, 1, std::string("Sheet"));
    source().setObjectValue(kLayersColumnName, 2, std::string("Lines"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Walls", "Paper", "Guides"})) << "reserved names stay";
    source().setObjectValue(kLayersColumnName, 0, std::string("Walls--2"));
    EXPECT_EQ(layer(0).layerName(), "Walls") << "the document refuses names with --";
    EXPECT_FALSE(document->isDocumentEdited());

    source().setObjectValue(kLayersColumnName, 0, std::string("Doors"));
    EXPECT_EQ(layer(0).layerName(), "Doors");
    EXPECT_TRUE(document->isDocumentEdited());
    // Clearing the count again separates the lock from the rename: without it the document would
    // still count as edited from the step before.
    document->updateChangeCount(platform::DocumentChange::cleared);
    source().setObjectValue(kLayersColumnLock, 0, true);
    EXPECT_TRUE(layer(0).layerLock());
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(LayersDrawerFixture, PastedLayersGetDistinctNamesAtTheFirstSelectedRow) {
    addLayers({"Walls", "Doors"});
    addSquare(layer(0), 10);
    // Walls with its square and the empty Doors are copied, so the pasted layers can be told apart
    // by their graphics too.
    select({0, 1});
    const Ref<platform::MemoryPasteboard> board = platform::make<platform::MemoryPasteboard>("layers-copy");
    table().copy(*board);
    ASSERT_TRUE(board->availableTypeFromArray(VLDLayersTableView::typesWeCanPaste()));

    // Row 1 is Doors, so the copies go in at index 1 and Doors moves down. Both names are in use,
    // so the copies become Walls--1 and Doors--1.
    select({1});
    const std::size_t before = document->layers().size();
    step([&] { table().paste(*board); });
    ASSERT_EQ(document->layers().size(), before + 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"Walls", "Walls--1", "Doors--1", "Doors", "Paper"}));
    // The first of the pasted layers becomes active and the second one is On. The mode shows the
    // other layers, so the rest of the drawing stays in view next to the pasted part.
    EXPECT_EQ(document->activeLayer(), &layer(1));
    EXPECT_EQ(layer(2).layerState(), VLDLayer::kLayerStateOn);
    EXPECT_EQ(layer(1).layerGraphics().size(), 1u);
    EXPECT_EQ(document->layerSelect(), kLayerSelectShowOthers);
    EXPECT_EQ(undo().undoActionName(), "Paste Layers");
    undo().undo();
    EXPECT_EQ(names(), (std::vector<std::string>{"Walls", "Doors", "Paper"}));
}

TEST_F(LayersDrawerFixture, LayerDataThatDoesNotReadChangesNothing) {
    addLayers({"Walls"});
    const std::vector<std::string> before = names();
    // The data ranges from no bytes at all to a block of 64 equal ones. Each has to be turned down
    // before any layer is touched.
    const std::vector<std::vector<std::uint8_t>> bad = {{},
                                                        {'b', 'p', 'l', 'i', 's', 't', '0', '0'},
                                                        {'<', '?', 'x', 'm', 'l'},
                                                        std::vector<std::uint8_t>(64, 0xff)};
    for (const std::vector<std::uint8_t>& data : bad) {
        const Ref<platform::MemoryPasteboard> board =
            platform::make<platform::MemoryPasteboard>("bad-layers");
        board->setData(data, kLayersPasteboardType);
        step([&] { table().paste(*board); });
        EXPECT_EQ(names(), before);
        // The last argument tells a drop between rows from a drop onto one. The second is refused
        // outright; the first is allowed in principle but fails here because the board carries no
        // rows string.
        EXPECT_FALSE(source().acceptDrop(*board, 0, false)) << "a drop onto a row is refused";
        EXPECT_FALSE(source().acceptDrop(*board, 0, true)) << "no rows string";
    }
}

// A drag of rows from another window carries the layers: the drop pastes copies of them with their
// graphics at the first selected row, one undo takes them out again, and data that does not read changes
// nothing.
TEST_F(LayersDrawerFixture, LayersDroppedFromAnotherWindowArePastedAsCopies) {
    addLayers({"Doors"});
    addSquare(layer(0), 10);
    select({0});
    const Ref<platform::MemoryPasteboard> drag = platform::make<platform::MemoryPasteboard>("drag");
    // The dragged rows are written in two forms: as a rows string, which can only name layers, and
    // as layer data, from which layers can be rebuilt with their graphics.
    table().writeDraggedRows(*drag);
    EXPECT_TRUE(drag->stringForType(kTabularTextPasteboardType).value_or("").ends_with("\tDoors\n"));
    // The layer was dragged from elsewhere: this drawing has none of its name.
    layer(0).setLayerName(std::string("Walls"));
    drawer().syncLayersDrawer();

    const std::vector<std::string> before = names();
    const Ref<platform::MemoryPasteboard> unreadable = platform::make<platform::MemoryPasteboard>("drag");
    unreadable->setData({'<', '?', 'x'}, kLayersPasteboardType);
    // The rows string is well formed but names a layer that this drawing does not have, so it
    // cannot stand in for the unreadable data.
    unreadable->setString("On\tDoors\n", kTabularTextPasteboardType);
    step([&] { table().concludeExternalDrop(*unreadable, 1, true); });
    EXPECT_EQ(names(), before);

    // Paper is selected at row 1, so the copy lands above it. Its name is free here, so it stays
    // "Doors" without a number.
    select({1});
    step([&] { EXPECT_TRUE(table().concludeExternalDrop(*drag, 1, true)); });
    EXPECT_EQ(names(), (std::vector<std::string>{"Walls", "Doors", "Paper"}));
    EXPECT_EQ(document->activeLayer(), &layer(1));
    EXPECT_EQ(layer(1).layerGraphics().size(), 1u);
    // The copy has a square of its own; moving the graphic instead of copying it would have
    // emptied the layer at index 0.
    EXPECT_EQ(layer(0).layerGraphics().size(), 1u) << "the drawing's own layer keeps its square";
    undo().undo();
    EXPECT_EQ(names(), before);
}

// The zoom and layer bar

TEST_F(LayersDrawerFixture, ZoomMenuShowsTheNearestPercentOrTheCurrentZoomInOrder) {
    struct Case {
        double zoom;
        const char* title;
        const char* before;
        const char* after;
    } const cases[] = {
        {100, "100%", "75%", "125%"}, {101, "100%", "75%", "125%"}, {137, "137%", "125%", "150%"},
        {1000, "1000%", "800%", ""},  {10, "10%", "", "25%"},
    };
    for (const Case& c : cases) {
        // A zoom close to a listed percent is shown as that percent, so 101 reads 100%. One that
        // is not, such as 137, gets an entry of its own, put in by size between 125% and 150%.
        document->setZoomPercent(c.zoom);
        bar().buildZoomPopUpMenu();
        EXPECT_EQ(bar().zoomMenuTitle(), c.title) << c.zoom;
        const auto& items = bar().zoomMenu()->items();
        // The current entry is found by its tag and not by its title, since the tag marks it
        // whether it is a listed percent or an added one.
        const auto at = std::find_if(items.begin(), items.end(),
                                     [](const auto& item) { return item->tag() == kZoomBarTitleItemTag; });
        ASSERT_NE(at, items.end());
        const auto index = static_cast<std::size_t>(at - items.begin());
        // Even the smallest zoom, 10, has an item in front of it, a divider without a title, so
        // index - 1 stays inside the list.
        EXPECT_EQ(items[index - 1]->title(), c.before) << c.zoom << ": the entry before";
        EXPECT_EQ(items[index + 1]->title(), c.after)
            << c.zoom << ": the entry after (a divider has no title)";
    }
    // Reading a name back uses the same idea of nearness: 97% counts as 100%.
    EXPECT_EQ(VLDZoomMenuView::zoomSelectionFromName("97%", true), kZoomSelection100);
    EXPECT_EQ(VLDZoomMenuView::zoomSelectionFromName("Drawing", true), kZoomSelectionDocument);
}

TEST_F(LayersDrawerFixture, CalibratedZoomShowsInBlue) {
    // The hook supplies a fixed percent in place of a measured display. It lives on this test's
    // stack, so it has to be uninstalled before the test ends.
    struct Display final : CalibrationHooks {
        std::optional<double> calibratedZoomPercent(const VLDDocumentWindowController&) const override {
            return 133.3;
        }
    } display;
    installCalibrationHooks(&display);
    controller->zoomMenuController()->zoomCalibrateAction();
    // The hook is needed only while the action runs. The zoom it gave is kept by the document, and
    // the menu still knows it as calibrated afterwards.
    installCalibrationHooks(nullptr);
    EXPECT_NEAR(document->zoomPercent(), 133.3, 1e-9);
    const platform::MenuItem* current = bar().zoomMenu()->itemWithTag(kZoomBarTitleItemTag);
    ASSERT_NE(current, nullptr);
    // The title drops the fraction while the document keeps 133.3.
    EXPECT_EQ(current->title(), "133%");
    EXPECT_TRUE(bar().showsCalibratedColor(*current));
    // The colour belongs to the current entry, not to the whole menu, so the listed neighbour 125%
    // must stay plain.
    for (const auto& item : bar().zoomMenu()->items())
        if (item->title() == "125%") {
            EXPECT_FALSE(bar().showsCalibratedColor(*item));
        }
}

TEST_F(LayersDrawerFixture, LayerMenuFollowsTheLayersAndTheSelection) {
    bar().buildLayersPopUpMenu();
    ASSERT_EQ(bar().layerMenu()->numberOfItems(), 2u) << "one layer: only Add Layer and Layers";
    EXPECT_EQ(bar().layerMenuTitle(), "Add Layer");

    addLayers({"Walls"});
    // The menu is fetched on every call, so the count is right after each rebuild.
    const auto count = [&](std::string_view title) {
        return std::count_if(bar().layerMenu()->items().begin(), bar().layerMenu()->items().end(),
                             [title](const auto& item) { return item->title() == title; });
    };
    bar().buildLayersPopUpMenu();
    EXPECT_EQ(count("Turn Off"), 1);
    // With Walls off, Paper is the only layer still on, and the last one cannot be turned off, so
    // the item disappears. Turn On appears because there is now a layer to turn on.
    layer(0).setLayerState(VLDLayer::kLayerStateOff);
    bar().buildLayersPopUpMenu();
    EXPECT_EQ(count("Turn Off"), 0) << "only one layer is on";
    EXPECT_EQ(count("Turn On"), 1);
    layer(0).setLayerState(VLDLayer::kLayerStateOn);

    document->setLayerSelect(kLayerSelectSelectAll);
    // One square on Walls and one on Paper are selected, so the title has no single layer to name.
    controller->documentView()->selectGraphics({addSquare(layer(0), 10), addSquare(layer(1), 100)});
    bar().buildLayersPopUpMenu();
    EXPECT_EQ(bar().layerMenuTitle(), "Various");
    // "Various" is a title and not a layer that could be chosen, so it is taken out as the menu
    // opens, and the active layer is shown in its place.
    bar().layersMenuPoppingUp();
    EXPECT_EQ(count("Various"), 0);
    EXPECT_EQ(bar().layerMenuTitle(), "Paper") << "the active layer";
}

TEST_F(LayersDrawerFixture, TurningOffTheActiveLayerFromTheBar) {
    addLayers({"Top", "Middle"});
    document->setActiveLayer(&layer(1));
    // The bar names the layer, where the drawer uses the selected rows, but the handover is the
    // same: Middle goes off and Top at index 0 becomes active.
    controller->zoomMenuController()->layerOffMenuAction("Middle");
    EXPECT_EQ(document->activeLayer(), &layer(0));
    EXPECT_EQ(layer(1).layerState(), VLDLayer::kLayerStateOff);
}

TEST_F(LayersDrawerFixture, TheBarLeavesTheWindowWithOverlayScrollersAndNoLeftDrawer) {
    // An open drawer on the left gives the bar a place of its own, as wide as the drawer, whatever
    // the scrollers look like.
    EXPECT_NE(bar().superview(), nullptr) << "drawer on the left";
    EXPECT_EQ(bar().frame().size.width, pages().layersDrawerWidth());
    // Without the drawer the bar shares the strip of the legacy horizontal scroller: it shrinks to
    // its own width, and the scroller begins where the bar ends.
    drawer().vldCloseDrawer();
    EXPECT_NE(bar().superview(), nullptr) << "legacy scrollers";
    EXPECT_EQ(bar().frame().size.width, VLDZoomMenuView::kBarWidth);
    EXPECT_EQ(controller->graphicScrollView()->horizontalScrollerFrame().origin.x,
              VLDZoomMenuView::kBarWidth);
    // Overlay scrollers leave no strip to share, so with the drawer closed the bar is taken out of
    // the window. The new style has its effect on the bar once setViews has run.
    controller->graphicScrollView()->setScrollerStyle(VLDScrollerStyle::overlay);
    controller->setViews();
    EXPECT_EQ(bar().superview(), nullptr);
}

// Layer colour spaces

TEST_F(LayersDrawerFixture, MappingThePaperLayerConvertsThePageAndBothGridsInOneUndo) {
    // A real grid pair replaces the fixture's fake one, because the test needs grids that hold
    // colours. The reference kept here lets the grids be read directly after each step.
    const Ref<VLDGridPair> grids = platform::make<VLDGridPair>();
    grids->majorGrid()->setGridColor(platform::Color::calibratedRGB(0.2, 0.4, 0.8));
    grids->minorGrid()->setGridColor(platform::Color::calibratedRGB(0.9, 0.1, 0.1));
    document->setGridPair(grids);
    pages().setBackgroundColor(platform::Color::calibratedRGB(1, 0.9, 0.8));
    const Ref<VLDBezier> square = addSquare(layer(0), 10);
    const auto space = [](const Ref<const platform::Color>& color) {
        return std::string(colorSpaceDisplayNameOfColor(color.get()));
    };
    const std::string grey = std::string(*colorSpaceNameFromDisplayName(kGrayScaleTitle));
    const std::string before = space(pages().backgroundColor());

    step([&] { document->mapLayerToColorSpace(layer(0), grey); });
    EXPECT_EQ(space(pages().backgroundColor()), kGrayScaleTitle);
    EXPECT_EQ(space(grids->majorGrid()->gridColor()), kGrayScaleTitle);
    EXPECT_EQ(space(grids->minorGrid()->gridColor()), kGrayScaleTitle);
    EXPECT_EQ(undo().undoActionName(), "Map Layer Color Space");
    undo().undo();
    EXPECT_EQ(space(pages().backgroundColor()), before);
    // Exact equality is intended: undo puts back the stored colours. Converting from grey to
    // colour again could not recover 0.8, since grey keeps no hue.
    EXPECT_EQ(grids->majorGrid()->gridColor()->blueComponent(), 0.8);
    EXPECT_EQ(grids->minorGrid()->gridColor()->redComponent(), 0.9);

    // A shorter colour list leaves the targets past it as they are.
    const std::vector<VLDLayerColorTarget> targets = loadAllColorSpaceTargets(layer(0), *document);
    ASSERT_GE(targets.size(), 3u);
    // There are at least three targets but just one entry in the colour list, so only the first
    // target is mapped. The page and the minor grid come after it and keep their colours.
    step([&] { document->mapLayerColorTargets(targets, {mappedColors(targets[0], grey)}, {}); });
    EXPECT_EQ(space(pages().backgroundColor()), before);
    EXPECT_EQ(grids->minorGrid()->gridColor()->redComponent(), 0.9);
}

TEST_F(LayersDrawerFixture, TheColourSpacePopUpShowsTheSpaceTheSelectedLayersGraphicsShare) {
    const auto shown = [this] {
        drawer().syncLayerColorSpacePopup();
        return drawer().layerColorSpacePopup().selectedTitle;
    };
    select({0});
    // The layer holds no graphics yet, so there is no colour space to name.
    EXPECT_EQ(shown(), "--NA--");
    // A group's members are its targets; both squares in one space give that space's name.
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    for (const double x : {10.0, 60.0}) {
        const Ref<VLDBezier> square = platform::make<VLDBezier>();
        square->setBezPath(platform::BezierPath::pathWithRect(makeRect(x, 20, 40, 40)));
        group->groupAddGraphic(square);
    }
    layer(0).addGraphic(group);
    const std::string grey = std::string(*colorSpaceNameFromDisplayName(kGrayScaleTitle));
    // Mapping the layer has to reach the squares inside the group; if it stopped at the group,
    // they would keep their old space.
    step([&] { document->mapLayerToColorSpace(layer(0), grey); });
    EXPECT_EQ(shown(), kGrayScaleTitle);
    // One graphic of another space makes them various.
    addSquare(layer(0), 120);
    EXPECT_EQ(shown(), kVariousTitle);
}

} // namespace
