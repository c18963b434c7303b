/*
 * Handles a GROUP object in both directions: import reads its member handles from line pairs,
 * export builds the line pairs from a VLDGroup. Imported groups are first filed under one another
 * with addNestedDXFGroup, and then loadNestedGraphics walks the entities and collects their
 * graphics in a tree that follows that nesting. members keeps the list as read, while liveMembers
 * counts the occurrences not yet taken. Gathering uses up liveMembers and nested, so nesting and
 * the containment queries belong before it.
 */
#include "exchange/dxf/model/DXFGroupObject.h"

#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <unordered_set>

using platform::Ref;

namespace {

enum : std::int64_t {
    kGroupSubclassCode = 100,
    kApplicationGroupCode = 102,
    kGroupDescriptionCode = 300,
    kGroupOwnerCode = 330,
    kMemberCode = 340,
    kUnnamedFlagCode = 70,
    kSelectableFlagCode = 71,
};

// Built on first use and then put in the list of every exported group, so the pair must not be
// altered through any one of them.
const Ref<DXFLinePair>& sharedGroupSubclassPair() {
    static const Ref<DXFLinePair> pair = [] {
        Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(kGroupSubclassCode, "AcDbGroup");
        made->keepForProgramLife();
        return made;
    }();
    return pair;
}

} // namespace

DXFGroupObject::DXFGroupObject(const DXFLinePairList& pairs, std::size_t* mark) : DXFObject(pairs, mark) {
    // Handles are collected aside and moved over only when all have parsed. One unreadable handle
    // therefore leaves the group with no members instead of part of them.
    std::vector<std::uint64_t> read;
    for (const Ref<DXFLinePair>& pair : linePairsObject()) {
        if (pair->codeLinePair() != kMemberCode)
            continue;
        std::uint64_t handle = 0;
        if (!parseHandleString(&handle, pair->stringLinePair(), nullptr))
            return;
        read.push_back(handle);
    }
    members = std::move(read);
    // A handle listed twice counts twice: 1F, 1F, 2A gives 1F a count of 2 and 2A a count of 1.
    for (std::uint64_t handle : members)
        ++liveMembers[handle];
}

DXFGroupObject::DXFGroupObject(const VLDGroup& group, const std::string& handle,
                               std::vector<std::string> memberHandles)
    : exportTags(std::move(memberHandles)) {
    const std::optional<std::string>& name = group.nameGraphic();
    const bool named = name && !name->empty();
    // An unnamed group is described by a blank and listed in the dictionary as "*_" and its handle.
    description = named ? *name : " ";
    // A group without a name and with handle 2F is filed as "*_2F". Description and tags must be
    // set before the pairs are built, as the next call reads them.
    setNameDXFObject(named ? *name : "*_" + handle);
    loadGroupLinePairsWithGraphicTag(handle);
}

DXFGroupObject::~DXFGroupObject() = default;

void DXFGroupObject::loadGroupLinePairsWithGraphicTag(const std::string& tag) {
    DXFLinePairList& pairs = linePairsObject();
    // Clearing first lets the pairs be built again whenever the owner changes, without doubling
    // the record.
    pairs.clear();
    pairs.push_back(platform::make<DXFStringLinePair>(kDXFSeparatorCode, "GROUP"));
    Ref<DXFHandleLinePair> handle = platform::make<DXFHandleLinePair>(kDXFHandleCode, tag, nullptr);
    // The list takes its reference before the handle is moved away below; the other way round it
    // would receive an empty one. List and object then share the same pair.
    pairs.push_back(handle);
    setHandleForDXFObject(std::move(handle));
    pairs.push_back(platform::make<DXFStringLinePair>(kApplicationGroupCode, "{ACAD_REACTORS"));
    pairs.push_back(platform::make<DXFStringLinePair>(kGroupOwnerCode, ownerDictionary));
    pairs.push_back(platform::make<DXFStringLinePair>(kApplicationGroupCode, "}"));
    pairs.push_back(platform::make<DXFStringLinePair>(kGroupOwnerCode, ownerDictionary));
    pairs.push_back(sharedGroupSubclassPair());
    pairs.push_back(
        platform::make<DXFStringLinePair>(kGroupDescriptionCode, description.empty() ? " " : description));
    pairs.push_back(platform::make<DXFIntegerLinePair>(kUnnamedFlagCode, 1));
    pairs.push_back(platform::make<DXFIntegerLinePair>(kSelectableFlagCode, 1));
    for (const std::string& member : exportTags)
        pairs.push_back(platform::make<DXFStringLinePair>(kMemberCode, member));
}

