/*
 * Pins down the property list form of the panel record: its starting values, the exact keys and
 * texts it writes, and what it makes of missing or malformed input. Most tests build a record,
 * pass it through a property list and compare fields or the list itself. Starting origins depend
 * on the height of the main screen, so the fixture installs a fake visible frame before a record
 * is made and removes it afterwards.
 */
#include "panels/VLDPanelStates.h"
#include "platform/ScreenFakes.h"

#include "app/VLDAppDelegate.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroupEdit.h"
#include "shapes/VLDBezier.h"

#include "platform/Screen.h"

#include "PlistText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;
using Panels = VLDPanelStates;

namespace {

// Records made while the main screen's visible area ends at y 900, or with no screen at all.
class VLDPanelStatesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { VLDAppDelegate::installLowerLayerHooks(); }
    // Runs before each test body, so records made there place their panels against a top of 900
    // unless the test changes it.
    void SetUp() override { setScreenTop(900); }
    // The hook is shared by the whole process. Left installed, it would give tests that run later
    // a screen they did not ask for.
    void TearDown() override { platform::installMainScreenVisibleFrameHooks(nullptr); }

    static void setScreenTop(std::optional<double> top) {
        if (!top) {
            platform::installMainScreenVisibleFrameHooks(nullptr);
            return;
        }
        // The area starts at y 30, so the height is the top less 30: for 900 the frame is 870 high
        // and ends at 30 + 870 = 900.
        installFakeMainScreenVisibleFrame(platform::makeRect(0, 30, 1200, *top - 30));
    }

    static PlistDictionary written(const VLDPanelStates& record) {
        // The dictionary belongs to a temporary value. Returning by value copies it before that
        // temporary is destroyed.
        return *record.propertyListRepresentation().asDictionary();
    }
};

TEST_F(VLDPanelStatesTest, AnEmptyDictionaryLeavesAFreshRecord) {
    Ref<VLDPanelStates> loaded = platform::make<VLDPanelStates>();
    loaded->loadPropertyListRepresentation(PlistValue::dictionary());
    // Comparing the written lists covers every stored field at once; the checks below then fix the
    // starting values themselves, which this comparison could not do if both records were wrong
    // alike.
    EXPECT_EQ(loaded->propertyListRepresentation(),
              platform::make<VLDPanelStates>()->propertyListRepresentation());

    for (int index = 0; index < Panels::kPanelCount; ++index) {
        const Panels::PanelState& state = loaded->panelState(static_cast<Panels::Panel>(index));
        EXPECT_EQ(state.visible, index == Panels::kToolPanel) << index;
        // An order of -1 stands for a panel that has no place in the window order. Zero is a real
        // position, so it cannot serve for that.
        EXPECT_EQ(state.windowOrder, -1) << index;
        EXPECT_EQ(state.height, 0) << index;
        EXPECT_EQ(state.form, VLDPanel::kPanelFormFull) << index;
        EXPECT_EQ(state.tab, 0) << index;
    }
    // The y follows from the screen: 900 - 624 - 75 = 201.
    EXPECT_EQ(loaded->panelState(Panels::kToolPanel).topLeft, (Point{10, 201}));
    EXPECT_EQ(loaded->panelState(Panels::kFontPanel).topLeft, (Point{600, 40}));
    // The record's own starting places where they differ from the default-origin table.
    EXPECT_EQ(loaded->panelState(Panels::kBrushesPanel).topLeft, (Point{623, 900 - 381 - 75}));
    EXPECT_EQ(loaded->panelState(Panels::kHatchPanel).topLeft, (Point{643, 900 - 371 - 75}));
    EXPECT_EQ(loaded->groupEdit(), kGroupEditFixed);
    EXPECT_EQ(loaded->moveImage(), Panels::kMoveImageLiveGraphic);
    EXPECT_EQ(loaded->performAtDoubleClick(), Panels::kDoubleClickText);
    EXPECT_EQ(loaded->positionNewDrawings(), Panels::kPositionTopLeft);
    EXPECT_EQ(loaded->newDrawings(), Panels::kNewDrawingsDefault);
    EXPECT_TRUE(loaded->preferCenteredText());
    EXPECT_EQ(loaded->inspectingTransfer(), 2348);
    EXPECT_EQ(loaded->stellatePanelSides(), 5);
}

