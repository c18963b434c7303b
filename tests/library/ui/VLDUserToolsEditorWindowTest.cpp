/*
 * Opens the editor on a new user tool set, works its name field, spin boxes and Save button, and
 * reads back the file that results. Input passes from the widgets to the editor's target set and,
 * on Save, into a property list named after the set in a temporary folder. The palettes object is
 * told of the user tools before the editor opens and made to forget them before they are
 * destroyed.
 */
#include "library/ui/VLDUserToolsEditorWindow.h"
#include "platform/ScreenFakes.h"

#include "library/VLDUserToolPalettes.h"
#include "library/VLDUserTools.h"
#include "library/VLDUserToolsWindowController.h"
#include "tools/VLDToolPalettes.h"

#include "TestTempPath.h"
#include "foundation/ui/QtApplicationEnvironment.h"

#include "platform/PropertyListSerialization.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Sends one key press for each character, with key code 0 because the field inserts the event's
// text, and then Return to end the entry.
void typeInto(QWidget& field, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&field, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&field, &enter);
}

QPushButton* buttonTitled(QWidget& window, const QString& title) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == title)
            return button;
    return nullptr;
}

// The editor's window hands its name field, its slot counts, its column stepper and its Save button to the
// editor: a new set typed a name and three slots across is written under that name, and the window goes.
TEST(UserToolsEditorWindow, TheControlsEditTheSetAndSaveIt) {
    installFakeVisibleFrames(std::vector{platform::makeRect(0, 0, 1440, 900)});
    const std::filesystem::path root = uniqueTempPath("user-tools-window");
    VLDToolPalettes palettes;
    {
        // Lives only inside this block, so the file is read back after the object that wrote it
        // has gone.
        VLDUserToolPalettes userTools(root / "UserTools", {});
        palettes.installUserTools(&userTools);
        installUserToolsEditorWindow();
        userTools.newUserToolsAction();
        auto* window = dynamic_cast<VLDUserToolsEditorWindow*>(userTools.userToolsEditor().window());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        auto* name = window->findChild<QLineEdit*>();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "User Tools 1");
        // With the whole default name selected, the first typed character replaces it; otherwise
        // Walls would be added to it.
        name->selectAll();
        typeInto(*name, "Walls");
        EXPECT_EQ(name->text(), "Walls");
        const QList<QSpinBox*> counts = window->findChildren<QSpinBox*>();
        // Across and down, then the selected slot's column and row.
        ASSERT_EQ(counts.size(), 4);
        // The spin boxes are told apart only by their order in the window, which is why their
        // number is asserted first.
        counts[0]->setValue(3);
        EXPECT_EQ(userTools.userToolsEditor().targetUserTools()->nAcrossUserTools(), 3u);
        // Three columns are numbered 0 to 2, so stepping below 0 wraps to 2. In the first row that
        // is slot 2 + 3 * 0 = 2, and the box itself then shows 2, not -1.
        counts[2]->setValue(-1);
        EXPECT_EQ(selectedUserToolSlot(*userTools.userToolsEditor().targetUserTools()), 2)
            << "below the first column is the last";
        EXPECT_EQ(counts[2]->value(), 2);
        QPushButton* save = buttonTitled(*window, "Save");
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(save->isDefault()) << "a new set is a change to save";
        save->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(userTools.userToolsWindowOpen());
        // Clears the pointer to userTools while the object still exists, as palettes outlives it.
        palettes.installUserTools(nullptr);
    }
    platform::PlistValue stored;
    ASSERT_TRUE(platform::PropertyListSerialization::readFile((root / "UserTools" / "Walls.plist").string(),
                                                              &stored, nullptr, nullptr));
    EXPECT_EQ(stored.asDictionary()->find("NAcrossUserTools")->integerValue(), 3);
    removeUserToolsEditorWindow();
    platform::installVisibleFramesHooks(nullptr);
    std::filesystem::remove_all(root);
}

} // namespace
