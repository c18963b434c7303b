/*
 * Keeps an ordered list of member graphics and lets them act as one graphic: setters and document
 * links are passed down to the members, and questions are answered by a test over them, a sum or
 * one chosen member. The choice often starts at the last tickled index, which clicks, insertions,
 * removals and reordering set, and which may be out of range until it is read through its
 * accessor. The end of the list is the front of the stack. Inserting, removing and reordering
 * register their own inverse as undo; plain adding does not. Bulk adding replaces the linear
 * membership search with a set of addresses.
 */
#include "model/VLDGroup.h"

#include "attributes/VLDArrow.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDContentMetrics.h"
#include "model/VLDGraphicAnnotation.h"

#include "platform/AddressMap.h"
#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <limits>
#include <optional>

using platform::Point;
using platform::Ref;

namespace {

// The modifier flag that shows the knob-tracking line.
constexpr std::uint64_t kGroupCommandKeyFlag = 1ULL << 20;
// The knob mask of a group that scales only uniformly: the top-left and bottom-right knobs.
constexpr std::uint64_t kUniformScalingKnobMask = (1ULL << kKnobTopLeft) | (1ULL << kKnobBottomRight);
// Bit n of a mask stands for knob n, so this one covers the knob numbers 0 to 31.
constexpr std::uint64_t kAllKnobsMask = 0xFFFFFFFF;

// Classes derived from VLDGroup count as groups here too, since the cast asks for the type and not
// for a class name.
bool isGroupGraphic(const VLDGraphic& graphic) {
    return dynamic_cast<const VLDGroup*>(&graphic) != nullptr;
}

// Members are told apart by address, not by content. The search is linear, so adding many members
// one by one this way costs quadratic time.
std::size_t indexOfMember(const std::vector<Ref<VLDGraphic>>& members, const VLDGraphic* graphic) {
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].get() == graphic)
            return i;
    return platform::kNotFound;
}

// Whether graphic, or a member of it at any level, is connected to anything: most members taken into a
// group (the copies of a nest of groups, level by level) are not, and listing the connections of
// everything below each would go over a nest again at every level.
bool connectionsWithin(const VLDGraphic& graphic) {
    if (graphic.listsConnections())
        return true;
    // A graphic that is no group ends the descent with false; in a nest, the first connection
    // found ends the whole search.
    const VLDGroup* group = graphic.asGroup();
    return group && std::any_of(group->groupArray().begin(), group->groupArray().end(),
                                [](const Ref<VLDGraphic>& member) { return connectionsWithin(*member); });
}

} // namespace

// Creation, teardown and copying

VLDGroup::VLDGroup() : buildPath(platform::BezierPath::path()) {}

VLDGroup::~VLDGroup() = default;

Ref<VLDGraphic> VLDGroup::makeGraphicOfSameClass() const {
    return platform::make<VLDGroup>();
}

std::string VLDGroup::typeNameForMenu() {
    return localizedAppString("Group");
}

Ref<VLDGraphic> VLDGroup::copy() const {
    // The base knows nothing of the members, so its copy starts with an empty list. The cast
    // relies on that copy being a group.
    const Ref<VLDGraphic> copied = VLDGraphic::copy();
    auto& group = static_cast<VLDGroup&>(*copied);
    GraphicDocument* doc = graphicDocument();
    for (const Ref<VLDGraphic>& member : members) {
        const Ref<VLDGraphic> memberCopy = member->copy();
        if (!memberCopy)
            continue;
        // Outside a document nothing can check a fresh tag, so the copy keeps the member's.
        if (doc) {
            // This group builds the tag and the document assigns it to the member's copy, so that
            // original and copy do not go by the same tag.
            std::uint32_t fresh = 0;
            std::string freshString = buildGraphicTagStringSettingTag(&fresh);
            doc->setTagStringForGraphic(*memberCopy, fresh, std::move(freshString));
        }
        memberCopy->bezCreate();
        // Pushed straight into the list and not through groupAddGraphic, so no connection changes
        // its registration while copying.
        group.members.push_back(memberCopy);
    }
    // The tickled member is carried over as an index, so it names the matching copy as long as
    // every member before it was copied.
    group.lastTickled = lastTickled;
    group.editInEffect = editInEffect;
    group.ownEdit = ownEdit;
    group.frameScalings = frameScalings;
    return copied;
}

