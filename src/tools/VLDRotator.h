#pragma once

#include "foundation/VLDAffineTrans.h"
#include "tools/VLDKnife.h"

#include <cstdint>
#include <vector>

class VLDArc;
class VLDEquilateralPolygon;
namespace platform {
class Image;
}

// How the rotator's pivot was found.
inline constexpr std::int32_t kRotatorLatchFree = 982;
inline constexpr std::int32_t kRotatorLatchCenter = 983;
inline constexpr std::int32_t kRotatorLatchConnection = 984;

// The rotate tool's line. The press sets the pivot (point 0), latched onto a connection point or the
// centre of a selected graphic when one is near; the drag to the release lays a reference line whose
// crossing nearest the mouse names the graphic to rotate, with the rest of the selection when it belongs
// to it. Then point 1 follows the mouse with the button up: the turn from the reference direction to the
// mouse direction is the rotation, shown by an arc with an arrowhead, a marker at the pivot that turns
// with the line, and a half-transparent picture of the graphics turned about the pivot. The view
// rotates the graphics with rotatorTransform at the next press. Main thread only.
class VLDRotator : public VLDKnife {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    // A rotator whose pivot is the latch of point; view may be null (then nothing latches or rotates).
    VLDRotator(platform::Point point, VLDDocumentView* view);
    ~VLDRotator() override;

    // The graphics that can rotate, the selected ones first.
    void loadGraphicsForKnife() override;
    // The pivot for a mouse point: the first selected graphic's connection point within 4 half handles,
    // else the first selected graphic's centre nearer than that, else point itself.
    platform::Point latchPivotWithPoint(platform::Point point);
    std::int32_t rotatorLatch() const { return latch; }

    // The reference: the crossing nearest to point 1 among the first crossings seen from both ends of
    // each tested graphic's outline (its bounds for a graphic without a path); Shift gives even cuts.
    // The flags are not stored.
    void runIntersectCheckWithFlags(platform::ModifierFlags modifierFlags) override;

    using VLDKnife::movePointAtIndex;
    // Moves point index by vector; with Shift point 1 keeps its distance from the pivot and turns to the
    // nearest 15-degree direction, and vector becomes the move made.
    void movePointAtIndex(int index, platform::Point* vector, platform::ModifierFlags modifierFlags);

    // The end of the reference drag: fixes the reference direction and the graphics to rotate.
    void markReference();
    // The selection that holds the reference graphic (those of it that can rotate), else that graphic
    // alone, with the texts and shapes that belong to them.
    void prepareRotatingGraphics();
    void createRotatingGraphicsReferenceBounds();
    const Graphics& rotatingGraphics() const { return rotating; }
    void setRotatingGraphics(Graphics graphics);
    platform::Rect rotatingGraphicsOriginalBounds() const { return originalBounds; }
    static Graphics graphicsThatCanRotateFromArray(const Graphics& graphics);
    // Adds the text each graphic holds after the list; a text laid out in a shape gives its place to the
    // shape and goes after the list.
    static void addContainingGraphicsToArray(Graphics* graphics);

    double referenceDegrees() const { return reference; }
    void setReferenceDegrees(double degrees) { reference = degrees; }
    bool nowRotating() const { return rotatingNow; }
    void setNowRotating(bool now) { rotatingNow = now; }
    platform::Point rotatePivot() const { return knifeStartPoint(); }
    // The turn from the reference direction to the pivot-to-mouse direction, in [0, 360).
    double rotateDegrees() const;
    // The rotation by rotateDegrees about the pivot.
    VLDAffineTrans rotatorTransform() const;

    static platform::Ref<const platform::Color> rotatorColor();
    const platform::Ref<VLDEquilateralPolygon>& pivotMarker() const { return pivot; }
    const platform::Ref<VLDArc>& arcMarker() const { return arc; }
    // The arc from the mouse direction to the reference direction, clockwise past half a turn.
    void loadArcMarker();

    // The reference mark: a circle of 5 half handles about the cut point.
    platform::Rect cutMarkRect() const override;
    platform::Ref<platform::BezierPath> cutMarkPath() const override;
    platform::Rect visibleBounds() const override;
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification) override;

    // A picture of the rotating graphics where they meet the view's visible rect grown by 0.35 of its
    // size on each side; area receives the part of the drawing it shows. Null without a document.
    platform::Ref<platform::Image> compositeCacheImage(platform::Rect* area) const;
    // Renders the picture once, at the end of the reference drag; drawings while rotating reuse it.
    void buildGraphicCacheImage();
    const platform::Ref<platform::Image>& graphicCacheImage() const { return cacheImage; }
    platform::Rect graphicCacheRect() const { return cacheArea; }
    // The picture at half opacity, turned about the pivot.
    void cacheDrawWithRect(platform::GraphicsContext& context, const platform::Rect& rect) const;

private:
    void setupPivotMarkerWithPoint(platform::Point pivotPoint);
    void setupArcMarkerWithPoint(platform::Point pivotPoint);

    double reference = 0;
    Graphics rotating;
    platform::Ref<VLDEquilateralPolygon> pivot;
    platform::Ref<VLDArc> arc;
    std::int32_t latch = kRotatorLatchFree;
    platform::Rect originalBounds;
    bool rotatingNow = false;
    platform::Ref<platform::Image> cacheImage;
    platform::Rect cacheArea;
};
