// Group and Ungroup: the selection becomes one group at its topmost graphic's place, and back.

#include "canvas/commands/GroupCommands.h"
#include "canvas/CanvasFakes.h"
#include "canvas/commands/BlendGroupHooks.h"
#include "canvas/commands/FreeTransformApplyHooks.h"
#include "canvas/commands/InteractiveCommands.h"
#include "canvas/commands/SelectCommands.h"
#include "canvas/commands/ViewCommand.h"

#include "document/LayerSelectModes.h"
#include "document/LayerShape.h"
#include "document/VLDDocument.h"
#include "effects/VLDBlend.h"
#include "effects/VLDBlendSpec.h"
#include "model/VLDBindGroup.h"
#include "model/VLDGroup.h"
#include "model/VLDJoin.h"
#include "model/VLDPivotInteractive.h"
#include "model/VLDWeld.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <utility>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// Opens an undo group around the command, so everything it records while running becomes one step.
// That is why the tests can call undo() once after a command and expect the whole earlier state
// back.
void runAsOneStep(CanvasFixture& f, std::function<void(VLDDocumentView&)> command) {
    platform::UndoManager& undo = *f.document->undoManager();
    undo.beginUndoGrouping();
    command(*f.view.get());
    undo.endUndoGrouping();
}

// A layer of a plain shape "a", the open paths "p1" and "p2" and a plain shape "d" on top.
struct PathsFixture : CanvasFixture {
    // These initialisers run after the base class has built the layer, and in the order declared.
    // Starting from a, d, inserting p1 at 1 gives a, p1, d, and p2 at 2 then gives a, p1, p2, d.
    // Declared the other way round, the same indices would give a, p1, d, p2.
    Ref<VLDGraphic> p1 = insertPath({{0, 0}, {40, 30}}, 1);
    Ref<VLDGraphic> p2 = insertPath({{60, 40}, {100, 80}}, 2);

    PathsFixture() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "d"})}) { edit(); }
    // Builds a path from straight points and puts it at the given index of the layer, pushing what
    // lies there upwards. The returned reference lets a test compare the very same object later,
    // since these paths are reached through p1 and p2 and not through a tag chosen by the test.
    Ref<VLDGraphic> insertPath(const std::vector<platform::Point>& points, std::size_t index) {
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints(points);
        path->setBezPath(outline);
        document->insertGraphic(path, index);
        return path;
    }
    // Returns the layer's live list and not a copy. A test that wants the state before a command
    // has to copy it into a Graphics value, because a reference would show the changed list.
    const Graphics& layerGraphics() const { return document->activeLayer()->layerGraphics(); }
};

// Stands in for the blend group until blends are drawn: a group of its own class.
class FakeBlend : public VLDGroup {
public:
    // The blend case of the table test below compares this name with the class name it expects of
    // the group the Blend command made.
    std::string_view className() const override { return "VLDBlend"; }
};

// Installs, for its lifetime, a blend maker of Blend groups.
template <class Blend> struct BlendMakerOf : BlendGroupHooks {
    // The hook is one installed pointer, not a list. The object must therefore stay alive and in
    // place for as long as the commands may ask for a blend.
    BlendMakerOf() { installBlendGroupHooks(this); }
    // Puts back null and not the maker that was installed before. Scopes must not be nested, since
    // the end of an inner one would leave the outer one without effect.
    ~BlendMakerOf() override { installBlendGroupHooks(nullptr); }
    // Gives a new, empty group on each call; filling it with the members is left to the command.
    Ref<VLDGroup> makeBlendGroup() override { return platform::make<Blend>(); }
};
using BlendMakerScope = BlendMakerOf<FakeBlend>;

} // namespace

