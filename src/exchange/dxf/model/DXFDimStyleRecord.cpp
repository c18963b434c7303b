/*
 * Works in two stages: readVariable stores the variables raw, in DXF units, and
 * crosslinkWithHeader derives the values for drawing from them. The table record and a dimension's
 * overrides go through the same readVariable, so a later pair overwrites an earlier one by the
 * same rules. For overrides, take copyDimStyle, apply overrideDimStyleWithLinePairs to the copy,
 * then cross-link it; a variable changed after the cross-link does not reach the derived values
 * until it runs again.
 */
#include "exchange/dxf/model/DXFDimStyleRecord.h"

#include "annotations/VLDDimension.h"
#include "attributes/VLDArrowShape.h"
#include "exchange/dxf/model/DXFArrow.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFFontStyleRecord.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/model/DXFSymbolRecord.h"
#include "exchange/dxf/model/DXFSymbolTable.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

using platform::Ref;

namespace {

// Hundredths of a millimetre to points.
constexpr double kPointsPerHundredthMillimetre = 0.01 * 0.03937007874015748 * 72;

// Text with no leading number, and an infinite or NaN value, read as 0; anything behind the number
// is ignored, so "2.5x" gives 2.5.
double realValue(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    return end != start && std::isfinite(value) ? value : 0;
}

// Integer values are 32-bit in DXF; anything beyond reads as the nearest such value.
std::int64_t integerValue(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    // Overflowing text comes back as the nearest long long limit, which the clamp below still
    // catches: "5000000000" reads as 2147483647. A fraction is cut off, "3.7" giving 3.
    const long long value = std::strtoll(start, &end, 10);
    if (end == start)
        return 0;
    constexpr long long low = std::numeric_limits<std::int32_t>::min();
    constexpr long long high = std::numeric_limits<std::int32_t>::max();
    return value < low ? low : value > high ? high : value;
}

// Keeps an unreadable handle apart from the handle 0, so the cross-link does no lookup for it.
std::optional<std::uint64_t> handleValue(const std::string& text) {
    std::uint64_t handle = 0;
    if (!parseHandleString(&handle, text, nullptr))
        return std::nullopt;
    return handle;
}

// Lengths of the style beyond any drawing are damage: they count as none.
double finiteLength(double points) {
    // Compared by magnitude, so negative lengths within the limit pass with their sign.
    constexpr double kLargestLength = 1.0e9;
    return std::isfinite(points) && std::fabs(points) <= kLargestLength ? points : 0;
}

// No table, no handle, no such record and a record without a block name all give the same empty
// result.
std::optional<std::string> blockNameOf(const DXFSymbolTable* symbols, std::optional<std::uint64_t> handle) {
    if (!symbols || !handle)
        return std::nullopt;
    const DXFSymbolRecord* record = symbols->symbolRecordWithHandle(*handle);
    return record ? record->symbolBlockName() : std::nullopt;
}

} // namespace

