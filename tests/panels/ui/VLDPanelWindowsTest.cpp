/*
 * Opens the full panels' windows, works their controls and checks the selected graphic, the undo
 * stack and what the window shows afterwards. The usual path is: set the fake panel's selection,
 * load the window, sync, change a widget, then read the model. Edits travel from the widget's
 * signal through the panel to the graphic; the way back to the widgets is a sync, which several
 * tests must ask for themselves. The last tests look at several panels at once, for their place on
 * the screen and for keyboard input.
 */
#include "panels/ui/VLDPanelWindow.h"

#include "annotations/VLDOrthConnector.h"
#include "attributes/BitmapFixtures.h"
#include "attributes/ColorFolderScope.h"
#include "attributes/VLDColorList.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "effects/VLDBlend.h"
#include "foundation/ui/QtApplicationEnvironment.h"
#include "panels/PanelFakes.h"
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDBlendPanel.h"
#include "panels/VLDConnectorPanel.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDHatchPanel.h"
#include "panels/VLDParagraphPanel.h"
#include "panels/VLDShadowPanel.h"
#include "panels/VLDStylePanel.h"
#include "panels/VLDTabPanel.h"
#include "panels/ui/VLDBlendPanelWindow.h"
#include "panels/ui/VLDConnectorPanelWindow.h"
#include "panels/ui/VLDDashViewWidget.h"
#include "panels/ui/VLDDashesPanelWindow.h"
#include "panels/ui/VLDHatchPanelWindow.h"
#include "panels/ui/VLDParagraphPanelWindow.h"
#include "panels/ui/VLDShadowPanelWindow.h"
#include "panels/ui/VLDStylePanelWindow.h"
#include "panels/ui/VLDTabPanelWindow.h"
#include "text/VLDTextArea.h"
#include "tools/VLDToolPalettes.h"

#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"

#include "platform/ParagraphStyle.h"
#include "platform/UndoManager.h"
#include "platform/qt/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <optional>

using platform::Ref;

namespace {

// The windows are made as in the program, through the palettes' window factory.
class PanelWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { installPanelWindows(); }

    // Loads the panel's window and returns it as its concrete type. The checks are EXPECT and not
    // ASSERT because a fatal assertion returns without a value, which a function returning a
    // reference cannot do. The panel holds the window, so the reference must not be used after the
    // panel is gone.
    template <typename Window, typename Panel> Window& windowOf(Panel& panel) {
        EXPECT_TRUE(panel.loadWindow());
        auto* window = dynamic_cast<Window*>(panel.window());
        EXPECT_NE(window, nullptr);
        return *window;
    }

    VLDToolPalettes palettes;
    FakeDocument doc;
};

TEST_F(PanelWindowsTest, ChoosingANamedPatternDashesTheSelectionInOneStep) {
    const Ref<FakeSelectionPanel<VLDDashesPanel>> panel =
        platform::make<FakeSelectionPanel<VLDDashesPanel>>();
    const Ref<VLDBezier> graphic = squareIn(doc);
    panel->selection = {graphic};
    auto& window = windowOf<VLDDashesPanelWindow>(*panel);
    panel->syncPanel();
    QComboBox* names = window.dashNamePopup();
    // The square starts without dashes, so the pop-up has to stand on the none item; otherwise the
    // choice below might change nothing.
    ASSERT_EQ(names->currentIndex(), VLDDashesPanelWindow::kNoneItem);
    const int dashDot = names->findText(QStringLiteral("Dash Dot"));
    // The named patterns follow the fixed items at the top of the pop-up. The bound also catches
    // findText's -1 for a missing name.
    ASSERT_GE(dashDot, VLDDashesPanelWindow::kFirstNameItem);

    names->setCurrentIndex(dashDot);
    // Changing the index from code does not emit activated, so the user's choice is signalled
    // separately.
    Q_EMIT names->activated(dashDot);
    EXPECT_EQ(graphic->dashPattern()->patternDash(), (std::vector<double>{16, 4, 4, 16}));
    // No sync is called between the choice and this check, so applying a pattern has to refresh
    // the window by itself.
    EXPECT_TRUE(window.dashCheckbox()->isChecked()) << "the window shows the applied pattern";
    EXPECT_DOUBLE_EQ(window.dashLengthText()->value(), 16);
    // Switching the dash on and setting its lengths must form a single step, so that one undo
    // takes back both.
    EXPECT_EQ(doc.undo->undoCount(), 1u);
    doc.undo->undo();
    EXPECT_FALSE(graphic->dashPattern()->dash());
}

