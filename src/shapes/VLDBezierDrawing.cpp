/*
 * Paints a path graphic, builds its flattened outline for rubber-band selection, answers hit tests
 * and measures its length or area. Drawing, distance and containment work on the path from
 * bezPathForDrawing, while the selection outline and the metrics read the stored path directly.
 * Painting styles a private copy and sends its line through strokePath, or through the crossover
 * code, which itself calls back into strokePath. Brush artwork takes over both painting and hit
 * testing where it is drawn. Several const methods still update caches on the graphic: the
 * selection outline, a scratch segment, the last computed distance and the measured length.
 */
#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientDrawing.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchDrawing.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "effects/VLDCrossOver.h"
#include "foundation/PathFill.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicController.h"
#include "model/GraphicShadowCasting.h"
#include "model/VLDGraphicGradient.h"
#include "model/VLDGraphicHatch.h"
#include "platform/AttributedString.h"
#include "shapes/VLDBezierCrossOver.h"

#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::BezierPath;
using platform::GraphicsContext;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

double VLDBezier::drawingMinLineWidth() const {
    return graphicMinLineWidth(*this);
}

VLDShadowHost VLDBezier::shadowHost(const BezierPath& hostPath, const VLDGraphicStyle& hostStyle) const {
    return graphicShadowHost(*this, hostPath, hostStyle);
}

std::vector<Ref<VLDGraphic>> VLDBezier::separateShadow() {
    if (!shadowIsOn())
        return {};
    // The path and style are held in named locals because the host is built from references to
    // them, and both must outlive the call that uses it.
    const Ref<BezierPath> hostPath = bezPath();
    const Ref<const VLDGraphicStyle> hostStyle = graphicStyle();
    const std::vector<Ref<VLDBezier>> made =
        graphicShadow()->separateShadowFromBezier<VLDBezier>(shadowHost(*hostPath, *hostStyle));
    return {made.begin(), made.end()};
}

// The path is taken non-const because its dash setting is overwritten here, so callers pass one
// they may change. A dash pattern that is on but has no entries falls through to the solid stroke.
void VLDBezier::strokePath(GraphicsContext& context, BezierPath& stroked,
                           const VLDGraphicStyle& style) const {
    const Ref<const VLDDashPattern>& dash = dashPattern();
    if (dash && dash->dash() && dash->countDash() > 0) {
        dash->strokeWithBezier(context, stroked, style);
        return;
    }
    // A dash an earlier use left on the path object is not drawn.
    stroked.setLineDash({}, 0);
    context.strokePath(stroked, *style.applyLineColor());
}