TEST(GroupCommands, GroupingTakesTheTopmostPlaceAndUndoRestoresTheLayer) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "b", "c", "d"})});
    // Set on the document before grouping, because the new group is expected to take over this
    // mode, as checked further down.
    f.document->setGroupEdit(kGroupEditRigid);
    VLDLayer* layer = f.document->activeLayer();
    // A copy, whose references also keep the graphics alive, so the comparison after undo is with
    // the same objects in the same order.
    const Graphics before = layer->layerGraphics();
    f.edit();
    f.view->selectGraphics({f.ref("b"), f.ref("c")});
    ASSERT_TRUE(GroupCommands::canEnableGroup(*f.view));
    runAsOneStep(f, viewCommand(&GroupCommands::groupGraphicsAction));

    // Four graphics less the two grouped plus the group make three. The topmost member, c, was at
    // index 2 with one other member below it, so the group ends at 2 - 1 = 1, between a and d.
    ASSERT_EQ(layer->layerGraphics().size(), 3u);
    auto* group = dynamic_cast<VLDGroup*>(layer->layerGraphics()[1].get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->groupArray(), (Graphics{f.ref("b"), f.ref("c")}));
    EXPECT_EQ(group->groupEdit(), kGroupEditRigid);
    EXPECT_EQ(group->groupEditInEffect(), kGroupEditRigid);
    // The selection moves from the members to the group, which later tests rely on when they
    // ungroup without selecting anything again.
    EXPECT_EQ(f.view->selectedGraphics(), (Graphics{Ref<VLDGraphic>::retaining(group)}));
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Group");
    EXPECT_EQ(f.document->graphicWithTagString("c"), f.ref("c").get())
        << "members are found through the group";

    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(layer->layerGraphics(), before);
}

// A group holding a shape and the text laid out in it holds no text of its own: undo of the grouping takes
// the group away again, and deleting the group takes it out alone, undo bringing it back.
TEST(GroupCommands, AGroupHoldingAShapeWithItsTextLeavesItsLayerAlone) {
    const auto [shape, text] = fakeShapeWithText("shape", "text");
    const Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive, {"a", "b"});
    // Adding the shape brings its text along, right above it: the layer then holds five graphics
    // although the test adds just two to the named ones.
    layer->addGraphic(shape);
    layer->addGraphic(layerShape(platform::makeRect(0, 0, 20, 20), "c"));
    CanvasFixture f({layer});
    f.edit();
    const Graphics before = layer->layerGraphics();
    ASSERT_EQ(before, (Graphics{f.ref("a"), f.ref("b"), shape, text, f.ref("c")}));
    // The text is left out of the selection on purpose, to see that it follows its shape into the
    // group.
    f.view->selectGraphics({f.ref("b"), shape, f.ref("c")});
    runAsOneStep(f, viewCommand(&GroupCommands::groupGraphicsAction));
    // Only a and the group remain of the five. Had the text been left behind, there would be
    // three.
    ASSERT_EQ(layer->layerGraphics().size(), 2u);
    const Ref<VLDGraphic> group = layer->layerGraphics()[1];
    ASSERT_NE(group->asGroup(), nullptr);
    EXPECT_EQ(group->textContained(), nullptr);
    EXPECT_EQ(f.view->pasteboardPromises().expandToIncludeContainedText({group}), (Graphics{group}))
        << "a copy, a move or a duplicate of the group takes its members' text along inside it, not again";

    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(layer->layerGraphics(), before);
    ASSERT_TRUE(f.document->undoManager()->redo());
    // The group is compared with the reference taken before the undo, so redo has to bring back
    // the same object and not build another one.
    EXPECT_EQ(layer->layerGraphics(), (Graphics{f.ref("a"), group}));

    // Deletes the group directly through the document. As the text lies inside the group, nothing
    // but the group may leave the layer, and one undo has to bring it back.
    runAsOneStep(f, [&group](VLDDocumentView& view) { view.document()->removeGraphic(group); });
    EXPECT_EQ(layer->layerGraphics(), (Graphics{f.ref("a")}));
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(layer->layerGraphics(), (Graphics{f.ref("a"), group}));
}

