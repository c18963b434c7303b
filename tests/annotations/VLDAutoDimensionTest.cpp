/*
 * Checks that lines and connectors which measure themselves report, format, draw and store their
 * dimension as expected. Graphics come loose from autoGraphic or placed in a layer through
 * AutoDrawing, whose scale decides how a length is written. Measured values come from
 * dimensionReportInfos, rebuildAutoDimension lays out the annotation text, and bezPathForDrawing
 * hands out a path that may be cut open around that text. Tests that set a dimension's properties
 * directly call rebuildAutoDimension before they expect text or gap to show the new setting.
 * Placed graphics hear of scale changes by notification.
 */
#include "annotations/VLDAutoConnector.h"

#include "annotations/VLDDimension.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/DocumentFakes.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicReports.h"

#include "attributes/VLDArrow.h"
#include "foundation/VLDColorModification.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// Yields one path element per point: the first opens the subpath, the rest draw to it, so two
// points give the element count of 2 that the tests take as an uncut line. An empty list gives an
// empty path.
Ref<BezierPath> polyline(std::initializer_list<Point> points) {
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

// The graphic belongs to no document or layer until AutoDrawing::insert places it, so a test can
// measure it without any layer scale.
template <class Kind> Ref<Kind> autoGraphic(std::initializer_list<Point> points) {
    const Ref<Kind> made = platform::make<Kind>();
    made->setBezPath(polyline(points));
    return made;
}

// Reads the text as last laid out and triggers no rebuild, so a stale text stays visible to the
// test. The graphic must have an annotation.
std::string textOf(const VLDBezier& graphic) {
    return graphic.annotation()->annotateText()->utf8String();
}

// A drawing with two layers, "A" active and shown, "B" hidden; a window whose half handle is 2.
struct AutoDrawing {
    AutoDrawing() {
        registerGraphicClasses();
        document = documentWithLayers(
            {namedLayer("A", VLDLayer::kLayerStateActive), namedLayer("B", VLDLayer::kLayerStateOff)});
    }
    // The layer's current size serves as the index, so the graphic lands at the end of the list.
    // Its bounds are brought up to date afterwards, before a test moves or draws it.
    void insert(const Ref<VLDGraphic>& graphic, int layerIndex = 0) {
        VLDLayer& layer = *document->layers()[layerIndex];
        document->insertGraphicIntoLayer(graphic, layer.layerGraphics().size(), &layer);
        graphic->makeBoundsValid();
    }
    // Sets layer's units, as the scale panel does.
    void setUnits(int layerIndex, const Ref<VLDUnits>& units) {
        VLDLayer& layer = *document->layers()[layerIndex];
        // setVLDScale takes the new scale and the former one. Both are copies, so changing the
        // units touches neither the layer's own scale nor the record of what it was.
        const Ref<VLDScale> before = layer.vldScale()->copy();
        const Ref<VLDScale> changed = before->copy();
        changed->setUnits(units);
        layer.setVLDScale(changed, *before, false);
    }

    // Declared ahead of the document, so it is built first and destroyed last; the document never
    // outlives the hooks.
    FakeDocumentAppHooks services;
    Ref<VLDDocument> document;
};

} // namespace

// Reports

