// Text bubbles: the tip's parameters and their stored form, the five outlines worked out by hand on a
// 100 by 50 box at the origin, the knob drags with their modifiers and limits, hit tests, rubber bands and
// conversion.

#include "text/VLDCloudTextBubble.h"
#include "text/VLDOvalTextBubble.h"
#include "text/VLDRectangleTextBubble.h"
#include "text/VLDRoundedTextBubble.h"
#include "text/VLDShoutTextBubble.h"

#include "attributes/VLDGraphicStyle.h"
#include "geometry/SegmentList.h"
#include "model/GraphicFakes.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

using platform::BezierPath;
using platform::PathElement;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The expected coordinates are worked out by hand and rounded to a few decimals, so an exact
// comparison would fail.
constexpr double kNear = 0.01;
constexpr std::uint64_t kShift = platform::kShiftKeyFlag;
constexpr std::uint64_t kControl = platform::kControlKeyFlag;
constexpr std::uint64_t kCommand = platform::kCommandKeyFlag;

// One element of a path as the tests spell it: its kind and its points (end first for curves).
struct Element {
    PathElement kind;
    Point end;
    Point control1{};
    Point control2{};
};

void expectNear(Point actual, Point expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kNear) << what;
    EXPECT_NEAR(actual.y, expected.y, kNear) << what;
}

// The count is checked first, which keeps the index into the expected list in range. A curve's
// points arrive as control 1, control 2, end, while Element names its end first, hence the crossed
// indices. A close is compared by kind alone. A fatal failure here leaves this helper but not the
// calling test.
void expectPath(const BezierPath& path, const std::vector<Element>& expected) {
    ASSERT_EQ(path.elementCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < path.elementCount(); ++i) {
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        const Element& want = expected[static_cast<std::size_t>(i)];
        ASSERT_EQ(kind, want.kind) << "element " << i;
        if (kind == PathElement::curveTo) {
            expectNear(points[0], want.control1, "control 1 of element " + std::to_string(i));
            expectNear(points[1], want.control2, "control 2 of element " + std::to_string(i));
            expectNear(points[2], want.end, "end of element " + std::to_string(i));
        } else if (kind != PathElement::closePath) {
            expectNear(points[0], want.end, "element " + std::to_string(i));
        }
    }
}

// Attaches the bubble to the fixture's document, through which the drags reach the grid and the
// drawer, and gives it the 100 by 50 box that the worked numbers assume. The document is passed by
// address and must outlive the bubble.
template <typename Kind> Ref<Kind> bubbleIn(FakeDocument& doc, const Rect& box = platform::makeRect(0, 0, 100, 50)) {
    const Ref<Kind> bubble = platform::make<Kind>();
    bubble->setGraphicDocument(&doc);
    bubble->setHiddenBounds(box);
    bubble->invalidateBounds();
    return bubble;
}

// The setters only store the fractions. The edge is derived from both, so it is updated after
// them, and the cached outline is dropped last; otherwise textBoxPath() would go on giving the
// outline for the old position.
void placeBase(VLDTextBubble& bubble, double across, double down) {
    bubble.setPositionAcrossFractTip(across);
    bubble.setPositionDownFractTip(down);
    bubble.updateEdgeForTip();
    bubble.invalidateBubblePath();
}

class TextBubbleTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so class names can be looked up from the first line of
    // a test on. The document is new each time too, so a grid switched on or a drawer closed in
    // one test does not reach the next.
    TextBubbleTest() { registerTextBubbleClasses(); }
    FakeDocument doc;
};

} // namespace

// ---- Parameters, edge rule, stored form

TEST_F(TextBubbleTest, ADictionaryWithoutBubbleKeysGivesTheInitValuesAndNewBubblesAreAHundredByFifty) {
    const Ref<VLDRectangleTextBubble> bubble = platform::make<VLDRectangleTextBubble>();
    // A plain text area writes none of the bubble keys, which makes its stored form the dictionary
    // without them.
    const PlistValue plain = platform::make<VLDTextArea>()->propertyListRepresentation();
    // A value other than the initial 0.3, so the load can be seen to leave it alone and not reset
    // it. The fresh bubble below shows the initial values under the same load.
    bubble->setPositionDownFractTip(0.9);
    bubble->loadPropertyListRepresentation(plain);
    EXPECT_EQ(bubble->positionAcrossFractTip(), 0);
    EXPECT_EQ(bubble->positionDownFractTip(), 0.9) << "a missing key leaves the value as it is";
    const Ref<VLDRectangleTextBubble> fresh = platform::make<VLDRectangleTextBubble>();
    fresh->loadPropertyListRepresentation(plain);
    EXPECT_EQ(fresh->edgeForTip(), VLDTextBubble::kEdgeLeft);
    EXPECT_EQ(fresh->positionDownFractTip(), 0.3);
    EXPECT_EQ(fresh->baseWidthFractTip(), 0.1);
    EXPECT_EQ(fresh->lengthFractTip(), 0.25);
    EXPECT_EQ(fresh->angleFromNormalDegreesTip(), 15);
    EXPECT_EQ(fresh->angleBendDegreesTip(), 0);
    EXPECT_EQ(fresh->radiusTextBubble(), 10);

    for (std::string_view kind : {VLDRectangleTextBubble::kClassName, VLDRoundedTextBubble::kClassName,
                                  VLDOvalTextBubble::kClassName, VLDShoutTextBubble::kClassName,
                                  VLDCloudTextBubble::kClassName}) {
        // An empty box stands for a click without a drag: its origin is kept and the size becomes
        // 100 by 50.
        const Ref<VLDTextBubble> made = VLDTextBubble::defaultGraphicWithBounds(kind, platform::makeRect(7, 9, 0, 0));
        ASSERT_TRUE(made) << kind;
        EXPECT_EQ(made->className(), kind);
        EXPECT_EQ(made->hiddenBounds(), platform::makeRect(7, 9, 100, 50)) << kind;
    }
}

