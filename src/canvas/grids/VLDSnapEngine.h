#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

class VLDGraphic;
class VLDGridPair;
class VLDSnap;

// Crossings closer than this count as found.
inline constexpr double kSnapIntersectionPrecision = 0.005;
// An edited segment is lengthened up to this many snap radii to meet another path.
inline constexpr double kSnapExtensionReach = 3;

// What the engine sees of the drawing view: the graphics whose vertices may be snapped to, in the view's
// order (ties go to the earlier one), the vertex mark (null: nothing shown) and how every mark is hidden.
struct VLDSnapScene {
    const std::vector<platform::Ref<VLDGraphic>>* vertexGraphics = nullptr;
    VLDSnap* vertexIndicator = nullptr;
    std::function<void()> clearSnaps;
};

// The interactive snap of creating and editing graphics: the grid, else the vertices and mark centres of
// other on-screen graphics, the crossings of the paths near the point and the extension of the edited
// segment to them. Every routine takes a start point and a vector, the candidate being start + vector;
// it writes the snapped point − start into the vector and answers start + vector. A routine that finds
// nothing leaves the vector as it was. Main thread only.
class VLDSnapEngine {
public:
    VLDSnapEngine(VLDGridPair& pair, VLDSnapScene scene);

    // The whole interactive snap: the grid when it snaps, else ends; plays the pair's snap sound and
    // resets the graphic's snap request.
    platform::Point snapVectorPointer(platform::Point* vector, platform::Point fromPoint, VLDGraphic& graphic,
                                      std::uint64_t modifierFlags);
    // Vertices and mark centres, then crossings (unless Command), then the extension (unless Control).
    platform::Point snapEndWithVector(platform::Point* vector, platform::Point fromPoint, VLDGraphic& graphic,
                                      bool* snapped, std::uint64_t modifierFlags);
    // The crossing of two check graphics nearest to the candidate within the snap radius.
    platform::Point snapIntersectionsWithVector(platform::Point* vector, platform::Point fromPoint,
                                                const std::vector<VLDGraphic*>& checkGraphics, bool* snapped);
    // Where the calling graphic's edited segment, lengthened, meets a check graphic near the candidate.
    platform::Point snapExtendToPath(platform::Point* vector, platform::Point fromPoint, VLDGraphic& graphic,
                                     const std::vector<VLDGraphic*>& checkGraphics, bool* snapped);

    // The tangent search (adder 0) or the perpendicular one (adder a quarter turn): turns the dragged
    // straight segment of graphic about its fixed end, keeping its length, so that it touches (or meets
    // at a right angle) a curved segment of one of graphics near it. On a snap the pair keeps the
    // touching point and the direction. (VLDTangentSnap.cpp)
    platform::Point snapCheckTangent(platform::Point* vector, platform::Point fromPoint, VLDGraphic& graphic,
                                     const std::vector<platform::Ref<VLDGraphic>>& graphics, bool* snapped,
                                     double adder);
    // While a tangent is held: the end slides along the tangent line and lands on the touching point
    // within the snap radius.
    platform::Point holdTangent(platform::Point* vector, platform::Point fromPoint);

    // The square of side radius centred on point.
    static platform::Rect watchBoxAround(platform::Point point, double radius);

private:
    void showVertex(platform::Point point, std::int32_t kind);

    VLDGridPair& pair;
    VLDSnapScene scene;
    double radius;
};
