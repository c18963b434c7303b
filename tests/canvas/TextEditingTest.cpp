// Editing text in place on the drawing view: the text tool's new box and a double click enter editing,
// keys reach the editor, Escape or a press elsewhere ends it, the text is kept with undo, panels wait for
// typing to pause, and the box grows with its text.

#include "canvas/MouseFixture.h"
#include "canvas/PasteboardFakes.h"
#include "canvas/commands/CopyCommands.h"
#include "canvas/commands/PasteCommands.h"
#include "canvas/commands/SelectCommands.h"
#include "document/LayerShape.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "model/GraphicMoving.h"
#include "model/VLDHighlightRange.h"
#include "text/SpellingSwitchesHooks.h"
#include "text/TextCommandHooks.h"
#include "text/VLDCenterText.h"
#include "text/VLDEditTextView.h"
#include "text/VLDLabelText.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaSettings.h"
#include "text/VLDTextAreaTabMarkers.h"

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/LayoutManager.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/ParagraphStyle.h"
#include "platform/RichText.h"
#include "platform/Sound.h"
#include "platform/SpellChecker.h"
#include "platform/TextContainer.h"
#include "platform/TextStorage.h"
#include "platform/TextView.h"

#include <functional>

using platform::Point;
using platform::Range;
using platform::Ref;

namespace {

// The application's side of the text commands: a colour well that may take the colour panel's picks,
// and a tab grid of 10 points.
class WellAndGridHooks final : public TextCommandHooks {
public:
    // The object is the installed hook for as long as it lives, so a test declares it as a local
    // and the hooks are gone when the test ends.
    WellAndGridHooks() { installTextCommandHooks(this); }
    ~WellAndGridHooks() override { installTextCommandHooks(nullptr); }
    void simpleWarningWithTitle(const std::string&, const std::string&) override {}
    void notifyChangeFont(const platform::Ref<const platform::Font>&) override {}
    bool activeColorWell() const override { return wellActive; }
    // Rounds to the nearest multiple of 10: 87 gives 8.7, rounded to 9, so 90; 123 gives 12.3,
    // rounded to 12, so 120.
    double snapTabPosition(double position) const override { return 10 * std::round(position / 10); }
    bool wellActive = false;
};

// A text link path starting at one text and ending at another.
class EditedTextLink : public LayerShape, public GraphicTextLinkEnds {
public:
    // Stands in for a link between two texts. Spot 0 is the end the link leaves from, and any
    // other spot gives the end it arrives at. Both ends are plain pointers that the link does not
    // own and that may be null.
    bool isTextLinkPath() const override { return true; }
    VLDGraphic* targetGraphicOForSpot(int spot) const override { return spot == 0 ? from : to; }
    VLDGraphic* from = nullptr;
    VLDGraphic* to = nullptr;
};

// The application's spelling switches: spelling while typing as set, no grammar; what an edit gives back
// is kept.
class TextEditingSwitches final : public SpellingSwitchesHooks {
public:
    // Read from the field at the time of the call, so a test sets spelling before the edit starts.
    // The second value switches grammar off.
    SpellingSwitches spellingSwitches() const override { return {spelling, false}; }
    void recordSpellingSwitches(const SpellingSwitches& switches) override { recorded.push_back(switches); }
    bool spelling = true;
    std::vector<SpellingSwitches> recorded;
};

// Joins the mouse fixture's view, document and undo manager with an editor whose timers can be
// driven by hand. Tests enter editing through drawTextBox or addText with startEditingGraphic,
// send keys with typeKeys, move time with wait, and compare textOf, the model's text, with
// editorText, what the editor shows.
class TextEditingTest : public MouseFixture {
public:
    TextEditingTest() {
        registerTextGraphicClasses();
        // The editor's timers run on the main loop, on the fixture's clock.
        mainClock = Ref<platform::Clock>::retaining(&platform::RunLoop::main().clock());
        platform::RunLoop::main().setClock(clock);
    }
    ~TextEditingTest() override {
        // The edit ends first, while the view and the test's clock still exist; the main loop gets
        // its own clock back after that. Left on the test's clock, the loop would carry it into
        // later tests.
        view->endEditing();
        platform::RunLoop::main().setClock(mainClock);
    }

    // Draws a text box with the text tool from from to to; the text area being edited.
    VLDTextArea* drawTextBox(Point from, Point to) {
        // The tool is set again on each call, so a test can draw a second box after an edit has
        // ended. The result is a borrowed pointer, null when the drag did not start editing a text
        // area; a test that needs the text after it may leave the drawing retains it.
        tools.graphicClass = {"VLDTextArea", "Text"};
        press(from, {to});
        return dynamic_cast<VLDTextArea*>(view->editingGraphic());
    }
    // A text area on the layer holding text in a 12-point font.
    Ref<VLDTextArea> addText(const std::string& text, const platform::Rect& box) {
        const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(12));
        area->setVLDContents(platform::make<platform::AttributedString>(std::string_view(text), attributes));
        area->setHiddenBounds(box);
        document->addGraphic(area);
        view->queueUpdateOnScreenGraphics();
        return area;
    }
    // Null while no text is being edited. Tests fetch it anew after an edit starts or ends and do
    // not hold on to it.
    VLDEditTextView* editor() const { return view->activeEditTextView(); }
    // Keys as the window sends them: to the editor while it is the key view, else to the drawing view;
    // each key is one event, so one undo group.
    void typeKeys(const std::string& characters, platform::ModifierFlags flags = 0) {
        undo().beginUndoGrouping();
        if (VLDEditTextView* edit = editor())
            edit->keyDown(key(characters, flags));
        else
            view->keyDown(key(characters, flags));
        undo().endUndoGrouping();
    }
    // Sends one byte per key, so it suits ASCII text. A character of several UTF-8 bytes has to go
    // through typeKeys in one piece.
    void typeEach(const std::string& text) {
        for (char c : text)
            typeKeys(std::string(1, c));
    }
    void arrow(char32_t key, platform::ModifierFlags flags = 0) {
        typeKeys(platform::stringFromFunctionKey(key), flags | platform::kFunctionKeyFlag);
    }
    // Runs the main loop up to a moment on the fixture's clock. Timers that fall due on the way
    // fire, which is why the constructor puts the loop on that clock.
    void wait(double seconds) { platform::RunLoop::main().runUntil(clock->now() + seconds); }
    // The cast is unchecked: the graphic passed in has to be a VLDTextArea.
    static std::string textOf(const VLDGraphic& graphic) {
        return static_cast<const VLDTextArea&>(graphic).vldContents()->utf8String();
    }
    std::string editorText() const { return platform::utf8FromUtf16(editor()->string()); }
    // A text box edited with spelling checked while typing, against the installed dictionary; the
    // test takes the switches away again.
    VLDTextArea* drawSpellingTextBox() {
        // Starts from a fresh checker, so that what an earlier test left in the shared one does
        // not decide the marks here.
        platform::SpellChecker::resetSharedSpellChecker();
        if (!platform::SpellChecker::sharedSpellChecker()) {
            // The function returns a value, and the ASSERT macros work only in functions returning
            // void. It therefore records the failure and returns null, which the callers check
            // with ASSERT_NE.
            ADD_FAILURE() << "an English dictionary is installed";
            return nullptr;
        }
        // The switches have to be in place before the box is drawn, since the edit starts with the
        // drag.
        installSpellingSwitchesHooks(&typingSwitches);
        return drawTextBox({40, 40}, {300, 90});
    }
    // The ranges of a text's spelling marks and other highlights, in order.
    static std::vector<platform::Range> markedRanges(const VLDTextArea& text) {
        // A text without marks may have no list at all; that gives an empty vector, the same as a
        // list with no entries.
        std::vector<platform::Range> found;
        if (const Ref<VLDRangeArray> list = text.highlightRanges())
            for (std::size_t i = 0; i < list->count(); ++i)
                found.push_back(list->rangeAtIndex(i));
        return found;
    }

    Ref<platform::Clock> mainClock;
    TextEditingSwitches typingSwitches;
};

} // namespace

