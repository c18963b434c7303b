/*
 * Checks how the transfer palette finds its target, shows that target's settings and writes edits
 * back, for graphics selected in drawings and for elements selected in libraries. The base fixture
 * lists fake drawings and supplies their selections; a derived one adds libraries with named
 * elements. A test arranges these, calls the palette, and reads the result from the graphic's
 * transfer, the default transfer, the undo manager or the panel state. syncPanel brings that state
 * up to date, so it has to run after a change and before state() is read. Two plain tests at the
 * end cover stored values and the mini panel's rows.
 */
#include "panels/VLDTransferPalette.h"
#include "panels/PanelGraphicFakes.h"

#include "PanelFakes.h"
#include "document/DocumentFakes.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibElementView.h"
#include "library/VLDLibPalette.h"
#include "panels/TransferTargetHooks.h"
#include "panels/VLDControlSet.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDTransferMini.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <map>

using platform::PlistValue;
using platform::Ref;
using TransferSettings = VLDTransfer::Settings;
using Item = VLDTransferPaletteState::TargetItem;

namespace {

// A library palette whose presentation takes attribute values dragged onto it.
class DropLibPalette : public VLDLibPalette {
public:
    using VLDLibPalette::VLDLibPalette;
    // The answer does not depend on the presentation in use, so the element grid that library()
    // sets up takes drags as well.
    bool acceptsPropertyDrag() const override { return true; }
};

// The open windows as the application would list them.
class FakeTargets : public TransferTargetHooks {
public:
    // Constructing the object installs it for the whole process and destroying it clears the slot.
    // Two must not be alive at once: the first to go would leave the other uninstalled.
    FakeTargets() { installTransferTargetHooks(this); }
    ~FakeTargets() override { installTransferTargetHooks(nullptr); }
    std::vector<VLDLibPalette*> openLibraryPalettes() const override { return libraries; }
    std::string libraryWindowTitle(const VLDLibPalette& palette) const override {
        // at throws std::out_of_range for a palette without a title, so a palette put into
        // libraries needs its entry in titles too.
        return titles.at(&palette);
    }
    std::vector<DrawingEntry> drawingsOrderArray() const override { return drawings; }
    void orderFrontDrawing(VLDDocument& document) override { frontOrdered = &document; }

    // These lists hold plain pointers and own nothing. The fixtures keep a Ref to each drawing and
    // library they add here.
    std::vector<VLDLibPalette*> libraries;
    std::map<const VLDLibPalette*, std::string> titles;
    std::vector<DrawingEntry> drawings;
    // Stays null until the palette asks for a drawing to come to the front, which lets a test tell
    // a request from none.
    VLDDocument* frontOrdered = nullptr;
};

// A palette whose drawings' selections are the lists the test sets.
class TestPalette : public VLDTransferPalette {
public:
    std::map<const VLDDocument*, Graphics> selections;

protected:
    Graphics drawingSelection() const override {
        // The lookup follows whichever drawing the palette inspects at that moment, so switching
        // drawings switches the selection. With no drawing inspected the key is null, which no
        // test stores, and the result is an empty selection, just as for a drawing without an
        // entry.
        const auto found = selections.find(inspectingDocument());
        return found != selections.end() ? found->second : Graphics();
    }
};

// Builds on a fresh initDefaultDefault and not on the current default, so a test that has replaced
// the default slot does not see its changes here.
Ref<VLDTransfer> transferWith(const std::function<void(TransferSettings&)>& change) {
    Ref<VLDTransfer> transfer = VLDTransfer::initDefaultDefault();
    // change works on a copy of the settings; without the setSettings call below, its edits would
    // be lost.
    TransferSettings s = transfer->settings();
    change(s);
    transfer->setSettings(s);
    return transfer;
}

class VLDTransferPaletteTest : public ::testing::Test {
protected:
    // The derived fixture inherits this, so gtest runs it once for each of the two suites and the
    // registration has to bear being repeated.
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
    // Reset before as well as after a test: the slot is global, and some tests below replace the
    // default or edit it through the palette.
    void SetUp() override { defaultTransferSlot().set(VLDTransfer::initDefaultDefault()); }
    void TearDown() override { defaultTransferSlot().set(VLDTransfer::initDefaultDefault()); }