// Origins are looked up by exact class name and worked out when asked for. A name the table lacks,
// even one that merely extends a known name, gives 0, 0.
TEST_F(VLDPanelStatesTest, DefaultOrigins) {
    struct Case {
        const char* className;
        std::optional<double> screenTop;
        Point origin;
    };
    // Each y is the screen top less a panel figure less 75, so brushes come to 900 - 361 - 75 =
    // 464. With no screen the top counts as 0, and the tool panel lands at -624 - 75 = -699.
    const Case cases[] = {
        {"VLDToolPanel", 900, {10, 201}},
        {"VLDBrushesPanel", 900, {643, 900 - 361 - 75}}, // the table's value, not the record's start
        {"VLDTransMorphPanel", 900, {603, 900 - 321 - 75}},
        {"VLDArrowMini", 900, {0, 0}}, // compact forms are not in the table
        {"VLDArrowPanelSubclass", 900, {0, 0}},
        {"VLDToolPanel", std::nullopt, {10, -624 - 75}},
    };
    for (const Case& c : cases) {
        // The screen has to be set before the origin is asked for, because the answer is taken
        // from the frame at that moment.
        setScreenTop(c.screenTop);
        EXPECT_EQ(VLDPanelStates::windowOriginForClass(c.className), c.origin) << c.className;
    }
    // Without a screen a new record places its panels below y 0 the same way.
    setScreenTop(std::nullopt);
    EXPECT_EQ(platform::make<VLDPanelStates>()->panelState(Panels::kStellatePanel).topLeft,
              (Point{736, -285 - 75}));
}

TEST_F(VLDPanelStatesTest, WhatIsWrittenForHiddenAndShownPanels) {
    Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
    // The values are visibility, top left, height, window order, form and tab, in that order.
    // Height 120 should be written, while the 0 given to the arrows panel below stands for full
    // height and should not.
    record->panelState(Panels::kGInspectorPanel) = {true, {5, 6}, 120, 2, VLDPanel::kPanelFormFull, 0};
    record->panelState(Panels::kArrowsPanel) = {true, {7, 8}, 0, 3, VLDPanel::kPanelFormMini, 1};
    const PlistDictionary list = written(*record);

    // Keys exactly as stored files spell them.
    EXPECT_EQ(list.value("gInspectorHPaneleight"), str("120.000000"));
    EXPECT_EQ(list.value("qrrowPanelWindowOrder"), str("3"));
    EXPECT_EQ(list.value("arrowPanelForm"), str("Mini"));
    EXPECT_FALSE(list.contains("arrowPanelHeight")) << "full height is not written";
    EXPECT_EQ(list.value("arrowPanelTabView"), str("1"));

    // Hidden panels have no order, but for three palettes whose order is always kept.
    EXPECT_FALSE(list.contains("PagesPanelWindowOrder"));
    EXPECT_FALSE(list.contains("zoomPanelWindowOrder"));
    for (const char* key :
         {"scalePanelWindowOrder", "fineScalePanelWindowOrder", "selectionPanelWindowOrder"})
        EXPECT_EQ(list.value(key), str("-1")) << key;
    // Hidden font and colour panels keep only their visibility.
    for (const char* prefix : {"FontPanel", "ColorPanel"}) {
        EXPECT_EQ(list.value(std::string(prefix) + "Visible"), str("NO")) << prefix;
        EXPECT_FALSE(list.contains(std::string(prefix) + "TopLeft")) << prefix;
    }
    EXPECT_FALSE(list.contains("fontPanelWindowOrder"));
    // The spelling panel is hidden too but keeps its origin, so dropping the origin is peculiar to
    // the font and colour panels.
    EXPECT_TRUE(list.contains("spellingPanelTopLeft"));
    // The number of sides is stored as a true integer, whereas the window orders and tabs above
    // are text.
    EXPECT_EQ(list.value("stellatePanelSides"), PlistValue::integer(5));
    EXPECT_EQ(list.value("GroupEdit"), str("Fixed"));
    // RigidGroups affects the group edit value when it is read, but it is not written back.
    EXPECT_FALSE(list.contains("RigidGroups"));

    // Read back, the missing orders stay -1.
    Ref<VLDPanelStates> reread = platform::make<VLDPanelStates>();
    // Reading into a fresh record shows that an absent order keeps its starting -1 and is not
    // turned into 0.
    reread->loadPropertyListRepresentation(PlistValue::dictionary(list));
    EXPECT_EQ(reread->panelState(Panels::kPagesPanel).windowOrder, -1);
    EXPECT_EQ(reread->panelState(Panels::kGInspectorPanel).height, 120);
    EXPECT_EQ(reread->panelState(Panels::kArrowsPanel).windowOrder, 3);
}

