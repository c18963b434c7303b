/*
 * Draws the burst rectangle and shape of the panel's gradient, lets the mouse move or resize the
 * rectangle, and takes dropped paths as new shapes. The gradient stores the rectangle as fractions
 * of the inner box, so drawing converts to view coordinates and dragging converts back before
 * handing the result to the panel. Drawing also records where the rectangle and its resize box
 * landed, and mouseDown depends on those records. The view changes no gradient itself: edits go to
 * the host panel, whose gradient is read again at the next drawing.
 */
#include "panels/VLDBurstShapeView.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "model/VLDGraphic.h"
#include "panels/VLDGradientFillPanel.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRoundedRectangle.h"

#include "platform/AffineTransform.h"
#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <numbers>
#include <typeinfo>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kGraphicsListKey = "GraphicsList";
constexpr std::string_view kArchiveStoreKey = "ArchiveMatchStore";
constexpr double kBurstPathLineWidth = 1.5;

// Turns components of 0 to 255 into the 0 to 1 range, with full opacity.
Ref<const platform::Color> rgb255(double r, double g, double b) {
    return platform::Color::calibratedRGB(r / 255, g / 255, b / 255, 1);
}

Ref<platform::BezierPath> rectPath(const Rect& rect) {
    return platform::BezierPath::pathWithRect(rect);
}

void fillAndStroke(platform::GraphicsContext& context, const platform::BezierPath& path,
                   const platform::Color& fill, const platform::Color& stroke) {
    context.fillPath(path, fill);
    context.strokePath(path, stroke);
}

} // namespace

VLDBurstShapeView::VLDBurstShapeView(const Rect& frame) : platform::View(frame) {}

const VLDBurstShapeView::Colors& VLDBurstShapeView::colors() {
    // Built on first use and shared by the views. The values are matched to the members of Colors
    // by position, so a change of order there must be repeated here.
    static const Colors shared{rgb255(100, 139, 100), rgb255(215, 240, 215), rgb255(235, 100, 80),
                               rgb255(125, 15, 10),   rgb255(239, 200, 200), rgb255(120, 86, 73),
                               rgb255(180, 180, 225), rgb255(0, 0, 225),     rgb255(235, 227, 227),
                               rgb255(175, 160, 160), rgb255(210, 210, 220), rgb255(172, 172, 215),
                               rgb255(0, 0, 60),      rgb255(235, 235, 165)};
    return shared;
}

Rect VLDBurstShapeView::boundingViewRect() const {
    // Bounds of 116 by 116 at the origin give a box of 100 by 100 at (8, 8).
    return platform::insetRect(bounds(), kBorderWidth, kBorderWidth);
}

Rect VLDBurstShapeView::refRectFromFractRect(const Rect& f) const {
    const Rect r = boundingViewRect();
    // In a box of 100 by 100 at (8, 8), fractions with origin (0.25, 0.25) and size (0.5, 0.5)
    // become a rectangle of 50 by 50 at (33, 33).
    return platform::makeRect(r.origin.x + f.origin.x * r.size.width, r.origin.y + f.origin.y * r.size.height,
                              f.size.width * r.size.width, f.size.height * r.size.height);
}

Rect VLDBurstShapeView::fractRectFromRefRect(const Rect& v) const {
    const Rect r = boundingViewRect();
    // A view too small for its border has no box to measure against; the empty rectangle avoids a
    // division by zero. Written as a negation, the test also catches sizes that are not numbers.
    if (!(r.size.width > 0 && r.size.height > 0))
        return {};
    return platform::makeRect((v.origin.x - r.origin.x) / r.size.width,
                              (v.origin.y - r.origin.y) / r.size.height, v.size.width / r.size.width,
                              v.size.height / r.size.height);
}

const VLDGradientFill* VLDBurstShapeView::shownGradient() const {
    return host ? host->gradientPanelTarget().get() : nullptr;
}

// The inner box is painted over the outline, which starts half a border in, so the outline's fill
// stays visible as a band around the box.
void VLDBurstShapeView::borderDrawBurstViewDisabled(platform::GraphicsContext& context, bool disabled) const {
    const Colors& c = colors();
    const Ref<platform::BezierPath> outline =
        rectPath(platform::insetRect(bounds(), kBorderWidth / 2, kBorderWidth / 2));
    const Ref<platform::BezierPath> inner = rectPath(boundingViewRect());
    fillAndStroke(context, *outline, disabled ? *c.disabledOutlineFill : *c.outlineFill,
                  disabled ? *c.disabledOutlineStroke : *c.outlineStroke);
    fillAndStroke(context, *inner, disabled ? *c.disabledInnerFill : *c.innerFill,
                  disabled ? *c.disabledInnerStroke : *c.innerStroke);
}