TEST_F(PanelWindowsTest, TheShadowSwitchPutsAShadowUnderTheSelection) {
    const Ref<FakeSelectionPanel<VLDShadowPanel>> panel =
        platform::make<FakeSelectionPanel<VLDShadowPanel>>();
    const Ref<VLDBezier> graphic = squareIn(doc);
    panel->selection = {graphic};
    auto& window = windowOf<VLDShadowPanelWindow>(*panel);
    panel->syncPanel();
    ASSERT_FALSE(window.shadowOnCheckbox()->isChecked());
    EXPECT_FALSE(window.numberFieldAt(0)->isEnabled()) << "a shadow that is off shows no height";

    // click toggles the box and emits the same signals as a mouse click, so nothing has to be sent
    // by hand.
    window.shadowOnCheckbox()->click();
    EXPECT_TRUE(graphic->graphicShadow()->shadowOn());
    // The graphic already has its shadow; the sync is what brings the height field into line with
    // it.
    panel->syncPanel();
    EXPECT_TRUE(window.numberFieldAt(0)->isEnabled());
    EXPECT_EQ(doc.undo->undoCount(), 1u);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Shadow On");
}

TEST_F(PanelWindowsTest, TheBlendWindowShowsTheCurrentMemberAndTypedStepsChangeTheBlend) {
    const Ref<FakeSelectionPanel<VLDBlendPanel>> panel = platform::make<FakeSelectionPanel<VLDBlendPanel>>();
    const Ref<VLDBlend> blend = platform::make<VLDBlend>();
    // Two closed 10 by 10 squares, at x 0 and 50. Two members leave a single interval, before the
    // second member and after the first.
    for (const double x : {0.0, 50.0}) {
        const Ref<VLDBezier> member = platform::make<VLDBezier>();
        member->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(x, 0, 10, 10)));
        blend->groupAddGraphic(member);
    }
    blend->blendSpec()->setBlendScope(kBlendScopeIndividual);
    // The document is set on the blend itself because its undo manager is what records the typed
    // change checked below.
    blend->setGraphicDocument(&doc);
    // Members count from 0, so 1 is the second and last one, with an interval before it and none
    // after.
    blend->setLastTickledMember(1);
    panel->selection = {blend};
    auto& window = windowOf<VLDBlendPanelWindow>(*panel);
    panel->syncPanel();
    EXPECT_TRUE(window.positionStartStepper()->isEnabled()) << "a closed member";
    EXPECT_FALSE(window.afterControls().stepsField->isEnabled()) << "the last member has no interval after";
    QLineEdit* steps = window.beforeControls().stepsField;
    ASSERT_TRUE(steps->isEnabled());
    steps->setText(QStringLiteral("7"));
    // setText clears the modified flag, so it is set again to make the number count as typed.
    steps->setModified(true);
    Q_EMIT steps->editingFinished();
    // Record 0 belongs to the interval between members 0 and 1, which is the one before the
    // current member.
    EXPECT_EQ(blend->blendSpec()->blendSpecRecs()[0]->blendSteps(), 7);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Before Steps");
    EXPECT_TRUE(window.scopePopupButton()->isEnabled());
}

