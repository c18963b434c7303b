/*
 * Drives the brushes panel through its actions and reads the outcome from the panel state, the
 * edited brush and the undo manager. Most panel tests follow one path: show() puts a brush on a
 * new selected path and syncs the panel, an action edits it, and shown() reads the resulting
 * target. Further tests send a placeholder set into a drawing, hand a cross over and a brush from
 * one path to a selected one, and run the rename sheet. The stored brush defaults, the default
 * brush slot, the alert answers and the main run loop's clock outlive a single test, so whatever
 * changes them has to put them back.
 */
#include "panels/VLDBrushesPanel.h"
#include "panels/PanelGraphicFakes.h"

#include "PaletteWindowFake.h"
#include "PanelFakes.h"
#include "PanelFrameworkFixtures.h"
#include "canvas/CanvasFakes.h"
#include "canvas/ViewDrawing.h"
#include "document/VLDLayer.h"
#include "effects/VLDCrossOver.h"
#include "effects/VLDMutableBrush.h"
#include "panels/VLDTransferPanels.h"
#include "panels/VLDTransformPanel.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Alert.h"
#include "platform/BezierPath.h"
#include "platform/Clock.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RunLoop.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Ref;

namespace {

// An artwork set of one outline: a 20 × 10 rectangle, or a lone move.
Ref<const VLDBrushPaths> artworkNamed(const std::string& name, bool usable = true) {
    Ref<platform::BezierPath> outline = platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 20, 10));
    if (!usable) {
        // The unusable variant holds a single element, which is too little for the panel to show
        // as artwork, while the set itself still exists and has a name.
        outline = platform::make<platform::BezierPath>();
        outline->moveTo({0, 0});
    }
    return platform::make<VLDBrushPaths>(
        std::vector<Ref<const VLDBrushPath>>{platform::make<VLDBrushPath>(outline, nullptr)}, name);
}

// Builds a brush by starting from the shared default, giving it a type and the "Leaf" artwork,
// letting the caller adjust the mutable copy, and then taking an immutable brush from it. The
// callback sees the type and artwork already in place, so it only has to set what a test cares
// about.
Ref<const VLDBrush> brushOf(std::int32_t type, const std::function<void(VLDMutableBrush&)>& change = {},
                            bool usable = true) {
    Ref<VLDMutableBrush> brush = VLDMutableBrush::withBrushTypeAndPaths(*VLDBrush::sharedDefaultDefault(),
                                                                        type, artworkNamed("Leaf", usable));
    // An empty std::function throws when called, and most callers leave this argument out.
    if (change)
        change(*brush);
    return VLDBrush::withBrush(*brush);
}

// Keeps the panel code under test and replaces just its surroundings: the selection comes from the
// fake base, and the undo manager can be swapped by a test.
class BrushesTestPanel : public FakeSelectionPanel<VLDBrushesPanel> {
public:
    platform::UndoManager* undoManager() const override {
        return undo ? undo : VLDBrushesPanel::undoManager();
    }
    // Not owned. While it is null the panel falls back to its own undo manager; a test that reads
    // undo names points it at the document's, which must live as long as the panel uses it.
    platform::UndoManager* undo = nullptr;
};

class VLDBrushesPanelTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Runs both before and after each test, so a test starts from the factory brush even if
    // something earlier left a stored one, and leaves nothing behind for tests outside this
    // fixture.
    static void reset() {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kBrushDefaultsKey);
        defaultBrushSlot().set(VLDBrush::sharedDefaultDefault());
    }
    Ref<VLDBezier> pathWith(const Ref<const VLDBrush>& brush) {
        const Ref<VLDBezier> path = squareIn(doc);
        path->setBrush(brush);
        return path;
    }
    // Replaces the selection with one new path each time, so edits made to an earlier brush can't
    // leak into the next check. The sync is what makes the panel state follow the new selection.
    void show(const Ref<const VLDBrush>& brush) {
        panel->selection = {pathWith(brush)};
        panel->syncPanel();
    }
    // Asks the panel again at each call, so an expectation placed after an action sees the brush
    // as that action left it.
    const VLDBrush& shown() const { return *panel->brushPanelTarget(); }

    // Declared before the panel and therefore destroyed after it, as the panel's selection holds
    // paths made in this document.
    FakeDocument doc;
    Ref<BrushesTestPanel> panel = platform::make<BrushesTestPanel>();
};

