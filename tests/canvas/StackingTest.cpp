// The painting-order commands: where the selected graphics end, the undo step they leave, and the menu
// state they leave behind.

#include "MenuStateFixture.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/commands/StackingCommands.h"
#include "canvas/commands/ViewCommand.h"
#include "document/LayerSelectModes.h"
#include "document/LayerShape.h"

#include "preferences/VLDMenuTags.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

using StackingCommand = std::function<void(VLDDocumentView&)>;

// One row of the table: the tags from bottom to top, the tags in the order they are selected, and
// the order expected afterwards as layerOrder prints it. An empty undoName means the step is
// expected to carry no title, not that there is no step.
struct StackingCase {
    const char* name;
    std::vector<std::string> layer;
    std::vector<std::string> selection;
    StackingCommand command;
    const char* expected;
    const char* undoName;
};

// Builds an active layer whose graphics sit side by side at x = 0, 10, 20 and so on. Adding them
// in the order of tags makes the first tag the bottom of the painting order, which the expected
// strings rely on.
Ref<VLDLayer> layerOf(const std::vector<std::string>& tags) {
    Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive);
    double x = 0;
    for (const std::string& tag : tags) {
        layer->addGraphic(layerShape(platform::makeRect(x, 0, 10, 10), tag));
        x += 10;
    }
    return layer;
}

} // namespace

TEST(Stacking, EachCommandLeavesTheSelectionWhereItBelongsAsOneUndoStep) {
    const std::vector<std::string> four{"a", "b", "c", "d"};
    const std::vector<std::string> five{"s0", "u1", "s2", "u3", "s4"};
    const std::vector<std::string> spread{"s0", "s2", "s4"};
    // In the selection rows one selected graphic keeps its ground and the others are sent next to
    // it one by one, from the bottom up. For forward, s0 lands just above s4, then s2 lands just
    // above s4 and so below s0, giving "s4 s2 s0". For back, s2 and then s4 go just above s0,
    // giving "s0 s4 s2". For front both go just below s4, which keeps them in order.
    const StackingCase cases[] = {
        {"front of the two bottom",
         four,
         {"a", "b"},
         viewCommand(&StackingCommands::sendToFront),
         "c d a b",
         "Send To Front"},
        {"back of the two top",
         four,
         {"d", "c"},
         viewCommand(&StackingCommands::sendToBack),
         "c d a b",
         "Send To Back"},
        {"forward of the two top swaps them",
         four,
         {"c", "d"},
         viewCommand(&StackingCommands::sendForward),
         "a b d c",
         "Send Forward"},
        {"forward steps each over its neighbour",
         four,
         {"a", "c"},
         viewCommand(&StackingCommands::sendForward),
         "b a d c",
         "Send Forward"},
        {"backward at the bottom",
         four,
         {"a"},
         viewCommand(&StackingCommands::sendBackward),
         "a b c d",
         "Send Backward"},
        {"backward of two",
         four,
         {"b", "d"},
         viewCommand(&StackingCommands::sendBackward),
         "b a d c",
         "Send Backward"},
        {"selection front", five, spread, viewCommand(&StackingCommands::sendSelectionFront),
         "u1 u3 s0 s2 s4", "Send Selection Front"},
        {"selection back", five, spread, viewCommand(&StackingCommands::sendSelectionBack), "s0 s4 s2 u1 u3",
         "Send Selection Back"},
        {"selection forward", five, spread, viewCommand(&StackingCommands::sendSelectionForward),
         "u1 u3 s4 s2 s0", "Send Selection Forward"},
        {"selection backward", five, spread, viewCommand(&StackingCommands::sendSelectionBackward),
         "s2 s4 s0 u1 u3", "Send Selection Backward"},
        {"reverse of four swaps the pairs", four, four, viewCommand(&StackingCommands::sendReverseOrder),
         "d c b a", ""},
        {"reverse of three keeps the middle", five, spread, viewCommand(&StackingCommands::sendReverseOrder),
         "s4 u1 s2 u3 s0", ""},
    };
    // Each row gets its own fixture, so neither the order nor the undo stack of one row reaches
    // the next.
    for (const StackingCase& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasFixture f({layerOf(c.layer)});
        VLDLayer& layer = *f.document->activeLayer();
        const std::string before = layerOrder(layer);
        f.view->clearSelection();
        for (const std::string& tag : c.selection)
            f.view->selectGraphic(f.ref(tag));
        // A command that moves nothing may still leave a named step: backward at the bottom keeps
        // "a b c d" and yet expects "Send Backward".
        EXPECT_EQ(runAsUndoStep(f, [&] { c.command(*f.view.get()); }), c.undoName);
        EXPECT_EQ(layerOrder(layer), c.expected);
        // The index a graphic reports for itself has to agree with its position in the layer's
        // list after the move, for moved graphics and for those that were shifted by it.
        for (std::size_t i = 0; i < layer.layerGraphics().size(); ++i)
            EXPECT_EQ(layer.layerGraphics()[i]->graphicLayerIndex(), i);
        // A single undo has to bring back the whole order. This holds for the reverse rows too,
        // whose step has an empty name.
        f.document->undoManager()->undo();
        EXPECT_EQ(layerOrder(layer), before);
    }
}

