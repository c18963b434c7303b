#pragma once

#include "shapes/chart/VLDBrace.h"

#include <string>
#include <string_view>

// The four braces, named by the side their tip points to.

class VLDRightBrace : public VLDBrace {
public:
    static constexpr std::string_view kClassName = "VLDRightBrace";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kRightOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    BraceDirection braceDirection() const override { return BraceDirection::right; }
    // A resize that leaves the corner and the curl no room beside each other or the tip shares the
    // depth out again.
    void checkAndFixRadiiWithBounds(const platform::Rect& rect) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDLeftBrace : public VLDBrace {
public:
    static constexpr std::string_view kClassName = "VLDLeftBrace";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kLeftOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    BraceDirection braceDirection() const override { return BraceDirection::left; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDUpBrace : public VLDBrace {
public:
    static constexpr std::string_view kClassName = "VLDUpBrace";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kUpOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    BraceDirection braceDirection() const override { return BraceDirection::up; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDDownBrace : public VLDBrace {
public:
    static constexpr std::string_view kClassName = "VLDDownBrace";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kDownOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    BraceDirection braceDirection() const override { return BraceDirection::down; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
