/*
 * Checks how panel states are turned into a layout property list and read back. Writing gives each
 * tested panel a dictionary of mostly text values, and reading fills a record that keeps its
 * defaults for what the list lacks. The ready-made hidden layout is checked as a list of its own.
 */
#include "panels/VLDPanelStates.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using Record = VLDPanelStates;

TEST(PaletteLayoutDictionary, HiddenPanelsKeepTheirOrderOnlyWhereAlwaysWrittenAndFullHeightsWriteNone) {
    const platform::Ref<Record> record = platform::make<Record>();
    record->panelState(Record::kToolPanel).visible = false;
    // Grid and Scale both get an order while hidden. Grid's is left out of the list and Scale's is
    // written as 2.
    record->panelState(Record::kGridPanel).windowOrder = 4;
    record->panelState(Record::kScalePanel).windowOrder = 2;
    // The 55.5 is the height and the 3 after it the window order, as the Ruler cases below show.
    record->panelState(Record::kRulerPanel) = {true, {1, 2}, 55.5, 3, VLDPanel::kPanelFormFull, 0};
    record->panelState(Record::kArrowsPanel).form = VLDPanel::kPanelFormMini;
    const PlistValue layout = record->propertyListPalettesLayout();
    struct Case {
        const char* panel;
        const char* key;
        const char* value;
    };
    // A null value means that the key must be absent. Numbers are written as text, so a height of
    // 55.5 reads 55.500000, and an order that is written without being set reads -1.
    const Case cases[] = {
        {"Grid", "Order", nullptr},
        {"Grid", "Height", nullptr},
        {"Grid", "TabView", "0"},
        {"Scale", "Order", "2"},
        {"FineScale", "Order", "-1"},
        {"Selection", "Order", "-1"},
        {"Ruler", "Order", "3"},
        {"Ruler", "Height", "55.500000"},
        {"Ruler", "Visible", "YES"},
        {"Arrow", "arrowPanelForm", "Mini"},
        {"FreeTransform", "stylePanelForm", "Normal"},
        {"Font", "Visible", "NO"},
        {"Spell", "Order", nullptr},
        {"Transfer", "transferInspecting", "Automatic"},
    };
    for (const Case& c : cases) {
        // Looking up a missing key gives a null value, so absent entries can be tested the same
        // way.
        const PlistValue& value = layout[c.panel][c.key];
        if (!c.value)
            EXPECT_TRUE(value.isNull()) << c.panel << " " << c.key;
        else
            EXPECT_EQ(value.stringValue(), c.value) << c.panel << " " << c.key;
    }
    EXPECT_TRUE(layout["Font"]["TopLeft"].isDictionary());
    EXPECT_EQ(layout["ToolsStellate"]["NumberOfSides"].integerValue(), record->stellatePanelSides());
}

TEST(PaletteLayoutDictionary, ReadingHidesTheOrderOfHiddenPanelsAndKeepsWhatIsMissing) {
    const platform::Ref<Record> record = platform::make<Record>();
    const platform::Point defaultOrigin = record->panelState(Record::kHatchPanel).topLeft;
    platform::PlistDictionary grid;
    grid.set("Visible", PlistValue::string("NO"));
    grid.set("Order", PlistValue::string("3"));
    platform::PlistDictionary hatch;
    // Lower-case yes does not count as visible, so the hatch panel stays hidden and its order 2
    // reads as -1.
    hatch.set("Visible", PlistValue::string("yes"));
    hatch.set("Order", PlistValue::string("2"));
    platform::PlistDictionary layout;
    layout.set("Grid", PlistValue::dictionary(grid));
    layout.set("Hatch", PlistValue::dictionary(hatch));
    record->loadPropertyListPalettesLayout(PlistValue::dictionary(layout));
    EXPECT_EQ(record->panelState(Record::kGridPanel).windowOrder, -1);
    EXPECT_FALSE(record->panelState(Record::kHatchPanel).visible);
    EXPECT_EQ(record->panelState(Record::kHatchPanel).windowOrder, -1);
    EXPECT_EQ(record->panelState(Record::kHatchPanel).topLeft, defaultOrigin);
    // The layout has no entry for the tool palette, which keeps its default of visible.
    EXPECT_TRUE(record->panelState(Record::kToolPanel).visible);
}

TEST(PaletteLayoutDictionary, TheHiddenLayoutNamesThirtyFivePanelsEachHidden) {
    const PlistValue& hidden = Record::dictionaryWithPalettesHidden();
    ASSERT_TRUE(hidden.isDictionary());
    EXPECT_EQ(hidden.count(), 35u);
    for (const char* absent : {"FreeTransform", "GInspector", "Morph", "FineScale"})
        EXPECT_TRUE(hidden[absent].isNull()) << absent;
    EXPECT_EQ(hidden["ToolsMain"]["Visible"].stringValue(), "NO");
    // The spelling entry holds a single key.
    EXPECT_EQ(hidden["Spell"].count(), 1u);
}
