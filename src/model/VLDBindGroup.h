#pragma once

#include "model/VLDGroup.h"

#include <string>
#include <string_view>

// A group that binds its members by their centres: knob drags, scalings and skews move each member so
// that its centre follows the transform, while every member keeps its own size and shape. Rotations turn
// the group as a whole.
class VLDBindGroup : public VLDGroup {
public:
    static constexpr std::string_view kClassName = "VLDBindGroup";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // Scaled directly, never rebuilt for scaling, and never resized through a cached picture.
    bool acceptsScalingTransform() const override { return true; }
    bool requiresCacheResize() const override { return false; }
    // The smallest rectangle holding every member's centre; the zero rect for an empty group.
    platform::Rect boundsOfCenters() const;
    // Scales the spread of the centres so that the knob follows vector, the opposite edge (or, with the
    // Option key or the centre lock, the middle) holding still. A flat axis does not scale; a spread below
    // the minimum size is refused. vector comes back as the knob's own move, zero when nothing changed.
    std::int64_t groupResizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                         std::uint64_t modifierFlags) override;
    void transformGraphicAndGradientFill(const VLDAffineTrans& transform, bool includeShadow = true) override;
    void scaleGroupGraphics(const platform::AffineTransform& matrix, platform::Point holdPoint,
                            bool includeShadow = true) override;
    // Scaled its own way: a drag of its frame is undone by dragging the knob back.
    platform::Ref<VLDGraphic> knobDragSnapshot(std::int64_t) const override { return nullptr; }
    platform::Ref<const platform::Color> graphicHandleColor() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    // Moves member so that its centre goes where transform takes it.
    void moveMemberCenter(VLDGraphic& member, const platform::AffineTransform& transform);
};
