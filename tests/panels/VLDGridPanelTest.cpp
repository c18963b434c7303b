/*
 * Drives the grid panel's actions with typed values and checks the grid pair they change, the undo
 * step, the change notification and the sounds played. The panel edits the inspected drawing's
 * pair, or the shared default pair when no drawing is inspected. The fixture resets the default
 * before a test and puts it back afterwards. It also acts as sound hook and notification observer,
 * so its lists record what an action caused.
 */
#include "panels/VLDGridPanel.h"

#include "canvas/grids/VLDGridPair.h"
#include "document/DocumentFakes.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"

#include "platform/NotificationCenter.h"
#include "platform/Sound.h"
#include "platform/SoundPlayerHooks.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// Logs its name instead of making a sound. The log belongs to the fixture and is held by plain
// pointer, so a sound must not be played after the fixture is gone.
class RecordingSound : public platform::Sound {
public:
    RecordingSound(const std::string& name, std::vector<std::string>* played)
        : platform::Sound(name), played(played) {}
    bool play() override {
        played->push_back(name());
        return true;
    }

private:
    std::vector<std::string>* played;
};

class VLDGridPanelTest : public ::testing::Test, platform::SoundPlayerHooks {
protected:
    void SetUp() override {
        // The default pair is shared between tests, so its settings are copied aside before they
        // are overwritten; TearDown writes them back into the same pair.
        saved = defaultGridPair().copy();
        VLDGridPair::copyGridPairSettings(defaultGridPair(), *VLDGridPair::initDefaultDefault());
        platform::installSoundPlayerHooks(this);
        platform::NotificationCenter::defaultCenter().addObserver(
            this, VLDGridPanel::kGridDidChangeNotification, nullptr,
            [this](const platform::Notification& note) { posts.push_back(note.object); });
    }
    void TearDown() override {
        // Both registrations hold this fixture's address, so they are undone before the fixture is
        // destroyed.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        platform::installSoundPlayerHooks(nullptr);
        VLDGridPair::copyGridPairSettings(defaultGridPair(), *saved);
    }
    // Noting the request apart from the playing lets a test tell a name that was not looked up
    // from a sound that was found but not played.
    Ref<platform::Sound> soundNamed(const std::string& name) override {
        requested.push_back(name);
        return platform::make<RecordingSound>(name, &played);
    }

    // A drawing in points at full size with its own pair, showing its rulers, inspected by the panel.
    Ref<VLDDocument> inspectDrawing() {
        const Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive);
        Ref<VLDScale> scale = platform::make<VLDScale>();
        scale->setUnits(VLDUnits::points());
        layer->setVLDScale(scale);
        Ref<VLDDocument> document = documentWithLayers({layer});
        Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
        pages->setDisplayRulers(true);
        document->setPagesSpec(pages);
        Ref<VLDGridPair> pair = platform::make<VLDGridPair>();
        pair->setGraphicDocument(document.get());
        document->setGridPair(pair);
        panel->setInspectingDocument(document.get());
        return document;
    }
    // Asked again at each use, because an edit on a drawing replaces its pair and a kept reference
    // would show the old one.
    VLDGridPair& pair() { return panel->gridPairTarget(); }
    // Goes around the panel, so no change notification is posted. The minor spacing is the major
    // divided by the intervals: 72 by 60 with 4 gives 18 by 15.
    void setMajor(double across, double down, int intervals) {
        pair().majorGrid()->setGridSpacing({across, down});
        pair().minorGrid()->setGridSpacing({across / intervals, down / intervals});
    }

    Ref<VLDGridPair> saved;
    Ref<VLDGridPanel> panel = platform::make<VLDGridPanel>();
    std::vector<std::string> requested, played;
    std::vector<platform::Object*> posts;
};

} // namespace

