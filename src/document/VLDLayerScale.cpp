/*
 * Converts between screen, native and user coordinates through the layer's scale, and keeps the
 * graphics in step when that scale changes. A native position is a distance in points from the
 * scale's origin, positive in the direction the axis grows. The two scale setters let
 * carryGraphics move, resize and mirror the graphics, then install the new scale and announce it.
 * A graphic that brings a stored scale goes through matchScale, which fits it to the layer in the
 * same order of steps.
 */
#include "document/VLDLayer.h"
#include "model/VLDGraphicNotifications.h"

#include "attributes/VLDFlipSpec.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"

#include "platform/BezierPath.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::AffineTransform;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Origins closer than this in both coordinates are the same origin.
constexpr double kOriginTolerance = 1e-5;
// Factors are different when they differ by more than this share of their sum, and a factor at or below
// it is too small to divide by: an undoable change compares finely, a plain one as an entered value.
constexpr double kUndoableFactorTolerance = 1e-10;
constexpr double kPlainFactorTolerance = 1e-5;
// A graphic from a layer whose origin lies within this of this layer's stays where it is.
constexpr double kTravelingOriginTolerance = 1;
// Posted with the layer as object after its graphics moved for an origin change.

bool factorsDiffer(double from, double to, double tolerance) {
    // Only the new factor is tested for size, because callers divide by it. Between 100 and
    // 100.001 the gap is 0.001: the plain tolerance allows about 0.002 and sees no change, the
    // undoable one allows about 0.00000002 and does.
    return std::fabs(from - to) > (from + to) * tolerance && std::fabs(to) > tolerance;
}

// Mirrors about the zero point of the coordinates, so it has to go through
// applyTransformAboutOrigin. A spec other than kFlipHorizontal gives the vertical mirror.
AffineTransform mirror(std::int32_t flipSpec) {
    return flipSpec == kFlipHorizontal ? AffineTransform::scaling(-1, 1) : AffineTransform::scaling(1, -1);
}

} // namespace

// Conversions

bool VLDLayer::docClockwiseFromNativeClockwise(bool clockwise) const {
    // Each reversed axis turns the sense of rotation round once, so two reversed axes cancel out.
    return scale->plusToRight() == scale->plusDown() ? clockwise : !clockwise;
}

double VLDLayer::docAngleFromNativeAngle(double radians) const {
    const bool right = scale->plusToRight();
    const bool down = scale->plusDown();
    if (right && down)
        return radians;
    if (right)
        return reflectedAngle(radians);
    if (down)
        return supplementaryAngle(radians);
    return supplementaryAngle(reflectedAngle(radians));
}

// The sign follows the axis: a length worth 3 units comes back as -3 when x grows to the left.
double VLDLayer::xDocLengthFromNativeLength(double length) const {
    const double units = scale->scaleLengthFromNativeLength(length);
    return scale->plusToRight() ? units : -units;
}

double VLDLayer::yDocLengthFromNativeLength(double length) const {
    const double units = scale->scaleLengthFromNativeLength(length);
    return scale->plusDown() ? units : -units;
}

double VLDLayer::xNativeLengthFromDocLength(double length) const {
    const double points = scale->nativeLengthFromScaleLength(length);
    return scale->plusToRight() ? points : -points;
}

double VLDLayer::yNativeLengthFromDocLength(double length) const {
    const double points = scale->nativeLengthFromScaleLength(length);
    return scale->plusDown() ? points : -points;
}

double VLDLayer::docLengthFromNativeLength(double length) const {
    return scale->scaleLengthFromNativeLength(length);
}

double VLDLayer::nativeLengthFromDocLength(double length) const {
    return scale->nativeLengthFromScaleLength(length);
}

// With the origin at 100, screen 130 gives 30 when x grows right and -30 when it grows left. The
// scale's factor is not applied here.
double VLDLayer::xNativePositionFromXScreenPosition(double x) const {
    const double native = x - scale->origin().x;
    return scale->plusToRight() ? native : -native;
}

double VLDLayer::xScreenPositionFromXNativePosition(double x) const {
    return scale->plusToRight() ? scale->origin().x + x : scale->origin().x - x;
}

double VLDLayer::yNativePositionFromYScreenPosition(double y) const {
    const double native = y - scale->origin().y;
    return scale->plusDown() ? native : -native;
}

double VLDLayer::yScreenPositionFromYNativePosition(double y) const {
    return scale->plusDown() ? scale->origin().y + y : scale->origin().y - y;
}

