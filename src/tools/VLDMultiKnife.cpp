/*
 * Finds, refines and draws the marks where one knife line crosses the graphics under test. A
 * search fills the mark list, checkForCutVertex may then pull marks of different graphics onto a
 * shared crossing, and prepForCutMark copies one mark into the single cut of the base knife. Once
 * that graphic is cut, finishCutMarkWithNewGraphics searches the pieces and offers what it finds
 * to the marks already in the list, which gains no entries by this. The mark list and the focus
 * index are the shared state, so a mark must be in focus before pieces are handed in.
 */
#include "tools/VLDMultiKnife.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDIntersect.h"
#include "model/VLDGraphic.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Marks are drawn at this share of a half handle.
constexpr double kMarkLineShare = 0.4;
// A refined mark that moved further than this needs its bounds drawn anew.
constexpr double kMarkMovedFar = 1.0;
// The merge passes: first marks found almost exactly where the waiting ones lie, then within a half
// handle, then within four.
constexpr double kMergeExactDistance = 0.005;
// A factor, not a distance: with a half handle of 3 the last pass works with 12.
constexpr double kMergeWideHalfHandles = 4;

struct MarkColors {
    Ref<const platform::Color> line;
    Ref<const platform::Color> fill;
};

// The vertex test comes first, so a mark that has both a vertex and the intersection flag is drawn
// in the vertex colours. The colour sets are static, which keeps the returned reference valid
// after the call.
const MarkColors& markColorsFor(const VLDCutMark& mark) {
    static const MarkColors plain{platform::Color::calibratedRGB(0.9375, 0.1171875, 0.1171875, 1.0),
                                  platform::Color::calibratedRGB(0.9375, 0.1171875, 0.1171875, 0.4)};
    static const MarkColors vertex{platform::Color::calibratedRGB(0.1171875, 0.1171875, 0.99609375, 1.0),
                                   platform::Color::calibratedRGB(0.1171875, 0.1171875, 0.99609375, 0.4)};
    static const MarkColors crossing{platform::Color::calibratedRGB(0.0390625, 0.83984375, 0.0390625, 1.0),
                                     platform::Color::calibratedRGB(0.0390625, 0.83984375, 0.0390625, 0.4)};
    if (mark.cutVertex() != -1)
        return vertex;
    return mark.intersectMark() ? crossing : plain;
}

// What a refinement may have to take back.
struct SavedCut {
    Point point;
    std::int64_t segment;
    double u;
    std::int64_t vertex;

    // The intersection flag is not saved: restore is called only when neither mark of the pair
    // carries it.
    explicit SavedCut(const VLDCutMark& mark)
        : point(mark.cutPoint()), segment(mark.cutSegment()), u(mark.uCut()), vertex(mark.cutVertex()) {}
    void restore(VLDCutMark& mark) const {
        mark.setCutPoint(point);
        mark.setCutSegment(segment);
        mark.setUCut(u);
        mark.setCutVertex(vertex);
    }
};

} // namespace

VLDMultiKnife::VLDMultiKnife(Point point, VLDDocumentView* view) : VLDKnife(point, view) {}

// The marks are copied one by one, so that the two knives do not share mark objects. Order and
// count stay the same, which keeps the copied focus index pointing at the matching mark. The
// source must be another knife, since this list is emptied before the other is read.
void VLDMultiKnife::copyMultiKnifeState(const VLDMultiKnife& other) {
    copyKnifeState(other);
    marks.clear();
    for (const Ref<VLDCutMark>& mark : other.marks)
        marks.push_back(mark->copy());
    focus = other.focus;
}

GraphicKnife::Copy VLDMultiKnife::copyKnife() const {
    const Ref<VLDMultiKnife> copied = platform::make<VLDMultiKnife>(knifeStartPoint(), documentView());
    copied->copyMultiKnifeState(*this);
    return {copied, copied.get()};
}

void VLDMultiKnife::runIntersectCheck() {
    runIntersectCheckRecut(false);
}

void VLDMultiKnife::recut() {
    runIntersectCheckRecut(true);
}

