// The reader's text: text, tspan and flowRoot elements become text areas placed so that their first
// glyph sits on the SVG text position; text in a font the file carries becomes glyph outlines; font
// elements become the fonts that text finds by family.

#include "exchange/svg/reader/VLDXMLParserDelegate.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "exchange/svg/reader/VLDSVGEmbeddedFont.h"
#include "exchange/svg/reader/VLDSVGGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGImportText.h"
#include "exchange/svg/reader/VLDSVGPaintOrder.h"
#include "exchange/svg/reader/VLDSVGPaintServers.h"
#include "exchange/svg/reader/VLDSVGStyleStack.h"
#include "exchange/svg/reader/VLDSVGTextCharacters.h"
#include "exchange/svg/reader/VLDSVGTextPaintOrder.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/VLDBezBoolean.h"
#include "geometry/VLDBezWelding.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"
#include "model/VLDHighlightRange.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaChain.h"
#include "text/VLDTextAreaGlyphMeasures.h"
#include "text/VLDTextAreaStretch.h"
#include "text/VLDTextAreaTurn.h"
#include "text/VLDTextLinkPath.h"

#include "platform/BezierPath.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

using platform::AffineTransform;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Angles this small are no rotation.
constexpr double kNoAngle = 0.015;
// Scales this close to each other are one uniform scale.
constexpr double kUniformSlack = 0.02;
// Extra width of a one-row text area, at least this, so that its last glyph never wraps.
constexpr double kLeastExtraWidth = 3.5;
constexpr double kUsedWidthSlack = 2.0;
constexpr double kStoredHeightSlack = 0.5;
// Rows this close to the font's own line height need no paragraph setting.
constexpr double kRowSlack = 0.25;
// Rows closer than the font's lines are cut to their distance up to this share of a line; nearer ones stay at
// the line height, as a line cut further would lose its baseline above its top.
constexpr double kMostCutRowShare = 0.5;
// Room to lay a text out on one row and to any height.
constexpr double kUnlimited = 1000000;
// Characters an SVG font glyph may stand for.
constexpr std::size_t kLongestGlyphMatch = 5;
// Texts placed character by character up to this length take each run's advance from the whole text laid
// out, pair kerning between runs included; longer ones measure each run alone, which costs less.
constexpr std::size_t kLongestKernedPlacement = 512;

struct TransformShape {
    bool rotates = false;
    bool skews = false;
    bool uneven = false;
    double rotation = 0;
    double sx = 1;
    double sy = 1;
};

TransformShape shapeOf(const AffineTransform& t) {
    const auto m = t.transformStruct();
    TransformShape shape;
    shape.sx = std::hypot(m.m11, m.m12);
    shape.sy = std::hypot(m.m21, m.m22);
    const double det = m.m11 * m.m22 - m.m12 * m.m21;
    shape.rotation = std::atan2(m.m12, m.m11);
    const double dot = m.m11 * m.m21 + m.m12 * m.m22;
    shape.skews = shape.sx > 0 && shape.sy > 0 && std::fabs(dot / (shape.sx * shape.sy)) > kUniformSlack;
    shape.uneven = std::fabs(shape.sx - shape.sy) > kUniformSlack * std::max(shape.sx, shape.sy);
    if (det < 0) {
        // A flip that keeps the size turns the text; one that changes it skews.
        if (std::fabs(shape.sx - 1) >= 0.05 || std::fabs(shape.sy - 1) >= 0.05)
            shape.skews = shape.uneven = true;
        else
            shape.rotates = true;
    }
    if (std::fabs(shape.rotation) > kNoAngle)
        shape.rotates = true;
    return shape;
}

double signedHalfTurnAngle(double radians) {
    radians = std::fmod(radians, 2 * std::numbers::pi);
    if (radians > std::numbers::pi)
        radians -= 2 * std::numbers::pi;
    if (radians < -std::numbers::pi)
        radians += 2 * std::numbers::pi;
    return radians;
}

// Fonts scaled this little keep their size.
constexpr double kSmallestFontScale = 0.005;

// How far the first character's baseline lies below where its glyph is drawn: a shifted baseline moves
// the glyphs, not the text's position.
double firstRise(const platform::AttributedString& text) {
    return text.length() ? text.attributesAtIndex(0).number(platform::kBaselineOffsetAttributeName) : 0;
}

// Rows set closer than the font's lines: each row after the first is as high as the distance between them,
// its ascent cut, so that its baseline stands that far below the one above.
void cutRowsAfterTheFirst(platform::MutableAttributedString& text, double advance) {
    const std::size_t firstBreak = text.string().find(u'\n');
    if (firstBreak == std::u16string::npos)
        return;
    const platform::Range rest = platform::makeRange(firstBreak + 1, text.length() - firstBreak - 1);
    if (rest.length == 0)
        return;
    auto style = platform::make<platform::MutableParagraphStyle>();
    if (const Ref<const platform::ParagraphStyle> own =
            text.attributesAtIndex(rest.location).paragraphStyle())
        style->setParagraphStyle(*own);
    style->setMaximumLineHeight(advance);
    text.addAttribute(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(style),
                      rest);
}

// The overlined ranges of an element's text, onto the area that shows it.
void copyOverlines(VLDSVGImportText& element, VLDTextArea& area) {
    std::vector<platform::Range> overlines;
    element.loadOverlineRanges(&overlines, 0, false);
    if (overlines.empty())
        return;
    auto ranges = platform::make<VLDRangeArray>();
    for (const platform::Range& range : overlines)
        ranges->addRange(range);
    area.setOverlineRanges(ranges);
}

// The letter spacing after the text's last shown character.
double trailingSpacing(const platform::AttributedString& text) {
    const std::size_t last = text.string().find_last_not_of(u" \n");
    return last == std::u16string::npos ? 0
                                        : text.attributesAtIndex(last).number(platform::kKernAttributeName);
}

Ref<const platform::Font> firstFont(const platform::AttributedString& text) {
    const platform::AttributeValue* value = text.attributesAtIndex(0).find(platform::kFontAttributeName);
    return value ? value->font() : platform::Font::defaultFont();
}

// One list of lengths: every value when it reads whole, else none (an invalid list is ignored).
std::vector<double> lengthList(const SVGAttributes& attributes, std::string_view key, double reference,
                               double scale) {
    const std::string* value = svgAttribute(attributes, key);
    std::vector<double> list;
    double first = 0;
    Ref<const platform::ErrorInfo> ignored;
    if (!value || !parseSVGLengths(value, reference, &first, &list, &ignored, scale))
        return {};
    if (list.empty())
        list.push_back(first);
    return list;
}

