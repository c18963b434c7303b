#pragma once

#include "text/VLDTextBubble.h"

#include <array>

// The bubble of a thought: the text sits in a cloud of ten puffs, and a trail of three circles, largest
// near the cloud, smallest at the tip point, takes the place of the tip. The tip's parameters and knobs
// place the circles.
class VLDCloudTextBubble : public VLDTextBubble {
public:
    static constexpr std::string_view kClassName = "VLDCloudTextBubble";
    // The id suffixes of the cloud and the three circles in SVG, largest circle first.
    static constexpr std::array<std::string_view, 4> kSVGIdSuffixes = {"_b1", "_b2", "_b3", "_b4"};

    VLDCloudTextBubble();
    ~VLDCloudTextBubble() override;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The cloud, rebuilt with the circles at every call.
    platform::Ref<platform::BezierPath> textBoxPath() const override;
    // The trail circles as last built: at the base, the bend and the tip.
    const std::array<platform::Ref<platform::BezierPath>, 3>& trailCircles() const { return circles; }
    platform::Rect coreTextBubbleRect() const override;

    bool editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const override;
    bool graphicIsUnderPoint(platform::Point point) const override;
    void generateBezPathForRubberbandSelect() const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    // The turned cloud and circles, in that order, as the SVG writer puts them into one group.
    std::vector<platform::Ref<platform::BezierPath>> svgOutlinePaths() const;
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void buildTextBubblePath(platform::BezierPath& path) const override;

private:
    mutable std::array<platform::Ref<platform::BezierPath>, 3> circles;
};
