// Dashes and shadows of written graphics: the SVG text itself, and the picture an independent renderer
// draws from it against our own drawing.

#include "TempFolder.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "exchange/svg/writer/VLDSVGWriter.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "shapes/VLDRectangle.h"

#include "platform/Color.h"

#include "SVGRenderChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>

using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {

// Describes the paint, dashes and shadow of one test rectangle before any attribute object exists.
// The modifiers are const and return an edited copy, so they can be chained from a temporary
// Effects(), and a named base such as bitmap in the shared filter test can serve two rectangles
// unchanged. rectangleWith turns the result into real attributes.
struct Effects {
    std::optional<std::vector<double>> dashes; // no dashes when absent
    double dashPhase = 0;
    std::optional<std::int32_t> shadowMethod; // no shadow when absent
    platform::Point shadowShift{3, 4};
    double blurRadius = 10;
    Ref<const Color> shadowColor = Color::calibratedRGB(0.2, 0.2, 0.2, 0.8);
    bool fills = true;
    bool strokes = true;

    // The phase is a fraction of the whole pattern, not a length: 0.5 on {6, 3} is half of 9 and
    // is expected in the SVG as an offset of 4.5.
    Effects dashed(std::vector<double> lengths, double phase = 0) const {
        Effects e = *this;
        e.dashes = std::move(lengths);
        e.dashPhase = phase;
        return e;
    }
    // Overwrites shift and blur as well as the method, because the defaults are written even when
    // the caller names neither. The colour is left alone, so shadowIn may come before or after
    // this call.
    Effects shadowed(std::int32_t method, platform::Point shift = {3, 4}, double blur = 10) const {
        Effects e = *this;
        e.shadowMethod = method;
        e.shadowShift = shift;
        e.blurRadius = blur;
        return e;
    }
    // Takes effect only together with shadowed(): without a method rectangleWith never reads the
    // colour.
    Effects shadowIn(Ref<const Color> color) const {
        Effects e = *this;
        e.shadowColor = std::move(color);
        return e;
    }
    Effects withoutFill() const {
        Effects e = *this;
        e.fills = false;
        return e;
    }
    // Leaves the dash list in place, which gives the test a graphic that is dashed but has no
    // stroke to dash.
    Effects withoutLine() const {
        Effects e = *this;
        e.strokes = false;
        return e;
    }
};

// Builds the rectangle the way the program's attributes demand: copy the current value into a
// mutable object, edit it, and hand the shape a fresh immutable one. The tag becomes the id of the
// written element, and the ids of its shadow group and filter are derived from it, so the tests
// find their elements through it.
Ref<VLDRectangle> rectangleWith(const Rect& rect, const Effects& effects, const std::string& tag) {
    Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
    style->setDrawsFill(effects.fills);
    style->setFillColor(Color::calibratedRGB(0.95, 0.8, 0.2, 1));
    style->setDrawsLine(effects.strokes);
    style->setLineColor(Color::calibratedRGB(0.1, 0.2, 0.7, 1));
    style->setLineWidth(4);
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    shape->bezCreateWithRect(rect);
    shape->setGraphicTagString(tag);
    // Without dashes the shape keeps the pattern it was created with. The "solid" case relies on
    // that pattern writing no dash declaration.
    if (effects.dashes) {
        Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*shape->dashPattern());
        dash->setDash(true);
        dash->setPatternDash(*effects.dashes);
        dash->setPhaseDash(effects.dashPhase);
        shape->setDashPattern(VLDDashPattern::withDashPattern(*dash));
    }
    if (effects.shadowMethod) {
        Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
        shadow->setShadowOn(true);
        shadow->setShadowMethod(*effects.shadowMethod);
        // The angle is counted counter-clockwise on the page, whose y grows downward.
        const platform::Point shift = effects.shadowShift;
        // The shadow stores its shift as a distance and an angle. A shift of {3, 4} becomes a drop
        // of 5 at about -53.13 degrees; y is negated because the angle counts upward while the
        // page's y counts downward.
        shadow->setShadowDrop(std::hypot(shift.x, shift.y));
        shadow->setShadowAngleDegrees(std::atan2(-shift.y, shift.x) * 180 / std::numbers::pi);
        shadow->setShadowBlurRadius(effects.blurRadius);
        shadow->setShadowColor(effects.shadowColor);
        shadow->setBloomFraction(1);
        shadow->setEdgeFraction(1);
        shape->setGraphicShadow(VLDShadow::withShadow(*shadow));
    }
    return shape;
}

