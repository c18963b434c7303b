/*
 * Draws a group's members as a run of shapes that change gradually from one member to the next.
 * drawWithRect takes the members in sorted order, turns each neighbouring pair into two segment
 * lists, and has blendFromPathSegs align them, choose a step count and paint the steps between.
 * The steps are kept in the interval's record and replayed on later draws. Both the sorted order
 * and the steps are caches filled by const methods, so the overrides that change members or their
 * looks drop them through clearCachedSortedArray, and new code that does so must too.
 */
#include "effects/VLDBlend.h"

#include "effects/BlendPanelHooks.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "effects/VLDBlendPath.h"
#include "effects/VLDBlendSpec.h"
#include "foundation/HookSlot.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorBlending.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/SegmentList.h"
#include "model/GraphicController.h"
#include "model/GraphicShadowCasting.h"
#include "model/GraphicView.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::GraphicsContext;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kBlendSpecKey = "BlendSpec";
// Lengths and length fractions at or below this count as none.
constexpr double kBlendTinyLength = 1e-5;
// Two break points closer than this fraction of the length are one.
constexpr double kBlendBreakMatch = 0.01;
// The walk stops once a segment ends this near the end.
constexpr double kBlendWalkEnd = 0.99;
// The unit of the automatic step count is at least this share of the half handle width.
constexpr double kBlendHandleUnitShare = 20;
// Points compared per segment pair for the greatest distance.
constexpr int kBlendDistancePrecision = 5;
// Stands in for the controller's minimum line width while the blend has no controller.
constexpr double kBlendGenerationMinLineWidth = 0.5;

// One infinite or undefined coordinate would spread through the distances into the step count and
// the interpolated paths. An empty list passes, so callers test for that themselves.
bool blendSegmentsFinite(const SegmentList& segments) {
    return std::all_of(segments.begin(), segments.end(), [](const Ref<VLDBezSegment>& segment) {
        return platform::isFinite(segment->start()) && platform::isFinite(segment->control1()) &&
               platform::isFinite(segment->control2()) && platform::isFinite(segment->end());
    });
}

// The list grows by one and the second half lands at index + 1, where the walk in alignSegments
// goes on.
void replaceBlendSegmentWithPair(SegmentList& segments, std::size_t index, const SegmentPair& pair) {
    segments[index] = pair[0];
    segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(index) + 1, pair[1]);
}

// The members' drawing path, when it has a segment to blend.
Ref<BezierPath> blendDrawablePath(const VLDGraphic& member) {
    // A null result makes drawWithRect leave the member out, so that its neighbours blend directly
    // with each other.
    if (!member.isBezierGraphic())
        return nullptr;
    Ref<BezierPath> path = member.bezPathForDrawing();
    return path && VLDBezSegment::numSegmentsForPath(path.get()) > 0 ? path : nullptr;
}

SegmentList blendSegmentsWithStart(const BezierPath& path, std::int64_t start) {
    return VLDBezSegment::segmentsWithControlsForPath(&path, static_cast<int>(start));
}

double blendLineWidthOf(const VLDGraphic& graphic) {
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    // A member without a style counts as width 0 in the automatic step count.
    return style ? style->lineWidth() : 0;
}

// The distances from c to the points of the member's drawing path: the mean, or the greatest.
double blendDistanceOfPathPoints(const VLDGraphic& member, Point c, bool greatest) {
    const Ref<BezierPath> path = member.bezPathForDrawing();
    if (!path)
        return 0;
    double sum = 0;
    double most = 0;
    int count = 0;
    for (int i = 0; i < path->elementCount(); ++i) {
        // A close brings no new point, so it is kept out of the count that the mean is divided by.
        if (path->elementAt(i) == platform::PathElement::closePath)
            continue;
        const double d = distanceBetweenPoints(path->elementEndPoint(i), c);
        sum += d;
        most = std::max(most, d);
        ++count;
    }
    // A path without measurable points would otherwise divide by zero.
    if (count == 0)
        return 0;
    return greatest ? most : sum / count;
}

