#include "library/VLDLibElement.h"

#include <algorithm>
#include <charconv>
#include <iterator>

using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kClassElementKey = "ClassElement";
constexpr std::string_view kNameElementKey = "NameElement";
constexpr std::string_view kButtonTagKey = "ButtonTag";
// The element classes whose graphics and tools other parts rebuild; here they are plain elements.
constexpr std::string_view kOtherElementClasses[] = {"VLDLibGraphicElement", "VLDLibCreateToolElement",
                                                     "VLDLibCollectionElement"};

} // namespace

Ref<VLDLibElement> VLDLibElement::elementLibWithPropertyListRepresentation(const PlistValue& list,
                                                                           VLDArchiveStore*) {
    const std::string* className = list.isDictionary() ? list[kClassElementKey].asString() : nullptr;
    if (className == nullptr)
        return nullptr;
    Ref<VLDLibElement> element;
    if (*className == VLDLibArrangeToolElement::kClassName) {
        element = platform::make<VLDLibArrangeToolElement>();
    } else if (*className == kClassName ||
               std::find(std::begin(kOtherElementClasses), std::end(kOtherElementClasses), *className) !=
                   std::end(kOtherElementClasses)) {
        element = platform::make<VLDLibElement>();
    } else {
        return nullptr;
    }
    element->loadPropertyListRepresentation(list);
    return element;
}

void VLDLibElement::loadPropertyListRepresentation(const PlistValue& list) {
    if (const std::string* stored = list[kNameElementKey].asString())
        name = *stored;
}

void VLDLibArrangeToolElement::loadPropertyListRepresentation(const PlistValue& list) {
    VLDLibElement::loadPropertyListRepresentation(list);
    // A missing or unreadable tag reads as 0, as a decimal string's integer value would.
    buttonTag = 0;
    if (const std::string* text = list[kButtonTagKey].asString())
        std::from_chars(text->data(), text->data() + text->size(), buttonTag);
}
