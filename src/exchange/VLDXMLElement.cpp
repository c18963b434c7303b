/*
 * Turns a tree of elements into XML text and keeps equal definitions from being stored twice.
 * Writing is a recursive walk that appends to one string; the duplicate test is another walk,
 * which leaves ids out, so two definitions made under different ids still share one. Names and
 * values are parallel lists matched by index, so code here either refuses lists of unequal length
 * or stops at the shorter one.
 */
#include "exchange/VLDXMLElement.h"

#include <algorithm>

namespace {

constexpr std::string_view kIDAttribute = "id";

// Works on single characters, so an entity already in the text is escaped once more: "&lt;" comes
// out as "&amp;lt;". The quote must be replaced because values are written between double quotes.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// The attributes other than the id, in order; unpaired names count as unequal elements.
std::vector<std::pair<std::string_view, std::string_view>> attributesApartFromID(const VLDXMLElement& e) {
    std::vector<std::pair<std::string_view, std::string_view>> list;
    const std::size_t n = std::min(e.attributeNames().size(), e.attributeValues().size());
    for (std::size_t i = 0; i < n; ++i)
        if (e.attributeNames()[i] != kIDAttribute)
            list.emplace_back(e.attributeNames()[i], e.attributeValues()[i]);
    return list;
}

} // namespace

std::optional<std::string> VLDXMLElement::attributeValueWithName(std::string_view attributeName) const {
    if (names.size() != values.size())
        return std::nullopt;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == attributeName)
            return values[i];
    return std::nullopt;
}

bool VLDXMLElement::matchesApartFromID(const VLDXMLElement& other) const {
    if (elementName != other.elementName || childElements.size() != other.childElements.size() ||
        names.size() != values.size() || other.names.size() != other.values.size())
        return false;
    // The pairs are compared in order, so the same attributes listed in another order make the
    // elements unequal.
    if (attributesApartFromID(*this) != attributesApartFromID(other))
        return false;
    for (std::size_t i = 0; i < childElements.size(); ++i)
        if (!childElements[i]->matchesApartFromID(*other.childElements[i]))
            return false;
    return true;
}

std::optional<std::string>
VLDXMLElement::hRefCheckForDuplicateAddChild(const platform::Ref<VLDXMLElement>& element) {
    if (!element)
        return std::nullopt;
    const VLDXMLElement* kept = nullptr;
    for (const platform::Ref<VLDXMLElement>& child : childElements)
        if (child->matchesApartFromID(*element)) {
            kept = child.get();
            break;
        }
    if (!kept) {
        // Only a new element joins the list. When a match was found the caller must use the
        // answered reference, since the id of the element passed in will not be written here.
        childElements.push_back(element);
        kept = element.get();
    }
    const std::optional<std::string> id = kept->attributeValueWithName(kIDAttribute);
    if (!id)
        return std::nullopt;
    return "#" + *id;
}

void VLDXMLElement::appendXMLString(std::string& out, int depth) const {
    out += '<';
    out += elementName;
    const std::size_t n = std::min(names.size(), values.size());
    for (std::size_t i = 0; i < n; ++i) {
        out += ' ';
        out += names[i];
        out += "=\"";
        appendEscaped(out, values[i]);
        out += '"';
    }
    if (childElements.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const platform::Ref<VLDXMLElement>& child : childElements) {
        if (newlines) {
            out += '\n';
            // Two spaces a level: the children of an element at depth 1 start after four.
            out.append(static_cast<std::size_t>(depth + 1) * 2, ' ');
        }
        child->appendXMLString(out, depth + 1);
    }
    if (newlines) {
        out += '\n';
        out.append(static_cast<std::size_t>(depth) * 2, ' ');
    }
    out += "</";
    out += elementName;
    out += '>';
}

std::string VLDXMLElement::xmlString() const {
    std::string out;
    appendXMLString(out, 0);
    return out;
}
