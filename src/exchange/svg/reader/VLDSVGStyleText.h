#pragma once

// Style properties as SVG gives them three ways (presentation attributes, "style" declarations and CSS rules
// in a style sheet) brought into one form: attribute lists of property name and value text.

#include "platform/Object.h"
#include "platform/XmlParser.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using SVGAttributes = platform::XmlParserDelegate::Attributes;

// The value of the attribute called name; null when there is none.
const std::string* svgAttribute(const SVGAttributes& attributes, std::string_view name);
// The reference an element links with: "href", which stands over "xlink:href" when both are given, as
// SVG 2 has it; null when there is neither.
const std::string* svgLinkAttribute(const SVGAttributes& attributes);
// Replaces the value of the attribute called name, or adds it at the end.
void setSVGAttribute(SVGAttributes& attributes, std::string_view name, std::string value);

// The CSS rules of one file: element-name rules, class rules, id rules and the one kind of descendant rule
// read ('.class element {...}'), each a declaration text to read as a "style" attribute.
struct VLDSVGStyleSubstitutions {
    static constexpr std::string_view kClassKey = "ClassSubstution";
    static constexpr std::string_view kIDKey = "IDSubstution";
    static constexpr std::string_view kQualifiedKey = "QualifiedClassSubstitution";

    std::map<std::string, std::string, std::less<>> classSubstitution;
    std::map<std::string, std::string, std::less<>> idSubstitution;
    // Class → element names, then the declaration text last.
    std::map<std::string, std::vector<std::string>, std::less<>> qualifiedClassSubstitution;
    // Element name (or "*" for every element) → declaration text.
    std::map<std::string, std::string, std::less<>> typeSubstitution;

    // The class or id rules by their key; null for another key.
    const std::map<std::string, std::string, std::less<>>* substitutions(std::string_view key) const;
    bool empty() const {
        return classSubstitution.empty() && idSubstitution.empty() && qualifiedClassSubstitution.empty() &&
               typeSubstitution.empty();
    }
};

// Names and values with white space at their ends trimmed (never below one character).
SVGAttributes trimSVGAttributeWhitespace(SVGAttributes attributes);
// Merges the declarations of a style text into attributes, replacing attributes of the same names; names
// and values untrimmed. A declaration that does not read is passed over: the others are merged, and the
// answer is false with the error.
bool parseSVGStyleText(std::string_view text, SVGAttributes* attributes,
                       platform::Ref<const platform::ErrorInfo>* error);
// One declaration from at: its name and value. False at the end of the text (no error) or on an error.
bool nextSVGStyleDeclaration(std::string_view text, std::size_t* at, std::string_view* name,
                             std::string_view* value, platform::Ref<const platform::ErrorInfo>* error);

// A style sheet's rules into the rules of the file; the rules read before a failure stay.
bool parseCSSStyleSheetText(std::string_view sheet, VLDSVGStyleSubstitutions* rules,
                            platform::Ref<const platform::ErrorInfo>* error);
std::string stripCSSComments(std::string_view text);
std::string normalizeCSSWhitespace(std::string_view text);
bool parseCSSRules(std::string_view text, VLDSVGStyleSubstitutions* rules,
                   platform::Ref<const platform::ErrorInfo>* error);
void parseCSSQualifiedSelector(std::string_view selector, std::string_view declarations,
                               VLDSVGStyleSubstitutions* rules);

// The first class of a class attribute with a rule among keys; nothing when none has one.
template <typename Map>
std::optional<std::string> firstSubstitutedClassName(std::string_view classValue, const Map& keys) {
    std::size_t i = 0;
    while (i < classValue.size()) {
        while (i < classValue.size() &&
               std::string_view(" \t\r\n").find(classValue[i]) != std::string_view::npos)
            ++i;
        const std::size_t start = i;
        while (i < classValue.size() &&
               std::string_view(" \t\r\n").find(classValue[i]) == std::string_view::npos)
            ++i;
        if (i > start && keys.find(classValue.substr(start, i - start)) != keys.end())
            return std::string(classValue.substr(start, i - start));
    }
    return std::nullopt;
}
