/*
 * Draws the Bezier members of a group as one shape, their paths gathered into a single path and
 * painted with the attributes of the lead, the first Bezier member. The attribute getters and
 * setters pass through to that lead; without one the getters answer null and the setters do
 * nothing. Shadows, arrowheads and contained text come from the members themselves. drawWithRect
 * paints the gathered path through drawLeadStyledPath and then the text on top. Bitmap shadows
 * leave saved graphics states behind, which drawLeadStyledPath has to restore one for one.
 */
#include "model/VLDJoin.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientDrawing.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchDrawing.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/PathFill.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezWelding.h"
#include "model/GraphicController.h"
#include "model/GraphicShadowCasting.h"
#include "model/VLDGraphicGradient.h"
#include "model/VLDGraphicHatch.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

using platform::BezierPath;
using platform::GraphicsContext;
using platform::Rect;
using platform::Ref;

namespace {

// Strokes path in the style's line colour, dashed by dash when one is given.
void strokeJoinedPath(GraphicsContext& context, BezierPath& path, const VLDDashPattern* dash,
                      const VLDGraphicStyle& style) {
    if (dash) {
        dash->strokeWithBezier(context, path, style);
        return;
    }
    // Clearing the dash gives a solid line whatever dash the path already carries.
    path.setLineDash({}, 0);
    context.strokePath(path, *style.applyLineColor());
}

} // namespace

Ref<VLDGraphic> VLDJoin::makeGraphicOfSameClass() const {
    return platform::make<VLDJoin>();
}

std::string VLDJoin::typeNameForMenu() {
    return localizedAppString("Join");
}

// The lead and the joined paths

VLDGraphic* VLDJoin::leadVLDBezier() const {
    // Other kinds of member are passed over: with a text at 0 and paths at 1 and 2, member 1
    // leads. The pointer is borrowed from the group, so it holds only while the member stays
    // there.
    for (const Ref<VLDGraphic>& member : groupArray())
        if (member->isBezierGraphic())
            return member.get();
    return nullptr;
}

Ref<BezierPath> VLDJoin::bezPathJoined() const {
    const std::vector<Ref<VLDGraphic>>& members = groupArray();
    // Stricter than leadVLDBezier: member 0 itself must be a Bezier graphic, even when a later
    // member could lead.
    if (members.empty() || !members.front()->isBezierGraphic())
        return nullptr;
    const Ref<BezierPath> first = members.front()->bezPathForDrawing();
    // Joining starts from a copy so that the first member's path is not extended, or from an empty
    // path when that member has none to draw.
    Ref<BezierPath> joined = first ? first->copy() : BezierPath::path();
    for (std::size_t i = 1; i < members.size(); ++i) {
        if (!members[i]->isBezierGraphic())
            continue;
        // A copy, since joining onto a path of fewer than 2 elements answers the other path itself.
        if (const Ref<BezierPath> path = members[i]->bezPathForDrawing())
            joined = joinPath(joined, path->copy());
    }
    return joined;
}

Ref<BezierPath> VLDJoin::bezPathForDrawing() const {
    // One cached path object is emptied and refilled on each call, so a path answered earlier
    // changes with the next call. A caller that wants to keep or alter it must copy it.
    const Ref<BezierPath>& drawing = cachedBezPathForDrawing();
    drawing->removeAllPoints();
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (!member->isBezierGraphic())
            continue;
        // Appending keeps the members' paths as separate subpaths, unlike bezPathJoined, which
        // runs them through joinPath.
        if (const Ref<BezierPath> path = member->bezPathForDrawing())
            drawing->appendPath(*path);
    }
    return drawing;
}

void VLDJoin::flowAroundGraphics(std::vector<Ref<VLDGraphic>>* graphics, const Rect& bounds,
                                 std::uint32_t textTag) {
    VLDGraphic::flowAroundGraphics(graphics, bounds, textTag);
}

// Attribute values of the lead

Ref<const VLDGraphicStyle> VLDJoin::graphicStyle() const {
    const VLDGraphic* lead = leadVLDBezier();
    return lead ? lead->graphicStyle() : nullptr;
}

// The other members keep their own styles, which still count: their shadows and arrowheads are
// drawn with them.
void VLDJoin::setGraphicStyle(Ref<const VLDGraphicStyle> value) {
    if (VLDGraphic* lead = leadVLDBezier())
        lead->setGraphicStyle(std::move(value));
}

Ref<const VLDPattern> VLDJoin::graphicPattern() const {
    const VLDGraphic* lead = leadVLDBezier();
    return lead ? lead->graphicPattern() : nullptr;
}

void VLDJoin::setGraphicPattern(Ref<const VLDPattern> value) {
    if (VLDGraphic* lead = leadVLDBezier())
        lead->setGraphicPattern(std::move(value));
}

