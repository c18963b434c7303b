/*
 * Checks which shapes and colours a graphic's handles, centre lock, tracking line, snap dots and
 * node rings leave in a context that records paths. The fixture ties together a fake document, a
 * graphic with bounds 40 by 20 and a scoped handle theme; the tests change flags on these shared
 * objects, draw, and read the recorded list by position. The list grows with the drawing, so a
 * test that draws repeatedly clears it in between. Colours depend on whether the document's fake
 * controller reports a main window, which some tests switch off partway through.
 */
#include "model/GraphicFakes.h"
#include "model/KnobChecks.h"
#include "model/KnobGeometry.h"
#include "model/VLDGraphic.h"

#include "attributes/HandleThemeScope.h"
#include "attributes/PathCapturingContext.h"
#include "attributes/VLDLock.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;
using Kind = PathCapturingContext::Kind;

namespace {

// A graphic that offers orientation segments to the guides when asked to.
class GuidedGraphic : public VLDGraphic {
public:
    std::int64_t orientSegments() const override { return segments; }
    std::int64_t segments = 0;
};

// Square handles without outline; the handle colour red in the main window and pink elsewhere, the
// highlight colour blue.
class HandlesTest : public ::testing::Test {
protected:
    HandlesTest() {
        graphic->setGraphicDocument(&doc);
        graphic->setHiddenBounds({{0, 0}, {40, 20}});
        graphic->setHiddenBoundsValid(true);
    }

    // Declared before graphic, which is given its address: members are destroyed in reverse order,
    // so the document is still there while the graphic goes away.
    FakeDocument doc;
    Ref<GuidedGraphic> graphic = platform::make<GuidedGraphic>();
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    const Ref<const Color> pink = Color::calibratedRGB(1, 0.7, 0.7);
    const Ref<const Color> blue = Color::calibratedRGB(0, 0, 1);
    // The callback reads red, pink and blue through this, so those members have to stay declared
    // above the theme. Roles other than the two handle roles get a null colour.
    HandleThemeScope theme{{kHandleShapeSquare, false, nullptr, [this](int role, bool main) {
                                if (role == kUIColorGraphicHandle)
                                    return main ? red : pink;
                                return role == kUIColorSecondGraphicHandle ? blue : Ref<const Color>();
                            }}};
    Ref<PathCapturingContext> context = PathCapturingContext::context();
};

} // namespace

TEST_F(HandlesTest, HandlesAtTheOfferedKnobsThenTheCentreLockAndTheTrackingLine) {
    graphic->drawHandlesInView(*context);
    ASSERT_EQ(context->drawn().size(), 8u);
    for (std::int64_t knob = 1; knob <= 8; ++knob) {
        const PathCapturingContext::Drawn& d = context->drawn()[knob - 1];
        EXPECT_EQ(d.kind, Kind::fill);
        EXPECT_TRUE(d.color->isEqual(*red));
        expectRectNear(d.path->bounds(), squareAroundPoint(graphic->pointForKnob(knob), 2),
                       "knob " + std::to_string(knob));
    }

    // Another rect, a locked centre and the tracking line of a dragged corner, outside the main window.
    doc.controller.mainWindow = false;
    graphic->setVLDLock([] {
        Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
        lock->setCenterLock(true);
        return VLDLock::withLock(*lock);
    }());
    graphic->setNoteTrackingKnob(kKnobBottomRight);
    graphic->setShowKnobTrackingLine(true);
    context->clear();
    // Its centre, (5 + 30/2, 5 + 10/2) = (20, 10), is where the lock is expected below; the
    // graphic's own bounds stay 40 by 20.
    const Rect inset = platform::makeRect(5, 5, 30, 10);
    graphic->graphicDrawHandlesInView(*context, inset);
    const std::vector<PathCapturingContext::Drawn> drawn = context->drawn();
    // Eight handles, one centre lock and at least one dash make ten entries or more. The assertion
    // also guards the access to drawn[8] and keeps the dash loop from passing without a dash to
    // look at.
    ASSERT_GT(drawn.size(), 9u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(drawn[i].color->isEqual(*pink)) << i;
        expectRectNear(drawn[i].path->bounds(),
                       squareAroundPoint(VLDGraphic::handlePointWithKnob(i + 1, inset), 2),
                       "inset knob " + std::to_string(i + 1));
    }
    // The centre lock: the shape handles do not have, 1.7 h wide, stroked without the theme's outline.
    EXPECT_EQ(drawn[8].kind, Kind::stroke);
    EXPECT_TRUE(pathHasCurve(*drawn[8].path));
    expectRectNear(drawn[8].path->bounds(), squareAroundPoint({20, 10}, 1.7), "centre lock");
    for (std::size_t i = 9; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i].kind, Kind::stroke) << "tracking dash " << i;

    // A locked layer draws every handle hollow.
    FakeLayer layer;
    layer.locked = true;
    graphic->setGraphicLayer(&layer);
    // The centre lock and the tracking line are taken away again, so that the handles are all that
    // is left to draw and the count is exactly eight.
    graphic->setVLDLock(VLDLock::sharedDefaultDefault());
    graphic->setShowKnobTrackingLine(false);
    context->clear();
    graphic->drawHandlesInView(*context);
    ASSERT_EQ(context->drawn().size(), 8u);
    for (const PathCapturingContext::Drawn& d : context->drawn())
        EXPECT_EQ(d.kind, Kind::stroke);
}

