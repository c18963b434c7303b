/*
 * Binds menu and toolbar action names to code by giving a VLDShellActionRouter a closure that
 * performs each action and, for many, one that tells whether it is enabled. installShellCommands
 * serves the whole application; through it, installDrawingViewCommands receives a function that
 * finds the front drawing view and runs the installers for each topic. Closures look the view up
 * when they run, so a command follows whichever drawing is in front then. Enabling rests on a
 * query of the view or on the tag of the asking item. The last part gives the delegate its
 * pasteboard hooks.
 */
#include "app/VLDShellCommands.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppDocController.h"
#include "app/VLDAppMenus.h"
#include "app/VLDGridHooks.h"
#include "app/VLDRecentFillets.h"
#include "app/VLDShellPasteboardHooks.h"
#include "attributes/VLDFillet.h"
#include "canvas/ArrangeMenuCommands.h"
#include "canvas/ConvertMenuCommands.h"
#include "canvas/TextLineMenuCommands.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/AbstractFillCommands.h"
#include "canvas/commands/AnnotationConversionCommands.h"
#include "canvas/commands/ArrangeCommands.h"
#include "canvas/commands/AttributeCommands.h"
#include "canvas/commands/CombineCommands.h"
#include "canvas/commands/ConvertCommands.h"
#include "canvas/commands/CopyCommands.h"
#include "canvas/commands/CopySpecialCommands.h"
#include "canvas/commands/DeleteCommands.h"
#include "canvas/commands/DuplicateCommands.h"
#include "canvas/commands/FlipCommands.h"
#include "canvas/commands/GroupCommands.h"
#include "canvas/commands/InstantAlphaCommands.h"
#include "canvas/commands/InteractiveCommands.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/commands/OrientCommands.h"
#include "canvas/commands/OutlineCommands.h"
#include "canvas/commands/PasteCommands.h"
#include "canvas/commands/PasteSpecialCommands.h"
#include "canvas/commands/PathCommands.h"
#include "canvas/commands/SelectCommands.h"
#include "canvas/commands/ShadowCommands.h"
#include "canvas/commands/StackingCommands.h"
#include "canvas/commands/StampCommands.h"
#include "canvas/commands/TextInsertionCommands.h"
#include "canvas/commands/TextPanelCommands.h"
#include "canvas/commands/TextStyleCommands.h"
#include "canvas/commands/ToggleCommands.h"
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

#include <optional>
#include <span>
#include <utility>

namespace {

// Gives null for a missing document, for one without a graphic view and for one whose view is of
// another class, so callers need a single null test.
VLDDocumentView* drawingViewOf(const VLDDocument* document) {
    return document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
}

// Asks the controller anew on each call; a result must not be kept, as another drawing may come to
// the front.
VLDDocumentView* frontView(const VLDAppDocController& documents) {
    return drawingViewOf(documents.currentDocument());
}

using FrontView = std::function<VLDDocumentView*()>;
// A command of the view or of a command class acting on it (see viewCommand).
using ViewCommand = std::function<void(VLDDocumentView&)>;
using ViewQuery = bool (VLDDocumentView::*)() const;
// A query of a command class, which looks at the view without acting on it.
using ViewPredicate = bool (*)(const VLDDocumentView&);

// Runs command (of the view or of a command class acting on it) on the view in front when the command is
// chosen, if there is one.
template <class Commands = VLDDocumentView>
VLDShellActionRouter::Perform onView(const FrontView& frontView, void (Commands::*command)()) {
    // The finder and the member pointer are copied into the closure, because the router keeps it
    // long after the installer has returned. Commands may be the view's class or a command class
    // such as CopyCommands; runViewCommand bridges the two. With no drawing in front the action
    // does nothing.
    return [frontView, command] {
        if (VLDDocumentView* view = frontView())
            runViewCommand(*view, command);
    };
}

VLDShellActionRouter::Perform onView(const FrontView& frontView, ViewCommand command) {
    // The same for a command already wrapped as a function. The wrapper is moved in, and what is
    // called must not be empty, as calling an empty std::function throws.
    return [frontView, command = std::move(command)] {
        if (VLDDocumentView* view = frontView())
            command(*view);
    };
}

// Enabled while there is a view in front and it answers query.
VLDShellActionRouter::Enabled whenView(const FrontView& frontView, ViewQuery query) {
    // The view is tested before the query, so no drawing in front means disabled and the member
    // pointer is not applied to null.
    return [frontView, query] {
        const VLDDocumentView* view = frontView();
        return view && (view->*query)();
    };
}

// The overload for static predicates of command classes. The type of the second argument decides
// between the two, so installers can write whenView in the same way for both.
VLDShellActionRouter::Enabled whenView(const FrontView& frontView, ViewPredicate query) {
    return [frontView, query] {
        const VLDDocumentView* view = frontView();
        return view && query(*view);
    };
}

// The layers table of the view's window while it has the keyboard; the Edit menu then works on layers.
VLDLayersTableView* focusedLayersTable(const VLDDocumentView* view) {
    // Each step may come out null: no view, a controller of another class, or a window without a
    // layers drawer. Any of these counts as no focused table, and the Edit commands then go to the
    // drawing.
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
            // A front drawing is needed even for the layers table, since the table is found
            // through the view's window.
            VLDDocumentView* view = frontView();
            if (!view)
                return;
            const platform::Ref<platform::Pasteboard> general = platform::Pasteboard::generalPasteboard();
            // Once the table has the keyboard, the command belongs to it alone. If there is no
            // general pasteboard nothing happens; falling through instead would cut or delete
            // graphics while the user is working in the layers list.
            if (VLDLayersTableView* table = focusedLayersTable(view)) {
                if (general)
                    onTable(*table, *general);
                return;
            }
            onDrawing(*view);
        },
        [frontView, action, drawingEnabled] {
            const VLDDocumentView* view = frontView();
            if (!view)
                return false;
            // Follows the same choice as the action above, so that the item is enabled for the
            // target that would really receive the command. The table is told the action name,
            // since one validation method answers for all four commands.
            if (const VLDLayersTableView* table = focusedLayersTable(view)) {
                const platform::Ref<platform::Pasteboard> general = platform::Pasteboard::generalPasteboard();
                // The pasteboard is required for each table command, deleting included, which
                // matches the action: it also does nothing without one.
                return general && table->validateAction(action, *general);
            }
            return drawingEnabled(*view);
        });
}

