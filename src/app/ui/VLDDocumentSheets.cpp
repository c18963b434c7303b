/*
 * Puts the application's sheets over the front drawing's window when a document command asks for
 * one. installDocumentSheets creates the one hooks object and gives the command layer a bare
 * pointer to it; each later call looks up the front window anew. With no front window nothing is
 * shown, and a controller that was handed over is destroyed on return. The delegate and the
 * windows object are held by reference and must outlast the hooks.
 */
#include "app/ui/VLDDocumentSheets.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDDocumentSheetCommands.h"
#include "app/VLDDupArrayCommands.h"
#include "app/VLDFilletPanel.h"
#include "app/VLDNumeratePanel.h"
#include "app/VLDPropertiesPanel.h"
#include "app/ui/VLDDistributeSheet.h"
#include "app/ui/VLDDocumentWindows.h"
#include "app/ui/VLDDupArraySheet.h"
#include "app/ui/VLDFilletSheet.h"
#include "app/ui/VLDNumerateSheet.h"
#include "app/ui/VLDPropertiesSheet.h"
#include "app/ui/VLDTimeFormatSheet.h"
#include "foundation/VLDTimeFormat.h"
#include "panels/VLDDupArray.h"
#include "panels/VLDTimeFormatPanel.h"

#include <QMainWindow>

#include <memory>

namespace {

// The settings file panels start where the application last kept a settings file.
class AppDupArrayFolders final : public VLDDupArrayFolderHooks {
public:
    // One is made for each array sheet, which takes ownership of it; the delegate is only
    // borrowed.
    explicit AppDupArrayFolders(VLDAppDelegate& delegate) : delegate(delegate) {}
    std::string startFolder() const override { return dupArrayStartFolder(delegate); }
    void remember(const std::string& file) override { rememberDupArrayFolder(delegate, file); }

private:
    VLDAppDelegate& delegate;
};

// Each sheet owns its controller and goes away when it closes.
class VLDDocumentSheets final : public VLDDocumentSheetHooks {
public:
    VLDDocumentSheets(VLDAppDelegate& delegate, VLDDocumentWindows& windows)
        : delegate_(delegate), windows_(windows) {}

    void showNumerateSheet(std::unique_ptr<VLDNumeratePanel> panel) override {
        QMainWindow* window = windows_.frontWindow();
        if (!window)
            return;
        // The reference is taken before the move, because panel is null afterwards while the
        // controller itself stays where it was, now held by the sheet. The sheet is built before
        // the controller runs.
        VLDNumeratePanel& controller = *panel;
        new VLDNumerateSheet(std::move(panel), window);
        controller.runNumerate();
    }

    void showPropertiesSheet(std::unique_ptr<VLDPropertiesPanel> panel) override {
        QMainWindow* window = windows_.frontWindow();
        if (!window)
            return;
        // Same order as for numbering: reference, move, then run through the reference.
        VLDPropertiesPanel& controller = *panel;
        new VLDPropertiesSheet(std::move(panel), window);
        controller.runPropertiesPanel();
    }

    void showDuplicateArraySheet(std::unique_ptr<VLDDupArray> sheet) override {
        QMainWindow* window = windows_.frontWindow();
        if (!window)
            return;
        (new VLDDupArraySheet(std::move(sheet), std::make_unique<AppDupArrayFolders>(delegate_), window))
            ->open();
    }

    // Unlike the other sheets, this one gets its controller by reference, so closing the sheet
    // leaves the controller in place.
    void showDistributeSheet(VLDDistribute& sheet) override {
        if (QMainWindow* window = windows_.frontWindow())
            (new VLDDistributeSheet(sheet, window))->open();
    }

    void showFilletSheet(std::unique_ptr<VLDFilletPanel> panel, bool chamfer) override {
        QMainWindow* window = windows_.frontWindow();
        if (!window)
            return;
        VLDFilletPanel& controller = *panel;
        auto* sheet = new VLDFilletSheet(std::move(panel), window);
        // The run call reports whether the sheet came up. If not, the sheet would linger unseen as
        // a child of the window, so it is deleted from the event loop, and the controller it holds
        // stays valid until then.
        const bool shown = chamfer ? controller.runChamferSheet() : controller.runFilletSheet();
        if (!shown)
            sheet->deleteLater();
    }

    void showTimeFormatSheet(std::unique_ptr<VLDTimeFormatPanel> panel, VLDDocumentView& view) override {
        QMainWindow* window = windows_.frontWindow();
        if (!window)
            return;
        // The format chosen for new stamps also becomes the default of new drawings, kept across launches.
        auto madeDefault = [&delegate = delegate_](const VLDTimeFormat& chosen) {
            // Works on a copy so that clearing the used-once mark leaves the chosen format as it
            // was. The copy goes both into the live settings and into the recorded state; with
            // only one of them, this run and the next launch would disagree.
            platform::Ref<VLDTimeFormat> kept = chosen.copy();
            kept->setTimeFormatUsedOnce(false);
            delegate.settings().vldTimeFormat = kept;
            VLDAppDelegate::recordAppState(kept->propertyListRepresentation(), "DefaultTimeFormat.Tobrenn");
        };
        (new VLDTimeFormatSheet(std::move(panel), view, window, std::move(madeDefault)))->open();
    }

private:
    VLDAppDelegate& delegate_;
    VLDDocumentWindows& windows_;
};

} // namespace

void installDocumentSheets(VLDShellActionRouter& router, VLDAppDelegate& delegate,
                           VLDDocumentWindows& windows) {
    // The router's actions keep the hooks for the life of the program.
    static std::unique_ptr<VLDDocumentSheets> sheets;
    // The object must exist before the commands are installed, as they receive only its bare
    // pointer. A repeated call destroys the earlier object and installs the commands again with
    // the new one.
    sheets = std::make_unique<VLDDocumentSheets>(delegate, windows);
    installDocumentSheetCommands(router, delegate, sheets.get());
}
