// The drawing view's toggles: the grid pair's snapping options and grids, snapping the selection once,
// cloaks, locks and the centre mark.

#include "MenuStateFixture.h"
#include "MouseFixture.h"
#include "canvas/commands/ToggleCommands.h"
#include "canvas/commands/ViewCommand.h"
#include "document/LayerShape.h"

#include "attributes/VLDLock.h"
#include "preferences/AppHooksFakes.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Ref;

namespace {

// Snaps a point to the spacing of the grid that snaps, as the real pair does.
class SnappingGridPair : public TestGridPair {
public:
    // Rounds each coordinate to the nearest multiple of the spacing, and returns the point
    // unchanged when no grid snaps. With a spacing of 25, 13 / 25 = 0.52 rounds to 1 and gives 25;
    // with 100, 0.13 rounds to 0. The spacing must not be zero, and the graphic plays no part.
    platform::Point pointSnap(platform::Point point, const VLDGraphic&) override {
        if (!snapsToGrid())
            return point;
        const platform::Size spacing = snapGridSpacing();
        return {std::round(point.x / spacing.width) * spacing.width,
                std::round(point.y / spacing.height) * spacing.height};
    }
};

// A drawing of shapes g0, g1, ... whose grid pair snaps for real, with the application's answers faked.
struct ToggleFixture {
    // Declared before the canvas, so the faked answers are there while the canvas is built and
    // until after it is destroyed.
    FakeAppHooks app;
    CanvasFixture f;
    Ref<SnappingGridPair> gridPair = platform::make<SnappingGridPair>();
    // Must stay below `gridPair`, because members are initialised in the order they are declared
    // and this refers to the object held there.
    SnappingGridPair& grid = *gridPair;
    int gridNotices = 0;

    explicit ToggleFixture(std::size_t count) : f({taggedLayer("A", VLDLayer::kLayerStateActive, count)}) {
        f.document->setGridPair(gridPair);
        // Added after the grid pair is set, so a notice sent by setting it would not be counted.
        // Only notices from this fixture's document count.
        platform::NotificationCenter::defaultCenter().addObserver(
            this, "GridDidChange", f.document.get(),
            [this](const platform::Notification&) { ++gridNotices; });
    }
    // The handler holds `this` and the notification centre is shared, so an observer left behind
    // would be called on a destroyed fixture.
    ~ToggleFixture() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

    // The cast is unchecked, so the tag has to name one of the shapes the fixture made, not a
    // graphic a test added itself.
    AttributeShape& shape(const std::string& tag) { return static_cast<AttributeShape&>(f.graphic(tag)); }
    // A graphic without a lock of its own reads as the shared default one. Use the result at once:
    // it refers to the lock held now, and a command may give the graphic another.
    const VLDLock& lock(const std::string& tag) {
        const Ref<const VLDLock>& held = f.graphic(tag).vldLock();
        return held ? *held : *VLDLock::sharedDefaultDefault();
    }
    // Starts from the default lock, not from the graphic's present one, so a call replaces all
    // earlier settings of that graphic. The changes are made on a mutable copy, which leaves the
    // shared default as it is.
    void setLock(const std::string& tag, bool move, bool del, bool angle = false) {
        Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*VLDLock::sharedDefaultDefault());
        lock->setMoveLock(move);
        lock->setDeleteLock(del);
        lock->setAngleLock(angle);
        f.graphic(tag).setVLDLock(VLDLock::withLock(*lock));
    }
};

// A connector that lets go of what it is glued to.
class GluedConnector : public LayerShape {
public:
    bool isConnector() const override { return true; }
    // Takes itself off the graphic's list of connections, as well as counting the call.
    void disconnectFromGraphic(VLDGraphic& graphic) override {
        ++letGo;
        graphic.unRegisterConnectionFromGraphic(*this);
    }
    int letGo = 0;
};

} // namespace

