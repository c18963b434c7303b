#include "exchange/svg/reader/VLDSVGImportText.h"

#include "exchange/svg/reader/VLDSVGEmbeddedFont.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDErrorCatalogue.h"
#include "model/VLDGroup.h"
#include "shapes/VLDRotatedRect.h"

#include "platform/Color.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextContainer.h"

#include <cmath>
#include <utility>

using platform::AttributedString;
using platform::ErrorInfo;
using platform::MutableAttributedString;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// A span turned by more than this is rotated.
constexpr double kRotatedSpan = 0.001;
// Rows and left edges this close are the same.
constexpr double kSameRow = 0.1;
// Shares of a height: a new line below this much of it is the same line, and the start of a new line.
constexpr double kSameLineShare = 0.2;
constexpr double kNewLineShare = 0.15;
// Shares of a space width and of an em in the separators.
constexpr double kNoSpaceShare = 0.6;
constexpr double kExtraSpaceShare = 0.2;
constexpr double kEmLineShare = 0.6;
constexpr int kMostExtraSpaces = 8;
// A font scale below this is no scale.
constexpr double kSmallestScale = 1e-4;
// A baseline rise below this many points is none.
constexpr double kNoRise = 1e-6;
// Spacing added for a textLength below this many points a character is left out.
constexpr double kSmallestSpread = 1e-3;

bool isWhite(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Leading white space removed; a piece of white space only keeps its last character.
std::size_t leadingWhite(std::u16string_view s) {
    std::size_t n = 0;
    while (n < s.size() && isWhite(s[n]))
        ++n;
    return n == s.size() && n > 0 ? n - 1 : n;
}

void trimTrailingWhite(MutableAttributedString& s) {
    if (s.length() < 2)
        return;
    std::size_t end = s.length();
    while (end > 0 && isWhite(s.string()[end - 1]))
        --end;
    s.deleteCharactersInRange(platform::makeRange(end, s.length() - end));
}

// A baseline keyword; unset for none, for one that defers to the parent and for one not known.
VLDSVGImportText::Baseline baselineNamed(const std::string* name) {
    using Baseline = VLDSVGImportText::Baseline;
    if (!name)
        return Baseline::unset;
    struct Named {
        std::string_view name;
        Baseline baseline;
    };
    // The edges of the em box stand for the text's edges, as the fonts give no other.
    static constexpr Named kNames[] = {
        {"auto", Baseline::automatic},
        {"baseline", Baseline::automatic},
        {"use-script", Baseline::automatic},
        {"reset-size", Baseline::automatic},
        {"alphabetic", Baseline::alphabetic},
        {"ideographic", Baseline::ideographic},
        {"hanging", Baseline::hanging},
        {"mathematical", Baseline::mathematical},
        {"central", Baseline::central},
        {"middle", Baseline::middle},
        {"text-before-edge", Baseline::textBeforeEdge},
        {"before-edge", Baseline::textBeforeEdge},
        {"text-top", Baseline::textBeforeEdge},
        {"text-after-edge", Baseline::textAfterEdge},
        {"after-edge", Baseline::textAfterEdge},
        {"text-bottom", Baseline::textAfterEdge},
    };
    for (const Named& named : kNames)
        if (named.name == *name)
            return named.baseline;
    return Baseline::unset;
}

// How far below the alphabetic baseline the given baseline of font lies, in points, y down.
double baselineDrop(VLDSVGImportText::Baseline baseline, const platform::Font& font) {
    using Baseline = VLDSVGImportText::Baseline;
    // Where a face has no table of baselines, shares of its ascent stand for the hanging and
    // mathematical ones.
    constexpr double kHangingShare = 0.8;
    constexpr double kMathematicalShare = 0.5;
    const double ascent = font.ascender();
    const double descent = font.descender();
    switch (baseline) {
    case Baseline::textBeforeEdge:
        return ascent;
    case Baseline::middle:
        return font.xHeight() / 2;
    case Baseline::central:
        return (ascent + descent) / 2;
    case Baseline::textAfterEdge:
    case Baseline::ideographic:
        return descent;
    case Baseline::hanging:
        return ascent * kHangingShare;
    case Baseline::mathematical:
        return ascent * kMathematicalShare;
    default:
        return 0;
    }
}

double widthOf(std::u16string_view text, const platform::TextAttributes& attributes) {
    return svgMeasureAttributedString(AttributedString(std::u16string(text), attributes)).width;
}

} // namespace

Size svgMeasureAttributedString(const AttributedString& text) {
    return text.length() == 0 ? Size{} : svgMeasureAttributedString(text.mutableCopy());
}

Size svgMeasureAttributedString(const Ref<const AttributedString>& text) {
    return platform::LayoutManager::measureUnbounded(text);
}

namespace {

// start, middle or end (0, 1, 2), as the element's font says; start without one.
int anchorOf(const VLDSVGImportText& element) {
    const VLDSVGFont* font = element.getSVGFont();
    return font ? font->svgTextAnchor : 0;
}

} // namespace

