/*
 * Exercises the shadow panel's named list and its annotation target. The list comes from a stored
 * drawing on first use and from the support file afterwards; a build then fills the menu, which
 * follows the shadow of the selected graphic. Names are saved, applied and removed through the
 * panel, and the results are checked in memory, in the file and on the graphics, often by object
 * identity. Bad list files, an oversized seed and a failing write cover the error paths. The last
 * tests leave the list and deal with the annotation's shadow and the remembered tab.
 */
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDShadowPanel.h"

#include "NamedListFixtures.h"
#include "PanelFakes.h"
#include "attributes/VLDShadow.h"
#include "document/GraphicClasses.h"
#include "shapes/PathAnnotation.h"

#include "platform/AttributedString.h"
#include "platform/LocalizedStrings.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

using ShadowPanel = FakeSelectionPanel<VLDShadowPanel>;
using Kind = VLDShadowPanelState::NamedItem::Kind;

// The shadow of the seed drawing's plain group "Soft": bitmap, blur 6, drop 8 at 270 degrees.
Ref<const VLDShadow> softShadow(double blur = 6) {
    // Starts from the shared default, so what is not set here keeps its default value. A blur
    // other than 6 gives a shadow that misses the "Soft" entry.
    Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodBitmap);
    shadow->setShadowBlurRadius(blur);
    shadow->setShadowDrop(8);
    shadow->setShadowAngleDegrees(270);
    return VLDShadow::withShadow(*shadow);
}

// Builds an entry in the layout of the list file, with the shadow in its stored form.
PlistValue namedEntry(const char* name, const Ref<const VLDShadow>& shadow) {
    return PlistValue::dictionary(
        {{"Name", PlistValue::string(name)}, {"Shadow", shadow->immutablePropertyList()}});
}

// An annotation along a path, as far as the shadow panel asks it.
class ShadowAnnotation : public PathAnnotation {
public:
    // The shadow, the use flag and the inspecting flag are backed by public fields, so a test can
    // set up a state directly and see what the panel wrote. The text calls do nothing.
    bool annotationInUse() const override { return inUse; }
    Ref<const VLDShadow> annotationShadow() const override { return shadow; }
    void setAnnotationShadow(Ref<const VLDShadow> value) override { shadow = std::move(value); }
    bool shadowPaletteInspectingAnnotation() const override { return inspecting; }
    void setShadowPaletteInspectingAnnotation(bool value) override { inspecting = value; }
    bool hasTextTarget() const override { return false; }
    // A borrowed pointer: side owns the text area, so it lasts as long as the annotation.
    VLDTextTarget* annotationTextTarget() override { return side.get(); }
    void changeTextColorWithUndo(const Ref<const platform::Color>&, VLDBezier&) override {}
    void setTextContents(const Ref<const platform::AttributedString>&, VLDBezier&) override {}
    void setSelectionFont(const Ref<const platform::Font>&, VLDBezier&) override {}
    void setParagraphAlignment(std::int32_t, VLDBezier&) override {}
    void applyUnderlineOrStrike(std::int32_t, std::int32_t, const std::string&, VLDBezier&) override {}
    void boldTextFont(VLDBezier&) override {}
    void italicTextFont(VLDBezier&) override {}
    void obliqueTextFont(VLDBezier&) override {}
    void changeTextToSize(double, VLDBezier&) override {}
    void changeTextSize(double, VLDBezier&) override {}
    void replaceWithString(const std::u16string&, platform::Range, VLDBezier&) override {}
    Ref<const platform::AttributedString> annotateText() const override { return nullptr; }
    void setAnnotateText(Ref<const platform::AttributedString>) override {}
    void buildAnnotationForPath(VLDBezier&, const VLDColorModification&) override {}
    platform::Rect annotationBoundsForPath(const VLDBezier&) const override { return {}; }

    bool inUse = true;
    bool inspecting = false;
    // Null until a test or the panel sets it, so a test that selects this annotation gives it a
    // shadow first.
    Ref<const VLDShadow> shadow;
    Ref<VLDTextArea> side = platform::make<VLDTextArea>();
};