Ref<const VLDGradientFill> VLDJoin::gradientFill() const {
    const VLDGraphic* lead = leadVLDBezier();
    return lead ? lead->gradientFill() : nullptr;
}

void VLDJoin::setGradientFill(Ref<const VLDGradientFill> value) {
    if (VLDGraphic* lead = leadVLDBezier())
        lead->setGradientFill(std::move(value));
}

Ref<const VLDHatch> VLDJoin::graphicHatch() const {
    const VLDGraphic* lead = leadVLDBezier();
    return lead ? lead->graphicHatch() : nullptr;
}

void VLDJoin::setGraphicHatch(Ref<const VLDHatch> value) {
    if (VLDGraphic* lead = leadVLDBezier())
        lead->setGraphicHatch(std::move(value));
}

Ref<const VLDShadow> VLDJoin::graphicShadow() const {
    const VLDGraphic* lead = leadVLDBezier();
    return lead ? lead->graphicShadow() : nullptr;
}

// Changes the lead's shadow alone, while joinDrawShadowsWithRect reads the shadow of each Bezier
// member. A shadow on a later member therefore survives this call and is still drawn.
void VLDJoin::setGraphicShadow(Ref<const VLDShadow> value) {
    if (VLDGraphic* lead = leadVLDBezier())
        lead->setGraphicShadow(std::move(value));
}

Ref<const VLDDashPattern> VLDJoin::dashPattern() const {
    const VLDGraphic* lead = leadVLDBezier();
    return lead ? lead->dashPattern() : nullptr;
}

void VLDJoin::setDashPattern(Ref<const VLDDashPattern> value) {
    if (VLDGraphic* lead = leadVLDBezier())
        lead->setDashPattern(std::move(value));
}

std::vector<Ref<VLDGraphic>> VLDJoin::expandedGraphicStyleGraphics() {
    // The join comes first, then its lead if there is one; the remaining members are left out.
    std::vector<Ref<VLDGraphic>> graphics{Ref<VLDGraphic>::retaining(this)};
    if (VLDGraphic* lead = leadVLDBezier())
        graphics.push_back(Ref<VLDGraphic>::retaining(lead));
    return graphics;
}

std::vector<Ref<VLDGraphic>> VLDJoin::expandedGraphicHatchGraphics() {
    return expandedGraphicStyleGraphics();
}

void VLDJoin::expandedActiveGradientFillGraphics(std::vector<Ref<VLDGraphic>>* graphics) {
    // Adds to what the caller has already collected instead of replacing it.
    const std::vector<Ref<VLDGraphic>> joinAndLead = expandedGraphicStyleGraphics();
    graphics->insert(graphics->end(), joinAndLead.begin(), joinAndLead.end());
}

// Drawing

void VLDJoin::drawWithRect(GraphicsContext& context, const Rect& rect,
                           const VLDColorModification& colorModification, bool toImage) const {
    // While a knob drag resizes the join through its picture, the picture stands for it.
    if (graphicCacheImage()) {
        cacheDrawWithRect(context, rect);
        return;
    }
    const VLDGraphic* lead = leadVLDBezier();
    // Without a lead no path is painted, but the members' text below is still drawn.
    const Ref<BezierPath> drawingPath = lead ? bezPathForDrawing() : nullptr;
    if (lead && drawingPath) {
        // Drawing sets line attributes on the path; the join's own path object is left as it is.
        const Ref<BezierPath> painted = drawingPath->copy();
        drawLeadStyledPath(context, *lead, *painted, rect, colorModification, toImage);
    }
    drawInsertedTextWithRect(context, rect, colorModification, toImage);
}

