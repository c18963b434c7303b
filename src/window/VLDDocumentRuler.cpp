/*
 * Puts a horizontal and a vertical ruler, with a corner view and its tick stepper, over a window's
 * scroll view, and keeps them in step with the ruler style, the selection and the grids.
 * setRulerOn(true) builds the views and registers their observers; removeRulerViews undoes both,
 * and many methods return early while the rulers are off. Style changes go through
 * registerStyleChange, which makes them undoable, and are followed by a refresh of the rulers. A
 * refresh ends in checkGrids, so grids linked to the rulers take their spacing from the labels
 * just laid out. Markers are kept per graphic and moved in place as its bounds change.
 */
#include "window/VLDDocumentRuler.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/grids/VLDGrid.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDRulerStyle.h"
#include "window/VLDScrollView.h"
#include "window/WindowRulerPanels.h"
#include "window/WindowToolPalettes.h"

#include "platform/BezierPath.h"
#include "platform/EventSource.h"
#include "platform/NotificationCenter.h"
#include "platform/Stepper.h"
#include "platform/UndoManager.h"

#include <clocale>
#include <cmath>
#include <cstdlib>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The point of a path element that a vertex marker shows: the point of a move or line, the end of a
// curve; nothing for other elements or an index outside the path.
std::optional<Point> vertexMarkerPoint(const VLDGraphic& graphic) {
    // Only a bezier with a last tickled vertex can have a vertex marker; any other graphic ends
    // here.
    const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic);
    if (!bezier || !bezier->hasLastTickledVertex())
        return std::nullopt;
    const Ref<platform::BezierPath> path = bezier->bezPath();
    const std::int64_t index = bezier->lastTickledVertex();
    // The index is 64 bits wide and may be stale after the path changed, so it is checked before
    // the cast to int. In a path of 4 elements, index 3 is the last accepted and 4 gives nothing.
    if (!path || index < 0 || index >= path->elementCount())
        return std::nullopt;
    // A curve fills all three entries, two control points and then the end point, which is why its
    // marker reads points[2] while a move or line reads points[0].
    Point points[3];
    switch (path->elementAt(static_cast<int>(index), points)) {
    case platform::PathElement::moveTo:
    case platform::PathElement::lineTo:
        return points[0];
    case platform::PathElement::curveTo:
        return points[2];
    default:
        return std::nullopt;
    }
}

// A label's text read as a number with a point as decimal separator, whatever the locale.
double labelNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Under a locale with a decimal comma, strtod reads "2.5" as 2 and stops at the point, so the
    // text was not used up and the parse is repeated on "2,5". Text that is no number in either
    // form gives its leading number, or 0.
    if (end && *end == '\0')
        return value;
    // strtod follows the locale; the labels never do.
    std::string swapped = text;
    for (char& c : swapped)
        if (c == '.')
            c = *std::localeconv()->decimal_point;
    return std::strtod(swapped.c_str(), nullptr);
}

} // namespace

// The rulers start off: only a style is made here, and the views come with setRulerOn(true).
VLDDocumentRuler::VLDDocumentRuler(VLDDocumentWindowController* controller, VLDDocument* document,
                                   VLDDocumentView* view)
    : controller(controller), document(document), view(view), style(VLDRulerStyle::newRulerStyle()) {}

VLDDocumentRuler::~VLDDocumentRuler() {
    // The ruler views and the stepper's action hold plain pointers back to this object, so the
    // views are taken down first. The undo actions capture it too and must leave the document's
    // undo manager before it is gone.
    setRulerOn(false);
    if (document)
        if (platform::UndoManager* undo = document->undoManager())
            undo->removeAllActionsWithTarget(this);
}

// The order matters: the undo actions can be reached only while document is still set, and the
// ruler views drop their own references before they are removed. Afterwards the destructor finds
// document null and skips its undo step.
void VLDDocumentRuler::cleanControllerTriad() {
    if (document)
        if (platform::UndoManager* undo = document->undoManager())
            undo->removeAllActionsWithTarget(this);
    for (VLDRulerView* rulerView :
         {static_cast<VLDRulerView*>(horizontal.get()), static_cast<VLDRulerView*>(vertical.get()),
          static_cast<VLDRulerView*>(corner.get())})
        if (rulerView)
            rulerView->cleanControllerTriad();
    removeRulerViews();
    controller = nullptr;
    document = nullptr;
    view = nullptr;
}