// The four basic Edit commands go through installEditCommand and so can reach the layers table.
// The others here act on the drawing view whatever has the keyboard.
void installClipboardCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    // deleteLayers needs no pasteboard, but installEditCommand hands one to every table command,
    // so the lambda takes it and ignores it.
    installEditCommand(
        router, frontView,
        "delete:", [](VLDLayersTableView& table, platform::Pasteboard&) { table.deleteLayers(); },
        viewCommand(&DeleteCommands::deleteSelection),
        [](const VLDDocumentView& view) { return !view.selectedGraphics().empty(); });
    installEditCommand(router, frontView, "cut:", &VLDLayersTableView::cut, viewCommand(&CopyCommands::cut),
                       [](const VLDDocumentView& view) {
                           // Cutting also removes, so beyond a selection it asks that some graphic
                           // can be deleted. Copying below is content with a selection.
                           return !view.selectedGraphics().empty() &&
                                  DeleteCommands::anyGraphicsCanDelete(view);
                       });
    installEditCommand(router, frontView, "copy:", &VLDLayersTableView::copy,
                       viewCommand(&CopyCommands::copy),
                       [](const VLDDocumentView& view) { return !view.selectedGraphics().empty(); });
    installEditCommand(router, frontView, "paste:", &VLDLayersTableView::paste,
                       viewCommand(&PasteCommands::paste),
                       [](const VLDDocumentView& view) { return PasteCommands::canPaste(view); });
    router.setAction(
        "pasteSpecialInplace:", onView(frontView, &PasteCommands::pasteSpecialInplace), [frontView] {
            // Enabled by what the general pasteboard offers at this moment: it must hold
            // kCopyPasteboardType. Text or an image copied elsewhere without that type leaves the
            // item disabled, even though the plain paste command may accept it.
            const platform::Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
            return frontView() && pasteboard &&
                   pasteboard->availableTypeFromArray({std::string(kCopyPasteboardType)}).has_value();
        });
    router.setAction("copyFont:", onView(frontView, &CopyCommands::copyFont),
                     whenView(frontView, &VLDDocumentView::anyTextCommandTarget));
    router.setAction("pasteFont:", onView(frontView, &CopyCommands::pasteFont), [frontView] {
        // Three conditions hold together: a drawing in front, text for the command to act on, and
        // a font that can be read from the pasteboard. The last is tested at the end, so the
        // pasteboard is not read when the first two already fail.
        const VLDDocumentView* view = frontView();
        return view && view->anyTextCommandTarget() && platform::fontFromPasteboard();
    });
    router.setAction(
        "styleToggleSingleUnderline:", onView(frontView, &TextStyleCommands::styleToggleSingleUnderline),
        whenView(frontView, &VLDDocumentView::anyTextCommandTarget));
    // These commands differ in name and function alone, so one loop installs them. They use
    // setItemAction, because validateMenuItem has to see the item that asks.
    for (const auto& [action, perform] :
         {std::pair{"clearStretchText:", viewCommand(&TextStyleCommands::clearStretchText)},
          std::pair{"acrossClearStretchText:", viewCommand(&TextStyleCommands::acrossClearStretchText)},
          std::pair{"downClearStretchText:", viewCommand(&TextStyleCommands::downClearStretchText)},
          std::pair{"normalStylizeText:", viewCommand(&TextStyleCommands::normalStylizeText)},
          std::pair{"outlineStylizeText:", viewCommand(&TextStyleCommands::outlineStylizeText)},
          std::pair{"strokeStylizeText:", viewCommand(&TextStyleCommands::strokeStylizeText)},
          std::pair{"reverseText:", viewCommand(&TextStyleCommands::reverseText)},
          // With nothing selected the trait items change the style for new text, so they follow the
          // view's flags rather than the selection.
          std::pair{"boldAction:", viewCommand(&TextStyleCommands::boldText)},
          std::pair{"italicAction:", viewCommand(&TextStyleCommands::italicText)},
          std::pair{"obliqueText:", viewCommand(&TextStyleCommands::obliqueText)},
          std::pair{"useStandardKerning:", viewCommand(&TextStyleCommands::useStandardKerning)},
          std::pair{"turnOffKerning:", viewCommand(&TextStyleCommands::turnOffKerning)},
          std::pair{"tightenKerning:", viewCommand(&TextStyleCommands::tightenKerning)},
          std::pair{"loosenKerning:", viewCommand(&TextStyleCommands::loosenKerning)},
          std::pair{"styleOverline:", viewCommand(&TextStyleCommands::styleOverline)},
          std::pair{"superscriptText:", viewCommand(&TextStyleCommands::superscriptText)},
          std::pair{"subscriptText:", viewCommand(&TextStyleCommands::subscriptText)},
          std::pair{"unscriptText:", viewCommand(&TextStyleCommands::unscriptText)},
          std::pair{"punchText:", viewCommand(&TextStyleCommands::punchText)}})
        router.setItemAction(action, onView(frontView, perform), [frontView](const platform::MenuItem& item) {
            const VLDDocumentView* view = frontView();
            return view && MenuValidation::validateMenuItem(*view, item);
        });
    // Strikethrough and underline share one handler; the flag chooses the table here and the kind
    // of line in styleLine. The conditional expression wraps both tables in spans, as arrays could
    // not be its two results if their lengths differ.
    for (const bool strike : {false, true})
        for (const TextLineMenuCommand& command :
             strike ? std::span(kStrikeMenuCommands) : std::span(kUnderlineMenuCommands))
            router.setItemAction(
                command.action,
                [frontView, strike, &command] {
                    // command is captured by reference and refers to the table entry itself, not
                    // to a loop variable that ends. The tables must therefore live as long as the
                    // router keeps this closure. strike and the finder are copied.
                    if (VLDDocumentView* view = frontView())
                        TextStyleCommands(*view).styleLine(command, strike);
                },
                [frontView](const platform::MenuItem& item) {
                    const VLDDocumentView* view = frontView();
                    return view && MenuValidation::validateMenuItem(*view, item);
                });
}

// The front drawing's layer an item of a per-layer submenu names; none once the layer left the drawing.
VLDLayer* layerOfItem(const VLDDocumentView* view, const platform::MenuItem& item) {
    // The item's target says which layer it stands for. Without a drawing or without a target
    // there is nothing to look for.
    const VLDDocument* document = view ? view->document() : nullptr;
    if (!document || !item.target())
        return nullptr;
    // The target is compared by address and not used in any other way. A match is found only among
    // the front drawing's present layers, so an item left from another drawing, or one for a
    // removed layer, yields null and does not act.
    for (const platform::Ref<VLDLayer>& layer : document->layers())
        if (static_cast<platform::Object*>(layer.get()) == item.target())
            return layer.get();
    return nullptr;
}

// The Format menu's per-layer outline and cloak submenus: each item toggles its own layer.
void installLayerCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    using LayerCommand = void (VLDLayer::*)();
    // The layer's methods are called directly on the layer, not through the view, hence a member
    // pointer type of its own.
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
                // view needs no test here: layerOfItem returns null for a null view, so inside the
                // branch it is known to be set.
                VLDDocumentView* view = frontView();
                if (VLDLayer* layer = layerOfItem(view, item)) {
                    (layer->*command)();
                    // The outline items of the menus and the toolbar follow the layer's new state.
                    view->prepareMenus();
                    // Runs after the layer has toggled; done earlier, the toolbar button would
                    // show the state from before the click.
                    OutlineCommands(*view).syncOutlineToolbarButton();
                }
            },
            [frontView](const platform::MenuItem& item) {
                // Makes the same lookup as the action, so an item is enabled exactly when choosing
                // it would find a layer.
                return layerOfItem(frontView(), item) != nullptr;
            });
    }
}

