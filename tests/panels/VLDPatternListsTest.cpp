/*
 * Exercises the two sheets that work on pattern lists: one applies patterns from a list to the
 * selection, the other stores the shown tile in lists and edits them. The lists are real files in
 * a colors folder set up by the fixture, and keysOf reads back what a list holds. A sheet must be
 * started with its run method; picks then change the square at once and register undo steps, and
 * cancelling or losing key status puts back the pattern held at the start. Menu items are disabled
 * where a command does not apply, and the tests also call the actions directly to see that they
 * refuse by themselves.
 */
#include "PatternListFixture.h"

#include "panels/VLDPatternNameInput.h"

#include <algorithm>
#include <fstream>

using platform::Ref;

namespace {

// A title that is absent gives numberOfItems, one past the last index, and with equal titles the
// first one wins. Callers pass the result straight on, so a misspelled title reaches the sheet as
// an index out of range.
std::size_t indexOf(const platform::Menu& menu, const std::string& title) {
    for (std::size_t i = 0; i < menu.numberOfItems(); ++i)
        if (menu.itemAtIndex(i)->title() == title)
            return i;
    return menu.numberOfItems();
}

// Meant for titles known to be in the menu: callers dereference the result without a check, and a
// missing title asks the menu for an item past its end.
const platform::MenuItem* itemTitled(const platform::Menu& menu, const std::string& title) {
    return menu.itemAtIndex(indexOf(menu, title));
}

using VLDOpenPatternListTest = PatternListTest;

TEST_F(VLDOpenPatternListTest, CancelAfterThreePicksPutsBackTheHeldPatternAsOneMoreStep) {
    writeList("Tiles", {"a", "b", "c"});
    const Ref<const VLDPattern> before = shown();
    VLDOpenPatternList& sheet = panel->openPatternList();
    ASSERT_TRUE(sheet.runOpenPatternList());
    sheet.chooseListItem(indexOf(sheet.listMenu(), "Tiles"));
    // Counted after the list was chosen, so that the difference holds just the picks and the
    // cancel.
    const std::size_t start = steps();
    for (const char* key : {"a", "b", "c"}) {
        sheet.choosePatternItem(indexOf(sheet.patternMenu(), key));
        EXPECT_EQ(shown()->patternColorName(), key);
        // The panel shows each pick while the sheet is up.
        EXPECT_EQ(panel->panelState().width, 2);
    }
    EXPECT_EQ(doc.undo->undoActionName(), "Pattern Name ");
    sheet.cancelOpenPatternAction();
    EXPECT_FALSE(sheet.isRunning());
    // The same image object has to come back, not a tile with equal pixels.
    EXPECT_EQ(shown()->imagePattern(), before->imagePattern());
    // Three picks and the cancel make four steps. Cancel does not unwind the picks; it applies the
    // held pattern on top of them, which is why one undo below leads back to the last pick, c.
    EXPECT_EQ(steps(), start + 4);
    doc.undo->undo();
    EXPECT_EQ(shown()->patternColorName(), "c");

    // Losing key status (a click outside) cancels too; Browse keeps what was picked.
    const Ref<const VLDPattern> held = shown();
    ASSERT_TRUE(sheet.runOpenPatternList());
    sheet.choosePatternItem(indexOf(sheet.patternMenu(), "a"));
    sheet.windowDidResignKey();
    EXPECT_FALSE(sheet.isRunning());
    EXPECT_EQ(shown()->patternColorName(), "c");
    EXPECT_EQ(shown()->imagePattern(), held->imagePattern());
    ASSERT_TRUE(sheet.runOpenPatternList());
    sheet.choosePatternItem(indexOf(sheet.patternMenu(), "b"));
    // Ends the third run without restoring, so b stays where the two cancels went back.
    sheet.browseOpenPatternAction();
    EXPECT_EQ(shown()->patternColorName(), "b");
}

TEST_F(VLDOpenPatternListTest, PatternItemsAreOnlyPatternColoursAndAPickIsAFillNamedAfterItsList) {
    writeList("Empty", {});
    writeList("Mixed", {"plain grey", "brick"});
    square->setGraphicPattern(patternWith(clearTile(3), false, true));
    panel->syncPanel();
    VLDOpenPatternList& sheet = panel->openPatternList();
    ASSERT_TRUE(sheet.runOpenPatternList());

    // An empty list still gets one menu item, a disabled placeholder, and the popup as a whole is
    // switched off with it.
    sheet.chooseListItem(indexOf(sheet.listMenu(), "Empty"));
    ASSERT_EQ(sheet.patternMenu().numberOfItems(), 1u);
    EXPECT_EQ(sheet.patternMenu().itemAtIndex(0)->title(), "None Present");
    EXPECT_FALSE(sheet.patternMenu().itemAtIndex(0)->isEnabled());
    EXPECT_FALSE(sheet.patternPopupEnabled());

    sheet.chooseListItem(indexOf(sheet.listMenu(), "Mixed"));
    EXPECT_TRUE(sheet.patternPopupEnabled());
    EXPECT_FALSE(itemTitled(sheet.patternMenu(), "plain grey")->isEnabled());
    EXPECT_TRUE(itemTitled(sheet.patternMenu(), "brick")->isEnabled());
    EXPECT_NE(itemTitled(sheet.patternMenu(), "brick")->image(), nullptr) << "a swatch";
    const std::size_t start = steps();
    // Calling the action by title goes around the disabled menu item, so the action itself has to
    // turn the plain colour away.
    sheet.patternOpenPatternPopupAction("plain grey");
    EXPECT_EQ(steps(), start) << "a plain colour applies nothing";

    // The overlay of a transparent tile takes an opaque one as a fill, named after its list and key.
    sheet.patternOpenPatternPopupAction("brick");
    EXPECT_TRUE(shown()->patternFill());
    EXPECT_FALSE(shown()->patternOverlay());
    EXPECT_EQ(shown()->patternColorList(), "Mixed");
    EXPECT_EQ(shown()->patternColorName(), "brick");
    // Use just ends the sheet here, since the pick was already applied when it was made.
    sheet.useOpenPatternAction();
    EXPECT_FALSE(sheet.isRunning());

    // Any opaque tile applied into an overlay through the sheet becomes a fill.
    sheet.applyPattern(patternWith(solidTile(2, 9), false, true));
    EXPECT_TRUE(shown()->patternFill());
    EXPECT_FALSE(shown()->patternOverlay());
    // The counterpart: a transparent tile asked for as an overlay stays one.
    sheet.applyPattern(patternWith(clearTile(2), false, true));
    EXPECT_TRUE(shown()->patternOverlay());
}

TEST_F(VLDOpenPatternListTest, ReadCopiesAPatternListInAndRefusesPlainOrDamagedFiles) {
    VLDOpenPatternList& sheet = panel->openPatternList();
    ASSERT_TRUE(sheet.runOpenPatternList());
    const std::filesystem::path plain = scratchFile("Greys.clr");
    {
        // A list with one plain colour is a valid file, so the refusal tested here is about its
        // content and not its format.
        platform::ColorList list("Greys");
        list.setColorForKey(platform::Color::calibratedRGB(0.2, 0.2, 0.2), "dark");
        ASSERT_TRUE(list.writeToFile(plain, nullptr));
    }
    const std::vector<std::string> filesBefore = colors.fileNames();
    std::size_t start = steps();
    answers = {plain};
    sheet.readListPatternMenuAction();
    ASSERT_EQ(colors.alerts.size(), 1u);
    EXPECT_EQ(colors.alerts.back(), "No Pattern Colors");
    EXPECT_EQ(steps(), start);
    // The list is turned away before anything is copied, so the user's folder holds the same files
    // as before.
    EXPECT_EQ(colors.fileNames(), filesBefore);
    // The folder is remembered although the read was refused, and the next file panel starts
    // there.
    EXPECT_EQ(hooks.colorListPath(), scratch.string());
    EXPECT_TRUE(sheet.isRunning()) << "the alert is no loss of key status";

    const std::filesystem::path patterns = scratchFile("Stones.clr");
    {
        platform::ColorList list("Stones");
        list.setColorForKey(platform::Color::patternWithImage(solidTile(2, 77)), "granite");
        ASSERT_TRUE(list.writeToFile(patterns, nullptr));
    }
    answers = {patterns};
    sheet.readListPatternMenuAction();
    // The list was copied among the user's lists under its own name, and one of its patterns was
    // applied to the square as an undoable step.
    EXPECT_EQ(keysOf("Stones"), std::vector<std::string>{"granite"});
    EXPECT_EQ(shown()->patternColorList(), "Stones");
    EXPECT_EQ(doc.undo->undoActionName(), "Read Pattern List ");
    EXPECT_EQ(directories.back(), scratch) << "the read starts in the remembered folder";

    const std::filesystem::path damaged = scratchFile("Broken.clr");
    std::ofstream(damaged, std::ios::binary) << "VelonmarColorList but not really";
    // Taken anew because the successful read above added a step.
    start = steps();
    answers = {damaged};
    sheet.readListPatternMenuAction();
    EXPECT_EQ(colors.alerts.size(), 2u) << "a damaged file is told";
    EXPECT_EQ(steps(), start);
    // A file that does not decode must not leave a copy behind in the colors folder either.
    EXPECT_FALSE(std::filesystem::exists(colors.colorsFolder() / "Broken.clr"));
}

using VLDSavePatternListTest = PatternListTest;

TEST_F(VLDSavePatternListTest, ANewListTakesTheTileAsItsFirstPatternAndTheGraphicsNameIt) {
    VLDSavePatternList& sheet = panel->savePatternList();
    ASSERT_TRUE(sheet.runSavePatternList());
    sheet.newListResponseAction("Bricks");
    // The first pattern is named after the list with _1 added. The square's pattern then takes
    // over both names, so it refers to the entry just stored.
    EXPECT_EQ(keysOf("Bricks"), std::vector<std::string>{"Bricks_1"});
    EXPECT_EQ(shown()->patternColorList(), "Bricks");
    EXPECT_EQ(shown()->patternColorName(), "Bricks_1");
    const Ref<platform::ColorList> list = userColorListNamed("Bricks");
    // Pixels are compared because the list is read back from its file and holds an image object of
    // its own.
    EXPECT_EQ(imageBytes(*list->colorWithKey("Bricks_1")->patternImage()),
              imageBytes(*shown()->imagePattern()));
    EXPECT_EQ(sheet.listMenu().itemAtIndex(sheet.selectedListIndex())->title(), "Bricks");

    // A second pattern goes in front; a name already in the list beeps and changes nothing.
    sheet.newPatternResponseAction("Red");
    EXPECT_EQ(keysOf("Bricks"), (std::vector<std::string>{"Red", "Bricks_1"}));
    // The beep count runs on across tests, so only the difference from this value means anything.
    const int beeps = platform::Sound::beepCount();
    sheet.newPatternResponseAction("Red");
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 1);
    EXPECT_EQ(keysOf("Bricks").size(), 2u);

