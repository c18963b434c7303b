/*
 * Holds library elements in an ordered vector of shared references, edits them by index or by
 * name, and turns them into a property list and back. Name operations first turn names into
 * indexes, where the first member with a name wins, and then work on indexes alone. Reading is
 * recursive: every stored entry goes through the element factory, which may make another
 * collection that reads its own entries, and a counter kept per thread limits how deep that goes.
 * Writing and passing on the archive store walk the same tree through virtual calls on the
 * members.
 */
#include "library/VLDLibCollectionElement.h"

#include "foundation/VLDStoredFields.h"

#include <algorithm>
#include <unordered_map>

using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kLibElementsKey = "LibElements";
// Collections nested deeper than this are not read: a damaged or hostile file could otherwise nest
// them until reading runs out of stack. Real libraries nest a few levels.
constexpr int kMaxCollectionNesting = 64;
// Counts the collections being read on this thread, so reads on separate threads do not use up
// each other's depth. It is back at its old value whenever a read ends.
thread_local int collectionNesting = 0;

} // namespace

Ref<VLDLibElement> VLDLibCollectionElement::copy() const {
    const Ref<VLDLibCollectionElement> collection = platform::make<VLDLibCollectionElement>();
    copyBaseInto(*collection);
    // Copies references, so a change made to a member through one collection shows in the other.
    // Adding, moving or removing members affects one collection alone.
    collection->elements = elements;
    return collection;
}

// A member without a name matches nothing here, not even an empty name, although sorting treats
// the two alike.
std::size_t VLDLibCollectionElement::indexOfElementWithName(std::string_view name) const {
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (const std::optional<std::string>& own = elements[i]->nameElement(); own && *own == name)
            return i;
    return kNotFound;
}

namespace {

// The index of each name's first member, built in one pass so that looking up many names stays linear.
std::unordered_map<std::string_view, std::size_t>
firstIndexesOfNames(const std::vector<Ref<VLDLibElement>>& elements) {
    // The keys are views of the members' names, not copies, so the map may be used only while
    // those names and members stay as they are.
    std::unordered_map<std::string_view, std::size_t> firstIndexes;
    firstIndexes.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (const std::optional<std::string>& name = elements[i]->nameElement())
            firstIndexes.try_emplace(*name, i);
    return firstIndexes;
}

} // namespace

std::optional<std::set<std::size_t>>
VLDLibCollectionElement::indexSetForNames(const std::vector<std::string>& names) const {
    if (names.empty())
        return std::nullopt;
    if (names.size() == 1) {
        const std::size_t index = indexOfElementWithName(names.front());
        if (index == kNotFound)
            return std::nullopt;
        return std::set<std::size_t>{index};
    }
    const auto firstIndexes = firstIndexesOfNames(elements);
    // The set orders by index and drops repeats, so the order of names is lost. With members A, B,
    // A, the names B, A, B give {0, 1}.
    std::set<std::size_t> found;
    for (const std::string& name : names)
        if (const auto at = firstIndexes.find(name); at != firstIndexes.end())
            found.insert(at->second);
    return found;
}

// With members A, B, C, D, the names D, A and target 2, the position starts at 2 and drops to 1
// because A stood before the target. B and C are left, and the result is B, D, A, C, with the
// block before C.
void VLDLibCollectionElement::moveElementsWithNames(const std::vector<std::string>& names,
                                                    std::size_t target) {
    const auto firstIndexes = firstIndexesOfNames(elements);
    std::vector<std::size_t> moving;
    // Cannot fall below zero: it is lowered once per distinct member before target, and there are
    // no more of those than its starting value. For a target past the end, it comes down to the
    // number of members left, which appends.
    std::size_t keptBeforeTarget = std::min(target, elements.size());
    std::vector<bool> taken(elements.size(), false);
    for (const std::string& name : names) {
        const auto at = firstIndexes.find(name);
        if (at == firstIndexes.end() || taken[at->second])
            continue;
        taken[at->second] = true;
        moving.push_back(at->second);
        // The block lands before the member at target, so members taken from before it shift it left.
        if (at->second < target)
            --keptBeforeTarget;
    }
    moveElementsToPosition(moving, keptBeforeTarget);
}

