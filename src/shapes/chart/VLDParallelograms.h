#pragma once

#include "shapes/chart/VLDTrapezoids.h"

#include <string>
#include <string_view>

// The four parallelograms, each a trapezoid class whose short side is shifted instead of shortened: two
// opposite sides keep the rect's length and slide by the lean fraction. The lean knob can reach to half a
// handle width short of the far edge, so that it stays apart from the corner knob there.

class VLDBParallelogram : public VLDDownTrapezoid {
public:
    static constexpr std::string_view kClassName = "VLDBParallelogram";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    std::array<platform::Point, 4> trapezoidOutline(const platform::Rect& rect) const override;
    void setLeanFromPoint(platform::Point point) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDHParallelogram : public VLDUpTrapezoid {
public:
    static constexpr std::string_view kClassName = "VLDHParallelogram";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    std::array<platform::Point, 4> trapezoidOutline(const platform::Rect& rect) const override;
    void setLeanFromPoint(platform::Point point) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDUpParallelogram : public VLDLeftTrapezoid {
public:
    static constexpr std::string_view kClassName = "VLDUpParallelogram";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    std::array<platform::Point, 4> trapezoidOutline(const platform::Rect& rect) const override;
    void setLeanFromPoint(platform::Point point) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDVParallelogram : public VLDRightTrapezoid {
public:
    static constexpr std::string_view kClassName = "VLDVParallelogram";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    std::array<platform::Point, 4> trapezoidOutline(const platform::Rect& rect) const override;
    void setLeanFromPoint(platform::Point point) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
