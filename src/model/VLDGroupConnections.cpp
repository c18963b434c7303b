/*
 * Makes a group of graphics answer for its members when graphics are tagged, connected, grouped
 * and ungrouped. Calls are passed down to the members, which may be groups themselves, so work
 * reaches the whole nest by recursion; where the group has state of its own, the VLDGraphic
 * version runs as well. Connection points have no storage here: an index is worked out from the
 * members' counts in member order, so it holds only while that order, those counts and the
 * connector spec stay the same. Connections may be registered on the group or on a member, and
 * connectedGraphics gathers both for the code that attaches, detaches or reports connectors.
 */
#include "model/VLDGroup.h"

#include "attributes/VLDConnectorSpec.h"
#include "foundation/PlaneGeometry.h"
#include "model/ConnectorDictionariesByTag.h"
#include "model/TagChanges.h"
#include "model/ValidTagStrings.h"
#include "platform/AddressMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

using platform::Point;
using platform::Ref;

namespace {

// The connections of group's members after those listed, each once, a member's own before those of its
// members, in one pass down nested groups: a list and a set made at each level of a deep nest made each
// look at a group's connections cost a copy of everything below it. Told apart by a set, made when the
// first connection is met: a group of many connected members would search its list for each.
void addMembersConnections(const VLDGroup& group, std::vector<Ref<VLDGraphic>>& graphics,
                           std::optional<platform::AddressMap<VLDGraphic, char>>& listed) {
    for (const Ref<VLDGraphic>& member : group.groupArray()) {
        for (const Ref<VLDGraphic>& connected : member->connGraphics()) {
            // Seeds the set with what the list already holds, the group's own connections
            // included. The set is passed by reference through the recursion, so this happens at
            // most once per walk; from then on the insert and the push_back below keep list and
            // set in step.
            if (!listed) {
                listed.emplace(graphics.size() + group.groupArray().size());
                for (const Ref<VLDGraphic>& graphic : graphics)
                    listed->insert(graphic.get());
            }
            if (listed->insert(connected.get()).second)
                graphics.push_back(connected);
        }
        // Runs after the member's own connections are added, which gives the promised order. Only
        // groups are descended into.
        if (const VLDGroup* inner = member->asGroup())
            addMembersConnections(*inner, graphics, listed);
    }
}

} // namespace

// Compares addresses, not tags: two graphics with equal tags are still different here.
bool VLDGroup::holdsGraphic(const std::vector<Ref<VLDGraphic>>& graphics, const VLDGraphic* graphic) {
    return std::any_of(graphics.begin(), graphics.end(),
                       [graphic](const Ref<VLDGraphic>& listed) { return listed.get() == graphic; });
}

// Tags

bool VLDGroup::createTagWithDocument(GraphicDocument& graphicDocument) {
    // The members' results are not looked at, and the group itself is given no tag here.
    for (const Ref<VLDGraphic>& member : groupArray())
        member->createTagWithDocument(graphicDocument);
    return true;
}

void VLDGroup::makeTagUnique() {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->makeTagUnique();
    VLDGraphic::makeTagUnique();
}

// Collects from the members only; the group's own tag is not added.
void VLDGroup::loadGraphicTags(std::vector<std::string>* tagStrings) const {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->loadGraphicTags(tagStrings);
}

// The group itself is tried first, then its members depth first in member order, so with duplicate
// tags the outermost group wins, then the earliest member.
VLDGraphic* VLDGroup::graphicWithTagString(const std::string& value) {
    if (VLDGraphic* found = VLDGraphic::graphicWithTagString(value))
        return found;
    for (const Ref<VLDGraphic>& member : groupArray())
        if (VLDGraphic* found = member->graphicWithTagString(value))
            return found;
    return nullptr;
}

VLDGraphic* VLDGroup::graphicWithTag(std::uint64_t value) {
    if (VLDGraphic* found = VLDGraphic::graphicWithTag(value))
        return found;
    for (const Ref<VLDGraphic>& member : groupArray())
        if (VLDGraphic* found = member->graphicWithTag(value))
            return found;
    return nullptr;
}

// Skipping a group skips everything inside it too, because the test comes before the members are
// asked. A tag used only within the skipped graphic therefore counts as unmatched.
bool VLDGroup::matchTag(std::uint32_t value, const VLDGraphic* skipping) const {
    if (this == skipping)
        return false;
    if (graphicTag() == value)
        return true;
    return std::any_of(
        groupArray().begin(), groupArray().end(),
        [value, skipping](const Ref<VLDGraphic>& member) { return member->matchTag(value, skipping); });
}

