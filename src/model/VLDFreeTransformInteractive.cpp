/*
 * Shows a group's members through two stacked transforms: a linear one, stored without translation
 * and applied about the group's centre, and then exo, applied in page coordinates. The
 * untransformed bounds are kept in master rects and the transformed eight-point outlines in two
 * paths, and the code that needs them regenerates them when their flags are down. Dragging a
 * corner handle turns the group and dragging an edge handle skews it: each changes the linear
 * matrix, refreshes the bounds and answers how far the outline really moved. Drawing the handles
 * records their rects, which hit testing and the tape readout then read.
 */
#include "model/VLDFreeTransformInteractive.h"

#include "model/KnobGeometry.h"

#include "attributes/VLDHandleTheme.h"
#include "foundation/HookSlot.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::BezierPath;
using platform::GraphicsContext;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// One panel serves all groups; resizeByMovingKnob tells it to refresh after a drag if it is
// visible.
HookSlot<GraphicFreeTransformPanel> installedPanel;

constexpr std::string_view kExoTransformKey = "ExoTransform";
constexpr std::uint64_t kShiftKeyFlag = 1ULL << 17;
constexpr std::uint64_t kOptionKeyFlag = 1ULL << 19;
// Below this extent an axis of the group does not scale, and a transformed group does not draw.
constexpr double kFlatExtent = 0.05;
// A transform whose determinant lies closer to zero than this squeezes the plane flat: it is refused.
constexpr double kSingularDeterminant = 1e-9;
// The group is never scaled smaller than this many half handle widths.
constexpr double kMinimumSizeFactor = 4;
// E keeps the member's centre on the group's within this distance.
constexpr double kExoCenterTolerance = 0.001;
constexpr double kRotationSnapDegrees = 15;
// The frame margin: twice the half handle width plus this many times it, by the theme's margin factor.
constexpr double kMarginHandleFactor = 2;
constexpr double kMarginThemeFactor = 2.5;
// The handle unit in half handle widths, and the handle shapes in handle units.
constexpr double kHandleUnitFactor = 1.414;
constexpr double kRotateApexFactor = 1.55;
constexpr double kSkewLengthFactor = 1.2;
constexpr double kSkewHeightFactor = 0.6;
constexpr double kHandleOutlineFactor = 0.2;
// The rotate handles' tape readout reaches this many half handle widths.
constexpr double kTapeRadiusFactor = 4;
// Outline indexes of the corners and edge centres.
constexpr int kTopLeft = 0;
constexpr int kTopCenter = 1;
constexpr int kTopRight = 2;
constexpr int kRightCenter = 3;
constexpr int kBottomRight = 4;
constexpr int kBottomCenter = 5;
constexpr int kBottomLeft = 6;
constexpr int kLeftCenter = 7;
constexpr int kOutlinePoints = 8;
// Knobs 9 to 12 are the corners clockwise from the top left. Knobs 13 to 16 are the edge centres
// in the order top, bottom, right, left, which is not the clockwise order of the outline indexes.
constexpr std::int64_t kFirstRotateKnob = 9;
constexpr std::int64_t kFirstSkewKnob = 13;
constexpr std::int64_t kLastSkewKnob = 16;

bool isSingular(const AffineTransform& transform) {
    // A scaling of 1 by 0 has determinant 0 and is refused, while 0.001 by 0.001 gives 0.000001
    // and passes. The finite tests come in because a NaN determinant would slip through the
    // comparison with the limit.
    const double det = transform.determinant();
    return !std::isfinite(det) || std::fabs(det) < kSingularDeterminant ||
           !std::isfinite(transform.transformStruct().tX) || !std::isfinite(transform.transformStruct().tY);
}

AffineTransform linearPartOf(const AffineTransform& transform) {
    // The translation is dropped because the linear part is placed about the group's centre each
    // time it is used. A stored offset would be added on top of that.
    platform::AffineTransformStruct m = transform.transformStruct();
    m.tX = 0;
    m.tY = 0;
    AffineTransform linear;
    linear.setTransformStruct(m);
    return linear;
}

// linear applied about center: the translation by −center, linear, the translation back.
AffineTransform about(const AffineTransform& linear, Point center) {
    // Appended steps act after those already present, so the centre goes to the origin, the matrix
    // acts there, and the centre returns to its place. The centre itself therefore never moves.
    AffineTransform made = AffineTransform::translation(-center.x, -center.y);
    made.appendTransform(linear);
    made.appendTransform(AffineTransform::translation(center.x, center.y));
    return made;
}

// The eight points of the rect's outline from the top left, then a close.
void loadOutline(BezierPath& path, const Rect& r) {
    const double x = r.origin.x;
    const double y = r.origin.y;
    const double w = r.size.width;
    const double h = r.size.height;
    path.removeAllPoints();
    // Element i of the path is the point with outline index i, from kTopLeft to kLeftCenter.
    // Reordering these calls would send hiddenOutlinePoint and the handles to the wrong points.
    path.moveTo({x, y});
    path.lineTo({x + w / 2, y});
    path.lineTo({x + w, y});
    path.lineTo({x + w, y + h / 2});
    path.lineTo({x + w, y + h});
    path.lineTo({x + w / 2, y + h});
    path.lineTo({x, y + h});
    path.lineTo({x, y + h / 2});
    path.closePath();
}

