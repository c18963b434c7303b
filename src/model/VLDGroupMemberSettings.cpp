/*
 * Answers for a group by asking its members; no setting is stored on the group here. Flow-around
 * and centre mark share one pattern: the getter needs one accepting member that is on, the setter
 * writes to accepting members alone. Text links go through the group's links object, updated as
 * text-link paths connect and disconnect. Collecting what a text flows around recurses through
 * nested groups.
 */
#include "model/VLDGroup.h"

#include <algorithm>

using platform::Ref;

namespace {

using Members = std::vector<Ref<VLDGraphic>>;
using MemberQuery = bool (VLDGraphic::*)() const;

// The settings a group passes on to the members that accept them: on when some accepting member has it
// on.
bool anyMemberAnswers(const Members& members, MemberQuery query) {
    // An empty group answers false, so it accepts none of these settings.
    return std::any_of(members.begin(), members.end(),
                       [query](const Ref<VLDGraphic>& member) { return ((*member).*query)(); });
}

// Both tests must hold for the same member: one that accepts but is off, beside one that is on but
// does not accept, gives false.
bool anyAcceptingMemberOn(const Members& members, MemberQuery accepts, MemberQuery on) {
    return std::any_of(members.begin(), members.end(), [accepts, on](const Ref<VLDGraphic>& member) {
        return ((*member).*accepts)() && ((*member).*on)();
    });
}

void setOnAcceptingMembers(const Members& members, MemberQuery accepts, void (VLDGraphic::*set)(bool),
                           bool value) {
    for (const Ref<VLDGraphic>& member : members)
        if (((*member).*accepts)())
            ((*member).*set)(value);
}

} // namespace

// Text links

bool VLDGroup::allowTextLink() const {
    return !links.activeTextLinkTargets().empty();
}

bool VLDGroup::acceptsTextLink() const {
    return anyMemberAnswers(groupArray(), &VLDGraphic::acceptsTextLink);
}

void VLDGroup::registerConnectionFromGraphic(VLDGraphic& graphic) {
    VLDGraphic::registerConnectionFromGraphic(graphic);
    if (graphic.isTextLinkPath())
        links.reinstateTextLinksWithConnector(graphic);
}

void VLDGroup::unRegisterConnectionFromGraphic(const VLDGraphic& graphic) {
    if (graphic.isTextLinkPath()) {
        links.cleanTextLinksWithConnector(graphic);
        // The undo action can run long after this call, so it holds its own reference to keep the
        // path alive.
        const Ref<VLDGraphic> path = Ref<VLDGraphic>::retaining(const_cast<VLDGraphic*>(&graphic));
        registerUndo([path](VLDGraphic& self) {
            static_cast<VLDGroup&>(self).linkTargets().reinstateTextLinksWithConnector(*path);
        });
    }
    VLDGraphic::unRegisterConnectionFromGraphic(graphic);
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

// The argument is not used: accepting text areas and nested groups are marked true even on a call
// with false.
void VLDGroup::setNeedsReflow(bool) {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (member->acceptsFlowAround() && (member->isTextArea() || member->asGroup()))
            member->setNeedsReflow(true);
}

void VLDGroup::swapWithUndoFlowAround(bool newValue, bool oldValue) {
    setFlowAround(newValue);
    // Undo calls back with the values exchanged, which registers the redo in turn: (true, false)
    // is undone by (false, true).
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

// Later in the list is further in front. With graphics A, B, C, D and a tag found inside B, B is
// asked with the tag, next becomes 2, and C and D are asked if they meet bounds. Tag 0 starts at
// A.
void flowAroundGraphicsInFrontOfTag(std::vector<Ref<VLDGraphic>>* collector,
                                    const std::vector<Ref<VLDGraphic>>& graphics, std::uint32_t tag,
                                    const platform::Rect& bounds) {
    std::size_t next = 0;
    if (tag != 0) {
        const auto holder =
            std::find_if(graphics.begin(), graphics.end(),
                         [tag](const Ref<VLDGraphic>& graphic) { return graphic->graphicWithTag(tag); });
        // A tag found nowhere leaves the collector as it was, and end() must not be dereferenced
        // below.
        if (holder == graphics.end())
            return;
        // The graphic holding the text collects what lies in front of the text inside it.
        (*holder)->flowAroundGraphics(collector, bounds, tag);
        next = static_cast<std::size_t>(holder - graphics.begin()) + 1;
    }
    // Passing tag 0 makes a nested group offer all its members that meet bounds, as the text is
    // not inside it.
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
    // Selects by acceptance alone; markCenter is not consulted here.
    for (const Ref<VLDGraphic>& member : groupArray())
        if (member->acceptsMarkCenter())
            member->drawMarkCenterDoStroke(context);
}