// Paint order is shadow, back line, fill or gradient, pattern, hatch, front line, arrowheads,
// annotation. A pending shadow spans several of these steps, so moving one changes what casts it.
void VLDBezier::drawWithRect(GraphicsContext& context, const Rect& rect,
                             const VLDColorModification& colorModification, bool toImage) const {
    const Ref<BezierPath> drawingPath = bezPathForDrawing();
    const bool outline = colorModification.outlineColorMod();
    // With an outline colour the brush is bypassed and the plain path is drawn instead. The same
    // flag also switches off shadow, pattern and hatch further down.
    if (brushArtworkDrawn() && !outline) {
        // The brush artwork is the whole graphic.
        if (drawingPath)
            brushValue->applyBrushWithBezier(context, *drawingPath, *graphicStyle());
        return;
    }
    if (!drawingPath || drawingPath->elementCount() < 2)
        return;
    const double minLineWidth = drawingMinLineWidth();

    Ref<const VLDGraphicStyle> style = graphicStyle();
    if (style->drawsFill() || style->drawsLine() || outline)
        style = colorModification.modifyGraphicStyle(style);

    // The arrow the graphic shows: an auto dimension's is its dimension's, not the one it stores.
    const Ref<const VLDArrow> heads = arrow();
    const bool arrowDraws = heads && heads->arrowWillDraw();
    // The style's line attributes go onto a path of our own: the graphic's path is not changed by drawing.
    Ref<BezierPath> painted = arrowDraws ? heads->adjustReliefWithPath(drawingPath) : drawingPath->copy();
    // The relief adjustment can hand back the very path it was given. Without this second copy,
    // applying the style would write line settings onto the graphic's drawing path.
    if (painted == drawingPath)
        painted = drawingPath->copy();
    style->applyStyleToBezier(*painted, minLineWidth);

    // The shadow reads the graphic's own path; a vector shadow draws at once, a bitmap one stays pending
    // in a saved state while what follows paints.
    const Ref<BezierPath> hostPath = bezPath();
    const Ref<const VLDGraphicStyle> hostStyle = graphicStyle();
    const VLDShadowHost host = shadowHost(*hostPath, *hostStyle);
    Ref<const VLDShadow> shadow;
    if (shadowIsOn() && !outline &&
        platform::intersectsRect(graphicShadow()->shadowBoundsForPath(host), rect))
        shadow = graphicShadow();
    // Kept as a lambda because the shadow may be cast twice: once before painting, and again after
    // a front line that had to be drawn without it.
    const auto castShadow = [&]() {
        return castGraphicShadow(context, *shadow, host, colorModification, toImage);
    };
    // True means a graphics state is still saved on the context. Each true result needs exactly
    // one restoreGraphicsState, and whoever restores must clear or reassign shadowPending.
    bool shadowPending = shadow ? castShadow() : false;
    // A shape filled over a pending shadow casts it with a white under-fill, so what paints on top (a
    // gradient, a pattern) does not cast it a second time.
    const auto castShadowWithUnderFill = [&]() {
        // Makes a second call harmless: with an overlay pattern on a gradient, the gradient's call
        // settles the shadow and the pattern's call does nothing.
        if (!shadowPending)
            return;
        context.fillPath(*painted, *platform::Color::white());
        context.restoreGraphicsState();
        shadowPending = false;
    };

    const bool strokes = style->drawsLine();
    // A path with its crossover on strokes with the jumps where it crosses.
    const bool crossOverDraws = acceptsCrossOver() && crossOverValue && crossOverValue->activeCrossOver();
    const auto stroke = [&]() {
        if (crossOverDraws)
            crossOverStrokeWithPath(*this, context, *painted, *style);
        else
            strokePath(context, *painted, *style);
    };
    // A back line is painted while the shadow is still pending, so it casts along with the fill,
    // which then covers the line's inner half.
    if (strokes && style->strokePosition() == kStrokePositionBack)
        stroke();

    bool filled = false;
    const Ref<const VLDPattern> pattern = graphicPattern();
    const bool patternOn = patternIsOn();
    // A pattern normally replaces the fill; an overlay pattern lets the gradient or colour be
    // painted first and goes on top. A gradient wins over a flat colour.
    if (!patternOn || pattern->patternOverlay()) {
        if (gradientFillIsOn()) {
            const Ref<const VLDGradientFill> gradient = colorModification.modifyGradientFill(gradientFill());
            castShadowWithUnderFill();
            drawGradientFill(*gradient, context, gradientDrawTargetOfGraphic(this));
            filled = true;
        } else if (style->drawsFill()) {
            // No under-fill is needed here: the single flat fill casts the pending shadow itself.
            fillPathWithColor(context, painted.get(), *style->applyFillColor());
            filled = true;
        }
    }
    if (patternOn && !outline) {
        castShadowWithUnderFill();
        pattern->fillPatternWithPath(context, painted.get(), colorModification);
        filled = true;
    }
    if (hatchIsOn() && !outline) {
        const HatchDrawTarget target = hatchDrawTargetOfGraphic(this);
        applyHatchWithBezier(*graphicHatch(), context, *painted, &colorModification, &target);
        filled = true;
    }

    if (strokes && style->strokePosition() == kStrokePositionFront) {
        // Restoring first keeps the line from throwing its shadow onto the fill just painted. With
        // nothing filled, the line is what casts the shadow, so it is stroked with the state still
        // pending.
        if (shadowPending && filled) {
            // The fill cast the shadow already; the arrowheads cast theirs once it is set again.
            context.restoreGraphicsState();
            stroke();
            shadowPending = castShadow();
        } else {
            stroke();
        }
    }
    if (arrowDraws) {
        const Ref<BezierPath> arrowPath = bezPathForArrows();
        if (arrowPath)
            heads->drawArrowsForPath(context, *arrowPath, *style, colorModification, minLineWidth);
    }
    // Balances the saved state before the annotation, which therefore paints without the graphic's
    // pending shadow.
    if (shadowPending)
        context.restoreGraphicsState();
    if (annotationValue && annotationValue->annotationInUse()) {
        const Ref<const platform::AttributedString> text = annotationValue->annotateText();
        // Laying the annotation out is a cache of this path: drawing does not change the graphic.
        auto& self = const_cast<VLDBezier&>(*this);
        if (text && text->length() > 0 &&
            platform::intersectsRect(annotationValue->annotationBoundsForPath(*this), rect))
            annotationValue->drawAnnotationForPath(self, context, colorModification, toImage);
    }
}

// Rubber-band selection

