/*
 * Converts one line family of a hatch pattern between its DXF pairs and the geometry the document
 * draws with. Reading takes two steps: the constructor stores the numbers as the file gives them,
 * and crosslinkWithHeader later turns them into points, radians and dash lengths by the header's
 * units. For writing, the constructor from a hatch path fills the file-side values through the
 * layer, and loadPatternLineLinePairs builds pairs from them. mirrorAcrossYAxis changes only
 * file-side values, so on the reading path it has to come before crosslinkWithHeader.
 */
#include "exchange/dxf/model/DXFPatternDefinitionLine.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDHatchPath.h"
#include "document/VLDLayer.h"

#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "foundation/PlaneGeometry.h"

#include <cmath>
#include <utility>

namespace {

// Converted lengths below this are dots, drawn as short dashes.
constexpr double kDot = 0.01;

} // namespace

DXFPatternDefinitionLine::DXFPatternDefinitionLine(const DXFLinePairList& pairs, std::size_t* mark) {
    bool angleSeen = false;
    for (; *mark < pairs.size(); ++*mark) {
        const DXFLinePair& pair = *pairs[*mark];
        const std::int64_t code = pair.codeLinePair();
        // The first 53 gives this line's angle and a second one belongs to the next line; a 49
        // starts the dash lengths, read below. The stopping pair is left at mark.
        if (code == 0 || code == 49 || (code == 53 && angleSeen))
            break;
        const double value = DXFFloatLinePair::numberOfPair(pair);
        switch (code) {
        case 53:
            angleDegrees = value;
            angleSeen = true;
            break;
        case 43:
            xBase = value;
            break;
        case 44:
            yBase = value;
            break;
        case 45:
            xOffset = value;
            break;
        case 46:
            yOffset = value;
            break;
        case 79:
            if (const auto* count = dynamic_cast<const DXFIntegerLinePair*>(&pair))
                dashCount =
                    count->integerLinePair() < 0 ? 0 : static_cast<std::uint64_t>(count->integerLinePair());
            break;
        default:
            break;
        }
        linePairsBase().push_back(pairs[*mark]);
    }
    // Past the limit nothing is allocated; dashItems stays empty and convertDashes then gives no
    // dashes.
    if (dashCount < 1 || dashCount > kMostDashItems)
        return;
    // Missing 49 pairs stay zero: a count of 4 followed by two of them gives two lengths and two
    // zeros, which convertDashes treats as dots.
    dashItems.assign(dashCount, 0.0);
    for (std::size_t i = 0; i < dashCount && *mark < pairs.size() && pairs[*mark]->codeLinePair() == 49;
         ++i) {
        dashItems[i] = DXFFloatLinePair::numberOfPair(*pairs[*mark]);
        linePairsBase().push_back(pairs[(*mark)++]);
    }
}

void DXFPatternDefinitionLine::mirrorAcrossYAxis() {
    constexpr double kHalfTurnDegrees = 180;
    // A line at 30 degrees becomes one at 150; the y values are unaffected by this mirror.
    angleDegrees = kHalfTurnDegrees - angleDegrees;
    xBase = -xBase;
    xOffset = -xOffset;
}

DXFPatternDefinitionLine::DXFPatternDefinitionLine(const VLDHatchPath& family, const VLDLayer& layer,
                                                   platform::Point referencePoint) {
    angle = family.angleHatchPath();
    angleDegrees = radiansToDegrees(layer.docAngleFromNativeAngle(angle));
    const platform::Point seed{family.seedVectorHatchPath().x + referencePoint.x,
                               family.seedVectorHatchPath().y + referencePoint.y};
    // The seed is a position, so it goes through the layer's position conversion before the length
    // one; the offset below is a distance and needs only the length conversion.
    xBase = layer.xDocLengthFromNativeLength(layer.xNativePositionFromXScreenPosition(seed.x));
    yBase = layer.yDocLengthFromNativeLength(layer.yNativePositionFromYScreenPosition(seed.y));
    offset = family.offsetVectorHatchPath();
    xOffset = layer.xDocLengthFromNativeLength(offset.x);
    yOffset = layer.yDocLengthFromNativeLength(offset.y);
    const VLDDashPattern* dashes = family.dashPatternHatchPath().get();
    if (dashes && dashes->countDash() > 0 && dashes->dash()) {
        for (double length : dashes->patternDash())
            dashItems.push_back(layer.docLengthFromNativeLength(length));
        dashCount = dashItems.size();
        lengths = dashes->patternDash();
        phase = dashes->phaseDash();
    }
}

