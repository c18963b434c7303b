/*
 * Checks the hatch panel's named list along the same route as its data takes: seed drawing, list
 * file, menu, and back to the selected graphic or the file. A build has to come before the other
 * calls, because it creates the file on first use and fills the menu. After that, tests select a
 * graphic with a given hatch and read which row the panel picks and which commands it enables.
 * Matching allows a small difference in scale, and several tests work on either side of that
 * limit.
 */
#include "HatchPanelFixture.h"
#include "HatchSeedDrawing.h"
#include "NamedListFixtures.h"
#include "document/GraphicClasses.h"

#include "platform/Sound.h"

#include <filesystem>

using platform::PlistValue;
using platform::Ref;

namespace {

using HatchKind = VLDHatchMenuItem::Kind;

class NamedHatchesTest : public HatchPanelFixture {
protected:
    // The test framework calls only this override, so the base fixture's setup has to be called by
    // hand, and first, before doc is used for the seed.
    void SetUp() override {
        HatchPanelFixture::SetUp();
        registerGraphicClasses();
        ASSERT_TRUE(NamedListFolder::writeFile(folder.resources / VLDHatchPanel::kNamedHatchesSeedResource,
                                               packedSeedDrawing(namedHatchesSeedDrawing(doc))));
    }
    // Gives the table's own object, without a trip through a property list; matchesHatch leaves
    // room for the rounding of stored scales.
    Ref<const VLDHatch> factory(std::size_t index) { return factoryNamedHatches().at(index).second; }
    // The amount is added to the scale, not multiplied with it: by 0.001 moves the scale up by
    // 0.001. The source hatch is left as it was.
    Ref<const VLDHatch> scaled(const Ref<const VLDHatch>& hatch, double by) {
        Ref<VLDMutableHatch> copy = VLDMutableHatch::withHatch(*hatch);
        copy->setScaleHatch(hatch->scaleHatch() + by);
        return VLDHatch::withHatch(*copy);
    }
    const VLDHatchMenu& menu() const { return shown().namedHatchMenu; }
    // A negative row would become a huge unsigned index in the cast, so at() throws instead of
    // giving a wrong item.
    const VLDHatchMenuItem& itemOf(HatchKind kind) const {
        return menu().items.at(static_cast<std::size_t>(indexOf(menu(), kind)));
    }
    std::string selectedTitle() const {
        return menu().selected < 0 ? "" : menu().items.at(static_cast<std::size_t>(menu().selected)).title;
    }
    // Reads the file each time, so it shows what was written, whatever the panel has in memory. A
    // missing file counts as 0.
    std::size_t storedEntries() const {
        const PlistValue stored = folder.supportList(VLDHatchPanel::kNamedHatchesFileName);
        return stored.isArray() ? stored.asArray()->size() : 0;
    }