TEST_F(HandlesTest, DotsMarkCloakedSnapPoints) {
    enum Dot { none, green, red, grey };
    struct Case {
        const char* name;
        bool verticesCloak, guidelinesCloak;
        bool ends, guidelines, guidesLayer;
        std::int64_t segments;
        Dot dot;
    };
    // Green needs cloaked vertices with snapping to ends; red needs cloaked guidelines with
    // snapping to guidelines and a segment count above zero. When both hold the dot is grey, and
    // snapping to the guides layer suppresses it altogether.
    const Case cases[] = {
        {"nothing cloaked", false, false, true, true, false, 2, none},
        {"cloaked vertices while snapping to ends", true, false, true, false, false, 0, green},
        {"cloaked vertices while snapping to guidelines only", true, false, false, true, false, 2, none},
        {"cloaked guidelines", false, true, false, true, false, 2, red},
        {"cloaked guidelines without orientation segments", false, true, true, true, false, 0, none},
        {"both", true, true, true, true, false, 2, grey},
        {"snapping to the guides layer", true, true, true, true, true, 2, none},
        {"snapping to neither", true, true, false, false, false, 2, none},
    };
    const VLDGraphic::HandleColors& colors = VLDGraphic::handleColors();
    const Color* dots[] = {nullptr, colors.green.get(), colors.darkRed.get(), colors.lightGray.get()};
    for (const Case& c : cases) {
        // All six inputs are set again for every case, because the graphic and the document carry
        // their state over from the case before.
        graphic->setCloakVertices(c.verticesCloak);
        graphic->setCloakGuidelines(c.guidelinesCloak);
        graphic->segments = c.segments;
        doc.grid.ends = c.ends;
        doc.grid.guidelines = c.guidelines;
        doc.grid.guidesLayer = c.guidesLayer;
        context->clear();
        graphic->drawHandleAtPoint(*context, {10, 10});
        const std::vector<PathCapturingContext::Drawn>& drawn = context->drawn();
        ASSERT_EQ(drawn.size(), c.dot == none ? 1u : 2u) << c.name;
        if (c.dot == none)
            continue;
        EXPECT_EQ(drawn[1].kind, Kind::fill) << c.name;
        EXPECT_TRUE(drawn[1].color->isEqual(*dots[c.dot])) << c.name;
        EXPECT_TRUE(pathHasCurve(*drawn[1].path)) << c.name;
        expectRectNear(drawn[1].path->bounds(), squareAroundPoint({10, 10}, 0.5), c.name);
    }
}

TEST_F(HandlesTest, HandleColours) {
    EXPECT_TRUE(graphic->graphicHandleColor()->isEqual(*red));
    EXPECT_TRUE(graphic->graphicHandleHighlightColor()->isEqual(*blue));
    EXPECT_EQ(graphic->adjustHandleColorForMainWindow(*blue).get(), blue.get());
    doc.controller.mainWindow = false;
    EXPECT_TRUE(graphic->graphicHandleColor()->isEqual(*pink));
    double rgba[4];
    ASSERT_TRUE(graphic->adjustHandleColorForMainWindow(*blue)->getRGBA(rgba));
    // Blue (0, 0, 1) moves 60% of the way to white: 0 + 0.6 × (1 - 0) = 0.6 for red and green,
    // while the blue component is already 1.
    EXPECT_NEAR(rgba[0], 0.6, 1e-9);
    EXPECT_NEAR(rgba[1], 0.6, 1e-9);
    EXPECT_NEAR(rgba[2], 1, 1e-9);
}

TEST_F(HandlesTest, SelectedNodes) {
    graphic->setGraphicTag(77);
    std::vector<VLDNode> nodes;
    // A rect holding knobs 2 and 3 catches the corner only; one holding none adds nothing.
    graphic->rectSelectNodes(&nodes, platform::makeRect(15, -1, 30, 2));
    // The rect runs from 15 to 45 in x and from -1 to 1 in y, which takes in knob 2 at (20, 0) and
    // knob 3 at (40, 0).
    ASSERT_EQ(nodes, (std::vector<VLDNode>{{77, 3}}));
    graphic->rectSelectNodes(&nodes, platform::makeRect(15, 5, 10, 10));
    EXPECT_EQ(nodes.size(), 1u);
    // Knob 3 is in the list already and is not added twice; knob 5 is appended.
    graphic->check(&nodes, 3);
    graphic->check(&nodes, 5);
    EXPECT_EQ(nodes, (std::vector<VLDNode>{{77, 3}, {77, 5}}));

    VLDNode conflict{0, 0};
    const std::vector<VLDNode> others{{12, 1}, {77, 3}, {77, 5}};
    // The call returns true with and without a conflict, so the out parameter carries the answer.
    // {12, 1} has another tag and {77, 3} is the knob asked about, which leaves {77, 5}.
    EXPECT_TRUE(graphic->rectBoundsEditKnob(3, others, &conflict));
    EXPECT_EQ(conflict, (VLDNode{77, 5}));
    EXPECT_TRUE(graphic->rectBoundsEditKnob(3, {{77, 3}}, &conflict));
    EXPECT_EQ(conflict, (VLDNode{77, 5})) << "nothing written without a conflict";

    // h = 2: rings 5.8 wide and 0.36 thick, round against square handles; 7.8 redrawn around a node.
    expectRectNear(graphic->selectedBoundsRectForNode({77, 8}), squareAroundPoint({40, 20}, 3.9),
                   "node bounds");
    graphic->highlightSelectedNodes(*context, nodes);
    ASSERT_EQ(context->drawn().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const PathCapturingContext::Drawn& d = context->drawn()[i];
        EXPECT_EQ(d.kind, Kind::stroke);
        EXPECT_TRUE(d.color->isEqual(*Color::black()));
        EXPECT_TRUE(pathHasCurve(*d.path));
        EXPECT_NEAR(d.path->lineWidth(), 0.36, 1e-12);
        expectRectNear(d.path->bounds(), squareAroundPoint(graphic->pointForKnob(nodes[i].knobNode), 2.9),
                       "ring");
    }
}
