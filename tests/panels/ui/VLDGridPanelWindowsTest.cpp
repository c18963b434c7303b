/*
 * Works the grid windows through their widgets and checks the outcome in the model. A typed
 * spacing goes to the shared default grid pair, while a click on the picker goes to the graphic
 * selected in a fake document. Both tests load the window from the panel and then cast it to its
 * concrete type. The default pair outlives a test, so the fixture keeps its settings and puts them
 * back.
 */
#include "panels/PanelGraphicFakes.h"
#include "panels/ui/VLDGridPanelWindow.h"
#include "panels/ui/VLDGridRefPanelWindow.h"

#include "../PanelFakes.h"
#include "canvas/grids/VLDGridPair.h"
#include "foundation/VLDScale.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDGridRefPanel.h"
#include "panels/VLDPanelDefaults.h"
#include "tools/VLDToolPalettes.h"

#include "platform/UndoManager.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

class GridPanelWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        installPanelWindows();
        // A copy, because the tests change the default pair in place and a second reference would
        // change with it.
        saved = defaultGridPair().copy();
    }
    void TearDown() override {
        VLDGridPair::copyGridPairSettings(defaultGridPair(), *saved);
        restoreFactoryDefaultForNewItems(defaultGridRefSlot(), kGridRefDefaultsKey);
    }

    VLDToolPalettes palettes;
    FakeDocument doc;
    Ref<VLDGridPair> saved;
};

} // namespace

TEST_F(GridPanelWindowsTest, ATypedSpacingReachesTheGridAndTheFieldShowsIt) {
    const Ref<VLDGridPanel> panel = platform::make<VLDGridPanel>();
    ASSERT_TRUE(panel->loadWindow());
    auto* window = dynamic_cast<VLDGridPanelWindow*>(panel->window());
    ASSERT_NE(window, nullptr);
    defaultGridPair().majorGrid()->setGridSpacing({72, 72});
    // The minor grid starts at a quarter of the major one, 18 to 72, so the typed 144 must bring
    // it to 36: the ratio is kept, not the minor value.
    defaultGridPair().minorGrid()->setGridSpacing({18, 18});
    QLineEdit* across = window->majorSpacingField(true);
    // Typed in the drawing scale's units, as the field shows them.
    const double typed = platform::make<VLDScale>()->scaleLengthFromNativeLength(144);
    // Seventeen significant digits carry a double through text unchanged; with Qt's default of six
    // the result could miss the 1e-9 tolerance.
    across->setText(QString::number(typed, 'g', 17));
    Q_EMIT across->editingFinished();
    EXPECT_NEAR(defaultGridPair().majorGrid()->gridSpacing().width, 144, 1e-9);
    EXPECT_NEAR(defaultGridPair().minorGrid()->gridSpacing().width, 36, 1e-9);

    // A field left empty changes nothing.
    across->clear();
    Q_EMIT across->editingFinished();
    EXPECT_NEAR(defaultGridPair().majorGrid()->gridSpacing().width, 144, 1e-9);
}

TEST_F(GridPanelWindowsTest, APickerClickGivesTheSelectedGraphicTheReference) {
    const Ref<FakeSelectionPanel<VLDGridRefPanel>> panel =
        platform::make<FakeSelectionPanel<VLDGridRefPanel>>();
    const Ref<VLDBezier> graphic = squareIn(doc);
    panel->selection = {graphic};
    ASSERT_TRUE(panel->loadWindow());
    auto* window = dynamic_cast<VLDGridRefPanelWindow*>(panel->window());
    ASSERT_NE(window, nullptr);
    panel->syncPanel();
    QWidget* picker = window->picker();
    // The window is never shown, so the picker is given its size here, before it paints.
    picker->resize(picker->sizeHint());
    QImage image(picker->size(), QImage::Format_ARGB32);
    picker->render(&image);
    const platform::Rect b = panel->gridRefView().layout().buttonFrame;
    // Two units inside the right and bottom edges: a frame at 0, 0 of 60 by 60 would give 58, 58.
    const QPointF bottomRight(b.origin.x + b.size.width - 2, b.origin.y + b.size.height - 2);
    QMouseEvent press(QEvent::MouseButtonPress, bottomRight, picker->mapToGlobal(bottomRight), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picker, &press);
    EXPECT_EQ(graphic->gridRef()->gridRefPosition(), kGridRefBottomRight);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Grid Reference");
    panel->syncPanel();
    // A fixed corner takes no typed percentages, so the field is greyed after the sync.
    EXPECT_FALSE(window->percentField(true)->isEnabled());
}
