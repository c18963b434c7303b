/*
 * Checks how an angle dimension measures, drags, glues, draws and stores itself. It measures the
 * sweep between an arm, from centre to tip, and a reference line, and a spinner given in degrees
 * from the arm picks which of the two sweeps is reported. The tests build a free dimension from
 * two points, or glue its ends to a polyline in a document, and then drag knobs, rebuild the text
 * or read a property list back. Order matters: settings come before the rebuild that lays out the
 * text, and the flags for the helper lines stay cleared until a first draw.
 */
#include "annotations/VLDAngleDimension.h"

#include "annotations/VLDDimension.h"
#include "attributes/VLDConnectorSpec.h"
#include "document/DocumentFakes.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "model/GraphicReports.h"
#include "shapes/VLDPath.h"

#include "platform/BezierPath.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

using platform::BezierPath;
using platform::PathElement;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// The first point opens the path and the others are joined to it by lines, so the result is one
// open subpath. Two equal points still give two elements, as for a dimension whose centre and tip
// coincide.
Ref<BezierPath> angleDimensionPolyline(std::initializer_list<Point> points) {
    const Ref<BezierPath> path = BezierPath::path();
    bool first = true;
    for (Point p : points) {
        if (first)
            path->moveTo(p);
        else
            path->lineTo(p);
        first = false;
    }
    return path;
}

// A free angle dimension: centre C, tip T; the reference runs along the attach spinner (angle 0).
Ref<VLDAngleDimension> freeAngle(Point c, Point t) {
    // The dimension is put in no document and glued to nothing, so its ends stay at the given
    // points.
    const Ref<VLDAngleDimension> made = platform::make<VLDAngleDimension>();
    made->setBezPath(angleDimensionPolyline({c, t}));
    return made;
}

// A subpath begins with its moveTo, so the count tells a whole arc from a broken one: 1 for a
// single piece, 2 when a gap splits it.
int moves(const BezierPath& path) {
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i) == PathElement::moveTo ? 1 : 0;
    return count;
}

} // namespace

// The spinner is an offset from the arm, not a direction of its own. With the arm at 90 degrees,
// 315 means 45 back from it, which lies inside the short sweep from the reference, so 90 is
// reported. A spinner of 45 lies at 135 degrees, in the rest of the turn, and gives 270.
TEST(VLDAngleDimension, TheSenseSpinnerPicksWhichSweepIsReported) {
    struct Case {
        double spinner;
        std::int32_t code;
        double value;
        std::int32_t kind;
    };
    // Reference 0, arm 90 degrees.
    const Case cases[] = {
        {45, kReportDegrees, 270, kReportDegrees},
        {315, kReportDegrees, 90, kReportDegrees},
        {315, kReportRadians, kPi / 2, kReportRadians},
        {45, kReportAuto, 270, kReportDegrees},
    };
    for (const Case& c : cases) {
        const Ref<VLDAngleDimension> made = freeAngle({0, 0}, {0, 100});
        made->setClockwiseSpinnerAngle(c.spinner);
        // The code is set on the dimension's own annotation. Auto resolves to degrees, so the kind
        // reported can differ from the code set here.
        made->dimension()->setDimensionReport(c.code);
        // The annotation's code decides, whatever is asked.
        const std::vector<VLDReportInfo> infos = made->dimensionReportInfos(kReportLength);
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_NEAR(infos[0].reportValue, c.value, 1e-9) << c.spinner << " " << c.code;
        EXPECT_EQ(infos[0].dimensionReport, c.kind);
    }
    const Ref<VLDAngleDimension> made = freeAngle({0, 0}, {0, 100});
    for (const std::int32_t code : {kReportAuto, kReportDegrees, kReportRadians})
        EXPECT_TRUE(made->supportsDimensionReport(code));
    // A braced list in a range-for must deduce to one element type, hence the explicit
    // std::int32_t beside a plain number.
    for (const std::int32_t code : {std::int32_t{kReportLength}, std::int32_t{kReportSlope}, 600})
        EXPECT_FALSE(made->supportsDimensionReport(code));
}

