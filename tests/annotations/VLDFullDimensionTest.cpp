#include "annotations/VLDExternalDimension.h"

#include "annotations/VLDDimension.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/DocumentFakes.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicReports.h"
#include "shapes/VLDRectangle.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using platform::BezierPath;
using platform::PathElement;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A two-point dimension of class Kind with the factory witness lengths (size 100, standoff 4, overhang 8).
template <class Kind = VLDFullDimension> Ref<Kind> dimensionBetween(Point p0, Point p1) {
    const Ref<Kind> made = platform::make<Kind>();
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo(p0);
    line->lineTo(p1);
    made->setBezPath(line);
    made->setDimensionSize(100);
    made->setDimensionStandoff(4);
    made->setDimensionOverhang(8);
    made->rebuildDimensionText();
    return made;
}

void expectPoint(Point actual, Point expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

std::vector<Point> pathPoints(const BezierPath& path, std::vector<PathElement>* kinds) {
    std::vector<Point> points;
    Point at[3];
    for (int i = 0; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i, at);
        kinds->push_back(kind);
        points.push_back(at[0]);
    }
    return points;
}

std::string fullDimensionTextOf(const VLDFullDimension& dimension) {
    return dimension.dimension()->annotateText()->utf8String();
}

// A drawing with one active layer and a window whose half handle width is 2 and hit distance 4.
struct DimensionDrawing {
    DimensionDrawing() {
        registerGraphicClasses();
        document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
    }
    Ref<VLDRectangle> rect(double x, double y, double w, double h) {
        Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
        shape->bezCreateWithRect(platform::makeRect(x, y, w, h));
        insert(shape);
        return shape;
    }
    void insert(const Ref<VLDGraphic>& graphic) {
        VLDLayer& layer = *document->layers()[0];
        document->insertGraphicIntoLayer(graphic, layer.layerGraphics().size(), &layer);
        graphic->makeBoundsValid();
    }
    VLDLayer& layer() { return *document->layers()[0]; }

    FakeDocumentAppHooks services;
    Ref<VLDDocument> document;
};

} // namespace

// Geometry and measure

TEST(VLDFullDimension, WitnessLinesRiseAboveASegmentDrawnToTheRight) {
    const Ref<VLDFullDimension> made = dimensionBetween({0, 0}, {100, 0});
    expectPoint(made->aRefStart(), {0, -4}, "aRefStart");
    expectPoint(made->aRefEnd(), {0, -100}, "aRefEnd");
    expectPoint(made->aRefPoint(), {0, -92}, "aRefPoint");
    expectPoint(made->bRefStart(), {100, -4}, "bRefStart");
    expectPoint(made->bRefPoint(), {100, -92}, "bRefPoint");
    const std::vector<VLDReportInfo> reports = made->dimensionReportInfos(kReportAuto);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_DOUBLE_EQ(reports[0].reportValue, 100);
    EXPECT_EQ(reports[0].dimensionReport, kReportPosition);
    EXPECT_FALSE(reports[0].reportPrefix);
    EXPECT_EQ(made->dimensionReportInfos(kReportLength).size(), 1u);
    // Without a layer the default drawing scale writes centimetres: 100 points.
    EXPECT_EQ(fullDimensionTextOf(*made), "3.528");
}

TEST(VLDFullDimension, OtherReportCodesMeasureNothingAndTheTextReadsNA) {
    const Ref<VLDFullDimension> made = dimensionBetween({0, 0}, {100, 0});
    for (std::int32_t code : {kReportFree, kReportBounds, kReportDiameter, kReportArea, kReportRadians}) {
        EXPECT_TRUE(made->dimensionReportInfos(code).empty()) << code;
        EXPECT_FALSE(made->supportsDimensionReport(code)) << code;
    }
    made->dimension()->setDimensionReport(kReportDiameter);
    made->rebuildDimensionText();
    EXPECT_EQ(fullDimensionTextOf(*made), "NA");
}