Ref<VLDGraphic> VLDGroup::copyIncludingConnections() const {
    // The base's plain copy: the members are copied here, keeping their tags.
    const Ref<VLDGraphic> copied = VLDGraphic::copy();
    auto& group = static_cast<VLDGroup&>(*copied);
    for (const Ref<VLDGraphic>& member : members) {
        // Each member copies its own connections, so a nested group repeats this whole procedure
        // one level down.
        const Ref<VLDGraphic> memberCopy = member->copyIncludingConnections();
        memberCopy->bezCreate();
        group.members.push_back(memberCopy);
    }
    // The group's own registry only, so that its two lists stay index-aligned; the members' copies carry
    // theirs.
    group.takeConnections(*this);
    group.lastTickled = lastTickled;
    group.editInEffect = editInEffect;
    group.ownEdit = ownEdit;
    group.frameScalings = frameScalings;
    return copied;
}

// Wraps the graphics in one new group and returns it as a list of one. An empty input still yields
// a group, but one without members, document or an edit mode assigned here.
std::vector<Ref<VLDGraphic>> VLDGroup::groupPaths(const std::vector<Ref<VLDGraphic>>& graphics) {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    if (!graphics.empty()) {
        for (const Ref<VLDGraphic>& graphic : graphics)
            group->groupAddGraphic(graphic);
        // Must follow the adding, because the setter passes the document on only to the members
        // present at that moment. The first graphic's document is used for all of them.
        group->setGraphicDocument(graphics.front()->graphicDocument());
        group->generateAllBounds();
        group->assignGroupEdit(kGroupEditFixed);
        group->setGroupEditInEffect(kGroupEditFixed);
        group->didChange();
    }
    return {group};
}

// Links

void VLDGroup::setGraphicDocument(GraphicDocument* graphicDocument) {
    VLDGraphic::setGraphicDocument(graphicDocument);
    // A member may be a group itself, so the call travels down the whole nest. Members added later
    // do not receive the link from here.
    for (const Ref<VLDGraphic>& member : members)
        member->setGraphicDocument(graphicDocument);
}

void VLDGroup::setGraphicLayer(GraphicLayer* graphicLayer) {
    VLDGraphic::setGraphicLayer(graphicLayer);
    for (const Ref<VLDGraphic>& member : members)
        member->setGraphicLayer(graphicLayer);
}

void VLDGroup::cleanControllerTriad() {
    for (const Ref<VLDGraphic>& member : members)
        member->cleanControllerTriad();
}

void VLDGroup::copyControllerTriad(GraphicController* graphicController, GraphicLayer* graphicLayer) {
    for (const Ref<VLDGraphic>& member : members)
        member->copyControllerTriad(graphicController, graphicLayer);
}

void VLDGroup::setArchiveStoreRef(VLDArchiveStore* store) {
    for (const Ref<VLDGraphic>& member : members)
        member->setArchiveStoreRef(store);
    VLDGraphic::setArchiveStoreRef(store);
}

// Edit modes

void VLDGroup::assignGroupEdit(std::int32_t mode) {
    // Asked for before the mode changes, so the rectangle is the one that belongs to the old
    // state.
    if (GraphicView* view = graphicView())
        view->setNeedsDisplayInRect(selectedBounds());
    setGroupEdit(mode);
    setGroupEditInEffect(mode);
    didChange();
}

// Combines three codes: the group's own mode, the mode in effect and the document's mode. The
// strictest is taken to be the one with the highest code.
std::int32_t VLDGroup::determineGroupEdit() const {
    // Compared unsigned, as the codes are stored.
    const auto own = static_cast<std::uint32_t>(ownEdit);
    // An unknown mode in effect is replaced by the group's own mode at this point, so a const call
    // can change the stored state.
    if (editInEffect == kGroupEditUnknown)
        setGroupEditInEffect(ownEdit);
    const auto effect = static_cast<std::uint32_t>(editInEffect);
    const GraphicDocument* doc = graphicDocument();
    // Outside a document, code 0 takes part in the comparison as the document's mode.
    const auto documentMode = static_cast<std::uint32_t>(doc ? doc->groupEdit() : 0);
    // With an unknown document mode, the mode in effect plays no part: the result is the group's
    // own code, raised to the unknown code if it is lower.
    if (documentMode == static_cast<std::uint32_t>(kGroupEditUnknown))
        return static_cast<std::int32_t>(std::max(static_cast<std::uint32_t>(kGroupEditUnknown), own));
    // Own 1, in effect 3 and document 2 give 3, provided 2 is not the unknown code. A negative
    // code would count as a very large one in this unsigned comparison.
    return static_cast<std::int32_t>(std::max({own, effect, documentMode}));
}

std::vector<std::string> VLDGroup::groupEditNameStrings() {
    // Built on the first call and kept for the rest of the run. A code without a name adds an
    // empty string, so that the entry at position i still belongs to code kGroupEditFree + i.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (std::int32_t code = kGroupEditFree; code <= kGroupEditSolid; ++code)
            made.push_back(groupEditName(code, true).value_or(std::string()));
        return made;
    }();
    return names;
}