void loadRectPath(BezierPath& path, const Rect& r) {
    // Callers share one scratch path, so the points of the previous use have to go first.
    path.removeAllPoints();
    path.moveTo(r.origin);
    path.lineTo({platform::maxX(r), r.origin.y});
    path.lineTo({platform::maxX(r), platform::maxY(r)});
    path.lineTo({r.origin.x, platform::maxY(r)});
    path.closePath();
}

// The closed polygon of points, turned by radians about the origin and moved to at.
void loadHandleShape(BezierPath& path, std::initializer_list<Point> points, double radians, Point at) {
    path.removeAllPoints();
    bool first = true;
    for (Point p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    path.closePath();
    // The turn comes before the move, so the shape spins about its own origin and not about the
    // page's.
    AffineTransform place = AffineTransform::rotationByRadians(radians);
    place.appendTransform(AffineTransform::translation(at.x, at.y));
    path.transformUsing(place);
}

} // namespace

void installFreeTransformPanel(GraphicFreeTransformPanel* panel) {
    installedPanel.install(panel);
}

GraphicFreeTransformPanel* installedFreeTransformPanel() {
    return installedPanel.installed();
}

// Creation and copies

VLDFreeTransformInteractive::VLDFreeTransformInteractive()
    : transHiddenBoundsPath(BezierPath::path()), transVisibleBoundsPath(BezierPath::path()),
      handlesTempPath(BezierPath::path()) {}

VLDFreeTransformInteractive::~VLDFreeTransformInteractive() = default;

Ref<VLDGraphic> VLDFreeTransformInteractive::makeGraphicOfSameClass() const {
    return platform::make<VLDFreeTransformInteractive>();
}

std::string VLDFreeTransformInteractive::typeNameForMenu() {
    return localizedAppString("Free Transform Graphic");
}

std::string VLDFreeTransformInteractive::graphicDetailsName() const {
    return localizedAppString("Free Transform");
}

int VLDFreeTransformInteractive::handleColorRole() const {
    return kUIColorFreeTransform;
}

Ref<VLDGraphic> VLDFreeTransformInteractive::copy() const {
    const Ref<VLDGraphic> copied = VLDInteractive::copy();
    // Only exo is carried over here. The outlines and master rects are derived from the members
    // and are generated again when needed.
    static_cast<VLDFreeTransformInteractive&>(*copied).exo = exo;
    return copied;
}

Ref<VLDGraphic> VLDFreeTransformInteractive::copyIncludingConnections() const {
    const Ref<VLDGraphic> copied = VLDInteractive::copyIncludingConnections();
    static_cast<VLDFreeTransformInteractive&>(*copied).exo = exo;
    return copied;
}

// Transforms

void VLDFreeTransformInteractive::setExoTransform(std::optional<VLDAffineTrans> value) {
    exo = std::move(value);
    // exo enters both transformed outlines, so bounds worked out with the old value no longer
    // hold.
    invalidateBounds();
}

AffineTransform VLDFreeTransformInteractive::linearTransform() const {
    const std::optional<VLDAffineTrans> transform = graphicTransform();
    // A group without a transform counts as the identity, so callers can append to the result
    // without asking first.
    return transform ? linearPartOf(transform->affineTransform()) : AffineTransform();
}

void VLDFreeTransformInteractive::ensureGraphicTransform() {
    // An existing transform is left alone; only a missing one becomes the default.
    if (!graphicTransform())
        setGraphicTransform(VLDAffineTrans());
}

bool VLDFreeTransformInteractive::setLinearTransform(const AffineTransform& matrix) {
    const AffineTransform linear = linearPartOf(matrix);
    // A refused matrix leaves the stored transform as it was, and the false answer lets callers
    // report that nothing moved.
    if (isSingular(linear))
        return false;
    VLDAffineTrans stored = graphicTransform().value_or(VLDAffineTrans());
    stored.setTransformStruct(linear.transformStruct());
    setGraphicTransform(stored);
    return true;
}

Point VLDFreeTransformInteractive::linearCenter() const {
    // The centre is that of the untransformed rect, which must be current before it is read.
    // generateHiddenBounds sets masterHiddenRect as a side effect.
    if (!masterHiddenRectValid || !hiddenBoundsValid())
        cacheHiddenBounds(generateHiddenBounds());
    return {platform::midX(masterHiddenRect), platform::midY(masterHiddenRect)};
}

bool VLDFreeTransformInteractive::showingTransform(AffineTransform* transform) const {
    *transform = AffineTransform();
    const std::optional<VLDAffineTrans> linear = graphicTransform();
    // The linear part goes in first and exo is appended after it, so exo acts on the group as
    // already turned. Swapping the two would give another picture whenever both are present.
    if (linear && transformIsNotIdentity(linear->transformStruct()))
        *transform = about(linearTransform(), linearCenter());
    if (exo)
        transform->appendTransform(exo->affineTransform());
    // On false the transform has still been written, but it must not be used for drawing.
    return !isSingular(*transform);
}

