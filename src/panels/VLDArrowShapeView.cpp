/*
 * Shows one arrow shape of the panel, scaled to the view, and lets the user reshape it, move its
 * reference, drag it out, or copy and paste it. The panel holds the shape; the view keeps a fitted
 * copy together with the scale and translation that made it. Handles are drawn and hit in view
 * coordinates on that copy. A point edit goes back through the inverse of the fit to the panel,
 * and the result is fetched and fitted again. Shapes travel by drag and pasteboard as archived
 * data, which is checked when it is read.
 */
#include "panels/VLDArrowShapeView.h"

#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "document/VLDPathPasteboardRecord.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDArrowPanel.h"

#include "platform/ArchiveStream.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/Pasteboard.h"
#include "platform/PlistValue.h"

#include <cmath>
#include <string>

using platform::BezierPath;
using platform::Color;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

Ref<const Color> arrowShapeRgb255(double red, double green, double blue, double alpha = 1) {
    return Color::calibratedRGB(red / 255, green / 255, blue / 255, alpha);
}

constexpr double kShapeLineWidth = 0.8;
constexpr double kReferenceLineWidth = 0.5;
constexpr double kReferenceArm = 10;
// The drag picture's size and opacity.
constexpr double kDragImageWidth = 50;
constexpr double kDragImageHeight = 60;
constexpr double kDragImageOpacity = 0.55;
constexpr platform::EventMask kTrackMask = platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask;

// The point where an element ends. A curve carries its two control points first, so its end is the
// third point.
Point elementPoint(const BezierPath& path, int index) {
    Point points[3];
    const PathElement kind = path.elementAt(index, points);
    return kind == PathElement::curveTo ? points[2] : points[0];
}

} // namespace

struct VLDArrowShapeView::Palette {
    Ref<const Color> outlineFill = arrowShapeRgb255(209, 205, 222),
                     outlineStroke = arrowShapeRgb255(120, 86, 73);
    Ref<const Color> innerFill = arrowShapeRgb255(235, 235, 247), innerStroke = arrowShapeRgb255(0, 0, 225);
    Ref<const Color> disabledOutlineFill = arrowShapeRgb255(235, 227, 227),
                     disabledOutlineStroke = arrowShapeRgb255(175, 160, 160);
    Ref<const Color> disabledInnerFill = arrowShapeRgb255(210, 210, 220),
                     disabledInnerStroke = arrowShapeRgb255(172, 172, 215);
    Ref<const Color> vertexHandle = arrowShapeRgb255(222, 176, 117),
                     controlHandle = arrowShapeRgb255(127, 163, 196);
    Ref<const Color> controlLine = arrowShapeRgb255(90, 167, 240),
                     controlToVertexLine = arrowShapeRgb255(220, 216, 52);
    Ref<const Color> shapeStroke = arrowShapeRgb255(30, 30, 30), shapeFill = arrowShapeRgb255(215, 215, 215);
    Ref<const Color> reference = arrowShapeRgb255(30, 30, 225),
                     referenceHandle = arrowShapeRgb255(115, 115, 204);
};

const VLDArrowShapeView::Palette& VLDArrowShapeView::colors() const {
    // Built at the first call and shared by the views from then on.
    static const Palette palette;
    return palette;
}

VLDArrowShapeView::VLDArrowShapeView(const Rect& frame) : View(frame) {}

Rect VLDArrowShapeView::outlineRect() const {
    return platform::insetRect(arrowDrawRect(), kOutBorderWidth, kOutBorderWidth);
}

Rect VLDArrowShapeView::innerBoundsClipRect() const {
    return platform::insetRect(arrowDrawRect(), kBorderWidth, kBorderWidth);
}

// The innermost of three nested areas. The shape is fitted into it, and point drags are held a
// little further inside, so the shape keeps clear of the border lines.
Rect VLDArrowShapeView::shapeRect() const {
    return platform::insetRect(innerBoundsClipRect(), kShapeInset, kShapeInset);
}

// Drawing and hit testing both use this square, so a point's handle reacts where it is drawn.
Rect VLDArrowShapeView::handleRectAtPoint(Point point) {
    return platform::makeRect(point.x - kHandleSide / 2, point.y - kHandleSide / 2, kHandleSide, kHandleSide);
}

Ref<BezierPath> VLDArrowShapeView::outlinePath() const {
    return BezierPath::pathWithRect(outlineRect());
}

