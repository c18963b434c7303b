/*
 * Exercises the burst part of the gradient panel: storing dropped paths as shapes, choosing,
 * renaming and removing them from the menu, and moving or resizing the burst rectangle. A test
 * selects a square with a given gradient, sends a menu action, a drop or a mouse drag, syncs the
 * panel and then reads the square's gradient, the menu or the folder of stored shapes. Menu
 * positions matter throughout: four fixed items come first, stored shapes start at index 4, and
 * Rename and Remove follow the last of them. Mouse drags run on scripted events and a test clock,
 * so no real input or waiting is involved.
 */
#include "NamedListFixtures.h"
#include "PanelFakes.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "document/GraphicClasses.h"
#include "model/VLDGroup.h"
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDBurstShapeView.h"
#include "panels/VLDGradientFillPanel.h"
#include "panels/VLDPanelStates.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRoundedRectangle.h"

#include "platform/ArchiveStream.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Event;
using platform::EventType;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace burstshapes {

// The least a view needs to work without a window: a fixed visible area and a source of events.
// Redraw, scroll and cursor requests are dropped, since the tests draw by calling drawRect
// themselves.
class BurstViewPort : public platform::ViewPort {
public:
    Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 400, 300); }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return source; }
    // Not owned, and null until SetUp points it at the fixture's scripted events.
    platform::EventSource* source = nullptr;
};

// A path that is no rectangle or oval and so may be stored. Its bounds are 40 by 30, and the
// unequal sides show which one the normalising goes by.
Ref<VLDBezier> triangle() {
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    const Ref<platform::BezierPath> outline = platform::make<platform::BezierPath>();
    outline->moveTo({10, 10});
    outline->lineTo({50, 10});
    outline->lineTo({30, 40});
    outline->closePath();
    path->setBezPath(outline);
    return path;
}

// Graphics as a drawing's copy data carries them.
platform::PlistData copyDataOf(const std::vector<Ref<VLDGraphic>>& graphics) {
    // An empty list still gives a valid archive, which lets a test tell "no graphics" from bytes
    // that can't be read at all.
    platform::PlistArray list;
    for (const Ref<VLDGraphic>& graphic : graphics)
        list.push_back(graphic->propertyListRepresentation());
    platform::PlistData data;
    platform::archivedDataWithValue(PlistValue::dictionary({{"GraphicsList", PlistValue::array(list)}}),
                                    &data, nullptr);
    return data;
}

class BurstShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before any test turns copy data or recorded shapes back into graphics, which
        // is done by class name.
        registerGraphicClasses();
        panel->restoreFactoryDefaults();
        // With grouping by event off, undo steps are opened and closed explicitly, as act() does,
        // and don't depend on a run loop turning.
        doc.undo->setGroupsByEvent(false);
        platform::Sound::resetBeepCount();
        loop.setClock(clock);
        port.source = &events;
        view().setViewPort(&port);
    }
    void TearDown() override {
        // The port is declared last in the fixture and so is destroyed first, while the panel and
        // its view still live. Without this the view would be left with a pointer to a destroyed
        // port.
        view().setViewPort(nullptr);
        panel->restoreFactoryDefaults();
    }
    VLDBurstShapeView& view() { return panel->burstShapeView(); }
    // By default the rectangle is centred and half as large as the bounds, from 0.25 to 0.75 on
    // both axes, which leaves room to drag it either way.
    Ref<const VLDGradientFill> gradient(std::int32_t type,
                                        const Rect& burst = platform::makeRect(0.25, 0.25, 0.5, 0.5),
                                        double symmetry = 0) {
        Ref<VLDMutableGradientFill> g = VLDMutableGradientFill::withGradientFill(VLDGradientFill(), type);
        g->setBurstRect(burst);
        g->setSymmetryAngle(symmetry);
        return VLDGradientFill::withGradientFill(*g);
    }
    Ref<VLDBezier> select(const Ref<const VLDGradientFill>& fill) {
        // Replaces the fixture's square, so burstRect() and the checks on the gradient refer to
        // the latest selection and not to an earlier one.
        square = squareIn(doc);
        square->setGradientFill(fill);
        panel->selection = {square};
        panel->syncPanel();
        return square;
    }
    // One user action, one undo step, and the refresh it queues.
    void act(const std::function<void()>& action) {
        doc.undo->beginUndoGrouping();
        action();
        doc.undo->endUndoGrouping();
        panel->syncPanel();
    }
    std::vector<std::string> menuTitles() const {
        std::vector<std::string> titles;
        for (const auto& item : panel->panelState().burstMenu)
            titles.push_back(item.title);
        return titles;
    }
    const VLDGradientFillPanelState::Item& menuItem(std::size_t index) const {
        return panel->panelState().burstMenu.at(index);
    }
    void drop(const std::vector<Ref<VLDGraphic>>& graphics) {
        view().concludeDragOperation(copyDataOf(graphics));
        panel->syncPanel();
    }
    // Draws once, so the rectangles a press is tested against are there, then drags from, through to.
    void drag(Point from, Point to) {
        panel->syncPanel();
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        view().drawRect(*context, view().bounds());
        const Point middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
        // The moves and the release are queued before mouseDown is called, because the view reads
        // them from the event source while it handles the press. Posted afterwards, they would
        // come too late for the drag.
        events.post(Event::mouseEvent(EventType::leftMouseDragged, middle, 0, clock->now() + 0.01));
        events.post(Event::mouseEvent(EventType::leftMouseDragged, to, 0, clock->now() + 0.02));
        events.post(Event::mouseEvent(EventType::leftMouseUp, to, 0, clock->now() + 0.03));
        view().mouseDown(Event::mouseEvent(EventType::leftMouseDown, from, 0, clock->now()));
    }
    Rect burstRect() const { return square->gradientFill()->burstRect(); }
    // Selects the gradient, draws the view into a recording context and picks out the burst
    // outline by its stroke width of 1.5. An empty string means that no such line was drawn.
    std::string burstPathStroke(const Ref<const VLDGradientFill>& fill) {
        select(fill);
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        view().drawRect(*context, view().bounds());
        for (const std::string& line : context->log())
            if (line.starts_with("stroke") && line.find("width 1.5") != std::string::npos)
                return line;
        return {};
    }

    // Set up ahead of the panel and destroyed after it, because members are built in the order
    // they are declared. The same holds for the loop, whose address the event source takes.
    NamedListFolder folder;
    ModelWindows windows;
    FakeDocument doc;
    Ref<FakeSelectionPanel<VLDGradientFillPanel>> panel =
        platform::make<FakeSelectionPanel<VLDGradientFillPanel>>();
    Ref<VLDBezier> square;
    platform::RunLoop loop;
    Ref<platform::TestClock> clock = platform::make<platform::TestClock>(0);
    platform::ScriptedEventSource events{&loop};
    BurstViewPort port;
};

// These take indices 0 to 3, so the first stored shape is at 4. With n shapes stored, Rename is at
// 4 + n and Remove at 5 + n.
const std::vector<std::string> kFixedItems = {"No Burst", "RectBurst", "OvalBurst", "RoundedRectBurst"};

TEST_F(BurstShapesTest, WithNothingStoredTheMenuEndsWithTheHintAndRenameAndRemoveDoNothing) {
    select(gradient(kGradientBurst));
    std::vector<std::string> expected = kFixedItems;
    for (const char* item : {"Rename", "Remove", "drag/drop-add any path"})
        expected.emplace_back(item);
    EXPECT_EQ(menuTitles(), expected);
    EXPECT_EQ(panel->panelState().burstSelection, 3) << "a Burst with nothing stored shows RoundedRectBurst";
    for (std::size_t i = 4; i < 7; ++i)
        EXPECT_FALSE(menuItem(i).enabled) << i;
    const Ref<const VLDGradientFill> before = square->gradientFill();
    // With no shapes stored, index 5 is Remove. Both this and the rename must leave the gradient,
    // the list and the record count untouched.
    panel->burstNameAction(5);
    panel->renameBurstAction("Star");
    EXPECT_EQ(square->gradientFill(), before);
    EXPECT_TRUE(folder.burstShapes.empty());
    EXPECT_EQ(folder.burstShapeRecords, 0);
}

