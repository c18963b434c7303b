/*
 * Implements the entries of a library: a plain base, a stored graphic, a tool that creates a
 * graphic and a tool that carries an arrange button's tag. A stored entry names its class; the
 * factory makes that class, lends it the archive store, and lets its virtual load read the rest.
 * For writing, a kind takes the base dictionary and adds its own keys from a table of stored
 * fields, and for reading it goes through its own table and then the base's. Create tools keep a
 * class name and build the graphic when asked, while graphic elements hold theirs.
 */
#include "library/VLDLibElement.h"

#include "attributes/VLDImageExt.h"
#include "attributes/VLDTransfer.h"
#include "foundation/HookSlot.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDStoredFields.h"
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

// Keys of the stored form. Changing one makes the matching value in libraries already saved
// unreadable.
constexpr std::string_view kClassElementKey = "ClassElement";
constexpr std::string_view kNameElementKey = "NameElement";
constexpr std::string_view kIconElementKey = "IconElement";
constexpr std::string_view kGraphicElementKey = "GraphicElement";
constexpr std::string_view kClassStringKey = "ClassString";
constexpr std::string_view kButtonTagKey = "ButtonTag";
constexpr std::string_view kGraphicIconImageKey = "GraphicIconImage";
// Only pictures written by image graphics of the current form carry this key; older ones are not read.
constexpr std::string_view kImageVersionMarkKey = "PostSnowLeopardChangesImage";

// Keys of the tool descriptions that elements are built from. Elements are not stored under these;
// they use ClassString, IconElement and ButtonTag.
constexpr std::string_view kToolClassKey = "ToolClass";
constexpr std::string_view kToolIconKey = "ToolIcon";
constexpr std::string_view kToolTagKey = "ToolTag";

// May be empty, in which case arrange tools are built without a name.
HookSlot<const LibraryArrangeHooks> installedArrangeHooks;

// The tool's button picture as an image graphic at its origin, one point a pixel so that it shows as
// sharp as on the palette; null without a readable picture.
Ref<VLDGraphic> toolIconGraphic(const PlistValue& tool) {
    const platform::PlistDictionary* entries = tool.asDictionary();
    const Ref<platform::Image> image = entries ? toolDictionaryImage(*entries, kToolIconKey) : nullptr;
    if (!image)
        return nullptr;
    // An image's size in points can differ from its pixel count: a 64 by 64 pixel bitmap shown at
    // 32 by 32 points gets the size 64 by 64 here. An image without a bitmap keeps its own size.
    if (const Ref<platform::BitmapImageRep> bitmap = bestBitmapImageRep(*image))
        image->setSize(
            {static_cast<double>(bitmap->pixelsWide()), static_cast<double>(bitmap->pixelsHigh())});
    const Ref<VLDImage> icon = platform::make<VLDImage>();
    icon->setImagePoint({0, 0});
    icon->setImage(image);
    return icon;
}

// Matches the stored class name exactly. A new kind of element must be added here, or its stored
// entries make nothing and collections skip them when they are read.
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

// The button path is not among the things copyBaseInto copies, so a copy starts with a new path of
// its own.
VLDLibElement::VLDLibElement() : button(platform::make<platform::BezierPath>()) {}

VLDLibElement::~VLDLibElement() = default;

Ref<VLDLibElement> VLDLibElement::elementLibWithPropertyListRepresentation(const PlistValue& list,
                                                                           VLDArchiveStore* store) {
    // A value that is no dictionary, or has no text under the class key, makes no element; callers
    // must expect null.
    const std::string* className = list.isDictionary() ? list[kClassElementKey].asString() : nullptr;
    if (className == nullptr)
        return nullptr;
    Ref<VLDLibElement> element = makeElementOfClass(*className);
    if (!element)
        return nullptr;
    // The store must be set before loading, because graphics and nested members are read through
    // it.
    element->setArchiveStoreRef(store);
    // A virtual call, so the class just made reads its own keys as well as those of the base it
    // chooses to read.
    element->loadPropertyListRepresentation(list);
    // The store is a plain pointer lent for the load. Clearing it also clears it in the graphic or
    // the members just read, so the element does not hold on to a store that may go away.
    element->setArchiveStoreRef(nullptr);
    return element;
}