TEST(VLDFullDimension, TheLimitingSettersKeepTheWitnessLineWhole) {
    const DimensionDrawing drawing;
    struct Case {
        const char* name;
        void (VLDFullDimension::*set)(double);
        double value;
        double size, standoff, overhang;
    };
    using D = VLDFullDimension;
    // Half handle width 2: a size within 2 of the standoff is refused.
    const Case cases[] = {
        {"negative overhang", &D::checkAndSetDimensionOverhang, -3, 100, 4, 0},
        {"overhang past the size", &D::checkAndSetDimensionOverhang, 500, 100, 4, 96},
        {"negative standoff", &D::checkAndSetDimensionStandoff, -1, 100, 0, 8},
        {"standoff past the size", &D::checkAndSetDimensionStandoff, 500, 100, 92, 8},
        {"size lowers the overhang", &D::checkAndSetDimensionSize, 10, 10, 4, 6},
        {"size too near the standoff", &D::checkAndSetDimensionSize, 5, 12, 4, 8},
        {"negative size", &D::checkAndSetDimensionSize, -40, 12, 4, 8},
        {"plain size", &D::checkAndSetDimensionSize, 30, 30, 4, 8},
        {"not a number", &D::checkAndSetDimensionSize, kNaN, 100, 4, 8},
        {"infinite standoff", &D::checkAndSetDimensionStandoff, INFINITY, 100, 4, 8},
    };
    for (const Case& c : cases) {
        const Ref<VLDFullDimension> made = dimensionBetween({0, 0}, {100, 0});
        const_cast<DimensionDrawing&>(drawing).insert(made);
        ((*made).*c.set)(c.value);
        EXPECT_DOUBLE_EQ(made->dimensionSize(), c.size) << c.name;
        EXPECT_DOUBLE_EQ(made->dimensionStandoff(), c.standoff) << c.name;
        EXPECT_DOUBLE_EQ(made->dimensionOverhang(), c.overhang) << c.name;
    }
}

TEST(VLDFullDimension, KnobsSetTheLengthsByPlainDistances) {
    struct Case {
        const char* name;
        std::int64_t knob;
        Point vector;
        double size, standoff, overhang;
        Point moved;
    };
    const Case cases[] = {
        {"standoff", VLDFullDimension::kStandoffKnob, {0, -6}, 100, 10, 8, {0, -6}},
        // Past the size knob: the distance to it is taken, so the reference point moves inward.
        {"reference past the end", VLDFullDimension::kReferenceKnob, {0, -20}, 100, 4, 12, {0, 4}},
        {"size", VLDFullDimension::kSizeKnob, {0, 50}, 50, 4, 8, {0, 50}},
    };
    DimensionDrawing drawing;
    for (const Case& c : cases) {
        const Ref<VLDFullDimension> made = dimensionBetween({0, 0}, {100, 0});
        drawing.insert(made);
        Point vector = c.vector;
        EXPECT_EQ(made->resizeByMovingKnob(c.knob, &vector, 0), c.knob) << c.name;
        EXPECT_DOUBLE_EQ(made->dimensionSize(), c.size) << c.name;
        EXPECT_DOUBLE_EQ(made->dimensionStandoff(), c.standoff) << c.name;
        EXPECT_DOUBLE_EQ(made->dimensionOverhang(), c.overhang) << c.name;
        expectPoint(vector, c.moved, c.name);
        EXPECT_EQ(made->knobUnderPoint(made->pointForKnob(c.knob)), c.knob) << c.name;
    }
}

// The dimension line around the text

