/*
 * Builds, compares and writes a tree of XML elements as text. Writing starts at writeToData, which
 * sends an element without children to the virtual writeEmptyElementToData and otherwise writes an
 * opening tag, the children recursively, and a closing tag; the subclasses change single steps of
 * that path. Attribute values and text pass through one escaping routine, while names go out as
 * they are. The SVGWriteContext handed down decides on indents and on whether ids are kept.
 * Separately, hRefCheckForDuplicateAddChild fills an element with distinct children, using a
 * lazily updated hash index and confirming each hash hit by a full comparison.
 */
#include "exchange/svg/VLDXMLElement.h"

#include "exchange/svg/VLDSVGKeywordStrings.h"
#include "exchange/svg/writer/VLDSVGStyles.h"

#include "platform/Utf8Check.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace {

const VLDSVGKeywordStrings& words() {
    return svgKeywordStrings();
}

// The attributes other than the id, in order; unpaired names count as unequal elements.
std::vector<std::pair<std::string_view, std::string_view>> attributesApartFromID(const VLDXMLElement& e) {
    // The views point into the element's own lists, so the result is good only while those lists
    // stay unchanged. The order is kept, so the same attributes in another order compare as
    // different.
    std::vector<std::pair<std::string_view, std::string_view>> list;
    const std::size_t n = std::min(e.attributeNames().size(), e.attributeValues().size());
    for (std::size_t i = 0; i < n; ++i)
        if (e.attributeNames()[i] != words().attribute.id)
            list.emplace_back(e.attributeNames()[i], e.attributeValues()[i]);
    return list;
}

