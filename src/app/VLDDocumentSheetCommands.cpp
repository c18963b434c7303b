/*
 * Turns menu action names into sheets for the main drawing. Each action looks the main drawing up
 * when it runs, builds a fresh panel controller and, when hooks were given, moves it to them, so
 * that they own it from then on. Without hooks, the numbering, properties and fillet controllers
 * are run here instead. Enabling comes in two kinds: some actions need only a main drawing, while
 * the others ask the view's menu validation about the item.
 */
#include "app/VLDDocumentSheetCommands.h"

#include "app/DistributeSheetHooks.h"
#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "app/VLDDupArrayCommands.h"
#include "app/VLDFilletPanel.h"
#include "app/VLDMenuWindow.h"
#include "app/VLDNumeratePanel.h"
#include "app/VLDPropertiesPanel.h"
#include "app/VLDRecentFillets.h"
#include "attributes/VLDFillet.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/MenuValidation.h"
#include "document/VLDDocument.h"
#include "foundation/VLDTimeFormat.h"
#include "panels/VLDDupArray.h"
#include "panels/VLDTimeFormatPanel.h"
#include "platform/Menu.h"
#include "preferences/VLDShellActionRouter.h"

namespace {

VLDDocument* mainDocument(VLDAppDelegate& delegate) {
    VLDMenuWindow* window = delegate.menus().mainWindowController();
    return window ? window->document() : nullptr;
}

// Null without a main drawing, and also when the drawing's graphic view is not a VLDDocumentView,
// so having a document does not guarantee having a view.
VLDDocumentView* mainView(VLDAppDelegate& delegate) {
    const VLDDocument* document = mainDocument(delegate);
    return document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
}

// Without a sheet to own it, the last panel stays until the next (tests drive it).
std::unique_ptr<VLDFilletPanel>& keptFilletPanel() {
    static std::unique_ptr<VLDFilletPanel> panel;
    return panel;
}

// The fillet sheet reads and extends the application's recent-fillets menu.
class RecentFilletsSheetHooks final : public VLDFilletSheetHooks {
public:
    // Borrows the menu by reference, so the recent-fillets object has to outlive the panel that
    // owns these hooks.
    explicit RecentFilletsSheetHooks(VLDRecentFillets& recent) : recent(recent) {}
    std::vector<platform::Ref<const VLDFillet>> history() const override { return recent.history(); }
    bool frozen() const override { return recent.frozen(); }
    void remember(const VLDFillet& fillet) override { recent.updateFilletMenu(fillet); }

private:
    VLDRecentFillets& recent;
};

} // namespace

std::unique_ptr<VLDTimeFormatPanel> makeMainDrawingTimeFormatPanel(VLDAppDelegate& delegate) {
    VLDDocumentView* view = mainView(delegate);
    if (!view)
        return nullptr;
    platform::Ref<const VLDTimeFormat> inUse = VLDTimeFormatPanel::firstSelectedTimeFormat(*view);
    // The view was reached through the main document, so the document cannot be null here.
    if (!inUse)
        inUse = mainDocument(delegate)->vldTimeFormat();
    if (!inUse)
        inUse = delegate.settings().vldTimeFormat;
    // When no source has a format, the panel is still returned, with whatever format it was
    // constructed with.
    auto panel = std::make_unique<VLDTimeFormatPanel>();
    // Each run starts from the format in use, never from an earlier run's edits.
    if (inUse)
        panel->setTimeFormat(inUse->copy());
    return panel;
}

void installDocumentSheetCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate,
                                  VLDDocumentSheetHooks* hooks) {
    // Evaluated at each validation, so enabling follows the main window. The actions repeat the
    // null check themselves and do nothing if they are sent without having been validated.
    const auto hasDrawing = [&delegate] { return mainDocument(delegate) != nullptr; };
    installDistributeSheetHooks(hooks);
    router.setAction(
        "numerateAction:",
        [&delegate, hooks] {
            std::unique_ptr<VLDNumeratePanel> panel = makeMainDrawingNumeratePanel(delegate);
            if (!panel)
                return;
            // With hooks the panel is only handed over, not run. Without them it runs here and is
            // destroyed on return.
            if (hooks) {
                hooks->showNumerateSheet(std::move(panel));
                return;
            }
            panel->runNumerate();
        },
        hasDrawing);
    router.setAction(
        "timeFormatAction:",
        [&delegate, hooks] {
            std::unique_ptr<VLDTimeFormatPanel> panel = makeMainDrawingTimeFormatPanel(delegate);
            // A panel exists only if the main view was found, so the second lookup can be
            // dereferenced.
            if (panel && hooks)
                hooks->showTimeFormatSheet(std::move(panel), *mainView(delegate));
        },
        hasDrawing);
    router.setAction(
        "showDocumentPropertiesAction:",
        [&delegate, hooks] {
            VLDDocument* document = mainDocument(delegate);
            if (!document)
                return;
            auto panel = std::make_unique<VLDPropertiesPanel>(*document);
            if (hooks) {
                hooks->showPropertiesSheet(std::move(panel));
                return;
            }
            panel->runPropertiesPanel();
        },
        hasDrawing);
    router.setItemAction(
        "duplicateArray:",
        [&delegate, hooks] {
            std::unique_ptr<VLDDupArray> sheet = makeMainDrawingDupArray(delegate);
            if (!sheet)
                return;
            // Runs before the hand-over, so the hooks receive a sheet that has already been
            // started. Without hooks it is destroyed when the action ends.
            sheet->runDupArray();
            if (hooks)
                hooks->showDuplicateArraySheet(std::move(sheet));
        },
        [&delegate](const platform::MenuItem& item) {
            const VLDDocumentView* view = mainView(delegate);
            return view && MenuValidation::validateMenuItem(*view, item);
        });
    // One body serves both commands. The flag is captured by value, because the loop variable is
    // gone by the time an action runs: true registers "combineChamfer:" and leads to
    // runChamferSheet.
    for (const bool chamfer : {false, true})
        router.setItemAction(
            chamfer ? "combineChamfer:" : "combineFillet:",
            [&delegate, chamfer, hooks] {
                VLDDocumentView* view = mainView(delegate);
                if (!view)
                    return;
                VLDRecentFillets& recent = delegate.menus().recentFillets();
                auto panel = std::make_unique<VLDFilletPanel>(
                    *view, std::make_unique<RecentFilletsSheetHooks>(recent));
                // The sheet shows only with something selected; the panel beeps otherwise.
                if (view->selectedGraphics().empty()) {
                    // This panel is local and goes away on return, so a panel kept from an earlier
                    // run stays in place.
                    panel->runFilletSheet();
                    return;
                }
                if (hooks) {
                    hooks->showFilletSheet(std::move(panel), chamfer);
                    return;
                }
                std::unique_ptr<VLDFilletPanel>& kept = keptFilletPanel();
                // Assigning destroys the previously kept panel together with its hooks.
                kept = std::move(panel);
                if (chamfer)
                    kept->runChamferSheet();
                else
                    kept->runFilletSheet();
            },
            [&delegate](const platform::MenuItem& item) {
                // Without a view the item is disabled before the validator, which needs a view, is
                // reached.
                const VLDDocumentView* view = mainView(delegate);
                return view && MenuValidation::validateMenuItem(*view, item);
            });
}
