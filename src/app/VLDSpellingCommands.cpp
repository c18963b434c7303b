/*
 * Connects the spelling and find menu commands to the objects that carry them out.
 * VLDSpellingCommands opens and closes the spelling panel, listens to it while it shows, makes
 * room for the accessory after each resize, and flips the two checking switches, passing every
 * change on through its hooks. The two install functions give the router closures for the action
 * names. Those for find and drawing commands ask front again at each run and each validation, so
 * they follow the current window rather than the one present at launch.
 */
#include "app/VLDSpellingCommands.h"

#include "app/VLDAppSettings.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/MenuValidation.h"
#include "document/VLDDocument.h"
#include "preferences/VLDFindMenuTags.h"
#include "preferences/VLDShellActionRouter.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDFind.h"
#include "window/VLDSpellingHandler.h"

VLDSpellingCommands::VLDSpellingCommands(VLDAppSettings& settings, Hooks& hooks)
    : settings(settings), hooks(hooks) {}

void VLDSpellingCommands::prepareMenus() const {
    hooks.prepareTextSpellingMenus();
}

void VLDSpellingCommands::showSpellingPanel() {
    Panel* panel = hooks.spellingPanel();
    // The flag showing, not the panel's own visibility, decides between opening and closing, so it
    // has to be kept right on every path that closes the panel.
    if (showing) {
        showing = false;
        if (panel) {
            // Listening stops before close, so closing from here does not come back through
            // spellPanelWillClose.
            panel->observe({}, {});
            panel->close();
        }
    } else if (panel) {
        showing = true;
        panel->makeKeyAndOrderFront();
        panel->observe([this] { spellPanelDidResize(); }, [this] { spellPanelWillClose(); });
        // Opening need not bring a resize, so the band is laid out once by hand.
        spellPanelDidResize();
    }
    prepareMenus();
}

void VLDSpellingCommands::spellPanelWillClose() {
    // Without this reset the next showSpellingPanel would take the closing branch for a panel that
    // is already gone.
    showing = false;
    if (Panel* panel = hooks.spellingPanel())
        panel->observe({}, {});
    prepareMenus();
}

// The height of the panel not covered by its content tells whether the band has been made. With a
// panel 500 high and content 478 high the gap is 22, less than 156, so the content moves up to y
// 156 and shrinks to 322. An accessory 200 wide under content 300 wide is centred at x 50. Asked
// again with the new frames, the gap is 178 and the answer is nothing, so repeated resizes do not
// shrink the content further.
std::optional<VLDSpellingCommands::BandLayout>
VLDSpellingCommands::layoutForBand(const platform::Rect& panel, const platform::Rect& content,
                                   const platform::Rect& accessory) {
    if (panel.size.height - content.size.height >= kAccessoryBandHeight)
        return std::nullopt;
    return BandLayout{
        {{content.origin.x, kAccessoryBandHeight},
         {content.size.width, content.size.height - kAccessoryBandHeight}},
        {{content.size.width / 2 - accessory.size.width / 2, 0}, accessory.size},
    };
}

void VLDSpellingCommands::spellPanelDidResize() {
    Panel* panel = hooks.spellingPanel();
    if (!panel)
        return;
    if (const std::optional<BandLayout> layout =
            layoutForBand(panel->frame(), panel->contentFrame(), panel->accessoryFrame())) {
        panel->setContentFrame(layout->content);
        panel->setAccessoryFrame(layout->accessory);
    }
}

void VLDSpellingCommands::queueSwitchesPanelSync() const {
    if (VLDDeferredSyncTarget* target = hooks.switchesPanel())
        hooks.enqueueSync(target);
}

void VLDSpellingCommands::toggleContinuousSpellChecking() {
    // The switch flips before any hook runs, so a hook that reads the settings finds the new
    // value.
    settings.checkSpellingAsYouType = !settings.checkSpellingAsYouType;
    queueSwitchesPanelSync();
    hooks.switchesChanged();
    prepareMenus();
    // Comes last, since the panel's sync has to be in the queue before a flush can reach it.
    hooks.flushSync();
}

void VLDSpellingCommands::toggleGrammarCheckingAction() {
    settings.checkGrammar = !settings.checkGrammar;
    hooks.switchesChanged();
    prepareMenus();
    queueSwitchesPanelSync();
}

// The closures hold commands by reference, so it must outlive the router's use of them. Both panel
// actions run the same toggle.
void installSpellingCommands(VLDShellActionRouter& router, VLDSpellingCommands& commands) {
    for (const char* action : {"showSpellingPanel:", "toggleSpellingPanel:"})
        router.setAction(action, [&commands] { commands.showSpellingPanel(); });
    router.setAction("toggleContinuousSpellChecking:",
                     [&commands] { commands.toggleContinuousSpellChecking(); });
    router.setAction("toggleGrammarCheckingAction:", [&commands] { commands.toggleGrammarCheckingAction(); });
}

