/*
 * Works the preferences window through its own controls: the toolbar, the area that hosts other
 * panels, the named defaults and the sheets for themes and text bubbles. The fixture supplies a
 * temporary defaults file, one fake screen and a router, then loads and shows the window. Tests
 * trigger toolbar items by identifier, ask the controller which panel is hosted and read the
 * widgets back. The controller is shared between tests, so a test that hosts a panel hands it back
 * or detaches it before it ends.
 */
#include "platform/ScreenFakes.h"
#include "platform/qt/QtTestApplication.h"

#include "TestTempPath.h"
#include "app/VLDAppDelegate.h"
#include "app/VLDPreferencesPanel.h"
#include "app/VLDUIThemeController.h"
#include "app/ui/VLDPreferencesWindow.h"
#include "app/ui/VLDUIThemeSheet.h"
#include "panels/VLDPatternPanel.h"
#include "panels/ui/VLDPanelWindow.h"
#include "preferences/VLDShellActionRouter.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Screen.h"
#include "platform/UserDefaults.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

// The shared preferences window over palettes of the test's own and settings in a temporary file.
class PreferencesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        testApplication();
        std::filesystem::remove(path);
        defaults = std::make_unique<platform::UserDefaults>(path);
        VLDAppDelegate::setStateDefaults(defaults.get());
        // One fixed frame of 1440 by 900 replaces the real screens, so that window placement does
        // not depend on the machine.
        installFakeVisibleFrames(std::vector{platform::makeRect(0, 0, 1440, 900)});
        installPreferencesWindow(router);
        // A fatal failure in SetUp skips the test body but not TearDown, which is why TearDown
        // checks the window for null.
        ASSERT_TRUE(preferences().loadWindow());
        window = dynamic_cast<VLDPreferencesWindow*>(preferences().window());
        ASSERT_NE(window, nullptr);
        preferences().showWindow(this);
    }
    void TearDown() override {
        if (window)
            window->close();
        QApplication::processEvents();
        platform::installVisibleFramesHooks(nullptr);
        // The delegate's pointer is cleared before the defaults it points to are freed.
        VLDAppDelegate::setStateDefaults(nullptr);
        defaults.reset();
        std::filesystem::remove(path);
        // The defaults leave their lock file beside the list.
        std::filesystem::remove(path + ".lock");
    }
    static VLDPreferencesPanel& preferences() { return VLDPreferencesPanel::sharedVLDPreferencesPanel(); }
    // Searches the toolbar's descendants by object name, so the result is null for an unknown
    // identifier or for an action that is not a child of the toolbar.
    QAction* item(const char* identifier) const {
        return window->toolbar()->findChild<QAction*>(QString::fromLatin1(identifier));
    }

    std::string path = uniqueTempPath("preferences-window.plist");
    std::unique_ptr<platform::UserDefaults> defaults;
    VLDShellActionRouter router;
    VLDPreferencesWindow* window = nullptr;
};

} // namespace

TEST_F(PreferencesWindowTest, TheToolbarHasFifteenFixedItemsAndFourSeparators) {
    QToolBar* toolbar = window->toolbar();
    int items = 0;
    int separators = 0;
    // Qt lists separators as actions too, so the 19 actions are sorted into 15 items and 4
    // separators.
    for (QAction* action : toolbar->actions())
        action->isSeparator() ? ++separators : ++items;
    EXPECT_EQ(items, 15);
    EXPECT_EQ(separators, 4);
    EXPECT_FALSE(toolbar->isMovable());
    EXPECT_FALSE(toolbar->isFloatable());
    // Unlike NoContextMenu, this policy does not pass a right click on to the parent widget.
    EXPECT_EQ(toolbar->contextMenuPolicy(), Qt::PreventContextMenu);
    ASSERT_NE(item("TabletToolbarIdentifier"), nullptr);
    EXPECT_EQ(item("TabletToolbarIdentifier")->toolTip(), "tablet, pen settings");
    EXPECT_EQ(item("BlendToolbarIdentifier")->text(), "Blend");
    EXPECT_TRUE(router.respondsToAction("showPreferencesAction:"));
}

