/*
 * Follows the named dash patterns through their stored list, the panel's name menu and the little
 * pictures beside the names. The list is kept by free functions outside any panel, so the fixture
 * reloads it from a fresh folder before each test. Edits go through the panel or its name sheet,
 * and the results are checked in the list, in the file and, after syncPanel, in the panel state.
 * The matching entry, not a remembered choice, decides what the menu selects.
 */
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDDashesPanel.h"

#include "NamedListFixtures.h"
#include "PanelFakes.h"
#include "attributes/VLDDashPattern.h"

#include "platform/BezierPath.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

using NamedDashesDashesPanel = FakeSelectionPanel<VLDDashesPanel>;

// Fills a mutable pattern and hands out a constant one made from it. A null name leaves the
// pattern unnamed, which differs from giving it an empty name.
Ref<const VLDDashPattern> dashOf(std::vector<double> lengths, bool dash = true, const char* name = nullptr) {
    Ref<VLDMutableDashPattern> pattern = platform::make<VLDMutableDashPattern>();
    pattern->setDash(dash);
    pattern->setPatternDash(std::move(lengths));
    if (name)
        pattern->setNameDash(std::string(name));
    return VLDDashPattern::withDashPattern(*pattern);
}

// Reads names straight from the stored entries, with "-" for an unnamed one. Patterns with dashing
// off are included, so the result can differ from namedDashNames(). Each entry must be readable as
// a pattern, because the result is used unchecked.
std::vector<std::string> storedNames(const PlistValue& root) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < root.count(); ++i)
        names.emplace_back(VLDDashPattern::withImmutablePropertyList(root.at(i))->nameDash().value_or("-"));
    return names;
}

class NamedDashesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list outlives a single test, so it is loaded again here and no names saved by an
        // earlier test remain.
        loadNamedDashPatterns();
        graphic->setDashPattern(dashOf({16, 4}));
        panel->selection = {graphic};
    }
    // The menu's position of the item of the named list's entry.
    static std::int64_t itemOf(std::size_t entry) {
        return VLDDashesPanel::kFirstNamedMenuIndex + static_cast<std::int64_t>(entry);
    }

    // Declared first, so the folder exists before the document and the panel are made and goes
    // away only after them.
    NamedListFolder folder;
    ModelWindows windows;
    FakeDocument doc;
    Ref<VLDBezier> graphic = squareIn(doc);
    Ref<NamedDashesDashesPanel> panel = platform::make<NamedDashesDashesPanel>();
};

TEST_F(NamedDashesTest, FirstUseWritesTheFactoryListAndTheMenuFollowsTheSelection) {
    panel->syncPanel();
    // The left side is the live list and the right side the built-in factory names. They agree
    // until something is saved or removed.
    EXPECT_EQ(namedDashNames(), namedDashPatternNames());
    bool xml = false;
    EXPECT_EQ(storedNames(folder.supportList(kNamedDashesFileName, &xml)), namedDashPatternNames());
    EXPECT_TRUE(xml);

    // "Short Space" is 16, 4: its item is selected, Save off, Remove on.
    const VLDDashesPanelState& state = panel->panelState();
    ASSERT_EQ(state.nameChoice, VLDDashesPanelState::NameChoice::named);
    EXPECT_EQ(state.names.at(state.namedIndex), "Short Space");
    EXPECT_FALSE(state.saveEnabled);
    EXPECT_TRUE(state.removeEnabled);
    // itemOf(size) is the position just past the last name, and Save is one further on. Its index
    // therefore moves whenever the list grows or shrinks.
    EXPECT_EQ(panel->saveNameMenuIndex(), itemOf(namedDashNames().size()) + 1);

    struct Case {
        const char* what;
        Ref<const VLDDashPattern> pattern;
        VLDDashesPanelState::NameChoice choice;
    };
    const Case cases[] = {
        {"custom", dashOf({5, 1}), VLDDashesPanelState::NameChoice::custom},
        {"dashing off", dashOf({16, 4}, false), VLDDashesPanelState::NameChoice::none},
    };
    for (const Case& c : cases) {
        graphic->setDashPattern(c.pattern);
        // The state above was taken as a reference, so after each sync it shows the new values
        // without being fetched again.
        panel->syncPanel();
        EXPECT_EQ(state.nameChoice, c.choice) << c.what;
        EXPECT_FALSE(state.removeEnabled) << "Remove is off on None and Custom: " << c.what;
        // The second case has the very lengths of "Short Space", 16 and 4, but dashing is off, so
        // lengths alone must not make a match.
        EXPECT_FALSE(panel->dashMatchIndex()) << c.what;
    }
    EXPECT_FALSE(panel->validateMenuItem(panel->saveNameMenuIndex())) << "Save only on Custom";

    // Choosing a name applies it; the titles go back to their stored names.
    panel->dashNamePopupAction(itemOf(1));
    EXPECT_EQ(graphic->dashPattern()->patternDash(), (std::vector<double>{16, 4, 4, 16}));
}

