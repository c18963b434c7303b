/*
 * Builds a hatch from pattern definition lines, one family per line. Everything is prepared on
 * mutable copies of the shared defaults: each family gets its angle, dashes, seed and offset, then
 * the vector transform and the scale run over the whole list. The finished families and the hatch
 * are stored as constant objects at the end.
 */
#include "exchange/dxf/model/DXFHatch.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchPath.h"
#include "exchange/dxf/model/DXFPatternDefinitionLine.h"
#include "foundation/PlaneGeometry.h"

#include "platform/Color.h"

#include <cmath>

using platform::Ref;

namespace {

constexpr double kPatternLineWidth = 0.5;
// Scales this close to 1, or this small, leave the families as they are.
constexpr double kSmallestScale = 0.002;
constexpr double kUnitScale = 0.01;

} // namespace

DXFHatch::DXFHatch(const std::string& name, double angle, double scale, std::int64_t doubleFlag,
                   const std::vector<Ref<DXFPatternDefinitionLine>>& lines, Ref<const platform::Color> color,
                   const platform::Rect& dxfBounds) {
    const Ref<VLDMutableHatch> made = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    made->setOnHatch(true);
    made->setNameHatch(name);
    made->setAngleHatch(angle);
    made->setScaleHatch(scale);
    // A file's definition lines already hold every family its double hatch draws, the crossing one
    // included: drawn doubled once more, the pattern would be twice as dense as the file's. Only a hatch
    // without lines keeps the flag, which then draws nothing either way.
    made->setDoubleHatch(doubleFlag != 0 && lines.empty());
    // The copy brings along the default hatch's families; they are dropped here so that a hatch
    // without lines has none.
    made->setPathsHatch({});
    if (!lines.empty()) {
        const DXFPatternDefinitionLine& first = *lines.front();
        // The first line anchors the pattern. Its base point has to be set before the next call,
        // which works on the reference point the hatch holds.
        made->setSeedRefWithRefPoint(first.dxfBasePoint(), dxfBounds);
        made->dxfYFlipFixRefPoint();
        const Ref<const platform::Color> lineColor =
            color ? color : platform::Color::calibratedRGB(0, 0, 0, 1);
        std::vector<Ref<VLDMutableHatchPath>> families;
        for (const Ref<DXFPatternDefinitionLine>& line : lines) {
            const Ref<VLDMutableHatchPath> family =
                VLDMutableHatchPath::withHatchPath(*VLDHatchPath::sharedDefaultDefault());
            family->setColorHatchPath(lineColor);
            family->setLinewidthHatchPath(kPatternLineWidth);
            // Family angles are kept relative to the hatch's own angle, so a line running at
            // exactly that angle is stored as 0.
            family->setAngleHatchPath(normalizedAngle(line->patternLineAngle() - angle));
            const Ref<VLDMutableDashPattern> dashes =
                VLDMutableDashPattern::withDashPattern(*family->dashPatternHatchPath());
            if (!line->nsDashLengths().empty()) {
                dashes->setDash(true);
                dashes->setPatternDash(line->nsDashLengths());
                dashes->setPhaseDashWithLength(line->nsDashPhase());
            } else {
                // The dash pattern is a copy of the default family's, so a continuous line has to
                // switch dashing off explicitly.
                dashes->setDash(false);
            }
            family->setDashPatternHatchPath(VLDDashPattern::withDashPattern(*dashes));
            const platform::Point base = line->nsPatternLineBasePoint();
            const platform::Point origin = first.nsPatternLineBasePoint();
            // Seeds are measured from the first line's base point: bases (2, 3) and (5, 7) give
            // the seeds (0, 0) and (3, 4).
            family->setSeedVectorHatchPath({base.x - origin.x, base.y - origin.y});
            // The offset's y changes sign: (1, 2) is stored as (1, -2).
            family->setOffsetVectorHatchPath({line->nsPatternLineOffset().x, -line->nsPatternLineOffset().y});
            families.push_back(family);
        }
        made->dxfImportTransformVectors(families);
        // A scale of 1.005 lies within kUnitScale of 1 and is skipped, while 2 is applied. Zero
        // and negative scales are skipped too.
        if (scale > kSmallestScale && std::fabs(scale - 1) > kUnitScale)
            made->dxfImportHatchScale(families);
        VLDHatch::Families kept;
        for (const Ref<VLDMutableHatchPath>& family : families)
            kept.push_back(VLDHatchPath::withHatchPath(*family));
        made->setPathsHatch(std::move(kept));
    }
    hatch = VLDHatch::withHatch(*made);
}

DXFHatch::~DXFHatch() = default;
