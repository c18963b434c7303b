/*
 * Lays copies of a small marker along straight and curved host paths and checks where they fall,
 * which way they turn, and how their spacing is converted, stored and compared. marker builds the
 * working shape, drawShapesAlongPath returns all copies as one path, and anchors and
 * positionsAlongX turn that path back into numbers for expectPositions. The hosts have simple
 * lengths, so the expected positions can be worked out by hand. The form of a stored list depends
 * on a shared setting, which StoredFormScope sets and puts back.
 */
#include "attributes/VLDAlongArrowShape.h"

#include "foundation/ReverseCompatibleSetting.h"

#include "platform/BezierPath.h"

#include "StoredFormScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::AffineTransformStruct;
using platform::BezierPath;
using platform::PathElement;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// The host starts at the origin and runs along x, so a copy's x is also its distance along the
// path.
Ref<BezierPath> straightHost(double length) {
    Ref<BezierPath> path = BezierPath::path();
    path->moveTo({0, 0});
    path->lineTo({length, 0});
    return path;
}

// An along shape whose outline is a unit stroke from its anchor, so each copy's first point is where it
// sits and its second point shows which way it turned.
Ref<VLDMutableAlongArrowShape> marker(std::int32_t spacing, double value, std::int32_t reference) {
    Ref<BezierPath> stroke = BezierPath::path();
    stroke->moveTo({0, 0});
    stroke->lineTo({1, 0});
    Ref<VLDMutableAlongArrowShape> shape = platform::make<VLDMutableAlongArrowShape>();
    shape->setArrowShapePath(stroke);
    shape->setOnArrowShape(true);
    shape->setAlongSpecMethod(spacing);
    shape->setAlongReferenceMethod(reference);
    // Only the measure of the chosen method is set; the other keeps its factory value. An unknown
    // method, such as 5, takes the interval branch.
    if (spacing == kAlongSpacingCount)
        shape->setCountAlongArrowShape(value);
    else
        shape->setRepeatAlongArrowShape(value);
    return shape;
}

// Where the copies sit: the point of each move.
std::vector<Point> anchors(const BezierPath& copies) {
    std::vector<Point> points;
    for (int i = 0; i < copies.elementCount(); ++i) {
        // Room for three points, as many as a curve element delivers; a move fills only the first.
        Point p[3];
        if (copies.elementAt(i, p) == PathElement::moveTo)
            points.push_back(p[0]);
    }
    return points;
}

std::vector<double> positionsAlongX(const BezierPath& copies) {
    std::vector<double> xs;
    for (const Point p : anchors(copies))
        xs.push_back(p.x);
    return xs;
}

void expectPositions(const std::vector<double>& got, const std::vector<double>& expected,
                     const std::string& row) {
    // A wrong count leaves this helper before the loop can index past the shorter list, while the
    // caller still goes on to its next row.
    ASSERT_EQ(got.size(), expected.size()) << row;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 0.01) << row << " copy " << i;
}

} // namespace

// A count n is spaced as length / (n + 0.49), so 3 copies on 100 stand 100 / 3.49 = 28.653 apart
// and a fourth, at 114.6, falls off the end. The count 0.2 is taken as 1, which gives 100 / 1.49 =
// 67.114. With intervals the reference fixes the phase: from the end 100 - 3 * 30 = 10 comes
// first, from the centre 50 - 30 = 20, and from the start one whole interval, 30.
TEST(VLDAlongArrowShape, CopiesFallWhereTheSpacingPutsThem) {
    // Positions 0, 3, … 99, 34 in all. At the least step the first copy sits on the path start
    // itself, unlike a usable interval from the start, whose first copy comes one interval in.
    std::vector<double> every3;
    for (double x = 0; x < 99.99; x += 3)
        every3.push_back(x);
    struct Case {
        const char* name;
        std::int32_t spacing;
        double value;
        std::int32_t reference;
        std::vector<double> expected;
    } cases[] = {
        {"count 3 from the start", kAlongSpacingCount, 3, kAlongReferenceStart, {28.653, 57.307, 85.960}},
        {"a count below one half spaces one copy", kAlongSpacingCount, 0.2, kAlongReferenceStart, {67.114}},
        // The next copy after the last would fall on the path end, where none is drawn.
        {"interval from the end", kAlongSpacingInterval, 30, kAlongReferenceEnd, {10, 40, 70}},
        {"interval from the centre", kAlongSpacingInterval, 30, kAlongReferenceCenter, {20, 50, 80}},
        {"interval from the start", kAlongSpacingInterval, 30, kAlongReferenceStart, {30, 60, 90}},
        {"interval 0 steps by the least step", kAlongSpacingInterval, 0, kAlongReferenceStart, every3},
        {"an unknown method draws as interval 0", 5, 30, kAlongReferenceStart, every3},
    };
    const Ref<BezierPath> host = straightHost(100);
    for (const Case& c : cases) {
        const Ref<VLDMutableAlongArrowShape> shape = marker(c.spacing, c.value, c.reference);
        // The 2 is the size of the copies: it stretches the unit stroke to a length of 2 and
        // leaves the anchors where the spacing puts them.
        expectPositions(positionsAlongX(*shape->drawShapesAlongPath(*host, 2)), c.expected, c.name);
    }
}

