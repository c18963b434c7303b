/*
 * Moves, spaces and scales the selected graphics of a view. Align, distribute and edge spacing
 * work out a target point per graphic and hand it to the view's moveGraphic, with a route keeper
 * and a move batch alive around the loop; what varies between the align and distribute commands
 * sits in small rules of function pointers. Scaling and natural size change the graphics directly
 * and register their own undo, in which the same method is called with reversed arguments, so that
 * redo works too. Selection order matters: the first graphic is the reference for align and same
 * size.
 */
#include "canvas/commands/ArrangeCommands.h"

#include "annotations/VLDOrthConnector.h"
#include "canvas/CanvasDistributeHooks.h"
#include "canvas/SnapshotUndo.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/view/ViewMoveBatch.h"
#include "document/VLDDocument.h"
#include "foundation/VLDAffineTrans.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicOrder.h"

#include "platform/UndoManager.h"

#include <cmath>
#include <string_view>
#include <typeinfo>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Sizes closer than this are the same, and a graphic narrower than this is not scaled: the factor would
// be unbounded.
constexpr double kSameSizeTolerance = 1e-6;

using platform::maxX;
using platform::maxY;
using platform::minX;
using platform::minY;

// What an align command moves: the point of each other graphic moved from, and where it goes given the
// reference's alignment bounds and native centre. Only the aligned coordinate differs.
struct AlignRule {
    // Has to name the same point of the graphic that the target function places, because the move
    // is the difference between the two.
    Point (*from)(const VLDGraphic& graphic);
    Point (*to)(const VLDGraphic& graphic, const Rect& reference, Point referenceCenter);
    std::string_view undoName;
};

Point boundsOrigin(const VLDGraphic& g) {
    return g.alignmentBounds().origin;
}
// The top is minY and the bottom is maxY: y grows downwards here.
Point topRight(const VLDGraphic& g) {
    return Point{maxX(g.alignmentBounds()), minY(g.alignmentBounds())};
}
Point bottomLeft(const VLDGraphic& g) {
    return Point{minX(g.alignmentBounds()), maxY(g.alignmentBounds())};
}
// Asked of the graphic itself and not worked out from the alignment bounds that the edge rules
// use.
Point center(const VLDGraphic& g) {
    return g.nativeCenterGraphic();
}

// The graphic's own y is passed through, so the move is level. With the reference's left edge at
// 10, a graphic with its origin at (40, 25) goes to (10, 25).
const AlignRule kAlignLeft{boundsOrigin,
                           [](const VLDGraphic& g, const Rect& r, Point) {
                               return Point{minX(r), boundsOrigin(g).y};
                           },
                           "Align Left Edges"};
// Start and target are both right corners, so the width does not enter: a right edge at 70 and a
// reference edge at 100 move the graphic by 30.
const AlignRule kAlignRight{topRight,
                            [](const VLDGraphic& g, const Rect& r, Point) {
                                return Point{maxX(r), topRight(g).y};
                            },
                            "Align Right Edges"};
const AlignRule kAlignTop{boundsOrigin,
                          [](const VLDGraphic& g, const Rect& r, Point) {
                              return Point{boundsOrigin(g).x, minY(r)};
                          },
                          "Align Top Edges"};
const AlignRule kAlignBottom{bottomLeft,
                             [](const VLDGraphic& g, const Rect& r, Point) {
                                 return Point{bottomLeft(g).x, maxY(r)};
                             },
                             "Align Bottom Edges"};
// Takes x from the reference's centre and keeps the graphic's own y, so the centres end up on one
// vertical line.
const AlignRule kAlignHorizontalCenters{center,
                                        [](const VLDGraphic& g, const Rect&, Point c) {
                                            return Point{c.x, center(g).y};
                                        },
                                        "Align Horizontal Centers"};
// The counterpart: y is shared and x is kept, so the centres end up on one level line.
const AlignRule kAlignVerticalCenters{center,
                                      [](const VLDGraphic& g, const Rect&, Point c) {
                                          return Point{center(g).x, c.y};
                                      },
                                      "Align Vertical Centers"};