TEST(GroupCommands, ScatteredGraphicsGroupBelowTheGraphicsLeftAboveTheirTopmostAndUndoRedoKeepTheOrder) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "b", "c", "d", "e", "f", "g"})});
    VLDLayer* layer = f.document->activeLayer();
    const Graphics before = layer->layerGraphics();
    f.edit();
    // Selected neither in layer order nor side by side. The members must still come out from
    // bottom to top, as b, d, f.
    f.view->selectGraphics({f.ref("f"), f.ref("b"), f.ref("d")});
    runAsOneStep(f, viewCommand(&GroupCommands::groupGraphicsAction));

    const auto shape = [&f](const char* tag) { return f.ref(tag); };
    // Seven graphics less three plus the group make five. The topmost member, f, was at index 5
    // with two members below it, so the group lands at 5 - 2 = 3, under g and above e.
    ASSERT_EQ(layer->layerGraphics().size(), 5u);
    const Ref<VLDGraphic> group = layer->layerGraphics()[3];
    EXPECT_EQ(layer->layerGraphics(), (Graphics{shape("a"), shape("c"), shape("e"), group, shape("g")}));
    EXPECT_EQ(dynamic_cast<VLDGroup&>(*group).groupArray(), (Graphics{shape("b"), shape("d"), shape("f")}));
    // Taking out scattered graphics closes several gaps at once, so the index each graphic reports
    // is checked against its real place, and not just the order of the list.
    for (std::size_t i = 0; i < layer->layerGraphics().size(); ++i)
        EXPECT_EQ(layer->layerGraphics()[i]->graphicLayerIndex(), i);

    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(layer->layerGraphics(), before);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i]->graphicLayerIndex(), i);
    // Redo must put the same group object back at index 3, again with the gaps closed.
    ASSERT_TRUE(f.document->undoManager()->redo());
    EXPECT_EQ(layer->layerGraphics(), (Graphics{shape("a"), shape("c"), shape("e"), group, shape("g")}));
}

TEST(GroupCommands, UngroupingPutsTheMembersAtTheGroupsPlace) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "b", "c", "d"})});
    VLDLayer* layer = f.document->activeLayer();
    f.edit();
    f.view->selectGraphics({f.ref("b"), f.ref("c")});
    runAsOneStep(f, viewCommand(&GroupCommands::groupGraphicsAction));
    // Taken between the two commands, it holds a, the group and d: the state that undoing the
    // ungrouping alone has to reach.
    const Graphics grouped = layer->layerGraphics();
    ASSERT_TRUE(GroupCommands::anySelectedGroup(*f.view));

    // Nothing is selected here, as Group left its new group as the selection and Ungroup works on
    // that.
    runAsOneStep(f, viewCommand(&GroupCommands::unGroupGraphicsAction));
    EXPECT_EQ(layer->layerGraphics(), (Graphics{f.ref("a"), f.ref("b"), f.ref("c"), f.ref("d")}));
    // The two members replace the group in the selection.
    EXPECT_EQ(f.view->selectedGraphics().size(), 2u);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Ungroup");
    // Each command ran in an undo group of its own, so this takes back the ungrouping and leaves
    // the grouping in force.
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(layer->layerGraphics(), grouped);
}

TEST(GroupCommands, GroupingNeedsTwoGraphicsOnOneLayerWhereOtherLayersAreSelectable) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a1", "a2"}), namedLayer("B", 1, {"b1"})});
    f.edit();
    f.view->selectGraphics({f.ref("a1")});
    EXPECT_FALSE(GroupCommands::canEnableGroup(*f.view));
    f.view->selectGraphics({f.ref("a1"), f.ref("b1")});
    // Two graphics on different layers are enough in the mode the document starts in.
    EXPECT_TRUE(GroupCommands::canEnableGroup(*f.view));
    // The selection is unchanged; the new mode alone turns the answer. Here the two graphics would
    // have to share a layer, and a1 and b1 do not.
    f.document->setLayerSelect(kLayerSelectSelectAll);
    EXPECT_FALSE(GroupCommands::canEnableGroup(*f.view));
    EXPECT_FALSE(GroupCommands::anySelectedGroup(*f.view));
}

TEST(GroupCommands, SelectingByFillPassesOverGroupsWithoutAStyle) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
    const Ref<VLDGroup> empty = platform::make<VLDGroup>();
    f.document->insertGraphic(empty, 1);
    // States what the test depends on: a group without members has no style at all, so a search by
    // fill meets null here and has to step over it before asking for a fill.
    ASSERT_EQ(empty->graphicStyle(), nullptr);
    // Both searches run before the check, because a graphic without a style counts neither as
    // filled nor as unfilled.
    SelectCommands(*f.view).fillSelectSpecial();
    SelectCommands(*f.view).noFillSelectSpecial();
    for (const Ref<VLDGraphic>& graphic : f.view->selectedGraphics())
        EXPECT_NE(graphic.get(), empty.get());
}