Ref<BezierPath> VLDArrowShapeView::innerPath() const {
    return BezierPath::pathWithRect(innerBoundsClipRect());
}

// Asked from the panel each time and not kept, so whatever the panel made of an edit is what the
// next call returns.
Ref<const BezierPath> VLDArrowShapeView::ourShapePath() const {
    if (!arrowPanel)
        return nullptr;
    const Ref<const VLDArrow> arrow = arrowPanel->arrowPanelTarget();
    return arrowPanel->customShapePathWithArrow(arrow.get(), tabIndex);
}

// Measured from the shape's first point, in the shape's own coordinates. It is zero without a
// panel, an arrow or a shape, and for the custom path, which has no vector of its own.
Point VLDArrowShapeView::ourReferenceVector() const {
    if (!arrowPanel || tabIndex == VLDArrowPanel::kCustomShapeTab)
        return {};
    const Ref<const VLDArrow> arrow = arrowPanel->arrowPanelTarget();
    if (!arrow)
        return {};
    const VLDArrowShape* shape = tabIndex == VLDArrowPanel::kStartShapeTab ? arrow->startArrowShape().get()
                                 : tabIndex == VLDArrowPanel::kAlongShapeTab
                                     ? static_cast<const VLDArrowShape*>(arrow->alongArrowShape().get())
                                     : arrow->endArrowShape().get();
    return shape ? shape->referenceVector() : Point{};
}

// ---- Drawing

void VLDArrowShapeView::borderDrawArrowShapeViewEnabled(platform::GraphicsContext& context, bool enabled) {
    const Palette& c = colors();
    const Ref<BezierPath> outline = outlinePath();
    const Ref<BezierPath> inner = innerPath();
    // The inner area is painted over the outline's fill, which leaves the outer colour as a frame.
    // In the other order the outline would cover the inner area.
    context.fillPath(*outline, enabled ? *c.outlineFill : *c.disabledOutlineFill);
    context.strokePath(*outline, enabled ? *c.outlineStroke : *c.disabledOutlineStroke);
    context.fillPath(*inner, enabled ? *c.innerFill : *c.disabledInnerFill);
    context.strokePath(*inner, enabled ? *c.innerStroke : *c.disabledInnerStroke);
}

// Uses the smaller factor for both directions, so the shape keeps its proportions, and puts it
// against the right side at middle height. Bounds with x from -20 to 0 and y from -5 to 5 in a 100
// by 80 rectangle at the origin give factors 5 and 8, so 5 is used. The translation is (100, 40),
// and the shape covers x from 0 to 100 and y from 15 to 65.
VLDArrowShapeView::Fit VLDArrowShapeView::fitShapeBounds(const Rect& b, const Rect& rect) {
    // A flat side is not blown up: its factor stays 1.
    const double sx = b.size.width > kMinFitExtent ? rect.size.width / b.size.width : 1;
    const double sy = b.size.height > kMinFitExtent ? rect.size.height / b.size.height : 1;
    const double s = std::min(sx, sy);
    return {platform::AffineTransform::scaling(s, s),
            platform::AffineTransform::translation(platform::maxX(rect) - s * platform::maxX(b),
                                                   platform::midY(rect) - s * platform::midY(b))};
}

// Sets pathOnView from a copy, so the panel's path is not touched. The two transforms it leaves
// behind are needed by the reference cross and by the drags, so it has to run before them.
void VLDArrowShapeView::fitShapePath(const BezierPath& path) {
    Ref<BezierPath> copy = path.copy();
    // While a handle is dragged the fit stays, so the shape does not rescale under the pointer.
    if (!editingPath) {
        // The bounds include the control points, so their handles fall inside the shape area even
        // when they lie far off the curve.
        const Fit fit = fitShapeBounds(copy->controlPointBounds(), shapeRect());
        scaleTransform = fit.scale;
        translateTransform = fit.translate;
    }
    // Scale first, then translate: the translation was computed for points already scaled, and
    // trackPathPoint inverts the two in this order.
    copy->transformUsing(scaleTransform);
    copy->transformUsing(translateTransform);
    copy->setLineDash({}, 0);
    pathOnView = copy;
}