// Follows one edit from start to end: the drag opens the editor exactly over the box, keystrokes
// show in the model while the edit is still open, and Escape closes the editor but keeps the
// graphic.
TEST_F(TextEditingTest, TheTextToolsBoxIsEditedAtOnceAndKeepsWhatWasTypedWithUndo) {
    VLDTextArea* text = drawTextBox({40, 40}, {200, 90});
    ASSERT_NE(text, nullptr);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->superview(), view.get());
    EXPECT_EQ(editor()->frame(), text->hiddenBounds());
    typeEach("Hello world");
    // Every keystroke reaches the model's copy at once.
    EXPECT_EQ(textOf(*text), "Hello world");
    EXPECT_EQ(undo().undoActionName(), "Typing");
    typeKeys("\x1b");
    EXPECT_EQ(view->editingGraphic(), nullptr);
    EXPECT_EQ(editor(), nullptr);
    ASSERT_EQ(layer().layerGraphics().size(), 1U);
    // Retained because the undo and redo below work on this text after its edit has ended.
    const Ref<VLDGraphic> kept = layer().layerGraphics().front();
    EXPECT_EQ(textOf(*kept), "Hello world");

    // Typed in one burst, the text is one step back, and forward again.
    undo().undo();
    EXPECT_EQ(textOf(*kept), "");
    undo().redo();
    EXPECT_EQ(textOf(*kept), "Hello world");
}

TEST_F(TextEditingTest, ABurstOfTypingIsOneStepThatAPauseOrAnotherEditSplits) {
    // The text is the same at the end of each case, "hello world". What differs is how much of it
    // the last burst holds, and afterOneUndo shows where that burst began.
    struct Case {
        const char* name;
        std::function<void()> between; // after "hello", before " world"
        std::string afterOneUndo;
    };
    const double holdOff = VLDEditTextView::kTypingHoldOffInterval;
    // In the deletion case Backspace turns "hello" into "hell" and closes the first burst. The new
    // "o" then opens a second one that takes in " world", so one undo goes back to "hell". Moving
    // the caret ends a burst even though it returns to where it was.
    const Case cases[] = {
        {"no pause", [] {}, ""},
        {"a pause shorter than the hold-off", [&] { wait(holdOff - 0.1); }, ""},
        {"a pause past the hold-off", [&] { wait(holdOff + 0.05); }, "hello"},
        {"the caret moved away and back",
         [&] {
             arrow(platform::kLeftArrowFunctionKey);
             arrow(platform::kRightArrowFunctionKey);
         },
         "hello"},
        {"a deletion", [&] { typeKeys("\x7f"), typeKeys("o"); }, "hell"},
    };
    for (const Case& c : cases) {
        VLDTextArea* text = drawTextBox({40, 40}, {200, 90});
        ASSERT_NE(text, nullptr) << c.name;
        // Keeps the graphic alive across undo and redo whatever the drawing does with it.
        const Ref<VLDGraphic> kept = Ref<VLDGraphic>::retaining(text);
        typeEach("hello");
        c.between();
        typeEach(" world");
        EXPECT_EQ(textOf(*kept), "hello world") << c.name;
        EXPECT_EQ(undo().undoActionName(), "Typing") << c.name;
        undo().undo();
        EXPECT_EQ(textOf(*kept), c.afterOneUndo) << c.name;
        // Undo runs while the edit is open, so the model and the editor have to change together.
        // An editor left with the old text would write it back with the next key.
        EXPECT_EQ(editorText(), c.afterOneUndo) << c.name << ": the editor shows what undo left";
        undo().redo();
        EXPECT_EQ(textOf(*kept), "hello world") << c.name;
        typeKeys("\x1b");
    }
}

TEST_F(TextEditingTest, AClickWithTheTextToolMakesATextThereThatGrowsWithItsText) {
    tools.graphicClass = {"VLDTextArea", "Text"};
    // A press without a drag. The text tool answers it with a box of the least size whose corner
    // is at the click.
    press({60, 70});
    auto* text = dynamic_cast<VLDTextArea*>(view->editingGraphic());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(undo().undoActionName(), "Create Text");
    EXPECT_EQ(text->hiddenBounds(),
              platform::makeRect(60, 70, VLDTextArea::kMinWidth, VLDTextArea::kMinHeight));
    // The smallest box edits unwrapped, the editor widening as the text comes.
    EXPECT_TRUE(editor()->isHorizontallyResizable());
    typeEach("A line typed after a click");
    EXPECT_EQ(text->hiddenBounds().origin, (Point{60, 70}));
    EXPECT_GT(editor()->frame().size.width, 100);
    typeKeys("\x1b");
    // Sized to its text, on one line.
    const platform::Size fits = text->requiredSize(1'000'000);
    EXPECT_NEAR(text->hiddenBounds().size.width, fits.width, 0.5);
    EXPECT_NEAR(text->hiddenBounds().size.height, fits.height, 0.5);
    EXPECT_EQ(layer().layerGraphics().size(), 1U);

    // A click and nothing typed leaves nothing behind.
    tools.graphicClass = {"VLDTextArea", "Text"};
    press({300, 200});
    ASSERT_NE(view->editingGraphic(), nullptr);
    // The empty text does count as a graphic while it is edited. Ending the edit without typing is
    // what takes it out, and the first text has to be the one that remains.
    EXPECT_EQ(layer().layerGraphics().size(), 2U);
    typeKeys("\x1b");
    EXPECT_EQ(layer().layerGraphics().size(), 1U);
    EXPECT_EQ(textOf(*layer().layerGraphics().front()), "A line typed after a click");
}

TEST_F(TextEditingTest, ClicksWithTheBubbleToolsStillNeedADrag) {
    // Same press as with the text tool, but the bubble classes make nothing from a click alone: no
    // editor opens and the layer stays empty.
    tools.graphicClass = {"VLDRoundedTextBubble", "Text"};
    press({60, 70});
    EXPECT_EQ(view->editingGraphic(), nullptr);
    EXPECT_TRUE(layer().layerGraphics().empty());
}

TEST_F(TextEditingTest, TypingAfterASaveIsAStepOfItsOwn) {
    VLDTextArea* text = drawTextBox({40, 40}, {200, 90});
    typeEach("ab");
    // Marks the document as saved in the middle of a burst. Had "cd" joined the step of "ab", one
    // undo would give an empty text and no undo could reach the saved state.
    document->updateChangeCount(platform::DocumentChange::cleared);
    typeEach("cd");
    EXPECT_TRUE(document->isDocumentEdited());
    undo().undo();
    EXPECT_EQ(textOf(*text), "ab");
    EXPECT_FALSE(document->isDocumentEdited()) << "undone back to what was saved";
}

TEST_F(TextEditingTest, UndoWhileEditingShowsTheTextInTheEditor) {
    drawTextBox({40, 40}, {200, 90});
    typeEach("ab");
    // Just past the hold-off, so "c" becomes a step of its own and the undo stops at "ab".
    wait(VLDEditTextView::kTypingHoldOffInterval + 0.05);
    typeEach("c");
    undo().undo();
    EXPECT_EQ(editorText(), "ab");
    // The caret belongs after the text that undo has put back: two characters, so location 2 with
    // nothing selected.
    EXPECT_EQ(editor()->selectedRange(), platform::makeRange(2, 0));
    undo().redo();
    EXPECT_EQ(editorText(), "abc");
}

// Shift with Left twice selects "lo", location 3 and length 2. Undo restores the characters at
// once but the selection only after a short timer, so the test looks both before and after
// kSneakBackInterval.
TEST_F(TextEditingTest, DeletingASelectionIsOneStepThatRestoresTheSelectionLater) {
    VLDTextArea* text = drawTextBox({40, 40}, {200, 90});
    typeEach("hello");
    arrow(platform::kLeftArrowFunctionKey, platform::kShiftKeyFlag);
    arrow(platform::kLeftArrowFunctionKey, platform::kShiftKeyFlag);
    EXPECT_EQ(editor()->selectedRange(), platform::makeRange(3, 2));
    typeKeys("\x7f");
    EXPECT_EQ(textOf(*text), "hel");
    EXPECT_EQ(undo().undoActionName(), "Delete Text");

    undo().undo();
    EXPECT_EQ(editorText(), "hello");
    // The selection of before comes back a moment later, not at once.
    EXPECT_NE(editor()->selectedRange(), platform::makeRange(3, 2));
    // Shows that the selection is on its way and has not been forgotten, which the check before
    // this one could not tell.
    EXPECT_TRUE(editor()->sneakBackPending());
    wait(VLDEditTextView::kSneakBackInterval + 0.01);
    EXPECT_EQ(editor()->selectedRange(), platform::makeRange(3, 2));
    undo().redo();
    wait(VLDEditTextView::kSneakBackInterval + 0.01);
    EXPECT_EQ(editorText(), "hel");
    // Redo goes through the same delay, and what comes back is the state after the deletion: a
    // caret at 3 with nothing selected.
    EXPECT_EQ(editor()->selectedRange(), platform::makeRange(3, 0));
}

