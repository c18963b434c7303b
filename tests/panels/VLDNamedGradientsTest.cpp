/*
 * Takes the gradient panel's named list from a seed drawing, through the stored list file, to the
 * menu, and checks each stage against the factory gradient table. The fixture puts a packed seed
 * in the resources folder before each test, and the first build turns it into a file in the
 * support folder. Tests then change the selection, sync the panel and read its published state, or
 * call the action behind a menu command. Menu rows and list positions are different numbers here,
 * because three fixed rows come before the names.
 */
#include "GradientSeedDrawing.h"
#include "HatchSeedDrawing.h"
#include "NamedListFixtures.h"
#include "PanelFakes.h"
#include "document/GraphicClasses.h"
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDGradientFillPanel.h"

#include "platform/Image.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using platform::PlistValue;
using platform::Ref;
using NamedKind = VLDGradientFillPanelState::NamedItem::Kind;

namespace {

class NamedGradientsTest : public ::testing::Test {
protected:
    // The seed goes in before any build, and tests that need another seed overwrite it. Grouping
    // by event is turned off so that act alone decides what one undo takes back. The beep count is
    // static, so it is cleared here to let a test expect an exact number.
    void SetUp() override {
        registerGraphicClasses();
        panel->restoreFactoryDefaults();
        doc.undo->setGroupsByEvent(false);
        platform::Sound::resetBeepCount();
        ASSERT_TRUE(
            NamedListFolder::writeFile(folder.resources / VLDGradientFillPanel::kNamedGradientsSeedResource,
                                       packedSeedDrawing(namedGradientsSeedDrawing(doc))));
    }
    void TearDown() override { panel->restoreFactoryDefaults(); }

    // A factory gradient as its stored form reads back: numbers at the archive precision.
    static Ref<const VLDGradientFill> factory(std::size_t index) {
        // The round trip puts the expected gradient through the same rounding as the one the panel
        // read from its file, so targetMatches compares like with like.
        return VLDGradientFill::withImmutablePropertyList(
            factoryNamedGradients().at(index).second->immutablePropertyList());
    }
    // Works on a mutable copy, so the gradient passed in keeps its angle. The result is added
    // without wrapping: turning by 0.5 gives the old angle plus 0.5.
    static Ref<const VLDGradientFill> turned(const Ref<const VLDGradientFill>& gradient, double by) {
        Ref<VLDMutableGradientFill> copy = VLDMutableGradientFill::withGradientFill(*gradient);
        copy->setGradientAngle(gradient->gradientAngle() + by);
        return VLDGradientFill::withGradientFill(*copy);
    }
    Ref<VLDBezier> squareWith(const Ref<const VLDGradientFill>& gradient) {
        Ref<VLDBezier> square = squareIn(doc);
        square->setGradientFill(gradient);
        return square;
    }
    // The sync is what brings the panel state up to date; setting the selection alone would leave
    // the menu showing the previous graphic.
    Ref<VLDBezier> select(const Ref<const VLDGradientFill>& gradient) {
        Ref<VLDBezier> square = squareWith(gradient);
        panel->selection = {square};
        panel->syncPanel();
        return square;
    }
    // With grouping by event off, the group has to be opened and closed by hand. Whatever the
    // action changes, on however many graphics, then comes back with a single undo.
    void act(const std::function<void()>& action) {
        doc.undo->beginUndoGrouping();
        action();
        doc.undo->endUndoGrouping();
    }
    const VLDGradientFillPanelState& shown() const { return panel->panelState(); }
    std::vector<std::string> titles() const {
        std::vector<std::string> listed;
        for (const auto& item : shown().namedMenu)
            listed.push_back(item.kind == NamedKind::separator ? "-" : item.title);
        return listed;
    }
    // Gives the first item of the kind, so it suits the kinds that occur once. The throw ends the
    // test when the item is missing. The reference points into the panel's own menu, so it is read
    // before the menu is built again.
    const VLDGradientFillPanelState::NamedItem& itemOf(NamedKind kind) const {
        for (const auto& item : shown().namedMenu)
            if (item.kind == kind)
                return item;
        throw std::runtime_error("no such item");
    }
    // Gives the menu row, the number namedGradientMenuAction takes, or -1 when the kind is not in
    // the menu.
    std::int64_t indexOf(NamedKind kind) const {
        for (std::size_t i = 0; i < shown().namedMenu.size(); ++i)
            if (shown().namedMenu[i].kind == kind)
                return static_cast<std::int64_t>(i);
        return -1;
    }
    // A negative selection reads as an empty title, while a row past the end throws in at().
    std::string selectedTitle() const {
        const std::int64_t i = shown().namedSelection;
        return i < 0 ? "" : shown().namedMenu.at(static_cast<std::size_t>(i)).title;
    }
    // Counts what is on disk, not what the panel holds. Anything that is not an array counts as 0.
    std::size_t storedEntries() const {
        const PlistValue stored = folder.supportList(VLDGradientFillPanel::kNamedGradientsFileName);
        return stored.isArray() ? stored.asArray()->size() : 0;
    }
    // Both separators stay when there are no names, so they stand next to each other.
    std::vector<std::string> bareMenu() const { return {"None", "Other", "-", "-", "Save", "Remove"}; }

