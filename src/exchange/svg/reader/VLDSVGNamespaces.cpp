/*
 * Keeps a stack of the prefixes that enclosing elements declare and reads names through it.
 * Entering an element first pushes its declarations, then renames its XLink attributes in place,
 * then resolves its own name, so a declaration counts for the element that carries it. Leaving
 * pops what was pushed at that depth or deeper. Calls have to pair up by depth, since the pops
 * work from the end of the stack.
 */
#include "exchange/svg/reader/VLDSVGNamespaces.h"

namespace {

constexpr std::string_view kSVGNamespace = "http://www.w3.org/2000/svg";
constexpr std::string_view kXLinkNamespace = "http://www.w3.org/1999/xlink";
constexpr std::string_view kDeclaration = "xmlns";

} // namespace

// Searches from the newest binding back, so a prefix declared again deeper hides the outer one.
// The pointer aims into the vector and holds only until bindings next changes.
const VLDSVGNamespaces::Binding* VLDSVGNamespaces::bound(std::string_view prefix) const {
    for (auto binding = bindings.rbegin(); binding != bindings.rend(); ++binding)
        if (binding->prefix == prefix)
            return &*binding;
    return nullptr;
}

std::string_view VLDSVGNamespaces::enter(std::string_view name, Attributes& attributes, std::size_t depth) {
    for (const auto& [key, value] : attributes) {
        if (!key.starts_with(kDeclaration))
            continue;
        const std::string_view rest = std::string_view(key).substr(kDeclaration.size());
        if (!rest.empty() && rest.front() != ':')
            continue;
        const std::string prefix(rest.empty() ? rest : rest.substr(1));
        // The root's default namespace is taken as SVG's whatever it names: older files name drafts of it.
        const Space space = value == kSVGNamespace || (prefix.empty() && depth == 1) ? Space::svg
                            : value == kXLinkNamespace                               ? Space::xlink
                                                                                     : Space::other;
        if (space == Space::xlink && prefix != "xlink")
            ++otherXLinkPrefixes;
        bindings.push_back({prefix, space, depth});
    }
    if (otherXLinkPrefixes != 0)
        renameXLinkAttributes(attributes);
    const std::size_t colon = name.find(':');
    const Binding* binding =
        bound(colon == std::string_view::npos ? std::string_view() : name.substr(0, colon));
    // An undeclared prefix stays in the name: "a:rect" comes back as "a:rect".
    if (!binding)
        return name;
    if (binding->space != Space::svg)
        return {};
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void VLDSVGNamespaces::renameXLinkAttributes(Attributes& attributes) const {
    for (auto& attribute : attributes) {
        std::string& key = attribute.first;
        const std::size_t colon = key.find(':');
        // Unprefixed attributes take no default namespace, and declarations must keep their keys.
        if (colon == std::string::npos || key.starts_with(kDeclaration))
            continue;
        const Binding* binding = bound(std::string_view(key).substr(0, colon));
        // With "xl" bound to XLink, "xl:href" becomes "xlink:href".
        if (binding && binding->space == Space::xlink && binding->prefix != "xlink")
            key = "xlink" + key.substr(colon);
    }
}

void VLDSVGNamespaces::leave(std::size_t depth) {
    for (; !bindings.empty() && bindings.back().depth >= depth; bindings.pop_back())
        if (bindings.back().space == Space::xlink && bindings.back().prefix != "xlink")
            --otherXLinkPrefixes;
}
