#pragma once

#include "shapes/chart/VLDFatArrow.h"

#include <string>
#include <string_view>

// The four fat arrows, named by the way the head points.

class VLDRightFatArrow : public VLDFatArrow {
public:
    static constexpr std::string_view kClassName = "VLDRightFatArrow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kRightOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    ArrowDirection arrowDirection() const override { return ArrowDirection::right; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDLeftFatArrow : public VLDFatArrow {
public:
    static constexpr std::string_view kClassName = "VLDLeftFatArrow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kLeftOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    ArrowDirection arrowDirection() const override { return ArrowDirection::left; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDUpFatArrow : public VLDFatArrow {
public:
    static constexpr std::string_view kClassName = "VLDUpFatArrow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kUpOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    ArrowDirection arrowDirection() const override { return ArrowDirection::up; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDDownFatArrow : public VLDFatArrow {
public:
    static constexpr std::string_view kClassName = "VLDDownFatArrow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kDownOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    ArrowDirection arrowDirection() const override { return ArrowDirection::down; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
