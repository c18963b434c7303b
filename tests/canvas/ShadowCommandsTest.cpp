// Inserting at a key index, aligning shadow angles and separating shadows into graphics of their own.

#include "canvas/commands/ShadowCommands.h"
#include "canvas/CanvasFakes.h"
#include "document/LayerShape.h"

#include "attributes/VLDShadow.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <map>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// Copies the tags out in list order, so an expectation can compare a layer's contents with plain
// strings and a failure prints readable names.
std::vector<std::string> tagsOf(const Graphics& graphics) {
    std::vector<std::string> tags;
    for (const Ref<VLDGraphic>& graphic : graphics)
        tags.push_back(graphic->graphicTagString());
    return tags;
}

// Clearing the history first drops the undo steps left by setting up the document. The command
// then runs inside one group, so a single undo() must take back all it registered, and canUndo()
// afterwards tells whether it registered anything at all.
void runCommand(CanvasFixture& f, const std::function<void()>& command) {
    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();
    undo.beginUndoGrouping();
    command();
    undo.endUndoGrouping();
}

// A closed square path with a shadow of the given method turned to angle degrees.
Ref<VLDBezier> shadowedSquare(const std::string& tag, std::int32_t method, double degrees) {
    // The shared default shadow is left alone: the changes go into a mutable shadow made from it,
    // and the path receives an immutable one made from that.
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(10, 10, 50, 50)));
    path->setGraphicTagString(tag);
    Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    shadow->setShadowMethod(method);
    shadow->setShadowAngleDegrees(degrees);
    path->setGraphicShadow(VLDShadow::withShadow(*shadow));
    return path;
}

// A text area whose shadow is on or off with the given method.
Ref<VLDGraphic> shadowedText(std::int32_t method, bool on) {
    // Takes no tag, since the tests find the text again through the reference that is returned.
    const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("Shadow", 100);
    Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(on);
    shadow->setShadowMethod(method);
    text->setGraphicShadow(VLDShadow::withShadow(*shadow));
    return text;
}

// Reads the angle through the graphic each time, so it sees a shadow that a command or an undo has
// replaced.
double angleOf(const VLDGraphic& graphic) {
    return graphic.graphicShadow()->shadowAngleDegrees();
}

} // namespace

TEST(InsertAtKeyIndex, KeepsTheListOrderFromTheKeyIndexAndLeavesTheActiveLayer) {
    // Top is active and Base is not, so inserting into Base shows that the given layer decides
    // where the graphics go, not the active one.
    CanvasFixture f({namedLayer("Top", VLDLayer::kLayerStateActive, {"t"}),
                     namedLayer("Base", VLDLayer::kLayerStateOn, {"p", "q", "r"})});
    VLDLayer* base = f.document->layerWithName("Base");
    VLDLayer* active = f.document->activeLayer();
    ASSERT_NE(base, active);
    const Graphics added{layerShape(platform::makeRect(0, 0, 5, 5), "a"),
                         layerShape(platform::makeRect(0, 0, 5, 5), "b"),
                         layerShape(platform::makeRect(0, 0, 5, 5), "c")};
    // Key index 2 in p, q, r is the place of r, so the list becomes p, q, a, b, c, r: the new
    // graphics take indexes 2 to 4 and r moves to 5.
    runCommand(f, [&] { f.view->insertGraphics(added, 2, base); });

    const Graphics& now = base->layerGraphics();
    ASSERT_EQ(now.size(), 6u);
    // Compares the references rather than the tags, because inserting a graphic may rename its
    // tag.
    EXPECT_EQ((Graphics{now[2], now[3], now[4]}), added);
    EXPECT_EQ(tagsOf({now[0], now[1], now[5]}), (std::vector<std::string>{"p", "q", "r"}));
    EXPECT_EQ(f.document->activeLayer(), active);
    EXPECT_TRUE(f.view->selectedGraphics().empty());
    // One undo has to remove all three graphics, as they were inserted within one group.
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(tagsOf(base->layerGraphics()), (std::vector<std::string>{"p", "q", "r"}));
    EXPECT_EQ(f.document->activeLayer(), active);
}