const AlignRule kAlignCenters{center, [](const VLDGraphic&, const Rect&, Point c) { return c; },
                              "Align Centers"};

// An orthogonal connector re-routes when a graphic its end is glued to moves. Moved one at a time, by other
// vectors than that graphic, it is not retraced by the reverse moves, so undo takes its route back from a
// copy made before the command, and redo from one made after it.
class ConnectorRoutesKept {
public:
    // Picks the connectors out of the graphics and registers their first copies, so it must be
    // built before the first move. A connector that is not in the given list is not covered.
    ConnectorRoutesKept(VLDDocumentView& view, const VLDDocumentView::Graphics& graphics) : view(view) {
        // Asked once per run of graphics of one class: a cast across the libraries compares type names.
        const std::type_info* lastType = nullptr;
        bool lastIsConnector = false;
        for (const Ref<VLDGraphic>& graphic : graphics) {
            const VLDGraphic& each = *graphic;
            const std::type_info& type = typeid(each);
            // Comparing addresses is enough: a type met under a second address costs one more
            // cast, not a wrong answer. Two hundred graphics of one class followed by three
            // connectors of one class take two casts.
            if (&type != lastType) {
                lastType = &type;
                lastIsConnector = dynamic_cast<const VLDOrthConnector*>(&each) != nullptr;
            }
            if (lastIsConnector)
                connectors.push_back(graphic);
        }
        keepRoutes();
    }
    // Registers the second copies once the moves are done. Undo runs backwards, so it meets these
    // first and the constructor's copies last, which then decide the route.
    ~ConnectorRoutesKept() { keepRoutes(); }
    // A copied keeper would register its snapshots a second time when destroyed.
    ConnectorRoutesKept(const ConnectorRoutesKept&) = delete;
    ConnectorRoutesKept& operator=(const ConnectorRoutesKept&) = delete;

private:
    // Makes a new copy at each call, since the route may differ between start and end. Without a
    // document there is no undo manager and nothing is registered.
    void keepRoutes() {
        if (VLDDocument* document = view.document())
            for (const Ref<VLDGraphic>& connector : connectors)
                registerSnapshotUndo(*document->undoManager(), &view, connector, connector->copy());
    }
    VLDDocumentView& view;
    VLDDocumentView::Graphics connectors;
};

// Moves every graphic but the first onto the first one's edge or centre; false for fewer than two.
bool alignGraphics(VLDDocumentView& view, const VLDDocumentView::Graphics& graphics, const AlignRule& rule) {
    if (graphics.size() < 2)
        return false;
    const VLDGraphic& reference = *graphics.front();
    // Read once before the moves: should the reference be a connector that re-routes while the
    // others move, the targets stay where they were.
    const Rect referenceBounds = reference.alignmentBounds();
    const Point referenceCenter = reference.nativeCenterGraphic();
    // Declared before the batch and therefore destroyed after it, so the batch has ended when the
    // second copies of the routes are taken. Keep this order.
    const ConnectorRoutesKept routes(view, graphics);
    const ViewMoveBatch batch(view.selectionDrag());
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        VLDGraphic& graphic = *graphics[i];
        // Read just before the move: an earlier move may have carried this graphic along.
        const Point from = rule.from(graphic);
        view.moveGraphic(graphic, from, rule.to(graphic, referenceBounds, referenceCenter));
    }
    // True even when the graphics were already in line, so the caller sets the undo name then as
    // well.
    return true;
}

// An even-spacing command: the order it sorts by (geometric bounds), the value it spaces (alignment
// bounds) and the origin that puts a graphic's value on a target.
struct DistributeRule {
    GraphicComparison order;
    double (*value)(const Rect& r);
    // The inverse of the value function: a graphic with bounds r, moved to the origin given for t,
    // has the value t. The two must be changed together.
    Point (*originFor)(const Rect& r, double target);
};

