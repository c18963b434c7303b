#pragma once

#include "annotations/VLDSideDimensions.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A full dimension with its arrows outside the witness lines: instead of a line between them it draws a
// leader of length L beyond each reference point, the arrowheads pointing in at the witness lines. A
// negative L puts the leaders between the witness lines. L is stored with the graphic.
class VLDExternalDimension : public VLDFullDimension {
public:
    static constexpr std::string_view kClassName = "VLDExternalDimension";
    static constexpr std::int64_t kArrowTailKnob = 19;
    static constexpr double kDefaultArrowLength = 25;
    static constexpr std::string_view kArrowLengthKey = "VLDArrowLengthExternalDimension";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);
    platform::Ref<VLDGraphic> copy() const override;

    double arrowLengthExternalDimension() const { return arrowLength; }
    void setArrowLengthExternalDimension(double value);

    // The outer ends of the two leaders.
    virtual platform::Point aArrowTail() const;
    virtual platform::Point bArrowTail() const;
    // The two leaders, made anew on every call.
    platform::Ref<platform::BezierPath> dimensionPathForDrawing() const override;
    // L from a dragged knob point: negative when the knob went into the span.
    virtual void setArrowTipLengthFromKnobPoint(platform::Point point);

    // Knob 19 at the first leader's tail.
    std::int64_t nKnobs() const override { return VLDFullDimension::nKnobs() + 1; }
    std::int64_t maxKnobIndex() const override { return kArrowTailKnob; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;

    // The full dimension's, grown to the leaders' tails.
    platform::Rect exactBounds() const override;
    platform::Rect generateVisibleBounds() const override;
    platform::Rect generateSelectedBounds() const override;

    // Stored form: L under kArrowLengthKey; a drawing without it keeps 25, and an unreadable or huge
    // value is refused.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    bool readsStoredKey(std::string_view key) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    static std::span<const VLDStoredField<VLDExternalDimension>> storedFields();
    double arrowLength = kDefaultArrowLength;
};

// The side external dimensions: side placement with the leaders along the measured axis, always pointing
// outward (their L never goes negative).
class VLDSideExternalDimension : public VLDSidePlaced<VLDExternalDimension> {
public:
    platform::Point aArrowTail() const override;
    platform::Point bArrowTail() const override;
    void setArrowTipLengthFromKnobPoint(platform::Point point) override;

private:
    // +1 when the first point lies before the second along the measured axis, else -1.
    double leaderSign() const;
};

class VLDTopExternalDim : public VLDSideDimensionClass<VLDTopExternalDim, VLDSideExternalDimension> {
public:
    static constexpr std::string_view kClassName = "VLDTopExternalDim";
    static constexpr VLDDimensionSideKind kSide = VLDDimensionSideKind::top;
    static constexpr platform::Size kDefaultSize{50, 100};
    static constexpr std::string_view kMenuName = "Top External Dimension";
};

class VLDBottomExternalDim : public VLDSideDimensionClass<VLDBottomExternalDim, VLDSideExternalDimension> {
public:
    static constexpr std::string_view kClassName = "VLDBottomExternalDim";
    static constexpr VLDDimensionSideKind kSide = VLDDimensionSideKind::bottom;
    static constexpr platform::Size kDefaultSize{50, 100};
    static constexpr std::string_view kMenuName = "Bottom External Dimension";
};

class VLDLeftExternalDim : public VLDSideDimensionClass<VLDLeftExternalDim, VLDSideExternalDimension> {
public:
    static constexpr std::string_view kClassName = "VLDLeftExternalDim";
    static constexpr VLDDimensionSideKind kSide = VLDDimensionSideKind::left;
    static constexpr platform::Size kDefaultSize{100, 50};
    static constexpr std::string_view kMenuName = "Left External Dimension";
};

class VLDRightExternalDim : public VLDSideDimensionClass<VLDRightExternalDim, VLDSideExternalDimension> {
public:
    static constexpr std::string_view kClassName = "VLDRightExternalDim";
    static constexpr VLDDimensionSideKind kSide = VLDDimensionSideKind::right;
    static constexpr platform::Size kDefaultSize{100, 50};
    static constexpr std::string_view kMenuName = "Right External Dimension";
};
