// The SVG document writer, the per-graphic output pipeline and the style texts, checked as element
// trees compared by structure and as whole files that an XML parser accepts.

#include "TempFolder.h"
#include "exchange/export/VLDExport.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGEmbeddedFonts.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "exchange/svg/writer/VLDSVGWriter.h"

#include "ExportPanelFakes.h"
#include "SVGRenderChecks.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "shapes/VLDRectangle.h"
#include "svg/reader/SVGReadFixture.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextLinkPath.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {

// The style each layer group carries.
Ref<const VLDGraphicStyle> layerGroupStyle() {
    // The fill and line colours are set here, while width, caps, joins and miter limit stay at the
    // defaults of VLDGraphicStyle. The test that writes this style without a parent spells them
    // all out, so a changed default shows there first.
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(VLDGraphicStyle());
    style->setDrawsFill(true);
    style->setFillColor(Color::black());
    style->setLineColor(Color::black());
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// Which parts of a test rectangle are painted; both unless a test says otherwise.
struct RectPaint {
    bool fill = true;
    bool line = true;
};

Ref<VLDRectangle> paintedRect(const Rect& rect, const std::string& tag, RectPaint paint = {}) {
    Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*layerGroupStyle());
    style->setDrawsFill(paint.fill);
    style->setDrawsLine(paint.line);
    style->setFillColor(Color::calibratedRGB(0.9, 0.8, 0.1, 1));
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    shape->bezCreateWithRect(rect);
    shape->setGraphicTagString(tag);
    return shape;
}

// The method decides how the shadow is written: kShadowMethodBitmap leads to a filter,
// kShadowMethodVector to a shadow copy of the shape or, for some soft shadows, to a filter too.
// Bloom and edge keep the defaults unless a test sets them.
Ref<const VLDShadow> shadowWithMethod(std::int32_t method) {
    Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    shadow->setShadowMethod(method);
    shadow->setShadowDrop(5);
    shadow->setShadowBlurRadius(4);
    return VLDShadow::withShadow(*shadow);
}

// Without lines the hatch stays switched on but has no paths. That is a case of its own, in which
// the writer must behave as if there were no hatch.
void putHatch(VLDGraphic& graphic, bool withLines = true) {
    Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    hatch->setOnHatch(true);
    if (!withLines)
        hatch->setPathsHatch({});
    graphic.setGraphicHatch(VLDHatch::withHatch(*hatch));
}

// An element tree as "name#id[children]": the structure a reader sees, without the geometry.
std::string sVGDocumentWriterTreeShape(const VLDXMLElement& element) {
    // Walks the tree depth first. A rectangle V with its shadow copy gives
    // "g#V_shadowGroup[rect#V_shadow,rect#V]"; children stand in writing order, so what comes
    // first is painted first. An element without a name shows as "?", one without an id has no "#"
    // part.
    std::string text = element.name().empty() ? "?" : element.name();
    if (const std::optional<std::string> id = element.attributeValueWithName("id"))
        text += "#" + *id;
    if (!element.children().empty()) {
        text += "[";
        for (std::size_t i = 0; i < element.children().size(); ++i)
            text += (i ? "," : "") + sVGDocumentWriterTreeShape(*element.children()[i]);
        text += "]";
    }
    return text;
}

// Whether text is a well-formed XML document.
bool parsesAsXML(const std::string& text) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    // The last argument marks this as the final piece of input, which makes the parser report
    // elements left open at the end as well. No encoding is forced, so the text is read as its
    // declaration says, or as UTF-8, and broken byte sequences count as errors.
    const bool parsed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed;
}

// A failed export is reported by EXPECT_TRUE and the text so far is still returned; ASSERT_TRUE
// cannot be used in a function that returns a value.
std::string writtenSVG(const VLDDocument& document, const VLDExport& settings) {
    platform::PlistData data;
    EXPECT_TRUE(svgDataForDocumentWithExport(document, settings, &data));
    return std::string(data.begin(), data.end());
}

// The opening tag of the element with that id, or of the first element of that name.
std::string openingTag(const std::string& svg, const std::string& start) {
    // The start is the literal beginning of the tag, such as "<rect", and the first match counts.
    // The result ends before the ">", and is empty if nothing matches.
    const std::size_t at = svg.find(start);
    if (at == std::string::npos)
        return {};
    return svg.substr(at, svg.find('>', at) - at);
}

// A text area showing text in the named font.
Ref<VLDTextArea> sVGDocumentWriterTextArea(const std::string& text, const char* font = "DejaVuSans") {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName(font, 20));
    attributes.set(platform::kForegroundColorAttributeName, Color::black());
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setVLDContents(platform::make<platform::AttributedString>(std::string_view(text), attributes));
    area->setHiddenBounds({{10, 20}, {300, 120}});
    return area;
}

// The value of the first attribute name="..." after position from in svg.
std::string attributeAfter(const std::string& svg, std::size_t from, const std::string& name) {
    // The space in front keeps a longer name that ends in the same letters from matching. If from
    // is npos, because the element was not found, this search fails too and the result is
    // "(none)".
    const std::size_t at = svg.find(" " + name + "=\"", from);
    if (at == std::string::npos)
        return "(none)";
    // The three extra characters are the space, the equals sign and the opening quote: for '
    // id="x"' found at 0 the value starts at 0 + 2 + 3 = 5.
    const std::size_t start = at + name.size() + 3;
    return svg.substr(start, svg.find('"', start) - start);
}

// Lets a test choose the pixel size setting, which is read at each call and may be changed after
// the object is made.
class PixelSizeHooks : public FakeDocumentAppHooks {
public:
    std::int32_t svgPixelSizeSetting() override { return pixelSize; }
    std::int32_t pixelSize = 0;
};

} // namespace