// Last tickled member

VLDGraphic* VLDGroup::lastTickledGraphic() const {
    if (members.empty())
        return nullptr;
    // A removal or a new member list can leave the index past the end. It is put back to 0 here,
    // inside a const method, so code that reads the index directly has to check the range itself.
    if (lastTickled >= members.size())
        lastTickled = 0;
    return members[lastTickled].get();
}

// Chooses the member a click goes to. If the last tickled member lies under the point, the click
// moves on to the next one there; otherwise it takes the first member in list order whose visible
// bounds hold the point. A click that finds nothing leaves the choice as it was.
void VLDGroup::clickTickledWithMousePoint(Point point) {
    const VLDGraphic* tickled = lastTickledGraphic();
    const VLDGraphic* pick = nullptr;
    if (tickled && platform::pointInRect(point, tickled->visibleBounds())) {
        std::vector<const VLDGraphic*> underPoint;
        // With A, B and C under the point and B tickled, the next clicks pick C, A and B in turn.
        // Locked members are left out, so when the tickled one is locked, the search below fails
        // and the first unlocked member is picked.
        for (const Ref<VLDGraphic>& member : members)
            if (!member->moveLock() && platform::pointInRect(point, member->visibleBounds()))
                underPoint.push_back(member.get());
        if (!underPoint.empty()) {
            const auto at = std::find(underPoint.begin(), underPoint.end(), tickled);
            // The one after the last pick, wrapping round: repeated clicks cycle through stacked members.
            pick = at == underPoint.end() || at + 1 == underPoint.end() ? underPoint.front() : *(at + 1);
        }
    } else {
        for (const Ref<VLDGraphic>& member : members) {
            if (platform::pointInRect(point, member->visibleBounds())) {
                pick = member.get();
                break;
            }
        }
    }
    if (!pick)
        return;
    // Comes before the index changes, and didChange after it, so both the old and the new state
    // are announced.
    invalidateBounds();
    lastTickled = indexOfMember(members, pick);
    didChange();
}

// Members and their order

void VLDGroup::setGroupArray(std::vector<Ref<VLDGraphic>> graphics) {
    // Replaces the list as a whole, without undo. Documents, layers and connections of the new
    // members are left as they are.
    members = std::move(graphics);
    // A kind that orders its members anew while they are added keeps the set in step.
    if (addingMembers) {
        *addingMembers = platform::AddressMap<VLDGraphic, char>(members.size());
        for (const Ref<VLDGraphic>& member : members)
            addingMembers->insert(member.get());
    }
    links.invalidateTextLinkTargets();
}

// Opens a scope in which membership is looked up in a set filled from the current list. The group
// keeps only a pointer to the set, which lives in this object, so the group must outlive the
// scope.
VLDGroup::AddingMembers::AddingMembers(VLDGroup& group) : group_(group), members_(group.members.size()) {
    for (const Ref<VLDGraphic>& member : group.members)
        members_.insert(member.get());
    group.addingMembers = &members_;
}

VLDGroup::AddingMembers::~AddingMembers() {
    // The pointer is cleared before membersAdded runs, so whatever that call does to the list or
    // asks about it works without the set. An inner scope would clear the pointer of an outer one
    // too, hence scopes must not be nested.
    group_.addingMembers = nullptr;
    group_.membersAdded();
}

// Both ways compare addresses and must agree, so code that changes the list while a scope is open
// has to update the set as well.
bool VLDGroup::isMember(const VLDGraphic* graphic) const {
    return addingMembers ? addingMembers->find(graphic) != nullptr
                         : indexOfMember(members, graphic) != platform::kNotFound;
}

// Adds a member at the front of the stack, without undo. Null and graphics already in the list are
// ignored, so a repeated call does no harm to the order.
void VLDGroup::groupAddGraphic(const Ref<VLDGraphic>& graphic) {
    if (!graphic || isMember(graphic.get()))
        return;
    members.push_back(graphic);
    if (addingMembers)
        addingMembers->insert(graphic.get());
    if (!connectionsWithin(*graphic)) {
        links.invalidateTextLinkTargets();
        return;
    }
    // Connectors glued to the new member are now registered with the group.
    for (const Ref<VLDGraphic>& connected : graphic->connectedGraphics()) {
        if (!connected->isConnector())
            continue;
        // Taken off the member first and then registered with the group, so that the connector is
        // held in one registry and not in two.
        graphic->unRegisterConnectionFromGraphic(*connected);
        registerConnectionFromGraphic(*connected);
    }
    links.invalidateTextLinkTargets();
}

