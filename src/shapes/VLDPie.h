#pragma once

#include "shapes/VLDArc.h"

#include <string>
#include <string_view>
#include <vector>

// The pie (sector): an arc closed through its centre by its two radii. It keeps the arc's parameters,
// persistence, knobs and creation; the drawn, filled, hit and exported path is the closed outline, every
// segment a curve, while the knob points still come from the bare arc.
class VLDPie : public VLDArc {
public:
    static constexpr std::string_view kClassName = "VLDPie";

    VLDPie() = default;
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    // The bare arc first (the knob points come from it), then the outline as the path; in the first
    // creation step the arc's preview only.
    void bezCreate() override;
    // The outline: move to the centre, the first radius, the arc, the second radius, close. The radii
    // are straight curves so that the whole outline is curves.
    platform::Ref<platform::BezierPath> piePath() const;

    // A cut on the arc's first segment gives two pies split at the cut angle; elsewhere (a radius, a
    // later arc segment) two plain path graphics.
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override;
    bool acceptsConvertToClass(std::string_view className) const override;
    bool acceptsCombine() const override { return true; }
    bool acceptsTextInsert() const override { return !graphicContainsText(); }
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
