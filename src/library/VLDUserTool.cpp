/*
 * Builds, copies, compares and stores the buttons of user palettes. One table of stored fields
 * serves both reading a tool from a property list and writing it back, so the two directions share
 * their keys. A tool dragged off a palette arrives under other keys and is translated field by
 * field. Methods that change a tool work on a private copy and hand it out as const, which keeps a
 * tool already in use unchanged.
 */
#include "library/VLDUserTool.h"

#include "attributes/VLDImageTiles.h"
#include "foundation/VLDStoredFields.h"
#include "library/VLDToolDictionary.h"

#include "platform/ArchiveStream.h"
#include "platform/AttributedString.h"
#include "platform/Image.h"

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// A missing key and a value of another type give the same answer, nothing.
std::optional<std::string> stringFor(const PlistDictionary& list, std::string_view key) {
    const PlistValue* value = list.find(key);
    if (!value || !value->isString())
        return std::nullopt;
    return std::string(value->stringValue());
}

// An image that is null or cannot be archived writes no key at all, and reading the list back then
// leaves the field null.
void setImage(PlistDictionary& list, std::string key, const platform::Image* image) {
    platform::PlistData data;
    if (image && platform::archivedDataWithObject(image, &data, nullptr))
        list.set(std::move(key), PlistValue::data(std::move(data)));
}

// Two missing images match; a missing one and a present one do not. The identity test spares the
// pixel comparison for tools that share an image, as copies do.
bool imagesMatch(const platform::Image* a, const platform::Image* b) {
    if (!a || !b)
        return !a && !b;
    if (a == b || imagesHaveEqualPixels(*a, *b))
        return true;
    // Pictures without pixels (a bare size) have nothing to compare but the size.
    return a->representations().empty() && b->representations().empty() &&
           a->size().width == b->size().width && a->size().height == b->size().height;
}

} // namespace

VLDUserTool::VLDUserTool() = default;
VLDUserTool::~VLDUserTool() = default;

// A tool is read onto a new one, so a missing key leaves its field empty.
std::span<const VLDStoredField<VLDUserTool>> VLDUserTool::storedFields() {
    using T = VLDUserTool;
    using Field = VLDStoredField<T>;
    // The table is static, so the span returned below outlives the call.
    static constexpr Field fields[] = {
        Field::custom(
            "Image",
            [](const T& tool, PlistDictionary& list, std::string_view key) {
                setImage(list, std::string(key), tool.image.get());
            },
            [](T& tool, const PlistValue& list, std::string_view key) {
                tool.image = toolDictionaryImage(*list.asDictionary(), key);
            }),
        Field::custom(
            "UserImage",
            [](const T& tool, PlistDictionary& list, std::string_view key) {
                setImage(list, std::string(key), tool.userImage.get());
            },
            [](T& tool, const PlistValue& list, std::string_view key) {
                tool.userImage = toolDictionaryImage(*list.asDictionary(), key);
            }),
        Field::optionalText<&T::classString>("Class"),
        Field::optionalText<&T::name>("NameUserTool"),
        Field::optionalText<&T::toolTip>("ToolTip"),
        Field::optionalText<&T::action>("Action"),
        // One UTF-16 unit; a longer or shorter text is no key, and no key is written.
        Field::custom(
            "QuickKey",
            [](const T& tool, PlistDictionary& list, std::string_view key) {
                if (tool.key != 0)
                    list.set(std::string(key),
                             PlistValue::string(platform::utf8FromUtf16(std::u16string(1, tool.key))));
            },
            [](T& tool, const PlistValue& list, std::string_view key) {
                if (const std::optional<std::string> text = stringFor(*list.asDictionary(), key)) {
                    // Units are counted, not bytes: "é" takes two bytes in UTF-8 but one unit and
                    // is accepted, while a character outside the Basic Multilingual Plane takes
                    // two units and leaves key at 0.
                    const std::u16string units = platform::utf16FromUtf8(*text);
                    if (units.size() == 1)
                        tool.key = units.front();
                }
            }),
    };
    return fields;
}

Ref<const VLDUserTool> VLDUserTool::withImmutablePropertyList(const PlistDictionary& list) {
    Ref<VLDUserTool> tool = platform::make<VLDUserTool>();
    // The custom readers dereference asDictionary() without a test, so what is passed here must be
    // a dictionary value.
    readStoredFields(storedFields(), PlistValue::dictionary(list), *tool);
    return tool;
}

// The class's menu name comes before the dictionary's own Name, which serves tools without a class
// and class names that yield no menu name. userImage stays null.
Ref<const VLDUserTool> VLDUserTool::withCreateToolDictionary(const PlistDictionary& data,
                                                             std::uint16_t quickKey) {
    Ref<VLDUserTool> tool = platform::make<VLDUserTool>();
    tool->classString = stringFor(data, "ToolClass");
    tool->name = tool->classString ? typeNameOfGraphicClass(*tool->classString) : std::nullopt;
    if (!tool->name)
        tool->name = stringFor(data, "Name");
    tool->image = toolDictionaryImage(data, "ToolIcon");
    tool->toolTip = stringFor(data, "ToolTip");
    tool->action = stringFor(data, "ToolAction");
    tool->key = quickKey;
    return tool;
}

// Copies field by field, sharing the images instead of duplicating them. A new field has to be
// added here too, or each changed copy would lose it; storedFields and targetMatches list the
// fields separately as well.
Ref<VLDUserTool> VLDUserTool::copyOf(const VLDUserTool& tool) {
    Ref<VLDUserTool> copy = platform::make<VLDUserTool>();
    copy->classString = tool.classString;
    copy->image = tool.image;
    copy->userImage = tool.userImage;
    copy->name = tool.name;
    copy->toolTip = tool.toolTip;
    copy->action = tool.action;
    copy->key = tool.key;
    return copy;
}

Ref<const VLDUserTool> VLDUserTool::withUserImage(const VLDUserTool& tool, Ref<platform::Image> userImage) {
    Ref<VLDUserTool> copy = copyOf(tool);
    copy->userImage = std::move(userImage);
    return copy;
}

Ref<const VLDUserTool> VLDUserTool::withToolTip(const VLDUserTool& tool, std::optional<std::string> toolTip) {
    Ref<VLDUserTool> copy = copyOf(tool);
    copy->toolTip = std::move(toolTip);
    return copy;
}

Ref<const VLDUserTool> VLDUserTool::withQuickKey(const VLDUserTool& tool, std::uint16_t quickKey) {
    Ref<VLDUserTool> copy = copyOf(tool);
    copy->key = quickKey;
    return copy;
}

bool VLDUserTool::targetMatches(const platform::Object* other) const {
    if (other == this)
        return true;
    // The cast gives null for a null pointer and for another class alike, so both compare unequal.
    const auto* tool = dynamic_cast<const VLDUserTool*>(other);
    if (!tool)
        return false;
    // The plain fields are compared first; the images, which may need a pass over their pixels,
    // are reached only when all of those agree.
    return key == tool->key && action == tool->action && name == tool->name &&
           classString == tool->classString && toolTip == tool->toolTip &&
           imagesMatch(userImage.get(), tool->userImage.get()) && imagesMatch(image.get(), tool->image.get());
}

PlistDictionary VLDUserTool::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return list;
}
