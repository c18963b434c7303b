// The user tool set files as the application keeps them: default names, the names a set may take,
// editing, renaming and removing sets from the menu, and set files that are damaged.
#include "UserToolPalettesFixture.h"

#include "library/VLDUserToolsWindowController.h"
#include "tools/VLDToolMatrix.h"

#include "platform/Menu.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace user_tool_palettes_fixture;

constexpr std::int64_t kNewItemTag = 9729010;
constexpr std::int64_t kRemoveItemTag = 9729020;
constexpr std::int64_t kEditItemTag = 9729030;

// The folder has to exist beforehand, since an output stream creates a file but no directories.
// Binary mode keeps the bytes as given, which matters for the deliberately damaged contents.
void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// The body goes inside the root dictionary unescaped, so a caller passes ready key and value
// elements and can pair a key with a value of the wrong type.
std::string xmlSet(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
           "</dict></plist>\n";
}

// Searches the top level of the menu, not its submenus, and returns the first match or null. The
// menu keeps ownership, so the tests look an item up again after the menu is prepared anew.
platform::MenuItem* itemTitled(const platform::Menu& menu, const std::string& title) {
    for (const Ref<platform::MenuItem>& item : menu.items())
        if (item->title() == title)
            return item.get();
    return nullptr;
}

TEST_F(UserToolPalettesTest, NewSetsTakeTheFirstFreeDefaultName) {
    EXPECT_EQ(userTools->nextDefaultUserToolSetName(), "User Tools 1") << "no set files at all";
    writeSet("User Tools 1", {});
    writeSet("User Tools 3", {});
    // With 1 and 3 taken the gap at 2 is filled, so the number is the lowest free one and not the
    // highest plus one. loadUserTools comes later, so the answer already follows the files.
    EXPECT_EQ(userTools->nextDefaultUserToolSetName(), "User Tools 2");
    for (int n = 1; n <= 49; ++n)
        writeSet("User Tools " + std::to_string(n), {});
    // Names 1 to 49 are now all taken, and the answer is empty instead of "User Tools 50". Callers
    // have to handle having no name to offer.
    EXPECT_FALSE(userTools->nextDefaultUserToolSetName());
    userTools->loadUserTools();
    const int beeps = platform::Sound::beepCount();
    userTools->newUserToolsAction();
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 1);
    EXPECT_FALSE(userTools->userToolsWindowOpen()) << "no name left: no new set";
}

TEST_F(UserToolPalettesTest, SavingTheFirstSetMakesTheFolder) {
    ASSERT_FALSE(std::filesystem::exists(root / "UserTools"));
    // A missing folder gives no list at all, which is distinct from a list with no names in it.
    EXPECT_FALSE(userTools->userToolSetFileNames());
    Ref<VLDUserTools> set = platform::make<VLDUserTools>();
    set->setNameUserTools(std::string("First"));
    ASSERT_TRUE(userTools->saveUserToolSet(*set));
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "UserTools" / "First.plist"));
    EXPECT_EQ(userTools->userToolSetFileNames(), (std::vector<std::string>{"First"}));
}

