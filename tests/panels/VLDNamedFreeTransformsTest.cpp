/*
 * Covers the named transforms of the free transform panel: seeding from a compressed drawing,
 * applying, saving, deleting and coping with unusable files. The fixture writes the seed first and
 * then lets the base fixture load the panel's window, which reads the list. Absolute and
 * incremental entries live in one list, and the numbers given to the actions are positions in that
 * whole list, not in either submenu. The last one applied is remembered, and deletion works on it.
 */
#include "panels/VLDFreeTransformPanel.h"

#include "FreeTransformFixture.h"
#include "NamedListFixtures.h"
#include "model/VLDGroup.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/GzipData.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using platform::AffineTransformStruct;
using platform::PlistValue;
using platform::Ref;

namespace {

using FreeTransformMenuKind = VLDFreeTransformPanelState::MenuItem::Kind;

// A seed group: a text and a free-transform group of a square under m.
Ref<VLDGroup> freeTransformSeedGroup(const std::string& text, const AffineTransformStruct& m, bool extraMember = false) {
    // The label carries the entry's directive and name in one text, and the transformed group
    // beside it carries the matrix. A group counts as an entry only with just these two members.
    const Ref<VLDTextArea> label = platform::make<VLDTextArea>();
    label->setVLDContents(platform::make<platform::AttributedString>(std::string_view(text)));
    label->setHiddenBounds(platform::makeRect(60, 0, 200, 30));
    const Ref<VLDRectangle> square = platform::make<VLDRectangle>();
    square->bezCreateWithRect(platform::makeRect(0, 0, 40, 40));
    const Ref<VLDFreeTransformInteractive> free = platform::make<VLDFreeTransformInteractive>();
    // Receives the graphics added by the calls below. The calls need it, but nothing here reads
    // it.
    std::vector<Ref<VLDGraphic>> added;
    free->groupAddGraphic(square, &added);
    VLDAffineTrans transform;
    transform.setTransformStruct(m);
    free->setGraphicTransform(transform);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphic(label, &added);
    group->groupAddGraphic(free, &added);
    // A third member makes the group an ordinary drawing that must not become an entry.
    if (extraMember) {
        const Ref<VLDRectangle> more = platform::make<VLDRectangle>();
        more->bezCreateWithRect(platform::makeRect(0, 50, 10, 10));
        group->groupAddGraphic(more, &added);
    }
    return group;
}

// Wraps the groups as a drawing with a single layer, in the dictionary layout the seed reader
// expects.
PlistValue freeTransformSeedDrawing(const std::vector<Ref<VLDGroup>>& groups) {
    platform::PlistArray graphics;
    for (const Ref<VLDGroup>& group : groups)
        graphics.push_back(group->propertyListRepresentation());
    return PlistValue::dictionary(
        {{"VLDLayersList",
          PlistValue::array({PlistValue::dictionary({{"LayerName", PlistValue::string("Paper")},
                                                     {"GraphicsList", PlistValue::array(graphics)}})})}});
}

class NamedFreeTransformsTest : public FreeTransformPanelTest {
protected:
    void SetUp() override {
        registerGraphicClasses();
        // Five groups give four entries, as "Three" has an extra member: 0 is "x", 1 is "delta", 2
        // is "Wide" and 3 is "Flat". The tests below pass these positions as tags.
        writeSeed({freeTransformSeedGroup("Delta x", {2, 0, 0, 2, 0, 0}), freeTransformSeedGroup("delta", {0, 1, -1, 0, 0, 0}),
                   freeTransformSeedGroup("Absolute Wide", {1.5, 0, 0, 1, 0, 0}),
                   freeTransformSeedGroup("Three", {1, 0, 0, 1, 0, 0}, true), freeTransformSeedGroup("Flat", {0, 0, 0, 0, 10, 20})});
        // Must follow the seed, because this call loads the window and the list is read then. The
        // other way round, the panel would look for a seed that is not there yet.
        FreeTransformPanelTest::SetUp();
        platform::Sound::resetBeepCount();
    }
    void writeSeed(const std::vector<Ref<VLDGroup>>& groups) const {
        platform::PlistData xml;
        ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
            freeTransformSeedDrawing(groups), platform::PropertyListFormat::xml, &xml, nullptr));
        // The seed resource is a gzipped XML property list, so both steps are needed for the panel
        // to read it.
        const std::optional<std::vector<std::uint8_t>> zipped = platform::gzipCompressData(xml);
        ASSERT_TRUE(zipped);
        ASSERT_TRUE(NamedListFolder::writeFile(
            folder.resources / std::string(VLDFreeTransformPanel::kNamedTransformsSeedResource), *zipped));
    }
    // Gathers the titles from all pop-up items of the given kind. The tags are left out, so a
    // title's position here is not the number to pass to an action.
    std::vector<std::string> submenu(FreeTransformMenuKind kind) const {
        std::vector<std::string> titles;
        for (const VLDFreeTransformPanelState::MenuItem& item : panel->panelState().popUp)
            if (item.kind == kind)
                for (const auto& [title, tag] : item.submenu)
                    titles.push_back(title);
        return titles;
    }
    const VLDFreeTransformPanelState::MenuItem& removeItem() const {
        // at() throws if the index is outside the pop-up, so a missing Remove item stops the test
        // instead of reading past the end.
        return panel->panelState().popUp.at(static_cast<std::size_t>(panel->removeNameMenuIndex()));
    }
    std::filesystem::path userFile() const {
        return folder.support / std::string(VLDFreeTransformPanel::kNamedTransformsFileName);
    }

    NamedListFolder folder;
};

} // namespace