// Outlines and bounds

Point VLDFreeTransformInteractive::outlineTurnCenter(const Rect& rect, bool visible) const {
    // Drawing turns about the hidden centre, so the visible outline must do the same. With hidden
    // 0 to 100 and visible 0 to 110, a half turn about 50 gives -10 to 100, while one about the
    // visible centre 55 would leave 0 to 110. The hidden case uses its own rect, because
    // linearCenter would start generating the hidden bounds again from within their generation.
    return visible ? linearCenter() : Point{platform::midX(rect), platform::midY(rect)};
}

Rect VLDFreeTransformInteractive::transformOutline(BezierPath& path, const Rect& rect, bool visible) const {
    const Point center = outlineTurnCenter(rect, visible);
    loadOutline(path, rect);
    if (graphicTransform())
        path.transformUsing(about(linearTransform(), center));
    if (exo)
        path.transformUsing(exo->affineTransform());
    // The bounds are those of the turned outline: a square of side 100 turned by 45 degrees
    // answers a square of about 141.4.
    return path.bounds();
}

Rect VLDFreeTransformInteractive::hiddenFreeTransformRect(const Rect& rect) const {
    return transformOutline(*transHiddenBoundsPath, rect, false);
}

Rect VLDFreeTransformInteractive::visibleFreeTransformRect(const Rect& rect) const {
    return transformOutline(*transVisibleBoundsPath, rect, true);
}

Point VLDFreeTransformInteractive::hiddenOutlinePoint(int index) const {
    // The element count catches a path that has not been loaded yet, from which no point could be
    // read.
    if (!hiddenBoundsValid() || !masterHiddenRectValid ||
        transHiddenBoundsPath->elementCount() < kOutlinePoints)
        cacheHiddenBounds(generateHiddenBounds());
    return pointAtBezierIndex(*transHiddenBoundsPath, index);
}

void VLDFreeTransformInteractive::setHiddenBoundsValid(bool valid) {
    VLDInteractive::setHiddenBoundsValid(valid);
    // The flag is only lowered here. Marking the bounds valid does not make the master rect
    // current; that takes a run of generateHiddenBounds.
    if (!valid)
        masterHiddenRectValid = false;
}

void VLDFreeTransformInteractive::setVisibleBoundsValid(bool valid) {
    VLDInteractive::setVisibleBoundsValid(valid);
    if (!valid)
        masterVisibleRectValid = false;
}

void VLDFreeTransformInteractive::invalidateBounds() {
    VLDInteractive::invalidateBounds();
    masterHiddenRectValid = false;
    masterVisibleRectValid = false;
}

Rect VLDFreeTransformInteractive::generateHiddenBounds() const {
    // The base result is the untransformed rect and goes into the master rect, while the cache
    // receives the bounds of the transformed outline.
    masterHiddenRect = VLDInteractive::generateHiddenBounds();
    masterHiddenRectValid = true;
    const Rect rect = hiddenFreeTransformRect(masterHiddenRect);
    cacheHiddenBounds(rect);
    return rect;
}

Rect VLDFreeTransformInteractive::generateVisibleBounds() const {
    const Rect master = VLDInteractive::generateVisibleBounds();
    // This may generate the hidden bounds on the way, since the visible outline turns about the
    // hidden centre.
    const Rect rect = visibleFreeTransformRect(master);
    masterVisibleRect = master;
    masterVisibleRectValid = true;
    cacheVisibleBounds(rect);
    invalidateBezPathForRubberbandSelect();
    return rect;
}

Rect VLDFreeTransformInteractive::shownBounds(const Rect& rect) const {
    AffineTransform shown;
    // A singular group draws nothing; its members' place is as good as any.
    return showingTransform(&shown) ? shown.transformRectBounds(rect) : rect;
}

Rect VLDFreeTransformInteractive::exactBounds() const {
    return shownBounds(VLDInteractive::exactBounds());
}

Rect VLDFreeTransformInteractive::contentBounds() const {
    return shownBounds(VLDInteractive::contentBounds());
}

void VLDFreeTransformInteractive::regenerateBounds() {
    // The hidden bounds come first, because the visible outline turns about the centre they
    // establish.
    cacheHiddenBounds(generateHiddenBounds());
    cacheVisibleBounds(generateVisibleBounds());
    setSelectedBoundsValid(false);
}

// Moving and outside transforms

void VLDFreeTransformInteractive::moveBy(Point vector) {
    VLDInteractive::moveBy(vector);
    // A move keeps the shape, so outlines and master rect are shifted instead of generated again.
    // The rect has to go along, or linearCenter would answer the old centre.
    movePathWithVector(*transHiddenBoundsPath, vector);
    movePathWithVector(*transVisibleBoundsPath, vector);
    masterHiddenRect.origin = masterHiddenRect.origin + vector;
}

