// The read side of the details drawer (which tab the focus graphic shows, and filling it) and the fields
// of the rectangle tab, which also sizes and moves a selection of several graphics as a block.

#include "window/VLDGDetailsDrawer.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "preferences/VLDAppHooks.h"
#include "shapes/VLDDiamond.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDLabelText.h"
#include "text/VLDTextArea.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDGDetailsConnectorTab.h"
#include "window/VLDGDetailsCurveTabs.h"
#include "window/VLDGDetailsFormatTab.h"
#include "window/VLDGDetailsImageTab.h"
#include "window/VLDGDetailsLabelTextTab.h"
#include "window/VLDGDetailsLineTab.h"
#include "window/VLDGDetailsPathTab.h"
#include "window/VLDGDetailsRectTabs.h"
#include "window/VLDGDetailsShapeTabs.h"
#include "window/VLDGDetailsWallTabs.h"

#include "platform/UndoManager.h"

#include <cmath>

using platform::Ref;

namespace {

namespace tab = gdetails_tab;

// A selection smaller than this, or made smaller than this, is not sized from the fields.
constexpr double kSmallestSelectionSize = 0.01;
// The key under which the pin chosen for a selection of several graphics is kept in the
// application state.
constexpr std::string_view kPinPositionStateKey = "PinPosition";

// The pin a popup shows: codes outside the nine points count as top left.
std::int32_t shownPin(std::int32_t pin) {
    // The result can be used as a popup index once kGridRefTopLeft is subtracted. Top left itself
    // comes out unchanged whichever branch it takes.
    return pin >= kGridRefTopCenter && pin <= kGridRefBottomRight ? pin : kGridRefTopLeft;
}

} // namespace

// Sets a lock undoably. The undo action calls this same method with the former lock, and that call
// registers the opposite swap, which gives redo. The captured references keep the graphic and its
// old lock alive for as long as the action exists.
void VLDGDetailsDrawer::swapGraphicLock(platform::UndoManager& undoManager, const Ref<VLDGraphic>& graphic,
                                        const Ref<const VLDLock>& lock) {
    // Read before the change; afterwards the former lock could no longer be had from the graphic.
    const Ref<const VLDLock> old = graphic->vldLock();
    undoManager.registerUndo(
        this, [this, &undoManager, graphic, old] { swapGraphicLock(undoManager, graphic, old); });
    graphic->setVLDLock(lock);
    // The text colour and the pin shown in the drawer depend on the lock, so the fields are
    // refreshed on undo and redo too.
    syncGDetailsDrawer();
}

// Tells whether the selection can be sized as a block. One graphic that refuses is enough for
// false, and an empty selection is false as well, so the size fields are not enabled for nothing.
bool VLDGDetailsDrawer::allAcceptScalingTransform() const {
    const VLDDocumentView* drawingView = view();
    if (!drawingView || drawingView->orderedSelectedGraphics().empty())
        return false;
    for (const Ref<VLDGraphic>& graphic : drawingView->orderedSelectedGraphics())
        if (!graphic->acceptsScalingTransform())
            return false;
    return true;
}

void VLDGDetailsDrawer::buildNumericPinPopups() {
    rectPin->removeAllItems();
    for (const std::string& name : VLDGridRef::gridRefPositionsGeometric())
        rectPin->addItemWithTitle(name);
    // Item i carries the code kGridRefTopLeft + i. This relies on the names being listed in code
    // order, and loadPinFields selects its item by the same arithmetic.
    for (std::size_t i = 0; i < rectPin->numberOfItems(); ++i)
        rectPin->itemAtIndex(i)->setTag(kGridRefTopLeft + static_cast<std::int64_t>(i));
}

// Made once on first use and then shared. It is a dark, slightly transparent red, 100/255 or about
// 0.39 of full red at 0.7 alpha, that marks the fields of a graphic whose position is locked.
Ref<const platform::Color> VLDGDetailsDrawer::lockColor() {
    static const Ref<const platform::Color> color = platform::Color::calibratedRGB(100.0 / 255, 0, 0, 0.7);
    return color;
}

// Colours the six geometry fields only. It has to run for unlocked graphics as well, since that is
// how the fields get back to black.
void VLDGDetailsDrawer::setLockColor(bool locked) {
    const Ref<const platform::Color> color = locked ? lockColor() : platform::Color::black();
    for (platform::TextField* field : {rectX.get(), rectY.get(), rectXLowerRight.get(), rectYLowerRight.get(),
                                       rectWidth.get(), rectHeight.get()})
        field->setTextColor(color);
}

