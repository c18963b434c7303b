// The text area on the canvas: where its fourteen knobs lie with half handle width 4, which one a click
// finds, the turned box's bounds and hit tests at the rotation thresholds, node editing, and the handles
// drawn.

#include "text/VLDTextArea.h"

#include "attributes/VLDConnectorSpec.h"
#include "model/GraphicFakes.h"
#include "text/VLDTextAreaHandles.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A text area in a document whose window has half handle width 4, hit distance 4.
class TextKnobsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the text already exists here. The handle
    // width and hit distance go in first, as the handle positions and hit tests depend on them.
    TextKnobsTest() {
        doc.controller.halfHandleWidth = 4;
        doc.controller.hitDistance = 4;
        text->setGraphicDocument(&doc);
        place(platform::makeRect(0, 0, 200, 100));
    }
    void place(const Rect& box) {
        text->setHiddenBounds(box);
        text->invalidateBounds();
    }
    // Bounds depend on the angle as well as the box, so a turn has to invalidate them just as a
    // new box does.
    void turn(double radians) {
        text->setRotationRadians(radians);
        text->invalidateBounds();
    }

    // Declared ahead of the text so that it is destroyed after it, as the text was given its
    // address.
    FakeDocument doc;
    Ref<VLDTextArea> text = platform::make<VLDTextArea>();
};

void expectPoint(Point actual, Point expected, std::int64_t knob) {
    // The expected positions are written with at most two decimals, so the tolerance is a
    // hundredth.
    EXPECT_NEAR(actual.x, expected.x, 0.01) << "knob " << knob;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << "knob " << knob;
}

} // namespace

TEST_F(TextKnobsTest, KnobsStretchHandlesAndArcOfAnUnturnedBox) {
    struct Case {
        std::int64_t knob;
        Point point;
    };
    // Knobs 13 and 14 mirror each other through the centre: their coordinates add up to (200,
    // 100). Knob 11 takes its x from 9 and its y from 10. Number 15 is past the last knob and
    // gives the centre of the box.
    const Case cases[] = {{1, {0, 0}},         {5, {200, 50}},     {8, {200, 100}}, {9, {183.84, 75}},
                          {10, {160, 86}},     {11, {183.84, 86}}, {12, {180, 50}}, {13, {-9.6, 17.3}},
                          {14, {209.6, 82.7}}, {15, {100, 50}}};
    for (const Case& c : cases)
        expectPoint(text->pointForKnob(c.knob), c.point, c.knob);
    EXPECT_TRUE(VLDTextAreaHandles(*text).roomForCornerStretch());
    EXPECT_NEAR(VLDTextAreaHandles(*text).angleHandleSpanDegrees(), 9.36, 0.01);

    // Lower and narrower boxes lose the corner arrow, then the arc.
    place(platform::makeRect(0, 0, 100, 40));
    // The scan goes 10 past each side in half-point steps, so a corner handle left active anywhere
    // on or around the box would be found.
    EXPECT_FALSE(VLDTextAreaHandles(*text).roomForCornerStretch());
    for (double y = -10; y < 50; y += 0.5)
        for (double x = -10; x < 110; x += 0.5)
            ASSERT_NE(text->knobUnderPoint({x, y}), VLDTextAreaHandles::kKnobStretchCorner) << x << "," << y;
    place(platform::makeRect(0, 0, 60, 30));
    // A span of 0 stands for no arc at all.
    EXPECT_EQ(VLDTextAreaHandles(*text).angleHandleSpanDegrees(), 0);

    // At a quarter turn the top-left knob lies at C + (h/2, -w/2).
    place(platform::makeRect(0, 0, 200, 100));
    // With the centre at (100, 50), half the height is 50 and half the width 100, which gives
    // (150, -50).
    turn(std::numbers::pi / 2);
    expectPoint(text->pointForKnob(1), {150, -50}, 1);
}

