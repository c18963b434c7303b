#include "exchange/dxf/model/DXFTextEntity.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFAttributedString.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFFontConversions.h"
#include "exchange/dxf/model/DXFFontStyleRecord.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFPlaneTilt.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/model/DXFTextMeasures.h"
#include "foundation/VLDAffineTrans.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDHighlightRange.h"
#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"
#include "text/VLDTextAreaStretch.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/MutableAttributedString.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

using platform::Ref;

namespace {

enum : std::int64_t {
    kTextCode = 1,
    kStyleNameCode = 7,
    kSecondXCode = 11,
    kSecondYCode = 21,
    kSecondZCode = 31,
    kThicknessCode = 39,
    kHeightCode = 40,
    kRelativeXScaleCode = 41,
    kRotationCode = 50,
    kObliqueAngleCode = 51,
    kGenerationCode = 71,
    kHorizontalCode = 72,
};

// What a TEXT without a font measures its extent by: characters about 0.6 of the height wide.
constexpr double kCharacterWidthShare = 0.6;
// The padding multiple the laid-out box is fitted with.
constexpr double kImportPaddingMultiple = 3;
// A baseline point lies this share of the box height below the box's top before the ascender shift.
constexpr double kBaselineShare = 0.212;
// Rotations of this many degrees or fewer are none.
constexpr double kNoRotationDegrees = 0.01;
// The box is this much taller than its lines: bounds stored with fewer digits must still hold the last
// line, or the text would show nothing once saved and read again.
constexpr double kStoredHeightSlack = 0.5;
// Width factors at or below this are no factor; within kNoStretch of 1 they stretch nothing.
constexpr double kLeastStretch = 0.1;
constexpr double kNoStretch = 0.01;
// Aligned and fitted texts whose two points lie closer than this (DXF units) keep their own size.
constexpr double kShortestSpan = 1e-9;
constexpr std::int64_t kBackwardBit = 2;
constexpr std::int64_t kUpsideDownBit = 4;
constexpr std::int64_t kUnderlineMask = 15;

// Texts that draw alike share one style, as a drawing read from its file shares them: a file's many texts
// mostly draw in a few colours. Each thread keeps the last few it made.
constexpr std::size_t kKeptTextStyles = 8;

bool sameTextStyleColor(const Ref<const platform::Color>& a, const Ref<const platform::Color>& b) {
    return a == b || (a && b && a->isEqual(*b));
}

bool sameTextStyle(const VLDGraphicStyle& a, const VLDGraphicStyle& b) {
    return sameTextStyleColor(a.lineColor(), b.lineColor()) &&
           sameTextStyleColor(a.fillColor(), b.fillColor()) && a.drawsFill() == b.drawsFill() &&
           a.drawsLine() == b.drawsLine() && a.lineWidth() == b.lineWidth() &&
           a.miterLimit() == b.miterLimit() && a.lineCapStyle() == b.lineCapStyle() &&
           a.lineJoinStyle() == b.lineJoinStyle() && a.vldWindingRule() == b.vldWindingRule() &&
           a.strokePosition() == b.strokePosition() && a.alwaysAcceptLineStyle() == b.alwaysAcceptLineStyle();
}

Ref<const VLDGraphicStyle> sharedTextStyle(const VLDGraphicStyle& style) {
    thread_local Ref<const VLDGraphicStyle> kept[kKeptTextStyles];
    thread_local std::size_t next = 0;
    for (const Ref<const VLDGraphicStyle>& one : kept)
        if (one && sameTextStyle(*one, style))
            return one;
    Ref<const VLDGraphicStyle> made = VLDGraphicStyle::withGraphicStyle(style);
    kept[next] = made;
    next = (next + 1) % kKeptTextStyles;
    return made;
}

constexpr char16_t kPlusMinus = 0x00B1;
constexpr char16_t kDegree = 0x00B0;
constexpr char16_t kDiameter = 0x2300;

// Ranges cut to a text of length; empty ones left out.
std::vector<platform::Range> clipped(const std::vector<platform::Range>& ranges, std::size_t length) {
    std::vector<platform::Range> out;
    for (const platform::Range& range : ranges) {
        if (range.location >= length)
            continue;
        const std::size_t end =
            std::min(length, range.location + std::min(range.length, length - range.location));
        if (end > range.location)
            out.push_back(platform::makeRange(range.location, end - range.location));
    }
    return out;
}

void toggle(std::vector<platform::Range>* ranges, std::vector<bool>* open, std::size_t at) {
    if (open->empty() || !open->back()) {
        ranges->push_back(platform::makeRange(at, 0));
        open->push_back(true);
    } else {
        ranges->back().length = at - ranges->back().location;
        open->back() = false;
    }
}

// The MTEXT code that switches a line on or off in turn.
const char16_t* codeToggle(std::vector<bool>* open, const char16_t* on, const char16_t* off) {
    const bool wasOn = !open->empty() && open->back();
    if (open->empty())
        open->push_back(true);
    else
        open->back() = !wasOn;
    return wasOn ? off : on;
}

void closeAtEnd(std::vector<platform::Range>* ranges, const std::vector<bool>& open, std::size_t length) {
    if (!ranges->empty() && !open.empty() && open.back())
        ranges->back().length = length - ranges->back().location;
}

} // namespace