// Differs from the plain overload in what comes along: a shape brings its text, a text brings its
// shape, and every other connected graphic is registered with the group. Each graphic that goes in
// is also appended to the caller's list, which may be null.
void VLDGroup::groupAddGraphic(const Ref<VLDGraphic>& graphic, std::vector<Ref<VLDGraphic>>* added) {
    if (!graphic || isMember(graphic.get()))
        return;
    // The graphic must be in the list before the recursion below: a shape adds its text, which
    // asks for its shape again, and the membership test then ends the exchange.
    members.push_back(graphic);
    if (addingMembers)
        addingMembers->insert(graphic.get());
    if (added)
        added->push_back(graphic);
    if (!connectionsWithin(*graphic)) {
        links.invalidateTextLinkTargets();
        return;
    }
    // Held as a separate list, because the loop takes entries out of the graphic's registry while
    // walking over it.
    const std::vector<Ref<VLDGraphic>> connections = graphic->connectedGraphics();
    for (const Ref<VLDGraphic>& connected : connections) {
        if (!connected->isTextArea()) {
            graphic->unRegisterConnectionFromGraphic(*connected);
            registerConnectionFromGraphic(*connected);
        } else if (!isGroupGraphic(*graphic)) {
            // A shape and the text living in it enter a group together.
            groupAddGraphic(connected, added);
        }
    }
    // The container is looked for only when the text has connections.
    if (!connections.empty() && graphic->isTextArea())
        if (VLDGraphic* container = graphic->containingGraphic())
            groupAddGraphic(Ref<VLDGraphic>::retaining(container), added);
    links.invalidateTextLinkTargets();
}

void VLDGroup::groupAddGraphics(const std::vector<Ref<VLDGraphic>>& graphics) {
    // Many members told apart by a set as they go in, not by a search of the list for each.
    std::optional<AddingMembers> adding;
    // An open scope is reused, as a second one would end the first early. For a single graphic,
    // filling a set would cost no less than one search.
    if (!addingMembersNow() && graphics.size() > 1)
        adding.emplace(*this);
    // The scope closes when the function returns, so membersAdded runs once after the last graphic
    // and not once per graphic.
    for (const Ref<VLDGraphic>& graphic : graphics)
        groupAddGraphic(graphic);
}

platform::UndoManager* VLDGroup::groupUndoManager() const {
    const GraphicDocument* doc = graphicDocument();
    return doc ? doc->undoManager() : nullptr;
}

// Does nothing outside a document or without a visible inspector. Callers pass null when the
// membership changed and the group itself when only the order did.
void VLDGroup::refreshInspectorRecord(VLDGraphic* target) {
    GraphicDocument* doc = graphicDocument();
    if (!doc)
        return;
    if (GraphicInspector* inspector = visibleGraphicInspector())
        inspector->invalidateGRecWithDocument(doc, graphicLayer(), target, {}, true);
}

void VLDGroup::groupInsertGraphic(const Ref<VLDGraphic>& graphic, std::size_t index) {
    // An index equal to the size is valid and appends. Larger ones are ignored, and so is null.
    if (!graphic || index > members.size())
        return;
    registerUndo(
        [index](VLDGraphic& self) { static_cast<VLDGroup&>(self).groupRemoveGraphicAtIndex(index); });
    members.insert(members.begin() + static_cast<std::ptrdiff_t>(index), graphic);
    // A connector makes its connections once it is in the list; removal works in the reverse order
    // and undoes them while it is still a member.
    if (graphic->isConnector())
        graphic->establishConnections();
    links.invalidateTextLinkTargets();
    lastTickled = index;
    if (GraphicView* view = graphicView())
        view->invalidateGraphic(*graphic);
    invalidateBounds();
    refreshInspectorRecord(nullptr);
}

void VLDGroup::groupRemoveGraphicAtIndex(std::size_t index) {
    if (index >= members.size())
        return;
    // A reference of its own keeps the graphic alive past the erase, for the view and for the undo
    // step.
    const Ref<VLDGraphic> graphic = members[index];
    // For index 0 this wraps to the largest index, which reading the last tickled graphic resets to 0.
    lastTickled = static_cast<std::uint64_t>(index) - 1;
    if (graphic->isConnector())
        graphic->removeConnections();
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(index));
    if (GraphicView* view = graphicView())
        view->invalidateGraphic(*graphic);
    // The undo step owns the graphic, so it survives while it is in no list. Undoing inserts it at
    // the same index, and that insertion registers the removal again, which serves as redo.
    registerUndo([graphic, index](VLDGraphic& self) {
        static_cast<VLDGroup&>(self).groupInsertGraphic(graphic, index);
    });
    links.invalidateTextLinkTargets();
    invalidateBounds();
    refreshInspectorRecord(nullptr);
}

