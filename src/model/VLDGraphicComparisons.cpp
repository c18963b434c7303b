/*
 * Decides which of two graphics comes first by position, page, painting order or distance. The
 * edge and centre comparisons read numbers from hiddenBounds() through measure and end in
 * compareOurs, which fixes the result to -1, 0 or 1. The page forms ask comparePages first and go
 * on to the plain, broad or painting rule only on a 0. The broad rules are data in BroadRule
 * constants, so the edge and centre member functions are thin wrappers that pick a constant or a
 * Measure.
 */
#include "model/VLDGraphicComparisons.h"

#include "model/VLDGraphic.h"
#include "model/VLDGraphicOrder.h"

#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// The values of a geometric bounds rect that graphics are sorted by (y grows downward).
enum class Measure { left, centerAcross, right, top, centerDown, bottom };

// Origin 10 and width 40 give left 10, centerAcross 30 and right 50. The last return is reached
// only for a value outside the enumeration.
double measure(const Rect& r, Measure m) {
    switch (m) {
    case Measure::left:
        return r.origin.x;
    case Measure::centerAcross:
        return r.origin.x + r.size.width / 2;
    case Measure::right:
        return r.origin.x + r.size.width;
    case Measure::top:
        return r.origin.y;
    case Measure::centerDown:
        return r.origin.y + r.size.height / 2;
    case Measure::bottom:
        return r.origin.y + r.size.height;
    }
    return 0;
}

// The point of a rect whose page decides first.
struct PagePoint {
    Measure x;
    Measure y;
};

// The overlap test picks which of two values a broad comparison compares.
struct BroadRule {
    // True tests for overlap in x, false in y. In the constants below, otherwise lies on the
    // tested axis and overlapping on the other one, so graphics that share a column are ordered
    // down it.
    bool horizontal;
    Measure overlapping;
    Measure otherwise;
    PagePoint page;
};

// In these constants the page point is made of the rule's own two measures, so pages are judged by
// the same corner or centre that the comparison uses.
constexpr BroadRule kBroadLeftEdges{true, Measure::top, Measure::left, {Measure::left, Measure::top}};
constexpr BroadRule kBroadCentersAcross{
    true, Measure::centerDown, Measure::centerAcross, {Measure::centerAcross, Measure::centerDown}};
constexpr BroadRule kBroadRightEdges{
    true, Measure::bottom, Measure::right, {Measure::right, Measure::bottom}};
constexpr BroadRule kBroadTops{false, Measure::left, Measure::top, {Measure::left, Measure::top}};
constexpr BroadRule kBroadCentersDown{
    false, Measure::centerAcross, Measure::centerDown, {Measure::centerAcross, Measure::centerDown}};
constexpr BroadRule kBroadBottoms{false, Measure::right, Measure::bottom, {Measure::right, Measure::bottom}};

int comparePlain(const VLDGraphic& ours, const VLDGraphic& others, Measure m) {
    return VLDGraphic::compareOurs(measure(ours.hiddenBounds(), m), measure(others.hiddenBounds(), m));
}

// With kBroadLeftEdges, let r span x 0 to 50 at top 100 and o span x 40 to 90 at top 20. The right
// edge 50 lies within o, so the tops decide: 100 against 20 gives 1 and o sorts first. With o
// starting at x 60 there is no overlap, and lefts 0 against 60 give -1.
int compareBroad(const VLDGraphic& ours, const VLDGraphic& others, const BroadRule& rule) {
    const Rect r = ours.hiddenBounds();
    const Rect o = others.hiddenBounds();
    const bool overlap =
        rule.horizontal ? VLDGraphic::xOverlapWithRect(r, o) : VLDGraphic::yOverlapWithRect(r, o);
    const Measure m = overlap ? rule.overlapping : rule.otherwise;
    return VLDGraphic::compareOurs(measure(r, m), measure(o, m));
}