TEST(VLDAutoDimension, BothGraphicsReportTheirFirstTwoPoints) {
    // The vectors run in parallel, one entry for each expected report. From (0, 0) to (30, 40) the
    // length is sqrt(900 + 1600) = 50, and the slope is 40 / 30 with its sign turned, -4/3. The
    // combined code yields two reports, each carrying the code of its own single measure; auto and
    // length both come back as a position report.
    struct Case {
        const char* name;
        std::int32_t code;
        std::vector<double> values;
        std::vector<std::int32_t> kinds;
    };
    const Case cases[] = {
        {"auto", kReportAuto, {50}, {kReportPosition}},
        {"length", kReportLength, {50}, {kReportPosition}},
        {"delta x", kReportDeltaX, {30}, {kReportDeltaX}},
        {"delta y", kReportDeltaY, {40}, {kReportDeltaY}},
        {"delta x first", kReportDeltaXY, {30, 40}, {kReportDeltaX, kReportDeltaY}},
        {"slope", kReportSlope, {-4.0 / 3.0}, {kReportSlope}},
    };
    // The connector's third point is not measured.
    const Ref<VLDAutoConnector> connector = autoGraphic<VLDAutoConnector>({{0, 0}, {30, 40}, {500, 7}});
    const Ref<VLDAutoLine> line = autoGraphic<VLDAutoLine>({{0, 0}, {30, 40}});
    for (const Case& c : cases) {
        // The casts to the common base give the braced list a single element type, so both kinds
        // run through the same virtual calls.
        for (const VLDBezier* graphic :
             {static_cast<const VLDBezier*>(connector.get()), static_cast<const VLDBezier*>(line.get())}) {
            const std::vector<VLDReportInfo> infos = graphic->dimensionReportInfos(c.code);
            // An assertion and not an expectation, because the loop below indexes the expected
            // vectors by the number of reports returned.
            ASSERT_EQ(infos.size(), c.values.size()) << c.name << " " << graphic->className();
            for (std::size_t i = 0; i < infos.size(); ++i) {
                EXPECT_DOUBLE_EQ(infos[i].reportValue, c.values[i]) << c.name;
                EXPECT_EQ(infos[i].dimensionReport, c.kinds[i]) << c.name;
            }
            EXPECT_TRUE(graphic->supportsDimensionReport(c.code)) << c.name;
        }
    }
    // A refused code is turned down by the support query and also yields an empty list, not a
    // report with a zero value.
    for (const std::int32_t refused :
         {std::int32_t{kReportDiameter}, 600, std::int32_t{kReportFree}, std::int32_t{kReportArea}, 537}) {
        EXPECT_FALSE(connector->supportsDimensionReport(refused)) << refused;
        EXPECT_FALSE(line->supportsDimensionReport(refused)) << refused;
        EXPECT_TRUE(line->dimensionReportInfos(refused).empty()) << refused;
    }
}

// A vertical line divides 40 by 0 and gives infinity; coincident points divide 0 by 0 and give
// NaN. The raw report keeps that difference, while the text shows the same "NA" for both.
TEST(VLDAutoDimension, SlopesThatAreNoNumberFormatAsNotAvailable) {
    struct Case {
        const char* name;
        Point end;
        bool infinite;
    };
    const Case cases[] = {{"vertical", {0, 40}, true}, {"coincident", {0, 0}, false}};
    for (const Case& c : cases) {
        const Ref<VLDAutoLine> line = autoGraphic<VLDAutoLine>({{0, 0}, c.end});
        const std::vector<VLDReportInfo> infos = line->dimensionReportInfos(kReportSlope);
        ASSERT_EQ(infos.size(), 1u) << c.name;
        EXPECT_EQ(std::isinf(infos[0].reportValue), c.infinite) << c.name;
        EXPECT_EQ(std::isnan(infos[0].reportValue), !c.infinite) << c.name;
        line->dimension()->setDimensionReport(kReportSlope);
        line->rebuildAutoDimension(false);
        EXPECT_EQ(textOf(*line), "m: NA") << c.name;
    }
}

// The segment runs along positive y, so the angle is pi / 2 or 90 degrees. The report must carry
// the unit that was asked for, for a line in a layer as well as for one without.
TEST(VLDAutoDimension, AnglesFollowTheRequestedCodeWithOrWithoutALayer) {
    AutoDrawing drawing;
    const Ref<VLDAutoLine> loose = autoGraphic<VLDAutoLine>({{0, 0}, {0, 10}});
    const Ref<VLDAutoLine> placed = autoGraphic<VLDAutoLine>({{0, 0}, {0, 10}});
    drawing.insert(placed);
    for (const VLDAutoLine* line : {loose.get(), placed.get()}) {
        const std::vector<VLDReportInfo> radians = line->dimensionReportInfos(kReportRadians);
        const std::vector<VLDReportInfo> degrees = line->dimensionReportInfos(kReportDegrees);
        ASSERT_EQ(radians.size(), 1u);
        ASSERT_EQ(degrees.size(), 1u);
        EXPECT_NEAR(radians[0].reportValue, std::numbers::pi / 2, 1e-12);
        EXPECT_EQ(radians[0].dimensionReport, kReportRadians);
        EXPECT_NEAR(degrees[0].reportValue, 90, 1e-9);
        EXPECT_EQ(degrees[0].dimensionReport, kReportDegrees);
    }
    placed->dimension()->setDimensionReport(kReportDegrees);
    placed->rebuildAutoDimension(true);
    EXPECT_EQ(textOf(*placed), "90.000") << "the layer's length units do not touch an angle";
}

// The drawn line and its gap

