/*
 * Carries font, colour and text-effect choices from the shared font panel and its accessory to the
 * main window's text, and reports that text's families and colour back through the panel state.
 * The target is looked up afresh at every action: a ruler's font label as first responder comes
 * first for fonts, then the drawing view, and the style for new text stands in where no text is
 * found. Readers of the selection write into the state and then call the observer, which is how
 * the controls learn of it. The scratch style is shared by the colour and style actions and is
 * loaded again whenever the target is asked for while text is selected.
 */
#include "panels/VLDFontPanelAccy.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/AttributeCommands.h"
#include "canvas/commands/FontCommands.h"
#include "document/VLDDocument.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDColorPlists.h"
#include "model/VLDGraphic.h"
#include "model/VLDTextTarget.h"
#include "panels/FontPanelAccessoryHooks.h"
#include "panels/VLDPanel.h"
#include "preferences/VLDAppHooks.h"
#include "text/VLDEditTextView.h"
#include "text/VLDFontPopups.h"
#include "window/VLDRulerView.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/FontPanel.h"
#include "platform/HookSlot.h"
#include "platform/TextAttributes.h"
#include "platform/TextStorage.h"
#include "platform/UndoManager.h"
#include "platform/ViewPort.h"

#include <algorithm>

using platform::PlistValue;
using platform::Ref;

namespace {

HookSlot<FontPanelAccessoryHooks> accessoryHooksSlot;

} // namespace

// The static local is built at the first call and kept until the program ends, so references to it
// may be held.
VLDFontPanelAccy& VLDFontPanelAccy::sharedFontPanelAccyView() {
    static VLDFontPanelAccy accessory;
    return accessory;
}

void installFontPanelAccessoryHooks(FontPanelAccessoryHooks* hooks) {
    accessoryHooksSlot.install(hooks);
}

void VLDFontPanelAccy::setupFontPanel() {
    // A panel that holds the accessory was set up; a panel made again is set up again.
    platform::FontPanel* panel = platform::FontPanel::sharedFontPanel();
    if (!panel || panel->accessory())
        return;
    // Without installed hooks the panel gets no accessory, so the test above does not stop a later
    // call from running the rest again and raising the generation once more.
    if (FontPanelAccessoryHooks* hooks = accessoryHooksSlot.installed())
        panel->setAccessory(hooks->makeFontPanelAccessory(*this));
    // A null font leaves the favourites as they are and selects the family of the style for new
    // text.
    buildRecentFontPopupWithFont(nullptr);
    syncPanel();
}

void VLDFontPanelAccy::toggleFontPanel() {
    platform::FontPanel* panel = platform::FontPanel::sharedFontPanel();
    if (!panel)
        return;
    if (panel->isVisible()) {
        panel->close();
        return;
    }
    setupFontPanel();
    // Both handlers are static members, so their plain addresses can be handed over without an
    // accessory object.
    panel->setAction(&VLDFontPanelAccy::changeFont);
    panel->setAttributesAction(&VLDFontPanelAccy::changeAttributes);
    panel->orderFront();
    // Needed after the panel is brought forward: syncPanel returns early for a hidden panel, so
    // the call inside setupFontPanel has no effect on a first opening.
    syncPanel();
}

// The generation goes up at every call, even when the list comes out the same as before.
void VLDFontPanelAccy::buildRecentFontPopupWithFont(const Ref<const platform::Font>& font) {
    state.families = alphabeticalFontFamiliesWithFont(font);
    std::string family = font ? font->familyName() : std::string();
    // Reached both for a null font and for a font that reports no family name.
    if (family.empty())
        family = textStyleForNew().fontForNew()->familyName();
    state.selectedFamily = family;
    ++state.generation;
    tellObserver();
}

std::vector<std::string>
VLDFontPanelAccy::alphabeticalFontFamiliesWithFont(const Ref<const platform::Font>& font) {
    // Called for its effect on the favourites, its answer being dropped. It has to come before the
    // return, which reads the favourites again to put them at the head of the list.
    if (font)
        favoritesWithFont(*font);
    return familiesWithLeadingFirst(platform::FontManager::availableFontFamilies(), favoriteFamilies());
}

std::vector<std::string> VLDFontPanelAccy::favoritesWithFont(const platform::Font& font) {
    return textStyleForNew().favoritesWithFont(font);
}

// Each step may yield null, and a null at one step passes through to the result. Callers cast the
// result dynamically, and a cast of null is null, so they need no test of their own.
platform::Responder* VLDFontPanelAccy::mainFirstResponder() {
    VLDDocument* document = VLDPanel::mainWindowDocument();
    auto* view = document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
    const platform::ViewPort* port = view ? view->viewPort() : nullptr;
    return port ? port->firstResponder() : nullptr;
}

