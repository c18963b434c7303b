#include "model/VLDPivotInteractive.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDErrorCatalogue.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "model/GraphicGridPair.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Color;
using platform::GraphicsContext;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The handle unit of the corner triangles, from the half handle width.
constexpr double kPivotInteractiveHandlesHandleUnitFactor = 1.414;
// The pivot pentagon's radius, from the half handle width.
constexpr double kPivotRadiusFactor = 1.5;
// The corner triangle: half its base and its reach along the bisector, in handle units.
constexpr double kTriangleReach = 1.55;
// Outlines of handles and the hollow top-left triangle, in handle units.
constexpr double kPivotInteractiveHandlesHandleOutlineFactor = 0.2;
// Below this extent of the members' bounds a pivot cannot be placed as a fraction of them.
constexpr double kMinimumPivotExtent = 0.4;
// The tape reads the pivot within this many half handle widths of it.
constexpr double kTapePivotReach = 4;
// Nested pivots that moved less than this are taken as still.
constexpr double kNestedPivotDrift = 5e-5;
// Edit modes in which nested pivots are offered: Free to Fixed.
bool offersNestedPivots(std::int32_t mode) {
    return mode >= kGroupEditFree && mode <= kGroupEditFixed;
}

// Outline index of each corner knob's point and of its two neighbouring corners.
struct CornerHandle {
    int corner;
    int from;
    int to;
};
constexpr CornerHandle kCorners[4] = {{0, 2, 6}, {2, 0, 4}, {4, 2, 6}, {6, 4, 0}};

Point turnedVector(Point v, double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Fills path in color, then outlines it when the theme outlines handles.
void paintHandle(GraphicsContext& context, BezierPath& path, const Color& color, double outlineWidth) {
    if (path.isEmpty())
        return;
    context.fillPath(path, color);
    if (handleTheme()->outlineHandles) {
        path.setLineWidth(outlineWidth);
        context.strokePath(path, *handleOutlineColor());
    }
}

} // namespace

double VLDPivotInteractive::quarterStepFraction(double fraction) {
    return std::floor((fraction + 0.125) * 4) * 0.25;
}

int VLDPivotInteractive::handleColorRole() const {
    return kUIColorPivotTransform;
}

double VLDPivotInteractive::pivotHandleSideRadius() const {
    return kPivotRadiusFactor * graphicHalfHandleWidth();
}

// Knobs

Point VLDPivotInteractive::pointForKnob(std::int64_t knob) const {
    if (knob == kKnobPivot)
        return pivotPoint();
    if (knob < kKnobRotateTopLeft || knob > kKnobRotateBottomLeft)
        return {};
    masterHiddenRect();
    if (hiddenOutlinePath().elementCount() < 6)
        return {};
    return hiddenOutlinePath().elementEndPoint(static_cast<int>(2 * (knob - kKnobRotateTopLeft)));
}

std::int64_t VLDPivotInteractive::knobUnderPoint(Point point) const {
    // The pivot handle wins over a corner it overlaps.
    if (platform::pointInRect(point, handleRects[kPivotHandleEntry]))
        return kKnobPivot;
    for (std::int64_t entry = 3; entry >= 0; --entry)
        if (platform::pointInRect(point, handleRects[static_cast<std::size_t>(entry)]))
            return kKnobRotateTopLeft + entry;
    if (!offersNestedPivots(groupEdit()))
        return kNoKnob;
    Point inner = point;
    if (graphicTransform()) {
        AffineTransform back = pivotRotation();
        if (!back.invert())
            return kNoKnob;
        inner = back.transformPoint(point);
    }
    // Nested knobs follow the group's own, numbered as a plain group numbers them.
    if (const std::int64_t knob = VLDGroup::pivotNestedKnobUnderPoint(inner))
        return kPivotKnobCount + knob;
    return kNoKnob;
}

std::int64_t VLDPivotInteractive::numberNestedPivotKnobs() const {
    return kPivotKnobCount + VLDGroup::numberNestedPivotKnobs();
}

VLDGraphic* VLDPivotInteractive::memberForNestedKnob(std::int64_t nestedKnob,
                                                     std::int64_t* memberKnob) const {
    std::int64_t before = 0;
    VLDGraphic* member = memberForNestedPivotKnob(nestedKnob, &before);
    *memberKnob = nestedKnob - before;
    return member;
}

