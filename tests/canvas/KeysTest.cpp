/*
 * Sends key presses and modifier changes to a canvas view and checks what they do: make texts,
 * step the selection, zoom, scroll, nudge graphics or nodes, delete, recolour texts and change the
 * creation cursor. Keys go in through the fixture's type(), a few straight through
 * view->keyboard(), and results are read from the view, the layer, the undo manager and the
 * fixture's log of calls. That log keeps growing during a test, so several tests clear it before
 * the key they check. The nudge() helper adds, moves and removes a shape of its own, so one test
 * can call it repeatedly.
 */
#include "canvas/MouseFixture.h"
#include "document/LayerShape.h"

#include "text/VLDEditTextView.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"
#include "model/GraphicCreationCursors.h"
#include "model/GraphicImageHooks.h"
#include "model/GraphicMoving.h"
#include "shapes/CreationWay.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"

#include "platform/Cursor.h"
#include "platform/Image.h"
#include "platform/Sound.h"
#include "platform/WorkProgressRecording.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

class KeysTest : public MouseFixture {
public:
    // Finds an entry that equals the whole string, anywhere in the log and however long ago it was
    // made, so a check that something was not logged needs a log.clear() before the key.
    bool logged(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    TestGridPair& grid() { return *services.grid; }
    std::string nudgeName;

    // Takes the point of the graphic's hidden bounds that its grid reference picks out. Nudges to
    // a grid line are measured at this point and not at the shape's origin.
    static Point referencePoint(const VLDGraphic& graphic) {
        return graphic.gridRef()->gridRefPointWithRect(graphic.hiddenBounds());
    }

    // Nudges one selected shape at (10, 10) with key and flags; answers how far it went and keeps the
    // undo name of the nudge.
    Point nudge(const std::string& key, platform::ModifierFlags flags = 0) {
        const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 50, 50), "SHAPE");
        view->deselectGraphics(view->selectedGraphics());
        view->selectGraphic(shape);
        const Point before = shape->shape.origin;
        type(key, flags);
        const Point moved = shape->shape.origin - before;
        // Read straight after the key, before the deselection and the removal below can touch the
        // undo manager.
        nudgeName = undo().undoActionName();
        view->deselectGraphic(shape);
        // With the shape gone, the next call starts again from (10, 10) on a layer without
        // leftovers of this one.
        document->removeGraphic(shape);
        return moved;
    }
};

const std::string kUp = platform::stringFromFunctionKey(platform::kUpArrowFunctionKey);
const std::string kDown = platform::stringFromFunctionKey(platform::kDownArrowFunctionKey);
const std::string kLeft = platform::stringFromFunctionKey(platform::kLeftArrowFunctionKey);
const std::string kRight = platform::stringFromFunctionKey(platform::kRightArrowFunctionKey);

} // namespace

TEST_F(KeysTest, TheTextToolEatsEveryKey) {
    // The editor takes printable keys; a text left empty goes when its editing ends.
    const std::pair<std::string, std::string> keys[] = {{"a", "a"}, {kUp, ""}, {"\x1b", ""}, {"#", "#"}};
    // Each turn starts a new text: the tool is set afresh and the text of the turn before stops
    // being edited. The arrow and Escape still make a text, but nothing is typed into it.
    for (const auto& [key, typed] : keys) {
        tools.graphicClass = {"VLDTextArea", "Text"};
        // The window sends keys to the editor while a text is edited; each key here meets the view.
        view->endEditing();
        log.clear();
        const std::size_t steps = undo().undoCount();
        type(key);
        EXPECT_EQ(log, (std::vector<std::string>{"resetToolSelection 0"}));
        EXPECT_EQ(undo().undoCount(), steps + 1) << "one step makes the text and types into it";
        VLDEditTextView* editor = view->activeEditTextView();
        ASSERT_NE(editor, nullptr) << "the new text is edited at once";
        // The area checked last comes from a visible rect of 400 by 300: 400 / 3 is about 133.3
        // wide and 300 / 6 is 50 high, and centred on (200, 150) it starts at about (133.3, 125).
        EXPECT_EQ(platform::utf8FromUtf16(editor->string()), typed) << "it holds the typed key";
        // Centred in what shows, a third by a sixth of it.
        EXPECT_EQ(view->editingGraphic()->hiddenBounds(),
                  platform::makeRect(200 - 400.0 / 6, 150 - 25, 400.0 / 3, 50));
    }
    view->endEditing();
    EXPECT_EQ(layer().layerGraphics().size(), 2u);
    // "#" is also a zoom key, so an empty list shows that the text tool came before the zoom keys.
    EXPECT_TRUE(window().zooms.empty());
}