namespace {

// The panel's effect boxes show whether the attributes draw a line under or through the text.
void showEffectsOf(platform::FontPanel& panel, const platform::TextAttributes& attributes) {
    using platform::FontPanelEffect;
    panel.setPanelEffects(platform::FontPanel::drawsEffect(attributes, FontPanelEffect::underline),
                          platform::FontPanel::drawsEffect(attributes, FontPanelEffect::strikethrough),
                          platform::FontPanel::drawsEffect(attributes, FontPanelEffect::shadow));
}

// The drawing view of the main window, which takes the fonts no ruler label takes.
VLDDocumentView* mainDocumentView() {
    VLDDocument* document = VLDPanel::mainWindowDocument();
    return document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
}

} // namespace

void VLDFontPanelAccy::recentFontButtonAction(std::string_view family) {
    // The label is tried first; a null or different responder falls through to the drawing view,
    // and with neither the family is just recorded in the state.
    if (auto* label = dynamic_cast<VLDFontKeyRulerText*>(mainFirstResponder()))
        label->changeFontFamily(std::string(family));
    else if (VLDDocumentView* view = mainDocumentView())
        FontCommands(*view).changeFontFamily(std::string(family));
    state.selectedFamily = std::string(family);
}

void VLDFontPanelAccy::changeFont(platform::FontPanel& sender) {
    if (auto* label = dynamic_cast<VLDFontKeyRulerText*>(mainFirstResponder()))
        label->changeFont(sender);
    else if (VLDDocumentView* view = mainDocumentView())
        FontCommands(*view).changeFont(sender);
}

// Unlike changeFont this skips the ruler label, so effects go to the drawing view even while a
// label is first responder.
void VLDFontPanelAccy::changeAttributes(platform::FontPanel& sender) {
    if (VLDDocumentView* view = mainDocumentView())
        FontCommands(*view).changeAttributes(sender);
}

void VLDFontPanelAccy::syncPanel() {
    const platform::FontPanel* panel = platform::FontPanel::sharedFontPanel();
    if (!panel || !panel->isVisible())
        return;
    // A panel font without a family name leaves the earlier selection standing.
    if (const std::string& family = panel->panelFont()->familyName(); !family.empty())
        state.selectedFamily = family;
    state.colorWellEnabled = true;
    // Asking for the target style may reload the scratch style from the selection, so a sync also
    // refreshes what a later colour change in the editor starts from.
    state.wellColor = copyOfColor(targetTextStyle().color().get());
    state.wellToolTip = colorDescription(state.wellColor.get());
    tellObserver();
}

void VLDFontPanelAccy::tellObserver() const {
    // Calling an empty std::function throws, so the test is needed until an observer is set.
    if (stateChanged)
        stateChanged();
}

Ref<const platform::Font> VLDFontPanelAccy::defaultDefaultFont() {
    return VLDTextStyle::defaultDefaultFont();
}

namespace {

// The in-place editor of the view's edited text; null while nothing is edited.
VLDEditTextView* editorOf(VLDDocumentView& view) {
    return view.editingGraphic() ? dynamic_cast<VLDEditTextView*>(view.editTextView()) : nullptr;
}

// The editor's selection, held within its text.
platform::Range editorSelection(const VLDEditTextView& editor) {
    const std::size_t length = editor.textLength();
    const platform::Range selected = editor.selectedRange();
    // The start is clamped first so that the unsigned subtraction below cannot wrap. With 10
    // characters, location 8 and length 5 give 8 and 2; location 15 gives 10 and 0, an empty range
    // at the end.
    const std::size_t start = std::min(selected.location, length);
    return platform::makeRange(start, std::min(selected.length, length - start));
}

// Keeps the first occurrence of each name and the order, which matters because the first name
// becomes the selected family: A, B, A gives A, B. The search runs over the kept names, not over
// the strings already moved from.
void removeDuplicateStrings(std::vector<std::string>& strings) {
    std::vector<std::string> kept;
    for (std::string& string : strings)
        if (std::find(kept.begin(), kept.end(), string) == kept.end())
            kept.push_back(std::move(string));
    strings = std::move(kept);
}

} // namespace