void VLDFreeTransformInteractive::didMoveWithVector(Point vector) {
    VLDInteractive::didMoveWithVector(vector);
    // An identity exo moves members by the same distance as the group, so there is nothing to
    // correct. The correction also needs a single member, whose centre stands for the group's.
    if (!exo || !transformIsNotIdentity(exo->transformStruct()) || groupArray().size() != 1)
        return;
    const Rect group = hiddenBounds();
    const Rect member = groupArray().front()->hiddenBounds();
    // exo also scales or turns a member's movement. If it doubles about the origin, a member
    // centred at (10, 10) shows at (20, 20). Moved by (5, 0), it would show at (30, 20), while the
    // group's bounds are centred at (25, 20), so (-5, 0) is appended to exo. The linear part can
    // be left out, since it keeps the centre in place.
    const Point shown = exo->transformPoint({platform::midX(member), platform::midY(member)});
    const Point d = Point{platform::midX(group), platform::midY(group)} - shown;
    if (std::fabs(d.x) > kExoCenterTolerance || std::fabs(d.y) > kExoCenterTolerance)
        exo->affineTransform().appendTransform(AffineTransform::translation(d.x, d.y));
}

void VLDFreeTransformInteractive::transformGraphicAndGradientFill(const VLDAffineTrans& transform, bool) {
    // The outside transform lands on exo and the members keep their own coordinates. Appending
    // makes it act after everything applied so far.
    if (exo)
        exo->affineTransform().appendTransform(transform.affineTransform());
    else
        exo = VLDAffineTrans(transform.affineTransform());
    invalidateBounds();
}

// Drawing and hit testing

void VLDFreeTransformInteractive::drawWithRect(GraphicsContext& context, const Rect& rect,
                                               const VLDColorModification& colorModification,
                                               bool toImage) const {
    const std::optional<VLDAffineTrans> linear = graphicTransform();
    const bool turned = linear && transformIsNotIdentity(linear->transformStruct());
    const bool carried = exo && transformIsNotIdentity(exo->transformStruct());
    // With both transforms at identity the base class draws directly, without any change to the
    // context.
    if (!turned && !carried) {
        VLDInteractive::drawWithRect(context, rect, colorModification, toImage);
        return;
    }
    const Rect hidden = hiddenBounds();
    // The hidden bounds are those after the transform, so a group that the matrix has squeezed to
    // a line is left out.
    if (turned && (hidden.size.width <= kFlatExtent || hidden.size.height <= kFlatExtent))
        return;
    AffineTransform shown;
    // A context given a singular matrix would stop drawing altogether.
    if (!showingTransform(&shown))
        return;
    // The early returns lie above this line, which keeps each save paired with the restore at the
    // end.
    context.saveGraphicsState();
    context.concatenate(shown);
    if (shadowIsOn())
        VLDGroupShadow(*this).groupDrawShadowWithRect(context, rect, colorModification, toImage);
    BezierPath& test = *handlesTempPath;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        // A member's bounds are in its own coordinates while rect is in the outer ones, so the
        // corners go through shown before the two are compared. A member that is drawn receives
        // its own bounds as the rect, in the coordinates the context now uses.
        const Rect bounds = member->drawingBounds();
        loadRectPath(test, bounds);
        test.transformUsing(shown);
        if (platform::intersectsRect(rect, test.bounds()))
            member->drawWithRect(context, bounds, colorModification, toImage);
    }
    context.restoreGraphicsState();
}

bool VLDFreeTransformInteractive::graphicHitPoint(Point point, double tolerance) const {
    const std::optional<VLDAffineTrans> linear = graphicTransform();
    if (!linear || !transformIsNotIdentity(linear->transformStruct()))
        return VLDInteractive::graphicHitPoint(point, tolerance);
    // The members are tested where they lie untransformed, so the point travels backwards through
    // the linear part. With a half turn about (50, 50), a click at (10, 10) is tested at (90, 90).
    AffineTransform back = about(linearTransform(), linearCenter());
    if (isSingular(back) || !back.invert())
        return false;
    return VLDInteractive::graphicHitPoint(back.transformPoint(point), tolerance);
}

void VLDFreeTransformInteractive::flowAroundGraphics(std::vector<Ref<VLDGraphic>>* graphics,
                                                     const Rect& bounds, std::uint32_t textTag) {
    // The VLDGraphic version is called by name, so no version from a class in between takes part.
    VLDGraphic::flowAroundGraphics(graphics, bounds, textTag);
}

// Knob drags

std::int64_t VLDFreeTransformInteractive::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                             std::uint64_t modifierFlags) {
    // The drags below read and replace the linear matrix, so one must exist before the first
    // movement.
    ensureGraphicTransform();
    std::int64_t answer = knob;
    if (knob <= kKnobBottomRight)
        answer = VLDInteractive::resizeByMovingKnob(knob, vector, modifierFlags);
    else if (knob < kFirstSkewKnob)
        rotateByMovingKnob(static_cast<int>(2 * (knob - kFirstRotateKnob)), vector, modifierFlags);
    else
        skewByMovingKnob(knob - kFirstRotateKnob, vector);
    // This runs after the drag so that the panel shows the new values; a missing or hidden panel
    // is passed over.
    if (GraphicFreeTransformPanel* panel = installedFreeTransformPanel();
        panel && panel->sharedPanelVisible())
        panel->syncPanel();
    return answer;
}