// Swaps the style object only, with no undo and no redraw; callers do both. A null style is
// ignored because the rest of the class uses style without testing it.
void VLDDocumentRuler::setRulerStyle(Ref<VLDRulerStyle> newStyle) {
    if (newStyle)
        style = std::move(newStyle);
}

// ---- Views

platform::View* VLDDocumentRuler::hostView() const {
    return controller ? controller->graphicScrollView() : nullptr;
}

Rect VLDDocumentRuler::hostViewRect() const {
    const platform::View* host = hostView();
    return host ? platform::makeRect(0, 0, host->frame().size.width, host->frame().size.height) : Rect{};
}

Rect VLDDocumentRuler::cornerRulerRect() const {
    const Rect host = hostViewRect();
    return platform::makeRect(host.origin.x, host.origin.y, style->widthVerticalRuler(),
                              style->heightHorizontalRuler());
}

Rect VLDDocumentRuler::tickStepperRect() const {
    // A corner too small for the stepper gets a rect that lies wholly beyond the corner's right
    // and far edges, so the stepper does not cover the rulers' corner.
    const Rect c = cornerRulerRect();
    if (c.size.width <= kStepperWidth || c.size.height <= kStepperHeight)
        return platform::makeRect(c.origin.x + c.size.width + kStepperWidth,
                                  c.origin.y + c.size.height + kStepperHeight, kStepperWidth, kStepperHeight);
    // Centres the stepper: a corner of 40 by 40 puts it at 13.5, 12.5. The corner sits at the
    // host's origin, 0, 0, so this rect also holds in the corner's own coordinates, where the
    // stepper is added.
    return platform::makeRect(c.origin.x + c.size.width / 2 - 6.5, c.origin.y + c.size.height / 2 - 7.5,
                              kStepperWidth, kStepperHeight);
}

// The three rects tile without overlap. With a host of 800 by 600, a vertical ruler 40 wide and a
// horizontal one 20 high, the horizontal ruler is 760 by 20 at 40, 0 and the vertical one 40 by
// 580 at 0, 20.
Rect VLDDocumentRuler::horizontalRulerRect() const {
    const Rect c = cornerRulerRect();
    const Rect host = hostViewRect();
    return platform::makeRect(c.origin.x + c.size.width, host.origin.y, host.size.width - c.size.width,
                              style->heightHorizontalRuler());
}

Rect VLDDocumentRuler::verticalRulerRect() const {
    const Rect c = cornerRulerRect();
    const Rect host = hostViewRect();
    return platform::makeRect(host.origin.x, c.origin.y + c.size.height, style->widthVerticalRuler(),
                              host.size.height - c.size.height);
}

void VLDDocumentRuler::setupTickStepper() {
    stepper = platform::make<platform::Stepper>(tickStepperRect());
    stepper->setMinValue(0);
    // The stepper's value is an index into the pattern names, so 5 names give the range 0 to 4.
    // The size becomes a double before 1 is taken off, so an empty list gives -1 and not a wrapped
    // unsigned number.
    stepper->setMaxValue(static_cast<double>(VLDTickPattern::tickPatternNoLogNameStrings().size()) - 1);
    stepper->setIncrement(1);
    stepper->setValueWraps(false);
    stepper->setAutorepeat(true);
    stepper->setDoubleValue(style->tickPattern() ? style->tickPattern()->tickPatternStyle() : 0);
    stepper->setAction([this](platform::Stepper& sender) { tickStepperAction(sender.intValue()); });
}

