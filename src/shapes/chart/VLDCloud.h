#pragma once

#include "shapes/chart/VLDRectGraphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class BezierPath;
}

// A cloud of ten bumps scaled into its rect. It has no parameters and no siblings, and snaps only by its
// centre; a few control points lie a little outside the rect, so the outline bulges past it.
class VLDCloud : public VLDRectGraphic {
public:
    static constexpr std::string_view kClassName = "VLDCloud";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    bool acceptsSmoothPath() const override { return false; }
    void loadPathsForTangentCheck(std::vector<platform::Ref<platform::BezierPath>>* paths) const override;
    void bezCreateWithRect(const platform::Rect& rect) override;

    // Only the centre of the bounds snaps, and never to the cloud itself.
    std::size_t nSnappingLines() const override { return 0; }
    // The outline keeps inside its rect in places, so the rect is stored in every form and it, not the
    // outline's bounds, is the one the cloud is rebuilt in.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override;
    std::size_t nSnappingPoints() const override { return 1; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// Empties path and appends the cloud's outline in rect, unclosed.
void buildCloudPath(platform::BezierPath& path, const platform::Rect& rect);