// Looks at direct members only and never returns the group itself, unlike graphicWithTagString.
// The empty string is refused first because it would otherwise match the first member without a
// tag.
VLDGraphic* VLDGroup::groupGraphicWithTagString(const std::string& value) const {
    if (value.empty())
        return nullptr;
    for (const Ref<VLDGraphic>& member : groupArray())
        if (member->graphicTagString() == value)
            return member.get();
    return nullptr;
}

// Members are added before the group that holds them, so in the result inner graphics come ahead
// of their containers.
void VLDGroup::addIndividualGraphicsToMutableArray(std::vector<Ref<VLDGraphic>>* graphics) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->addIndividualGraphicsToMutableArray(graphics);
    VLDGraphic::addIndividualGraphicsToMutableArray(graphics);
}

void VLDGroup::changeReferencesWithTagString(const std::string& oldTagString, std::uint32_t newTag,
                                             const std::string& newTagString, VLDGraphic& graphic) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->changeReferencesWithTagString(oldTagString, newTag, newTagString, graphic);
    VLDGraphic::changeReferencesWithTagString(oldTagString, newTag, newTagString, graphic);
}

void VLDGroup::changeReferencesWithTags(const TagChanges& changes) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->changeReferencesWithTags(changes);
    VLDGraphic::changeReferencesWithTags(changes);
}

void VLDGroup::cleanDanglineConnectionsWithValidTagStrings(const ValidTagStrings& valid) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->cleanDanglineConnectionsWithValidTagStrings(valid);
    VLDGraphic::cleanDanglineConnectionsWithValidTagStrings(valid);
}

bool VLDGroup::requiresConnectionCheck() const {
    return VLDGraphic::requiresConnectionCheck() ||
           std::any_of(groupArray().begin(), groupArray().end(),
                       [](const Ref<VLDGraphic>& member) { return member->requiresConnectionCheck(); });
}

// Registry

std::vector<Ref<VLDGraphic>> VLDGroup::connectedGraphics() const {
    std::vector<Ref<VLDGraphic>> graphics = connGraphics();
    // Stays empty when no member has a connection, so a group with connections of its own only
    // never pays for a set.
    std::optional<platform::AddressMap<VLDGraphic, char>> listed;
    addMembersConnections(*this, graphics, listed);
    return graphics;
}

void VLDGroup::establishConnections() {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->establishConnections();
    VLDGraphic::establishConnections();
    // Comes last, once the members and the group are connected, so that text link targets worked
    // out earlier are not used afterwards.
    links.invalidateTextLinkTargets();
}

void VLDGroup::removeConnections() {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->removeConnections();
    VLDGraphic::removeConnections();
}

void VLDGroup::deleteConnections() {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->deleteConnections();
    VLDGraphic::deleteConnections();
}

// Each mark joins a connector's tag, this group's tag and the connector's saved target. A
// connector on a leaf of an inner group is marked once with the outer group's tag and again with
// the inner group's, since both levels list it.
std::vector<VLDConnectedMark> VLDGroup::connectedMarks() const {
    const std::vector<Ref<VLDGraphic>> graphics = connectedGraphics();
    std::vector<VLDConnectedMark> marks;
    // The list already covers every nested level, so when it is empty no member can have a
    // connection to mark and the walk over the members is spared.
    if (graphics.empty())
        return marks;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic->isConnector())
            continue;
        const GraphicConnectionTarget* target = graphic->connectionTarget();
        // A connector without a target still gets a mark, with an empty property list value in
        // place of the target.
        marks.push_back({graphic->graphicTagString(), graphicTagString(),
                         target ? target->propertyListRepresentation() : platform::PlistValue()});
    }
    for (const Ref<VLDGraphic>& member : groupArray()) {
        std::vector<VLDConnectedMark> memberMarks = member->connectedMarks();
        marks.insert(marks.end(), std::make_move_iterator(memberMarks.begin()),
                     std::make_move_iterator(memberMarks.end()));
    }
    return marks;
}

void VLDGroup::snapConnectorEnds() {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->snapConnectorEnds();
    VLDGraphic::snapConnectorEnds();
}

// Connection points: the members' indexes laid end to end in member order.

