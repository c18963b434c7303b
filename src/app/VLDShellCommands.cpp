#include "app/VLDShellCommands.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppDocController.h"
#include "app/VLDShellActionRouter.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"

#include "platform/UndoManager.h"

namespace {

VLDDocumentView* frontView(const VLDAppDocController& documents) {
    VLDDocument* front = documents.currentDocument();
    return front ? dynamic_cast<VLDDocumentView*>(front->graphicView()) : nullptr;
}

void installFileCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate,
                         VLDAppDocController& documents) {
    const auto hasFront = [&documents] { return documents.currentDocument() != nullptr; };
    router.setAction("vmdrawTerminate:", [&delegate] { delegate.vmdrawTerminate(); });
    router.setAction("newDocument:", [&documents] { documents.openUntitledDocumentAndDisplay(nullptr); });
    router.setAction(
        "vldNewFromClipboard:", [&delegate] { delegate.vldNewFromClipboard(); },
        [] { return VLDAppDelegate::pasteboardOffersNewDrawing(); });
    router.setAction("openDocument:", [&documents] { documents.openDocument(); });
    router.setAction(
        "performClose:",
        [&documents] {
            if (VLDDocument* front = documents.currentDocument())
                documents.performClose(*front);
        },
        hasFront);
    for (const bool chooseFile : {false, true})
        router.setAction(
            chooseFile ? "saveDocumentAs:" : "saveDocument:",
            [&documents, chooseFile] {
                if (VLDDocument* front = documents.currentDocument())
                    documents.saveDocument(*front, chooseFile);
            },
            hasFront);
}

void installEditCommands(VLDShellActionRouter& router, VLDAppDocController& documents) {
    router.setAction(
        "undo:",
        [&documents] {
            if (VLDDocument* front = documents.currentDocument())
                front->undoManager()->undo();
        },
        [&documents] {
            VLDDocument* front = documents.currentDocument();
            return front && front->undoManager()->canUndo();
        });
    router.setAction(
        "redo:",
        [&documents] {
            if (VLDDocument* front = documents.currentDocument())
                front->undoManager()->redo();
        },
        [&documents] {
            VLDDocument* front = documents.currentDocument();
            return front && front->undoManager()->canRedo();
        });
    const auto onView = [&documents](void (VLDDocumentView::*command)()) {
        return [&documents, command] {
            if (VLDDocumentView* view = frontView(documents))
                (view->*command)();
        };
    };
    const auto hasView = [&documents] { return frontView(documents) != nullptr; };
    router.setAction("delete:", onView(&VLDDocumentView::deleteSelection), [&documents] {
        const VLDDocumentView* view = frontView(documents);
        return view && !view->selectedGraphics().empty();
    });
    router.setAction("selectAll:", onView(&VLDDocumentView::selectAll), hasView);
    router.setAction("deselectAll:", onView(&VLDDocumentView::deselectAll), hasView);
    router.setAction("dashSelectSpecial:", onView(&VLDDocumentView::dashSelectSpecial), hasView);
    router.setAction("arrowSelectSpecial:", onView(&VLDDocumentView::arrowSelectSpecial), hasView);
    router.setAction("gradientSelectSpecial:", onView(&VLDDocumentView::gradientSelectSpecial), hasView);
    router.setAction("patternSelectSpecial:", onView(&VLDDocumentView::patternSelectSpecial), hasView);
    router.setAction("fillSelectSpecial:", onView(&VLDDocumentView::fillSelectSpecial), hasView);
    router.setAction("noFillSelectSpecial:", onView(&VLDDocumentView::noFillSelectSpecial), hasView);
    router.setAction("groupGraphicsAction:", onView(&VLDDocumentView::groupGraphicsAction), [&documents] {
        const VLDDocumentView* view = frontView(documents);
        return view && view->canEnableGroup();
    });
    router.setAction("unGroupGraphicsAction:", onView(&VLDDocumentView::unGroupGraphicsAction), [&documents] {
        const VLDDocumentView* view = frontView(documents);
        return view && view->anySelectedGroup();
    });
}

void installWindowCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate) {
    router.setAction("vldToggleFullScreen:", [&delegate] { delegate.vldToggleFullScreen(); });
}

void installHelpCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate) {
    router.setAction("openManualAction:", [&delegate] { delegate.openManualAction(); });
    const auto hasSite = [] { return !VLDAppDelegate::whatsNewAddress().empty(); };
    router.setAction(
        "checkForUpdatesAction:", [&delegate] { delegate.checkForUpdatesAction(); }, hasSite);
    router.setAction(
        "onlineResourcesAction:", [&delegate] { delegate.onlineResourcesAction(); }, hasSite);
}

} // namespace

void installShellCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate) {
    VLDAppDocController* documents = delegate.appDocController();
    if (!documents)
        return;
    installFileCommands(router, delegate, *documents);
    installEditCommands(router, *documents);
    installWindowCommands(router, delegate);
    installHelpCommands(router, delegate);
}