TEST_F(VLDGridPanelTest, MajorSpacingKeepsTheMinorIntervalsAndFallsBackBelowTheMinimum) {
    struct Case {
        const char* typed;
        bool across;
        platform::Size major, minor;
        // An entry below the minimum, such as 0 or 0.01, becomes a spacing of 20 and turns off
        // both grids; the minor spacing follows as 20 / 4 = 5. A valid 144 gives 144 / 4 = 36 and
        // leaves the grids showing.
        bool hidden;
    };
    // Major 72 × 60 with 4 intervals each way.
    const Case cases[] = {
        {"144", true, {144, 60}, {36, 15}, false},
        {"90", false, {72, 90}, {18, 22.5}, false},
        {"0", true, {20, 60}, {5, 15}, true},
        {"0.01", false, {72, 20}, {18, 5}, true},
        {"1e9", true, {VLDGridPanel::kMaxSpacing, 60}, {VLDGridPanel::kMaxSpacing / 4, 15}, false},
    };
    const Ref<VLDDocument> document = inspectDrawing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        setMajor(72, 60, 4);
        pair().majorGrid()->setShowsGrid(true);
        pair().minorGrid()->setShowsGrid(true);
        panel->majorSpacingAction(c.across, c.typed);
        EXPECT_EQ(pair().majorGrid()->gridSpacing(), c.major);
        EXPECT_EQ(pair().minorGrid()->gridSpacing(), c.minor);
        EXPECT_EQ(pair().majorGrid()->showsGrid(), !c.hidden);
        EXPECT_EQ(pair().minorGrid()->showsGrid(), !c.hidden);
    }
    panel->setInspectingDocument(nullptr);
}

TEST_F(VLDGridPanelTest, EntriesThatAreNoNumbersChangeNothing) {
    setMajor(72, 72, 4);
    // With the grid showing, an edit that took a bad entry for a too small spacing would hide it
    // and so show up in the comparison.
    pair().majorGrid()->setShowsGrid(true);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::function<void()>> edits = {
        [this] { panel->majorSpacingAction(true, ""); },
        [this] { panel->majorSpacingAction(true, "   "); },
        [this] { panel->majorSpacingAction(true, "abc"); },
        [this] { panel->majorSpacingAction(false, "NaN"); },
        [this, nan] { panel->minorIntervalsAction(true, nan); },
        [this, inf] { panel->minorIntervalsAction(false, inf); },
        [this, nan] { panel->printLineWidthAction(true, nan); },
        [this, nan] { panel->snapRadiusAction(nan); },
    };
    const platform::PlistValue before = pair().propertyListRepresentation();
    for (const auto& edit : edits)
        edit();
    EXPECT_EQ(pair().propertyListRepresentation(), before);
    EXPECT_TRUE(posts.empty());
}

TEST_F(VLDGridPanelTest, IntervalsRoundFromATenthBelowAndAreAtLeastTwo) {
    struct Case {
        double typed;
        double minor;
    };
    // The number typed is cut to a whole count unless its fraction is about nine tenths or more:
    // 3.9 counts as 4 and gives 72 / 4 = 18, while 3.85 counts as 3 and gives 24. Counts under 2
    // become 2, hence 36 for 0 and -7, and a huge entry stops at 1000.
    const Case cases[] = {{1.95, 36}, {0, 36}, {3.9, 18}, {3.85, 24}, {-7, 36}, {1e300, 72.0 / 1000}};
    for (const Case& c : cases) {
        setMajor(72, 72, 4);
        panel->minorIntervalsAction(true, c.typed);
        EXPECT_DOUBLE_EQ(pair().minorGrid()->gridSpacing().width, c.minor) << c.typed;
        EXPECT_DOUBLE_EQ(pair().minorGrid()->gridSpacing().height, 18) << c.typed;
    }
}

TEST_F(VLDGridPanelTest, WithoutADrawingTheDefaultChangesWithoutUndo) {
    panel->showsGridAction(true, true);
    EXPECT_TRUE(defaultGridPair().majorGrid()->showsGrid());
    ASSERT_EQ(posts.size(), 1u);
    // The notification's object is the edited drawing, so it is null when the default pair was
    // changed.
    EXPECT_EQ(posts[0], nullptr);
}

TEST_F(VLDGridPanelTest, OnADrawingOneUndoStepRestoresThePair) {
    const Ref<VLDDocument> document = inspectDrawing();
    platform::UndoManager& undo = *document->undoManager();
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        // Held, so that a copy made later cannot take the address of a pair that was let go.
        const Ref<VLDGridPair> original =
            Ref<VLDGridPair>::retaining(dynamic_cast<VLDGridPair*>(document->gridPair()));
        // Starts from the opposite state so that the action has something to change. The undo
        // stack is then emptied, so the step undone below can come only from the action.
        pair().majorGrid()->setShowsGrid(!on);
        undo.removeAllActions();
        panel->showsGridAction(true, on);
        EXPECT_EQ(undo.undoActionName(), on ? "Show Major Grid" : "Don't Show Major Grid");
        EXPECT_EQ(pair().majorGrid()->showsGrid(), on);
        EXPECT_NE(document->gridPair(), original.get()) << "the copy replaces the drawing's pair";
        EXPECT_EQ(pair().graphicDocument(), document.get());
        ASSERT_EQ(posts.back(), document.get());
        ASSERT_TRUE(undo.undo());
        EXPECT_EQ(pair().majorGrid()->showsGrid(), !on);
        EXPECT_FALSE(undo.canUndo());
    }
    EXPECT_FALSE(defaultGridPair().majorGrid()->showsGrid()) << "the default is left alone";
    panel->setInspectingDocument(nullptr);
}

