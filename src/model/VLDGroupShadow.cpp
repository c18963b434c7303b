/*
 * Builds and draws the shadow that a group's members cast together. The outline comes from the
 * cache in the group and goes, with the group's centre and a fixed style, into a host from which
 * the shadow works out its bounds. Drawing tests those bounds against the asked rectangle, then
 * paints the members' silhouettes, either under a blurred context shadow or through a transform.
 * Nested groups other than blends are entered recursively.
 */
#include "model/VLDGroupShadow.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDPathMeasuring.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Shadow.h"

using platform::BezierPath;
using platform::Color;
using platform::GraphicsContext;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A member other than a path casts the shadow of its exact bounds, shrunk by this on every side.
constexpr double kShadowRectInset = 2;
// Paths of fewer elements than this cast no shadow.
constexpr int kShadowPathMinElements = 2;

// The style the shadow outline is cast with: a clear fill without a line, round and non-zero.
const Ref<const VLDGraphicStyle>& shadowOutlineStyle() {
    // Built on the first call and shared by later ones; the host takes it as a bare pointer, so
    // this static keeps it alive.
    static const Ref<const VLDGraphicStyle> style = [] {
        const Ref<VLDMutableGraphicStyle> made =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
        made->setDrawsFill(true);
        made->setDrawsLine(false);
        made->setFillColor(Color::clear());
        made->setVLDWindingRule(kWindingRuleNonZero);
        made->setLineJoinStyle(kLineJoinRound);
        made->setLineCapStyle(kLineCapRound);
        made->setLineWidth(1.0);
        made->setStrokePosition(kStrokePositionBack);
        return VLDGraphicStyle::withGraphicStyle(*made);
    }();
    return style;
}

// Connectors and knives are turned away even when they are Bezier graphics, so they count with the
// rectangle of their bounds.
bool castsPathShadow(const VLDGraphic& member) {
    return member.isBezierGraphic() && !member.isConnector() && !member.isKnife();
}

// Null for a blend although it is a group, so callers treat it as a single member and do not
// descend into it.
const VLDGroup* shadowGroup(const VLDGraphic& member) {
    const auto* group = dynamic_cast<const VLDGroup*>(&member);
    return group && !group->isBlend() ? group : nullptr;
}

} // namespace

// Hands out the cached object itself: a caller that altered the returned path would alter the
// group's later shadows too, so membersOutline appends to a fresh path.
Ref<BezierPath> VLDGroupShadow::groupShadowPath() const {
    if (!group.shadowOutline)
        group.shadowOutline = group.groupShadowBezier();
    return group.shadowOutline;
}

Ref<BezierPath> VLDGroupShadow::membersOutline() const {
    const Ref<BezierPath> outline = BezierPath::path();
    for (const Ref<VLDGraphic>& member : group.groupArray()) {
        Ref<BezierPath> path;
        if (castsPathShadow(*member))
            path = member->bezPathForDrawing();
        else if (const VLDGroup* nested = shadowGroup(*member))
            path = VLDGroupShadow(*nested).groupShadowPath();
        // Also reached by a path member whose drawing path is null. A nested group without members
        // gets a path without elements from membersOutline, and the count below drops it.
        if (!path)
            path = BezierPath::pathWithRect(member->exactBounds());
        // The subpaths are appended, not united.
        if (path->elementCount() >= kShadowPathMinElements)
            outline->appendPath(*path);
    }
    return outline;
}

VLDShadowHost VLDGroupShadow::shadowHost(const BezierPath& outline) const {
    VLDShadowHost host;
    host.path = &outline;
    host.center = group.nativeCenterGraphic();
    host.style = shadowOutlineStyle().get();
    if (const GraphicController* controller = group.graphicController())
        host.minLineWidth = controller->minLineWidth();
    if (const GraphicDocument* document = group.graphicDocument())
        host.zoomPercent = document->zoomPercent();
    return host;
}

