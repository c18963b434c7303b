/*
 * Gives a dimension that a subclass has already placed the look its style asks for, then settles
 * what happens when arrowheads and text do not fit the span. The subclass hands its dimension to
 * setVLDDimension first; styling, positioning, fitting and snapping work on that member and do
 * nothing while it is null. The styling steps edit one text in turn, with rebuilds between them,
 * so their order matters. applyFit may replace the member by an external dimension, so a pointer
 * taken from vldDimension earlier may no longer be the current one.
 */
#include "exchange/dxf/model/DXFDimension.h"

#include "annotations/VLDDimension.h"
#include "annotations/VLDExternalDimension.h"
#include "annotations/VLDFullDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFArrow.h"
#include "exchange/dxf/model/DXFAttributedString.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFDimStyleRecord.h"
#include "exchange/dxf/model/DXFFontStyleRecord.h"
#include "exchange/dxf/model/DXFTextMeasures.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDProgramFonts.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"

#include <cmath>

using platform::AttributedString;
using platform::Point;
using platform::Ref;

namespace {

// The arrowheads, four sizes, must fit the span with the text beside them.
constexpr double kArrowSizesAcrossSpan = 4;
// The font a text without one takes, at weight 5 (regular).
constexpr const char* kFallbackFamily = "Helvetica";
constexpr int kDimensionRegularWeight = 5;

// The whole text with the attributes of its first character changed by edit.
Ref<const AttributedString> withFirstAttributes(const AttributedString& text,
                                                platform::TextAttributes attributes) {
    // One attribute set covers the full length, so differences between characters are lost: a text
    // whose third letter alone is bold comes out wholly like its first letter.
    const Ref<platform::MutableAttributedString> copy = text.mutableCopy();
    copy->setAttributes(attributes, platform::makeRange(0, copy->length()));
    return copy;
}

// Heads in their own style are drawn in the dimension's colour too, as CAD programs draw them; a blank
// head keeps its white fill.
void colorArrowheads(VLDFullDimension& dimension, const Ref<const platform::Color>& color) {
    // Heads that follow the curve's colours need no change here, and heads without a style of
    // their own have nothing to recolour.
    const Ref<const VLDArrow> arrow = dimension.arrow();
    if (!arrow || arrow->useCurveFillAndStrokeColor() || !arrow->arrowGraphicStyle())
        return;
    const Ref<VLDMutableGraphicStyle> heads =
        VLDMutableGraphicStyle::withGraphicStyle(*arrow->arrowGraphicStyle());
    heads->setLineColor(color);
    if (!colorIsOpaqueWhite(heads->fillColor().get()))
        heads->setFillColor(color);
    const Ref<VLDMutableArrow> colored = VLDMutableArrow::withArrow(*arrow);
    colored->setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*heads));
    dimension.setArrow(VLDArrow::withArrow(*colored));
}

} // namespace

// The cases are tried in order, and the later ones rely on the earlier having failed. With arrow
// size 6 the heads need 24. A span of 60 with t = 30 fits, as 54 <= 60. A span of 40 with t and w
// of 30 does not: arrow suppression gives kNoArrowheads, the text-first option kTextOutside,
// anything else kExternal with textInside true. A span of 20 is below 24 and gives kExternal
// whatever the options say.
DXFDimensionFit DXFDimensionFit::check(double arrowSize, double span, double t, double w,
                                       std::int32_t fitOption, bool suppressArrows) {
    const double arrows = kArrowSizesAcrossSpan * arrowSize;
    if (arrows + t <= span)
        return {kFits, false};
    if (arrows > span)
        return {kExternal, false};
    // Dropping the heads helps only if the text alone fits, so here the width w is compared with
    // the span, not t.
    if (suppressArrows)
        return w > span ? DXFDimensionFit{kExternal, false} : DXFDimensionFit{kNoArrowheads, false};
    const bool inside = w <= span;
    if (fitOption == DXFDimStyleRecord::kFitTextFirst)
        return {kTextOutside, inside};
    return {kExternal, inside};
}