TEST_F(TextEditingTest, BackspaceAtTheStartLeavesNoStep) {
    drawTextBox({40, 40}, {200, 90});
    // Drawing the box may have left steps already, so the count is compared with this one and not
    // with zero.
    const std::size_t steps = undo().undoCount();
    typeKeys("\x7f");
    EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(TextEditingTest, PanelsFollowTypingOnlyOnceItPauses) {
    drawTextBox({40, 40}, {200, 90});
    int notices = 0;
    // The observer writes to a local through a reference. It is registered under this and has to
    // be removed before the test returns.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::kTextViewDidChangeSelectionNotification, editor(),
        [&notices](const platform::Notification&) { ++notices; });
    typeKeys("a");
    wait(0.5);
    typeKeys("b");
    EXPECT_TRUE(editor()->holdOffUpdatesWhileTyping());
    // Typing may send notices of its own, so the number is taken here, after the second key, and
    // the checks below look at what the pause adds.
    const int before = notices;
    // The second key restarted the hold-off: 0.85 s after the first, it still waits.
    wait(0.5);
    EXPECT_TRUE(editor()->holdOffUpdatesWhileTyping());
    EXPECT_EQ(notices, before);
    // This makes 0.9 s since the second key. The hold-off is over by now, and exactly one notice
    // makes up for the ones held back.
    wait(0.4);
    EXPECT_FALSE(editor()->holdOffUpdatesWhileTyping());
    EXPECT_EQ(notices, before + 1);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Six lines in a box 30 points high. The editor has to grow with them, and when the edit ends the
// box must be no shorter than the editor was.
TEST_F(TextEditingTest, TheBoxTakesTheHeightTheTextGrewTo) {
    VLDTextArea* text = drawTextBox({40, 40}, {200, 70});
    const double boxHeight = text->hiddenBounds().size.height;
    for (int line = 0; line < 5; ++line) {
        typeEach("line");
        typeKeys("\r");
    }
    typeEach("last");
    // The editor shows every line: none is left out of its container.
    EXPECT_GE(editor()->layoutManager().firstUnlaidCharacterIndex(), editor()->textLength());
    const double grown = editor()->frame().size.height;
    EXPECT_GT(grown, boxHeight);
    typeKeys("\x1b");
    // Return grew the box as it went, and the end made it at least as tall as the text.
    EXPECT_GE(text->hiddenBounds().size.height, grown);
    EXPECT_GT(text->requiredSize(text->hiddenBounds().size.width).height, boxHeight);
    EXPECT_LE(text->requiredSize(text->hiddenBounds().size.width).height, text->hiddenBounds().size.height);
    // The growth goes into the height; the corner where the box was drawn stays put.
    EXPECT_EQ(text->hiddenBounds().origin, platform::makePoint(40, 40));
}

TEST_F(TextEditingTest, AnEditorTallerThanTheBoxMakesItThatTallUnlessTheTextFlowsOn) {
    // Varies the two things that decide about the height: whether the text may be linked, and
    // which end of a link touches it.
    struct Case {
        const char* name;
        bool allowLink;
        int linkedSpot; // the link's end at the text; -1 for no link
        bool grows;
    };
    // The box keeps its 15 points in one combination, when linking is allowed and a link leaves
    // this text. A link that arrives brings text in and takes none away, and with linking off a
    // link that leaves has no say.
    const Case cases[] = {
        {"not linked", false, -1, true},
        {"linking allowed, no link", true, -1, true},
        {"a link leaving, linking off", false, 0, true},
        {"a link arriving", true, 1, true},
        {"a link leaving", true, 0, false},
    };
    // Boxes are placed 120 apart, so a text that grew in one case does not reach the next one.
    double top = 20;
    for (const Case& c : cases) {
        const Ref<VLDTextArea> text = addText("x", platform::makeRect(40, top, 80, 15));
        top += 120;
        text->textChain().setAllowTextLink(c.allowLink);
        const Ref<EditedTextLink> link = platform::make<EditedTextLink>();
        link->setGraphicTagString("link");
        if (c.linkedSpot >= 0) {
            (c.linkedSpot == 0 ? link->from : link->to) = text.get();
            // The end of the link is set before the text is told about it, so the link can answer
            // for its spots from the first question on.
            text->registerConnectionFromGraphic(*link);
        }
        view->startEditingGraphic(*text, nullptr);
        ASSERT_NE(editor(), nullptr) << c.name;
        // On a text of one line, Down takes the caret to the end, so the words that follow are
        // added after the "x" and do not replace it.
        arrow(platform::kDownArrowFunctionKey);
        typeEach(" words enough to wrap onto several lines");
        const double editorHeight = editor()->frame().size.height;
        // Makes sure the text really wrapped to more than twice the box's height. Without this, a
        // box that failed to grow could go unnoticed.
        ASSERT_GT(editorHeight, 30) << c.name;
        view->endEditing();
        EXPECT_EQ(text->hiddenBounds().size.height, c.grows ? editorHeight : 15) << c.name;
        // The link is destroyed at the end of this pass while the text stays in the document, so
        // the text has to let go of it first.
        if (c.linkedSpot >= 0)
            text->unRegisterConnectionFromGraphic(*link);
    }
}

TEST_F(TextEditingTest, ReturnThatMakesTheEditorTallerGrowsTheBoxWithUndo) {
    const Ref<VLDTextArea> text = addText("one", platform::makeRect(40, 40, 150, 15));
    view->startEditingGraphic(*text, nullptr);
    ASSERT_EQ(editor()->frame().size.height, 15);
    arrow(platform::kDownArrowFunctionKey);
    // One key makes two changes, a line end in the text and a taller box. typeKeys puts them into
    // one undo group, so the single undo below has to take back both.
    typeKeys("\r");
    const double grownBy = editor()->frame().size.height - 15;
    ASSERT_GT(grownBy, 0);
    EXPECT_EQ(text->hiddenBounds().size.height, 15 + grownBy);
    // The step of a Return carries this title, not "Typing".
    EXPECT_EQ(undo().undoActionName(), "Delete Text");
    undo().undo();
    EXPECT_EQ(text->hiddenBounds().size.height, 15);
    EXPECT_EQ(editorText(), "one");
    view->endEditing();

    // In a box with room to spare the editor shrinks to its text; Return then leaves the box alone.
    const Ref<VLDTextArea> tall = addText("one", platform::makeRect(40, 100, 150, 60));
    view->startEditingGraphic(*tall, nullptr);
    arrow(platform::kDownArrowFunctionKey);
    typeKeys("x");
    ASSERT_LT(editor()->frame().size.height, 30);
    typeKeys("\r");
    EXPECT_EQ(tall->hiddenBounds().size.height, 60);
}

TEST_F(TextEditingTest, AnEditEndsByAPressElsewhereAndAnEmptyTextLeaves) {
    drawTextBox({40, 40}, {200, 90});
    typeEach("x");
    // The point lies outside the box. The press ends the edit and is used up by that: no new text
    // appears, although a click with the text tool would make one.
    press({300, 250});
    EXPECT_EQ(view->editingGraphic(), nullptr);
    ASSERT_EQ(layer().layerGraphics().size(), 1U);

    // This box is closed without a key having been typed, so ending its edit removes it and the
    // first text is left.
    drawTextBox({40, 150}, {200, 200});
    ASSERT_EQ(layer().layerGraphics().size(), 2U);
    typeKeys("\x1b");
    EXPECT_EQ(layer().layerGraphics().size(), 1U);
}

TEST_F(TextEditingTest, ADoubleClickEditsTheTextUnderIt) {
    const Ref<VLDTextArea> text = addText("Hello world", platform::makeRect(40, 40, 200, 40));
    view->selectGraphic(text);
    // The second click of a double click lands on "world", which it selects.
    press({120, 48}, {}, 0, 2);
    ASSERT_EQ(view->editingGraphic(), text.get());
    // "Hello " takes places 0 to 5, so "world" is location 6 and length 5. Typing then replaces
    // the selected word.
    EXPECT_EQ(editor()->selectedRange(), platform::makeRange(6, 5));
    typeEach("there");
    EXPECT_EQ(textOf(*text), "Hello there");
}

// The commands are called on the drawing view but have to act on the editor's text while one is
// open. "cd" is cut from the end and pasted at the start, which turns "abcd" into "cdab".
TEST_F(TextEditingTest, CutCopyAndPasteMovePlainTextWhileEditing) {
    const Ref<platform::Pasteboard> pasteboard = freshGeneralPasteboard();
    drawTextBox({40, 40}, {200, 90});
    typeEach("abcd");
    arrow(platform::kLeftArrowFunctionKey, platform::kShiftKeyFlag);
    arrow(platform::kLeftArrowFunctionKey, platform::kShiftKeyFlag);
    CopyCommands(*view).copy();
    EXPECT_EQ(pasteboard->stringForType(platform::kPasteboardTypeString), "cd");
    CopyCommands(*view).cut();
    EXPECT_EQ(editorText(), "ab");
    // After the cut the caret stands at 2, behind "ab"; two steps left bring it to the start.
    arrow(platform::kLeftArrowFunctionKey);
    arrow(platform::kLeftArrowFunctionKey);
    // The command is called directly and not through typeKeys, so the test has to open the undo
    // group itself.
    undo().beginUndoGrouping();
    PasteCommands(*view).paste();
    undo().endUndoGrouping();
    EXPECT_EQ(editorText(), "cdab");
    EXPECT_EQ(undo().undoActionName(), "Paste Text");
    SelectCommands(*view).selectAll();
    EXPECT_EQ(editor()->selectedRange(), platform::makeRange(0, 4));
    // The drawing keeps its graphics: the commands were the editor's.
    EXPECT_EQ(layer().layerGraphics().size(), 1U);
}

TEST_F(TextEditingTest, RichTextPastedIntoTheEditorIsCheckedAgainstItsFonts) {
    const Ref<platform::Pasteboard> pasteboard = freshGeneralPasteboard();
    // Writes an RTF document in 18 points. The box's own text has 12, so the size tells whether a
    // pasted character kept its font or took the typing font.
    const auto rtfOf = [](std::u16string_view text, const char* fontName = nullptr) {
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName,
                       fontName ? platform::Font::withName(fontName, 18) : platform::Font::defaultFont(18));
        return platform::rtfFromAttributedString(
            platform::AttributedString(std::u16string(text), attributes));
    };
    constexpr const char* kSymbol = "StandardSymbolsPS";
    // pastedSize 0 marks a paste that is to be refused; the checks of font and undo are then left
    // out, as nothing went in.
    struct Case {
        const char* name;
        std::optional<std::string> rtf;
        std::string plain;
        const char* typingFont; // null: the box's own
        std::u16string expected;
        int beeps;
        double pastedSize;      // of the first pasted character
        const char* pastedFont; // null: any
    };
    // RTF writes character codes as signed 16-bit numbers: -10240 + 65536 = 55296, which is
    // 0xD800, half of a surrogate pair. The board offers "plain" in the refused rows as well, yet
    // the text stays "ab": rich text that is refused does not fall back to the plain text, it
    // beeps.
    const Case cases[] = {
        {"rich text its font shows keeps its font", rtfOf(u"rich"), "plain", nullptr, u"abrich", 0, 18,
         nullptr},
        {"plain text alone goes in in the typing font", std::nullopt, "plain", nullptr, u"abplain", 0, 12,
         nullptr},
        {"a character no font shows is refused", rtfOf(u"x\u4E00"), "plain", nullptr, u"ab", 1, 0, nullptr},
        {"a lone surrogate is never stored", "{\\rtf1\\ansi{\\fonttbl\\f0 DejaVu Sans;}\\f0 a\\u-10240?b}",
         "plain", nullptr, u"ab", 1, 0, nullptr},
        // Letters the symbol face has no glyph for are recoded to the ones it shows for those keys.
        {"keys in a symbol face become its letters", rtfOf(u"ab", kSymbol), "plain", kSymbol,
         u"ab\u03B1\u03B2", 0, 18, kSymbol},
        // The dingbat face lacks the Greek letters the keys become: they take the symbol face they were
        // recoded for, at the run's size.
        {"a run its face cannot show takes the face it was recoded for", rtfOf(u"ab", "D050000L"), "plain",
         kSymbol, u"ab\u03B1\u03B2", 0, 18, kSymbol},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDTextArea> text = addText("ab", platform::makeRect(40, 40, 200, 40));
        view->startEditingGraphic(*text, nullptr);
        arrow(platform::kDownArrowFunctionKey);
        if (c.typingFont) {
            // The typing attributes are copied, given the symbol face and set again, so the other
            // attributes stay as the editor had them.
            platform::TextAttributes typing = editor()->typingAttributes();
            typing.set(platform::kFontAttributeName, platform::Font::withName(c.typingFont, 12));
            editor()->setTypingAttributes(typing);
        }
        pasteboard->clearContents();
        if (c.rtf)
            pasteboard->setString(*c.rtf, platform::kPasteboardTypeRTF);
        pasteboard->setString(c.plain, platform::kPasteboardTypeString);
        const int beeps = platform::Sound::beepCount();
        undo().beginUndoGrouping();
        PasteCommands(*view).paste();
        undo().endUndoGrouping();
        // Model and storage are compared separately, because a paste could reach one and miss the
        // other.
        EXPECT_EQ(text->vldContents()->string(), c.expected);
        EXPECT_EQ(editor()->textStorage()->contents()->string(), c.expected);
        EXPECT_EQ(platform::Sound::beepCount(), beeps + c.beeps);
        if (c.pastedSize > 0) {
            // The box began with "ab", so place 2 is the first pasted character.
            const platform::TextAttributes& first = text->vldContents()->attributesAtIndex(2);
            EXPECT_EQ(first.font()->pointSize(), c.pastedSize);
            if (c.pastedFont) {
                for (std::size_t i = 2; i < c.expected.size(); ++i) {
                    EXPECT_EQ(text->vldContents()->attributesAtIndex(i).font()->fontName(), c.pastedFont)
                        << i;
                }
            }
            // The paste is one step: one undo takes it all back, in the model and the editor.
            undo().undo();
            EXPECT_EQ(textOf(*text), "ab");
            EXPECT_EQ(editorText(), "ab");
        }
        view->endEditing();
    }
}

