/*
 * Connects the duplicate array and distribute sheets to the running application. A sheet made for
 * the main drawing reports back through a hooks object, which copies a finished duplication into a
 * closure for the repeat command and logs a name for it. When that closure runs later, it builds a
 * fresh VLDDupArray with quieter hooks, so that a repeat does not register itself again. The
 * remaining functions choose and remember the settings folder, and supply window controllers with
 * distribute sheets. Both sheet factories return null when they find no drawing view.
 */
#include "app/VLDDupArrayCommands.h"

#include "app/DistributeSheetHooks.h"
#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "app/VLDMenuWindow.h"
#include "app/VLDRepeatCommand.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "panels/VLDDistribute.h"
#include "panels/VLDDupArray.h"
#include "preferences/VLDMenuTags.h"
#include "window/DistributePanelHooks.h"
#include "window/VLDDocumentWindowController.h"

#include "foundation/VLDLocalization.h"
#include "platform/Alert.h"
#include "platform/HookSlot.h"
#include "platform/Menu.h"

#include <filesystem>

namespace {

constexpr std::int64_t kDuplicateSubmenuTag = 313000;

// A null document and a graphic view of another type both come back as null, so callers need only
// one check.
VLDDocumentView* viewOfDocument(VLDDocument* document) {
    return document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
}

// The Duplicate submenu's own title, which Repeat's name starts with; empty without one.
std::string duplicateMenuTitle() {
    // A missing link anywhere in the chain from bar to Edit menu to submenu ends in the empty
    // string, which didDuplicate takes as a reason not to log.
    const platform::Ref<platform::Menu>& bar = platform::Menu::mainMenu();
    const platform::MenuItem* edit = bar ? bar->itemWithTag(kEditMenuTag) : nullptr;
    const platform::Menu* editMenu = edit ? edit->submenu().get() : nullptr;
    const platform::MenuItem* duplicate = editMenu ? editMenu->itemWithTag(kDuplicateSubmenuTag) : nullptr;
    return duplicate ? duplicate->title() : std::string();
}

// A repeated duplication only tells its refusals: it is not itself the last duplication to repeat.
class RepeatedDupArrayHooks final : public VLDDupArrayHooks {
public:
    void didDuplicate(const VLDDupArrayValues&, const std::string&) override {}
    // Empty so that a repeat leaves the stored duplication in place for the next one.
    void clearLastDuplicate() override {}
    void showMessage(const std::string& message) override { showDupArrayAlert(message); }
};

// A duplication from the sheet becomes the last one, which Repeat offers again.
class AppDupArrayHooks final : public VLDDupArrayHooks {
public:
    // Kept as a reference, so the delegate has to outlive the sheet that owns these hooks.
    explicit AppDupArrayHooks(VLDAppDelegate& delegate) : delegate(delegate) {}

    void didDuplicate(const VLDDupArrayValues& values, const std::string& label) override {
        // The closure below outlives this call, while values is only borrowed; it therefore holds
        // its own copy of the settings.
        const platform::Ref<VLDDupArrayValues> last = values.copy();
        VLDRepeatCommand& repeat = delegate.menus().repeat();
        // No document is captured: the drawing is taken from the window passed in when the repeat
        // runs. Without a drawing view the repeat does nothing, and a view that is found implies a
        // document that is not null.
        repeat.setLastDupArray([last](VLDMenuWindow& window) {
            VLDDocument* document = window.document();
            if (VLDDocumentView* view = viewOfDocument(document))
                VLDDupArray(*document, *view, std::make_unique<RepeatedDupArrayHooks>())
                    .performWithDupArrayValues(*last);
        });
        // The closure is already stored at this point, so a missing title or label skips only the
        // logging.
        const std::string title = duplicateMenuTitle();
        if (title.empty() || label.empty())
            return;
        // Both callbacks hold the repeat command by reference and must not outlive it. A title
        // "Duplicate" with the label "Grid" is logged as "Duplicate -> Grid".
        repeat.logRepeatWithTarget([&repeat] { repeat.repeatAdvanceDuplicate(); },
                                   [&repeat](std::vector<bool>& answers) {
                                       repeat.repeatAdvanceDuplicateMenuActionEnabled(answers);
                                   },
                                   title + " -> " + label);
    }
    // An empty function replaces the stored closure, leaving no duplication to repeat.
    void clearLastDuplicate() override { delegate.menus().repeat().setLastDupArray({}); }
    void showMessage(const std::string& message) override { showDupArrayAlert(message); }

private:
    VLDAppDelegate& delegate;
};

} // namespace

