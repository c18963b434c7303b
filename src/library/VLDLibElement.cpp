#include "library/VLDLibElement.h"

#include "attributes/VLDImageExt.h"
#include "attributes/VLDTransfer.h"
#include "foundation/HookSlot.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "images/VLDImage.h"
#include "library/LibraryArrangeHooks.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDToolDictionary.h"
#include "model/VLDGraphic.h"
#include "text/VLDTextBubble.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <atomic>

#include <charconv>

using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kClassElementKey = "ClassElement";
constexpr std::string_view kNameElementKey = "NameElement";
constexpr std::string_view kIconElementKey = "IconElement";
constexpr std::string_view kGraphicElementKey = "GraphicElement";
constexpr std::string_view kClassStringKey = "ClassString";
constexpr std::string_view kButtonTagKey = "ButtonTag";
constexpr std::string_view kGraphicIconImageKey = "GraphicIconImage";
// Only pictures written by image graphics of the current form carry this key; older ones are not read.
constexpr std::string_view kImageVersionMarkKey = "PostSnowLeopardChangesImage";

constexpr std::string_view kToolClassKey = "ToolClass";
constexpr std::string_view kToolIconKey = "ToolIcon";
constexpr std::string_view kToolTagKey = "ToolTag";

HookSlot<const LibraryArrangeHooks> installedArrangeHooks;

// The tool's button picture as an image graphic at its origin, one point a pixel so that it shows as
// sharp as on the palette; null without a readable picture.
Ref<VLDGraphic> toolIconGraphic(const PlistValue& tool) {
    const platform::PlistDictionary* entries = tool.asDictionary();
    const Ref<platform::Image> image = entries ? toolDictionaryImage(*entries, kToolIconKey) : nullptr;
    if (!image)
        return nullptr;
    if (const Ref<platform::BitmapImageRep> bitmap = bestBitmapImageRep(*image))
        image->setSize(
            {static_cast<double>(bitmap->pixelsWide()), static_cast<double>(bitmap->pixelsHigh())});
    const Ref<VLDImage> icon = platform::make<VLDImage>();
    icon->setImagePoint({0, 0});
    icon->setImage(image);
    return icon;
}

Ref<VLDLibElement> makeElementOfClass(std::string_view className) {
    if (className == VLDLibGraphicElement::kClassName)
        return platform::make<VLDLibGraphicElement>();
    if (className == VLDLibCreateToolElement::kClassName)
        return platform::make<VLDLibCreateToolElement>();
    if (className == VLDLibArrangeToolElement::kClassName)
        return platform::make<VLDLibArrangeToolElement>();
    if (className == VLDLibCollectionElement::kClassName)
        return platform::make<VLDLibCollectionElement>();
    if (className == VLDLibElement::kClassName)
        return platform::make<VLDLibElement>();
    return nullptr;
}

} // namespace

VLDLibElement::VLDLibElement() : button(platform::make<platform::BezierPath>()) {}

VLDLibElement::~VLDLibElement() = default;

Ref<VLDLibElement> VLDLibElement::elementLibWithPropertyListRepresentation(const PlistValue& list,
                                                                           VLDArchiveStore* store) {
    const std::string* className = list.isDictionary() ? list[kClassElementKey].asString() : nullptr;
    if (className == nullptr)
        return nullptr;
    Ref<VLDLibElement> element = makeElementOfClass(*className);
    if (!element)
        return nullptr;
    element->setArchiveStoreRef(store);
    element->loadPropertyListRepresentation(list);
    element->setArchiveStoreRef(nullptr);
    return element;
}

Ref<VLDLibElement> VLDLibElement::copy() const {
    const Ref<VLDLibElement> element = platform::make<VLDLibElement>();
    copyBaseInto(*element);
    return element;
}

void VLDLibElement::copyBaseInto(VLDLibElement& copy) const {
    copy.name = name;
    copy.icon = icon ? icon->copy() : nullptr;
}

void VLDLibElement::setIconLibElement(Ref<VLDGraphic> graphic) {
    icon = std::move(graphic);
}

void VLDLibElement::loadElementNames(std::vector<std::string>* names) const {
    if (names != nullptr && name)
        names->push_back(*name);
}

