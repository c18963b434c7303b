/*
 * Lays out, draws and edits a leader that runs from a reported point over a hinge to a horizontal
 * arm, with variants that mark a centre or span a diameter. The lengths are stored in the
 * VLDDimension, and tip, arm and knob points are worked out from them on request, so dragging one
 * of the added knobs writes a length and the geometry follows. Values come from the graphic glued
 * at spot 0. The centre variant also examines that graphic's outline and starts the leader there
 * when the centre lies inside and the hinge outside; the diameter variant builds on this and adds
 * a line to the far side.
 */
#include "annotations/VLDReportDimension.h"

#include "annotations/VLDDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersect.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicController.h"
#include "model/GraphicReports.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/HookSlot.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;
using Kind = VLDPathReportValue::Kind;

namespace {

// One slot serves all dimensions. While no hooks are installed, the notes sent during knob drags
// are simply dropped.
HookSlot<DimensionInspectingHooks> inspectingHooksSlot;

Ref<BezierPath> reportDimensionLineFrom(Point from, Point to) {
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo(from);
    line->lineTo(to);
    return line;
}

// The angle is in radians. From (10, 10) at angle 0, a distance of 8 gives (18, 10); a negative
// distance steps the other way.
Point reportPointAlong(Point from, double angle, double distance) {
    return {from.x + distance * std::cos(angle), from.y + distance * std::sin(angle)};
}

// A graphic without a controller still needs a lower limit for its strokes, so 0.5 stands in.
double minLineWidthOf(const VLDGraphic& graphic) {
    const GraphicController* controller = graphic.graphicController();
    return controller ? controller->minLineWidth() : 0.5;
}

} // namespace

void installDimensionInspectingHooks(DimensionInspectingHooks* hooks) {
    inspectingHooksSlot.install(hooks);
}

void noteDimensionInspecting(DimensionInspecting kind, std::int32_t code) {
    if (DimensionInspectingHooks* hooks = inspectingHooksSlot.installed())
        hooks->dimensionInspecting(kind, code);
}

// Order and count are kept, one info for each value. The switch has no default, so a new Kind
// needs a case here or its values are left out of the result.
std::vector<VLDReportInfo> reportInfosForPathValues(const std::vector<VLDPathReportValue>& values) {
    std::vector<VLDReportInfo> infos;
    infos.reserve(values.size());
    for (const VLDPathReportValue& each : values) {
        const double v = each.value;
        switch (each.kind) {
        case Kind::xValue:
            infos.push_back(VLDReportInfo::reportWithXValue(v));
            break;
        case Kind::yValue:
            infos.push_back(VLDReportInfo::reportWithYValue(v));
            break;
        case Kind::centerX:
            infos.push_back(VLDReportInfo::reportWithCenterX(v));
            break;
        case Kind::centerY:
            infos.push_back(VLDReportInfo::reportWithCenterY(v));
            break;
        case Kind::pairX:
            infos.push_back(VLDReportInfo::reportWithPairX(v));
            break;
        case Kind::pairY:
            infos.push_back(VLDReportInfo::reportWithPairY(v));
            break;
        case Kind::length:
            infos.push_back(VLDReportInfo::reportWithLength(v));
            break;
        case Kind::slope:
            infos.push_back(VLDReportInfo::reportWithSlope(v));
            break;
        case Kind::deltaX:
            infos.push_back(VLDReportInfo::reportWithDeltaX(v));
            break;
        case Kind::deltaY:
            infos.push_back(VLDReportInfo::reportWithDeltaY(v));
            break;
        case Kind::control1X:
            infos.push_back(VLDReportInfo::reportWithControl1X(v));
            break;
        case Kind::control1Y:
            infos.push_back(VLDReportInfo::reportWithControl1Y(v));
            break;
        case Kind::control2X:
            infos.push_back(VLDReportInfo::reportWithControl2X(v));
            break;
        case Kind::control2Y:
            infos.push_back(VLDReportInfo::reportWithControl2Y(v));
            break;
        case Kind::area:
            infos.push_back(VLDReportInfo::reportWithArea(v));
            break;
        case Kind::perimeter:
            infos.push_back(VLDReportInfo::reportWithPerimeter(v));
            break;
        case Kind::width:
            infos.push_back(VLDReportInfo::reportWithWidth(v));
            break;
        case Kind::height:
            infos.push_back(VLDReportInfo::reportWithHeight(v));
            break;
        case Kind::diameter:
            infos.push_back(VLDReportInfo::reportWithDiameter(v));
            break;
        case Kind::minorDiameter:
            infos.push_back(VLDReportInfo::reportWithMinorDiameter(v));
            break;
        case Kind::radius:
            infos.push_back(VLDReportInfo::reportWithRadius(v));
            break;
        case Kind::minorRadius:
            infos.push_back(VLDReportInfo::reportWithMinorRadius(v));
            break;
        case Kind::angleDegrees:
            infos.push_back(VLDReportInfo::reportWithAngleDegrees(v));
            break;
        case Kind::angleRadians:
            infos.push_back(VLDReportInfo::reportWithAngleRadians(v));
            break;
        }
    }
    return infos;
}

// VLDReportDimension

VLDReportDimension::VLDReportDimension() {
    VLDDimension* own = dimension();
    if (!own)
        return;
    // The report bit is added to the flags already set. VLDCenterDimension adds a further bit in
    // the same way, while VLDDiameterDimension replaces the whole set, and both rely on this
    // constructor having run first.
    own->setDimensionVariablesInUse(own->dimensionVariablesInUse() | VLDDimension::kVariablesReport);
    own->setDimensionReport(kReportAuto);
    // Only the front end, at the standoff tip, keeps its arrowhead.
    if (const Ref<const VLDArrow>& heads = own->dimensionArrow(); heads && heads->arrowAtBackEnd()) {
        // The arrow is held as const, so the change is made on a mutable copy and a new arrow is
        // built from that.
        const Ref<VLDMutableArrow> changed = VLDMutableArrow::withArrow(*heads);
        changed->setArrowAtBackEnd(false);
        own->setDimensionArrow(VLDArrow::withArrow(*changed));
    }
    own->setAnnotatePosition(100);
    own->setAnnotationFormat(VLDAnnotation::kFormatBox);
}

