/*
 * Tests the theme sheet by calling the controller's actions as the sheet's controls would and
 * reading the resulting sheet state. Each test starts with the sheet already run, in a data folder
 * of its own, so stored themes never mix with the user's. Pressing OK hands the working theme to
 * the application delegate, whose static state is cleared after each test. A fake tool palette in
 * the window list counts redraws and new layouts, which shows what applying a theme did to open
 * windows.
 */
#include "app/VLDUIThemeController.h"

#include "ShellFixture.h"
#include "ShellListFakes.h"
#include "app/VLDShellWindows.h"

#include "platform/PanelPresenterFakes.h"
#include "platform/Sound.h"

#include <cstdlib>
#include <fstream>

using platform::PlistValue;
using platform::Ref;
using Action = VLDUIThemeController::ChooserAction;

namespace {

// A tool palette's window that counts how often it was laid out again.
class PaletteWindow : public VLDShellWindow {
public:
    // It is visible and says below that it is a tool controller, so it counts as a palette when a
    // theme is applied.
    ControllerKind controllerKind() const override { return ControllerKind::windowController; }
    bool isVisible() const override { return true; }
    bool isMainWindow() const override { return false; }
    bool isToolController() const override { return true; }
    // Counted apart from redraws, because a theme may change colours without changing the
    // palette's layout.
    void padToolPanel() override { ++padded; }
    void setContentNeedsDisplay() override { ++redrawn; }
    int padded = 0;
    int redrawn = 0;
};

class VLDUIThemeControllerTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The data folder is redirected before the sheet is run, as the themes file is looked up
        // below it.
        folder = uniqueTempPath("theme-data");
        std::filesystem::remove_all(folder);
        // The inner folder is made as well: HostileThemesFiles writes the themes file with an
        // ofstream, which creates no folders.
        std::filesystem::create_directories(std::filesystem::path(folder) / "Velonmar 8");
        // The value is copied at once, since setenv may make the pointer from getenv invalid. An
        // unset variable leaves previous empty, which differs from one set to an empty text.
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            previous = old;
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        makeDelegate();
        installApplicationWindowsHooks(&listedWindows);
        // Answers each alert with its first button and keeps title and text joined by "|", so a
        // test can check both.
        answerAlertsWith([this](const platform::Alert& alert) {
            alerts.push_back(alert.messageText() + "|" + alert.informativeText());
            return platform::kAlertFirstButtonReturn;
        });
        controller.runUIThemeSheet();
    }
    // Undoes SetUp, with the base class last. The theme is cleared before the statics are set, so
    // that they are set with no theme in place.
    void TearDown() override {
        installApplicationWindowsHooks(nullptr);
        VLDAppDelegate::setUserInterfaceTheme(nullptr);
        VLDAppDelegate::setUserInterfaceStatics();
        if (previous)
            setenv("XDG_DATA_HOME", previous->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(folder);
        ShellFixture::TearDown();
    }

    const VLDUIThemeController::SheetState& sheet() const { return controller.sheetState(); }
    // Gives the first item with this action, or nullptr if the chooser has none.
    const VLDUIThemeController::ChooserItem* chooserItem(Action action) const {
        for (const auto& item : sheet().themeNames)
            if (item.action == action)
                return &item;
        return nullptr;
    }
    // An item that is missing counts as not enabled.
    bool enabled(Action action) const { return chooserItem(action) && chooserItem(action)->enabled; }
    // Asks the controller for the stored themes on each call, in their stored order; a theme
    // without a name gives an empty text.
    std::vector<std::string> storedNames() const {
        std::vector<std::string> names;
        for (const auto& theme : VLDUIThemeController::userInterfaceThemes())
            names.push_back(theme->themeName().value_or(""));
        return names;
    }
    bool themesFileExists() const {
        return std::filesystem::exists(VLDUIThemeController::uiThemesFileName());
    }

    std::string folder;
    std::optional<std::string> previous;
    PaletteWindow palette;
    // The palette is the one window listed, so its counters show the whole effect of applying a
    // theme.
    const std::vector<VLDShellWindow*> windowList{&palette};
    ApplicationWindowsFake listedWindows{windowList};
    VLDUIThemeController controller;
};

TEST_F(VLDUIThemeControllerTest, ChooserWithoutThemesFile) {
    std::vector<std::string> titles;
    for (const auto& item : sheet().themeNames)
        titles.push_back(item.separator ? "--" : item.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Mavericks", "Yosemite", "Yosemite Retina",
                                                "El Capitan Retina", "--", "Custom", "Save...", "Remove"}));
    EXPECT_EQ(sheet().selectedThemeName, "El Capitan Retina");
    // The sheet opens on a factory theme with nothing changed, so there is nothing to save,
    // nothing stored to remove and no custom theme to go back to.
    EXPECT_FALSE(enabled(Action::save));
    EXPECT_FALSE(enabled(Action::remove));
    EXPECT_FALSE(enabled(Action::custom));
    // The element the sheet starts on. The other tests rely on it: the colour well changes role 8
    // until another is chosen.
    EXPECT_EQ(controller.currentElementColor(), 8);
    EXPECT_TRUE(sheet().okEnabled);
}