Rect VLDGroupShadow::groupShadowBounds() const {
    if (!group.shadowIsOn())
        return {};
    const Ref<BezierPath> outline = groupShadowPath();
    return group.graphicShadow()->shadowBoundsForPath(shadowHost(*outline));
}

void VLDGroupShadow::groupDrawShadowWithRect(GraphicsContext& context, const Rect& rect,
                                             const VLDColorModification& colorModification,
                                             bool toImage) const {
    // Held for the whole call, because the host points at the path without owning it.
    const Ref<BezierPath> outline = groupShadowPath();
    const Ref<const VLDShadow> shadow = group.graphicShadow();
    const VLDShadowHost host = shadowHost(*outline);
    if (!shadow || !platform::intersectsRect(rect, shadow->shadowBoundsForPath(host)))
        return;
    // The modification can remove the shadow altogether; otherwise the modified shadow chooses the
    // drawing method.
    const Ref<const VLDShadow> modified = colorModification.modifyShadow(shadow);
    if (!modified)
        return;
    if (modified->shadowMethod() == kShadowMethodBitmap) {
        // White silhouettes cast the blurred shadow; the members are drawn over them next.
        context.saveGraphicsState();
        const Ref<platform::Shadow> cast =
            shadow->bitmapShadowToGraphic(context, host, colorModification, toImage);
        // Set inside the saved state, so the restore below takes the shadow off before the members
        // themselves are drawn.
        context.setShadow(cast.get());
        drawAllForShadow(context, *Color::white());
        context.restoreGraphicsState();
    } else if (modified->shadowMethod() == kShadowMethodVector) {
        // The silhouettes moved and bloomed by the shadow's transform, in the shadow colour as it is.
        context.saveGraphicsState();
        context.concatenate(platform::AffineTransform(loadCattedTransformForVectorShadow(*shadow)));
        drawAllForShadow(context, *shadow->shadowColor());
        context.restoreGraphicsState();
    }
}

platform::AffineTransformStruct
VLDGroupShadow::loadCattedTransformForVectorShadow(const VLDShadow& shadow) const {
    const Point center = group.nativeCenterGraphic();
    // The distance is needed only for an active matrix; otherwise 0 is passed and the outline is
    // not measured.
    const double radius =
        shadow.shadowAffineMatrixActive() ? farthestPathDistanceFromPoint(*groupShadowPath(), center) : 0;
    return shadow.transformForVectorShadowWithGraphicCenter(center, radius, true);
}

void VLDGroupShadow::drawAllForShadow(GraphicsContext& context, const Color& color) const {
    for (const Ref<VLDGraphic>& member : group.groupArray()) {
        // Nested members are drawn into the same context, so the shadow or transform set by the
        // outer call applies to them too.
        if (const VLDGroup* nested = shadowGroup(*member)) {
            VLDGroupShadow(*nested).drawAllForShadow(context, color);
            continue;
        }
        const Ref<BezierPath> path = castsPathShadow(*member) ? member->bezPathForDrawing() : nullptr;
        if (!path) {
            // Bounds of 100 by 50 give a box of 96 by 46, as 2 comes off each side.
            const Ref<BezierPath> box = BezierPath::pathWithRect(
                platform::insetRect(member->exactBounds(), kShadowRectInset, kShadowRectInset));
            context.fillPath(*box, color);
            continue;
        }
        if (path->elementCount() < kShadowPathMinElements)
            continue;
        const Ref<const VLDGraphicStyle> style = member->graphicStyle();
        if (style && style->drawsFill()) {
            context.fillPath(*path, color);
        } else {
            // The width is set on a copy, so the path handed out by the member keeps its own.
            // Without a style the stroke is 1 wide.
            const Ref<BezierPath> stroked = path->copy();
            stroked->setLineWidth(style ? style->lineWidth() : 1);
            context.strokePath(*stroked, color);
        }
    }
}