// Format ▸ Outline and the toolbar's outline button: display settings of the drawing in front.
void installOutlineCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    // These are settings of the whole drawing, so a drawing in front is enough and the selection
    // plays no part.
    const auto hasView = [frontView] { return frontView() != nullptr; };
    const std::pair<const char*, ViewCommand> kOutlineCommands[] = {
        {"outlineDrawingAction:", viewCommand(&OutlineCommands::outlineDrawingAction)},
        {"outlineThickerAction:", viewCommand(&OutlineCommands::fatterOutlineAction)},
        {"outlineThinnerAction:", viewCommand(&OutlineCommands::thinnerOutlineAction)}};
    // The bindings are passed on as plain arguments, and onView copies perform into its closure,
    // so the local table may end with this function.
    for (const auto& [action, perform] : kOutlineCommands)
        router.setAction(action, onView(frontView, perform), hasView);
}

void installSelectionCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    // Selecting has to work when nothing is selected yet, so these commands ask for no more than a
    // drawing in front. The special selections stay enabled even when the drawing may hold nothing
    // that fits.
    const auto hasView = [frontView] { return frontView() != nullptr; };
    const std::pair<const char*, ViewCommand> kSelectionCommands[] = {
        {"selectAll:", viewCommand(&SelectCommands::selectAll)},
        {"deselectAll:", viewCommand(&SelectCommands::deselectAll)},
        {"dashSelectSpecial:", viewCommand(&SelectCommands::dashSelectSpecial)},
        {"arrowSelectSpecial:", viewCommand(&SelectCommands::arrowSelectSpecial)},
        {"gradientSelectSpecial:", viewCommand(&SelectCommands::gradientSelectSpecial)},
        {"patternSelectSpecial:", viewCommand(&SelectCommands::patternSelectSpecial)},
        {"fillSelectSpecial:", viewCommand(&SelectCommands::fillSelectSpecial)},
        {"noFillSelectSpecial:", viewCommand(&SelectCommands::noFillSelectSpecial)}};
    for (const auto& [action, perform] : kSelectionCommands)
        router.setAction(action, onView(frontView, perform), hasView);
}

// A command performed on the view in front, enabled while the view answers its query.
struct QueriedCommand {
    // The selector-like name under which the router stores the command, colon included.
    const char* action;
    // Called with the front view when the command is chosen; it is not called when there is none.
    ViewCommand perform;
    // Looks at the view without changing it. It receives a reference, because the installer deals
    // with the missing view first. Static predicates of the command classes and lambdas both
    // convert to this type.
    std::function<bool(const VLDDocumentView&)> enabled;
};

void installQueriedCommands(VLDShellActionRouter& router, const FrontView& frontView,
                            std::span<const QueriedCommand> commands) {
    // Perform and query are copied out of the table into the closures. That is what lets callers
    // pass a span over an array local to their own function, as the installers below do.
    for (const QueriedCommand& command : commands)
        router.setAction(command.action, onView(frontView, command.perform),
                         [frontView, enabled = command.enabled] {
                             const VLDDocumentView* view = frontView();
                             // The null test comes first, so a query never runs without a view.
                             return view && enabled(*view);
                         });
}

void installGroupingCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    // Several rows share a query and are enabled together: the ungroup, unjoin, unweld and unblend
    // commands all ask anySelectedGroup. Join and weld ask canEnableJoinOrBlend, while blend,
    // despite that name, has its own canEnableBlend.
    const QueriedCommand kGroupingCommands[] = {
        {"groupGraphicsAction:", viewCommand(&GroupCommands::groupGraphicsAction),
         &GroupCommands::canEnableGroup},
        {"unGroupGraphicsAction:", viewCommand(&GroupCommands::unGroupGraphicsAction),
         &GroupCommands::anySelectedGroup},
        {"bindGraphicsAction:", viewCommand(&GroupCommands::bindGraphicsAction),
         &GroupCommands::canEnableBind},
        {"joinGraphics:", viewCommand(&GroupCommands::joinGraphics), &GroupCommands::canEnableJoinOrBlend},
        {"weldGraphics:", viewCommand(&GroupCommands::weldGraphics), &GroupCommands::canEnableJoinOrBlend},
        {"unjoinGraphics:", viewCommand(&GroupCommands::unjoinGraphics), &GroupCommands::anySelectedGroup},
        {"unweldGraphics:", viewCommand(&GroupCommands::unweldGraphics), &GroupCommands::anySelectedGroup},
        {"blendGraphicsAction:", viewCommand(&GroupCommands::blendGraphicsAction),
         &GroupCommands::canEnableBlend},
        {"unblendGraphicsAction:", viewCommand(&GroupCommands::unblendGraphicsAction),
         &GroupCommands::anySelectedGroup},
        {"uncropGraphics:", viewCommand(&GroupCommands::uncropGraphics), &GroupCommands::selectionCanUncrop},
        {"unframeGraphics:", viewCommand(&GroupCommands::unframeGraphics),
         &GroupCommands::selectionCanUnframe},
    };
    installQueriedCommands(router, frontView, kGroupingCommands);
}

void installPathCommands(VLDShellActionRouter& router, const FrontView& frontView,
                         const FilletHistorySource& filletHistory, const FilletAppliedSink& filletApplied) {
    // Smoothing, shaping and rounding share anySelectedAcceptsSmoothPath, so a change to that
    // query affects all three items. Repeat Fillet and Fillet likewise share canFillet.
    const QueriedCommand kPathRebuilds[] = {
        {"reversePathMenuAction:", viewCommand(&PathCommands::reversePathMenuAction),
         &PathCommands::anySelectedAcceptsReversePath},
        {"doubleVerticesMenuAction:", viewCommand(&PathCommands::doubleVerticesMenuAction),
         &PathCommands::anySelectedAcceptsDoubleVertices},
        {"halveVerticesMenuAction:", viewCommand(&PathCommands::halveVerticesMenuAction),
         &PathCommands::anySelectedAcceptsHalveVertices},
        {"smoothPathMenuAction:", viewCommand(&PathCommands::smoothPathMenuAction),
         &PathCommands::anySelectedAcceptsSmoothPath},
        {"shapePathMenuAction:", viewCommand(&PathCommands::shapePathMenuAction),
         &PathCommands::anySelectedAcceptsSmoothPath},
        {"roundPathMenuAction:", viewCommand(&PathCommands::roundPathMenuAction),
         &PathCommands::anySelectedAcceptsSmoothPath},
        {"convertToUnjoined:", viewCommand(&PathCommands::convertToUnjoined),
         &PathCommands::anySelectedCanUnjoin},
        {"convertToFilledShape:", viewCommand(&PathCommands::convertToFilledShape),
         &PathCommands::anySelectedAcceptsConvertToFilledShape},
        {"repeatFillet:", viewCommand(&PathCommands::repeatFillet), &PathCommands::canFillet},
        // With nothing selected the end commands stay enabled and do nothing.
        {"extendStart:", viewCommand(&PathCommands::extendStart),
         &PathCommands::canExtendOrTrimOrNoSelection},
        {"extendEnd:", viewCommand(&PathCommands::extendEnd), &PathCommands::canExtendOrTrimOrNoSelection},
        {"trimStart:", viewCommand(&PathCommands::trimStart), &PathCommands::canExtendOrTrimOrNoSelection},
        {"trimEnd:", viewCommand(&PathCommands::trimEnd), &PathCommands::canExtendOrTrimOrNoSelection}};
    installQueriedCommands(router, frontView, kPathRebuilds);
    // No dialog asks for the radius yet: Fillet performs the setting such a dialog would start from.
    router.setAction(
        "filletAction:",
        [frontView, filletHistory, filletApplied] {
            VLDDocumentView* view = frontView();
            if (!view)
                return;
            // The selection is tested again at the time of performing, apart from the enabling
            // query. An empty one gives a beep and returns before the history is asked or the sink
            // is told.
            if (view->selectedGraphics().empty()) {
                platform::Sound::beep();
                return;
            }
            // filletHistory may be an empty function, and calling that would throw. An empty list
            // stands in for it, so startingFillet then has no earlier fillet to go by.
            const std::vector<platform::Ref<const VLDFillet>> history =
                filletHistory ? filletHistory() : std::vector<platform::Ref<const VLDFillet>>{};
            // Chooses the setting from the type and the history. The result is dereferenced
            // straight away, so startingFillet must return a fillet for an empty history too.
            const platform::Ref<const VLDFillet> fillet =
                PathCommands::startingFillet(kFilletTypeFillet, history);
            // The drawing is changed first and the sink is told afterwards, with the same fillet.
            // In the application that sink updates the recent-fillet menu, which in turn feeds the
            // history asked above. An empty sink is allowed.
            PathCommands(*view).performFillet(*fillet);
            if (filletApplied)
                filletApplied(*fillet);
        },
        whenView(frontView, &PathCommands::canFillet));
}

void installSelectionEditCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    // ViewPredicate around two of the queries spells out the signature wanted. std::function
    // cannot choose among overloads by itself, so a bare address would not convert if the name had
    // more than one.
    const QueriedCommand kSelectionEdits[] = {
        {"cropGraphics:", viewCommand(&GroupCommands::cropGraphics), &GroupCommands::selectionCanCrop},
        {"alignShadowAngles:", viewCommand(&ShadowCommands::alignShadowAngles),
         &ShadowCommands::canAlignShadowAngles},
        {"separateEffects:", viewCommand(&ShadowCommands::separateEffects),
         &ShadowCommands::allSelectedCanSeparateEffects},
        {"frameGraphics:", viewCommand(&GroupCommands::frameGraphics), &GroupCommands::selectionCanFrame},
        {"instantAlphaMenuAction:", viewCommand(&InstantAlphaCommands::instantAlphaMenuAction),
         ViewPredicate{&InstantAlphaCommands::instantAlphaMenuActionEnabled}},
        {"abstractFill:", viewCommand(&AbstractFillCommands::abstractFill),
         ViewPredicate{&AbstractFillCommands::abstractFillMenuActionEnabled}},
        {"removeCropFrameClearColorMenuAction:",
         viewCommand(&InstantAlphaCommands::removeCropFrameClearColorMenuAction),
         &InstantAlphaCommands::canRemoveCropFrameClearColor}};
    installQueriedCommands(router, frontView, kSelectionEdits);
    // All seven stamps ask the same query, canInsertStamps, so they are enabled and disabled as
    // one group.
    const QueriedCommand kStampCommands[] = {
        {"filePathTextStampMenuAction:", viewCommand(&StampCommands::filePathTextStampMenuAction),
         &StampCommands::canInsertStamps},
        {"pageNumberMenuAction:", viewCommand(&StampCommands::pageNumberMenuAction),
         &StampCommands::canInsertStamps},
        {"pageNofNumberMenuAction:", viewCommand(&StampCommands::pageNofNumberMenuAction),
         &StampCommands::canInsertStamps},
        {"timeStampCreate:", viewCommand(&StampCommands::timeStampCreate), &StampCommands::canInsertStamps},
        {"timeStampLastChange:", viewCommand(&StampCommands::timeStampLastChange),
         &StampCommands::canInsertStamps},
        {"timeStampLastSave:", viewCommand(&StampCommands::timeStampLastSave),
         &StampCommands::canInsertStamps},
        {"timeStampNow:", viewCommand(&StampCommands::timeStampNow), &StampCommands::canInsertStamps}};
    installQueriedCommands(router, frontView, kStampCommands);
    // Plain and centred text insertion share canInsertText and differ only in the command
    // performed.
    router.setAction("insertTextMenuAction:", onView(frontView, &TextInsertionCommands::insertTextMenuAction),
                     whenView(frontView, &TextInsertionCommands::canInsertText));
    router.setAction("insertCenteredTextMenuAction:",
                     onView(frontView, &TextInsertionCommands::insertCenteredTextMenuAction),
                     whenView(frontView, &TextInsertionCommands::canInsertText));
    // Enabled by a query of MenuValidation rather than of the class that performs it: some
    // selected graphic must contain text.
    router.setAction("disconnectTextFromGraphicMenuAction:",
                     onView(frontView, &TextInsertionCommands::disconnectTextFromGraphicMenuAction),
                     whenView(frontView, &MenuValidation::anySelectedContainText));
    router.setAction(
        "allowTextlinkMenuAction:", onView(frontView, &TextInsertionCommands::allowTextlinkMenuAction),
        whenView(frontView, &TextInsertionCommands::shouldEnableTextLinks));
}

void installTransformCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    // A type local to this function, since these commands need a number for their query where
    // QueriedCommand has a predicate.
    struct InteractiveCommand {
        const char* action;
        ViewCommand perform;
        // Handed to canEnableInteractiveItem to tell it which command is asking. It must agree
        // with the value that function knows for the command; the action name is not consulted.
        std::int64_t tag;
    };
    const InteractiveCommand kInteractiveCommands[] = {
        {"interactiveEditGraphicAction:", viewCommand(&InteractiveCommands::interactiveEditGraphicAction),
         515001},
        {"interactiveScaleAndEditGraphicAction:",
         viewCommand(&InteractiveCommands::interactiveScaleAndEditGraphicAction), 515002},
        {"interactiveScaleGraphicAction:", viewCommand(&InteractiveCommands::interactiveScaleGraphicAction),
         515003},
        {"interactiveUniformScaleGraphicAction:",
         viewCommand(&InteractiveCommands::interactiveUniformScaleGraphicAction), 515004},
        {"interactiveFreezeGraphicAction:", viewCommand(&InteractiveCommands::interactiveFreezeGraphicAction),
         515005},
        {"interactiveFreeTransformAction:", viewCommand(&InteractiveCommands::interactiveFreeTransformAction),
         515006},
        {"interactivePivotction:", viewCommand(&InteractiveCommands::interactivePivotction), 515007},
        {"applyFreeTransformAction:", viewCommand(&InteractiveCommands::applyFreeTransformAction), 515008},
        {"interactiveFreeTransformOnOffAction:",
         viewCommand(&InteractiveCommands::interactiveFreeTransformOnOffAction), 618007}};
    // setAction's enabling closure is not given the asking item, so the tag is bound here by
    // value. Every asker of the action thus gets the answer for this one tag, whatever tag it
    // carries itself.
    for (const InteractiveCommand& command : kInteractiveCommands)
        router.setAction(command.action, onView(frontView, command.perform), [frontView, tag = command.tag] {
            const VLDDocumentView* view = frontView();
            return view && InteractiveCommands::canEnableInteractiveItem(*view, tag);
        });
}