// Ascending by key, keeping the painting order of equals.
template <typename Key> void sortBlendMembersByKey(std::vector<Ref<VLDGraphic>>& graphics, Key key) {
    // The key is worked out again for both sides of each comparison, so it must give the same
    // answer throughout the sort; the radial keys walk whole paths each time.
    std::stable_sort(
        graphics.begin(), graphics.end(),
        [&key](const Ref<VLDGraphic>& a, const Ref<VLDGraphic>& b) { return key(*a) < key(*b); });
}

HookSlot<BlendPanelHooks> blendPanelHooksInstalled;

} // namespace

void installBlendPanelHooks(BlendPanelHooks* hooks) {
    blendPanelHooksInstalled.install(hooks);
}

BlendPanelHooks* installedBlendPanelHooks() {
    return blendPanelHooksInstalled.installed();
}

VLDBlend::VLDBlend() : spec(VLDBlendSpec::init()), keptOrder(kBlendOrderNone) {}

VLDBlend::~VLDBlend() = default;

Ref<VLDGraphic> VLDBlend::makeGraphicOfSameClass() const {
    return platform::make<VLDBlend>();
}

std::string VLDBlend::typeNameForMenu() {
    return localizedAppString("Blend");
}

void VLDBlend::copyBlendInto(VLDBlend& copied) const {
    // The copy gets its own spec, so that editing its records leaves this blend alone.
    copied.spec = spec->copy();
    copied.clearCachedSortedArray();
}

Ref<VLDGraphic> VLDBlend::copy() const {
    Ref<VLDGraphic> copied = VLDGroup::copy();
    // The cast is unchecked: the group's copy must be a VLDBlend, the class makeGraphicOfSameClass
    // creates.
    copyBlendInto(static_cast<VLDBlend&>(*copied));
    return copied;
}

Ref<VLDGraphic> VLDBlend::copyIncludingConnections() const {
    Ref<VLDGraphic> copied = VLDGroup::copyIncludingConnections();
    copyBlendInto(static_cast<VLDBlend&>(*copied));
    return copied;
}

void VLDBlend::setBlendSpec(Ref<VLDBlendSpec> value) {
    // Null is ignored because the other methods dereference spec without a test.
    if (!value)
        return;
    spec = std::move(value);
    // The new spec may bring steps along. Without the flag clearBlendPathCache would return early
    // and leave them to be drawn.
    stepsKept = true;
    clearCachedSortedArray();
}

// Member order

std::vector<Ref<VLDGraphic>> VLDBlend::sortedBlendArray() const {
    const std::vector<Ref<VLDGraphic>>& members = groupArray();
    if (members.size() < 2)
        return members;
    const std::int32_t order = spec->blendOrder();
    // Painting order is the member list itself, so the sorted copy is dropped and its references
    // are released.
    if (order == kBlendOrderPainting) {
        sortedArray.clear();
        sortedArrayKept = false;
        return members;
    }
    // The size test notices members added or removed, but not one swapped or moved; those changes
    // must go through clearCachedSortedArray. kBlendOrderNone is not served from the cache.
    if (order == keptOrder && order != kBlendOrderNone && sortedArrayKept &&
        sortedArray.size() == members.size())
        return sortedArray;
    sortedArray = members;
    // The radial orders measure from the blend's own centre, fetched once before sorting.
    const Point c = nativeCenterGraphic();
    switch (order) {
    case kBlendOrderLeftEdges:
        sortBlendMembersByKey(sortedArray,
                              [](const VLDGraphic& g) { return platform::minX(g.hiddenBounds()); });
        break;
    case kBlendOrderCentersAcross:
        sortBlendMembersByKey(sortedArray,
                              [](const VLDGraphic& g) { return platform::midX(g.hiddenBounds()); });
        break;
    case kBlendOrderRightEdges:
        sortBlendMembersByKey(sortedArray,
                              [](const VLDGraphic& g) { return platform::maxX(g.hiddenBounds()); });
        break;
    case kBlendOrderTops:
        // The smallest y counts as the top here, unlike in window frames, where y grows upward.
        sortBlendMembersByKey(sortedArray,
                              [](const VLDGraphic& g) { return platform::minY(g.hiddenBounds()); });
        break;
    case kBlendOrderCentersDown:
        sortBlendMembersByKey(sortedArray,
                              [](const VLDGraphic& g) { return platform::midY(g.hiddenBounds()); });
        break;
    case kBlendOrderBottoms:
        sortBlendMembersByKey(sortedArray,
                              [](const VLDGraphic& g) { return platform::maxY(g.hiddenBounds()); });
        break;
    case kBlendOrderMinimumRadial:
        sortBlendMembersByKey(sortedArray, [c](const VLDGraphic& g) { return g.nearestDistanceToPoint(c); });
        break;
    case kBlendOrderAverageRadial:
        sortBlendMembersByKey(sortedArray,
                              [c](const VLDGraphic& g) { return blendDistanceOfPathPoints(g, c, false); });
        break;
    case kBlendOrderMaximumRadial:
        sortBlendMembersByKey(sortedArray,
                              [c](const VLDGraphic& g) { return blendDistanceOfPathPoints(g, c, true); });
        break;
    // An unknown order leaves the copy in painting order.
    default:
        break;
    }
    keptOrder = order;
    sortedArrayKept = true;
    return sortedArray;
}