// The seed is also shifted into the sum, so the order of mixing matters: attributes or children in
// another order generally give another hash, in step with the ordered comparison in
// matchesApartFromID.
std::size_t mixHash(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Equal for elements that match apart from their ids, at every depth.
std::size_t hashApartFromID(const VLDXMLElement& element) {
    // Must leave out whatever matchesApartFromID ignores, or equal elements would land under
    // different hashes and a duplicate would be missed. The reverse is harmless, since a shared
    // hash only leads to a full comparison. Each call walks the whole subtree.
    const std::hash<std::string_view> hashText;
    std::size_t hash = mixHash(hashText(element.name()), element.children().size());
    for (const auto& [name, value] : attributesApartFromID(element))
        hash = mixHash(hash, mixHash(hashText(name), hashText(value)));
    for (const platform::Ref<VLDXMLElement>& child : element.children())
        hash = mixHash(hash, hashApartFromID(*child));
    return hash;
}

// The entity standing for a markup character; nothing for other characters.
const std::string* entityFor(char c) {
    // The answers point into the shared vocabulary, which is never freed, so they stay valid after
    // the call.
    const VLDSVGKeywordStrings::Entities& entity = words().entity;
    switch (c) {
    case '<':
        return &entity.lessThan;
    case '&':
        return &entity.ampersand;
    case '>':
        return &entity.greaterThan;
    case '"':
        return &entity.quote;
    case '\'':
        return &entity.apostrophe;
    default:
        return nullptr;
    }
}

// The length of the well-formed UTF-8 sequence at the front of text; 0 when it is not one.
std::size_t utf8SequenceLength(std::string_view text) {
    // The text must not be empty. The lead byte gives the length claimed: 0xE2 claims 3, while a
    // continuation byte such as 0x82 matches no pattern and gives 0. A sequence cut short by the
    // end of the text also gives 0, and isValidUtf8 judges the rest.
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t n = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    return n != 0 && n <= text.size() && platform::isValidUtf8(text.substr(0, n)) ? n : 0;
}

// Characters XML cannot carry at all: the C0 controls other than tab, line feed and carriage return.
bool isForbiddenInXML(unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// Appends text, its markup characters as entities (quotes only when inQuotes is that quote, or always
// when it is 0 and text is content), the characters XML cannot carry left out, and a byte that starts no
// well-formed UTF-8 sequence as U+FFFD, so that any name a user typed or a file carried gives a
// well-formed file. In an attribute, tab, line feed and carriage return are written as references, which
// a reader keeps rather than turning them into spaces.
void appendXMLCharacters(std::string& out, std::string_view text, char quote, bool attribute) {
    // Each round takes off at least one byte, so the loop ends on any input. A bad sequence is
    // replaced byte by byte: the bytes E2 82 at the end of the text give two U+FFFD, one for each.
    while (!text.empty()) {
        const std::size_t n = utf8SequenceLength(text);
        if (n == 0) {
            platform::appendUtf8(out, U'\uFFFD');
            text.remove_prefix(1);
            continue;
        }
        const char c = text.front();
        // Only single-byte characters can be markup or controls; a longer sequence is copied
        // whole.
        const std::string* entity = n == 1 ? entityFor(c) : nullptr;
        // Nothing is appended here; the character is still taken off the input at the end of the
        // round.
        if (n == 1 && isForbiddenInXML(static_cast<unsigned char>(c))) {
        } else if (attribute && n == 1 && (c == '\t' || c == '\n' || c == '\r')) {
            out += c == '\t' ? "&#x9;" : c == '\n' ? "&#xA;" : "&#xD;";
        } else if (entity && (!attribute || (c != '"' && c != '\'') || c == quote)) {
            out += *entity;
        } else {
            out.append(text.substr(0, n));
        }
        text.remove_prefix(n);
    }
}

// Whether text can be written as it stands.
bool needsNoEscaping(std::string_view text) {
    // This is the quick path for plain ASCII. It is stricter than needed: a quote of either kind
    // or a non-ASCII byte also answers false, and appendXMLCharacters then decides character by
    // character.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80 || entityFor(c))
            return false;
    return true;
}

// An attribute value as it stands between its quotes: the markup characters escaped, the quotes only
// where they would end the value.
void appendAttributeValue(std::string& out, std::string_view value, char quote) {
    if (needsNoEscaping(value))
        out += value;
    else
        appendXMLCharacters(out, value, quote, true);
}

void appendAttribute(std::string& out, std::string_view name, std::string_view value) {
    // Double quotes unless the value holds one. A value with both kinds, such as a"b'c, is put in
    // single quotes: the double quote stays as it is and the apostrophe becomes &apos;.
    const char quote = value.find('"') == std::string_view::npos ? '"' : '\'';
    out += words().token.space;
    out += name;
    out += words().token.attributeSeparator;
    out += quote;
    appendAttributeValue(out, value, quote);
    out += quote;
}

// Without tidy formatting the answer is empty whatever indent came in, so children at every depth
// start at the line's beginning.
std::string childIndent(std::string_view indent, const SVGWriteContext& context) {
    return context.tidyFormatting ? std::string(indent) + words().token.indentStep : std::string();
}

} // namespace

struct VLDXMLElement::DuplicateIndex {
    // Positions of children by their hash; a position is checked against the child before it is used.
    std::unordered_multimap<std::size_t, std::size_t> positions;
    // The first indexedCount children are in positions. lastIndexed is the last of them, kept only
    // to be compared by address and never followed, since that child may already be gone.
    std::size_t indexedCount = 0;
    const VLDXMLElement* lastIndexed = nullptr;
};

VLDXMLElement::VLDXMLElement() = default;
VLDXMLElement::VLDXMLElement(std::string name) : elementName(std::move(name)) {}
// Only stores the back reference; the new element is not added to the parent's children, which is
// left to the caller.
VLDXMLElement::VLDXMLElement(std::string name, VLDXMLElement* parent)
    : elementName(std::move(name)), parentElement(parent) {}
// Defined here, where DuplicateIndex is complete, because the unique_ptr member needs the full
// type to delete it.
VLDXMLElement::~VLDXMLElement() = default;

// With lists of different lengths the pairing is unknown, so even a name that is present gives
// nothing. The value is handed out as a copy.
std::optional<std::string> VLDXMLElement::attributeValueWithName(std::string_view attributeName) const {
    if (names.size() != values.size())
        return std::nullopt;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == attributeName)
            return values[i];
    return std::nullopt;
}