    NamedListFolder folder;
    ModelWindows windows;
};

TEST_F(NamedHatchesTest, FirstUseWritesTheFileFromTheSeedDrawing) {
    panel->buildNamedHatches();
    ASSERT_EQ(storedEntries(), factoryNamedHatches().size());
    // List entries 0 to 3 are shown at rows 3 to 6, after None, Other and the separator.
    EXPECT_EQ(titles(menu()),
              (std::vector<std::string>{"None", "Other", "-", "Diagonal", "Cross", "Dashed Diagonal",
                                        "Fine Grid", "-", "Save", "Remove"}));
    for (std::size_t i = 0; i < factoryNamedHatches().size(); ++i)
        EXPECT_TRUE(factory(i)->matchesHatch(*panel->currentNamedHatches()[i])) << i;
}

TEST_F(NamedHatchesTest, TheShippedSeedDrawingGivesTheFactoryHatches) {
    // The bundled drawing replaces the generated one that SetUp put there, which is why
    // overwriting is allowed.
    std::filesystem::copy_file(std::filesystem::path(VELONMAR_FIXTURES_DIR) / "../../resources/shared" /
                                   std::string(VLDHatchPanel::kNamedHatchesSeedResource),
                               folder.resources / VLDHatchPanel::kNamedHatchesSeedResource,
                               std::filesystem::copy_options::overwrite_existing);
    panel->buildNamedHatches();
    ASSERT_EQ(panel->currentNamedHatches().size(), factoryNamedHatches().size());
    for (std::size_t i = 0; i < factoryNamedHatches().size(); ++i) {
        EXPECT_EQ(panel->namedHatchesArray()[i][VLDHatchPanel::kNamedHatchNameKey].stringValue(),
                  factoryNamedHatches()[i].first);
        EXPECT_TRUE(factory(i)->matchesHatch(*panel->currentNamedHatches()[i])) << i;
    }
}

TEST_F(NamedHatchesTest, TheMenuShowsTheMatchWithinTheScaleTolerance) {
    panel->buildNamedHatches();
    // The tolerance lies between the two offsets used in this test: 0.0001 still counts as
    // "Cross", while 0.001 already makes it "Other".
    select(scaled(factory(1), 0.0001));
    EXPECT_EQ(selectedTitle(), "Cross");
    EXPECT_FALSE(itemOf(HatchKind::saveHatch).enabled);
    EXPECT_TRUE(itemOf(HatchKind::removeHatch).enabled);
    select(scaled(factory(1), 0.001));
    EXPECT_EQ(selectedTitle(), "Other");
    EXPECT_TRUE(itemOf(HatchKind::saveHatch).enabled);
    EXPECT_FALSE(itemOf(HatchKind::removeHatch).enabled);
    // The first entry is never removed: Remove is off for it.
    select(factory(0));
    EXPECT_EQ(selectedTitle(), "Diagonal");
    EXPECT_FALSE(itemOf(HatchKind::removeHatch).enabled);
    // Goes past the disabled item to show that the action also keeps the first entry.
    panel->removeNamedHatchAction();
    EXPECT_EQ(storedEntries(), factoryNamedHatches().size());
}

TEST_F(NamedHatchesTest, RemoveTakesTheMatchingEntryOrBeeps) {
    panel->buildNamedHatches();
    select(scaled(factory(1), 0.001));
    // Cleared right before the action, so that only its own beep is counted.
    platform::Sound::resetBeepCount();
    panel->removeNamedHatchAction();
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    // Entry 2 is "Dashed Diagonal". An exact match is removed, and the menu is rebuilt by the
    // action itself, as no sync follows.
    select(factory(2));
    panel->removeNamedHatchAction();
    EXPECT_EQ(storedEntries(), factoryNamedHatches().size() - 1);
    EXPECT_EQ(itemTitled(menu(), "Dashed Diagonal"), nullptr);
}

TEST_F(NamedHatchesTest, SaveKeepsTheSelectedHatchUnderItsName) {
    panel->buildNamedHatches();
    // Nothing selected, or a hatch that is off: nothing is kept.
    panel->selection = {};
    panel->syncPanel();
    panel->saveNamedHatchAction();
    EXPECT_EQ(panel->currentDashNames().size(), factoryNamedHatches().size());
    // The name is handed over even though there is no hatch to go with it, so the refusal has to
    // come from the add step and not only from the sheet.
    panel->addCurrentDashWithName("Nothing");
    // Differs from the first entry only in being switched off, which is enough for it not to be
    // stored.
    Ref<VLDMutableHatch> off = VLDMutableHatch::withHatch(*factory(0));
    off->setOnHatch(false);
    select(VLDHatch::withHatch(*off));
    panel->saveNamedHatchAction();
    panel->addCurrentDashWithName("Off");
    EXPECT_EQ(storedEntries(), factoryNamedHatches().size());

    const Ref<const VLDHatch> mine = scaled(factory(3), 1);
    select(mine);
    panel->saveNamedHatchAction();
    panel->addCurrentDashWithName("Mine");
    EXPECT_EQ(storedEntries(), factoryNamedHatches().size() + 1);
    // No sync stands between the add and this check: adding a name also updates the menu and its
    // selection.
    EXPECT_EQ(selectedTitle(), "Mine");
    // Replaces the list in memory with the file's content, so the comparison is with the stored
    // hatch.
    panel->readNamedHatches();
    EXPECT_TRUE(mine->matchesHatch(*panel->currentNamedHatches().back()));
}

TEST_F(NamedHatchesTest, NoneTurnsTheHatchOffAndANameAppliesItsHatch) {
    panel->buildNamedHatches();
    const Ref<VLDBezier> graphic = select(factory(1));
    // This action takes a menu row, looked up by kind.
    act([&] { panel->hatchMenuAction(menu(), indexOf(menu(), HatchKind::noneHatch)); });
    EXPECT_FALSE(graphic->graphicHatch()->onHatch());
    EXPECT_EQ(doc.undo->undoActionName(), "None - Hatch");
    EXPECT_EQ(selectedTitle(), "None");
    // This one takes a list index instead: 2 is "Dashed Diagonal", which stands at row 5.
    panel->namedHatchAction(2);
    EXPECT_TRUE(graphic->graphicHatch()->matchesHatch(*factory(2)));
}

TEST_F(NamedHatchesTest, ADamagedSeedGivesOnlyTheCommandsAndNoFile) {
    // Plain text without the gzip signature, written over the good seed, so the panel gets no
    // drawing to read.
    const std::vector<std::uint8_t> notGzip = {'n', 'o', 't', ' ', 'g', 'z', 'i', 'p'};
    ASSERT_TRUE(
        NamedListFolder::writeFile(folder.resources / VLDHatchPanel::kNamedHatchesSeedResource, notGzip));
    panel->buildNamedHatches();
    EXPECT_EQ(titles(menu()), (std::vector<std::string>{"None", "Other", "-", "-", "Save", "Remove"}));
    EXPECT_FALSE(std::filesystem::exists(folder.support / std::string(VLDHatchPanel::kNamedHatchesFileName)));
}

TEST_F(NamedHatchesTest, DamagedFilesKeepWhatTheyHold) {
    // An entry without a hatch keeps its place.
    folder.writeSupportList(
        VLDHatchPanel::kNamedHatchesFileName,
        PlistValue::array({PlistValue::dictionary({{"HatchName", PlistValue::string("Empty")}}),
                           PlistValue::dictionary({{"HatchName", PlistValue::string("Cross")},
                                                   {"Hatch", factory(1)->immutablePropertyList()}})}));
    panel->buildNamedHatches();
    // The entry without a hatch still takes a slot, so the decoded list stays parallel to the
    // names.
    ASSERT_EQ(panel->currentNamedHatches().size(), 2u);
    select(factory(1));
    // Had the empty entry been dropped, "Cross" would be at 0, and an action on the match would
    // reach the wrong entry in the file.
    EXPECT_EQ(panel->namedHatchMatchIndex(), 1);

    // A file that is no property list: the commands only, and the next save keeps the file beside the new
    // one.
    folder.writeSupportFile(VLDHatchPanel::kNamedHatchesFileName, "<plist><array><dict>broken");
    panel->buildNamedHatches();
    EXPECT_EQ(titles(menu()), (std::vector<std::string>{"None", "Other", "-", "-", "Save", "Remove"}));
    select(factory(1));
    panel->saveNamedHatchAction();
    panel->addCurrentDashWithName("Saved");
    // The new file starts from the empty list that the panel showed, so it holds just the saved
    // hatch.
    EXPECT_EQ(storedEntries(), 1u);
    const std::filesystem::path aside = folder.support / "Hatches.plist.unreadable";
    ASSERT_TRUE(std::filesystem::exists(aside));
    std::ifstream kept(aside);
    // The extra parentheses make this a string built from the whole stream and not a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "<plist><array><dict>broken");
}

} // namespace
