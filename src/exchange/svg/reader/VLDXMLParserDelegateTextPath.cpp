// Text along a path: the program's own text along a path (an annotation of a path graphic that follows
// its contour) where it can hold the text, else each character a text area of its own, set along the
// path at its advance and turned with the path there, as text on a path draws.
#include "exchange/svg/reader/VLDXMLParserDelegate.h"

#include "annotations/VLDAnnoContainer.h"
#include "annotations/VLDAnnotation.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGImportText.h"
#include "exchange/svg/reader/VLDSVGStyleStack.h"
#include "foundation/VLDColorModification.h"
#include "geometry/SegmentList.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextStorage.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// Positions of its own that a span (or a span in it) gives, which a text along a path cannot hold.
constexpr std::uint32_t kOwnPlacement = VLDSVGImportText::kOwnX | VLDSVGImportText::kOwnY |
                                        VLDSVGImportText::kOwnDX | VLDSVGImportText::kOwnDY |
                                        VLDSVGImportText::kOwnRotate;
// A transform whose axes differ in length or lean from square by less than this share turns and scales
// evenly, which an annotation's text can follow.
constexpr double kEvenSlack = 0.02;
// The room one character of a contour annotation takes beyond its glyph's width.
constexpr double kContourSpareWidth = 1;
// Points a character of the program's text along a path may stand from where the file puts it: farther,
// and the text shows in another place.
constexpr double kHeldPlacementSlack = 0.3;

// A contour annotation lays each character alone, so the pair kerning the line would give goes into the
// letter spacing of the first of each pair: W(ab) - W(a) - W(b), spaces aside. Longer texts keep the
// characters' own advances, as measuring every pair would cost more than it shows.
void kernPairsIntoSpacing(platform::MutableAttributedString& text) {
    const std::u16string string = text.string();
    if (string.size() > kLongestKernedPathText)
        return;
    // Each character as its code units.
    std::vector<platform::Range> characters;
    for (std::size_t i = 0; i < string.size();) {
        const std::size_t n = (string[i] >= 0xD800 && string[i] <= 0xDBFF && i + 1 < string.size()) ? 2 : 1;
        characters.push_back(platform::makeRange(i, n));
        i += n;
    }
    const auto width = [&](platform::Range range) {
        return svgMeasureAttributedString(*text.attributedSubstringFromRange(range)).width;
    };
    std::vector<std::pair<platform::Range, double>> kerns;
    for (std::size_t k = 0; k + 1 < characters.size(); ++k) {
        const platform::Range a = characters[k], b = characters[k + 1];
        if (string[a.location] == u' ' || string[b.location] == u' ')
            continue;
        const double pair = width(platform::makeRange(a.location, a.length + b.length)) - width(a) - width(b);
        if (std::fabs(pair) > 1e-6)
            kerns.emplace_back(a, text.attributesAtIndex(a.location).number(platform::kKernAttributeName) +
                                      pair);
    }
    for (const auto& [range, kern] : kerns)
        text.addAttribute(platform::kKernAttributeName, kern, range);
}

// One character's store as the annotation lays it along the path: its container, its turn (radians) and
// where its baseline starts in the drawing.
struct LaidCharacter {
    const VLDAnnoContainer* container = nullptr;
    double turn = 0;
    Point baseline;
};

std::optional<LaidCharacter> laidCharacter(const platform::TextStorage& store) {
    if (store.layoutManagers().empty())
        return std::nullopt;
    platform::LayoutManager& layout = *store.layoutManagers().front();
    if (layout.textContainers().empty() || layout.numberOfGlyphs() == 0)
        return std::nullopt;
    const auto* container = dynamic_cast<const VLDAnnoContainer*>(layout.textContainers().front().get());
    if (!container)
        return std::nullopt;
    LaidCharacter laid{container, container->containerDegrees() * M_PI / 180, {}};
    // The container's contents turn about its corner.
    const Point in = layout.lineFragmentRectForGlyphAtIndex(0).origin + layout.locationForGlyphAtIndex(0);
    const Point corner = container->containerRect().origin;
    laid.baseline = {corner.x + in.x * std::cos(laid.turn) - in.y * std::sin(laid.turn),
                     corner.y + in.x * std::sin(laid.turn) + in.y * std::cos(laid.turn)};
    return laid;
}