// Moves a member to a final position. In A, B, C, D, sending B to 3 first leaves A, C, D and then
// gives A, C, D, B; index 0 is the back, the last index the front.
void VLDGroup::sendGroupGraphic(const Ref<VLDGraphic>& sent, std::size_t index) {
    // Callers may pass a member of the list itself, which the erase below would shift under them.
    const Ref<VLDGraphic> graphic = sent;
    const std::size_t from = indexOfMember(members, graphic.get());
    // An unknown graphic, a move to its own place and an index past the last member all end here,
    // before any undo is registered. The range test also keeps the insertion valid, as the list is
    // one shorter by then.
    if (from == platform::kNotFound || from == index || index >= members.size())
        return;
    // Undo sends the same graphic back to where it stood, and that call registers the opposite
    // move for redo.
    registerUndo(
        [graphic, from](VLDGraphic& self) { static_cast<VLDGroup&>(self).sendGroupGraphic(graphic, from); });
    if (platform::UndoManager* undo = groupUndoManager())
        undo->setActionName(localizedAppString("Change Group Member Position"));
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(from));
    members.insert(members.begin() + static_cast<std::ptrdiff_t>(index), graphic);
    lastTickled = index;
    didChange();
    links.invalidateTextLinkTargets();
    refreshInspectorRecord(this);
}

// Puts the whole list into a given order as one undo step, with the same tickled index as sending
// the members one by one would leave. The order must hold exactly the present members; otherwise
// nothing changes.
void VLDGroup::reorderGroupGraphics(std::vector<Ref<VLDGraphic>> order) {
    if (order.size() != members.size())
        return;
    platform::AddressMap<VLDGraphic, bool> placed(members.size());
    for (const Ref<VLDGraphic>& member : members)
        placed.insert(member.get(), false);
    // Sent in turn, the members not yet sent keep their order above those that were, so a member is
    // sent only where it is not the first of them; the last sent is the last tickled.
    std::optional<std::size_t> lastSent;
    std::size_t next = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        // A stranger or a repeated graphic ends the call. Together with the equal sizes, this
        // proves the order to be a permutation of the members.
        bool* sent = placed.find(order[k].get());
        if (!sent || *sent)
            return;
        // Finds the first member not yet placed. At step k only k members are marked, so one is
        // left to stop at, and since next moves only forward, all steps together pass over the
        // list once.
        while (*placed.find(members[next].get()))
            ++next;
        // For members A, B, C and the order B, A, C: at step 0 the first unplaced member is A, not
        // B, so 0 is noted; A and C then match. The tickled index becomes 0, where B now stands.
        if (members[next] != order[k])
            lastSent = k;
        *sent = true;
    }
    // The order is the present one, so no empty undo step is left behind.
    if (!lastSent)
        return;
    std::vector<Ref<VLDGraphic>> before = members;
    const std::uint64_t tickledBefore = lastTickled;
    // The reversed call registers its own inverse and sets a tickled index of its own, so the
    // former index is put back after it.
    registerUndo([before = std::move(before), tickledBefore](VLDGraphic& self) {
        auto& group = static_cast<VLDGroup&>(self);
        group.reorderGroupGraphics(before);
        group.lastTickled = tickledBefore;
    });
    if (platform::UndoManager* undo = groupUndoManager())
        undo->setActionName(localizedAppString("Change Group Member Position"));
    members = std::move(order);
    lastTickled = *lastSent;
    didChange();
    links.invalidateTextLinkTargets();
    refreshInspectorRecord(this);
}

void VLDGroup::sendLastTickledToFront() {
    if (lastTickled < members.size())
        sendGroupGraphic(members[lastTickled], members.size() - 1);
}

void VLDGroup::sendLastTickledToBack() {
    if (lastTickled < members.size())
        sendGroupGraphic(members[lastTickled], 0);
}

void VLDGroup::sendLastTickledForward() {
    if (lastTickled + 1 < members.size())
        sendGroupGraphic(members[lastTickled], lastTickled + 1);
}

void VLDGroup::sendLastTickledBackward() {
    // The test against 0 comes first, because subtracting 1 from an unsigned 0 would wrap to the
    // largest value.
    if (lastTickled > 0 && lastTickled < members.size())
        sendGroupGraphic(members[lastTickled], lastTickled - 1);
    links.invalidateTextLinkTargets();
}