std::int64_t VLDGroup::maxConnectionsForConnectorSpec(const VLDConnectorSpec& spec) const {
    // Members offering 4, 0 and 3 points give 7: indexes 0 to 3 belong to the first, 4 to 6 to the
    // third. A nested group counts as the sum of its own members.
    std::int64_t count = 0;
    for (const Ref<VLDGraphic>& member : groupArray())
        count += member->maxConnectionsForConnectorSpec(spec);
    return count;
}

// Finds the direct member that owns a group index and sets start to that member's first index, so
// index - start is the index on the member. With counts 4, 0 and 3, index 5 passes the first two
// members and lands on the third with start 4, local index 1. When nothing owns the index the
// result is null and start is left untouched.
VLDGraphic* VLDGroup::memberForConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec,
                                               std::int64_t* start) const {
    if (index < 0)
        return nullptr;
    std::int64_t first = 0;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        const std::int64_t count = member->maxConnectionsForConnectorSpec(spec);
        if (count > 0 && index < first + count) {
            *start = first;
            return member.get();
        }
        first += count;
    }
    return nullptr;
}

// An index outside the group's range gives a default Point rather than an error.
Point VLDGroup::pointForConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec) const {
    std::int64_t start = 0;
    const VLDGraphic* member = memberForConnectionIndex(index, spec, &start);
    return member ? member->pointForConnectionIndex(index - start, spec) : Point();
}

std::int64_t VLDGroup::connectionIndexNearestPoint(Point point, const VLDConnectorSpec& spec,
                                                   const VLDGraphic* excluding) const {
    // Text links reach the text areas of the group that allow them.
    if (spec.connectorResolution() == kConnectorResolutionTextLink)
        return links.connectionIndexNearestPoint(point, spec, excluding);
    // Starting from the snap distance makes it the limit: a point at that distance or beyond is
    // never chosen, and with none nearer the result is kNoConnectionIndex.
    double best = spec.snapDistanceWithHalfHandleWidth(graphicHalfHandleWidth());
    std::int64_t found = kNoConnectionIndex;
    std::int64_t start = 0;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        const std::int64_t count = member->maxConnectionsForConnectorSpec(spec);
        if (member.get() != excluding) {
            // Every point of every member, no early stop: between equally near points the lower index wins.
            for (std::int64_t j = 0; j < count; ++j) {
                const double distance =
                    distanceBetweenPoints(point, member->pointForConnectionIndex(j, spec));
                // Strictly less keeps the first of equals. With a limit of 10 and points at
                // distances 12, 6 and 6, index 0 is too far, index 1 is taken and index 2 does not
                // replace it.
                if (distance < best) {
                    best = distance;
                    found = start + j;
                }
            }
        }
        // Done for the excluded member too; its points are not offered, but they still take up
        // indexes, and leaving them out would shift the index of every later member.
        start += count;
    }
    return found;
}

// Goes all the way down: a member that is a group resolves the local index among its own members
// in turn. Compare targetInfoWithTargetInfo, which stops at the direct member.
VLDGraphic* VLDGroup::graphicWithConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec) {
    std::int64_t start = 0;
    VLDGraphic* member = memberForConnectionIndex(index, spec, &start);
    return member ? member->graphicWithConnectionIndex(index - start, spec) : nullptr;
}

std::vector<VLDPathReportValue> VLDGroup::dimensionReport(std::int32_t code, std::int64_t index,
                                                          const VLDConnectorSpec& spec) const {
    std::int64_t start = 0;
    const VLDGraphic* member = memberForConnectionIndex(index, spec, &start);
    return member ? member->dimensionReport(code, index - start, spec) : std::vector<VLDPathReportValue>();
}

// The reverse of memberForConnectionIndex: with counts 4, 0 and 3, local index 1 on the third
// member becomes 4 + 1 = 5. The local index is added unchecked, so it must lie within that
// member's count. Only direct members are searched, and an empty tag finds none.
std::int64_t VLDGroup::groupConnectionIndexForGraphicWithGraphicTag(const std::string& tagString,
                                                                    std::int64_t indexOnGraphic,
                                                                    const VLDConnectorSpec& spec) const {
    std::int64_t start = 0;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (!tagString.empty() && member->graphicTagString() == tagString)
            return start + indexOnGraphic;
        start += member->maxConnectionsForConnectorSpec(spec);
    }
    return kNoConnectionIndex;
}

// Rewrites a target on the group as a target on the direct member under it, one level down. If the
// index belongs to no member, a default info is returned.
VLDTargetInfo VLDGroup::targetInfoWithTargetInfo(const VLDTargetInfo& info,
                                                 const VLDConnectorSpec& spec) const {
    std::int64_t start = 0;
    VLDGraphic* member = memberForConnectionIndex(info.index, spec, &start);
    if (!member)
        return {};
    return {member, info.index - start, member->graphicTagString(), member->graphicTag(), false};
}

