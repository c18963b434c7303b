/*
 * Builds the folder outline as one run of cubics, and derives its snapping lines and natural size
 * from the same fixed proportions. The pieces start at the body's top left, go up round the tab,
 * along the body and back, then add the line under the tab.
 */
#include "shapes/chart/VLDFolderChart.h"

#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Appends the folder's pieces, each a cubic, from the path's current point.
class FolderPieces {
public:
    FolderPieces(BezierPath& path, Point start) : outline(path), from(start) { outline.moveTo(start); }

    // Straight, its controls at a third and two thirds of the way.
    void straight(Point to) {
        // Controls at even thirds make the cubic trace a straight line at even speed.
        outline.curveTo(to, from + (to - from) / 3, from + (to - from) * (2.0 / 3));
        // The next piece takes its controls from this end point, so it has to follow the path.
        from = to;
    }
    // Round about corner to to: both controls halfway between their ends and the corner.
    void round(Point corner, Point to) {
        outline.curveTo(to, (from + corner) / 2, (to + corner) / 2);
        from = to;
    }

private:
    BezierPath& outline;
    Point from;
};

} // namespace

Ref<VLDGraphic> VLDFolderChart::makeGraphicOfSameClass() const {
    return platform::make<VLDFolderChart>();
}

std::string VLDFolderChart::typeNameForMenu() {
    return localizedAppString("Folder");
}

void VLDFolderChart::bezCreateWithRect(const Rect& rect) {
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    // For a rect 200 wide and 100 high, t is 15, k is 3.75 and the tab ends 60 from the left.
    const double t = kTabHeight * h, k = t / 4, tab = x + kTabWidth * w;
    const Ref<BezierPath> outline = BezierPath::path();
    FolderPieces pieces(*outline, {x, y + t});
    pieces.straight({x, y + k});
    pieces.round({x, y}, {x + k, y});
    pieces.straight({tab - k, y});
    pieces.round({tab, y}, {tab, y + k});
    pieces.straight({tab, y + t - k});
    pieces.round({tab, y + t}, {tab + k, y + t});
    pieces.straight({x + w - k, y + t});
    pieces.round({x + w, y + t}, {x + w, y + t + k});
    pieces.straight({x + w, y + h});
    pieces.straight({x, y + h});
    pieces.straight({x, y + t});
    // The line under the tab.
    pieces.straight({tab + k, y + t});
    // Reversal is applied to the finished outline, so the pieces above are written for one
    // direction only.
    setBezPath(reversedPath() ? outline->reversedPath() : outline);
    setValidDefiningRect(rect);
}

void VLDFolderChart::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    if (index < 4) {
        boundsSnappingLineAtIndex(index, a, b);
        return;
    }
    const Rect s = snappingBounds();
    // With the top at 10 and a height of 200 the body starts at 40, where the outline puts it.
    const double body = s.origin.y + kTabHeight * s.size.height;
    if (index == 4) {
        *a = {s.origin.x + s.size.width, body};
        *b = {s.origin.x, body};
    } else {
        *a = {s.origin.x + kTabWidth * s.size.width, s.origin.y};
        *b = {s.origin.x + kTabWidth * s.size.width, body};
    }
}

PlistValue VLDFolderChart::naturalProperties() const {
    Rect natural = hiddenBounds();
    // Only the height follows the proportion: a folder 44 wide gets 34, with its origin and width
    // kept.
    natural.size.height = natural.size.width * kNaturalHeightPerWidth;
    return withBoundsProperty(VLDRectGraphic::naturalProperties(), natural);
}
