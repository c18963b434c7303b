/*
 * Arms a mode in which the next click on an image picks the colour to clear, and undoes crops,
 * frames and cleared colours. The view's instantAlphaImage() is the shared state: while it is set,
 * neither the menu nor the palette route arms again. Both routes go through armInstantAlpha() and
 * then enterInstantAlphaMode(), and differ in what happens to the palettes and in whether the
 * command is logged for repeating.
 */
#include "canvas/commands/InstantAlphaCommands.h"

#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasHudMessage.h"
#include "canvas/CanvasToolState.h"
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

namespace {

constexpr std::string_view kInstantAlphaHudMessage =
    "Click (on the image) the color to clear (make transparent). Drag away from the click point to "
    "increase the range of matching colors to clear.\n\nThe circle shown is an indicator of more or fewer "
    "colors accepted as a match.\n\nActual cleared areas are indicated by semi-transparent tinted image.";
constexpr std::string_view kInstantAlphaRepeatName = "Clear Color";

} // namespace

bool InstantAlphaCommands::instantAlphaMenuActionEnabled(const VLDDocumentView& view) {
    if (view.instantAlphaImage())
        return false;
    // One willing graphic anywhere in the selection is enough, the same test armInstantAlpha()
    // makes when the command runs.
    for (const Ref<VLDGraphic>& graphic : view.selectedGraphics())
        if (graphic->acceptsInstantAlpha())
            return true;
    return false;
}

void InstantAlphaCommands::instantAlphaMenuActionEnabled(const VLDDocumentView& view,
                                                         std::vector<bool>* answers) {
    view.answerValidator(answers, instantAlphaMenuActionEnabled(view));
}

bool InstantAlphaCommands::armInstantAlpha() {
    for (const Ref<VLDGraphic>& graphic : view.selectedGraphics())
        if (graphic->acceptsInstantAlpha()) {
            view.setInstantAlphaImage(graphic);
            return true;
        }
    return false;
}

void InstantAlphaCommands::enterInstantAlphaMode(bool clearPalettes) {
    postCanvasHudMessage(kInstantAlphaHudMessage);
    // The next press on the image goes to the instant-alpha tracking, not to the edited text.
    if (view.editingGraphic())
        view.endEditing();
    // Without a tool state the message still shows and text editing still ends; only the palettes
    // are left alone.
    if (CanvasToolState* tools = canvasToolState()) {
        if (clearPalettes)
            tools->clearAllToolSelections();
        tools->setSelectionToolAndSync(kSelectionToolInstantAlpha);
    }
}

void InstantAlphaCommands::instantAlphaMenuAction() {
    // armInstantAlpha() changes the view, so it stands last: it runs only when nothing is armed
    // and something is selected.
    if (view.instantAlphaImage() || view.selectedGraphics().empty() || !armInstantAlpha())
        return;
    enterInstantAlphaMode(true);
    // The repeat entry takes the menu item's current title, and the fixed name only when that
    // title comes back empty.
    const std::string title = mainMenuTitle(kClearColorItemTag);
    view.logRepeat("instantAlphaMenuAction:", "instantAlphaMenuActionEnabled:",
                   title.empty() ? kInstantAlphaRepeatName : std::string_view(title));
}

void InstantAlphaCommands::instantAlphaUserToolPalette() {
    // An image already armed keeps its mode, and the palettes are not sent back to the arrow.
    if (view.instantAlphaImage())
        return;
    if (view.selectedGraphics().empty() || !armInstantAlpha()) {
        // The user palette's clear-colour tool has nothing to work on: back to the arrow.
        if (CanvasToolState* tools = canvasToolState())
            tools->returnToArrowSelectTool();
        return;
    }
    enterInstantAlphaMode(false);
}

// The first selected graphic alone decides, as it does for the choice between ungrouping and
// restoring in the action.
bool InstantAlphaCommands::canRemoveCropFrameClearColor(const VLDDocumentView& view) {
    if (view.selectedGraphics().empty())
        return false;
    const VLDGraphic& first = *view.selectedGraphics().front();
    return first.acceptsInstantAlpha() || first.className() == "VLDCrop" || first.className() == "VLDFrame" ||
           first.acceptsRemoveInstantAlpha();
}

void InstantAlphaCommands::removeCropFrameClearColorMenuAction() {
    if (!view.selectedGraphics().empty() && (view.selectedGraphics().front()->className() == "VLDCrop" ||
                                             view.selectedGraphics().front()->className() == "VLDFrame")) {
        GroupCommands(view).unGroupGraphicsAction();
        return;
    }
    // The loop runs over a copy that holds its own references, so a change to the selection during
    // removeInstantAlpha() cannot upset it. Graphics that are not images, or have nothing to
    // restore, are passed over.
    const Graphics graphics = view.selectedGraphics();
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (auto* image = dynamic_cast<VLDImage*>(graphic.get()); image && image->acceptsRemoveInstantAlpha())
            image->removeInstantAlpha();
}
