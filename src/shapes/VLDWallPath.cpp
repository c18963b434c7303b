/*
 * Keeps a wall as a centre line with a spec of settings, and derives from the two its corner
 * shapes, handles, bounds, hit tests and the joining of its ends to other walls. Setters write the
 * spec and register their inverse, while the caches behind the outlines and handles are only
 * marked stale and rebuilt when next asked for. A dragged knob first changes the path or the spec;
 * for a knob of the path, both ends are then checked against nearby graphics and joined to one
 * wall or to several. Changes of bounds are reported to the live mate indexes, since those file
 * graphics by their bounds.
 */
#include "shapes/VLDWallPath.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "model/SelectableGraphicsHooks.h"
#include "shapes/VLDWallMateBatch.h"
#include "shapes/VLDWallMateIndex.h"
#include "shapes/WallsPanelSyncHooks.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/HookSlot.h"

#include <cmath>
#include <cstdio>
#include <utility>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Stays empty until installWallsPanelSyncHooks fills it; resizeByMovingKnob then simply leaves the
// panel out.
HookSlot<WallsPanelSyncHooks> wallsPanelSyncHooksSlot;

// Handle outlines are drawn this share of a half handle wide.
constexpr double kWallHandleOutlineShare = 0.3333;
// Key points of a mate check lie within a graphic's visible bounds grown by this.
constexpr double kMateKeyPointMargin = 0.5;

// A graphic without a layer matches every layer, so only two graphics on different known layers
// are kept apart.
bool wallsShareLayer(const VLDGraphic& a, const VLDGraphic& b) {
    return !a.graphicLayer() || !b.graphicLayer() || a.graphicLayer() == b.graphicLayer();
}

bool wallOutlinesHandles() {
    const std::shared_ptr<const VLDHandleTheme> theme = handleTheme();
    return theme && theme->outlineHandles;
}

// A wall with no controller counts as being in the main window, so it draws in the active colours.
bool wallWindowIsMain(const GraphicController* controller) {
    return !controller || controller->windowIsMain();
}

} // namespace

void installWallsPanelSyncHooks(WallsPanelSyncHooks* hooks) {
    wallsPanelSyncHooksSlot.install(hooks);
}

// Every path is made here once, so the rest of the code empties, refills and shifts them without
// testing for null.
VLDWallPath::VLDWallPath()
    : spec(makeArchiveTarget<VLDWallSpec>()), strokeOutline(BezierPath::path()),
      fillOutline(BezierPath::path()),
      dimensionPath(BezierPath::path()), endPaths{BezierPath::path(), BezierPath::path(), BezierPath::path(),
                                                  BezierPath::path()},
      nodePath(BezierPath::path()) {}

VLDWallPath::~VLDWallPath() = default;

// The setters write into the spec object in place, so a copy sharing it would change along with
// the original. The cast is needed because the base hands back a plain graphic.
Ref<VLDGraphic> VLDWallPath::copy() const {
    const Ref<VLDGraphic> copied = VLDPath::copy();
    if (auto* wall = dynamic_cast<VLDWallPath*>(copied.get())) {
        wall->spec = spec->copy();
        wall->invalidateWallCaches();
    }
    return copied;
}

// The spec and its setters

void VLDWallPath::setWallSpec(Ref<VLDWallSpec> wallSpec) {
    // A null spec leaves the present one, which keeps the rule that spec is never null; the rest
    // of the class dereferences it unchecked.
    if (wallSpec)
        spec = std::move(wallSpec);
}

void VLDWallPath::setWithUndoWallSpec(Ref<VLDWallSpec> wallSpec) {
    if (!wallSpec)
        return;
    // Holding the old object is enough here, since setWallSpec puts another in its place and does
    // not write into it. The undo runs this same method, which registers the way forward again as
    // redo.
    registerUndo([old = spec](VLDGraphic& g) { static_cast<VLDWallPath&>(g).setWithUndoWallSpec(old); });
    setWallSpec(std::move(wallSpec));
    didChange();
}

// For edits that write into the present spec: the undo needs a copy taken beforehand, as a mere
// reference would show the edited values by the time it runs.
void VLDWallPath::registerSpecUndo() {
    registerUndo(
        [old = spec->copy()](VLDGraphic& g) { static_cast<VLDWallPath&>(g).setWithUndoWallSpec(old); });
}

// The undo calls this setter with the old value and so registers the redo. The settings are read,
// altered in one value and written back whole, which leaves the others as they were.
void VLDWallPath::setWallThickness(double thickness) {
    registerUndo(
        [old = wallThickness()](VLDGraphic& g) { static_cast<VLDWallPath&>(g).setWallThickness(old); });
    VLDWallSpec::Settings settings = spec->settings();
    settings.wallThickness = thickness;
    spec->setSettings(settings);
    didChange();
}

void VLDWallPath::setWallCornerPreference(std::int32_t code) {
    registerUndo([old = wallCornerPreference()](VLDGraphic& g) {
        static_cast<VLDWallPath&>(g).setWallCornerPreference(old);
    });
    VLDWallSpec::Settings settings = spec->settings();
    settings.wallCornerPreference = code;
    spec->setSettings(settings);
}

// Reduces a corner shape to one of two preferences: folded and joined bevel give folded, the other
// codes in range give half forward. A code out of range changes nothing. No undo step is
// registered here.
void VLDWallPath::setWallCornerPreferenceWithWallCornerShape(std::int32_t code) {
    if (code < kWallCornerHalfBack || code > kWallCornerDotArrow)
        return;
    VLDWallSpec::Settings settings = spec->settings();
    settings.wallCornerPreference = code == kWallCornerFolded || code == kWallCornerJoinedBevel
                                        ? kWallCornerFolded
                                        : kWallCornerHalfForward;
    spec->setSettings(settings);
}