// Enabled by the view's table of tags, for the item (menu or toolbar) that asks.
VLDShellActionRouter::ItemEnabled byViewTable(const FrontView& frontView) {
    // The returned closure keeps its own copy of the finder and looks up the view at each
    // question. The answer depends on the asking item, so two items with the same action but
    // different tags may get different answers.
    return [frontView](const platform::MenuItem& item) {
        const VLDDocumentView* view = frontView();
        return view && MenuValidation::validateMenuItem(*view, item);
    };
}

// The Convert submenu: each class conversion enabled by its item's tag; the Repeat of the last one.
void installConvertCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    for (const ConvertMenuCommand& command : kConvertMenuCommands)
        router.setItemAction(
            std::string(command.action),
            [frontView, className = command.className] {
                // One action name exists per class conversion. The class name is copied from the
                // table into the closure, and the command object is made for this one call.
                if (VLDDocumentView* view = frontView())
                    ConvertCommands(*view).convertToClassCommand(className);
            },
            byViewTable(frontView));
    // Conversions that have a method of their own, and the three combine operations, which are
    // installed here although another class performs them. They are enabled by the item, as the
    // class conversions are.
    for (const auto& [action, perform] :
         {std::pair{"convertToVectorGraphic:", viewCommand(&ConvertCommands::convertToVectorGraphic)},
          std::pair{"convertToBezierJoin:", viewCommand(&ConvertCommands::convertToBezierJoin)},
          std::pair{"convertToHybridPath:", viewCommand(&ConvertCommands::convertToHybridPath)},
          std::pair{"ungroupPDFAction:", viewCommand(&ConvertCommands::ungroupPDFAction)},
          std::pair{"ungroupEPSAction:", viewCommand(&ConvertCommands::ungroupEPSAction)},
          std::pair{"convertToBezierWeld:", viewCommand(&CombineCommands::convertToBezierWeld)},
          std::pair{"convertAnnotationToBezier:", viewCommand(&ConvertCommands::convertAnnotationToBezier)},
          std::pair{"convertTextToAnnotation:",
                    viewCommand(&AnnotationConversionCommands::convertTextToAnnotation)},
          std::pair{"convertAnnotationToText:",
                    viewCommand(&AnnotationConversionCommands::convertAnnotationToText)},
          std::pair{"combineUnion:", viewCommand(&CombineCommands::combineUnion)},
          std::pair{"combineDifference:", viewCommand(&CombineCommands::combineDifference)},
          std::pair{"combineIntersection:", viewCommand(&CombineCommands::combineIntersection)}})
        router.setItemAction(action, onView(frontView, perform), byViewTable(frontView));
    router.setAction("repeatConvert:", onView(frontView, &ConvertCommands::repeatConvert), [frontView] {
        const VLDDocumentView* view = frontView();
        // The query reports by appending to a list. Comparing with a list of one true value means
        // that no view, which leaves the list empty, a false or more than one answer all disable
        // the item.
        std::vector<bool> answers;
        if (view)
            ConvertCommands::convertRepeatMenuActionEnabled(*view, &answers);
        return answers == std::vector<bool>{true};
    });
}

// Align, distribute, sizes, flips, orient and distribute along: each enabled by the tag of its item.
void installArrangeCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    // The tables are viewed as spans, which gives them one type whatever their lengths, so a
    // single pair of loops covers alignment, sizes, distribution and edge spacing.
    for (const auto& table : {std::span<const ArrangeViewCommand>(kAlignMenuCommands),
                              std::span<const ArrangeViewCommand>(kSizeMenuCommands),
                              std::span<const ArrangeViewCommand>(kDistributeMenuCommands),
                              std::span<const ArrangeViewCommand>(kEdgeSpacingMenuCommands)})
        for (const ArrangeViewCommand& command : table)
            router.setItemAction(command.action, onView(frontView, command.perform), byViewTable(frontView));
    // Flips and quarter turns take no parameter and so can be listed as plain view commands; the
    // orientations below carry a number of degrees.
    const std::pair<const char*, ViewCommand> kFlipCommands[] = {
        {"flipHorizontalMenuAction:", viewCommand(&FlipCommands::flipHorizontalMenuAction)},
        {"flipVerticalMenuAction:", viewCommand(&FlipCommands::flipVerticalMenuAction)},
        {"flipPlus90MenuAction:", viewCommand(&FlipCommands::flipPlus90MenuAction)},
        {"flipMinus90MenuAction:", viewCommand(&FlipCommands::flipMinus90MenuAction)},
        {"flipMirrorMenuAction:", viewCommand(&FlipCommands::flipMirrorMenuAction)}};
    for (const auto& [action, perform] : kFlipCommands)
        router.setItemAction(action, onView(frontView, perform), byViewTable(frontView));
    for (const OrientMenuCommand& command : kOrientMenuCommands)
        router.setItemAction(
            command.action,
            [frontView, relative = command.relative, degrees = command.degrees] {
                if (VLDDocumentView* view = frontView()) {
                    // One table holds both kinds of orientation. The flag decides whether degrees
                    // is handed over as a turn relative to the present angle or as an absolute
                    // angle.
                    if (relative)
                        OrientCommands(*view).orientRelativeDegrees(degrees);
                    else
                        OrientCommands(*view).orientAbsoluteDegrees(degrees);
                }
            },
            byViewTable(frontView));
    for (const DistributeAlongMenuCommand& command : kDistributeAlongMenuCommands)
        router.setItemAction(
            command.action,
            [frontView, reference = command.reference] {
                // reference was copied from the table entry, so the closure does not depend on the
                // loop variable. The method gets it unchanged and works on the view that is in
                // front at that time.
                if (VLDDocumentView* view = frontView())
                    OrientCommands(*view).distributeAlongCommand(reference);
            },
            byViewTable(frontView));
    // Needs just a drawing in front; unlike the other commands here it is not enabled by a tag.
    router.setAction("fitTextBoxAction:", onView(frontView, &ArrangeCommands::fitTextBoxAction),
                     [frontView] { return frontView() != nullptr; });
}

