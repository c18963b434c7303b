// The Ruler Style panel on a drawing window and on the default, its named styles file, and the grids
// panel's link to the rulers.

#include "window/RulerFixture.h"

#include "canvas/grids/VLDGrid.h"
#include "canvas/grids/VLDGridPair.h"
#include "foundation/VLDFineScale.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDRulerPanel.h"

#include "platform/Alert.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"
#include "platform/StoredFileLimit.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using platform::PlistValue;
using platform::Ref;

namespace {

// Turns text into the byte vector that the named styles reader takes; bytes such as 0xff pass
// through unchanged.
std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Reads in binary so that two versions can be compared byte for byte. A file that cannot be opened
// yields an empty string.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Gives each test a panel of its own and a private data folder, so that saved styles never touch
// the user's real file. What tests share with the rest of the process (the default style, the
// stored defaults, the environment variable, the alert handler) is put back in TearDown.
class VLDRulerPanelTest : public RulerFixture {
protected:
    void SetUp() override {
        RulerFixture::SetUp();
        // The fixture's address makes the folder name. An address can come round again in a later
        // test or run, so any old folder of that name is deleted first.
        folder = std::filesystem::temp_directory_path() /
                 ("ruler-panel-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(folder);
        const char* old = std::getenv("XDG_DATA_HOME");
        // Copied at once, because the pointer from getenv may stop being valid when setenv runs.
        // The optional also tells an unset variable from one set to nothing, and TearDown restores
        // either.
        oldDataHome = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        // Comes after the variable is set, so that the directories are made inside the private
        // folder.
        std::filesystem::create_directories(VLDRulerPanel::namedRulerStylesFileName().parent_path());
        // A copy, because a panel without a document edits the shared default in place.
        savedDefault = sharedDefaultRulerStyle()->copy();
        panel = platform::make<VLDRulerPanel>();
        // In points, a width passed to the panel is the width in the style: 30 stays 30.
        panel->fineScale()->changeUnitsFineScale(VLDUnits::points());
        panel->fineScale()->setPrecisionFineScale(1);
        // Answers every alert with 0 and counts it, so no test waits for a user.
        answerAlertsWith([this](const platform::Alert&) {
            ++alerts;
            return 0;
        });
    }
    void TearDown() override {
        // The handler captures this, so it must go before the fixture is destroyed.
        answerAlertsWith(nullptr);
        panel->setInspectingDocument(nullptr);
        panel = nullptr;
        // Copies the old settings into the existing shared object instead of replacing it, so that
        // others who hold it see them too.
        copyRulerStyleSettings(*sharedDefaultRulerStyle(), *savedDefault);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(
            std::string(kRulerStyleDefaultsKey));
        if (oldDataHome)
            setenv("XDG_DATA_HOME", oldDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(folder);
        RulerFixture::TearDown();
    }

    std::filesystem::path folder;
    std::optional<std::string> oldDataHome;
    Ref<VLDRulerStyle> savedDefault;
    Ref<VLDRulerPanel> panel;
    int alerts = 0;
};

TEST_F(VLDRulerPanelTest, AWidthChangeRebuildsTheRulersAndUndoRebuildsBack) {
    panel->setInspectingDocument(document.get());
    platform::UndoManager& undo = *document->undoManager();
    // Clears whatever the fixture's set-up left on the stack, so that the one undo below takes
    // back the width change and nothing else.
    undo.removeAllActions();
    panel->rulerWidthAction(30);
    EXPECT_EQ(vertical().frame().size.width, 30);
    EXPECT_EQ(controller->graphicScrollView()->contentView().frame().origin.x, 30)
        << "the clip view made room";
    EXPECT_TRUE(ruler().rulerStyle().attributeUsed());
    EXPECT_EQ(undo.undoActionName(), "Change Ruler Width");
    // Undo must restore the style and also lay out the window again: the ruler view and the clip
    // view's origin both return from 30 to 18.
    undo.undo();
    EXPECT_EQ(ruler().rulerStyle().widthVerticalRuler(), 18);
    EXPECT_EQ(vertical().frame().size.width, 18);
    EXPECT_EQ(controller->graphicScrollView()->contentView().frame().origin.x, 18);
    undo.redo();
    EXPECT_EQ(vertical().frame().size.width, 30);
}

TEST_F(VLDRulerPanelTest, WithoutADrawingTheDefaultChangesAloneWithoutUndoOrWriting) {
    // No document has been set on the panel, so the change goes to the shared default style. It is
    // neither an undo step nor written to the stored defaults or the styles file.
    panel->rulerWidthAction(30);
    EXPECT_EQ(sharedDefaultRulerStyle()->widthVerticalRuler(), 30);
    EXPECT_EQ(ruler().rulerStyle().widthVerticalRuler(), 18) << "the open window keeps its own";
    EXPECT_FALSE(document->undoManager()->canUndo());
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults()
                    .objectForKey(std::string(kRulerStyleDefaultsKey))
                    .isNull());
    EXPECT_FALSE(std::filesystem::exists(VLDRulerPanel::namedRulerStylesFileName()));
}

TEST_F(VLDRulerPanelTest, ASavedStyleComesFirstAndIsRecognisedWhateverItsTicks) {
    panel->setInspectingDocument(document.get());
    panel->addCurrentDashWithName("Narrow");
    panel->rulerWidthAction(40);
    panel->addCurrentDashWithName("Wide");
    panel->syncPanel();
    ASSERT_EQ(panel->panelState().namedStyles, (std::vector<std::string>{"Wide", "Narrow"}));
    // The panel finds the selection by comparing settings: the ruler still has the width of 40
    // just saved as "Wide", which is entry 0. A style already in the list can be removed but not
    // saved again.
    EXPECT_EQ(panel->panelState().selectedNamedStyle, std::optional<std::size_t>(0));
    EXPECT_TRUE(panel->panelState().removeEnabled);
    EXPECT_FALSE(panel->panelState().saveEnabled);
    EXPECT_EQ(panel->currentDashNames(), (std::vector<std::string>{"Wide", "Narrow"}));

    // Changes only the ticks. The match with "Wide" must survive, since the comparison leaves them
    // out.
    panel->tickPatternPopUpAction("Sixteenths");
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().selectedNamedStyle, std::optional<std::size_t>(0)) << "ticks do not count";