// The commands differ in what they accept. Bind takes plain shapes and paths alike, while Join,
// Weld and Blend take the paths and leave the plain shape on the layer.
TEST(GroupCommands, BindJoinAndWeldWrapTheGraphicsTheyTakeInOneNamedStep) {
    struct Case {
        std::function<void(VLDDocumentView&)> command;
        std::string_view className;
        const char* undoName;
        bool takesPlainShapes;
    };
    // Bind records the same undo name as the plain Group command, so the class name is what tells
    // its result from an ordinary group.
    const Case cases[] = {
        {viewCommand(&GroupCommands::bindGraphicsAction), VLDBindGroup::kClassName, "Group", true},
        {viewCommand(&GroupCommands::joinGraphics), VLDJoin::kClassName, "Join", false},
        {viewCommand(&GroupCommands::weldGraphics), VLDWeld::kClassName, "Weld", false},
        {viewCommand(&GroupCommands::blendGraphicsAction), "VLDBlend", "Blend", false},
    };
    // Installed for the whole table because the Blend row needs a maker to get its group from.
    BlendMakerScope blends;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undoName + std::string(" ") + std::string(c.className));
        PathsFixture f;
        const Graphics before = f.layerGraphics();
        const Ref<VLDGraphic> a = f.ref("a"), p1 = f.p1, p2 = f.p2, d = f.ref("d");
        // Picked out of layer order, with the plain shape in the middle, to show that the members
        // follow the layer and not the order of selection.
        f.view->selectGraphics({p2, a, p1});
        // Drops whatever building the fixture recorded. Without this, canUndo() at the end of the
        // pass could be true for reasons that have nothing to do with the command.
        f.document->undoManager()->removeAllActions();
        runAsOneStep(f, c.command);

        // The group takes the topmost selected graphic's place; a refused graphic stays where it was.
        const Graphics members = c.takesPlainShapes ? Graphics{a, p1, p2} : Graphics{p1, p2};
        const Graphics& after = f.layerGraphics();
        // Bind takes three of the four graphics, leaving the group and d. The others take two,
        // leaving a, the group and d. The check has to stop the test on failure, since the
        // subtraction that follows is unsigned and would wrap on a list shorter than two.
        ASSERT_EQ(after.size(), c.takesPlainShapes ? 2u : 3u);
        // The group is right below d in both cases: index 0 of two after Bind, index 1 of three
        // after the others.
        const Ref<VLDGraphic> made = after[after.size() - 2];
        EXPECT_EQ(made->className(), c.className);
        EXPECT_EQ(platform::refCast<VLDGroup>(made)->groupArray(), members);
        if (!c.takesPlainShapes) {
            EXPECT_EQ(after.front(), a);
        }
        EXPECT_EQ(after.back(), d);
        EXPECT_EQ(f.view->selectedGraphics(), Graphics{made});
        EXPECT_EQ(f.document->undoManager()->undoActionName(), c.undoName);

        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ(f.layerGraphics(), before);
        // With the history emptied beforehand, one undo that leaves nothing more to undo proves
        // that the command was a single step.
        EXPECT_FALSE(f.document->undoManager()->canUndo()) << "one step";
    }
}

TEST(GroupCommands, JoinAndWeldWithNothingJoinableChangeNothing) {
    PathsFixture f;
    const Graphics before = f.layerGraphics();
    f.view->selectGraphics({f.ref("a"), f.ref("d")});
    f.document->undoManager()->removeAllActions();
    // Both commands run on the same selection without renewing it. That works because the first
    // one must leave the selection alone, which the loop checks as well.
    for (auto command :
         {viewCommand(&GroupCommands::joinGraphics), viewCommand(&GroupCommands::weldGraphics)}) {
        runAsOneStep(f, command);
        EXPECT_EQ(f.layerGraphics(), before);
        EXPECT_EQ(f.view->selectedGraphics().size(), 2u);
    }
}