DXFTextEntity::DXFTextEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFTextEntity(pairs, mark, false) {}

DXFTextEntity::DXFTextEntity(const DXFLinePairList& pairs, std::size_t* mark, bool multiline,
                             std::int64_t verticalCode)
    : DXFEntity(pairs, mark, true), multilineText(multiline) {
    readShared(multiline);
    if (multiline) {
        readMultilinePlane();
        return;
    }
    readJustification(verticalCode);
    if (facesDown()) {
        takeMirroredPlaneIntoDrawingAxes();
        return;
    }
    readPlaneTilt(positionZ());
    standUprightTextFaceUp();
}

void DXFTextEntity::standUprightTextFaceUp() {
    const std::optional<DXFPlaneTilt> plane = standFaceUpOutOfUprightPlane();
    if (!plane)
        return;
    // Seen from above the text is a line: it stands face up where it stands, along its baseline's view (a
    // text running straight up the plane along the plane's own x axis'), so that it can still be read.
    const platform::Point second = plane->planPoint(xSecondPoint, ySecondPoint);
    xSecondPoint = second.x;
    ySecondPoint = second.y;
    rotationDegrees = plane->shownTurnDegrees(rotationDegrees);
}

DXFTextEntity::DXFTextEntity(VLDGraphic& graphic, double x, double y, DXFHandleRegistry& registry)
    : DXFEntity(graphic, x, y, registry), multilineText(true) {}

DXFTextEntity::~DXFTextEntity() = default;

void DXFTextEntity::readShared(bool multiline) {
    std::string raw;
    loadString(&raw, kTextCode, true);
    text = platform::utf16FromUtf8(raw);
    // MTEXT reads its text whole, once its pieces are joined.
    if (!multiline && text.find(u"%%") != std::u16string::npos)
        text = decodeSpecialCharacters(text, &underlines, &overlines);
    loadValue(&thickness, kThicknessCode, false);
    loadValue(&height, kHeightCode, true);
    if (multiline) {
        // MTEXT's direction vector and rotation stand for one another; the later in the record counts.
        rotationDefined = loadValueDeferCode(&rotationDegrees, kRotationCode, kSecondXCode);
        orientVectorDefined = loadValueDeferCode(&xOrientVector, kSecondXCode, kRotationCode);
        if (orientVectorDefined)
            loadValue(&yOrientVector, kSecondYCode, false);
    } else {
        rotationDefined = loadValue(&rotationDegrees, kRotationCode, false);
    }
    relativeXScaleDefined = loadValue(&relativeXScale, kRelativeXScaleCode, false);
    loadValue(&obliqueAngle, kObliqueAngleCode, false);
    std::string style;
    if (loadString(&style, kStyleNameCode, false))
        styleName = style;
    if (!multiline) {
        std::int64_t generation = 0;
        if (loadSignedInteger(&generation, kGenerationCode, false)) {
            backward = (generation & kBackwardBit) != 0;
            upsideDown = (generation & kUpsideDownBit) != 0;
        }
    }
}

