// Blends: their settings' stored form, the pairing and interpolation of two members' segments, and the
// steps a blend draws and keeps.

#include "effects/VLDBlend.h"
#include "effects/BlendPanelHooks.h"
#include "effects/VLDBlendPath.h"
#include "effects/VLDBlendSpec.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorModification.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicFakes.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// A null colour turns that part of the painting off, so an empty Paint gives a style that neither
// fills nor strokes, with width 1.
struct Paint {
    Ref<const platform::Color> fill;
    Ref<const platform::Color> line;
    double width = 1;
};

// Builds the style in a mutable object and hands the graphic a VLDGraphicStyle made from it.
// Whether fill and line are drawn follows from the presence of a colour, so the setters are not
// given a null colour.
Ref<VLDBezier> pathGraphic(const Ref<platform::BezierPath>& outline, const Paint& paint) {
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(outline);
    const Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    style->setDrawsFill(paint.fill != nullptr);
    if (paint.fill)
        style->setFillColor(paint.fill);
    style->setDrawsLine(paint.line != nullptr);
    if (paint.line)
        style->setLineColor(paint.line);
    style->setLineWidth(paint.width);
    graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return graphic;
}

// With closed set, the path ends in a close element and the last side needs no point of its own:
// three points make a triangle.
Ref<platform::BezierPath> polyline(const std::vector<Point>& points, bool closed = false) {
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->appendPoints(points);
    if (closed)
        path->closePath();
    return path;
}

// A blend of the members in painting order, one scope, every interval manual with the given steps.
Ref<VLDBlend> blendOf(const std::vector<Ref<VLDGraphic>>& members, std::int64_t steps) {
    const Ref<VLDBlend> blend = platform::make<VLDBlend>();
    // The factory specification blends across centres with scope all, so both are replaced here to
    // make the order and the records in use predictable.
    const Ref<VLDBlendSpec> spec = VLDBlendSpec::initDefaultDefault();
    spec->setBlendOrder(kBlendOrderPainting);
    spec->setBlendScope(kBlendScopeIndividual);
    // The count goes into the master record before a member is added. The records that the members
    // get are not given it directly, yet the intervals are drawn with it.
    spec->masterBlendSpecRec()->setBlendSteps(steps);
    blend->setBlendSpec(spec);
    for (const Ref<VLDGraphic>& member : members)
        blend->groupAddGraphic(member);
    return blend;
}

// Returns one log line per fill or stroke. Drawing also generates the steps and keeps them in the
// records, so several tests call this for that effect and ignore the result. The rectangle covers
// -1000 to 2000 on both axes, which holds the members of nearly every test.
std::vector<std::string> drawn(const VLDBlend& blend) {
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    blend.drawWithRect(*context, platform::makeRect(-1000, -1000, 3000, 3000),
                       VLDColorModification::noColorMod());
    return context->log();
}

// Builds a property list dictionary from key and value pairs. Values may be dictionaries
// themselves, which is how a master record is nested in a specification.
PlistValue blendDict(std::initializer_list<std::pair<const char*, PlistValue>> entries) {
    platform::PlistDictionary list;
    for (const auto& [key, value] : entries)
        list.set(key, value);
    return PlistValue::dictionary(std::move(list));
}

// Settings are stored as text, numbers included, so the tests write counts and fractions as
// strings too.
PlistValue text(const char* value) {
    return PlistValue::string(value);
}

} // namespace

