// Linear dimensions in SVG: one group holding the witness lines, the box, the dimension line, the
// arrowheads and the measured text, with the ids other tools find them by.

#include "exchange/svg/writer/VLDDimensionSVG.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGStyles.h"

#include "annotations/VLDAngleDimension.h"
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
#include "document/VLDPagesSpec.h"
#include "exchange/export/VLDExport.h"
#include "exchange/svg/writer/VLDSVGWriter.h"
#include "exchange/svg/writer/VLDTextSVG.h"
#include "foundation/VLDColorModification.h"
#include "geometry/VLDSVGPathData.h"
#include "platform/Color.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDRectangle.h"

#include "platform/AffineTransform.h"
#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// Makes a dimension that stands free, outside a document. The text is rebuilt last, when the path
// and the three sizes it may depend on are in place.
template <class Kind> Ref<Kind> dimensionBetween(Point p0, Point p1) {
    const Ref<Kind> made = platform::make<Kind>();
    const Ref<platform::BezierPath> line = platform::BezierPath::path();
    line->moveTo(p0);
    line->lineTo(p1);
    made->setBezPath(line);
    made->setDimensionSize(100);
    made->setDimensionStandoff(4);
    made->setDimensionOverhang(8);
    made->rebuildDimensionText();
    return made;
}

// A child without an id still takes a place in the list, as "(none)", so comparing the list checks
// the number and order of the children as well as their ids.
std::vector<std::string> childIDs(const VLDXMLElement& group) {
    std::vector<std::string> ids;
    for (const Ref<VLDXMLElement>& child : group.children())
        ids.push_back(child->attributeValueWithName("id").value_or("(none)"));
    return ids;
}

// Looks at direct children only and gives the first match, or null. The pointer is borrowed from
// the group, so the group must outlive it.
const VLDXMLElement* dimensionSVGChildWithID(const VLDXMLElement& group, const std::string& id) {
    for (const Ref<VLDXMLElement>& child : group.children())
        if (child->attributeValueWithName("id") == id)
            return child.get();
    return nullptr;
}

// The first point finds the path empty and becomes the move; the others become lines. No points
// give an empty path.
Ref<platform::BezierPath> polyline(std::initializer_list<Point> points) {
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    for (Point p : points)
        path->isEmpty() ? path->moveTo(p) : path->lineTo(p);
    return path;
}

// A drawing with one active layer, for dimensions glued to what they measure.
struct GluedDrawing {
    // The classes are registered before the document is made, so they are known by the time a
    // graphic goes into it.
    GluedDrawing() {
        registerGraphicClasses();
        document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
    }
    // Appends the graphic on top of the one layer, then brings its bounds up to date. A shape to
    // be measured must go in before its dimension, or there is nothing to glue to.
    void insert(const Ref<VLDGraphic>& graphic) {
        VLDLayer& layer = *document->layers()[0];
        document->insertGraphicIntoLayer(graphic, layer.layerGraphics().size(), &layer);
        graphic->makeBoundsValid();
    }
    // A dimension of class Kind from start (glued where it may) to end.
    template <class Kind> Ref<Kind> dimension(Point start, Point end, bool halves = false) {
        // The order matters: connector settings first, then the path, then the insertion, and the
        // end points last. With halves the ends use the halves resolution and do not connect to
        // centres.
        const Ref<Kind> made = platform::make<Kind>();
        Ref<VLDConnectorSpec> spec = made->connectorSpec().copy();
        if (halves) {
            spec->setConnectorResolution(kConnectorResolutionHalves);
            spec->setConnectCenter(false);
        }
        // A fixed distance of 10 in place of a dynamic one keeps the reach of the gluing the same
        // in each test.
        spec->setDynamicSnapDistance(false);
        spec->setSnapDistance(10);
        made->connectionTargetRecord().setConnectorSpec(spec);
        made->setBezPath(polyline({start, end}));
        insert(made);
        // The path already has its ends here. Moving them onto the same places again, now that the
        // dimension is in the layer beside its target, is what lets them attach.
        made->movePointAtIndex(0, start);
        made->movePointAtIndex(1, end);
        return made;
    }

    // Declared before the document, so it is built first and destroyed last, and the hooks are
    // there for the document's whole life.
    FakeDocumentAppHooks services;
    Ref<VLDDocument> document;
};

