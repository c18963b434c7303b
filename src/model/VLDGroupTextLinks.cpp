/*
 * A group answers for its members here: it reads text-link, flow-around and centre-mark settings
 * by asking them, and sets them by passing the value on. Connection indexes run through the
 * members in array order, so a member's own index is shifted by the counts of the members before
 * it, and an end glued to the group is translated back to the member it reaches. A text-link path
 * glued to the group is also registered with the member text at that end, and taken off it again
 * when the path is unregistered. The list of active link targets is cached until it is
 * invalidated.
 */
#include "model/VLDGroup.h"

#include "attributes/VLDConnectorSpec.h"

#include <algorithm>
#include <array>

using platform::Point;
using platform::Ref;

namespace {

using Members = std::vector<Ref<VLDGraphic>>;
using MemberQuery = bool (VLDGraphic::*)() const;

// The settings a group passes on to the members that accept them: on when some accepting member has it
// on.
bool anyMemberAnswers(const Members& members, MemberQuery query) {
    // An empty group answers false, since there is no member to say yes.
    return std::any_of(members.begin(), members.end(),
                       [query](const Ref<VLDGraphic>& member) { return ((*member).*query)(); });
}

bool anyAcceptingMemberOn(const Members& members, MemberQuery accepts, MemberQuery on) {
    // Both answers have to come from the same member. One member that accepts the setting but has
    // it off, beside another that has it on without accepting it, gives false.
    return std::any_of(members.begin(), members.end(), [accepts, on](const Ref<VLDGraphic>& member) {
        return ((*member).*accepts)() && ((*member).*on)();
    });
}

// Members that do not accept the setting keep whatever value they had, which matches
// anyAcceptingMemberOn ignoring them when the setting is read back.
void setOnAcceptingMembers(const Members& members, MemberQuery accepts, void (VLDGraphic::*set)(bool),
                           bool value) {
    for (const Ref<VLDGraphic>& member : members)
        if (((*member).*accepts)())
            ((*member).*set)(value);
}

bool isTextLinkSpec(const VLDConnectorSpec& spec) {
    return spec.connectorResolution() == kConnectorResolutionTextLink;
}

// A member that takes part in text links now.
VLDTextLinkTarget* linkingMember(const Ref<VLDGraphic>& member) {
    // Accepting and allowing are separate questions. A member that accepts links but has them
    // switched off gives null here, while setAllowTextLink still reaches it and can switch it on
    // again.
    if (!member->acceptsTextLink() || !member->allowTextLink())
        return nullptr;
    return member->textLinkTargetInterface();
}

// A text-link path's ends as a member sees them: the copy of the group's connection target with one end
// re-pointed from the group to the member it reaches.
class MemberConnectionTarget : public GraphicConnectionTarget {
public:
    MemberConnectionTarget(const GraphicConnectionTarget& original, int spot, VLDTargetInfo memberEnd)
        : original(original), ends{original.targetInfoForSpot(0), original.targetInfoForSpot(1)} {
        // The spot has to be 0 or 1, because it indexes an array of two. The other end stays as
        // the original reports it.
        ends[static_cast<std::size_t>(spot)] = std::move(memberEnd);
    }
    VLDTargetInfo targetInfoForSpot(int spot) const override {
        return spot == 0 || spot == 1 ? ends[static_cast<std::size_t>(spot)] : VLDTargetInfo();
    }
    void setTargetGraphicO(VLDGraphic* graphic, int spot) override {
        if (spot == 0 || spot == 1)
            ends[static_cast<std::size_t>(spot)].graphicO = graphic;
    }
    // The spec is the original path's own, so the member resolves its connection index under the
    // same connector settings as the group did.
    const VLDConnectorSpec& connectorSpec() const override { return original.connectorSpec(); }
    // Only asked questions of; it is never stored.
    platform::PlistValue propertyListRepresentation() const override {
        return original.propertyListRepresentation();
    }
    void loadPropertyListRepresentation(const platform::PlistValue&) override {}

private:
    // Held by reference, so the original has to outlive this object. memberLinkText meets this by
    // keeping the copy on its stack for a single call.
    const GraphicConnectionTarget& original;
    std::array<VLDTargetInfo, 2> ends;
};

} // namespace

// Cache of active targets

