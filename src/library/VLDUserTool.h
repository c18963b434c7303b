#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {
class Image;
}
template <typename Owner> struct VLDStoredField;

// One button of a tool palette the user built: a creation tool naming the graphic class it creates, or
// an action tool naming a palette's or the drawing's action, with the icon of the palette it came from,
// an optional picture of the user's, its name, tool tip and quick key. Immutable: a changed tool is a new
// one. The class name is asked first: a tool with one creates, a tool with only an action acts.
class VLDUserTool : public platform::Object {
public:
    VLDUserTool();
    ~VLDUserTool() override;

    // Reads a tool dictionary; missing keys leave their fields empty.
    static platform::Ref<const VLDUserTool> withImmutablePropertyList(const platform::PlistDictionary& list);
    // A tool from what a tool dragged off a tool palette carries ("ToolClass", "ToolAction", "Name",
    // "ToolIcon", "ToolTip"), named by its class's menu name when the program knows the class.
    static platform::Ref<const VLDUserTool> withCreateToolDictionary(const platform::PlistDictionary& data,
                                                                     std::uint16_t quickKey = 0);
    // Copies with one field changed; a null user image removes it.
    static platform::Ref<const VLDUserTool> withUserImage(const VLDUserTool& tool,
                                                          platform::Ref<platform::Image> userImage);
    static platform::Ref<const VLDUserTool> withToolTip(const VLDUserTool& tool,
                                                        std::optional<std::string> toolTip);
    static platform::Ref<const VLDUserTool> withQuickKey(const VLDUserTool& tool, std::uint16_t quickKey);

    const std::optional<std::string>& classStringUserTool() const { return classString; }
    const platform::Ref<platform::Image>& imageUserTool() const { return image; }
    const platform::Ref<platform::Image>& userImageUserTool() const { return userImage; }
    const std::optional<std::string>& nameUserTool() const { return name; }
    const std::optional<std::string>& toolTipUserTool() const { return toolTip; }
    const std::optional<std::string>& actionUserTool() const { return action; }
    std::uint16_t quickKey() const { return key; }

    // Equal in every field, pictures compared by their pixels.
    bool targetMatches(const platform::Object* other) const;
    platform::PlistDictionary propertyListRepresentation() const;

private:
    static platform::Ref<VLDUserTool> copyOf(const VLDUserTool& tool);
    static std::span<const VLDStoredField<VLDUserTool>> storedFields();

    std::optional<std::string> classString;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Image> userImage;
    std::optional<std::string> name;
    std::optional<std::string> toolTip;
    std::optional<std::string> action;
    std::uint16_t key = 0;
};
