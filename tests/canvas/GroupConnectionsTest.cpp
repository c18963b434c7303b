// Connections kept across Group and Ungroup: which connectors and text links go into a group, and how
// undo and redo give every connector its ends and registrations back.

#include "canvas/commands/GroupConnections.h"
#include "canvas/CanvasFakes.h"
#include "canvas/commands/GroupCommands.h"
#include "canvas/commands/ViewCommand.h"

#include "annotations/VLDConnector.h"
#include "attributes/VLDConnectorSpec.h"
#include "model/VLDGroup.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextLinkPath.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// Halves: a rectangle offers its corners and side middles clockwise from the top left (3 is the middle
// of the right side, 7 of the left).
Ref<VLDConnectorSpec> halvesSpec() {
    // The settings are spelled out so that the index numbers in the tests do not hang on the
    // defaults. Counting clockwise from 0 at the top left, 1 is the top middle, 5 the bottom
    // middle and 6 the bottom left.
    Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(kConnectorResolutionHalves);
    spec->setDynamicSnapDistance(false);
    spec->setSnapDistance(10);
    spec->setConnectCenter(false);
    return spec;
}

// Rectangles r1, r2 and r3 side by side on one active layer, and connectors added by the test.
struct ConnectedDrawing : CanvasFixture {
    // Each rectangle is 40 wide and 30 high, so they span 0 to 40, 100 to 140 and 200 to 240, with
    // gaps of 60 between them. They are made in the order declared, once the base class has set up
    // the layer.
    Ref<VLDRectangle> r1 = rect(0);
    Ref<VLDRectangle> r2 = rect(100);
    Ref<VLDRectangle> r3 = rect(200);

    ConnectedDrawing() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive)}) { edit(); }
    Ref<VLDRectangle> rect(double x) {
        const Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
        shape->bezCreateWithRect(platform::makeRect(x, 0, 40, 30));
        add(shape);
        return shape;
    }
    void add(const Ref<VLDGraphic>& graphic) {
        VLDLayer& layer = *document->activeLayer();
        // The current size as index puts the graphic on top of the layer.
        document->insertGraphicIntoLayer(graphic, layer.layerGraphics().size(), &layer);
        // Connectors and graphics refer to each other by tag, so the tag has to exist before
        // anything is glued.
        graphic->graphicTagStringRequired();
        graphic->makeBoundsValid();
    }
    // A connector from start's point startIndex to end's point endIndex; a null graphic leaves that end
    // free.
    Ref<VLDConnector> connector(VLDGraphic* start, std::int64_t startIndex, VLDGraphic* end,
                                std::int64_t endIndex) {
        const Ref<VLDConnector> made = platform::make<VLDConnector>();
        made->connectionTargetRecord().setConnectorSpec(halvesSpec());
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        // Runs from the middle of r1's right side, (40, 15), to the middle of r2's left side,
        // (100, 15). The path is the same whatever the ends are glued to, as the tests look at the
        // records and not at the drawn line.
        path->moveTo({40, 15});
        path->lineTo({100, 15});
        made->setBezPath(path);
        add(made);
        glue(*made, start, startIndex, 0);
        glue(*made, end, endIndex, 1);
        return made;
    }
    // A connection is kept on both sides: the connector's record names the graphic and its point,
    // and the graphic lists the connector's tag. Setting one without the other would give a state
    // that the tests below treat as broken. Spot 0 is the start and spot 1 the end.
    static void glue(VLDConnector& connector, VLDGraphic* graphic, std::int64_t index, int spot) {
        if (!graphic)
            return;
        connector.connectionTargetRecord().loadTargetGraphic(graphic, spot);
        connector.connectionTargetRecord().setTargetIndex(index, spot);
        graphic->registerConnectionFromGraphic(connector);
    }
    void runAsOneStep(std::function<void(VLDDocumentView&)> command) {
        platform::UndoManager& undo = *document->undoManager();
        undo.beginUndoGrouping();
        command(*view.get());
        undo.endUndoGrouping();
    }
    // Looks at the layer's own graphics and not inside groups. The pointer is borrowed, and null
    // means that the layer holds no group.
    VLDGroup* onlyGroup() const {
        for (const Ref<VLDGraphic>& graphic : document->activeLayer()->layerGraphics())
            if (auto* group = dynamic_cast<VLDGroup*>(graphic.get()))
                return group;
        return nullptr;
    }
};

