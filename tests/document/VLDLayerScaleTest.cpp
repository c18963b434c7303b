/*
 * Checks how a layer converts between canvas and document coordinates through its scale, and what
 * happens to its graphics when that scale changes. A scale combines an origin, a factor and two
 * axis directions. Changing it either carries the graphics along, so that their document
 * coordinates stay the same, or leaves them in place and alters just the conversions. Graphics
 * that arrive with the scale of another layer are fitted to this one on insertion. The fixture
 * ties a layer to a fake document whose undo manager, window and view record the side effects the
 * tests count.
 */
#include "document/VLDLayer.h"

#include "document/LayerFakes.h"
#include "document/LayerShape.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::makeRect;
using platform::NotificationCenter;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr double kPiRadians = std::numbers::pi;

// A scale in points (so a document length is the canvas length times the factor).
Ref<VLDScale> pointScale(Point origin, double factor, bool plusToRight = true, bool plusDown = true) {
    Ref<VLDScale> scale = platform::make<VLDScale>();
    scale->setUnits(VLDUnits::points());
    scale->setOrigin(origin);
    // The factor leads from canvas to document: at 2, ten canvas points read as 20. Graphics that
    // keep their readings therefore double in size when the factor goes from 1 to 0.5.
    scale->setScaleScale(factor);
    scale->setPlusToRight(plusToRight);
    scale->setPlusDown(plusDown);
    return scale;
}

// The tolerance absorbs the rounding of the products and quotients the rects have passed through;
// the text names the failing case.
void expectRect(const Rect& actual, const Rect& expected, const std::string& where) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << where;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << where;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << where;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << where;
}

// Counts the notifications of one name posted about one object.
class NotificationCount {
public:
    // The observer holds a bare pointer to this object, so the object must stay where it was built
    // for as long as it is registered.
    NotificationCount(std::string_view name, const platform::Object* object) {
        NotificationCenter::defaultCenter().addObserver(this, name, object,
                                                        [this](const platform::Notification&) { ++count; });
    }
    // Without the removal, a later notification would increment a count that no longer exists.
    ~NotificationCount() { NotificationCenter::defaultCenter().removeObserver(this); }
    int count = 0;
};

// A layer on a fake document with a window, its scale in points at the origin, holding two shapes.
class LayerScale : public ::testing::Test {
protected:
    // The scale is set while the layer is still empty, so both shapes start from the rects they
    // were made with.
    void SetUp() override {
        layer->setLayerDoc(&document);
        layer->setVLDScale(pointScale({0, 0}, 1));
        layer->addGraphic(first);
        layer->addGraphic(second);
        layer->setDocumentForAllGraphic(&document);
    }
    platform::UndoManager& undo() { return *document.graphics.undo; }

    // The layer is given the address of this document, so the document is declared first and thus
    // destroyed after it.
    FakeLayerDocument document;
    Ref<VLDLayer> layer = platform::make<VLDLayer>();
    Ref<LayerShape> first = layerShape(makeRect(10, 0, 5, 5));
    // Lies left of the origin while the first shape lies right of it, so scaling and mirroring are
    // checked on both sides.
    Ref<LayerShape> second = layerShape(makeRect(-20, 30, 10, 4));
};

} // namespace