TEST_F(PanelWindowsTest, TheHatchSwitchHatchesTheSelectionAndTheDashTabShowsItsView) {
    const Ref<FakeSelectionPanel<VLDHatchPanel>> panel = platform::make<FakeSelectionPanel<VLDHatchPanel>>();
    const Ref<VLDBezier> graphic = squareIn(doc);
    // Gives the square a known hatch that is switched off, so that the click below has a definite
    // effect.
    graphic->setGraphicHatch(VLDHatch::sharedDefaultDefault());
    panel->selection = {graphic};
    auto& window = windowOf<VLDHatchPanelWindow>(*panel);
    panel->syncPanel();
    ASSERT_EQ(window.panelTabView()->count(), 4);
    EXPECT_TRUE(window.panelTabView()->isTabEnabled(static_cast<int>(VLDHatchPanel::kLineTab)))
        << "the lines' colour, width and cap";
    ASSERT_FALSE(window.onHatchCheckbox()->isChecked());
    window.onHatchCheckbox()->click();
    EXPECT_TRUE(graphic->graphicHatch()->onHatch());
    EXPECT_EQ(doc.undo->undoActionName(), "On Hatch Change");

    // A scale of zero is not stored: the hatch ends at the smallest scale the panel allows.
    window.scaleTextField()->setValue(0);
    EXPECT_DOUBLE_EQ(graphic->graphicHatch()->scaleHatch(), VLDHatchPanel::kMinScale);
    // The slider covers a narrower range than the field needs to, so its limits are checked apart
    // from the minimum scale.
    EXPECT_EQ(window.scaleSlider()->minimum(), 25);
    EXPECT_EQ(window.scaleSlider()->maximum(), 250);

    // The tab is changed on the widget, and the panel's own selection must follow it.
    window.panelTabView()->setCurrentIndex(static_cast<int>(VLDHatchPanel::kDashTab));
    EXPECT_EQ(panel->panelTabSelection(), VLDHatchPanel::kDashTab);
    // The widget has to draw the view the panel itself holds. With a view of its own it would not
    // show the panel's edits.
    EXPECT_EQ(window.dashViewWidget()->view(), &panel->dashView());
    EXPECT_TRUE(window.dashCheckbox()->isChecked()) << "the factory family is dashed";
    window.dashesStepper()->setValue(2);
    // The pattern lists dashes and gaps alternately, so 2 on the stepper makes 2 * 2 = 4 entries.
    EXPECT_EQ(graphic->graphicHatch()->pathsHatch()[0]->dashPatternHatchPath()->countDash(), 4);

    // The dashes panel shows its pattern in a dash view of its own.
    const Ref<FakeSelectionPanel<VLDDashesPanel>> dashes =
        platform::make<FakeSelectionPanel<VLDDashesPanel>>();
    auto& dashesWindow = windowOf<VLDDashesPanelWindow>(*dashes);
    EXPECT_EQ(dashesWindow.dashViewWidget()->view(), &dashes->dashView());
    // The view also points back to its panel, so the link has to hold in both directions.
    EXPECT_EQ(dashes->dashView().dashesPanel(), dashes.get());
}