// Names that match nothing fall back, missing keys leave settings alone, and the factory default differs
// from a new record only in its 8 steps.
TEST(VLDBlendSpec, StoredSettingsReadAndWriteBack) {
    const Ref<VLDBlendSpec> spec = VLDBlendSpec::initDefaultDefault();
    // Three records are put in first because the list loaded next has no BlendSpecRecords key; an
    // empty specification could not show that they are left alone.
    spec->setBlendSpecRecs({platform::make<VLDBlendSpecRec>(), platform::make<VLDBlendSpecRec>(),
                            platform::make<VLDBlendSpecRec>()});
    spec->loadPropertyListRepresentation(
        blendDict({{"BlendScope", text("Both")},
                   {"BlendOrder", text("Sideways")},
                   {"MasterBlendSpecRec", blendDict({{"BlendSteps", text("25")},
                                                     {"BlendMatch", text("Odd")},
                                                     {"BlendSpacing", text("Odd")},
                                                     {"BlendFillFraction", text("0.35")}})}}));
    // The specification began with scope all and order across centres. Both now hold something
    // else, so an unknown name replaces the setting with a fixed fallback and does not keep the
    // earlier value.
    EXPECT_EQ(spec->blendScope(), kBlendScopeIndividual);
    EXPECT_EQ(spec->blendOrder(), kBlendOrderPainting);
    EXPECT_EQ(spec->blendSpecRecs().size(), 3u) << "no records stored leaves the records";
    const VLDBlendSpecRec& master = *spec->masterBlendSpecRec();
    EXPECT_EQ(master.blendSteps(), 25);
    EXPECT_EQ(master.blendMatch(), kBlendMatchVertex);
    // The fallback for an unknown spacing is automatic, although a new record is manual.
    EXPECT_EQ(master.blendSpacing(), kBlendSpacingAuto);
    EXPECT_DOUBLE_EQ(master.blendFillFraction(), 0.35);
    EXPECT_EQ(master.blendStart(), 0) << "a missing key keeps the value";
    // The fraction is written back in the short form it was read from, without digits from its
    // binary value.
    EXPECT_EQ(master.propertyListRepresentation()["BlendFillFraction"].stringValue(), "0.35");

    const Ref<VLDBlendSpecRec> fresh = platform::make<VLDBlendSpecRec>();
    // Loading an empty dictionary must change nothing, otherwise the comparison with the factory's
    // master record below would differ in more than the steps.
    fresh->loadPropertyListRepresentation(blendDict({}));
    const Ref<VLDBlendSpec> factory = VLDBlendSpec::initDefaultDefault();
    EXPECT_EQ(factory->blendOrder(), kBlendOrderCentersAcross);
    EXPECT_EQ(factory->blendScope(), kBlendScopeAll);
    // A new record has 10 steps and the factory's master 8. Setting this one value makes the two
    // stored forms equal.
    fresh->setBlendSteps(8);
    EXPECT_EQ(fresh->propertyListRepresentation(),
              factory->masterBlendSpecRec()->propertyListRepresentation());
    // With no records the key is left out altogether, which is what makes a later load leave
    // existing records as they are.
    EXPECT_TRUE(factory->propertyListRepresentation()["BlendSpecRecords"].isNull());

    // A code without a name writes no key; the other keys stay.
    fresh->setBlendMatch(0);
    const PlistValue written = fresh->propertyListRepresentation();
    EXPECT_TRUE(written["BlendMatch"].isNull());
    EXPECT_EQ(written.asDictionary()->size(), 4u);

    // A written specification reads back whole into a fresh one, records in order.
    spec->mutableBlendSpecRecs()[1]->setBlendStart(2);
    // Records 1 and 2 are changed in different settings, so records that were swapped, dropped or
    // merged on the way through the stored form would show.
    spec->mutableBlendSpecRecs()[2]->setBlendSpacing(kBlendSpacingSpace);
    const Ref<VLDBlendSpec> read = VLDBlendSpec::initDefaultDefault();
    read->loadPropertyListRepresentation(spec->propertyListRepresentation());
    EXPECT_EQ(read->propertyListRepresentation(), spec->propertyListRepresentation());
    EXPECT_EQ(read->blendSpecRecs()[1]->blendStart(), 2);
}

// A copy has the records' settings but none of their steps, and changing it leaves the source alone.
TEST(VLDBlendSpec, CopiesSettingsWithoutKeptSteps) {
    const Ref<VLDBlendSpec> spec = VLDBlendSpec::initDefaultDefault();
    spec->setBlendSpecRecs({platform::make<VLDBlendSpecRec>()});
    // One kept path is enough to make the cache present; its content does not matter, as the copy
    // must come without a cache.
    spec->mutableBlendSpecRecs()[0]->setBlendPathCache(
        VLDBlendSpecRec::Cache{platform::make<VLDBlendPath>()});
    const Ref<VLDBlendSpec> copied = spec->copy();
    ASSERT_EQ(copied->blendSpecRecs().size(), 1u);
    EXPECT_FALSE(copied->blendSpecRecs()[0]->blendPathCache());
    copied->mutableBlendSpecRecs()[0]->setBlendSteps(3);
    copied->masterBlendSpecRec()->setBlendSteps(4);
    // 10 is the count of a new record and 8 that of the factory's master. Had the copy shared its
    // records with the source, these would read 3 and 4.
    EXPECT_EQ(spec->blendSpecRecs()[0]->blendSteps(), 10);
    EXPECT_EQ(spec->masterBlendSpecRec()->blendSteps(), 8);
}