TEST_F(TextBubbleTest, TheEdgeFollowsTheFractionsAndCornersBelongToTopOrBottom) {
    struct Case {
        double across, down;
        unsigned edge;
    };
    // All four corners could belong to two edges. With down at exactly 0 or 1 the top or bottom
    // wins whatever the across value is, so left and right are reached only in between, as with
    // 0.4.
    const Case cases[] = {{0.5, 0, VLDTextBubble::kEdgeTop},   {0, 1, VLDTextBubble::kEdgeBottom},
                          {1, 0, VLDTextBubble::kEdgeTop},     {0, 0, VLDTextBubble::kEdgeTop},
                          {1, 0.4, VLDTextBubble::kEdgeRight}, {0, 0.4, VLDTextBubble::kEdgeLeft},
                          {0.7, 1, VLDTextBubble::kEdgeBottom}};
    const Ref<VLDRectangleTextBubble> bubble = bubbleIn<VLDRectangleTextBubble>(doc);
    for (const Case& c : cases) {
        placeBase(*bubble, c.across, c.down);
        EXPECT_EQ(bubble->edgeForTip(), c.edge) << c.across << ", " << c.down;
    }
}

TEST_F(TextBubbleTest, TheStoredFormKeepsTheParametersAndBringsDamagedValuesIntoRange) {
    const Ref<VLDRoundedTextBubble> bubble = bubbleIn<VLDRoundedTextBubble>(doc);
    placeBase(*bubble, 1, 0.6);
    bubble->setBaseWidthFractTip(0.2);
    bubble->setLengthFractTip(0.4);
    bubble->setAngleFromNormalDegreesTip(-30);
    bubble->setAngleBendDegreesTip(12.5);
    bubble->setRadiusTextBubble(6);
    const PlistValue stored = bubble->propertyListRepresentation();
    // The two positions are spelled differently in the stored form: the across key ends in Fract,
    // while this one ends in Down. The other spelling must not appear, and the number is written
    // as a string.
    EXPECT_EQ(stored["PositionFractDown"].stringValue(), "0.6");
    EXPECT_TRUE(stored["PositionDownFract"].isNull());
    const Ref<VLDRoundedTextBubble> read = platform::make<VLDRoundedTextBubble>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_EQ(read->tip().positionAcrossFractTip, 1);
    EXPECT_EQ(read->tip().positionDownFractTip, 0.6);
    EXPECT_EQ(read->edgeForTip(), VLDTextBubble::kEdgeRight);
    EXPECT_EQ(read->tip().baseWidthFractTip, 0.2);
    EXPECT_EQ(read->tip().lengthFractTip, 0.4);
    EXPECT_EQ(read->tip().angleFromNormalDegreesTip, -30);
    EXPECT_EQ(read->tip().angleBendDegreesTip, 12.5);
    EXPECT_EQ(read->tip().radiusTextBubble, 6);
    const Ref<VLDGraphic> copied = read->copy();
    EXPECT_EQ(static_cast<VLDTextBubble&>(*copied).tip().angleBendDegreesTip, 12.5);
    EXPECT_EQ(static_cast<VLDTextBubble&>(*copied).edgeForTip(), VLDTextBubble::kEdgeRight);

    // Numbers that no drawing of ours writes: what is no finite number keeps the value, the rest is
    // clamped.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* key;
        PlistValue value;
        // A pointer to the member lets each row name the parameter that its key should change, so
        // one loop can check them all.
        double TextBubbleTip::*member;
        double expected;
    };
    // Infinities and "nan" leave the initial value, such as 0.3 for the position down, and are not
    // pulled to the nearer limit. Finite numbers are clamped however large they are: 1e300 gives a
    // length of 20 and -1e9 an angle of -360. Numbers given as strings follow the same rules.
    const Case cases[] = {
        {"PositionAcrossFract", PlistValue::string("nan"), &TextBubbleTip::positionAcrossFractTip, 0},
        {"PositionFractDown", PlistValue::real(7), &TextBubbleTip::positionDownFractTip, 1},
        {"PositionFractDown", PlistValue::real(-inf), &TextBubbleTip::positionDownFractTip, 0.3},
        {"BaseWidthFract", PlistValue::real(inf), &TextBubbleTip::baseWidthFractTip, 0.1},
        {"BaseWidthFract", PlistValue::string("3"), &TextBubbleTip::baseWidthFractTip, 1},
        {"LengthFractTip", PlistValue::string("1e300"), &TextBubbleTip::lengthFractTip, 20},
        {"LengthFractTip", PlistValue::real(-2), &TextBubbleTip::lengthFractTip, 0},
        {"AngleFromNormal", PlistValue::real(-inf), &TextBubbleTip::angleFromNormalDegreesTip, 15},
        {"AngleFromNormal", PlistValue::real(-1e9), &TextBubbleTip::angleFromNormalDegreesTip, -360},
        {"AngleBendDegrees", PlistValue::real(400), &TextBubbleTip::angleBendDegreesTip, 60},
        {"RadiusTextBubble", PlistValue::real(1e200), &TextBubbleTip::radiusTextBubble, 10000},
    };
    for (const Case& c : cases) {
        // Starts from a complete stored form and replaces a single key, so a wrong result can be
        // laid to that key.
        PlistValue list = platform::make<VLDRectangleTextBubble>()->propertyListRepresentation();
        list.mutableDictionary()->set(c.key, c.value);
        const Ref<VLDRectangleTextBubble> damaged = bubbleIn<VLDRectangleTextBubble>(doc);
        damaged->loadPropertyListRepresentation(list);
        EXPECT_EQ(damaged->tip().*c.member, c.expected) << c.key;
        // Set again after the load, so the width limit below does not depend on the box in the
        // stored form. With the longest tip allowed, 20 * (100 + 50) / 2 = 1500, the outline stays
        // well under 4000.
        damaged->setHiddenBounds(platform::makeRect(0, 0, 100, 50));
        const Rect outline = damaged->textBoxPath()->bounds();
        EXPECT_TRUE(std::isfinite(outline.size.width) && outline.size.width < 4000) << c.key;
    }
}