struct End {
    const VLDGraphic* graphic;
    std::int64_t index;
};

End endOf(const VLDConnector& connector, int spot) {
    const VLDTargetInfo info = connector.connectionTargetRecord().targetInfoForSpot(spot);
    return {info.graphicO, info.index};
}

// Looks for the connector's tag in the graphic's own list, which is the other half of what endOf
// reads.
bool lists(const VLDGraphic& graphic, const VLDGraphic& connector) {
    const std::vector<std::string>& listed = graphic.connectedGraphicTagStrings();
    return std::find(listed.begin(), listed.end(), connector.graphicTagString()) != listed.end();
}

} // namespace

TEST(GroupConnections, ConnectorsGoInOnlyWhenTheGroupHoldsWhatTheyAreGluedTo) {
    enum Glue { bothToR1R2, toR1AndR3, free, onlyR1 };
    struct Case {
        const char* name;
        Glue glue;
        bool selectR2;
        bool goesIn;
    };
    // The rule these cases pin down: a connector goes in when both ends sit on members, or when
    // neither end is glued. One glued end with the other free keeps it out, even though the glued
    // end is on a member.
    const Case cases[] = {
        {"both ends on members", bothToR1R2, true, true},
        {"one end on an unselected graphic", toR1AndR3, true, false},
        {"both ends free", free, false, true},
        {"one end glued, the other free", onlyR1, false, false},
    };
    for (const Case& c : cases) {
        ConnectedDrawing f;
        // A free connector has no graphic at either end, and onlyR1 falls through both comparisons
        // for the end and gets null there.
        VLDGraphic* start = c.glue == free ? nullptr : f.r1.get();
        VLDGraphic* end = c.glue == bothToR1R2 ? f.r2.get() : c.glue == toR1AndR3 ? f.r3.get() : nullptr;
        const Ref<VLDConnector> line = f.connector(start, 3, end, 7);
        // The connector itself is selected in every case, so what keeps it out is its ends and not
        // the selection. Without r2, the last case leaves r1 as the one graphic to group.
        Graphics selection{f.r1, line};
        if (c.selectR2)
            selection.push_back(f.r2);
        f.view->selectGraphics(selection);
        f.runAsOneStep(viewCommand(&GroupCommands::groupGraphicsAction));

        VLDGroup* group = f.onlyGroup();
        ASSERT_NE(group, nullptr) << c.name;
        const Graphics& members = group->groupArray();
        const bool inGroup =
            std::any_of(members.begin(), members.end(),
                        [&line](const Ref<VLDGraphic>& member) { return member.get() == line.get(); });
        EXPECT_EQ(inGroup, c.goesIn) << c.name;
        const Graphics& layer = f.document->activeLayer()->layerGraphics();
        // The connector must be in exactly one place: gone from the layer when it is a member, and
        // there once when it is not.
        EXPECT_EQ(std::count(layer.begin(), layer.end(), Ref<VLDGraphic>(line)), c.goesIn ? 0 : 1) << c.name;

        ASSERT_TRUE(f.document->undoManager()->undo()) << c.name;
        EXPECT_EQ(endOf(*line, 0).graphic, start) << c.name;
        // A free end has no point either, which is reported as kNoConnectionIndex; a glued start
        // has to come back to point 3.
        EXPECT_EQ(endOf(*line, 0).index, start ? 3 : kNoConnectionIndex) << c.name;
        EXPECT_EQ(endOf(*line, 1).graphic, end) << c.name;
        if (start) {
            EXPECT_TRUE(lists(*start, *line)) << c.name << ": the member knows its connector again";
        }

        // Redo groups again with the connectors as they were grouped.
        ASSERT_TRUE(f.document->undoManager()->redo()) << c.name;
        // Looked up again because the test holds no reference to the group from before the undo.
        group = f.onlyGroup();
        ASSERT_NE(group, nullptr) << c.name;
        // For instance, with the ends on r1 and r3 the connector stays on the layer, and its start
        // moves from r1 to the group that now holds r1.
        if (!c.goesIn && start) {
            EXPECT_EQ(endOf(*line, 0).graphic, group) << c.name << ": an outside end follows the group";
        }
    }
}