std::vector<double> turnList(const SVGAttributes& attributes) {
    const std::string* value = svgAttribute(attributes, "rotate");
    std::vector<double> degrees;
    Ref<const platform::ErrorInfo> ignored;
    // Turns are plain numbers: a unit (or a percentage) leaves the list out.
    const auto unit = [](char c) {
        return c == '%' || (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E');
    };
    if (!value || std::any_of(value->begin(), value->end(), unit) ||
        !parseSVGNumbersWithUnits(*value, &degrees, &ignored, 1.0))
        return {};
    for (double& turn : degrees)
        turn = std::isfinite(turn) ? turn * std::numbers::pi / 180 : 0;
    return degrees;
}

// The position lists of a text element, as long as the file gives them.
SVGCharacterPlacement characterLists(const SVGAttributes& attributes, platform::Size reference,
                                     double scale) {
    return {lengthList(attributes, "x", reference.width, scale),
            lengthList(attributes, "y", reference.height, scale),
            lengthList(attributes, "dx", reference.width, scale),
            lengthList(attributes, "dy", reference.height, scale), turnList(attributes)};
}

// Whether the lists place some character on their own: more than one position or shift, or a turn (which
// turns each glyph about its own origin, not the line).
bool placesCharactersOnTheirOwn(const SVGCharacterPlacement& placement) {
    const bool lists = placement.x.size() > 1 || placement.y.size() > 1 || placement.dx.size() > 1 ||
                       placement.dy.size() > 1;
    return lists || std::any_of(placement.rotate.begin(), placement.rotate.end(),
                                [](double turn) { return std::fabs(turn) > kNoAngle; });
}

// The lists of a text that places some character on its own; nothing otherwise.
std::optional<SVGCharacterPlacement> characterPlacement(const SVGAttributes& attributes,
                                                        platform::Size reference, double scale) {
    SVGCharacterPlacement placement = characterLists(attributes, reference, scale);
    if (!placesCharactersOnTheirOwn(placement))
        return std::nullopt;
    return placement;
}

// Whether the text holds characters that vertical text sets upright: CJK ideographs, kana, hangul and
// full-width forms.
bool holdsUprightCharacters(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
               (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
               (c >= 0xFF00 && c <= 0xFFEF);
    });
}

} // namespace

bool VLDXMLParserDelegate::startTextElement(Open& open, const AffineTransform& entry) {
    using Kind_ = VLDSVGImportText::Kind;
    const std::string_view name = open.name;
    const Kind_ kind = name == "text"                            ? Kind_::text
                       : name == "flowRoot"                      ? Kind_::flowRoot
                       : name == "flowPara" || name == "flowDiv" ? Kind_::flowPara
                       : name == "flowSpan"                      ? Kind_::flowSpan
                                                                 : Kind_::tspan;
    const bool top = kind == Kind_::text || kind == Kind_::flowRoot;
    if (top && !countGraphic())
        return false;
    if (!commonPush(open, entry))
        return false;
    auto element = platform::make<VLDSVGImportText>(kind, false);
    std::vector<std::string> leftOut;
    if (!element->loadFromAttributes(open.attributes, referenceSize, readSettings.pixelScale, &error,
                                     &leftOut))
        return abortWithRecordedError();
    for (const std::string& attribute : leftOut)
        leaveOut(attribute, *svgAttribute(open.attributes, attribute));
    if (name == "tref") {
        const std::string* href = svgLinkAttribute(open.attributes);
        const auto named = href && href->starts_with("#") ? idRecords.find(href->substr(1)) : idRecords.end();
        if (named != idRecords.end() && named->second.characters) {
            if (!element->acceptRawText(*named->second.characters, false, false, &error))
                return abortWithRecordedError();
        } else if (href && href->starts_with("#") && !secondPass) {
            // An element further down the file is known when the drawing is read again.
            needsSecondPass = true;
        }
    }
    if (name == "textPath") {
        const std::string* href = svgLinkAttribute(open.attributes);
        // A textPath without a path still holds its characters: they are left out where it ends.
        element->pathReference = href ? *href : std::string();
        if (const std::string* offset = svgAttribute(open.attributes, "startOffset")) {
            Ref<const platform::ErrorInfo> unread;
            element->pathStartOffsetIsShare = offset->ends_with('%');
            const std::string number =
                element->pathStartOffsetIsShare ? offset->substr(0, offset->size() - 1) : *offset;
            if (!parseSVGLength(&number, std::nullopt, &element->pathStartOffset, &unread,
                                element->pathStartOffsetIsShare ? 1.0 : readSettings.pixelScale))
                leaveOut("startOffset", *offset);
            if (element->pathStartOffsetIsShare)
                element->pathStartOffset /= 100;
        }
    }
    const std::optional<std::string> dominant = textProperty(open, "dominant-baseline", top);
    const std::optional<std::string> alignment = textProperty(open, "alignment-baseline", false);
    element->setBaselines(dominant ? &*dominant : nullptr, alignment ? &*alignment : nullptr);
    if (top) {
        const std::optional<std::string> mode = textProperty(open, "writing-mode", true);
        element->verticalWriting =
            mode && (*mode == "tb" || *mode == "tb-rl" || *mode == "vertical-rl" || *mode == "vertical-lr");
        // Vertical text stands centred on its x.
        static const std::string kCentral = "central";
        if (element->verticalWriting && !dominant)
            element->setBaselines(&kCentral, nullptr);
    }
    if (!top)
        element->parent = openTexts.back().get();
    openTexts.push_back(std::move(element));
    return true;
}

std::optional<std::string> VLDXMLParserDelegate::textProperty(const Open& open, std::string_view name,
                                                              bool fromAncestors) {
    // A copy: a value from a style declaration lives in scratch space the next look-up reuses.
    const std::string* own = ownProperty(open, name);
    if (own && *own != "inherit")
        return *own;
    const bool inherits = own != nullptr;
    // "inherit" takes the parent's value; a text's dominant baseline comes from the groups around it,
    // a span's through its text.
    if (!inherits && !fromAncestors)
        return std::nullopt;
    for (auto it = openElements.rbegin(); it != openElements.rend(); ++it) {
        const std::string* value = ownProperty(*it, name);
        if (value && *value != "inherit")
            return *value;
        if (!fromAncestors && !value)
            break;
    }
    return std::nullopt;
}

