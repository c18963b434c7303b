/*
 * Drives the font map controller through the actions its controls send, with a fake window as the
 * view, and checks the rows, titles, set files and preferences that result. The fixture makes the
 * "Default" set active and attaches the window before a test, then undoes both, since the active
 * set and the alert handler live outside the fixture. Rows are entered by choosing file type and
 * direction first, which moves the focus to that map, so later calls depend on the ones before.
 * Saved state is checked by reading the files again. Two plain tests cover the naming of
 * duplicates and the text of conversion records without a controller.
 */
#include "panels/fontmaps/VLDFontMapController.h"
#include "panels/fontmaps/VLDFontAnalysis.h"

#include "document/DocumentFakes.h"
#include "exchange/fontmaps/FontMapTestSupport.h"
#include "model/VLDGraphic.h"
#include "preferences/AppHooksFakes.h"

#include "exchange/fontmaps/VLDCharacterMapSet.h"
#include "exchange/fontmaps/VLDFontMapFiles.h"
#include "foundation/VLDLocalization.h"

#include "platform/Alert.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/Pasteboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

// The window as the controller sees it: shown or not, and the file dialogs' answers.
class FakeFontMapWindow : public VLDFontMapPanelView {
public:
    void showPanelState() override { ++shows; }
    void setWindowShown(bool value) override { shown = value; }
    bool windowShown() const override { return shown; }
    VLDPaletteWindow* paletteWindow() override { return nullptr; }
    // Both dialogs ignore their arguments and give the stored answer. Until a test assigns a path
    // the answer is empty, as if the user had cancelled.
    std::optional<std::filesystem::path> chooseCharacterMapToOpen(const std::filesystem::path&) override {
        return openAnswer;
    }
    std::optional<std::filesystem::path> chooseCharacterMapToSave(const std::string&,
                                                                  const std::filesystem::path&) override {
        return saveAnswer;
    }
    // The call is counted and returns at once, so a test works the analysis afterwards through
    // panel.fontAnalysis().
    void runFontAnalysisSheet(VLDFontAnalysis&) override { ++sheets; }

    int shows = 0;
    int sheets = 0;
    bool shown = false;
    std::optional<std::filesystem::path> openAnswer;
    std::optional<std::filesystem::path> saveAnswer;
};

class FontMapPanelTest : public SupportFolderTest {
protected:
    // The base class is set up first here and torn down last below, so the steps in between run
    // while its support folder is in place.
    void SetUp() override {
        SupportFolderTest::SetUp();
        // Alerts are answered with their first button and their text is kept, so a test recognises
        // a refusal by the growth of alerts. The handler captures this and has to be taken off in
        // TearDown before the fixture is destroyed.
        answerAlertsWith([this](const platform::Alert& alert) {
            alerts.push_back(alert.messageText());
            return platform::kAlertFirstButtonReturn;
        });
        // The general pasteboard is reached through a static call and can hold data from an
        // earlier test, which would upset the check of its types.
        platform::Pasteboard::generalPasteboard()->clearContents();
        activate(loadFontMapSetNamed(std::string("Default")));
        // A fixed font list makes the results independent of the fonts on the machine. A name
        // outside these three counts as not installed.
        panel.setOSXFontNames({"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"});
        panel.setView(&window);
    }
    void TearDown() override {
        // The view is detached while window still exists, and the active set is dropped so that
        // the next test starts from its own.
        panel.setView(nullptr);
        setActiveFontMapSet(nullptr);
        answerAlertsWith(nullptr);
        SupportFolderTest::TearDown();
    }

    static void activate(Ref<VLDFontMapSet> set) { setActiveFontMapSet(std::move(set)); }
    std::filesystem::path setFile(const std::string& name) const {
        return supportFolder() / "FontMaps" / (name + ".plist");
    }
    // Focuses a map and enters a row through the controls.
    void enterRow(const std::string& fileType, const std::string& direction, const std::string& mapped,
                  const std::string& system) {
        // The order matters: type and direction pick the map, then font and name fill the fields
        // that the add action reads. If the map already has a row with the same key, that row is
        // replaced and the row count stays the same.
        panel.fileTypeFontMapPopupAction(fileType);
        panel.directionFontMapPopupAction(direction);
        panel.osxFontPopupAction(system);
        panel.mappedFontTextAction(mapped);
        panel.addRecordFontMapAction();
    }
    // Reads the focused map through the table's own cell method, so the result shows both which
    // rows are there and their order.
    std::vector<std::string> mappedColumn() const {
        std::vector<std::string> texts;
        for (std::size_t row = 0; row < panel.numberOfRows(); ++row)
            texts.push_back(panel.cellText(VLDFontMapColumn::mappedFontName, row));
        return texts;
    }