    const int beeps = platform::Sound::beepCount();
    panel->addCurrentDashWithName("Wide");
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 1) << "a name in use";

    // The file holds both, newest first, and a new panel reads them back.
    const Ref<VLDRulerPanel> other = platform::make<VLDRulerPanel>();
    // Two entries also show that the refused second "Wide" was not added to the file.
    ASSERT_EQ(other->localNamedRulerStyles().size(), 2u);
    EXPECT_EQ(*other->localNamedRulerStyles()[0]->nameRulerStyle(), "Wide");

    // "Narrow" was saved at the starting width of 18. Choosing it applies that width to the ruler
    // and makes it the style that the removal below takes out.
    panel->selectRulerStyleAction("Narrow");
    EXPECT_EQ(vertical().frame().size.width, 18);
    panel->syncPanel();
    panel->removeRulerStyleAction();
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().namedStyles, std::vector<std::string>{"Wide"});
}

TEST_F(VLDRulerPanelTest, TheLogPatternsAreNotOffered) {
    panel->setInspectingDocument(document.get());
    panel->syncPanel();
    const std::vector<std::string>& titles = panel->panelState().tickTitles;
    EXPECT_EQ(titles.size(), 10u);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Log"), 0);
    // Asking for the title anyway changes nothing: the ruler keeps quarters.
    panel->tickPatternPopUpAction("Log");
    EXPECT_EQ(ruler().rulerStyle().tickPattern()->tickPatternStyle(), kTickPatternQuarters);
    // Set directly on the ruler's tick pattern, since the panel's own action does not accept it.
    ruler().rulerStyle().tickPattern()->setTickPatternStyle(kTickPatternLog);
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().tickTitle, "") << "a log pattern has no item";
}

TEST_F(VLDRulerPanelTest, MetricUnitsShowTheFactoryWidthInMillimetres) {
    panel->fineScale()->changeUnitsFineScale(VLDUnits::mm());
    panel->fineScale()->setPrecisionFineScale(2);
    panel->setInspectingDocument(document.get());
    panel->syncPanel();
    // The factory width of 18 points is a quarter of an inch at 72 points to the inch, and 25.4 /
    // 4 = 6.35 mm. Twice that, 12.7 mm, comes back as 36 points.
    EXPECT_NEAR(panel->panelState().rulerWidth, 6.35, 1e-9);
    panel->rulerWidthAction(6.35 * 2);
    EXPECT_NEAR(ruler().rulerStyle().widthVerticalRuler(), 36, 1e-9);
}