// Both pointers may be null and neither is owned: the caller has to keep style and header alive as
// long as the builder reads them.
DXFDimension::DXFDimension(const DXFDimStyleRecord* dimStyle, const DXFHeaderSection* drawingHeader)
    : style(dimStyle), header(drawingHeader) {}

DXFDimension::~DXFDimension() = default;

void DXFDimension::snapToGraphic(VLDGraphic& graphic) {
    if (!dimension)
        return;
    // A snap distance that is a factor of the handle size is none while no window shows the drawing: the
    // ends, which the file puts on their targets, glue within a fixed distance instead.
    const Ref<VLDConnectorSpec> kept = dimension->connectorSpec().copy();
    // A second copy takes the import distance, so the first stays unchanged and can be put back
    // once the ends are glued.
    const Ref<VLDConnectorSpec> reading = kept->copy();
    reading->setDynamicSnapDistance(false);
    reading->setSnapDistance(kImportSnapDistance);
    dimension->setConnectorSpec(reading);
    dimension->snapToGraphic(graphic);
    dimension->setConnectorSpec(kept);
}

void DXFDimension::setVLDDimension(Ref<VLDFullDimension> made) {
    dimension = std::move(made);
}

double DXFDimension::styleOverhang() const {
    return style ? style->dimOverhangVLD() : 0;
}

double DXFDimension::styleStandOff() const {
    return style ? style->dimStandOffVLD() : 0;
}

bool DXFDimension::styleWantsAlong() const {
    return style && style->wantsAlongDimension();
}

void DXFDimension::applyStyleArrow() {
    if (!dimension)
        return;
    // A style without an arrow is treated like no style: the head is then made from the header's
    // arrow size, or from size 0 when there is no header.
    if (style && style->dxfArrow())
        dimension->setArrow(style->dxfArrow()->vldArrow());
    else
        dimension->setArrow(
            platform::make<DXFArrow>(
                std::nullopt, std::nullopt,
                header ? DXFDimStyleRecord::headerArrowSize(std::nullopt, std::nullopt, *header) : 0)
                ->vldArrow());
}

void DXFDimension::rebuild() {
    if (VLDDimension* text = dimension ? dimension->dimension() : nullptr)
        text->rebuildAnnotationForPath(*dimension, VLDColorModification::noColorMod());
}

void DXFDimension::loadDimStyle() {
    VLDDimension* text = dimension ? dimension->dimension() : nullptr;
    if (!text)
        return;
    // The steps below take their attributes from the text's first character, and loadTextColor
    // skips an empty text, so the text is generated before them.
    rebuild();
    if (style && style->dxfDisplayAlternateUnits() != 0)
        text->setDimensionForm(VLDDimension::kFormAlternate);
    if (style && dimension->graphicStyle()) {
        const Ref<VLDMutableGraphicStyle> lines =
            VLDMutableGraphicStyle::withGraphicStyle(*dimension->graphicStyle());
        if (DXFColor* color = style->dxfColorDimension())
            if (const Ref<const platform::Color> line = color->nscolorAllowWhite(false)) {
                lines->setLineColor(line);
                colorArrowheads(*dimension, line);
            }
        if (style->lineThicknessSet())
            lines->setLineWidth(style->lineThicknessVLD());
        dimension->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*lines));
    }
    loadTextColor();
    // Stroking is set either way: a box that had an outline loses it unless the style has a text
    // box spec.
    if (const Ref<const VLDGraphicStyle>& box = text->dimensionBoxStyle()) {
        const Ref<VLDMutableGraphicStyle> stroked = VLDMutableGraphicStyle::withGraphicStyle(*box);
        stroked->setDrawsLine(style && style->hasTextBoxSpec());
        text->setDimensionBoxStyle(VLDGraphicStyle::withGraphicStyle(*stroked));
    }
    if (style && style->hasPrecision())
        text->setDimensionPrecision(style->nDecimalPoints());
    // This sets the form once more, so a unit format in the style prevails over the alternate form
    // chosen above.
    if (style && style->hasUnitFormat()) {
        text->setDimensionUnits(style->vldDimensionUnits());
        text->setDimensionForm(style->vldDimensionForm());
    }
    loadPrefixAndSuffix();
    // loadFont works on the characters the text holds at that moment; rebuilding first lets it see
    // them after the changes to units, precision, prefix and suffix.
    rebuild();
    loadFont();
    rebuild();
}

