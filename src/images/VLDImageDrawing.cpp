/*
 * Paints a picture graphic as a stack of layers and derives its shadow from the same outline.
 * drawWithRect settles the animation frame and passes the picture to drawWithPicture, which lays
 * down shadow, back border, fill, tint, picture, hatch and front border in that order. Paths are
 * carried onto the canvas by combined before they are painted, while the picture itself is painted
 * under that transform. Shadow drawing, shadow bounds and shadow separation share one cached
 * outline and style, built on demand and rebuilt after invalidateBounds or clearEffects.
 */
#include "images/VLDImage.h"

#include "images/VLDAlphaImgMask.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatchDrawing.h"
#include "attributes/VLDImageEdits.h"
#include "attributes/VLDShadow.h"
#include "foundation/PathFill.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDColorPlists.h"
#include "model/GraphicShadowCasting.h"
#include "model/VLDGraphicHatch.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

using platform::BezierPath;
using platform::GraphicsContext;
using platform::Rect;
using platform::Ref;

namespace {

// Line joins and caps of the shadow outline: round, so the shadow of a thick border has no spikes.
constexpr unsigned kRoundJoin = 1;
constexpr unsigned kRoundCap = 1;
constexpr unsigned kNonZeroWinding = 0;

// The border stroked by the dash pattern when it dashes, else plainly; a dash left on the path by an
// earlier use is not drawn.
void strokeBorder(GraphicsContext& context, BezierPath& border, const VLDGraphicStyle& style,
                  const VLDDashPattern* dashes) {
    border.setLineDash({}, 0);
    if (dashes && dashes->dash() && dashes->countDash() > 0)
        dashes->strokeWithBezier(context, border, style);
    else
        context.strokePath(border, *style.applyLineColor());
}

} // namespace

void VLDImage::drawWithRect(GraphicsContext& context, const Rect& rect,
                            const VLDColorModification& colorModification, bool toImage) const {
    // The shown frame and the frame timer follow the graphic's own frame and animate switch.
    const_cast<VLDImage*>(this)->syncFrame();
    // picture is read after the sync, since stepping to another frame replaces it through
    // setImage.
    drawWithPicture(context, rect, colorModification, toImage, picture, fraction);
}

