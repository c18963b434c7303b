// The text commands of a text area on the range they act on: the editor's selection (the typing attributes
// at a caret) while the text is edited, the whole text otherwise, or the run the details drawer inspects;
// the box growing after a font change, kerning on its grid, and overlines kept in step with typing.

#include "text/VLDTextArea.h"

#include "text/TextColorSpace.h"
#include "text/TextCommandHooks.h"
#include "text/TextEditingHooks.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextAreaOverlines.h"

#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "model/GraphicFakes.h"
#include "model/VLDHighlightRange.h"
#include "platform/FontPanelFakes.h"

#include "foundation/VLDDeferredPanelSync.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/Shadow.h"
#include "platform/Sound.h"
#include "platform/TextAttributes.h"
#include "platform/TextStorage.h"
#include "platform/UndoManager.h"
#include "platform/View.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using platform::AttributedString;
using platform::Font;
using platform::Range;
using platform::Rect;
using platform::Ref;
using platform::TextAttributes;

namespace text_command_tests {

// Takes the face name without spaces, while the family commands and familyName() use "DejaVu
// Sans". The checks on size and fit depend on this face being installed.
Ref<const Font> sans(double size) {
    return Font::withName("DejaVuSans", size);
}

// Sets nothing but the font, so a test that later finds another attribute, or misses one, knows
// that the command under test is the cause.
TextAttributes inFont(const Ref<const Font>& font) {
    TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, font);
    return attributes;
}

// Joins the pieces in a mutable text, then hands out its full range as a constant one, so the
// builder itself does not reach the area.
Ref<const AttributedString> runs(std::initializer_list<std::pair<std::u16string, TextAttributes>> pieces) {
    const Ref<platform::MutableAttributedString> text = platform::make<platform::MutableAttributedString>();
    for (const auto& [piece, attributes] : pieces)
        text->appendAttributedString(AttributedString(piece, attributes));
    return text->attributedSubstringFromRange(platform::makeRange(0, text->length()));
}

// The drawing view as in-place editing sees it: one editor, laid over the text area being edited.
class EditingView : public FakeView, public TextEditingHooks {
public:
    // Answers the same editor whichever area asks, so it serves one edited area at a time and
    // lasts through several editing sessions.
    VLDEditTextView* editTextViewWithWithVLDTextArea(VLDTextArea&) override { return editor.get(); }
    VLDGraphic* editingGraphic() const override { return editing; }
    void setEditingGraphic(VLDGraphic* graphic) override { editing = graphic; }
    platform::View& editingHostView() override { return *host; }
    void endEditing() override {}
    void invalidateOnScreenOverlappingGraphics(const VLDGraphic*) override {}
    std::int32_t cursorMode() const override { return 0; }
    void prepareMenus() override { ++menuPreparations; }

    // Counts calls only; a test compares it with an earlier reading, because starting to edit may
    // prepare the menus too.
    int menuPreparations = 0;
    Ref<VLDEditTextView> editor = platform::make<VLDEditTextView>();
    Ref<platform::View> host = platform::make<platform::View>();
    // Not owned: the graphic being edited must outlive the editing session.
    VLDGraphic* editing = nullptr;
};

// A text area of a document, with its undo manager; edit() starts editing it in place.
struct Drawing {
    // The area comes last among the members and so is destroyed first, while the view and the
    // document it was tied to still exist.
    FakeDocument document;
    EditingView view;
    Ref<VLDTextArea> area = platform::make<VLDTextArea>();

    explicit Drawing(const Ref<const AttributedString>& text,
                     Rect box = platform::makeRect(10, 20, 300, 100)) {
        // View and controller are pointed at each other before the area gets its document, so a
        // command that goes from the document to its view finds this one.
        view.doc = &document;
        document.controller.realView = &view;
        // Contents and bounds go in while the area still has no document. The set-up therefore
        // leaves nothing to undo, which the tests rely on when they expect canUndo() to be false.
        area->setVLDContents(text);
        area->setHiddenBounds(box);
        area->setGraphicDocument(&document);
    }
    // A test may end in the middle of editing. The session is closed while the view is still
    // whole, and only then is the area taken off its document.
    ~Drawing() {
        if (area->isBeingEdited())
            area->endEditingInView(view);
        area->setGraphicDocument(nullptr);
    }
    void edit(Range selection) {
        area->startEditingWithEvent(nullptr, view);
        // Placed once editing has begun, so this is the selection that the next command finds.
        view.editor->setSelectedRange(selection);
    }
    platform::UndoManager& undo() { return *document.undo; }
    // One command as one undo group, as an event gives it.
    void step(const std::function<void(VLDTextArea&)>& command) {
        // The explicit group makes one undo() take back whatever a command registers, however many
        // steps that is. A command that registers nothing leaves nothing to undo.
        undo().beginUndoGrouping();
        command(*area);
        undo().endUndoGrouping();
    }
    // Refers to the contents of the moment, which a command may replace. A test that needs the
    // text from before a command keeps the reference from vldContents() instead.
    const AttributedString& text() const { return *area->vldContents(); }
    // Null where the run has no font, so a caller that cannot rule this out has to check.
    Ref<const Font> fontAt(std::size_t index) const { return text().attributesAtIndex(index).font(); }
};

// A missing font counts as not bold instead of being dereferenced.
bool isBold(const Ref<const Font>& font) {
    return font && (font->traits() & platform::kBoldFontMask);
}

// ---- The command range

TEST(TextCommandRange, ACaretChangesTheTypingAttributesOnlyAndRecordsNothing) {
    Drawing d(runs({{u"caret here", inFont(sans(12))}}));
    d.edit(platform::makeRange(3, 0));
    // A fractional size shows the rounding: 12.7 stepped by 2 gives 14, not 14.7, so this command
    // works in whole points.
    d.view.editor->setTypingAttributes(inFont(sans(12.7)));
    d.step([](VLDTextArea& a) { a.changeTextSize(2); });
    EXPECT_DOUBLE_EQ(d.view.editor->typingAttributes().font()->pointSize(), 14);
    d.step([](VLDTextArea& a) { a.boldTextFont(); });
    EXPECT_TRUE(isBold(d.view.editor->typingAttributes().font()));
    d.step([](VLDTextArea& a) {
        a.applyUnderlineOrStrike(2, 15, std::string(platform::kUnderlineStyleAttributeName));
    });
    EXPECT_EQ(d.view.editor->typingAttributes().number(platform::kUnderlineStyleAttributeName), 2);
    EXPECT_DOUBLE_EQ(d.fontAt(0)->pointSize(), 12);
    EXPECT_FALSE(isBold(d.fontAt(0)));
    // The steps above did open undo groups, but empty ones; typing attributes changed at a caret
    // are not an edit of the text.
    EXPECT_FALSE(d.undo().canUndo());
}