TEST(GroupConnections, UndoAndRedoOfAnUngroupMoveTwoConnectorsBetweenTheGroupAndItsMembers) {
    ConnectedDrawing f;
    // Both connectors start on r3, which stays outside the group, so only their ends at spot 1
    // have to move.
    const Ref<VLDConnector> toFirst = f.connector(f.r3.get(), 7, f.r1.get(), 3);
    const Ref<VLDConnector> toSecond = f.connector(f.r3.get(), 6, f.r2.get(), 3);
    f.view->selectGraphics({f.r1, f.r2});
    f.runAsOneStep(viewCommand(&GroupCommands::groupGraphicsAction));
    // Holds the group itself, as ungrouping takes it off the layer while the checks below go on
    // comparing with its address.
    const Ref<VLDGroup> group = Ref<VLDGroup>::retaining(f.onlyGroup());
    ASSERT_TRUE(group);
    ASSERT_EQ(endOf(*toFirst, 1).graphic, group.get());
    f.runAsOneStep(viewCommand(&GroupCommands::unGroupGraphicsAction));

    const auto expectOnMembers = [&](const char* when) {
        EXPECT_EQ(endOf(*toFirst, 1).graphic, f.r1.get()) << when;
        EXPECT_EQ(endOf(*toSecond, 1).graphic, f.r2.get()) << when;
        EXPECT_TRUE(lists(*f.r1, *toFirst)) << when;
        EXPECT_TRUE(lists(*f.r2, *toSecond)) << when;
    };
    const auto expectOnGroup = [&](const char* when) {
        EXPECT_EQ(endOf(*toFirst, 1).graphic, group.get()) << when;
        EXPECT_EQ(endOf(*toSecond, 1).graphic, group.get()) << when;
        EXPECT_TRUE(lists(*group, *toFirst)) << when;
        EXPECT_TRUE(lists(*group, *toSecond)) << when;
        // Moving an end to the group must also take the connector off the member's list; otherwise
        // both would claim it.
        EXPECT_FALSE(lists(*f.r1, *toFirst)) << when;
    };
    expectOnMembers("ungrouped");
    platform::UndoManager& undo = *f.document->undoManager();
    ASSERT_TRUE(undo.undo());
    expectOnGroup("first undo");
    ASSERT_TRUE(undo.redo());
    expectOnMembers("redo");
    // Starts from what redo left and not from the original ungrouping, so redo must have prepared
    // the way back as well.
    ASSERT_TRUE(undo.undo());
    expectOnGroup("second undo");
}

TEST(GroupConnections, TwoMarksNamingOneMemberClearItsRegistryOnce) {
    // All three connectors end on r1 and have a free start, for which the index 0 passed here is
    // ignored.
    ConnectedDrawing f;
    const Ref<VLDConnector> first = f.connector(nullptr, 0, f.r1.get(), 3);
    const Ref<VLDConnector> second = f.connector(nullptr, 0, f.r1.get(), 5);
    const Ref<VLDConnector> stale = f.connector(nullptr, 0, f.r1.get(), 1);
    // A mark pairs a connector and a member by tag with the connector's saved record. The third
    // connector gets no mark on purpose.
    const std::vector<VLDConnectedMark> marks = {
        {first->graphicTagString(), f.r1->graphicTagString(),
         first->connectionTargetRecord().propertyListRepresentation()},
        {second->graphicTagString(), f.r1->graphicTagString(),
         second->connectionTargetRecord().propertyListRepresentation()},
    };
    // Before the call r1 lists first, second and stale. The list is to be emptied once and then
    // filled from both marks. If it were emptied for each mark, only second would be left.
    GroupConnections(*f.view).restoreConnectionsToAfterUngroup(marks);
    EXPECT_EQ(f.r1->connectedGraphicTagStrings(),
              (std::vector<std::string>{first->graphicTagString(), second->graphicTagString()}));
    EXPECT_EQ(endOf(*second, 1).graphic, f.r1.get());
    EXPECT_EQ(endOf(*second, 1).index, 5);
    // With no mark to bring it back, the third connector stays off the list.
    EXPECT_FALSE(lists(*f.r1, *stale));
}

