// Linear dimensions in SVG: one group holding the witness lines, the box, the dimension line, the
// arrowheads and the measured text, with the ids other tools find them by.

#include "exchange/VLDDimensionSVG.h"
#include "exchange/VLDGraphicSVG.h"
#include "exchange/VLDSVGStyles.h"
#include "exchange/VLDXMLElement.h"

#include "annotations/VLDAngleDimension.h"
#include "annotations/VLDDimension.h"
#include "annotations/VLDExternalDimension.h"
#include "attributes/VLDGraphicStyle.h"
#include "geometry/VLDSVGPathData.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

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

std::vector<std::string> childIDs(const VLDXMLElement& group) {
    std::vector<std::string> ids;
    for (const Ref<VLDXMLElement>& child : group.children())
        ids.push_back(child->attributeValueWithName("id").value_or("(none)"));
    return ids;
}

const VLDXMLElement* childWithID(const VLDXMLElement& group, const std::string& id) {
    for (const Ref<VLDXMLElement>& child : group.children())
        if (child->attributeValueWithName("id") == id)
            return child.get();
    return nullptr;
}

} // namespace

TEST(VLDDimensionSVG, AFullDimensionIsOneGroupOfItsPartsInDrawingOrder) {
    // A third of a hundred shows the archive precision in the path data.
    const Ref<VLDFullDimension> made = dimensionBetween<VLDFullDimension>({0, 0}, {100.0 / 3, 0});
    SVGWriteContext context;
    SVGGraphicPaint paint;
    paint.tag = "G9";
    const Ref<VLDXMLElement> group = svgRepresentation(*made, paint, context);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), "g");
    EXPECT_EQ(group->attributeValueWithName("id"), "G9");
    EXPECT_EQ(childIDs(*group),
              (std::vector<std::string>{"G9_dimension_a", "G9_dimension_b", "G9_dimension_box",
                                        "G9_dimension", "G9_dimension_arrows", "G9_dimension_text"}));
    EXPECT_EQ(childWithID(*group, "G9_dimension_a")->attributeValueWithName("d"),
              svgPathWithPrecision(*made->aRefPath(), 12));
    const std::string b = childWithID(*group, "G9_dimension_b")->attributeValueWithName("d").value_or("");
    EXPECT_NE(b.find("33.3333333333"), std::string::npos) << b;
    EXPECT_EQ(childWithID(*group, "G9_dimension")->attributeValueWithName("d"),
              svgPathWithPrecision(*made->bezPathForDrawing(), 12));
    const VLDXMLElement* box = childWithID(*group, "G9_dimension_box");
    const platform::Rect text = made->dimension()->exactEnclosingRect();
    EXPECT_EQ(box->name(), "rect");
    EXPECT_EQ(box->attributeValueWithName("x"), svgNumber(text.origin.x - 4));
    EXPECT_EQ(box->attributeValueWithName("width"), svgNumber(text.size.width + 8));
    const auto* written = dynamic_cast<const VLDXMLTextElement*>(childWithID(*group, "G9_dimension_text"));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->name(), "text");
    EXPECT_EQ(written->text(), made->dimension()->annotateText()->utf8String());
}

TEST(VLDDimensionSVG, AnExternalDimensionWritesItsLeadersAndABoxOnlyWhenItDraws) {
    const Ref<VLDExternalDimension> made = dimensionBetween<VLDExternalDimension>({0, 0}, {100, 0});
    VLDDimension& text = *made->dimension();
    Ref<VLDMutableGraphicStyle> box = VLDMutableGraphicStyle::withGraphicStyle(*text.dimensionBoxStyle());
    box->setDrawsLine(false);
    box->setDrawsFill(false);
    text.setDimensionBoxStyle(VLDGraphicStyle::withGraphicStyle(*box));
    made->rebuildDimensionText();
    SVGWriteContext context;
    SVGGraphicPaint paint;
    paint.tag = "E1";
    const Ref<VLDXMLElement> group = svgRepresentation(*made, paint, context);
    ASSERT_TRUE(group);
    EXPECT_EQ(childWithID(*group, "E1_dimension_box"), nullptr);
    const VLDXMLElement* leaders = childWithID(*group, "E1_dimension");
    ASSERT_NE(leaders, nullptr);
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
    line->dimension()->setAnnotationFormat(VLDAnnotation::kFormatDimension);
    line->rebuildAutoDimension(false);
    SVGWriteContext context;
    SVGGraphicPaint paint;
    paint.tag = "L1";
    const Ref<VLDXMLElement> group = svgRepresentation(*line, paint, context);
    ASSERT_TRUE(group);
    const VLDXMLElement* drawn = childWithID(*group, "L1_path");
    ASSERT_NE(drawn, nullptr);
    // The gap around the text stays: two subpaths.
    EXPECT_EQ(drawn->attributeValueWithName("d"), svgPathWithPrecision(*line->bezPathForDrawing(), 12));
    EXPECT_NE(childWithID(*group, "L1_dimension_text"), nullptr);
}

TEST(VLDDimensionSVG, AFreeAngleDimensionWritesItsArmAndReferenceLines) {
    const Ref<VLDAngleDimension> angle = platform::make<VLDAngleDimension>();
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({0, 0});
    path->lineTo({0, 100});
    angle->setBezPath(path);
    angle->rebuildAutoDimension(false);
    SVGWriteContext context;
    SVGGraphicPaint paint;
    paint.tag = "A1";
    const Ref<VLDXMLElement> group = svgRepresentation(*angle, paint, context);
    ASSERT_TRUE(group);
    const VLDXMLElement* arm = childWithID(*group, "A1_AngleIndicator");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->name(), "line");
    EXPECT_EQ(arm->attributeValueWithName("y2"), svgNumber(100));
    const VLDXMLElement* reference = childWithID(*group, "A1_AngleReferenceLine");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->attributeValueWithName("x2"), svgNumber(25))
        << "the attach spinner at a quarter of the arm";
}
