/*
 * Lets a group act as a text-link target by passing questions on to its members and translating
 * the answers. Connection numbers of the group are the members' numbers laid end to end in array
 * order, so every walk adds up the members' counts to convert between the two. A path glued to the
 * group is shown to a member through a temporary target whose end names that member. The list of
 * active targets is cached until invalidated, while undo, reinstating and cleaning work directly
 * on the group and its connected paths.
 */
#include "model/VLDGroupLinkTargets.h"

#include "attributes/VLDConnectorSpec.h"
#include "model/VLDGroup.h"

#include <algorithm>
#include <array>

using platform::Point;
using platform::Ref;

namespace {

using Members = std::vector<Ref<VLDGraphic>>;

bool isTextLinkSpec(const VLDConnectorSpec& spec) {
    return spec.connectorResolution() == kConnectorResolutionTextLink;
}

// A member that takes part in text links now.
VLDTextLinkTarget* linkingMember(const Ref<VLDGraphic>& member) {
    // Both are needed: acceptsTextLink and allowTextLink are separate answers, and some walks
    // below deliberately test only the first.
    if (!member->acceptsTextLink() || !member->allowTextLink())
        return nullptr;
    return member->textLinkTargetInterface();
}

// A text-link path's ends as a member sees them: the copy of the group's connection target with one end
// re-pointed from the group to the member it reaches.
class MemberConnectionTarget : public GraphicConnectionTarget {
public:
    // Spot indexes the array unchecked here, unlike in the two methods below, so it has to be 0 or
    // 1.
    MemberConnectionTarget(const GraphicConnectionTarget& original, int spot, VLDTargetInfo memberEnd)
        : original(original), ends{original.targetInfoForSpot(0), original.targetInfoForSpot(1)} {
        ends[static_cast<std::size_t>(spot)] = std::move(memberEnd);
    }
    VLDTargetInfo targetInfoForSpot(int spot) const override {
        return spot == 0 || spot == 1 ? ends[static_cast<std::size_t>(spot)] : VLDTargetInfo();
    }
    // Changes the copied end only; the path's real target keeps pointing at the group.
    void setTargetGraphicO(VLDGraphic* graphic, int spot) override {
        if (spot == 0 || spot == 1)
            ends[static_cast<std::size_t>(spot)].graphicO = graphic;
    }
    const VLDConnectorSpec& connectorSpec() const override { return original.connectorSpec(); }
    // Only asked questions of; it is never stored.
    platform::PlistValue propertyListRepresentation() const override {
        return original.propertyListRepresentation();
    }
    void loadPropertyListRepresentation(const platform::PlistValue&) override {}

private:
    // Held by reference, so this object must not outlive the target it was made from;
    // memberLinkText keeps it on the stack for one call.
    const GraphicConnectionTarget& original;
    std::array<VLDTargetInfo, 2> ends;
};

} // namespace

// Cache of active targets

std::vector<Ref<VLDGraphic>> VLDGroupLinkTargets::activeTextLinkTargets() const {
    if (!targetsValid)
        rebuildCachedActiveTextLinkTargets();
    // Returned by value, so a caller can go on iterating its list while the cache is cleared or
    // rebuilt.
    return targets;
}

void VLDGroupLinkTargets::rebuildCachedActiveTextLinkTargets() const {
    targets.clear();
    for (const Ref<VLDGraphic>& member : group.groupArray()) {
        const VLDTextLinkTarget* target = member->textLinkTargetInterface();
        if (!target || !member->acceptsTextLink())
            continue;
        // A nested group answers with its own members' targets, so the list comes out flat, in
        // array order.
        const std::vector<Ref<VLDGraphic>> active = target->activeTextLinkTargets();
        targets.insert(targets.end(), active.begin(), active.end());
    }
    targetsValid = true;
}

void VLDGroupLinkTargets::setAllowTextLink(bool allow) {
    for (const Ref<VLDGraphic>& member : group.groupArray())
        if (VLDTextLinkTarget* target =
                member->acceptsTextLink() ? member->textLinkTargetInterface() : nullptr)
            target->setAllowTextLink(allow);
    // The cached list was gathered under the old setting and has to be built again on the next
    // request.
    invalidateTextLinkTargets();
}

// The undo step calls this method with the two values exchanged, and that call registers the
// opposite step in turn, which gives redo. The area is marked for display before and after the
// change, because the selected bounds may differ between the two settings.
void VLDGroupLinkTargets::swapWithUndoAllowTextLink(bool newValue, bool oldValue) {
    if (group.graphicView())
        group.graphicView()->setNeedsDisplayInRect(group.selectedBounds());
    setAllowTextLink(newValue);
    group.registerUndo([newValue, oldValue](VLDGraphic& self) {
        static_cast<VLDGroup&>(self).linkTargets().swapWithUndoAllowTextLink(oldValue, newValue);
    });
    // Without this the call below could reuse the old rect and leave the new area undrawn.
    group.setSelectedBoundsValid(false);
    if (group.graphicView())
        group.graphicView()->setNeedsDisplayInRect(group.selectedBounds());
}