// The value of the attribute name of the element whose id is id, anywhere in the text; nothing when no
// such element or attribute is written.
std::optional<std::string> attributeOf(const std::string& svg, const std::string& id,
                                       const std::string& name) {
    // The quotes on both sides make the match exact: asking for R_blur does not stop at
    // id="filter_R_blur" or id="R_blur_x".
    const std::size_t at = svg.find("id=\"" + id + "\"");
    if (at == std::string::npos)
        return std::nullopt;
    // The element is cut out as text, from the last '<' before the id to the next '>' after it.
    // This relies on no attribute value in between holding a bare '<' or '>'.
    const std::size_t open = svg.rfind('<', at);
    const std::size_t close = svg.find('>', at);
    const std::string element = svg.substr(open, close - open);
    // The leading space keeps x from matching inside dx. It also means that an attribute written
    // on a line of its own has to be indented by at least one space to be found.
    const std::size_t value = element.find(" " + name + "=\"");
    if (value == std::string::npos)
        return std::nullopt;
    // The 3 steps over the space, the '=' and the opening quote. For the name x, the four
    // characters of ' x="' are skipped and the value starts right after them.
    const std::size_t start = value + name.size() + 3;
    return element.substr(start, element.find('"', start) - start);
}

// The search moves on by one character after a hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(VLDStrokeEffectsSVG, DashesAreWrittenIntoTheLineStyle) {
    struct Case {
        const char* name;
        Effects effects;
        std::optional<std::string> dashText; // absent: no dash declaration at all
    };
    // The expected texts begin with ';' because the dash declarations follow others in the style.
    // Array and offset are compared as one piece, so their order is fixed as well.
    const Case cases[] = {
        {"dashed with a phase", Effects().dashed({6, 3}, 0.5), ";stroke-dasharray:6,3;stroke-dashoffset:4.5"},
        {"dashed from the start", Effects().dashed({5, 2, 1, 2}), ";stroke-dasharray:5,2,1,2"},
        {"solid", Effects(), std::nullopt},
        {"dashed but without a line", Effects().dashed({6, 3}).withoutLine(), std::nullopt},
    };
    for (const Case& c : cases) {
        const Ref<VLDRectangle> shape = rectangleWith({{10, 10}, {100, 50}}, c.effects, "R_dash");
        const std::string svg = svgDocumentForGraphics({shape}, {{0, 0}, {200, 100}}, kSVGProfile11);
        const std::optional<std::string> style = attributeOf(svg, "R_dash", "style");
        // An assertion rather than an expectation, since the style is dereferenced below.
        ASSERT_TRUE(style) << c.name << "\n" << svg;
        if (c.dashText) {
            EXPECT_NE(style->find(*c.dashText), std::string::npos) << c.name << ": " << *style;
            EXPECT_EQ(occurrences(*style, "stroke-dasharray"), 1u) << c.name << ": " << *style;
        } else {
            // The shortened name covers both stroke-dasharray and stroke-dashoffset.
            EXPECT_EQ(style->find("stroke-dash"), std::string::npos) << c.name << ": " << *style;
        }
    }
}