std::int64_t VLDFreeTransformInteractive::groupResizeByMovingKnob(std::int64_t knob, Point* vector,
                                                                  std::uint64_t modifierFlags) {
    // The knob's place is taken before scaling, because the answer is measured as the difference
    // from it.
    const Point before = groupPointForKnob(knob);
    const Rect hidden = hiddenBounds();
    const double width = hidden.size.width;
    const double height = hidden.size.height;
    const double minimum = kMinimumSizeFactor * graphicHalfHandleWidth();
    const bool option = (modifierFlags & kOptionKeyFlag) != 0;
    // Without the option key half the drag is used here, and the movement is doubled again in the
    // answer below.
    const Point used = option ? *vector : Point{vector->x / 2, vector->y / 2};

    // Each axis the knob drags: past the opposite edge it mirrors, and it never drops below the minimum.
    // A flat axis has no extent to scale.
    std::int64_t dragged = knob;
    bool flippedX = false;
    bool flippedY = false;
    double sx = 1;
    double sy = 1;
    if (width > kFlatExtent && (knobOnLeftEdge(knob) || knobOnRightEdge(knob))) {
        // The sign follows the edge: with a width of 100, a used distance of 10 gives 110 and a
        // factor of 1.1 on the right edge, but 90 and 0.9 on the left.
        double newWidth = knobOnLeftEdge(knob) ? width - used.x : width + used.x;
        flippedX = newWidth < 0;
        if (flippedX)
            dragged = flipKnob(dragged, true);
        // With a width of 100 and 130 pulled in from the left edge, the new width is -30: the knob
        // flips to the other side and the factor is 0.3, unless the minimum is larger than 30. The
        // sign is put back further down.
        newWidth = std::max(std::fabs(newWidth), minimum);
        sx = newWidth / width;
    }
    if (height > kFlatExtent && (knobOnTopEdge(knob) || knobOnBottomEdge(knob))) {
        double newHeight = knobOnTopEdge(knob) ? height - used.y : height + used.y;
        flippedY = newHeight < 0;
        if (flippedY)
            dragged = flipKnob(dragged, false);
        newHeight = std::max(std::fabs(newHeight), minimum);
        sy = newHeight / height;
    }
    // Mirroring both axes amounts to a half turn, so it is open to every group, as is no mirroring
    // at all.
    if (flippedX == flippedY || acceptsScalingTransform()) {
        if (flippedX)
            sx = -sx;
        if (flippedY)
            sy = -sy;
    } else {
        // A mirror in one axis only is refused to a group that scales only uniformly.
        dragged = knob;
    }
    Point hold;
    if (option)
        hold = {platform::midX(hidden), platform::midY(hidden)};
    else
        hold = {knobOnLeftEdge(knob) ? platform::maxX(hidden) : platform::minX(hidden),
                knobOnTopEdge(knob) ? platform::maxY(hidden) : platform::minY(hidden)};
    scaleGroupGraphics(AffineTransform::scaling(sx, sy), hold, true);
    // The answer comes from where the knob ended up and not from the request, so the minimum size
    // and a refused matrix show in it. The flipped knob is measured, since that is the one the
    // drag goes on with.
    const Point moved = groupPointForKnob(dragged) - before;
    *vector = option ? moved : Point{2 * moved.x, 2 * moved.y};
    return dragged;
}

void VLDFreeTransformInteractive::scaleGroupGraphics(const AffineTransform& matrix, Point holdPoint, bool) {
    ensureGraphicTransform();
    AffineTransform combined = AffineTransform::translation(-holdPoint.x, -holdPoint.y);
    // The new matrix acts after the present one, so it scales along the page's axes even when the
    // group is already turned.
    combined.appendTransform(linearTransform());
    combined.appendTransform(matrix);
    combined.appendTransform(AffineTransform::translation(holdPoint.x, holdPoint.y));
    // setLinearTransform keeps only the linear part, so the two translations drop out and the
    // group scales about its own centre. A refused matrix reports no change.
    if (setLinearTransform(combined))
        didChange();
}

void VLDFreeTransformInteractive::rotateByMovingCorner(int index, Point* vector, std::uint64_t modifierFlags,
                                                       Point pivot) {
    ensureGraphicTransform();
    // This has to be read before the matrix changes, because the same index answers the turned
    // corner afterwards.
    const Point corner = hiddenOutlinePoint(index);
    const double from = angleFromPointToPoint(pivot, corner);
    const double to = angleFromPointToPoint(pivot, corner + *vector);
    // The difference is normalized so that a drag across the point where angles wrap gives a small
    // turn and not nearly a full circle.
    double turn = normalizedAngleDifference(to, from);
    if ((modifierFlags & kShiftKeyFlag) != 0) {
        // Shift snaps the resulting angle and not the step: at 10 degrees, a drag by 8 would reach
        // 18, which snaps to 15, so the turn becomes 5.
        double present = 0;
        transformRotationAndScale(linearTransform(), nullptr, nullptr, &present);
        const double presentRadians = degreesToRadians(present);
        const double snapped = snapAngleToStep(normalizedAngle(presentRadians + turn), kRotationSnapDegrees);
        turn = normalizedAngleDifference(snapped, presentRadians);
    }
    AffineTransform turned = linearTransform();
    // pivot serves only to measure the angle. The stored matrix has no translation, so the group
    // turns about its own centre.
    turned.appendTransform(AffineTransform::rotationByRadians(turn));
    setLinearTransform(turned);
    regenerateBounds();
    *vector = hiddenOutlinePoint(index) - corner;
}