const DistributeRule kDistributeLeft{&VLDGraphic::compareLeftEdges, platform::minX,
                                     [](const Rect& r, double t) {
                                         return Point{t, minY(r)};
                                     }};
// Half the width is taken off again to get from the centre to the origin: a graphic 40 wide with
// the target 100 gets the origin x 80.
const DistributeRule kDistributeCentersAcross{&VLDGraphic::compareCentersAcross,
                                              [](const Rect& r) { return minX(r) + r.size.width / 2; },
                                              [](const Rect& r, double t) {
                                                  return Point{t - r.size.width / 2, minY(r)};
                                              }};
const DistributeRule kDistributeRight{&VLDGraphic::compareRightEdges, platform::maxX,
                                      [](const Rect& r, double t) {
                                          return Point{t - r.size.width, minY(r)};
                                      }};
const DistributeRule kDistributeTops{&VLDGraphic::compareTops, platform::minY, [](const Rect& r, double t) {
                                         return Point{minX(r), t};
                                     }};
const DistributeRule kDistributeCentersDown{&VLDGraphic::compareCentersDown,
                                            [](const Rect& r) { return minY(r) + r.size.height / 2; },
                                            [](const Rect& r, double t) {
                                                return Point{minX(r), t - r.size.height / 2};
                                            }};
const DistributeRule kDistributeBottoms{&VLDGraphic::compareBottoms, platform::maxY,
                                        [](const Rect& r, double t) {
                                            return Point{minX(r), t - r.size.height};
                                        }};

// The outer two graphics by the rule's order stay; the inner ones land at equal steps between them,
// reached by repeated addition.
void distributeGraphics(VLDDocumentView& view, VLDDocumentView::Graphics graphics,
                        const DistributeRule& rule) {
    const std::size_t n = graphics.size();
    // With two graphics or fewer there is no inner one to place. The check also keeps the divisor
    // n - 1 from being zero.
    if (n < 3)
        return;
    // Sorts this function's own copy of the list, so the order of the selection is left alone.
    sortGraphics(&graphics, rule.order);
    const double first = rule.value(graphics.front()->alignmentBounds());
    const double last = rule.value(graphics.back()->alignmentBounds());
    // Values of 10, 15, 70 and 100 give a step of 30, so the inner two graphics go to 40 and 70.
    // Only these values are evened out; the gaps between graphics of different sizes may still
    // differ.
    const double step = (last - first) / static_cast<double>(n - 1);
    const ConnectorRoutesKept routes(view, graphics);
    const ViewMoveBatch batch(view.selectionDrag());
    double target = first;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // Counts on from the first value and not from where the previous graphic ended up, so one
        // that stays put does not shift those after it.
        target += step;
        VLDGraphic& graphic = *graphics[i];
        // Read inside the loop, as an earlier move may have carried this graphic along.
        const Rect bounds = graphic.alignmentBounds();
        view.moveGraphic(graphic, bounds.origin, rule.originFor(bounds, target));
    }
}

// The working list of edge spacing for its key.
VLDDocumentView::Graphics edgeSpacingOrder(const VLDDocumentView& view, std::int32_t key) {
    struct KeyOrder {
        std::int32_t key;
        GraphicComparison order;
    };
    constexpr KeyOrder kSortedKeys[] = {
        {ArrangeCommands::kSpaceByLeftEdges, &VLDGraphic::compareLeftEdges},
        {ArrangeCommands::kSpaceByRightEdges, &VLDGraphic::compareRightEdges},
        {ArrangeCommands::kSpaceByCentersAcross, &VLDGraphic::compareCentersAcross},
        {ArrangeCommands::kSpaceByCentersDown, &VLDGraphic::compareCentersDown},
        {ArrangeCommands::kSpaceByTops, &VLDGraphic::compareTops},
        {ArrangeCommands::kSpaceByBottoms, &VLDGraphic::compareBottoms},
    };
    // Painting order comes ready made from the view and needs no comparison.
    if (key == ArrangeCommands::kSpaceInPaintingOrder)
        return view.orderedSelectedGraphics();
    // A key without a row in the table leaves the graphics in selection order.
    VLDDocumentView::Graphics graphics = view.selectedGraphics();
    for (const KeyOrder& sorted : kSortedKeys)
        if (sorted.key == key)
            sortGraphics(&graphics, sorted.order);
    return graphics;
}

} // namespace

