/*
 * Checks where a label sequence puts its labels along a line and how the placed labels are
 * measured, outlined, hit and moved. A control string is parsed first, since it supplies the text
 * and numbers; buildLabelSequence then takes start, end, interval, angle and alignment and fills
 * the sequence's label elements. The tests read those elements back, and the bounds, the selection
 * outline and the hit test are checked against them. A refused build leaves the earlier elements
 * in place, so results depend on the builds that came before.
 */
#include "text/VLDLabelSequence.h"

#include "platform/BezierPath.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using platform::AttributedString;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The result is parsed but not laid out: a test has to call buildLabelSequence before there are
// labels to look at.
Ref<VLDLabelSequence> sequenceFor(std::string_view control) {
    Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
    sequence->parseControlString(AttributedString(control));
    return sequence;
}

// Collects the anchor points' x values, which alignment may have shifted away from the plain
// multiples of the interval.
std::vector<double> anchorsX(const VLDLabelSequence& sequence) {
    std::vector<double> xs;
    for (const Ref<VLDLabelElement>& element : sequence.labelElements())
        xs.push_back(element->pointLabelElement().x);
    return xs;
}

} // namespace

TEST(VLDLabelSequenceLayout, LabelsStandEveryIntervalUpToAFifthShortOfTheEnd) {
    struct Case {
        Point end;
        float interval;
        std::size_t count;
        double lastX;
    };
    // A label is placed while more than a fifth of the interval remains to the end. With interval
    // 10 that is 2: on a line of 103 the label at 100 has 3 left and stays, on 100 it has 0 left
    // and is dropped, and on a line of 1 even the label at 0 has too little room.
    const Case cases[] = {
        {{100, 0}, 10, 10, 90},  {{103, 0}, 10, 11, 100}, {{1, 0}, 10, 0, 0},
        {{98, 0}, 10, 10, 90},   {{0, 0}, 10, 0, 0},      {{100000, 0}, 0.02f, 5, 0.08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.end.x) + " at " + std::to_string(c.interval));
        Ref<VLDLabelSequence> sequence = sequenceFor("1.00:+1");
        sequence->buildLabelSequence({0, 0}, c.end, c.interval, 0, 0);
        ASSERT_EQ(sequence->labelElements().size(), c.count);
        // Calling back() on an empty vector is undefined, so rows without labels skip the position
        // check and their lastX is a filler.
        if (c.count > 0) {
            EXPECT_NEAR(sequence->labelElements().back()->pointLabelElement().x, c.lastX, 1e-6);
        }
    }
}

// "Room 1 a; 2" starts at 1 and steps by 2; a line of 30 with interval 10 has room for labels at
// 0, 10 and 20, hence 1, 3 and 5.
TEST(VLDLabelSequenceLayout, LabelsCarryPrefixNumberAndSuffixInOrder) {
    Ref<VLDLabelSequence> sequence = sequenceFor("Room 1 a; 2");
    sequence->buildLabelSequence({0, 0}, {30, 0}, 10, 0, 0);
    std::vector<std::string> texts;
    for (const Ref<VLDLabelElement>& element : sequence->labelElements())
        texts.push_back(element->stringLabelElement()->utf8String());
    EXPECT_EQ(texts, (std::vector<std::string>{"Room 1 a", "Room 3 a", "Room 5 a"}));
}

TEST(VLDLabelSequenceLayout, TooSmallAnIntervalKeepsThePreviousLabels) {
    Ref<VLDLabelSequence> sequence = sequenceFor("1");
    sequence->buildLabelSequence({0, 0}, {100, 0}, 10, 0, 0);
    // 0.01 is already refused, while the 0.02 in the interval test is accepted. NaN compares false
    // with every number, so a check of the form "interval below the limit" would let it through.
    for (const float interval : {0.01f, 0.001f, 0.0f, -5.0f, std::nanf("")}) {
        SCOPED_TRACE(interval);
        sequence->buildLabelSequence({0, 0}, {100000, 0}, interval, 0, 0);
        EXPECT_EQ(sequence->labelElements().size(), 10u);
    }
}

