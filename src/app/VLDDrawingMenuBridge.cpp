/*
 * Lets the application's menu code work on the main drawing window through the interfaces
 * VLDMenuWindow, VLDMenuView and VLDMenuDrawer. One set of link objects is reused: each request
 * for the main window points them at the current controller, its view and its drawers, and they
 * forward the calls made on them. A link therefore speaks for a window only until the next
 * request, and callers should ask again rather than keep it. In the other direction the bridge is
 * installed as the window menu bar, through which windows have their menu items updated. The
 * destructor withdraws both connections.
 */
#include "app/VLDDrawingMenuBridge.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "app/VLDMenuView.h"
#include "app/VLDMenuWindow.h"
#include "attributes/VLDFillet.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/AbstractFillCommands.h"
#include "canvas/commands/CombineCommands.h"
#include "canvas/commands/ConvertCommands.h"
#include "canvas/commands/InstantAlphaCommands.h"
#include "canvas/commands/InteractiveCommands.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/commands/PasteSpecialCommands.h"
#include "canvas/commands/PathCommands.h"
#include "canvas/commands/StackingCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "model/VLDGraphicRef.h"
#include "preferences/VLDMenuTags.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDDrawer.h"
#include "window/VLDWindowToolbar.h"
#include "window/WindowAttributeBar.h"

#include "platform/Menu.h"

#include <fmt/format.h>

#include <typeinfo>

namespace {

// A validator of the view itself in the form of the command classes' validators.
template <void (VLDDocumentView::*validator)(std::vector<bool>*) const>
void askView(const VLDDocumentView& view, std::vector<bool>* answers) {
    (view.*validator)(answers);
}

// A drawer of the main window as the drawer commands see it.
class DrawerLink : public VLDMenuDrawer {
public:
    // The drawer is borrowed and may be null. A link without one reports itself closed and on the
    // left edge, and ignores commands.
    void setDrawer(VLDDrawer* target) { drawer = target; }
    std::int32_t vldDrawerState() const override {
        return drawer && drawer->isOpen() ? kVLDDrawerOpen : kVLDDrawerClosed;
    }
    std::int32_t vldDrawerEdge() const override {
        // The menus and the drawer have their own edge constants, so values are translated here
        // and back again in vldOpenDrawerOnEdge. Whatever is not the right edge reads as left.
        return drawer && drawer->vldDrawerEdge() == VLDDrawer::kEdgeRight ? kVLDDrawerEdgeRight
                                                                          : kVLDDrawerEdgeLeft;
    }
    void vldOpenDrawerOnEdge(std::int32_t edge) override {
        // As when reading, only the right edge is tested for, and any other value opens the drawer
        // on the left.
        if (drawer)
            drawer->vldOpenDrawerOnEdge(edge == kVLDDrawerEdgeRight ? VLDDrawer::kEdgeRight
                                                                    : VLDDrawer::kEdgeLeft);
    }
    void vldCloseDrawer() override {
        if (drawer)
            drawer->vldCloseDrawer();
    }

private:
    VLDDrawer* drawer = nullptr;
};

// The main window's drawing view as the menus see it. The preparations of the Select All title, the panel
// list and the drawer edges are the application's own (VLDAppMenus), so the view prepares nothing there.
class ViewLink : public VLDMenuView {
public:
    // The view is borrowed and may be null. Commands and preparations then do nothing, and
    // yes-or-no queries answer no.
    void setView(VLDDocumentView* target) { view = target; }

