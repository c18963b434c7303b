/*
 * Builds, fills and handles two tabs of the details drawer, one for rectangular grids and one for
 * hexagonal grids. rows() ties each control to an action, and loadTab() writes the selected
 * graphic's values into the same controls. An action looks up the focused grid again through the
 * drawer, so no graphic is kept between calls. Line spacing, starts and radius run through
 * gridValueAction(), the hex angle through the inherited angleStep(), and the bounds fields
 * through VLDFieldEditStep. A grid's geometry is derived from its values, so after a value changes
 * the grid must be rebuilt in the bounds it had before. Undo replays the public action with the
 * old value, which makes the replay register its own inverse.
 */
#include "window/VLDGDetailsGridTabs.h"

#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "model/GraphicLayer.h"
#include "model/VLDGraphic.h"
#include "shapes/chart/VLDGridRect.h"
#include "shapes/chart/VLDHexGrid.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <cmath>

namespace tab = gdetails_tab;

namespace {

// Native lengths and the document units a field shows, through the graphic's layer.
double nativeOfDoc(double length, const VLDGraphic& graphic) {
    // A graphic without a layer has no scale to apply, so the length passes through unchanged.
    const GraphicLayer* layer = graphic.graphicLayer();
    return layer ? layer->nativeLengthFromDocLength(length) : length;
}

// The inverse of nativeOfDoc(). Undo depends on the pair: an old value goes out through this one
// and comes back through the other when it is replayed.
double docOfNative(double length, const VLDGraphic& graphic) {
    const GraphicLayer* layer = graphic.graphicLayer();
    return layer ? layer->docLengthFromNativeLength(length) : length;
}

// Rebuilds a grid in bounds after one of its values changed.
void rebuildGrid(VLDGraphic& grid, const platform::Rect& bounds) {
    // The two grid classes are tried in turn, and a graphic of another class is left untouched.
    if (auto* lines = dynamic_cast<VLDGridRect*>(&grid))
        lines->bezCreateWithRect(bounds);
    else if (auto* hexagons = dynamic_cast<VLDHexGrid*>(&grid))
        hexagons->bezCreateWithRect(bounds);
}

} // namespace

VLDGDetailsGridTabs::VLDGDetailsGridTabs(VLDGDetailsDrawer& owner) : VLDGDetailsShapeTab(owner) {}

// rows() and loadTab() compare against these same two identifiers, so a tab added here needs a
// branch in both.
std::vector<std::string_view> VLDGDetailsGridTabs::identifiers() const {
    return {tab::kGridRect, tab::kHexGrid};
}

// The rows shared by both tabs. The two flags given to gridBoundsPositionAction() are the axis
// (true for across) and the edge (true for right or bottom). The lambdas capture this, so the rows
// must not outlive this object.
std::vector<VLDGDetailsRow> VLDGDetailsGridTabs::boundsRows(VLDGridBoundsFields& fields, bool lowerRight) {
    std::vector<VLDGDetailsRow> all = {
        fieldRow("X", *fields.x,
                 [this](const VLDFieldEntry& e) { gridBoundsPositionAction(e, true, false); }),
        fieldRow("Y", *fields.y,
                 [this](const VLDFieldEntry& e) { gridBoundsPositionAction(e, false, false); }),
        fieldRow("Width", *fields.width, [this](const VLDFieldEntry& e) { gridBoundsSizeAction(e, true); }),
        fieldRow("Height", *fields.height,
                 [this](const VLDFieldEntry& e) { gridBoundsSizeAction(e, false); }),
    };
    // Only the hex tab asks for these two. The rectangular tab passes false here and in
    // loadBounds(), so its right and bottom fields are neither shown nor filled; keep the two
    // calls in step.
    if (lowerRight) {
        all.push_back(fieldRow("Right", *fields.xLowerRight,
                               [this](const VLDFieldEntry& e) { gridBoundsPositionAction(e, true, true); }));
        all.push_back(fieldRow("Bottom", *fields.yLowerRight,
                               [this](const VLDFieldEntry& e) { gridBoundsPositionAction(e, false, true); }));
    }
    return all;
}