    Ref<VLDDocument> drawing(const std::string& title) {
        Ref<VLDDocument> document = documentWithLayers({});
        targets.drawings.push_back({document.get(), title});
        // kept owns the document while the hooks' entry is a plain pointer. Both lists grow
        // together, so kept[0] is also the first drawing in window order.
        kept.push_back(document);
        return document;
    }
    // A square selected in the one drawing open.
    Ref<VLDBezier> selectSquare(const Ref<VLDTransfer>& transfer) {
        if (kept.empty())
            drawing("Drawing");
        const Ref<VLDBezier> square = squareIn(doc);
        // The square was made by the fake document but is attached to the first drawing, since
        // undo() returns that drawing's manager and the tests look for the steps there.
        square->setGraphicDocument(kept.front().get());
        square->setVLDTransfer(transfer);
        palette->selections[kept.front().get()] = {square};
        // No drawing has been named as the target, so syncPanel must settle on the open one itself
        // before the selection stored under it can be found.
        palette->syncPanel();
        return square;
    }
    const VLDTransferPaletteState& state() const { return palette->panelState(); }
    platform::UndoManager* undo() const { return kept.front()->undoManager(); }

    FakeLayerAppHooks layerHooks;
    FakeDocumentAppHooks services;
    FakeTargets targets;
    std::vector<Ref<VLDDocument>> kept;
    FakeDocument doc;
    // Declared last so that it is released first, while the hooks and the drawings it may still
    // refer to exist.
    Ref<TestPalette> palette = platform::make<TestPalette>();
};

TEST_F(VLDTransferPaletteTest, InstructionsOffLeaveOnlyTheirBoxEnabled) {
    // The square has a transfer of its own with the flag off; the next test covers a square with
    // no transfer. In both the box is enabled but unchecked, as it is the way back to the other
    // controls.
    selectSquare(transferWith([](TransferSettings& s) { s.useInstructionsTransfer = false; }));
    const VLDTransferPaletteState& s = state();
    EXPECT_TRUE(s.useInstructions.enabled);
    EXPECT_FALSE(s.useInstructions.on);
    EXPECT_FALSE(s.graphicScope.enabled);
    EXPECT_FALSE(s.placementEnabled);
    for (const VLDTransferPaletteState::Box& box :
         {s.colorAndStyle, s.fillColor, s.lineStyle, s.gradient, s.pattern, s.hatch, s.dashes, s.crossOver,
          s.arrows, s.brush, s.shadow, s.annotation, s.dimension})
        EXPECT_FALSE(box.enabled);
}

TEST_F(VLDTransferPaletteTest, CheckingInstructionsGivesAGraphicWithoutATransferACopyOfTheDefaultUndoably) {
    // Top right differs from the centre that a fresh default has. Finding it on the square later
    // shows that the copy came from the current default and not from a new one.
    defaultTransferSlot().set(
        transferWith([](TransferSettings& s) { s.positionTransfer = kTransferPositionTopRight; }));
    const Ref<VLDBezier> square = selectSquare(nullptr);
    EXPECT_TRUE(state().useInstructions.enabled);
    EXPECT_FALSE(state().useInstructions.on);

    palette->useInstructionsTransferAction(true);
    ASSERT_TRUE(square->vldTransfer());
    EXPECT_TRUE(square->vldTransfer()->settings().useInstructionsTransfer);
    EXPECT_EQ(square->vldTransfer()->settings().positionTransfer, kTransferPositionTopRight);
    // The copy must be a separate object. If the square shared the default's, later edits to this
    // one graphic would change the default too.
    EXPECT_NE(square->vldTransfer().get(), defaultTransfer().get());
    EXPECT_EQ(undo()->undoActionName(), "Change Use Instructions Transfer");

    // One undo has to take away both the new transfer and its flag, leaving a null transfer and
    // nothing more to undo. Redo then has to bring back the transfer with the flag on.
    ASSERT_TRUE(undo()->undo());
    EXPECT_FALSE(square->vldTransfer()) << "the graphic had no transfer";
    EXPECT_FALSE(undo()->canUndo()) << "one step";
    ASSERT_TRUE(undo()->redo());
    ASSERT_TRUE(square->vldTransfer());
    EXPECT_TRUE(square->vldTransfer()->settings().useInstructionsTransfer);
}

TEST_F(VLDTransferPaletteTest, ColourAndStyleExcludesFillColourAndLineStyleBothWays) {
    struct Case {
        const char* name;
        void (VLDTransferPalette::*action)(bool);
        bool colorAndStyle, fillColor, lineStyle;
    };
    // The cases run in order on the same square, each starting from what the one before it left.
    // That is why turning line style on still expects fill colour on. Colour and style then clears
    // both, fill colour clears it in turn, and turning fill colour off does not bring colour and
    // style back.
    const Case cases[] = {
        {"fill colour on", &VLDTransferPalette::fillColorScopeTransferAction, false, true, false},
        {"line style on", &VLDTransferPalette::lineStyleScopeTransferAction, false, true, true},
        {"colour and style on", &VLDTransferPalette::colorAndStyleScopeTransferAction, true, false, false},
        {"fill colour on again", &VLDTransferPalette::fillColorScopeTransferAction, false, true, false},
        {"fill colour off", &VLDTransferPalette::fillColorScopeTransferAction, false, false, false},
    };
    const Ref<VLDBezier> square =
        selectSquare(transferWith([](TransferSettings& s) { s.graphicScopeTransfer = false; }));
    // The argument is true except in the case named "fill colour off", so renaming that case
    // changes what is sent. The string_view makes the comparison go by characters; two plain char
    // pointers would be compared by address.
    for (const Case& c : cases) {
        (palette.get()->*c.action)(c.name != std::string_view("fill colour off"));
        palette->syncPanel();
        // Fetched through the square on each pass, so the check still holds if an action puts a
        // different transfer on it.
        const TransferSettings& s = square->vldTransfer()->settings();
        EXPECT_EQ(s.colorAndStyleScopeTransfer, c.colorAndStyle) << c.name;
        EXPECT_EQ(s.fillColorScopeTransfer, c.fillColor) << c.name;
        EXPECT_EQ(s.lineStyleScopeTransfer, c.lineStyle) << c.name;
        EXPECT_EQ(state().colorAndStyle.on, c.colorAndStyle) << c.name;
    }
    // The last case switched the box off, and the step has the same "Change" name as for switching
    // it on.
    EXPECT_EQ(undo()->undoActionName(), "Change Fill Color Scope Transfer");
}

TEST_F(VLDTransferPaletteTest, ScaledShowsAsAsDrawnWithoutATravellingScale) {
    // The transfer asks for Scaled, but the square has no travelling scale yet, so the item is
    // disabled and the panel shows As Drawn in its place.
    const Ref<VLDBezier> square =
        selectSquare(transferWith([](TransferSettings& s) { s.sizeTransfer = kTransferSizeScaled; }));
    EXPECT_FALSE(state().scaledItemEnabled);
    EXPECT_EQ(state().size, "As Drawn");
    // Adding the scale is enough for the same transfer to show as Scaled. The fallback above was
    // therefore a matter of display and did not overwrite the stored size.
    square->setTravelingScaleDictionary(PlistValue::dictionary({{"Scale", PlistValue::string("1")}}));
    palette->syncPanel();
    EXPECT_TRUE(state().scaledItemEnabled);
    EXPECT_EQ(state().size, "Scaled");
}

TEST_F(VLDTransferPaletteTest, ClearingTheWholeGraphicVeilsTheInstructionsTabAndDisablesPlacement) {
    const Ref<VLDBezier> square = selectSquare(transferWith([](TransferSettings&) {}));
    // The instructions tab is chosen first, so that the return to tab 0 further down is a move the
    // palette makes and not merely its starting position.
    palette->tabViewDidSelectTabViewItem(VLDTransferPalette::kInstructionsTab);
    EXPECT_EQ(palette->panelTabSelection(), VLDTransferPalette::kInstructionsTab);
    EXPECT_TRUE(state().placementEnabled);

    palette->graphicScopeTransferAction(false);
    palette->syncPanel();
    EXPECT_FALSE(square->vldTransfer()->settings().graphicScopeTransfer);
    // Clearing the whole graphic moves the selection off the tab that has just been disabled, so
    // the user is not left on controls that do nothing.
    EXPECT_EQ(palette->panelTabSelection(), 0u);
    EXPECT_FALSE(state().instructionsTabEnabled);
    EXPECT_FALSE(state().placementEnabled);
    palette->tabViewDidSelectTabViewItem(VLDTransferPalette::kInstructionsTab);
    EXPECT_EQ(palette->panelTabSelection(), 0u) << "the veiled tab sends the click back";

    palette->graphicScopeTransferAction(true);
    palette->syncPanel();
    EXPECT_TRUE(state().instructionsTabEnabled);
    EXPECT_TRUE(state().annotation.enabled == false) << "a whole graphic carries its annotation";
    // For this tab the veil keeps the left edge and the width and takes 4 off the height at both
    // ends: y goes from 0 to 4 and the height from 20 to 20 - 8 = 12.
    const platform::Rect veil = VLDEnableTabViewItem::veilRect(platform::makeRect(10, 0, 80, 20));
    EXPECT_EQ(veil, platform::makeRect(10, 4, 80, 12));
}

TEST_F(VLDTransferPaletteTest, WithoutATargetTheReferenceChangesTheDefaultOnly) {
    // A graphic with its own transfer that is neither selected nor in a listed drawing. It shows
    // that an edit without a target does not spill over onto other graphics.
    const Ref<VLDBezier> bystander = squareIn(doc);
    bystander->setVLDTransfer(transferWith([](TransferSettings&) {}));
    // This drawing gets no entry in selections, so the palette has a drawing to inspect but no
    // graphic in it, which it shows as None.
    drawing("Empty");
    palette->syncPanel();
    EXPECT_EQ(state().targetName, "None");
    // The action takes the title of a menu item, so the code is turned into its name first. The
    // lookup returns an optional, and the dereference relies on the code being known.
    palette->referenceTransferAction(*VLDTransfer::nameFromReferenceTransfer(kTransferReferencePage, true));
    EXPECT_EQ(defaultTransfer()->settings().referenceTransfer, kTransferReferencePage);
    EXPECT_EQ(bystander->vldTransfer()->settings().referenceTransfer, kTransferReferenceScreen);
    palette->syncPanel();
    EXPECT_EQ(state().reference, "Page");
    // The reference can be set for the default, but the boxes that choose attributes stay disabled
    // while there is no graphic to take them from.
    EXPECT_FALSE(state().colorAndStyle.enabled);
    EXPECT_FALSE(state().shadow.enabled);
    EXPECT_FALSE(doc.undo->canUndo());
}

// ---- Targets

class VLDTransferTargetTest : public VLDTransferPaletteTest {
protected:
    // Makes one library with a graphic element per name, in the order given, so a name's position
    // in the list is its index in later selections. Each graphic gets its transfer from its own
    // defaultGraphicTransfer call.
    Ref<DropLibPalette> library(const std::string& title, std::initializer_list<const char*> names) {
        Ref<VLDLib> lib = platform::make<VLDLib>();
        // Shown as the element grid, whose selection the tests set.
        lib->setPresentationLib(VLDLib::kPresentationElement);
        Ref<DropLibPalette> shown = platform::make<DropLibPalette>(lib);
        for (const char* name : names) {
            Ref<VLDBezier> graphic = platform::make<VLDBezier>();
            graphic->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 10, 10)));
            graphic->setVLDTransfer(VLDTransfer::defaultGraphicTransfer());
            lib->libCollectionElement().addLibElement(
                VLDLibGraphicElement::withGraphic(graphic, name, nullptr));
        }
        // The elements were added after the palette was made, so its view has to be told of the
        // new count. A test that sets no selection afterwards finds the first element, "bolt", as
        // the target.
        shown->libElementView().numberOfLibElementsChanged();
        // libraries holds the Ref that keeps the palette alive for the test; the hooks hold just
        // its address, as list entry and as key of its title.
        targets.libraries.push_back(shown.get());
        targets.titles[shown.get()] = title;
        libraries.push_back(shown);
        return shown;
    }
    // Returns one pair per matching item, so comparing the whole list checks how many there are as
    // well as whether they are enabled.
    std::vector<std::pair<Item::Kind, bool>> itemsOfKind(Item::Kind kind) const {
        std::vector<std::pair<Item::Kind, bool>> found;
        for (const Item& item : state().targetItems)
            if (item.kind == kind)
                found.push_back({kind, item.enabled});
        return found;
    }

    std::vector<Ref<DropLibPalette>> libraries;
};

