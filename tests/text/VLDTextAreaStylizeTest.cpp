// Stylizing a text area's glyphs and box, and the reversed copy that swaps text and box colours.

#include "text/VLDTextAreaStylize.h"
#include "text/VLDTextArea.h"

#include "attributes/VLDGraphicStyle.h"
#include "model/GraphicFakes.h"

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Color;
using platform::Ref;

namespace text_area_stylize_tests {

// A null fill means a box without fill. The line is drawn unless the caller says otherwise, so the
// boxes in these tests have a visible line, which the test of the normal style depends on.
Ref<const VLDGraphicStyle> boxStyle(const Ref<const Color>& fill, bool drawsLine = true) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsFill(fill != nullptr);
    // Without a colour only the switch is turned off, and the default fill colour stays in the
    // style.
    if (fill)
        style->setFillColor(fill);
    style->setDrawsLine(drawsLine);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// Two runs, "ab" in color (none when null) and "cd" without a colour, in a box of the given style.
Ref<VLDTextArea> textIn(FakeDocument& document, const Ref<const Color>& color,
                        const Ref<const VLDGraphicStyle>& style) {
    // The font sizes 12 and 14 keep the two runs apart even when no colour is given; with equal
    // attributes they could merge into one.
    platform::TextAttributes first;
    first.set(platform::kFontAttributeName, platform::Font::defaultFont(12));
    if (color)
        first.set(platform::kForegroundColorAttributeName, color);
    platform::TextAttributes second;
    second.set(platform::kFontAttributeName, platform::Font::defaultFont(14));
    const Ref<platform::MutableAttributedString> text = platform::make<platform::MutableAttributedString>();
    text->appendAttributedString(platform::AttributedString(std::u16string(u"ab"), first));
    text->appendAttributedString(platform::AttributedString(std::u16string(u"cd"), second));
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    // Passes on all four characters as an immutable string, so the builder used above is not
    // shared with the area.
    area->setVLDContents(text->attributedSubstringFromRange(platform::makeRange(0, 4)));
    area->setHiddenBounds(platform::makeRect(0, 0, 100, 40));
    area->setGraphicStyle(style);
    // Attached after the text, box and style are set, which keeps this set-up out of the undo
    // history that the tests examine.
    area->setGraphicDocument(&document);
    return area;
}

Ref<const Color> rgb(double r, double g, double b) {
    return Color::calibratedRGB(r, g, b);
}

// Both colours are converted to one colour space first, so that black or white made in another
// space compares by the same components. A missing colour on either side gives false, even when
// both are missing, so absence has to be tested separately.
bool sameColor(Ref<const Color> a, Ref<const Color> b) {
    a = a ? a->colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace) : nullptr;
    b = b ? b->colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace) : nullptr;
    return a && b && std::abs(a->redComponent() - b->redComponent()) < 1e-6 &&
           std::abs(a->greenComponent() - b->greenComponent()) < 1e-6 &&
           std::abs(a->blueComponent() - b->blueComponent()) < 1e-6;
}

// Three styles are applied in turn to the same text: stroke, outline, normal. Stroke writes the
// width -3 and outline writes 3, so the sign tells them apart, and the final undo must land on the
// outline state.
TEST(TextAreaStylize, StrokeKeepsAChosenStrokeColourAndNormalUndoesRunsAndBoxTogether) {
    FakeDocument doc;
    const Ref<VLDTextArea> text = textIn(doc, nullptr, boxStyle(Color::white()));
    // A local copy of the attributes of "ab" is given a stroke colour and a text colour, then
    // written back over those two characters alone. "cd" keeps no colours, so one call to stroke
    // can show both outcomes.
    platform::TextAttributes stroked = text->vldContents()->attributesAtIndex(0);
    stroked.set(platform::kStrokeColorAttributeName, rgb(1, 0, 0));
    stroked.set(platform::kForegroundColorAttributeName, rgb(0, 1, 0));
    const Ref<platform::MutableAttributedString> edited = text->vldContents()->mutableCopy();
    edited->setAttributes(stroked, platform::makeRange(0, 2));
    text->setVLDContents(edited->attributedSubstringFromRange(platform::makeRange(0, 4)));

    VLDTextAreaStylize(*text).strokeStylizeTextWithUndo();
    const platform::TextAttributes kept = text->vldContents()->attributesAtIndex(0);
    EXPECT_EQ(kept.number(platform::kStrokeWidthAttributeName), -3.0);
    EXPECT_TRUE(sameColor(kept.color(platform::kStrokeColorAttributeName), rgb(1, 0, 0)));
    EXPECT_TRUE(sameColor(kept.color(platform::kForegroundColorAttributeName), rgb(0, 1, 0)));
    // Index 3 lies in "cd", which had no stroke colour, so that run receives the default pair. The
    // colours are written as byte values divided by 255, because components run from 0 to 1.
    const platform::TextAttributes given = text->vldContents()->attributesAtIndex(3);
    EXPECT_TRUE(sameColor(given.color(platform::kStrokeColorAttributeName),
                          Color::calibratedRGB(110 / 255.0, 110 / 255.0, 200 / 255.0)));
    EXPECT_TRUE(sameColor(given.color(platform::kForegroundColorAttributeName),
                          Color::calibratedRGB(212 / 255.0, 212 / 255.0, 212 / 255.0)));

    VLDTextAreaStylize(*text).outlineStylizeTextWithUndo();
    // Outline is applied on top of stroke and has to replace the negative width with a positive
    // one.
    EXPECT_EQ(text->vldContents()->attributesAtIndex(2).number(platform::kStrokeWidthAttributeName), 3.0);
    EXPECT_EQ(doc.undo->undoActionName(), "Stylize Text: Outline");

    // Going back to normal changes both the text runs and the box style. The explicit group makes
    // them one step, so a single undo restores both.
    doc.undo->beginUndoGrouping();
    VLDTextAreaStylize(*text).normalStylizeTextWithUndo();
    doc.undo->endUndoGrouping();
    // One index from each run, which shows that both runs were cleared and not just the first.
    for (std::size_t i : {0u, 3u}) {
        const platform::TextAttributes plain = text->vldContents()->attributesAtIndex(i);
        EXPECT_FALSE(plain.contains(platform::kStrokeWidthAttributeName)) << i;
        EXPECT_FALSE(plain.contains(platform::kForegroundColorAttributeName)) << i;
    }
    EXPECT_FALSE(text->graphicStyle()->drawsFill());
    EXPECT_FALSE(text->graphicStyle()->drawsLine());
    EXPECT_TRUE(VLDTextAreaStylize(*text).textStyleNormal());
    EXPECT_EQ(doc.undo->undoActionName(), "Stylize Text: Normal");
    doc.undo->undo();
    EXPECT_TRUE(text->graphicStyle()->drawsFill()) << "one undo brings the box back";
    // The width is 3 again and not -3: the undo took back only the normal step and left the
    // outline that came before it.
    EXPECT_EQ(text->vldContents()->attributesAtIndex(3).number(platform::kStrokeWidthAttributeName), 3.0)
        << "and the runs with it";
}