void VLDMultiKnife::runIntersectCheckRecut(bool recutting) {
    const Ref<VLDIntersect> intersector = platform::make<VLDIntersect>();
    // A recut keeps the list, because the marks in it are what the new crossings are merged into.
    if (!recutting)
        marks.clear();
    intersector->setIntersectLine(*knifeLinePath());
    // Every tested graphic, without stopping at the first crossing.
    for (const Ref<VLDGraphic>& graphic : graphicsForKnife()) {
        // The bounds test comes before the path is asked for, so graphics away from the line cost
        // little. A graphic without a path is passed over as well.
        if (!intersectsBoundsOfGraphic(*graphic))
            continue;
        if (const Ref<platform::BezierPath> path = graphic->bezPath())
            multiIntersect(*intersector, *graphic, *path, recutting);
    }
}

void VLDMultiKnife::multiIntersect(VLDIntersect& intersector, VLDGraphic& graphic,
                                   const platform::BezierPath& path, bool recutting) {
    // Index i stands for the segment that ends at element i + 1: a path of 5 elements is tried at
    // 0 to 3, and one with fewer than two elements not at all.
    for (int i = 0; i + 1 < path.elementCount(); ++i) {
        Ref<VLDCutMark> mark = VLDCutMark::intersectsWithVLDBezier(intersector, graphic, i);
        if (!mark)
            continue;
        if (flags() & platform::kShiftKeyFlag) {
            // The even cut moves the point only; the parameter stays the crossing's.
            intersector.adjustToEvenCutWithPath(path, i);
            // The adjusted point is read back from the intersector, which the next segment uses
            // again, so it has to be taken now.
            mark->setCutPoint(intersector.intersection());
        }
        // Each new mark is offered alone, so the need for a wider pass is decided for that mark by
        // itself.
        if (recutting)
            mergeNewCutMarks({mark});
        else
            marks.push_back(std::move(mark));
    }
}

// The two modifier keys act independently: Option leaves out the base knife's vertex test but
// still lets the crossing refinement run, and Command does the reverse.
void VLDMultiKnife::checkForCutVertex() {
    if (!(flags() & platform::kOptionKeyFlag))
        VLDKnife::checkForCutVertex();
    if (flags() & platform::kCommandKeyFlag || marks.size() < 2)
        return;
    // Comparing with the first mark is enough: if no mark differs from it, all lie on one graphic
    // and no pair could qualify.
    const VLDGraphic* first = marks.front()->graphicToCut();
    if (std::any_of(marks.begin(), marks.end(),
                    [first](const Ref<VLDCutMark>& mark) { return mark->graphicToCut() != first; }))
        checkForCutIntersections();
}

// Tries each pair once, the earlier mark against the later ones. Marks that already sit on a
// vertex stay where they are. With a snap distance of 6, marks 5 apart are tried and marks exactly
// 6 apart are not.
void VLDMultiKnife::checkForCutIntersections() {
    const double reach = snapDistance();
    for (std::size_t q = 0; q < marks.size(); ++q) {
        VLDCutMark& first = *marks[q];
        if (first.cutVertex() != -1)
            continue;
        const VLDGraphic* graphic = first.graphicToCut();
        // Taken before any refinement, so the reach to later partners is measured from where this
        // mark stood at first, even if an earlier partner has moved it since.
        const Point start = first.cutPoint();
        for (std::size_t r = q + 1; r < marks.size(); ++r) {
            VLDCutMark& second = *marks[r];
            if (second.cutVertex() != -1 || second.graphicToCut() == graphic ||
                platform::length(second.cutPoint() - start) >= reach)
                continue;
            // Both marks are saved because the refinement may change either one, and a failed
            // attempt must leave no trace in the cut.
            const SavedCut savedFirst(first), savedSecond(second);
            first.intersectWithCutMark(second);
            if (first.intersectMark() || second.intersectMark()) {
                if (platform::length(second.cutPoint() - savedSecond.point) > kMarkMovedFar ||
                    platform::length(first.cutPoint() - savedFirst.point) > kMarkMovedFar)
                    invalidateVisibleBounds();
            } else {
                savedFirst.restore(first);
                savedSecond.restore(second);
            }
        }
    }
}

bool VLDMultiKnife::haveCutVertex() const {
    return std::any_of(marks.begin(), marks.end(),
                       [](const Ref<VLDCutMark>& mark) { return mark->cutVertex() != -1; });
}

// A segment of -1 means no cut. One mark with a segment is enough, and an empty list gives false.
bool VLDMultiKnife::haveCutPoint() const {
    return std::any_of(marks.begin(), marks.end(),
                       [](const Ref<VLDCutMark>& mark) { return mark->cutSegment() != -1; });
}