// The translation of the sequence transform adds up in the gaps. For interval 10 and tX 2 they are
// 14, 20, 28, 38 and 50, which leads from 10 to 160; the next gap, 64, would pass the end at 200.
// For interval 20 and tX -4 the first gap is 20 - 8 = 12, the next would be 12 - 12 = 0 and is
// held at 5, as are the later ones.
TEST(VLDAlongArrowShape, SequenceTranslationSpreadsTheCopies) {
    const Ref<BezierPath> host = straightHost(200);
    struct Case {
        const char* name;
        double interval;
        double tX;
        std::vector<double> expected;
    } cases[] = {
        // Gaps of the interval plus 4, then 6 more, 8 more …
        {"growing", 10, 2, {10, 24, 44, 72, 110, 160}},
        // The step shrinks by the growing sum but never below 5.
        {"shrinking", 20, -4, {20, 32, 37, 42, 47}},
    };
    for (const Case& c : cases) {
        const Ref<VLDMutableAlongArrowShape> shape =
            marker(kAlongSpacingInterval, c.interval, kAlongReferenceStart);
        shape->setSequenceAlongTransform(AffineTransformStruct{1, 0, 0, 1, c.tX, 0});
        const Ref<BezierPath> copies = shape->drawShapesAlongPath(*host, 2);
        std::vector<double> got = positionsAlongX(*copies);
        // The shrinking row goes on in steps of 5 up to the path end, so only its listed beginning
        // is compared. A result that is too short is not padded and still fails on its size.
        if (got.size() > c.expected.size())
            got.resize(c.expected.size());
        expectPositions(got, c.expected, c.name);
        // The copies themselves are not moved: each still runs 2 along the path from its anchor.
        Point second[3];
        // Element 1 is the line of the first copy, so its point is the far end of the marker: 10 +
        // 2 = 12 in the growing row.
        copies->elementAt(1, second);
        EXPECT_NEAR(second[0].x, c.expected[0] + 2, 1e-9) << c.name;
        EXPECT_EQ(shape->sequenceAlongTransform()->tX, c.tX) << c.name << ": the value is not changed";
    }
}

TEST(VLDAlongArrowShape, SequenceTransformTurnsEachFurtherCopyOnceMore) {
    const Ref<VLDMutableAlongArrowShape> shape = marker(kAlongSpacingInterval, 20, kAlongReferenceStart);
    shape->setSequenceAlongTransform(AffineTransformStruct{0, 1, -1, 0, 0, 0}); // a quarter turn
    // Interval 20 on a length of 100 gives copies at 20, 40, 60 and 80, one for each direction
    // below. The first copy is not turned; copy k has the transform applied k times, so copy 2
    // points backwards.
    const Ref<BezierPath> copies = shape->drawShapesAlongPath(*straightHost(100), 4);
    const Point directions[] = {{4, 0}, {0, 4}, {-4, 0}, {0, -4}};
    for (int k = 0; k < 4; ++k) {
        Point anchor[3], end[3];
        // Each copy adds a move and a line, so copy k owns elements 2k and 2k + 1.
        copies->elementAt(2 * k, anchor);
        copies->elementAt(2 * k + 1, end);
        EXPECT_NEAR(end[0].x - anchor[0].x, directions[k].x, 1e-9) << "copy " << k;
        EXPECT_NEAR(end[0].y - anchor[0].y, directions[k].y, 1e-9) << "copy " << k;
    }
}