// The text child as the writer of all text along paths writes it for the dimension's text.
void expectAnnotationText(const VLDXMLElement& group, const VLDDimension& text, const std::string& tag,
                          const SVGWriteContext& context, const std::string& what) {
    // The expected element comes from the writer of annotation text itself, given the same tag,
    // and both are compared as XML text. An ASSERT here leaves only this helper, so the calling
    // test goes on.
    const VLDXMLElement* written = dimensionSVGChildWithID(group, tag + "_dimension_text");
    ASSERT_NE(written, nullptr) << what;
    const Ref<VLDXMLElement> expected = svgAnnotationTextElementRootID(text, tag + "_dimension", context);
    ASSERT_TRUE(expected) << what;
    EXPECT_EQ(written->xmlString(context), expected->xmlString(context)) << what;
}

} // namespace

TEST(VLDDimensionSVG, AFullDimensionIsOneGroupOfItsPartsInDrawingOrder) {
    // A third of a hundred shows the archive precision in the path data.
    const Ref<VLDFullDimension> made = dimensionBetween<VLDFullDimension>({0, 0}, {100.0 / 3, 0});
    SVGWriteContext context;
    SVGGraphicPaint paint;
    paint.tag = "G9";
    // The tag becomes the id of the group and the prefix of its children's ids, which is how the
    // checks below find the parts.
    const Ref<VLDXMLElement> group = svgRepresentation(*made, paint, context);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), "g");
    EXPECT_EQ(group->attributeValueWithName("id"), "G9");
    EXPECT_EQ(childIDs(*group),
              (std::vector<std::string>{"G9_dimension_a", "G9_dimension_b", "G9_dimension_box",
                                        "G9_dimension", "G9_dimension_arrows", "G9_dimension_text"}));
    EXPECT_EQ(dimensionSVGChildWithID(*group, "G9_dimension_a")->attributeValueWithName("d"),
              svgPathWithPrecision(*made->aRefPath(), 12));
    const std::string b =
        dimensionSVGChildWithID(*group, "G9_dimension_b")->attributeValueWithName("d").value_or("");
    // This is 100 / 3 to twelve significant digits, the precision passed to the path writer above.
    // Writing fewer digits would lose the match.
    EXPECT_NE(b.find("33.3333333333"), std::string::npos) << b;
    EXPECT_EQ(dimensionSVGChildWithID(*group, "G9_dimension")->attributeValueWithName("d"),
              svgPathWithPrecision(*made->bezPathForDrawing(), 12));
    const VLDXMLElement* box = dimensionSVGChildWithID(*group, "G9_dimension_box");
    // The box is the text's rectangle grown by 4 on each side: a text at x 10 and 20 wide would
    // get a box at x 6 and 28 wide.
    const platform::Rect text = made->dimension()->exactEnclosingRect();
    EXPECT_EQ(box->name(), "rect");
    EXPECT_EQ(box->attributeValueWithName("x"), svgNumber(text.origin.x - 4));
    EXPECT_EQ(box->attributeValueWithName("width"), svgNumber(text.size.width + 8));
    // The heads are the outlines alone: no line refers to a marker.
    for (const char* line : {"G9_dimension_a", "G9_dimension_b", "G9_dimension"})
        EXPECT_EQ(dimensionSVGChildWithID(*group, line)
                      ->attributeValueWithName("style")
                      .value_or("")
                      .find("marker"),
                  std::string::npos)
            << line;
    // Comes last because the text must equal what the shared text writer gives for the same
    // annotation and context.
    expectAnnotationText(*group, *made->dimension(), "G9", context, "full dimension");
}

TEST(VLDDimensionSVG, AnExternalDimensionWritesItsLeadersAndABoxOnlyWhenItDraws) {
    const Ref<VLDExternalDimension> made = dimensionBetween<VLDExternalDimension>({0, 0}, {100, 0});
    VLDDimension& text = *made->dimension();
    // Styles are changed through a mutable copy that is turned back into a plain style and set
    // again. With neither line nor fill the box has nothing to draw.
    Ref<VLDMutableGraphicStyle> box = VLDMutableGraphicStyle::withGraphicStyle(*text.dimensionBoxStyle());
    box->setDrawsLine(false);
    box->setDrawsFill(false);
    text.setDimensionBoxStyle(VLDGraphicStyle::withGraphicStyle(*box));
    // Rebuilds after the style change, so that the dimension is written with the new box style.
    made->rebuildDimensionText();
    SVGWriteContext context;
    SVGGraphicPaint paint;
    paint.tag = "E1";
    const Ref<VLDXMLElement> group = svgRepresentation(*made, paint, context);
    ASSERT_TRUE(group);
    // The part is left out altogether, not written as an invisible rectangle.
    EXPECT_EQ(dimensionSVGChildWithID(*group, "E1_dimension_box"), nullptr);
    const VLDXMLElement* leaders = dimensionSVGChildWithID(*group, "E1_dimension");
    ASSERT_NE(leaders, nullptr);
    // The leaders are compared with the dimension path for drawing, where the full dimension above
    // is compared with its own path for drawing.
    EXPECT_EQ(leaders->attributeValueWithName("d"),
              svgPathWithPrecision(*made->dimensionPathForDrawing(), 12));
}