// ---- Outlines

TEST_F(TextBubbleTest, RectangleOutlineWithTheInitTipOnTheLeftEdge) {
    const Ref<VLDRectangleTextBubble> bubble = bubbleIn<VLDRectangleTextBubble>(doc);
    // 0.3 of the 50 high left edge is 15. The tip's sizes are fractions of half the sum of the
    // sides, (100 + 50) / 2 = 75: a base of 0.1 * 75 = 7.5 and a length of 0.25 * 75 = 18.75.
    expectNear(bubble->baseHandlePoint(), {0, 15}, "base");
    EXPECT_NEAR(bubble->tipBase(), 7.5, 1e-9);
    EXPECT_NEAR(bubble->tipHeight(), 18.75, 1e-9);
    // The outline runs clockwise from the top-left corner and meets the tip on its way up the left
    // edge. The base reaches 3.75 to either side of 15, from 18.75 to 11.25. The tip is 18.75 long
    // and slanted by 15 degrees, so it ends at x = -18.75 * cos 15° = -18.111 and y = 15 - 18.75 *
    // sin 15° = 10.147. A closed path ends with a move back to its start, which is why one follows
    // the close.
    expectPath(*bubble->textBoxPath(), {{PathElement::moveTo, {0, 0}},
                                        {PathElement::lineTo, {100, 0}},
                                        {PathElement::lineTo, {100, 50}},
                                        {PathElement::lineTo, {0, 50}},
                                        {PathElement::lineTo, {0, 18.75}},
                                        {PathElement::curveTo, {-18.111, 10.147}, {-6.683, 15.797}, {-12.396, 12.972}},
                                        {PathElement::curveTo, {0, 11.25}, {-11.749, 10.558}, {-5.389, 10.968}},
                                        {PathElement::lineTo, {0, 0}},
                                        {PathElement::closePath, {}},
                                        {PathElement::moveTo, {0, 0}}});

    // Fraction 0 on the left edge is the top-left corner, which the top edge owns: the tip comes first.
    placeBase(*bubble, 0, 0);
    Point points[3];
    EXPECT_EQ(bubble->textBoxPath()->elementAt(1, points), PathElement::lineTo);
    // The base is centred on the corner and not pushed inside the edge, so its first end lies half
    // a base width, 3.75, to the left of the box.
    expectNear(points[0], {-3.75, 0}, "the tip's first end on the top edge");
}

TEST_F(TextBubbleTest, TheOutlineIsRebuiltAfterAChangeALoadAndADragAndTranslatedByAMove) {
    const Ref<VLDRectangleTextBubble> bubble = bubbleIn<VLDRectangleTextBubble>(doc);
    // A copy, so the comparison still has the first outline even if the bubble later changes or
    // replaces its cached path.
    const Ref<BezierPath> first = bubble->textBoxPath()->copy();
    // Element 5 is the first of the two tip curves, so its end is the point of the tip.
    const auto tipEnd = [&] { return bubble->textBoxPath()->elementEndPoint(5); };

    bubble->setLengthFractTip(0.5);
    EXPECT_EQ(*bubble->textBoxPath(), *first) << "a plain store keeps the cache";
    bubble->didChange();
    // The doubled length is 37.5, and 37.5 * cos 15° = 36.22.
    EXPECT_NEAR(tipEnd().x, -36.22, kNear);

    bubble->loadPropertyListRepresentation(platform::make<VLDRectangleTextBubble>()->propertyListRepresentation());
    bubble->setHiddenBounds(platform::makeRect(0, 0, 100, 50));
    EXPECT_NEAR(tipEnd().x, -18.111, kNear);

    Point step{0, 10};
    // Ten points along a 50 high edge add 0.2 to the fraction, so the base moves from 15 to 25 and
    // the tip with it, from 10.147 to 20.147. No didChange() is needed here, as the drag drops the
    // outline itself.
    bubble->resizeByMovingKnob(VLDTextBubble::kKnobTipBase, &step, 0);
    EXPECT_NEAR(tipEnd().y, 20.147, kNear);

    // A move carries the outline along without building it again.
    const Ref<BezierPath> before = bubble->textBoxPath();
    bubble->moveBy({5, 7});
    bubble->didMoveWithVector({5, 7});
    EXPECT_TRUE(bubble->bubblePathValid());
    // Compares the objects and not their shapes: an equal outline built anew would fail here.
    EXPECT_EQ(bubble->textBoxPath().get(), before.get());
    expectNear(tipEnd(), {-13.111, 27.147}, "tip after the move");
}

