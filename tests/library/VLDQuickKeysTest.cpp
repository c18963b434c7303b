/*
 * Follows the list of quick keys through its whole life: restored at start from stored state or
 * the factory file, read from property lists, edited by the panel's buttons, acted on while
 * typing, and exchanged with files. The tests compare the application's list, seen through
 * boundLetters, with the stored record, because some paths must write the record and others must
 * leave it alone. The quick-key table and the memory of the last press outlive a test, so tests
 * that type reset the memory first and take the table out at the end.
 */
#include "QuickKeysFixture.h"

#include "canvas/VLDDocumentView.h"
#include "library/VLDToolChoiceMenus.h"
#include "tools/VLDQuickKeys.h"
#include "tools/VLDToolArtwork.h"
#include "tools/VLDToolPanel.h"

#include "platform/ArchiveStream.h"
#include "platform/DoubleClickInterval.h"
#include "platform/Event.h"
#include "platform/Image.h"

namespace {

using namespace quick_keys_fixture;

class QuickKeysTest : public QuickKeysFixture {};

TEST_F(QuickKeysTest, FirstStartRecordsTheFactoryList) {
    writeFactory({toolDict("r", "VLDRectangle"), toolDict("v", "ArrowActionTool")});
    // A null value stands for nothing stored yet. It is the case that loads the factory list and
    // also writes it, with its version, to the store.
    restoreQuickKeysFromAppStates(PlistValue());
    EXPECT_EQ(boundLetters(), "rv");
    const PlistValue stored = storedQuickKeys();
    ASSERT_TRUE(stored.isDictionary());
    EXPECT_EQ(stored["QuickKeysVersion"].stringValue(), "Version 1");
    ASSERT_TRUE(stored["UserTools"].isArray());
    EXPECT_EQ(stored["UserTools"].asArray()->size(), 2u);
}

TEST_F(QuickKeysTest, AStoredListBecomesTheQuickKeysWithoutBeingRecordedAgain) {
    // The factory list differs from the stored one, so "ol" below proves that the stored list
    // wins.
    writeFactory({toolDict("r", "VLDRectangle")});
    PlistDictionary stored;
    stored.set("UserTools", toolArray({toolDict("o", "VLDOval"), toolDict("l", "VLDLine")}));
    restoreQuickKeysFromAppStates(PlistValue::dictionary(stored));
    EXPECT_EQ(boundLetters(), "ol");
    EXPECT_TRUE(storedQuickKeys().isNull()) << "nothing recorded";

    // Anything but a dictionary whose "UserTools" is an array changes nothing.
    PlistDictionary wrong;
    wrong.set("UserTools", PlistValue::string("o"));
    // Three wrong shapes: "UserTools" holding a string, a root that is a string, and a root that
    // is the bare array. Unlike a null value, none of them falls back to the factory list, and the
    // tools loaded above stay.
    for (const PlistValue& other : {PlistValue::dictionary(wrong), PlistValue::string("QuickKeys"),
                                    toolArray({toolDict("r", "VLDRectangle")})}) {
        restoreQuickKeysFromAppStates(other);
        EXPECT_EQ(boundLetters(), "ol");
        EXPECT_TRUE(storedQuickKeys().isNull());
    }
}

TEST_F(QuickKeysTest, BadListsGiveTheirUsableToolsOnly) {
    PlistDictionary tinyImage = toolDict("i", "VLDOval");
    // Four bytes cannot be an archived image. The tool must survive without its picture rather
    // than be dropped.
    tinyImage.set("Image", PlistValue::data({1, 2, 3, 4}));
    PlistArray many;
    // Letters run round the alphabet, so i = 27 gives 'b' again and each letter occurs thousands
    // of times.
    for (int i = 0; i < 100000; ++i)
        many.push_back(
            PlistValue::dictionary(toolDict(std::string(1, static_cast<char>('a' + i % 26)), "VLDLine")));
    struct Case {
        const char* name;
        PlistValue list;
        std::string letters;
    };
    const Case cases[] = {
        {"root no array", PlistValue::dictionary(toolDict("r", "VLDRectangle")), ""},
        {"entries no dictionaries",
         PlistValue::array({PlistValue::string("r"), PlistValue::integer(3),
                            PlistValue::dictionary(toolDict("r", "VLDRectangle"))}),
         "r"},
        {"key of several letters or none",
         toolArray({toolDict("ab", "VLDRectangle"), toolDict("", "VLDOval"), toolDict("c", "VLDCircle")}),
         "c"},
        {"image of four bytes", toolArray({tinyImage}), "i"},
    };
    for (const Case& c : cases) {
        // Joining the letters checks count, order and choice at once: a tool wrongly kept or
        // dropped changes the string.
        const VLDQuickKeyList tools = quickKeyToolsFromPropertyLists(c.list);
        std::string letters;
        for (const Ref<const VLDUserTool>& tool : tools)
            letters += static_cast<char>(tool->quickKey());
        EXPECT_EQ(letters, c.letters) << c.name;
    }
    EXPECT_FALSE(quickKeyToolsFromPropertyLists(toolArray({tinyImage})).front()->imageUserTool());
    // Reading keeps repeated letters; picking one tool for a letter is left to the keyboard when
    // it loads the list.
    EXPECT_EQ(quickKeyToolsFromPropertyLists(PlistValue::array(std::move(many))).size(), 100000u);
}

TEST_F(QuickKeysTest, ClearRecordsTheVersionOnlyAndNoLetterActsWhileDrawing) {
    recordQuickKeys({keyTool("r", "VLDRectangle")});
    VLDQuickKeyController& panel = shownPanel();
    panel.clearQuickKeysAction();
    PlistDictionary versionOnly;
    versionOnly.set("QuickKeysVersion", PlistValue::string("Version 1"));
    // Comparing the whole dictionary also proves that "UserTools" is absent, not stored as an
    // empty array.
    EXPECT_EQ(storedQuickKeys(), PlistValue::dictionary(versionOnly));
    EXPECT_TRUE(applicationQuickKeys().empty());
    EXPECT_FALSE(panel.quickKeysView().anyQuickKeysPresent());

    installApplicationQuickKeyTable();
    VLDQuickKeys::resetMemory();
    const Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 200, 200));
    // With no binding left the check reports the key as not handled, so the letter remains free
    // for the view.
    EXPECT_FALSE(VLDQuickKeys::checkQuickKeys(
        *view, platform::Event::keyEvent(platform::EventType::keyDown, {}, 0, 100, "r", "r", false, 0)));
    // Takes the table out again; it is shared by the process, and later tests would otherwise
    // start with it installed.
    installApplicationQuickKeyTable(false);
}

