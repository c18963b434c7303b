#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/PathFill.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"

#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Shadow.h"

#include <algorithm>

using platform::BezierPath;
using platform::GraphicsContext;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The thinnest line drawn when no window says what shows at its zoom.
constexpr double kDefaultMinLineWidth = 0.5;

VLDPathPainters& installedPainters() {
    static VLDPathPainters painters;
    return painters;
}

} // namespace

void setPathPainters(VLDPathPainters painters) {
    installedPainters() = std::move(painters);
}

const VLDPathPainters& pathPainters() {
    return installedPainters();
}

void VLDBezier::strokePath(GraphicsContext& context, const BezierPath& stroked,
                           const VLDGraphicStyle& style) const {
    const VLDPathPainters& painters = pathPainters();
    if (dashValue && dashValue->dash() && dashValue->countDash() > 0 && painters.dashStroke) {
        painters.dashStroke(context, *dashValue, stroked, style);
        return;
    }
    // A dash left on the path object by an earlier use must not show in a plain stroke.
    if (!stroked.lineDash().empty()) {
        const Ref<BezierPath> plain = stroked.copy();
        plain->setLineDash({}, 0);
        context.strokePath(*plain, *style.applyLineColor());
        return;
    }
    context.strokePath(stroked, *style.applyLineColor());
}

void VLDBezier::drawWithRect(GraphicsContext& context, const Rect& rect,
                             const VLDColorModification& colorModification, bool toImage) const {
    const Ref<BezierPath> drawingPath = bezPathForDrawing();
    if (!drawingPath || drawingPath->elementCount() < 2)
        return;
    const bool outline = colorModification.outlineColorMod();
    const double minLineWidth = kDefaultMinLineWidth;
    const VLDPathPainters& painters = pathPainters();

    Ref<const VLDGraphicStyle> style = graphicStyle();
    if (style->drawsFill() || style->drawsLine() || outline)
        style = colorModification.modifyGraphicStyle(style);

    const bool arrowDraws = arrowValue && arrowValue->arrowWillDraw();
    // The style's line attributes go onto a path of our own: the graphic's path is not changed by drawing.
    Ref<BezierPath> painted =
        arrowDraws ? arrowValue->adjustReliefWithPath(drawingPath) : drawingPath->copy();
    if (painted == drawingPath)
        painted = drawingPath->copy();
    style->applyStyleToBezier(*painted, minLineWidth);

    bool shadowPending = false;
    Ref<const VLDShadow> shadow;
    if (shadowIsOn() && !outline) {
        shadow = colorModification.modifyShadow(graphicShadow());
        const Rect shadowRect =
            painters.shadowBounds ? painters.shadowBounds(*shadow, *painted) : painted->bounds();
        if (!platform::intersectsRect(shadowRect, rect))
            shadow = nullptr;
    }
    const auto castShadow = [&]() {
        if (shadow->shadowMethod() == kShadowMethodBitmap) {
            context.saveGraphicsState();
            const Ref<platform::Shadow> cast = shadow->bitmapShadow();
            context.setShadow(cast.get());
            return true;
        }
        if (painters.vectorShadow)
            painters.vectorShadow(context, *shadow, *painted, toImage);
        return false;
    };
    // A shape filled over a pending shadow casts it with a white under-fill, so what paints on top (a
    // gradient, a pattern) does not cast it a second time.
    const auto castShadowWithUnderFill = [&]() {
        if (!shadowPending)
            return;
        context.fillPath(*painted, *platform::Color::white());
        context.restoreGraphicsState();
        shadowPending = false;
    };
    if (shadow)
        shadowPending = castShadow();

    const bool strokes = style->drawsLine();
    if (strokes && style->strokePosition() == kStrokePositionBack)
        strokePath(context, *painted, *style);

    bool filled = false;
    const Ref<const VLDPattern> pattern = graphicPattern();
    const bool patternOn = patternIsOn();
    if (!patternOn || pattern->patternOverlay()) {
        if (gradientFillIsOn()) {
            const Ref<const VLDGradientFill> gradient = colorModification.modifyGradientFill(gradientFill());
            castShadowWithUnderFill();
            if (painters.gradient)
                painters.gradient(context, *gradient, *painted);
            filled = true;
        } else if (style->drawsFill()) {
            fillPathWithColor(context, painted.get(), *style->applyFillColor());
            filled = true;
        }
    }
    if (patternOn && !outline) {
        castShadowWithUnderFill();
        if (painters.pattern)
            painters.pattern(context, *pattern, *painted, colorModification);
        filled = true;
    }
    if (hatchIsOn() && !outline) {
        if (painters.hatch)
            painters.hatch(context, *graphicHatch(), *painted, colorModification);
        filled = true;
    }

    if (strokes && style->strokePosition() == kStrokePositionFront) {
        if (shadowPending && filled) {
            // The fill cast the shadow already; the arrowheads cast theirs once it is set again.
            context.restoreGraphicsState();
            strokePath(context, *painted, *style);
            shadowPending = castShadow();
        } else {
            strokePath(context, *painted, *style);
        }
    }
    if (arrowDraws) {
        const Ref<BezierPath> arrowPath = bezPathForArrows();
        if (arrowPath)
            arrowValue->drawArrowsForPath(context, *arrowPath, *style, colorModification, minLineWidth);
    }
    if (shadowPending)
        context.restoreGraphicsState();
}

// Hit testing

double VLDBezier::nearestDistanceToPoint(Point point) const {
    if (!scratchSegment)
        scratchSegment = platform::make<VLDBezSegment>();
    const Ref<BezierPath> drawingPath = bezPathForDrawing();
    if (!drawingPath)
        return kNoPathDistance;
    return minimumDistanceToPoint(*drawingPath, point, *scratchSegment);
}

bool VLDBezier::graphicIsUnderPoint(Point point) const {
    if (!platform::pointInRect(point, selectionBounds()))
        return false;
    const Ref<BezierPath> drawingPath = bezPathForDrawing();
    if (graphicIsOpaque() && drawingPath && vldPathContainsPoint(*drawingPath, point))
        return true;
    auto* self = const_cast<VLDBezier*>(this);
    self->computeDistanceToPoint(point);
    const GraphicController* controller = graphicController();
    return controller && controller->graphicHitDistance() > reportDistanceToPoint();
}

bool VLDBezier::graphicHitPoint(Point point, double tolerance) const {
    const Rect reach = platform::insetRect(visibleBounds(), -tolerance, -tolerance);
    if (!platform::pointInRect(point, reach))
        return false;
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double limit = tolerance + (style->drawsLine() ? style->lineWidth() / 2 : 0);
    if (limit >= nearestDistanceToPoint(point))
        return true;
    return graphicIsOpaque() && containsPoint(point);
}

bool VLDBezier::containsPoint(Point point) const {
    const Ref<BezierPath> drawingPath = bezPathForDrawing();
    if (drawingPath && drawingPath->elementCount() > 1)
        return vldPathContainsPoint(*drawingPath, point);
    return platform::pointInRect(point, hiddenBounds());
}

// Content metrics

std::int32_t VLDBezier::primaryContentMetric() const {
    return pathIsExplicitlyClosed(*path) ? 1 : 0;
}

double VLDBezier::metricForContent(std::int32_t code) const {
    if (code == 0)
        return lengthBezier(*path);
    if (code == 1)
        return flattenedPathArea(*path);
    return 0;
}