// -1 or 1 when the page points of the two graphics lie on different pages of the receiver's document;
// 0 when they share a page (or there is no document to tell pages apart).
int comparePages(const VLDGraphic& ours, const VLDGraphic& others, PagePoint at) {
    const GraphicDocument* document = ours.graphicDocument();
    if (!document)
        return 0;
    const Rect r = ours.hiddenBounds();
    const Rect o = others.hiddenBounds();
    // Both points are looked up in the receiver's document, even if other belongs to another one,
    // so the page numbers share one numbering.
    const std::int64_t ourPage = document->pageNumberOfPoint({measure(r, at.x), measure(r, at.y)});
    const std::int64_t otherPage = document->pageNumberOfPoint({measure(o, at.x), measure(o, at.y)});
    if (ourPage == otherPage)
        return 0;
    return ourPage < otherPage ? -1 : 1;
}

// A page difference settles the order however the edges lie: a graphic on page 1 at x 500 sorts
// before one on page 2 at x 10.
int comparePlainByPage(const VLDGraphic& ours, const VLDGraphic& others, Measure m, PagePoint at) {
    const int pages = comparePages(ours, others, at);
    return pages != 0 ? pages : comparePlain(ours, others, m);
}

int compareBroadByPage(const VLDGraphic& ours, const VLDGraphic& others, const BroadRule& rule) {
    const int pages = comparePages(ours, others, rule.page);
    return pages != 0 ? pages : compareBroad(ours, others, rule);
}

// The position of graphic's layer in the receiver's document; kNotFound outside a listed layer.
std::size_t layerPosition(const VLDGraphic& receiver, const VLDGraphic& graphic) {
    // comparePaintingOrder looks up both graphics through the receiver, so the positions refer to
    // one list. With no receiver document both are kNotFound, and the index in the layer decides.
    const GraphicDocument* document = receiver.graphicDocument();
    if (!document || !graphic.graphicLayer())
        return platform::kNotFound;
    return document->indexOfLayer(graphic.graphicLayer());
}

// The ends count, so an edge at 50 is within an extent of 50 to 90. A value that is not a number,
// or a negative length, never matches.
bool withinExtent(double edge, double start, double length) {
    return start <= edge && edge <= start + length;
}

} // namespace

// VLDGraphic is the one class built on this interface.
const VLDGraphic& VLDGraphicComparisons::ownerGraphic() const {
    // The downcast is unchecked, so an object of any other derived class would be read as a
    // graphic it is not.
    return static_cast<const VLDGraphic&>(*this);
}

int VLDGraphicComparisons::compareOurs(double ours, double others) {
    // Not-a-number sorts after every number and equal to itself, so sorts never see a value that
    // is neither smaller, larger nor equal to the rest.
    const bool oursNaN = std::isnan(ours), othersNaN = std::isnan(others);
    // This test must come first: < and > are both false for not-a-number, so the code below would
    // call it equal to everything.
    if (oursNaN || othersNaN)
        return oursNaN == othersNaN ? 0 : (oursNaN ? 1 : -1);
    if (ours < others)
        return -1;
    return ours > others ? 1 : 0;
}

int VLDGraphicComparisons::compareGraphicsByDistanceToPoint(const VLDGraphic& a, const VLDGraphic& b,
                                                            const Point* point) {
    // Without a point, both graphics must already hold distances computed for the same point, or
    // the two numbers do not compare.
    if (point)
        return compareOurs(a.nearestDistanceToPoint(*point), b.nearestDistanceToPoint(*point));
    return compareOurs(a.reportDistanceToPoint(), b.reportDistanceToPoint());
}

// Swapping the arguments can change the answer: a from 0 to 100 against b from 40 to 60 gives
// false, as 0 and 100 both lie outside b, while the reverse gives true.
bool VLDGraphicComparisons::xOverlapWithRect(const Rect& a, const Rect& b) {
    return withinExtent(a.origin.x, b.origin.x, b.size.width) ||
           withinExtent(a.origin.x + a.size.width, b.origin.x, b.size.width);
}

bool VLDGraphicComparisons::yOverlapWithRect(const Rect& a, const Rect& b) {
    return withinExtent(a.origin.y, b.origin.y, b.size.height) ||
           withinExtent(a.origin.y + a.size.height, b.origin.y, b.size.height);
}