std::vector<VLDGDetailsRow> VLDGDetailsGridTabs::rows(std::string_view identifier) {
    // Makes a checkbox row. The row holds a pointer to the member control, and its action receives
    // text: exactly "1" means on, and other text means off.
    const auto check = [](std::string label, VLDDrawerControl& control, std::function<void(bool)> action) {
        VLDGDetailsRow row;
        row.kind = VLDGDetailsRow::Kind::checkbox;
        row.label = std::move(label);
        row.check = &control;
        row.action = [action = std::move(action)](const std::string& on) { action(on == "1"); };
        return row;
    };
    if (identifier == tab::kGridRect) {
        std::vector<VLDGDetailsRow> all = boundsRows(gridBounds, false);
        all.push_back(check("Horizontal Lines", hasHorizontal,
                            [this](bool on) { gridRectHasHorizontalGridButtonAction(on); }));
        all.push_back(fieldRow("Horizontal Interval", *hInterval, [this](const VLDFieldEntry& e) {
            gridRectHorizontalIntervalTextFieldAction(e);
        }));
        all.push_back(fieldRow("Horizontal Start", *hPhase, [this](const VLDFieldEntry& e) {
            gridRectHorizontalPhaseTextFieldAction(e);
        }));
        all.push_back(check("Vertical Lines", hasVertical,
                            [this](bool on) { gridRectHasVerticalGridButtonAction(on); }));
        all.push_back(fieldRow("Vertical Interval", *vInterval, [this](const VLDFieldEntry& e) {
            gridRectVerticalIntervalTextFieldAction(e);
        }));
        all.push_back(fieldRow("Vertical Start", *vPhase,
                               [this](const VLDFieldEntry& e) { gridRectVerticalPhaseTextFieldAction(e); }));
        return all;
    }
    // An identifier of neither tab gets an empty list instead of an error.
    if (identifier != tab::kHexGrid)
        return {};
    std::vector<VLDGDetailsRow> all = boundsRows(hexBounds, true);
    all.push_back(
        fieldRow("Radius", *radius, [this](const VLDFieldEntry& e) { hexGridRadiusTextFieldAction(e); }));
    all.push_back(
        fieldRow("Angle", *angle, [this](const VLDFieldEntry& e) { hexGridAngleTextFieldAction(e); }));
    all.push_back(
        fieldRow("Start", *phase, [this](const VLDFieldEntry& e) { hexGridPhaseTextFieldAction(e); }));
    all.push_back(
        fieldRow("Extend", *extend, [this](const VLDFieldEntry& e) { hexGridExtendTextFieldAction(e); }));
    return all;
}

// The drawer must have display details when this is called, since the pointer is dereferenced
// unchecked; loadTab() tests it first. Values are reported in native units together with the
// layer.
void VLDGDetailsGridTabs::loadBounds(VLDGridBoundsFields& fields, const VLDGraphic& graphic,
                                     bool lowerRight) {
    VLDDisplayDetails& details = *drawer.displayDetails();
    const GraphicLayer* layer = graphic.graphicLayer();
    const platform::Rect bounds = graphic.hiddenBounds();
    details.reportAcross(fields.x.get(), bounds.origin.x, layer);
    details.reportDown(fields.y.get(), bounds.origin.y, layer);
    details.reportLength(fields.width.get(), bounds.size.width, layer);
    details.reportLength(fields.height.get(), bounds.size.height, layer);
    // The far edges are computed, not stored: with x 10 and width 50, the right field shows the
    // position 60.
    if (lowerRight) {
        details.reportAcross(fields.xLowerRight.get(), bounds.origin.x + bounds.size.width, layer);
        details.reportDown(fields.yLowerRight.get(), bounds.origin.y + bounds.size.height, layer);
    }
}

