#include "panels/VLDDashSaveNamed.h"
#include "PaletteWindowFake.h"
#include "model/VLDGraphicRef.h"

#include "PanelFrameworkFixtures.h"
#include "tools/VLDToolPalettes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A host with the names "Long" and "Dash Dot" that records what it is asked to keep.
class FakeNameHost : public VLDNamedDashSheet {
public:
    std::vector<std::string> currentDashNames() const override { return names; }
    void addCurrentDashWithName(const std::string& name) override { added.push_back(name); }
    VLDPaletteWindow* namedDashSheetWindow() const override { return nullptr; }

    std::vector<std::string> names{"Long", "Dash Dot"};
    std::vector<std::string> added;
};

// The sheet's window as a model: whether it shows, and how often it was told to show the sheet again.
class NameSheetModelWindow : public FrameworkWindow {
public:
    NameSheetModelWindow() : FrameworkWindow(platform::makeRect(0, 0, 260, 100)) {}
    void controlsDidChange() override { ++refreshes; }
    int refreshes = 0;
};

class DashSaveNamedTest : public ::testing::Test {
protected:
    DashSaveNamedTest() {
        PaletteWindowFake::on(palettes).maker =
            [this](VLDWindowController&) -> std::unique_ptr<VLDPaletteWindow> {
            auto made = std::make_unique<NameSheetModelWindow>();
            window = made.get();
            return made;
        };
        sheet->setHostDashesPanel(&host);
    }

    VLDToolPalettes palettes;
    FakeNameHost host;
    platform::Ref<VLDDashSaveNamed> sheet = platform::make<VLDDashSaveNamed>();
    NameSheetModelWindow* window = nullptr;
};

TEST_F(DashSaveNamedTest, SaveIsEnabledAndDefaultOnlyForANewNonEmptyName) {
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        {"", false},         // nothing typed
        {"Long", false},     // taken, same letters and case
        {"Dash Dot", false}, // taken, with its space
        {"long", true},      // differs only in case
        {"Long ", true},     // differs by a trailing space
        {"Soft Glow", true}, // new
    };
    ASSERT_TRUE(sheet->runSaveNamedDash());
    for (const Case& c : cases) {
        const int before = window->refreshes;
        sheet->controlTextDidChange(c.name);
        EXPECT_EQ(sheet->saveEnabled(), c.accepted) << '"' << c.name << '"';
        EXPECT_EQ(sheet->saveIsDefaultButton(), c.accepted) << "Cancel is the default otherwise: " << c.name;
        EXPECT_GT(window->refreshes, before) << "every keystroke re-shows the sheet: " << c.name;
    }
}

TEST_F(DashSaveNamedTest, SaveHandsTheNameToTheHostAndEndsTheSheetKeepingTheText) {
    ASSERT_TRUE(sheet->runSaveNamedDash());
    EXPECT_TRUE(window->shown);
    sheet->controlTextDidChange("Fine");
    sheet->saveSaveNamedDashAction();
    EXPECT_EQ(host.added, std::vector<std::string>{"Fine"});
    EXPECT_FALSE(sheet->isRunning());
    EXPECT_FALSE(window->shown);

    // A second Save after the end (the default button reached by the same Return) stores nothing more.
    sheet->saveSaveNamedDashAction();
    EXPECT_EQ(host.added.size(), 1u);

    // The next run shows the text typed before, now checked against the host's grown list.
    host.names.push_back("Fine");
    ASSERT_TRUE(sheet->runSaveNamedDash());
    EXPECT_EQ(sheet->nameText(), "Fine");
    EXPECT_FALSE(sheet->saveEnabled());
}

TEST_F(DashSaveNamedTest, ReturnWithARefusedNameCancelsAndASingleSpaceClosesWithoutSaving) {
    struct Case {
        const char* name;
        bool save;    // Save pressed, else Return
        bool enabled; // what the Save button shows
    };
    const Case cases[] = {
        {"", false, false},     // Return on nothing typed cancels
        {"Long", false, false}, // Return on a taken name cancels
        {" ", false, true},     // accepted by the buttons, saves nothing
        {" ", true, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(sheet->runSaveNamedDash());
        sheet->controlTextDidChange(c.name);
        EXPECT_EQ(sheet->saveEnabled(), c.enabled) << '"' << c.name << '"';
        if (c.save)
            sheet->saveSaveNamedDashAction();
        else
            sheet->nameSaveNamedDashAction();
        EXPECT_TRUE(host.added.empty()) << '"' << c.name << '"';
        EXPECT_FALSE(sheet->isRunning()) << '"' << c.name << '"';
        EXPECT_FALSE(window->shown) << '"' << c.name << '"';
    }
    // A taken name plus one letter: Save at that letter, and Return saves.
    ASSERT_TRUE(sheet->runSaveNamedDash());
    sheet->controlTextDidChange("Long");
    EXPECT_FALSE(sheet->saveEnabled());
    sheet->controlTextDidChange("Longs");
    EXPECT_TRUE(sheet->saveEnabled());
    sheet->nameSaveNamedDashAction();
    EXPECT_EQ(host.added, std::vector<std::string>{"Longs"});
    // Cancel keeps nothing.
    ASSERT_TRUE(sheet->runSaveNamedDash());
    sheet->controlTextDidChange("Other");
    sheet->cancelSaveNamedDashAction();
    EXPECT_EQ(host.added.size(), 1u);
    EXPECT_FALSE(window->shown);
}

TEST_F(DashSaveNamedTest, TheHostsTitleIsKeptUntilReplaced) {
    ASSERT_TRUE(sheet->runSaveNamedDash());
    EXPECT_EQ(sheet->titleText(), "Name:") << "the sheet's own title without one from the host";
    sheet->cancelSaveNamedDashAction();
    ASSERT_TRUE(sheet->runSaveNamedDashWithTitle("Ruler Style"));
    EXPECT_EQ(sheet->titleText(), "Ruler Style");
    sheet->cancelSaveNamedDashAction();
    ASSERT_TRUE(sheet->runSaveNamedDash());
    EXPECT_EQ(sheet->titleText(), "Ruler Style") << "a run without a title keeps the last one";
    sheet->cancelSaveNamedDashAction();
    ASSERT_TRUE(sheet->runSaveNamedDashWithTitle("Font Map"));
    EXPECT_EQ(sheet->titleText(), "Font Map");
}

TEST_F(DashSaveNamedTest, WithoutAHostOrAWindowTheSheetDoesNotRun) {
    sheet->setHostDashesPanel(nullptr);
    EXPECT_FALSE(sheet->runSaveNamedDash());
    EXPECT_FALSE(sheet->isRunning());

    PaletteWindowFake::on(palettes).maker = nullptr;
    const platform::Ref<VLDDashSaveNamed> windowless = platform::make<VLDDashSaveNamed>();
    windowless->setHostDashesPanel(&host);
    EXPECT_FALSE(windowless->runSaveNamedDash()) << "no window factory is installed";
    windowless->controlTextDidChange("New");
    windowless->saveSaveNamedDashAction();
    EXPECT_TRUE(host.added.empty());
}

} // namespace
