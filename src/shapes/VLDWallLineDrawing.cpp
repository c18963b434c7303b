// Drawing of a straight wall: the band and its outline, with the fills, shadow, dashes and arrows every
// path graphic has, laid on the band rather than on the centre line.

#include "shapes/VLDWallLine.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientDrawing.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchDrawing.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/PathFill.h"
#include "foundation/VLDColorModification.h"
#include "model/GraphicShadowCasting.h"
#include "model/VLDGraphicGradient.h"
#include "model/VLDGraphicHatch.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

using platform::BezierPath;
using platform::Rect;
using platform::Ref;

void VLDWallLine::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                               const VLDColorModification& colorModification, bool toImage) const {
    const Ref<BezierPath> stroke = bezPathForDrawing()->copy();
    const Ref<BezierPath> fill = wallFillPath()->copy();
    const Ref<BezierPath> centre = bezPath();
    Ref<const VLDGraphicStyle> style = graphicStyle();
    if (!style || !centre)
        return;
    const Ref<const VLDGraphicStyle> hostStyle = style;
    const bool outline = colorModification.outlineColorMod();
    if (style->drawsFill() || style->drawsLine())
        style = colorModification.modifyGraphicStyle(style);
    const double minLineWidth = drawingMinLineWidth();
    style->applyStyleToBezier(*stroke, minLineWidth);
    style->applyStyleToBezier(*fill, minLineWidth);

    // The band casts the shadow, not the centre line. A bitmap shadow stays in force in a saved state
    // until everything the wall paints has been painted.
    const Ref<BezierPath> band = wallFillPath();
    const VLDShadowHost host = shadowHost(*band, *hostStyle);
    bool shadowPending = false;
    if (shadowIsOn() && !outline &&
        platform::intersectsRect(graphicShadow()->shadowBoundsForPath(host), rect))
        shadowPending = castGraphicShadow(context, *graphicShadow(), host, colorModification, toImage);
    // A gradient or pattern over a pending shadow: a white under-fill casts it once, and what paints on
    // top casts none.
    const auto castShadowWithUnderFill = [&]() {
        if (!shadowPending)
            return;
        context.fillPath(*fill, *platform::Color::white());
        context.restoreGraphicsState();
        shadowPending = false;
    };

    const bool strokes = style->drawsLine();
    if (strokes && style->strokePosition() == kStrokePositionBack)
        context.strokePath(*stroke, *style->applyLineColor());
    const Ref<const VLDPattern> pattern = graphicPattern();
    const bool patternOn = patternIsOn();
    if (!patternOn || pattern->patternOverlay()) {
        if (gradientFillIsOn()) {
            castShadowWithUnderFill();
            drawGradientFill(*colorModification.modifyGradientFill(gradientFill()), context,
                             gradientDrawTargetOfGraphic(this));
        } else if (style->drawsFill() && !fill->isEmpty())
            fillPathWithColor(context, fill.get(), *style->applyFillColor());
    }
    if (patternOn && !outline) {
        castShadowWithUnderFill();
        pattern->fillPatternWithPath(context, fill.get(), colorModification);
    }
    if (hatchIsOn() && !outline) {
        const HatchDrawTarget target = hatchDrawTargetOfGraphic(this);
        applyHatchWithBezier(*graphicHatch(), context, *fill, &colorModification, &target);
    }

    // The dashed centre line shows whether or not the outline is stroked.
    const Ref<const VLDDashPattern> dashes = dashPattern();
    if (dashes && dashes->dash() && dashes->countDash() > 0) {
        const Ref<BezierPath> dashed = centre->copy();
        style->applyStyleToBezier(*dashed, minLineWidth);
        strokePath(context, *dashed, *style);
    }
    // Arrows along the centre line; the heads at the ends are the outline's own corner shapes.
    if (const Ref<const VLDArrow> arrowValue = arrow(); arrowValue && arrowValue->arrowWillDraw()) {
        const Ref<VLDMutableArrow> along = VLDMutableArrow::withArrow(*arrowValue);
        along->setArrowAtFrontEnd(false);
        along->setArrowAtBackEnd(false);
        along->drawArrowsForPath(context, *centre, *style, colorModification, minLineWidth);
    }
    if (strokes && style->strokePosition() == kStrokePositionFront)
        context.strokePath(*stroke, *style->applyLineColor());
    if (shadowPending)
        context.restoreGraphicsState();
    drawWallAnnotation(context, rect, colorModification, toImage);
}

void VLDWallLine::drawWallAnnotation(platform::GraphicsContext& context, const Rect& rect,
                                     const VLDColorModification& colorModification, bool toImage) const {
    const Ref<PathAnnotation> kept = annotation();
    if (!kept || !kept->annotationInUse())
        return;
    // The text is laid out along the wall on demand: a cache of the wall, so drawing does not change it.
    auto& self = const_cast<VLDWallLine&>(*this);
    if (platform::intersectsRect(kept->annotationBoundsForPath(*this), rect))
        kept->drawAnnotationForPath(self, context, colorModification, toImage);
}