Rect VLDBurstShapeView::drawBurstRefRect(platform::GraphicsContext& context, const Rect& fractions) {
    const Rect r = refRectFromFractRect(fractions);
    refRectBurstView = r;
    fillAndStroke(context, *rectPath(r), *colors().refFill, *colors().refStroke);
    return r;
}

void VLDBurstShapeView::drawResizeBurstRect(platform::GraphicsContext& context, const Rect& r) {
    // Inside the lower right corner of the rectangle in the flipped view.
    resizeRectBurstView =
        platform::makeRect(r.origin.x + r.size.width - kResizeRectWidth,
                           r.origin.y + r.size.height - kResizeRectWidth, kResizeRectWidth, kResizeRectWidth);
    fillAndStroke(context, *rectPath(resizeRectBurstView), *colors().resizeFill, *colors().resizeStroke);
}

void VLDBurstShapeView::drawBurstPathWithGradientFill(platform::GraphicsContext& context,
                                                      const VLDGradientFill& gradient) const {
    if (!gradient.burstPath())
        return;
    const Rect r = refRectFromFractRect(gradient.burstRect());
    const double k = gradient.gradientFillType() == kGradientOvalBurst ? kOvalShapeScale : kShapeScale;
    // Transforming works in place, so a copy is used and the gradient's own path stays unchanged.
    const Ref<platform::BezierPath> path = gradient.burstPath()->copy();
    // The order matters: scaling comes first, then rotation, then the move to the rectangle's
    // centre. Scaling unevenly after the rotation would skew the shape, and rotating after the
    // move would swing it around the view's origin. At a width of 50, one unit of the path becomes
    // 25 for an oval burst and 35 for the others.
    path->transformUsing(platform::AffineTransform::scaling(r.size.width * k, r.size.height * k));
    const double symmetry = gradient.symmetryAngle();
    // Angles next to zero and next to a full turn both skip the rotation: 6.283 lies about 0.0002
    // from two pi and counts as unrotated. The sign is reversed because the view is flipped, where
    // a positive angle would turn clockwise on screen.
    if (std::fabs(symmetry) > kUnrotatedTolerance &&
        std::fabs(symmetry - 2 * std::numbers::pi) > kUnrotatedTolerance)
        path->transformUsing(platform::AffineTransform::rotationByRadians(-symmetry));
    path->transformUsing(platform::AffineTransform::translation(platform::midX(r), platform::midY(r)));
    path->setLineWidth(kBurstPathLineWidth);
    // The opaque fill goes on after the stroke and covers the inner half of the line, leaving the
    // outer half visible.
    context.strokePath(*path, *colors().pathStroke);
    context.fillPath(*path, *colors().pathFill);
}

void VLDBurstShapeView::drawRect(platform::GraphicsContext& context, const Rect&) {
    const VLDGradientFill* gradient = shownGradient();
    if (!gradient || !isBurstGradientType(gradient->gradientFillType())) {
        borderDrawBurstViewDisabled(context, true);
        return;
    }
    borderDrawBurstViewDisabled(context, false);
    context.saveGraphicsState();
    // Keeps a rectangle or shape that reaches beyond the box off the frame; the saved state is
    // restored afterwards so that the clip does not linger. The resize box comes last to stay on
    // top of the shape.
    context.clipToRect(boundingViewRect());
    const Rect drawn = drawBurstRefRect(context, gradient->burstRect());
    drawBurstPathWithGradientFill(context, *gradient);
    drawResizeBurstRect(context, drawn);
    context.restoreGraphicsState();
}

Point VLDBurstShapeView::pointInView(const platform::Event& event) const {
    return convertPointFromView(event.locationInWindow(), nullptr);
}

void VLDBurstShapeView::mouseDown(const platform::Event& event) {
    const VLDGradientFill* gradient = shownGradient();
    if (!gradient || !isBurstGradientType(gradient->gradientFillType()))
        return;
    const Point p = pointInView(event);
    // The resize box is tested first because it lies inside the rectangle, where a press would
    // otherwise count as a move.
    if (platform::pointInRect(p, resizeRectBurstView))
        trackRefRect(event, true);
    else if (platform::pointInRect(p, refRectBurstView))
        trackRefRect(event, false);
}