    // Save stores the tile under the chosen pattern's name, replacing its entry, and ends the sheet.
    square->setGraphicPattern(patternWith(solidTile(3, 5), true, false));
    panel->syncPanel();
    // The tile was changed behind the open sheet. Both the panel and the sheet are synced before
    // saving, so that the new tile is the one stored.
    sheet.syncSavePatternPanel();
    sheet.choosePatternItem(indexOf(sheet.patternMenu(), "Bricks_1"));
    ASSERT_TRUE(sheet.useEnabled());
    sheet.useSavePatternAction();
    EXPECT_FALSE(sheet.isRunning());
    EXPECT_EQ(imageBytes(*userColorListNamed("Bricks")->colorWithKey("Bricks_1")->patternImage()),
              imageBytes(*solidTile(3, 5)));
    // Unlike several other names in these tests, this one has no space at the end.
    EXPECT_EQ(doc.undo->undoActionName(), "Save Pattern");
    EXPECT_EQ(shown()->patternColorName(), "Bricks_1");
}

TEST_F(VLDSavePatternListTest, TheFactoryListCannotBeChangedHere) {
    // A list written under this name is treated as the factory list, so the test can make its own
    // and compare the keys afterwards.
    writeList("DXF_HATCHES", {"ANSI31", "ANSI32"});
    const std::vector<std::string> before = keysOf("DXF_HATCHES");
    VLDSavePatternList& sheet = panel->savePatternList();
    ASSERT_TRUE(sheet.runSavePatternList());
    sheet.chooseListItem(indexOf(sheet.listMenu(), "DXF_HATCHES"));
    EXPECT_FALSE(sheet.useEnabled());
    EXPECT_FALSE(itemTitled(sheet.listMenu(), "Rename...")->isEnabled());
    EXPECT_FALSE(itemTitled(sheet.listMenu(), "Remove")->isEnabled());
    EXPECT_FALSE(itemTitled(sheet.listMenu(), "DXF_HATCHES")->isEnabled());
    // Duplicate stays available because it leaves the original as it was.
    EXPECT_TRUE(itemTitled(sheet.listMenu(), "Duplicate...")->isEnabled());
    for (const Ref<platform::MenuItem>& item : sheet.patternMenu().items())
        EXPECT_FALSE(item->isEnabled()) << item->title();
    // These five calls go around the disabled items. Each has to return without touching the list,
    // and the removal must stop before it puts up its alert.
    sheet.useSavePatternAction();
    sheet.removeListPatternMenuAction();
    sheet.renameListResponseAction("Other");
    sheet.removePatternPatternMenuAction();
    sheet.newPatternResponseAction("Extra");
    EXPECT_EQ(keysOf("DXF_HATCHES"), before);
    EXPECT_TRUE(colors.alerts.empty()) << "Remove asks nothing for the factory list";
}

