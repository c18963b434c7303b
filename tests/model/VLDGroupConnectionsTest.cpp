/*
 * Checks how graphics number the points connectors attach to, and how a group maps its own numbers
 * to those of its members and back. A group's index is a member's index plus the point counts of
 * the members before it, so the tests on counts, nearest points, targets and reports rest on the
 * same sum. Gluing ties a connector's end to a graphic and enters the connector in that graphic's
 * registry; grouping, ungrouping, pasting, copying and undo must keep the two in step. Tag strings
 * are what these steps use to find graphics again, so searching for them is tested as well.
 */
#include "model/ShapeGraphic.h"

#include "model/TagStringIndex.h"
#include "model/VLDGroup.h"
#include "model/ValidTagStrings.h"

#include "model/GraphicTagFake.h"

#include "attributes/VLDConnectorSpec.h"

#include "GroupFakes.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Starts from the default specification and sets the four values the tests depend on, so their
// expected numbers do not hang on the defaults for these.
Ref<VLDConnectorSpec> specWith(std::int32_t resolution, bool center, double snap = 2, bool dynamic = false) {
    Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(resolution);
    spec->setConnectCenter(center);
    spec->setSnapDistance(snap);
    spec->setDynamicSnapDistance(dynamic);
    return spec;
}

// A shape whose outline has a chosen number of segments.
class SegmentShape : public ShapeGraphic {
public:
    // Decides the number of connection points at integral resolution: one a segment, plus one if
    // the centre is included. Overriding it lets a plain rectangle offer 0, 4 or 8 of them.
    std::int64_t numSegments() const override { return segments; }
    std::int64_t segments = 4;
};

Ref<SegmentShape> segmentShape(const Rect& rect, std::int64_t segments, const std::string& tagString) {
    const Ref<SegmentShape> shape = platform::make<SegmentShape>();
    shape->shape = rect;
    shape->segments = segments;
    shape->setGraphicTagString(tagString);
    return shape;
}

TEST(VLDGraphicConnections, ConnectionPointsRunClockwiseAroundTheBounds) {
    const Ref<ShapeGraphic> shape = shapeGraphic(platform::makeRect(0, 0, 100, 40));
    struct Case {
        const char* name;
        std::int32_t resolution;
        bool center;
        std::int64_t count;
        std::int64_t index;
        Point point;
    };
    // Quarters give four points an edge, 16 in all. Index 2 is 2/4 along the top, x = 50; index 6
    // is 4 + 2, halfway down the right edge; index 14 is 12 + 2, halfway up the left one. Centre
    // resolution still counts 4 points although its index 3 lies in the middle. Cloaked and text
    // link count none, even with the centre asked for, yet a point is still answered: the centre
    // of the bounds.
    const Case cases[] = {
        {"integral top-left", kConnectorResolutionIntegral, false, 4, 0, {0, 0}},
        {"integral top-right", kConnectorResolutionIntegral, false, 4, 1, {100, 0}},
        {"integral bottom-right", kConnectorResolutionIntegral, false, 4, 2, {100, 40}},
        {"integral bottom-left", kConnectorResolutionIntegral, false, 4, 3, {0, 40}},
        {"integral centre point", kConnectorResolutionIntegral, true, 5, 4, {50, 20}},
        {"quarters middle of top", kConnectorResolutionQuarters, false, 16, 2, {50, 0}},
        {"quarters middle of right", kConnectorResolutionQuarters, false, 16, 6, {100, 20}},
        {"quarters middle of left", kConnectorResolutionQuarters, false, 16, 14, {0, 20}},
        {"centre resolution", kConnectorResolutionCenter, false, 4, 3, {50, 20}},
        {"cloaked", kConnectorResolutionCloaked, true, 0, 0, {50, 20}},
        {"text link", kConnectorResolutionTextLink, false, 0, 0, {50, 20}},
    };
    for (const Case& c : cases) {
        // The Ref has to stay in a local variable, as the plain reference taken from it does not
        // keep the specification alive.
        const Ref<VLDConnectorSpec> held = specWith(c.resolution, c.center);
        const VLDConnectorSpec& spec = *held;
        EXPECT_EQ(shape->maxConnectionsForConnectorSpec(spec), c.count) << c.name;
        const Point point = shape->pointForConnectionIndex(c.index, spec);
        EXPECT_DOUBLE_EQ(point.x, c.point.x) << c.name;
        EXPECT_DOUBLE_EQ(point.y, c.point.y) << c.name;
    }
}