TEST(VLDSVGStyles, GraphicStylesWriteOnlyWhatDiffersFromTheLayer) {
    const Ref<const VLDGraphicStyle> layer = layerGroupStyle();
    struct Case {
        const char* name;
        std::function<void(VLDMutableGraphicStyle&)> change;
        std::int32_t profile;
        // No value means that nothing at all is written, which is different from an empty style
        // text.
        std::optional<std::string> text;
    };
    // Three of these cases pin down limits. A width of 0 is written as 0.4, so that the hairline
    // stays visible. A miter limit of 0.5 is raised to 1, the least SVG allows. A miter limit of
    // 10.4 against the layer's 10 differs by 0.4 and counts as equal. In the Tiny 1.1 case the
    // opacity is dropped and the colour stays.
    const Case cases[] = {
        {"same as the layer", [](VLDMutableGraphicStyle&) {}, kSVGProfile11, std::nullopt},
        {"opaque red fill",
         [](VLDMutableGraphicStyle& s) { s.setFillColor(Color::calibratedRGB(1, 0, 0, 1)); }, kSVGProfile11,
         "fill:#FF0000"},
        {"no fill", [](VLDMutableGraphicStyle& s) { s.setDrawsFill(false); }, kSVGProfile11, "fill:none"},
        {"half-transparent fill",
         [](VLDMutableGraphicStyle& s) { s.setFillColor(Color::calibratedRGB(1, 0, 0, 0.5)); }, kSVGProfile11,
         "fill:#FF0000;fill-opacity:0.5"},
        {"half-transparent fill, Tiny 1.1",
         [](VLDMutableGraphicStyle& s) { s.setFillColor(Color::calibratedRGB(1, 0, 0, 0.5)); },
         kSVGProfileTiny11, "fill:#FF0000"},
        {"hairline", [](VLDMutableGraphicStyle& s) { s.setLineWidth(0); }, kSVGProfile11, "stroke-width:0.4"},
        {"miter limit below 1", [](VLDMutableGraphicStyle& s) { s.setMiterLimit(0.5); }, kSVGProfile11,
         "stroke-miterlimit:1"},
        {"miter limit off by less than 0.5", [](VLDMutableGraphicStyle& s) { s.setMiterLimit(10.4); },
         kSVGProfile11, std::nullopt},
        {"round join: no miter limit",
         [](VLDMutableGraphicStyle& s) {
             s.setLineJoinStyle(1);
             // A limit of 3 differs from the layer's 10 and would be written for a miter join.
             // With a round join it has no effect, so it is left out.
             s.setMiterLimit(3);
         },
         kSVGProfile11, "stroke-linejoin:round"},
        {"no line, even-odd",
         [](VLDMutableGraphicStyle& s) {
             s.setDrawsLine(false);
             s.setVLDWindingRule(1);
         },
         kSVGProfile11, "stroke:none;fill-rule:evenodd"},
    };
    for (const Case& c : cases) {
        Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*layer);
        c.change(*style);
        SVGWriteContext context;
        context.profile = c.profile;
        // The context gets a bare pointer here, so the layer's style has to outlive it.
        context.svgParentStyle = layer.get();
        EXPECT_EQ(svgStyleStringForGraphicStyle(*style, context), c.text) << c.name;
    }
    // This context has no parent style to compare with, so nothing can be left out as inherited.
    SVGWriteContext top;
    EXPECT_EQ(svgStyleStringForGraphicStyle(*layer, top),
              "fill:#000000;fill-opacity:1;stroke:#000000;stroke-opacity:1;fill-rule:nonzero;"
              "stroke-linecap:square;stroke-linejoin:miter;stroke-width:1;stroke-miterlimit:10")
        << "without a parent every declaration is written";
}

TEST(VLDSVGStyles, BitmapShadowFilterComesLastAndOnlyWhereTheProfileHasFilters) {
    const Ref<VLDRectangle> shape = paintedRect({{0, 0}, {100, 50}}, "T1");
    shape->setGraphicShadow(shadowWithMethod(kShadowMethodBitmap));
    for (const std::int32_t profile : {kSVGProfile11, kSVGProfileBasic11, kSVGProfileTiny12}) {
        // Each profile gets a new context, because the definitions gather in it and are counted
        // below.
        SVGWriteContext context;
        context.profile = profile;
        SVGGraphicPaint paint;
        paint.tag = "T1";
        const std::string text = svgStyle(*shape, paint, context).value_or("");
        const std::string filter = ";filter:url(#filter_T1)";
        // The filter text starts with a semicolon and the whole must be longer than it, so at
        // least one other declaration has to stand in front.
        const bool last = text.size() > filter.size() && text.ends_with(filter);
        EXPECT_EQ(last, profile == kSVGProfile11) << profile << ": " << text;
        EXPECT_EQ(context.getSVGDefs().children().size(), profile == kSVGProfile11 ? 1u : 0u) << profile;
    }
}

TEST(VLDSVGStyles, ShadowOfAGraphicWithoutAreaUsesTheStandardFilterRegion) {
    VLDXMLElement defs("defs");
    // The first bounds have no width, the second no height. Both calls use the same defs and the
    // same tag, and the second must find the filter of the first instead of adding another with an
    // equal id.
    for (const Rect& bounds : {Rect{{5, 5}, {0, 10}}, Rect{{5, 5}, {10, 0}}})
        ASSERT_TRUE(addSVGDropShadowFilter(defs, "Z", *Color::black(), {3, 4}, 2.2, bounds));
    ASSERT_EQ(defs.children().size(), 1u) << "both the same filter";
    // No x, y, width or height is among the names, so a viewer falls back on the region that SVG
    // gives a filter by default.
    EXPECT_EQ(defs.children()[0]->attributeNames(),
              (std::vector<std::string>{"id", "color-interpolation-filters"}));
}

TEST(VLDSVGStyles, TinyProfilesFillWithTheStyleInsteadOfAGradient) {
    // The rectangle has both a plain fill colour and a gradient, so the tests can see which of the
    // two was written.
    const Ref<VLDRectangle> shape = paintedRect({{0, 0}, {100, 50}}, "G1", {true, false});
    Ref<VLDMutableGradientFill> gradient = VLDMutableGradientFill::withGradientFill(
        *VLDGradientFill::sharedDefaultDefault(), kGradientHorizontal);
    gradient->setStartGradientColor(Color::calibratedRGB(1, 0, 0, 1));
    gradient->setEndGradientColor(Color::calibratedRGB(0, 0, 1, 1));
    shape->setGradientFill(VLDGradientFill::withGradientFill(*gradient));
    struct Case {
        std::int32_t profile;
        const char* style;
        bool defined;
    };
    const Case cases[] = {{kSVGProfile11, "fill:url(#linearGradient_G1)", true},
                          {kSVGProfileTiny11, "fill:#E6CC1A", false},
                          {kSVGProfileTiny12, "fill:#E6CC1A", false}};
    const Ref<const VLDGraphicStyle> layer = layerGroupStyle();
    for (const Case& c : cases) {
        SVGWriteContext context;
        context.profile = c.profile;
        context.svgParentStyle = layer.get();
        SVGGraphicPaint paint;
        paint.tag = "G1";
        const std::string text = svgStyle(*shape, paint, context).value_or("");
        // Searching backwards from position 0 can match at position 0 alone, so this asks whether
        // the text starts with the style.
        EXPECT_EQ(text.rfind(c.style, 0), 0u) << c.profile << ": " << text;
        // All the colours here are opaque, as is the layer's, so no opacity differs and none may
        // be written.
        EXPECT_EQ(text.find("opacity"), std::string::npos) << c.profile << ": " << text;
        EXPECT_EQ(!context.getSVGDefs().children().empty(), c.defined) << c.profile;
    }
}

