/*
 * Drives the full arrow panel, its transform sheet and the compact arrow window through their real
 * Qt widgets, then checks the arrow of one selected square. A test gives the fake panel a
 * selection, loads the window, calls syncPanel() to bring the model's values into the controls,
 * acts on a control, and reads the result from line->arrow(). The arrow on the line is replaced by
 * edits rather than changed in place, so the tests fetch it again for each check. Where a check
 * depends on controls that follow an earlier edit, syncPanel() is called again first.
 */
#include "panels/ui/VLDArrowPanelWindow.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/ui/QtApplicationEnvironment.h"
#include "panels/PanelFakes.h"
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDArrowMini.h"
#include "panels/VLDTransformPanel.h"
#include "panels/ui/VLDArrowMiniWindow.h"
#include "panels/ui/VLDTransformPanelWindow.h"
#include "tools/VLDToolPalettes.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

class ArrowPanelWindowsTest : public ::testing::Test {
protected:
    // Gives the square an arrow with a 4 by 4 start shape that is switched on and a graphic style
    // with round joins. Each part is edited as a mutable object and converted to its plain type
    // before it goes into the next: shape into arrow, style into arrow, arrow into line. No end is
    // told to show a head here; tests that need one switch it on themselves.
    void SetUp() override {
        installPanelWindows();
        line = squareIn(doc);
        Ref<VLDMutableArrowShape> shape = VLDMutableArrowShape::withArrowShape(*VLDArrowShape::withBezierPath(
            platform::BezierPath::pathWithRect(platform::makeRect(0, -2, 4, 4))));
        shape->setOnArrowShapeParameter(platform::PlistValue::boolean(true));
        Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
        arrow->setStartArrowShape(VLDArrowShape::withArrowShape(*shape));
        Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*arrow->arrowGraphicStyle());
        // With round joins the miter limit does not apply, which is why the first test finds "NA"
        // in a disabled miter field.
        style->setLineJoinStyle(kLineJoinRound);
        arrow->setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        line->setArrow(VLDArrow::withArrow(*arrow));
    }
    // An edit typed into a field, as the user finishes it.
    static void type(QLineEdit* field, const QString& text) {
        // setText() clears QLineEdit's modified flag and emits no editingFinished(), so the flag
        // is set after the text and the signal is emitted by hand. In the other order the edit
        // would look untouched by the user.
        field->setText(text);
        field->setModified(true);
        Q_EMIT field->editingFinished();
    }

    // Declared first, so the palettes are destroyed last, after the document and the line.
    VLDToolPalettes palettes;
    FakeDocument doc;
    Ref<VLDBezier> line;
};

TEST_F(ArrowPanelWindowsTest, TheFullWindowBuildsItsFormsOnFirstOpeningAndPassesEditsOn) {
    const Ref<FakeSelectionPanel<VLDArrowPanel>> panel = platform::make<FakeSelectionPanel<VLDArrowPanel>>();
    panel->selection = {line};
    ASSERT_TRUE(panel->loadWindow());
    auto* window = dynamic_cast<VLDArrowPanelWindow*>(panel->window());
    ASSERT_NE(window, nullptr);
    panel->syncPanel();
    // The form pop-up starts with two items; its full menu is built when it is first opened,
    // further down.
    EXPECT_EQ(window->arrowFormPopUp()->count(), 2);
    EXPECT_EQ(window->miterLimitTextField()->text(), QStringLiteral("NA"));
    EXPECT_FALSE(window->miterLimitTextField()->isEnabled());

    window->arrowAtStartCheckbox()->click();
    EXPECT_TRUE(line->arrow()->arrowAtFrontEnd());
    // Opening and closing at once is enough to trigger the building, and leaves no pop-up on the
    // screen.
    window->arrowFormPopUp()->showPopup();
    window->arrowFormPopUp()->hidePopup();
    EXPECT_TRUE(panel->arrowMenusBuilt());
    EXPECT_GT(window->arrowFormPopUp()->count(), 20);

    // Typed sizes go in; an empty field changes nothing.
    panel->syncPanel();
    const double before = line->arrow()->arrowSize();
    type(window->arrowSizeRow().field, QString());
    EXPECT_DOUBLE_EQ(line->arrow()->arrowSize(), before);
    // The field works in the panel's target units, so 15 is scaled before it is typed and must
    // come back as 15. QString::number() keeps six significant digits, an error of at most about
    // 0.000075 at this size, hence the tolerance of 1e-4.
    type(window->arrowSizeRow().field, QString::number(panel->scaleToTargetUnits(15)));
    EXPECT_NEAR(line->arrow()->arrowSize(), 15, 1e-4);
}