// Returns true only if the graphic's class and the identifier belong to the same tab and the
// fields were filled. Without display details nothing is touched and the result is false.
bool VLDGDetailsGridTabs::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                  const platform::Ref<const platform::Color>& lockColor) {
    VLDDisplayDetails* details = drawer.displayDetails();
    if (!details)
        return false;
    const GraphicLayer* layer = graphic.graphicLayer();
    if (const auto* hexagons = dynamic_cast<const VLDHexGrid*>(&graphic);
        hexagons && identifier == tab::kHexGrid) {
        // The lock colour goes to all the bounds fields, but width and height are then enabled
        // explicitly. This agrees with the actions: a move lock holds back a typed position, while
        // a typed size is still applied.
        loadBounds(hexBounds, graphic, true);
        colour(lockColor, {hexBounds.x.get(), hexBounds.y.get(), hexBounds.width.get(),
                           hexBounds.height.get(), hexBounds.xLowerRight.get(), hexBounds.yLowerRight.get()});
        hexBounds.width->setEnabled(true);
        hexBounds.height->setEnabled(true);
        details->reportLength(radius.get(), hexagons->radiusHexGrid(), layer);
        details->reportRatio(phase.get(), hexagons->phaseHexGrid(), layer);
        details->reportRatio(extend.get(), hexagons->extendHexGrid(), layer);
        details->reportAngle(angle.get(), hexagons->angleHexGrid(), layer);
        return true;
    }
    const auto* lines = dynamic_cast<const VLDGridRect*>(&graphic);
    if (!lines || identifier != tab::kGridRect)
        return false;
    loadBounds(gridBounds, graphic, false);
    details->reportLength(hInterval.get(), lines->hIntervalGrid(), layer);
    details->reportLength(vInterval.get(), lines->vIntervalGrid(), layer);
    details->reportRatio(hPhase.get(), lines->hPhaseGrid(), layer);
    details->reportRatio(vPhase.get(), lines->vPhaseGrid(), layer);
    hasHorizontal.on = lines->hasHorizontalGrid();
    hasVertical.on = lines->hasVerticalGrid();
    // The interval and start of a direction can be edited only while its lines are switched on.
    // Their values are still shown, because the reports above run in either case.
    hInterval->setEnabled(hasHorizontal.on);
    hPhase->setEnabled(hasHorizontal.on);
    vInterval->setEnabled(hasVertical.on);
    vPhase->setEnabled(hasVertical.on);
    return true;
}

// ---- The grid step

std::optional<double> VLDGDetailsGridTabs::nativeLength(const VLDFieldEntry& entry, const VLDGraphic& grid) {
    // The context is needed only for the units of the entry, so no graphic is given; the scale
    // comes from the grid's own layer.
    const VLDFieldEditStep::Context context = drawer.fieldContext(nullptr);
    const std::optional<double> typed = VLDFieldEditStep::readLength(entry, context.entryUnits);
    if (!typed)
        return std::nullopt;
    const double native = nativeOfDoc(*typed, grid);
    // A conversion that overflows or gives no number counts as unreadable text, so an infinite
    // length never reaches a grid.
    return std::isfinite(native) ? std::optional<double>(native) : std::nullopt;
}

