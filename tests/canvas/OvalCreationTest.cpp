/*
 * Draws ovals, circles and rotated shapes with simulated mouse input and checks the geometry,
 * class and undo name of what lands on the layer. The fixture registers a factory for each class
 * name, a helper picks the tool by class and type name and plays the gesture, and the test
 * inspects the last graphic of the layer. Plain shapes need one drag, while rotated ones need a
 * drag followed by a free move and a click.
 */
#include "canvas/MouseFixture.h"

#include "attributes/VLDLock.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDRotatedOval.h"

#include <cmath>

using platform::Ref;

namespace {

// Both helpers return a pointer borrowed from the layer's list, or null when the layer is empty or
// its last graphic is of another type. Use the pointer only while the graphic is still on the
// layer.
class OvalCreationTest : public MouseFixture {
public:
    OvalCreationTest() {
        // The palette's oval and circle tools name these classes.
        VLDArchiveClassRegistry::registerGraphicClass(
            VLDOval::kClassName, [] { return Ref<platform::Object>(platform::make<VLDOval>()); });
        VLDArchiveClassRegistry::registerGraphicClass(
            VLDCircle::kClassName, [] { return Ref<platform::Object>(platform::make<VLDCircle>()); });
        // The rotatable rectangle and oval tools name these.
        VLDArchiveClassRegistry::registerGraphicClass(VLDRotatedRect::kClassName, [] {
            return Ref<platform::Object>(platform::make<VLDRotatedRect>());
        });
        VLDArchiveClassRegistry::registerGraphicClass(VLDRotatedOval::kClassName, [] {
            return Ref<platform::Object>(platform::make<VLDRotatedOval>());
        });
    }

    // The two phases of a rotated shape: a drag from the centre at (100, 100) to widthEnd, then the free
    // mouse to heightPoint and a click there.
    const VLDRotatedRect* createdRotated(std::string className, const std::string& typeName,
                                         platform::Point widthEnd, platform::Point heightPoint) {
        tools.graphicClass = {std::move(className), typeName};
        // The queued events are stamped 0.1 apart after the initial press, so their times run in
        // the order of the gesture.
        const double start = clock->now();
        double at = start;
        // The rest of the gesture is queued before mouseDown is called, because that one call
        // carries the shape through both phases and must find the later events waiting.
        events.post(mouse(platform::EventType::leftMouseDragged, widthEnd, at += 0.1));
        events.post(mouse(platform::EventType::leftMouseUp, widthEnd, at += 0.1));
        events.post(mouse(platform::EventType::mouseMoved, heightPoint, at += 0.1));
        events.post(mouse(platform::EventType::leftMouseDown, heightPoint, at += 0.1));
        // One group round the whole gesture lets a single undo remove the shape.
        undo().beginUndoGrouping();
        view->mouseDown(mouse(platform::EventType::leftMouseDown, {100, 100}, start));
        undo().endUndoGrouping();
        // Events left unread would otherwise leak into the next gesture played on the same
        // fixture.
        events.discardEvents(platform::kAnyEventMask);
        if (layer().layerGraphics().empty())
            return nullptr;
        return dynamic_cast<const VLDRotatedRect*>(layer().layerGraphics().back().get());
    }

    const VLDBezier* created(std::string className, const std::string& typeName,
                             const std::vector<platform::Point>& drags) {
        tools.graphicClass = {std::move(className), typeName};
        press({100, 100}, drags);
        if (layer().layerGraphics().empty())
            return nullptr;
        return dynamic_cast<const VLDBezier*>(layer().layerGraphics().back().get());
    }
};

} // namespace

TEST_F(OvalCreationTest, TheOvalToolDrawsTheEllipseOfTheDraggedRect) {
    const VLDBezier* made = created("VLDOval", "Oval", {{120, 110}, {160, 70}});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->className(), VLDOval::kClassName);
    // Only the last drag point counts: from (100, 100) to (160, 70) gives x 100 to 160 and y 70 to
    // 100, whatever the stop at (120, 110).
    EXPECT_EQ(made->hiddenBounds(), platform::makeRect(100, 70, 60, 30));
    EXPECT_EQ(made->bezPath()->elementCount(), 43);
    EXPECT_EQ(undo().undoActionName(), "Create Oval");
    EXPECT_TRUE(made->vldLock()->centerLock());
}

TEST_F(OvalCreationTest, TheCircleToolDrawsACircleOfTheMeanSide) {
    const VLDBezier* made = created("VLDCircle", "Circle", {{160, 140}});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->className(), VLDCircle::kClassName);
    // Corner to corner: the 60 by 40 drag becomes the 50 by 50 square about its centre.
    EXPECT_EQ(made->hiddenBounds(), platform::makeRect(105, 95, 50, 50));
    EXPECT_EQ(made->bezPath()->elementCount(), 19);
}

TEST_F(OvalCreationTest, TheRotatableToolsDragOutTheWidthAxisAndMoveOutTheHeight) {
    struct Case {
        std::string className;
        std::string typeName;
        int elements;
    };
    const Case cases[] = {{"VLDRotatedOval", "Rotated Oval", 43}, {"VLDRotatedRect", "Rotated Rectangle", 6}};
    for (const Case& test : cases) {
        // 50 along (0.6, 0.8), then 20 across the width axis from its end.
        const VLDRotatedRect* made = createdRotated(test.className, test.typeName, {130, 140}, {114, 152});
        ASSERT_TRUE(made) << test.className;
        // The helper's cast accepts a rotated oval as a VLDRotatedRect, so the class name is what
        // tells the two apart.
        EXPECT_EQ(made->className(), test.className);
        EXPECT_EQ(made->centerRotatedRect(), (platform::Point{100, 100}));
        // The drag starts at the centre, so it sets half the width: (30, 40) is 50 long, which
        // makes 100.
        EXPECT_NEAR(made->widthRotatedRect(), 100, 1e-9);
        // From (130, 140) to (114, 152) is (-16, 12), 20 long and square to the width axis;
        // doubled, that is 40.
        EXPECT_NEAR(made->heightRotatedRect(), 40, 1e-9);
        EXPECT_NEAR(made->angleRotatedRect(), std::atan2(0.8, 0.6), 1e-9);
        EXPECT_EQ(made->bezPath()->elementCount(), test.elements) << test.className;
        EXPECT_EQ(undo().undoActionName(), "Create " + test.typeName);
        // Undoing also empties the layer for the next case, which shares this fixture.
        ASSERT_TRUE(undo().undo());
        EXPECT_TRUE(layer().layerGraphics().empty()) << test.className;
    }
}