PlistValue VLDLibElement::propertyListRepresentation() const {
    PlistValue dictionary = PlistValue::dictionary();
    dictionary.set(platform::PlistKey::constant(kClassElementKey), PlistValue::string(className()));
    if (name)
        dictionary.set(platform::PlistKey::constant(kNameElementKey), PlistValue::string(*name));
    if (icon) {
        // Icons are always written in full, never into the library's shared store.
        icon->setArchiveStoreRef(nullptr);
        dictionary.set(platform::PlistKey::constant(kIconElementKey), icon->propertyListRepresentation());
    }
    return dictionary;
}

void VLDLibElement::loadPropertyListRepresentation(const PlistValue& list) {
    if (const std::string* stored = list[kNameElementKey].asString())
        name = *stored;
    if (const PlistValue& stored = list[kIconElementKey]; stored.isDictionary())
        icon = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
}

VLDLibGraphicElement::VLDLibGraphicElement() = default;

VLDLibGraphicElement::~VLDLibGraphicElement() = default;

Ref<VLDLibGraphicElement> VLDLibGraphicElement::withGraphic(Ref<VLDGraphic> graphic,
                                                            std::optional<std::string> name,
                                                            Ref<VLDGraphic> iconImage) {
    const Ref<VLDLibGraphicElement> element = platform::make<VLDLibGraphicElement>();
    element->setGraphicElement(std::move(graphic));
    element->setNameElement(std::move(name));
    element->setGraphicIconImage(std::move(iconImage));
    return element;
}

Ref<VLDLibElement> VLDLibGraphicElement::copy() const {
    const Ref<VLDLibGraphicElement> element = platform::make<VLDLibGraphicElement>();
    copyBaseInto(*element);
    element->graphic = graphic ? graphic->copy() : nullptr;
    element->iconImage = iconImage ? iconImage->copy() : nullptr;
    return element;
}

void VLDLibGraphicElement::setGraphicIconImage(Ref<VLDGraphic> value) {
    iconImage = std::move(value);
}

bool VLDLibGraphicElement::propertiesOnlyTransfer() const {
    return graphic && graphic->vldTransfer() && graphic->vldTransfer()->propertiesOnlyTransfer();
}

void VLDLibGraphicElement::drawInRect(platform::GraphicsContext& context, const platform::Rect& rect) const {
    if (iconImage)
        iconImage->drawLibRecordInRect(context, rect);
    else if (graphic)
        graphic->drawLibRecordInRect(context, rect);
}

void VLDLibGraphicElement::setGraphicElement(Ref<VLDGraphic> value) {
    graphic = std::move(value);
}

void VLDLibGraphicElement::setArchiveStoreRef(VLDArchiveStore* store) {
    if (graphic)
        graphic->setArchiveStoreRef(store);
    VLDLibElement::setArchiveStoreRef(store);
}

PlistValue VLDLibGraphicElement::propertyListRepresentation() const {
    PlistValue dictionary = VLDLibElement::propertyListRepresentation();
    if (graphic)
        dictionary.set(platform::PlistKey::constant(kGraphicElementKey),
                       graphic->propertyListRepresentation());
    return dictionary;
}

void VLDLibGraphicElement::loadPropertyListRepresentation(const PlistValue& list) {
    if (const PlistValue& stored = list[kGraphicElementKey]; stored.isDictionary())
        graphic = VLDGraphic::graphicWithPropertyListRepresentation(stored, archiveStoreRef());
    if (const PlistValue& stored = list[kGraphicIconImageKey];
        stored.isDictionary() && !stored[kImageVersionMarkKey].isNull())
        iconImage = VLDGraphic::graphicWithPropertyListRepresentation(stored, archiveStoreRef());
    VLDLibElement::loadPropertyListRepresentation(list);
}

Ref<VLDLibElement> VLDLibCreateToolElement::copy() const {
    const Ref<VLDLibCreateToolElement> element = platform::make<VLDLibCreateToolElement>();
    copyBaseInto(*element);
    element->classString = classString;
    return element;
}