std::vector<Ref<VLDGraphic>> VLDGroup::activeTextLinkTargets() const {
    // The cache is filled on first use and handed out by value, so a caller's list stays intact
    // when a later call rebuilds the cache.
    if (!textLinkTargetsValid)
        rebuildCachedActiveTextLinkTargets();
    return textLinkTargets;
}

// Each accepting member supplies its own list, and the lists are joined in member order. One
// member can therefore contribute several targets or none, and whether a switched-off member still
// counts is left to its own answer.
void VLDGroup::rebuildCachedActiveTextLinkTargets() const {
    textLinkTargets.clear();
    for (const Ref<VLDGraphic>& member : groupArray()) {
        const VLDTextLinkTarget* target = member->textLinkTargetInterface();
        if (!target || !member->acceptsTextLink())
            continue;
        const std::vector<Ref<VLDGraphic>> active = target->activeTextLinkTargets();
        textLinkTargets.insert(textLinkTargets.end(), active.begin(), active.end());
    }
    textLinkTargetsValid = true;
}

// The answer rests on the cached list, so a change to the members' link settings shows up here
// only after the cache has been invalidated.
bool VLDGroup::allowTextLink() const {
    return !activeTextLinkTargets().empty();
}

// The test is acceptsTextLink and not linkingMember: the latter skips members whose links are off,
// and those could then never be turned on through the group.
void VLDGroup::setAllowTextLink(bool allow) {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (VLDTextLinkTarget* target =
                member->acceptsTextLink() ? member->textLinkTargetInterface() : nullptr)
            target->setAllowTextLink(allow);
    // Without this, allowTextLink would go on answering from the list gathered before the change.
    invalidateTextLinkTargets();
}

bool VLDGroup::acceptsTextLink() const {
    return anyMemberAnswers(groupArray(), &VLDGraphic::acceptsTextLink);
}

// The registered undo calls this same method with the two values exchanged. Swapping to true from
// false registers a swap to false from true, and running that registers the first one again, which
// provides redo.
void VLDGroup::swapWithUndoAllowTextLink(bool newValue, bool oldValue) {
    if (graphicView())
        graphicView()->setNeedsDisplayInRect(selectedBounds());
    setAllowTextLink(newValue);
    registerUndo([newValue, oldValue](VLDGraphic& self) {
        static_cast<VLDGroup&>(self).swapWithUndoAllowTextLink(oldValue, newValue);
    });
    // The old bounds were marked for redraw before the change. Dropping the cached bounds now
    // makes the second redraw request cover the area as it is after the change.
    setSelectedBoundsValid(false);
    if (graphicView())
        graphicView()->setNeedsDisplayInRect(selectedBounds());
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
    // An end without a connection index is not attached to a particular place in the group, so
    // there is no member to look up.
    const VLDTargetInfo end = target.targetInfoForSpot(spot);
    if (end.index == kNoConnectionIndex)
        return nullptr;
    // This turns the group's index into a member and that member's own index. The member is then
    // asked through a copy of the target, because the original still names the group at this spot.
    const VLDTargetInfo memberEnd = group.targetInfoWithTargetInfo(end, spec);
    VLDGraphic* member = memberEnd.graphicO;
    VLDTextLinkTarget* linking = member ? member->textLinkTargetInterface() : nullptr;
    if (!linking)
        return nullptr;
    const MemberConnectionTarget copy(target, spot, memberEnd);
    return (linking->*ask)(copy);
}

} // namespace

// Spot 1 is translated, since this asks about text flowing in. postLinkTextWithConnectionTarget
// does the same with spot 0.
VLDGraphic* VLDGroup::preLinkTextWithConnectionTarget(const GraphicConnectionTarget& target) {
    return memberLinkText(*this, target, 1, &VLDTextLinkTarget::preLinkTextWithConnectionTarget);
}

VLDGraphic* VLDGroup::postLinkTextWithConnectionTarget(const GraphicConnectionTarget& target) {
    return memberLinkText(*this, target, 0, &VLDTextLinkTarget::postLinkTextWithConnectionTarget);
}

namespace {

using LinkIndexQuestion = std::int64_t (VLDTextLinkTarget::*)(Point, const VLDConnectorSpec&) const;

// The walk shared by the in-link and out-link questions: a later member answering overrides an earlier
// one.
std::int64_t memberLinkIndex(const std::vector<Ref<VLDGraphic>>& members, Point point,
                             const VLDConnectorSpec& spec, LinkIndexQuestion ask) {
    if (!isTextLinkSpec(spec))
        return kNoConnectionIndex;
    // The result is in the group's numbering. With members offering 4, 0 and 3 connections, an
    // answer of 1 from the third gives 4 + 0 + 1 = 5. A member that is skipped or does not answer
    // still adds its count, otherwise later indexes would point at the wrong member.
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
        start += count;
    }
    return found;
}

} // namespace