// Chooses the tab for the current focus or selection and fills its fields. The parts common to all
// tabs come first, then nothing selected, then several graphics, then one graphic by its loader.
// Each early return leaves choice and tabIdentifier either set for its case or deliberately as
// they were.
void VLDGDetailsDrawer::loadTabView() {
    VLDDocument* drawing = document();
    VLDDocumentView* drawingView = view();
    if (!drawing || !drawingView)
        return;
    VLDGraphic* focus = focusGraphic();
    const std::vector<Ref<VLDGraphic>>& selection = drawingView->orderedSelectedGraphics();
    // The settings are checked and the dimensions loaded before the first field is reported,
    // because the reports below format through these details.
    drawing->checkDisplayDetailsSettings();
    drawing->displayDetails()->loadDisplayDimensions();
    const VLDDocumentWindowController* controller = graphicController();
    // The metric is summed over the selection, so it is skipped while the controller holds off
    // size syncing. Without a controller it is reported.
    if (!controller || !controller->sizeHoldOffSync())
        reportContentMetricWithGraphics(selection);
    const bool locked = focus && focus->moveLock();
    // Done before the early returns, so the locked colour does not linger once the focus is gone.
    setLockColor(locked);
    markCenter.enabled = focus && focus->acceptsMarkCenter();
    // Reads the focus only when enabled is true, which already implies that there is one.
    markCenter.on = markCenter.enabled && focus->markCenter();
    // While a graphic is being created the selection may still be empty; in that case the focus
    // graphic is shown instead of the format tab.
    if (!drawingView->creatingGraphic() && selection.empty()) {
        choice = {};
        tabIdentifier = std::string(tab::kNone);
        format->syncDisplayDetails();
        return;
    }
    // Two or more graphics share the rectangle tab whatever their kinds, and the fields then
    // describe the bounds around all of them.
    if (selection.size() >= 2) {
        choice = {};
        tabIdentifier = std::string(tab::kRect);
        loadSelectionSummary(selection);
        return;
    }
    if (!focus)
        return;
    // The choice also depends on whether the view is editing a graphic, not on the kind of the
    // focus alone.
    const VLDGDetailsTabRules::Choice chosen =
        VLDGDetailsTabRules::choiceForGraphic(*focus, drawingView->editingGraphic() != nullptr);
    // A group whose last touched member is gone leaves the tab as it was.
    if (const auto* group = dynamic_cast<const VLDGroup*>(focus);
        group && group->lastTickledMember() >= group->groupArray().size())
        return;
    // Stored only after the group test above, so that return changes neither choice nor
    // tabIdentifier.
    choice = chosen;
    // A tab for a graphic no rule takes does not keep the fields of the graphic shown before.
    tabIdentifier = std::string(choice.identifier);
    // The loader decides who fills the tab. Several cases correct tabIdentifier afterwards,
    // because the rule names a tab before it is known whether its loader takes the graphic.
    switch (choice.loader) {
    case VLDGDetailsTabRules::Loader::pathLoaders:
        // The path loaders settle the identifier themselves. It becomes empty when none of them
        // accepts the graphic.
        tabIdentifier = std::string(bezLoadTabViewForGraphic(*focus));
        break;
    case VLDGDetailsTabRules::Loader::wall:
    case VLDGDetailsTabRules::Loader::window:
    case VLDGDetailsTabRules::Loader::bayWindow:
    case VLDGDetailsTabRules::Loader::door:
        // A family that declines the graphic turns the tab to none, so no tab is shown with fields
        // that were not filled for it.
        if (!wallFamily->loadTab(tabIdentifier, *focus))
            tabIdentifier = std::string(tab::kNone);
        break;
    case VLDGDetailsTabRules::Loader::image:
        if (!imageFamily->loadTab(tabIdentifier, *focus, locked ? lockColor() : platform::Color::black()))
            tabIdentifier = std::string(tab::kNone);
        break;
    case VLDGDetailsTabRules::Loader::gridTicker:
        // Uses black even for a locked graphic, unlike the other loaders here that take a colour.
        shapeFamily->loadTab(tabIdentifier, *focus, platform::Color::black());
        break;
    case VLDGDetailsTabRules::Loader::text:
    case VLDGDetailsTabRules::Loader::labelText:
        recordTextSubTab();
        loadTextDetails();
        // A label needs both steps: the text details shared with other text, then the fields that
        // only a VLDLabelText has.
        if (auto* label = dynamic_cast<VLDLabelText*>(focus))
            labelText->loadDetailsWithLabelText(*label);
        break;
    case VLDGDetailsTabRules::Loader::drawer:
        // The rectangle tab is filled by the drawer itself. Any other tab is offered to the
        // rectangle family, then the connectors, then the shapes; the first that returns true ends
        // the search through the switch's break, and the answer of the shapes is not looked at.
        if (tabIdentifier == tab::kRect)
            loadRectTab(*focus);
        else if (rectFamily->loadTab(tabIdentifier, *focus, locked ? lockColor() : platform::Color::black()))
            break;
        else if (connectorFamily->loadTab(tabIdentifier, *focus))
            break;
        else
            shapeFamily->loadTab(tabIdentifier, *focus, locked ? lockColor() : platform::Color::black());
        break;
    default:
        break;
    }
}