Point VLDLayer::nativePositionFromScreenPosition(Point point) const {
    return {xNativePositionFromXScreenPosition(point.x), yNativePositionFromYScreenPosition(point.y)};
}

Rect VLDLayer::docRectFromNativeRect(const Rect& rect) const {
    const Point a = nativePositionFromScreenPosition(rect.origin);
    const Point b = nativePositionFromScreenPosition({platform::maxX(rect), platform::maxY(rect)});
    // Native positions already carry the axis direction, so the conversion without a sign is used;
    // xDocLengthFromNativeLength would turn the sign a second time.
    const double ax = docLengthFromNativeLength(a.x);
    const double ay = docLengthFromNativeLength(a.y);
    const double bx = docLengthFromNativeLength(b.x);
    const double by = docLengthFromNativeLength(b.y);
    // A reversed axis swaps the lower and upper corners. At one unit a point, with y growing up
    // from an origin at 100, screen y 20 to 50 becomes 80 and 50, so the result starts at 50 and
    // is 30 high.
    return platform::makeRect(std::min(ax, bx), std::min(ay, by), std::fabs(bx - ax), std::fabs(by - ay));
}

// What the changes reach

GraphicView* VLDLayer::drawingView() const {
    GraphicDocument* graphicDocument = document ? document->graphicDocument() : nullptr;
    GraphicController* controller = graphicDocument ? graphicDocument->graphicController() : nullptr;
    return controller ? controller->graphicView() : nullptr;
}

LayerWindow* VLDLayer::window() const {
    return document ? document->layerWindow() : nullptr;
}

// Moving and transforming the graphics

void VLDLayer::moveGraphicsFromOrigin(Point from, Point to) {
    const Point vector{to.x - from.x, to.y - from.y};
    GraphicView* view = drawingView();
    LayerWindow* layerWindow = window();
    const auto redisplay = [view, layerWindow](const Rect& bounds) {
        if (!view)
            return;
        const Rect aligned = layerWindow ? layerWindow->centerScanRect(bounds) : bounds;
        view->setNeedsDisplayInRect(platform::insetRect(aligned, -1, -1));
    };
    // A snapshot: a graphic told of its move may change the list.
    const std::vector<Ref<VLDGraphic>> moving = graphics;
    for (const Ref<VLDGraphic>& graphic : moving) {
        // Bounds must be current before the first redisplay, which marks the area the graphic is
        // about to leave; the second marks the area it covers after the move.
        if (!graphic->hiddenBoundsValid())
            graphic->generateAllBounds();
        redisplay(graphic->drawingBounds());
        graphic->makeBoundsValid();
        graphic->moveBy(vector);
        graphic->didMoveWithVector(vector);
        redisplay(graphic->drawingBounds());
        if (layerWindow)
            layerWindow->updateMarkersForGraphic(*graphic);
    }
    // One notification serves the whole move, and it is held back while the window holds off
    // syncing.
    if (!layerWindow || !layerWindow->anyHoldOffSync())
        platform::NotificationCenter::defaultCenter().postNotificationName(kGraphicDidChangeNotification,
                                                                           this);
}

// Shifts the origin to zero, transforms there and shifts back. With the origin at x 10 and a
// scaling by 2, x 15 goes to 5, then 10, then 20.
void VLDLayer::applyTransformAboutOrigin(const AffineTransform& transform, Point origin,
                                         VLDGraphic& graphic) {
    AffineTransform composed = AffineTransform::translation(-origin.x, -origin.y);
    composed.appendTransform(transform);
    composed.appendTransform(AffineTransform::translation(origin.x, origin.y));
    VLDAffineTrans applied;
    applied.setTransformStruct(composed.transformStruct());
    // The view is told while the graphic still has its old shape; didChange follows once the new
    // one is in place.
    if (GraphicView* view = drawingView())
        view->invalidateGraphic(graphic);
    graphic.transformGraphicAndGradientFill(applied);
    graphic.didChange();
}

void VLDLayer::applyTransformAboutOrigin(const AffineTransform& transform, Point origin) {
    const std::vector<Ref<VLDGraphic>> transformed = graphics;
    for (const Ref<VLDGraphic>& graphic : transformed)
        applyTransformAboutOrigin(transform, origin, *graphic);
}

// Uses the origin of the scale now in force. carryGraphics passes its origin explicitly instead,
// since it runs before the new scale is installed.
void VLDLayer::applyScaleWithTransform(const AffineTransform& transform) {
    applyTransformAboutOrigin(transform, scale->origin());
}

