// Text painted with a gradient or pattern: a text's glyphs take colours only, so such a text comes in as
// its glyph outlines, the glyphs of each paint joined into one path that holds it, laid over the box of
// the whole text as SVG lays a span's paint.
#include "exchange/svg/reader/VLDXMLParserDelegate.h"

#include "attributes/VLDGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGImportText.h"
#include "exchange/svg/reader/VLDSVGPaintServers.h"
#include "foundation/VLDErrorCatalogue.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaConversion.h"
#include "text/VLDTextAreaGlyphMeasures.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/MutableAttributedString.h"

#include <map>
#include <utility>

using platform::Ref;

namespace {

// The fill and stroke references the attributes carry, each empty for none.
using TextPaint = std::pair<std::string, std::string>;

TextPaint textPaintOf(const platform::TextAttributes& attributes) {
    const auto uri = [&](std::string_view name) {
        const platform::AttributeValue* value = attributes.find(name);
        return value ? value->string() : std::string();
    };
    return {uri(kSVGFillPaintAttributeName), uri(kSVGStrokePaintAttributeName)};
}

// The text's box in SVG's sense, unturned: the cells of its glyphs (its first font's ascent and descent
// about the baseline, across the line's width) and their outlines.
platform::Rect svgTextBox(const VLDTextArea& area, const std::vector<Ref<VLDGraphic>>& glyphs) {
    const Ref<const platform::AttributedString> text = area.vldContents();
    const platform::AttributeValue* fontValue = text->attributesAtIndex(0).find(platform::kFontAttributeName);
    const Ref<const platform::Font> font = fontValue ? fontValue->font() : platform::Font::defaultFont();
    const platform::Point origin = VLDTextAreaGlyphMeasures(area).lineStartOrigin();
    platform::Rect box{origin, {svgMeasureAttributedString(*text).width, 0}};
    if (font) {
        box.origin.y -= font->ascender();
        box.size.height = font->ascender() - font->descender();
    }
    for (const Ref<VLDGraphic>& glyph : glyphs)
        if (const Ref<platform::BezierPath> path = glyph->bezPath(); path && !path->isEmpty())
            box = platform::unionRect(box, path->bounds());
    return box;
}

bool decorates(const platform::AttributedString& text) {
    bool lined = false;
    for (const std::string_view name :
         {platform::kUnderlineStyleAttributeName, platform::kStrikethroughStyleAttributeName})
        text.enumerateAttribute(name, platform::makeRange(0, text.length()),
                                [&](const platform::AttributeValue* value, platform::Range) {
                                    lined = lined || (value && value->integer() != 0);
                                });
    return lined;
}

// The text with only its underlines and strikethroughs drawn, in the colours its glyphs had: outlines
// of glyphs carry no lines, so the text area stays below them for those.
Ref<platform::MutableAttributedString> linesOnly(const platform::AttributedString& text) {
    const Ref<platform::MutableAttributedString> lines = text.mutableCopy();
    const platform::Range all = platform::makeRange(0, text.length());
    std::vector<std::pair<platform::Range, Ref<const platform::Color>>> colours;
    text.enumerateAttribute(platform::kForegroundColorAttributeName, all,
                            [&](const platform::AttributeValue* value, platform::Range range) {
                                colours.emplace_back(range,
                                                     value ? value->color() : platform::Color::black());
                            });
    for (const auto& [range, colour] : colours)
        for (const std::string_view name :
             {platform::kUnderlineColorAttributeName, platform::kStrikethroughColorAttributeName})
            lines->addAttribute(name, colour, range);
    lines->addAttribute(platform::kForegroundColorAttributeName, platform::Color::clear(), all);
    lines->removeAttribute(platform::kStrokeWidthAttributeName, all);
    svgStripTextPaints(*lines);
    return lines;
}

} // namespace