TEST_F(VLDSavePatternListTest, RenameMovesAListDuplicateCopiesItRemoveAsksFirst) {
    writeList("Alpha", {"one", "two"});
    writeList("Other", {"x"});
    VLDSavePatternList& sheet = panel->savePatternList();
    ASSERT_TRUE(sheet.runSavePatternList());
    sheet.chooseListItem(indexOf(sheet.listMenu(), "Alpha"));
    sheet.renameListResponseAction("Beta");
    // A list that no longer exists reads as having no keys, which is how a rename is told from a
    // copy here.
    EXPECT_TRUE(keysOf("Alpha").empty());
    EXPECT_EQ(keysOf("Beta").size(), 2u);
    // The square's pattern follows the rename, so its list name does not point at a list that is
    // gone.
    EXPECT_EQ(shown()->patternColorList(), "Beta");
    EXPECT_EQ(doc.undo->undoActionName(), "New Pattern List ");

    sheet.duplicateListResponseAction("Gamma");
    EXPECT_EQ(keysOf("Beta").size(), 2u);
    EXPECT_EQ(keysOf("Gamma").size(), 2u);

    // Renaming and removing a pattern save the list and register no undo step.
    const std::size_t start = steps();
    // Rename and remove act on the chosen pattern, so one has to be picked before either is
    // called.
    sheet.patternSavePatternPopupAction("one");
    sheet.renamePatternResponseAction("uno");
    // The duplicate is the chosen list now, and a copy of its own.
    EXPECT_EQ(sheet.listMenu().itemAtIndex(sheet.selectedListIndex())->title(), "Gamma");
    const std::vector<std::string> renamed = keysOf("Gamma");
    EXPECT_NE(std::find(renamed.begin(), renamed.end(), "uno"), renamed.end());
    EXPECT_EQ(std::find(renamed.begin(), renamed.end(), "one"), renamed.end());
    // Beta still holding one shows that the duplicate shares no entries with its source.
    const std::vector<std::string> original = keysOf("Beta");
    EXPECT_NE(std::find(original.begin(), original.end(), "one"), original.end());
    sheet.patternSavePatternPopupAction("two");
    sheet.removePatternPatternMenuAction();
    EXPECT_EQ(steps(), start);

    // Read before the removal, since the menu and its selection change with it.
    const std::string chosen = sheet.listMenu().itemAtIndex(sheet.selectedListIndex())->title();
    const std::vector<std::string> files = colors.fileNames();
    sheet.removeListPatternMenuAction();
    // The fixture answers the alert so that the removal goes ahead; the recorded title shows that
    // the question was asked.
    ASSERT_EQ(colors.alerts.size(), 1u);
    EXPECT_EQ(colors.alerts.back(), "Remove Color List");
    EXPECT_TRUE(keysOf(chosen).empty());
    EXPECT_EQ(colors.fileNames().size(), files.size() - 1) << "only that list's file goes";
    EXPECT_EQ(keysOf("Other"), std::vector<std::string>{"x"});
}

