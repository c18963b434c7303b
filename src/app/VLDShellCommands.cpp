#include "app/VLDShellCommands.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppDocController.h"
#include "app/VLDAppMenus.h"
#include "app/VLDGridHooks.h"
#include "app/VLDRecentFillets.h"
#include "attributes/VLDFillet.h"
#include "canvas/ArrangeMenuCommands.h"
#include "canvas/ConvertMenuCommands.h"
#include "canvas/TextLineMenuCommands.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ArrangeCommands.h"
#include "canvas/commands/PathCommands.h"
#include "canvas/commands/TextStyleCommands.h"
#include "canvas/commands/ViewCommand.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "library/VLDLibDocument.h"
#include "panels/VLDGInspectorPanel.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDPInfoPanel.h"
#include "panels/VLDPagesPanel.h"
#include "preferences/VLDMenuTags.h"
#include "preferences/VLDShellActionRouter.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDLayersDrawer.h"
#include "window/VLDLayersTableView.h"

#include "platform/ColorPanel.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/RichText.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <span>
#include <utility>

namespace {

VLDDocumentView* drawingViewOf(const VLDDocument* document) {
    return document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
}

VLDDocumentView* frontView(const VLDAppDocController& documents) {
    return drawingViewOf(documents.currentDocument());
}

using FrontView = std::function<VLDDocumentView*()>;
using ViewCommand = void (VLDDocumentView::*)();
using ViewQuery = bool (VLDDocumentView::*)() const;
// A query of a command class, which looks at the view without acting on it.
using ViewPredicate = bool (*)(const VLDDocumentView&);

// Runs command (of the view or of a command class acting on it) on the view in front when the command is
// chosen, if there is one.
template <class Commands = VLDDocumentView>
VLDShellActionRouter::Perform onView(const FrontView& frontView, void (Commands::*command)()) {
    return [frontView, command] {
        if (VLDDocumentView* view = frontView())
            runViewCommand(*view, command);
    };
}

// Enabled while there is a view in front and it answers query.
VLDShellActionRouter::Enabled whenView(const FrontView& frontView, ViewQuery query) {
    return [frontView, query] {
        const VLDDocumentView* view = frontView();
        return view && (view->*query)();
    };
}

VLDShellActionRouter::Enabled whenView(const FrontView& frontView, ViewPredicate query) {
    return [frontView, query] {
        const VLDDocumentView* view = frontView();
        return view && query(*view);
    };
}

// The layers table of the view's window while it has the keyboard; the Edit menu then works on layers.
VLDLayersTableView* focusedLayersTable(const VLDDocumentView* view) {
    auto* controller = view ? dynamic_cast<VLDDocumentWindowController*>(view->graphicController()) : nullptr;
    VLDLayersDrawer* drawer = controller ? controller->vldLayersDrawer() : nullptr;
    return drawer && drawer->layersTableView().isFirstResponder() ? &drawer->layersTableView() : nullptr;
}

// One Edit-menu command: the focused layers table's when there is one, else the drawing view's.
void installEditCommand(VLDShellActionRouter& router, const FrontView& frontView, const std::string& action,
                        const std::function<void(VLDLayersTableView&, platform::Pasteboard&)>& onTable,
                        ViewCommand onDrawing,
                        const std::function<bool(const VLDDocumentView&)>& drawingEnabled) {
    router.setAction(
        action,
        [frontView, onTable, onDrawing] {
            VLDDocumentView* view = frontView();
            if (!view)
                return;
            const platform::Ref<platform::Pasteboard> general = platform::Pasteboard::generalPasteboard();
            if (VLDLayersTableView* table = focusedLayersTable(view)) {
                if (general)
                    onTable(*table, *general);
                return;
            }
            (view->*onDrawing)();
        },
        [frontView, action, drawingEnabled] {
            const VLDDocumentView* view = frontView();
            if (!view)
                return false;
            if (const VLDLayersTableView* table = focusedLayersTable(view)) {
                const platform::Ref<platform::Pasteboard> general = platform::Pasteboard::generalPasteboard();
                return general && table->validateAction(action, *general);
            }
            return drawingEnabled(*view);
        });
}

void installClipboardCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    installEditCommand(
        router, frontView,
        "delete:", [](VLDLayersTableView& table, platform::Pasteboard&) { table.deleteLayers(); },
        &VLDDocumentView::deleteSelection,
        [](const VLDDocumentView& view) { return !view.selectedGraphics().empty(); });
    installEditCommand(router, frontView, "cut:", &VLDLayersTableView::cut, &VLDDocumentView::cut,
                       [](const VLDDocumentView& view) {
                           return !view.selectedGraphics().empty() && view.anyGraphicsCanDelete();
                       });
    installEditCommand(router, frontView, "copy:", &VLDLayersTableView::copy, &VLDDocumentView::copy,
                       [](const VLDDocumentView& view) { return !view.selectedGraphics().empty(); });
    installEditCommand(router, frontView, "paste:", &VLDLayersTableView::paste, &VLDDocumentView::paste,
                       [](const VLDDocumentView& view) { return view.canPaste(); });
    router.setAction(
        "pasteSpecialInplace:", onView(frontView, &VLDDocumentView::pasteSpecialInplace), [frontView] {
            const platform::Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
            return frontView() && pasteboard &&
                   pasteboard->availableTypeFromArray({std::string(kCopyPasteboardType)}).has_value();
        });
    router.setAction("copyFont:", onView(frontView, &VLDDocumentView::copyFont),
                     whenView(frontView, &VLDDocumentView::anyTextCommandTarget));
    router.setAction("pasteFont:", onView(frontView, &VLDDocumentView::pasteFont), [frontView] {
        const VLDDocumentView* view = frontView();
        return view && view->anyTextCommandTarget() && platform::fontFromPasteboard();
    });
    router.setAction(
        "styleToggleSingleUnderline:", onView(frontView, &TextStyleCommands::styleToggleSingleUnderline),
        whenView(frontView, &VLDDocumentView::anyTextCommandTarget));
    for (const auto& [action, perform] :
         {std::pair{"clearStretchText:", &TextStyleCommands::clearStretchText},
          std::pair{"acrossClearStretchText:", &TextStyleCommands::acrossClearStretchText},
          std::pair{"downClearStretchText:", &TextStyleCommands::downClearStretchText},
          std::pair{"normalStylizeText:", &TextStyleCommands::normalStylizeText},
          std::pair{"outlineStylizeText:", &TextStyleCommands::outlineStylizeText},
          std::pair{"strokeStylizeText:", &TextStyleCommands::strokeStylizeText},
          std::pair{"reverseText:", &TextStyleCommands::reverseText},
          // With nothing selected the trait items change the style for new text, so they follow the
          // view's flags rather than the selection.
          std::pair{"boldAction:", &TextStyleCommands::boldText},
          std::pair{"italicAction:", &TextStyleCommands::italicText},
          std::pair{"obliqueText:", &TextStyleCommands::obliqueText},
          std::pair{"useStandardKerning:", &TextStyleCommands::useStandardKerning},
          std::pair{"turnOffKerning:", &TextStyleCommands::turnOffKerning},
          std::pair{"tightenKerning:", &TextStyleCommands::tightenKerning},
          std::pair{"loosenKerning:", &TextStyleCommands::loosenKerning},
          std::pair{"styleOverline:", &TextStyleCommands::styleOverline},
          std::pair{"superscriptText:", &TextStyleCommands::superscriptText},
          std::pair{"subscriptText:", &TextStyleCommands::subscriptText},
          std::pair{"punchText:", &TextStyleCommands::punchText}})
        router.setItemAction(action, onView(frontView, perform), [frontView](const platform::MenuItem& item) {
            const VLDDocumentView* view = frontView();
            return view && view->validateMenuItem(item);
        });
    for (const bool strike : {false, true})
        for (const TextLineMenuCommand& command :
             strike ? std::span(kStrikeMenuCommands) : std::span(kUnderlineMenuCommands))
            router.setItemAction(
                command.action,
                [frontView, strike, field = command.field, value = command.value] {
                    VLDDocumentView* view = frontView();
                    if (!view)
                        return;
                    switch (field) {
                    case TextLineField::kind:
                        strike ? TextStyleCommands(*view).styleStrikeKind(value)
                               : TextStyleCommands(*view).styleUnderlineKind(value);
                        break;
                    case TextLineField::pattern:
                        strike ? TextStyleCommands(*view).styleStrikePattern(value)
                               : TextStyleCommands(*view).styleUnderlinePattern(value);
                        break;
                    case TextLineField::byWord:
                        strike ? TextStyleCommands(*view).styleByWordStrike()
                               : TextStyleCommands(*view).styleByWordUnderline();
                        break;
                    }
                },
                [frontView](const platform::MenuItem& item) {
                    const VLDDocumentView* view = frontView();
                    return view && view->validateMenuItem(item);
                });
}

