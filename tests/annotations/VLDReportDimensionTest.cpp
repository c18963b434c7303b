#include "annotations/VLDReportDimension.h"

#include "annotations/VLDDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/DocumentFakes.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicReports.h"
#include "model/VLDGroup.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDRectangle.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

void reportDimensionExpectPoint(Point actual, Point expected, const std::string& what,
                                double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

std::string reportDimensionTextOf(const VLDBezier& graphic) {
    return graphic.annotation()->annotateText()->utf8String();
}

// Records each stroke with the alpha of its colour.
class StrokeRecorder : public platform::RecordingGraphicsContext {
public:
    void strokePath(const BezierPath& path, const platform::Color& color) override {
        strokes.push_back({path.copy(), color.alphaComponent()});
    }
    struct Stroke {
        Ref<BezierPath> path;
        double alpha;
    };
    std::vector<Stroke> strokes;
    int faintStrokes() const {
        int count = 0;
        for (const Stroke& each : strokes)
            count += std::fabs(each.alpha - 0.25) < 1e-9 ? 1 : 0;
        return count;
    }
};

// A drawing with one active layer; a window with half handle 2 (standoff knob adder 8) and hit distance 4.
struct ReportDrawing {
    ReportDrawing() {
        registerGraphicClasses();
        document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
    }
    VLDLayer& layer() { return *document->layers()[0]; }
    void insert(const Ref<VLDGraphic>& graphic) {
        document->insertGraphicIntoLayer(graphic, layer().layerGraphics().size(), &layer());
        graphic->makeBoundsValid();
    }
    template <class Shape> Ref<Shape> shape(const Rect& rect) {
        const Ref<Shape> made = platform::make<Shape>();
        made->bezCreateWithRect(rect);
        insert(made);
        return made;
    }
    // A dimension of class Kind whose start goes to start (gluing where it may) and whose hinge is hinge.
    template <class Kind> Ref<Kind> dimension(Point start, Point hinge) {
        const Ref<Kind> made = platform::make<Kind>();
        Ref<VLDConnectorSpec> spec = made->connectorSpec().copy();
        spec->setDynamicSnapDistance(false);
        spec->setSnapDistance(10);
        made->connectionTargetRecord().setConnectorSpec(spec);
        const Ref<BezierPath> line = BezierPath::path();
        line->moveTo(start);
        line->lineTo(hinge);
        made->setBezPath(line);
        insert(made);
        made->movePointAtIndex(0, start);
        made->movePointAtIndex(1, hinge);
        return made;
    }

    FakeDocumentAppHooks services;
    Ref<VLDDocument> document;
};

} // namespace

// Report dimension

TEST(VLDReportDimension, UngluedItReportsItsStartOnlyForAutoAndFree) {
    const Ref<VLDReportDimension> made = platform::make<VLDReportDimension>();
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo({72, 144});
    line->lineTo({200, 100});
    made->setBezPath(line);
    for (const std::int32_t code : {kReportAuto, kReportFree}) {
        const std::vector<VLDReportInfo> infos = made->dimensionReportInfos(code);
        ASSERT_EQ(infos.size(), 2u) << code;
        EXPECT_DOUBLE_EQ(infos[0].reportValue, 72);
        EXPECT_EQ(infos[0].reportAxis, VLDReportInfo::kAxisX);
        EXPECT_DOUBLE_EQ(infos[1].reportValue, 144);
        EXPECT_EQ(infos[1].reportAxis, VLDReportInfo::kAxisY);
        EXPECT_TRUE(made->supportsDimensionReport(code));
    }
    for (const std::int32_t code :
         {std::int32_t{kReportLength}, std::int32_t{kReportCenter}, std::int32_t{kReportDiameter}, 600}) {
        EXPECT_TRUE(made->dimensionReportInfos(code).empty()) << code;
        EXPECT_FALSE(made->supportsDimensionReport(code)) << code;
    }
    made->dimension()->setDimensionReport(kReportLength);
    made->rebuildAutoDimension(false);
    EXPECT_EQ(reportDimensionTextOf(*made), "NA");
}