// shown may be null: the other layers are still painted and just the picture is left out. In
// outline mode the method returns after the box, so none of the other layers appear.
void VLDImage::drawWithPicture(GraphicsContext& context, const Rect& rect,
                               const VLDColorModification& colorModification, bool toImage,
                               const Ref<platform::Image>& shown, double shownFraction) const {
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double minLineWidth = graphicMinLineWidth(*this);
    const Rect r = imageRect();
    if (colorModification.outlineColorMod()) {
        // A box with its diagonals stands for the picture.
        const Ref<BezierPath> box = BezierPath::pathWithRect(r);
        box->moveTo(r.origin);
        box->lineTo({r.origin.x + r.size.width, r.origin.y + r.size.height});
        box->moveTo({r.origin.x + r.size.width, r.origin.y});
        box->lineTo({r.origin.x, r.origin.y + r.size.height});
        box->transformUsing(combined.affineTransform());
        const Ref<const VLDGraphicStyle> outline = colorModification.modifyGraphicStyle(style);
        outline->applyStyleToBezier(*box, minLineWidth);
        box->setLineDash({}, 0);
        context.strokePath(*box, *outline->applyLineColor());
        return;
    }

    double opacity = shownFraction;
    if (colorModification.onColorMod())
        opacity *= colorModification.opacityColorMod();
    // border stays null when there is no style, or when the style draws neither fill nor line and
    // no pick is running. The line, fill, tint and hatch steps below all test it, so a picture in
    // that state gets no hatch either.
    Ref<BezierPath> border;
    Ref<const VLDGraphicStyle> drawn = style;
    if (style && (style->drawsFill() || style->drawsLine() || instantAlphaMask)) {
        drawn = colorModification.modifyGraphicStyle(style);
        if (instantAlphaMask) {
            // While a pick runs the tint fills inside the line, so the line stays as it is.
            const double inset = style->lineWidth();
            // With a line width of 4, a picture of 100 by 50 gets a path of 92 by 42 that starts 4
            // in from the left and the top. The inset is taken before combined is applied, so it
            // scales with the picture.
            border = BezierPath::pathWithRect({{r.origin.x + inset, r.origin.y + inset},
                                               {r.size.width - 2 * inset, r.size.height - 2 * inset}});
            border->transformUsing(combined.affineTransform());
        } else {
            border = imageOutlinePath();
        }
        drawn->applyStyleToBezier(*border, minLineWidth);
    }
    // The shadow goes first so that the other layers can cover it. It does not depend on border,
    // because its outline and style are built separately, even for a graphic without a style.
    if (shadowIsOn())
        imageDrawShadowWithRect(context, rect, colorModification, toImage);
    // A stroke straddles its path, so the inner half of a line painted here can be covered by the
    // fill and the picture that follow. A front line is painted last and keeps its full width.
    if (border && drawn->drawsLine() && drawn->strokePosition() == kStrokePositionBack)
        strokeBorder(context, *border, *drawn, dashes.get());
    if (border && drawn->drawsFill())
        fillPathWithColor(context, border.get(), *drawn->applyFillColor());
    if (border && instantAlphaMask && instantAlphaMask->matchContrastColor())
        fillPathWithColor(context, border.get(), *instantAlphaMask->matchContrastColor());

    if (shown) {
        // Our bitmaps stand upright in the flipped canvas, so the combined transform alone places them.
        context.saveGraphicsState();
        // border is already in canvas coordinates, so the transform is in force for the picture
        // alone. Without the restore below, the hatch and the front border would be transformed
        // twice.
        context.concatenate(combined.affineTransform());
        const auto op = static_cast<platform::CompositingOperation>(composite);
        if (colorModification.onColorMod()) {
            const Ref<platform::Image> modified = applyColorModification(shown, colorModification);
            context.drawImage(modified ? *modified : *shown, r, Rect{}, op, 1);
        } else {
            context.drawImage(*shown, r, Rect{}, op, opacity);
        }
        context.restoreGraphicsState();
    }

    if (border && hatchIsOn()) {
        const HatchDrawTarget target = hatchDrawTargetOfGraphic(this);
        applyHatchWithBezier(*graphicHatch(), context, *border, &colorModification, &target);
    }
    if (border && drawn->drawsLine() && drawn->strokePosition() == kStrokePositionFront)
        strokeBorder(context, *border, *drawn, dashes.get());
}

// The frame comes from pageSize instead of the source image size. The page itself is left to
// drawPage, which runs with combined already in the context and so draws in untransformed page
// coordinates.
void VLDImage::drawVectorPageOpaque(GraphicsContext& context, const VLDColorModification& colorModification,
                                    platform::Size pageSize, bool clipped,
                                    const std::function<void(GraphicsContext&)>& drawPage) const {
    const platform::AffineTransform transform = combined.affineTransform();
    const Ref<BezierPath> frame = BezierPath::pathWithRect({point, pageSize});
    frame->transformUsing(transform);
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    Ref<const VLDGraphicStyle> drawn;
    if (style && (style->drawsFill() || style->drawsLine())) {
        drawn = colorModification.modifyGraphicStyle(style);
        drawn->applyStyleToBezier(*frame, graphicMinLineWidth(*this));
    }
    if (drawn && drawn->drawsLine() && drawn->strokePosition() == kStrokePositionBack)
        context.strokePath(*frame, *drawn->applyLineColor());
    if (drawn && drawn->drawsFill())
        fillPathWithColor(context, frame.get(), *drawn->applyFillColor());
    // The clip is set before the transform is concatenated because frame has been transformed
    // already; the other way round the clip would be transformed twice. The restore lifts both
    // before the hatch and the front line are painted.
    context.saveGraphicsState();
    if (clipped)
        context.clipToPath(*frame);
    context.concatenate(transform);
    drawPage(context);
    context.restoreGraphicsState();
    // Without a style there is no border to hatch, as with the pictures.
    if (drawn && hatchIsOn()) {
        const HatchDrawTarget target = hatchDrawTargetOfGraphic(this);
        applyHatchWithBezier(*graphicHatch(), context, *frame, &colorModification, &target);
    }
    if (drawn && drawn->drawsLine() && drawn->strokePosition() == kStrokePositionFront)
        context.strokePath(*frame, *drawn->applyLineColor());
}