class NamedShadowsTest : public ::testing::Test {
protected:
    // Copies a stored drawing, where the copy does not allow overwriting, so the resources folder
    // must not hold a seed yet.
    void SetUp() override {
        registerGraphicClasses();
        panel->restoreFactoryDefaults();
        std::filesystem::copy_file(panelFixture("named-shadows-seed.vmdraw.gz"),
                                   folder.resources / VLDShadowPanel::kNamedShadowsSeedResource);
    }
    void TearDown() override { panel->restoreFactoryDefaults(); }

    // Sync follows at once because the menu and the fields are read from the panel state, which a
    // new selection alone does not change.
    void select(VLDGraphicPanel::Graphics graphics) {
        panel->selection = std::move(graphics);
        panel->syncPanel();
    }
    std::vector<std::string> menuTitles() const {
        std::vector<std::string> titles;
        for (const VLDShadowPanelState::NamedItem& item : panel->panelState().namedMenu)
            titles.push_back(item.kind == Kind::separator ? "-" : item.title);
        return titles;
    }
    // Takes a menu row. The row lookups give -1 for "none", which the cast turns into a huge
    // index, so at() throws; tests check the row first where it may be missing.
    const VLDShadowPanelState::NamedItem& item(std::int64_t index) const {
        return panel->panelState().namedMenu.at(static_cast<std::size_t>(index));
    }

    NamedListFolder folder;
    ModelWindows windows;
    FakeDocument doc;
    Ref<ShadowPanel> panel = platform::make<ShadowPanel>();
};

TEST_F(NamedShadowsTest, FirstUseSeedsTheFileFromThePlainGroupsOfThePaperLayer) {
    // Of the seed's paper layer only the plain group of a path and a text counts: not the group of three,
    // not the group subclass, not the bare path, and nothing of the layer before it.
    platform::LocalizedStrings::install({{"Soft", "Weich"}}, true);
    panel->buildNamedShadowsPopUp();
    // Titles are translated during the build, so the table can go before the checks. It is static
    // state and would carry over into later tests if left installed.
    platform::LocalizedStrings::reset();
    EXPECT_EQ(menuTitles(), (std::vector<std::string>{"Select", "-", "Weich", "-", "Save", "Remove"}));
    ASSERT_EQ(panel->namedShadows().size(), 1u);
    // Only the menu title is translated. The list and the file keep "Soft", so an entry does not
    // depend on the language in use when it was made.
    EXPECT_EQ(panel->namedShadows()[0]["Name"].stringValue(), "Soft");
    EXPECT_TRUE(softShadow()->shadowMatches(panel->namedShadows()[0]["Shadow"]));

    // Starts as false, so a true value below can only have come from reading the file.
    bool xml = false;
    EXPECT_EQ(folder.supportList(VLDShadowPanel::kNamedShadowsFileName, &xml),
              PlistValue::array(panel->namedShadows()));
    EXPECT_TRUE(xml);

    // From then on only the file counts.
    std::filesystem::remove(folder.resources / VLDShadowPanel::kNamedShadowsSeedResource);
    // With the seed gone, the name can come only from the file written by the first build.
    panel->readNamedShadows();
    EXPECT_EQ(panel->currentArrowNames(), std::vector<std::string>{"Soft"});
}