std::int64_t VLDGroup::inLinkConnectionIndexForPoint(Point point, const VLDConnectorSpec& spec) const {
    return memberLinkIndex(groupArray(), point, spec, &VLDTextLinkTarget::inLinkConnectionIndexForPoint);
}

std::int64_t VLDGroup::outLinkConnectionIndexForPoint(Point point, const VLDConnectorSpec& spec) const {
    return memberLinkIndex(groupArray(), point, spec, &VLDTextLinkTarget::outLinkConnectionIndexForPoint);
}

// This numbers connections as memberLinkIndex does, but asks for the nearest connection of the
// members lying under the point. Where members overlap, the last one in the array that answers
// wins, which is the frontmost.
std::int64_t VLDGroup::textLinkConnectionIndexNearestPoint(Point point, const VLDConnectorSpec& spec,
                                                           const VLDGraphic* excluding) const {
    std::int64_t found = kNoConnectionIndex;
    std::int64_t start = 0;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        const std::int64_t count = member->maxConnectionsForConnectorSpec(spec);
        // The excluded graphic is never chosen itself, yet its count is still added below so that
        // the numbering holds. It is also passed on, so that a member can leave it out of its own
        // search.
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
    // The array runs from back to front, so walking it in reverse asks the topmost member first. A
    // member that finds nothing lets the one behind it answer.
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        VLDTextLinkTarget* target =
            (*member)->acceptsTextLink() ? (*member)->textLinkTargetInterface() : nullptr;
        if (VLDGraphic* found = target ? (target->*ask)(point, other) : nullptr)
            return found;
    }
    return nullptr;
}

} // namespace

// The group as a whole needs at least one active target before its members are asked. After that,
// each accepting member decides for itself, even one whose own links are off.
VLDGraphic* VLDGroup::preTextLinkTargetForPoint(Point point, const VLDGraphic* source) {
    if (!allowTextLink())
        return nullptr;
    return frontmostLinkTarget(groupArray(), point, source, &VLDTextLinkTarget::preTextLinkTargetForPoint);
}

VLDGraphic* VLDGroup::postTextLinkTargetForPoint(Point point, const VLDGraphic* destination) {
    if (!allowTextLink())
        return nullptr;
    return frontmostLinkTarget(groupArray(), point, destination,
                               &VLDTextLinkTarget::postTextLinkTargetForPoint);
}

void VLDGroup::drawLinkTargetBoxInView(platform::GraphicsContext& context, std::int64_t index, bool draw,
                                       platform::Rect* handleRect) const {
    // The index only has meaning together with a spec, so a fresh one set to text-link resolution
    // is used to count the members' connections.
    const Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(kConnectorResolutionTextLink);
    std::int64_t start = 0;
    const VLDGraphic* member = memberForConnectionIndex(index, *spec, &start);
    // Subtracting start undoes the shift made when the index was built. Group index 5 in a member
    // whose connections start at 4 is that member's index 1.
    if (const VLDTextLinkTarget* target = member ? member->textLinkTargetInterface() : nullptr)
        target->drawLinkTargetBoxInView(context, index - start, draw, handleRect);
}

double VLDGroup::editingBoxLineWidth() const {
    return graphicHalfHandleWidth() * 0.5;
}

// A path with both ends glued to the group may be listed twice among the connected graphics, so
// paths already collected are skipped.
std::vector<Ref<VLDGraphic>> VLDGroup::linkedTextConnectors() const {
    std::vector<Ref<VLDGraphic>> paths;
    for (const Ref<VLDGraphic>& graphic : connectedGraphics())
        if (graphic->isTextLinkPath() && !holdsGraphic(paths, graphic.get()))
            paths.push_back(graphic);
    return paths;
}

