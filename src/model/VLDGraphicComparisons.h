#pragma once

#include "platform/Geometry.h"

class VLDGraphic;

// The comparisons that sort graphics: -1 when this graphic sorts first, 1 when other does, 0 when
// neither. All read the geometric bounds (y grows downward); the page forms ask the graphic's document
// which page holds a point. See VLDGraphicOrder.h for sorting with them. VLDGraphic is the one class
// built on this interface; it holds no state and adds nothing to a graphic's size. Main thread only.
class VLDGraphicComparisons {
public:
    VLDGraphicComparisons(const VLDGraphicComparisons&) = delete;
    VLDGraphicComparisons& operator=(const VLDGraphicComparisons&) = delete;

    // Edges and centres.
    int compareLeftEdges(const VLDGraphic& other) const;
    int compareCentersAcross(const VLDGraphic& other) const;
    int compareRightEdges(const VLDGraphic& other) const;
    int compareTops(const VLDGraphic& other) const;
    int compareCentersDown(const VLDGraphic& other) const;
    int compareBottoms(const VLDGraphic& other) const;
    // The same, after the pages that hold a point of each: every graphic of a lower page first.
    int compareLeftEdgesByPage(const VLDGraphic& other) const;
    int compareCentersAcrossByPage(const VLDGraphic& other) const;
    int compareRightEdgesByPage(const VLDGraphic& other) const;
    int compareTopsByPage(const VLDGraphic& other) const;
    int compareCentersDownByPage(const VLDGraphic& other) const;
    int compareBottomsByPage(const VLDGraphic& other) const;
    // Broad forms order graphics that share a column (or a row) by the other axis, as one reads them.
    // They are not orderings in the strict sense (the overlap test is one-sided and does not carry over
    // from pair to pair), so sort with them only through sortGraphics.
    int broadCompareLeftEdges(const VLDGraphic& other) const;
    int broadCompareCentersAcross(const VLDGraphic& other) const;
    int broadCompareRightEdges(const VLDGraphic& other) const;
    int broadCompareTops(const VLDGraphic& other) const;
    int broadCompareCentersDown(const VLDGraphic& other) const;
    int broadCompareBottoms(const VLDGraphic& other) const;
    int broadCompareLeftEdgesByPage(const VLDGraphic& other) const;
    int broadCompareCentersAcrossByPage(const VLDGraphic& other) const;
    int broadCompareRightEdgesByPage(const VLDGraphic& other) const;
    int broadCompareTopsByPage(const VLDGraphic& other) const;
    int broadCompareCentersDownByPage(const VLDGraphic& other) const;
    int broadCompareBottomsByPage(const VLDGraphic& other) const;
    // Painting order: graphics of a layer further down the document's list of layers first (a layer
    // outside the list counts as furthest down), then by their index in their layer (none last).
    int comparePaintingOrder(const VLDGraphic& other) const;
    // Pages of the geometric origins first.
    int comparePaintingOrderByPage(const VLDGraphic& other) const;
    // By tops, then left edges, when the pages are numbered across first; else the other way round.
    int compareOriginsOnDocument(const VLDGraphic& other) const;
    // -1, 0 or 1 as ours is smaller, equal or larger; values that are not numbers sort after every number.
    static int compareOurs(double ours, double others);
    // Distance to a point: -1 when a is nearer, 1 when b is, 0 for equal distances. With point, each
    // graphic's nearestDistanceToPoint; without, the distances computeDistanceToPoint kept.
    static int compareGraphicsByDistanceToPoint(const VLDGraphic& a, const VLDGraphic& b,
                                                const platform::Point* point);
    // Whether a's left or right edge lies within b's horizontal extent (ends included); a reaching beyond
    // both sides of b does not overlap it.
    static bool xOverlapWithRect(const platform::Rect& a, const platform::Rect& b);
    static bool yOverlapWithRect(const platform::Rect& a, const platform::Rect& b);

protected:
    VLDGraphicComparisons() = default;
    ~VLDGraphicComparisons() = default;

private:
    // This interface's graphic.
    const VLDGraphic& ownerGraphic() const;
};
