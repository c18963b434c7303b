/*
 * Turns SVG style text and CSS style sheets into data the reader can look up: name and value
 * attributes for a "style" text, and maps from selector to declaration text for a sheet. A sheet
 * goes through stripCSSComments, then normalizeCSSWhitespace, then parseCSSRules, which sends
 * selectors with several parts on to parseCSSQualifiedSelector. Rule bodies are stored as raw
 * text, not split into declarations here. Splitting is the work of parseSVGStyleText, which takes
 * one declaration at a time from nextSVGStyleDeclaration and writes it over an attribute of the
 * same name.
 */
#include "exchange/svg/reader/VLDSVGStyleText.h"

#include "exchange/svg/reader/VLDSVGFontShorthand.h"
#include "exchange/svg/reader/VLDSVGValues.h"

#include "foundation/VLDErrorCatalogue.h"

#include "platform/ErrorInfo.h"

#include <algorithm>
#include <cctype>
#include <vector>

using platform::ErrorInfo;
using platform::Ref;

namespace {

// Trimmed at both ends, keeping at least one character.
std::string_view trimmedKeepingOne(std::string_view text) {
    // The size test also keeps front() and back() off an empty view. A text of three blanks comes
    // out as one blank, an empty one stays empty.
    while (text.size() > 1 && svgIsBlank(text.front()))
        text.remove_prefix(1);
    while (text.size() > 1 && svgIsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Where a selector's names stop.
bool endsCSSName(char c) {
    return c == ',' || c == '.' || c == '#' || c == ' ';
}

// The value without a trailing "!important", and whether it had one.
bool cutImportant(std::string_view* value) {
    // Works backwards on a copy, so *value changes only when the whole mark is found. "red !
    // IMPORTANT " loses its end blanks, the word in any case, the blanks before it and then the
    // "!", which leaves "red " with its own blank.
    std::string_view text = *value;
    while (!text.empty() && svgIsBlank(text.back()))
        text.remove_suffix(1);
    constexpr std::string_view kImportant = "important";
    if (text.size() < kImportant.size())
        return false;
    const std::string_view word = text.substr(text.size() - kImportant.size());
    if (!std::equal(word.begin(), word.end(), kImportant.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
        return false;
    text.remove_suffix(kImportant.size());
    while (!text.empty() && svgIsBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty() || text.back() != '!')
        return false;
    text.remove_suffix(1);
    *value = text;
    return true;
}

// Rules for the same selector add up, the later declarations after the earlier ones.
void addRule(std::string* rule, std::string_view declarations) {
    // The separator keeps the joined text readable as declarations: "fill:red" and then
    // "fill:blue" give "fill:red;fill:blue", where parseSVGStyleText lets the later one win.
    if (!rule->empty())
        *rule += ';';
    *rule += declarations;
}

} // namespace

// A linear search in which the first entry of that name wins. The pointer leads into attributes
// itself, so it must not be used after that entry is removed or moved.
const std::string* svgAttribute(const SVGAttributes& attributes, std::string_view name) {
    for (const auto& [key, value] : attributes)
        if (key == name)
            return &value;
    return nullptr;
}

// A plain "href" wins over "xlink:href" even when its value is empty, since only its presence is
// tested.
const std::string* svgLinkAttribute(const SVGAttributes& attributes) {
    const std::string* plain = svgAttribute(attributes, "href");
    return plain ? plain : svgAttribute(attributes, "xlink:href");
}

// Overwriting in place keeps the entry's position and adds no second entry for a name already
// there.
void setSVGAttribute(SVGAttributes& attributes, std::string_view name, std::string value) {
    for (auto& [key, old] : attributes)
        if (key == name) {
            old = std::move(value);
            return;
        }
    attributes.emplace_back(std::string(name), std::move(value));
}

// Gives the object's own map, not a copy. Only the class and id rules are reached by key; any
// other key gives null, so type and qualified rules have to be read from their members.
const std::map<std::string, std::string, std::less<>>*
VLDSVGStyleSubstitutions::substitutions(std::string_view key) const {
    if (key == kClassKey)
        return &classSubstitution;
    if (key == kIDKey)
        return &idSubstitution;
    return nullptr;
}

SVGAttributes trimSVGAttributeWhitespace(SVGAttributes attributes) {
    // In place: the texts keep their storage, and most need no trimming at all.
    const auto trim = [](std::string& text) {
        const std::string_view kept = trimmedKeepingOne(text);
        if (kept.size() == text.size())
            return;
        // The tail goes first, while start still counts from the old beginning. For "  red " start
        // is 2 and the kept size 3: erasing from 5 leaves "  red", then erasing the first 2 leaves
        // "red".
        const auto start = static_cast<std::size_t>(kept.data() - text.data());
        text.erase(start + kept.size());
        text.erase(0, start);
    };
    for (auto& [name, value] : attributes) {
        trim(name);
        trim(value);
    }
    return attributes;
}

// Reads the declaration that starts at *at and moves *at past its ";". From "fill:red;stroke:blue"
// at 0 the colon is at 4 and the end at 8, so the value is the 3 characters from 5 and *at becomes
// 9. On failure name, value and *at are left untouched, which parseSVGStyleText needs to find its
// way on. The views point into text.
bool nextSVGStyleDeclaration(std::string_view text, std::size_t* at, std::string_view* name,
                             std::string_view* value, Ref<const ErrorInfo>* error) {
    std::size_t i = *at;
    const std::size_t nameStart = i;
    std::size_t colon = std::string_view::npos;
    int depth = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash takes away only the meaning of a parenthesis; ":" and ";" are not checked
        // for one.
        const bool escaped = i > 0 && text[i - 1] == '\\';
        if (c == '(' && !escaped) {
            ++depth;
        } else if (c == ')' && !escaped) {
            // An unmatched ")" is ignored, so the depth never goes below zero. Inside parentheses
            // ":" and ";" are plain text, as in "fill:url(a:b;c)"; if a "(" is never closed, the
            // value runs to the end of the text.
            if (depth > 0)
                --depth;
        } else if (depth == 0 && c == ':') {
            // A second colon outside parentheses, or one with no name before it, makes the
            // declaration unreadable.
            if (colon != std::string_view::npos || i == nameStart)
                return svgStyleStackError(error);
            colon = i;
        } else if (depth == 0 && c == ';') {
            break;
        }
    }
    // Refuses a declaration with no colon or with nothing after it. The test for npos must come
    // first, as npos + 1 would wrap to 0.
    if (colon == std::string_view::npos || colon + 1 >= i)
        return svgStyleStackError(error);
    *name = text.substr(nameStart, colon - nameStart);
    *value = text.substr(colon + 1, i - colon - 1);
    *at = i < text.size() ? i + 1 : i;
    return true;
}

// Adds to attributes, replacing values of the same name. A false result means at least one
// declaration was left out, not that nothing was read: those that could be read are already in
// attributes.
bool parseSVGStyleText(std::string_view text, SVGAttributes* attributes, Ref<const ErrorInfo>* error) {
    // Comments may stand anywhere between the declarations' tokens.
    std::string uncommented;
    // The stripped copy is declared outside the block because text, and through it each name and
    // value view, points into it until the function ends.
    if (text.find("/*") != std::string_view::npos) {
        uncommented = stripCSSComments(text);
        text = uncommented;
    }
    if (text.size() < 2)
        return true;
    std::size_t at = 0;
    bool read = true;
    std::vector<std::string_view> importantNames;
    // Reading goes on while more than a stray character is left after a ";".
    for (;;) {
        // Blanks between declarations part them; those before the ":" stay with the name.
        while (at < text.size() && svgIsBlank(text[at]))
            ++at;
        if (text.size() - at <= 1)
            break;
        // An empty declaration is passed over.
        if (text[at] == ';') {
            ++at;
            continue;
        }
        std::string_view name;
        std::string_view value;
        if (!nextSVGStyleDeclaration(text, &at, &name, &value, error)) {
            // A declaration that does not read is left out, as CSS leaves it; the others still count.
            read = false;
            // The failed call did not move at, so the search starts from the bad declaration
            // itself. In "fill;stroke:red" the ";" is found at 4 and reading resumes at "stroke".
            const std::size_t end = text.find(';', at);
            if (end == std::string_view::npos)
                break;
            at = end + 1;
            continue;
        }
        // An important declaration holds against the later ones that are not.
        const bool important = cutImportant(&value);
        // "fill:red!important;fill:blue" keeps red, while a later "fill:green!important" would
        // still replace it.
        if (!important &&
            std::find(importantNames.begin(), importantNames.end(), name) != importantNames.end())
            continue;
        if (important)
            importantNames.push_back(name);
        // The font shorthand sets the font's properties one by one; one that does not read is left out.
        if (name == "font")
            expandSVGFontShorthand(value, attributes);
        else
            setSVGAttribute(*attributes, name, std::string(value));
    }
    return read;
}

std::string stripCSSComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find("/*", i);
        if (open == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        const std::size_t close = text.find("*/", open + 2);
        // An unclosed comment runs to the end.
        if (close == std::string_view::npos)
            break;
        i = close + 2;
    }
    return out;
}

// Leaves no newline, tab or carriage return, no two spaces in a row and none at either end: "a
// \r\n\tb" becomes "a b". Newlines are dropped, not turned into spaces.
std::string normalizeCSSWhitespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\n')
            continue;
        const char d = c == '\t' || c == '\r' ? ' ' : c;
        if (d == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(d);
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

bool parseCSSStyleSheetText(std::string_view sheet, VLDSVGStyleSubstitutions* rules,
                            Ref<const ErrorInfo>* error) {
    return parseCSSRules(normalizeCSSWhitespace(stripCSSComments(sheet)), rules, error);
}

void parseCSSQualifiedSelector(std::string_view selector, std::string_view declarations,
                               VLDSVGStyleSubstitutions* rules) {
    std::string ruleClass;
    std::vector<std::string> elements;
    std::size_t i = 0;
    while (i < selector.size()) {
        if (selector[i] != '.') {
            ++i;
            continue;
        }
        const std::size_t start = ++i;
        while (i < selector.size() && !endsCSSName(selector[i]))
            ++i;
        const std::string_view name = selector.substr(start, i - start);
        if (ruleClass.empty())
            ruleClass = std::string(name);
        // Another class in the list is passed over together with its element: the scan goes on to
        // the next ".".
        if (name != ruleClass)
            continue;
        if (i < selector.size() && selector[i] == ' ') {
            const std::size_t elementStart = ++i;
            while (i < selector.size() && !endsCSSName(selector[i]))
                ++i;
            if (i > elementStart)
                elements.emplace_back(selector.substr(elementStart, i - elementStart));
        }
        if (i < selector.size() && selector[i] == ',') {
            ++i;
            while (i < selector.size() && selector[i] == ' ')
                ++i;
            continue;
        }
        break;
    }
    // A list such as ".a,.b" names no element below a class, so nothing is stored for it.
    if (elements.empty())
        return;
    elements.emplace_back(declarations);
    rules->qualifiedClassSubstitution[ruleClass] = std::move(elements);
}

// Expects text from normalizeCSSWhitespace. It stops at the first malformed rule, and the rules
// read before that stay in the maps.
bool parseCSSRules(std::string_view text, VLDSVGStyleSubstitutions* rules, Ref<const ErrorInfo>* error) {
    if (!rules)
        return svgCDataNoSubstitutionsError(error);
    std::size_t i = 0;
    bool ruleStart = true;
    while (i < text.size()) {
        const char kind = text[i];
        if (kind == ' ') {
            ++i;
            continue;
        }
        // A rule for one element name, or for every element: "rect {...}", "* {...}".
        if (ruleStart && (std::isalpha(static_cast<unsigned char>(kind)) || kind == '*')) {
            const std::size_t brace = text.find('{', i);
            // A missing "{" passes its npos on to close, so the one test below covers both braces.
            const std::size_t close = brace == std::string_view::npos ? brace : text.find('}', brace + 1);
            if (close == std::string_view::npos)
                return svgCDataMissingBracketError(error);
            std::string_view selector = text.substr(i, brace - i);
            while (!selector.empty() && selector.back() == ' ')
                selector.remove_suffix(1);
            const bool plainName =
                selector == "*" || std::all_of(selector.begin(), selector.end(), [](char c) {
                    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
                });
            // A selector such as "g rect" or "rect.a" is not a plain name; its whole rule is
            // skipped without an error.
            if (plainName)
                addRule(&rules->typeSubstitution[std::string(selector)],
                        text.substr(brace + 1, close - brace - 1));
            i = close + 1;
            continue;
        }
        ruleStart = kind == '}';
        // Everything else but class and id rules is passed over.
        if (kind != '.' && kind != '#') {
            ++i;
            continue;
        }
        const std::size_t nameStart = i + 1;
        const std::size_t brace = text.find('{', nameStart);
        if (brace == std::string_view::npos)
            return svgCDataAttributeFormatError(error);
        std::size_t nameEnd = brace;
        // Removing one space is enough, since normalized text has no two in a row.
        if (nameEnd > nameStart && text[nameEnd - 1] == ' ')
            --nameEnd;
        const std::string_view name = text.substr(nameStart, nameEnd - nameStart);
        if (name.empty())
            return svgCDataClassNameError(error);
        const std::size_t close = text.find('}', brace + 1);
        // A class or id rule needs at least two characters between its braces; "{}" is an error
        // here, though not for an element rule.
        if (close == std::string_view::npos || close - brace - 1 < 2)
            return svgCDataMissingBracketError(error);
        const std::string_view declarations = text.substr(brace + 1, close - brace - 1);
        const bool qualified = name.find_first_of(",. ") != std::string_view::npos;
        // The selector is passed from i, with its leading ".", because parseCSSQualifiedSelector
        // looks for that dot. "#b rect" has none, so it stores nothing.
        if (qualified)
            parseCSSQualifiedSelector(text.substr(i, nameEnd - i), declarations, rules);
        else
            addRule(&(kind == '.' ? rules->classSubstitution : rules->idSubstitution)[std::string(name)],
                    declarations);
        i = close + 1;
        ruleStart = true;
    }
    return true;
}
