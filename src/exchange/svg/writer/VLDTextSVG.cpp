// Text spans and text areas in SVG.

#include "exchange/svg/writer/VLDTextSVG.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "exchange/export/VLDExport.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGradientSVG.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDHatchSVG.h"
#include "exchange/svg/writer/VLDSVGEmbeddedFonts.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDProgramFonts.h"
#include "geometry/VLDSVGPathData.h"
#include "model/VLDGraphicGradient.h"
#include "text/VLDLabelElement.h"
#include "text/VLDLabelSequence.h"
#include "text/VLDLabelText.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaTurn.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/GlyphOutline.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/Shadow.h"
#include "platform/TextContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::AffineTransform;
using platform::AttributedString;
using platform::Point;
using platform::Range;
using platform::Rect;
using platform::Ref;

namespace {

using Names = std::vector<std::string>;

// Rotations of the text area this small are left out of the file.
constexpr double kSmallestWrittenTurn = 0.015;
// A stretch is written only while both its scales lie strictly between these magnitudes.
constexpr double kSmallestWrittenStretch = 0.005;
constexpr double kLargestWrittenStretch = 500;
// Stroke widths of outlined text without a usable font size.
constexpr double kFallbackTextStrokeWidth = 3.0;
// The low bits of an underline or strikethrough word that say whether a line is drawn.
constexpr std::int64_t kLineKindBits = 0xF;
constexpr char16_t kTextSVGTab = 9;

// In these profiles a span is not nested as a tspan: groupTSpansForTextElements gives each one a
// group of its own, and textElementWithSpans writes a lone span straight into its text element.
bool textSVGIsTinyProfile(std::int32_t profile) {
    return profile == kSVGProfileTiny11 || profile == kSVGProfileTiny11Plus || profile == kSVGProfileTiny12;
}

// In the remaining profiles the stroke width attribute of a text is ignored and the glyphs are
// written as fill alone.
bool profileStrokesText(std::int32_t profile) {
    return profile == kSVGProfile10 || profile == kSVGProfile11 || profile == kSVGProfileBasic11;
}

// A scratch style for one element or one run of spans. tSpanLoadAttributeNames overwrites its
// colours and switches, so a style that the context points at as the parent must not double as the
// scratch style of its children.
Ref<VLDMutableGraphicStyle> newWorkStyle() {
    return VLDMutableGraphicStyle::withGraphicStyle(VLDGraphicStyle());
}

// Names and values are parallel lists, so both grow by one entry together. The name is appended
// without a search, and adding one that is there already would write the attribute twice;
// setInheritableSVGAttribute is the variant that replaces.
void textSVGAddAttribute(VLDXMLElement& element, const std::string& name, std::string value) {
    Names names = element.attributeNames();
    Names values = element.attributeValues();
    names.push_back(name);
    values.push_back(std::move(value));
    element.setAttributeNames(std::move(names));
    element.setAttributeValues(std::move(values));
}

Ref<VLDXMLElement> textSVGGroupWithID(const std::string& id) {
    auto group = platform::make<VLDXMLElement>("g");
    group->setAttributeNames({"id"});
    group->setAttributeValues({id});
    group->setUseNewlines(true);
    return group;
}

// Comparing the length with what is left after the location avoids adding the two, which could
// overflow. For a text of 10, location 3 leaves 7, so a length of 8 fails. Empty ranges fail as
// well, which lets callers treat them as nothing to write.
bool rangeInside(Range range, std::size_t length) {
    return range.location != platform::kNotFound && range.length > 0 && range.location <= length &&
           range.length <= length - range.location;
}

// Falls back to the default font for an index at or past the end and for a character without a
// font, so callers can dereference the result without a check of their own.
Ref<const platform::Font> fontAt(const AttributedString& text, std::size_t index) {
    const platform::AttributeValue* value =
        index < text.length() ? text.attributeAtIndex(platform::kFontAttributeName, index) : nullptr;
    Ref<const platform::Font> font = value ? value->font() : nullptr;
    return font ? font : platform::Font::defaultFont();
}

} // namespace

// Tells the font collector which characters of range are needed in which font, so that the fonts
// can be embedded later. It does nothing when no collector is set, when text is not written as
// text, when the system's fonts are to be used, or when range is empty or outside the text.
// layoutTSpans calls it once for each line it writes.
void svgRecordTextGlyphs(const AttributedString& text, Range range, const SVGWriteContext& context) {
    if (!context.embeddedFonts || context.svgFont != VLDExport::kSVGFontText ||
        context.svgGlyphs == VLDExport::kSVGGlyphsSystemFont || !rangeInside(range, text.length()))
        return;
    // The modes of a fixed character set register the fonts alone.
    const bool fontsOnly = context.svgGlyphs == VLDExport::kSVGGlyphsCommonEnglish ||
                           context.svgGlyphs == VLDExport::kSVGGlyphsCommonRoman ||
                           context.svgGlyphs == VLDExport::kSVGGlyphsAll;
    // Goes run by run because the characters are recorded per font; a run without a font counts
    // for the default font, as it does when its attributes are written.
    for (const AttributedString::Run& run : text.attributeRuns(range)) {
        const Ref<const platform::Font> font = run.attributes ? run.attributes->font() : nullptr;
        const std::u16string_view units =
            std::u16string_view(text.string()).substr(run.range.location, run.range.length);
        std::u32string characters;
        for (std::size_t i = 0; i < units.size(); ++i) {
            char32_t c = units[i];
            // Joins a surrogate pair into one code point, so that the collector sees characters
            // and not halves: D83D and DE00 give 10000 + F400 + 200 = 1F600 in hexadecimal. The
            // extra step of i passes over the second half.
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                units[i + 1] < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                ++i;
            }
            characters.push_back(c);
        }
        context.embeddedFonts->recordEmbeddedFontGlyphs(font ? *font : *platform::Font::defaultFont(),
                                                        characters, fontsOnly);
    }
}

// ---- Characters

std::string svgXMLCharacters(std::u16string_view text) {
    // Keeps what XML 1.0 can hold. One forbidden character would make the whole document
    // unreadable to a parser, so such characters are dropped silently. The result can be shorter
    // than the input, or empty, and callers then leave the element out. Markup characters such as
    // & pass through unchanged.
    std::u16string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A high surrogate survives with its low partner alone; the index then steps over the
        // partner, which the next test would otherwise drop as a stray half. This leaves
        // well-formed UTF-16 for the conversion at the end.
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
                kept.push_back(c);
                kept.push_back(text[++i]);
            }
            continue;
        }
        if (c >= 0xDC00 && c < 0xE000)
            continue;
        // Below 0x20 XML 1.0 allows tab, line feed and carriage return, and it excludes FFFE and
        // FFFF.
        if ((c < 0x20 && c != 9 && c != 10 && c != 13) || c == 0xFFFE || c == 0xFFFF)
            continue;
        kept.push_back(c);
    }
    return platform::utf8FromUtf16(kept);
}

// ---- Attributes

void setInheritableSVGAttribute(const std::string& name, const std::string& value, Names& names,
                                Names& values, const Names* parentNames, const Names* parentValues) {
    // These are shifts that belong to one element and are not inherited, so they are written even
    // when the parent has the same value, and an earlier entry is not replaced.
    if (name == "dx" || name == "dy") {
        names.push_back(name);
        values.push_back(value);
        return;
    }
    // What the parent already says is left out: under a parent with font-size 12, a span of 12
    // writes nothing and one of 14 writes its own. Lists of different lengths cannot be paired up,
    // so they are treated as no parent at all.
    if (parentNames && parentValues && !parentNames->empty() && parentNames->size() == parentValues->size())
        for (std::size_t i = 0; i < parentNames->size(); ++i)
            if ((*parentNames)[i] == name && (*parentValues)[i] == value)
                return;
    // A name set before takes the new value in place, since an XML element may not carry the same
    // attribute twice.
    if (!names.empty() && names.size() == values.size()) {
        const auto at = std::find(names.begin(), names.end(), name);
        if (at != names.end()) {
            values[static_cast<std::size_t>(at - names.begin())] = value;
            return;
        }
    }
    names.push_back(name);
    values.push_back(value);
}