// Follows one type change through both buttons. Without a selection the edit lands in the default
// brush at once, but nothing is written to the user defaults until a click with the command key
// flag.
TEST_F(VLDBrushesPanelTest, WithNothingSelectedChangesGoToTheDefaultAndOnlyCtrlClicksStoreIt) {
    panel->syncPanel();
    panel->typeBrushPopupAction(*VLDBrush::brushTypeName(kBrushTypeArtistic, true));
    EXPECT_EQ(defaultBrush()->brushType(), kBrushTypeArtistic);
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    EXPECT_TRUE(defaults.objectForKey(kBrushDefaultsKey).isNull());
    panel->useCurrentForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_TRUE(defaults.objectForKey(kBrushDefaultsKey).isNull());
    panel->useCurrentForNewItemsButtonAction(platform::kCommandKeyFlag);
    EXPECT_TRUE(defaults.objectForKey(kBrushDefaultsKey).isDictionary());
    // A plain click drops unsaved changes by loading the stored brush. Since the Artistic brush
    // was stored just before, the type stays Artistic here rather than going back to none.
    panel->useDefaultForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_EQ(defaultBrush()->brushType(), kBrushTypeArtistic) << "reloaded from the stored one";
    // With the key held, the stored entry is removed too, so the default falls back to the shared
    // brush of type none.
    panel->useDefaultForNewItemsButtonAction(platform::kCommandKeyFlag);
    EXPECT_TRUE(defaults.objectForKey(kBrushDefaultsKey).isNull());
    EXPECT_EQ(defaultBrush()->brushType(), kBrushTypeNone);
}

// Goes from a brush with no artwork, to one whose artwork can't be shown, to usable ones, because
// the enabled and shown flags of a control are decided separately: an Interval brush with a lone
// move shows its interval field but leaves it disabled.
TEST_F(VLDBrushesPanelTest, TheShownBrushDecidesNameUseAndTypeControls) {
    show(VLDBrush::sharedDefaultDefault());
    EXPECT_FALSE(panel->panelState().nameEnabled);
    EXPECT_EQ(panel->panelState().name, "");
    EXPECT_EQ(panel->panelState().useTitles.front(), "------");
    // Index 0 is the "------" title, which is selected when no library brush matches the one
    // shown.
    EXPECT_EQ(panel->panelState().useSelection, 0);
    EXPECT_FALSE(panel->panelState().toUseEnabled);

    // Artwork of one element shows nothing, but the type still lays the controls out.
    show(brushOf(kBrushTypeInterval, {}, false));
    EXPECT_FALSE(panel->panelState().artwork);
    EXPECT_FALSE(panel->panelState().inspectorToPlaceholderEnabled);
    EXPECT_FALSE(panel->panelState().interval.enabled);
    EXPECT_TRUE(panel->panelState().interval.shown);
    EXPECT_TRUE(panel->panelState().sequenceShown);
    EXPECT_FALSE(panel->panelState().curveLinearShown);
    EXPECT_EQ(panel->panelState().type, "Interval");

    struct Case {
        double start, end, shownStart, shownEnd;
    };
    // Shown guides are percentages kept within 5 to 95, so 0.02 shows as 5 and 0.99 as 95. A start
    // that lies past its end isn't shown as it stands: 0.7 with an end of 0.6 gives a start of 5,
    // while the end still reads 60.
    for (const Case c : {Case{0.02, 0.99, 5, 95}, Case{0.7, 0.6, 5, 60}}) {
        show(brushOf(kBrushTypeStretchBetween, [&c](VLDMutableBrush& b) {
            b.setStartGuideFraction(c.start);
            b.setEndGuideFraction(c.end);
        }));
        EXPECT_DOUBLE_EQ(panel->panelState().start.value, c.shownStart) << c.start;
        EXPECT_DOUBLE_EQ(panel->panelState().end.value, c.shownEnd) << c.end;
        EXPECT_TRUE(panel->panelState().artwork);
    }

    // A library brush equal but for its name is the one in use.
    const Ref<const VLDBrush> mine = brushOf(kBrushTypeStretch);
    // Library brushes follow the "------" title, so the first is at index 1 and the Stretch one at
    // index 2. It differs from the shown brush in its name alone, which must not stop the match.
    panel->setUseBrushes({brushOf(kBrushTypeCycle),
                          brushOf(kBrushTypeStretch, [](VLDMutableBrush& b) { b.setNameBrush("Other"); })});
    show(mine);
    EXPECT_EQ(panel->panelState().useSelection, 2);
    EXPECT_FALSE(panel->panelState().toUseEnabled);
    EXPECT_EQ(panel->panelState().useTitles.at(2), "Other");
}

