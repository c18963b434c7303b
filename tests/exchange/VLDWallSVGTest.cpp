// Walls in SVG: their outlines as a fill and a stroke element in the stroke position's order, the
// dashed centre line, arrowheads as outline data, and the wall left exactly as it was.

#include "exchange/svg/writer/VLDWallSVG.h"
#include "TempFolder.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "exchange/svg/writer/VLDSVGWriter.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "geometry/VLDSVGPathData.h"
#include "shapes/VLDPathPath.h"
#include "shapes/VLDWallOpenings.h"

#include "platform/BezierPath.h"

#include "SVGRenderChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

std::string wallTreeShape(const VLDXMLElement& element) {
    std::string text = element.name();
    if (const std::optional<std::string> id = element.attributeValueWithName("id"))
        text += "#" + *id;
    if (!element.children().empty()) {
        text += "[";
        for (std::size_t i = 0; i < element.children().size(); ++i)
            text += (i ? "," : "") + wallTreeShape(*element.children()[i]);
        text += "]";
    }
    return text;
}

const VLDXMLElement* wallFindID(const VLDXMLElement& element, const std::string& id) {
    if (element.attributeValueWithName("id") == id)
        return &element;
    for (const Ref<VLDXMLElement>& child : element.children())
        if (const VLDXMLElement* found = wallFindID(*child, id))
            return found;
    return nullptr;
}

std::string wallStyleOf(const VLDXMLElement* element) {
    return element ? element->attributeValueWithName("style").value_or("") : "(missing)";
}

template <typename Wall> Ref<Wall> svgWallWith(bool fill, bool line, std::int32_t position, bool dashed) {
    const Ref<Wall> w = platform::make<Wall>();
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo({0, 0});
    centre->lineTo({100, 0});
    w->setBezPath(centre);
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*w->graphicStyle());
    style->setDrawsFill(fill);
    style->setDrawsLine(line);
    style->setStrokePosition(position);
    w->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    if (dashed) {
        Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*w->dashPattern());
        dash->setDash(true);
        dash->setPatternDash({6, 3});
        w->setDashPattern(VLDDashPattern::withDashPattern(*dash));
    }
    w->setGraphicTagString("W");
    w->invalidateBounds();
    return w;
}

} // namespace

