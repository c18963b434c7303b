/*
 * Aligns paragraphs and switches text flow for the selected graphics, and pastes tab sets and
 * paragraph forms from the general pasteboard. A paste reads a property list, builds a value
 * object from it and hands that to the panel hooks installed beforehand; without hooks it does
 * nothing. Flow changes run through one function that sets flags and registers its own reverse, so
 * the same code serves undo and redo. For pastes and flow changes the undo name is set last, after
 * the change has been made.
 */
#include "canvas/commands/TextPanelCommands.h"

#include "canvas/VLDDocumentView.h"

#include "attributes/VLDParagraph.h"
#include "attributes/VLDTabs.h"
#include "canvas/CanvasTextPanelHooks.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/VLDDocument.h"
#include "foundation/HookSlot.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDTextTarget.h"
#include "preferences/VLDAppHooks.h"

#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

using platform::Ref;

namespace {

constexpr std::string_view kFlowAroundUndoName = "Text Flow Around";
constexpr std::string_view kPasteTabsUndoName = "Paste Tabs";
constexpr std::string_view kPasteParagraphUndoName = "Paste Paragraph Form";

// Filled through installCanvasTextPanelHooks and read by both pastes; a null read means there is
// no panel to apply a value with.
HookSlot<CanvasTextPanelHooks> installedTextPanels;

// The property list the general pasteboard holds under type; nothing when it offers none that reads.
std::optional<platform::PlistValue> pastedPropertyList(std::string_view type) {
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    return pasteboard ? pasteboard->dictionaryForType(type) : std::nullopt;
}

// Each graphic with the flag it is to get.
using FlowFlags = std::vector<std::pair<Ref<VLDGraphic>, bool>>;

// Sets the flags and registers the flags they had, so that undo and redo swap them back.
void swapFlowAround(const FlowFlags& flags, platform::UndoManager* undo) {
    // The old flag is read before the new one is set. If A is off and B is on and both are to be
    // on, previous holds A off and B on, so undo restores the mixed state rather than one common
    // flag.
    FlowFlags previous;
    for (const auto& [graphic, flow] : flags) {
        previous.emplace_back(graphic, graphic->flowAround());
        graphic->willChange();
        graphic->setFlowAround(flow);
        graphic->didChange();
    }
    // Running the closure comes back here with the old flags and registers the opposite swap. The
    // closure holds a Ref to each graphic, so a graphic deleted meanwhile still exists when it
    // runs. With no undo manager the flags are just set.
    if (undo)
        undo->registerUndo(undo, [previous, undo] { swapFlowAround(previous, undo); });
}

// The value of Value's class stored under type on the pasteboard goes through the panel's apply into
// document, as one step named undoName. A value refused by tooLarge changes nothing and beeps.
template <typename Value>
void pasteToTextPanel(VLDDocument* document, std::string_view type,
                      void (CanvasTextPanelHooks::*apply)(VLDDocument&, const Ref<const Value>&),
                      std::string_view undoName, bool (*tooLarge)(const platform::PlistValue&) = nullptr) {
    CanvasTextPanelHooks* panels = canvasTextPanelHooks();
    const std::optional<platform::PlistValue> list = pastedPropertyList(type);
    if (!panels || !document || !list)
        return;
    // Checked on the raw list, before a value is built or the document touched. pasteTabs passes a
    // check; pasteParagraphForm passes none and so has no size limit here.
    if (tooLarge && tooLarge(*list)) {
        platform::Sound::beep();
        return;
    }
    const Ref<Value> value = makeArchiveTarget<Value>();
    value->loadPropertyListRepresentation(*list);
    (panels->*apply)(*document, value);
    if (platform::UndoManager* undo = document->undoManager())
        undo->setActionName(localizedAppString(undoName));
}

} // namespace

void installCanvasTextPanelHooks(CanvasTextPanelHooks* hooks) {
    installedTextPanels.install(hooks);
}

CanvasTextPanelHooks* canvasTextPanelHooks() {
    return installedTextPanels.installed();
}

void TextPanelCommands::pasteTabs() {
    pasteToTextPanel<VLDTabs>(view.document(), kTabsPasteboardType, &CanvasTextPanelHooks::applyTab,
                              kPasteTabsUndoName, &VLDTabs::holdsTooManyStops);
}

void TextPanelCommands::pasteParagraphForm() {
    pasteToTextPanel<VLDParagraph>(view.document(), kParagraphPasteboardType,
                                   &CanvasTextPanelHooks::applyParagraph, kPasteParagraphUndoName);
}

void TextPanelCommands::callParagraphAlign(std::int32_t alignment) {
    // Graphics makes a copy of the selection, so the walk does not depend on the view's own list
    // while texts change.
    for (const Ref<VLDGraphic>& graphic : Graphics(view.orderedSelectedGraphics()))
        if (graphic->hasTextTarget())
            if (VLDTextTarget* text = graphic->textTargetInterface())
                text->setParagraphAlignment(alignment);
    view.prepareMenus();
}

void TextPanelCommands::flowAroundAction() {
    if (view.selectedGraphics().empty()) {
        if (VLDAppHooks* app = appHooks())
            app->setFlowAround(!app->flowAround());
    } else {
        // Stays empty until the first graphic that accepts flow-around is met; that graphic fixes
        // the value for the rest. With flags on, off, on the result is off for all three, so a
        // mixed selection ends up uniform.
        std::optional<bool> flow;
        FlowFlags flags;
        for (const Ref<VLDGraphic>& graphic : view.selectedGraphics()) {
            if (!graphic->acceptsFlowAround())
                continue;
            if (!flow)
                flow = !graphic->flowAround();
            flags.emplace_back(graphic, *flow);
        }
        // May be null when the view has no document; swapFlowAround then changes the flags without
        // registering a step.
        platform::UndoManager* undo = view.document() ? view.document()->undoManager() : nullptr;
        swapFlowAround(flags, undo);
        view.onScreen().updateOnScreenFlowAroundText();
    }
    view.prepareMenus();
    if (view.document()) {
        platform::NotificationCenter::defaultCenter().postNotificationName(
            kGraphicAttributeDidChangeNotification, view.document()->documentObject());
        if (platform::UndoManager* undo = view.document()->undoManager())
            undo->setActionName(localizedAppString(kFlowAroundUndoName));
    }
}