// Asking for the present state does nothing, so views and observers are not made twice. To rebuild
// the rulers for new sizes, switch them off and then on.
void VLDDocumentRuler::setRulerOn(bool on) {
    if (on == isRulerOn())
        return;
    if (!on) {
        removeRulerViews();
        return;
    }
    horizontal = platform::make<VLDHorizRulerView>(horizontalRulerRect(), controller, document, view, this);
    vertical = platform::make<VLDVertRulerView>(verticalRulerRect(), controller, document, view, this);
    corner = platform::make<VLDCornerRulerView>(cornerRulerRect(), controller, document, view, this);
    setupTickStepper();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Without a host the views still exist and can hold markers, but they are in no window and do
    // not follow scrolling.
    if (platform::View* host = hostView()) {
        host->addSubview(horizontal);
        host->addSubview(vertical);
        host->addSubview(corner);
        // The stepper is the corner's subview, not the host's, so it moves and disappears with the
        // corner.
        corner->addSubview(stepper);
        if (auto* scrollView = dynamic_cast<VLDScrollView*>(host))
            for (VLDRulerView* rulerView :
                 {static_cast<VLDRulerView*>(horizontal.get()), static_cast<VLDRulerView*>(vertical.get())})
                center.addObserver(
                    rulerView, platform::kViewBoundsDidChangeNotification, &scrollView->contentView(),
                    [rulerView](const platform::Notification&) { rulerView->targetViewMoved(); });
    }
    // New views mark what is selected already, as after the rulers were rebuilt for new sizes.
    if (view)
        for (const Ref<VLDGraphic>& graphic : view->selectedGraphics())
            loadMarkersForGraphic(*graphic);
    // The rulers follow the scale of the layer active now.
    observedLayer = document ? static_cast<const platform::Object*>(document->activeLayer()) : nullptr;
    // These observers, like those for scrolling, are registered under the ruler view itself and
    // capture it as a plain pointer. removeRulerViews relies on this to drop both kinds with one
    // call per view.
    if (observedLayer)
        for (VLDRulerView* rulerView :
             {static_cast<VLDRulerView*>(horizontal.get()), static_cast<VLDRulerView*>(vertical.get())})
            center.addObserver(rulerView, kVLDScaleChangedNotification, observedLayer,
                               [rulerView](const platform::Notification&) { rulerView->refreshRulerView(); });
}

// Can be called with the rulers already off, since each part is tested. Observers go first, while
// the views still exist, because their callbacks would otherwise reach released views.
void VLDDocumentRuler::removeRulerViews() {
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this);
    if (horizontal)
        center.removeObserver(horizontal.get());
    if (vertical)
        center.removeObserver(vertical.get());
    for (platform::View* part :
         {static_cast<platform::View*>(horizontal.get()), static_cast<platform::View*>(vertical.get()),
          static_cast<platform::View*>(stepper.get()), static_cast<platform::View*>(corner.get())})
        if (part)
            part->removeFromSuperview();
    horizontal = nullptr;
    vertical = nullptr;
    stepper = nullptr;
    corner = nullptr;
    observedLayer = nullptr;
}

// Frames are set before targetViewMoved, so the rulers update for their new extent. The stepper
// stays put: its place in the corner depends on the style's sizes and not on the host's.
void VLDDocumentRuler::hostWindowDidResize() {
    if (!isRulerOn())
        return;
    horizontal->setFrame(horizontalRulerRect());
    vertical->setFrame(verticalRulerRect());
    corner->setFrame(cornerRulerRect());
    horizontal->targetViewMoved();
    vertical->targetViewMoved();
}

void VLDDocumentRuler::setShouldLiveResizeOptimize(bool value) {
    if (horizontal)
        horizontal->setShouldLiveResizeOptimize(value);
    if (vertical)
        vertical->setShouldLiveResizeOptimize(value);
}

// ---- Style changes

void VLDDocumentRuler::registerStyleChange(const Ref<VLDRulerStyle>& before) {
    // Marks the style as one to be saved; storedRulerStyle writes nothing without this flag.
    style->setAttributeUsed(true);
    platform::UndoManager* undo = document ? document->undoManager() : nullptr;
    if (!undo)
        return;
    // The style being replaced is copied first, then registered as the next step back, which
    // during an undo makes it the redo. After a change from pattern 2 to 5, undo copies 5,
    // installs 2 and registers 5, so redo brings 5 back. The restored style is marked as used as
    // well.
    undo->registerUndo(this, [this, before] {
        const Ref<VLDRulerStyle> now = style->copy();
        setRulerStyle(before);
        registerStyleChange(now);
        if (stepper && style->tickPattern())
            stepper->setDoubleValue(style->tickPattern()->tickPatternStyle());
        softUpdateRulers();
        refreshRulers();
        if (WindowRulerPanels* panels = windowRulerPanels())
            panels->queueRulerAndGridPanelSync();
    });
}

