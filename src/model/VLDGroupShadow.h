#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class VLDColorModification;
class VLDGroup;
class VLDShadow;
struct VLDShadowHost;
namespace platform {
class BezierPath;
class Color;
class GraphicsContext;
} // namespace platform

// The shadow a group casts beneath its members: the outline it is cast from (built by the group's
// groupShadowBezier on first need and kept in the group until it changes or moves), its bounds, and its
// drawing from the members' silhouettes, blurred or moved as a vector shadow. Made for one call; holds
// nothing of its own. Main thread only.
class VLDGroupShadow {
public:
    explicit VLDGroupShadow(const VLDGroup& group) : group(group) {}

    platform::Ref<platform::BezierPath> groupShadowPath() const;
    // A new outline: the members' drawing paths for path members, nested groups' outlines, the exact
    // bounds of anything else; what the group's groupShadowBezier answers unless its kind has another.
    platform::Ref<platform::BezierPath> membersOutline() const;
    platform::Rect groupShadowBounds() const;
    void groupDrawShadowWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                 const VLDColorModification& colorModification, bool toImage) const;
    // Where a vector shadow puts the members' silhouettes: bloomed about the group's centre, offset, and
    // turned by the shadow's active matrix about its pivot on the outline. Drawing and SVG output share it.
    platform::AffineTransformStruct loadCattedTransformForVectorShadow(const VLDShadow& shadow) const;
    // The members' silhouettes in the context's current colour.
    void drawAllForShadow(platform::GraphicsContext& context, const platform::Color& color) const;
    // What the shadow operations read of the group: the outline held by the caller while the host is used.
    VLDShadowHost shadowHost(const platform::BezierPath& outline) const;

private:
    const VLDGroup& group;
};