// The front drawing's layer an item of a per-layer submenu names; none once the layer left the drawing.
VLDLayer* layerOfItem(const VLDDocumentView* view, const platform::MenuItem& item) {
    const VLDDocument* document = view ? view->document() : nullptr;
    if (!document || !item.target())
        return nullptr;
    for (const platform::Ref<VLDLayer>& layer : document->layers())
        if (static_cast<platform::Object*>(layer.get()) == item.target())
            return layer.get();
    return nullptr;
}

// The Format menu's per-layer outline and cloak submenus: each item toggles its own layer.
void installLayerCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    using LayerCommand = void (VLDLayer::*)();
    constexpr std::pair<const char*, LayerCommand> kLayerCommands[] = {
        {"outlineLayerAction:", &VLDLayer::outlineLayerAction},
        {"cloakLayerVerticesAction:", &VLDLayer::cloakLayerVerticesAction},
        {"cloakLayerGuidelinesAction:", &VLDLayer::cloakLayerGuidelinesAction}};
    for (const auto& entry : kLayerCommands) {
        // A copy, since a lambda cannot capture a structured binding under every compiler we build with.
        const LayerCommand command = entry.second;
        router.setTargetedAction(
            entry.first,
            [frontView, command](platform::MenuItem& item) {
                VLDDocumentView* view = frontView();
                if (VLDLayer* layer = layerOfItem(view, item)) {
                    (layer->*command)();
                    // The outline items of the menus and the toolbar follow the layer's new state.
                    view->prepareMenus();
                    view->syncOutlineToolbarButton();
                }
            },
            [frontView](const platform::MenuItem& item) {
                return layerOfItem(frontView(), item) != nullptr;
            });
    }
}

