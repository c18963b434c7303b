#pragma once

#include "shapes/StellateSides.h"
#include "shapes/VLDStellate.h"

#include <string>
#include <string_view>

// A regular polygon: sides vertices on a circle about the centre, the first at the start angle. The path
// is rebuilt from these parameters by bezCreate; a stored one reads them back from its vertices.
class VLDEquilateralPolygon : public VLDStellate, public StellateSides {
public:
    static constexpr std::string_view kClassName = "VLDEquilateralPolygon";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;

    // Plain accessors; bezCreate afterwards rebuilds the outline.
    int sidesStellate() const { return sides; }
    void setSidesStellate(int value) { sides = value; }
    std::int64_t stellateSidesNumber() const override { return sides; }
    void setStellateSidesWithNumber(std::int64_t value) override { sides = static_cast<int>(value); }

    // The closed outline through the vertices; a polygon of fewer than three sides leaves the path as it
    // is.
    void bezCreate() override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    // Its own creation with the mouse is not built: the tool is not offered, and makes nothing rather than
    // a free polygon that a reload would turn regular.
    bool createWithEvent(const platform::Event&, GraphicView&) override { return false; }
    bool createsWithMouse() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    int sides = 0;
};