namespace {

using WallCornerField = std::int32_t VLDWallSpec::Settings::*;
// Indexed by the corner constants, so the order must follow them: start left, end left, end right,
// start right, the order in which the outline goes round the wall.
constexpr WallCornerField kWallCornerFields[] = {
    &VLDWallSpec::Settings::startLeftWallCornerShape, &VLDWallSpec::Settings::endLeftWallCornerShape,
    &VLDWallSpec::Settings::endRightWallCornerShape, &VLDWallSpec::Settings::startRightWallCornerShape};

} // namespace

// Each corner setter registers its own inverse; an unchanged code registers nothing, so a drag or a panel
// that sets the same shape leaves no empty undo step.
#define VLD_WALL_CORNER_SETTER(Name, corner)                                                                 \
    void VLDWallPath::Name(std::int32_t code) {                                                              \
        VLDWallSpec::Settings settings = spec->settings();                                                   \
        if (settings.*kWallCornerFields[corner] == code)                                                     \
            return;                                                                                          \
        registerUndo([old = settings.*kWallCornerFields[corner]](VLDGraphic& g) {                            \
            static_cast<VLDWallPath&>(g).Name(old);                                                          \
        });                                                                                                  \
        settings.*kWallCornerFields[corner] = code;                                                          \
        spec->setSettings(settings);                                                                         \
    }
VLD_WALL_CORNER_SETTER(setStartLeftWallCornerShape, kWallStartLeft)
VLD_WALL_CORNER_SETTER(setEndLeftWallCornerShape, kWallEndLeft)
VLD_WALL_CORNER_SETTER(setEndRightWallCornerShape, kWallEndRight)
VLD_WALL_CORNER_SETTER(setStartRightWallCornerShape, kWallStartRight)
#undef VLD_WALL_CORNER_SETTER

// Arrowheads as corners

double VLDWallPath::arrowSize() const {
    // A quarter of the thickness for each unit of the arrow's size: thickness 8 and size 3 give 6.
    // Without an arrow the size is 0.
    const Ref<const VLDArrow> a = arrow();
    return wallThickness() * (a ? a->arrowSize() : 0) * 0.25;
}

// A form from 0 to 28 without a case of its own closes the end; anything outside that range leaves
// it open.
std::int32_t VLDWallPath::wallCornerShapeWithArrowForm(std::int32_t form) {
    switch (form) {
    case 1:
    case 20:
        return kWallCornerOpenArrow;
    case 2:
    case 3:
    case 4:
    case 5:
    case 17:
    case 18:
    case 21:
        return kWallCornerSweptArrow;
    case 11:
    case 12:
    case 13:
        return kWallCornerDotArrow;
    default:
        return form >= 0 && form <= 28 ? kWallCornerClosed : kWallCornerOpen;
    }
}

// Kept apart from the mapping to corner shapes, and the two sets differ: form 22 is accepted and
// draws as a closed corner, while form 2 has a shape but is refused. A new form needs a decision
// in both.
bool VLDWallPath::acceptsArrowForm(std::int32_t form) const {
    switch (form) {
    case 1:
    case 3:
    case 11:
    case 12:
    case 13:
    case 17:
    case 18:
    case 20:
    case 21:
    case 22:
        return true;
    default:
        return false;
    }
}

// An arrowhead at an end decides both corners there, over the shapes stored in the spec. Those
// stay untouched and show again once the arrowhead goes, so code that asks how an end looks has to
// come through here and not read the spec.
std::int32_t VLDWallPath::drawForm(int corner) const {
    const Ref<const VLDArrow> a = arrow();
    const bool atStart = corner == kWallStartLeft || corner == kWallStartRight;
    if (a && (atStart ? a->arrowAtFrontEnd() : a->arrowAtBackEnd()))
        return wallCornerShapeWithArrowForm(a->arrowForm());
    return spec->settings().*kWallCornerFields[corner];
}

std::int32_t VLDWallPath::drawFormStartLeftWallCornerShape() const {
    return drawForm(kWallStartLeft);
}
std::int32_t VLDWallPath::drawFormEndLeftWallCornerShape() const {
    return drawForm(kWallEndLeft);
}
std::int32_t VLDWallPath::drawFormEndRightWallCornerShape() const {
    return drawForm(kWallEndRight);
}
std::int32_t VLDWallPath::drawFormStartRightWallCornerShape() const {
    return drawForm(kWallStartRight);
}

// The arrow shapes count as closed because they finish the wall's end; such an end takes no part
// in mating.
bool VLDWallPath::closedForWallCornerShape(std::int32_t code) {
    return code == kWallCornerClosed || code == kWallCornerOpenArrow || code == kWallCornerSweptArrow ||
           code == kWallCornerDotArrow;
}

bool VLDWallPath::jointForWallCornerShape(std::int32_t code) {
    return code == kWallCornerJointRelief;
}

bool VLDWallPath::automateAllowedForWallCornerShape(std::int32_t code) {
    return !closedForWallCornerShape(code);
}

// An end is closed only when both of its corners are, whereas a single joint corner is enough to
// make it a joint end.
bool VLDWallPath::closedStartWallPath() const {
    return closedForWallCornerShape(drawForm(kWallStartLeft)) &&
           closedForWallCornerShape(drawForm(kWallStartRight));
}

bool VLDWallPath::closedEndWallPath() const {
    return closedForWallCornerShape(drawForm(kWallEndLeft)) &&
           closedForWallCornerShape(drawForm(kWallEndRight));
}

bool VLDWallPath::jointStartWallPath() const {
    return jointForWallCornerShape(drawForm(kWallStartLeft)) ||
           jointForWallCornerShape(drawForm(kWallStartRight));
}