void VLDBezier::generateBezPathForRubberbandSelect() const {
    // A reference to the cache slot, so assigning here changes the cache itself. The path object
    // is emptied and reused between calls, and a path of fewer than two elements drops it to null.
    Ref<BezierPath>& outline = rubberBandPathCache();
    if (path->elementCount() < 2) {
        outline = nullptr;
        return;
    }
    if (!outline)
        outline = BezierPath::path();
    outline->removeAllPoints();
    // A path of lines gives one element for each of its own; curves add their flattened points beyond it.
    outline->reserve(path->elementCount());
    const GraphicController* controller = graphicController();
    const double joiningLimit = controller ? controller->graphicHalfHandleWidth() : 0;
    Point points[3];
    // A path that does not begin with a move leaves the outline empty rather than null.
    if (path->elementAt(0, points) != PathElement::moveTo)
        return;
    Point current = points[0];
    Point subpathStart = current;
    outline->moveTo(current);
    for (int i = 1; i < path->elementCount(); ++i) {
        switch (path->elementAt(i, points)) {
        case PathElement::moveTo:
            current = subpathStart = points[0];
            outline->moveTo(current);
            break;
        case PathElement::lineTo:
            current = points[0];
            outline->lineTo(current);
            break;
        case PathElement::curveTo: {
            const Ref<BezierPath> curve = BezierPath::path();
            curve->moveTo(current);
            // The element holds its two controls first and its end point third, while curveTo
            // wants the end point first.
            curve->curveTo(points[2], points[0], points[1]);
            const Ref<BezierPath> flat = curve->flattenedPath();
            Point flatPoints[3];
            // The flattened curve's own move is the current point already.
            for (int k = 1; k < flat->elementCount(); ++k) {
                if (flat->elementAt(k, flatPoints) == PathElement::lineTo)
                    outline->lineTo(flatPoints[0]);
            }
            current = points[2];
            break;
        }
        // With a limit of 3, a last vertex 2 away from the start gets no closing line and one 5
        // away does. Without a controller the limit is 0, so only an exact return to the start
        // skips it.
        case PathElement::closePath:
            // A last vertex within half a handle of the start closes the figure already.
            if (distanceBetweenPoints(current, subpathStart) > joiningLimit)
                outline->lineTo(subpathStart);
            current = subpathStart;
            break;
        }
    }
}

// Hit testing

double VLDBezier::nearestDistanceToPoint(Point point) const {
    // Made on first use and reused by later calls as working storage, so two measurements on the
    // same graphic must not overlap.
    if (!scratchSegment)
        scratchSegment = platform::make<VLDBezSegment>();
    const Ref<BezierPath> drawingPath = bezPathForDrawing();
    if (!drawingPath)
        return kNoPathDistance;
    return minimumDistanceToPoint(*drawingPath, point, *scratchSegment);
}

// Tests run from cheap to costly: selection bounds, interior of an opaque graphic, distance to the
// path, then the brush artwork, which can reach beyond the path.
bool VLDBezier::graphicIsUnderPoint(Point point) const {
    if (!platform::pointInRect(point, selectionBounds()))
        return false;
    const Ref<BezierPath> drawingPath = bezPathForDrawing();
    if (graphicIsOpaque() && drawingPath && vldPathContainsPoint(*drawingPath, point))
        return true;
    auto* self = const_cast<VLDBezier*>(this);
    // Stores its result on the graphic for reportDistanceToPoint to read below, so it has to run
    // first.
    self->computeDistanceToPoint(point);
    const GraphicController* controller = graphicController();
    const double hitDistance = controller ? controller->graphicHitDistance() : 0;
    // The comparison is strict: with a hit distance of 4, a point exactly 4 away misses, and
    // without a controller a distance of 0 does not count.
    if (hitDistance > reportDistanceToPoint())
        return true;
    if (brushArtworkDrawn() && drawingPath) {
        return brushValue->pathContainsPoint(*drawingPath, point) ||
               brushValue->pathPointIsClose(*drawingPath, point, hitDistance);
    }
    return false;
}

bool VLDBezier::graphicHitPoint(Point point, double tolerance) const {
    const Rect reach = platform::insetRect(visibleBounds(), -tolerance, -tolerance);
    if (!platform::pointInRect(point, reach))
        return false;
    if (brushArtworkDrawn()) {
        const Ref<BezierPath> drawingPath = bezPathForDrawing();
        return drawingPath && brushValue->pathPointIsClose(*drawingPath, point, tolerance);
    }
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double limit = tolerance + (style->drawsLine() ? style->lineWidth() / 2 : 0);
    if (limit >= nearestDistanceToPoint(point))
        return true;
    return graphicIsOpaque() && containsPoint(point);
}

bool VLDBezier::containsPoint(Point point) const {
    const Ref<BezierPath> drawingPath = bezPathForDrawing();
    if (brushArtworkDrawn())
        return drawingPath && brushValue->pathContainsPoint(*drawingPath, point);
    if (drawingPath && drawingPath->elementCount() > 1)
        return vldPathContainsPoint(*drawingPath, point);
    // A path too short to enclose anything falls back to its bounds.
    return platform::pointInRect(point, hiddenBounds());
}

// Content metrics

std::int32_t VLDBezier::primaryContentMetric() const {
    // The result is a code for metricForContent: area for an explicitly closed path, length for
    // any other.
    return pathIsExplicitlyClosed(*path) ? 1 : 0;
}

double VLDBezier::metricForContent(std::int32_t code) const {
    if (code == 0) {
        const std::uint64_t stamp = path->contentStamp();
        // The length is measured again only when the path's content stamp differs from the one
        // stored with it. The area below is computed on each call, and an unknown code gives 0.
        if (measuredLength.stamp != stamp)
            measuredLength = {stamp, lengthBezier(*path)};
        return measuredLength.length;
    }
    if (code == 1)
        return flattenedPathArea(*path);
    return 0;
}