TEST_F(VLDTransferTargetTest, TheModeDisablesTheOtherKindOfTargetAndNoLibraryDisablesThePopUp) {
    drawing("One");
    palette->syncPanel();
    // With a drawing open but no library the pop-up is disabled; adding one library is enough to
    // enable it in the three modes below.
    EXPECT_FALSE(state().targetPopupEnabled);
    library("Parts", {"bolt"});
    struct Case {
        std::int32_t mode;
        bool libraries, drawings;
    };
    const Case cases[] = {
        {VLDTransferPalette::kInspectingLibraries, true, false},
        {VLDTransferPalette::kInspectingDrawings, false, true},
        {VLDTransferPalette::kInspectingAutomatic, true, true},
    };
    for (const Case& c : cases) {
        palette->setInspectingTransfer(c.mode);
        palette->syncPanel();
        EXPECT_TRUE(state().targetPopupEnabled);
        // The expected list has one entry in either case: a target of the wrong kind for the mode
        // is greyed but remains in the menu.
        EXPECT_EQ(itemsOfKind(Item::Kind::library),
                  (std::vector<std::pair<Item::Kind, bool>>{{Item::Kind::library, c.libraries}}))
            << c.mode;
        EXPECT_EQ(itemsOfKind(Item::Kind::drawing),
                  (std::vector<std::pair<Item::Kind, bool>>{{Item::Kind::drawing, c.drawings}}))
            << c.mode;
        EXPECT_EQ(state().checkedInspectItem, *VLDTransferPalette::nameFromInspectingTransfer(c.mode, true));
    }
    // Runs in automatic mode, the last case of the loop, in which drawings are enabled. Choosing
    // one by its title also has to bring its window to the front.
    palette->drawingTargetPopupAction("One");
    EXPECT_EQ(targets.frontOrdered, kept[0].get());
}