TEST_F(KeysTest, TabAndBackTabStepThroughTheActiveLayerAndWrap) {
    addShape(platform::makeRect(0, 0, 10, 10), "A");
    addShape(platform::makeRect(20, 0, 10, 10), "B");
    addShape(platform::makeRect(40, 0, 10, 10), "C");
    const std::string tab = "\t", backTab = std::string(1, '\x19');
    struct Step {
        std::string key;
        std::vector<std::string> selected;
    };
    // From no selection the first tab takes A. The fourth step wraps from C to A, and the fifth,
    // the first back-tab, wraps from A to C.
    const Step steps[] = {{tab, {"A"}}, {tab, {"B"}},     {tab, {"C"}},
                          {tab, {"A"}}, {backTab, {"C"}}, {backTab, {"B"}}};
    for (const Step& step : steps) {
        type(step.key);
        EXPECT_EQ(selectedTags(), step.selected);
    }
    EXPECT_EQ(undo().undoActionName(), "Step Selection");
    view->deselectGraphics(view->selectedGraphics());
    type(backTab);
    EXPECT_EQ(selectedTags(), std::vector<std::string>{"C"})
        << "back-tab with nothing selected takes the last";
}

TEST_F(KeysTest, ZoomKeysGoToTheirZoomAboutThePointer) {
    struct Case {
        std::string key;
        double zoom;
    };
    // The digit 3 asks for a zoom of 300, while the shifted digits of a US keyboard halve from
    // 100: "!" 100, "@" 50, "#" 25 and "$" 12.5.
    const Case cases[] = {{"#", 25}, {"3", 300}, {"!", 100}, {"@", 50}, {"$", 12.5}};
    for (const Case& c : cases) {
        window().zooms.clear();
        type(c.key);
        ASSERT_EQ(window().zooms.size(), 1u) << c.key;
        EXPECT_EQ(window().zooms.front(), c.zoom) << c.key;
    }
    // The pointer last seen at (0, 0) of a view showing (0, 0, 400, 300).
    EXPECT_EQ(window().zoomCenters.back(), (Point{0, 0}));
    type("i");
    type("O");
    EXPECT_TRUE(logged("iKeyZoomIn"));
    EXPECT_TRUE(logged("oKeyZoomOut"));

    // At the zoom limit nothing happens; a quick key bound to "i" comes first.
    window().zooms.clear();
    tools.zoom = 47999.5;
    type("2");
    EXPECT_TRUE(window().zooms.empty());
    log.clear();
    canvasTools.quickKeys.takes = true;
    type("i");
    EXPECT_FALSE(logged("iKeyZoomIn"));
}

TEST_F(KeysTest, ArrowsScrollWithNothingSelected) {
    struct Case {
        std::string key;
        platform::ModifierFlags flags;
        std::string expected;
    };
    // In the expected entry the first number goes with the arrow, as both right arrow rows show
    // with 10, and the second with the modifier key: 0.1 for none, 95 for Shift, 0.02 for Command,
    // 0.01 for Option and 0.005 for Control.
    const Case cases[] = {
        {kUp, 0, "scroll 8 0.100000"},
        {kDown, platform::kShiftKeyFlag, "scroll 9 95.000000"},
        {kLeft, platform::kCommandKeyFlag, "scroll 7 0.020000"},
        {kRight, platform::kOptionKeyFlag, "scroll 10 0.010000"},
        {kRight, platform::kControlKeyFlag, "scroll 10 0.005000"},
    };
    for (const Case& c : cases) {
        log.clear();
        type(c.key, c.flags);
        EXPECT_EQ(log, std::vector<std::string>{c.expected});
    }
}