TEST(VLDAutoDimension, TheLineIsCutAroundTheTextOnlyForAVoidInTheDimensionFormat) {
    // A whole line has two elements, a move and a line. A cut one has four: move, line to the gap,
    // move across it, line to the end.
    struct Case {
        const char* name;
        double voidSpace;
        std::int32_t format;
        int elements;
    };
    const Case cases[] = {
        {"void 2, box line: cut", 2, VLDAnnotation::kFormatDimension, 4},
        {"void 0: whole", 0, VLDAnnotation::kFormatDimension, 2},
        {"along the line: whole", 2, VLDAnnotation::kFormatAlong, 2},
    };
    for (const Case& c : cases) {
        const Ref<VLDAutoLine> line = autoGraphic<VLDAutoLine>({{0, 0}, {400, 0}});
        VLDDimension& text = *line->dimension();
        text.setAnnotationFormat(c.format);
        text.setDimensionVoid(c.voidSpace);
        // The style is copied into a mutable one, changed, and set again as a new plain style, so
        // the style object the dimension held before is not altered in place.
        const Ref<VLDMutableGraphicStyle> box =
            VLDMutableGraphicStyle::withGraphicStyle(*text.dimensionBoxStyle());
        box->setDrawsLine(true);
        text.setDimensionBoxStyle(VLDGraphicStyle::withGraphicStyle(*box));
        line->rebuildAutoDimension(false);
        const platform::Rect enclosing = text.exactEnclosingRect();
        // An empty text rectangle would make the gap positions below meaningless.
        ASSERT_GT(enclosing.size.width, 0) << c.name;
        const Ref<BezierPath> drawn = line->bezPathForDrawing();
        ASSERT_EQ(drawn->elementCount(), c.elements) << c.name;
        if (c.elements != 4)
            continue;
        // Grown by twice the void: the box draws its line.
        Point at[3];
        // Element 1 ends at the near side of the gap and element 2 moves to its far side. With a
        // void of 2 the gap starts 4 before the text's rectangle and ends 4 behind it. The buffer
        // has room for the three points a curve element would need.
        drawn->elementAt(1, at);
        EXPECT_NEAR(at[0].x, enclosing.origin.x - 4, 1e-9);
        EXPECT_EQ(drawn->elementAt(2, at), PathElement::moveTo);
        EXPECT_NEAR(at[0].x, enclosing.origin.x + enclosing.size.width + 4, 1e-9);
        EXPECT_EQ(line->bezPathForSnapping()->elementCount(), 2) << "snapping sees the whole line";
    }
}

// The pointer comparison proves that the cached path object itself was shifted. Setting the void
// to 0 without a rebuild is the probe: a path built afresh would have two elements, so four
// elements after the move mean the old one was kept, and two after the point move mean it was
// replaced.
TEST(VLDAutoDimension, ASelectionMoveShiftsTheCachedPathAndAPointMoveRebuildsIt) {
    const Ref<VLDAutoLine> line = autoGraphic<VLDAutoLine>({{0, 0}, {400, 0}});
    line->dimension()->setAnnotationFormat(VLDAnnotation::kFormatDimension);
    line->dimension()->setDimensionVoid(2);
    line->rebuildAutoDimension(false);
    line->makeBoundsValid();
    const Ref<BezierPath> before = line->bezPathForDrawing();
    ASSERT_EQ(before->elementCount(), 4);
    Point cut[3];
    before->elementAt(1, cut);
    const double cutX = cut[0].x;
    // A rebuild now would draw the line whole.
    line->dimension()->setDimensionVoid(0);
    // The two calls belong together as one move of a selection; the cached path is read only after
    // both have run.
    line->moveBy({10, 5});
    line->didMoveWithVector({10, 5});
    const Ref<BezierPath> after = line->bezPathForDrawing();
    EXPECT_EQ(after.get(), before.get());
    ASSERT_EQ(after->elementCount(), 4) << "shifted, not rebuilt";
    after->elementAt(1, cut);
    EXPECT_DOUBLE_EQ(cut[0].x, cutX + 10);
    EXPECT_DOUBLE_EQ(cut[0].y, 5);
    Point vector{0, 10};
    line->movePointAtIndex(1, &vector, 0);
    EXPECT_EQ(line->bezPathForDrawing()->elementCount(), 2) << "a point move builds it again";
}

// Scale changes

