/*
 * Shows a focused group in the details drawer and carries out the edits made there: size, picked
 * member, stacking order, removal and edit mode. loadTab fills the controls from the group, rows
 * lays them out and binds each to its action, and the actions fetch the focus group again instead
 * of keeping one from the load. Size, member and mode changes register their own replay with the
 * old value before they change the group, so undoing runs the same code and registers the redo.
 * Most paths end by syncing the drawer, which also puts back a field whose entry was refused. The
 * picked member is the group's own state, a zero-based index shown one-based, and every member
 * action works on it.
 */
#include "window/VLDGDetailsGroupTab.h"

#include "attributes/VLDLock.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDScale.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/AttributedString.h"
#include "platform/Menu.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <array>
#include <cmath>

using platform::Ref;

namespace {

namespace tab = gdetails_tab;

// A group keeps at least two members: the remove button needs a third.
constexpr std::size_t kFewestMembersToRemoveOne = 3;
// The smallest size a group is typed to, in half-handle widths: two selection handles.
constexpr double kGroupMinimumHalfHandles = 4;
// The member stepper runs this far past the count, so that stepping up from the last reaches the first.
constexpr std::int64_t kMemberStepperSpare = 2;

// The four modes the popup offers, in their order.
constexpr std::array<std::int32_t, 4> kPopupModes = {kGroupEditFree, kGroupEditRigid, kGroupEditFixed,
                                                     kGroupEditSolid};

// The mode's name in a colour; made once for each of the eight.
const Ref<const platform::AttributedString>& styledModeTitle(std::int32_t mode, bool overridden) {
    static const auto titles = [] {
        std::array<std::array<Ref<const platform::AttributedString>, 2>, kPopupModes.size()> made;
        for (std::size_t i = 0; i < kPopupModes.size(); ++i)
            for (bool own : {false, true}) {
                platform::TextAttributes attributes;
                attributes.set(platform::kForegroundColorAttributeName,
                               own ? VLDGDetailsGroupTab::ownModeColor()
                                   : VLDGDetailsGroupTab::overriddenModeColor());
                made[i][own ? 1 : 0] = platform::make<platform::AttributedString>(
                    std::string_view(groupEditName(kPopupModes[i], true).value_or("")), attributes);
            }
        return made;
    }();
    // Modes index the table by their distance from kGroupEditFree, so kPopupModes must list
    // consecutive codes in ascending order starting there. A code outside those four would read
    // past the table. In each pair slot 0 holds the overridden colour and slot 1 the mode's own.
    const std::size_t index = static_cast<std::size_t>(mode - kGroupEditFree);
    return titles[index][overridden ? 0 : 1];
}

// The popup's item of a title; kNotFound when none has it.
std::size_t indexOfTitle(const platform::PopUpButton& popup, std::string_view title) {
    for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
        if (popup.itemAtIndex(i)->title() == title)
            return i;
    return platform::kNotFound;
}

// Null both without a layer and for a layer without a scale; sizeAction then takes a change limit
// of 0.
const VLDScale* scaleOfLayer(const GraphicLayer* layer) {
    return layer ? layer->layerScale() : nullptr;
}

} // namespace

// Starting the cached level at kGroupEditUnknown makes the first buildGroupEditPopup colour the
// items instead of taking them as done. The items must exist by then, since that method finds them
// by title and adds none.
VLDGDetailsGroupTab::VLDGDetailsGroupTab(VLDGDetailsDrawer& owner)
    : VLDGDetailsShapeTab(owner), cacheGroupPopup(kGroupEditUnknown) {
    fillPinPopup(*pin);
    for (std::int32_t mode : kPopupModes)
        editPopup->addItemWithTitle(groupEditName(mode, true).value_or(""));
}

Ref<const platform::Color> VLDGDetailsGroupTab::overriddenModeColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(225.0 / 255, 75.0 / 255, 25.0 / 255, 1);
    return color;
}

Ref<const platform::Color> VLDGDetailsGroupTab::ownModeColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(10.0 / 255, 50.0 / 255, 150.0 / 255, 1);
    return color;
}

std::vector<std::string_view> VLDGDetailsGroupTab::identifiers() const {
    return {tab::kGroup};
}

