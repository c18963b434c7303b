/*
 * Checks the rows of the palette panels, called control sets, and the panel features around them.
 * A row is stored as a property list of strings, and the same form, archived to bytes, travels in
 * a drag; the receiving panel validates it, renumbers the slots and lays the rows out again. The
 * arrangement tests work on the compact panel of a test family, most of the accessory tests on its
 * full panel. Notification observers, the palette monitor and the library hooks are shared by the
 * process, so the tests that use them undo their registrations.
 */
#include "PanelFrameworkFixtures.h"
#include "model/VLDGraphicRef.h"

#include "attributes/VLDShadow.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDUnits.h"
#include "panels/LibraryPropertyDragHooks.h"
#include "panels/VLDFineScaleView.h"
#include "panels/VLDOptionButton.h"
#include "panels/VLDPaletteMonitor.h"
#include "panels/VLDPropertyDragView.h"
#include "panels/VLDShadowPanel.h"

#include "foundation/VLDDeferredPanelSync.h"
#include "platform/DraggingSession.h"

#include "platform/ArchiveStream.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

using platform::makeRect;
using platform::PlistValue;
using platform::Ref;

namespace {

// Makes every value a string, the one type the loaders accept. Tests that need a wrong type set it
// by hand.
PlistValue storedRow(std::initializer_list<std::pair<const char*, const char*>> entries) {
    PlistValue dictionary = PlistValue::dictionary();
    for (const auto& [key, value] : entries)
        dictionary.set(key, PlistValue::string(value));
    return dictionary;
}

// Archives a value directly, without VLDPanel::controlSetDragData, so that drags with malformed
// contents can be built.
std::vector<std::uint8_t> archived(const PlistValue& value) {
    platform::PlistData data;
    EXPECT_TRUE(platform::archivedDataWithValue(value, &data, nullptr));
    return {data.begin(), data.end()};
}

// ---- Control sets

TEST(VLDControlSet, StoredFormReadsBackAndBadSlotsMeanNone) {
    // The set needs no label to be stored. Its two tags are written as names and looked up again
    // on reading, so 1000000 travels as "ShadowPalette". No slot was assigned, which is stored as
    // "-1".
    VLDControlSet set(nullptr, 1000000, 1000004);
    set.setIncludeControlSet(true);
    const PlistValue stored = set.propertyListRepresentation();
    EXPECT_EQ(stored["PanelSlot"].stringValue(), "-1");
    EXPECT_EQ(stored["IncludeParameter"].stringValue(), "YES");
    EXPECT_EQ(stored["PalettName"].stringValue(), "ShadowPalette");
    EXPECT_EQ(stored["ParameterName"].stringValue(), "ShadowOnCheckboxSPalette");
    // A default-constructed set, so the values checked below must come from the stored form.
    VLDControlSet back;
    back.loadPropertyListRepresentation(stored);
    EXPECT_EQ(back.panelSlotControlSet(), -1);
    EXPECT_TRUE(back.includeControlSet());
    EXPECT_EQ(back.paletteTag(), 1000000);
    EXPECT_EQ(back.controlSetTag(), 1000004);

    struct Case {
        const char* slot;
        std::int64_t read;
    };
    // The whole text must be a number from 0 to the largest 32-bit integer, 2147483647. One more
    // than that, a sign, a leading space or trailing letters all give -1, the mark for no slot.
    const Case slots[] = {
        {"0", 0},    {"256", 256}, {"-1", -1}, {"-7", -1}, {"2147483648", -1}, {"99999999999999999999", -1},
        {"abc", -1}, {"12x", -1},  {"", -1},   {" 3", -1}};
    for (const Case& c : slots) {
        VLDControlSet row;
        // Starts from a valid slot, so that -1 shows the bad text replaced it and was not merely
        // skipped.
        row.setPanelSlotControlSet(4);
        row.loadPropertyListRepresentation(storedRow({{"PanelSlot", c.slot}}));
        EXPECT_EQ(row.panelSlotControlSet(), c.read) << '"' << c.slot << '"';
    }
    // A slot that is no string is not a number either.
    VLDControlSet row;
    PlistValue number = PlistValue::dictionary();
    number.set("PanelSlot", PlistValue::integer(3));
    row.loadPropertyListRepresentation(number);
    EXPECT_EQ(row.panelSlotControlSet(), -1);

    struct Include {
        const char* value;
        bool included;
    };
    // Only the exact text "YES" includes a row; the comparison is case-sensitive.
    const Include includes[] = {{"YES", true}, {"yes", false}, {"NO", false}, {"1", false}, {"", false}};
    for (const Include& c : includes) {
        VLDControlSet include;
        // Starts from the opposite value, so a load that left the flag alone would fail.
        include.setIncludeControlSet(!c.included);
        include.loadPropertyListRepresentation(storedRow({{"IncludeParameter", c.value}}));
        EXPECT_EQ(include.includeControlSet(), c.included) << c.value;
    }
}

TEST(VLDControlSet, SlotsCompareAtFullWidthWithoutASlotLast) {
    struct Case {
        std::int64_t a, b;
        bool before;
    };
    // The slot -1 sorts after real slots: 127 comes before it, and it does not come before 0. The
    // pair 256 and 3 catches a comparison cut to one byte, where 256 would become 0 and sort
    // first.
    const Case cases[] = {{0, 1, true}, {255, 256, true}, {256, 3, false}, {127, -1, true}, {-1, 0, false}};
    for (const Case& c : cases) {
        VLDControlSet a, b;
        a.setPanelSlotControlSet(c.a);
        b.setPanelSlotControlSet(c.b);
        EXPECT_EQ(a.comparePanelSlots(b), c.before) << c.a << " before " << c.b;
    }
}

TEST(VLDControlSet, TagTables) {
    struct Case {
        std::int32_t tag;
        std::optional<std::string> name;
    };
    // The numbering has gaps. A tag next to a named one, such as 800002 after 800001, has no name
    // and must give nullopt, not a neighbour's name.
    const Case rows[] = {
        {10000030, "PivotRadiusPercentTextField22"},
        {1000030, std::nullopt},
        {1000029, "PivotRadiusPercentSlider22"},
        {100001, "FillColorAndStylePalette"},
        {200001, std::nullopt},
        {800001, "WallThicknessTextGRFPalette"},
        {800002, std::nullopt},
        {800013, "StartRightWallMatePopupGRFPalette"},
        {900004, std::nullopt},
        {900005, "RotateSliderFTPalette"},
        {900017, "StandardFlipFTPalette"},
        {1300001, "StopsTabsTableView"},
        {1300014, "UseAltColorTabsCheckbox"},
        {1300015, std::nullopt},
        {0, std::nullopt},
    };
    for (const Case& c : rows) {
        EXPECT_EQ(VLDControlSet::nameWithControlSetTag(c.tag), c.name) << c.tag;
        // Only named tags can make the trip back from name to tag.
        if (c.name) {
            EXPECT_EQ(VLDControlSet::controlSetTagWithName(*c.name), c.tag) << *c.name;
        }
    }
    // An unknown name gives 0, which has no name itself and so can stand for no tag.
    EXPECT_EQ(VLDControlSet::controlSetTagWithName("Nothing"), 0);
    EXPECT_EQ(VLDControlSet::nameWithPaletteTag(100000), std::nullopt);
    EXPECT_EQ(VLDControlSet::nameWithPaletteTag(1300000), "TabsPalette");
    EXPECT_EQ(VLDControlSet::paletteTagWithName("ColorAndStylePalette"), 200000);
    // The trailing space counts. This name gives 100000, while "ShadowPalette" without it belongs
    // to 1000000. The lookup does not run the other way: 100000 has no name above.
    EXPECT_EQ(VLDControlSet::paletteTagWithName("ShadowPalette "), 100000);
}

TEST(VLDControlSet, AColourCheckboxRowReadsLabelWellBoxCentredOnTheWell) {
    // Three different heights show the centring. The well is tallest and sets the row height of
    // 24, so from a top of 200 the middle lies at 188. The label then starts at 188 - 7 = 181 and
    // the box at 188 - 9 = 179.
    Ref<VLDLabelControlSet> label = platform::make<VLDLabelControlSet>(makeRect(0, 0, 30, 14), "Fill");
    Ref<platform::View> box = platform::make<platform::View>(makeRect(0, 0, 18, 18));
    Ref<platform::View> well = platform::make<platform::View>(makeRect(0, 0, 40, 24));
    VLDColorCheckboxControlSet set(label.get(), 400000, 400008, box.get(), well.get());
    EXPECT_DOUBLE_EQ(set.heightControlSet(), 24);
    // The point passed in is the top of the row at the label's right edge. The label ends 2.5 to
    // its left and the well starts 2.5 to its right. The result is where the next row starts: 200
    // less the height 24 and a gap of 5, so 171.
    const platform::Point next = set.positionWithLableTopRight({40, 200});
    EXPECT_EQ(next, (platform::Point{40, 200 - 24 - 5}));
    EXPECT_EQ(label->frame().origin, (platform::Point{40 - 30 - 2.5, 200 - 12 - 7}));
    EXPECT_EQ(well->frame().origin, (platform::Point{42.5, 200 - 24}));
    EXPECT_EQ(box->frame().origin, (platform::Point{42.5 + 40 + 2.5, 200 - 12 - 9}));
    EXPECT_NE(set.menuTitle().find("Fill Checkbox Colorwell"), std::string::npos) << set.menuTitle();
}

// ---- Arrangement

class ArrangementTest : public ::testing::Test {
protected:
    void SetUp() override { family.loadMini(); }
    MiniTestPanel& panel() { return *family.mini; }
    double height() { return panel().window()->frame().size.height; }
    // The window height at the middle of the row in slot (rows 20 high, 5 apart, 25 below the top).
    double rowMiddle(int slot) { return height() - 25 - 25 * slot - 10; }
    // The index names a row by its fixed place in the panel's array, not by its slot, so it still
    // means the same row after a move.
    std::vector<std::uint8_t> dragOf(int index) { return *VLDPanel::controlSetDragData(panel().row(index)); }