bool VLDWallPath::jointEndWallPath() const {
    return jointForWallCornerShape(drawForm(kWallEndLeft)) ||
           jointForWallCornerShape(drawForm(kWallEndRight));
}

// One closed corner is enough to keep this end from mating, so an end with one closed and one open
// corner is neither closed nor free to mate.
bool VLDWallPath::automateAllowedForStartWallPath() const {
    return spec->settings().autoMate && automateAllowedForWallCornerShape(drawForm(kWallStartLeft)) &&
           automateAllowedForWallCornerShape(drawForm(kWallStartRight));
}

bool VLDWallPath::automateAllowedForEndWallPath() const {
    return spec->settings().autoMate && automateAllowedForWallCornerShape(drawForm(kWallEndLeft)) &&
           automateAllowedForWallCornerShape(drawForm(kWallEndRight));
}

bool VLDWallPath::automateAllowedForWallPath() const {
    return automateAllowedForStartWallPath() || automateAllowedForEndWallPath();
}

// Points

Point VLDWallPath::startWallPoint() const {
    // An empty or absent path gives a default point, which a caller cannot tell from a real one at
    // the same place; where that matters the path has to be tested first.
    const Ref<BezierPath> p = bezPath();
    return p && !p->isEmpty() ? p->elementEndPoint(0) : Point{};
}

Point VLDWallPath::endWallPoint() const {
    const Ref<BezierPath> p = bezPath();
    return p && !p->isEmpty() ? p->elementEndPoint(p->elementCount() - 1) : Point{};
}

// The point next to the start, used to find the direction in which the wall leaves it. On a line
// of two points this is the wall's end, and the reference point for the end is its start.
Point VLDWallPath::startWallAngleReferencePoint() const {
    const Ref<BezierPath> p = bezPath();
    return p && p->elementCount() >= 2 ? p->elementEndPoint(1) : Point{};
}

Point VLDWallPath::endWallAngleReferencePoint() const {
    const Ref<BezierPath> p = bezPath();
    return p && p->elementCount() >= 2 ? p->elementEndPoint(p->elementCount() - 2) : Point{};
}

double VLDWallPath::wallHalfHandleWidth() const {
    return graphicController() ? graphicHalfHandleWidth() : kFallbackHalfHandleWidth;
}

// How near a point must be to an end to count as being on it. It follows the handle size: a half
// handle of 4 gives 2.
double VLDWallPath::wallMatchDistance() const {
    return wallHalfHandleWidth() * 0.5;
}

// Caches and bounds

Ref<BezierPath> VLDWallPath::wallFillPath() const {
    // Hands out the stored outline as it stands, without building it. A class that fills its wall
    // overrides this and builds it first, as the free door does.
    return fillOutline;
}

// Only the flags are cleared; the old points stay in the paths until the next build, so the flags
// must be consulted before the paths are used.
void VLDWallPath::invalidateWallCaches() const {
    strokeValid = false;
    fillValid = false;
}

void VLDWallPath::didChange() {
    // Cleared before the base does its work, so that an outline asked for meanwhile is built from
    // the new state.
    invalidateWallCaches();
    VLDPath::didChange();
}

void VLDWallPath::clearEffects() {
    invalidateWallCaches();
    VLDPath::clearEffects();
}

void VLDWallPath::invalidateBounds() {
    // A live index holds this wall under its old cells; without the notice a later question could
    // miss it at its new place.
    VLDWallMateIndex::graphicBoundsChanged(*this);
    dimensionPath->removeAllPoints();
    invalidateWallCaches();
    VLDPath::invalidateBounds();
}

void VLDWallPath::transformGraphic(const VLDAffineTrans& transform) {
    invalidateWallCaches();
    VLDPath::transformGraphic(transform);
}

void VLDWallPath::setSelectedBoundsValid(bool valid) {
    VLDPath::setSelectedBoundsValid(valid);
    // Cleared whatever valid is, so the end handles are built again the next time they are hit
    // tested or drawn.
    handlesValid = false;
}

// Refills the line that measuring follows when it is not the centre line; for the centre setting
// the path stays empty. Only the first segment decides the side.
const Ref<BezierPath>& VLDWallPath::generateWallDimensionPath() const {
    dimensionPath->removeAllPoints();
    const Ref<BezierPath> centre = bezPath();
    const std::int32_t which = spec->settings().wallDimension;
    if (which == kWallDimensionCenter || !centre || centre->isEmpty())
        return dimensionPath;
    const Point a = centre->elementEndPoint(0);
    const Point b = centre->elementCount() > 1 ? centre->elementEndPoint(1) : a;
    const double h = wallThickness() * 0.5;
    // The left side, taken across the wall's dominant axis; a diagonal counts as vertical.
    Point offset = std::abs(a.x - b.x) > std::abs(a.y - b.y) ? Point{0, b.x > a.x ? -h : h}
                                                             : Point{b.y > a.y ? h : -h, 0};
    if (which == kWallDimensionInside)
        offset = Point{} - offset;
    dimensionPath->appendPath(*centre);
    dimensionPath->transformUsing(platform::AffineTransform::translation(offset.x, offset.y));
    return dimensionPath;
}

Rect VLDWallPath::generateVisibleBounds() const {
    const Rect rect = VLDPath::generateVisibleBounds();
    // invalidateBounds empties the dimension path, so it is refilled as the bounds are worked out
    // again. The rectangle itself is returned unchanged.
    if (spec->settings().wallDimension != kWallDimensionCenter)
        generateWallDimensionPath();
    return rect;
}