TEST_F(TextKnobsTest, RotationThresholdsForBoundsAndHits) {
    // Inside the polygon grown by the margin (3 hw) but outside the bounds grown by half the hit
    // distance.
    const Point beside{208, 50};
    // The turn has two separate limits: a small one from which the bounds follow the turned box,
    // and a larger one from which hits are tested against the turned polygon.
    struct Case {
        double radians;
        bool spunBounds;
        bool hit;
    };
    // The margin of 12 reaches x 212 and takes in the point at 208, while half the hit distance,
    // 2, reaches only about 202. The last angle is just short of a full turn and must act like a
    // small turn of 0.02, not like a large one.
    const Case cases[] = {{0.01, false, false},
                          {0.03, true, false},
                          {0.3, true, true},
                          {2 * std::numbers::pi - 0.02, true, false}};
    for (const Case& c : cases) {
        turn(c.radians);
        const Rect visible = text->visibleBounds();
        // A turned box is 200 cos + 100 sin wide: about 202.9 at 0.03 and 201.96 at 0.02 short of
        // a full turn. The limit of 201 separates both from an upright box.
        EXPECT_EQ(visible.size.width > 201, c.spunBounds) << c.radians;
        EXPECT_EQ(text->graphicIsUnderPoint(beside), c.hit) << c.radians;
        EXPECT_TRUE(text->graphicIsUnderPoint({100, 50})) << c.radians;
        EXPECT_EQ(text->alignmentBounds() == text->hiddenBounds(), !c.spunBounds) << c.radians;
    }
}

TEST_F(TextKnobsTest, KnobsAreFoundInTheirOrder) {
    place(platform::makeRect(0, 0, 100, 40));
    // Inside both knob 5's and the rotation knob's hit squares: the box knob wins.
    EXPECT_EQ(text->knobUnderPoint({95, 20}), kKnobRightCenter);
    // Nine points further left the click is out of knob 5's reach, and the rotation knob behind it
    // is found.
    EXPECT_EQ(text->knobUnderPoint({86, 20}), VLDTextAreaHandles::kKnobRotate);
    EXPECT_EQ(text->knobUnderPoint({88, 30}), VLDTextAreaHandles::kKnobStretchX);
    EXPECT_EQ(text->knobUnderPoint({50, 20}), kNoKnob);

    // The link handles have positions even while linking is off, so both points are taken now and
    // tried again in either state.
    const Point in = text->pointForKnob(VLDTextAreaHandles::kKnobInLink);
    const Point out = text->pointForKnob(VLDTextAreaHandles::kKnobOutLink);
    text->textChain().setAllowTextLink(true);
    // The two link handles count as knobs only while text links are allowed; without them the
    // count is 12.
    EXPECT_EQ(text->nKnobs(), 14);
    EXPECT_EQ(text->knobUnderPoint(in), VLDTextAreaHandles::kKnobInLink);
    EXPECT_EQ(text->knobUnderPoint(out), VLDTextAreaHandles::kKnobOutLink);
    // Text link connectors join there.
    const platform::Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(kConnectorResolutionTextLink);
    // Index 0 joins at the in link and index 1 at the out link. Any further index tried here gives
    // the zero point.
    EXPECT_EQ(text->pointForConnectionIndex(0, *spec), in);
    EXPECT_EQ(text->pointForConnectionIndex(1, *spec), out);
    EXPECT_EQ(text->pointForConnectionIndex(2, *spec), Point{});
    text->textChain().setAllowTextLink(false);
    EXPECT_EQ(text->nKnobs(), 12);
    // The same two points that found the link handles a moment ago must find nothing once links
    // are off.
    EXPECT_EQ(text->knobUnderPoint(in), kNoKnob);
    EXPECT_EQ(text->knobUnderPoint(out), kNoKnob);
}