void DXFDimension::loadTextColor() {
    VLDDimension* text = dimension->dimension();
    DXFColor* color = style ? style->dxfTextColorDimension() : nullptr;
    const Ref<const AttributedString> current = text->annotateText();
    if (!color || !current || current->length() == 0)
        return;
    const Ref<const platform::Color> foreground = color->nscolorAllowWhite(false);
    if (!foreground)
        return;
    platform::TextAttributes attributes = current->attributesAtIndex(0);
    attributes.set(platform::kForegroundColorAttributeName, foreground);
    text->setAnnotateText(withFirstAttributes(*current, attributes));
}

void DXFDimension::loadPrefixAndSuffix() {
    if (!style || (!style->vldPrefixText() && !style->vldSuffixText()))
        return;
    VLDDimension* text = dimension->dimension();
    const Ref<const AttributedString> current = text->annotateText();
    const Ref<platform::MutableAttributedString> edited =
        current ? current->mutableCopy() : platform::make<platform::MutableAttributedString>();
    // The length is taken before anything is inserted, since the range set at the end must cover
    // the measurement without its additions. For the text "120" and the prefix "ca. " that range
    // starts at 4 with length 3, whatever suffix follows. Both pieces take the attributes of the
    // first character, and so the colour loadTextColor gave it.
    const std::size_t measured = edited->length();
    const platform::TextAttributes attributes =
        measured ? edited->attributesAtIndex(0) : platform::TextAttributes();
    std::size_t prefixLength = 0;
    if (const std::optional<std::string>& prefix = style->vldPrefixText(); prefix && !prefix->empty()) {
        const AttributedString piece(*prefix, attributes);
        prefixLength = piece.length();
        edited->insertAttributedString(piece, 0);
    }
    if (const std::optional<std::string>& suffix = style->vldSuffixText(); suffix && !suffix->empty())
        edited->appendAttributedString(AttributedString(*suffix, attributes));
    text->setAnnotateText(edited);
    text->setDimensionRange(platform::makeRange(prefixLength, measured));
}

void DXFDimension::loadFont() {
    if (!style || (!style->hasTextHeight() && !style->dimFontStyle()))
        return;
    VLDDimension* text = dimension->dimension();
    const Ref<const AttributedString> current = text->annotateText();
    if (!current)
        return;
    // A font style takes precedence over a bare height: the text is made anew from its plain
    // characters, at the style's point size or, without a height, at the default font's size.
    if (DXFFontStyleRecord* fontStyle = style->dimFontStyle()) {
        const Ref<const platform::Font> fallback = defaultFont();
        const double height = style->hasTextHeight() ? style->vldPointSize()
                              : fallback             ? fallback->pointSize()
                                                     : platform::Font::kDefaultPointSize;
        const Ref<DXFAttributedString> styled =
            platform::make<DXFAttributedString>(current->string(), fontStyle, height, header);
        if (const Ref<const AttributedString> made = styled->attributedString())
            text->setAnnotateText(made);
        return;
    }
    // A zero height would make the measurement vanish: the dimension's own size is kept then.
    const double size = style->vldPointSize();
    // The negated test also stops a size that is not a number, which a test for size <= 0 would
    // let through.
    if (!(size > 0))
        return;
    platform::TextAttributes attributes =
        current->length() ? current->attributesAtIndex(0) : platform::TextAttributes();
    Ref<const platform::Font> font = attributes.font();
    // A font already on the text changes only in size; the fallback family serves a text without
    // one, and the default font follows if neither gives a result.
    font = font ? platform::FontManager::convertFontToSize(font, size)
                : platform::FontManager::fontWithFamily(kFallbackFamily, 0, kDimensionRegularWeight, size);
    if (!font)
        font = platform::Font::defaultFont(size);
    attributes.set(platform::kFontAttributeName, font);
    text->setAnnotateText(withFirstAttributes(*current, attributes));
}

