// The picture a moved selection shows: opacity and outline by the move-image setting, and the cut with its
// markers when the selection reaches far beyond the window.

#include "canvas/MouseFixture.h"
#include "document/LayerShape.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A rectangle filled black.
class BlackShape : public LayerShape {
public:
    void drawWithRect(platform::GraphicsContext& context, const Rect&, const VLDColorModification&,
                      bool) const override {
        context.fillRect(shape, *platform::Color::calibratedWhite(0));
    }
};

class DragImageTest : public MouseFixture {
public:
    DragImageTest() {
        // An outline 2 wide.
        window().controller.halfHandleWidth = 5;
    }

    struct Built {
        Ref<platform::Image> image;
        Point offset;
        Rect bounds;

        // The colour the picture shows at a point of the view, placed as the view places it.
        Ref<const platform::Color> at(Point p) const {
            const Ref<platform::BitmapImageRep>& rep = image->representations().front();
            const platform::Size size = image->size();
            const double density = rep->pixelsWide() / size.width;
            const Point corner{bounds.origin.x + offset.x, platform::maxY(bounds) + offset.y - size.height};
            return rep->colorAt(static_cast<int>((p.x - corner.x) * density),
                                static_cast<int>((p.y - corner.y) * density));
        }
        double alphaAt(Point p) const { return at(p)->alphaComponent(); }
    };

    Built build(const Ref<VLDGraphic>& graphic, std::int32_t setting) {
        application.image = setting;
        Built built;
        built.bounds = graphic->hiddenBounds();
        built.image = view->dragImages().buildDragImageWithGraphics({graphic}, built.bounds, built.bounds,
                                                                    &built.offset);
        return built;
    }

    static Ref<VLDGraphic> shapeAt(const Rect& rect, bool black) {
        Ref<LayerShape> shape =
            black ? Ref<LayerShape>(platform::make<BlackShape>()) : platform::make<LayerShape>();
        shape->shape = rect;
        return shape;
    }
};

} // namespace

TEST_F(DragImageTest, TheSettingChoosesGraphicsOutlineShadeAndOpacity) {
    struct Case {
        std::int32_t setting;
        double filledCentre; // a black shape's centre
        double outline;      // on the outline of a shape that draws nothing
        double emptyCentre;  // the shade inside that outline
    };
    constexpr double kFaint = 0.55;
    constexpr double kShade = 0.16 * kFaint;
    const Case cases[] = {
        {0, 1, 0, 0},           {1, kFaint, 0, 0},           {2, 0, kFaint, 0},
        {3, kFaint, kFaint, 0}, {4, kShade, kFaint, kShade}, {5, kFaint, kFaint, kShade},
    };
    const Rect rect = platform::makeRect(100, 100, 100, 60);
    const Point centre{150, 130};
    // The outline lies the line width (half handle width / 2.5) inside the bounds.
    const Point onOutline{150, 102.5};
    for (const Case& c : cases) {
        SCOPED_TRACE("setting " + std::to_string(c.setting));
        const Built filled = build(shapeAt(rect, true), c.setting);
        ASSERT_TRUE(filled.image);
        EXPECT_NEAR(filled.alphaAt(centre), c.filledCentre, 0.02);
        const Built empty = build(shapeAt(rect, false), c.setting);
        EXPECT_NEAR(empty.alphaAt(onOutline), c.outline, 0.02);
        EXPECT_NEAR(empty.alphaAt(centre), c.emptyCentre, 0.02);
        // Outside the outline, still inside the picture, nothing is drawn.
        EXPECT_EQ(empty.alphaAt({150, 100.5}), 0);
    }
}

TEST_F(DragImageTest, ASelectionTwiceTheWindowWideIsCutBeyondTheSidesWithMarkersAndAnOpenOutline) {
    // The window shows 0…400 × 0…300; the selection spans −200…600, centred on it.
    const Built built = build(shapeAt(platform::makeRect(-200, 100, 800, 60), false), 2);
    ASSERT_TRUE(built.image);
    // Cut 35 % of the visible width (140) beyond each side, plus the picture's margin of 2.
    // 1.5 more for the last pixels, rounded up to whole pixels.
    EXPECT_DOUBLE_EQ(built.image->size().width, 400 + 2 * 140 + 2 * 2 + 2);
    EXPECT_DOUBLE_EQ(built.offset.x, -142 - -200);
    EXPECT_DOUBLE_EQ(built.offset.y, 2);

    // The outline's rectangle: the cut picture less margin and line width.
    const Rect outline = platform::makeRect(-138, 102, 676, 56);
    for (const double side : {outline.origin.x + 20, platform::maxX(outline) - 20}) {
        for (const double tenth : {1, 3, 5, 7, 9}) {
            SCOPED_TRACE(std::to_string(side) + " at tenth " + std::to_string(tenth));
            const Ref<const platform::Color> marker =
                built.at({side, outline.origin.y + outline.size.height * tenth / 10});
            EXPECT_GT(marker->alphaComponent(), 0.4);
            EXPECT_GT(marker->redComponent(), 0.7);
            EXPECT_LT(marker->greenComponent(), 0.3);
        }
    }
    // Between the markers the cut sides are open; the top and bottom sides are drawn.
    EXPECT_EQ(built.alphaAt({outline.origin.x + 0.5, outline.origin.y + outline.size.height * 0.2}), 0);
    EXPECT_EQ(built.alphaAt({platform::maxX(outline) - 0.5, outline.origin.y + outline.size.height * 0.2}),
              0);
    EXPECT_GT(built.alphaAt({200, 102.5}), 0.4);
    EXPECT_GT(built.alphaAt({200, 158.5}), 0.4);
}

TEST_F(DragImageTest, AnUncutSelectionHasNoMarkers) {
    const Built built = build(shapeAt(platform::makeRect(100, 100, 100, 60), false), 2);
    ASSERT_TRUE(built.image);
    EXPECT_EQ(built.offset, (Point{-2, 2}));
    EXPECT_EQ(built.alphaAt({104, 130}), 0);
    EXPECT_EQ(built.alphaAt({196, 130}), 0);
}