TEST_F(QuickKeysTest, TypingABoundLetterPicksTheToolAndASecondQuickPressHoldsIt) {
    ASSERT_TRUE(palettes->toolPanel().loadWindow());
    recordQuickKeys({keyTool("r", "VLDRectangle")});
    installApplicationQuickKeyTable();
    VLDQuickKeys::resetMemory();
    // Fixes the hold window at 1.5 * 0.5 = 0.75 seconds, whatever the machine's own setting is.
    // The second press, 0.7 after the first, falls inside it.
    platform::setDoubleClickInterval(0.5);
    const Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 200, 200));
    const auto press = [&](double at) {
        // The clock and the event's time move together, so the result does not depend on which of
        // the two is read.
        clock->setNow(at);
        return VLDQuickKeys::checkQuickKeys(
            *view, platform::Event::keyEvent(platform::EventType::keyDown, {}, 0, at, "r", "r", false, 0));
    };
    EXPECT_TRUE(press(100));
    EXPECT_EQ(palettes->toolPanel().currentGraphicClass(), "VLDRectangle");
    // One press picks the tool without holding it, which makes the change after the second press
    // the effect of that press.
    EXPECT_FALSE(palettes->toolPanel().holdButtonOnUse());
    EXPECT_TRUE(press(100.7)) << "within 1.5 double-click intervals";
    EXPECT_TRUE(palettes->toolPanel().holdButtonOnUse());
    installApplicationQuickKeyTable(false);
}