TEST(VLDLayerConversions, HoldForEveryAxisDirection) {
    struct Case {
        bool right, down;
        double angle; // of 0.5 radians
        double xSign, ySign;
        Rect docRect; // of the canvas rect (110, 60, 20, 10)
    };
    // Traced for x, with the origin at 100 and factor 2: the canvas edges 110 and 130 become 20
    // and 60 counted rightward, -20 and -60 counted leftward. The rect starts at the smaller
    // value, hence -60, and keeps a positive width of 40. For y, the edges 60 and 70 about 50 give
    // 20 or -40 in the same way.
    const Case cases[] = {
        {true, true, 0.5, 1, 1, makeRect(20, 20, 40, 20)},
        {true, false, 2 * kPiRadians - 0.5, 1, -1, makeRect(20, -40, 40, 20)},
        {false, true, kPiRadians - 0.5, -1, 1, makeRect(-60, 20, 40, 20)},
        {false, false, kPiRadians + 0.5, -1, -1, makeRect(-60, -40, 40, 20)},
    };
    for (const Case& c : cases) {
        const std::string row = std::string(c.right ? "right" : "left") + (c.down ? " down" : " up");
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setVLDScale(pointScale({100, 50}, 2, c.right, c.down));
        // One mirrored axis reverses the sense of rotation; two mirrored axes cancel out.
        EXPECT_EQ(layer->docClockwiseFromNativeClockwise(true), c.right == c.down) << row;
        // Mirroring x turns an angle a into π - a, mirroring y turns it into 2π - a, and both
        // together give π + a, so the results stay between 0 and 2π.
        EXPECT_NEAR(layer->docAngleFromNativeAngle(0.5), c.angle, 1e-12) << row;
        EXPECT_DOUBLE_EQ(layer->xDocLengthFromNativeLength(10), 20 * c.xSign) << row;
        EXPECT_DOUBLE_EQ(layer->yDocLengthFromNativeLength(10), 20 * c.ySign) << row;
        EXPECT_DOUBLE_EQ(layer->xNativeLengthFromDocLength(20), 10 * c.xSign) << row;
        EXPECT_DOUBLE_EQ(layer->yNativeLengthFromDocLength(20), 10 * c.ySign) << row;
        // The plain length conversions apply the factor without the axis directions, so the sign
        // of the input survives in every row.
        EXPECT_DOUBLE_EQ(layer->docLengthFromNativeLength(-10), -20) << row;
        EXPECT_DOUBLE_EQ(layer->nativeLengthFromDocLength(20), 10) << row;
        // Positions use the origin and the direction but not the factor: 130 lies 30 from the
        // origin at 100 and stays 30 although the factor is 2.
        EXPECT_DOUBLE_EQ(layer->xNativePositionFromXScreenPosition(130), 30 * c.xSign) << row;
        EXPECT_DOUBLE_EQ(layer->yNativePositionFromYScreenPosition(70), 20 * c.ySign) << row;
        EXPECT_DOUBLE_EQ(layer->xScreenPositionFromXNativePosition(30 * c.xSign), 130) << row;
        EXPECT_DOUBLE_EQ(layer->yScreenPositionFromYNativePosition(20 * c.ySign), 70) << row;
        expectRect(layer->docRectFromNativeRect(makeRect(110, 60, 20, 10)), c.docRect, row);
    }
}

TEST_F(LayerScale, AChangeWithTheFlagCarriesTheGraphicsAndUndoes) {
    NotificationCount changes(kVLDScaleChangedNotification, layer.get());
    // 1 : 1 to 1 : 2 with x counted leftward: twice the size, mirrored about the origin.
    const Ref<VLDScale> old = layer->vldScale();
    const Ref<VLDScale> halved = pointScale({0, 0}, 0.5, false, true);
    layer->setVLDScale(halved, *old, true);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(layer->vldScale(), halved);
    // The edges 10 and 15 double to 20 and 30, and the mirror turns them into -30 and -20. The
    // second shape goes from -20 and -10 to 20 and 40 in the same way.
    expectRect(first->hiddenBounds(), makeRect(-30, 0, 10, 10), "scaled and mirrored");
    expectRect(second->hiddenBounds(), makeRect(20, 60, 20, 8), "second");

    ASSERT_TRUE(undo().undo());
    // Undoing is itself a scale change and posts its own notification, so observers follow it too.
    EXPECT_EQ(changes.count, 2);
    expectRect(first->hiddenBounds(), makeRect(10, 0, 5, 5), "undone");
    expectRect(second->hiddenBounds(), makeRect(-20, 30, 10, 4), "second undone");
    EXPECT_DOUBLE_EQ(layer->vldScale()->scaleScale(), 1);
    EXPECT_TRUE(layer->vldScale()->plusToRight());
    ASSERT_TRUE(undo().redo());
    expectRect(first->hiddenBounds(), makeRect(-30, 0, 10, 10), "redone");
    // Redo has to restore the axis direction along with the factor, or the graphics and the
    // conversions would disagree.
    EXPECT_FALSE(layer->vldScale()->plusToRight());
}

TEST_F(LayerScale, WithoutTheFlagOnlyTheConversionsChange) {
    NotificationCount changes(kVLDScaleChangedNotification, layer.get());
    const Ref<VLDScale> old = layer->vldScale();
    layer->setVLDScale(pointScale({50, 50}, 0.5, false, false), *old, false);
    EXPECT_EQ(changes.count, 1);
    expectRect(first->hiddenBounds(), makeRect(10, 0, 5, 5), "unchanged");
    // The shape counts the calls it receives, so this also rules out a move and a move back that
    // the bounds would not show.
    EXPECT_EQ(first->transforms + first->moves, 0);
    // 10 canvas points times 0.5, counted leftward.
    EXPECT_DOUBLE_EQ(layer->xDocLengthFromNativeLength(10), -5);
    ASSERT_TRUE(undo().undo());
    EXPECT_DOUBLE_EQ(layer->xDocLengthFromNativeLength(10), 10);
}