Point VLDPivotInteractive::getNestedPivotForKnob(std::int64_t nestedKnob) const {
    std::int64_t memberKnob = 0;
    const VLDGraphic* member = memberForNestedKnob(nestedKnob, &memberKnob);
    if (!member)
        return {};
    const Point point = member->nestedPivotForKnob(memberKnob);
    const std::optional<VLDAffineTrans> transform = graphicTransform();
    if (transform && transformIsNotIdentity(transform->transformStruct()))
        return pivotRotation().transformPoint(point);
    return point;
}

// Nodes

void VLDPivotInteractive::selectNodes(std::vector<VLDNode>* nodes, const Rect& rect) {
    if (!nodes)
        return;
    for (const VLDNode& node : *nodes)
        if (node.graphicTagNode == graphicTag())
            return;
    std::int64_t knob = kNoKnob;
    if (platform::pointInRect(pivotPoint(), rect)) {
        knob = kKnobPivot;
    } else if (hiddenOutlinePath().elementCount() >= 6) {
        for (std::int64_t corner = kKnobRotateBottomLeft; corner >= kKnobRotateTopLeft; --corner) {
            if (platform::pointInRect(pointForKnob(corner), rect)) {
                knob = corner;
                break;
            }
        }
    }
    if (knob != kNoKnob)
        nodes->push_back(VLDNode{graphicTag(), knob});
}

bool VLDPivotInteractive::editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes,
                                   VLDNode* conflict) const {
    if (knob < kKnobRotateTopLeft || knob > kKnobPivot)
        return false;
    // The free-transform knob count: the group's own and its eight extended handles.
    const std::int64_t count = VLDInteractive::nKnobs() + 8;
    if (nodes.empty() || knob >= count)
        return true;
    if (conflict) {
        for (const VLDNode& node : nodes) {
            if (node.graphicTagNode == graphicTag() && node.knobNode < count && node.knobNode != knob) {
                *conflict = node;
                break;
            }
        }
    }
    return true;
}

// Drawing the handles

void VLDPivotInteractive::drawPivotHandleAtPoint(GraphicsContext& context, Point center, double angle) const {
    const double radius = pivotHandleSideRadius();
    BezierPath pentagon;
    double theta = angle;
    for (int i = 0; i < 5; ++i) {
        const Point vertex{center.x + radius * std::cos(theta), center.y + radius * std::sin(theta)};
        if (i == 0)
            pentagon.moveTo(vertex);
        else
            pentagon.lineTo(vertex);
        theta = normalizedAngle(theta + 2 * std::numbers::pi / 5);
    }
    pentagon.closePath();
    paintHandle(context, pentagon, *graphicHandleColor(),
                kPivotInteractiveHandlesHandleOutlineFactor * kPivotInteractiveHandlesHandleUnitFactor * graphicHalfHandleWidth());
    handleRects[kPivotHandleEntry] = pentagon.bounds();
}

void VLDPivotInteractive::drawCornerHandles(GraphicsContext& context, const Color& color,
                                            std::array<Point, 4>* tips) const {
    const double unit = kPivotInteractiveHandlesHandleUnitFactor * graphicHalfHandleWidth();
    const double outline = kPivotInteractiveHandlesHandleOutlineFactor * unit;
    BezierPath triangle;
    for (std::size_t i = 0; i < 4; ++i) {
        const CornerHandle& handle = kCorners[i];
        const Point corner = hiddenOutlinePath().elementEndPoint(handle.corner);
        // The apex points outwards along the corner's bisector.
        const double theta =
            meanAngle(angleFromPointToPoint(hiddenOutlinePath().elementEndPoint(handle.from), corner),
                      angleFromPointToPoint(hiddenOutlinePath().elementEndPoint(handle.to), corner));
        triangle.removeAllPoints();
        triangle.moveTo(corner + turnedVector({0, -unit}, theta));
        triangle.lineTo(corner + turnedVector({kTriangleReach * unit, 0}, theta));
        triangle.lineTo(corner + turnedVector({0, unit}, theta));
        triangle.closePath();
        if (i == 0) {
            // The top left corner is drawn hollow, so the user sees which way the group is turned.
            triangle.setLineWidth(outline);
            context.strokePath(triangle, color);
        } else {
            paintHandle(context, triangle, color, outline);
        }
        handleRects[i] = triangle.bounds();
        (*tips)[i] = triangle.elementEndPoint(1);
    }
}