TEST(VLDReportDimension, TheFreePositionReadsAsTheRulersDo) {
    ReportDrawing drawing;
    const Ref<VLDScale> before = drawing.layer().vldScale()->copy();
    const Ref<VLDScale> scaled = before->copy();
    scaled->setUnits(VLDUnits::inches());
    ASSERT_TRUE(scaled->setScaleScale(4));
    scaled->setOrigin({100, 50});
    drawing.layer().setVLDScale(scaled, *before, false);
    const Ref<VLDReportDimension> made = drawing.dimension<VLDReportDimension>({172, 194}, {300, 300});
    made->dimension()->setDimensionReport(kReportFree);
    made->rebuildAutoDimension(true);
    // 72 and 144 points from the origin; the rulers read them through the scale once.
    const double x = drawing.layer().docLengthFromNativeLength(72);
    const double y =
        drawing.layer().docLengthFromNativeLength(drawing.layer().yNativePositionFromYScreenPosition(194));
    char expected[64];
    std::snprintf(expected, sizeof expected, "(x): %.3f (y): %.3f", x, y);
    EXPECT_EQ(reportDimensionTextOf(*made), expected);
}

TEST(VLDReportDimension, KnobsClampTheStandoffButNotTheArm) {
    ReportDrawing drawing;
    struct Case {
        const char* name;
        std::int64_t knob;
        Point to;
        double standoff, arm;
    };
    // Leader (0,0)-(100,0): adder 8, the standoff at most 0.9 * 100 - 8 = 82.
    const Case cases[] = {
        {"standoff past the start", VLDReportDimension::kStandoffKnob, {3, 0}, 0, 40},
        {"standoff along the leader",
         VLDReportDimension::kStandoffKnob,
         {38, 20},
         std::hypot(38.0, 20.0) - 8,
         40},
        {"standoff past the limit", VLDReportDimension::kStandoffKnob, {400, 0}, 82, 40},
        {"arm to the left", VLDReportDimension::kArmKnob, {60, 35}, 8, -40},
    };
    for (const Case& c : cases) {
        const Ref<VLDReportDimension> made = drawing.dimension<VLDReportDimension>({0, 0}, {100, 0});
        const Point old = made->pointForKnob(c.knob);
        Point vector = c.to - old;
        EXPECT_EQ(made->resizeByMovingKnob(c.knob, &vector, 0), c.knob) << c.name;
        EXPECT_NEAR(made->reportStandoff(), c.standoff, 1e-9) << c.name;
        EXPECT_NEAR(made->reportArmLength(), c.arm, 1e-9) << c.name;
        reportDimensionExpectPoint(vector, made->pointForKnob(c.knob) - old, c.name);
        EXPECT_EQ(made->knobUnderPoint(made->pointForKnob(c.knob)), c.knob) << c.name;
    }
    // A leader shorter than the adder / 0.9 leaves a negative limit.
    const Ref<VLDReportDimension> stub = drawing.dimension<VLDReportDimension>({0, 0}, {5, 0});
    EXPECT_NEAR(stub->maxStandoffReportDimension(), 4.5 - 8, 1e-9);
}

TEST(VLDReportDimension, ItDrawsLeaderAndArmWithOnlyTheFrontArrowhead) {
    ReportDrawing drawing;
    const Ref<VLDReportDimension> made = drawing.dimension<VLDReportDimension>({0, 0}, {0, 0});
    ASSERT_TRUE(made->arrow());
    EXPECT_FALSE(made->arrow()->arrowAtBackEnd());
    EXPECT_EQ(made->dimension()->annotationFormat(), VLDAnnotation::kFormatBox);
    EXPECT_DOUBLE_EQ(made->dimension()->annotatePosition(), 100);
    EXPECT_EQ(made->dimension()->dimensionVariablesInUse() & VLDDimension::kVariablesReport,
              VLDDimension::kVariablesReport);
    // Start and hinge together: the leader points right.
    reportDimensionExpectPoint(made->standoffTipPoint(), {8, 0}, "standoff tip");
    const Ref<BezierPath> drawn = made->bezPathForDrawing();
    ASSERT_EQ(drawn->elementCount(), 3);
    reportDimensionExpectPoint(drawn->elementEndPoint(2), {40, 0}, "arm tip");
    // Inside a group the knobs keep numbers of their own.
    EXPECT_EQ(made->maxKnobIndex(), VLDReportDimension::kArmKnob);
}

