/*
 * Starts the mode that clears a colour from an image by click and drag, and removes such clearing
 * again. The menu and the user palette both arm a target from the selection, then show the help
 * message, end text editing and switch the selection tool. A target that is already set blocks
 * both entries until setInstantAlphaImage clears it.
 */
#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasHooks.h"
#include "canvas/CanvasHudMessage.h"
#include "canvas/MainMenuItems.h"
#include "canvas/commands/GroupCommands.h"
#include "preferences/VLDMenuTags.h"

#include "images/VLDImage.h"
#include "model/VLDGraphic.h"

#include "platform/BezierPath.h"

#include <string>
#include <string_view>
#include <vector>

using platform::Ref;

// Redraws the old path's area before replacing it and the new one's after. A null path is stored
// as an empty one, so the member is not null once this has run.
void VLDDocumentView::setInstantAlphaPath(Ref<platform::BezierPath> path) {
    if (instantAlpha && !instantAlpha->isEmpty())
        setNeedsDisplayInRect(instantAlpha->bounds());
    instantAlpha = path ? std::move(path) : platform::BezierPath::path();
    if (!instantAlpha->isEmpty())
        setNeedsDisplayInRect(instantAlpha->bounds());
}

namespace {

constexpr std::string_view kInstantAlphaHudMessage =
    "Click (on the image) the color to clear (make transparent). Drag away from the click point to "
    "increase the range of matching colors to clear.\n\nThe circle shown is an indicator of more or fewer "
    "colors accepted as a match.\n\nActual cleared areas are indicated by semi-transparent tinted image.";
constexpr std::string_view kInstantAlphaRepeatName = "Clear Color";

} // namespace

bool VLDDocumentView::instantAlphaMenuActionEnabled() const {
    if (instantAlphaTarget)
        return false;
    for (const Ref<VLDGraphic>& graphic : selected)
        if (graphic->acceptsInstantAlpha())
            return true;
    return false;
}

void VLDDocumentView::instantAlphaMenuActionEnabled(std::vector<bool>* answers) const {
    answerValidator(answers, instantAlphaMenuActionEnabled());
}

// Takes the first graphic in selection order that accepts the mode, and leaves the target alone
// when none does.
bool VLDDocumentView::armInstantAlpha() {
    for (const Ref<VLDGraphic>& graphic : selected)
        if (graphic->acceptsInstantAlpha()) {
            instantAlphaTarget = graphic;
            return true;
        }
    return false;
}

void VLDDocumentView::enterInstantAlphaMode(bool clearPalettes) {
    postCanvasHudMessage(kInstantAlphaHudMessage);
    // The next press on the image goes to the instant-alpha tracking, not to the edited text.
    if (editingGraphic())
        endEditing();
    if (CanvasToolState* tools = canvasToolState()) {
        // The menu command asks for this clearing; the user palette does not.
        if (clearPalettes)
            tools->clearAllToolSelections();
        tools->setSelectionToolAndSync(kSelectionToolInstantAlpha);
    }
}

void VLDDocumentView::instantAlphaMenuAction() {
    if (instantAlphaTarget || selected.empty() || !armInstantAlpha())
        return;
    enterInstantAlphaMode(true);
    // Kept in a local because the view passed to logRepeat points into it. An empty menu title
    // falls back to the fixed name.
    const std::string title = mainMenuTitle(kClearColorItemTag);
    logRepeat("instantAlphaMenuAction:", "instantAlphaMenuActionEnabled:",
              title.empty() ? kInstantAlphaRepeatName : std::string_view(title));
}

void VLDDocumentView::instantAlphaUserToolPalette() {
    // With a target already armed, the current tool is left as it is.
    if (instantAlphaTarget)
        return;
    if (selected.empty() || !armInstantAlpha()) {
        // The user palette's clear-colour tool has nothing to work on: back to the arrow.
        if (CanvasToolState* tools = canvasToolState())
            tools->returnToArrowSelectTool();
        return;
    }
    enterInstantAlphaMode(false);
}

bool VLDDocumentView::canRemoveCropFrameClearColor() const {
    if (selected.empty())
        return false;
    // Judges by the first selected graphic alone, whatever else is selected.
    const VLDGraphic& first = *selected.front();
    return first.acceptsInstantAlpha() || first.className() == "VLDCrop" || first.className() == "VLDFrame" ||
           first.acceptsRemoveInstantAlpha();
}

void VLDDocumentView::removeCropFrameClearColorMenuAction() {
    // A crop or frame in front sends the command to the ungroup, and the image loop below is not
    // reached.
    if (!selected.empty() &&
        (selected.front()->className() == "VLDCrop" || selected.front()->className() == "VLDFrame")) {
        GroupCommands(*this).unGroupGraphicsAction();
        return;
    }
    // A copy, so the loop holds even if a removal changes the selection.
    const Graphics graphics = selected;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (auto* image = dynamic_cast<VLDImage*>(graphic.get()); image && image->acceptsRemoveInstantAlpha())
            image->removeInstantAlpha();
}

// Passing null disarms the mode, which lets the menu and palette entries start it again.
void VLDDocumentView::setInstantAlphaImage(platform::Ref<VLDGraphic> image) {
    instantAlphaTarget = std::move(image);
}