TEST_F(KeysTest, NudgesTakeThePlainTheGridOrTheGridLineStep) {
    // Half handle 2: the plain step.
    EXPECT_EQ(nudge(kRight), (Point{2, 0}));
    // Shift takes five plain steps, 5 * 2 = 10. Up is negative because y grows down the page.
    EXPECT_EQ(nudge(kUp, platform::kShiftKeyFlag), (Point{0, -10}));
    // Command takes a fifth of the plain step, 2 / 5 = 0.4, and Option a fifteenth, 2 / 15.
    // Neither is exact in binary, hence the tolerance.
    EXPECT_NEAR(nudge(kLeft, platform::kCommandKeyFlag).x, -0.4, 1e-12);
    EXPECT_NEAR(nudge(kDown, platform::kOptionKeyFlag).y, 2.0 / 15, 1e-12);
    EXPECT_EQ(nudgeName, "Nudge");

    // A snapping grid finer than half a handle steps by half a handle; a coarser one by its spacing.
    grid().major = true;
    // A spacing of 1 is below the half handle of 2, so the plain step of 2 wins; the spacing of 10
    // tried next is above it and becomes the step.
    grid().majorSpacing = {1, 1};
    EXPECT_EQ(nudge(kRight), (Point{2, 0}));
    grid().majorSpacing = {10, 10};
    EXPECT_EQ(nudge(kRight), (Point{10, 0}));
    // Control ignores the grid.
    EXPECT_EQ(nudge(kRight, platform::kControlKeyFlag), (Point{2, 0}));

    // Control with no grid snapping: the reference point goes to the next grid line ahead.
    grid().major = false;
    grid().majorSpacing = {100, 100};
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 50, 50), "SHAPE");
    view->selectGraphic(shape);
    const double start = referencePoint(*shape).x;
    type(kRight, platform::kControlKeyFlag);
    // The added 1 makes a point less than one unit short of a line go on to the line after it:
    // 24.5 gives 25.5 / 25, rounded up to 2, so 50. A start of 35 gives 50 too.
    EXPECT_EQ(referencePoint(*shape).x, std::ceil((start + 1) / 25) * 25);
    type(kRight, platform::kControlKeyFlag | platform::kShiftKeyFlag);
    // Counted from the first start, not from where the key before left the shape. Both give the
    // same line as long as no multiple of 100 lies between them: from 35 the point went to 50, and
    // either one leads to 100.
    EXPECT_EQ(referencePoint(*shape).x, std::ceil((start + 1) / 100) * 100);
    EXPECT_FALSE(grid().major || grid().minor) << "the grid snaps only for the trial";
    const double before = referencePoint(*shape).x;
    undo().undo();
    EXPECT_LT(referencePoint(*shape).x, before);
}

// A nudge of a large selection is long work (walls looking for mates again): it tells how far it is.
TEST_F(KeysTest, ANudgeTellsHowFarItIs) {
    for (int i = 0; i < 4; ++i)
        view->selectGraphic(addShape(platform::makeRect(10 + 60 * i, 10, 50, 50), "S" + std::to_string(i)));
    const WorkProgressRecording progress;
    type(kRight);
    EXPECT_EQ(progress.log, (std::vector<std::string>{"Moving the graphics…", "ended"}));
    // The shares count the graphics already moved out of four: 0/4, 1/4, 2/4 and 3/4. The full
    // share is not told; "ended" closes the work instead.
    EXPECT_EQ(progress.shares, (std::vector<double>{0, 0.25, 0.5, 0.75}));
}

