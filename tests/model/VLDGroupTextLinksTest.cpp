/*
 * Covers how a group passes text links, flow-around and centre marks on to the members that take
 * them. Links are addressed by connection index: a text area takes two, the even one for its
 * in-link and the odd one for its out-link, numbered through the members in order and down into
 * nested groups. linkTargets() turns an index on the group into a member text and an index on that
 * text. Registering a path with the group also registers it with the member texts its ends reach.
 */
#include "model/ShapeGraphic.h"
#include "model/VLDGroup.h"

#include "attributes/VLDConnectorSpec.h"

#include "platform/UndoManager.h"

#include "TextFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

Ref<VLDConnectorSpec> textLinkSpec() {
    // The resolution has to be set on top of the default specification; with the plain default the
    // group offers no link index.
    Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(kConnectorResolutionTextLink);
    return spec;
}

bool listsLinked(const std::vector<Ref<VLDGraphic>>& graphics, const VLDGraphic* graphic) {
    return std::any_of(graphics.begin(), graphics.end(),
                       [graphic](const Ref<VLDGraphic>& listed) { return listed.get() == graphic; });
}

// The path's end at spot glued to graphic at index, without registering.
void setEnd(FakeTextLinkPath& path, int spot, VLDGraphic& graphic, std::int64_t index) {
    // Replaces the whole end. A test that needs the group and its members to know the path must
    // call registerConnectionFromGraphic() itself.
    path.end(spot) = {&graphic, index, graphic.graphicTagString(), graphic.graphicTag(), false};
}

} // namespace

TEST(VLDGroupTextLinks, GroupAllowsLinksWhileATextAreaInsideDoes) {
    const Ref<FakeTextArea> area = textArea("a", platform::makeRect(0, 0, 10, 10));
    const Ref<VLDGroup> group = textGroup({area});
    EXPECT_TRUE(group->allowTextLink());
    EXPECT_TRUE(group->linkTargets().areTextLinksSingleThread());
    group->linkTargets().setAllowTextLink(false);
    EXPECT_FALSE(area->allowLinks);
    EXPECT_FALSE(group->allowTextLink()) << "the cache is rebuilt after the group changed the setting";

    const Ref<FakeTextArea> refusing = textArea("b");
    refusing->allowLinks = false;
    const Ref<VLDGroup> mixed = textGroup({shapeGraphic(platform::makeRect(0, 0, 5, 5)), refusing});
    // Holding a text area is enough to accept links; allowing them takes a member area that allows
    // them.
    EXPECT_TRUE(mixed->acceptsTextLink());
    EXPECT_FALSE(mixed->allowTextLink());
    EXPECT_FALSE(mixed->linkTargets().areTextLinksSingleThread());

    // Depth first, in member order.
    const Ref<FakeTextArea> inner = textArea("c");
    const Ref<FakeTextArea> last = textArea("d");
    // refusing sits between the other two in walking order and is left out because it allows no
    // links.
    const Ref<VLDGroup> outer = textGroup({textGroup({inner, refusing}), last});
    const std::vector<Ref<VLDGraphic>> active = outer->linkTargets().activeTextLinkTargets();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0].get(), inner.get());
    EXPECT_EQ(active[1].get(), last.get());
}

TEST(VLDGroupTextLinks, SwappingAllowTextLinkUndoes) {
    FakeDocument document;
    const Ref<FakeTextArea> area = textArea("a", platform::makeRect(0, 0, 10, 10));
    const Ref<VLDGroup> group = textGroup({area});
    group->setGraphicDocument(&document);
    // Grouping is opened and closed by hand so that the swap's inverse forms a single step for the
    // undo() below.
    document.undo->beginUndoGrouping();
    group->linkTargets().swapWithUndoAllowTextLink(false, true);
    document.undo->endUndoGrouping();
    EXPECT_FALSE(group->allowTextLink());
    document.undo->undo();
    EXPECT_TRUE(group->allowTextLink());
}