void DXFTextEntity::readMultilinePlane() {
    const std::optional<std::array<double, 3>> normal = readExtrusion();
    if (!normal)
        return;
    DXFPlaneTilt::DirectedFrame frame{
        {(*normal)[0], (*normal)[1], (*normal)[2]}, std::nullopt, 0, {xPosition(), yPosition()}};
    if (orientVectorDefined) {
        double z = 0;
        loadValue(&z, kSecondZCode, false);
        frame.direction = std::array<double, 3>{xOrientVector, yOrientVector, z};
    } else if (rotationDefined) {
        frame.turnDegrees = rotationDegrees;
    }
    double shown = 0;
    const std::optional<DXFPlaneTilt> plane = DXFPlaneTilt::ofDirectedFrame(frame, &shown);
    if (!plane) {
        turnUprightMultilineTextAlongItsView(frame);
        return;
    }
    // Laid out face up along the direction's view, then shown through the plane's.
    rotationDegrees = shown;
    rotationDefined = true;
    orientVectorDefined = false;
    notePlaneTilt(*plane);
}

void DXFTextEntity::turnUprightMultilineTextAlongItsView(const DXFPlaneTilt::DirectedFrame& frame) {
    // Directions this short seen from above show as a point.
    constexpr double kNoDirection = 1e-9;
    const std::optional<DXFPlaneTilt> upright =
        DXFPlaneTilt::ofNormal(frame.normal[0], frame.normal[1], frame.normal[2], 0);
    if (!upright || !upright->seenEdgeOn())
        return;
    // A text running straight up the plane runs along the plane's own x axis' view.
    if (!frame.direction)
        rotationDegrees = upright->shownTurnDegrees(frame.turnDegrees);
    else if (const auto& d = *frame.direction; std::hypot(d[0], d[1]) > kNoDirection)
        rotationDegrees = std::atan2(d[1], d[0]) * 180 / std::numbers::pi;
    else
        rotationDegrees = upright->shownTurnDegrees(0);
    rotationDefined = true;
    orientVectorDefined = false;
}

void DXFTextEntity::takeMirroredPlaneIntoDrawingAxes() {
    mirrorPositionAcrossYAxis();
    if (hasSpanPoint) {
        // Text fitted between its points takes its turn from them: the second point goes to the other
        // side of the first, so that the backward text runs from the first toward where the file puts the
        // second.
        xSecondPoint = 2 * xPosition() + xSecondPoint;
        ySecondPoint = 2 * yPosition() - ySecondPoint;
    } else {
        xSecondPoint = -xSecondPoint;
    }
    rotationDegrees = -rotationDegrees;
    backward = !backward;
}

void DXFTextEntity::readJustification(std::int64_t verticalCode) {
    static constexpr std::int32_t horizontal[] = {DXFTextJustifyLeft,   DXFTextJustifyCenter,
                                                  DXFTextJustifyRight,  DXFTextJustifyAligned,
                                                  DXFTextJustifyMiddle, DXFTextJustifyFit};
    static constexpr std::int32_t vertical[] = {DXFTextVerticalBaseline, DXFTextVerticalBottom,
                                                DXFTextVerticalMiddle, DXFTextVerticalTop};
    std::int64_t value = 0;
    if (loadSignedInteger(&value, kHorizontalCode, false) && value >= 0 && value <= 5)
        justify = horizontal[value];
    if (loadSignedInteger(&value, verticalCode, false) && value >= 0 && value <= 3)
        verticalJustify = vertical[value];
    // Left on the baseline, aligned and fitted text start at the insertion point; every other
    // justification places the text by its second point.
    const bool byInsertionPoint =
        (justify == DXFTextJustifyLeft || justify == DXFTextJustifyAligned || justify == DXFTextJustifyFit) &&
        verticalJustify == DXFTextVerticalBaseline;
    useSecondPoint = !byInsertionPoint;
    if (!useSecondPoint) {
        if (justify == DXFTextJustifyAligned || justify == DXFTextJustifyFit)
            hasSpanPoint = loadValue(&xSecondPoint, kSecondXCode, false) &&
                           loadValue(&ySecondPoint, kSecondYCode, false);
        return;
    }
    if (!loadValue(&xSecondPoint, kSecondXCode, false) || !loadValue(&ySecondPoint, kSecondYCode, false)) {
        useSecondPoint = false;
        xSecondPoint = ySecondPoint = 0;
    }
    loadValue(&zSecondPoint, kSecondZCode, false);
}