// Lists of different counts are always broken at the same length fractions; equal counts by vertex stay.
TEST(VLDBlend, AlignmentPairsSegmentsByLength) {
    // Gives the running length at the end of each segment as a fraction of the whole, rounded to
    // two decimals so that the lists can be compared exactly. Segments of 30, 20 and 50 give 0.3,
    // 0.5 and 1. A total of zero would divide by zero, so the zero-length member further down is
    // checked by its count alone.
    const auto lengths = [](const SegmentList& segments) {
        std::vector<double> fractions;
        const double total = totalLengthOfSegments(segments);
        double along = 0;
        for (const Ref<VLDBezSegment>& segment : segments) {
            along += segment->segmentLength();
            fractions.push_back(std::round(along / total * 100) / 100);
        }
        return fractions;
    };
    const auto segmentsOf = [](const std::vector<Point>& points) {
        return VLDBezSegment::segmentsWithControlsForPath(polyline(points).get(), 0);
    };
    // The expected lists hold the end of each segment after alignment, so their sizes also state
    // how many segments each side must have.
    struct Case {
        const char* name;
        std::vector<Point> a, b;
        std::int32_t match;
        std::vector<double> expectedA, expectedB;
    };
    // Where lists are broken, both sides receive the breaks of both. In the last case a breaks at
    // 0.5 and b at 0.3 and 0.6, so both end with 0.3, 0.5, 0.6 and 1. With equal counts by vertex,
    // 0.5 stays paired with 0.3 and no segment is cut.
    const Case cases[] = {
        {"along, broken at 50 % and 30 %",
         {{0, 0}, {50, 0}, {100, 0}},
         {{0, 10}, {30, 10}, {100, 10}},
         kBlendMatchAlong,
         {0.3, 0.5, 1},
         {0.3, 0.5, 1}},
        {"vertex with equal counts",
         {{0, 0}, {50, 0}, {100, 0}},
         {{0, 10}, {30, 10}, {100, 10}},
         kBlendMatchVertex,
         {0.5, 1},
         {0.3, 1}},
        {"vertex with counts 2 and 3",
         {{0, 0}, {50, 0}, {100, 0}},
         {{0, 10}, {30, 10}, {60, 10}, {100, 10}},
         kBlendMatchVertex,
         {0.3, 0.5, 0.6, 1},
         {0.3, 0.5, 0.6, 1}},
    };
    for (const Case& c : cases) {
        SegmentList a = segmentsOf(c.a);
        SegmentList b = segmentsOf(c.b);
        VLDBlendSpecRec rec;
        rec.setBlendMatch(c.match);
        // Alignment changes both lists in place, so new lists are made for each case.
        VLDBlend::alignSegments(a, b, rec);
        EXPECT_EQ(lengths(a), c.expectedA) << c.name;
        EXPECT_EQ(lengths(b), c.expectedB) << c.name;
    }
    // A zero-length member against three segments: its one segment is halved twice.
    SegmentList point = segmentsOf({{5, 5}, {5, 5}});
    // The three equal segments are already as many as needed, so this side must come through with
    // its count unchanged while the other grows from one to three.
    SegmentList three = segmentsOf({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    VLDBlend::alignSegments(point, three, VLDBlendSpecRec());
    EXPECT_EQ(point.size(), 3u);
    EXPECT_EQ(three.size(), 3u);
}

// The closing side of each triangle becomes a segment of its own, so three segments give a move
// and three lines, and the outline returns to its start without a close element. The second
// triangle is the first moved by 100, so the left edge stands at 0, 50 and 100 for the three
// fractions.
TEST(VLDBlend, InterpolatedPathsRunFromTheFirstMemberToTheSecondAndStayOpen) {
    SegmentList a =
        VLDBezSegment::segmentsWithControlsForPath(polyline({{0, 0}, {10, 0}, {10, 10}}, true).get(), 0);
    SegmentList b =
        VLDBezSegment::segmentsWithControlsForPath(polyline({{100, 0}, {110, 0}, {110, 10}}, true).get(), 0);
    VLDBlendSpecRec rec;
    VLDBlend::alignSegments(a, b, rec);
    for (const double f : {0.0, 0.5, 1.0}) {
        const Ref<platform::BezierPath> path = VLDBlend::blendPathSegs(a, b, f);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->elementCount(), 4) << "a move and three lines, no close";
        EXPECT_NE(path->elementAt(path->elementCount() - 1), platform::PathElement::closePath);
        EXPECT_DOUBLE_EQ(path->bounds().origin.x, 100 * f);
    }
    // With no segments on one side there is nothing to pair, and the result is a null path rather
    // than an empty one.
    EXPECT_FALSE(VLDBlend::blendPathSegs({}, b, 0.5));
}

// Two parallel lines 100 apart with widths 1 and 3, and no window: the unit is the mean width 2.
TEST(VLDBlend, StepCountsFollowTheSpacing) {
    const Ref<VLDBezier> a =
        pathGraphic(polyline({{0, 0}, {100, 0}}), {nullptr, platform::Color::black(), 1});
    const Ref<VLDBezier> b =
        pathGraphic(polyline({{0, 100}, {100, 100}}), {nullptr, platform::Color::black(), 3});
    const Ref<VLDBlend> blend = blendOf({a, b}, 7);
    // The segments come from the path used for drawing and are aligned once; the cases below
    // change the record's spacing alone.
    SegmentList sa = VLDBezSegment::segmentsWithControlsForPath(a->bezPathForDrawing().get(), 0);
    SegmentList sb = VLDBezSegment::segmentsWithControlsForPath(b->bezPathForDrawing().get(), 0);
    VLDBlendSpecRec rec;
    rec.setBlendSteps(7);
    VLDBlend::alignSegments(sa, sb, rec);
    // The distance of 100 is 50 units of 2, and the automatic count is one more, 51. Manual
    // returns the record's own 7. The code 1 is none of the three named spacings and gives 10, not
    // the record's count.
    const std::pair<std::int32_t, std::int64_t> cases[] = {
        {kBlendSpacingAuto, 51}, {kBlendSpacingSpace, 56}, {kBlendSpacingManual, 7}, {1, 10}};
    for (const auto& [spacing, steps] : cases) {
        rec.setBlendSpacing(spacing);
        EXPECT_EQ(blend->nStepsWithPathSegs(sa, sb, *a, *b, rec), steps) << spacing;
    }
}

// Two squares 90 apart, red with width 1 to blue with width 4, in 3 steps: the steps stand at 0, 30 and
// 60 with colours and widths a third of the way apart, and the second square follows on its own.
TEST(VLDBlend, DrawsAndKeepsTheGeneratedStepsThenTheLastMember) {
    const Ref<const platform::Color> red = platform::Color::deviceRGB(1, 0, 0);
    const Ref<const platform::Color> blue = platform::Color::deviceRGB(0, 0, 1);
    const Ref<VLDBezier> a =
        pathGraphic(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 10, 10)), {red, red, 1});
    const Ref<VLDBezier> b =
        pathGraphic(platform::BezierPath::pathWithRect(platform::makeRect(90, 0, 10, 10)), {blue, blue, 4});
    const Ref<VLDBlend> blend = blendOf({a, b}, 3);
    ASSERT_EQ(blend->blendSpec()->blendSpecRecs().size(), 2u) << "a record per member";

    const std::vector<std::string> log = drawn(*blend);
    // Three steps and the last member make four shapes, and each logs a fill and a stroke.
    EXPECT_EQ(log.size(), 8u) << "each of three steps and the last member filled and stroked";
    const auto& cache = blend->blendSpec()->blendSpecRecs()[0]->blendPathCache();
    ASSERT_TRUE(cache);
    // The last member is kept behind the steps of the final interval, here the sole one, so the
    // cache holds one entry more than the step count.
    ASSERT_EQ(cache->size(), 4u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const VLDBlendPath& step = *(*cache)[k];
        // The fraction is k / 3 and stops at 2/3. Step 0 is therefore the first member itself, and
        // the second member has to be drawn separately to finish the blend.
        const double f = static_cast<double>(k) / 3;
        const double width = 1 + 3 * f;
        EXPECT_NEAR(step.blendPath()->bounds().origin.x, 90 * f, 1e-9);
        EXPECT_NEAR(step.blendPath()->lineWidth(), width, 1e-9);
        // The kept bounds include half the line width on each side. For k = 1 the path starts at
        // 30 with width 2, so the bounds start at 29; for k = 2 the width is 3 and they start at
        // 58.5.
        EXPECT_NEAR(step.blendBounds().origin.x, 90 * f - width / 2, 1e-9);
        ASSERT_TRUE(step.blendFillColor() && step.blendLineColor());
        EXPECT_NEAR(step.blendFillColor()->redComponent(), 1 - f, 1e-6);
        EXPECT_NEAR(step.blendLineColor()->blueComponent(), f, 1e-6);
    }
    EXPECT_EQ((*cache)[3]->blendPath()->bounds().origin.x, 90) << "the last member as drawn";

    // A second draw comes from the kept steps; a move drops them and the next draw regenerates.
    EXPECT_EQ(drawn(*blend), log);
    // The change drops the steps at once, before any drawing, so the cache is checked right after
    // it and the next draw has to fill it again.
    blend->didChange();
    EXPECT_FALSE(blend->blendSpec()->blendSpecRecs()[0]->blendPathCache());
    EXPECT_EQ(drawn(*blend).size(), 8u);
    // Steps generated again are dropped again, by an added member as by any change.
    ASSERT_TRUE(blend->blendSpec()->blendSpecRecs()[0]->blendPathCache());
    blend->groupAddGraphic(
        pathGraphic(platform::BezierPath::pathWithRect(platform::makeRect(180, 0, 10, 10)), {red, red, 1}));
    EXPECT_FALSE(blend->blendSpec()->blendSpecRecs()[0]->blendPathCache());
}

