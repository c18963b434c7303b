#pragma once

#include "shapes/VLDBezier.h"

// The pencil curve: a path drawn freehand, its trail fitted with curves that may meet at corners.
class VLDPencilBez : public VLDBezier {
public:
    static constexpr std::string_view kClassName = "VLDPencilBez";

    VLDPencilBez() = default;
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
