/*
 * Tests the floating message panel and the About panel through fake faces that write what they are
 * told into a plain state struct. Each controller makes its face on first use and keeps it, so the
 * tests count constructions as well as texts. The message panel is built afresh for each test,
 * while the About panel is one shared object and is therefore exercised in a child process.
 */
#include "app/AboutFaceHooks.h"
#include "app/AboutInfoHooks.h"
#include "app/VLDAbout.h"
#include "app/VLDHudMessage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Rect;

namespace {

// What the fake face was last told, kept outside the face so that a test can read it even when no
// face was made. The title starts as the designed one, to show whether a post replaced it.
struct HudState {
    int made = 0;
    int placed = 0;
    Rect frame;
    std::string title = "Designed Title";
    std::string message;
    bool shown = false;
    int closes = 0;
};

class FakeHudFace : public VLDHudMessage::Face {
public:
    explicit FakeHudFace(HudState& state) : state(state) { ++state.made; }
    platform::Size windowSize() const override { return {240, 80}; }
    void setFrame(const Rect& frame) override {
        ++state.placed;
        state.frame = frame;
    }
    void setTitle(const std::string& title) override { state.title = title; }
    void setMessage(const std::string& message) override { state.message = message; }
    void show() override { state.shown = true; }
    // Closing hides the panel but leaves the face alive, so a later post can show the same one
    // again.
    void performClose() override {
        state.shown = false;
        ++state.closes;
    }

private:
    HudState& state;
};

struct HudFixture : ::testing::Test {
    // Declared before hud, so it is destroyed after it: the face that hud makes holds a reference
    // to this state.
    HudState state;
    // A screen whose visible area starts 70 points up, above a dock.
    VLDHudMessage hud{[this] { return std::make_unique<FakeHudFace>(state); },
                      [] {
                          return Rect{{0, 70}, {1400, 810}};
                      }};
};

} // namespace

TEST_F(HudFixture, ClosingBeforeAnyPostDoesNothing) {
    hud.closeHudMessage();
    EXPECT_EQ(state.made, 0);
    EXPECT_EQ(state.closes, 0);
}

TEST_F(HudFixture, TheFirstPostPlacesThePanelAboveTheVisibleAreaAndLaterPostsLeaveItWhereItIs) {
    hud.postHudMessage("Click inside the region", "Abstract (Bucket) Fill");
    // The origin is 50 points in from the left edge of the visible area. Upwards it is the area's
    // bottom, 70, plus the window's height, 80, plus 50, which gives 200.
    EXPECT_EQ(state.frame, (Rect{{50, 70 + 80 + 50}, {240, 80}}));
    EXPECT_TRUE(state.shown);
    EXPECT_EQ(state.title, "Abstract (Bucket) Fill");
    hud.closeHudMessage();
    hud.postHudMessage("Click the colour to clear", {});
    // Both counts stay at 1 after the second post: the panel is neither rebuilt nor moved, so it
    // stays where a user may have dragged it.
    EXPECT_EQ(state.made, 1);
    EXPECT_EQ(state.placed, 1);
    EXPECT_EQ(state.message, "Click the colour to clear");
    // A post without a title keeps the one shown.
    EXPECT_EQ(state.title, "Abstract (Bucket) Fill");
    EXPECT_TRUE(state.shown);
}

TEST_F(HudFixture, APostWithoutTitleNeverReplacesTheDesignedTitle) {
    hud.postHudMessage("Click", {});
    EXPECT_EQ(state.title, "Designed Title");
}

namespace {

struct AboutState {
    int made = 0;
    bool visible = false;
    std::string version;
    // A starting text that differs from any build identifier used here, so an untouched field can
    // be told from a filled one.
    std::string build = "Development build";
};

class FakeAboutFace : public VLDAbout::Face {
public:
    explicit FakeAboutFace(AboutState& state) : state(state) { ++state.made; }
    bool isVisible() const override { return state.visible; }
    void show() override { state.visible = true; }
    void close() override { state.visible = false; }
    void setVersionText(const std::string& text) override { state.version = text; }
    void setBuildText(const std::string& text) override { state.build = text; }

private:
    AboutState& state;
};

// The shared controller lives as long as the program, and other tests of the program make it (the menu
// test performs every item), so this one runs in a program of its own.
void checkTheAboutCommand() {
    // Asking before the first use makes nothing.
    EXPECT_FALSE(VLDAbout::sharedPanelVisible());
    EXPECT_FALSE(VLDAbout::sharedPanelControllerExists());

    AboutState state;
    PlistDictionary info;
    info.set("CFBundleShortVersionString", PlistValue::string("8.0"));
    struct FakeAboutFaces final : AboutFaceHooks {
        std::unique_ptr<VLDAbout::Face> makeAboutFace() override {
            return std::make_unique<FakeAboutFace>(*state);
        }
        AboutState* state;
    } faces;
    faces.state = &state;
    installAboutFaceHooks(&faces);
    struct Program final : AboutInfoHooks {
        // Reads through the pointer at each call, so what the test later sets in info is seen at
        // the next opening.
        PlistDictionary aboutInfo() const override { return *info; }
        const PlistDictionary* info;
    } program;
    program.info = &info;
    installAboutInfoHooks(&program);

    VLDAbout::showVLDAboutAction();
    EXPECT_TRUE(VLDAbout::sharedPanelVisible());
    EXPECT_EQ(state.version, "8.0");
    // Without a build identifier the field keeps its designed text.
    EXPECT_EQ(state.build, "Development build");
    // The same command closes the panel when it is visible.
    VLDAbout::showVLDAboutAction();
    EXPECT_FALSE(VLDAbout::sharedPanelVisible());

    // Each opening fills it anew.
    info.set("VLDBuildID", PlistValue::string("2026.12.15-a1"));
    VLDAbout::showVLDAboutAction();
    EXPECT_EQ(state.build, "2026.12.15-a1");
    EXPECT_EQ(state.made, 1);

    VLDAbout::sharedPanelController().close();
    installAboutFaceHooks(nullptr);
    installAboutInfoHooks(nullptr);
}

} // namespace

TEST(VLDAboutTest, TheCommandOpensAndClosesThePanelFilledFromTheInformation) {
    // This style starts the test program again for the child instead of only forking it, so the
    // child does not inherit a shared controller that an earlier test made.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failed expectations in the child do not reach the parent by themselves, so they are turned
    // into exit code 1. The empty pattern accepts any error output.
    EXPECT_EXIT(
        {
            checkTheAboutCommand();
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(VLDAboutTest, TheProgramsInformationCarriesItsVersion) {
    const PlistDictionary info = velonmarInfoDictionary();
    const PlistValue* version = info.find("CFBundleShortVersionString");
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(version->asString()->empty());
}