// The boxes here all draw their line, and two of the cases still count as normal, so a line alone
// doesn't matter. A missing colour counts the same as black.
TEST(TextAreaStylize, NormalStyleIsNoFillAndAFirstRunWithoutStrokeOrColourOtherThanBlack) {
    struct Case {
        const char* name;
        Ref<const Color> color;
        Ref<const Color> fill;
        bool normal;
    };
    const Case cases[] = {
        {"no colour, no fill", nullptr, nullptr, true},
        {"black text", Color::black(), nullptr, true},
        {"red text", rgb(1, 0, 0), nullptr, false},
        {"a filled box", nullptr, Color::white(), false},
    };
    for (const Case& c : cases) {
        FakeDocument doc;
        // The text area is a temporary. It lives until the end of the full expression, which is
        // long enough for the helper built on it to give its answer.
        EXPECT_EQ(VLDTextAreaStylize(*textIn(doc, c.color, boxStyle(c.fill))).textStyleNormal(), c.normal)
            << c.name;
    }
}

// The text takes the colour of the fill and the fill takes the colour of the text. White text in a
// black box would give a white box, and that is expressed as no fill at all. Text without a colour
// counts as black and a missing fill as white, so that pair becomes white text on black.
TEST(TextAreaStylize, ReverseSwapsTextAndBoxColoursOnACopy) {
    struct Case {
        const char* name;
        Ref<const Color> text;
        Ref<const Color> fill;
        Ref<const Color> expectedText;
        Ref<const Color> expectedFill; // null: no fill
    };
    const Case cases[] = {
        {"blue text in a white box", rgb(0, 0, 1), Color::white(), Color::white(), rgb(0, 0, 1)},
        {"white text in a black box", Color::white(), Color::black(), Color::black(), nullptr},
        {"uncoloured text, no fill", nullptr, nullptr, Color::white(), Color::black()},
    };
    for (const Case& c : cases) {
        FakeDocument doc;
        const Ref<VLDTextArea> text = textIn(doc, c.text, boxStyle(c.fill));
        const Ref<VLDTextArea> reversed = VLDTextAreaStylize(*text).reverseText();
        ASSERT_TRUE(reversed) << c.name;
        EXPECT_NE(reversed.get(), text.get()) << c.name;
        // Both runs must end with the same colour, including "cd", which had none of its own in
        // the source.
        for (std::size_t i : {0u, 3u})
            EXPECT_TRUE(sameColor(
                reversed->vldContents()->attributesAtIndex(i).color(platform::kForegroundColorAttributeName),
                c.expectedText))
                << c.name << " at " << i;
        EXPECT_EQ(reversed->graphicStyle()->drawsFill(), c.expectedFill != nullptr) << c.name;
        // When no fill is expected, the colour left in the style has no meaning and is not
        // compared.
        if (c.expectedFill) {
            EXPECT_TRUE(sameColor(reversed->graphicStyle()->fillColor(), c.expectedFill)) << c.name;
        }
        // The swap has to happen on the copy alone, so the source must still have the fill state
        // it was built with.
        EXPECT_EQ(text->graphicStyle()->drawsFill(), c.fill != nullptr)
            << "the source is unchanged: " << c.name;
    }
}

} // namespace text_area_stylize_tests