// Takes the tickled member out of the group and puts it into the document as a graphic of its own.
// Afterwards the view has both the group and that graphic selected.
void VLDGroup::dropLastTickled() {
    const Ref<VLDGraphic> member = Ref<VLDGraphic>::retaining(lastTickledGraphic());
    if (!member)
        return;
    const std::size_t layerIndex = graphicLayerIndex();
    GraphicView* view = graphicView();
    if (view)
        view->clearSelection();
    // Asks for the index anew by address; lastTickledGraphic has just returned a member of this
    // list, so it is found.
    groupRemoveGraphicAtIndex(indexOfMember(members, member.get()));
    links.invalidateTextLinkTargets();
    // Into the active layer just behind the group (the document clamps the index).
    if (GraphicDocument* doc = graphicDocument())
        doc->insertGraphic(member, layerIndex);
    if (view) {
        view->selectGraphic(Ref<VLDGraphic>::retaining(this));
        view->selectGraphic(member);
    }
    didChange();
}

std::int64_t VLDGroup::graphicCount() const {
    // The base's own count for the group comes first, then the members' counts, each of which
    // covers a nested group's contents.
    std::int64_t count = VLDGraphic::graphicCount();
    for (const Ref<VLDGraphic>& member : members)
        count += member->graphicCount();
    return count;
}

// Attribute values

VLDGraphic* VLDGroup::speakingMember(bool (VLDGraphic::*accepts)() const) const {
    // Picks the member whose value stands for the whole group: the tickled one if it accepts the
    // attribute, else the first in the list that does, else none. The test is a pointer to a
    // virtual-style query, so one search serves style, pattern and gradient. The pointer returned
    // does not own the member.
    VLDGraphic* tickled = lastTickledGraphic();
    if (tickled && (tickled->*accepts)())
        return tickled;
    for (const Ref<VLDGraphic>& member : members)
        if (((*member).*accepts)())
            return member.get();
    return nullptr;
}

VLDGraphic* VLDGroup::groupStyleGraphic() const {
    return speakingMember(&VLDGraphic::acceptsStyle);
}

VLDGraphic* VLDGroup::groupPatternGraphic() const {
    return speakingMember(&VLDGraphic::acceptsPattern);
}

VLDGraphic* VLDGroup::groupGradientGraphic() const {
    return speakingMember(&VLDGraphic::acceptsGradientFill);
}

Ref<const VLDGraphicStyle> VLDGroup::graphicStyle() const {
    const VLDGraphic* speaker = groupStyleGraphic();
    return speaker ? speaker->graphicStyle() : nullptr;
}

Ref<const VLDPattern> VLDGroup::graphicPattern() const {
    const VLDGraphic* speaker = groupPatternGraphic();
    return speaker ? speaker->graphicPattern() : nullptr;
}

Ref<const VLDGradientFill> VLDGroup::gradientFill() const {
    const VLDGraphic* speaker = groupGradientGraphic();
    return speaker ? speaker->gradientFill() : nullptr;
}

Ref<const VLDHatch> VLDGroup::graphicHatch() const {
    // The tickled member has no precedence here: the first member that accepts a hatch answers,
    // even if its hatch is null.
    for (const Ref<VLDGraphic>& member : members)
        if (member->acceptsHatch())
            return member->graphicHatch();
    return nullptr;
}

void VLDGroup::setGraphicStyle(Ref<const VLDGraphicStyle> value) {
    // Members that do not accept the attribute are passed over, and the others receive the same
    // reference. A nested group that accepts it spreads it further in the same way.
    for (const Ref<VLDGraphic>& member : members)
        if (member->acceptsStyle())
            member->setGraphicStyle(value);
}

void VLDGroup::setGraphicPattern(Ref<const VLDPattern> value) {
    for (const Ref<VLDGraphic>& member : members)
        if (member->acceptsPattern())
            member->setGraphicPattern(value);
}

void VLDGroup::setGradientFill(Ref<const VLDGradientFill> value) {
    for (const Ref<VLDGraphic>& member : members)
        if (member->acceptsGradientFill())
            member->setGradientFill(value);
}

void VLDGroup::setGraphicHatch(Ref<const VLDHatch> value) {
    for (const Ref<VLDGraphic>& member : members)
        if (member->acceptsHatch())
            member->setGraphicHatch(value);
}

Ref<const VLDDashPattern> VLDGroup::dashPattern() const {
    // As with the hatch, list order alone decides whose dashes are reported.
    for (const Ref<VLDGraphic>& member : members)
        if (member->acceptsDashes())
            return member->dashPattern();
    return nullptr;
}

void VLDGroup::setDashPattern(Ref<const VLDDashPattern> value) {
    for (const Ref<VLDGraphic>& member : members)
        if (member->acceptsDashes())
            member->setDashPattern(value);
}

bool VLDGroup::gradientFillIsOn() const {
    const VLDGraphic* speaker = groupGradientGraphic();
    return speaker && speaker->gradientFillIsOn();
}