TEST_F(NamedFreeTransformsTest, WithoutAUserFileTheSeedIsWrittenAndListedByDirective) {
    // The window loaded in SetUp read the list: "Delta x" is incremental "x", a bare "delta" is not longer
    // than the word and stays whole, the group of three is no entry.
    EXPECT_EQ(submenu(FreeTransformMenuKind::absolute), (std::vector<std::string>{"delta", "Wide", "Flat"}));
    // "Delta x" has lost its directive word here, and only the name is shown.
    EXPECT_EQ(submenu(FreeTransformMenuKind::delta), std::vector<std::string>{"x"});
    const PlistValue written = folder.supportList(VLDFreeTransformPanel::kNamedTransformsFileName);
    ASSERT_TRUE(written.asArray());
    const platform::PlistArray& entries = *written.asArray();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0]["Directive"].stringValue(), "Delta");
    EXPECT_EQ(entries[1]["Directive"].stringValue(), "Absolute");
    EXPECT_EQ(entries[1]["Name"].stringValue(), "delta");
    // The directive is recognised whatever its case and stored in its standard spelling. Just one
    // space after it is dropped, so the second remains part of the name.
    EXPECT_EQ(VLDFreeTransformPanel::directiveAndNameWithText("ABSOLUTE  spaced"),
              std::make_pair(std::string("Absolute"), std::string(" spaced")));
}

TEST_F(NamedFreeTransformsTest, AbsoluteReplacesOnceIncrementalAppendsEachTime) {
    const Ref<VLDFreeTransformInteractive> shown = group({1, 0, 0, 1, 0, 0});
    // Entry 0 doubles both axes. Applied twice to the identity it gives 2 and then 4, while an
    // absolute entry would stay at 2.
    panel->deltaNamedTransformAction(0);
    panel->deltaNamedTransformAction(0);
    EXPECT_TRUE(transformsAreEqual(transformOf(*shown), {4, 0, 0, 4, 0, 0})) << "incremental twice";
    // The group is at 4 by now, and the result must be the entry's own matrix with nothing left of
    // that.
    panel->absoluteNamedTransformAction(2);
    panel->absoluteNamedTransformAction(2);
    EXPECT_TRUE(transformsAreEqual(transformOf(*shown), {1.5, 0, 0, 1, 0, 0})) << "absolute twice is once";
    // A singular matrix gives the identity as its linear part; its translation stays.
    panel->absoluteNamedTransformAction(3);
    EXPECT_TRUE(transformsAreEqual(transformOf(*shown), {1, 0, 0, 1, 10, 20}));
    // The list has entries 0 to 3, so 4 is one past its end and -1 is below it. Neither may change
    // the group's remembered index.
    panel->absoluteNamedTransformAction(4);
    panel->absoluteNamedTransformAction(-1);
    EXPECT_EQ(panel->lastUsedNamedTransformIndex(), 3) << "a tag outside the list does nothing";
}

TEST_F(NamedFreeTransformsTest, TheSheetSavesNewNamesOnly) {
    group({1, -0.5, 0, 1, 0, 0});
    // Opens the sheet and notes that the next entry saved is to be absolute. The directive is
    // fixed here, before a name is typed.
    panel->saveAbsoluteNamedTransformAction();
    VLDDashSaveNamed* sheet = panel->saveNamedAttributePanel();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titleText(), "Transform Name:");
    sheet->controlTextDidChange("Wide");
    EXPECT_FALSE(sheet->saveEnabled()) << "a name in the list";
    // Calls the saving step directly with a name of one space, so this check does not rest on the
    // sheet's button.
    panel->addCurrentArrowShapeWithName(" ");
    EXPECT_EQ(panel->namedTransforms().size(), 4u) << "a single space stores nothing";
    sheet->controlTextDidChange("Pitched");
    ASSERT_TRUE(sheet->saveEnabled());
    sheet->saveSaveNamedDashAction();
    ASSERT_EQ(panel->namedTransforms().size(), 5u);
    const PlistValue& saved = panel->namedTransforms().back();
    EXPECT_EQ(saved["Directive"].stringValue(), "Absolute");
    // Coefficients are stored as text, and the -0.5 given as the second number of the matrix must
    // come back under its own key with its sign.
    EXPECT_EQ(saved["Transform"]["coefficientM12"].stringValue(), "-0.5");
    // The whole list is written, not just the new entry, so the file holds all five.
    EXPECT_EQ(folder.supportList(VLDFreeTransformPanel::kNamedTransformsFileName).count(), 5u);
    panel->saveDeltaNamedTransformAction();
    EXPECT_FALSE(panel->savingAbsolute());
}