// Finds the loader for a path and returns the identifier of the tab it filled, or an empty view
// when none did. The caller copies the result into tabIdentifier at once.
std::string_view VLDGDetailsDrawer::bezLoadTabViewForGraphic(VLDGraphic& graphic) {
    using PathTab = VLDGDetailsPathTab::PathTab;
    // The path tab is worked out from the graphic once. The curve family is asked first for any
    // result; the line and polyline loaders are tried only for their own kind.
    const PathTab which = VLDGDetailsPathTab::pathTabForGraphic(graphic);
    if (curveFamily->loadTab(which, graphic))
        return VLDGDetailsPathTab::identifierOf(which);
    if (which == PathTab::line && straightTab->lineLoadTabViewForGraphic(graphic))
        return VLDGDetailsPathTab::identifierOf(which);
    if (which == PathTab::path && polylineTab->pathLoadTabViewForGraphic(graphic))
        return VLDGDetailsPathTab::identifierOf(which);
    return {};
}

// Fills the rectangle tab from one set of bounds, for a single graphic and for a selection alike.
// The first pair of position fields shows the pin's point; the LowerRight pair shows the point
// opposite the pin, whatever corner or side that is.
void VLDGDetailsDrawer::loadPinFields(std::int32_t pin, const platform::Rect& bounds,
                                      const GraphicLayer* layer) {
    // Everything below uses the corrected pin, so the popup, both points and the opposite's name
    // agree even when the stored code is outside the nine points.
    const std::int32_t shown = shownPin(pin);
    const std::int32_t opposite = oppositeGridRefPosition(shown);
    // The popup index counts from 0 at top left and matches the tags given in
    // buildNumericPinPopups, so the popup must have been built before this runs.
    rectPin->selectItemAtIndex(static_cast<std::size_t>(shown - kGridRefTopLeft));
    rectOpposite = VLDGridRef::nameFromGridRefPosition(opposite, true).value_or("");
    const platform::Point point = rectPointForGridRefPosition(shown, bounds);
    const platform::Point other = rectPointForGridRefPosition(opposite, bounds);
    VLDDisplayDetails& details = *displayDetails();
    // Positions are reported separately across and down, while width and height go through
    // reportLength, since a distance has no origin to be measured from.
    details.reportAcross(rectX.get(), point.x, layer);
    details.reportDown(rectY.get(), point.y, layer);
    details.reportAcross(rectXLowerRight.get(), other.x, layer);
    details.reportDown(rectYLowerRight.get(), other.y, layer);
    details.reportLength(rectWidth.get(), bounds.size.width, layer);
    details.reportLength(rectHeight.get(), bounds.size.height, layer);
}

// Shows one graphic in the rectangle tab, with the pin that belongs to this graphic.
void VLDGDetailsDrawer::loadRectTab(VLDGraphic& graphic) {
    VLDDisplayDetails::setStringShrinkingToFit(*rectTitle, graphic.graphicTypeNameForMenu());
    // Enabled again each time, because a selection shown earlier may have switched the size fields
    // off.
    rectWidth->setEnabled(true);
    rectHeight->setEnabled(true);
    loadPinFields(VLDFieldEditStep::graphicPin(graphic), graphic.hiddenBounds(), graphic.graphicLayer());
}