std::u16string DXFTextEntity::decodeSpecialCharacters(const std::u16string& source,
                                                      std::vector<platform::Range>* underlineList,
                                                      std::vector<platform::Range>* overlineList) {
    std::u16string out;
    out.reserve(source.size());
    std::vector<bool> underlineOpen;
    std::vector<bool> overlineOpen;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] != u'%' || i + 2 >= source.size() || source[i + 1] != u'%') {
            out += source[i];
            continue;
        }
        switch (source[i + 2]) {
        case u'%':
            out += u'%';
            break;
        case u'p':
            out += kPlusMinus;
            break;
        case u'd':
            out += kDegree;
            break;
        case u'c':
            out += kDiameter;
            break;
        case u'u':
            if (underlineList)
                toggle(underlineList, &underlineOpen, out.size());
            else
                out += codeToggle(&underlineOpen, u"\\L", u"\\l");
            break;
        case u'o':
            if (overlineList)
                toggle(overlineList, &overlineOpen, out.size());
            else
                out += codeToggle(&overlineOpen, u"\\O", u"\\o");
            break;
        default: // any other code stays as written
            out += source.substr(i, 3);
            break;
        }
        i += 2;
    }
    for (std::vector<platform::Range>* list : {underlineList, overlineList}) {
        if (!list)
            continue;
        closeAtEnd(list, list == underlineList ? underlineOpen : overlineOpen, out.size());
        std::erase_if(*list, [](const platform::Range& r) { return r.length == 0; });
    }
    return out;
}

platform::Rect DXFTextEntity::dxfBounds() const {
    return turnedBounds(
        platform::makeRect(0, 0, static_cast<double>(text.size()) * height * kCharacterWidthShare, height));
}

double DXFTextEntity::dxfRotationDegrees() const {
    if (rotationDefined)
        return rotationDegrees;
    if (orientVectorDefined && std::hypot(xOrientVector, yOrientVector) > 0)
        return std::atan2(yOrientVector, xOrientVector) * 180 / std::numbers::pi;
    return 0;
}

