#pragma once

#include "shapes/parametric/VLDCogCircle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A cog whose V is a rectangular slot: two sides parallel to the gap's middle, as far apart as the arc's
// ends, joined by a bottom at the second radius. With the second radius beyond the circle it is a bit
// standing out of it.
class VLDKeyCircle : public VLDCogCircle {
public:
    static constexpr std::string_view kClassName = "VLDKeyCircle";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    void bezCreate() override;

    // Snapping adds the slot's bottom corners; the lines are the centre to the tip, the slot's bottom and
    // its two sides; orientation the centre to the tip.
    std::size_t nSnappingPoints() const override { return 9; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    std::size_t nSnappingLines() const override { return 4; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::int64_t orientSegments() const override { return 1; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    // The slot's bottom corners: on the second arc end's side, and on the first's.
    void slotCorners(platform::Point* nearEnd, platform::Point* nearStart) const;
};