// Centre and diameter

TEST(VLDCenterDimension, TheLeaderStartsAtTheOutlineOnlyWhileTheHingeIsOutside) {
    struct Case {
        const char* name;
        Point hinge;
        double faintStandoff;
        bool outline;
        Point tip;
        int faint;
    };
    const Case cases[] = {
        {"hinge inside",
         {70, 60},
         0,
         false,
         {50 + 8 * 20 / std::hypot(20.0, 10.0), 50 + 8 * 10 / std::hypot(20.0, 10.0)},
         0},
        {"hinge outside", {200, 50}, 0, true, {108, 50}, 1},
        {"faint standoff beyond the outline", {200, 50}, 60, true, {108, 50}, 0},
    };
    for (const Case& c : cases) {
        ReportDrawing drawing;
        const Ref<VLDRectangle> target = drawing.shape<VLDRectangle>(platform::makeRect(0, 0, 100, 100));
        const Ref<VLDCenterDimension> made = drawing.dimension<VLDCenterDimension>({50, 50}, c.hinge);
        ASSERT_EQ(made->connectionTargetRecord().targetGraphicOForSpot(0), target.get()) << c.name;
        made->setFaintLineStandoff(c.faintStandoff);
        EXPECT_EQ(made->outline().outlineCase, c.outline) << c.name;
        reportDimensionExpectPoint(made->standoffKnobPoint(),
                                   c.outline ? c.tip : made->VLDReportDimension::standoffKnobPoint(), c.name);
        StrokeRecorder context;
        made->drawWithRect(context, platform::makeRect(-1000, -1000, 2000, 2000),
                           VLDColorModification::noColorMod());
        ASSERT_GE(context.strokes.size(), 2u) << c.name;
        reportDimensionExpectPoint(context.strokes[0].path->elementEndPoint(0), c.tip,
                                   c.name + std::string(" leader"));
        int marks = 0;
        for (const StrokeRecorder::Stroke& each : context.strokes)
            marks += each.path->elementCount() == 12 ? 1 : 0;
        EXPECT_EQ(marks, 1) << "the centre mark: six dashes";
        EXPECT_EQ(context.faintStrokes(), c.faint) << c.name;
        const PlistValue stored = made->propertyListRepresentation();
        EXPECT_FALSE(stored["CenterPoint"].isNull()) << c.name;
        EXPECT_EQ(stored["HingePoint"].isNull(), !c.outline) << c.name;
        EXPECT_EQ(stored["InstersectPoint"].isNull(), !c.outline) << c.name;
        const std::vector<VLDReportInfo> infos = made->dimensionReportInfos(kReportCenter);
        ASSERT_EQ(infos.size(), 2u);
        EXPECT_DOUBLE_EQ(infos[0].reportValue, 50);
    }
    // Drawn with the mouse: the start glues where the mouse goes down.
    ReportDrawing drawn;
    const Ref<VLDRectangle> target = drawn.shape<VLDRectangle>(platform::makeRect(0, 0, 100, 100));
    const Ref<VLDCenterDimension> created = platform::make<VLDCenterDimension>();
    drawn.insert(created);
    created->firstPointBez({50, 50});
    EXPECT_EQ(created->connectionTargetRecord().targetGraphicOForSpot(0), target.get());
    // Unglued: no point keys.
    const Ref<VLDCenterDimension> loose = platform::make<VLDCenterDimension>();
    PlistValue stored = loose->propertyListRepresentation();
    EXPECT_TRUE(stored["CenterPoint"].isNull());
    // Points a glued one wrote are worked out afresh, never kept from the file and written back stale.
    for (const char* key : {"CenterPoint", "HingePoint", "InstersectPoint"})
        stored.set(key, PlistValue::string("{1, 2}"));
    const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
    ASSERT_TRUE(read);
    const PlistValue rewritten = read->propertyListRepresentation();
    for (const char* key : {"CenterPoint", "HingePoint", "InstersectPoint"})
        EXPECT_TRUE(rewritten[key].isNull()) << key;
}