// Format ▸ Outline and the toolbar's outline button: display settings of the drawing in front.
void installOutlineCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    const auto hasView = [frontView] { return frontView() != nullptr; };
    constexpr std::pair<const char*, ViewCommand> kOutlineCommands[] = {
        {"outlineDrawingAction:", &VLDDocumentView::outlineDrawingAction},
        {"outlineThickerAction:", &VLDDocumentView::fatterOutlineAction},
        {"outlineThinnerAction:", &VLDDocumentView::thinnerOutlineAction}};
    for (const auto& [action, perform] : kOutlineCommands)
        router.setAction(action, onView(frontView, perform), hasView);
}

void installSelectionCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    const auto hasView = [frontView] { return frontView() != nullptr; };
    constexpr std::pair<const char*, ViewCommand> kSelectionCommands[] = {
        {"selectAll:", &VLDDocumentView::selectAll},
        {"deselectAll:", &VLDDocumentView::deselectAll},
        {"dashSelectSpecial:", &VLDDocumentView::dashSelectSpecial},
        {"arrowSelectSpecial:", &VLDDocumentView::arrowSelectSpecial},
        {"gradientSelectSpecial:", &VLDDocumentView::gradientSelectSpecial},
        {"patternSelectSpecial:", &VLDDocumentView::patternSelectSpecial},
        {"fillSelectSpecial:", &VLDDocumentView::fillSelectSpecial},
        {"noFillSelectSpecial:", &VLDDocumentView::noFillSelectSpecial}};
    for (const auto& [action, perform] : kSelectionCommands)
        router.setAction(action, onView(frontView, perform), hasView);
}

// A command performed on the view in front, enabled while the view answers its query.
template <class Commands = VLDDocumentView, class Query = ViewQuery> struct QueriedCommand {
    const char* action;
    void (Commands::*perform)();
    Query enabled;
};

template <class Commands, class Query>
void installQueriedCommands(VLDShellActionRouter& router, const FrontView& frontView,
                            std::span<const QueriedCommand<Commands, Query>> commands) {
    for (const QueriedCommand<Commands, Query>& command : commands)
        router.setAction(command.action, onView(frontView, command.perform),
                         whenView(frontView, command.enabled));
}

void installGroupingCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    constexpr QueriedCommand<> kGroupingCommands[] = {
        {"groupGraphicsAction:", &VLDDocumentView::groupGraphicsAction, &VLDDocumentView::canEnableGroup},
        {"unGroupGraphicsAction:", &VLDDocumentView::unGroupGraphicsAction,
         &VLDDocumentView::anySelectedGroup},
        {"bindGraphicsAction:", &VLDDocumentView::bindGraphicsAction, &VLDDocumentView::canEnableBind},
        {"joinGraphics:", &VLDDocumentView::joinGraphics, &VLDDocumentView::canEnableJoinOrBlend},
        {"weldGraphics:", &VLDDocumentView::weldGraphics, &VLDDocumentView::canEnableJoinOrBlend},
        {"unjoinGraphics:", &VLDDocumentView::unjoinGraphics, &VLDDocumentView::anySelectedGroup},
        {"unweldGraphics:", &VLDDocumentView::unweldGraphics, &VLDDocumentView::anySelectedGroup},
        {"blendGraphicsAction:", &VLDDocumentView::blendGraphicsAction, &VLDDocumentView::canEnableBlend},
        {"unblendGraphicsAction:", &VLDDocumentView::unblendGraphicsAction,
         &VLDDocumentView::anySelectedGroup},
        {"uncropGraphics:", &VLDDocumentView::uncropGraphics, &VLDDocumentView::selectionCanUncrop},
        {"unframeGraphics:", &VLDDocumentView::unframeGraphics, &VLDDocumentView::selectionCanUnframe},
    };
    installQueriedCommands<VLDDocumentView, ViewQuery>(router, frontView, kGroupingCommands);
}