TEST_F(VLDUIThemeControllerTest, ColourChangeNamesCustomUntilChangedBack) {
    // Kept so that the very same colour can be put back below.
    const Ref<const platform::Color> before = controller.workingTheme()->uiColor(8);
    controller.themeColorWellAction(*platform::Color::calibratedRGB(1, 0, 0));
    EXPECT_EQ(sheet().selectedThemeName, "Custom");
    EXPECT_TRUE(enabled(Action::save));
    EXPECT_TRUE(enabled(Action::custom));
    EXPECT_FALSE(enabled(Action::remove));
    // The theme's name comes from comparing its contents: with the old colour back it equals the
    // factory theme again and takes its name.
    controller.themeColorWellAction(*before);
    EXPECT_EQ(sheet().selectedThemeName, "El Capitan Retina");
    // The custom theme is held: it can be chosen again.
    EXPECT_TRUE(enabled(Action::custom));
    controller.themeCustomAction();
    EXPECT_EQ(sheet().selectedThemeName, "Custom");

    // A factory theme loads by its name, whatever the system.
    for (const char* name : {"Mavericks", "Yosemite", "El Capitan Retina"}) {
        controller.themeFactoryAction(name);
        EXPECT_EQ(sheet().selectedThemeName, name);
    }
    // The loop ended on another theme, so this is a real change, and the whole theme is compared,
    // not just its name.
    controller.themeFactoryAction("Mavericks");
    EXPECT_TRUE(
        controller.workingTheme()->isEqualToTheme(*VLDUserInterfaceTheme::mavericksUserInterfaceTheme()));
}

TEST_F(VLDUIThemeControllerTest, SizeEntriesKeptInRange) {
    struct Case {
        const char* typed;
        double factor;
        const char* shown;
    };
    // Typed values are percentages: 250 gives the factor 2.5. 2000 is cut to the upper limit of 16
    // and -5 raised to 0, while a space before the sign does no harm.
    const Case cases[] = {
        {"250", 2.5, "250%"}, {"2000", 16, "1600%"}, {"-5", 0, "0%"}, {"75 %", 0.75, "75%"}};
    for (const Case& c : cases) {
        controller.editingHandleSizeAction(c.typed);
        EXPECT_DOUBLE_EQ(controller.workingTheme()->uiSize(0), c.factor) << c.typed;
        // The field shows the value that was kept, not what was typed.
        EXPECT_EQ(sheet().sizeText, c.shown) << c.typed;
    }
}

TEST_F(VLDUIThemeControllerTest, StoringAndRemovingNamedThemes) {
    // Makes a custom theme, so that there is something to save.
    controller.themeColorWellAction(*platform::Color::calibratedRGB(0, 1, 0));
    for (const char* reserved : {"El Capitan Retina", "Custom"}) {
        alerts.clear();
        EXPECT_FALSE(controller.saveCurrentUIThemeWithName(reserved)) << reserved;
        ASSERT_EQ(alerts.size(), 1u);
        // rfind with position 0 matches at the start alone, so this checks that the alert's title
        // comes first.
        EXPECT_EQ(alerts[0].rfind("Invalid Name|", 0), 0u) << alerts[0];
        EXPECT_NE(alerts[0].find("Reserved name, save aborted"), std::string::npos) << alerts[0];
    }
    EXPECT_FALSE(controller.saveCurrentUIThemeWithName(""));
    // None of the three refused names may have left a file behind.
    EXPECT_FALSE(themesFileExists());

    // Another factory theme's name is no reserved name.
    EXPECT_TRUE(controller.saveCurrentUIThemeWithName("Yosemite"));
    EXPECT_TRUE(controller.saveCurrentUIThemeWithName("Green"));
    // Saving under a name in use replaces that theme where it stands: there are still two, Green
    // is still second, and it has the new colour.
    controller.themeColorWellAction(*platform::Color::calibratedRGB(0, 0.5, 0));
    EXPECT_TRUE(controller.saveCurrentUIThemeWithName("Green"));
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Yosemite", "Green"}));
    EXPECT_TRUE(VLDUIThemeController::userInterfaceThemes()[1]->uiColor(8)->isEqual(
        *platform::Color::calibratedRGB(0, 0.5, 0)));
    EXPECT_EQ(sheet().selectedThemeName, "Green");
    EXPECT_TRUE(enabled(Action::remove));
    // What is shown now equals what is stored under its name, so there is nothing to save but
    // something to remove.
    EXPECT_FALSE(enabled(Action::save));

    controller.removeThemeAction();
    controller.themeNameAction("Yosemite");
    EXPECT_EQ(sheet().selectedThemeName, "Yosemite");
    // Green went first, so this removes the last stored theme, and the file goes with it.
    controller.removeThemeAction();
    EXPECT_FALSE(themesFileExists());
}