// Building and dissolving

void VLDGroup::attachConnectorsWithGroup(VLDGroup& group) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->attachConnectorsWithGroup(group);
}

void VLDGroup::regressConnectionWithGroup(VLDGroup& group) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->regressConnectionWithGroup(group);
}

void VLDGroup::attachConnectedGroupGraphics() {
    // The loop walks a list returned by value, so registrations may change while connectors
    // attach.
    for (const Ref<VLDGraphic>& graphic : connectedGraphics())
        graphic->attachConnectorsWithGroup(*this);
}

void VLDGroup::disconnectConnectedGroupGraphics() {
    // A snapshot: each connector moves its registration from the group to a member.
    const std::vector<Ref<VLDGraphic>> graphics = connectedGraphics();
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->regressConnectionWithGroup(*this);
}

std::vector<platform::PlistValue> VLDGroup::connectorDictionaries() const {
    std::vector<platform::PlistValue> dictionaries;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        std::vector<platform::PlistValue> memberDictionaries = member->connectorDictionaries();
        dictionaries.insert(dictionaries.end(), memberDictionaries.begin(), memberDictionaries.end());
    }
    return dictionaries;
}

void VLDGroup::restoreConnectionsWithConnectorDicts(const std::vector<platform::PlistValue>& dictionaries) {
    // Each member is handed the dictionaries its own tags name: a large group's connectors each going
    // through all of them grew with their square.
    const ConnectorDictionariesByTag named(dictionaries);
    for (const Ref<VLDGraphic>& member : groupArray()) {
        // Set before the restore, so a member is already on the group's layer when its connections
        // are made.
        member->setGraphicLayer(graphicLayer());
        member->restoreConnectionsWithConnectorDicts(named.forGraphic(*member));
    }
    // The group itself receives the full list, not a filtered one, after its members are done.
    VLDGraphic::restoreConnectionsWithConnectorDicts(dictionaries);
}

void VLDGroup::restoreRegisteredConnectionsAfterUngroupUndoConnector(
    const std::string& connectorTagString, const platform::PlistValue& connectionTarget) {
    GraphicDocument* doc = graphicDocument();
    VLDGraphic* connector = doc ? doc->graphicWithTagString(connectorTagString) : nullptr;
    // Null when there is no document, no graphic with that tag, a graphic that is not a connector,
    // or a connector without a target. In each case the method leaves before changing anything.
    GraphicConnectionTarget* target =
        connector && connector->isConnector() ? connector->connectionTarget() : nullptr;
    if (!target)
        return;
    // Must come before the loop, which reads the ends back from the target just loaded.
    target->loadPropertyListRepresentation(connectionTarget);
    registerConnectionFromGraphic(*connector);
    for (int spot = 0; spot < 2; ++spot) {
        const VLDTargetInfo end = target->targetInfoForSpot(spot);
        // Only ends that name this group are handled, and both may do so. The test for an empty
        // tag keeps an untagged group from claiming ends that have no tag either.
        if (graphicTagString().empty() || end.graphicTagString != graphicTagString())
            continue;
        // The end is a copy taken beforehand, so its index can still be used below. The end points
        // at the group even when the index leads to no leaf; only the leaf's registration is then
        // passed over.
        target->setTargetGraphicO(this, spot);
        VLDGraphic* leaf = graphicWithConnectionIndex(end.index, target->connectorSpec());
        if (!leaf)
            continue;
        // Text areas must know their links; any other connector is held by the group, not the member.
        if (connector->isTextLinkPath())
            leaf->registerConnectionFromGraphic(*connector);
        else
            leaf->unRegisterConnectionFromGraphic(*connector);
    }
}

std::string VLDGroup::connectionDescriptionWithIndent(int level) const {
    // Four spaces per level, so level 2 gives 8. A negative level is raised to 0 first, since
    // converted to an unsigned size it would ask for an enormous string.
    const std::string indent(static_cast<std::size_t>(std::max(level, 0)) * 4, ' ');
    std::string text = VLDGraphic::connectionDescriptionWithIndent(level);
    text += indent + fmt::format("Group graphics count: {}.\n", groupArray().size());
    for (const Ref<VLDGraphic>& member : groupArray())
        text += member->connectionDescriptionWithIndent(level + 1);
    return text + indent + "End Group\n";
}