TEST(VLDGraphicConnections, NearestPointWithinTheSnapDistance) {
    const Ref<ShapeGraphic> shape = shapeGraphic(platform::makeRect(0, 0, 100, 40));
    const Ref<VLDConnectorSpec> held = specWith(kConnectorResolutionIntegral, false, 5);
    const VLDConnectorSpec& spec = *held;
    // The point is about 1.4 away from the top-right corner, well within the distance of 5.
    EXPECT_EQ(shape->connectionIndexNearestPoint({99, 1}, spec, nullptr), 1);
    // The centre is nearly 54 away from the corners, and it is no connection point itself as the
    // specification leaves it out.
    EXPECT_EQ(shape->connectionIndexNearestPoint({50, 20}, spec, nullptr), kNoConnectionIndex);
    // The last argument names a graphic to leave out. Here that is the shape itself, so even a
    // point exactly on its corner finds nothing.
    EXPECT_EQ(shape->connectionIndexNearestPoint({100, 0}, spec, shape.get()), kNoConnectionIndex);
    // A snap distance of 0 finds nothing, even exactly on a point.
    EXPECT_EQ(shape->connectionIndexNearestPoint({100, 0}, *specWith(kConnectorResolutionIntegral, false, 0),
                                                 nullptr),
              kNoConnectionIndex);
    // A dynamic distance is a factor of the window's handle size, absent without a window.
    EXPECT_EQ(shape->connectionIndexNearestPoint(
                  {99, 1}, *specWith(kConnectorResolutionIntegral, false, 5, true), nullptr),
              kNoConnectionIndex);
}

TEST(VLDGroupConnections, IndexesRunThroughTheMembersEndToEnd) {
    // With the centre point, four segments give 5 points and eight give 9.
    const Ref<VLDConnectorSpec> held = specWith(kConnectorResolutionIntegral, true, 3);
    const VLDConnectorSpec& spec = *held;
    const Ref<SegmentShape> first = segmentShape(platform::makeRect(0, 0, 10, 10), 4, "A");
    const Ref<SegmentShape> second = segmentShape(platform::makeRect(100, 0, 10, 10), 8, "B");
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({first, second});

    // 5 + 9, so the first member holds the indexes 0 to 4 and the second 5 to 13.
    EXPECT_EQ(group->maxConnectionsForConnectorSpec(spec), 14);
    EXPECT_EQ(group->graphicWithConnectionIndex(7, spec), second.get());
    const Point seventh = group->pointForConnectionIndex(7, spec);
    // 7 - 5 = 2: the group's point must be the one the member itself gives for its local index.
    EXPECT_EQ(seventh, second->pointForConnectionIndex(2, spec));
    // 14 is the count and so one past the last index. It gives no graphic and a default point
    // instead of falling back to the last member.
    EXPECT_EQ(group->graphicWithConnectionIndex(14, spec), nullptr);
    EXPECT_EQ(group->pointForConnectionIndex(14, spec), Point());
    EXPECT_EQ(group->graphicWithConnectionIndex(kNoConnectionIndex, spec), nullptr);
    // The way back from a member to the group: B's 2 plus the 5 points before it. A tag string
    // that no member bears gives no index rather than an offset one.
    EXPECT_EQ(group->groupConnectionIndexForGraphicWithGraphicTag("B", 2, spec), 7);
    EXPECT_EQ(group->groupConnectionIndexForGraphicWithGraphicTag("Z", 2, spec), kNoConnectionIndex);

    // Translates a target on the group into one on the member: the graphic, the index and the tag
    // string are all replaced, so none of them still speaks of the group.
    const VLDTargetInfo member = group->targetInfoWithTargetInfo({group.get(), 7, "G", 0, true}, spec);
    EXPECT_EQ(member.graphicO, second.get());
    EXPECT_EQ(member.index, 2);
    EXPECT_EQ(member.graphicTagString, "B");
    EXPECT_FALSE(member.moveConnectionLock);
    EXPECT_EQ(group->targetInfoWithTargetInfo({group.get(), 20, "G", 0, false}, spec).index,
              kNoConnectionIndex);

    // Nearest point: the excluded member is skipped but still counted.
    EXPECT_EQ(group->connectionIndexNearestPoint({110, 0}, spec, nullptr), 6);
    // The same corner position on the first member needs no offset, whereas the point (110, 0)
    // above is the second member's local 1, hence 5 + 1 = 6.
    EXPECT_EQ(group->connectionIndexNearestPoint({10, 0}, spec, nullptr), 1);
    // With the first member left out, the nearest remaining point is (100, 0), 90 away and far
    // beyond the distance of 3.
    EXPECT_EQ(group->connectionIndexNearestPoint({10, 0}, spec, first.get()), kNoConnectionIndex);
    // A group without members has no points to search and must cope with that.
    EXPECT_EQ(platform::make<VLDGroup>()->connectionIndexNearestPoint({0, 0}, spec, nullptr),
              kNoConnectionIndex);
}

