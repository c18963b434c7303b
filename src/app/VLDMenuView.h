#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class VLDFillet;
class VLDGraphic;
namespace platform {
class MenuItem;
} // namespace platform

// What the interactive key equivalents ask about a selected graphic: which of the interactive transform
// groups, image or text classes (or their subclasses) it is.
struct VLDInteractiveFacts {
    bool interactive = false;
    bool freeTransformInteractive = false;
    bool pivotInteractive = false;
    bool image = false;
    bool textArea = false;
    // A free-transform interactive whose transform exists and is not the identity.
    bool transformIsNotIdentity = false;
};

// What the menus of the application ask of the main drawing's view: its own menu preparations, its
// selection, its predicates for the interactive commands, fillets and repeatable commands. The canvas
// implements it; tests use fakes. Main thread only.
class VLDMenuView {
public:
    virtual ~VLDMenuView() = default;

    // The check marks and titles of the view's own items.
    virtual void prepareMenus() = 0;
    // Preparations of one submenu each, from the drawing's state.
    virtual void prepareInteractiveCheckMarks() = 0;
    virtual void prepareCloakCheckmarks() = 0;
    virtual void prepareCloakLayerVerticesSubmenu() = 0;
    virtual void prepareCloakLayerGuidelinesSubmenu() = 0;
    virtual void prepareOutlineLayersSubmenu() = 0;
    virtual void prepareValidateText() = 0;
    virtual void prepareParagraphAlignCheckMarks() = 0;
    virtual void prepareBoldAndItalicCheckMarks() = 0;
    virtual void prepareSelectAllMenu() = 0;
    virtual void prepareGridCheckMarks() = 0;
    virtual void prepareLockCheckMarks() = 0;
    virtual void prepareGroupEditCheckmarks() = 0;
    virtual void preparePaletteToFrontSubmenu() = 0;
    virtual void prepareDrawersMenus() = 0;
    virtual void prepareFreeTransformOnOffMenu() = 0;
    virtual void prepareImagesMenu() = 0;
    // Whether a text item can act on the current text; after prepareValidateText.
    virtual bool textValidateMenuItem(const platform::MenuItem& item) = 0;

    // The selected graphics in selection order.
    virtual std::vector<platform::Ref<VLDGraphic>> selectedGraphics() const = 0;
    virtual void resetToolSelection() = 0;

    // The interactive commands' predicates.
    virtual bool graphicCanGoInteractive(const VLDGraphic& graphic) = 0;
    virtual bool interactiveCanGoScale(const VLDGraphic& interactive) = 0;
    virtual bool graphicCanGoInteractiveFreeTransform(const VLDGraphic& graphic) = 0;
    virtual bool graphicCanGoInteractivePivot(const VLDGraphic& graphic) = 0;
    virtual VLDInteractiveFacts interactiveFacts(const VLDGraphic& graphic) const = 0;

    // Fillets: whether the selection can take one, the menu title of a remembered setting, applying it.
    virtual bool canFillet() = 0;
    virtual std::string filletDisplayString(const VLDFillet& fillet) = 0;
    virtual void performFillet(const VLDFillet& fillet) = 0;

    // Repeatable commands by action name ("sendForward:"): performing one, and its enable query, which
    // appends one boolean to answers (a faulty query may append none or several).
    virtual void performRepeatAction(std::string_view action) = 0;
    virtual void repeatActionEnabled(std::string_view enableQuery, std::vector<bool>& answers) = 0;
};