// Measuring lines and the angle, centre and diameter dimensions

TEST(VLDDimensionSVG, MeasuringLinesWriteTheirDrawnPathAndText) {
    const Ref<VLDAutoLine> line = platform::make<VLDAutoLine>();
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({0, 0});
    path->lineTo({300, 0});
    line->setBezPath(path);
    // The format is set before the rebuild, which then lays the text out in the line and not
    // beside it.
    line->dimension()->setAnnotationFormat(VLDAnnotation::kFormatDimension);
    line->rebuildAutoDimension(false);
    SVGWriteContext context;
    SVGGraphicPaint paint;
    paint.tag = "L1";
    const Ref<VLDXMLElement> group = svgRepresentation(*line, paint, context);
    ASSERT_TRUE(group);
    // Here the line has the suffix "_path", not "_dimension" as in the full dimension.
    const VLDXMLElement* drawn = dimensionSVGChildWithID(*group, "L1_path");
    ASSERT_NE(drawn, nullptr);
    // The gap around the text stays: two subpaths.
    EXPECT_EQ(drawn->attributeValueWithName("d"), svgPathWithPrecision(*line->bezPathForDrawing(), 12));
    EXPECT_NE(dimensionSVGChildWithID(*group, "L1_dimension_text"), nullptr);
}

TEST(VLDDimensionSVG, AFreeAngleDimensionWritesItsArmAndReferenceLines) {
    const Ref<VLDAngleDimension> angle = platform::make<VLDAngleDimension>();
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    // The arm runs from the origin along y for 100, which gives the numbers below: the arm ends at
    // y 100 and the reference line at x 100 / 4 = 25.
    path->moveTo({0, 0});
    path->lineTo({0, 100});
    angle->setBezPath(path);
    angle->rebuildAutoDimension(false);
    SVGWriteContext context;
    SVGGraphicPaint paint;
    paint.tag = "A1";
    const Ref<VLDXMLElement> group = svgRepresentation(*angle, paint, context);
    ASSERT_TRUE(group);
    const VLDXMLElement* arm = dimensionSVGChildWithID(*group, "A1_AngleIndicator");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->name(), "line");
    EXPECT_EQ(arm->attributeValueWithName("y2"), svgNumber(100));
    const VLDXMLElement* reference = dimensionSVGChildWithID(*group, "A1_AngleReferenceLine");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->attributeValueWithName("x2"), svgNumber(25))
        << "the attach spinner at a quarter of the arm";

    // The arc is drawn stroked only, also when the style fills: so it is written.
    Ref<VLDMutableGraphicStyle> filled = VLDMutableGraphicStyle::withGraphicStyle(*angle->graphicStyle());
    filled->setDrawsFill(true);
    filled->setFillColor(platform::Color::calibratedRGB(0, 0, 1));
    angle->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*filled));
    // The same dimension is written a second time with a blue fill in its style, to show that the
    // fill does not reach the arc.
    const Ref<VLDXMLElement> stroked = svgRepresentation(*angle, paint, context);
    ASSERT_TRUE(stroked);
    // The style is read from the path child when there is one and otherwise from the root element,
    // so the check holds for both layouts.
    const std::string style =
        dimensionSVGChildWithID(*stroked, "A1_path")
            ? dimensionSVGChildWithID(*stroked, "A1_path")->attributeValueWithName("style").value_or("")
            : stroked->attributeValueWithName("style").value_or("");
    EXPECT_NE(style.find("fill:none"), std::string::npos) << style;
}