TEST(GroupCommands, JoinNeedsTwoPathsAndNoOtherGraphicsAndBindSpreadCentres) {
    PathsFixture f;
    // Clears first, because selectGraphics adds to what is already selected; without that, the
    // paths of one check would still count in the next.
    const auto select = [&f](const Graphics& graphics) {
        f.view->clearSelection();
        f.view->selectGraphics(graphics);
    };
    select({f.p1, f.p2});
    // Two paths and nothing else satisfy both commands. Their centres, (20, 15) for p1 and (80,
    // 60) for p2, differ along both axes, which is the spread that Bind asks for.
    EXPECT_TRUE(GroupCommands::canEnableJoinOrBlend(*f.view));
    EXPECT_TRUE(GroupCommands::canEnableBind(*f.view));
    select({f.p1, f.p2, f.ref("a")});
    EXPECT_FALSE(GroupCommands::canEnableJoinOrBlend(*f.view)) << "a plain shape in the selection";
    // Two graphics, but one path among them, so Join is refused on the number of paths as well as
    // for the plain shape.
    select({f.p1, f.ref("a")});
    EXPECT_FALSE(GroupCommands::canEnableJoinOrBlend(*f.view));
    // Shapes with one centre spread along neither axis.
    select({f.ref("a"), f.ref("d")});
    EXPECT_FALSE(GroupCommands::canEnableBind(*f.view));
}

// The group is made with the plain Group command and not with Join, Weld or Blend. Each of the
// five commands must still dissolve it, and they differ just in the name they record.
TEST(GroupCommands, UnjoinAndUnweldDissolveAnyGroupUnderTheirOwnName) {
    for (const auto& [command, name] :
         {std::pair{viewCommand(&GroupCommands::unjoinGraphics), "Unjoin"},
          std::pair{viewCommand(&GroupCommands::unweldGraphics), "Unweld"},
          std::pair{viewCommand(&GroupCommands::unblendGraphicsAction), "Unblend"},
          std::pair{viewCommand(&GroupCommands::uncropGraphics), "Remove Crop"},
          std::pair{viewCommand(&GroupCommands::unframeGraphics), "Remove Frame"}}) {
        PathsFixture f;
        f.view->selectGraphics({f.p1, f.p2});
        runAsOneStep(f, viewCommand(&GroupCommands::groupGraphicsAction));
        // Works on the group that the previous command left selected.
        runAsOneStep(f, command);
        EXPECT_EQ(f.layerGraphics(), (Graphics{f.ref("a"), f.p1, f.p2, f.ref("d")}));
        EXPECT_EQ(f.document->undoManager()->undoActionName(), name);
    }
}

TEST(GroupCommands, BlendIsOfferedLikeJoinAndOnlyWhileBlendsCanBeMade) {
    PathsFixture f;
    struct Case {
        const char* name;
        Graphics selection;
        bool offered;
    };
    const Case cases[] = {
        {"two paths", {f.p1, f.p2}, true},
        {"a plain shape among the paths", {f.p1, f.p2, f.ref("a")}, false},
        {"one path", {f.p1}, false},
    };
    for (const Case& c : cases) {
        f.view->clearSelection();
        f.view->selectGraphics(c.selection);
        // Asked before a maker exists in this pass. The one from the previous pass is gone, as its
        // scope ended with the loop body and reset the hook.
        EXPECT_FALSE(GroupCommands::canEnableBlend(*f.view)) << c.name << ": no blend maker installed";
        BlendMakerScope blends;
        EXPECT_EQ(GroupCommands::canEnableBlend(*f.view), c.offered) << c.name;
        // With a maker installed, Blend must agree with Join for each selection in the table, so a
        // change to one condition has to be made to the other.
        EXPECT_EQ(GroupCommands::canEnableBlend(*f.view), GroupCommands::canEnableJoinOrBlend(*f.view))
            << c.name;
    }
    // The blend starts with its second member tickled.
    BlendMakerScope blends;
    f.view->clearSelection();
    f.view->selectGraphics({f.p1, f.p2});
    runAsOneStep(f, viewCommand(&GroupCommands::blendGraphicsAction));
    ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
    // Members are counted from zero, so 1 stands for p2, the upper of the two paths.
    EXPECT_EQ(platform::refCast<VLDGroup>(f.view->selectedGraphics().front())->lastTickledMember(), 1u);
}

