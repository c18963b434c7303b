/*
 * Checks the menus from which a tool is chosen and the way back from a chosen item to its tool. A
 * tool item carries a tag made of palette * 65536 + row * 256 + column, or a number from 3584 on
 * for the other tools, and toolForMenuTag turns that tag into the tool's data. The menus and the
 * lookup both read the live matrix of the tool panel, so the fixture loads its window before each
 * test.
 */
#include "library/VLDToolChoiceMenus.h"

#include "library/VLDToolDictionary.h"
#include "library/VLDUserTool.h"
#include "tools/ToolsFixture.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolPanel.h"

#include "platform/PropertyListSerialization.h"

namespace {

using platform::Menu;
using platform::MenuItem;
using platform::PlistValue;
using platform::Ref;

class ToolChoiceMenusTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        ASSERT_TRUE(panel().loadWindow());
    }
    VLDToolPanel& panel() { return palettes->toolPanel(); }
    // Missing or unreadable data becomes a null value.
    static PlistValue record(const std::optional<platform::PlistData>& data) {
        PlistValue value;
        if (data) {
            EXPECT_TRUE(
                platform::PropertyListSerialization::propertyListFromData(*data, &value, nullptr, nullptr));
        }
        return value;
    }
    std::vector<std::int64_t> chosen;
    const MenuItem::Action action = [this](MenuItem& item) { chosen.push_back(item.tag()); };
};

// A controller whose matrix has no rows.
class EmptyPalette : public VLDToolController {
public:
    VLDToolMatrix* toolMatrix() const override { return matrix.get(); }
    // No rows but three columns: the matrix exists, so this differs from passing a null
    // controller, and both must add nothing.
    Ref<VLDToolMatrix> matrix = platform::make<VLDToolMatrix>(0, 3, platform::Size{24, 24});
};

TEST_F(ToolChoiceMenusTest, APaletteGivesARowItemPerRowAndAToolItemPerCell) {
    Menu menu;
    appendPaletteToolMenuItems(menu, &panel(), 0, action);
    const VLDToolMatrix& matrix = *panel().toolMatrix();
    ASSERT_EQ(static_cast<std::int64_t>(menu.numberOfItems()), matrix.numberOfRows());
    for (std::int64_t row = 0; row < matrix.numberOfRows(); ++row) {
        const MenuItem& rowItem = *menu.itemAtIndex(static_cast<std::size_t>(row));
        // A row item serves just to open its submenu. Its tag 0 is also the tag of the first tool,
        // so the tag alone does not identify a tool item.
        EXPECT_EQ(rowItem.tag(), 0);
        EXPECT_EQ(rowItem.title(), "");
        ASSERT_TRUE(rowItem.submenu());
        // Automatic enabling is off, so the items keep the enabled state they are given.
        EXPECT_FALSE(rowItem.submenu()->autoenablesItems());
        for (std::int64_t column = 0; column < matrix.numberOfColumns(); ++column) {
            const MenuItem& toolItem = *rowItem.submenu()->itemAtIndex(static_cast<std::size_t>(column));
            EXPECT_EQ(toolItem.tag(), row * 256 + column);
            EXPECT_TRUE(toolItem.isEnabled());
        }
    }
    // The rectangle's cell has the tip "Rectangle"; the item takes the class's menu name.
    const MenuItem& rectangle = *menu.itemAtIndex(static_cast<std::size_t>(VLDToolPanel::rowOfTool(8)))
                                     ->submenu()
                                     ->itemAtIndex(static_cast<std::size_t>(VLDToolPanel::columnOfTool(8)));
    EXPECT_EQ(rectangle.title(), *typeNameOfGraphicClass("VLDRectangle"));
    const MenuItem& oval = *menu.itemAtIndex(static_cast<std::size_t>(VLDToolPanel::rowOfTool(12)))
                                ->submenu()
                                ->itemAtIndex(static_cast<std::size_t>(VLDToolPanel::columnOfTool(12)));
    // When the class has no menu name, the title falls back to the cell's tip, "Oval - Ellipse".
    EXPECT_EQ(oval.title(), typeNameOfGraphicClass("VLDOval").value_or("Oval - Ellipse"));
    // Performing the item sends its tag to the action, which notes it in the chosen list; the cast
    // is needed because the item was reached through a const reference.
    const_cast<MenuItem&>(rectangle).performAction();
    EXPECT_EQ(chosen, std::vector<std::int64_t>{rectangle.tag()});

    Menu empty;
    const Ref<EmptyPalette> rowless = platform::make<EmptyPalette>();
    appendPaletteToolMenuItems(empty, rowless.get(), 3, action);
    EXPECT_EQ(empty.numberOfItems(), 0u);
    appendPaletteToolMenuItems(empty, nullptr, 3, action);
    EXPECT_EQ(empty.numberOfItems(), 0u);
}