TEST_F(VLDBrushesPanelTest, TypeMenuAndDragData) {
    const std::vector<std::string> expected = {
        "None", "",         "Artistic", "Stretch",         "Stretch Between",  "Proportional",
        "",     "Interval", "Sequence", "Repeat Sequence", "Reflect Sequence", "",
        "Cycle"};
    // The whole list is compared, so the order and the positions of the blank entries count as
    // much as the words.
    EXPECT_EQ(VLDBrushesPanel::brushTypeMenuTitles(), expected);

    show(VLDBrush::sharedDefaultDefault());
    EXPECT_FALSE(panel->propertyDraggingImage()) << "no artwork, no picture";
    show(brushOf(kBrushTypeSequence));
    EXPECT_TRUE(panel->propertyDraggingImage());
    // The drag value is an array holding one brush. It is written out as binary property list
    // bytes below, since the reading side takes raw bytes and not a property list value.
    const std::optional<platform::PlistValue> drag = panel->propertyDragData();
    ASSERT_TRUE(drag && drag->asArray());
    EXPECT_EQ(drag->asArray()->size(), 1u);
    platform::PlistData data;
    ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
        *drag, platform::PropertyListFormat::binary, &data, nullptr));
    const Ref<const VLDBrush> dropped = VLDBrushesPanel::brushFromDragData({data.begin(), data.end()});
    ASSERT_TRUE(dropped);
    // An outline without a style reads back with the reader's black fill.
    EXPECT_TRUE(dropped->targetMatches(shown(), false, true));

    // Data that does not read, or reads as something else, carries no brush.
    platform::PlistData dictionary;
    // Takes the brush dictionary out of its array. The bytes are then a well-formed property list
    // with the right content inside, but of the wrong outer kind, so the reader has to check for
    // the array and not merely for a successful parse.
    ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
        drag->asArray()->front(), platform::PropertyListFormat::binary, &dictionary, nullptr));
    for (const std::vector<std::uint8_t>& bad :
         {std::vector<std::uint8_t>{'b', 'p', 'l', 'i', 's', 't'},
          std::vector<std::uint8_t>(dictionary.begin(), dictionary.end())})
        EXPECT_FALSE(VLDBrushesPanel::brushFromDragData(bad));
}