// With the real blend kind: Blend makes one blend with a record per path, undo and Unblend give the paths
// back to the layer.
TEST(GroupCommands, BlendThenUndoOrUnblendRestoresThePaths) {
    const BlendMakerOf<VLDBlend> blends;
    for (const bool unblend : {false, true}) {
        SCOPED_TRACE(unblend ? "unblend" : "undo");
        PathsFixture f;
        const Graphics before = f.layerGraphics();
        // The same mix of paths and a plain shape for which canEnableBlend answers false. The
        // command is run directly here, and does not refuse but leaves the plain shape out.
        f.view->selectGraphics({f.p1, f.p2, f.ref("a")});
        runAsOneStep(f, viewCommand(&GroupCommands::blendGraphicsAction));
        ASSERT_EQ(f.layerGraphics().size(), 3u) << "the plain shape stays out";
        const auto blend = platform::refCast<VLDBlend>(f.view->selectedGraphics().front());
        ASSERT_TRUE(blend);
        EXPECT_EQ(blend->groupArray(), (Graphics{f.p1, f.p2}));
        EXPECT_EQ(blend->blendSpec()->blendSpecRecs().size(), 2u);
        EXPECT_EQ(blend->lastTickledMember(), 1u);
        EXPECT_EQ(f.document->undoManager()->undoActionName(), "Blend");
        // Two ways back to the same list: Unblend is a further step that records its own name,
        // while undo takes the Blend step away.
        if (unblend) {
            runAsOneStep(f, viewCommand(&GroupCommands::unblendGraphicsAction));
            EXPECT_EQ(f.layerGraphics(), before);
            EXPECT_EQ(f.document->undoManager()->undoActionName(), "Unblend");
        } else {
            ASSERT_TRUE(f.document->undoManager()->undo());
            EXPECT_EQ(f.layerGraphics(), before);
        }
    }
}

TEST(GroupCommands, GroupingAcrossLayersLandsOnTheTopmostGraphicsLayerAtItsBottom) {
    // Layer A lies above layer B; B is active.
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateOn, {"a1", "a2"}),
                     namedLayer("B", VLDLayer::kLayerStateActive, {"b1", "b2"})});
    f.edit();
    VLDLayer* a = f.document->layers()[0].get();
    VLDLayer* b = f.document->layers()[1].get();
    // Grouping across two layers has to work on both, so the layer states are recorded to prove
    // that undo leaves them as they were.
    const platform::PlistArray states = VLDDocument::recordLayerStates(f.document->layers());
    const Graphics beforeA = a->layerGraphics(), beforeB = b->layerGraphics();
    f.view->selectGraphics({f.ref("b2"), f.ref("a1")});
    runAsOneStep(f, viewCommand(&GroupCommands::groupGraphicsAction));

    // a1, the key graphic, lay at the bottom of A: the group goes there.
    ASSERT_EQ(a->layerGraphics().size(), 2u);
    auto* group = dynamic_cast<VLDGroup*>(a->layerGraphics()[0].get());
    ASSERT_NE(group, nullptr);
    // Members run from bottom to top across the layers. B lies below A, so b2 comes before a1
    // although a1 decides where the group goes.
    EXPECT_EQ(group->groupArray(), (Graphics{f.ref("b2"), f.ref("a1")}));
    EXPECT_EQ(b->layerGraphics(), Graphics{f.ref("b1")});
    // The group landed on A, yet B has to be the active layer still, both now and after the undo.
    EXPECT_EQ(f.document->activeLayer(), b);

    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(a->layerGraphics(), beforeA);
    EXPECT_EQ(b->layerGraphics(), beforeB);
    EXPECT_EQ(f.document->activeLayer(), b);
    EXPECT_EQ(VLDDocument::recordLayerStates(f.document->layers()), states);
}

TEST(GroupCommands, UngroupingTwoGroupsAndAPlainGraphicSelectsEveryResult) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "b", "c", "d", "e"})});
    f.edit();
    f.view->selectGraphics({f.ref("a"), f.ref("b")});
    runAsOneStep(f, viewCommand(&GroupCommands::groupGraphicsAction));
    // After Group the selection holds the new group alone, so its front is that group.
    const Ref<VLDGraphic> first = f.view->selectedGraphics().front();
    // Needed because selecting adds: with the first group still selected, the second grouping
    // would swallow it.
    f.view->clearSelection();
    f.view->selectGraphics({f.ref("c"), f.ref("d")});
    runAsOneStep(f, viewCommand(&GroupCommands::groupGraphicsAction));
    const Ref<VLDGraphic> second = f.view->selectedGraphics().front();
    f.view->clearSelection();
    f.view->selectGraphics({first, second, f.ref("e")});
    runAsOneStep(f, viewCommand(&GroupCommands::unGroupGraphicsAction));

    // A copy, sorted by tag, so that the test checks which graphics are selected and does not
    // depend on their order. The plain graphic e must stay selected beside the four former
    // members.
    Graphics selected = f.view->selectedGraphics();
    const auto byTag = [](const Ref<VLDGraphic>& x, const Ref<VLDGraphic>& y) {
        return x->graphicTagString() < y->graphicTagString();
    };
    std::sort(selected.begin(), selected.end(), byTag);
    EXPECT_EQ(selected, (Graphics{f.ref("a"), f.ref("b"), f.ref("c"), f.ref("d"), f.ref("e")}));
    EXPECT_EQ(f.document->activeLayer()->layerGraphics().size(), 5u);
}