TEST(VLDDimensionSVG, GluedCentreAndDiameterDimensionsReachIntoTheShapeOnlyFromOutside) {
    struct Case {
        const char* name;
        bool diameter;
        Point hinge;
        // The distance compared with the 50 between centre and outline. At 0 the inside line is
        // written; at 60 it would start beyond the centre, so that case expects none.
        double faintStandoff;
        std::vector<std::string> ids;
    };
    // The rectangle 0..100 is centred on (50, 50): a pointer from (200, 50) meets it 50 from the centre.
    const Case cases[] = {
        {"centre from outside",
         false,
         {200, 50},
         0,
         {"D_CenterDimGroup_Pointer", "D_dimension_text", "D_CenterDimGroup_CenterMark",
          "D_CenterDimGroup_InsideLine"}},
        {"centre meeting the outline short of the stand-off",
         false,
         {200, 50},
         60,
         {"D_CenterDimGroup_Pointer", "D_dimension_text", "D_CenterDimGroup_CenterMark"}},
        {"centre from inside",
         false,
         {70, 60},
         0,
         {"D_CenterDimGroup_Pointer", "D_dimension_text", "D_CenterDimGroup_CenterMark"}},
        {"diameter from outside",
         true,
         {200, 50},
         0,
         {"D_DiameterDimGroup_Pointer", "D_dimension_text", "D_DiameterDimGroup_DiameterLine",
          "D_DiameterDimGroup_DiameterLine_arrows"}},
        {"diameter from inside", true, {70, 60}, 0, {"D_DiameterDimGroup_Pointer", "D_dimension_text"}},
    };
    for (const Case& c : cases) {
        GluedDrawing drawing;
        // The circle and the rectangle fill the same square from 0 to 100, so a horizontal pointer
        // at y 50 meets both at x 100 and the expected numbers serve either shape.
        const Ref<VLDGraphic> target = c.diameter ? Ref<VLDGraphic>(platform::make<VLDCircle>())
                                                  : Ref<VLDGraphic>(platform::make<VLDRectangle>());
        static_cast<VLDBezier&>(*target).bezCreateWithRect(platform::makeRect(0, 0, 100, 100));
        drawing.insert(target);
        // The start is the shape's centre, which gets glued; the hinge is the free end, and
        // whether it lies in or out of the shape decides which parts are written.
        const Ref<VLDCenterDimension> made =
            c.diameter ? Ref<VLDCenterDimension>(drawing.dimension<VLDDiameterDimension>({50, 50}, c.hinge))
                       : drawing.dimension<VLDCenterDimension>({50, 50}, c.hinge);
        made->setFaintLineStandoff(c.faintStandoff);
        const VLDCenterDimension::Outline found = made->outline();
        // Makes sure the dimension found the shape it was glued to. Without this, a dimension that
        // had not attached would fail further down with less telling messages.
        ASSERT_EQ(found.graphic, target.get()) << c.name;
        SVGWriteContext context;
        SVGGraphicPaint paint;
        paint.tag = "D";
        const Ref<VLDXMLElement> group = svgRepresentation(*made, paint, context);
        ASSERT_TRUE(group) << c.name;
        // The group's id here is the tag with "_dimension" added, unlike the full dimension, whose
        // group carries the bare tag.
        EXPECT_EQ(group->attributeValueWithName("id"), "D_dimension") << c.name;
        EXPECT_EQ(childIDs(*group), c.ids) << c.name;
        // From outside the pointer starts at the outline; from inside it is the line as drawn.
        const Ref<platform::BezierPath> pointer =
            found.outlineCase ? made->outlineLeaderPath(found) : made->bezPathForDrawing();
        EXPECT_EQ(group->children().front()->attributeValueWithName("d"), svgPathWithPrecision(*pointer, 12))
            << c.name;
        // The line crosses the whole circle, from where the pointer meets it at x 100 to the far
        // side at x 0. In the cases without this part the check is skipped, since the list of ids
        // has already settled that.
        if (const VLDXMLElement* across =
                dimensionSVGChildWithID(*group, "D_DiameterDimGroup_DiameterLine")) {
            EXPECT_EQ(across->attributeValueWithName("x1"), svgNumber(100)) << c.name;
            EXPECT_EQ(across->attributeValueWithName("x2"), svgNumber(0)) << c.name;
        }
        // The inside line runs from the outline at x 100 to the centre at x 50, half the way of
        // the diameter line.
        if (const VLDXMLElement* inside = dimensionSVGChildWithID(*group, "D_CenterDimGroup_InsideLine")) {
            EXPECT_EQ(inside->attributeValueWithName("x1"), svgNumber(100)) << c.name;
            EXPECT_EQ(inside->attributeValueWithName("x2"), svgNumber(50)) << c.name;
        }
        expectAnnotationText(*group, *made->dimension(), "D", context, c.name);
    }
}