TEST(TextCommandRange, WhileEditingASelectedWordAloneChangesAsOneUndoStep) {
    struct Case {
        const char* name;
        std::function<void(VLDTextArea&)> command;
        // Asks one character at a time, so the same check can be made just inside and just outside
        // the selection.
        std::function<bool(const Drawing&, std::size_t)> changedAt;
    };
    const std::vector<Case> cases = {
        {"bold", [](VLDTextArea& a) { a.boldTextFont(); },
         [](const Drawing& d, std::size_t i) { return isBold(d.fontAt(i)); }},
        {"italic", [](VLDTextArea& a) { a.italicTextFont(); },
         [](const Drawing& d, std::size_t i) {
             return (d.fontAt(i)->traits() & platform::kItalicFontMask) != 0;
         }},
        {"size", [](VLDTextArea& a) { a.changeTextToSize(20); },
         [](const Drawing& d, std::size_t i) { return d.fontAt(i)->pointSize() == 20; }},
        {"family", [](VLDTextArea& a) { a.setSelectionFontFamily("DejaVu Serif"); },
         [](const Drawing& d, std::size_t i) { return d.fontAt(i)->familyName() == "DejaVu Serif"; }},
        {"font", [](VLDTextArea& a) { a.setSelectionFont(Font::withName("DejaVuSerif-Bold", 14)); },
         [](const Drawing& d, std::size_t i) { return d.fontAt(i)->pointSize() == 14; }},
        {"underline",
         [](VLDTextArea& a) {
             a.applyUnderlineOrStrike(1, 15, std::string(platform::kUnderlineStyleAttributeName));
         },
         [](const Drawing& d, std::size_t i) {
             return d.text().attributesAtIndex(i).number(platform::kUnderlineStyleAttributeName) == 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing d(runs({{u"one two three", inFont(sans(12))}}));
        const Ref<const AttributedString> before = d.area->vldContents();
        // Characters 4 to 6 are the word "two" in "one two three".
        d.edit(platform::makeRange(4, 3));
        d.step(c.command);
        // The four probes are the space before the word, its first and last letters, and the space
        // after it, so a range that is off by one at either end fails.
        EXPECT_FALSE(c.changedAt(d, 3));
        EXPECT_TRUE(c.changedAt(d, 4));
        EXPECT_TRUE(c.changedAt(d, 6));
        EXPECT_FALSE(c.changedAt(d, 7));
        EXPECT_EQ(d.view.editor->selectedRange(), platform::makeRange(4, 3));
        // The area's contents and the editor's storage are separate texts, and a command has to
        // change both, or the next keystroke would start from stale text.
        EXPECT_TRUE(d.view.editor->textStorage()->contents()->isEqualToAttributedString(d.text()))
            << "the editor shows the change";
        d.undo().undo();
        EXPECT_TRUE(d.text().isEqualToAttributedString(*before));
        // With the stack empty after one undo, starting to edit has added no step of its own.
        EXPECT_FALSE(d.undo().canUndo());
    }
}

TEST(TextCommandRange, ALargerSizeGrowsTheBoxKeepingItsOriginAndNoChangeShrinksIt) {
    Drawing d(runs({{u"one\ntwo\nthree", inFont(sans(12))}}));
    // Fits the box to the text first, so there is no spare room that could hide missing growth.
    d.area->setTextAreaSize();
    const Rect tight = d.area->hiddenBounds();
    ASSERT_TRUE(d.area->doesTextFit());
    d.step([](VLDTextArea& a) { a.changeTextToSize(36); });
    const Rect grown = d.area->hiddenBounds();
    EXPECT_EQ(grown.origin, tight.origin);
    // The font is three times as large; asking for 2.5 times the height leaves room for parts of
    // the box that do not scale with it.
    EXPECT_GT(grown.size.height, tight.size.height * 2.5);
    EXPECT_TRUE(d.area->doesTextFit());

    // The box only grows with its text. Each of these commands makes the text smaller or lighter,
    // and each must leave the grown box exactly as it was, also when run one after another.
    for (const auto& smaller : std::vector<std::function<void(VLDTextArea&)>>{
             [](VLDTextArea& a) { a.changeTextToSize(8); }, [](VLDTextArea& a) { a.changeTextWeight(0); },
             [](VLDTextArea& a) { a.changeTextSize(-3); }}) {
        d.step(smaller);
        EXPECT_EQ(d.area->hiddenBounds(), grown);
    }
    // A box the text already overflows: a lighter face leaves it, a heavier one grows it to the text.
    Drawing w(runs({{u"a heavier weight needs more room than the box has", inFont(sans(12))}}),
              platform::makeRect(10, 20, 120, 15));
    ASSERT_FALSE(w.area->doesTextFit());
    w.step([](VLDTextArea& a) { a.changeTextWeight(0); });
    // The text still overflows here, yet the lighter weight does not touch the box; a command that
    // needs no more room is no occasion to repair the fit.
    EXPECT_EQ(w.area->hiddenBounds(), platform::makeRect(10, 20, 120, 15));
    // Read after the lighter step, so the comparison below is with the weight the heavier step
    // starts from.
    const int light = w.fontAt(0)->weight();
    w.step([](VLDTextArea& a) { a.changeTextWeight(1); });
    EXPECT_GT(w.fontAt(0)->weight(), light);
    EXPECT_EQ(w.area->hiddenBounds().origin, (platform::Point{10, 20}));
    EXPECT_TRUE(w.area->doesTextFit());

    // Sizes outside what a text may take change nothing.
    const Ref<const AttributedString> kept = d.area->vldContents();
    // Both calls run outside an undo step and are refused outright rather than brought into range,
    // so the text stays equal to the one kept.
    d.area->changeTextToSize(0);
    d.area->changeTextToSize(5000);
    EXPECT_TRUE(d.text().isEqualToAttributedString(*kept));
}

// ---- The inspected run and character

TEST(TextInspecting, TheInspectedRunAndTheCharactersTheDrawerMayStepThrough) {
    Drawing d(runs({{u"aaa", inFont(sans(10))}, {u"bbb", inFont(sans(11))}, {u"cccc", inFont(sans(12))}}));
    // There are only three runs, so index 5 is out of range. It is held to the last run, which the
    // index reads back as 2, covering characters 6 to 9.
    d.area->setInspectingRangeIndex(5);
    Range range;
    const std::optional<TextAttributes> third = d.area->inspectingRange(&range);
    ASSERT_TRUE(third);
    EXPECT_EQ(range, platform::makeRange(6, 4));
    EXPECT_DOUBLE_EQ(third->font()->pointSize(), 12);
    EXPECT_EQ(d.area->inspectingRangeIndex(), 2);
    EXPECT_EQ(d.area->nRangesVLDText(), 3u);

    struct Case {
        std::size_t at;
        Range allowed;
    };
    // Each row selects one character in a different run. Editing is ended after each, so the rows
    // start alike and the check after the loop sees an area that is not being edited.
    for (const Case& c : {Case{0, platform::makeRange(0, 2)}, Case{4, platform::makeRange(3, 3)},
                          Case{8, platform::makeRange(7, 2)}}) {
        d.edit(platform::makeRange(c.at, 1));
        EXPECT_EQ(d.area->charAllowedRange(), c.allowed) << c.at;
        d.area->endEditingInView(d.view);
    }
    EXPECT_EQ(d.area->charAllowedRange(), platform::makeRange(0, 10)) << "not edited: the whole text";

    // While edited, a selection change ends the inspection and the character tab follows the selection.
    d.edit(platform::makeRange(2, 0));
    // Set by hand so that the selection change below has an inspection to end.
    d.area->setRangeInspected(true);
    d.view.editor->setSelectedRange(platform::makeRange(7, 2));
    EXPECT_FALSE(d.area->rangeInspected());
    // The character index is the start of the new selection, 7, not its end.
    EXPECT_EQ(d.area->inspectingCharIndex(), 7u);
    d.area->endEditingInView(d.view);

    // The whole text shows no highlight; a run does.
    d.area->highlightInspectingRange(platform::makeRange(3, 3), true);
    EXPECT_TRUE(d.area->anyInspectingHighlights());
    // Highlighting the full range also clears the highlight of the run set just before, since
    // there is then no part to single out.
    d.area->highlightInspectingRange(platform::makeRange(0, 10), true);
    EXPECT_FALSE(d.area->anyInspectingHighlights());

    const TextAttributes noFont;
    // Attributes without a font read as 12 points, whereas no attributes at all give 0, so a
    // caller can tell the two apart.
    EXPECT_EQ(VLDTextArea::pointSizeWithAttributeDictionary(&noFont), 12);
    EXPECT_EQ(VLDTextArea::pointSizeWithAttributeDictionary(nullptr), 0);
}

TEST(TextInspecting, BiggerAndSmallerStepTheInspectedRunAsOneNamedUndo) {
    Drawing d(runs({{u"first", inFont(sans(11.5))}, {u"second", inFont(sans(20))}}));
    d.step([](VLDTextArea& a) { a.biggerTextFontAction(); });
    // No run was chosen, so the first is inspected. The step is one point and keeps the fraction,
    // 11.5 to 12.5, unlike changeTextSize, which works in whole points.
    EXPECT_DOUBLE_EQ(d.fontAt(0)->pointSize(), 12.5);
    EXPECT_DOUBLE_EQ(d.fontAt(5)->pointSize(), 20) << "only the inspected run";
    EXPECT_EQ(d.undo().undoActionName(), "Bigger Font");
    d.undo().undo();
    EXPECT_DOUBLE_EQ(d.fontAt(0)->pointSize(), 11.5);
    d.step([](VLDTextArea& a) { a.smallerTextFontAction(); });
    EXPECT_DOUBLE_EQ(d.fontAt(0)->pointSize(), 10.5);
}

// Installs itself for the length of a test and clears the pointer at the end, so only one may
// exist at a time. It keeps the warning titles and drops the messages.
struct RecordingHooks : TextCommandHooks {
    std::vector<std::string> titles;
    RecordingHooks() { installTextCommandHooks(this); }
    ~RecordingHooks() override { installTextCommandHooks(nullptr); }
    void simpleWarningWithTitle(const std::string& title, const std::string&) override {
        titles.push_back(title);
    }
    void notifyChangeFont(const Ref<const Font>&) override {}
    VLDDeferredSyncTarget* visibleTabPanel() const override { return tabPanel; }
    // Null stands for a tab panel that is not on screen. The target is not owned and must outlive
    // the hooks' use of it.
    VLDDeferredSyncTarget* tabPanel = nullptr;
};

struct RecordingSyncTarget : VLDDeferredSyncTarget {
    std::vector<std::string> requests;
    // The selector arrives as a view, so its characters are copied before they are kept.
    void performDeferredSync(std::string_view selector) override { requests.emplace_back(selector); }
};

TEST(TextInspecting, ASelectionChangeWhileEditingResyncsTheShownTabPanelAndTheMenus) {
    struct Case {
        const char* name;
        bool panelShows;
        std::vector<std::string> requests;
    };
    for (const Case& c :
         {Case{"tab panel shown", true, {"syncPanel"}}, Case{"tab panel hidden", false, {}}}) {
        SCOPED_TRACE(c.name);
        RecordingHooks hooks;
        RecordingSyncTarget tabPanel;
        if (c.panelShows)
            hooks.tabPanel = &tabPanel;
        // Declared last, so it is destroyed first: its destructor ends editing, which may still
        // reach the hooks and the panel.
        Drawing d(runs({{u"two words", inFont(sans(12))}}));
        d.edit(platform::makeRange(0, 0));
        // Starting to edit may queue a sync of its own. It is delivered and forgotten here, so
        // that the list below holds only what the selection change asks for.
        flushDeferredPanelSync();
        tabPanel.requests.clear();
        const int before = d.view.menuPreparations;
        d.view.editor->setSelectedRange(platform::makeRange(4, 5));
        EXPECT_EQ(d.view.menuPreparations, before + 1);
        // Requests wait in a queue, so nothing reaches the panel before this flush; the menus, by
        // contrast, are prepared at once.
        flushDeferredPanelSync();
        EXPECT_EQ(tabPanel.requests, c.requests);
    }
}

TEST(TextInspecting, AFamilyLackingSomeCharactersChangesTheRestWarnsAndUndoesWhole) {
    RecordingHooks hooks;
    // The ideograph at index 2 splits the Latin letters, so the new family has to be applied on
    // both sides of a character it lacks.
    Drawing d(runs({{u"ab\u4E00cd", inFont(sans(12))}}));
    const Ref<const AttributedString> before = d.area->vldContents();
    // The caller keeps the text before and records its return, as the drawing view's family command does.
    d.step([&before](VLDTextArea& a) {
        a.changeFontFamily("DejaVu Serif");
        a.swapOldTextContents(before, a.vldContents());
    });
    EXPECT_EQ(d.fontAt(0)->familyName(), "DejaVu Serif");
    EXPECT_EQ(d.fontAt(2)->familyName(), "DejaVu Sans");
    EXPECT_EQ(d.fontAt(4)->familyName(), "DejaVu Serif");
    // One warning for the whole command, not one for each piece of text that was changed.
    ASSERT_EQ(hooks.titles.size(), 1u);
    EXPECT_EQ(hooks.titles.front(), "Caution: Some Characters Unchanged.");
    d.undo().undo();
    EXPECT_TRUE(d.text().isEqualToAttributedString(*before));

    // A family the system lacks leaves every run as it was, silently.
    d.area->changeFontFamily("No Such Family Anywhere");
    EXPECT_TRUE(d.text().isEqualToAttributedString(*before));
    EXPECT_EQ(hooks.titles.size(), 1u);
}

// ---- Style and kerning

TEST(TextStyle, InspectedRunKernMovesOnTheEighthPointGrid) {
    struct Case {
        // No value means that the run has no kern attribute, which the commands treat as a kern of
        // 0.
        std::optional<double> before;
        bool tighten;
        std::optional<double> after;
    };
    // The grid is 0.125 points. A kern of 0.3 counts as 0.25 and tightens to 0.125; -0.2 counts as
    // -0.25 and loosens to -0.125. A result of 0 is not stored: 0.125 tightened removes the
    // attribute.
    for (const Case& c :
         {Case{0.3, true, 0.125}, Case{std::nullopt, false, 0.125}, Case{0.125, true, std::nullopt},
          Case{-0.2, false, -0.125}, Case{1.0, false, 1.125}}) {
        TextAttributes attributes = inFont(sans(12));
        if (c.before)
            attributes.set(platform::kKernAttributeName, platform::AttributeValue(*c.before));
        Drawing d(runs({{u"kerned", attributes}}));
        d.step([&c](VLDTextArea& a) { c.tighten ? a.tightenTextFontAction() : a.loosenTextFontAction(); });
        // Answers null when the attribute is absent, which is how a removed kern is told from a
        // stored 0.
        const platform::AttributeValue* kern = d.text().attributeAtIndex(platform::kKernAttributeName, 0);
        const std::optional<double> expected = c.after;
        // On failure the row is named by its starting kern, with -99 printed for a row that starts
        // without one.
        ASSERT_EQ(kern != nullptr, expected.has_value()) << c.before.value_or(-99);
        if (expected) {
            EXPECT_DOUBLE_EQ(kern->number(), *expected);
        }
        EXPECT_EQ(d.undo().undoActionName(), c.tighten ? "Tighten Kerning" : "Loosen Kerning");
    }
}

TEST(TextStyle, TypingKernStepsWithUndoAndDefaultKerningBeepsWhenAlreadyDefault) {
    struct Case {
        double before;
        std::optional<double> after;
    };
    for (const Case& c : {Case{0.5, 0.375}, Case{0.125, std::nullopt}}) {
        Drawing d(runs({{u"typing", inFont(sans(12))}}));
        d.edit(platform::makeRange(2, 0));
        TextAttributes typing = inFont(sans(12));
        typing.set(platform::kKernAttributeName, platform::AttributeValue(c.before));
        d.view.editor->setTypingAttributes(typing);
        // Unlike the size and bold commands at a caret, this one records an undo even though only
        // the typing attributes change.
        d.step([](VLDTextArea& a) { a.tightenKerningWithUndo(); });
        const platform::AttributeValue* kern =
            d.view.editor->typingAttributes().find(platform::kKernAttributeName);
        ASSERT_EQ(kern != nullptr, c.after.has_value());
        if (c.after) {
            EXPECT_DOUBLE_EQ(kern->number(), *c.after);
        }
        // Also for the row where the attribute was removed, the undo has to put back the exact
        // starting kern.
        d.undo().undo();
        EXPECT_DOUBLE_EQ(d.view.editor->typingAttributes().number(platform::kKernAttributeName), c.before);
    }

    Drawing d(runs({{u"default", inFont(sans(12))}}));
    // The beep count is kept for the whole process, so beeps from earlier tests are cleared first.
    platform::Sound::resetBeepCount();
    // The text has no kern, so there is nothing to reset; the beep says so, and no undo is
    // recorded.
    d.area->kernDefaultTextFontAction();
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_FALSE(d.undo().canUndo());
}

TEST(TextStyle, AnExactKernOnARangeTakesTheRunsAttributesAndGrowsTheBox) {
    struct Case {
        double value;
        std::optional<double> stored;
    };
    // Values this close to zero are taken as zero and stored as no kern at all; -0.005 still falls
    // under that.
    for (const Case& c :
         {Case{2.5, 2.5}, Case{-0.5, -0.5}, Case{0.004, std::nullopt}, Case{-0.005, std::nullopt}}) {
        SCOPED_TRACE(c.value);
        TextAttributes kerned = inFont(sans(12));
        kerned.set(platform::kKernAttributeName, platform::AttributeValue(1.0));
        Drawing d(runs({{u"abc", inFont(sans(12))}, {u"def", kerned}}));
        // Characters 1 to 4 of "abcdef" span both runs, so the given attributes have to replace
        // two different sets, including the kern of 1.0 on d and e.
        d.step([&](VLDTextArea& a) { a.setKernValue(c.value, inFont(sans(14)), platform::makeRange(1, 4)); });
        const platform::AttributeValue* kern = d.text().attributeAtIndex(platform::kKernAttributeName, 2);
        ASSERT_EQ(kern != nullptr, c.stored.has_value());
        if (c.stored) {
            EXPECT_DOUBLE_EQ(kern->number(), *c.stored);
        }
        EXPECT_DOUBLE_EQ(d.fontAt(4)->pointSize(), 14) << "the given attributes cover the range";
        EXPECT_DOUBLE_EQ(d.fontAt(0)->pointSize(), 12) << "outside the range nothing changes";
        // The last letter was in the kerned run but outside the range, so it keeps its own kern.
        EXPECT_EQ(d.text().attributeAtIndex(platform::kKernAttributeName, 5)->number(), 1.0);
        d.undo().undo();
        EXPECT_EQ(d.text().attributeAtIndex(platform::kKernAttributeName, 2), nullptr);
    }

    // Loosening a long line past its box grows the box; a range past the text changes nothing.
    Drawing d(runs({{u"wide", inFont(sans(12))}}), platform::makeRect(0, 0, 60, 20));
    // Four letters with 20 points added to each need more than 80 points, and the box is 60 wide.
    d.step([](VLDTextArea& a) { a.setKernValue(20, inFont(sans(12)), platform::makeRange(0, 4)); });
    // Width and height start at 60 + 20 = 80, so the sum rises whether the box grows sideways or
    // downward.
    EXPECT_GT(d.area->hiddenBounds().size.width + d.area->hiddenBounds().size.height, 80);
    EXPECT_EQ(d.area->hiddenBounds().origin, (platform::Point{0, 0}));
    const Ref<const AttributedString> before = d.area->vldContents();
    // The range would end at 7 in a text of 4 characters. It is refused whole rather than cut to
    // fit, and the comparison of pointers shows that the contents were not even rebuilt.
    d.area->setKernValue(3, inFont(sans(12)), platform::makeRange(2, 5));
    EXPECT_EQ(d.area->vldContents().get(), before.get());
}

TEST(TextStyle, UnderlineBitsUnderAMaskAndTheInspectedRunsUnderlineToggle) {
    const std::string key(platform::kUnderlineStyleAttributeName);
    TextAttributes doubleDash = inFont(sans(12));
    // The low four bits hold 9 and a higher bit is set as well, so a test can see whether a change
    // under a mask leaves that higher bit alone.
    doubleDash.set(key, platform::AttributeValue(0x209));
    TextAttributes single = inFont(sans(12));
    single.set(key, platform::AttributeValue(1));

    Drawing d(runs({{u"dashed", doubleDash}, {u"single", single}}));
    // The value replaces only the bits under the mask of 15: 0x209 becomes 0x200. For the other
    // run 1 becomes 0, and a result of 0 removes the attribute.
    d.area->applyUnderlineOrStrike(0, 15, key);
    EXPECT_EQ(d.text().attributesAtIndex(0).number(key), 0x200);
    EXPECT_FALSE(d.text().attributesAtIndex(6).contains(key));

    d.edit(platform::makeRange(3, 0));
    d.view.editor->setTypingAttributes(doubleDash);
    // The three results start out different from what is expected or are overwritten below; the
    // underline is reported in full, with the bits outside the mask.
    bool accepts = false;
    std::int32_t underline = 0;
    std::int32_t strike = 0;
    d.area->checkTraitsAcceptsUnderline(&accepts, &underline, &strike);
    EXPECT_FALSE(accepts) << "a caret offers no underline menu";
    EXPECT_EQ(underline, 0x209);
    d.area->applyUnderlineOrStrike(0, 15, key);
    EXPECT_EQ(d.view.editor->typingAttributes().number(key), 0x200);
    d.area->endEditingInView(d.view);

    TextAttributes doubled = inFont(sans(12));
    doubled.set(key, platform::AttributeValue(9));
    Drawing u(runs({{u"under", doubled}}));
    u.step([](VLDTextArea& a) { a.underlineTextFontAction(); });
    // The fallback of -1 tells an attribute holding 0 from a missing one. The toggle stores 0,
    // whereas applying 0 under a mask takes the attribute away.
    EXPECT_EQ(u.text().attributesAtIndex(0).number(key, -1), 0);
    EXPECT_EQ(u.undo().undoActionName(), "Remove Underline");
}

TEST(TextStyle, ABoldTheFamilyLacksBeepsAndChangesNothing) {
    // The test needs a family with no bold face. If the font is not installed the assertion stops
    // here, rather than letting a substitute face give a false result.
    const Ref<const Font> regularOnly =
        platform::FontManager::fontWithFamily("DejaVu Math TeX Gyre", 0, 5, 12);
    ASSERT_TRUE(regularOnly);
    Drawing d(runs({{u"math", inFont(regularOnly)}}));
    const Ref<const AttributedString> before = d.area->vldContents();
    platform::Sound::resetBeepCount();
    d.area->boldTextFontAction();
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_TRUE(d.text().isEqualToAttributedString(*before));
    // Called without a step around it, so even a group opened by the command itself would show up
    // here.
    EXPECT_FALSE(d.undo().canUndo());

    Drawing b(runs({{u"sans", inFont(sans(12))}}));
    b.step([](VLDTextArea& a) { a.boldTextFontAction(); });
    EXPECT_TRUE(isBold(b.fontAt(0)));
    EXPECT_EQ(b.undo().undoActionName(), "Bold Font");
}

// ---- Overlines

std::vector<Range> overlinesOf(const VLDTextArea& area) {
    return area.overlines();
}

Ref<VLDRangeArray> overlineList(const std::vector<Range>& ranges) {
    const Ref<VLDRangeArray> list = platform::make<VLDRangeArray>();
    for (const Range r : ranges) {
        VLDRangeArray one;
        one.addRange(r);
        // Each range goes in through an array of its own, so touching ranges such as 0 to 3 and 3
        // to 6 stay two entries, which the insertion test needs.
        list->addObjectsFromRangeArray(one);
    }
    return list;
}

TEST(TextOverlines, InsertionsPushAndGrowDeletionsShrinkAndJoin) {
    // Written with an exclusive end because the expectations are easier to follow as positions
    // than as lengths.
    const auto span = [](std::size_t start, std::size_t end) {
        return platform::makeRange(start, end - start);
    };
    Drawing d(runs({{u"0123456789abcdef", inFont(sans(12))}}));
    d.area->setOverlineRanges(overlineList({span(0, 3), span(3, 6), span(8, 10)}));
    // Five characters go in at 3. The overline ending there stays, the one starting there moves to
    // 8 to 11, and the last moves from 8 to 13.
    d.step([](VLDTextArea& a) { VLDTextAreaOverlines(a).checkOverlineInsertingRange(3, 5); });
    EXPECT_EQ(overlinesOf(*d.area), (std::vector<Range>{span(0, 3), span(8, 11), span(13, 15)}));
    d.undo().undo();
    EXPECT_EQ(overlinesOf(*d.area), (std::vector<Range>{span(0, 3), span(3, 6), span(8, 10)}));

    d.area->setOverlineRanges(overlineList({span(0, 3), span(5, 8)}));
    // Characters 2 to 4 go. The first overline shrinks to 0 to 2 and the second slides from 5 to 8
    // back to 2 to 5; now that they touch, they become one.
    VLDTextAreaOverlines(*d.area).checkOverlineDeletingRange(2, 3);
    EXPECT_EQ(overlinesOf(*d.area), (std::vector<Range>{span(0, 5)}));
    // Length 0 is the character before; at the start nothing goes.
    VLDTextAreaOverlines(*d.area).checkOverlineDeletingRange(0, 0);
    EXPECT_EQ(overlinesOf(*d.area), (std::vector<Range>{span(0, 5)}));
    // A length of 0 at position 5 removes character 4, as the backspace key would, so the overline
    // loses its last character.
    VLDTextAreaOverlines(*d.area).checkOverlineDeletingRange(5, 0);
    EXPECT_EQ(overlinesOf(*d.area), (std::vector<Range>{span(0, 4)}));
}

TEST(TextOverlines, TypingAndItsUndoKeepTextAndOverlinesTogether) {
    Drawing d(runs({{u"abcdef", inFont(sans(12))}}));
    d.area->setOverlineRanges(overlineList({platform::makeRange(2, 3)}));
    d.edit(platform::makeRange(0, 0));
    d.view.editor->setTypingAttributes(inFont(sans(12)));
    // The text goes in through the editor rather than through a command on the area, so the undo
    // group is opened by hand.
    d.undo().beginUndoGrouping();
    d.view.editor->insertText("xy");
    d.undo().endUndoGrouping();
    EXPECT_EQ(d.text().string(), u"xyabcdef");
    // Two characters typed in front move the overline from 2 to 4 and leave its length at 3.
    EXPECT_EQ(overlinesOf(*d.area), (std::vector<Range>{platform::makeRange(4, 3)}));
    d.undo().undo();
    EXPECT_EQ(d.text().string(), u"abcdef");
    EXPECT_EQ(overlinesOf(*d.area), (std::vector<Range>{platform::makeRange(2, 3)}));
}

} // namespace text_command_tests

namespace text_command_tests {

// ---- Colours, the body style and characters

TEST(TextCharacters, AColourAtACaretChangesTheTypingAttributesOnly) {
    Drawing d(runs({{u"colour", inFont(sans(12))}}));
    d.edit(platform::makeRange(2, 0));
    // Called without an undo step, so the check on canUndo() below would also catch a group opened
    // by the command.
    d.area->changeTextColorWithUndo(platform::Color::calibratedRGB(1, 0, 0));
    EXPECT_TRUE(d.view.editor->typingAttributes().color(platform::kForegroundColorAttributeName));
    EXPECT_FALSE(d.text().attributesAtIndex(0).contains(platform::kForegroundColorAttributeName));
    EXPECT_FALSE(d.undo().canUndo());
    d.area->endEditingInView(d.view);

    // With editing ended the same command acts on the whole text and is recorded; the last letter
    // is probed to show that the colour reaches the end.
    d.step([](VLDTextArea& a) { a.changeTextColorWithUndo(platform::Color::calibratedRGB(0, 0, 1)); });
    EXPECT_TRUE(d.text().attributesAtIndex(5).color(platform::kForegroundColorAttributeName));
    EXPECT_EQ(d.undo().undoActionName(), "Change Text Color");
}

TEST(TextCharacters, TheBodyStyleRemembersItsWidthAndStrokeGivesColourlessTextItsColours) {
    TextAttributes outlined = inFont(sans(12));
    outlined.set(platform::kStrokeWidthAttributeName, platform::AttributeValue(4.0));
    Drawing d(runs({{u"body", outlined}}));
    const std::vector<std::string> titles = VLDTextArea::bodyBorderStyleTitles();
    // Keeps a missing width apart from a width of 0, since the plain style takes the attribute
    // away.
    const auto width = [&d]() -> std::optional<double> {
        const platform::AttributeValue* value =
            d.text().attributeAtIndex(platform::kStrokeWidthAttributeName, 0);
        return value ? std::optional<double>(value->number()) : std::nullopt;
    };
    // The three titles are Normal, Outline and Stroke in this order. Going to Normal drops the
    // attribute but the area remembers the 4, which the next two styles use again.
    d.area->textBodyBorderStyleAction(titles[0]);
    EXPECT_FALSE(width());
    EXPECT_EQ(d.area->textFontStrokeWidth(), 4);
    d.area->textBodyBorderStyleAction(titles[1]);
    EXPECT_EQ(width(), 4.0);
    d.area->textBodyBorderStyleAction(titles[2]);
    // The sign carries the style: a positive width draws the outline only, a negative one fills
    // the letters as well.
    EXPECT_EQ(width(), -4.0);
    // Text without colours of its own would get a fill and a border in the same default colour, so
    // the border could not be seen; the style supplies a grey fill and a bluish border.
    EXPECT_TRUE(d.text()
                    .attributesAtIndex(0)
                    .color(platform::kForegroundColorAttributeName)
                    ->isEqual(*platform::Color::calibratedRGB(212.0 / 255, 212.0 / 255, 212.0 / 255)));
    EXPECT_TRUE(d.text()
                    .attributesAtIndex(0)
                    .color(platform::kStrokeColorAttributeName)
                    ->isEqual(*platform::Color::calibratedRGB(110.0 / 255, 110.0 / 255, 200.0 / 255)));
    double shown = 0;
    // Starts as the opposite of the expected answer, so the call has to write it.
    bool multiple = true;
    EXPECT_EQ(d.area->bodyBorderStyle(&shown, &multiple), 2u);
    EXPECT_EQ(shown, 4);
    EXPECT_FALSE(multiple);

    // An explicit black fill stays, and no border colour comes with it.
    TextAttributes black = inFont(sans(12));
    black.set(platform::kForegroundColorAttributeName, platform::Color::black());
    Drawing b(runs({{u"black", black}}));
    // No width was set or remembered on this text, so the default of 3 is used, negative for the
    // filled style.
    b.area->textBodyBorderStyleAction(titles[2]);
    EXPECT_TRUE(b.text()
                    .attributesAtIndex(0)
                    .color(platform::kForegroundColorAttributeName)
                    ->isEqual(*platform::Color::black()));
    EXPECT_FALSE(b.text().attributesAtIndex(0).contains(platform::kStrokeColorAttributeName));
    EXPECT_EQ(b.text().attributesAtIndex(0).number(platform::kStrokeWidthAttributeName), -3)
        << "the default width";
}

TEST(TextCharacters, TheFieldSliderAndPopUpFormsShowTheValueAndMarkDifferingRuns) {
    const auto withNumber = [](std::string_view key, double value) {
        TextAttributes attributes = inFont(sans(12));
        attributes.set(key, platform::AttributeValue(value));
        return attributes;
    };
    struct NumericCase {
        double first, second;
        bool blue;
    };
    // The runs differ by 0.004 in the first row and by 0.006 in the second. The tolerance lies
    // between them, and blue lettering marks the value as not shared by the whole text.
    for (const NumericCase& c : {NumericCase{0.1, 0.104, false}, NumericCase{0.1, 0.106, true}}) {
        SCOPED_TRACE(c.second);
        Drawing d(runs({{u"ab", withNumber(platform::kExpansionAttributeName, c.first)},
                        {u"cd", withNumber(platform::kExpansionAttributeName, c.second)}}));
        platform::TextField field;
        platform::Slider slider;
        // A value no row expects, so a slider that was not loaded is noticed.
        slider.setDoubleValue(9);
        d.area->loadTextExpand(field, slider);
        EXPECT_DOUBLE_EQ(field.doubleValue(), 0.1);
        EXPECT_DOUBLE_EQ(slider.doubleValue(), 0.1);
        EXPECT_TRUE(field.textColor()->isEqual(
            *(c.blue ? platform::Color::calibratedRGB(0, 0, 1) : platform::Color::black())));
    }

    platform::PopUpButton popup;
    // Building the pop-up must clear out old items rather than add to them, or the count would be
    // 4.
    popup.addItemWithTitle("left over");
    VLDTextArea::buildBodyBorderStylePopup(popup);
    ASSERT_EQ(popup.numberOfItems(), 3u);
    struct BodyCase {
        const char* name;
        // One width for each run of two letters; the sign selects outline or stroke as in the
        // style commands.
        std::vector<double> widths;
        std::string shown;
        double width;
        bool plain, multiple;
    };
    const BodyCase cases[] = {
        {"plain", {0}, "Normal", 0, true, false},
        {"outline", {3}, "Outline", 3, false, false},
        {"stroke", {-2.5}, "Stroke", 2.5, false, false},
        {"outline then plain", {3, 0}, "Outline", 3, false, true},
    };
    // The pop-up is shared by the rows, so a selection or a mark left by one row would be seen in
    // the next.
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::u16string, TextAttributes>> pieces;
        for (double w : c.widths)
            pieces.emplace_back(u"ab", withNumber(platform::kStrokeWidthAttributeName, w));
        // Built by hand because runs() takes a braced list and the number of pieces here differs
        // from row to row.
        const Ref<platform::MutableAttributedString> text =
            platform::make<platform::MutableAttributedString>();
        for (const auto& [piece, attributes] : pieces)
            text->appendAttributedString(AttributedString(piece, attributes));
        Drawing d(text->attributedSubstringFromRange(platform::makeRange(0, text->length())));
        platform::TextField field;
        platform::Slider slider;
        // Answers true for the plain text only. When the runs differ, the first run decides what
        // is shown, and an image on the chosen item marks the mixture.
        EXPECT_EQ(d.area->setBodyBorderStylePopup(popup, field, slider), c.plain);
        EXPECT_EQ(popup.titleOfSelectedItem(), c.shown);
        EXPECT_DOUBLE_EQ(field.doubleValue(), c.width);
        EXPECT_DOUBLE_EQ(slider.doubleValue(), c.width);
        EXPECT_EQ(popup.selectedItem()->image() != nullptr, c.multiple);
        for (std::size_t i = 0; i < popup.numberOfItems(); ++i) {
            if (i != popup.indexOfSelectedItem()) {
                EXPECT_EQ(popup.itemAtIndex(i)->image(), nullptr) << "an earlier mark goes";
            }
        }
        EXPECT_EQ(field.textColor()->isEqual(*platform::Color::black()), !c.multiple);
    }

    // Choosing in the pop-up sets the style it names.
    Drawing d(runs({{u"body", withNumber(platform::kStrokeWidthAttributeName, 4)}}));
    // Item 2 is Stroke, so the width keeps its size of 4 and only turns negative.
    popup.selectItemAtIndex(2);
    d.step([&popup](VLDTextArea& a) { a.textBodyBorderStyleAction(popup); });
    EXPECT_EQ(d.text().attributeAtIndex(platform::kStrokeWidthAttributeName, 0)->number(), -4);
    EXPECT_EQ(d.undo().undoActionName(), "Change Text Body");
}

TEST(TextCharacters, TheFontPanelsChangeReachesEveryRunOfTheWholeTextAsOneUndo) {
    FakeFontPanelScope scope;
    FakeFontPanel& panel = scope.panel();
    // The panel starts from the font of the first run, so picking the serif face at the same size
    // amounts to a change of family alone.
    panel.setPanelFont(sans(12), false);
    TextAttributes red = inFont(sans(10));
    red.set(platform::kForegroundColorAttributeName, platform::Color::calibratedRGB(1, 0, 0));
    Drawing d(runs({{u"plain ", inFont(sans(12))}, {u"red ", red}, {u" none", TextAttributes()}}));
    // The selection covers two letters only. The panel's change reaches beyond it, unlike the
    // commands that keep to the selection.
    d.edit(platform::makeRange(0, 2));
    // Only the family is picked: sizes and the other attributes stay.
    panel.pick(Font::withName("DejaVuSerif", 12));
    d.step([&panel](VLDTextArea& a) { a.changeTextAttributes(panel); });
    EXPECT_EQ(d.fontAt(0)->familyName(), "DejaVu Serif");
    EXPECT_EQ(d.fontAt(6)->familyName(), "DejaVu Serif") << "outside the edited selection too";
    // The red run keeps its 10 points although the panel shows 12: the panel's difference is
    // applied to each run, not the panel's font as a whole.
    EXPECT_DOUBLE_EQ(d.fontAt(6)->pointSize(), 10);
    EXPECT_NE(d.text().attributeAtIndex(platform::kForegroundColorAttributeName, 6), nullptr);
    // Character 11 lies in the last run, which starts at 10 and has no attributes; converting a
    // font needs one to start from.
    EXPECT_EQ(d.fontAt(11), nullptr) << "a run without a font gets none";
    EXPECT_EQ(d.undo().undoActionName(), "Change Text");
    d.undo().undo();
    EXPECT_EQ(d.fontAt(0)->familyName(), "DejaVu Sans");
    EXPECT_EQ(d.fontAt(6)->familyName(), "DejaVu Sans");
}

TEST(TextCharacters, NumericAttributesShowOneValueUnlessRunsDifferBeyondAHalfHundredth) {
    struct Case {
        double first, second;
        bool multiple;
    };
    for (const Case& c : {Case{0.1, 0.104, false}, Case{0.1, 0.106, true}}) {
        TextAttributes a = inFont(sans(12));
        a.set(platform::kExpansionAttributeName, platform::AttributeValue(c.first));
        TextAttributes b = inFont(sans(12));
        b.set(platform::kExpansionAttributeName, platform::AttributeValue(c.second));
        Drawing d(runs({{u"wide", a}, {u"wider", b}}));
        double value = 0;
        // Set to the opposite of the expected answer, so an untouched flag fails. The value
        // reported is that of the first run in both rows.
        bool multiple = !c.multiple;
        d.area->loadNumericAttribute(platform::kExpansionAttributeName, &value, &multiple);
        EXPECT_DOUBLE_EQ(value, 0.1);
        EXPECT_EQ(multiple, c.multiple) << c.second;
    }
}

TEST(TextCharacters, HexadecimalCodesReadAsTypedAndBadOnesAreRefused) {
    struct Parse {
        const char* text;
        std::uint32_t code;
    };
    // An empty text and a bare prefix both read as 0, so this parser cannot report bad input; the
    // stricter one below answers no value instead.
    for (const Parse& p :
         {Parse{"0x00e9", 0xE9}, Parse{"00E9", 0xE9}, Parse{"e9", 0xE9}, Parse{"", 0}, Parse{"0x", 0}})
        EXPECT_EQ(VLDTextArea::parseNewUnicodeString(p.text), p.code) << p.text;

    struct Valid {
        const char* text;
        std::optional<char32_t> code;
    };
    // The refusals have different grounds: no digits, a letter that is no digit, a code past
    // 10FFFF, and half of a surrogate pair. The last row would have the value 41 but is too long.
    for (const Valid& v :
         {Valid{"0x00e9", 0xE9}, Valid{"1F600", 0x1F600}, Valid{"", std::nullopt}, Valid{"0x", std::nullopt},
          Valid{"e9z", std::nullopt}, Valid{"110000", std::nullopt}, Valid{"D800", std::nullopt},
          Valid{"0000000041", std::nullopt}})
        EXPECT_EQ(VLDTextArea::validUnicodeString(v.text), v.code) << v.text;
}

TEST(TextCharacters, CodeEditsUndoAndRedoByTheirInverseAndIgnoreWhatIsOutsideTheText) {
    Drawing d(runs({{u"cafe", inFont(sans(12))}}));
    const TextAttributes attributes = inFont(sans(12));
    d.step([&attributes](VLDTextArea& a) {
        a.changeCharacterWithIndex(3, std::string_view("e9"), &attributes);
    });
    EXPECT_EQ(d.text().string(), u"caf\u00E9");
    EXPECT_EQ(d.undo().undoActionName(), "Change Unicode Character");
    d.undo().undo();
    EXPECT_EQ(d.text().string(), u"cafe");
    d.undo().redo();
    EXPECT_EQ(d.text().string(), u"caf\u00E9");

    // A character beyond the first plane is one character of two code units, and goes back whole.
    d.step([&attributes](VLDTextArea& a) {
        // The new character takes two code units in place of one, so the letters after it move up
        // by one. The undo has to remove both units, or half a pair would be left.
        a.changeCharacterWithIndex(0, std::string_view("1F600"), &attributes);
    });
    EXPECT_EQ(d.text().string(), u"\U0001F600af\u00E9");
    d.undo().undo();
    EXPECT_EQ(d.text().string(), u"caf\u00E9");

    d.step(
        [&attributes](VLDTextArea& a) { a.insertCharacterWithIndex(4, std::string_view("21"), attributes); });
    EXPECT_EQ(d.text().string(), u"caf\u00E9!");
    d.step([](VLDTextArea& a) { a.deleteCharacterAtOffset(0); });
    EXPECT_EQ(d.text().string(), u"af\u00E9!");
    // The first undo brings back the deleted letter, the second takes the exclamation mark out
    // again; each edit is a step of its own.
    d.undo().undo();
    d.undo().undo();
    EXPECT_EQ(d.text().string(), u"caf\u00E9");

    const Ref<const AttributedString> kept = d.area->vldContents();
    // Index 4 is one past the last letter: changing or deleting needs an existing character there,
    // though inserting does not.
    d.area->changeCharacterWithIndex(4, std::string_view("41"), &attributes);
    // Without attributes there is nothing to style the new character with, so the change is
    // refused.
    d.area->changeCharacterWithIndex(1, std::string_view("41"), nullptr);
    for (const char* bad : {"", "zz", "110000", "DC00"})
        d.area->changeCharacterWithIndex(1, std::string_view(bad), &attributes);
    d.area->insertCharacterWithIndex(9, std::string_view("41"), attributes);
    d.area->deleteCharacterAtOffset(4);
    EXPECT_TRUE(d.text().isEqualToAttributedString(*kept));
}

TEST(TextCharacters, TextShadowsScaleForABitmapAndComeBackAfterIt) {
    TextAttributes shadowed = inFont(sans(12));
    shadowed.set(platform::kShadowAttributeName,
                 platform::AttributeValue(Ref<const platform::Shadow>(platform::Shadow::shadow({2, 3}, 1))));
    Drawing d(runs({{u"shadow", shadowed}, {u"plain", inFont(sans(12))}}));
    const Ref<const AttributedString> before = d.area->vldContents();
    EXPECT_TRUE(d.area->anyBitmapShadows());
    // The factor applies to the offset, so (2, 3) becomes (4, 6). The text is altered only for the
    // time of the drawing, and the call below brings it back.
    d.area->scaleBitmapShadow(2);
    EXPECT_EQ(d.text().attributesAtIndex(0).shadow()->offset(), (platform::Size{4, 6}));
    d.area->restoreBitmapShadow(2);
    EXPECT_TRUE(d.text().isEqualToAttributedString(*before));
    // Nothing stays held after the restore, so a later scaling starts from the text as it is then.
    EXPECT_FALSE(d.area->holdRestoreContents());

    // The second run has no shadow, but one shadow anywhere among the runs is enough for the
    // switch to remove rather than add.
    d.step([](VLDTextArea& a) { a.textShadowCheckBoxAction(nullptr); });
    EXPECT_FALSE(d.area->anyBitmapShadows()) << "the switch takes a shadow away where there is one";
}

} // namespace text_command_tests