void VLDMultiKnife::prepForCutMark(std::size_t index) {
    if (index >= marks.size()) {
        focus = platform::kNotFound;
        return;
    }
    const VLDCutMark& mark = *marks[index];
    setGraphicToCut(mark.graphicToCut());
    setCutPoint(mark.cutPoint());
    setCutSegment(mark.cutSegment());
    setUCut(mark.uCut());
    setCutVertex(mark.cutVertex());
    focus = index;
}

// Does nothing without a focus or when the focus is on the last mark, as no later mark could need
// a new place. For marks on graphics A, B, A with focus 0, mark 1 is flagged false, mark 2 true,
// and one search of the pieces follows.
void VLDMultiKnife::finishCutMarkWithNewGraphics(const std::vector<Ref<VLDGraphic>>& pieces) {
    if (focus == platform::kNotFound || focus + 1 >= marks.size())
        return;
    const VLDGraphic* cut = marks[focus]->graphicToCut();
    marks[focus]->setNeedsRecut(false);
    bool anyRecut = false;
    for (std::size_t i = focus + 1; i < marks.size(); ++i) {
        marks[i]->setNeedsRecut(marks[i]->graphicToCut() == cut);
        anyRecut = anyRecut || marks[i]->needsRecut();
    }
    if (!anyRecut)
        return;
    // The search must see the pieces instead of the graphic that was cut. They remain the tested
    // graphics after this call.
    setGraphicsForKnife(pieces);
    recut();
}

void VLDMultiKnife::mergeNewCutMarks(const CutMarks& newMarks) {
    // The short circuit ends the passes as soon as one meets no refusal. With a half handle of 3
    // the distances are 0.005, 3 and 12.
    if (mergeNewCutMarks(newMarks, kMergeExactDistance) && mergeNewCutMarks(newMarks, halfHandleWidth()))
        mergeNewCutMarks(newMarks, kMergeWideHalfHandles * halfHandleWidth());
}

// An offered mark goes to the first mark in list order that accepts it, which need not be the
// nearest. If the first refuses and the second accepts, the result is still true. Empty input on
// either side gives false, which also stops the wider passes.
bool VLDMultiKnife::mergeNewCutMarks(const CutMarks& newMarks, double acceptDistance) {
    if (newMarks.empty() || marks.empty())
        return false;
    bool refused = false;
    for (const Ref<VLDCutMark>& offered : newMarks) {
        for (const Ref<VLDCutMark>& mark : marks) {
            if (mark->mergeWithCutMark(*offered, acceptDistance))
                break;
            refused = true;
        }
    }
    return refused;
}

Rect VLDMultiKnife::visibleBounds() const {
    Rect bounds = VLDKnife::visibleBounds();
    const double grow = lineWidth() / 2;
    // The negative inset enlarges the rectangle: a line width of 2 adds 1 on each side.
    for (const Ref<VLDCutMark>& mark : marks)
        bounds = unionRectAllowingEmpty(bounds, platform::insetRect(mark->cutMarkRect(), -grow, -grow));
    return bounds;
}

// Both drawing hooks lead to the same code, since drawCutMark already goes through the whole list.
void VLDMultiKnife::drawCutMarks(platform::GraphicsContext& context) {
    drawCutMark(context);
}

void VLDMultiKnife::drawCutMark(platform::GraphicsContext& context) {
    if (marks.empty())
        return;
    // The minimum keeps thin outlines visible: a half handle of 3 gives 1.2, but with a minimum of
    // 2 the width is 2.
    const double width = std::max(kMarkLineShare * halfHandleWidth(), minLineWidth());
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    for (const Ref<VLDCutMark>& mark : marks) {
        // Drawing can thus change a mark. The test has to come before the colours are chosen,
        // because they depend on the vertex.
        if (!(flags() & platform::kOptionKeyFlag))
            mark->checkForCutVertex();
        // One path object serves all marks; without emptying it, earlier marks would be painted
        // again in the colours of later ones.
        outline->removeAllPoints();
        mark->loadCutMarkPath(*outline);
        outline->setLineWidth(width);
        const MarkColors& colors = markColorsFor(*mark);
        context.strokePath(*outline, *colors.line);
        context.fillPath(*outline, *colors.fill);
    }
}