TEST(VLDGroupTextLinks, LinkIndexesUnderAPointRunThroughTheMembers) {
    const Ref<VLDConnectorSpec> spec = textLinkSpec();
    const Ref<FakeTextArea> a = textArea("a", platform::makeRect(0, 0, 30, 30));
    const Ref<FakeTextArea> b = textArea("b", platform::makeRect(10, 10, 30, 30));
    // A rectangle offers no text-link points: it takes no indexes.
    const Ref<VLDGroup> group = textGroup({a, shapeGraphic(platform::makeRect(0, 0, 50, 50)), b});
    // a takes 0 and 1 and b takes 2 and 3. Both cover (20, 20), so b answers with out-link 3 and
    // in-link 2; at (5, 5) there is just a, with out-link 1; at (45, 45) there is just the
    // rectangle, which has none.
    EXPECT_EQ(group->linkTargets().outLinkConnectionIndexForPoint({20, 20}, *spec), 3)
        << "the later member overrides";
    EXPECT_EQ(group->linkTargets().inLinkConnectionIndexForPoint({20, 20}, *spec), 2);
    EXPECT_EQ(group->linkTargets().outLinkConnectionIndexForPoint({5, 5}, *spec), 1);
    EXPECT_EQ(group->linkTargets().outLinkConnectionIndexForPoint({45, 45}, *spec), kNoConnectionIndex);
    const Ref<VLDConnectorSpec> plain = VLDConnectorSpec::initDefaultDefault();
    EXPECT_EQ(group->linkTargets().outLinkConnectionIndexForPoint({20, 20}, *plain), kNoConnectionIndex);
    b->allowLinks = false;
    EXPECT_EQ(group->linkTargets().outLinkConnectionIndexForPoint({20, 20}, *spec), 1) << "b allows no links";

    // A nested group under the point whose own members answer nothing leaves the earlier answer.
    const Ref<FakeTextArea> wide = textArea("w", platform::makeRect(0, 0, 30, 30));
    const Ref<VLDGroup> nested = textGroup({textArea("x", platform::makeRect(0, 20, 10, 10)),
                                            textArea("y", platform::makeRect(40, 20, 10, 10))});
    const Ref<VLDGroup> outer = textGroup({wide, nested});
    // The nested group spans 0 to 50 across, so the point is inside it, yet it falls in the gap
    // between its members, which runs from 10 to 40. Without this precondition the next check
    // would not test the fallback to wide.
    ASSERT_TRUE(nested->graphicIsUnderPoint({25, 25}));
    EXPECT_EQ(outer->connectionIndexNearestPoint({25, 25}, *spec, nullptr), 1);
    EXPECT_EQ(outer->connectionIndexNearestPoint({45, 25}, *spec, nullptr), 2 + 2 + 1)
        << "the nested group's second member, numbered through both groups";
    // The last argument names a graphic to leave out: without wide, nothing answers at this point.
    EXPECT_EQ(outer->connectionIndexNearestPoint({25, 25}, *spec, wide.get()), kNoConnectionIndex);
}

