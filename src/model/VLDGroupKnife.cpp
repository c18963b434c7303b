/*
 * Cuts a member of a group, or adds a vertex to one, by pointing the knife at the members instead
 * of the group and running its intersection check again. The member found is asked for its pieces,
 * and these take its place in a copy of the group; the original group is not modified.
 * cutWithKnife first tries the multi-knife route, which works on a copy of the knife, and
 * otherwise borrows the given knife and restores its list. When nothing is cut, the result is the
 * same group object, not a copy.
 */
#include "model/VLDGroupKnife.h"

#include "foundation/PlaneGeometry.h"
#include "model/VLDGroup.h"

using platform::Point;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// Multi-knife marks count as the knife's own cut within this many half handles of its cut point.
constexpr double kMultiCutReachHalfHandles = 3;

// Compares by identity and looks at direct members only; a null graphic or one inside a nested
// group gives kNotFound.
std::size_t cutMemberIndex(const Graphics& members, const VLDGraphic* graphic) {
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].get() == graphic)
            return i;
    return platform::kNotFound;
}

// A multi-knife keeps every crossing as a mark instead of one cut: after its check, the mark nearest the
// point it was cutting at before stands for the cut, as a plain knife's one crossing would.
void focusMultiKnifeNearest(GraphicKnife& knife, Point before) {
    if (!knife.isMultiKnife() || knife.cutMarkCount() == 0)
        return;
    std::size_t nearest = 0;
    double nearestDistance = distanceBetweenPoints(knife.cutMarkCutPoint(0), before);
    for (std::size_t i = 1; i < knife.cutMarkCount(); ++i) {
        const double distance = distanceBetweenPoints(knife.cutMarkCutPoint(i), before);
        // Strictly nearer, so equal distances keep the earlier mark: 5, 2, 2 selects index 1.
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    knife.prepForCutMark(nearest);
}

} // namespace

// The index found in the original group is valid for the copy because both hold their members in
// the same order. The pieces go in at the old position, which keeps the stacking: A, B, C with B
// cut in two becomes A, B1, B2, C. An index past the end returns the plain copy.
Ref<VLDGraphic> VLDGroupKnife::copyWithMemberReplaced(std::size_t index, const Graphics& pieces,
                                                      bool touchMember) const {
    const Ref<VLDGraphic> copied = group.copy();
    VLDGroup* made = copied->asGroup();
    Graphics replaced = made->groupArray();
    if (index >= replaced.size())
        return copied;
    // Straight into the array: the caller swaps the whole group in with undo.
    replaced.erase(replaced.begin() + static_cast<std::ptrdiff_t>(index));
    replaced.insert(replaced.begin() + static_cast<std::ptrdiff_t>(index), pieces.begin(), pieces.end());
    made->setGroupArray(std::move(replaced));
    if (touchMember)
        made->setLastTickledMember(index);
    return copied;
}

std::vector<Ref<VLDGraphic>> VLDGroupKnife::cutWithKnife(GraphicKnife& knife) const {
    Graphics result = multiCutWithKnife(knife);
    if (!result.empty())
        return result;
    result = {Ref<VLDGraphic>::retaining(const_cast<VLDGroup*>(&group))};
    const Graphics saved = knife.graphicsForKnife();
    // Read before the check below, which looks for crossings anew and may move the cut point.
    const Point before = knife.cutPoint();
    knife.setGraphicsForKnife(group.groupArray());
    knife.runIntersectCheckWithFlags(0);
    focusMultiKnifeNearest(knife, before);
    const std::size_t index =
        knife.haveCutPoint() ? cutMemberIndex(group.groupArray(), knife.graphicToCut()) : platform::kNotFound;
    if (index != platform::kNotFound) {
        const Graphics pieces = group.groupArray()[index]->cutWithGraphicKnife(knife);
        // A member that gives no pieces was not cut; it is never dropped.
        if (!pieces.empty())
            result = {copyWithMemberReplaced(index, pieces, true)};
    }
    // Reached on every path after the list was exchanged; a return added in between would leave
    // the knife pointing at the members.
    knife.setGraphicsForKnife(saved);
    return result;
}

std::vector<Ref<VLDGraphic>> VLDGroupKnife::multiCutWithKnife(const GraphicKnife& knife) const {
    if (!knife.isMultiKnife() || knife.cutMarkCount() < 2)
        return {};
    // In the knife's own list the group counts as one graphic, so its marks name the group and not
    // a member. That is why the check is run again below, with a probe that holds the members.
    std::size_t onThisGroup = 0;
    for (std::size_t i = 0; i < knife.cutMarkCount(); ++i)
        if (knife.cutMarkGraphicToCut(i) == &group)
            ++onThisGroup;
    if (onThisGroup < 2)
        return {};
    const GraphicKnife::Copy copied = knife.copyKnife();
    if (!copied.knife)
        return {};
    GraphicKnife& probe = *copied.knife;
    probe.setGraphicsForKnife(group.groupArray());
    probe.runIntersectCheckWithFlags(0);
    if (!probe.haveCutPoint() || probe.cutMarkCount() == 0)
        return {};
    // With a half handle width of 3 the reach is 9, and a mark at exactly 9 is already too far. If
    // no mark is near enough the method returns empty and cutWithKnife goes on with the single
    // cut.
    const double reach = kMultiCutReachHalfHandles * group.graphicHalfHandleWidth();
    std::size_t nearest = platform::kNotFound;
    double nearestDistance = 0;
    for (std::size_t i = 0; i < probe.cutMarkCount(); ++i) {
        const double distance = distanceBetweenPoints(probe.cutMarkCutPoint(i), knife.cutPoint());
        // Strictly nearer: between equally near marks the earlier one is kept.
        if (distance < reach && (nearest == platform::kNotFound || distance < nearestDistance)) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    if (nearest == platform::kNotFound)
        return {};
    probe.prepForCutMark(nearest);
    const std::size_t index = cutMemberIndex(group.groupArray(), probe.graphicToCut());
    if (index == platform::kNotFound)
        return {};
    const Graphics pieces = group.groupArray()[index]->cutWithGraphicKnife(probe);
    if (pieces.empty())
        return {};
    return {copyWithMemberReplaced(index, pieces, true)};
}

std::vector<Ref<VLDGraphic>> VLDGroupKnife::addVertexWithInsertPicker(GraphicKnife& picker) const {
    // The picker keeps the members as its list.
    const Point before = picker.cutPoint();
    picker.setGraphicsForKnife(group.groupArray());
    picker.runIntersectCheckWithFlags(0);
    focusMultiKnifeNearest(picker, before);
    const std::size_t index = picker.haveCutPoint()
                                  ? cutMemberIndex(group.groupArray(), picker.graphicToCut())
                                  : platform::kNotFound;
    if (index != platform::kNotFound) {
        // Unlike a cut, an added vertex leaves the copy's last tickled member as it was, hence
        // false below.
        const Graphics inserted = group.groupArray()[index]->addVertexWithGraphicKnife(picker);
        if (!inserted.empty())
            return {copyWithMemberReplaced(index, inserted, false)};
    }
    return {Ref<VLDGraphic>::retaining(const_cast<VLDGroup*>(&group))};
}