TEST(VLDFullDimension, TheDimensionLineIsCutAroundTheTextOnlyWhenTheTextSitsInIt) {
    struct Case {
        const char* name;
        std::int32_t format;
        bool boxLine;
        double pad; // 0: unbroken
    };
    const Case cases[] = {
        {"box draws its line", VLDAnnotation::kFormatDimension, true, 8},
        {"box without line", VLDAnnotation::kFormatDimension, false, 4},
        {"text along the line", VLDAnnotation::kFormatAlong, true, 0},
    };
    for (const Case& c : cases) {
        const Ref<VLDFullDimension> made = dimensionBetween({0, 0}, {300, 0});
        VLDDimension& text = *made->dimension();
        text.setAnnotationFormat(c.format);
        text.setDimensionVoid(4);
        Ref<VLDMutableGraphicStyle> box = VLDMutableGraphicStyle::withGraphicStyle(*text.dimensionBoxStyle());
        box->setDrawsLine(c.boxLine);
        text.setDimensionBoxStyle(VLDGraphicStyle::withGraphicStyle(*box));
        made->rebuildDimensionText();
        const Rect t = text.exactEnclosingRect();
        ASSERT_GT(t.size.width, 0) << c.name;
        std::vector<PathElement> kinds;
        const std::vector<Point> points = pathPoints(*made->bezPathForDrawing(), &kinds);
        if (c.pad == 0) {
            EXPECT_EQ(kinds.size(), 2u) << c.name;
            continue;
        }
        ASSERT_EQ(kinds.size(), 4u) << c.name;
        EXPECT_EQ(kinds[2], PathElement::moveTo) << c.name;
        expectPoint(points[0], {0, -92}, c.name);
        expectPoint(points[1], {t.origin.x - c.pad, -92}, c.name);
        expectPoint(points[2], {t.origin.x + t.size.width + c.pad, -92}, c.name);
        expectPoint(points[3], {300, -92}, c.name);
    }
}

TEST(VLDFullDimension, AnEndInsideTheTextDrawsOnlyThePartOutsideIt) {
    const Ref<VLDFullDimension> made = dimensionBetween({0, 0}, {300, 0});
    made->dimension()->setAnnotatePosition(0);
    made->rebuildDimensionText();
    const Rect t = made->dimension()->exactEnclosingRect();
    ASSERT_TRUE(platform::pointInRect(made->aRefPoint(), t)) << "the text is not over end A";
    std::vector<PathElement> kinds;
    const std::vector<Point> points = pathPoints(*made->bezPathForDrawing(), &kinds);
    // The line starts where it leaves the text (a move after the first move replaces it).
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0], PathElement::moveTo);
    expectPoint(points[0], {t.origin.x + t.size.width, -92}, "where the line starts");
    expectPoint(points[1], {300, -92}, "end B");
}

// Hit test, bounds, defaults

TEST(VLDFullDimension, WitnessLinesTextAndKnobsHitButOpenSpaceDoesNot) {
    DimensionDrawing drawing;
    const Ref<VLDFullDimension> made = dimensionBetween({0, 0}, {100, 0});
    drawing.insert(made);
    made->rebuildDimensionText();
    made->makeBoundsValid();
    EXPECT_TRUE(made->graphicIsUnderPoint({101, -50})) << "near witness line B";
    EXPECT_TRUE(made->graphicIsUnderPoint({-2, -30})) << "near witness line A";
    EXPECT_FALSE(made->graphicIsUnderPoint({50, -40})) << "between the witness lines";
    EXPECT_FALSE(made->graphicIsUnderPoint({50, 40})) << "below the measured points";
}

TEST(VLDFullDimension, BoundsHoldTheTextWithoutAWindow) {
    const Ref<VLDFullDimension> made = dimensionBetween({0, 0}, {100, 0});
    made->makeBoundsValid();
    const Rect text = made->dimension()->exactEnclosingRect();
    ASSERT_GT(text.size.width, 0);
    const Rect bounds = made->visibleBounds();
    EXPECT_TRUE(platform::containsRect(bounds, text));
    EXPECT_LE(bounds.origin.y, -100);
    EXPECT_GE(bounds.origin.y + bounds.size.height, 0);
}