// Answers a reference to one of two objects: the shared style for new text, which a caller then
// changes directly, or the scratch style, whose contents last until the next call that finds text.
// Callers that must tell them apart compare addresses.
VLDTextStyle& VLDFontPanelAccy::targetTextStyle() {
    VLDDocumentView* view = mainDocumentView();
    if (!view)
        return textStyleForNew();
    // A graphic still being created takes precedence over the selection, of which the first in
    // order counts.
    VLDGraphic* graphic = view->creatingGraphic();
    if (!graphic && !view->orderedSelectedGraphics().empty())
        graphic = view->orderedSelectedGraphics().front().get();
    const VLDTextTarget* target =
        graphic && graphic->hasTextTarget() ? graphic->textTargetInterface() : nullptr;
    const Ref<const platform::AttributedString> contents = target ? target->textContents() : nullptr;
    // Past this test the text has at least one character, which the one-character range further
    // down relies on.
    if (!contents || contents->length() == 0)
        return textStyleForNew();
    if (const VLDEditTextView* editor = editorOf(*view)) {
        const platform::Range selected = editorSelection(*editor);
        // A bare caret covers no characters to read, so the attributes that the next typed text
        // would get stand in for them.
        if (selected.length == 0)
            workTextStyle.loadWithAttributes(editor->typingAttributes());
        else
            workTextStyle.loadWithAttributedString(*editor->textStorage()->contents(), &selected);
    } else {
        // The first character speaks for the whole text: a text that starts red and goes on in
        // blue gives a red well.
        const platform::Range first = platform::makeRange(0, 1);
        workTextStyle.loadWithAttributedString(*contents, &first);
    }
    return workTextStyle;
}

// The colour takes one of three ways. Without a drawing view it goes straight into the style for
// new text, with no undo. With an editor open it goes to the edited text and then on to the style
// for new text. Otherwise selected texts take it and the style for new text stays as it was,
// unless no selected graphic has a text target.
void VLDFontPanelAccy::fontTextColorAction(const Ref<const platform::Color>& color) {
    const Ref<const platform::Color> chosen = copyOfColor(color.get());
    VLDTextStyle& forNew = textStyleForNew();
    VLDDocumentView* view = mainDocumentView();
    if (!view) {
        forNew.setTextColor(chosen);
        syncPanel();
        return;
    }
    // This branch does not return, so the code at the end also gives the colour to the style for
    // new text.
    if (VLDEditTextView* editor = editorOf(*view)) {
        workTextStyle.setTextColor(chosen);
        editor->changeColor(workTextStyle.color());
    } else {
        const auto& selected = view->orderedSelectedGraphics();
        // One graphic with a text target is enough to send the colour to the selection.
        if (std::any_of(selected.begin(), selected.end(), [](const Ref<VLDGraphic>& graphic) {
                return graphic->hasTextTarget() && graphic->textTargetInterface();
            })) {
            AttributeCommands(*view).textColorAction(chosen.get());
            syncPanel();
            return;
        }
    }
    // Either a missing document or a missing undo manager leads to the plain assignment below.
    if (platform::UndoManager* undo = view->document() ? view->document()->undoManager() : nullptr) {
        // The present colour is read before the call changes the style, so it can be handed over
        // as the one to go back to.
        forNew.swapWithUndoManager(*undo, chosen, copyOfColor(forNew.color().get()));
        undo->setActionName("Change Text Color");
    } else {
        forNew.setTextColor(chosen);
    }
    syncPanel();
}

// With no text to read, the target is the style for new text itself, so the panel's font goes into
// it at once, before the caller does anything more. A null result from the conversion keeps the
// target's own font.
VLDTextStyle& VLDFontPanelAccy::targetWithPanelFont() {
    VLDTextStyle& target = targetTextStyle();
    if (const platform::FontPanel* panel = platform::FontPanel::sharedFontPanel())
        if (Ref<const platform::Font> font = panel->convertFont(panel->panelFont()))
            target.setFontForNew(font);
    // The scratch style starts from the default favourites; the user's own travel on with the look.
    if (&target != &textStyleForNew())
        target.setFontFavorites(favoriteFamilies());
    return target;
}

void VLDFontPanelAccy::fontCurrentAction() {
    // Source and destination are the same object when the target is the style for new text.
    VLDTextStyle::loadTextStyle(textStyleForNew(), targetWithPanelFont());
    syncPanel();
}

void VLDFontPanelAccy::fontDefaultAction() {
    const VLDAppHooks* hooks = appHooks();
    // Without hooks this stays an empty value, which is no dictionary, so the properties of a
    // freshly made style are loaded instead. The same happens when no usable default is stored.
    const PlistValue stored = hooks ? hooks->defaultTextStyle() : PlistValue();
    textStyleForNew().loadPropertyListRepresentation(
        stored.isDictionary() ? stored : VLDTextStyle().propertyListRepresentation());
    textStyleForNew().didChangeByUser();
    syncPanel();
}