// Takes the unfitted shape, since the reference vector is in its coordinates, and applies the fit
// itself. A cross marks the reference; a handle in the right margin follows its y position and one
// near the minY edge its x position.
void VLDArrowShapeView::drawViewReference(platform::GraphicsContext& context, const BezierPath& shape) {
    if (shape.isEmpty())
        return;
    const Point ref = elementPoint(shape, 0) + ourReferenceVector();
    const Point r = translateTransform.transformPoint(scaleTransform.transformPoint(ref));
    const Palette& c = colors();
    Ref<BezierPath> cross = BezierPath::path();
    cross->moveTo({r.x - kReferenceArm, r.y});
    cross->lineTo({r.x + kReferenceArm, r.y});
    cross->moveTo({r.x, r.y - kReferenceArm});
    cross->lineTo({r.x, r.y + kReferenceArm});
    cross->setLineWidth(kReferenceLineWidth);
    context.strokePath(*cross, *c.reference);
    const double k = kBorderWidth - kOutBorderWidth + 1;
    const double right = platform::maxX(bounds()) - 14;
    Ref<BezierPath> handle = BezierPath::path();
    handle->appendPoints({{right, r.y},
                          {right + 4, r.y + k},
                          {right + 11, r.y + k},
                          {right + 11, r.y - k},
                          {right + 4, r.y - k}});
    handle->closePath();
    context.fillPath(*handle, *c.referenceHandle);
    // Covers the handle's body and leaves out its tip, which sits at right, while the body runs
    // from right + 4 to right + 11.
    refHandleY = platform::makeRect(right + 4, r.y - k, 7, 2 * k);
    const double top = platform::minY(bounds()) + 14;
    handle->removeAllPoints();
    handle->appendPoints(
        {{r.x, top}, {r.x + k, top - 4}, {r.x + k, top - 11}, {r.x - k, top - 11}, {r.x - k, top - 4}});
    handle->closePath();
    context.fillPath(*handle, *c.referenceHandle);
    refHandleX = platform::makeRect(r.x - k, top - 11, 2 * k, 7);
}

void VLDArrowShapeView::drawArrowShapeHandles(platform::GraphicsContext& context) {
    if (!pathOnView)
        return;
    const Palette& c = colors();
    const BezierPath& path = *pathOnView;
    Ref<BezierPath> handles = BezierPath::path();
    Ref<BezierPath> controls = BezierPath::path();
    Ref<BezierPath> lines = BezierPath::path();
    PathElement previous = PathElement::closePath;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        const PathElement kind = path.elementAt(i, p);
        // A moveTo gets a handle if it opens the path or follows a line or a curve, but not right
        // after a closePath. As previous starts out as closePath, index 0 needs its own test.
        if (kind == PathElement::moveTo &&
            (i == 0 || previous == PathElement::lineTo || previous == PathElement::curveTo))
            handles->appendRect(handleRectAtPoint(p[0]));
        else if (kind == PathElement::lineTo)
            handles->appendRect(handleRectAtPoint(p[0]));
        else if (kind == PathElement::curveTo) {
            handles->appendRect(handleRectAtPoint(p[2]));
            controls->appendRect(handleRectAtPoint(p[0]));
            controls->appendRect(handleRectAtPoint(p[1]));
            lines->moveTo(p[0]);
            lines->lineTo(p[1]);
        }
        previous = kind;
    }
    lines->setLineWidth(kShapeLineWidth);
    context.strokePath(*lines, *c.controlLine);
    context.fillPath(*handles, *c.vertexHandle);
    context.fillPath(*controls, *c.controlHandle);
    // trackPathPoint packs element and control point into one number, 2 * element + index. A value
    // of 7 means element 3 and its second control point; -1 means that no control point is being
    // dragged.
    if (editingControlVertex < 0)
        return;
    const int element = static_cast<int>(editingControlVertex / 2);
    Point p[3];
    if (path.elementAt(element, p) != PathElement::curveTo)
        return;
    Ref<BezierPath> guide = BezierPath::path();
    // The second control point is tied to the curve's own end. The first is tied to its start,
    // which is the end of the element before, so element 0 gets no line.
    if (editingControlVertex % 2 == 1) {
        guide->moveTo(p[1]);
        guide->lineTo(p[2]);
    } else if (element > 0) {
        guide->moveTo(elementPoint(path, element - 1));
        guide->lineTo(p[0]);
    }
    context.strokePath(*guide, *c.controlToVertexLine);
}

