#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SVGWriteContext;

// One element of an SVG document tree: a name, attributes as two parallel lists of names and values
// (set whole, written in order), and child elements in order. The parent is a back reference: the
// parent owns its children.
class VLDXMLElement : public platform::Object {
public:
    VLDXMLElement();
    explicit VLDXMLElement(std::string name);
    VLDXMLElement(std::string name, VLDXMLElement* parent);
    ~VLDXMLElement() override;

    const std::string& name() const { return elementName; }
    void setName(std::string name) { elementName = std::move(name); }

    VLDXMLElement* parent() const { return parentElement; }
    void setParent(VLDXMLElement* parent) { parentElement = parent; }

    std::vector<platform::Ref<VLDXMLElement>>& children() { return childElements; }
    const std::vector<platform::Ref<VLDXMLElement>>& children() const { return childElements; }

    const std::vector<std::string>& attributeNames() const { return names; }
    void setAttributeNames(std::vector<std::string> attributeNames) { names = std::move(attributeNames); }
    const std::vector<std::string>& attributeValues() const { return values; }
    void setAttributeValues(std::vector<std::string> attributeValues) { values = std::move(attributeValues); }

    // The value paired with the first attribute of that name; nothing when there is none or the two lists
    // differ in length.
    std::optional<std::string> attributeValueWithName(std::string_view attributeName) const;

    // In tidy output, each attribute on a line of its own.
    bool useNewlines() const { return newlines; }
    void setUseNewlines(bool value) { newlines = value; }
    // The element is referred to by its id, so the writer keeps it even when ids are left out.
    bool requiredID() const { return idRequired; }
    void setRequiredID(bool value) { idRequired = value; }

    // Whether other has the same name, the same children (compared alike, recursively) and the same
    // attributes apart from "id".
    bool matchesApartFromID(const VLDXMLElement& other) const;
    // Adds element to the children unless one of them matches it apart from its id: equal definitions
    // are written once. Answers "#" and the id of the child kept, nothing when it has no id. Candidates
    // are found by a hash of the element without its ids, so a large defs element stays quick to fill.
    std::optional<std::string> hRefCheckForDuplicateAddChild(const platform::Ref<VLDXMLElement>& element);

    // The attributes as written after the name: each " name=value", quoted with single quotes when the
    // value holds a double quote, "&", "<" and ">" escaped. In tidy output with newlines, each on its own
    // line at indent plus one step. The first "id" is left out when ids are not written and the element
    // does not require it. Nothing when there are no attributes.
    std::optional<std::string> attributeStringWithIndent(std::string_view indent,
                                                         const SVGWriteContext& context) const;
    // Every attribute but the ids, on one line.
    std::optional<std::string> attributeStringNoID() const;

    virtual std::string openingTagWithIndent(std::string_view indent, const SVGWriteContext& context) const;
    virtual std::string closingTag() const;

    // The element and its children as lines of text appended to data: children one indent step further
    // in tidy output, every tag line ended by a line feed.
    virtual void writeToData(std::string& data, std::string_view indent,
                             const SVGWriteContext& context) const;
    virtual void writeEmptyElementToData(std::string& data, std::string_view indent,
                                         const SVGWriteContext& context) const;
    void writeOpeningTagToData(std::string& data, std::string_view indent,
                               const SVGWriteContext& context) const;
    void writeClosingTagToData(std::string& data, std::string_view indent) const;

    // writeToData at no indent, as a string.
    std::string xmlString(const SVGWriteContext& context) const;

private:
    struct DuplicateIndex;
    // The index of hRefCheckForDuplicateAddChild, brought up to date with the children when it is asked.
    DuplicateIndex& duplicateIndex();

    std::string elementName;
    VLDXMLElement* parentElement = nullptr;
    std::vector<platform::Ref<VLDXMLElement>> childElements;
    std::vector<std::string> names;
    std::vector<std::string> values;
    bool newlines = false;
    bool idRequired = false;
    std::unique_ptr<DuplicateIndex> duplicates;
};

// The definitions element: its children are referred to by their ids, so they keep them even when the
// export leaves ids out.
class VLDXMLDefElement : public VLDXMLElement {
public:
    using VLDXMLElement::VLDXMLElement;
    void writeToData(std::string& data, std::string_view indent,
                     const SVGWriteContext& context) const override;
};

// A processing instruction, "<?name attributes?>".
class VLDXMLProcessingElement : public VLDXMLElement {
public:
    using VLDXMLElement::VLDXMLElement;
    // <?xml version="1.0" encoding="UTF-8"?>
    static platform::Ref<VLDXMLProcessingElement> processingInstructionVersion1_UTF8();
    void writeEmptyElementToData(std::string& data, std::string_view indent,
                                 const SVGWriteContext& context) const override;
};

// An element holding text: plain text, written escaped between its tags on one line; with children, the
// text directly after the opening tag line and the children below it.
class VLDXMLTextElement : public VLDXMLElement {
public:
    using VLDXMLElement::VLDXMLElement;
    const std::optional<std::string>& text() const { return elementText; }
    void setText(std::optional<std::string> text) { elementText = std::move(text); }

    void writeEmptyElementToData(std::string& data, std::string_view indent,
                                 const SVGWriteContext& context) const override;
    void writeToData(std::string& data, std::string_view indent,
                     const SVGWriteContext& context) const override;

protected:
    // The text as it stands in the file.
    virtual std::string writtenText() const;

private:
    std::optional<std::string> elementText;
};

// A text element whose children are runs of its text ("tspan"): they follow each other on one line with
// nothing between them, since white space between runs would be drawn as a space.
class VLDXMLRunsElement : public VLDXMLTextElement {
public:
    using VLDXMLTextElement::VLDXMLTextElement;
    void writeToData(std::string& data, std::string_view indent,
                     const SVGWriteContext& context) const override;
};

// A comment whose body is the text.
class VLDXMLComment : public VLDXMLTextElement {
public:
    using VLDXMLTextElement::VLDXMLTextElement;
    std::string openingTagWithIndent(std::string_view indent, const SVGWriteContext& context) const override;
    std::string closingTag() const override;

protected:
    // The body as it stands: "--" may not stand in a comment, so each is parted by a space.
    std::string writtenText() const override;
};

// text with XML entities for "<", "&", ">", the double quote and the apostrophe, and a space at either
// end as "&#x20;" so that it survives a reader that trims. Answers text itself when nothing needs
// replacing, else escaped filled with the result.
const std::string& escapeXMLText(const std::string& text, std::string& escaped);
