#pragma once

#include "platform/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One element of an SVG document tree: a name, attributes as two parallel lists of names and values
// (set whole), and child elements in order.
class VLDXMLElement : public platform::Object {
public:
    VLDXMLElement() = default;
    explicit VLDXMLElement(std::string name) : elementName(std::move(name)) {}

    const std::string& name() const { return elementName; }
    void setName(std::string name) { elementName = std::move(name); }

    std::vector<platform::Ref<VLDXMLElement>>& children() { return childElements; }
    const std::vector<platform::Ref<VLDXMLElement>>& children() const { return childElements; }

    const std::vector<std::string>& attributeNames() const { return names; }
    void setAttributeNames(std::vector<std::string> attributeNames) { names = std::move(attributeNames); }
    const std::vector<std::string>& attributeValues() const { return values; }
    void setAttributeValues(std::vector<std::string> attributeValues) { values = std::move(attributeValues); }

    // The value paired with the first attribute of that name; nothing when there is none or the two lists
    // differ in length.
    std::optional<std::string> attributeValueWithName(std::string_view attributeName) const;

private:
    std::string elementName;
    std::vector<platform::Ref<VLDXMLElement>> childElements;
    std::vector<std::string> names;
    std::vector<std::string> values;
};
