// The element items a library shows in the application menus.
#include "library/VLDLib.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/PasteCommands.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibPalette.h"
#include "model/VLDGraphic.h"

using platform::PlistValue;
using platform::Ref;

namespace {

// The graphic an element puts into a drawing: its own, a new one of a creation tool's class, none for
// an arrange tool.
Ref<VLDGraphic> menuGraphicOfElement(const VLDLibElement& element) {
    if (const auto* graphic = dynamic_cast<const VLDLibGraphicElement*>(&element))
        return Ref<VLDGraphic>::retaining(graphic->graphicElement());
    if (const auto* tool = dynamic_cast<const VLDLibCreateToolElement*>(&element))
        return tool->graphicElement();
    return nullptr;
}

} // namespace

bool VLDLib::validateLibMenuItem(std::size_t index) const {
    const VLDDocumentView* view = VLDLibPalette::frontDrawingView();
    if (!view || index >= collection->count())
        return false;
    const VLDLibElement* element = collection->libElementAtIndex(index);
    return element && (!element->propertiesOnlyTransfer() || !view->selectedGraphics().empty());
}

void VLDLib::libMenuMainHit(std::size_t index) const {
    VLDDocumentView* view = VLDLibPalette::frontDrawingView();
    if (!view || index >= collection->count())
        return;
    const VLDLibElement* element = collection->libElementAtIndex(index);
    const Ref<VLDGraphic> graphic = element ? menuGraphicOfElement(*element) : nullptr;
    if (!graphic)
        return;
    graphic->setNameGraphic(element->nameElement());
    PasteCommands(*view).addGraphicsWithArrayOfPropertyLists(PlistValue::dictionary(
        {{"GraphicsList", PlistValue::array({graphic->propertyListRepresentation()})}}));
}