TEST(VLDFullDimension, ADimensionBeingCreatedHasBoundsAroundItsFirstPoint) {
    for (const Ref<VLDFullDimension>& made :
         {platform::make<VLDFullDimension>(), Ref<VLDFullDimension>(platform::make<VLDExternalDimension>())}) {
        const Ref<BezierPath> start = BezierPath::path();
        start->moveTo({30, 40});
        made->setBezPath(start);
        made->invalidateBounds();
        // The path graphic's bounds start from the painted ones, which must not ask for these again.
        const Rect bounds = made->visibleBounds();
        EXPECT_TRUE(platform::pointInRect({30, 40}, platform::insetRect(bounds, -1, -1)));
    }
}

TEST(VLDFullDimension, DefaultGraphicsOfAZeroWidthRect) {
    struct Case {
        const char* name;
        Ref<VLDGraphic> made;
        Point from, to;
    };
    const Rect zero = platform::makeRect(10, 20, 0, 0);
    const Case cases[] = {
        {"full", VLDFullDimension::defaultGraphicWithBounds(zero), {10, 95}, {150, 20}},
        {"external", VLDExternalDimension::defaultGraphicWithBounds(zero), {10, 95}, {150, 20}},
        {"top", VLDTopDimension::defaultGraphicWithBounds(zero), {10, 95}, {150, 95}},
        {"bottom", VLDBottomDimension::defaultGraphicWithBounds(zero), {10, 20}, {150, 20}},
        {"left", VLDLeftDimension::defaultGraphicWithBounds(zero), {150, 20}, {150, 95}},
        {"right", VLDRightDimension::defaultGraphicWithBounds(zero), {10, 20}, {10, 95}},
        {"top external", VLDTopExternalDim::defaultGraphicWithBounds(zero), {10, 120}, {60, 120}},
        {"bottom external", VLDBottomExternalDim::defaultGraphicWithBounds(zero), {10, 20}, {60, 20}},
        {"left external", VLDLeftExternalDim::defaultGraphicWithBounds(zero), {110, 20}, {110, 70}},
        {"right external", VLDRightExternalDim::defaultGraphicWithBounds(zero), {10, 20}, {10, 70}},
    };
    for (const Case& c : cases) {
        const auto* dimension = dynamic_cast<const VLDFullDimension*>(c.made.get());
        ASSERT_NE(dimension, nullptr) << c.name;
        expectPoint(dimension->measuredPoint(0), c.from, c.name);
        expectPoint(dimension->measuredPoint(1), c.to, c.name);
    }
}

TEST(VLDFullDimension, CopiesAndTakeOversKeepClassLengthsAndAnAnnotationOfTheirOwn) {
    const Ref<VLDTopDimension> source = dimensionBetween<VLDTopDimension>({0, 50}, {100, 20});
    source->setDimensionSize(60);
    const auto copied = platform::refCast<VLDTopDimension>(source->copy());
    ASSERT_TRUE(copied);
    EXPECT_DOUBLE_EQ(copied->dimensionSize(), 60);
    EXPECT_NE(copied->dimension(), source->dimension());
    copied->setDimensionSize(30);
    EXPECT_DOUBLE_EQ(source->dimensionSize(), 60) << "the copy's annotation is its own";

    const Ref<VLDExternalDimension> external = platform::make<VLDExternalDimension>();
    external->initWithFullDimension(*source);
    EXPECT_NE(external->dimension(), source->dimension());
    EXPECT_DOUBLE_EQ(external->dimensionSize(), 60);
    expectPoint(external->measuredPoint(1), {100, 20}, "end B taken over");
    const std::vector<VLDReportInfo> reports = external->dimensionReportInfos(kReportAuto);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].reportValue, std::hypot(100, 30), 1e-9) << "measured as a free dimension";
}

// Glue

