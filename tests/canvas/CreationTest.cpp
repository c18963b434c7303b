#include "canvas/MouseFixture.h"
#include "document/LayerShape.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDTablet.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaHandles.h"

#include "platform/EventSource.h"

#include <algorithm>

using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A path made through the mouse: a move to the press and a line to every drag; a press without a drag
// makes nothing.
class TestPath : public VLDBezier {
public:
    // The name is held as a view, so its characters must outlive the object; the callers here pass
    // string literals.
    explicit TestPath(std::string_view name = "TestPath") : name(name) {}
    std::string_view className() const override { return name; }
    // The release only ends the loop and adds no point, so three drags give four elements: one
    // move and three lines. The loop also ends when the event source has nothing more to give.
    // With no drag only the move exists, and the count of 1 makes the result false.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override {
        Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo(view.convertPointFromWindow(event.locationInWindow()));
        while (std::optional<platform::Event> next = view.eventSource()->nextEvent(
                   platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask)) {
            if (next->type() == EventType::leftMouseUp)
                break;
            path->lineTo(view.convertPointFromWindow(next->locationInWindow()));
        }
        setBezPath(path);
        return path->elementCount() > 1;
    }
    bool isDimension() const override { return dimension; }
    bool acceptsConvertToClosed() const override { return closable; }

    std::string_view name;
    bool dimension = false;
    // Decides what a double-click on an open end does: a path that accepts closing is converted,
    // another is extended.
    bool closable = false;
};

// A text made by a drag: its frame spans the press and the release.
class DraggedText : public VLDTextArea {
public:
    std::string_view className() const override { return "TestDraggedText"; }
    bool createWithEvent(const platform::Event& event, GraphicView& view) override {
        const Point start = view.convertPointFromWindow(event.locationInWindow());
        Point end = start;
        while (std::optional<platform::Event> next = view.eventSource()->nextEvent(
                   platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask)) {
            // The end is taken before the type is checked, so the release position counts here,
            // unlike in TestPath. Without any event the end stays at the press and the frame is
            // empty.
            end = view.convertPointFromWindow(next->locationInWindow());
            if (next->type() == EventType::leftMouseUp)
                break;
        }
        setHiddenBounds(rectFromTwoPoints(start, end));
        return true;
    }
};

// Puts the test classes in the place of the real path classes for one test and restores what was
// registered before, so the tests give the same answers in any order.
class TestClassStandIns {
public:
    TestClassStandIns() {
        for (std::string_view name : {"VLDPath", "VLDLine", "VLDContinuousBezier", "VLDPencilBez",
                                      "VLDBrushBez", "VLDBezier", "TestPath"})
            standIn(name, [name] { return Ref<platform::Object>(platform::make<TestPath>(name)); });
        standIn("TestDimension", [] {
            Ref<TestPath> dimension = platform::make<TestPath>("TestDimension");
            dimension->dimension = true;
            return Ref<platform::Object>(dimension);
        });
        standIn("TestDraggedText", [] { return Ref<platform::Object>(platform::make<DraggedText>()); });
    }
    ~TestClassStandIns() {
        // Each name was exchanged once, so the order of restoring does not matter. The factories
        // are moved out because the list is about to be destroyed with this object.
        for (auto& [name, factory] : replaced)
            VLDArchiveClassRegistry::exchangeGraphicClass(name, std::move(factory));
    }
    // A second owner of the list would put the factories back twice, so copying is ruled out.
    TestClassStandIns(const TestClassStandIns&) = delete;
    TestClassStandIns& operator=(const TestClassStandIns&) = delete;

private:
    void standIn(std::string_view name, VLDArchiveClassRegistry::GraphicFactory factory) {
        // The exchange installs the new factory and returns the earlier one, which is kept with an
        // owned copy of the name for the destructor.
        replaced.emplace_back(std::string(name),
                              VLDArchiveClassRegistry::exchangeGraphicClass(name, std::move(factory)));
    }

    std::vector<std::pair<std::string, VLDArchiveClassRegistry::GraphicFactory>> replaced;
};

class CreationTest : public MouseFixture {
public:
    // As a member it swaps the classes before a test's body runs and restores them when the
    // fixture is destroyed, even if an assertion ends the test early.
    TestClassStandIns standIns;

    // Creates with the class through a press at from dragged through drags.
    void create(std::string className, const std::vector<Point>& drags, std::string typeName = "Path") {
        // The type name is what the undo action shows, as in "Create Polygon". The choice stays
        // set after the press, so a test that wants the arrow next must reset it.
        tools.graphicClass = {std::move(className), std::move(typeName)};
        press({100, 100}, drags);
    }