TEST_F(VLDSavePatternListTest, NamesThatWouldReplaceAnotherListOrAreBlankAreRefused) {
    writeList("Wood", {"oak"});
    writeList("Stone", {"slate"});
    VLDSavePatternList& sheet = panel->savePatternList();
    ASSERT_TRUE(sheet.runSavePatternList());
    // Choosing Stone gives the rename and the duplicate a source other than Wood, the list they
    // would overwrite.
    sheet.chooseListItem(indexOf(sheet.listMenu(), "Stone"));
    const int beeps = platform::Sound::beepCount();
    // What follows the dot does not make a name different: Wood.clr clashes with Wood, as Wood.v2
    // does below. Blank and empty names are refused in the same way.
    for (const char* name : {"Wood", "Wood.clr", "  ", ""})
        sheet.newListResponseAction(name);
    sheet.renameListResponseAction("Wood");
    sheet.duplicateListResponseAction("Wood.v2");
    // Four new names, one rename and one duplicate give six beeps, one for each refusal.
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 6);
    EXPECT_EQ(keysOf("Wood"), std::vector<std::string>{"oak"});
    EXPECT_EQ(keysOf("Stone"), std::vector<std::string>{"slate"});

    // Typed names that reach for other folders stay inside the user's lists.
    sheet.newListResponseAction("../../escape");
    sheet.newListResponseAction(".hidden");
    // The walk starts at the data folder, not the colors folder, so a list file written one level
    // too high would be found as well.
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::recursive_directory_iterator(colors.dataHome))
        if (entry.is_regular_file()) {
            EXPECT_EQ(entry.path().parent_path(), colors.colorsFolder()) << entry.path();
        }
    EXPECT_FALSE(std::filesystem::exists(colors.colorsFolder() / ".hidden.clr"));

    // A drawing's stored list name aims the list commands at nothing but the chosen list.
    const Ref<VLDMutablePattern> crafted = VLDMutablePattern::withPattern(*shown());
    // The name comes from the drawing, not from the user's choice in the sheet. If Remove took it
    // as its target, Wood would be at risk; Stone is the chosen list and the one that goes.
    crafted->setPatternColorList("../Wood");
    square->setGraphicPattern(VLDPattern::withPattern(*crafted));
    panel->syncPanel();
    sheet.syncSavePatternPanel();
    sheet.chooseListItem(indexOf(sheet.listMenu(), "Stone"));
    sheet.removeListPatternMenuAction();
    EXPECT_EQ(keysOf("Wood"), std::vector<std::string>{"oak"});
    EXPECT_TRUE(keysOf("Stone").empty());
}