TEST(VLDFullDimension, AnEndNamingAnotherDimensionLetsGoOnRegistration) {
    DimensionDrawing drawing;
    const Ref<VLDRectangle> box = drawing.rect(0, 0, 50, 50);
    const Ref<VLDFullDimension> other = dimensionBetween({200, 0}, {300, 0});
    drawing.insert(other);
    const Ref<VLDFullDimension> made = dimensionBetween({0, 0}, {200, 0});
    drawing.insert(made);
    VLDConnectionTarget& ends = made->connectionTargetRecord();
    ends.setTargetGraphicTagString(box->graphicTagString(), 0);
    ends.setTargetIndex(0, 0);
    ends.setTargetGraphicTagString(other->graphicTagString(), 1);
    ends.setTargetIndex(0, 1);
    made->registerConnectorWithLayer(drawing.layer());
    EXPECT_EQ(ends.targetGraphicOForSpot(0), box.get());
    EXPECT_EQ(ends.targetIndexForSpot(0), 0);
    EXPECT_EQ(ends.targetGraphicOForSpot(1), nullptr);
    EXPECT_EQ(ends.targetIndexForSpot(1), kNoConnectionIndex);
    EXPECT_TRUE(ends.targetGraphicTagStringForSpot(1).empty());
}

TEST(VLDFullDimension, AGluedDimensionFollowsItsTargetAndMeasuresAgain) {
    DimensionDrawing drawing;
    const Ref<VLDRectangle> left = drawing.rect(0, 0, 40, 40);
    const Ref<VLDRectangle> right = drawing.rect(100, 0, 40, 40);
    const Ref<VLDFullDimension> made = platform::make<VLDFullDimension>();
    Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(kConnectorResolutionHalves);
    spec->setDynamicSnapDistance(false);
    spec->setSnapDistance(10);
    spec->setConnectCenter(false);
    made->connectionTargetRecord().setConnectorSpec(spec);
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo({0, 0});
    line->lineTo({0, 0});
    made->setBezPath(line);
    drawing.insert(made);
    made->movePointAtIndex(0, Point{40, 40});
    made->movePointAtIndex(1, Point{100, 40});
    ASSERT_EQ(made->connectionTargetRecord().targetGraphicOForSpot(0), left.get());
    ASSERT_EQ(made->connectionTargetRecord().targetGraphicOForSpot(1), right.get());
    EXPECT_EQ(fullDimensionTextOf(*made), "2.117") << "60 points in centimetres";
    right->makeBoundsValid();
    right->moveBy({30, 0});
    right->didMoveWithVector({30, 0});
    right->didChange();
    expectPoint(made->measuredPoint(1), {130, 40}, "end B followed");
    EXPECT_EQ(fullDimensionTextOf(*made), "3.175") << "90 points in centimetres";
}

TEST(VLDFullDimension, AScaleChangeWritesTheMeasureInTheNewUnits) {
    DimensionDrawing drawing;
    const Ref<VLDFullDimension> made = dimensionBetween({0, 0}, {72, 0});
    drawing.insert(made);
    made->rebuildDimensionText();
    EXPECT_EQ(fullDimensionTextOf(*made), "2.540") << "an inch in centimetres";
    const Ref<VLDScale> before = drawing.layer().vldScale()->copy();
    const Ref<VLDScale> inches = before->copy();
    inches->setUnits(VLDUnits::inches());
    drawing.layer().setVLDScale(inches, *before, false);
    EXPECT_EQ(fullDimensionTextOf(*made), "1.000");
    drawing.document->removeGraphic(made);
    const Ref<VLDScale> meters = before->copy();
    meters->setUnits(VLDUnits::meters());
    drawing.layer().setVLDScale(meters, *inches, false);
    EXPECT_EQ(fullDimensionTextOf(*made), "1.000") << "out of the drawing it no longer listens";
}

// Stored form