TEST_F(NamedShadowsTest, TheMenuFollowsTheShownShadowAndTheSheetRefusesTakenNames) {
    panel->buildNamedShadowsPopUp();
    const Ref<VLDBezier> path = squareIn(doc);
    path->setGraphicShadow(softShadow());
    select({path});
    // Stops the test here when there is no match, since the next lines use this number as a menu
    // row. "Soft" is at row 2, after "Select" and the separator.
    ASSERT_GE(panel->lastUsedNamedShadowIndex(), 0);
    EXPECT_EQ(panel->panelState().namedSelection, panel->lastUsedNamedShadowIndex());
    EXPECT_EQ(item(panel->lastUsedNamedShadowIndex()).title, "Soft");
    EXPECT_FALSE(item(panel->saveNamedShadowMenuIndex()).enabled);
    EXPECT_TRUE(item(panel->removeNamedShadowMenuIndex()).enabled);

    // The action expects a value in the units of the field, so the wanted blur of 9 is converted
    // first. As 9 is not the entry's 6, the match is lost.
    panel->shadowBlurRadiusAction(panel->scaleToTargetUnits(9));
    panel->syncPanel();
    EXPECT_EQ(panel->lastUsedNamedShadowIndex(), -1);
    // With no match the menu goes back to its "Select" row, and the two commands swap: the shadow
    // can be saved but there is no entry to remove.
    EXPECT_EQ(panel->panelState().namedSelection, panel->selectNamedShadowMenuIndex());
    EXPECT_TRUE(item(panel->saveNamedShadowMenuIndex()).enabled);
    EXPECT_FALSE(item(panel->removeNamedShadowMenuIndex()).enabled);

    panel->saveNamedShadowAction();
    VLDDashSaveNamed* sheet = panel->saveNamedAttributePanel();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titleText(), "Shadow Name:");
    // The name check runs at each text change, so the same sheet first refuses a taken name and
    // then accepts a free one.
    sheet->controlTextDidChange("Soft");
    EXPECT_FALSE(sheet->saveEnabled()) << "a name in the list";
    sheet->controlTextDidChange("Blurred");
    ASSERT_TRUE(sheet->saveEnabled());
    // Saving from the sheet reaches the panel, which appends the entry to its list and writes the
    // file; both are checked next.
    sheet->saveSaveNamedDashAction();
    EXPECT_EQ(panel->currentArrowNames(), (std::vector<std::string>{"Soft", "Blurred"}));
    EXPECT_EQ(folder.supportList(VLDShadowPanel::kNamedShadowsFileName).count(), 2u);
    panel->syncPanel();
    EXPECT_EQ(item(panel->lastUsedNamedShadowIndex()).title, "Blurred") << "after a relaunch";
}

TEST_F(NamedShadowsTest, ApplyingANameSharesOneShadowAndOneUndoRestoresAll) {
    panel->buildNamedShadowsPopUp();
    const Ref<VLDBezier> a = squareIn(doc);
    const Ref<VLDBezier> b = squareIn(doc);
    const Ref<VLDBezier> c = squareIn(doc);
    // Holding references keeps the old shadows alive, so the pointer comparisons after the undo
    // cannot meet a new object at a reused address.
    const std::vector<Ref<const VLDShadow>> before = {a->graphicShadow(), b->graphicShadow(),
                                                      c->graphicShadow()};
    select({a, b, c});
    // The explicit group gathers the changes to all three squares, which is why the undo count
    // below is 1.
    doc.undo->beginUndoGrouping();
    // A list index and not a menu row: 0 is "Soft".
    panel->namedShadowAction(0);
    doc.undo->endUndoGrouping();
    EXPECT_TRUE(a->graphicShadow()->shadowMatches(panel->namedShadows()[0]["Shadow"]));
    // Compares addresses, not values: the three squares share one shadow object.
    EXPECT_EQ(a->graphicShadow().get(), b->graphicShadow().get());
    EXPECT_EQ(a->graphicShadow().get(), c->graphicShadow().get());
    EXPECT_EQ(doc.undo->undoCount(), 1u);
    doc.undo->undo();
    // Undo has to put back the very objects the squares had before, not equal copies.
    EXPECT_EQ(a->graphicShadow().get(), before[0].get());
    EXPECT_EQ(b->graphicShadow().get(), before[1].get());
    EXPECT_EQ(c->graphicShadow().get(), before[2].get());

    // The list has one entry, so 7 is past its end and -2 is before its start. Both must be
    // ignored.
    panel->namedShadowAction(7);
    panel->namedShadowAction(-2);
    EXPECT_EQ(a->graphicShadow().get(), before[0].get()) << "a tag outside the list does nothing";
}

TEST_F(NamedShadowsTest, RemovingTheLastNameLeavesAnEmptyArrayAndAnEmptyMenu) {
    panel->buildNamedShadowsPopUp();
    const Ref<VLDBezier> path = squareIn(doc);
    path->setGraphicShadow(softShadow());
    select({path});
    // The only entry may be removed here, unlike in the gradient and hatch lists, where the first
    // one stays.
    panel->removeNamedShadowAction();
    EXPECT_TRUE(panel->namedShadows().empty());
    // Without names the commands go too, so the menu is empty and the lookup of the Save row gives
    // -1 further down.
    EXPECT_TRUE(panel->panelState().namedMenu.empty());
    const PlistValue stored = folder.supportList(VLDShadowPanel::kNamedShadowsFileName);
    // A file that does not exist reads back as null, so the array check shows that an empty list
    // was really written.
    EXPECT_TRUE(stored.isArray());
    EXPECT_EQ(stored.count(), 0u);
    EXPECT_EQ(panel->saveNamedShadowMenuIndex(), -1);
}

