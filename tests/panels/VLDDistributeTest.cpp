// The edge-spacing sheet: its flags and key, gaps typed in the drawing's units, and the spacing it asks of
// the view as one undo step.

#include "panels/VLDDistribute.h"
#include "canvas/CanvasFakes.h"

#include "attributes/VLDLock.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "shapes/VLDRectangle.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// The rectangles share one size, 50 wide and 20 high, so an expected position in the tests is the
// previous edge plus 50 or 20 plus the gap.
Ref<VLDRectangle> spacedRectangle(double x, double y) {
    const Ref<VLDRectangle> made = platform::make<VLDRectangle>();
    made->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(x, y, 50, 20)));
    made->invalidateBounds();
    return made;
}

// Inserts the graphics into the one active layer and selects them in the order given. That order
// need not be their order on the page, which lets a test tell sorting by a key from sorting by
// selection.
struct DistributeFixture : CanvasFixture {
    explicit DistributeFixture(const std::vector<Ref<VLDGraphic>>& graphics)
        : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {})}), sheet(*document, *view) {
        for (std::size_t i = 0; i < graphics.size(); ++i)
            document->insertGraphic(graphics[i], i);
        for (const Ref<VLDGraphic>& graphic : graphics)
            view->selectGraphic(graphic);
        // Drops what the setup registered, so the first undo in a test takes back the distribute
        // and not an insertion.
        document->undoManager()->removeAllActions();
    }
    double left(const Ref<VLDGraphic>& g) const { return g->hiddenBounds().origin.x; }
    double top(const Ref<VLDGraphic>& g) const { return g->hiddenBounds().origin.y; }
    VLDDistribute sheet;
};

// Dereferences the optional unchecked, so the key must be one that has a name.
std::string name(std::int32_t key) {
    return *VLDDistribute::nameFromKeyDistribute(key, true);
}

} // namespace

TEST(DistributeSheet, KeysAndNamesGoBothWaysAndAnUnknownNameMeansLeftEdges) {
    EXPECT_EQ(VLDDistribute::namesKeyDistribute().size(), 8u);
    EXPECT_EQ(VLDDistribute::nameFromKeyDistribute(VLDDistribute::kKeyTops, false), "Tops");
    // A number just outside the keys yields no name, whereas an unknown name falls back to a key,
    // left edges.
    EXPECT_EQ(VLDDistribute::nameFromKeyDistribute(91125, false), std::nullopt);
    EXPECT_EQ(VLDDistribute::nameFromKeyDistribute(91134, false), std::nullopt);
    // Counts up by one, so the keys must stay consecutive from left edges to selection order; a
    // gap would make name() dereference an empty optional.
    for (std::int32_t key = VLDDistribute::kKeyLeftEdges; key <= VLDDistribute::kKeySelectionOrder; ++key)
        EXPECT_EQ(VLDDistribute::keyDistributeFromName(name(key), true), key);
    EXPECT_EQ(VLDDistribute::keyDistributeFromName("Diagonals", true), VLDDistribute::kKeyLeftEdges);
}

TEST(DistributeSheet, LeftEdgesAcrossWithAGapLineTheGraphicsUp) {
    // By left edge the order is b at 0, c at 100, a at 300, which differs from the selection order
    // a, b, c.
    const Ref<VLDGraphic> a = spacedRectangle(300, 5), b = spacedRectangle(0, 40),
                          c = spacedRectangle(100, 90);
    DistributeFixture f({a, b, c});
    f.sheet.spaceEdgesDistribute();
    // The leftmost graphic b is the anchor and stays at 0. Its right edge 50 plus the gap 10 puts
    // c at 60, and c's right edge 110 plus 10 puts a at 120.
    f.sheet.distributeDistributeAction("10 pts", "0 pts", name(VLDDistribute::kKeyLeftEdges));
    EXPECT_DOUBLE_EQ(f.sheet.spaceRightToLeft(), 10);
    EXPECT_DOUBLE_EQ(f.left(b), 0);
    EXPECT_DOUBLE_EQ(f.left(c), 60);
    EXPECT_DOUBLE_EQ(f.left(a), 120);
    EXPECT_DOUBLE_EQ(f.top(a), 5) << "down is off";
    EXPECT_DOUBLE_EQ(f.top(b), 40);
    EXPECT_DOUBLE_EQ(f.top(c), 90);

    platform::UndoManager& undo = *f.document->undoManager();
    EXPECT_EQ(undo.undoActionName(), "Distribute");
    ASSERT_TRUE(undo.undo());
    EXPECT_DOUBLE_EQ(f.left(a), 300) << "one step takes every move back";
    EXPECT_DOUBLE_EQ(f.left(c), 100);
}