// The offset from the arm is taken the shorter way round before it is limited: 200 degrees is 160
// the other way, so it is held at 60 on that side and stored as 300, not as 60. Stored offsets lie
// in one positive turn, so 10 degrees back becomes 350.
TEST(VLDAngleDimension, SpinnerDragsStayWithinSixtyDegreesOfTheArm) {
    struct Case {
        double awayDegrees;
        double stored;
    };
    const Case cases[] = {{90, 60}, {200, 300}, {300, 300}, {30, 30}, {-10, 350}};
    for (const Case& c : cases) {
        const Ref<VLDAngleDimension> made = freeAngle({0, 0}, {100, 0});
        // The drag is measured round the arc radius knob, not round the dimension's centre, so the
        // dragged point is placed 20 away from that knob in the wanted direction.
        const Point hub = made->arcRadiusKnobPoint();
        const double direction = made->endAngleDimension() + degreesToRadians(c.awayDegrees);
        made->setClockwiseSpinnerAngleFromKnobPoint(
            {hub.x + 20 * std::cos(direction), hub.y + 20 * std::sin(direction)});
        EXPECT_NEAR(made->clockwiseSpinnerAngle(), c.stored, 1e-9) << c.awayDegrees;
    }
}

// A knob's vector is its movement from where it stands, and the fractions are parts of the arm's
// length. The arm is 100 long and the arc starts at 0.75 of it, so 25 inwards leaves 50, a
// fraction of 0.5.
TEST(VLDAngleDimension, KnobDragsSetRadiusAndAttachSpinner) {
    const Ref<VLDAngleDimension> made = freeAngle({0, 0}, {100, 0});
    Point vector{-25, 0};
    EXPECT_EQ(made->resizeByMovingKnob(VLDAngleDimension::kArcRadiusKnob, &vector, 0),
              VLDAngleDimension::kArcRadiusKnob);
    EXPECT_DOUBLE_EQ(made->arcRadiusFraction(), 0.5);
    // Shift on a free centre: 22.5 degrees is a half step and goes up.
    const Point knob = made->attachSpinnerKnobPoint();
    // The steps are 15 degrees, so 22.5 is one and a half of them and rounds to 30. Snapping turns
    // the knob but keeps its distance: 50 from the centre on an arm of 100 gives the fraction 0.5.
    const double half = degreesToRadians(22.5);
    Point turn = Point{50 * std::cos(half), 50 * std::sin(half)} - knob;
    made->resizeByMovingKnob(VLDAngleDimension::kAttachKnob, &turn, VLDAngleDimension::kShiftKeyMask);
    EXPECT_NEAR(radiansToDegrees(made->attachSpinnerAngle()), 30, 1e-9);
    EXPECT_DOUBLE_EQ(made->attachSpinnerRadiusFraction(), 0.5);
    // Coinciding points: no arm to measure against, the fractions stay.
    const Ref<VLDAngleDimension> flat = freeAngle({5, 5}, {5, 5});
    // With centre and tip both at (5, 5) the arm has no length to divide by, so the defaults 0.75
    // and 0.25 remain.
    flat->setArcRadiusFractionFromKnobPoint({40, 5});
    flat->setAttachSpinnerFromKnobPoint({40, 5}, 0);
    EXPECT_DOUBLE_EQ(flat->arcRadiusFraction(), 0.75);
    EXPECT_DOUBLE_EQ(flat->attachSpinnerRadiusFraction(), 0.25);
    EXPECT_DOUBLE_EQ(flat->endAngleDimension(), 0);
}