void showDupArrayAlert(const std::string& message) {
    const platform::Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::warning);
    alert->setMessageText(localizedAppString("Duplicate Array"));
    alert->setInformativeText(message);
    alert->runModal();
}

std::unique_ptr<VLDDupArray> makeMainDrawingDupArray(VLDAppDelegate& delegate) {
    VLDMenuWindow* window = delegate.menus().mainWindowController();
    VLDDocument* document = window ? window->document() : nullptr;
    VLDDocumentView* view = viewOfDocument(document);
    if (!view)
        return nullptr;
    return std::make_unique<VLDDupArray>(*document, *view, std::make_unique<AppDupArrayHooks>(delegate));
}

std::string dupArrayStartFolder(const VLDAppDelegate& delegate) {
    std::error_code error;
    // The error code overload answers false where the other would throw, so a remembered folder
    // that was deleted or cannot be read falls through to the next choice. With HOME at /home/u
    // that is /home/u/Documents, then /home/u itself.
    if (const std::optional<std::string>& kept = delegate.settings().dupArrayFileDir;
        kept && std::filesystem::is_directory(*kept, error))
        return *kept;
    const char* home = std::getenv("HOME");
    // Tested before use because a path must not be built from a null pointer.
    if (!home)
        return {};
    const std::filesystem::path documents = std::filesystem::path(home) / "Documents";
    if (std::filesystem::is_directory(documents, error))
        return documents.string();
    return std::filesystem::is_directory(home, error) ? std::string(home) : std::string();
}

void rememberDupArrayFolder(VLDAppDelegate& delegate, const std::string& filePath) {
    // For /work/arrays/a.txt this keeps /work/arrays. A bare file name keeps an empty string,
    // which dupArrayStartFolder rejects as no directory.
    delegate.settings().dupArrayFileDir = std::filesystem::path(filePath).parent_path().string();
    delegate.recordPersistentOpenDirectories();
}

void installDistributeSheetHooks(DistributeSheetHooks* hooks) {
    struct DistributeSheets : DistributePanelHooks {
        std::unique_ptr<CanvasDistributeHooks>
        makeDistributePanel(VLDDocumentWindowController& controller) override {
            // The cast also fails for a document of another kind, and the controller then gets no
            // sheet.
            auto* document = dynamic_cast<VLDDocument*>(controller.document());
            VLDDocumentView* view = controller.documentView();
            if (!document || !view)
                return nullptr;
            // Stays empty when no shower is installed. Otherwise the sheet captures the shower
            // present at its creation as a bare pointer, so a later install affects only sheets
            // made afterwards, and the shower must outlive the sheets that use it.
            std::function<void(VLDDistribute&)> show;
            if (DistributeSheetHooks* shower = shown.installed())
                show = [shower](VLDDistribute& sheet) { shower->showDistributeSheet(sheet); };
            return std::make_unique<VLDDistribute>(*document, *view, std::move(show));
        }
        HookSlot<DistributeSheetHooks> shown;
    };
    // Static because its address is handed out below and has to stay valid after this function
    // returns. Another call reuses the same object and replaces only the shower.
    static DistributeSheets sheets;
    sheets.shown.install(hooks);
    installDistributePanelHooks(&sheets);
}