TEST(VLDLabelSequenceLayout, LabelsFollowTheLineButTurnByTheOrientationOnly) {
    Ref<VLDLabelSequence> sequence = sequenceFor("1.00:+1");
    // The line runs straight down, so the labels sit at y 100, 75, 50 and 25; the one at 0 would
    // fall on the end and is left out.
    sequence->buildLabelSequence({5, 100}, {5, 0}, 25, 0, 0);
    ASSERT_EQ(sequence->labelElements().size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const VLDLabelElement& element = *sequence->labelElements()[k];
        EXPECT_NEAR(element.pointLabelElement().x, 5, 1e-9);
        EXPECT_NEAR(element.pointLabelElement().y, 100 - 25.0 * k, 1e-9);
        EXPECT_EQ(element.angleLabelElement(), 0);
        // Read horizontally: wider than tall.
        const Rect bounds = element.boundsLabelElement();
        EXPECT_GT(bounds.size.width, bounds.size.height);
    }
}

TEST(VLDLabelSequenceLayout, RightAlignmentLinesUpRightEndsOfUnequalLabels) {
    Ref<VLDLabelSequence> sequence = sequenceFor("8");
    // The control string "8" gives no increment, so it is set by hand to reach 8, 9 and 10, where
    // the third label is wider.
    sequence->setDeltaValueLabelSequence(1);
    sequence->buildLabelSequence({0, 0}, {30, 0}, 10, 0, 1);
    ASSERT_EQ(sequence->labelElements().size(), 3u);
    const auto& elements = sequence->labelElements();
    const double wide = elements[2]->size().width;
    // A spare width of 1 does not move a label, as the next test shows, so the difference has to
    // be larger for the alignment to be visible at all.
    ASSERT_GT(wide - elements[0]->size().width, 1);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(elements[k]->stringLabelElement()->utf8String());
        const double rightEnd = elements[k]->pointLabelElement().x + elements[k]->size().width;
        // The narrower labels are pushed right until they end where the widest label would end if
        // it stood at the same interval point.
        EXPECT_NEAR(rightEnd, 10.0 * k + wide, 1e-9);
    }

    // Turned labels move along their own direction.
    sequence->buildLabelSequence({0, 0}, {30, 0}, 10, std::numbers::pi / 2, 1);
    // The width measured before the rebuild still applies, because the texts are the same. After a
    // quarter turn the text runs upwards, so the shift shows in y and x stays put.
    const double shift = wide - elements[0]->size().width;
    EXPECT_NEAR(sequence->labelElements()[0]->pointLabelElement().y, shift, 1e-9);
    EXPECT_NEAR(sequence->labelElements()[0]->pointLabelElement().x, 0, 1e-9);
}

TEST(VLDLabelSequenceLayout, EquallyWideLabelsAndSmallShiftsStayOnTheirInterval) {
    // Gives 1.0, 1.1, 1.2 and 1.3, which are equally wide, so neither right (1) nor centre (2)
    // alignment has anything to even out.
    Ref<VLDLabelSequence> sequence = sequenceFor("1.0:0.1");
    for (const unsigned alignment : {1u, 2u}) {
        sequence->buildLabelSequence({0, 0}, {40, 0}, 10, 0, alignment);
        EXPECT_EQ(anchorsX(*sequence), (std::vector<double>{0, 10, 20, 30}));
    }
    VLDLabelElement element({0, 0}, 0, platform::make<AttributedString>(std::string_view("8")));
    // The second argument is the width to align within. One unit to spare leaves the label alone;
    // three to spare when centring moves it by half, 1.5. Left alignment (0) then neither moves it
    // nor takes the earlier shift back.
    element.justify(1, element.size().width + 1);
    EXPECT_EQ(element.pointLabelElement().x, 0);
    element.justify(2, element.size().width + 3);
    EXPECT_NEAR(element.pointLabelElement().x, 1.5, 1e-9);
    element.justify(0, 100);
    EXPECT_NEAR(element.pointLabelElement().x, 1.5, 1e-9);
}

