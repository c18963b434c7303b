/*
 * Drives the router with one handled action whose enabled callback reads a local flag, and with a
 * menu item whose action has no handler, to keep "handled" and "enabled" apart.
 */
#include "preferences/VLDShellActionRouter.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

TEST(VLDShellActionRouter, PerformsOnlyEnabledActionsItHandles) {
    VLDShellActionRouter router;
    int saves = 0;
    bool canSave = false;
    router.setAction(
        "saveDocument:", [&saves] { ++saves; }, [&canSave] { return canSave; });
    platform::MenuItem save("Save");
    save.setActionName("saveDocument:");
    platform::MenuItem other("Other");
    other.setActionName("sendForward:");

    EXPECT_FALSE(router.validateAction(save)) << "disabled while its handler says so";
    EXPECT_TRUE(router.respondsToAction("saveDocument:")) << "handled, though disabled now";
    EXPECT_FALSE(router.respondsToAction("sendForward:"));
    // performAction asks the enabled callback too: the count stays 0 here and reaches 1 after
    // canSave turns true, with no second setAction.
    router.performAction(save);
    EXPECT_EQ(saves, 0);
    canSave = true;
    EXPECT_TRUE(router.validateAction(save));
    router.performAction(save);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(router.validateAction(other)) << "an action nobody handles stays disabled";
}