TEST_F(PanelWindowsTest, TheCornerPopUpRoundsTheSelectedRouteAndIsGreyForAStraightConnector) {
    const Ref<FakeSelectionPanel<VLDConnectorPanel>> panel =
        platform::make<FakeSelectionPanel<VLDConnectorPanel>>();
    const Ref<VLDOrthConnector> route = platform::make<VLDOrthConnector>();
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    // Three points make one right-angled corner, at 40, 0, for the pop-up to shape.
    path->appendPoints({{0, 0}, {40, 0}, {40, 40}});
    route->setBezPath(path);
    route->setGraphicDocument(&doc);
    panel->selection = {route};
    auto& window = windowOf<VLDConnectorPanelWindow>(*panel);
    panel->syncPanel();
    QComboBox* corners = window.orthogonalJoinPopUp();
    ASSERT_TRUE(corners->isEnabled());
    // The item's text comes from the model's own name for the join, so the test holds whatever the
    // wording is.
    const int radius = corners->findText(
        QString::fromStdString(*VLDConnectorSpec::nameFromOrthogonalJoin(kOrthogonalJoinRadius, true)));
    ASSERT_GE(radius, 0);

    corners->setCurrentIndex(radius);
    Q_EMIT corners->textActivated(corners->itemText(radius));
    EXPECT_EQ(route->connectorSpec().orthogonalJoin(), kOrthogonalJoinRadius);
    // In the path as drawn, element 0 is the start, 1 the line towards the corner and 2 the curve
    // around it. With a sharp corner, element 2 would be the line on to 40, 40.
    EXPECT_EQ(route->bezPathForDrawing()->elementAt(2), platform::PathElement::curveTo);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Connector Corner Shape");

    // Two points give no corner at all, so neither the shape nor the radius applies.
    const Ref<VLDConnector> straight = platform::make<VLDConnector>();
    straight->setBezPath(platform::BezierPath::path());
    straight->bezPath()->appendPoints({{0, 0}, {40, 0}});
    panel->selection = {straight};
    // The same window is synced to the new selection, which shows that the controls can go back to
    // grey after having been enabled.
    panel->syncPanel();
    EXPECT_FALSE(corners->isEnabled());
    EXPECT_FALSE(window.joinRadiusTextField()->isEnabled());
    EXPECT_EQ(corners->currentIndex(), radius) << "it keeps what it showed";
}

// The alignment goes through the drawing view (tested with the panel); a length field reaches the text.
TEST_F(PanelWindowsTest, ATypedSpacingChangesEveryParagraphOfTheSelectedTextInOneStep) {
    const Ref<FakeSelectionPanel<VLDParagraphPanel>> panel =
        platform::make<FakeSelectionPanel<VLDParagraphPanel>>();
    // The first paragraph takes up characters 0 to 10 with its line break, so index 15, read
    // below, lies in the second.
    const Ref<VLDTextArea> text = textAreaIn(doc, "First line\nSecond line");
    panel->selection = {text};
    auto& window = windowOf<VLDParagraphPanelWindow>(*panel);
    panel->syncPanel();
    QDoubleSpinBox* spacing = window.lengthField(VLDParagraphPanelWindow::kSpaceAbove);
    // One more than the value shown, since a spin box signals only a real change. The field's unit
    // need not be known, as the check below asks only for a spacing above zero.
    spacing->setValue(spacing->value() + 1);
    EXPECT_GT(text->vldContents()
                  ->attributeAtIndex(platform::kParagraphStyleAttributeName, 15)
                  ->paragraphStyle()
                  ->paragraphSpacingBefore(),
              0)
        << "the second paragraph too";
    // Both paragraphs change in one step, so a single undo must bring the second one back to zero
    // as well.
    EXPECT_EQ(doc.undo->undoCount(), 1u);
    doc.undo->undo();
    EXPECT_DOUBLE_EQ(text->vldContents()
                         ->attributeAtIndex(platform::kParagraphStyleAttributeName, 15)
                         ->paragraphStyle()
                         ->paragraphSpacingBefore(),
                     0);
}

TEST_F(PanelWindowsTest, ADottedLeaderChosenForTheSelectedRowGoesToTheText) {
    const Ref<FakeSelectionPanel<VLDTabPanel>> panel = platform::make<FakeSelectionPanel<VLDTabPanel>>();
    const Ref<VLDTextArea> text = textAreaIn(doc, "Price\t42");
    panel->selection = {text};
    auto& window = windowOf<VLDTabPanelWindow>(*panel);
    panel->syncPanel();
    QTableWidget* table = window.tabsTableView();
    // The table must list at least two stops, because row 1 is selected next.
    ASSERT_GT(table->rowCount(), 1);
    EXPECT_FALSE(window.leaderTabStopPopup()->isEnabled()) << "no stop selected";
    table->selectRow(1);
    // The leader controls describe the selected stop, so they are brought up to date once the row
    // is chosen.
    panel->syncPanel();
    ASSERT_TRUE(window.leaderTabStopPopup()->isEnabled());

    QComboBox* leader = window.leaderTabStopPopup();
    // The items carry the leader type as their data, so the lookup does not depend on the label.
    const int dots = leader->findData(kTabLeaderDots);
    leader->setCurrentIndex(dots);
    Q_EMIT leader->activated(dots);
    // The text starts with no tabs of its own to rely on, so the edit must leave exactly one set,
    // in which stop 1 matches the selected row 1.
    ASSERT_EQ(text->tabs().size(), 1u);
    const Ref<VLDTabLeader> set = text->tabs().front()->stopsTab()[1]->leaderTabStop();
    ASSERT_TRUE(set);
    EXPECT_TRUE(set->onLeader());
    EXPECT_EQ(set->typeLeader(), kTabLeaderDots);
    panel->syncPanel();
    // Arrowheads and the shift depend on the leader type, so this pair shows that the sync greys
    // one control and leaves the other usable.
    EXPECT_FALSE(window.arrowTabStopPopup()->isEnabled()) << "dots take no arrowheads";
    EXPECT_TRUE(window.shiftLeaderTabTextField()->isEnabled());
}