    void prepareMenus() override { call(&ViewMenuState::prepareMenus); }
    void prepareInteractiveCheckMarks() override { call(&ViewMenuState::prepareInteractiveCheckMarks); }
    void prepareCloakCheckmarks() override { call(&ViewMenuState::prepareCloakCheckmarks); }
    void prepareCloakLayerVerticesSubmenu() override {
        call(&ViewMenuState::prepareCloakLayerVerticesSubmenu);
    }
    void prepareCloakLayerGuidelinesSubmenu() override {
        call(&ViewMenuState::prepareCloakLayerGuidelinesSubmenu);
    }
    void prepareOutlineLayersSubmenu() override { call(&ViewMenuState::prepareOutlineLayersSubmenu); }
    void prepareValidateText() override { call(&ViewMenuState::prepareValidateText); }
    void prepareParagraphAlignCheckMarks() override { call(&ViewMenuState::prepareParagraphAlignCheckMarks); }
    void prepareBoldAndItalicCheckMarks() override { call(&ViewMenuState::prepareBoldAndItalicCheckMarks); }
    void prepareSelectAllMenu() override {}
    void prepareGridCheckMarks() override { call(&ViewMenuState::prepareGridCheckMarks); }
    void prepareLockCheckMarks() override { call(&ViewMenuState::prepareLockCheckMarks); }
    void prepareGroupEditCheckmarks() override { call(&ViewMenuState::prepareGroupEditCheckmarks); }
    void preparePaletteToFrontSubmenu() override {}
    void prepareDrawersMenus() override {}
    void prepareFreeTransformOnOffMenu() override { call(&ViewMenuState::prepareFreeTransformOnOffMenu); }
    void prepareImagesMenu() override { call(&ViewMenuState::prepareImagesMenu); }
    // Without a view the answer is false and the item is disabled; the validator is not reached.
    bool textValidateMenuItem(const platform::MenuItem& item) override {
        return view && MenuValidation::textValidateMenuItem(*view, item);
    }

    // No view gives the same empty list as an empty selection, so callers need no separate check.
    std::vector<platform::Ref<VLDGraphic>> selectedGraphics() const override {
        return view ? view->selectedGraphics() : std::vector<platform::Ref<VLDGraphic>>();
    }
    void resetToolSelection() override {
        if (view)
            view->resetToolSelection();
    }

    bool graphicCanGoInteractive(const VLDGraphic& graphic) override {
        return view && InteractiveCommands::graphicCanGoInteractive(*view, graphic);
    }
    bool interactiveCanGoScale(const VLDGraphic&) override { return false; }
    bool graphicCanGoInteractiveFreeTransform(const VLDGraphic& graphic) override {
        return view && InteractiveCommands::graphicCanGoInteractiveFreeTransform(*view, graphic);
    }
    bool graphicCanGoInteractivePivot(const VLDGraphic& graphic) override {
        return view && InteractiveCommands::graphicCanGoInteractivePivot(*view, graphic);
    }
    VLDInteractiveFacts interactiveFacts(const VLDGraphic&) const override { return {}; }

    bool canFillet() override { return view && PathCommands::canFillet(*view); }
    // With a view, the text is formatted for that view. Without one, the bare radius is written in
    // the general number format, which drops trailing zeros: 2.50 becomes 2.5 and 3.0 becomes 3.
    std::string filletDisplayString(const VLDFillet& fillet) override {
        return view ? PathCommands::filletDisplayString(*view, fillet)
                    : fmt::format("{:g}", fillet.radiusFillet());
    }
    void performFillet(const VLDFillet& fillet) override {
        if (view)
            PathCommands(*view).performFillet(fillet);
    }