// Members of different point counts still blend; one member, no steps or points that are not finite
// draw no interval.
TEST(VLDBlend, DrawsNothingItCannotPair) {
    const Paint black{nullptr, platform::Color::black(), 1};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A new graphic is made at each call, so the cases do not share members.
    const auto triangle = [&] { return pathGraphic(polyline({{0, 0}, {10, 0}, {5, 8}}, true), black); };
    const auto square = [&] {
        return pathGraphic(platform::BezierPath::pathWithRect(platform::makeRect(50, 0, 10, 10)), black);
    };
    struct Case {
        const char* name;
        std::vector<Ref<VLDGraphic>> members;
        std::int64_t steps;
        std::size_t strokes;
    };
    // The members are stroked but not filled, so each shape drawn is one log line. Four steps and
    // the last member give 5. With no steps or with a point that is not finite the interval is
    // left out and the last member still gives 1, while a member alone gives 0.
    const Case cases[] = {
        {"a triangle and a square", {triangle(), square()}, 4, 5},
        {"a single member", {square()}, 4, 0},
        {"no steps: only the last member", {triangle(), square()}, 0, 1},
        {"a point that is not finite", {pathGraphic(polyline({{0, 0}, {nan, 3}}), black), square()}, 4, 1},
    };
    for (const Case& c : cases) {
        const Ref<VLDBlend> blend = blendOf(c.members, c.steps);
        EXPECT_EQ(drawn(*blend).size(), c.strokes) << c.name;
    }
    // The mixed counts pair up: every step has as many elements.
    const Ref<VLDBlend> mixed = blendOf({triangle(), square()}, 4);
    // The draw is needed for its kept steps; without it there would be no cache to dereference
    // below.
    drawn(*mixed);
    const auto& cache = *mixed->blendSpec()->blendSpecRecs()[0]->blendPathCache();
    EXPECT_EQ(cache[1]->blendPath()->elementCount(), cache[2]->blendPath()->elementCount());
}