    // Compares whole entries, so arguments are part of the match: "openURL" alone would not find
    // an entry that also holds an address.
    bool logged(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
};

} // namespace

TEST_F(CreationTest, CreatedPathsBecomeTheClassTheirShapeCallsFor) {
    struct Case {
        const char* created;
        int drags;
        const char* kept;
    };
    // The number of drags is the number of segments. One segment turns VLDPath into VLDLine, and
    // two turn VLDLine back into VLDPath. VLDContinuousBezier needs two segments and otherwise
    // becomes VLDBezier; VLDBrushBez ends as one or the other by the same count. The pencil path
    // becomes VLDBezier even with three, and TestPath is left as it is.
    const Case cases[] = {
        {"VLDPath", 1, "VLDLine"},
        {"VLDPath", 2, "VLDPath"},
        {"VLDLine", 2, "VLDPath"},
        {"VLDLine", 1, "VLDLine"},
        {"VLDContinuousBezier", 1, "VLDBezier"},
        {"VLDContinuousBezier", 2, "VLDContinuousBezier"},
        {"VLDPencilBez", 3, "VLDBezier"},
        {"VLDBrushBez", 1, "VLDBezier"},
        {"VLDBrushBez", 2, "VLDContinuousBezier"},
        {"TestPath", 1, "TestPath"},
    };
    for (const Case& c : cases) {
        std::vector<Point> drags;
        // The points follow a curve, (120, 110), (140, 140), (160, 190), so no three of them lie
        // on one line and every drag counts as a real corner.
        for (int i = 1; i <= c.drags; ++i)
            drags.push_back({100.0 + 20 * i, 100.0 + 10 * i * i});
        create(c.created, drags);
        ASSERT_FALSE(layer().layerGraphics().empty()) << c.created;
        // Graphics from earlier rows stay in the layer, so the newest one is at the back.
        const Ref<VLDGraphic> made = layer().layerGraphics().back();
        EXPECT_EQ(made->className(), c.kept) << c.created << " with " << c.drags;
        EXPECT_EQ(made->bezPath()->elementCount(), c.drags + 1) << "the replacement keeps the path";
        EXPECT_TRUE(made->selected());
        EXPECT_EQ(view->creatingGraphic(), nullptr);
    }
}

TEST_F(CreationTest, ACreationIsOneUndoStepNamedAfterTheClass) {
    const std::size_t steps = undo().undoCount();
    create("TestPath", {{150, 150}}, "Polygon");
    EXPECT_EQ(undo().undoCount(), steps + 1);
    EXPECT_EQ(undo().undoActionName(), "Create Polygon");
    // The whole log is compared, so the order of the calls matters and one extra call fails the
    // test.
    EXPECT_EQ(log, (std::vector<std::string>{"clearRulerStyleEditing", "push3", "pop", "push1", "pop",
                                             "syncAttributesBar", "resetToolSelection 0"}));
    undo().undo();
    EXPECT_TRUE(layer().layerGraphics().empty());

    // A gesture the graphic refuses leaves no graphic and no step.
    const std::size_t before = undo().undoCount();
    // With no drags TestPath's createWithEvent returns false, which is the refusal tested here.
    create("TestPath", {});
    EXPECT_TRUE(layer().layerGraphics().empty());
    EXPECT_EQ(undo().undoCount(), before);
}

TEST_F(CreationTest, TheRectangleToolDrawsARectangleSpanningTheDrag) {
    VLDArchiveClassRegistry::registerGraphicClass(
        VLDRectangle::kClassName, [] { return Ref<platform::Object>(platform::make<VLDRectangle>()); });
    create("VLDRectangle", {{120, 110}, {160, 70}}, "Rectangle");
    ASSERT_EQ(layer().layerGraphics().size(), 1u);
    const auto* made = dynamic_cast<const VLDRectangle*>(layer().layerGraphics().back().get());
    ASSERT_TRUE(made);
    // Only the press (100, 100) and the last drag (160, 70) count: x runs from 100 to 160 and y
    // from 70 to 100, which gives 60 by 30. The drag through (120, 110) on the way must not
    // stretch the rect.
    EXPECT_EQ(made->hiddenBounds(), platform::makeRect(100, 70, 60, 30));
    EXPECT_EQ(made->bezPath()->bounds(), platform::makeRect(100, 70, 60, 30));
    EXPECT_EQ(undo().undoActionName(), "Create Rectangle");

    // Moved with the arrow, its rect goes with its outline.
    tools.graphicClass = {};
    // The press at (115, 70) is on the rectangle's top edge, and the drag to (125, 80) moves it by
    // 10 both ways, so the origin goes from (100, 70) to (110, 80).
    press({115, 70}, {{125, 80}});
    EXPECT_EQ(made->hiddenBounds(), platform::makeRect(110, 80, 60, 30));
    EXPECT_EQ(made->bezPath()->bounds(), platform::makeRect(110, 80, 60, 30));
}