VLDGraphic* VLDBlend::lastTickledGraphic() const {
    const std::vector<Ref<VLDGraphic>> sorted = sortedBlendArray();
    // The index counts in sorted order, so changing the order can make another member the current
    // one. The returned pointer is not owned; the group's own list keeps the member alive after
    // the local copy is gone.
    const std::uint64_t index = lastTickledMember();
    return index < sorted.size() ? sorted[index].get() : nullptr;
}

// Kept steps

void VLDBlend::clearBlendPathCache() const {
    // The flag spares a walk over the records when nothing is kept. Whoever stores steps in a
    // record must set it, or this return leaves stale steps in place.
    if (!stepsKept)
        return;
    stepsKept = false;
    for (const Ref<VLDBlendSpecRec>& rec : spec->blendSpecRecs())
        rec->setBlendPathCache(std::nullopt);
}

void VLDBlend::clearCachedSortedArray() const {
    // The steps go with the order, because an interval's steps belong to two members that were
    // neighbours in it.
    clearBlendPathCache();
    sortedArray.clear();
    sortedArrayKept = false;
}

void VLDBlend::moveBlendPathCacheWithVector(Point vector) {
    // Shifts the kept steps in place, which saves generating them again when nothing but the
    // position changed.
    for (const Ref<VLDBlendSpecRec>& rec : spec->blendSpecRecs())
        rec->moveBlendPathCacheWithVector(vector);
}

void VLDBlend::topUpRecords() const {
    std::vector<Ref<VLDBlendSpecRec>>& recs = spec->mutableBlendSpecRecs();
    // Brings the records up to one per member. Each new record is a separate copy of the master,
    // so it can be set on its own; surplus records are left alone.
    while (recs.size() < groupArray().size())
        recs.push_back(spec->masterBlendSpecRec() ? spec->masterBlendSpecRec()->copy()
                                                  : platform::make<VLDBlendSpecRec>());
}

// Member list changes

void VLDBlend::groupAddGraphic(const Ref<VLDGraphic>& graphic) {
    clearCachedSortedArray();
    VLDGroup::groupAddGraphic(graphic);
    topUpRecords();
}

void VLDBlend::groupAddGraphic(const Ref<VLDGraphic>& graphic, std::vector<Ref<VLDGraphic>>* added) {
    clearCachedSortedArray();
    VLDGroup::groupAddGraphic(graphic, added);
    topUpRecords();
}

void VLDBlend::groupInsertGraphic(const Ref<VLDGraphic>& graphic, std::size_t index) {
    clearCachedSortedArray();
    VLDGroup::groupInsertGraphic(graphic, index);
    std::vector<Ref<VLDBlendSpecRec>>& recs = spec->mutableBlendSpecRecs();
    // Room is made just ahead of the inserted member: with three members and three records,
    // inserting at index 2 puts a copy of the first record at position 1 and moves the later ones
    // up. If a third record was kept from an earlier removal, going from two members to three
    // finds enough records and uses that one again.
    if (groupArray().size() >= 3 && recs.size() < groupArray().size() && !recs.empty()) {
        const std::size_t at = std::min(index == 0 ? 0 : index - 1, recs.size());
        recs.insert(recs.begin() + static_cast<std::ptrdiff_t>(at), recs.front()->copy());
    }
    topUpRecords();
}