// Each kind with state of its own overrides this; one that did not would come back from a copy as
// a plain base element.
Ref<VLDLibElement> VLDLibElement::copy() const {
    const Ref<VLDLibElement> element = platform::make<VLDLibElement>();
    copyBaseInto(*element);
    return element;
}

// Shared by the copy methods of all kinds. The icon is duplicated, so changing it in the copy
// leaves the original alone. The archive store is not carried over.
void VLDLibElement::copyBaseInto(VLDLibElement& copy) const {
    copy.name = name;
    copy.icon = icon ? icon->copy() : nullptr;
}

void VLDLibElement::setIconLibElement(Ref<VLDGraphic> graphic) {
    icon = std::move(graphic);
}

void VLDLibElement::loadElementNames(std::vector<std::string>* names) const {
    // An unnamed element adds nothing, so positions in the list of names need not match positions
    // in a collection.
    if (names != nullptr && name)
        names->push_back(*name);
}

// One table serves both directions: a field's first function writes and its second reads, and a
// null function leaves that direction out.
std::span<const VLDStoredField<VLDLibElement>> VLDLibElement::storedFields() {
    using E = VLDLibElement;
    using Field = VLDStoredField<E>;
    static constexpr Field fields[] = {
        // Written for the reader to choose the class by; the class is chosen before the list is read.
        Field::custom(
            kClassElementKey,
            [](const E& element, platform::PlistDictionary& list, std::string_view key) {
                // The class name comes from a virtual call, so the base table records the actual
                // kind and the other kinds need not write it themselves.
                list.set(std::string(key), PlistValue::string(element.className()));
            },
            nullptr),
        Field::optionalText<&E::name>(kNameElementKey),
        // Icons are always written in full, never into the library's shared store.
        Field::custom(
            kIconElementKey,
            [](const E& element, platform::PlistDictionary& list, std::string_view key) {
                // Without an icon the key is left out, and the reader then leaves the icon as it
                // is.
                if (!element.icon)
                    return;
                // This changes the icon itself, although the element is const here: a store set on
                // the icon earlier is gone after writing.
                element.icon->setArchiveStoreRef(nullptr);
                list.set(std::string(key), element.icon->propertyListRepresentation());
            },
            [](E& element, const PlistValue& list, std::string_view key) {
                if (const PlistValue& stored = list[key]; stored.isDictionary())
                    element.icon = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
            }),
    };
    return fields;
}

// Starts a new dictionary; the overrides call this first and add their keys to the result.
PlistValue VLDLibElement::propertyListRepresentation() const {
    platform::PlistDictionary dictionary;
    writeStoredFields(storedFields(), *this, dictionary);
    return PlistValue::dictionary(std::move(dictionary));
}

void VLDLibElement::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

VLDLibGraphicElement::VLDLibGraphicElement() = default;

VLDLibGraphicElement::~VLDLibGraphicElement() = default;

// The graphic, the name and the icon picture may all be absent; drawing, copying and writing check
// for that.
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
    // Graphic and icon picture are duplicated, unlike a collection's members, so a copied element
    // can be edited independently.
    element->graphic = graphic ? graphic->copy() : nullptr;
    element->iconImage = iconImage ? iconImage->copy() : nullptr;
    return element;
}

void VLDLibGraphicElement::setGraphicIconImage(Ref<VLDGraphic> value) {
    iconImage = std::move(value);
}

bool VLDLibGraphicElement::propertiesOnlyTransfer() const {
    // False without a graphic or when the graphic has no transfer.
    return graphic && graphic->vldTransfer() && graphic->vldTransfer()->propertiesOnlyTransfer();
}

void VLDLibGraphicElement::drawInRect(platform::GraphicsContext& context, const platform::Rect& rect) const {
    // The icon picture takes precedence over the graphic; with neither, nothing is drawn. The base
    // class's icon plays no part here.
    if (iconImage)
        iconImage->drawLibRecordInRect(context, rect);
    else if (graphic)
        graphic->drawLibRecordInRect(context, rect);
}

void VLDLibGraphicElement::setGraphicElement(Ref<VLDGraphic> value) {
    graphic = std::move(value);
}

