#include "images/pdf/VLDPDFCapture.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "images/pdf/VLDPDFRotatedTextPlaceHolder.h"
#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"

#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <vector>

using platform::AffineTransform;
using platform::AffineTransformStruct;
using platform::AttributedString;
using platform::Color;
using platform::MutableAttributedString;
using platform::PdfObject;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;
using platform::TextAttributes;

namespace {

// Spaces TJ may insert for one adjustment.
constexpr int kMaximumAdjustmentSpaces = 400;
constexpr double kTrialSize = 2000;
// Points a fitted text box is made wider than its text measures, so that laid out again at that width
// the text breaks into the same lines and does not overflow for a rounding.
constexpr double kFitSlack = 0.5;
// A gap between glyphs wider than this share of the font size breaks words, as text extraction decides
// it; narrower gaps are kerning inside a word.
constexpr double kWordBreakFraction = 0.1;

bool isOpaqueBlack(const Ref<const Color>& color) {
    if (!color)
        return false;
    const Ref<const Color> rgb = color->colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace);
    if (!rgb)
        return false;
    return rgb->redComponent() <= 0.01 && rgb->greenComponent() <= 0.01 && rgb->blueComponent() <= 0.01 &&
           rgb->alphaComponent() >= 0.99;
}

// p → second(first(p)).
AffineTransformStruct concatenated(const AffineTransformStruct& first, const AffineTransformStruct& second) {
    return {first.m11 * second.m11 + first.m12 * second.m21,
            first.m11 * second.m12 + first.m12 * second.m22,
            first.m21 * second.m11 + first.m22 * second.m21,
            first.m21 * second.m12 + first.m22 * second.m22,
            first.tX * second.m11 + first.tY * second.m21 + second.tX,
            first.tX * second.m12 + first.tY * second.m22 + second.tY};
}

bool hasUnequalScale(const AffineTransformStruct& m) {
    return std::abs(std::abs(m.m11) - std::abs(m.m22)) > 0.0001;
}

bool hasRotationOrSkew(const AffineTransformStruct& m) {
    return std::abs(m.m12) > 0.0001 || std::abs(m.m21) > 0.0001;
}

double drawnWidth(const AttributedString& string) {
    double width = 0;
    const std::u16string& text = string.string();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Ref<const platform::Font> font = string.attributesAtIndex(i).font();
        if (font)
            width += font->advancementForGlyph(font->glyphForCharacter(text[i])).width;
    }
    return width;
}

// The font scale of a text matrix: the mean of both axes' scales when they are close, else the smaller.
double pdfFontScale(const AffineTransformStruct& m) {
    const double e = std::sqrt(m.m11 * m.m11 + m.m21 * m.m21);
    const double g = std::sqrt(m.m12 * m.m12 + m.m22 * m.m22);
    return std::abs(e - g) < 0.2 ? (e + g) / 2 : std::min(e, g);
}

} // namespace

TextAttributes VLDPDFCaptureState::textAttributesCaptureState() const {
    TextAttributes attributes;
    if (text.font.font)
        attributes.set(platform::kFontAttributeName, text.font.font);
    const Ref<const Color>& fill = style->fillColor();
    const Ref<const Color>& line = style->lineColor();
    switch (text.renderingMode) {
    case 0:
    case 4:
    case 7:
        if (fill && !isOpaqueBlack(fill))
            attributes.set(platform::kForegroundColorAttributeName, fill);
        break;
    case 1:
    case 5:
        if (line && !isOpaqueBlack(line))
            attributes.set(platform::kForegroundColorAttributeName, line);
        attributes.set(platform::kStrokeWidthAttributeName, 3.0);
        break;
    case 2:
    case 6:
        attributes.set(platform::kStrokeWidthAttributeName, -3.0);
        if (line)
            attributes.set(platform::kStrokeColorAttributeName, line);
        if (fill)
            attributes.set(platform::kForegroundColorAttributeName, fill);
        break;
    default:
        break;
    }
    return attributes;
}

Ref<AttributedString> VLDPDFCaptureState::attributedText(std::string_view bytes,
                                                         PDFFontService& fontService) const {
    std::vector<PDFShownCode> codes;
    const std::optional<std::u16string> decoded = decodePDFText(text.font, bytes, fontService, &codes);
    if (!decoded)
        return nullptr;
    const Ref<MutableAttributedString> shown =
        platform::make<MutableAttributedString>(*decoded, textAttributesCaptureState());
    const PDFGlyphWidths* widths = text.font.widths.get();
    if (!widths || !(text.font.size > 0) || codes.empty())
        return shown;
    // Each code advances by its width, its character spacing and, for a single-byte space, the word
    // spacing, all scaled horizontally; a code of several characters shares its advance among them.
    std::size_t at = 0;
    for (const PDFShownCode& code : codes) {
        const double glyph = widths->widthOfCode(code.code) / 1000 * text.font.size * text.horizontalScaling;
        const double advance =
            glyph + (text.charSpace + (code.wordSpace ? text.wordSpace : 0)) * text.horizontalScaling;
        const double units = static_cast<double>(code.units);
        for (std::size_t i = 0; i < code.units && at < shown->length(); ++i, ++at)
            if (std::isfinite(advance) && std::isfinite(glyph)) {
                shown->addAttribute(kPDFAdvanceAttributeName, advance / units, {at, 1});
                shown->addAttribute(kPDFGlyphWidthAttributeName, glyph / units, {at, 1});
            }
    }
    return shown;
}

