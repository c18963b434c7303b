// The paragraph and tab values a text area gives and takes: the tab set of the text found or made in its
// ordered list, tab sets and paragraphs put over the text with undo, the padding kept in place.
#include "text/VLDTextArea.h"

#include "attributes/VLDParagraph.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "model/GraphicFakes.h"

#include "platform/Font.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Range;
using platform::Ref;

namespace text_area_paragraph_tests {

// Text whose paragraph style has one left stop at stop.
Ref<VLDTextArea> textWithStop(FakeDocument& document, const std::string& string, double stop) {
    const Ref<platform::MutableParagraphStyle> style =
        platform::ParagraphStyle::defaultParagraphStyle()->mutableCopy();
    style->setTabStops({platform::TextTab(platform::TextTabType::leftTab, stop)});
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(12));
    attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(style));
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setVLDContents(platform::make<platform::AttributedString>(std::string_view(string), attributes));
    text->setHiddenBounds(platform::makeRect(0, 0, 200, 60));
    text->setGraphicDocument(&document);
    return text;
}

Ref<VLDTabs> setOver(Range range, double stop) {
    const Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    tabs->stopsTab().front()->setPositionTabStop(stop);
    tabs->setRangeTab(range);
    return tabs;
}

TEST(TextAreaParagraphValues, TheEditedTextsTabSetIsFoundOrMadeInOrder) {
    struct Case {
        const char* name;
        std::vector<Ref<VLDTabs>> sets;
        Range answerRange;
        std::size_t answerIndex;
        std::size_t count;
    };
    // "One\tA\nTwo\tB" is 11 characters in one paragraph style run.
    const Case cases[] = {
        {"no sets: one over the style's run", {}, {0, 11}, 0, 1},
        {"a set covering the start is the answer", {setOver({0, 6}, 50), setOver({6, 5}, 80)}, {0, 6}, 0, 2},
        {"before the first set: the gap up to it, in front", {setOver({6, 5}, 80)}, {0, 6}, 0, 2},
    };
    for (const Case& c : cases) {
        FakeDocument doc;
        const Ref<VLDTextArea> text = textWithStop(doc, "One\tA\nTwo\tB", 72);
        text->setTabs(c.sets);
        const Ref<VLDTabs> answer = text->graphicTabs();
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->rangeTab(), c.answerRange) << c.name;
        ASSERT_EQ(text->tabs().size(), c.count) << c.name;
        EXPECT_EQ(text->tabs()[c.answerIndex].get(), answer.get()) << "the text keeps it: " << c.name;
        ASSERT_EQ(answer->stopsTab().size(), 1u) << c.name;
        EXPECT_DOUBLE_EQ(answer->stopsTab().front()->positionTabStop(), 72)
            << "read from the style: " << c.name;
    }
    FakeDocument doc;
    EXPECT_FALSE(textWithStop(doc, "", 72)->graphicTabs()) << "empty text has none";
}

TEST(TextAreaParagraphValues, ValuesPutOverTheTextKeepWhatTheyShould) {
    FakeDocument doc;
    const Ref<VLDTextArea> text = textWithStop(doc, "One\tA\nTwo\tB", 72);
    text->setTabs({setOver({0, 6}, 72), setOver({6, 5}, 72)});

    // A tab set replaces the list and every paragraph's stops; one undo gives both back.
    doc.undo->beginUndoGrouping();
    text->setGraphicTabs(setOver({0, 0}, 120));
    doc.undo->endUndoGrouping();
    ASSERT_EQ(text->tabs().size(), 1u);
    EXPECT_EQ(text->tabs().front()->rangeTab(), (Range{0, 11}));
    const auto stopAt = [&](std::size_t index) {
        return text->vldContents()
            ->attributeAtIndex(platform::kParagraphStyleAttributeName, index)
            ->paragraphStyle()
            ->tabStops()
            .front()
            .location();
    };
    EXPECT_DOUBLE_EQ(stopAt(8), 120);
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(text->tabs().size(), 2u);
    EXPECT_DOUBLE_EQ(stopAt(8), 72);

    // A paragraph keeps the text's stops but not its own padding.
    const Ref<VLDParagraph> paragraph = VLDParagraph::initDefaultDefault();
    paragraph->setVLDTextAlignment(VLDParagraph::kAlignRight);
    paragraph->setLineFragmentPadding(20);
    text->setRespectingTabsGraphicParagraph(paragraph);
    EXPECT_EQ(text->paragraphAlignment(), static_cast<std::int32_t>(VLDParagraph::kAlignRight));
    EXPECT_DOUBLE_EQ(stopAt(8), 72);
    EXPECT_DOUBLE_EQ(text->graphicParagraph()->lineFragmentPadding(), 5);
    text->setGraphicParagraph(paragraph);
    EXPECT_TRUE(text->vldContents()
                    ->attributeAtIndex(platform::kParagraphStyleAttributeName, 8)
                    ->paragraphStyle()
                    ->tabStops()
                    .empty())
        << "the plain form replaces the stops too";
}

} // namespace text_area_paragraph_tests