platform::Rect DXFTextEntity::turnedBounds(const platform::Rect& box) const {
    // Turned text reaches beyond its unturned box, and the drawing's extent must hold all of it.
    const double radians = dxfRotationDegrees() * std::numbers::pi / 180;
    const double c = std::isfinite(radians) ? std::cos(radians) : 1;
    const double s = std::isfinite(radians) ? std::sin(radians) : 0;
    double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    // Backward text runs the other way from its insertion point, upside-down text hangs below it.
    const double alongX = backward ? -1 : 1;
    const double alongY = upsideDown ? -1 : 1;
    for (platform::Point corner :
         {box.origin, platform::Point{box.origin.x + box.size.width, box.origin.y},
          platform::Point{box.origin.x, box.origin.y + box.size.height},
          platform::Point{box.origin.x + box.size.width, box.origin.y + box.size.height}}) {
        corner = {corner.x * alongX, corner.y * alongY};
        const double x = xPosition() + corner.x * c - corner.y * s;
        const double y = yPosition() + corner.x * s + corner.y * c;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    return platform::makeRect(left, bottom, right - left, top - bottom);
}

DXFFontStyleRecord* DXFTextEntity::resolvedStyle(const DXFStyleTable* styleTable) {
    return styleTable ? dynamic_cast<DXFFontStyleRecord*>(styleTable->styleRecordWithName(styleName))
                      : nullptr;
}

bool DXFTextEntity::runsBetweenPoints() const {
    return hasSpanPoint && std::hypot(xSecondPoint - xPosition(), ySecondPoint - yPosition()) > kShortestSpan;
}

void DXFTextEntity::fitBetweenPoints(const DXFHeaderSection& header, double naturalWidth, double* pointSize) {
    rotationDegrees =
        std::atan2(ySecondPoint - yPosition(), xSecondPoint - xPosition()) * 180 / std::numbers::pi;
    rotationDefined = true;
    const double span =
        header.vldLengthWithDXFLength(std::hypot(xSecondPoint - xPosition(), ySecondPoint - yPosition()));
    if (naturalWidth <= 0 || !std::isfinite(span / naturalWidth))
        return;
    if (justify == DXFTextJustifyFit)
        xStretch = span / naturalWidth;
    else
        *pointSize *= span / (naturalWidth * xStretch); // aligned text keeps its width factor
}

void DXFTextEntity::crosslinkTextAttributes(const DXFHeaderSection& header, const DXFStyleTable* styleTable) {
    DXFFontStyleRecord* style = resolvedStyle(styleTable);
    // A TEXT's own width factor (41) stands over its style's.
    const double widthFactor = !multilineText && relativeXScaleDefined ? relativeXScale
                               : style                                 ? style->widthFactor()
                                                                       : 1;
    if (std::isfinite(widthFactor) && widthFactor > kLeastStretch)
        xStretch = widthFactor;
    const double dxfHeight = height > kNoHeight ? height : (style ? style->heightDXFStyleRecord() : 0);
    double points = header.vldLengthWithDXFLength(dxfHeight) * kHeightToFontSize;
    const Ref<const platform::Color> colour = dxfColor() ? dxfColor()->nscolorAllowWhite(false) : nullptr;
    attributed =
        platform::make<DXFAttributedString>(text, style, points, &header, colour.get(), multilineText);
    Ref<const platform::AttributedString> styled = attributed->attributedString();
    DXFTextMeasures::Measure measure = DXFTextMeasures::measuredLine(styled);
    if (!multilineText && runsBetweenPoints()) {
        const double asRead = points;
        fitBetweenPoints(header, measure.size.width, &points);
        if (points != asRead) {
            attributed =
                platform::make<DXFAttributedString>(text, style, points, &header, colour.get(), false);
            styled = attributed->attributedString();
            measure = DXFTextMeasures::measuredLine(styled);
        }
    }
    const platform::Size size = measure.size;
    measuredLine = measure.line;
    measuredText = styled;
    measuredChanges = styled->changeCount();
    platform::Point origin;
    if (useSecondPoint) {
        origin = header.vldPointWithDXFX(xSecondPoint, ySecondPoint);
        pivot = origin;
        if (justify == DXFTextJustifyCenter || justify == DXFTextJustifyMiddle)
            origin.x -= size.width / 2;
        else if (justify == DXFTextJustifyRight)
            origin.x -= size.width;
        baselineStart = {origin.x, origin.y + baselineBelowPoint(*styled)};
        const double share = verticalJustify == DXFTextVerticalMiddle   ? 0.5
                             : verticalJustify == DXFTextVerticalTop    ? 1.0
                             : verticalJustify == DXFTextVerticalBottom ? 0.0
                                                                        : kBaselineShare;
        origin.y += size.height * share;
    } else {
        origin = positionPt();
        pivot = origin;
        baselineStart = origin;
    }
    textRect = platform::makeRect(origin.x - kLeftMargin, origin.y, size.width + kLeftMargin, size.height);
    const double degrees = dxfRotationDegrees();
    rotationAngle =
        std::fabs(degrees) <= kNoRotationDegrees || !std::isfinite(degrees) ? 0 : reflectedRadians(degrees);
}

double DXFTextEntity::baselineBelowPoint(const platform::AttributedString& styled) const {
    const Ref<const platform::Font> font = styled.length() > 0 ? styled.attributesAtIndex(0).font() : nullptr;
    if (!font)
        return 0;
    // DXF's text height is the height of capitals: the top and middle of a text are those of its capitals.
    switch (verticalJustify) {
    case DXFTextVerticalTop:
        return font->capHeight();
    case DXFTextVerticalMiddle:
        return font->capHeight() / 2;
    case DXFTextVerticalBottom:
        return font->descender(); // negative: the baseline stands above the bottom
    default:
        return 0;
    }
}

platform::Point DXFTextEntity::centerRotated(double angle, const platform::Rect& rect) {
    return rotatedAboutCenter(angle, rect, rect.origin);
}

platform::Point DXFTextEntity::rotatedAboutCenter(double angle, const platform::Rect& rect,
                                                  platform::Point point) {
    const double cx = rect.origin.x + rect.size.width / 2;
    const double cy = rect.origin.y + rect.size.height / 2;
    const double dx = point.x - cx;
    const double dy = point.y - cy;
    return {cx + dx * std::cos(angle) - dy * std::sin(angle),
            cy + dx * std::sin(angle) + dy * std::cos(angle)};
}

Ref<VLDTextArea> DXFTextEntity::styledTextArea(const Ref<const platform::AttributedString>& contents) const {
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->textChain().setAllowTextLink(false);
    area->setFlowAround(false);
    // Read, not typed: no typing watch, which would put a timer on the main loop for every text of a file.
    area->setVLDContents(contents);
    if (const DXFFontConversions* recording = DXFFontConversions::current())
        if (const Ref<const platform::Font> font =
                contents->length() > 0 ? contents->attributesAtIndex(0).font() : nullptr)
            if (const Ref<VLDFontConversionRecord> record = recording->recordForFont(*font))
                area->setFontConversionRecord(record);
    Ref<VLDRangeArray> overlineList = attributed->overlinesRangeArray()
                                          ? attributed->overlinesRangeArray()->copy()
                                          : platform::make<VLDRangeArray>();
    for (const platform::Range& range : clipped(overlines, contents->length()))
        overlineList->addRange(range);
    if (overlineList->count() > 0)
        area->setOverlineRanges(overlineList);
    area->setHiddenBounds(textRect);
    area->setHiddenBoundsValid(true);
    if (const Ref<const VLDGraphicStyle> current = area->graphicStyle()) {
        const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*current);
        loadGraphicStyle(*style);
        // Imported text is drawn, never outlined.
        style->setDrawsLine(false);
        area->setGraphicStyle(sharedTextStyle(*style));
    }
    if (xStretch > kLeastStretch && std::fabs(xStretch - 1) > kNoStretch)
        area->setXStretch(xStretch);
    return area;
}

