// The drawing view's font commands: a family, a face or the font panel's choice applied to the selected
// texts, or to the font panel's own font while nothing is selected.

#include "canvas/commands/FontCommands.h"

#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicController.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "model/VLDTextLinkTarget.h"
#include "model/VLDTextTarget.h"
#include "shapes/VLDBezier.h"
#include "text/TextCommandHooks.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/FontPanel.h"
#include "platform/MutableAttributedString.h"
#include "platform/UndoManager.h"

using platform::Font;
using platform::Ref;

namespace {

// The font a text without one of its own is given before it is converted.
Ref<const Font> defaultTextFont() {
    if (Ref<const Font> font = platform::FontManager::fontWithFamily("Helvetica", 0, 5, 12))
        return font;
    return Font::defaultFont(12);
}

void notifyChangeFont(const Ref<const Font>& font) {
    if (TextCommandHooks* hooks = textCommandHooks())
        hooks->notifyChangeFont(font);
}

} // namespace

void FontCommands::callSwapText(VLDTextArea& area, const Ref<const platform::AttributedString>& contents) {
    const Ref<const platform::AttributedString> old = area.vldContents();
    const Ref<platform::MutableAttributedString> working = old->mutableCopy();
    const platform::Range editing = area.recordEditingSelectRange();
    if (view.document() != nullptr)
        view.document()->undoManager()->registerUndo(&view,
                                                     [&view = view, kept = Ref<VLDTextArea>::retaining(&area),
                                                      old] { FontCommands(view).callSwapText(*kept, old); });
    view.invalidateGraphic(area);
    // Callers pass the same characters with other fonts; a length that differs replaces the whole text.
    working->replaceCharactersInRange(platform::makeRange(0, working->length()), *contents);
    area.setVLDContentsWithMutableAttributedString(*working);
    if (editing.location != platform::kNotFound)
        area.restoreEditingSelectRange(editing);
    area.didChange();
    flushDeferredPanelSync();
}

void FontCommands::changeFontFamily(const std::string& family) {
    // A family the system lacks would change no run, yet leave a step for each text on the undo stack.
    if (platform::FontManager::availableMembersOfFontFamily(family).empty()) {
        flushDeferredPanelSync();
        return;
    }
    if (!view.selectedGraphics().empty()) {
        const Graphics graphics = view.selectedGraphics();
        for (const Ref<VLDGraphic>& graphic : graphics) {
            if (auto* area = dynamic_cast<VLDTextArea*>(graphic.get())) {
                if (area == view.editingGraphic()) {
                    // The editor's selection, or its typing font at a caret; the editor keeps the undo.
                    if (VLDEditTextView* editor = view.activeEditTextView())
                        editor->changeInputFontFamily(family);
                    else
                        area->setSelectionFontFamily(family);
                    continue;
                }
                const Ref<const platform::AttributedString> kept = area->vldContents();
                area->changeFontFamily(family);
                if (view.document() != nullptr)
                    view.document()->undoManager()->registerUndo(
                        &view, [&view = view, text = Ref<VLDTextArea>::retaining(area), kept] {
                            FontCommands(view).callSwapText(*text, kept);
                        });
            } else if (auto* path = dynamic_cast<VLDBezier*>(graphic.get())) {
                if ((path->acceptsAnnotation() || path->acceptsDimension()) && path->hasTextTarget() &&
                    path->textTargetInterface() != nullptr) {
                    view.invalidateGraphic(*path);
                    path->textTargetInterface()->changeFontFamily(family);
                }
            } else if (auto* group = dynamic_cast<VLDGroup*>(graphic.get())) {
                if (group->hasTextTarget())
                    group->groupText().changeFontFamily(family);
            }
        }
        view.setUndoActionName(localizedAppString("Change Font Family"));
    } else if (platform::FontPanel* panel = platform::FontPanel::sharedFontPanel()) {
        Ref<const Font> font = panel->convertFont(panel->panelFont());
        if (!font)
            font = defaultTextFont();
        const Ref<const Font> converted = platform::FontManager::convertFontToFamily(font, family);
        panel->setPanelFont(converted, false);
        notifyChangeFont(converted);
    }
    flushDeferredPanelSync();
}