Rect VLDWallPath::generateSelectedBounds() const {
    Rect rect = VLDPath::generateSelectedBounds();
    // Generated directly: going through wallThicknessHandleRect() would lead back into this method
    // for as long as the selected bounds are not valid.
    thicknessRect = generateWallThicknessHandleRect();
    rect = unionRectAllowingEmpty(rect, thicknessRect);
    generateWallEndHandleRects();
    for (const Rect& hit : endHitRects)
        rect = unionRectAllowingEmpty(rect, hit);
    rect = adjustBoundsRect(rect);
    cacheSelectedBounds(rect);
    return rect;
}

// Fills a hit rectangle and a path for each corner and for the node. An empty path means there is
// no such handle, and both hit testing and drawing pass over it.
void VLDWallPath::generateWallEndHandleRects() const {
    const double angle = angleFromPointToPoint(startWallPoint(), startWallAngleReferencePoint());
    generateStartLeftWallEndHandleRect(&endHitRects[kWallStartLeft], *endPaths[kWallStartLeft], angle);
    generateEndLeftWallEndHandleRect(&endHitRects[kWallEndLeft], *endPaths[kWallEndLeft], angle);
    generateEndRightWallEndHandleRect(&endHitRects[kWallEndRight], *endPaths[kWallEndRight], angle);
    generateStartRightWallEndHandleRect(&endHitRects[kWallStartRight], *endPaths[kWallStartRight], angle);
    generateNodeWallHandleRect(&nodeHitRect, *nodePath);
    handlesValid = true;
}

Rect VLDWallPath::wallThicknessHandleRect() const {
    // The stored rectangle is renewed only along with the selected bounds, so those are brought up
    // to date first.
    if (!selectedBoundsValid())
        generateSelectedBounds();
    return thicknessRect;
}

// Shifts everything already built by the same vector instead of building it again, which keeps a
// move cheap. A cached shape added to the class must be shifted here too, or it stays behind when
// the wall moves.
void VLDWallPath::moveBoundsWithVector(Point vector) {
    VLDPath::moveBoundsWithVector(vector);
    VLDWallMateIndex::graphicBoundsChanged(*this);
    const platform::AffineTransform shift = platform::AffineTransform::translation(vector.x, vector.y);
    thicknessRect.origin = thicknessRect.origin + vector;
    nodeHitRect.origin = nodeHitRect.origin + vector;
    for (int corner = 0; corner < 4; ++corner) {
        endHitRects[corner].origin = endHitRects[corner].origin + vector;
        endPaths[corner]->transformUsing(shift);
    }
    nodePath->transformUsing(shift);
    dimensionPath->transformUsing(shift);
    // A stale outline is left alone, since its next build starts from the moved centre line
    // anyway.
    if (fillValid)
        fillOutline->transformUsing(shift);
    if (strokeValid)
        strokeOutline->transformUsing(shift);
}

void VLDWallPath::didMoveWithVector(Point vector) {
    // Told before the early return, because the wall has moved even when nothing further is done.
    VLDWallMateIndex::graphicBoundsChanged(*this);
    if (!hiddenBoundsValid())
        return;
    VLDPath::didMoveWithVector(vector);
    checkMateWallEnds();
}

// Knobs

std::int64_t VLDWallPath::knobBase() const {
    // The wall's own knobs are numbered above the path's, whose count grows with the elements. A
    // line of two elements gives 15, so the thickness knob is 16, the four corners are 17 to 20
    // and the node is 21. Numbers kept from before a change in the element count no longer fit.
    const Ref<BezierPath> p = bezPath();
    return 3 * (p ? p->elementCount() : 0) + 9;
}

std::int64_t VLDWallPath::nKnobs() const {
    return VLDPath::nKnobs() + 1;
}

// Widens the target by a quarter of its size on each side: a rectangle from 0 to 8 takes hits from
// -2 up to, but not including, 10.
bool VLDWallPath::checkHitWithPoint(Point point, const Rect& rect) {
    const Rect grown{{rect.origin.x - rect.size.width * 0.25, rect.origin.y - rect.size.height * 0.25},
                     {rect.size.width * 1.5, rect.size.height * 1.5}};
    return point.x >= grown.origin.x && point.x < grown.origin.x + grown.size.width &&
           point.y >= grown.origin.y && point.y < grown.origin.y + grown.size.height;
}

// The first match wins, so where handles overlap a path knob comes before the thickness knob, then
// the corners, then the node. Zero means no knob.
std::int64_t VLDWallPath::knobUnderPoint(Point point) const {
    if (const std::int64_t knob = VLDPath::knobUnderPoint(point))
        return knob;
    if (!handlesValid)
        generateWallEndHandleRects();
    const Rect thickness = wallThicknessHandleRect();
    if (platform::pointInRect(point, thickness))
        return knobBase() + 1;
    for (int corner = 0; corner < 4; ++corner) {
        if (!endPaths[corner]->isEmpty() && checkHitWithPoint(point, endHitRects[corner]))
            return knobBase() + 2 + corner;
    }
    if (!nodePath->isEmpty() && checkHitWithPoint(point, nodeHitRect))
        return knobBase() + 6;
    return 0;
}

std::int64_t VLDWallPath::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    // The view marks the knob only after a drag's first step: a new drag files the graphics anew.
    if (noteTrackingKnob() == kNoKnob)
        dragMates.reset();
    const std::int64_t base = knobBase();
    std::int64_t answer = knob;
    // Knobs above the base edit thickness, a corner or the node, keep their number and start no
    // mate check here. For a line of two elements, knob 18 is above 15 and gives corner 18 - 15 -
    // 2 = 1.
    if (knob > base) {
        if (knob == base + 1)
            resizeWallThicknessByVector(vector);
        else if (knob <= base + 5)
            resizeEndKnobByVector(static_cast<int>(knob - base - 2), vector);
        else if (knob == base + 6)
            resizeNodeKnobByVector(vector);
    } else {
        // The path moves first, so the mate check sees the ends where this step has put them. The
        // base may answer with another knob number, which is passed on to the caller.
        answer = VLDPath::resizeByMovingKnob(knob, vector, modifierFlags);
        checkCheckmateWithKnob(knob);
    }
    if (WallsPanelSyncHooks* hooks = wallsPanelSyncHooksSlot.installed())
        hooks->syncWallsPanel();
    return answer;
}