void VLDXMLParserDelegate::startRecordingCharacters(const Open& open, IdRecord& record) {
    // The SVG elements whose characters a reference may copy; elements of other vocabularies are none.
    static constexpr std::string_view kCopiedElements[] = {
        "text", "tspan",  "textPath", "a",    "g",        "defs",    "symbol", "switch",
        "rect", "circle", "ellipse",  "line", "polyline", "polygon", "path"};
    if (secondPass || !open.firstOfId ||
        std::find(std::begin(kCopiedElements), std::end(kCopiedElements), open.name) ==
            std::end(kCopiedElements))
        return;
    // Node-held: the record stays where it is as the table grows.
    recordingCharacters.emplace_back(depth, &record.characters.emplace());
}

void VLDXMLParserDelegate::endRecordingCharacters(std::size_t closing) {
    while (!recordingCharacters.empty() && recordingCharacters.back().first >= closing)
        recordingCharacters.pop_back();
}

void VLDXMLParserDelegate::recordCharacters(std::string_view text) {
    // What the records may hold together: nested ids must not make a file's text fill the memory.
    constexpr std::size_t kMostRecordedCharacters = std::size_t{4} << 20;
    for (const auto& [level, record] : recordingCharacters) {
        if (recordedCharacters + text.size() > kMostRecordedCharacters)
            return;
        record->append(text);
        recordedCharacters += text.size();
    }
}

void VLDXMLParserDelegate::textCharacters(std::string_view text) {
    // A text reference holds the characters it names, not its own.
    if (openElements.back().name == "tref")
        return;
    VLDSVGImportText& element = *openTexts.back();
    if (!element.acceptRawText(text, !element.children.empty(), false, &error))
        abortWithRecordedError();
}

bool VLDXMLParserDelegate::endTSpan(const Open& open) {
    if (openTexts.size() < 2) {
        svgTextProcessingError(&error);
        return false;
    }
    Ref<VLDSVGImportText> span = std::move(openTexts.back());
    openTexts.pop_back();
    if (SVGCharacterPlacement lists = characterLists(open.attributes, referenceSize, readSettings.pixelScale);
        !lists.empty())
        spanPlacements[span.get()] = std::make_shared<const SVGCharacterPlacement>(std::move(lists));
    const AffineTransform& t = transformStack.back();
    span->svgFont = styleStack->svgFont();
    span->textGraphicStyle = styleStack->svgGraphicStyleWithTransform(t);
    VLDSVGImportText& parent = *openTexts.back();
    if (std::optional<std::string> own = parent.takeText()) {
        // The characters before the span take the parent's font and style, which the parent gets only at
        // its own end: an anonymous span holds them with the style the parent has now.
        auto before = platform::make<VLDSVGImportText>(VLDSVGImportText::Kind::tspan, false);
        before->text = std::move(*own);
        before->svgFont = styleStack->parentSvgFont();
        before->textGraphicStyle = styleStack->parentSvgGraphicStyle();
        before->setParticipateInPositionDefinition(parent.children.empty());
        parent.pushTSpan(std::move(before));
    }
    parent.pushTSpan(std::move(span));
    return popAttributes(open);
}

bool VLDXMLParserDelegate::endTextGraphic(const Open& open) {
    const std::string* paintOrder = inheritedProperty(open, "paint-order");
    if (!paintOrder || !svgPaintOrderStrokesFirst(*paintOrder))
        return endTextGraphicInPaintOrder(open);
    // The text's graphics are gathered, to be put in stroke first.
    groupStack.push_back({platform::make<VLDGroup>(), {}});
    const bool read = endTextGraphicInPaintOrder(open);
    OpenGroup made = std::move(groupStack.back());
    groupStack.pop_back();
    for (const Ref<VLDGraphic>& graphic : made.members)
        pushGraphic(svgTextStrokedFirst(graphic, [this](VLDGraphic& copy) { giveNewTag(copy); }));
    return read;
}

bool VLDXMLParserDelegate::endTextGraphicInPaintOrder(const Open& open) {
    if (openTexts.empty()) {
        svgTextProcessingError(&error);
        return false;
    }
    Ref<VLDSVGImportText> element = std::move(openTexts.back());
    openTexts.pop_back();
    // The spans' lists are this text's alone, whichever way it ends.
    const SpanPlacements placements = std::exchange(spanPlacements, {});
    const AffineTransform t = transformStack.back();
    element->svgFont = styleStack->svgFont();
    element->textGraphicStyle = styleStack->svgGraphicStyleWithTransform(t);
    if (element->kind() == VLDSVGImportText::Kind::flowRoot) {
        element->moveTextToTrailingSpan();
        endTextGraphicWithFlowRoot(*element);
        return popAttributes(open);
    }
    // A definition's plain text of no size of its own takes the size of the use that draws it.
    const bool sizeFromUse =
        !defsHold.empty() && element->children.empty() && !ownProperty(open, "font-size") && !secondPass;
    element->moveTextToTrailingSpan();
    if (std::any_of(element->children.begin(), element->children.end(),
                    [](const Ref<VLDSVGImportText>& child) { return child->pathReference.has_value(); }))
        return endTextGraphicOnPath(*element, open) && popAttributes(open);
    const std::optional<SVGCharacterPlacement> placement =
        characterPlacement(open.attributes, referenceSize, readSettings.pixelScale);
    if (element->children.empty() && placement)
        return endTextGraphicByCharacter(*element, *placement, open) && popAttributes(open);
    const bool spansPlaceCharacters = std::any_of(placements.begin(), placements.end(), [](const auto& span) {
        return placesCharactersOnTheirOwn(*span.second);
    });
    if ((placement || spansPlaceCharacters) && !sizeFromUse && !element->verticalWriting) {
        bool handled = false;
        const bool read = !placement && endTextGraphicBySpans(*element, placements, open, &handled);
        if (handled)
            return read && popAttributes(open);
        const SVGCharacterPlacement own =
            characterLists(open.attributes, referenceSize, readSettings.pixelScale);
        return endTextGraphicAcrossSpans(*element, own, placements, open) && popAttributes(open);
    }
    std::vector<Ref<VLDSVGImportText>> pieces = element->loadNeededIndividualTextElements(false);
    if (pieces.empty())
        pieces.push_back(element);
    // Vertical text of letters is their line turned down the page; ideographs, which stand upright in
    // it, are left on a line.
    const Ref<const platform::AttributedString> content = element->textContent(false);
    if (element->verticalWriting && content && !holdsUprightCharacters(content->string()))
        for (const Ref<VLDSVGImportText>& piece : pieces)
            piece->textAngle += std::numbers::pi / 2;
    if (sizeFromUse)
        readingInheritedTextSize = InheritedTextSize{element->svgFont->pointSize(), {}};
    for (const Ref<VLDSVGImportText>& piece : pieces)
        endTextGraphicWithImportText(*piece, open);
    readingInheritedTextSize.reset();
    return popAttributes(open);
}