std::vector<VLDGDetailsRow> VLDGDetailsGroupTab::rows(std::string_view identifier) {
    if (identifier != tab::kGroup)
        return {};
    // The position rows go to the drawer's shared actions, while the size rows stay here because a
    // group may size one of its members. The lambdas capture the drawer through this reference, so
    // they stay valid after rows returns, as long as the drawer lives.
    VLDGDetailsDrawer& d = drawer;
    VLDGDetailsRow memberRow;
    memberRow.kind = VLDGDetailsRow::Kind::stepper;
    memberRow.label = "Member";
    memberRow.field = memberPosition.get();
    memberRow.stepper = &memberStepper;
    // One callback serves both controls: "step:4" skips its five-character prefix and steps to 4,
    // while a plain "4" is parsed as typed text.
    memberRow.action = [this](const std::string& text) {
        // The stepper sends "step:<value>", the field its typed text.
        if (text.starts_with("step:"))
            groupMemberPositionStepperAction(std::atoll(text.c_str() + 5));
        else
            groupMemberPositionTextFieldAction(VLDFieldEntry::typed(text));
    };
    VLDGDetailsRow editRow;
    editRow.kind = VLDGDetailsRow::Kind::popup;
    editRow.label = "Edit";
    editRow.popup = editPopup.get();
    editRow.action = [this](const std::string& title) { groupEditPopupAction(title); };
    return {
        titleRow(*kind),
        pinRow(*pin),
        fieldRow("X", *x, [&d](const VLDFieldEntry& e) { d.rectXTextFieldAction(e); }),
        fieldRow("Y", *y, [&d](const VLDFieldEntry& e) { d.rectYTextFieldAction(e); }),
        fieldRow("Width", *width, [this](const VLDFieldEntry& e) { groupWidthTextFieldAction(e); }),
        fieldRow("Height", *height, [this](const VLDFieldEntry& e) { groupHeightTextFieldAction(e); }),
        memberRow,
        titleRow(*memberClassName),
        buttonRow("To Front", toFront, [this] { groupSendToFrontButtonAction(); }),
        buttonRow("Forward", forward, [this] { groupSendForwardButtonAction(); }),
        buttonRow("Backward", backward, [this] { groupSendBackwardButtonAction(); }),
        buttonRow("To Back", toBack, [this] { groupSendToBackButtonAction(); }),
        buttonRow("Remove From Group", removeFrom, [this] { groupRemoveFromButtonAction(); }),
        editRow,
    };
}

// Shared by loadTab, which enables the button with it, and by the remove action, which asks again
// because the group may have changed since the load. Besides the member count, a group with
// connected graphics refuses removal, and the picked index must still name a member.
bool VLDGDetailsGroupTab::mayRemoveMember(const VLDGroup& group) {
    return group.groupArray().size() >= kFewestMembersToRemoveOne && group.connectedGraphics().empty() &&
           group.lastTickledMember() < group.groupArray().size();
}

// Returns false, before any control is touched, for another tab's identifier, a graphic that is no
// group, absent display details or a stale pick. An empty group is refused by the same pick test,
// as no index is below a count of 0.
bool VLDGDetailsGroupTab::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                  const Ref<const platform::Color>& lockColor) {
    VLDDisplayDetails* details = drawer.displayDetails();
    auto* group = dynamic_cast<VLDGroup*>(&graphic);
    if (identifier != tab::kGroup || !details || !group)
        return false;
    const std::size_t count = group->groupArray().size();
    const std::uint64_t picked = group->lastTickledMember();
    // A picked member that is gone leaves the tab as it was.
    if (picked >= count)
        return false;
    // The size fields show the graphic that a size entry will scale, which may be a member,
    // whereas the pin and position below use the whole group's bounds. With nothing to size the
    // fields show zero and are disabled further down.
    const VLDGraphic* sized = group->graphicToSize();
    const platform::Rect sizeBounds = sized ? sized->hiddenBounds() : platform::Rect{};
    buildGroupEditPopup(*editPopup, *group);
    const GraphicLayer* layer = group->graphicLayer();
    VLDDisplayDetails::setStringShrinkingToFit(*kind, group->graphicTypeNameForMenu());
    showPin(*group, group->hiddenBounds(), *pin, *x, *y);
    details->reportLength(width.get(), sizeBounds.size.width, layer);
    details->reportLength(height.get(), sizeBounds.size.height, layer);
    VLDDisplayDetails::setStringShrinkingToFit(*memberClassName,
                                               group->groupArray()[picked]->graphicTypeNameForMenu());
    const auto position = static_cast<std::int64_t>(picked) + 1;
    memberPosition->setStringValue(std::to_string(position));
    memberPosition->setDoubleValue(static_cast<double>(position));
    // The range starts at 0 so that stepping down from the first member reaches the last. With
    // five members it runs from 0 to 7: 0 picks member 5, and 6 picks member 1.
    memberStepper = {position, 0, static_cast<std::int64_t>(count) + kMemberStepperSpare, true};
    colour(lockColor, {width.get(), height.get(), x.get(), y.get(), memberPosition.get()});
    removeFrom.enabled = mayRemoveMember(*group);
    // The member array runs from back to front: index 0 cannot go further back, and the last index
    // cannot go further forward.
    forward.enabled = picked + 1 < count;
    backward.enabled = picked != 0;
    toBack.enabled = picked != 0;
    toFront.enabled = true;
    const bool scalable = sized && sized->acceptsScalingTransform();
    width->setEnabled(scalable);
    height->setEnabled(scalable);
    return true;
}