TEST(VLDGraphicConnections, DimensionReportsComeFromTheHiddenBounds) {
    using Kind = VLDPathReportValue::Kind;
    const Ref<VLDConnectorSpec> held = specWith(kConnectorResolutionIntegral, false);
    const Ref<SegmentShape> shape = segmentShape(platform::makeRect(10, 20, 30, 40), 4, "A");
    struct Case {
        std::int32_t code;
        bool supported;
        std::vector<VLDPathReportValue> expected;
    };
    // For the rectangle at (10, 20) sized 30 by 40, the centre is 10 + 15 = 25 and 20 + 20 = 40,
    // the area 30 * 40 = 1200 and the perimeter 2 * (30 + 40) = 140. A code without support gives
    // an empty list, so callers can ask without checking first.
    const Case cases[] = {
        {kReportBounds,
         true,
         {{Kind::xValue, 10}, {Kind::yValue, 20}, {Kind::width, 30}, {Kind::height, 40}}},
        {kReportCenter, true, {{Kind::centerX, 25}, {Kind::centerY, 40}}},
        {kReportPair, true, {{Kind::pairX, 25}, {Kind::pairY, 40}}},
        {kReportArea, true, {{Kind::area, 1200}}},
        {kReportPerimeter, true, {{Kind::perimeter, 140}}},
        {kReportLength, false, {}},
        {kReportAuto, false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shape->supportsDimensionReport(c.code), c.supported) << c.code;
        // The index does not matter to the base report.
        EXPECT_EQ(shape->dimensionReport(c.code, 0, *held), c.expected) << c.code;
        EXPECT_EQ(shape->dimensionReport(c.code, 3, *held), c.expected) << c.code;
    }
}

// A member that reports the index it was asked with.
class IndexReportShape : public SegmentShape {
public:
    // Ignores the code and returns the index as the value, which makes the group's translation
    // from its own index to the member's visible in the result.
    std::vector<VLDPathReportValue> dimensionReport(std::int32_t, std::int64_t index,
                                                    const VLDConnectorSpec&) const override {
        return {{VLDPathReportValue::Kind::xValue, static_cast<double>(index)}};
    }
};