void VLDArrowShapeView::drawRect(platform::GraphicsContext& context, const Rect&) {
    if (!arrowPanel || arrowPanel->selectedShapeViewTab() != tabIndex)
        return;
    // Without a target arrow even the custom tab shows the disabled border, although its path does
    // not come from the arrow.
    const Ref<const BezierPath> shape = arrowPanel->arrowPanelTarget() ? ourShapePath() : nullptr;
    if (!shape || shape->isEmpty()) {
        borderDrawArrowShapeViewEnabled(context, false);
        return;
    }
    borderDrawArrowShapeViewEnabled(context, true);
    fitShapePath(*shape);
    const Palette& c = colors();
    context.fillPath(*pathOnView, *c.shapeFill);
    pathOnView->setLineWidth(kShapeLineWidth);
    context.strokePath(*pathOnView, *c.shapeStroke);
    drawViewReference(context, *shape);
    drawArrowShapeHandles(context);
}

// ---- Mouse

Point VLDArrowShapeView::pointInView(const platform::Event& event) const {
    return convertPointFromView(event.locationInWindow(), nullptr);
}

// Stops at the first element with a hit and reports its index, with -1 for what was not hit. When
// handles of one curve overlap, several results can be set, and mouseDown then prefers the end
// point, next the first control point.
bool VLDArrowShapeView::checkHandlesWithHit(Point point, int* vertex, int* control1, int* control2) const {
    *vertex = *control1 = *control2 = -1;
    if (!pathOnView)
        return false;
    for (int i = 0; i < pathOnView->elementCount(); ++i) {
        Point p[3];
        const PathElement kind = pathOnView->elementAt(i, p);
        if (kind == PathElement::closePath)
            continue;
        if (kind != PathElement::curveTo) {
            if (platform::pointInRect(point, handleRectAtPoint(p[0]))) {
                *vertex = i;
                return true;
            }
            continue;
        }
        if (platform::pointInRect(point, handleRectAtPoint(p[2])))
            *vertex = i;
        if (platform::pointInRect(point, handleRectAtPoint(p[0])))
            *control1 = i;
        if (platform::pointInRect(point, handleRectAtPoint(p[1]))) {
            *control2 = i;
            return true;
        }
        if (*vertex >= 0 || *control1 >= 0)
            return true;
    }
    return false;
}

void VLDArrowShapeView::mouseDown(const platform::Event& event) {
    const Ref<const BezierPath> shape = ourShapePath();
    if (!arrowPanel || !shape || shape->isEmpty())
        return;
    // Hit tests need the fitted copy, which does not exist if the view has not drawn a shape yet.
    if (!pathOnView)
        fitShapePath(*shape);
    const Point hit = pointInView(event);
    // The reference handles come first, then the point handles, and a press elsewhere in the shape
    // area can start a drag of the whole shape.
    const bool onX = xRefHandleHitWithPoint(hit);
    if (onX)
        trackReference(event, true);
    const bool onY = yRefHandleHitWithPoint(hit);
    if (onY)
        trackReference(event, false);
    if (onX || onY) {
        setNeedsDisplay(true);
        return;
    }
    int vertex = -1, control1 = -1, control2 = -1;
    if (checkHandlesWithHit(hit, &vertex, &control1, &control2)) {
        // Freezes the fit for the whole tracking loop. It is cleared before the redraw is asked
        // for, so the shape is fitted anew once the button is up.
        editingPath = true;
        if (vertex >= 0)
            trackPathPoint(event, vertex, -1);
        else if (control1 >= 0)
            trackPathPoint(event, control1, 0);
        else
            trackPathPoint(event, control2, 1);
        editingPath = false;
        setNeedsDisplay(true);
        return;
    }
    if (platform::pointInRect(hit, shapeRect()))
        trackMoveGraphicWithEvent(event, hit);
}

