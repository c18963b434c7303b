#pragma once

#include "exchange/dxf/model/DXFLinePairBase.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <vector>

class DXFHeaderSection;
class VLDHatchPath;
class VLDLayer;

// One pattern definition line of a pattern HATCH: a family of parallel lines with its angle (53), base
// point (43, 44), offset to the next line (45, 46) and dash items (79 and 49: positive a dash, negative a
// space, zero a dot). The cross-link turns it into drawing points, dashes drawn first.
class DXFPatternDefinitionLine : public DXFLinePairBase {
public:
    // Dash counts from 1 to this read their items; others read none.
    static constexpr std::uint64_t kMostDashItems = 199;

    // Reads from mark and leaves mark on the first pair not taken (the next line's 53).
    DXFPatternDefinitionLine(const DXFLinePairList& pairs, std::size_t* mark);

    // The line an export writes for one family of the program's hatch: angle, base point (the family's
    // seed vector from referencePoint, a canvas point) and offset in the layer's units and directions.
    DXFPatternDefinitionLine(const VLDHatchPath& family, const VLDLayer& layer,
                             platform::Point referencePoint);

    // The line of a plane seen from below as it shows from above: x runs the other way, so the angle a
    // becomes 180 - a and the base point's and offset's x change sign; the dashes run as before along the
    // mirrored direction. Before the cross-link.
    void mirrorAcrossYAxis();
    void crosslinkWithHeader(const DXFHeaderSection& header);
    void loadPatternLineLinePairs(DXFLinePairList& pairs) const;

    platform::Point dxfBasePoint() const { return {xBase, yBase}; }
    std::uint64_t dxfNumberDashLengths() const { return dashCount; }
    const std::vector<double>& dxfDashLengths() const { return dashItems; }

    double patternLineAngle() const { return angle; }
    platform::Point nsPatternLineBasePoint() const { return basePoint; }
    platform::Point nsPatternLineOffset() const { return offset; }
    const std::vector<double>& nsDashLengths() const { return lengths; }
    double nsDashPhase() const { return phase; }
    double totalNSDashSpan() const { return span; }
    double minimumNSDashLength() const { return minimum; }
    bool dashesStartWithSpace() const { return startsWithSpace; }
    // More than one converted length over a period above 0.01.
    bool hasDash() const { return lengths.size() > 1 && span > 0.01; }

private:
    void convertDashes(double pointsPerUnit);

    double angleDegrees = 0;
    double xBase = 0, yBase = 0, xOffset = 0, yOffset = 0;
    std::uint64_t dashCount = 0;
    std::vector<double> dashItems;
    double angle = 0;
    platform::Point basePoint;
    platform::Point offset;
    std::vector<double> lengths;
    double phase = 0;
    double span = 0;
    double minimum = 0;
    bool startsWithSpace = false;
};