TEST_F(CreationTest, PenPressureWidensANewGraphicFromItsStyleWidth) {
    // A path that takes the pen pressure of every drag, as the freehand and centre-out tools do.
    class PressedPath : public TestPath {
    public:
        PressedPath() : TestPath("TestPressedPath") {}
        bool createWithEvent(const platform::Event& event, GraphicView& view) override {
            Ref<platform::BezierPath> path = platform::BezierPath::path();
            path->moveTo(view.convertPointFromWindow(event.locationInWindow()));
            while (std::optional<platform::Event> next = view.eventSource()->nextEvent(
                       platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask)) {
                if (next->type() == EventType::leftMouseUp)
                    break;
                // Pressure is applied while the gesture still runs, once for each drag; the
                // release carries a pressure too, but the loop ends before using it.
                applyPenPressure(next->pressure());
                path->lineTo(view.convertPointFromWindow(next->locationInWindow()));
            }
            setBezPath(path);
            return true;
        }
    };
    VLDArchiveClassRegistry::registerGraphicClass(
        "TestPressedPath", [] { return Ref<platform::Object>(platform::make<PressedPath>()); });
    document->vldTabletSettings()->setPenAction(kPenActionPressure);
    // The tablet still holds the width of an earlier gesture; creation starts it afresh.
    document->vldTabletSettings()->initForDrawingWithLineWidth(9);
    const struct {
        double pressure;
        // All widths start from a style width of 1. Pressure 0.3 gives 15, but three times as much
        // gives only 25, and 0.005 goes no lower than 0.5. Full pressure leaves the width at 1.
        double width;
    } cases[] = {{0.3, 15}, {0.005, 0.5}, {0.9, 25}, {1, 1}};
    for (const auto& row : cases) {
        tools.graphicClass = {"TestPressedPath", "Path"};
        const double start = clock->now();
        // The drag and the release are queued before the press is delivered, because mouseDown
        // runs the whole gesture and reads them from the queue before it returns.
        events.post(platform::Event::mouseEvent(EventType::leftMouseDragged, {140, 130}, 0, start + 0.1, 1,
                                                row.pressure));
        events.post(
            platform::Event::mouseEvent(EventType::leftMouseUp, {150, 140}, 0, start + 0.2, 1, row.pressure));
        undo().beginUndoGrouping();
        view->mouseDown(platform::Event::mouseEvent(EventType::leftMouseDown, {100, 100}, 0, start));
        undo().endUndoGrouping();
        // Events left in the queue would be read by the next row's gesture.
        events.discardEvents(platform::kAnyEventMask);
        const Ref<VLDGraphic> made = layer().layerGraphics().back();
        EXPECT_NEAR(made->graphicStyle()->lineWidth(), row.width, 1e-5) << row.pressure;
        // A starting width of 9 here would mean that the value set before the loop had survived
        // into the creation.
        EXPECT_EQ(document->vldTabletSettings()->startingLineWidth(), 1) << row.pressure;
    }
}

TEST_F(CreationTest, ADimensionOnALayerHidingDimensionsShowsThemWithUndo) {
    layer().setHideDimensions(true);
    create("TestDimension", {{150, 150}}, "Dimension");
    EXPECT_FALSE(layer().hideDimensions());
    // One undo must take back both the graphic and the change to the layer's setting, so the two
    // belong to the same step.
    undo().undo();
    EXPECT_TRUE(layer().hideDimensions());
    EXPECT_TRUE(layer().layerGraphics().empty());
    undo().redo();
    EXPECT_FALSE(layer().hideDimensions());
}

