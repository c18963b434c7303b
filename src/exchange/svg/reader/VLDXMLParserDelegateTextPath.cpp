// Text along a path: each character a text area of its own, set along the path at its advance and
// turned with the path there, as text on a path draws.
#include "exchange/svg/reader/VLDXMLParserDelegate.h"

#include "exchange/svg/reader/VLDSVGImportText.h"
#include "geometry/SegmentList.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::AffineTransform;
using platform::Point;
using platform::Ref;

namespace {

// Texts longer than this measure each character alone: measuring every prefix would cost the square of
// their length.
constexpr std::size_t kLongestKernedPathText = 512;

// Where each character starts from the first one's start, and (last) where the text ends: measured as
// prefixes, so that pair kerning counts. A space ending a prefix takes the width it has between two
// letters, as a line's measure leaves it off its end.
std::vector<double> pathAdvances(const std::vector<std::u16string>& chars,
                                 const platform::TextAttributes& attributes) {
    const auto width = [&](const std::u16string& text) {
        return svgMeasureAttributedString(platform::AttributedString(text, attributes)).width;
    };
    const double space = width(u"x x") - width(u"xx");
    std::vector<double> starts{0};
    std::u16string prefix;
    const bool kerned = chars.size() <= kLongestKernedPathText;
    for (const std::u16string& c : chars) {
        if (kerned)
            prefix += c;
        if (c == u" ")
            starts.push_back(starts.back() + space);
        else if (kerned)
            starts.push_back(width(prefix));
        else
            starts.push_back(starts.back() + width(c));
    }
    return starts;
}

} // namespace

bool VLDXMLParserDelegate::endTextGraphicOnPath(VLDSVGImportText& element, const Open& open) {
    // The pieces are text areas of one group, which carries the element's id.
    Open unnamed = open;
    std::erase_if(unnamed.attributes, [](const auto& attribute) { return attribute.first == "id"; });
    groupStack.push_back({platform::make<VLDGroup>(), {}});
    // The path is read in drawing space; the characters are placed in the text's own.
    AffineTransform toText = transformStack.back();
    const bool invertible = toText.invert();
    const VLDSVGFont fallbackFont = element.getSVGFont() ? *element.getSVGFont() : styleStack->svgFont();
    Point pen{element.getXCoordinate(), element.getYCoordinate()};
    bool counted = true;
    const auto place = [&](const VLDSVGImportText& span, std::u16string run, Point at, double turn) {
        if (!groupStack.back().members.empty() && !countGraphic())
            return false;
        auto piece = platform::make<VLDSVGImportText>(VLDSVGImportText::Kind::text, true);
        piece->text = platform::utf8FromUtf16(run);
        piece->textStartPosition = at;
        piece->mask = VLDSVGImportText::kOwnX | VLDSVGImportText::kOwnY;
        piece->textAngle = turn;
        piece->svgFont = span.getSVGFont() ? *span.getSVGFont() : fallbackFont;
        piece->svgFont->svgTextAnchor = 0;
        piece->textGraphicStyle = span.textGraphicStyle ? span.textGraphicStyle : element.textGraphicStyle;
        endTextGraphicWithImportText(*piece, unnamed);
        return true;
    };
    for (const Ref<VLDSVGImportText>& child : element.children) {
        const Ref<const platform::AttributedString> content = child->textContent(false);
        if (!content || content->length() == 0 || !counted)
            continue;
        const std::u16string& string = content->string();
        const bool blank = string.find_first_not_of(u" ") == std::u16string::npos;
        const platform::TextAttributes attributes = content->attributesAtIndex(0);
        if (!child->pathReference) {
            // Text beside a path goes on from where the path's text ended.
            if (!blank)
                counted = place(*child, string, pen, 0);
            pen.x += svgMeasureAttributedString(*content).width;
            continue;
        }
        const VLDGraphic* target =
            child->pathReference->empty() ? nullptr : linkObject(*child->pathReference);
        const Ref<platform::BezierPath> drawn = target ? target->bezPath() : nullptr;
        if (!drawn || drawn->isEmpty() || !invertible) {
            readerWarnings.push_back("textPath: text along a missing path is left out");
            continue;
        }
        const Ref<platform::BezierPath> path = drawn->copy();
        path->transformUsing(toText);
        const SegmentList segments = segmentsOfPath(path.get());
        const double length = totalLengthOfSegments(segments);
        if (!(length > 0))
            continue;
        const std::vector<std::u16string> chars = svgCodePoints(string);
        const std::vector<double> starts = pathAdvances(chars, attributes);
        double start =
            child->pathStartOffsetIsShare ? child->pathStartOffset * length : child->pathStartOffset;
        const VLDSVGFont* font = child->getSVGFont();
        const int anchor = font ? font->svgTextAnchor : fallbackFont.svgTextAnchor;
        start -= anchor == 2 ? starts.back() : anchor == 1 ? starts.back() / 2 : 0;
        // A shifted baseline moves the characters off the path, square to it.
        const VLDSVGFont& spanFont = font ? *font : fallbackFont;
        const double rise = spanFont.nativeFont ? child->baselineRise(*spanFont.nativeFont) : 0;
        SegmentWalk walk(segments);
        for (std::size_t k = 0; k < chars.size() && counted; ++k) {
            const double advance = starts[k + 1] - starts[k];
            const double middle = start + starts[k] + advance / 2;
            // A character whose middle falls off the path is not drawn.
            if (middle < 0 || middle > length || chars[k] == u" ")
                continue;
            double angle = 0;
            const Point centre = walk.pointAtLength(&angle, middle);
            const Point origin{centre.x - advance / 2 * std::cos(angle) + rise * std::sin(angle),
                               centre.y - advance / 2 * std::sin(angle) - rise * std::cos(angle)};
            counted = place(*child, chars[k], origin, angle);
        }
        double angle = 0;
        pen = pointAtLengthAlongSegments(segments, &angle, std::clamp(start + starts.back(), 0.0, length));
    }
    return endCharacterPieces(open, counted);
}
