/*
 * Keeps the three counters of a spelling walk as ready-made text and runs the spelling panel's
 * commands on the drawing of the main window. The commands on a drawing ask mainController afresh
 * when they run, then go on to the controller's spelling handler, view or document, and leave the
 * drawing alone when one of these is missing. Counter changes pass through setCounter, which
 * stores the text and then asks for a redraw. Unlearning needs no drawing: it takes the word field
 * to the spell checker and reports in a modal alert.
 */
#include "app/VLDSpellAccy.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDTextTarget.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDSpellingHandler.h"

#include "platform/Alert.h"
#include "platform/AttributedString.h"
#include "platform/SpellChecker.h"

#include <fmt/format.h>

using platform::Ref;

VLDSpellAccy::VLDSpellAccy(std::function<VLDDocumentWindowController*()> mainWindowController,
                           std::function<void()> redraw)
    : mainController(std::move(mainWindowController)), needsDisplay(std::move(redraw)) {}

std::string VLDSpellAccy::counterText(std::int64_t value) {
    return value < 0 ? std::string("----") : fmt::format("{}", value);
}

void VLDSpellAccy::setCounter(Counter which, std::int64_t value) {
    counters[which] = counterText(value);
    if (needsDisplay)
        needsDisplay();
}

void VLDSpellAccy::resetSpellAction() {
    VLDDocumentWindowController* controller = mainController ? mainController() : nullptr;
    if (VLDSpellingHandler* handler = controller ? controller->spellingHandler() : nullptr)
        handler->resetSpellingStates();
}

void VLDSpellAccy::markSpellingAction() {
    VLDDocumentWindowController* controller = mainController ? mainController() : nullptr;
    VLDSpellingHandler* handler = controller ? controller->spellingHandler() : nullptr;
    if (!handler)
        return;
    VLDDocumentView* view = controller->documentView();
    // markAllMisspellings takes no argument for its scope, so the scope is set on the handler
    // first. A controller without a view counts as nothing selected, which means the whole
    // drawing.
    handler->setCheckingAllInDocument(!view || view->selectedGraphics().empty());
    handler->markAllMisspellings();
}

void VLDSpellAccy::clearSpellingMarksAction() {
    VLDDocumentWindowController* controller = mainController ? mainController() : nullptr;
    VLDDocumentView* view = controller ? controller->documentView() : nullptr;
    VLDDocument* document = controller ? controller->graphicDocument() : nullptr;
    if (view && document) {
        // A copy that holds references, so the loop does not depend on the view's selection
        // staying as it is.
        std::vector<Ref<VLDGraphic>> graphics(view->selectedGraphics().begin(),
                                              view->selectedGraphics().end());
        if (graphics.empty())
            graphics = document->layerGraphics().graphicsForSelectionCheckIncludeGuides(false);
        for (const Ref<VLDGraphic>& graphic : graphics) {
            // Graphics without text or without highlights are passed over, so only those that
            // change are redrawn.
            if (!graphic->hasTextTarget() || !graphic->anyHighlights())
                continue;
            if (VLDTextTarget* target = graphic->textTargetInterface())
                target->clearAllHighlights();
            view->invalidateGraphic(*graphic);
        }
    }
    // Outside the check above: the counters return to 0 even when there is no drawing to clear.
    setIssuesFound(0);
    setWordsChecked(0);
    setWordsTotal(0);
}

void VLDSpellAccy::showIgnoredWordsAction() {
    if (VLDDocumentWindowController* controller = mainController ? mainController() : nullptr)
        controller->showIgnoredSpellings();
}

void VLDSpellAccy::unlearnWord() {
    if (wordForUnlearn.empty())
        return;
    // Converted before anything else because a successful unlearn empties the field, and the
    // message still has to name the word.
    const std::string word = platform::utf8FromUtf16(wordForUnlearn);
    std::string informative;
    if (platform::SpellChecker::hasLearnedWord(wordForUnlearn)) {
        platform::SpellChecker::unlearnWord(wordForUnlearn);
        wordForUnlearn.clear();
        informative = localizedAppString("The word: %@ : has been unlearned.");
    } else {
        informative = localizedAppString("The word : %@ : is not a learned word, no action taken.");
    }
    // The word goes in after the text is localised, never read as a format.
    if (const std::size_t at = informative.find("%@"); at != std::string::npos)
        informative.replace(at, 2, word);
    Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("Learned Word Removed"));
    alert->setInformativeText(std::move(informative));
    alert->addButtonWithTitle(localizedAppString("OK"));
    alert->runModal();
}