const platform::TextSingleLine* DXFTextEntity::laidOutLine(const VLDTextArea& area) const {
    // Measured for this very text, unchanged since (an underlined copy is another text).
    const Ref<const platform::AttributedString>& contents = area.vldContents();
    return measuredLine && contents && contents == measuredText && contents->changeCount() == measuredChanges
               ? &*measuredLine
               : nullptr;
}

platform::Rect DXFTextEntity::widenedBounds(VLDTextArea& area) const {
    platform::Rect bounds = VLDTextAreaGlyphMeasures(area, laidOutLine(area))
                                .importDetermineBoundsWithPaddingMultiple(kImportPaddingMultiple);
    // The lines are laid out unstretched in the box's width divided by the stretch, and must all fit.
    bounds.size.width =
        std::max(bounds.size.width * std::max(1.0, VLDTextAreaStretch(area).xStretch()), textRect.size.width);
    bounds.size.height = std::max(bounds.size.height + kStoredHeightSlack, textRect.size.height);
    return bounds;
}

Ref<VLDTextArea> DXFTextEntity::vldTextAreaWithZone() {
    // A text without characters would be an empty box nobody can find or select.
    if (!attributed || attributed->attributedString()->length() == 0)
        return nullptr;
    Ref<const platform::AttributedString> contents = attributed->attributedString();
    if (const std::vector<platform::Range> under = clipped(underlines, contents->length()); !under.empty()) {
        const Ref<platform::MutableAttributedString> underlined = contents->mutableCopy();
        for (const platform::Range& range : under)
            applyUnderlineOrStrikeInRange(platform::kUnderlineStyleSingle, kUnderlineMask, range.location,
                                          range.length, underlined.get(),
                                          platform::kUnderlineStyleAttributeName);
        attributed->replaceAttributedString(underlined);
        contents = underlined;
    }
    const Ref<VLDTextArea> area = styledTextArea(contents);
    platform::Rect bounds = widenedBounds(*area);
    if (placesByBaseline()) {
        // The first glyph's baseline goes where the file puts the text's, as the box lays it out.
        area->setHiddenBounds(bounds);
        const platform::Point glyph = VLDTextAreaGlyphMeasures(*area, laidOutLine(*area)).glyphOrigin();
        // The glyph origin is given unstretched; the stretch is drawn about the box's origin.
        bounds.origin.x += baselineStart.x - (bounds.origin.x + (glyph.x - bounds.origin.x) *
                                                                    VLDTextAreaStretch(*area).xStretch());
        bounds.origin.y += baselineStart.y - glyph.y;
    }
    area->setHiddenBounds(anchoredBounds(*area, bounds));
    area->setHiddenBoundsValid(true);
    area->setVisibleBoundsValid(false);
    area->setSelectedBoundsValid(false);
    return area;
}