TEST_F(VLDUIThemeControllerTest, StandardPaletteLookFreesTheFlatRoles) {
    // Starts from role 2, one of those the palette look chosen next takes out of use.
    controller.themeColorPopupAction(*VLDUserInterfaceTheme::nameFromUserInterfaceColor(2, true));
    EXPECT_EQ(controller.currentElementColor(), 2);
    controller.paletteThemePopupAction(
        *VLDUserInterfaceTheme::nameFromPaletteTheme(kPaletteThemeApple, true));
    // The chosen role can no longer be edited, so the sheet moves on to role 8.
    EXPECT_EQ(controller.currentElementColor(), 8);
    for (const auto& item : sheet().colors) {
        if (!item.separator) {
            // The limit lies between 3 and 4: roles up to 3 are disabled and those above stay
            // enabled. Separators stand for no role and are passed over.
            EXPECT_EQ(item.enabled, item.role > 3) << item.title;
        }
    }
}

TEST_F(VLDUIThemeControllerTest, ApplyingThemes) {
    // The factory theme: the application keeps none of its own and nothing is written. Its palette inset
    // (2) is compared with none (0), so the palettes are laid out again.
    controller.okUIThemeAction();
    EXPECT_FALSE(VLDAppDelegate::userInterfaceTheme());
    EXPECT_TRUE(VLDAppDelegate::appStateObjectForKey(kUserInterfaceThemeStateKey).isNull());
    EXPECT_FALSE(themesFileExists());
    EXPECT_EQ(palette.padded, 1);

    // A theme with another palette inset lays the tool palettes out again and is remembered.
    controller.runUIThemeSheet();
    controller.themeFactoryAction("Yosemite");
    controller.okUIThemeAction();
    ASSERT_TRUE(VLDAppDelegate::userInterfaceTheme());
    EXPECT_TRUE(VLDAppDelegate::userInterfaceTheme()->isEqualToTheme(
        *VLDUserInterfaceTheme::yosemiteUserInterfaceTheme()));
    EXPECT_TRUE(VLDAppDelegate::appStateObjectForKey(kUserInterfaceThemeStateKey).isDictionary());
    EXPECT_EQ(palette.padded, 2);
    // At least one redraw for each OK; a layout may cause more, so the exact number is left open.
    EXPECT_GE(palette.redrawn, 2);

    // The same inset: redrawn, not laid out again.
    controller.runUIThemeSheet();
    // The application now has the very theme the sheet opens with, so OK waits for a change. With
    // no theme of its own, as in ChooserWithoutThemesFile, OK is enabled from the start.
    EXPECT_FALSE(sheet().okEnabled);
    controller.themeColorWellAction(*platform::Color::calibratedRGB(0.2, 0.3, 0.9));
    EXPECT_TRUE(sheet().okEnabled);
    controller.okUIThemeAction();
    EXPECT_EQ(palette.padded, 2);
    EXPECT_TRUE(VLDAppDelegate::userInterfaceTheme()->uiColor(8)->isEqual(
        *platform::Color::calibratedRGB(0.2, 0.3, 0.9)));

    // Back to the factory theme: the state entry goes.
    controller.runUIThemeSheet();
    controller.themeFactoryAction("El Capitan Retina");
    controller.okUIThemeAction();
    EXPECT_FALSE(VLDAppDelegate::userInterfaceTheme());
    EXPECT_TRUE(VLDAppDelegate::appStateObjectForKey(kUserInterfaceThemeStateKey).isNull());
    // Leaving the stored theme changes the inset again, so the palettes are laid out a third time.
    EXPECT_EQ(palette.padded, 3);
}

TEST_F(VLDUIThemeControllerTest, HostileThemesFiles) {
    const std::string path = VLDUIThemeController::uiThemesFileName().string();
    struct Case {
        const char* name;
        std::string text;
        std::size_t themes;
    };
    // Each text gets one step further than the one before: too short to be read, long enough but
    // no property list, a list with the wrong root, and an array in which the string is skipped
    // and the dictionary kept.
    const Case cases[] = {
        {"too short", "<plist/>", 0},
        {"no property list", std::string(64, 'x'), 0},
        {"root is a dictionary", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>", 0},
        {"non-dictionary entries skipped",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x</string><dict><key>ThemeName</key>"
         "<string>Kept</string><key>HandleShape</key><integer>5</integer></dict></array></plist>",
         1},
    };
    for (const Case& c : cases) {
        // The stream closes at the end of the statement, so the text is complete before the themes
        // are read; trunc removes the previous case.
        std::ofstream(path, std::ios::trunc) << c.text;
        EXPECT_EQ(VLDUIThemeController::userInterfaceThemes().size(), c.themes) << c.name;
        // The sheet must still open, on the factory theme, whatever the file held.
        controller.runUIThemeSheet();
        EXPECT_EQ(sheet().selectedThemeName, "El Capitan Retina") << c.name;
    }
}

} // namespace