// Goes through fill and line of the box style, then through a text format that has no box. Either
// fill or line is enough to have the box written.
TEST(VLDDimensionSVG, TheTextBoxIsWrittenBeforeTheTextOnlyWhenItDraws) {
    struct Case {
        const char* name;
        std::int32_t format;
        bool fill;
        bool line;
        bool box;
    };
    // The last case fills and strokes the box, yet expects none: subtracting 1 gives a format
    // other than the dimension format, and that alone rules the box out.
    const Case cases[] = {
        {"filled", VLDAnnotation::kFormatDimension, true, false, true},
        {"stroked", VLDAnnotation::kFormatDimension, false, true, true},
        {"neither filled nor stroked", VLDAnnotation::kFormatDimension, false, false, false},
        {"text beside the line", VLDAnnotation::kFormatDimension - 1, true, true, false},
    };
    for (const Case& c : cases) {
        const Ref<VLDAutoLine> line = platform::make<VLDAutoLine>();
        line->setBezPath(polyline({{0, 0}, {300, 0}}));
        VLDDimension& text = *line->dimension();
        text.setAnnotationFormat(c.format);
        Ref<VLDMutableGraphicStyle> box = VLDMutableGraphicStyle::withGraphicStyle(*text.dimensionBoxStyle());
        box->setDrawsFill(c.fill);
        box->setDrawsLine(c.line);
        text.setDimensionBoxStyle(VLDGraphicStyle::withGraphicStyle(*box));
        // Format and box style are both set by now, so the rebuilt text reflects the case.
        line->rebuildAutoDimension(false);
        SVGWriteContext context;
        SVGGraphicPaint paint;
        paint.tag = "L1";
        const Ref<VLDXMLElement> group = svgRepresentation(*line, paint, context);
        ASSERT_TRUE(group) << c.name;
        std::vector<std::string> expected{"L1_path", "L1_dimension_text"};
        // The box goes between path and text. In SVG later elements paint over earlier ones, so a
        // filled box written after the text would cover it.
        if (c.box)
            expected.insert(expected.begin() + 1, "L1_dimension_box");
        EXPECT_EQ(childIDs(*group), expected) << c.name;
        if (c.box) {
            EXPECT_EQ(dimensionSVGChildWithID(*group, "L1_dimension_box")->name(), "rect") << c.name;
        }
        // A plain path carrying the dimension (a linear dimension flipped becomes one) draws the box
        // too, so writes it the same way.
        const Ref<VLDBezier> plain = platform::make<VLDBezier>();
        plain->setBezPath(polyline({{0, 0}, {300, 0}}));
        // The plain path takes over the annotation that the measuring line has already built, so
        // no rebuild is needed here.
        plain->setAnnotation(line->annotation());
        // Paint and context are used again; the new tag keeps the ids of this group apart from
        // those of the first.
        paint.tag = "P1";
        const Ref<VLDXMLElement> carried = svgRepresentation(*plain, paint, context);
        ASSERT_TRUE(carried) << c.name;
        EXPECT_EQ(dimensionSVGChildWithID(*carried, "P1_dimension_box") != nullptr, c.box)
            << c.name << ", on a plain path";
        EXPECT_NE(dimensionSVGChildWithID(*carried, "P1_dimension_text"), nullptr)
            << c.name << ", on a plain path";
    }
}

TEST(VLDDimensionSVG, AnAngleWithBothEndsOnOneSegmentWritesNoIndicator) {
    struct Case {
        const char* name;
        Point centre;
        Point tip;
        bool indicator;
    };
    // The route below has the vertices (0, 100), (100, 100), (100, 0) and (200, 0). The first case
    // joins vertices 0 and 1, the ends of the first segment. The second joins vertices 1 and 3,
    // which share no segment.
    const Case cases[] = {
        {"ends at both vertices of one segment", {0, 100}, {100, 100}, false},
        {"ends on different segments", {100, 100}, {200, 0}, true},
    };
    for (const Case& c : cases) {
        GluedDrawing drawing;
        const Ref<VLDPath> route = platform::make<VLDPath>();
        route->setBezPath(polyline({{0, 100}, {100, 100}, {100, 0}, {200, 0}}));
        drawing.insert(route);
        // Passing true turns off connecting to the centre, so the ends attach along the route
        // itself.
        const Ref<VLDAngleDimension> made = drawing.dimension<VLDAngleDimension>(c.centre, c.tip, true);
        // Both ends must be glued to the same route; otherwise the indicator could be missing or
        // present for another reason than the one tested.
        ASSERT_EQ(made->startAttachGraphic(), route.get()) << c.name;
        ASSERT_EQ(made->endAttachGraphic(), route.get()) << c.name;
        SVGWriteContext context;
        SVGGraphicPaint paint;
        paint.tag = "A2";
        const Ref<VLDXMLElement> group = svgRepresentation(*made, paint, context);
        ASSERT_TRUE(group) << c.name;
        // Comparing two truth values lets one line check both that the indicator is there and that
        // it is not. The path is expected in either case.
        EXPECT_EQ(dimensionSVGChildWithID(*group, "A2_AngleIndicator") != nullptr, c.indicator) << c.name;
        EXPECT_NE(dimensionSVGChildWithID(*group, "A2_path"), nullptr) << c.name;
    }
}