void installPathCommands(VLDShellActionRouter& router, const FrontView& frontView,
                         const FilletHistorySource& filletHistory, const FilletAppliedSink& filletApplied) {
    constexpr QueriedCommand<PathCommands, ViewPredicate> kPathRebuilds[] = {
        {"reversePathMenuAction:", &PathCommands::reversePathMenuAction,
         &PathCommands::anySelectedAcceptsReversePath},
        {"doubleVerticesMenuAction:", &PathCommands::doubleVerticesMenuAction,
         &PathCommands::anySelectedAcceptsDoubleVertices},
        {"halveVerticesMenuAction:", &PathCommands::halveVerticesMenuAction,
         &PathCommands::anySelectedAcceptsHalveVertices},
        {"smoothPathMenuAction:", &PathCommands::smoothPathMenuAction,
         &PathCommands::anySelectedAcceptsSmoothPath},
        {"shapePathMenuAction:", &PathCommands::shapePathMenuAction,
         &PathCommands::anySelectedAcceptsSmoothPath},
        {"roundPathMenuAction:", &PathCommands::roundPathMenuAction,
         &PathCommands::anySelectedAcceptsSmoothPath},
        {"convertToUnjoined:", &PathCommands::convertToUnjoined, &PathCommands::anySelectedCanUnjoin},
        {"convertToFilledShape:", &PathCommands::convertToFilledShape,
         &PathCommands::anySelectedAcceptsConvertToFilledShape},
        {"repeatFillet:", &PathCommands::repeatFillet, &PathCommands::canFillet},
        // With nothing selected the end commands stay enabled and do nothing.
        {"extendStart:", &PathCommands::extendStart, &PathCommands::canExtendOrTrimOrNoSelection},
        {"extendEnd:", &PathCommands::extendEnd, &PathCommands::canExtendOrTrimOrNoSelection},
        {"trimStart:", &PathCommands::trimStart, &PathCommands::canExtendOrTrimOrNoSelection},
        {"trimEnd:", &PathCommands::trimEnd, &PathCommands::canExtendOrTrimOrNoSelection}};
    installQueriedCommands<PathCommands, ViewPredicate>(router, frontView, kPathRebuilds);
    // No dialog asks for the radius yet: Fillet performs the setting such a dialog would start from.
    router.setAction(
        "filletAction:",
        [frontView, filletHistory, filletApplied] {
            VLDDocumentView* view = frontView();
            if (!view)
                return;
            if (view->selectedGraphics().empty()) {
                platform::Sound::beep();
                return;
            }
            const std::vector<platform::Ref<const VLDFillet>> history =
                filletHistory ? filletHistory() : std::vector<platform::Ref<const VLDFillet>>{};
            const platform::Ref<const VLDFillet> fillet =
                PathCommands::startingFillet(kFilletTypeFillet, history);
            PathCommands(*view).performFillet(*fillet);
            if (filletApplied)
                filletApplied(*fillet);
        },
        whenView(frontView, &PathCommands::canFillet));
}

void installSelectionEditCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    constexpr QueriedCommand<> kSelectionEdits[] = {
        {"cropGraphics:", &VLDDocumentView::cropGraphics, &VLDDocumentView::selectionCanCrop},
        {"alignShadowAngles:", &VLDDocumentView::alignShadowAngles, &VLDDocumentView::canAlignShadowAngles},
        {"separateEffects:", &VLDDocumentView::separateEffects,
         &VLDDocumentView::allSelectedCanSeparateEffects},
        {"frameGraphics:", &VLDDocumentView::frameGraphics, &VLDDocumentView::selectionCanFrame},
        {"instantAlphaMenuAction:", &VLDDocumentView::instantAlphaMenuAction,
         &VLDDocumentView::instantAlphaMenuActionEnabled},
        {"abstractFill:", &VLDDocumentView::abstractFill, &VLDDocumentView::abstractFillMenuActionEnabled},
        {"removeCropFrameClearColorMenuAction:", &VLDDocumentView::removeCropFrameClearColorMenuAction,
         &VLDDocumentView::canRemoveCropFrameClearColor}};
    installQueriedCommands<VLDDocumentView, ViewQuery>(router, frontView, kSelectionEdits);
    constexpr QueriedCommand<> kStampCommands[] = {
        {"filePathTextStampMenuAction:", &VLDDocumentView::filePathTextStampMenuAction,
         &VLDDocumentView::canInsertStamps},
        {"pageNumberMenuAction:", &VLDDocumentView::pageNumberMenuAction, &VLDDocumentView::canInsertStamps},
        {"pageNofNumberMenuAction:", &VLDDocumentView::pageNofNumberMenuAction,
         &VLDDocumentView::canInsertStamps},
        {"timeStampCreate:", &VLDDocumentView::timeStampCreate, &VLDDocumentView::canInsertStamps},
        {"timeStampLastChange:", &VLDDocumentView::timeStampLastChange, &VLDDocumentView::canInsertStamps},
        {"timeStampLastSave:", &VLDDocumentView::timeStampLastSave, &VLDDocumentView::canInsertStamps},
        {"timeStampNow:", &VLDDocumentView::timeStampNow, &VLDDocumentView::canInsertStamps}};
    installQueriedCommands<VLDDocumentView, ViewQuery>(router, frontView, kStampCommands);
    router.setAction("insertTextMenuAction:", onView(frontView, &VLDDocumentView::insertTextMenuAction),
                     whenView(frontView, &VLDDocumentView::canInsertText));
    router.setAction(
        "insertCenteredTextMenuAction:", onView(frontView, &VLDDocumentView::insertCenteredTextMenuAction),
        whenView(frontView, &VLDDocumentView::canInsertText));
    router.setAction("disconnectTextFromGraphicMenuAction:",
                     onView(frontView, &VLDDocumentView::disconnectTextFromGraphicMenuAction),
                     whenView(frontView, &VLDDocumentView::anySelectedContainText));
    router.setAction("allowTextlinkMenuAction:", onView(frontView, &VLDDocumentView::allowTextlinkMenuAction),
                     whenView(frontView, &VLDDocumentView::shouldEnableTextLinks));
}

void installTransformCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    struct InteractiveCommand {
        const char* action;
        ViewCommand perform;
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
        router.setAction(command.action, onView(frontView, command.perform), [frontView, tag = command.tag] {
            const VLDDocumentView* view = frontView();
            return view && view->canEnableInteractiveItem(tag);
        });
}

// Enabled by the view's table of tags, for the item (menu or toolbar) that asks.
VLDShellActionRouter::ItemEnabled byViewTable(const FrontView& frontView) {
    return [frontView](const platform::MenuItem& item) {
        const VLDDocumentView* view = frontView();
        return view && view->validateMenuItem(item);
    };
}

// The Convert submenu: each class conversion enabled by its item's tag; the Repeat of the last one.
void installConvertCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    for (const ConvertMenuCommand& command : kConvertMenuCommands)
        router.setItemAction(
            std::string(command.action),
            [frontView, className = command.className] {
                if (VLDDocumentView* view = frontView())
                    view->convertToClassCommand(className);
            },
            byViewTable(frontView));
    for (const auto& [action, perform] :
         {std::pair{"convertToVectorGraphic:", &VLDDocumentView::convertToVectorGraphic},
          std::pair{"convertToBezierJoin:", &VLDDocumentView::convertToBezierJoin},
          std::pair{"convertToHybridPath:", &VLDDocumentView::convertToHybridPath},
          std::pair{"ungroupPDFAction:", &VLDDocumentView::ungroupPDFAction},
          std::pair{"ungroupEPSAction:", &VLDDocumentView::ungroupEPSAction},
          std::pair{"convertToBezierWeld:", &VLDDocumentView::convertToBezierWeld},
          std::pair{"convertAnnotationToBezier:", &VLDDocumentView::convertAnnotationToBezier},
          std::pair{"convertTextToAnnotation:", &VLDDocumentView::convertTextToAnnotation},
          std::pair{"convertAnnotationToText:", &VLDDocumentView::convertAnnotationToText},
          std::pair{"combineUnion:", &VLDDocumentView::combineUnion},
          std::pair{"combineDifference:", &VLDDocumentView::combineDifference},
          std::pair{"combineIntersection:", &VLDDocumentView::combineIntersection}})
        router.setItemAction(action, onView(frontView, perform), byViewTable(frontView));
    router.setAction("repeatConvert:", onView(frontView, &VLDDocumentView::repeatConvert), [frontView] {
        const VLDDocumentView* view = frontView();
        std::vector<bool> answers;
        if (view)
            view->convertRepeatMenuActionEnabled(&answers);
        return answers == std::vector<bool>{true};
    });
}

// Align, distribute, sizes, flips, orient and distribute along: each enabled by the tag of its item.
void installArrangeCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    for (const auto& table : {std::span<const ArrangeViewCommand>(kAlignMenuCommands),
                              std::span<const ArrangeViewCommand>(kSizeMenuCommands),
                              std::span<const ArrangeViewCommand>(kDistributeMenuCommands),
                              std::span<const ArrangeViewCommand>(kEdgeSpacingMenuCommands)})
        for (const ArrangeViewCommand& command : table)
            router.setItemAction(command.action, onView(frontView, command.perform), byViewTable(frontView));
    constexpr std::pair<const char*, ViewCommand> kFlipCommands[] = {
        {"flipHorizontalMenuAction:", &VLDDocumentView::flipHorizontalMenuAction},
        {"flipVerticalMenuAction:", &VLDDocumentView::flipVerticalMenuAction},
        {"flipPlus90MenuAction:", &VLDDocumentView::flipPlus90MenuAction},
        {"flipMinus90MenuAction:", &VLDDocumentView::flipMinus90MenuAction},
        {"flipMirrorMenuAction:", &VLDDocumentView::flipMirrorMenuAction}};
    for (const auto& [action, perform] : kFlipCommands)
        router.setItemAction(action, onView(frontView, perform), byViewTable(frontView));
    for (const OrientMenuCommand& command : kOrientMenuCommands)
        router.setItemAction(
            command.action,
            [frontView, relative = command.relative, degrees = command.degrees] {
                if (VLDDocumentView* view = frontView()) {
                    if (relative)
                        view->orientRelativeDegrees(degrees);
                    else
                        view->orientAbsoluteDegrees(degrees);
                }
            },
            byViewTable(frontView));
    for (const DistributeAlongMenuCommand& command : kDistributeAlongMenuCommands)
        router.setItemAction(
            command.action,
            [frontView, reference = command.reference] {
                if (VLDDocumentView* view = frontView())
                    view->distributeAlongCommand(reference);
            },
            byViewTable(frontView));
    router.setAction("fitTextBoxAction:", onView(frontView, &ArrangeCommands::fitTextBoxAction),
                     [frontView] { return frontView() != nullptr; });
}

