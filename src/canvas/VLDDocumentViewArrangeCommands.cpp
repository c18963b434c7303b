/*
 * Moves and resizes the selected graphics to match one another. Align, distribute and spacing
 * differ only in small rule tables or sort keys; shared loops read a graphic's bounds, work out a
 * target and hand both to moveGraphic. Same-size commands go through scaleGraphicAbout and natural
 * size through swapProperties, and each of these registers its own reverse. Align and same size
 * take the first selected graphic as the reference, while distribute keeps the two outermost in
 * place. The loops run on a copy of the selection and read positions just before each move,
 * because moving one graphic can carry another.
 */
#include "canvas/VLDDocumentView.h"

#include "annotations/VLDOrthConnector.h"
#include "canvas/SnapshotUndo.h"
#include "document/VLDDocument.h"
#include "foundation/VLDAffineTrans.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicOrder.h"

#include "platform/UndoManager.h"

#include <cmath>
#include <string_view>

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
    // Both functions must return the same coordinate along an axis that is not being aligned, or
    // the graphic would also drift that way.
    Point (*from)(const VLDGraphic& graphic);
    Point (*to)(const VLDGraphic& graphic, const Rect& reference, Point referenceCenter);
    std::string_view undoName;
};

Point boundsOrigin(const VLDGraphic& g) {
    return g.alignmentBounds().origin;
}
// The top edge is the smaller y, as y grows downward here.
Point topRight(const VLDGraphic& g) {
    return Point{maxX(g.alignmentBounds()), minY(g.alignmentBounds())};
}
Point bottomLeft(const VLDGraphic& g) {
    return Point{minX(g.alignmentBounds()), maxY(g.alignmentBounds())};
}
Point center(const VLDGraphic& g) {
    return g.nativeCenterGraphic();
}

const AlignRule kAlignLeft{boundsOrigin,
                           [](const VLDGraphic& g, const Rect& r, Point) {
                               return Point{minX(r), boundsOrigin(g).y};
                           },
                           "Align Left Edges"};
// With a reference right edge at 100, a graphic spanning 20 to 50 with its top at 10 goes from
// (50, 10) to (100, 10), a shift of 50 across and none down.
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
// The centres end up sharing one x, so the graphics line up in a column.
const AlignRule kAlignHorizontalCenters{center,
                                        [](const VLDGraphic& g, const Rect&, Point c) {
                                            return Point{c.x, center(g).y};
                                        },
                                        "Align Horizontal Centers"};
// The centres end up sharing one y, so the graphics line up in a row.
const AlignRule kAlignVerticalCenters{center,
                                      [](const VLDGraphic& g, const Rect&, Point c) {
                                          return Point{center(g).x, c.y};
                                      },
                                      "Align Vertical Centers"};
// Both coordinates come from the reference, so the centres all land on a single point.
const AlignRule kAlignCenters{center, [](const VLDGraphic&, const Rect&, Point c) { return c; },
                              "Align Centers"};

// An orthogonal connector re-routes when a graphic its end is glued to moves. Moved one at a time, by other
// vectors than that graphic, it is not retraced by the reverse moves, so undo takes its route back from a
// copy made before the command, and redo from one made after it.
class ConnectorRoutesKept {
public:
    // Only connectors in the list being arranged are kept; one that is glued to a moved graphic
    // but not in the list is not covered here.
    ConnectorRoutesKept(VLDDocumentView& view, const VLDDocumentView::Graphics& graphics) : view(view) {
        for (const Ref<VLDGraphic>& graphic : graphics)
            if (dynamic_cast<const VLDOrthConnector*>(graphic.get()))
                connectors.push_back(graphic);
        // Registered ahead of the moves. Undo runs the newest step first, so this copy is put back
        // last, after the moves have been reversed.
        keepRoutes();
    }
    // Runs when the command's scope ends, after its last move, so on redo the finished route is
    // the last thing restored.
    ~ConnectorRoutesKept() { keepRoutes(); }
    // A copy of the guard would register the routes a second time when it is destroyed.
    ConnectorRoutesKept(const ConnectorRoutesKept&) = delete;
    ConnectorRoutesKept& operator=(const ConnectorRoutesKept&) = delete;

private:
    void keepRoutes() {
        // The copies go to the document's undo manager, so a view without a document keeps no
        // routes.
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
    // Taken by value before the loop: the target stays put even if a move carries the reference
    // along.
    const Rect referenceBounds = reference.alignmentBounds();
    const Point referenceCenter = reference.nativeCenterGraphic();
    // Made after the size check, so a command that moves nothing registers no undo step, and
    // before the first move, so the old routes are still intact.
    const ConnectorRoutesKept routes(view, graphics);
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        VLDGraphic& graphic = *graphics[i];
        // Read just before the move: an earlier move may have carried this graphic along.
        const Point from = rule.from(graphic);
        view.moveGraphic(graphic, from, rule.to(graphic, referenceBounds, referenceCenter));
    }
    return true;
}