TEST(VLDDimensionSVG, WithoutTextAMeasuringLineWritesThePlainPath) {
    // The rectangle is there for the centre and diameter dimensions, which glue to it. The
    // measuring line and the free angle stay outside the drawing.
    GluedDrawing drawing;
    const Ref<VLDRectangle> target = platform::make<VLDRectangle>();
    target->bezCreateWithRect(platform::makeRect(0, 0, 100, 100));
    drawing.insert(target);
    const Ref<VLDAutoLine> line = platform::make<VLDAutoLine>();
    line->setBezPath(polyline({{0, 200}, {300, 200}}));
    line->rebuildAutoDimension(false);
    const Ref<VLDAngleDimension> angle = platform::make<VLDAngleDimension>();
    angle->setBezPath(polyline({{0, 0}, {0, 100}}));
    angle->rebuildAutoDimension(false);
    struct Case {
        const char* name;
        Ref<VLDBezier> graphic;
        // Lines written beside the path, which need no text.
        std::vector<std::string> lines;
    };
    // An empty list of lines means the root element is the path itself. The angle still writes its
    // arm and reference lines, so it keeps a group.
    const Case cases[] = {
        {"auto line", line, {}},
        {"centre dimension", drawing.dimension<VLDCenterDimension>({50, 50}, {200, 50}), {}},
        {"diameter dimension", drawing.dimension<VLDDiameterDimension>({50, 50}, {200, 50}), {}},
        {"angle dimension", angle, {"T_AngleIndicator", "T_AngleReferenceLine"}},
    };
    for (const Case& c : cases) {
        VLDDimension* text = dynamic_cast<VLDDimension*>(c.graphic->annotation().get());
        ASSERT_NE(text, nullptr) << c.name;
        // The annotation has to be in use before its text is taken away; otherwise the plain path
        // would prove nothing about the missing text.
        ASSERT_TRUE(text->annotationInUse()) << c.name;
        text->setAnnotateText(platform::make<platform::AttributedString>());
        SVGWriteContext context;
        SVGGraphicPaint paint;
        paint.tag = "T";
        const Ref<VLDXMLElement> written = svgRepresentation(*c.graphic, paint, context);
        ASSERT_TRUE(written) << c.name;
        const VLDXMLElement* path = written.get();
        // In a group the path is the first child and the rest must be just the listed lines. The
        // check for children comes first, because begin() + 1 on an empty list would be invalid.
        if (!c.lines.empty()) {
            ASSERT_EQ(written->name(), "g") << c.name;
            ASSERT_FALSE(written->children().empty()) << c.name;
            std::vector<std::string> ids = childIDs(*written);
            EXPECT_EQ(std::vector<std::string>(ids.begin() + 1, ids.end()), c.lines) << c.name;
            path = written->children().front().get();
        }
        EXPECT_EQ(path->name(), "path") << c.name;
        // The path carries the bare tag as its id, without "_path", in a group as well as alone.
        EXPECT_EQ(path->attributeValueWithName("id"), "T") << c.name;
        EXPECT_TRUE(path->children().empty()) << c.name;
        // The line stops short under its heads, as drawn.
        Ref<platform::BezierPath> drawn = c.graphic->bezPathForDrawing();
        // The path is shortened only if there are arrowheads and they will draw; otherwise it is
        // compared as it stands.
        if (const Ref<const VLDArrow> heads = c.graphic->arrow(); heads && heads->arrowWillDraw())
            drawn = heads->adjustReliefWithPath(drawn);
        EXPECT_EQ(path->attributeValueWithName("d"), svgPathWithPrecision(*drawn, 12)) << c.name;
    }
}

namespace {

// The points of path, each element's end point and its controls, in order.
std::vector<Point> pathPoints(const platform::BezierPath& path) {
    std::vector<Point> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point at[3];
        const platform::PathElement kind = path.elementAt(i, at);
        // A curve fills three points, a close none, and the other elements one. Move, line, curve
        // and close together give 1 + 1 + 3 + 0 = 5 points.
        const int count = kind == platform::PathElement::curveTo     ? 3
                          : kind == platform::PathElement::closePath ? 0
                                                                     : 1;
        points.insert(points.end(), at, at + count);
    }
    return points;
}

// The written "d" reads back to drawn, point by point, each within a tenth of a point.
void expectWrittenAsDrawn(const std::string& d, const platform::BezierPath& drawn, const std::string& what) {
    const Ref<platform::BezierPath> read = platform::BezierPath::path();
    std::uint64_t kinds = 0;
    // Text that does not parse stops the helper at once and is shown in the message.
    ASSERT_TRUE(appendSVGPathData(d, *read, kinds, nullptr, 1)) << what << ": " << d;
    const std::vector<Point> a = pathPoints(*read);
    const std::vector<Point> b = pathPoints(drawn);
    // Must stop on a difference, because the loop below uses one index for both lists.
    ASSERT_EQ(a.size(), b.size()) << what << ": " << d;
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_LT(std::hypot(a[i].x - b[i].x, a[i].y - b[i].y), 0.1) << what << ", point " << i << ": " << d;
}