TEST_F(VLDTransferTargetTest, ClosingTheInspectedDrawingMovesToTheNextInWindowOrder) {
    palette->setInspectingTransfer(VLDTransferPalette::kInspectingDrawings);
    const Ref<VLDDocument> front = drawing("Front");
    const Ref<VLDDocument> next = drawing("Next");
    drawing("Last");
    const Ref<VLDBezier> named = squareIn(doc);
    named->setNameGraphic("Named");
    // Only the second drawing has a selection, so seeing "Named" at the end shows that the palette
    // really reads from that drawing.
    palette->selections[next.get()] = {named};
    palette->setInspectingDrawing(front.get());
    palette->syncPanel();
    EXPECT_EQ(state().targetSelection, "Front");

    // Closing just forgets the drawing; the replacement is chosen by the next syncPanel. Front is
    // still in the hooks' list at that point, so taking the first entry would bring back the
    // drawing that is closing.
    palette->checkClosingWindow(front->documentWindow());
    EXPECT_EQ(palette->inspectingDocument(), nullptr);
    palette->syncPanel();
    EXPECT_EQ(palette->inspectingDocument(), next.get());
    EXPECT_EQ(state().targetName, "Named");
}

TEST_F(VLDTransferTargetTest, DrawingsModeIgnoresALibraryBecomingKeyAutomaticTakesIt) {
    const Ref<VLDDocument> one = drawing("One");
    const Ref<DropLibPalette> parts = library("Parts", {"bolt"});
    palette->setInspectingTransfer(VLDTransferPalette::kInspectingDrawings);
    palette->setInspectingDrawing(one.get());
    // The library palette is itself the window passed here. In drawings mode the call must leave
    // both the library and the drawing as they were.
    palette->pickAndSetKeyWindow(parts.get());
    EXPECT_EQ(palette->inspectingLibPalette(), nullptr);
    EXPECT_EQ(palette->inspectingDocument(), one.get());

    palette->setInspectingTransfer(VLDTransferPalette::kInspectingAutomatic);
    // The same call in automatic mode takes the library and drops the drawing. The palette
    // inspects one or the other, so setting one has to clear the other.
    palette->pickAndSetKeyWindow(parts.get());
    EXPECT_EQ(palette->inspectingLibPalette(), parts.get());
    EXPECT_EQ(palette->inspectingDocument(), nullptr);
    palette->syncPanel();
    EXPECT_EQ(state().targetName, "bolt");
    EXPECT_EQ(state().targetSelection, "Parts");

    // The drawing's window becoming key takes the drawing back.
    palette->pickAndSetKeyWindow(one->documentWindow());
    EXPECT_EQ(palette->inspectingDocument(), one.get());
    EXPECT_EQ(palette->inspectingLibPalette(), nullptr);
}