// Shows several graphics as one block. The title is their count, for example "3 Graphics", and the
// pin comes from the document, since the selection as a whole has no lock to keep one in.
void VLDGDetailsDrawer::loadSelectionSummary(const std::vector<Ref<VLDGraphic>>& selection) {
    VLDDocument* drawing = document();
    const platform::Rect bounds =
        drawing ? drawing->graphicBounds().hiddenBoundsForGraphics(selection, false) : platform::Rect{};
    VLDDisplayDetails::setStringShrinkingToFit(*rectTitle, std::to_string(selection.size()) + " " +
                                                               localizedAppString("Graphics"));
    loadPinFields(drawing ? drawing->pinGridRefPosition() : kGridRefTopLeft, bounds,
                  drawing ? drawing->activeLayer() : nullptr);
    // Only the size fields depend on this. The position fields stay usable because moving a block
    // needs no scaling.
    const bool scalable = allAcceptScalingTransform();
    rectWidth->setEnabled(scalable);
    rectHeight->setEnabled(scalable);
}

// ---- The rectangle tab's fields

VLDFieldEditStep::Context VLDGDetailsDrawer::fieldContext(VLDGraphic* graphic) {
    // Gathers what VLDFieldEditStep needs to carry out an entry on one graphic. The graphic may be
    // null, which is how rectPositionAction passes on a locked one.
    VLDFieldEditStep::Context context;
    context.graphic = graphic;
    VLDDocument* drawing = document();
    const VLDLayer* active = drawing ? drawing->activeLayer() : nullptr;
    // Entries are read in the units of the active layer, whichever graphic is edited. Without a
    // document or active layer there are no units.
    context.entryUnits = active ? active->layerUnits() : nullptr;
    context.undoManager = drawing ? drawing->undoManager() : nullptr;
    // Undo actions are registered against the drawer, as they are in the selection actions below.
    context.undoTarget = this;
    const VLDDocumentWindowController* controller = graphicController();
    context.graphicHalfHandleWidth = controller ? controller->graphicHalfHandleWidth() : 0;
    // The view is looked up when the callback runs, not now, so a view that has gone by then is
    // simply skipped. Both callbacks hold a plain pointer to the drawer and must not outlive it.
    context.invalidateGraphic = [this](VLDGraphic& changed) {
        if (VLDDocumentView* drawingView = view())
            drawingView->invalidateGraphic(changed);
    };
    context.reload = [this] { syncGDetailsDrawer(); };
    return context;
}

// Handles both width and height, told apart by the flag. The field object describes how to read
// and how to apply the value, and VLDFieldEditStep::run does the rest.
void VLDGDetailsDrawer::rectSizeAction(const VLDFieldEntry& entry, bool width) {
    const VLDDocumentView* drawingView = view();
    // Tested on each call, replays included, so an entry goes to the block version whenever
    // several graphics are selected at that moment.
    if (drawingView && drawingView->orderedSelectedGraphics().size() >= 2) {
        selectionSizeAction(entry, width);
        return;
    }
    VLDFieldEditStep::Field field;
    field.isSize = true;
    field.undoName = width ? "Change Rectangle Width" : "Change Rectangle Height";
    field.current = [width](const VLDGraphic& g) {
        return width ? g.hiddenBounds().size.width : g.hiddenBounds().size.height;
    };
    // The pin goes along with the bounds and the new size, so the new rectangle is laid out
    // relative to the point the tab shows. The bounds are read afresh when the change is applied.
    field.apply = [width](VLDGraphic& g, double size) {
        const platform::Rect bounds = g.hiddenBounds();
        const std::int32_t pin = VLDFieldEditStep::graphicPin(g);
        VLDFieldEditStep::resizeGraphicToRect(g, width ? VLDFieldEditStep::rectWithWidth(bounds, size, pin)
                                                       : VLDFieldEditStep::rectWithHeight(bounds, size, pin));
    };
    auto replay = [this, width](const VLDFieldEntry& again) { rectSizeAction(again, width); };
    // Sizing asks for the focus as a VLDRectangle, whereas positions accept any focus graphic.
    VLDFieldEditStep::run(fieldContext(focusGraphicWithClass<VLDRectangle>()), field, entry, replay);
}

