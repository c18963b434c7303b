/*
 * Opens the quick key window with one stored key and follows control in both directions: from the
 * stored keys to the buttons and the keyboard, and from a click on Clear back to the stored keys.
 * The keys, the panel controller and the screen frames are shared by the whole process, so the
 * test sets them up before the window opens and puts them back at the end.
 */
#include "library/ui/VLDQuickKeyWindow.h"
#include "platform/ScreenFakes.h"

#include "library/VLDQuickKeyController.h"
#include "library/VLDQuickKeyStore.h"
#include "library/VLDQuickKeyView.h"
#include "library/VLDQuickKeysView.h"
#include "tools/VLDToolPalettes.h"

#include "foundation/ui/QtApplicationEnvironment.h"

#include "platform/Screen.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Finds a button by its exact text, including the single ellipsis character in Export…, and gives
// null when there is none.
QPushButton* quickKeyButtonTitled(QWidget& window, const QString& title) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == title)
            return button;
    return nullptr;
}

// The window's buttons follow the keys and perform the panel's commands; the keyboard fills the window
// above them and lays its keys out again when the window is resized.
TEST(QuickKeyWindow, TheButtonsFollowTheKeysAndTheKeyboardTheWindow) {
    // A fixed screen keeps the window's placement independent of the machine that runs the test.
    installFakeVisibleFrames(std::vector{platform::makeRect(0, 0, 1440, 900)});
    VLDToolPalettes palettes;
    installQuickKeyWindow();
    platform::PlistDictionary oval;
    oval.set("Class", platform::PlistValue::string("VLDOval"));
    oval.set("QuickKey", platform::PlistValue::string("o"));
    // Stored before the window is shown, so the buttons' first state already reflects one key.
    setApplicationQuickKeys({VLDUserTool::withImmutablePropertyList(oval)});
    {
        VLDQuickKeyController& controller = VLDQuickKeyController::sharedPanelController();
        controller.showWindow(&controller);
        auto* window = dynamic_cast<VLDQuickKeyWindow*>(controller.window());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        QPushButton* clear = quickKeyButtonTitled(*window, "Clear");
        QPushButton* remove = quickKeyButtonTitled(*window, "Delete");
        QPushButton* exportKeys = quickKeyButtonTitled(*window, "Export…");
        ASSERT_TRUE(clear && remove && exportKeys);
        EXPECT_TRUE(clear->isEnabled());
        EXPECT_TRUE(exportKeys->isEnabled());
        EXPECT_FALSE(remove->isEnabled());

        window->resize(700, 300);
        const platform::Rect keyboard = controller.quickKeysView().frame();
        EXPECT_EQ(keyboard.size.width, 700);
        // The keyboard takes the full width but not the full height, as the buttons need room
        // below it.
        EXPECT_LT(keyboard.size.height, 300);
        const platform::Rect p = controller.quickKeysView().keyForLetter(u'p')->frame();
        EXPECT_LE(platform::maxX(p), 700);

        clear->click();
        EXPECT_TRUE(applicationQuickKeys().empty());
        EXPECT_FALSE(clear->isEnabled());
        EXPECT_FALSE(exportKeys->isEnabled());
        EXPECT_FALSE(controller.quickKeysView().keyForLetter(u'o')->userTool());
    }
    // The controller goes first, while the window support it was opened with is still installed.
    // The reference to it ended with the block above.
    VLDQuickKeyController::releaseSharedPanelController();
    removeQuickKeyWindow();
    setApplicationQuickKeys({});
    platform::installVisibleFramesHooks(nullptr);
}

} // namespace