// Members far apart with an automatic count are held to the generation limit.
TEST(VLDBlend, AutomaticStepsAreHeldToTheLimit) {
    const Paint thin{nullptr, platform::Color::black(), 1};
    const Ref<VLDBezier> a = pathGraphic(polyline({{0, 0}, {1, 0}}), thin);
    // The lines are 1e12 apart with width 1, so a count taken from the spacing would run to about
    // that many steps if nothing held it.
    const Ref<VLDBezier> b = pathGraphic(polyline({{0, 1e12}, {1, 1e12}}), thin);
    const Ref<VLDBlend> blend = blendOf({a, b}, 1);
    // The interval is drawn from its own record, which already exists at this point, so the
    // spacing is set on record 0 and not on the master.
    blend->blendSpec()->mutableBlendSpecRecs()[0]->setBlendSpacing(kBlendSpacingAuto);
    drawn(*blend);
    // Drawing writes the count it worked out back into the record, replacing the 1 it started
    // with.
    EXPECT_EQ(blend->blendSpec()->blendSpecRecs()[0]->blendSteps(), VLDBlend::kMaxGeneratedSteps);
}

// The blend's copy, conversion and stored form carry its settings; the style is the current member's.
TEST(VLDBlend, CopiesAndStoredFormKeepTheSettings) {
    const Paint black{nullptr, platform::Color::black(), 2};
    const Ref<VLDBlend> blend =
        blendOf({pathGraphic(polyline({{0, 0}, {10, 0}}), black),
                 pathGraphic(polyline({{0, 9}, {10, 9}}), {nullptr, platform::Color::white(), 5})},
                6);
    // A setting on the second record alone shows that records are carried one by one, not rebuilt
    // from the master.
    blend->blendSpec()->mutableBlendSpecRecs()[1]->setBlendStart(1);
    // Drawing first gives the source kept steps, so their absence from the copy means something.
    drawn(*blend);
    const Ref<VLDBlend> copied = platform::refCast<VLDBlend>(blend->copy());
    ASSERT_TRUE(copied);
    // The two must be separate objects: a shared specification would let a change to one blend
    // alter the other.
    EXPECT_NE(copied->blendSpec(), blend->blendSpec());
    EXPECT_EQ(copied->blendSpec()->propertyListRepresentation(),
              blend->blendSpec()->propertyListRepresentation());
    EXPECT_FALSE(copied->blendSpec()->blendSpecRecs()[0]->blendPathCache());

    const PlistValue stored = blend->propertyListRepresentation();
    EXPECT_EQ(stored["BlendSpec"], blend->blendSpec()->propertyListRepresentation());
    const Ref<VLDBlend> read = platform::make<VLDBlend>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_EQ(read->groupArray().size(), 2u);
    EXPECT_EQ(read->blendSpec()->propertyListRepresentation(),
              blend->blendSpec()->propertyListRepresentation());

    // A conversion that rebuilds the group keeps the blend and its settings.
    const std::vector<Ref<VLDGraphic>> converted = blend->convertToClass("VLDGroup");
    // The group asked for comes back as a single graphic, and the cast shows that it is still a
    // blend.
    ASSERT_EQ(converted.size(), 1u);
    const auto* convertedBlend = dynamic_cast<const VLDBlend*>(converted.front().get());
    ASSERT_TRUE(convertedBlend);
    EXPECT_EQ(convertedBlend->blendSpec()->propertyListRepresentation(),
              blend->blendSpec()->propertyListRepresentation());

    // The style is read from the member at this index: index 1 is the white line of width 5. Index
    // 5 lies past the two members, so there is no style to give and none is accepted.
    blend->setLastTickledMember(1);
    EXPECT_EQ(blend->graphicStyle()->lineWidth(), 5);
    blend->setLastTickledMember(5);
    EXPECT_FALSE(blend->graphicStyle());
    EXPECT_FALSE(blend->acceptsStyle());
    // This is set while the index is still out of range. Going back to member 1 and finding width
    // 5 shows that the style did not reach that member.
    blend->setGraphicStyle(VLDGraphicStyle::sharedDefaultDefault());
    blend->setLastTickledMember(1);
    EXPECT_EQ(blend->graphicStyle()->lineWidth(), 5) << "a style set without a current member goes nowhere";
    EXPECT_FALSE(blend->acceptsBlend());
}