// The four commands can share one fixture because none of them may change anything: with one
// graphic there is no second one to gather, so the order stays "a b c" and the undo stack stays
// empty throughout.
TEST(Stacking, SelectionRelativeCommandsNeedTwoGraphicsAndLeaveNoStepWithOne) {
    CanvasFixture f({layerOf({"a", "b", "c"})});
    selectTags(f, {"a"});
    for (const StackingCommand& command : {viewCommand(&StackingCommands::sendSelectionFront),
                                           viewCommand(&StackingCommands::sendSelectionBack),
                                           viewCommand(&StackingCommands::sendSelectionForward),
                                           viewCommand(&StackingCommands::sendSelectionBackward)}) {
        EXPECT_EQ(runAsUndoStep(f, [&] { command(*f.view.get()); }), "");
        EXPECT_FALSE(f.document->undoManager()->canUndo());
        EXPECT_EQ(layerOrder(*f.document->activeLayer()), "a b c");
    }
}

// Front and forward are bounded by the graphic's own layer: counted on the active layer, graphics of a
// larger inactive layer stopped in its middle.
TEST(Stacking, FrontAndForwardCountTheGraphicsOwnLayerNotTheActiveOne) {
    // The active layer holds 2 graphics and the other one 5, so a limit taken from the wrong layer
    // shows up as a wrong place in Big.
    CanvasFixture f({taggedLayer("Small", VLDLayer::kLayerStateActive, 2, "s"),
                     taggedLayer("Big", VLDLayer::kLayerStateOn, 5, "b")});
    VLDLayer& big = *f.document->layerWithName("Big");
    selectTags(f, {"b0"});
    StackingCommands(*f.view).sendToFront();
    EXPECT_EQ(layerOrder(big), "b1 b2 b3 b4 b0");
    // After the first command b1 is the bottom graphic of Big. One step forward takes it over b2
    // and no further, giving "b2 b1 b3 b4 b0".
    selectTags(f, {"b1"});
    StackingCommands(*f.view).sendForward();
    EXPECT_EQ(layerOrder(big), "b2 b1 b3 b4 b0");
    EXPECT_EQ(layerOrder(*f.document->layerWithName("Small")), "s0 s1");
}