TEST(VLDSVGStyles, ShadowColourWithoutRGBFormGivesAMatrixWithoutValues) {
    VLDXMLElement defs("defs");
    // A colour made from an image has no red, green and blue parts to put into the matrix.
    const Ref<const Color> pattern =
        Color::patternWithImage(platform::make<platform::Image>(platform::Size{4, 4}));
    ASSERT_EQ(addSVGDropShadowFilter(defs, "C", *pattern, {3, 4}, 2.2, {{0, 0}, {100, 50}}), "#filter_C");
    ASSERT_EQ(defs.children().size(), 1u);
    // The colour matrix is the second step of the filter; at() throws if the filter has fewer
    // steps, where an index would read past the end.
    const VLDXMLElement& matrix = *defs.children()[0]->children().at(1);
    EXPECT_EQ(matrix.name(), "feColorMatrix");
    // The "values" attribute is left out altogether. It is neither empty nor filled with made-up
    // numbers, and the result still parses.
    EXPECT_EQ(matrix.attributeNames(), (std::vector<std::string>{"id", "result", "type"}));
    EXPECT_TRUE(parsesAsXML(defs.xmlString(SVGWriteContext())));
}

TEST(VLDSVGStyles, RelativeStylesCompareWithTheReferenceAlone) {
    const Ref<const VLDGraphicStyle> reference = layerGroupStyle();
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*reference);
    style->setDrawsFill(false);
    style->setLineWidth(3);
    SVGWriteContext context;
    // The layer's style of the export plays no part.
    context.svgParentStyle = style.get();
    EXPECT_EQ(svgStyleStringRelativeToStyle(*style, reference.get(), context), "fill:none;stroke-width:3");
    EXPECT_EQ(svgStyleStringRelativeToStyle(*reference, reference.get(), context), std::nullopt);
}

TEST(VLDGraphicSVG, HatchGoesBetweenTheFillAndTheStroke) {
    struct Case {
        const char* name;
        RectPaint paint;
        bool hatchLines;
        std::string tree;
    };
    // In the first tree the filled rectangle comes first, then the hatch, then the rectangle again
    // for its line, so that the hatch covers the fill but not the line. Without a fill the outer
    // group and its rectangle fall away. With neither fill nor hatch paths the plain rectangle is
    // left, without any group.
    const Case cases[] = {
        {"fill, hatch and stroke",
         {true, true},
         true,
         "g#H_baseFill[rect#H,g#H_hatchGroup[g#H_hatch[g#H_hatch[*]],rect#H]]"},
        {"hatch and stroke", {false, true}, true, "g#H_hatchGroup[g#H_hatch[g#H_hatch[*]],rect#H]"},
        {"no hatch lines, no fill", {false, true}, false, "rect#H"},
    };
    for (const Case& c : cases) {
        const Ref<VLDRectangle> shape = paintedRect({{10, 10}, {80, 40}}, "H", c.paint);
        putHatch(*shape, c.hatchLines);
        SVGWriteContext context;
        const Ref<VLDXMLElement> tree = svgRepresentationCallTop0(*shape, context);
        ASSERT_TRUE(tree) << c.name;
        // Hatch lines are many; their count is the hatch writer's business.
        std::string written = sVGDocumentWriterTreeShape(*tree);
        // Cuts each run of line elements down to a star, for instance "[line,line,line]" to "[*]".
        // The first "]" closes the run because the lines have no children. Moving on by 3 steps
        // over the text just put in.
        for (std::size_t at = written.find("[line"); at != std::string::npos;
             at = written.find("[line", at)) {
            const std::size_t end = written.find(']', at);
            written.replace(at, end - at + 1, "[*]");
            at += 3;
        }
        EXPECT_EQ(written, c.tree) << c.name;
        // Both rectangles exist in the first case alone; in the others the indexes below would
        // point at something else or at nothing.
        if (c.paint.fill && c.hatchLines) {
            const VLDXMLElement& base = *tree->children()[0];
            // The second child of the outer group is the hatch group, and its second child is the
            // rectangle that carries the line.
            const VLDXMLElement& stroke = *tree->children()[1]->children()[1];
            const std::string baseStyle = base.attributeValueWithName("style").value_or("");
            const std::string strokeStyle = stroke.attributeValueWithName("style").value_or("");
            EXPECT_NE(baseStyle.find("stroke:none"), std::string::npos) << baseStyle;
            EXPECT_EQ(baseStyle.find("fill:none"), std::string::npos) << baseStyle;
            EXPECT_NE(strokeStyle.find("fill:none"), std::string::npos) << strokeStyle;
            EXPECT_EQ(strokeStyle.find("stroke:none"), std::string::npos) << strokeStyle;
        }
    }
}

TEST(VLDGraphicSVG, OverlayPatternLiesOnABackingOfTheFill) {
    const Ref<VLDRectangle> shape = paintedRect({{10, 10}, {80, 40}}, "P");
    Ref<VLDMutablePattern> pattern = VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    pattern->setPatternOverlay(true);
    shape->setGraphicPattern(VLDPattern::withPattern(*pattern));
    // The shadow and the hatch are switched on so that the tree can show them being left out; the
    // pattern's backing takes precedence over both.
    shape->setGraphicShadow(shadowWithMethod(kShadowMethodVector));
    putHatch(*shape);
    // Holding this reference keeps the old style alive, so a new style cannot turn up at the same
    // address. The comparison of addresses at the end therefore shows that the very same object is
    // in place after writing.
    const Ref<const VLDGraphicStyle> before = shape->graphicStyle();
    SVGWriteContext context;
    const Ref<VLDXMLElement> tree = svgRepresentationCallTop0(*shape, context);
    ASSERT_TRUE(tree);
    EXPECT_EQ(sVGDocumentWriterTreeShape(*tree), "g[rect#P_backing,rect#P]")
        << "no hatch or shadow with a backing";
    const std::string backing = tree->children()[0]->attributeValueWithName("style").value_or("");
    EXPECT_NE(backing.find("fill:#E6CC1A"), std::string::npos) << backing;
    EXPECT_NE(backing.find("stroke:none"), std::string::npos) << backing;
    EXPECT_EQ(shape->graphicStyle().get(), before.get()) << "the graphic is left as it was";
    EXPECT_EQ(shape->graphicPattern()->patternOverlay(), true);
}