namespace {

// Records told apart by their steps: record i has i + 1.
Ref<VLDBlend> numberedBlend(std::size_t members) {
    // The lines lie 10 apart and the spacing stays manual, so drawing leaves the numbered counts
    // as they are. The numbers are written after the members are in, since adding members changes
    // the list of records.
    std::vector<Ref<VLDGraphic>> graphics;
    for (std::size_t i = 0; i < members; ++i)
        graphics.push_back(
            pathGraphic(polyline({{0, 10.0 * i}, {10, 10.0 * i}}), {nullptr, platform::Color::black(), 1}));
    const Ref<VLDBlend> blend = blendOf(graphics, 1);
    for (std::size_t i = 0; i < members; ++i)
        blend->blendSpec()->mutableBlendSpecRecs()[i]->setBlendSteps(static_cast<std::int64_t>(i) + 1);
    return blend;
}

// Lists the counts in record order. There is a record per member, so the last one belongs to no
// interval of its own.
std::vector<std::int64_t> recordSteps(const VLDBlend& blend) {
    std::vector<std::int64_t> steps;
    for (const Ref<VLDBlendSpecRec>& rec : blend.blendSpec()->blendSpecRecs())
        steps.push_back(rec->blendSteps());
    return steps;
}

// Keeps the step count the record holds at the moment of the call, so a later change to the record
// does not alter what was heard. The visible flag is the test's to set.
class FakeBlendPanel final : public BlendPanelHooks {
public:
    bool blendPanelVisible() const override { return visible; }
    void syncIfNecessaryFromBlend(const VLDBlend&, const VLDBlendSpecRec& rec) override {
        asked.push_back(rec.blendSteps());
    }
    bool visible = true;
    std::vector<std::int64_t> asked;
};

} // namespace

