#include "library/VLDUserTool.h"

#include "attributes/VLDImageTiles.h"
#include "library/VLDToolDictionary.h"
#include "model/VLDGraphic.h"

#include "platform/ArchiveStream.h"
#include "platform/AttributedString.h"
#include "platform/Image.h"

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

std::optional<std::string> stringFor(const PlistDictionary& list, std::string_view key) {
    const PlistValue* value = list.find(key);
    if (!value || !value->isString())
        return std::nullopt;
    return std::string(value->stringValue());
}

void setImage(PlistDictionary& list, std::string key, const platform::Image* image) {
    platform::PlistData data;
    if (image && platform::archivedDataWithObject(image, &data, nullptr))
        list.set(std::move(key), PlistValue::data(std::move(data)));
}

void setString(PlistDictionary& list, std::string key, const std::optional<std::string>& text) {
    if (text)
        list.set(std::move(key), PlistValue::string(*text));
}

bool imagesMatch(const platform::Image* a, const platform::Image* b) {
    if (!a || !b)
        return !a && !b;
    if (a == b || imagesHaveEqualPixels(*a, *b))
        return true;
    // Pictures without pixels (a bare size) have nothing to compare but the size.
    return a->representations().empty() && b->representations().empty() && a->size().width == b->size().width &&
           a->size().height == b->size().height;
}

} // namespace

VLDUserTool::VLDUserTool() = default;
VLDUserTool::~VLDUserTool() = default;

Ref<const VLDUserTool> VLDUserTool::withImmutablePropertyList(const PlistDictionary& list) {
    Ref<VLDUserTool> tool = platform::make<VLDUserTool>();
    tool->image = toolDictionaryImage(list, "Image");
    tool->userImage = toolDictionaryImage(list, "UserImage");
    tool->classString = stringFor(list, "Class");
    tool->name = stringFor(list, "NameUserTool");
    tool->toolTip = stringFor(list, "ToolTip");
    tool->action = stringFor(list, "Action");
    // One UTF-16 unit; a longer or shorter text is no key.
    if (const std::optional<std::string> key = stringFor(list, "QuickKey")) {
        const std::u16string units = platform::utf16FromUtf8(*key);
        if (units.size() == 1)
            tool->key = units.front();
    }
    return tool;
}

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
    const auto* tool = dynamic_cast<const VLDUserTool*>(other);
    if (!tool)
        return false;
    return key == tool->key && action == tool->action && name == tool->name &&
           classString == tool->classString && toolTip == tool->toolTip &&
           imagesMatch(userImage.get(), tool->userImage.get()) && imagesMatch(image.get(), tool->image.get());
}

PlistDictionary VLDUserTool::propertyListRepresentation() const {
    PlistDictionary list;
    setImage(list, "Image", image.get());
    setImage(list, "UserImage", userImage.get());
    setString(list, "Class", classString);
    setString(list, "NameUserTool", name);
    setString(list, "ToolTip", toolTip);
    setString(list, "Action", action);
    if (key != 0)
        list.set("QuickKey", PlistValue::string(platform::utf8FromUtf16(std::u16string(1, key))));
    return list;
}