    // Members are destroyed in reverse order, so the panel reference is let go before the
    // document, the windows and the folder.
    NamedListFolder folder;
    ModelWindows windows;
    FakeDocument doc;
    Ref<FakeSelectionPanel<VLDGradientFillPanel>> panel =
        platform::make<FakeSelectionPanel<VLDGradientFillPanel>>();
};

TEST_F(NamedGradientsTest, FirstUseWritesTheFileFromTheSeedDrawingWithASwatchEach) {
    panel->buildNamedGradients();
    ASSERT_EQ(storedEntries(), factoryNamedGradients().size());
    std::vector<std::string> expected = {"None", "Other", "-"};
    for (const auto& [name, gradient] : factoryNamedGradients())
        expected.push_back(name);
    for (const char* command : {"-", "Save", "Remove"})
        expected.emplace_back(command);
    EXPECT_EQ(titles(), expected);
    for (std::size_t i = 0; i < factoryNamedGradients().size(); ++i) {
        EXPECT_TRUE(factory(i)->targetMatches(*panel->currentNamedGradients()[i])) << i;
        // None, Other and the separator take rows 0 to 2, so list entry 0 is at row 3.
        const auto& item = shown().namedMenu.at(3 + i);
        ASSERT_TRUE(item.swatch) << i;
        EXPECT_EQ(item.swatch->size().width, VLDGradientFillPanel::kSwatchWidth) << i;
        EXPECT_EQ(item.swatch->size().height, VLDGradientFillPanel::kSwatchHeight) << i;
    }
}

TEST_F(NamedGradientsTest, TheShippedSeedDrawingGivesTheFactoryGradients) {
    const std::filesystem::path shipped = std::filesystem::path(VELONMAR_FIXTURES_DIR) /
                                          "../../resources/shared" /
                                          std::string(VLDGradientFillPanel::kNamedGradientsSeedResource);
    // Writes the bundled drawing from the table above when asked to.
    if (std::getenv("VELONMAR_WRITE_SEED_DRAWINGS")) {
        // With the variable set, the test goes on to check the drawing it has just written; only a
        // run without it compares the bundled drawing with the table.
        ASSERT_TRUE(NamedListFolder::writeFile(shipped, packedSeedDrawing(namedGradientsSeedDrawing(doc))));
    }
    // SetUp has already put a generated seed at this path, so the copy has to be allowed to
    // replace it; otherwise copy_file throws.
    std::filesystem::copy_file(shipped, folder.resources / VLDGradientFillPanel::kNamedGradientsSeedResource,
                               std::filesystem::copy_options::overwrite_existing);
    panel->buildNamedGradients();
    ASSERT_EQ(panel->currentNamedGradients().size(), factoryNamedGradients().size());
    for (std::size_t i = 0; i < factoryNamedGradients().size(); ++i) {
        // Names come from the stored dictionaries and gradients from the decoded list; both are
        // checked at the same index, as the two run in parallel.
        EXPECT_EQ(panel->namedGradientsArray()[i][VLDGradientFillPanel::kNamedGradientNameKey].stringValue(),
                  factoryNamedGradients()[i].first);
        EXPECT_TRUE(factory(i)->targetMatches(*panel->currentNamedGradients()[i])) << i;
    }
}

TEST_F(NamedGradientsTest, TheMenuShowsTheMatchOtherAndNone) {
    panel->buildNamedGradients();
    select(factory(2));
    EXPECT_EQ(selectedTitle(), factoryNamedGradients()[2].first);
    // Save and Remove are opposites here: a gradient already in the list can only be removed, and
    // one that is not can only be saved.
    EXPECT_FALSE(itemOf(NamedKind::save).enabled);
    EXPECT_TRUE(itemOf(NamedKind::remove).enabled);
    // Half a degree is enough to miss entry 2.
    select(turned(factory(2), 0.5));
    EXPECT_EQ(selectedTitle(), "Other");
    EXPECT_TRUE(itemOf(NamedKind::save).enabled);
    EXPECT_FALSE(itemOf(NamedKind::remove).enabled);
    select(VLDGradientFill::sharedDefaultDefault());
    EXPECT_EQ(selectedTitle(), "None");
    // The first entry is never removed: Remove is off for it and does nothing.
    select(factory(0));
    EXPECT_EQ(selectedTitle(), factoryNamedGradients()[0].first);
    EXPECT_FALSE(itemOf(NamedKind::remove).enabled);
    // Called directly, since a disabled item could not be chosen: the action itself has to leave
    // the first entry alone.
    panel->removeNamedGradientAction();
    EXPECT_EQ(storedEntries(), factoryNamedGradients().size());
}

TEST_F(NamedGradientsTest, ChoosingAnEntryGivesEverySelectedGraphicItsGradientAndNoneTurnsItOff) {
    panel->buildNamedGradients();
    // The squares start out different, and the third matches no entry, so equal results can only
    // come from the action.
    const std::vector<Ref<VLDBezier>> squares = {squareWith(factory(0)), squareWith(factory(1)),
                                                 squareWith(turned(factory(4), 1))};
    panel->selection = {squares[0], squares[1], squares[2]};
    panel->syncPanel();
    // A menu row: three fixed rows plus list index 3 gives row 6.
    act([&] { panel->namedGradientMenuAction(3 + 3); });
    for (const Ref<VLDBezier>& square : squares)
        EXPECT_TRUE(square->gradientFill()->targetMatches(*factory(3)));
    // A second undo group, so the undo below takes back only None and the squares have entry 3
    // again.
    act([&] { panel->namedGradientMenuAction(indexOf(NamedKind::none)); });
    for (const Ref<VLDBezier>& square : squares)
        EXPECT_EQ(square->gradientFill()->gradientFillType(), kGradientNone);
    EXPECT_EQ(doc.undo->undoActionName(), "None - Gradient Fill");
    doc.undo->undo();
    EXPECT_TRUE(squares[1]->gradientFill()->targetMatches(*factory(3)));
}

TEST_F(NamedGradientsTest, SaveKeepsTheGradientUnderItsNameAndRemoveTakesItOrBeeps) {
    panel->buildNamedGradients();
    const Ref<const VLDGradientFill> mine = turned(factory(3), 0.25);
    select(mine);
    panel->saveNamedGradientAction();
    ASSERT_NE(panel->saveNamedAttributePanel(), nullptr);
    EXPECT_TRUE(panel->saveNamedAttributePanel()->isRunning());
    // Stands in for typing in the sheet, which checks the name against the list at each change.
    panel->saveNamedAttributePanel()->controlTextDidChange(factoryNamedGradients()[1].first);
    EXPECT_FALSE(panel->saveNamedAttributePanel()->saveEnabled()) << "a name taken";
    panel->saveNamedAttributePanel()->controlTextDidChange("Mine");
    panel->saveNamedAttributePanel()->saveSaveNamedDashAction();
    EXPECT_EQ(storedEntries(), factoryNamedGradients().size() + 1);
    // The square still has the saved gradient, so the sync now finds the new entry where it would
    // have shown Other.
    panel->syncPanel();
    EXPECT_EQ(selectedTitle(), "Mine");
    // Reads the list again from the file, so the check covers the stored form. New entries go at
    // the end, hence back().
    panel->readNamedGradients();
    panel->constructNamedGradientsMenu();
    EXPECT_TRUE(panel->currentNamedGradients().back()->targetMatches(*mine));

    // Two degrees away from entry 3 matches neither that entry nor "Mine", which is 0.25 away, so
    // there is nothing to remove.
    select(turned(factory(3), 2));
    panel->removeNamedGradientAction();
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    select(mine);
    panel->removeNamedGradientAction();
    EXPECT_EQ(storedEntries(), factoryNamedGradients().size());
    panel->syncPanel();
    EXPECT_EQ(selectedTitle(), "Other");
}

TEST_F(NamedGradientsTest, OpeningThePanelShowsTheSelectionsNamedGradientAtOnce) {
    const Ref<VLDBezier> square = squareWith(factory(1));
    panel->selection = {square};
    // Nothing was built or synced before this, so loading the window has to do both by itself.
    ASSERT_TRUE(panel->loadWindow());
    EXPECT_EQ(selectedTitle(), factoryNamedGradients()[1].first);
    panel->removeObservers();
}

TEST_F(NamedGradientsTest, ADamagedSeedGivesTheBareMenuAndNoFile) {
    // These bytes lack the gzip signature, so unpacking fails at the start. They replace the good
    // seed from SetUp.
    const std::vector<std::uint8_t> notGzip = {'n', 'o', 't', ' ', 'g', 'z', 'i', 'p'};
    ASSERT_TRUE(NamedListFolder::writeFile(
        folder.resources / VLDGradientFillPanel::kNamedGradientsSeedResource, notGzip));
    panel->buildNamedGradients();
    EXPECT_EQ(titles(), bareMenu());
    EXPECT_FALSE(
        std::filesystem::exists(folder.support / std::string(VLDGradientFillPanel::kNamedGradientsFileName)));
}

TEST_F(NamedGradientsTest, DamagedFilesKeepWhatTheyHold) {
    // Entries without a name or with a damaged gradient keep their places.
    folder.writeSupportList(
        VLDGradientFillPanel::kNamedGradientsFileName,
        PlistValue::array({PlistValue::dictionary({{"Gradient", factory(1)->immutablePropertyList()}}),
                           PlistValue::dictionary({{"GradientName", PlistValue::string("Broken")},
                                                   {"Gradient", PlistValue::string("not a gradient")}}),
                           PlistValue::string("not an entry"),
                           PlistValue::dictionary({{"GradientName", PlistValue::string("Sea")},
                                                   {"Gradient", factory(2)->immutablePropertyList()}})}));
    panel->buildNamedGradients();
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"None", "Other", "-", "Broken", "Sea", "-", "Save", "Remove"}));
    select(factory(2));
    // This is the place in the file's array, where the nameless entry is 0, "Broken" 1, the stray
    // string 2 and "Sea" 3. The menu row of "Sea" is 4, and 4 - 3 would give "Broken", so a row
    // cannot be turned into a list place by subtraction once entries are skipped.
    EXPECT_EQ(panel->namedGradientMatchIndex(), 3);
    EXPECT_EQ(selectedTitle(), "Sea");

    // A file that is no property list: the bare menu, and the next save keeps the file beside the new one.
    folder.writeSupportFile(VLDGradientFillPanel::kNamedGradientsFileName, "<plist><array><dict>broken");
    panel->buildNamedGradients();
    EXPECT_EQ(titles(), bareMenu());
    select(factory(1));
    // Passes the name straight to the panel, without the sheet.
    panel->addCurrentDashWithName("Saved");
    EXPECT_EQ(storedEntries(), 1u);
    const std::filesystem::path aside = folder.support / "Gradients.plist.unreadable";
    ASSERT_TRUE(std::filesystem::exists(aside));
    std::ifstream kept(aside);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "<plist><array><dict>broken");
}

} // namespace