// An element whose names and values differ in number matches nothing, not even itself. The cheap
// tests on name and counts come first, and the equal child counts also keep the loop below in
// range.
bool VLDXMLElement::matchesApartFromID(const VLDXMLElement& other) const {
    if (elementName != other.elementName || childElements.size() != other.childElements.size() ||
        names.size() != values.size() || other.names.size() != other.values.size())
        return false;
    if (attributesApartFromID(*this) != attributesApartFromID(other))
        return false;
    for (std::size_t i = 0; i < childElements.size(); ++i)
        if (!childElements[i]->matchesApartFromID(*other.childElements[i]))
            return false;
    return true;
}

// Brings the index up to the whole child list, hashing only what is new: with 3 children indexed
// and 5 in the list, just positions 3 and 4 are hashed. A child's hash is taken once, when it is
// indexed. The check looks at the count and the last indexed child only.
VLDXMLElement::DuplicateIndex& VLDXMLElement::duplicateIndex() {
    if (!duplicates)
        duplicates = std::make_unique<DuplicateIndex>();
    DuplicateIndex& index = *duplicates;
    // Children may also be added, or the list replaced, directly: an index that no longer describes the
    // front of the list is rebuilt.
    const bool stale =
        index.indexedCount > childElements.size() ||
        (index.indexedCount > 0 && childElements[index.indexedCount - 1].get() != index.lastIndexed);
    if (stale) {
        index.positions.clear();
        index.indexedCount = 0;
    }
    for (; index.indexedCount < childElements.size(); ++index.indexedCount)
        index.positions.emplace(hashApartFromID(*childElements[index.indexedCount]), index.indexedCount);
    index.lastIndexed = childElements.empty() ? nullptr : childElements.back().get();
    return index;
}

std::optional<std::string>
VLDXMLElement::hRefCheckForDuplicateAddChild(const platform::Ref<VLDXMLElement>& element) {
    if (!element)
        return std::nullopt;
    // After this call the index covers all current children, which lets the new child be entered
    // below by its position alone.
    DuplicateIndex& index = duplicateIndex();
    const std::size_t hash = hashApartFromID(*element);
    const VLDXMLElement* kept = nullptr;
    // The first matching child in list order, as a scan would find it.
    std::size_t keptPosition = childElements.size();
    const auto [first, last] = index.positions.equal_range(hash);
    // Entries under one hash come in no promised order, so the smallest matching position is kept:
    // after a match at 7, one at 2 replaces it. Testing the position first spares the deep
    // comparison for children that could not win.
    for (auto at = first; at != last; ++at)
        if (at->second < keptPosition && childElements[at->second]->matchesApartFromID(*element)) {
            keptPosition = at->second;
            kept = childElements[at->second].get();
        }
    if (!kept) {
        childElements.push_back(element);
        // The hash is already at hand, so the index is extended here; count and last child must
        // move along with it, or the next call would index this child again or rebuild.
        index.positions.emplace(hash, childElements.size() - 1);
        index.indexedCount = childElements.size();
        index.lastIndexed = element.get();
        kept = element.get();
    }
    // The id comes from the child kept, not from the element passed in: if "g2" matches an
    // existing "g1", the answer is "#g1" and "g2" is not added, so references must use the answer.
    const std::optional<std::string> id = kept->attributeValueWithName(words().attribute.id);
    if (!id)
        return std::nullopt;
    return "#" + *id;
}

std::optional<std::string> VLDXMLElement::attributeStringWithIndent(std::string_view indent,
                                                                    const SVGWriteContext& context) const {
    const std::size_t n = std::min(names.size(), values.size());
    if (n == 0)
        return std::nullopt;
    const bool lines = context.tidyFormatting && newlines;
    const std::string attributeIndent = std::string(indent) + words().token.indentStep;
    // Cleared after the first id is passed over, so only that one is left out. If it was the sole
    // attribute, the result is an empty string rather than nothing.
    bool skipID = !context.svgDOMIds && !idRequired;
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        if (skipID && names[i] == words().attribute.id) {
            skipID = false;
            continue;
        }
        if (lines) {
            out += words().xml.lineFeed;
            out += attributeIndent;
        }
        // appendAttribute puts its own space first. On separate lines that space follows the
        // indent, so at an empty indent the name stands after four spaces: three from the indent
        // step and one from here.
        appendAttribute(out, names[i], values[i]);
    }
    return out;
}