namespace {

// How far a word of the drawing font may be stretched or squeezed to the width the PDF gives it; beyond,
// kerning after its last character makes up the rest.
constexpr double kMostWordStretch = 2.0;
// A stretch closer to 1 than this is the rounding of the font's widths, not another font's shapes.
constexpr double kLeastStretch = 1e-3;

bool separatesWords(char16_t c) {
    return c == u' ' || c == u'\u00A0' || c == u'\t';
}

double naturalAdvance(const TextAttributes& attributes, char16_t c) {
    const Ref<const platform::Font> font = attributes.font();
    return font ? font->advancementForGlyph(font->glyphForCharacter(c)).width : 0;
}

// Sets the attributes of one fitted character: no pair kerning or ligatures of the drawing font, which
// the PDF's advances already stand for.
void setFitted(MutableAttributedString& string, std::size_t index, double kern, double logStretch) {
    TextAttributes changed = string.attributesAtIndex(index);
    changed.remove(kPDFAdvanceAttributeName);
    changed.remove(kPDFGlyphWidthAttributeName);
    changed.set(platform::kKernAttributeName, changed.number(platform::kKernAttributeName) + kern);
    changed.set(platform::kLigatureAttributeName, 0);
    if (logStretch != 0)
        changed.set(platform::kExpansionAttributeName, logStretch);
    string.setAttributes(changed, {index, 1});
}

} // namespace

namespace {

// Lines closer than this share of the font's line height are overlaid, not set tightly: they keep the
// font's height.
constexpr double kMostCutLineHeight = 0.5;

// The tallest ascent, descent and leading of the fonts of [from, to) of string, as the text system takes
// them for a line, the line feed that ends it included.
struct LineExtent {
    double ascent = 0, descent = 0, leading = 0;
    bool found = false;
};

LineExtent lineExtentOf(const AttributedString& string, std::size_t from, std::size_t to) {
    LineExtent extent;
    for (std::size_t i = from; i < to;) {
        platform::Range run;
        const Ref<const platform::Font> font = string.attributesAtIndex(i, &run).font();
        if (font) {
            extent.ascent = std::max(extent.ascent, font->ascender());
            extent.descent = std::max(extent.descent, -font->descender());
            extent.leading = std::max(extent.leading, font->leading());
            extent.found = true;
        }
        i = std::max(i + 1, platform::maxRange(run));
    }
    return extent;
}

// Gives each line the preparation started the paragraph spacing (or, closer than its height, the cut in
// its height) that puts its baseline where the PDF put it, below the line before, rather than where the
// drawing font's line height would.
void spaceLinesAsPlaced(MutableAttributedString& string,
                        const std::vector<VLDPDFStringCapture::LineStart>& starts) {
    const std::u16string& units = string.string();
    // A line feed put between two runs carries the font in force when the text ended, which may be a
    // heading's far below: it belongs to the line it ends and takes that line's font, else it would size
    // the line.
    for (std::size_t i = 1; i < units.size(); ++i)
        if (units[i] == u'\n')
            if (const Ref<const platform::Font> font = string.attributesAtIndex(i - 1).font())
                string.addAttribute(platform::kFontAttributeName, font, {i, 1});
    for (const VLDPDFStringCapture::LineStart& start : starts) {
        if (start.index < 2 || start.index >= units.size() || units[start.index - 1] != u'\n')
            continue;
        const std::size_t aboveStart = units.rfind(u'\n', start.index - 2);
        std::size_t end = units.find(u'\n', start.index);
        end = end == std::u16string::npos ? units.size() : end + 1;
        const LineExtent above =
            lineExtentOf(string, aboveStart == std::u16string::npos ? 0 : aboveStart + 1, start.index);
        const LineExtent below = lineExtentOf(string, start.index, end);
        if (!above.found || !below.found)
            continue;
        // Baselines step by the line below's ascent over the descent and leading of the line above.
        const double natural = above.descent + above.leading + below.ascent;
        const double spacing = start.advance - natural;
        // Lines set closer than the font's own height: the line below is made that much lower, its
        // ascent cut, so that its baseline too stands the PDF's distance below.
        const double height = below.ascent + below.descent + below.leading;
        const bool closer = spacing < 0 && -spacing < kMostCutLineHeight * height;
        if (!(spacing > 0 || closer) || !std::isfinite(spacing))
            continue;
        const platform::AttributeValue* current =
            string.attributesAtIndex(start.index).find(platform::kParagraphStyleAttributeName);
        const Ref<platform::MutableParagraphStyle> style = platform::make<platform::MutableParagraphStyle>();
        if (current && current->paragraphStyle())
            style->setParagraphStyle(*current->paragraphStyle());
        if (closer)
            style->setMaximumLineHeight(height + spacing);
        else
            style->setParagraphSpacingBefore(spacing);
        string.addAttribute(platform::kParagraphStyleAttributeName,
                            Ref<const platform::ParagraphStyle>(style), {start.index, end - start.index});
    }
}

} // namespace

