#include "canvas/MouseFixture.h"
#include "document/LayerShape.h"

using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A thin line whose broad test reaches far beyond it, so that only the view's distance rules decide.
class ThinLine : public LayerShape {
public:
    Rect selectionBounds() const override { return platform::insetRect(drawingBounds(), -12, -12); }
};

// A text that belongs to the shape it lies in.
class ContainedText : public LayerShape {
public:
    ContainedText() { textArea = true; }
    bool isMasterGraphic() const override { return false; }
};

// A thin line with one knob well away from it, as a star has its focus inside an unfilled outline.
class LineWithInnerKnob : public ThinLine {
public:
    std::int64_t knobUnderPoint(Point point) const override {
        return platform::pointInRect(point, platform::makeRect(95, 185, 10, 10)) ? 9 : 0;
    }
};

class HitTestingTest : public MouseFixture {};

} // namespace

TEST_F(HitTestingTest, PlainClicksCycleThroughStackedGraphics) {
    const Ref<LayerShape> lower = addShape(platform::makeRect(0, 0, 100, 100), "LOWER");
    addShape(platform::makeRect(20, 20, 100, 100), "UPPER");
    view->selectGraphic(lower);
    // Each click without a drag passes the selection on through the stack, wrapping around.
    const std::vector<std::string> expected[] = {{"UPPER"}, {"LOWER"}, {"UPPER"}};
    for (const std::vector<std::string>& selection : expected) {
        press({50, 50});
        EXPECT_EQ(selectedTags(), selection);
    }
}

TEST_F(HitTestingTest, AnOpaqueTopGraphicWinsAtOnce) {
    const Ref<LayerShape> lower = addShape(platform::makeRect(0, 0, 100, 100), "LOWER");
    addShape(platform::makeRect(20, 20, 100, 100), "UPPER", true);
    view->selectGraphic(lower);
    press({50, 50});
    EXPECT_EQ(selectedTags(), std::vector<std::string>{"UPPER"});
    press({50, 50});
    EXPECT_EQ(selectedTags(), std::vector<std::string>{"UPPER"});
}

TEST_F(HitTestingTest, ShiftTogglesOneGraphicAndSwallowsTheDrag) {
    const Ref<LayerShape> first = addShape(platform::makeRect(0, 0, 50, 50), "FIRST");
    const Ref<LayerShape> second = addShape(platform::makeRect(100, 100, 50, 50), "SECOND");
    view->selectGraphic(first);
    press({120, 120}, {{160, 160}, {200, 200}}, platform::kShiftKeyFlag);
    EXPECT_EQ(selectedTags(), (std::vector<std::string>{"FIRST", "SECOND"}));
    EXPECT_EQ(second->shape, platform::makeRect(100, 100, 50, 50)) << "a Shift press never moves";
    EXPECT_EQ(events.queuedEventCount(), 0u);
    press({120, 120}, {}, platform::kShiftKeyFlag);
    EXPECT_EQ(selectedTags(), std::vector<std::string>{"FIRST"});
}

TEST_F(HitTestingTest, ALoneThinLineIsHitFartherThanOneAmongOthers) {
    // Hit distance 4: alone the line is hit within 7 of what it draws, among others within 4.
    const Ref<ThinLine> line = platform::make<ThinLine>();
    line->shape = platform::makeRect(0, 200, 200, 0);
    document->addGraphic(line);
    view->queueUpdateOnScreenGraphics();
    const Point near{100, 203}, farther{100, 206};
    EXPECT_EQ(view->hitTesting().selCheckGraphicsUnderPoint(farther).size(), 1u);
    EXPECT_EQ(view->hitTesting().selCheckGraphicsUnderPoint(near).size(), 1u);

    addShape(platform::makeRect(50, 215, 20, 20), "NEIGHBOUR");
    EXPECT_TRUE(view->hitTesting().selCheckGraphicsUnderPoint(farther).empty());
    EXPECT_EQ(view->hitTesting().selCheckGraphicsUnderPoint(near).size(), 1u);
}