TEST_F(VLDPanelStatesTest, StoredTextsAndTheirFallbacks) {
    // One stored dictionary with the value expected from it. The reader returns a wide integer so
    // that flags, codes and truncated coordinates can share one table.
    struct Case {
        const char* name;
        PlistDictionary stored;
        std::function<std::int64_t(const VLDPanelStates&)> read;
        std::int64_t expected;
    };
    // Texts match exactly, case included, so yes and the digit 1 both mean hidden, even for the
    // tool panel that starts visible. RigidGroups YES overrules GroupEdit, while NO leaves it
    // alone. An unknown group edit gets a value of its own, but unknown drawing, position and
    // image texts fall back to a default. An order that is present but unreadable becomes 0, not
    // the -1 of a missing one. An origin with one impossible coordinate is rejected whole, and
    // heights that are negative, huge or not a number become 0.
    const Case cases[] = {
        {"Free overridden by RigidGroups",
         {{"GroupEdit", str("Free")}, {"RigidGroups", str("YES")}},
         [](const auto& r) { return r.groupEdit(); },
         kGroupEditFixed},
        {"Solid kept with RigidGroups NO",
         {{"GroupEdit", str("Solid")}, {"RigidGroups", str("NO")}},
         [](const auto& r) { return r.groupEdit(); },
         kGroupEditSolid},
        {"unknown group edit",
         {{"GroupEdit", str("Loose")}},
         [](const auto& r) { return r.groupEdit(); },
         kGroupEditUnknown},
        {"new drawings Default",
         {{"NewDrawings", str("Default")}},
         [](const auto& r) { return r.newDrawings(); },
         0},
        {"new drawings outside the table",
         {{"NewDrawings", str("Huge")}},
         [](const auto& r) { return r.newDrawings(); },
         0},
        {"new drawings Current",
         {{"NewDrawings", str("Current")}},
         [](const auto& r) { return r.newDrawings(); },
         5},
        {"position outside the table",
         {{"PositionNewDrawings", str("Middle")}},
         [](const auto& r) { return r.positionNewDrawings(); },
         8832},
        {"move image Live Graphic",
         {{"MoveImage", str("Live Graphic")}},
         [](const auto& r) { return r.moveImage(); },
         6},
        {"move image outside the table",
         {{"MoveImage", str("Blurred")}},
         [](const auto& r) { return r.moveImage(); },
         6},
        {"move image Faint Image",
         {{"MoveImage", str("Faint Image")}},
         [](const auto& r) { return r.moveImage(); },
         1},
        {"double click in lower case",
         {{"PerformAtDoubleClick", str("nothing")}},
         [](const auto& r) { return r.performAtDoubleClick(); },
         312},
        {"visible in lower case",
         {{"zoomPanelVisible", str("yes")}},
         [](const auto& r) { return r.panelState(Panels::kZoomPanel).visible; },
         0},
        {"visible as a digit",
         {{"toolsPanelVisible", str("1")}},
         [](const auto& r) { return r.panelState(Panels::kToolPanel).visible; },
         0},
        {"form of another name",
         {{"shadowPanelForm", str("Tiny")}},
         [](const auto& r) { return r.panelState(Panels::kShadowPanel).form; },
         VLDPanel::kPanelFormFull},
        {"transfer inspecting",
         {{"transferInspecting", str("Drawings")}},
         [](const auto& r) { return r.inspectingTransfer(); },
         2347},
        {"an order that is not a number",
         {{"techPanelWindowOrder", str("front")}},
         [](const auto& r) { return r.panelState(Panels::kTechPanel).windowOrder; },
         0},
        {"an order of the wrong type",
         {{"techPanelWindowOrder", PlistValue::dictionary()}},
         [](const auto& r) { return r.panelState(Panels::kTechPanel).windowOrder; },
         0},
        {"an origin that is no dictionary",
         {{"techPanelTopLeft", str("1,2")}},
         [](const auto& r) { return static_cast<std::int64_t>(r.panelState(Panels::kTechPanel).topLeft.x); },
         0},
        {"an origin beyond any screen",
         {{"techPanelTopLeft", PlistValue::dictionary({{"X", str("1e300")}, {"Y", str("2")}})}},
         [](const auto& r) { return r.panelState(Panels::kTechPanel).topLeft.y == 2 ? 1 : 0; },
         0},
        {"a height that is no number",
         {{"PagesPanelHeight", str("nan")}},
         [](const auto& r) { return std::isnan(r.panelState(Panels::kPagesPanel).height) ? -1 : 0; },
         0},
        {"a height below zero",
         {{"PagesPanelHeight", str("-5")}},
         [](const auto& r) { return static_cast<std::int64_t>(r.panelState(Panels::kPagesPanel).height); },
         0},
        {"a height past any panel",
         {{"PagesPanelHeight", str("1e300")}},
         [](const auto& r) { return static_cast<std::int64_t>(r.panelState(Panels::kPagesPanel).height); },
         0},
    };
    for (const Case& c : cases) {
        // A new record for each case keeps one case's stored texts from hiding a wrong fallback in
        // the next.
        Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
        record->loadPropertyListRepresentation(PlistValue::dictionary(c.stored));
        EXPECT_EQ(c.read(*record), c.expected) << c.name;
    }
}