Ref<VLDGraphic> VLDReportDimension::makeGraphicOfSameClass() const {
    return platform::make<VLDReportDimension>();
}

std::string VLDReportDimension::typeNameForMenu() {
    return localizedAppString("Report Information");
}

// The value is stored in the dimension. Without one, callers see 8 here and the setter does
// nothing; the arm length works alike with 40.
double VLDReportDimension::reportStandoff() const {
    const VLDDimension* own = dimension();
    return own ? own->reportStandoff() : 8;
}

void VLDReportDimension::setReportStandoff(double value) {
    if (VLDDimension* own = dimension())
        own->setReportStandoff(value);
}

double VLDReportDimension::reportArmLength() const {
    const VLDDimension* own = dimension();
    return own ? own->reportArmLength() : 40;
}

void VLDReportDimension::setReportArmLength(double value) {
    if (VLDDimension* own = dimension())
        own->setReportArmLength(value);
}

// Reports

bool VLDReportDimension::supportsDimensionReport(std::int32_t code) const {
    // With a start glued to a real connection index the graphic alone decides, even for the auto
    // code. Otherwise the start can offer just its own coordinates, which the auto and free codes
    // stand for.
    const VLDConnectionTarget& ends = connectionTargetRecord();
    const VLDGraphic* glued = ends.targetGraphicOForSpot(0);
    if (glued && ends.targetIndexForSpot(0) != kNoConnectionIndex)
        return glued->supportsDimensionReport(code);
    return code == kReportAuto || code == kReportFree;
}

std::vector<VLDReportInfo> VLDReportDimension::dimensionReportInfos(std::int32_t reportCode) const {
    const VLDConnectionTarget& ends = connectionTargetRecord();
    const VLDGraphic* glued = ends.targetGraphicOForSpot(0);
    const std::int64_t index = ends.targetIndexForSpot(0);
    std::vector<VLDReportInfo> infos;
    if (glued && index != kNoConnectionIndex)
        infos = reportInfosForPathValues(glued->dimensionReport(reportCode, index, connectorSpec()));
    // This also catches a glued graphic that returned no values, so auto and free still show the
    // start's coordinates. Other codes then yield an empty list. The element count is checked
    // because an empty path has no start point to read.
    if (infos.empty() && (reportCode == kReportAuto || reportCode == kReportFree) &&
        bezPath()->elementCount() > 0) {
        // Canvas coordinates: the dimension writes them through the layer's scale and origin once, as
        // the rulers show them.
        const Point start = startPoint();
        infos = {VLDReportInfo::reportWithXFree(start.x), VLDReportInfo::reportWithYFree(start.y)};
    }
    return infos;
}

// Geometry

double VLDReportDimension::leaderDirection() const {
    // Standoffs are measured along this angle, from the start toward the hinge, so moving the
    // hinge swings the tip and its knob around the start.
    return angleFromPointToPoint(startPoint(), hingePoint());
}

// With the start at (0, 0), the hinge at (30, 40) and a standoff of 10, the tip is at (6, 8).
Point VLDReportDimension::standoffTipPoint() const {
    return reportPointAlong(startPoint(), leaderDirection(), reportStandoff());
}

// The arm stays level with the hinge. Its length is signed: a negative one puts the tip to the
// left.
Point VLDReportDimension::armTipPoint() const {
    const Point hinge = hingePoint();
    return {hinge.x + reportArmLength(), hinge.y};
}

// Pushes the knob past the arrow tip so that its handle does not cover the head. A half handle
// width of 3 gives 12, so a standoff of 8 puts the knob 20 from the start. Without a controller
// the knob falls on the tip.
double VLDReportDimension::standoffKnobAdder() const {
    const GraphicController* controller = graphicController();
    return 4 * (controller ? controller->graphicHalfHandleWidth() : 0);
}

Point VLDReportDimension::standoffKnobPoint() const {
    return reportPointAlong(startPoint(), leaderDirection(), reportStandoff() + standoffKnobAdder());
}

// Keeps the knob within nine tenths of the way to the hinge. With 100 between start and hinge and
// an adder of 12, the standoff may reach 78, which places the knob at 90.
double VLDReportDimension::maxStandoffReportDimension() const {
    return 0.9 * distanceBetweenPoints(startPoint(), hingePoint()) - standoffKnobAdder();
}

Point VLDReportDimension::pointForReportDimensionKnob(std::int64_t knob) const {
    if (knob == kStandoffKnob)
        return standoffKnobPoint();
    if (knob == kArmKnob)
        return armTipPoint();
    return {};
}

Ref<BezierPath> VLDReportDimension::reportLeaderPath() const {
    const Ref<BezierPath> leader = BezierPath::path();
    leader->moveTo(standoffTipPoint());
    leader->lineTo(hingePoint());
    leader->lineTo(armTipPoint());
    return leader;
}