TEST_F(NamedShadowsTest, AFailedWriteAlertsAndKeepsTheListInMemory) {
    panel->buildNamedShadowsPopUp();
    // Broken only after the build, so the seeded file is written normally and the single alert
    // belongs to the add.
    folder.breakSupportFolder();
    const Ref<VLDBezier> path = squareIn(doc);
    path->setGraphicShadow(softShadow(2));
    select({path});
    panel->addCurrentArrowShapeWithName("Kept");
    EXPECT_EQ(folder.alerts.size(), 1u);
    // The failed write does not undo the add: the new name stays usable although the file lacks
    // it.
    EXPECT_EQ(panel->currentArrowNames(), (std::vector<std::string>{"Soft", "Kept"}));
}

TEST_F(NamedShadowsTest, OnlyATextAGroupOrAPathLendsItsShadowToANewName) {
    panel->buildNamedShadowsPopUp();
    // Nothing has been selected yet, so there is no graphic to take a shadow from.
    panel->addCurrentArrowShapeWithName("Nothing Selected");
    // The base graphic type is none of the three kinds that lend a shadow, so selecting it adds
    // nothing either.
    const Ref<VLDGraphic> plain = platform::make<VLDGraphic>();
    plain->setGraphicDocument(&doc);
    select({plain});
    panel->addCurrentArrowShapeWithName("Plain");
    EXPECT_EQ(panel->currentArrowNames(), std::vector<std::string>{"Soft"});
}

TEST_F(NamedShadowsTest, BadListFilesGiveTheGoodEntriesOrNone) {
    const PlistValue good = namedEntry("Good", softShadow());
    // The same entry 3000 times, to go over the limit on entries. Equal names are not merged on
    // reading, or the size below would be 1.
    PlistValue huge = PlistValue::array();
    for (int i = 0; i < 3000; ++i)
        huge.append(good);
    // A null root means the text is written as it stands; otherwise the root is written as a list
    // and the text is not used.
    struct Case {
        const char* what;
        std::string text;
        PlistValue root;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"not a property list", "{{{{", {}, {}},
        {"a string root", {}, PlistValue::string("Soft"), {}},
        {"entries of wrong types",
         {},
         PlistValue::array({PlistValue::integer(3), PlistValue::string("x"), good}),
         {"Good"}},
        {"unnamed and typeless entries",
         {},
         PlistValue::array(
             {PlistValue::dictionary({{"Shadow", softShadow()->immutablePropertyList()}}),
              PlistValue::dictionary({{"Name", PlistValue::integer(5)}, {"Shadow", PlistValue::string("s")}}),
              good}),
         {"Good"}},
    };
    const Ref<VLDBezier> path = squareIn(doc);
    path->setGraphicShadow(softShadow());
    for (const Case& c : cases) {
        if (c.root.isNull())
            folder.writeSupportFile(VLDShadowPanel::kNamedShadowsFileName, c.text);
        else
            folder.writeSupportList(VLDShadowPanel::kNamedShadowsFileName, c.root);
        // The same panel serves all cases, so each read has to replace what the previous case left
        // behind.
        panel->readNamedShadows();
        panel->buildNamedShadowsPopUp();
        select({path});
        EXPECT_EQ(panel->currentArrowNames(), c.names) << c.what;
        // No check follows these calls. They only have to return, also when the list is empty and
        // both indexes are outside it.
        panel->namedShadowAction(0);
        panel->namedShadowAction(1);
    }
    folder.writeSupportList(VLDShadowPanel::kNamedShadowsFileName, huge);
    panel->readNamedShadows();
    // Reading stops at the limit and keeps what fits, so an overlong file is cut short and not
    // refused.
    EXPECT_EQ(panel->namedShadows().size(), kMaxNamedListEntries);
}