bool VLDXMLParserDelegate::placePaintedText(const Ref<VLDTextArea>& area, const VLDSVGFont& font,
                                            const Open& open, bool* placed) {
    *placed = false;
    const Ref<const platform::AttributedString> text = area->vldContents();
    if (!text || text->length() == 0 || !svgTextPaintsAnyRun(*text))
        return true;
    const VLDTextAreaConversion conversion(*area);
    std::vector<std::size_t> characters;
    const std::vector<Ref<VLDGraphic>> glyphs =
        conversion.convertToBezierClass(VLDBezier::kClassName, &characters);
    if (glyphs.empty())
        return true;
    // The glyphs of one paint become one path, so that the paint runs across them as across the text.
    std::vector<Ref<VLDGraphic>> members;
    std::vector<std::pair<Ref<VLDGraphic>, Ref<VLDSVGGraphicStyle>>> painted;
    std::map<TextPaint, std::size_t> joined;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const TextPaint paint = characters[i] == VLDTextAreaConversion::kNoCharacter
                                    ? TextPaint()
                                    : textPaintOf(text->attributesAtIndex(characters[i]));
        const Ref<platform::BezierPath> outline = glyphs[i]->bezPath();
        if ((paint.first.empty() && paint.second.empty()) || !outline) {
            members.push_back(glyphs[i]);
            continue;
        }
        if (const auto found = joined.find(paint); found != joined.end()) {
            auto* bezier = dynamic_cast<VLDBezier*>(painted[found->second].first.get());
            if (!bezier) {
                members.push_back(glyphs[i]);
                continue;
            }
            const Ref<platform::BezierPath> path = bezier->bezPath()->copy();
            path->appendPath(*outline);
            bezier->setBezPath(path);
            continue;
        }
        const Ref<VLDSVGGraphicStyle> style = platform::make<VLDSVGGraphicStyle>(readSettings.pixelScale);
        applySVGGraphicStyle(*style, *glyphs[i]->graphicStyle());
        style->setVLDWindingRule(kWindingRuleNonZero);
        style->setSVGStyleURI(paint.first);
        style->setSVGStrokeURI(paint.second);
        // Where the reference paints nothing, the glyphs keep the colour the text had.
        style->setSVGFillFallback(true);
        style->setSVGStrokeFallback(true);
        glyphs[i]->setGraphicStyle(style);
        joined.emplace(paint, painted.size());
        painted.emplace_back(glyphs[i], style);
        members.push_back(glyphs[i]);
    }
    // The outlines count against the graphics the file may make, as the text's characters did not.
    graphicsMade += members.size();
    if (graphicsMade > readSettings.maxGraphics)
        return fail(&svgTooManyGraphicsError);
    // The box is made beside the glyphs and stretched and turned with them.
    const Ref<VLDBezier> box = platform::make<VLDBezier>();
    box->loadNullProperties();
    box->setBezPath(platform::BezierPath::pathWithRect(svgTextBox(*area, glyphs)));
    members.push_back(box);
    const std::vector<Ref<VLDGraphic>> grouped = conversion.groupPaths(members);
    auto* group = grouped.empty() ? nullptr : dynamic_cast<VLDGroup*>(grouped.front().get());
    if (!group)
        return true;
    std::vector<Ref<VLDGraphic>> drawn = group->groupArray();
    std::erase_if(drawn, [&](const Ref<VLDGraphic>& member) { return member.get() == box.get(); });
    const Ref<const platform::BezierPath> boxPath = box->bezPath();
    for (const auto& [graphic, style] : painted) {
        Ref<VLDGraphic> strokePainter;
        if (!paintGraphic(*graphic, *style, &strokePainter, nullptr, boxPath))
            return false;
        if (strokePainter)
            for (Ref<VLDGraphic>& member : drawn)
                if (member == graphic)
                    member = svgWithStrokePainter(graphic, strokePainter);
    }
    if (decorates(*text)) {
        area->setVLDContents(linesOnly(*text));
        area->setOverlineRanges(nullptr);
        drawn.insert(drawn.begin(), area);
    }
    group->setGroupArray(std::move(drawn));
    group->generateAllBounds();
    group->setFontConversionRecord(font.fontConversionRecord);
    retagMembers(*group);
    loadGraphicTag(*group, open);
    pushGraphic(grouped.front());
    readerWarnings.emplace_back("text: text painted with a gradient or pattern comes in as outlines");
    *placed = true;
    return true;
}