void fitPDFAdvances(MutableAttributedString& string, double scale) {
    const std::u16string units = string.string();
    const auto scaledAt = [&string, scale](std::string_view name, std::size_t i) -> std::optional<double> {
        const platform::AttributeValue* value = string.attributesAtIndex(i).find(name);
        if (!value || !std::isfinite(value->number() * scale))
            return std::nullopt;
        return value->number() * scale;
    };
    const auto wantedAt = [&scaledAt](std::size_t i) { return scaledAt(kPDFAdvanceAttributeName, i); };
    for (std::size_t i = 0; i < units.size();) {
        const std::optional<double> wanted = wantedAt(i);
        if (!wanted) {
            string.removeAttribute(kPDFAdvanceAttributeName, {i, 1});
            string.removeAttribute(kPDFGlyphWidthAttributeName, {i, 1});
            ++i;
            continue;
        }
        // A space spans the gap to the next word exactly.
        if (separatesWords(units[i])) {
            setFitted(string, i, *wanted - naturalAdvance(string.attributesAtIndex(i), units[i]), 0);
            ++i;
            continue;
        }
        // A word's glyphs are stretched alike, by as much as the PDF's glyphs are wider than the drawing
        // font's, so that its letters join and keep one shape whichever font draws them. Each keeps the
        // character spacing and TJ kerning the PDF gives it, and what the drawing font's widths are off
        // the PDF's is made up after the last, so the next word starts where the PDF starts it. Drawn in
        // the PDF's own font, every glyph thus stands where the PDF puts it.
        std::size_t end = i;
        double glyphs = 0, natural = 0;
        struct Piece {
            double advance, natural, spacing;
        };
        std::vector<Piece> pieces;
        for (std::optional<double> w = wanted; end < units.size() && w && !separatesWords(units[end]);
             w = ++end < units.size() ? wantedAt(end) : std::nullopt) {
            const double glyph = scaledAt(kPDFGlyphWidthAttributeName, end).value_or(*w);
            pieces.push_back({*w, naturalAdvance(string.attributesAtIndex(end), units[end]), *w - glyph});
            glyphs += glyph;
            natural += pieces.back().natural;
        }
        const double stretch = natural > 0 && glyphs > 0
                                   ? std::clamp(glyphs / natural, 1 / kMostWordStretch, kMostWordStretch)
                                   : 1;
        const double logStretch = std::abs(stretch - 1) > kLeastStretch ? std::log(stretch) : 0;
        const double drawnStretch = logStretch != 0 ? stretch : 1;
        double rest = 0;
        for (std::size_t k = i; k < end; ++k) {
            const Piece& piece = pieces[k - i];
            rest += piece.advance - piece.natural * drawnStretch - piece.spacing;
            setFitted(string, k, piece.spacing + (k + 1 == end ? rest : 0), logStretch);
        }
        i = end;
    }
}

Ref<AttributedString> VLDPDFCaptureState::returnAttributedText(std::string_view utf8) const {
    std::u16string units;
    if (utf8.empty() || !platform::decodeTextWithEncoding(utf8, "UTF-8", &units))
        return nullptr;
    return platform::make<AttributedString>(units, textAttributesCaptureState());
}

void VLDPDFCapture::setAutoCombineText(bool value) {
    autoCombine = value;
    for (const Ref<VLDPDFCaptureState>& state : states)
        state->textState().autoCombineText = value;
}