// How far the first character's baseline lies from the path, along the path's normal.
double firstBaselineDistance(const VLDAnnotation& annotation) {
    const auto& stores = annotation.textStores();
    const std::optional<LaidCharacter> laid = stores.empty() ? std::nullopt : laidCharacter(*stores.front());
    if (!laid)
        return 0;
    const Point normal{-std::sin(laid->turn), std::cos(laid->turn)};
    const Point offset = laid->baseline - laid->container->pathTagPoint();
    return offset.x * normal.x + offset.y * normal.y;
}

// How far, at most, a character's baseline starts from where the file puts it: at its advance along the
// path from start, its middle on the path, turned with the path there and raised by rise.
double farthestFromTheFile(const VLDAnnotation& annotation, const SegmentList& segments, double start,
                           double rise) {
    double pen = start, farthest = 0;
    for (const Ref<platform::TextStorage>& store : annotation.textStores()) {
        const std::optional<LaidCharacter> laid = laidCharacter(*store);
        if (!laid)
            continue;
        const double advance = laid->container->containerRect().size.width - kContourSpareWidth;
        double angle = 0;
        const Point centre = pointAtLengthAlongSegments(segments, &angle, pen + advance / 2);
        const Point filed{centre.x - advance / 2 * std::cos(angle) + rise * std::sin(angle),
                          centre.y - advance / 2 * std::sin(angle) - rise * std::cos(angle)};
        farthest = std::max(farthest, std::hypot(laid->baseline.x - filed.x, laid->baseline.y - filed.y));
        pen += advance;
    }
    return farthest;
}

bool placesItself(const VLDSVGImportText& span) {
    if (span.mask & kOwnPlacement)
        return true;
    return std::any_of(span.children.begin(), span.children.end(),
                       [](const Ref<VLDSVGImportText>& child) { return placesItself(*child); });
}

} // namespace