bool VLDGroup::acceptsGradient(const VLDGradientFill& gradient) const {
    const VLDGraphic* speaker = groupGradientGraphic();
    return speaker && speaker->acceptsGradient(gradient);
}

void VLDGroup::setTravelingScaleDictionary(platform::PlistValue value) {
    // The members get copies first and the base takes the value last, since moving it any earlier
    // would leave the members a moved-from value.
    for (const Ref<VLDGraphic>& member : members)
        member->setTravelingScaleDictionary(value);
    VLDGraphic::setTravelingScaleDictionary(std::move(value));
}

void VLDGroup::rebuildForExportWithColorModification(const VLDColorModification& modification) {
    for (const Ref<VLDGraphic>& member : members)
        member->rebuildForExportWithColorModification(modification);
}

void VLDGroup::setBezPathForDrawingValid(bool valid) {
    // Only passed down; the group's own state is not touched.
    for (const Ref<VLDGraphic>& member : members)
        member->setBezPathForDrawingValid(valid);
}

// Answers derived from the members

bool VLDGroup::requiresImageIcon() const {
    if (members.empty())
        return false;
    // Beyond the limit the count alone decides, which spares asking a long list of members.
    if (members.size() > kImageIconMemberLimit)
        return true;
    return std::any_of(members.begin(), members.end(),
                       [](const Ref<VLDGraphic>& member) { return member->requiresImageIcon(); });
}

bool VLDGroup::requireDimensionBuild() const {
    return std::any_of(members.begin(), members.end(),
                       [](const Ref<VLDGraphic>& member) { return member->requireDimensionBuild(); });
}

bool VLDGroup::graphicIsOpaque() const {
    // One opaque member is enough; the rest of the group may still let the background through.
    return std::any_of(members.begin(), members.end(),
                       [](const Ref<VLDGraphic>& member) { return member->graphicIsOpaque(); });
}

bool VLDGroup::containsPoint(Point point) const {
    // The whole rectangle counts, so a point in a gap between members is inside as well.
    return platform::pointInRect(point, drawingBounds());
}

bool VLDGroup::hasContent(std::int32_t kind) const {
    return std::any_of(members.begin(), members.end(),
                       [kind](const Ref<VLDGraphic>& member) { return member->hasContent(kind); });
}

std::int32_t VLDGroup::primaryContentMetric() const {
    return primaryContentMetricOfGraphics(members);
}

double VLDGroup::metricForContent(std::int32_t kind) const {
    // The sum over all members, whereas hasContent only needs one of them to match.
    return sumContentMetricOfGraphics(members, kind);
}

bool VLDGroup::hasCrossOverWithActiveBounds() const {
    return std::any_of(members.begin(), members.end(),
                       [](const Ref<VLDGraphic>& member) { return member->hasCrossOverWithActiveBounds(); });
}

bool VLDGroup::hasConnector() const {
    return std::any_of(members.begin(), members.end(),
                       [](const Ref<VLDGraphic>& member) { return member->hasConnector(); });
}

// Gathers the members' paths into one path that the group owns and reuses. The reference returned
// is to that same object, so the next call empties and refills what an earlier caller still holds;
// whoever needs to keep it must copy it.
Ref<platform::BezierPath> VLDGroup::bezPath() const {
    buildPath->removeAllPoints();
    for (const Ref<VLDGraphic>& member : members) {
        const Ref<platform::BezierPath> path = member->bezPath();
        // A path of at most one element, such as a lone move, draws nothing and is left out.
        if (path && path->elementCount() > 1)
            buildPath->appendPath(*path);
    }
    return buildPath;
}

std::uint64_t VLDGroup::knobMask() const {
    // Full scaling takes precedence over uniform scaling. A group that accepts neither has a mask
    // of 0 and so offers no knobs.
    if (acceptsScalingTransform())
        return kAllKnobsMask;
    return acceptsUniformScalingTransform() ? kUniformScalingKnobMask : 0;
}

void VLDGroup::checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) {
    // Only switches the line on, either for the modifier key or for a group that scales uniformly
    // and in no other way; nothing here switches it off.
    if ((modifierFlags & kGroupCommandKeyFlag) != 0 ||
        (acceptsUniformScalingTransform() && !acceptsScalingTransform()))
        setShowKnobTrackingLine(true);
}

// Expanded lists

void VLDGroup::expandedAllGraphics(std::vector<Ref<VLDGraphic>>* graphics) {
    // The group does not list itself: each member appends what it stands for to the same list.
    for (const Ref<VLDGraphic>& member : members)
        member->expandedAllGraphics(graphics);
}