TEST(VLDAlongArrowShape, CopiesFollowCurvedHosts) {
    // A quarter circle of radius 100 about the origin, as one cubic.
    Ref<BezierPath> host = BezierPath::path();
    host->moveTo({100, 0});
    // curveTo takes the end point first and then the two control points.
    host->curveTo({0, 100}, {100, 55.2285}, {55.2285, 100});
    const Ref<VLDMutableAlongArrowShape> shape = marker(kAlongSpacingInterval, 15, kAlongReferenceStart);
    const std::vector<Point> points = anchors(*shape->drawShapesAlongPath(*host, 2));
    // The arc is 157.08 long: copies at 15, 30, … 150.
    ASSERT_EQ(points.size(), 10u);
    for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_NEAR(std::hypot(points[k].x, points[k].y), 100, 0.05) << "on the arc, copy " << k;
        // On a radius of 100 the angle in radians times 100 is the arc length from the start,
        // which is compared with 15, 30 and so on. A copy placed by the curve parameter instead of
        // by length would miss these values.
        const double angle = std::atan2(points[k].y, points[k].x);
        EXPECT_NEAR(angle * 100, 15.0 * (k + 1), 0.5) << "arc length, copy " << k;
    }
    EXPECT_TRUE(shape->drawShapesAlongPath(BezierPath(), 2)->isEmpty()) << "a host without segments";
}

// Changing the method converts the measure in use into the other one for the given host, so the
// copies stay put. Count 3 on 100 becomes the interval 100 / 3.49 = 28.653, and going back gives
// 100 / 28.653 - 0.49 = 3.
TEST(VLDAlongArrowShape, SwitchingTheMethodKeepsTheSpacing) {
    const Ref<BezierPath> host = straightHost(100);
    const Ref<VLDMutableAlongArrowShape> shape = marker(kAlongSpacingCount, 3, kAlongReferenceStart);
    shape->changeAlongSpecMethod(kAlongSpacingInterval, *host);
    EXPECT_NEAR(shape->repeatAlongArrowShape(), 100 / 3.49, 1e-9);
    EXPECT_EQ(shape->alongSpecMethod(), kAlongSpacingInterval);
    shape->changeAlongSpecMethod(kAlongSpacingCount, *host);
    EXPECT_NEAR(shape->countAlongArrowShape(), 3, 1e-9);
    // Too small a measure to convert from leaves the other one.
    shape->setCountAlongArrowShape(0.05);
    shape->changeAlongSpecMethod(kAlongSpacingInterval, *host);
    EXPECT_NEAR(shape->repeatAlongArrowShape(), 100 / 3.49, 1e-9);
    // The start offset is what remains of the length after whole intervals: 10 = 3 * 3 + 1 gives
    // 1. An interval as small as 0.01 is not divided by and gives 0.
    EXPECT_EQ(VLDAlongArrowShape::startWithInterval(0.01, 7), 0);
    EXPECT_NEAR(VLDAlongArrowShape::startWithInterval(3, 10), 1, 1e-12);
}

// Looking up a name for an unknown code gives nothing, but reading an unknown name falls back to a
// default: the start for references, the interval for spacing methods. Names are case-sensitive,
// so "end" is read as the start.
TEST(VLDAlongArrowShape, CodeNames) {
    EXPECT_EQ(alongReferenceName(kAlongReferenceCenter, false), "Center");
    EXPECT_FALSE(alongReferenceName(1, false));
    EXPECT_EQ(alongReferenceFromName("End", false), kAlongReferenceEnd);
    EXPECT_EQ(alongReferenceFromName("end", false), kAlongReferenceStart);
    EXPECT_EQ(alongSpacingMethodFromName("Count", false), kAlongSpacingCount);
    EXPECT_EQ(alongSpacingMethodFromName("Number", false), kAlongSpacingInterval);
    EXPECT_EQ(alongReferenceNames().size(), 3u);
    EXPECT_EQ(alongSpacingMethodNames().size(), 2u);
}