TEST_F(VLDBrushesPanelTest, EditActionsKeepTheirLimitsAndUndoNames) {
    // The panel now registers its edits with the document's undo manager, which is where the
    // action names below are read.
    panel->undo = doc.undo.get();
    // One edit as data: the brush to start from, the action to send, the value to read back and
    // the result after limiting.
    struct Case {
        const char* name;
        std::int32_t type;
        std::function<void(VLDMutableBrush&)> start;
        std::function<void(VLDBrushesPanel&)> act;
        std::function<double(const VLDBrush&)> read;
        double expected;
    };
    // Returns a setter that copies both numbers. It must not capture them by reference, as it runs
    // from the loop below, long after this call has ended.
    const auto guides = [](double s, double e) {
        return [s, e](VLDMutableBrush& b) {
            b.setStartGuideFraction(s);
            b.setEndGuideFraction(e);
        };
    };
    const auto cycle = [](double s, double e) {
        return [s, e](VLDMutableBrush& b) {
            b.setStartCycleFraction(s);
            b.setEndCycleFraction(e);
        };
    };
    const auto startGuide = [](const VLDBrush& b) { return b.startGuideFraction(); };
    const auto endGuide = [](const VLDBrush& b) { return b.endGuideFraction(); };
    const auto startCycle = [](const VLDBrush& b) { return b.startCycleFraction(); };
    const auto endCycle = [](const VLDBrush& b) { return b.endCycleFraction(); };
    // The fields take percentages and the brush keeps fractions. The two ends hold at least 0.05
    // between them and from the outer limits: with guides at 0.2 and 0.8, a typed start of 79
    // becomes 0.75, and a typed end of 10 becomes 0.25. On a Cycle brush the same two fields edit
    // the cycle fractions instead, so an end of 20 with a start of 0.4 gives 0.45. In the same way
    // the interval field sets the height scale there, where 150 means 1.5.
    const Case cases[] = {
        {"start 3", kBrushTypeStretchBetween, guides(0.2, 0.8),
         [](VLDBrushesPanel& p) { p.startBetweenAction(3); }, startGuide, 0.05},
        {"start 79", kBrushTypeStretchBetween, guides(0.2, 0.8),
         [](VLDBrushesPanel& p) { p.startBetweenAction(79); }, startGuide, 0.75},
        {"start 95", kBrushTypeStretchBetween, guides(0.2, 0.8),
         [](VLDBrushesPanel& p) { p.startBetweenAction(95); }, startGuide, 0.75},
        {"end 99", kBrushTypeStretchBetween, guides(0.2, 0.8),
         [](VLDBrushesPanel& p) { p.endBetweenAction(99); }, endGuide, 0.95},
        {"end 10", kBrushTypeStretchBetween, guides(0.2, 0.8),
         [](VLDBrushesPanel& p) { p.endBetweenAction(10); }, endGuide, 0.25},
        {"start cycle 0.98", kBrushTypeCycle, cycle(0.1, 1),
         [](VLDBrushesPanel& p) { p.setStartCycleFraction(0.98); }, startCycle, 0.95},
        {"end cycle below start", kBrushTypeCycle, cycle(0.4, 1),
         [](VLDBrushesPanel& p) { p.setEndCycleFraction(0.2); }, endCycle, 0.45},
        {"cycle start field", kBrushTypeCycle, cycle(0.1, 1),
         [](VLDBrushesPanel& p) { p.startBetweenAction(98); }, startCycle, 0.95},
        {"cycle end field", kBrushTypeCycle, cycle(0.4, 1),
         [](VLDBrushesPanel& p) { p.endBetweenAction(20); }, endCycle, 0.45},
        {"phase 150",
         kBrushTypeInterval,
         {},
         [](VLDBrushesPanel& p) { p.phaseMarkAction(150); },
         [](const VLDBrush& b) { return b.phaseFractionBrush(); },
         0.99},
        {"length scale 10",
         kBrushTypeCycle,
         {},
         [](VLDBrushesPanel& p) { p.xScaleCycleAction(10); },
         [](const VLDBrush& b) { return b.xScaleCycle(); },
         0.2},
        {"length scale 900",
         kBrushTypeCycle,
         {},
         [](VLDBrushesPanel& p) { p.xScaleCycleAction(900); },
         [](const VLDBrush& b) { return b.xScaleCycle(); },
         5},
        {"height scale",
         kBrushTypeCycle,
         {},
         [](VLDBrushesPanel& p) { p.intervalAction(150); },
         [](const VLDBrush& b) { return b.yScaleCycle(); },
         1.5},
    };
    for (const Case& c : cases) {
        // Each case gets its own brush, so the result depends on the start values in its row and
        // not on the row before.
        show(brushOf(c.type, c.start));
        c.act(*panel);
        EXPECT_DOUBLE_EQ(c.read(shown()), c.expected) << c.name;
        EXPECT_EQ(doc.undo->undoActionName(), "Change Brush") << c.name;
    }

    show(brushOf(kBrushTypeInterval));
    platform::Sound::resetBeepCount();
    // An interval of 0.1 is refused, not limited like the values above: the panel beeps once and
    // the brush keeps the interval it had, so that value is read before the action.
    const double interval = shown().intervalSequenceBrush();
    panel->intervalAction(0.1);
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_DOUBLE_EQ(shown().intervalSequenceBrush(), interval);

    // The action takes the style's name, as a menu would send it, so the name is looked up from
    // the constant instead of being written out here.
    panel->brushStyleAction(*VLDBrush::brushStyleName(kBrushStyleFromPath, true));
    EXPECT_EQ(shown().brushStyle(), kBrushStyleFromPath);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Brush Style");
    // A setting of another type changes nothing.
    const std::string before = doc.undo->undoActionName();
    panel->syncCycleAction(true);
    EXPECT_FALSE(shown().syncCycle());
}