// Names that are hidden, empty, taken or not a plain file name are refused, those that leave the folder
// before any file is made; the probe of a good name leaves nothing behind.
TEST_F(UserToolPalettesTest, UsableSetNames) {
    writeSet("Lines", {});
    // The explicit length 3 keeps the NUL inside the string; built from the bare literal it would
    // end at "a" and test an ordinary name. "Lines" is refused because its file was written just
    // above.
    const std::string refused[] = {".x", "", "a/b", std::string("a\0b", 3), "..", "../Escape", "Lines"};
    for (const std::string& name : refused)
        EXPECT_FALSE(userTools->isUsableUserToolSetName(name)) << name;
    // UserTools/../Escape.plist resolves to this path, so a probe file made before the name was
    // checked would show up here.
    EXPECT_FALSE(std::filesystem::exists(root / "Escape.plist"));
    EXPECT_FALSE(std::filesystem::exists(root / "a"));
    EXPECT_TRUE(userTools->isUsableUserToolSetName("Walls"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(root / "UserTools"))
        left.push_back(entry.path().filename().string());
    // The listing includes hidden entries, so a probe left under a different name would be caught
    // as well.
    EXPECT_EQ(left, (std::vector<std::string>{"Lines.plist"}));
}

// While a set is edited its palette stays closed and the menu offers no other edit; Save reopens the
// palette that was open, and the menu is whole again.
TEST_F(UserToolPalettesTest, EditingDisablesTheMenuUntilSaved) {
    writeSet("Shapes", {{0, tool("Class", "VLDOval")}});
    writeSet("Lines", {{0, tool("Class", "VLDLine")}});
    userTools->loadUserTools();
    open("Shapes");
    platform::Menu menu;
    userTools->prepareUserToolsMenu(menu);
    platform::MenuItem* edit = menu.itemWithTag(kEditItemTag);
    ASSERT_TRUE(edit && edit->submenu());
    itemTitled(*edit->submenu(), "Shapes")->performAction();
    EXPECT_FALSE(userTools->paletteWithName("Shapes")) << "closed and rebuilt after the edit";
    userTools->prepareUserToolsMenu(menu);
    for (const std::int64_t tag : {kNewItemTag, kRemoveItemTag, kEditItemTag})
        EXPECT_FALSE(menu.itemWithTag(tag)->isEnabled()) << tag;
    EXPECT_FALSE(itemTitled(menu, "Shapes")->isEnabled());
    EXPECT_TRUE(itemTitled(menu, "Lines")->isEnabled());

    userTools->userToolsEditor().saveUserToolsAction();
    ASSERT_TRUE(userTools->paletteWithName("Shapes"));
    EXPECT_TRUE(userTools->paletteWithName("Shapes")->isWindowVisible());
    userTools->prepareUserToolsMenu(menu);
    for (const std::int64_t tag : {kNewItemTag, kRemoveItemTag, kEditItemTag})
        EXPECT_TRUE(menu.itemWithTag(tag)->isEnabled()) << tag;
    EXPECT_TRUE(itemTitled(menu, "Shapes")->isEnabled());
}

TEST_F(UserToolPalettesTest, RemovedSetsGoToTheTrash) {
    writeSet("Walls", {{0, tool("Class", "VLDOval")}});
    writeSet("Lines", {{0, tool("Class", "VLDLine")}});
    userTools->loadUserTools();
    open("Walls");
    userTools->removeUserToolAction("Walls");
    EXPECT_FALSE(std::filesystem::exists(root / "UserTools" / "Walls.plist"));
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "Trash" / "files" / "Walls.plist"));
    EXPECT_FALSE(userTools->paletteWithName("Walls"));
    EXPECT_TRUE(userTools->userToolPalettes().empty());
    platform::Menu menu;
    userTools->prepareUserToolsMenu(menu);
    EXPECT_FALSE(itemTitled(menu, "Walls"));
    EXPECT_TRUE(errors.empty());

    // A set whose file is gone stays loaded, and the failure is shown.
    writeSet("Gone", {});
    userTools->loadUserTools();
    std::filesystem::remove(root / "UserTools" / "Gone.plist");
    userTools->removeUserToolAction("Gone");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(userTools->userToolSets().size(), 2u);

    // Where the trash cannot take the file, it is deleted.
    std::filesystem::remove_all(root / "data" / "Trash");
    // A regular file at this path keeps the trash folder from being created, so moving the set
    // there must fail.
    writeText(root / "data" / "Trash", "a file where the trash folder would be");
    userTools->removeUserToolAction("Lines");
    EXPECT_FALSE(std::filesystem::exists(root / "UserTools" / "Lines.plist"));
    // Still the one error from Gone: falling back to deletion succeeds without reporting anything.
    // Gone is then the one set left loaded.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(userTools->userToolSets().size(), 1u);
}

TEST_F(UserToolPalettesTest, RenamingMovesTheOldFileAwayOnlyOnceTheNewIsWritten) {
    writeSet("Shapes", {{0, tool("Class", "VLDOval")}});
    userTools->loadUserTools();
    userTools->editUserToolAction("Shapes");
    // A folder in the way of the new file: the write fails and the set keeps its name and file.
    std::filesystem::create_directories(root / "UserTools" / "Blocked.plist");
    EXPECT_FALSE(userTools->renameUserTools("Blocked"));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(root / "UserTools" / "Shapes.plist"));
    EXPECT_EQ(userTools->userToolSets().front()->nameUserTools(), "Shapes");

    // The edit goes on after the failed attempt, so a second name can be tried in the same
    // session. Writing first and moving second is what kept Shapes.plist in place above.
    EXPECT_TRUE(userTools->renameUserTools("Walls"));
    EXPECT_FALSE(std::filesystem::exists(root / "UserTools" / "Shapes.plist"));
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "Trash" / "files" / "Shapes.plist"));
    PlistValue stored;
    ASSERT_TRUE(platform::PropertyListSerialization::readFile((root / "UserTools" / "Walls.plist").string(),
                                                              &stored, nullptr, nullptr));
    // The name is stored inside the file too, so renaming has to rewrite the contents and not just
    // move the file.
    EXPECT_EQ(stored["NameUserTools"].stringValue(), "Walls");
    EXPECT_EQ(userTools->userToolSets().front()->nameUserTools(), "Walls");
}

