/*
 * Checks a centred label: a text whose bounds are a band across its containing shape, as wide as
 * the shape and vertically in its middle. The tests build a fixture of a fake document, a shape
 * and a label, change the shape or the text, and read the results back. The band depends on both
 * the shape's bounds and the laid-out text, so the test that reshapes the shape invalidates the
 * label before reading again. One test also replaces the main run loop's clock, shared state that
 * it has to put back at its end.
 */
#include "text/VLDCenterText.h"

#include "model/GraphicFakes.h"
#include "model/VLDGraphicNotifications.h"

#include "platform/AttributedString.h"
#include "platform/Clock.h"
#include "platform/Font.h"
#include "platform/LayoutManager.h"
#include "platform/NotificationCenter.h"
#include "platform/ParagraphStyle.h"
#include "platform/RunLoop.h"
#include "platform/TextContainer.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A label in a shape of the given bounds.
struct LabelFixture {
    // Declared first, and so destroyed last: the shape and the label are handed its address.
    FakeDocument doc;
    Ref<VLDGraphic> shape = platform::make<VLDGraphic>();
    Ref<VLDCenterText> label = platform::make<VLDCenterText>();

    // Builds the label in the order its band needs: the shape has its bounds before the label is
    // tied to it, and the text is set before the bounds are invalidated.
    explicit LabelFixture(Rect bounds, std::string_view text = {}) {
        shape->setGraphicDocument(&doc);
        shape->setHiddenBounds(bounds);
        label->setGraphicDocument(&doc);
        label->setContainingGraphicO(shape.get());
        label->setVLDContents(platform::make<AttributedString>(text, attributes()));
        label->invalidateBounds();
    }
    // Twelve-point text with an explicit paragraph style. The default alignment is natural, the
    // one the label turns into centred; pass another to see it kept.
    static platform::TextAttributes
    attributes(platform::TextAlignment alignment = platform::TextAlignment::natural) {
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(12));
        const Ref<platform::MutableParagraphStyle> style = platform::make<platform::MutableParagraphStyle>();
        style->setAlignment(alignment);
        attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(style));
        return attributes;
    }
};

platform::TextAlignment alignmentAt(const AttributedString& text, std::size_t index) {
    return text.attributesAtIndex(index).paragraphStyle()->alignment();
}

} // namespace