Ref<BezierPath> VLDReportDimension::bezPathForDrawing() const {
    // One cached path is cleared and refilled, so a reference returned by an earlier call changes
    // with it. Code that wants to style the path has to copy it first, as
    // VLDCenterDimension::drawWithRect does.
    const Ref<BezierPath>& drawing = cachedBezPathForDrawing();
    drawing->removeAllPoints();
    if (bezPath()->elementCount() >= 2) {
        drawing->moveTo(standoffTipPoint());
        drawing->lineTo(hingePoint());
        drawing->lineTo(armTipPoint());
    }
    // The cast is needed because the flag is set from a const method. A path with fewer than two
    // elements leaves the drawing path empty, yet marked valid.
    const_cast<VLDReportDimension&>(*this).setBezPathForDrawingValid(true);
    return drawing;
}

// Knobs

std::int64_t VLDReportDimension::nKnobs() const {
    // The two extra knobs are the standoff and the arm.
    return VLDAutoConnector::nKnobs() + 2;
}

Point VLDReportDimension::pointForKnob(std::int64_t knob) const {
    if (knob == kStandoffKnob || knob == kArmKnob)
        return pointForReportDimensionKnob(knob);
    return VLDAutoConnector::pointForKnob(knob);
}

std::int64_t VLDReportDimension::knobUnderPoint(Point point) const {
    const std::int64_t found = VLDAutoConnector::knobUnderPoint(point);
    // The text's anchor stands on the arm tip: there the arm knob is the one meant.
    if (found != kNoKnob && found != VLDAnnotation::kAnnotationKnob)
        return found;
    // The standoff knob is tried first and wins where the two hit rectangles overlap.
    for (const std::int64_t knob : {kStandoffKnob, kArmKnob})
        if (platform::pointInRect(point, handleHitRectAtPoint(pointForReportDimensionKnob(knob))))
            return knob;
    // Neither knob was hit, so this hands back what the base found: the annotation knob or
    // kNoKnob.
    return found;
}

void VLDReportDimension::setReportStandoffFromKnobPoint(Point point) {
    // Undoes what standoffKnobPoint adds: with an adder of 12, a pointer 32 from the start gives a
    // standoff of 20. Distance alone counts, so dragging sideways off the leader still sets a
    // length. A pointer closer than the adder sets 0.
    const double adder = standoffKnobAdder();
    const double d = distanceBetweenPoints(startPoint(), point) - adder;
    if (d < 0) {
        setReportStandoff(0);
        return;
    }
    const double most = maxStandoffReportDimension();
    setReportStandoff(d > most ? most : d);
}

void VLDReportDimension::setReportArmFromKnobPoint(Point point) {
    // Vertical movement is ignored, and crossing to the left of the hinge turns the length
    // negative.
    setReportArmLength(point.x - hingePoint().x);
}

void VLDReportDimension::noteInspecting(std::int32_t code) const {
    noteDimensionInspecting(DimensionInspecting::report, code);
}

std::int64_t VLDReportDimension::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                    std::uint64_t modifierFlags) {
    if (knob != kStandoffKnob && knob != kArmKnob)
        return VLDAutoConnector::resizeByMovingKnob(knob, vector, modifierFlags);
    // Read before the length changes, so that the vector can be rewritten below to the distance
    // the knob really travelled. An arm knob dragged by (5, 7) reports (5, 0), because the arm
    // stays horizontal.
    const Point old = pointForKnob(knob);
    const Point target = old + *vector;
    willChange();
    if (knob == kStandoffKnob) {
        setReportStandoffFromKnobPoint(target);
        noteInspecting(kInspectReportStandoff);
    } else {
        setReportArmFromKnobPoint(target);
        noteInspecting(kInspectReportArm);
    }
    *vector = pointForKnob(knob) - old;
    didChange();
    return knob;
}

Ref<const platform::Color> VLDReportDimension::virtualHandleColor() const {
    const GraphicController* controller = graphicController();
    // With no controller the handles take the colour of a main window.
    return handleThemeColor(kUIColorVirtualHandles, !controller || controller->windowIsMain());
}

void VLDReportDimension::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDAutoConnector::drawHandlesInView(context);
    const Ref<const platform::Color> color = virtualHandleColor();
    for (const std::int64_t knob : {kStandoffKnob, kArmKnob})
        drawHandleAtPoint(context, pointForReportDimensionKnob(knob), *color);
}

Ref<VLDMouseTrail> VLDReportDimension::firstPointBez(Point point) {
    const Ref<VLDMouseTrail> trail = VLDAutoConnector::firstPointBez(point);
    // Applies when the base call has left the start unglued: the start then goes to the pressed
    // point itself.
    if (!connectionTargetRecord().targetGraphicOForSpot(0)) {
        movePointAtIndex(0, point);
        // The hinge starts on the glued start.
        Point hinge[3] = {startPoint()};
        // Element 1 is the hinge. It is set from startPoint() after the move, so the leader begins
        // with no length. The array has three places because a curve element carries three points.
        bezPath()->setAssociatedPoints(1, hinge);
        didChange();
    }
    return trail;
}

// Hit testing and bounds

double VLDReportDimension::hitDistance() const {
    // Without a controller the reach is 0, and since the distance tests use a strict comparison,
    // even a point right on the line does not count as near it.
    const GraphicController* controller = graphicController();
    return controller ? controller->graphicHitDistance() : 0;
}

bool VLDReportDimension::graphicIsUnderPoint(Point point) const {
    // A cheap rejection before the distance work. It does not cut off the added knobs, because
    // generateSelectedBounds takes in their hit rectangles.
    if (!platform::pointInRect(point, selectionBounds()))
        return false;
    const double reach = hitDistance();
    VLDBezSegment scratch;
    if (minimumDistanceToPoint(*bezPathForDrawing(), point, scratch) < reach)
        return true;
    const Ref<PathAnnotation>& text = annotation();
    // The negative insets grow the text box by the reach on each side, giving text the same
    // tolerance as the line.
    if (text && platform::pointInRect(
                    point, platform::insetRect(text->annotationBoundsForPath(*this), -reach, -reach)))
        return true;
    return knobUnderPoint(point) != kNoKnob;
}