TEST_F(BurstShapesTest, ADroppedPathIsStoredNormalisedAndListedUntilNamedWithoutChangingTheGradient) {
    select(gradient(kGradientRectBurst));
    const Ref<const VLDGradientFill> before = square->gradientFill();
    const Ref<VLDBezier> path = triangle();
    EXPECT_EQ(view().dragOperationForData(nullptr, false, true), platform::DragOperation::none);
    const platform::PlistData data = copyDataOf({path});
    EXPECT_EQ(view().dragOperationForData(&data, false, true), platform::DragOperation::copy);
    drop({path});
    ASSERT_EQ(folder.burstShapes.size(), 1u);
    // The triangle's 40 by 30 bounds are scaled by the larger side to 1 by 0.75 and centred on the
    // origin, whatever place or size the path had in its drawing.
    const Rect stored = folder.burstShapes[0]->bezPath()->bounds();
    EXPECT_NEAR(std::max(stored.size.width, stored.size.height), 1, 1e-9) << "larger side 1";
    EXPECT_NEAR(platform::midX(stored), 0, 1e-9);
    EXPECT_NEAR(platform::midY(stored), 0, 1e-9);
    EXPECT_EQ(square->gradientFill(), before) << "a drop changes no gradient";
    EXPECT_EQ(folder.burstShapeRecords, 1);
    ASSERT_EQ(folder.recordedBurstShapes.size(), 1u);
    std::vector<std::string> expected = kFixedItems;
    // A shape without a name is listed by its type name and a number, which starts at 0000.
    expected.push_back(path->graphicTypeNameForMenu() + " 0000");
    expected.emplace_back("Rename");
    expected.emplace_back("Remove");
    EXPECT_EQ(menuTitles(), expected);
    EXPECT_EQ(panel->panelState().burstSelection, 1);
    // The one stored shape is at index 4, which puts Rename at 5. The gradient is still a
    // RectBurst, so there is no chosen shape to rename.
    EXPECT_FALSE(menuItem(5).enabled) << "Rename waits for a stored shape to be chosen";
}

TEST_F(BurstShapesTest, RectanglesOvalsRoundedRectanglesOtherGraphicsAndForeignDataAreRefused) {
    struct Case {
        const char* what;
        platform::PlistData data;
    };
    const Ref<VLDGraphic> text = textAreaIn(doc, "text");
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({triangle()});
    const std::vector<Case> cases = {
        {"rectangle", copyDataOf({squareIn<VLDRectangle>(doc)})},
        {"oval", copyDataOf({squareIn<VLDOval>(doc)})},
        {"rounded rectangle", copyDataOf({squareIn<VLDRoundedRectangle>(doc)})},
        {"text", copyDataOf({text})},
        {"group", copyDataOf({group})},
        {"no graphics", copyDataOf({})},
        {"foreign bytes", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'a', 'r', 'c', 'h', 'i', 'v', 'e'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view().dragOperationForData(&c.data, false, true), platform::DragOperation::none) << c.what;
        // The drop is sent even though the view has just refused it, so the drop has to check the
        // data for itself and can't lean on the earlier answer.
        view().concludeDragOperation(c.data);
        EXPECT_TRUE(folder.burstShapes.empty()) << c.what;
    }
    // The same kind of data is accepted in another test, so the refusals here come from the two
    // flags alone: a drag from the view itself, and a source that doesn't allow copying.
    const platform::PlistData path = copyDataOf({triangle()});
    EXPECT_EQ(view().dragOperationForData(&path, true, true), platform::DragOperation::none) << "from itself";
    EXPECT_EQ(view().dragOperationForData(&path, false, false), platform::DragOperation::none)
        << "no copying";
}

