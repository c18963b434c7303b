/*
 * Checks which DXF entities are written for dimensions, arrowheads and arrowed lines, mainly by
 * counting them by kind. A graphic is built on a layer or in a document, written gives it a
 * started handle registry and a DXFOutput, and the entities are taken out for inspection.
 * Arrowheads are switched off in the dimension tests so that they add nothing to the counts. The
 * centre and diameter cases need a real document, because the dimension has to be connected to a
 * circle before it is written.
 */
#include "exchange/dxf/output/VLDDimensionDXF.h"

#include "annotations/VLDDimension.h"
#include "annotations/VLDExternalDimension.h"
#include "annotations/VLDReportDimension.h"
#include "annotations/VLDSideDimensions.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/DocumentFakes.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFLWPolyLineEntity.h"
#include "exchange/dxf/model/DXFLineEntity.h"
#include "exchange/dxf/output/DXFOutput.h"
#include "exchange/dxf/output/VLDGraphicDXF.h"
#include "foundation/VLDScale.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// A layer of one point per unit, its origin the canvas origin, y growing down as on the canvas.
Ref<VLDLayer> pointLayer() {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    const Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    scale->setOrigin({0, 0});
    scale->setScaleScale(1);
    scale->setUnits(platform::make<VLDUnits>(VLDUnits::kPoints));
    layer->setWithoutUndoVLDScale(scale);
    return layer;
}

struct Written {
    std::vector<Ref<DXFEntity>> entities;
    // Compares the entity type exactly, so LINE does not count LWPOLYLINE.
    std::size_t count(const std::string& kind) const {
        return static_cast<std::size_t>(
            std::count_if(entities.begin(), entities.end(),
                          [&](const Ref<DXFEntity>& e) { return e->entityType() == kind; }));
    }
};

// The registry is started before output begins and is declared first, so it outlives the DXFOutput
// that refers to it. The entities are reference counted and stay valid after both are gone.
Written written(VLDGraphic& graphic) {
    DXFHandleRegistry registry;
    registry.startHandleRegistry();
    DXFOutput output(registry, nullptr, nullptr);
    dxfEntitiesWithGraphic(graphic, output);
    return {output.takeEntities()};
}

Ref<const VLDArrow> arrowOff() {
    // Works on a mutable copy, because the default arrow is shared and a change to it would reach
    // other tests.
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowAtFrontEnd(false);
    arrow->setArrowAtBackEnd(false);
    return VLDArrow::withArrow(*arrow);
}

// A bottom dimension of 200 points on a layer, no arrowheads, its text set into the line.
template <class Kind> Ref<Kind> dimensionOnLayer(const Ref<VLDLayer>& layer, double gap, bool strokedBox) {
    const Ref<VLDGraphic> made = dimensionFromPointToPoint<Kind>({300, 100}, {100, 100});
    const Ref<Kind> dimension = platform::refCast<Kind>(made);
    layer->addGraphic(dimension);
    // Known tag values, so that a test can tell whether writing the graphic altered them.
    dimension->setGraphicTagString("0000ABCD");
    dimension->setGraphicTag(0xABCD);
    dimension->setArrow(arrowOff());
    VLDDimension* text = dimension->dimension();
    text->setAnnotationFormat(VLDAnnotation::kFormatDimension);
    text->setDimensionVoid(gap);
    // The text may have no box style of its own, and then the shared default is copied. Either way
    // the change is made on the copy.
    const Ref<VLDMutableGraphicStyle> box = VLDMutableGraphicStyle::withGraphicStyle(
        text->dimensionBoxStyle() ? *text->dimensionBoxStyle() : *VLDGraphicStyle::sharedDefaultDefault());
    box->setDrawsLine(strokedBox);
    text->setDimensionBoxStyle(VLDGraphicStyle::withGraphicStyle(*box));
    // Comes last because the format, void and box set above have to be in place when the text is
    // laid out again.
    dimension->rebuildDimensionText();
    return dimension;
}

