#pragma once

#include "shapes/chart/VLDTrapezoid.h"

#include <string>
#include <string_view>

// The four trapezoids, each narrowing toward one side of its rect by the lean fraction at both ends of
// that side. Their lean knob sits at the near end of the short side and stops at the middle (a triangle).

class VLDDownTrapezoid : public VLDTrapezoid {
public:
    static constexpr std::string_view kClassName = "VLDDownTrapezoid";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kDownOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    std::array<platform::Point, 4> trapezoidOutline(const platform::Rect& rect) const override;
    platform::Point pointForTrapezoidKnob(std::int64_t knob) const override;
    void setLeanFromPoint(platform::Point point) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDUpTrapezoid : public VLDTrapezoid {
public:
    static constexpr std::string_view kClassName = "VLDUpTrapezoid";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kUpOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    std::array<platform::Point, 4> trapezoidOutline(const platform::Rect& rect) const override;
    platform::Point pointForTrapezoidKnob(std::int64_t knob) const override;
    void setLeanFromPoint(platform::Point point) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDLeftTrapezoid : public VLDTrapezoid {
public:
    static constexpr std::string_view kClassName = "VLDLeftTrapezoid";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kLeftOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    std::array<platform::Point, 4> trapezoidOutline(const platform::Rect& rect) const override;
    platform::Point pointForTrapezoidKnob(std::int64_t knob) const override;
    void setLeanFromPoint(platform::Point point) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDRightTrapezoid : public VLDTrapezoid {
public:
    static constexpr std::string_view kClassName = "VLDRightTrapezoid";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kRightOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    std::array<platform::Point, 4> trapezoidOutline(const platform::Rect& rect) const override;
    platform::Point pointForTrapezoidKnob(std::int64_t knob) const override;
    void setLeanFromPoint(platform::Point point) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