TEST(VLDWallSVG, OutlinesGroupInTheStrokePositionsOrderWithTheDashedCentreLineLast) {
    struct Case {
        const char* name;
        bool fill, line;
        std::int32_t position;
        bool dashed, gradient;
        const char* tree;
    };
    const Case cases[] = {
        {"fill and line, stroke in front", true, true, kStrokePositionFront, false, false,
         "g#W_g[path#W_f,path#W_s]"},
        {"fill and line, stroke behind", true, true, kStrokePositionBack, false, false,
         "g#W_g[path#W_s,path#W_f]"},
        {"fill and dashed line", true, true, kStrokePositionFront, true, false,
         "g#W_g[path#W_f,path#W_s,path#W_dashCenterLine]"},
        {"fill only", true, false, kStrokePositionFront, false, false, "path#W_f"},
        {"fill only, dashed", true, false, kStrokePositionFront, true, false,
         "g#W_g[path#W_f,path#W_dashCenterLine]"},
        {"line only", false, true, kStrokePositionFront, false, false, "path#W_s"},
        {"line only with a gradient", false, true, kStrokePositionFront, false, true, "g#vectorGradient_W"},
        {"fill and line with a gradient", true, true, kStrokePositionFront, false, true,
         "g#vectorGradient_W"},
        {"fill only with a gradient", true, false, kStrokePositionFront, false, true, "g#vectorGradient_W"},
        {"line only with a gradient, dashed", false, true, kStrokePositionFront, true, true,
         "g#vectorGradient_W"},
        // Nothing drawn but dashes: the centre line still shows.
        {"neither, dashed", false, false, kStrokePositionFront, true, false, "g#W_g[path#W_dashCenterLine]"},
        {"neither", false, false, kStrokePositionFront, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDWallLine> w = svgWallWith<VLDWallLine>(c.fill, c.line, c.position, c.dashed);
        if (c.gradient) {
            Ref<VLDMutableGradientFill> gradient =
                VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), 1);
            w->setGradientFill(VLDGradientFill::withGradientFill(*gradient));
        }
        SVGWriteContext context;
        SVGGraphicPaint paint;
        paint.tag = "W";
        const Ref<VLDXMLElement> element = svgRepresentation(*w, paint, context);
        if (!*c.tree) {
            EXPECT_FALSE(element);
            continue;
        }
        ASSERT_TRUE(element);
        const std::string tree = wallTreeShape(*element);
        if (c.gradient) {
            // The gradient's group holds the outlines drawn over its bands; the centre line comes last.
            EXPECT_EQ(tree.rfind(c.tree, 0), 0u) << tree;
            EXPECT_EQ(tree.find("path#W_f") != std::string::npos, c.fill) << tree;
            EXPECT_EQ(tree.find("path#W_s") != std::string::npos, c.line) << tree;
            EXPECT_EQ(tree.ends_with("path#W_dashCenterLine]"), c.dashed) << tree;
        } else {
            EXPECT_EQ(tree, c.tree);
        }
        if (const VLDXMLElement* f = wallFindID(*element, "W_f")) {
            EXPECT_EQ(f->attributeValueWithName("d"), svgPathWithPrecision(*w->wallFillPath(), 12));
            EXPECT_EQ(wallStyleOf(f).find("dasharray"), std::string::npos) << wallStyleOf(f);
        }
        if (const VLDXMLElement* s = wallFindID(*element, "W_s")) {
            EXPECT_EQ(s->attributeValueWithName("d"), svgPathWithPrecision(*w->bezPathForDrawing(), 12));
            EXPECT_EQ(wallStyleOf(s).find("dasharray"), std::string::npos) << wallStyleOf(s);
        }
        if (c.dashed) {
            const VLDXMLElement* centre = wallFindID(*element, "W_dashCenterLine");
            ASSERT_TRUE(centre);
            EXPECT_NE(wallStyleOf(centre).find("stroke-dasharray"), std::string::npos) << wallStyleOf(centre);
            EXPECT_EQ(centre->attributeValueWithName("d"), svgPathWithPrecision(*w->bezPath(), 12));
        }
    }
}

TEST(VLDWallSVG, ArrowheadsAreOutlineDataAndTheWallIsLeftAsItWas) {
    const Ref<VLDWallLine> w = svgWallWith<VLDWallLine>(true, true, kStrokePositionFront, true);
    Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowForm(1);
    arrow->setArrowAtBackEnd(true);
    arrow->setArrowSize(8);
    w->setArrow(VLDArrow::withArrow(*arrow));
    const Ref<const VLDGraphicStyle> style = w->graphicStyle();
    const Ref<const VLDDashPattern> dash = w->dashPattern();
    const Ref<const VLDArrow> before = w->arrow();
    const VLDWallSpec::Settings spec = w->wallSpec()->settings();
    const std::string outline = svgPathWithPrecision(*w->bezPathForDrawing(), 12);

    SVGWriteContext context;
    SVGGraphicPaint paint;
    paint.tag = "W";
    const Ref<VLDXMLElement> element = svgRepresentation(*w, paint, context);
    ASSERT_TRUE(element);
    for (const char* id : {"W_f", "W_s", "W_dashCenterLine"})
        EXPECT_EQ(wallStyleOf(wallFindID(*element, id)).find("marker"), std::string::npos) << id;
    EXPECT_EQ(wallFindID(*element, "W_s")->attributeValueWithName("d"), outline);

    EXPECT_EQ(w->graphicStyle().get(), style.get());
    EXPECT_EQ(w->dashPattern().get(), dash.get());
    EXPECT_EQ(w->arrow().get(), before.get());
    EXPECT_TRUE(w->wallSpec()->settings() == spec);
}