void VLDPivotInteractive::buildSelectionOutline(const std::array<Point, 4>& tips) const {
    const Point fractions = pivot->gridRefPoint();
    const Point at = pivotPoint();
    // The pivot joins the outline on the side it lies beyond, so that the outline encloses it.
    const bool beyond[4] = {fractions.y<0, fractions.x> 1, fractions.y > 1, fractions.x < 0};
    BezierPath& path = *selectionPath;
    path.removeAllPoints();
    path.moveTo(tips[0]);
    for (std::size_t side = 0; side < 4; ++side) {
        if (beyond[side])
            path.lineTo(at);
        if (side < 3)
            path.lineTo(tips[side + 1]);
    }
    path.closePath();
}

void VLDPivotInteractive::drawHandlesInView(GraphicsContext& context) const {
    if (offersNestedPivots(groupEdit())) {
        context.saveGraphicsState();
        if (graphicTransform())
            context.concatenate(pivotRotation());
        for (const Ref<VLDGraphic>& member : groupArray())
            member->drawNestedPivotHandlesInView(context);
        context.restoreGraphicsState();
    }
    if (hiddenOutlinePath().elementCount() < 4 || !masterHiddenRectValid || !masterVisibleRectValid ||
        !hiddenBoundsValid())
        regenerateBounds();
    if (hiddenOutlinePath().elementCount() < 4)
        return;

    const Ref<const Color> color = graphicHandleColor();
    std::array<Point, 4> tips{};
    drawCornerHandles(context, *color, &tips);
    const Ref<const Color> highlight = color->colorWithAlphaComponent(
        color->alphaComponent() * groupHighlightOpacityWithGroupEdit(kGroupEditFixed));
    context.fillPath(hiddenOutlinePath(), *highlight);
    buildSelectionOutline(tips);
    selectionPath->setLineWidth(groupBorderLineWidth());
    context.strokePath(*selectionPath, *color);
    drawPivotHandleAtPoint(context, pivotPoint(), rotationRadians());
}

// Dragging

std::int64_t VLDPivotInteractive::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                     std::uint64_t modifierFlags) {
    resizePivotKnob(knob, vector, modifierFlags);
    return knob;
}

std::int64_t VLDPivotInteractive::cacheResizeByMovingKnob(std::int64_t knob, Point* vector,
                                                          std::uint64_t modifierFlags) {
    if (knob >= VLDInteractive::nKnobs() + 8)
        return resizeByMovingKnob(knob, vector, modifierFlags);
    return VLDInteractive::cacheResizeByMovingKnob(knob, vector, modifierFlags);
}

bool VLDPivotInteractive::resizePivotKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (!vector)
        return false;
    if (knob == kKnobPivot) {
        resizePivotByMovingKnob(knob, vector, modifierFlags);
        return false;
    }
    if (knob > kPivotKnobCount)
        return dragNestedPivotKnob(knob - kPivotKnobCount, vector, modifierFlags);
    if (!graphicTransform())
        setGraphicTransform(VLDAffineTrans());
    if (knob >= kKnobRotateTopLeft && knob <= kKnobRotateBottomLeft)
        rotateByMovingCorner(static_cast<int>(2 * (knob - kKnobRotateTopLeft)), vector, modifierFlags,
                             pivotPoint());
    else
        // The group knobs and skew handles of a free transform are not offered here.
        *vector = {};
    return true;
}

void VLDPivotInteractive::rotateByMovingCorner(int index, Point* vector, std::uint64_t modifierFlags,
                                               Point pivotAt) {
    VLDFreeTransformInteractive::rotateByMovingCorner(index, vector, modifierFlags, pivotAt);
    // The master rects and the turned snapping paths go stale with the turn.
    invalidateBounds();
    regenerateBounds();
}