// Runs its own event loop until the button is released. pointIndex is -1 for the element's end
// point and 0 or 1 for a control point of a curve. Without an event source the loop ends at once.
void VLDArrowShapeView::trackPathPoint(const platform::Event& event, int element, int pointIndex) {
    platform::EventSource* events = eventSource();
    if (pointIndex >= 0)
        editingControlVertex = 2 * static_cast<std::int64_t>(element) + pointIndex;
    const Rect allowed = platform::insetRect(shapeRect(), kTrackInset, kTrackInset);
    (void)event;
    while (std::optional<platform::Event> next = events ? events->nextEvent(kTrackMask) : std::nullopt) {
        const Point point = pointInView(*next);
        // Positions outside the allowed area are skipped, so the point stays at its last place
        // inside. The element count is tested at each step because pathOnView is replaced by what
        // the panel returns.
        if (platform::pointInRect(point, allowed) && pathOnView && element < pathOnView->elementCount()) {
            Point p[3];
            const PathElement kind = pathOnView->elementAt(element, p);
            bool changed = true;
            if (pointIndex < 0)
                p[kind == PathElement::curveTo ? 2 : 0] = point;
            else if (kind == PathElement::curveTo)
                p[pointIndex] = point;
            else
                changed = false;
            if (changed && kind != PathElement::closePath) {
                Ref<BezierPath> edited = pathOnView->copy();
                edited->setAssociatedPoints(element, p);
                // Leads from view back to shape coordinates. With a scale of 5 and a shift of 100,
                // a shape x of -10 is drawn at 50, and the inverse takes 50 back to (50 - 100) / 5
                // = -10. If there is no inverse, the panel is sent nothing.
                platform::AffineTransform inverse = scaleTransform;
                inverse.appendTransform(translateTransform);
                if (inverse.invert()) {
                    edited->transformUsing(inverse);
                    arrowPanel->updateCustomPath(edited);
                    // This loop keeps control until the button is up, so the deferred refresh is
                    // run here at each step.
                    flushDeferredPanelSync();
                }
                // The next step works on what the panel made of this one.
                if (const Ref<const BezierPath> shape = ourShapePath())
                    fitShapePath(*shape);
                setNeedsDisplay(true);
            }
        }
        if (next->type() == platform::EventType::leftMouseUp)
            break;
    }
    editingControlVertex = -1;
}

// Moves the reference along one axis and keeps the other coordinate. Each step is computed from
// the hit point and the vector at the start, not from the step before, so rounding does not add
// up.
void VLDArrowShapeView::trackReference(const platform::Event& event, bool alongX) {
    platform::EventSource* events = eventSource();
    if (!pathOnView || pathOnView->isEmpty())
        return;
    const Point hit = pointInView(event);
    const Point reference = ourReferenceVector();
    const double s = fitScale();
    const Point p0 = elementPoint(*pathOnView, 0);
    const Rect extent = pathOnView->bounds();
    // The distance from the pointer to the drawn reference at the click, used to test where the
    // reference would land. With p0.x 100, scale 5 and reference.x -4 it is drawn at 80, and a hit
    // at 82 gives -2. With the pointer at 72 the test uses 70; the new vector is (72 - 82) / 5 - 4
    // = -6, which is drawn at 70 too.
    const double offset = alongX ? p0.x + s * reference.x - hit.x : p0.y + s * reference.y - hit.y;
    // A degenerate fit is multiplied by instead of divided by, as it was drawn.
    const auto unscale = [s](double length) { return s <= kMinFitScale ? length * s : length / s; };
    while (std::optional<platform::Event> next = events ? events->nextEvent(kTrackMask) : std::nullopt) {
        const Point point = pointInView(*next);
        const double along = alongX ? point.x : point.y;
        const double low = alongX ? platform::minX(extent) : platform::minY(extent);
        const double high = alongX ? platform::maxX(extent) : platform::maxY(extent);
        // The reference stays strictly inside the drawn shape's extent.
        if (low < offset + along && offset + along < high) {
            const Point moved = alongX ? Point{unscale(point.x - hit.x) + reference.x, reference.y}
                                       : Point{reference.x, unscale(point.y - hit.y) + reference.y};
            arrowPanel->updateReferencePoint(moved);
            flushDeferredPanelSync();
        }
        if (next->type() == platform::EventType::leftMouseUp)
            break;
    }
}