TEST(VLDGroupConnections, DimensionReportAsksTheMemberHoldingTheIndex) {
    using Kind = VLDPathReportValue::Kind;
    const Ref<VLDConnectorSpec> held = specWith(kConnectorResolutionIntegral, false);
    const VLDConnectorSpec& spec = *held;
    // 4 points on the first member, none on the one without segments, 4 on the last.
    const Ref<SegmentShape> first = segmentShape(platform::makeRect(0, 0, 10, 10), 4, "A");
    // Stands between the others on purpose: it adds nothing to the running sum, so index 4 has to
    // pass over it and reach the last member.
    const Ref<SegmentShape> pointless = segmentShape(platform::makeRect(50, 0, 10, 10), 0, "B");
    const Ref<IndexReportShape> last = platform::make<IndexReportShape>();
    last->shape = platform::makeRect(100, 0, 20, 10);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({first, pointless, last});
    // 4 + 0 + 4. The cases below rely on these ranges, so a different count ends the test here.
    ASSERT_EQ(group->maxConnectionsForConnectorSpec(spec), 8);

    struct Case {
        std::int64_t index;
        std::vector<VLDPathReportValue> expected;
    };
    // Indexes 0 and 3 are the two ends of the first member's range and give its area, 10 * 10.
    // Index 4 becomes the last member's 4 - 4 = 0 and index 7 its 3. An index past the end and the
    // missing index ask no member and give an empty report.
    const Case cases[] = {
        {0, {{Kind::area, 100}}},
        {3, {{Kind::area, 100}}},
        {4, {{Kind::xValue, 0}}},
        {7, {{Kind::xValue, 3}}},
        {8, {}},
        {kNoConnectionIndex, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(group->dimensionReport(kReportArea, c.index, spec), c.expected) << c.index;
    // The group's own support is the base one.
    EXPECT_TRUE(group->supportsDimensionReport(kReportBounds));
    EXPECT_FALSE(group->supportsDimensionReport(kReportLength));
}

TEST(VLDGroupConnections, NearestPointBetweenEquallyNearPointsTakesTheLowerIndex) {
    const Ref<VLDConnectorSpec> held = specWith(kConnectorResolutionIntegral, false, 10);
    const VLDConnectorSpec& spec = *held;
    // Two members sharing a corner at (10, 10).
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({segmentShape(platform::makeRect(0, 0, 10, 10), 4, "A"),
                             segmentShape(platform::makeRect(10, 10, 10, 10), 4, "B")});
    // The first member's bottom-right corner is its 2, the second's top-left corner its 0 and so
    // the group's 4. Both are at distance 0, so a later point must be strictly nearer to replace
    // an earlier one; otherwise the answer would be 4.
    EXPECT_EQ(group->connectionIndexNearestPoint({10, 10}, spec, nullptr), 2);
}

TEST(VLDGraphicConnections, RegistryListsConnectorsPerEndAndTextLinksOnce) {
    const Ref<ShapeGraphic> shape = taggedShape(platform::makeRect(0, 0, 10, 10), "S");
    const Ref<ContractConnector> connector = contractConnector("C");
    connector->glue(0, *shape, 0);
    connector->glue(1, *shape, 2);
    // Both ends sit on the same shape, and each of them adds an entry, so the tag string appears
    // twice.
    EXPECT_EQ(shape->connectedGraphicTagStrings(), (std::vector<std::string>{"C", "C"}));
    // One call takes out both entries of the connector, from the tag strings and from the list of
    // graphics alike.
    shape->unRegisterConnectionFromGraphic(*connector);
    EXPECT_TRUE(shape->connectedGraphicTagStrings().empty());
    EXPECT_TRUE(shape->connGraphics().empty());

    // A connector with an empty tag string could not be found again by it, so registering one
    // leaves no entry among the tag strings.
    const Ref<ContractConnector> untagged = contractConnector("");
    shape->registerConnectionFromGraphic(*untagged);
    EXPECT_TRUE(shape->connectedGraphicTagStrings().empty());
}

TEST(VLDGroupTags, TagsAreSearchedInTheMembers) {
    const Ref<ShapeGraphic> leaf = taggedShape(platform::makeRect(0, 0, 1, 1), "L", 5);
    const Ref<VLDGroup> inner = platform::make<VLDGroup>();
    inner->groupAddGraphic(leaf);
    const Ref<VLDGroup> outer = platform::make<VLDGroup>();
    outer->groupAddGraphic(inner);
    // Gives the outer group a tag of its own, so that a match on the group can be told from a
    // match on a member.
    outer->setGraphicTag(9);

    EXPECT_EQ(outer->graphicWithTagString("L"), leaf.get());
    EXPECT_EQ(outer->graphicWithTag(5), leaf.get());
    // The leaf is two levels down. This search looks at the direct members alone, while
    // graphicWithTagString above goes into nested groups.
    EXPECT_EQ(outer->groupGraphicWithTagString("L"), nullptr) << "direct members only";
    EXPECT_TRUE(outer->matchTag(5, nullptr));
    EXPECT_FALSE(outer->matchTag(5, outer.get())) << "a group told to skip itself skips its members";
    // The second argument is passed on down to the members: the leaf is the sole bearer of 5, and
    // leaving it out leaves no match.
    EXPECT_FALSE(outer->matchTag(5, leaf.get()));
    // Leaving out a member does not keep the group from matching its own tag.
    EXPECT_TRUE(outer->matchTag(9, leaf.get()));

    std::vector<Ref<VLDGraphic>> all;
    outer->addIndividualGraphicsToMutableArray(&all);
    // Members come before the group that holds them, at each level, and the groups themselves are
    // in the list as well.
    EXPECT_EQ(all, (std::vector<Ref<VLDGraphic>>{leaf, inner, outer}));
}

// The index answers every tag as a search along the list does: the first bearer in list order, a group
// before its members, members of nested groups included; nothing for the empty tag or one no graphic bears.
TEST(VLDGroupTags, AnIndexOfTagsFindsWhatASearchAlongTheListFinds) {
    const Ref<ShapeGraphic> first = taggedShape(platform::makeRect(0, 0, 1, 1), "A", 1);
    const Ref<ShapeGraphic> member = taggedShape(platform::makeRect(0, 0, 1, 1), "B", 2);
    // A second bearer of A, inside a nested group and later in the list than the first. An index
    // that let later entries overwrite earlier ones would answer with this one.
    const Ref<ShapeGraphic> again = taggedShape(platform::makeRect(0, 0, 1, 1), "A", 3);
    const Ref<ShapeGraphic> deep = taggedShape(platform::makeRect(0, 0, 1, 1), "C", 4);
    // Has an empty tag string, so an index that stored it like the others would wrongly find this
    // shape for the empty tag.
    const Ref<ShapeGraphic> untagged = taggedShape(platform::makeRect(0, 0, 1, 1), "", 5);
    // Bears the same tag string as the outer group but comes after it, so a search for G must stop
    // at the group.
    const Ref<ShapeGraphic> named = taggedShape(platform::makeRect(0, 0, 1, 1), "G", 6);
    const Ref<VLDGroup> inner = platform::make<VLDGroup>();
    inner->groupAddGraphic(again);
    inner->groupAddGraphic(deep);
    inner->setGraphicTagString("H");
    const Ref<VLDGroup> outer = platform::make<VLDGroup>();
    outer->groupAddGraphic(member);
    outer->groupAddGraphic(inner);
    outer->groupAddGraphic(untagged);
    outer->setGraphicTagString("G");
    const std::vector<Ref<VLDGraphic>> list{first, outer, named};
    // Built after the tags are set and the groups filled, since those are what it reads from the
    // list.
    const TagStringIndex index(list);
    struct Case {
        const char* tag;
        const VLDGraphic* found;
    };
    const Case cases[] = {
        {"A", first.get()}, {"B", member.get()}, {"C", deep.get()}, {"G", outer.get()},
        {"H", inner.get()}, {"", nullptr},       {"Z", nullptr},
    };
    // The plain search that the index has to agree with: the first graphic in the list to answer,
    // whether with itself or with one of its members, ends it.
    const auto searched = [&list](const std::string& tag) -> VLDGraphic* {
        for (const Ref<VLDGraphic>& graphic : list)
            if (VLDGraphic* found = graphic->graphicWithTagString(tag))
                return found;
        return nullptr;
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index.graphicWithTagString(c.tag), c.found) << c.tag;
        EXPECT_EQ(searched(c.tag), c.found) << c.tag << ", searched";
    }
}

TEST(VLDGraphicTags, RequiredTagStringComesFromTheDocumentOrTheGenerator) {
    FakeDocument document;
    const Ref<ShapeGraphic> shape = shapeGraphic(platform::makeRect(0, 0, 1, 1));
    document.graphics.push_back(shape);
    shape->setGraphicDocument(&document);
    const std::string made = shape->graphicTagStringRequired();
    // What the document makes up is left open. What counts is that it is not empty and that the
    // shape keeps it, so that asking for it later gives the same string.
    EXPECT_FALSE(made.empty());
    EXPECT_EQ(shape->graphicTagString(), made);

    // The generator returns the string and writes the number through its argument. The fake is
    // held in a variable so that it is still in place when the shape below asks.
    const GraphicTagFake tags([](std::uint32_t* tag) {
        *tag = 0x21;
        return std::string("12000000");
    });
    const Ref<ShapeGraphic> loose = shapeGraphic(platform::makeRect(0, 0, 1, 1));
    // This shape has no document, so the string comes from the generator. The call also stores the
    // number, which is why the tag is checked after it.
    EXPECT_EQ(loose->graphicTagStringRequired(), "12000000");
    EXPECT_EQ(loose->graphicTag(), 0x21u);
}

TEST(VLDGroupConnections, PastingRenamesReferencesAndDropsDanglingOnes) {
    // A shape glued to two connectors, of which only one is pasted along.
    const Ref<ShapeGraphic> shape = taggedShape(platform::makeRect(0, 0, 10, 10), "S");
    const Ref<ContractConnector> kept = contractConnector("K");
    const Ref<ContractConnector> dropped = contractConnector("D");
    // Gluing is what enters the connectors with the shape, so its registry holds K and D before it
    // joins the group.
    kept->glue(0, *shape, 0);
    dropped->glue(0, *shape, 1);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphic(shape);
    ASSERT_TRUE(group->requiresConnectionCheck());

    // Stands for the pasted connector, which had to take a new tag string. It replaces the old one
    // both by name and as an object.
    const Ref<ContractConnector> renamed = contractConnector("K2");
    group->changeReferencesWithTagString("K", 77, "K2", *renamed);
    // The renaming has to come first: K is not among the valid strings, so cleaning up before it
    // would drop the kept connector together with D.
    group->cleanDanglineConnectionsWithValidTagStrings({"S", "K2"});
    EXPECT_EQ(group->connectedGraphicTagStrings(), (std::vector<std::string>{"K2"}));
    // The list of graphics has to shrink along with the tag strings. The check ends the test
    // before the first entry is read from an empty list.
    ASSERT_EQ(group->connGraphics().size(), 1u);
    EXPECT_EQ(group->connGraphics()[0].get(), renamed.get());
}

// Groups a shape glued to a connector whose other end lies outside, then dissolves the group.
struct GluedGroupFixture {
    // The connector is glued to the member before the grouping, so that adding the members has a
    // registration to take over. The group gets its tag string and its place in the document
    // afterwards.
    GluedGroupFixture() {
        document.graphics = {outside, connector};
        connector->glue(0, *second, 3);
        connector->glue(1, *outside, 0);
        group->groupAddGraphics({first, second});
        group->setGraphicTagString("G");
        document.graphics.push_back(group);
        group->setGraphicDocument(&document);
    }

    // Declared first and so destroyed last, after the references held below it. The group keeps a
    // pointer to this very member, so a fixture must not be copied.
    FakeDocument document;
    Ref<ShapeGraphic> first = taggedShape(platform::makeRect(0, 0, 10, 10), "A");
    Ref<ShapeGraphic> second = taggedShape(platform::makeRect(20, 0, 10, 10), "B");
    Ref<ShapeGraphic> outside = taggedShape(platform::makeRect(100, 0, 10, 10), "O");
    Ref<ContractConnector> connector = contractConnector("C");
    Ref<VLDGroup> group = platform::make<VLDGroup>();
};

TEST(VLDGroupConnections, GroupingGluesConnectorsToTheGroupAndUngroupingBackToTheMembers) {
    GluedGroupFixture f;
    // Adding the members has already moved the registration from B to the group. The connector's
    // own end is changed separately, by the call that follows.
    EXPECT_EQ(f.group->connectedGraphicTagStrings(), (std::vector<std::string>{"C"}));
    EXPECT_TRUE(f.second->connectedGraphicTagStrings().empty());

    f.group->attachConnectedGroupGraphics();
    // The default specification halves each edge: 8 points a member, so B's 3 is the group's 11.
    EXPECT_EQ(f.connector->end(0).graphicO, f.group.get());
    EXPECT_EQ(f.connector->end(0).index, 11);
    // The end on the shape outside the group is none of the group's business and stays as it was.
    EXPECT_EQ(f.connector->end(1).graphicO, f.outside.get());

    // The reverse step: 11 less the 8 points of A gives B's 3 again, and the registration goes
    // back to B along with the end.
    f.group->disconnectConnectedGroupGraphics();
    EXPECT_EQ(f.connector->end(0).graphicO, f.second.get());
    EXPECT_EQ(f.connector->end(0).index, 3);
    EXPECT_EQ(f.connector->end(0).graphicTagString, "B");
    EXPECT_TRUE(f.group->connectedGraphicTagStrings().empty());
    EXPECT_EQ(f.second->connectedGraphicTagStrings(), (std::vector<std::string>{"C"}));
}

TEST(VLDGroupConnections, UndoingAnUngroupRestoresTheRegistrations) {
    GluedGroupFixture f;
    f.group->attachConnectedGroupGraphics();
    // Taken while the group still holds the connector, because ungrouping empties the registry
    // they describe.
    const std::vector<VLDConnectedMark> marks = f.group->connectedMarks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].connectorTagString, "C");
    EXPECT_EQ(marks[0].graphicTagString, "G");

    f.group->disconnectConnectedGroupGraphics();
    // Clears what is left of the group's connections, so that what is found afterwards can only
    // come from the marks.
    f.group->deleteConnections();
    // Each mark carries the connector's tag string and the target its end had on the group, which
    // is enough to glue the end to index 11 again and to take the registration away from B.
    for (const VLDConnectedMark& mark : marks)
        f.group->restoreRegisteredConnectionsAfterUngroupUndoConnector(mark.connectorTagString,
                                                                       mark.connectionTarget);
    EXPECT_EQ(f.connector->end(0).graphicO, f.group.get());
    EXPECT_EQ(f.connector->end(0).index, 11);
    EXPECT_EQ(f.group->connectedGraphicTagStrings(), (std::vector<std::string>{"C"}));
    EXPECT_TRUE(f.second->connectedGraphicTagStrings().empty()) << "the group holds the connector";

    // A tag string naming no connector restores nothing.
    f.group->restoreRegisteredConnectionsAfterUngroupUndoConnector("O", marks[0].connectionTarget);
    // O names a plain shape, so the call must neither add an entry nor disturb the one for C.
    EXPECT_EQ(f.group->connectedGraphicTagStrings().size(), 1u);
}