void VLDLayer::applyScaleWithTransform(const AffineTransform& transform, VLDGraphic& graphic) {
    applyTransformAboutOrigin(transform, scale->origin(), graphic);
}

void VLDLayer::xFlipGraphics() {
    applyScaleWithTransform(mirror(kFlipHorizontal));
}

void VLDLayer::yFlipGraphics() {
    applyScaleWithTransform(mirror(kFlipVertical));
}

void VLDLayer::scaleGraphicsBy(double factor) {
    applyScaleWithTransform(AffineTransform::scaling(factor, factor));
}

// Scale changes

void VLDLayer::carryGraphics(const VLDScale& from, const VLDScale& to, double factorTolerance) {
    // Going from origin x 0 and factor 2 to origin 10 and factor 4, a point at 8 moves to 18, then
    // is halved towards 10 and lands at 14; 8 * 2 and 4 * 4 are both 16. The way back moves it to
    // 4 and doubles it about 0, giving 8 again.
    const Point oldOrigin = from.origin();
    const Point newOrigin = to.origin();
    if (std::fabs(oldOrigin.x - newOrigin.x) > kOriginTolerance ||
        std::fabs(oldOrigin.y - newOrigin.y) > kOriginTolerance)
        moveGraphicsFromOrigin(oldOrigin, newOrigin);
    // Scaling and mirroring go about the new origin, where the graphics now stand relative to it as they
    // stood to the old one; so a change of origin and factor together keeps what users read, and its
    // undo puts every graphic back.
    const double oldFactor = from.scaleScale();
    const double newFactor = to.scaleScale();
    if (factorsDiffer(oldFactor, newFactor, factorTolerance))
        applyTransformAboutOrigin(AffineTransform::scaling(oldFactor / newFactor, oldFactor / newFactor),
                                  newOrigin);
    // Each axis is judged by itself; if both directions change, the two mirrorings make a half
    // turn about the new origin.
    if (from.plusToRight() != to.plusToRight())
        applyTransformAboutOrigin(mirror(kFlipHorizontal), newOrigin);
    if (from.plusDown() != to.plusDown())
        applyTransformAboutOrigin(mirror(kFlipVertical), newOrigin);
}

// Must follow the assignment of the new scale, since the graphics told here work with the layer's
// current one.
void VLDLayer::announceScaleChange(bool refreshRulers) {
    // Measured texts are written through this scale, grouped ones included.
    std::vector<Ref<VLDGraphic>> leaves;
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->expandedAllGraphics(&leaves);
    for (const Ref<VLDGraphic>& graphic : leaves)
        graphic->notifyGraphicScaleChanged();
    if (LayerAppHooks* services = layerAppHooks())
        enqueueDeferredPanelSync(services->scalePanel(), kSyncPanel);
    platform::NotificationCenter::defaultCenter().postNotificationName(kVLDScaleChangedNotification, this);
    LayerWindow* layerWindow = window();
    if (!layerWindow || !layerWindow->isRulerOn())
        return;
    if (refreshRulers)
        layerWindow->refreshRulers();
    else
        layerWindow->invalidateGraphicRulers();
}

// The change starts from undoScale, which the caller supplies, not from the scale the layer holds.
// A null new scale changes and records nothing.
void VLDLayer::setVLDScale(Ref<VLDScale> newScale, const VLDScale& undoScale, bool scaleGraphics) {
    if (!newScale)
        return;
    // Copies, so that later edits of either scale object leave the recorded step as it was.
    const Ref<VLDScale> newCopy = newScale->copy();
    const Ref<VLDScale> oldCopy = undoScale.copy();
    GraphicDocument* graphicDocument = document ? document->graphicDocument() : nullptr;
    if (platform::UndoManager* undo = graphicDocument ? graphicDocument->undoManager() : nullptr) {
        // The recorded step calls this method with the scales exchanged, and that call registers
        // its own opposite, which gives redo. Its reference to the layer keeps the layer alive as
        // long as the step.
        undo->registerUndo(this, [self = Ref<VLDLayer>::retaining(this), oldCopy, newCopy, scaleGraphics] {
            self->setVLDScale(oldCopy, *newCopy, scaleGraphics);
        });
    }
    // Carrying comes before the assignment: the move empties newScale, and undoScale may be the
    // very object the layer still holds.
    if (scaleGraphics)
        carryGraphics(undoScale, *newScale, kUndoableFactorTolerance);
    scale = std::move(newScale);
    announceScaleChange(true);
}

