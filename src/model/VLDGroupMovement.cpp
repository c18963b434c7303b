#include "model/VLDGroup.h"

#include "attributes/VLDPattern.h"
#include "foundation/PlaneGeometry.h"
#include "model/GraphicView.h"
#include "model/HoldOffLevels.h"
#include "model/VLDGraphicNotifications.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <typeinfo>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Hold-off level of a compound change: both attribute and size syncing wait for the outer pop.

bool everyMember(const std::vector<Ref<VLDGraphic>>& members, bool (VLDGraphic::*query)() const) {
    return std::all_of(members.begin(), members.end(),
                       [query](const Ref<VLDGraphic>& member) { return ((*member).*query)(); });
}

bool someMember(const std::vector<Ref<VLDGraphic>>& members, bool (VLDGraphic::*query)() const) {
    return std::any_of(members.begin(), members.end(),
                       [query](const Ref<VLDGraphic>& member) { return ((*member).*query)(); });
}

// Where a flip spec takes point about center.
Point flippedCenter(std::int32_t flipSpec, Point point, Point center) {
    switch (flipSpec) {
    case kFlipHorizontal:
        return {2 * center.x - point.x, point.y};
    case kFlipVertical:
        return {point.x, 2 * center.y - point.y};
    case kFlipPlus90:
        return {center.x - (point.y - center.y), center.y + (point.x - center.x)};
    case kFlipMinus90:
        return {center.x + (point.y - center.y), center.y - (point.x - center.x)};
    case kFlipBoth:
        return {2 * center.x - point.x, 2 * center.y - point.y};
    default:
        return point;
    }
}

} // namespace

// Moving

void VLDGroup::didMoveWithVector(Point vector) {
    if (!hiddenBoundsValid())
        return;
    // Members moving their caches must not snap on the way.
    GraphicGridPair* grid = graphicDocument() ? graphicDocument()->gridPair() : nullptr;
    const std::uint64_t snapState = grid ? grid->returnAndClearSnapState() : 0;
    std::vector<Ref<VLDGraphic>> walls;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        member->makeBoundsValid();
        // Text living in a shape follows its shape.
        if (!(member->isTextArea() && member->containingGraphic()))
            member->didMoveWithVector(vector);
        const std::vector<Ref<VLDGraphic>> mated = member->wallMateGraphicsAtPoint(nullptr);
        walls.insert(walls.end(), mated.begin(), mated.end());
    }
    shadowOutline = nullptr;
    moveBoundsWithVector(vector);
    notifyConnectedGraphicsOfChange();
    for (const Ref<VLDGraphic>& wall : walls)
        wall->checkMateWallEnds();
    if (GraphicDocument* doc = graphicDocument()) {
        if (GraphicInspector* inspector = visibleGraphicInspector()) {
            inspector->invalidateGRecWithDocument(doc, graphicLayer(), graphicLayer(), kGPropertyDrawGraphic,
                                                  false);
            inspector->invalidateGRecWithDocument(doc, graphicLayer(), this, kGPropertyPosition, false);
        }
    }
    if (grid)
        grid->restoreSnapState(snapState);
}

void VLDGroup::moveBy(Point vector) {
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (member->isConnector())
            cleanConnectorForGroupModification(*member);
        member->moveBy(vector);
    }
}

VLDGraphic* VLDGroup::moveGraphicWithSelectionPoint(Point point, std::uint64_t) {
    if (determineGroupEdit() != kGroupEditFree || !platform::pointInRect(point, visibleBounds()))
        return this;
    VLDGraphic* tickled = lastTickledGraphic();
    if (tickled && platform::pointInRect(point, tickled->visibleBounds()) && !tickled->moveLock())
        return tickled;
    return this;
}

// Change notification and effects

void VLDGroup::didChange() {
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    GraphicController* controller = graphicController();
    if (controller)
        controller->pushWithUndoHoldOffSync(kHoldOffBoth);
    // A snapshot: a member's listener may change the list.
    const std::vector<Ref<VLDGraphic>> members = groupArray();
    GraphicView* shown = graphicView();
    // Only a group that marks its own area once it is done, as one in a document does.
    const bool waiting = shown && graphicDocument() && shown->beginMembersChange(*this);
    for (const Ref<VLDGraphic>& member : members)
        member->didChange();
    if (waiting)
        shown->endMembersChange();
    if (controller)
        controller->popWithUndoHoldOffSync();
    // Each member cleared its own effects and told its own connections: the group's own alone, where the
    // whole change again went over every level below at each level of nested groups.
    shadowOutline = nullptr;
    didChangeOverMembers();
}