TEST_F(CreationTest, ANarrowTextStartsAtAShareOfWhatShowsAndFitsItselfLater) {
    create("TestDraggedText", {{110, 130}}, "Text");
    ASSERT_EQ(layer().layerGraphics().size(), 1u);
    const Rect frame = layer().layerGraphics().front()->hiddenBounds();
    EXPECT_EQ(frame.origin, (Point{100, 100}));
    // The drag is only 10 wide, so the frame keeps its origin but becomes a third of the visible
    // 400 wide, about 133.3, and a sixth of the visible 300 high, 50.
    EXPECT_NEAR(frame.size.width, 400.0 / 3, 1e-9);
    EXPECT_NEAR(frame.size.height, 300.0 / 6, 1e-9);
    const auto* narrow = dynamic_cast<const VLDTextArea*>(view->editingGraphic());
    ASSERT_NE(narrow, nullptr) << "the new text is edited at once";
    EXPECT_TRUE(narrow->sizeToFitUponEditComplete());
    EXPECT_EQ(undo().undoActionName(), "Create Text");

    // Wide enough: kept as drawn.
    view->endEditing();
    // This drag is 30 high like the first one but 100 wide, so it is the width that decides
    // whether a text counts as narrow.
    create("TestDraggedText", {{200, 130}}, "Text");
    EXPECT_EQ(layer().layerGraphics().back()->hiddenBounds(), platform::makeRect(100, 100, 100, 30));
    const auto* wide = dynamic_cast<const VLDTextArea*>(view->editingGraphic());
    ASSERT_NE(wide, nullptr);
    EXPECT_FALSE(wide->sizeToFitUponEditComplete());
    view->endEditing();
}

namespace {

// A shape that takes inserted text, or carries a link.
class LinkedShape : public LayerShape {
public:
    bool acceptsTextInsert() const override { return insertable; }
    std::optional<std::string> graphicURL() const override { return url; }
    bool insertable = false;
    std::optional<std::string> url;
};

class DoubleClickTest : public CreationTest {
public:
    void doubleClick(Point at, platform::ModifierFlags flags = 0) {
        // Emptying the log first means that later checks see only the calls made by this
        // double-click.
        log.clear();
        press(at, {}, flags, 2);
    }
};

} // namespace

TEST_F(DoubleClickTest, TheTopStripTurnsTheAttributeBarOn) {
    window().attributeBar = false;
    doubleClick({200, 10});
    EXPECT_TRUE(logged("turnAttributesBarOn"));
    EXPECT_TRUE(layer().layerGraphics().empty()) << "used up: no text is made";

    // With rulers the strip reaches below the ruler; without them a press at 25 is on the canvas.
    window().attributeBar = false;
    window().rulers = true;
    doubleClick({200, 25});
    EXPECT_TRUE(logged("turnAttributesBarOn"));
    window().attributeBar = false;
    window().rulers = false;
    doubleClick({200, 25});
    EXPECT_FALSE(logged("turnAttributesBarOn"));
}

TEST_F(DoubleClickTest, OnEmptyCanvasANewTextIsFortyHighAndFortyToTwoHundredWide) {
    struct Case {
        double x;
        double width;
    };
    // 70 % of the way to the visible right edge at 400.
    const Case cases[] = {{100, 200}, {300, 70}, {380, 40}};
    for (const Case& c : cases) {
        // The text made by the row before is still selected, and the next press should start
        // without a selection.
        view->deselectGraphics(view->selectedGraphics());
        doubleClick({c.x, 150});
        const Ref<VLDGraphic> text = layer().layerGraphics().back();
        EXPECT_EQ(text->hiddenBounds(), platform::makeRect(c.x, 150, c.width, 40)) << c.x;
        EXPECT_TRUE(text->selected());
        EXPECT_EQ(undo().undoActionName(), "Create Text");
    }
    // "Nothing" makes nothing, and the press still counts as used.
    view->deselectGraphics(view->selectedGraphics());
    application.doubleClick = kDoubleClickNothing;
    view->endEditing();
    const std::size_t count = layer().layerGraphics().size();
    doubleClick({100, 150});
    EXPECT_EQ(layer().layerGraphics().size(), count);
    // The single entry shows that the press went no further: no address was opened and the tool
    // selection was not reset.
    EXPECT_EQ(log, (std::vector<std::string>{"clearRulerStyleEditing"}));
}