// Files that are no property list, with keys of the wrong kind or a grid of 2^63 columns, load as far as
// they make sense; a file that does not parse keeps only itself from loading.
TEST_F(UserToolPalettesTest, DamagedSetFilesLoadAsFarAsTheyMakeSense) {
    writeSet("Good", {{0, tool("Class", "VLDOval")}});
    std::filesystem::create_directories(root / "UserTools");
    writeText(root / "UserTools" / "Broken.plist", "not a property list at all");
    writeText(root / "UserTools" / "Empty.plist", "");
    // The name is an integer, the column count an array and the tool list a dictionary. The file
    // still parses, so the set loads, but without a name.
    writeText(root / "UserTools" / "Typed.plist",
              xmlSet("<key>NameUserTools</key><integer>7</integer><key>NAcrossUserTools</key><array/>"
                     "<key>UserToolsArray</key><dict/><key>SizeUserTools</key><real>2</real>"));
    // The column count is 2^63, one more than a signed 64-bit integer holds, so converting it to
    // one would overflow.
    writeText(root / "UserTools" / "Huge.plist",
              xmlSet("<key>NameUserTools</key><string>Huge</string>"
                     "<key>NAcrossUserTools</key><string>9223372036854775808</string>"
                     "<key>NDownUserTools</key><string>2</string>"
                     "<key>UserToolsArray</key><array><dict><key>Class</key><string>VLDOval</string>"
                     "<key>Image</key><data>AAAAAA==</data></dict></array>"));
    userTools->loadUserTools();
    std::vector<std::string> loaded;
    for (const Ref<VLDUserTools>& set : userTools->userToolSets())
        loaded.push_back(set->nameUserTools().value_or("(none)"));
    // Sorting removes any dependence on load order. Of the five files Broken and Empty do not
    // parse; "(none)" is Typed and sorts first because "(" precedes letters in ASCII.
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, (std::vector<std::string>{"(none)", "Good", "Huge"}));

    VLDUserToolsPanelWindowController& huge = open("Huge");
    const VLDToolMatrix& grid = *huge.toolMatrix();
    EXPECT_LE(static_cast<std::uint64_t>(grid.numberOfRows() * grid.numberOfColumns()),
              VLDUserToolsPanelWindowController::kMaxCells);
    EXPECT_FALSE(huge.userTools()->userTools().front()->imageUserTool()) << "four bytes are no image";

    // Inputs are across then down, but expected sizes are rows then columns, so 2 across and 5
    // down reads as 5 rows and 2 columns.
    struct Case {
        std::uint64_t across, down;
        std::int64_t rows, columns;
    };
    // 64 x 64 is 4096 cells and still fits, while 65 x 64 is 4160 and yields an empty grid. 2^32 x
    // 2^32 would wrap to 0 in 64-bit arithmetic, so a check on the bare product would let it
    // through. A zero on one side makes both sides zero.
    const Case cases[] = {{2, 5, 5, 2},
                          {0, std::uint64_t{1} << 63, 0, 0},
                          {std::uint64_t{1} << 63, 0, 0, 0},
                          {64, 64, 64, 64},
                          {65, 64, 0, 0},
                          {std::uint64_t{1} << 32, std::uint64_t{1} << 32, 0, 0}};
    for (const Case& c : cases) {
        Ref<VLDUserTools> set = platform::make<VLDUserTools>();
        set->setNAcrossUserTools(c.across);
        set->setNDownUserTools(c.down);
        const VLDUserToolsPanelWindowController::GridSize size =
            VLDUserToolsPanelWindowController::gridSizeForSet(*set);
        EXPECT_EQ(size.rows, c.rows) << c.across << " x " << c.down;
        EXPECT_EQ(size.columns, c.columns) << c.across << " x " << c.down;
    }
}

} // namespace