// Tests the connection between a line edit and a panel action without any panel: a text with a
// number calls the action with it, and a text without one calls the refusal.
TEST(NumericPanelField, ATypedNumberReachesTheActionAndTextWithoutOneIsRefused) {
    struct Case {
        const char* typed;
        std::optional<double> passed;
    };
    // Surrounding blanks and a unit after the number are ignored without converting it: " -3.5 cm
    // " passes -3.5. Empty, blank and purely alphabetic texts have no number to pass.
    const Case cases[] = {{"12", 12},
                          {" -3.5 cm ", -3.5},
                          {"", std::nullopt},
                          {"   ", std::nullopt},
                          {"xyz", std::nullopt},
                          {"cm", std::nullopt}};
    for (const Case& c : cases) {
        // A new field for each case, so no connection or text is carried over from the one before.
        QLineEdit field;
        std::optional<double> passed;
        int refusals = 0;
        connectNumericField(
            &field, &field, [] { return false; }, [&passed](double value) { passed = value; },
            [&refusals] { ++refusals; });
        field.setText(QString::fromUtf8(c.typed));
        field.setModified(true);
        Q_EMIT field.editingFinished();
        // An empty optional means that the action was not called at all, which a plain number such
        // as 0 could not express.
        EXPECT_EQ(passed, c.passed) << '"' << c.typed << '"';
        // The refusal is counted, not just noted, so that one made twice for a single edit would
        // fail too.
        EXPECT_EQ(refusals, c.passed ? 0 : 1) << '"' << c.typed << '"';
    }
}

} // namespace