TEST(VLDGroupConnections, RemovingAConnectorMemberLetsGoOfItsEndsAndUndoGluesThemAgain) {
    FakeDocument document;
    const Ref<ShapeGraphic> outside = taggedShape(platform::makeRect(100, 0, 10, 10), "O");
    const Ref<ContractConnector> connector = contractConnector("C");
    // The outside shape now lists C, the entry that removing the connector from its group has to
    // clear.
    connector->glue(0, *outside, 1);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphic(connector);
    // The group needs its document before the removal, as the change is undone through that
    // document's undo manager.
    group->setGraphicDocument(&document);

    group->groupRemoveGraphicAtIndex(0);
    EXPECT_TRUE(outside->connectedGraphicTagStrings().empty());
    // Undoing has to do more than put the member back: its end must be entered with the outside
    // shape again. If there were nothing to undo, the test would end here.
    ASSERT_TRUE(document.undo->undo());
    EXPECT_EQ(outside->connectedGraphicTagStrings(), (std::vector<std::string>{"C"}));
}

TEST(VLDGroupConnections, CopiesWithConnectionsKeepTagsAndRegistry) {
    GluedGroupFixture f;
    const Ref<VLDGroup> copied = platform::refCast<VLDGroup>(f.group->copyIncludingConnections());
    ASSERT_EQ(copied->groupArray().size(), 2u);
    EXPECT_EQ(copied->groupArray()[1]->graphicTagString(), "B");
    EXPECT_EQ(copied->connectedGraphicTagStrings(), (std::vector<std::string>{"C"}));
    // The tag strings and the graphics describe the same registrations, so a copy must carry over
    // both in equal number.
    EXPECT_EQ(copied->connGraphics().size(), copied->connectedGraphicTagStrings().size());
}