void DXFPatternDefinitionLine::crosslinkWithHeader(const DXFHeaderSection& header) {
    // Pattern lengths are in the drawing's units, like every other length of the file.
    const double pointsPerUnit = header.vldLengthWithDXFLength(1);
    basePoint = {xBase * pointsPerUnit, header.vldYVectorWithDXFYVector(yBase * pointsPerUnit)};
    offset = {xOffset * pointsPerUnit, yOffset * pointsPerUnit};
    angle = reflectedAngle(degreesToRadians(angleDegrees));
    convertDashes(pointsPerUnit);
}

void DXFPatternDefinitionLine::convertDashes(double pointsPerUnit) {
    span = 0;
    phase = 0;
    lengths.clear();
    startsWithSpace = false;
    if (dashCount < 2 || dashItems.size() < dashCount)
        return;
    startsWithSpace = dashItems[0] < 0;
    // The lengths end up dash first, so a leading space is reached by skipping the dash: items -3
    // and 5 at one point per unit give lengths 5 and 3 with phase 5.
    if (startsWithSpace)
        phase = std::fabs(dashItems[1]) * pointsPerUnit;
    std::size_t count = dashCount;
    lengths.push_back(std::fabs(dashItems[0]) * pointsPerUnit);
    // An odd list ends with a piece of the first item's kind: it joins the first.
    if (count % 2 == 1) {
        // Items 4, -2 and 1 at one point per unit become lengths 5 and 2 with phase 1, which
        // leaves 4 of the joined dash at the start.
        const double last = std::fabs(dashItems[count - 1]) * pointsPerUnit;
        lengths[0] += last;
        phase += last;
        --count;
    }
    for (std::size_t i = 1; i < count; ++i)
        lengths.push_back(std::fabs(dashItems[i]) * pointsPerUnit);
    minimum = 10000000;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        double& here = lengths[i];
        if (here < kDot) {
            // A dot becomes a short dash taken from its neighbours, so that it shows and the period (the
            // sum of the lengths as they end up) stays.
            if (i == 0 || i + 1 == lengths.size()) {
                here = 1;
            } else if (lengths[i - 1] > 2 && lengths[i + 1] > 2) {
                // The previous length is already in span, so its cut is taken off there too; the
                // next one is cut before it is added. Lengths 5, 0, 5, 3 become 4, 2, 4, 3 and
                // span ends at 13.
                here = 2;
                lengths[i - 1] -= 1;
                lengths[i + 1] -= 1;
                span -= 1;
            } else if (lengths[i - 1] > 1 && lengths[i + 1] > 1) {
                here = 1;
                lengths[i - 1] -= 0.5;
                lengths[i + 1] -= 0.5;
                span -= 0.5;
            } else {
                here = 1;
            }
        } else if (here < minimum) {
            minimum = here;
        }
        span += here;
    }
    if (startsWithSpace)
        for (std::size_t i = 0; i + 1 < lengths.size(); i += 2)
            std::swap(lengths[i], lengths[i + 1]);
}

void DXFPatternDefinitionLine::loadPatternLineLinePairs(DXFLinePairList& pairs) const {
    pairs.push_back(platform::make<DXFFloatLinePair>(53, angleDegrees));
    pairs.push_back(platform::make<DXFFloatLinePair>(43, xBase));
    pairs.push_back(platform::make<DXFFloatLinePair>(44, yBase));
    pairs.push_back(platform::make<DXFFloatLinePair>(45, xOffset));
    pairs.push_back(platform::make<DXFFloatLinePair>(46, yOffset));
    pairs.push_back(platform::make<DXFIntegerLinePair>(79, static_cast<std::int64_t>(dashCount)));
    // The sign is set by position alone: stored lengths 3 and 2 go out as 3 for the dash and -2
    // for the space.
    for (std::size_t i = 0; i < dashCount && i < dashItems.size(); ++i)
        pairs.push_back(platform::make<DXFFloatLinePair>(49, i % 2 == 0 ? std::fabs(dashItems[i])
                                                                        : -std::fabs(dashItems[i])));
}