void VLDJoin::drawLeadStyledPath(GraphicsContext& context, const VLDGraphic& lead, BezierPath& path,
                                 const Rect& rect, const VLDColorModification& colorModification,
                                 bool toImage) const {
    // Leaving here without a style is possible only because no shadow state has been saved yet; a
    // return further down would have to call restoreShadows first.
    const Ref<const VLDGraphicStyle> style = colorModification.modifyGraphicStyle(lead.graphicStyle());
    if (!style)
        return;
    style->applyStyleToBezier(path, graphicMinLineWidth(*this));
    const bool outline = colorModification.outlineColorMod();
    const Ref<const VLDDashPattern> dash = lead.dashPattern();

    // Each bitmap shadow stays in force in a saved state until the line is due.
    int pendingShadows = joinDrawShadowsWithRect(context, rect, colorModification, toImage);
    // Counts pendingShadows down to 0: two bitmap shadows take two restores, and a second call
    // would restore nothing.
    const auto restoreShadows = [&] {
        for (; pendingShadows > 0; --pendingShadows)
            context.restoreGraphicsState();
    };

    const bool strokes = style->drawsLine();
    // A back line goes down first, so that the fill painted afterwards covers the part of it
    // inside the shape.
    if (strokes && style->strokePosition() == kStrokePositionBack) {
        strokeJoinedPath(context, path, dash.get(), *style);
        joinDrawArrowsAndAnnotationWithRect(context, rect, colorModification, toImage);
    }
    const bool patternOn = lead.patternIsOn();
    // The pattern is dereferenced only when patternOn is true, here and below.
    const Ref<const VLDPattern> pattern = lead.graphicPattern();
    // A pattern that is not an overlay replaces the fill.
    if (!patternOn || pattern->patternOverlay()) {
        // A gradient takes precedence over the plain colour. If it is on but the colour
        // modification answers none, the shape stays unfilled, as the colour branch is not tried.
        if (gradientFillIsOn()) {
            if (const Ref<const VLDGradientFill> gradient =
                    colorModification.modifyGradientFill(gradientFill()))
                drawGradientFill(*gradient, context, gradientDrawTargetOfGraphic(this));
        } else if (style->drawsFill()) {
            fillPathWithColor(context, &path, *style->applyFillColor());
        }
    }
    if (patternOn && !outline)
        pattern->fillPatternWithPath(context, &path, colorModification);
    if (lead.hatchIsOn() && !outline) {
        const HatchDrawTarget target = hatchDrawTargetOfGraphic(this);
        applyHatchWithBezier(*lead.graphicHatch(), context, path, &colorModification, &target);
    }
    if (strokes && style->strokePosition() == kStrokePositionFront) {
        // The line casts no bitmap shadow.
        restoreShadows();
        strokeJoinedPath(context, path, dash.get(), *style);
        joinDrawArrowsAndAnnotationWithRect(context, rect, colorModification, toImage);
    } else {
        // After a back line the arrowheads are drawn again, now over the fill.
        joinDrawArrowsAndAnnotationWithRect(context, rect, colorModification, toImage);
        // This branch also serves a join without a line. The arrowheads are drawn while the
        // shadows are still in force, and only then does the context return to the state depth the
        // caller passed in.
        restoreShadows();
    }
}

// Answers how many saved states the caller must restore. Of three shadowed members, one with its
// shadow outside rect and one for which castGraphicShadow answers false, only the third counts,
// giving 1.
int VLDJoin::joinDrawShadowsWithRect(GraphicsContext& context, const Rect& rect,
                                     const VLDColorModification& colorModification, bool toImage) const {
    int bitmapShadows = 0;
    // Outlines are drawn without shadows, as each path alone draws itself.
    if (colorModification.outlineColorMod())
        return bitmapShadows;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (!member->isBezierGraphic() || !member->shadowIsOn())
            continue;
        const Ref<BezierPath> path = member->bezPath();
        const Ref<const VLDGraphicStyle> style = member->graphicStyle();
        if (!path || !style)
            continue;
        const Ref<const VLDShadow> shadow = member->graphicShadow();
        const VLDShadowHost host = graphicShadowHost(*member, *path, *style);
        // The test uses the shadow's bounds, not the path's, since a shadow can reach into rect
        // when its shape does not.
        if (!platform::intersectsRect(shadow->shadowBoundsForPath(host), rect))
            continue;
        if (castGraphicShadow(context, *shadow, host, colorModification, toImage))
            ++bitmapShadows;
    }
    return bitmapShadows;
}

void VLDJoin::joinDrawArrowsAndAnnotationWithRect(GraphicsContext& context, const Rect&,
                                                  const VLDColorModification& colorModification, bool) const {
    const double minLineWidth = graphicMinLineWidth(*this);
    // Each Bezier member draws its own arrow along its own path and in its own style, not the
    // lead's; only the minimum line width is the join's. The rectangle is ignored, so arrowheads
    // outside it are sent to the context too.
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (!member->isBezierGraphic())
            continue;
        const Ref<const VLDArrow> arrow = member->arrow();
        if (!arrow || !arrow->arrowWillDraw())
            continue;
        const Ref<BezierPath> path = member->bezPath();
        const Ref<const VLDGraphicStyle> style = colorModification.modifyGraphicStyle(member->graphicStyle());
        if (path && style)
            arrow->drawArrowsForPath(context, *path, *style, colorModification, minLineWidth);
    }
}

void VLDJoin::drawInsertedTextWithRect(GraphicsContext& context, const Rect& rect,
                                       const VLDColorModification& colorModification, bool toImage) const {
    // Members of any kind are asked for text, not just the Bezier ones that make up the shape.
    for (const Ref<VLDGraphic>& member : groupArray())
        if (const VLDGraphic* text = member->textContained())
            text->drawWithRect(context, rect, colorModification, toImage);
}

Ref<const platform::Color> VLDJoin::graphicHandleColor() const {
    const GraphicController* controller = graphicController();
    return handleThemeColor(kUIColorJoinIndicator, !controller || controller->windowIsMain());
}
