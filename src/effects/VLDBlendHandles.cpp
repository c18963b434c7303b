// The handles of a blend: the group's frame and knobs, and while the blend panel shows, the vertices of
// the member the panel edits.

#include "effects/VLDBlend.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "effects/BlendPanelHooks.h"
#include "model/GraphicDocument.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

using platform::Color;
using platform::Rect;
using platform::Ref;

// Draws the group's frame first, then the current member's vertices, then the blend's own frame
// and the knobs. The order matters for color: it starts as the handle colour for the group's frame
// and may be replaced before the last frame is stroked.
void VLDBlend::groupDrawHandlesInView(platform::GraphicsContext& context, std::int32_t mode) const {
    const Rect visible = visibleBounds();
    // Half the width of the stroke drawn below; insetting by it keeps the whole stroke within the
    // visible bounds. A border width of 1 at theme size 2 gives an inset of 1 and a stroke of 2.
    const double halfBorder = groupBorderLineWidth() * handleThemeSize(kUISizeRoleGroupBorder) / 2;
    const Rect inside = platform::insetRect(visible, halfBorder, halfBorder);
    Ref<const Color> color = graphicHandleColor();
    groupDrawFrameInView(context, mode, platform::insetRect(inside, -groupBorder(), -groupBorder()), *color);

    const BlendPanelHooks* panel = installedBlendPanelHooks();
    const GraphicDocument* document = graphicDocument();
    const VLDGraphic* current = lastTickledGraphic();
    if (panel && panel->blendPanelVisible() && document && document->highlightersOn() &&
        mode <= kGroupEditFixed && current) {
        // Closing elements are skipped because they add no vertex of their own.
        if (const Ref<platform::BezierPath> path = current->bezPathForDrawing())
            for (int i = 0; i < path->elementCount(); ++i)
                if (path->elementAt(i) != platform::PathElement::closePath)
                    drawHandleAtPoint(context, path->elementEndPoint(i));
        const Ref<const VLDGraphicStyle> style = current->graphicStyle();
        // Without a line colour the handle colour stays.
        if (style && style->lineColor())
            color = adjustHandleColorForMainWindow(*style->lineColor());
    }
    const Ref<platform::BezierPath> frame = platform::BezierPath::pathWithRect(inside);
    frame->setLineWidth(2 * halfBorder);
    context.strokePath(*frame, *color->colorWithAlphaComponent(kCurrentMemberFrameAlpha));
    if (mode <= kGroupEditFixed)
        groupDrawKnobsInView(context, mode);
}