TEST_F(TextBubbleTest, RoundedOutlineGrowsByTheDrawnRadius) {
    const Ref<VLDRoundedTextBubble> bubble = bubbleIn<VLDRoundedTextBubble>(doc);
    const Ref<BezierPath> outline = bubble->textBoxPath();
    // The corner radius of 10 is added outside the box, so the top side runs 10 above it and is as
    // long as the box is wide. The curves take up the added margin.
    expectNear(outline->elementEndPoint(0), {0, -10}, "start");
    Point points[3];
    ASSERT_EQ(outline->elementAt(1, points), PathElement::lineTo);
    expectNear(points[0], {100, -10}, "end of the top side");
    ASSERT_EQ(outline->elementAt(2, points), PathElement::curveTo);
    expectNear(points[0], {105, -10}, "top-right control 1");
    expectNear(points[1], {110, -5}, "top-right control 2");
    expectNear(points[2], {110, 0}, "top-right corner end");
    // The outline rectangle is (-10, -10, 120, 70): the bottom-right corner ends at (100, 60).
    expectNear(outline->elementEndPoint(4), {100, 60}, "bottom-right corner end");

    // A stored radius beyond half the height draws corners of 25; the base handle stays on the box grown
    // by the stored radius.
    bubble->setRadiusTextBubble(40);
    bubble->invalidateBubblePath();
    // The drawn radius is limited to half the height, 50 / 2 = 25, while the handle uses the
    // stored 40: the box grown by 40 on all sides is 130 high, so the handle lies at -40 + 0.3 *
    // 130 = -1.
    expectNear(bubble->textBoxPath()->elementEndPoint(0), {-0.0, -25}, "start with radius 40");
    expectNear(bubble->baseHandlePoint(), {-40, -40 + 0.3 * 130}, "base with radius 40");

    // Radius drags: up and right grows it, down and left shrinks it; neither leaves [0, 25].
    bubble->setRadiusTextBubble(10);
    // Far longer than the range allows, so from 10 the radius must stop at 25; the opposite pull
    // below must stop at 0.
    Point grow{100, -100};
    EXPECT_EQ(bubble->resizeByMovingKnob(VLDTextBubble::kKnobRadius, &grow, 0), VLDTextBubble::kKnobRadius);
    EXPECT_EQ(bubble->radiusTextBubble(), 25);
    Point shrink{-100, 100};
    bubble->resizeByMovingKnob(VLDTextBubble::kKnobRadius, &shrink, 0);
    EXPECT_EQ(bubble->radiusTextBubble(), 0);
    EXPECT_EQ(doc.controller.drawer.txtBubbleIndex, VLDTextBubble::kInspectRadius);

    // The box knob in the middle of the tip's edge stays put.
    EXPECT_FALSE(bubble->editKnob(kKnobLeftCenter, {}, nullptr));
    EXPECT_TRUE(bubble->editKnob(kKnobRightCenter, {}, nullptr));
}

TEST_F(TextBubbleTest, OvalFractionsRunClockwiseRoundTheBoxFromItsTopLeftCorner) {
    const Ref<VLDOvalTextBubble> bubble = bubbleIn<VLDOvalTextBubble>(doc);
    placeBase(*bubble, 0.3, 1);
    // Each edge takes a quarter of the way round, and the bottom one, from 0.5 to 0.75, runs from
    // right to left. Across 0.3 is therefore 0.7 along it: 0.5 + 0.7 / 4 = 0.675.
    EXPECT_NEAR(bubble->baseFractionAround(), 0.675, 1e-12);
    // Fractions wrap: -0.1 becomes 0.9, which is 0.15 into the left quarter. That is 0.6 of the
    // edge counted from the bottom, so 0.4 down. Likewise 1.25 becomes 0.25, the end of the top
    // edge, and the corner stays with the top.
    bubble->setBaseFractionAround(-0.1);
    EXPECT_EQ(bubble->edgeForTip(), VLDTextBubble::kEdgeLeft);
    EXPECT_NEAR(bubble->positionDownFractTip(), 0.4, 1e-12);
    bubble->setBaseFractionAround(1.25);
    EXPECT_EQ(bubble->edgeForTip(), VLDTextBubble::kEdgeTop);
    EXPECT_EQ(bubble->positionAcrossFractTip(), 1);

    // The master oval runs through the box's corners clockwise on screen from the top-left one, a
    // quarter curve per edge; fraction 0 is that corner and an eighth of the way round lies above the top.
    const SegmentList& oval = bubble->masterOvalPathSegsScale(1.0);
    ASSERT_EQ(oval.size(), 4u);
    const double p = totalLengthOfSegments(oval);
    expectNear(pointAtLengthAlongSegments(oval, nullptr, 0), {0, 0}, "fraction 0");
    const Point corners[] = {{100, 0}, {100, 50}, {0, 50}, {0, 0}};
    for (std::size_t k = 0; k < 4; ++k)
        expectNear(oval[k]->end(), corners[k], "end of quarter " + std::to_string(k));
    // The middle of the top quarter. The oval passes through the box's corners, so between them it
    // bulges out above the top edge and y is negative.
    const Point eighth = pointAtLengthAlongSegments(oval, nullptr, 0.125 * p);
    EXPECT_GT(eighth.x, 0);
    EXPECT_LT(eighth.x, 100);
    EXPECT_LT(eighth.y, 0);

    // The tip is measured against half the perimeter: longer than on a box of the same size.
    EXPECT_NEAR(bubble->tipHeight(), 0.25 * p / 2, 1e-9);
    EXPECT_GT(bubble->tipHeight(), bubbleIn<VLDRectangleTextBubble>(doc)->tipHeight());

    // A base of no width still cuts 0.02 of the perimeter.
    bubble->setBaseFractionAround(0.125);
    bubble->setBaseWidthFractTip(0);
    bubble->invalidateBubblePath();
    // Called for its effect: building the outline is what refreshes the two cached base points
    // read below.
    bubble->textBoxPath();
    // The least gap of 0.02 is centred on the base fraction, so it runs from 0.115 to 0.135. The
    // outline starts at the far end of the gap, goes clockwise round the oval and ends at the near
    // one, which is why S belongs to gapEnd and E to gapStart.
    const double gapStart = 0.125 - 0.01, gapEnd = 0.125 + 0.01;
    expectNear(bubble->cachedTipBaseStartPoint(), pointAtLengthAlongSegments(oval, nullptr, gapEnd * p), "S");
    expectNear(bubble->cachedTipBaseEndPoint(), pointAtLengthAlongSegments(oval, nullptr, gapStart * p), "E");
}