TEST_F(PreferencesWindowTest, APanelIsTakenIntoTheHostAreaAndDetachedIntoItsOwnWindow) {
    // The panel's own window, as the program makes it.
    installPanelWindows();
    item("PatternFillToolbarIdentifier")->trigger();
    VLDPanel* hosted = preferences().hijackedPanel();
    ASSERT_NE(hosted, nullptr);
    QWidget* panel = VLDPreferencesWindow::widgetOfPanel(*hosted);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), window->grabView());
    // Visibility is asked relative to the window, so the answer does not depend on whether the
    // window itself is on screen.
    EXPECT_TRUE(panel->isVisibleTo(window));
    // The window hosts the shared controller itself, not a second instance made for it.
    EXPECT_EQ(hosted, &VLDPatternPanel::sharedPanelController());
    EXPECT_NE(panel->findChild<QWidget*>("patternPixelEditor"), nullptr);
    EXPECT_TRUE(window->grabView()->havePanel());
    EXPECT_FALSE(window->detachButton()->isHidden());

    window->detachButton()->click();
    EXPECT_EQ(preferences().hijackedPanel(), nullptr);
    // Detaching turns the same widget into a top-level window, so the pointer taken while it was
    // hosted is still good.
    EXPECT_TRUE(panel->isWindow());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(window->detachButton()->isHidden());
    // The panel is a separate window by now, and TearDown closes just the preferences window.
    panel->close();
}

TEST_F(PreferencesWindowTest, OneCautionFieldHoweverOftenPanelsComeAndGo) {
    for (const char* identifier :
         {"WallsToolbarIdentifier", "ConnectorToolbarIdentifier", "LayoutToolbarIdentifier"}) {
        item(identifier)->trigger();
        // Emptying the host area brings the caution back. Three rounds would leave several fields
        // if a new one were made each time, and the count below must still be one.
        preferences().setHijackedPanel(nullptr);
    }
    const QList<QLabel*> fields = window->grabView()->findChildren<QLabel*>("clueTextView");
    ASSERT_EQ(fields.size(), 1);
    EXPECT_TRUE(fields.front()->isVisibleTo(window));
    EXPECT_TRUE(fields.front()->text().startsWith("Caution: inexperienced users"));
    item("ScaleToolbarIdentifier")->trigger();
    // Hosting a panel hides the field and does not delete it, so the pointer stays usable and the
    // count stays at one.
    EXPECT_FALSE(fields.front()->isVisibleTo(window));
    EXPECT_EQ(window->grabView()->findChildren<QLabel*>("clueTextView").size(), 1);
    preferences().setHijackedPanel(nullptr);
}

TEST_F(PreferencesWindowTest, TheSecondStripChangesItsGreysWithMainStatus) {
    VLDPrefSecondToolbar* strip = window->secondToolbar();
    strip->setWindowIsMain(true);
    EXPECT_EQ(strip->greys(), std::make_pair(200, 128));
    strip->setWindowIsMain(false);
    EXPECT_EQ(strip->greys(), std::make_pair(225, 180));
    // The window tells the strip whenever its activation changes.
    QEvent change(QEvent::ActivationChange);
    // sendEvent delivers before it returns, so the strip can be checked at once.
    QApplication::sendEvent(window, &change);
    // Whether the test window becomes active depends on the desktop it runs on, so the two
    // conditions are compared with each other: active must give 200 and 128, inactive must give
    // something else.
    EXPECT_EQ(strip->greys() == std::make_pair(200, 128), window->isActiveWindow());
}

TEST(ToolTipDelay, TheChosenDelayIsTheStylesAndOneSecondOrLessKeepsTheStyles) {
    testApplication();
    // The style's own delay is read before anything is installed, as the value to compare with.
    const int own = QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
    installToolTipDelay(1);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), own);
    // The argument is in seconds and the style hint in milliseconds, so 3 becomes 3000, while the
    // 1 above left the style's own value.
    installToolTipDelay(3);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 3000);
}