bool VLDPDFCapture::textOperator(const std::string& op, PDFOperandStack& stack,
                                 const VLDPDFResourceContent& resources) {
    PDFTextState& text = topState().textState();
    double a = 0, b = 0;
    if (op == "BT") {
        beginText();
    } else if (op == "ET") {
        strokeString();
    } else if (op == "Tf") {
        double size = 0;
        std::string name;
        stack.popNumber(&size);
        if (stack.popName(&name) && resources.fontDict.isDictionary()) {
            const PdfObject dict = resources.fontDict.get(name);
            if (dict.isDictionary())
                fontResolver.setFontWithDictionary(text.font, dict, size);
        }
    } else if (op == "Tj") {
        const PdfObject string = stack.pop();
        if (string.isString())
            showText(string.stringValue());
    } else if (op == "TJ") {
        showTextArray(stack.pop());
    } else if (op == "'") {
        const PdfObject string = stack.pop();
        nextLine();
        if (string.isString())
            showText(string.stringValue());
    } else if (op == "\"") {
        const PdfObject string = stack.pop();
        const bool charSpacing = stack.popNumber(&b);
        if (stack.popNumber(&a))
            text.wordSpace = a;
        if (charSpacing)
            strings.pushCharacterSpace(b);
        if (!string.isNull()) {
            const Point next{text.beginPosition.x, text.position.y - text.leading};
            strings.pushTextCharPosition(next);
            text.position = next;
            if (string.isString() && !string.stringValue().empty())
                if (const Ref<AttributedString> shown =
                        topState().attributedText(string.stringValue(), fonts)) {
                    strings.insertNewline();
                    strings.appendAttributedString(shown.get());
                }
        }
        ++text.estimatedLineCount;
    } else if (op == "Td" || op == "TD") {
        const bool haveY = stack.popNumber(&b);
        if (stack.popNumber(&a) && haveY) {
            if (op == "TD")
                text.leading = -b;
            moveText(a, b, op == "Td");
        }
    } else if (op == "T*") {
        nextLine();
    } else if (op == "Tm") {
        AffineTransform matrix;
        const bool read = VLDPDFCaptureState::affineTransformFromScanner(stack, &matrix);
        if (strings.captureString().length() > 0)
            flushCapturedTextLine({0, 0});
        if (read)
            topState().textState().textMatrix = matrix;
    } else if (op == "TL" || op == "Tc" || op == "Tw" || op == "Tz" || op == "Ts") {
        if (stack.popNumber(&a)) {
            if (op == "TL")
                text.leading = a;
            else if (op == "Tc")
                text.charSpace = a;
            else if (op == "Tw")
                text.wordSpace = a;
            else if (op == "Tz")
                text.horizontalScaling = a * 0.01;
            else
                text.rise = a;
        }
    } else if (op == "Tr") {
        long long mode = 0;
        if (stack.popInteger(&mode))
            text.renderingMode = static_cast<std::int32_t>(mode);
    } else {
        return false;
    }
    return true;
}

void VLDPDFCapture::beginText() {
    topState().textState().textMatrix = AffineTransform();
    startTextRunAt({0, 0});
}

void VLDPDFCapture::startTextRunAt(Point begin) {
    PDFTextState& text = topState().textState();
    text.beginPosition = begin;
    text.position = {0, 0};
    text.firstLinePositionSet = false;
    text.widestTextPosition = text.averageAdvance = 0;
    text.averageAdvanceCount = text.estimatedLineCount = 0;
    strings.resetCaptureString();
    strings.clearTextCharPositions();
    strings.pushTextCharPosition({0, 0});
}

void VLDPDFCapture::moveText(double tx, double ty, bool mayFlush) {
    PDFTextState* text = &topState().textState();
    const Point next{text->position.x + tx, text->position.y + ty};
    if (mayFlush && std::abs(tx) > 0.01 && strings.captureString().length() > 0) {
        flushCapturedTextLine(next);
        text = &topState().textState();
    }
    // The first move places the first line, unless text shown before it (after a text matrix) already
    // stands at the run's start: then it starts the second line.
    if (!text->firstLinePositionSet && strings.captureString().length() > 0)
        text->firstLinePositionSet = true;
    if (!text->firstLinePositionSet) {
        strings.clearTextCharPositions();
        strings.pushTextCharPosition(next);
        text->position = text->beginPosition = next;
        text->firstLinePositionSet = true;
        text->averageAdvance = 0;
        text->averageAdvanceCount = 0;
        return;
    }
    strings.pushTextCharPosition(next);
    text->position = next;
    text->widestTextPosition = std::max(text->widestTextPosition, next.x - text->beginPosition.x);
    double& sum = text->averageAdvance;
    long long& count = text->averageAdvanceCount;
    if (count >= 2) {
        const double mean = sum / static_cast<double>(count);
        if (tx > 1.45 * mean || tx < 0) {
            if (tx < 0 && -tx > 2.5 * mean)
                ++text->estimatedLineCount;
            MutableAttributedString& collected = strings.captureString();
            if (collected.length() > 0) {
                TextAttributes last = collected.attributesAtIndex(collected.length() - 1);
                // The space spans the gap as the font draws it, not as wide as the glyph before it.
                last.remove(kPDFAdvanceAttributeName);
                last.remove(kPDFGlyphWidthAttributeName);
                if (!last.empty()) {
                    const auto space = platform::make<AttributedString>(std::string_view(" "), last);
                    strings.appendAttributedString(space.get());
                }
            }
            return;
        }
    }
    sum += tx;
    ++count;
}

void VLDPDFCapture::nextLine() {
    PDFTextState& text = topState().textState();
    const Point next{text.beginPosition.x, text.position.y - text.leading};
    strings.pushTextCharPosition(next);
    text.position = next;
    strings.insertNewline();
}