TEST(VLDAlongArrowShape, StoredFormsReadBack) {
    const Ref<VLDMutableAlongArrowShape> shape = marker(kAlongSpacingCount, 4.5, kAlongReferenceEnd);
    // Both measures are stored whichever method is in use, so the unused interval has to survive
    // the round trip too.
    shape->setRepeatAlongArrowShape(12.5);
    shape->setSequenceAlongTransform(AffineTransformStruct{0.9, 0, 0, 0.9, 1.5, 0});
    for (const int32_t setting : {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly}) {
        const StoredFormScope scope(setting);
        const PlistValue list = shape->propertyListRepresentation();
        // Only the transform changes its form with the setting: text in the mobile-friendly form,
        // not text in the default one. The method names are the same in both.
        EXPECT_EQ(list["SequenceAlongTransform"].isString(), setting != kReverseCompatibleDefault);
        EXPECT_EQ(list["AlongReferenceMethod"].stringValue(), "End");
        EXPECT_EQ(list["AlongSpecificationMethod"].stringValue(), "Count");
        const Ref<const VLDAlongArrowShape> back = VLDAlongArrowShape::withImmutablePropertyList(list);
        EXPECT_EQ(back->countAlongArrowShape(), 4.5);
        EXPECT_EQ(back->repeatAlongArrowShape(), 12.5);
        EXPECT_EQ(back->alongReferenceMethod(), kAlongReferenceEnd);
        EXPECT_TRUE(back->targetMatches(*VLDAlongArrowShape::withAlongArrowShape(*shape))) << setting;
        const Ref<VLDMutableAlongArrowShape> twin = platform::make<VLDMutableAlongArrowShape>();
        twin->loadPropertyListRepresentation(list);
        EXPECT_TRUE(back->targetMatches(*twin)) << setting;
    }
    // A default-constructed transform is the identity, which is left out of the list.
    shape->setSequenceAlongTransform(AffineTransformStruct{});
    EXPECT_TRUE(shape->propertyListRepresentation()["SequenceAlongTransform"].isNull());
    // A fresh shape of an outline reads back with the factory spacing.
    const Ref<const VLDAlongArrowShape> plain = VLDAlongArrowShape::withBezierPath(BezierPath::path());
    const Ref<const VLDAlongArrowShape> read =
        VLDAlongArrowShape::withImmutablePropertyList(plain->immutablePropertyList());
    EXPECT_EQ(read->repeatAlongArrowShape(), 45.0);
    EXPECT_EQ(read->countAlongArrowShape(), 3.0);
    EXPECT_EQ(read->alongSpecMethod(), kAlongSpacingInterval);
    EXPECT_EQ(read->alongReferenceMethod(), kAlongReferenceStart);
}

TEST(VLDAlongArrowShape, MatchingComparesTheMeasureOfItsMethod) {
    // Makes an immutable value of a working shape; the comparisons below are made between such
    // values.
    const auto frozen = [](const Ref<VLDMutableAlongArrowShape>& s) {
        return VLDAlongArrowShape::withAlongArrowShape(*s);
    };
    const Ref<const VLDAlongArrowShape> stored =
        frozen(marker(kAlongSpacingInterval, 30, kAlongReferenceStart));
    // Intervals match within a small tolerance: 0.0009 off still matches, 0.002 does not.
    Ref<VLDMutableAlongArrowShape> close = marker(kAlongSpacingInterval, 30.0009, kAlongReferenceStart);
    close->setCountAlongArrowShape(9);
    EXPECT_TRUE(stored->targetMatches(*frozen(close))) << "the count is not used by the interval method";
    EXPECT_FALSE(stored->targetMatches(*frozen(marker(kAlongSpacingInterval, 30.002, kAlongReferenceStart))));
    EXPECT_FALSE(stored->targetMatches(*frozen(marker(kAlongSpacingInterval, 30, kAlongReferenceEnd))));
    const Ref<const VLDAlongArrowShape> byCount = frozen(marker(kAlongSpacingCount, 3, kAlongReferenceStart));
    // Counts are compared more strictly than intervals: 0.0001 off is already a difference.
    EXPECT_FALSE(byCount->targetMatches(*frozen(marker(kAlongSpacingCount, 3.0001, kAlongReferenceStart))));
    Ref<VLDMutableAlongArrowShape> sequenced = marker(kAlongSpacingInterval, 30, kAlongReferenceStart);
    sequenced->setSequenceAlongTransform(AffineTransformStruct{1, 0, 0, 1, 2, 0});
    EXPECT_FALSE(stored->targetMatches(*frozen(sequenced)));
    // A plain arrow shape is not of the along family.
    EXPECT_FALSE(stored->targetMatches(*VLDArrowShape::withArrowShape(*stored)));
}