TEST(ShadowCommands, AlignGivesEveryOtherSelectedGraphicTheFirstAngleInOneUndoStep) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
    // Three different angles, so a graphic that was skipped or took its angle from the wrong
    // neighbour shows up in the result.
    const Graphics paths{shadowedSquare("x", kShadowMethodVector, 10),
                         shadowedSquare("y", kShadowMethodVector, 20),
                         shadowedSquare("z", kShadowMethodVector, 30)};
    // Index 99 lies past the end of the list, which makes each insertion an append: x, y and z
    // keep this order.
    for (const Ref<VLDGraphic>& path : paths)
        f.document->insertGraphic(path, 99);
    f.edit();

    // With one graphic selected the command is not offered. It is run all the same, to show that
    // it then registers no undo step.
    f.view->selectGraphics({paths[0]});
    EXPECT_FALSE(ShadowCommands::canAlignShadowAngles(*f.view));
    runCommand(f, [&] { ShadowCommands(*f.view).alignShadowAngles(); });
    EXPECT_FALSE(f.document->undoManager()->canUndo()) << "one graphic: nothing to align";

    // The first graphic of the selection gives the angle, so y and z should go from 20 and 30 to
    // the 10 of x.
    f.view->selectGraphics(paths);
    EXPECT_TRUE(ShadowCommands::canAlignShadowAngles(*f.view));
    runCommand(f, [&] { ShadowCommands(*f.view).alignShadowAngles(); });
    EXPECT_EQ(angleOf(*paths[1]), 10);
    EXPECT_EQ(angleOf(*paths[2]), 10);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Align Shadow Angles");
    // A single undo must bring back both angles, each to its own former value, and redo must apply
    // the common angle again.
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(angleOf(*paths[1]), 20);
    EXPECT_EQ(angleOf(*paths[2]), 30);
    ASSERT_TRUE(f.document->undoManager()->redo());
    EXPECT_EQ(angleOf(*paths[2]), 10);
}

TEST(ShadowCommands, SeparateEffectsPutsTheShadowDirectlyBelowItsGraphicOnItsOwnLayer) {
    // The layer that will hold the shadowed square is not the active one, so a shadow put on the
    // active layer by mistake would be noticed.
    CanvasFixture f({namedLayer("Top", VLDLayer::kLayerStateActive, {"t"}),
                     namedLayer("Base", VLDLayer::kLayerStateOn, {"p", "q"})});
    VLDLayer* base = f.document->layerWithName("Base");
    VLDLayer* active = f.document->activeLayer();
    const Ref<VLDBezier> square = shadowedSquare("s", kShadowMethodVector, 270);
    // insertGraphic takes no layer, so Base is made active just for this call. At index 1 the
    // square gives p, s, q. Top is made active again before the command runs.
    f.document->setActiveLayer(base);
    f.document->insertGraphic(square, 1);
    f.document->setActiveLayer(active);
    f.edit();

    f.view->selectGraphics({f.ref("t")});
    EXPECT_FALSE(ShadowCommands::allSelectedCanSeparateEffects(*f.view)) << "no shadow";
    // This square is not inserted anywhere; its shadow is asked directly whether it can be
    // separated.
    const Ref<VLDBezier> bitmapShadowed = shadowedSquare("b", 1022, 270);
    EXPECT_FALSE(bitmapShadowed->graphicShadow()->shadowCanSeparateEffects());

    // Drops t from the selection, because one graphic without a usable shadow is enough to
    // withhold the command.
    f.view->clearSelection();
    f.view->selectGraphics({square});
    ASSERT_TRUE(ShadowCommands::allSelectedCanSeparateEffects(*f.view));
    runCommand(f, [&] { ShadowCommands(*f.view).separateEffects(); });
    // The list p, s, q should now be p, shadow, s, q. A lower index lies further below, so the
    // shadow at 1 is directly under the square at 2.
    const Graphics& onBase = base->layerGraphics();
    ASSERT_EQ(onBase.size(), 4u);
    EXPECT_EQ(onBase[2].get(), square.get()) << "the path stays above its shadow";
    // The separated shadow is a path graphic of its own, not an attribute of the square.
    EXPECT_NE(dynamic_cast<VLDBezier*>(onBase[1].get()), nullptr);
    EXPECT_TRUE(square->shadowIsOn()) << "the graphic keeps its own shadow";
    // The command leaves nothing selected, neither the square nor the new shadow, and does not
    // switch to the layer it changed.
    EXPECT_TRUE(f.view->selectedGraphics().empty());
    EXPECT_EQ(f.document->activeLayer(), active);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Separate Effects");

    // Undo removes the shadow, which brings the square back to index 1 in a list of three.
    ASSERT_TRUE(f.document->undoManager()->undo());
    ASSERT_EQ(base->layerGraphics().size(), 3u);
    EXPECT_EQ(base->layerGraphics()[1].get(), square.get());
}