TEST_F(VLDGridPanelTest, LinkBoxFollowsTheDrawingsRulers) {
    panel->syncPanel();
    EXPECT_TRUE(panel->panelState().linkToRulers.enabled) << "no drawing";
    const Ref<VLDDocument> document = inspectDrawing();
    for (const bool rulers : {false, true}) {
        // The last pass leaves the rulers showing, so the box is enabled when the grid is linked
        // after the loop.
        document->pagesSpec()->setDisplayRulers(rulers);
        panel->syncPanel();
        EXPECT_EQ(panel->panelState().linkToRulers.enabled, rulers);
    }
    // Linked to the rulers, the spacing comes from them.
    panel->linkGridToRulersAction(true);
    panel->syncPanel();
    EXPECT_FALSE(panel->panelState().spacingEnabled);
    panel->setInspectingDocument(nullptr);
}

TEST_F(VLDGridPanelTest, ChoosingASoundPreviewsItAndNoneIsSilent) {
    const Ref<VLDDocument> document = inspectDrawing();
    panel->snapSoundAction("Ping");
    EXPECT_EQ(pair().snapSound(), "Ping");
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Snap Sound");
    EXPECT_EQ(played, std::vector<std::string>{"Ping"});

    // The same sound again only plays.
    const std::size_t steps = posts.size();
    panel->snapSoundAction("Ping");
    EXPECT_EQ(posts.size(), steps);
    EXPECT_EQ(played.size(), 2u);

    // The word for none is stored as the name like another choice, but hasSnapSound treats it as
    // no sound, so the play count stays at 2.
    panel->snapSoundAction(localizedNoneString());
    EXPECT_EQ(pair().snapSound(), localizedNoneString());
    EXPECT_EQ(played.size(), 2u);
    EXPECT_FALSE(pair().hasSnapSound());
    panel->setInspectingDocument(nullptr);
}

TEST_F(VLDGridPanelTest, ASoundNameThatIsAPathPlaysNothing) {
    for (const char* name : {"/usr/share/sounds/x.oga", "../x", "a/b"}) {
        panel->snapSoundAction(name);
        // Playing from the pair is tried as well as choosing in the panel, and neither may even
        // ask the hook for a sound by that name.
        pair().playSnapSound();
    }
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(played.empty());
}

TEST_F(VLDGridPanelTest, SnapRadiusHasAFloorForEachMode) {
    struct Case {
        bool dynamic;
        double typed;
        double stored;
    };
    const double fixedFloor = VLDGridPanel::kMinFixedRadius;
    const Case cases[] = {{true, 0.1, 0.2},
                          {true, 3, 3},
                          {true, 1e12, VLDGridPanel::kMaxDynamicRadius},
                          {false, 0, fixedFloor},
                          {false, -5, fixedFloor}};
    for (const Case& c : cases) {
        pair().setDynamicSnapGrid(c.dynamic);
        // A dynamic radius is passed as typed, while a fixed one is first converted to the
        // target's units. The floors differ too: a dynamic 0.1 is raised to 0.2, a fixed 0 or -5
        // to the fixed minimum.
        panel->snapRadiusAction(c.dynamic ? c.typed : panel->scaleToTargetUnits(c.typed));
        EXPECT_NEAR(pair().snapRadiusGrid(), c.stored, 1e-9) << c.dynamic << " " << c.typed;
    }
}

TEST_F(VLDGridPanelTest, SnapModeBoxesExcludeEachOther) {
    pair().majorGrid()->setSnapsToGrid(true);
    pair().setSnapGuidelines(true);
    panel->syncPanel();
    // Guidelines were switched on above, yet their box is disabled because snapping to the major
    // grid takes precedence; soft snap stays available with it.
    EXPECT_FALSE(panel->panelState().guidelines.enabled);
    EXPECT_FALSE(panel->panelState().vertices.enabled);
    EXPECT_TRUE(panel->panelState().softSnap.enabled);

    pair().majorGrid()->setSnapsToGrid(false);
    pair().setGuidesLayer(true);
    panel->syncPanel();
    EXPECT_TRUE(panel->panelState().guidesLayer.on);
    EXPECT_FALSE(panel->panelState().guidelines.enabled);
    EXPECT_FALSE(panel->panelState().softSnap.enabled);
}