    // The fakes are declared before panel, so they are constructed before the controller and
    // outlive it on destruction.
    FakeAppHooks app;
    FakeFontMapWindow window;
    VLDFontMapController panel;
    std::vector<std::string> alerts;
};

} // namespace

TEST(VLDFontMapSetNames, DuplicatesCountUpWhateverTheFolderHolds) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fontmap-names-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto touch = [&folder](const std::string& name) {
        std::ofstream(folder / (name + ".plist")) << "x";
    };
    struct Case {
        const char* base;
        std::vector<std::string> stored;
        const char* expected;
    };
    // An existing copy suffix is dropped before counting: "Font Map Copy 002" becomes "Font Map",
    // both "Copy" and "Copy 002" are taken, so 003 follows. The suffix is recognised in any of the
    // letter cases tried, but " Copy" has nothing before it and is kept whole. Of the stored
    // files, "Office Copy.txt" does not take the name, because it is no .plist.
    const Case cases[] = {
        {"Font Map", {}, "Font Map Copy"},
        {"Font Map", {"Font Map Copy"}, "Font Map Copy 002"},
        {"Font Map", {"Font Map Copy", "Font Map Copy 002"}, "Font Map Copy 003"},
        {"Font Map Copy 002", {"Font Map Copy", "Font Map Copy 002"}, "Font Map Copy 003"},
        {"font map copy", {}, "font map Copy"},
        {" Copy", {}, " Copy Copy"},
        {"Office", {"Office Copy.txt"}, "Office Copy"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // A name with a dot is written as it stands, so a case can place a file of another type.
        // Other names get the .plist ending from touch.
        for (const std::string& name : c.stored)
            if (name.find('.') == std::string::npos)
                touch(name);
            else
                std::ofstream(folder / name) << "x";
        EXPECT_EQ(duplicateFontMapSetName(c.base, folder), c.expected) << c.base;
    }
    // A folder of more than 99 sets is still searched, so a duplicate never lands on an existing file.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (int n = 0; n < 120; ++n)
        touch("Set " + std::to_string(n));
    touch("Font Map Copy");
    EXPECT_EQ(duplicateFontMapSetName("Font Map", folder), "Font Map Copy 002");
    std::filesystem::remove_all(folder);
}

TEST_F(FontMapPanelTest, SetCommandsDuplicateRemoveAndRenameWithoutLosingAFile) {
    enterRow("svg", "Import", "Frutiger", "DejaVu Sans");
    // On "Default" the remove command is titled "Clear", because it empties that set and leaves it
    // as the target, as the end of this test shows.
    EXPECT_EQ(panel.setMenu().removeTitle, localizedAppString("Clear"));
    // A copy of "Default" is named from "Font Map". The duplicate becomes the target, so the next
    // call copies the copy, drops its suffix and counts on to 002 and then 003.
    panel.duplicateFontMapAction();
    EXPECT_EQ(panel.panelTarget()->nameFontMapSet(), "Font Map Copy");
    EXPECT_TRUE(std::filesystem::is_regular_file(setFile("Font Map Copy")));
    panel.duplicateFontMapAction();
    EXPECT_EQ(panel.panelTarget()->nameFontMapSet(), "Font Map Copy 002");
    panel.duplicateFontMapAction();
    EXPECT_EQ(panel.panelTarget()->nameFontMapSet(), "Font Map Copy 003");

    // Renaming onto a stored set is refused by the sheet's list and again when the name comes back.
    const std::vector<std::string> taken = panel.currentDashNames();
    EXPECT_NE(std::find(taken.begin(), taken.end(), "Font Map Copy"), taken.end());
    // The bytes are taken before the refused rename, because checking that the file exists would
    // not reveal that it had been overwritten.
    const std::string before = contents(setFile("Font Map Copy"));
    panel.addCurrentDashWithName("Font Map Copy");
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(panel.panelTarget()->nameFontMapSet(), "Font Map Copy 003");
    EXPECT_EQ(contents(setFile("Font Map Copy")), before);
    // A refused rename must also leave the source file in place, or the set would be lost under
    // both names.
    EXPECT_TRUE(std::filesystem::exists(setFile("Font Map Copy 003")));
    // Names that would leave the folder are refused too.
    panel.addCurrentDashWithName("../Escaped");
    EXPECT_EQ(alerts.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(supportFolder() / "Escaped.plist"));
    // A rename that is accepted moves the set: the new file appears and the old one is gone.
    panel.addCurrentDashWithName("Office");
    EXPECT_EQ(panel.panelTarget()->nameFontMapSet(), "Office");
    EXPECT_FALSE(std::filesystem::exists(setFile("Font Map Copy 003")));
    EXPECT_TRUE(std::filesystem::exists(setFile("Office")));

    // Remove moves the file to the trash and goes back to "Default"; Clear on "Default" empties it.
    panel.removeFontMapAction();
    EXPECT_FALSE(std::filesystem::exists(setFile("Office")));
    EXPECT_TRUE(std::filesystem::exists(dataHome / "Trash" / "files" / "Office.plist"));
    EXPECT_EQ(panel.panelTarget()->nameFontMapSet(), "Default");
    // The Frutiger row entered at the start is still here, since the commands in between worked on
    // the copies.
    EXPECT_FALSE(panel.panelTarget()->isEmptyFontMapSet());
    EXPECT_EQ(app.states.value("FontMapSetName").stringValue(), "Default");
    panel.removeFontMapAction();
    EXPECT_TRUE(panel.panelTarget()->isEmptyFontMapSet());
    EXPECT_FALSE(std::filesystem::exists(setFile("Default")));
    // The count is still two, so neither removing nor clearing put up an alert.
    EXPECT_TRUE(alerts.size() == 2u);
}

