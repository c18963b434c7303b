#pragma once

#include "text/VLDTextBubble.h"

// The plainest bubble: the text box itself with the tip inserted into one of its edges.
class VLDRectangleTextBubble : public VLDTextBubble {
public:
    static constexpr std::string_view kClassName = "VLDRectangleTextBubble";

    VLDRectangleTextBubble() = default;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void buildTextBubblePath(platform::BezierPath& path) const override;
};
