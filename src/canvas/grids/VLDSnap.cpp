/*
 * Holds what a snap found and takes care of showing, hiding and redrawing its mark, while the area
 * covered and the drawing are left to overrides: here the area is empty and nothing is drawn. A
 * guide check starts with prepareForSnapCheckWithTestPoint, which drops the previous find; the new
 * find is then stored and snapSnap shows it. The sizing and stroking helpers serve the subclasses,
 * which share one scratch path per mark.
 */
#include "canvas/grids/VLDSnap.h"

#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"
#include "model/VLDSnapTarget.h"
#include "platform/GraphicsContext.h"
#include "preferences/VLDAppHooks.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

Rect rectAroundPoint(Point point, double radius) {
    return platform::makeRect(point.x - radius, point.y - radius, 2 * radius, 2 * radius);
}

VLDSnap::VLDSnap(GraphicController* controller, GraphicDocument* document, GraphicView* view)
    : graphicController(controller), graphicDocument(document), graphicView(view),
      snapPath(platform::make<platform::BezierPath>()) {}

void VLDSnap::snapSnap(bool show) {
    // An override that derives snapBounds from the find needs that find unchanged until the mark
    // is hidden, or the wrong area is redrawn.
    if (show != showSnap_ && graphicView)
        graphicView->setNeedsDisplayInRect(snapBounds());
    showSnap_ = show;
}

void VLDSnap::drawSnap(platform::GraphicsContext&) {}

Rect VLDSnap::snapBounds() const {
    return {};
}

void VLDSnap::prepareForSnapCheckWithTestPoint(Point testPoint, double checkRadius, VLDGraphic* graphic,
                                               Point point, const Rect& limit) {
    snapFound_ = kSnapKindNone;
    snapDelta_ = checkRadius;
    snapReference_ = testPoint;
    callDistance_ = kNoSnapDistance;
    callingGraphic_ = graphic;
    callingPoint_ = point;
    limitBounds_ = limit;
}

double VLDSnap::halfHandle() const {
    return graphicController ? graphicController->graphicHalfHandleWidth() : 1;
}

Ref<const platform::Color> VLDSnap::roleColor(int role) const {
    return appUserInterfaceTheme()->uiColor(role,
                                            graphicController ? graphicController->windowIsMain() : true);
}

Rect VLDSnap::alignedBounds(const Rect& rect) const {
    const double grow = guideStrokeWidth();
    // Negative insets grow the rect: with a stroke width of 1, 10 by 10 becomes 12 by 12.
    const Rect grown = platform::insetRect(rect, -grow, -grow);
    return graphicView ? graphicView->centerScanRect(grown) : grown;
}

void VLDSnap::strokeSnapPath(platform::GraphicsContext& context, const platform::Color& color, double width) {
    snapPath->setLineWidth(width);
    context.strokePath(*snapPath, color);
    snapPath->removeAllPoints();
}