TEST(GroupCommands, UngroupingGroupsOnSeveralLayersUngroupsEachOnItsLayer) {
    // Layer A lies above layer B; B is active, and graphics of every layer can be selected.
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateOn, {"a1", "a2", "a3"}),
                     namedLayer("B", VLDLayer::kLayerStateActive, {"b1", "b2", "b3"})});
    f.edit();
    f.document->setLayerSelect(kLayerSelectSelectAll);
    VLDLayer* a = f.document->layers()[0].get();
    VLDLayer* b = f.document->layers()[1].get();
    Graphics groups;
    // Gives one group per layer, in this order: groups[0] lies on A and groups[1] on B.
    for (const auto& [first, second] : {std::pair{"a1", "a2"}, std::pair{"b1", "b2"}}) {
        f.view->clearSelection();
        f.view->selectGraphics({f.ref(first), f.ref(second)});
        runAsOneStep(f, viewCommand(&GroupCommands::groupGraphicsAction));
        groups.push_back(f.view->selectedGraphics().front());
    }
    f.view->clearSelection();
    // The group on the other layer first: ungrouping it switches layers while the selection is walked.
    f.view->selectGraphics({groups[0], groups[1], f.ref("a3"), f.ref("b3")});
    runAsOneStep(f, viewCommand(&GroupCommands::unGroupGraphicsAction));

    EXPECT_EQ(a->layerGraphics().size(), 3u);
    EXPECT_EQ(b->layerGraphics().size(), 3u);
    // Two members from each of the two groups and the plain a3 and b3 make six.
    EXPECT_EQ(f.view->selectedGraphics().size(), 6u);
    // The command may change layers on its way, but must end with the layer active that was active
    // before.
    EXPECT_EQ(f.document->activeLayer(), b);
}

TEST(GroupCommands, ManyGroupsOnTwoLayersGiveWayToTheirMembersInPlaceWithUndoAndRedo) {
    // Each layer: a plain graphic, two groups with a plain graphic between them, and one on top.
    CanvasFixture f(
        {namedLayer("A", VLDLayer::kLayerStateOn, {"a0", "a1", "a2", "a3", "a4", "a5", "a6"}),
         namedLayer("B", VLDLayer::kLayerStateActive, {"b0", "b1", "b2", "b3", "b4", "b5", "b6"})});
    f.edit();
    f.document->setLayerSelect(kLayerSelectSelectAll);
    Graphics selection;
    // Takes each layer from seven graphics to five, for example a0, group, a3, group, a6. With two
    // groups on one layer, putting the members of one back shifts the place of the other.
    for (const auto& [first, second] :
         {std::pair{"a1", "a2"}, std::pair{"a4", "a5"}, std::pair{"b1", "b2"}, std::pair{"b4", "b5"}}) {
        f.view->clearSelection();
        f.view->selectGraphics({f.ref(first), f.ref(second)});
        runAsOneStep(f, viewCommand(&GroupCommands::groupGraphicsAction));
        selection.push_back(f.view->selectedGraphics().front());
    }
    selection.push_back(f.ref("b3"));
    // Copies of both layers' lists while the groups exist, for the checks after each undo.
    const std::vector<Graphics> grouped{f.document->layers()[0]->layerGraphics(),
                                        f.document->layers()[1]->layerGraphics()};
    // Compares each layer's list and also the index each graphic reports, so a right order with
    // outdated indices fails too.
    const auto expectLayers = [&f](const std::vector<Graphics>& lists, const char* when) {
        for (std::size_t l = 0; l < lists.size(); ++l) {
            const VLDLayer& layer = *f.document->layers()[l];
            EXPECT_EQ(layer.layerGraphics(), lists[l]) << when << ", layer " << l;
            for (std::size_t i = 0; i < layer.layerGraphics().size(); ++i)
                EXPECT_EQ(layer.layerGraphics()[i]->graphicLayerIndex(), i) << when << ", layer " << l;
        }
    };
    // The expected lists can be built while the graphics are still inside their groups, because
    // looking up a tag also finds members.
    std::vector<Graphics> ungrouped(2);
    for (const char* name : {"a0", "a1", "a2", "a3", "a4", "a5", "a6"})
        ungrouped[0].push_back(f.ref(name));
    for (const char* name : {"b0", "b1", "b2", "b3", "b4", "b5", "b6"})
        ungrouped[1].push_back(f.ref(name));

    f.view->clearSelection();
    f.view->selectGraphics(selection);
    runAsOneStep(f, viewCommand(&GroupCommands::unGroupGraphicsAction));
    expectLayers(ungrouped, "ungrouped");
    // Four groups of two members each, and the plain b3, make nine.
    EXPECT_EQ(f.view->selectedGraphics().size(), 9u);
    platform::UndoManager& undo = *f.document->undoManager();
    // The second round undoes a state that redo produced and not the command itself, so it shows
    // whether redo records enough to be undone again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(undo.undo());
        expectLayers(grouped, "undone");
        ASSERT_TRUE(undo.redo());
        expectLayers(ungrouped, "redone");
    }
}