TEST_F(NamedFreeTransformsTest, DeleteNamesAndRemovesTheLastAppliedEntry) {
    group({1, 0, 0, 1, 0, 0});
    // No entry has been applied, so there is nothing to delete: the panel beeps and the list stays
    // as it was.
    panel->removeNamedTransformAction();
    EXPECT_EQ(platform::Sound::beepCount(), 1) << "nothing applied yet";
    EXPECT_EQ(removeItem().title, "Delete");
    EXPECT_TRUE(removeItem().enabled);

    panel->absoluteNamedTransformAction(2);
    // The item's title is made during a sync, so it names the applied entry only after this call.
    panel->syncPanel();
    EXPECT_EQ(removeItem().title, "Delete Absolute Wide");
    // Removes position 2, "Wide". "Flat" moves from 3 to 2, and the remembered position is kept,
    // so it is now the one named for deletion.
    panel->removeNamedTransformAction();
    EXPECT_EQ(panel->currentArrowNames(), (std::vector<std::string>{"x", "delta", "Flat"}));
    panel->syncPanel();
    EXPECT_EQ(removeItem().title, "Delete Absolute Flat") << "the entry that moved into its place";

    // The first entry goes like any other while another stays; the last one stays.
    panel->deltaNamedTransformAction(0);
    // Takes out "x", which leaves "delta" at 0. The next pair removes that as well, so "Flat" is
    // the only one left.
    panel->removeNamedTransformAction();
    panel->absoluteNamedTransformAction(0);
    panel->removeNamedTransformAction();
    EXPECT_EQ(panel->currentArrowNames(), std::vector<std::string>{"Flat"});
    panel->absoluteNamedTransformAction(0);
    // With a single entry left the call must change nothing, so the list cannot become empty this
    // way.
    panel->removeNamedTransformAction();
    EXPECT_EQ(panel->currentArrowNames(), std::vector<std::string>{"Flat"});
    EXPECT_FALSE(removeItem().enabled);
}

TEST_F(NamedFreeTransformsTest, ADamagedFileIsLeftAloneAndTheDefaultsServe) {
    struct Case {
        const char* name;
        std::string contents;
    };
    // Well-formed apart from its length: the padding alone is as long as the limit and the tags
    // come on top, so only the size can be the reason for refusing it.
    const std::string oversized = "<?xml version=\"1.0\"?><plist><array>" +
                                  std::string(VLDFreeTransformPanel::kMaxNamedTransformsFileBytes, ' ') +
                                  "</array></plist>";
    for (const Case& c : {Case{"damaged", "<plist><array><dict>"},
                          Case{"wrong root", "<plist><dict/></plist>"}, Case{"oversized", oversized}}) {
        SCOPED_TRACE(c.name);
        folder.writeSupportFile(VLDFreeTransformPanel::kNamedTransformsFileName, c.contents);
        // Cleared for each case so that the count of 1 below belongs to this read alone.
        folder.alerts.clear();
        // Reading again brings back all four defaults, although the case before removed one of
        // them in memory.
        panel->readNamedTransforms();
        EXPECT_EQ(panel->namedTransforms().size(), 4u) << "the defaults, in memory";
        ASSERT_EQ(folder.alerts.size(), 1u);
        panel->absoluteNamedTransformAction(2);
        // Deletion normally writes the list. After a failed read it must leave the disk alone, or
        // the user's damaged file would be replaced by the defaults.
        panel->removeNamedTransformAction();
        EXPECT_EQ(panel->namedTransforms().size(), 3u) << "the change lasts in memory";
        // Opened as binary so that the bytes are compared exactly, with no translation of line
        // ends.
        std::ifstream in(userFile(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.contents) << "the file is untouched";
    }

    // Entries of a readable file that cannot be shown or applied are skipped.
    const auto entry = [](PlistValue name, const char* m11) {
        // Only the name and the first coefficient vary. The name is passed as a value and not as
        // text, so that an entry with a name of the wrong type can be built.
        return PlistValue::dictionary(
            {{"Name", name},
             {"Directive", PlistValue::string("Absolute")},
             {"Transform", PlistValue::dictionary({{"coefficientM11", PlistValue::string(m11)},
                                                   {"coefficientM12", PlistValue::string("0")},
                                                   {"coefficientM21", PlistValue::string("0")},
                                                   {"coefficientM22", PlistValue::string("1")},
                                                   {"coefficientTX", PlistValue::string("0")},
                                                   {"coefficientTY", PlistValue::string("0")}})}});
    };
    // One entry is good. The others have an infinite coefficient, one that is not a number, and an
    // integer as the name, and each must be skipped without losing the good one.
    folder.writeSupportList(
        VLDFreeTransformPanel::kNamedTransformsFileName,
        PlistValue::array({entry(PlistValue::string("Kept"), "2"),
                           entry(PlistValue::string("Endless"), "inf"),
                           entry(PlistValue::string("Unknown"), "nan"), entry(PlistValue::integer(3), "2")}));
    panel->readNamedTransforms();
    EXPECT_EQ(panel->currentArrowNames(), std::vector<std::string>{"Kept"});
}