// Unlike attributeStringWithIndent, this drops every id, whatever the context or requiredID say.
// An element with ids alone gives an empty string.
std::optional<std::string> VLDXMLElement::attributeStringNoID() const {
    const std::size_t n = std::min(names.size(), values.size());
    if (n == 0)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        if (names[i] != words().attribute.id)
            appendAttribute(out, names[i], values[i]);
    return out;
}

std::string VLDXMLElement::openingTagWithIndent(std::string_view indent,
                                                const SVGWriteContext& context) const {
    return words().xml.tagOpen + elementName + attributeStringWithIndent(indent, context).value_or("") +
           words().xml.tagClose;
}

std::string VLDXMLElement::closingTag() const {
    return words().xml.closingTagOpen + elementName + words().xml.tagClose;
}

// The tag text comes from the virtual openingTagWithIndent, so a subclass that overrides it, such
// as the comment, is written through here unchanged.
void VLDXMLElement::writeOpeningTagToData(std::string& data, std::string_view indent,
                                          const SVGWriteContext& context) const {
    data += indent;
    data += openingTagWithIndent(indent, context);
    data += words().xml.lineFeed;
}

void VLDXMLElement::writeClosingTagToData(std::string& data, std::string_view indent) const {
    data += indent;
    data += closingTag();
    data += words().xml.lineFeed;
}

void VLDXMLElement::writeEmptyElementToData(std::string& data, std::string_view indent,
                                            const SVGWriteContext& context) const {
    // An element with neither name nor children leaves no line at all.
    if (elementName.empty())
        return;
    data += indent;
    data += words().xml.tagOpen;
    data += elementName;
    data += attributeStringWithIndent(indent, context).value_or("");
    data += words().xml.emptyTagClose;
    data += words().xml.lineFeed;
}

void VLDXMLElement::writeToData(std::string& data, std::string_view indent,
                                const SVGWriteContext& context) const {
    if (childElements.empty()) {
        // A virtual call: processing instructions and text elements take over here with their own
        // form of a childless element.
        writeEmptyElementToData(data, indent, context);
        return;
    }
    writeOpeningTagToData(data, indent, context);
    const std::string inner = childIndent(indent, context);
    for (const platform::Ref<VLDXMLElement>& child : childElements)
        child->writeToData(data, inner, context);
    writeClosingTagToData(data, indent);
}

std::string VLDXMLElement::xmlString(const SVGWriteContext& context) const {
    std::string out;
    writeToData(out, {}, context);
    return out;
}

void VLDXMLDefElement::writeToData(std::string& data, std::string_view indent,
                                   const SVGWriteContext& context) const {
    // Every definition is referred to by its id.
    if (!context.svgDOMIds)
        for (const platform::Ref<VLDXMLElement>& child : children())
            child->setRequiredID(true);
    // The flags must be set before this call, as the children read them while writing their
    // attributes. They reach only the direct children, and they stay set after the write.
    VLDXMLElement::writeToData(data, indent, context);
}

platform::Ref<VLDXMLProcessingElement> VLDXMLProcessingElement::processingInstructionVersion1_UTF8() {
    platform::Ref<VLDXMLProcessingElement> instruction = platform::make<VLDXMLProcessingElement>("xml");
    // Names and values are paired by position, so the two lists must keep the same order and
    // length.
    instruction->setAttributeNames({words().attribute.version, "encoding"});
    instruction->setAttributeValues({words().value.onePointZero, "UTF-8"});
    return instruction;
}

void VLDXMLProcessingElement::writeEmptyElementToData(std::string& data, std::string_view indent,
                                                      const SVGWriteContext& context) const {
    data += indent;
    data += "<?";
    data += name();
    // The empty indent has an effect only when attributes go on lines of their own; otherwise they
    // follow the name on the same line.
    data += attributeStringWithIndent({}, context).value_or("");
    data += "?>";
    data += words().xml.lineFeed;
}

