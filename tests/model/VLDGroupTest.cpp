/*
 * Exercises VLDGroup as an ordered list of members, with index 0 at the back and the last index at
 * the front, together with the last tickled index that many calls act on. Members are added before
 * a document is attached, so the setup records no undo; tests that need undo, a document mode or a
 * selection then attach a FakeDocument and read the outcome from it. Further tests cover how edit
 * modes resolve, how the group answers for its members' attributes, how adding moves connections
 * and how copies are tagged.
 */
#include "model/VLDGroup.h"
#include "model/ShapeGraphic.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"

#include "GroupFakes.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

Ref<VLDGroup> groupGroupOf(const std::vector<Ref<VLDGraphic>>& graphics) {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics(graphics);
    return group;
}

Ref<const VLDLock> moveLocked() {
    const Ref<VLDMutableLock> made = platform::make<VLDMutableLock>();
    made->setMoveLock(true);
    return VLDLock::withLock(*made);
}

// A kind of group that is not a plain group.
class OtherGroup : public VLDGroup {
public:
    // The class differs from VLDGroup in its type and reported name alone, so a different answer
    // from the group comes from that.
    std::string_view className() const override { return "TestOtherGroup"; }
};

TEST(VLDGroup, EditModesResolveFromOwnModeModeInEffectAndDocument) {
    // resolved is what determineGroupEdit() returns and effectAfter is the mode in effect it
    // leaves behind; the two can differ. In the first case the group's own Free becomes the mode
    // in effect while the document's Fixed is returned. A document set to Free lets the group's
    // mode through, as does having no document, and a document mode of Unknown is returned as
    // Unknown.
    struct Case {
        const char* name;
        std::int32_t own;
        bool inDocument;
        std::int32_t documentMode;
        std::int32_t resolved;
        std::int32_t effectAfter;
    };
    const Case cases[] = {
        {"new group, document Fixed", kGroupEditFree, true, kGroupEditFixed, kGroupEditFixed, kGroupEditFree},
        {"new group, document Free", kGroupEditRigid, true, kGroupEditFree, kGroupEditRigid, kGroupEditRigid},
        {"Solid group, document Free", kGroupEditSolid, true, kGroupEditFree, kGroupEditSolid,
         kGroupEditSolid},
        {"document mode not set", kGroupEditFree, true, kGroupEditUnknown, kGroupEditUnknown, kGroupEditFree},
        {"no document", kGroupEditRigid, false, 0, kGroupEditRigid, kGroupEditRigid},
    };
    for (const Case& c : cases) {
        // Declared ahead of the group, which is handed its address, so that the document is
        // destroyed after the local group reference.
        FakeDocument document;
        document.documentGroupEdit = c.documentMode;
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->setGroupEdit(c.own);
        if (c.inDocument)
            group->setGraphicDocument(&document);
        // Must be read before determineGroupEdit(), which fills in the mode in effect as a side
        // effect.
        EXPECT_EQ(group->groupEditInEffect(), kGroupEditUnknown) << c.name;
        EXPECT_EQ(group->determineGroupEdit(), c.resolved) << c.name;
        EXPECT_EQ(group->groupEditInEffect(), c.effectAfter) << c.name;
    }
}

TEST(VLDGroup, AssignedModeSetsBothModesAndNamesRoundTrip) {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    // Unlike setGroupEdit(), which leaves the mode in effect at Unknown, this sets both at once.
    group->assignGroupEdit(kGroupEditSolid);
    EXPECT_EQ(group->groupEdit(), kGroupEditSolid);
    EXPECT_EQ(group->groupEditInEffect(), kGroupEditSolid);
    EXPECT_EQ(VLDGroup::groupEditNameStrings(),
              (std::vector<std::string>{"Free", "Rigid", "Fixed", "Solid"}));
    EXPECT_EQ(groupEditFromString("Bogus", false), kGroupEditUnknown);
}