TEST_F(VLDTransferTargetTest, AnEmptyLibrarySelectionShowsUnknownAndUnnamedGraphicsTheirKind) {
    const Ref<DropLibPalette> parts = library("Parts", {"bolt"});
    palette->setInspectingTransfer(VLDTransferPalette::kInspectingLibraries);
    parts->libElementView().setSelectedCollectionIndexSet({});
    palette->syncPanel();
    EXPECT_EQ(state().targetName, "???");
    EXPECT_EQ(palette->panelTarget().get(), defaultTransfer().get()) << "no target: the default";

    palette->setInspectingTransfer(VLDTransferPalette::kInspectingDrawings);
    const Ref<VLDDocument> one = drawing("One");
    palette->setInspectingDrawing(one.get());
    const Ref<VLDBezier> unnamed = squareIn(doc);
    const Ref<VLDGraphic> plain = platform::make<VLDGraphic>();
    palette->selections[one.get()] = {unnamed};
    palette->syncPanel();
    EXPECT_EQ(state().targetName, unnamed->graphicTypeNameForMenu());
    palette->selections[one.get()] = {plain};
    palette->syncPanel();
    // The kind's menu name may be empty for a bare graphic, and the palette then shows "Graphic"
    // so that the target is not left blank.
    EXPECT_EQ(state().targetName,
              plain->graphicTypeNameForMenu().empty() ? "Graphic" : plain->graphicTypeNameForMenu());
}