TEST_F(QuickKeysTest, TheImportFilterTakesOnlyQuickKeysFilesAndFolders) {
    const std::string good = xmlText(toolArray({toolDict("r", "VLDRectangle")}));
    PlistDictionary noKey = toolDict("", "VLDRectangle");
    // The long tip rules out the size check as the reason for refusal, leaving the empty key as
    // the cause.
    noKey.set("ToolTip", PlistValue::string("a tip long enough to pass the size check of the filter"));
    struct Case {
        const char* name;
        std::string text;
        bool enabled;
    };
    // Each refused file fails for a reason of its own: extension, length, root type, a first tool
    // without a key, no tools at all, or XML cut off before its closing tags. The spaces after the
    // empty array lift it over the size check, and "quick.PLIST" shows that the extension's case
    // does not matter.
    const Case cases[] = {
        {"quick.txt", good, true},
        {"quick.PLIST", good, true},
        {"quick.xml", good, false},
        {"short.txt", good.substr(0, 50), false},
        {"dictionary.txt", xmlText(PlistValue::dictionary(toolDict("r", "VLDRectangle"))), false},
        {"nokey.txt", xmlText(toolArray({noKey, toolDict("r", "VLDRectangle")})), false},
        {"empty.txt", xmlText(PlistValue::array({})) + std::string(60, ' '), false},
        {"broken.txt", good.substr(0, good.size() - 20), false},
    };
    for (const Case& c : cases) {
        writeText(root / c.name, c.text);
        EXPECT_EQ(VLDQuickKeyController::panelShouldEnableURL(root / c.name), c.enabled) << c.name;
    }
    // The "short.txt" case cuts the text at 50 characters, which tests the length only if the full
    // text is longer.
    EXPECT_EQ(good.size() > 50, true);
    // Folders stay enabled so that the user can move through them in the panel.
    EXPECT_TRUE(VLDQuickKeyController::panelShouldEnableURL(root)) << "a folder";
    EXPECT_FALSE(VLDQuickKeyController::panelShouldEnableURL(root / "missing.txt"));
}