TEST(VLDLabelSequenceLayout, CentreAlignmentOnATooShortLineDoesNothing) {
    Ref<VLDLabelSequence> sequence = sequenceFor("8");
    // A length of 1 is below a fifth of 10, so no label is placed and there is no widest label to
    // centre on. The empty sequence must still answer with zero bounds, an empty path and no hit.
    sequence->buildLabelSequence({0, 0}, {1, 0}, 10, 0, 2);
    EXPECT_TRUE(sequence->labelElements().empty());
    EXPECT_EQ(sequence->labelBounds(), Rect{});
    EXPECT_TRUE(sequence->bezPathForRubberBandSelect()->isEmpty());
    EXPECT_FALSE(sequence->graphicIsUnderPoint({0, 0}, 5));
}

TEST(VLDLabelSequenceLayout, TurnedBoundsHoldTheWholeTextBox) {
    const Ref<const AttributedString> text = platform::make<AttributedString>(std::string_view("10"));
    VLDLabelElement flat({10, 20}, 0, text);
    const platform::Size size = flat.size();
    EXPECT_EQ(flat.boundsLabelElement(), (Rect{{10, 20}, size}));
    VLDLabelElement turned({10, 20}, std::numbers::pi / 2, text);
    const Rect bounds = turned.boundsLabelElement();
    // The box turns about its anchor (10, 20). A quarter turn makes the text height extend to the
    // left, from 10 - height to 10, and the text width extend upwards from 20.
    EXPECT_NEAR(bounds.origin.x, 10 - size.height, 1e-9);
    EXPECT_NEAR(bounds.origin.y, 20, 1e-9);
    EXPECT_NEAR(bounds.size.width, size.height, 1e-9);
    EXPECT_NEAR(bounds.size.height, size.width, 1e-9);
}

TEST(VLDLabelSequenceLayout, ThreeLabelsMakeOneChainedOutlineAndAreHitInTheirBoxes) {
    Ref<VLDLabelSequence> sequence = sequenceFor("1:1");
    sequence->buildLabelSequence({0, 0}, {60, 0}, 20, 0, 0);
    ASSERT_EQ(sequence->labelElements().size(), 3u);
    const Ref<platform::BezierPath> path = sequence->bezPathForRubberBandSelect();
    // Five points for each of the three labels, with a single moveTo at the start, so the boxes
    // are joined into one subpath.
    ASSERT_EQ(path->elementCount(), 15);
    EXPECT_EQ(path->elementAt(0), platform::PathElement::moveTo);
    for (int i = 1; i < 15; ++i)
        EXPECT_EQ(path->elementAt(i), platform::PathElement::lineTo) << "element " << i;

    const Rect second = sequence->labelElements()[1]->boundsLabelElement();
    EXPECT_TRUE(sequence->graphicIsUnderPoint({second.origin.x + 1, second.origin.y + 1}, 0));
    // The point lies 3 outside the box: a tolerance of 2 misses it and one of 4 reaches it.
    EXPECT_FALSE(sequence->graphicIsUnderPoint({second.origin.x + 1, second.origin.y - 3}, 2));
    EXPECT_TRUE(sequence->graphicIsUnderPoint({second.origin.x + 1, second.origin.y - 3}, 4));
    const Rect all = sequence->labelBounds();
    EXPECT_EQ(all.origin, (Point{0, 0}));
    // The labels stand at 0, 20 and 40, so the union ends at 40 plus the width of the last one.
    EXPECT_NEAR(all.size.width, 40 + sequence->labelElements()[2]->size().width, 1e-9);

    // Moves the placed labels without a rebuild: the second goes from (20, 0) to (25, 7).
    sequence->moveBoundsWithVector({5, 7});
    EXPECT_EQ(sequence->labelElements()[1]->pointLabelElement(), (Point{25, 7}));
}