void VLDBlend::groupRemoveGraphicAtIndex(std::size_t index) {
    clearCachedSortedArray();
    VLDGroup::groupRemoveGraphicAtIndex(index);
    // Down to two members all records stay, so that the third's comes back with it.
    std::vector<Ref<VLDBlendSpecRec>>& recs = spec->mutableBlendSpecRecs();
    // The count is the one after removal: taking index 1 from four members leaves three and erases
    // record 1, while going from three to two erases nothing.
    if (groupArray().size() >= 3 && index < recs.size())
        recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(index));
}

// Changes

void VLDBlend::clearEffects() {
    clearCachedSortedArray();
    VLDGroup::clearEffects();
}

void VLDBlend::didChange() {
    // The caches go first, so that whatever the group does in response cannot read steps from
    // before the change.
    clearCachedSortedArray();
    VLDGroup::didChange();
}

void VLDBlend::didMoveWithVector(Point vector) {
    // While the bounds are not valid the move is not passed on at all, neither to the caches nor
    // to the group.
    if (!hiddenBoundsValid())
        return;
    clearCachedSortedArray();
    VLDGroup::didMoveWithVector(vector);
}

Ref<VLDGraphic> VLDBlend::flipWithFlipSpec(std::int32_t flipSpec) {
    clearCachedSortedArray();
    return VLDGroup::flipWithFlipSpec(flipSpec);
}

std::int64_t VLDBlend::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    clearCachedSortedArray();
    GraphicView* view = graphicView();
    // Invalidated before and after the resize, so that both the area the blend leaves and the one
    // it comes to cover are repainted.
    if (view)
        view->invalidateGraphic(*this);
    const std::int64_t result = VLDGroup::resizeByMovingKnob(knob, vector, modifierFlags);
    if (view)
        view->invalidateGraphic(*this);
    return result;
}

// Text flow

void VLDBlend::flowAroundGraphics(std::vector<Ref<VLDGraphic>>* graphics, const Rect& bounds,
                                  std::uint32_t textTag) {
    // This goes past VLDGroup to VLDGraphic, so the blend is handled as one graphic, not member by
    // member.
    VLDGraphic::flowAroundGraphics(graphics, bounds, textTag);
}

Ref<BezierPath> VLDBlend::flowAroundPathFilled(bool* filled) const {
    // Text flows around the full rectangle of the visible bounds, not the shapes in it. The caller
    // may pass null for filled.
    if (filled)
        *filled = true;
    return BezierPath::pathWithRect(visibleBounds());
}

// Attributes of the current member

Ref<const VLDGraphicStyle> VLDBlend::graphicStyle() const {
    // The blend answers with the current member's style, and null when the index points past the
    // members.
    const VLDGraphic* member = lastTickledGraphic();
    return member ? member->graphicStyle() : nullptr;
}

void VLDBlend::setGraphicStyle(Ref<const VLDGraphicStyle> value) {
    if (VLDGraphic* member = lastTickledGraphic()) {
        member->setGraphicStyle(std::move(value));
        // Colours and line width are fixed in the kept steps, so they must be generated again.
        // Without a current member the call does nothing.
        clearCachedSortedArray();
    }
}

bool VLDBlend::acceptsStyle() const {
    const VLDGraphic* member = lastTickledGraphic();
    return member && member->acceptsStyle();
}

bool VLDBlend::acceptsPattern() const {
    const VLDGraphic* member = lastTickledGraphic();
    return member && member->acceptsPattern();
}

bool VLDBlend::acceptsHatch() const {
    const VLDGraphic* member = lastTickledGraphic();
    return member && member->acceptsHatch();
}

Ref<const platform::Color> VLDBlend::graphicHandleColor() const {
    const GraphicController* controller = graphicController();
    // A blend without a controller is coloured as in a main window.
    return handleThemeColor(kUIColorBlendIndicator, !controller || controller->windowIsMain());
}

// Generation

