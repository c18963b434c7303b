#pragma once

#include "library/VLDLibElement.h"

#include <cstddef>
#include <set>
#include <vector>

// An ordered list of library elements: the root of every library, and possibly nested in it. It writes
// the base keys and its members under "LibElements", but reads back only the members.
class VLDLibCollectionElement : public VLDLibElement {
public:
    static constexpr std::string_view kClassName = "VLDLibCollectionElement";

    std::string_view className() const override { return kClassName; }

    std::size_t count() const { return elements.size(); }
    // Null for an index out of range.
    VLDLibElement* libElementAtIndex(std::size_t index) const;
    void addLibElement(platform::Ref<VLDLibElement> element);
    // An index past the end appends; a null element is ignored.
    void insertLibElement(platform::Ref<VLDLibElement> element, std::size_t index);
    // An index out of range is ignored.
    void removeLibElementAtIndex(std::size_t index);
    void removeAll() { elements.clear(); }
    // The members at the indexes, in index order; indexes out of range are skipped.
    std::vector<platform::Ref<VLDLibElement>>
    libraryElementsWithElementSet(const std::set<std::size_t>& set) const;
    // Removes the members at the indexes; indexes out of range are skipped.
    void removeElements(const std::set<std::size_t>& set);

    void loadElementNames(std::vector<std::string>* names) const override;
    // Passes the store to every member in order, then keeps it.
    void setArchiveStoreRef(VLDArchiveStore* store) override;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    std::vector<platform::Ref<VLDLibElement>> elements;
};