TEST_F(ToolChoiceMenusTest, TheOtherToolsComeInTheirOrderWithUnjoinBeforeJoin) {
    Menu menu;
    appendOtherToolMenuItems(menu, action);
    std::vector<std::int64_t> tags;
    for (const Ref<MenuItem>& item : menu.items()) {
        tags.push_back(item->tag());
        EXPECT_FALSE(item->title().empty()) << item->tag();
        EXPECT_TRUE(item->image()) << item->tag();
    }
    // Unjoin stands before Join in the menu, but each keeps its number, so 3594 comes ahead of
    // 3593. The two lookups below confirm that the position changed and not the meaning.
    EXPECT_EQ(tags, (std::vector<std::int64_t>{3584, 3585, 3586, 3587, 3588, 3589, 3590, 3591, 3592, 3594,
                                               3593, 3595, 3596}));
    EXPECT_EQ(record(toolForMenuTag(3594))["ToolAction"].stringValue(), "Unjoin");
    EXPECT_EQ(record(toolForMenuTag(3593))["ToolAction"].stringValue(), "Join");
}

TEST_F(ToolChoiceMenusTest, TagsTurnBackIntoToolDataOrNothing) {
    const std::int64_t rectangle = VLDToolPanel::rowOfTool(8) * 256 + VLDToolPanel::columnOfTool(8);
    const PlistValue creation = record(toolForMenuTag(rectangle));
    EXPECT_EQ(creation["ToolClass"].stringValue(), "VLDRectangle");
    // The tool's tip is taken from the cell, while the menu item's title came from the class.
    EXPECT_EQ(creation["ToolTip"].stringValue(), "Rectangle");
    EXPECT_TRUE(creation["ToolIcon"].asData() != nullptr);
    const PlistValue arrow = record(toolForMenuTag(0));
    EXPECT_EQ(arrow["ToolAction"].stringValue(), "ArrowActionTool");

    // A cell without an image gives a tool without an icon.
    panel()
        .toolMatrix()
        ->cellAtRow(VLDToolPanel::rowOfTool(8), VLDToolPanel::columnOfTool(8))
        ->setImage(nullptr);
    EXPECT_FALSE(record(toolForMenuTag(rectangle))["ToolIcon"].asData() != nullptr);

    const VLDToolMatrix& matrix = *panel().toolMatrix();
    // Tags just outside each range: after the last other tool (3596) up to the end of that block
    // of 256, one column past the last in the bottom row, row 100 of palette 5, palette 7 when the
    // indices end at 6, and a negative number. Each must give nothing rather than a neighbouring
    // tool.
    for (const std::int64_t tag :
         {std::int64_t{3597}, std::int64_t{3700}, std::int64_t{3839},
          (matrix.numberOfRows() - 1) * 256 + matrix.numberOfColumns(), std::int64_t{5 * 65536 + 100 * 256},
          std::int64_t{7 * 65536}, std::int64_t{-1}})
        EXPECT_FALSE(toolForMenuTag(tag)) << tag;
}

} // namespace