TEST_F(PanelWindowsTest, AColourFromAListAndAPatternFromAPatternListReachTheSelection) {
    // Declared first so that it is destroyed last and covers everything below that saves or reads
    // colour lists.
    ColorFolderScope folder;
    Ref<VLDColorList> tiles = platform::make<VLDColorList>("Tiles");
    // Two by two pixels of three bytes each need 12 bytes, all set to 200. The equal components
    // make the tile grey.
    tiles->setColorForKey(
        platform::Color::patternWithImage(rgbImage(2, 2, std::vector<std::uint8_t>(12, 200))), "Grey");
    // Saved before the window is made, so that the list is there when its pop-ups are filled.
    ASSERT_TRUE(saveColorListToUserFolder(*tiles));
    const Ref<FakeSelectionPanel<VLDStylePanel>> panel = platform::make<FakeSelectionPanel<VLDStylePanel>>();
    const Ref<VLDBezier> graphic = squareIn(doc);
    panel->selection = {graphic};
    auto& window = windowOf<VLDStylePanelWindow>(*panel);
    panel->syncPanel();
    ASSERT_FALSE(window.fillCheckbox()->isChecked());

    // The fill's list menu: the Windows list's "Red".
    QMenu menu;
    // The entries go into a menu owned by the test, so they can be searched and triggered without
    // popping anything up.
    window.fillColorListMenu(menu, true);
    QAction* red = nullptr;
    // Each list is a submenu, and both the list's name and the colour's name must match, since
    // another list may also have a "Red". If none matches, the pointer stays null and the
    // assertion stops the test.
    for (QAction* list : menu.actions())
        if (list->menu() && list->text().toStdString() == VLDColorList::windows16ColorList()->name())
            for (QAction* colour : list->menu()->actions())
                if (colour->text() == QStringLiteral("Red"))
                    red = colour;
    ASSERT_NE(red, nullptr);
    red->trigger();
    // The fill was off before, so choosing a colour has to switch it on as well as set it.
    EXPECT_TRUE(graphic->graphicStyle()->drawsFill());
    EXPECT_DOUBLE_EQ(graphic->graphicStyle()->fillColor()->redComponent(), 1);
    panel->syncPanel();
    EXPECT_TRUE(window.fillCheckbox()->isChecked());

    // The pattern pop-up lists the chosen list's tiles; choosing one fills the graphic with it.
    QComboBox* lists = window.patternListPopUp();
    const int tilesIndex = lists->findText(QStringLiteral("Tiles"));
    ASSERT_GE(tilesIndex, 0);
    lists->setCurrentIndex(tilesIndex);
    // The name is signalled by hand because setCurrentIndex does not emit textActivated; this is
    // what loads the list's tiles into the second pop-up.
    Q_EMIT lists->textActivated(QStringLiteral("Tiles"));
    QComboBox* patterns = window.patternPopUp();
    // The list holds one colour, so one entry shows that nothing is left from the list chosen
    // before.
    ASSERT_EQ(patterns->count(), 1);
    patterns->setCurrentIndex(0);
    Q_EMIT patterns->activated(0);
    ASSERT_TRUE(graphic->graphicPattern());
    EXPECT_TRUE(graphic->graphicPattern()->patternFill());
    EXPECT_EQ(graphic->graphicPattern()->patternColorName(), "Grey");
    panel->syncPanel();
    EXPECT_TRUE(window.patternCheckbox()->isChecked());
    // The field shows the tile's own width, 2 pixels.
    EXPECT_EQ(window.patternWidthField()->value(), 2);
    // The trailing space belongs to the action's name and has to match exactly.
    EXPECT_EQ(doc.undo->undoActionName(), "Pattern Name ");
}

TEST_F(PanelWindowsTest, TheColourWellsShowGreyAndCMYKColoursByTheirLook) {
    const Ref<FakeSelectionPanel<VLDStylePanel>> panel = platform::make<FakeSelectionPanel<VLDStylePanel>>();
    const Ref<VLDBezier> graphic = squareIn(doc);
    // The style is edited as a mutable copy, which leaves the shared default untouched for other
    // tests.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsFill(true);
    // Half white is 0.5 * 255 = 127.5, rounded to 128, which is 80 in hexadecimal: hence #808080
    // below.
    style->setFillColor(platform::Color::calibratedWhite(0.5));
    // No cyan and no black leave red full, while full magenta and yellow take away green and blue,
    // giving #ff0000. The last argument is the alpha.
    style->setLineColor(platform::Color::deviceCMYK(0, 1, 1, 0, 1));
    graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    panel->selection = {graphic};
    auto& window = windowOf<VLDStylePanelWindow>(*panel);
    panel->syncPanel();
    // The wells paint their colour through a style sheet, so the sheet's text is where the RGB
    // value can be read. On failure it is printed whole.
    EXPECT_TRUE(window.fillColorWell()->styleSheet().contains(QStringLiteral("#808080")))
        << window.fillColorWell()->styleSheet().toStdString();
    EXPECT_TRUE(window.lineColorWell()->styleSheet().contains(QStringLiteral("#ff0000")))
        << window.lineColorWell()->styleSheet().toStdString();
}