    // The view's repeatable commands are its menu commands: performed by action name as their items are.
    void performRepeatAction(std::string_view action) override {
        // Both a view and an installed router are needed; if either is absent, the repeat is
        // dropped silently.
        platform::MenuActionRouter* router = platform::Menu::actionRouter();
        if (!view || !router)
            return;
        // A temporary item with an empty title, made only to carry the action name to the router;
        // it is not added to a menu.
        platform::MenuItem item{std::string()};
        item.setActionName(std::string(action));
        router->performAction(item);
    }
    // The enable queries the view's repeatable commands log, answered by the view's validators; an
    // unknown one gets no answer, so Repeat stays disabled.
    void repeatActionEnabled(std::string_view enableQuery, std::vector<bool>& answers) override {
        using Validator = void (*)(const VLDDocumentView&, std::vector<bool>*);
        // Pairs a query name with its validator. The validators share one signature and are called
        // without an object, so plain function pointers are enough.
        struct Query {
            std::string_view name;
            Validator validator;
        };
        // A new repeatable command needs a row here, or Repeat stays disabled for it. The names
        // include the trailing colon and must equal the logged query exactly.
        static constexpr Query kQueries[] = {
            {"reversePathMenuActionEnabled:", &PathCommands::reversePathMenuActionEnabled},
            {"doubleVerticesMenuActionEnabled:", &PathCommands::doubleVerticesMenuActionEnabled},
            {"halveVerticesMenuActionEnabled:", &PathCommands::halveVerticesMenuActionEnabled},
            {"shapeMenuActionEnabled:", &PathCommands::shapeMenuActionEnabled},
            {"filletRepeatMenuActionEnabled:", &PathCommands::filletRepeatMenuActionEnabled},
            {"convertRepeatMenuActionEnabled:", &ConvertCommands::convertRepeatMenuActionEnabled},
            {"combineMenuActionEnabled:", &CombineCommands::combineMenuActionEnabled},
            {"differenceMenuActionEnabled:", &CombineCommands::differenceMenuActionEnabled},
            {"convertToBezierWeldRepeatMenuActionEnabled:",
             &CombineCommands::convertToBezierWeldRepeatMenuActionEnabled},
            {"convertToBezierJoinRepeatMenuActionEnabled:",
             &ConvertCommands::convertToBezierJoinRepeatMenuActionEnabled},
            {"extendMenuActionEnabled:", &PathCommands::extendMenuActionEnabled},
            {"sendFrontMenuActionEnabled:", &StackingCommands::sendFrontMenuActionEnabled},
            {"sendBackMenuActionEnabled:", &StackingCommands::sendBackMenuActionEnabled},
            {"sendForwardMenuActionEnabled:", &StackingCommands::sendForwardMenuActionEnabled},
            {"sendBackwardMenuActionEnabled:", &StackingCommands::sendBackwardMenuActionEnabled},
            {"sendSelectionFrontMenuActionEnabled:", &StackingCommands::sendSelectionFrontMenuActionEnabled},
            {"sendSelectionBackMenuActionEnabled:", &StackingCommands::sendSelectionBackMenuActionEnabled},
            {"sendSelectionForwardMenuActionEnabled:",
             &StackingCommands::sendSelectionForwardMenuActionEnabled},
            {"sendSelectionBackwardMenuActionEnabled:",
             &StackingCommands::sendSelectionBackwardMenuActionEnabled},
            {"reverseOrderMenuActionEnabled:", &StackingCommands::reverseOrderMenuActionEnabled},
            {"instantAlphaMenuActionEnabled:", &InstantAlphaCommands::instantAlphaMenuActionEnabled},
            {"abstractFillMenuActionEnabled:", &AbstractFillCommands::abstractFillMenuActionEnabled},
            {"pasteSpecialStyleMenuActionEnabled:",
             &PasteSpecialCommands::pasteSpecialStyleMenuActionEnabled},
            {"pasteSpecialArrowsMenuActionEnabled:",
             &PasteSpecialCommands::pasteSpecialArrowsMenuActionEnabled},
            {"pasteSpecialDashesMenuActionEnabled:",
             &PasteSpecialCommands::pasteSpecialDashesMenuActionEnabled},
            {"pasteSpecialShadeMenuActionEnabled:",
             &PasteSpecialCommands::pasteSpecialShadeMenuActionEnabled},
            {"pasteSpecialPatternMenuActionEnabled:",
             &PasteSpecialCommands::pasteSpecialPatternMenuActionEnabled},
            {"pasteSpecialShadowMenuActionEnabled:",
             &PasteSpecialCommands::pasteSpecialShadowMenuActionEnabled},
            {"pasteSpecialHatchMenuActionEnabled:",
             &PasteSpecialCommands::pasteSpecialHatchMenuActionEnabled},
            {"pasteSpecialCrossOverMenuActionEnabled:",
             &PasteSpecialCommands::pasteSpecialCrossOverMenuActionEnabled},
            {"pasteSpecialBrushMenuActionEnabled:",
             &PasteSpecialCommands::pasteSpecialBrushMenuActionEnabled},
            {"pasteSpecialAnnotationMenuActionEnabled:",
             &PasteSpecialCommands::pasteSpecialAnnotationMenuActionEnabled},
            {"pasteSpecialDimensionMenuActionEnabled:",
             &PasteSpecialCommands::pasteSpecialDimensionMenuActionEnabled}};
        // Leaves the answers untouched, which is the same outcome as for an unknown query.
        if (!view)
            return;
        for (const Query& query : kQueries) {
            // Compares the text in table order and stops at the first match. For example,
            // "extendMenuActionEnabled:" passes over ten rows and calls
            // PathCommands::extendMenuActionEnabled, while the same name without its colon matches
            // nothing.
            if (query.name == enableQuery) {
                // The validator gets the caller's own vector, so its answer needs no copying back.
                query.validator(*view, &answers);
                return;
            }
        }
    }

private:
    // Takes the preparation as a member pointer, so that the null check is written once for all of
    // them. The menu state is fetched from the view at the time of the call and so belongs to the
    // view set last.
    void call(void (ViewMenuState::*prepare)()) {
        if (view)
            (view->menuState().*prepare)();
    }

