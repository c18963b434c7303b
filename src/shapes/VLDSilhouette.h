#pragma once

#include "shapes/VLDBezier.h"

// The silhouette: a closed freehand outline that merges with the previous silhouette it meets (union,
// or by the modifier keys intersection or difference), so a shape is built up stroke by stroke.
class VLDSilhouette : public VLDBezier {
public:
    static constexpr std::string_view kClassName = "VLDSilhouette";

    VLDSilhouette() = default;
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    int pathConstraint() const override;
    bool acceptsTangentSnapRefine() const override { return false; }
    bool acceptsExtendOrTrim() const override { return false; }
    // Drawn by dragging: the trail is fitted as the mouse moves.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;
    // The path's handles; with Shift held, the recorded trail's points as green squares too.
    void drawHandlesInView(platform::GraphicsContext& context) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