// The stacking, snapping, grid, cloak and lock commands are enabled by the view's table of tags.
void installTaggedCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    router.setAction(
        "snapToGridAction:",
        [frontView] {
            VLDDocumentView* view = frontView();
            CanvasGridPair* pair = canvasGridPairOf(view);
            if (!pair)
                return;
            switchSnapToGrid(*pair);
            auto* controller = dynamic_cast<VLDDocumentWindowController*>(view->graphicController());
            if (VLDDocumentRuler* ruler = controller ? controller->graphicRuler() : nullptr)
                ruler->linkGridForSnapping();
            platform::NotificationCenter::defaultCenter().postNotificationName(
                VLDGridPanel::kGridDidChangeNotification, view->document());
            view->setNeedsDisplay(true);
        },
        [frontView] { return canvasGridPairOf(frontView()) != nullptr; });
    constexpr std::pair<const char*, ViewCommand> kTaggedCommands[] = {
        {"sendToFront:", &VLDDocumentView::sendToFront},
        {"sendToBack:", &VLDDocumentView::sendToBack},
        {"sendForward:", &VLDDocumentView::sendForward},
        {"sendBackward:", &VLDDocumentView::sendBackward},
        {"sendReverseOrder:", &VLDDocumentView::sendReverseOrder},
        {"sendSelectionFront:", &VLDDocumentView::sendSelectionFront},
        {"sendSelectionBack:", &VLDDocumentView::sendSelectionBack},
        {"sendSelectionForward:", &VLDDocumentView::sendSelectionForward},
        {"sendSelectionBackward:", &VLDDocumentView::sendSelectionBackward},
        {"vldSnapDrawingAction:", &VLDDocumentView::vldSnapDrawingAction},
        {"snapGuidelinesAction:", &VLDDocumentView::snapGuidelinesAction},
        {"snapEndsAction:", &VLDDocumentView::snapEndsAction},
        {"softSnapAction:", &VLDDocumentView::softSnapAction},
        {"snapsToMajorGridMenuAction:", &VLDDocumentView::snapsToMajorGridMenuAction},
        {"showsMajorGridMenuAction:", &VLDDocumentView::showsMajorGridMenuAction},
        {"snapsToMinorGridMenuAction:", &VLDDocumentView::snapsToMinorGridMenuAction},
        {"showsMinorGridMenuAction:", &VLDDocumentView::showsMinorGridMenuAction},
        {"majorGridSelectedGraphicAction:", &VLDDocumentView::majorGridSelectedGraphicAction},
        {"minorGridSelectedGraphicAction:", &VLDDocumentView::minorGridSelectedGraphicAction},
        {"cloakVerticesAction:", &VLDDocumentView::cloakVerticesAction},
        {"cloakGuidelinesAction:", &VLDDocumentView::cloakGuidelinesAction},
        {"lockDeleteGraphicAction:", &VLDDocumentView::lockDeleteGraphicAction},
        {"lockMoveGraphicAction:", &VLDDocumentView::lockMoveGraphicAction},
        {"lockLengthGraphicAction:", &VLDDocumentView::lockLengthGraphicAction},
        {"lockCenterGraphicAction:", &VLDDocumentView::lockCenterGraphicAction},
        {"lockAngleGraphicAction:", &VLDDocumentView::lockAngleGraphicAction},
        {"markCenterGraphicAction:", &VLDDocumentView::markCenterGraphicAction},
        {"unlockGraphicAction:", &VLDDocumentView::unlockGraphicAction},
        {"pasteTabs:", &VLDDocumentView::pasteTabs},
        {"pasteParagraphForm:", &VLDDocumentView::pasteParagraphForm},
        {"duplicateWithOffset:", &VLDDocumentView::duplicateWithOffset},
        {"duplicateInPlace:", &VLDDocumentView::duplicateInPlace},
        {"copeeSpecialPathAsText:", &VLDDocumentView::copeeSpecialPathAsText},
        {"copeeSpecialPathAsTable:", &VLDDocumentView::copeeSpecialPathAsTable},
        {"copeeSpecialPathAsSVG:", &VLDDocumentView::copeeSpecialPathAsSVG},
        {"copeeSpecialInterpolate:", &VLDDocumentView::copeeSpecialInterpolate},
        {"copeeSpecialComma:", &VLDDocumentView::copeeSpecialComma},
        {"copeeSpecialTab:", &VLDDocumentView::copeeSpecialTab},
        {"copeeSpecialSpace:", &VLDDocumentView::copeeSpecialSpace},
        {"pasteSpecialStyle:", &VLDDocumentView::pasteSpecialStyle},
        {"pasteSpecialArrows:", &VLDDocumentView::pasteSpecialArrows},
        {"pasteSpecialDashes:", &VLDDocumentView::pasteSpecialDashes},
        {"pasteSpecialShade:", &VLDDocumentView::pasteSpecialShade},
        {"pasteSpecialPattern:", &VLDDocumentView::pasteSpecialPattern},
        {"pasteSpecialShadow:", &VLDDocumentView::pasteSpecialShadow},
        {"pasteSpecialHatch:", &VLDDocumentView::pasteSpecialHatch},
        {"pasteSpecialCrossOver:", &VLDDocumentView::pasteSpecialCrossOver},
        {"pasteSpecialBrush:", &VLDDocumentView::pasteSpecialBrush},
        {"pasteSpecialAnnotation:", &VLDDocumentView::pasteSpecialAnnotation},
        {"pasteSpecialDimension:", &VLDDocumentView::pasteSpecialDimension}};
    for (const auto& [action, perform] : kTaggedCommands)
        router.setItemAction(action, onView(frontView, perform), [frontView](const platform::MenuItem& item) {
            const VLDDocumentView* view = frontView();
            return view && view->validateMenuItem(item);
        });
}