TEST_F(KeysTest, ASnappedNudgeThatTurnsBackOrVanishesIsReplacedByThePlainOne) {
    grid().ends = true;
    struct Case {
        Point snapped;
        Point moved;
    };
    // The plain step is 2. A snap of 5 is taken as it is, -3 points against the key and 0.01
    // hardly moves, so both give way to 2. A snap of 2.03 is kept, which shows that coming close
    // to the plain step is no reason to replace it.
    const Case cases[] = {
        {{5, 0}, {5, 0}},
        {{-3, 0}, {2, 0}},
        {{0.01, 0}, {2, 0}},
        {{2.03, 0}, {2.03, 0}},
    };
    for (const Case& c : cases) {
        log.clear();
        grid().snapListAnswer = c.snapped;
        const Point moved = nudge(kRight);
        EXPECT_NEAR(moved.x, c.moved.x, 1e-12) << c.snapped.x;
    }
}

TEST_F(KeysTest, EscapeDeleteAndTheFunctionKeys) {
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 50, 50), "SHAPE");
    view->selectGraphic(shape);
    type("\x1b");
    EXPECT_TRUE(view->selectedGraphics().empty()) << "Escape deselects";
    EXPECT_EQ(log, (std::vector<std::string>{"trapArrowTool"}));
    log.clear();
    // Called directly to see its answer: false means the key was not used. It leaves nothing in
    // the log either, as the whole log compared at the end shows.
    EXPECT_FALSE(view->keyboard().checkForDelete(key("\x7f"))) << "nothing selected";
    view->selectGraphic(shape);
    type("\x7f");
    EXPECT_EQ(shape->graphicLayer(), nullptr) << "the delete key deletes the selection";
    const Ref<LayerShape> other = addShape(platform::makeRect(10, 10, 50, 50), "OTHER");
    view->selectGraphic(other);
    type(platform::stringFromFunctionKey(platform::kDeleteFunctionKey));
    EXPECT_EQ(other->graphicLayer(), nullptr) << "so does the forward delete key";
    type(platform::stringFromFunctionKey(platform::kF1FunctionKey));
    type(platform::stringFromFunctionKey(platform::kF1FunctionKey + 1));
    // Everything since the last clear: a push3 and pop pair for each of the two deletions, then
    // openLayers for F1 and openGDetails for the key after it.
    EXPECT_EQ(log, (std::vector<std::string>{"push3", "pop", "push3", "pop", "openLayers", "openGDetails"}));
}

TEST_F(KeysTest, TangentSearchesStartWithLowerCaseKeysAndEndAtKeyUp) {
    grid().ends = true;
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 50, 50), "SHAPE");
    view->selectGraphic(shape);
    // These checks go to the keyboard object itself, and look shows the search in force: 0 for
    // none, 1 after "t", 2 after "p". The upper-case "T" leaves it at 0.
    view->keyboard().checkForTangentOrNormal(key("T"));
    EXPECT_EQ(grid().look, 0);
    view->keyboard().checkForTangentOrNormal(key("t"));
    EXPECT_EQ(grid().look, 1);
    view->keyUp(key("t"));
    EXPECT_EQ(grid().look, 0);
    view->keyboard().checkForTangentOrNormal(key("p"));
    EXPECT_EQ(grid().look, 2);
}

TEST_F(KeysTest, KeysNobodyTakesGoUpTheChain) {
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 50, 50), "SHAPE");
    view->selectGraphic(shape);
    platform::Sound::resetBeepCount();
    // Several characters, a malformed one, and a key no check knows.
    for (const std::string& text : {std::string("ab"), std::string("\xff"), std::string("q")}) {
        log.clear();
        type(text);
        EXPECT_TRUE(log.empty()) << text;
    }
    EXPECT_EQ(platform::Sound::beepCount(), 3);
    EXPECT_EQ(shape->shape, platform::makeRect(10, 10, 50, 50));
    EXPECT_EQ(selectedTags(), std::vector<std::string>{"SHAPE"});
}