std::string VLDXMLTextElement::writtenText() const {
    if (!elementText)
        return {};
    // Holds the result only when something had to be escaped; either way the return makes a copy,
    // so nothing refers to this local afterwards.
    std::string escaped;
    return escapeXMLText(*elementText, escaped);
}

void VLDXMLTextElement::writeEmptyElementToData(std::string& data, std::string_view indent,
                                                const SVGWriteContext& context) const {
    // A text element without text still gets an opening and a closing tag, not the short empty
    // form.
    data += indent;
    data += openingTagWithIndent(indent, context);
    data += writtenText();
    data += closingTag();
    data += words().xml.lineFeed;
}

void VLDXMLTextElement::writeToData(std::string& data, std::string_view indent,
                                    const SVGWriteContext& context) const {
    if (children().empty()) {
        writeEmptyElementToData(data, indent, context);
        return;
    }
    writeOpeningTagToData(data, indent, context);
    // Text runs straight on: an indent or a line feed here would be part of the text.
    data += writtenText();
    const std::string inner = std::string(indent) + words().token.indentStep;
    for (const platform::Ref<VLDXMLElement>& child : children())
        child->writeToData(data, inner, context);
    writeClosingTagToData(data, indent);
}

void VLDXMLRunsElement::writeToData(std::string& data, std::string_view indent,
                                    const SVGWriteContext& context) const {
    if (children().empty()) {
        writeEmptyElementToData(data, indent, context);
        return;
    }
    data += indent;
    data += openingTagWithIndent(indent, context);
    data += writtenText();
    for (const platform::Ref<VLDXMLElement>& child : children()) {
        // Each run written at no indent, its closing line feed taken off.
        std::string run;
        // Written into a string of its own, so that taking off line feeds cannot eat into the text
        // already in data, which may itself end in one.
        child->writeToData(run, {}, context);
        while (!run.empty() && run.back() == '\n')
            run.pop_back();
        data += run;
    }
    data += closingTag();
    data += words().xml.lineFeed;
}

// Name and attributes play no part in a comment's tags, so any set on it are not written.
std::string VLDXMLComment::openingTagWithIndent(std::string_view, const SVGWriteContext&) const {
    return words().xml.commentOpen + words().token.space;
}

std::string VLDXMLComment::closingTag() const {
    // The closing word begins with a space, which keeps a body ending in a hyphen from running
    // into the closing mark.
    return words().xml.commentClose;
}

std::string VLDXMLComment::writtenText() const {
    // No entities here, since a comment's body is not decoded by a reader. The search goes on two
    // places further, at the second hyphen, so overlapping pairs are caught: "---" becomes "- --"
    // and then "- - -".
    std::string body = text().value_or("");
    for (std::size_t at = body.find("--"); at != std::string::npos; at = body.find("--", at + 2))
        body.insert(at + 1, 1, ' ');
    return body;
}

const std::string& escapeXMLText(const std::string& text, std::string& escaped) {
    // Must come first, as front() and back() below need at least one character.
    if (text.empty())
        return text;
    const bool leadingSpace = text.front() == ' ';
    const bool trailingSpace = text.back() == ' ';
    if (!leadingSpace && !trailingSpace && needsNoEscaping(text))
        return text;
    // text and escaped must be different strings, because text is still read after this. The
    // answer refers to one of the two, so it lives no longer than they do.
    escaped.clear();
    escaped.reserve(text.size() + 16);
    // The end spaces are cut off and written as entities around the middle: " a " gives
    // "&#x20;a&#x20;". Only the outermost space at each end is treated so; further ones stay
    // plain.
    std::string_view middle(text);
    if (leadingSpace)
        middle.remove_prefix(1);
    if (trailingSpace && !middle.empty())
        middle.remove_suffix(1);
    if (leadingSpace)
        escaped += words().entity.space;
    appendXMLCharacters(escaped, middle, 0, false);
    // A text of one space is both its leading and its trailing space; the size test keeps it from
    // being written twice.
    if (trailingSpace && text.size() > 1)
        escaped += words().entity.space;
    return escaped;
}
