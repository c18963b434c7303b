#pragma once

#include "shapes/chart/VLDDrum.h"

#include <string>
#include <string_view>

// The four drums, named by the end their face ellipse is at.

class VLDRightDrum : public VLDDrum {
public:
    static constexpr std::string_view kClassName = "VLDRightDrum";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kRightOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    DrumFace drumFace() const override { return DrumFace::right; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDLeftDrum : public VLDDrum {
public:
    static constexpr std::string_view kClassName = "VLDLeftDrum";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kLeftOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    DrumFace drumFace() const override { return DrumFace::left; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDUpDrum : public VLDDrum {
public:
    static constexpr std::string_view kClassName = "VLDUpDrum";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kUpOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    DrumFace drumFace() const override { return DrumFace::up; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDDownDrum : public VLDDrum {
public:
    static constexpr std::string_view kClassName = "VLDDownDrum";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kDownOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    DrumFace drumFace() const override { return DrumFace::down; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