// The stacking, snapping, grid, cloak and lock commands are enabled by the view's table of tags.
void installTaggedCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    router.setAction(
        "snapToGridAction:",
        [frontView] {
            VLDDocumentView* view = frontView();
            // The view is passed on even when it is null, here and in the enabling query.
            // canvasGridPairOf must give null for it, since the lines after the test use the view
            // without checking it again.
            CanvasGridPair* pair = canvasGridPairOf(view);
            if (!pair)
                return;
            // The switch comes first: the ruler, the observers and the redraw that follow must
            // find the new snapping state, not the old one.
            switchSnapToGrid(*pair);
            // A controller of another class, or one without a ruler, skips this step and the rest
            // still runs.
            auto* controller = dynamic_cast<VLDDocumentWindowController*>(view->graphicController());
            if (VLDDocumentRuler* ruler = controller ? controller->graphicRuler() : nullptr)
                ruler->linkGridForSnapping();
            // Posted with the drawing as its object, so that observers can tell whose grid
            // changed.
            platform::NotificationCenter::defaultCenter().postNotificationName(
                VLDGridPanel::kGridDidChangeNotification, view->document());
            view->setNeedsDisplay(true);
        },
        [frontView] { return canvasGridPairOf(frontView()) != nullptr; });
    // Each row pairs an action with the method that performs it. A row has no query, because the
    // answer comes from validateMenuItem; a new command therefore also needs an item that the
    // view's validation recognises.
    const std::pair<const char*, ViewCommand> kTaggedCommands[] = {
        {"sendToFront:", viewCommand(&StackingCommands::sendToFront)},
        {"sendToBack:", viewCommand(&StackingCommands::sendToBack)},
        {"sendForward:", viewCommand(&StackingCommands::sendForward)},
        {"sendBackward:", viewCommand(&StackingCommands::sendBackward)},
        {"sendReverseOrder:", viewCommand(&StackingCommands::sendReverseOrder)},
        {"sendSelectionFront:", viewCommand(&StackingCommands::sendSelectionFront)},
        {"sendSelectionBack:", viewCommand(&StackingCommands::sendSelectionBack)},
        {"sendSelectionForward:", viewCommand(&StackingCommands::sendSelectionForward)},
        {"sendSelectionBackward:", viewCommand(&StackingCommands::sendSelectionBackward)},
        {"vldSnapDrawingAction:", viewCommand(&ToggleCommands::vldSnapDrawingAction)},
        {"snapGuidelinesAction:", viewCommand(&ToggleCommands::snapGuidelinesAction)},
        {"snapEndsAction:", viewCommand(&ToggleCommands::snapEndsAction)},
        {"softSnapAction:", viewCommand(&ToggleCommands::softSnapAction)},
        {"snapsToMajorGridMenuAction:", viewCommand(&ToggleCommands::snapsToMajorGridMenuAction)},
        {"showsMajorGridMenuAction:", viewCommand(&ToggleCommands::showsMajorGridMenuAction)},
        {"snapsToMinorGridMenuAction:", viewCommand(&ToggleCommands::snapsToMinorGridMenuAction)},
        {"showsMinorGridMenuAction:", viewCommand(&ToggleCommands::showsMinorGridMenuAction)},
        {"majorGridSelectedGraphicAction:", viewCommand(&ToggleCommands::majorGridSelectedGraphicAction)},
        {"minorGridSelectedGraphicAction:", viewCommand(&ToggleCommands::minorGridSelectedGraphicAction)},
        {"cloakVerticesAction:", viewCommand(&ToggleCommands::cloakVerticesAction)},
        {"cloakGuidelinesAction:", viewCommand(&ToggleCommands::cloakGuidelinesAction)},
        {"lockDeleteGraphicAction:", viewCommand(&ToggleCommands::lockDeleteGraphicAction)},
        {"lockMoveGraphicAction:", viewCommand(&ToggleCommands::lockMoveGraphicAction)},
        {"lockLengthGraphicAction:", viewCommand(&ToggleCommands::lockLengthGraphicAction)},
        {"lockCenterGraphicAction:", viewCommand(&ToggleCommands::lockCenterGraphicAction)},
        {"lockAngleGraphicAction:", viewCommand(&ToggleCommands::lockAngleGraphicAction)},
        {"markCenterGraphicAction:", viewCommand(&ToggleCommands::markCenterGraphicAction)},
        {"unlockGraphicAction:", viewCommand(&ToggleCommands::unlockGraphicAction)},
        {"pasteTabs:", viewCommand(&TextPanelCommands::pasteTabs)},
        {"pasteParagraphForm:", viewCommand(&TextPanelCommands::pasteParagraphForm)},
        {"duplicateWithOffset:", viewCommand(&DuplicateCommands::duplicateWithOffset)},
        {"duplicateInPlace:", viewCommand(&DuplicateCommands::duplicateInPlace)},
        {"copeeSpecialPathAsText:", viewCommand(&CopySpecialCommands::copeeSpecialPathAsText)},
        {"copeeSpecialPathAsTable:", viewCommand(&CopySpecialCommands::copeeSpecialPathAsTable)},
        {"copeeSpecialPathAsSVG:", viewCommand(&CopySpecialCommands::copeeSpecialPathAsSVG)},
        {"copeeSpecialInterpolate:", viewCommand(&CopySpecialCommands::copeeSpecialInterpolate)},
        {"copeeSpecialComma:", viewCommand(&CopySpecialCommands::copeeSpecialComma)},
        {"copeeSpecialTab:", viewCommand(&CopySpecialCommands::copeeSpecialTab)},
        {"copeeSpecialSpace:", viewCommand(&CopySpecialCommands::copeeSpecialSpace)},
        {"pasteSpecialStyle:", viewCommand(&PasteSpecialCommands::pasteSpecialStyle)},
        {"pasteSpecialArrows:", viewCommand(&PasteSpecialCommands::pasteSpecialArrows)},
        {"pasteSpecialDashes:", viewCommand(&PasteSpecialCommands::pasteSpecialDashes)},
        {"pasteSpecialShade:", viewCommand(&PasteSpecialCommands::pasteSpecialShade)},
        {"pasteSpecialPattern:", viewCommand(&PasteSpecialCommands::pasteSpecialPattern)},
        {"pasteSpecialShadow:", viewCommand(&PasteSpecialCommands::pasteSpecialShadow)},
        {"pasteSpecialHatch:", viewCommand(&PasteSpecialCommands::pasteSpecialHatch)},
        {"pasteSpecialCrossOver:", viewCommand(&PasteSpecialCommands::pasteSpecialCrossOver)},
        {"pasteSpecialBrush:", viewCommand(&PasteSpecialCommands::pasteSpecialBrush)},
        {"pasteSpecialAnnotation:", viewCommand(&PasteSpecialCommands::pasteSpecialAnnotation)},
        {"pasteSpecialDimension:", viewCommand(&PasteSpecialCommands::pasteSpecialDimension)},
        {"pasteSpecialTransform:", viewCommand(&PasteSpecialCommands::pasteSpecialTransform)}};
    // The table is local, but onView copies each function, so nothing refers to it after the loop.
    for (const auto& [action, perform] : kTaggedCommands)
        router.setItemAction(action, onView(frontView, perform), [frontView](const platform::MenuItem& item) {
            const VLDDocumentView* view = frontView();
            return view && MenuValidation::validateMenuItem(*view, item);
        });
}

// The toolbar's undo and redo; toolbar items refresh the view's flags before they answer.
void installToolbarUndoCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    // Separate actions from undo: and redo:, which work on the document's undo manager and rename
    // their menu items. These two go through the view and MenuValidation.
    for (const bool redo : {false, true})
        router.setItemAction(redo ? "callRedo:" : "callUndo:",
                             onView(frontView, redo ? &MenuValidation::callRedo : &MenuValidation::callUndo),
                             [frontView](const platform::MenuItem& item) {
                                 // Not const, unlike in the other validations: refreshing the
                                 // flags is done through a MenuValidation object made on the view.
                                 VLDDocumentView* view = frontView();
                                 return view && MenuValidation(*view).validateToolbarItem(item);
                             });
}