// Serves all four position fields: across picks x or y, opposite picks the pin's point or the one
// facing it.
void VLDGDetailsDrawer::rectPositionAction(const VLDFieldEntry& entry, bool across, bool opposite) {
    const VLDDocumentView* drawingView = view();
    if (drawingView && drawingView->orderedSelectedGraphics().size() >= 2) {
        selectionPositionAction(entry, across, opposite);
        return;
    }
    // The field stands for the point it showed: the pin's, or the opposite one; a diamond's for its
    // centre, which is all its tab shows.
    const auto place = [across, opposite](const VLDGraphic& g) {
        // The typeid test matches VLDDiamond exactly; a class derived from it would use its own
        // pin.
        const std::int32_t pin =
            typeid(g) == typeid(VLDDiamond) ? kGridRefCenter : shownPin(VLDFieldEditStep::graphicPin(g));
        const platform::Point point =
            rectPointForGridRefPosition(opposite ? oppositeGridRefPosition(pin) : pin, g.hiddenBounds());
        return across ? point.x : point.y;
    };
    VLDFieldEditStep::Field field;
    field.kind = across ? VLDFieldEditStep::Kind::xPosition : VLDFieldEditStep::Kind::yPosition;
    field.undoName = opposite ? (across ? "Change Rectangle Right" : "Change Rectangle Bottom")
                              : (across ? "Change Rectangle X" : "Change Rectangle Y");
    field.current = place;
    // Turns the wanted position into a move along one axis. With the point at 30 and a value of 45
    // the graphic moves by 15, and the other coordinate is left alone.
    field.apply = [place, across](VLDGraphic& g, double value) {
        const double by = value - place(g);
        VLDFieldEditStep::moveGraphic(g, across ? platform::Point{by, 0} : platform::Point{0, by});
    };
    auto replay = [this, across, opposite](const VLDFieldEntry& again) {
        rectPositionAction(again, across, opposite);
    };
    // Any one graphic moves by its pin's point; one that may not move keeps its place.
    VLDGraphic* graphic = focusGraphic();
    // A locked graphic is handed on as null rather than returning here, so the step still gets the
    // entry.
    VLDFieldEditStep::run(fieldContext(graphic && !graphic->moveLock() ? graphic : nullptr), field, entry,
                          replay);
}

// Scales the whole selection so that its bounds get the typed width or height, holding the
// document's pin in place. It does nothing unless all selected graphics accept scaling.
void VLDGDetailsDrawer::selectionSizeAction(const VLDFieldEntry& entry, bool width) {
    VLDDocument* drawing = document();
    VLDDocumentView* drawingView = view();
    VLDLayer* active = drawing ? drawing->activeLayer() : nullptr;
    if (!drawing || !drawingView || !active || !allAcceptScalingTransform())
        return;
    const std::vector<Ref<VLDGraphic>> selection = drawingView->orderedSelectedGraphics();
    const platform::Rect bounds = drawing->graphicBounds().hiddenBoundsForGraphics(selection, false);
    // The entry goes from text to document length in the active layer's units, then to native
    // length. The bounds are native, so the two can be compared.
    const std::optional<double> typed = VLDFieldEditStep::readLength(entry, active->layerUnits());
    const double old = width ? bounds.size.width : bounds.size.height;
    const double size = typed ? active->nativeLengthFromDocLength(*typed) : 0;
    const double limit = active->layerScale() ? active->layerScale()->inputChangeLimit() : 0;
    // Refuses text that cannot be read, sizes too small to scale to or from, and changes within
    // the scale's input limit. The lower bound on the old size also keeps size / old from dividing
    // by zero, and the negated comparison makes a NaN count as no change. The refresh puts the
    // real value back in the field.
    if (!typed || !std::isfinite(size) || size <= kSmallestSelectionSize || old <= kSmallestSelectionSize ||
        !(std::fabs(size - old) > limit)) {
        syncGDetailsDrawer();
        return;
    }
    // The old size is kept as a document length, because the undo comes back through this method
    // as a recorded entry and is converted to native once more.
    const double shownOld = active->docLengthFromNativeLength(old);
    drawing->undoManager()->registerUndo(
        this, [this, width, shownOld] { selectionSizeAction(VLDFieldEntry::recorded(shownOld), width); });
    nameUndo(width ? "Change Selections Width" : "Change Selections Height");
    // Taken from the bounds before scaling. This is the point that stays where it is.
    const platform::Point hold = VLDFieldEditStep::pinPoint(bounds, drawing->pinGridRefPosition());
    VLDAffineTrans scaling;
    platform::AffineTransformStruct matrix;
    // Only one axis is scaled. Going from a width of 50 to 75 gives m11 = 1.5 and m22 = 1, so
    // heights are untouched.
    matrix.m11 = width ? size / old : 1;
    matrix.m22 = width ? 1 : size / old;
    scaling.setTransformStruct(matrix);
    scaling.setPureScaling(true);
    scaleSelectedGraphics(scaling, hold, true);
    syncGDetailsDrawer();
}

