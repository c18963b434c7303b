#include "platform/LayoutManager.h"

#include "platform/BezierPath.h"
#include "platform/MutableAttributedString.h"
#include "platform/ShapeTextContainer.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct PlainLayout {
    Rect used;
    Point firstGlyph;
    std::size_t lines = 0;
};

// The text laid out in a plain container of size with padding, as any caller lays it out.
PlainLayout layOutPlainly(const Ref<const AttributedString>& text, Size size, double padding) {
    LayoutManager manager;
    const Ref<TextContainer> container = make<TextContainer>(size);
    container->setLineFragmentPadding(padding);
    manager.addTextContainer(container);
    manager.setAttributedString(text);
    return {manager.usedRectForTextContainer(*container), manager.locationForGlyphAtIndex(0),
            manager.lineFragments().size()};
}

// The text's single line, measured without padding in a container without limits.
std::optional<TextSingleLine> lineMeasuredAlone(const Ref<const AttributedString>& text,
                                                Ref<TextContainer> container = nullptr) {
    LayoutManager manager;
    if (!container)
        container = make<TextContainer>();
    container->setLineFragmentPadding(0);
    manager.addTextContainer(container);
    manager.setAttributedString(text);
    return manager.singleLine();
}

Ref<AttributedString> singleLineMixedRuns() {
    const Ref<MutableAttributedString> text = makeText("Room 12 b")->mutableCopy();
    text->addAttribute(kFontAttributeName, testFont(30), makeRange(5, 2));
    text->addAttribute(kSuperscriptAttributeName, 1.0, makeRange(8, 1));
    text->addAttribute(kKernAttributeName, 0.75, makeRange(0, 4));
    return text;
}

// A line measured once is placed in every plain container that holds it exactly where laying the text out
// there puts it: its used rect and its first glyph, to the last bit, at the narrowest width and the least
// height that hold it too.
TEST(LayoutManagerSingleLine, PlacesTheLineAsALayoutDoes) {
    struct Case {
        const char* name;
        Ref<const AttributedString> text;
    };
    const Case cases[] = {
        {"a label", makeText("Room 101")},
        {"blanks at both ends", makeText("  lead and trail   ")},
        {"combining marks", makeText("e\xCC\x81te\xCC\x81 na\xC3\xAFve")},
        {"ligatures", makeText("office fluffy")},
        {"several fonts, a kern and a superscript", singleLineMixedRuns()},
        {"a large size", makeText("Tower", nullptr, 900)},
    };
    for (const Case& c : cases) {
        const std::optional<TextSingleLine> line = lineMeasuredAlone(c.text);
        ASSERT_TRUE(line) << c.name;
        for (const double padding : {0.0, 5.0, 2.5}) {
            const double least = line->usedWidth + 2 * padding;
            for (const Size size : {Size{least, line->height}, Size{least + 30, 5000}, Size{1e4, 1e4}}) {
                Rect used;
                Point glyph;
                ASSERT_TRUE(LayoutManager::placeSingleLine(*line, size, padding, &used, &glyph))
                    << c.name << " padding " << padding << " width " << size.width;
                const PlainLayout laid = layOutPlainly(c.text, size, padding);
                EXPECT_EQ(laid.lines, 1u) << c.name;
                EXPECT_EQ(used, laid.used) << c.name << " padding " << padding << " width " << size.width;
                EXPECT_EQ(glyph, laid.firstGlyph)
                    << c.name << " padding " << padding << " width " << size.width;
            }
        }
    }
}

// Where a container might lay the text out otherwise, the line is not placed: too narrow for it (the text
// would wrap) or too low for it (no line would fit).
TEST(LayoutManagerSingleLine, RefusesContainersThatDoNotHoldTheLine) {
    const Ref<AttributedString> text = makeText("Room 101 and 102");
    const std::optional<TextSingleLine> line = lineMeasuredAlone(text);
    ASSERT_TRUE(line);
    struct Case {
        const char* name;
        Size size;
        double padding;
    };
    const Case cases[] = {
        {"narrower than the text", {line->usedWidth - 1, 100}, 0},
        {"no room for the padding", {line->usedWidth + 9, 100}, 5},
        {"lower than the line", {1000, line->height - 0.5}, 5},
        {"no size", {0, 0}, 0},
        {"sizes that are no numbers", {NAN, NAN}, 0},
    };
    for (const Case& c : cases) {
        Rect used{{1, 2}, {3, 4}};
        EXPECT_FALSE(LayoutManager::placeSingleLine(*line, c.size, c.padding, &used, nullptr)) << c.name;
        EXPECT_EQ(used, (Rect{{1, 2}, {3, 4}})) << c.name << ": left as it was";
    }
}

// Only a layout whose line depends on its container through the padding alone answers its line.
TEST(LayoutManagerSingleLine, AnswersNoLineForTextThatDependsOnItsContainer) {
    const Ref<MutableParagraphStyle> centred = make<MutableParagraphStyle>();
    centred->setAlignment(TextAlignment::center);
    const Ref<MutableParagraphStyle> indented = make<MutableParagraphStyle>();
    indented->setFirstLineHeadIndent(12);
    const Ref<BezierPath> circle = BezierPath::pathWithOvalInRect(makeRect(0, 0, 400, 400));
    const Ref<ShapeTextContainer> shaped = make<ShapeTextContainer>(Size{400, 400});
    shaped->setShapePath(circle.get());
    struct Case {
        const char* name;
        Ref<const AttributedString> text;
        Ref<TextContainer> container;
    };
    const Case cases[] = {
        {"right to left", makeText("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"), nullptr},
        {"a right-to-left word in a left-to-right line", makeText("abc \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D def"),
         nullptr},
        {"a tab", makeText("a\tb"), nullptr},
        {"two paragraphs", makeText("a\nb"), nullptr},
        {"a final line break", makeText("a\n"), nullptr},
        {"a line separator",
         makeText("a\xE2\x80\xA8"
                  "b"),
         nullptr},
        {"centred", makeText("Room", centred), nullptr},
        {"a first-line indent", makeText("Room", indented), nullptr},
        {"blanks only", makeText("   "), nullptr},
        {"wrapped in its container", makeText("Room 101 and 102"), make<TextContainer>(Size{30, 1000})},
        {"a container of another shape", makeText("Room"), shaped},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(lineMeasuredAlone(c.text, c.container)) << c.name;
}

} // namespace
