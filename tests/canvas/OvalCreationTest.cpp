#include "canvas/MouseFixture.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDOval.h"

using platform::Ref;

namespace {

class OvalCreationTest : public MouseFixture {
public:
    OvalCreationTest() {
        // The palette's oval and circle tools name these classes.
        VLDArchiveClassRegistry::registerGraphicClass(
            VLDOval::kClassName, [] { return Ref<platform::Object>(platform::make<VLDOval>()); });
        VLDArchiveClassRegistry::registerGraphicClass(
            VLDCircle::kClassName, [] { return Ref<platform::Object>(platform::make<VLDCircle>()); });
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
