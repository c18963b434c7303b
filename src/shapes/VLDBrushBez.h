#pragma once

#include "shapes/VLDContinuousBezier.h"

// The brush path: a path drawn freehand and fitted with smooth joints; once drawn it edits as a smooth
// bezier.
class VLDBrushBez : public VLDContinuousBezier {
public:
    static constexpr std::string_view kClassName = "VLDBrushBez";

    VLDBrushBez() = default;
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    int pathConstraint() const override;

    // Drawn by dragging: the trail is fitted as the mouse moves.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;
    // The path's handles; with Shift held, the recorded trail's points as red squares too.
    void drawHandlesInView(platform::GraphicsContext& context) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