platform::Size DXFDimension::loadDimPosition(Point left, Point right) {
    VLDDimension* text = dimension ? dimension->dimension() : nullptr;
    if (!text)
        return {};
    const Ref<const AttributedString> current = text->annotateText();
    const platform::Size size = DXFTextMeasures::measured(current);
    if (styleWantsAlong()) {
        const double length = std::hypot(right.x - left.x, right.y - left.y);
        if (length > 0) {
            // Positions are percentages of the line, so the shift by half the text's width is made
            // in points and converted back. On a line of 200, position 50 and a text 40 wide give
            // (100 - 20) / 200 * 100 = 40, or 60 in the reverse format. A line of no length is
            // left out because the division needs a length.
            const double half =
                text->annotationFormat() == VLDAnnotation::kFormatReverse ? size.width / 2 : -size.width / 2;
            text->setAnnotatePosition((text->annotatePosition() * length * 0.01 + half) / length * 100);
        }
    }
    return size;
}

void DXFDimension::applyFit(double span, double t, double w,
                            Ref<VLDFullDimension> (*makeExternal)(const VLDFullDimension&)) {
    if (!dimension || !dimension->dimension())
        return;
    const Ref<const VLDArrow> arrow = dimension->arrow();
    const double arrowSize = arrow ? arrow->arrowSize() : 0;
    const DXFDimensionFit fit =
        DXFDimensionFit::check(arrowSize, span, t, w, style ? style->dxfFitOption() : 0,
                               style && style->suppressArrowsIfTheyDontFit());
    switch (fit.outcome) {
    case DXFDimensionFit::kFits:
        return;
    case DXFDimensionFit::kNoArrowheads: {
        const Ref<VLDMutableArrow> none =
            VLDMutableArrow::withArrow(arrow ? *arrow : *VLDArrow::sharedDefaultDefault());
        none->setArrowAtFrontEnd(false);
        none->setArrowAtBackEnd(false);
        none->setArrowForEachSegment(false);
        dimension->setArrow(VLDArrow::withArrow(*none));
        dimension->dimension()->setAnnotatePosition(50);
        rebuild();
        return;
    }
    case DXFDimensionFit::kTextOutside:
        dimension->dimension()->setAnnotatePosition(0);
        // Position 0 is the line's start and the negative slide goes back beyond it. Half the
        // width plus the gap leaves 3 points between text and witness line: for w = 30 the slide
        // is -18.
        dimension->dimension()->setAnnotateSlide(-(w / 2 + kOutsideTextGap));
        rebuild();
        return;
    case DXFDimensionFit::kExternal:
        break;
    }
    // The external dimension replaces the member only at the end, so one without a text leaves the
    // present dimension in place. The last rebuild has to follow that swap, because it works on
    // the member.
    const Ref<VLDFullDimension> external = makeExternal(*dimension);
    const auto* leaders = dynamic_cast<const VLDExternalDimension*>(external.get());
    VLDDimension* text = external->dimension();
    if (!text)
        return;
    // The style's text-inside option centres the text even when the check found no room for it.
    if ((style && style->dxfFitOption() == DXFDimStyleRecord::kFitTextInside) || fit.textInside) {
        text->setAnnotatePosition(50);
    } else {
        text->setAnnotatePosition(0);
        // The leader lies between witness line and text, so its length is added: a leader of 20
        // and w = 30 give -(20 + 15 + 3) = -38.
        text->setAnnotateSlide(
            -((leaders ? leaders->arrowLengthExternalDimension() : 0) + w / 2 + kOutsideTextGap));
    }
    dimension = external;
    rebuild();
}
