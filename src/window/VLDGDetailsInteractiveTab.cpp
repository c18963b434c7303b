/*
 * Shows an interactive group's pin, position and size, and turns a typed width or height into a
 * scaling of the graphic the group is sized by. The position rows go straight to the drawer's
 * actions, while the size rows come to sizeAction, which checks the entry and works out a factor
 * per axis and a fixed point. scaleGroup then applies these and registers its own inverse, so
 * edit, undo and redo run through the same code. Both look up the focus group and its sized
 * graphic for themselves and do nothing without them.
 */
#include "window/VLDGDetailsInteractiveTab.h"

#include "attributes/VLDLock.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDScale.h"
#include "model/GraphicLayer.h"
#include "model/VLDInteractive.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <string>

using platform::Ref;

namespace tab = gdetails_tab;

namespace {

// The graphic whose bounds size the group; the group owns it, so it may be changed through the group.
VLDGraphic* graphicToSizeOf(VLDGroup& group) {
    return const_cast<VLDGraphic*>(group.graphicToSize());
}

// Where a side lands in one axis: 0 the smaller edge, 1 the middle, 2 the larger edge.
double placeInAxis(double origin, double size, int place) {
    // With origin 10 and size 40, places 0, 1 and 2 give 10, 30 and 50. The product is a double
    // before the division, so an odd place loses no half.
    return origin + size * place / 2;
}

} // namespace

VLDGDetailsInteractiveTab::VLDGDetailsInteractiveTab(VLDGDetailsDrawer& owner) : VLDGDetailsShapeTab(owner) {
    fillPinPopup(*pin);
}

Ref<const platform::Color> VLDGDetailsInteractiveTab::frozenSizeColor() {
    static const Ref<const platform::Color> color = platform::Color::calibratedRGB(1, 0, 0, 1);
    return color;
}

std::vector<std::string_view> VLDGDetailsInteractiveTab::identifiers() const {
    return {tab::kInteractive};
}

std::vector<VLDGDetailsRow> VLDGDetailsInteractiveTab::rows(std::string_view identifier) {
    if (identifier != tab::kInteractive)
        return {};
    // The handlers are called after this method has returned. Capturing d by reference binds them
    // to the drawer itself, not to the local name, so the drawer and this tab must outlive the
    // rows.
    VLDGDetailsDrawer& d = drawer;
    return {
        titleRow(*title),
        pinRow(*pin),
        fieldRow("X", *x, [&d](const VLDFieldEntry& e) { d.rectXTextFieldAction(e); }),
        fieldRow("Y", *y, [&d](const VLDFieldEntry& e) { d.rectYTextFieldAction(e); }),
        titleRow(*opposite),
        fieldRow("X", *xLowerRight, [&d](const VLDFieldEntry& e) { d.rectXLowerRightTextFieldAction(e); }),
        fieldRow("Y", *yLowerRight, [&d](const VLDFieldEntry& e) { d.rectYLowerRightTextFieldAction(e); }),
        fieldRow("Width", *width, [this](const VLDFieldEntry& e) { interactiveWidthTextFieldAction(e); }),
        fieldRow("Height", *height, [this](const VLDFieldEntry& e) { interactiveHeightTextFieldAction(e); }),
    };
}

bool VLDGDetailsInteractiveTab::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                        const Ref<const platform::Color>&) {
    VLDDisplayDetails* details = drawer.displayDetails();
    auto* group = dynamic_cast<VLDInteractive*>(&graphic);
    if (identifier != tab::kInteractive || !details || !group)
        return false;
    const GraphicLayer* layer = group->graphicLayer();
    title->setStringValue(group->graphicDetailsName());
    const NumericPinDisplay shown = showPin(*group, group->hiddenBounds(), *pin, *x, *y);
    opposite->setStringValue(shown.oppositeName);
    const VLDGraphic* sized = group->graphicToSize();
    // The size comes from the sized graphic but the points from the group's own bounds, so the
    // width shown need not equal the distance between the two X fields. With no sized graphic the
    // size reads as zero.
    const platform::Rect sizeBounds = sized ? sized->hiddenBounds() : platform::Rect{};
    details->reportLength(width.get(), sizeBounds.size.width, layer);
    details->reportLength(height.get(), sizeBounds.size.height, layer);
    details->reportAcross(xLowerRight.get(), shown.oppositePoint.x, layer);
    details->reportDown(yLowerRight.get(), shown.oppositePoint.y, layer);
    // This tab does not take the lock colour: a frozen group's size is red, any other's black.
    const bool frozen = dynamic_cast<VLDFreezeInteractive*>(group) != nullptr;
    colour(frozen ? frozenSizeColor() : platform::Color::black(), {width.get(), height.get()});
    colour(platform::Color::black(), {x.get(), y.get(), xLowerRight.get(), yLowerRight.get()});
    // Set on every load, both ways, since the same fields serve the next group, which may not be
    // frozen.
    width->setEnabled(!frozen);
    height->setEnabled(!frozen);
    return true;
}