// ---- Size

void VLDGDetailsGroupTab::groupWidthTextFieldAction(const VLDFieldEntry& entry) {
    sizeAction(entry, true);
}

void VLDGDetailsGroupTab::groupHeightTextFieldAction(const VLDFieldEntry& entry) {
    sizeAction(entry, false);
}

// Scales the sized graphic along one axis by the ratio of the new size to the current one. It
// serves typed entries and undo replays alike; a replay is told apart by carrying a number instead
// of text.
void VLDGDetailsGroupTab::sizeAction(const VLDFieldEntry& entry, bool across) {
    auto* group = drawer.focusGraphicWithClass<VLDGroup>();
    VLDDocument* drawing = drawer.document();
    const VLDDocumentWindowController* controller = drawer.graphicController();
    // The graphic to size is a member of the group or the group itself, and changes with it.
    auto* sized = group ? const_cast<VLDGraphic*>(group->graphicToSize()) : nullptr;
    if (!sized || !drawing || !controller)
        return;
    const double minimum = kGroupMinimumHalfHandles * controller->graphicHalfHandleWidth();
    const platform::Rect bounds = sized->hiddenBounds();
    const double current = across ? bounds.size.width : bounds.size.height;
    // Typing does not scale a group two handles wide or less; an undo or redo still puts back the size
    // it replays, the minimum a typed 0 left included.
    if (!entry.number && !(current > minimum)) {
        platform::Sound::beep();
        return;
    }
    // Replays skip the refusal above, so this test keeps the division by the current size from
    // meeting zero.
    if (!(current > 0))
        return;
    const VLDLayer* active = drawing->activeLayer();
    // A typed length is read in the active layer's units, then converted to native units by the
    // layer the group is on, which need not be the same one.
    const std::optional<double> typed =
        VLDFieldEditStep::readLength(entry, active ? active->layerUnits() : nullptr);
    const GraphicLayer* layer = group->graphicLayer();
    // An entry without a number becomes NaN. It passes the minimum test, because comparisons with
    // NaN are false, and is caught by the finite test below. A size under the minimum in magnitude
    // becomes the positive minimum: with a minimum of 12, an entry of -5 gives 12 and does not
    // mirror, while -50 stays -50.
    double size = typed && layer ? layer->nativeLengthFromDocLength(*typed) : typed.value_or(NAN);
    if (std::fabs(size) < minimum)
        size = minimum;
    const VLDScale* scale = scaleOfLayer(layer);
    // Text without a number, or the size the group has, changes nothing: a scaling left off the undo
    // stack could not be taken back.
    if (!std::isfinite(size) || !(std::fabs(size - current) > (scale ? scale->inputChangeLimit() : 0))) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // A mirroring size is undone by mirroring back: the old size replayed with the new one's sign.
    const double old = std::copysign(current, size);
    // Going from 100 to -50 scales by -0.5 and records -100. The undo finds a current size of 50
    // and scales by -2, and the two factors multiply to 1, so both size and orientation return.
    // The value is stored in document lengths because the replay converts it to native units
    // again.
    const double shownOld = layer ? layer->docLengthFromNativeLength(old) : old;
    drawing->undoManager()->registerUndo(
        &drawer, [this, across, shownOld] { sizeAction(VLDFieldEntry::recorded(shownOld), across); });
    nameUndo(across ? "Change Width of Group" : "Change Height of Group");
    // The other axis keeps a factor of 1. Scaling is about the centre of the bounds, not the pin:
    // halving a width that spans 0 to 100 leaves 25 to 75.
    const double factor = size / current;
    platform::AffineTransformStruct matrix;
    matrix.m11 = across ? factor : 1;
    matrix.m22 = across ? 1 : factor;
    VLDAffineTrans scaling;
    scaling.affineTransform() = platform::AffineTransform::about(
        {platform::midX(bounds), platform::midY(bounds)}, platform::AffineTransform(matrix));
    scaling.setPurePivotRotation(true);
    // Invalidated before the transform, while the group still has its old extent. The group is
    // invalidated and told of the change even when the graphic scaled is one of its members.
    drawer.invalidateGraphic(*group);
    sized->transformGraphic(scaling);
    group->didChange();
    drawer.syncGDetailsDrawer();
}