TEST_F(TextEditingTest, RichTextTooLargeForTheEditorChangesNothing) {
    const Ref<platform::Pasteboard> pasteboard = freshGeneralPasteboard();
    const std::string head = "{\\rtf1\\ansi{\\fonttbl\\f0 DejaVu Sans;}\\f0 ";
    // Builds the long inputs; the space is reserved first, so a million short parts do not make
    // the string grow again and again.
    const auto repeated = [](std::string_view part, std::size_t times) {
        std::string out;
        out.reserve(part.size() * times);
        for (std::size_t i = 0; i < times; ++i)
            out += part;
        return out;
    };
    // Many paragraphs, each with its own indent, under the most stops one paragraph may set.
    std::string paragraphs = head + repeated("\\tx100", 4096);
    // 300 paragraphs that each differ in their indent cannot share one style. With 4096 stops
    // apiece that is 1,228,800 stops from an input that is itself quite small.
    for (int i = 0; i < 300; ++i)
        paragraphs += "\\li" + std::to_string(i) + " x\\par ";
    paragraphs += "}";
    struct Case {
        const char* name;
        std::string rtf;
    };
    const Case cases[] = {
        {"text beyond the size any box takes", head + repeated("x", platform::kMaxRichTextBytes) + "}"},
        {"a million tab stops in one paragraph", head + repeated("\\tx100", 1'000'000) + " x}"},
        {"long tab lists over many differing paragraphs", paragraphs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDTextArea> text = addText("ab", platform::makeRect(40, 40, 200, 40));
        view->startEditingGraphic(*text, nullptr);
        arrow(platform::kDownArrowFunctionKey);
        // Holds the contents from before the paste. Comparing them afterwards covers the
        // attributes too, which the plain "ab" would not show.
        const Ref<const platform::AttributedString> before = text->vldContents();
        pasteboard->clearContents();
        pasteboard->setString(c.rtf, platform::kPasteboardTypeRTF);
        // Empties the undo stack, so that canUndo below tells whether the refused paste left a
        // step.
        undo().removeAllActions();
        PasteCommands(*view).paste();
        EXPECT_TRUE(text->vldContents()->isEqualToAttributedString(*before));
        EXPECT_EQ(editorText(), "ab");
        EXPECT_FALSE(undo().canUndo());
        view->endEditing();
    }
}

TEST_F(TextEditingTest, ATextLeavingTheDrawingEndsItsEdit) {
    VLDTextArea* text = drawTextBox({40, 40}, {200, 90});
    typeEach("a");
    // Retained because the view drops its editor when the text leaves; the checks on superview and
    // delegate need the object to live on.
    const Ref<VLDEditTextView> edit = Ref<VLDEditTextView>::retaining(editor());
    // As when its creation is undone while it is edited.
    view->graphicWillLeaveDocument(*text);
    EXPECT_EQ(view->editingGraphic(), nullptr);
    EXPECT_EQ(edit->superview(), nullptr);
    // The detached editor must not keep pointing at its former delegate, since whoever still holds
    // the editor could otherwise call into it later.
    EXPECT_EQ(edit->delegate(), nullptr);
    EXPECT_EQ(textOf(*text), "a");
}

TEST_F(TextEditingTest, EditsStartWithTheBoxTheyFindAndPutTheStretchBack) {
    // An empty box starts empty, the caret at 0, in the new-text style with one default tab set.
    VLDTextArea* fresh = drawTextBox({40, 40}, {200, 90});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(editor()->textLength(), 0U);
    EXPECT_EQ(editor()->selectedRange(), platform::makeRange(0, 0));
    const platform::TextAttributes& typing = editor()->typingAttributes();
    ASSERT_TRUE(typing.font());
    // Compared by value with the new-text style, as the editor may hold another font object of the
    // same kind.
    EXPECT_TRUE(typing.font()->isEqual(*newTextStyleAttributes().font()));
    EXPECT_TRUE(typing.paragraphStyle());
    EXPECT_EQ(fresh->tabs().size(), 1U);
    typeKeys("\x1b");

    // Decides between the two ways of editing: a box at about the least width lets the editor
    // widen with the text, a wider one keeps its width and wraps.
    struct Case {
        const char* name;
        double width;
        bool widens;
    };
    // Half a point above the least width still counts as the least width, so a small difference
    // from rounding does not switch a text to wrapping.
    const Case cases[] = {{"at the least width", VLDTextArea::minSize().width + 0.5, true},
                          {"wider", 120, false}};
    for (const Case& c : cases) {
        const Ref<VLDTextArea> text = addText("a", platform::makeRect(40, 120, c.width, 20));
        view->startEditingGraphic(*text, nullptr);
        ASSERT_NE(editor(), nullptr) << c.name;
        EXPECT_EQ(editor()->isHorizontallyResizable(), c.widens) << c.name;
        if (!c.widens) {
            EXPECT_EQ(editor()->textContainer().containerSize().width, text->layoutBounds().size.width)
                << c.name;
        }
        arrow(platform::kDownArrowFunctionKey);
        typeEach("some more words typed");
        if (c.widens) {
            EXPECT_GT(editor()->frame().size.width, c.width + 50) << c.name;
        } else {
            EXPECT_LE(editor()->frame().size.width, c.width) << c.name;
        }
        view->endEditing();
    }

    // A squeezing stretch is set aside while editing and comes back after; a plain one stays.
    const double squeezes[] = {0.5, 1.0};
    // The check takes 0.95 as the border: 0.5 squeezes the text and is absent while editing, 1.0
    // stays in place. After the edit both must have their own factor again, and nothing may remain
    // in the field that held it.
    for (const double m11 : squeezes) {
        const Ref<VLDTextArea> text = addText("stretched", platform::makeRect(40, 200, 150, 20));
        text->setCombinedTransforms(platform::AffineTransform::scaling(m11, 1));
        view->startEditingGraphic(*text, nullptr);
        EXPECT_EQ(text->combinedTransforms().has_value(), m11 >= 0.95) << m11;
        view->endEditing();
        ASSERT_TRUE(text->combinedTransforms()) << m11;
        EXPECT_DOUBLE_EQ(text->combinedTransforms()->transformStruct().m11, m11);
        EXPECT_FALSE(text->holdWhileEditingTransforms());
    }
}

TEST_F(TextEditingTest, ACharacterTheFontLacksBeepsAndChangesNothing) {
    VLDTextArea* text = drawTextBox({40, 40}, {200, 90});
    typeEach("ab");
    const int beeps = platform::Sound::beepCount();
    // A CJK letter, which no DejaVu face has, and a lone surrogate.
    typeKeys("\xE4\xB8\x80");
    EXPECT_EQ(editor()->textStorage()->contents()->string(), u"ab");
    // A lone surrogate has no valid UTF-8 form, so it cannot come in as a key string and is handed
    // to the insertion directly.
    editor()->ourInsertText(std::u16string(1, char16_t(0xD800)));
    // One beep for each of the two refused characters.
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 2);
    EXPECT_EQ(textOf(*text), "ab");
    EXPECT_EQ(editorText(), "ab");
    // The refused letter leaves no step of its own: undo takes back what went in.
    undo().undo();
    EXPECT_EQ(textOf(*text), "");

    // Tabs need no glyph; a key typed into a symbol font goes in as the letter that font shows for it.
    typeKeys("\t");
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 2);
    const Ref<const platform::Font> symbol = platform::Font::withName("StandardSymbolsPS", 12);
    ASSERT_TRUE(symbol);
    // Starts from the current typing attributes and changes the font alone, as a font choice
    // would.
    platform::TextAttributes symbolic = editor()->typingAttributes();
    symbolic.set(platform::kFontAttributeName, symbol);
    editor()->setTypingAttributes(symbolic);
    typeKeys("a");
    // The key "a" is stored as the Greek alpha, the letter the symbol face shows for it. The tab
    // went in before it without a beep.
    EXPECT_EQ(textOf(*text), "\t\u03B1");
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 2);
}