bool VLDXMLParserDelegate::endTextGraphicBySpans(VLDSVGImportText& element, const SpanPlacements& placements,
                                                 const Open& open, bool* handled) {
    // Only spans that stand where their own x and y put them can each be read alone; text between them that
    // is only white space shows nothing.
    const auto blank = [](VLDSVGImportText& span) {
        const Ref<const platform::AttributedString> content =
            span.children.empty() ? span.textContent(false) : nullptr;
        return content && content->string().find_first_not_of(u" \t\n\r") == std::u16string::npos;
    };
    for (const Ref<VLDSVGImportText>& child : element.children) {
        const bool placed = child->children.empty() && (child->mask & VLDSVGImportText::kOwnX) &&
                            (child->mask & VLDSVGImportText::kOwnY);
        if (!placed && !blank(*child))
            return false;
    }
    *handled = true;
    Open unnamed = open;
    std::erase_if(unnamed.attributes, [](const auto& attribute) { return attribute.first == "id"; });
    for (const Ref<VLDSVGImportText>& child : element.children) {
        if (blank(*child))
            continue;
        const auto placement = placements.find(child.get());
        if (placement == placements.end() || !placesCharactersOnTheirOwn(*placement->second))
            endTextGraphicWithImportText(*child, unnamed);
        else if (!endTextGraphicByCharacter(*child, *placement->second, unnamed))
            return false;
        if (error)
            return false;
    }
    return true;
}

bool VLDXMLParserDelegate::endTextGraphicByCharacter(VLDSVGImportText& element,
                                                     const SVGCharacterPlacement& placement,
                                                     const Open& open) {
    const Ref<const platform::AttributedString> content = element.textContent(false);
    if (!content || content->length() == 0)
        return true;
    const platform::TextAttributes attributes = content->attributesAtIndex(0);
    const VLDSVGFont font = element.getSVGFont() ? *element.getSVGFont() : styleStack->svgFont();
    // The runs are text areas of one group, which carries the element's id.
    Open unnamed = open;
    std::erase_if(unnamed.attributes, [](const auto& attribute) { return attribute.first == "id"; });
    groupStack.push_back({platform::make<VLDGroup>(), {}});
    const std::vector<std::u16string> chars = svgCodePoints(content->string());
    Point pen{element.getXCoordinate(), element.getYCoordinate()};
    // An absolute x or y starts a chunk, laid out on its own: no kerning across its start.
    const auto startsChunk = [&](std::size_t k) { return k < placement.x.size() || k < placement.y.size(); };
    const auto width = [&](std::size_t from, std::size_t to) {
        std::u16string part;
        for (std::size_t j = from; j < to; ++j)
            part += chars[j];
        return svgMeasureAttributedString(platform::AttributedString(part, attributes)).width;
    };
    // How far from the start of its chunk character k starts when the chunk is laid out whole: the text up
    // to and with it, less its own width, so that the kerning of the pair before it counts; a character
    // that starts the next chunk stands at the end of this one.
    const auto naturalStart = [&](std::size_t chunk, std::size_t k) {
        if (k > chunk && startsChunk(k))
            return width(chunk, k);
        return width(chunk, k + 1) - width(k, k + 1);
    };
    // A run: a character placed on its own and those after it that are not. A chunk is anchored whole, by
    // how far its runs reach along the line; vertical text anchors each run that starts with an x.
    const bool vertical = element.verticalWriting;
    struct CharacterRun {
        std::u16string text;
        Point start;
        double turn = 0;
        std::size_t chunk = 0;
        bool startsWithX = false;
    };
    std::vector<CharacterRun> runs;
    std::vector<SVGTextChunk> chunks;
    const double trailing = attributes.number(platform::kKernAttributeName);
    std::size_t chunk = 0;
    for (std::size_t i = 0; i < chars.size();) {
        if (i < placement.x.size())
            pen.x = placement.x[i];
        if (i < placement.y.size())
            pen.y = placement.y[i];
        if (i < placement.dx.size())
            pen.x += placement.dx[i];
        if (i < placement.dy.size())
            pen.y += placement.dy[i];
        if (chunks.empty() || startsChunk(i)) {
            chunk = i;
            chunks.push_back(
                {pen.x, pen.x, vertical ? 0 : font.svgTextAnchor, i < placement.x.size(), trailing});
        }
        CharacterRun run{chars[i], pen, placement.turn(i), chunks.size() - 1, i < placement.x.size()};
        std::size_t next = i + 1;
        while (next < chars.size() && !placement.placesCharacter(next))
            run.text += chars[next++];
        // Only runs followed by another need their advance, unless the chunk is anchored.
        if (next < chars.size() || chunks.back().anchor != 0) {
            const double reach = next < chars.size() ? naturalStart(chunk, next) : width(chunk, next);
            pen.x += chars.size() <= kLongestKernedPlacement
                         ? reach - naturalStart(chunk, i)
                         : svgMeasureAttributedString(platform::AttributedString(run.text, attributes)).width;
            chunks.back().to = pen.x;
        }
        i = next;
        if (run.text.find_first_not_of(u" ") != std::u16string::npos)
            runs.push_back(std::move(run));
    }
    const std::vector<double> shifts = svgChunkShifts(chunks);
    bool counted = true;
    for (std::size_t k = 0; k < runs.size() && counted; ++k) {
        const CharacterRun& run = runs[k];
        counted = endCharacterRun(run.text, {run.start.x - shifts[run.chunk], run.start.y}, run.turn, font,
                                  vertical && run.startsWithX, element.textGraphicStyle, unnamed);
    }
    return endCharacterPieces(open, counted);
}

bool VLDXMLParserDelegate::endCharacterRun(const std::u16string& run, Point start, double turn,
                                           const VLDSVGFont& font, bool keepsAnchor,
                                           const Ref<VLDSVGGraphicStyle>& style, const Open& open) {
    const bool counted = groupStack.back().members.empty() || countGraphic();
    auto piece = platform::make<VLDSVGImportText>(VLDSVGImportText::Kind::text, true);
    piece->text = platform::utf8FromUtf16(run);
    piece->textStartPosition = start;
    piece->mask = VLDSVGImportText::kOwnX | VLDSVGImportText::kOwnY;
    piece->textAngle = turn;
    piece->svgFont = font;
    // A run stands where its chunk's anchor put it, unless it keeps the anchor for itself.
    if (!keepsAnchor)
        piece->svgFont->svgTextAnchor = 0;
    piece->textGraphicStyle = style;
    endTextGraphicWithImportText(*piece, open);
    return counted;
}