TEST_F(QuickKeysTest, ImportTakesAFileOfToolsAndNothingElse) {
    recordQuickKeys({keyTool("r", "VLDRectangle")});
    VLDQuickKeyController& panel = shownPanel();
    const PlistValue before = storedQuickKeys();

    // No answer has been set for the open panel yet, so this run counts as a cancel.
    panel.importQuickKeysAction();
    EXPECT_EQ(panelsShown, 1);
    EXPECT_TRUE(openPanelFilterSet);
    EXPECT_EQ(storedQuickKeys(), before) << "cancelled";

    struct Case {
        const char* name;
        std::string text;
    };
    // Files the panel greys out, and one it takes that holds no usable tool.
    const Case unusable[] = {
        {"none.txt", xmlText(toolArray({toolDict("", "VLDOval")}))},
        {"root.txt", xmlText(PlistValue::dictionary(toolDict("o", "VLDOval")))},
        {"letters.txt", xmlText(toolArray({toolDict("ab", "VLDOval"), toolDict("cd", "VLDLine")}))},
    };
    // A file without a usable tool must not empty the list: the record and the bound letters both
    // stay, and no alert appears, because the XML itself is well formed.
    for (const Case& c : unusable) {
        alerts = 0;
        writeText(root / c.name, c.text);
        panelAnswer = root / c.name;
        panel.importQuickKeysAction();
        EXPECT_EQ(storedQuickKeys(), before) << c.name;
        EXPECT_EQ(boundLetters(), "r") << c.name;
        EXPECT_EQ(alerts, 0) << c.name;
    }
    writeText(root / "broken.txt", "<?xml version=\"1.0\"?><plist><array><dict><key>QuickKey");
    // Calls the reader directly, without a panel. Both failures return an empty list, so the alert
    // count is what tells bad XML from an unreadable file.
    EXPECT_TRUE(readQuickKeysFile(root / "broken.txt").empty());
    EXPECT_EQ(alerts, 1) << "a parse error shows its alert";
    EXPECT_TRUE(readQuickKeysFile(root / "missing.txt").empty());
    EXPECT_EQ(alerts, 1) << "an unreadable file shows none";

    writeText(root / "good.txt", xmlText(toolArray({toolDict("o", "VLDOval"), toolDict("l", "VLDLine")})));
    panelAnswer = root / "good.txt";
    panel.importQuickKeysAction();
    // Importing replaces the list and does not merge: r is unbound although the file says nothing
    // about it.
    EXPECT_EQ(boundLetters(), "ol");
    EXPECT_TRUE(key('o').userTool());
    EXPECT_FALSE(key('r').userTool());
    EXPECT_EQ(storedQuickKeys()["UserTools"].asArray()->size(), 2u);
    // The file's folder and name are offered by the next panel, the menu keys' too.
    EXPECT_EQ(app.menuKeysDirectory, root.string());
    EXPECT_EQ(app.menuKeysFile, "good.txt");
    // The export is run for the folder and name its panel offers, which come from the import just
    // made.
    panel.exportQuickKeysAction();
    EXPECT_EQ(offeredDirectory, root);
    EXPECT_EQ(offeredName, "good.txt");
}

TEST_F(QuickKeysTest, TheAddPopupOffersEveryPaletteAndTheOtherTools) {
    ASSERT_TRUE(palettes->toolPanel().loadWindow());
    VLDQuickKeyController& panel = shownPanel();
    const platform::Menu& popup = *panel.addPopupMenu();
    // The popup has a single item, "Add", and everything else hangs below it.
    ASSERT_EQ(popup.numberOfItems(), 1u);
    EXPECT_EQ(popup.itemAtIndex(0)->title(), "Add");
    const platform::Menu& tools = *popup.itemAtIndex(0)->submenu();
    ASSERT_EQ(tools.numberOfItems(), 8u) << "seven palettes and the other tools";
    // The first palette is the tool panel, with one item for each row of its matrix.
    EXPECT_EQ(tools.itemAtIndex(0)->submenu()->numberOfItems(),
              static_cast<std::size_t>(palettes->toolPanel().toolMatrix()->numberOfRows()));
    // The charting palette is not built here: its item stays, with nothing in it.
    ASSERT_TRUE(tools.itemAtIndex(1)->submenu());
    EXPECT_EQ(tools.itemAtIndex(1)->submenu()->numberOfItems(), 0u);
    EXPECT_EQ(tools.itemAtIndex(7)->title(), "Other");
    EXPECT_EQ(tools.itemAtIndex(7)->submenu()->numberOfItems(), 13u);
}

TEST_F(QuickKeysTest, ExportWritesWhatImportReadsBackAndNothingWithoutKeys) {
    VLDQuickKeyController& panel = shownPanel();
    // With an answer ready, a missing file can only mean that the export stopped for lack of keys,
    // not that the panel was cancelled.
    panelAnswer = root / "keys.txt";
    panel.exportQuickKeysAction();
    EXPECT_EQ(panelsShown, 0) << "no bound key: no panel";
    EXPECT_FALSE(std::filesystem::exists(root / "keys.txt"));

    PlistDictionary pictured = toolDict("o", "VLDOval");
    platform::PlistData image;
    ASSERT_TRUE(platform::archivedDataWithObject(toolArtworkNamed("VLDOvalTool").get(), &image, nullptr));
    pictured.set("Image", PlistValue::data(image));
    recordQuickKeys(quickKeyToolsFromPropertyLists(toolArray({pictured, toolDict("v", "ArrowActionTool")})));
    // The recorded list reaches the keys when the panel is shown again; the export needs bound
    // keys.
    panel.showWindow(&panel);
    panel.exportQuickKeysAction();
    EXPECT_EQ(panelsShown, 1);
    const VLDQuickKeyList back = readQuickKeysFile(root / "keys.txt");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(panel.quickKeysView().quickKeysMatch(back));
    EXPECT_TRUE(back.front()->imageUserTool()) << "the picture travels";
}