TEST_F(FontMapPanelTest, ChoosingASetActivatesItAndRecordsItsNameOnlyForSafeNames) {
    // The factory sets have to be on disk before the menu can offer "Wingdings".
    installFactoryFontMapSets();
    const VLDFontMapSetMenu menu = panel.setMenu();
    EXPECT_NE(std::find(menu.chooseTitles.begin(), menu.chooseTitles.end(), "Wingdings"),
              menu.chooseTitles.end());
    panel.chooseFontMapAction("Wingdings");
    EXPECT_EQ(activeFontMapSet()->nameFontMapSet(), "Wingdings");
    EXPECT_EQ(app.states.value("FontMapSetName").stringValue(), "Wingdings");
    // A name with path parts is refused before it takes effect: the active set and the recorded
    // preference both keep "Wingdings". Recording the name alone would leave the two out of step.
    panel.chooseFontMapAction("../../escape");
    EXPECT_EQ(activeFontMapSet()->nameFontMapSet(), "Wingdings");
    EXPECT_EQ(app.states.value("FontMapSetName").stringValue(), "Wingdings");
    // "Default" is offered, and the set shown is not.
    const VLDFontMapSetMenu chosen = panel.setMenu();
    // The counts are exact, so a "Default" listed twice would fail as well as a missing one.
    EXPECT_EQ(std::count(chosen.chooseTitles.begin(), chosen.chooseTitles.end(), "Default"), 1);
    EXPECT_EQ(std::count(chosen.chooseTitles.begin(), chosen.chooseTitles.end(), "Wingdings"), 0);
    EXPECT_EQ(chosen.nameTitle, "Wingdings");
    EXPECT_TRUE(chosen.renameEnabled);
}

// Import rows are keyed by the mapped name and export rows by the system font. The key decides
// between "Add" and "Replace", and the button is enabled when pressing it would change something.
TEST_F(FontMapPanelTest, TheAddButtonFollowsTheEnteredRow) {
    enterRow("svg", "Import", "Frutiger", "DejaVu Serif");
    enterRow("pdf", "Export", "HelveticaNeue", "DejaVu Sans");
    struct Case {
        const char* what;
        const char* fileType;
        const char* direction;
        const char* mapped;
        const char* system;
        const char* title;
        bool enabled;
    };
    // With Frutiger -> DejaVu Serif stored for import, Frutiger with DejaVu Sans offers "Replace",
    // while the identical pair offers it disabled. The key is compared with letter case, so
    // "frutiger" is a new row. For export, "Other" with DejaVu Sans finds the HelveticaNeue row by
    // its font.
    const Case cases[] = {
        {"a new import name", "svg", "Import", "Univers", "DejaVu Sans", "Add", true},
        {"an import row with another font", "svg", "Import", "Frutiger", "DejaVu Sans", "Replace", true},
        {"the import row exactly", "svg", "Import", "Frutiger", "DejaVu Serif", "Replace", false},
        {"the mapped name in another case", "svg", "Import", "frutiger", "DejaVu Serif", "Add", true},
        {"an export row keyed by its font", "pdf", "Export", "Other", "DejaVu Sans", "Replace", true},
        {"the export row exactly", "pdf", "Export", "HelveticaNeue", "DejaVu Sans", "Replace", false},
        {"no mapped name", "svg", "Import", "", "DejaVu Serif", nullptr, false},
    };
    for (const Case& c : cases) {
        panel.fileTypeFontMapPopupAction(c.fileType);
        panel.directionFontMapPopupAction(c.direction);
        panel.osxFontPopupAction(c.system);
        panel.mappedFontTextAction(c.mapped);
        // A null title means that the case does not settle the title and checks the enabled state
        // alone.
        if (c.title) {
            EXPECT_EQ(panel.addButtonTitle(), localizedAppString(c.title)) << c.what;
        }
        EXPECT_EQ(panel.addButtonEnabled(), c.enabled) << c.what;
    }
    // Replace changes the row in place.
    enterRow("svg", "Import", "Frutiger", "DejaVu Sans Mono");
    // The SVG import map had one row and still has one, now with the new font.
    EXPECT_EQ(panel.numberOfRows(), 1u);
    EXPECT_EQ(panel.cellText(VLDFontMapColumn::osxFontName, 0), "DejaVu Sans Mono");
    EXPECT_EQ(panel.keyColumn(), VLDFontMapColumn::mappedFontName);
}

