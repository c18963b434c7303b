// The duplicate commands: where the copies land in the painting order and on the canvas, what they keep
// of the originals, the selection and undo step they leave.

#include "MenuStateFixture.h"
#include "canvas/commands/DuplicateCommands.h"
#include "document/LayerShape.h"

#include "annotations/VLDConnector.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDLock.h"
#include "document/GraphicClasses.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "shapes/VLDRectangle.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;
using Graphics = VLDDocumentView::Graphics;

namespace {

// The cast is unchecked, so pass only graphics made as LayerShape. A text area, a connector or a
// VLDRectangle handed in here would be undefined behaviour rather than a failed expectation.
Rect shapeOf(const VLDGraphic& graphic) {
    return static_cast<const LayerShape&>(graphic).shape;
}

// The polar and linear tests compare centres because a copy that is turned or scaled about its
// centre keeps that point while its origin moves.
Point centerOf(const VLDGraphic& graphic) {
    const Rect r = shapeOf(graphic);
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// The copies made from a layer of one original at index 0: every graphic above it, bottom first.
Graphics above(const VLDLayer& layer, std::size_t index) {
    // The index must name a graphic that exists, since the range starts one past it. With one
    // original and five copies, index 0 gives the five copies. The result is a list of its own, so
    // a later undo does not shrink it.
    const Graphics& all = layer.layerGraphics();
    return Graphics(all.begin() + static_cast<std::ptrdiff_t>(index) + 1, all.end());
}

// One original g0 of w × h at (x, y) alone on the active layer.
Ref<VLDLayer> oneShapeLayer(double x, double y, double w, double h) {
    Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive);
    layer->addGraphic(layerShape(platform::makeRect(x, y, w, h), "g0"));
    return layer;
}

// Writes each copy's shift from the original as "dx,dy", in list order with a space between, so
// that one string comparison checks positions and stacking together. The casts drop fractions, so
// it suits whole-number steps only; no copies give an empty string.
std::string offsetsFrom(const Rect& original, const Graphics& copies) {
    std::string text;
    for (const Ref<VLDGraphic>& copy : copies) {
        const Rect r = shapeOf(*copy);
        text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(r.origin.x - original.origin.x)) +
                "," + std::to_string(static_cast<int>(r.origin.y - original.origin.y));
    }
    return text;
}

} // namespace

// With g0 to g4 on the layer and g3 selected, the copy must take index 4 and push g4 to index 5.
// It goes directly above its original, not to the top of the layer.
TEST(Duplicate, CopyGoesAboveTheOriginalOffsetOrInPlaceAsOneUndoStep) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop body run both commands, each on a fresh
        // DuplicateCommands over a fresh fixture.
        void (DuplicateCommands::*command)();
        Point offset;
    };
    const Case cases[] = {{"duplicate", &DuplicateCommands::duplicateWithOffset, {20, 20}},
                          {"in place", &DuplicateCommands::duplicateInPlace, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasFixture f({taggedLayer("A", VLDLayer::kLayerStateActive, 5)});
        f.edit();
        VLDLayer& layer = *f.document->activeLayer();
        selectTags(f, {"g3"});
        EXPECT_EQ(runAsUndoStep(f, [&] { (DuplicateCommands(*f.view).*c.command)(); }), "Duplicate");
        ASSERT_EQ(layer.layerGraphics().size(), 6u);
        const Ref<VLDGraphic> copy = layer.layerGraphics()[4];
        // The copy needs an identity of its own, both as string and as tag. The lookups by "g3"
        // below also count on that name still meaning the original.
        EXPECT_NE(copy->graphicTagString(), "g3");
        EXPECT_NE(copy->graphicTag(), f.graphic("g3").graphicTag());
        EXPECT_EQ(shapeOf(*copy), platform::offsetRect(shapeOf(f.graphic("g3")), c.offset.x, c.offset.y));
        ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
        EXPECT_EQ(f.view->selectedGraphics()[0], copy);

        // One undo has to bring back the selection as well as the list: the copy was selected
        // after the command, and g3 is selected again here.
        f.document->undoManager()->undo();
        EXPECT_EQ(layerOrder(layer), "g0 g1 g2 g3 g4");
        ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
        EXPECT_EQ(f.view->selectedGraphics()[0]->graphicTagString(), "g3");
    }
}