// The graphic drawn on a canvas, as a window shows it after an edit.
void drawOnCanvas(const VLDGraphic& graphic) {
    // The recording itself is thrown away; what counts is that the graphic has gone through its
    // drawing code before it is compared. The rectangle reaches from -1000 to 2000 both ways, well
    // past the shapes used here.
    platform::RecordingGraphicsContext canvas;
    graphic.drawWithRect(canvas, platform::makeRect(-1000, -1000, 3000, 3000), VLDColorModification());
}

// The "d" of the element whose id ends in suffix, in written SVG; empty when there is none.
std::string pathDataWithIDEnding(const std::string& svg, const std::string& suffix) {
    // The closing quote is part of the search, so "_dimension" does not stop at "_dimension_text"
    // or "_dimension_box".
    const std::size_t id = svg.find(suffix + "\"");
    if (id == std::string::npos)
        return {};
    // Takes the first d attribute after the id, so the id has to stand before it. The leading
    // space keeps the end of "id=" from matching, and the 4 skips the space, the d, the equals
    // sign and the quote. A missing d passes npos on to end and gives an empty string.
    const std::size_t d = svg.find(" d=\"", id);
    const std::size_t end = d == std::string::npos ? d : svg.find('"', d + 4);
    return end == std::string::npos ? std::string() : svg.substr(d + 4, end - d - 4);
}

Ref<platform::BezierPath> movedPath(const platform::BezierPath& path, Point by) {
    // Moves a copy, so the path handed in stays where it is.
    const Ref<platform::BezierPath> moved = path.copy();
    moved->transformUsing(platform::AffineTransform::translation(by.x, by.y));
    return moved;
}

} // namespace