// ---- The picked member

std::optional<double> VLDGDetailsGroupTab::memberNumber(const VLDFieldEntry& entry) const {
    // Recorded numbers pass through untouched if finite. Typed text needs a digit and no
    // unreadable number before it is evaluated as arithmetic, and the result is cut toward zero,
    // so 3.7 names member 3 and 0.9 becomes 0, which the caller wraps to the last member.
    if (entry.number)
        return std::isfinite(*entry.number) ? entry.number : std::nullopt;
    if (!entry.text || !entryHasDigit(*entry.text) || entryHasUnreadableNumber(*entry.text))
        return std::nullopt;
    const double value = evaluateArithmeticEntry(*entry.text);
    return std::isfinite(value) ? std::optional<double>(std::trunc(value)) : std::nullopt;
}

void VLDGDetailsGroupTab::groupMemberPositionTextFieldAction(const VLDFieldEntry& entry) {
    auto* group = drawer.focusGraphicWithClass<VLDGroup>();
    VLDDocument* drawing = drawer.document();
    if (!group || !drawing)
        return;
    const std::size_t count = group->groupArray().size();
    const std::optional<double> number = memberNumber(entry);
    if (!number || count == 0) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // Compared as numbers, so that a position far outside the count wraps rather than overflows.
    std::size_t index = 0;
    // Below 1 wraps to the last member, above the count to the first, which is the index set
    // beforehand. With five members, 0 gives index 4, 3 gives index 2 and 6 gives index 0. The
    // count was checked above, so count - 1 cannot wrap below zero.
    if (*number < 1)
        index = count - 1;
    else if (*number <= static_cast<double>(count))
        index = static_cast<std::size_t>(*number) - 1;
    const std::uint64_t old = group->lastTickledMember();
    // The member picked already is stored as it is; announcing it would leave an empty step behind.
    if (index == old) {
        group->setLastTickledMember(index);
        drawer.syncGDetailsDrawer();
        return;
    }
    // Recorded one-based, as the field shows it, because the replay subtracts 1 again: index 2 is
    // stored as 3.
    const double shownOld = static_cast<double>(old) + 1;
    drawing->undoManager()->registerUndo(
        &drawer, [this, shownOld] { groupMemberPositionTextFieldAction(VLDFieldEntry::recorded(shownOld)); });
    nameUndo("Change Group Member");
    group->setLastTickledMember(index);
    group->didChange();
    drawer.syncGDetailsDrawer();
}

// Passes the value on as a recorded number, which skips text parsing; the wrap at either end is
// left to the text field's action. The sync there then replaces an out-of-range value, such as 0,
// with the real position.
void VLDGDetailsGroupTab::groupMemberPositionStepperAction(std::int64_t value) {
    memberPosition->setStringValue(std::to_string(value));
    memberPosition->setDoubleValue(static_cast<double>(value));
    groupMemberPositionTextFieldAction(VLDFieldEntry::recorded(static_cast<double>(value)));
}

