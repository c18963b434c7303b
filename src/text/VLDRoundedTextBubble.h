#pragma once

#include "text/VLDTextBubble.h"

// A rounded rectangle that lies outside the text box by its corner radius, so the text keeps clear of the
// corners, with the tip inserted into one side. Adds a corner-radius knob.
class VLDRoundedTextBubble : public VLDTextBubble {
public:
    static constexpr std::string_view kClassName = "VLDRoundedTextBubble";

    VLDRoundedTextBubble() = default;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The radius drawn: at most half the smaller side of rect.
    static double adjustRadius(double radius, const platform::Rect& rect);
    // The base on the box grown by the stored radius.
    platform::Point baseHandlePoint() const override;

    std::int64_t textBoxKnobUnderPoint(platform::Point point) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void resizeRadiusKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    // The box knob in the middle of the tip's edge would pull the tip's side; it is not edited.
    bool editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void buildTextBubblePath(platform::BezierPath& path) const override;
};