TEST_F(FontMapPanelTest, SelectingRowsFillsTheFieldsOnlyFromRowsThePopUpCanShow) {
    enterRow("svg", "Import", "Frutiger", "DejaVu Serif");
    enterRow("svg", "Import", "Univers", "DejaVu Sans");
    // This becomes row 2, a row with a mapped name but no system font.
    panel.panelTarget()->recordUnmappedFont("Gill", kDocumentTypeSVG, kFontMapDirectionImport);
    const Ref<VLDFontMap> map = panel.focusFontMap();
    // The font is set on the record directly, because this face is not in the list given to the
    // panel.
    map->fontMapRecords()[1]->setOSXNameFontMap(std::string("Not Installed Face"));
    // Both fields get values that no row holds, so a field left alone can be told from one that
    // was filled.
    panel.osxFontPopupAction("DejaVu Sans Mono");
    panel.mappedFontTextAction("typed");

    // The font of row 1 is missing from the pop-up. Filling the name alone would pair "Univers"
    // with a font from elsewhere, so neither field changes.
    panel.tableViewSelectionDidChange({1});
    EXPECT_EQ(panel.osxFontTitle(), "DejaVu Sans Mono");
    EXPECT_EQ(panel.mappedFontText(), "typed");
    panel.tableViewSelectionDidChange({0});
    EXPECT_EQ(panel.osxFontTitle(), "DejaVu Serif");
    EXPECT_EQ(panel.mappedFontText(), "Frutiger");
    // A recorded row without a font offers its name to map.
    panel.tableViewSelectionDidChange({2});
    EXPECT_EQ(panel.cellText(VLDFontMapColumn::osxFontName, 2), localizedAppString("Embedded Glyph"));
    EXPECT_EQ(panel.mappedFontText(), "Gill");
    // Row 9 lies past the three rows and gives the empty cell text.
    EXPECT_EQ(panel.cellText(VLDFontMapColumn::mappedFontName, 9), std::string(kEmptyFontMapCell));
}

