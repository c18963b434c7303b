/*
 * Answers two kinds of question about graphics: which pages of the drawing they reach, and what
 * rectangle encloses them. The page questions fetch the graphics from the document's layers,
 * without guides, and compare bounds with pages; the rectangle questions work on the list the
 * caller passes. Rectangles are cut to the canvas unless the caller of hiddenBoundsForGraphics
 * declines it. Where painted bounds matter, a large list is measured on several threads before the
 * union is formed on the calling one.
 */
#include "document/VLDDocumentGraphicBounds.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/PlaneGeometry.h"
#include "model/VLDGraphic.h"
#include "shapes/PlainPaths.h"

#include "platform/Stretches.h"

#include <algorithm>
#include <array>

using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// Corners run around the rectangle from its minimum point: x 10 to 40 and y 20 to 60 give (10,20),
// (40,20), (40,60), (10,60).
std::array<Point, 4> cornersOf(const Rect& rect) {
    return {
        Point{platform::minX(rect), platform::minY(rect)}, Point{platform::maxX(rect), platform::minY(rect)},
        Point{platform::maxX(rect), platform::maxY(rect)}, Point{platform::minX(rect), platform::maxY(rect)}};
}

// Calls boundsOf once per graphic, in list order; an empty list gives a default Rect.
template <typename BoundsOf>
Rect unionOfBounds(const std::vector<Ref<VLDGraphic>>& graphics, BoundsOf boundsOf) {
    Rect united;
    for (const Ref<VLDGraphic>& graphic : graphics)
        united = unionRectAllowingEmpty(united, boundsOf(*graphic));
    return united;
}

// The painted bounds of a large drawing are the longest step before an export or a print draws it: those
// that can be are worked out side by side first, each graphic keeping its own, and the union then reads
// them back.
void measurePaintedBoundsSideBySide(const std::vector<Ref<VLDGraphic>>& graphics) {
    // Whole division: a list shorter than two full runs of kStretchedRunItems gives fewer than two
    // stretches, and the work is left to the later union. An empty list gives zero, so callers
    // need not test for it first.
    const std::size_t stretches =
        std::min(graphics.size() / platform::kStretchedRunItems, platform::stretchesForThisMachine());
    if (stretches < 2)
        return;
    platform::runOnStretchesOfItems(graphics.size(), stretches,
                                    [&graphics](std::size_t, std::size_t first, std::size_t last) {
                                        // The returned bounds are dropped on purpose, as the call
                                        // is made for the value the graphic keeps. Graphics that
                                        // fail measuredFromOwnGeometry are skipped here and
                                        // measured later on the calling thread.
                                        for (std::size_t i = first; i < last; ++i)
                                            if (measuredFromOwnGeometry(*graphics[i]))
                                                graphics[i]->visibleBounds();
                                    });
}

} // namespace

// A result, when there is one, holds at least one graphic, in the order the layers gave them; no
// value stands for none.
std::optional<std::vector<Ref<VLDGraphic>>>
VLDDocumentGraphicBounds::graphicsForPage(std::size_t index, Rect* pageBounds) const {
    const std::vector<Ref<VLDGraphic>> graphics =
        document.layerGraphics().graphicsForVisibleLayersIncludeGuides(false);
    if (graphics.empty())
        return std::nullopt;
    const Rect page = document.boundsOfPage(index);
    // Written before the page's graphics are sought, so the caller gets the page rectangle even
    // when none is found. It stays untouched only when the visible layers hold no graphics.
    if (pageBounds != nullptr)
        *pageBounds = page;
    std::vector<Ref<VLDGraphic>> touching;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const std::array<Point, 4> corners = cornersOf(graphic->visibleBounds());
        // One corner inside is enough: on a page from (0,0) to (600,800), bounds from (590,10) to
        // (700,50) count through the corner (590,10).
        if (std::any_of(corners.begin(), corners.end(),
                        [&](Point corner) { return platform::pointInRect(corner, page); }))
            touching.push_back(graphic);
    }
    if (touching.empty())
        return std::nullopt;
    return touching;
}