TEST(SnapToggles, EachFlipsItsOptionKeepsItForNewDrawingsAndRecordsIt) {
    // `read` is a plain function pointer, which works because the lambdas in the table capture
    // nothing.
    struct Case {
        std::function<void(VLDDocumentView&)> toggle;
        const char* key;
        bool (*read)(const SnappingGridPair&);
    };
    const Case cases[] = {
        {viewCommand(&ToggleCommands::snapEndsAction), "SnapVertices",
         [](const SnappingGridPair& g) { return g.snappingEnds(); }},
        {viewCommand(&ToggleCommands::vldSnapDrawingAction), "SnapDrawing",
         [](const SnappingGridPair& g) { return g.snapDrawing(); }},
        {viewCommand(&ToggleCommands::snapGuidelinesAction), "SnapGuidelines",
         [](const SnappingGridPair& g) { return g.snappingGuidelines(); }},
        {viewCommand(&ToggleCommands::softSnapAction), "SoftSnap",
         [](const SnappingGridPair& g) { return g.softSnap(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ToggleFixture t(1);
        // Read instead of assumed, since the options need not all start in the same state.
        const bool before = c.read(t.grid);
        c.toggle(*t.f.view.get());
        EXPECT_EQ(c.read(t.grid), !before);
        EXPECT_EQ(t.app.newDocumentSnaps[c.key], !before);
        ASSERT_EQ(t.app.panelStateEntries.size(), 1u);
        EXPECT_EQ(t.app.panelStateEntries[0].first, c.key);
        // The recorded text is the new state, so an option that was on before is written as "NO".
        EXPECT_EQ(t.app.panelStateEntries[0].second.stringValue(), before ? "NO" : "YES");
        EXPECT_EQ(t.gridNotices, 1);
        // Snapping options are settings and not edits of the drawing, so the toggle must leave no
        // undo step.
        EXPECT_FALSE(t.f.document->undoManager()->canUndo());
    }
}

TEST(GridToggles, ShowingRedrawsTheViewWhileSnappingOnlyTellsTheGridChanged) {
    ToggleFixture t(1);
    // Building the fixture may already have asked for a redraw, which would hide whether the
    // toggle did.
    t.f.view->clearNeedsDisplay();
    ToggleCommands(*t.f.view).snapsToMinorGridMenuAction();
    // The argument chooses the grid: false is the minor one, true the major one.
    EXPECT_TRUE(t.grid.gridSnaps(false));
    EXPECT_EQ(t.gridNotices, 1);
    EXPECT_FALSE(t.f.view->needsDisplay());
    // Comes second on purpose: once showing a grid has asked for a redraw, the flag could no
    // longer prove that snapping does not. The notices add up, hence 2 below.
    ToggleCommands(*t.f.view).showsMajorGridMenuAction();
    EXPECT_TRUE(t.grid.showsGrid(true));
    EXPECT_EQ(t.gridNotices, 2);
    EXPECT_TRUE(t.f.view->needsDisplay());
}

TEST(GridToggles, SnappingToTheMinorGridOnceUsesItAloneAndKeepsBothSettings) {
    ToggleFixture t(1);
    // The opposite of what the command needs, so it has to turn the major grid off and the minor
    // one on for the snap, then put both back.
    t.grid.major = true;
    t.grid.minor = false;
    t.shape("g0").shape = platform::makeRect(13, 13, 10, 10);
    // The rectangle was written straight into the field, so bounds worked out earlier have to be
    // dropped.
    t.shape("g0").invalidateBounds();
    selectTags(t.f, {"g0"});
    EXPECT_EQ(runAsUndoStep(t.f, [&] { ToggleCommands(*t.f.view).minorGridSelectedGraphicAction(); }),
              "Snap To Minor Grid");
    // The minor grid's 25 units, where the major grid's 100 would have taken it to the origin.
    EXPECT_EQ(t.shape("g0").shape.origin, (platform::Point{25, 25}));
    EXPECT_TRUE(t.grid.major);
    EXPECT_FALSE(t.grid.minor);
}

TEST(CloakAndLockToggles, TheSelectionFollowsTheFirstGraphicTurnedOverInOneStep) {
    ToggleFixture t(3);
    // Only the middle graphic starts locked. The first is unlocked, so the new state is locked for
    // all three; flipping each by itself would have unlocked this one.
    t.setLock("g1", true, false);
    selectTags(t.f, {"g0", "g1", "g2"});
    EXPECT_EQ(runAsUndoStep(t.f, [&] { ToggleCommands(*t.f.view).lockMoveGraphicAction(); }), "Lock");
    for (const char* tag : {"g0", "g1", "g2"})
        EXPECT_TRUE(t.lock(tag).moveLock()) << tag;
    // Now the first graphic is locked, so the same command unlocks all of them.
    EXPECT_EQ(runAsUndoStep(t.f, [&] { ToggleCommands(*t.f.view).lockMoveGraphicAction(); }), "Lock");
    for (const char* tag : {"g0", "g1", "g2"})
        EXPECT_FALSE(t.lock(tag).moveLock()) << tag;
    t.f.document->undoManager()->undo();
    EXPECT_TRUE(t.lock("g0").moveLock());

    // The first and third are cloaked and the second is not. The first decides again, so all three
    // end uncloaked.
    t.f.graphic("g0").performCloakVertices();
    t.f.graphic("g2").performCloakVertices();
    EXPECT_EQ(runAsUndoStep(t.f, [&] { ToggleCommands(*t.f.view).cloakVerticesAction(); }), "Cloak Vertices");
    for (const char* tag : {"g0", "g1", "g2"})
        EXPECT_FALSE(t.f.graphic(tag).cloakVertices()) << tag;
}

TEST(CloakAndLockToggles, LaterGraphicsTakeALockTheFirstRefuses) {
    ToggleFixture t(3);
    // Makes the first shape refuse a length lock. It still decides the new state: it is unlocked,
    // so the others are to be locked, though it stays unlocked itself.
    t.shape("g0").lengthLock = false;
    selectTags(t.f, {"g0", "g1", "g2"});
    EXPECT_EQ(runAsUndoStep(t.f, [&] { ToggleCommands(*t.f.view).lockLengthGraphicAction(); }),
              "Change Length Lock");
    EXPECT_FALSE(t.lock("g0").lengthLock());
    EXPECT_TRUE(t.lock("g1").lengthLock());
    EXPECT_TRUE(t.lock("g2").lengthLock());
}

TEST(CloakAndLockToggles, UnlockClearsMoveAndDeleteOnlyWhereAMoveLockWas) {
    ToggleFixture t(3);
    // Three cases: move and delete locked, delete only, and move with angle. The first loses both
    // locks, the second keeps its delete lock because it has no move lock, and the third loses the
    // move lock but keeps the angle lock.
    t.setLock("g0", true, true);
    t.setLock("g1", false, true);
    t.setLock("g2", true, false, true);
    selectTags(t.f, {"g0", "g1", "g2"});
    EXPECT_EQ(runAsUndoStep(t.f, [&] { ToggleCommands(*t.f.view).unlockGraphicAction(); }), "Unlock");
    EXPECT_FALSE(t.lock("g0").moveLock());
    EXPECT_FALSE(t.lock("g0").deleteLock());
    EXPECT_TRUE(t.lock("g1").deleteLock());
    EXPECT_FALSE(t.lock("g2").moveLock());
    EXPECT_TRUE(t.lock("g2").angleLock());
}

TEST(CloakAndLockToggles, TurningACentreMarkOffLetsGoOfItsConnectors) {
    ToggleFixture t(1);
    VLDGraphic& marked = t.f.graphic("g0");
    marked.setMarkCenter(true);
    Ref<GluedConnector> connector = platform::make<GluedConnector>();
    connector->setGraphicTagString("c0");
    t.f.document->addGraphic(connector);
    // Registered by hand, so that the graphic knows of the connector when its mark is turned off.
    marked.registerConnectionFromGraphic(*connector);
    selectTags(t.f, {"g0"});
    EXPECT_EQ(runAsUndoStep(t.f, [&] { ToggleCommands(*t.f.view).markCenterGraphicAction(); }),
              "Change Mark Center");
    EXPECT_FALSE(marked.markCenter());
    // Exactly one call: the connector was told to let go, and was not told twice.
    EXPECT_EQ(connector->letGo, 1);
}
