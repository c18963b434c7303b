// The selection commands: Select All with and without a creation tool, Deselect All, Select Special.

#include "canvas/commands/SelectCommands.h"
#include "canvas/CanvasFakes.h"
#include "canvas/commands/ViewCommand.h"

#include "attributes/VLDGraphicStyle.h"
#include "shapes/VLDBezier.h"

#include "platform/UndoManager.h"
#include "platform/WorkProgressRecording.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// A path class of its own, which a creation tool for paths must not pick up.
class SubPath : public VLDBezier {
public:
    std::string_view className() const override { return "TestSubPath"; }
};

void setFill(VLDGraphic& graphic, bool fill) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
    style->setDrawsFill(fill);
    graphic.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
}

template <class Path> Ref<VLDGraphic> addPath(CanvasFixture& f, const std::string& tag, bool filled) {
    const Ref<VLDBezier> path = platform::make<Path>();
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->appendRect(platform::makeRect(0, 0, 10, 10));
    path->setBezPath(outline);
    f.document->addGraphic(path);
    path->setGraphicTagString(tag);
    setFill(*path, filled);
    return path;
}

// Paths filled and not, a path of a subclass, and a shape that cannot take a fill but has a filling
// style.
struct SelectFixture : CanvasFixture {
    SelectFixture() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {"shape"})}) {
        setFill(graphic("shape"), true);
        addPath<VLDBezier>(*this, "filled", true);
        addPath<VLDBezier>(*this, "empty", false);
        addPath<SubPath>(*this, "sub", false);
        edit();
    }
    // Runs a command as one undo step after a step named "Before", as the event loop groups them.
    void run(std::function<void(VLDDocumentView&)> command) {
        platform::UndoManager& undo = *document->undoManager();
        undo.beginUndoGrouping();
        undo.registerUndo(this, [] {});
        undo.setActionName("Before");
        undo.endUndoGrouping();
        undo.beginUndoGrouping();
        command(*view.get());
        undo.endUndoGrouping();
    }
};

} // namespace

TEST(SelectCommands, SelectAllTakesEverySelectableGraphic) {
    SelectFixture f;
    f.run(viewCommand(&SelectCommands::selectAll));
    EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()),
              (std::vector<std::string>{"shape", "filled", "empty", "sub"}));
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Select All");
    EXPECT_EQ(f.tools.toolSelectionsCleared, 0) << "the arrow keeps the palettes as they are";

    f.run(viewCommand(&SelectCommands::deselectAll));
    EXPECT_TRUE(f.view->selectedGraphics().empty());
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Deselect All");
}

// On a large drawing Select All is long work: it tells how far its selecting is, which is the first
// half of it (the panels showing the selection take the rest), and ends.
TEST(SelectCommands, SelectAllTellsHowFarItIs) {
    SelectFixture f;
    const WorkProgressRecording hooks;
    f.run(viewCommand(&SelectCommands::selectAll));
    EXPECT_EQ(f.view->orderedSelectedGraphics().size(), 4u);
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"Selecting all graphics…", "ended"}));
    EXPECT_EQ(hooks.shares, (std::vector<double>{0, 0.125, 0.25, 0.375}));
}

TEST(SelectCommands, SelectAllWithACreationToolTakesExactlyItsClass) {
    SelectFixture f;
    const CanvasGraphicClass paths{"VLDBezier", "Path"};
    f.tools.graphicClass = &paths;
    f.view->selectGraphic(f.ref("shape"));
    f.run(viewCommand(&SelectCommands::selectAll));
    EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()), (std::vector<std::string>{"filled", "empty"}));
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Select All Path");
    EXPECT_EQ(f.tools.toolSelectionsCleared, 1) << "back to the arrow";

    const CanvasGraphicClass none{"TestNothing", ""};
    f.tools.graphicClass = &none;
    f.run(viewCommand(&SelectCommands::selectAll));
    EXPECT_TRUE(f.view->selectedGraphics().empty());
    EXPECT_EQ(f.tools.toolSelectionsCleared, 2) << "back to the arrow even with nothing kept";
}

TEST(SelectCommands, SelectSpecialPicksOnlyWhatCarriesTheAttribute) {
    struct Case {
        const char* name;
        std::function<void(VLDDocumentView&)> command;
        std::vector<std::string> chosen;
        const char* actionName;
    };
    const Case cases[] = {
        {"filled", viewCommand(&SelectCommands::fillSelectSpecial), {"filled"}, "Select Filled"},
        {"not filled",
         viewCommand(&SelectCommands::noFillSelectSpecial),
         {"empty", "sub"},
         "Select Not Filled"},
        // The cleared selection is the step's only change, and it names nothing.
        {"dashed: none", viewCommand(&SelectCommands::dashSelectSpecial), {}, ""},
        {"gradient: none", viewCommand(&SelectCommands::gradientSelectSpecial), {}, ""},
    };
    for (const Case& c : cases) {
        SelectFixture f;
        f.view->selectGraphic(f.ref("shape"));
        f.run(c.command);
        EXPECT_EQ(graphicTags(f.view->orderedSelectedGraphics()), c.chosen) << c.name;
        EXPECT_EQ(f.document->undoManager()->undoActionName(), c.actionName) << c.name;
        EXPECT_EQ(f.tools.toolSelectionsCleared, 1) << c.name;
    }
}

TEST(SelectCommands, FocusGraphicIsTheOneBeingCreatedElseTheLowestSelected) {
    SelectFixture f;
    EXPECT_EQ(SelectCommands::focusGraphic(*f.view), nullptr);
    f.view->selectGraphics({f.ref("empty"), f.ref("filled")});
    EXPECT_EQ(SelectCommands::focusGraphic(*f.view), &f.graphic("filled"));
    const Ref<VLDGraphic> created = platform::make<VLDBezier>();
    f.view->setCreatingGraphic(created);
    EXPECT_EQ(SelectCommands::focusGraphic(*f.view), created.get());
    f.view->setCreatingGraphic(nullptr);
}