TEST_F(TextKnobsTest, NodeEditingTakesTheRotationKnobButNoStretchOrLinkHandle) {
    // These are the three stretch handles and the two link handles. Knob 12 lies between them in
    // number but is accepted below, so the refusal cannot be a simple range.
    for (std::int64_t knob : {9, 10, 11, 13, 14})
        EXPECT_FALSE(text->editKnob(knob, {}, nullptr)) << knob;
    for (std::int64_t knob : {1, 12})
        EXPECT_TRUE(text->editKnob(knob, {}, nullptr)) << knob;

    text->setGraphicTag(7);
    std::vector<VLDNode> nodes;
    // The rectangle covers x 175 to 185 and y 45 to 55, with the rotation knob at (180, 50) in its
    // middle.
    text->selectNodes(&nodes, platform::makeRect(175, 45, 10, 10));
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].knobNode, VLDTextAreaHandles::kKnobRotate);
    // A text area gives one node at a time.
    text->selectNodes(&nodes, platform::makeRect(-5, -5, 10, 10));
    EXPECT_EQ(nodes.size(), 1u);
    // With the list empty again the same rectangle does give the top left knob, so the call before
    // was turned down for the node already held and not for its place.
    nodes.clear();
    text->selectNodes(&nodes, platform::makeRect(-5, -5, 10, 10));
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].knobNode, kKnobTopLeft);
}

TEST_F(TextKnobsTest, HandlesShowTheStretchArrowsTheArcAndTheLinkHandles) {
    // The box is moved away from the origin because the link handles stand outside its left and
    // right edges and must still fall within the bitmap.
    place(platform::makeRect(40, 40, 200, 100));
    text->textChain().setAllowTextLink(true);
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(320, 240, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    // The white ground gives each untouched pixel a sum of 765, against which drawn handles show
    // up as darker.
    context->fillRect(platform::makeRect(0, 0, 320, 240), *platform::Color::white());
    text->drawHandlesInView(*context);
    // Drawing has to be flushed before the pixels are read.
    context->flushGraphics();
    // Looks at the 5 by 5 pixels around the point and is satisfied by one whose red, green and
    // blue add up to less than 600. The small square allows for rounding and soft edges.
    const auto inked = [&](Point p) {
        int found = 0;
        for (int y = static_cast<int>(p.y) - 2; y <= static_cast<int>(p.y) + 2; ++y)
            for (int x = static_cast<int>(p.x) - 2; x <= static_cast<int>(p.x) + 2; ++x) {
                std::array<unsigned, 4> s{};
                bitmap->getPixel(x, y, s.data());
                found += s[0] + s[1] + s[2] < 600;
            }
        return found > 0;
    };
    const Point c{140, 90};
    // Five degrees from the knob's direction at radius 80 is about (219.7, 97), which is 7 below
    // the rotation knob and still within the arc's span.
    const double radians = 5 * std::numbers::pi / 180;
    struct Case {
        const char* what;
        Point point;
        bool expected;
    };
    // Several points are shifted a few units from the knob's centre, to where the handle's shape
    // has ink. The last case lies in the box away from the handles and proves that the test can
    // also find nothing.
    const Case cases[] = {
        {"left-right arrow", {text->pointForKnob(9).x + 6, text->pointForKnob(9).y}, true},
        {"up-down arrow", {text->pointForKnob(10).x, text->pointForKnob(10).y + 6}, true},
        {"corner arrow", {text->pointForKnob(11).x + 3, text->pointForKnob(11).y + 3}, true},
        {"arc", {c.x + 80 * std::cos(radians), c.y + 80 * std::sin(radians)}, true},
        {"rotation knob", text->pointForKnob(12), true},
        {"out link", {text->pointForKnob(14).x - 4, text->pointForKnob(14).y}, true},
        {"in link", {text->pointForKnob(13).x + 4, text->pointForKnob(13).y}, true},
        {"inside the box", {100, 70}, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(inked(k.point), k.expected) << k.what;
}