void VLDLibGraphicElement::setArchiveStoreRef(VLDArchiveStore* store) {
    // The icon picture is left out because it is not written, so it needs no store for saving.
    if (graphic)
        graphic->setArchiveStoreRef(store);
    VLDLibElement::setArchiveStoreRef(store);
}

// The graphic is written into the library's shared store; the icon picture is read, never written.
std::span<const VLDStoredField<VLDLibGraphicElement>> VLDLibGraphicElement::storedFields() {
    using E = VLDLibGraphicElement;
    using Field = VLDStoredField<E>;
    static constexpr Field fields[] = {
        Field::custom(
            kGraphicElementKey,
            [](const E& element, platform::PlistDictionary& list, std::string_view key) {
                if (element.graphic)
                    list.set(std::string(key), element.graphic->propertyListRepresentation());
            },
            [](E& element, const PlistValue& list, std::string_view key) {
                // Uses the store the element holds during the load, which the factory sets
                // beforehand. A value that is no dictionary leaves the current graphic in place.
                if (const PlistValue& stored = list[key]; stored.isDictionary())
                    element.graphic =
                        VLDGraphic::graphicWithPropertyListRepresentation(stored, element.archiveStoreRef());
            }),
        // Only a picture of the newer image form reads.
        Field::custom(kGraphicIconImageKey, nullptr,
                      [](E& element, const PlistValue& list, std::string_view key) {
                          // The mark's value does not matter, only that it is present. A picture
                          // without it is ignored, and drawing falls back to the graphic.
                          if (const PlistValue& stored = list[key];
                              stored.isDictionary() && !stored[kImageVersionMarkKey].isNull())
                              element.iconImage = VLDGraphic::graphicWithPropertyListRepresentation(
                                  stored, element.archiveStoreRef());
                      }),
    };
    return fields;
}

PlistValue VLDLibGraphicElement::propertyListRepresentation() const {
    PlistValue dictionary = VLDLibElement::propertyListRepresentation();
    writeStoredFields(storedFields(), *this, *dictionary.mutableDictionary());
    return dictionary;
}

void VLDLibGraphicElement::loadPropertyListRepresentation(const PlistValue& list) {
    // The element's own keys and the base keys do not overlap, so the two passes cannot overwrite
    // each other's values.
    readStoredFields(storedFields(), list, *this);
    VLDLibElement::loadPropertyListRepresentation(list);
}

Ref<VLDLibElement> VLDLibCreateToolElement::copy() const {
    const Ref<VLDLibCreateToolElement> element = platform::make<VLDLibCreateToolElement>();
    copyBaseInto(*element);
    element->classString = classString;
    return element;
}

// Returns an element even when the description lacks a class or a picture. Without a class it has
// no name, and graphicElement then returns null.
Ref<VLDLibCreateToolElement> VLDLibCreateToolElement::initWithCreateToolDictionary(const PlistValue& tool) {
    const Ref<VLDLibCreateToolElement> element = platform::make<VLDLibCreateToolElement>();
    element->setIconLibElement(toolIconGraphic(tool));
    if (const std::string* className = tool[kToolClassKey].asString()) {
        element->classString = *className;
        // The name is set once from the class and can be changed afterwards; it is stored
        // separately, so loading does not derive it again.
        element->setNameElement(typeNameOfGraphicClass(*className));
    }
    return element;
}

// Builds a new graphic at every call and keeps none, so a caller may change the result without
// affecting the tool or later graphics. Null when no class is set or the registry gives no graphic
// for it.
Ref<VLDGraphic> VLDLibCreateToolElement::graphicElement() const {
    if (!classString)
        return nullptr;
    const Ref<VLDGraphic> graphic =
        platform::refCast<VLDGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(*classString));
    if (!graphic)
        return nullptr;
    const Ref<VLDTransfer> transfer = VLDTransfer::defaultGraphicTransfer();
    // The cast also accepts classes derived from the text bubble, so they get the same settings.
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
    // The transfer is attached after the bubble adjustments, so the graphic is handed out with its
    // final settings.
    graphic->setVLDTransfer(transfer);
    return graphic;
}

