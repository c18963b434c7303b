/*
 * Applies two text panel settings, paragraph alignment and flow around, to the selected graphics.
 * With nothing selected, flow around flips the application's own setting instead. Otherwise
 * flowAroundAction picks one new value for all graphics that accept the setting and hands the list
 * to swapFlowAround, which makes the change and its undo record together.
 */
#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDTextTarget.h"
#include "preferences/VLDAppHooks.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

using platform::Ref;

namespace {

constexpr std::string_view kFlowAroundUndoName = "Text Flow Around";

// Each graphic with the flag it is to get.
using FlowFlags = std::vector<std::pair<Ref<VLDGraphic>, bool>>;

// Sets the flags and registers the flags they had, so that undo and redo swap them back.
void swapFlowAround(const FlowFlags& flags, platform::UndoManager* undo) {
    FlowFlags previous;
    for (const auto& [graphic, flow] : flags) {
        previous.emplace_back(graphic, graphic->flowAround());
        graphic->willChange();
        graphic->setFlowAround(flow);
        graphic->didChange();
    }
    // The undo step calls this same function with the old flags, so running it records the
    // opposite step in turn.
    if (undo)
        undo->registerUndo(undo, [previous, undo] { swapFlowAround(previous, undo); });
}

} // namespace

void VLDDocumentView::callParagraphAlign(std::int32_t alignment) {
    // The loop walks a copy, so a change to orderedSelected during the calls cannot upset it.
    for (const Ref<VLDGraphic>& graphic : Graphics(orderedSelected))
        if (graphic->hasTextTarget())
            if (VLDTextTarget* text = graphic->textTargetInterface())
                text->setParagraphAlignment(alignment);
    prepareMenus();
}

void VLDDocumentView::flowAroundAction() {
    if (selected.empty()) {
        if (VLDAppHooks* app = appHooks())
            app->setFlowAround(!app->flowAround());
    } else {
        std::optional<bool> flow;
        FlowFlags flags;
        for (const Ref<VLDGraphic>& graphic : selected) {
            if (!graphic->acceptsFlowAround())
                continue;
            // The first accepting graphic decides for all: with flags on, off, on, the new value
            // is off and all three get it.
            if (!flow)
                flow = !graphic->flowAround();
            flags.emplace_back(graphic, *flow);
        }
        platform::UndoManager* undo = document_ ? document_->undoManager() : nullptr;
        swapFlowAround(flags, undo);
        updateOnScreenFlowAroundText();
    }
    prepareMenus();
    if (document_) {
        platform::NotificationCenter::defaultCenter().postNotificationName(
            kGraphicAttributeDidChangeNotification, document_->documentObject());
        if (platform::UndoManager* undo = document_->undoManager())
            undo->setActionName(localizedAppString(kFlowAroundUndoName));
    }
}