TEST_F(TextBubbleTest, OvalKnobsSlideAlongTheOvalAndKeepTheBaseWidthInRange) {
    const Ref<VLDOvalTextBubble> bubble = bubbleIn<VLDOvalTextBubble>(doc);
    bubble->setBaseFractionAround(0.125);
    // The outline is asked for first so that the perimeter is read after it has been built.
    const double p = bubble->textBoxPath() ? bubble->perimeter() : 0;
    Point along{10, 0};
    EXPECT_EQ(bubble->resizeByMovingKnob(VLDTextBubble::kKnobTipBase, &along, 0), VLDTextBubble::kKnobTipBaseDragged);
    // At the middle of the top the oval runs level, so a pull of 10 to the right is about 10
    // points along it. The tolerance covers the difference between that straight step and the
    // curve.
    EXPECT_NEAR(bubble->baseFractionAround(), 0.125 + 10 / p, 1e-3);
    EXPECT_EQ(doc.controller.drawer.txtBubbleIndex, VLDTextBubble::kInspectAcross);

    // The order of the pulls matters: both must stay in range, but only the second ends at the
    // lower limit, which is checked after the loop.
    for (const double pull : {500.0, -500.0}) {
        Point step{pull, 0};
        bubble->resizeByMovingKnob(VLDTextBubble::kKnobTipBaseWidth, &step, 0);
        EXPECT_GE(bubble->baseWidthFractTip(), 0);
        EXPECT_LE(bubble->baseWidthFractTip(), VLDOvalTextBubble::kMaxBaseWidthFract);
    }
    EXPECT_EQ(bubble->baseWidthFractTip(), 0);

    Point far{0, -500};
    bubble->resizeByMovingKnob(VLDTextBubble::kKnobBend, &far, 0);
    EXPECT_LE(std::fabs(bubble->angleBendDegreesTip()), 60);
}

TEST_F(TextBubbleTest, ShoutOutlineStandsOnTheOvalFromAFixedTable) {
    const Ref<VLDShoutTextBubble> bubble = bubbleIn<VLDShoutTextBubble>(doc);
    bubble->setBaseFractionAround(0);
    const Ref<BezierPath> outline = bubble->textBoxPath();
    const SegmentList& oval = bubble->ovalBubbleSegs();
    const double p = totalLengthOfSegments(oval);
    double tangent = 0;
    // This call also fills in the tangent used below. The oval runs clockwise on a screen whose y
    // grows downwards, so the tangent less a quarter turn points away from the middle, and the
    // vertex stands out from the oval by that distance.
    const Point on = pointAtLengthAlongSegments(oval, &tangent, 0.025 * p);
    const double out = 0.09 * 0.151 * p;
    expectNear(outline->elementEndPoint(0),
               {on.x + out * std::cos(tangent - std::numbers::pi / 2),
                on.y + out * std::sin(tangent - std::numbers::pi / 2)},
               "first vertex");
    // The last vertex lies on the oval itself. The part left open for the tip runs from 0.97
    // through the full turn to the first vertex at 0.025.
    expectNear(bubble->cachedTipBaseEndPoint(), pointAtLengthAlongSegments(oval, nullptr, 0.97 * p), "last vertex");
    // 31 vertices, two tip curves, the close and its trailing move.
    EXPECT_EQ(outline->elementCount(), 31 + 2 + 2);

    const Ref<BezierPath> kept = outline->copy();
    bubble->setBaseWidthFractTip(0.3);
    bubble->didChange();
    EXPECT_EQ(*bubble->textBoxPath(), *kept) << "the base width leaves the outline alone";
    // A second bubble with the same box and base must give the same outline point for point, so
    // the spikes may not vary from one object to the next.
    const Ref<VLDShoutTextBubble> twin = bubbleIn<VLDShoutTextBubble>(doc);
    twin->setBaseFractionAround(0);
    EXPECT_EQ(*twin->textBoxPath(), *kept);
    EXPECT_NEAR(twin->tipHeight(), bubbleIn<VLDOvalTextBubble>(doc)->tipHeight(), 1e-9);
}