// Does nothing when the value is unchanged, so a stepper held at the end of its range adds no
// empty undo steps.
void VLDDocumentRuler::tickStepperAction(int code) {
    if (!style->tickPattern() || style->tickPattern()->tickPatternStyle() == code)
        return;
    // The pattern is changed in place on the next line, so undo depends on copy() giving the old
    // style a tick pattern of its own.
    const Ref<VLDRulerStyle> before = style->copy();
    style->tickPattern()->setTickPatternStyle(code);
    registerStyleChange(before);
    if (document)
        if (platform::UndoManager* undo = document->undoManager())
            undo->setActionName(localizedAppString("Change Ruler Ticks"));
    refreshRulers();
    if (WindowRulerPanels* panels = windowRulerPanels())
        panels->queueRulerAndGridPanelSync();
}

void VLDDocumentRuler::changeRulerFontFromLabel(const Ref<const platform::Font>& font) {
    if (!font)
        return;
    // The copy must be taken before the new font is set, or undo would restore the new font.
    const Ref<VLDRulerStyle> before = style->copy();
    style->setRulerFont(font);
    registerStyleChange(before);
    if (document)
        if (platform::UndoManager* undo = document->undoManager())
            undo->setActionName(localizedAppString("Change Ruler Font"));
    softUpdateRulers();
}

// A style that was neither changed nor loaded gives an empty value, so untouched documents carry
// no style of their own.
platform::PlistValue VLDDocumentRuler::storedRulerStyle() const {
    return style->attributeUsed() ? style->propertyListRepresentation() : platform::PlistValue();
}

// Anything but a dictionary leaves the present style as it is. A loaded style counts as used, so
// the next save writes it again. No undo is registered and the views are not refreshed here.
void VLDDocumentRuler::loadStoredRulerStyle(const platform::PlistValue& list) {
    if (!list.isDictionary())
        return;
    style->loadPropertyListRepresentation(list);
    style->setAttributeUsed(true);
}

// ---- Forwarding

void VLDDocumentRuler::invalidateGraphicRulers() {
    if (horizontal)
        horizontal->setNeedsDisplay(true);
    if (vertical)
        vertical->setNeedsDisplay(true);
    if (corner)
        corner->setNeedsDisplay(true);
    checkGrids();
}

void VLDDocumentRuler::softUpdateRulers() {
    if (horizontal)
        horizontal->softUpdateRulerView();
    if (vertical)
        vertical->softUpdateRulerView();
}

void VLDDocumentRuler::softUpdateRulerTextColor() {
    if (horizontal)
        horizontal->softUpdateRulerTextColor();
    if (vertical)
        vertical->softUpdateRulerTextColor();
}

void VLDDocumentRuler::refreshRulers() {
    if (horizontal)
        horizontal->refreshRulerView();
    if (vertical)
        vertical->refreshRulerView();
    if (corner)
        corner->refreshRulerView();
    // Must follow the horizontal ruler's refresh, because linked grids take their spacing from its
    // labels.
    checkGrids();
}

void VLDDocumentRuler::clearRulerStyleEditing() {
    if (horizontal)
        horizontal->clearRulerStyleEditing();
}

// ---- Grid link

double VLDDocumentRuler::majorSpacingForGrid() const {
    if (!horizontal)
        return kUnlabelledGridSpacing;
    const std::vector<VLDRulerText*> labels = horizontal->rulerTextArray();
    const VLDLayer* layer = document ? document->activeLayer() : nullptr;
    if (labels.size() < 2 || !layer || !layer->vldScale())
        return kUnlabelledGridSpacing;
    // Labels may fall as well as rise along the ruler, so only the size of the step counts.
    const double difference = std::fabs(labelNumber(labels[1]->text()) - labelNumber(labels[0]->text()));
    return layer->vldScale()->nativeLengthFromScaleLength(difference);
}

double VLDDocumentRuler::minorGridSpacing() const {
    // A factor on the major spacing, not a length: 0.25 with a major spacing of 50 gives 12.5.
    // Without a pattern the factor is 1 and both grids coincide.
    return style->tickPattern() ? style->tickPattern()->minorGridSpacing() : 1;
}

void VLDDocumentRuler::linkGrid() {
    auto* pair = document ? dynamic_cast<VLDGridPair*>(document->gridPair()) : nullptr;
    if (!pair || !pair->majorGrid() || !pair->majorGrid()->linkGridToRulers())
        return;
    const double major = majorSpacingForGrid();
    const double minor = major * minorGridSpacing();
    // Written as a negated comparison so that NaN is refused too. Two equal labels give a spacing
    // of 0, and the grids then keep the spacing they had.
    if (!(major > 0.001) || !(minor > 0.001))
        return;
    // One spacing serves both axes, so the horizontal ruler's labels also decide the distance
    // between horizontal lines.
    pair->majorGrid()->setGridSpacing({major, major});
    if (pair->minorGrid())
        pair->minorGrid()->setGridSpacing({minor, minor});
}