// The centre lands on the corner (100, 100), where two edges meet, and the tip on the polyline's
// end (200, 0). The edge making the larger angle with the arm becomes the reference: 135 degrees
// to the left one against 45 to the one going up.
TEST(VLDAngleDimension, AVertexCentreWithTheTipOnTheSamePolylineTakesTheOtherEdge) {
    registerGraphicClasses();
    const Ref<VLDDocument> document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
    VLDLayer& layer = *document->layers()[0];
    const Ref<VLDPath> route = platform::make<VLDPath>();
    route->setBezPath(angleDimensionPolyline({{0, 100}, {100, 100}, {100, 0}, {200, 0}}));
    document->insertGraphicIntoLayer(route, 0, &layer);
    route->makeBoundsValid();
    const Ref<VLDAngleDimension> made = platform::make<VLDAngleDimension>();
    // The spec is changed on a copy and handed back before the ends are moved, because the moves
    // do the gluing and must find these settings in place.
    Ref<VLDConnectorSpec> spec = made->connectorSpec().copy();
    spec->setConnectorResolution(kConnectorResolutionHalves);
    spec->setDynamicSnapDistance(false);
    spec->setSnapDistance(10);
    spec->setConnectCenter(false);
    made->connectionTargetRecord().setConnectorSpec(spec);
    // Both ends start 100 away from the nearest point of the route, far beyond the snap distance
    // of 10, so it is the moves below that bring them within reach.
    made->setBezPath(angleDimensionPolyline({{0, 0}, {0, 0}}));
    document->insertGraphicIntoLayer(made, 1, &layer);
    made->movePointAtIndex(0, Point{100, 100});
    made->movePointAtIndex(1, Point{200, 0});
    ASSERT_EQ(made->startAttachGraphic(), route.get());
    ASSERT_EQ(made->endAttachGraphic(), route.get());
    ASSERT_TRUE(made->startAttachedToVertex());
    EXPECT_FALSE(made->bothEndsAttachedToSameSegment());
    EXPECT_FALSE(made->choicePossibleForReferenceEndPoint());
    // The arm runs up and right; the edge to the left differs more from it than the edge up.
    const Point end = made->angleReferenceEndPoint();
    // The point (50, 100) is the middle of the edge from (100, 100) to (0, 100).
    EXPECT_NEAR(end.x, 50, 1e-9);
    EXPECT_NEAR(end.y, 100, 1e-9);
    EXPECT_NE(made->knobUnderPoint(made->attachSpinnerKnobPoint()), VLDAngleDimension::kAttachKnob);
    // The draw works out both flags, which are cleared until then. The attach flag turning true
    // shows that it ran, so the NO for the reference path is a result and not just the initial
    // state.
    platform::RecordingGraphicsContext context;
    made->drawWithRect(context, platform::makeRect(-1000, -1000, 3000, 3000),
                       VLDColorModification::noColorMod());
    EXPECT_FALSE(made->shouldDrawReferencePath());
    EXPECT_TRUE(made->shouldDrawAttachPath());
    EXPECT_EQ(made->propertyListRepresentation()["ShouldDrawReferencePath"].stringValue(), "NO");
}

// A gap needs a format that breaks the line, a void above zero and a wide enough sweep. The first
// case has all three, and each later one takes a single condition away.
TEST(VLDAngleDimension, TheArcBreaksAroundTheTextOnlyWhenItMay) {
    struct Case {
        const char* name;
        double tipDegrees;
        std::int32_t format;
        double voidSpace;
        int moves;
    };
    const Case cases[] = {
        {"broken", 90, VLDAnnotation::kFormatDimension, 2, 2},
        {"within two degrees", 1.5, VLDAnnotation::kFormatDimension, 2, 1},
        {"format along", 90, VLDAnnotation::kFormatAlong, 2, 1},
        {"no void", 90, VLDAnnotation::kFormatDimension, 0, 1},
    };
    for (const Case& c : cases) {
        const double t = degreesToRadians(c.tipDegrees);
        // The arm is 400 long, so at the default fraction of 0.75 the arc has a radius of 300 and
        // its quarter turn is about 471 long, which leaves ample room for the text.
        const Ref<VLDAngleDimension> made = freeAngle({0, 0}, {400 * std::cos(t), 400 * std::sin(t)});
        made->setClockwiseSpinnerAngle(315);
        made->dimension()->setAnnotationFormat(c.format);
        made->dimension()->setDimensionVoid(c.voidSpace);
        // Lays out the text with the settings just made. The assertion after it matters because
        // text without width could leave the arc in one piece for the wrong reason.
        made->rebuildAutoDimension(false);
        ASSERT_GT(made->dimension()->exactEnclosingRect().size.width, 0) << c.name;
        EXPECT_EQ(moves(*made->bezPathForDrawing()), c.moves) << c.name;
        EXPECT_EQ(moves(*made->arcPath()), 1) << c.name << ": the kept arc is whole";
    }
}