TEST(VLDGroupTextLinks, LinkEndsGluedToTheGroupReachTheMemberText) {
    const Ref<FakeTextArea> a = textArea("a", platform::makeRect(0, 0, 10, 10), "A");
    const Ref<FakeTextArea> b = textArea("b", platform::makeRect(20, 0, 10, 10), "B");
    const Ref<FakeTextArea> c = textArea("c", platform::makeRect(40, 0, 10, 10), "C");
    const Ref<VLDGroup> nested = textGroup({b, c}, "N");
    const Ref<VLDGroup> group = textGroup({a, nested}, "G");
    const Ref<FakeTextLinkPath> path = textLinkPath("P");
    // pre picks the call: preLink reads the path's end 1 and postLink its end 0. For index 5, a
    // takes 0 and 1, leaving 3 within nested; b takes two of those, leaving 1 on c. Index 6 is one
    // past the last, since three texts give 0 to 5.
    struct Case {
        const char* name;
        std::int64_t index;
        bool pre;
        const VLDGraphic* reached;
        std::int64_t memberIndex;
    };
    const Case cases[] = {
        {"in-link of the first member", 0, true, a.get(), 0},
        {"out-link of the first member", 1, false, a.get(), 1},
        {"through the nested group", 5, true, c.get(), 1},
        {"the nested group's first member", 2, false, b.get(), 0},
        {"beyond every member", 6, true, nullptr, 0},
        {"a free end", kNoConnectionIndex, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The index under test goes on the end the call reads and the other end gets 0, so a case
        // expecting c or null exposes a call that reads the wrong end.
        setEnd(*path, 0, *group, c.pre ? 0 : c.index);
        setEnd(*path, 1, *group, c.pre ? c.index : 0);
        auto* reached = const_cast<FakeTextArea*>(dynamic_cast<const FakeTextArea*>(c.reached));
        // Clears what an earlier case left, as a is reached twice, so old values cannot satisfy
        // the checks below.
        if (reached)
            reached->seenEnd = {};
        VLDGraphic* answer = c.pre ? group->linkTargets().preLinkTextWithConnectionTarget(path->target)
                                   : group->linkTargets().postLinkTextWithConnectionTarget(path->target);
        EXPECT_EQ(answer, c.reached) << c.name;
        if (!reached)
            continue;
        // The text is shown the end as if glued to it directly, with its own pointer, tag string
        // and index in place of the group's.
        EXPECT_EQ(reached->seenEnd.graphicO, reached) << c.name;
        EXPECT_EQ(reached->seenEnd.index, c.memberIndex) << c.name;
        EXPECT_EQ(reached->seenEnd.graphicTagString, reached->graphicTagString()) << c.name;
    }
    // Only the text-link specification reaches text.
    path->target.spec->setConnectorResolution(kConnectorResolutionIntegral);
    setEnd(*path, 1, *group, 0);
    EXPECT_EQ(group->linkTargets().preLinkTextWithConnectionTarget(path->target), nullptr);
}

TEST(VLDGroupTextLinks, LinkedTextsAndRegistrationsFollowPathsGluedToTheGroup) {
    FakeDocument document;
    const Ref<FakeTextArea> a = textArea("a", platform::makeRect(0, 0, 10, 10), "A");
    const Ref<FakeTextArea> b = textArea("b", platform::makeRect(20, 0, 10, 10), "B");
    const Ref<VLDGroup> group = textGroup({a, b}, "G");
    group->setGraphicDocument(&document);
    const Ref<FakeTextLinkPath> path = textLinkPath("P");
    // From a's out-link to b's in-link, both through the group.
    setEnd(*path, 0, *group, 1);
    setEnd(*path, 1, *group, 2);
    document.undo->beginUndoGrouping();
    group->registerConnectionFromGraphic(*path);
    EXPECT_TRUE(listsLinked(a->connectedGraphics(), path.get())) << "registering reinstates the member links";
    EXPECT_TRUE(listsLinked(b->connectedGraphics(), path.get()));

    // Two entries make one link: the text flowed into, then the one it flows from.
    const std::vector<Ref<VLDGraphic>> pairs = group->linkTargets().linkedTextObjects();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].get(), b.get()) << "the text flowed into first";
    EXPECT_EQ(pairs[1].get(), a.get());
    ASSERT_EQ(group->linkTargets().linkedTextConnectors().size(), 1u);

    group->unRegisterConnectionFromGraphic(*path);
    document.undo->endUndoGrouping();
    EXPECT_FALSE(listsLinked(a->connectedGraphics(), path.get()));
    EXPECT_FALSE(listsLinked(b->connectedGraphics(), path.get()));
    EXPECT_TRUE(group->linkTargets().linkedTextObjects().empty());
    document.undo->undo();
    EXPECT_TRUE(listsLinked(a->connectedGraphics(), path.get())) << "undo reinstates the member links";

    // An end left free gives no pair.
    group->registerConnectionFromGraphic(*path);
    path->end(1).index = kNoConnectionIndex;
    EXPECT_TRUE(group->linkTargets().linkedTextObjects().empty());

    const std::vector<Ref<VLDGraphic>> dangling = group->linkTargets().flipOnAllowToDangle();
    ASSERT_EQ(dangling.size(), 1u);
    EXPECT_TRUE(path->dangles);
}

TEST(VLDGroupTextLinks, RemovingLinksNeedsAPathGluedToTheGroup) {
    const Ref<FakeTextArea> a = textArea("a", platform::makeRect(0, 0, 10, 10), "A");
    const Ref<FakeTextLinkPath> memberPath = textLinkPath("M");
    memberPath->shape = platform::makeRect(0, 0, 5, 5);
    const Ref<VLDGroup> group = textGroup({a, memberPath}, "G");
    // memberPath is a member of the group but not glued to it, which is not enough to start the
    // removal.
    group->linkTargets().removeTextLinkedConnectors();
    EXPECT_EQ(a->linkRemovals, 0) << "no text-link path glued to the group: the members keep their links";
    EXPECT_EQ(group->groupArray().size(), 2u);

    const Ref<FakeTextLinkPath> glued = textLinkPath("P");
    // One glued end suffices. The same call now takes memberPath out of the members and tells a
    // once to drop its links, while a itself stays.
    setEnd(*glued, 0, *group, 1);
    group->registerConnectionFromGraphic(*glued);
    group->linkTargets().removeTextLinkedConnectors();
    ASSERT_EQ(group->groupArray().size(), 1u);
    EXPECT_EQ(group->groupArray().front().get(), a.get());
    EXPECT_EQ(a->linkRemovals, 1);
}

