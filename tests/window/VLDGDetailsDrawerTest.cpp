// The details drawer's text tab: what it shows of the selected text and how its edits reach the text as
// one undo step each.

#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/commands/SelectCommands.h"
#include "canvas/commands/TextStyleCommands.h"
#include "preferences/VLDMenuTags.h"
#include "text/VLDEditTextView.h"
#include "text/VLDFontPopups.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextStyle.h"
#include "text/VLDUnichar.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTextCharTab.h"
#include "window/VLDGDetailsTextPaddingField.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/MutableAttributedString.h"
#include "platform/Sound.h"
#include "platform/TextAttributes.h"
#include "platform/TextStorage.h"
#include "platform/UndoManager.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::Ref;
using platform::TextAttributes;

// The differing point sizes are what keep the pieces of the test text apart as separate runs.
// Pieces of equal size would have equal attributes and nothing to divide them.
TextAttributes sized(double size) {
    TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", size));
    return attributes;
}

// A drawing in its window with one selected text of three runs ("aaa" 10 pt, "bbb" 11 pt, "cccc" 12 pt)
// and the details drawer open on it; each drawer action runs as one undo step.
class GDetailsDrawerTest : public WindowFixture {
protected:
    // The order matters: the base fixture sets up the window and document, the text is added and
    // selected, and then the drawer opens on that selection. The undo stack and beep count are
    // cleared last, so what a test finds there comes from its own actions.
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        // No event loop closes undo groups here, so grouping by event is turned off and step()
        // opens and closes each group itself.
        document->undoManager()->setGroupsByEvent(false);
        const Ref<platform::MutableAttributedString> runs =
            platform::make<platform::MutableAttributedString>();
        runs->appendAttributedString(platform::AttributedString(u"aaa", sized(10)));
        runs->appendAttributedString(platform::AttributedString(u"bbb", sized(11)));
        runs->appendAttributedString(platform::AttributedString(u"cccc", sized(12)));
        text = VLDTextArea::textAreaWithString("x", 200);
        // The text is given an immutable substring over the full length, not the mutable string
        // used to build it.
        text->setVLDContents(runs->attributedSubstringFromRange(platform::makeRange(0, runs->length())));
        document->addGraphic(text);
        controller->documentView()->selectGraphic(text);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
        undo().removeAllActions();
        platform::Sound::resetBeepCount();
    }
    // The fixture's own reference to the text is dropped before the base class takes the window
    // and document down.
    void TearDown() override {
        text = nullptr;
        WindowFixture::TearDown();
    }

    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    // What an action registers inside the group is undone by a single undo. An action that
    // registers nothing must leave canUndo() false, and several tests rely on that to show that an
    // edit was ignored.
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }

public:
    // These readers are public because the case tables' lambdas and the free function familyAt
    // reach the fixture through a plain reference, where protected members would be out of reach.
    const platform::AttributedString& contents() const { return *text->vldContents(); }
    double sizeAt(std::size_t index) const { return contents().attributesAtIndex(index).font()->pointSize(); }
    // An absent attribute gives nullopt and a stored zero gives 0. The kerning tests need the
    // difference, since kern 0 turns kerning off while no kern leaves it to the font.
    std::optional<double> numberAt(std::string_view key, std::size_t index) const {
        const platform::AttributeValue* value = contents().attributeAtIndex(key, index);
        return value ? std::optional<double>(value->number()) : std::nullopt;
    }

protected:
    Ref<VLDTextArea> text;
};

TEST_F(GDetailsDrawerTest, TheFontTabStepsThroughTheRunsWrappingAtBothEnds) {
    EXPECT_EQ(drawer().focusText(), text.get());
    drawer().selectTextSubTab(VLDGDetailsDrawer::kFontTextTab);
    EXPECT_EQ(drawer().textNumberCharacters(), "3");
    EXPECT_EQ(drawer().textTotalNumberOfRanges(), "(3)");
    EXPECT_TRUE(drawer().textRangeStepper().enabled);
    EXPECT_EQ(drawer().textPointSizeStepper().value, 10);
    // The maximum follows the current size, 10 + 1 = 11, so one click cannot raise the size by
    // more than a point.
    EXPECT_EQ(drawer().textPointSizeStepperMaximum(), 11) << "one point up at a time";

    // The stepper counts runs from 1, and start and end are character offsets with the end
    // exclusive. The second run "bbb" therefore shows as 3 to 6.
    struct Case {
        std::int64_t stepperValue;
        const char* start;
        const char* end;
    };
    // From the first run: down wraps to the third, past the third wraps to the first.
    for (const Case& c : {Case{0, "6", "10"}, Case{4, "0", "3"}, Case{2, "3", "6"}}) {
        // The cases build on one another: 0 goes from the first run to the third, 4 from there to
        // the first, and 2 on to the second. Reordering them would change what is being tested.
        step([&] { drawer().textRangeStepperAction(c.stepperValue); });
        EXPECT_EQ(drawer().textRangeStart(), c.start) << c.stepperValue;
        EXPECT_EQ(drawer().textRangeEnd(), c.end) << c.stepperValue;
    }
    EXPECT_EQ(undo().undoActionName(), "Change Text Inspecting Range");
    // Only the last move, from the first run to the second, is undone, so the inspected index
    // returns to 0.
    undo().undo();
    EXPECT_EQ(text->inspectingRangeIndex(), 0);
    EXPECT_EQ(drawer().textRangeStart(), "0") << "the drawer follows the undo";
}

