// The attribute bar's text and dimension views: the attributes at the inspected place read into the
// controls, the font menus rebuilt only when they must be, and the text commands the controls run.

#include "panels/AttributeBarFixture.h"
#include "panels/MainWindowDocumentFake.h"

#include "annotations/VLDAngleDimension.h"
#include "annotations/VLDDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "model/VLDHighlightRange.h"
#include "panels/VLDPanel.h"
#include "text/VLDEditTextView.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

using platform::Range;
using platform::Ref;
using platform::TextAttributes;
using namespace attribute_bar_test;

namespace {

// Only the font is set, so underline, kerning and paragraph style are absent and a view has to
// choose what to show for them. The tests add one attribute at a time to this base.
TextAttributes sized(double points) {
    TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", points));
    return attributes;
}

// The contents are ten characters long, indexes 0 to 9, and the ranges and index checks of the
// tests below count on that. The bounds are given directly, followed by a call to
// invalidateBounds.
Ref<VLDTextArea> textWith(const TextAttributes& attributes) {
    const Ref<VLDTextArea> made = platform::make<VLDTextArea>();
    made->setVLDContents(platform::make<platform::AttributedString>(u"words here", attributes));
    made->setHiddenBounds(platform::makeRect(100, 100, 200, 60));
    made->invalidateBounds();
    return made;
}

// Reads the first character alone, so a change that reached only part of the text could still
// pass. The family test looks at index 9 for that reason.
double firstPointSize(const VLDTextArea& area) {
    return area.textContents()->attributesAtIndex(0).font()->pointSize();
}

class TextViewTest : public AttributeBarTest {
    // SetUp gives this object's address to the hooks and TearDown takes it away again, so it must
    // live as long as the test. A local in SetUp would leave the hooks with a dangling pointer.
    MainWindowDocumentFake frontDocument{document};

protected:
    // The hooks go in before the bar is shown, so that whatever asks for the main window's
    // document from then on finds this one.
    void SetUp() override {
        AttributeBarTest::SetUp();
        installMainWindowDocumentHooks(&frontDocument);
        showBar(true);
    }
    // The hooks are cleared first, while the fixture's document and bar still exist, and the base
    // class then takes down the rest.
    void TearDown() override {
        installMainWindowDocumentHooks(nullptr);
        AttributeBarTest::TearDown();
    }
    VLDTextAttributeView& textView() const { return bar()->textAttributeView(); }
    // Selecting the text has to bring up the text view, and the helper checks that for each
    // caller. It uses EXPECT because a fatal gtest assertion cannot stand in a function that
    // returns a value.
    Ref<VLDTextArea> selectedText(const TextAttributes& attributes = sized(24)) {
        const Ref<VLDTextArea> area = textWith(attributes);
        select({area});
        EXPECT_EQ(bar()->attributeView(), &textView());
        return area;
    }
};

// A rebuild is recognised by the menu's address: the same Menu object means the menus stayed,
// another one means they were built again. The first load sets the attributes that the later loads
// are compared with.
TEST_F(TextViewTest, TheFontMenusAreRebuiltOnlyWhenFontUnderlineOrKerningChange) {
    const Ref<VLDTextArea> area = selectedText();
    TextAttributes plain = sized(24);
    textView().loadTextFontDetails(*area, plain, platform::makeRange(0, 3));
    const platform::Menu* built = &textView().fontAVButton()->menu();
    EXPECT_EQ(textView().fontSizeAVButton()->popUp().titleOfSelectedItem(), "24");

    // Elsewhere in the same font: the menus stay.
    textView().loadTextFontDetails(*area, plain, platform::makeRange(5, 2));
    EXPECT_EQ(&textView().fontAVButton()->menu(), built);

    struct Case {
        const char* what;
        std::function<void(TextAttributes&)> change;
    };
    const Case cases[] = {
        {"another underline", [](TextAttributes& a) { a.set(platform::kUnderlineStyleAttributeName, 1.0); }},
        {"another kerning", [](TextAttributes& a) { a.set(platform::kKernAttributeName, 1.5); }},
        {"another font", [](TextAttributes& a) {
             a.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", 13));
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextAttributes changed = plain;
        c.change(changed);
        // Taken anew in each pass, because the load that ends a pass changes the attributes back
        // and so replaces the menu as well.
        const platform::Menu* before = &textView().fontAVButton()->menu();
        textView().loadTextFontDetails(*area, changed, platform::makeRange(0, 3));
        EXPECT_NE(&textView().fontAVButton()->menu(), before);
        // Goes back to the plain attributes so that the next case differs from the last load in
        // one attribute only. Without this, the kerning case would also drop the underline and
        // could pass for the wrong reason.
        textView().loadTextFontDetails(*area, plain, platform::makeRange(0, 3));
    }
}

TEST_F(TextViewTest, TheSegmentsShowStyleAlignmentKerningAndOverline) {
    const Ref<VLDTextArea> area = selectedText();
    // Takes the raw code instead of an enumerator so that 5, a value past natural alignment, can
    // be tried too.
    const auto aligned = [](int code) {
        TextAttributes attributes = sized(24);
        const Ref<platform::MutableParagraphStyle> style =
            platform::ParagraphStyle::defaultParagraphStyle()->mutableCopy();
        style->setAlignment(static_cast<platform::TextAlignment>(code));
        attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(style));
        return attributes;
    };
    // The two strings hold one character for each segment, 1 where it is selected. Alignment codes
    // and segments run in different orders: code 1, right, lights the third segment, while code 2,
    // centre, lights the second.
    struct Case {
        const char* what;
        TextAttributes attributes;
        const char* alignment;
        const char* kerning;
    };
    // A kerning of 0 that is present must look the same as no kerning attribute, "100". Otherwise
    // the sign decides: -0.5 lights the second segment and 0.5 the third.
    TextAttributes kernedOff = sized(24);
    kernedOff.set(platform::kKernAttributeName, 0.0);
    TextAttributes tightened = sized(24);
    tightened.set(platform::kKernAttributeName, -0.5);
    TextAttributes loosened = sized(24);
    loosened.set(platform::kKernAttributeName, 0.5);
    const Case cases[] = {
        {"no paragraph style, no kerning", sized(24), "10000", "100"},
        {"natural alignment", aligned(4), "10000", "100"},
        {"right", aligned(1), "00100", "100"},
        {"centre", aligned(2), "01000", "100"},
        {"justified", aligned(3), "00010", "100"},
        {"past natural", aligned(5), "00000", "100"},
        {"kerning 0", kernedOff, "10000", "100"},
        {"tightened", tightened, "10000", "010"},
        {"loosened", loosened, "10000", "001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        textView().loadTextFontDetails(*area, c.attributes, platform::makeRange(0, 3));
        EXPECT_EQ(shownOn(*textView().textJustificationAVSegControl()), c.alignment);
        EXPECT_EQ(shownOn(*textView().textKernAVSegControl()), c.kerning);
    }

    // Overline: off for a range it does not meet, on for one it does, not offered for an empty range.
    const Ref<VLDRangeArray> overlined = platform::make<VLDRangeArray>();
    // Characters 0 to 4 are overlined. The range at 6 of length 3 covers 6 to 8 and misses them;
    // the one at 3 of length 4 covers 3 to 6 and shares 3 and 4, so a partial overlap is enough.
    // The attributes are the same in all three loads, so the result comes from the area and the
    // range.
    overlined->addRange(platform::makeRange(0, 5));
    area->setOverlineRanges(overlined);
    const VLDAttributedSegControl& style = *textView().textStyleAVSegControl();
    textView().loadTextFontDetails(*area, sized(24), platform::makeRange(6, 3));
    EXPECT_FALSE(style.isSelectedForSegment(3));
    EXPECT_TRUE(style.isEnabledForSegment(3));
    textView().loadTextFontDetails(*area, sized(24), platform::makeRange(3, 4));
    EXPECT_TRUE(style.isSelectedForSegment(3));
    textView().loadTextFontDetails(*area, sized(24), platform::makeRange(6, 0));
    EXPECT_FALSE(style.isEnabledForSegment(3));
}

TEST_F(TextViewTest, InPlaceTheBaselineShowsTheScriptAndOutsideItIsOff) {
    const Ref<VLDTextArea> area = selectedText();
    // The text is selected but not being edited, so the baseline controls must be disabled and the
    // stepper must stand at 0.
    bar()->syncAttributesBar();
    EXPECT_FALSE(textView().textBaselineAVSegControl()->isEnabledForSegment(0));
    EXPECT_FALSE(textView().textBaselineAVStepper()->isEnabled());
    EXPECT_EQ(textView().textBaselineAVStepper()->doubleValue(), 0);

    view().startEditingGraphic(*area, nullptr);
    VLDEditTextView* editor = view().activeEditTextView();
    ASSERT_NE(editor, nullptr);
    // A caret without length, which makes the view read the typing attributes. The size expected
    // below is their 30, not the 24 stored in the text, so reading the wrong source would show.
    editor->setSelectedRange(platform::makeRange(2, 0));
    struct Case {
        const char* what;
        std::string_view key;
        double value;
        const char* shown;
    };
    // The segments stand for none, below and above in that order. Superscript 1 lights the third
    // and an offset of -2 the second, while 0.05 is small enough to count as no offset and lights
    // the first.
    const Case cases[] = {{"superscript 1", platform::kSuperscriptAttributeName, 1, "001"},
                          {"baseline offset -2", platform::kBaselineOffsetAttributeName, -2, "010"},
                          {"baseline offset 0.05", platform::kBaselineOffsetAttributeName, 0.05, "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty selection reads the editor's typing attributes.
        TextAttributes typing = sized(30);
        typing.set(c.key, c.value);
        editor->setTypingAttributes(typing);
        bar()->syncAttributesBar();
        EXPECT_EQ(shownOn(*textView().textBaselineAVSegControl()), c.shown);
        EXPECT_TRUE(textView().textBaselineAVStepper()->isEnabled());
        EXPECT_EQ(textView().fontSizeAVButton()->popUp().titleOfSelectedItem(), "30");
    }
    // Ends the editing session before TearDown takes away the hooks and the fixture.
    view().endEditing();
}

TEST_F(TextViewTest, TheSizeControlsChangeTheTextAndNameTheStep) {
    const Ref<VLDTextArea> area = selectedText();
    VLDAttributeBarStepper& stepper = *textView().fontSizeAVStepper();
    // One click moves the size by one point, 24 to 25. The stepper keeps no size of its own: it
    // goes back to 0, so the next click is again a step up or down from the text's size.
    step([&] { stepper.performClick(true); });
    EXPECT_EQ(firstPointSize(*area), 25);
    EXPECT_EQ(stepper.doubleValue(), 0) << "the stepper returns to 0";
    step([&] { stepper.performClick(false); });
    EXPECT_EQ(firstPointSize(*area), 24);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Smaller Font");

    // Reads the changed text back into the bar before an item is chosen from the size menu.
    bar()->syncAttributesBar();
    step([&] { chooseItem(*textView().fontSizeAVButton(), "12"); });
    EXPECT_EQ(firstPointSize(*area), 12);
    // The expected name has two spaces before the size, and the comparison is exact.
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change text to size:  12");

    // Sizes the text cannot take change nothing and name nothing.
    const std::size_t steps = document->undoManager()->undoCount();
    // Zero, ten thousand, a negative size and a word that is no number are all refused. The undo
    // count is compared as well as the size, because an empty undo step would leave the text
    // unchanged and still cost the user an undo.
    for (const char* bad : {"0", "10000", "-3", "big"}) {
        SCOPED_TRACE(bad);
        step([&] { textView().fontSizeAVAction(bad); });
        EXPECT_EQ(firstPointSize(*area), 12);
        EXPECT_EQ(document->undoManager()->undoActionName(), "Change text to size:  12");
    }
    EXPECT_EQ(document->undoManager()->undoCount(), steps);
}

TEST_F(TextViewTest, AFamilyChoiceChangesTheWholeTextAndAFamilyThatCannotBeMadeChangesNothing) {
    const Ref<VLDTextArea> area = selectedText();
    // The family name is asked of the font because it need not be spelled like the name the font
    // was looked up by. The assertion after it stops the test if both names give one family, since
    // the change could then not be seen.
    const std::string other = platform::Font::withName("DejaVuSerif", 12)->familyName();
    ASSERT_NE(other, area->textContents()->attributesAtIndex(0).font()->familyName());
    step([&] { textView().fontAVTextAction(other); });
    // Index 9 is the last of the ten characters, so the change must have reached the whole text
    // and not just its start.
    EXPECT_EQ(area->textContents()->attributesAtIndex(9).font()->familyName(), other);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Text Font");

    const Ref<const platform::AttributedString> before = area->textContents();
    const std::size_t steps = document->undoManager()->undoCount();
    step([&] { textView().fontAVTextAction("No Such Family Anywhere"); });
    EXPECT_EQ(area->textContents(), before);
    EXPECT_EQ(document->undoManager()->undoCount(), steps);
    EXPECT_TRUE(textView().textStyleAVSegControl()->isEnabledForSegment(0)) << "the controls stay usable";
}

TEST_F(TextViewTest, TheStyleAndAlignmentSegmentsRunTheTextCommands) {
    const Ref<VLDTextArea> area = selectedText();
    step([&] { textView().textStyleAVSegControl()->performClickOnSegment(0); });
    // The traits are a bit mask, so bold is tested by itself and other traits of the font do not
    // matter.
    EXPECT_TRUE(area->textContents()->attributesAtIndex(0).font()->traits() & platform::kBoldFontMask);
    step([&] { textView().textJustificationAVSegControl()->performClickOnSegment(1); });
    EXPECT_EQ(area->paragraphAlignment(), static_cast<std::int32_t>(platform::TextAlignment::center));
    EXPECT_EQ(document->undoManager()->undoActionName(), "Text Align Center");
    bar()->syncAttributesBar();
    // Only the bold segment is compared, then only the first four alignment segments. The
    // remaining segments are left out, so this test says nothing about them.
    EXPECT_EQ(shownOn(*textView().textStyleAVSegControl()).substr(0, 1), "1");
    EXPECT_EQ(shownOn(*textView().textJustificationAVSegControl()).substr(0, 4), "0100");
}

TEST_F(TextViewTest, TheSendSegmentsFollowWhereTheTextCanGo) {
    // Two texts are added to the document because the send segments depend on a graphic's place
    // among its neighbours. The one added later lies in front.
    const Ref<VLDTextArea> back = textWith(sized(12));
    const Ref<VLDTextArea> front = textWith(sized(12));
    document->addGraphic(back);
    document->addGraphic(front);
    select({back});
    const VLDAttributedSegControl& send = *textView().sendAVSegControl();
    // Segments 0 and 1 send forward, 2 and 3 backward. The rearmost text can only go forward, and
    // the frontmost only backward.
    EXPECT_TRUE(send.isEnabledForSegment(0) && send.isEnabledForSegment(1));
    EXPECT_FALSE(send.isEnabledForSegment(2)) << "backward by canSendBackward";
    EXPECT_FALSE(send.isEnabledForSegment(3)) << "to back by canSendToBack";
    select({front});
    EXPECT_TRUE(send.isEnabledForSegment(2) && send.isEnabledForSegment(3));
    EXPECT_FALSE(send.isEnabledForSegment(0));
}

// ---- Dimensions

class DimensionViewTest : public TextViewTest {
protected:
    VLDDimAttributeView& dimensionView() const { return bar()->dimensionAttributeView(); }
    // Gives the label its text and size, then selects the dimension, which must bring up the
    // dimension view. An empty label is allowed and leaves no character to read a font from.
    Ref<VLDAngleDimension> selectedDimension(const std::u16string& label, double points) {
        const Ref<VLDAngleDimension> dimension = platform::make<VLDAngleDimension>();
        auto* annotation = dynamic_cast<VLDAnnotation*>(dimension->annotation().get());
        if (!annotation) {
            dimension->setAnnotation(platform::make<VLDDimension>());
            // The annotation is read back from the dimension instead of keeping the object just
            // made, so the text goes into the one the dimension really holds.
            annotation = dynamic_cast<VLDAnnotation*>(dimension->annotation().get());
        }
        annotation->setAnnotateText(platform::make<platform::AttributedString>(label, sized(points)));
        select({dimension});
        EXPECT_EQ(bar()->attributeView(), &dimensionView());
        return dimension;
    }
    // Asks the button for its menu at every call, so the titles are current even after the menu
    // was built again.
    std::vector<std::string> sizeTitles() const {
        std::vector<std::string> titles;
        for (const Ref<platform::MenuItem>& item : dimensionView().fontSizeAVButton()->menu().items())
            titles.push_back(item->title());
        return titles;
    }
};

TEST_F(DimensionViewTest, TheSizeMenuPlacesTheLabelsWholeSizeAmongTheStandardOnes) {
    selectedDimension(u"12.5", 300);
    std::vector<std::string> titles = sizeTitles();
    // Fifteen standard sizes end at index 14 with 288. The label's 300 is not among them and goes
    // in after it, which makes sixteen.
    ASSERT_EQ(titles.size(), 16u);
    EXPECT_EQ(titles[14], "288");
    EXPECT_EQ(titles[15], "300");
    EXPECT_EQ(dimensionView().fontSizeAVButton()->popUp().titleOfSelectedItem(), "300");

    // 12.7 is cut to 12, where rounding would have given 13. As 12 is a standard size nothing is
    // added, and the 300 of the previous label is gone from the menu.
    selectedDimension(u"12.5", 12.7);
    titles = sizeTitles();
    EXPECT_EQ(titles.size(), 15u) << "12 is a standard size";
    EXPECT_EQ(dimensionView().fontSizeAVButton()->popUp().titleOfSelectedItem(), "12");
    EXPECT_EQ(dimensionView().fontAVButton()->popUp().titleOfSelectedItem(),
              platform::Font::withName("DejaVuSans", 12)->familyName());

    // An empty label leaves the controls as they were.
    selectedDimension(u"", 40);
    EXPECT_EQ(sizeTitles().size(), 15u);
    EXPECT_EQ(dimensionView().fontSizeAVButton()->popUp().titleOfSelectedItem(), "12");
}

TEST_F(DimensionViewTest, ACustomStartArrowShapeMarksOtherAndNoForm) {
    const Ref<VLDAngleDimension> dimension = selectedDimension(u"45", 12);
    // The dimension's arrow is changed through a mutable copy, and a fixed copy of that is set
    // back. The same mutable arrow is used again below, so the form chosen here is still in it
    // when the shape is added.
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*dimension->arrow());
    arrow->setArrowAtFrontEnd(true);
    arrow->setArrowForm(VLDArrow::arrowFormFromString(VLDArrow::arrowFormNameStringsShort().at(1), true));
    dimension->setArrow(VLDArrow::withArrow(*arrow));
    bar()->syncAttributesBar();
    VLDPopupSegButton& arrows = *dimensionView().arrowDimAVButton();
    EXPECT_EQ(checkedTitles(arrows), VLDArrow::arrowFormNameStringsShort().at(1));

    const Ref<VLDMutableArrowShape> shape = platform::make<VLDMutableArrowShape>();
    shape->setOnArrowShape(true);
    arrow->setStartArrowShape(shape);
    dimension->setArrow(VLDArrow::withArrow(*arrow));
    bar()->syncAttributesBar();
    // The arrow still has its form, yet the form's title loses its check: a start shape that is
    // switched on takes precedence over it.
    EXPECT_EQ(checkedTitles(arrows), "Other");
    EXPECT_EQ(arrows.menu().itemWithTag(VLDBezierAttributeView::kOtherArrowTag)->state(),
              platform::ControlState::on);
}

} // namespace