TEST(VLDGroupConnections, DescriptionsListMembersAndRegistrations) {
    GluedGroupFixture f;
    // The checks below look for pieces of the text, so they fix the wording and spacing of those
    // pieces but not their order.
    const std::string text = f.group->connectionDescriptionWithIndent(0);
    EXPECT_NE(text.find("VLDGroup"), std::string::npos);
    EXPECT_NE(text.find(" registered connections:    C .\n"), std::string::npos);
    EXPECT_NE(text.find("Group graphics count: 2.\n"), std::string::npos);
    // The indent passed in is 0, so the four spaces come from the group setting its members one
    // level deeper.
    EXPECT_NE(text.find("    TestShapeGraphic"), std::string::npos);
    EXPECT_NE(text.find("End Group\n"), std::string::npos);
}

} // namespace

namespace {

// A shape noting the tags of the connector records it is handed.
class RecordTakingShape : public ShapeGraphic {
public:
    // Takes the place of the real restoring, so nothing is glued and the records can come from any
    // graphic with a tag string.
    void restoreConnectionsWithConnectorDicts(const std::vector<platform::PlistValue>& records) override {
        // A record without a tag string is noted as "?" instead of being passed over, so handing
        // one on would show up in the comparison.
        for (const platform::PlistValue& record : records)
            handed.push_back(graphicTagStringFromPropertyListRepresentation(record).value_or("?"));
    }
    std::vector<std::string> handed;
};

Ref<RecordTakingShape> recordTakingShape(const std::string& tagString) {
    const Ref<RecordTakingShape> shape = platform::make<RecordTakingShape>();
    shape->setGraphicTagString(tagString);
    return shape;
}

} // namespace