// The plain values are written as "normal" instead of being left out. A plain span inside a bold
// text element would otherwise inherit the bold; with the value given, setInheritableSVGAttribute
// drops it just where the parent says the same.
void loadSVGFontAttributes(const platform::Font& font, Names& names, Names& values, const Names* parentNames,
                           const Names* parentValues) {
    const platform::FontTraitMask traits = font.traits();
    setInheritableSVGAttribute("font-family", font.familyName(), names, values, parentNames, parentValues);
    setInheritableSVGAttribute("font-size", svgNumber(font.pointSize()), names, values, parentNames,
                               parentValues);
    setInheritableSVGAttribute("font-weight", (traits & platform::kBoldFontMask) ? "bold" : "normal", names,
                               values, parentNames, parentValues);
    setInheritableSVGAttribute("font-style", (traits & platform::kItalicFontMask) ? "italic" : "normal",
                               names, values, parentNames, parentValues);
}

// Fills names and values with what this span needs as an element: decoration, kerning, style,
// position and font. With parent lists, inheritable values that match the parent are left out;
// with null ones they are written in full, as for the text element itself. work is overwritten for
// the style string. The flags loadDecoration and positionAppliesTSpan let textElementWithSpans
// hold back the parts that belong to the children.
void VLDTSpan::tSpanLoadAttributeNames(Names& names, Names& values, const Names* parentNames,
                                       const Names* parentValues, VLDMutableGraphicStyle& work,
                                       const SVGWriteContext& context) const {
    const platform::TextAttributes* attributes = attributesTSpan ? &*attributesTSpan : nullptr;
    Ref<const platform::Font> font = attributes ? attributes->font() : nullptr;
    const Ref<const platform::Color> textColor =
        attributes ? attributes->color(platform::kForegroundColorAttributeName) : nullptr;
    const Ref<const platform::Color> strokeColor =
        attributes ? attributes->color(platform::kStrokeColorAttributeName) : nullptr;
    const platform::AttributeValue* strokeWidth =
        attributes ? attributes->find(platform::kStrokeWidthAttributeName) : nullptr;
    const platform::AttributeValue* kern =
        attributes ? attributes->find(platform::kKernAttributeName) : nullptr;
    if (loadDecoration) {
        const std::int64_t underline =
            attributes ? static_cast<std::int64_t>(attributes->number(platform::kUnderlineStyleAttributeName))
                       : 0;
        const std::int64_t strike =
            attributes
                ? static_cast<std::int64_t>(attributes->number(platform::kStrikethroughStyleAttributeName))
                : 0;
        const char* decoration = nullptr;
        // One decoration is written at most: an underline hides a strikethrough, and both hide an
        // overline. The mask ignores the higher bits, so a word of 0x100 draws no line while 0x101
        // does.
        if (underline & kLineKindBits)
            decoration = "underline";
        else if (strike & kLineKindBits)
            decoration = "line-through";
        else if (overline)
            decoration = "overline";
        if (decoration)
            setInheritableSVGAttribute("text-decoration", decoration, names, values, parentNames,
                                       parentValues);
    }
    if (kern)
        setInheritableSVGAttribute("kerning", svgNumber(kern->number()), names, values, parentNames,
                                   parentValues);
    // Both colours are set for every span because work still holds those of the span before. Text
    // without a colour is black.
    work.setFillColor(textColor ? textColor : platform::Color::black());
    work.setLineColor(strokeColor ? strokeColor : platform::Color::black());
    work.setDrawsFill(true);
    work.setDrawsLine(false);
    if (strokeWidth && profileStrokesText(context.profile)) {
        work.setDrawsLine(true);
        // The width is a percentage of the font size, and its sign chooses the look: negative
        // means fill and stroke, positive the stroke alone. For a 24 point font, -3 gives a stroke
        // of 3 * 24 / 100 = 0.72 around filled glyphs, and 3 gives the same stroke without the
        // fill.
        const double w = strokeWidth->number();
        double a = -w;
        if (w > 0) {
            // Outlined text: the stroke alone.
            work.setDrawsFill(false);
            a = w;
        }
        work.setLineWidth(font && font->pointSize() > 1 ? a * font->pointSize() / 100
                                                        : kFallbackTextStrokeWidth);
        work.setLineJoinStyle(kLineJoinBevel);
    }
    // The style is added directly, without the comparison against the parent's lists. What the
    // parent already covers is a matter for the style string itself, which is built with
    // context.svgParentStyle at hand.
    if (const std::optional<std::string> style = svgStyleStringForGraphicStyle(work, context)) {
        names.push_back("style");
        values.push_back(*style);
    }
    // The fallbacks come after the stroke width was worked out, so a span without a font of its
    // own gets kFallbackTextStrokeWidth and not a percentage of the default font's size.
    if (!font)
        font = defaultFont();
    if (!font)
        font = platform::Font::defaultFont();
    if (positionAppliesTSpan) {
        Point start = rawActualLayoutManagerStartPoint;
        // A rotated span turns about the top left corner of its rectangle. Its start is rebuilt
        // from that rectangle instead of the layout's point: the baseline lies at the lower edge
        // plus the negative descender, so a top of 100, a height of 14 and a descender of -3 give
        // 111 before the turn.
        if (rotationApplies) {
            const Point corner = rectTSpan.origin;
            AffineTransform turn = AffineTransform::translation(corner.x, corner.y);
            turn.rotateByDegrees(rotationDegrees);
            turn.translateBy(-corner.x, -corner.y);
            start = turn.transformPoint({corner.x, corner.y + rectTSpan.size.height + font->descender()});
            setInheritableSVGAttribute("rotate", svgNumber(rotationDegrees), names, values, nullptr, nullptr);
        }
        // Null parent lists force the position out: an equal x or y on the parent is no reason to
        // drop it, as the text before this span has moved the current point on.
        setInheritableSVGAttribute("x", svgNumber(start.x), names, values, nullptr, nullptr);
        setInheritableSVGAttribute("y", svgNumber(start.y), names, values, nullptr, nullptr);
    }
    loadSVGFontAttributes(*font, names, values, parentNames, parentValues);
}

// ---- Splitting and grouping