Ref<VLDTextArea> DXFTextEntity::vldTextAreaWithZone(GraphicDocument* document) {
    if (!attributed || attributed->attributedString()->length() == 0)
        return nullptr;
    const Ref<VLDTextArea> area = styledTextArea(attributed->attributedString());
    area->setGraphicDocument(document);
    area->setHiddenBounds(widenedBounds(*area));
    area->setHiddenBoundsValid(true);
    area->setVisibleBoundsValid(false);
    area->setSelectedBoundsValid(false);
    area->didChange();
    return area;
}

Ref<VLDAnnotation> DXFTextEntity::vldAnnotationWithZone(GraphicDocument*) const {
    return nullptr;
}

void DXFTextEntity::deferTextAttributes(const DXFHeaderSection& header, const DXFStyleTable* styleTable) {
    deferredHeader = &header;
    deferredStyles = styleTable;
}

void DXFTextEntity::completeTextAttributes() {
    if (!deferredHeader)
        return;
    const DXFHeaderSection& header = *std::exchange(deferredHeader, nullptr);
    crosslinkTextAttributes(header, std::exchange(deferredStyles, nullptr));
}

Ref<VLDGraphic> DXFTextEntity::vldGraphicWithZone() {
    completeTextAttributes();
    const Ref<VLDTextArea> area = vldTextAreaWithZone();
    if (!area)
        return nullptr;
    Ref<VLDGraphic> made = area;
    if (rotationAngle != 0) {
        const platform::Point turned = rotatedAboutCenter(rotationAngle, area->hiddenBounds(), pivot);
        area->setRotationRadians(rotationAngle);
        area->setVisibleBoundsValid(false);
        area->setSelectedBoundsValid(false);
        area->setHiddenBoundsValid(true);
        area->makeBoundsValid();
        // DXF turns a text about the point it is placed by, so that point stays where the file put it.
        const platform::Point vector{pivot.x - turned.x, pivot.y - turned.y};
        area->moveBy(vector);
        area->didMoveWithVector(vector);
    }
    if (backward || upsideDown)
        made = mirrored(area);
    setVLDGraphic(made);
    return made;
}

Ref<VLDGraphic> DXFTextEntity::mirrored(Ref<VLDGraphic> area) const {
    // Backward text is mirrored across the line through its insertion point square to its baseline,
    // upside-down text across its baseline.
    const double c = std::cos(rotationAngle);
    const double s = std::sin(rotationAngle);
    // The reflection across the line through the origin square to the unit vector (x, y).
    const auto across = [](double x, double y) {
        return platform::AffineTransformStruct{1 - 2 * x * x, -2 * x * y, -2 * x * y, 1 - 2 * y * y, 0, 0};
    };
    // Both mirrors together turn the text half round about its insertion point.
    platform::AffineTransformStruct m = backward && upsideDown
                                            ? platform::AffineTransformStruct{-1, 0, 0, -1, 0, 0}
                                        : backward ? across(c, s)
                                                   : across(-s, c);
    m.tX = pivot.x - (pivot.x * m.m11 + pivot.y * m.m21);
    m.tY = pivot.y - (pivot.x * m.m12 + pivot.y * m.m22);
    area->makeBoundsValid();
    const Ref<VLDFreeTransformInteractive> group = platform::make<VLDFreeTransformInteractive>();
    group->groupAddGraphic(area);
    group->transformGraphicAndGradientFill(VLDAffineTrans{platform::AffineTransform(m)});
    group->makeBoundsValid();
    group->didChange();
    return group;
}

void DXFTextEntity::setAttributed(Ref<DXFAttributedString> value) {
    attributed = std::move(value);
    measuredLine.reset();
    measuredText = nullptr;
}
