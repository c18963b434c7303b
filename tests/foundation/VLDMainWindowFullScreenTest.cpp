/*
 * Checks that the full-screen query asks the installed hooks afresh on each call, and answers
 * false when none are installed.
 */
#include "foundation/VLDMainWindowFullScreen.h"
#include "foundation/MainWindowFullScreenHooks.h"

#include <gtest/gtest.h>

TEST(VLDMainWindowFullScreen, AnswersWhatTheShellInstalled) {
    EXPECT_FALSE(mainWindowIsFullScreen()) << "before the shell installs its answer";
    struct Shell final : MainWindowFullScreenHooks {
        bool mainWindowIsFullScreen() const override { return fullScreen; }
        bool fullScreen = false;
    } shell;
    installMainWindowFullScreenHooks(&shell);
    for (const bool fullScreen : {true, false}) {
        shell.fullScreen = fullScreen;
        EXPECT_EQ(mainWindowIsFullScreen(), fullScreen);
    }
    // Must happen before the test ends, because shell is a local object and only its address was
    // handed over.
    installMainWindowFullScreenHooks(nullptr);
    EXPECT_FALSE(mainWindowIsFullScreen()) << "after the answer is taken away";
}
