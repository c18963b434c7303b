#include "library/VLDLibPresentationView.h"

#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibPalette.h"
#include "model/VLDGraphic.h"

#include <algorithm>

using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kGraphicsListKey = "GraphicsList";
constexpr std::string_view kActionToolKey = "VLDActionTool";

} // namespace

VLDLibPresentationView::~VLDLibPresentationView() = default;

VLDLib* VLDLibPresentationView::library() const {
    return palette ? &palette->vldLib() : nullptr;
}

VLDLibCollectionElement* VLDLibPresentationView::collection() const {
    VLDLib* lib = library();
    return lib ? &lib->libCollectionElement() : nullptr;
}

void VLDLibPresentationView::syncPresentationView(bool) {
    if (palette)
        palette->libraryChanged();
}

bool VLDLibPresentationView::propertiesOnlyTransfer() {
    const VLDLibElement* focus = focusElement();
    return focus && focus->propertiesOnlyTransfer();
}

void VLDLibPresentationView::libraryDidChange(bool markChanged) const {
    if (!palette)
        return;
    if (markChanged)
        palette->updateChangeCount();
    palette->libraryViewSelectionDidChange();
}

PlistValue VLDLibPresentationView::dictionaryWithIndexSet(const IndexSet& set) const {
    const VLDLibCollectionElement* elements = collection();
    if (!elements || set.empty())
        return {};
    const std::vector<Ref<VLDLibElement>> chosen = elements->libraryElementsWithElementSet(set);
    if (chosen.empty())
        return {};
    PlistArray graphics;
    PlistValue actionTool;
    for (const Ref<VLDLibElement>& element : chosen) {
        const auto* graphicElement = dynamic_cast<const VLDLibGraphicElement*>(element.get());
        VLDGraphic* graphic = graphicElement ? graphicElement->graphicElement() : nullptr;
        if (!graphic) {
            actionTool = element->propertyListRepresentation();
            continue;
        }
        graphic->setNameGraphic(element->nameElement());
        PlistValue list = graphic->propertyListRepresentation();
        if (const VLDGraphic* icon = element->iconLibElement())
            list.set(std::string(kButtonIconKey), icon->propertyListRepresentation());
        if (const VLDGraphic* picture = graphicElement->graphicIconImage())
            list.set(std::string(kGraphicIconKey), picture->propertyListRepresentation());
        graphics.push_back(std::move(list));
    }
    // An element without a graphic is an action: it travels alone.
    if (!actionTool.isNull())
        return PlistValue::dictionary({{std::string(kActionToolKey), actionTool}});
    return PlistValue::dictionary({{std::string(kGraphicsListKey), PlistValue::array(std::move(graphics))}});
}

Ref<VLDGraphic> VLDLibPresentationView::iconImageWithArrayOfIconImages(const PlistArray& icons,
                                                                       const std::string& tag) {
    for (const PlistValue& entry : icons)
        if (entry[kIconTagKey].stringValue() == tag) {
            const PlistValue picture = entry[kIconImageKey];
            return picture.isDictionary()
                       ? VLDGraphic::graphicWithPropertyListRepresentation(picture, nullptr)
                       : nullptr;
        }
    return nullptr;
}

Ref<VLDLibElement>
VLDLibPresentationView::elementWithPropertyList(const PlistValue& list, const PlistArray& icons,
                                                VLDArchiveStore* store,
                                                const std::optional<std::string>& keptName) const {
    if (!list.isDictionary())
        return nullptr;
    const Ref<VLDGraphic> graphic = VLDGraphic::graphicWithPropertyListRepresentation(list, store);
    if (!graphic)
        return nullptr;
    Ref<VLDGraphic> picture;
    if (const PlistValue stored = list[kGraphicIconKey]; stored.isDictionary())
        picture = VLDGraphic::graphicWithPropertyListRepresentation(stored, store);
    else if (graphic->requiresImageIcon())
        picture = iconImageWithArrayOfIconImages(icons, graphic->graphicTagString());
    std::string name;
    if (keptName)
        name = *keptName;
    else
        name = library()->acceptableElementNameWithinNameStr(
            graphic->nameGraphic().value_or(graphic->graphicTypeNameForMenu()));
    const Ref<VLDLibGraphicElement> element =
        VLDLibGraphicElement::withGraphic(graphic, std::move(name), std::move(picture));
    if (const PlistValue icon = list[kButtonIconKey]; icon.isDictionary())
        element->setIconLibElement(VLDGraphic::graphicWithPropertyListRepresentation(icon, store));
    return element;
}

void VLDLibPresentationView::pasteGraphicsWithArrayOfPropertyLists(const PlistArray& lists,
                                                                   const PlistArray& icons, std::size_t index,
                                                                   VLDArchiveStore* store) {
    VLDLibCollectionElement* elements = collection();
    if (!elements || lists.empty())
        return;
    if (index == kNotFound)
        index = elements->count();
    for (const PlistValue& list : lists) {
        const Ref<VLDLibElement> element = elementWithPropertyList(list, icons, store, std::nullopt);
        if (!element)
            continue;
        elements->insertLibElement(element, index);
        numberOfLibElementsChanged();
        selectLibElement(std::min(index, elements->count() - 1));
    }
    libraryDidChange(true);
}

void VLDLibPresentationView::replaceGraphicWithArrayOfPropertyLists(const PlistArray& lists,
                                                                    const PlistArray& icons,
                                                                    VLDArchiveStore* store) {
    VLDLibCollectionElement* elements = collection();
    const IndexSet selected = selectedCollectionIndices();
    if (!elements || lists.empty() || selected.empty())
        return;
    const std::size_t at = *selected.begin();
    const auto* old = dynamic_cast<const VLDLibGraphicElement*>(elements->libElementAtIndex(at));
    if (!old)
        return;
    if (const Ref<VLDLibElement> element =
            elementWithPropertyList(lists.front(), icons, store, old->nameElement())) {
        elements->removeLibElementAtIndex(at);
        elements->insertLibElement(element, at);
    }
    libraryDidChange(true);
}

std::pair<std::size_t, std::size_t> VLDLibPresentationView::moveElementsWithSet(const IndexSet& set,
                                                                                std::size_t target) {
    VLDLibCollectionElement* elements = collection();
    if (!elements || set.empty() || elements->count() == 0)
        return {0, 0};
    target = std::min(target, elements->count() - 1);
    std::vector<Ref<VLDLibElement>> moving;
    for (auto index = set.rbegin(); index != set.rend(); ++index)
        if (VLDLibElement* element = elements->libElementAtIndex(*index)) {
            moving.push_back(Ref<VLDLibElement>::retaining(element));
            elements->removeLibElementAtIndex(*index);
        }
    target = std::min(target, elements->count());
    // Each goes in front of the one inserted before it, which restores their order.
    for (const Ref<VLDLibElement>& element : moving)
        elements->insertLibElement(element, target);
    libraryDidChange(true);
    return {target, moving.size()};
}

std::pair<std::size_t, std::size_t> VLDLibPresentationView::moveSelectedElementsToIndex(std::size_t target) {
    const VLDLibCollectionElement* elements = collection();
    if (!elements || elements->count() == 0)
        return {0, 0};
    return moveElementsWithSet(selectedCollectionIndices(), target);
}