bool VLDXMLParserDelegate::endCharacterPieces(const Open& open, bool counted) {
    OpenGroup made = std::move(groupStack.back());
    groupStack.pop_back();
    if (!counted)
        return false;
    if (made.members.size() == 1) {
        loadGraphicTag(*made.members.front(), open);
        pushGraphic(made.members.front());
    } else if (!made.members.empty()) {
        for (const Ref<VLDGraphic>& member : made.members)
            giveNewTag(*member);
        made.group->setGroupEdit(kGroupEditFixed);
        made.group->setGroupArray(std::move(made.members));
        loadGraphicTag(*made.group, open);
        pushGraphic(made.group);
    }
    return true;
}

bool VLDXMLParserDelegate::endFlowRegion(const Open& open) {
    if (groupStack.empty() || openTexts.empty())
        return svgParseError(&error);
    OpenGroup ended = std::move(groupStack.back());
    groupStack.pop_back();
    if (!ended.members.empty()) {
        ended.group->setGroupArray(std::move(ended.members));
        if (open.name == "flowRegionExclude")
            openTexts.back()->pushFlowExclude(ended.group);
        else
            openTexts.back()->pushFlowRegion(ended.group);
    }
    return popAttributes(open);
}

void VLDXMLParserDelegate::placeTextArea(const Ref<VLDTextArea>& area, const VLDSVGFont& font,
                                         const Open& open) {
    area->setFontConversionRecord(font.fontConversionRecord);
    loadGraphicTag(*area, open);
    pushGraphic(area);
    if (readingInheritedTextSize)
        inheritedTextSizes[area.get()] = *readingInheritedTextSize;
}