// An empty selection is a valid call. The command must return with the layer and the selection as
// they were, without falling back on some other graphic.
TEST(Duplicate, NothingSelectedInsertsNothing) {
    CanvasFixture f({taggedLayer("A", VLDLayer::kLayerStateActive, 2)});
    f.view->clearSelection();
    DuplicateCommands(*f.view).duplicateWithOffset();
    EXPECT_EQ(layerOrder(*f.document->activeLayer()), "g0 g1");
    EXPECT_TRUE(f.view->selectedGraphics().empty());
}

TEST(Duplicate, AShapeAndItsTextAreCopiedTogetherAboveTheText) {
    CanvasFixture f({taggedLayer("A", VLDLayer::kLayerStateActive, 2)});
    const Ref<FakeTextArea> text = fakeTextArea("t", "inside");
    // Index 1 puts the text between the two shapes, so the layer reads g0, t, g1 before the
    // command. The insertion point for the copies must then be found from the text, not from the
    // shape.
    f.document->activeLayer()->insertGraphic(text, 1);
    const Ref<VLDGraphic> shape = f.ref("g0");
    const Ref<VLDGraphic> last = f.ref("g1");
    f.view->linkIDSForGraphic(*shape, *text);
    f.view->clearSelection();
    // Only the shape is selected. Its text has to come along through the link made above, giving
    // g0, t, copy of g0, copy of t, g1.
    f.view->selectGraphic(shape);
    DuplicateCommands(*f.view).duplicateInPlace();
    const Graphics& all = f.document->activeLayer()->layerGraphics();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0], shape);
    EXPECT_EQ(all[1].get(), text.get()) << "nothing comes between the original and its text";
    EXPECT_FALSE(all[2]->isTextArea());
    EXPECT_TRUE(all[3]->isTextArea()) << "the copied text lies above its copied shape";
    // The copied shape must hold the copied text. If it still pointed at the original, two shapes
    // would share one text.
    EXPECT_EQ(all[2]->textContained(), all[3].get());
    EXPECT_EQ(all[4], last);
}

TEST(Duplicate, GraphicsOnTwoInactiveLayersAreCopiedPerLayerAndTheLayerStatesComeBack) {
    CanvasFixture f({taggedLayer("Top", VLDLayer::kLayerStateOn, 3, "t"),
                     taggedLayer("Mid", VLDLayer::kLayerStateOn, 3, "m"),
                     taggedLayer("Base", VLDLayer::kLayerStateActive, 1, "b")});
    // The graphics to copy lie on layers that are on but not active, so this mode is set before
    // they are selected.
    f.document->setLayerSelect(kLayerSelectSelectOthers);
    VLDLayer* active = f.document->activeLayer();
    f.view->clearSelection();
    for (const char* tag : {"t0", "t1", "m1"})
        f.view->selectGraphic(f.ref(tag));
    EXPECT_EQ(runAsUndoStep(f, [&] { DuplicateCommands(*f.view).duplicateWithOffset(); }), "Duplicate");
    // The same layer object must be active afterwards, even though the copies went into two other
    // layers.
    EXPECT_EQ(f.document->activeLayer(), active);
    const VLDLayer& top = *f.document->layerWithName("Top");
    const VLDLayer& mid = *f.document->layerWithName("Mid");
    // Top now reads t0, t1, copy of t0, copy of t1, t2. The copies of one layer go in as a block
    // above its highest selected original, so t2 moves from index 2 to 4 and the first copy is at
    // 2. Mid gains one copy above m1, also at index 2.
    ASSERT_EQ(top.layerGraphics().size(), 5u);
    ASSERT_EQ(mid.layerGraphics().size(), 4u);
    EXPECT_EQ(top.layerGraphics()[4]->graphicTagString(), "t2");
    EXPECT_EQ(shapeOf(*top.layerGraphics()[2]), platform::offsetRect(shapeOf(f.graphic("t0")), 20, 20));
    EXPECT_EQ(shapeOf(*mid.layerGraphics()[2]), platform::offsetRect(shapeOf(f.graphic("m1")), 20, 20));
    EXPECT_EQ(f.view->selectedGraphics().size(), 3u);
    EXPECT_EQ(layerOrder(*f.document->layerWithName("Base")), "b0");

    // The command wrote to two layers, yet a single undo must clear both. The references top and
    // mid read the live layers, so they show the state after it.
    f.document->undoManager()->undo();
    EXPECT_EQ(layerOrder(top), "t0 t1 t2");
    EXPECT_EQ(layerOrder(mid), "m0 m1 m2");
    EXPECT_EQ(f.document->activeLayer(), active);
}

