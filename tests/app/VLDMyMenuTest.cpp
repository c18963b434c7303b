/*
 * Checks a menu of graphic libraries against real files in temporary folders. The fixture writes
 * six tool libraries as resources, and loadMyMenuConfig() installs them into a support folder,
 * lists them between marker items and records the result in the application states. A later launch
 * is played by a second VLDMyMenu with a main menu of its own, which reads those states and the
 * same folders. The other tests cover adding and removing user libraries, the choice of menu tags,
 * the section that mirrors open palettes, and the rule that names or icons stay visible. Many
 * lookups are static and go through the main menu, so a main menu has to be set before they are
 * used.
 */
#include "app/VLDMyMenu.h"

#include "ShellFixture.h"
#include "TempFolder.h"

#include "document/DocumentTypes.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibDocument.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibPalette.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Menu.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/SavePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;
using platform::Menu;
using platform::MenuItem;
using platform::PlistValue;
using platform::Ref;

namespace {

// A text library file of squares with the names given.
void writeLibrary(const fs::path& file, std::initializer_list<const char*> names) {
    // The same type name is used to create the document and to save it, so the file is written in
    // the text library format.
    const std::string typeName = typeNameForDocumentType(kDocumentTypeLibraryText).value_or("");
    const Ref<VLDLibDocument> document = VLDLibDocument::initWithType(typeName, nullptr);
    for (const char* name : names) {
        const Ref<VLDBezier> square = platform::make<VLDBezier>();
        square->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 10, 10)));
        document->vldLib().libCollectionElement().addLibElement(
            VLDLibGraphicElement::withGraphic(square, name, nullptr));
    }
    // A failed ASSERT leaves just this helper, not the test that called it, so the test runs on
    // without the file. The folder has to exist before the call.
    ASSERT_TRUE(document->saveToURL(file.string(), typeName, nullptr)) << file;
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so a caller can read the file or set its time straight afterwards.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Reads in binary mode so that the comparison is byte for byte. A file that cannot be opened gives
// an empty string, not an error.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> titles(const std::vector<MenuItem*>& items) {
    std::vector<std::string> found;
    for (const MenuItem* item : items)
        found.push_back(item->title());
    return found;
}

// The six tool libraries among the resources, My Menu in a main menu of its own, and an empty support
// folder.
class MyMenu : public ShellFixture {
protected:
    // The library files hold shape graphics, so the shape classes are registered once, before the
    // first test writes or reads one.
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }

    void SetUp() override {
        ShellFixture::SetUp();
        // The names come from the class's own list, so the resources follow that list if it
        // changes. The element names "A" and "B" are looked for later in a library's submenu.
        for (const std::string_view name : VLDMyMenu::kToolLibraryNames)
            writeLibrary(resources.path() / (std::string(name) + ".vmdrawlib"), {"A", "B"});
        platform::Menu::setMainMenu(makeMainMenu(menus));
    }
    void TearDown() override {
        // The main menu and the save panel's answer outlast a test. The answer set in one test
        // refers to that test's local variables, so it must not stay in place after the test ends.
        platform::Menu::setMainMenu(nullptr);
        answerSavePanelsWith(nullptr);
        ShellFixture::TearDown();
    }

    // Gives the owner its folders, then fills a new My Menu and returns it inside a bar, leaving
    // the caller to set it as the main menu. Another VLDMyMenu passed here gets the same folders,
    // so it finds what an earlier one installed.
    Ref<Menu> makeMainMenu(VLDMyMenu& owner) {
        owner.setFolders(support.path() / "Velonmar 8", resources.path());
        const Ref<Menu> bar = platform::make<Menu>("Main Menu");
        const Ref<MenuItem> item = platform::make<MenuItem>("My Menu");
        item->setTag(VLDMyMenu::kMyMenuTag);
        item->setSubmenu(platform::make<Menu>("My Menu"));
        owner.buildMyMenuItems(*item->submenu());
        bar->addItem(item);
        return bar;
    }
    // The paths here and in userFolder() must start with the same folder that makeMainMenu() hands
    // to setFolders().
    fs::path toolFolder() const { return support.path() / "Velonmar 8" / "MyMenuToolLibs"; }
    fs::path userFolder() const { return support.path() / "Velonmar 8" / "MyMenuUserLibs"; }
    // Gives the items lying between two marker items, in menu order. It dereferences My Menu, so a
    // main menu holding it must be set.
    static std::vector<MenuItem*> section(std::int64_t from, std::int64_t to) {
        return VLDMyMenu::itemsBetween(*VLDMyMenu::myMenuMenu(), from, to);
    }
    // Reads what was stored for the next launch, not the state of the VLDMyMenu object.
    PlistValue storedConfig() const {
        return VLDAppDelegate::applicationStates().value(VLDMyMenu::kConfigKey);
    }
    // One flag per item in menu order, so a position can be matched to a library: with the six
    // tool libraries listed by name, Math is the third.
    static std::vector<bool> enablings(const Menu* menu) {
        std::vector<bool> found;
        for (const Ref<MenuItem>& item : menu->items())
            found.push_back(item->isEnabled());
        return found;
    }

    // Members are destroyed in reverse order, so menus goes first and the two folders are still
    // there while it does.
    TempFolder support{"mymenu-support"};
    TempFolder resources{"mymenu-resources"};
    VLDMyMenu menus;
};

