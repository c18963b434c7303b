#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>

class VLDBoundsIndex;
class VLDGraphic;
namespace platform {
class BezierPath;
} // namespace platform

// The geometry a graphic answers: its cached bounds, the rectangles derived from them, its centres in
// canvas and document units, and its outline paths. VLDGraphic is the one class built on this interface;
// each kind of graphic overrides the generate operations and paths it answers differently.
//
// Bounds (y grows downward): the geometric (hidden) bounds are the shape's outline; the visible bounds
// what it paints; the selected bounds what must be redrawn while it is selected. The three are cached
// with valid flags; the getters regenerate an invalid cache, which is why they are const over mutable
// caches. Main thread only.
class VLDGraphicGeometry {
public:
    VLDGraphicGeometry(const VLDGraphicGeometry&) = delete;
    VLDGraphicGeometry& operator=(const VLDGraphicGeometry&) = delete;

    // Cached bounds
    virtual platform::Rect hiddenBounds() const;
    void setHiddenBounds(const platform::Rect& rect) {
        geometricBounds = rect;
        tapeReachValid = false;
        measuredSinceDropped = false;
    }
    virtual bool hiddenBoundsValid() const { return geometricBoundsValid; }
    virtual void setHiddenBoundsValid(bool valid);
    virtual platform::Rect generateHiddenBounds() const;
    virtual platform::Rect visibleBounds() const;
    void setVisibleBounds(const platform::Rect& rect) {
        paintedBounds = rect;
        measuredSinceDropped = false;
        visibleBoundsDidChange();
    }
    bool visibleBoundsValid() const { return paintedBoundsValid; }
    virtual void setVisibleBoundsValid(bool valid) {
        paintedBoundsValid = valid;
        measuredSinceDropped = measuredSinceDropped && !valid;
        visibleBoundsDidChange();
    }
    virtual platform::Rect generateVisibleBounds() const;
    virtual platform::Rect selectedBounds() const;
    void setSelectedBounds(const platform::Rect& rect) {
        redrawBounds = rect;
        measuredSinceDropped = false;
    }
    bool selectedBoundsValid() const { return redrawBoundsValid; }
    virtual void setSelectedBoundsValid(bool valid) { redrawBoundsValid = valid; }
    virtual platform::Rect generateSelectedBounds() const;
    void generateAllBounds() const;
    // Regenerates what is invalid, the caches that depend on it included.
    void makeBoundsValid() const;
    // Every cache and the drawing path invalid; the stale rects are kept so that a move can still shift
    // them.
    virtual void invalidateBounds();
    // invalidateBounds, registered again for undo and redo.
    void invalidateBoundsWithUndo();
    // Whether the hidden and visible bounds follow from the graphic's own path and style alone, so that
    // bounds measured before it left its document still hold when it comes back untouched.
    virtual bool boundsFollowOwnGeometry() const { return false; }
    // Whether every valid cache was worked out from the graphic as it is since the bounds were last
    // dropped: none was moved along, grown in place or set from outside, which may differ from a fresh
    // measure in the last bit.
    bool boundsMeasuredAfresh() const { return measuredSinceDropped; }
    // A cache set from what the graphic had, not measured (a vertex move's grown bounds).
    void boundsNotMeasured() { measuredSinceDropped = false; }
    // Whether the cached selected bounds were worked out afresh in a view whose handles reach
    // halfHandleBoundsWidth, so that they hold there still.
    bool selectedBoundsHoldForHandles(double halfHandleBoundsWidth) const {
        return redrawBoundsValid && measuredSinceDropped && redrawMeasuredWithHandles &&
               redrawHandleWidth == halfHandleBoundsWidth;
    }
    // The final margin of the selected bounds: 1 on each side in the base class.
    virtual platform::Rect adjustBoundsRect(const platform::Rect& rect) const;
    bool bezPathForDrawingValid() const { return drawingPathValid; }
    virtual void setBezPathForDrawingValid(bool valid) { drawingPathValid = valid; }
    // The cached drawing path of a subclass as it is, valid or not; an empty one made on the first ask.
    const platform::Ref<platform::BezierPath>& cachedBezPathForDrawing() const;

    // The tape's reach: the corners of the area its search looks at on this graphic, before the radius
    // is added. Infinite corners have the search asked on every move.
    struct TapeReach {
        double minX, minY, maxX, maxY;
    };
    static TapeReach tapeReachOfRect(const platform::Rect& rect) {
        return {rect.origin.x, rect.origin.y, rect.origin.x + rect.size.width,
                rect.origin.y + rect.size.height};
    }
    // Whether the tape's search at p within radius may find anything on this graphic: false only when p
    // lies beyond the radius from every point the search looks at. The tape asks every inspected graphic
    // on each mouse move, so the reach is kept beside the bounds.
    bool tapeMayReach(platform::Point p, double radius) const;
    // The hidden bounds: the bounding-rectangle search looks nowhere else. Classes whose search looks
    // further, or whose bounds are not kept here, answer more.
    virtual TapeReach generateTapeReach() const { return tapeReachOfRect(hiddenBounds()); }
    // Drops the kept reach: the graphic's outline changed without its bounds being dropped.
    void dropTapeReach() const { tapeReachValid = false; }

