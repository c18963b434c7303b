#pragma once

#include "platform/Object.h"

#include <optional>

namespace platform {
class BezierPath;
}
class VLDBezSegment;
class VLDIntersectionSpec;

// Tells which pieces of a wall side lie inside other walls: the outline of the wall interiors and the
// crossing points found between wall sides.
class VLDWallInteriorSpec : public platform::Object {
public:
    VLDWallInteriorSpec(platform::Ref<platform::BezierPath> interiorBoundaryPath,
                        platform::Ref<VLDIntersectionSpec> intersectionSpec);
    ~VLDWallInteriorSpec() override;

    // Whether the segment's points at 0.14 or 0.86 lie inside the interior outline; a point that is not a
    // number lies nowhere.
    bool interiorSegment(const VLDBezSegment& segment) const;
    // Arms the toggle at the end of a piece; the segment is not looked at.
    void toggleAtEnd(const VLDBezSegment& segment);
    VLDIntersectionSpec* intersectionSpec() const { return crossings.get(); }

    // Whether the side being traced runs outside the wall interiors: set by the walls subsystem as it
    // traces sides; nothing until then.
    std::optional<bool> pathExterior() const { return exterior; }
    void setPathExterior(bool isExterior) { exterior = isExterior; }
    bool toggleArmed() const { return armed; }

private:
    platform::Ref<platform::BezierPath> interiorBoundary;
    platform::Ref<VLDIntersectionSpec> crossings;
    std::optional<bool> exterior;
    bool armed = false;
};