void installColorPanelCommand(VLDShellActionRouter& router, const FrontView& frontView) {
    // No enabling closure is given, since the panel can be opened without a drawing in front.
    router.setAction("orderFrontColorPanel:", [frontView] {
        platform::ColorPanel* panel = platform::ColorPanel::sharedColorPanel();
        if (!panel)
            return;
        // Each pick goes to the drawing in front when it is made, not to the one in front now.
        panel->setAction([frontView](platform::ColorPanel& picked) {
            // The panel can stay open while drawings come and go; a colour picked when none is in
            // front is dropped.
            VLDDocumentView* view = frontView();
            if (!view)
                return;
            // A colour well of the drawing's details drawer linked to the panel takes the colour first.
            auto* controller = view->document() ? dynamic_cast<VLDDocumentWindowController*>(
                                                      view->document()->documentWindow())
                                                : nullptr;
            // When a linked well takes the colour the pick ends here. Going on would apply the
            // same colour to the drawing as well.
            if (controller && controller->takeColorForActiveWell(picked.color()))
                return;
            view->keyboard().changeColor(picked.color());
        });
        // Shown after its action is set, so the first pick already reaches the handler. Choosing
        // the command again sets the action anew before bringing the panel forward.
        panel->orderFront();
    });
}

// The closures hold references to the delegate and the document controller, so both have to live
// as long as the router can call them.
void installFileCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate,
                         VLDAppDocController& documents) {
    // Used by printing and the exports, which work on a drawing and do not look for a library.
    const auto hasFront = [&documents] { return documents.currentDocument() != nullptr; };
    // Close and the saving commands act on the library whose window is the main one, else on the drawing.
    const auto hasFrontDocument = [&documents] {
        return documents.currentLibraryDocument() != nullptr || documents.currentDocument() != nullptr;
    };
    router.setAction("vmdrawTerminate:", [&delegate] { delegate.vmdrawTerminate(); });
    router.setAction("newDocument:", [&documents] { documents.openUntitledDocumentAndDisplay(nullptr); });
    router.setAction("newVMLibAction:", [&documents] { documents.newVMLibAction(nullptr); });
    // Asks the pasteboard at each validation, so the item follows what was copied last.
    router.setAction(
        "vldNewFromClipboard:", [&delegate] { delegate.vldNewFromClipboard(); },
        [] { return VLDAppDelegate::pasteboardOffersNewDrawing(); });
    router.setAction("openDocument:", [&documents] { documents.openDocument(); });
    router.setAction(
        "performClose:",
        [&documents] {
            // The library is asked first, in the same order as hasFrontDocument. If the current
            // drawing came first, closing with a library window in front would close the drawing
            // behind it.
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
            // The same condition guards the action and the menu item. It also establishes that
            // currentDocument() is not null for the call on the next line.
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
            // Held through the common base class, so that one test at the end serves libraries and
            // drawings. The drawing is considered only when there is no current library.
            const platform::Document* front = documents.currentLibraryDocument();
            if (!front)
                front = documents.currentDocument();
            // A document that has not been saved has an empty file URL and stays disabled even
            // with edits; so does a saved one without edits.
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
                // Set before showing, so the panel opens on the current drawing. The pointer is
                // passed on even when there is none, as the item is enabled by the panel's
                // existence alone.
                panel->setInspectedDocument(documents.currentDocument());
                panel->showVLDPInfoAction();
            }
        },
        [] { return VLDPInfoPanel::sharedPanelController() != nullptr; });
    // Built like the info panel command above: find the shared panel, point it at the current
    // drawing, then show it.
    router.setAction(
        "showVLDPagesAction:",
        [&documents] {
            if (VLDPagesPanel* panel = VLDPagesPanel::sharedPanelController()) {
                panel->setInspectedDocument(documents.currentDocument());
                panel->showVLDPagesAction();
            }
        },
        [] { return VLDPagesPanel::sharedPanelController() != nullptr; });
    // The export types the program writes.
    using ExportCommand = void (VLDDocument::*)();
    // Each format has its own export method on the drawing, so a new format needs one method and
    // one row.
    const std::pair<const char*, ExportCommand> exportCommands[] = {
        {"exportPDF:", &VLDDocument::exportPDF}, {"exportEPS:", &VLDDocument::exportEPS},
        {"exportTIF:", &VLDDocument::exportTIF}, {"exportJPG:", &VLDDocument::exportJPG},
        {"exportPNG:", &VLDDocument::exportPNG}, {"exportSVG:", &VLDDocument::exportSVG},
        {"exportGIF:", &VLDDocument::exportGIF}, {"exportBMP:", &VLDDocument::exportBMP},
        {"exportICO:", &VLDDocument::exportICO}, {"exportCSV:", &VLDDocument::exportCSV},
        {"exportDXF:", &VLDDocument::exportDXF},
    };
    // The method pointer is renamed in the capture list because, as in installLayerCommands, a
    // structured binding is not captured directly.
    for (const auto& [action, exportCommand] : exportCommands)
        router.setAction(
            action,
            [&documents, command = exportCommand] {
                if (VLDDocument* front = documents.currentDocument())
                    (front->*command)();
            },
            hasFront);
    // One handler serves both saving commands: false gives saveDocument:, true gives
    // saveDocumentAs:, and the flag goes on to the controller. As with Close, the library goes
    // first.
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
            // Acts on the undo manager of the drawing that is current when the command is chosen;
            // each drawing is undone separately.
            if (VLDDocument* front = documents.currentDocument())
                front->undoManager()->undo();
        },
        [&documents] {
            VLDDocument* front = documents.currentDocument();
            const platform::UndoManager* undo = front ? front->undoManager() : nullptr;
            // Validation thus has a visible side effect. With no drawing in front the title
            // returns to plain "Undo", so the step of a closed drawing does not stay in the menu.
            // A missing item changes nothing in the answer.
            if (platform::MenuItem* item = VLDAppMenus::menuItemWithTag(kUndoItemTag))
                item->setTitle(undo ? undo->undoMenuItemTitle() : "Undo");
            return undo && undo->canUndo();
        });
    // Mirrors undo: with the redo stack, its own item tag and the plain title "Redo".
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
    // This lambda is the finder that all the drawing installers share. It refers to the controller
    // instead of holding a view, which is how each command comes to act on the drawing in front at
    // that time.
    installDrawingViewCommands(
        router, [&documents] { return frontView(documents); }, std::move(filletHistory),
        std::move(filletApplied));
}

void installWindowCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate) {
    router.setAction("vldToggleFullScreen:", [&delegate] { delegate.vldToggleFullScreen(); });
    // The shared panel is asked for at each use, both to show it and to enable the item, so no
    // pointer to it is kept here.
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
    // An empty address disables both web commands below, which share this test. The manual
    // commands above do not depend on it.
    const auto hasSite = [] { return !VLDAppDelegate::whatsNewAddress().empty(); };
    router.setAction(
        "checkForUpdatesAction:", [&delegate] { delegate.checkForUpdatesAction(); }, hasSite);
    router.setAction(
        "onlineResourcesAction:", [&delegate] { delegate.onlineResourcesAction(); }, hasSite);
}

void installRecentFilletCommands(VLDShellActionRouter& router, VLDRecentFillets& recent) {
    // Registered without an enabling closure. The closures refer to this object directly, so it
    // must last as long as the router.
    router.setAction("freezeRecentFilletAction:", [&recent] { recent.freezeRecentFilletAction(); });
    router.setAction("clearRecentFilletAction:", [&recent] { recent.clearRecentFilletAction(); });
    router.setAction("moreRecentFilletAction:", [&recent] { recent.moreRecentFilletAction(); });
    router.setAction("fewerRecentFilletAction:", [&recent] { recent.fewerRecentFilletAction(); });
}