    // Derived rectangles
    // The rect a clip or crop uses, and the rect align and distribute use.
    virtual platform::Rect contentBounds() const { return hiddenBounds(); }
    virtual platform::Rect alignmentBounds() const { return hiddenBounds(); }
    // Grown by the full line width when a line is drawn (exports and previews size by it).
    virtual platform::Rect exactBounds() const;
    // Shrunk by half the line width when a line is drawn (text inside a shape).
    platform::Rect interiorBounds() const;
    // What the view redraws when the graphic changes: the selected bounds while selected, else the
    // visible bounds.
    virtual platform::Rect drawingBounds() const;
    // The drawing bounds grown by the hit distance: a click outside cannot hit the graphic.
    virtual platform::Rect selectionBounds() const;

    // Centres and document units (through the layer's drawing scale; canvas units without a layer)
    virtual platform::Point nativeCenterGraphic() const;
    virtual platform::Point geometricCenterGraphic() const { return nativeCenterGraphic(); }
    platform::Point docCenterGraphic() const;
    platform::Rect docBounds() const;
    // Negative along an axis the drawing scale reverses.
    platform::Rect docBoundsSigned() const;

    // Translation, after the graphic has moved its own geometry by vector: caches and cached paths are
    // moved instead of regenerated.
    virtual void moveBoundsWithVector(platform::Point vector);
    virtual void moveBezPathForDrawingWithVector(platform::Point vector);

    // Outline paths
    // The rubber-band outline of the current visible bounds, generated when it is missing or empty; null
    // for a graphic that has no outline to offer (a path graphic of fewer than 2 elements).
    const platform::Ref<platform::BezierPath>& bezPathForRubberBandSelect() const;
    // The rect of the visible bounds, closed by its last line.
    virtual void generateBezPathForRubberbandSelect() const;
    void invalidateBezPathForRubberbandSelect() const;
    // A new path of the geometric bounds.
    virtual platform::Ref<platform::BezierPath> bezPathForDistribute() const;
    // The graphic's path; none in the base class.
    virtual platform::Ref<platform::BezierPath> bezPath() const;
    // The path as drawn (path graphics may add to it); the path itself in the base class.
    virtual platform::Ref<platform::BezierPath> bezPathForDrawing() const;
    // The path a gradient fill paints into.
    virtual platform::Ref<platform::BezierPath> bezPathForGradientFill() const;

protected:
    VLDGraphicGeometry();
    ~VLDGraphicGeometry();

    // What the generate operations of subclasses store: the rect, its cache marked valid.
    void cacheHiddenBounds(const platform::Rect& rect) const;
    void cacheVisibleBounds(const platform::Rect& rect) const;
    void cacheSelectedBounds(const platform::Rect& rect) const;
    // The cached rubber-band outline itself, for classes that build it from their own path in
    // generateBezPathForRubberbandSelect; they may empty it, replace it or leave it null.
    platform::Ref<platform::BezierPath>& rubberBandPathCache() const { return rubberBandPath; }
    // Takes other's bounds as valid caches, with a fresh empty outline and no drawing path (a graphic
    // taking another's base attributes).
    void takeGeometryFrom(const VLDGraphicGeometry& other);

private:
    friend class VLDBoundsIndex;

    // Tells the index that files this graphic by its visible bounds, if one does.
    void visibleBoundsDidChange() const {
        if (boundsWatcher)
            tellBoundsWatcher();
    }
    void tellBoundsWatcher() const;

    // This interface's graphic.
    VLDGraphic& ownerGraphic();
    const VLDGraphic& ownerGraphic() const;

    // Cached bounds and paths, regenerated by const getters; the flags sit together after them, so that
    // each does not take a word of its own in every graphic.
    mutable platform::Rect geometricBounds;
    mutable TapeReach tapeReachArea{};
    mutable platform::Rect paintedBounds;
    mutable platform::Rect redrawBounds;
    // The handles' reach the selected bounds were cached with, when a view's handles were there.
    mutable double redrawHandleWidth = 0;
    mutable platform::Ref<platform::BezierPath> rubberBandPath;
    mutable platform::Ref<platform::BezierPath> drawingPath;
    // The index that files this graphic (at most one; it holds the graphic while it does).
    VLDBoundsIndex* boundsWatcher = nullptr;
    std::uint32_t boundsWatchSlot = 0;
    mutable bool geometricBoundsValid = false;
    // Dropped with the hidden bounds.
    mutable bool tapeReachValid = false;
    mutable bool paintedBoundsValid = false;
    mutable bool redrawBoundsValid = false;
    bool drawingPathValid = false;
    mutable bool measuredSinceDropped = true;
    mutable bool redrawMeasuredWithHandles = false;
};