TEST_F(KeysTest, NodeNudgesMoveTheSelectedNodesOnACopyUndoneInOneStep) {
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo({0, 0});
    outline->lineTo({10, 0});
    outline->lineTo({20, 10});
    path->setBezPath(outline);
    path->setGraphicTagString("PATH");
    document->addGraphic(path);
    // The copy that takes the path's place keeps this tag, so nodes named by tag and knob still
    // fit it after the nudge.
    const std::uint32_t tag = path->graphicTag();
    view->selectGraphic(path);
    // Vertex knobs start at 9: the middle and the last vertex.
    const std::vector<VLDNode> chosen = {{tag, 10}, {tag, 11}};
    for (const VLDNode& node : chosen)
        view->selectNode(node);
    // With the node edit tool and nodes selected, the arrow key moves the nodes instead of the
    // whole graphic.
    tools.tool = kActionToolNodeEdit;

    type(kRight);
    ASSERT_EQ(layer().layerGraphics().size(), 1u);
    const Ref<VLDGraphic> copy = layer().layerGraphics().front();
    auto* edited = dynamic_cast<VLDBezier*>(copy.get());
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(copy, Ref<VLDGraphic>(path)) << "the nodes move on a copy";
    EXPECT_EQ(copy->graphicTag(), tag);
    Point p[3];
    edited->bezPath()->elementAt(0, p);
    EXPECT_EQ(p[0], (Point{0, 0})) << "an unselected node stays";
    edited->bezPath()->elementAt(1, p);
    EXPECT_EQ(p[0], (Point{12, 0})) << "moved by the half handle width";
    edited->bezPath()->elementAt(2, p);
    EXPECT_EQ(p[0], (Point{22, 10}));
    EXPECT_EQ(undo().undoActionName(), "Nudge");
    EXPECT_EQ(view->selectedGraphics().size(), 1u);
    EXPECT_EQ(view->selectedGraphics().front(), copy);
    EXPECT_EQ(view->selectedNodes(), chosen) << "the nodes stay selected on the copy";
    EXPECT_EQ(path->bezPath()->elementCount(), 3);
    path->bezPath()->elementAt(1, p);
    EXPECT_EQ(p[0], (Point{10, 0})) << "the original is untouched";

    undo().undo();
    ASSERT_EQ(layer().layerGraphics().size(), 1u);
    EXPECT_EQ(layer().layerGraphics().front(), Ref<VLDGraphic>(path)) << "one undo brings the original back";
}

// A connector that locks its ends while the selection moves.
class NudgeLockingConnector : public LayerShape, public GraphicMoveConnections {
public:
    bool setMoveConnectionLocksWithGraphics(const std::vector<Ref<VLDGraphic>>&) override {
        locked = true;
        ++locks;
        return true;
    }
    void clearMoveConnectionLocks() override { locked = false; }
    // Notes whether the lock is held at the moment of the move, then moves as the base class does.
    // This is what tells a lock taken before the move from one taken after it.
    void moveBy(Point vector) override {
        movedLocked = locked;
        LayerShape::moveBy(vector);
    }
    bool locked = false;
    bool movedLocked = false;
    int locks = 0;
};

TEST_F(KeysTest, AGraphicsNudgeLocksTheConnectorsForItsMove) {
    const Ref<NudgeLockingConnector> connector = platform::make<NudgeLockingConnector>();
    connector->shape = platform::makeRect(10, 10, 20, 20);
    document->addGraphic(connector);
    view->selectGraphic(connector);
    type(kDown);
    EXPECT_EQ(connector->shape, platform::makeRect(10, 12, 20, 20));
    EXPECT_EQ(connector->locks, 1);
    EXPECT_TRUE(connector->movedLocked);
    EXPECT_FALSE(connector->locked) << "cleared after the nudge";
}