// The result is a flat list of pairs, two entries for each path: first the text that the path
// flows into, then the text it comes from. Callers have to step through it by two. A path with
// either end unresolved adds nothing, so the pairing never slips.
std::vector<Ref<VLDGraphic>> VLDGroup::linkedTextObjects() const {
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
            // An end may be glued to a group, so the index is resolved down to the graphic that
            // owns the connection.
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

void VLDGroup::removeTextLinkedConnectors() {
    const std::vector<Ref<VLDGraphic>> glued = connectedGraphics();
    if (std::none_of(glued.begin(), glued.end(),
                     [](const Ref<VLDGraphic>& graphic) { return graphic->isTextLinkPath(); }))
        return;
    // Counting down keeps the remaining indexes valid: with paths at 1 and 3, removing 3 first
    // leaves the other still at 1.
    for (std::size_t i = groupArray().size(); i-- > 0;)
        if (groupArray()[i]->isTextLinkPath())
            groupRemoveGraphicAtIndex(i);
    for (const Ref<VLDGraphic>& member : groupArray())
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
    // Both ends need a graphic, even though only those glued to this group are followed. A path
    // with one loose end is left alone.
    if (!start.graphicO || !end.graphicO)
        return;
    // A path starting at the group leaves one of its texts, hence the post-link question; one
    // ending there enters a text, hence the pre-link question. A path with both ends on the group
    // runs the body once for each text found.
    if (start.graphicO == &group)
        if (VLDGraphic* text = group.postLinkTextWithConnectionTarget(*target))
            body(*text);
    if (end.graphicO == &group)
        if (VLDGraphic* text = group.preLinkTextWithConnectionTarget(*target))
            body(*text);
}

} // namespace

void VLDGroup::reinstateTextLinksWithConnector(VLDGraphic& path) {
    // The check for an existing registration makes repeated calls harmless, which matters because
    // registering, undo and reinstateTextLinks can all arrive here for the same path.
    eachGluedMemberText(*this, path, [&path](VLDGraphic& text) {
        if (!holdsGraphic(text.connectedGraphics(), &path))
            text.registerConnectionFromGraphic(path);
    });
}

void VLDGroup::cleanTextLinksWithConnector(const VLDGraphic& path) {
    eachGluedMemberText(*this, path, [&path](VLDGraphic& text) {
        if (holdsGraphic(text.connectedGraphics(), &path))
            text.unRegisterConnectionFromGraphic(path);
    });
}

// Glued paths are handled first, then paths that are members themselves, then nested groups in
// turn. A member path takes effect only if one of its ends is glued to this very group.
void VLDGroup::reinstateTextLinks() {
    if (!allowTextLink())
        return;
    for (const Ref<VLDGraphic>& graphic : connectedGraphics())
        if (graphic->isTextLinkPath())
            reinstateTextLinksWithConnector(*graphic);
    // A snapshot: registering does not change the member list, but reinstating nested groups may reach
    // far.
    const std::vector<Ref<VLDGraphic>> snapshot = groupArray();
    for (const Ref<VLDGraphic>& member : snapshot) {
        if (member->isTextLinkPath())
            reinstateTextLinksWithConnector(*member);
        else if (VLDGroup* nested = member->asGroup())
            nested->reinstateTextLinks();
    }
}

// The group records the path as any graphic would, and then the member text at the glued end
// records it too, so that both know about the link.
void VLDGroup::registerConnectionFromGraphic(VLDGraphic& graphic) {
    VLDGraphic::registerConnectionFromGraphic(graphic);
    if (graphic.isTextLinkPath())
        reinstateTextLinksWithConnector(graphic);
}

void VLDGroup::unRegisterConnectionFromGraphic(const VLDGraphic& graphic) {
    if (graphic.isTextLinkPath()) {
        cleanTextLinksWithConnector(graphic);
        // The undo step holds its own reference, so the path stays alive while it can still be
        // reinstated.
        const Ref<VLDGraphic> path = Ref<VLDGraphic>::retaining(const_cast<VLDGraphic*>(&graphic));
        registerUndo([path](VLDGraphic& self) {
            static_cast<VLDGroup&>(self).reinstateTextLinksWithConnector(*path);
        });
    }
    VLDGraphic::unRegisterConnectionFromGraphic(graphic);
}

// The returned list holds all the linked paths, including those that already allowed dangling, so
// it does not tell which ones were changed.
std::vector<Ref<VLDGraphic>> VLDGroup::flipOnAllowToDangle() {
    std::vector<Ref<VLDGraphic>> paths = linkedTextConnectors();
    for (const Ref<VLDGraphic>& path : paths)
        path->setAllowToDangle(true);
    return paths;
}