void VLDPDFCapture::showText(const std::string& bytes) {
    if (bytes.empty())
        return;
    if (const Ref<AttributedString> shown = topState().attributedText(bytes, fonts))
        strings.appendAttributedString(shown.get());
}

void VLDPDFCapture::showTextArray(const PdfObject& array) {
    if (!array.isArray())
        return;
    for (int i = 0; i < array.count(); ++i) {
        const PdfObject element = array.at(i);
        if (element.isString()) {
            showText(element.stringValue());
            continue;
        }
        if (element.isNumber())
            adjustTextPosition(element.numberValue());
    }
}

// A TJ number n moves the next glyph n thousandths of the font size back: a gap wider than a word break
// becomes a space that spans it, a narrower one the kerning of the character before.
void VLDPDFCapture::adjustTextPosition(double n) {
    const PDFTextState& text = topState().textState();
    MutableAttributedString& collected = strings.captureString();
    if (collected.length() == 0)
        return;
    const std::size_t last = collected.length() - 1;
    TextAttributes attributes = collected.attributesAtIndex(last);
    const Ref<const platform::Font> font = attributes.font();
    if (!font)
        return;
    const double size = text.font.size > 0 ? text.font.size : font->pointSize();
    const double gap = -n / 1000 * size * text.horizontalScaling;
    if (!std::isfinite(gap))
        return;
    const bool wordBreak = gap > kWordBreakFraction * size;
    if (const platform::AttributeValue* advance = attributes.find(kPDFAdvanceAttributeName)) {
        if (!wordBreak) {
            collected.addAttribute(kPDFAdvanceAttributeName, advance->number() + gap, {last, 1});
            return;
        }
        attributes.remove(platform::kKernAttributeName);
        attributes.remove(kPDFGlyphWidthAttributeName);
        attributes.set(kPDFAdvanceAttributeName, gap);
        collected.appendAttributedString(AttributedString(std::string_view(" "), attributes));
        return;
    }
    // Without the font's widths the gap is filled with as many spaces as it holds, at least one.
    if (!wordBreak)
        return;
    attributes.remove(platform::kKernAttributeName);
    attributes.remove(kPDFGlyphWidthAttributeName);
    const AttributedString space(std::string_view(" "), attributes);
    const double spaceWidth = drawnWidth(space);
    int count = spaceWidth > 0 ? static_cast<int>(std::floor(gap / spaceWidth + 0.5)) : 1;
    count = std::clamp(count, 1, kMaximumAdjustmentSpaces);
    for (int k = 0; k < count; ++k)
        collected.appendAttributedString(space);
}

void VLDPDFCapture::flushCapturedTextLine(Point point) {
    PDFTextState& text = topState().textState();
    const bool held = text.holdOffTextCombine;
    text.holdOffTextCombine = true;
    strokeString();
    topState().textState().holdOffTextCombine = held;
    startTextRunAt(point);
}

Point VLDPDFCapture::mapTextPoint(Point point) const {
    const VLDPDFCaptureState& state = *states.back();
    return state.transformCaptureState().affineTransform().transformPoint(
        state.textState().textMatrix.transformPoint(point));
}