TEST_F(NamedDashesTest, SaveThroughTheSheetStoresTheTargetUnderTheName) {
    // No factory pattern is 7, 3, so the panel shows Custom and Save becomes available.
    graphic->setDashPattern(dashOf({7, 3}));
    panel->syncPanel();
    ASSERT_TRUE(panel->panelState().saveEnabled);
    panel->dashNamePopupAction(panel->saveNameMenuIndex());
    VLDDashSaveNamed* sheet = panel->saveNamedDashPanel();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->isRunning());

    struct Case {
        const char* name;
        bool accepted;
    };
    // "Long" is taken while "long" is accepted, so names are compared with their case. The
    // accepted name comes last on purpose: it stays in the sheet and is the one saved below.
    for (const Case& c : {Case{"", false}, Case{"Long", false}, Case{"long", true}}) {
        sheet->controlTextDidChange(c.name);
        EXPECT_EQ(sheet->saveEnabled(), c.accepted) << '"' << c.name << '"';
        EXPECT_EQ(sheet->saveIsDefaultButton(), c.accepted) << "Cancel is the default otherwise: " << c.name;
    }
    // Set before saving, because the hatch panel is synced as part of the save and only when it is
    // showing.
    folder.hatchVisible = true;
    sheet->saveSaveNamedDashAction();
    EXPECT_EQ(namedDashNames().back(), "long");
    EXPECT_EQ(namedDashPatterns().back()->patternDash(), (std::vector<double>{7, 3}));
    EXPECT_EQ(storedNames(folder.supportList(kNamedDashesFileName)).back(), "long");
    EXPECT_EQ(folder.hatchSyncs, 1) << "a showing hatch panel follows the list";

    panel->syncPanel();
    EXPECT_EQ(panel->panelState().names.back(), "long") << "the menu was rebuilt";
    EXPECT_EQ(panel->dashMatchIndex(), namedDashNames().size() - 1);

    // Remove takes out the matching entry, and the file with it; a hidden hatch panel is left alone.
    folder.hatchVisible = false;
    // The graphic still has the 7, 3 pattern, so the matching entry is "long" and the list returns
    // to the factory names.
    panel->dashNamePopupAction(panel->removeNameMenuIndex());
    EXPECT_EQ(namedDashNames(), namedDashPatternNames());
    EXPECT_EQ(storedNames(folder.supportList(kNamedDashesFileName)), namedDashPatternNames());
    // The count stays at the 1 from the save, so the removal synced nothing while the panel was
    // hidden.
    EXPECT_EQ(folder.hatchSyncs, 1);
}

TEST_F(NamedDashesTest, APatternSavedWithDashingOffIsWrittenButNotReadBack) {
    graphic->setDashPattern(dashOf({7, 3}, false));
    panel->syncPanel();
    // The entry reaches the file, but reading skips patterns with dashing off. The list in memory
    // therefore equals the factory list again.
    panel->addCurrentDashWithName("Plain");
    EXPECT_EQ(storedNames(folder.supportList(kNamedDashesFileName)).back(), "Plain");
    EXPECT_EQ(namedDashNames(), namedDashPatternNames());
}

TEST_F(NamedDashesTest, AFailedWriteAlertsAndKeepsTheListInMemory) {
    panel->syncPanel();
    // Broken only after the list was loaded and written once, so the failure hits the later save
    // and not the set-up.
    folder.breakSupportFolder();
    graphic->setDashPattern(dashOf({9, 9}));
    panel->syncPanel();
    panel->addCurrentDashWithName("Kept");
    EXPECT_EQ(folder.alerts.size(), 1u);
    // The new entry must survive in memory although it never reached the disk, and the next sync
    // must still offer it.
    EXPECT_EQ(namedDashNames().back(), "Kept");
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().names.back(), "Kept");
}

