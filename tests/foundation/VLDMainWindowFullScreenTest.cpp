#include "foundation/VLDMainWindowFullScreen.h"

#include <gtest/gtest.h>

TEST(VLDMainWindowFullScreen, AnswersWhatTheShellInstalled) {
    EXPECT_FALSE(mainWindowIsFullScreen()) << "before the shell installs its answer";
    for (const bool fullScreen : {true, false}) {
        setMainWindowFullScreenSource([&] { return fullScreen; });
        EXPECT_EQ(mainWindowIsFullScreen(), fullScreen);
    }
    setMainWindowFullScreenSource({});
    EXPECT_FALSE(mainWindowIsFullScreen()) << "after the answer is taken away";
}
