/*
 * Converts line types between LTYPE records and the program's dash patterns, in both directions.
 * On import a constructor collects the record's dash lengths, the cross-link step scales them into
 * points, and asking for the pattern turns them into on and off lengths with a phase. That order
 * matters: the program's lengths are built once and kept, so a scale applied afterwards does not
 * reach them. On export the other constructor derives signed lengths from a pattern, which are
 * later appended as pairs.
 */
#include "exchange/dxf/model/DXFLType.h"

#include "attributes/VLDDashPattern.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFStringLinePair.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

enum : std::int64_t {
    kLTypeTextCode = 9,
    kDescriptionCode = 3,
    kTotalLengthCode = 40,
    kXOffsetCode = 44,
    kYOffsetCode = 45,
    kDashLengthCode = 49,
    kLTypeRotationCode = 50,
    kAlignmentCode = 72,
    kElementCountCode = 73,
    kElementFlagsCode = 74,
    kShapeNumberCode = 75,
    kLTypeSubclassCode = 100,
    kOwnerCode = 330,
};

constexpr std::uint64_t kRelativeRotationBit = 1;
constexpr std::uint64_t kTextElementBit = 2;
constexpr std::uint64_t kShapeElementBit = 4;
// The alignment every line type has: the letter A.
constexpr std::int64_t kAlignmentA = 65;
// Shorter program lengths would draw nothing visible; dots get this length instead.
constexpr double kShortestProgramLength = 0.2;
constexpr double kDotLength = 1.0;
// A total at or below this gives no phase fraction.
constexpr double kSmallestPhasedTotal = 0.1;

// The sign is dropped, since a length's place in the list tells on from off: a gap of -6 gives 6,
// while a dot of 0 and a dash of 0.1 both give 1.
double programLength(double dxfLength) {
    const double length = std::fabs(dxfLength);
    return length < kShortestProgramLength ? kDotLength : length;
}

} // namespace

DXFLType::DXFLType(const DXFLinePairList& pairs, std::size_t* mark) : DXFLinePairBase(pairs, mark) {
    std::uint64_t flags = 0;
    if (loadInteger(&flags, kElementFlagsCode, false)) {
        // Shape wins when both bits are set: flags of 6 read as a shape, flags of 3 as text with
        // relative rotation.
        if (flags & kShapeElementBit) {
            embedded = DXFEmbeddedShape;
            loadInteger(&shapeNumber, kShapeNumberCode, false);
        } else if (flags & kTextElementBit) {
            embedded = DXFEmbeddedText;
        }
        relativeRotation = (flags & kRelativeRotationBit) != 0;
        loadValue(&rotation, kLTypeRotationCode, false);
    }
    loadValue(&xOffset, kXOffsetCode, false);
    loadValue(&yOffset, kYOffsetCode, false);
    std::string value;
    if (loadString(&value, kLTypeTextCode, false))
        text = value;
    if (loadString(&value, kDXFNameCode, false))
        name = value;
    if (loadString(&value, kDescriptionCode, false))
        description = value;
    // Without both a total length and a non-zero element count the line type stays solid and no
    // dash lengths are collected. The count kept here is the record's claim until the cross-link
    // replaces it.
    if (loadValue(&totalLength, kTotalLengthCode, false)) {
        dashCount = 0;
        loadInteger(&dashCount, kElementCountCode, true);
        if (dashCount != 0) {
            solid = false;
            // The list is as long as the record's pairs, whatever count the record claims.
            for (const Ref<DXFLinePair>& pair : linePairsBase())
                if (pair->codeLinePair() == kDashLengthCode)
                    dashLengths.push_back(DXFFloatLinePair::doubleValue(pair->stringLinePair()));
        }
    }
}

DXFLType::DXFLType(const Ref<const VLDDashPattern>& dashPattern, const VLDLayer& masterLayer,
                   DXFHandleRegistry& registry)
    : DXFLinePairBase(std::nullopt, registry), pattern(dashPattern), onExport(true) {
    const std::vector<double>& lengths = dashPattern->patternDash();
    if (dashPattern->dash() && lengths.size() > 1) {
        solid = false;
        description = dashPattern->nameDash();
        // Whole (on, off) pairs only: an odd last length has no gap to go with it.
        for (std::size_t i = 0; i + 1 < lengths.size(); i += 2) {
            const double dash = std::fabs(masterLayer.docLengthFromNativeLength(lengths[i]));
            const double gap = -std::fabs(masterLayer.docLengthFromNativeLength(lengths[i + 1]));
            dashLengths.push_back(dash);
            dashLengths.push_back(gap);
            // The gap is already negative, so subtracting it adds its size: a dash of 6 and a gap
            // of -3 add 9.
            totalLength += dash - gap;
        }
        // The count written is the lengths written, so a reader never looks for a length that is not there.
        dashCount = dashLengths.size();
    }
}

DXFLType::~DXFLType() = default;

void DXFLType::setVLDDashPattern(Ref<const VLDDashPattern> newPattern) {
    pattern = std::move(newPattern);
}

// An imported record has no pattern until setVLDDashPattern gives it one, and until then it
// matches nothing.
bool DXFLType::matchesVLDDash(const VLDDashPattern& other) const {
    return pattern && pattern->matchesPattern(other, true);
}

void DXFLType::crosslinkLineTypeWithHeader(const DXFHeaderSection& header) {
    crosslinkLineTypeWithScale(header.autocadUnitScale());
}

