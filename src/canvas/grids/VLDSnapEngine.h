#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

class VLDGraphic;
class VLDGridPair;
class VLDGuideLine;
class VLDSnap;
class VLDSnapDrawing;
class VLDSnapList;
class VLDSnapOrient;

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

    // The guideline snap: the graphics offering guidelines, the part of the drawing the window shows
    // (the zero rect: none) and the horizontal, vertical and orientation guide marks (null: that
    // guide is not tried).
    const std::vector<platform::Ref<VLDGraphic>>* guidelineGraphics = nullptr;
    platform::Rect visibleRect;
    VLDSnap* hGuide = nullptr;
    VLDSnap* vGuide = nullptr;
    VLDSnapOrient* oGuide = nullptr;

    // Moved selections: whether the window shows its rulers, the rulers' major step in drawing points
    // (0: no rulers to step by) and the fraction of it one minor step stands for; the drawing's bounds,
    // each page's, and the drawing mark.
    bool displayRulers = false;
    double majorRulerSpacing = 0;
    double minorRulerFraction = 1;
    platform::Rect drawingBounds;
    std::vector<platform::Rect> pageBounds;
    VLDSnapDrawing* drawingIndicator = nullptr;
};

// The interactive snap of creating and editing graphics: the grid, else the vertices and mark centres of
// other on-screen graphics, the crossings of the paths near the point and the extension of the edited
// segment to them. Every routine takes a start point and a vector, the candidate being start + vector;
// it writes the snapped point − start into the vector and answers start + vector. A routine that finds
// nothing leaves the vector as it was. Main thread only.
class VLDSnapEngine {
public:
    VLDSnapEngine(VLDGridPair& pair, VLDSnapScene scene);

    // The whole interactive snap: the grid when it snaps, else ends, then guidelines unless the graphic's
    // angle is locked; plays the pair's snap sound and resets the graphic's snap request.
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

    // The guide marks' tests of every on-screen guideline graphic near the candidate, which must lie in
    // the visible rect; the graphic's snap request picks the tests (2 only y, 3 only x, 4 only the
    // orientation, 1 all three, others both axes).
    platform::Point snapGuidelinesWithVector(platform::Point* vector, platform::Point fromPoint,
                                             VLDGraphic& graphic, bool* snapped);

    // A moved guide line: nothing under Command or while the rulers are hidden, else whole ruler steps
    // (major ones with Shift, minor ones otherwise). Answers false, touching nothing, for a key graphic
    // that is not a guide line; the key's snap request is left as it is.
    bool snapGuideLineMove(platform::Point* vector, platform::Point fromPoint, VLDGraphic& keyGraphic,
                           std::uint64_t modifierFlags);
    // The guide line's own snap to the rulers' ticks from the pair's origin.
    platform::Point snapGuideLineVector(platform::Point* vector, platform::Point fromPoint,
                                        VLDGuideLine& guide, std::uint64_t modifierFlags);
    // The moved key graphic's bounds against the drawing's centre lines and edges, then, on a drawing
    // of several pages, against each page they overlap until one snaps.
    platform::Point snapDrawingWithVector(platform::Point* vector, platform::Point fromPoint, bool* snapped,
                                          VLDSnapList& list);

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