// Position counts among the members left after the block is taken out, not among the original
// ones. With A, B, C, D, indexes 3, 1 and position 1, the block is D, B, the rest is A, C, and the
// result is A, D, B, C.
void VLDLibCollectionElement::moveElementsToPosition(const std::vector<std::size_t>& indexes,
                                                     std::size_t position) {
    std::vector<bool> moved(elements.size(), false);
    std::vector<Ref<VLDLibElement>> block;
    block.reserve(indexes.size());
    for (const std::size_t index : indexes)
        if (index < elements.size() && !moved[index]) {
            moved[index] = true;
            block.push_back(elements[index]);
        }
    std::vector<Ref<VLDLibElement>> kept;
    kept.reserve(elements.size());
    // References are moved out of elements here, so it must not be read again until the last
    // statement replaces it.
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (!moved[i])
            kept.push_back(std::move(elements[i]));
    // Taken once kept is complete, as further appending could invalidate the iterator.
    const auto at = kept.begin() + static_cast<std::ptrdiff_t>(std::min(position, kept.size()));
    kept.insert(at, std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
    elements = std::move(kept);
}

void VLDLibCollectionElement::sortLibElements() {
    // Gives the comparison a string to refer to, so that no string is copied per comparison. Names
    // b, none, B sort to none, B, b.
    static const std::string unnamed;
    std::stable_sort(elements.begin(), elements.end(),
                     [](const Ref<VLDLibElement>& a, const Ref<VLDLibElement>& b) {
                         const std::optional<std::string>& first = a->nameElement();
                         const std::optional<std::string>& second = b->nameElement();
                         return (first ? *first : unnamed) < (second ? *second : unnamed);
                     });
}

VLDLibElement* VLDLibCollectionElement::libElementAtIndex(std::size_t index) const {
    return index < elements.size() ? elements[index].get() : nullptr;
}

void VLDLibCollectionElement::addLibElement(Ref<VLDLibElement> element) {
    insertLibElement(std::move(element), elements.size());
}

void VLDLibCollectionElement::insertLibElement(Ref<VLDLibElement> element, std::size_t index) {
    // The other methods call through members without a null check, so a null one must not get in.
    if (!element)
        return;
    elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(std::min(index, elements.size())),
                    std::move(element));
}

std::vector<Ref<VLDLibElement>>
VLDLibCollectionElement::libraryElementsWithElementSet(const std::set<std::size_t>& set) const {
    std::vector<Ref<VLDLibElement>> found;
    for (const std::size_t index : set)
        if (index < elements.size())
            found.push_back(elements[index]);
    return found;
}

void VLDLibCollectionElement::removeElements(const std::set<std::size_t>& set) {
    // From the back, so the indexes still to go keep naming their members.
    for (auto index = set.rbegin(); index != set.rend(); ++index)
        removeLibElementAtIndex(*index);
}

void VLDLibCollectionElement::removeLibElementAtIndex(std::size_t index) {
    // Erasing at or past the end would be undefined behaviour; removeElements relies on this check
    // for the indexes it is given.
    if (index < elements.size())
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(index));
}

// Nested collections add their members' names in turn, but a collection's own name is left out
// because the base version is not called.
void VLDLibCollectionElement::loadElementNames(std::vector<std::string>* names) const {
    for (const Ref<VLDLibElement>& element : elements)
        element->loadElementNames(names);
}

void VLDLibCollectionElement::setArchiveStoreRef(VLDArchiveStore* store) {
    for (const Ref<VLDLibElement>& element : elements)
        element->setArchiveStoreRef(store);
    // The store kept here is the one the reader below hands to the members it makes.
    VLDLibElement::setArchiveStoreRef(store);
}

std::span<const VLDStoredField<VLDLibCollectionElement>> VLDLibCollectionElement::storedFields() {
    using E = VLDLibCollectionElement;
    using Field = VLDStoredField<E>;
    static constexpr Field fields[] = {
        // Collections nested deeper than kMaxCollectionNesting read empty.
        Field::custom(
            kLibElementsKey,
            [](const E& collection, platform::PlistDictionary& list, std::string_view key) {
                PlistArray members;
                for (const Ref<VLDLibElement>& element : collection.elements)
                    members.push_back(element->propertyListRepresentation());
                list.set(std::string(key), PlistValue::array(std::move(members)));
            },
            [](E& collection, const PlistValue& list, std::string_view key) {
                const PlistArray* members = list[key].asArray();
                // The outermost collection sees a count of 0, so 64 levels are read; a collection
                // at level 65 sees 64 and stays in its parent without members.
                if (members == nullptr || collectionNesting >= kMaxCollectionNesting)
                    return;
                // The destructor lowers the count on every way out, exceptions included; a missed
                // decrement would shrink the depth left for later reads on this thread.
                struct NestingScope {
                    NestingScope() { ++collectionNesting; }
                    ~NestingScope() { --collectionNesting; }
                } nesting;
                // Members are added to those already present, so a collection that should be
                // replaced has to be emptied before it is loaded.
                for (const PlistValue& member : *members)
                    // Entries that make no element are skipped: the collection never holds an empty one.
                    collection.addLibElement(
                        elementLibWithPropertyListRepresentation(member, collection.archiveStoreRef()));
            }),
    };
    return fields;
}

PlistValue VLDLibCollectionElement::propertyListRepresentation() const {
    PlistValue dictionary = VLDLibElement::propertyListRepresentation();
    writeStoredFields(storedFields(), *this, *dictionary.mutableDictionary());
    return dictionary;
}

void VLDLibCollectionElement::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}