TEST(VLDGroup, InsertRemoveAndReorderAreUndoneAndRedone) {
    FakeDocument document;
    const Ref<ShapeGraphic> a = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    const Ref<ShapeGraphic> b = shapeGraphic(platform::makeRect(20, 0, 10, 10));
    const Ref<ShapeGraphic> c = shapeGraphic(platform::makeRect(40, 0, 10, 10));
    const Ref<VLDGroup> group = groupGroupOf({a, b});
    group->setGraphicDocument(&document);

    group->groupInsertGraphic(c, 1);
    EXPECT_EQ(group->groupArray(), (std::vector<Ref<VLDGraphic>>{a, c, b}));
    EXPECT_EQ(group->lastTickledMember(), 1u);
    ASSERT_TRUE(document.undo->undo());
    EXPECT_EQ(group->groupArray(), (std::vector<Ref<VLDGraphic>>{a, b}));
    ASSERT_TRUE(document.undo->redo());
    EXPECT_EQ(group->groupArray(), (std::vector<Ref<VLDGraphic>>{a, c, b}));

    // The target index counts in the finished list: a leaves slot 0, c and b close up to 0 and 1,
    // and a lands at 2.
    group->sendGroupGraphic(a, 2);
    EXPECT_EQ(group->groupArray(), (std::vector<Ref<VLDGraphic>>{c, b, a}));
    EXPECT_EQ(document.undo->undoActionName(), "Change Group Member Position");
    ASSERT_TRUE(document.undo->undo());
    EXPECT_EQ(group->groupArray(), (std::vector<Ref<VLDGraphic>>{a, c, b}));

    // Removing member 0 leaves the last tickled index out of range until it is read.
    group->groupRemoveGraphicAtIndex(0);
    // lastTickledMember() hands back the raw index, here the largest 64-bit value, which is what 0
    // less one wraps to. lastTickledGraphic() resets an index that fits no member, here to 0, and
    // returns c, so swapping these checks would change the first answer.
    EXPECT_EQ(group->lastTickledMember(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(group->lastTickledGraphic(), c.get());
    EXPECT_EQ(group->lastTickledMember(), 0u);
    ASSERT_TRUE(document.undo->undo());
    EXPECT_EQ(group->groupArray(), (std::vector<Ref<VLDGraphic>>{a, c, b}));
}

TEST(VLDGroup, SendingTheFrontmostMemberToTheFrontDoesNothing) {
    FakeDocument document;
    const Ref<VLDGroup> group =
        groupGroupOf({shapeGraphic(platform::makeRect(0, 0, 1, 1)), shapeGraphic(platform::makeRect(0, 0, 2, 2))});
    group->setGraphicDocument(&document);
    // With two members index 1 is the front. Sending it there changes nothing and records no undo
    // step, while sending it to the back moves it to 0 and records one.
    group->setLastTickledMember(1);
    group->sendLastTickledToFront();
    EXPECT_FALSE(document.undo->canUndo());
    group->sendLastTickledToBack();
    EXPECT_TRUE(document.undo->canUndo());
    EXPECT_EQ(group->lastTickledMember(), 0u);
    // Out of range: nothing moves.
    group->setLastTickledMember(7);
    group->sendLastTickledForward();
    group->sendLastTickledBackward();
    // Still the one step from sendLastTickledToBack(): index 7 in a group of two gives the later
    // moves nothing to act on.
    EXPECT_EQ(document.undo->undoCount(), 1u);
}

// A new order of the members in one change: as sending each member to its place in turn leaves the list
// and the last tickled member, one undo step back to both, and nothing for an order that is not one of
// the members.
TEST(VLDGroup, ANewOrderOfMembersLandsAsSendingEachInTurnAsOneStep) {
    // order lists positions in shapes: {3, 0, 1, 2, 4} puts the fourth shape at the back and keeps
    // the rest in sequence. changes is false for the order already in place and for lists that
    // repeat or omit a member.
    struct Case {
        const char* name;
        std::vector<std::size_t> order;
        bool changes;
    };
    const Case cases[] = {
        {"reversed", {4, 3, 2, 1, 0}, true},         {"one to the back", {3, 0, 1, 2, 4}, true},
        {"one to the front", {0, 2, 3, 4, 1}, true}, {"two swapped", {0, 3, 2, 1, 4}, true},
        {"as it stands", {0, 1, 2, 3, 4}, false},    {"a member twice", {0, 1, 2, 3, 3}, false},
        {"a member left out", {0, 1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDocument document;
        std::vector<Ref<VLDGraphic>> shapes;
        for (int i = 0; i < 5; ++i)
            shapes.push_back(shapeGraphic(platform::makeRect(i, 0, 1, 1)));
        const Ref<VLDGroup> inTurn = groupGroupOf(shapes);
        const Ref<VLDGroup> group = groupGroupOf(shapes);
        group->setGraphicDocument(&document);
        group->setLastTickledMember(2);
        std::vector<Ref<VLDGraphic>> order;
        for (const std::size_t i : c.order)
            order.push_back(shapes[i]);
        // Filling places from 0 upward keeps the ones already filled, because a member still to be
        // placed sits at k or beyond. For the reversed order 4 goes to 0, giving 4 0 1 2 3, then 3
        // to 1, giving 4 3 0 1 2, then 2 to 2 and 1 to 3. Orders expected to change nothing skip
        // the loop.
        for (std::size_t k = 0; k < order.size() && c.changes; ++k)
            inTurn->sendGroupGraphic(order[k], k);
        group->reorderGroupGraphics(order);
        if (!c.changes) {
            EXPECT_EQ(group->groupArray(), shapes);
            EXPECT_FALSE(document.undo->canUndo());
            continue;
        }
        EXPECT_EQ(group->groupArray(), inTurn->groupArray());
        // group started at 2 while inTurn kept its initial index, so a match means the starting
        // index has no say in the result for these orders.
        EXPECT_EQ(group->lastTickledMember(), inTurn->lastTickledMember());
        EXPECT_EQ(document.undo->undoCount(), 1u);
        EXPECT_EQ(document.undo->undoActionName(), "Change Group Member Position");
        ASSERT_TRUE(document.undo->undo());
        EXPECT_EQ(group->groupArray(), shapes);
        // The step keeps the tickled index along with the list, so undo gives back the 2 set
        // before the reorder and redo the index that followed it.
        EXPECT_EQ(group->lastTickledMember(), 2u);
        ASSERT_TRUE(document.undo->redo());
        EXPECT_EQ(group->groupArray(), inTurn->groupArray());
        EXPECT_EQ(group->lastTickledMember(), inTurn->lastTickledMember());
    }
}

TEST(VLDGroup, AMemberPassedStraightFromTheListArrivesWhereItIsSent) {
    FakeDocument document;
    const Ref<ShapeGraphic> a = shapeGraphic(platform::makeRect(0, 0, 1, 1));
    const Ref<ShapeGraphic> b = shapeGraphic(platform::makeRect(0, 0, 2, 2));
    const Ref<ShapeGraphic> c = shapeGraphic(platform::makeRect(0, 0, 3, 3));
    const Ref<VLDGroup> group = groupGroupOf({a, b, c});
    group->setGraphicDocument(&document);
    // The reference names the list's own slot, which the move shifts.
    group->sendGroupGraphic(group->groupArray()[0], 2);
    EXPECT_EQ(group->groupArray(), (std::vector<Ref<VLDGraphic>>{b, c, a}));
    group->setLastTickledMember(2);
    group->sendLastTickledToBack();
    EXPECT_EQ(group->groupArray(), (std::vector<Ref<VLDGraphic>>{a, b, c}));
}

TEST(VLDGroup, FreeClicksCycleThroughStackedMembersSkippingMoveLocks) {
    const Ref<ShapeGraphic> a = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    const Ref<ShapeGraphic> b = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    const Ref<ShapeGraphic> c = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    const Ref<ShapeGraphic> far = shapeGraphic(platform::makeRect(50, 50, 10, 10));
    const Ref<VLDGroup> group = groupGroupOf({a, b, c, far});
    const Point spot{5, 5};
    std::vector<std::uint64_t> picks;
    // A new group's last tickled index is 0 and far is not under the spot, so the picks run 1, 2,
    // then wrap past 3 to 0 and on to 1.
    for (int i = 0; i < 4; ++i) {
        group->clickTickledWithMousePoint(spot);
        picks.push_back(group->lastTickledMember());
    }
    EXPECT_EQ(picks, (std::vector<std::uint64_t>{1, 2, 0, 1}));

    // A move-locked member is skipped while cycling, but is the first pick from elsewhere.
    b->setVLDLock(moveLocked());
    // Index 3 is far, which the spot misses, so the search starts afresh and takes a at 0. The
    // next click moves on from 0, passes over b at 1 and takes 2; a click that hits nothing keeps
    // the index.
    group->setLastTickledMember(3);
    group->clickTickledWithMousePoint(spot);
    EXPECT_EQ(group->lastTickledMember(), 0u);
    group->clickTickledWithMousePoint(spot);
    EXPECT_EQ(group->lastTickledMember(), 2u);
    group->clickTickledWithMousePoint({100, 100});
    EXPECT_EQ(group->lastTickledMember(), 2u);
}

TEST(VLDGroup, AttributesAreReadThroughTheSpeakingMemberAndWrittenToAcceptingMembers) {
    const Ref<ShapeGraphic> refuses = shapeGraphic(platform::makeRect(0, 0, 1, 1));
    const Ref<ShapeGraphic> first = shapeGraphic(platform::makeRect(0, 0, 1, 1));
    const Ref<ShapeGraphic> second = shapeGraphic(platform::makeRect(0, 0, 1, 1));
    first->styles = second->styles = true;
    const Ref<VLDMutableGraphicStyle> thick =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    thick->setLineWidth(7);
    first->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*thick));
    const Ref<VLDGroup> group = groupGroupOf({refuses, first, second});

    EXPECT_EQ(group->groupStyleGraphic(), first.get()) << "last tickled member refuses styles";
    EXPECT_DOUBLE_EQ(group->graphicStyle()->lineWidth(), 7);
    // An accepting last tickled member speaks for the group; when it refuses, the first accepting
    // member does, as in the check before.
    group->setLastTickledMember(2);
    EXPECT_EQ(group->groupStyleGraphic(), second.get());

    const Ref<const VLDGraphicStyle> refusedStyle = refuses->graphicStyle();
    group->setGraphicStyle(VLDGraphicStyle::sharedDefaultDefault());
    // Pointers are compared: an accepting member holds the very object assigned, and the refusing
    // one still holds the object it had.
    EXPECT_EQ(first->graphicStyle().get(), VLDGraphicStyle::sharedDefaultDefault().get());
    EXPECT_EQ(refuses->graphicStyle().get(), refusedStyle.get());

    EXPECT_EQ(platform::make<VLDGroup>()->graphicStyle(), nullptr);
    EXPECT_FALSE(platform::make<VLDGroup>()->gradientFillIsOn());
}

TEST(VLDGroup, DerivedAnswers) {
    std::vector<Ref<VLDGraphic>> many;
    for (int i = 0; i < 16; ++i)
        many.push_back(shapeGraphic(platform::makeRect(i, 0, 1, 1)));
    // Sixteen members are enough to ask for an image icon; fifteen are not.
    EXPECT_TRUE(groupGroupOf(many)->requiresImageIcon());
    many.pop_back();
    EXPECT_FALSE(groupGroupOf(many)->requiresImageIcon());
    EXPECT_FALSE(platform::make<VLDGroup>()->requiresImageIcon());
    // Fifteen members give 16, because the group counts itself.
    EXPECT_EQ(groupGroupOf(many)->graphicCount(), 16);
    EXPECT_EQ(platform::make<VLDGroup>()->graphicForReference(), nullptr);
}

TEST(VLDGroup, AddingBringsTextAndMovesConnectorsToTheGroup) {
    const Ref<ShapeGraphic> shape = taggedShape(platform::makeRect(0, 0, 10, 10), "S");
    const Ref<ShapeGraphic> text = taggedShape(platform::makeRect(1, 1, 5, 5), "T");
    text->textArea = true;
    text->container = shape.get();
    shape->registerConnectionFromGraphic(*text);
    const Ref<ContractConnector> connector = contractConnector("C");
    connector->glue(0, *shape, 0);

    // Taking in the shape moves the connector's registration to the group, while the text's stays
    // with the shape. The text is not pulled in from this side, so the group holds one member.
    const Ref<VLDGroup> plain = groupGroupOf({shape});
    EXPECT_EQ(plain->groupArray().size(), 1u);
    EXPECT_EQ(plain->connectedGraphicTagStrings(), (std::vector<std::string>{"C"}));
    EXPECT_EQ(shape->connectedGraphicTagStrings(), (std::vector<std::string>{"T"}));

    // From the text's side, the shape comes along.
    const Ref<ShapeGraphic> shape2 = taggedShape(platform::makeRect(0, 0, 10, 10), "S2");
    const Ref<ShapeGraphic> text2 = taggedShape(platform::makeRect(1, 1, 5, 5), "T2");
    text2->textArea = true;
    text2->container = shape2.get();
    shape2->registerConnectionFromGraphic(*text2);
    text2->registerConnectionFromGraphic(*shape2);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    std::vector<Ref<VLDGraphic>> added;
    group->groupAddGraphic(text2, &added);
    EXPECT_EQ(added, (std::vector<Ref<VLDGraphic>>{text2, shape2}));
    EXPECT_EQ(group->groupArray(), added);
    group->groupAddGraphic(shape2, &added);
    EXPECT_EQ(added.size(), 2u) << "a member is not added twice";

    // A connector glued to a member deep in a nest, after the nest was made, comes to the group taking the
    // nest; a nest connected to nothing brings nothing.
    const Ref<ShapeGraphic> deep = taggedShape(platform::makeRect(0, 0, 10, 10), "D");
    Ref<VLDGroup> nest = groupGroupOf({deep});
    for (int level = 0; level < 3; ++level)
        nest =
            groupGroupOf({nest, taggedShape(platform::makeRect(20, 0, 10, 10), "E" + std::to_string(level))});
    const Ref<VLDGroup> unconnected = platform::make<VLDGroup>();
    unconnected->groupAddGraphic(nest);
    EXPECT_TRUE(unconnected->connectedGraphicTagStrings().empty());
    const Ref<ContractConnector> toDeep = contractConnector("CD");
    // Glued after the nest was built, so no group inside it has taken CD over. The group taking
    // the nest has to look down through four levels to find the connector at deep.
    toDeep->glue(0, *deep, 0);
    const Ref<VLDGroup> taking = platform::make<VLDGroup>();
    taking->groupAddGraphic(nest);
    EXPECT_EQ(taking->connectedGraphicTagStrings(), (std::vector<std::string>{"CD"}));
}

TEST(VLDGroup, ExpandedStyleListsOpenPlainGroupsOnly) {
    const Ref<ShapeGraphic> a = shapeGraphic(platform::makeRect(0, 0, 1, 1));
    const Ref<ShapeGraphic> b = shapeGraphic(platform::makeRect(0, 0, 1, 1));
    const Ref<ShapeGraphic> c = shapeGraphic(platform::makeRect(0, 0, 1, 1));
    const Ref<VLDGroup> inner = groupGroupOf({a, b});
    const Ref<OtherGroup> other = platform::make<OtherGroup>();
    other->groupAddGraphic(c);
    const Ref<VLDGroup> outer = groupGroupOf({inner, other});
    // The style list opens inner, a plain group, but keeps other as one entry; the full expansion
    // opens both and reaches c.
    EXPECT_EQ(outer->expandedGraphicStyleGraphics(), (std::vector<Ref<VLDGraphic>>{a, b, other}));
    std::vector<Ref<VLDGraphic>> all;
    outer->expandedAllGraphics(&all);
    EXPECT_EQ(all, (std::vector<Ref<VLDGraphic>>{a, b, c}));
    EXPECT_TRUE(inner->isPlainGroup());
    EXPECT_FALSE(other->isPlainGroup());
}

TEST(VLDGroup, CopiesRetagMembersInsideADocumentOnly) {
    const Ref<ShapeGraphic> a = taggedShape(platform::makeRect(0, 0, 10, 10), "A", 7);
    const Ref<VLDGroup> group = groupGroupOf({a});
    group->setGroupEdit(kGroupEditRigid);
    group->setLastTickledMember(0);

    // Without a document the members are copied as new objects that keep their tags, 7 here. Once
    // the group has a document, the copied members get fresh tags and tag strings, where keeping
    // the old ones would duplicate those of the originals.
    const Ref<VLDGroup> loose = platform::refCast<VLDGroup>(group->copy());
    ASSERT_EQ(loose->groupArray().size(), 1u);
    EXPECT_NE(loose->groupArray()[0].get(), a.get());
    EXPECT_EQ(loose->groupArray()[0]->graphicTag(), 7u);
    EXPECT_EQ(loose->groupEdit(), kGroupEditRigid);

    FakeDocument document;
    document.graphics.push_back(group);
    group->setGraphicDocument(&document);
    const Ref<VLDGroup> copied = platform::refCast<VLDGroup>(group->copy());
    EXPECT_NE(copied->groupArray()[0]->graphicTag(), 7u);
    EXPECT_NE(copied->groupArray()[0]->graphicTagString(), "A");
}

TEST(VLDGroup, GroupPathsMakesOneFixedGroup) {
    // No input still gives one group, empty and left in Free mode; the Fixed mode is assigned when
    // there is a graphic to group.
    const std::vector<Ref<VLDGraphic>> none = VLDGroup::groupPaths({});
    ASSERT_EQ(none.size(), 1u);
    const auto* empty = dynamic_cast<VLDGroup*>(none[0].get());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->groupArray().empty());
    EXPECT_EQ(empty->groupEdit(), kGroupEditFree);

    FakeDocument document;
    const Ref<ShapeGraphic> a = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    a->setGraphicDocument(&document);
    // made must outlive group, which is a plain pointer into it. The new group takes its document
    // from the graphic it is given, so a needs its document first.
    const std::vector<Ref<VLDGraphic>> made = VLDGroup::groupPaths({a});
    const auto* group = dynamic_cast<VLDGroup*>(made[0].get());
    EXPECT_EQ(group->groupEdit(), kGroupEditFixed);
    EXPECT_EQ(group->groupEditInEffect(), kGroupEditFixed);
    EXPECT_EQ(group->graphicDocument(), &document);
}

TEST(VLDGroup, DroppingTheLastTickledMemberPutsItBehindTheGroup) {
    FakeDocument document;
    const Ref<ShapeGraphic> before = shapeGraphic(platform::makeRect(0, 0, 1, 1));
    const Ref<ShapeGraphic> a = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    const Ref<ShapeGraphic> b = shapeGraphic(platform::makeRect(20, 0, 10, 10));
    const Ref<VLDGroup> group = groupGroupOf({a, b});
    document.graphics = {before, group};
    // The layer index has to match the group's place in document.graphics: the dropped member goes
    // in at 1, which pushes the group to 2 and leaves b directly behind it.
    group->setGraphicLayerIndex(1);
    group->setGraphicDocument(&document);
    group->setLastTickledMember(1);

    group->dropLastTickled();
    EXPECT_EQ(group->groupArray(), (std::vector<Ref<VLDGraphic>>{a}));
    EXPECT_EQ(document.graphics, (std::vector<Ref<VLDGraphic>>{before, b, group}));
    EXPECT_EQ(document.controller.view.selectionClears, 1);
    EXPECT_EQ(document.controller.view.selected, (std::vector<VLDGraphic*>{group.get(), b.get()}));
    ASSERT_TRUE(document.undo->undo());
    EXPECT_EQ(group->groupArray(), (std::vector<Ref<VLDGraphic>>{a, b}));
}

} // namespace