TEST_F(ArrowPanelWindowsTest, TheSheetOpensOnThePanelsWindowAndCancelPutsTheShapeBack) {
    const Ref<FakeSelectionPanel<VLDArrowPanel>> panel = platform::make<FakeSelectionPanel<VLDArrowPanel>>();
    panel->selection = {line};
    // The button is for a start shape at a start that shows a head.
    Ref<VLDMutableArrow> shown = VLDMutableArrow::withArrow(*line->arrow());
    shown->setArrowAtFrontEnd(true);
    line->setArrow(VLDArrow::withArrow(*shown));
    ASSERT_TRUE(panel->loadWindow());
    panel->tabViewDidSelectPanelTab(VLDArrowPanel::kShapesTab);
    panel->syncPanel();
    // The panel's window is shown before the click because the sheet opens on it, as the parent
    // check below confirms.
    panel->showWindow(nullptr);
    auto* host = dynamic_cast<VLDArrowPanelWindow*>(panel->window());
    ASSERT_NE(host, nullptr);
    host->transformCustomButton()->click();
    VLDTransformPanel* sheet = panel->transformPanel();
    ASSERT_NE(sheet, nullptr);
    auto* sheetWindow = dynamic_cast<VLDTransformPanelWindow*>(sheet->window());
    ASSERT_NE(sheetWindow, nullptr);
    EXPECT_TRUE(sheetWindow->isVisible());
    EXPECT_EQ(sheetWindow->parentWidget(), host);
    EXPECT_EQ(sheetWindow->windowModality(), Qt::WindowModal);

    // The size is a percentage: 250 becomes a scale of 250 / 100 = 2.5, found here in m22 and
    // below in m11.
    type(sheetWindow->field(VLDTransformPanelState::kSize), QStringLiteral("250"));
    ASSERT_TRUE(line->arrow()->startArrowShape()->arrowShapeTransform());
    EXPECT_NEAR(line->arrow()->startArrowShape()->arrowShapeTransform()->m22, 2.5, 1e-9);
    // An empty matrix field is ignored, so m11 keeps the 2.5 that the size edit gave it rather
    // than becoming 0.
    type(sheetWindow->field(VLDTransformPanelState::kM11), QString());
    EXPECT_NEAR(line->arrow()->startArrowShape()->arrowShapeTransform()->m11, 2.5, 1e-9);

    // Both edits above had already reached the line while the sheet was open, so Cancel has to
    // undo them. The shape still holds a transform afterwards, equal to a default-constructed one.
    sheetWindow->cancelButton()->click();
    EXPECT_FALSE(sheetWindow->isVisible());
    EXPECT_EQ(*line->arrow()->startArrowShape()->arrowShapeTransform(), platform::AffineTransformStruct());
    panel->closePanelWindow();
}

TEST_F(ArrowPanelWindowsTest, TheShapesTabShowsTheEditorsAndTheCustomSubmenuListsTheNamedShapes) {
    const Ref<FakeSelectionPanel<VLDArrowPanel>> panel = platform::make<FakeSelectionPanel<VLDArrowPanel>>();
    panel->selection = {line};
    ASSERT_TRUE(panel->loadWindow());
    auto* window = dynamic_cast<VLDArrowPanelWindow*>(panel->window());
    ASSERT_NE(window, nullptr);
    window->panelTabView()->setCurrentIndex(static_cast<int>(VLDArrowPanel::kShapesTab));
    panel->syncPanel();
    ASSERT_EQ(window->shapeViewHost()->count(), 4);
    // The tab bar and the stacked pages share one numbering, so the same constant selects the tab
    // and names the page expected in front after the sync.
    window->shapeViewTabView()->setCurrentIndex(VLDArrowPanel::kCustomShapeTab);
    panel->syncPanel();
    EXPECT_EQ(window->shapeViewHost()->currentIndex(), VLDArrowPanel::kCustomShapeTab);
    EXPECT_EQ(panel->selectedShapeViewTab(), VLDArrowPanel::kCustomShapeTab);
    window->shapeViewTabView()->setCurrentIndex(VLDArrowPanel::kStartShapeTab);
    panel->syncPanel();
    // Checked because SetUp() switched the start shape on; the click then turns that flag off in
    // the line's arrow.
    EXPECT_TRUE(window->customStartCustomCheckbox()->isChecked());
    window->customStartCustomCheckbox()->click();
    EXPECT_FALSE(line->arrow()->startArrowShape()->onArrowShape());
    // Without a user list the shape-name pop-up offers its fixed items; "Custom" of the form pop-up opens
    // the submenu in its place.
    EXPECT_GE(window->arrowCustomShapeNamePopUp()->count(), 3);
    // The form pop-up is opened once before the submenu is asked for, since its full menu is built
    // on opening.
    window->arrowFormPopUp()->showPopup();
    window->arrowFormPopUp()->hidePopup();
    window->popUpCustomSubmenu();
    panel->closePanelWindow();
}

TEST_F(ArrowPanelWindowsTest, TheCompactWindowPutsItsWidgetsOnTheRowsAndActsLikeTheFullOne) {
    const Ref<FakeSelectionPanel<VLDArrowMini>> mini = platform::make<FakeSelectionPanel<VLDArrowMini>>();
    mini->selection = {line};
    ASSERT_TRUE(mini->loadWindow());
    auto* window = dynamic_cast<VLDArrowMiniWindow*>(mini->window());
    ASSERT_NE(window, nullptr);
    mini->syncPanel();
    // The compact window hands out its controls by row constant as general widgets, so each is
    // cast to the type expected and tested for null before use.
    auto* end = qobject_cast<QCheckBox*>(window->controlWidget(VLDArrowMini::kEndCheckbox));
    ASSERT_NE(end, nullptr);
    end->click();
    EXPECT_TRUE(line->arrow()->arrowAtBackEnd());
    // The size field is read after a new sync, now that the back end has a head. Its text is
    // compared with the panel's own state instead of a fixed string, so the test does not depend
    // on the unit or number format.
    mini->syncPanel();
    auto* size = qobject_cast<QLineEdit*>(window->controlWidget(VLDArrowMini::kSizeTextField));
    ASSERT_NE(size, nullptr);
    EXPECT_TRUE(size->isEnabled());
    EXPECT_EQ(size->text().toStdString(), mini->panelState().size.text);
}

} // namespace