TEST_F(BurstShapesTest, ChoosingRenamingAndRemovingStoredShapes) {
    select(gradient(kGradientRectBurst));
    drop({triangle()});
    drop({triangle()});
    // Two shapes are stored at 4 and 5, so this picks the second, and Rename and Remove are now at
    // 6 and 7. The panel finds the selection by comparing paths, which is why the first of two
    // equal triangles is the one shown.
    act([&] { panel->burstNameAction(5); });
    const Ref<const VLDGradientFill> chosen = square->gradientFill();
    EXPECT_EQ(chosen->gradientFillType(), kGradientBurst);
    ASSERT_TRUE(chosen->burstPath());
    EXPECT_EQ(doc.undo->undoActionName(), "Change Burst Shape");
    EXPECT_EQ(panel->panelState().burstSelection, 4) << "both stored paths are alike: the first matches";
    EXPECT_TRUE(menuItem(6).enabled);

    // The rename sheet names the shape chosen; the name is kept at once.
    panel->burstNameAction(6);
    ASSERT_TRUE(panel->burstNameInput().isRunning());
    EXPECT_EQ(panel->burstNameInput().promptText(), "Enter new burst name.");
    panel->burstNameInput().setNewNameText("Wedge");
    panel->burstNameInput().newBurstNameAction();
    EXPECT_EQ(menuItem(4).title, "Wedge");
    // One record for each drop and one for the rename, which shows that the change is written out
    // at once and not when the panel closes.
    EXPECT_EQ(folder.burstShapeRecords, 3);
    // Reads the shapes back from what was recorded, so the new name is checked in the saved form
    // as well as in the menu.
    const auto kept = VLDPanelStates::buildReferenceGraphics(folder.recordedBurstShapes);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]->nameGraphic(), std::optional<std::string>("Wedge"));
    // An empty name is refused with a beep. The check near the end still finds "Wedge" at index 4,
    // so the old name was kept.
    panel->renameBurstAction("");
    EXPECT_EQ(platform::Sound::beepCount(), 1);

    // A burst path that is not stored shows the last stored shape, which Remove then takes.
    Ref<VLDMutableGradientFill> other = VLDMutableGradientFill::withGradientFill(*gradient(kGradientBurst));
    // A Burst gradient with an oval path matches neither stored triangle. The menu then falls back
    // to the last stored shape, index 5.
    other->setBurstPath(standardBurstPath(kGradientOvalBurst));
    select(VLDGradientFill::withGradientFill(*other));
    EXPECT_EQ(panel->panelState().burstSelection, 5);
    // Removes the shape at index 5 and turns the gradient into a RectBurst in the same step.
    // "Wedge" at index 4 is left alone.
    act([&] { panel->burstNameAction(7); });
    EXPECT_EQ(folder.burstShapes.size(), 1u);
    EXPECT_EQ(folder.recordedBurstShapes.size(), 1u);
    EXPECT_EQ(square->gradientFill()->gradientFillType(), kGradientRectBurst);
    EXPECT_EQ(menuTitles().at(4), "Wedge");

    // The fixed items change the gradient's type: "No Burst" makes it a Spot gradient, and index 2
    // an OvalBurst.
    act([&] { panel->burstNameAction(0); });
    EXPECT_EQ(square->gradientFill()->gradientFillType(), kGradientSpot);
    act([&] { panel->burstNameAction(2); });
    EXPECT_EQ(square->gradientFill()->gradientFillType(), kGradientOvalBurst);
}

TEST_F(BurstShapesTest, DraggingTheRectangleStopsAtTheEdgesAndIsOneUndoStep) {
    select(gradient(kGradientRectBurst));
    const Rect inner = view().boundingViewRect();
    // Turns fractions of the gradient's bounds into view points, so the drags don't depend on the
    // size of the view. Values below 0 or above 1 lie outside the bounds on purpose.
    const auto viewPoint = [&](double fx, double fy) {
        return Point{inner.origin.x + fx * inner.size.width, inner.origin.y + fy * inner.size.height};
    };
    const Ref<const VLDGradientFill> before = square->gradientFill();
    // Past the right and bottom edges: it stops there.
    drag(viewPoint(0.4, 0.4), viewPoint(1.4, 1.4));
    EXPECT_NEAR(burstRect().origin.x, 0.5, 1e-9);
    EXPECT_NEAR(burstRect().origin.y, 0.5, 1e-9);
    EXPECT_NEAR(burstRect().size.width, 0.5, 1e-9);
    doc.undo->undo();
    EXPECT_EQ(square->gradientFill(), before) << "the whole drag is one step";
    // Past the left and top edges: the origin is held at 0.
    drag(viewPoint(0.4, 0.4), viewPoint(-0.6, -0.6));
    EXPECT_NEAR(burstRect().origin.x, 0, 1e-9);
    EXPECT_NEAR(burstRect().origin.y, 0, 1e-9);
    // The resize box keeps at least a tenth of the bounds.
    const Rect drawn = view().fractRectFromRefRect(view().refRectFromFractRect(burstRect()));
    const Point corner = viewPoint(platform::maxX(drawn) - 0.01, platform::maxY(drawn) - 0.01);
    drag(corner, viewPoint(-1, -1));
    EXPECT_NEAR(burstRect().size.width, 0.1, 1e-9);
    EXPECT_NEAR(burstRect().size.height, 0.1, 1e-9);
    // A press outside the rectangle, or on a gradient of another type, does nothing.
    const Ref<const VLDGradientFill> resized = square->gradientFill();
    // The rectangle now reaches only from 0 to 0.1, so a press at 0.9 misses it.
    drag(viewPoint(0.9, 0.9), viewPoint(0.5, 0.5));
    EXPECT_EQ(square->gradientFill(), resized);
}