// The toolbar's one-click line width, arrow and dash items and the snap refinements.
void installAttributeCommands(VLDShellActionRouter& router, const FrontView& frontView) {
    const auto hasView = [frontView] { return frontView() != nullptr; };
    // Turns a function on a view into a closure that finds the view first. It does what onView
    // does for a ViewCommand, shortened for the lambdas below, which carry a preset number or a
    // flag.
    const auto onFront = [frontView](std::function<void(VLDDocumentView&)> command) {
        return [frontView, command] {
            if (VLDDocumentView* view = frontView())
                command(*view);
        };
    };
    // Makes the four names lineThickness0Action: to lineThickness3Action:. The number in the name
    // is the preset passed on, so the names used by the toolbar must keep to this range.
    for (int preset = 0; preset < 4; ++preset)
        router.setAction(
            "lineThickness" + std::to_string(preset) + "Action:", onFront([preset](VLDDocumentView& view) {
                AttributeCommands(view).lineThicknessPresetAction(preset);
            }),
            hasView);
    router.setAction("lineThickerAction:", onView(frontView, &AttributeCommands::lineThickerAction), hasView);
    router.setAction("lineThinnerAction:", onView(frontView, &AttributeCommands::lineThinnerAction), hasView);
    router.setAction("arrowNoneAction:", onView(frontView, &AttributeCommands::arrowNoneAction), hasView);
    // The two flags say whether the arrow goes at the start and at the end of a line; "Both" sets
    // the two.
    constexpr std::pair<const char*, std::pair<bool, bool>> kEnds[] = {
        {"Start", {true, false}}, {"End", {false, true}}, {"Both", {true, true}}};
    // Three presets times three ends give nine actions, from arrow0StartAction: to
    // arrow2BothAction:. For example, arrow1EndAction: calls arrowPresetAction(1, false, true).
    for (int digit = 0; digit < 3; ++digit)
        for (const auto& [end, flags] : kEnds) {
            // Plain copies of the flags for the lambda to capture, since flags itself is a
            // structured binding.
            const bool front = flags.first;
            const bool back = flags.second;
            router.setAction("arrow" + std::to_string(digit) + end + "Action:",
                             onFront([digit, front, back](VLDDocumentView& view) {
                                 AttributeCommands(view).arrowPresetAction(digit, front, back);
                             }),
                             hasView);
        }
    // Makes dash0Action: to dash7Action:, with the preset numbered from 0 as in the name.
    for (int preset = 0; preset < 8; ++preset)
        router.setAction(
            "dash" + std::to_string(preset) + "Action:",
            onFront([preset](VLDDocumentView& view) { AttributeCommands(view).dashPresetAction(preset); }),
            hasView);
    // Two turns of the loop give four actions, a yes and a no for fill and for stroke. These set a
    // state instead of toggling it, so repeating one asks for the same state again.
    for (const bool on : {true, false}) {
        router.setAction(on ? "fillYesAction:" : "fillNoAction:", onFront([on](VLDDocumentView& view) {
                             AttributeCommands(view).fillSwitchAction(on);
                         }),
                         hasView);
        router.setAction(on ? "strokeYesAction:" : "strokeNoAction:", onFront([on](VLDDocumentView& view) {
                             AttributeCommands(view).strokeSwitchAction(on);
                         }),
                         hasView);
    }
    router.setAction("tangentSnapAction:", onView(frontView, &AttributeCommands::tangentSnapAction), hasView);
    router.setAction(
        "perpendicularSnapAction:", onView(frontView, &AttributeCommands::perpendicularSnapAction), hasView);
}

} // namespace

// Installs everything that needs just a drawing view, whatever function supplies that view, so it
// does not depend on the delegate or the document controller. The two fillet functions go to
// installPathCommands alone, and either may be empty.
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
    router.setAction("flowAroundAction:", onView(frontView, &TextPanelCommands::flowAroundAction),
                     [frontView] { return frontView() != nullptr; });
}

void installShellCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate) {
    VLDAppDocController* documents = delegate.appDocController();
    // Without a document controller nothing is installed, not even the help and window commands,
    // which use the delegate alone.
    if (!documents)
        return;
    installFileCommands(router, delegate, *documents);
    // Both closures go through delegate.menus() at each use: the first reads the fillet history
    // when Fillet is chosen, the second records the fillet once it has been performed.
    installEditCommands(
        router, *documents, [&delegate] { return delegate.menus().filletHistory(); },
        [&delegate](const VLDFillet& applied) {
            delegate.menus().recentFillets().updateFilletMenu(applied);
        });
    // In contrast to the closures above, this takes the recent-fillets object now and keeps a
    // reference to it, so menus() must go on owning the same one.
    installRecentFilletCommands(router, delegate.menus().recentFillets());
    installWindowCommands(router, delegate);
    installHelpCommands(router, delegate);
}

void pasteIntoNewDrawing(VLDDocument& drawing) {
    VLDDocumentView* view = drawingViewOf(&drawing);
    if (view == nullptr)
        return;
    // The paste has to come first, because the drawing is then sized to the content it brought. If
    // there is no drawing view, the size is left alone as well.
    PasteCommands(*view).paste();
    drawing.sizeToFitContent();
}

namespace {

// New From Clipboard pastes into the new drawing; quitting writes out what the open drawings' views
// promised the pasteboards.
class ShellPasteboardHooks final : public VLDShellPasteboardHooks {
public:
    // The parameter has the member's name; in the initialiser the outer name is the member and the
    // inner one the parameter.
    explicit ShellPasteboardHooks(VLDAppDocController& documents) : documents(documents) {}
    // The leading :: reaches the free function above. Without it the name would mean this method,
    // which would call itself without end.
    void pasteIntoNewDrawing(VLDDocument& drawing) override { ::pasteIntoNewDrawing(drawing); }
    void punchPendingPasteboards() override {
        // Goes through all open drawings, not just the front one, since any of them may have made
        // promises. A document without a drawing view is skipped.
        for (VLDDocument* open : documents.documents())
            if (VLDDocumentView* view = drawingViewOf(open))
                view->pasteboardPromises().providePasteboardPendingData();
    }

private:
    // Not owned: the controller has to outlive the hooks, which stay in static storage after they
    // are installed.
    VLDAppDocController& documents;
};

} // namespace

void installPasteboardHooks(VLDAppDelegate& delegate) {
    VLDAppDocController* documents = delegate.appDocController();
    // Leaves the delegate's present hooks as they are when there is no controller to work with.
    if (!documents)
        return;
    // Static, because the delegate stores a bare pointer and does not own the object. The optional
    // allows it to be built at the first call, when the controller is known.
    static std::optional<ShellPasteboardHooks> hooks;
    // emplace destroys earlier hooks and builds new ones in the same place. Assignment is not
    // possible, as the class holds a reference member. A second call thus redirects the one shared
    // object to the new controller.
    hooks.emplace(*documents);
    delegate.hooks().pasteboards = &*hooks;
}