TEST_F(MyMenu, TheFirstLaunchInstallsAndShowsTheSixToolLibraries) {
    // Empty states stand for a first launch, with no stored paths to restore.
    menus.loadMyMenuConfig({});
    for (const std::string_view name : VLDMyMenu::kToolLibraryNames)
        EXPECT_TRUE(fs::is_regular_file(toolFolder() / (std::string(name) + ".vmdrawlib"))) << name;
    EXPECT_EQ(menus.libMenus().size(), 6u);
    const std::vector<std::string> shown =
        titles(section(VLDMyMenu::kToolLibsMarkerTag, VLDMyMenu::kUserLibsMarkerTag));
    EXPECT_EQ(shown, (std::vector<std::string>{"CharacterBuilderLibrary", "Charting", "Math", "Stellate",
                                               "Technical", "Tools"}));
    const PlistValue config = storedConfig();
    EXPECT_EQ(config[VLDMyMenu::kForceToolLibsKey].stringValue(), "YES");
    EXPECT_EQ(config[VLDMyMenu::kPathsKey].count(), 6u);
    // The two menus complement each other: a library that is shown can be removed but not added,
    // so all six are off here and on in the next line.
    EXPECT_EQ(enablings(VLDMyMenu::addToolsMyMenuMenu()), std::vector<bool>(6, false));
    EXPECT_EQ(enablings(VLDMyMenu::removeToolsMyMenuMenu()), std::vector<bool>(6, true));
    // Each library's submenu lists its elements.
    const MenuItem* math = section(VLDMyMenu::kToolLibsMarkerTag, VLDMyMenu::kUserLibsMarkerTag)[2];
    ASSERT_TRUE(math->submenu());
    EXPECT_EQ(
        titles(std::vector<MenuItem*>{math->submenu()->itemAtIndex(0), math->submenu()->itemAtIndex(1)}),
        (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(alerts.empty());

    // Removing a tool library swaps the enablings and is recorded; the next launch restores that menu.
    menus.removeToolsLibraryAction("Math");
    EXPECT_EQ(menus.libMenus().size(), 5u);
    EXPECT_EQ(storedConfig()[VLDMyMenu::kPathsKey].count(), 5u);
    // A new object knows nothing of the removal except through the stored states and the folder,
    // so a missing Math must come from the recorded paths.
    VLDMyMenu next;
    platform::Menu::setMainMenu(makeMainMenu(next));
    next.loadMyMenuConfig(VLDAppDelegate::applicationStates());
    EXPECT_EQ(
        titles(section(VLDMyMenu::kToolLibsMarkerTag, VLDMyMenu::kUserLibsMarkerTag)),
        (std::vector<std::string>{"CharacterBuilderLibrary", "Charting", "Stellate", "Technical", "Tools"}));
    // Only the third flag is on, which is Math, the one library not shown. Its file is still in
    // the tool folder, so it can be added back.
    EXPECT_EQ(enablings(VLDMyMenu::addToolsMyMenuMenu()),
              (std::vector<bool>{false, false, true, false, false, false}));
    next.addToolsLibraryAction("Math");
    EXPECT_EQ(next.libMenus().size(), 6u);
    EXPECT_EQ(enablings(VLDMyMenu::addToolsMyMenuMenu()), std::vector<bool>(6, false));
}

TEST_F(MyMenu, AnOlderInstalledLibraryIsReplacedAndANewerOneKept) {
    // The folder is filled before the check runs, so this is not a first installation: there are
    // two files, one older and one newer than the resource.
    fs::create_directories(toolFolder());
    writeBytes(toolFolder() / "Math.vmdrawlib", "old math");
    writeBytes(toolFolder() / "Tools.vmdrawlib", "newer tools");
    // Both times are set from the resource's own time, a full day to either side, so the outcome
    // depends neither on the clock nor on how finely the file system records times.
    const fs::file_time_type shipped = fs::last_write_time(resources.path() / "Math.vmdrawlib");
    fs::last_write_time(toolFolder() / "Math.vmdrawlib", shipped - std::chrono::hours(24));
    fs::last_write_time(toolFolder() / "Tools.vmdrawlib", shipped + std::chrono::hours(24));
    menus.checkForUpdatedToolLibs();
    EXPECT_EQ(readBytes(toolFolder() / "Math.vmdrawlib"), readBytes(resources.path() / "Math.vmdrawlib"));
    // The copy keeps the resource's time, so a later release's newer resource is still seen as newer.
    EXPECT_EQ(fs::last_write_time(toolFolder() / "Math.vmdrawlib"), shipped);
    EXPECT_EQ(readBytes(toolFolder() / "Tools.vmdrawlib"), "newer tools");
    // With two libraries there, the missing character builder is added.
    EXPECT_TRUE(fs::is_regular_file(toolFolder() / "CharacterBuilderLibrary.vmdrawlib"));
}

TEST_F(MyMenu, ADamagedInstalledLibraryIsSkippedWithoutAMessage) {
    fs::create_directories(toolFolder());
    // The text breaks off in the middle of a property list, so the file has a library's name and
    // place but cannot be read as one.
    writeBytes(toolFolder() / "Broken.vmdrawlib", "<plist><dict><key>LibCollection");
    menus.loadMyMenuConfig({});
    EXPECT_TRUE(alerts.empty());
    // The damaged file counts for nothing here: the six tool libraries are still installed and
    // listed beside it.
    EXPECT_EQ(menus.libMenus().size(), 6u);
    const std::vector<std::string> shown =
        titles(section(VLDMyMenu::kToolLibsMarkerTag, VLDMyMenu::kUserLibsMarkerTag));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Broken"), 0);
    // Listed for adding, as the folder holds it; adding it again does nothing.
    menus.addToolsLibraryAction("Broken");
    EXPECT_EQ(menus.libMenus().size(), 6u);
}

TEST_F(MyMenu, NamesOrIconsAreAlwaysShown) {
    struct Case {
        const char* names;
        const char* icons;
        bool namesShown;
        bool iconsShown;
    };
    // Only the first case needs correcting: with both stored as NO, names are turned on. The other
    // two already show one of them and are taken as stored.
    const Case stored[] = {{"NO", "NO", true, false}, {"NO", "YES", false, true}, {"YES", "NO", true, false}};
    for (const Case& c : stored) {
        VLDMyMenu fresh;
        // A new main menu for the new object, so that the check mark read below belongs to this
        // case and not to the one before.
        platform::Menu::setMainMenu(makeMainMenu(fresh));
        fresh.loadMyMenuConfig(
            {{std::string(VLDMyMenu::kConfigKey),
              PlistValue::dictionary({{"ShowNamesMyMenu", PlistValue::string(c.names)},
                                      {"ShowIconsMyMenu", PlistValue::string(c.icons)}})}});
        EXPECT_EQ(fresh.showNamesMyMenu(), c.namesShown) << c.names << c.icons;
        EXPECT_EQ(fresh.showIconsMyMenu(), c.iconsShown) << c.names << c.icons;
        const MenuItem* check = VLDMyMenu::manageMyMenuMenu()->itemWithTag(VLDMyMenu::kShowNamesTag);
        EXPECT_EQ(check->state() == platform::ControlState::on, c.namesShown);
    }
    VLDMyMenu toggled;
    platform::Menu::setMainMenu(makeMainMenu(toggled));
    toggled.showIconsMyMenuAction(); // names on, icons off
    toggled.showNamesMyMenuAction(); // names off: icons come on
    EXPECT_FALSE(toggled.showNamesMyMenu());
    EXPECT_TRUE(toggled.showIconsMyMenu());
    // The icons were switched on as a consequence, not by their own command, and that must be
    // stored as well; otherwise the next launch would find both off.
    EXPECT_EQ(storedConfig()["ShowIconsMyMenu"].stringValue(), "YES");
    toggled.showIconsMyMenuAction(); // icons off: names come on
    EXPECT_TRUE(toggled.showNamesMyMenu());
    EXPECT_FALSE(toggled.showIconsMyMenu());
}

TEST_F(MyMenu, AddedLibrariesAreCopiedAndRemovingOneDeletesItsCopy) {
    // The tool libraries are loaded first and so take the first six tags, which the tag expected
    // below relies on.
    menus.loadMyMenuConfig({});
    TempFolder chosen("mymenu-chosen");
    writeLibrary(chosen.path() / "Doors.vmdrawlib", {"Door"});
    writeLibrary(chosen.path() / "Chairs.vmdrawlib", {"Chair"});
    writeBytes(chosen.path() / "Damaged.vmdrawlib", "<plist><dict><key>LibCollection</key>");
    writeBytes(chosen.path() / "Packed.gz", "gzip bytes");
    // Both variables are captured by reference: one answer function serves each later add,
    // returning the files set just before, and the file types offered can be read after the panel
    // has run.
    std::vector<fs::path> answer;
    std::vector<std::string> offered;
    answerSavePanelsWith([&](platform::SavePanel& panel) {
        offered = panel.allowedFileTypes();
        return std::optional<std::vector<fs::path>>(answer);
    });
    const auto add = [&](std::vector<fs::path> files) {
        answer = std::move(files);
        menus.menuAddVMLibAction();
    };
    // Two files are chosen at once to show that only the first is taken: Doors is copied and
    // Chairs is not.
    add({chosen.path() / "Doors.vmdrawlib", chosen.path() / "Chairs.vmdrawlib"});
    EXPECT_EQ(offered, (std::vector<std::string>{"vmdrawlib", "vmdrawlibb", "gz"}));
    EXPECT_TRUE(fs::is_regular_file(userFolder() / "Doors.vmdrawlib"));
    EXPECT_FALSE(fs::exists(userFolder() / "Chairs.vmdrawlib")) << "only the first chosen file";
    add({chosen.path() / "Damaged.vmdrawlib"});
    add({chosen.path() / "Packed.gz"});
    EXPECT_TRUE(fs::is_regular_file(userFolder() / "Packed.gz")) << "copied, not listed";
    EXPECT_TRUE(alerts.empty()) << "a damaged library is skipped without a message";
    const std::vector<MenuItem*> users =
        section(VLDMyMenu::kUserLibsMarkerTag, VLDMyMenu::kOpenLibsMarkerTag);
    // Neither the damaged file nor the packed one gets an item, so Doors stands alone in the
    // section after three additions.
    ASSERT_EQ(titles(users), std::vector<std::string>{"Doors"});
    const std::int64_t tag = users.front()->tag();
    // Tool and user libraries share one run of tags starting after the marker: six tool libraries
    // take offsets 1 to 6 and Doors takes 7.
    EXPECT_EQ(tag, VLDMyMenu::kToolLibsMarkerTag + 7) << "after the six tool libraries";
    ASSERT_EQ(VLDMyMenu::removeLibrariesMyMenuMenu()->numberOfItems(), 1u);
    EXPECT_EQ(menus.libMenus().size(), 7u);
    EXPECT_EQ(storedConfig()[VLDMyMenu::kPathsKey].count(), 7u);

    // The tag is what identifies the library. Removing it must take away the copied file, the item
    // in the section, the entry in the removal menu and the library object, so that the count goes
    // from 7 back to 6.
    menus.removeMenuLibraryAction(tag);
    EXPECT_FALSE(fs::exists(userFolder() / "Doors.vmdrawlib"));
    EXPECT_TRUE(section(VLDMyMenu::kUserLibsMarkerTag, VLDMyMenu::kOpenLibsMarkerTag).empty());
    EXPECT_EQ(VLDMyMenu::removeLibrariesMyMenuMenu()->numberOfItems(), 0u);
    EXPECT_EQ(menus.libMenus().size(), 6u);
}

TEST_F(MyMenu, NewTagsSkipThoseInUse) {
    // This library is in neither the menu nor a palette, so its tag does not count as used, and
    // the listed library below still gets 9906001.
    const Ref<VLDLib> first = platform::make<VLDLib>();
    first->setMenuTagLibrary(9906001);
    const Ref<VLDLib> open = platform::make<VLDLib>();
    open->setMenuTagLibrary(9906002);
    // Being held by a palette is what makes the tag 9906002 count as taken.
    const Ref<VLDLibPalette> palette = platform::make<VLDLibPalette>(open);
    fs::create_directories(toolFolder());
    writeLibrary(toolFolder() / "Math.vmdrawlib", {"Plus"});
    // The first listed library takes 9906001; the open palette's library holds 9906002.
    menus.restoreLibraryMenus(
        PlistValue::array({PlistValue::string((toolFolder() / "Math.vmdrawlib").string())}));
    ASSERT_EQ(menus.libMenus().size(), 1u);
    EXPECT_EQ(menus.libMenus().front()->menuTagLibrary(), 9906001);
    // The search starts at offset 1: 9906001 belongs to the listed library and 9906002 to the
    // palette's, so the result is 9906003. For offset 100 the marker and the offset are simply
    // added, 9906000 + 100.
    EXPECT_EQ(menus.newMenuTagLibPaletteTryTag(1, VLDMyMenu::kToolLibsMarkerTag), 9906003);
    EXPECT_EQ(menus.newMenuTagLibPaletteTryTag(100, VLDMyMenu::kToolLibsMarkerTag), 9906100) << "unchecked";
}

TEST_F(MyMenu, TheOpenLibrarySectionFollowsThePalettes) {
    // The palettes are never handed to the menu; syncOpenLibariesMenu() finds them by itself once
    // they exist.
    const auto palette = [](const char* title) {
        const Ref<VLDLib> library = platform::make<VLDLib>();
        library->setTitleLib(std::string(title));
        return platform::make<VLDLibPalette>(library);
    };
    Ref<VLDLibPalette> doors = palette("Doors");
    const Ref<VLDLibPalette> plants = palette("Plants");
    menus.syncOpenLibariesMenu();
    const std::vector<MenuItem*> open = section(VLDMyMenu::kOpenLibsMarkerTag, VLDMyMenu::kOpenLibsEndTag);
    EXPECT_EQ(titles(open), (std::vector<std::string>{"Doors", "Plants"}));
    int fronted = 0;
    plants->setOrderFrontHandler([&fronted] { ++fronted; });
    // The second item belongs to Plants, so performing it must bring that palette to the front,
    // which the handler counts.
    open[1]->performAction();
    EXPECT_EQ(fronted, 1);
    menus.syncOpenLibariesMenu();
    EXPECT_EQ(section(VLDMyMenu::kOpenLibsMarkerTag, VLDMyMenu::kOpenLibsEndTag).size(), 2u)
        << "kept, not doubled";
    // The item is taken out while the palette still exists, and no sync follows, so its absence
    // comes from this call alone.
    menus.removeFromOpenLibariesMenu(*doors);
    doors = nullptr;
    EXPECT_EQ(titles(section(VLDMyMenu::kOpenLibsMarkerTag, VLDMyMenu::kOpenLibsEndTag)),
              std::vector<std::string>{"Plants"});
}

TEST_F(MyMenu, ElementItemsAreDisabledWithoutADrawing) {
    menus.loadMyMenuConfig({});
    const MenuItem* math = section(VLDMyMenu::kToolLibsMarkerTag, VLDMyMenu::kUserLibsMarkerTag)[2];
    ASSERT_TRUE(math->submenu());
    // The library is listed and its elements are there, but validation refuses them because no
    // drawing is open to receive one.
    EXPECT_FALSE(math->submenu()->itemAtIndex(0)->validate());
}

} // namespace