// The selection in painting order runs from the bottom layer up, so the graphics of other layers than the
// key's move before the top one's layer changes and after the bottom one's has: each reads the key's place
// as it stands then, and the bottom one's place is taken as it is when it tops its layer.
TEST(Stacking, SelectionRelativeCommandsReadTheKeysPlaceAsEachSendComesAcrossLayers) {
    // The selection is an initializer_list, which refers to its strings without owning them. They
    // live as long as the cases array because the braces initialise it directly; a Case returned
    // from a function would be left with dangling strings.
    struct Case {
        const char* name;
        std::initializer_list<std::string> selection;
        StackingCommand command;
        const char* top;
        const char* bottom;
    };
    // In the last row l2 is the key at place 2. Sending l4 below it gives "l0 l1 l4 l2 l3" and
    // moves the key to place 3, so t5 and then t6 go to place 3 of Top, giving "t0 t1 t2 t6 t5 t3
    // t4". In the second row the key l4 is at place 4, the top of its layer, and t1 and t3 go to
    // place 4 rather than 5.
    const Case cases[] = {
        {"forward, before the top one's layer gathers above it",
         {"l1", "l3", "t0", "t2", "t4"},
         viewCommand(&StackingCommands::sendSelectionForward),
         "t1 t3 t4 t2 t0 t5 t6",
         "l0 l2 l4 l1 l3"},
        {"back, from the top of the bottom one's layer",
         {"l4", "t1", "t3"},
         viewCommand(&StackingCommands::sendSelectionBack),
         "t0 t2 t4 t1 t3 t5 t6",
         "l0 l1 l2 l3 l4"},
        {"back, from within it",
         {"l0", "l2", "t1", "t3"},
         viewCommand(&StackingCommands::sendSelectionBack),
         "t0 t3 t1 t2 t4 t5 t6",
         "l0 l2 l1 l3 l4"},
        {"backward, after the bottom one's layer gathered below it",
         {"l2", "l4", "t5", "t6"},
         viewCommand(&StackingCommands::sendSelectionBackward),
         "t0 t1 t2 t6 t5 t3 t4",
         "l0 l1 l4 l2 l3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasFixture f({taggedLayer("Top", VLDLayer::kLayerStateActive, 7, "t"),
                         taggedLayer("Bottom", VLDLayer::kLayerStateOn, 5, "l")});
        f.document->setLayerSelect(kLayerSelectSelectAll);
        selectTags(f, c.selection);
        runAsUndoStep(f, [&] { c.command(*f.view.get()); });
        EXPECT_EQ(layerOrder(*f.document->layerWithName("Top")), c.top);
        EXPECT_EQ(layerOrder(*f.document->layerWithName("Bottom")), c.bottom);
        // Although both layers changed, one undo restores the two of them.
        f.document->undoManager()->undo();
        EXPECT_EQ(layerOrder(*f.document->layerWithName("Top")), "t0 t1 t2 t3 t4 t5 t6");
        EXPECT_EQ(layerOrder(*f.document->layerWithName("Bottom")), "l0 l1 l2 l3 l4");
    }
}

// The menu state is prepared once, before the command. The checks after it do not call
// prepareMenus again, so the command itself has to bring the state up to date: b starts at place 1
// of 4 and can go to the front, and once on top it can go only to the back.
TEST(Stacking, TheArrangeItemsFollowTheNewOrderAtOnce) {
    TestMainMenu menu({{kStackingSubmenuTag, {kSendToFrontItemTag, kSendToBackItemTag}}});
    CanvasFixture f({layerOf({"a", "b", "c", "d"})});
    selectTags(f, {"b"});
    f.view->prepareMenus();
    ASSERT_TRUE(MenuValidation::validateMenuItem(*f.view, TestMainMenu::item(kSendToFrontItemTag)));
    StackingCommands(*f.view).sendToFront();
    EXPECT_FALSE(MenuValidation::validateMenuItem(*f.view, TestMainMenu::item(kSendToFrontItemTag)));
    EXPECT_TRUE(MenuValidation::validateMenuItem(*f.view, TestMainMenu::item(kSendToBackItemTag)));
}

// Reverse Order swaps the selection's pairs, the outer ones first, within each layer: a pair split over two
// layers stays as it is.
TEST(Stacking, ReverseOrderSwapsOnlyThePairsWithinOneLayer) {
    struct Case {
        const char* name;
        std::vector<std::string> selection;
        const char* small;
        const char* big;
    };
    // Pairs are formed from the two ends of the listed selection inwards. With s0 s2 b0 b1 b2 b3
    // they are s0 with b3, s2 with b2 and b0 with b1; the first two are split and stay, so just b0
    // and b1 change places. An odd count leaves the middle graphic alone: in s0 b0 b1 b2 b3 that
    // is b1.
    const Case cases[] = {
        {"every graphic: all pairs split",
         {"s0", "s1", "s2", "b0", "b1", "b2", "b3"},
         "s0 s1 s2",
         "b0 b1 b2 b3"},
        {"two split pairs around one whole", {"s0", "s2", "b0", "b1", "b2", "b3"}, "s0 s1 s2", "b1 b0 b2 b3"},
        {"one split pair around one whole", {"s0", "b0", "b1", "b2", "b3"}, "s0 s1 s2", "b2 b1 b0 b3"},
        {"one layer's only", {"b0", "b1", "b2", "b3"}, "s0 s1 s2", "b3 b2 b1 b0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasFixture f({taggedLayer("Small", VLDLayer::kLayerStateActive, 3, "s"),
                         taggedLayer("Big", VLDLayer::kLayerStateOn, 4, "b")});
        f.view->clearSelection();
        for (const std::string& tag : c.selection)
            f.view->selectGraphic(f.ref(tag));
        StackingCommands(*f.view).sendReverseOrder();
        EXPECT_EQ(layerOrder(*f.document->layerWithName("Small")), c.small);
        EXPECT_EQ(layerOrder(*f.document->layerWithName("Big")), c.big);
    }
}