TEST_F(VLDTransferTargetTest, APlacementChangeOnALibraryElementMarksTheLibraryChanged) {
    const Ref<DropLibPalette> parts = library("Parts", {"bolt", "nut"});
    palette->setInspectingPalette(parts.get());
    parts->libElementView().setSelectedCollectionIndexSet({1});
    palette->syncPanel();
    EXPECT_EQ(state().targetName, "nut");
    // Filling the library in library() has not marked it as changed, so the mark found after the
    // action must come from the edit.
    EXPECT_FALSE(parts->vldLib().changeTimeStamp());

    palette->positionTransferAction(
        *VLDTransfer::nameFromPositionTransfer(kTransferPositionBottomLeft, true));
    // The casts hold because library() adds graphic elements and nothing else. Indexes count from
    // 0, so nut, the second name, is 1 and bolt is 0.
    auto* nut =
        static_cast<VLDLibGraphicElement*>(parts->vldLib().libCollectionElement().libElementAtIndex(1));
    auto* bolt =
        static_cast<VLDLibGraphicElement*>(parts->vldLib().libCollectionElement().libElementAtIndex(0));
    EXPECT_EQ(nut->graphicElement()->vldTransfer()->settings().positionTransfer, kTransferPositionBottomLeft);
    EXPECT_EQ(bolt->graphicElement()->vldTransfer()->settings().positionTransfer, kTransferPositionCenter);
    EXPECT_TRUE(parts->vldLib().changeTimeStamp());
    EXPECT_EQ(palette->undoManager(), nullptr) << "library edits name no drawing's undo step";
    EXPECT_EQ(defaultTransfer()->settings().positionTransfer, kTransferPositionCenter);

    // The library palette's window closing forgets it.
    palette->clearInspectingPalette(parts.get());
    EXPECT_EQ(palette->inspectingLibPalette(), nullptr);
}