// Both ends are checked whichever knob moved. The end point is read only after the start's check
// has returned, as a mate made there may have changed the path.
void VLDWallPath::checkCheckmateWithKnob(std::int64_t) {
    checkMateWallEndsWithKeyPoint(startWallPoint());
    checkMateWallEndsWithKeyPoint(endWallPoint());
}

// Gives a drag a single undo step for the spec, however many steps the mouse makes.
void VLDWallPath::registerSpecSnapshotForDrag(std::int64_t knob) {
    // The view marks the knob it drags once the first step applied; before that the spec is still the
    // one from before the drag.
    if (noteTrackingKnob() != knob)
        registerSpecUndo();
}

// Handle drawing

void VLDWallPath::drawHandlesInView(platform::GraphicsContext& context) const {
    if (!handlesValid)
        generateWallEndHandleRects();
    // Later handles cover earlier ones, so the start marker goes last to stay visible above the
    // path's own handles.
    drawWallThicknessHandleInView(context);
    drawWallEndHandles(context, true);
    VLDPath::drawHandlesInView(context);
    overlayStartHandle(context);
}

void VLDWallPath::drawWallEndHandles(platform::GraphicsContext& context, bool withNodeHandle) const {
    const double hhw = wallHalfHandleWidth();
    const bool main = wallWindowIsMain(graphicController());
    const Ref<const platform::Color> endColor = handleThemeColor(kUIColorWallEndHandles, main);
    if (!handlesValid)
        generateWallEndHandleRects();
    const bool outline = wallOutlinesHandles();
    const Ref<const platform::Color> outlineColor = handleOutlineColor();
    const auto drawOne = [&](const Ref<BezierPath>& path) {
        if (path->isEmpty())
            return;
        context.fillPath(*path, *endColor);
        if (outline) {
            // Stroked from a copy: setting width, caps and joins on the cached path would leave
            // them there for its other uses.
            const Ref<BezierPath> stroked = path->copy();
            stroked->setLineWidth(hhw * kWallHandleOutlineShare);
            stroked->setLineCapStyle(platform::LineCapStyle::round);
            stroked->setLineJoinStyle(platform::LineJoinStyle::round);
            context.strokePath(*stroked, *outlineColor);
        }
    };
    if (withNodeHandle)
        drawOne(nodePath);
    for (const Ref<BezierPath>& path : endPaths)
        drawOne(path);
}

void VLDWallPath::drawWallThicknessHandleInView(platform::GraphicsContext& context) const {
    const double hhw = wallHalfHandleWidth();
    const double b = wallHandleBreakWithHalfHandleWidth(hhw);
    const Ref<BezierPath> handle =
        BezierPath::pathWithRect(platform::insetRect(wallThicknessHandleRect(), b, b));
    handle->setLineWidth(b);
    const Ref<const platform::Color> color = graphicHandleColor();
    const bool outline = wallOutlinesHandles();
    // A wall free to move has a filled handle. A locked one is only stroked, or, when the theme
    // outlines handles, filled and stroked in the outline colour so that it still looks different.
    if (!moveLock()) {
        context.fillPath(*handle, *color);
        if (outline) {
            handle->setLineWidth(hhw * kWallHandleOutlineShare);
            context.strokePath(*handle, *handleOutlineColor());
        }
    } else if (outline) {
        context.fillPath(*handle, *handleOutlineColor());
        context.strokePath(*handle, *handleOutlineColor());
    } else {
        context.strokePath(*handle, *color);
    }
}

void VLDWallPath::overlayStartHandle(platform::GraphicsContext& context) const {
    if (verticesGraphicCloak() || guidelinesGraphicCloak() || moveLock())
        return;
    const double hhw = wallHalfHandleWidth();
    const Point s = startWallPoint();
    const double phi = angleFromPointToPoint(s, startWallAngleReferencePoint());
    // A triangle pointing along the first segment, which shows the direction the wall runs in.
    // With k 10 its tip lies 26 ahead of the start, its base 8 behind, and the base reaches 12 to
    // either side.
    const double k = hhw * 1.3;
    const Point apex = pointAtAngle(s, phi, 2.6 * k);
    const double back = normalizedAngle(phi + kPi);
    const Point c = pointAtAngle(s, back, 0.8 * k);
    const double psi = normalizedAngle(back + kHalfPi);
    const Ref<BezierPath> marker = BezierPath::path();
    marker->moveTo(apex);
    marker->lineTo(pointAtAngle(c, normalizedAngle(psi + kPi), 1.2 * k));
    marker->lineTo(pointAtAngle(c, psi, 1.2 * k));
    marker->lineTo(apex);
    marker->closePath();
    context.fillPath(*marker,
                     *handleThemeColor(kUIColorGraphicHandle, wallWindowIsMain(graphicController())));
    if (wallOutlinesHandles()) {
        marker->setLineWidth(hhw * kWallHandleOutlineShare);
        marker->setLineCapStyle(platform::LineCapStyle::round);
        marker->setLineJoinStyle(platform::LineJoinStyle::round);
        context.strokePath(*marker, *handleOutlineColor());
    }
}

// Hit testing

bool VLDWallPath::graphicHitPoint(Point point, double tolerance) const {
    if (selected())
        return true;
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->isEmpty())
        return false;
    VLDBezSegment scratch;
    const double d = minimumDistanceToPoint(*centre, point, scratch);
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    // Half of the drawn line lies outside the wall's face, so it widens the target: thickness 10,
    // line width 2 and tolerance 3 accept distances from the centre line up to 5 + 1 + 3 = 9.
    if (style && style->drawsLine())
        tolerance += style->lineWidth() * 0.5;
    return d <= wallThickness() * 0.5 + tolerance;
}

