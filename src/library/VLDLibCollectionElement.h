#pragma once

#include "library/VLDLibElement.h"

#include <cstddef>
#include <optional>
#include <set>
#include <vector>

// An ordered list of library elements: the root of every library, and possibly nested in it. It writes
// the base keys and its members under "LibElements", but reads back only the members.
class VLDLibCollectionElement : public VLDLibElement {
public:
    static constexpr std::string_view kClassName = "VLDLibCollectionElement";

    std::string_view className() const override { return kClassName; }
    // A new collection holding the same member objects in order; the members are not copied.
    platform::Ref<VLDLibElement> copy() const override;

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

    // The index of the first member named exactly name; kNotFound when none is.
    std::size_t indexOfElementWithName(std::string_view name) const;
    // The indexes of the named members: none for no names, and for one name that no member has; for
    // several names those found (possibly none).
    std::optional<std::set<std::size_t>> indexSetForNames(const std::vector<std::string>& names) const;
    // Moves the first member of each name to target, together and in the order of names, before the
    // member that stood at target (after the last at or past the end). Names not found are skipped and a
    // name given twice moves its member once.
    void moveElementsWithNames(const std::vector<std::string>& names, std::size_t target);
    // Takes out the members at indexes (each once, in that order) and puts them back as one block at
    // position of the members left; a position past their end appends.
    void moveElementsToPosition(const std::vector<std::size_t>& indexes, std::size_t position);
    // Sorts by name with plain case-sensitive comparison, keeping the order of equal names; a member
    // without a name sorts as the empty name, so the order is always well defined.
    void sortLibElements();

    void loadElementNames(std::vector<std::string>* names) const override;
    // Passes the store to every member in order, then keeps it.
    void setArchiveStoreRef(VLDArchiveStore* store) override;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDLibCollectionElement>> storedFields();

    std::vector<platform::Ref<VLDLibElement>> elements;
};