TEST_F(VLDSavePatternListTest, LosingKeyStatusCancelsTheNameSheetAndTheSaveSheet) {
    const Ref<const VLDPattern> before = shown();
    VLDSavePatternList& sheet = panel->savePatternList();
    ASSERT_TRUE(sheet.runSavePatternList());
    // Creating a list changes the square's pattern at once, which gives the later cancel something
    // to put back.
    sheet.newListResponseAction("Held");
    ASSERT_EQ(shown()->patternColorList(), "Held");

    sheet.newPatternPatternMenuAction();
    ASSERT_TRUE(sheet.nameSheetRunning());
    EXPECT_EQ(sheet.patternNameInput().promptText(), "Enter new pattern name.");
    // Putting up the name sheet takes key status from the save sheet, so the save sheet ignores
    // the loss while a name is being asked for. Otherwise no name could ever be typed.
    sheet.windowDidResignKey();
    EXPECT_TRUE(sheet.isRunning()) << "the name sheet taking key status cancels nothing";
    sheet.patternNameInput().setNewNameText("Second");
    // Accepting the name runs the command that opened the name sheet, here adding a pattern at the
    // front of Held.
    sheet.patternNameInput().newBurstNameAction();
    EXPECT_FALSE(sheet.nameSheetRunning());
    EXPECT_EQ(keysOf("Held"), (std::vector<std::string>{"Second", "Held_1"}));

    sheet.renameListPatternMenuAction();
    // For a rename the field starts with the present name, so the user edits it instead of typing
    // it again.
    EXPECT_EQ(sheet.patternNameInput().newNameText(), "Held");
    // When key status leaves the name sheet for somewhere else, both sheets end and the held
    // pattern returns, list name included. The Cancel button, tried below, closes just the name
    // sheet.
    sheet.patternNameInput().keyWindowChanged();
    EXPECT_FALSE(sheet.patternNameInput().isRunning());
    EXPECT_FALSE(sheet.isRunning());
    EXPECT_EQ(shown()->imagePattern(), before->imagePattern());
    EXPECT_EQ(shown()->patternColorList(), before->patternColorList());

    // Cancelling only the name sheet keeps the save sheet.
    ASSERT_TRUE(sheet.runSavePatternList());
    sheet.duplicateListPatternMenuAction();
    sheet.patternNameInput().cancelBurstRenameAction();
    EXPECT_TRUE(sheet.isRunning());
    EXPECT_FALSE(sheet.nameSheetRunning());
}