// An even-spacing command: the order it sorts by (geometric bounds), the value it spaces (alignment
// bounds) and the origin that puts a graphic's value on a target.
struct DistributeRule {
    // The order only decides which graphics are outermost and the sequence of the inner ones;
    // positions are worked out from value.
    GraphicComparison order;
    double (*value)(const Rect& r);
    Point (*originFor)(const Rect& r, double target);
};

const DistributeRule kDistributeLeft{&VLDGraphic::compareLeftEdges, platform::minX,
                                     [](const Rect& r, double t) {
                                         return Point{t, minY(r)};
                                     }};
// Half the width is taken off again to turn a centre into an origin: a graphic 20 wide with target
// centre 50 gets its origin at x 40.
const DistributeRule kDistributeCentersAcross{&VLDGraphic::compareCentersAcross,
                                              [](const Rect& r) { return minX(r) + r.size.width / 2; },
                                              [](const Rect& r, double t) {
                                                  return Point{t - r.size.width / 2, minY(r)};
                                              }};
// A right edge target of 100 puts a graphic 20 wide at x 80.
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
    // Two graphics have no inner one to place, and below two the step would have no divisor.
    if (n < 3)
        return;
    sortGraphics(&graphics, rule.order);
    const double first = rule.value(graphics.front()->alignmentBounds());
    const double last = rule.value(graphics.back()->alignmentBounds());
    // The step is between edges or centres, not the gap between graphics. Left edges at 0, 5, 20
    // and 90 give a step of 30, so the inner two go to 30 and 60; with differing widths the gaps
    // still differ.
    const double step = (last - first) / static_cast<double>(n - 1);
    const ConnectorRoutesKept routes(view, graphics);
    double target = first;
    // Both ends are skipped: the first and last graphic define the span and must not move.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        target += step;
        VLDGraphic& graphic = *graphics[i];
        // Read in each pass, as an earlier move may have carried this graphic along.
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
        {VLDDocumentView::kSpaceByLeftEdges, &VLDGraphic::compareLeftEdges},
        {VLDDocumentView::kSpaceByRightEdges, &VLDGraphic::compareRightEdges},
        {VLDDocumentView::kSpaceByCentersAcross, &VLDGraphic::compareCentersAcross},
        {VLDDocumentView::kSpaceByCentersDown, &VLDGraphic::compareCentersDown},
        {VLDDocumentView::kSpaceByTops, &VLDGraphic::compareTops},
        {VLDDocumentView::kSpaceByBottoms, &VLDGraphic::compareBottoms},
    };
    // This list comes from the view already ordered, so it is not sorted again.
    if (key == VLDDocumentView::kSpaceInPaintingOrder)
        return view.orderedSelectedGraphics();
    VLDDocumentView::Graphics graphics = view.selectedGraphics();
    // A key that matches no entry leaves the graphics in selection order.
    for (const KeyOrder& sorted : kSortedKeys)
        if (sorted.key == key)
            sortGraphics(&graphics, sorted.order);
    return graphics;
}

} // namespace

// Closes a step that has a name of its own: the name goes on the undo step first, then the panels
// catch up with the new geometry.
void VLDDocumentView::finishArrangeStep(std::string_view undoName) {
    setUndoActionName(undoName);
    flushDeferredPanelSync();
}

// ---- Align

void VLDDocumentView::alignLeftEdges() {
    // The undo name is set only when at least two graphics were there to align, so a command that
    // did nothing does not rename an earlier step.
    if (alignGraphics(*this, Graphics(selected), kAlignLeft))
        finishArrangeStep(kAlignLeft.undoName);
}

void VLDDocumentView::alignRightEdges() {
    if (alignGraphics(*this, Graphics(selected), kAlignRight))
        finishArrangeStep(kAlignRight.undoName);
}

void VLDDocumentView::alignTopEdges() {
    if (alignGraphics(*this, Graphics(selected), kAlignTop))
        finishArrangeStep(kAlignTop.undoName);
}

void VLDDocumentView::alignBottomEdges() {
    if (alignGraphics(*this, Graphics(selected), kAlignBottom))
        finishArrangeStep(kAlignBottom.undoName);
}

void VLDDocumentView::alignHorizontalCenters() {
    if (alignGraphics(*this, Graphics(selected), kAlignHorizontalCenters))
        finishArrangeStep(kAlignHorizontalCenters.undoName);
}