TEST(Duplicate, AConnectorCopiedWithBothEndsIsGluedToTheCopies) {
    // Connector ends look for their targets among the drawing's graphics through the registry.
    registerGraphicClasses();
    CanvasFixture f({taggedLayer("A", VLDLayer::kLayerStateActive, 0)});
    VLDLayer& layer = *f.document->activeLayer();
    // Appends at the top of the layer, so the originals take indexes 0, 1 and 2 in the order they
    // are made. The bounds are made valid at once, before the connector's ends are matched against
    // them.
    const auto insert = [&](const Ref<VLDGraphic>& graphic) {
        f.document->insertGraphicIntoLayer(graphic, layer.layerGraphics().size(), &layer);
        graphic->makeBoundsValid();
    };
    // The two rectangles span x from 0 to 100 and from 300 to 400, each 50 high. The middles of
    // their facing sides are therefore (100, 25) and (300, 25), exactly where the connector's ends
    // are put.
    const auto rectangle = [&](double x) {
        Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
        shape->bezCreateWithRect(platform::makeRect(x, 0, 100, 50));
        insert(shape);
        return shape;
    };
    const Ref<VLDRectangle> left = rectangle(0);
    const Ref<VLDRectangle> right = rectangle(300);
    const Ref<VLDConnector> line = platform::make<VLDConnector>();
    {
        // Ends glue to the middle of a side within 10 units.
        Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
        // A fixed distance of 10 with centre connection off leaves the side middles as the places
        // to glue to, so the outcome does not hang on the default spec.
        spec->setDynamicSnapDistance(false);
        spec->setSnapDistance(10);
        spec->setConnectCenter(false);
        line->connectionTargetRecord().setConnectorSpec(spec);
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({100, 25});
        path->lineTo({300, 25});
        line->setBezPath(path);
    }
    // The connector joins the layer before its ends are moved, because the ends look for targets
    // among the drawing's graphics.
    insert(line);
    line->movePointAtIndex(0, Point{100, 25});
    line->movePointAtIndex(1, Point{300, 25});
    // These are assertions, not expectations: unless both ends are glued to the originals first,
    // the checks on the copy would say nothing.
    ASSERT_EQ(line->connectionTargetRecord().targetGraphicOForSpot(0), left.get());
    ASSERT_EQ(line->connectionTargetRecord().targetGraphicOForSpot(1), right.get());

    f.view->clearSelection();
    f.view->selectGraphics({left, right, line});
    DuplicateCommands(*f.view).duplicateInPlace();
    const Graphics& all = layer.layerGraphics();
    ASSERT_EQ(all.size(), 6u);
    // The three originals keep indexes 0 to 2 as all of them were selected, so everything from
    // index 3 up is a copy.
    const Graphics copies(all.begin() + 3, all.end());
    // The connector is found by its type, which leaves the order of the copies among themselves
    // open.
    const auto copied = std::find_if(copies.begin(), copies.end(), [](const Ref<VLDGraphic>& graphic) {
        return dynamic_cast<VLDConnector*>(graphic.get()) != nullptr;
    });
    ASSERT_NE(copied, copies.end());
    const VLDConnectionTarget& ends = static_cast<VLDConnector&>(**copied).connectionTargetRecord();
    for (const int spot : {0, 1}) {
        SCOPED_TRACE(spot);
        const VLDGraphic* target = ends.targetGraphicOForSpot(spot);
        ASSERT_NE(target, nullptr);
        // Copies made in place lie exactly over their originals, so position alone cannot tell the
        // two targets apart. The end must be glued to a graphic from the copies, not to the
        // original beneath it.
        EXPECT_NE(target, spot == 0 ? static_cast<VLDGraphic*>(left.get()) : right.get());
        EXPECT_TRUE(std::any_of(copies.begin(), copies.end(),
                                [target](const Ref<VLDGraphic>& copy) { return copy.get() == target; }));
        // The target is kept as a tag string too, and it has to name the same graphic as the
        // pointer.
        EXPECT_EQ(ends.targetGraphicTagStringForSpot(spot), target->graphicTagString());
    }
    // Copying must not pull the original connector over to the new rectangles, which share the
    // same place.
    EXPECT_EQ(line->connectionTargetRecord().targetGraphicOForSpot(0), left.get());
    EXPECT_EQ(line->connectionTargetRecord().targetGraphicOForSpot(1), right.get());
}