TEST(DXFDimensionOutput, FullDimensionLineOpensAroundItsTextBox) {
    struct Case {
        double gap;
        bool strokedBox;
        std::size_t lines;
    };
    // Without a void the dimension line stays whole and there are 3 lines. A void cuts it in two
    // and makes 4, whether or not the box is stroked.
    const Case cases[] = {{0, true, 3}, {2, false, 4}, {2, true, 4}};
    for (const Case& c : cases) {
        const Ref<VLDLayer> layer = pointLayer();
        const Ref<VLDBottomDimension> dimension =
            dimensionOnLayer<VLDBottomDimension>(layer, c.gap, c.strokedBox);
        const Written out = written(*dimension);
        ASSERT_EQ(out.count("LINE"), c.lines) << c.gap << " " << c.strokedBox;
        // Splitting the line for output must not leave a changed tag on the graphic in the
        // drawing.
        EXPECT_EQ(dimension->graphicTagString(), "0000ABCD");
        EXPECT_EQ(dimension->graphicTag(), 0xABCDu);
        if (c.lines != 4)
            continue;
        // The cut leaves the text's width and the grown void on both sides.
        const auto& first = dynamic_cast<const DXFLineEntity&>(*out.entities[0]);
        const auto& second = dynamic_cast<const DXFLineEntity&>(*out.entities[1]);
        // A stroked box doubles the void. With a void of 2 the opening is the text width + 4 for a
        // plain box and + 8 for a stroked one.
        const double grow = c.gap * (c.strokedBox ? 2 : 1);
        EXPECT_NEAR(std::fabs(second.xPosition() - first.xEnd()),
                    dimension->dimension()->exactEnclosingRect().size.width + 2 * grow, 0.01);
        // The two halves come from one graphic but are separate entities, and handles must be
        // unique within a DXF file.
        EXPECT_NE(first.entityHandle(), second.entityHandle());
    }
}

TEST(DXFDimensionOutput, ExternalDimensionWritesLeadersAndWitnessLinesOnly) {
    const Ref<VLDLayer> layer = pointLayer();
    const Ref<VLDBottomExternalDim> dimension = dimensionOnLayer<VLDBottomExternalDim>(layer, 2, true);
    const Written out = written(*dimension);
    ASSERT_EQ(out.count("LINE"), 4u);
    for (const Ref<DXFEntity>& entity : out.entities) {
        const auto* line = dynamic_cast<const DXFLineEntity*>(entity.get());
        if (!line)
            continue;
        // A LINE may run in either direction, so its ends are sorted before they are compared.
        const double low = std::min(line->xPosition(), line->xEnd());
        const double high = std::max(line->xPosition(), line->xEnd());
        // The witness lines stand at x = 100 and x = 300, and half a unit is allowed at each side.
        // An upright line has no width, so high - low > 1 leaves it out.
        EXPECT_FALSE(low > 100.5 && high < 299.5 && high - low > 1) << "a line between the witness lines";
    }
}

Ref<VLDBezier> arrowedLine(Ref<const VLDArrow> arrow, const Ref<VLDLayer>& layer) {
    const Ref<VLDBezier> line = platform::make<VLDBezier>();
    line->loadNullProperties();
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo({0, 0});
    path->lineTo({100, 0});
    line->setBezPath(path);
    line->setArrow(std::move(arrow));
    layer->addGraphic(line);
    return line;
}

Ref<const VLDArrow> headsOf(std::int32_t form, bool fills, bool strokes) {
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowForm(form);
    arrow->setArrowAtFrontEnd(true);
    arrow->setArrowAtBackEnd(true);
    // The heads are to follow their own style, set below, and not that of the line, or the fills
    // and strokes of a case would not decide the outcome.
    arrow->setUseCurveFillAndStrokeColor(false);
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDArrow::defaultArrowGraphicStyle());
    style->setDrawsFill(fills);
    style->setDrawsLine(strokes);
    style->setLineColor(platform::Color::calibratedRGB(0, 0, 0));
    style->setFillColor(platform::Color::calibratedRGB(0, 0, 0));
    arrow->setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return VLDArrow::withArrow(*arrow);
}

