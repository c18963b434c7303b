#include "library/VLDUserToolsWindowController.h"

#include "foundation/VLDLocalization.h"
#include "library/VLDConstructUserToolsView.h"
#include "library/VLDUserToolPalettes.h"
#include "library/VLDUserTools.h"
#include "tools/ToolPaletteHooks.h"

#include "platform/Alert.h"
#include "platform/Sound.h"

#include <algorithm>

using platform::Ref;

namespace {

// Whether the grid draws the tools' own pictures in place of their palette icons; shared by every edit.
bool editorPreview = false;

} // namespace

VLDUserToolsWindowController::VLDUserToolsWindowController(VLDUserToolPalettes& app)
    : application(app), grid(platform::make<VLDConstructUserToolsView>()) {
    grid->setHostUserToolsWindowController(this);
}

VLDUserToolsWindowController::~VLDUserToolsWindowController() {
    grid->setHostUserToolsWindowController(nullptr);
    grid->setTargetUserTools(nullptr);
}

Ref<VLDUserToolsWindowController> VLDUserToolsWindowController::make(VLDUserToolPalettes& application) {
    return Ref<VLDUserToolsWindowController>::adopt(new VLDUserToolsWindowController(application));
}

void VLDUserToolsWindowController::setTargetUserTools(Ref<VLDUserTools> set) {
    target = std::move(set);
    grid->setTargetUserTools(target.get());
    if (target)
        layoutUserToolsWindow();
}

void VLDUserToolsWindowController::layoutUserToolsWindow() {
    grid->layoutConstructUserToolsView();
    VLDPaletteWindow* shown = window();
    if (!shown)
        return;
    const platform::Size gridSize = grid->frame().size;
    const double width = std::max(kMinWindowWidth, gridSize.width + kWindowSideMargin);
    const double height = gridSize.height + kControlsHeight + kTitleBarHeight;
    const platform::Rect old = shown->frame();
    // Window frames count y upward: the top edge stays where it was.
    shown->setFrame(platform::makeRect(old.origin.x, old.origin.y + old.size.height - height, width, height),
                    true);
    shown->controlsDidChange();
}

void VLDUserToolsWindowController::syncUserToolsWindow() {
    editOpen = true;
    if (!target || !window())
        return;
    takeUpNameField();
    grid->setNeedsDisplay(true);
    window()->controlsDidChange();
}

void VLDUserToolsWindowController::takeUpNameField() {
    if (!target || nameField.empty() || nameField == target->nameUserTools() || nameField == newName)
        return;
    if (application.isUsableUserToolSetName(nameField))
        newName = nameField;
}

std::string VLDUserToolsWindowController::nameFieldText() const {
    if (newName)
        return *newName;
    return target ? target->nameUserTools().value_or(std::string()) : std::string();
}

bool VLDUserToolsWindowController::nameUserToolsAction(const std::string& text) {
    if (!target)
        return false;
    nameField = text;
    // Return on the name already shown changes nothing and is no refusal.
    if (text == nameFieldText())
        return true;
    const bool usable =
        !text.empty() && text != target->nameUserTools() && application.isUsableUserToolSetName(text);
    if (usable)
        newName = text;
    else
        platform::Sound::beep();
    syncUserToolsWindow();
    return usable;
}

void VLDUserToolsWindowController::sizeUserToolsAction(std::int32_t size) {
    if (!target || size == target->sizeUserTools())
        return;
    target->setSizeUserTools(size);
    layoutUserToolsWindow();
    syncUserToolsWindow();
}

bool VLDUserToolsWindowController::setCount(std::int64_t value, bool across) {
    if (!target)
        return false;
    const auto other =
        static_cast<std::int64_t>(across ? target->nDownUserTools() : target->nAcrossUserTools());
    if (value < 1 || value > kMaxSlots / std::max<std::int64_t>(other, 1)) {
        platform::Sound::beep();
        return false;
    }
    if (across)
        target->setNAcrossUserTools(static_cast<std::uint64_t>(value));
    else
        target->setNDownUserTools(static_cast<std::uint64_t>(value));
    layoutUserToolsWindow();
    syncUserToolsWindow();
    return true;
}

bool VLDUserToolsWindowController::nAcrossUserToolsAction(std::int64_t value) {
    return setCount(value, true);
}

bool VLDUserToolsWindowController::nDownUserToolsAction(std::int64_t value) {
    return setCount(value, false);
}

bool VLDUserToolsWindowController::selectedSlotHoldsTool() const {
    if (!target)
        return false;
    const std::int64_t slot = selectedUserToolSlot(*target);
    return slot >= 0 && static_cast<std::uint64_t>(slot) < target->userTools().size() &&
           target->userTools()[static_cast<std::size_t>(slot)];
}

std::string VLDUserToolsWindowController::selectedToolName() const {
    if (!selectedSlotHoldsTool())
        return localizedAppString("NA");
    const VLDUserTool& tool = *target->userTools()[static_cast<std::size_t>(selectedUserToolSlot(*target))];
    return tool.nameUserTool().value_or(localizedAppString("NA"));
}

void VLDUserToolsWindowController::removeUserTool() {
    if (!target)
        return;
    const std::int64_t slot = selectedUserToolSlot(*target);
    if (slot >= 0)
        target->removeUserToolAtIndex(static_cast<std::uint64_t>(slot));
    syncUserToolsWindow();
}

void VLDUserToolsWindowController::previewUserTools(bool on) {
    editorPreview = on;
    syncUserToolsWindow();
}

bool VLDUserToolsWindowController::userToolsEditorPreview() {
    return editorPreview;
}

bool VLDUserToolsWindowController::userToolsChanged() const {
    const VLDUserToolPalettes::UserToolsEdit& edit = application.userToolsEdit();
    return newName || !edit.backup || !target || !target->targetMatches(edit.backup.get());
}

bool VLDUserToolsWindowController::storeSet(const std::optional<std::string>& name) {
    return name ? application.renameUserTools(*name) : application.saveUserTools();
}

void VLDUserToolsWindowController::saveUserToolsAction() {
    takeUpNameField();
    // A set that could not be written stays open in the editor (the failure was shown), so that a new
    // set is not lost with the window.
    if (!storeSet(newName))
        return;
    application.userToolsEdit().backup = nullptr;
    editOpen = false;
    closeWindow();
}

void VLDUserToolsWindowController::cancelUserToolsAction() {
    editOpen = false;
    closeWindow();
}

void VLDUserToolsWindowController::closeWindow() {
    if (VLDPaletteWindow* shown = window())
        shown->orderOut();
    windowWillClose();
}

void VLDUserToolsWindowController::cancelOrSaveCheckMessage() {
    Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("User Tools Editor: Changes Were Not Saved"));
    alert->setInformativeText(
        localizedAppString("Exit with the Save or Cancel buttons to avoid this warning message."));
    alert->addButtonWithTitle(localizedAppString("Yes, save changes"));
    alert->addButtonWithTitle(localizedAppString("Do not save changes"));
    if (alert->runModal() == platform::kAlertFirstButtonReturn && storeSet(newName))
        application.userToolsEdit().backup = nullptr;
}

void VLDUserToolsWindowController::windowWillClose() {
    VLDUserToolPalettes::UserToolsEdit& edit = application.userToolsEdit();
    if (!edit.edited)
        return;
    if (editOpen) {
        takeUpNameField();
        if (userToolsChanged())
            cancelOrSaveCheckMessage();
    }
    editOpen = false;
    nameField.clear();
    newName.reset();
    application.endUserToolsEdit();
    setTargetUserTools(nullptr);
}