// The toolbar's undo and redo; toolbar items refresh the view's flags before they answer.
void installToolbarUndoCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    for (const bool redo : {false, true})
        router.setItemAction(
            redo ? "callRedo:" : "callUndo:",
            onView(frontView, redo ? &VLDDocumentView::callRedo : &VLDDocumentView::callUndo),
            [frontView](const platform::MenuItem& item) {
                VLDDocumentView* view = frontView();
                return view && view->validateToolbarItem(item);
            });
}

void installColorPanelCommand(VLDShellActionRouter& router, const FrontView& frontView) {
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
    // Only a drawing duplicates: with a library's window main there is nothing to duplicate.
    const auto drawingIsMain = [&documents] {
        return documents.currentLibraryDocument() == nullptr && documents.currentDocument() != nullptr;
    };
    router.setAction(
        "duplicateDocument:",
        [&documents, drawingIsMain] {
            if (drawingIsMain())
                documents.currentDocument()->duplicateDocument();
        },
        drawingIsMain);
    // Revert to Saved, like Close, acts on the library whose window is the main one, else on the drawing;
    // only one with a file and unsaved changes has anything to go back to.
    router.setAction(
        "revertDocumentToSaved:",
        [&documents] {
            if (VLDLibDocument* library = documents.currentLibraryDocument())
                documents.revertDocumentToSaved(*library);
            else if (VLDDocument* front = documents.currentDocument())
                documents.revertDocumentToSaved(*front);
        },
        [&documents] {
            const platform::Document* front = documents.currentLibraryDocument();
            if (!front)
                front = documents.currentDocument();
            return front && !front->fileURL().empty() && front->isDocumentEdited();
        });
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
    router.setAction(
        "showVLDPagesAction:",
        [&documents] {
            if (VLDPagesPanel* panel = VLDPagesPanel::sharedPanelController()) {
                panel->setInspectedDocument(documents.currentDocument());
                panel->showVLDPagesAction();
            }
        },
        [] { return VLDPagesPanel::sharedPanelController() != nullptr; });
    // The export types the program writes; DXF has no writer yet and stays unanswered, so its item stays
    // disabled.
    using ExportCommand = void (VLDDocument::*)();
    const std::pair<const char*, ExportCommand> exportCommands[] = {
        {"exportPDF:", &VLDDocument::exportPDF}, {"exportEPS:", &VLDDocument::exportEPS},
        {"exportTIF:", &VLDDocument::exportTIF}, {"exportJPG:", &VLDDocument::exportJPG},
        {"exportPNG:", &VLDDocument::exportPNG}, {"exportSVG:", &VLDDocument::exportSVG},
        {"exportGIF:", &VLDDocument::exportGIF}, {"exportBMP:", &VLDDocument::exportBMP},
        {"exportICO:", &VLDDocument::exportICO}, {"exportCSV:", &VLDDocument::exportCSV},
    };
    for (const auto& [action, exportCommand] : exportCommands)
        router.setAction(
            action,
            [&documents, command = exportCommand] {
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
                         FilletHistorySource filletHistory, FilletAppliedSink filletApplied) {
    // Validating Undo and Redo also names the step they would take back or do again ("Undo Move").
    router.setAction(
        "undo:",
        [&documents] {
            if (VLDDocument* front = documents.currentDocument())
                front->undoManager()->undo();
        },
        [&documents] {
            VLDDocument* front = documents.currentDocument();
            const platform::UndoManager* undo = front ? front->undoManager() : nullptr;
            if (platform::MenuItem* item = VLDAppMenus::menuItemWithTag(kUndoItemTag))
                item->setTitle(undo ? undo->undoMenuItemTitle() : "Undo");
            return undo && undo->canUndo();
        });
    router.setAction(
        "redo:",
        [&documents] {
            if (VLDDocument* front = documents.currentDocument())
                front->undoManager()->redo();
        },
        [&documents] {
            VLDDocument* front = documents.currentDocument();
            const platform::UndoManager* undo = front ? front->undoManager() : nullptr;
            if (platform::MenuItem* item = VLDAppMenus::menuItemWithTag(kRedoItemTag))
                item->setTitle(undo ? undo->redoMenuItemTitle() : "Redo");
            return undo && undo->canRedo();
        });
    installDrawingViewCommands(
        router, [&documents] { return frontView(documents); }, std::move(filletHistory),
        std::move(filletApplied));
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
    // The manual is the program's help: Velonmar Help opens it as User Manual does.
    router.setAction("showHelp:", [&delegate] { delegate.openManualAction(); });
    const auto hasSite = [] { return !VLDAppDelegate::whatsNewAddress().empty(); };
    router.setAction(
        "checkForUpdatesAction:", [&delegate] { delegate.checkForUpdatesAction(); }, hasSite);
    router.setAction(
        "onlineResourcesAction:", [&delegate] { delegate.onlineResourcesAction(); }, hasSite);
}

void installRecentFilletCommands(VLDShellActionRouter& router, VLDRecentFillets& recent) {
    router.setAction("freezeRecentFilletAction:", [&recent] { recent.freezeRecentFilletAction(); });
    router.setAction("clearRecentFilletAction:", [&recent] { recent.clearRecentFilletAction(); });
    router.setAction("moreRecentFilletAction:", [&recent] { recent.moreRecentFilletAction(); });
    router.setAction("fewerRecentFilletAction:", [&recent] { recent.fewerRecentFilletAction(); });
}

// The toolbar's one-click line width, arrow and dash items and the snap refinements.
void installAttributeCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    const auto hasView = [frontView] { return frontView() != nullptr; };
    const auto onFront = [frontView](std::function<void(VLDDocumentView&)> command) {
        return [frontView, command] {
            if (VLDDocumentView* view = frontView())
                command(*view);
        };
    };
    for (int preset = 0; preset < 4; ++preset)
        router.setAction("lineThickness" + std::to_string(preset) + "Action:",
                         onFront([preset](VLDDocumentView& view) { view.lineThicknessPresetAction(preset); }),
                         hasView);
    router.setAction("lineThickerAction:", onView(frontView, &VLDDocumentView::lineThickerAction), hasView);
    router.setAction("lineThinnerAction:", onView(frontView, &VLDDocumentView::lineThinnerAction), hasView);
    router.setAction("arrowNoneAction:", onView(frontView, &VLDDocumentView::arrowNoneAction), hasView);
    constexpr std::pair<const char*, std::pair<bool, bool>> kEnds[] = {
        {"Start", {true, false}}, {"End", {false, true}}, {"Both", {true, true}}};
    for (int digit = 0; digit < 3; ++digit)
        for (const auto& [end, flags] : kEnds) {
            const bool front = flags.first;
            const bool back = flags.second;
            router.setAction("arrow" + std::to_string(digit) + end + "Action:",
                             onFront([digit, front, back](VLDDocumentView& view) {
                                 view.arrowPresetAction(digit, front, back);
                             }),
                             hasView);
        }
    for (int preset = 0; preset < 8; ++preset)
        router.setAction("dash" + std::to_string(preset) + "Action:",
                         onFront([preset](VLDDocumentView& view) { view.dashPresetAction(preset); }),
                         hasView);
    for (const bool on : {true, false}) {
        router.setAction(on ? "fillYesAction:" : "fillNoAction:",
                         onFront([on](VLDDocumentView& view) { view.fillSwitchAction(on); }), hasView);
        router.setAction(on ? "strokeYesAction:" : "strokeNoAction:",
                         onFront([on](VLDDocumentView& view) { view.strokeSwitchAction(on); }), hasView);
    }
    router.setAction("tangentSnapAction:", onView(frontView, &VLDDocumentView::tangentSnapAction), hasView);
    router.setAction("perpendicularSnapAction:", onView(frontView, &VLDDocumentView::perpendicularSnapAction),
                     hasView);
}

} // namespace