// Shared by align and same size, which name their undo step here. Distribute and the direct
// edge-spacing commands only flush the panels.
void ArrangeCommands::finishArrangeStep(std::string_view undoName) {
    view.setUndoActionName(undoName);
    view.flushDeferredPanelSync();
}

// ---- Align

void ArrangeCommands::alignLeftEdges() {
    // Works on its own copy of the selection list, whose first graphic is the reference. With
    // fewer than two graphics neither the undo name nor the panels are touched.
    if (alignGraphics(view, VLDDocumentView::Graphics(view.selectedGraphics()), kAlignLeft))
        finishArrangeStep(kAlignLeft.undoName);
}

void ArrangeCommands::alignRightEdges() {
    if (alignGraphics(view, VLDDocumentView::Graphics(view.selectedGraphics()), kAlignRight))
        finishArrangeStep(kAlignRight.undoName);
}

void ArrangeCommands::alignTopEdges() {
    if (alignGraphics(view, VLDDocumentView::Graphics(view.selectedGraphics()), kAlignTop))
        finishArrangeStep(kAlignTop.undoName);
}

void ArrangeCommands::alignBottomEdges() {
    if (alignGraphics(view, VLDDocumentView::Graphics(view.selectedGraphics()), kAlignBottom))
        finishArrangeStep(kAlignBottom.undoName);
}

void ArrangeCommands::alignHorizontalCenters() {
    if (alignGraphics(view, VLDDocumentView::Graphics(view.selectedGraphics()), kAlignHorizontalCenters))
        finishArrangeStep(kAlignHorizontalCenters.undoName);
}

void ArrangeCommands::alignVerticalCenters() {
    if (alignGraphics(view, VLDDocumentView::Graphics(view.selectedGraphics()), kAlignVerticalCenters))
        finishArrangeStep(kAlignVerticalCenters.undoName);
}

void ArrangeCommands::alignCenters() {
    if (alignGraphics(view, VLDDocumentView::Graphics(view.selectedGraphics()), kAlignCenters))
        finishArrangeStep(kAlignCenters.undoName);
}

// ---- Distribute

void ArrangeCommands::distributeLeftEdges() {
    distributeGraphics(view, view.selectedGraphics(), kDistributeLeft);
    view.flushDeferredPanelSync();
}

void ArrangeCommands::distributeCentersAcross() {
    distributeGraphics(view, view.selectedGraphics(), kDistributeCentersAcross);
    view.flushDeferredPanelSync();
}

void ArrangeCommands::distributeRightEdges() {
    distributeGraphics(view, view.selectedGraphics(), kDistributeRight);
    view.flushDeferredPanelSync();
}

void ArrangeCommands::distributeTops() {
    distributeGraphics(view, view.selectedGraphics(), kDistributeTops);
    view.flushDeferredPanelSync();
}

void ArrangeCommands::distributeCentersDown() {
    distributeGraphics(view, view.selectedGraphics(), kDistributeCentersDown);
    view.flushDeferredPanelSync();
}

void ArrangeCommands::distributeBottoms() {
    distributeGraphics(view, view.selectedGraphics(), kDistributeBottoms);
    view.flushDeferredPanelSync();
}