TEST_F(TextEditingTest, WithSpellingWhileTypingOnAnEndedEditMarksItsMisspeltWords) {
    struct Case {
        bool spelling;
        std::size_t marks;
    };
    const Case cases[] = {{true, 1}, {false, 0}};
    for (const Case& c : cases) {
        // The switches live for one pass of the loop and are taken out again at its end, before
        // they are destroyed.
        TextEditingSwitches switches;
        switches.spelling = c.spelling;
        installSpellingSwitchesHooks(&switches);
        const std::vector<SpellingSwitches>& recorded = switches.recorded;
        // The second box is drawn 100 lower, so that its drag does not land on the text from the
        // first pass.
        const double top = c.spelling ? 40 : 140;
        VLDTextArea* text = drawTextBox({40, top}, {200, top + 50});
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(editor()->isContinuousSpellCheckingEnabled(), c.spelling);
        typeEach("teh cat");
        typeKeys("\x1b");
        const Ref<VLDRangeArray> marks = text->highlightRanges();
        // A null list and an empty one both count as no marks. The ASSERT also protects the access
        // below, where one mark is expected.
        ASSERT_EQ(marks ? marks->count() : 0, c.marks) << c.spelling;
        if (c.marks) {
            EXPECT_EQ(marks->rangeAtIndex(0), platform::makeRange(0, 3));
        }
        // Ending one edit reports the switches once, with the value the edit was started with.
        ASSERT_EQ(recorded.size(), 1U);
        EXPECT_EQ(recorded.front().checkSpellingWhileTyping, c.spelling);
        installSpellingSwitchesHooks(nullptr);
    }
}

TEST_F(TextEditingTest, WhileTypingAMisspeltWordIsMarkedOnceACharacterEndsIt) {
    VLDTextArea* text = drawSpellingTextBox();
    ASSERT_NE(text, nullptr);
    const auto marks = [text] { return markedRanges(*text); };
    using Ranges = std::vector<platform::Range>;
    struct Step {
        const char* typed;
        Ranges marks;
    };
    // The word being typed is left alone until a space, a stop or a new paragraph ends it; words spelt
    // right get none.
    const Step steps[] = {
        {"teh", {}},
        {" ", {platform::makeRange(0, 3)}},
        {"cat sat", {platform::makeRange(0, 3)}},
        {".", {platform::makeRange(0, 3)}},
        {" mispelt,", {platform::makeRange(0, 3), platform::makeRange(13, 7)}},
        {" wrods\r", {platform::makeRange(0, 3), platform::makeRange(13, 7), platform::makeRange(22, 5)}},
    };
    for (const Step& step : steps) {
        typeEach(step.typed);
        EXPECT_EQ(marks(), step.marks) << "after \"" << step.typed << '"';
    }
    EXPECT_TRUE(view->anySpellHighlightsPossible());
    // The end of the edit checks the text again; marks already made must come out the same and not
    // twice.
    typeKeys("\x1b");
    EXPECT_EQ(marks(),
              (Ranges{platform::makeRange(0, 3), platform::makeRange(13, 7), platform::makeRange(22, 5)}));
    installSpellingSwitchesHooks(nullptr);
}