// The layer must already have a scale, as the old one is dereferenced. With the coarser tolerance,
// a tiny change of factor installs the new scale without resizing the graphics.
void VLDLayer::setWithoutUndoVLDScale(Ref<VLDScale> newScale) {
    if (!newScale)
        return;
    const Ref<VLDScale> oldScale = scale;
    carryGraphics(*oldScale, *newScale, kPlainFactorTolerance);
    scale = std::move(newScale);
    announceScaleChange(false);
}

// Travelling scales

Ref<VLDGraphic> VLDLayer::flipToMatch(Ref<VLDGraphic> graphic, std::int32_t flipSpec, bool allowSwap) {
    // A graphic that returns itself from the flip is not mirrored again. If there is no
    // replacement, or the graphic has no place in this layer, the mirroring below does the work.
    if (allowSwap && graphic->acceptsFlipWithFlipSpec(flipSpec)) {
        const Ref<VLDGraphic> flipped = graphic->flipWithFlipSpec(flipSpec);
        if (flipped == graphic)
            return graphic;
        // Found by its own index, not by a search of the list: each graphic pasted in can come here.
        const std::size_t at = placeOfGraphic(*graphic);
        const auto found =
            at == platform::kNotFound ? graphics.end() : graphics.begin() + static_cast<std::ptrdiff_t>(at);
        if (flipped && found != graphics.end()) {
            // The replacement takes the old graphic's place, index and identity.
            flipped->setGraphicLayer(this);
            // The index is read here before it is cleared on the old graphic, which the parameter
            // keeps alive after the list lets go of it.
            flipped->setGraphicLayerIndex(graphic->graphicLayerIndex());
            flipped->setGraphicTag(graphic->graphicTag());
            flipped->setGraphicTagString(graphic->graphicTagString());
            *found = flipped;
            graphic->setGraphicLayer(nullptr);
            graphic->setGraphicLayerIndex(platform::kNotFound);
            return flipped;
        }
    }
    applyTransformAboutOrigin(mirror(flipSpec), scale->origin(), *graphic);
    return graphic;
}

// Returns the graphic to go on with, which can be a new object when swapping is allowed. One
// without a stored scale dictionary comes back unchanged.
Ref<VLDGraphic> VLDLayer::matchScale(Ref<VLDGraphic> graphic, bool allowSwap) {
    const platform::PlistValue& stored = graphic->travelingScaleDictionary();
    if (!stored.isDictionary())
        return graphic;
    const Ref<VLDScale> traveling = platform::make<VLDScale>();
    traveling->loadPropertyListRepresentation(stored);
    const Point origin = scale->origin();
    // The graphic first moves to stand to this layer's origin as it stood to its old one, so that scaling
    // and mirroring about this origin keep the coordinates users read.
    const double dx = origin.x - traveling->origin().x;
    const double dy = origin.y - traveling->origin().y;
    // A stored origin x of 20 and a layer origin x of 50 give a shift of 30; offsets of 0.6 on
    // both axes leave the graphic in place.
    if (std::fabs(dx) > kTravelingOriginTolerance || std::fabs(dy) > kTravelingOriginTolerance)
        applyTransformAboutOrigin(AffineTransform::translation(dx, dy), origin, *graphic);
    const double layerFactor = scale->scaleScale();
    const double travelingFactor = traveling->scaleScale();
    if (factorsDiffer(travelingFactor, layerFactor, kUndoableFactorTolerance))
        applyTransformAboutOrigin(
            AffineTransform::scaling(travelingFactor / layerFactor, travelingFactor / layerFactor), origin,
            *graphic);
    // Text is never mirrored: it would read backwards.
    if (graphic->isTextArea())
        return graphic;
    // The result is assigned back because this flip may replace the graphic, and the vertical one
    // must act on the replacement.
    if (traveling->plusToRight() != scale->plusToRight())
        graphic = flipToMatch(graphic, kFlipHorizontal, allowSwap);
    if (traveling->plusDown() != scale->plusDown())
        graphic = flipToMatch(graphic, kFlipVertical, allowSwap);
    return graphic;
}

Ref<VLDGraphic> VLDLayer::matchScaleGraphic(const Ref<VLDGraphic>& graphic) {
    return graphic ? matchScale(graphic, false) : nullptr;
}

// The caller must go on with the returned graphic, as the one passed in may have been taken out of
// the layer.
Ref<VLDGraphic> VLDLayer::matchScaleGraphicAllowSwap(const Ref<VLDGraphic>& graphic) {
    return graphic ? matchScale(graphic, true) : nullptr;
}

const VLDUnits* VLDLayer::layerUnits() const {
    return scale ? scale->units().get() : nullptr;
}
