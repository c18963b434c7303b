/*
 * Tests how a graphic shows its centre: the dashed cross, the reference handle and lock mark drawn
 * there, and what switching the mark off does to the connectors glued to it. The drawing tests
 * share one path: the fixture's graphic gets bounds and a line style, draws into a
 * PathCapturingContext, and the captured paths, kinds and colours are compared with worked
 * numbers. The graphic keeps its cross between drawings, so an earlier drawing in a test can
 * decide what a later one yields. The connector test goes through the document's undo manager
 * instead and follows the connection list through undo and redo.
 */
#include "model/GraphicFakes.h"
#include "model/KnobChecks.h"
#include "model/KnobGeometry.h"
#include "model/VLDGraphic.h"

#include "attributes/HandleThemeScope.h"
#include "attributes/PathCapturingContext.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;
using Kind = PathCapturingContext::Kind;

namespace {

// The changes go to a mutable copy, so the shared default style keeps its own line settings for
// other users. A null colour is allowed and gives a style without a line colour.
Ref<const VLDGraphicStyle> styleWithLine(double width, Ref<const Color> color) {
    Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setLineWidth(width);
    style->setLineColor(std::move(color));
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// A graphic that shows the mark centre, with bounds as set.
class MarkedGraphic : public VLDGraphic {
public:
    bool acceptsMarkCenter() const override { return accepts; }
    // Stores the rectangle and flags it valid, so the graphic takes these bounds as given instead
    // of working out its own. A cross that is already built does not move along, which the drift
    // test depends on.
    void place(const Rect& rect) {
        setHiddenBounds(rect);
        setHiddenBoundsValid(true);
    }
    bool accepts = true;
};

// A connector that lets go of the graphics it is glued to, and glues itself back on undo.
class FakeConnector : public VLDGraphic {
public:
    bool isConnector() const override { return true; }
    void disconnectFromGraphic(VLDGraphic& graphic) override {
        ++letGo;
        graphic.unRegisterConnectionFromGraphic(*this);
        // The undo step holds a counted reference to the graphic, because it may run long after
        // this call has returned and a plain reference could dangle by then. It registers the
        // connector once, however many times it was listed before.
        registerUndo([target = Ref<VLDGraphic>::retaining(&graphic)](VLDGraphic& connector) {
            target->registerConnectionFromGraphic(connector);
        });
    }
    int letGo = 0;
};

class CenterMarkTest : public ::testing::Test {
protected:
    // Each test starts from a 200 by 100 graphic centred on (100, 50), with a green line of width
    // 1 and the mark on.
    CenterMarkTest() {
        graphic->setGraphicDocument(&doc);
        graphic->place({{0, 0}, {200, 100}});
        graphic->setGraphicStyle(styleWithLine(1, green));
        graphic->setMarkCenter(true);
    }

    // The mark as drawn now: the path stroked, or null when nothing was.
    Ref<platform::BezierPath> drawMark() {
        const Ref<PathCapturingContext> context = PathCapturingContext::context();
        graphic->drawMarkCenter(*context);
        if (context->drawn().empty())
            return nullptr;
        // These are EXPECTs because gtest's fatal assertions need a function that returns void.
        // Index 0 exists even when the count is wrong, since an empty list has already returned;
        // in that case strokeColor keeps the value of the previous drawing.
        EXPECT_EQ(context->drawn().size(), 1u);
        EXPECT_EQ(context->drawn()[0].kind, Kind::stroke);
        strokeColor = context->drawn()[0].color;
        return context->drawn()[0].path;
    }

    // Declared before the graphic so that it is destroyed after it: the graphic is handed a
    // pointer to this document.
    FakeDocument doc;
    Ref<MarkedGraphic> graphic = platform::make<MarkedGraphic>();
    const Ref<const Color> green = Color::calibratedRGB(0, 1, 0);
    Ref<const Color> strokeColor;
};

} // namespace

TEST_F(CenterMarkTest, DashedCrossSizedByTheGraphicAndItsLine) {
    struct Case {
        const char* name;
        Rect bounds;
        double lineWidth;
        double unit, width;
    };
    // The unit is the lesser of five line widths and a fifteenth of the smaller side, and the
    // cross is stroked a fifth of a unit wide. For 30 by 12 that is 12 / 15 = 0.8 against 5, so
    // 0.8 and 0.16. For line width 2 on 100 by 100 it is 6.67 against 10, so the side decides
    // again and the stroke is 100 / 75. The two limits meet where the side is 75 line widths.
    const Case cases[] = {
        {"a large graphic: five line widths per unit", {{0, 0}, {200, 100}}, 1, 5, 1},
        {"a small graphic: a fifteenth of its smaller side, thinner", {{10, 20}, {30, 12}}, 1, 0.8, 0.16},
        {"a wide line on a graphic under 75 of them", {{0, 0}, {100, 100}}, 2, 100.0 / 15, 100.0 / 75},
    };
    for (const Case& c : cases) {
        graphic->place(c.bounds);
        graphic->setGraphicStyle(styleWithLine(c.lineWidth, green));
        const Ref<platform::BezierPath> mark = drawMark();
        ASSERT_TRUE(mark) << c.name;
        EXPECT_TRUE(strokeColor->isEqual(*green)) << c.name;
        EXPECT_NEAR(mark->lineWidth(), c.width, 1e-12) << c.name;
        EXPECT_EQ(mark->lineCapStyle(), platform::LineCapStyle::butt) << c.name;
        const Point centre{platform::midX(c.bounds), platform::midY(c.bounds)};
        const double u = c.unit;
        // Start and end of the three dashes along one arm, measured from the centre. The gaps
        // between them are half a unit, and the whole arm spans four units: 20 for a unit of 5.
        const double dashes[][2] = {{-2 * u, -u}, {-u / 2, u / 2}, {u, 2 * u}};
        ASSERT_EQ(mark->elementCount(), 12) << c.name;
        // Each dash is a moveTo and a lineTo, so dash i sits at elements 2i and 2i + 1; the first
        // three run across and the next three along y. In the first case i = 4 is the middle
        // vertical dash, elements 8 and 9, from (100, 47.5) to (100, 52.5).
        for (int i = 0; i < 6; ++i) {
            const bool across = i < 3;
            const double* dash = dashes[i % 3];
            EXPECT_EQ(mark->elementAt(2 * i), platform::PathElement::moveTo) << c.name;
            EXPECT_EQ(mark->elementAt(2 * i + 1), platform::PathElement::lineTo) << c.name;
            const Point from = mark->elementEndPoint(2 * i);
            const Point to = mark->elementEndPoint(2 * i + 1);
            const Point expectedFrom =
                across ? Point{centre.x + dash[0], centre.y} : Point{centre.x, centre.y + dash[0]};
            const Point expectedTo =
                across ? Point{centre.x + dash[1], centre.y} : Point{centre.x, centre.y + dash[1]};
            EXPECT_NEAR(from.x, expectedFrom.x, 1e-9) << c.name << " dash " << i;
            EXPECT_NEAR(from.y, expectedFrom.y, 1e-9) << c.name << " dash " << i;
            EXPECT_NEAR(to.x, expectedTo.x, 1e-9) << c.name << " dash " << i;
            EXPECT_NEAR(to.y, expectedTo.y, 1e-9) << c.name << " dash " << i;
        }
        // The mark lies within what the graphic paints.
        EXPECT_TRUE(platform::containsRect(graphic->visibleBounds(), mark->bounds())) << c.name;
    }

    // Without a line colour the mark is black; a class that does not accept the mark draws none.
    graphic->place({{0, 0}, {200, 100}});
    // The loop left strokeColor green, so the black found below can only come from the new
    // drawing.
    graphic->setGraphicStyle(styleWithLine(1, nullptr));
    ASSERT_TRUE(drawMark());
    EXPECT_TRUE(strokeColor->isEqual(*Color::black()));
    const Ref<MarkedGraphic> refusing = platform::make<MarkedGraphic>();
    // The mark is switched on and the bounds are valid here too, which leaves the refusal as the
    // reason for the empty drawing.
    refusing->accepts = false;
    refusing->setMarkCenter(true);
    refusing->place({{0, 0}, {200, 100}});
    const Ref<PathCapturingContext> context = PathCapturingContext::context();
    refusing->drawMarkCenter(*context);
    EXPECT_TRUE(context->drawn().empty());
}

TEST_F(CenterMarkTest, TheCrossIsRebuiltOnlyWhenItHasDrifted) {
    struct Case {
        const char* name;
        Rect bounds;
        double lineWidth;
        double shift;
        bool rebuilt;
    };
    const Case cases[] = {
        {"line width 1 to 1.05", {{0, 0}, {200, 100}}, 1.05, 0.5, false},
        {"line width 1 to 1.2", {{0, 0}, {200, 100}}, 1.2, 0.5, true},
        {"centre moved 0.9", {{0, 0}, {200, 100}}, 1, 0.9, false},
        {"centre moved 1.5", {{0, 0}, {200, 100}}, 1, 1.5, true},
        {"a small graphic follows its size every time", {{0, 0}, {30, 12}}, 1, 0.5, true},
    };
    for (const Case& c : cases) {
        graphic->place(c.bounds);
        // Back to width 1 before the first drawing. After the case that ended at 1.2 this must
        // itself cause a rebuild, or the cross would still be centred on x = 100.5 and the next
        // case would fail.
        graphic->setGraphicStyle(styleWithLine(1, green));
        const Ref<platform::BezierPath> built = drawMark();
        ASSERT_TRUE(built) << c.name;
        // Bounds set without moving the mark along: only a rebuild follows them.
        graphic->place(platform::offsetRect(c.bounds, c.shift, 0));
        graphic->setGraphicStyle(styleWithLine(c.lineWidth, green));
        const Ref<platform::BezierPath> drawn = drawMark();
        ASSERT_TRUE(drawn) << c.name;
        // The cross's own centre tells whether it was rebuilt: with a shift of 1.5 a rebuilt one
        // sits at 101.5, while a kept one stays at 100.
        const double expectedX = platform::midX(c.bounds) + (c.rebuilt ? c.shift : 0);
        EXPECT_NEAR(platform::midX(drawn->bounds()), expectedX, 1e-9) << c.name;
    }
}

TEST_F(CenterMarkTest, CentreHandles) {
    // h = 2: the reference cross reaches 4.5 h with lines h / 3 wide; its square is 0.4 of the reach.
    HandleThemeScope theme({kHandleShapeSquare, false, nullptr, [this](int, bool) { return green; }});
    // With h = 2 the size is 4.5 × 2 = 9, plus 1/3 for the half of the 2/3 wide line that lies
    // outside the path.
    expectRectNear(graphic->centerMarkBounds(), squareAroundPoint({100, 50}, 9 + 1.0 / 3),
                   "centre mark bounds");

    for (const bool locked : {false, true}) {
        graphic->setVLDLock(locked ? centreLockedLock() : VLDLock::sharedDefaultDefault());
        const Ref<PathCapturingContext> context = PathCapturingContext::context();
        graphic->drawSelectReferenceCenterHandleInView(*context);
        const std::vector<PathCapturingContext::Drawn>& drawn = context->drawn();
        // A locked centre leaves the square empty.
        ASSERT_EQ(drawn.size(), locked ? 1u : 2u);
        if (!locked) {
            EXPECT_EQ(drawn[0].kind, Kind::fill);
            expectRectNear(drawn[0].path->bounds(), squareAroundPoint({100, 50}, 1.8), "reference square");
            double rgba[4];
            ASSERT_TRUE(drawn[0].color->getRGBA(rgba));
            // The handle green has no red in it, so the 0.65 comes wholly from the lightening,
            // while the green channel is already full and stays at 1.
            EXPECT_NEAR(rgba[0], 0.65, 1e-9) << "lighter than the handle colour";
            EXPECT_NEAR(rgba[1], 1, 1e-9);
        }
        // The cross is drawn last, over the square when there is one, so back() finds it in both
        // turns.
        const PathCapturingContext::Drawn& cross = drawn.back();
        EXPECT_EQ(cross.kind, Kind::stroke);
        EXPECT_NEAR(cross.path->lineWidth(), 2.0 / 3, 1e-6);
        expectRectNear(cross.path->bounds(), squareAroundPoint({100, 50}, 4.5), "reference cross");
        double rgba[4];
        ASSERT_TRUE(cross.color->getRGBA(rgba));
        EXPECT_NEAR(rgba[1], 0.55, 1e-9) << "darker than the handle colour";
    }

    // The centre-lock mark takes the shape the handles do not have; outlined themes fill it.
    struct Case {
        std::int32_t shape;
        bool outlined;
        bool round;
        Kind kind;
    };
    // Square handles give a round mark, recognised by the curves in its path, and round handles a
    // square one without curves.
    const Case cases[] = {{kHandleShapeSquare, false, true, Kind::stroke},
                          {kHandleShapeRound, true, false, Kind::fill}};
    for (const Case& c : cases) {
        // This theme has to take effect while the outer one is still alive. The graphic is still
        // centre-locked from the last turn of the loop above.
        HandleThemeScope lockTheme({c.shape, c.outlined, nullptr, [this](int, bool) { return green; }});
        const Ref<PathCapturingContext> context = PathCapturingContext::context();
        graphic->drawCenterLock(*context);
        ASSERT_EQ(context->drawn().size(), 1u);
        EXPECT_EQ(context->drawn()[0].kind, c.kind) << c.shape;
        EXPECT_EQ(pathHasCurve(*context->drawn()[0].path), c.round) << c.shape;
        expectRectNear(context->drawn()[0].path->bounds(), squareAroundPoint({100, 50}, 1.7), "centre lock");
    }
}

TEST_F(CenterMarkTest, SwitchingTheMarkOffLetsGoOfConnectorsAndUndoes) {
    graphic->setGraphicTagString("00000001");
    // One connector glued by both its ends, another by one, and a text area that stays.
    const Ref<FakeConnector> both = platform::make<FakeConnector>();
    const Ref<FakeConnector> one = platform::make<FakeConnector>();
    const Ref<MarkedGraphic> text = platform::make<MarkedGraphic>();
    both->setGraphicTagString("000000B0");
    one->setGraphicTagString("000000C0");
    text->setGraphicTagString("000000D0");
    // The casts give the braced list a single element type, which the range loop needs to deduce
    // it. The connector listed twice is kept apart from its first entry by the text area, so
    // duplicates are not neighbours.
    for (VLDGraphic* glued : {static_cast<VLDGraphic*>(both.get()), static_cast<VLDGraphic*>(text.get()),
                              static_cast<VLDGraphic*>(both.get()), static_cast<VLDGraphic*>(one.get())}) {
        glued->setGraphicDocument(&doc);
        graphic->registerConnectionFromGraphic(*glued);
    }
    ASSERT_EQ(graphic->connectedGraphics().size(), 4u);

    // Grouped so that one undo takes back both the switch and the steps the connectors register
    // while letting go.
    doc.undo->beginUndoGrouping();
    graphic->swapMarkCenter(false, true);
    doc.undo->endUndoGrouping();
    EXPECT_FALSE(graphic->markCenter());
    // Asked once although it was listed twice, and that one call has to clear both entries for the
    // count below to be 1.
    EXPECT_EQ(both->letGo, 1);
    EXPECT_EQ(one->letGo, 1);
    ASSERT_EQ(graphic->connectedGraphics().size(), 1u);
    EXPECT_EQ(graphic->connectedGraphics()[0].get(), text.get());
    EXPECT_EQ(doc.undo->undoActionName(), "Change Mark Center");
    EXPECT_EQ(doc.controller.view.invalidated.front(), graphic.get());

    // Undo switches the mark on again and the connectors glue themselves back.
    doc.undo->undo();
    EXPECT_TRUE(graphic->markCenter());
    // Three and not the former four: the text area never left, and each connector's undo step
    // registers it a single time.
    EXPECT_EQ(graphic->connectedGraphics().size(), 3u);
    doc.undo->redo();
    EXPECT_FALSE(graphic->markCenter());

    // Switching it on asks no connector.
    doc.undo->undo();
    graphic->swapMarkCenter(true, false);
    // One request came from the first switch-off and one from the redo; neither the undos nor this
    // switch-on adds another.
    EXPECT_EQ(both->letGo, 2);
}