TEST_F(VLDBrushesPanelTest, PlaceholderSetsBecomeArtworkAndBack) {
    panel->placeholders().addBrushPlaceholderPath(artworkNamed("Fern"));
    // The shown brush has type none and no artwork. Taking over a placeholder set must therefore
    // also give it a type, Artistic, or the new artwork would have no effect.
    show(VLDBrush::sharedDefaultDefault());
    panel->placeholderToInspectorAction();
    EXPECT_EQ(shown().brushType(), kBrushTypeArtistic);
    EXPECT_EQ(shown().nameBrush(), "Fern");
    ASSERT_TRUE(shown().brushPaths());
    EXPECT_EQ(shown().brushPaths()->nBrushPaths(), 1u);

    // The count of 1 is the "Fern" set added at the start, so it shows that a Cycle brush leaves
    // the list as it was.
    show(brushOf(kBrushTypeCycle));
    panel->inspectorToPlaceholderAction();
    EXPECT_EQ(panel->placeholders().nIndexBrushPaths(), 1u) << "a cycle brush gives nothing";
    show(brushOf(kBrushTypeStretch));
    panel->inspectorToPlaceholderAction();
    EXPECT_EQ(panel->placeholders().nIndexBrushPaths(), 2u);
    // The second call offers the same "Leaf" set again. Sets are compared by content, so the list
    // stays at two.
    panel->inspectorToPlaceholderAction();
    EXPECT_EQ(panel->placeholders().nIndexBrushPaths(), 2u) << "an equal set is found, not added";

    // Read after the last action, once the list has its final two sets. They make up the front of
    // the four menu entries, with tags counted from kFirstPlaceholderTag, and the rename entry
    // stands last.
    const auto& names = panel->panelState().placeholderNames;
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0].tag, VLDBrushesPanel::kFirstPlaceholderTag);
    EXPECT_EQ(names.back().tag, VLDBrushesPanel::kRenamePlaceholderTag);
}

TEST_F(VLDBrushesPanelTest, ARefusedNameKeepsTheOldOneAndExplainsLater) {
    panel->placeholders().addBrushPlaceholderPath(artworkNamed("Fern"));
    std::vector<std::string> shownAlerts;
    // The handler stays installed beyond this call and writes to a local vector, so it has to be
    // removed before the test returns.
    answerAlertsWith([&shownAlerts](const platform::Alert& alert) {
        shownAlerts.push_back(alert.messageText() + "|" + alert.informativeText());
        return platform::kAlertFirstButtonReturn;
    });
    platform::RunLoop& loop = platform::RunLoop::main();
    // Starts the test clock at the loop's present time, so the switch itself makes no timer due
    // and time moves only as the test asks.
    const Ref<platform::TestClock> clock = platform::make<platform::TestClock>(loop.now());
    loop.setClock(clock);
    panel->renamePathAction(" leaf");
    EXPECT_EQ(panel->placeholders().returnBrushPlaceholderPath()->nameBrushPath(), "Fern");
    // Brackets the delay. Nothing may appear within 0.2 seconds, and the alert must be there after
    // a further 0.11, that is by 0.31 seconds. Running the loop in two steps tells a delayed alert
    // from an immediate one.
    loop.runUntil(clock->now() + 0.2);
    EXPECT_TRUE(shownAlerts.empty());
    loop.runUntil(clock->now() + 0.11);
    ASSERT_EQ(shownAlerts.size(), 1u);
    // rfind with position 0 tests for a prefix. The rest of the text is the reason, whose wording
    // is left open, and the next check only asks that there is one.
    EXPECT_EQ(shownAlerts[0].rfind("Invalid Name|... leaf... ", 0), 0u) << shownAlerts[0];
    EXPECT_GT(shownAlerts[0].size(), std::string("Invalid Name|... leaf... ").size()) << "with the reason";
    loop.setClock(platform::make<platform::SystemClock>());
    answerAlertsWith(nullptr);

    panel->renamePathAction("Leaf");
    EXPECT_EQ(panel->placeholders().returnBrushPlaceholderPath()->nameBrushPath(), "Leaf");
}