std::vector<VLDTSpan> splitTSpansByAttributeRuns(const std::vector<VLDTSpan>& spans,
                                                 const AttributedString& text,
                                                 const std::vector<double>* characterX) {
    // Where the layout put a character's glyph, when it is known.
    const auto laidX = [&](std::size_t index) -> std::optional<double> {
        // No value for a character that the layout did not place. layoutTSpans leaves such entries
        // as not-a-number, for instance at line breaks, and a null table means that no positions
        // are known.
        if (!characterX || index >= characterX->size() || !std::isfinite((*characterX)[index]))
            return std::nullopt;
        return (*characterX)[index];
    };
    std::vector<VLDTSpan> split;
    for (const VLDTSpan& span : spans) {
        // Spans that are empty or reach outside the text are dropped here, so the result can be
        // shorter than the input or empty.
        if (!rangeInside(span.range, text.length()))
            continue;
        bool first = true;
        double x = span.rectTSpan.origin.x;
        const double right = span.rectTSpan.origin.x + span.rectTSpan.size.width;
        for (const AttributedString::Run& run : text.attributeRuns(span.range)) {
            // Starting from a copy keeps what the span already carries, such as its overline mark
            // and rotation; range, attributes and place are then narrowed to the run.
            VLDTSpan piece = span;
            piece.range = run.range;
            piece.attributesTSpan = run.attributes ? std::optional(*run.attributes) : std::nullopt;
            // Later runs follow the text before them in the viewer's own flow, so one position per
            // span is enough and small differences in font widths leave no gaps between runs.
            piece.positionAppliesTSpan = first && span.positionAppliesTSpan;
            // The layout's position is preferred to the sum of the widths so far, which would
            // carry rounding and kerning differences along the line.
            if (!first)
                if (const std::optional<double> laid = laidX(run.range.location))
                    x = *laid;
            piece.rectTSpan.origin.x = x;
            // A run that starts an element of its own later starts where the layout put its first glyph.
            if (!first)
                piece.rawActualLayoutManagerStartPoint.x = x;
            double width = 0;
            if (const std::optional<double> end = laidX(platform::maxRange(run.range))) {
                width = *end - x;
            } else if (platform::maxRange(run.range) == platform::maxRange(span.range) && characterX) {
                // The last run ends at the span's right edge when the layout has no position for
                // the character after it, as before a line break.
                width = right - x;
            } else {
                // The run's width by the advances of its glyphs in its font.
                Ref<const platform::Font> font = run.attributes ? run.attributes->font() : nullptr;
                // Held here: a reference into a temporary would outlive it.
                if (!font)
                    font = platform::Font::defaultFont();
                const platform::Font& measure = *font;
                // An estimate for callers without positions: one advance per UTF-16 unit, with no
                // kerning between glyphs.
                for (std::size_t i = run.range.location; i < platform::maxRange(run.range); ++i)
                    width += measure.advancementForGlyph(measure.glyphForCharacter(text.string()[i])).width;
            }
            piece.rectTSpan.size.width = width;
            x += width;
            first = false;
            split.push_back(std::move(piece));
        }
    }
    return split;
}

// Walks spans and overlines side by side, so both must be in text order. A span that is partly
// covered is cut at the overline's ends: 0 to 10 with an overline from 3 to 7 gives 0 to 3, 3 to 7
// marked, and 7 to 10. The pieces are cut by range alone; their rectangles stay those of the whole
// span.
std::vector<VLDTSpan> splitTSpansAtOverlines(const std::vector<VLDTSpan>& spans,
                                             const std::vector<Range>& overlines) {
    if (overlines.empty())
        return spans;
    // Stands for "no overline left": an empty range meets no span, so the remaining spans are
    // copied unchanged.
    const Range beyond = platform::makeRange(platform::kNotFound - 1, 0);
    std::size_t next = 0;
    Range current = overlines[next++];
    const auto advance = [&]() { current = next < overlines.size() ? overlines[next++] : beyond; };
    std::vector<VLDTSpan> result;
    for (VLDTSpan span : spans) {
        for (;;) {
            const Range r = span.range;
            if (r.length == 0)
                break;
            const Range meet = platform::intersectionRange(r, current);
            if (meet.length == 0) {
                result.push_back(span);
                break;
            }
            if (r.location == current.location && r.length == current.length) {
                span.overline = true;
                result.push_back(span);
                advance();
                break;
            }
            // The overline starts inside the span. The part before it is finished, and the loop
            // goes round again with the rest, which now starts exactly where the overline does.
            if (current.location > r.location) {
                VLDTSpan before = span;
                before.range = platform::makeRange(r.location, current.location - r.location);
                result.push_back(before);
                span.range = platform::makeRange(current.location, platform::maxRange(r) - current.location);
                span.positionAppliesTSpan = false;
                continue;
            }
            // The overline ends inside the span: the covered part is marked, the rest is kept for
            // the next round, and only now may the next overline be fetched, since it could fall
            // into that same rest.
            if (platform::maxRange(current) < platform::maxRange(r)) {
                VLDTSpan under = span;
                under.range = platform::makeRange(r.location, platform::maxRange(current) - r.location);
                under.overline = true;
                result.push_back(under);
                span.range = platform::makeRange(platform::maxRange(current),
                                                 platform::maxRange(r) - platform::maxRange(current));
                // The rest follows directly on the part just written, so it needs no position of
                // its own.
                span.positionAppliesTSpan = false;
                advance();
                continue;
            }
            // The overline covers the rest of the span. It is kept as the current one because it
            // may run on into the next span.
            span.overline = true;
            result.push_back(span);
            break;
        }
    }
    return result;
}

namespace {

Ref<const platform::Shadow> textShadowOf(const VLDTSpan& span) {
    return span.attributesTSpan ? span.attributesTSpan->shadow() : nullptr;
}

} // namespace

// Decides how many text elements the spans need. A shadow filter applies to a whole element, so
// neighbouring spans with different shadows must be parted; in the Tiny profiles each span stands
// alone. Nothing is returned when one element will do, and the caller then writes spans as they
// are. hasShadow is set to true when a shadow is found, also in that case, and is otherwise left
// untouched.
std::optional<std::vector<std::vector<VLDTSpan>>>
groupTSpansForTextElements(std::vector<VLDTSpan>& spans, bool* hasShadow, std::int32_t profile) {
    if (spans.empty())
        return std::nullopt;
    Ref<const platform::Shadow> current = textShadowOf(spans.front());
    // The first span is looked at before the early return, so that a lone span with a shadow is
    // still reported.
    if (current && hasShadow)
        *hasShadow = true;
    if (spans.size() < 2)
        return std::nullopt;
    std::vector<std::vector<VLDTSpan>> groups;
    std::size_t start = 0;
    const auto close = [&](std::size_t end) {
        std::vector<VLDTSpan> group(spans.begin() + static_cast<std::ptrdiff_t>(start),
                                    spans.begin() + static_cast<std::ptrdiff_t>(end));
        // The group becomes an element of its own and cannot flow on from the text before it. Its
        // first span therefore gets a position even if it began in mid-line;
        // splitTSpansByAttributeRuns has set a start point for this.
        group.front().positionAppliesTSpan = true;
        groups.push_back(std::move(group));
    };
    for (std::size_t i = 1; i < spans.size(); ++i) {
        const Ref<const platform::Shadow> shadow = textShadowOf(spans[i]);
        if (shadow && hasShadow)
            *hasShadow = true;
        // A change between shadow and no shadow splits, and so do two shadows that do not match.
        // Comparing against the group's first shadow is enough, since its members all match that
        // one.
        bool split = (current == nullptr) != (shadow == nullptr) ||
                     (current && shadow && !VLDShadow::bitmapShadowMatchesShadow(*current, *shadow));
        if (textSVGIsTinyProfile(profile))
            split = true;
        if (split) {
            close(i);
            start = i;
            current = shadow;
        }
    }
    // No split was found, so the spans share one shadow or have none. Otherwise the last group is
    // still open and is closed below.
    if (groups.empty())
        return std::nullopt;
    close(spans.size());
    return groups;
}

// Gives element a drop shadow filter taken from one span's shadow. Callers pass the first span of
// a group, which can speak for the others because grouping has made their shadows match. Without a
// shadow, or when no filter reference comes back, the element stays as it is.
void addTSpanShadowFilter(VLDXMLElement& element, const VLDTSpan& span, VLDXMLElement& defs,
                          const std::string& idBase, const Rect& bounds) {
    const Ref<const platform::Shadow> shadow = textShadowOf(span);
    if (!shadow)
        return;
    // Black at one third opacity, for a shadow that names no colour.
    static const Ref<const platform::Color> fallback = platform::Color::calibratedRGB(0, 0, 0, 1.0 / 3.0);
    const platform::Color& color = shadow->color() ? *shadow->color() : *fallback;
    // The height changes sign because the shadow's offset counts upwards while y grows downwards
    // in SVG, and half the blur radius is handed on as the filter's blur. An offset of (2, -3)
    // with a radius of 4 becomes (2, 3) and 2.
    const std::optional<std::string> reference =
        addSVGDropShadowFilter(defs, idBase, color, {shadow->offset().width, -shadow->offset().height},
                               shadow->blurRadius() / 2, bounds);
    if (reference && !reference->empty())
        textSVGAddAttribute(element, "filter", "url(" + *reference + ")");
}