bool FontCommands::applyFontToSelection(const std::function<Ref<const Font>(const Ref<const Font>&)>& convert,
                                        bool respectHoldOff) {
    bool linking = false;
    const Graphics graphics = view.selectedGraphics();
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic->hasTextTarget() || graphic->textTargetInterface() == nullptr)
            continue;
        Ref<const Font> font = graphic->selectionFont();
        if (!font)
            font = defaultTextFont();
        if (!font)
            continue;
        const Ref<const Font> converted = convert(font);
        if (converted) {
            view.invalidateGraphic(*graphic);
            graphic->textTargetInterface()->setSelectionFont(converted);
            graphic->didChange();
        }
        // A face change leaves the recent fonts alone while the window holds attribute syncing off; the
        // font panel's choice always reaches them.
        const GraphicController* controller = graphic->graphicController();
        const bool holdOff = respectHoldOff && controller != nullptr && controller->attributesHoldOffSync();
        if (!holdOff)
            notifyChangeFont(converted);
        if (graphic->acceptsTextLink() && graphic->allowTextLink())
            linking = true;
    }
    return linking;
}

void FontCommands::changeToTypeFace(const std::string& faceName) {
    if (view.canvasWindow() != nullptr)
        view.canvasWindow()->pushHoldOffSync(3);
    const bool linking = applyFontToSelection(
        [&faceName](const Ref<const Font>& font) -> Ref<const Font> {
            const Ref<const Font> converted = platform::FontManager::convertFontToFace(font, faceName);
            // The font itself comes back when the family has no such face: nothing is changed then.
            return converted && converted->faceName() == faceName ? converted : nullptr;
        },
        true);
    view.setUndoActionName(localizedAppString("Change Text Font"));
    if (linking)
        FontCommands(view).purgeReflowTextWithGraphics(view.selectedGraphics());
    if (view.canvasWindow() != nullptr)
        view.canvasWindow()->popHoldOffSync();
    flushDeferredPanelSync();
}

void FontCommands::changeFont(const platform::FontPanel& sender) {
    // The text being edited takes the choice in its editor, run by run.
    if (VLDEditTextView* editor = view.activeEditTextView(); editor && editor->delegate()) {
        editor->changeFont(sender);
        flushDeferredPanelSync();
        return;
    }
    if (view.canvasWindow() != nullptr)
        view.canvasWindow()->pushHoldOffSync(3);
    applyFontToSelection([&sender](const Ref<const Font>& font) { return sender.convertFont(font); }, false);
    view.setUndoActionName(localizedAppString("Change Text Font"));
    FontCommands(view).purgeReflowTextWithGraphics(view.selectedGraphics());
    if (view.canvasWindow() != nullptr)
        view.canvasWindow()->popHoldOffSync();
    flushDeferredPanelSync();
}

void FontCommands::changeAttributes(const platform::FontPanel& sender) {
    if (VLDEditTextView* editor = view.activeEditTextView(); editor && editor->delegate()) {
        editor->changeAttributes(sender);
        flushDeferredPanelSync();
        return;
    }
    // A copy: a text redrawn as it changes must not shift the walk.
    const VLDDocumentView::Graphics selected = view.selectedGraphics();
    if (view.canvasWindow() != nullptr)
        view.canvasWindow()->pushHoldOffSync(3);
    for (const Ref<VLDGraphic>& graphic : selected) {
        if (!graphic->hasTextTarget())
            continue;
        view.invalidateGraphic(*graphic);
        graphic->changeTextAttributes(sender);
        view.invalidateGraphic(*graphic);
    }
    if (view.canvasWindow() != nullptr)
        view.canvasWindow()->popHoldOffSync();
    flushDeferredPanelSync();
}

void FontCommands::purgeReflowTextWithGraphics(const Graphics& graphics) {
    for (const Ref<VLDGraphic>& graphic : Graphics(graphics))
        if (graphic->acceptsTextLink() && graphic->allowTextLink())
            if (VLDTextLinkTarget* target = graphic->textLinkTargetInterface())
                target->purgeReflow();
}

void FontCommands::orderFrontStylesPanel() {
    // The styles act on live text, so the one text selected is taken into editing first.
    if (view.editingGraphic() == nullptr && view.menuState().firstSelectedTextArea() != nullptr)
        view.startEditingGraphic(*view.menuState().firstSelectedTextArea(), nullptr);
    if (platform::FontPanel* panel = platform::FontPanel::sharedFontPanel())
        panel->orderFront();
    flushDeferredPanelSync();
}
