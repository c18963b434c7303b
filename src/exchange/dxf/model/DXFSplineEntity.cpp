/*
 * Reads a SPLINE record into value lists, makes its curve in the cross-link and hands that curve
 * on as a bezier graphic; in the other direction it writes the pairs for a nurb it is given. The
 * cross-link has to run before vldGraphicWithZone on a record that was read, because it is what
 * sets nurb or fitCurve.
 */
#include "exchange/dxf/model/DXFSplineEntity.h"

#include "exchange/dxf/model/DXFFitPointCurve.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "exchange/dxf/model/VLDNURB.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

#include <algorithm>

using platform::Point;
using platform::Ref;

DXFSplineEntity::DXFSplineEntity(const DXFLinePairList& pairs, std::size_t* mark) : DXFEntity(pairs, mark) {
    loadInteger(&flags, 70, true);
    loadInteger(&degree, 71, true);
    loadInteger(&knotCount, 72, true);
    loadInteger(&controlCount, 73, true);
    // Knots and both coordinates are required: a missing one marks the record as incomplete.
    double first = 0;
    for (const std::int64_t code : {40, 10, 20})
        loadValue(&first, code, true);
    knotValues = numbersWithCode(40);
    weightValues = numbersWithCode(41);
    xs = numbersWithCode(10);
    ys = numbersWithCode(20);
    xFits = numbersWithCode(11);
    yFits = numbersWithCode(21);
    startTangent = loadPoint(12, 22);
    endTangent = loadPoint(13, 23);
}

// Members are initialised in the order the class declares them, so degree reads spline before nurb
// takes it over; declaring nurb ahead of degree would break this. A null spline gives degree 0,
// and the export then writes no curve data.
DXFSplineEntity::DXFSplineEntity(VLDGraphic& graphic, Ref<VLDNURB> spline, DXFHandleRegistry& registry)
    : DXFEntity(graphic, 0, 0, registry), degree(spline ? spline->order() : 0), nurb(std::move(spline)) {}

DXFSplineEntity::~DXFSplineEntity() = default;

void DXFSplineEntity::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                             const DXFHeaderSection& header,
                                             const std::vector<Ref<DXFLayer>>& layers) {
    // Fit points are used when control points are missing or unpaired: 4 xs with 3 ys and two
    // paired fit points still give a curve, while a single fit point gives none.
    if (xs.empty() || xs.size() != ys.size()) {
        if (xFits.size() < 2 || xFits.size() != yFits.size())
            return;
        DXFEntity::crosslinkWithLineTypes(lineTypes, header, layers);
        fitCurve = dxfCurveThroughDXFFitPoints(header, xFits, yFits, startTangent, endTangent);
        return;
    }
    DXFEntity::crosslinkWithLineTypes(lineTypes, header, layers);
    nurb =
        VLDNURB::nurbWithDXFValues(degree, controlCount, knotValues, weightValues, xs, ys,
                                   [&header](double x, double y) { return header.vldPointWithDXFX(x, y); });
}

platform::Rect DXFSplineEntity::dxfBounds() const {
    if (xs.empty() && !xFits.empty())
        return VLDNURB::controlBounds(xFits, yFits);
    return VLDNURB::controlBounds(xs, ys);
}

// Returns null when there is no curve or the nurb cannot fill a path, and in those cases no
// graphic is set on the record.
Ref<VLDGraphic> DXFSplineEntity::vldGraphicWithZone() {
    Ref<platform::BezierPath> path;
    if (nurb) {
        path = platform::BezierPath::path();
        if (!nurb->loadBezierPath(*path))
            return nullptr;
    } else if (fitCurve) {
        // The graphic gets its own copy, so later changes to its path do not reach the curve kept
        // here.
        path = fitCurve->copy();
    } else {
        return nullptr;
    }
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    loadStandardStyle(*graphic);
    graphic->setBezPath(path);
    setVLDGraphic(graphic);
    return graphic;
}

void DXFSplineEntity::loadEntityLinePairs() {
    DXFEntity::loadEntityLinePairs();
    // One marker serves every spline record written, so it is made on first use and kept for the
    // life of the program.
    static const Ref<DXFLinePair> marker = [] {
        Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(100, "AcDbSpline");
        made->keepForProgramLife();
        return made;
    }();
    appendPair(marker);
    appendPair(platform::make<DXFFloatLinePair>(210, 0.0));
    appendPair(platform::make<DXFFloatLinePair>(220, 0.0));
    appendPair(platform::make<DXFFloatLinePair>(230, 1.0));
    // Planar: the program's paths lie in the drawing's plane.
    appendPair(platform::make<DXFIntegerLinePair>(70, 8));
    appendPair(platform::make<DXFIntegerLinePair>(71, static_cast<std::int64_t>(degree)));
    // The nurb appends its own pairs straight to this record's list, after the flags and degree.
    if (nurb)
        nurb->exportLoadEntityLinePairs(linePairsBase());
}