void VLDBlend::failsafeShouldNeverHappenEvenupASegs(SegmentList& a, SegmentList& b) {
    // Evens the counts by dropping segments. A longer first list loses its end; a longer second
    // list loses segments just before its end and keeps its last one: with 2 against 4, index 1 is
    // erased twice, leaving the first and last of b. If either list is empty, both end empty.
    while (a.size() > b.size())
        a.pop_back();
    while (b.size() > a.size() && !a.empty())
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(a.size()) - 1);
    if (a.empty())
        b.clear();
}

// Cuts segments in place until both lists have the same count, with breaks at about the same share
// of the total length, so that segments can be paired by index.
void VLDBlend::alignSegments(SegmentList& a, SegmentList& b, const VLDBlendSpecRec& rec) {
    if (a.empty() || b.empty()) {
        failsafeShouldNeverHappenEvenupASegs(a, b);
        return;
    }
    // Equal counts already pair one to one; kBlendMatchAlong still asks for breaks matched by
    // length.
    if (a.size() == b.size() && rec.blendMatch() != kBlendMatchAlong)
        return;
    const double lengthA = totalLengthOfSegments(a);
    const double lengthB = totalLengthOfSegments(b);
    if (lengthA > kBlendTinyLength || lengthB > kBlendTinyLength) {
        // ca and cb are the shares of length covered before segment i, ea and eb those after it.
        // Take one line against two equal ones: ea = 1 and eb = 0.5, so the line is cut at (0.5 -
        // 0) / 1 = 0.5. On the next turn the counts agree and both ends reach 1, so the walk
        // stops.
        double ca = 0;
        double cb = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const double fa = lengthA > kBlendTinyLength ? a[i]->segmentLength() / lengthA : 0;
            const double fb = lengthB > kBlendTinyLength ? b[i]->segmentLength() / lengthB : 0;
            const double ea = ca + fa;
            const double eb = cb + fb;
            const bool sameCount = a.size() == b.size();
            if (sameCount && (ea >= kBlendWalkEnd || eb >= kBlendWalkEnd))
                break;
            if (fa > kBlendTinyLength && fb > kBlendTinyLength && std::fabs(ea - eb) > kBlendBreakMatch) {
                if (ea > eb) {
                    replaceBlendSegmentWithPair(a, i, a[i]->divideAtFraction((eb - ca) / fa));
                    // Both sides now end at the cut, so both go on from the same share.
                    ca = cb = eb;
                } else {
                    replaceBlendSegmentWithPair(b, i, b[i]->divideAtFraction((ea - cb) / fb));
                    ca = cb = ea;
                }
            } else if (!sameCount && i + 1 == std::min(a.size(), b.size())) {
                // The shorter list is at its last segment with no break to match. Halving it gives
                // the walk another turn, so the rest of the longer list still finds partners.
                SegmentList& shorter = a.size() < b.size() ? a : b;
                replaceBlendSegmentWithPair(shorter, i, shorter[i]->divideAtFraction(0.5));
            } else {
                // Breaks within 0.01 of each other, and segments of almost no length, are paired
                // uncut; each side keeps its own running share.
                ca = ea;
                cb = eb;
            }
        }
    }
    // Counts can still differ here, for instance when both lists have almost no length and the
    // walk was skipped.
    if (a.size() != b.size())
        failsafeShouldNeverHappenEvenupASegs(a, b);
}

Ref<BezierPath> VLDBlend::blendPathSegs(const SegmentList& a, const SegmentList& b, double fraction) {
    const std::size_t n = std::min(a.size(), b.size());
    if (n < 1)
        return nullptr;
    const Ref<BezierPath> path = BezierPath::path();
    // This is the one start point that is read. Later segments begin where the one before ended,
    // so the result is a single open run even if the lists had gaps.
    path->moveTo(platform::lerp(a[0]->start(), b[0]->start(), fraction));
    for (std::size_t i = 0; i < n; ++i) {
        const Point end = platform::lerp(a[i]->end(), b[i]->end(), fraction);
        // One curved partner is enough to make a curve; the straight one then contributes its
        // control points too, so the shape bends gradually.
        if (a[i]->curved() || b[i]->curved())
            path->curveTo(end, platform::lerp(a[i]->control1(), b[i]->control1(), fraction),
                          platform::lerp(a[i]->control2(), b[i]->control2(), fraction));
        else
            path->lineTo(end);
    }
    return path;
}