TEST_F(TextEditingTest, WhileTypingTheMarksMoveWithTextTypedOrDeletedBeforeThem) {
    VLDTextArea* text = drawSpellingTextBox();
    ASSERT_NE(text, nullptr);
    const auto marks = [text] { return markedRanges(*text); };
    using Ranges = std::vector<platform::Range>;
    // "the " is 4 characters long, so "wrod" is marked at 4 with length 4, as soon as the space
    // after it ends the word.
    typeEach("the wrod ");
    ASSERT_EQ(marks(), (Ranges{platform::makeRange(4, 4)}));

    editor()->setSelectedRange(platform::makeRange(0, 0));
    typeEach("So ");
    EXPECT_EQ(marks(), (Ranges{platform::makeRange(7, 4)})) << "typed before it";
    // Selects "So " again and deletes it, which moves the mark back from 7 to 4.
    editor()->setSelectedRange(platform::makeRange(0, 3));
    editor()->deleteBackward();
    EXPECT_EQ(marks(), (Ranges{platform::makeRange(4, 4)})) << "deleted before it";
    // Place 6 lies inside "wrod", between "wr" and "od". The new letter makes it "wrood", 5
    // letters long, which is the length the final check expects.
    editor()->setSelectedRange(platform::makeRange(6, 0));
    typeEach("o");
    EXPECT_EQ(marks(), Ranges{}) << "typed into the word: its mark goes until the word is checked again";
    typeKeys("\x1b");
    EXPECT_EQ(textOf(*text), "the wrood ");
    EXPECT_EQ(marks(), (Ranges{platform::makeRange(4, 5)})) << "the ended edit checks the whole text";
    installSpellingSwitchesHooks(nullptr);
}

TEST_F(TextEditingTest, ACentredTextIsEditedInItsBandAndTheBandFollowsTheTypedLines) {
    const Ref<LayerShape> shape = platform::make<LayerShape>();
    // The shape reaches from y = 40 to 240, so its middle is at 140; the label's band is checked
    // against that value below.
    shape->shape = platform::makeRect(40, 40, 120, 200);
    document->addGraphic(shape);
    const Ref<VLDCenterText> label = platform::make<VLDCenterText>();
    document->addGraphic(label);
    view->linkIDSForGraphic(*shape, *label);
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(12));
    label->setVLDContents(platform::make<platform::AttributedString>(std::string_view("Hall"), attributes));
    // The contents changed after the label was linked, so its bounds are dropped here and worked
    // out afresh by the next call.
    label->invalidateBounds();
    const platform::Rect oneLine = label->hiddenBounds();

    view->startEditingGraphic(*label, nullptr);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->frame(), oneLine);
    // The edit begins with the text selected, and Right collapses the selection to its end.
    // Without it Return would replace "Hall" instead of starting a line after it.
    arrow(platform::kRightArrowFunctionKey);
    typeKeys("\r");
    typeEach("Stairs");
    // Two lines: still the shape's full width, taller, and still in its vertical middle.
    const platform::Rect twoLines = label->hiddenBounds();
    EXPECT_EQ(editor()->frame(), twoLines);
    EXPECT_EQ(twoLines.origin.x, 40);
    EXPECT_EQ(twoLines.size.width, 120);
    EXPECT_GT(twoLines.size.height, oneLine.size.height * 1.5);
    // The band grows evenly up and down: its middle stays on the shape's middle however many lines
    // there are.
    EXPECT_DOUBLE_EQ(twoLines.origin.y + twoLines.size.height / 2, 140);
    typeKeys("\x1b");
    EXPECT_EQ(textOf(*label), "Hall\nStairs");
    EXPECT_EQ(label->hiddenBounds(), twoLines);
}

TEST_F(TextEditingTest, ALabelLineEditsItsControlStringOverItsBox) {
    registerLabelTextClass();
    const Ref<VLDLabelText> labels = platform::make<VLDLabelText>();
    labels->setStartLabelPoint({40, 200});
    labels->setEndLabelPoint({340, 200});
    document->addGraphic(labels);
    view->selectGraphic(labels);
    // Read before the edit starts, as the editor's frame is expected to be derived from it.
    const platform::Rect hit = labels->controlStringHitRect();

    view->startEditingGraphic(*labels, nullptr);
    ASSERT_NE(editor(), nullptr);
    // The editor covers more than the control string: 1.8 times its width and twice its height,
    // from the same corner. That leaves room to type a longer string than the one shown.
    const platform::Rect expected{hit.origin, {hit.size.width * 1.8, hit.size.height * 2}};
    EXPECT_EQ(labels->editingRect(), expected);
    EXPECT_EQ(editor()->frame(), expected);
    EXPECT_EQ(editor()->selectedRange(), platform::makeRange(0, 7)) << "the whole control string";
    // The whole string is selected, so the first key replaces it.
    typeEach("5:5");
    typeKeys("\x1b");

    EXPECT_EQ(labels->editingRect(), platform::Rect{});
    EXPECT_EQ(textOf(*labels), "5:5");
    EXPECT_EQ(labels->labelSequence()->firstValueLabelSequence(), 5);
    EXPECT_EQ(labels->labelSequence()->deltaValueLabelSequence(), 5);
    // The labels are laid out again from the edited string.
    labels->hiddenBounds();
    const auto& placed = labels->labelSequence()->labelElements();
    ASSERT_GE(placed.size(), 2U);
    // The string "5:5" means a first value of 5 and a step of 5, so the second label reads 5 + 5 =
    // 10.
    EXPECT_EQ(placed[1]->stringLabelElement()->utf8String(), "10");
}

TEST_F(TextEditingTest, EditingPausesTheTapeAndItsEndBringsTheToolAndThenTheReadoutBack) {
    // Notes where the view asks the tape to show its readout.
    class LoadedTape : public DocumentCursorTape {
    public:
        bool showCursorTape() const override { return shows; }
        void setShowCursorTape(bool on) override { shows = on; }
        // Collects the points instead of showing anything, so the test can tell both when the
        // readout was asked for and how often.
        void loadCursorTapePoint(Point point) override { loadedAt.push_back(point); }
        bool shows = false;
        std::vector<Point> loadedAt;
    };
    const Ref<LoadedTape> tape = platform::make<LoadedTape>();
    document->setVLDTape(tape);
    view->crossHairs().onTapeTool();
    tape->shows = true;
    const Ref<VLDTextArea> text = addText("one", platform::makeRect(40, 40, 150, 15));
    view->startEditingGraphic(*text, nullptr);
    // Starting the edit switches off the tape's cursor and hides the tape; both are expected back
    // when the edit ends.
    EXPECT_FALSE(view->crossHairs().tapeCursorActive());
    EXPECT_FALSE(tape->shows);

    // Cleared so that the tool reset found below can come only from the end of the edit.
    log.clear();
    view->endEditing();
    EXPECT_TRUE(view->crossHairs().tapeCursorActive());
    EXPECT_TRUE(tape->shows);
    EXPECT_NE(std::ranges::find(log, "resetToolSelection " + std::to_string(kActionToolTape)), log.end());
    // After 0.25 s nothing may have been loaded, and after 0.35 s exactly one point. The tool
    // itself comes back at once; just the readout is late.
    wait(0.25);
    EXPECT_TRUE(tape->loadedAt.empty()) << "the readout waits a moment";
    wait(0.1);
    EXPECT_EQ(tape->loadedAt, std::vector<Point>{view->convertPointFromWindow(events.mouseLocation())});
}

TEST_F(TextEditingTest, TabSetsFollowTypingAndDeletingAndOneUndoBringsTheLeadersBack) {
    const Ref<VLDTextArea> text = addText("One\tA\nTwo\tB", platform::makeRect(40, 40, 200, 60));
    const Ref<VLDTabs> led = VLDTabs::initDefaultDefault();
    led->stopsTab().front()->setLeaderTabStop(platform::make<VLDTabLeader>());
    led->stopsTab().front()->leaderTabStop()->setOnLeader(true);
    // The text is "One", tab, "A" and a line end, 6 units, then "Two", tab and "B", 5 more. The
    // two sets therefore cover 0 to 5 and 6 to 10 without a gap, and the sets are passed in that
    // order.
    led->setRangeTab(platform::makeRange(6, 5));
    const Ref<VLDTabs> plain = VLDTabs::initDefaultDefault();
    plain->setRangeTab(platform::makeRange(0, 6));
    text->setTabs({plain, led});
    view->startEditingGraphic(*text, nullptr);
    const auto ranges = [&] {
        std::vector<Range> all;
        for (const Ref<VLDTabs>& set : text->tabs())
            all.push_back(set->rangeTab());
        return all;
    };

    // Typing in the first paragraph grows its set and moves the second.
    editor()->setSelectedRange(platform::makeRange(1, 0));
    typeKeys("x");
    // The "x" lies in the first set, which grows to 7; the second keeps its length and starts one
    // later.
    EXPECT_EQ(ranges(), (std::vector<Range>{{0, 7}, {7, 5}}));
    // Typing at the end of the text grows the set that ends there.
    editor()->setSelectedRange(platform::makeRange(12, 0));
    typeKeys("y");
    // At place 12 the caret is past the last character, in no set's range. The character typed
    // there is counted to the set that ends there, so the sets go on covering the whole text.
    EXPECT_EQ(ranges(), (std::vector<Range>{{0, 7}, {7, 6}}));

    // Deleting the second paragraph with its line end takes its set; one undo brings text and leaders back.
    editor()->setSelectedRange(platform::makeRange(6, 7));
    undo().beginUndoGrouping();
    editor()->deleteBackward();
    undo().endUndoGrouping();
    EXPECT_EQ(textOf(*text), "Oxne\tA");
    EXPECT_EQ(ranges(), (std::vector<Range>{{0, 6}}));
    // The leader belonged to the set that was removed, so none may be reported until undo brings
    // the set back.
    EXPECT_FALSE(text->anyTabLeaders());
    undo().undo();
    EXPECT_EQ(textOf(*text), "Oxne\tA\nTwo\tBy");
    EXPECT_EQ(ranges(), (std::vector<Range>{{0, 7}, {7, 6}}));
    EXPECT_TRUE(text->anyTabLeaders());
}