void DXFGroupObject::setOwnerDictionaryHandle(std::string handle) {
    ownerDictionary = std::move(handle);
    // The handle has to be taken over from the old pairs, because the rebuild clears them. The
    // conditional yields a string of its own, so the tag does not depend on the pair being
    // dropped.
    const DXFHandleLinePair* own = handleForDXFObject();
    loadGroupLinePairsWithGraphicTag(own ? own->stringLinePair() : std::string());
}

bool DXFGroupObject::containsDXFHandle(std::uint64_t handle) const {
    // The marker value does not count as a member, even if a file lists it.
    if (handle == kUsedMarker)
        return false;
    const auto found = liveMembers.find(handle);
    return found != liveMembers.end() && found->second > 0;
}

bool DXFGroupObject::hasEntityInEntities(const std::vector<Ref<DXFEntity>>& entities) const {
    return std::any_of(entities.begin(), entities.end(), [this](const Ref<DXFEntity>& entity) {
        const std::optional<std::uint64_t> handle = entity->entityHandle();
        return handle && containsDXFHandle(*handle);
    });
}

bool DXFGroupObject::allEntitiesContainedInEntities(const std::vector<Ref<DXFEntity>>& entities) const {
    // Tested before the entities, so a group without members is contained in any list, an empty
    // one included.
    if (members.empty())
        return true;
    if (entities.empty())
        return false;
    std::unordered_set<std::uint64_t> handles;
    for (const Ref<DXFEntity>& entity : entities)
        if (const std::optional<std::uint64_t> handle = entity->entityHandle())
            handles.insert(*handle);
    // A member that has already been taken makes the answer false, even if its entity is in the
    // list.
    return std::all_of(members.begin(), members.end(), [&](std::uint64_t member) {
        return containsDXFHandle(member) && handles.count(member);
    });
}

bool DXFGroupObject::hasCommonEntity(const DXFGroupObject& other) const {
    if (&other == this || members.empty())
        return false;
    return std::any_of(members.begin(), members.end(), [&](std::uint64_t member) {
        return containsDXFHandle(member) && other.containsDXFHandle(member);
    });
}

void DXFGroupObject::addNestedDXFGroup(const Ref<DXFGroupObject>& group) {
    // A group under itself would own itself and never be freed.
    if (group.get() == this)
        return;
    // Only the first group sharing a live member with the new one is considered. With {1, 2} on
    // file, {1, 2, 3} takes its place and holds it, {1} goes beneath it, and {2, 3} fits neither
    // way and is not filed.
    for (auto at = nested.begin(); at != nested.end(); ++at) {
        const Ref<DXFGroupObject> existing = *at;
        if (!group->hasCommonEntity(*existing))
            continue;
        // Two groups that overlap without either holding the other: the one filed first stays, so that
        // a group that nests well is not lost for one that does not.
        if (existing->nestInPotentialParentDXFGroup(*group))
            *at = group;
        else
            group->nestInPotentialParentDXFGroup(*existing);
        return;
    }
    nested.push_back(group);
}

bool DXFGroupObject::holdsNested(const DXFGroupObject& group) const {
    // Searches all levels with a list of its own instead of recursion. The seen set keeps a group
    // that is reachable by two paths from being searched twice.
    std::vector<const DXFGroupObject*> open{this};
    std::unordered_set<const DXFGroupObject*> seen{this};
    while (!open.empty()) {
        const DXFGroupObject* next = open.back();
        open.pop_back();
        for (const Ref<DXFGroupObject>& child : next->nested) {
            if (child.get() == &group)
                return true;
            if (seen.insert(child.get()).second)
                open.push_back(child.get());
        }
    }
    return false;
}