TEST_F(NamedShadowsTest, TheSeedIsReadUnderASizeCap) {
    // A seed that decompresses past the cap is not read: the list stays empty and no file is written.
    std::string big(VLDShadowPanel::kMaxSeedDrawingBytes + 1, ' ');
    // A long run of blanks packs into a small file, so a check of the file's size would let it
    // through. The text is one byte over the cap, which makes it the unpacked size that counts.
    const std::optional<platform::PlistData> packed =
        platform::gzipCompressData(std::span(reinterpret_cast<const std::uint8_t*>(big.data()), big.size()));
    ASSERT_TRUE(packed);
    ASSERT_TRUE(
        NamedListFolder::writeFile(folder.resources / VLDShadowPanel::kNamedShadowsSeedResource, *packed));
    // Asks the seed reader directly first, so a failure here can be told from one in the build.
    EXPECT_FALSE(VLDShadowPanel::defaultNamedShadowsArrayData());
    panel->buildNamedShadowsPopUp();
    EXPECT_TRUE(panel->panelState().namedMenu.empty());
    EXPECT_TRUE(folder.supportList(VLDShadowPanel::kNamedShadowsFileName).isNull());
}

TEST_F(NamedShadowsTest, TheAnnotationTargetEditsTheAnnotationsShadowOfPathsOnly) {
    const Ref<VLDBezier> path = squareIn(doc);
    const Ref<ShadowAnnotation> annotation = platform::make<ShadowAnnotation>();
    // Blur 1 sets this shadow apart from the edit to 4 below and is the value the undo has to
    // bring back.
    annotation->shadow = softShadow(1);
    path->setAnnotation(annotation);
    const Ref<VLDTextArea> text = textAreaIn(doc, "words");
    // Kept to compare by address afterwards: an edit aimed at the annotation must not even replace
    // these with equal shadows.
    const Ref<const VLDShadow> pathShadow = path->graphicShadow();
    const Ref<const VLDShadow> textShadow = text->graphicShadow();
    select({path, text});
    EXPECT_TRUE(panel->panelState().targetEnabled) << "the annotation is in use";

    panel->shadowTargetAction("Annotation");
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().target, VLDShadowPanel::kShadowTargetAnnotation);
    EXPECT_EQ(panel->shadowPanelTarget().get(), annotation->shadow.get());
    // The annotation panel counts as open from here on, so the next edit has to sync it, exactly
    // once.
    folder.annotateVisible = true;
    panel->shadowBlurRadiusAction(panel->scaleToTargetUnits(4));
    EXPECT_NEAR(annotation->shadow->shadowBlurRadius(), 4, 1e-9);
    EXPECT_EQ(path->graphicShadow().get(), pathShadow.get());
    EXPECT_EQ(text->graphicShadow().get(), textShadow.get()) << "not a path: left alone";
    EXPECT_EQ(folder.annotateSyncs, 1) << "the annotation panel follows its lead path";
    doc.undo->undo();
    EXPECT_DOUBLE_EQ(annotation->shadow->shadowBlurRadius(), 1);

    // An annotation that is not in use cannot stay inspected.
    annotation->inUse = false;
    // The sync itself clears the inspecting flag and moves the target back to the graphic, without
    // a call to shadowTargetAction.
    panel->syncPanel();
    EXPECT_FALSE(annotation->inspecting);
    EXPECT_FALSE(panel->panelState().targetEnabled);
    EXPECT_EQ(panel->panelState().target, VLDShadowPanel::kShadowTargetGraphic);
}

TEST_F(NamedShadowsTest, TheTabPageIsRememberedWithinItsRange) {
    // Before a page has been set, the panel answers with the "not found" value and not with page
    // 0.
    EXPECT_EQ(panel->panelTabSelection(), VLDWindowController::kNotFound);
    panel->setPanelTabSelection(1);
    EXPECT_EQ(panel->panelTabSelection(), 1u);
    // Page 2 is out of range. It is not clamped to 1, and the page remembered before is not kept:
    // the answer is "not found" again.
    panel->setPanelTabSelection(2);
    EXPECT_EQ(panel->panelTabSelection(), VLDWindowController::kNotFound);
}

} // namespace