TEST(VLDGraphicSVG, VectorShadowAndCentreMarkWrapTheGraphic) {
    const Ref<VLDRectangle> shape = paintedRect({{10, 10}, {80, 40}}, "V");
    shape->setGraphicShadow(shadowWithMethod(kShadowMethodVector));
    SVGWriteContext context;
    Ref<VLDXMLElement> tree = svgRepresentationCallTop0(*shape, context);
    ASSERT_TRUE(tree);
    // The shadow copy is written before the rectangle, which places it underneath. It gets its
    // place from a transform.
    EXPECT_EQ(sVGDocumentWriterTreeShape(*tree), "g#V_shadowGroup[rect#V_shadow,rect#V]");
    const std::string transform = tree->children()[0]->attributeValueWithName("transform").value_or("(none)");
    EXPECT_EQ(transform.rfind("matrix(", 0), 0u) << transform;

    shape->setMarkCenter(true);
    tree = svgRepresentationCallTop0(*shape, context);
    // The mark belongs to what casts the shadow: the shadow copy gets a group and a mark path of
    // its own, with ids built on "V_shadow", and the outer group adds the mark of the graphic
    // itself.
    EXPECT_EQ(sVGDocumentWriterTreeShape(*tree),
              "g#V_groupWithCenterMark[g#V_shadowGroup[g#V_shadow_groupWithCenterMark[rect#V_shadow,"
              "path#V_shadow_CenterMark],rect#V],path#V_CenterMark]");

    // The mark is drawn solid under a dashed line, as on screen.
    Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*shape->dashPattern());
    dash->setDash(true);
    dash->setPatternDash({4, 2});
    shape->setDashPattern(VLDDashPattern::withDashPattern(*dash));
    tree = svgRepresentationCallTop0(*shape, context);
    // By the tree above, the second child of the root is the mark, while the rectangle is the
    // second child of the shadow group.
    const std::string mark = tree->children()[1]->attributeValueWithName("style").value_or("");
    const std::string own = tree->children()[0]->children()[1]->attributeValueWithName("style").value_or("");
    EXPECT_EQ(mark.find("dasharray"), std::string::npos) << mark;
    EXPECT_NE(own.find("stroke-dasharray:4,2"), std::string::npos) << own;
    // Its pieces keep apart as on the canvas: the mark path's own width and butt ends.
    const double markWidth = shape->markCenterPath()->lineWidth();
    // If the mark's width equalled the graphic's line width, the width check below could not tell
    // which of the two was written, so the test stops here in that case.
    ASSERT_LT(markWidth, shape->graphicStyle()->lineWidth());
    EXPECT_NE(mark.find("stroke-linecap:butt"), std::string::npos) << mark;
    // The number goes through svgNumber so that the test need not repeat how the writer formats
    // it.
    EXPECT_NE(mark.find("stroke-width:" + svgNumber(markWidth)), std::string::npos) << mark;

    // A graphic that writes nothing gets neither shadow nor mark.
    const Ref<VLDRectangle> empty = platform::make<VLDRectangle>();
    empty->setGraphicShadow(shadowWithMethod(kShadowMethodVector));
    empty->setMarkCenter(true);
    EXPECT_FALSE(svgRepresentationCallTop0(*empty, context));
}

// A link between text areas shows on the screen only: an SVG leaves it out, as every picture does.
TEST(VLDGraphicSVG, TextLinksAreNotWritten) {
    // The link gets a route inside the drawn area, a style with a line, and a tag. Its absence
    // from the output can then only be due to what it is, not to having nothing to draw.
    const Ref<VLDTextLinkPath> link = platform::make<VLDTextLinkPath>();
    const Ref<platform::BezierPath> route = platform::BezierPath::path();
    route->moveTo({10, 10});
    route->lineTo({60, 10});
    route->lineTo({60, 40});
    link->setBezPath(route);
    link->setGraphicStyle(paintedRect({{0, 0}, {1, 1}}, "style")->graphicStyle());
    link->setGraphicTagString("LINK");
    link->invalidateBounds();
    SVGWriteContext context;
    EXPECT_FALSE(svgRepresentationCallTop0(*link, context));
    const Ref<VLDRectangle> shape = paintedRect({{70, 10}, {20, 20}}, "SHAPE");
    // The link comes first in the list, so this also shows that a graphic which writes nothing
    // does not end the export of those after it.
    const std::string svg = svgDocumentForGraphics({link, shape}, {{0, 0}, {100, 50}}, kSVGProfile11);
    EXPECT_EQ(svg.find("LINK"), std::string::npos) << svg;
    EXPECT_NE(svg.find("id=\"SHAPE\""), std::string::npos) << svg;
}

TEST(VLDGraphicSVG, WithoutIdsNamedGraphicsKeepTheirNamesAsDistinctIds) {
    const Ref<VLDRectangle> door = paintedRect({{0, 0}, {10, 10}}, "A1");
    door->setNameGraphic("Door 1");
    const Ref<VLDRectangle> twin = paintedRect({{20, 0}, {10, 10}}, "A2");
    twin->setNameGraphic("Door 1");
    const Ref<VLDRectangle> plain = paintedRect({{40, 0}, {10, 10}}, "A3");
    const std::string svg = svgDocumentForGraphics({door, twin, plain}, {{0, 0}, {60, 10}}, kSVGProfile11);
    EXPECT_NE(svg.find("id=\"A1\""), std::string::npos) << "with ids, the tags";

    // A graphic named as a numbered id would be takes that id; the next of the name gets the next free one.
    const Ref<VLDRectangle> third = paintedRect({{60, 0}, {10, 10}}, "A4");
    third->setNameGraphic("Door 1_3");
    const Ref<VLDRectangle> fourth = paintedRect({{80, 0}, {10, 10}}, "A5");
    fourth->setNameGraphic("Door 1");
    // All five graphics have to share this context, since a repeated name can only be noticed
    // against the ids given out before.
    SVGWriteContext context;
    context.svgDOMIds = false;
    auto parent = platform::make<VLDXMLElement>("g");
    for (const Ref<VLDRectangle>& shape : {door, twin, plain, third, fourth})
        parent->children().push_back(svgRepresentationCallTop0(*shape, context));
    std::vector<std::string> ids;
    // Index 2 is the graphic without a name, which is checked separately below.
    for (const std::size_t named : {0, 1, 3, 4})
        ids.push_back(parent->children()[named]->attributeValueWithName("id").value_or("-"));
    // The second "Door 1" becomes "Door 1_2". The graphic really named "Door 1_3" then takes that
    // id, so the next "Door 1" finds both 2 and 3 in use and becomes "Door 1_4".
    EXPECT_EQ(ids, (std::vector<std::string>{"Door 1", "Door 1_2", "Door 1_3", "Door 1_4"}));
    const std::string written = parent->xmlString(context);
    // Without ids, a graphic that has no name must not fall back on its tag.
    EXPECT_EQ(written.find("A3"), std::string::npos) << written;
}