bool VLDDocumentGraphicBounds::moreThanOnePageWithVisibleGraphics() const {
    const VLDPagesSpec& pages = drawingPagesSpec(document);
    if (pages.pagesAcross() * pages.pagesDown() <= 1)
        return false;
    const std::vector<Ref<VLDGraphic>> graphics =
        document.layerGraphics().graphicsForVisibleLayersIncludeGuides(false);
    if (graphics.empty())
        return false;
    // Any graphic can supply the reference, since one differing corner proves a second page. With
    // graphics on pages 2, 2 and 3, the reference is 3 and the first corner tested already
    // differs. A single graphic lying across two pages gives true as well.
    const std::int64_t reference = document.pageNumberOfPoint(graphics.back()->visibleBounds().origin);
    for (const Ref<VLDGraphic>& graphic : graphics)
        for (Point corner : cornersOf(graphic->visibleBounds()))
            if (document.pageNumberOfPoint(corner) != reference)
                return true;
    return false;
}

// The result is the highest page number reached, not a count of occupied pages: a lone graphic on
// page 3 of 4 gives 3. It is at least 1, even for a drawing without graphics. Unlike the two
// methods above, it takes the graphics of unlocked layers and their hidden bounds.
std::int64_t VLDDocumentGraphicBounds::numberOfPagesWithGraphics() const {
    const VLDPagesSpec& pages = drawingPagesSpec(document);
    const std::int64_t count = pages.pagesAcross() * pages.pagesDown();
    if (count <= 1)
        return 1;
    std::int64_t highest = 1;
    for (const Ref<VLDGraphic>& graphic :
         document.layerGraphics().graphicsForAllInstantiatedUnlockedLayersIncludeGuides(false)) {
        const Rect bounds = graphic->hiddenBounds();
        highest =
            std::max({highest, document.pageNumberOfPoint(bounds.origin),
                      document.pageNumberOfPoint(Point{platform::maxX(bounds), platform::maxY(bounds)})});
        // The last page has been reached, so the remaining graphics need no look.
        if (highest >= count)
            break;
    }
    return highest;
}

// Union bounds

Rect VLDDocumentGraphicBounds::visibleBoundsForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    if (graphics.empty())
        return Rect{};
    measurePaintedBoundsSideBySide(graphics);
    const Rect canvas = platform::makeRect(0, 0, document.canvasSize().width, document.canvasSize().height);
    // Each graphic is cut to the canvas before it joins the union, so no part beyond the canvas
    // enters it; clippedUnion cuts only the finished union.
    const Rect united = unionOfBounds(graphics, [&](const VLDGraphic& graphic) {
        return platform::intersectionRect(graphic.visibleBounds(), canvas);
    });
    return platform::intersectionRect(united, canvas);
}

namespace {

// The member pointer chooses which bounds are united. On a 500 by 400 canvas, a union with x from
// -20 to 300 and y from 50 to 450 comes back as x 0 to 300 and y 50 to 400.
Rect clippedUnion(const VLDDocument& document, const std::vector<Ref<VLDGraphic>>& graphics,
                  Rect (VLDGraphic::*boundsOf)() const) {
    if (graphics.empty())
        return Rect{};
    const Rect united =
        unionOfBounds(graphics, [&](const VLDGraphic& graphic) { return (graphic.*boundsOf)(); });
    const Size canvas = document.canvasSize();
    return platform::intersectionRect(united, platform::makeRect(0, 0, canvas.width, canvas.height));
}

} // namespace

Rect VLDDocumentGraphicBounds::hiddenBoundsForGraphics(const std::vector<Ref<VLDGraphic>>& graphics,
                                                       bool intersectWithDocument) const {
    // Without the cut, the rectangle may have negative coordinates or reach past the canvas.
    if (!intersectWithDocument)
        return unionOfBounds(graphics, [](const VLDGraphic& graphic) { return graphic.hiddenBounds(); });
    return clippedUnion(document, graphics, &VLDGraphic::hiddenBounds);
}

Rect VLDDocumentGraphicBounds::hiddenBoundsForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    return hiddenBoundsForGraphics(graphics, true);
}

// Measures before uniting, as drawingBoundsForGraphics does; the hidden and exact forms go
// straight to the union.
Rect VLDDocumentGraphicBounds::selectedBoundsForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    measurePaintedBoundsSideBySide(graphics);
    return clippedUnion(document, graphics, &VLDGraphic::selectedBounds);
}

Rect VLDDocumentGraphicBounds::exactBoundsForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    return clippedUnion(document, graphics, &VLDGraphic::exactBounds);
}

Rect VLDDocumentGraphicBounds::drawingBoundsForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    measurePaintedBoundsSideBySide(graphics);
    return clippedUnion(document, graphics, &VLDGraphic::drawingBounds);
}