namespace text_command_tests {

// ---- Colour spaces of the text

TextAttributes coloured(const Ref<const platform::Color>& color) {
    TextAttributes attributes = inFont(sans(12));
    attributes.set(platform::kForegroundColorAttributeName, color);
    return attributes;
}

TEST(TextColorSpaces, TheTextNamesItsColourSpaceRunByRun) {
    const Ref<const platform::Color> grey = platform::Color::calibratedWhite(0);
    const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);
    struct Case {
        const char* name;
        Ref<const AttributedString> text;
        const char* space;
    };
    // The first run settles the starting point: without a colour it gives Gray Scale, even if red
    // follows. A run without a colour after a red one, however, makes the answer Various.
    const Case cases[] = {
        {"all black grey", runs({{u"black ", coloured(grey)}, {u"text", coloured(grey)}}), "Gray Scale"},
        {"one red word", runs({{u"black ", coloured(grey)}, {u"red", coloured(red)}}), "Various"},
        {"no colour at all", runs({{u"plain", inFont(sans(12))}}), "Gray Scale"},
        {"first without, later red", runs({{u"plain ", inFont(sans(12))}, {u"red", coloured(red)}}),
         "Gray Scale"},
        {"later without", runs({{u"red ", coloured(red)}, {u"plain", inFont(sans(12))}}), "Various"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textColorSpaceName(*c.text), c.space) << c.name;
}

TEST(TextColorSpaces, MappingToCMYKAndUndoGiveBackTheExactText) {
    TextAttributes shadowed = coloured(platform::Color::calibratedRGB(0, 0.5, 1));
    shadowed.set(platform::kShadowAttributeName,
                 platform::AttributeValue(Ref<const platform::Shadow>(
                     platform::Shadow::shadow({1, 1}, 2, platform::Color::calibratedRGB(0, 1, 0)))));
    Drawing d(runs({{u"blue ", shadowed}, {u"plain", inFont(sans(12))}}));
    const Ref<const AttributedString> before = d.area->vldContents();
    const auto mapped = d.area->mappedColorDictionariesWithColorSpaceName("Device CMYK");
    // One entry for two runs: the plain run has no colour to map and is left out of the list.
    ASSERT_TRUE(mapped && mapped->size() == 1);
    d.step([&mapped](VLDTextArea& a) { a.mapWithColorDictionaries(*mapped); });
    EXPECT_EQ(d.area->vldColorSpaceName(), std::optional<std::string>("Device CMYK"));
    EXPECT_EQ(d.text().attributesAtIndex(0).shadow()->offset(), (platform::Size{1, 1}))
        << "the shadow keeps its offset";
    EXPECT_EQ(d.text().attributesAtIndex(0).shadow()->color()->colorSpaceName(),
              d.text().attributesAtIndex(0).color(platform::kForegroundColorAttributeName)->colorSpaceName());
    // The undo has to give back the old colours themselves; converting the CMYK values back need
    // not yield exactly the same numbers.
    d.undo().undo();
    EXPECT_TRUE(d.text().isEqualToAttributedString(*before));

    // Applying the same list twice gives what once does.
    const TextColorList list = mappedTextColorDictionaries(*before, "Device CMYK");
    const Ref<const AttributedString> once = attributedStringWithMappedColors(*before, list);
    EXPECT_TRUE(attributedStringWithMappedColors(*once, list)->isEqualToAttributedString(*once));
}

TEST(TextColorSpaces, ListEntriesThatDoNotFitTheTextAreLeftOut) {
    const Ref<const AttributedString> text = runs({{u"plain", inFont(sans(12))}});
    // Takes a properly stored colour from a real mapping, so that in the entries below only the
    // key or the range is at fault.
    const platform::PlistValue red =
        mappedTextColorDictionaries(*runs({{u"x", coloured(platform::Color::calibratedRGB(1, 0, 0))}}), "RGB")
            .front()
            .colors.front()
            .second;
    // The first entry fits the text but names a shadow the run does not have; the second would end
    // at 12 in a text of 5. It is dropped whole, without colouring the two letters it does cover.
    const TextColorList list = {
        {platform::makeRange(0, 5), {{std::string(platform::kShadowAttributeName), red}}},
        {platform::makeRange(3, 9), {{std::string(platform::kForegroundColorAttributeName), red}}},
    };
    EXPECT_TRUE(attributedStringWithMappedColors(*text, list)->isEqualToAttributedString(*text));
}

TEST(TextColorSpaces, TabLeaderColoursMapWithTheText) {
    Drawing d(runs({{u"a\tb", coloured(platform::Color::calibratedWhite(0))}}));
    const Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    const Ref<VLDTabStop> stop = VLDTabStop::initDefaultDefault();
    const Ref<VLDTabLeader> leader = platform::make<VLDTabLeader>();
    leader->setOnLeader(true);
    // Gives the leader a colour of its own, which has to be mapped separately because it no longer
    // follows the text.
    leader->setColorFromTextLeader(false);
    leader->setColorLeader(platform::Color::calibratedRGB(1, 0, 0));
    stop->setLeaderTabStop(leader);
    tabs->setStopsTab({stop});
    d.area->setTabs({tabs});
    const auto mapped = d.area->mappedColorDictionariesWithColorSpaceName("Device CMYK");
    ASSERT_TRUE(mapped);
    // The mapping changes the leader in place, so the reference held here shows the new colour
    // without going back through the tabs.
    d.area->mapWithColorDictionaries(*mapped);
    EXPECT_EQ(leader->colorLeader()->colorSpaceName(),
              d.text().attributesAtIndex(0).color(platform::kForegroundColorAttributeName)->colorSpaceName());
    // The check above only says that leader and text agree; this one makes sure that the leader
    // has in fact left its old colour space.
    EXPECT_NE(leader->colorLeader()->colorSpaceName(),
              platform::Color::calibratedRGB(1, 0, 0)->colorSpaceName());
}

} // namespace text_command_tests
