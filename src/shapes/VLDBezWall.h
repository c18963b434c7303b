#pragma once

// The bezier wall: a wall along a free chain of curves that may meet at sharp nodes. Its edges are the
// smooth wall's pieces taken leg by leg (the pieces of one curve); at each node the inner edges end at
// their crossing and the outer edges are joined in the node join style.

#include "shapes/VLDSmoothWall.h"

class VLDBezWall : public VLDSmoothWall {
public:
    static constexpr std::string_view kClassName = "VLDBezWall";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // A pointed arch: two curves meeting at a corner at the top middle (140 by 75 for a zero width).
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    int pathConstraint() const override;
    bool acceptsNodesWallJoinStyle() const override;
    std::string_view classWithInsert() const override { return kClassName; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