// Link ends glued to the group

namespace {

// The member text that the end at spot of a text-link path glued to group stands for: spot 1 is where
// text flows in, spot 0 where it flows out.
VLDGraphic* memberLinkText(const VLDGroup& group, const GraphicConnectionTarget& target, int spot,
                           VLDGraphic* (VLDTextLinkTarget::*ask)(const GraphicConnectionTarget&)) {
    const VLDConnectorSpec& spec = target.connectorSpec();
    if (!isTextLinkSpec(spec))
        return nullptr;
    const VLDTargetInfo end = target.targetInfoForSpot(spot);
    // An end without a connection number says nothing about which member it belongs to.
    if (end.index == kNoConnectionIndex)
        return nullptr;
    // Turns the end's group-wide number into a member and that member's own number. The member is
    // then asked through a copy of the target, since the real one names the group at this end.
    const VLDTargetInfo memberEnd = group.targetInfoWithTargetInfo(end, spec);
    VLDGraphic* member = memberEnd.graphicO;
    VLDTextLinkTarget* linking = member ? member->textLinkTargetInterface() : nullptr;
    if (!linking)
        return nullptr;
    const MemberConnectionTarget copy(target, spot, memberEnd);
    return (linking->*ask)(copy);
}

} // namespace

VLDGraphic* VLDGroupLinkTargets::preLinkTextWithConnectionTarget(const GraphicConnectionTarget& target) {
    return memberLinkText(group, target, 1, &VLDTextLinkTarget::preLinkTextWithConnectionTarget);
}

VLDGraphic* VLDGroupLinkTargets::postLinkTextWithConnectionTarget(const GraphicConnectionTarget& target) {
    return memberLinkText(group, target, 0, &VLDTextLinkTarget::postLinkTextWithConnectionTarget);
}

namespace {

using LinkIndexQuestion = std::int64_t (VLDTextLinkTarget::*)(Point, const VLDConnectorSpec&) const;

// The walk shared by the in-link and out-link questions: a later member answering overrides an earlier
// one.
std::int64_t memberLinkIndex(const std::vector<Ref<VLDGraphic>>& members, Point point,
                             const VLDConnectorSpec& spec, LinkIndexQuestion ask) {
    if (!isTextLinkSpec(spec))
        return kNoConnectionIndex;
    // With members of 4, 0 and 6 connections, an answer of 2 from the third gives 4 + 0 + 2 = 6.
    // Members later in the array lie further to the front, so letting them override picks the
    // frontmost.
    std::int64_t found = kNoConnectionIndex;
    std::int64_t start = 0;
    for (const Ref<VLDGraphic>& member : members) {
        const std::int64_t count = member->maxConnectionsForConnectorSpec(spec);
        if (count > 0) {
            if (const VLDTextLinkTarget* target = linkingMember(member)) {
                const std::int64_t index = (target->*ask)(point, spec);
                if (index != kNoConnectionIndex)
                    found = start + index;
            }
        }
        // Added for members that were not asked as well; leaving them out would shift the numbers
        // of all that follow.
        start += count;
    }
    return found;
}

} // namespace

std::int64_t VLDGroupLinkTargets::inLinkConnectionIndexForPoint(Point point,
                                                                const VLDConnectorSpec& spec) const {
    return memberLinkIndex(group.groupArray(), point, spec,
                           &VLDTextLinkTarget::inLinkConnectionIndexForPoint);
}

std::int64_t VLDGroupLinkTargets::outLinkConnectionIndexForPoint(Point point,
                                                                 const VLDConnectorSpec& spec) const {
    return memberLinkIndex(group.groupArray(), point, spec,
                           &VLDTextLinkTarget::outLinkConnectionIndexForPoint);
}

// Numbers its answer as memberLinkIndex does, but only members under the point are asked. The
// excluded graphic is passed on, so a nested group can leave it out too, and its connections still
// count towards start.
std::int64_t VLDGroupLinkTargets::connectionIndexNearestPoint(Point point, const VLDConnectorSpec& spec,
                                                              const VLDGraphic* excluding) const {
    std::int64_t found = kNoConnectionIndex;
    std::int64_t start = 0;
    for (const Ref<VLDGraphic>& member : group.groupArray()) {
        const std::int64_t count = member->maxConnectionsForConnectorSpec(spec);
        if (member.get() != excluding && count > 0 && linkingMember(member) &&
            member->graphicIsUnderPoint(point)) {
            const std::int64_t index = member->connectionIndexNearestPoint(point, spec, excluding);
            if (index != kNoConnectionIndex)
                found = start + index;
        }
        start += count;
    }
    return found;
}

