#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The namespaces declared where the reader stands, so that names are read by what they name rather than
// as written: "svg:rect" under xmlns:svg bound to SVG's namespace is a rect, and an element of another
// namespace ("rdf:RDF", or an unprefixed one under another default namespace) draws nothing. Names whose
// prefix nothing declares, and unprefixed names where no default namespace is declared, read as SVG, as
// many files leave the declarations out; so does the root's default namespace, whatever it names.
class VLDSVGNamespaces {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    // The element at depth (1 for the root) enters with its attributes: its declarations take effect, and
    // its attributes of the XLink namespace under another prefix are renamed "xlink:…". Gives the element's
    // name as an SVG element's (the prefix bound to SVG's namespace dropped), or empty when it is of
    // another namespace.
    std::string_view enter(std::string_view name, Attributes& attributes, std::size_t depth);
    // The element at depth ends: its declarations go.
    void leave(std::size_t depth);
    void clear() {
        bindings.clear();
        otherXLinkPrefixes = 0;
    }

private:
    enum class Space { svg, xlink, other };
    struct Binding {
        std::string prefix; // empty for the default namespace
        Space space;
        std::size_t depth;
    };
    std::vector<Binding> bindings;
    // Bindings in force that give XLink's namespace a prefix other than "xlink".
    std::size_t otherXLinkPrefixes = 0;

    // The innermost binding of prefix; null when none is declared.
    const Binding* bound(std::string_view prefix) const;
    void renameXLinkAttributes(Attributes& attributes) const;
};
