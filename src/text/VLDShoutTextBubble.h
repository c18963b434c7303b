#pragma once

#include "text/VLDOvalTextBubble.h"

// An oval bubble whose outline is a jagged star of spikes round the master oval, from a fixed table, with
// the tip standing in a narrow gap. Every shout bubble of one size and tip place has the same outline.
class VLDShoutTextBubble : public VLDOvalTextBubble {
public:
    static constexpr std::string_view kClassName = "VLDShoutTextBubble";

    VLDShoutTextBubble() = default;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The master oval takes the text box's place.
    platform::Ref<platform::BezierPath> coreTextBoxPath() const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void buildTextBubblePath(platform::BezierPath& path) const override;
    double tipLengthForPerimeter(double perimeter) const override;
};
