/*
 * Checks how DXF GROUP records become nested graphic groups and how groups are written back.
 * Helpers build records as text, turn them into pairs with dxfPairs and hand the pairs to the
 * model constructors, which read from a mark passed by address. The group tests follow the import:
 * groups are nested by the handles they hold, their graphics are gathered into a nested list, and
 * such a list becomes VLDGroup objects taken from a layer. The later tests read the group
 * dictionary, register exported groups in it, and compare reactor groups as read and as written.
 */
#include "exchange/dxf/model/DXFGroupObject.h"
#include "exchange/dxf/model/DXFDictionaryObject.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFReactors.h"
#include "exchange/dxf/model/VLDGroupDXF.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFTestPairs.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

using platform::Ref;

namespace {

// Member texts go into the 340 pairs unchanged, so a test can pass lower case or a text that is no
// handle. The 0 GROUP pair appended at the end opens a next record, which gives the reader an end
// to stop at.
Ref<DXFGroupObject> groupOf(const std::vector<std::string>& members) {
    std::string text = "0\nGROUP\n5\nA0\n330\nD\n100\nAcDbGroup\n";
    for (const std::string& member : members)
        text += "340\n" + member + "\n";
    const DXFLinePairList pairs = dxfPairs(text + "0\nGROUP\n");
    std::size_t mark = 0;
    return platform::make<DXFGroupObject>(pairs, &mark);
}

// The tag is the graphic's identity in these tests: shape() prints it, and the export test uses it
// as the handle.
Ref<VLDGraphic> taggedGraphic(const std::string& tag) {
    Ref<VLDBezier> graphic = platform::make<VLDBezier>(nullptr, nullptr, nullptr);
    graphic->setGraphicTagString(tag);
    return graphic;
}

// Entities with handles 1 to count, each with a graphic tagged g and its handle.
std::vector<Ref<DXFEntity>> entitiesWithGraphics(int count) {
    // Handles are written in hexadecimal while tags count in decimal, so the tenth entity has
    // handle A and tag g10. The tests that print tags stay below ten, where both look alike.
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += fmt::format("0\nLINE\n5\n{:X}\n8\n0\n", i);
    const DXFLinePairList pairs = dxfPairs(text);
    std::vector<Ref<DXFEntity>> entities;
    // The loop has no step of its own: each DXFEntity constructor moves the mark past the record
    // it read, and the loop ends once all pairs are used.
    for (std::size_t mark = 0; mark < pairs.size();) {
        Ref<DXFEntity> entity = platform::make<DXFEntity>(pairs, &mark);
        // The size is taken before the push, so the first entity gets g1 and the tag matches
        // handle 1.
        entity->setVLDGraphic(taggedGraphic("g" + std::to_string(entities.size() + 1)));
        entities.push_back(std::move(entity));
    }
    return entities;
}

// The gathered items as text: tags, nested lists in brackets.
std::string shape(const std::vector<DXFGatheredGraphic>& items) {
    std::string text = "[";
    for (const DXFGatheredGraphic& item : items) {
        // The text starts as a single bracket, so a length above 1 means an item has been written
        // and a separator is due.
        if (text.size() > 1)
            text += ", ";
        // A null graphic marks the item as a nested list; the recursion then prints that list in
        // its own brackets.
        text += item.graphic ? item.graphic->graphicTagString() : shape(item.nested);
    }
    return text + "]";
}

TEST(DXFGroupObject, MembersAreAnsweredByHandle) {
    const Ref<DXFGroupObject> group = groupOf({"2A", "2B", "2c"});
    EXPECT_EQ(group->nGraphicsInDXFGroup(), 3u);
    EXPECT_TRUE(group->containsDXFHandle(0x2B));
    // The member was written as 2c, so handles are compared as numbers and the case of the text
    // does not matter.
    EXPECT_TRUE(group->containsDXFHandle(0x2C));
    EXPECT_FALSE(group->containsDXFHandle(0x2D));
    EXPECT_FALSE(group->containsDXFHandle(DXFGroupObject::kUsedMarker));
    // G is no hexadecimal digit. The one bad text empties the whole group, including 2A, which was
    // read before it.
    const Ref<DXFGroupObject> broken = groupOf({"2A", "2G", "2C"});
    EXPECT_EQ(broken->nGraphicsInDXFGroup(), 0u) << "a text that is no handle leaves no members";
    EXPECT_FALSE(broken->containsDXFHandle(0x2A));
}

TEST(DXFGroupObject, GroupsNestUnderTheGroupsHoldingAllTheirEntities) {
    const Ref<DXFGroupObject> a = groupOf({"1", "2", "3"});
    const Ref<DXFGroupObject> b = groupOf({"2", "3"});
    // Both handles of b, 2 and 3, are among the 1, 2 and 3 of a, so b is filed and the call
    // answers true.
    EXPECT_TRUE(b->nestInPotentialParentDXFGroup(*a));
    ASSERT_EQ(a->nestedDXFGroups().size(), 1u);
    EXPECT_EQ(a->nestedDXFGroups()[0], b);
    EXPECT_FALSE(a->nestInPotentialParentDXFGroup(*a)) << "never under itself";
    // Two groups with equal members could each hold the other. Whichever is filed first settles
    // it, and the reverse call must be refused or the nesting would form a cycle.
    const Ref<DXFGroupObject> same = groupOf({"1", "2", "3"});
    EXPECT_TRUE(same->nestInPotentialParentDXFGroup(*a));
    EXPECT_FALSE(a->nestInPotentialParentDXFGroup(*same)) << "nor under a group filed under it";
    EXPECT_FALSE(a->nestInPotentialParentDXFGroup(*b));
    a->addNestedDXFGroup(a);
    // Filing a under itself adds nothing. The single entry also shows that b and same do not stand
    // side by side, as 2 and 3 both lie within 1, 2 and 3.
    EXPECT_EQ(a->nestedDXFGroups().size(), 1u);

    // Filed in either order, the larger group ends up holding the smaller.
    const Ref<DXFGroupObject> parent = groupOf({"1", "2", "3", "4"});
    const Ref<DXFGroupObject> inner = groupOf({"2", "3"});
    const Ref<DXFGroupObject> outer = groupOf({"1", "2", "3"});
    // The smaller group goes in first, so filing outer has to replace an entry already present:
    // the parent's list changes from inner to outer, and inner moves down into outer's list.
    parent->addNestedDXFGroup(inner);
    parent->addNestedDXFGroup(outer);
    ASSERT_EQ(parent->nestedDXFGroups().size(), 1u);
    EXPECT_EQ(parent->nestedDXFGroups()[0], outer);
    ASSERT_EQ(outer->nestedDXFGroups().size(), 1u);
    EXPECT_EQ(outer->nestedDXFGroups()[0], inner);
}

// Groups a and c share handle 2, but neither holds all of the other, so no tree can contain both.
// Each of them fits in the parent, so it is the overlap alone that keeps c out, and the first one
// filed wins.
TEST(DXFGroupObject, AnOverlappingGroupIsLeftOutAndTheFiledOneStays) {
    const Ref<DXFGroupObject> parent = groupOf({"1", "2", "3"});
    const Ref<DXFGroupObject> a = groupOf({"1", "2"});
    const Ref<DXFGroupObject> c = groupOf({"2", "3"});
    parent->addNestedDXFGroup(a);
    parent->addNestedDXFGroup(c);
    ASSERT_EQ(parent->nestedDXFGroups().size(), 1u);
    EXPECT_EQ(parent->nestedDXFGroups()[0], a);
    EXPECT_TRUE(a->nestedDXFGroups().empty());
    EXPECT_TRUE(c->nestedDXFGroups().empty());
}

TEST(DXFGroupObject, GatheringListsEachGraphicOnceWithNestedGroupsAsLists) {
    const std::vector<Ref<DXFEntity>> entities = entitiesWithGraphics(5);
    // The members are listed out of order on purpose of the check below: the gathered list follows
    // the order of the entities, not that of the 340 pairs.
    const Ref<DXFGroupObject> a = groupOf({"4", "1", "2", "3"});
    const Ref<DXFGroupObject> b = groupOf({"3", "2"});
    EXPECT_TRUE(a->allEntitiesContainedInEntities(entities));
    EXPECT_TRUE(a->hasEntityInEntities(entities));
    a->addNestedDXFGroup(b);
    std::vector<DXFGatheredGraphic> out;
    // The count covers graphics at every level, 1 + 2 + 1 = 4, while out itself has only three
    // items. The nested list stands where its first member would, and entity 5 belongs to no group
    // and is left out.
    EXPECT_EQ(a->loadNestedGraphics(&out, entities, 0, 1, 0), 4u);
    EXPECT_EQ(shape(out), "[g1, [g2, g3], g4]");
    // Gathering uses the group up: its handles no longer answer and its nested groups are
    // released, so queries about membership have to come before it.
    EXPECT_FALSE(a->containsDXFHandle(4)) << "a group is gathered once";
    EXPECT_TRUE(a->nestedDXFGroups().empty());

    std::vector<DXFGatheredGraphic> none;
    // No entity has handle 9, so nothing is counted and the output list is left without even an
    // empty nested list.
    EXPECT_EQ(groupOf({"9"})->loadNestedGraphics(&none, entities, 0, 1, 0), 0u);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(groupOf({"1", "9"})->allEntitiesContainedInEntities(entities));
}

TEST(DXFGroupObject, ALargeGroupAndADeepChainGatherWithoutAWalkPerMember) {
    // A search through all entities for every member would take 20000 times 20000, or 400 million,
    // steps. No time is asserted, so such a change would show only as a slow test.
    constexpr int kEntities = 20000;
    const std::vector<Ref<DXFEntity>> entities = entitiesWithGraphics(kEntities);
    std::vector<std::string> handles;
    for (int i = 1; i <= kEntities; ++i)
        handles.push_back(fmt::format("{:X}", i));
    const Ref<DXFGroupObject> all = groupOf(handles);
    // A chain of groups of the same entities, each filed under the next.
    std::vector<Ref<DXFGroupObject>> chain;
    // Twice the depth limit, so the chain surely passes it; the counts below then show that no
    // graphic is lost or listed twice.
    for (std::size_t i = 0; i < 2 * DXFGroupObject::kMaxNestingDepth; ++i)
        chain.push_back(groupOf({"1", "2"}));
    // Each group goes under its successor, which makes the last one the outermost, and that is the
    // one filed under the large group.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i + 1]->addNestedDXFGroup(chain[i]);
    all->addNestedDXFGroup(chain.back());
    std::vector<DXFGatheredGraphic> out;
    EXPECT_EQ(all->loadNestedGraphics(&out, entities, 0, 1, 0), static_cast<std::size_t>(kEntities));
    // Graphics 1 and 2 give way to one list item: 20000 - 2 + 1 = 19999.
    EXPECT_EQ(out.size(), static_cast<std::size_t>(kEntities) - 1) << "the first two entities as one list";
}

TEST(VLDGroupDXF, NestedListsBecomeSubgroupsAndTheIndexIsWhereTheGroupGoes) {
    const struct {
        bool nestedTail;
        std::size_t index;
    } rows[] = {{true, 1}, {false, 1}};
    for (const auto& row : rows) {
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        std::vector<Ref<VLDGraphic>> g;
        for (int i = 0; i < 4; ++i) {
            g.push_back(taggedGraphic("g" + std::to_string(i)));
            layer->addGraphic(g.back());
        }
        // The items start at g1, so g0 stays on the layer in both rows. The group therefore
        // belongs at index 1, just after g0.
        std::vector<DXFGatheredGraphic> items{{g[1], {}}};
        if (row.nestedTail)
            items.push_back({nullptr, {{g[2], {}}, {g[3], {}}}});
        else
            items.push_back({g[2], {}});
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        // The layer is set before loading because the loading call receives only the group and the
        // items, and it has to take the graphics off that layer.
        group->setGraphicLayer(layer.get());
        EXPECT_EQ(loadNestedVLDGraphics(*group, items), row.index);
        ASSERT_EQ(group->groupArray().size(), 2u);
        EXPECT_EQ(group->groupArray()[0], g[1]);
        if (row.nestedTail) {
            const auto* subgroup = dynamic_cast<const VLDGroup*>(group->groupArray()[1].get());
            ASSERT_TRUE(subgroup);
            EXPECT_EQ(subgroup->groupArray().size(), 2u);
            // With the nested tail g1, g2 and g3 leave the layer and only g0 remains; in the other
            // row g3 stays as well, which makes two.
            EXPECT_EQ(layer->layerGraphics().size(), 1u);
        } else {
            EXPECT_EQ(layer->layerGraphics().size(), 2u);
        }
        EXPECT_EQ(layer->layerGraphics()[0], g[0]);
    }
}

TEST(DXFDictionaryObject, EntriesAreNamePairsFollowedByHandlePairs) {
    const DXFLinePairList pairs =
        dxfPairs("0\nDICTIONARY\n5\nD\n102\n{ACAD_REACTORS\n330\nC\n102\n}\n330\nC\n"
                 "100\nAcDbDictionary\n281\n1\n3\nWalls\n350\n2F\n3\nLost\n100\nX\n"
                 "350\n30\n3\nDoors\n0\nGROUP\n");
    std::size_t mark = 0;
    const Ref<DXFDictionaryObject> dictionary = platform::make<DXFDictionaryObject>(pairs, &mark);
    // Lost is followed by a 100 pair instead of a handle and is dropped, while the name Doors and
    // the handle 30 are still kept in their lists.
    EXPECT_EQ(dictionary->entryNamesAsStr(), (std::vector<std::string>{"Walls", "Doors"}));
    EXPECT_EQ(dictionary->entryHandlesAsStr(), (std::vector<std::string>{"2F", "30"}));
    ASSERT_TRUE(dictionary->dxfReactors());
    // The handle C occurs twice in the record, but only the one between the 102 pairs is a
    // reactor; the other 330 names the owner.
    EXPECT_EQ(dictionary->dxfReactors()->pointerIDs(), (std::vector<std::string>{"C"}));
    // The flag comes from the 281 pair. The hard owner flag has a 280 pair of its own, which this
    // text lacks, so it stays false.
    EXPECT_TRUE(dictionary->haveDuplicateRecordFlag());
    EXPECT_FALSE(dictionary->haveHardOwnerFlag());
}

TEST(DXFGroupObject, AnExportedGroupIsListedInTheGroupDictionary) {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGraphicTagString("1F");
    group->groupAddGraphic(taggedGraphic("20"));
    const Ref<VLDGroup> inner = platform::make<VLDGroup>();
    inner->setGraphicTagString("22");
    inner->setNameGraphic(std::string("Door"));
    inner->groupAddGraphic(taggedGraphic("21"));
    group->groupAddGraphic(inner);
    // Parents before children, each listing the handles its members wrote.
    const std::vector<Ref<DXFGroupObject>> objects{
        platform::make<DXFGroupObject>(*group, "1F", std::vector<std::string>{"20", "21"}),
        platform::make<DXFGroupObject>(*inner, "22", std::vector<std::string>{"21"})};
    // A group without a name is called by its handle after the prefix *_, which gives 1F a
    // distinct name in the dictionary.
    EXPECT_EQ(objects[0]->nameDXFObject(), "*_1F");
    EXPECT_EQ(objects[1]->nameDXFObject(), "Door");
    EXPECT_NE(dxfWrittenPairs(objects[1]->linePairsObject()).find("300\nDoor\n"), std::string::npos);
    // Handle D is the group dictionary, written both as reactor and as owner. The unnamed group
    // has a blank description and a 70 flag of 1, and its 340 pairs list the inner group's member
    // 21 too.
    EXPECT_EQ(dxfWrittenPairs(objects[0]->linePairsObject()),
              "0\nGROUP\n5\n1F\n102\n{ACAD_REACTORS\n330\nD\n102\n}\n330\nD\n100\nAcDbGroup\n300\n \n70\n1\n"
              "71\n1\n340\n20\n340\n21\n");

    const DXFLinePairList pairs =
        dxfPairs("0\nDICTIONARY\n5\nD\n330\nC\n100\nAcDbDictionary\n281\n1\n3\nOld\n"
                 "350\n2F\n");
    std::size_t mark = 0;
    const Ref<DXFDictionaryObject> dictionary = platform::make<DXFDictionaryObject>(pairs, &mark);
    // The order matters: clear, register, then build the pairs. Clearing drops the entry Old,
    // while the dictionary's own handle, owner and 281 flag survive into the written text.
    dictionary->clearDictionary();
    for (const Ref<DXFGroupObject>& object : objects)
        dictionary->registerToDictionary(*object);
    dictionary->buildDictionaryLinePairs();
    EXPECT_EQ(
        dxfWrittenPairs(dictionary->linePairsObject()),
        "0\nDICTIONARY\n5\nD\n330\nC\n100\nAcDbDictionary\n281\n1\n3\n*_1F\n350\n1F\n3\nDoor\n350\n22\n");
}

TEST(DXFReactors, ReadAndWrittenReactorGroups) {
    EXPECT_TRUE(
        platform::make<DXFReactors>(std::vector<Ref<DXFHandleLinePair>>{})->linePairsReactor().empty());
    // The two constructors differ on empty input: no handle pairs give no output at all, whereas
    // an empty list of texts still writes the opening and closing pairs.
    EXPECT_EQ(dxfWrittenPairs(platform::make<DXFReactors>(std::vector<std::string>{})->linePairsReactor()),
              "102\n{ACAD_REACTORS\n102\n}\n");
    const Ref<DXFReactors> handles = platform::make<DXFReactors>(
        std::vector<Ref<DXFHandleLinePair>>{platform::make<DXFHandleLinePair>(5, "1A", nullptr),
                                            platform::make<DXFHandleLinePair>(5, "zz", nullptr)});
    EXPECT_EQ(dxfWrittenPairs(handles->linePairsReactor()), "102\n{ACAD_REACTORS\n330\n1A\n102\n}\n");
    // The text zz is no handle and is dropped, so the three pairs counted are the opening, 1A and
    // the closing one.
    EXPECT_EQ(handles->description(), " 1 DXF Reactors covering 3 line pairs.\npointerID(0): 1A\n");

    const DXFLinePairList open = dxfPairs("102\n{ACAD_REACTORS\n330\n1\n70\n5\n330\n2\n");
    std::size_t mark = 0;
    const Ref<DXFReactors> unclosed = platform::make<DXFReactors>(open, &mark);
    EXPECT_EQ(mark, open.size()) << "a group without its closing pair takes the rest";
    // The 70 pair between the two handles is passed over without ending the group.
    EXPECT_EQ(unclosed->pointerIDs(), (std::vector<std::string>{"1", "2"}));
    // The handles of an unclosed group can be read, but the group has no pairs to write back.
    EXPECT_TRUE(unclosed->linePairsReactor().empty());
    EXPECT_EQ(unclosed->description(), "No Reactors found in object.\n");
}

} // namespace
