/*
 * Fills the Pivot tab for a VLDPivotInteractive and turns what is typed or ticked there into
 * undoable changes. rows ties the controls to their actions, and loadTab writes the group's
 * present values into them. Paired across and down actions share one helper that takes a flag. The
 * centre is left to the drawer's rectangle actions, the angle and the pivot point go through
 * shared edit steps, and the fractions and nesting register their undo here. Those undo steps call
 * the same action with the old value, so running one registers its opposite.
 */
#include "window/VLDGDetailsPivotTab.h"

#include "attributes/VLDLock.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDPercentFormat.h"
#include "model/VLDGroupEdit.h"
#include "model/VLDPivotInteractive.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/UndoManager.h"

#include <cmath>

using platform::Ref;

namespace {

namespace tab = gdetails_tab;

// A typed pivot fraction this close to the present one is the same place.
constexpr double kPivotFractionChangeLimit = 0.0001;

} // namespace

// The pin choices are filled in once here; loadTab later just shows the group's state in the
// popup.
VLDGDetailsPivotTab::VLDGDetailsPivotTab(VLDGDetailsDrawer& owner) : VLDGDetailsShapeTab(owner) {
    fillPinPopup(*pin);
}

std::vector<std::string_view> VLDGDetailsPivotTab::identifiers() const {
    return {tab::kPivot};
}

// The rows point at this tab's own controls and their actions capture this, so the tab must
// outlive the rows it hands out.
std::vector<VLDGDetailsRow> VLDGDetailsPivotTab::rows(std::string_view identifier) {
    if (identifier != tab::kPivot)
        return {};
    VLDGDetailsRow nestingRow;
    nestingRow.kind = VLDGDetailsRow::Kind::checkbox;
    nestingRow.label = "Nesting";
    nestingRow.check = &nesting;
    // The checkbox reports its state as text: "1" means on, and any other text counts as off.
    nestingRow.action = [this](const std::string& state) { pivotNestingAction(state == "1"); };
    return {
        titleRow(*title),
        pinRow(*pin),
        fieldRow("Center X", *centerX, [this](const VLDFieldEntry& e) { pivotCenterXTextFieldAction(e); }),
        fieldRow("Center Y", *centerY, [this](const VLDFieldEntry& e) { pivotCenterYTextFieldAction(e); }),
        fieldRow("Angle", *angle, [this](const VLDFieldEntry& e) { pivotAngleTextFieldAction(e); }),
        fieldRow("Across", *acrossPct, [this](const VLDFieldEntry& e) { pivotPctAcrossTextFieldAction(e); }),
        fieldRow("Down", *downPct, [this](const VLDFieldEntry& e) { pivotPctDownTextFieldAction(e); }),
        fieldRow("Pivot X", *pivotX, [this](const VLDFieldEntry& e) { pivotXTextFieldAction(e); }),
        fieldRow("Pivot Y", *pivotY, [this](const VLDFieldEntry& e) { pivotYTextFieldAction(e); }),
        nestingRow,
    };
}

bool VLDGDetailsPivotTab::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                  const Ref<const platform::Color>&) {
    VLDDisplayDetails* details = drawer.displayDetails();
    auto* group = dynamic_cast<VLDPivotInteractive*>(&graphic);
    // All three checks come before the first control is written, so a refused load leaves the
    // tab's controls as they were.
    if (identifier != tab::kPivot || !details || !group)
        return false;
    const GraphicLayer* layer = group->graphicLayer();
    title->setStringValue(group->graphicTypeNameForMenu());
    // Any mode other than solid ticks the box, not just the fixed mode that ticking it sets.
    nesting.on = group->groupEdit() != kGroupEditSolid;
    const VLDGraphic* sized = group->graphicToSize();
    // Without a graphic to size, the pin and centre are shown for an empty rectangle.
    showPin(*group, sized ? sized->hiddenBounds() : platform::Rect{}, *pin, *centerX, *centerY);
    const platform::Point pivot = group->pivotPoint();
    details->reportAcross(pivotX.get(), pivot.x, layer);
    details->reportDown(pivotY.get(), pivot.y, layer);
    // The group keeps its rotation in degrees, while reportAngle is given radians.
    details->reportAngle(angle.get(), degreesToRadians(group->rotationDegrees()), layer);
    details->reportRatio(acrossPct.get(), group->pivotRefAcrossFract(), layer);
    details->reportRatio(downPct.get(), group->pivotRefDownFract(), layer);
    // This tab does not take the lock colour.
    colour(platform::Color::black(), {centerX.get(), centerY.get(), pivotX.get(), pivotY.get()});
    return true;
}