Rect VLDReportDimension::generateSelectedBounds() const {
    Rect rect = VLDAutoConnector::generateSelectedBounds();
    // The knob points are derived from both start and hinge, so they are left out until the path
    // has two elements.
    if (bezPath()->elementCount() >= 2)
        for (const std::int64_t knob : {kStandoffKnob, kArmKnob})
            rect = unionRectAllowingEmpty(rect, handleHitRectAtPoint(pointForReportDimensionKnob(knob)));
    cacheSelectedBounds(rect);
    return rect;
}

Point VLDReportDimension::guideLinePointWithIndex(std::int64_t index) const {
    // Indices 0 and 1 are the start and the hinge, with a zero point for an element that does not
    // exist yet. Any other index gives the arrow tip.
    if (index == 0 || index == 1) {
        const Ref<BezierPath> path = bezPath();
        return index < path->elementCount() ? pointAtBezierIndex(*path, index) : Point{};
    }
    return standoffTipPoint();
}

// VLDCenterDimension

VLDCenterDimension::VLDCenterDimension() {
    // The base constructor has already chosen the automatic report and set its own flag; the
    // report is replaced here and the flag kept.
    if (VLDDimension* own = dimension()) {
        own->setDimensionVariablesInUse(own->dimensionVariablesInUse() | VLDDimension::kVariablesCenterMark);
        own->setDimensionReport(kReportCenter);
        own->setAnnotateWidth(120);
    }
    // The start glues to the centre of the graphic.
    connectionTargetRecord().connectorSpecRef()->setConnectorResolution(kConnectionResolutionCenter);
}

Ref<VLDGraphic> VLDCenterDimension::makeGraphicOfSameClass() const {
    return platform::make<VLDCenterDimension>();
}

std::string VLDCenterDimension::typeNameForMenu() {
    return localizedAppString("Center Dimension");
}

double VLDCenterDimension::centerMarkLength() const {
    const VLDDimension* own = dimension();
    return own ? own->centerMarkLength() : 10;
}

void VLDCenterDimension::setCenterMarkLength(double value) {
    if (VLDDimension* own = dimension())
        own->setCenterMarkLength(value);
}

double VLDCenterDimension::faintLineStandoff() const {
    const VLDDimension* own = dimension();
    return own ? own->faintLineStandoff() : 0;
}

void VLDCenterDimension::setFaintLineStandoff(double value) {
    if (VLDDimension* own = dimension())
        own->setFaintLineStandoff(value);
}

bool VLDCenterDimension::supportsDimensionReport(std::int32_t code) const {
    // Answered without asking the glued graphic, unlike the base, so the codes are the same glued
    // or free.
    return code == kReportAuto || code == kReportCenter || code == kReportPair;
}

// Decides between the two layouts, and callers use its result instead of testing the outline
// themselves. A hinge dragged inside the outline, or a centre that falls outside it, selects the
// plain leader from the start. With a glued graphic but fewer than two path elements, just the
// graphic is filled in and the other fields stay at their defaults.
VLDCenterDimension::Outline VLDCenterDimension::outline() const {
    Outline found;
    found.graphic = connectionTargetRecord().targetGraphicOForSpot(0);
    if (!found.graphic || bezPath()->elementCount() < 2)
        return found;
    found.center = found.graphic->nativeCenterGraphic();
    found.hinge = hingePoint();
    // A Bézier graphic is measured by the path it draws. Anything else is treated as the rectangle
    // of its hidden bounds, so the leader meets that rectangle and not the visible shape.
    if (const auto* path = dynamic_cast<const VLDBezier*>(found.graphic))
        found.path = path->bezPathForDrawing();
    else
        found.path = BezierPath::pathWithRect(found.graphic->hiddenBounds());
    found.outlineCase = found.path && vldPathContainsPoint(*found.path, found.center) &&
                        !vldPathContainsPoint(*found.path, found.hinge);
    return found;
}

// Finds where the line from centre to hinge meets the outline and goes on by the standoff. For a
// circle of radius 50 around (0, 0), a hinge at (100, 0) and a standoff of 8, the crossing is (50,
// 0) and the tip (58, 0). With no outline or no crossing, the centre serves as the crossing and
// the tip is (8, 0). Callers that do not need the crossing pass null.
Point VLDCenterDimension::tipPointForGraphicCenter(Point center, Point hinge, const BezierPath* outlinePath,
                                                   Point* intersect) const {
    Point crossing = center;
    if (outlinePath && outlinePath->elementCount() > 1) {
        const Ref<VLDIntersect> knife = platform::make<VLDIntersect>();
        knife->setIntersectLine(*reportDimensionLineFrom(center, hinge));
        if (knife->segmentIntersectWithPath(*outlinePath) != platform::kNotFound)
            crossing = knife->intersection();
    }
    if (intersect)
        *intersect = crossing;
    return reportPointAlong(crossing, angleFromPointToPoint(center, hinge), reportStandoff());
}

Ref<BezierPath> VLDCenterDimension::centerMarkAtPoint(Point point) const {
    const double c = centerMarkLength();
    const Ref<BezierPath> mark = BezierPath::path();
    // Three dashes with gaps, used on both axes. A length of 10 gives -10 to -5, -2.5 to 2.5 and 5
    // to 10.
    const double spans[3][2] = {{-c, -0.5 * c}, {-0.25 * c, 0.25 * c}, {0.5 * c, c}};
    for (const auto& [from, to] : spans) {
        mark->moveTo({point.x + from, point.y});
        mark->lineTo({point.x + to, point.y});
    }
    for (const auto& [from, to] : spans) {
        mark->moveTo({point.x, point.y + from});
        mark->lineTo({point.x, point.y + to});
    }
    return mark;
}

