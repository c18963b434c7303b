#pragma once

#include "model/VLDGroup.h"

#include <string>
#include <string_view>
#include <vector>

// A group of path graphics drawn as one graphic: the members' drawing paths are gathered into one path
// and painted once with the attributes of the lead path, the first member that is a path graphic. The
// join's attribute values are the lead's, so the lead is the only member whose attributes the join
// changes; every path member keeps its own arrows and shadow, which the join draws, and every member its
// contained text. Main thread only.
class VLDJoin : public VLDGroup {
public:
    static constexpr std::string_view kClassName = "VLDJoin";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();

    // The first member, in member order, that is a path graphic; null when none is.
    VLDGraphic* leadVLDBezier() const;
    // A new path: a copy of the first member's drawing path with each later path member's appended in
    // member order; null when the join is empty or its first member is not a path graphic.
    platform::Ref<platform::BezierPath> bezPathJoined() const;

    // Attribute values are the lead's; setters do nothing without a lead.
    platform::Ref<const VLDGraphicStyle> graphicStyle() const override;
    void setGraphicStyle(platform::Ref<const VLDGraphicStyle> value) override;
    platform::Ref<const VLDPattern> graphicPattern() const override;
    void setGraphicPattern(platform::Ref<const VLDPattern> value) override;
    platform::Ref<const VLDGradientFill> gradientFill() const override;
    void setGradientFill(platform::Ref<const VLDGradientFill> value) override;
    platform::Ref<const VLDHatch> graphicHatch() const override;
    void setGraphicHatch(platform::Ref<const VLDHatch> value) override;
    platform::Ref<const VLDShadow> graphicShadow() const override;
    void setGraphicShadow(platform::Ref<const VLDShadow> value) override;
    platform::Ref<const VLDDashPattern> dashPattern() const override;
    void setDashPattern(platform::Ref<const VLDDashPattern> value) override;
    VLDGraphic* groupPatternGraphic() const override { return leadVLDBezier(); }
    // What a style or hatch change is applied to: the join, then its lead.
    std::vector<platform::Ref<VLDGraphic>> expandedGraphicStyleGraphics() override;
    std::vector<platform::Ref<VLDGraphic>> expandedGraphicHatchGraphics() override;
    void expandedActiveGradientFillGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics) override;

    // Paths: the drawing path holds every path member's drawing path, subpaths side by side and not
    // connected, in one object of the join's that is refilled on every call.
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;
    platform::Ref<platform::BezierPath> bezPath() const override { return bezPathForDrawing(); }
    platform::Ref<platform::BezierPath> bezPathForGradientFill() const override {
        return bezPathForDrawing();
    }
    // Text flowing around graphics takes the join whole, as one graphic.
    void flowAroundGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics, const platform::Rect& bounds,
                            std::uint32_t textTag) override;

    // Drawing: the drawing path painted once in the lead's style over the path members' shadows, with
    // their arrowheads, then the members' contained texts.
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    // Puts the shadows of the path members that meet rect in force (none in outline drawing); answers how
    // many were bitmap shadows, each of which left a saved graphics state that the caller restores.
    int joinDrawShadowsWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                const VLDColorModification& colorModification, bool toImage) const;
    // The path members' own arrowheads along their paths.
    void joinDrawArrowsAndAnnotationWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                             const VLDColorModification& colorModification,
                                             bool toImage) const;
    void drawInsertedTextWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                  const VLDColorModification& colorModification, bool toImage) const;
    platform::Ref<const platform::Color> graphicHandleColor() const override;

    // Capabilities: the join takes the path attributes as one graphic, but no arrows or brush of its own.
    bool acceptsDashes() const override { return true; }
    bool acceptsStyle() const override { return true; }
    bool acceptsGradientFill() const override { return true; }
    bool acceptsPattern() const override { return true; }
    bool acceptsHatch() const override { return true; }
    bool acceptsMarkCenter() const override { return false; }
    bool acceptsConvertToFilledShape() const override { return false; }
    bool isGraphicEditable() const override { return false; }
    bool acceptsArrow() const override { return false; }
    bool acceptsBrush() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    void drawLeadStyledPath(platform::GraphicsContext& context, const VLDGraphic& lead,
                            platform::BezierPath& drawingPath, const platform::Rect& rect,
                            const VLDColorModification& colorModification, bool toImage) const;
};