// Shadowed graphics scattered over two layers: each shadow goes in directly below its own graphic, the
// other graphics keeping their order, and one undo takes every shadow out again.
TEST(ShadowCommands, SeparateEffectsOfManyGraphicsPutsEachShadowBelowItsGraphic) {
    // With the squares inserted below, Top holds t, s1, u and Base holds s2, p, s3, q. This covers
    // a graphic at the very bottom of a layer as well as graphics between others.
    CanvasFixture f({namedLayer("Top", VLDLayer::kLayerStateActive, {"t", "u"}),
                     namedLayer("Base", VLDLayer::kLayerStateOn, {"p", "q"})});
    VLDLayer& top = *f.document->layerWithName("Top");
    VLDLayer& base = *f.document->layerWithName("Base");
    const Graphics squares = {shadowedSquare("s1", kShadowMethodVector, 270),
                              shadowedSquare("s2", kShadowMethodVector, 270),
                              shadowedSquare("s3", kShadowMethodVector, 90)};
    // These calls go to a layer directly, so the active layer need not be switched for each one.
    // The loop that follows gives the squares their document.
    top.preparedInsertGraphic(squares[0], 1);
    base.preparedInsertGraphic(squares[1], 0);
    base.preparedInsertGraphic(squares[2], 2);
    for (const Ref<VLDGraphic>& square : squares)
        square->setGraphicDocument(f.document.get());
    f.edit();
    // Copies both lists, so they still hold the old contents after the command has changed the
    // layers.
    const std::vector<Graphics> before = {top.layerGraphics(), base.layerGraphics()};
    f.view->selectGraphics(squares);
    runCommand(f, [&] { ShadowCommands(*f.view).separateEffects(); });

    // Each inserted shadow moves the graphics above it up by one, so the index stored in every
    // graphic must again match its place in the list.
    for (const VLDLayer* layer : {&top, &base}) {
        const Graphics& list = layer->layerGraphics();
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i]->graphicLayerIndex(), i);
    }
    // Top is now t, shadow, s1, u. Leaving out index 1 must give the old list exactly.
    ASSERT_EQ(top.layerGraphics().size(), 4u);
    EXPECT_EQ(top.layerGraphics()[2], squares[0]);
    EXPECT_EQ((Graphics{top.layerGraphics()[0], top.layerGraphics()[2], top.layerGraphics()[3]}), before[0]);
    // Base is now shadow, s2, p, shadow, s3, q. The second shadow lands at 3 rather than 2 because
    // the first has already pushed everything up by one.
    ASSERT_EQ(base.layerGraphics().size(), 6u);
    EXPECT_EQ(base.layerGraphics()[1], squares[1]);
    EXPECT_EQ(base.layerGraphics()[4], squares[2]);
    EXPECT_EQ((Graphics{base.layerGraphics()[1], base.layerGraphics()[2], base.layerGraphics()[4],
                        base.layerGraphics()[5]}),
              before[1]);
    for (const std::size_t shadow : {0, 3})
        EXPECT_NE(dynamic_cast<VLDBezier*>(base.layerGraphics()[shadow].get()), nullptr);

    // The undo covers both layers at once, and the saved lists show that contents and order are
    // back as they were.
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ((std::vector<Graphics>{top.layerGraphics(), base.layerGraphics()}), before);
}