// The common step for a single grid value: read the entry, refuse or ignore it, register the undo,
// then set the value and rebuild. The value's accessors cast to a fixed class without a check, so
// the grid must be of the class they were written for. With no grid or no drawing nothing happens.
void VLDGDetailsGridTabs::gridValueAction(VLDGraphic* grid, const VLDFieldEntry& entry,
                                          const GridValue& value,
                                          const std::function<void(const VLDFieldEntry&)>& replay) {
    VLDDocument* drawing = drawer.document();
    if (!grid || !drawing)
        return;
    // Both numbers are in the form the grid stores: a ratio, or a native length already converted
    // from the document's units.
    const std::optional<double> typed = value.isRatio ? ratioOfEntry(entry) : nativeLength(entry, *grid);
    const double old = value.current(*grid);
    // Text without a number, and a radius or interval that would leave no grid (a beep), show the value
    // again; an unchanged value simply stops.
    if (!typed || (value.mustBePositive && !(*typed > 0))) {
        // The beep is only for a number that was read but refused. Typing 0 as an interval beeps
        // and restores the field, while plain words restore it silently. Starts and extend do not
        // set mustBePositive, so 0 is accepted there.
        if (typed)
            platform::Sound::beep();
        drawer.syncGDetailsDrawer();
        return;
    }
    // A difference within the limit leaves no undo step and no redraw. The negated comparison also
    // stops here when the difference is not a number.
    if (!(std::fabs(*typed - old) > kGridChangeLimit))
        return;
    // The undo holds the value as a field would show it, because the replay passes through the
    // same reading and conversion as typing. If a layer maps native 72 to document 1, an old
    // radius of 72 is recorded as 1 and becomes 72 again on undo.
    const double shownOld = value.isRatio ? shownRatio(old) : docOfNative(old, *grid);
    drawing->undoManager()->registerUndo(&drawer,
                                         [replay, shownOld] { replay(VLDFieldEntry::recorded(shownOld)); });
    nameUndo(value.undoName);
    // The order matters: the old area is invalidated before anything changes, and the bounds are
    // read before the setter runs, so the rebuild fits the new spacing into the old frame.
    drawer.invalidateGraphic(*grid);
    const platform::Rect bounds = grid->hiddenBounds();
    value.set(*grid, *typed);
    rebuildGrid(*grid, bounds);
    grid->didChange();
    drawer.syncGDetailsDrawer();
}

// The flags mean a length, not a ratio, that must be above zero. The unchecked casts hold because
// the focused graphic is requested as a VLDGridRect in the same call.
void VLDGDetailsGridTabs::gridRectHorizontalIntervalTextFieldAction(const VLDFieldEntry& entry) {
    GridValue value{false, true,
                    [](const VLDGraphic& g) { return static_cast<const VLDGridRect&>(g).hIntervalGrid(); },
                    [](VLDGraphic& g, double v) { static_cast<VLDGridRect&>(g).setHIntervalGrid(v); },
                    "Change Grid Interval"};
    gridValueAction(drawer.focusGraphicWithClass<VLDGridRect>(), entry, value,
                    [this](const VLDFieldEntry& again) { gridRectHorizontalIntervalTextFieldAction(again); });
}

void VLDGDetailsGridTabs::gridRectVerticalIntervalTextFieldAction(const VLDFieldEntry& entry) {
    GridValue value{false, true,
                    [](const VLDGraphic& g) { return static_cast<const VLDGridRect&>(g).vIntervalGrid(); },
                    [](VLDGraphic& g, double v) { static_cast<VLDGridRect&>(g).setVIntervalGrid(v); },
                    "Change Grid Interval"};
    gridValueAction(drawer.focusGraphicWithClass<VLDGridRect>(), entry, value,
                    [this](const VLDFieldEntry& again) { gridRectVerticalIntervalTextFieldAction(again); });
}

// A start is a ratio, so it is not converted through the layer, and zero or a negative number is
// not refused here.
void VLDGDetailsGridTabs::gridRectHorizontalPhaseTextFieldAction(const VLDFieldEntry& entry) {
    GridValue value{
        true, false, [](const VLDGraphic& g) { return static_cast<const VLDGridRect&>(g).hPhaseGrid(); },
        [](VLDGraphic& g, double v) { static_cast<VLDGridRect&>(g).setHPhaseGrid(v); }, "Change Grid Start"};
    gridValueAction(drawer.focusGraphicWithClass<VLDGridRect>(), entry, value,
                    [this](const VLDFieldEntry& again) { gridRectHorizontalPhaseTextFieldAction(again); });
}

void VLDGDetailsGridTabs::gridRectVerticalPhaseTextFieldAction(const VLDFieldEntry& entry) {
    GridValue value{
        true, false, [](const VLDGraphic& g) { return static_cast<const VLDGridRect&>(g).vPhaseGrid(); },
        [](VLDGraphic& g, double v) { static_cast<VLDGridRect&>(g).setVPhaseGrid(v); }, "Change Grid Start"};
    gridValueAction(drawer.focusGraphicWithClass<VLDGridRect>(), entry, value,
                    [this](const VLDFieldEntry& again) { gridRectVerticalPhaseTextFieldAction(again); });
}