// The knob sits on the left end of the mark, exactly one mark length from the start, which is why
// the setter can read the length back as a plain distance.
Point VLDCenterDimension::centerMarkSizePoint() const {
    const Point start = startPoint();
    return {start.x - centerMarkLength(), start.y};
}

Point VLDCenterDimension::faintLineStandoffKnobPoint() const {
    return reportPointAlong(startPoint(), leaderDirection(),
                            std::max(0.35 * centerMarkLength(), faintLineStandoff()));
}

// The line end, unlike its knob, drops to the start itself for small standoffs. With a mark of 10,
// a standoff of 3 ends the line at the start and one of 8 ends it 8 away.
Point VLDCenterDimension::faintLineStandoffPoint() const {
    const double f = faintLineStandoff();
    return reportPointAlong(startPoint(), leaderDirection(), f < 0.35 * centerMarkLength() ? 0 : f);
}

Point VLDCenterDimension::pointForCenterDimensionKnob(std::int64_t knob) const {
    if (knob == kCenterMarkKnob)
        return centerMarkSizePoint();
    if (knob == kFaintLineKnob)
        return faintLineStandoffKnobPoint();
    return {};
}

// In the outline case the knob sits on the arrow tip itself, without the adder.
// setReportStandoffFromKnobPoint must match this and subtracts no adder there.
Point VLDCenterDimension::standoffKnobPoint() const {
    const Outline found = outline();
    if (!found.outlineCase)
        return VLDReportDimension::standoffKnobPoint();
    return tipPointForGraphicCenter(found.center, found.hinge, found.path.get(), nullptr);
}

// Has the same stops as reportLeaderPath, except that the standoff counts from the outline
// crossing instead of the start.
Ref<BezierPath> VLDCenterDimension::outlineLeaderPath(const Outline& found) const {
    const Ref<BezierPath> leader = BezierPath::path();
    leader->moveTo(tipPointForGraphicCenter(found.center, found.hinge, found.path.get(), nullptr));
    leader->lineTo(found.hinge);
    leader->lineTo(armTipPoint());
    return leader;
}

std::int64_t VLDCenterDimension::nKnobs() const {
    return VLDReportDimension::nKnobs() + 2;
}

Point VLDCenterDimension::pointForKnob(std::int64_t knob) const {
    // Compares by order, as resizeByMovingKnob does, so the centre mark and faint line knobs have
    // to be numbered above the inherited ones.
    if (knob > kArmKnob)
        return pointForCenterDimensionKnob(knob);
    return VLDReportDimension::pointForKnob(knob);
}

std::int64_t VLDCenterDimension::knobUnderPoint(Point point) const {
    // Inherited knobs win where rectangles overlap, so a centre mark knob lying under the standoff
    // knob cannot be picked.
    if (const std::int64_t found = VLDReportDimension::knobUnderPoint(point); found != kNoKnob)
        return found;
    for (const std::int64_t knob : {kCenterMarkKnob, kFaintLineKnob})
        if (platform::pointInRect(point, handleHitRectAtPoint(pointForCenterDimensionKnob(knob))))
            return knob;
    return kNoKnob;
}

void VLDCenterDimension::setCenterMarkSizeFromKnobPoint(Point point) {
    // Dragging away from the start in any direction lengthens the mark, not just to the left where
    // the knob stands.
    setCenterMarkLength(std::max(0.0, distanceBetweenPoints(startPoint(), point)));
}

void VLDCenterDimension::setFaintLineStandoffFromKnobPoint(Point point) {
    const double d = distanceBetweenPoints(startPoint(), point);
    // Snaps to 0 near the centre. With a mark of 10, releasing at 7 stores 0 and the faint line
    // runs to the start, while releasing at 8 stores 8.
    setFaintLineStandoff(d < 0.75 * centerMarkLength() ? 0 : d);
}

void VLDCenterDimension::setReportStandoffFromKnobPoint(Point point) {
    const Outline found = outline();
    if (!found.outlineCase) {
        VLDReportDimension::setReportStandoffFromKnobPoint(point);
        return;
    }
    Point crossing;
    tipPointForGraphicCenter(found.center, found.hinge, found.path.get(), &crossing);
    // A pointer nearer the centre than the crossing is inside the outline, where no standoff is
    // possible, so it becomes 0.
    if (distanceBetweenPoints(crossing, found.center) > distanceBetweenPoints(point, found.center)) {
        setReportStandoff(0);
        return;
    }
    // Measured from the crossing and capped short of the hinge. With the crossing at (50, 0) and
    // the hinge at (150, 0), a pointer at (70, 0) gives 20, and one at (148, 0) gives 90 instead
    // of 98.
    setReportStandoff(
        std::min(distanceBetweenPoints(point, crossing), 0.9 * distanceBetweenPoints(crossing, found.hinge)));
}

void VLDCenterDimension::noteInspecting(std::int32_t code) const {
    noteDimensionInspecting(DimensionInspecting::centerMark, code);
}

std::int64_t VLDCenterDimension::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                    std::uint64_t modifierFlags) {
    if (knob < kCenterMarkKnob)
        return VLDReportDimension::resizeByMovingKnob(knob, vector, modifierFlags);
    // The old position is kept for the travel reported at the end, which snapping can change. With
    // a mark of 10 and the hinge to the right, pulling the faint line knob from 8 to 7 stores 0,
    // the knob lands at 3.5, and the vector becomes (-4.5, 0).
    const Point old = pointForKnob(knob);
    const Point target = old + *vector;
    willChange();
    if (knob == kCenterMarkKnob) {
        setCenterMarkSizeFromKnobPoint(target);
        noteInspecting(kInspectCenterMark);
    } else {
        setFaintLineStandoffFromKnobPoint(target);
        noteInspecting(kInspectFaintLine);
    }
    *vector = pointForKnob(knob) - old;
    didChange();
    return knob;
}

