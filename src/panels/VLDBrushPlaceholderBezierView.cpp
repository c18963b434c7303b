/*
 * Draws the current placeholder set inside a dashed frame and passes sets on to the list of the
 * host panel. The view keeps no set itself, so it asks the panel at each drawing, and without a
 * panel it shows just the frame.
 */
#include "panels/VLDBrushPlaceholderBezierView.h"

#include "panels/VLDBrushesPanel.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

using platform::Rect;
using platform::Ref;

VLDBrushPlaceholderBezierView::VLDBrushPlaceholderBezierView(const Rect& frame) : VLDBrushBezierView(frame) {}

void VLDBrushPlaceholderBezierView::addBrushPlaceholderPath(const Ref<const VLDBrushPaths>& set) {
    if (!hostPanel())
        return;
    hostPanel()->placeholders().addBrushPlaceholderPath(set);
    // The list tells its own observer of the change; this view has to ask for its redraw itself.
    setNeedsDisplay(true);
}

Ref<const VLDBrushPaths> VLDBrushPlaceholderBezierView::returnBrushPlaceholderPath() const {
    return hostPanel() ? hostPanel()->placeholders().returnBrushPlaceholderPath() : nullptr;
}

void VLDBrushPlaceholderBezierView::drawRect(platform::GraphicsContext& context, const Rect&) {
    // The inset of 1 leaves room for the outer half of the 1.5 wide line, which is 0.75.
    const Ref<platform::BezierPath> frame = platform::BezierPath::pathWithRect(platform::insetRect(bounds(), 1, 1));
    frame->setLineWidth(1.5);
    frame->setLineDash({6, 7}, 0);
    frame->setLineCapStyle(platform::LineCapStyle::butt);
    frame->setLineJoinStyle(platform::LineJoinStyle::miter);
    context.fillPath(*frame, *colors().frameFill);
    context.strokePath(*frame, *colors().frameLine);
    const Ref<const VLDBrushPaths> set = returnBrushPlaceholderPath();
    if (!set || set->nBrushPaths() == 0)
        return;
    const platform::AffineTransform fit =
        fitTransform(set->boundsBrushPaths(), platform::insetRect(bounds(), kArtworkInset, kArtworkInset));
    for (const Ref<const VLDBrushPath>& member : set->brushPaths()) {
        if (!member->pathBrushPath())
            continue;
        // The member belongs to the shared set, so a copy is scaled. One transform for all members
        // keeps their arrangement.
        const Ref<platform::BezierPath> outline = member->pathBrushPath()->copy();
        outline->transformUsing(fit);
        drawBrushPath(context, *outline, kBrushStyleFromBrush, member->gStyleBrushPath().get(), nullptr);
    }
}