// Stored form

TEST(VLDAngleDimension, SavedBeforeItsFirstDrawItWritesClearedFlagsAndAngles) {
    registerGraphicClasses();
    const Ref<VLDAngleDimension> made = freeAngle({0, 0}, {0, 100});
    made->setClockwiseSpinnerAngle(315);
    // Nothing has been drawn yet, so both angles are written as 0 although the arm stands at 90
    // degrees. The spinner is a setting and is written as it was set.
    const PlistValue stored = made->propertyListRepresentation();
    EXPECT_EQ(stored["ShouldDrawReferencePath"].stringValue(), "NO");
    EXPECT_EQ(stored["ShouldDrawAttachPath"].stringValue(), "NO");
    EXPECT_DOUBLE_EQ(stored["StartAngle"].doubleValue(), 0);
    EXPECT_DOUBLE_EQ(stored["EndAngle"].doubleValue(), 0);
    const Ref<VLDAngleDimension> read = platform::make<VLDAngleDimension>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_DOUBLE_EQ(read->clockwiseSpinnerAngle(), 315);
    const Ref<VLDGraphic> copied = made->copy();
    EXPECT_DOUBLE_EQ(static_cast<VLDAngleDimension&>(*copied).clockwiseSpinnerAngle(), 315);
}

// What is no number or infinite falls back to a default, 45 for the spinner and 0 for the start
// angle. A finite fraction is held between 0 and 1000, and a huge angle is brought into one turn.
TEST(VLDAngleDimension, StoredValuesThatAreNoNumberOrHugeAreHeld) {
    registerGraphicClasses();
    PlistValue stored = freeAngle({0, 0}, {0, 100})->propertyListRepresentation();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    stored.set("ClockwiseSpinnerAngle", PlistValue::real(nan));
    stored.set("ArcRadiusFraction", PlistValue::string("1e308"));
    stored.set("AttachSpinnerAngle", PlistValue::real(1e300));
    stored.set("AttachSpinnerRadiusFraction", PlistValue::real(-5));
    stored.set("StartAngle", PlistValue::real(std::numeric_limits<double>::infinity()));
    const Ref<VLDAngleDimension> read = platform::make<VLDAngleDimension>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_DOUBLE_EQ(read->clockwiseSpinnerAngle(), 45);
    EXPECT_LE(read->arcRadiusFraction(), 1000);
    // This angle is in radians, unlike the clockwise spinner's degrees, so one turn ends at 2 *
    // kPi.
    EXPECT_GE(read->attachSpinnerAngle(), 0);
    EXPECT_LT(read->attachSpinnerAngle(), 2 * kPi);
    EXPECT_DOUBLE_EQ(read->attachSpinnerRadiusFraction(), 0);
    EXPECT_DOUBLE_EQ(read->startAngle(), 0);
    // It still measures and draws.
    platform::RecordingGraphicsContext context;
    read->drawWithRect(context, platform::makeRect(-1000, -1000, 3000, 3000),
                       VLDColorModification::noColorMod());
    EXPECT_EQ(read->dimensionReportInfos(kReportAuto).size(), 1u);
}

// Neither candidate is in a document and the two differ in kind, a dimension being refused where a
// plain path is allowed.
TEST(VLDAngleDimension, ItGluesToNoOtherAngleDimension) {
    const Ref<VLDAngleDimension> made = freeAngle({0, 0}, {0, 100});
    const Ref<VLDAngleDimension> other = freeAngle({50, 0}, {0, 100});
    const Ref<VLDPath> route = platform::make<VLDPath>();
    route->setBezPath(angleDimensionPolyline({{0, 0}, {100, 0}}));
    EXPECT_FALSE(made->connectionAllowedToGraphic(*other));
    EXPECT_TRUE(made->connectionAllowedToGraphic(*route));
}