// The six plain forms reduce each graphic to one number, which is what lets plainComparisonValues
// stand in for them.
int VLDGraphicComparisons::compareLeftEdges(const VLDGraphic& other) const {
    return comparePlain(ownerGraphic(), other, Measure::left);
}

int VLDGraphicComparisons::compareCentersAcross(const VLDGraphic& other) const {
    return comparePlain(ownerGraphic(), other, Measure::centerAcross);
}

int VLDGraphicComparisons::compareRightEdges(const VLDGraphic& other) const {
    return comparePlain(ownerGraphic(), other, Measure::right);
}

int VLDGraphicComparisons::compareTops(const VLDGraphic& other) const {
    return comparePlain(ownerGraphic(), other, Measure::top);
}

int VLDGraphicComparisons::compareCentersDown(const VLDGraphic& other) const {
    return comparePlain(ownerGraphic(), other, Measure::centerDown);
}

int VLDGraphicComparisons::compareBottoms(const VLDGraphic& other) const {
    return comparePlain(ownerGraphic(), other, Measure::bottom);
}

// The page is judged at the measured edge and the vertical centre, while the broad form uses the
// top corner. A graphic that straddles two pages can therefore count for different pages in the
// two forms.
int VLDGraphicComparisons::compareLeftEdgesByPage(const VLDGraphic& other) const {
    return comparePlainByPage(ownerGraphic(), other, Measure::left, {Measure::left, Measure::centerDown});
}

int VLDGraphicComparisons::compareCentersAcrossByPage(const VLDGraphic& other) const {
    return comparePlainByPage(ownerGraphic(), other, Measure::centerAcross,
                              {Measure::centerAcross, Measure::centerDown});
}

int VLDGraphicComparisons::compareRightEdgesByPage(const VLDGraphic& other) const {
    return comparePlainByPage(ownerGraphic(), other, Measure::right, {Measure::right, Measure::centerDown});
}

// The down measures take their page at the centre across and the measured height.
int VLDGraphicComparisons::compareTopsByPage(const VLDGraphic& other) const {
    return comparePlainByPage(ownerGraphic(), other, Measure::top, {Measure::centerAcross, Measure::top});
}

int VLDGraphicComparisons::compareCentersDownByPage(const VLDGraphic& other) const {
    return comparePlainByPage(ownerGraphic(), other, Measure::centerDown,
                              {Measure::centerAcross, Measure::centerDown});
}

int VLDGraphicComparisons::compareBottomsByPage(const VLDGraphic& other) const {
    return comparePlainByPage(ownerGraphic(), other, Measure::bottom,
                              {Measure::centerAcross, Measure::bottom});
}

// Swapping the two graphics need not just flip the sign, because the overlap test may answer
// differently.
int VLDGraphicComparisons::broadCompareLeftEdges(const VLDGraphic& other) const {
    return compareBroad(ownerGraphic(), other, kBroadLeftEdges);
}

int VLDGraphicComparisons::broadCompareCentersAcross(const VLDGraphic& other) const {
    return compareBroad(ownerGraphic(), other, kBroadCentersAcross);
}

int VLDGraphicComparisons::broadCompareRightEdges(const VLDGraphic& other) const {
    return compareBroad(ownerGraphic(), other, kBroadRightEdges);
}

int VLDGraphicComparisons::broadCompareTops(const VLDGraphic& other) const {
    return compareBroad(ownerGraphic(), other, kBroadTops);
}

int VLDGraphicComparisons::broadCompareCentersDown(const VLDGraphic& other) const {
    return compareBroad(ownerGraphic(), other, kBroadCentersDown);
}

int VLDGraphicComparisons::broadCompareBottoms(const VLDGraphic& other) const {
    return compareBroad(ownerGraphic(), other, kBroadBottoms);
}

int VLDGraphicComparisons::broadCompareLeftEdgesByPage(const VLDGraphic& other) const {
    return compareBroadByPage(ownerGraphic(), other, kBroadLeftEdges);
}

int VLDGraphicComparisons::broadCompareCentersAcrossByPage(const VLDGraphic& other) const {
    return compareBroadByPage(ownerGraphic(), other, kBroadCentersAcross);
}

