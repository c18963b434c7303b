// Which items of the main menu nothing in the program answers yet, with the window code installed as the
// program installs it at start-up. With a drawing open and one graphic of every registered class
// selected, each menu is brought up to date as it would be when opened, and every item that stays disabled
// because no responder handles its action (rather than because its validation refuses it now) is written
// to unanswered-menu-items.txt in the build folder and printed, with any item shown enabled though nothing
// would perform it marked as such. The list itself never fails the test; an answered item in it does, and
// so does an item the README's list of what the program does not do yet leaves out.

#include "platform/qt/QtTestApplication.h"

#include "app/MenuReachabilityFixture.h"
#include "app/ui/VLDMenuKeysWindow.h"
#include "app/ui/VLDPreferencesWindow.h"
#include "app/ui/VLDWindowMenuCommands.h"

#include <fstream>
#include <sstream>

using namespace menureachability;

namespace {

// The line of the README's "What it does not do yet" list that stands for a top menu ("- File: …").
std::string readmeLineOfMenu(const std::string& menu) {
    std::ifstream file(std::filesystem::path(VELONMAR_FIXTURES_DIR) / ".." / ".." / "README.md");
    std::stringstream whole;
    whole << file.rdbuf();
    const std::string text = whole.str();
    const std::size_t section = text.find("## What it does not do yet");
    if (section == std::string::npos)
        return {};
    const std::string start = "\n- " + menu + ":";
    const std::size_t line = text.find(start, section);
    if (line == std::string::npos)
        return {};
    return text.substr(line + 1, text.find('\n', line + 1) - line - 1);
}

class MenuReachabilityWithWindows : public VLDMenuReachabilityTest {
protected:
    void SetUp() override {
        testApplication();
        VLDMenuReachabilityTest::SetUp();
        installPreferencesWindow(router);
        installMenuKeysWindow(router);
        installMinimizeCommand(router);
    }
};

} // namespace

TEST_F(MenuReachabilityWithWindows, ListsTheItemsNothingAnswersApartFromThoseTheirRulesDisable) {
    VLDDocumentView& view = openDrawingWithEveryKindSelected();
    for (const char* kind : {"VLDRectangle", "VLDBezier", "VLDTextArea", "VLDImage", "VLDGroup"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind << " is not registered";
    EXPECT_EQ(view.selectedGraphics().size(), kinds.size());
    collectMainMenu();

    const std::string text = listing();
    // Into the build folder: a test run never writes into the source tree, whatever folder it runs in.
    const std::filesystem::path file = std::filesystem::path(VELONMAR_TEST_OUTPUT_DIR) / "unanswered-menu-items.txt";
    std::ofstream(file) << text;
    std::printf("Menu items nothing answers yet (%zu, written to %s):\n%s", unanswered.size(),
                file.string().c_str(), text.c_str());

    // The classifier: a listed item's action has no handler, and no responder would perform it.
    for (const Listed& listed : unanswered) {
        EXPECT_FALSE(router.respondsToAction(listed.item->actionName())) << listed.path;
        EXPECT_FALSE(listed.item->action()) << listed.path;
    }
    // Each listed item stands in the README under its menu, by its own name or its submenu's.
    const std::string arrow = " \u25B8 ";
    for (const Listed& listed : unanswered) {
        const std::size_t first = listed.path.find(arrow);
        if (first == std::string::npos)
            continue;
        const std::size_t second = listed.path.find(arrow, first + arrow.size());
        const std::string item = listed.path.substr(first + arrow.size(), second == std::string::npos
                                                                               ? std::string::npos
                                                                               : second - first - arrow.size());
        EXPECT_NE(readmeLineOfMenu(listed.topMenu).find(item), std::string::npos)
            << listed.path << " is missing from the README's list of what the program does not do yet";
    }
    // Handled commands are never listed, enabled or not: Undo has nothing to undo, so its rule disables it.
    EXPECT_FALSE(platform::Menu::mainMenu()->itemWithTagInTree(301000)->isEnabled());
    for (const char* action : {"undo:",
                               "redo:",
                               "copy:",
                               "cut:",
                               "paste:",
                               "selectAll:",
                               "saveDocument:",
                               "newDocument:",
                               "groupGraphicsAction:",
                               "reversePathMenuAction:",
                               "exportGIF:",
                               "exportBMP:",
                               "exportICO:",
                               "exportCSV:",
                               "exportDXF:",
                               "findSheet:",
                               "findNext:",
                               "replaceAll:",
                               "findClearHighlights:",
                               "checkSpelling:",
                               "unweldGraphics:",
                               "convertToHybridPath:",
                               "showHelp:"})
        EXPECT_FALSE(isListed(action)) << action;
    // Commands the window code answers are not listed.
    for (const char* action : {"showPreferencesAction:", "showMenuKeysAction:", "performMiniaturize:"})
        EXPECT_FALSE(isListed(action)) << action;
    // Commands the program does not perform yet are.
    EXPECT_TRUE(isListed("printPreviewAction:"));
}