namespace {

using TargetQuestion = VLDGraphic* (VLDTextLinkTarget::*)(Point, const VLDGraphic*);

// The members that accept text links are asked from the frontmost down; the first answer counts.
VLDGraphic* frontmostLinkTarget(const Members& members, Point point, const VLDGraphic* other,
                                TargetQuestion ask) {
    // Only acceptsTextLink is tested of a member here; allowTextLink is tested once, for the
    // group, by the two callers.
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        VLDTextLinkTarget* target =
            (*member)->acceptsTextLink() ? (*member)->textLinkTargetInterface() : nullptr;
        if (VLDGraphic* found = target ? (target->*ask)(point, other) : nullptr)
            return found;
    }
    return nullptr;
}

} // namespace

VLDGraphic* VLDGroupLinkTargets::preTextLinkTargetForPoint(Point point, const VLDGraphic* source) {
    if (!group.allowTextLink())
        return nullptr;
    return frontmostLinkTarget(group.groupArray(), point, source,
                               &VLDTextLinkTarget::preTextLinkTargetForPoint);
}

VLDGraphic* VLDGroupLinkTargets::postTextLinkTargetForPoint(Point point, const VLDGraphic* destination) {
    if (!group.allowTextLink())
        return nullptr;
    return frontmostLinkTarget(group.groupArray(), point, destination,
                               &VLDTextLinkTarget::postTextLinkTargetForPoint);
}

void VLDGroupLinkTargets::drawLinkTargetBoxInView(platform::GraphicsContext& context, std::int64_t index,
                                                  bool draw, platform::Rect* handleRect) const {
    const Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    // The spec serves only to number the connections. It must be a text-link one, as other
    // resolutions may count differently and index would then lead to another member.
    spec->setConnectorResolution(kConnectorResolutionTextLink);
    std::int64_t start = 0;
    const VLDGraphic* member = group.memberForConnectionIndex(index, *spec, &start);
    // The member gets its own number: index 6 with start 4 is its connection 2. Without a member
    // or a target interface nothing is drawn and handleRect is not written here.
    if (const VLDTextLinkTarget* target = member ? member->textLinkTargetInterface() : nullptr)
        target->drawLinkTargetBoxInView(context, index - start, draw, handleRect);
}

double VLDGroupLinkTargets::editingBoxLineWidth() const {
    return group.graphicHalfHandleWidth() * 0.5;
}

std::vector<Ref<VLDGraphic>> VLDGroupLinkTargets::linkedTextConnectors() const {
    std::vector<Ref<VLDGraphic>> paths;
    // A path listed more than once among the connected graphics, for instance because both its
    // ends are on this group, is kept once.
    for (const Ref<VLDGraphic>& graphic : group.connectedGraphics())
        if (graphic->isTextLinkPath() && !VLDGroup::holdsGraphic(paths, graphic.get()))
            paths.push_back(graphic);
    return paths;
}

// The result is a flat list of pairs, the receiving text first and the giving text second: two
// paths give into, from, into, from. Callers have to step by two, and a text in the middle of a
// chain appears in both pairs. A path that does not reach a text at both ends adds nothing, so the
// length stays even.
std::vector<Ref<VLDGraphic>> VLDGroupLinkTargets::linkedTextObjects() const {
    std::vector<Ref<VLDGraphic>> pairs;
    for (const Ref<VLDGraphic>& path : linkedTextConnectors()) {
        const GraphicConnectionTarget* target = path->connectionTarget();
        if (!target)
            continue;
        const VLDConnectorSpec& spec = target->connectorSpec();
        const auto leafAt = [&](int spot) -> VLDGraphic* {
            const VLDTargetInfo end = target->targetInfoForSpot(spot);
            if (!end.graphicO || end.index == kNoConnectionIndex)
                return nullptr;
            // The end may name a group; this goes down to the graphic that owns the connection.
            return end.graphicO->graphicWithConnectionIndex(end.index, spec);
        };
        if (target->targetInfoForSpot(1).index == kNoConnectionIndex)
            continue;
        VLDGraphic* from = leafAt(0);
        VLDGraphic* into = leafAt(1);
        if (!from || !into)
            continue;
        pairs.push_back(Ref<VLDGraphic>::retaining(into));
        pairs.push_back(Ref<VLDGraphic>::retaining(from));
    }
    return pairs;
}