void VLDCenterDimension::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDReportDimension::drawHandlesInView(context);
    // The two extra handles appear when the start's target has a tag string; this looks at the tag
    // and not at the graphic pointer that outline() uses.
    if (!connectionTargetRecord().targetGraphicTagStringForSpot(0).empty())
        drawCenterDimensionHandlesInView(context);
}

void VLDCenterDimension::drawCenterDimensionHandlesInView(platform::GraphicsContext& context) const {
    drawHandleAtPoint(context, centerMarkSizePoint(), *virtualHandleColor());
    // Green sets this handle apart from the others, which share the virtual handle colour.
    drawHandleAtPoint(context, faintLineStandoffKnobPoint(), *platform::Color::calibratedRGB(0, 1, 0));
}

// Drawing

void VLDCenterDimension::strokeLeader(platform::GraphicsContext& context, const BezierPath& leader,
                                      const VLDGraphicStyle& style,
                                      const VLDColorModification& colorModification) const {
    const double minLineWidth = minLineWidthOf(*this);
    // Styling alters a path, and the leader passed in may be the cached drawing path, so a copy is
    // styled. The arrowheads are worked out from the untouched leader and are drawn even when the
    // line itself is not.
    const Ref<BezierPath> stroked = leader.copy();
    style.applyStyleToBezier(*stroked, minLineWidth);
    if (style.drawsLine() && style.lineColor())
        strokePath(context, *stroked, style);
    const Ref<const VLDArrow> heads = arrow();
    if (heads && heads->arrowWillDraw())
        heads->drawArrowsForPath(context, leader, style, colorModification, minLineWidth);
}

void VLDCenterDimension::drawAnnotationIfShown(platform::GraphicsContext& context, const Rect& rect,
                                               const VLDColorModification& colorModification,
                                               bool toImage) const {
    const Ref<PathAnnotation>& text = annotation();
    // Text whose bounds miss the rectangle being redrawn is skipped. The cast is there because the
    // annotation's drawing call takes a path that is not const.
    if (text && text->annotationInUse() &&
        platform::intersectsRect(text->annotationBoundsForPath(*this), rect))
        text->drawAnnotationForPath(const_cast<VLDCenterDimension&>(*this), context, colorModification,
                                    toImage);
}

void VLDCenterDimension::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                                      const VLDColorModification& colorModification, bool toImage) const {
    const Outline found = outline();
    if (!found.graphic) {
        VLDReportDimension::drawWithRect(context, rect, colorModification, toImage);
        return;
    }
    const Ref<const VLDGraphicStyle> style = colorModification.modifyGraphicStyle(graphicStyle());
    // The centre mark is stroked whatever the line style says, so it needs a colour even when the
    // style has none; black is used then.
    const Ref<const platform::Color> lineColor =
        style->lineColor() ? style->lineColor() : platform::Color::calibratedWhite(0);
    const Ref<BezierPath> mark = centerMarkAtPoint(found.center);
    if (!found.outlineCase) {
        // The mark goes under the arrowhead here.
        const double minLineWidth = minLineWidthOf(*this);
        // Copied because the cached drawing path is used again below, unstyled, to place the
        // arrowheads.
        const Ref<BezierPath> leader = bezPathForDrawing()->copy();
        style->applyStyleToBezier(*leader, minLineWidth);
        if (style->drawsLine() && style->lineColor())
            strokePath(context, *leader, *style);
        context.strokePath(*mark, *lineColor);
        const Ref<const VLDArrow> heads = arrow();
        if (heads && heads->arrowWillDraw())
            heads->drawArrowsForPath(context, *bezPathForDrawing(), *style, colorModification, minLineWidth);
    } else {
        strokeLeader(context, *outlineLeaderPath(found), *style, colorModification);
        context.strokePath(*mark, *lineColor);
        Point crossing;
        tipPointForGraphicCenter(found.center, found.hinge, found.path.get(), &crossing);
        const Point faint = faintLineStandoffPoint();
        // The faint line joins the outline to the centre mark at a quarter of the line's opacity.
        // It is left out once its standoff reaches the outline: with the crossing 50 from the
        // centre, a standoff of 60 would make it run backwards.
        if (distanceBetweenPoints(crossing, found.center) > distanceBetweenPoints(faint, found.center))
            context.strokePath(*reportDimensionLineFrom(crossing, faint),
                               *lineColor->colorWithAlphaComponent(0.25));
    }
    drawAnnotationIfShown(context, rect, colorModification, toImage);
}

bool VLDCenterDimension::graphicIsUnderPoint(Point point) const {
    const Outline found = outline();
    // A point outside the selection bounds also goes to the base, which makes the same bounds test
    // and returns false.
    if (!found.graphic || !found.outlineCase || !platform::pointInRect(point, selectionBounds()))
        return VLDReportDimension::graphicIsUnderPoint(point);
    const double reach = hitDistance();
    VLDBezSegment scratch;
    Point crossing;
    tipPointForGraphicCenter(found.center, found.hinge, found.path.get(), &crossing);
    // The faint line can be clicked as well as the leader, so the dimension can be picked from
    // inside the glued graphic.
    if (minimumDistanceToPoint(*outlineLeaderPath(found), point, scratch) < reach ||
        minimumDistanceToPoint(*reportDimensionLineFrom(crossing, faintLineStandoffPoint()), point, scratch) <
            reach)
        return true;
    const Ref<PathAnnotation>& text = annotation();
    if (text && platform::pointInRect(
                    point, platform::insetRect(text->annotationBoundsForPath(*this), -reach, -reach)))
        return true;
    return knobUnderPoint(point) != kNoKnob;
}