// Chains the graphics: the first stays, and each later one is placed after the one before it. The
// two flags choose the axes on which this happens; on an axis that is off, a graphic keeps its own
// coordinate. The key decides who follows whom, so it should fit the axis.
void ArrangeCommands::distributeRightToLeft(bool rightToLeft, bool bottomToTop, Point space,
                                            std::int32_t key) {
    const VLDDocumentView::Graphics graphics = edgeSpacingOrder(view, key);
    if (graphics.size() < 2)
        return;
    const ConnectorRoutesKept routes(view, graphics);
    const ViewMoveBatch batch(view.selectionDrag());
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        // The one before has been placed already (or stayed, when locked): read both now.
        const Rect before = graphics[i - 1]->hiddenBounds();
        VLDGraphic& graphic = *graphics[i];
        const Point origin = graphic.hiddenBounds().origin;
        // With space.x at 5 and a first graphic from 10 to 40, the second starts at 45; if it is
        // 20 wide it ends at 65 and the third starts at 70.
        const Point to{rightToLeft ? maxX(before) + space.x : origin.x,
                       bottomToTop ? maxY(before) + space.y : origin.y};
        view.moveGraphic(graphic, origin, to);
    }
}

// Sorted by left edge, each graphic starts where the one before it ends, with no gap, and keeps
// its height on the page.
void ArrangeCommands::makeRightToLeft() {
    distributeRightToLeft(true, false, Point{}, kSpaceByLeftEdges);
    view.flushDeferredPanelSync();
}

// The same on the other axis: sorted by top edge, each graphic hangs directly below the one before
// it and keeps its x.
void ArrangeCommands::makeBottomToTop() {
    distributeRightToLeft(false, true, Point{}, kSpaceByTops);
    view.flushDeferredPanelSync();
}

// The window is tested before its panel is asked for, so a view without a window answers false.
bool ArrangeCommands::canSpaceEdges(const VLDDocumentView& view) {
    const CanvasWindow* window = view.canvasWindow();
    return view.selectedGraphics().size() >= 2 && window && window->distributePanel();
}

void ArrangeCommands::spaceEdges() {
    if (const CanvasWindow* window = view.canvasWindow())
        if (CanvasDistributeHooks* sheet = window->distributePanel())
            sheet->spaceEdgesDistribute();
    view.flushDeferredPanelSync();
}

// ---- Same size

void ArrangeCommands::scaleGraphic(const Ref<VLDGraphic>& graphic, double xFactor, double yFactor) {
    // The centre is read before the scaling and then passed along, so undo and redo work about
    // this same point instead of asking for a new one.
    scaleGraphicAbout(graphic, xFactor, yFactor, graphic->nativeCenterGraphic());
}

// The undo step calls this same method with the reciprocal factors, so a factor of 2 is undone by
// 0.5, and that call registers the next step in turn. It has to be registered before the
// transform, because the copy it captures must hold the unscaled state.
void ArrangeCommands::scaleGraphicAbout(const Ref<VLDGraphic>& graphic, double xFactor, double yFactor,
                                        Point c) {
    // Undone about the same point: a graphic with parts that keep their size (a wall's thickness, a
    // dimension's text) has its centre elsewhere once scaled. What the reverse scaling does not take back
    // (a dimension's lengths) comes back from a copy.
    view.registerViewUndo([graphic, xFactor, yFactor, c, before = graphic->copy()](VLDDocumentView& target) {
        ArrangeCommands(target).scaleGraphicAbout(graphic, 1 / xFactor, 1 / yFactor, c);
        target.takeScaledStatesFrom({graphic}, {before});
    });
    VLDAffineTrans transform;
    // The point c stays fixed and the rest moves away from it or towards it: with c.x at 50 and a
    // factor of 2, an edge at 30 goes to 10 and one at 70 to 90.
    transform.affineTransform() =
        platform::AffineTransform::about(c, platform::AffineTransform::scaling(xFactor, yFactor));
    transform.setPureScaling(true);
    // Marks the old area for redrawing. The second call after the change marks the new one, as the
    // two differ in size.
    view.invalidateGraphic(*graphic);
    graphic->transformGraphicAndGradientFill(transform);
    // Comes before the second invalidateGraphic, so that the area is taken from the scaled shape
    // and not from bounds worked out earlier.
    graphic->invalidateBounds();
    graphic->didChange();
    view.invalidateGraphic(*graphic);
}