// Makes the child element of one span, or null when its range is unusable or no character survives
// svgXMLCharacters. The parent lists must already hold the text element's attributes, as the span
// leaves out whatever matches them.
Ref<VLDXMLElement> tspanElementForSpan(VLDTSpan& span, const Names& parentNames, const Names& parentValues,
                                       const AttributedString& text, VLDMutableGraphicStyle& work,
                                       const SVGWriteContext& context) {
    if (text.length() == 0 || !rangeInside(span.range, text.length()))
        return nullptr;
    const std::string characters =
        svgXMLCharacters(std::u16string_view(text.string()).substr(span.range.location, span.range.length));
    if (characters.empty())
        return nullptr;
    auto element = platform::make<VLDXMLTextElement>("tspan");
    element->setText(characters);
    Names names, values;
    span.tSpanLoadAttributeNames(names, values, &parentNames, &parentValues, work, context);
    if (!names.empty()) {
        element->setAttributeNames(std::move(names));
        element->setAttributeValues(std::move(values));
    }
    element->setUseNewlines(true);
    return element;
}

// Turns the text into a silhouette in one colour. Attributes with colours of their own are
// removed, and so is the stroke width, which could leave the glyphs hollow. The shadow goes too,
// or the copy would cast one itself. Fonts, kerning and paragraph styles stay, so the copy is laid
// out like the original and lies exactly under it before it is shifted.
void recolourTextForShadow(platform::MutableAttributedString& text, const platform::Color& color) {
    const Ref<const platform::Color> shadowColor = platform::Ref<const platform::Color>::retaining(&color);
    for (const AttributedString::Run& run : text.attributeRuns(platform::makeRange(0, text.length()))) {
        platform::TextAttributes attributes = run.attributes ? *run.attributes : platform::TextAttributes();
        for (const std::string_view name :
             {platform::kForegroundColorAttributeName, platform::kStrokeWidthAttributeName,
              platform::kBackgroundColorAttributeName, platform::kShadowAttributeName,
              platform::kStrikethroughColorAttributeName, platform::kUnderlineColorAttributeName})
            attributes.remove(name);
        attributes.set(platform::kForegroundColorAttributeName, shadowColor);
        text.setAttributes(attributes, run.range);
    }
}

// ---- Text areas