TEST_F(TextBubbleTest, ThoughtCloudAndTrailOnAHundredByFiftyBox) {
    const Ref<VLDCloudTextBubble> bubble = bubbleIn<VLDCloudTextBubble>(doc);
    const Ref<BezierPath> cloud = bubble->textBoxPath();
    expectNear(cloud->elementEndPoint(0), {7.475, -3.9075}, "start");
    // The last curve ends where the first one starts, so the cloud is closed by its own curves.
    expectNear(cloud->elementEndPoint(cloud->elementCount() - 1), {7.475, -3.9075}, "end");
    expectNear(cloud->elementEndPoint(1), {-3.73, 22.7525}, "curve 1");
    expectNear(cloud->elementEndPoint(2), {-11.695, 44.4525}, "curve 2");
    expectNear(cloud->elementEndPoint(6), {114.8, 23.8375}, "curve 6");
    expectNear(bubble->baseHandlePoint(), {0, 15}, "tip base");
    // With no bend angle the handle lies halfway between base and tip: half of -18.1111 across,
    // and midway between 15 and 10.1471 down.
    expectNear(bubble->bendHandlePoint(), {-9.0556, 12.5736}, "bend");
    expectNear(bubble->tipHandlePoint(), {-18.1111, 10.1471}, "tip");

    // 3.75 is half the base width of 7.5. The first circle takes 0.75 of that plus half a handle,
    // and each further circle is 0.65 of the one before.
    const double r0 = 0.75 * (3.75 + doc.controller.halfHandleWidth);
    const double radii[] = {r0, 0.65 * r0, 0.65 * 0.65 * r0};
    // The left edge's outward direction is 180 degrees, to which the slant adds 15. The first two
    // circles are pushed outwards from the base and the bend handle, while the last is set back
    // from the tip and so still reaches a little past it.
    const double trail = 195 * std::numbers::pi / 180;
    const Point u{std::cos(trail), std::sin(trail)};
    const Point centers[] = {Point{0, 15} + u * (0.75 * radii[0]), Point{-9.0556, 12.5736} + u * (0.95 * radii[1]),
                             Point{-18.1111, 10.1471} - u * (0.48 * radii[2])};
    for (std::size_t i = 0; i < 3; ++i) {
        const Rect b = bubble->trailCircles()[i]->bounds();
        EXPECT_NEAR(b.size.width / 2, radii[i], kNear) << "circle " << i;
        expectNear({b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2}, centers[i],
                   "circle " + std::to_string(i));
    }
}

// ---- Knob drags

TEST_F(TextBubbleTest, BaseDragsRunAlongTheEdgeAndRoundItsCorners) {
    struct Case {
        const char* what;
        Point vector;
        std::uint64_t flags;
        unsigned edge;
        double across, down;
    };
    // From the left edge 0.3 down on a 50 high box.
    const Case cases[] = {
        {"down 1.1", {0, 40}, 0, VLDTextBubble::kEdgeBottom, 0.1, 1},
        {"up to -0.2", {0, -25}, 0, VLDTextBubble::kEdgeTop, 0.2, 0},
        {"Shift lands on eighths", {0, 5}, kShift, VLDTextBubble::kEdgeLeft, 0, 0.375},
        {"across the edge does nothing", {30, 0}, 0, VLDTextBubble::kEdgeLeft, 0, 0.3},
        {"a step longer than the edge", {0, -400}, 0, VLDTextBubble::kEdgeTop, 1, 0},
    };
    for (const Case& c : cases) {
        const Ref<VLDRectangleTextBubble> bubble = bubbleIn<VLDRectangleTextBubble>(doc);
        // The drag takes the vector by pointer and may write to it, so each row hands over a copy.
        Point v = c.vector;
        EXPECT_EQ(bubble->resizeByMovingKnob(VLDTextBubble::kKnobTipBase, &v, c.flags),
                  VLDTextBubble::kKnobTipBaseDragged);
        EXPECT_EQ(bubble->edgeForTip(), c.edge) << c.what;
        // The vector is divided by the edge's length: 40 / 50 added to 0.3 makes 1.1, so the base
        // rounds the bottom corner and the remaining 0.1 counts along the bottom edge as a
        // fraction, not as a distance. With Shift, 0.3 + 5 / 50 = 0.4 goes to the nearest eighth,
        // 0.375. A pull of -400 rounds one corner and stops at the end of the next edge.
        EXPECT_NEAR(bubble->positionAcrossFractTip(), c.across, 1e-9) << c.what;
        EXPECT_NEAR(bubble->positionDownFractTip(), c.down, 1e-9) << c.what;
        // The drawer is pointed at the fraction that varies on the new edge: down on the left,
        // across on the top and bottom.
        EXPECT_EQ(doc.controller.drawer.txtBubbleIndex,
                  c.edge == VLDTextBubble::kEdgeLeft ? VLDTextBubble::kInspectDown : VLDTextBubble::kInspectAcross)
            << c.what;
    }
}