std::int64_t VLDPivotInteractive::resizePivotByMovingKnob(std::int64_t knob, Point* vector,
                                                          std::uint64_t modifierFlags) {
    const Rect master = masterHiddenRect();
    const double angle = rotationRadians();
    const Point start = pivotPoint();
    const bool shift = modifierFlags & platform::kShiftKeyFlag;
    GraphicDocument* document = graphicDocument();
    if (!shift && document)
        if (GraphicGridPair* grid = document->gridPair())
            grid->snapVectorPointer(vector, start, *this, modifierFlags);
    if (master.size.width <= kMinimumPivotExtent || master.size.height <= kMinimumPivotExtent) {
        // The pivot is a fraction of the members' size; members this small leave nothing to divide by.
        if (GraphicController* controller = graphicController())
            controller->presentGraphicError(*divideByZeroError());
        *vector = {};
        return knob;
    }
    // The vector in the members' frame: the pivot is fixed by the turn, so its new place is start plus
    // the vector turned back.
    const Point moved = start + turnedVector(*vector, -angle);
    Point fractions{(moved.x - master.origin.x) / master.size.width,
                    (moved.y - master.origin.y) / master.size.height};
    if (shift)
        fractions = {quarterStepFraction(fractions.x), quarterStepFraction(fractions.y)};
    placePivotKeepingShape(fractions, true);
    *vector = pivotPoint() - start;
    regenerateBounds();
    generateSelectedBounds();
    return knob;
}

bool VLDPivotInteractive::dragNestedPivotKnob(std::int64_t nestedKnob, Point* vector,
                                              std::uint64_t modifierFlags) {
    const Point start = pivotPoint();
    GraphicDocument* document = graphicDocument();
    GraphicGridPair* grid = document ? document->gridPair() : nullptr;
    // The nested pivot follows the mouse through this group's turn; snapping would pull it off.
    const std::uint64_t snapState = grid ? grid->returnAndClearSnapState() : 0;
    const Point heldBefore = getNestedPivotForKnob(nestedKnob);
    const AffineTransform linear = linearTransform();
    Point inner = *vector;
    bool ok = false;
    AffineTransform back = linear;
    if (back.invert()) {
        inner = back.transformPoint(*vector);
        std::int64_t memberKnob = 0;
        VLDGraphic* member = memberForNestedKnob(nestedKnob, &memberKnob);
        ok = member && member->resizePivotKnob(memberKnob, &inner, modifierFlags);
        *vector = linear.transformPoint(inner);
    } else {
        // A turn without an inverse cannot bring the mouse into the members' frame.
        *vector = {};
    }
    masterHiddenRectValid = false;
    groupNestedInvalidateBounds();
    if (ok) {
        const Point heldAfter = getNestedPivotForKnob(nestedKnob);
        if (distanceBetweenPoints(heldBefore, heldAfter) > kNestedPivotDrift) {
            const Point shift = heldBefore - heldAfter;
            moveBy(shift);
            didMoveWithVector(shift);
        }
        invalidateBounds();
        if (distanceBetweenPoints(pivotPoint(), start) > kNestedPivotDrift) {
            Point restore = start - pivotPoint();
            resizePivotByMovingKnob(kKnobPivot, &restore, 0);
        }
    }
    if (grid)
        grid->restoreSnapState(snapState);
    return ok;
}

// The measuring tape

bool VLDPivotInteractive::checkTapePivotPoint(Point point, double radius) const {
    return distanceBetweenPoints(point, pivotPoint()) < radius;
}

std::int32_t VLDPivotInteractive::tapePoint(Point point, TapeMarkInfo* markInfo, double radius) const {
    if (!markInfo || !selected() ||
        !platform::pointInRect(point, platform::insetRect(selectedBounds(), -radius, -radius)))
        return 0;
    if (checkTapePivotPoint(point, radius)) {
        (*markInfo)[5] = pivotRefAcrossFract();
        (*markInfo)[6] = pivotRefDownFract();
        return kTapePivotReadout;
    }
    for (std::size_t entry = 0; entry < 4; ++entry) {
        const Rect& r = handleRects[entry];
        if (distanceBetweenPoints(point, {platform::midX(r), platform::midY(r)}) < radius) {
            (*markInfo)[2] = rotationDegrees();
            return kTapeAngleReadout;
        }
    }
    return 0;
}

std::int32_t VLDPivotInteractive::prepareEditingCursorTapePoint(Point point, TapeMarkInfo* markInfo) const {
    if (!markInfo)
        return 0;
    if (checkTapePivotPoint(point, kTapePivotReach * graphicHalfHandleWidth())) {
        (*markInfo)[5] = pivotRefAcrossFract();
        (*markInfo)[6] = pivotRefDownFract();
        return kTapePivotReadout;
    }
    (*markInfo)[2] = rotationDegrees();
    return kTapeAngleReadout;
}