int VLDGraphicComparisons::broadCompareRightEdgesByPage(const VLDGraphic& other) const {
    return compareBroadByPage(ownerGraphic(), other, kBroadRightEdges);
}

int VLDGraphicComparisons::broadCompareTopsByPage(const VLDGraphic& other) const {
    return compareBroadByPage(ownerGraphic(), other, kBroadTops);
}

int VLDGraphicComparisons::broadCompareCentersDownByPage(const VLDGraphic& other) const {
    return compareBroadByPage(ownerGraphic(), other, kBroadCentersDown);
}

int VLDGraphicComparisons::broadCompareBottomsByPage(const VLDGraphic& other) const {
    return compareBroadByPage(ownerGraphic(), other, kBroadBottoms);
}

int VLDGraphicComparisons::comparePaintingOrder(const VLDGraphic& other) const {
    if (&other == &ownerGraphic())
        return 0;
    // A lexicographic key, so that sorting sees a strict ordering: the layer's position first (further
    // down the list first; kNotFound, a layer outside the list, is the largest), then the index in the
    // layer (kNotFound last). Equal keys rank equal, also for two graphics claiming one index.
    const std::size_t ourLayer = layerPosition(ownerGraphic(), ownerGraphic());
    const std::size_t otherLayer = layerPosition(ownerGraphic(), other);
    // The larger position sorts first: layer 3 gives -1 against layer 1.
    if (ourLayer != otherLayer)
        return ourLayer > otherLayer ? -1 : 1;
    // Reached only for equal positions, which includes two different layers that are both outside
    // the list.
    const std::size_t ourIndex = ownerGraphic().graphicLayerIndex();
    const std::size_t otherIndex = other.graphicLayerIndex();
    if (ourIndex == otherIndex)
        return 0;
    return ourIndex < otherIndex ? -1 : 1;
}

int VLDGraphicComparisons::comparePaintingOrderByPage(const VLDGraphic& other) const {
    const int pages = comparePages(ownerGraphic(), other, {Measure::left, Measure::top});
    return pages != 0 ? pages : comparePaintingOrder(other);
}

int VLDGraphicComparisons::compareOriginsOnDocument(const VLDGraphic& other) const {
    const GraphicDocument* document = ownerGraphic().graphicDocument();
    // Without a document the left edges lead. With numbering across first, tops 10 and 10 tie, so
    // lefts 5 and 30 decide and give -1.
    if (document && document->numberAcrossFirst()) {
        const int tops = compareTops(other);
        return tops != 0 ? tops : compareLeftEdges(other);
    }
    const int lefts = compareLeftEdges(other);
    return lefts != 0 ? lefts : compareTops(other);
}

// Lets a caller fetch once the number each graphic is compared by, instead of reading bounds for
// each pair. The values follow the order of graphics and must be compared with compareOurs to keep
// not-a-number last. A null values only asks whether the comparison is a plain one.
bool plainComparisonValues(GraphicComparison comparison, const std::vector<platform::Ref<VLDGraphic>>& graphics,
                           std::vector<double>* values) {
    struct PlainKey {
        GraphicComparison comparison;
        Measure measured;
    };
    // Each pair must repeat the Measure that the member function passes to comparePlain; otherwise
    // sorting by these values would differ from sorting by the comparison.
    const PlainKey keys[] = {
        {&VLDGraphic::compareLeftEdges, Measure::left},   {&VLDGraphic::compareCentersAcross, Measure::centerAcross},
        {&VLDGraphic::compareRightEdges, Measure::right}, {&VLDGraphic::compareTops, Measure::top},
        {&VLDGraphic::compareCentersDown, Measure::centerDown}, {&VLDGraphic::compareBottoms, Measure::bottom},
    };
    for (const PlainKey& key : keys) {
        if (key.comparison != comparison)
            continue;
        if (values) {
            values->clear();
            values->reserve(graphics.size());
            for (const platform::Ref<VLDGraphic>& graphic : graphics)
                values->push_back(measure(graphic->hiddenBounds(), key.measured));
        }
        return true;
    }
    // Page, broad and painting comparisons end here, as no single measure stands for them; values
    // is left untouched.
    return false;
}