void VLDGroup::moveEffectsWithVector(Point vector) {
    shadowOutline = nullptr;
    for (const Ref<VLDGraphic>& member : groupArray())
        member->moveEffectsWithVector(vector);
}

void VLDGroup::clearEffects() {
    shadowOutline = nullptr;
    for (const Ref<VLDGraphic>& member : groupArray())
        member->clearEffects();
    VLDGraphic::clearEffects();
}

// Connectors inside a reshaped group

void VLDGroup::cleanConnectorForGroupModification(VLDGraphic& connector) {
    if (connector.isTextLinkPath())
        return;
    GraphicConnectionTarget* target = connector.connectionTarget();
    if (!target)
        return;
    for (int spot = 0; spot < 2; ++spot) {
        const VLDTargetInfo end = target->targetInfoForSpot(spot);
        // Ends on this group, or on a group holding it, stay attached.
        if (end.index == kNoConnectionIndex || !end.graphicO || end.graphicO->graphicWithTag(graphicTag()))
            continue;
        connector.unRegisterConnectionToGraphicWithTargetIndex(*end.graphicO, end.index, spot);
    }
}

// Member transforms

void VLDGroup::scaleGroupGraphics(const platform::AffineTransform& matrix, Point holdPoint,
                                  bool includeShadow) {
    transformMembers(platform::AffineTransform::about(holdPoint, matrix), includeShadow);
    didChange();
}

void VLDGroup::transformMembers(const platform::AffineTransform& transform, bool includeShadow) {
    // Texts follow by stretching, as for every scaling of the group.
    VLDAffineTrans applied;
    applied.affineTransform() = transform;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (member->isConnector())
            cleanConnectorForGroupModification(*member);
        member->transformGraphicAndGradientFill(applied, includeShadow);
    }
}

void VLDGroup::transformGraphic(const VLDAffineTrans& transform) {
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (member->isConnector())
            cleanConnectorForGroupModification(*member);
        member->transformGraphic(transform);
    }
}

void VLDGroup::transformGraphicAndGradientFill(const VLDAffineTrans& transform, bool includeShadow) {
    transformMembersAndGradientFills(transform, includeShadow);
    clearEffects();
}

void VLDGroup::transformMembersAndGradientFills(const VLDAffineTrans& transform, bool includeShadow) {
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (member->isConnector())
            cleanConnectorForGroupModification(*member);
        // A plain group's transform is its members' and then the clearing of its effects, which this
        // group's clearing covers: cleared at every level of a nest, each went over everything below.
        VLDGraphic& graphic = *member;
        if (typeid(graphic) == typeid(VLDGroup))
            static_cast<VLDGroup&>(graphic).transformMembersAndGradientFills(transform, includeShadow);
        else
            member->transformGraphicAndGradientFill(transform, includeShadow);
    }
}

// Flips

bool VLDGroup::flipRequiresSwap(std::int32_t flipSpec) const {
    return std::any_of(groupArray().begin(), groupArray().end(), [flipSpec](const Ref<VLDGraphic>& member) {
        return member->flipRequiresSwap(flipSpec);
    });
}