void ArrangeCommands::uniformScaleGraphic(const Ref<VLDGraphic>& graphic, double factor) {
    scaleGraphic(graphic, factor, factor);
}

// Brings one side of the later graphics to that of the first selected one. With fewer than two
// graphics only the panels are flushed and no undo name is set.
void ArrangeCommands::makeSameSize(bool widths, std::string_view undoName) {
    const VLDDocumentView::Graphics graphics = view.selectedGraphics();
    if (graphics.size() < 2) {
        view.flushDeferredPanelSync();
        return;
    }
    const auto side = [widths](const VLDGraphic& g) {
        const Rect bounds = g.hiddenBounds();
        return widths ? bounds.size.width : bounds.size.height;
    };
    const double wanted = side(*graphics.front());
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        const Ref<VLDGraphic>& graphic = graphics[i];
        const double current = side(*graphic);
        if (std::fabs(wanted - current) <= kSameSizeTolerance || std::fabs(current) <= kSameSizeTolerance)
            continue;
        const double factor = wanted / current;
        // For a wanted width of 120 and a current one of 80 the factor is 1.5. A graphic that
        // scales freely changes in that direction alone; one that only scales uniformly goes from
        // 80 by 40 to 120 by 60. One that accepts neither stays as it is.
        if (graphic->acceptsScalingTransform())
            scaleGraphic(graphic, widths ? factor : 1.0, widths ? 1.0 : factor);
        else if (graphic->acceptsUniformScalingTransform())
            uniformScaleGraphic(graphic, factor);
    }
    // Reached even when the loop skipped the graphics, so the name is set then too.
    finishArrangeStep(undoName);
}

void ArrangeCommands::makeSameWidth() {
    makeSameSize(true, "Make Same Width");
}

void ArrangeCommands::makeSameHeight() {
    makeSameSize(false, "Make Same Height");
}

// ---- Natural size

void ArrangeCommands::swapProperties(const Ref<VLDGraphic>& graphic,
                                     const platform::PlistValue& newProperties,
                                     const platform::PlistValue& oldProperties) {
    view.invalidateGraphic(*graphic);
    // Undo calls this method with the two sets exchanged, and that call registers the opposite
    // exchange, so undo and redo can alternate without further code.
    view.registerViewUndo([graphic, newProperties, oldProperties](VLDDocumentView& target) {
        ArrangeCommands(target).swapProperties(graphic, oldProperties, newProperties);
    });
    graphic->overlayProperties(newProperties);
    // The area after the overlay; the call at the top covered the one before it. Both are needed
    // when the size changes.
    view.setNeedsDisplayInRect(graphic->selectedBounds());
}

void ArrangeCommands::makeNaturalSize() {
    const VLDDocumentView::Graphics graphics = view.selectedGraphics();
    if (graphics.empty())
        return;
    // One name covers the whole command and follows the first graphic, even if the selection mixes
    // texts with other graphics.
    view.setUndoActionName(graphics.front()->isTextArea() ? "Fit Text Box" : "Make Natural Size");
    for (const Ref<VLDGraphic>& graphic : graphics) {
        // Both sets are read before the swap, since afterwards the current properties would no
        // longer be those that undo has to bring back.
        const platform::PlistValue natural = graphic->naturalProperties();
        const platform::PlistValue current = graphic->currentNaturalProperties();
        // A graphic that lacks either set is passed over, as there would be nothing to apply or
        // nothing to return to.
        if (!natural.isNull() && !current.isNull())
            swapProperties(graphic, natural, current);
    }
    view.flushDeferredPanelSync();
}

// With a selection this is the same as makeNaturalSize, including its undo name. Without one the
// document is asked to fit the text box, and the whole view is redrawn because no single graphic
// is known here.
void ArrangeCommands::fitTextBoxAction() {
    if (!view.selectedGraphics().empty()) {
        makeNaturalSize();
        return;
    }
    if (VLDDocument* document = view.document())
        document->fitTextBox();
    view.setNeedsDisplay(true);
}