double VLDBlend::maxDistanceBetweenPathSegs(const SegmentList& a, const SegmentList& b) {
    double greatest = 0;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        greatest = std::max(greatest, a[i]->maxDistanceToSeg(*b[i], kBlendDistancePrecision));
    return greatest;
}

std::int64_t VLDBlend::nStepsWithPathSegs(const SegmentList& a, const SegmentList& b, const VLDGraphic& aPath,
                                          const VLDGraphic& bPath, const VLDBlendSpecRec& rec) const {
    const double width = (blendLineWidthOf(aPath) + blendLineWidthOf(bPath)) / 2;
    // One step per unit of distance: widths 1 and 3 give a unit of 2, and a greatest distance of
    // 100 gives 100 / 2 + 1 = 51 steps, if the cap allows. The handle share keeps very thin lines
    // from asking for huge counts.
    const double unit = std::max(width, graphicHalfHandleWidth() / kBlendHandleUnitShare);
    const double distance = maxDistanceBetweenPathSegs(a, b);
    const auto held = [](double count) -> std::int64_t {
        if (std::isnan(count) || count < 0)
            return 0;
        // Limited before the cast, because converting a double too large for the integer is
        // undefined.
        return static_cast<std::int64_t>(std::min(count, static_cast<double>(kMaxGeneratedSteps)));
    };
    // Without a unit (no width, no window) members that coincide need one step and others the most.
    const std::int64_t automatic = unit > 0       ? held(distance / unit + 1)
                                   : distance > 0 ? kMaxGeneratedSteps
                                                  : 1;
    switch (rec.blendSpacing()) {
    case kBlendSpacingAuto:
        return automatic;
    case kBlendSpacingManual:
        return rec.blendSteps();
    case kBlendSpacingSpace:
        // A share of the automatic count, rounded down: 51 steps at a fill fraction of 0.5 give
        // 25.
        return held(static_cast<double>(automatic) * rec.blendFillFraction());
    default:
        return 10;
    }
}