TEST_F(VLDSavePatternListTest, WriteSavesTheListToTheChosenFileAndRemembersTheFolder) {
    writeList("Wood", {"oak"});
    VLDSavePatternList& sheet = panel->savePatternList();
    ASSERT_TRUE(sheet.runSavePatternList());
    sheet.chooseListItem(indexOf(sheet.listMenu(), "Wood"));
    const std::filesystem::path file = scratchFile("Exported.clr");
    answers = {file};
    sheet.writeListPatternMenuAction();
    // The list name is proposed without an extension, unlike the image file command.
    EXPECT_EQ(proposedNames.back(), "Wood");
    // Read back under a name given by the caller, so what is checked is the keys stored in the
    // file.
    const Ref<platform::ColorList> written =
        platform::ColorList::colorListWithContentsOfFile(file, "Exported");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->allKeys(), std::vector<std::string>{"oak"});
    EXPECT_EQ(hooks.colorListPath(), scratch.string());
    // Calling back() on an empty vector is undefined, hence the assertion first.
    ASSERT_FALSE(hooks.panelStateEntries.empty());
    EXPECT_EQ(hooks.panelStateEntries.back().first, "ColorListPath");
    // Writing a file is a side command and leaves the sheet up.
    EXPECT_TRUE(sheet.isRunning());
}

} // namespace