TEST_F(DoubleClickTest, AnOpenPathEndClosesExtendsOrTrims) {
    // The path starts at (50, 50) heading right; a plumb line at x = 20 lies beyond that end and one at
    // x = 100 crosses its first segment.
    const auto line = [this](Point from, Point to) {
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints({from, to});
        path->setBezPath(outline);
        document->addGraphic(path);
    };
    // These two plumb lines give the results their numbers: extending moves the start from x = 50
    // back to 20, and trimming moves it forward to 100, with y staying at 50.
    line({20, 0}, {20, 100});
    line({100, 0}, {100, 100});
    const Ref<TestPath> path = platform::make<TestPath>();
    Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo({50, 50});
    outline->lineTo({150, 50});
    outline->lineTo({150, 150});
    path->setBezPath(outline);
    path->closable = true;
    document->addGraphic(path);
    struct Case {
        platform::ModifierFlags flags;
        bool closable;
        const char* undoName;
        Point start;
    };
    const Case cases[] = {{0, true, "Convert", {50, 50}},
                          {platform::kOptionKeyFlag, true, "Extend", {20, 50}},
                          {platform::kCommandKeyFlag, true, "Trim", {100, 50}},
                          // A path that cannot close extends.
                          {0, false, "Extend", {20, 50}}};
    for (const Case& c : cases) {
        path->closable = c.closable;
        view->deselectGraphics(view->selectedGraphics());
        view->selectGraphic(path);
        const std::size_t steps = undo().undoCount();
        doubleClick({50, 50}, c.flags);
        EXPECT_EQ(undo().undoCount(), steps + 1) << c.undoName;
        EXPECT_EQ(undo().undoActionName(), c.undoName) << c.undoName;
        // Comparing with a std::string compares the characters; two const char pointers would
        // compare addresses. Closing leaves the start at (50, 50), so the start is checked only
        // for the other commands.
        if (c.undoName != std::string("Convert")) {
            EXPECT_EQ(path->bezPath()->elementEndPoint(0), c.start) << c.undoName;
        }
        // Every row needs the path as it was first drawn, so the undo is both a check and the
        // reset for the next row.
        undo().undo();
        EXPECT_EQ(path->bezPath()->elementEndPoint(0), (Point{50, 50})) << c.undoName;
    }
}

TEST_F(DoubleClickTest, TextUnderThePressClearsAStretchOrStartsEditing) {
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setHiddenBounds(platform::makeRect(50, 50, 100, 40));
    platform::AffineTransform stretch;
    // The first value scales across by 2 and the fourth leaves the height alone.
    stretch.setTransformStruct({2, 0, 0, 1, 0, 0});
    text->setCombinedTransforms(stretch);
    document->addGraphic(text);
    view->selectGraphic(text);
    view->queueUpdateOnScreenGraphics();
    // A text without transforms counts as a stretch of 1, so clearing may either remove the
    // transform or reset it.
    const auto acrossStretch = [&text] {
        return text->combinedTransforms() ? text->combinedTransforms()->transformStruct().m11 : 1.0;
    };
    // The text itself is asked where the knob is, as its hidden bounds do not include the stretch.
    doubleClick(text->cursorPointForKnob(VLDTextAreaHandles::kKnobStretchCorner));
    EXPECT_EQ(acrossStretch(), 1.0) << "the corner knob clears the stretch";
    EXPECT_EQ(view->editingGraphic(), nullptr);
    undo().undo();
    EXPECT_EQ(acrossStretch(), 2.0);

    doubleClick({platform::midX(text->hiddenBounds()), platform::midY(text->hiddenBounds())});
    EXPECT_EQ(view->editingGraphic(), text.get());
    EXPECT_TRUE(text->selected());
    view->endEditing();
}

TEST_F(DoubleClickTest, AShapeTakesInsertedTextAndLinksOpenOnlyOnTheWeb) {
    const Ref<LinkedShape> shape = platform::make<LinkedShape>();
    shape->shape = platform::makeRect(50, 50, 100, 100);
    shape->insertable = true;
    document->addGraphic(shape);
    view->selectGraphic(shape);
    // The application's last choice decides between the two insert commands.
    for (const bool centered : {false, true}) {
        application.centered = centered;
        doubleClick({100, 100});
        EXPECT_EQ(undo().undoActionName(), centered ? "Insert Center Text" : "Insert Text");
        EXPECT_NE(view->editingGraphic(), nullptr) << "the inserted text is edited";
        view->endEditing();
        undo().undo();
        view->deselectGraphics(view->selectedGraphics());
        view->selectGraphic(shape);
    }

    // A link opens and the press goes on as an ordinary click; a local file never opens.
    shape->url = "https://example.org/plan";
    doubleClick({100, 100});
    EXPECT_TRUE(logged("openURL https://example.org/plan"));
    shape->url = "file:///usr/bin/xterm";
    doubleClick({100, 100});
    // Searching backwards from position 0 tests only the start of the entry, so any opened address
    // would be counted. The web address is no longer in the log, since doubleClick emptied it.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& e) { return e.rfind("openURL", 0) == 0; }),
              0);
}