std::vector<Ref<VLDBlendPath>>
VLDBlend::blendFromPathSegs(GraphicsContext& context, SegmentList& a, SegmentList& b, const VLDGraphic& aPath,
                            const VLDGraphic& bPath, VLDBlendSpecRec& rec,
                            const VLDColorModification& colorModification) const {
    std::vector<Ref<VLDBlendPath>> steps;
    // The caller keeps even an empty result as the interval's steps, so a pair that cannot be
    // blended is not tried again until the caches are cleared.
    if (a.empty() || b.empty() || !blendSegmentsFinite(a) || !blendSegmentsFinite(b))
        return steps;
    const Ref<const VLDGraphicStyle> styleA = colorModification.modifyGraphicStyle(aPath.graphicStyle());
    const Ref<const VLDGraphicStyle> styleB = colorModification.modifyGraphicStyle(bPath.graphicStyle());
    if (!styleA || !styleB)
        return steps;
    const double widthA = styleA->lineWidth();
    const double widthB = styleB->lineWidth();
    const GraphicController* controller = graphicController();
    const double minWidth = controller ? controller->minLineWidth() : kBlendGenerationMinLineWidth;

    const Ref<const platform::Color> clear = platform::Color::clear();
    // A member that draws no fill or no line takes part with a clear colour, so the other member's
    // colour fades in or out along the steps.
    const auto colorOf = [&clear](bool draws, const Ref<const platform::Color>& color) {
        return draws && color ? color : clear;
    };
    const bool fills = styleA->drawsFill() || styleB->drawsFill();
    const bool lines = styleA->drawsLine() || styleB->drawsLine();
    const Ref<const platform::Color> fillA = colorOf(styleA->drawsFill(), styleA->fillColor());
    const Ref<const platform::Color> fillB = colorOf(styleB->drawsFill(), styleB->fillColor());
    const Ref<const platform::Color> lineA = colorOf(styleA->drawsLine(), styleA->lineColor());
    const Ref<const platform::Color> lineB = colorOf(styleB->drawsLine(), styleB->lineColor());

    // Must come before the count and the painting, since both pair the segments by index.
    alignSegments(a, b, rec);
    if (rec.blendSpacing() != kBlendSpacingManual) {
        // The count is written back into rec, which is the shared master when the scope covers all
        // intervals, so there it is worked out anew for each interval.
        rec.setBlendSteps(nStepsWithPathSegs(a, b, aPath, bPath, rec));
        BlendPanelHooks* panel = installedBlendPanelHooks();
        if (panel && rec.blendSpacing() == kBlendSpacingAuto)
            panel->syncIfNecessaryFromBlend(*this, rec);
    }
    const std::int64_t n = rec.blendSteps();
    if (n <= 0)
        return steps;
    // The cap keeps a very large manual count from reserving memory up front; it does not limit
    // the steps painted.
    steps.reserve(static_cast<std::size_t>(std::min(n, kMaxGeneratedSteps)));

    // The first step is the first member as drawn; a copy, so that drawing leaves the member's path alone.
    const Ref<BezierPath> first = aPath.bezPathForDrawing();
    Ref<BezierPath> path = first ? first->copy() : blendPathSegs(a, b, 0);
    const double increment = 1.0 / static_cast<double>(n);
    double fraction = 0;
    // With n = 4 the steps lie at 0, 0.25, 0.5 and 0.75. The second member itself is not painted
    // here: it opens the next interval, or drawWithRect adds it at the end.
    for (std::int64_t k = 0; k < n && path; ++k) {
        // What cannot be interpolated, such as the stroke position, comes from the nearer member;
        // exactly halfway counts as the second.
        const bool early = fraction < 0.5;
        const VLDGraphicStyle& style = early ? *styleA : *styleB;
        const std::int32_t position = style.strokePosition();
        style.applyStyleToBezier(*path, minWidth);
        // Set after the style is applied, so that the interpolated width is the one that stands.
        path->setLineWidth(widthA + (widthB - widthA) * fraction);
        const Ref<const platform::Color> line = lines ? blendColors(*lineA, *lineB, fraction) : nullptr;
        const Ref<const platform::Color> fill = fills ? blendColors(*fillA, *fillB, fraction) : nullptr;
        const Ref<VLDBlendPath> step = platform::make<VLDBlendPath>();
        // A back stroke goes under the fill and a front stroke over it, so the order of these
        // blocks matters. A style with another position paints no line in its step.
        if (line && position == kStrokePositionBack) {
            context.strokePath(*path, *line);
            step->setBlendLineColor(line);
        }
        if (fill) {
            context.fillPath(*path, *fill);
            step->setBlendFillColor(fill);
        }
        // The step holds this very path, not a copy, so the next turn must build a new one rather
        // than change it.
        step->setBlendPath(path);
        if (line && position == kStrokePositionFront) {
            context.strokePath(*path, *line);
            step->setBlendLineColor(line);
        }
        steps.push_back(step);
        fraction += increment;
        // The shape's fraction is taken from k each time, so the rounding that gathers in the
        // running sum for colours and width does not reach it.
        path = blendPathSegs(a, b, static_cast<double>(k + 1) / static_cast<double>(n));
    }
    return steps;
}

// Drawing