TEST_F(FontMapPanelTest, RowsTravelUnderTheirOwnTypeAndADropMovesOnlyBetweenRows) {
    for (const char* name : {"A", "B", "C", "D"})
        enterRow("svg", "Import", name, "DejaVu Sans");
    // The flag is true for a drop onto a row and false for one between rows. acceptDrop checks it
    // again, so a refused drop leaves the order untouched.
    EXPECT_FALSE(panel.validateDrop(true));
    EXPECT_TRUE(panel.validateDrop(false));
    const std::optional<std::vector<std::uint8_t>> dragged = panel.rowsData({0, 1});
    ASSERT_TRUE(dragged);
    EXPECT_FALSE(panel.acceptDrop(*dragged, 3, true));
    EXPECT_EQ(mappedColumn(), (std::vector<std::string>{"A", "B", "C", "D"}));
    // The target row is counted before the dragged rows are taken out. Moving A and B to 3 means
    // "before D", which gives C, A, B, D and not C, D, A, B.
    EXPECT_TRUE(panel.acceptDrop(*dragged, 3, false));
    EXPECT_EQ(mappedColumn(), (std::vector<std::string>{"C", "A", "B", "D"}));

    // Cut and paste into another map: the rows leave one map and join the other without taking its rows.
    panel.tableViewSelectionDidChange({1, 2});
    panel.cutFontMapAction();
    EXPECT_EQ(mappedColumn(), (std::vector<std::string>{"C", "D"}));
    const Ref<platform::Pasteboard> general = platform::Pasteboard::generalPasteboard();
    // Cut offers the rows under their own type and no other, so there is no plain text for another
    // program to paste.
    EXPECT_EQ(general->types(), std::vector<std::string>{std::string(kRowFontMapPasteboardType)});
    enterRow("pdf", "Import", "X", "DejaVu Sans");
    enterRow("pdf", "Import", "Y", "DejaVu Sans");
    enterRow("pdf", "Import", "Z", "DejaVu Sans");
    // Pasted rows go before the last selected row.
    panel.tableViewSelectionDidChange({1});
    EXPECT_TRUE(panel.pasteEnabled());
    panel.pasteFontMapAction();
    EXPECT_EQ(mappedColumn(), (std::vector<std::string>{"X", "A", "B", "Y", "Z"}));
    EXPECT_EQ(panel.focusFontMap()->fileTypeFontMap(), kDocumentTypePDF);
    // The set holds the SVG and the PDF import map. Pasting used the focused map and made no third
    // one.
    EXPECT_EQ(panel.panelTarget()->fontMapSet().size(), 2u);

    // What another program put under the type is checked: a malformed row list changes nothing.
    struct Case {
        const char* what;
        std::string data;
    };
    // The last case begins with an empty dictionary before the bad entry. The list must be checked
    // as a whole, because inserting row by row would leave that first row behind.
    const Case bad[] = {
        {"not a property list", "rows"},
        {"rows that are no list", "<plist><dict><key>FontMapRecords</key><string>x</string></dict></plist>"},
        {"a row that is no dictionary",
         "<plist><dict><key>FontMapRecords</key><array><dict/><integer>3</integer></array></dict></plist>"},
    };
    for (const Case& c : bad) {
        general->clearContents();
        general->setData(std::vector<std::uint8_t>(c.data.begin(), c.data.end()), kRowFontMapPasteboardType);
        panel.pasteFontMapAction();
        EXPECT_EQ(mappedColumn(), (std::vector<std::string>{"X", "A", "B", "Y", "Z"})) << c.what;
        EXPECT_FALSE(panel.acceptDrop(std::vector<std::uint8_t>(c.data.begin(), c.data.end()), 0, false))
            << c.what;
    }
    // Every edit was written.
    const Ref<VLDFontMapSet> stored = loadFontMapSetNamed(std::string("Default"));
    EXPECT_EQ(stored->fontMapWithFileType(kDocumentTypePDF, kFontMapDirectionImport)->fontMapRecords().size(),
              5u);
}

TEST_F(FontMapPanelTest, CharacterMapsAndTheEmbeddedGlyphChoice) {
    enterRow("svg", "Import", "Symbol", "DejaVu Sans");
    const Ref<VLDFontMapRecord> row = panel.focusFontMapRecord();
    ASSERT_TRUE(row);
    // The flag is turned on first so that its clearing can be seen: choosing a character map and
    // using embedded glyphs exclude each other.
    row->setUseEmbeddedGlyphs(true);
    panel.setCharacterMapWithName(std::string("Symbol"));
    EXPECT_EQ(row->characterMapName(), "Symbol");
    EXPECT_FALSE(row->useEmbeddedGlyphs());
    EXPECT_EQ(panel.shownCharacterMap(), "Symbol");
    EXPECT_TRUE(panel.characterMapItemsEnabled());
    row->setUseEmbeddedGlyphs(true);
    // Taking the map away does not touch the flag. It stays at the true set one line earlier, and
    // the map items are then disabled.
    panel.setCharacterMapWithName(std::nullopt);
    EXPECT_EQ(row->characterMapName(), std::nullopt);
    EXPECT_TRUE(row->useEmbeddedGlyphs());
    EXPECT_FALSE(panel.characterMapItemsEnabled());

    // The check box: the preference with no row selected, the row's own flag with one.
    struct Case {
        const char* what;
        const char* fileType;
        const char* direction;
        std::set<std::size_t> rows;
        bool enabled;
        const char* title;
    };
    // The box is enabled for SVG import alone among these cases. The selection does not affect
    // that but changes the title, from the general preference to the flag of the row.
    const Case cases[] = {
        {"PDF import", "pdf", "Import", {}, false, "Prefer Embedded Glyphs"},
        {"SVG export", "svg", "Export", {}, false, "Prefer Embedded Glyphs"},
        {"SVG import without a row", "svg", "Import", {}, true, "Prefer Embedded Glyphs"},
        {"SVG import with its row", "svg", "Import", {0}, true, "Use Embedded Glyphs"},
    };
    for (const Case& c : cases) {
        panel.fileTypeFontMapPopupAction(c.fileType);
        panel.directionFontMapPopupAction(c.direction);
        panel.tableViewSelectionDidChange(c.rows);
        EXPECT_EQ(panel.embeddedGlyphsEnabled(), c.enabled) << c.what;
        EXPECT_EQ(panel.embeddedGlyphsTitle(), localizedAppString(c.title)) << c.what;
        // A disabled box also has to read as off, whatever the preference or a row says.
        if (!c.enabled) {
            EXPECT_FALSE(panel.embeddedGlyphsOn()) << c.what;
        }
    }
    panel.tableViewSelectionDidChange({});
    // With no row selected the action writes the preference. The row's flag is true from the
    // earlier step, not from this call.
    panel.useEmbeddedGlyphsAction(true);
    EXPECT_EQ(app.states.value("PreferEmbeddedGlyphs").stringValue(), "YES");
    EXPECT_TRUE(panel.embeddedGlyphsOn());
    EXPECT_TRUE(row->useEmbeddedGlyphs());
    panel.tableViewSelectionDidChange({0});
    // With the row selected the action changes that row, and the preference keeps its "YES".
    panel.useEmbeddedGlyphsAction(false);
    EXPECT_FALSE(row->useEmbeddedGlyphs());
    EXPECT_EQ(app.states.value("PreferEmbeddedGlyphs").stringValue(), "YES");
    panel.tableViewSelectionDidChange({});
    panel.useEmbeddedGlyphsAction(false);
    // Turning the preference off removes the value and stores no "NO", so code reading it must
    // take a missing value as off.
    EXPECT_TRUE(app.states.value("PreferEmbeddedGlyphs").isNull());
}