// ---- Centre

void VLDGDetailsPivotTab::centerAction(const VLDFieldEntry& entry, bool across) {
    const VLDGraphic* group = drawer.focusGraphic();
    // Taken before the rectangle action runs, since the comparison below needs the bounds from
    // before the edit.
    const platform::Rect before = group ? group->hiddenBounds() : platform::Rect{};
    if (across)
        drawer.rectXTextFieldAction(entry);
    else
        drawer.rectYTextFieldAction(entry);
    // Renamed only when the rectangle action moved the group, so that no earlier step is renamed.
    const VLDGraphic* after = drawer.focusGraphic();
    // The pointers are compared before the bounds are, so a focus that went to another graphic
    // during the action is not mistaken for a move. With no focus graphic, nothing is renamed.
    if (after && after == group && !(after->hiddenBounds() == before))
        nameUndo(across ? "Change Pivot Center Across" : "Change Pivot Center Down");
}

void VLDGDetailsPivotTab::pivotCenterXTextFieldAction(const VLDFieldEntry& entry) {
    centerAction(entry, true);
}

void VLDGDetailsPivotTab::pivotCenterYTextFieldAction(const VLDFieldEntry& entry) {
    centerAction(entry, false);
}

// ---- Angle

void VLDGDetailsPivotTab::pivotAngleTextFieldAction(const VLDFieldEntry& entry) {
    // The turn is compared the way the typed angle is read: wrapped into one turn.
    angleStep(
        drawer.focusGraphicWithClass<VLDPivotInteractive>(), entry,
        [](const VLDGraphic& g) {
            // A rotation of 370 degrees compares as 10, not as a full turn away from it. The cast
            // relies on the graphic being the VLDPivotInteractive looked up for this step.
            return normalizedAngle(
                degreesToRadians(static_cast<const VLDPivotInteractive&>(g).rotationDegrees()));
        },
        [](VLDGraphic& g, double radians) { static_cast<VLDPivotInteractive&>(g).setPivotAngle(radians); },
        "Change Pivot Angle", [this](const VLDFieldEntry& again) { pivotAngleTextFieldAction(again); });
}

// ---- Pivot fractions