TEST(VLDSVGDocumentWriter, FileStartsWithDeclarationCommentAndOneAttributePerLine) {
    PixelSizeHooks hooks;
    // With this setting the outer size is 1.25 times the page: 612 gives 765 and 792 gives 990.
    // The view box keeps the document's own 612 by 792, so the coordinates inside are not scaled.
    hooks.pixelSize = 1;
    const Ref<VLDDocument> document =
        documentWithLayers({namedLayer("Top layer", VLDLayer::kLayerStateActive)});
    ASSERT_EQ(document->documentSize(), (platform::Size{612, 792})) << "one letter page";
    const Ref<VLDExport> settings = VLDExport::make();
    settings->setExportContents(VLDExport::kExportFullDrawingArea);
    const std::string svg = writtenSVG(*document, *settings);
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- ";
    // The file must begin with the declaration, as XML allows nothing in front of it, not even a
    // blank line.
    EXPECT_EQ(svg.rfind(head, 0), 0u) << svg;
    EXPECT_NE(svg.find(" -->\n\n<svg\n    version=\"1.1\"\n    xmlns:dc="), std::string::npos) << svg;
    for (const char* part :
         {"width=\"765\"", "height=\"990\"", "viewBox=\"0, 0, 612, 792\"", "preserveAspectRatio=\"none\"",
          "id=\"svg2\"", "id=\"metadata7\"", "<dc:format>image/svg+xml</dc:format>", "id=\"Top layer\""})
        EXPECT_NE(svg.find(part), std::string::npos) << part << "\n" << svg;
    EXPECT_EQ(svg.find("<defs"), std::string::npos) << "no graphics, no definitions\n" << svg;
    EXPECT_TRUE(parsesAsXML(svg)) << svg;
}

TEST(VLDSVGDocumentWriter, ProfileCodesDeclareVersionAndBaseProfile) {
    FakeDocumentAppHooks hooks;
    const Ref<VLDDocument> document = documentWithLayers({namedLayer("L", VLDLayer::kLayerStateActive)});
    struct Case {
        std::int32_t code;
        const char* version;
        const char* base;
    };
    // The last two codes lie just below and just above the known ones; for them neither a version
    // nor a base profile is written.
    const Case cases[] = {{8873, "1.0", nullptr},   {8874, "1.1", nullptr},  {8875, "1.1", "tiny"},
                          {8876, "1.1", "tiny"},    {8877, "1.1", "basic"},  {8878, "1.2", "tiny"},
                          {8872, nullptr, nullptr}, {8879, nullptr, nullptr}};
    for (const Case& c : cases) {
        const Ref<VLDExport> settings = VLDExport::make();
        settings->setSVGProfile(c.code);
        // Looking at the svg tag alone matters, because the XML declaration in the first line has
        // a version="1.0" of its own that would satisfy the search.
        const std::string root = openingTag(writtenSVG(*document, *settings), "<svg");
        // Where no version is expected the needle shrinks to the bare start of the attribute, so
        // it would find any version at all. The base profile is checked in the same way.
        EXPECT_EQ(root.find(std::string("version=\"") + (c.version ? c.version : "")) != std::string::npos,
                  c.version != nullptr)
            << c.code << root;
        if (c.version) {
            EXPECT_NE(root.find(std::string("version=\"") + c.version + "\""), std::string::npos) << c.code;
        }
        EXPECT_EQ(root.find("baseProfile=\"" + std::string(c.base ? c.base : "")) != std::string::npos,
                  c.base != nullptr)
            << c.code << root;
    }
}

