#pragma once

#include "exchange/dxf/model/DXFObject.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class DXFEntity;
class VLDGraphic;
class VLDGroup;

// One item of the graphics a group gathers: a graphic, or (without one) the items of a nested group.
struct DXFGatheredGraphic {
    platform::Ref<VLDGraphic> graphic;
    std::vector<DXFGatheredGraphic> nested;
};

// The record of a group (GROUP): the handles of the entities it gathers. On import it answers membership
// by handle through an index, nests into the groups that hold all its entities, and gathers its members'
// graphics; on export it is made from a program group and lists its graphics' tags.
class DXFGroupObject : public DXFObject {
public:
    // What a member handle becomes once its graphic is gathered: it matches no handle.
    static constexpr std::uint64_t kUsedMarker = std::uint64_t(INT64_MAX);
    // Nested groups deeper than this are gathered flat into the group at this depth, so that a chain of
    // groups holding the same entities cannot exhaust the stack.
    static constexpr std::size_t kMaxNestingDepth = 64;

    // Reads the group at mark: every group-340 text is a member handle; one that does not parse leaves
    // the group without members.
    DXFGroupObject(const DXFLinePairList& pairs, std::size_t* mark);
    // The group an export writes for group under handle, listing the handles of the entities its
    // members wrote; named by the group's name or "*_" and the handle.
    DXFGroupObject(const VLDGroup& group, const std::string& handle, std::vector<std::string> memberHandles);
    ~DXFGroupObject() override;

    const std::vector<std::uint64_t>& handlesIntDataDXFGroup() const { return members; }
    std::uint64_t nGraphicsInDXFGroup() const { return members.size(); }
    const std::vector<platform::Ref<DXFGroupObject>>& nestedDXFGroups() const { return nested; }
    const std::vector<std::string>& gTagsForExport() const { return exportTags; }

    // The pairs of the group as written, its handle the tag, owned by the group dictionary (D unless
    // another is given), described by the program group's name or a blank.
    void loadGroupLinePairsWithGraphicTag(const std::string& tag);
    // The group dictionary that owns the group; the pairs are rebuilt with it.
    void setOwnerDictionaryHandle(std::string handle);
    // The name the group dictionary lists the group under.
    void setDictionaryName(std::string name) { setNameDXFObject(std::move(name)); }

    // Whether a member handle not yet gathered equals handle.
    bool containsDXFHandle(std::uint64_t handle) const;
    bool hasEntityInEntities(const std::vector<platform::Ref<DXFEntity>>& entities) const;
    // Whether every member is the handle of one of the entities; yes for a group without members.
    bool allEntitiesContainedInEntities(const std::vector<platform::Ref<DXFEntity>>& entities) const;
    // Whether other (not this group) holds one of this group's members.
    bool hasCommonEntity(const DXFGroupObject& other) const;

    // Files group under this one: it takes the place of the first nested group it holds, goes under the
    // first that holds it, or, overlapping one without either holding the other, is left out (the nested
    // group it overlaps stays).
    void addNestedDXFGroup(const platform::Ref<DXFGroupObject>& group);
    // Files this group under parent when parent holds all its members and is not filed under this group;
    // whether it did.
    bool nestInPotentialParentDXFGroup(DXFGroupObject& parent);

    // Gathers the graphics of this group from entity index start, whose handle is handle, into out: each
    // graphic once, in entity order, a nested group as one nested list at its first entity. Answers
    // loaded plus the graphics gathered.
    std::size_t loadNestedGraphics(std::vector<DXFGatheredGraphic>* out,
                                   const std::vector<platform::Ref<DXFEntity>>& entities, std::size_t start,
                                   std::uint64_t handle, std::size_t loaded);

private:
    std::size_t gather(std::vector<DXFGatheredGraphic>* out,
                       const std::vector<platform::Ref<DXFEntity>>& entities, std::size_t start,
                       std::uint64_t handle, std::size_t loaded, std::size_t depth);
    // Gathers the entity at index into out; whether it was this group's or a nested group's.
    bool gatherEntity(std::vector<DXFGatheredGraphic>* out,
                      const std::vector<platform::Ref<DXFEntity>>& entities, std::size_t index,
                      std::uint64_t handle, std::size_t* loaded, std::size_t depth);
    void useMember(std::uint64_t handle, bool everyOccurrence);
    // Whether group is filed under this one, at any depth.
    bool holdsNested(const DXFGroupObject& group) const;

    std::vector<std::uint64_t> members;
    // How many members of each handle are not yet gathered.
    std::unordered_map<std::uint64_t, std::uint32_t> liveMembers;
    std::vector<platform::Ref<DXFGroupObject>> nested;
    std::vector<std::string> exportTags;
    // Group 300: the program group's name, a blank for a group without one.
    std::string description;
    // Group 330: the handle of the group dictionary.
    std::string ownerDictionary = "D";
};