TEST(DXFDimensionOutput, ArrowheadsAreWrittenAsTheirOutlines) {
    struct Case {
        const char* what;
        std::int32_t form;
        bool fills, strokes;
        std::size_t closedPolylines, splines;
    };
    // With a head at both ends each count is 2 or 0: straight outlines become closed polylines,
    // curved ones splines, and a head that is neither filled nor stroked writes nothing.
    const Case cases[] = {
        {"open triangles, stroked", kArrowFormOpen, false, true, 2, 0},
        {"curved heads", kArrowFormOpenCurved, false, true, 0, 2},
        {"a head style that neither fills nor strokes", kArrowFormOpen, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        const Ref<VLDLayer> layer = pointLayer();
        const Ref<VLDBezier> line = arrowedLine(headsOf(c.form, c.fills, c.strokes), layer);
        const Written out = written(*line);
        // Bit 1 of the polyline flags marks a closed outline, which tells a head from the line
        // itself, also an LWPOLYLINE but open.
        std::size_t closed = 0;
        for (const Ref<DXFEntity>& entity : out.entities)
            if (const auto* polyline = dynamic_cast<const DXFLWPolyLineEntity*>(entity.get()))
                closed += (polyline->flagsPolyLine() & 1) ? 1 : 0;
        EXPECT_EQ(closed, c.closedPolylines) << c.what;
        EXPECT_EQ(out.count("SPLINE"), c.splines) << c.what;
        // The line itself, open, is always there.
        EXPECT_GE(out.count("LWPOLYLINE"), 1u + c.closedPolylines) << c.what;
    }
}

TEST(DXFDimensionOutput, CentreAndDiameterDimensionsReachIntoTheirTargetOnlyFromOutside) {
    struct Case {
        const char* what;
        bool diameter;
        // The circle has a radius of 50. (200, 50) is 150 from its centre and so outside, while
        // (70, 60) is about 22.4 away and inside.
        Point hinge;
        std::size_t polylines, lines;
    };
    // The circle 0..100 is centred on (50, 50).
    const Case cases[] = {
        {"centre from outside: leader and centre mark", false, {200, 50}, 1, 6},
        {"centre from inside: its path and the mark", false, {70, 60}, 1, 6},
        {"diameter from outside: leader, the line across and its two heads", true, {200, 50}, 3, 1},
        {"diameter from inside: its own path only", true, {70, 60}, 1, 0},
    };
    for (const Case& c : cases) {
        registerGraphicClasses();
        // Declared before the document, so the hooks are still there when the document is
        // destroyed at the end of the pass.
        FakeDocumentAppHooks services;
        const Ref<VLDDocument> document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
        VLDLayer& layer = *document->layers()[0];
        const Ref<VLDCircle> circle = platform::make<VLDCircle>();
        circle->bezCreateWithRect(platform::makeRect(0, 0, 100, 100));
        document->insertGraphicIntoLayer(circle, 0, &layer);
        circle->makeBoundsValid();
        const Ref<VLDCenterDimension> made =
            c.diameter ? Ref<VLDCenterDimension>(platform::make<VLDDiameterDimension>())
                       : platform::make<VLDCenterDimension>();
        // The connector spec is copied before it is changed. A fixed snap distance of 10 keeps the
        // leader from depending on a computed one.
        const Ref<VLDConnectorSpec> spec = made->connectorSpec().copy();
        spec->setDynamicSnapDistance(false);
        spec->setSnapDistance(10);
        made->connectionTargetRecord().setConnectorSpec(spec);
        const Ref<BezierPath> path = BezierPath::path();
        path->moveTo({50, 50});
        path->lineTo(c.hinge);
        made->setBezPath(path);
        made->setArrow(arrowOff());
        document->insertGraphicIntoLayer(made, 1, &layer);
        // The points are moved to where the path already has them. The path was set before the
        // dimension was in the document, and moving them now lets it find the circle.
        made->movePointAtIndex(0, Point{50, 50});
        made->movePointAtIndex(1, c.hinge);
        // Without this connection the counts below would describe a loose dimension, so the test
        // stops here if it was not made.
        ASSERT_EQ(made->outline().graphic, circle.get()) << c.what;
        const Written out = written(*made);
        EXPECT_EQ(out.count("LWPOLYLINE"), c.polylines) << c.what;
        EXPECT_EQ(out.count("LINE"), c.lines) << c.what;
    }
}

} // namespace