Rect VLDCenterDimension::centerVisibleBounds() const {
    const Point start = startPoint();
    const double c = centerMarkLength();
    // Starts from the square around the mark and grows outward. With the start at (100, 100), a
    // mark of 10, the hinge at (150, 60) and an arm of 40, the rectangle spans x 90 to 190 and y
    // 60 to 110 before stroke, heads and text are added.
    Rect rect = platform::makeRect(start.x - c, start.y - c, 2 * c, 2 * c);
    rect = rectExpandedToPoint(rect, hingePoint());
    rect = rectExpandedToPoint(rect, armTipPoint());
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    // A stroke is centred on its path, so half the width spills over on each side: a width of 4
    // adds 2 all round.
    if (style && style->lineWidth() > 0)
        rect = platform::insetRect(rect, -style->lineWidth() / 2, -style->lineWidth() / 2);
    const Ref<const VLDArrow> heads = arrow();
    if (style && heads && (heads->arrowAtFrontEnd() || heads->arrowAtBackEnd()))
        rect = unionRectAllowingEmpty(rect, heads->arrowBoundsForPath(*bezPath(), *style));
    const Ref<PathAnnotation>& text = annotation();
    // The text is measured whether or not a window shows the graphic: exports and thumbnails keep it.
    if (text && text->annotationInUse())
        rect = unionRectAllowingEmpty(rect, text->annotationBoundsForPath(*this));
    return rect;
}

Rect VLDCenterDimension::exactBounds() const {
    return bezPath()->elementCount() < 2 ? VLDReportDimension::exactBounds() : centerVisibleBounds();
}

Rect VLDCenterDimension::generateVisibleBounds() const {
    if (bezPath()->elementCount() < 2)
        return VLDReportDimension::generateVisibleBounds();
    const Rect rect = centerVisibleBounds();
    cacheVisibleBounds(rect);
    // The path kept for rubber-band selection is discarded along with the old bounds, so it cannot
    // outlast them.
    invalidateBezPathForRubberbandSelect();
    return rect;
}

Rect VLDCenterDimension::generateSelectedBounds() const {
    if (bezPath()->elementCount() < 2)
        return VLDReportDimension::generateSelectedBounds();
    const Point start = startPoint();
    const double c = centerMarkLength();
    Rect rect = platform::makeRect(start.x - c, start.y - c, 2 * c, 2 * c);
    rect = rectExpandedToPoint(rect, hingePoint());
    rect = rectExpandedToPoint(rect, armTipPoint());
    const GraphicController* controller = graphicController();
    // Handles are centred on the outermost points, so the rectangle grows by the handle's half
    // width. There is no growth without a controller.
    const double grow = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
    rect = platform::insetRect(rect, -grow, -grow);
    // The visible bounds bring in text and arrowheads, which the rectangle built above does not
    // cover.
    rect = adjustBoundsRect(unionRectAllowingEmpty(rect, visibleBounds()));
    cacheSelectedBounds(rect);
    return rect;
}

std::span<const VLDStoredField<VLDCenterDimension>> VLDCenterDimension::storedFields() {
    using Field = VLDStoredField<VLDCenterDimension>;
    // Static storage keeps the table alive after the return, since the span merely points at it.
    static constexpr Field fields[] = {
        // The three points come from one look at the glued graphic's outline, so the first key's hook
        // writes them all; the other two are listed so that a stored one is never kept aside as unknown
        // and written back stale. Never read: the glue gives them again.
        Field::custom(
            "CenterPoint",
            [](const VLDCenterDimension& dimension, platform::PlistDictionary& list, std::string_view key) {
                const Outline found = dimension.outline();
                if (!found.graphic)
                    return;
                const std::int32_t digits = numberStringPrecision();
                list.set(std::string(key),
                         PlistValue::string(pointStringWithPrecision(digits, found.center)));
                // When the leader does not start on an outline there is no crossing to record, so
                // the centre is the one point written.
                if (!found.outlineCase)
                    return;
                Point crossing;
                dimension.tipPointForGraphicCenter(found.center, found.hinge, found.path.get(), &crossing);
                // These two keys must match the table entries below letter for letter, or
                // readsStoredKey would not recognise them on reading.
                list.set("HingePoint", PlistValue::string(pointStringWithPrecision(digits, found.hinge)));
                list.set("InstersectPoint", PlistValue::string(pointStringWithPrecision(digits, crossing)));
            },
            nullptr),
        Field::custom("HingePoint", nullptr, nullptr),
        Field::custom("InstersectPoint", nullptr, nullptr),
    };
    return fields;
}

bool VLDCenterDimension::readsStoredKey(std::string_view key) const {
    return storedFieldsHoldKey<VLDCenterDimension>(storedFields(), key) ||
           VLDReportDimension::readsStoredKey(key);
}

PlistValue VLDCenterDimension::propertyListRepresentation() const {
    // The inherited entries are written first and the three points added to the same dictionary. A
    // result that is not a dictionary is returned unchanged.
    PlistValue list = VLDReportDimension::propertyListRepresentation();
    if (platform::PlistDictionary* entries = list.mutableDictionary())
        writeStoredFields(storedFields(), *this, *entries);
    return list;
}

// VLDDiameterDimension

VLDDiameterDimension::VLDDiameterDimension() {
    if (VLDDimension* own = dimension()) {
        // The panel takes over only the report lengths from a diameter dimension.
        own->setDimensionVariablesInUse(VLDDimension::kVariablesReport);
        own->setDimensionReport(kReportDiameter);
    }
}