// The group does the reordering itself through the method passed in; the sync afterwards is needed
// because the picked member's new place decides which stacking buttons are enabled.
void VLDGDetailsGroupTab::restack(void (VLDGroup::*send)()) {
    auto* group = drawer.focusGraphicWithClass<VLDGroup>();
    if (!group)
        return;
    (group->*send)();
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsGroupTab::groupSendToFrontButtonAction() {
    restack(&VLDGroup::sendLastTickledToFront);
}

void VLDGDetailsGroupTab::groupSendToBackButtonAction() {
    restack(&VLDGroup::sendLastTickledToBack);
}

void VLDGDetailsGroupTab::groupSendForwardButtonAction() {
    restack(&VLDGroup::sendLastTickledForward);
}

void VLDGDetailsGroupTab::groupSendBackwardButtonAction() {
    restack(&VLDGroup::sendLastTickledBackward);
}

void VLDGDetailsGroupTab::groupRemoveFromButtonAction() {
    auto* group = drawer.focusGraphicWithClass<VLDGroup>();
    // The group's drop takes the picked member as it stands: it must name one, and the group keep two.
    if (!group || !mayRemoveMember(*group))
        return;
    // Holds a reference until the method returns, so the group outlives the drop and the sync even
    // if other owners let go of it.
    const Ref<VLDGroup> kept = Ref<VLDGroup>::retaining(group);
    drawer.invalidateGraphic(*group);
    group->dropLastTickled();
    // Here the tab only names the undo step; it registers no replay of its own, unlike the size,
    // member and mode changes.
    nameUndo("Drop Group Member");
    drawer.syncGDetailsDrawer();
}

// ---- Edit mode

void VLDGDetailsGroupTab::groupEditPopupAction(const std::string& title) {
    loadGroupEdit(title);
}

// Turns a popup title into a mode code. An unknown name changes nothing, and the sync puts the
// popup back to the mode the group has.
void VLDGDetailsGroupTab::loadGroupEdit(const std::string& name) {
    auto* group = drawer.focusGraphicWithClass<VLDGroup>();
    const std::int32_t mode = groupEditFromString(name, true);
    // Only the four modes are chosen by name.
    if (!group || mode == kGroupEditUnknown) {
        drawer.syncGDetailsDrawer();
        return;
    }
    applyGroupEdit(*group, mode);
}

// Sets a mode by code and serves as its own undo and redo. Choosing the mode the group already has
// returns early, which keeps an empty step off the undo stack.
void VLDGDetailsGroupTab::applyGroupEdit(VLDGroup& group, std::int32_t mode) {
    VLDDocument* drawing = drawer.document();
    const std::int32_t old = group.groupEdit();
    if (!drawing || mode == old)
        return;
    drawer.invalidateGraphic(group);
    // By code, so that a mode without a name (one read from a file) comes back as well.
    const Ref<VLDGroup> target = Ref<VLDGroup>::retaining(&group);
    // The replay owns a reference to this group, so it reaches the same one whatever is in focus
    // by then, and the group stays alive while the step is on the undo stack.
    drawing->undoManager()->registerUndo(&drawer, [this, target, old] { applyGroupEdit(*target, old); });
    nameUndo("Change Group Edit Detail");
    group.assignGroupEdit(mode);
    drawer.syncGDetailsDrawer();
}

// Colours the items by the drawing's own edit mode, then selects the group's mode. With the
// drawing at kGroupEditRigid, Free gets the overridden colour, and Rigid, Fixed and Solid get
// their own.
void VLDGDetailsGroupTab::buildGroupEditPopup(platform::PopUpButton& popup, const VLDGroup& group) {
    const VLDDocument* drawing = drawer.document();
    const std::int32_t level = drawing ? drawing->groupEdit() : kGroupEditUnknown;
    // Restyling is skipped while the drawing's level equals the cached one, and for a level
    // outside the known range, which leaves the titles as they were.
    if ((cacheGroupPopup == kGroupEditUnknown || cacheGroupPopup != level) && level >= kGroupEditFree &&
        level <= kGroupEditUnknown) {
        for (std::int32_t mode : kPopupModes) {
            const std::size_t index = indexOfTitle(popup, groupEditName(mode, true).value_or(""));
            if (index == platform::kNotFound)
                continue;
            // From Solid on, the drawing overrides every mode but Solid itself.
            const bool overridden = level >= kGroupEditSolid ? mode != kGroupEditSolid : mode < level;
            popup.itemAtIndex(index)->setAttributedTitle(styledModeTitle(mode, overridden));
        }
    }
    // The cache follows the drawing, not the group. Selection therefore runs on every load, since
    // two groups in one drawing can have different modes.
    cacheGroupPopup = level;
    popup.selectItemAtIndex(indexOfTitle(popup, groupEditName(group.groupEdit(), true).value_or("")));
}