void DXFLType::crosslinkLineTypeWithScale(double pointsPerUnit) {
    // The scaled flag keeps a second cross-link from multiplying again: at 72 points per unit a
    // length of 0.5 becomes 36 once and must stay 36.
    if ((solid && dashCount < 2) || scaled)
        return;
    scaled = true;
    dashCount = dashLengths.size();
    for (double& length : dashLengths)
        length *= pointsPerUnit;
}

void DXFLType::loadDashPatternData() {
    // programPattern appends to the lengths and adds to the total, so running it twice on the same
    // members would double both.
    if (programDataBuilt)
        return;
    programDataBuilt = true;
    programPattern(1, &programLengths, &phaseLength, &programTotal);
}

// Callers pass an empty list and zero phase and total, which stay so when there are no DXF
// lengths. Scaling comes before programLength, so a dot of 0 at scale 2 still gives 1, not 2.
void DXFLType::programPattern(double scale, std::vector<double>* lengths, double* phase,
                              double* total) const {
    if (dashLengths.empty())
        return;
    if (dashLengths.front() >= 0) {
        for (double length : dashLengths)
            lengths->push_back(programLength(length * scale));
    } else {
        // A pattern that starts with a gap is drawn dash first, from a phase one dash along.
        for (std::size_t i = 0; i + 1 < dashLengths.size(); i += 2) {
            // Each pair is swapped, and an odd last length is dropped. From -3, 6 at scale 1 come
            // the lengths 6, 3 with phase 6 and total 9, so drawing starts two thirds along, at
            // the gap.
            lengths->push_back(programLength(dashLengths[i + 1] * scale));
            lengths->push_back(programLength(dashLengths[i] * scale));
        }
        if (!lengths->empty())
            *phase = lengths->front();
    }
    for (double length : *lengths)
        *total += length;
}

Ref<const VLDDashPattern> DXFLType::rtnDashPatternLType() {
    loadDashPatternData();
    return dashPatternOf(programLengths, phaseLength, programTotal);
}

Ref<const VLDDashPattern> DXFLType::rtnDashPatternLType(double scale) {
    // A scale of 1, and one that is zero, negative or not finite, gives the kept unscaled pattern.
    // Other scales are worked out afresh in locals, leaving the kept lengths untouched for the
    // next entity.
    if (scale == 1 || !std::isfinite(scale) || !(scale > 0))
        return rtnDashPatternLType();
    std::vector<double> lengths;
    double phase = 0;
    double total = 0;
    programPattern(scale, &lengths, &phase, &total);
    return dashPatternOf(lengths, phase, total);
}

Ref<const VLDDashPattern> DXFLType::dashPatternOf(const std::vector<double>& program, double phase,
                                                  double total) const {
    if (solid || dashCount < 2 || program.size() < 2)
        return VLDDashPattern::sharedDefaultDefault();
    const Ref<VLDMutableDashPattern> made = platform::make<VLDMutableDashPattern>();
    made->setNameDash(name);
    made->setDash(true);
    // The list passed in may be the line type's own kept lengths, so a copy is cut to the limit.
    std::vector<double> lengths = program;
    if (lengths.size() > VLDDashPattern::kMaxDashLengths)
        lengths.resize(VLDDashPattern::kMaxDashLengths);
    made->setPatternDash(std::move(lengths));
    if (total > kSmallestPhasedTotal)
        made->setPhaseDash(phase / total);
    return VLDDashPattern::withDashPattern(*made);
}

void DXFLType::loadLineTypeLinePairs(DXFLinePairList& pairs, std::uint64_t tableHandle) const {
    if (!name)
        return;
    pairs.push_back(platform::make<DXFStringLinePair>(kDXFSeparatorCode, "LTYPE"));
    if (DXFHandleLinePair* handle = handleEntity())
        pairs.push_back(Ref<DXFLinePair>::retaining(handle));
    pairs.push_back(
        platform::make<DXFStringLinePair>(kOwnerCode, DXFIntegerLinePair::hexString(tableHandle)));
    pairs.push_back(platform::make<DXFStringLinePair>(kLTypeSubclassCode, "AcDbSymbolTableRecord"));
    pairs.push_back(platform::make<DXFStringLinePair>(kLTypeSubclassCode, "AcDbLinetypeTableRecord"));
    pairs.push_back(platform::make<DXFStringLinePair>(kDXFNameCode, *name));
    pairs.push_back(platform::make<DXFIntegerLinePair>(kDXFShortIntegerCode, 0));
    std::string shownDescription;
    // A record without a description gets one made up: its name when it has fewer than two
    // elements, otherwise its first two lengths without their signs, so 12.7 and -6.35 give
    // Dash_12.70_6.35.
    if (description)
        shownDescription = *description;
    else if (dashCount < 2 || dashLengths.size() < 2)
        shownDescription = *name;
    else
        shownDescription =
            fmt::format("Dash_{:.2f}_{:.2f}", std::fabs(dashLengths[0]), std::fabs(dashLengths[1]));
    pairs.push_back(platform::make<DXFStringLinePair>(kDescriptionCode, shownDescription));
    pairs.push_back(platform::make<DXFIntegerLinePair>(kAlignmentCode, kAlignmentA));
    pairs.push_back(
        platform::make<DXFIntegerLinePair>(kElementCountCode, static_cast<std::int64_t>(dashCount)));
    pairs.push_back(platform::make<DXFFloatLinePair>(kTotalLengthCode, totalLength));
    for (double length : dashLengths) {
        pairs.push_back(platform::make<DXFFloatLinePair>(kDashLengthCode, length));
        // Each length is followed by its own element flags; 0 sets neither the shape nor the text
        // bit, so the element is a plain dash, gap or dot.
        pairs.push_back(platform::make<DXFIntegerLinePair>(kElementFlagsCode, 0));
    }
}