// Holds control in its own event loop until the mouse is released or no further event comes. Every
// new rectangle is computed from the one at the press plus the total travel, so rounding and
// clamping in earlier steps do not add up.
void VLDBurstShapeView::trackRefRect(const platform::Event& event, bool resize) {
    if (event.type() == platform::EventType::leftMouseUp)
        return;
    const Point start = pointInView(event);
    const Rect startRect = refRectBurstView;
    const Rect inner = boundingViewRect();
    // Every step applies a new gradient; the whole drag is undone at once.
    platform::UndoManager* undo = host ? host->undoManager() : nullptr;
    if (undo)
        undo->beginUndoGrouping();
    Point previous = start;
    platform::EventSource* source = eventSource();
    while (source) {
        const std::optional<platform::Event> next =
            source->nextEvent(platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask);
        if (!next)
            break;
        const Point p = pointInView(*next);
        // Events at an unchanged position apply nothing, so a plain click leaves the gradient as
        // it was.
        if (p != previous && host) {
            previous = p;
            const Point travel = p - start;
            Rect moved = startRect;
            if (resize) {
                // A start size of 50 by 50 and a travel of (10, -5) give 60 by 45, with the origin
                // in place.
                moved.size = {startRect.size.width + travel.x, startRect.size.height + travel.y};
            } else {
                moved.origin = startRect.origin + travel;
                // The far edges stop at the box; the panel's clamping keeps the near ones inside.
                moved.origin.x = std::min(moved.origin.x, platform::maxX(inner) - startRect.size.width);
                // With a box ending at 108 and a rectangle 50 high, the origin goes no further
                // than 58.
                moved.origin.y = std::min(moved.origin.y, platform::maxY(inner) - startRect.size.height);
            }
            host->setBurstRect(fractRectFromRefRect(moved));
        }
        // Control stays in this loop during the drag, so the refresh queued by the change is
        // carried out here.
        flushDeferredPanelSync();
        // Tested after the position was applied, so the point of release counts too.
        if (next->type() == platform::EventType::leftMouseUp)
            break;
    }
    // Every way out of the loop passes here, which keeps the grouping balanced.
    if (undo)
        undo->endUndoGrouping();
    setNeedsDisplay(true);
}

// Reads the first entry of the list and ignores the rest. Data that cannot be unarchived, a
// missing or empty list and an entry of another kind all give null.
Ref<VLDGraphic> VLDBurstShapeView::leadGraphicFromCopyData(const platform::PlistData& data) {
    platform::PlistValue dropped;
    if (!platform::unarchiveValue(data, &dropped, nullptr) || !dropped.isDictionary())
        return nullptr;
    const platform::PlistArray* list = dropped[kGraphicsListKey].asArray();
    if (!list || list->empty() || !list->front().isDictionary())
        return nullptr;
    Ref<VLDArchiveStore> store;
    // The store is optional: without one the graphic is built with a null store.
    if (const platform::PlistValue& kept = dropped[kArchiveStoreKey]; kept.isDictionary()) {
        store = platform::make<VLDArchiveStore>();
        store->loadPropertyListRepresentation(kept);
    }
    return VLDGraphic::graphicWithPropertyListRepresentation(list->front(), store.get());
}

bool VLDBurstShapeView::canDropBurstGraphic(const VLDGraphic* graphic) {
    // A null graphic fails this cast as well, so the typeid below has an object to look at.
    // Comparing exact types refuses the three fixed shapes themselves but not classes derived from
    // them.
    if (!dynamic_cast<const VLDBezier*>(graphic))
        return false;
    const std::type_info& exact = typeid(*graphic);
    return exact != typeid(VLDRectangle) && exact != typeid(VLDOval) && exact != typeid(VLDRoundedRectangle);
}

platform::DragOperation VLDBurstShapeView::dragOperationForData(const platform::PlistData* data,
                                                                bool fromThisView,
                                                                bool sourceAllowsCopy) const {
    // The cheap refusals come before the data is unarchived.
    if (fromThisView || !data || !sourceAllowsCopy)
        return platform::DragOperation::none;
    const Ref<VLDGraphic> lead = leadGraphicFromCopyData(*data);
    return canDropBurstGraphic(lead.get()) ? platform::DragOperation::copy : platform::DragOperation::none;
}

void VLDBurstShapeView::concludeDragOperation(const platform::PlistData& data) {
    const Ref<VLDGraphic> lead = leadGraphicFromCopyData(data);
    // Refused while dragging; a drop that arrives all the same changes nothing.
    if (!host || !canDropBurstGraphic(lead.get()))
        return;
    host->addBurstShape(lead);
}