TEST_F(LayerScale, OriginAndFactorChangedTogetherKeepWhatUsersReadAndUndoWhole) {
    // Taken before the change, because the conversion uses whatever scale the layer has at that
    // moment.
    const Rect before = layer->docRectFromNativeRect(first->hiddenBounds());
    const Ref<VLDScale> old = layer->vldScale();
    layer->setVLDScale(pointScale({100, 0}, 0.5), *old, true);
    // The shape reads 10 in the document, which is 10 / 0.5 = 20 canvas points from the new origin
    // at 100, hence 120.
    expectRect(first->hiddenBounds(), makeRect(120, 0, 10, 10), "carried");
    expectRect(layer->docRectFromNativeRect(first->hiddenBounds()), before, "document coordinates");
    // A single undo must take back both the move and the scaling.
    ASSERT_TRUE(undo().undo());
    expectRect(first->hiddenBounds(), makeRect(10, 0, 5, 5), "undone");
    expectRect(second->hiddenBounds(), makeRect(-20, 30, 10, 4), "second undone");
}

TEST_F(LayerScale, AnOriginMoveRedrawsAndPostsOneChangeUnlessHeldOff) {
    NotificationCount moved("GraphicDidChange", layer.get());
    FakeView& view = document.graphics.controller.view;
    // The half point makes the rounding of the redrawn areas matter: edges at 20.5 and 25.5 would
    // be aligned to 20 and 26, then grown to 19 and 27.
    layer->moveGraphicsFromOrigin({0, 0}, {10.5, 0});
    // One notification covers the whole move, though two graphics were shifted.
    EXPECT_EQ(moved.count, 1);
    EXPECT_EQ(first->moves, 1);
    expectRect(first->hiddenBounds(), makeRect(20.5, 0, 5, 5), "moved");
    // Each graphic's old and new area, aligned to whole points and grown by one.
    ASSERT_EQ(view.redisplayed.size(), 4u);
    expectRect(view.redisplayed[1],
               platform::insetRect(platform::integralRect(first->drawingBounds()), -1, -1), "new area");
    EXPECT_EQ(document.window.markerUpdates.size(), 2u);

    document.window.holdOff = true;
    layer->moveGraphicsFromOrigin({10, 0}, {0, 0});
    // Still 1: while the window holds off, the second move posts nothing.
    EXPECT_EQ(moved.count, 1);
}

TEST_F(LayerScale, PlainChangesCompareFactorsAsEnteredValuesAndRegisterNoUndo) {
    layer->setWithoutUndoVLDScale(pointScale({0, 0}, 1.000001));
    expectRect(first->hiddenBounds(), makeRect(10, 0, 5, 5), "too close to scale");
    // The undo manager is still empty, so neither the plain change nor the setup of the fixture
    // registered anything.
    EXPECT_EQ(undo().undoCount(), 0u);
    EXPECT_EQ(document.window.invalidations, 1);
    EXPECT_EQ(document.window.refreshes, 0);

    layer->setWithoutUndoVLDScale(pointScale({0, 0}, 0.5000005));
    // Dividing 10 by 0.5000005 gives about 19.99998, far outside the tolerance of expectRect, so
    // the expected 20 shows the factor being taken as 0.5.
    expectRect(first->hiddenBounds(), makeRect(20, 0, 10, 10), "scaled");

    // The undoable change compares finely; with the rulers hidden they are left alone.
    document.window.rulerOn = false;
    const Ref<VLDScale> old = layer->vldScale();
    layer->setVLDScale(pointScale({0, 0}, 0.5000001), *old, true);
    // The two factors differ by a ratio of about 1.0000008. The plain change would ignore that,
    // but the undoable one applies it, so the width is no longer exactly 10.
    EXPECT_NE(first->hiddenBounds().size.width, 10);
    EXPECT_EQ(document.window.refreshes, 0);
}

TEST_F(LayerScale, ChangesResyncTheScalePanelAndTheRulers) {
    // Constructing the fake installs it for the application, so it has to exist before the change
    // that asks for a panel update.
    FakeLayerAppHooks services;
    const Ref<VLDScale> old = layer->vldScale();
    layer->setVLDScale(pointScale({0, 0}, 2), *old, true);
    EXPECT_EQ(document.window.refreshes, 1);
    // The rulers were refreshed during the change, but the panel update is put off; flushing runs
    // it now.
    flushDeferredPanelSync();
    EXPECT_EQ(services.panel.syncs, (std::vector<std::string>{"syncPanel"}));
}