TEST(VLDCenterDimension, TheFaintLineKnobSnapsToZeroNearTheCentre) {
    ReportDrawing drawing;
    drawing.shape<VLDRectangle>(platform::makeRect(0, 0, 100, 100));
    const Ref<VLDCenterDimension> made = drawing.dimension<VLDCenterDimension>({50, 50}, {200, 50});
    struct Case {
        double distance;
        double standoff;
        double knobAt;
    };
    // Centre mark 10: below 7.5 the standoff is 0 and the knob shows at 3.5.
    const Case cases[] = {{5, 0, 3.5}, {7.4, 0, 3.5}, {20, 20, 20}};
    for (const Case& c : cases) {
        const Point old = made->pointForKnob(VLDCenterDimension::kFaintLineKnob);
        Point vector = Point{50 + c.distance, 50} - old;
        made->resizeByMovingKnob(VLDCenterDimension::kFaintLineKnob, &vector, 0);
        EXPECT_DOUBLE_EQ(made->faintLineStandoff(), c.standoff) << c.distance;
        reportDimensionExpectPoint(made->pointForKnob(VLDCenterDimension::kFaintLineKnob),
                                   {50 + c.knobAt, 50}, "knob");
    }
    // The standoff knob in the outline case: inside the outline gives 0, far out stops at 0.9 * |IH|.
    Point inward = Point{90, 50} - made->standoffKnobPoint();
    made->resizeByMovingKnob(VLDReportDimension::kStandoffKnob, &inward, 0);
    EXPECT_DOUBLE_EQ(made->reportStandoff(), 0);
    Point outward = Point{400, 50} - made->standoffKnobPoint();
    made->resizeByMovingKnob(VLDReportDimension::kStandoffKnob, &outward, 0);
    EXPECT_NEAR(made->reportStandoff(), 90, 1e-9);
}

TEST(VLDDiameterDimension, ACircleIsCrossedThroughItsCentreFromOutlineToOutline) {
    ReportDrawing drawing;
    drawing.shape<VLDCircle>(platform::makeRect(0, 0, 100, 100));
    const Ref<VLDDiameterDimension> made = drawing.dimension<VLDDiameterDimension>({50, 50}, {200, 50});
    ASSERT_TRUE(made->outline().outlineCase);
    StrokeRecorder context;
    made->drawWithRect(context, platform::makeRect(-1000, -1000, 2000, 2000),
                       VLDColorModification::noColorMod());
    bool crossed = false;
    for (const StrokeRecorder::Stroke& each : context.strokes) {
        if (each.path->elementCount() != 2)
            continue;
        const Point a = each.path->elementEndPoint(0);
        const Point b = each.path->elementEndPoint(1);
        crossed =
            crossed || (std::fabs(a.x - 100) < 0.5 && std::fabs(b.x) < 0.5 && std::fabs(a.y - 50) < 0.5);
    }
    EXPECT_TRUE(crossed) << "a line from (100, 50) to (0, 50)";
    EXPECT_EQ(context.faintStrokes(), 0) << "no faint line";
    EXPECT_EQ(made->dimension()->dimensionReport(), kReportDiameter);
    EXPECT_EQ(made->dimension()->dimensionVariablesInUse(), VLDDimension::kVariablesReport);
    EXPECT_FALSE(made->supportsDimensionReport(kReportCenter));
    EXPECT_EQ(made->knobUnderPoint(made->centerMarkSizePoint()), kNoKnob);

    // An open path whose far side the line does not cross: O is the centre.
    const Ref<BezierPath> open = BezierPath::path();
    open->moveTo({0, 0});
    open->lineTo({0, 100});
    open->lineTo({100, 100});
    open->lineTo({100, 0});
    reportDimensionExpectPoint(made->oppositePointForGraphicCenter({50, 50}, {50, 300}, open.get()), {50, 50},
                               "open path");
    reportDimensionExpectPoint(made->oppositePointForGraphicCenter({50, 50}, {50, 300}, nullptr), {50, 50},
                               "no outline");
}