// A group hands each member the records naming one of its tags, in their order, a nested group those of
// its members: each member going through every record grew with the square of a large group's connectors.
TEST(VLDGroupConnections, EachMemberIsHandedTheConnectorRecordsThatNameIt) {
    const Ref<RecordTakingShape> a = recordTakingShape("A"), b = recordTakingShape("B"),
                                 c = recordTakingShape("C");
    const Ref<VLDGroup> inner = platform::make<VLDGroup>();
    inner->groupAddGraphics({b, c});
    const Ref<VLDGroup> outer = platform::make<VLDGroup>();
    outer->groupAddGraphics({a, inner});
    std::vector<platform::PlistValue> records;
    // Shapes serve as records here, as the tag string is what they are sorted by. A comes twice to
    // show that a member gets all records naming it, and the unknown name must reach no one
    // without stopping the rest.
    for (const char* tag : {"C", "A", "nobody", "B", "A"})
        records.push_back(taggedShape(platform::makeRect(0, 0, 1, 1), tag)->propertyListRepresentation());
    // One call on the outer group is enough: the records for B and C pass through the inner group,
    // which bears neither name itself.
    outer->restoreConnectionsWithConnectorDicts(records);
    EXPECT_EQ(a->handed, (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(b->handed, (std::vector<std::string>{"B"}));
    EXPECT_EQ(c->handed, (std::vector<std::string>{"C"}));
}