TEST(VLDFullDimension, StoredLengthsPassTheLimitingSettersOnReading) {
    struct Case {
        const char* name;
        const char* size;
        const char* standoff;
        double readSize, readStandoff;
    };
    const Case cases[] = {
        {"as written", "60", "6", 60, 6},
        {"negative size", "-5", "4", 12, 4},
        {"standoff past the size", "20", "90", 98, 90},
        {"huge size", "1e300", "4", VLDFullDimension::kLargestStoredLength, 4},
        // Unreadable text reads as 0 and is then limited like any other stored length.
        {"not numbers", "nan", "inf", 8, 0},
    };
    for (const Case& c : cases) {
        const Ref<VLDFullDimension> source = dimensionBetween({0, 0}, {100, 0});
        PlistValue list = source->propertyListRepresentation();
        list.set("VLDDimensionSize", PlistValue::string(c.size));
        list.set("VLDDimensionStandoff", PlistValue::string(c.standoff));
        const Ref<VLDFullDimension> read = platform::make<VLDFullDimension>();
        read->loadPropertyListRepresentation(list);
        EXPECT_DOUBLE_EQ(read->dimensionSize(), c.readSize) << c.name;
        EXPECT_DOUBLE_EQ(read->dimensionStandoff(), c.readStandoff) << c.name;
        EXPECT_GE(read->dimensionSize(), read->dimensionStandoff() + read->dimensionOverhang()) << c.name;
    }
}

// Side dimensions

TEST(VLDSideDimensions, WitnessLinesEndLevelBeyondTheOutermostPoint) {
    struct Case {
        const char* name;
        Ref<VLDFullDimension> made;
        double measure;
        Point aStart, aEnd, aPoint, bStart, bEnd, bPoint;
    };
    const Point p0{0, 50};
    const Point p1{100, 20};
    const Case cases[] = {
        {"top", dimensionBetween<VLDTopDimension>(p0, p1), 100,
         {0, 46}, {0, -80}, {0, -72}, {100, 16}, {100, -80}, {100, -72}},
        {"bottom", dimensionBetween<VLDBottomDimension>(p0, p1), 100,
         {0, 54}, {0, 150}, {0, 142}, {100, 24}, {100, 150}, {100, 142}},
        {"left", dimensionBetween<VLDLeftDimension>(p0, p1), 30,
         {-4, 50}, {-100, 50}, {-92, 50}, {96, 20}, {-100, 20}, {-92, 20}},
        {"right", dimensionBetween<VLDRightDimension>(p0, p1), 30,
         {4, 50}, {200, 50}, {192, 50}, {104, 20}, {200, 20}, {192, 20}},
    };
    for (const Case& c : cases) {
        const VLDFullDimension::WitnessLayout l = c.made->witnessLayout();
        expectPoint(l.aStart, c.aStart, std::string(c.name) + " aRefStart");
        expectPoint(l.aEnd, c.aEnd, std::string(c.name) + " aRefEnd");
        expectPoint(l.aPoint, c.aPoint, std::string(c.name) + " aRefPoint");
        expectPoint(l.bStart, c.bStart, std::string(c.name) + " bRefStart");
        expectPoint(l.bEnd, c.bEnd, std::string(c.name) + " bRefEnd");
        expectPoint(l.bPoint, c.bPoint, std::string(c.name) + " bRefPoint");
        // Every code is answered with the distance along the axis, a diameter request included.
        for (std::int32_t code : {kReportAuto, kReportDiameter}) {
            const std::vector<VLDReportInfo> reports = c.made->dimensionReportInfos(code);
            ASSERT_EQ(reports.size(), 1u) << c.name;
            EXPECT_DOUBLE_EQ(reports[0].reportValue, c.measure) << c.name;
        }
        EXPECT_FALSE(c.made->supportsDimensionReport(kReportDiameter)) << c.name;
    }
}

TEST(VLDSideDimensions, OnlyTheCoordinateAcrossTheLineMovesAKnob) {
    const Ref<VLDBottomDimension> made = dimensionBetween<VLDBottomDimension>({0, 0}, {100, 0});
    Point sideways{40, 0};
    made->resizeByMovingKnob(VLDFullDimension::kSizeKnob, &sideways, 0);
    EXPECT_DOUBLE_EQ(made->dimensionSize(), 100);
    expectPoint(sideways, {0, 0}, "no movement");
    Point down{13, 20};
    made->resizeByMovingKnob(VLDFullDimension::kSizeKnob, &down, 0);
    EXPECT_DOUBLE_EQ(made->dimensionSize(), 120);
}