TEST_F(TextBubbleTest, BaseWidthBendAndTipDragsKeepTheirLimitsAndModifiers) {
    const Ref<VLDRectangleTextBubble> bubble = bubbleIn<VLDRectangleTextBubble>(doc);
    // The base width handle sits above the base on the left edge: up widens.
    Point wide{0, -500};
    EXPECT_EQ(bubble->resizeByMovingKnob(VLDTextBubble::kKnobTipBaseWidth, &wide, 0), VLDTextBubble::kKnobTipBaseWidth);
    // Half the edge is 25 points, and the width is a fraction of 75, so the limit is 25 / 75, the
    // same as 50 / 150.
    EXPECT_NEAR(bubble->baseWidthFractTip(), 50.0 / 150, 1e-12) << "at most half the edge";
    EXPECT_EQ(doc.controller.drawer.txtBubbleIndex, VLDTextBubble::kInspectBaseWidth);
    Point narrow{0, 500};
    bubble->resizeByMovingKnob(VLDTextBubble::kKnobTipBaseWidth, &narrow, 0);
    EXPECT_EQ(bubble->baseWidthFractTip(), 0);

    // The bend stays within 60 degrees either way; Shift steps it by 15.
    for (const double pull : {-300.0, 300.0}) {
        Point bend{0, pull};
        bubble->resizeByMovingKnob(VLDTextBubble::kKnobBend, &bend, 0);
        EXPECT_EQ(std::fabs(bubble->angleBendDegreesTip()), 60) << pull;
    }
    EXPECT_EQ(doc.controller.drawer.txtBubbleIndex, VLDTextBubble::kInspectBend);
    bubble->setAngleBendDegreesTip(0);
    Point nudge{0, -2.3};
    bubble->resizeByMovingKnob(VLDTextBubble::kKnobBend, &nudge, kShift);
    EXPECT_EQ(std::fmod(bubble->angleBendDegreesTip(), 15), 0);

    // Command changes only the tip's angle, Control only its length; the vector comes back as the move.
    const TextBubbleTip before = bubble->tip();
    Point tip{0, -10};
    bubble->resizeByMovingKnob(VLDTextBubble::kKnobTip, &tip, kCommand);
    EXPECT_EQ(bubble->lengthFractTip(), before.lengthFractTip);
    EXPECT_NE(bubble->angleFromNormalDegreesTip(), before.angleFromNormalDegreesTip);
    const double angle = bubble->angleFromNormalDegreesTip();
    Point longer{-20, 0};
    // Read before the drag, because the handle moves with it. Control lets the tip move only along
    // its own direction, so it cannot follow the pull exactly; the drag writes the real step back
    // into the vector, and start plus step must give the new tip.
    const Point from = bubble->cursorPointForKnob(VLDTextBubble::kKnobTip);
    bubble->resizeByMovingKnob(VLDTextBubble::kKnobTip, &longer, kControl);
    EXPECT_EQ(bubble->angleFromNormalDegreesTip(), angle);
    EXPECT_NE(bubble->lengthFractTip(), before.lengthFractTip);
    expectNear(bubble->cursorPointForKnob(VLDTextBubble::kKnobTip), from + longer, "the moved tip");
    EXPECT_EQ(doc.controller.drawer.txtBubbleIndex, VLDTextBubble::kInspectTipLength);
    // A free drag can change both length and angle. The drawer is set to the angle beforehand to
    // show that such a drag leaves it there and does not switch to the length.
    doc.controller.drawer.txtBubbleIndex = VLDTextBubble::kInspectTipAngle;
    bubble->resizeByMovingKnob(VLDTextBubble::kKnobTip, &longer, 0);
    EXPECT_EQ(doc.controller.drawer.txtBubbleIndex, VLDTextBubble::kInspectTipAngle) << "the angle stays shown";

    // A closed drawer is told nothing.
    doc.controller.drawer.state = 0;
    doc.controller.drawer.txtBubbleIndex = 0;
    bubble->resizeByMovingKnob(VLDTextBubble::kKnobBend, &nudge, 0);
    EXPECT_EQ(doc.controller.drawer.txtBubbleIndex, 0);
}

TEST_F(TextBubbleTest, TipDragsSnapToTheGrid) {
    const Ref<VLDRectangleTextBubble> bubble = bubbleIn<VLDRectangleTextBubble>(doc);
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    // The tip starts at (-18.111, 10.147) and is pulled to (-19.111, 10.147); the grid of 10 then
    // takes it to (-20, 10). It is the resulting position that snaps, since a step of -1 rounded
    // by itself would move nothing.
    Point v{-1, 0};
    bubble->resizeByMovingKnob(VLDTextBubble::kKnobTip, &v, 0);
    expectNear(bubble->tipHandlePoint(), {-20, 10}, "snapped tip");
}

// ---- Finding the bubble and its knobs

TEST_F(TextBubbleTest, RubberBandsFindTheBendButNeverTheRightCentreKnob) {
    const Ref<VLDRectangleTextBubble> bubble = bubbleIn<VLDRectangleTextBubble>(doc);
    bubble->setGraphicTag(5);
    const Point bend = bubble->bendHandlePoint();
    std::vector<VLDNode> nodes;
    bubble->selectNodes(&nodes, platform::makeRect(bend.x - 1, bend.y - 1, 2, 2));
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].knobNode, VLDTextBubble::kKnobBend);
    nodes.clear();
    // A small band around (100, 25), the middle of the right edge, where a box would have a knob.
    bubble->selectNodes(&nodes, platform::makeRect(99, 24, 2, 2));
    EXPECT_TRUE(nodes.empty());
    EXPECT_EQ(bubble->knobUnderPoint(bubble->tipHandlePoint()), VLDTextBubble::kKnobTip);
}

