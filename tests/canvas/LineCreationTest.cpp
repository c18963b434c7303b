#include "canvas/MouseFixture.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "geometry/VLDBezExtensions.h"
#include "shapes/VLDLine.h"

using platform::Point;
using platform::Ref;

namespace {

// The program's line class under a name of this test's own: other tests of the program register
// stand-ins under the stored class names.
constexpr std::string_view kLineToolClass = "LineCreationTestLine";

class LineCreationTest : public MouseFixture {
public:
    LineCreationTest() {
        VLDArchiveClassRegistry::registerGraphicClass(kLineToolClass,
                                                      [] { return platform::make<VLDLine>(); });
    }
};

} // namespace

TEST_F(LineCreationTest, ADragWithTheLineToolMakesALineBetweenPressAndRelease) {
    tools.graphicClass = {std::string(kLineToolClass), "Line"};
    press({100, 100}, {{130, 120}, {170, 150}, {210, 160}});
    ASSERT_EQ(layer().layerGraphics().size(), 1u);
    const Ref<VLDGraphic> made = layer().layerGraphics().back();
    EXPECT_EQ(made->className(), VLDLine::kClassName);
    const auto* line = dynamic_cast<const VLDLine*>(made.get());
    ASSERT_NE(line, nullptr);
    Point start, end;
    ASSERT_TRUE(line->lineEnds(&start, &end));
    EXPECT_EQ(start, (Point{100, 100}));
    EXPECT_EQ(end, (Point{210, 160}));
    EXPECT_EQ(line->bezPath()->elementCount(), 2);
    EXPECT_TRUE(made->selected());
    EXPECT_EQ(undo().undoActionName(), "Create Line");

    // A press without a drag makes nothing.
    press({50, 50});
    EXPECT_EQ(layer().layerGraphics().size(), 1u);
}