TEST(VLDAutoDimension, OnlyShownGraphicsOfTheChangedLayerWriteTheirMeasureAgain) {
    AutoDrawing drawing;
    const Ref<VLDAutoLine> shown = autoGraphic<VLDAutoLine>({{0, 0}, {72, 0}});
    const Ref<VLDAutoConnector> hidden = autoGraphic<VLDAutoConnector>({{0, 0}, {72, 0}});
    drawing.insert(shown, 0);
    drawing.insert(hidden, 1);
    // The hidden graphic observes the scale too, so its unchanged text further down is not
    // explained by a missing registration. The 72 units of length are one inch, written as 2.540
    // or 1.000 depending on the units.
    EXPECT_TRUE(shown->observesScale());
    EXPECT_TRUE(hidden->observesScale());
    EXPECT_EQ(textOf(*shown), "2.540") << "an inch in centimetres";
    EXPECT_EQ(textOf(*hidden), "2.540");
    drawing.setUnits(0, VLDUnits::inches());
    drawing.setUnits(1, VLDUnits::inches());
    EXPECT_EQ(textOf(*shown), "1.000");
    EXPECT_EQ(textOf(*hidden), "2.540") << "its layer is hidden";

    // Out of the drawing, and gone: nothing more is delivered.
    drawing.document->removeGraphic(shown);
    // Leaving the drawing ends the observation, so the change to metres keeps the text at the inch
    // value.
    EXPECT_FALSE(shown->observesScale());
    drawing.setUnits(0, VLDUnits::meters());
    EXPECT_EQ(textOf(*shown), "1.000");
    const VLDLayer* layer = drawing.document->layers()[0].get();
    {
        // This line leaves the drawing and loses its local reference before the notification is
        // posted. A registration left behind would then be called for a graphic that may be gone.
        const Ref<VLDAutoLine> passing = autoGraphic<VLDAutoLine>({{0, 0}, {72, 0}});
        drawing.insert(passing, 0);
        drawing.document->removeGraphic(passing);
    }
    platform::NotificationCenter::defaultCenter().postNotificationName(kVLDScaleChangedNotification,
                                                                       const_cast<VLDLayer*>(layer));
}

// Conversion and stored form

TEST(VLDAutoDimension, ConvertingToALineLeavesAHiddenPlainAnnotation) {
    const Ref<VLDAutoConnector> connector = autoGraphic<VLDAutoConnector>({{0, 0}, {30, 40}});
    const Ref<VLDAutoLine> line = autoGraphic<VLDAutoLine>({{0, 0}, {30, 40}});
    for (const VLDBezier* graphic :
         {static_cast<const VLDBezier*>(connector.get()), static_cast<const VLDBezier*>(line.get())}) {
        const std::vector<Ref<VLDGraphic>> made = graphic->convertToClass(VLDLine::kClassName);
        ASSERT_EQ(made.size(), 1u) << graphic->className();
        const auto* plain = dynamic_cast<const VLDLine*>(made[0].get());
        ASSERT_NE(plain, nullptr);
        // The class name is compared as well as the cast, because an instance of a class derived
        // from VLDLine would pass the cast alone.
        EXPECT_EQ(plain->className(), VLDLine::kClassName);
        const auto* annotation = dynamic_cast<const VLDAnnotation*>(plain->annotation().get());
        ASSERT_NE(annotation, nullptr);
        EXPECT_FALSE(annotation->isDimensionAnnotation());
        EXPECT_EQ(annotation->annotationShow(), VLDAnnotation::kShowHide);
        EXPECT_EQ(plain->bezPath()->elementCount(), 2);
    }
}

TEST(VLDAutoDimension, AStoredCopyComesBackWithADimension) {
    registerGraphicClasses();
    const Ref<VLDAutoConnector> connector = autoGraphic<VLDAutoConnector>({{0, 0}, {30, 40}});
    connector->dimension()->setDimensionReport(kReportSlope);
    // The list is loaded into a newly made connector, so the dimension and its slope code are
    // checked on an object that shares nothing with the first.
    const platform::PlistValue stored = connector->propertyListRepresentation();
    const Ref<VLDAutoConnector> read = platform::make<VLDAutoConnector>();
    read->loadPropertyListRepresentation(stored);
    ASSERT_NE(read->dimension(), nullptr);
    EXPECT_EQ(read->dimension()->dimensionReport(), kReportSlope);
}