TEST_F(PanelWindowsTest, EveryPanelOpensWhollyInsideTheScreensAvailableArea) {
    const Ref<FakeSelectionPanel<VLDShadowPanel>> shadow =
        platform::make<FakeSelectionPanel<VLDShadowPanel>>();
    const Ref<FakeSelectionPanel<VLDDashesPanel>> dashes =
        platform::make<FakeSelectionPanel<VLDDashesPanel>>();
    const Ref<FakeSelectionPanel<VLDStylePanel>> style = platform::make<FakeSelectionPanel<VLDStylePanel>>();
    const Ref<FakeSelectionPanel<VLDParagraphPanel>> paragraph =
        platform::make<FakeSelectionPanel<VLDParagraphPanel>>();
    const Ref<FakeSelectionPanel<VLDTabPanel>> tabs = platform::make<FakeSelectionPanel<VLDTabPanel>>();
    // Plain pointers for the loop only; the references above keep the panels alive.
    VLDPanel* const panels[] = {shadow.get(), dashes.get(), style.get(), paragraph.get(), tabs.get()};
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // As the program's application object does when it starts.
    platform::qt::installWindowPlacement();
    for (VLDPanel* panel : panels) {
        // Opened as the panel states open it at launch, at its default place.
        panel->showWindow(nullptr);
        // Lets the pending show and placement events run, since the window's final position is not
        // settled when showWindow returns.
        QApplication::processEvents();
        auto* window = dynamic_cast<QWidget*>(panel->window());
        ASSERT_NE(window, nullptr) << panel->panelName();
        // The frame's geometry includes the title bar and borders, which geometry() leaves out; a
        // title bar above the screen's edge would otherwise go unnoticed.
        const QRect opened = window->frameGeometry();
        EXPECT_TRUE(area.contains(opened))
            << panel->panelName() << " opens at " << opened.x() << ", " << opened.y() << " size "
            << opened.width() << " x " << opened.height();
        // Hidden again, so that the next panel opens without this one on the screen.
        window->hide();
    }
}

TEST_F(PanelWindowsTest, EveryTextFieldOfThePanelsTakesInputMethods) {
    const Ref<FakeSelectionPanel<VLDShadowPanel>> shadow =
        platform::make<FakeSelectionPanel<VLDShadowPanel>>();
    const Ref<FakeSelectionPanel<VLDDashesPanel>> dashes =
        platform::make<FakeSelectionPanel<VLDDashesPanel>>();
    const Ref<FakeSelectionPanel<VLDStylePanel>> style = platform::make<FakeSelectionPanel<VLDStylePanel>>();
    const Ref<FakeSelectionPanel<VLDParagraphPanel>> paragraph =
        platform::make<FakeSelectionPanel<VLDParagraphPanel>>();
    const Ref<FakeSelectionPanel<VLDTabPanel>> tabs = platform::make<FakeSelectionPanel<VLDTabPanel>>();
    VLDPanel* const panels[] = {shadow.get(), dashes.get(), style.get(), paragraph.get(), tabs.get()};
    // Counts the fields seen, because a loop that finds none would pass without checking anything.
    int fields = 0;
    for (VLDPanel* panel : panels) {
        ASSERT_TRUE(panel->loadWindow()) << panel->panelName();
        auto* window = dynamic_cast<QWidget*>(panel->window());
        ASSERT_NE(window, nullptr) << panel->panelName();
        // Number fields and spin boxes included: a dead key there still composes, even if the field
        // then refuses the letter.
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            // findChildren searches all levels, so it also finds the line edits inside spin boxes
            // and editable pop-ups.
            ++fields;
            // The attribute is expected on every field, enabled or not, while the query below must
            // follow the enabled state.
            EXPECT_TRUE(field->testAttribute(Qt::WA_InputMethodEnabled))
                << panel->panelName() << ": " << field->objectName().toStdString();
            // A field greyed out for want of a selection takes no text of any kind.
            EXPECT_EQ(field->inputMethodQuery(Qt::ImEnabled).toBool(), field->isEnabled())
                << panel->panelName() << ": " << field->objectName().toStdString();
        }
    }
    EXPECT_GT(fields, 0);
}