TEST(VLDSVGDocumentWriter, LayerIdsComeFromTheirNames) {
    struct Case {
        std::optional<std::string> name;
        std::optional<std::string> id;
    };
    // A name that already contains "layer", in capitals or not, is kept; others get "layer_" in
    // front. An ampersand becomes an "a", but for the first five only: seven of them give five
    // letters and two ampersands. A missing or empty name gives no id.
    const Case cases[] = {
        {"Doors & Windows", "layer_Doors a Windows"},
        {"Top layer", "Top layer"},
        {"LAYER 2", "LAYER 2"},
        {"&&&&&&&", "layer_aaaaa&&"},
        {"&", "layer_a"},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(svgLayerID(c.name), c.id) << c.name.value_or("(none)");
}

TEST(VLDSVGDocumentWriter, SelectionIsWrittenFromTheOriginAndPutBackWithoutUndo) {
    PanelServices services;
    // The document below is a reference into this object, which therefore has to live until the
    // end of the test.
    const PanelDrawing drawing(services, {namedLayer("L", VLDLayer::kLayerStateActive)});
    const Ref<VLDDocument>& document = drawing.document;
    const Ref<VLDRectangle> chosen = paintedRect({{100, 200}, {40, 30}}, "S1", {true, false});
    const Ref<VLDRectangle> other = paintedRect({{10, 10}, {5, 5}}, "S2");
    document->addGraphic(other);
    document->addGraphic(chosen);
    drawing.window->selecting.drawingView.selection = {chosen};
    const Ref<VLDExport> settings = VLDExport::make();
    settings->setExportContents(VLDExport::kExportSelectedGraphics);
    // Adding the graphics may have filled the undo history. It is emptied here so that anything
    // found in it later was put there by the export.
    document->undoManager()->removeAllActions();
    const Rect before = chosen->hiddenBounds();
    const std::string svg = writtenSVG(*document, *settings);
    // The graphic stands at (100, 200) but is written at (0, 0), so the written position differs
    // from its own. These bounds show that the drawing is unchanged once the export is done.
    EXPECT_EQ(chosen->hiddenBounds(), before);
    EXPECT_FALSE(document->undoManager()->canUndo());
    EXPECT_NE(svg.find("viewBox=\"0, 0, 40, 30\""), std::string::npos) << svg;
    const std::string rect = openingTag(svg, "<rect");
    EXPECT_NE(rect.find("x=\"0\""), std::string::npos) << rect;
    EXPECT_NE(rect.find("y=\"0\""), std::string::npos) << rect;
    // A second rectangle in the file would be the one that was not selected.
    EXPECT_EQ(svg.find("<rect", svg.find("<rect") + 1), std::string::npos) << "only the selection\n" << svg;
}

TEST(VLDSVGDocumentWriter, DefinitionsComeFirstAndKeepTheirIdsWhenIdsAreOff) {
    FakeDocumentAppHooks hooks;
    const Ref<VLDDocument> document = documentWithLayers({namedLayer("L", VLDLayer::kLayerStateActive)});
    const Ref<VLDRectangle> plain = paintedRect({{10, 10}, {40, 30}}, "P1");
    document->addGraphic(plain);
    const Ref<VLDExport> settings = VLDExport::make();
    std::string svg = writtenSVG(*document, *settings);
    const std::size_t defs = svg.find("<defs");
    ASSERT_NE(defs, std::string::npos) << svg;
    // The character before the closing ">" is a slash when the element closes itself. The element
    // is thus written even with nothing to define, as long as the drawing has a graphic.
    EXPECT_EQ(svg[svg.find('>', defs) - 1], '/') << "empty: written without children\n" << svg;
    EXPECT_LT(defs, svg.find("<metadata")) << svg;

    plain->setGraphicShadow(shadowWithMethod(kShadowMethodBitmap));
    settings->setSVGDOMIds(false);
    svg = writtenSVG(*document, *settings);
    // The tag is read from the graphic after it has joined the document, so the checks do not rely
    // on it still being "P1".
    const std::string tag = plain->graphicTagString();
    for (const std::string& gone :
         std::vector<std::string>{"id=\"svg2\"", "id=\"metadata7\"", "id=\"layer_L\"", "id=\"" + tag + "\""})
        EXPECT_EQ(svg.find(gone), std::string::npos) << gone << "\n" << svg;
    // This id has to stay although ids are off, because the graphic's style refers to the filter
    // by it and the shadow would be lost otherwise.
    EXPECT_NE(svg.find("id=\"filter_" + tag + "\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("filter:url(#filter_" + tag + ")"), std::string::npos) << svg;
    EXPECT_TRUE(parsesAsXML(svg)) << svg;
}

TEST(VLDSVGDocumentWriter, ASoftVectorShadowIsBlurredAndReadBackAsTheGraphicsShadow) {
    FakeDocumentAppHooks hooks;
    struct Case {
        const char* name;
        double bloom;
        double edge;
        // Written as a drop-shadow filter on the graphic, as a blurred copy, or as a solid copy.
        bool dropShadow, blurredCopy;
    };
    // A plain shift with a soft edge can be said by a filter on the graphic. With a bloom of 1.2 a
    // separate copy is written and blurred through a filter of its own, whose id ends in
    // "_softEdge". With an edge of 1 the copy is written without a blur.
    const Case cases[] = {
        {"soft, moved only", 1, 0.5, true, false},
        {"soft and bloomed", 1.2, 0.5, false, true},
        {"hard edge", 1, 1, false, false},
    };
    for (const Case& c : cases) {
        const Ref<VLDDocument> document = documentWithLayers({namedLayer("L", VLDLayer::kLayerStateActive)});
        const Ref<VLDRectangle> shape = paintedRect({{10, 10}, {40, 30}}, "S");
        Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*shadowWithMethod(kShadowMethodVector));
        shadow->setBloomFraction(c.bloom);
        shadow->setEdgeFraction(c.edge);
        // These parts are 51, 102, 153 and 204 of 255, so a colour written in whole steps of 255
        // loses nothing and the narrow tolerance further down can hold.
        shadow->setShadowColor(Color::calibratedRGB(0.2, 0.4, 0.6, 0.8));
        shape->setGraphicShadow(VLDShadow::withShadow(*shadow));
        document->addGraphic(shape);
        const std::string svg = writtenSVG(*document, *VLDExport::make());
        const std::string tag = shape->graphicTagString();
        ASSERT_TRUE(parsesAsXML(svg)) << c.name << "\n" << svg;
        EXPECT_EQ(svg.find("filter=\"url(#filter_" + tag + ")\"") != std::string::npos, c.dropShadow)
            << c.name << "\n"
            << svg;
        EXPECT_EQ(svg.find("url(#filter_" + tag + "_softEdge)") != std::string::npos, c.blurredCopy)
            << c.name << "\n"
            << svg;
        // The quote in the needle matters: it matches an id that ends in "_shadow" and not the
        // group id that goes on with "Group". Both kinds of copy have such an id, the filter on
        // the graphic has none.
        EXPECT_EQ(svg.find("_shadow\"") != std::string::npos, !c.dropShadow) << c.name << "\n" << svg;
        if (c.dropShadow) {
            EXPECT_NE(svg.find("in=\"SourceAlpha\""), std::string::npos) << svg;
            // Read back, the filter is the rectangle's shadow again: its colour, its shift, and a blur.
            const svgread::Read read = svgread::readSVG(svg, 1);
            ASSERT_EQ(read.errorCode(), 0) << svg;
            // One path shows that the filter became a shadow of the rectangle and not a second
            // shape.
            ASSERT_EQ(read.paths().size(), 1u) << svg;
            const Ref<const VLDShadow> back = read.paths().front()->graphicShadow();
            ASSERT_TRUE(back && back->shadowOn()) << svg;
            EXPECT_NEAR(back->shadowShift().x, shadow->shadowShift().x, 1e-3);
            EXPECT_NEAR(back->shadowShift().y, shadow->shadowShift().y, 1e-3);
            // The size of the blur is not compared, because the shadow was softened through its
            // edge and comes back with a blur radius instead.
            EXPECT_GT(back->shadowBlurRadius(), 0);
            const std::vector<double> color = svgread::rgba(back->shadowColor());
            const std::vector<double> expected{0.2, 0.4, 0.6, 0.8};
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(color[k], expected[k], 1e-3) << k;
            const std::vector<std::string> warnings = read.delegate->importWarnings();
            // The reader must also not warn about a filter it has turned into a shadow.
            EXPECT_TRUE(std::none_of(warnings.begin(), warnings.end(), [](const std::string& w) {
                return w.starts_with("filter");
            })) << "a filter read is not told as left out";
        }
    }
}

TEST(VLDSVGDocumentWriter, HostileNamesGiveWellFormedFiles) {
    FakeDocumentAppHooks hooks;
    // The names hold quotes and markup characters, printf directives, a control character that XML
    // 1.0 forbids, and UTF-8 that is broken or cut off. The length of 12 covers the whole literal;
    // "nul" is three letters there and not a zero byte.
    const std::string names[] = {
        "Say \"hi\" & 'bye'",     "a<b>c",   "%s%n%x", std::string("tab\tbell\x07nul", 12),
        "bad \xC3\x28 utf8 \xFF", "\xE2\x82"};
    for (const std::string& name : names) {
        Ref<VLDLayer> layer = namedLayer(name, VLDLayer::kLayerStateActive);
        const Ref<VLDDocument> document = documentWithLayers({layer});
        const Ref<VLDRectangle> shape = paintedRect({{10, 10}, {40, 30}}, "N1");
        // The same name is used for the layer, for the graphic and as the content of a text, so it
        // passes through attributes as well as character data.
        shape->setNameGraphic(name);
        document->addGraphic(shape);
        document->addGraphic(sVGDocumentWriterTextArea(name));
        // With ids off the names of graphics are written as ids, so both settings put the name in
        // different places.
        for (const bool ids : {true, false}) {
            const Ref<VLDExport> settings = VLDExport::make();
            settings->setSVGDOMIds(ids);
            const std::string svg = writtenSVG(*document, *settings);
            EXPECT_TRUE(parsesAsXML(svg)) << name << "\n" << svg;
        }
    }
}

TEST(VLDSVGEmbeddedFonts, UsedGlyphsAreRecordedOncePerFontInTheOrderMet) {
    const Ref<const platform::Font> sans = platform::Font::withName("DejaVuSans", 12);
    const Ref<const platform::Font> serif = platform::Font::withName("DejaVuSerif", 12);
    ASSERT_TRUE(sans && serif) << "the program's own fonts are installed with it";
    VLDSVGEmbeddedFontCollection collection;
    // The text holds a bell character, which must be skipped, and repeats "l", "o" and the space,
    // which must be recorded once.
    collection.recordEmbeddedFontGlyphs(*sans, U"Hel\u0007lo & Co", false);
    collection.recordEmbeddedFontGlyphs(*serif, U"ab", false);
    // The font is met for a second time after another one. Its glyphs belong to the entry it
    // already has, so no third font may appear.
    collection.recordEmbeddedFontGlyphs(*sans, U"HH", false);
    const auto elements = collection.embeddedFontElementsForGlyphMode(VLDExport::kSVGGlyphsOnlyUsed);
    ASSERT_TRUE(elements);
    ASSERT_EQ(elements->size(), 4u) << "two comments, two fonts";
    EXPECT_TRUE(dynamic_cast<const VLDXMLComment*>((*elements)[0].get()));
    const SVGWriteContext context;
    // Two comments come first, so index 2 is the first font met and index 3 the second.
    const std::string first = (*elements)[2]->xmlString(context);
    std::vector<std::string> unicodes;
    for (std::size_t at = first.find("unicode=\""); at != std::string::npos;
         at = first.find("unicode=\"", at + 1))
        unicodes.push_back(first.substr(at + 9, first.find('"', at + 9) - at - 9));
    // The order is that of first use. Letters stand as they are, while the space and the ampersand
    // are written as numeric references, which keeps the attribute well formed.
    EXPECT_EQ(unicodes, (std::vector<std::string>{"H", "e", "l", "o", "&#x0020;", "&#x0026;", "C"})) << first;
    EXPECT_NE(first.find("font-family=\"" + sans->familyName() + "\""), std::string::npos) << first;
    EXPECT_NE(first.find("units-per-em=\"2048\""), std::string::npos);
    EXPECT_NE(first.find("<missing-glyph"), std::string::npos);
    EXPECT_NE((*elements)[3]->xmlString(context).find("font-family=\"" + serif->familyName() + "\""),
              std::string::npos);
    // A root element is put around the font to make a document of it for the parser.
    EXPECT_TRUE(parsesAsXML("<svg>" + first + "</svg>")) << first;

    VLDSVGEmbeddedFontCollection none;
    // Asking for all glyphs does not help if no font was recorded. In the check after it, recorded
    // fonts are ignored because the mode leaves the text to the fonts of the viewer's system.
    EXPECT_FALSE(none.embeddedFontElementsForGlyphMode(VLDExport::kSVGGlyphsAll));
    EXPECT_FALSE(collection.embeddedFontElementsForGlyphMode(VLDExport::kSVGGlyphsSystemFont));
}

TEST(VLDSVGEmbeddedFonts, FixedSetsJoinTheGlyphsRecordedDuringLayout) {
    const Ref<const platform::Font> sans = platform::Font::withName("DejaVuSans", 12);
    ASSERT_TRUE(sans);
    const SVGWriteContext context;
    const auto fontText = [&](VLDSVGEmbeddedFontCollection& collection, std::int32_t mode) {
        const auto elements = collection.embeddedFontElementsForGlyphMode(mode);
        // If there are no elements the text is empty, so the checks for what must be present fail
        // without a bad access.
        return elements ? elements->back()->xmlString(context) : std::string();
    };
    struct Case {
        const char* name;
        std::u32string text;
        bool fontsOnly;
        std::int32_t mode;
        std::vector<std::string> present, absent;
    };
    // In the first case only the font is recorded and not its characters, so the accented letter
    // of the text stays out and the fixed set alone decides. In the second the recorded Cyrillic
    // letter joins the fixed set. The set has U+011E but not U+011F, its small form, so it is not
    // closed under a change of case.
    const Case cases[] = {
        {"English, fonts only",
         U"\u00E9",
         true,
         VLDExport::kSVGGlyphsCommonEnglish,
         {"unicode=\"Z\"", "unicode=\"&#x20ac;\"", "unicode=\"&#x0020;\""},
         {"&#x00e9;", "&#x00c0;"}},
        {"Roman and used",
         U"\u4E00\u0416",
         false,
         VLDExport::kSVGGlyphsCommonRomanAndUsed,
         {"unicode=\"&#x0416;\"", "unicode=\"&#x00c0;\"", "unicode=\"&#x011e;\"", "unicode=\"&#x007e;\""},
         {"&#x4e00;", "&#x011f;"}},
    };
    for (const Case& c : cases) {
        VLDSVGEmbeddedFontCollection collection;
        collection.recordEmbeddedFontGlyphs(*sans, c.text, c.fontsOnly);
        const std::string text = fontText(collection, c.mode);
        for (const std::string& part : c.present)
            EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << part;
        for (const std::string& part : c.absent)
            EXPECT_EQ(text.find(part), std::string::npos) << c.name << ": " << part;
        EXPECT_EQ(text.find("unicode=\"&#x000a;\""), std::string::npos)
            << "control characters are never recorded";
    }
    // The sum is 200 characters; adding or dropping one in the fixed set has to be matched here.
    EXPECT_EQ(VLDSVGEmbeddedFontCollection::commonRomanCharacters().size(), 78u + 27u + 95u);
}

TEST(VLDSVGDocumentWriter, EmbeddedFontsComeFromTheTextOfTheDrawing) {
    FakeDocumentAppHooks hooks;
    const Ref<VLDDocument> document = documentWithLayers({namedLayer("L", VLDLayer::kLayerStateActive)});
    const Ref<VLDExport> settings = VLDExport::make();
    EXPECT_EQ(settings->svgGlyphs(), VLDExport::kSVGGlyphsSystemFont) << "no outlines copied unless asked";
    settings->setSVGGlyphs(VLDExport::kSVGGlyphsOnlyUsed);
    // A drawing with shapes but no text must give no font element and no warning comment, although
    // embedding is on.
    document->addGraphic(paintedRect({{10, 10}, {40, 30}}, "R1"));
    std::string svg = writtenSVG(*document, *settings);
    EXPECT_EQ(svg.find("<font"), std::string::npos) << "no text, no fonts\n" << svg;
    EXPECT_EQ(svg.find("Warning"), std::string::npos) << svg;

    document->addGraphic(sVGDocumentWriterTextArea("Hello"));
    document->addGraphic(sVGDocumentWriterTextArea("Hi", "DejaVuSerif"));
    svg = writtenSVG(*document, *settings);
    EXPECT_TRUE(parsesAsXML(svg)) << svg;
    // The line break belongs to the needle: attributes start on a new line, so this matches the
    // font element but not "<font-face" or "<font-family".
    const std::size_t sans = svg.find("<font\n");
    const std::size_t serif = svg.find("<font\n", sans + 1);
    ASSERT_NE(serif, std::string::npos) << "one font element per font\n" << svg;
    EXPECT_EQ(svg.find("<font\n", serif + 1), std::string::npos) << svg;
    // The expected order is the definitions, the warning comment, the fonts and then the metadata.
    EXPECT_LT(svg.find("<defs"), svg.find("Warning")) << svg;
    EXPECT_LT(serif, svg.find("<metadata")) << svg;
    // A viewer matches the embedded font by the family the text names.
    const std::string family = attributeAfter(svg, svg.find("<text"), "font-family");
    EXPECT_EQ(attributeAfter(svg, sans, "font-family"), family) << svg;
    EXPECT_EQ(attributeAfter(svg, serif, "font-family"),
              platform::Font::withName("DejaVuSerif", 12)->familyName());
    std::vector<std::string> unicodes;
    // The walk stops at the second font, so just the glyphs of the first are gathered. When no
    // glyph is left the position is npos, which is not below serif, and the loop ends as well.
    for (std::size_t at = svg.find("<glyph", sans); at < serif; at = svg.find("<glyph", at + 1))
        unicodes.push_back(attributeAfter(svg, at, "unicode"));
    // The "l" of "Hello" appears once, and a space is recorded although the text has none. The "i"
    // of the other text area is missing, as it belongs to the second font.
    EXPECT_EQ(unicodes, (std::vector<std::string>{"H", "e", "l", "o", "&#x0020;"})) << svg;

    settings->setSVGGlyphs(VLDExport::kSVGGlyphsSystemFont);
    EXPECT_EQ(writtenSVG(*document, *settings).find("<font"), std::string::npos);
}

TEST(VLDSVGDocumentWriter, IndependentRendererDrawsAnExportedLayerAsWeDo) {
    // The comparison needs an outside program, so the test is skipped, not failed, on a machine
    // without it.
    const std::optional<std::filesystem::path> renderer = svgrender::rendererPath();
    if (!renderer)
        GTEST_SKIP()
            << "rsvg-convert is not installed (Debian package librsvg2-bin): written SVG not compared";
    FakeDocumentAppHooks hooks;
    const Ref<VLDDocument> document = documentWithLayers({namedLayer("Plan", VLDLayer::kLayerStateActive)});
    // A white ground without a line fixes the exported area to the renderer's picture.
    const Ref<VLDRectangle> ground =
        paintedRect({{0, 0}, {svgrender::kWide, svgrender::kHigh}}, "G", {true, false});
    Ref<VLDMutableGraphicStyle> white = VLDMutableGraphicStyle::withGraphicStyle(*ground->graphicStyle());
    white->setFillColor(Color::calibratedRGB(1, 1, 1, 1));
    ground->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*white));
    const Ref<VLDRectangle> hatched = paintedRect({{15, 15}, {60, 45}}, "H");
    putHatch(*hatched);
    Ref<VLDMutableGraphicStyle> thick = VLDMutableGraphicStyle::withGraphicStyle(*hatched->graphicStyle());
    thick->setLineWidth(3);
    hatched->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*thick));
    const Ref<VLDRectangle> marked = paintedRect({{95, 20}, {45, 35}}, "M", {false, true});
    marked->setMarkCenter(true);
    const Ref<VLDRectangle> shadowed = paintedRect({{90, 75}, {50, 30}}, "S", {true, false});
    shadowed->setGraphicShadow(shadowWithMethod(kShadowMethodVector));
    const Ref<VLDRectangle> blurred = paintedRect({{20, 80}, {45, 25}}, "B");
    blurred->setGraphicShadow(shadowWithMethod(kShadowMethodBitmap));
    // The list is in drawing order, ground first. The document is filled in this order and our own
    // picture is painted in it too, so that overlaps such as the shadows come out alike.
    const std::vector<Ref<VLDRectangle>> shapes = {ground, hatched, marked, shadowed, blurred};
    for (const Ref<VLDRectangle>& shape : shapes)
        document->addGraphic(shape);

    const std::string svg = writtenSVG(*document, *VLDExport::make());
    const TempFolder scratch("document-svg");
    const std::filesystem::path& folder = scratch.path();
    const Ref<platform::BitmapImageRep> theirs = svgrender::renderSVG(*renderer, svg, folder, "layer");
    ASSERT_TRUE(theirs) << svg;
    // Eight bits for each of four samples make 4 bytes a pixel, hence the row length of 4 times
    // the width.
    Ref<platform::BitmapImageRep> ours =
        platform::BitmapImageRep::create(svgrender::kWide, svgrender::kHigh, 8, 4, true, false,
                                         platform::kCalibratedRGBColorSpace, 4 * svgrender::kWide);
    {
        // The context lives in a block of its own, so drawing is flushed and finished before the
        // pixels are read for the comparison.
        Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(ours);
        for (const Ref<VLDRectangle>& shape : shapes)
            shape->drawWithRect(*context, {{0, 0}, {svgrender::kWide, svgrender::kHigh}},
                                VLDColorModification::noColorMod(), true);
        context->flushGraphics();
    }
    // Two renderers do not smooth edges alike, so an exact match cannot be asked for. The mean
    // limits the difference over the whole picture, and the fraction limits how many pixels may be
    // far off, which would catch a small part that is missing.
    const svgrender::Difference d = svgrender::compare(*ours, *theirs);
    EXPECT_LT(d.mean, 4) << "pictures in " << folder << "\n" << svg;
    EXPECT_LT(d.farFraction, 0.02) << "pictures in " << folder;
}