bool VLDWallPath::graphicIsUnderPoint(Point point) const {
    // The tests run from cheap to costly, and a point outside the selection bounds goes no
    // further.
    if (!platform::pointInRect(point, selectionBounds()))
        return false;
    if (selected() && knobUnderPoint(point))
        return true;
    if (annotation() && annotation()->annotationInUse())
        return true;
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const Ref<BezierPath> fill = wallFillPath();
    if (style && style->drawsFill() && fill && !fill->isEmpty() && fill->containsPoint(point))
        return true;
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->isEmpty())
        return false;
    VLDBezSegment scratch;
    // Without a controller there is no extra reach, so only points less than half the thickness
    // from the centre line count.
    const GraphicController* controller = graphicController();
    const double hit = controller ? controller->graphicHitDistance() : 0;
    return minimumDistanceToPoint(*centre, point, scratch) < hit + wallThickness() * 0.5;
}

// Mate candidates

std::vector<Ref<VLDGraphic>> VLDWallPath::wallMateGraphicsAtPoint(const Point* point) const {
    // Answers whether this wall may be joined, as a list holding the wall or nothing. Without a
    // point, one end open to mating is enough; with one, the point must lie near an end that is
    // itself open, so a closed end hides nothing at the other.
    if (!automateAllowedForWallPath())
        return {};
    const Ref<VLDGraphic> self = Ref<VLDGraphic>::retaining(const_cast<VLDWallPath*>(this));
    if (!point)
        return {self};
    const double m = wallMatchDistance();
    if ((distanceBetweenPoints(*point, startWallPoint()) < m && automateAllowedForStartWallPath()) ||
        (distanceBetweenPoints(*point, endWallPoint()) < m && automateAllowedForEndWallPath()))
        return {self};
    return {};
}

// Outside a document, or before the hooks are installed, the list is empty, and mating then finds
// no other wall.
std::vector<Ref<VLDGraphic>> VLDWallPath::documentGraphics() const {
    const GraphicDocument* document = graphicDocument();
    SelectableGraphicsHooks* hooks = selectableGraphicsHooks();
    if (!document || !hooks)
        return {};
    return hooks->selectableGraphics(*document);
}

namespace {

// Keeps the order and any repeats of the list it is given, and the references hold the walls alive
// while mating changes them.
std::vector<Ref<VLDWallPath>> wallsOf(const std::vector<Ref<VLDGraphic>>& graphics) {
    std::vector<Ref<VLDWallPath>> walls;
    for (const Ref<VLDGraphic>& g : graphics) {
        if (auto* wall = dynamic_cast<VLDWallPath*>(g.get()))
            walls.push_back(Ref<VLDWallPath>::retaining(wall));
    }
    return walls;
}

} // namespace

// Only a running batch narrows the list by rect; otherwise the whole document comes back. Callers
// therefore have to test the bounds themselves, as the mate check does.
std::vector<Ref<VLDGraphic>> VLDWallPath::documentGraphicsMeeting(const Rect& rect) const {
    if (VLDWallMateIndex* mates = batchMates())
        return mates->graphicsMeeting(rect);
    return documentGraphics();
}

// The function that lists the document is handed over uncalled, so the batch decides when that
// work is done. A null answer sends callers to the full list.
VLDWallMateIndex* VLDWallPath::batchMates() const {
    const GraphicDocument* document = graphicDocument();
    return document ? VLDWallMateBatch::indexOf(*document, [this] { return documentGraphics(); }) : nullptr;
}

std::vector<Ref<VLDWallPath>> VLDWallPath::allWallMateGraphics() const {
    return allWallMateGraphicsAmong(documentGraphics());
}

std::vector<Ref<VLDWallPath>>
VLDWallPath::allWallMateGraphicsAmong(const std::vector<Ref<VLDGraphic>>& graphics) const {
    std::vector<Ref<VLDWallPath>> walls;
    for (const Ref<VLDGraphic>& g : graphics) {
        // Distance plays no part here: asked without a point, every other wall on a matching layer
        // with an end open to mating is taken.
        if (g.get() == this || !wallsShareLayer(*this, *g))
            continue;
        for (Ref<VLDWallPath>& wall : wallsOf(g->wallMateGraphicsAtPoint(nullptr)))
            walls.push_back(std::move(wall));
    }
    return walls;
}

std::vector<Ref<VLDWallPath>> VLDWallPath::allWallMateGraphicsWithDifferentWallThickness(double x) const {
    std::vector<Ref<VLDWallPath>> walls;
    for (const Ref<VLDWallPath>& wall : allWallMateGraphics()) {
        const double t = wall->wallThickness();
        const double mean = (t + x) / 2;
        // Thicknesses within half a percent of their mean count as equal: 10 against 10.04 differs
        // by 0.4 percent and is left out, 10 against 10.1 by about 1 percent and is kept. The
        // floor on the mean prevents a division by zero.
        if (mean > 0.001 && std::abs(t - x) / mean > 0.005)
            walls.push_back(wall);
    }
    return walls;
}

// With no key point, a wall that was moved as a whole is checked against everything its visible
// bounds touch.
void VLDWallPath::checkMateWallEnds() {
    checkMateWallEndsWithKeyPoint(nullptr, documentGraphicsMeeting(visibleBounds()));
}