// The preview lists the entered Import row's map, titled with the row's system font; without a map, or
// outside Import, there is nothing to list.
TEST_F(FontMapPanelTest, ThePreviewListsTheEnteredRowsMapInItsSystemFont) {
    enterRow("svg", "Import", "Symbol", "DejaVu Sans");
    EXPECT_EQ(panel.charMapPreviewMenu().title, localizedAppString("Preview"));
    EXPECT_FALSE(panel.charMapPreviewMenu().map) << "the row has no map yet";
    panel.setCharacterMapWithName(std::string("Symbol"));
    const VLDFontMapController::CharMapPreview preview = panel.charMapPreviewMenu();
    EXPECT_EQ(preview.title, localizedAppString("Preview") + " -> DejaVu Sans");
    ASSERT_TRUE(preview.map);
    // The preview is compared with the entry of the shared set, the same one the row refers to by
    // name.
    EXPECT_EQ(preview.map, sharedCharacterMapSet()->characterMapWithName("Symbol"));
    EXPECT_EQ(preview.fontName, "DejaVu Sans");
    // The code in the font is written with four hex digits and the character with eight, followed
    // by a space.
    EXPECT_EQ(VLDCharacterMap::previewEntryText(0x61, 0x3b1), "0x0061 -> 0x000003b1 ");

    // The row is found by the text in the name field, so changing that text is enough to lose the
    // preview and typing "Symbol" brings it back.
    panel.mappedFontTextAction("Not A Row");
    EXPECT_FALSE(panel.charMapPreviewMenu().map) << "no row of that name";
    panel.mappedFontTextAction("Symbol");
    panel.directionFontMapPopupAction("Export");
    EXPECT_FALSE(panel.charMapPreviewMenu().map) << "Export rows have no preview";
}

TEST_F(FontMapPanelTest, RemovingACharacterMapLeavesOtherRowsNamesAndFactoryMapsComeBack) {
    // Two rows refer to the same map. The second is entered last, so it is the one the remove
    // action works on.
    enterRow("svg", "Import", "Other Symbol", "DejaVu Sans");
    panel.setCharacterMapWithName(std::string("Symbol"));
    enterRow("svg", "Import", "Symbol", "DejaVu Sans");
    panel.setCharacterMapWithName(std::string("Symbol"));
    // Removal clears the name on the entered row and leaves the other row's reference, which still
    // resolves because "Symbol" is a factory map and is there again with its 140 entries.
    panel.removeCharacterMapAction();
    EXPECT_EQ(panel.focusFontMapRecord()->characterMapName(), std::nullopt);
    EXPECT_EQ(panel.focusFontMap()->fontMapRecordWithMappedName("Other Symbol")->characterMapName(),
              "Symbol");
    EXPECT_EQ(panel.characterMapTitles(),
              (std::vector<std::string>{"Wolfram Mathematica", "Wingdings", "Symbol"}));
    EXPECT_EQ(sharedCharacterMapSet()->characterMapWithName("Symbol")->entryCount(), 140u);

    // A map opened from a file is added even under a name that exists; a file that is no map is refused.
    writeText(dataHome / "mine.txt",
              "<plist><dict><key>NameCharacterMap</key><string>Wingdings</string><key>CharMaps</key><array>"
              "<array><string>263A</string><string>4A</string></array></array></dict></plist>");
    writeText(dataHome / "broken.plist", "<plist><array/></plist>");
    // The content decides what is accepted: the .txt file holds a valid map and is added, while
    // the .plist file holds a bare array and causes the one alert.
    window.openAnswer = dataHome / "mine.txt";
    panel.openCharacterMapAction();
    window.openAnswer = dataHome / "broken.plist";
    panel.openCharacterMapAction();
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(panel.characterMapTitles(),
              (std::vector<std::string>{"Wolfram Mathematica", "Wingdings", "Symbol", "Wingdings"}));
    // Two maps are now called "Wingdings". The lookup still finds the factory map with 221
    // entries, not the opened one with its single entry, so existing rows keep their meaning.
    EXPECT_EQ(sharedCharacterMapSet()->characterMapWithName("Wingdings")->entryCount(), 221u);

    // Save writes the entered row's map to the file chosen.
    panel.setCharacterMapWithName(std::string("Symbol"));
    window.saveAnswer = dataHome / "symbol-export.plist";
    panel.saveCharacterMapAction();
    // The file is read into a fresh map, which shows that the export can be loaded again. The
    // letters a, b and c become alpha, beta and chi.
    VLDCharacterMap saved;
    saved.loadPropertyListRepresentation(readList(dataHome / "symbol-export.plist"));
    EXPECT_EQ(saved.charMapString("abc"), "\u03B1\u03B2\u03C7");
}