// Stored form

TEST(VLDReportDimension, StoredLengthsThatAreNoNumberOrHugeAreHeldOnReading) {
    registerGraphicClasses();
    const Ref<VLDCenterDimension> made = platform::make<VLDCenterDimension>();
    made->setBezPath(BezierPath::pathWithRect(platform::makeRect(0, 0, 10, 10)));
    made->setReportStandoff(std::numeric_limits<double>::quiet_NaN());
    made->setReportArmLength(1e300);
    made->setCenterMarkLength(-std::numeric_limits<double>::infinity());
    const PlistValue stored = made->propertyListRepresentation();
    const Ref<VLDCenterDimension> read = platform::make<VLDCenterDimension>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_TRUE(std::isfinite(read->reportStandoff()));
    EXPECT_LE(read->reportArmLength(), 1e6);
    EXPECT_TRUE(std::isfinite(read->centerMarkLength()));
    EXPECT_GE(read->centerMarkLength(), 0);
}

TEST(VLDReportDimension, KnobDragsTellThePanelWhichValueTheySet) {
    struct Told {
        DimensionInspecting kind;
        std::int32_t code;
    };
    struct Recorder : DimensionInspectingHooks {
        std::vector<Told> told;
        void dimensionInspecting(DimensionInspecting kind, std::int32_t code) override {
            told.push_back({kind, code});
        }
    } recorder;
    std::vector<Told>& told = recorder.told;
    installDimensionInspectingHooks(&recorder);
    ReportDrawing drawing;
    const Ref<VLDReportDimension> report = drawing.dimension<VLDReportDimension>({0, 0}, {100, 0});
    const Ref<VLDCenterDimension> centre = drawing.dimension<VLDCenterDimension>({300, 300}, {400, 300});
    struct Case {
        VLDReportDimension* graphic;
        std::int64_t knob;
        DimensionInspecting kind;
        std::int32_t code;
    };
    const Case cases[] = {
        {report.get(), VLDReportDimension::kStandoffKnob, DimensionInspecting::report,
         kInspectReportStandoff},
        {report.get(), VLDReportDimension::kArmKnob, DimensionInspecting::report, kInspectReportArm},
        {centre.get(), VLDReportDimension::kStandoffKnob, DimensionInspecting::centerMark,
         kInspectReportStandoff},
        {centre.get(), VLDCenterDimension::kCenterMarkKnob, DimensionInspecting::centerMark,
         kInspectCenterMark},
        {centre.get(), VLDCenterDimension::kFaintLineKnob, DimensionInspecting::centerMark,
         kInspectFaintLine},
    };
    for (const Case& c : cases) {
        told.clear();
        Point vector{1, 1};
        c.graphic->resizeByMovingKnob(c.knob, &vector, 0);
        ASSERT_EQ(told.size(), 1u) << c.knob;
        EXPECT_EQ(told[0].kind, c.kind) << c.knob;
        EXPECT_EQ(told[0].code, c.code) << c.knob;
    }
    installDimensionInspectingHooks(nullptr);
}

TEST(VLDReportDimension, InsideAGroupItsOwnKnobsKeepTheirNumbers) {
    const Ref<VLDReportDimension> made = platform::make<VLDReportDimension>();
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo({0, 0});
    line->lineTo({100, 0});
    made->setBezPath(line);
    const Ref<VLDRectangle> after = platform::make<VLDRectangle>();
    after->bezCreateWithRect(platform::makeRect(500, 500, 10, 10));
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({made, after});
    group->assignGroupEdit(kGroupEditRigid);
    // The arm tip, 40 to the right of the hinge, is member knob 17 of the first member.
    const std::int64_t arm = VLDGroup::kFirstMemberKnob + VLDReportDimension::kArmKnob;
    EXPECT_EQ(group->pointForKnob(arm), made->armTipPoint());
    Point vector{-60, 0};
    group->resizeByMovingKnob(arm, &vector, 0);
    EXPECT_DOUBLE_EQ(made->reportArmLength(), -20) << "the drag reached the report dimension's arm";
}