void VLDPDFCapture::strokeString() {
    VLDPDFCaptureState& state = topState();
    const PDFTextState& text = state.textState();
    MutableAttributedString& collected = strings.captureString();
    if (text.renderingMode == 3 || collected.length() == 0 || !graphicBudgetLeft())
        return;
    const auto styled = [&text](const MutableAttributedString& from) {
        const Ref<MutableAttributedString> copy = from.mutableCopy();
        if (text.renderingMode == 2 || text.renderingMode == 6)
            setStrokeWidthOfAttributedString(copy.get(), -3.0);
        else if (text.renderingMode == 1 || text.renderingMode == 5)
            setStrokeWidthOfAttributedString(copy.get(), 3.0);
        return copy;
    };
    const Ref<MutableAttributedString> shown = styled(collected);
    // What is handed on whole keeps the PDF's advances as kerning at the size it is drawn.
    const auto fitted = [](const Ref<MutableAttributedString>& string, double scale) {
        fitPDFAdvances(*string, scale);
        return string;
    };

    const AffineTransformStruct user = state.transformCaptureState().affineTransform().transformStruct();
    const AffineTransformStruct combined = concatenated(text.textMatrix.transformStruct(), user);
    const bool spacing = strings.nTextCharSpaces() > 0;
    if (hasUnequalScale(combined) && !text.autoCombineText) {
        // The placeholder gives the run its stretch.
        if (!spacing && strings.nTextCharPositions() >= 2) {
            strings.buildSubstringBoxesWithAttributedString(*shown, 1.0);
            strings.captureStringPrepBuild();
        }
        if (!spacing || hasRotationOrSkew(user))
            strokeRotatedString(*fitted(shown, 1.0));
        else
            strokeNonRotatedString(*fitted(shown, 1.0), false, {});
        return;
    }
    const double scale = pdfFontScale(combined);
    // The text is drawn at the size the page shows it, not rounded to whole points: rounded, a heading of
    // 14.35 points would draw its glyphs 2.4% too small at the places the PDF gives them.
    scaleFontSizesInRange(0, shown->length(), shown.get(), false, scale);
    fitPDFAdvances(*shown, scale);
    if (spacing && !text.autoCombineText) {
        if (hasRotationOrSkew(user))
            strokeRotatedString(*shown);
        else
            strokeNonRotatedString(*shown, false, {});
        return;
    }
    const Ref<MutableAttributedString> laid = spacing ? addSpaceAttributes(*shown) : shown;
    Ref<MutableAttributedString> prepared = laid;
    bool multiple = false;
    Size box;
    std::vector<std::size_t> runStarts;
    if (strings.nTextCharPositions() >= 2) {
        // Each run's box stands where the run shows on the page, so that lines stepping down read as
        // lines whichever way the text matrix turns.
        strings.buildSubstringBoxesWithAttributedString(*laid, [this](Point p) { return mapTextPoint(p); });
        for (std::size_t i = 0; i < strings.nTextCharPositions(); ++i)
            runStarts.push_back(strings.charCountForTextCharPosition(i));
        box = strings.captureStringPrepBuild();
        multiple = true;
        // The line feeds and spaces put between the runs belong to the text made of them.
        if (!spacing) {
            prepared = styled(strings.captureString());
            scaleFontSizesInRange(0, prepared->length(), prepared.get(), false, scale);
            fitPDFAdvances(*prepared, scale);
            spaceLinesAsPlaced(*prepared, strings.lineStarts());
        }
    }
    if (hasRotationOrSkew(spacing ? user : combined))
        strokeRotatedString(*laid);
    else if (!spacing && multiple && strings.individualPlacementRequired())
        strokeIndividualPlacement(*laid, runStarts);
    else
        strokeNonRotatedString(*prepared, multiple, box);
}

Ref<MutableAttributedString> VLDPDFCapture::addSpaceAttributes(const AttributedString& string) const {
    const double scale = states.back()->textState().textMatrix.transformStruct().m11;
    Ref<MutableAttributedString> result;
    std::size_t index = 0;
    while (index < string.length()) {
        platform::Range run;
        const double spacing = strings.charSpacingAtIndex(index, &run);
        if (run.location == platform::kNotFound || run.length == 0)
            return string.mutableCopy();
        if (run.location >= string.length())
            break;
        run.length = std::min(run.length, string.length() - run.location);
        const double kern = std::floor(spacing * scale);
        const Ref<AttributedString> piece = string.attributedSubstringFromRange(run);
        if (!piece)
            break;
        const Ref<MutableAttributedString> copy = piece->mutableCopy();
        if (std::abs(kern) > 0.0005) {
            for (std::size_t i = 0; i < copy->length();) {
                platform::Range same;
                TextAttributes attributes = copy->attributesAtIndex(i, &same);
                const double sum = attributes.number(platform::kKernAttributeName) + kern;
                if (std::abs(sum) > 0.0005)
                    attributes.set(platform::kKernAttributeName, sum);
                else
                    attributes.remove(platform::kKernAttributeName);
                copy->setAttributes(attributes, same);
                i = platform::maxRange(same);
            }
        }
        if (!result)
            result = copy;
        else
            result->appendAttributedString(*copy);
        index = platform::maxRange(run);
    }
    return result ? result : string.mutableCopy();
}

void VLDPDFCapture::strokeRotatedString(const AttributedString& string) {
    VLDPDFCaptureState& state = topState();
    PDFTextState& text = state.textState();
    text.textMatrix.translateBy(text.position.x, text.position.y);
    const platform::AffineTransform& user = state.transformCaptureState().affineTransform();
    if (!graphics.empty())
        if (auto* last = dynamic_cast<VLDPDFRotatedTextPlaceHolder*>(graphics.back().get()))
            if (last->acceptAppendWithUserTransform(user, text.textMatrix, string))
                return;
    graphics.push_back(platform::make<VLDPDFRotatedTextPlaceHolder>(user, text.textMatrix, string));
}

Ref<VLDTextArea> VLDPDFCapture::newTextArea(const MutableAttributedString& string) const {
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setGraphicShadow(VLDShadow::sharedDefaultDefault());
    area->textChain().setAllowTextLink(false);
    area->setFlowAround(false);
    area->setVLDContentsWithMutableAttributedString(string);
    area->setGraphicDocument(document);
    if (const Ref<VLDFontConversionRecord>& record = states.back()->textState().font.conversion)
        area->setFontConversionRecord(record);
    return area;
}