// External dimensions

TEST(VLDExternalDimension, LeadersRunOutsideTheWitnessLinesAndTheTailKnobSetsTheirLength) {
    const Ref<VLDExternalDimension> made = dimensionBetween<VLDExternalDimension>({0, 0}, {100, 0});
    EXPECT_DOUBLE_EQ(made->arrowLengthExternalDimension(), 25);
    expectPoint(made->aArrowTail(), {-25, -92}, "tail A");
    expectPoint(made->bArrowTail(), {125, -92}, "tail B");
    std::vector<PathElement> kinds;
    const std::vector<Point> leaders = pathPoints(*made->dimensionPathForDrawing(), &kinds);
    ASSERT_EQ(leaders.size(), 4u);
    expectPoint(leaders[1], {-25, -92}, "first leader");
    expectPoint(leaders[2], {125, -92}, "second leader");
    Point vector = Point{30, -92} - made->aArrowTail();
    EXPECT_EQ(made->resizeByMovingKnob(VLDExternalDimension::kArrowTailKnob, &vector, 0),
              VLDExternalDimension::kArrowTailKnob);
    EXPECT_DOUBLE_EQ(made->arrowLengthExternalDimension(), -30);
    expectPoint(made->aArrowTail(), {30, -92}, "tail A in the span");
    expectPoint(made->bArrowTail(), {70, -92}, "tail B in the span");
}

TEST(VLDExternalDimension, SideLeadersAlwaysPointOutward) {
    const Ref<VLDBottomExternalDim> made = dimensionBetween<VLDBottomExternalDim>({100, 0}, {0, 0});
    EXPECT_GT(made->aArrowTail().x, made->aRefPoint().x);
    for (Point knob : {Point{50, 100}, Point{150, 100}, Point{-20, 100}}) {
        Point vector = knob - made->aArrowTail();
        made->resizeByMovingKnob(VLDExternalDimension::kArrowTailKnob, &vector, 0);
        EXPECT_GE(made->arrowLengthExternalDimension(), 0);
        EXPECT_GE(made->aArrowTail().x, made->aRefPoint().x);
    }
}

TEST(VLDExternalDimension, TheLeaderLengthIsStoredAndDamageKeepsTheDefault) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        double read;
    };
    const Case cases[] = {
        {"written", std::nullopt, -12.5},
        {"missing", "", 25},
        {"not a number", "nan", 25},
        {"huge", "1e300", 25},
    };
    for (const Case& c : cases) {
        const Ref<VLDExternalDimension> source = dimensionBetween<VLDExternalDimension>({0, 0}, {100, 0});
        source->setArrowLengthExternalDimension(-12.5);
        PlistValue list = source->propertyListRepresentation();
        ASSERT_TRUE(list[VLDExternalDimension::kArrowLengthKey].isString());
        if (c.stored && c.stored->empty())
            list.mutableDictionary()->remove(VLDExternalDimension::kArrowLengthKey);
        else if (c.stored)
            list.set(std::string(VLDExternalDimension::kArrowLengthKey), PlistValue::string(*c.stored));
        const Ref<VLDExternalDimension> read = platform::make<VLDExternalDimension>();
        read->loadPropertyListRepresentation(list);
        EXPECT_DOUBLE_EQ(read->arrowLengthExternalDimension(), c.read) << c.name;
    }
    const Ref<VLDExternalDimension> source = dimensionBetween<VLDExternalDimension>({0, 0}, {100, 0});
    source->setArrowLengthExternalDimension(7);
    const auto copied = platform::refCast<VLDExternalDimension>(source->copy());
    ASSERT_TRUE(copied);
    EXPECT_DOUBLE_EQ(copied->arrowLengthExternalDimension(), 7);
}