// The checkbox counterpart of gridValueAction(). Undo calls this method again with the old state
// and the same direction, so it works on the grid that has the focus at that time.
void VLDGDetailsGridTabs::hasGridAction(bool on, bool horizontal) {
    auto* grid = drawer.focusGraphicWithClass<VLDGridRect>();
    VLDDocument* drawing = drawer.document();
    if (!grid || !drawing)
        return;
    const bool old = horizontal ? grid->hasHorizontalGrid() : grid->hasVerticalGrid();
    // A click that changes nothing must not leave an empty undo step.
    if (old == on)
        return;
    drawing->undoManager()->registerUndo(&drawer,
                                         [this, old, horizontal] { hasGridAction(old, horizontal); });
    nameUndo(horizontal ? "Change Has Horiz. Grid" : "Change Has Vertical Grid");
    drawer.invalidateGraphic(*grid);
    const platform::Rect bounds = grid->hiddenBounds();
    // Only the flag changes; the interval and start stay in the grid and apply again when the
    // lines are switched back on.
    if (horizontal)
        grid->setHasHorizontalGrid(on);
    else
        grid->setHasVerticalGrid(on);
    grid->bezCreateWithRect(bounds);
    grid->didChange();
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsGridTabs::gridRectHasHorizontalGridButtonAction(bool on) {
    hasGridAction(on, true);
}

void VLDGDetailsGridTabs::gridRectHasVerticalGridButtonAction(bool on) {
    hasGridAction(on, false);
}

// The radius must be above zero like the intervals, and it shares their path; only the class in
// the casts and the undo name differ.
void VLDGDetailsGridTabs::hexGridRadiusTextFieldAction(const VLDFieldEntry& entry) {
    GridValue value{false, true,
                    [](const VLDGraphic& g) { return static_cast<const VLDHexGrid&>(g).radiusHexGrid(); },
                    [](VLDGraphic& g, double v) { static_cast<VLDHexGrid&>(g).setRadiusHexGrid(v); },
                    "Change Grid Radius/Side"};
    gridValueAction(drawer.focusGraphicWithClass<VLDHexGrid>(), entry, value,
                    [this](const VLDFieldEntry& again) { hexGridRadiusTextFieldAction(again); });
}

void VLDGDetailsGridTabs::hexGridPhaseTextFieldAction(const VLDFieldEntry& entry) {
    GridValue value{
        true, false, [](const VLDGraphic& g) { return static_cast<const VLDHexGrid&>(g).phaseHexGrid(); },
        [](VLDGraphic& g, double v) { static_cast<VLDHexGrid&>(g).setPhaseHexGrid(v); }, "Change Grid Start"};
    gridValueAction(drawer.focusGraphicWithClass<VLDHexGrid>(), entry, value,
                    [this](const VLDFieldEntry& again) { hexGridPhaseTextFieldAction(again); });
}

// The extend is handled as a ratio with no lower limit at this point.
void VLDGDetailsGridTabs::hexGridExtendTextFieldAction(const VLDFieldEntry& entry) {
    GridValue value{true, false,
                    [](const VLDGraphic& g) { return static_cast<const VLDHexGrid&>(g).extendHexGrid(); },
                    [](VLDGraphic& g, double v) { static_cast<VLDHexGrid&>(g).setExtendHexGrid(v); },
                    "Change Grid Extend"};
    gridValueAction(drawer.focusGraphicWithClass<VLDHexGrid>(), entry, value,
                    [this](const VLDFieldEntry& again) { hexGridExtendTextFieldAction(again); });
}

// The angle does not pass through gridValueAction(), so the setter given to angleStep() has to do
// the rebuild itself. The value arrives in radians.
void VLDGDetailsGridTabs::hexGridAngleTextFieldAction(const VLDFieldEntry& entry) {
    angleStep(
        drawer.focusGraphicWithClass<VLDHexGrid>(), entry,
        [](const VLDGraphic& g) { return static_cast<const VLDHexGrid&>(g).angleHexGrid(); },
        [](VLDGraphic& g, double radians) {
            auto& grid = static_cast<VLDHexGrid&>(g);
            // The bounds are taken before the angle is set, so the turned hexagons are laid out in
            // the same frame.
            const platform::Rect bounds = grid.hiddenBounds();
            grid.setAngleHexGrid(radians);
            grid.bezCreateWithRect(bounds);
        },
        "Change Hex Grid Angle", [this](const VLDFieldEntry& again) { hexGridAngleTextFieldAction(again); });
}

// ---- The bounds fields

void VLDGDetailsGridTabs::gridBoundsPositionAction(const VLDFieldEntry& entry, bool across, bool lowerRight) {
    // Reads the edge from the graphic each time it is called. The same function supplies the
    // current value and the starting point of the move, so the two cannot disagree.
    const auto edge = [across, lowerRight](const VLDGraphic& g) {
        const platform::Rect b = g.hiddenBounds();
        const double start = across ? b.origin.x : b.origin.y;
        return lowerRight ? start + (across ? b.size.width : b.size.height) : start;
    };
    VLDFieldEditStep::Field field;
    field.kind = across ? VLDFieldEditStep::Kind::xPosition : VLDFieldEditStep::Kind::yPosition;
    field.undoName = across ? "Change Rectangle X" : "Change Rectangle Y";
    field.current = edge;
    field.apply = [edge, across](VLDGraphic& g, double value) {
        // The typed edge becomes an offset. With x 10 and width 50, typing 75 for the right edge
        // gives 75 - 60 = 15, and the grid moves to x 25.
        const double by = value - edge(g);
        VLDFieldEditStep::moveGraphic(g, across ? platform::Point{by, 0} : platform::Point{0, by});
    };
    // The focus is asked for a rectangular grid first and a hexagonal one second, since both tabs
    // share this action.
    VLDGraphic* grid = drawer.focusGraphicWithClass<VLDGridRect>();
    if (!grid)
        grid = drawer.focusGraphicWithClass<VLDHexGrid>();
    // A grid with a move lock is replaced by null, so the step is never given a locked grid to
    // move.
    VLDFieldEditStep::run(drawer.fieldContext(grid && !grid->moveLock() ? grid : nullptr), field, entry,
                          [this, across, lowerRight](const VLDFieldEntry& again) {
                              gridBoundsPositionAction(again, across, lowerRight);
                          });
}

// Shared by both tabs and both dimensions; undo replays it with the same width flag.
void VLDGDetailsGridTabs::gridBoundsSizeAction(const VLDFieldEntry& entry, bool width) {
    VLDFieldEditStep::Field field;
    field.isSize = true;
    field.undoName = width ? "Change Rectangle Width" : "Change Rectangle Height";
    field.current = [width](const VLDGraphic& g) {
        return width ? g.hiddenBounds().size.width : g.hiddenBounds().size.height;
    };
    field.apply = [width](VLDGraphic& g, double size) {
        // The bounds and the pin are read when the size is applied, not when the field is set up,
        // so a replay uses the graphic's state at that time. The pin is passed on to the helper
        // that builds the new rectangle.
        const platform::Rect bounds = g.hiddenBounds();
        const std::int32_t pin = VLDFieldEditStep::graphicPin(g);
        VLDFieldEditStep::resizeGraphicToRect(g, width ? VLDFieldEditStep::rectWithWidth(bounds, size, pin)
                                                       : VLDFieldEditStep::rectWithHeight(bounds, size, pin));
    };
    VLDGraphic* grid = drawer.focusGraphicWithClass<VLDGridRect>();
    if (!grid)
        grid = drawer.focusGraphicWithClass<VLDHexGrid>();
    // Unlike the position action, this passes the grid on even when it has a move lock.
    VLDFieldEditStep::run(drawer.fieldContext(grid), field, entry,
                          [this, width](const VLDFieldEntry& again) { gridBoundsSizeAction(again, width); });
}