TEST(VLDWallSVG, EveryWallKindWritesItsOutlines) {
    const Ref<VLDWallLine> walls[] = {svgWallWith<VLDFreeDoor>(true, true, kStrokePositionFront, false),
                                      svgWallWith<VLDFreeBayWindow>(true, true, kStrokePositionFront, false),
                                      svgWallWith<VLDPathPath>(true, true, kStrokePositionFront, false)};
    for (const Ref<VLDWallLine>& w : walls) {
        SCOPED_TRACE(std::string(w->className()));
        SVGWriteContext context;
        SVGGraphicPaint paint;
        paint.tag = "W";
        const Ref<VLDXMLElement> element = svgRepresentation(*w, paint, context);
        ASSERT_TRUE(element);
        EXPECT_EQ(wallTreeShape(*element), "g#W_g[path#W_f,path#W_s]");
        EXPECT_EQ(wallFindID(*element, "W_s")->attributeValueWithName("d"),
                  svgPathWithPrecision(*w->bezPathForDrawing(), 12));
    }
}

// The renderer refuses a file that is not well formed, so a tag with quotes and brackets is checked too.
TEST(VLDWallSVG, IndependentRendererDrawsWrittenWallsAsWeDo) {
    const std::optional<std::filesystem::path> renderer = svgrender::rendererPath();
    if (!renderer)
        GTEST_SKIP()
            << "rsvg-convert is not installed (Debian package librsvg2-bin): written SVG not compared";
    const TempFolder scratch("wall-svg");
    const std::filesystem::path& folder = scratch.path();
    const auto placed = [](Ref<VLDWallLine> w, std::vector<Point> points, bool dashed) {
        const Ref<BezierPath> centre = BezierPath::path();
        centre->moveTo(points[0]);
        for (std::size_t i = 1; i < points.size(); ++i)
            centre->lineTo(points[i]);
        w->setBezPath(centre);
        VLDWallSpec::Settings s = w->wallSpec()->settings();
        s.wallThickness = 12;
        s.nodesWallJoinStyle = kWallJoinMiter;
        w->wallSpec()->setSettings(s);
        Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*w->graphicStyle());
        style->setDrawsFill(true);
        style->setFillColor(platform::Color::calibratedRGB(0.2, 0.5, 0.9, 1));
        style->setDrawsLine(true);
        style->setLineWidth(2);
        w->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        if (dashed) {
            Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*w->dashPattern());
            dash->setDash(true);
            dash->setPatternDash({6, 3});
            w->setDashPattern(VLDDashPattern::withDashPattern(*dash));
        }
        w->setGraphicTagString("W\"<&>'");
        w->invalidateBounds();
        return w;
    };
    struct Case {
        const char* name;
        Ref<VLDWallLine> wall;
    };
    const Case cases[] = {
        {"door", placed(platform::make<VLDFreeDoor>(), {{10, 90}, {150, 90}}, false)},
        {"bay-window", placed(platform::make<VLDFreeBayWindow>(), {{10, 60}, {150, 60}}, false)},
        {"path-path", placed(platform::make<VLDPathPath>(), {{15, 100}, {60, 20}, {140, 100}}, false)},
        {"dashed-wall", placed(platform::make<VLDWallFreePath>(), {{15, 20}, {145, 100}}, true)},
    };
    for (const Case& c : cases) {
        const std::string svg =
            svgDocumentForGraphics({c.wall}, {{0, 0}, {svgrender::kWide, svgrender::kHigh}}, kSVGProfile11);
        const Ref<platform::BitmapImageRep> theirs = svgrender::renderSVG(*renderer, svg, folder, c.name);
        ASSERT_TRUE(theirs) << c.name << ": the renderer refused\n" << svg;
        const Ref<platform::BitmapImageRep> ours = svgrender::drawOurselves(*c.wall, folder, c.name);
        const svgrender::Difference d = svgrender::compare(*ours, *theirs);
        EXPECT_LT(d.mean, 6) << c.name << " (pictures in " << folder << ")";
        EXPECT_LT(d.farFraction, 0.03) << c.name << " (pictures in " << folder << ")";
    }
}