TEST(VLDCenterText, TheBandSpansTheShapeAndSitsInItsMiddle) {
    struct Case {
        const char* name;
        Rect shape;
        std::string text;
        // Expected height; 0: the line's own height, below the shape's.
        double height;
    };
    const std::string tall(400, 'W');
    // The empty rows follow from the default size of 12: 12 + 4 = 16 fits in a shape 300 high,
    // while a shape 10 high cuts it to 10.
    const Case cases[] = {
        {"one line in a tall rectangle", platform::makeRect(10, 20, 200, 300), "Kitchen", 0},
        {"taller text takes the whole shape", platform::makeRect(10, 20, 60, 40), tall, 40},
        {"empty text: the default size plus 4", platform::makeRect(10, 20, 200, 300), "", 16},
        {"empty text in a low shape", platform::makeRect(10, 20, 200, 10), "", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelFixture fixture(c.shape, c.text);
        const Rect band = fixture.label->hiddenBounds();
        EXPECT_EQ(band.origin.x, c.shape.origin.x);
        EXPECT_EQ(band.size.width, c.shape.size.width);
        if (c.height > 0) {
            EXPECT_DOUBLE_EQ(band.size.height, c.height);
        } else {
            // A line's height depends on the font's metrics, so only a loose span is checked; it
            // still tells one line apart from the shape's 300.
            EXPECT_GT(band.size.height, 10);
            EXPECT_LT(band.size.height, 30);
        }
        // Comparing middles works for bands of different heights: for the shape at y 20 and 300
        // high both are 170, for the low one 25.
        EXPECT_DOUBLE_EQ(band.origin.y + band.size.height / 2, c.shape.origin.y + c.shape.size.height / 2);
        EXPECT_EQ(fixture.label->layoutBounds(), band);
    }
}

TEST(VLDCenterText, TheBandFollowsMovesAndReshapes) {
    LabelFixture fixture(platform::makeRect(0, 0, 100, 100), "Hall");
    const Rect before = fixture.label->hiddenBounds();
    // Only the label moves here, not its shape. The band's left edge goes from 0 to 5, so the move
    // is applied to the band as it stands and not lost to a new fit in the shape.
    fixture.label->moveBoundsWithVector({5, 7});
    // The extra parentheses keep the comma inside Point{5, 7} from splitting the macro's
    // arguments.
    EXPECT_EQ(fixture.label->hiddenBounds().origin, (before.origin + Point{5, 7}))
        << "a valid band moves along";

    fixture.shape->setHiddenBounds(platform::makeRect(0, 0, 300, 60));
    fixture.label->invalidateBounds();
    const Rect reshaped = fixture.label->hiddenBounds();
    EXPECT_EQ(reshaped.size.width, 300);
    EXPECT_DOUBLE_EQ(reshaped.origin.y + reshaped.size.height / 2, 30);

    // Free of its shape, it is a plain text area.
    fixture.label->setContainingGraphicO(nullptr);
    fixture.label->setHiddenBounds(platform::makeRect(1, 2, 30, 40));
    EXPECT_EQ(fixture.label->hiddenBounds(), platform::makeRect(1, 2, 30, 40));
}

TEST(VLDCenterText, NaturalParagraphsAreCentredAndChosenAlignmentsStay) {
    LabelFixture fixture(platform::makeRect(0, 0, 100, 100), "Natural");
    // The alignment is read from the contents the label gives back, so centring is a change to the
    // stored text and not only to how it is laid out.
    EXPECT_EQ(alignmentAt(*fixture.label->vldContents(), 0), platform::TextAlignment::center);
    fixture.label->setVLDContents(platform::make<AttributedString>(
        std::string_view("Left"), LabelFixture::attributes(platform::TextAlignment::left)));
    EXPECT_EQ(alignmentAt(*fixture.label->vldContents(), 0), platform::TextAlignment::left);
}

TEST(VLDCenterText, DroppedTextGoesAfterTheCharacterPassedHalfWay) {
    LabelFixture fixture(platform::makeRect(0, 0, 200, 100), "ABCD");
    const Rect band = fixture.label->hiddenBounds();
    // Where B lies, from a layout of the same text in the band.
    platform::LayoutManager manager;
    const Ref<platform::TextContainer> container = platform::make<platform::TextContainer>(band.size);
    // Without the label's own padding the letters would lie at other x positions than in the
    // label, and the points below could miss B.
    container->setLineFragmentPadding(fixture.label->lineFragmentPadding());
    manager.addTextContainer(container);
    manager.setAttributedString(fixture.label->vldContents());
    const Rect b = manager.boundingRectForGlyphRange(platform::makeRange(1, 1), *container);
    // The layout measures from the container's corner, while drop points use the same coordinates
    // as the band, so the band's origin is added.
    const double middleY = band.origin.y + b.origin.y + b.size.height / 2;
    const double bx = band.origin.x + b.origin.x;
    // A quarter into B is still before its middle and gives index 1, in front of B; three quarters
    // in gives 2, behind it.
    EXPECT_EQ(fixture.label->dropIndexAtPoint({bx + b.size.width * 0.25, middleY}), 1u);
    EXPECT_EQ(fixture.label->dropIndexAtPoint({bx + b.size.width * 0.75, middleY}), 2u);

    ASSERT_TRUE(fixture.label->dropPlainTextAtPoint("xy", {bx + b.size.width * 0.75, middleY}));
    EXPECT_EQ(fixture.label->vldContents()->utf8String(), "ABxyCD");
    fixture.doc.undo->undo();
    EXPECT_EQ(fixture.label->vldContents()->utf8String(), "ABCD");

    LabelFixture empty(platform::makeRect(0, 0, 200, 100));
    EXPECT_EQ(empty.label->dropIndexAtPoint({150, 50}), 0u);
    ASSERT_TRUE(empty.label->dropPlainTextAtPoint("Lounge", {150, 50}));
    EXPECT_EQ(empty.label->vldContents()->utf8String(), "Lounge");
    EXPECT_FALSE(empty.label->dropPlainTextAtPoint("", {150, 50}));
}

TEST(VLDCenterText, AChangeOfTextRedrawsTheShapeAndPostsAsSizeSyncingAllows) {
    struct Case {
        const char* name;
        bool sizeHeldOff;
        std::vector<std::string> posted;
    };
    const Case cases[] = {
        {"syncing", false, {"GraphicDidChange", "GraphicAttributeDidChange"}},
        {"size syncing held off", true, {"GraphicDidChange"}},
    };
    platform::RunLoop& loop = platform::RunLoop::main();
    // Holds a reference to the current clock, so that it outlives its replacement and can be put
    // back at the end.
    const Ref<platform::Clock> before = Ref<platform::Clock>::retaining(&loop.clock());
    loop.setClock(platform::make<platform::TestClock>(100));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelFixture fixture(platform::makeRect(0, 0, 200, 100), "Hall");
        fixture.doc.controller.sizeHoldOff = c.sizeHeldOff;
        // Only the label posts: a contained text posts nothing of its own while the rulers are off.
        fixture.doc.controller.view.rulersFollowSelection = false;
        // A text contained in the label, told of the change as connected graphics are.
        const Ref<VLDTextArea> inner = platform::make<VLDTextArea>();
        inner->setGraphicDocument(&fixture.doc);
        inner->setGraphicTagString("inner");
        inner->registerConnectionToGraphic(*fixture.label);
        fixture.label->registerConnectionFromGraphic(*inner);
        fixture.label->setRangeInspected(true);
        std::vector<std::string> posted;
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        // The address of posted serves as the observer's key, and the handlers fill the list.
        // Comparing the whole list later checks the order and that nothing is posted twice.
        for (std::string_view name : {kGraphicDidChangeNotification, kGraphicAttributeDidChangeNotification})
            center.addObserver(&posted, name, fixture.doc.object.get(),
                               [&posted, name](const platform::Notification&) { posted.emplace_back(name); });
        fixture.doc.controller.view.invalidated.clear();
        const double oneLine = fixture.label->hiddenBounds().size.height;

        fixture.label->setVLDContentsWithAttributedString(
            platform::make<AttributedString>(std::string_view("Hall\nway"), LabelFixture::attributes()));
        // Steps just past the typing watch's interval, so that work waiting for it has run before
        // the observer goes and the posts are compared.
        loop.advance(VLDTextAreaTypingWatch::kTypingWatchInterval + 0.01);
        // The handlers refer to posted, which ends with this pass of the loop, so they are removed
        // first.
        center.removeObserver(&posted);

        EXPECT_EQ(posted, c.posted);
        const std::vector<VLDGraphic*>& redrawn = fixture.doc.controller.view.invalidated;
        EXPECT_NE(std::find(redrawn.begin(), redrawn.end(), fixture.shape.get()), redrawn.end())
            << "the shape beneath is redrawn";
        EXPECT_NE(std::find(redrawn.begin(), redrawn.end(), inner.get()), redrawn.end())
            << "connected graphics are told";
        EXPECT_TRUE(fixture.label->rangeInspected()) << "the inspected run is kept";
        EXPECT_GT(fixture.label->hiddenBounds().size.height, oneLine * 1.5) << "the band fits the new text";
    }
    // The main run loop is shared by the whole process; later tests would otherwise run on the
    // test clock.
    loop.setClock(before);
}