void VLDWallPath::checkMateWallEndsWithKeyPoint(Point keyPoint) {
    if (noteTrackingKnob() == kNoKnob) {
        // Outside a drag the graphics may have changed in any way since the last one, so its index
        // is dropped and not asked.
        dragMates.reset();
        if (VLDWallMateIndex* mates = batchMates())
            checkMateWallEndsWithKeyPoint(keyPoint, *mates);
        else
            checkMateWallEndsWithKeyPoint(&keyPoint, documentGraphics());
        return;
    }
    // While the mouse holds a knob nothing but the walls this drag edits can change, and those refile
    // themselves, so the graphics are filed once per drag (and dropped when the next drag starts).
    if (!dragMates)
        dragMates = std::make_unique<VLDWallMateIndex>(documentGraphics());
    checkMateWallEndsWithKeyPoint(keyPoint, *dragMates);
}

void VLDWallPath::checkMateWallEndsWithKeyPoint(Point keyPoint, VLDWallMateIndex& index) {
    checkMateWallEndsWithKeyPoint(&keyPoint, index.graphicsNear(keyPoint, kMateKeyPointMargin));
}

// Finds the walls at the key point and joins them to this one; without a key point the bounds
// alone decide. The graphics passed in may be a superset of those near, so each is tested here in
// full.
void VLDWallPath::checkMateWallEndsWithKeyPoint(const Point* keyPoint,
                                                const std::vector<Ref<VLDGraphic>>& graphics) {
    const Rect r = visibleBounds();
    // The walls met: every graphic whose bounds touch this wall's is asked for its walls at the key point.
    std::vector<Ref<VLDWallPath>> found;
    for (const Ref<VLDGraphic>& g : graphics) {
        // Layers and bounds are tested on the graphic first and then on each wall it hands back,
        // since that need not be the graphic itself. The graphic's bounds are grown by the key
        // point margin, those of the wall are not.
        if (g.get() == this || !wallsShareLayer(*this, *g) ||
            !platform::intersectsRect(g->visibleBounds(), r))
            continue;
        if (keyPoint &&
            !platform::pointInRect(*keyPoint, platform::insetRect(g->visibleBounds(), -kMateKeyPointMargin,
                                                                  -kMateKeyPointMargin)))
            continue;
        for (Ref<VLDWallPath>& wall : wallsOf(g->wallMateGraphicsAtPoint(keyPoint))) {
            if (wall.get() == this || !wallsShareLayer(*this, *wall) ||
                !platform::intersectsRect(wall->visibleBounds(), r))
                continue;
            if (keyPoint && !platform::pointInRect(*keyPoint, wall->visibleBounds()))
                continue;
            found.push_back(std::move(wall));
        }
    }
    // Looked for among all the walls before any is joined: a wall lying on top of another, as a
    // fresh duplicate does, would otherwise be joined to its twin along its whole length.
    for (const Ref<VLDWallPath>& wall : found) {
        if (blockMateWithOverlayDuplicate(*wall))
            return;
    }
    // One wall is joined end to end or into its side by freeMateWallEnds, two or more together by
    // jointWallEnds. With none found, mated stays false and the wall's own ends are considered
    // below.
    bool mated = false;
    if (found.size() == 1)
        mated = freeMateWallEnds(*found.front(), keyPoint);
    else if (found.size() > 1)
        mated = jointWallEnds(found, keyPoint);
    if (mated) {
        GraphicController* controller = graphicController();
        // Attributes and size: the panels follow once, after every wall changed.
        if (controller)
            controller->pushWithUndoHoldOffSync(3);
        for (const Ref<VLDWallPath>& wall : found)
            wall->didChange();
        didChange();
        if (controller)
            controller->popWithUndoHoldOffSync();
        return;
    }
    // With no mate made, a wall whose start and end both lie on the key point, as when an outline
    // is dragged shut, is joined to itself. Each distance must be below the match distance.
    if (keyPoint) {
        const double m = wallMatchDistance();
        const Point start = startWallPoint();
        if (distanceBetweenPoints(start, *keyPoint) < m && distanceBetweenPoints(endWallPoint(), start) < m)
            freeMateStartToEnd(*this, *keyPoint, startWallAngleReferencePoint(), endWallAngleReferencePoint(),
                               *keyPoint, true);
    }
}

// Compares the elements in order, so the walls must agree in the number and kind of elements and
// in every point, control points included, to within the match distance. Thickness and other
// settings do not count.
bool VLDWallPath::blockMateWithOverlayDuplicate(const VLDWallPath& other) const {
    const Ref<BezierPath> a = bezPath();
    const Ref<BezierPath> b = other.bezPath();
    if (!a || !b || a->elementCount() != b->elementCount())
        return false;
    const double tolerance = static_cast<float>(wallMatchDistance());
    for (int i = 0; i < a->elementCount(); ++i) {
        Point pa[3];
        Point pb[3];
        const platform::PathElement kind = a->elementAt(i, pa);
        if (kind != b->elementAt(i, pb))
            return false;
        // How many points the element filled in: three for a curve, none for a close and one for
        // the rest. Reading further would compare points the path never set.
        const int count = kind == platform::PathElement::curveTo     ? 3
                          : kind == platform::PathElement::closePath ? 0
                                                                     : 1;
        for (int k = 0; k < count; ++k) {
            if (distanceBetweenPoints(pa[k], pb[k]) > tolerance)
                return false;
        }
    }
    return true;
}

// Takes over the other wall's thickness and corner preference. A difference of up to half a
// percent of the mean is left alone: 10 and 10.04 stay as they are, while 10 and 12 differ by 18
// percent and this wall becomes 12.
void VLDWallPath::mateWallSpecWithWall(VLDWallPath& other) {
    if (!spec->settings().autoMate)
        return;
    const double t = other.wallThickness();
    const double mean = (wallThickness() + t) / 2;
    if (mean > 0.001 && std::abs(wallThickness() - t) / mean > 0.005) {
        // The walls to pass the thickness on to are gathered before any of them changes, and this
        // wall is entered as handled from the start.
        std::vector<VLDWallPath*> handled{this};
        setAndCheckWallThickness(t, handled, allWallMateGraphicsWithDifferentWallThickness(t));
    }
    setWallCornerPreference(other.wallCornerPreference());
}

