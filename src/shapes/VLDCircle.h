#pragma once

#include "shapes/VLDOval.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The circle: an oval whose defining rect is always a square, outlined by sixteen curves. It resizes by
// the four side knobs only, the radius following the dragged knob along its axis, and it is created from
// its centre outwards or corner to corner.
class VLDCircle : public VLDOval {
public:
    static constexpr std::string_view kClassName = "VLDCircle";

    VLDCircle() = default;
    VLDCircle(platform::Ref<const VLDGraphicStyle> style, platform::Ref<const VLDDashPattern> dashPattern,
              platform::Ref<const VLDArrow> arrow);

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The square of the mean side (never below a tiny side), centred on rect, outlined by sixteen curves.
    void bezCreateWithRect(const platform::Rect& rect) override;
    // The sixteen-curve outline of a square rect.
    void highPrecisionBezCreateWithRect(const platform::Rect& rect);

    // Knobs 2, 4, 5 and 7; dragged past the centre a knob continues as the opposite one.
    std::uint64_t knobMask() const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;

    // The diameter, radius, area and circumference of the circle of the rect's width.
    std::vector<VLDPathReportValue> dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                std::int32_t resolution) const override;
    // Length is the circumference, area the disc's.
    double metricForContent(std::int32_t code) const override;

    bool acceptsRotationTransform() const override { return true; }
    bool acceptsCenterLock() const override { return false; }
    bool acceptsFlipWithFlipSpec(std::int32_t) const override { return patternIsOn(); }
    bool flipRequiresSwap(std::int32_t) const override { return false; }
    bool acceptsScalingTransform() const override { return false; }
    bool acceptsUniformScalingTransform() const override { return true; }
    std::string_view conversionClassForScaling() const override { return VLDOval::kClassName; }
    std::string_view conversionClassForFreeTransform() const override { return VLDBezier::kClassName; }
    std::string_view conversionClassForRotation() const override { return {}; }
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;

    // Libraries keep circles as ovals.
    bool requiresLibraryConversion() const override { return true; }
    // The oval of this circle; null when the conversion does not give exactly one graphic.
    platform::Ref<VLDGraphic> convertForLibrary() const override;

    // A circle figure of the hidden bounds; the path while arrowheads or dashes are on.
    VLDOutlineFigure outlineFigure() const override;
    VLDOutlineFigure circleFigure() const;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