// Records follow the member list: a removal takes the member's record while three members remain, an
// insertion takes a copy of record 0 just before the new member.
TEST(VLDBlend, MemberChangesKeepARecordPerMember) {
    // With insert unset, index is the member to remove; steps lists the counts the records must
    // hold afterwards.
    struct Case {
        const char* name;
        std::size_t members;
        bool insert;
        std::size_t index;
        std::vector<std::int64_t> steps;
    };
    // Four members start with 1, 2, 3, 4. Removing index 1 takes the 2. With three members,
    // removing one leaves two and all three records stay. An insertion at 2 puts the copy of
    // record 0 at position 1, giving 1, 1, 2, 3, 4, which is also what an insertion at 0 gives; a
    // copy placed at 2 would give 1, 2, 1, 3, 4.
    const Case cases[] = {
        {"the second of four goes", 4, false, 1, {1, 3, 4}},
        {"the middle of three goes: two remain", 3, false, 1, {1, 2, 3}},
        {"an index past the records", 4, false, 7, {1, 2, 3, 4}},
        {"inserted at 2 of four", 4, true, 2, {1, 1, 2, 3, 4}},
        {"inserted at 0 of four", 4, true, 0, {1, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        const Ref<VLDBlend> blend = numberedBlend(c.members);
        if (c.insert)
            blend->groupInsertGraphic(pathGraphic(polyline({{0, 0}, {5, 5}}), {}), c.index);
        else
            blend->groupRemoveGraphicAtIndex(c.index);
        EXPECT_EQ(recordSteps(*blend), c.steps) << c.name;
    }
    // A blend stored with fewer records than members draws every interval with master copies.
    const Ref<VLDBlend> short_ = numberedBlend(3);
    // One record is left for three members, so the second interval has none until drawing fills
    // the list up.
    short_->blendSpec()->mutableBlendSpecRecs().resize(1);
    drawn(*short_);
    ASSERT_EQ(short_->blendSpec()->blendSpecRecs().size(), 3u);
    EXPECT_TRUE(short_->blendSpec()->blendSpecRecs()[1]->blendPathCache())
        << "the second interval has its own";
}

// Converting to paths gives one path per step and the last member, each painted as the step was; a
// blend changed since it was drawn is generated first.
TEST(VLDBlend, ConvertsToPathsPaintedAsTheSteps) {
    const Ref<const platform::Color> red = platform::Color::deviceRGB(1, 0, 0);
    const Ref<const platform::Color> blue = platform::Color::deviceRGB(0, 0, 1);
    std::vector<Ref<VLDGraphic>> members;
    // The three triangles are red, blue and red with widths 1, 2 and 3, and stand at 0, 100 and
    // 200, so position, width and colour all change along the first interval.
    for (int i = 0; i < 3; ++i) {
        const Ref<VLDBezier> member =
            pathGraphic(polyline({{0, 0}, {10, 0}, {10, 10}}, true), {nullptr, i == 1 ? blue : red, 1.0 + i});
        // The graphic holds a finished style, so the winding rule is changed in a mutable copy
        // that is then turned into a style and set again.
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*member->graphicStyle());
        style->setVLDWindingRule(kWindingRuleEvenOdd);
        member->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        // The path is moved in place, before the blend takes the member, so no kept steps can be
        // out of date.
        movePathWithVector(*member->bezPath(), {100.0 * i, 0});
        members.push_back(member);
    }
    const Ref<VLDBlend> blend = blendOf(members, 5);
    EXPECT_TRUE(blend->acceptsConvertToClass(VLDBezier::kClassName));
    EXPECT_FALSE(blend->acceptsConvertToClass(VLDLine::kClassName)) << "the members are no lines";
    EXPECT_FALSE(blend->acceptsConvertToClass(VLDBlend::kClassName));
    // A class that is not accepted gives an empty list, not the blend itself.
    EXPECT_TRUE(blend->convertToClass(VLDBlend::kClassName).empty());

    // The order matters: the second pass relies on the first having left kept steps, which
    // didChange then drops, so the conversion has to generate them itself.
    for (const bool drawnFirst : {true, false}) {
        SCOPED_TRACE(drawnFirst ? "drawn" : "changed since drawn");
        if (drawnFirst)
            drawn(*blend);
        else
            blend->didChange();
        const std::vector<Ref<VLDGraphic>> paths = blend->convertToClass(VLDBezier::kClassName);
        // Two intervals of 5 steps and the last member make 11; the middle member appears once, as
        // step 0 of the second interval.
        ASSERT_EQ(paths.size(), 11u);
        for (std::size_t k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            const VLDGraphicStyle& style = *paths[k]->graphicStyle();
            EXPECT_EQ(paths[k]->className(), VLDBezier::kClassName);
            // Within the first interval step k lies at k / 5. Step 4 has width 1.8, blue 0.8 and
            // its left edge at 80. The fill stays off, as neither member has one.
            EXPECT_NEAR(style.lineWidth(), 1 + k / 5.0, 1e-9);
            EXPECT_NEAR(style.lineColor()->blueComponent(), k / 5.0, 1e-6);
            EXPECT_FALSE(style.drawsFill());
            EXPECT_EQ(style.vldWindingRule(), kWindingRuleEvenOdd);
            EXPECT_NEAR(paths[k]->bezPath()->bounds().origin.x, 20.0 * k, 1e-9);
        }
        EXPECT_NEAR(paths[10]->bezPath()->bounds().origin.x, 200, 1e-9) << "the last member";
        EXPECT_NEAR(paths[10]->graphicStyle()->lineWidth(), 3, 1e-9);
    }

    // What a blend can become depends on its members: two lines allow the conversion that the
    // triangles above refused.
    const Ref<VLDBlend> lines = blendOf({platform::make<VLDLine>(), platform::make<VLDLine>()}, 2);
    EXPECT_TRUE(lines->acceptsConvertToClass(VLDLine::kClassName));
}

// While the blend panel shows and highlighters are on, the current member's vertices are handles and
// the inner frame takes its line colour at alpha 0.4; the panel hears of automatic counts.
TEST(VLDBlend, PanelShowsTheCurrentMembersVerticesAndHearsOfAutomaticCounts) {
    const Ref<VLDBlend> blend =
        blendOf({pathGraphic(polyline({{0, 0}, {10, 0}, {10, 10}}),
                             {nullptr, platform::Color::deviceRGB(0, 1, 0), 1}),
                 pathGraphic(polyline({{50, 0}, {60, 0}}), {nullptr, platform::Color::black(), 1})},
                3);
    FakeDocument document;
    // Both conditions are needed for the vertex handles; this one stays on while the panel's
    // visibility is switched below.
    document.highlights = true;
    blend->setGraphicDocument(&document);
    blend->setLastTickledMember(0);
    FakeBlendPanel panel;
    // The hooks are installed for the whole program and point to a local object, so they are taken
    // out again at the end of the test.
    installBlendPanelHooks(&panel);
    // Draws into a new context for each state, so the two logs differ by what the panel's
    // visibility adds.
    const auto handles = [&](bool visible) {
        panel.visible = visible;
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        blend->groupDrawHandlesInView(*context, kGroupEditFixed);
        return context->log();
    };
    const std::vector<std::string> shown = handles(true);
    const std::vector<std::string> hidden = handles(false);
    // One handle is drawn alone to learn how many log lines it takes, so the comparison does not
    // depend on how a handle is painted. The current member has three vertices, hence three times
    // that number.
    const Ref<platform::RecordingGraphicsContext> one = platform::RecordingGraphicsContext::context();
    blend->drawHandleAtPoint(*one, {0, 0});
    EXPECT_EQ(shown.size(), hidden.size() + 3 * one->log().size()) << "a handle per vertex";
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& line) {
        return line.find("rgba(0, 1, 0, 0.4)") != std::string::npos;
    }));

    blend->blendSpec()->mutableBlendSpecRecs()[0]->setBlendSpacing(kBlendSpacingAuto);
    drawn(*blend);
    // The sole interval is automatic, so the panel hears once. Its visible flag is still false
    // from the second handles call, so this notice does not wait for the panel to show.
    EXPECT_EQ(panel.asked.size(), 1u);
    installBlendPanelHooks(nullptr);
}