TEST(VLDStrokeEffectsSVG, BitmapShadowIsAFilterSizedToItsReach) {
    // The four texts are the filter's box in fractions of the graphic's size. The blur reaches 6 ×
    // 5 = 30 units. For the shift {3, 4} the right side ends at 1 + 33/100 = 1.33 and the left
    // starts at -0.1, so the width is 1.43; the height is 1 + 34/50 + 0.1 = 1.78. For {-5, -5} the
    // left side moves to -35/100 = -0.35 and the right stays at 1.1, which gives 1.45.
    struct Case {
        const char* name;
        platform::Point shift;
        const char* x;
        const char* y;
        const char* width;
        const char* height;
    };
    // A 100 × 50 graphic with blur radius 10: deviation 5, as the canvas blurs, reach 6 deviations beyond
    // the shift.
    const Case cases[] = {
        {"down and right", {3, 4}, "-0.1", "-0.1", "1.43", "1.78"},
        {"up and left", {-5, -5}, "-0.35", "-0.7", "1.45", "1.8"},
    };
    for (const Case& c : cases) {
        const Ref<VLDRectangle> shape =
            rectangleWith({{10, 10}, {100, 50}}, Effects().shadowed(kShadowMethodBitmap, c.shift), "R_blur");
        const std::string svg = svgDocumentForGraphics({shape}, {{0, 0}, {200, 100}}, kSVGProfile11);
        // The filter's id is the graphic's tag behind "filter_". A missing style turns into an
        // empty text here and fails the search instead of being dereferenced.
        EXPECT_NE(attributeOf(svg, "R_blur", "style").value_or("").find(";filter:url(#filter_R_blur)"),
                  std::string::npos)
            << c.name << "\n"
            << svg;
        // An absent attribute compares unequal to any text, so these lines check presence and
        // number formatting along with the value.
        EXPECT_EQ(attributeOf(svg, "filter_R_blur", "x"), c.x) << c.name;
        EXPECT_EQ(attributeOf(svg, "filter_R_blur", "y"), c.y) << c.name;
        EXPECT_EQ(attributeOf(svg, "filter_R_blur", "width"), c.width) << c.name;
        EXPECT_EQ(attributeOf(svg, "filter_R_blur", "height"), c.height) << c.name;
        EXPECT_EQ(attributeOf(svg, "filter_R_blur_blur", "stdDeviation"), "5") << c.name;
        // The colour is mixed as given, not in linear light.
        EXPECT_EQ(attributeOf(svg, "filter_R_blur", "color-interpolation-filters"), "sRGB") << c.name;
        // SVG's y also grows downward, so the shift is written without a change of sign.
        EXPECT_EQ(attributeOf(svg, "filter_R_blur_Offset", "dx"), svgNumber(c.shift.x)) << c.name;
        EXPECT_EQ(attributeOf(svg, "filter_R_blur_Offset", "dy"), svgNumber(c.shift.y)) << c.name;
        // Each colour row ignores the source's colour and yields the constant 0.2; the last row
        // multiplies the source's alpha by 0.8. The shadow so takes its shape from the graphic and
        // its colour from the default shadowColor (0.2, 0.2, 0.2, 0.8).
        EXPECT_EQ(attributeOf(svg, "filter_R_blur_ColorMatrix", "values"),
                  "0 0 0 0 0.2      0 0 0 0 0.2      0 0 0 0 0.2      0 0 0 0.8 0")
            << c.name;
        // The shadow goes under the graphic.
        EXPECT_LT(svg.find("\"offsetBlur\"/>"), svg.find("\"SourceGraphic\""));
    }
}

TEST(VLDStrokeEffectsSVG, EqualShadowsShareOneFilterAndSmallProfilesWriteNone) {
    // Both rectangles take the same effects and the same size and differ only in place. The size
    // matters because the filter's box is in fractions of it: another size would need other
    // numbers.
    const Effects bitmap = Effects().shadowed(kShadowMethodBitmap);
    const Ref<VLDRectangle> first = rectangleWith({{10, 10}, {100, 50}}, bitmap, "R_first");
    const Ref<VLDRectangle> second = rectangleWith({{40, 30}, {100, 50}}, bitmap, "R_second");
    const std::string svg = svgDocumentForGraphics({first, second}, {{0, 0}, {200, 100}}, kSVGProfile11);
    // The filter element writes its attributes on lines of their own.
    EXPECT_EQ(occurrences(svg, "<filter\n"), 1u) << svg;
    // The shared filter is named after the first graphic that needed it, so the second one's style
    // points to an id with a foreign tag.
    EXPECT_NE(attributeOf(svg, "R_second", "style").value_or("").find("filter:url(#filter_R_first)"),
              std::string::npos)
        << svg;

    // The bare word is searched, which rules out both the filter element and a style that refers
    // to one.
    for (const std::int32_t profile : {kSVGProfileTiny11, kSVGProfileTiny12, kSVGProfileBasic11}) {
        const std::string small = svgDocumentForGraphics({first}, {{0, 0}, {200, 100}}, profile);
        EXPECT_EQ(small.find("filter"), std::string::npos) << profile << "\n" << small;
    }
}

