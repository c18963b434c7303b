#include "library/VLDLibCollectionElement.h"

#include <algorithm>

using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kLibElementsKey = "LibElements";

} // namespace

VLDLibElement* VLDLibCollectionElement::libElementAtIndex(std::size_t index) const {
    return index < elements.size() ? elements[index].get() : nullptr;
}

void VLDLibCollectionElement::addLibElement(Ref<VLDLibElement> element) {
    insertLibElement(std::move(element), elements.size());
}

void VLDLibCollectionElement::insertLibElement(Ref<VLDLibElement> element, std::size_t index) {
    if (!element)
        return;
    elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(std::min(index, elements.size())),
                    std::move(element));
}

std::vector<Ref<VLDLibElement>>
VLDLibCollectionElement::libraryElementsWithElementSet(const std::set<std::size_t>& set) const {
    std::vector<Ref<VLDLibElement>> found;
    for (const std::size_t index : set)
        if (index < elements.size())
            found.push_back(elements[index]);
    return found;
}

void VLDLibCollectionElement::removeElements(const std::set<std::size_t>& set) {
    // From the back, so the indexes still to go keep naming their members.
    for (auto index = set.rbegin(); index != set.rend(); ++index)
        removeLibElementAtIndex(*index);
}

void VLDLibCollectionElement::removeLibElementAtIndex(std::size_t index) {
    if (index < elements.size())
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(index));
}

void VLDLibCollectionElement::loadElementNames(std::vector<std::string>* names) const {
    for (const Ref<VLDLibElement>& element : elements)
        element->loadElementNames(names);
}

void VLDLibCollectionElement::setArchiveStoreRef(VLDArchiveStore* store) {
    for (const Ref<VLDLibElement>& element : elements)
        element->setArchiveStoreRef(store);
    VLDLibElement::setArchiveStoreRef(store);
}

PlistValue VLDLibCollectionElement::propertyListRepresentation() const {
    PlistValue dictionary = VLDLibElement::propertyListRepresentation();
    PlistArray members;
    for (const Ref<VLDLibElement>& element : elements)
        members.push_back(element->propertyListRepresentation());
    dictionary.set(platform::PlistKey::constant(kLibElementsKey), PlistValue::array(std::move(members)));
    return dictionary;
}

void VLDLibCollectionElement::loadPropertyListRepresentation(const PlistValue& list) {
    const PlistArray* members = list[kLibElementsKey].asArray();
    if (members == nullptr)
        return;
    for (const PlistValue& member : *members)
        // Entries that make no element are skipped: the collection never holds an empty one.
        addLibElement(elementLibWithPropertyListRepresentation(member, archiveStoreRef()));
}