TEST_F(TextBubbleTest, ThoughtTrailCirclesAreHitAndMetByRubberBands) {
    const Ref<VLDCloudTextBubble> bubble = bubbleIn<VLDCloudTextBubble>(doc);
    // The trail circles are read directly below, so the outline is built first.
    bubble->textBoxPath();
    const Rect smallest = bubble->trailCircles()[2]->bounds();
    const Point inside{smallest.origin.x + smallest.size.width / 2, smallest.origin.y + smallest.size.height / 2};
    EXPECT_TRUE(bubble->graphicIsUnderPoint(inside));
    EXPECT_FALSE(bubble->graphicIsUnderPoint({-40, 40}));
    EXPECT_FALSE(bubble->textBoxPath()->containsPoint(inside)) << "the circle lies outside the cloud";

    const Ref<BezierPath>& band = bubble->bezPathForRubberBandSelect();
    ASSERT_TRUE(band);
    EXPECT_TRUE(band->containsPoint(inside)) << "the band takes in the circles";

    EXPECT_FALSE(bubble->editKnob(kKnobLeftCenter, {}, nullptr));
    // With the tip moved to the top edge the refusal moves along: the top middle knob is now fixed
    // and the left one is free again.
    placeBase(*bubble, 0.5, 0);
    EXPECT_FALSE(bubble->editKnob(kKnobTopCenter, {}, nullptr));
    EXPECT_TRUE(bubble->editKnob(kKnobLeftCenter, {}, nullptr));
}

// ---- Conversion

TEST_F(TextBubbleTest, BubblesConvertOnlyToPathsAsOneFixedGroup) {
    const Ref<VLDRoundedTextBubble> rounded = bubbleIn<VLDRoundedTextBubble>(doc);
    rounded->setVLDContentsWithString("Hi");
    EXPECT_TRUE(rounded->acceptsConvertToClass(VLDBezier::kClassName));
    EXPECT_FALSE(rounded->acceptsConvertToClass(VLDGroup::kClassName));
    EXPECT_TRUE(rounded->convertToClass(VLDGroup::kClassName).empty());
    const std::vector<Ref<VLDGraphic>> plain = rounded->convertToClass(VLDBezier::kClassName);
    ASSERT_EQ(plain.size(), 1u);
    const auto* group = dynamic_cast<const VLDGroup*>(plain[0].get());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->groupArray().size(), 2u);
    // The outline comes first in the group and the text second. The text area has its own fill and
    // line switched off, as the path already carries them and a filled text box would cover it.
    EXPECT_EQ(*static_cast<const VLDBezier&>(*group->groupArray()[0]).bezPath(), *rounded->textBoxPath());
    const auto& text = static_cast<const VLDTextArea&>(*group->groupArray()[1]);
    EXPECT_EQ(text.className(), VLDTextArea::kClassName);
    EXPECT_FALSE(text.graphicStyle()->drawsFill());
    EXPECT_FALSE(text.graphicStyle()->drawsLine());
    EXPECT_EQ(text.vldContents()->string(), u"Hi");

    const Ref<VLDCloudTextBubble> cloud = bubbleIn<VLDCloudTextBubble>(doc);
    const std::vector<Ref<VLDGraphic>> thought = cloud->convertToClass(VLDBezier::kClassName);
    ASSERT_EQ(thought.size(), 1u);
    const auto* five = dynamic_cast<const VLDGroup*>(thought[0].get());
    ASSERT_TRUE(five);
    // The cloud, its three trail circles and the text. The first four are paths, and the text
    // comes last here as well.
    ASSERT_EQ(five->groupArray().size(), 5u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(five->groupArray()[i]->className(), VLDBezier::kClassName) << i;
    EXPECT_EQ(five->groupArray()[4]->className(), VLDTextArea::kClassName);
}

TEST_F(TextBubbleTest, TheTipsEdgeShowsNoMiddleKnob) {
    const Ref<VLDCloudTextBubble> bubble = bubbleIn<VLDCloudTextBubble>(doc);
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    bubble->drawHandlesInView(*context);
    // Handles are small filled shapes centred on their knob.
    const auto drawnAt = [&](Point p) {
        // Counts the recorded fills that are less than 10 wide and centred on the point. Entries
        // without a complete rectangle are passed over, and the width limit keeps out larger fills
        // that share the same centre.
        int found = 0;
        for (const std::string& entry : context->log()) {
            const std::size_t in = entry.find(" in {{");
            double x = 0, y = 0, w = 0, h = 0;
            if (entry.rfind("fill", 0) == 0 && in != std::string::npos &&
                std::sscanf(entry.c_str() + in, " in {{%lf, %lf}, {%lf, %lf}}", &x, &y, &w, &h) == 4 &&
                w < 10 && std::fabs(x + w / 2 - p.x) < 0.01 && std::fabs(y + h / 2 - p.y) < 0.01)
                ++found;
        }
        return found;
    };
    EXPECT_EQ(drawnAt({100, 25}), 1) << "the right edge's middle knob";
    EXPECT_EQ(drawnAt({50, 0}), 1) << "the top edge's middle knob";
    EXPECT_EQ(drawnAt({0, 25}), 0) << "the tip's edge";
}