TEST(VLDAutoDimension, MovingTheOriginCarriesTextAndGapAlong) {
    AutoDrawing drawing;
    const Ref<VLDAutoLine> line = autoGraphic<VLDAutoLine>({{20, 50}, {300, 150}});
    line->dimension()->setAnnotationFormat(VLDAnnotation::kFormatDimension);
    drawing.insert(line);
    // Builds the drawing path before the origin moves, so a cached gap that failed to follow would
    // show in the checks at the end.
    line->bezPathForDrawing();
    const platform::Rect before = line->dimension()->exactEnclosingRect();
    VLDLayer& layer = *drawing.document->layers()[0];
    const Ref<VLDScale> undo = layer.vldScale()->copy();
    const Ref<VLDScale> moved = undo->copy();
    moved->setOrigin({undo->origin().x + 100, undo->origin().y});
    layer.setVLDScale(moved, *undo, true);
    const platform::Rect after = line->dimension()->exactEnclosingRect();
    EXPECT_NEAR(after.origin.x - before.origin.x, 100, 1e-6);
    EXPECT_NEAR(after.origin.y - before.origin.y, 0, 1e-6);
    const Ref<BezierPath> drawn = line->bezPathForDrawing();
    ASSERT_EQ(drawn->elementCount(), 4);
    Point cut[3];
    drawn->elementAt(1, cut);
    // The gap must begin left of the moved text but within 20 units of it. One left at the old
    // place would lie about 100 units away.
    EXPECT_LT(cut[0].x, after.origin.x);
    EXPECT_GT(cut[0].x, after.origin.x - 20);
}

TEST(VLDAutoDimension, LayingTheTextOutAgainKeepsItWhereItWas) {
    const Ref<VLDAutoLine> line = autoGraphic<VLDAutoLine>({{20, 50}, {300, 150}});
    line->dimension()->setAnnotationFormat(VLDAnnotation::kFormatDimension);
    line->rebuildAutoDimension(false);
    // The line is already cut when the second layout runs. That is the state in which measuring
    // along the drawn path would place the text differently.
    ASSERT_EQ(line->bezPathForDrawing()->elementCount(), 4);
    const platform::Rect first = line->dimension()->exactEnclosingRect();
    // Laid out along the whole line, not along the line left open around the text.
    line->rebuildAutoDimension(false);
    const platform::Rect again = line->dimension()->exactEnclosingRect();
    EXPECT_NEAR(again.origin.x, first.origin.x, 1e-9);
    EXPECT_NEAR(again.origin.y, first.origin.y, 1e-9);
}

// Drawing

// The arrowheads an auto dimension shows are its dimension's: drawn, and inside its bounds, both for the
// connector and the line.
TEST(VLDAutoDimension, BothGraphicsDrawTheirDimensionsArrowheadsWithinTheirBounds) {
    const Ref<VLDAutoConnector> connector = autoGraphic<VLDAutoConnector>({{20, 40}, {180, 40}});
    const Ref<VLDAutoLine> line = autoGraphic<VLDAutoLine>({{20, 40}, {180, 40}});
    for (VLDBezier* graphic :
         {static_cast<VLDBezier*>(connector.get()), static_cast<VLDBezier*>(line.get())}) {
        SCOPED_TRACE(graphic->className());
        ASSERT_TRUE(graphic->arrow() && graphic->arrow()->arrowAtFrontEnd() &&
                    graphic->arrow()->arrowAtBackEnd());
        const platform::Rect bounds = graphic->exactBounds();
        EXPECT_GT(bounds.size.height, 4) << "the heads are wider than the line";
        // Eight bits for each of four samples with alpha, which is what rgba[3] reads below. At 80
        // rows high, the line at y = 40 runs through the middle.
        const Ref<platform::BitmapImageRep> bitmap =
            platform::BitmapImageRep::create(200, 80, 8, 4, true, false, platform::kCalibratedRGBColorSpace);
        {
            const Ref<platform::GraphicsContext> context =
                platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
            context->setTarget(platform::DrawingTarget::print);
            graphic->drawWithRect(*context, {{0, 0}, {200, 80}}, VLDColorModification::noColorMod());
            // The drawing is flushed and the context released before any pixel is read.
            context->flushGraphics();
        }
        // Beside the line, near each end, only a head paints.
        for (const int x : {25, 174}) {
            double rgba[4];
            bitmap->getRGBA(x, 38, rgba);
            EXPECT_GT(rgba[3], 0.5) << "head at " << x;
        }
    }
}