    TestPanelFamily family;
};

TEST_F(ArrangementTest, TheColumnFitsTheIncludedRows) {
    // A top margin of 25 and five rows of 20 with a gap of 5 each make 150.
    EXPECT_DOUBLE_EQ(height(), 25 + 5 * 25);
    // Rows are placed down from 300, not from the fitted height of 150. Row 2 has its top at 300 -
    // 25 - 50 = 225, and the label, 20 high, starts at 205.
    EXPECT_EQ(panel().row(2).labelControlSet()->frame().origin,
              (platform::Point{40 - 30 - 2.5, 300 - 25 - 50 - 20}));
    // A divider in slot 0 leaves no rows, so the roll-up minimum applies.
    EXPECT_DOUBLE_EQ(panel().heightWithDividerSlot(0), panel().rollupMinHeight());
    EXPECT_GE(panel().heightWithDividerSlot(0), panel().rollupMinHeight());
    // The divider's slot is the number of rows above it: 25 + 2 * 25 = 75.
    EXPECT_DOUBLE_EQ(panel().heightWithDividerSlot(2), 75);
    EXPECT_DOUBLE_EQ(panel().heightWithDividerSlot(99), 150) << "beyond the rows: all of them";
}

TEST_F(ArrangementTest, ARowThatSortsByItsFullSlot) {
    // Slot 256 is below all others; read as a byte it would have come first.
    panel().row(0).setPanelSlotControlSet(256);
    // The odd height makes the row's place visible: counted among the first four, it would raise
    // both heights below.
    static_cast<platform::View&>(*family.mini->fields[0]).setFrameSize({50, 60});
    // Rows 1 to 4 are 20 high; the row in slot 256 (60 high) is the last.
    EXPECT_DOUBLE_EQ(panel().heightWithDividerSlot(2), 25 + 2 * 25);
    // The divider counts rows in sorted order, not slot numbers. Slot 0 is empty now, yet four
    // rows are counted, those in slots 1 to 4.
    EXPECT_DOUBLE_EQ(panel().heightWithDividerSlot(4), 25 + 4 * 25);
}

TEST_F(ArrangementTest, DraggingARowRenumbersTheRowsBetween) {
    // With a height of 150 the middle of slot 3 lies at 150 - 25 - 75 - 10 = 40, measured from the
    // bottom.
    const double target = rowMiddle(3);
    EXPECT_EQ(panel().dragSlotWithHeight(target), 3u);
    // The first call just answers whether a drop would be taken; the second carries it out. If the
    // first had moved the row already, the second would be a drop onto its own slot and be
    // refused.
    ASSERT_TRUE(panel().acceptDragWithInfo(dragOf(0), target));
    ASSERT_TRUE(panel().acceptedDragWithInfo(dragOf(0), target));
    // The list is ordered by row, not by slot: row 0 now holds 3, rows 1 to 3 each moved up by
    // one, and row 4, outside the span, kept its slot.
    EXPECT_EQ(panel().slots(), (std::vector<std::int64_t>{3, 0, 1, 2, 4}));
    // And back: the row now in slot 3 goes to the top.
    ASSERT_TRUE(panel().acceptedDragWithInfo(dragOf(0), rowMiddle(0)));
    EXPECT_EQ(panel().slots(), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
    // A drop in the top margin takes slot 0.
    EXPECT_EQ(panel().dragSlotWithHeight(height() - 3), 0u);
    ASSERT_TRUE(panel().acceptedDragWithInfo(dragOf(4), height() - 3));
    EXPECT_EQ(panel().slots(), (std::vector<std::int64_t>{1, 2, 3, 4, 0}));
}

TEST_F(ArrangementTest, DropsThatAreRefusedChangeNothing) {
    // Has a valid form and slot but carries the tag of another palette, so the palette alone must
    // cause the refusal.
    VLDControlSet foreign(nullptr, 400000, 400001);
    foreign.setPanelSlotControlSet(1);
    // This and the next two start from the valid form of row 1 and spoil one thing each, so that a
    // refusal can be put down to that one thing.
    PlistValue withNumber = panel().row(1).propertyListRepresentation();
    withNumber.set("PanelSlot", PlistValue::integer(1));
    PlistValue many = panel().row(1).propertyListRepresentation();
    for (int i = 0; i < 20; ++i)
        many.set("Extra" + std::to_string(i), PlistValue::string("x"));
    PlistValue longText = panel().row(1).propertyListRepresentation();
    longText.set("ParameterName", PlistValue::string(std::string(1000, 'x')));
    // Cut at the end, so the archive begins properly but cannot be read to its close.
    std::vector<std::uint8_t> truncated = dragOf(1);
    truncated.resize(truncated.size() - 3);
    std::vector<std::uint8_t> huge = dragOf(1);
    // One byte over the limit, which tests the size check at its edge.
    huge.resize(VLDPanel::kMaxControlSetDragBytes + 1);

    struct Case {
        const char* name;
        // No value stands for a drag without the panel's own data, which is a different case from
        // data that is present but empty.
        std::optional<std::vector<std::uint8_t>> data;
        double y;
    };
    // Most cases aim at slot 3, a target that row 1 could take, so the data must be what is
    // refused. Two carry good data and a bad place instead: the row's own slot, and -2, under the
    // bottom edge of the window.
    const Case cases[] = {
        {"a drag from another program", std::nullopt, rowMiddle(3)},
        {"a row of another panel", *VLDPanel::controlSetDragData(foreign), rowMiddle(3)},
        {"onto its own slot", dragOf(1), rowMiddle(1)},
        {"below the last row", dragOf(1), -2},
        {"a value that is no string", archived(withNumber), rowMiddle(3)},
        {"too many entries", archived(many), rowMiddle(3)},
        {"a long text", archived(longText), rowMiddle(3)},
        {"an array", archived(PlistValue::array()), rowMiddle(3)},
        {"truncated data", truncated, rowMiddle(3)},
        {"too much data", huge, rowMiddle(3)},
        {"nothing", std::vector<std::uint8_t>{}, rowMiddle(3)},
    };
    for (const Case& c : cases) {
        // Both the question and the drop itself must refuse, since the drop cannot rely on the
        // question having been asked.
        EXPECT_FALSE(panel().acceptDragWithInfo(c.data, c.y)) << c.name;
        EXPECT_FALSE(panel().acceptedDragWithInfo(c.data, c.y)) << c.name;
        EXPECT_EQ(panel().slots(), (std::vector<std::int64_t>{0, 1, 2, 3, 4})) << c.name;
    }
}

TEST_F(ArrangementTest, ARowDraggedOutGoesAndThePanelShortens) {
    const platform::Rect frame = panel().window()->frame();
    // The first drop lands in the middle of the window and must keep the row. The second lands 50
    // to the left of the frame and takes it out.
    panel().controlSetDragEndedUnaccepted(panel().row(2), {platform::midX(frame), platform::midY(frame)});
    EXPECT_TRUE(panel().row(2).includeControlSet()) << "a drop inside the window keeps the row";
    panel().controlSetDragEndedUnaccepted(panel().row(2), {frame.origin.x - 50, frame.origin.y});
    EXPECT_FALSE(panel().row(2).includeControlSet());
    // Four rows remain: 25 + 4 * 25 = 125, down from 150.
    EXPECT_DOUBLE_EQ(height(), 25 + 4 * 25);
    EXPECT_GT(panel().row(2).labelControlSet()->frame().origin.x, 300) << "laid out beyond the content";
}

TEST_F(ArrangementTest, StoredArrangementReadsBackAndBadDividersAreUnset) {
    // Gives the arrangement something to lose: the slots become 2, 0, 1, 3, 4 and the last row is
    // left out.
    panel().moveControlSetFromSlot(0, 2);
    panel().row(4).setIncludeControlSet(false);
    const PlistValue rows = *panel().panelControlSetDictionaries();
    PlistValue dividers = *panel().dividerSlotsDictionary();
    EXPECT_EQ(dividers["PaletteIndentifier"].stringValue(), "ShadowPalette");
    // The "not found" slot is written as the largest 64-bit integer, in decimal.
    EXPECT_EQ(dividers["CurrentDividerSlot"].stringValue(), "9223372036854775807");

    // A second compact form of the family, as at the next launch.
    const Ref<MiniTestPanel> second = platform::make<MiniTestPanel>();
    ASSERT_TRUE(second->loadWindow());
    // The rows must exist before stored dictionaries are loaded, because loading only sets slots
    // and flags on them.
    second->initControlSetArray();
    // A stored list may hold rows of other palettes. This one claims slot 0 and must not disturb
    // the panel's own rows.
    PlistValue withForeign = rows;
    withForeign.append(storedRow({{"PalettName", "ArrowsPalette"},
                                  {"ParameterName", "StartCheckboxArrowPalette"},
                                  {"PanelSlot", "0"}}));
    second->loadControlSetArrayWithDictionaries(withForeign);
    // The other family's dictionary comes first, so the panel has to pick its own by name and not
    // by position.
    second->loadDividerSlotsWithArray(
        PlistValue::array({storedRow({{"PaletteIndentifier", "ArrowsPalette"}}), dividers}));
    EXPECT_EQ(second->slots(), panel().slots());
    EXPECT_FALSE(second->row(4).includeControlSet());
    EXPECT_EQ(second->furlDividerSlot(), 1u);
    // The stored "not found" comes back as the largest 32-bit slot and shows all rows.
    EXPECT_EQ(second->currentDividerSlot(), 2147483647u);
    // The height is measured after the rows are laid out again with the loaded arrangement: four
    // included rows give 125.
    second->repositionControlSet();
    EXPECT_DOUBLE_EQ(second->window()->frame().size.height, 25 + 4 * 25);

    struct Case {
        const char* text;
        std::uint64_t read;
    };
    // Divider slots treat overflow differently from row slots. A number too large is held at
    // 2147483647, while a row's slot becomes -1. Text that is no number, and -1, give kNotFound.
    const Case cases[] = {{"3", 3},
                          {"-1", VLDWindowController::kNotFound},
                          {"abc", VLDWindowController::kNotFound},
                          {"", VLDWindowController::kNotFound},
                          {"4x", VLDWindowController::kNotFound},
                          {"99999999999999999999999", 2147483647u},
                          {"2147483648", 2147483647u}};
    for (const Case& c : cases) {
        dividers.set("FurlDividerSlot", PlistValue::string(c.text));
        second->loadDividerSlotsWithDictionary(dividers);
        EXPECT_EQ(second->furlDividerSlot(), c.read) << '"' << c.text << '"';
    }
    // A dictionary for another family is ignored.
    second->loadDividerSlotsWithDictionary(
        storedRow({{"PaletteIndentifier", "TabsPalette"}, {"FurlDividerSlot", "1"}}));
    // The last case above left 2147483647, so a 1 here could only come from the foreign
    // dictionary.
    EXPECT_NE(second->furlDividerSlot(), 1u);
    EXPECT_EQ(family.full->dividerSlotsDictionary(), std::nullopt) << "a panel without a family stores none";
}

// ---- Accessories

TEST(VLDPanelAccessories, AUnitsClickCyclesAndAnnouncesOnce) {
    TestPanelFamily family;
    FullTestPanel& panel = *family.full;
    ASSERT_TRUE(panel.loadWindow());
    ASSERT_NE(panel.fineScaleView(), nullptr);
    int announced = 0;
    // Registered for this panel as the sender. The callback refers to a local counter, so the
    // observer must be removed before the test ends.
    platform::NotificationCenter::defaultCenter().addObserver(
        &announced, VLDFineScaleView::kFineScaleChangeNotification, &panel,
        [&](const platform::Notification&) { ++announced; });
    struct Case {
        std::int32_t from, to;
    };
    const Case cases[] = {{VLDUnits::kPoints, VLDUnits::kInches},
                          {VLDUnits::kInches, VLDUnits::kMillimeters},
                          {VLDUnits::kMillimeters, VLDUnits::kPoints}};
    for (const Case& c : cases) {
        panel.fineScale()->changeUnitsFineScale(VLDUnits::unitsFromIndex(c.from));
        // Reset after the units are set up, so that only the click is counted.
        announced = 0;
        panel.fineScaleView()->mouseDown();
        EXPECT_EQ(panel.fineScale()->unitsFineScale()->units(), c.to) << c.from;
        EXPECT_EQ(announced, 1) << c.from;
    }
    platform::NotificationCenter::defaultCenter().removeObserver(&announced);
}

TEST(VLDPanelAccessories, TheUnitsMenuOffersWhatThePanelUses) {
    TestPanelFamily family;
    FullTestPanel& panel = *family.full;
    ASSERT_TRUE(panel.loadWindow());
    VLDFineScale& scale = *panel.fineScale();
    // These three flags each add a submenu. With all of them off, a separator and the lock item
    // remain.
    scale.setPrecisionUsed(false);
    scale.setPercentUsed(false);
    scale.setAngleUsed(false);
    Ref<platform::Menu> menu = panel.fineScaleView()->menuForEvent();
    ASSERT_EQ(menu->numberOfItems(), 2u);
    EXPECT_TRUE(menu->itemAtIndex(0)->isSeparatorItem());
    EXPECT_EQ(menu->itemAtIndex(1)->title(), "Locked");

    scale.setPrecisionUsed(true);
    scale.setPercentUsed(true);
    scale.setAngleUsed(true);
    // The menu reflects the flags at the time it is built, so it has to be requested again.
    menu = panel.fineScaleView()->menuForEvent();
    int submenus = 0;
    for (std::size_t i = 0; i < menu->numberOfItems(); ++i) {
        const platform::Menu* submenu = menu->itemAtIndex(i)->submenu().get();
        if (!submenu)
            continue;
        ++submenus;
        std::vector<std::string> titles;
        for (std::size_t j = 0; j < submenu->numberOfItems(); ++j)
            titles.push_back(submenu->itemAtIndex(j)->title());
        // Six choices, 0 to 5, each with a leading space, so index and number agree.
        EXPECT_EQ(titles, (std::vector<std::string>{" 0", " 1", " 2", " 3", " 4", " 5"}))
            << menu->itemAtIndex(i)->title();
    }
    EXPECT_EQ(submenus, 3);
    // Choosing a precision sets it.
    platform::MenuItem* fine = nullptr;
    // Matches the start of the title and stops at the first hit. The pointer is plain and stays
    // valid while menu holds the items.
    for (std::size_t i = 0; i < menu->numberOfItems() && !fine; ++i)
        if (menu->itemAtIndex(i)->title().starts_with("Fine Precision"))
            fine = menu->itemAtIndex(i);
    ASSERT_NE(fine, nullptr);
    // Runs the item as a click would; index 4 is the entry " 4".
    fine->submenu()->itemAtIndex(4)->performAction();
    EXPECT_EQ(scale.precisionFineScale(), 4);
}

TEST(VLDPanelAccessories, CommandHoverShowsTheFactoryTitle) {
    TestPanelFamily family;
    ASSERT_TRUE(family.full->loadWindow());
    VLDOptionButton& button = *family.full->defaultForNewItemsButton();
    const std::string title = button.title();
    // The flags come with the event. Without Command the button leaves its title alone; with it
    // the title changes until the pointer leaves.
    button.mouseEntered(0);
    EXPECT_EQ(button.title(), title) << "without Command the title stays";
    button.mouseEntered(platform::kCommandKeyFlag);
    EXPECT_EQ(button.title(), "Factory");
    button.mouseExited();
    EXPECT_EQ(button.title(), title);
    // A click keeps its flags for the action.
    family.full->optionButtonClicked(button, platform::kCommandKeyFlag);
    EXPECT_EQ(button.lastModifierFlags(), platform::kCommandKeyFlag);
}

TEST(VLDPanelAccessories, APanelMovedCloseUnderAnotherDocksExactly) {
    TestPanelFamily family;
    FullTestPanel& upper = *family.full;
    MiniTestPanel& lower = *family.mini;
    ASSERT_TRUE(upper.loadWindow());
    ASSERT_TRUE(lower.loadWindow());
    // Observing also enters a panel in the shared palette monitor, as the count at the end shows.
    upper.addObservers();
    lower.addObservers();
    family.window(upper).rect = makeRect(100, 500, 300, 400);
    struct Case {
        double dx, dy;
        bool docks;
    };
    // The distance between the two corners decides, and it must be under 10. For 6 and 7.9 it is
    // about 9.92, which docks; for 8 and 6 it is exactly 10, which does not. The last case, a gap
    // of 3 below the upper panel, docks as well.
    const Case cases[] = {{6, 7.9, true}, {0, 9.99, true}, {0, 10, false}, {8, 6, false}, {0, -3, true}};
    for (const Case& c : cases) {
        // The lower panel's top-left corner near the upper's bottom-left corner (100, 500).
        const platform::Rect placed = makeRect(100 + c.dx, 500 + c.dy - 150, 300, 150);
        family.window(lower).rect = placed;
        // The frame is set on the fake window, so the move has to be reported by hand.
        lower.windowDidMove();
        // A docked panel lands exactly under the upper one, with its origin at 500 - 150 = 350.
        // Otherwise it stays where it was put.
        const platform::Rect after = lower.window()->frame();
        if (c.docks)
            EXPECT_EQ(after, makeRect(100, 350, 300, 150)) << c.dx << ", " << c.dy;
        else
            EXPECT_EQ(after, placed) << c.dx << ", " << c.dy;
    }
    // One panel leaves at a time, so the count of 1 shows that removal takes out just the panel
    // that asked.
    upper.removeObservers();
    EXPECT_EQ(VLDPaletteMonitor::shared().openGraphicPanels().size(), 1u);
    lower.removeObservers();
}

// The drag icon offers the panel's value only while a library takes property drags.
TEST(VLDPanelAccessories, ThePropertyDragCarriesThePanelsValueAndNeedsALibrary) {
    TestPanelFamily family;
    const Ref<FakeSelectionPanel<VLDShadowPanel>> panel =
        platform::make<FakeSelectionPanel<VLDShadowPanel>>();
    ASSERT_TRUE(panel->loadWindow());
    // Runs any sync still queued now, so that it does not come after the target is set below.
    flushDeferredPanelSync();
    // Works on a mutable copy, because the default shadow is shared and must not change.
    Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    panel->setPanelTarget(VLDShadow::withShadow(*shadow));
    ASSERT_NE(panel->propertyDragView(), nullptr);
    EXPECT_EQ(family.full->propertyDragView(), nullptr) << "a panel without a drag type has no drag icon";

    // Under the panel's type, framed in the view's own coordinates, as the face's widget drags it.
    installLibraryPropertyDragHooks(nullptr);
    // The view is told after each change of hooks to ask again whether property drags are
    // accepted. With no library installed it offers no item.
    panel->propertyDragView()->libAcceptPropertyDragChange();
    EXPECT_FALSE(panel->propertyDragView()->propertyDraggingItem());

    struct Library final : LibraryPropertyDragHooks {
        bool libraryAcceptsPropertyDrag() const override { return true; }
    } library;
    // The hooks are held by address and the library is a local object, so they are cleared at the
    // end, before it goes out of scope.
    installLibraryPropertyDragHooks(&library);
    panel->propertyDragView()->libAcceptPropertyDragChange();
    const std::optional<platform::DraggingItem> item = panel->propertyDragView()->propertyDraggingItem();
    ASSERT_TRUE(item);
    // Exactly one representation is offered, under the type for shadows, and it must hold data.
    ASSERT_EQ(item->data.size(), 1u);
    EXPECT_EQ(item->data[0].type, "com.tobrenn.dragndrop.shadow");
    EXPECT_FALSE(item->data[0].data.empty());
    EXPECT_EQ(item->frame.origin, (platform::Point{0, 0}));
    installLibraryPropertyDragHooks(nullptr);
}

} // namespace