TEST(ShadowCommands, SeparateEffectsIsOfferedOnlyWhenEverySelectedShadowIsOnAndVector) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"plain"})});
    // The helper turns the shadow on, so it is switched off afterwards through a mutable copy,
    // leaving the vector method as it was.
    Ref<VLDBezier> vectorOff = shadowedSquare("vectorOff", kShadowMethodVector, 270);
    {
        Ref<VLDMutableShadow> off = VLDMutableShadow::withShadow(*vectorOff->graphicShadow());
        off->setShadowOn(false);
        vectorOff->setGraphicShadow(VLDShadow::withShadow(*off));
    }
    // Inserting renames tags, so the cases name the graphics through this table.
    const std::map<std::string, Ref<VLDGraphic>> made{
        {"vectorPath", shadowedSquare("", kShadowMethodVector, 270)},
        {"bitmapPath", shadowedSquare("", kShadowMethodBitmap, 270)},
        {"vectorOff", vectorOff},
        {"vectorText", shadowedText(kShadowMethodVector, true)},
        {"bitmapText", shadowedText(kShadowMethodBitmap, true)},
        {"offText", shadowedText(kShadowMethodVector, false)}};
    // A map runs in name order, so the stacking follows the alphabet. That does not matter here,
    // as the cases look graphics up by name.
    for (const auto& [name, graphic] : made)
        f.document->insertGraphic(graphic, 99);
    f.edit();

    struct Case {
        std::vector<std::string> selection;
        bool offered;
    };
    // An empty selection is refused. In the mixed selections one unsuitable graphic is enough to
    // refuse the whole, whichever place it has.
    const Case cases[] = {
        {{}, false},
        {{"plain"}, false},
        {{"vectorPath"}, true},
        {{"bitmapPath"}, false},
        {{"vectorOff"}, false},
        // A text's shadow is judged like any other: the method decides, not the kind of graphic.
        {{"vectorText"}, true},
        {{"bitmapText"}, false},
        {{"offText"}, false},
        {{"vectorPath", "vectorText"}, true},
        {{"vectorPath", "bitmapText"}, false},
        {{"vectorText", "plain"}, false},
    };
    for (const Case& c : cases) {
        f.view->clearSelection();
        Graphics chosen;
        // Names in the table give the graphic made above; another name, here "plain", is looked up
        // among the fixture's own graphics.
        for (const std::string& name : c.selection)
            chosen.push_back(made.count(name) ? made.at(name) : f.ref(name));
        f.view->selectGraphics(chosen);
        EXPECT_EQ(ShadowCommands::allSelectedCanSeparateEffects(*f.view), c.offered)
            << ::testing::PrintToString(c.selection);
    }
}

TEST(ShadowCommands, SeparatingATextWithAVectorShadowAddsNothingAndKeepsItsShadow) {
    // The layer will hold p, text, square, with the text directly below the square.
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"p"})});
    const Ref<VLDGraphic> text = shadowedText(kShadowMethodVector, true);
    const Ref<VLDBezier> square = shadowedSquare("square", kShadowMethodVector, 270);
    f.document->insertGraphic(text, 99);
    f.document->insertGraphic(square, 99);
    f.edit();

    // The command is offered for this pair although it makes no separate shadow for the text, so
    // being offered does not promise a new graphic for each one selected.
    f.view->selectGraphics({text, square});
    ASSERT_TRUE(ShadowCommands::allSelectedCanSeparateEffects(*f.view));
    runCommand(f, [&] { ShadowCommands(*f.view).separateEffects(); });
    const Graphics& now = f.document->activeLayer()->layerGraphics();
    // Three graphics and one shadow make p, text, shadow, square. Nothing stands between p and the
    // text, where a shadow of the text would have gone.
    ASSERT_EQ(now.size(), 4u) << "only the square's shadow is added";
    EXPECT_EQ(now[1].get(), text.get());
    EXPECT_NE(dynamic_cast<VLDBezier*>(now[2].get()), nullptr);
    EXPECT_EQ(now[3].get(), square.get());
    EXPECT_TRUE(text->shadowIsOn());
    EXPECT_TRUE(f.view->selectedGraphics().empty());
    // Undo has one graphic to remove, and the text and the square return to indexes 1 and 2.
    ASSERT_TRUE(f.document->undoManager()->undo());
    const Graphics& restored = f.document->activeLayer()->layerGraphics();
    ASSERT_EQ(restored.size(), 3u);
    EXPECT_EQ(restored[1].get(), text.get());
    EXPECT_EQ(restored[2].get(), square.get());
}