TEST(GroupCommands, APivotGroupIsAppliedThroughTheFreeTransformNeverUngrouped) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "b", "c"})});
    f.edit();
    // Takes the place of the free transform: it changes nothing, but counts the calls and keeps
    // the selection as it stood at the moment of the last call.
    struct Applier : FreeTransformApplyHooks {
        int applied = 0;
        Graphics appliedTo;
        void applyFreeTransform(VLDDocumentView& view, AppliedFreeTransforms*) override {
            ++applied;
            appliedTo = view.selectedGraphics();
        }
    } applier;
    const int& applied = applier.applied;
    const Graphics& appliedTo = applier.appliedTo;
    installFreeTransformApplyHooks(&applier);
    const Ref<VLDGraphic> pivot = platform::make<VLDPivotInteractive>();
    Graphics added;
    platform::refCast<VLDGroup>(pivot)->groupAddGraphic(f.ref("a"), &added);
    // The graphic is now a member of the pivot group, so it has to leave the layer, or it would be
    // in both places. The pivot group then takes its index 0, which gives pivot, b, c.
    f.document->removeGraphic(f.ref("a"));
    f.document->insertGraphic(pivot, 0);
    f.view->selectGraphics({pivot});

    // Alone: applied, and nothing is taken apart.
    runAsOneStep(f, viewCommand(&GroupCommands::unGroupGraphicsAction));
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(pivot->graphicLayerIndex(), 0u);

    // Beside a plain group: the group is dissolved, the pivot group applied on its own.
    f.view->clearSelection();
    f.view->selectGraphics({f.ref("b"), f.ref("c")});
    runAsOneStep(f, viewCommand(&GroupCommands::groupGraphicsAction));
    const Ref<VLDGraphic> group = f.view->selectedGraphics().front();
    // Adds to the selection, which still holds the new group, so Ungroup meets a plain group and a
    // pivot group together.
    f.view->selectGraphics({pivot});
    runAsOneStep(f, viewCommand(&GroupCommands::unGroupGraphicsAction));
    EXPECT_EQ(applied, 2);
    // Both groups were selected when the command began, but at the time of the call the selection
    // must hold the pivot group alone, or the transform would reach the other graphics as well.
    EXPECT_EQ(appliedTo, Graphics{pivot});
    // A graphic that has left its layer reports null, which shows that the plain group was taken
    // apart while the pivot group stayed.
    EXPECT_EQ(group->graphicLayer(), nullptr);
    EXPECT_NE(pivot->graphicLayer(), nullptr);
    EXPECT_EQ(f.view->selectedGraphics().size(), 3u) << "the pivot group and the members";
    // The applier is a local object, so the hook must be cleared before the function returns;
    // otherwise the installed pointer would outlive it.
    installFreeTransformApplyHooks(nullptr);
}