void VLDFreeTransformInteractive::rotateByMovingKnob(int index, Point* vector, std::uint64_t modifierFlags) {
    rotateByMovingCorner(index, vector, modifierFlags, pivotPoint());
}

Point VLDFreeTransformInteractive::pivotPoint() const {
    const Rect hidden = hiddenBounds();
    return {platform::midX(hidden), platform::midY(hidden)};
}

void VLDFreeTransformInteractive::skewByMovingKnob(std::int64_t skew, Point* vector) {
    ensureGraphicTransform();
    // The fresh bounds are needed before the geometry below is read.
    if (!masterVisibleRectValid)
        cacheVisibleBounds(generateVisibleBounds());
    // Called for its effect and not its answer: it brings masterHiddenRect up to date.
    linearCenter();
    const double a = masterHiddenRect.size.width / 2;
    const double b = masterHiddenRect.size.height / 2;
    const double cx = masterHiddenRect.origin.x + a;
    const double cy = masterHiddenRect.origin.y + b;
    int index = 0;
    platform::AffineTransformStruct m = linearTransform().transformStruct();
    switch (skew) {
    case 4:
        index = kTopCenter;
        break;
    case 5:
        index = kBottomCenter;
        break;
    case 6:
        index = kRightCenter;
        break;
    case 7:
        index = kLeftCenter;
        break;
    default:
        *vector = {};
        return;
    }
    // A flat group has no edge to lean.
    const bool vertical = skew == 4 || skew == 5;
    // a and b are half extents, so the limit is halved too. This also keeps a zero extent out of
    // the divisions below.
    if ((vertical ? b : a) <= kFlatExtent / 2) {
        *vector = {};
        return;
    }
    const Point p = hiddenOutlinePoint(index);
    const Point to = p + *vector;
    switch (skew) {
    case 4:
        // The top centre lies b above the group's centre, and m21 times that offset moves it
        // sideways. With b at 50 and the centre at x 100, dragging it to 110 gives -0.2, and the
        // bottom centre leans to 90. Only the x of the drag counts for this pair of knobs.
        m.m21 = -(to.x - cx) / b;
        break;
    case 5:
        m.m21 = (to.x - cx) / b;
        break;
    case 6:
        // For the side knobs only the y of the drag counts, measured against half the width. The
        // left centre lies on the other side of the centre, hence its opposite sign.
        m.m12 = (to.y - cy) / a;
        break;
    default:
        m.m12 = -(to.y - cy) / a;
        break;
    }
    AffineTransform leaned;
    leaned.setTransformStruct(m);
    // A lean that would squeeze the group flat is refused, and the zero vector says that the knob
    // stayed where it was.
    if (!setLinearTransform(leaned)) {
        *vector = {};
        return;
    }
    regenerateBounds();
    *vector = hiddenOutlinePoint(index) - p;
}

double VLDFreeTransformInteractive::rotationDegrees() const {
    const std::optional<VLDAffineTrans> transform = graphicTransform();
    if (!transform)
        return 0;
    // Only the linear part is measured, so a rotation inside exo does not show in this angle.
    VLDAffineTrans linear(linearTransform());
    double degrees = 0;
    linear.effectOfTransformXScale(nullptr, nullptr, &degrees, nullptr, nullptr, Point{});
    return degrees;
}

double VLDFreeTransformInteractive::rotationRadians() const {
    return degreesToRadians(rotationDegrees());
}

void VLDFreeTransformInteractive::setRotationRadians(double radians) {
    ensureGraphicTransform();
    AffineTransform turned = linearTransform();
    // The angle is added to the present rotation: a group at 30 degrees given 20 degrees stands at
    // 50.
    turned.appendTransform(AffineTransform::rotationByRadians(radians));
    setLinearTransform(turned);
    regenerateBounds();
}

// Property list

std::span<const VLDStoredField<VLDFreeTransformInteractive>> VLDFreeTransformInteractive::storedFields() {
    using Field = VLDStoredField<VLDFreeTransformInteractive>;
    static constexpr Field table[] = {
        // Written whenever there is one, the identity too; a missing one is none.
        Field::custom(
            kExoTransformKey,
            [](const VLDFreeTransformInteractive& group, platform::PlistDictionary& list,
               std::string_view key) {
                if (group.exo)
                    list.set(std::string(key), affineTransformToPropertyList(&*group.exo));
            },
            [](VLDFreeTransformInteractive& group, const PlistValue& list, std::string_view key) {
                // Cleared first, so that loading a list without the key into a group that had an
                // exo leaves it with none.
                group.exo.reset();
                const PlistValue stored = list[key];
                if (stored.isDictionary()) {
                    group.exo = affineTransformFromPropertyList(stored);
                } else if (stored.isString()) {
                    // A string is accepted as a second form and read as a matrix.
                    VLDAffineTrans made;
                    made.setTransformStruct(transformFromMatrixString(stored.stringValue()));
                    group.exo = made;
                } else if (!stored.isNull()) {
                    // A value of another type is noted as a repair, while an absent one is a
                    // normal case and is not.
                    vld_stored::noteRepair();
                }
                // A transform with a coefficient that is no number or infinite places nothing anywhere: the
                // group shows its members as they are.
                if (group.exo && !vld_stored::transformIsFinite(group.exo->transformStruct())) {
                    group.exo.reset();
                    vld_stored::noteRepair();
                }
            }),
    };
    return table;
}