void VLDBlend::drawWithRect(GraphicsContext& context, const Rect& rect,
                            const VLDColorModification& colorModification, bool) const {
    std::vector<Ref<VLDGraphic>> drawable;
    for (const Ref<VLDGraphic>& member : sortedBlendArray())
        if (blendDrawablePath(*member))
            drawable.push_back(member);
    // A single drawable member paints nothing, as there is no interval.
    if (drawable.size() < 2)
        return;
    // Must run before the records are looked up. With a record per member, the steps land in the
    // interval's own record and not in the master that recAt falls back on.
    topUpRecords();
    const std::vector<Ref<VLDBlendSpecRec>>& recs = spec->blendSpecRecs();
    const Ref<VLDBlendSpecRec> master =
        spec->masterBlendSpecRec() ? spec->masterBlendSpecRec() : platform::make<VLDBlendSpecRec>();
    const bool all = spec->blendScope() == kBlendScopeAll;
    const auto recAt = [&](std::size_t i) { return i < recs.size() ? recs[i] : master; };

    bool generated = false;
    std::vector<Ref<VLDBlendPath>>* lastSteps = nullptr;
    // Each interval's second list, aligned in place, is the next interval's first.
    SegmentList segmentsA;
    for (std::size_t i = 0; i + 1 < drawable.size(); ++i) {
        VLDBlendSpecRec& rec = *recAt(i);
        // A replayed interval needs no segments, so they are built when the first interval without
        // steps comes up.
        if (rec.blendPathCache()) {
            rec.drawCacheWithRect(context, rect);
            continue;
        }
        if (segmentsA.empty())
            segmentsA = blendSegmentsWithStart(*blendDrawablePath(*drawable[i]), rec.blendStart());
        // Record i + 1 gives the starting point of member i + 1, while record i governs the
        // interval between the two.
        SegmentList segmentsB =
            blendSegmentsWithStart(*blendDrawablePath(*drawable[i + 1]), recAt(i + 1)->blendStart());
        // With the scope set to all, the master decides spacing and count, yet the steps are still
        // kept in the interval's own record.
        VLDBlendSpecRec& governing = all ? *master : rec;
        rec.setBlendPathCache(blendFromPathSegs(context, segmentsA, segmentsB, *drawable[i], *drawable[i + 1],
                                                governing, colorModification));
        // The automatic count worked out in the master is copied back, so the interval's own
        // record shows what was painted for it.
        if (all && master->blendSpacing() == kBlendSpacingAuto && rec.blendSpacing() == kBlendSpacingAuto)
            rec.setBlendSteps(master->blendSteps());
        // Points into this record's kept steps. Later turns write to other records, so it is still
        // valid when the last member is appended.
        lastSteps = &*rec.mutableBlendPathCache();
        // Without this, clearBlendPathCache would skip the steps just stored.
        stepsKept = true;
        generated = true;
        segmentsA = std::move(segmentsB);
    }

    // The last member on its own, unless the kept steps already drew it: they hold it once generated.
    if (!generated)
        return;
    const VLDGraphic& last = *drawable.back();
    const Ref<const VLDGraphicStyle> style = colorModification.modifyGraphicStyle(last.graphicStyle());
    const Ref<BezierPath> lastPath = blendDrawablePath(last);
    if (!style || !lastPath)
        return;
    // Applying the style changes the path, so a copy is painted and the member's own path is left
    // alone.
    const Ref<BezierPath> painted = lastPath->copy();
    style->applyStyleToBezier(*painted, graphicMinLineWidth(*this));
    const Ref<VLDBlendPath> step = platform::make<VLDBlendPath>();
    if (style->drawsFill() && style->fillColor()) {
        context.fillPath(*painted, *style->fillColor());
        step->setBlendFillColor(style->fillColor());
    }
    if (style->drawsLine() && style->lineColor()) {
        context.strokePath(*painted, *style->lineColor());
        step->setBlendLineColor(style->lineColor());
    }
    step->setBlendPath(painted);
    // Joined to the last generated interval, the closing shape is replayed with that interval's
    // steps on later draws.
    if (lastSteps)
        lastSteps->push_back(step);
}

// Stored form

std::span<const VLDStoredField<VLDBlend>> VLDBlend::storedFields() {
    using Field = VLDStoredField<VLDBlend>;
    // Reading, writing and the key test share this table, so a further stored member needs just a
    // row here.
    static constexpr Field table[] = {
        Field::held<&VLDBlend::spec, true>(kBlendSpecKey),
    };
    return table;
}

bool VLDBlend::readsStoredKey(std::string_view key) const {
    return storedFieldsHoldKey<VLDBlend>(storedFields(), key) || VLDGroup::readsStoredKey(key);
}

PlistValue VLDBlend::propertyListRepresentation() const {
    PlistValue written = VLDGroup::propertyListRepresentation();
    // If the group's form is not a dictionary it is returned as it is, without the spec.
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDBlend::loadPropertyListRepresentation(const PlistValue& list) {
    VLDGroup::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
    // Cleared last, because both the members and the spec that the caches depend on have just been
    // loaded.
    clearCachedSortedArray();
}