TEST_F(TextEditingTest, CopyWhileEditingDeclaresPlainRichTabsAndParagraphInThatOrder) {
    const Ref<platform::Pasteboard> pasteboard = freshGeneralPasteboard();
    const Ref<VLDTextArea> text = addText("x", platform::makeRect(40, 40, 200, 60));
    const Ref<platform::MutableParagraphStyle> style =
        platform::ParagraphStyle::defaultParagraphStyle()->mutableCopy();
    style->setTabStops({platform::TextTab(platform::TextTabType::leftTab, 90)});
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(12));
    attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(style));
    text->setVLDContents(
        platform::make<platform::AttributedString>(std::u16string(u"Gr\u00FC\u00DF\tA"), attributes));
    // The set is built from the same style the text carries, so the stops of the text and those of
    // its tab set agree.
    const Ref<VLDTabs> set = VLDTabs::initWithParagraphStyle(style.get());
    set->setRangeTab(platform::makeRange(0, 6));
    text->setTabs({set});
    view->startEditingGraphic(*text, nullptr);

    // Six UTF-16 units cover the whole text; the two German letters count as one each here,
    // although UTF-8 needs two bytes for either.
    editor()->setSelectedRange(platform::makeRange(0, 6));
    CopyCommands(*view).copy();
    EXPECT_EQ(pasteboard->types(),
              (std::vector<std::string>{"public.utf8-plain-text", "public.rtf", "com.tobrenn.dragndrop.tabs",
                                        "com.tobrenn.dragndrop.paragraph"}));
    EXPECT_EQ(pasteboard->stringForType(platform::kPasteboardTypeString), "Gr\u00FC\u00DF\tA")
        << "the plain text is UTF-8";
    const Ref<platform::AttributedString> rich =
        platform::attributedStringFromRTF(*pasteboard->stringForType(platform::kPasteboardTypeRTF));
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich->utf8String(), "Gr\u00FC\u00DF\tA");

    // With nothing selected there is no text to offer, and the types of the first copy have to be
    // gone: a stale string would otherwise be pasted later.
    editor()->setSelectedRange(platform::makeRange(2, 0));
    CopyCommands(*view).copy();
    EXPECT_EQ(pasteboard->types(), (std::vector<std::string>{"com.tobrenn.dragndrop.paragraph"}))
        << "a caret copies its paragraph alone";
}

TEST_F(TextEditingTest, TabMarkersAddRemoveAndDragStopsOfTheSelectedText) {
    // "One\tA" with stops at 40 and 100 in a box 200 wide at (40, 40).
    const Ref<VLDTextArea> text = addText("x", platform::makeRect(40, 40, 200, 60));
    const Ref<platform::MutableParagraphStyle> style =
        platform::ParagraphStyle::defaultParagraphStyle()->mutableCopy();
    style->setTabStops({platform::TextTab(platform::TextTabType::leftTab, 40),
                        platform::TextTab(platform::TextTabType::rightTab, 100)});
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(12));
    attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(style));
    text->setVLDContents(platform::make<platform::AttributedString>(std::u16string(u"One\tA"), attributes));
    text->setTabsOnScreen(true);
    view->startEditingGraphic(*text, nullptr);
    const platform::Rect markers = VLDTextAreaTabMarkers(*text).tabMarkersRect();
    // The vertical middle of the strip, so that presses hit the markers. Horizontal points are
    // written as 40, the box's left edge, plus the position within the text.
    const double strip = markers.origin.y + markers.size.height / 2;
    // Reads the stops from the graphic as pairs of position and alignment. In the expected values
    // 0 is left, 1 is right and 2 is centred.
    const auto stops = [&] {
        std::vector<std::pair<double, std::uint32_t>> all;
        for (const Ref<VLDTabStop>& stop : text->graphicTabs()->stopsTab())
            all.emplace_back(stop->positionTabStop(), stop->typeTabStop());
        return all;
    };
    using Stops = std::vector<std::pair<double, std::uint32_t>>;

    // With a caret the markers are inactive: a press in the strip is taken and does nothing.
    editor()->setSelectedRange(platform::makeRange(2, 0));
    press({40 + 70, strip}, {}, platform::kCommandKeyFlag);
    ASSERT_NE(editor(), nullptr) << "the press kept the edit";
    // Selects the whole text before the stops are read, which also makes the markers active for
    // the presses that follow.
    editor()->setSelectedRange(platform::makeRange(0, 5));
    EXPECT_EQ(stops(), (Stops{{40, 0}, {100, 1}})) << "nothing added";

    // Command-click between the stops adds a copy of the one to the right; past the last, of the last.
    press({40 + 70, strip}, {}, platform::kCommandKeyFlag);
    // A click at 70 falls between 40 and 100 and copies the right-aligned stop at 100. The click
    // at 20 below copies the left-aligned one at 40.
    EXPECT_EQ(stops(), (Stops{{40, 0}, {70, 1}, {100, 1}}));
    press({40 + 20, strip}, {}, platform::kCommandKeyFlag);
    EXPECT_EQ(stops(), (Stops{{20, 0}, {40, 0}, {70, 1}, {100, 1}}));
    // Command-click on a marker removes its stop.
    press({40 + 20, strip}, {}, platform::kCommandKeyFlag);
    EXPECT_EQ(stops(), (Stops{{40, 0}, {70, 1}, {100, 1}}));
    EXPECT_DOUBLE_EQ(text->vldContents()->attributesAtIndex(0).paragraphStyle()->tabStops()[1].location(), 70)
        << "the text's paragraphs take the stops";

    // A drag moves one stop, kept 5 from its neighbours.
    press({40 + 70, strip}, {{40 + 80, strip}, {40 + 99, strip}});
    // The pointer went to 99, but the next stop is at 100, so the dragged one stops at 95.
    EXPECT_EQ(stops(), (Stops{{40, 0}, {95, 1}, {100, 1}}));
    // Option-drag moves it and those right of it, without a jump, and not past width - 5.
    press({40 + 95, strip}, {{40 + 85, strip}, {40 + 190, strip}}, platform::kOptionKeyFlag);
    // The stops at 95 and 100 move together and keep their distance of 5. The box is 200 wide, so
    // the last may reach 195 and the dragged one 190.
    EXPECT_EQ(stops(), (Stops{{40, 0}, {190, 1}, {195, 1}})) << "the last stop stays 5 inside the box";
    press({40 + 190, strip}, {{40 + 10, strip}}, platform::kOptionKeyFlag);
    // Dragged towards 10, the stop is held at 45, which is 40 + 5; its follower comes along to 50.
    EXPECT_EQ(stops(), (Stops{{40, 0}, {45, 1}, {50, 1}})) << "not closer than 5 to the stop before";

    // The marker's context menu: alignments, then the leader submenu with the named dash patterns.
    const Ref<VLDMutableDashPattern> fine =
        VLDMutableDashPattern::withDashPattern(*VLDDashPattern::sharedDefaultDefault());
    fine->setNameDash("Fine");
    // The pattern is captured by value, so the provider keeps it alive until it is uninstalled
    // further down.
    VLDTextArea::installNamedLeaderDashes([fine] { return std::vector<Ref<const VLDDashPattern>>{fine}; });
    // Builds a new menu for a right click at this position, so the check marks reflect the stop as
    // it is now.
    const auto menuAt = [&](double x) {
        return view->menuForEvent(mouse(platform::EventType::rightMouseDown, {40 + x, strip}, clock->now()));
    };
    const auto titles = [](const platform::Menu& menu) {
        std::vector<std::string> all;
        for (const Ref<platform::MenuItem>& item : menu.items())
            all.push_back(item->isSeparatorItem() ? "-" : item->title());
        return all;
    };
    const Ref<platform::Menu> menu = menuAt(45);
    EXPECT_EQ(titles(*menu), (std::vector<std::string>{"Left", "Right", "Center", "Decimal", "-", "Leader"}));
    EXPECT_EQ(menu->itemAtIndex(1)->state(), platform::ControlState::on) << "the stop is right aligned";
    const Ref<platform::Menu>& leaders = menu->itemAtIndex(5)->submenu();
    ASSERT_TRUE(leaders);
    EXPECT_EQ(titles(*leaders), (std::vector<std::string>{"None", "-", "Solid", "Dots", "-", "Fine"}));
    EXPECT_EQ(leaders->itemAtIndex(0)->state(), platform::ControlState::on);
    // May be null: a stop need not have a leader.
    const auto leaderOf = [&](std::size_t i) { return text->graphicTabs()->stopsTab()[i]->leaderTabStop(); };
    struct Choice {
        std::size_t item;
        bool on;
        std::int32_t type;
        bool dashed;
    };
    // The items count separators too, so Dots is 3 and Fine is 5. The order matters: Solid after
    // Fine has to drop the dash pattern, and None switches the leader off but leaves the type 9080
    // of the choice before it.
    for (const Choice& c : {Choice{3, true, 9081, false}, Choice{5, true, 9080, true},
                            Choice{2, true, 9080, false}, Choice{0, false, 9080, false}}) {
        undo().beginUndoGrouping();
        // The menu is fetched again for each choice because the one before it has changed the
        // stop.
        menuAt(45)->itemAtIndex(5)->submenu()->itemAtIndex(c.item)->performAction();
        undo().endUndoGrouping();
        ASSERT_TRUE(leaderOf(1)) << c.item;
        EXPECT_EQ(leaderOf(1)->onLeader(), c.on) << c.item;
        EXPECT_EQ(leaderOf(1)->typeLeader(), c.type) << c.item;
        EXPECT_EQ(leaderOf(1)->dashPatternLeader() != nullptr, c.dashed) << c.item;
        EXPECT_FALSE(leaderOf(0) && leaderOf(0)->onLeader()) << "only the stop under the press: " << c.item;
    }
    // The last choice was None. Taking it back leaves the Solid choice, so the leader is on again.
    undo().undo();
    EXPECT_TRUE(leaderOf(1)->onLeader()) << "one undo step takes the last choice back";
    undo().beginUndoGrouping();
    menuAt(40)->itemAtIndex(2)->performAction();
    undo().endUndoGrouping();
    EXPECT_EQ(stops(), (Stops{{40, 2}, {45, 1}, {50, 1}})) << "Center for the stop under the press";
    VLDTextArea::installNamedLeaderDashes(nullptr);

    // Shift puts a dragged stop on the tab panel's grid, every step of the drag.
    const WellAndGridHooks grid;
    // The stop passes 87, which goes to 90, and ends at 123, which goes to 120. Neither pointer
    // position is on the grid, so a drag that ignored Shift would be noticed.
    press({40 + 50, strip}, {{40 + 87, strip}, {40 + 123, strip}}, platform::kShiftKeyFlag);
    EXPECT_EQ(stops(), (Stops{{40, 2}, {45, 1}, {120, 1}}));
    // The grid hooks are still installed here; it is the missing key that lets the stop rest at
    // 137.
    press({40 + 120, strip}, {{40 + 137, strip}});
    EXPECT_EQ(stops(), (Stops{{40, 2}, {45, 1}, {137, 1}})) << "without Shift the stop follows the pointer";
}