// ---- Sizing

void VLDGDetailsInteractiveTab::sizeAction(const VLDFieldEntry& entry, bool horizontal) {
    auto* group = drawer.focusGraphicWithClass<VLDInteractive>();
    VLDDocument* drawing = drawer.document();
    const VLDDocumentWindowController* controller = drawer.graphicController();
    VLDGraphic* sized = group ? graphicToSizeOf(*group) : nullptr;
    if (!sized || !drawing || !controller)
        return;
    const platform::Rect bounds = sized->hiddenBounds();
    const double old = horizontal ? bounds.size.width : bounds.size.height;
    const double least = kLeastSizeInHalfHandles * controller->graphicHalfHandleWidth();
    // Written as a negation so that a NaN size is turned away too. With a half-handle width of 3
    // the least is 12: a width of 12 beeps, 12.5 goes on. It also keeps a zero size from reaching
    // the division below.
    if (!(old > least)) {
        platform::Sound::beep();
        return;
    }
    const VLDFieldEditStep::Context context = drawer.fieldContext(group);
    const std::optional<double> typed = VLDFieldEditStep::readLength(entry, context.entryUnits);
    const GraphicLayer* layer = group->graphicLayer();
    // An unreadable entry becomes NaN, so the one finite test covers it as well as an overflowing
    // number; the drawer is then synced and nothing is scaled.
    double size = typed ? (layer ? layer->nativeLengthFromDocLength(*typed) : *typed) : NAN;
    if (!std::isfinite(size)) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // A size below the least in magnitude takes the least; a larger negative one mirrors the group.
    if (std::fabs(size) < least)
        size = least;
    const VLDScale* scale = layer ? layer->layerScale() : nullptr;
    if (!(std::fabs(size - old) > (scale ? scale->inputChangeLimit() : 0)))
        return;
    // From 40 to 60 gives 1.5, and from 40 to −60 gives −1.5, which mirrors.
    const double factor = size / old;
    const bool uniform = dynamic_cast<VLDUniformScaleInteractive*>(group) != nullptr;
    const std::int32_t pinned = VLDFieldEditStep::graphicPin(*group);
    // With x 100, width 40 and pin column 2 the fixed x is 140: a factor of 1.5 leaves the right
    // edge there and takes the left edge from 100 to 80.
    const platform::Point fixed{
        placeInAxis(bounds.origin.x, bounds.size.width, VLDFieldEditStep::pinColumn(pinned)),
        placeInAxis(bounds.origin.y, bounds.size.height, VLDFieldEditStep::pinRow(pinned))};
    const double xFactor = horizontal || uniform ? factor : 1;
    const double yFactor = !horizontal || uniform ? factor : 1;
    scaleGroup(xFactor, yFactor, fixed, horizontal ? "Change Width" : "Change Height");
}

void VLDGDetailsInteractiveTab::scaleGroup(double xFactor, double yFactor, platform::Point fixed,
                                           std::string_view undoName) {
    auto* group = drawer.focusGraphicWithClass<VLDInteractive>();
    VLDDocument* drawing = drawer.document();
    VLDGraphic* sized = group ? graphicToSizeOf(*group) : nullptr;
    // A zero factor has no inverse, so it could not be undone.
    if (!sized || !drawing || xFactor == 0 || yFactor == 0)
        return;
    // Undone by the inverse scaling about the same point, which also takes back a mirroring (replaying
    // the old size would not: a mirrored group has the same size).
    const std::string name(undoName);
    // The replay registers in its turn, which makes the redo: 2 is undone by 0.5, and that by 2.
    // The name is copied into a string because the view may not last until then.
    drawing->undoManager()->registerUndo(&drawer, [this, xFactor, yFactor, fixed, name] {
        scaleGroup(1 / xFactor, 1 / yFactor, fixed, name);
    });
    nameUndo(undoName);
    const VLDAffineTrans scaling(
        platform::AffineTransform::about(fixed, platform::AffineTransform::scaling(xFactor, yFactor)));
    drawer.invalidateGraphic(*group);
    sized->transformGraphic(scaling);
    // Marked stale after the transform and before the sync, so that the fields are not filled from
    // the bounds of the old size.
    sized->setHiddenBoundsValid(false);
    group->didChange();
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsInteractiveTab::interactiveWidthTextFieldAction(const VLDFieldEntry& entry) {
    sizeAction(entry, true);
}

void VLDGDetailsInteractiveTab::interactiveHeightTextFieldAction(const VLDFieldEntry& entry) {
    sizeAction(entry, false);
}