Ref<VLDLibCreateToolElement> VLDLibCreateToolElement::initWithCreateToolDictionary(const PlistValue& tool) {
    const Ref<VLDLibCreateToolElement> element = platform::make<VLDLibCreateToolElement>();
    element->setIconLibElement(toolIconGraphic(tool));
    if (const std::string* className = tool[kToolClassKey].asString()) {
        element->classString = *className;
        element->setNameElement(typeNameOfGraphicClass(*className));
    }
    return element;
}

Ref<VLDGraphic> VLDLibCreateToolElement::graphicElement() const {
    if (!classString)
        return nullptr;
    const Ref<VLDGraphic> graphic =
        platform::refCast<VLDGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(*classString));
    if (!graphic)
        return nullptr;
    const Ref<VLDTransfer> transfer = VLDTransfer::defaultGraphicTransfer();
    if (dynamic_cast<const VLDTextBubble*>(graphic.get())) {
        // A bubble placed from a library takes the look of the drawing it lands in.
        VLDTransfer::Settings settings = transfer->settings();
        settings.fillColorScopeTransfer = true;
        settings.lineStyleScopeTransfer = true;
        settings.colorAndStyleScopeTransfer = true;
        settings.gradientScopeTransfer = true;
        settings.patternScopeTransfer = true;
        settings.dashesScopeTransfer = true;
        transfer->setSettings(settings);
    }
    graphic->setVLDTransfer(transfer);
    return graphic;
}

PlistValue VLDLibCreateToolElement::propertyListRepresentation() const {
    PlistValue dictionary = VLDLibElement::propertyListRepresentation();
    if (classString)
        dictionary.set(platform::PlistKey::constant(kClassStringKey), PlistValue::string(*classString));
    return dictionary;
}

void VLDLibCreateToolElement::loadPropertyListRepresentation(const PlistValue& list) {
    if (const std::string* stored = list[kClassStringKey].asString())
        classString = *stored;
    else
        classString.reset();
    VLDLibElement::loadPropertyListRepresentation(list);
}

Ref<VLDLibElement> VLDLibArrangeToolElement::copy() const {
    const Ref<VLDLibArrangeToolElement> element = platform::make<VLDLibArrangeToolElement>();
    copyBaseInto(*element);
    element->buttonTag = buttonTag;
    return element;
}

void installLibraryArrangeHooks(const LibraryArrangeHooks* hooks) {
    installedArrangeHooks.install(hooks);
}

const LibraryArrangeHooks* libraryArrangeHooks() {
    return installedArrangeHooks.installed();
}

Ref<VLDLibArrangeToolElement>
VLDLibArrangeToolElement::initWithArrangeToolDictionary(const PlistValue& tool) {
    const Ref<VLDLibArrangeToolElement> element = platform::make<VLDLibArrangeToolElement>();
    element->setIconLibElement(toolIconGraphic(tool));
    // A number or its decimal text; anything else is tag 0.
    element->buttonTag = tool[kToolTagKey].integerValue();
    if (const LibraryArrangeHooks* hooks = libraryArrangeHooks())
        element->setNameElement(hooks->arrageToolNameWithTag(element->buttonTag));
    return element;
}

PlistValue VLDLibArrangeToolElement::propertyListRepresentation() const {
    PlistValue dictionary = VLDLibElement::propertyListRepresentation();
    dictionary.set(platform::PlistKey::constant(kButtonTagKey),
                   PlistValue::string(std::to_string(buttonTag)));
    return dictionary;
}

std::optional<std::int64_t> VLDLibArrangeToolElement::arrangeButtonTagOfPropertyList(const PlistValue& list,
                                                                                     VLDArchiveStore* store) {
    const platform::Ref<VLDLibElement> element = elementLibWithPropertyListRepresentation(list, store);
    if (const auto* arrange = dynamic_cast<const VLDLibArrangeToolElement*>(element.get()))
        return arrange->arrangeButtonTag();
    return std::nullopt;
}

void VLDLibArrangeToolElement::loadPropertyListRepresentation(const PlistValue& list) {
    // A missing or unreadable tag reads as 0, as a decimal string's integer value would.
    buttonTag = 0;
    if (const std::string* text = list[kButtonTagKey].asString())
        std::from_chars(text->data(), text->data() + text->size(), buttonTag);
    VLDLibElement::loadPropertyListRepresentation(list);
}