TEST_F(QuickKeysTest, TheButtonsFollowTheKeys) {
    writeFactory({toolDict("r", "VLDRectangle"), toolDict("o", "VLDOval")});
    VLDQuickKeyController& panel = shownPanel();
    // One letter for each button that is on, in a fixed order: factory, add, remove (D), clear and
    // export. "-A-CE" reads as add, clear and export on, the other two off.
    const auto states = [&panel] {
        const VLDQuickKeyController::ButtonStates& s = panel.buttonStates();
        return std::string(s.factory ? "F" : "-") + (s.add ? "A" : "-") + (s.remove ? "D" : "-") +
               (s.clear ? "C" : "-") + (s.exportKeys ? "E" : "-");
    };
    EXPECT_EQ(states(), "F----") << "no keys";
    panel.factoryQuickKeysAction();
    EXPECT_EQ(boundLetters(), "ro");
    EXPECT_EQ(states(), "---CE") << "the factory set shows";
    key('x').setSelectedQuickKey(true);
    // The selection is set on the key directly, so the panel is told to recompute its buttons
    // before they are read.
    panel.syncPanel();
    EXPECT_EQ(states(), "-A-CE") << "only an empty key selected: no Delete";
    // The empty x stays selected next to r. One selected key with a tool is enough to turn Delete
    // on and Clear off.
    key('r').setSelectedQuickKey(true);
    panel.syncPanel();
    EXPECT_EQ(states(), "-AD-E") << "a selected key holds a tool: no Clear";
    panel.deleteQuickKeysAction();
    EXPECT_EQ(boundLetters(), "o");
    EXPECT_EQ(states(), "FA-CE") << "a key changed: the factory set may come back";
}

TEST_F(QuickKeysTest, AddBindsTheChosenToolToTheEarliestSelectedLetter) {
    ASSERT_TRUE(palettes->toolPanel().loadWindow());
    VLDQuickKeyController& panel = shownPanel();
    key('q').setSelectedQuickKey(true);
    // q was selected first and stands in a higher row, yet c receives the tool: "earliest" means
    // alphabetical order.
    key('c').setSelectedQuickKey(true);
    platform::MenuItem rectangle{"Rectangle"};
    // Builds the tag as the popup does for its first palette, row times the step plus column.
    rectangle.setTag(VLDToolPanel::rowOfTool(8) * kToolMenuRowTagStep + VLDToolPanel::columnOfTool(8));
    panel.addUserToolAction(rectangle);
    ASSERT_TRUE(key('c').userTool());
    EXPECT_EQ(key('c').userTool()->classStringUserTool(), "VLDRectangle");
    EXPECT_EQ(key('c').userTool()->quickKey(), u'c');
    EXPECT_FALSE(key('q').userTool());
    EXPECT_EQ(boundLetters(), "c") << "recorded at once";

    platform::MenuItem reserved{"Reserved"};
    reserved.setTag(3600);
    // Selects c so that the second add has a target; without it an unchanged tool would prove
    // nothing about the tag 3600, which lies beyond the other tools' last tag, 3596.
    key('c').setSelectedQuickKey(true);
    panel.addUserToolAction(reserved);
    EXPECT_EQ(key('c').userTool()->classStringUserTool(), "VLDRectangle") << "a reserved tag does nothing";
}

} // namespace