TEST(VLDLayerTravelingScale, GraphicsFromAnotherScaleFitThisOne) {
    struct Case {
        const char* name;
        Ref<VLDScale> traveling;
        bool textArea;
        Rect expected;
    };
    // A graphic moves by this origin minus its former one: from (2, -3) to (0, 0) takes (10, 0) to
    // (8, 3). It then grows by its former factor over this one. Differing axis directions mirror a
    // shape about the origin, while a text is moved and scaled but not mirrored.
    const Case cases[] = {
        {"origin 0.5 away is ignored", pointScale({0.5, 0}, 1), false, makeRect(10, 0, 5, 5)},
        {"origin 2 away is applied", pointScale({2, -3}, 1), false, makeRect(8, 3, 5, 5)},
        {"twice the factor", pointScale({0, 0}, 2), false, makeRect(20, 0, 10, 10)},
        {"y upward mirrors a shape", pointScale({0, 0}, 1, true, false), false, makeRect(10, -5, 5, 5)},
        {"y upward leaves a text", pointScale({0, 0}, 2, true, false), true, makeRect(20, 0, 10, 10)},
        {"x leftward leaves a moved text", pointScale({-4, 0}, 1, false, true), true, makeRect(14, 0, 5, 5)},
        // Moved first, then scaled about this origin: the document coordinates stay (10 − 100) × 2.
        {"origin and factor", pointScale({100, 0}, 2), false, makeRect(-180, 0, 10, 10)},
    };
    for (const Case& c : cases) {
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setVLDScale(pointScale({0, 0}, 1));
        const Ref<LayerShape> shape = layerShape(makeRect(10, 0, 5, 5));
        shape->textArea = c.textArea;
        shape->setTravelingScaleDictionary(c.traveling->propertyListRepresentation());
        // Insertion does the fitting; until then the shape merely carries the dictionary.
        layer->insertGraphic(shape, 0);
        expectRect(shape->hiddenBounds(), c.expected, c.name);
        EXPECT_FALSE(shape->travelingScaleDictionary().isNull()) << c.name;
    }
}

TEST(VLDLayerTravelingScale, AGraphicMayFlipItselfOrIntoAReplacement) {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->setVLDScale(pointScale({0, 0}, 1));
    // Occupies slot 0, so that the insertions below at index 1 land above an existing graphic.
    layer->addGraphic(layerShape(makeRect(0, 0, 1, 1)));
    // Differs from the layer's scale in the x direction alone, so any change of the bounds comes
    // from the flip.
    const platform::PlistValue leftward = pointScale({0, 0}, 1, false, true)->propertyListRepresentation();

    // Flipped about its own centre, in place.
    const Ref<LayerShape> self = layerShape(makeRect(10, 0, 5, 5));
    self->flipsItself = true;
    self->setTravelingScaleDictionary(leftward);
    EXPECT_EQ(layer->insertGraphicAllowSwap(self, 1).get(), self.get());
    EXPECT_EQ(self->selfFlips, 1);
    expectRect(self->hiddenBounds(), makeRect(10, 0, 5, 5), "flipped in place");

    // A replacement takes the graphic's slot, index and tag.
    const Ref<LayerShape> swapped = layerShape(makeRect(10, 0, 5, 5), "0000ABCD");
    // The number and its text form are both set because the replacement has to take over both.
    swapped->setGraphicTag(0xABCD);
    swapped->flipsItself = true;
    swapped->swapOnFlip = true;
    swapped->setTravelingScaleDictionary(leftward);
    const Ref<VLDGraphic> inserted = layer->insertGraphicAllowSwap(swapped, 1);
    ASSERT_NE(inserted.get(), swapped.get());
    EXPECT_EQ(static_cast<LayerShape&>(*inserted).replacementOf, swapped.get());
    EXPECT_EQ(layer->layerGraphics()[1].get(), inserted.get());
    EXPECT_EQ(inserted->graphicLayerIndex(), 1u);
    EXPECT_EQ(inserted->graphicTag(), 0xABCDu);
    EXPECT_EQ(inserted->graphicTagString(), "0000ABCD");
    // The graphic that was swapped out must not keep a link to a layer that no longer holds it.
    EXPECT_EQ(swapped->graphicLayer(), nullptr);

    // The plain insertion mirrors about the layer's origin whatever the graphic offers.
    const Ref<LayerShape> plain = layerShape(makeRect(10, 0, 5, 5));
    plain->flipsItself = true;
    plain->setTravelingScaleDictionary(leftward);
    layer->insertGraphic(plain, 0);
    EXPECT_EQ(plain->selfFlips, 0);
    // The edges 10 and 15 become -15 and -10, whereas a flip about its own centre would have left
    // the bounds alone.
    expectRect(plain->hiddenBounds(), makeRect(-15, 0, 5, 5), "mirrored about the origin");
}