TEST(VLDGroupTextLinks, FlowAroundCollectsGraphicsInFrontOfTheTaggedText) {
    const Rect area = platform::makeRect(0, 0, 100, 100);
    const Ref<ShapeGraphic> behind = taggedShape(platform::makeRect(10, 10, 10, 10), "b", 1);
    const Ref<ShapeGraphic> behindInGroup = taggedShape(platform::makeRect(10, 10, 10, 10), "bg", 2);
    const Ref<FakeTextArea> text = textArea("t", platform::makeRect(0, 0, 50, 50), "T");
    text->setGraphicTag(5);
    const Ref<ShapeGraphic> frontInGroup = taggedShape(platform::makeRect(20, 20, 10, 10), "fg", 3);
    const Ref<ShapeGraphic> frontAway = taggedShape(platform::makeRect(500, 500, 10, 10), "fa", 4);
    const Ref<VLDGroup> group = textGroup({behindInGroup, text, frontInGroup, frontAway});
    const Ref<ShapeGraphic> front = taggedShape(platform::makeRect(30, 30, 10, 10), "f", 6);
    const Ref<ShapeGraphic> away = taggedShape(platform::makeRect(300, 300, 10, 10), "a", 7);
    // The order is back to front. The two shapes before the text overlap the area but lie behind
    // it, and those at 300 and 500 are in front but outside the 100 by 100 area, which leaves
    // frontInGroup and front.
    const std::vector<Ref<VLDGraphic>> layer = {behind, group, front, away};

    std::vector<Ref<VLDGraphic>> collected;
    flowAroundGraphicsInFrontOfTag(&collected, layer, 5, area);
    ASSERT_EQ(collected.size(), 2u);
    EXPECT_EQ(collected[0].get(), frontInGroup.get());
    EXPECT_EQ(collected[1].get(), front.get());

    collected.clear();
    flowAroundGraphicsInFrontOfTag(&collected, layer, 99, area);
    EXPECT_TRUE(collected.empty()) << "a tag nobody holds collects nothing";

    collected.clear();
    // Tag 0 sets no starting point, so behindInGroup and the text itself join frontInGroup;
    // frontAway still misses the area.
    group->flowAroundGraphics(&collected, area, 0);
    EXPECT_EQ(collected.size(), 3u) << "tag 0: every member meeting the rect";
}

TEST(VLDGroupTextLinks, FlowAroundReflowAndCentreMarkReachTheMembersThatTakeThem) {
    const Ref<FakeTextArea> text = textArea("t", platform::makeRect(0, 0, 10, 10));
    const Ref<ShapeGraphic> shape = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    shape->marksCenter = true;
    const Ref<FakeTextArea> nestedText = textArea("n", platform::makeRect(0, 0, 10, 10));
    const Ref<VLDGroup> group = textGroup({text, shape, textGroup({nestedText})});
    // One member that takes flow-around is enough for the group to accept it, and setting it
    // reaches down into the nested group.
    EXPECT_TRUE(group->acceptsFlowAround());
    EXPECT_FALSE(group->flowAround());
    group->setFlowAround(true);
    EXPECT_TRUE(text->flows);
    EXPECT_TRUE(nestedText->flows);
    EXPECT_TRUE(group->flowAround());
    group->setNeedsReflow(true);
    EXPECT_EQ(text->reflows, 1);
    EXPECT_EQ(nestedText->reflows, 1);
    EXPECT_EQ(shape->reflows, 0) << "a graphic that takes no flow-around is not laid out again";

    EXPECT_TRUE(group->acceptsMarkCenter());
    EXPECT_FALSE(group->markCenter());
    group->setMarkCenter(true);
    EXPECT_TRUE(shape->markCenter());
    // The qualified call reads the base class's mark past any override, showing that the group's
    // setting did not land on the text.
    EXPECT_FALSE(text->VLDGraphic::markCenter());
    EXPECT_TRUE(group->markCenter());
}