namespace {

// A text area that records the text colours it is given.
class ColoredText : public EditableTextArea {
public:
    void changeTextColorWithUndo(const Ref<const platform::Color>& color) override {
        colors.push_back(color);
    }
    VLDGraphic* containingGraphic() const override { return container; }
    std::vector<Ref<const platform::Color>> colors;
    // Not owned. While it is null the text counts as free; a test that sets it must keep the
    // container alive.
    VLDGraphic* container = nullptr;
};

// The shared default style is copied into a mutable one, changed and turned back into a plain
// style, so the default that other graphics use stays as it was.
Ref<ColoredText> coloredText(bool drawsLine, bool drawsFill) {
    const Ref<ColoredText> text = platform::make<ColoredText>();
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsLine(drawsLine);
    style->setDrawsFill(drawsFill);
    text->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return text;
}

} // namespace

TEST_F(KeysTest, ThePanelColourGoesOnlyToFreePlainTextWhileTheViewHoldsOffColourSync) {
    const Ref<ColoredText> plain = coloredText(false, false);
    const Ref<ColoredText> filled = coloredText(false, true);
    const Ref<ColoredText> contained = coloredText(false, false);
    const Ref<LayerShape> shape = addShape(platform::makeRect(0, 0, 50, 50), "SHAPE");
    contained->container = shape.get();
    for (const Ref<ColoredText>& text : {plain, filled, contained})
        document->addGraphic(text);
    view->selectGraphics({plain, filled, contained, shape});
    const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);

    view->keyboard().changeColor(red);
    EXPECT_TRUE(plain->colors.empty()) << "nothing while the view syncs colours itself";
    view->setHoldOffColorSync(true);
    application.colorWell = true;
    view->keyboard().changeColor(red);
    EXPECT_TRUE(plain->colors.empty()) << "an active colour well takes the colour";
    application.colorWell = false;
    view->keyboard().changeColor(red);
    ASSERT_EQ(plain->colors.size(), 1u);
    // Compares the Refs, so it is about identity: the text was handed another object than red,
    // whatever its components.
    EXPECT_NE(plain->colors.front(), red) << "a copy of the panel's colour";
    EXPECT_TRUE(filled->colors.empty());
    EXPECT_TRUE(contained->colors.empty());
}