void VLDFontPanelAccy::setCurrentAsDefaultAction() {
    // The list is taken once, before the style for new text is loaded, because the target may be
    // that very style. Without hooks nothing is recorded as the default, yet the style for new
    // text still takes the list.
    const PlistValue list = targetWithPanelFont().propertyListRepresentation();
    if (VLDAppHooks* hooks = appHooks())
        hooks->setDefaultTextStyle(list);
    textStyleForNew().loadPropertyListRepresentation(list);
    textStyleForNew().didChangeByUser();
    syncPanel();
}

std::vector<std::string>
VLDFontPanelAccy::fontFamiliesWithAttributedString(const platform::AttributedString& string,
                                                   platform::Range range) {
    return fontFamiliesInRange(string, range, "Helvetica");
}

void VLDFontPanelAccy::updateWithSelectedFontFamilies(const std::vector<std::string>& families) {
    // An empty list leaves the state untouched and the observer uncalled.
    if (families.empty())
        return;
    state.selectedFamily = families.front();
    state.multipleFamilies.clear();
    // Starts at the second name, the first being the selected one. Helvetica, Times, Courier
    // selects Helvetica and gives "plus: Times, Courier".
    for (std::size_t i = 1; i < families.size(); ++i)
        state.multipleFamilies += (i == 1 ? "plus: " : ", ") + families[i];
    tellObserver();
}

// Families gather over all the graphics, while the panel is told a font once per text graphic, so
// the last one's font stays in the panel and the first family found leads the pop-up.
void VLDFontPanelAccy::updateWithSelectedGraphics(const std::vector<Ref<VLDGraphic>>& graphics) {
    platform::FontPanel* panel = platform::FontPanel::sharedFontPanel();
    const bool panelShown = panel && panel->isVisible();
    VLDDocumentView* view = mainDocumentView();
    std::vector<std::string> families;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const VLDTextTarget* target = graphic->hasTextTarget() ? graphic->textTargetInterface() : nullptr;
        if (!target)
            continue;
        Ref<const platform::AttributedString> text;
        platform::Range range;
        Ref<const platform::Font> typingFont;
        // The editor stands in just for the graphic it edits; other graphics are read over their
        // whole text.
        const VLDEditTextView* editor =
            view && view->editingGraphic() == graphic.get() ? editorOf(*view) : nullptr;
        if (editor) {
            text = editor->textStorage()->contents();
            range = editorSelection(*editor);
            if (range.length == 0)
                typingFont = editor->typingAttributes().font();
        } else {
            text = target->textContents();
            range = platform::makeRange(0, text ? text->length() : 0);
        }
        if (text && range.length > 0) {
            std::vector<std::string> found = fontFamiliesWithAttributedString(*text, range);
            families.insert(families.end(), found.begin(), found.end());
        }
        // The families are needed whether or not the panel is shown; what follows concerns the
        // panel alone.
        if (!panelShown)
            continue;
        // The font is sought in order: the typing font at a caret, the font where the range
        // starts, the default font for text that names none, and the new-text font for an empty
        // text. The location is checked against the length because a caret may stand at the end,
        // where there is no character to ask.
        Ref<const platform::Font> font = typingFont;
        if (!font && text && range.location < text->length())
            font = text->attributesAtIndex(range.location).font();
        if (!font)
            font = text && text->length() > 0 ? defaultDefaultFont() : textStyleForNew().fontForNew();
        // A copy is thinned out so that the gathering list stays whole for the next graphic. A
        // Helvetica text followed by a Times text passes false for the first and true for the
        // second, when two distinct families are known.
        std::vector<std::string> distinct = families;
        removeDuplicateStrings(distinct);
        panel->setPanelFont(font, !typingFont && distinct.size() > 1);
        showEffectsOf(*panel, editor && range.length == 0 ? editor->typingAttributes()
                              : text && range.location < text->length()
                                  ? text->attributesAtIndex(range.location)
                                  : platform::TextAttributes());
    }
    // Guarantees at least one family, so the update below does not return early and a selection
    // without text replaces the names of the one before.
    if (families.empty())
        families.push_back(textStyleForNew().fontForNew()->familyName());
    removeDuplicateStrings(families);
    updateWithSelectedFontFamilies(families);
}

// Follows the caret or selection inside the editor without touching the font panel's own font or
// effects. At a caret the typing font gives the family, or the new-text font when the typing
// attributes hold none.
void VLDFontPanelAccy::selectionChangedTextView(const VLDEditTextView& editor) {
    std::vector<std::string> families;
    if (const platform::Range selected = editorSelection(editor); selected.length > 0) {
        families = fontFamiliesWithAttributedString(*editor.textStorage()->contents(), selected);
    } else {
        const Ref<const platform::Font> typing = editor.typingAttributes().font();
        families.push_back((typing ? typing : textStyleForNew().fontForNew())->familyName());
    }
    removeDuplicateStrings(families);
    updateWithSelectedFontFamilies(families);
}