void VLDDocumentRuler::linkGridForSnapping() {
    auto* pair = document ? dynamic_cast<VLDGridPair*>(document->gridPair()) : nullptr;
    if (!pair || !isRulerOn() || !pair->snapsToGrid())
        return;
    // The flags are set before linkGrid, which returns at once while the major grid is not linked.
    for (const Ref<VLDGrid>& grid : {pair->majorGrid(), pair->minorGrid()})
        if (grid)
            grid->setLinkGridToRulers(true);
    linkGrid();
}

bool VLDDocumentRuler::gridsLinkedAndOn() const {
    const auto* pair = document ? dynamic_cast<const VLDGridPair*>(document->gridPair()) : nullptr;
    // The major grid's link flag speaks for the pair; the minor grid's own flag is not consulted.
    if (!pair || !pair->majorGrid() || !pair->majorGrid()->linkGridToRulers())
        return false;
    // A grid that only snaps follows the rulers too: points land on the lines the rulers label.
    return pair->majorGrid()->showsGrid() || (pair->minorGrid() && pair->minorGrid()->showsGrid()) ||
           pair->snapsToGrid();
}

void VLDDocumentRuler::checkGrids() {
    if (!gridsLinkedAndOn())
        return;
    if (view)
        view->setNeedsDisplay(true);
    linkGrid();
}

// ---- Markers

void VLDDocumentRuler::loadMarkersForGraphic(VLDGraphic& graphic) {
    if (!isRulerOn())
        return;
    // A graphic already marked has its markers moved, so loading it twice does not double them.
    // One left marker on the horizontal ruler stands for the whole set.
    if (horizontal->leftMarkerForGraphic(&graphic)) {
        updateMarkersForGraphic(graphic);
        return;
    }
    // Bounds at 10, 20 of size 100 by 50 put the horizontal markers at 10 and 110, and the
    // vertical ones at 70 for left and 20 for right. updateMarkersForGraphic must keep the same
    // pairing.
    const Rect b = graphic.hiddenBounds();
    horizontal->setLeftMarker(b.origin.x, graphic);
    horizontal->setRightMarker(platform::maxX(b), graphic);
    vertical->setLeftMarker(b.origin.y + b.size.height, graphic);
    vertical->setRightMarker(b.origin.y, graphic);
    if (const std::optional<Point> vertex = vertexMarkerPoint(graphic)) {
        horizontal->setMarker(VLDRulerMarker::kVertexMarker, vertex->x, graphic);
        vertical->setMarker(VLDRulerMarker::kVertexMarker, vertex->y, graphic);
    }
    invalidateMarkersForGraphic(graphic);
}

// Call only while the rulers are on: both views are used without a null test.
void VLDDocumentRuler::invalidateMarkersForGraphic(const VLDGraphic& graphic) {
    // The other graphics' markers stand as they were: marking all of them at each of a large selection's
    // graphics grew with its square.
    horizontal->invalidateMarkersForGraphic(graphic);
    vertical->invalidateMarkersForGraphic(graphic);
}

// Moves existing markers only; a graphic that was never loaded gets none here.
void VLDDocumentRuler::updateMarkersForGraphic(VLDGraphic& graphic) {
    if (!isRulerOn() || !horizontal->leftMarkerForGraphic(&graphic))
        return;
    // Invalidated before and after the move, since the locations are written straight into the
    // markers: the first call covers the old places, the second the new ones. Without the first,
    // old marks could stay on screen.
    invalidateMarkersForGraphic(graphic);
    const Rect b = graphic.hiddenBounds();
    const auto place = [&graphic](VLDRulerView& rulerView, int kind, double location) {
        if (VLDRulerMarker* marker = rulerView.markerForGraphic(&graphic, kind))
            marker->rulerMarkerLocation = location;
    };
    place(*horizontal, VLDRulerMarker::kLeftMarker, b.origin.x);
    place(*horizontal, VLDRulerMarker::kRightMarker, platform::maxX(b));
    place(*vertical, VLDRulerMarker::kLeftMarker, b.origin.y + b.size.height);
    place(*vertical, VLDRulerMarker::kRightMarker, b.origin.y);
    if (dynamic_cast<VLDBezier*>(&graphic))
        updateTickleMarkersForGraphic(graphic);
    invalidateMarkersForGraphic(graphic);
}