TEST_F(TextEditingTest, ControlTSwapsTheCharactersAroundTheCaretAsOneStep) {
    struct Case {
        const char* name;
        std::u16string text;
        Range selection;
        std::u16string expected;
        std::size_t caret; // afterwards
    };
    // The caret ends up behind the swapped pair: from 1 it goes to 2 for "abc". At the end of a
    // paragraph or of the text there is nothing to the right to swap, so the two characters before
    // it are taken and the caret stays. For the emoji the pair is 1 + 2 units long, which puts the
    // caret at 3.
    const Case cases[] = {
        {"inside a word", u"abc\nde", platform::makeRange(1, 0), u"bac\nde", 2},
        {"at a paragraph's end the two before it", u"abc\nde", platform::makeRange(3, 0), u"acb\nde", 3},
        {"at the text's end the last two", u"abc\nde", platform::makeRange(6, 0), u"abc\ned", 6},
        {"at the start nothing", u"abc", platform::makeRange(0, 0), u"abc", 0},
        {"a paragraph end never moves", u"abc\nde", platform::makeRange(4, 0), u"abc\nde", 4},
        {"a selection nothing", u"abc", platform::makeRange(1, 1), u"abc", 1},
        {"a surrogate pair moves whole", u"a\U0001F600b", platform::makeRange(1, 0), u"\U0001F600ab", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDTextArea> text =
            addText(platform::utf8FromUtf16(c.text), platform::makeRect(40, 40, 200, 60));
        view->startEditingGraphic(*text, nullptr);
        editor()->setSelectedRange(c.selection);
        // Setting up the text may leave steps; without them canUndo tells whether the key did
        // anything.
        undo().removeAllActions();
        typeKeys("t", platform::kControlKeyFlag);
        EXPECT_EQ(text->vldContents()->string(), c.expected);
        EXPECT_EQ(editor()->selectedRange().location, c.caret);
        // A case that changes the text must be undone by one step in both model and editor, and a
        // case that changes nothing must leave no step at all.
        if (c.expected != c.text) {
            ASSERT_TRUE(undo().undo());
            EXPECT_EQ(text->vldContents()->string(), c.text);
            EXPECT_EQ(editor()->string(), c.text);
        } else {
            EXPECT_FALSE(undo().canUndo());
        }
        view->endEditing();
    }
}

TEST_F(TextEditingTest, ArrowsMoveTheCaretAndRedrawTheEditorsArea) {
    const Ref<VLDTextArea> text = addText("abc", platform::makeRect(40, 40, 200, 60));
    view->startEditingGraphic(*text, nullptr);
    editor()->setSelectedRange(platform::makeRange(1, 1));
    // Forgets what the start of the edit asked to be redrawn, so that the areas found below come
    // from the arrow key.
    view->clearNeedsDisplay();
    arrow(platform::kRightArrowFunctionKey);
    EXPECT_EQ(editor()->selectedRange(), platform::makeRange(2, 0))
        << "a selection collapses to its right end";
    // The negative inset makes the area one point larger on every side, to take in a caret drawn
    // at the very edge.
    const platform::Rect area = platform::insetRect(editor()->boundsInHostView(), -1, -1);
    const std::vector<platform::Rect>& redrawn = view->invalidRects();
    // One of the areas has to cover the editor as a whole; several that cover it piece by piece
    // would not pass.
    EXPECT_TRUE(std::any_of(redrawn.begin(), redrawn.end(), [&](const platform::Rect& r) {
        return platform::containsRect(r, area);
    })) << "the old caret and selection are wiped";
}

TEST_F(TextEditingTest, ColourPicksColourTheEditorsSelectionUnlessAWellTakesThem) {
    WellAndGridHooks hooks;
    const Ref<const platform::Color> blue = platform::Color::calibratedRGB(0, 0, 1);
    // Runs the same pick with and without an active colour well. The checks are written as !well,
    // since the text may change in exactly one of the two runs.
    for (const bool well : {false, true}) {
        SCOPED_TRACE(well ? "a colour well takes it" : "the selection takes it");
        hooks.wellActive = well;
        const Ref<VLDTextArea> text = addText("abc", platform::makeRect(40, 40, 200, 60));
        view->startEditingGraphic(*text, nullptr);
        editor()->setSelectedRange(platform::makeRange(1, 1));
        undo().removeAllActions();
        undo().beginUndoGrouping();
        view->keyboard().changeColor(blue);
        undo().endUndoGrouping();
        // Gives null where a character has no colour of its own, which is the state before the
        // pick and after its undo.
        const auto colourAt = [&](std::size_t i) {
            return text->vldContents()->attributesAtIndex(i).color(platform::kForegroundColorAttributeName);
        };
        EXPECT_EQ(colourAt(1) != nullptr, !well);
        EXPECT_EQ(colourAt(0), nullptr) << "outside the selection";
        // The selection survives the pick in both runs, so the user could pick again for the same
        // characters.
        EXPECT_EQ(editor()->selectedRange(), platform::makeRange(1, 1));
        EXPECT_EQ(undo().canUndo(), !well);
        if (!well) {
            undo().undo();
            EXPECT_EQ(colourAt(1), nullptr);
        }
        view->endEditing();
    }
}