TEST_F(HitTestingTest, AKnobOfASelectedGraphicAwayFromItsOutlineStillHitsIt) {
    const Ref<LineWithInnerKnob> line = platform::make<LineWithInnerKnob>();
    line->shape = platform::makeRect(0, 200, 200, 0);
    document->addGraphic(line);
    view->queueUpdateOnScreenGraphics();
    addShape(platform::makeRect(50, 215, 20, 20), "NEIGHBOUR");
    const Point knob{100, 190};
    EXPECT_TRUE(view->hitTesting().selCheckGraphicsUnderPoint(knob).empty())
        << "unselected, only the outline hits";
    view->selectGraphic(line);
    EXPECT_EQ(view->hitTesting().selCheckGraphicsUnderPoint(knob).size(), 1u);
}

TEST_F(HitTestingTest, ContainedTextIsLeftOutWhereGraphicsOverlap) {
    addShape(platform::makeRect(0, 0, 60, 60), "SHAPE");
    const Ref<ContainedText> text = platform::make<ContainedText>();
    text->shape = platform::makeRect(10, 10, 40, 40);
    text->setNameGraphic("TEXT");
    document->addGraphic(text);
    view->queueUpdateOnScreenGraphics();
    EXPECT_EQ(names(view->hitTesting().graphicsUnderPoint({30, 30})), std::vector<std::string>{"SHAPE"});
    EXPECT_EQ(names(view->hitTesting().selCheckGraphicsUnderPoint({30, 30})),
              std::vector<std::string>{"SHAPE"});
    // Alone, the text is listed for the selection tools but never by the strict list.
    document->removeGraphic(view->hitTesting().graphicUnderPoint({30, 30}));
    view->queueUpdateOnScreenGraphics();
    EXPECT_TRUE(view->hitTesting().graphicsUnderPoint({30, 30}).empty());
    EXPECT_EQ(names(view->hitTesting().selCheckGraphicsUnderPoint({30, 30})),
              std::vector<std::string>{"TEXT"});
}

TEST_F(HitTestingTest, BoundsLookupsPreferTheBottomOrTheSelection) {
    addShape(platform::makeRect(0, 0, 100, 100), "BOTTOM");
    const Ref<LayerShape> middle = addShape(platform::makeRect(10, 10, 100, 100), "MIDDLE");
    addShape(platform::makeRect(20, 20, 100, 100), "TOP");
    EXPECT_EQ(view->hitTesting().graphicUnderPoint({50, 50})->nameGraphic(), "BOTTOM");
    EXPECT_EQ(view->hitTesting().orderedGraphicUnderPoint({50, 50})->nameGraphic(), "TOP");
    view->selectGraphic(middle);
    EXPECT_EQ(view->hitTesting().orderedGraphicUnderPoint({50, 50})->nameGraphic(), "MIDDLE");
    EXPECT_EQ(view->hitTesting().graphicUnderPoint({300, 290}), nullptr);
}

TEST_F(HitTestingTest, ShiftOnAnAllSelectedStackAnswersByDistance) {
    const Ref<LayerShape> lower = addShape(platform::makeRect(0, 0, 100, 100), "LOWER");
    const Ref<LayerShape> upper = addShape(platform::makeRect(20, 20, 100, 100), "UPPER");
    view->selectGraphics({lower, upper});
    const std::vector<Ref<VLDGraphic>> hits = view->hitTesting().selCheckGraphicsUnderPoint({50, 50});
    // Nearest by centre is the lower one, within the tolerance of the top one under the pointer.
    EXPECT_EQ(view->hitTesting()
                  .sortOutHitGraphicAtPoint({50, 50}, true, hits, nullptr, platform::kShiftKeyFlag)
                  .get(),
              lower.get());
}