// Moves the selection so that its pin point, or the opposite one, lands on the typed coordinate.
// Unlike sizing it asks nothing of the graphics beforehand and skips locked ones as it goes.
void VLDGDetailsDrawer::selectionPositionAction(const VLDFieldEntry& entry, bool across, bool opposite) {
    VLDDocument* drawing = document();
    VLDDocumentView* drawingView = view();
    VLDLayer* active = drawing ? drawing->activeLayer() : nullptr;
    if (!drawing || !drawingView || !active)
        return;
    // A copy, so the loop at the end does not depend on the view's own list while graphics are
    // being changed.
    const std::vector<Ref<VLDGraphic>> selection = drawingView->orderedSelectedGraphics();
    const platform::Rect bounds = drawing->graphicBounds().hiddenBoundsForGraphics(selection, false);
    // The same correction as in loadPinFields, so the entry is applied to the very point the field
    // displayed.
    const std::int32_t pin = shownPin(drawing->pinGridRefPosition());
    const platform::Point point =
        rectPointForGridRefPosition(opposite ? oppositeGridRefPosition(pin) : pin, bounds);
    const double current = across ? point.x : point.y;
    const std::optional<double> typed = VLDFieldEditStep::readLength(entry, active->layerUnits());
    // Nothing readable was typed; the refresh brings back the current position.
    if (!typed) {
        syncGDetailsDrawer();
        return;
    }
    const double native = active->nativeLengthFromDocLength(*typed);
    // A position needs this further step, which a length does not: after the units are converted,
    // the layer maps it from native to screen coordinates, with separate rules for x and y.
    const double value = across ? active->xScreenPositionFromXNativePosition(native)
                                : active->yScreenPositionFromYNativePosition(native);
    const double limit = active->layerScale() ? active->layerScale()->inputChangeLimit() : 0;
    // Compared in screen coordinates, where current was taken. An entry that only repeats the
    // displayed value falls within the limit and so leaves no undo step.
    if (!std::isfinite(value) || !(std::fabs(value - current) > limit)) {
        syncGDetailsDrawer();
        return;
    }
    // Runs the conversion above backwards, from screen to native to document length, so that the
    // recorded value leads back to the old position when undo sends it through this method.
    const double shownOld =
        active->docLengthFromNativeLength(across ? active->xNativePositionFromXScreenPosition(current)
                                                 : active->yNativePositionFromYScreenPosition(current));
    drawing->undoManager()->registerUndo(this, [this, across, opposite, shownOld] {
        selectionPositionAction(VLDFieldEntry::recorded(shownOld), across, opposite);
    });
    nameUndo(across ? "Change Selections X" : opposite ? "Change Selections Bottom" : "Change Selections Y");
    // One vector for all graphics keeps their distances to each other.
    const platform::Point vector =
        across ? platform::Point{value - current, 0} : platform::Point{0, value - current};
    // A graphic with a move lock stays put while the rest of the block moves.
    for (const Ref<VLDGraphic>& graphic : selection) {
        if (graphic->moveLock())
            continue;
        // Asked for before the move, while the graphic still covers its old place, so that area
        // gets redrawn too.
        drawingView->invalidateGraphic(*graphic);
        VLDFieldEditStep::moveGraphic(*graphic, vector);
        graphic->didChange();
    }
    syncGDetailsDrawer();
}

void VLDGDetailsDrawer::rectWidthTextFieldAction(const VLDFieldEntry& entry) {
    rectSizeAction(entry, true);
}

void VLDGDetailsDrawer::rectHeightTextFieldAction(const VLDFieldEntry& entry) {
    rectSizeAction(entry, false);
}

void VLDGDetailsDrawer::rectXTextFieldAction(const VLDFieldEntry& entry) {
    rectPositionAction(entry, true, false);
}

void VLDGDetailsDrawer::rectYTextFieldAction(const VLDFieldEntry& entry) {
    rectPositionAction(entry, false, false);
}

void VLDGDetailsDrawer::rectXLowerRightTextFieldAction(const VLDFieldEntry& entry) {
    rectPositionAction(entry, true, true);
}