TEST(VLDStrokeEffectsSVG, VectorShadowIsAShadowColouredCopyPaintedFirst) {
    const Ref<VLDRectangle> shape =
        rectangleWith({{10, 10}, {100, 50}}, Effects().dashed({6, 3}).shadowed(kShadowMethodVector), "R_vec");
    const std::string svg = svgDocumentForGraphics({shape}, {{0, 0}, {200, 100}}, kSVGProfile11);
    // The closing quote in these searches keeps R_vec from being found inside R_vec_shadow, so own
    // is the position of the graphic itself. Position in the text stands for paint order, since
    // SVG paints in document order.
    const std::size_t group = svg.find("id=\"R_vec_shadowGroup\"");
    const std::size_t copy = svg.find("id=\"R_vec_shadow\"");
    const std::size_t own = svg.find("id=\"R_vec\"");
    ASSERT_NE(group, std::string::npos) << svg;
    // A missing copy would give npos, the largest position, and so fail the next comparison.
    EXPECT_LT(group, copy);
    EXPECT_LT(copy, own) << "the shadow paints under the graphic";
    // A vector shadow is moved by a plain translation, the shift {3, 4} in the last two places of
    // the matrix.
    EXPECT_EQ(attributeOf(svg, "R_vec_shadow", "transform"),
              "matrix(1,0,0,1," + svgNumber(3) + "," + svgNumber(4) + ")");
    const std::string copyStyle = attributeOf(svg, "R_vec_shadow", "style").value_or("");
    // 0.2 × 255 = 51, which is 33 in hexadecimal. Fill and stroke both take the shadow's colour
    // instead of the graphic's yellow and blue.
    EXPECT_NE(copyStyle.find("fill:#333333"), std::string::npos) << copyStyle;
    EXPECT_NE(copyStyle.find("stroke:#333333"), std::string::npos) << copyStyle;
    EXPECT_NE(copyStyle.find("stroke-dasharray:6,3"), std::string::npos) << "the copy dashes as the graphic";
    EXPECT_EQ(svg.find("filter"), std::string::npos) << "a vector shadow needs no filter";
}

TEST(VLDStrokeEffectsSVG, IndependentRendererDrawsDashesAndShadowsAsWeDo) {
    // The renderer is an external program, so its absence skips the comparison instead of failing
    // it.
    const std::optional<std::filesystem::path> renderer = svgrender::rendererPath();
    if (!renderer)
        GTEST_SKIP()
            << "rsvg-convert is not installed (Debian package librsvg2-bin): written SVG not compared";
    const TempFolder scratch("effects-svg");
    const std::filesystem::path& folder = scratch.path();
    struct Case {
        const char* name;
        Effects effects;
        // Root mean square difference allowed; 1 where only the mean is compared.
        double rmseLimit;
    };
    const Case cases[] = {
        {"dashed-bitmap-shadow", Effects().dashed({12, 6}, 0.25).shadowed(kShadowMethodBitmap, {6, 8}, 6),
         0.035},
        {"dashed-vector-shadow", Effects().dashed({12, 6}).shadowed(kShadowMethodVector, {-6, 8}), 1},
        {"dashed-line-only", Effects().dashed({10, 4, 2, 4}).withoutFill(), 0.03},
        // An opaque mid grey, blurred wide: its colour and spread as the canvas draws them.
        {"grey-blurred-shadow",
         Effects()
             .shadowed(kShadowMethodBitmap, {8, 10}, 16)
             .shadowIn(Color::calibratedRGB(0.4, 0.4, 0.4, 1)),
         0.03},
    };
    for (const Case& c : cases) {
        // The case's name serves as the graphic's tag, and so as part of ids and of the filter
        // reference, and also names the pictures. That is why these names use hyphens where the
        // other tables use spaces.
        const Ref<VLDRectangle> shape = rectangleWith({{25, 20}, {100, 70}}, c.effects, c.name);
        const std::string svg =
            svgDocumentForGraphics({shape}, {{0, 0}, {svgrender::kWide, svgrender::kHigh}}, kSVGProfile11);
        const Ref<platform::BitmapImageRep> theirs = svgrender::renderSVG(*renderer, svg, folder, c.name);
        // Stops the test here because the comparison below dereferences the picture.
        ASSERT_TRUE(theirs) << c.name << ": the renderer refused\n" << svg;
        const Ref<platform::BitmapImageRep> ours = svgrender::drawOurselves(*shape, folder, c.name);
        const svgrender::Difference d = svgrender::compare(*ours, *theirs);
        // The limits on the mean and on the share of far-off pixels are the same for all cases.
        // The root mean square limit is the case's own, as blurred edges and hard edges differ by
        // different amounts.
        EXPECT_LT(d.mean, 4) << c.name << " (pictures in " << folder << ")";
        EXPECT_LT(d.farFraction, 0.02) << c.name << " (pictures in " << folder << ")";
        EXPECT_LE(d.rmse, c.rmseLimit) << c.name << " (pictures in " << folder << ")";
    }
}