TEST_F(PreferencesWindowTest, TheThemeButtonRunsTheThemeSheet) {
    const std::string data = uniqueTempPath("preferences-theme-data");
    std::filesystem::create_directories(std::filesystem::path(data) / "Velonmar 8");
    const char* old = std::getenv("XDG_DATA_HOME");
    // The old value is copied because a later setenv may invalidate the pointer from getenv. The
    // optional keeps an unset variable apart from an empty one, so the end of the test can either
    // restore or unset it.
    const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    ASSERT_NE(window->themeButton(), nullptr);
    window->themeButton()->click();
    VLDUIThemeSheet* sheet = window->uiThemeSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->themeNamePopUp()->currentText(), "El Capitan Retina");
    EXPECT_EQ(sheet->themeNamePopUp()->count(), 8);
    // A colour picked in the well names the theme "Custom"; OK applies it to the application.
    preferences().uiThemeController().themeColorWellAction(*platform::Color::calibratedRGB(0, 0.8, 0));
    EXPECT_EQ(sheet->themeNamePopUp()->currentText(), "Custom");
    sheet->okButton()->click();
    EXPECT_FALSE(sheet->isVisible());
    ASSERT_TRUE(VLDAppDelegate::userInterfaceTheme());
    // The colours are separate objects, so they are compared by value and not by address.
    EXPECT_TRUE(VLDAppDelegate::appUserInterfaceTheme()->uiColor(8)->isEqual(*platform::Color::calibratedRGB(0, 0.8, 0)));
    // An applied theme would stay in the process for later tests, so it is cleared first and the
    // statics are then set again without it.
    VLDAppDelegate::setUserInterfaceTheme(nullptr);
    VLDAppDelegate::setUserInterfaceStatics();
    if (previous)
        setenv("XDG_DATA_HOME", previous->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(data);
}

TEST_F(PreferencesWindowTest, TheNamedDefaultsComboBoxSavesListsAndDeletesASet) {
    // The named sets are kept in the standard defaults, not in the fixture's temporary file, so
    // the test starts from an empty array and removes the key at the end.
    platform::UserDefaults::standardUserDefaults().setObject(platform::PlistValue::array(),
                                                             "Com_Tobrenn_Preferences_Array");
    preferences().setHijackedPanel(nullptr);
    QComboBox* names = window->nameDefaultsComboBox();
    ASSERT_NE(names, nullptr);
    // One entry is listed even with no stored set, and it can be applied but not saved to.
    ASSERT_EQ(names->count(), 1);
    EXPECT_FALSE(window->saveToNamedButton()->isEnabled());
    EXPECT_TRUE(window->setFromNamedButton()->isEnabled());

    names->setEditText(QStringLiteral("Plans"));
    ASSERT_TRUE(window->saveToNamedButton()->isEnabled());
    window->saveToNamedButton()->click();
    EXPECT_EQ(names->count(), 2);
    // The list shows the saved name with a suffix: typing Plans adds the entry Plans_set.
    EXPECT_EQ(names->itemText(1), QStringLiteral("Plans_set"));
    EXPECT_EQ(names->currentText(), QStringLiteral("Plans")) << "a typed name stays as typed";

    // The set is named as the list shows it, suffix included, before it is deleted. The count then
    // drops from 2 to 1 and the entry that is left cannot be deleted.
    names->setEditText(QStringLiteral("Plans_set"));
    window->clearNamedButton()->click();
    EXPECT_EQ(names->count(), 1);
    EXPECT_FALSE(window->clearNamedButton()->isEnabled());
    platform::UserDefaults::standardUserDefaults().removeObjectForKey("Com_Tobrenn_Preferences_Array");
}

TEST_F(PreferencesWindowTest, TextBubblesOpensItsSheetAndOkClosesIt) {
    // The click has to return for the test to go on, so the sheet must not run a nested event loop
    // of its own.
    window->textBubblesButton()->click();
    QApplication::processEvents();
    auto* sheet = window->findChild<QDialog*>(QStringLiteral("VLDTxtBubblesPref"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    auto* weights = sheet->findChild<QComboBox*>(QStringLiteral("strokeWeightBubblesPref"));
    ASSERT_NE(weights, nullptr);
    EXPECT_GT(weights->count(), 10);
    sheet->findChild<QPushButton*>(QStringLiteral("okTxtBubblesButton"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(sheet->isVisible());
}