void VLDGroupLinkTargets::removeTextLinkedConnectors() {
    const std::vector<Ref<VLDGraphic>> glued = group.connectedGraphics();
    // Without a text-link path glued to the group itself, neither the group nor its members are
    // changed.
    if (std::none_of(glued.begin(), glued.end(),
                     [](const Ref<VLDGraphic>& graphic) { return graphic->isTextLinkPath(); }))
        return;
    // Runs backwards because each removal moves the later members down by one; going forwards
    // would skip the member after a removed one.
    for (std::size_t i = group.groupArray().size(); i-- > 0;)
        if (group.groupArray()[i]->isTextLinkPath())
            group.groupRemoveGraphicAtIndex(i);
    for (const Ref<VLDGraphic>& member : group.groupArray())
        if (VLDTextLinkTarget* target =
                member->acceptsTextLink() ? member->textLinkTargetInterface() : nullptr)
            target->removeTextLinkedConnectors();
}

namespace {

// The member texts that the ends of path glued to group reach.
template <typename Body> void eachGluedMemberText(VLDGroup& group, const VLDGraphic& path, Body body) {
    const GraphicConnectionTarget* target = path.connectionTarget();
    if (!target)
        return;
    const VLDTargetInfo start = target->targetInfoForSpot(0);
    const VLDTargetInfo end = target->targetInfoForSpot(1);
    // Both ends have to be attached, even though only those on this group are looked up.
    if (!start.graphicO || !end.graphicO)
        return;
    // Both tests can hold for one path, from one member of the group to another; body then runs
    // twice, the giving text first.
    if (start.graphicO == &group)
        if (VLDGraphic* text = group.linkTargets().postLinkTextWithConnectionTarget(*target))
            body(*text);
    if (end.graphicO == &group)
        if (VLDGraphic* text = group.linkTargets().preLinkTextWithConnectionTarget(*target))
            body(*text);
}

} // namespace

void VLDGroupLinkTargets::reinstateTextLinksWithConnector(VLDGraphic& path) {
    eachGluedMemberText(group, path, [&path](VLDGraphic& text) {
        // The check keeps a path from being registered twice, so reinstating can be repeated
        // without effect.
        if (!VLDGroup::holdsGraphic(text.connectedGraphics(), &path))
            text.registerConnectionFromGraphic(path);
    });
}

void VLDGroupLinkTargets::cleanTextLinksWithConnector(const VLDGraphic& path) {
    eachGluedMemberText(group, path, [&path](VLDGraphic& text) {
        // The counterpart of reinstating: only a path the text still lists is taken off, so a
        // second call does nothing.
        if (VLDGroup::holdsGraphic(text.connectedGraphics(), &path))
            text.unRegisterConnectionFromGraphic(path);
    });
}

void VLDGroupLinkTargets::reinstateTextLinks() {
    if (!group.allowTextLink())
        return;
    for (const Ref<VLDGraphic>& graphic : group.connectedGraphics())
        if (graphic->isTextLinkPath())
            reinstateTextLinksWithConnector(*graphic);
    // A snapshot: registering does not change the member list, but reinstating nested groups may reach
    // far.
    const std::vector<Ref<VLDGraphic>> snapshot = group.groupArray();
    for (const Ref<VLDGraphic>& member : snapshot) {
        // A path that is itself a member may be glued to this group, so it is treated like the
        // connected ones above. Nested groups do the same for their own paths and stop at once if
        // their own allowTextLink is off.
        if (member->isTextLinkPath())
            reinstateTextLinksWithConnector(*member);
        else if (VLDGroup* nested = member->asGroup())
            nested->linkTargets().reinstateTextLinks();
    }
}

std::vector<Ref<VLDGraphic>> VLDGroupLinkTargets::flipOnAllowToDangle() {
    std::vector<Ref<VLDGraphic>> paths = linkedTextConnectors();
    // Set on every path without noting the earlier value, so the returned list says which paths
    // were touched but not which already allowed dangling.
    for (const Ref<VLDGraphic>& path : paths)
        path->setAllowToDangle(true);
    return paths;
}

bool VLDGroupLinkTargets::areTextLinksSingleThread() const {
    const std::vector<Ref<VLDGraphic>> targets = activeTextLinkTargets();
    if (targets.size() <= 1)
        return targets.size() == 1;
    int threadStarts = 0;
    for (const Ref<VLDGraphic>& target : targets) {
        const VLDGraphic* incoming = target->preLinkTextConnector();
        const GraphicConnectionTarget* ends = incoming ? incoming->connectionTarget() : nullptr;
        if (!incoming || (ends && ends->targetInfoForSpot(0).graphicO != &group)) {
            if (++threadStarts == 2)
                break;
        }
    }
    return threadStarts == 2;
}

void VLDGroupLinkTargets::purgeReflow() {
    // Members whose text linking is switched off are passed over, as linkingMember gives null for
    // them.
    for (const Ref<VLDGraphic>& member : group.groupArray())
        if (VLDTextLinkTarget* target = linkingMember(member))
            target->purgeReflow();
}