DXFDimStyleRecord::DXFDimStyleRecord(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFStyleRecord(pairs, mark) {
    overlayWithLinePairs(linePairsStyleRecord());
}

// The copy takes the record's name and handle, not its line pairs.
DXFDimStyleRecord::DXFDimStyleRecord(const DXFDimStyleRecord& other)
    : DXFStyleRecord(), raw(other.raw), name(other.name) {
    // The derived values are not copied: fonts, colours, arrow and lengths stay at their defaults
    // until the copy is cross-linked itself.
    setNameStyleRecord(other.nameStyleRecord());
    setStyleRecordHandle(other.styleRecordHandle());
}

DXFDimStyleRecord::~DXFDimStyleRecord() = default;

double DXFDimStyleRecord::styleScale(std::optional<double> overallScale, const DXFHeaderSection& header) {
    // The header counts only when the style has no scale at all; a style scale of 0 gives 1, not
    // the header's value.
    const double scale = overallScale ? *overallScale : header.realVariable("$DIMSCALE", 1);
    // 0 asks for the scale of a paper-space viewport, which an import has none of.
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

double DXFDimStyleRecord::headerArrowSize(std::optional<double> arrowSize, std::optional<double> overallScale,
                                          const DXFHeaderSection& header) {
    // The scale is applied here, so callers pass the raw size. A size of 0.18 at scale 2 enters
    // the header's conversion as 0.36.
    const double size = arrowSize ? *arrowSize : header.realVariable("$DIMASZ", 0);
    return finiteLength(header.vldLengthWithDXFLength(size * styleScale(overallScale, header)));
}

Ref<DXFDimStyleRecord> DXFDimStyleRecord::copyDimStyle() const {
    return Ref<DXFDimStyleRecord>::adopt(new DXFDimStyleRecord(*this));
}

void DXFDimStyleRecord::overlayWithLinePairs(const DXFLinePairList& pairs) {
    for (const Ref<DXFLinePair>& pair : pairs)
        readVariable(pair->codeLinePair(), pair->stringLinePair());
}

void DXFDimStyleRecord::readVariable(std::int64_t code, const std::string& text) {
    switch (code) {
    case 2:
        // The name is held twice, here and in the base class, and both must change together.
        name = text;
        setNameStyleRecord(text);
        break;
    case 3:
        raw.typedText = text;
        break;
    case 40:
        raw.overallScale = realValue(text);
        break;
    case 41:
        raw.arrowSize = realValue(text);
        break;
    case 42:
        raw.offsetFromOrigin = realValue(text);
        break;
    case 44:
        raw.extendBeyond = realValue(text);
        break;
    case 73:
    case 74:
        // Either variable asks for text along the line, whatever its value.
        raw.along = true;
        break;
    case 140:
        raw.textHeight = realValue(text);
        raw.hasTextHeight = true;
        break;
    case 147:
        raw.textBoxBorder = realValue(text);
        raw.hasTextBox = true;
        break;
    case 170:
        raw.alternateUnits = integerValue(text);
        break;
    case 174:
        // A zero does not reset the option; it leaves whatever was chosen before.
        if (integerValue(text) != 0)
            raw.fitOption = kFitTextInside;
        break;
    case 175:
        if (integerValue(text) != 0)
            raw.suppressArrows = true;
        break;
    case 177:
        raw.color = integerValue(text);
        break;
    case 178:
        raw.textColor = integerValue(text);
        break;
    case 271:
    // Both codes share one field, so the one read last decides the number of decimals.
    case 272:
        raw.decimals = integerValue(text);
        raw.hasPrecision = true;
        break;
    case 277:
        raw.unitFormat = integerValue(text);
        raw.hasUnitFormat = true;
        break;
    case 288:
        // Only the low byte counts: 1 reads as on, 256 as off.
        raw.placeTextManually = (integerValue(text) & 0xff) != 0;
        break;
    case 289: {
        const std::int64_t fit = integerValue(text);
        // Value 2 gives way to text inside, whichever of codes 174 and 289 comes first, while a
        // later 3 or 1 replaces it. Other values change nothing.
        if (fit == 3)
            raw.fitOption = kFitBoth;
        else if (fit == 2 && raw.fitOption != kFitTextInside)
            raw.fitOption = kFitTextFirst;
        else if (fit == 1)
            raw.fitOption = kFitArrowsFirst;
        break;
    }
    case 340:
        raw.textStyleHandle = handleValue(text);
        break;
    case 342:
        // One block for both ends.
        raw.firstArrowHandle = handleValue(text);
        if (raw.firstArrowHandle)
            raw.secondArrowHandle = raw.firstArrowHandle;
        break;
    case 343:
        // The first block variable names the second head, and the second the first.
        raw.secondArrowHandle = handleValue(text);
        break;
    case 344:
        raw.firstArrowHandle = handleValue(text);
        break;
    case 372:
        raw.lineWeight = realValue(text);
        raw.lineThicknessSet = true;
        break;
    default:
        break;
    }
}

// The texts carry both the code and the value; the pairs' own group codes are not looked at. Texts
// "40" and "2.0" become one pair of code 40 with value 2.0, which sets the overall scale. A code
// text that is no number becomes code 0, which readVariable ignores.
void DXFDimStyleRecord::overrideDimStyleWithLinePairs(const DXFLinePairList& pairs) {
    DXFLinePairList couples;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        couples.push_back(platform::make<DXFStringLinePair>(integerValue(pairs[i]->stringLinePair()),
                                                            pairs[i + 1]->stringLinePair()));
    overlayWithLinePairs(couples);
}

void DXFDimStyleRecord::crosslinkWithHeader(const DXFHeaderSection& header, const DXFSymbolTable* symbols,
                                            const DXFStyleTable* styles,
                                            const std::vector<Ref<const VLDArrowShape>>& namedShapes) {
    // Each derived value is set anew from the raw variables, so the cross-link may be repeated. A
    // handle that leads to no font style record leaves the font style null.
    fontStyle = nullptr;
    if (raw.textStyleHandle && styles)
        if (auto* found =
                dynamic_cast<DXFFontStyleRecord*>(styles->styleRecordWithHandle(*raw.textStyleHandle)))
            fontStyle = Ref<DXFFontStyleRecord>::retaining(found);
    const double scale = styleScale(raw.overallScale, header);
    overhang = finiteLength(header.vldLengthWithDXFLength(raw.extendBeyond * scale));
    standOff = finiteLength(header.vldLengthWithDXFLength(raw.offsetFromOrigin * scale));
    arrowSize = headerArrowSize(raw.arrowSize, raw.overallScale, header);
    // The overall scale does not apply to the line: a weight of 25 is 0.25 mm, about 0.709 points,
    // at any scale.
    lineThickness = finiteLength(raw.lineWeight * kPointsPerHundredthMillimetre);
    form = VLDDimension::kFormDecimal;
    units = VLDDimension::kUnitsNothing;
    // Format 3 keeps the decimal form and changes only the units; formats other than 3, 4 and 5
    // keep both defaults set above.
    if (raw.hasUnitFormat) {
        if (raw.unitFormat == 5) {
            form = VLDDimension::kFormFractions;
            units = VLDDimension::kUnitsPunctuation;
        } else if (raw.unitFormat == 4) {
            form = VLDDimension::kFormFractionFeetInches;
            units = VLDDimension::kUnitsPunctuation;
        } else if (raw.unitFormat == 3) {
            units = VLDDimension::kUnitsPunctuation;
        }
    }
    // A negative count is marked invalid but stays in decimals, so hasPrecision has to be asked
    // first. A count of 9 is cut to 6.
    precisionValid = raw.hasPrecision && raw.decimals >= 0;
    decimals = std::min(raw.decimals, kMostDecimals);
    pointSize = raw.hasTextHeight
                    ? finiteLength(header.vldLengthWithDXFLength(std::fabs(raw.textHeight) * scale))
                    : 0;
    // The sign of a colour number is dropped, so -3 gives colour 3. Having been clamped to 32 bits
    // on reading, the number always has a 64-bit absolute value.
    lineColor =
        raw.color ? DXFColor::withColorIndex(static_cast<std::uint64_t>(std::llabs(*raw.color))) : nullptr;
    textColor = raw.textColor
                    ? DXFColor::withColorIndex(static_cast<std::uint64_t>(std::llabs(*raw.textColor)))
                    : nullptr;
    const std::optional<std::string> first =
        raw.firstArrowHandle ? blockNameOf(symbols, raw.firstArrowHandle) : std::nullopt;
    std::optional<std::string> second;
    // Equal handles, as code 342 sets them, reuse the name already found instead of searching the
    // table again.
    if (raw.secondArrowHandle)
        second = raw.secondArrowHandle == raw.firstArrowHandle ? first
                                                               : blockNameOf(symbols, raw.secondArrowHandle);
    deriveTexts();
    // Built after arrowSize is set, because the arrow is given that size.
    arrow = platform::make<DXFArrow>(first, second, arrowSize, namedShapes);
}

// Splits the typed text around the measurement's place, marked by angle brackets. "ca. <> mm"
// gives the prefix "ca. " and the suffix " mm"; "<>" alone gives an empty but present prefix and
// no suffix.
void DXFDimStyleRecord::deriveTexts() {
    prefix.reset();
    suffix.reset();
    if (!raw.typedText || raw.typedText->empty())
        return;
    const std::string& text = *raw.typedText;
    const std::size_t open = text.find('<');
    // Without an opening bracket the whole text follows the measurement: "mm" becomes the suffix.
    if (open == std::string::npos) {
        suffix = text;
        return;
    }
    prefix = text.substr(0, open);
    const std::size_t close = text.find('>');
    if (close != std::string::npos && close + 1 < text.size())
        suffix = text.substr(close + 1);
}