TEST_F(VLDRulerPanelTest, BadNamedStyleFilesReadAsEmptyOrPartialLists) {
    // Broken input gives an empty list: first XML cut off inside its closing tag, then 300 bytes
    // that form no property list.
    EXPECT_TRUE(VLDRulerPanel::namedRulerStylesFromData(bytesOf("<plist><array/></pl")).empty());
    EXPECT_TRUE(VLDRulerPanel::namedRulerStylesFromData(bytesOf(std::string(300, '\xff'))).empty());
    const auto dataOf = [](const PlistValue& value) {
        platform::PlistData data;
        platform::PropertyListSerialization::dataFromPropertyList(value, platform::PropertyListFormat::xml,
                                                                  &data, nullptr);
        return std::vector<std::uint8_t>(data.begin(), data.end());
    };
    Ref<VLDRulerStyle> named = VLDRulerStyle::initDefaultDefault();
    named->setNameRulerStyle("Kept");
    // The dictionary holds a valid named style, so the empty result comes from the type of the top
    // value alone; it has to be an array.
    PlistValue top = PlistValue::dictionary();
    top.set("a", named->propertyListRepresentation());
    EXPECT_TRUE(VLDRulerPanel::namedRulerStylesFromData(dataOf(top)).empty()) << "a dictionary at the top";
    // Of the four elements only the second is kept: the text and the array are not dictionaries,
    // and the third is a style without a name. Bad entries are skipped without losing the good
    // one.
    platform::PlistArray mixed{PlistValue::string("text"), named->propertyListRepresentation(),
                               VLDRulerStyle::initDefaultDefault()->propertyListRepresentation(),
                               PlistValue::array()};
    const auto styles = VLDRulerPanel::namedRulerStylesFromData(dataOf(PlistValue::array(std::move(mixed))));
    ASSERT_EQ(styles.size(), 1u) << "only named dictionaries";
    EXPECT_EQ(*styles[0]->nameRulerStyle(), "Kept");
}

TEST_F(VLDRulerPanelTest, AFailedWriteAlertsAndKeepsTheOldFile) {
    panel->addCurrentDashWithName("First");
    const std::string before = fileText(VLDRulerPanel::namedRulerStylesFileName());
    ASSERT_NE(before.find("First"), std::string::npos);
    {
        // Sixteen bytes are too few for the list, so this write fails. The limit ends with the
        // block, and the first save was made before it began.
        platform::StoredFileLimitScope tiny(16);
        panel->addCurrentDashWithName("Second");
    }
    EXPECT_EQ(alerts, 1);
    // The old file must be intact to the byte, so a failed write may not truncate it first.
    EXPECT_EQ(fileText(VLDRulerPanel::namedRulerStylesFileName()), before);
    EXPECT_EQ(panel->currentDashNames().size(), 2u) << "the list in memory keeps the change";
}

TEST_F(VLDRulerPanelTest, AGridChangeOnTheGridsPanelRelinksTheRulers) {
    auto* pair = dynamic_cast<VLDGridPair*>(document->gridPair());
    pair->setGraphicDocument(document.get());
    const Ref<VLDGridPanel> grids = platform::make<VLDGridPanel>();
    grids->setInspectingDocument(document.get());
    // The changes are made on a copy and handed over through the panel, so that applyGridPair sees
    // a real difference from the document's pair.
    Ref<VLDGridPair> linked = pair->copy();
    linked->majorGrid()->setLinkGridToRulers(true);
    linked->majorGrid()->setShowsGrid(true);
    grids->applyGridPair(linked);
    const double major = ruler().majorSpacingForGrid();
    // Guards the comparisons below, which a spacing of zero on both sides would also satisfy.
    ASSERT_GT(major, 1);
    // Fetched again, because applying a pair may leave the document with another object than the
    // one read at the start.
    auto* now = dynamic_cast<VLDGridPair*>(document->gridPair());
    EXPECT_EQ(now->majorGrid()->gridSpacing(), (platform::Size{major, major}));
    // The minor grid divides the major spacing by four; a major spacing of 72 would give 18.
    EXPECT_EQ(now->minorGrid()->gridSpacing(), (platform::Size{major / 4, major / 4}));
    // This panel is local to the test, so the fixture's TearDown does not detach it from the
    // document.
    grids->setInspectingDocument(nullptr);
}

} // namespace