void VLDDocumentView::alignVerticalCenters() {
    if (alignGraphics(*this, Graphics(selected), kAlignVerticalCenters))
        finishArrangeStep(kAlignVerticalCenters.undoName);
}

void VLDDocumentView::alignCenters() {
    if (alignGraphics(*this, Graphics(selected), kAlignCenters))
        finishArrangeStep(kAlignCenters.undoName);
}

// ---- Distribute

void VLDDocumentView::distributeLeftEdges() {
    // The selection is passed by value, so sorting it for the command leaves the view's own
    // selection order alone.
    distributeGraphics(*this, selected, kDistributeLeft);
    flushDeferredPanelSync();
}

void VLDDocumentView::distributeCentersAcross() {
    distributeGraphics(*this, selected, kDistributeCentersAcross);
    flushDeferredPanelSync();
}

void VLDDocumentView::distributeRightEdges() {
    distributeGraphics(*this, selected, kDistributeRight);
    flushDeferredPanelSync();
}

void VLDDocumentView::distributeTops() {
    distributeGraphics(*this, selected, kDistributeTops);
    flushDeferredPanelSync();
}

void VLDDocumentView::distributeCentersDown() {
    distributeGraphics(*this, selected, kDistributeCentersDown);
    flushDeferredPanelSync();
}

void VLDDocumentView::distributeBottoms() {
    distributeGraphics(*this, selected, kDistributeBottoms);
    flushDeferredPanelSync();
}

void VLDDocumentView::distributeRightToLeft(bool rightToLeft, bool bottomToTop, Point space,
                                            std::int32_t key) {
    // The key sets who follows whom, and the first graphic of that order is never moved. The panel
    // sync is left to the caller, as in makeRightToLeft and makeBottomToTop.
    const Graphics graphics = edgeSpacingOrder(*this, key);
    if (graphics.size() < 2)
        return;
    const ConnectorRoutesKept routes(*this, graphics);
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        // The one before has been placed already (or stayed, when locked): read both now.
        const Rect before = graphics[i - 1]->hiddenBounds();
        VLDGraphic& graphic = *graphics[i];
        const Point origin = graphic.hiddenBounds().origin;
        // Despite the flag's name, each graphic goes to the right of the one before. With space 10
        // and widths 40, 30 and 20 starting at 0, the origins become 0, 50 and 90. An axis whose
        // flag is off keeps its coordinate, and both flags together give a diagonal staircase.
        const Point to{rightToLeft ? maxX(before) + space.x : origin.x,
                       bottomToTop ? maxY(before) + space.y : origin.y};
        moveGraphic(graphic, origin, to);
    }
}

void VLDDocumentView::makeRightToLeft() {
    // A zero space makes each graphic's left edge meet the right edge of its neighbour.
    distributeRightToLeft(true, false, Point{}, kSpaceByLeftEdges);
    flushDeferredPanelSync();
}

void VLDDocumentView::makeBottomToTop() {
    distributeRightToLeft(false, true, Point{}, kSpaceByTops);
    flushDeferredPanelSync();
}

// The spacing itself is run by the window's distribute panel, so having two graphics is not enough
// without that panel.
bool VLDDocumentView::canSpaceEdges() const {
    const CanvasWindow* window = canvasWindow();
    return selected.size() >= 2 && window && window->distributePanel();
}

void VLDDocumentView::spaceEdges() {
    // Window and panel are looked up again here, so a call without either only flushes the panel
    // sync.
    if (const CanvasWindow* window = canvasWindow())
        if (CanvasDistributeHooks* sheet = window->distributePanel())
            sheet->spaceEdgesDistribute();
    flushDeferredPanelSync();
}

// ---- Same size

void VLDDocumentView::scaleGraphic(const Ref<VLDGraphic>& graphic, double xFactor, double yFactor) {
    // Scaling about the graphic's own centre makes it grow or shrink evenly to both sides instead
    // of wandering off.
    scaleGraphicAbout(graphic, xFactor, yFactor, graphic->nativeCenterGraphic());
}