void VLDGroup::expandedAllGradientFillGraphics(std::vector<Ref<VLDGraphic>>* graphics) {
    for (const Ref<VLDGraphic>& member : members)
        member->expandedAllGradientFillGraphics(graphics);
}

void VLDGroup::expandedActiveGradientFillGraphics(std::vector<Ref<VLDGraphic>>* graphics) {
    for (const Ref<VLDGraphic>& member : members)
        member->expandedActiveGradientFillGraphics(graphics);
}

// Flattens nested plain groups in list order: A, a group of B and C, and D give A, B, C, D. Other
// members go in whole, whether or not they accept a style.
std::vector<Ref<VLDGraphic>> VLDGroup::expandedGraphicStyleGraphics() {
    std::vector<Ref<VLDGraphic>> graphics;
    for (const Ref<VLDGraphic>& member : members) {
        // The static cast rests on this answer, so a graphic may call itself a plain group only if
        // it is a VLDGroup.
        if (member->isPlainGroup()) {
            const std::vector<Ref<VLDGraphic>> nested =
                static_cast<VLDGroup&>(*member).expandedGraphicStyleGraphics();
            graphics.insert(graphics.end(), nested.begin(), nested.end());
        } else {
            graphics.push_back(member);
        }
    }
    return graphics;
}

std::vector<Ref<VLDGraphic>> VLDGroup::expandedWallSpecGraphics() {
    return expandedGraphicStyleGraphics();
}

std::vector<Ref<VLDGraphic>> VLDGroup::expandedGraphicHatchGraphics() {
    std::vector<Ref<VLDGraphic>> graphics;
    for (const Ref<VLDGraphic>& member : members) {
        if (member->isPlainGroup()) {
            const std::vector<Ref<VLDGraphic>> nested =
                static_cast<VLDGroup&>(*member).expandedGraphicHatchGraphics();
            graphics.insert(graphics.end(), nested.begin(), nested.end());
        } else if (member->acceptsHatch()) {
            graphics.push_back(member);
        }
    }
    return graphics;
}

std::vector<Ref<VLDGraphic>> VLDGroup::expandedArrowGraphics() {
    std::vector<Ref<VLDGraphic>> graphics;
    for (const Ref<VLDGraphic>& member : members) {
        if (member->isPlainGroup()) {
            const std::vector<Ref<VLDGraphic>> nested =
                static_cast<VLDGroup&>(*member).expandedArrowGraphics();
            graphics.insert(graphics.end(), nested.begin(), nested.end());
        } else if (member->className() == kVLDBezierClassName) {
            // The arrow is asked for only after the class name has matched exactly, so a graphic
            // with another class name is not listed even if it carries an arrow.
            const Ref<const VLDArrow> arrow = member->arrow();
            if (arrow && arrow->arrowIsOn())
                graphics.push_back(member);
        }
    }
    return graphics;
}

std::vector<Ref<VLDGraphic>> VLDGroup::expandedAnnotationGraphics() {
    std::vector<Ref<VLDGraphic>> graphics;
    for (const Ref<VLDGraphic>& member : members) {
        if (member->isPlainGroup()) {
            const std::vector<Ref<VLDGraphic>> nested =
                static_cast<VLDGroup&>(*member).expandedAnnotationGraphics();
            graphics.insert(graphics.end(), nested.begin(), nested.end());
        } else if (const VLDGraphicAnnotation* annotation = member->graphicAnnotation();
                   annotation && annotation->annotationInUse()) {
            graphics.push_back(member);
        }
    }
    return graphics;
}

void VLDGroup::expandedBezierGraphics(std::vector<Ref<VLDGraphic>>* graphics) {
    for (const Ref<VLDGraphic>& member : members) {
        // Asked before the cast, so a group kind that counts as a bezier graphic is listed itself
        // and not opened. The cast then opens every other kind of group, not just the plain ones.
        if (member->isBezierGraphic())
            graphics->push_back(member);
        else if (auto* group = dynamic_cast<VLDGroup*>(member.get()))
            group->expandedBezierGraphics(graphics);
    }
}

void VLDGroup::expandedBezierGraphics(std::vector<Ref<VLDGraphic>>* graphics, const platform::Rect& rect) {
    for (const Ref<VLDGraphic>& member : members) {
        // A nested group whose hidden bounds miss the rectangle is skipped with everything in it;
        // one that meets it is opened, and each of its members is tested again by its own bounds.
        if (!platform::intersectsRect(member->hiddenBounds(), rect))
            continue;
        if (member->isBezierGraphic())
            graphics->push_back(member);
        else if (auto* group = dynamic_cast<VLDGroup*>(member.get()))
            group->expandedBezierGraphics(graphics, rect);
    }
}