TEST_F(FontMapPanelTest, TheMenuCommandTogglesThePanelAndItsCheckMark) {
    std::vector<bool> marks;
    panel.setVisibilityObserver([&marks](bool shown) { marks.push_back(shown); });
    panel.showVLDFontMapPaletteAction();
    EXPECT_TRUE(window.shown);
    panel.showVLDFontMapPaletteAction();
    EXPECT_FALSE(window.shown);
    panel.showVLDFontMapPaletteAction();
    // Closing the window from its own controls bypasses the menu command, so the controller
    // reports it to the observer here. Without the fourth mark the menu would keep its check.
    panel.windowWillClose();
    EXPECT_EQ(marks, (std::vector<bool>{true, false, true, false}));
    // Loading the panel wrote the factory sets.
    EXPECT_TRUE(std::filesystem::exists(setFile("Wingdings")));
}

TEST_F(FontMapPanelTest, TheWindowIsMadeOnTheFirstShowOnly) {
    // The fixture has already attached the window, so it is taken off to get back to the state
    // before the first show.
    panel.setView(nullptr);
    int made = 0;
    // The maker itself attaches the view. It runs when the panel is first shown, and setting it
    // makes nothing yet.
    panel.setWindowMaker([this, &made] {
        ++made;
        panel.setView(&window);
    });
    EXPECT_FALSE(panel.windowHasLoaded());
    panel.showVLDFontMapPaletteAction();
    EXPECT_TRUE(window.shown);
    panel.showVLDFontMapPaletteAction();
    panel.showVLDFontMapPaletteAction();
    EXPECT_TRUE(window.shown);
    // The second call hides the window and the third shows it again, both with the window already
    // made.
    EXPECT_EQ(made, 1);
    // The maker holds a reference to the local variable made, so it is removed before that
    // variable goes out of scope.
    panel.setWindowMaker({});
}