void installFindAndSpellingCommands(VLDShellActionRouter& router,
                                    std::function<VLDDocumentWindowController*()> front) {
    using FindCommand = void (VLDFind::*)();
    using FindQuery = bool (VLDFind::*)() const;
    // Null when front is empty, when it answers no controller, or when the controller has no find
    // sheet. The closure keeps its own copy of front, because the parameter is gone by the time a
    // command runs.
    const auto findOf = [front]() -> VLDFind* {
        VLDDocumentWindowController* controller = front ? front() : nullptr;
        return controller ? controller->findSheet() : nullptr;
    };
    // One row for each find command: the action name, the method to perform and up to two
    // conditions that must both hold. A null condition asks nothing, so findSheet: needs only a
    // find sheet and, for a menu item, the view's agreement.
    struct FindEntry {
        const char* action;
        FindCommand perform;
        FindQuery first;
        FindQuery second;
    };
    const FindEntry finds[] = {
        {"findSheet:", &VLDFind::runFindSheet, nullptr, nullptr},
        {"findNext:", &VLDFind::findNext, &VLDFind::findNextPossible, nullptr},
        {"findPrevious:", &VLDFind::findPrevious, &VLDFind::findPreviousPossible, nullptr},
        {"replace:", &VLDFind::replaceMenuAction, &VLDFind::replacePossible, nullptr},
        {"replaceAndNext:", &VLDFind::replaceAndFindNextMenuAction, &VLDFind::replacePossible,
         &VLDFind::findNextPossible},
        {"replaceAndPrevious:", &VLDFind::replaceAndFindPreviousMenuAction, &VLDFind::replacePossible,
         &VLDFind::findNextPossible},
        {"replaceAll:", &VLDFind::replaceAllMenuAction, &VLDFind::replaceAllPossible, nullptr},
    };
    // The Text menu's find items also need the drawing view's word (text to search, highlights shown),
    // from the text flags the view took as their submenu opened; the same actions from elsewhere (a
    // toolbar) ask only the find sheet.
    const auto viewAgrees = [front](const platform::MenuItem& item) {
        // Only tags from kFindPanelItemTag to kClearFindHighlightsItemTag, both included, are put
        // to the view. The test relies on the Text menu's find items having their tags inside that
        // range and other items having theirs outside it.
        if (item.tag() < kFindPanelItemTag || item.tag() > kClearFindHighlightsItemTag)
            return true;
        VLDDocumentWindowController* controller = front ? front() : nullptr;
        const VLDDocumentView* view = controller ? controller->documentView() : nullptr;
        return view && MenuValidation::validateMenuItem(*view, item);
    };
    // The row's members are copied into the closures, since the table is a local that ends with
    // this function.
    for (const FindEntry& entry : finds)
        router.setItemAction(
            entry.action,
            [findOf, perform = entry.perform] {
                if (VLDFind* find = findOf())
                    (find->*perform)();
            },
            [findOf, viewAgrees, first = entry.first, second = entry.second](const platform::MenuItem& item) {
                const VLDFind* find = findOf();
                return find && (!first || (find->*first)()) && (!second || (find->*second)()) &&
                       viewAgrees(item);
            });

    const auto handlerOf = [front]() -> VLDSpellingHandler* {
        VLDDocumentWindowController* controller = front ? front() : nullptr;
        return controller ? controller->spellingHandler() : nullptr;
    };
    router.setItemAction(
        "findClearHighlights:",
        [findOf] {
            if (VLDFind* find = findOf())
                find->findClearHighlights();
        },
        [front, viewAgrees](const platform::MenuItem& item) {
            // Asks the controller for highlights rather than the find sheet, so validation here
            // does not go through findOf.
            VLDDocumentWindowController* controller = front ? front() : nullptr;
            return controller && controller->anyHighlights() && viewAgrees(item);
        });
    const auto anySpellingHighlights = [front] {
        VLDDocumentWindowController* controller = front ? front() : nullptr;
        return controller && controller->graphicDocument() &&
               controller->graphicDocument()->anySpellingHighlights();
    };
    router.setAction(
        "spellClearHighlights:",
        [handlerOf] {
            if (VLDSpellingHandler* handler = handlerOf())
                handler->spellClearHighlights();
        },
        anySpellingHighlights);
    // Check Document Now checks the selection, or the whole drawing when nothing is selected.
    router.setAction(
        "checkSpelling:",
        [handlerOf] {
            if (VLDSpellingHandler* handler = handlerOf())
                handler->checkSpelling(VLDSpellingHandler::Sender::menuItem);
        },
        [front, handlerOf] {
            // Enabled for text in the selection, or for text anywhere in the drawing when nothing
            // is selected. With only a textless shape selected the command is disabled, even if
            // other graphics have text. That matches its scope, which would be the selection.
            const VLDSpellingHandler* handler = handlerOf();
            if (!handler)
                return false;
            // front needs no check here: a handler was found, so front is set and has just
            // answered a controller.
            const VLDDocumentView* view = front()->documentView();
            return handler->anyTextInSelections() ||
                   ((!view || view->selectedGraphics().empty()) && handler->anyTextInDocument());
        });
    router.setAction(
        "spellingSelectionAction:",
        [handlerOf] {
            if (VLDSpellingHandler* handler = handlerOf())
                handler->spellingSelectionAction();
        },
        [handlerOf] { return handlerOf() && handlerOf()->anyTextInSelections(); });
    using HandlerCommand = void (VLDSpellingHandler::*)();
    const std::pair<const char*, HandlerCommand> documentCommands[] = {
        {"spellingDocumentAction:", &VLDSpellingHandler::spellingDocumentAction},
        {"checkSpellingDocumentAction:", &VLDSpellingHandler::checkSpellingDocumentAction},
    };
    // The method pointer is captured under a new name because a structured binding cannot be
    // captured directly before C++20.
    for (const auto& [action, perform] : documentCommands)
        router.setAction(
            action,
            [handlerOf, command = perform] {
                if (VLDSpellingHandler* handler = handlerOf())
                    (handler->*command)();
            },
            [handlerOf] { return handlerOf() && handlerOf()->anyTextInDocument(); });
    // Needs no text and no spelling handler, only a window controller.
    router.setAction(
        "showIgnoredSpellings:",
        [front] {
            if (VLDDocumentWindowController* controller = front ? front() : nullptr)
                controller->showIgnoredSpellings();
        },
        [front] { return front && front() != nullptr; });
}