void VLDXMLParserDelegate::endTextGraphicWithImportText(VLDSVGImportText& piece, const Open& open) {
    const AffineTransform t = transformStack.back();
    const VLDSVGFont font = piece.getSVGFont() ? *piece.getSVGFont() : styleStack->svgFont();
    if (font.embeddedFont) {
        if (piece.children.empty()) {
            endTextGlyphs(piece, *font.embeddedFont, font, t, open);
            return;
        }
        piece.moveTextToTrailingSpan();
        for (const Ref<VLDSVGImportText>& child : piece.children) {
            const VLDSVGFont* own = child->getSVGFont();
            if (own && own->embeddedFont && !endTextGlyphs(*child, *own->embeddedFont, *own, t, open))
                break;
        }
        return;
    }
    const Ref<const platform::AttributedString> content = piece.textContent(false);
    if (!content || content->length() == 0)
        return;
    TransformShape shape = shapeOf(t);
    const bool freeMode = shape.skews || (shape.rotates && shape.uneven);
    const AffineTransform place = freeMode ? AffineTransform() : t;
    if (freeMode)
        shape = {};
    Rect box = piece.textBounds(false);
    Point p = piece.getTextPosition();
    box.origin = place.transformPoint(box.origin);
    p = place.transformPoint(p);
    if (readingInheritedTextSize)
        readingInheritedTextSize->anchor = p;

    const bool oneRow = !piece.nRows || *piece.nRows <= 1;
    double rowAdvance = piece.averageRowAdvance;
    Ref<platform::MutableAttributedString> text = content->mutableCopy();
    if (freeMode && svgTextPaintsAnyRun(*text)) {
        svgStripTextPaints(*text);
        readerWarnings.emplace_back("text: a gradient or pattern on skewed text is drawn in its colour");
    }
    // A transform that scales evenly scales the text's sizes, and so its advance between rows.
    const double scale = shape.uneven ? 1.0 : std::sqrt(std::fabs(place.determinant()));
    if (std::fabs(scale - 1) > kSmallestFontScale && scale > kSmallestFontScale) {
        svgScaleTextSizes(*text, scale);
        box.size.width *= scale;
        box.size.height *= scale;
        rowAdvance *= scale;
    }
    const Ref<const platform::Font> first = firstFont(*text);
    const double pointSize = first ? first->pointSize() : VLDSVGFont::kDefaultFontSize;
    // A chunk is anchored by the element of its first character.
    const VLDSVGFont* leading = piece.children.empty() ? nullptr : piece.children.front()->getSVGFont();
    const int anchor = leading ? leading->svgTextAnchor : font.svgTextAnchor;
    const auto paragraph = [&](double lineSpacing) {
        auto style = platform::make<platform::MutableParagraphStyle>();
        style->setAlignment(anchor == 1   ? platform::TextAlignment::center
                            : anchor == 2 ? platform::TextAlignment::right
                                          : platform::TextAlignment::left);
        style->setLineSpacing(lineSpacing);
        text->addAttribute(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(style),
                           platform::makeRange(0, text->length()));
    };
    paragraph(0);
    auto area = platform::make<VLDTextArea>();
    area->setVLDContents(text);
    copyOverlines(piece, *area);
    const double padding = area->lineFragmentPadding();
    // The anchor takes the width of the line as it is laid out whole, kerning and spaces between its
    // spans included, not the sum of the spans' own widths.
    const platform::Size unwrapped = svgMeasureAttributedString(*text);
    const double textWidth = piece.children.empty() ? box.size.width : unwrapped.width;
    // The letter spacing after the last character moves nothing that shows: the anchor leaves it out.
    const double anchoredWidth = textWidth - trailingSpacing(*text);
    double extra =
        oneRow ? std::clamp(2 * padding, kLeastExtraWidth, std::max(kLeastExtraWidth, 2 * pointSize)) : 0;
    double rotation = 0;
    const bool turned = shape.rotates || std::fabs(piece.textAngle) > kNoAngle;
    if (!turned && !shape.uneven) {
        const double shift = anchor == 2 ? anchoredWidth : anchor == 1 ? anchoredWidth / 2 : 0;
        box.origin.x -= shift;
        p.x -= shift;
    } else if (!turned) {
        if (std::fabs(shape.sx - 1) > kUniformSlack || std::fabs(shape.sy - 1) > kUniformSlack) {
            area->setXStretch(shape.sx);
            area->setYStretch(shape.sy);
        }
    } else {
        rotation = signedHalfTurnAngle((shape.rotates ? shape.rotation : 0) + piece.textAngle);
        if (std::fabs(rotation) <= kNoAngle)
            rotation = 0;
        const double w = anchor == 2 ? -anchoredWidth : anchor == 1 ? -anchoredWidth / 2 : 0;
        box.origin.x += w * std::cos(rotation);
        box.origin.y += w * std::sin(rotation);
        p.x += w * std::cos(rotation);
        p.y += w * std::sin(rotation);
    }
    box.size.width += extra;
    area->setHiddenBounds(box);
    // Rows end where the file ends them: measured unwrapped, the box holds the longest. A text area
    // outside a drawing window lays out no wider than a new text would be, so rows wider than that are
    // measured on their own.
    platform::Size used = area->requiredSize(kUnlimited);
    if (unwrapped.width + 2 * padding + 1 > used.width)
        used = {unwrapped.width + 2 * padding + 1, unwrapped.height};
    // A little taller than the rows: bounds stored with fewer digits must still hold the last row.
    const double fileHeight = box.size.height;
    box.size.height = std::max(box.size.height, used.height + kStoredHeightSlack);
    box.size.width = extra + used.width + kUsedWidthSlack;
    area->setHiddenBounds(box);
    if (rotation != 0)
        area->setRotationRadians(rotation);

    const double advance = rowAdvance;
    const double natural = first ? first->defaultLineHeight() : 0;
    const bool apart = !oneRow && advance > 1 && first && advance - natural > kRowSlack;
    const bool closer =
        !oneRow && first && natural - advance > kRowSlack && natural - advance < kMostCutRowShare * natural;
    if (apart || closer) {
        // Baselines land on the rows: what the advance adds to a line is the spacing, and rows closer than
        // the font's lines are cut to their distance. Far apart rows, beyond 1.9 line heights, are the
        // common case; nearer ones are spaced the same way.
        if (apart)
            paragraph(advance - natural);
        else
            cutRowsAfterTheFirst(*text, advance);
        area->setVLDContents(text);
        const platform::Size laidOut = area->requiredSize(box.size.width);
        box.size.height = std::max(apart ? box.size.height : fileHeight, laidOut.height + kStoredHeightSlack);
        area->setHiddenBounds(box);
    }
    // The area lays its text out in its box shrunk by its stretch: the box holds the stretched text.
    box.size.width *= VLDTextAreaStretch(*area).xStretch();
    box.size.height *= VLDTextAreaStretch(*area).yStretch();
    area->setHiddenBounds(box);
    const double rise = firstRise(*text);
    if (!freeMode) {
        Point g = VLDTextAreaGlyphMeasures(*area).lineStartOrigin();
        g.y += rise;
        if (rotation != 0) {
            const Point c = VLDTextAreaTurn(*area).centerTextArea();
            const double dx = g.x - c.x;
            const double dy = g.y - c.y;
            g = {c.x + dx * std::cos(rotation) - dy * std::sin(rotation),
                 c.y + dx * std::sin(rotation) + dy * std::cos(rotation)};
        }
        if (std::fabs(VLDTextAreaStretch(*area).xStretch() - 1) > 0.04 ||
            std::fabs(VLDTextAreaStretch(*area).yStretch() - 1) > 0.04)
            g = {box.origin.x + (g.x - box.origin.x) * VLDTextAreaStretch(*area).xStretch(),
                 box.origin.y + (g.y - box.origin.y) * VLDTextAreaStretch(*area).yStretch()};
        box.origin.x += p.x - g.x;
        box.origin.y += p.y - g.y;
        area->setHiddenBounds(box);
        bool painted = false;
        if (!placePaintedText(area, font, open, &painted)) {
            abortWithRecordedError();
            return;
        }
        if (!painted) {
            if (svgTextPaintsAnyRun(*text)) {
                svgStripTextPaints(*text);
                area->setVLDContents(text);
            }
            if (!defsHold.empty() && piece.children.empty())
                if (const VLDSVGGraphicStyle* style = piece.getTextGraphicStyle())
                    definitionTextStyles[area.get()] = Ref<const VLDSVGGraphicStyle>::retaining(style);
            placeTextArea(area, font, open);
        }
        return;
    }
    // Skewed text: the area sits at the origin inside a free-transform group that carries the transform.
    box.origin = {-box.size.width / 2, -box.size.height / 2};
    area->setHiddenBounds(box);
    const Point g = VLDTextAreaGlyphMeasures(*area).lineStartOrigin() + Point{0, rise};
    area->setFontConversionRecord(font.fontConversionRecord);
    giveNewTag(*area);
    auto group = platform::make<VLDFreeTransformInteractive>();
    group->setGroupArray({area});
    group->setGraphicTransform(VLDAffineTrans(t));
    AffineTransform linear = t;
    auto m = linear.transformStruct();
    m.tX = 0;
    m.tY = 0;
    linear.setTransformStruct(m);
    const Point target = t.transformPoint(p);
    const Point at = linear.transformPoint(g);
    loadGraphicTag(*group, open);
    group->setHiddenBounds(group->generateHiddenBounds());
    // The move's caches follow it, or the group keeps the bounds, and the area the box, it had at the origin.
    const Point vector{target.x - at.x, target.y - at.y};
    group->moveBy(vector);
    group->didMoveWithVector(vector);
    pushGraphic(group);
}