PlistValue VLDFreeTransformInteractive::propertyListRepresentation() const {
    PlistValue written = VLDInteractive::propertyListRepresentation();
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

void VLDFreeTransformInteractive::loadPropertyListRepresentation(const PlistValue& list) {
    VLDInteractive::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
    // The reader writes exo directly and not through setExoTransform, so the bounds are
    // invalidated here.
    invalidateBounds();
}

// Layer clean-up

void VLDFreeTransformInteractive::replacementsForSingleElementFreeTransforms(
    std::vector<Ref<VLDGraphic>>* replacements) const {
    // When nothing is appended, the group has no replacement and has to stay.
    if (!replacements || groupArray().size() != 1)
        return;
    const Ref<VLDGraphic>& member = groupArray().front();
    AffineTransform shown;
    const bool singular = !showingTransform(&shown);
    // A group that shows its single member unchanged can give way to that member as it stands.
    if (!singular && shown.isIdentity()) {
        replacements->push_back(member);
        return;
    }
    // Members other than text need the group to keep their look, and a singular transform cannot
    // be handed on to any member.
    if (singular || !member->isTextArea())
        return;
    // Text takes on the look the group gave it, placed where the group shows it.
    member->transformGraphic(VLDAffineTrans(shown));
    replacements->push_back(member);
}

// Tape readout

void VLDFreeTransformInteractive::checkTapeCornerPoints(Point point, double radius,
                                                        std::int32_t* code) const {
    // The first four rects belong to the rotate handles, knobs 9 to 12. They hold what the last
    // drawing of the handles recorded, and code is left as it was when none is near.
    for (std::size_t i = 0; i < 4; ++i) {
        const Rect& r = handleRects[i];
        if (distanceBetweenPoints(point, {platform::midX(r), platform::midY(r)}) < radius) {
            *code = kTapeRotationReadout;
            return;
        }
    }
}

std::int32_t VLDFreeTransformInteractive::prepareEditingCursorTapePoint(Point point,
                                                                        TapeMarkInfo* markInfo) const {
    std::int32_t code = 0;
    checkTapeCornerPoints(point, kTapeRadiusFactor * graphicHalfHandleWidth(), &code);
    // The angle is filled in only for the rotation readout; markInfo may be null, and the code is
    // answered all the same.
    if (code == kTapeRotationReadout && markInfo)
        (*markInfo)[2] = rotationDegrees();
    return code;
}

// Handles

double VLDFreeTransformInteractive::groupBorder() const {
    const double h = graphicHalfHandleWidth();
    // With a half handle width of 3 and a theme size of 1 the margin is 6 + 7.5 = 13.5.
    return kMarginHandleFactor * h + kMarginThemeFactor * h * handleThemeSize(kUISizeRoleGroupMargin);
}

std::int64_t VLDFreeTransformInteractive::nKnobs() const {
    return VLDInteractive::nKnobs() + nExtendedKnobs();
}

std::int64_t VLDFreeTransformInteractive::knobUnderPoint(Point point) const {
    // The base class is asked first, so its knobs win where a rotate or skew handle lies over
    // them.
    const std::int64_t knob = VLDInteractive::knobUnderPoint(point);
    if (knob != kNoKnob)
        return knob;
    // Where two handles overlap, the higher number wins.
    for (int i = static_cast<int>(handleRects.size()) - 1; i >= 0; --i)
        if (platform::pointInRect(point, handleRects[static_cast<std::size_t>(i)]))
            return kFirstRotateKnob + i;
    return kNoKnob;
}

void VLDFreeTransformInteractive::drawHandlesInView(GraphicsContext& context) const {
    VLDInteractive::drawHandlesInView(context);
    drawRotateHandlesInView(context);
}

void VLDFreeTransformInteractive::groupDrawHandlesInView(GraphicsContext& context, std::int32_t mode) const {
    const Rect visible = visibleBounds();
    const Ref<const platform::Color> color = graphicHandleColor();
    if (mode <= kGroupEditFixed) {
        // Bit n of the mask stands for knob n.
        const std::uint64_t mask = knobMask();
        for (std::int64_t knob = kKnobTopLeft; knob <= kKnobBottomRight; ++knob)
            if ((mask & (1ULL << knob)) != 0)
                drawHandleAtPoint(context, groupPointForKnob(knob));
    }
    const double margin = groupBorder();
    BezierPath& frame = *handlesTempPath;
    // The negative inset widens the rect by the margin on each side, so this frame stays upright
    // around the visible bounds even when the group is turned.
    loadRectPath(frame, platform::insetRect(visible, -margin, -margin));
    frame.setLineWidth(groupBorderLineWidth());
    context.strokePath(frame, *color);
    // The highlight follows the turned or leaned shape: the hidden outline, brought up to date.
    hiddenOutlinePoint(kTopLeft);
    const Ref<const platform::Color> highlight =
        color->colorWithAlphaComponent(color->alphaComponent() * groupHighlightOpacityWithGroupEdit(mode));
    context.fillPath(*transHiddenBoundsPath, *highlight);
}

void VLDFreeTransformInteractive::drawRotateHandlesInView(GraphicsContext& context) const {
    // Handles can be drawn before anything has asked for bounds, when the outline path is still
    // empty.
    if (transHiddenBoundsPath->elementCount() < 4 || !masterHiddenRectValid || !masterVisibleRectValid) {
        cacheHiddenBounds(generateHiddenBounds());
        cacheVisibleBounds(generateVisibleBounds());
    }
    const BezierPath& outline = *transHiddenBoundsPath;
    if (outline.elementCount() < 4)
        return;
    std::array<Point, kOutlinePoints> p;
    for (int i = 0; i < kOutlinePoints; ++i)
        p[static_cast<std::size_t>(i)] = pointAtBezierIndex(outline, i);

    const Ref<const platform::Color> color = graphicHandleColor();
    const std::shared_ptr<const VLDHandleTheme> theme = handleTheme();
    const Ref<const platform::Color> outlineColor = handleOutlineColor();
    // With a half handle width of 3, g is about 4.24, and a corner triangle reaches about 6.58
    // beyond its corner.
    const double g = graphicHalfHandleWidth() * kHandleUnitFactor;
    BezierPath& shape = *handlesTempPath;
    shape.setLineWidth(kHandleOutlineFactor * g);
    const auto paint = [&](std::int64_t knob, bool filled) {
        if (filled) {
            context.fillPath(shape, *color);
            if (theme && theme->outlineHandles)
                context.strokePath(shape, *outlineColor);
        } else {
            context.strokePath(shape, *color);
        }
        // knobUnderPoint and the tape readout work from these rects. They are upright bounds, so
        // the area that answers a click is somewhat larger than the shape.
        if (!shape.isEmpty())
            handleRects[static_cast<std::size_t>(knob - kFirstRotateKnob)] = shape.bounds();
    };

    // Triangles on the corners, their apexes outward along each corner's bisector.
    struct Corner {
        std::int64_t knob;
        int at;
        int from;
        int other;
    };
    constexpr Corner corners[] = {{9, kTopLeft, kTopRight, kBottomLeft},
                                  {10, kTopRight, kTopLeft, kBottomRight},
                                  {11, kBottomRight, kTopRight, kBottomLeft},
                                  {12, kBottomLeft, kBottomRight, kTopLeft}};
    for (const Corner& c : corners) {
        const Point at = p[static_cast<std::size_t>(c.at)];
        // Each angle runs from a neighbouring corner to this one. At the top left of an upright
        // group they are 180 and -90 degrees, and their mean of -135 points up and to the left,
        // away from the group.
        const double theta = meanAngle(angleFromPointToPoint(p[static_cast<std::size_t>(c.from)], at),
                                       angleFromPointToPoint(p[static_cast<std::size_t>(c.other)], at));
        loadHandleShape(shape, {{0, -g}, {kRotateApexFactor * g, 0}, {0, g}}, theta, at);
        // The top-left handle is drawn hollow.
        paint(c.knob, c.knob != kFirstRotateKnob);
    }

    // Rhombi on the edge centres, three quarters of each outside its edge.
    const double s = kSkewLengthFactor * g;
    // s is half the length along the edge and t half the height across it. For g at 4.24, s is
    // about 5.09 and t about 3.05.
    const double t = kSkewHeightFactor * s;
    // An affine transform keeps opposite edges parallel, so two angles serve all four edges, and
    // the opposite one adds half a turn. On an upright group the right edge has 90 degrees, which
    // turns the shape's upward tip to the right.
    const double top = angleFromPointToPoint(p[kTopLeft], p[kTopRight]);
    const double side = angleFromPointToPoint(p[kTopRight], p[kBottomRight]);
    struct Edge {
        std::int64_t knob;
        int at;
        double turn;
    };
    const Edge edges[] = {{13, kTopCenter, top},
                          {14, kBottomCenter, top + std::numbers::pi},
                          {15, kRightCenter, side},
                          {16, kLeftCenter, side + std::numbers::pi}};
    for (const Edge& e : edges) {
        loadHandleShape(shape, {{-s, -t / 2}, {0, -1.5 * t}, {s, -t / 2}, {0, t / 2}}, e.turn,
                        p[static_cast<std::size_t>(e.at)]);
        paint(e.knob, true);
    }
    // Knobs 9 to 16 fill the slots 0 to 7 of handleRects, so a change to the knob range stops the
    // build here until the two are matched again.
    static_assert(kLastSkewKnob - kFirstRotateKnob + 1 == 8);
}