// A stored tool without a class name makes nothing: a missing or unreadable name clears the class.
std::span<const VLDStoredField<VLDLibCreateToolElement>> VLDLibCreateToolElement::storedFields() {
    using E = VLDLibCreateToolElement;
    using Field = VLDStoredField<E>;
    static constexpr Field fields[] = {
        Field::custom(
            kClassStringKey,
            [](const E& element, platform::PlistDictionary& list, std::string_view key) {
                vld_stored::writeText(list, key, element.classString);
            },
            [](E& element, const PlistValue& list, std::string_view key) {
                // Unlike the name and icon, a missing class overwrites the current value, so
                // loading into a used element cannot leave its old class behind.
                if (const std::string* stored = list[key].asString())
                    element.classString = *stored;
                else
                    element.classString.reset();
            }),
    };
    return fields;
}

PlistValue VLDLibCreateToolElement::propertyListRepresentation() const {
    // The base part already records this class's name under ClassElement, which brings the entry
    // back as a create tool.
    PlistValue dictionary = VLDLibElement::propertyListRepresentation();
    writeStoredFields(storedFields(), *this, *dictionary.mutableDictionary());
    return dictionary;
}

void VLDLibCreateToolElement::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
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

// Null while no hooks are installed, so callers must check before using the result.
const LibraryArrangeHooks* libraryArrangeHooks() {
    return installedArrangeHooks.installed();
}

Ref<VLDLibArrangeToolElement>
VLDLibArrangeToolElement::initWithArrangeToolDictionary(const PlistValue& tool) {
    const Ref<VLDLibArrangeToolElement> element = platform::make<VLDLibArrangeToolElement>();
    element->setIconLibElement(toolIconGraphic(tool));
    // A number or its decimal text; anything else is tag 0.
    element->buttonTag = tool[kToolTagKey].integerValue();
    // The tag has to be read first, as the name is looked up by it. Without hooks the element
    // stays unnamed, and installing them later does not name it.
    if (const LibraryArrangeHooks* hooks = libraryArrangeHooks())
        element->setNameElement(hooks->arrageToolNameWithTag(element->buttonTag));
    return element;
}

// A missing or unreadable tag reads as 0, as a decimal string's integer value would.
std::span<const VLDStoredField<VLDLibArrangeToolElement>> VLDLibArrangeToolElement::storedFields() {
    using E = VLDLibArrangeToolElement;
    using Field = VLDStoredField<E>;
    static constexpr Field fields[] = {
        Field::custom(
            kButtonTagKey,
            [](const E& element, platform::PlistDictionary& list, std::string_view key) {
                // The tag is stored as decimal text, so 12 is written as the string 12.
                list.set(std::string(key), PlistValue::string(std::to_string(element.buttonTag)));
            },
            [](E& element, const PlistValue& list, std::string_view key) {
                // Must come before parsing, because the parser leaves the value untouched when it
                // fails. The text 12x gives 12, while x12, text with a leading space or a number
                // too large gives 0.
                element.buttonTag = 0;
                if (const std::string* text = list[key].asString())
                    std::from_chars(text->data(), text->data() + text->size(), element.buttonTag);
            }),
    };
    return fields;
}

PlistValue VLDLibArrangeToolElement::propertyListRepresentation() const {
    PlistValue dictionary = VLDLibElement::propertyListRepresentation();
    writeStoredFields(storedFields(), *this, *dictionary.mutableDictionary());
    return dictionary;
}

// Reads the whole entry through the factory just to learn its tag, and drops the element on
// return.
std::optional<std::int64_t> VLDLibArrangeToolElement::arrangeButtonTagOfPropertyList(const PlistValue& list,
                                                                                     VLDArchiveStore* store) {
    const platform::Ref<VLDLibElement> element = elementLibWithPropertyListRepresentation(list, store);
    if (const auto* arrange = dynamic_cast<const VLDLibArrangeToolElement*>(element.get()))
        return arrange->arrangeButtonTag();
    // No value means the entry is not an arrange tool, which differs from 0: an arrange tool
    // stored without a tag gives 0.
    return std::nullopt;
}

void VLDLibArrangeToolElement::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
    VLDLibElement::loadPropertyListRepresentation(list);
}