void installDrawingViewCommands(VLDShellActionRouter& router,
                                const std::function<VLDDocumentView*()>& frontView,
                                const FilletHistorySource& filletHistory,
                                const FilletAppliedSink& filletApplied) {
    installClipboardCommands(router, frontView);
    installSelectionCommands(router, frontView);
    installGroupingCommands(router, frontView);
    installPathCommands(router, frontView, filletHistory, filletApplied);
    installSelectionEditCommands(router, frontView);
    installTransformCommands(router, frontView);
    installArrangeCommands(router, frontView);
    installConvertCommands(router, frontView);
    installTaggedCommands(router, frontView);
    installToolbarUndoCommands(router, frontView);
    installColorPanelCommand(router, frontView);
    installLayerCommands(router, frontView);
    installOutlineCommands(router, frontView);
    installAttributeCommands(router, frontView);
    // The toolbar's flow button: flow-around of the selected texts, or of new text.
    router.setAction("flowAroundAction:", onView(frontView, &VLDDocumentView::flowAroundAction),
                     [frontView] { return frontView() != nullptr; });
}

void installShellCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate) {
    VLDAppDocController* documents = delegate.appDocController();
    if (!documents)
        return;
    installFileCommands(router, delegate, *documents);
    installEditCommands(
        router, *documents, [&delegate] { return delegate.menus().filletHistory(); },
        [&delegate](const VLDFillet& applied) {
            delegate.menus().recentFillets().updateFilletMenu(applied);
        });
    installRecentFilletCommands(router, delegate.menus().recentFillets());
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