// The drawing's export moves each graphic over the canvas margin, or the graphics to the origin, while
// it is written: every kind of dimension glued to a rectangle just widened is written where the canvas
// draws it, and stays glued where it was.
TEST(VLDDimensionSVG, ADrawingExportWritesEveryGluedDimensionKindWhereTheCanvasDrawsIt) {
    struct Kind {
        const char* name;
        // Each case builds its dimension through a function, because it can only be made once the
        // fresh drawing and its rectangle exist.
        std::function<Ref<VLDBezier>(GluedDrawing&)> make;
        std::int64_t knob;
        Point drag;
    };
    // Turns a dimension class and two points into such a function. A class cannot be passed as an
    // argument, so an empty type_identity value stands in and its type names the class. The points
    // are captured by value, since the function is called after this one has returned.
    const auto glued = [](auto kind, Point a, Point b) {
        return [a, b](GluedDrawing& drawing) -> Ref<VLDBezier> {
            return drawing.dimension<typename decltype(kind)::type>(a, b);
        };
    };
    // These match the rectangle made below, at (200, 300), 100 wide and 60 high: the right side is
    // at 300, the bottom at 360 and the centre at (250, 330). The outside point lies 100 to the
    // right of the shape.
    const Point topLeft{200, 300};
    const Point topRight{300, 300};
    const Point bottomRight{300, 360};
    const Point centre{250, 330};
    const Point outside{400, 330};
    // The drag changes the side that the dimension measures. Most cases pull the right side out by
    // 60, from 100 to 160 wide; the left and right dimensions stand on the right side, so there
    // the bottom is pulled down by 90, from 60 to 150 high.
    const Kind kinds[] = {
        {"free", glued(std::type_identity<VLDFullDimension>{}, topLeft, topRight), kKnobRightCenter, {60, 0}},
        {"external",
         glued(std::type_identity<VLDExternalDimension>{}, topLeft, topRight),
         kKnobRightCenter,
         {60, 0}},
        {"top", glued(std::type_identity<VLDTopDimension>{}, topLeft, topRight), kKnobRightCenter, {60, 0}},
        {"bottom",
         glued(std::type_identity<VLDBottomDimension>{}, topLeft, topRight),
         kKnobRightCenter,
         {60, 0}},
        {"left",
         glued(std::type_identity<VLDLeftDimension>{}, topRight, bottomRight),
         kKnobBottomCenter,
         {0, 90}},
        {"right",
         glued(std::type_identity<VLDRightDimension>{}, topRight, bottomRight),
         kKnobBottomCenter,
         {0, 90}},
        {"top external",
         glued(std::type_identity<VLDTopExternalDim>{}, topLeft, topRight),
         kKnobRightCenter,
         {60, 0}},
        {"centre",
         glued(std::type_identity<VLDCenterDimension>{}, centre, outside),
         kKnobRightCenter,
         {60, 0}},
        {"diameter",
         glued(std::type_identity<VLDDiameterDimension>{}, centre, outside),
         kKnobRightCenter,
         {60, 0}},
    };
    struct Area {
        const char* name;
        std::int32_t contents;
        double margin;
    };
    // A margin above zero selects the shift by the margin further down; zero selects the shift
    // that brings the graphics' corner to the origin.
    const Area areas[] = {
        {"the full drawing over a canvas margin", VLDExport::kExportFullDrawingArea, 141.7},
        {"the graphics from the origin", VLDExport::kExportJustGraphics, 0},
    };
    for (const Kind& kind : kinds) {
        for (const Area& area : areas) {
            const std::string what = std::string(kind.name) + ", " + area.name;
            // A new drawing for each pair, because the resize below changes the rectangle and the
            // dimension glued to it.
            GluedDrawing drawing;
            const Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
            pages->setCanvasMargin(area.margin);
            drawing.document->setPagesSpec(pages);
            const Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
            shape->bezCreateWithRect(platform::makeRect(200, 300, 100, 60));
            drawing.insert(shape);
            // The rectangle is in the layer by now, so the dimension can attach to it.
            const Ref<VLDBezier> made = kind.make(drawing);
            // The resize takes a pointer to the drag, so it gets a local copy and the shared case
            // keeps its value for the next area.
            Point drag = kind.drag;
            shape->resizeByMovingKnob(kind.knob, &drag, 0);
            shape->didChange();
            // Draws after the resize and before the paths are read, so that the expected path is
            // the one the canvas shows for the widened shape.
            drawOnCanvas(*made);
            // The kinds fall into two families, and the dimension must belong to one of them. The
            // family decides which path is expected and which id it is written under.
            auto* full = dynamic_cast<VLDFullDimension*>(made.get());
            auto* centred = dynamic_cast<VLDCenterDimension*>(made.get());
            ASSERT_TRUE(full || centred) << what;
            std::string id = "_dimension";
            Ref<platform::BezierPath> drawn;
            if (full) {
                // Copied before the export, which moves the graphics while it writes them.
                drawn = full->dimensionPathForDrawing()->copy();
            } else {
                const VLDCenterDimension::Outline found = centred->outline();
                ASSERT_EQ(found.graphic, shape.get()) << what;
                // The diameter dimension is a centre dimension as well, so the narrower class is
                // the one to test for.
                id = dynamic_cast<VLDDiameterDimension*>(centred) ? "_DiameterDimGroup_Pointer"
                                                                  : "_CenterDimGroup_Pointer";
                // The same choice as in the test of glued dimensions: the path from the outline
                // when the pointer comes from outside, else the line as drawn.
                drawn = (found.outlineCase ? centred->outlineLeaderPath(found) : made->bezPathForDrawing())
                            ->copy();
            }
            const Point ends[] = {made->screenPointAtIndex(0), made->screenPointAtIndex(1)};
            // The top left corner of the shape and its dimension taken together. This is measured
            // after the resize, when the dimension may reach further than the shape.
            const Point corner = platform::unionRect(shape->visibleBounds(), made->visibleBounds()).origin;
            // Both shifts are negative because the written coordinates start at the exported
            // area's corner. A corner at (190, 280) would give a shift of (-190, -280) and bring
            // that point to (0, 0).
            const Point shift =
                area.margin > 0 ? Point{-area.margin, -area.margin} : Point{-corner.x, -corner.y};
            const Ref<VLDExport> settings = VLDExport::make();
            settings->setExportContents(area.contents);
            platform::PlistData data;
            ASSERT_TRUE(svgDataForDocumentWithExport(*drawing.document, *settings, &data)) << what;
            const std::string svg(data.begin(), data.end());
            // The path drawn on the canvas, moved by the shift, must be the path in the file. If
            // the dimension were laid out anew in the middle of the move, the two would differ by
            // more than the tolerance.
            expectWrittenAsDrawn(pathDataWithIDEnding(svg, id), *movedPath(*drawn, shift), what);
            // Compared exactly, with no tolerance: the end points must come back to the very
            // values they had before the export.
            EXPECT_EQ(made->screenPointAtIndex(0), ends[0]) << what << ": put back after the export";
            EXPECT_EQ(made->screenPointAtIndex(1), ends[1]) << what << ": put back after the export";
        }
    }
}