void VLDGDetailsPivotTab::fractionAction(const VLDFieldEntry& entry, bool across) {
    // Changes how far across or down the pivot lies, as a fraction. The order matters: the old
    // fraction is read and its undo registered before the setter overwrites it.
    auto* group = drawer.focusGraphicWithClass<VLDPivotInteractive>();
    VLDDocument* drawing = drawer.document();
    const VLDDisplayDetails* details = drawer.displayDetails();
    if (!group || !drawing || !details)
        return;
    const std::optional<double> ratio = ratioOfEntry(entry);
    if (!ratio) {
        // The field shows the fraction again in place of what was typed.
        drawer.syncGDetailsDrawer();
        return;
    }
    const double old = across ? group->pivotRefAcrossFract() : group->pivotRefDownFract();
    // With an old fraction of 0.5, a typed 0.50005 differs by 0.00005 and adds no undo step, while
    // 0.51 goes through. Written as a negated greater-than, the test also turns away a difference
    // that is not a number.
    if (!(std::fabs(*ratio - old) > kPivotFractionChangeLimit))
        return;
    // The replayed entry is read by ratioOfEntry like a typed one, so the old fraction is recorded
    // as the percent format shows it and not as the bare ratio.
    const double shownOld = details->percentFormat().valueWithRatio(old);
    drawing->undoManager()->registerUndo(
        &drawer, [this, shownOld, across] { fractionAction(VLDFieldEntry::recorded(shownOld), across); });
    // Names the step registered just above, so it has to follow the registration.
    nameUndo(across ? "Change Pivot Across" : "Change Pivot Down");
    // Invalidated while the group still has its old pivot; didChange and the drawer's refresh wait
    // until the new one is set.
    drawer.invalidateGraphic(*group);
    if (across)
        group->setPivotRefAcrossFract(*ratio);
    else
        group->setPivotRefDownFract(*ratio);
    group->didChange();
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsPivotTab::pivotPctAcrossTextFieldAction(const VLDFieldEntry& entry) {
    fractionAction(entry, true);
}

void VLDGDetailsPivotTab::pivotPctDownTextFieldAction(const VLDFieldEntry& entry) {
    fractionAction(entry, false);
}

// ---- Pivot point

void VLDGDetailsPivotTab::pivotPositionAction(const VLDFieldEntry& entry, bool across) {
    // Describes the edit as a position field and lets the shared step run it. The current value
    // and the change both use the same reading of the pivot, so they cannot disagree about the
    // axis.
    VLDFieldEditStep::Field field;
    field.kind = across ? VLDFieldEditStep::Kind::xPosition : VLDFieldEditStep::Kind::yPosition;
    field.undoName = across ? "Change X Pivot" : "Change Y Pivot";
    const auto place = [across](const VLDGraphic& g) {
        const platform::Point pivot = static_cast<const VLDPivotInteractive&>(g).pivotPoint();
        return across ? pivot.x : pivot.y;
    };
    field.current = place;
    // The whole group moves: the pivot keeps its place in it.
    field.apply = [place, across](VLDGraphic& g, double value) {
        // The typed value is a place, but the move needs a distance. With the pivot at x = 40, a
        // value of 55 moves the group by 15 across and 0 down.
        const double by = value - place(g);
        VLDFieldEditStep::moveGraphic(g, across ? platform::Point{by, 0} : platform::Point{0, by});
    };
    // The replay keeps the axis flag along with the callback, so undoing a Y edit comes back to
    // the Y field.
    VLDFieldEditStep::run(drawer.fieldContext(drawer.focusGraphicWithClass<VLDPivotInteractive>()), field,
                          entry,
                          [this, across](const VLDFieldEntry& again) { pivotPositionAction(again, across); });
}

void VLDGDetailsPivotTab::pivotXTextFieldAction(const VLDFieldEntry& entry) {
    pivotPositionAction(entry, true);
}

void VLDGDetailsPivotTab::pivotYTextFieldAction(const VLDFieldEntry& entry) {
    pivotPositionAction(entry, false);
}

// ---- Nesting

void VLDGDetailsPivotTab::pivotNestingAction(bool on) {
    auto* group = drawer.focusGraphicWithClass<VLDPivotInteractive>();
    VLDDocument* drawing = drawer.document();
    if (!group || !drawing)
        return;
    // The box is the opposite of solid, so a real change is the case where on and solid are equal:
    // ticking a solid group, or clearing one that is not solid.
    const bool solid = group->groupEdit() == kGroupEditSolid;
    // Nothing to change: the box already says what the mode is.
    if (on != solid) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // Undoing a tick calls this with false. The group is fixed by then, so on and solid are both
    // false, the check above lets it pass, and the group turns solid again.
    drawing->undoManager()->registerUndo(&drawer, [this, on] { pivotNestingAction(!on); });
    nameUndo("Change Pivot Nesting");
    drawer.invalidateGraphic(*group);
    const std::int32_t mode = on ? kGroupEditFixed : kGroupEditSolid;
    // The stored mode and the mode in effect are set together, so the two agree after the change.
    group->setGroupEdit(mode);
    group->setGroupEditInEffect(mode);
    group->didChange();
    drawer.syncGDetailsDrawer();
}