// Moves the vertex markers without invalidating them; updateMarkersForGraphic does that around its
// call. When the graphic no longer yields a vertex, the markers stay where they were.
void VLDDocumentRuler::updateTickleMarkersForGraphic(VLDGraphic& graphic) {
    if (!isRulerOn() || !vertical->tickleMarkerForGraphic(&graphic))
        return;
    const std::optional<Point> vertex = vertexMarkerPoint(graphic);
    if (!vertex)
        return;
    if (VLDRulerMarker* marker = horizontal->tickleMarkerForGraphic(&graphic))
        marker->rulerMarkerLocation = vertex->x;
    // Not tested for null because the check at the top already found this marker; the horizontal
    // one has its own test.
    vertical->tickleMarkerForGraphic(&graphic)->rulerMarkerLocation = vertex->y;
}

void VLDDocumentRuler::updateMarkersForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) {
    if (!isRulerOn() || horizontal->rulerMarkers().empty())
        return;
    for (const Ref<VLDGraphic>& graphic : graphics)
        updateMarkersForGraphic(*graphic);
}

void VLDDocumentRuler::clearMarkersForGraphic(VLDGraphic& graphic) {
    if (!isRulerOn())
        return;
    horizontal->clearMarkersForGraphic(graphic);
    vertical->clearMarkersForGraphic(graphic);
}

void VLDDocumentRuler::clearMarkersForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) {
    if (!isRulerOn())
        return;
    horizontal->clearMarkersForGraphics(graphics);
    vertical->clearMarkersForGraphics(graphics);
}

// ---- Update cause

int VLDDocumentRuler::rulerUpdateCauseFor(const RulerUpdateInputs& in) {
    if (in.eventInOtherWindow)
        return kRulerUpdateOther;
    if (in.liveResize)
        return kRulerUpdateLiveResize;
    if (in.paletteTool == 1)
        return kRulerUpdateOther;
    const Rect& f = in.windowFrame;
    const double v = in.verticalScrollerWidth;
    const double h = in.horizontalScrollerHeight;
    // The two strips do not overlap. In an 800 by 600 frame with scrollers 15 thick, this one
    // spans x 0 to 785 and y 0 to 15, the vertical one x 785 to 800 and y 15 to 600. A pointer at
    // 790, 5, where they meet, counts as neither.
    if (platform::pointInRect(in.pointer, platform::makeRect(f.origin.x, f.origin.y, f.size.width - v, h)))
        return kRulerUpdateOverHorizontalScroller;
    if (platform::pointInRect(in.pointer, platform::makeRect(f.origin.x + f.size.width - v, f.origin.y + h, v,
                                                             f.size.height - h)))
        return kRulerUpdateOverVerticalScroller;
    return kRulerUpdateOther;
}

int VLDDocumentRuler::rulerUpdateCause() const {
    RulerUpdateInputs in;
    in.eventInOtherWindow = !controller || !controller->windowIsMain();
    if (WindowToolPalettes* palettes = windowToolPalettes())
        in.paletteTool = palettes->toolPalletTool();
    const VLDScrollView* scrollView = controller ? controller->graphicScrollView() : nullptr;
    const VLDDocumentWindow* window = controller ? controller->window() : nullptr;
    const platform::EventSource* source = view ? view->eventSource() : nullptr;
    // Without a window, scroll view or event source the pointer cannot be placed, so the cause is
    // decided from what has been filled in so far.
    if (!scrollView || !window || !source)
        return rulerUpdateCauseFor(in);
    // Window coordinates count y downward: the horizontal scroller's strip is at the bottom.
    const Rect frame = window->frame();
    const Point mouse = source->mouseLocation();
    in.windowFrame = platform::makeRect(0, 0, frame.size.width, frame.size.height);
    // Flips y to the upward count that rulerUpdateCauseFor expects: in a window 600 high, a mouse
    // at y 590 becomes 10, inside a horizontal scroller 15 high.
    in.pointer = {mouse.x, frame.size.height - mouse.y};
    in.verticalScrollerWidth = scrollView->verticalScrollerFrame().size.width;
    in.horizontalScrollerHeight = scrollView->horizontalScrollerFrame().size.height;
    return rulerUpdateCauseFor(in);
}