    // Not owned; replaced whenever the window link is pointed at a controller.
    VLDDocumentView* view = nullptr;
};

} // namespace

// The main window's controller as the menus see it; pointed at the controller each time it is asked for.
class VLDDrawingMenuBridge::WindowLink : public VLDMenuWindow {
public:
    // Retargets the controller, the view and both drawers together, so that they belong to the
    // same window. Null clears them all. The methods below that use the controller must not be
    // called then, which is why menuWindowFor returns null instead of the link in that case.
    void setController(VLDDocumentWindowController* target) {
        controller = target;
        view.setView(target ? target->documentView() : nullptr);
        layers.setDrawer(target ? target->layersDrawer() : nullptr);
        details.setDrawer(target ? target->gDetailsDrawer() : nullptr);
    }

    // Drawing windows of other kinds derive from the drawing window controller; the main drawing's
    // commands serve only the plain one.
    bool isPlainDocumentController() const override {
        // Applied to the object and not to the pointer, typeid gives the real class of the
        // controller. A window of a derived class therefore answers false, where a dynamic_cast
        // would have succeeded.
        return typeid(*controller) == typeid(VLDDocumentWindowController);
    }
    VLDDocument* document() const override { return controller->graphicDocument(); }
    // Null when the window has no view, so callers can tell that case from a view that is present.
    // The cast is needed because the method is const while the interface hands out a modifiable
    // view; the link itself is not a const object.
    VLDMenuView* graphicView() const override {
        return controller->documentView() ? const_cast<ViewLink*>(&view) : nullptr;
    }

    bool hasToolbar() const override { return controller->toolbar() != nullptr; }
    bool isToolbarVisible() const override { return controller->isToolbarVisible(); }
    void setToolbarVisible(bool visible) override { controller->setToolbarVisible(visible); }
    void runToolbarCustomizationPalette() override {
        // A window without a toolbar ignores the command.
        if (VLDWindowToolbar* toolbar = controller->toolbar())
            toolbar->runCustomizationPalette();
    }
    bool hasAttributeViewController() const override {
        return controller->attributeViewController() != nullptr;
    }
    bool attributesBarVisible() const override { return controller->attributesBarVisible(); }
    void syncAttributesBar() override {
        // The bar may not exist yet, in which case there is nothing to bring up to date.
        if (WindowAttributeBar* bar = controller->attributeViewController())
            bar->syncAttributesBar();
    }
    void setAttributesBarOn() override { controller->setAttributesBarOn(); }
    void setRulerOn() override { controller->setRulerOn(); }
    void fixMainMenu() override { controller->fixMainMenu(); }

