/*
 * Checks the arrow panel's history of custom shapes: how paths are recorded, named, ordered,
 * stepped through, saved to a file and read back, and how custom shapes reach the ends of an
 * arrow. Passing true to setCustomPath records the path, which also updates the file. A relaunch
 * is imitated by making a second panel, which finds the file the first one wrote. The shared
 * fixture supplies the panel, the selected line, the undo document and the support folder. Tests
 * choose a shape tab first, because the tab decides whether an action touches the arrow or the
 * history.
 */
#include "ArrowShapeFixtures.h"

#include "platform/AffineTransform.h"
#include "platform/Stepper.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::PlistValue;
using platform::Ref;

namespace {

// Adds nothing to the shared fixture; the separate class gives these tests a suite name of their
// own.
class ArrowShapeHistoryTest : public ArrowShapesFixture {};

TEST_F(ArrowShapeHistoryTest, RecordingMovesAnEqualEntryToTheEndAndKeepsFifteenNamedInOrder) {
    seedFromFixture();
    panel->setCustomPath(nthPath(0), true);
    panel->setCustomPath(nthPath(1), true);
    // The same shape moved elsewhere is the same entry.
    Ref<platform::BezierPath> moved = nthPath(0);
    // Shapes are compared without regard to position, so the shifted copy finds the first entry.
    // That entry goes to the end and keeps its name, and the history still holds two.
    moved->transformUsing(platform::AffineTransform::translation(40, 7));
    panel->setCustomPath(moved, true);
    EXPECT_EQ(historyNames(), (std::vector<std::string>{"Shape_01", "Shape_00"}));
    EXPECT_EQ(panel->historyShapeIndex(), 1);

    // The seed's "Kite" drawn at another place enters under its name.
    Ref<platform::BezierPath> kite = outline({{0, 0}, {-6, 4}, {-14, 0}, {-6, -4}});
    kite->transformUsing(platform::AffineTransform::translation(3, 3));
    panel->setCustomPath(kite, true);
    EXPECT_EQ(historyNames().back(), "Kite");

    // Three entries are present and thirteen are added, which makes sixteen, one over the limit.
    // Shape_01 was the oldest, since Shape_00 had been moved behind it, so Shape_01 is dropped.
    for (int n = 2; n < 15; ++n)
        panel->setCustomPath(nthPath(n), true);
    ASSERT_EQ(panel->historyCustomShapes().size(), 15u);
    // The sixteenth different path pushed the oldest out; it was named with the fifteen before it.
    EXPECT_EQ(historyNames().front(), "Shape_00");
    // The number is the count of entries before the new one is added: with fifteen present the
    // name is Shape_15, and the trimming comes after.
    EXPECT_EQ(historyNames().back(), "Shape_15");
    // Checks the path as well as the name, to show that the surviving entry really is the first
    // shape.
    EXPECT_TRUE(panel->historyCustomShapes().front()->matchesArrowShapePath(nthPath(0).get()));
    EXPECT_FALSE(panel->historyCustomShapes().front()->matchesArrowShapePath(nthPath(1).get()));

    // The file holds what the history holds, as an XML list of the shapes' stored forms.
    bool xml = false;
    const PlistValue stored = folder.supportList(VLDArrowPanel::kShapeHistoryFileName, &xml);
    EXPECT_TRUE(xml);
    ASSERT_TRUE(stored.asArray());
    EXPECT_EQ(stored.asArray()->size(), 15u);
}

TEST_F(ArrowShapeHistoryTest, TheStepperWrapsBothWaysAndShowsTheEntrysPath) {
    for (int n = 0; n < 3; ++n)
        panel->setCustomPath(nthPath(n), true);
    // The stepper is read after the custom shape tab is chosen and the panel synced. It then
    // stands on the newest of the three entries, index 2.
    panel->selectShapeViewTab(VLDArrowPanel::kCustomShapeTab);
    panel->syncPanel();
    platform::Stepper& stepper = panel->shapeHistoryStepper();
    EXPECT_EQ(stepper.intValue(), 2);
    // From 2 one step up wraps to 0. One step down from there wraps back to 2, and another gives
    // 1.
    stepper.stepBy(1);
    EXPECT_EQ(panel->historyShapeIndex(), 0);
    // The custom path is the entry's own path object, not a copy.
    EXPECT_EQ(panel->customPath().get(), panel->historyCustomShapes()[0]->arrowShapePath().get());
    stepper.stepBy(-1);
    EXPECT_EQ(panel->historyShapeIndex(), 2);
    stepper.stepBy(-1);
    EXPECT_EQ(panel->historyShapeIndex(), 1);
    EXPECT_EQ(panel->customPath().get(), panel->historyCustomShapes()[1]->arrowShapePath().get());
}

TEST_F(ArrowShapeHistoryTest, AClearedHistoryReturnsAfterRelaunchUnlessAShapeWasRecordedSince) {
    // Clearing leaves the file as it is, so an accidental clear loses nothing for good.
    panel->setCustomPath(nthPath(0), true);
    panel->setCustomPath(nthPath(1), true);
    panel->clearArrowShapeHistory();
    panel->selectShapeViewTab(VLDArrowPanel::kCustomShapeTab);
    // The panel that was cleared does not read the file again on a sync, so its history stays
    // empty.
    panel->syncPanel();
    EXPECT_TRUE(panel->historyCustomShapes().empty());

    // Makes a new panel with the same line and the custom shape tab chosen. No explicit read is
    // called; the history is loaded on the way to that tab's display.
    const auto relaunched = [this] {
        Ref<ArrowShapesPanel> next = platform::make<ArrowShapesPanel>();
        next->tabViewDidSelectPanelTab(VLDArrowPanel::kShapesTab);
        next->selectShapeViewTab(VLDArrowPanel::kCustomShapeTab);
        next->selection = {line};
        next->syncPanel();
        return next;
    };
    Ref<ArrowShapesPanel> next = relaunched();
    ASSERT_EQ(next->historyCustomShapes().size(), 2u);
    // The newest entry is the custom path again.
    EXPECT_TRUE(next->historyCustomShapes()[1]->matchesArrowShapePath(next->customPath().get()));

    // The file still holds two shapes at this point. Recording one after the clear writes the list
    // as it stands in memory, so the next panel finds one entry, not three.
    next->clearArrowShapeHistory();
    next->setCustomPath(nthPath(5), true);
    EXPECT_EQ(relaunched()->historyCustomShapes().size(), 1u);
}

TEST_F(ArrowShapeHistoryTest, AShortOrBrokenHistoryFileIsIgnoredAndBadEntriesAreSkipped) {
    const Ref<const VLDArrowShape> good = VLDArrowShape::withBezierPath(*nthPath(1), "Shape_00", false);
    // A path with a NaN and an infinite coordinate, turned into its stored form so that it can sit
    // in the file beside good entries.
    PlistValue nanEntry =
        VLDArrowShape::withBezierPath(*outline({{0, 0}, {NAN, 1}, {2, INFINITY}}), "Bad", false)
            ->immutablePropertyList();
    struct Case {
        const char* name;
        std::string text;
    };
    // Each text fails in a different way: too short, long enough but unreadable, readable but with
    // a dictionary at the top, and bytes that cannot occur in UTF-8.
    const Case cases[] = {
        {"twenty characters", "<array><a/></array>x"},
        {"not a property list", std::string(200, '{')},
        {"no array", "<plist><dict><key>a</key><string>b</string></dict></plist>"},
        {"not UTF-8", "<plist><array><string>\xff\xfe\xfd</string></array></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.writeSupportFile(VLDArrowPanel::kShapeHistoryFileName, c.text);
        // A new panel for each text, so nothing read for one case can carry over to the next.
        Ref<ArrowShapesPanel> fresh = platform::make<ArrowShapesPanel>();
        fresh->readCustomShapeHistory();
        EXPECT_TRUE(fresh->historyCustomShapes().empty());
    }
    // The good entry comes last, so reading has to carry on past each bad one to reach it.
    folder.writeSupportList(
        VLDArrowPanel::kShapeHistoryFileName,
        PlistValue::array({PlistValue::string("x"), PlistValue::integer(3), PlistValue::dictionary(),
                           nanEntry, good->immutablePropertyList()}));
    Ref<ArrowShapesPanel> fresh = platform::make<ArrowShapesPanel>();
    fresh->readCustomShapeHistory();
    // The stored form of a point that is not a number reads as a number, or the entry is dropped.
    ASSERT_FALSE(fresh->historyCustomShapes().empty());
    // Looks at the last entry and not at the count, because the entry with bad points may be
    // either repaired or dropped.
    EXPECT_TRUE(fresh->historyCustomShapes().back()->matchesArrowShapePath(nthPath(1).get()));
    for (const auto& entry : fresh->historyCustomShapes())
        EXPECT_TRUE(entry->arrowShapePath()->hasOnlyFinitePoints());
    // Neither the broken files nor the bad entries may bother the user with an alert.
    EXPECT_TRUE(folder.alerts.empty());
}

TEST_F(ArrowShapeHistoryTest, AStartShapeBorrowsTheEndsPathThenTheAlongsThenTheStandardHead) {
    const Ref<platform::BezierPath> endPath = nthPath(1);
    const Ref<platform::BezierPath> alongPath = nthPath(2);
    struct Case {
        const char* name;
        bool end, along;
        const platform::BezierPath* expected;
    };
    // The rows follow the order of preference. With both shapes present the end's path wins over
    // the along path. A null expected path means the standard head, which is worked out inside the
    // loop.
    const Case cases[] = {
        {"end and along", true, true, endPath.get()},
        {"along only", false, true, alongPath.get()},
        {"neither", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line->setArrow(makeArrow([&](VLDMutableArrow& a) {
            a.setArrowForm(kArrowFormDot);
            if (c.end)
                a.setEndArrowShape(shapeOf(endPath, false));
            if (c.along)
                a.setAlongArrowShape(VLDAlongArrowShape::withBezierPath(alongPath));
        }));
        select();
        step([&] { panel->customStartCustomAction(true); });
        const Ref<const VLDArrow> arrow = line->arrow();
        ASSERT_TRUE(arrow->startArrowShape());
        EXPECT_TRUE(arrow->startArrowShape()->onArrowShape());
        EXPECT_TRUE(arrow->arrowAtFrontEnd());
        const platform::BezierPath* expected = c.expected;
        // Declared outside the if block so that the drawn path stays alive while the raw pointer
        // to it is in use.
        Ref<platform::BezierPath> dot;
        if (!expected) {
            // Draws the standard dot head at the origin with no rotation, to get the outline the
            // panel should have borrowed. The front end is switched on for the drawing.
            dot = makeArrow([](VLDMutableArrow& a) {
                      a.setArrowForm(kArrowFormDot);
                      a.setArrowAtFrontEnd(true);
                  })->drawArrowTo({0, 0}, 0, kArrowPositionFormHead, 1);
            expected = dot.get();
        }
        EXPECT_TRUE(arrow->startArrowShape()->matchesArrowShapePath(expected));
        EXPECT_EQ(doc.undo->undoActionName(), "Change Custom Arrow Shape");
    }
}

TEST_F(ArrowShapeHistoryTest, TheEndBoxKeepsAnExistingEndShapeWithItsSettings) {
    const Ref<platform::BezierPath> endPath = nthPath(3);
    // The end shape gets a reference vector and a turn of 30 degrees, so that losing either would
    // be noticed.
    Ref<VLDMutableArrowShape> end = platform::make<VLDMutableArrowShape>();
    end->setArrowShapePath(endPath);
    end->setReferenceVector({-4, 1});
    end->setArrowShapeTransform(platform::AffineTransform::rotationByDegrees(30).transformStruct());
    line->setArrow(
        makeArrow([&](VLDMutableArrow& a) { a.setEndArrowShape(VLDArrowShape::withArrowShape(*end)); }));
    // Gives the panel a different custom path. If the check box took that path instead of the one
    // already on the end, the pointer comparison below would fail.
    panel->setCustomPath(nthPath(0), false);
    select();
    step([&] { panel->customEndCustomAction(true); });
    const Ref<const VLDArrowShape> after = line->arrow()->endArrowShape();
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->onArrowShape());
    EXPECT_TRUE(line->arrow()->arrowAtBackEnd());
    EXPECT_EQ(after->arrowShapePath().get(), endPath.get());
    EXPECT_EQ(after->referenceVector(), (platform::Point{-4, 1}));
    EXPECT_EQ(after->arrowShapeTransform(), end->arrowShapeTransform());
}

TEST_F(ArrowShapeHistoryTest, PastingPutsThePathOnTheStartButOnlyRecordsItOnTheCustomTab) {
    panel->selectShapeViewTab(VLDArrowPanel::kStartShapeTab);
    // On the start shape tab the pasted path goes onto the arrow, which also switches on the shape
    // and the front end.
    step([&] { panel->applyArrowShapePath(nthPath(4)); });
    ASSERT_TRUE(line->arrow()->startArrowShape());
    EXPECT_TRUE(line->arrow()->startArrowShape()->onArrowShape());
    EXPECT_TRUE(line->arrow()->arrowAtFrontEnd());
    EXPECT_EQ(doc.undo->undoActionName(), "Paste Start Arrow Shape");

    const Ref<const VLDArrow> before = line->arrow();
    panel->selectShapeViewTab(VLDArrowPanel::kCustomShapeTab);
    panel->applyArrowShapePath(nthPath(6));
    // The same pointer means the arrow was not even replaced by an equal copy.
    EXPECT_EQ(line->arrow().get(), before.get());
    // A count of one also shows that the earlier paste on the start tab recorded nothing.
    ASSERT_EQ(panel->historyCustomShapes().size(), 1u);
    EXPECT_TRUE(panel->historyCustomShapes()[0]->matchesArrowShapePath(nthPath(6).get()));
}

TEST_F(ArrowShapeHistoryTest, FlippingByNinetyTurnsOnTopOfEarlierTurns) {
    line->setArrow(makeArrow([](VLDMutableArrow& a) {
        Ref<VLDMutableArrowShape> start = platform::make<VLDMutableArrowShape>();
        start->setArrowShapePath(nthPath(0));
        start->setOnArrowShape(true);
        start->setArrowShapeTransform(platform::AffineTransform::rotationByDegrees(30).transformStruct());
        a.setStartArrowShape(VLDArrowShape::withArrowShape(*start));
    }));
    select();
    // The chosen tab tells the flip which end's shape to turn.
    panel->selectShapeViewTab(VLDArrowPanel::kStartShapeTab);
    step([&] { panel->flipCustomArrowShapeByDegrees(90); });
    EXPECT_EQ(doc.undo->undoActionName(), "Flip Custom Arrow Shape");
    const platform::AffineTransformStruct t = *line->arrow()->startArrowShape()->arrowShapeTransform();
    // The angle is recovered from the first row of the matrix: 30 + 90 = 120 degrees.
    EXPECT_NEAR(std::atan2(t.m12, t.m11) * 180 / M_PI, 120, 1e-9);
    step([&] { panel->flipCustomArrowShapeByDegrees(90); });
    const platform::AffineTransformStruct u = *line->arrow()->startArrowShape()->arrowShapeTransform();
    // Another 90 makes 210 degrees, which atan2 reports as -150 because its results run from -180
    // to 180.
    EXPECT_NEAR(std::atan2(u.m12, u.m11) * 180 / M_PI, -150, 1e-9);
}

} // namespace