namespace {

// What one text area's output works with.
struct TextJob {
    // These are references, so the area, the paint and the context must outlive the job; the text
    // alone is held by the job.
    VLDTextArea& area;
    const SVGGraphicPaint& paint;
    const SVGWriteContext& context;
    // The text written: the contents, or their shadow-coloured copy.
    Ref<const AttributedString> text;
};

// Appends span to spans, cut after each tab: the part after a tab starts at the tab's stop.
void checkForTabs(VLDTSpan span, std::vector<VLDTSpan>& spans, platform::LayoutManager& layout,
                  const AttributedString& text, double lineX) {
    // An unusable range is passed on uncut, and later steps drop it.
    if (!rangeInside(span.range, text.length())) {
        spans.push_back(span);
        return;
    }
    const std::u16string& s = text.string();
    const std::size_t end = platform::maxRange(span.range);
    const std::size_t start = span.range.location;
    std::size_t pieceStart = start;
    // The loop ends before the last character: a tab there has nothing after it to place, so it
    // causes no cut.
    for (std::size_t k = start; k + 1 < end; ++k) {
        if (s[k] != kTextSVGTab)
            continue;
        const std::size_t glyph = layout.glyphIndexForCharacterAtIndex(k + 1);
        if (glyph >= layout.numberOfGlyphs())
            continue;
        const Point location = layout.locationForGlyphAtIndex(glyph);
        const double x = lineX + location.x;
        VLDTSpan rest = span;
        // The tab stays at the end of the piece before it, so no character is lost. The piece ends
        // where the next one starts: a span at 10 with a width of 200, whose text after the tab
        // begins at 82, becomes 10 to 82 and 82 to 210.
        span.range = platform::makeRange(pieceStart, k + 1 - pieceStart);
        rest.range = platform::makeRange(k + 1, end - (k + 1));
        const Rect old = span.rectTSpan;
        rest.rectTSpan =
            platform::makeRect(x, old.origin.y, old.origin.x + old.size.width - x, old.size.height);
        span.rectTSpan.size.width = x - old.origin.x;
        // A viewer knows nothing of the tab stops, so the text after a tab needs a position of its
        // own.
        rest.positionAppliesTSpan = true;
        rest.rawActualLayoutManagerStartPoint = {x, old.origin.y + location.y};
        spans.push_back(span);
        span = rest;
        pieceStart = k + 1;
    }
    spans.push_back(span);
}

// One span per laid-out line (more at tabs), as drawing lays the text out.
std::vector<VLDTSpan> layoutTSpans(const TextJob& job, std::vector<double>& characterX) {
    // Lays the text out with the area's own drawing layout and walks it line by line. The spans
    // come back with range and place but without attributes, which splitTSpansByAttributeRuns
    // adds. characterX receives the x of the characters written, for that same step.
    std::vector<VLDTSpan> spans;
    const Ref<const AttributedString>& text = job.text;
    if (!text || text->length() == 0)
        return spans;
    // One entry more than there are characters, so that the position after the last one can be
    // asked for. Entries that are not filled in below remain not-a-number.
    characterX.assign(text->length() + 1, std::numeric_limits<double>::quiet_NaN());
    const Rect bounds = job.area.layoutBounds();
    job.area.withDrawingLayout(
        text, [&](platform::LayoutManager& layout, platform::TextContainer& container) {
            const Range glyphs = layout.glyphRangeForTextContainer(container);
            const std::u16string& s = text->string();
            std::size_t b = glyphs.location;
            while (b < platform::maxRange(glyphs)) {
                Range lineGlyphs;
                Rect fragment = layout.lineFragmentRectForGlyphAtIndex(b, &lineGlyphs);
                // An empty line would give no way forward, so the walk ends here.
                if (lineGlyphs.length == 0)
                    break;
                Range actual;
                const Range characters = layout.characterRangeForGlyphRange(lineGlyphs, &actual);
                // Taking at least the next glyph makes sure that the loop moves on even if the
                // range reported for the line ends at or before b.
                const std::size_t next = std::max(b + 1, platform::maxRange(actual));
                std::size_t length = characters.length;
                if (length > 0) {
                    // The character that ends the line is no text to write; one trailing line
                    // feed, carriage return or null is taken off. A line that held nothing else is
                    // skipped below, and the following lines keep their places because each has
                    // its own position.
                    const char16_t last = s[characters.location + length - 1];
                    if (last == 10 || last == 13 || last == 0)
                        --length;
                }
                if (length == 0) {
                    b = next;
                    continue;
                }
                // The layout counts from the area's layout origin, so this moves the line into
                // drawing coordinates, which the positions below build on.
                fragment.origin.x += bounds.origin.x;
                fragment.origin.y += bounds.origin.y;
                for (std::size_t k = characters.location; k < characters.location + length; ++k)
                    characterX[k] = fragment.origin.x +
                                    layout.locationForGlyphAtIndex(layout.glyphIndexForCharacterAtIndex(k)).x;
                const Point p = layout.locationForGlyphAtIndex(b);
                VLDTSpan span;
                span.range = platform::makeRange(characters.location, length);
                // The height comes from the font of the line's first character and not from the
                // line fragment, which may include extra line spacing. tSpanLoadAttributeNames
                // finds the baseline of rotated spans from it.
                span.rectTSpan = platform::makeRect(
                    fragment.origin.x + p.x, fragment.origin.y, fragment.size.width - p.x,
                    platform::LayoutManager::defaultLineHeightForFont(*fontAt(*text, characters.location)));
                span.rawActualLayoutManagerStartPoint = {fragment.origin.x + p.x, fragment.origin.y + p.y};
                span.positionAppliesTSpan = true;
                // Done for the line as a whole before checkForTabs cuts it up, so its characters
                // are recorded once.
                svgRecordTextGlyphs(*text, span.range, job.context);
                checkForTabs(span, spans, layout, *text, fragment.origin.x);
                b = next;
            }
        });
    return spans;
}

// One "text" element for spans: the first span gives the element its attributes, each span a child
// that writes only what differs (one "text" without children for a lone span in the Tiny profiles).
Ref<VLDXMLElement> textElementWithSpans(std::vector<VLDTSpan>& spans, const TextJob& job,
                                        VLDMutableGraphicStyle& work) {
    if (spans.empty())
        return nullptr;
    const SVGWriteContext& context = job.context;
    const AttributedString& text = *job.text;
    const Ref<VLDMutableGraphicStyle> own = newWorkStyle();
    Names names{"id"}, values{job.paint.tag};
    // With one span the attributes and characters go straight onto the text element. Null parent
    // lists make the span write its full set, position and decoration included.
    if (spans.size() == 1 && textSVGIsTinyProfile(context.profile)) {
        VLDTSpan& span = spans.front();
        if (!rangeInside(span.range, text.length()))
            return nullptr;
        const std::string characters = svgXMLCharacters(
            std::u16string_view(text.string()).substr(span.range.location, span.range.length));
        if (characters.empty())
            return nullptr;
        auto element = platform::make<VLDXMLTextElement>("text");
        names.push_back("xml:space");
        values.push_back("preserve");
        span.tSpanLoadAttributeNames(names, values, nullptr, nullptr, *own, context);
        element->setAttributeNames(std::move(names));
        element->setAttributeValues(std::move(values));
        element->setText(characters);
        element->setUseNewlines(true);
        return element;
    }
    auto element = platform::make<VLDXMLRunsElement>("text");
    // Spaces at the ends of runs are text: a viewer that collapses them joins the words around them.
    names.push_back("xml:space");
    values.push_back("preserve");
    VLDTSpan& first = spans.front();
    // The first span lends the text element its font and style, so spans that look alike write
    // little. Its position is held back because the span's own tspan writes it. Its decoration is
    // held back because a line on the text element would run under the other children too, and a
    // child cannot switch it off. Both flags are restored before the children are made.
    const bool position = first.positionAppliesTSpan;
    first.positionAppliesTSpan = false;
    first.loadDecoration = false;
    first.tSpanLoadAttributeNames(names, values, nullptr, nullptr, *own, context);
    first.positionAppliesTSpan = position;
    first.loadDecoration = true;
    const VLDGraphicStyle* kept = context.svgParentStyle;
    // From here on the children's styles are written against own, the text element's style. own
    // must therefore stay unchanged, which is why the children get work as their scratch style,
    // and it must live until the pointer is put back.
    context.svgParentStyle = own.get();
    for (VLDTSpan& span : spans) {
        if (Ref<VLDXMLElement> child = tspanElementForSpan(span, names, values, text, work, context)) {
            child->setParent(element.get());
            element->children().push_back(child);
        }
        span.loadDecoration = true;
    }
    context.svgParentStyle = kept;
    // No span had characters to write, so an empty text element is not added to the document.
    if (element->children().empty())
        return nullptr;
    // The lists are handed over after the loop because the children compare their attributes with
    // them.
    element->setAttributeNames(std::move(names));
    element->setAttributeValues(std::move(values));
    element->setUseNewlines(true);
    return element;
}

// The paint can switch a pattern off for one element, whatever the area says; the area must have
// it both switched on and set. gradientOn works the same way.
bool patternOn(const VLDTextArea& area, const SVGGraphicPaint& paint) {
    return !paint.withoutPattern && area.patternIsOn() && area.graphicPattern();
}

bool gradientOn(const VLDTextArea& area, const SVGGraphicPaint& paint) {
    return !paint.withoutGradient && area.gradientFillIsOn() && area.gradientFill();
}

// The style in the paint comes first, so that a caller can write the area in another style without
// changing it; then the area's own, then the shared default.
Ref<const VLDGraphicStyle> styleOf(const VLDTextArea& area, const SVGGraphicPaint& paint) {
    if (paint.style)
        return paint.style;
    const Ref<const VLDGraphicStyle> own = area.graphicStyle();
    return own ? own : VLDGraphicStyle::sharedDefaultDefault();
}

Ref<VLDXMLElement> boxPath(const TextJob& job, const SVGGraphicPaint& paint, const std::string& id);
std::vector<Ref<VLDXMLElement>> hatchedBox(const TextJob& job, const SVGGraphicPaint& paint,
                                           const std::string& id);

// The glyphs as filled outlines, one path per stretch of one colour, after the box when it paints, and the
// leaders.
Ref<VLDXMLElement> outlineRepresentation(const TextJob& job) {
    // Writes the text without relying on fonts: glyph outlines gathered into paths. Unlike the
    // text form it brings its own box and its own tab leaders, so callers must not add them again.
    // Null when nothing was drawn.
    const Ref<const AttributedString>& text = job.text;
    if (!text)
        return nullptr;
    Ref<VLDXMLElement> group = textSVGGroupWithID(job.paint.tag);
    const Ref<const VLDGraphicStyle> style = styleOf(job.area, job.paint);
    // A shadow copy shows the glyphs alone, and a text inside another graphic has no box of its
    // own.
    if (!job.paint.shadowColor && !job.area.containingGraphic() &&
        (style->drawsFill() || style->drawsLine() || patternOn(job.area, job.paint) ||
         gradientOn(job.area, job.paint))) {
        SVGGraphicPaint boxPaint = job.paint;
        boxPaint.withoutShadow = true;
        for (const Ref<VLDXMLElement>& part : hatchedBox(job, boxPaint, job.paint.tag + "_textRect"))
            if (part)
                group->children().push_back(part);
    }
    const Rect bounds = job.area.layoutBounds();
    job.area.withDrawingLayout(text, [&](platform::LayoutManager& layout,
                                         platform::TextContainer& container) {
        const Range glyphs = layout.glyphRangeForTextContainer(container);
        const std::vector<platform::LineFragment>& lines = layout.lineFragments();
        Ref<platform::BezierPath> path;
        Ref<const platform::Color> pathColor;
        // Ends the current path and adds it to the group. The number in its id is the count of
        // children so far, box parts included, which keeps ids unique within the group: after a
        // single box path the first outline is "_outline_1".
        const auto flush = [&]() {
            if (path && !path->isEmpty()) {
                auto element = platform::make<VLDXMLElement>("path");
                element->setAttributeNames({"id", "style", "d"});
                element->setAttributeValues(
                    {job.paint.tag + "_outline_" + std::to_string(group->children().size()),
                     svgFillStyleNoStrokeForColor(*pathColor),
                     svgPathWithPrecision(*path, numberStringPrecision())});
                element->setUseNewlines(true);
                group->children().push_back(element);
            }
            path = nullptr;
        };
        for (std::size_t g = glyphs.location; g < platform::maxRange(glyphs); ++g) {
            const platform::PlacedGlyph& placed = layout.glyphAtIndex(g);
            // Placed glyphs without a shape, a font or a valid line have nothing to outline. A
            // glyph marked as missing is let through to placedGlyphOutline.
            if ((!placed.glyph && !placed.missing) || !placed.font ||
                placed.lineFragmentIndex >= lines.size())
                continue;
            const platform::AttributeValue* colorValue =
                text->attributeAtIndex(platform::kForegroundColorAttributeName, placed.characterIndex);
            Ref<const platform::Color> color = job.paint.shadowColor               ? job.paint.shadowColor
                                               : colorValue && colorValue->color() ? colorValue->color()
                                                                                   : platform::Color::black();
            // A change of colour ends the path, as a path has one fill. Comparing the pointers
            // first spares the full comparison for neighbouring glyphs that share a colour object.
            if (path && !(pathColor == color || pathColor->isEqual(*color)))
                flush();
            const Ref<platform::BezierPath> outline = platform::placedGlyphOutline(placed);
            if (!outline || outline->isEmpty())
                continue;
            // A glyph's location is relative to its line, and the line's to the layout, so the
            // three origins are added up.
            const Rect& line = lines[placed.lineFragmentIndex].rect;
            AffineTransform place =
                AffineTransform::translation(bounds.origin.x + line.origin.x + placed.location.x,
                                             bounds.origin.y + line.origin.y + placed.location.y);
            // Glyph outlines are drawn with y upwards while the drawing's y grows downwards;
            // without the flip the letters would stand on their heads.
            place.scaleBy(1, -1);
            outline->transformUsing(place);
            if (!path) {
                path = platform::BezierPath::path();
                pathColor = color;
            }
            path->appendPath(*outline);
        }
        // The last colour's path is still open when the glyphs run out.
        flush();
    });
    if (job.area.anyTabLeaders())
        if (Ref<VLDXMLElement> leaders = svgTabLeaders(job.area, job.paint.tag, text, job.context))
            group->children().push_back(leaders);
    return group->children().empty() ? nullptr : group;
}

// The text without its box: one "text" element, a group of them, or the outlines.
Ref<VLDXMLElement> textRoot(const TextJob& job, VLDMutableGraphicStyle& work) {
    // The common path for plain texts, shadow copies and labels. Text goes through layout, the
    // split by attributes, the split at overlines and the grouping by shadow, in that order, and
    // ends as one element or a group. No transform is set here; callers add theirs. A font mode
    // other than outline or text gives null.
    const SVGWriteContext& context = job.context;
    if (context.svgFont == VLDExport::kSVGFontOutline)
        return outlineRepresentation(job);
    if (context.svgFont != VLDExport::kSVGFontText)
        return nullptr;
    std::vector<double> characterX;
    std::vector<VLDTSpan> spans = layoutTSpans(job, characterX);
    if (spans.empty())
        return nullptr;
    VLDXMLElement& defs = context.getSVGDefs();
    const Rect hidden = job.area.hiddenBounds();
    // This must come before the grouping: spans fresh from the layout carry no attributes, so
    // their shadows would not be found.
    spans = splitTSpansByAttributeRuns(spans, *job.text, &characterX);
    const std::vector<Range> overlines = job.area.overlines();
    if (!overlines.empty())
        spans = splitTSpansAtOverlines(spans, overlines);
    if (spans.empty())
        return nullptr;
    const bool filters = svgProfileAllowsFilters(context.profile);
    bool hasShadow = false;
    std::optional<std::vector<std::vector<VLDTSpan>>> groups =
        groupTSpansForTextElements(spans, &hasShadow, context.profile);
    const std::string& tag = job.paint.tag;
    if (groups) {
        Ref<VLDXMLElement> group = textSVGGroupWithID("text_group_" + tag);
        for (std::size_t i = 0; i < groups->size(); ++i) {
            std::vector<VLDTSpan>& members = (*groups)[i];
            if (Ref<VLDXMLElement> element = textElementWithSpans(members, job, work)) {
                // The index in the filter's id keeps the groups of one text apart, since each may
                // need a different shadow.
                if (filters)
                    addTSpanShadowFilter(*element, members.front(), defs, tag + "_" + std::to_string(i),
                                         hidden);
                group->children().push_back(element);
            }
        }
        return group->children().empty() ? nullptr : group;
    }
    Ref<VLDXMLElement> element = textElementWithSpans(spans, job, work);
    if (!element)
        return nullptr;
    if (!filters)
        return element;
    // Shadows set in the text itself take precedence over the one set on the area.
    if (hasShadow) {
        addTSpanShadowFilter(*element, spans.front(), defs, tag, hidden);
    } else if (!job.paint.withoutShadow && !job.paint.shadowColor && job.area.shadowIsOn()) {
        const Ref<const VLDShadow> shadow = job.area.graphicShadow();
        // A bitmap shadow alone becomes a filter here. A text written with shadowColor is itself
        // the shadow, so the condition above keeps it from getting another.
        if (shadow && shadow->shadowMethod() == kShadowMethodBitmap) {
            const Ref<const platform::Color> color =
                shadow->shadowColor() ? shadow->shadowColor() : VLDShadow::defaultShadowColor();
            const std::optional<std::string> reference = addSVGDropShadowFilter(
                defs, tag, *color, shadow->shadowShift(), shadow->shadowBlurRadius() / 2, hidden);
            if (reference && !reference->empty())
                textSVGAddAttribute(*element, "filter", "url(" + *reference + ")");
        }
    }
    return element;
}

// The box path with id, in paint.
Ref<VLDXMLElement> boxPath(const TextJob& job, const SVGGraphicPaint& paint, const std::string& id) {
    const Ref<platform::BezierPath> outline = job.area.textBoxPath();
    if (!outline || outline->isEmpty())
        return nullptr;
    // The call gives an element with the id and the paint's attributes; it becomes a path here by
    // its name and its outline data.
    Ref<VLDXMLElement> element = svgRepresentationRootCall(job.area, paint, id, true, job.context);
    element->setName("path");
    textSVGAddAttribute(*element, "d", svgPathWithPrecision(*outline, numberStringPrecision()));
    // A gradient that SVG cannot express as a definition is built up around the finished path
    // instead, so the element returned may no longer be the path itself.
    if (gradientOn(job.area, paint) &&
        !gradientHasSVGRepresentationForGraphic(*job.area.gradientFill(), &job.area))
        element = svgRepresentationVectorGradientWithBuiltElement(*job.area.gradientFill(), element, job.area,
                                                                  paint.tag, job.context);
    return element;
}

// The box's hatch lines, drawn over its fill and pattern as drawing draws them: a group, or null.
Ref<VLDXMLElement> boxHatch(const TextJob& job, const SVGGraphicPaint& paint) {
    // A shadow copy and a paint that excludes hatches get none, and a box without an outline has
    // nothing to clip the lines to.
    const Ref<const VLDHatch> hatch = job.area.graphicHatch();
    if (paint.withoutHatch || paint.shadowColor || !job.area.hatchIsOn() || !hatch)
        return nullptr;
    const Ref<platform::BezierPath> outline = job.area.textBoxPath();
    if (!outline || outline->isEmpty())
        return nullptr;
    return svgHatchElement(*hatch, *outline, job.area, paint.tag + "_hatch", job.context);
}

// The box as one path, or with a hatch its fill, the hatch lines and its line, in that order.
std::vector<Ref<VLDXMLElement>> hatchedBox(const TextJob& job, const SVGGraphicPaint& paint,
                                           const std::string& id) {
    // Without a hatch the result is a single entry, which may be null, so callers check the
    // entries. With one, fill and line are written as separate paths, because a single path would
    // put the hatch over the stroke or under the fill.
    const Ref<VLDXMLElement> hatch = boxHatch(job, paint);
    if (!hatch)
        return {boxPath(job, paint, id)};
    const Ref<const VLDGraphicStyle> style = styleOf(job.area, paint);
    std::vector<Ref<VLDXMLElement>> parts{boxPath(job, svgPaintWithoutLine(*style, paint), id), hatch};
    if (style->drawsLine())
        parts.push_back(boxPath(job, svgPaintWithoutFill(*style, paint, true), id + "_line"));
    return parts;
}

// The turn of the text area about its centre, and its stretch about its origin; each only when written.
struct TextTransforms {
    std::optional<AffineTransform> stretch;
    std::optional<AffineTransform> rotation;
};

// Works out the transforms but applies neither, since textGroup needs them apart. A transform that
// is missing from the result leaves the text as the layout placed it.
TextTransforms textTransforms(const VLDTextArea& area) {
    TextTransforms transforms;
    if (const std::optional<AffineTransform> combined = area.combinedTransforms()) {
        const platform::AffineTransformStruct& m = combined->transformStruct();
        // The magnitude is tested, so a mirrored text with a scale of -1 passes. If either scale
        // is out of bounds, the whole stretch is left out.
        const auto usable = [](double v) {
            const double a = std::fabs(v);
            return a > kSmallestWrittenStretch && a < kLargestWrittenStretch;
        };
        if (usable(m.m11) && usable(m.m22)) {
            const Point origin = area.hiddenBounds().origin;
            // The stretch must hold the area's origin in place, so the origin is moved to zero and
            // back again. With an origin at x 100 and a scale of 2, a point at 110 goes to 10,
            // then 20, then 120.
            AffineTransform working = AffineTransform::translation(-origin.x, -origin.y);
            working.appendTransform(*combined);
            working.appendTransform(AffineTransform::translation(origin.x, origin.y));
            transforms.stretch = working;
        }
    }
    const double radians = area.rotateRadiansText();
    // The limit is in radians and comes to about 0.86 degrees.
    if (std::fabs(radians) > kSmallestWrittenTurn) {
        const Point c = VLDTextAreaTurn(area).centerTextArea();
        AffineTransform turn = AffineTransform::translation(-c.x, -c.y);
        turn.appendTransform(AffineTransform::rotationByRadians(radians));
        turn.appendTransform(AffineTransform::translation(c.x, c.y));
        transforms.rotation = turn;
    }
    return transforms;
}

// Applies first before second. Callers pass the stretch and then the turn, so the text is
// stretched along its own upright axes and turned afterwards; the other order would skew a turned
// text. Without either, no attribute is written.
void setTransform(VLDXMLElement& element, const std::optional<AffineTransform>& first,
                  const std::optional<AffineTransform>& second) {
    if (!first && !second)
        return;
    AffineTransform total = first ? *first : AffineTransform();
    if (second)
        total.appendTransform(*second);
    const platform::AffineTransformStruct m = total.transformStruct();
    textSVGAddAttribute(element, "transform", svgMatrixTransformString(&m, numberStringPrecision()));
}

// Background box, leaders, then the text, in a group "<tag>_textGroup".
Ref<VLDXMLElement> textGroup(const TextJob& job, VLDMutableGraphicStyle& work,
                             const TextTransforms& transforms) {
    // An empty text still shows its box, as drawing does.
    Ref<VLDXMLElement> text = textRoot(job, work);
    const std::string& tag = job.paint.tag;
    Ref<VLDXMLElement> group = textSVGGroupWithID(tag + "_textGroup");
    const Ref<const VLDGraphicStyle> style = styleOf(job.area, job.paint);
    SVGGraphicPaint boxPaint = job.paint;
    // The shadow belongs to the text.
    boxPaint.withoutShadow = true;
    // The box is closed and the tab leaders look after their own heads, so arrows are left out
    // here.
    boxPaint.withoutArrows = true;
    const bool pattern = patternOn(job.area, job.paint);
    const bool gradient = gradientOn(job.area, job.paint);
    std::vector<Ref<VLDXMLElement>> box;
    // An overlay pattern lets the fill show through, so two paths are needed. The first has the
    // fill or gradient without pattern and line; the second has the pattern and the line, with the
    // gradient switched off so that it does not cover the first.
    if (pattern && job.area.graphicPattern()->patternOverlay() && (gradient || style->drawsFill())) {
        // The fill under the pattern, then the pattern and the line over it.
        SVGGraphicPaint under = svgPaintWithoutLine(*style, boxPaint);
        under.withoutPattern = true;
        box.push_back(boxPath(job, under, tag + "_textRect_a"));
        SVGGraphicPaint over = boxPaint;
        over.withoutGradient = true;
        box.push_back(boxPath(job, over, tag + "_textRect_b"));
    } else if (style->drawsFill() || style->drawsLine() || gradient || pattern) {
        box = hatchedBox(job, boxPaint, tag + "_textRect");
    }
    // A stretch applies to the text and its leaders, not to the box; the turn to all three.
    const bool apart = transforms.stretch.has_value();
    // Without a stretch the parts share one transform, set on the group at the end. With one, box
    // and text need different transforms, so each part carries its own and the group gets none;
    // setting both would turn the text twice.
    for (const Ref<VLDXMLElement>& element : box)
        if (element) {
            if (apart)
                setTransform(*element, std::nullopt, transforms.rotation);
            group->children().push_back(element);
        }
    if (!text) {
        if (group->children().empty())
            return nullptr;
        if (!apart)
            setTransform(*group, std::nullopt, transforms.rotation);
        return group;
    }
    // The leaders go in before the text, so the text is painted over them.
    if (job.area.anyTabLeaders())
        if (Ref<VLDXMLElement> leaders = svgTabLeaders(job.area, tag, job.text, job.context)) {
            if (apart)
                setTransform(*leaders, transforms.stretch, transforms.rotation);
            group->children().push_back(leaders);
        }
    if (apart)
        setTransform(*text, transforms.stretch, transforms.rotation);
    group->children().push_back(text);
    if (!apart)
        setTransform(*group, std::nullopt, transforms.rotation);
    return group;
}

} // namespace