void VLDWallPath::setAndCheckEndsWithWallSpec(Ref<VLDWallSpec> wallSpec) {
    if (!wallSpec)
        return;
    // Both settings are compared before setWallSpec replaces the object that old refers to. Only
    // an end already mated whose join style changes is checked again, after the new spec is in
    // place; if both ends qualify, the start is taken.
    const VLDWallSpec::Settings& old = spec->settings();
    const VLDWallSpec::Settings& fresh = wallSpec->settings();
    std::optional<Point> keyPoint;
    if (old.startMated && old.startWallJoinStyle != fresh.startWallJoinStyle)
        keyPoint = startWallPoint();
    else if (old.endMated && old.endWallJoinStyle != fresh.endWallJoinStyle)
        keyPoint = endWallPoint();
    setWallSpec(std::move(wallSpec));
    if (keyPoint)
        checkMateWallEndsWithKeyPoint(*keyPoint);
}

// Snapping

std::int64_t VLDWallPath::guidelinePoints() const {
    // Two points of the centre line come first, then the end point of each element drawn: an
    // outline of 12 elements gives 14.
    const Ref<BezierPath> drawn = bezPathForDrawing();
    return drawn ? drawn->elementCount() + 2 : 2;
}

// Must number the points as guidelinePoints() counts them: 0 and 1 belong to the centre line, and
// index 5 is element 3 of the drawn outline. An index out of range gives a default point.
Point VLDWallPath::guideLinePointWithIndex(std::int64_t index) const {
    const Ref<BezierPath> path = index < 2 ? bezPath() : bezPathForDrawing();
    const std::int64_t at = index < 2 ? index : index - 2;
    if (!path || path->elementCount() < 2 || at < 0 || at >= path->elementCount())
        return {};
    return path->elementEndPoint(static_cast<int>(at));
}

void VLDWallPath::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    const Point p0 = startWallPoint();
    const Point p1 = startWallAngleReferencePoint();
    // Index 0 is the first segment of the centre line, 1 the cross line at its start, and any
    // other the one at its second point. A cross line reaches a full thickness to each side:
    // thickness 10 at (50, 0) on a horizontal wall runs from (50, -10) to (50, 10). An exact
    // diagonal counts as horizontal here, unlike in generateWallDimensionPath.
    if (index == 0) {
        *a = p0;
        *b = p1;
        return;
    }
    const double t = wallThickness();
    const Point p = index == 1 ? p0 : p1;
    // A crossWallEdges line through that end, across the wall's dominant axis.
    if (std::abs(p0.y - p1.y) > std::abs(p0.x - p1.x)) {
        *a = {p.x - t, p.y};
        *b = {p.x + t, p.y};
    } else {
        *a = {p.x, p.y - t};
        *b = {p.x, p.y + t};
    }
}

// Storage

void VLDWallPath::setArchiveStoreRef(VLDArchiveStore* store) {
    // The spec follows the wall, so that its shared values go into the same store as the wall.
    spec->setArchiveStoreRef(store);
    VLDPath::setArchiveStoreRef(store);
}

std::span<const VLDStoredField<VLDWallPath>> VLDWallPath::storedFields() {
    using Field = VLDStoredField<VLDWallPath>;
    // The wall's own specification, its shared values written into the store the wall was given; a
    // missing one leaves the wall's.
    static constexpr Field table[] = {
        Field::custom(
            kWallSpecificationKey,
            [](const VLDWallPath& wall, platform::PlistDictionary& list, std::string_view key) {
                // A spec with nothing to write leaves the key out, and the reader below takes a
                // missing key as leave unchanged.
                if (PlistValue stored = wall.spec->propertyListRepresentation(); !stored.isNull())
                    list.set(std::string(key), std::move(stored));
            },
            [](VLDWallPath& wall, const PlistValue& list, std::string_view key) {
                if (const PlistValue& stored = list[key]; !stored.isNull())
                    wall.spec->loadPropertyListRepresentation(stored);
            }),
    };
    return table;
}

PlistValue VLDWallPath::propertyListRepresentation() const {
    PlistValue written = VLDPath::propertyListRepresentation();
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

void VLDWallPath::loadPropertyListRepresentation(const PlistValue& list) {
    // The base has to load first, since the centre line tested below comes from it. The bounds
    // come last because they depend on both that line and the spec's thickness.
    VLDPath::loadPropertyListRepresentation(list);
    // A centre line without two finite points has no direction to build a wall on: the wall is empty.
    const Ref<BezierPath> centre = bezPath();
    if (centre && (centre->elementCount() < 2 || !centre->hasOnlyFinitePoints()))
        centre->removeAllPoints();
    readStoredFields(storedFields(), list, *this);
    invalidateWallCaches();
    generateHiddenBounds();
}

// The same test as on loading, so a wall emptied there is reported here as not valid.
bool VLDWallPath::verifyGraphic() const {
    const Ref<BezierPath> p = bezPath();
    return p && p->elementCount() >= 2 && p->hasOnlyFinitePoints();
}

std::string VLDWallPath::description() const {
    const VLDWallSpec::Settings& s = spec->settings();
    // snprintf cuts the text off at the buffer's size, which matters because %f writes a very
    // large thickness with hundreds of digits.
    char text[160];
    std::snprintf(text, sizeof text, " wall spec: thickness %f  mated %d %d", s.wallThickness,
                  s.startMated ? 1 : 0, s.endMated ? 1 : 0);
    return VLDPath::description() + text;
}