bool VLDXMLParserDelegate::endTextGlyphs(VLDSVGImportText& piece, const VLDSVGEmbeddedFont& font,
                                         const VLDSVGFont& state, const AffineTransform& t,
                                         const Open& open) {
    if (piece.rawInputString.empty() && !piece.text)
        return true;
    const std::u16string codes = platform::utf16FromUtf8(piece.text ? *piece.text : piece.rawInputString);
    if (codes.empty())
        return true;
    const Ref<VLDSVGGraphicStyle> style = piece.getTextGraphicStyle()
                                              ? piece.getTextGraphicStyle()->copy()
                                              : styleStack->svgGraphicStyleWithTransform(t);
    Point pen = piece.getTextPosition();
    std::vector<Ref<VLDGraphic>> glyphs;
    std::size_t made = 0;
    std::size_t i = 0;
    while (i < codes.size()) {
        if (made < piece.xPositions.size())
            pen.x = piece.xPositions[made];
        const std::size_t offered = std::min(kLongestGlyphMatch, codes.size() - i);
        auto path = platform::BezierPath::path();
        std::optional<std::string> glyphName;
        std::size_t used = 0;
        for (std::size_t n = offered; n >= 1 && used == 0; --n) {
            std::size_t count = n;
            if (font.scaledPathWithChars(codes.data() + i, t, &count, *path, &pen, &glyphName))
                used = count;
        }
        if (used == 0) {
            used = 1;
            if (!font.scaledMissingGlyphPath(&pen, t, *path))
                pen.x += font.advanceX();
        }
        i += used;
        ++made;
        if (path->isEmpty())
            continue;
        if (!countGraphic())
            return false;
        auto bezier = platform::make<VLDBezier>(style, nullptr, nullptr);
        bezier->setBezPath(path);
        if (glyphName)
            bezier->setNameGraphic(*glyphName);
        glyphs.push_back(bezier);
    }
    if (glyphs.empty())
        return true;
    // A gradient or pattern runs across the glyphs of the text as across one shape.
    if (!style->svgStyleURI().empty() || !style->svgStrokeURI().empty()) {
        platform::Rect box = glyphs.front()->bezPath()->bounds();
        for (const Ref<VLDGraphic>& glyph : glyphs)
            box = platform::unionRect(box, glyph->bezPath()->bounds());
        const Ref<const platform::BezierPath> boxPath = platform::BezierPath::pathWithRect(box);
        for (Ref<VLDGraphic>& glyph : glyphs) {
            Ref<VLDGraphic> strokePainter;
            if (!paintGraphic(*glyph, *style, &strokePainter, nullptr, boxPath))
                return false;
            if (strokePainter)
                glyph = svgWithStrokePainter(glyph, strokePainter);
        }
    }
    if (glyphs.size() == 1) {
        glyphs.front()->setFontConversionRecord(state.fontConversionRecord);
        loadGraphicTag(*glyphs.front(), open);
        pushGraphic(glyphs.front());
        return true;
    }
    for (const Ref<VLDGraphic>& glyph : glyphs)
        giveNewTag(*glyph);
    auto group = platform::make<VLDGroup>();
    group->setGroupArray(std::move(glyphs));
    group->setFontConversionRecord(state.fontConversionRecord);
    loadGraphicTag(*group, open);
    pushGraphic(group);
    return true;
}

namespace {

// The outline of a flow region or an excluded shape: its members' paths, one subpath each. A member
// without a path of its own (an image, a text) counts by its bounds, and approximate says so.
void appendRegionOutline(const VLDGraphic& graphic, platform::BezierPath& outline, bool* approximate) {
    if (const auto* group = dynamic_cast<const VLDGroup*>(&graphic)) {
        for (const Ref<VLDGraphic>& member : group->groupArray())
            appendRegionOutline(*member, outline, approximate);
        return;
    }
    const Ref<platform::BezierPath> path = graphic.bezPath();
    if (path && !path->isEmpty()) {
        outline.appendPath(*path);
        return;
    }
    const Rect box = graphic.hiddenBounds();
    if (box.size.width > 0 && box.size.height > 0) {
        outline.appendRect(box);
        *approximate = true;
    }
}

// A region of one rectangle, turned or not, which a text area's own box holds.
bool isBoxRegion(const VLDGraphic& region) {
    const auto* group = dynamic_cast<const VLDGroup*>(&region);
    if (!group || group->groupArray().size() != 1)
        return false;
    const VLDGraphic* member = group->groupArray().front().get();
    return dynamic_cast<const VLDRectangle*>(member) || dynamic_cast<const VLDRotatedRect*>(member);
}

// What of outline lies outside hole: its common part with a box around both that has the hole cut out.
// A hole that reaches over the outline's edge leaves no edge of its own along it, where lines would
// take the two edges for a touch from outside.
Ref<platform::BezierPath> outsideOf(const platform::BezierPath& outline, const platform::BezierPath& hole) {
    constexpr double kAroundMargin = 10;
    auto complement = platform::BezierPath::path();
    complement->appendRect(platform::insetRect(platform::unionRect(outline.bounds(), hole.bounds()),
                                               -kAroundMargin, -kAroundMargin));
    complement->appendPath(hole);
    complement->setWindingRule(platform::WindingRule::evenOdd);
    return intersectWithPath(outline, complement.get());
}

// The subpaths of path, each a path of its own, and the signed area its flattened outline encloses.
std::vector<std::pair<Ref<platform::BezierPath>, double>>
subpathsWithAreas(const platform::BezierPath& path) {
    std::vector<std::pair<Ref<platform::BezierPath>, double>> parts;
    for (Ref<platform::BezierPath>& part : breakApartMoveTos(path.copy()))
        // A stray move outlines nothing.
        if (part->elementCount() >= 2)
            parts.emplace_back(std::move(part), 0.0);
    for (auto& [part, area] : parts)
        area = signedOutlineArea(*part->flattenedPath());
    return parts;
}

// The region's holes run against its largest outline, so that they stay holes under either winding
// rule: a stored path keeps no rule of its own.
Ref<platform::BezierPath> holesAgainstOutline(const platform::BezierPath& shape) {
    auto parts = subpathsWithAreas(shape);
    if (parts.size() < 2)
        return shape.copy();
    const auto largest = std::max_element(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
        return std::fabs(a.second) < std::fabs(b.second);
    });
    const bool turn = largest->second > 0;
    auto oriented = platform::BezierPath::path();
    for (auto it = parts.begin(); it != parts.end(); ++it)
        oriented->appendPath(it != largest && (it->second > 0) == turn ? *it->first->reversedPath()
                                                                       : *it->first);
    return oriented;
}

} // namespace

