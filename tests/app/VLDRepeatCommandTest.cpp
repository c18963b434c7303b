/*
 * Checks the Repeat menu item, which offers the last registered command again for two minutes.
 * Registering gives the item the command's name and starts a timer; when that runs out, the item's
 * own title returns and repeating only beeps. Time is moved on by hand through the loop, and the
 * fake view notes the actions it is sent and supplies the enabling answers.
 */
#include "MenuFixture.h"

#include "app/VLDRepeatCommand.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDMenuTags.h"

namespace {

class VLDRepeatCommandTest : public MenuFixture {
protected:
    VLDRepeatCommand& repeat() { return menus->repeat(); }
};

} // namespace

TEST_F(VLDRepeatCommandTest, ARegisteredCommandExpiresTwoMinutesAfterItsLastRegistration) {
    openDrawing();
    // Read before anything is registered, since this is the title that has to come back after the
    // timer runs out.
    const std::string ownTitle = item(kRepeatItemTag).title();
    repeat().logRepeatWithViewAction("sendForward:", "sendForwardMenuActionEnabled:", "Send Forward");
    EXPECT_EQ(item(kRepeatItemTag).title(), "Send Forward");
    EXPECT_TRUE(enabled(kRepeatItemTag));
    repeat().repeatAction();
    EXPECT_EQ(view.calls.back(), "sendForward:");

    loop.advance(180);
    EXPECT_EQ(item(kRepeatItemTag).title(), ownTitle);
    EXPECT_EQ(item(kRepeatItemTag).image(), nullptr);
    EXPECT_FALSE(enabled(kRepeatItemTag));
    // Only the difference counts, because beeps made earlier are included in the total.
    const int beeps = platform::Sound::beepCount();
    repeat().repeatAction();
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 1);
}

TEST_F(VLDRepeatCommandTest, TheSameNameOnlyExtendsTheTimer) {
    openDrawing();
    repeat().logRepeatWithViewAction("reversePath:", "reversePathMenuActionEnabled:", "Reverse Path");
    loop.advance(60);
    // Registered again under the same name: the first command's action stays.
    repeat().logRepeatWithViewAction("otherAction:", "otherActionMenuActionEnabled:", "Reverse Path");
    // This is 160 seconds after the first registration but only 100 after the second, so the
    // command lives on only if the timer was extended. The 21 seconds further down bring it to 121
    // and end it.
    loop.advance(100);
    EXPECT_TRUE(repeat().armed());
    repeat().repeatAction();
    EXPECT_EQ(view.calls.back(), "reversePath:");
    loop.advance(21);
    EXPECT_FALSE(repeat().armed());
}

TEST_F(VLDRepeatCommandTest, OnlyExactlyOneYesEnables) {
    openDrawing();
    repeat().logRepeatWithViewAction("combine:", "combineMenuActionEnabled:", "Combine");
    // No answer, two answers and a single no all leave the command disabled; a yes counts only
    // when it stands alone.
    const std::vector<std::vector<bool>> answers = {{}, {true, true}, {false}, {true}};
    const bool expected[] = {false, false, false, true};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        view.enableAnswers = answers[i];
        EXPECT_EQ(repeat().repeatEnabled(), expected[i]) << i;
    }
    // Missing parts register nothing.
    repeat().repeatClear();
    // An empty action, an empty target function and an empty name are tried in turn, and none of
    // them may leave a timer behind.
    repeat().logRepeatWithViewAction("", "x:", "X");
    repeat().logRepeatWithTarget(
        {}, [](std::vector<bool>& a) { a.push_back(true); }, "Y");
    repeat().logRepeatWithTarget([] {}, [](std::vector<bool>& a) { a.push_back(true); }, "");
    EXPECT_FALSE(repeat().armed());
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(VLDRepeatCommandTest, CommandsWithoutTargetRepeatOnTheDrawingMainNow) {
    openDrawing();
    repeat().logRepeatWithViewAction("sendForward:", "sendForwardMenuActionEnabled:", "Send Forward");
    MenuFakeView other;
    MenuFakeWindow otherWindow;
    otherWindow.drawing = platform::make<VLDDocument>();
    otherWindow.view = &other;
    // The command was registered while the first window was main. It still goes to the other view,
    // because the drawing is looked up at the time of repeating.
    mainWindow = &otherWindow;
    repeat().repeatAction();
    EXPECT_EQ(other.calls, std::vector<std::string>{"sendForward:"});
    mainWindow = nullptr;
    EXPECT_FALSE(repeat().repeatEnabled());
}

TEST_F(VLDRepeatCommandTest, RepeatNumberingNeedsASelection) {
    int numbered = 0;
    repeat().setLastNumerate([&numbered](VLDDocument&) { ++numbered; });
    // The enabling check is run anew at each query, so the item follows the selection without the
    // command being registered again.
    repeat().logRepeatWithTarget(
        [this] { repeat().repeatNumerate(); },
        [this](std::vector<bool>& a) { repeat().repeatNumerateMenuActionEnabled(a); }, "Auto Numerate");
    openDrawing();
    EXPECT_FALSE(enabled(kRepeatItemTag));
    view.selection = {platform::make<VLDGraphic>()};
    EXPECT_TRUE(enabled(kRepeatItemTag));
    repeat().repeatAction();
    EXPECT_EQ(numbered, 1);
}
