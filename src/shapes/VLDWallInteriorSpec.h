#pragma once

#include "geometry/WallHooks.h"
#include "platform/Object.h"

#include <optional>

namespace platform {
class BezierPath;
}
class VLDBezSegment;
class VLDIntersectionSpec;

// Tells which pieces of a wall side lie inside other walls: the outline of the wall interiors and the
// crossing points found between wall sides.
class VLDWallInteriorSpec : public platform::Object, public WallInteriorAppending {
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

    // A segment with split fractions: each piece is appended or, when interior, skipped with a move to its
    // end; every piece but the last arms the toggle first. A segment without them is skipped only when it
    // is interior and one of the crossings lies within 2 of it.
    void appendSegment(const VLDBezSegment& segment, platform::BezierPath& path) override;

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
