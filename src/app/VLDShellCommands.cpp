#include "app/VLDShellCommands.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppDocController.h"
#include "app/VLDAppMenus.h"
#include "app/VLDGridHooks.h"
#include "attributes/VLDFillet.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/VLDDocument.h"
#include "library/VLDLibDocument.h"
#include "panels/VLDGInspectorPanel.h"
#include "panels/VLDPInfoPanel.h"
#include "preferences/VLDShellActionRouter.h"

#include "platform/ColorPanel.h"
#include "platform/Pasteboard.h"
#include "platform/RichText.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

namespace {

VLDDocumentView* drawingViewOf(const VLDDocument* document) {
    return document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
}

VLDDocumentView* frontView(const VLDAppDocController& documents) {
    return drawingViewOf(documents.currentDocument());
}

void installFileCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate,
                         VLDAppDocController& documents) {
    const auto hasFront = [&documents] { return documents.currentDocument() != nullptr; };
    // Close and the saving commands act on the library whose window is the main one, else on the drawing.
    const auto hasFrontDocument = [&documents] {
        return documents.currentLibraryDocument() != nullptr || documents.currentDocument() != nullptr;
    };
    router.setAction("vmdrawTerminate:", [&delegate] { delegate.vmdrawTerminate(); });
    router.setAction("newDocument:", [&documents] { documents.openUntitledDocumentAndDisplay(nullptr); });
    router.setAction("newVMLibAction:", [&documents] { documents.newVMLibAction(nullptr); });
    router.setAction(
        "vldNewFromClipboard:", [&delegate] { delegate.vldNewFromClipboard(); },
        [] { return VLDAppDelegate::pasteboardOffersNewDrawing(); });
    router.setAction("openDocument:", [&documents] { documents.openDocument(); });
    router.setAction(
        "performClose:",
        [&documents] {
            if (VLDLibDocument* library = documents.currentLibraryDocument())
                documents.performClose(*library);
            else if (VLDDocument* front = documents.currentDocument())
                documents.performClose(*front);
        },
        hasFrontDocument);
    router.setAction(
        "printDocument:",
        [&documents] {
            if (VLDDocument* front = documents.currentDocument())
                front->printDocument();
        },
        hasFront);
    router.setAction(
        "showVLDPInfoAction:",
        [&documents] {
            if (VLDPInfoPanel* panel = VLDPInfoPanel::sharedPanelController()) {
                panel->setInspectedDocument(documents.currentDocument());
                panel->showVLDPInfoAction();
            }
        },
        [] { return VLDPInfoPanel::sharedPanelController() != nullptr; });
    // The export types the program writes; GIF, BMP, ICO, DXF and CSV have no writer yet and stay
    // unanswered, so their items stay disabled.
    using ExportCommand = void (VLDDocument::*)();
    const std::pair<const char*, ExportCommand> exportCommands[] = {
        {"exportPDF:", &VLDDocument::exportPDF}, {"exportEPS:", &VLDDocument::exportEPS},
        {"exportTIF:", &VLDDocument::exportTIF}, {"exportJPG:", &VLDDocument::exportJPG},
        {"exportPNG:", &VLDDocument::exportPNG}, {"exportSVG:", &VLDDocument::exportSVG},
    };
    for (const auto& [action, command] : exportCommands)
        router.setAction(
            action,
            [&documents, command] {
                if (VLDDocument* front = documents.currentDocument())
                    (front->*command)();
            },
            hasFront);
    for (const bool chooseFile : {false, true})
        router.setAction(
            chooseFile ? "saveDocumentAs:" : "saveDocument:",
            [&documents, chooseFile] {
                if (VLDLibDocument* library = documents.currentLibraryDocument())
                    documents.saveLibrary(*library, chooseFile);
                else if (VLDDocument* front = documents.currentDocument())
                    documents.saveDocument(*front, chooseFile);
            },
            hasFrontDocument);
}

void installEditCommands(VLDShellActionRouter& router, VLDAppDocController& documents,
                         FilletHistorySource filletHistory) {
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
    installDrawingViewCommands(
        router, [&documents] { return frontView(documents); }, std::move(filletHistory));
}

void installWindowCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate) {
    router.setAction("vldToggleFullScreen:", [&delegate] { delegate.vldToggleFullScreen(); });
    router.setAction(
        "showVLDGInspectorPanelAction:",
        [] {
            if (VLDGInspectorPanel* panel = VLDGInspectorPanel::sharedPanelController())
                panel->showVLDGInspectorPanelAction();
        },
        [] { return VLDGInspectorPanel::sharedPanelController() != nullptr; });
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

void installDrawingViewCommands(VLDShellActionRouter& router,
                                const std::function<VLDDocumentView*()>& frontView,
                                const FilletHistorySource& filletHistory) {
    const auto onView = [frontView](void (VLDDocumentView::*command)()) {
        return [frontView, command] {
            if (VLDDocumentView* view = frontView())
                (view->*command)();
        };
    };
    const auto hasView = [frontView] { return frontView() != nullptr; };
    router.setAction(
        "snapToGridAction:",
        [frontView] {
            if (CanvasGridPair* pair = canvasGridPairOf(frontView()))
                switchSnapToGrid(*pair);
        },
        [frontView] { return canvasGridPairOf(frontView()) != nullptr; });
    router.setAction("delete:", onView(&VLDDocumentView::deleteSelection), [frontView] {
        const VLDDocumentView* view = frontView();
        return view && !view->selectedGraphics().empty();
    });
    router.setAction("cut:", onView(&VLDDocumentView::cut), [frontView] {
        const VLDDocumentView* view = frontView();
        return view && !view->selectedGraphics().empty() && view->anyGraphicsCanDelete();
    });
    router.setAction("copy:", onView(&VLDDocumentView::copy), [frontView] {
        const VLDDocumentView* view = frontView();
        return view && !view->selectedGraphics().empty();
    });
    router.setAction("paste:", onView(&VLDDocumentView::paste), [frontView] {
        const VLDDocumentView* view = frontView();
        return view && view->canPaste();
    });
    router.setAction("pasteSpecialInplace:", onView(&VLDDocumentView::pasteSpecialInplace), [frontView] {
        const platform::Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
        return frontView() && pasteboard &&
               pasteboard->availableTypeFromArray({std::string(kCopyPasteboardType)}).has_value();
    });
    router.setAction("copyFont:", onView(&VLDDocumentView::copyFont), [frontView] {
        const VLDDocumentView* view = frontView();
        return view && view->anySelectedHasTextTarget();
    });
    router.setAction("pasteFont:", onView(&VLDDocumentView::pasteFont), [frontView] {
        const VLDDocumentView* view = frontView();
        return view && view->anySelectedHasTextTarget() && platform::fontFromPasteboard();
    });
    router.setAction("selectAll:", onView(&VLDDocumentView::selectAll), hasView);
    router.setAction("deselectAll:", onView(&VLDDocumentView::deselectAll), hasView);
    router.setAction("dashSelectSpecial:", onView(&VLDDocumentView::dashSelectSpecial), hasView);
    router.setAction("arrowSelectSpecial:", onView(&VLDDocumentView::arrowSelectSpecial), hasView);
    router.setAction("gradientSelectSpecial:", onView(&VLDDocumentView::gradientSelectSpecial), hasView);
    router.setAction("patternSelectSpecial:", onView(&VLDDocumentView::patternSelectSpecial), hasView);
    router.setAction("fillSelectSpecial:", onView(&VLDDocumentView::fillSelectSpecial), hasView);
    router.setAction("noFillSelectSpecial:", onView(&VLDDocumentView::noFillSelectSpecial), hasView);
    router.setAction("groupGraphicsAction:", onView(&VLDDocumentView::groupGraphicsAction), [frontView] {
        const VLDDocumentView* view = frontView();
        return view && view->canEnableGroup();
    });
    struct GroupingCommand {
        const char* action;
        void (VLDDocumentView::*perform)();
        bool (VLDDocumentView::*enabled)() const;
    };
    constexpr GroupingCommand kGroupingCommands[] = {
        {"bindGraphicsAction:", &VLDDocumentView::bindGraphicsAction, &VLDDocumentView::canEnableBind},
        {"joinGraphics:", &VLDDocumentView::joinGraphics, &VLDDocumentView::canEnableJoinOrBlend},
        {"weldGraphics:", &VLDDocumentView::weldGraphics, &VLDDocumentView::canEnableJoinOrBlend},
        {"unjoinGraphics:", &VLDDocumentView::unjoinGraphics, &VLDDocumentView::anySelectedGroup},
        {"unweldGraphics:", &VLDDocumentView::unweldGraphics, &VLDDocumentView::anySelectedGroup},
    };
    for (const GroupingCommand& command : kGroupingCommands)
        router.setAction(command.action, onView(command.perform), [frontView, enabled = command.enabled] {
            const VLDDocumentView* view = frontView();
            return view && (view->*enabled)();
        });
    struct PathRebuildCommand {
        const char* action;
        void (VLDDocumentView::*perform)();
        bool (VLDDocumentView::*enabled)() const;
    };
    constexpr PathRebuildCommand kPathRebuilds[] = {
        {"reversePathMenuAction:", &VLDDocumentView::reversePathMenuAction,
         &VLDDocumentView::anySelectedAcceptsReversePath},
        {"doubleVerticesMenuAction:", &VLDDocumentView::doubleVerticesMenuAction,
         &VLDDocumentView::anySelectedAcceptsDoubleVertices},
        {"halveVerticesMenuAction:", &VLDDocumentView::halveVerticesMenuAction,
         &VLDDocumentView::anySelectedAcceptsHalveVertices},
        {"smoothPathMenuAction:", &VLDDocumentView::smoothPathMenuAction,
         &VLDDocumentView::anySelectedAcceptsSmoothPath},
        {"shapePathMenuAction:", &VLDDocumentView::shapePathMenuAction,
         &VLDDocumentView::anySelectedAcceptsSmoothPath},
        {"roundPathMenuAction:", &VLDDocumentView::roundPathMenuAction,
         &VLDDocumentView::anySelectedAcceptsSmoothPath},
        {"convertToUnjoined:", &VLDDocumentView::convertToUnjoined, &VLDDocumentView::anySelectedCanUnjoin},
        {"convertToFilledShape:", &VLDDocumentView::convertToFilledShape,
         &VLDDocumentView::anySelectedAcceptsConvertToFilledShape},
        {"repeatFillet:", &VLDDocumentView::repeatFillet, &VLDDocumentView::canFillet},
        // With nothing selected the end commands stay enabled and do nothing.
        {"extendStart:", &VLDDocumentView::extendStart, &VLDDocumentView::canExtendOrTrimOrNoSelection},
        {"extendEnd:", &VLDDocumentView::extendEnd, &VLDDocumentView::canExtendOrTrimOrNoSelection},
        {"trimStart:", &VLDDocumentView::trimStart, &VLDDocumentView::canExtendOrTrimOrNoSelection},
        {"trimEnd:", &VLDDocumentView::trimEnd, &VLDDocumentView::canExtendOrTrimOrNoSelection}};
    for (const PathRebuildCommand& command : kPathRebuilds)
        router.setAction(command.action, onView(command.perform), [frontView, enabled = command.enabled] {
            const VLDDocumentView* view = frontView();
            return view && (view->*enabled)();
        });
    // No dialog asks for the radius yet: Fillet performs the setting such a dialog would start from.
    router.setAction(
        "filletAction:",
        [frontView, filletHistory] {
            VLDDocumentView* view = frontView();
            if (!view)
                return;
            if (view->selectedGraphics().empty()) {
                platform::Sound::beep();
                return;
            }
            const std::vector<platform::Ref<const VLDFillet>> history =
                filletHistory ? filletHistory() : std::vector<platform::Ref<const VLDFillet>>{};
            view->performFillet(*VLDDocumentView::startingFillet(kFilletTypeFillet, history));
        },
        [frontView] {
            const VLDDocumentView* view = frontView();
            return view && view->canFillet();
        });
    router.setAction("cropGraphics:", onView(&VLDDocumentView::cropGraphics), [frontView] {
        const VLDDocumentView* view = frontView();
        return view && view->selectionCanCrop();
    });
    router.setAction("alignShadowAngles:", onView(&VLDDocumentView::alignShadowAngles), [frontView] {
        const VLDDocumentView* view = frontView();
        return view && view->canAlignShadowAngles();
    });
    router.setAction("separateEffects:", onView(&VLDDocumentView::separateEffects), [frontView] {
        const VLDDocumentView* view = frontView();
        return view && view->allSelectedCanSeparateEffects();
    });
    router.setAction("frameGraphics:", onView(&VLDDocumentView::frameGraphics), [frontView] {
        const VLDDocumentView* view = frontView();
        return view && view->selectionCanFrame();
    });
    router.setAction("unGroupGraphicsAction:", onView(&VLDDocumentView::unGroupGraphicsAction), [frontView] {
        const VLDDocumentView* view = frontView();
        return view && view->anySelectedGroup();
    });
    struct InteractiveCommand {
        const char* action;
        void (VLDDocumentView::*perform)();
        std::int64_t tag;
    };
    constexpr InteractiveCommand kInteractiveCommands[] = {
        {"interactiveEditGraphicAction:", &VLDDocumentView::interactiveEditGraphicAction, 515001},
        {"interactiveScaleAndEditGraphicAction:", &VLDDocumentView::interactiveScaleAndEditGraphicAction,
         515002},
        {"interactiveScaleGraphicAction:", &VLDDocumentView::interactiveScaleGraphicAction, 515003},
        {"interactiveUniformScaleGraphicAction:", &VLDDocumentView::interactiveUniformScaleGraphicAction,
         515004},
        {"interactiveFreezeGraphicAction:", &VLDDocumentView::interactiveFreezeGraphicAction, 515005},
        {"interactiveFreeTransformAction:", &VLDDocumentView::interactiveFreeTransformAction, 515006},
        {"interactivePivotction:", &VLDDocumentView::interactivePivotction, 515007},
        {"applyFreeTransformAction:", &VLDDocumentView::applyFreeTransformAction, 515008},
        {"interactiveFreeTransformOnOffAction:", &VLDDocumentView::interactiveFreeTransformOnOffAction,
         618007}};
    for (const InteractiveCommand& command : kInteractiveCommands)
        router.setAction(command.action, onView(command.perform), [frontView, tag = command.tag] {
            const VLDDocumentView* view = frontView();
            return view && view->canEnableInteractiveItem(tag);
        });
    struct FlipCommand {
        const char* action;
        void (VLDDocumentView::*perform)();
    };
    constexpr FlipCommand kFlipCommands[] = {
        {"flipHorizontalMenuAction:", &VLDDocumentView::flipHorizontalMenuAction},
        {"flipVerticalMenuAction:", &VLDDocumentView::flipVerticalMenuAction},
        {"flipPlus90MenuAction:", &VLDDocumentView::flipPlus90MenuAction},
        {"flipMinus90MenuAction:", &VLDDocumentView::flipMinus90MenuAction},
        {"flipMirrorMenuAction:", &VLDDocumentView::flipMirrorMenuAction}};
    for (const FlipCommand& command : kFlipCommands)
        router.setAction(command.action, onView(command.perform), [frontView] {
            const VLDDocumentView* view = frontView();
            return view && view->anyGraphicSelected();
        });
    router.setAction("orderFrontColorPanel:", [frontView] {
        platform::ColorPanel* panel = platform::ColorPanel::sharedColorPanel();
        if (!panel)
            return;
        // Each pick goes to the drawing in front when it is made, not to the one in front now.
        panel->setAction([frontView](platform::ColorPanel& picked) {
            if (VLDDocumentView* view = frontView())
                view->changeColor(picked.color());
        });
        panel->orderFront();
    });
}

void installShellCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate) {
    VLDAppDocController* documents = delegate.appDocController();
    if (!documents)
        return;
    installFileCommands(router, delegate, *documents);
    installEditCommands(router, *documents, [&delegate] { return delegate.menus().filletHistory(); });
    installWindowCommands(router, delegate);
    installHelpCommands(router, delegate);
}

void pasteIntoNewDrawing(VLDDocument& drawing) {
    VLDDocumentView* view = drawingViewOf(&drawing);
    if (view == nullptr)
        return;
    view->paste();
    drawing.sizeToFitContent();
}

void installPasteboardHooks(VLDAppDelegate& delegate) {
    VLDAppDocController* documents = delegate.appDocController();
    if (!documents)
        return;
    delegate.hooks().punchPendingPasteboards = [documents] {
        for (VLDDocument* open : documents->documents())
            if (VLDDocumentView* view = drawingViewOf(open))
                view->providePasteboardPendingData();
    };
    delegate.hooks().pasteIntoNewDrawing = pasteIntoNewDrawing;
}
