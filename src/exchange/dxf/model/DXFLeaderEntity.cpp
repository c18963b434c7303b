/*
 * Reads a leader's vertices and flags, converts them to program points during the cross-link, and
 * then makes a path graphic with an optional arrowhead. The path and the head's size exist only
 * after the cross-link, so that has to run before a graphic is asked for. A leader with fewer than
 * two usable vertices never gets a path and yields no graphic.
 */
#include "exchange/dxf/model/DXFLeaderEntity.h"

#include "attributes/VLDArrow.h"
#include "exchange/dxf/model/DXFArrow.h"
#include "exchange/dxf/model/DXFFitPointCurve.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/VLDNURB.h"
#include "shapes/VLDPath.h"

#include "platform/BezierPath.h"

#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

enum : std::int64_t {
    kArrowheadFlagCode = 71,
    kLeaderPathTypeCode = 72,
};
constexpr std::uint64_t kSplineLeader = 1;

// A positive number of a header variable, or fallback.
double headerNumber(const DXFHeaderSection& header, std::string_view variable, double fallback) {
    // The index found is that of the pair holding the value, so its text is parsed directly. Zero,
    // negative and non-finite values count as unset: a "$DIMSCALE" of 0 gives the fallback 1
    // instead of shrinking the head to nothing.
    const std::int64_t index = header.findLinePairIndexForValue(variable);
    if (index == DXFHeaderSection::kNotFound)
        return fallback;
    const double value = DXFFloatLinePair::doubleValue(
        header.linePairsSection()[static_cast<std::size_t>(index)]->stringLinePair());
    return std::isfinite(value) && value > 0 ? value : fallback;
}

} // namespace

DXFLeaderEntity::DXFLeaderEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFEntity(pairs, mark, true), xs(numbersWithCode(10)), ys(numbersWithCode(20)) {
    // Each flag starts at the value that stands for an absent code: an arrowhead is drawn, and the
    // line is straight.
    std::uint64_t flag = 1;
    if (loadInteger(&flag, kArrowheadFlagCode, false))
        arrowhead = flag != 0;
    flag = 0;
    if (loadInteger(&flag, kLeaderPathTypeCode, false))
        curved = flag == kSplineLeader;
}

DXFLeaderEntity::~DXFLeaderEntity() = default;

void DXFLeaderEntity::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                             const DXFHeaderSection& header,
                                             const std::vector<Ref<DXFLayer>>& layers) {
    DXFEntity::crosslinkWithLineTypes(lineTypes, header, layers);
    std::vector<Point> points;
    // Vertices pair up by position in the two lists, and a surplus x or y at the end is dropped.
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i)
        points.push_back(header.vldPointWithDXFX(xs[i], ys[i]));
    if (points.size() < 2)
        return;
    if (curved) {
        path = dxfCurveThroughFitPoints(points, std::nullopt, std::nullopt);
    } else {
        path = platform::BezierPath::path();
        path->appendPoints(points);
    }
    // The product is taken in drawing units and converted once: a size of 2.5 at scale 10 converts
    // a length of 25.
    arrowSize = header.vldLengthWithDXFLength(headerNumber(header, "$DIMASZ", kDefaultArrowSize) *
                                              headerNumber(header, "$DIMSCALE", 1));
}

platform::Rect DXFLeaderEntity::dxfBounds() const {
    // Taken from the file's own coordinates, so it doesn't depend on the cross-link.
    return VLDNURB::controlBounds(xs, ys);
}

Ref<VLDGraphic> DXFLeaderEntity::vldGraphicWithZone() {
    if (!path)
        return nullptr;
    const Ref<VLDPath> graphic = platform::make<VLDPath>();
    loadStandardStyle(*graphic);
    // The graphic gets a copy, so changing its path leaves the entity's own as the cross-link made
    // it.
    graphic->setBezPath(path->copy());
    if (arrowhead) {
        const Ref<DXFArrow> head = platform::make<DXFArrow>(std::nullopt, std::nullopt, arrowSize);
        const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*head->vldArrow());
        // The path starts at the first vertex, so the head belongs to the front end only; both
        // ends are set explicitly, whatever the default arrow has.
        arrow->setArrowAtFrontEnd(true);
        arrow->setArrowAtBackEnd(false);
        graphic->setArrow(VLDArrow::withArrow(*arrow));
    }
    setVLDGraphic(graphic);
    return graphic;
}
