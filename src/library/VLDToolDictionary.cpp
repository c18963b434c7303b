/*
 * Turns raw entries of a tool dictionary into usable values: archived bytes into an image, a
 * graphic class name into the name menus show. Neither helper reports why it fails; the caller
 * just gets null or nothing.
 */
#include "library/VLDToolDictionary.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/VLDGraphic.h"

#include "platform/ArchiveStream.h"
#include "platform/Image.h"
#include "platform/PlistValue.h"

using platform::PlistValue;
using platform::Ref;

namespace {

// Image data this short or shorter stands for no image.
constexpr std::size_t kMinImageDataSize = 4;

} // namespace

Ref<platform::Image> toolDictionaryImage(const platform::PlistDictionary& tool, std::string_view key) {
    const PlistValue* value = tool.find(key);
    const platform::PlistData* data = value ? value->asData() : nullptr;
    // The limit is inclusive: 4 bytes count as no image, 5 are unarchived.
    if (!data || data->size() <= kMinImageDataSize)
        return nullptr;
    Ref<platform::Object> object;
    if (!platform::unarchiveObject(*data, &object, nullptr))
        return nullptr;
    // The archive may hold an object of another class, which the cast turns into null.
    return Ref<platform::Image>::retaining(dynamic_cast<platform::Image*>(object.get()));
}

std::optional<std::string> typeNameOfGraphicClass(std::string_view className) {
    // Only an instance can tell its menu name, so a graphic is made for the question and dropped
    // on return.
    const Ref<platform::Object> made = VLDArchiveClassRegistry::newObjectOfGraphicClass(className);
    const auto* graphic = dynamic_cast<const VLDGraphic*>(made.get());
    if (!graphic)
        return std::nullopt;
    std::string name = graphic->graphicTypeNameForMenu();
    return name.empty() ? std::nullopt : std::optional<std::string>(std::move(name));
}