TEST_F(VLDBrushesPanelTest, TransformSheetsEditTheBrushOrTheSequenceTransform) {
    show(brushOf(kBrushTypeInterval));
    // The identity with an offset of 5 across and 7 up or down, so tX and tY can be told apart
    // when read back.
    const platform::AffineTransformStruct moved{1, 0, 0, 1, 5, 7};
    panel->transformBrushAction();
    ASSERT_TRUE(panel->transformPanel());
    panel->transformPanel()->syncTransformPanel();
    EXPECT_EQ(panel->transformPanel()->panelState().title, "Brush Transform");
    panel->applyTransform(moved);
    ASSERT_TRUE(shown().brushTransform());
    EXPECT_EQ(shown().brushTransform()->tX, 5);
    EXPECT_FALSE(shown().sequenceBrushTransform());

    // Both sheets share one transform panel and one applyTransform. What the call changes depends
    // on which action ran last, so this must come before the second apply; the first one left the
    // sequence transform unset.
    panel->sequenceBrushAction();
    panel->transformPanel()->syncTransformPanel();
    EXPECT_EQ(panel->transformPanel()->panelState().title, "Brush Sequence Transform");
    EXPECT_TRUE(panel->runningSequenceTransform());
    panel->applyTransform(moved);
    ASSERT_TRUE(shown().sequenceBrushTransform());
    EXPECT_EQ(shown().sequenceBrushTransform()->tY, 7);
}

TEST(VLDBrushesPanelDrawing, ASetPutIntoTheDrawingCarriesNoBrushAndTheDefaultStays) {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    CanvasFixture f({layer});
    const Ref<const VLDBrush> on = brushOf(kBrushTypeArtistic);
    // An Artistic default would normally be given to new paths. It is switched on here so that the
    // made path having no brush proves something.
    defaultBrushSlot().set(on);
    Ref<VLDBrushesPanel> panel = platform::make<VLDBrushesPanel>();
    panel->setInspectingDocument(f.document.get());
    panel->placeholders().addBrushPlaceholderPath(artworkNamed("Fern"));
    const Ref<platform::Pasteboard> clipboard = platform::Pasteboard::generalPasteboard();
    clipboard->clearContents();
    // A marker text, to show that the set reaches the drawing without passing through the general
    // pasteboard.
    clipboard->setString("kept", platform::kPasteboardTypeString);
    panel->placeholderEditPathAction();
    EXPECT_EQ(clipboard->stringForType(platform::kPasteboardTypeString), "kept")
        << "the clipboard is the user's";
    ASSERT_EQ(layer->layerGraphics().size(), 1u);
    const auto* made = dynamic_cast<const VLDBezier*>(layer->layerGraphics().front().get());
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->brushIsOn());
    // Compares the objects and not their contents: the default must be the very brush set above,
    // not an equal one put back later.
    EXPECT_EQ(defaultBrush().get(), on.get());
    panel->setInspectingDocument(nullptr);
    defaultBrushSlot().set(VLDBrush::sharedDefaultDefault());
}