namespace {

void setTrialBounds(VLDTextArea& area, const Rect& rect, bool change) {
    area.setHiddenBounds(rect);
    if (change)
        area.didChange();
    area.setHiddenBoundsValid(true);
    area.setVisibleBoundsValid(false);
    area.setSelectedBoundsValid(false);
}

// Lays the area out at a trial size, then shrinks it to its drawn size; answers the first glyph location.
Point shrinkToDrawnSize(VLDTextArea& area, Point origin, long long lines) {
    setTrialBounds(area, platform::makeRect(origin.x, origin.y, kTrialSize, kTrialSize), true);
    Point location;
    Size drawn;
    VLDTextAreaGlyphMeasures(area).firstGlyphLocation(&location, &drawn, nullptr);
    const double height = static_cast<double>(lines + 1) * drawn.height;
    const double width = drawn.width + kFitSlack;
    setTrialBounds(area, platform::makeRect(origin.x, origin.y, width, height), true);
    setTrialBounds(area, platform::makeRect(origin.x - location.x, origin.y - location.y, width, height),
                   false);
    return location;
}

// A font that stands in for the PDF's may be wider or taller than it: where the text then wraps into more
// lines than the box was sized for, or its one line is exactly as tall as the box, the box grows to hold
// every line (with a little to spare), so that no text is cut off and no box is left without a line.
// A line joined below the text before it starts a paragraph spaced so that its baseline stands the PDF's
// distance below the first one, where the text system's line height alone would put it higher.
void spaceJoinedLineAsPlaced(VLDTextArea& area, MutableAttributedString& joined, std::size_t joinedAt,
                             double baselineDistance) {
    // Less than this is the rounding of line heights, not a gap the PDF left.
    constexpr double kLeastParagraphGap = 0.25;
    const double laid = VLDTextAreaGlyphMeasures(area).glyphOriginOfCharacter(joinedAt).y -
                        VLDTextAreaGlyphMeasures(area).glyphOrigin().y;
    const double gap = baselineDistance - laid;
    if (!(gap > kLeastParagraphGap) || !std::isfinite(gap) || joinedAt >= joined.length())
        return;
    const platform::AttributeValue* current =
        joined.attributesAtIndex(joinedAt).find(platform::kParagraphStyleAttributeName);
    const Ref<platform::MutableParagraphStyle> style = platform::make<platform::MutableParagraphStyle>();
    if (current && current->paragraphStyle())
        style->setParagraphStyle(*current->paragraphStyle());
    style->setParagraphSpacingBefore(style->paragraphSpacingBefore() + gap);
    // The paragraph the joined text starts with; its later paragraphs keep their own spacing.
    std::size_t end = joined.string().find(u'\n', joinedAt);
    end = end == std::u16string::npos ? joined.length() : end + 1;
    joined.addAttribute(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(style),
                        {joinedAt, end - joinedAt});
    area.setVLDContentsWithMutableAttributedString(joined);
}

void growToHoldEveryLine(VLDTextArea& area) {
    const Rect box = area.hiddenBounds();
    const double needed = VLDTextAreaGlyphMeasures(area).importDetermineHeight() + kFitSlack;
    if (needed > box.size.height)
        setTrialBounds(area, platform::makeRect(box.origin.x, box.origin.y, box.size.width, needed), true);
}

// Moves the box so that its first glyph stands at origin.
void keepGlyphOriginAt(VLDTextArea& area, Point origin) {
    const Point g = VLDTextAreaGlyphMeasures(area).glyphOrigin();
    const Rect now = area.hiddenBounds();
    setTrialBounds(area,
                   platform::makeRect(origin.x - g.x + now.origin.x, origin.y - g.y + now.origin.y,
                                      now.size.width, now.size.height),
                   true);
}

} // namespace

double importTrialTextWidth(double widestPosition, double advanceSum, long long advanceCount) {
    double advance = advanceCount >= 2 ? advanceSum / static_cast<double>(advanceCount) : 30;
    if (advance < 3)
        advance = 30;
    return widestPosition + 2.5 * advance;
}

