#pragma once

#include "platform/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One element of an SVG document tree: a name, attributes as two parallel lists of names and values
// (set whole, written in order), and child elements in order.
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

    // Children each on a line of their own when written.
    bool useNewlines() const { return newlines; }
    void setUseNewlines(bool value) { newlines = value; }
    // The element is referred to by its id, so the writer must keep it.
    bool requiredID() const { return idRequired; }
    void setRequiredID(bool value) { idRequired = value; }

    // Whether other has the same name, the same children (compared alike, recursively) and the same
    // attributes apart from "id".
    bool matchesApartFromID(const VLDXMLElement& other) const;
    // Adds element to the children unless one of them matches it apart from its id: equal definitions
    // are written once. Answers "#" and the id of the child kept, nothing when it has no id.
    std::optional<std::string> hRefCheckForDuplicateAddChild(const platform::Ref<VLDXMLElement>& element);

    // The element as XML text: attribute values escaped, children on lines of their own when asked,
    // an empty element closed in place.
    std::string xmlString() const;
    void appendXMLString(std::string& out, int depth) const;

private:
    std::string elementName;
    std::vector<platform::Ref<VLDXMLElement>> childElements;
    std::vector<std::string> names;
    std::vector<std::string> values;
    bool newlines = false;
    bool idRequired = false;
};