TEST(DistributeSheet, BothFlagsMakeAStaircaseAndANegativeGapOverlaps) {
    const Ref<VLDGraphic> a = spacedRectangle(0, 0), b = spacedRectangle(200, 50),
                          c = spacedRectangle(400, 10);
    DistributeFixture f({a, b, c});
    // Across is on from the start, so turning down on once gives both flags.
    f.sheet.bottomToTopCheckboxAction();
    EXPECT_TRUE(f.sheet.state().rightToLeft && f.sheet.state().bottomToTop);
    // Across, b lands at 50 - 5 = 45 and c at 45 + 50 - 5 = 90; down, b lands at 20 + 2 = 22 and c
    // at 22 + 20 + 2 = 44. The left-edge key orders both directions, so c ends up below b although
    // its top began higher, at 10 against 50.
    f.sheet.distributeDistributeAction("-5 pts", "2 pts", name(VLDDistribute::kKeyLeftEdges));
    EXPECT_DOUBLE_EQ(f.left(b), 45);
    EXPECT_DOUBLE_EQ(f.top(b), 22);
    EXPECT_DOUBLE_EQ(f.left(c), 90);
    EXPECT_DOUBLE_EQ(f.top(c), 44);
}

TEST(DistributeSheet, FlagsTurnBackOnAndPickTheirKeys) {
    const Ref<VLDGraphic> a = spacedRectangle(0, 0);
    DistributeFixture f({a});
    // The key is chosen before the flags are touched, so the later checks show that these switches
    // leave Bottoms in place.
    f.sheet.keyDistributePopupAction(name(VLDDistribute::kKeyBottoms));
    f.sheet.rightToLeftCheckboxAction();
    EXPECT_TRUE(f.sheet.state().rightToLeft) << "with neither on, across comes back on";
    f.sheet.bottomToTopCheckboxAction();
    f.sheet.rightToLeftCheckboxAction();
    EXPECT_FALSE(f.sheet.state().rightToLeft);
    EXPECT_EQ(f.sheet.keyDistribute(), VLDDistribute::kKeyBottoms) << "down was on already";
    f.sheet.bottomToTopCheckboxAction();
    EXPECT_TRUE(f.sheet.state().rightToLeft) << "down off leaves across on";
    EXPECT_FALSE(f.sheet.state().bottomToTop);
    EXPECT_EQ(f.sheet.state().selectedKeyName, name(VLDDistribute::kKeyBottoms));

    // One graphic has nothing to be spaced against.
    f.sheet.distributeDistributeAction("10 pts", "10 pts", name(VLDDistribute::kKeyLeftEdges));
    EXPECT_DOUBLE_EQ(f.left(a), 0);
    EXPECT_DOUBLE_EQ(f.top(a), 0);
}

TEST(DistributeSheet, AMoveLockedGraphicStaysAndTheNextIsPlacedAfterIt) {
    const Ref<VLDGraphic> a = spacedRectangle(0, 0), b = spacedRectangle(100, 0), c = spacedRectangle(300, 0);
    // The lock is prepared before the fixture is built, so b is already locked when it is inserted
    // and selected.
    const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*VLDLock::sharedDefaultDefault());
    lock->setMoveLock(true);
    b->setVLDLock(VLDLock::withLock(*lock));
    DistributeFixture f({a, b, c});
    // Unlocked, b would move to 50 and c to 100. The lock holds b at 100, and c is measured from
    // b's real right edge, 100 + 50 = 150.
    f.sheet.distributeDistributeAction("0 pts", "0 pts", name(VLDDistribute::kKeyLeftEdges));
    EXPECT_DOUBLE_EQ(f.left(b), 100);
    EXPECT_DOUBLE_EQ(f.left(c), 150);
}
