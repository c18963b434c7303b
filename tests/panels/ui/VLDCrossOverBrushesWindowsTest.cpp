/*
 * Checks that the cross-over and brush windows show the state of a selected path and turn a click
 * or menu choice into an undoable change of it. Both tests load the window through windowOf(),
 * sync it with the selection, emit the widget's signal and read the path and the document's undo
 * manager. The defaults for cross-overs and brushes are reached through global slots, so the
 * fixture resets them on both sides of a test.
 */
#include "panels/ui/VLDBrushesPanelWindow.h"
#include "panels/ui/VLDCrossOverPanelWindow.h"

#include "effects/VLDBrush.h"
#include "effects/VLDCrossOver.h"
#include "foundation/ui/QtApplicationEnvironment.h"
#include "panels/PanelFakes.h"
#include "panels/PanelGraphicFakes.h"
#include "tools/VLDToolPalettes.h"

#include "platform/UndoManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// The windows are made as in the program, through the palettes' window factory.
class CrossOverBrushesWindowsTest : public ::testing::Test {
protected:
    // The window factory is installed before a panel loads its window. The slots are then set to
    // the built-in defaults, so a value left elsewhere cannot alter what the controls show.
    void SetUp() override {
        installPanelWindows();
        defaultCrossOverSlot().set(VLDCrossOver::initDefaultDefault());
        defaultBrushSlot().set(VLDBrush::sharedDefaultDefault());
    }
    void TearDown() override {
        defaultCrossOverSlot().set(VLDCrossOver::initDefaultDefault());
        defaultBrushSlot().set(VLDBrush::sharedDefaultDefault());
    }
    // Loads the panel's window and returns it as its concrete type. The checks are EXPECT and not
    // ASSERT because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    template <typename Window, typename Panel> Window& windowOf(Panel& panel) {
        EXPECT_TRUE(panel.loadWindow());
        auto* window = dynamic_cast<Window*>(panel.window());
        EXPECT_NE(window, nullptr);
        return *window;
    }

    VLDToolPalettes palettes;
    FakeDocument doc;
};

TEST_F(CrossOverBrushesWindowsTest, TheCrossOverSwitchAndStyleReachTheSelectedPathInOneStepEach) {
    const Ref<FakeSelectionPanel<VLDCrossOverPanel>> panel =
        platform::make<FakeSelectionPanel<VLDCrossOverPanel>>();
    const Ref<VLDBezier> path = squareIn(doc);
    panel->selection = {path};
    auto& window = windowOf<VLDCrossOverPanelWindow>(*panel);
    panel->syncPanel();
    // Fourteen styles in four groups.
    EXPECT_EQ(window.styleCrossOverPopup()->count(), 17);
    // The count of 17 is 14 styles plus 3 separators between the groups. Item 4 has no text
    // because it is the first separator, after a first group of four styles at 0 to 3.
    EXPECT_EQ(window.styleCrossOverPopup()->itemText(4), QString());
    ASSERT_FALSE(window.activeCrossOverCheckbox()->isChecked());

    window.activeCrossOverCheckbox()->click();
    ASSERT_TRUE(path->crossOver());
    EXPECT_TRUE(path->crossOver()->activeCrossOver());
    EXPECT_EQ(doc.undo->undoActionName(), "Change Cross Over");
    panel->syncPanel();
    // The position controls are read after a sync, once the path has an active cross-over to
    // describe.
    EXPECT_TRUE(window.positionCrossOverPopup()->isEnabled());
    EXPECT_EQ(window.acrossTitleCrossOverText()->text(), QStringLiteral("Along"));
    EXPECT_EQ(window.acrossPositionCrossOverText()->text(), QStringLiteral("50%"));

    // The signal is emitted directly with the item's text, so the style is found by its name and
    // the pop-up's current index is not moved.
    window.styleCrossOverPopup()->textActivated(QStringLiteral("Hop"));
    EXPECT_EQ(path->crossOver()->styleCrossOver(), kCrossOverStyleHop);
    // One step for the switch and one for the style.
    EXPECT_EQ(doc.undo->undoCount(), 2u);
}

TEST_F(CrossOverBrushesWindowsTest, TheBrushTypeMenuGivesTheSelectedPathTheType) {
    const Ref<FakeSelectionPanel<VLDBrushesPanel>> panel =
        platform::make<FakeSelectionPanel<VLDBrushesPanel>>();
    const Ref<VLDBezier> path = squareIn(doc);
    panel->selection = {path};
    auto& window = windowOf<VLDBrushesPanelWindow>(*panel);
    panel->syncPanel();
    EXPECT_EQ(window.typeBrushPopUp()->currentText(), QStringLiteral("None"));
    EXPECT_EQ(window.placeholderNamePopUp()->currentText(), QStringLiteral("--NA--"));
    // As with the styles, the type is chosen by the text that the signal carries.
    window.typeBrushPopUp()->textActivated(QStringLiteral("Stretch"));
    const auto* brush = dynamic_cast<const VLDBrush*>(path->brush().get());
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->brushType(), kBrushTypeStretch);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Brush");
    // A single undo takes the path back to having no brush on, so the type change is one complete
    // step.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_FALSE(path->brushIsOn());
}

} // namespace