TEST(VLDLibraryHandOver, ALibraryPathsCrossOverAndBrushReachTheSelectionWithUndo) {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    CanvasFixture f({layer});
    const Ref<VLDBezier> target = platform::make<VLDBezier>();
    target->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(10, 10, 50, 50)));
    // The target starts with an inactive cross over, which gives the undo check at the end a state
    // to return to.
    target->setCrossOver(VLDCrossOver::initDefaultDefault());
    f.document->addGraphic(target);
    f.view->selectGraphic(target);
    const Ref<VLDBezier> source = platform::make<VLDBezier>();
    Ref<VLDCrossOver> on = VLDCrossOver::initDefaultDefault();
    on->setActiveCrossOver(true);
    on->setStyleCrossOver(kCrossOverStyleBridge);
    source->setCrossOver(on);
    source->setBrush(brushOf(kBrushTypeStretch));
    ViewDrawing drawing(f);
    const Ref<VLDTransferPanels> handOver = platform::make<VLDTransferPanels>();

    // The result has three outcomes in its type: true here, where the cross over was applied, and
    // no value at the end, where the source has none to give.
    EXPECT_EQ(handOver->applyCrossOverFromGraphic(drawing, *source), std::optional<bool>(true));
    ASSERT_TRUE(target->crossOver());
    EXPECT_EQ(target->crossOver()->styleCrossOver(), kCrossOverStyleBridge);
    EXPECT_NE(target->crossOver().get(), on.get()) << "each path owns its own";
    handOver->applyBrushFromGraphic(drawing, *source);
    EXPECT_EQ(target->brush().get(), source->brush().get()) << "brushes are shared values";
    // Undo runs backwards through the two hand-overs: the first call takes off the brush, applied
    // last, and the second restores the inactive cross over.
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_FALSE(target->brushIsOn());
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_FALSE(target->crossOver()->activeCrossOver());

    // Resetting works on the source itself and switches off both its cross over and its brush, so
    // these checks have to come after the source has served for the hand-over.
    handOver->resetCrossOver(*source);
    handOver->resetBrush(*source);
    EXPECT_FALSE(source->crossOver()->activeCrossOver());
    EXPECT_FALSE(source->brushIsOn());
    const Ref<VLDBezier> without = platform::make<VLDBezier>();
    without->setCrossOver(nullptr);
    EXPECT_EQ(handOver->applyCrossOverFromGraphic(drawing, *without), std::nullopt);
}

// The rename sheet on a host that records what it is sent.
class RenameHost : public VLDBurstNameInputHost {
public:
    void cancelRenameBurst() override { ++cancels; }
    // The sheet must also run for a host that has no window to attach it to, as both calls below
    // return true with this one.
    VLDPaletteWindow* burstNameSheetWindow() const override { return nullptr; }
    int cancels = 0;
};

TEST(VLDBurstNameInput, OkSendsTheTextCancelSendsOnlyTheCancelAndNoPromptKeepsTheLaidOutOne) {
    VLDToolPalettes palettes;
    // Supplies the sheet's window from a fake maker, so the test needs no real one. It must be in
    // place before the sheet is first run.
    PaletteWindowFake::on(palettes).maker = [](VLDWindowController&) -> std::unique_ptr<VLDPaletteWindow> {
        return std::make_unique<FrameworkWindow>(platform::makeRect(0, 0, 260, 100));
    };
    RenameHost host;
    const Ref<VLDBurstNameInput> sheet = platform::make<VLDBurstNameInput>();
    std::vector<std::string> answers;
    const auto respond = [&answers](const std::string& name) { answers.push_back(name); };
    // No prompt is passed, so the sheet keeps the text it was laid out with. The later run passes
    // one and shows that it replaces this text.
    ASSERT_TRUE(sheet->runBurstNameInputForController(&host, respond, std::nullopt, "Old"));
    EXPECT_EQ(sheet->promptText(), "Enter new name.");
    EXPECT_EQ(sheet->newNameText(), "Old");
    sheet->setNewNameText("New");
    sheet->newBurstNameAction();
    EXPECT_EQ(answers, std::vector<std::string>{"New"});
    EXPECT_FALSE(sheet->isRunning());

    // The same sheet is run a second time, which works because OK has ended the first run. The
    // answers list still holds "New", so a size of 1 after the cancel means nothing was added.
    ASSERT_TRUE(
        sheet->runBurstNameInputForController(&host, respond, std::string("Enter new path name."), "x"));
    EXPECT_EQ(sheet->promptText(), "Enter new path name.");
    sheet->cancelBurstRenameAction();
    EXPECT_EQ(host.cancels, 1);
    EXPECT_EQ(answers.size(), 1u) << "cancel sends no response";
}

} // namespace