void VLDXMLParserDelegate::endTextGraphicInFlowRegions(VLDSVGImportText& root,
                                                       const Ref<const platform::AttributedString>& content,
                                                       const VLDSVGFont& font) {
    bool approximate = false;
    std::vector<Ref<platform::BezierPath>> holes;
    for (const Ref<VLDGraphic>& exclude : root.flowExcludes()) {
        auto outline = platform::BezierPath::path();
        appendRegionOutline(*exclude, *outline, &approximate);
        if (!outline->isEmpty())
            holes.push_back(outline);
    }
    // The regions' shapes are not drawn: each holds its share of the text, which runs on from one region
    // into the next through links, as text flows through linked text areas.
    auto unseen = platform::make<VLDMutableGraphicStyle>();
    unseen->setDrawsFill(false);
    unseen->setDrawsLine(false);
    unseen->setVLDWindingRule(kWindingRuleEvenOdd);
    std::vector<Ref<VLDGraphic>> shapes;
    std::vector<Ref<VLDTextArea>> areas;
    // Each shape of a flowRegion is a region of its own: the text fills them in the order they stand,
    // one after the other, rather than running each line across all of them.
    std::vector<const VLDGraphic*> parts;
    for (const Ref<VLDGraphic>& region : root.flowRegions()) {
        if (const auto* group = dynamic_cast<const VLDGroup*>(region.get())) {
            for (const Ref<VLDGraphic>& member : group->groupArray())
                parts.push_back(member.get());
        } else {
            parts.push_back(region.get());
        }
    }
    for (const VLDGraphic* region : parts) {
        auto outline = platform::BezierPath::path();
        appendRegionOutline(*region, *outline, &approximate);
        if (outline->isEmpty())
            continue;
        Ref<platform::BezierPath> shape = outline;
        for (const Ref<platform::BezierPath>& hole : holes) {
            shape = outsideOf(*shape, *hole);
            if (!shape)
                break;
        }
        if (!shape) {
            readerWarnings.emplace_back("flowRegionExclude: a region wholly excluded holds no text");
            continue;
        }
        shape = holesAgainstOutline(*shape);
        shape->setWindingRule(platform::WindingRule::evenOdd);
        if (!countGraphic())
            return;
        auto host = platform::make<VLDBezier>(unseen, nullptr, nullptr);
        host->setBezPath(shape);
        giveNewTag(*host);
        auto area = platform::make<VLDTextArea>();
        area->setHiddenBounds(host->hiddenBounds());
        area->setHiddenBoundsValid(true);
        area->setFontConversionRecord(font.fontConversionRecord);
        area->textChain().setAllowTextLink(true);
        giveNewTag(*area);
        area->setContainingGraphicO(host.get());
        area->setContainingGraphicTagString(host->graphicTagString());
        host->registerConnectionFromGraphic(*area);
        shapes.push_back(host);
        areas.push_back(area);
    }
    if (areas.empty())
        return;
    areas.front()->setVLDContents(content);
    copyOverlines(root, *areas.front());
    std::vector<Ref<VLDGraphic>> links;
    for (std::size_t i = 0; i + 1 < areas.size(); ++i) {
        // Tagged before it joins the two, which list it by its tag.
        auto link = platform::make<VLDTextLinkPath>();
        giveNewTag(*link);
        if (VLDTextLinkPath::linkTextAreas(*areas[i], *areas[i + 1], link))
            links.push_back(link);
    }
    areas.front()->textChain().fullReflowText();
    if (approximate)
        readerWarnings.emplace_back("flowRegion: text flows in the bounds of a shape that has no outline");
    const TransformShape shape = shapeOf(transformStack.back());
    if (shape.rotates || shape.skews || shape.uneven)
        readerWarnings.emplace_back("flowRoot: text flowed in turned, slanted or unevenly scaled regions is "
                                    "set upright, unstretched");
    // Each text right above the shape it lives in, as a layer keeps them.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        pushGraphic(shapes[i]);
        pushGraphic(areas[i]);
    }
    for (const Ref<VLDGraphic>& link : links)
        pushGraphic(link);
}

void VLDXMLParserDelegate::endTextGraphicWithFlowRoot(VLDSVGImportText& root) {
    Ref<const platform::AttributedString> content = root.textContent(false);
    if (!content || content->length() == 0)
        return;
    const VLDSVGFont font = root.svgFont ? *root.svgFont : styleStack->svgFont();
    const TransformShape shape = shapeOf(transformStack.back());
    // The regions come in scaled by the transform: an even scaling scales the text's sizes with them.
    const double scale = shape.uneven ? 1.0 : std::sqrt(std::fabs(transformStack.back().determinant()));
    if (std::fabs(scale - 1) > kSmallestFontScale && scale > kSmallestFontScale) {
        const Ref<platform::MutableAttributedString> scaled = content->mutableCopy();
        svgScaleTextSizes(*scaled, scale);
        content = scaled;
    }
    const std::vector<Ref<VLDGraphic>>& regions = root.flowRegions();
    if (!regions.empty() &&
        (regions.size() > 1 || !root.flowExcludes().empty() || !isBoxRegion(*regions.front()))) {
        endTextGraphicInFlowRegions(root, content, font);
        return;
    }
    Rect box = root.textBounds(false);
    const double width = box.size.width;
    auto area = platform::make<VLDTextArea>();
    area->setVLDContents(content);
    area->setFontConversionRecord(font.fontConversionRecord);
    if (const VLDRotatedRect* rotated = root.flowRotatedRect()) {
        const Point centre = rotated->centerRotatedRect();
        const double w = rotated->widthRotatedRect();
        const double h = rotated->heightRotatedRect();
        box = platform::makeRect(centre.x - w / 2, centre.y - h / 2, w, h);
        area->setRotationRadians(rotated->angleRotatedRect());
    } else if (!shape.rotates && !shape.skews) {
        box.origin.x -= 5;
        box.size.width = width + 5;
    }
    area->setHiddenBounds(box);
    const platform::Size needed = area->requiredSize(box.size.width);
    if (needed.height > box.size.height)
        box.size.height = needed.height;
    area->setHiddenBounds(box);
    pushGraphic(area);
}

// ---- Fonts of the file

void VLDXMLParserDelegate::startEmbeddedFontElement(Open& open) {
    const std::string_view name = open.name;
    if (name == "font") {
        openFont = platform::make<VLDSVGEmbeddedFont>();
        openFont->loadFromAttributes(open.attributes);
        open.kind = Kind::embeddedFont;
        return;
    }
    if (!openFont)
        return;
    if (name == "font-face") {
        auto face = platform::make<VLDSVGFontFace>();
        if (!face->loadFromAttributes(open.attributes, &error)) {
            abortWithRecordedError();
            return;
        }
        openFont->setFontFace(face);
        return;
    }
    auto glyph = platform::make<VLDSVGGlyph>();
    Ref<const platform::ErrorInfo> glyphError;
    if (!glyph->loadFromAttributes(open.attributes, &glyphError)) {
        if (!glyphError)
            return; // more characters than a glyph holds: that glyph is left out
        fail(glyphError);
        return;
    }
    if (name == "missing-glyph")
        openFont->setMissingGlyph(glyph);
    else if (!openFont->addGlyph(glyph))
        fail(&svgFontError);
}

void VLDXMLParserDelegate::endEmbeddedFont() {
    if (openFont && !secondPass && !openFont->name().empty())
        embeddedFonts.push_back(openFont);
    openFont = nullptr;
}