bool VLDGroup::areTextLinksSingleThread() const {
    const std::vector<Ref<VLDGraphic>> targets = activeTextLinkTargets();
    if (targets.size() <= 1)
        return targets.size() == 1;
    int threadStarts = 0;
    for (const Ref<VLDGraphic>& target : targets) {
        const VLDGraphic* incoming = target->preLinkTextConnector();
        const GraphicConnectionTarget* ends = incoming ? incoming->connectionTarget() : nullptr;
        if (!incoming || (ends && ends->targetInfoForSpot(0).graphicO != this)) {
            if (++threadStarts == 2)
                break;
        }
    }
    return threadStarts == 2;
}

// Going through linkingMember leaves out members whose links are switched off.
void VLDGroup::purgeReflow() {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (VLDTextLinkTarget* target = linkingMember(member))
            target->purgeReflow();
}

// Flow-around and centre mark

bool VLDGroup::acceptsFlowAround() const {
    return anyMemberAnswers(groupArray(), &VLDGraphic::acceptsFlowAround);
}

bool VLDGroup::flowAround() const {
    return anyAcceptingMemberOn(groupArray(), &VLDGraphic::acceptsFlowAround, &VLDGraphic::flowAround);
}

void VLDGroup::setFlowAround(bool flow) {
    setOnAcceptingMembers(groupArray(), &VLDGraphic::acceptsFlowAround, &VLDGraphic::setFlowAround, flow);
}

void VLDGroup::setNeedsReflow(bool) {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (member->acceptsFlowAround() && (member->isTextArea() || member->asGroup()))
            member->setNeedsReflow(true);
}

void VLDGroup::swapWithUndoFlowAround(bool newValue, bool oldValue) {
    setFlowAround(newValue);
    // Exchanging the values makes the undo step register its own redo, as in
    // swapWithUndoAllowTextLink.
    registerUndo([newValue, oldValue](VLDGraphic& self) {
        static_cast<VLDGroup&>(self).swapWithUndoFlowAround(oldValue, newValue);
    });
    if (graphicView())
        graphicView()->setNeedsDisplayInRect(selectedBounds());
}

void VLDGroup::flowAroundGraphics(std::vector<Ref<VLDGraphic>>* graphics, const platform::Rect& bounds,
                                  std::uint32_t textTag) {
    flowAroundGraphicsInFrontOfTag(graphics, groupArray(), textTag, bounds);
}

void flowAroundGraphicsInFrontOfTag(std::vector<Ref<VLDGraphic>>* collector,
                                    const std::vector<Ref<VLDGraphic>>& graphics, std::uint32_t tag,
                                    const platform::Rect& bounds) {
    // Later entries lie in front. For graphics A, G and C with the tagged text inside G, A is
    // skipped, G collects from within itself, and C is asked if its visible bounds meet the given
    // ones. Tag 0 starts at the first graphic and so considers them all.
    std::size_t next = 0;
    if (tag != 0) {
        const auto holder =
            std::find_if(graphics.begin(), graphics.end(),
                         [tag](const Ref<VLDGraphic>& graphic) { return graphic->graphicWithTag(tag); });
        // A tag that none of the graphics holds leaves the collector unchanged.
        if (holder == graphics.end())
            return;
        // The graphic holding the text collects what lies in front of the text inside it.
        (*holder)->flowAroundGraphics(collector, bounds, tag);
        next = static_cast<std::size_t>(holder - graphics.begin()) + 1;
    }
    // Everything from here on is in front of the text, so tag 0 is passed on and a group among
    // these graphics considers all of its members.
    for (; next < graphics.size(); ++next)
        if (platform::intersectsRect(graphics[next]->visibleBounds(), bounds))
            graphics[next]->flowAroundGraphics(collector, bounds, 0);
}

bool VLDGroup::acceptsMarkCenter() const {
    return anyMemberAnswers(groupArray(), &VLDGraphic::acceptsMarkCenter);
}

bool VLDGroup::markCenter() const {
    return anyAcceptingMemberOn(groupArray(), &VLDGraphic::acceptsMarkCenter, &VLDGraphic::markCenter);
}

void VLDGroup::setMarkCenter(bool mark) {
    setOnAcceptingMembers(groupArray(), &VLDGraphic::acceptsMarkCenter, &VLDGraphic::setMarkCenter, mark);
}

void VLDGroup::drawMarkCenterDoStroke(platform::GraphicsContext* context) {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (member->acceptsMarkCenter())
            member->drawMarkCenterDoStroke(context);
}
