#pragma once

#include "geometry/WallHooks.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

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
    // Settles in one pass over the outline whether each point lies inside it, for interiorSegment to look
    // up: a wall asks about many pieces of its own sides, and one pass per point would cost the outline's
    // length each time.
    void prepareInteriorPoints(std::span<const platform::Point> points);
    // The points a side's pieces are judged by: those of each piece between its split fractions, or of
    // the whole segment.
    static void appendSamplePoints(const VLDBezSegment& segment, std::vector<platform::Point>& points);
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
    bool containsPoint(platform::Point p) const;

    platform::Ref<platform::BezierPath> interiorBoundary;
    // The points not settled beforehand (the pieces cut at a wall's corners) are asked of the outline one
    // at a time, as the side is traced: placed when the first comes, so that each meets only the outline's
    // edges level with it.
    mutable std::unique_ptr<platform::BezierPath::Containment> unsettled;
    struct PointHash {
        std::size_t operator()(const std::pair<double, double>& p) const {
            return std::hash<double>()(p.first) * 31 ^ std::hash<double>()(p.second);
        }
    };
    std::unordered_map<std::pair<double, double>, bool, PointHash> settled;
    platform::Ref<VLDIntersectionSpec> crossings;
    std::optional<bool> exterior;
    bool armed = false;
};