// A stored count is used as it stands, so a file's is held to what the panel takes.
TEST(VLDBlendSpec, StoredStepCountsAreHeldToThePanelsLimit) {
    const Ref<VLDBlendSpecRec> rec = platform::make<VLDBlendSpecRec>();
    rec->loadPropertyListRepresentation(blendDict({{"BlendSteps", text("2147483647")}}));
    EXPECT_EQ(rec->blendSteps(), kBlendMaxSteps);
    // The limit works on large counts alone; a negative one is kept as stored.
    rec->loadPropertyListRepresentation(blendDict({{"BlendSteps", text("-4")}}));
    EXPECT_EQ(rec->blendSteps(), -4) << "no steps draw nothing";

    // A stored blend of three members with one hostile record draws in bounded steps, the members
    // beyond the records with master copies.
    const Ref<VLDBlend> stored = numberedBlend(3);
    // The stored form is copied and just its records are replaced, so scope, order and master stay
    // those of a working blend.
    platform::PlistDictionary records = *stored->blendSpec()->propertyListRepresentation().asDictionary();
    records.set("BlendSpecRecords",
                PlistValue::array(platform::PlistArray{
                    blendDict({{"BlendSteps", text("2147483647")}, {"BlendSpacing", text("Manual")}})}));
    stored->blendSpec()->loadPropertyListRepresentation(PlistValue::dictionary(records));
    // Loading takes the one stored record as it is and does not add to it; the list grows to three
    // in the draw that follows.
    ASSERT_EQ(stored->blendSpec()->blendSpecRecs().size(), 1u);
    drawn(*stored);
    ASSERT_EQ(stored->blendSpec()->blendSpecRecs().size(), 3u);
    // The size is the limit itself, without one more for a last member: that one is kept with the
    // final interval, and this is the first of two.
    EXPECT_EQ(stored->blendSpec()->blendSpecRecs()[0]->blendPathCache()->size(),
              static_cast<std::size_t>(kBlendMaxSteps));
}