    // Never null, even when the window has no such drawer: the link is returned all the same and
    // reads as closed. A null test by the caller therefore says nothing about the drawer itself.
    VLDMenuDrawer* layersDrawer() const override { return const_cast<DrawerLink*>(&layers); }
    VLDMenuDrawer* graphicDetailsDrawer() const override { return const_cast<DrawerLink*>(&details); }
    // Sent to the controller and not to the drawer link, because the controller's command also
    // closes a drawer that is open, while the link's vldOpenDrawerOnEdge opens it on a given edge.
    void openLayersDrawer() override { controller->openLayersDrawer(); }
    void openGDetailsDrawer() override { controller->openGDetailsDrawer(); }

private:
    // Not owned, and null until setController is first given a window.
    VLDDocumentWindowController* controller = nullptr;
    // These links are members, so the pointers handed out for them stay valid as long as the
    // window link does, although what they point at changes.
    ViewLink view;
    DrawerLink layers;
    DrawerLink details;
};

// Sets up both directions: the menus get a way to ask for the main window, and the windows get
// this bridge as their menu bar.
VLDDrawingMenuBridge::VLDDrawingMenuBridge(VLDAppMenus& appMenus)
    : menus(appMenus), link(std::make_unique<WindowLink>()) {
    // Runs at each request, so it follows changes of the main window. The cast gives null when the
    // main controller is not a drawing window controller, and the menus then see no main window.
    // The function captures this bridge, so it must be cleared before the bridge goes away.
    menus.setMainWindowSource([this] {
        return menuWindowFor(
            dynamic_cast<VLDDocumentWindowController*>(VLDAppDelegate::mainWindowDocumentController()));
    });
    installWindowMenuBar(this);
}

VLDDrawingMenuBridge::~VLDDrawingMenuBridge() {
    // Another menu bar may have been installed since, so the registration is removed only if it is
    // still this bridge's.
    if (windowMenuBar() == this)
        installWindowMenuBar(nullptr);
    // The source refers to this bridge and must not be called after it is destroyed.
    menus.setMainWindowSource({});
}

// Each call returns the same object, which the bridge owns. If it is called for window A and then
// for window B, the pointer obtained for A speaks for B from then on.
VLDMenuWindow* VLDDrawingMenuBridge::menuWindowFor(VLDDocumentWindowController* controller) {
    // Done for null as well, so that the links do not go on pointing at the previous window.
    link->setController(controller);
    return controller ? link.get() : nullptr;
}

// Works on the window that is passed in, not on the links, so the shared links are not retargeted.
// Titles name what the command will do next: a visible toolbar gives "Hide Toolbar", a hidden one
// "Show Toolbar".
void VLDDrawingMenuBridge::fixMainMenu(const VLDDocumentWindowController& controller) {
    const VLDDocument* document = controller.graphicDocument();
    // Stays null without a document or page settings. The rulers item is then unchecked and the
    // attributes item reads "Show Attributes".
    const VLDPagesSpec* pages = document ? document->pagesSpec().get() : nullptr;
    VLDAppMenus::setState(kLayersDrawerItemTag, controller.layersDrawer()->isOpen());
    VLDAppMenus::setState(kGraphicDetailsDrawerItemTag, controller.gDetailsDrawer()->isOpen());
    VLDAppMenus::setState(kRulersItemTag, pages && pages->displayRulers());
    // Retitling also names the menu that holds the item, which the check marks above do without.
    VLDAppMenus::retitle(kToggleToolbarItemTag,
                         controller.isToolbarVisible() ? "Hide Toolbar" : "Show Toolbar", kViewMenuTag);
    VLDAppMenus::retitle(kToggleAttributesItemTag,
                         pages && pages->displayAttributesBar() ? "Hide Attributes" : "Show Attributes",
                         kViewMenuTag);
}

// The calling window is not passed on; the menus have the source set in the constructor for
// finding the main window.
void VLDDrawingMenuBridge::callMenuPrepare(VLDDocumentWindowController&) {
    menus.prepareMenus();
}