namespace {

// Two text areas t1 and t2 joined by a text link, and a third t3 the test may link to.
struct LinkedTexts : ConnectedDrawing {
    // The texts must be declared before the link, since its initialiser uses them. They start at
    // 300, to the right of the rectangles, which end at 240.
    Ref<VLDTextArea> t1 = text(300);
    Ref<VLDTextArea> t2 = text(400);
    Ref<VLDTextArea> t3 = text(500);
    Ref<VLDGraphic> link = linkPath(*t1, *t2);

    Ref<VLDTextArea> text(double x) {
        const Ref<VLDTextArea> made = platform::make<VLDTextArea>();
        made->setVLDContents(platform::make<platform::AttributedString>(std::string_view("text")));
        made->setHiddenBounds(platform::makeRect(x, 0, 60, 30));
        made->textChain().setAllowTextLink(true);
        add(made);
        return made;
    }
    // The result may be null, in which case nothing is added to the layer. The tests therefore
    // assert the link before they use it.
    Ref<VLDGraphic> linkPath(VLDGraphic& from, VLDGraphic& to) {
        const Ref<VLDGraphic> path = VLDTextLinkPath::linkTextAreas(from, to);
        if (path)
            add(path);
        return path;
    }
    bool dangles(const VLDGraphic& path) const {
        // The cast to a reference throws if the path is not a connector, so a wrong kind of
        // graphic cannot pass as one that does not dangle.
        return dynamic_cast<const VLDConnector&>(path).allowToDangle();
    }
};

} // namespace

TEST(GroupConnections, AnUnselectedLinkBetweenTwoSelectedTextsGoesIntoTheGroup) {
    LinkedTexts f;
    ASSERT_TRUE(f.link);
    f.view->selectGraphics({f.t1, f.t2});
    // Only the two texts are selected. The link is found through them and comes back after them in
    // the list of what to group.
    const Graphics arranged = GroupConnections(*f.view).arrangeTextLinkConnectors();
    EXPECT_EQ(arranged, (Graphics{f.t1, f.t2, f.link}));
    EXPECT_TRUE(f.dangles(*f.link));

    // The first part called the helper alone; from here on the whole command has to come to the
    // same result.
    f.view->selectGraphics({f.t1, f.t2});
    f.runAsOneStep(viewCommand(&GroupCommands::groupGraphicsAction));
    VLDGroup* group = f.onlyGroup();
    ASSERT_NE(group, nullptr);
    const Graphics& members = group->groupArray();
    EXPECT_NE(std::find(members.begin(), members.end(), f.link), members.end());
}

TEST(GroupConnections, ALinkLeavingTheGroupMayDangleOnlyWhileTheGroupIsBuilt) {
    LinkedTexts f;
    // Makes a chain from t1 over t2 to t3, where the second link crosses the border of a group
    // made of t1 and t2.
    const Ref<VLDGraphic> outward = f.linkPath(*f.t2, *f.t3);
    ASSERT_TRUE(outward);
    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();
    undo.beginUndoGrouping();
    // Only the link that crosses the border is reported; the one between t1 and t2 is among the
    // given graphics and needs no leave to dangle.
    EXPECT_EQ(GroupConnections(*f.view).flipOnAllowToDangle({f.t1, f.t2, f.link}), (Graphics{outward}));
    undo.endUndoGrouping();
    EXPECT_TRUE(f.dangles(*outward));
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(f.dangles(*outward));
    // Turns dangling on again, so that the step after it has something to turn off.
    ASSERT_TRUE(undo.redo());
    undo.beginUndoGrouping();
    GroupConnections(*f.view).flipOffAllowToDangle({outward});
    undo.endUndoGrouping();
    EXPECT_FALSE(f.dangles(*outward));
    // The first undo takes back the turning off, so the link dangles again; the second takes back
    // the turning on and returns to the start.
    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(f.dangles(*outward));
    ASSERT_TRUE(undo.undo());

    // Within the command the two changes are undone together and come back with redo.
    undo.removeAllActions();
    f.view->selectGraphics({f.t1, f.t2, f.link});
    f.runAsOneStep(viewCommand(&GroupCommands::groupGraphicsAction));
    EXPECT_FALSE(f.dangles(*outward));
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(f.dangles(*outward));
    ASSERT_TRUE(undo.redo());
    // Redo has to replay the two changes in the order they were made, on and then off. The other
    // way round the link would be left free to dangle.
    EXPECT_FALSE(f.dangles(*outward));
}