TEST(Duplicate, CopiesDropMoveAndDeleteLocksAndKeepTheOthers) {
    CanvasFixture f({taggedLayer("A", VLDLayer::kLayerStateActive, 2)});
    // g0 gets two locks that a copy drops and one it keeps, while g1 gets only a dropped one.
    // Together they cover a lock that survives in part and one that ends up with nothing on.
    const Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
    lock->setMoveLock(true);
    lock->setDeleteLock(true);
    lock->setAngleLock(true);
    f.graphic("g0").setVLDLock(VLDLock::withLock(*lock));
    const Ref<VLDMutableLock> moveOnly = platform::make<VLDMutableLock>();
    moveOnly->setMoveLock(true);
    f.graphic("g1").setVLDLock(VLDLock::withLock(*moveOnly));
    selectTags(f, {"g0", "g1"});
    DuplicateCommands(*f.view).duplicateInPlace();
    const Graphics& all = f.document->activeLayer()->layerGraphics();
    ASSERT_EQ(all.size(), 4u);
    // With g0 and g1 both selected, the copies lie above g1: index 2 is the copy of g0 and index 3
    // that of g1.
    for (const std::size_t i : {std::size_t{2}, std::size_t{3}}) {
        EXPECT_FALSE(all[i]->vldLock()->moveLock());
        EXPECT_FALSE(all[i]->vldLock()->deleteLock());
    }
    EXPECT_TRUE(all[2]->vldLock()->angleLock());
    EXPECT_EQ(all[3]->vldLock(), VLDLock::sharedDefaultDefault()) << "nothing left on: the shared default";
    EXPECT_TRUE(f.graphic("g0").vldLock()->moveLock()) << "the original keeps its lock";
}

TEST(Duplicate, ArrayFillsTheGridFromTheTopDown) {
    CanvasFixture f({oneShapeLayer(0, 0, 5, 5)});
    selectTags(f, {"g0"});
    EXPECT_EQ(runAsUndoStep(f, [&] { DuplicateCommands(*f.view).performArrayDup(3, 10, 2, 20); }),
              "Duplicate Array");
    const VLDLayer& layer = *f.document->activeLayer();
    const Rect original = shapeOf(f.graphic("g0"));
    // Three columns 10 apart and two rows 20 apart make six cells, and the original fills the one
    // at 0,0, leaving five copies. The list runs bottom first, so read backwards it goes row by
    // row from 10,0 to the far corner 20,20, which lies lowest.
    EXPECT_EQ(offsetsFrom(original, above(layer, 0)), "20,20 10,20 0,20 20,0 10,0");
    EXPECT_EQ(f.view->selectedGraphics().size(), 5u);
    f.document->undoManager()->undo();
    EXPECT_EQ(layerOrder(layer), "g0");

    // A zero count in either direction, or a 1 by 1 grid holding just the original, inserts
    // nothing but still clears the selection. That is why g0 is selected again on each pass.
    for (const auto& [nx, ny] : {std::pair{0, 2}, std::pair{3, 0}, std::pair{1, 1}}) {
        selectTags(f, {"g0"});
        DuplicateCommands(*f.view).performArrayDup(nx, 10, ny, 20);
        EXPECT_EQ(layerOrder(layer), "g0");
        EXPECT_TRUE(f.view->selectedGraphics().empty());
    }
}