void VLDPDFCapture::strokeNonRotatedString(MutableAttributedString& string, bool multiple, Size box) {
    const PDFTextState& text = topState().textState();
    const Ref<VLDTextArea> area = newTextArea(string);
    if (const Ref<const platform::Font> font = string.attributesAtIndex(0).font()) {
        const double size = font->pointSize();
        if (size < 3.1)
            area->setLineFragmentPadding(std::min(area->lineFragmentPadding(), 1.0));
        else if (size < 7)
            area->setLineFragmentPadding(std::min(area->lineFragmentPadding(), 3.0));
    }
    const Point origin = mapTextPoint(text.beginPosition);
    if (multiple) {
        setTrialBounds(*area, Rect{origin, box}, false);
        const Rect fitted = VLDTextAreaGlyphMeasures(*area).importDetermineBoundsWithPaddingMultiple(3.0);
        setTrialBounds(*area, Rect{origin, fitted.size}, false);
        Point location;
        VLDTextAreaGlyphMeasures(*area).firstGlyphLocation(&location, nullptr, nullptr);
        setTrialBounds(*area, Rect{{origin.x - location.x, origin.y - location.y}, fitted.size}, false);
    } else if (text.widestTextPosition > 3.0) {
        const double width =
            importTrialTextWidth(text.widestTextPosition, text.averageAdvance, text.averageAdvanceCount);
        setTrialBounds(*area, platform::makeRect(origin.x, origin.y, width, kTrialSize), true);
        Point location;
        Size drawn;
        VLDTextAreaGlyphMeasures(*area).firstGlyphLocation(&location, &drawn, nullptr);
        const double height = static_cast<double>(text.estimatedLineCount + 1) * drawn.height;
        setTrialBounds(*area, platform::makeRect(origin.x, origin.y, drawn.width, height), true);
        const Rect fitted = VLDTextAreaGlyphMeasures(*area).importDetermineBoundsWithPaddingMultiple(4.0);
        setTrialBounds(*area,
                       platform::makeRect(origin.x - location.x, origin.y - location.y,
                                          std::max(drawn.width, fitted.size.width),
                                          std::max(height, fitted.size.height)),
                       false);
    } else {
        shrinkToDrawnSize(*area, origin, text.estimatedLineCount);
    }
    growToHoldEveryLine(*area);
    strokeTextArea(area);
}

// Each position places the run of characters that starts there (runStarts, in string), at its box,
// which stands on the page.
void VLDPDFCapture::strokeIndividualPlacement(const AttributedString& string,
                                              const std::vector<std::size_t>& runStarts) {
    const PDFTextState& text = topState().textState();
    for (std::size_t i = 0; i < runStarts.size(); ++i) {
        const std::size_t start = runStarts[i];
        const std::size_t end =
            i + 1 < runStarts.size() ? std::min(runStarts[i + 1], string.length()) : string.length();
        if (start >= end)
            continue;
        const Ref<AttributedString> run = string.attributedSubstringFromRange({start, end - start});
        if (!run)
            continue;
        const Ref<VLDTextArea> area = newTextArea(*run->mutableCopy());
        shrinkToDrawnSize(*area, strings.captureStringBoxAtIndex(i).origin, text.estimatedLineCount);
        growToHoldEveryLine(*area);
        strokeTextArea(area);
    }
}

void VLDPDFCapture::strokeTextArea(const Ref<VLDTextArea>& area) {
    const PDFTextState& text = topState().textState();
    VLDTextArea* previous = graphics.empty() ? nullptr : dynamic_cast<VLDTextArea*>(graphics.back().get());
    if (previous && typeid(*previous) == typeid(VLDTextArea) && !text.holdOffTextCombine &&
        text.autoCombineText) {
        const Point p = VLDTextAreaGlyphMeasures(*previous).glyphOrigin();
        const Point n = VLDTextAreaGlyphMeasures(*area).glyphOrigin();
        if (std::abs(p.y - n.y) < 0.05 && n.x > p.x) {
            if (appendTextAreaOnSameLine(*previous, *area)) {
                // The line now mixes both faces and takes the taller ascent and descent of the two; its
                // baseline stays where the PDF put it.
                growToHoldEveryLine(*previous);
                keepGlyphOriginAt(*previous, p);
                return;
            }
        } else if (std::abs(p.x - n.x) < 0.05 && n.y > p.y) {
            const Ref<MutableAttributedString> joined = previous->vldContents()->mutableCopy();
            // The next line starts a line of its own: run on, its first word would join the last one.
            if (joined->length() > 0 && joined->string().back() != u'\n')
                joined->appendAttributedString(AttributedString(
                    std::string_view("\n"), joined->attributesAtIndex(joined->length() - 1)));
            const std::size_t joinedAt = joined->length();
            joined->appendAttributedString(*area->vldContents());
            previous->setVLDContentsWithMutableAttributedString(*joined);
            const Rect was = previous->hiddenBounds();
            const Rect added = area->hiddenBounds();
            const double width = std::max(added.size.width, was.size.width);
            setTrialBounds(
                *previous,
                platform::makeRect(was.origin.x, was.origin.y, width, was.size.height + added.size.height),
                true);
            spaceJoinedLineAsPlaced(*previous, *joined, joinedAt, n.y - p.y);
            // The joined text may wrap into lines taller than the two heights summed (a line of the
            // smaller font now carries the larger one): the box grows to hold every line.
            const double needed = VLDTextAreaGlyphMeasures(*previous).importDetermineHeight();
            if (needed > was.size.height + added.size.height)
                setTrialBounds(*previous, platform::makeRect(was.origin.x, was.origin.y, width, needed),
                               true);
            keepGlyphOriginAt(*previous, p);
            return;
        }
    }
    graphics.push_back(area);
}