// Chooses between three forms. A shadow copy is text and leaders in one colour; an area written as
// text with a box or leaders becomes a group from textGroup; the rest is the bare result of
// textRoot. The outline form passes through textRoot as well, as it adds its box and leaders
// itself.
Ref<VLDXMLElement> svgRepresentationText(VLDTextArea& area, const SVGGraphicPaint& paint,
                                         const SVGWriteContext& context) {
    const Ref<const AttributedString> contents = area.vldContents();
    if (!contents)
        return nullptr;
    const Ref<const VLDGraphicStyle> style = styleOf(area, paint);
    // A box that paints is written also around an empty text, as drawing shows it.
    const bool boxPaints = !area.containingGraphic() && (style->drawsFill() || style->drawsLine() ||
                                                         patternOn(area, paint) || gradientOn(area, paint));
    // An empty text is worth writing for its box alone, and a shadow copy has no box.
    if (contents->length() == 0 && (!boxPaints || paint.shadowColor))
        return nullptr;
    Ref<const AttributedString> text = contents;
    if (paint.shadowColor) {
        // The recolouring works on a copy, so the area's contents stay as they are.
        const Ref<platform::MutableAttributedString> copy = contents->mutableCopy();
        recolourTextForShadow(*copy, *paint.shadowColor);
        text = copy;
    }
    const TextJob job{area, paint, context, text};
    const Ref<VLDMutableGraphicStyle> work = newWorkStyle();
    const TextTransforms transforms = textTransforms(area);
    const bool asText = context.svgFont == VLDExport::kSVGFontText;
    if (paint.shadowColor) {
        // The shadow's copy: the text and its leaders, no box.
        Ref<VLDXMLElement> result = textRoot(job, *work);
        // The outlines already contain the leaders, so they are added for the text form alone.
        // Both then share a group, which takes the transform once for the two.
        if (result && asText && area.anyTabLeaders())
            if (Ref<VLDXMLElement> leaders = svgTabLeaders(area, paint.tag, text, context)) {
                Ref<VLDXMLElement> group = textSVGGroupWithID("text_leader_shadow_" + paint.tag);
                group->children() = {leaders, result};
                result = group;
            }
        if (result)
            setTransform(*result, transforms.stretch, transforms.rotation);
        return result;
    }
    if (!area.containingGraphic() && asText && (boxPaints || area.anyTabLeaders()))
        return textGroup(job, *work, transforms);
    Ref<VLDXMLElement> result = textRoot(job, *work);
    if (result)
        setTransform(*result, transforms.stretch, transforms.rotation);
    return result;
}