// Many of the values chosen differ from the starting ones, so a field that was not written or not
// read would come back as its default and show up in the comparison.
TEST_F(VLDPanelStatesTest, WriteThenReadGivesTheSameRecord) {
    Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
    record->panelState(Panels::kFontPanel) = {true, {12.5, 30}, 0, 0, VLDPanel::kPanelFormFull, 0};
    // 400.25 and 88.5 are exact in binary and need few decimals, so they survive the trip through
    // text and can be compared for equality.
    record->panelState(Panels::kStylePanel) = {true, {300, 400.25}, 88.5, 1, VLDPanel::kPanelFormMini, 0};
    record->panelState(Panels::kArrangePalette) = {true, {1, 2}, 0, 4, VLDPanel::kPanelFormFull, 3};
    record->panelState(Panels::kToolPanel).visible = false;
    record->setDiscloseStateTransMorphPanel(3);
    record->setInspectingTransfer(2346);
    record->setStellatePanelSides(9);
    record->setNLaunches(41);
    // A counter beyond the signed range comes back whole.
    record->setNextGraphicTag(static_cast<std::int32_t>(3000000000u));
    record->setPreferCenteredText(false);
    record->setPerformAtDoubleClick(Panels::kDoubleClickNothing);
    record->setNewDrawings(Panels::kNewDrawingsThirdScreen);
    record->setPositionNewDrawings(Panels::kPositionBottomLeft);
    record->setMoveImage(Panels::kMoveImageShadedAndDashed);
    record->setSnapGuidelines(true);
    record->setSoftSnap(true);
    record->setOpaqueCopy(true);
    record->setGroupEdit(kGroupEditRigid);
    record->setColorListPath("/home/someone/colours");
    record->allPanelControlSets().push_back(PlistValue::dictionary({{"Set", str("A")}}));
    record->panelDividerSlotDicts().push_back(PlistValue::dictionary({{"CurrentDividerSlot", str("2")}}));
    record->panelFineScales().set("Scale", PlistValue::dictionary({{"PrecisionFineScale", str("3")}}));
    record->setReferenceGraphics({VLDBezier::defaultGraphicWithBounds(platform::makeRect(1, 2, 30, 40))});

    const PlistValue list = record->propertyListRepresentation();
    Ref<VLDPanelStates> reread = platform::make<VLDPanelStates>();
    reread->loadPropertyListRepresentation(list);
    // Covers the fields that have no check of their own below, such as the rows, divider slots,
    // scales and colour list path.
    EXPECT_EQ(reread->propertyListRepresentation(), list);
    EXPECT_EQ(reread->panelState(Panels::kStylePanel), record->panelState(Panels::kStylePanel));
    EXPECT_EQ(static_cast<std::uint32_t>(reread->nextGraphicTag()), 3000000000u);
    ASSERT_EQ(reread->referenceGraphics().size(), 1u);
    // Reading builds new graphics from the stored description; the two records must not share one,
    // though their contents are equal.
    EXPECT_NE(reread->referenceGraphics()[0].get(), record->referenceGraphics()[0].get());
    EXPECT_EQ(reread->referenceGraphics()[0]->propertyListRepresentation(),
              record->referenceGraphics()[0]->propertyListRepresentation());
}

TEST_F(VLDPanelStatesTest, TheLaunchCountStopsAtItsLimit) {
    Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
    record->setNLaunches(VLDPanelStates::kMaxLaunches - 1);
    record->bumpNLaunches();
    // The first bump reaches the limit and this one must leave the count there.
    record->bumpNLaunches();
    EXPECT_EQ(record->nLaunches(), static_cast<std::uint64_t>(VLDPanelStates::kMaxLaunches));
}

TEST_F(VLDPanelStatesTest, NameTables) {
    // The six names cover codes 0 to 5, so 6 is the first code past the table and takes the name
    // Default.
    EXPECT_EQ(VLDPanelStates::nuDrawingsName(6, false), "Default");
    EXPECT_EQ(VLDPanelStates::nuDrawingsNameStrings().size(), 6u);
    // Seven names fit codes 0 to 6; 6 is the live graphic, which is also the fallback for an
    // unknown text.
    EXPECT_EQ(VLDPanelStates::moveImageNameStrings().size(), 7u);
    EXPECT_EQ(VLDPanelStates::positionNewDrawingsName(8833, false), "Drawing Center");
    // A code without a name gives no text here, unlike the new drawings table, which answers with
    // a default name. Callers have to handle the empty result.
    EXPECT_EQ(VLDPanelStates::performAtDoubleClickName(313, false), std::nullopt);
}

} // namespace