bool DXFGroupObject::nestInPotentialParentDXFGroup(DXFGroupObject& parent) {
    // Two groups of the same entities would otherwise each file the other, and own each other for ever.
    if (&parent == this || holdsNested(parent))
        return false;
    // Every member must still be live in the parent; a group without members passes.
    for (std::uint64_t member : members)
        if (!parent.containsDXFHandle(member))
            return false;
    // The parent may file this group deeper, beneath one it already holds, since addNestedDXFGroup
    // calls back into this method level by level.
    parent.addNestedDXFGroup(Ref<DXFGroupObject>::retaining(this));
    return true;
}

void DXFGroupObject::useMember(std::uint64_t handle, bool everyOccurrence) {
    const auto found = liveMembers.find(handle);
    if (found == liveMembers.end())
        return;
    // The entry is erased, not left at zero, because gather() takes an empty liveMembers as the
    // sign that nothing remains.
    if (everyOccurrence || found->second <= 1)
        liveMembers.erase(found);
    else
        --found->second;
}

std::size_t DXFGroupObject::loadNestedGraphics(std::vector<DXFGatheredGraphic>* out,
                                               const std::vector<Ref<DXFEntity>>& entities, std::size_t start,
                                               std::uint64_t handle, std::size_t loaded) {
    return gather(out, entities, start, handle, loaded, 0);
}

bool DXFGroupObject::gatherEntity(std::vector<DXFGatheredGraphic>* out,
                                  const std::vector<Ref<DXFEntity>>& entities, std::size_t index,
                                  std::uint64_t handle, std::size_t* loaded, std::size_t depth) {
    // Nested groups are asked before this group's own members. A handle is usually live in both,
    // and taking it directly would lift the graphic out of its subgroup.
    const auto holder =
        std::find_if(nested.begin(), nested.end(),
                     [handle](const Ref<DXFGroupObject>& group) { return group->containsDXFHandle(handle); });
    if (holder != nested.end()) {
        // The reference must be copied before the erase, which drops the one in the list. Removing
        // the group also means that a later member of it cannot start it a second time.
        const Ref<DXFGroupObject> group = *holder;
        nested.erase(holder);
        // The subgroup's members are struck off here before it gathers, because gathering uses up
        // its live members and containsDXFHandle would then no longer find them. Left live, they
        // could be taken again as direct members.
        for (std::uint64_t member : members)
            if (group->containsDXFHandle(member))
                useMember(member, true);
        DXFGatheredGraphic item;
        // Below the depth limit a subgroup fills an item of its own; at the limit its graphics go
        // straight into the list of its parent. If the limit were 3, groups at depths 1 and 2
        // would have their own items and one at depth 3 would be merged.
        const std::size_t taken = depth + 1 < kMaxNestingDepth
                                      ? group->gather(&item.nested, entities, index, handle, 0, depth + 1)
                                      : group->gather(out, entities, index, handle, 0, depth + 1);
        if (depth + 1 < kMaxNestingDepth)
            out->push_back(std::move(item));
        *loaded += taken;
        return true;
    }
    if (!containsDXFHandle(handle))
        return false;
    // An entity that made no graphic still counts, so that gathering ends when every member is found.
    if (VLDGraphic* graphic = entities[index]->vldGraphic())
        out->push_back({Ref<VLDGraphic>::retaining(graphic), {}});
    useMember(handle, false);
    ++*loaded;
    return true;
}

std::size_t DXFGroupObject::gather(std::vector<DXFGatheredGraphic>* out,
                                   const std::vector<Ref<DXFEntity>>& entities, std::size_t start,
                                   std::uint64_t handle, std::size_t loaded, std::size_t depth) {
    // The handle must be that of the entity at start. If neither this group nor a nested one holds
    // it, nothing is gathered and loaded comes back unchanged.
    if (start >= entities.size() || !gatherEntity(out, entities, start, handle, &loaded, depth))
        return loaded;
    const std::size_t count = members.size();
    // Entities before start are not looked at. The walk ends early once as many entities are
    // counted as there are members, or once no live member is left; entities without a handle are
    // passed over.
    for (std::size_t i = start + 1; i < entities.size() && loaded < count && !liveMembers.empty(); ++i) {
        const std::optional<std::uint64_t> next = entities[i]->entityHandle();
        if (next && containsDXFHandle(*next))
            gatherEntity(out, entities, i, *next, &loaded, depth);
    }
    return loaded;
}