Ref<VLDGraphic> VLDDiameterDimension::makeGraphicOfSameClass() const {
    return platform::make<VLDDiameterDimension>();
}

std::string VLDDiameterDimension::typeNameForMenu() {
    return localizedAppString("Diameter Dimension");
}

bool VLDDiameterDimension::supportsDimensionReport(std::int32_t code) const {
    return code == kReportAuto || code == kReportDiameter;
}

Point VLDDiameterDimension::oppositePointForGraphicCenter(Point center, Point hinge,
                                                          const BezierPath* outlinePath) const {
    // Without an outline the centre is returned, as it is further down when nothing is crossed;
    // the span then covers just one side.
    if (!outlinePath || outlinePath->elementCount() == 0)
        return center;
    const Rect box = outlinePath->bounds();
    // Twice the longer side of the box carries the ray past the outline from any centre inside the
    // box. For a circle of radius 50 around (0, 0) with the hinge to the right, the reach is 200,
    // the far point is (-200, 0) and the crossing found is (-50, 0).
    const double reach = 2 * std::max(box.size.width, box.size.height);
    const Point far = reportPointAlong(center, angleFromPointToPoint(center, hinge) + M_PI, reach);
    const Ref<VLDIntersect> knife = platform::make<VLDIntersect>();
    knife->setIntersectLine(*reportDimensionLineFrom(center, far));
    if (knife->segmentIntersectWithPath(*outlinePath) != platform::kNotFound)
        return knife->intersection();
    return center;
}

std::int64_t VLDDiameterDimension::knobUnderPoint(Point point) const {
    const std::int64_t found = VLDCenterDimension::knobUnderPoint(point);
    // No centre mark or faint line is drawn once the dimension is glued, so their inherited knobs
    // are hidden from the pointer. The filter sits here because the base search still tests them.
    return found == kCenterMarkKnob || found == kFaintLineKnob ? kNoKnob : found;
}

void VLDDiameterDimension::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                                        const VLDColorModification& colorModification, bool toImage) const {
    const Outline found = outline();
    // The unglued case passes through VLDCenterDimension, which finds no graphic either and hands
    // on to the plain report drawing.
    if (!found.graphic) {
        VLDCenterDimension::drawWithRect(context, rect, colorModification, toImage);
        return;
    }
    const Ref<const VLDGraphicStyle> style = colorModification.modifyGraphicStyle(graphicStyle());
    if (!found.outlineCase) {
        strokeLeader(context, *bezPathForDrawing(), *style, colorModification);
    } else {
        strokeLeader(context, *outlineLeaderPath(found), *style, colorModification);
        Point crossing;
        tipPointForGraphicCenter(found.center, found.hinge, found.path.get(), &crossing);
        const Point opposite = oppositePointForGraphicCenter(found.center, found.hinge, found.path.get());
        const Ref<BezierPath> across = reportDimensionLineFrom(crossing, opposite);
        const double minLineWidth = minLineWidthOf(*this);
        // This line is styled for stroking, which is why the arrowheads below are given a newly
        // built one.
        style->applyStyleToBezier(*across, minLineWidth);
        if (style->lineColor())
            context.strokePath(*across, *style->lineColor());
        if (const Ref<const VLDArrow> heads = arrow()) {
            // The span carries a head at both ends whatever the dimension's own arrow says. The
            // ends are switched on in a copy, so the stored arrow, which the leader uses, does not
            // change.
            const Ref<VLDMutableArrow> both = VLDMutableArrow::withArrow(*heads);
            both->setArrowAtFrontEnd(true);
            both->setArrowAtBackEnd(true);
            const Ref<const VLDArrow> drawn = VLDArrow::withArrow(*both);
            if (drawn->arrowWillDraw())
                drawn->drawArrowsForPath(context, *reportDimensionLineFrom(crossing, opposite), *style,
                                         colorModification, minLineWidth);
        }
    }
    drawAnnotationIfShown(context, rect, colorModification, toImage);
}

bool VLDDiameterDimension::graphicIsUnderPoint(Point point) const {
    // The inherited test covers the leader, the faint line, the text and the knobs. What remains
    // is the far half, from the centre to the opposite side, tested below.
    if (VLDCenterDimension::graphicIsUnderPoint(point))
        return true;
    const Outline found = outline();
    if (!found.graphic || !found.outlineCase)
        return false;
    VLDBezSegment scratch;
    const Point opposite = oppositePointForGraphicCenter(found.center, found.hinge, found.path.get());
    return minimumDistanceToPoint(*reportDimensionLineFrom(found.center, opposite), point, scratch) <
           hitDistance();
}

Rect VLDDiameterDimension::generateVisibleBounds() const {
    if (bezPath()->elementCount() < 2)
        return VLDCenterDimension::generateVisibleBounds();
    Rect rect = centerVisibleBounds();
    // The far end of the span lies outside the rectangle built around the mark, hinge and arm, so
    // it is added here; otherwise that part could be missed when redrawing.
    const Outline found = outline();
    if (found.outlineCase)
        rect = rectExpandedToPoint(
            rect, oppositePointForGraphicCenter(found.center, found.hinge, found.path.get()));
    cacheVisibleBounds(rect);
    invalidateBezPathForRubberbandSelect();
    return rect;
}

Point VLDDiameterDimension::guideLinePointWithIndex(std::int64_t index) const {
    const Ref<BezierPath> path = bezPath();
    // Just the start and the hinge serve as guide points. Any other index, negative ones included,
    // gives a zero point, where the base would return the arrow tip.
    return index >= 0 && index < 2 && index < path->elementCount() ? pointAtBezierIndex(*path, index)
                                                                   : Point{};
}
