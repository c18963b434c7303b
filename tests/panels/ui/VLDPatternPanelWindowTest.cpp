/*
 * Works the pattern panel's window through its widgets and checks that an edit reaches the
 * selected square's pattern and names its undo step. The fixture selects a square carrying an 8 by
 * 8 image pattern; the test loads the window, syncs the panel so the controls take that pattern's
 * values, and only then edits and chooses tools.
 */
#include "panels/ui/VLDPatternPanelWindow.h"

#include "attributes/BitmapFixtures.h"
#include "attributes/VLDPattern.h"
#include "panels/PanelFakes.h"
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDPatternPanel.h"
#include "panels/VLDPatternView.h"
#include "tools/VLDToolPalettes.h"

#include "platform/UndoManager.h"
#include "platform/qt/ViewHost.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

class PatternPanelWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        installPanelWindows();
        const Ref<VLDMutablePattern> twin = VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
        // Three bytes a pixel, 192 in all, leave no room for alpha, which is what disables the
        // overlay checkbox in the test.
        twin->setImagePattern(rgbImage(8, 8, PixelBytes(8 * 8 * 3, 200)));
        square->setGraphicPattern(VLDPattern::withPattern(*twin));
        panel->selection = {square};
    }

    VLDToolPalettes palettes;
    FakeDocument doc;
    // Must stay below doc: members are built in declaration order and the square is made in that
    // document.
    Ref<VLDBezier> square = squareIn(doc);
    Ref<FakeSelectionPanel<VLDPatternPanel>> panel = platform::make<FakeSelectionPanel<VLDPatternPanel>>();
};

} // namespace

TEST_F(PatternPanelWindowTest, TheControlsShowThePatternAndTheirEditsChangeIt) {
    ASSERT_TRUE(panel->loadWindow());
    auto* window = dynamic_cast<VLDPatternPanelWindow*>(panel->window());
    ASSERT_NE(window, nullptr);
    panel->syncPanel();
    EXPECT_EQ(window->widthStepper()->value(), 8);
    // The focus may lie one step outside the image on either side: columns run 0 to 7, so the
    // range is -1 to 8.
    EXPECT_EQ(window->focusXStepper()->minimum(), -1);
    EXPECT_EQ(window->focusXStepper()->maximum(), 8);
    EXPECT_FALSE(window->overlayCheckbox()->isEnabled()) << "no alpha, no overlay";

    // A spin box signals only a real change, so the new width has to differ from the 8 shown.
    window->widthStepper()->setValue(5);
    EXPECT_EQ(square->graphicPattern()->imageSizePattern().width, 5);
    EXPECT_EQ(doc.undo->undoActionName(), "Pattern Width");
    window->fillCheckbox()->click();
    EXPECT_TRUE(square->graphicPattern()->patternFill()) << "the factory pattern starts off";
    EXPECT_EQ(doc.undo->undoActionName(), "Change Pattern Fill");

    // A tool chosen in the window is the one the pixel editor uses; a double click keeps it.
    window->toolButton(VLDPatternPanel::Tool::pencil)->click();
    EXPECT_EQ(panel->patternTool(), VLDPatternPanel::Tool::pencil);
    EXPECT_TRUE(panel->patternView().tracking());
    QToolButton* hand = window->toolButton(VLDPatternPanel::Tool::hand);
    // Sent alone, with no press or release before it, so the double click itself has to choose the
    // hand and make it stick.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(4, 4), hand->mapToGlobal(QPointF(4, 4)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(hand, &doubleClick);
    EXPECT_EQ(panel->patternTool(), VLDPatternPanel::Tool::hand);
    EXPECT_TRUE(panel->stickPatternTool());
    EXPECT_EQ(window->pixelEditor()->view(), &panel->patternView());
}