// Writes the glyphs alone, for callers that draw the surroundings themselves. The paint returned
// by svgPaintWithoutFill is a temporary held by a reference in the job; it lives as long as the
// job because TextJob is an aggregate filled with braces. Giving TextJob a constructor would leave
// that reference dangling.
Ref<VLDXMLElement> svgRepresentationTextWithoutBox(VLDTextArea& area, const SVGGraphicPaint& paint,
                                                   const SVGWriteContext& context) {
    const Ref<const AttributedString> contents = area.vldContents();
    if (!contents || contents->length() == 0)
        return nullptr;
    // A style that paints no box keeps the outlines' form from writing one.
    const TextJob job{area, svgPaintWithoutFill(*styleOf(area, paint), paint, false), context, contents};
    const Ref<VLDMutableGraphicStyle> work = newWorkStyle();
    const TextTransforms transforms = textTransforms(area);
    Ref<VLDXMLElement> result = textRoot(job, *work);
    if (result)
        setTransform(*result, transforms.stretch, transforms.rotation);
    return result;
}

// ---- Label lines

namespace {

// Room past the label's own width so that the template never wraps it.
constexpr double kLabelTemplateSlack = 50;
// The knob of a text area whose point the template is moved onto the label's anchor with.
constexpr std::int64_t kLabelTemplateKnob = 1;

// Reads the number at the start of an attribute, so "12pt" would give 12. A missing attribute, one
// that does not start with a number and one that is not finite all give nothing, which tells them
// apart from a real 0.
std::optional<double> numberAttribute(const VLDXMLElement& element, std::string_view name) {
    const std::optional<std::string> text = element.attributeValueWithName(name);
    if (!text)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    return end != text->c_str() && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

// Writes one label by borrowing a text area: templ takes the label's string, is laid out upright
// near the anchor, and a transform then puts the result at the label's place and angle. templ's
// contents, bounds, rotation and position are overwritten, so it must be an area that nothing else
// relies on; svgRepresentationLabels reuses one for its whole sequence.
Ref<VLDXMLElement> svgRepresentationLabelElement(const VLDLabelElement& label, VLDTextArea& templ,
                                                 const SVGGraphicPaint& paint,
                                                 const SVGWriteContext& context) {
    const Ref<const AttributedString>& string = label.stringLabelElement();
    if (!string || string->length() == 0)
        return nullptr;
    Ref<const AttributedString> text = string;
    if (paint.shadowColor) {
        const Ref<platform::MutableAttributedString> copy = string->mutableCopy();
        recolourTextForShadow(*copy, *paint.shadowColor);
        text = copy;
    }
    templ.setVLDContents(text);
    const platform::Size size = label.size();
    templ.setHiddenBounds(platform::makeRect(templ.hiddenBounds().origin.x, templ.hiddenBounds().origin.y,
                                             size.width + kLabelTemplateSlack, size.height));
    // The area must be upright before its knob is read and the text laid out. The label's angle
    // enters through the transform at the end and would otherwise count twice.
    templ.setRotateRadiansText(0);
    const Point knob = templ.pointForKnob(kLabelTemplateKnob);
    const Point anchor = label.pointLabelElement();
    const Point move{anchor.x - knob.x, anchor.y - knob.y};
    templ.moveBy(move);
    templ.didMoveWithVector(move);

    const TextJob job{templ, paint, context, text};
    const Ref<VLDMutableGraphicStyle> work = newWorkStyle();
    Ref<VLDXMLElement> element = textRoot(job, *work);
    if (!element)
        return nullptr;

    // The first glyph goes where drawing the label puts it; the template's own layout (aligned in its
    // wider box) only says where the written text starts.
    std::optional<Point> laidOut;
    const Rect layoutBounds = templ.layoutBounds();
    templ.withDrawingLayout(text, [&](platform::LayoutManager& layout, platform::TextContainer&) {
        // A text without glyphs leaves laidOut empty, and the origin stands in for it below.
        if (layout.numberOfGlyphs() == 0)
            return;
        const Point location = layout.locationForGlyphAtIndex(0);
        const Rect fragment = layout.lineFragmentRectForGlyphAtIndex(0, nullptr);
        laidOut = Point{layoutBounds.origin.x + fragment.origin.x + location.x,
                        layoutBounds.origin.y + fragment.origin.y + location.y};
    });
    const double angle = label.angleLabelElement();
    const Point offset = label.firstGlyphOffset();
    // The offset is given in the label's own direction, so it is turned by the angle before it is
    // added to the anchor. With an anchor at (100, 50) and an offset of (2, -3), the target is
    // (102, 47) at an angle of 0 and (103, 52) at a quarter turn.
    const Point target{anchor.x + offset.x * std::cos(angle) - offset.y * std::sin(angle),
                       anchor.y + offset.x * std::sin(angle) + offset.y * std::cos(angle)};

    // The text's own start: its first span's position, or the element's when it is a lone text; the
    // outlines carry none and start where the template laid them out.
    const VLDXMLElement* positioned =
        element->children().empty() ? element.get() : element->children().front().get();
    const std::optional<double> x = numberAttribute(*positioned, "x");
    const std::optional<double> y = numberAttribute(*positioned, "y");
    // If one coordinate is written, the other counts as 0, which is SVG's default. If neither is,
    // the position measured from the layout is used.
    const Point from = x || y ? Point{x.value_or(0), y.value_or(0)} : laidOut.value_or(Point{});
    // Takes the text's start to zero, turns it there and carries it to the target, so the first
    // glyph lands on the target whatever the angle.
    AffineTransform place = AffineTransform::translation(target.x, target.y);
    place.rotateByRadians(angle);
    place.translateBy(-from.x, -from.y);
    const platform::AffineTransformStruct m = place.transformStruct();
    textSVGAddAttribute(*element, "transform", svgMatrixTransformString(&m, numberStringPrecision()));
    return element;
}

Ref<VLDXMLElement> svgRepresentationLabels(VLDLabelText& labels, const SVGGraphicPaint& paint,
                                           const SVGWriteContext& context) {
    // Lays the labels out when they are stale.
    (void)labels.hiddenBounds();
    // Read after the call above, which may have laid the labels out anew.
    const Ref<VLDLabelSequence>& sequence = labels.labelSequence();
    if (!sequence || sequence->labelElements().empty())
        return nullptr;
    // The template writes bare text: no box, pattern, gradient, hatch or shadow of its own.
    auto templ = platform::make<VLDTextArea>();
    // The paint is derived once and shared by the labels; just its tag changes in the loop.
    SVGGraphicPaint labelPaint = svgPaintWithoutFill(*styleOf(labels, paint), paint, false);
    labelPaint.withoutHatch = true;
    labelPaint.withoutShadow = true;
    Ref<VLDXMLElement> group = textSVGGroupWithID("labels_" + paint.tag);
    const std::vector<Ref<VLDLabelElement>>& elements = sequence->labelElements();
    for (std::size_t k = 0; k < elements.size(); ++k) {
        // The index k gives each label its own id. It counts the labels and not the elements
        // written, so numbers are skipped where a label writes nothing.
        labelPaint.tag = "line_" + paint.tag + "_" + std::to_string(k);
        if (Ref<VLDXMLElement> element =
                svgRepresentationLabelElement(*elements[k], *templ, labelPaint, context)) {
            element->setParent(group.get());
            group->children().push_back(element);
        }
    }
    return group;
}