void VLDGDetailsDrawer::rectYLowerRightTextFieldAction(const VLDFieldEntry& entry) {
    rectPositionAction(entry, false, true);
}

// Turns a popup index into its title, which is what the pin action works with. An index past the
// last item is ignored.
void VLDGDetailsDrawer::rectPinPopUpAction(std::size_t index) {
    if (index < rectPin->numberOfItems())
        rectPinPopupAction(rectPin->itemAtIndex(index)->title());
}

// Applies the chosen pin. For several graphics it becomes a setting of the document and the
// application; for a single graphic it is written into that graphic's lock. In both cases the
// fields are reloaded to show the new point.
void VLDGDetailsDrawer::rectPinPopupAction(const std::string& title) {
    VLDDocument* drawing = document();
    VLDDocumentView* drawingView = view();
    if (!drawing || !drawingView)
        return;
    const std::vector<Ref<VLDGraphic>> selection = drawingView->orderedSelectedGraphics();
    // A one-letter title is no position.
    if (selection.empty() || title.size() < 2) {
        reloadTab();
        return;
    }
    const std::int32_t pin = VLDGridRef::gridRefPositionFromName(title, true);
    if (selection.size() >= 2) {
        // The document's pin is what loadSelectionSummary and the selection actions read, so it is
        // set even when there are no application hooks.
        drawing->setPinGridRefPosition(pin);
        if (VLDAppHooks* app = appHooks()) {
            app->setPinGridRefPosition(pin);
            // The top left is the default, stored as no entry.
            app->recordAppState(pin == kGridRefTopLeft
                                    ? platform::PlistValue()
                                    : platform::PlistValue::string(
                                          VLDGridRef::nameFromGridRefPosition(pin, false).value_or("")),
                                kPinPositionStateKey);
        }
        reloadTab();
        return;
    }
    VLDGraphic& graphic = *selection.front();
    const Ref<const VLDLock> old = graphic.vldLock();
    // A graphic without a lock starts from the shared default. The changes are made on a mutable
    // lock and set back as a VLDLock, so the remaining settings of the old lock carry over.
    const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(old ? *old : *VLDLock::sharedDefaultDefault());
    lock->setNumericPin(pin);
    // The centre lock goes only with the centre pin, so choosing another point clears it. Choosing
    // the centre leaves it as it was and does not switch it on.
    if (pin != kGridRefCenter)
        lock->setCenterLock(false);
    // The pin is how the graphic is reported, not a change of it: no undo.
    graphic.setVLDLock(VLDLock::withLock(*lock));
    // The attributes bar is brought up to date only while it is visible.
    if (VLDDocumentWindowController* controller = graphicController())
        if (controller->attributesBarVisible())
            controller->syncAttributesBar();
    reloadTab();
}

// The fields are loaded before tellFace, so whoever is told finds the new state.
void VLDGDetailsDrawer::reloadTab() {
    loadTabView();
    tellFace();
}

void VLDGDetailsDrawer::invalidateGraphic(VLDGraphic& graphic) const {
    if (VLDDocumentView* drawingView = view())
        drawingView->invalidateGraphic(graphic);
}

// Applies one transform to the whole selection about a fixed point; selectionSizeAction uses it
// with a scaling along one axis. It registers no undo, so a caller has to do that first.
void VLDGDetailsDrawer::scaleSelectedGraphics(const VLDAffineTrans& transform, platform::Point hold,
                                              bool includeShadow) {
    VLDDocumentView* drawingView = view();
    if (!drawingView)
        return;
    // A copy: a change may reorder the selection.
    const std::vector<Ref<VLDGraphic>> selection = drawingView->selectedGraphics();
    if (selection.empty())
        return;
    // About the hold point: there to the origin, the transform, and back; its flags and text morph kept.
    VLDAffineTrans about = transform;
    // With a hold point at x = 10 and a scaling by 2, a point at 15 goes to 5, then 10, then 20,
    // while 10 itself maps back to 10.
    about.affineTransform() = platform::AffineTransform::about(hold, transform.affineTransform());
    for (const Ref<VLDGraphic>& graphic : selection) {
        // The order matters: the old area is invalidated before the graphic changes, and the
        // hidden bounds are marked stale before didChange, so bounds from before the transform are
        // not taken for current.
        drawingView->invalidateGraphic(*graphic);
        graphic->transformGraphicAndGradientFill(about, includeShadow);
        graphic->setHiddenBoundsValid(false);
        graphic->didChange();
    }
}