// Four copies at radius 100, 90 degrees apart from angle 0, are centred on (300, 150), (200, 250),
// (100, 150) and (200, 50). The original's own place does not enter into it.
TEST(Duplicate, PolarCopiesSitOnTheCircleAndTurnWithSpin) {
    const Point center{200, 150};
    for (const bool spin : {false, true}) {
        SCOPED_TRACE(spin ? "spin" : "no spin");
        CanvasFixture f({oneShapeLayer(0, 0, 10, 20)});
        selectTags(f, {"g0"});
        EXPECT_EQ(
            runAsUndoStep(
                f, [&] { DuplicateCommands(*f.view).performPolarDup(4, 100, 0, 90, center, false, spin); }),
            "Duplicate Polar");
        const Graphics copies = above(*f.document->activeLayer(), 0);
        ASSERT_EQ(copies.size(), 4u);
        // The batch made last lies lowest.
        const Point expected[] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}};
        for (std::size_t k = 0; k < 4; ++k) {
            // The copies are listed bottom first and the last made is lowest, so 3 - k turns list
            // order into the order around the circle.
            const VLDGraphic& copy = *copies[3 - k];
            EXPECT_NEAR(centerOf(copy).x, center.x + expected[k].x, 1e-6) << k;
            EXPECT_NEAR(centerOf(copy).y, center.y + expected[k].y, 1e-6) << k;
            // With spin, copies 1 and 3 are turned by 90 and 270 degrees, which swaps the sides of
            // the 10 by 20 bounds and makes them 20 wide. Copies 0 and 2 are turned by 0 and 180
            // degrees and stay 10 wide.
            const bool quarter = spin && k % 2 == 1;
            EXPECT_NEAR(shapeOf(copy).size.width, quarter ? 20 : 10, 1e-6) << k;
        }
    }
}