// The shadow

void VLDImage::buildImageShadowOutline() const {
    // An existing outline is reused as it is, so a change of geometry or style reaches the shadow
    // only after the outline has been dropped. Outline and style are made together, so callers may
    // dereference both once this returns.
    if (shadowOutline)
        return;
    shadowOutline = imageOutlinePath();
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const Ref<VLDMutableGraphicStyle> shadowStyle =
        style ? VLDMutableGraphicStyle::withGraphicStyle(*style) : platform::make<VLDMutableGraphicStyle>();
    // The fill is forced on so that the whole rectangle casts, even when the graphic's own style
    // draws only a line or nothing.
    shadowStyle->setDrawsFill(true);
    shadowStyle->setFillColor(platform::Color::white());
    shadowStyle->setVLDWindingRule(kNonZeroWinding);
    shadowStyle->setLineJoinStyle(kRoundJoin);
    shadowStyle->setLineCapStyle(kRoundCap);
    shadowStyle->setStrokePosition(kStrokePositionBack);
    shadowOutlineStyle = VLDGraphicStyle::withGraphicStyle(*shadowStyle);
}

namespace {

VLDShadowHost imageShadowHost(const VLDGraphic& image, const BezierPath& outline,
                              const VLDGraphicStyle& style) {
    VLDShadowHost host = graphicShadowHost(image, outline, style);
    // The outline is a plain filled rectangle: no arrow, gradient or pattern of the image casts.
    host.arrow = nullptr;
    host.gradientFillIsOn = false;
    host.patternIsOn = false;
    return host;
}

} // namespace

Rect VLDImage::imageShadowBounds() const {
    if (!shadowIsOn())
        return {};
    buildImageShadowOutline();
    return graphicShadow()->shadowBoundsForPath(imageShadowHost(*this, *shadowOutline, *shadowOutlineStyle));
}

std::vector<Ref<VLDGraphic>> VLDImage::separateShadow() {
    if (!shadowIsOn())
        return {};
    buildImageShadowOutline();
    const Ref<const VLDShadow> shadow = graphicShadow();
    const std::vector<Ref<VLDBezier>> made = shadow->separateShadowFromBezier<VLDBezier>(
        imageShadowHost(*this, *shadowOutline, *shadowOutlineStyle));
    if (made.empty())
        return {};
    // Just the first graphic made receives the document and the new style; any others are returned
    // as separateShadowFromBezier left them.
    VLDBezier& outline = *made.front();
    outline.setGraphicDocument(graphicDocument());
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*shadowOutlineStyle);
    style->setDrawsLine(false);
    style->setDrawsFill(true);
    style->setFillColor(copyOfColorOrGray(shadow->shadowColor().get()));
    outline.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    outline.didChange();
    return {made.begin(), made.end()};
}

void VLDImage::imageDrawShadowWithRect(GraphicsContext& context, const Rect& rect,
                                       const VLDColorModification& colorModification, bool toImage) const {
    if (!shadowIsOn())
        return;
    buildImageShadowOutline();
    const VLDShadowHost host = imageShadowHost(*this, *shadowOutline, *shadowOutlineStyle);
    const Ref<const VLDShadow> shadow = graphicShadow();
    if (!platform::intersectsRect(shadow->shadowBoundsForPath(host), rect))
        return;
    // A bitmap shadow is cast by a white fill of the outline, which the picture then covers.
    if (castGraphicShadow(context, *shadow, host, colorModification, toImage)) {
        const Ref<BezierPath> filled = shadowOutline->copy();
        context.fillPath(*filled, *platform::Color::white());
        // The restore belongs to the true result alone: the cast leaves its graphics state in
        // force for the fill, and that state must end before the other layers are painted.
        context.restoreGraphicsState();
    }
}

void VLDImage::invalidateBounds() {
    // The outline was built with the old geometry and must go with the bounds. The old style may
    // stay, because the next build replaces it along with the outline.
    shadowOutline = nullptr;
    VLDGraphic::invalidateBounds();
}

void VLDImage::clearEffects() {
    shadowOutline = nullptr;
    shadowOutlineStyle = nullptr;
    VLDGraphic::clearEffects();
}