TEST_F(NamedDashesTest, BadListFilesGiveTheGoodEntriesOrNone) {
    const PlistValue good = dashOf({2, 2}, true, "Good")->immutablePropertyList();
    PlistValue huge = PlistValue::array();
    // All entries are the same pattern with the same name, and duplicates are kept. The count
    // therefore ends at the limit and not at 1.
    for (int i = 0; i < 3000; ++i)
        huge.append(good);
    struct Case {
        const char* what;
        std::string text;
        PlistValue root;
        std::size_t count;
    };
    // A count of 0 also means that an unreadable list stays empty and is not replaced by the
    // factory names. Where entries are mixed, only the named one with dashing on remains.
    const Case cases[] = {
        {"not a property list", "this is not a plist", {}, 0},
        {"truncated", "<?xml version=\"1.0\"?><plist><array><dict>", {}, 0},
        {"a dictionary root", {}, PlistValue::dictionary({{"Name", PlistValue::string("x")}}), 0},
        {"entries of wrong types",
         {},
         PlistValue::array({PlistValue::string("Long"), PlistValue::integer(4), PlistValue::array(), good}),
         1},
        {"unnamed and undashed entries",
         {},
         PlistValue::array({dashOf({2, 2})->immutablePropertyList(),
                            dashOf({2, 2}, false, "Off")->immutablePropertyList(), good}),
         1},
        {"a huge array", {}, huge, kMaxNamedListEntries},
    };
    for (const Case& c : cases) {
        // A case without a root is written as raw text, since a list that cannot be parsed cannot
        // be made from a value.
        if (c.root.isNull())
            folder.writeSupportFile(kNamedDashesFileName, c.text);
        else
            folder.writeSupportList(kNamedDashesFileName, c.root);
        loadNamedDashPatterns();
        EXPECT_EQ(namedDashNames().size(), c.count) << c.what;
        EXPECT_EQ(namedDashPatterns().size(), c.count) << c.what;
    }
}

TEST_F(NamedDashesTest, PicturesShowTheLongestPatternOnceAndRepeatShorterOnes) {
    // The x spans of the picture's dashes.
    auto spans = [](const VLDDashPattern& pattern, double longest) {
        std::vector<std::pair<double, double>> dashes;
        const Ref<platform::BezierPath> path = VLDDashesPanel::menuPathWithDash(pattern, longest);
        // Each dash is a move followed by a line, so elements are taken in pairs and their end
        // points give start and stop. A null path gives an empty list.
        for (int i = 0; path && i + 1 < path->elementCount(); i += 2)
            dashes.emplace_back(path->elementEndPoint(i).x, path->elementEndPoint(i + 1).x);
        return dashes;
    };
    using Spans = std::vector<std::pair<double, double>>;
    // The lengths add up to 40, the longest, so the scale is 1: dash 0 to 16, gap to 20, dash 20
    // to 24, gap to 40. There is no room for a second round.
    EXPECT_EQ(spans(*dashOf({16, 4, 4, 16}), 40), (Spans{{0, 16}, {20, 24}})) << "the longest: once";
    EXPECT_EQ(spans(*dashOf({4, 16}), 40), (Spans{{0, 4}, {20, 24}})) << "a shorter one repeats";
    // With 16 as the longest the scale is 40 / 16 = 2.5, so the first dash of 16 already covers
    // the full 40.
    EXPECT_EQ(spans(*dashOf({16, 16}), 16), (Spans{{0, 40}})) << "a dash is cut at the edge";
    EXPECT_FALSE(VLDDashesPanel::menuPathWithDash(*dashOf({4, 4}), 0.01)) << "no picture at 0.01 or less";
    EXPECT_FALSE(VLDDashesPanel::menuImageWithDash(*dashOf({4, 4}), 0));
    EXPECT_TRUE(spans(*dashOf({0, 0}), 40).empty()) << "lengths of nothing step nowhere";
    // Filling 40 with steps of 2e-9 would take about 2e10 dashes, so drawing has to stop at a
    // limit of its own.
    EXPECT_LE(spans(*dashOf({1e-9, 1e-9}), 40).size(), 400u) << "tiny lengths end";

    const Ref<platform::Image> picture = VLDDashesPanel::menuImageWithDash(*dashOf({4, 4}), 8);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size().width, VLDDashesPanel::kMenuPictureWidth);
    EXPECT_EQ(picture->size().height, VLDDashesPanel::kMenuPictureHeight);

    // Named patterns all of 0.01 or less get no pictures in the menu.
    folder.writeSupportList(
        kNamedDashesFileName,
        PlistValue::array({dashOf({0.004, 0.004}, true, "Tiny")->immutablePropertyList()}));
    loadNamedDashPatterns();
    panel->constructNamedDashMenu();
    // The pattern keeps its place in the list of pictures with a null entry, so pictures and names
    // still share their indices.
    ASSERT_EQ(panel->panelState().pictures.size(), 1u);
    EXPECT_FALSE(panel->panelState().pictures.front());
}

} // namespace