Ref<VLDGraphic> VLDGroup::flipWithFlipSpec(std::int32_t flipSpec) {
    const Rect pivot = flipPivotBounds();
    const Point center{platform::midX(pivot), platform::midY(pivot)};
    if (!flipRequiresSwap(flipSpec)) {
        const VLDAffineTrans flip = flipTransformWithFlipSpec(flipSpec, center);
        for (const Ref<VLDGraphic>& member : groupArray()) {
            member->transformGraphicAndGradientFill(flip);
            // An image pattern turns with its graphic.
            if (member->patternIsOn())
                member->setGraphicPattern(member->graphicPattern()->flipWithFlipSpec(flipSpec));
        }
        return Ref<VLDGraphic>::retaining(this);
    }
    const Ref<VLDGraphic> flipped = makeGraphicOfSameClass();
    auto& group = static_cast<VLDGroup&>(*flipped);
    // A weld orders its members once they all stand where the flip puts them.
    const AddingMembers adding(group);
    for (const Ref<VLDGraphic>& member : groupArray()) {
        const Rect hidden = member->hiddenBounds();
        const Point from{platform::midX(hidden), platform::midY(hidden)};
        // A member's own flip turns it about its own centre; it is then carried to where the group's flip
        // takes that centre.
        const Ref<VLDGraphic> copy = member->copy()->flipWithFlipSpec(flipSpec);
        group.groupAddGraphic(copy);
        const Point to = flippedCenter(flipSpec, from, center);
        VLDAffineTrans shift;
        shift.setPureTranslation(true);
        shift.affineTransform().translateBy(to.x - from.x, to.y - from.y);
        copy->transformGraphicAndGradientFill(shift);
    }
    return flipped;
}

Rect VLDGroup::flipPivotBounds() const {
    Rect bounds;
    for (const Ref<VLDGraphic>& member : groupArray())
        bounds = unionRectAllowingEmpty(bounds, member->flipPivotBounds());
    return groupArray().empty() ? hiddenBounds() : bounds;
}

// Path reversal, attribute transfer, walls and morphs

Ref<VLDGraphic> VLDGroup::reversePath() {
    const Ref<VLDGraphic> reversed = makeGraphicOfSameClass();
    auto& group = static_cast<VLDGroup&>(*reversed);
    {
        const AddingMembers adding(group);
        for (const Ref<VLDGraphic>& member : objectsForReversePath())
            group.groupAddGraphic(member->reversePath());
    }
    group.transferAttributesFromGraphic(*this);
    return reversed;
}

void VLDGroup::transferAttributesFromGraphic(const VLDGraphic& other) {
    VLDGraphic* reference = graphicForReference();
    if (!reference)
        return;
    // A nested group hands the transfer on to its own reference member.
    if (auto* nested = dynamic_cast<VLDGroup*>(reference))
        if (VLDGraphic* inner = nested->graphicForReference())
            reference = inner;
    reference->transferAttributesFromGraphic(other);
}

std::vector<Ref<VLDGraphic>> VLDGroup::wallMateGraphicsAtPoint(const Point* point) const {
    std::vector<Ref<VLDGraphic>> walls;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        const std::vector<Ref<VLDGraphic>> mated = member->wallMateGraphicsAtPoint(point);
        walls.insert(walls.end(), mated.begin(), mated.end());
    }
    return walls;
}

bool VLDGroup::applyMorphMethod(const VLDTransMorphMethod& method) {
    bool applied = false;
    for (const Ref<VLDGraphic>& member : groupArray())
        applied = member->applyMorphMethod(method) || applied;
    return applied;
}

void VLDGroup::loadPathsForTangentCheck(std::vector<Ref<platform::BezierPath>>* paths) const {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->loadPathsForTangentCheck(paths);
}

// Capabilities

bool VLDGroup::acceptsFill() const {
    return everyMember(groupArray(), &VLDGraphic::acceptsFill);
}

bool VLDGroup::acceptsDashes() const {
    return someMember(groupArray(), &VLDGraphic::acceptsDashes);
}

bool VLDGroup::acceptsUniformScalingTransform() const {
    return everyMember(groupArray(), &VLDGraphic::acceptsUniformScalingTransform);
}

bool VLDGroup::acceptsRotationTransform() const {
    return everyMember(groupArray(), &VLDGraphic::acceptsRotationTransform);
}

bool VLDGroup::acceptsScalingTransform() const {
    return everyMember(groupArray(), &VLDGraphic::acceptsScalingTransform);
}

bool VLDGroup::acceptsReversePath() const {
    return everyMember(groupArray(), &VLDGraphic::acceptsReversePath);
}

bool VLDGroup::acceptsGradientFill() const {
    return everyMember(groupArray(), &VLDGraphic::acceptsGradientFill);
}

bool VLDGroup::acceptsPattern() const {
    return everyMember(groupArray(), &VLDGraphic::acceptsPattern);
}

bool VLDGroup::acceptsHatch() const {
    return everyMember(groupArray(), &VLDGraphic::acceptsHatch);
}