bool VLDXMLParserDelegate::placeTextAlongPath(VLDSVGImportText& element, const Open& open, bool* placed) {
    *placed = false;
    // One path's text and nothing beside it but spaces, no character placed on its own, no paint the
    // text's colours cannot hold, in a font of the system's.
    VLDSVGImportText* along = nullptr;
    for (const Ref<VLDSVGImportText>& child : element.children) {
        const Ref<const platform::AttributedString> content = child->textContent(false);
        const bool blank = !content || content->string().find_first_not_of(u" ") == std::u16string::npos;
        if (child->pathReference) {
            if (along)
                return true;
            along = child.get();
        } else if (!blank) {
            return true;
        }
    }
    if (!along || along->pathReference->empty() || placesItself(*along) ||
        (element.mask & (VLDSVGImportText::kOwnDX | VLDSVGImportText::kOwnDY | VLDSVGImportText::kOwnRotate)))
        return true;
    const VLDSVGFont* font = along->getSVGFont() ? along->getSVGFont() : element.getSVGFont();
    if (!font || !font->nativeFont() || font->embeddedFont || element.verticalWriting)
        return true;
    const Ref<const platform::AttributedString> content = along->textContent(false);
    // A long text would lay out a store per character: it is set character by character, as graphics
    // the file's budget counts.
    if (!content || content->length() == 0 || content->length() > kLongestKernedPathText ||
        svgTextPaintsAnyRun(*content))
        return true;
    const VLDGraphic* target = linkObject(*along->pathReference);
    const Ref<platform::BezierPath> drawn = target ? target->bezPath() : nullptr;
    if (!drawn || drawn->isEmpty())
        return true;
    // The text's own transform may turn and scale it evenly: its sizes take the scale.
    const platform::AffineTransformStruct m = transformStack.back().transformStruct();
    const double sx = std::hypot(m.m11, m.m12), sy = std::hypot(m.m21, m.m22);
    const double det = m.m11 * m.m22 - m.m12 * m.m21;
    if (!(det > 0) || std::fabs(sx - sy) > kEvenSlack * std::max(sx, sy) ||
        std::fabs(m.m11 * m.m21 + m.m12 * m.m22) > kEvenSlack * sx * sy)
        return true;
    const double length = totalLengthOfSegments(segmentsOfPath(drawn.get()));
    const double scale = std::sqrt(det);
    Ref<platform::MutableAttributedString> text = content->mutableCopy();
    svgScaleTextSizes(*text, scale);
    kernPairsIntoSpacing(*text);
    // The characters must all stand on the path, as the annotation would carry them on beyond its ends.
    const double width = svgMeasureAttributedString(*text).width;
    double start =
        (along->pathStartOffsetIsShare ? along->pathStartOffset * length : along->pathStartOffset * scale);
    start -= font->svgTextAnchor == 2 ? width : font->svgTextAnchor == 1 ? width / 2 : 0;
    if (!(length > 0) || start < 0 || start + width > length)
        return true;
    const Ref<VLDBezier> host = platform::make<VLDBezier>();
    host->loadNullProperties();
    host->setBezPath(drawn->copy());
    // The path only carries the text: it draws neither fill nor line.
    const Ref<VLDMutableGraphicStyle> unpainted =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    unpainted->setDrawsFill(false);
    unpainted->setDrawsLine(false);
    host->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*unpainted));
    const Ref<VLDAnnotation> annotation = platform::make<VLDAnnotation>();
    annotation->loadNullProperties();
    annotation->setAnnotateText(text);
    annotation->setAnnotationFormat(VLDAnnotation::kFormatContour);
    annotation->setAnnotationShow(VLDAnnotation::kShowShow);
    annotation->setAnnotatePosition(start / length * 100);
    annotation->setAnnotateSpacing(-kContourSpareWidth);
    annotation->setHostVLDBezier(host.get());
    host->setAnnotation(annotation);
    annotation->buildAnnotationForPath(*host, VLDColorModification::noColorMod());
    // The baseline goes on the path, moved off it as far as the span's baseline shift says.
    const double rise = along->baselineRise(*font->nativeFont()) * scale;
    annotation->setAnnotateShift(-firstBaselineDistance(*annotation) - rise);
    annotation->buildAnnotationForPath(*host, VLDColorModification::noColorMod());
    // Held only where the annotation sets each character where the file does: it anchors a character at
    // its start on the path, the file at its middle, which part ways where the path bends tightly.
    if (farthestFromTheFile(*annotation, segmentsOfPath(drawn.get()), start, rise) > kHeldPlacementSlack)
        return true;
    if (!countGraphic())
        return false;
    host->invalidateBounds();
    host->setFontConversionRecord(font->fontConversionRecord);
    loadGraphicTag(*host, open);
    pushGraphic(host);
    *placed = true;
    return true;
}

bool VLDXMLParserDelegate::endTextGraphicOnPath(VLDSVGImportText& element, const Open& open) {
    bool alongPath = false;
    if (!placeTextAlongPath(element, open, &alongPath))
        return false;
    if (alongPath)
        return true;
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
    // Whether a character was set along a path, which the import notice tells.
    bool setAlong = false;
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
        const double rise = spanFont.nativeFont() ? child->baselineRise(*spanFont.nativeFont()) : 0;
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
            setAlong = true;
        }
        double angle = 0;
        pen = pointAtLengthAlongSegments(segments, &angle, std::clamp(start + starts.back(), 0.0, length));
    }
    if (setAlong)
        readerWarnings.emplace_back("textPath: text along a path that a path's own text cannot hold comes in "
                                    "as characters placed one by one");
    return endCharacterPieces(open, counted);
}