// Decides whether a press on the shape is a click or a drag. False means that the button came up
// or the events ended first; true means that a drag began or the shape gave no data to drag.
bool VLDArrowShapeView::trackMoveGraphicWithEvent(const platform::Event& event, Point hit) {
    platform::EventSource* events = eventSource();
    const Rect allowed = platform::insetRect(shapeRect(), kTrackInset, kTrackInset);
    while (std::optional<platform::Event> next = events ? events->nextEvent(kTrackMask) : std::nullopt) {
        if (next->type() == platform::EventType::leftMouseUp)
            return false;
        const Point point = pointInView(*next);
        // Movements up to kDragSlop are ignored, but leaving the allowed area starts the drag
        // however short the way was.
        if (platform::pointInRect(point, allowed) &&
            std::hypot(point.x - hit.x, point.y - hit.y) <= kDragSlop)
            continue;
        const Ref<const BezierPath> shape = ourShapePath();
        const std::optional<Data> data = NSBezierDataForPath(shape.get());
        if (!data)
            return true;
        platform::DraggingItem item;
        item.data.push_back({std::string(kBezierPathDragType), *data});
        if (shape)
            item.image = fittedShapeImage(*shape, {kDragImageWidth, kDragImageHeight},
                                          *Color::calibratedWhite(0.5, kDragImageOpacity), true);
        item.frame = platform::makeRect(point.x - kDragImageWidth / 2, point.y - kDragImageHeight / 2,
                                        kDragImageWidth, kDragImageHeight);
        platform::DraggingSession::beginDraggingSession(*this, item, event, platform::DragOperation::copy,
                                                        platform::DragOperation::none);
        return true;
    }
    return false;
}

// Uses the same fit as the view, so the picture has the shape against its right side at middle
// height. byControlPoints picks the bounds: with control points the shape can come out smaller,
// without them the outline itself fills the picture.
Ref<platform::Image> VLDArrowShapeView::fittedShapeImage(const BezierPath& path, platform::Size size,
                                                         const Color& fill, bool byControlPoints) {
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(static_cast<int>(size.width), static_cast<int>(size.height), 8, 4,
                                         true, false, "NSDeviceRGBColorSpace");
    if (!bitmap)
        return nullptr;
    if (const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap)) {
        Ref<BezierPath> fitted = path.copy();
        const Fit fit = fitShapeBounds(byControlPoints ? fitted->controlPointBounds() : fitted->bounds(),
                                       platform::makeRect(0, 0, size.width, size.height));
        fitted->transformUsing(fit.scale);
        fitted->transformUsing(fit.translate);
        context->fillPath(*fitted, fill);
        context->flushGraphics();
    }
    Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(bitmap);
    image->setSize(size);
    return image;
}

// ---- Pasteboard data

std::optional<VLDArrowShapeView::Data> VLDArrowShapeView::NSBezierDataForPath(const BezierPath* path) {
    if (!path || path->elementCount() < 2)
        return std::nullopt;
    // Archived twice: first the path to bytes, then a dictionary that holds those bytes under
    // kDraggedPathKey. pathWithBezierData opens the two layers in reverse.
    platform::PlistData pathData;
    if (!platform::archivedDataWithObject(path, &pathData, nullptr))
        return std::nullopt;
    platform::PlistValue record = platform::PlistValue::dictionary();
    record.set(platform::PlistKey::constant(kDraggedPathKey),
               platform::PlistValue::data(std::move(pathData)));
    platform::PlistData data;
    if (!platform::archivedDataWithValue(record, &data, nullptr))
        return std::nullopt;
    return data;
}

// The bytes come from a pasteboard or a drag, so each layer is checked before the next is opened,
// and a mismatch gives null.
Ref<BezierPath> VLDArrowShapeView::pathWithBezierData(std::span<const std::uint8_t> data) {
    platform::PlistValue record;
    if (!platform::unarchiveValue(data, &record, nullptr) || !record.isDictionary())
        return nullptr;
    const std::vector<std::uint8_t>* pathData = record[kDraggedPathKey].asData();
    Ref<platform::Object> archived;
    if (!pathData || !platform::unarchiveObject(*pathData, &archived, nullptr))
        return nullptr;
    Ref<BezierPath> path = platform::refCast<BezierPath>(archived);
    // A path of one element has no outline, points that are not finite would spoil the bounds and
    // the fit, and the upper limit bounds the work of copying and drawing.
    if (!path || path->elementCount() < 2 || path->elementCount() > kMaxTransferredPathElements ||
        !path->hasOnlyFinitePoints())
        return nullptr;
    return path;
}

// Decodes the data in full, so a copy is offered just when concludeDragOperation can read the
// path. A drag that began in this view is turned down.
platform::DragOperation VLDArrowShapeView::dragOperationForData(const Data* data, bool fromThisView) const {
    if (fromThisView || !data || !pathWithBezierData(*data))
        return platform::DragOperation::none;
    return platform::DragOperation::copy;
}