TEST(VLDTransferPaletteStored, UnknownModesAndWronglyTypedCodesReadAsTheDefaults) {
    struct Case {
        PlistValue stored;
        std::int32_t mode;
    };
    const Case cases[] = {
        {PlistValue::string("Libraries"), VLDTransferPalette::kInspectingLibraries},
        {PlistValue::string("Drawings"), VLDTransferPalette::kInspectingDrawings},
        {PlistValue::string("Sideways"), VLDTransferPalette::kInspectingAutomatic},
        {PlistValue::integer(2346), VLDTransferPalette::kInspectingAutomatic},
        {PlistValue::array({}), VLDTransferPalette::kInspectingAutomatic},
    };
    for (const Case& c : cases) {
        Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
        // Set to Drawings before loading, so that a bad value reading as Automatic shows that the
        // load reset the mode and did not just leave it alone.
        record->setInspectingTransfer(VLDTransferPalette::kInspectingDrawings);
        record->loadPropertyListRepresentation(PlistValue::dictionary({{"transferInspecting", c.stored}}));
        EXPECT_EQ(record->inspectingTransfer(), c.mode);
    }
    // Codes of the wrong type keep the defaults; a flag of the wrong type reads as off, as the kept
    // stored forms of every class have it.
    Ref<VLDTransfer> transfer = VLDTransfer::initDefaultDefault();
    // An integer, an array and a dictionary stand where codes are expected. The settings are
    // compared as a whole with a fresh default, so a load that disturbed a neighbouring setting
    // would be noticed as well.
    transfer->loadPropertyListRepresentation(PlistValue::dictionary({
        {"ReferenceTransfer", PlistValue::integer(7)},
        {"PositionTransfer", PlistValue::array({})},
        {"SizeTransfer", PlistValue::dictionary({})},
    }));
    EXPECT_EQ(transfer->settings(), VLDTransfer::initDefaultDefault()->settings());
}

TEST(VLDTransferMini, RowsStartInTheirSlotsWithOnlyThePlacementShown) {
    Ref<VLDTransferMini> mini = platform::make<VLDTransferMini>();
    mini->initControlSetArray();
    const auto& sets = *mini->controlSetArray();
    // An ASSERT, because index 15 is read below and must not be reached with a shorter array.
    ASSERT_EQ(sets.size(), 17u);
    int shown = 0;
    for (const auto& set : sets)
        shown += set->includeControlSet() ? 1 : 0;
    EXPECT_EQ(shown, 6);
    // A row's place in the array and its slot number have to agree: the entry at index 15 reports
    // slot 15.
    const auto& target = static_cast<const VLDControlSet&>(*sets[15]);
    EXPECT_EQ(*VLDControlSet::nameWithControlSetTag(target.controlSetTag()), "TransferContainerPopupControl");
    EXPECT_EQ(target.panelSlotControlSet(), 15);
    EXPECT_EQ(mini->furlDividerSlot(), 2u);
    EXPECT_EQ(mini->otherController(), &VLDTransferPalette::sharedPanelController());
}

} // namespace
