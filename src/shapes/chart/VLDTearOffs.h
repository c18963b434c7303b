#pragma once

#include "shapes/chart/VLDTearOff.h"

#include <string>
#include <string_view>

// The four tear-offs, torn at the bottom, top, left or right. A flip or quarter turn hands back the sibling
// torn on the side the flip moves the tear to, which draws its own wave.

class VLDDownTearOff : public VLDTearOff {
public:
    static constexpr std::string_view kClassName = "VLDDownTearOff";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kDownOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    void bezCreateWithRect(const platform::Rect& rect) override;
    platform::Rect snappingPointRect() const override;
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

protected:
    TearSide tornSide() const override { return TearSide::bottom; }
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDUpTearOff : public VLDTearOff {
public:
    static constexpr std::string_view kClassName = "VLDUpTearOff";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kUpOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    void bezCreateWithRect(const platform::Rect& rect) override;
    platform::Rect snappingPointRect() const override;
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

protected:
    TearSide tornSide() const override { return TearSide::top; }
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDLeftTearOff : public VLDTearOff {
public:
    static constexpr std::string_view kClassName = "VLDLeftTearOff";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kLeftOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    void bezCreateWithRect(const platform::Rect& rect) override;
    platform::Rect snappingPointRect() const override;
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

protected:
    TearSide tornSide() const override { return TearSide::left; }
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDRightTearOff : public VLDTearOff {
public:
    static constexpr std::string_view kClassName = "VLDRightTearOff";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kRightOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    void bezCreateWithRect(const platform::Rect& rect) override;
    platform::Rect snappingPointRect() const override;
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

protected:
    TearSide tornSide() const override { return TearSide::right; }
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