TEST(VLDFontConversionRecordReport, ReasonBitsReadAsTheirTextsInOrder) {
    struct Case {
        std::int32_t bits;
        std::string text;
    };
    // Texts follow the order of the bits, and a space ends each of them, the last included. 0xC0
    // is 0x40 for embedded glyphs plus 0x80 for the guess. 0x100 has no text and adds nothing.
    const Case cases[] = {
        {0, ""},
        {0x12, localizedAppString("OS X Font Match") + " " + localizedAppString("Mapped Font Used") + " "},
        {0xC0,
         localizedAppString("Embedded Font Glyphs Used") + " " + localizedAppString("Font Guess Used") + " "},
        {0x100, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            VLDFontConversionRecord(std::nullopt, std::nullopt, c.bits, std::nullopt).reportDerivation(),
            c.text)
            << c.bits;
    const VLDFontConversionRecord record(std::string("Frutiger"), std::nullopt, 0x40, std::nullopt);
    EXPECT_EQ(record.reportOSXFontFamilyName(), localizedAppString("None"));
    EXPECT_TRUE(record.embeddedGlyphsUsed());
}

TEST_F(FontMapPanelTest, TheAnalysisSheetListsAnImportsFontsAndMapsTheUncoveredOnes) {
    // This upper-case row goes into the SVG map for the check at the end. The sheet itself works
    // on the PDF map, which starts empty.
    enterRow("svg", "Import", "FRUTIGER", "DejaVu Sans");
    FakeDocumentAppHooks services;
    Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive, {"g0", "g1", "g2"});
    const Ref<VLDDocument> drawing = documentWithLayers({layer});
    // The graphics are taken by reference, so the records set on them are the ones found through
    // the drawing.
    const std::vector<Ref<VLDGraphic>>& graphics = layer->layerGraphics();
    graphics[0]->setFontConversionRecord(platform::make<VLDFontConversionRecord>(
        std::string("Frutiger"), std::string("DejaVu Sans"), 0x12, std::nullopt));
    graphics[1]->setFontConversionRecord(platform::make<VLDFontConversionRecord>(
        std::string("Univers"), std::string("DejaVu Sans"), 0x05, std::nullopt));
    graphics[2]->setFontConversionRecord(
        platform::make<VLDFontConversionRecord>(std::string("Gill"), std::nullopt, 0x40, std::nullopt));

    // This one call focuses the PDF import map, gathers the records of the drawing and runs the
    // sheet.
    panel.syncFontMapPanelWithFileType(kDocumentTypePDF, kFontMapDirectionImport, drawing.get());
    EXPECT_EQ(window.sheets, 1);
    VLDFontAnalysis& sheet = *panel.fontAnalysis();
    ASSERT_TRUE(sheet.isRunning());
    EXPECT_TRUE(panel.focusFontMap()) << "the focused map exists for the sheet";
    EXPECT_EQ(sheet.fileTypeText(), "pdf");
    EXPECT_EQ(sheet.numberOfRows(), 3u);
    EXPECT_EQ(sheet.cellText(VLDFontAnalysisColumn::derivation, 0),
              localizedAppString("OS X Font Match") + " " + localizedAppString("Mapped Font Used") + " ");
    EXPECT_EQ(sheet.cellText(VLDFontAnalysisColumn::characterMap, 0), localizedAppString("None"));

    // The empty PDF map covers nothing, so any selection may be mapped.
    sheet.tableViewSelectionDidChange({0});
    EXPECT_TRUE(sheet.toMapEnabled());
    sheet.toMapAction();
    EXPECT_EQ(mappedColumn(), std::vector<std::string>{"Frutiger"});

    // With rows in the map, only a selection holding an uncovered row may be mapped.
    struct Case {
        std::set<std::size_t> rows;
        bool enabled;
    };
    // Frutiger is now covered, Univers and Gill are not. So {0} is disabled, while {0, 1} is
    // enabled because of Univers. An empty selection has nothing to map.
    const Case cases[] = {{{}, false}, {{0}, false}, {{0, 1}, true}, {{2}, true}};
    for (const Case& c : cases) {
        sheet.tableViewSelectionDidChange(c.rows);
        EXPECT_EQ(sheet.toMapEnabled(), c.enabled) << c.rows.size();
    }
    sheet.tableViewSelectionDidChange({0, 2});
    sheet.toMapAction();
    // Mapping takes the whole selection once it is allowed, so the covered Frutiger row is added a
    // second time next to Gill.
    EXPECT_EQ(mappedColumn(), (std::vector<std::string>{"Frutiger", "Frutiger", "Gill"}));
    // The Gill record has bit 0x40 and no system font, so its new row is set to use embedded
    // glyphs.
    EXPECT_TRUE(panel.focusFontMap()->fontMapRecordWithMappedName("Gill")->useEmbeddedGlyphs());
    EXPECT_FALSE(sheet.toMapEnabled());
    // Written to the set's file.
    EXPECT_EQ(loadFontMapSetNamed(std::string("Default"))
                  ->fontMapWithFileType(kDocumentTypePDF, kFontMapDirectionImport)
                  ->fontMapRecords()
                  .size(),
              3u);
    sheet.okFontAnalysisAction();
    EXPECT_FALSE(sheet.isRunning());
    EXPECT_EQ(sheet.numberOfRows(), 0u);

    // Letter case aside, the SVG map's row covers the same font.
    const Ref<VLDFontMap> svg =
        panel.panelTarget()->fontMapWithFileType(kDocumentTypeSVG, kFontMapDirectionImport);
    // FRUTIGER covers Frutiger here, although the add button tells names apart by letter case.
    // Univers has no row in the SVG map under any spelling.
    EXPECT_TRUE(
        VLDFontAnalysis::rowIsInFontMap(*graphics[0]->fontConversionRecord(), *svg, kFontMapDirectionImport));
    EXPECT_FALSE(
        VLDFontAnalysis::rowIsInFontMap(*graphics[1]->fontConversionRecord(), *svg, kFontMapDirectionImport));
}