TEST_F(KeysTest, ModifierKeysSetTheCreationCursorOrTheDragSelectMode) {
    registerShapeGraphicClasses();
    // Artwork is found for every name but those withheld; the same image for a name each time.
    struct Artwork : GraphicImageHooks {
        Ref<platform::Image> graphicImageNamed(std::string_view name) override {
            if (withheld.contains(name))
                return nullptr;
            // operator[] puts an empty Ref in for a new name, which the next lines fill. Later
            // requests get the same object, so the checks can compare images by identity.
            Ref<platform::Image>& image = images[std::string(name)];
            if (!image)
                image = platform::make<platform::Image>(platform::Size{16, 16});
            return image;
        }
        std::map<std::string, Ref<platform::Image>, std::less<>> images;
        std::set<std::string, std::less<>> withheld{"VLDLineCenterCreateCursor"};
    } found;
    auto& artwork = found.images;
    auto& withheld = found.withheld;
    // The hooks are given a pointer to a local object, so they are taken out again at the end of
    // the test.
    installGraphicImageHooks(&found);
    CreationWay creation;
    std::int32_t& way = creation.way;
    const auto flagsChanged = [&](platform::ModifierFlags flags) {
        view->flagsChanged(platform::Event::otherEvent(platform::EventType::flagsChanged, {}, flags, 0));
    };

    // Without an enclosing scroll view the keys change nothing.
    flagsChanged(platform::kOptionKeyFlag);
    EXPECT_FALSE(application.alternateDrag);

    // The document cursor is the clip view's, between the view and its scroll view.
    const Ref<platform::View> scroll = platform::make<platform::View>(platform::makeRect(0, 0, 400, 300));
    const Ref<platform::View> clip = platform::make<platform::View>(platform::makeRect(0, 0, 400, 300));
    scroll->addSubview(clip);
    clip->addSubview(view);

    // Option turns the drag-select mode on even with Shift held, and a change that leaves Shift
    // alone turns it off again.
    flagsChanged(platform::kOptionKeyFlag | platform::kShiftKeyFlag);
    EXPECT_TRUE(application.alternateDrag);
    flagsChanged(platform::kShiftKeyFlag);
    EXPECT_FALSE(application.alternateDrag);

    struct Case {
        const char* className;
        std::int32_t way;
        platform::ModifierFlags flags;
        const char* image;
        Point hotSpot;
    };
    // The expected image follows from the class, the way and Option together: for a circle set to
    // centre-out, no key gives the centre cursor and Option gives the bounds cursor. The hot spot
    // is (6, 6), except for the arcs' cursor at (8, 8), the middle of a 16 by 16 image.
    const Case cases[] = {
        // Classes without a cursor of their own (here one nobody registered) show the base graphic's.
        {"VLDNoSuchGraphicClass", kBoxCreate, platform::kOptionKeyFlag, "VLDBoundsCursor", {6, 6}},
        {"VLDBezier", kBoxCreate, 0, "VLDTabCursor", {6, 6}},
        {"VLDPolygon", kBoxCreate, platform::kOptionKeyFlag, "VLDTabCursor", {6, 6}},
        // Option takes the other way than the setting, and the cursor follows it.
        {"VLDRectangle", kBoxCreate, 0, "VLDBoundsCursor", {6, 6}},
        {"VLDRectangle", kBoxCreate, platform::kOptionKeyFlag, "VLDCenterCreateCursor", {6, 6}},
        {"VLDHexGrid", kBoxCreate, platform::kOptionKeyFlag, "VLDCenterCreateCursor", {6, 6}},
        {"VLDCircle", kCenterOutCreate, 0, "VLDCenterCreateCursor", {6, 6}},
        {"VLDCircle", kCenterOutCreate, platform::kOptionKeyFlag, "VLDBoundsCursor", {6, 6}},
        {"VLDLine", kCenterOutCreate, platform::kOptionKeyFlag, "VLDTabCursor", {6, 6}},
        // The arcs' cursor, held at its image's centre, also for the modified circles.
        {"VLDRotatedOval", kBoxCreate, 0, "VLDCreationCursor", {8, 8}},
        {"VLDDoubleFlatCircle", kBoxCreate, 0, "VLDCreationCursor", {8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.flags));
        tools.graphicClass = {c.className, ""};
        way = c.way;
        clip->setCursor(nullptr);
        flagsChanged(c.flags);
        const Ref<const platform::Cursor> cursor = clip->cursorForPoint({});
        ASSERT_TRUE(cursor);
        EXPECT_EQ(cursor->image(), artwork[c.image]);
        EXPECT_EQ(cursor->hotSpot(), c.hotSpot);
        EXPECT_FALSE(application.alternateDrag) << "a creation tool leaves the drag-select mode alone";
    }

    // While a class's artwork is missing the cursor stays as it was; once found, it shows.
    tools.graphicClass = {"VLDLine", ""};
    // Box creation with Option held asks for the line's centre-out cursor, the one name withheld.
    way = kBoxCreate;
    clip->setCursor(platform::Cursor::crosshairCursor());
    flagsChanged(platform::kOptionKeyFlag);
    EXPECT_EQ(clip->cursorForPoint({}), platform::Cursor::crosshairCursor());
    withheld.clear();
    // The same flags once more are enough, so a failed search is not remembered.
    flagsChanged(platform::kOptionKeyFlag);
    EXPECT_EQ(clip->cursorForPoint({})->image(), artwork["VLDLineCenterCreateCursor"]);

    clip->setCursor(nullptr);
    view->removeFromSuperview();
    installGraphicImageHooks(nullptr);
}