TEST(Duplicate, LinearCopiesStepScaleAndTurn) {
    struct Case {
        double rotation;
        double thirdWidth;
    };
    // A 10 × 20 shape at half, quarter and eighth size; turned by 30 degrees its bounds are
    // 0.125 · (10 cos 30 + 20 sin 30) wide.
    const Case cases[] = {{0, 1.25}, {0.4, 1.25}, {10, 0.125 * (10 * std::cos(M_PI / 6) + 20 * 0.5)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        CanvasFixture f({oneShapeLayer(0, 0, 10, 20)});
        selectTags(f, {"g0"});
        EXPECT_EQ(
            runAsUndoStep(f, [&] { DuplicateCommands(*f.view).performLinearDup(3, 30, 0, 0.5, c.rotation); }),
            "Duplicate Linear");
        const Graphics copies = above(*f.document->activeLayer(), 0);
        ASSERT_EQ(copies.size(), 3u);
        const double heights[] = {10, 5, 2.5};
        for (std::size_t k = 0; k < 3; ++k) {
            const VLDGraphic& copy = *copies[2 - k];
            // Scale and turn work about each copy's centre, so the centres keep an even step from
            // the original's 5: 35, 65 and 95.
            EXPECT_NEAR(centerOf(copy).x, 5 + 30.0 * static_cast<double>(k + 1), 1e-6) << k;
            // Heights are checked only where no turn takes effect, because the bounds of a turned
            // shape are no longer its scaled height.
            if (c.rotation < 1) {
                EXPECT_NEAR(shapeOf(copy).size.height, heights[k], 1e-6) << k;
            }
        }
        // The lowest entry is the third copy, on which scale and rotation have added up the most.
        EXPECT_NEAR(shapeOf(*copies[0]).size.width, c.thirdWidth, 1e-6);
    }
}

TEST(Duplicate, CopiesToLayersGoOnTopOfEachAndTheOriginalsStaySelected) {
    CanvasFixture f({taggedLayer("Top", VLDLayer::kLayerStateOn, 2, "t"),
                     taggedLayer("Base", VLDLayer::kLayerStateActive, 2, "b")});
    VLDLayer* active = f.document->activeLayer();
    selectTags(f, {"b0"});
    // The command takes a list of owning references while the lookup gives a plain pointer, hence
    // the retaining wrapper.
    const Ref<VLDLayer> top = Ref<VLDLayer>::retaining(f.document->layerWithName("Top"));
    EXPECT_EQ(runAsUndoStep(f, [&] { DuplicateCommands(*f.view).performLayerDupToLayers({top}); }),
              "Duplicate To Layers");
    // Top held t0 and t1, so the copy of b0 has to be at index 2, on top, at the same place on the
    // canvas as its original.
    ASSERT_EQ(top->layerGraphics().size(), 3u);
    EXPECT_EQ(shapeOf(*top->layerGraphics()[2]), shapeOf(f.graphic("b0")));
    EXPECT_TRUE(top->layerGraphics()[2]->travelingScaleDictionary().isNull());
    EXPECT_EQ(f.document->activeLayer(), active);
    // Unlike the other duplicate commands, this one leaves the originals selected, as the copies
    // lie on layers other than the active one.
    ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
    EXPECT_EQ(f.view->selectedGraphics()[0]->graphicTagString(), "b0");

    selectTags(f, {"b0"});
    // An empty layer list copies nothing and also keeps the selection, where an array with a zero
    // count clears it.
    DuplicateCommands(*f.view).performLayerDupToLayers({});
    EXPECT_EQ(top->layerGraphics().size(), 3u);
    EXPECT_EQ(f.view->selectedGraphics().size(), 1u);
}

TEST(Duplicate, CopiesToALayerOfAnotherScaleAreRescaledAndCarryNoScale) {
    CanvasFixture f({taggedLayer("Top", VLDLayer::kLayerStateOn, 1, "t"),
                     taggedLayer("Base", VLDLayer::kLayerStateActive, 1, "b")});
    f.document->setIndependentLayerScales(true);
    // Both scales share units and origin and differ only in their factor, so the expected change
    // in size is the plain ratio 100 / 50 = 2.
    const auto scale = [](double factor) {
        Ref<VLDScale> made = platform::make<VLDScale>();
        made->setUnits(VLDUnits::points());
        made->setOrigin({0, 0});
        made->setScaleScale(factor);
        return made;
    };
    const Ref<VLDLayer> top = Ref<VLDLayer>::retaining(f.document->layerWithName("Top"));
    top->setVLDScale(scale(50));
    f.document->layerWithName("Base")->setVLDScale(scale(100));
    selectTags(f, {"b0"});
    DuplicateCommands(*f.view).performLayerDupToLayers({top});
    ASSERT_EQ(top->layerGraphics().size(), 2u);
    // 1:100 read at 1:50 is twice as large about the shared origin.
    const Rect original = shapeOf(f.graphic("b0"));
    const Rect copy = shapeOf(*top->layerGraphics()[1]);
    // The origin doubles along with the size because the rescaling is about (0, 0), not about the
    // shape's own corner.
    EXPECT_NEAR(copy.origin.x, 2 * original.origin.x, 1e-9);
    EXPECT_NEAR(copy.origin.y, 2 * original.origin.y, 1e-9);
    EXPECT_NEAR(copy.size.width, 2 * original.size.width, 1e-9);
    EXPECT_NEAR(copy.size.height, 2 * original.size.height, 1e-9);
    // Once the copy is rescaled, no scale may stay attached to it, nor to the original it was read
    // from.
    EXPECT_TRUE(top->layerGraphics()[1]->travelingScaleDictionary().isNull());
    EXPECT_TRUE(f.graphic("b0").travelingScaleDictionary().isNull());
}

// A shape holding a text, copied on its own layer: both copies go in just above the text, the text's copy
// lowest, as copying each in turn above it leaves them.
TEST(Duplicate, OptionDragCopiesOfAShapeAndItsTextBothLandAboveTheText) {
    const auto [shape, text] = fakeShapeWithText("s", "s-text");
    const Ref<VLDLayer> upper = taggedLayer("Top", VLDLayer::kLayerStateOn, 2, "t");
    upper->addGraphic(shape);
    upper->addGraphic(layerShape(platform::makeRect(0, 0, 10, 10), "u0"));
    CanvasFixture f({upper, taggedLayer("Base", VLDLayer::kLayerStateActive, 2, "b")});
    f.document->setLayerSelect(4);
    const Graphics before = upper->layerGraphics();
    // Five graphics, though only four were added by name: the text comes in with its shape. The
    // order is t0, t1, shape, text, u0.
    ASSERT_EQ(before.size(), 5u);
    f.view->clearSelection();
    // Only the shape is selected, not its text, and b0 adds an original on the active layer, so
    // the command has two layers to work on.
    f.view->selectGraphic(shape);
    f.view->selectGraphic(f.ref("b0"));
    const platform::Event none;
    runAsUndoStep(f, [&] { DuplicateCommands(*f.view).duplicateDragWithEvent(none, none); });
    const Graphics& after = upper->layerGraphics();
    ASSERT_EQ(after.size(), 7u);
    // The old list must survive in order around the gap at indexes 4 and 5, with u0 pushed from 4
    // to 6. The variable before is a copy of the list, while after refers to the live one.
    EXPECT_EQ((Graphics{after[0], after[1], after[2], after[3], after[6]}), before);
    EXPECT_TRUE(after[4]->isTextArea()) << "the text's copy just above the text";
    EXPECT_FALSE(after[5]->isTextArea()) << "the shape's copy above that";
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(upper->layerGraphics(), before);
}

TEST(Duplicate, OptionDragCopiesLandAboveTheOriginalsPerLayerInTheLayerSelectModes) {
    // t0, t1 and b1 selected, Base active: in the per-layer modes each copy lies on its original's layer just
    // above it; otherwise all go to the active layer above the first original's index. Undo takes them out.
    for (const std::int32_t mode : {kLayerSelectSelectAll, 4, 7, 9, 11, 13}) {
        SCOPED_TRACE(mode);
        CanvasFixture f({taggedLayer("Top", VLDLayer::kLayerStateOn, 3, "t"),
                         taggedLayer("Base", VLDLayer::kLayerStateActive, 3, "b")});
        f.document->setLayerSelect(mode);
        VLDLayer* active = f.document->activeLayer();
        const VLDLayer& top = *f.document->layerWithName("Top");
        const VLDLayer& base = *f.document->layerWithName("Base");
        const std::vector<Graphics> before = {top.layerGraphics(), base.layerGraphics()};
        f.view->clearSelection();
        for (const char* tag : {"t0", "t1", "b1"})
            f.view->selectGraphic(f.ref(tag));
        const platform::Event none;
        EXPECT_EQ(runAsUndoStep(f, [&] { DuplicateCommands(*f.view).duplicateDragWithEvent(none, none); }),
                  "Drag Duplicate");
        // The view remembers the three originals for the rest of the drag, apart from the
        // selection, which now holds the copies.
        EXPECT_EQ(f.view->optionDraggingOriginalGraphics().size(), 3u);
        EXPECT_FALSE(f.view->optionDraggingWentOffscreen());
        EXPECT_EQ(f.document->activeLayer(), active);
        // All three copies join Base, which grows from 3 to 6, and Top is left alone even though
        // two of the originals lie there.
        if (mode == kLayerSelectSelectAll) {
            EXPECT_EQ(top.layerGraphics().size(), 3u);
            EXPECT_EQ(base.layerGraphics().size(), 6u);
        } else {
            // Top reads t0, its copy, t1, its copy, t2. Here each copy sits directly above its own
            // original, whereas duplicateWithOffset puts the copies of a layer in one block above
            // the highest.
            ASSERT_EQ(top.layerGraphics().size(), 5u);
            ASSERT_EQ(base.layerGraphics().size(), 4u);
            EXPECT_EQ(top.layerGraphics()[0], f.ref("t0"));
            EXPECT_EQ(shapeOf(*top.layerGraphics()[1]), shapeOf(f.graphic("t0")));
            EXPECT_EQ(top.layerGraphics()[2], f.ref("t1"));
            EXPECT_EQ(shapeOf(*top.layerGraphics()[3]), shapeOf(f.graphic("t1")));
            EXPECT_EQ(shapeOf(*base.layerGraphics()[2]), shapeOf(f.graphic("b1")));
            // Each graphic stores its own index, and copies put between others shift those above:
            // t1 goes from 1 to 2 and t2 from 2 to 4. A stored index left behind would no longer
            // match its place.
            for (const VLDLayer* layer : {&top, &base})
                for (std::size_t i = 0; i < layer->layerGraphics().size(); ++i)
                    EXPECT_EQ(layer->layerGraphics()[i]->graphicLayerIndex(), i);
        }
        // The originals have to let go of their selected flag, so that the three selected graphics
        // are the copies.
        EXPECT_FALSE(f.graphic("t0").selected());
        EXPECT_FALSE(f.graphic("b1").selected());
        EXPECT_EQ(f.view->selectedGraphics().size(), 3u);
        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ((std::vector<Graphics>{top.layerGraphics(), base.layerGraphics()}), before);
    }
}