TEST_F(BurstShapesTest, TypedBurstFieldsAreClampedAndTheCentreSetsAngleAndRadius) {
    select(gradient(kGradientRectBurst, platform::makeRect(0.2, 0.2, 0.3, 0.3)));
    // The field takes a percentage. 95 is held at 0.9, which leaves room for the smallest width of
    // 0.1, and the width gives way from 0.3 to 0.1 to stay within the bounds.
    panel->burstXAction(95);
    EXPECT_NEAR(burstRect().origin.x, 0.9, 1e-9);
    EXPECT_NEAR(burstRect().size.width, 0.1, 1e-9);
    // The rectangle's centre is at 0.6 + 0.15 = 0.75 across and 0.35 + 0.15 = 0.5 up. That is
    // straight to the right of the middle, so the angle is 0, and 0.25 out of a possible 0.5, so
    // the radius is 50.
    panel->setBurstRect(platform::makeRect(0.6, 0.35, 0.3, 0.3));
    EXPECT_NEAR(square->gradientFill()->gradientAngle(), 0, 1e-9);
    EXPECT_NEAR(square->gradientFill()->gradientRadius(), 50, 1e-9);
}

TEST_F(BurstShapesTest, TheShapeDrawsUnrotatedForAFullTurnAndOnlyForBurstTypes) {
    const std::string none = burstPathStroke(gradient(kGradientRoundedRectBurst));
    // Needed before the comparisons: two empty strings would be equal as well, and the full turn
    // would seem to match without anything having been drawn.
    ASSERT_FALSE(none.empty());
    EXPECT_EQ(burstPathStroke(gradient(kGradientRoundedRectBurst, platform::makeRect(0.25, 0.25, 0.5, 0.5),
                                       2 * std::numbers::pi)),
              none);
    EXPECT_NE(burstPathStroke(gradient(kGradientRoundedRectBurst, platform::makeRect(0.25, 0.25, 0.5, 0.5),
                                       std::numbers::pi / 4)),
              none);
    EXPECT_TRUE(burstPathStroke(gradient(kGradientSpot)).empty());
}

TEST_F(BurstShapesTest, AShapeReadBackAtItsDrawnSizeIsStillTheOneChosen) {
    // Shapes that rebuild their outline when read back from the panel states come back at drawn size.
    folder.burstShapes = {triangle(), squareIn(doc)};
    select(gradient(kGradientRectBurst));
    act([&] { panel->burstNameAction(4); });
    EXPECT_EQ(panel->panelState().burstSelection, 4);
    // Renaming looks the chosen shape up by its path again. It must find the triangle in spite of
    // its size and leave the second shape without a name.
    panel->renameBurstAction("Wedge");
    EXPECT_EQ(folder.burstShapes[0]->nameGraphic(), std::optional<std::string>("Wedge"));
    EXPECT_FALSE(folder.burstShapes[1]->nameGraphic());
}

TEST_F(BurstShapesTest, AStoredShapeThatIsNoPathIsListedButChangesNothing) {
    // Goes through the same rebuilding step as recorded shapes do, with a class name that isn't
    // known and a value that isn't even a dictionary.
    folder.burstShapes = VLDPanelStates::buildReferenceGraphics(
        {PlistValue::dictionary({{"Class", PlistValue::string("NoSuchGraphic")}}),
         PlistValue::string("junk")});
    select(gradient(kGradientRectBurst));
    ASSERT_EQ(menuTitles().size(), 7u);
    const Ref<const VLDGradientFill> before = square->gradientFill();
    // Index 4 is the first position after the fixed items. Choosing it must leave the gradient as
    // it was, since there is no path to take from it.
    panel->burstNameAction(4);
    EXPECT_EQ(square->gradientFill(), before);
}

} // namespace burstshapes