TEST_F(GDetailsDrawerTest, EachEditReachesTheInspectedRunOrTheTextAsOneUndoStep) {
    // Kept as the reference for the whole table: each case must come back to this string after its
    // undo, which is also the state the next case starts from.
    const Ref<const platform::AttributedString> before = text->vldContents();
    struct Case {
        const char* name;
        std::int32_t subTab;
        std::function<void(VLDGDetailsDrawer&)> edit;
        std::function<bool(const GDetailsDrawerTest&)> changed;
        const char* undoName;
    };
    // The index in each check tells how far the edit reaches. The inspected run covers characters
    // 0 to 2, so a change seen at 5 or 9 went beyond it, while the size, family and kern field
    // cases also check that character 3 is untouched.
    const std::vector<Case> cases = {
        {"expansion", VLDGDetailsDrawer::kSizeTextTab, [](VLDGDetailsDrawer& d) { d.textExpandAction(0.2); },
         [](const GDetailsDrawerTest& t) { return t.numberAt(platform::kExpansionAttributeName, 9) == 0.2; },
         "Change Text Expand"},
        {"obliqueness", VLDGDetailsDrawer::kSizeTextTab,
         [](VLDGDetailsDrawer& d) { d.textObliqueAction(-0.3); },
         [](const GDetailsDrawerTest& t) {
             return t.numberAt(platform::kObliquenessAttributeName, 0) == -0.3;
         },
         "Change Text Oblique"},
        {"size popup", VLDGDetailsDrawer::kFontTextTab,
         [](VLDGDetailsDrawer& d) { d.textPointSizePopupAction("18"); },
         [](const GDetailsDrawerTest& t) { return t.sizeAt(0) == 18 && t.sizeAt(3) == 11; },
         "Larger Text Size"},
        {"size stepper", VLDGDetailsDrawer::kFontTextTab,
         [](VLDGDetailsDrawer& d) { d.textPointSizeStepperAction(9); },
         [](const GDetailsDrawerTest& t) { return t.sizeAt(0) == 9; }, "Smaller Text Size"},
        {"kern field", VLDGDetailsDrawer::kFontTextTab, [](VLDGDetailsDrawer& d) { d.textKernAction(1.5); },
         [](const GDetailsDrawerTest& t) {
             // The kern must reach character 2, the last of the run, and be absent at 3. The
             // missing undo name in this case means that the name is not checked.
             return t.numberAt(platform::kKernAttributeName, 2) == 1.5 &&
                    !t.numberAt(platform::kKernAttributeName, 3);
         },
         nullptr},
        {"family", VLDGDetailsDrawer::kFontTextTab,
         [](VLDGDetailsDrawer& d) { d.textFontFamilyPopupAction("DejaVu Serif"); },
         [](const GDetailsDrawerTest& t) {
             // The new family stops at the run's end: character 3 is still in the family the text
             // started with.
             return t.contents().attributesAtIndex(0).font()->familyName() == "DejaVu Serif" &&
                    t.contents().attributesAtIndex(3).font()->familyName() == "DejaVu Sans";
         },
         "Change Text Font"},
        {"bold item", VLDGDetailsDrawer::kFontTextTab,
         [](VLDGDetailsDrawer& d) { d.performFontActionItem(2); },
         [](const GDetailsDrawerTest& t) {
             // The traits are a bit mask, so bold is tested as one bit and other traits may be set
             // beside it.
             return (t.contents().attributesAtIndex(0).font()->traits() & platform::kBoldFontMask) != 0;
         },
         "Bold Font"},
        {"bigger item", VLDGDetailsDrawer::kFontTextTab,
         [](VLDGDetailsDrawer& d) { d.performFontActionItem(6); },
         [](const GDetailsDrawerTest& t) { return t.sizeAt(0) == 11; }, "Bigger Font"},
        {"loosen item", VLDGDetailsDrawer::kFontTextTab,
         [](VLDGDetailsDrawer& d) { d.performFontActionItem(9, 2); },
         [](const GDetailsDrawerTest& t) { return t.numberAt(platform::kKernAttributeName, 0) == 0.125; },
         "Loosen Kerning"},
        {"stroke style", VLDGDetailsDrawer::kStyleTextTab,
         [](VLDGDetailsDrawer& d) { d.textBodyBorderStyleAction("Stroke"); },
         [](const GDetailsDrawerTest& t) { return t.numberAt(platform::kStrokeWidthAttributeName, 9) == -3; },
         "Change Text Body"},
        {"shadow box", VLDGDetailsDrawer::kStyleTextTab,
         [](VLDGDetailsDrawer& d) { d.textShadowCheckBoxAction(); },
         [](const GDetailsDrawerTest& t) { return t.contents().attributesAtIndex(9).shadow() != nullptr; },
         "Text Shadow"},
        {"body colour", VLDGDetailsDrawer::kStyleTextTab,
         [](VLDGDetailsDrawer& d) { d.textBodyColorAction(platform::Color::calibratedRGB(1, 0, 0)); },
         [](const GDetailsDrawerTest& t) {
             // Only the presence of a colour is checked. The text starts without a foreground
             // colour, so finding one at character 5 shows that the edit arrived outside the
             // inspected run.
             return t.contents().attributesAtIndex(5).color(platform::kForegroundColorAttributeName) !=
                    nullptr;
         },
         "Change Text Color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tab that owns the control is brought forward before its edit runs, as it would be
        // for a user.
        drawer().selectTextSubTab(c.subTab);
        step([&] { c.edit(drawer()); });
        EXPECT_TRUE(c.changed(*this));
        if (c.undoName) {
            EXPECT_EQ(undo().undoActionName(), c.undoName);
        }
        // One undo must restore the text fully and leave the stack empty. Had the edit registered
        // two groups, canUndo() would still be true here.
        undo().undo();
        EXPECT_TRUE(contents().isEqualToAttributedString(*before));
        EXPECT_FALSE(undo().canUndo()) << "one step";
        undo().redo();
        EXPECT_TRUE(c.changed(*this)) << "redo";
        // The redone edit is taken back so that the next case starts from the unchanged text.
        undo().undo();
        EXPECT_EQ(platform::Sound::beepCount(), 0);
    }
}

TEST_F(GDetailsDrawerTest, TheStyleTabShowsTheBodyStyleAndItsWidthKeepsItsSign) {
    drawer().selectTextSubTab(VLDGDetailsDrawer::kStyleTextTab);
    EXPECT_EQ(drawer().textBodyBorderStylePopUp().titleOfSelectedItem(), "Normal");
    // A body in the normal style has no stroke, so its width, its border colour and the shadow box
    // start disabled or off.
    EXPECT_FALSE(drawer().textStrokeWidthControl().enabled);
    EXPECT_FALSE(drawer().textBorderColorWell().enabled);
    EXPECT_FALSE(drawer().textShadowCheckBox().on);

    // The sign of the stored width carries the style: negative strokes and fills the letters,
    // positive draws the outline alone. The field shows the magnitude, so a typed 2 under Stroke
    // is stored as -2 and still shown as 2.
    struct Case {
        const char* style;
        double typed, stored;
    };
    for (const Case& c : {Case{"Stroke", 2, -2}, Case{"Outline", 2.5, 2.5}}) {
        drawer().textBodyBorderStyleAction(c.style);
        EXPECT_EQ(drawer().textBodyBorderStylePopUp().titleOfSelectedItem(), c.style);
        EXPECT_TRUE(drawer().textStrokeWidthControl().enabled);
        drawer().textStrokeWidthAction(c.typed);
        EXPECT_EQ(numberAt(platform::kStrokeWidthAttributeName, 0), c.stored) << c.style;
        EXPECT_DOUBLE_EQ(drawer().textStrokeWidthTextField().doubleValue(), c.typed);
    }
    // This depends on the loop ending with the Outline case, whose style is still in force here.
    EXPECT_FALSE(drawer().textBodyColorWell().enabled) << "an outline has no body";
}

// The style tab's underline and strikethrough popups hold the Text menu's line styles, show the run's
// style by its selected and marked items, and change one field of the style word as one undo step.
TEST_F(GDetailsDrawerTest, TheStyleTabsLinePopupsShowTheRunsLineAndChangeOneFieldWithUndo) {
    drawer().selectTextSubTab(VLDGDetailsDrawer::kStyleTextTab);
    // Both popups are held by reference over the edits below, so the drawer has to update these
    // same objects for the later checks to see the new marks.
    platform::PopUpButton& underline = drawer().textUnderlinePopUpButton();
    platform::PopUpButton& strike = drawer().textStrikePopUpButton();
    ASSERT_EQ(underline.numberOfItems(), 10U);
    EXPECT_EQ(underline.titleOfSelectedItem(), "Underline (off)");
    EXPECT_EQ(strike.itemAtIndex(0)->title(), "Strike (off)");
    // Marked and selected are different things: a popup has one selected item but may carry
    // several marks, one for each field of the style word.
    const auto marked = [](const platform::PopUpButton& popup) {
        std::vector<std::string> titles;
        for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
            if (popup.itemAtIndex(i)->state() == platform::ControlState::on)
                titles.push_back(popup.itemAtIndex(i)->title());
        return titles;
    };
    // Character 4 lies in the second run while the first is inspected, so a value found here shows
    // that the whole text changed. A missing attribute counts as 0, no line.
    const auto word = [this](std::string_view key) { return numberAt(key, 4).value_or(0); };
    struct Case {
        bool strike;
        std::size_t item;
        double stored;
        const char* selected;
        std::vector<std::string> marks;
    };
    // The cases add up. Item 3 stores 9 for a double line; item 7 then adds the pattern 0x300 and
    // keeps the 9, giving 0x309. Item 9 works on the strike word, which starts at 0, so it sets
    // 0x8000 alone and the line itself still reads as off.
    const Case cases[] = {
        {false, 3, 9, "Double", {"Double", "Solid"}},
        {false, 7, 9 + 0x300, "Double", {"Double", "Dash Dot"}},
        {true, 9, 0x8000, "Strike (off)", {"Strike (off)", "Solid", "By Word"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each item runs in its own group, which is what lets the undos at the end take the fields
        // back one at a time.
        step([&] { drawer().performLinePopupItem(c.strike, c.item); });
        const std::string_view key =
            c.strike ? platform::kStrikethroughStyleAttributeName : platform::kUnderlineStyleAttributeName;
        EXPECT_EQ(word(key), c.stored) << "the whole text";
        const platform::PopUpButton& popup = c.strike ? strike : underline;
        EXPECT_EQ(popup.titleOfSelectedItem(), c.selected);
        EXPECT_EQ(marked(popup), c.marks);
    }
    undo().undo();
    EXPECT_EQ(word(platform::kStrikethroughStyleAttributeName), 0);
    // The second undo removes the dash pattern alone: 0x309 goes back to 9, and the double line
    // from the first case remains.
    undo().undo();
    EXPECT_EQ(word(platform::kUnderlineStyleAttributeName), 9) << "one field per step";
}

TEST_F(GDetailsDrawerTest, TheCharacterTabChangesACharacterByCodeAndRefusesBadCodes) {
    drawer().selectTextSubTab(VLDGDetailsDrawer::kCharTextTab);
    // The index counts characters from 1, and the code is shown in hexadecimal with at least four
    // digits, so 'a' reads 0x0061.
    EXPECT_EQ(drawer().textCharIndex().value, 1);
    EXPECT_EQ(drawer().textCharCode().text, "0x0061");

    // A typed number stops at the ends; the stepper wraps.
    drawer().textCharIndexAction(99, false);
    // The text has 10 characters, so a typed 99 stops at 10. The stepper's 11 wraps to 1; the
    // second argument tells the two kinds of entry apart.
    EXPECT_EQ(drawer().textCharIndex().value, 10);
    drawer().textCharIndexAction(11, true);
    EXPECT_EQ(drawer().textCharIndex().value, 1);
    drawer().textCharIndexAction(5, false);
    EXPECT_EQ(drawer().textCharCode().text, "0x0062");

    // Hexadecimal digits are accepted without a prefix. Index 5 is the middle "b" at offset 4, so
    // the result keeps one "b" on each side of the new character.
    step([&] { drawer().textCharUnicodeTexAction("e9"); });
    EXPECT_EQ(contents().string(), u"aaab\u00E9bcccc");
    EXPECT_EQ(drawer().textCharCode().text, "0x00e9");
    EXPECT_EQ(undo().undoActionName(), "Change Unicode Character");
    undo().undo();
    EXPECT_EQ(contents().string(), u"aaabbbcccc");

    const Ref<const platform::AttributedString> kept = text->vldContents();
    // The refused entries are an empty field, a prefix without digits, a stray letter after good
    // digits, a value just past the last code point 10FFFF, and a surrogate, which is no character
    // by itself.
    for (const char* bad : {"", "0x", "e9z", "110000", "D800"}) {
        // The count is reset for each entry, so one beep is required from each and not merely a
        // total over the loop.
        platform::Sound::resetBeepCount();
        drawer().textCharUnicodeTexAction(bad);
        EXPECT_EQ(platform::Sound::beepCount(), 1) << bad;
        EXPECT_EQ(drawer().textCharCode().text, "0x0062") << "the field shows the character again";
    }
    EXPECT_TRUE(contents().isEqualToAttributedString(*kept));
}

TEST_F(GDetailsDrawerTest, EditingInPlaceShowsTheEditorsSelectionAndItsEndTheRunAgain) {
    drawer().selectTextSubTab(VLDGDetailsDrawer::kFontTextTab);
    VLDDocumentView& view = *controller->documentView();
    // While the text is edited in place, the drawer follows the editor's selection instead of the
    // inspected run.
    view.startEditingGraphic(*text, nullptr);
    ASSERT_TRUE(text->isBeingEdited());
    text->editTextView()->setSelectedRange(platform::makeRange(2, 0));
    // The selection is set on the editor directly, so the drawer is synced by hand before it is
    // read.
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(drawer().textNumberCharacters(), "0") << "a caret";
    // A caret covers no characters, so there is nothing to kern and the control is disabled.
    EXPECT_FALSE(drawer().textKernControl().enabled);
    view.endEditing();
    drawer().syncGDetailsDrawer();
    // With the editor gone, the drawer is back on the first run and its three characters.
    EXPECT_EQ(drawer().textNumberCharacters(), "3");
    EXPECT_TRUE(drawer().textKernControl().enabled);

    // A command from elsewhere (a menu's) that replaces the text shows at the next sync.
    text->changeTextToSize(30);
    // The drawer held values for the old contents. The sync has to read the new size, 30, from the
    // text rather than keep what it showed before.
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(drawer().textPointSizeStepper().value, 30);
}

TEST_F(GDetailsDrawerTest, AFamilyTheSystemLacksLeavesTheRunAndRecordsNothing) {
    const Ref<const platform::AttributedString> kept = text->vldContents();
    drawer().selectTextSubTab(VLDGDetailsDrawer::kFontTextTab);
    // The name stands for a family that is not installed. The run must keep its font, because a
    // silent substitute would change the text and leave a step to undo.
    drawer().textFontFamilyPopupAction("No Such Family Anywhere");
    EXPECT_TRUE(contents().isEqualToAttributedString(*kept));
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(GDetailsDrawerTest, WithoutATextOrWhileClosedTheDrawerChangesNothing) {
    const Ref<const platform::AttributedString> kept = text->vldContents();
    drawer().vldCloseDrawer();
    // State 0 is the closed drawer.
    EXPECT_EQ(drawer().vldDrawerState(), 0);
    SelectCommands(*controller->documentView()).deselectAll();
    // Cleared after the deselection, so whatever that command registered cannot be mistaken for a
    // drawer edit below.
    undo().removeAllActions();
    EXPECT_EQ(drawer().focusText(), nullptr);
    // Three edits from different tabs are tried with no text in focus. Each must do nothing, and
    // the text, still in the drawing, is compared to prove it.
    drawer().textExpandAction(0.3);
    drawer().textCharUnicodeTexAction("41");
    drawer().performFontActionItem(2);
    EXPECT_TRUE(contents().isEqualToAttributedString(*kept));
    EXPECT_FALSE(undo().canUndo());
}

// Kerning off and the fonts' own kerning, from the drawing view's commands and from the drawer's kerning
// submenu: on the editor's selection while the text is edited, else on the whole text (the view) or the
// inspected run (the drawer); one undo step each, and the editor shows the result at once.
TEST_F(GDetailsDrawerTest, KerningOffAndDefaultReachTheEditedSelectionOrTheTextAsOneUndoStep) {
    // Starting from a kern of 0.5 everywhere makes both commands visible: turning kerning off
    // stores 0, while the default removes the attribute.
    const Ref<platform::MutableAttributedString> kerned = text->vldContents()->mutableCopy();
    kerned->addAttribute(platform::kKernAttributeName, platform::AttributeValue(0.5),
                         platform::makeRange(0, kerned->length()));
    text->setVLDContents(kerned->attributedSubstringFromRange(platform::makeRange(0, kerned->length())));
    const Ref<const platform::AttributedString> before = text->vldContents();
    VLDDocumentView& view = *controller->documentView();
    // The font tab is in front with the first run inspected, so a drawer command without an editor
    // must reach characters 0 to 2.
    drawer().selectTextSubTab(VLDGDetailsDrawer::kFontTextTab);

    // The kern of every character of "aaabbbcccc": '5' for 0.5, '0' for kern 0, '-' for none.
    const auto kerns = [this] {
        // One mark per character makes the reach of a command readable at a glance. 0.5 is exact
        // in binary, so comparing with == is sound, and an unexpected kern shows as '?'.
        std::string shown;
        for (std::size_t i = 0; i < contents().length(); ++i) {
            const std::optional<double> kern = numberAt(platform::kKernAttributeName, i);
            shown += !kern ? '-' : *kern == 0 ? '0' : *kern == 0.5 ? '5' : '?';
        }
        return shown;
    };
    // Item 9 of the font action menu opens the kerning submenu, and the other two numbers are
    // positions inside it. Moving an entry in either menu means changing them here.
    constexpr std::size_t kKerningItem = 9;
    constexpr std::size_t kDefaultItem = 0;
    constexpr std::size_t kNoneItem = 3;
    struct Case {
        const char* name;
        bool edited;
        std::function<void()> command;
        const char* after;
        const char* undoName;
    };
    // The edited selection is "bbb" and the inspected run is "aaa", so the strings tell which
    // range was used: "5550005555" is the selection, "0005555555" the run, and ten equal marks the
    // whole text. The empty undo names are the expected result for the view's commands on an
    // unedited text.
    const std::vector<Case> cases = {
        {"view off, edited", true, [&] { TextStyleCommands(view).turnOffKerning(); }, "5550005555",
         "Kerning None"},
        {"view default, edited", true, [&] { TextStyleCommands(view).useStandardKerning(); }, "555---5555",
         "Default Kerning"},
        {"drawer None, edited", true, [&] { drawer().performFontActionItem(kKerningItem, kNoneItem); },
         "5550005555", "Kerning None"},
        {"drawer Default, edited", true, [&] { drawer().performFontActionItem(kKerningItem, kDefaultItem); },
         "555---5555", "Default Kerning"},
        {"view off", false, [&] { TextStyleCommands(view).turnOffKerning(); }, "0000000000", ""},
        {"view default", false, [&] { TextStyleCommands(view).useStandardKerning(); }, "----------", ""},
        {"drawer None", false, [&] { drawer().performFontActionItem(kKerningItem, kNoneItem); }, "0005555555",
         "Kerning None"},
        {"drawer Default", false, [&] { drawer().performFontActionItem(kKerningItem, kDefaultItem); },
         "---5555555", "Default Kerning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.edited) {
            // The editor is opened afresh for each edited case and closed at its end, so the
            // unedited cases run without one.
            view.startEditingGraphic(*text, nullptr);
            ASSERT_TRUE(text->isBeingEdited());
            // The word "bbb": a run of its own, between two others.
            text->editTextView()->setSelectedRange(platform::makeRange(3, 3));
            // The editor answers the Kern items for its selection, though no text is selected as a graphic.
            view.menuState().prepareValidateText();
            // Both Kern items must be enabled for a text in its editor, or the commands under test
            // could not be chosen from the menu.
            for (const std::int64_t tag : {kTurnOffKerningItemTag, kUseStandardKerningItemTag}) {
                platform::MenuItem item("Kern");
                item.setTag(tag);
                EXPECT_TRUE(MenuValidation::validateMenuItem(view, item)) << tag;
            }
        }
        // Opening the editor may itself register something. Clearing the stack here makes the
        // later one-step check count the command alone.
        undo().removeAllActions();
        step(c.command);
        EXPECT_EQ(kerns(), c.after);
        EXPECT_EQ(undo().undoActionName(), c.undoName);
        if (c.edited) {
            // The editor keeps its own storage beside the text's contents, so the two are
            // compared; an edit that reached only one of them would fail here.
            VLDEditTextView& editor = *text->editTextView();
            EXPECT_TRUE(editor.textStorage()->contents()->isEqualToAttributedString(contents()))
                << "the editor shows the new kerning";
            // The selection must survive the change, so that a second command would act on the
            // same word.
            EXPECT_EQ(editor.selectedRange().location, 3u);
            EXPECT_EQ(editor.selectedRange().length, 3u);
        }
        undo().undo();
        EXPECT_TRUE(contents().isEqualToAttributedString(*before));
        EXPECT_FALSE(undo().canUndo()) << "one step";
        undo().redo();
        EXPECT_EQ(kerns(), c.after) << "redo";
        // The command is undone before the editor closes, so that ending the edit cannot write the
        // changed kerning back into the text. The check after closing confirms it.
        undo().undo();
        if (c.edited)
            view.endEditing();
        EXPECT_TRUE(contents().isEqualToAttributedString(*before));
    }
    EXPECT_EQ(platform::Sound::beepCount(), 0);
}

// The index of the first item of popup titled title; none: the item count.
std::size_t indexOfTitle(const platform::PopUpButton& popup, std::string_view title) {
    // Returning the item count for a missing title lets a caller test for absence by comparing
    // with numberOfItems(), as the favourites test does.
    for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
        if (popup.itemAtIndex(i)->title() == title)
            return i;
    return popup.numberOfItems();
}

// Gives the first item with this tag, or the item count if there is none. That count is not a
// valid index, so a caller that passes the result on needs the tag to be there.
std::size_t indexOfTag(const platform::PopUpButton& popup, std::int64_t tag) {
    for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
        if (popup.itemAtIndex(i)->tag() == tag)
            return i;
    return popup.numberOfItems();
}

// A free function, so it reads the fixture through its public contents(). The index must lie
// inside the text.
std::string familyAt(const GDetailsDrawerTest& test, std::size_t index) {
    return test.contents().attributesAtIndex(index).font()->familyName();
}

TEST_F(GDetailsDrawerTest, TheCharacterPickersReplaceTheInspectedCharacterAndTheirHeadingDoesNothing) {
    drawer().selectTextSubTab(VLDGDetailsDrawer::kCharTextTab);
    VLDGDetailsTextCharTab& chars = drawer().textCharTab();
    ASSERT_TRUE(chars.popupsEnabled());
    platform::PopUpButton& base = chars.picker(VLDGDetailsTextCharTab::kBasePicker);
    ASSERT_GT(base.numberOfItems(), 1u);
    EXPECT_EQ(base.itemAtIndex(0)->tag(), VLDUnichar::kNoneItemTag);
    EXPECT_EQ(base.selectedItem()->tag(), 'a') << "the inspected character is picked";
    // The generation is noted to show later whether the pickers were rebuilt. Replacing a
    // character within the same family must leave the number unchanged.
    const std::uint64_t built = chars.pickerGeneration();

    // Item 0 is a heading that carries the none tag and stands for no character, so choosing it
    // must leave the text and the undo stack alone.
    step([&] { chars.textCharPopupAction(VLDGDetailsTextCharTab::kBasePicker, 0); });
    EXPECT_FALSE(undo().canUndo()) << "the heading changes nothing";
    step([&] { chars.textCharPopupAction(VLDGDetailsTextCharTab::kBasePicker, indexOfTag(base, 'Z')); });
    EXPECT_EQ(contents().string(), u"Zaabbbcccc");
    // The picker is fetched again and must have moved its selection to the new character, found by
    // its tag.
    EXPECT_EQ(chars.picker(VLDGDetailsTextCharTab::kBasePicker).selectedItem()->tag(), 'Z');
    EXPECT_EQ(chars.pickerGeneration(), built) << "the same family's pickers are kept";
    undo().undo();
    EXPECT_EQ(contents().string(), u"aaabbbcccc");

    // A character beyond U+FFFF keeps its whole code: no picker takes it for its lower 16 bits.
    text->setVLDContents(platform::make<platform::AttributedString>(u"\U0001F600x", sized(12)));
    // The emoji takes two UTF-16 units but is one code point, 1F600. Cut to 16 bits it would be
    // F600, and a picker holding that code would wrongly select it.
    drawer().syncGDetailsDrawer();
    for (std::size_t which = 0; which < VLDGDetailsTextCharTab::kPickerCount; ++which) {
        // Having no selected item is allowed, since the pickers need not hold this character. Only
        // a pick of the cut-off code is an error.
        const platform::MenuItem* picked = chars.picker(VLDGDetailsTextCharTab::Picker(which)).selectedItem();
        EXPECT_TRUE(!picked || picked->tag() != 0xF600) << which;
    }
    EXPECT_EQ(drawer().textCharCode().text, "0x1f600");
}

TEST_F(GDetailsDrawerTest, ACharactersFamilyIsUndoneAndRedoneByContentsSwaps) {
    VLDTextStyle& style = VLDTextStyle::textStyleForNew();
    // The style's favourites are saved here and put back at the end, because the style object is
    // shared and other tests would see the change.
    const std::vector<std::string> favorites = style.fontFavorites();
    style.setFontFavorites({"DejaVu Serif"});
    drawer().selectTextSubTab(VLDGDetailsDrawer::kCharTextTab);
    platform::PopUpButton& families = drawer().textCharTab().textCharFontFamilyPopUpButton();
    // The popup lists the text's own families first, then the placeholder, a blank and the
    // favourites that are not in the text: DejaVu Sans, placeholder, blank, DejaVu Serif, four
    // items in all.
    const std::size_t placeholder = indexOfTitle(families, kFontPlaceholderTitle);
    ASSERT_EQ(placeholder, 1u) << "the text's one family first";
    ASSERT_EQ(families.numberOfItems(), 4u);
    EXPECT_EQ(families.itemAtIndex(0)->title(), "DejaVu Sans");
    EXPECT_EQ(families.itemAtIndex(2)->title(), kFontBlankTitle);
    EXPECT_EQ(families.itemAtIndex(3)->title(), "DejaVu Serif");
    EXPECT_EQ(families.titleOfSelectedItem(), "DejaVu Sans");

    step([&] { drawer().textCharTab().textCharFontFamilyPopupAction("DejaVu Serif"); });
    EXPECT_EQ(familyAt(*this, 0), "DejaVu Serif");
    EXPECT_EQ(familyAt(*this, 1), "DejaVu Sans") << "only the inspected character";
    EXPECT_EQ(undo().undoActionName(), "Change Character Font");
    // Going round twice shows that an undo leaves a redo that works and the other way about. A
    // swap that lost the old or the new contents would pass the first round at most.
    for (int round = 0; round < 2; ++round) {
        undo().undo();
        EXPECT_EQ(familyAt(*this, 0), "DejaVu Sans") << round;
        undo().redo();
        EXPECT_EQ(familyAt(*this, 0), "DejaVu Serif") << round;
    }
    EXPECT_EQ(style.fontFavorites().front(), "DejaVu Serif")
        << "the character's family is the first favourite";
    // An index equal to the item count means that the title is absent. The text now uses both
    // families itself, so no favourite is left to list and the placeholder goes as well.
    EXPECT_EQ(indexOfTitle(drawer().textCharTab().textCharFontFamilyPopUpButton(), kFontPlaceholderTitle),
              drawer().textCharTab().textCharFontFamilyPopUpButton().numberOfItems())
        << "both favourites are the text's own now";
    style.setFontFavorites(favorites);
}

TEST_F(GDetailsDrawerTest, AnEmptyTextFillsTheFourPopupsWithThePlaceholder) {
    drawer().selectTextSubTab(VLDGDetailsDrawer::kCharTextTab);
    text->setVLDContents(platform::make<platform::AttributedString>());
    // The contents were replaced directly, so the tab is synced before its controls are read.
    drawer().syncGDetailsDrawer();
    VLDGDetailsTextCharTab& chars = drawer().textCharTab();
    EXPECT_FALSE(chars.popupsEnabled());
    EXPECT_FALSE(drawer().textCharIndex().enabled);
    for (const platform::PopUpButton* popup :
         {&chars.picker(VLDGDetailsTextCharTab::kBasePicker),
          &chars.picker(VLDGDetailsTextCharTab::kExtendedPicker),
          &chars.picker(VLDGDetailsTextCharTab::kControlPicker), &chars.textCharFontFamilyPopUpButton()}) {
        // Exactly one item is required, so entries from the earlier text must be cleared and not
        // just hidden behind the placeholder.
        ASSERT_EQ(popup->numberOfItems(), 1u);
        EXPECT_EQ(popup->titleOfSelectedItem(), kFontPlaceholderTitle);
    }
}

TEST_F(GDetailsDrawerTest, PaddingWithinItsLimitChangesNothingAndATypedOneIsOneStep) {
    drawer().selectTextSubTab(VLDGDetailsDrawer::kFontTextTab);
    VLDGDetailsTextPaddingField& padding = drawer().textPaddingField();
    const double old = text->lineFragmentPadding();
    // A change of 0.05 is within the tolerance, so it is dropped: the stored padding stays exactly
    // as it was and no step is registered.
    step([&] { padding.textPaddingAction(old + 0.05); });
    EXPECT_FALSE(undo().canUndo());
    EXPECT_DOUBLE_EQ(text->lineFragmentPadding(), old);
    step([&] { padding.textPaddingAction(12); });
    EXPECT_DOUBLE_EQ(text->lineFragmentPadding(), 12);
    // The field shows two decimals, so the value 12 reads "12.00".
    EXPECT_EQ(padding.textPaddingTextField().stringValue(), "12.00");
    EXPECT_EQ(undo().undoActionName(), "Change Text Padding");
    undo().undo();
    EXPECT_DOUBLE_EQ(text->lineFragmentPadding(), old);
    undo().redo();
    EXPECT_DOUBLE_EQ(text->lineFragmentPadding(), 12);
}

TEST_F(GDetailsDrawerTest, AChosenPointSizeIsSetExactly) {
    drawer().selectTextSubTab(VLDGDetailsDrawer::kFontTextTab);
    text->setVLDContents(platform::make<platform::AttributedString>(u"half", sized(10.5)));
    drawer().syncGDetailsDrawer();
    // The stepper holds whole points and shows 10 for a size of 10.5. A popup that applied the
    // difference from the stepper would add 12 - 10 = 2 and end at 12.5, so the chosen size has to
    // be set directly.
    EXPECT_EQ(drawer().textPointSizeStepper().value, 10);
    step([&] { drawer().textPointSizePopupAction("12"); });
    EXPECT_DOUBLE_EQ(sizeAt(0), 12) << "not 12.5";
    EXPECT_EQ(undo().undoActionName(), "Larger Text Size");
    undo().undo();
    // The undo must restore the fraction too: 10.5, not the 10 shown by the stepper.
    EXPECT_DOUBLE_EQ(sizeAt(0), 10.5);
}

} // namespace