void VLDDocumentView::scaleGraphicAbout(const Ref<VLDGraphic>& graphic, double xFactor, double yFactor,
                                        Point c) {
    // Undone about the same point: a graphic with parts that keep their size (a wall's thickness, a
    // dimension's text) has its centre elsewhere once scaled. What the reverse scaling does not take back
    // (a dimension's lengths) comes back from a copy.
    registerViewUndo([graphic, xFactor, yFactor, c, before = graphic->copy()](VLDDocumentView& view) {
        // The reverse runs through this same function with inverse factors, so a scaling by 2 is
        // undone by 0.5 and that call registers the redo in turn. The saved state is applied after
        // it, to correct what the inverse left over.
        view.scaleGraphicAbout(graphic, 1 / xFactor, 1 / yFactor, c);
        view.takeScaledStatesFrom({graphic}, {before});
    });
    VLDAffineTrans transform;
    // The point c stays fixed: with c at x 50 and a factor of 2, an edge at 60 moves to 70.
    transform.affineTransform() =
        platform::AffineTransform::about(c, platform::AffineTransform::scaling(xFactor, yFactor));
    transform.setPureScaling(true);
    // Marked for redraw both before and after the change, so the area the graphic leaves is
    // repainted as well as the one it now covers. The bounds are invalidated in between so that
    // the second call works from the new size.
    invalidateGraphic(*graphic);
    graphic->transformGraphicAndGradientFill(transform);
    graphic->invalidateBounds();
    graphic->didChange();
    invalidateGraphic(*graphic);
}

void VLDDocumentView::uniformScaleGraphic(const Ref<VLDGraphic>& graphic, double factor) {
    scaleGraphic(graphic, factor, factor);
}

void VLDDocumentView::makeSameSize(bool widths, std::string_view undoName) {
    // The early return below still flushes the panel sync, but sets no undo name.
    const Graphics graphics = selected;
    if (graphics.size() < 2) {
        flushDeferredPanelSync();
        return;
    }
    const auto side = [widths](const VLDGraphic& g) {
        const Rect bounds = g.hiddenBounds();
        return widths ? bounds.size.width : bounds.size.height;
    };
    // Measured once from the first selected graphic, which is never scaled itself.
    const double wanted = side(*graphics.front());
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        const Ref<VLDGraphic>& graphic = graphics[i];
        const double current = side(*graphic);
        // Skips graphics that already match, which would only add a needless undo step, and those
        // too thin to divide by.
        if (std::fabs(wanted - current) <= kSameSizeTolerance || std::fabs(current) <= kSameSizeTolerance)
            continue;
        // A wanted width of 120 and a current one of 80 give 1.5. A graphic 80 by 40 becomes 120
        // by 40 when it can scale freely, but 120 by 60 when it accepts only uniform scaling. One
        // that accepts neither keeps its size.
        const double factor = wanted / current;
        if (graphic->acceptsScalingTransform())
            scaleGraphic(graphic, widths ? factor : 1.0, widths ? 1.0 : factor);
        else if (graphic->acceptsUniformScalingTransform())
            uniformScaleGraphic(graphic, factor);
    }
    finishArrangeStep(undoName);
}

void VLDDocumentView::makeSameWidth() {
    makeSameSize(true, "Make Same Width");
}

void VLDDocumentView::makeSameHeight() {
    makeSameSize(false, "Make Same Height");
}

// ---- Natural size

void VLDDocumentView::swapProperties(const Ref<VLDGraphic>& graphic,
                                     const platform::PlistValue& newProperties,
                                     const platform::PlistValue& oldProperties) {
    invalidateGraphic(*graphic);
    // Undo calls back with the two property sets exchanged, and that call registers its own
    // reverse, so undo and redo alternate through this one function.
    registerViewUndo([graphic, newProperties, oldProperties](VLDDocumentView& view) {
        view.swapProperties(graphic, oldProperties, newProperties);
    });
    graphic->overlayProperties(newProperties);
    // The old area was marked before the overlay; this marks the area the graphic takes up with
    // its new properties.
    setNeedsDisplayInRect(graphic->selectedBounds());
}

void VLDDocumentView::makeNaturalSize() {
    const Graphics graphics = selected;
    if (graphics.empty())
        return;
    // One name covers the whole step, so in a mixed selection the first graphic decides which it
    // is.
    setUndoActionName(graphics.front()->isTextArea() ? "Fit Text Box" : "Make Natural Size");
    for (const Ref<VLDGraphic>& graphic : graphics) {
        // Both sets are needed, the natural one to apply and the current one to undo with; a
        // graphic that lacks either is left as it is.
        const platform::PlistValue natural = graphic->naturalProperties();
        const platform::PlistValue current = graphic->currentNaturalProperties();
        if (!natural.isNull() && !current.isNull())
            swapProperties(graphic, natural, current);
    }
    flushDeferredPanelSync();
}

void VLDDocumentView::fitTextBoxAction() {
    // With a selection this acts on all selected graphics, not just text boxes; only an empty
    // selection hands the command to the document.
    if (!selected.empty()) {
        makeNaturalSize();
        return;
    }
    if (document_)
        document_->fitTextBox();
    setNeedsDisplay(true);
}