void VLDArrowShapeView::concludeDragOperation(const Data& data) {
    if (!arrowPanel)
        return;
    if (Ref<BezierPath> path = pathWithBezierData(data)) {
        // For x from 40 to 100 and y from 10 to 30 the transform gives x - 100 and 40 - y: x runs
        // from -60 to 0, and y still covers 10 to 30, upside down.
        const Rect b = path->bounds();
        // Mirrored about its own middle, so it keeps its height; the right edge on x = 0.
        path->transformUsing(
            platform::AffineTransform({1, 0, 0, -1, -platform::maxX(b), 2 * platform::midY(b)}));
        // A drop goes to the custom path whichever tab was showing, so that tab is selected
        // afterwards.
        arrowPanel->setCustomPath(path, true);
        arrowPanel->selectShapeViewTab(VLDArrowPanel::kCustomShapeTab);
    }
    arrowPanel->queueSyncPanel();
}

void VLDArrowShapeView::callCopyArrowShape() {
    const Ref<const BezierPath> shape = ourShapePath();
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    pasteboard->clearContents();
    if (const std::optional<Data> data = NSBezierDataForPath(shape.get()))
        pasteboard->setData(*data, kBezierPathDragType);
}

void VLDArrowShapeView::callPasteArrowShape() {
    if (!arrowPanel)
        return;
    const std::optional<Data> data =
        platform::Pasteboard::generalPasteboard()->dataForType(kBezierPathDragType);
    if (Ref<BezierPath> path = data ? pathWithBezierData(*data) : nullptr) {
        // Unlike a drop, a paste is not mirrored and goes to the selected tab. The right edge
        // moves to x = 0 and the middle to y = 0: x from 40 to 100 and y from 10 to 30 become -60
        // to 0 and -10 to 10.
        const Rect b = path->bounds();
        path->transformUsing(platform::AffineTransform::translation(-platform::maxX(b), -platform::midY(b)));
        arrowPanel->applyArrowShapePath(path);
    }
    arrowPanel->queueSyncPanel();
}

// ---- Menu

platform::Ref<platform::Menu> VLDArrowShapeView::menuForEvent() {
    using platform::MenuItem;
    Ref<platform::Menu> menu = platform::make<platform::Menu>();
    const auto add = [&menu](std::string title, MenuItem::Action action) {
        Ref<MenuItem> item = platform::make<MenuItem>(std::move(title), std::move(action));
        menu->addItem(item);
        return item;
    };
    add(localizedAppString("Copy"), [this](MenuItem&) { callCopyArrowShape(); });
    // Looks at the type on offer; whether the bytes hold a usable path is found out at the paste.
    add(localizedAppString("Paste"), [this](MenuItem&) { callPasteArrowShape(); })
        ->setEnabled(platform::Pasteboard::generalPasteboard()
                         ->availableTypeFromArray({std::string(kBezierPathDragType)})
                         .has_value());
    menu->addItem(MenuItem::separatorItem());
    if (offersTurns()) {
        // Flip is a half turn and not a mirror image. The quarter turn the other way is given as
        // 270, and the panel adds each turn to the shape's transform.
        for (const auto& [title, degrees] :
             {std::pair{"Flip", 180.0}, std::pair{"90 deg CW", 90.0}, std::pair{"90 deg CCW", 270.0}})
            add(localizedAppString(title), [this, turn = degrees](MenuItem&) {
                // Tested again when the item is picked, since the action runs later than the code
                // that builds the menu.
                if (arrowPanel)
                    arrowPanel->flipCustomArrowShapeByDegrees(turn);
            });
        menu->addItem(MenuItem::separatorItem());
    }
    // The title doubles as the key: the panel looks the form up by it, so a title altered here
    // would also have to be known to arrowFormFromString.
    for (const std::string& name : VLDArrow::arrowFormNameStrings())
        add(name, [this](MenuItem& item) {
            if (arrowPanel)
                arrowPanel->customArrowWithStandardArrow(item.title());
        });
    if (offersClearHistory() && arrowPanel && !arrowPanel->historyCustomShapes().empty()) {
        menu->addItem(MenuItem::separatorItem());
        add("Clear History", [this](MenuItem&) {
            if (arrowPanel)
                arrowPanel->clearArrowShapeHistory();
        });
    }
    return menu;
}

// The place of the click plays no part in what the menu offers.
platform::Ref<platform::Menu> VLDArrowShapeView::menuForEvent(const platform::Event&) {
    return menuForEvent();
}
