// The window's commands that work on the selection or tell the user something: the text colour and the
// warning about fonts a PDF conversion did not find.

#include "window/VLDDocumentWindowController.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDProgramFonts.h"
#include "model/VLDGroup.h"
#include "shapes/PathAnnotation.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"
#include "window/VLDToolbarItem.h"
#include "window/WindowFindHooks.h"
#include "window/WindowSpellingHooks.h"

#include "platform/Alert.h"
#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"

#include <fmt/format.h>

using platform::Ref;

// Recolours the text of the selected graphics: a VLDTextArea directly, a VLDGroup through its
// group text, a VLDBezier through its annotation. withUndo is passed on unchanged, so undo is up
// to the graphics. A null colour or a missing view means no change.
void VLDDocumentWindowController::textColorTouchBarAction(const platform::Color* color, bool withUndo) {
    VLDDocumentView* shown = documentView();
    if (!color || !shown)
        return;
    // Retained for the whole loop, so the colour lives on even if the caller's last reference goes
    // while a text is being recoloured.
    const Ref<const platform::Color> picked = Ref<const platform::Color>::retaining(color);
    // A copy: recolouring may redisplay and touch the selection.
    const std::vector<Ref<VLDGraphic>> selection = shown->selectedGraphics();
    for (const Ref<VLDGraphic>& graphic : selection) {
        if (auto* text = dynamic_cast<VLDTextArea*>(graphic.get())) {
            text->touchBarSetTextColor(picked, withUndo);
        } else if (auto* group = dynamic_cast<VLDGroup*>(graphic.get())) {
            group->groupText().touchBarSetTextColor(picked, withUndo);
        } else if (auto* path = dynamic_cast<VLDBezier*>(graphic.get())) {
            const Ref<PathAnnotation>& annotation = path->annotation();
            const Ref<const platform::AttributedString> words =
                annotation ? annotation->annotateText() : nullptr;
            // A path whose annotation is missing or has no words is skipped, so it neither gets a
            // text colour nor is redrawn.
            if (!words || words->length() == 0)
                continue;
            path->touchBarSetAnnotationTextColor(picked, withUndo);
        } else {
            // The continue statements bypass the redraw below, so only graphics that were handed
            // the colour are invalidated.
            continue;
        }
        shown->invalidateGraphic(*graphic);
    }
}

Ref<platform::Alert>
VLDDocumentWindowController::missingFontsAlert(const std::vector<VLDMissingFont>& fonts) {
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    // Plural from two fonts on; a single font, and an empty list too, gives the singular.
    alert->setMessageText(fonts.size() >= 2 ? "Missing Fonts" : "Missing Font");
    // Each font names the face that draws its text, since faces of its kind stand in, not one for all.
    std::string text = "Some fonts were not found during the Ungroup PDF conversion.  Fonts not found: ";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        text += " " + fonts[i].name;
        if (!fonts[i].standIn.empty())
            text += fmt::format(" (replaced with {})", fonts[i].standIn);
        // Closes the list after the last font: with three fonts, i at 0 and 1 adds a comma, and i
        // at 2 gives 2 + 1 == 3 and adds the full stop.
        text += i + 1 == fonts.size() ? "." : ", ";
    }
    alert->setInformativeText(std::move(text));
    alert->addButtonWithTitle(localizedAppString("OK"));
    alert->addButtonWithTitle(localizedAppString("Cancel"));
    return alert;
}

void VLDDocumentWindowController::warnSomeFontsNotFound(const std::vector<VLDMissingFont>& fonts) {
    beginSheetWithAlert(missingFontsAlert(fonts));
}

namespace {

// Walks the document's graphics, asked for without guides, and stops at the first whose answer is
// true. answers is a pointer to a member function, so both kinds of highlight share one walk. A
// graphic without a text target is not asked.
bool anyReachableText(const VLDDocument* document, bool (VLDGraphic::*answers)() const) {
    if (!document)
        return false;
    for (const Ref<VLDGraphic>& graphic :
         document->layerGraphics().graphicsForSelectionCheckIncludeGuides(false))
        if (graphic->hasTextTarget() && ((*graphic).*answers)())
            return true;
    return false;
}

} // namespace

bool VLDDocumentWindowController::anySpellingHighlights() const {
    // The cast gives null both for no document and for one of another class, and null is answered
    // with false.
    return anyReachableText(dynamic_cast<const VLDDocument*>(document()), &VLDGraphic::anySpellingHighlights);
}

bool VLDDocumentWindowController::anyHighlights() const {
    return anyReachableText(dynamic_cast<const VLDDocument*>(document()), &VLDGraphic::anyHighlights);
}

// Tells whether an action can be used now. The first name that matches decides: actions that rely
// on the spelling or find hooks are off while those are not set, and an unlisted name falls
// through to true. So without findHooks "findNext:" gives false, while an action named "copy:"
// gives true.
bool VLDDocumentWindowController::validateMenuAction(std::string_view action) const {
    if (action == "spellingDocumentAction:" || action == "checkSpellingDocumentAction:")
        return spellingHooks && spellingHooks->anyTextInDocument();
    if (action == "checkSpelling:" || action == "spellingSelectionAction:")
        return spellingHooks && spellingHooks->anyTextInSelections();
    if (action == "spellClearHighlights:")
        return anySpellingHighlights();
    if (action == "findClearHighlights:")
        return anyHighlights();
    if (action == "findNext:")
        return findHooks && findHooks->findNextPossible();
    if (action == "findPrevious:")
        return findHooks && findHooks->findPreviousPossible();
    if (action == "replace:")
        return findHooks && findHooks->replacePossible();
    if (action == "replaceAll:")
        return findHooks && findHooks->replaceAllPossible();
    if (action == "replaceAndNext:" || action == "replaceAndPrevious:")
        return findHooks && findHooks->replacePossible() && findHooks->findNextPossible();
    return true;
}

// Applies the menu rules to the item's action name, so a toolbar item and a menu item with the
// same action agree.
bool VLDDocumentWindowController::validateToolbarItem(const VLDToolbarItem& item) const {
    return validateMenuAction(item.actionName());
}