std::vector<std::u16string> svgCodePoints(std::u16string_view text) {
    std::vector<std::u16string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size();
        out.emplace_back(text.substr(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return out;
}

VLDSVGImportText::VLDSVGImportText(Kind kind, bool preserveAtCreation)
    : whiteSpaceHandling(preserveAtCreation ? kWhiteSpacePreserve : kWhiteSpaceDefault), elementKind(kind) {}

// ---- Attributes and character data

bool VLDSVGImportText::loadFromAttributes(const SVGAttributes& attributes, Size reference, double scale,
                                          Ref<const ErrorInfo>* error, std::vector<std::string>* leftOut) {
    if (const std::string* id = svgAttribute(attributes, "id"))
        name = *id;
    if (const std::string* x = svgAttribute(attributes, "x")) {
        std::vector<double> list;
        if (!parseSVGLengths(x, reference.width, &textStartPosition.x, &list, error, scale))
            return false;
        if (list.size() > 1)
            xPositions = std::move(list);
        mask |= kOwnX;
    }
    if (const std::string* y = svgAttribute(attributes, "y")) {
        if (!parseSVGLength(y, reference.height, &textStartPosition.y, error, scale))
            return false;
        mask |= kOwnY;
    }
    const auto shift = [&](std::string_view key, double ref, double* out, std::uint32_t own, std::uint32_t em,
                           std::uint32_t ex) {
        const std::string* value = svgAttribute(attributes, key);
        if (!value)
            return true;
        std::string number = *value;
        if (number.size() >= 3 && number.find("em") != std::string::npos) {
            number.resize(number.size() - 2);
            mask |= em;
        } else if (number.size() >= 3 && number.find("ex") != std::string::npos) {
            number.resize(number.size() - 2);
            mask |= ex;
        }
        if (!parseSVGLength(&number, ref, out, error, (mask & (em | ex)) ? 1.0 : scale))
            return false;
        mask |= own;
        return true;
    };
    if (!shift("dx", reference.width, &textShiftVector.x, kOwnDX, kDXEm, kDXEx) ||
        !shift("dy", reference.height, &textShiftVector.y, kOwnDY, kDYEm, kDYEx))
        return false;
    if (const std::string* length = svgAttribute(attributes, "textLength")) {
        // A length that does not read, or none to spread over, is left out, as if not written.
        double value = 0;
        Ref<const ErrorInfo> unread;
        if (parseSVGLength(length, reference.width, &value, &unread, scale) && std::isfinite(value) &&
            value > 0)
            textLength = value;
        else if (leftOut)
            leftOut->push_back("textLength");
    }
    if (const std::string* adjust = svgAttribute(attributes, "lengthAdjust"))
        stretchesGlyphs = *adjust == "spacingAndGlyphs";
    if (const std::string* rotate = svgAttribute(attributes, "rotate")) {
        if (rotate->empty()) {
            svgTextProcessingError(error);
            return false;
        }
        // The first angle of a list turns the element; the reader places the others per character.
        double angle = 0;
        Ref<const ErrorInfo> unread;
        if (parseSVGAngle(std::string_view(*rotate).substr(0, rotate->find(',')), &angle, &unread)) {
            textAngle = angle;
            mask |= kOwnRotate;
        } else if (leftOut) {
            leftOut->push_back("rotate");
        }
    }
    if (const std::string* space = svgAttribute(attributes, "xml:space")) {
        if (*space == "preserve") {
            whiteSpaceHandling = kWhiteSpacePreserve;
        } else if (*space == "default") {
            whiteSpaceHandling = kWhiteSpaceDefault;
        } else {
            if (space->size() == 7 || space->size() == 8)
                svgFontError(error);
            else
                svgTextProcessingError(error);
            return false;
        }
        mask |= kOwnSpace;
    }
    if (const std::string* decoration = svgAttribute(attributes, "text-decoration")) {
        svgTextDecoration = 0;
        bool known = !decoration->empty();
        bool readSome = false;
        std::size_t i = 0;
        const std::string_view separators = ", \t\r\n";
        while (i < decoration->size()) {
            while (i < decoration->size() && separators.find((*decoration)[i]) != std::string_view::npos)
                ++i;
            std::size_t end = i;
            while (end < decoration->size() && separators.find((*decoration)[end]) == std::string_view::npos)
                ++end;
            std::string_view word(decoration->data() + i, end - i);
            if (word.size() >= 2 && (word.front() == '"' || word.front() == '\'') &&
                word.back() == word.front())
                word = word.substr(1, word.size() - 2);
            i = end;
            if (word.empty())
                continue;
            bool read = true;
            if (word == "none")
                svgTextDecoration = 0;
            else if (word == "overline")
                svgTextDecoration |= kOverline;
            else if (word == "underline")
                svgTextDecoration |= kUnderline;
            else if (word == "line-through")
                svgTextDecoration |= kLineThrough;
            else
                read = word == "blink";
            known = known && read;
            readSome = readSome || read;
        }
        // Words that do not read (a line style or colour of a later CSS, or no word at all) are left out
        // and told, and the rest of the drawing comes in; the lines named apply, and a value naming none
        // leaves the text what it inherits.
        if (!known && leftOut)
            leftOut->push_back("text-decoration");
        if (readSome)
            mask |= kOwnDecoration;
    }
    if (const std::string* shift = svgAttribute(attributes, "baseline-shift")) {
        // A value that does not read keeps the baseline.
        Ref<const ErrorInfo> unread;
        if (*shift == "sub" || *shift == "super") {
            baselineShift = *shift == "sub" ? BaselineShift::sub : BaselineShift::super;
        } else if (shift->ends_with('%')) {
            const std::string number = shift->substr(0, shift->size() - 1);
            if (parseSVGLength(&number, std::nullopt, &baselineShiftAmount, &unread, 1.0)) {
                baselineShift = BaselineShift::fontShare;
                baselineShiftAmount /= 100;
            }
        } else if (*shift != "baseline" &&
                   parseSVGLength(shift, std::nullopt, &baselineShiftAmount, &unread, scale)) {
            baselineShift = BaselineShift::length;
        }
        if (unread && leftOut)
            leftOut->push_back("baseline-shift");
        // A shifted span keeps its own decoration: a raised span in underlined text is not underlined.
        mask |= kOwnDecoration;
    }
    dominantBaseline = baselineNamed(svgAttribute(attributes, "dominant-baseline"));
    alignmentBaseline = baselineNamed(svgAttribute(attributes, "alignment-baseline"));
    return true;
}

void VLDSVGImportText::setBaselines(const std::string* dominant, const std::string* alignment) {
    if (dominant)
        dominantBaseline = baselineNamed(dominant);
    if (alignment)
        alignmentBaseline = baselineNamed(alignment);
}

bool VLDSVGImportText::acceptRawText(std::string_view piece, bool requireNonWhiteSpace, bool preserve,
                                     Ref<const ErrorInfo>* error) {
    if (piece.empty())
        return true;
    if (rawInputString.size() + piece.size() > kMaxCharacters) {
        svgTextProcessingError(error);
        return false;
    }
    rawInputString.append(piece);
    const bool keep = getWhiteSpaceHandling(preserve) == kWhiteSpacePreserve;
    // Text after a child span keeps the space that parts it from that span.
    const bool afterChild = !children.empty();
    for (const char c : piece) {
        const bool white = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (keep) {
            processed.push_back(white ? ' ' : c);
        } else if (c == '\r' || c == '\n') {
            continue;
        } else if (white) {
            if (processed.empty() ? afterChild : processed.back() != ' ')
                processed.push_back(' ');
        } else {
            processed.push_back(c);
        }
    }
    // The text follows the processed characters, extended rather than copied: a text read in many pieces
    // costs its length once.
    std::string& out = text ? *text : text.emplace();
    out.append(processed, out.size());
    if (!keep && !out.empty() && out.back() == ' ')
        out.pop_back();
    if (out.empty() || (requireNonWhiteSpace && out.find_first_not_of(' ') == std::string::npos))
        text.reset();
    invalidateTextContent();
    return true;
}

// ---- Inherited values

namespace {
const VLDSVGImportText* textParent(const VLDSVGImportText& element) {
    return element.parent;
}
} // namespace

const VLDSVGFont* VLDSVGImportText::getSVGFont() const {
    if (svgFont)
        return &*svgFont;
    return parent ? parent->getSVGFont() : nullptr;
}

const VLDSVGGraphicStyle* VLDSVGImportText::getTextGraphicStyle() const {
    if (textGraphicStyle)
        return textGraphicStyle.get();
    return parent ? parent->getTextGraphicStyle() : nullptr;
}

int VLDSVGImportText::getWhiteSpaceHandling(bool preserve) const {
    if (mask & kOwnSpace)
        return whiteSpaceHandling;
    if (const VLDSVGImportText* up = textParent(*this))
        return up->getWhiteSpaceHandling(preserve);
    return preserve ? kWhiteSpacePreserve : kWhiteSpaceDefault;
}

Ref<const platform::Color> VLDSVGImportText::decorationPaint() const {
    const VLDSVGImportText* decorating = this;
    while (decorating && !(decorating->mask & kOwnDecoration))
        decorating = decorating->parent;
    // The element's own decoration takes its own paint, as a text's colour does.
    if (!decorating || decorating == this)
        return nullptr;
    const VLDSVGGraphicStyle* style = decorating->getTextGraphicStyle();
    if (!style)
        return nullptr;
    if (style->drawsFill())
        return style->fillColor();
    return style->drawsLine() ? style->lineColor() : nullptr;
}

int VLDSVGImportText::getSVGTextDecoration() const {
    if (mask & kOwnDecoration)
        return svgTextDecoration;
    return parent ? parent->getSVGTextDecoration() : 0;
}

double VLDSVGImportText::getXCoordinate() const {
    if (mask & kOwnX)
        return textStartPosition.x;
    return parent ? parent->getXCoordinate() : 0;
}

double VLDSVGImportText::getYCoordinate() const {
    if (mask & kOwnY)
        return textStartPosition.y;
    return parent ? parent->getYCoordinate() : 0;
}

Point VLDSVGImportText::shiftsBeforeChild(const VLDSVGImportText* child) const {
    // Sums kept for all children at once: asking for each of many spans costs their number once.
    if (shiftSums.size() != children.size() + 1) {
        shiftSums.assign(1, Point{});
        for (const Ref<VLDSVGImportText>& each : children) {
            const Point shift = each->shiftLengths();
            shiftSums.push_back({shiftSums.back().x + shift.x, shiftSums.back().y + shift.y});
        }
    }
    std::size_t index = child ? child->indexInParent : children.size();
    if (index >= children.size() || children[index].get() != child)
        index = children.size();
    return shiftSums[index];
}

Point VLDSVGImportText::shiftLengths() const {
    // A shift in em or ex is the element's font's, however the position is reached.
    const VLDSVGFont* font = getSVGFont();
    const auto length = [font, this](double shift, std::uint32_t em, std::uint32_t ex) {
        if ((mask & em) && font)
            return font->emScale(shift);
        if ((mask & ex) && font)
            return font->exScale(shift);
        return shift;
    };
    return {length(textShiftVector.x, kDXEm, kDXEx), length(textShiftVector.y, kDYEm, kDYEx)};
}

double VLDSVGImportText::getXPositionToChild(const VLDSVGImportText* child) const {
    return shiftsBeforeChild(child).x;
}

double VLDSVGImportText::getYPositionToChild(const VLDSVGImportText* child) const {
    return shiftsBeforeChild(child).y;
}

// ---- Results

namespace {

// Whether c is of a script whose letters join (Arabic, Syriac, N'Ko, Mongolian), which letter spacing
// leaves together.
bool isCursive(char16_t c) {
    return (c >= 0x0600 && c <= 0x07FF) || (c >= 0x0860 && c <= 0x08FF) || (c >= 0x1800 && c <= 0x18AF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

} // namespace

void svgScaleTextSizes(platform::MutableAttributedString& text, double scale) {
    std::vector<std::pair<platform::Range, Ref<const platform::Font>>> runs;
    text.enumerateAttribute(platform::kFontAttributeName, platform::makeRange(0, text.length()),
                            [&](const platform::AttributeValue* value, platform::Range range) {
                                const Ref<const platform::Font> font =
                                    value ? value->font() : platform::Font::defaultFont();
                                if (font)
                                    runs.emplace_back(range, font->withSize(font->pointSize() * scale));
                            });
    for (const auto& [range, font] : runs)
        text.addAttribute(platform::kFontAttributeName, font, range);
    // Letter spacing and baseline shifts are lengths too.
    for (const std::string_view name :
         {platform::kKernAttributeName, platform::kBaselineOffsetAttributeName}) {
        std::vector<std::pair<platform::Range, double>> lengths;
        text.enumerateAttribute(name, platform::makeRange(0, text.length()),
                                [&](const platform::AttributeValue* value, platform::Range range) {
                                    if (value)
                                        lengths.emplace_back(range, value->number() * scale);
                                });
        for (const auto& [range, length] : lengths)
            text.addAttribute(name, length, range);
    }
}

bool svgTextPaintsAnyRun(const platform::AttributedString& text) {
    bool painted = false;
    for (const std::string_view name : {kSVGFillPaintAttributeName, kSVGStrokePaintAttributeName})
        text.enumerateAttribute(name, platform::makeRange(0, text.length()),
                                [&](const platform::AttributeValue* value, platform::Range) {
                                    painted = painted || value != nullptr;
                                });
    return painted;
}

void svgStripTextPaints(platform::MutableAttributedString& text) {
    for (const std::string_view name : {kSVGFillPaintAttributeName, kSVGStrokePaintAttributeName})
        text.removeAttribute(name, platform::makeRange(0, text.length()));
}

void svgSetTextPaint(platform::TextAttributes& attributes, const VLDSVGGraphicStyle& style,
                     double pointSize) {
    if (style.drawsLine()) {
        double width = pointSize > 0.1 ? style.lineWidth() * 100 / pointSize : 3.0;
        if (style.lineColor())
            attributes.set(platform::kStrokeColorAttributeName, style.lineColor());
        if (style.drawsFill()) {
            width = -width;
            if (style.fillColor())
                attributes.set(platform::kForegroundColorAttributeName, style.fillColor());
        }
        attributes.set(platform::kStrokeWidthAttributeName, width);
    } else if (!style.drawsFill()) {
        // Text that paints neither fill nor stroke (fill="none", hidden) still takes its room.
        attributes.set(platform::kForegroundColorAttributeName, platform::Color::clear());
    } else if (style.fillColor()) {
        attributes.set(platform::kForegroundColorAttributeName, style.fillColor());
    }
}

platform::TextAttributes VLDSVGImportText::textAttributes() const {
    platform::TextAttributes attributes;
    const VLDSVGFont* font = getSVGFont();
    const bool native = font && font->nativeFont() && !font->embeddedFont;
    if (native)
        attributes.set(platform::kFontAttributeName, font->nativeFont());
    // A kern of 0 turns the font's pair kerning off; letter spacing keeps it.
    if (font && (font->letterSpacing != 0 || font->kerningOff))
        attributes.set(platform::kKernAttributeName, font->letterSpacing);
    if (const VLDSVGGraphicStyle* style = getTextGraphicStyle()) {
        svgSetTextPaint(attributes, *style, native ? font->nativeFont()->pointSize() : 0);
        // A context's paint is settled where a use places the text, which keeps its colours.
        const auto served = [](const std::string& uri) {
            return !uri.empty() && uri != kSVGContextFill && uri != kSVGContextStroke;
        };
        if (style->drawsFill() && served(style->svgStyleURI()))
            attributes.set(kSVGFillPaintAttributeName, style->svgStyleURI());
        if (style->drawsLine() && served(style->svgStrokeURI()))
            attributes.set(kSVGStrokePaintAttributeName, style->svgStrokeURI());
    }
    const int decoration = getSVGTextDecoration();
    if (decoration & kUnderline)
        attributes.set(platform::kUnderlineStyleAttributeName, platform::kUnderlineStyleSingle);
    if (decoration & kLineThrough)
        attributes.set(platform::kStrikethroughStyleAttributeName, platform::kUnderlineStyleSingle);
    // A decoration is painted as the element that sets it paints, whatever its spans paint.
    if (const Ref<const platform::Color> paint = decorationPaint();
        paint && (decoration & (kUnderline | kLineThrough))) {
        if (decoration & kUnderline)
            attributes.set(platform::kUnderlineColorAttributeName, paint);
        if (decoration & kLineThrough)
            attributes.set(platform::kStrikethroughColorAttributeName, paint);
    }
    if (native) {
        const double rise = baselineRise(*font->nativeFont());
        if (std::fabs(rise) > kNoRise)
            attributes.set(platform::kBaselineOffsetAttributeName, rise);
    }
    return attributes;
}

double VLDSVGImportText::baselineRise(const platform::Font& font) const {
    // Character data between spans belongs to the element that holds it.
    const VLDSVGImportText* element = this;
    if (anonymous && parent)
        element = parent;
    // Shifts add up through the nested spans; the text element's own is not one. Character data directly
    // in the text carries its own row shift.
    double rise = element == this ? 0 : rowRise;
    for (const VLDSVGImportText* span = element; span && !span->isText(); span = span->parent) {
        rise += span->rowRise;
        switch (span->baselineShift) {
        case BaselineShift::sub:
            rise -= font.subscriptOffset();
            break;
        case BaselineShift::super:
            rise += font.superscriptOffset();
            break;
        case BaselineShift::length:
            rise += span->baselineShiftAmount;
            break;
        case BaselineShift::fontShare: {
            const VLDSVGFont* own = span->getSVGFont();
            const double size = own && own->nativeFont() ? own->nativeFont()->pointSize() : font.pointSize();
            rise += span->baselineShiftAmount * size;
            break;
        }
        case BaselineShift::none:
            break;
        }
    }
    // An alignment baseline of its own, or its parent's, overrides the dominant one, which is inherited.
    Baseline baseline = element->alignmentBaseline;
    if ((baseline == Baseline::unset || baseline == Baseline::automatic) && element->parent &&
        element->alignmentBaseline == Baseline::unset)
        baseline = element->parent->alignmentBaseline;
    if (baseline == Baseline::unset || baseline == Baseline::automatic) {
        baseline = Baseline::unset;
        for (const VLDSVGImportText* up = element; up && baseline == Baseline::unset; up = up->parent)
            baseline = up->dominantBaseline;
    }
    return rise - baselineDrop(baseline, font);
}

void VLDSVGImportText::invalidateTextContent() {
    content = nullptr;
    contentValid = false;
    positionResolved = false;
    resolvedPosition = {};
    boundsValid = false;
    bounds = {};
}

Ref<VLDSVGImportText> VLDSVGImportText::anonymousSpan(std::string moved) {
    auto span = platform::make<VLDSVGImportText>(Kind::tspan, false);
    span->text = std::move(moved);
    span->rawInputString = *span->text;
    span->parent = this;
    span->anonymous = true;
    return span;
}

std::optional<std::string> VLDSVGImportText::takeText() {
    std::optional<std::string> taken;
    if (text && !text->empty()) {
        taken = std::move(*text);
        // The space a run of white space before the next span left pending.
        if (processed.size() > taken->size() && processed.back() == ' ')
            taken->push_back(' ');
    } else if (!rawInputString.empty() && isWhite(static_cast<unsigned char>(rawInputString.back()))) {
        // White space alone between two spans: the next one keeps a space before it.
        whiteBeforeNextSpan = true;
    }
    text.reset();
    rawInputString.clear();
    processed.clear();
    return taken;
}

void VLDSVGImportText::pushTSpan(Ref<VLDSVGImportText> span) {
    if (std::optional<std::string> own = takeText()) {
        Ref<VLDSVGImportText> before = anonymousSpan(std::move(*own));
        before->setParticipateInPositionDefinition(children.empty());
        before->indexInParent = children.size();
        children.push_back(std::move(before));
    }
    span->parent = this;
    span->indexInParent = children.size();
    span->whiteBefore = std::exchange(whiteBeforeNextSpan, false);
    children.push_back(std::move(span));
    invalidateTextContent();
}

void VLDSVGImportText::moveTextToTrailingSpan() {
    if (text && !text->empty() && !children.empty()) {
        Ref<VLDSVGImportText> after = anonymousSpan(std::move(*text));
        after->rawInputString = rawInputString;
        after->setParticipateInPositionDefinition(false);
        after->indexInParent = children.size();
        children.push_back(std::move(after));
    }
    if (!children.empty()) {
        text.reset();
        rawInputString.clear();
        processed.clear();
    }
}

Ref<const AttributedString> VLDSVGImportText::textContent(bool preserve) {
    if (contentValid)
        return content;
    if (!children.empty()) {
        moveTextToTrailingSpan();
        if (isText()) {
            joinedContent(preserve);
        } else {
            Ref<MutableAttributedString> joined;
            const VLDSVGImportText* before = nullptr;
            for (const Ref<VLDSVGImportText>& child : children)
                if (Ref<const AttributedString> piece = child->textContent(preserve)) {
                    if (!joined || joined->length() == 0) {
                        joined = piece->mutableCopy();
                    } else if (child->kind() == Kind::flowPara) {
                        // The paragraphs a flow division gathers stay paragraphs.
                        joined->appendAttributedString(
                            AttributedString(u"\n", joined->attributesAtIndex(joined->length() - 1)));
                        joined->appendAttributedString(*piece);
                    } else {
                        const std::u16string& had = joined->string();
                        const bool spaced = (!had.empty() && isWhite(had.back())) ||
                                            (!piece->string().empty() && isWhite(piece->string().front()));
                        if (!preserve && !spaced && whiteBetween(*before, *child))
                            joined->appendAttributedString(
                                AttributedString(u" ", joined->attributesAtIndex(joined->length() - 1)));
                        joined->appendAttributedString(*piece);
                    }
                    before = child.get();
                }
            content = joined;
        }
    } else if (text && !text->empty()) {
        content = withSpacingByCharacter(
            platform::make<AttributedString>(std::string_view(*text), textAttributes()));
    }
    // A length is one chunk's: spans placed anew split the element into chunks that keep their own.
    const auto placedAnew = [](const Ref<VLDSVGImportText>& child) {
        return (child->mask & (kOwnX | kOwnY)) != 0;
    };
    if (content && textLength &&
        (children.size() < 2 || std::none_of(children.begin() + 1, children.end(), placedAnew)))
        content = withTextLength(content);
    contentValid = true;
    return content;
}

Ref<const AttributedString> VLDSVGImportText::withSpacingByCharacter(Ref<const AttributedString> text) const {
    const VLDSVGFont* font = getSVGFont();
    if (!font || (font->wordSpacing == 0 && font->letterSpacing == 0))
        return text;
    const std::u16string& characters = text->string();
    const auto isSpace = [](char16_t c) { return c == u' ' || c == u'\u00a0'; };
    Ref<MutableAttributedString> spaced;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const bool space = isSpace(characters[i]);
        // Letters of scripts that join are not spaced apart; the spaces between their words are.
        const bool joins = isCursive(characters[i]);
        // Each space takes the word spacing on top of the letter spacing every character takes.
        const double kern = (joins ? 0 : font->letterSpacing) + (space ? font->wordSpacing : 0);
        if (kern == font->letterSpacing)
            continue;
        if (!spaced)
            spaced = text->mutableCopy();
        // A kern of 0 turns the font's kerning off: a joining letter keeps it on unless the text turns it
        // off.
        if (kern == 0 && !font->kerningOff)
            spaced->removeAttribute(platform::kKernAttributeName, platform::makeRange(i, 1));
        else
            spaced->addAttribute(platform::kKernAttributeName, kern, platform::makeRange(i, 1));
    }
    return spaced ? Ref<const AttributedString>(spaced) : text;
}

Ref<const AttributedString> VLDSVGImportText::withTextLength(Ref<const AttributedString> text) const {
    // Spaces at the end, which the measure leaves off, take no spacing either.
    const std::u16string& characters = text->string();
    const std::size_t lastShown = characters.find_last_not_of(u" \n");
    const std::size_t count = lastShown == std::u16string::npos ? 0 : lastShown + 1;
    const double natural = svgMeasureAttributedString(text).width;
    if (count == 0 || !(natural > 0))
        return text;
    const Ref<MutableAttributedString> fitted = text->mutableCopy();
    double spread = *textLength - natural;
    if (stretchesGlyphs) {
        // Every glyph widened alike: the letters' spacing keeps its length.
        const double scale = *textLength / natural;
        for (std::size_t i = 0; i < count; ++i) {
            const double expansion = fitted->attributesAtIndex(i).number(platform::kExpansionAttributeName);
            fitted->addAttribute(platform::kExpansionAttributeName, expansion + std::log(scale),
                                 platform::makeRange(i, 1));
        }
        spread = *textLength - svgMeasureAttributedString(*fitted).width;
    }
    // The rest goes between the characters, none after the last; too little to see is left, as a kern
    // about 0 would turn the font's kerning off.
    const double each = count < 2 ? 0 : spread / static_cast<double>(count - 1);
    if (std::fabs(each) < kSmallestSpread)
        return fitted;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const double kern = fitted->attributesAtIndex(i).number(platform::kKernAttributeName);
        fitted->addAttribute(platform::kKernAttributeName, kern + each, platform::makeRange(i, 1));
    }
    return fitted;
}

Ref<VLDSVGImportText> VLDSVGImportText::joinedContent(bool preserve) {
    Ref<MutableAttributedString> result;
    const VLDSVGImportText* prev = nullptr;
    std::optional<double> lineEnd;
    double lastFactor = 0;
    for (const Ref<VLDSVGImportText>& child : children) {
        const Ref<const AttributedString> piece = child->textContent(preserve);
        const VLDSVGImportText* before = prev;
        prev = child.get();
        if (!piece)
            continue;
        if (!result) {
            result = piece->mutableCopy();
            continue;
        }
        const bool positioned = (child->mask & kOwnX) && (child->mask & kOwnY);
        const platform::TextAttributes& first = piece->attributesAtIndex(0);
        const VLDSVGFont* font = child->getSVGFont();
        const double factor = font ? font->scaledByFactor : 1;
        const auto unscaled = [](double value, double f) { return f > kSmallestScale ? value / f : value; };
        std::u16string separator;
        bool direct = false;
        // Flowed paragraphs are paragraphs: one line feed apart, whatever the white space.
        if (child->kind() == Kind::flowPara) {
            separator = u"\n";
        } else if (preserve) {
            direct = true;
            if (positioned && before) {
                const double h = before->boundsValid ? before->bounds.size.height : 0;
                if (child->textStartPosition.y > before->textStartPosition.y + kNewLineShare * h)
                    separator = u"\n";
            } else if (!positioned && (child->mask & kDYEm) && child->textShiftVector.y > kEmLineShare) {
                separator = u"\n";
            }
        } else if (positioned && before) {
            lastFactor = factor;
            const double x = child->textStartPosition.x;
            const double y = child->textStartPosition.y;
            const double h = unscaled(child->textBounds(preserve).size.height, factor);
            if (std::fabs(y - before->textStartPosition.y) < kSameLineShare * h) {
                if (!lineEnd) {
                    const Ref<const AttributedString> prevContent = before->content;
                    if (prevContent)
                        lineEnd = before->textStartPosition.x +
                                  unscaled(svgMeasureAttributedString(*prevContent).width, factor);
                }
                if (lineEnd) {
                    const double w = unscaled(widthOf(u"x x", first) - widthOf(u"xx", first), factor);
                    const double gap = x - *lineEnd;
                    if (gap > kNoSpaceShare * w) {
                        separator = u" ";
                        for (int k = 1; k <= kMostExtraSpaces && gap > (k + kExtraSpaceShare) * w; ++k)
                            separator.push_back(u' ');
                    }
                }
            } else if (y > before->textStartPosition.y + kNewLineShare * h) {
                separator = u"\n";
            }
            lineEnd = x + unscaled(svgMeasureAttributedString(*piece).width, factor);
        } else if (child->mask & (kDXEm | kDYEm)) {
            const double w = unscaled(widthOf(u"M M", first) - widthOf(u"MM", first), lastFactor);
            // dy counts em: more than a share of one starts a row, as with spaces kept.
            if ((child->mask & kDYEm) && child->textShiftVector.y > kEmLineShare) {
                separator = u"\n";
            } else {
                separator = u" ";
                const double dx = child->textShiftVector.x;
                for (int k = 1; k <= kMostExtraSpaces && dx > (k + kExtraSpaceShare) * w; ++k)
                    separator.push_back(u' ');
            }
        } else if (child->mask & kRowStart) {
            // A span that starts a row of the same area, moved down by dy, breaks the line.
            separator = u"\n";
        } else if (before && whiteBetween(*before, *child)) {
            // Spans that follow on where the last one ended are one text: white space between them is one
            // space, and none is none.
            separator = u" ";
        }
        if (direct && separator.empty()) {
            result->appendAttributedString(*piece);
            continue;
        }
        // A span that keeps its white space keeps it at either end; one that does not drops a space that
        // follows a space, kept or not.
        const bool keepsBefore = before && before->getWhiteSpaceHandling(preserve) == kWhiteSpacePreserve;
        const bool keeps = child->getWhiteSpaceHandling(preserve) == kWhiteSpacePreserve;
        if (!keepsBefore)
            trimTrailingWhite(*result);
        const std::u16string& s = piece->string();
        if (s.empty())
            continue;
        const bool spaced = result->length() > 0 && isWhite(result->string().back());
        std::size_t skip = keeps ? 0 : leadingWhite(s);
        while (!keeps && spaced && skip < s.size() && isWhite(s[skip]))
            ++skip;
        const bool keptSpace = keeps && skip == 0 && isWhite(s.front());
        if (separator == u" " && (spaced || (keptSpace && !before->trailsWithWhite())))
            separator.clear();
        if (!separator.empty() && result->length() > 0)
            result->appendAttributedString(
                AttributedString(separator, result->attributesAtIndex(result->length() - 1)));
        result->appendAttributedString(
            *piece->attributedSubstringFromRange(platform::makeRange(skip, s.size() - skip)));
    }
    if (result && result->length() >= 2 &&
        children.front()->getWhiteSpaceHandling(preserve) != kWhiteSpacePreserve) {
        const std::size_t skip = leadingWhite(result->string());
        if (skip > 0)
            result->deleteCharactersInRange(platform::makeRange(0, skip));
    }
    content = result;
    return nullptr;
}

bool VLDSVGImportText::leadsWithWhite() const {
    if (whiteBefore)
        return true;
    if (!children.empty())
        return children.front()->leadsWithWhite();
    const std::string& raw = rawInputString.empty() && text ? *text : rawInputString;
    return !raw.empty() && isWhite(static_cast<unsigned char>(raw.front()));
}

bool VLDSVGImportText::trailsWithWhite() const {
    if (!children.empty())
        return children.back()->trailsWithWhite();
    const std::string& raw = rawInputString.empty() && text ? *text : rawInputString;
    return !raw.empty() && isWhite(static_cast<unsigned char>(raw.back()));
}

bool VLDSVGImportText::whiteBetween(const VLDSVGImportText& before, const VLDSVGImportText& after) {
    return before.trailsWithWhite() || after.leadsWithWhite();
}

Point VLDSVGImportText::getTextPosition() {
    if (isText() && !regions.empty())
        return textBounds(false).origin;
    if (positionResolved)
        return resolvedPosition;
    const Point shifts = shiftLengths();
    const auto axis = [&](double own, double shift, std::uint32_t ownBit, std::uint32_t shiftBit,
                          double inherited, bool horizontal) {
        if (!(mask & shiftBit))
            return inherited;
        if (mask & ownBit)
            return own + shift;
        if (parent)
            return inherited +
                   (horizontal ? parent->getXPositionToChild(this) : parent->getYPositionToChild(this)) +
                   shift;
        // A text placed by its shift alone is shifted from the origin.
        return inherited + shift;
    };
    resolvedPosition.x = axis(textStartPosition.x, shifts.x, kOwnX, kOwnDX, getXCoordinate(), true);
    resolvedPosition.y = axis(textStartPosition.y, shifts.y, kOwnY, kOwnDY, getYCoordinate(), false);
    positionResolved = true;
    return resolvedPosition;
}

Rect VLDSVGImportText::textBounds(bool preserve) {
    if (boundsValid)
        return bounds;
    if (isText() && !regions.empty()) {
        bounds = regions.front()->hiddenBounds();
    } else if (isText() && !children.empty()) {
        textContent(preserve);
        bounds = children.front()->textBounds(preserve);
        resolvedPosition = children.front()->getTextPosition();
        positionResolved = true;
        Rect prev = bounds;
        for (std::size_t i = 1; i < children.size(); ++i) {
            VLDSVGImportText& child = *children[i];
            Rect contribution;
            if (child.participateInPositionDefinition()) {
                contribution = child.textBounds(preserve);
            } else {
                const Ref<const AttributedString> piece = child.textContent(preserve);
                const Size size = piece ? svgMeasureAttributedString(*piece) : Size{};
                contribution = platform::makeRect(prev.origin.x + prev.size.width,
                                                  prev.origin.y + prev.size.height - size.height, size.width,
                                                  size.height);
            }
            bounds = unionRectAllowingEmpty(bounds, contribution);
            prev = contribution;
        }
    } else if (const Ref<const AttributedString> own = textContent(preserve)) {
        const Point at = getTextPosition();
        const Size size = svgMeasureAttributedString(*own);
        const VLDSVGFont* font = getSVGFont();
        const double descender = font ? font->descender() : 0;
        bounds = platform::makeRect(at.x, at.y - size.height - descender, size.width, size.height);
    } else if (!children.empty()) {
        bounds = children.front()->textBounds(preserve);
        for (std::size_t i = 1; i < children.size(); ++i)
            if (children[i]->participateInPositionDefinition())
                bounds = unionRectAllowingEmpty(bounds, children[i]->textBounds(preserve));
    } else {
        bounds = {};
    }
    boundsValid = true;
    return bounds;
}

void VLDSVGImportText::loadOverlineRanges(std::vector<platform::Range>* ranges, std::size_t offset,
                                          bool preserve) {
    if (isText() && !children.empty()) {
        for (const Ref<VLDSVGImportText>& child : children) {
            child->loadOverlineRanges(ranges, offset, preserve);
            if (const Ref<const AttributedString> piece = child->textContent(preserve))
                offset += piece->length();
        }
        return;
    }
    const Ref<const AttributedString> own = textContent(preserve);
    if ((getSVGTextDecoration() & kOverline) && own && own->length() > 0)
        ranges->push_back(platform::makeRange(offset, own->length()));
}

// ---- Rows

void VLDSVGImportText::promoteTSpanToText(std::vector<Ref<VLDSVGImportText>>& result, std::size_t index) {
    auto promoted = platform::make<VLDSVGImportText>(Kind::text, false);
    promoted->children.push_back(children[index]);
    promoted->textAngle = children[index]->textAngle;
    children[index]->textAngle = 0;
    promoted->mask = mask & ~0xEFu;
    promoted->analysed = Ref<VLDSVGImportText>::retaining(this);
    result.push_back(std::move(promoted));
}

void VLDSVGImportText::loadSubText(std::vector<Ref<VLDSVGImportText>>& result, std::size_t from,
                                   std::size_t to, std::size_t rows, double advances) {
    to = std::min(to, children.size());
    if (from >= to)
        return;
    auto piece = platform::make<VLDSVGImportText>(Kind::text, false);
    piece->children.assign(children.begin() + static_cast<std::ptrdiff_t>(from),
                           children.begin() + static_cast<std::ptrdiff_t>(to));
    piece->nRows = rows;
    // Its rows keep the distance the file puts between them.
    if (rows >= 2)
        piece->averageRowAdvance = advances / static_cast<double>(rows - 1);
    piece->mask = mask & ~0xEFu;
    piece->analysed = Ref<VLDSVGImportText>::retaining(this);
    result.push_back(std::move(piece));
}

std::vector<Ref<VLDSVGImportText>> VLDSVGImportText::loadNeededIndividualTextElements(bool preserve) {
    std::vector<Ref<VLDSVGImportText>> result;
    const std::size_t n = children.size();
    if (n < 2)
        return result;
    for (std::size_t i = 1; i < n; ++i)
        if (std::fabs(children[i]->textAngle) > kRotatedSpan) {
            for (std::size_t j = 0; j < n; ++j)
                promoteTSpanToText(result, j);
            return result;
        }
    const Point first = children[0]->getTextPosition();
    double rowX = first.x;
    double rowY = first.y;
    children[0]->mask |= kRowStart;
    std::size_t rows = 1;
    double advances = 0;
    std::size_t groupStart = 0;
    // A span placed up or down alone (a y or dy of its own, no x or dx) goes on where the row's text before
    // it ends, above or below its baseline, and so does what follows it, until a span is placed anew.
    double rise = 0;
    for (std::size_t i = 1; i < n; ++i) {
        VLDSVGImportText& child = *children[i];
        if (!(child.mask & (kOwnX | kOwnY | kOwnDX | kOwnDY))) {
            child.mask |= kRowMid;
            child.rowRise = rise;
            child.setParticipateInPositionDefinition(false);
            continue;
        }
        // More than a share of an em down starts a row of its own (joinedContent).
        const bool startsRow = (child.mask & kDYEm) && child.textShiftVector.y > kEmLineShare;
        if (!(child.mask & (kOwnX | kOwnDX)) && !startsRow) {
            if (child.mask & kOwnY)
                rise = rowY - child.getTextPosition().y;
            else
                rise -= child.shiftLengths().y;
            child.mask |= kRowMid;
            child.rowRise = rise;
            child.setParticipateInPositionDefinition(false);
            continue;
        }
        if (child.mask & kOwnY)
            rise = 0;
        const Point at = child.getTextPosition();
        // A chunk placed along the row by an x of its own keeps to the row's area only when both start
        // there: the area reaches it by spaces, and a chunk centred or ending at its x, which spaces
        // cannot place, starts an area of its own.
        const bool anchoredAlike = anchorOf(child) == anchorOf(*children[groupStart]);
        const bool reachedBySpaces = anchoredAlike && anchorOf(child) == 0;
        if (std::fabs(at.y - rowY) < kSameRow && (reachedBySpaces || !(child.mask & kOwnX))) {
            child.mask |= kRowMid;
            child.rowRise = rise;
            continue;
        }
        VLDSVGImportText& previous = *children[i - 1];
        previous.mask |= kRowEnd;
        child.mask |= kRowStart;
        // Rows stack in one area only while they are anchored alike: the area aligns all its rows one way.
        if (at.y > rowY && std::fabs(at.x - rowX) < kSameRow && anchoredAlike) {
            advances += at.y - rowY;
            ++rows;
            if (getWhiteSpaceHandling(preserve) != kWhiteSpacePreserve && previous.text &&
                !previous.text->empty() && previous.text->back() != ' ') {
                previous.text->push_back(' ');
                previous.invalidateTextContent();
            }
            rowY = at.y;
        } else {
            loadSubText(result, groupStart, i, rows, advances);
            groupStart = i;
            rowX = at.x;
            rowY = at.y;
            rows = 1;
            advances = 0;
        }
    }
    if (groupStart != 0) {
        loadSubText(result, groupStart, n, rows, advances);
        return result;
    }
    if (rows >= 2) {
        nRows = rows;
        averageRowAdvance = advances / static_cast<double>(rows - 1);
        mask |= kRowsCounted;
    }
    return result;
}

// ---- Flow roots

void VLDSVGImportText::pushFlowRegion(Ref<VLDGraphic> region) {
    regions.push_back(std::move(region));
    boundsValid = false;
}

void VLDSVGImportText::pushFlowExclude(Ref<VLDGraphic> exclude) {
    excludes.push_back(std::move(exclude));
}

const VLDRotatedRect* VLDSVGImportText::flowRotatedRect() const {
    if (regions.empty())
        return nullptr;
    const auto* group = dynamic_cast<const VLDGroup*>(regions.front().get());
    if (!group || group->groupArray().size() != 1)
        return nullptr;
    return dynamic_cast<const VLDRotatedRect*>(group->groupArray().front().get());
}
