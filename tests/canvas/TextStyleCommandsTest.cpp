// The view's underline and strikethrough commands: which field of the style word each one changes on the
// selected texts, what the toggles read, and that undo gives the old word back.

#include "canvas/CanvasFakes.h"

#include "canvas/CanvasNewTextStyle.h"
#include "canvas/commands/TextPanelCommands.h"
#include "canvas/commands/TextStyleCommands.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaStretch.h"

#include "platform/BezierPath.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Ref;

namespace {

// Both names live at namespace scope because the table rows below bind references to them, and the
// test picks "the other line" by comparing a row's key with this one.
const std::string kUnderline(platform::kUnderlineStyleAttributeName);
const std::string kStrike(platform::kStrikethroughStyleAttributeName);

// Looks at the first character only, so it stands for the whole text just where a command covered
// the whole text. An absent attribute reads as 0, the same as a style word with no bits set.
std::int64_t styleWord(const VLDTextArea& area, const std::string& key) {
    const platform::AttributeValue* value = area.vldContents()->attributeAtIndex(key, 0);
    return value ? value->integer() : 0;
}

// A 20 by 20 rectangle that carries no text, used as the selected graphic the text commands have
// to pass over.
Ref<VLDBezier> plainBox() {
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 20, 20)));
    return path;
}

// One active layer holding a text at index 0 and a plain box at index 1, both selected in that
// order and with an empty undo stack. The order counts: some commands take their new state from
// the first selected graphic, and the replacement test checks the two positions.
struct StyledText : CanvasFixture {
    Ref<VLDTextArea> area = VLDTextArea::textAreaWithString("two words", 200);
    Ref<VLDBezier> box = plainBox();

    // `start` is the complete style word the text begins with under `key`. With 0 the attribute is
    // not written at all, so the command meets a text that has no such attribute.
    StyledText(const std::string& key, std::int32_t start)
        : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {})}) {
        document->addGraphic(area);
        document->addGraphic(box);
        // The mask 0xFFFF covers every field of the word, so `start` lands exactly as given, for
        // example 0x8209 with kind, pattern and by-word bit together.
        if (start != 0)
            area->applyUnderlineOrStrike(start, 0xFFFF, key);
        view->selectGraphic(area);
        // A graphic without text in the selection is passed over.
        view->selectGraphic(box);
        // The menu state is read from the selection, so this has to come after both graphics are
        // selected; the toggles decide from what it holds.
        view->menuState().prepareValidateText();
        // Drops whatever adding and styling the graphics recorded. Without it `canUndo()` could be
        // true, and `undo()` could take back setup, whatever the command did.
        document->undoManager()->removeAllActions();
    }
    // Runs the command inside one undo group, so a single `undo()` takes back everything it
    // changed, on however many texts. The tests also rely on a group in which nothing was recorded
    // leaving nothing to undo.
    void run(const std::function<void(VLDDocumentView&)>& command) {
        platform::UndoManager& undo = *document->undoManager();
        undo.beginUndoGrouping();
        command(*view);
        undo.endUndoGrouping();
        // As the menus re-read the selection once it settles.
        view->menuState().prepareValidateText();
    }
};

// Each row sets a start word, runs one command, and compares the whole word afterwards, so a field
// changed by accident shows up just as a wrong result in the intended field does.
TEST(UnderlineAndStrikeCommands, ChangeOneFieldOfTheStyleWordAndUndoRestoresIt) {
    using View = VLDDocumentView;
    struct Case {
        const char* name;
        // A reference, so a row must name one of the two constants above rather than a string that
        // goes away.
        const std::string& key;
        std::int32_t start;
        std::function<void(View&)> command;
        std::int64_t expected;
    };
    // The word has three separate fields: the kind in 0xF, the pattern in 0xF00 and by-word in
    // 0x8000. A command clears and sets its own field only: kind 2 on 0x101 gives (0x101 without
    // 0xF) + 2 = 0x102. The single toggle takes off whatever kind is there, so double 0x8209
    // becomes 0x8200 and not 0x8201; only on a text without a line does it put on 1.
    const Case cases[] = {
        {"toggle single on double keeps pattern and by-word", kUnderline, 0x9 | 0x200 | 0x8000,
         [](View& v) { TextStyleCommands(v).styleToggleSingleUnderline(); }, 0x200 | 0x8000},
        {"toggle single on none", kUnderline, 0,
         [](View& v) { TextStyleCommands(v).styleToggleSingleUnderline(); }, 1},
        {"dash on double", kUnderline, 9, [](View& v) { TextStyleCommands(v).styleUnderlinePattern(0x200); },
         9 + 512},
        {"thick over single keeps the pattern", kUnderline, 0x101,
         [](View& v) { TextStyleCommands(v).styleUnderlineKind(2); }, 0x102},
        {"none removes a plain single line", kUnderline, 1,
         [](View& v) { TextStyleCommands(v).styleUnderlineKind(0); }, 0},
        {"by-word underline sets the bit", kUnderline, 1,
         [](View& v) { TextStyleCommands(v).styleByWordUnderline(); }, 0x8001},
        {"by-word underline clears a set bit", kUnderline, 0x8001,
         [](View& v) { TextStyleCommands(v).styleByWordUnderline(); }, 1},
        {"double strike keeps the dot pattern", kStrike, 0x101,
         [](View& v) { TextStyleCommands(v).styleStrikeKind(9); }, 0x109},
        {"dash-dot-dot strike", kStrike, 1, [](View& v) { TextStyleCommands(v).styleStrikePattern(0x400); },
         0x401},
        {"by-word strike twice", kStrike, 0x301,
         [](View& v) {
             TextStyleCommands(v).styleByWordStrike();
             // The first toggle turns 0x301 into 0x8301. Reading the selection again lets the
             // second one see the bit as set and clear it, which ends at 0x301.
             v.menuState().prepareValidateText();
             TextStyleCommands(v).styleByWordStrike();
         },
         0x301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row, so neither the style word nor the undo stack carries over
        // from the row before.
        StyledText f(c.key, c.start);
        f.run(c.command);
        EXPECT_EQ(styleWord(*f.area, c.key), c.expected);
        // The other line is never touched.
        EXPECT_EQ(styleWord(*f.area, c.key == kUnderline ? kStrike : kUnderline), 0);
        // The row that toggles twice ends on its start word, so comparing the word after an undo
        // would prove nothing there.
        if (c.expected == c.start)
            continue;
        // The command ran in one group, so one undo has to bring back the full start word,
        // including 0, where the attribute was absent.
        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ(styleWord(*f.area, c.key), c.start);
    }
}

TEST(UnderlineAndStrikeCommands, ReachEveryTextOfTheSelectionInOneUndoStepAndNothingWithoutOne) {
    StyledText f(kUnderline, 9);
    const Ref<VLDTextArea> second = VLDTextArea::textAreaWithString("other", 200);
    f.document->addGraphic(second);
    // Selecting adds to the selection, so the command now meets the first text, the box and this
    // text.
    f.view->selectGraphic(second);
    f.run([](VLDDocumentView& v) { TextStyleCommands(v).styleUnderlinePattern(0x100); });
    // The pattern is merged into each text's own word: 9 with 0x100 gives 0x109, while the text
    // without a line gets 0x100 alone. The kind of one text must not spread to the other.
    EXPECT_EQ(styleWord(*f.area, kUnderline), 0x109);
    EXPECT_EQ(styleWord(*second, kUnderline), 0x100);
    // The fake window counts both calls; a command that left one push without its pop would show
    // here as unequal counts.
    EXPECT_EQ(f.window->pushes, f.window->pops);
    // One undo has to reach both texts, each going back to its own word, 9 and 0.
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(styleWord(*f.area, kUnderline), 9);
    EXPECT_EQ(styleWord(*second, kUnderline), 0);

    // From here on nothing is selected. The stack is emptied too, so that `canUndo()` speaks of
    // the next command alone.
    f.view->clearSelection();
    f.document->undoManager()->removeAllActions();
    f.run([](VLDDocumentView& v) { TextStyleCommands(v).styleUnderlineKind(1); });
    EXPECT_EQ(styleWord(*f.area, kUnderline), 9);
    EXPECT_FALSE(f.document->undoManager()->canUndo());
}

// Superscript, subscript and unscript reach the whole text of every selected text, a group's member
// included, without an edit in place: the first script takes two points off, a second keeps the size,
// unscript gives them back, and each step undoes on its own.
TEST(ScriptCommands, ReachEverySelectedTextWholeAndUndoStepByStep) {
    StyledText f(kUnderline, 0);
    const Ref<VLDTextArea> member = VLDTextArea::textAreaWithString("in a group", 200);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    // Only the group gets selected, never the member itself, so the command has to go down into
    // the group to find this text.
    group->setGroupArray({member});
    f.document->addGraphic(group);
    f.view->selectGraphic(group);
    // Sizes are checked against the one the text starts with, so the test does not depend on what
    // the default font size is.
    const double size = f.area->vldContents()->attributesAtIndex(0).font()->pointSize();
    // Pairs the script level with the font size at one character, so both can be compared in a
    // single expectation. A text that was never scripted has to read as level 0, which the last
    // undo below relies on.
    const auto levelAndSize = [](const VLDTextArea& text, std::size_t at) {
        const platform::TextAttributes attributes = text.vldContents()->attributesAtIndex(at);
        return std::pair{attributes.number(platform::kSuperscriptAttributeName),
                         attributes.font()->pointSize()};
    };
    // `sizeChange` counts from the size before any script, not from the step before.
    struct Step {
        const char* name;
        void (TextStyleCommands::*command)();
        double level, sizeChange;
        const char* undoName;
    };
    // The steps run in this order on one fixture, each starting from the result of the last. For a
    // 12-point text they give level 1 at 10 points, level -1 still at 10 points and not 8, then
    // level 0 at 12.
    const Step steps[] = {
        {"superscript", &TextStyleCommands::superscriptText, 1, -2, "Superscript"},
        {"subscript over a script", &TextStyleCommands::subscriptText, -1, -2, "Subscript"},
        {"unscript", &TextStyleCommands::unscriptText, 0, 0, "Unscript"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        f.run([&step](VLDDocumentView& v) { (TextStyleCommands(v).*step.command)(); });
        // Index of the last character, 8 for "two words". The text must not be empty, or the
        // unsigned subtraction would wrap around.
        const std::size_t last = f.area->vldContents()->length() - 1;
        EXPECT_EQ(levelAndSize(*f.area, 0), std::pair(step.level, size + step.sizeChange));
        // Comparing the last character with the first catches a command that styled only the start
        // of the text.
        EXPECT_EQ(levelAndSize(*f.area, last), levelAndSize(*f.area, 0)) << "the whole text";
        EXPECT_EQ(levelAndSize(*member, 0).first, step.level) << "the group's text";
        EXPECT_EQ(f.document->undoManager()->undoActionName(), step.undoName);
        EXPECT_TRUE(f.window->holdOffs.empty()) << "the sync held off and let go";
    }
    // Walks back through the three steps, one undo each: out of unscript to level -1, out of
    // subscript to level 1, out of superscript to the plain text at its full size.
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(levelAndSize(*f.area, 0), std::pair(-1.0, size - 2));
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(levelAndSize(*f.area, 0), std::pair(1.0, size - 2));
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(levelAndSize(*f.area, 0), std::pair(0.0, size));
    EXPECT_EQ(levelAndSize(*member, 0).first, 0);

    // A selection without text is left alone and leaves no step.
    f.view->clearSelection();
    // The selection was cleared first because selecting adds to it; now the box is the only
    // graphic in it.
    f.view->selectGraphic(f.box);
    f.document->undoManager()->removeAllActions();
    f.run([](VLDDocumentView& v) { TextStyleCommands(v).superscriptText(); });
    EXPECT_FALSE(f.document->undoManager()->canUndo());
}

// Clearing a stretch divides the bounds by the old factor and undo brings both back; a factor that hardly
// changes leaves no step.
TEST(TextStretchCommands, ClearingScalesTheBoundsByTheOldFactorAndUndoRestoresThem) {
    StyledText f(kUnderline, 0);
    f.area->setXStretch(2.0);
    f.area->setYStretch(0.5);
    f.area->setHiddenBounds(platform::makeRect(10, 20, 200, 40));
    // Read back from the text instead of repeating the numbers, so the expectations follow what
    // the text really holds.
    const platform::Rect before = f.area->hiddenBounds();

    // Only the across factor goes. A width of 200 at factor 2 becomes 200 / 2 = 100, while the
    // height, the down factor 0.5 and the left edge stay as they were.
    f.run([](VLDDocumentView& v) { TextStyleCommands(v).acrossClearStretchText(); });
    EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*f.area).xStretch(), 1.0);
    EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*f.area).yStretch(), 0.5);
    EXPECT_DOUBLE_EQ(f.area->hiddenBounds().size.width, before.size.width / 2.0);
    EXPECT_DOUBLE_EQ(f.area->hiddenBounds().size.height, before.size.height);
    EXPECT_DOUBLE_EQ(f.area->hiddenBounds().origin.x, before.origin.x);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Clear Across Stretch");
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*f.area).xStretch(), 2.0);
    EXPECT_DOUBLE_EQ(f.area->hiddenBounds().size.width, before.size.width);

    // Clears both factors in one command. Dividing by a factor below 1 makes the text grow: a
    // height of 40 at 0.5 becomes 80.
    f.run([](VLDDocumentView& v) { TextStyleCommands(v).clearStretchText(); });
    EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*f.area).xStretch(), 1.0);
    EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*f.area).yStretch(), 1.0);
    EXPECT_DOUBLE_EQ(f.area->hiddenBounds().size.height, before.size.height * 2.0);

    f.document->undoManager()->removeAllActions();
    f.area->setXStretch(1.5);
    // 1.5005 is only 0.0005 away from the current 1.5, too little to count as a change, so the
    // text keeps exactly 1.5. The empty second value gives no new down factor.
    f.run([&f](VLDDocumentView& v) { TextStyleCommands(v).setTextStretch(*f.area, 1.5005, std::nullopt); });
    EXPECT_FALSE(f.document->undoManager()->canUndo());
    EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*f.area).xStretch(), 1.5);
}

// Flow-around takes its new state from the first selected graphic that can flow, sets it on every such
// graphic, and undo gives each its own old state back.
TEST(TextFlowAroundCommand, FollowsTheFirstFlowCapableGraphicAndUndoRestoresEachText) {
    StyledText f(kUnderline, 0);
    const Ref<VLDTextArea> flowing = VLDTextArea::textAreaWithString("flowing", 200);
    flowing->setFlowAround(true);
    f.document->addGraphic(flowing);
    f.view->selectGraphic(flowing);
    // The test needs the first text to start with flow off. Were it on, the command would turn
    // both texts off and the expectations below would not hold.
    ASSERT_FALSE(f.area->flowAround());

    // The first text is off, so the new state is on for both. The second text is on already and
    // simply stays on; it is not flipped.
    f.run([](VLDDocumentView& v) { TextPanelCommands(v).flowAroundAction(); });
    EXPECT_TRUE(f.area->flowAround());
    EXPECT_TRUE(flowing->flowAround());
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Text Flow Around");
    // Undo must not just invert the command: the first text goes back to off, but the second was
    // on before and has to remain on.
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_FALSE(f.area->flowAround());
    EXPECT_TRUE(flowing->flowAround());
}

// Notes what the commands ask of the style for new text without applying any of it, so a test can
// tell whether a command went there or to a selected text.
class RecordingNewTextStyle : public CanvasNewTextStyle {
public:
    // Writes through none of the pointers, so a caller keeps whatever values it set beforehand.
    // The same holds for the underline query below.
    void checkTraitsAcceptsBold(bool*, bool*, bool*, bool*, bool*, bool*, bool*) const override {}
    void checkTraitsAcceptsUnderline(bool*, std::int32_t*, std::int32_t*) const override {}
    void boldTextFont() override { ++bolds; }
    void italicTextFont() override { ++italics; }
    // The key arrives as a view that does not own its characters, so it is copied into a string
    // before being kept for later comparison.
    void applyUnderlineOrStrike(std::int32_t bits, std::int32_t mask, std::string_view key) override {
        lines.push_back({bits, mask, std::string(key)});
    }
    // The defaulted comparison lets a test compare the whole list of calls at once, order, bits,
    // mask and key included.
    struct Line {
        std::int32_t bits, mask;
        std::string key;
        friend bool operator==(const Line&, const Line&) = default;
    };
    int bolds = 0;
    int italics = 0;
    std::vector<Line> lines;
};

// Hands the commands the recording style. The style is a member, so the pointer given out is good
// only as long as this object lives.
class NewStyleApp : public FakeCanvasAppHooks {
public:
    CanvasNewTextStyle* changeableTextStyleForNew() override { return &style; }
    RecordingNewTextStyle style;
};

// With nothing selected the trait and line commands go to the style for new text and leave no undo step;
// with a text selected they go to the text and name the step.
TEST(TextTraitCommands, WithNothingSelectedChangeTheNewTextStyleWithoutUndo) {
    StyledText f(kUnderline, 0);
    // Passed to nobody: constructing it is enough for the commands to find it, so it has to exist
    // before they run.
    NewStyleApp app;
    f.view->clearSelection();
    f.document->undoManager()->removeAllActions();
    f.run([](VLDDocumentView& v) {
        TextStyleCommands(v).boldText();
        TextStyleCommands(v).italicText();
        TextStyleCommands(v).styleUnderlineKind(9);
        TextStyleCommands(v).styleStrikePattern(0x200);
    });
    EXPECT_EQ(app.style.bolds, 1);
    EXPECT_EQ(app.style.italics, 1);
    // The mask names the field to replace and the bits its new content: kind 9 goes out under 0xF,
    // pattern 0x200 under 0xF00. The rest of the word is outside the mask and is left to keep its
    // value.
    const std::vector<RecordingNewTextStyle::Line> lines{{9, 0xF, kUnderline}, {0x200, 0xF00, kStrike}};
    EXPECT_EQ(app.style.lines, lines);
    EXPECT_FALSE(f.document->undoManager()->canUndo());
    // The text is still in the document but not selected, so it must not have picked up the
    // underline.
    EXPECT_EQ(styleWord(*f.area, kUnderline), 0);

    f.view->selectGraphic(f.area);
    f.document->undoManager()->removeAllActions();
    f.run([](VLDDocumentView& v) { TextStyleCommands(v).boldText(); });
    // Still 1 from the earlier call: with a text selected, bold must not reach the style for new
    // text as well.
    EXPECT_EQ(app.style.bolds, 1);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Bold Text");
}

// Oblique slants the selected text under its own name; Overline reads the selection's state, so the
// second one takes off what the first put on, each step undoable. With nothing selected Overline does
// nothing at all.
TEST(TextTraitCommands, ObliqueAndOverlineActOnTheSelectedTextWithUndo) {
    StyledText f(kUnderline, 0);
    f.run([](VLDDocumentView& v) { TextStyleCommands(v).obliqueText(); });
    EXPECT_DOUBLE_EQ(f.area->vldContents()->attributesAtIndex(0).number(platform::kObliquenessAttributeName),
                     0.2);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Oblique Text");

    // Asks the text itself and not the menu state. The sixth pointer receives the overline answer;
    // the others are null because their answers are not wanted here. `is` starts as false, so an
    // answer that is not written counts as no overline.
    const auto overlined = [&f] {
        bool is = false;
        f.area->checkTraitsAcceptsBold(nullptr, nullptr, nullptr, nullptr, nullptr, &is, nullptr);
        return is;
    };
    f.run([](VLDDocumentView& v) { TextStyleCommands(v).styleOverline(); });
    EXPECT_TRUE(overlined());
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Add Overline");
    // The same command as before. It removes the line this time because `run` read the selection
    // again after the first call.
    f.run([](VLDDocumentView& v) { TextStyleCommands(v).styleOverline(); });
    EXPECT_FALSE(overlined());
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Remove Overline");
    // Takes back the removal alone, so the overline from the first call is on again, and stays on
    // for the check with nothing selected.
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_TRUE(overlined());

    f.view->clearSelection();
    // The selection was cleared outside `run`, so the menu state has to be read again here, or the
    // command would start from what the old selection gave.
    f.view->menuState().prepareValidateText();
    f.document->undoManager()->removeAllActions();
    f.run([](VLDDocumentView& v) { TextStyleCommands(v).styleOverline(); });
    EXPECT_TRUE(overlined());
    EXPECT_FALSE(f.document->undoManager()->canUndo());
}

} // namespace

// Reverse and punch put something new in each selected text's place; the shape beside it is left
// deselected, and one undo brings the texts back where they were.
TEST(ReverseAndPunchCommands, ReplaceOnlyTheTextsAndKeepOnlyTheirReplacementsSelected) {
    // `replacedByText` tells the two results apart: reversing leaves another text area in the
    // text's place, punching leaves a graphic that is not a text area.
    struct Case {
        const char* name;
        void (TextStyleCommands::*command)();
        const char* actionName;
        bool replacedByText;
    };
    const Case cases[] = {
        {"reverse", &TextStyleCommands::reverseText, "Reverse Text", true},
        {"punch", &TextStyleCommands::punchText, "Punch Text", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StyledText f(kUnderline, 0);
        VLDLayer& layer = *f.document->activeLayer();
        f.run([&c](VLDDocumentView& v) { (TextStyleCommands(v).*c.command)(); });

        const auto& after = layer.layerGraphics();
        // Still two graphics: the replacement takes the text's index 0 instead of being added on
        // top. The size is asserted first because the lines below index into the list.
        ASSERT_EQ(after.size(), 2u);
        EXPECT_NE(after[0].get(), f.area.get());
        EXPECT_EQ(after[1].get(), f.box.get()) << "the shape keeps its place";
        EXPECT_EQ(dynamic_cast<VLDTextArea*>(after[0].get()) != nullptr, c.replacedByText);
        // Both graphics were selected before the command, so this also shows that the box was
        // dropped from the selection.
        ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
        EXPECT_EQ(f.view->selectedGraphics()[0].get(), after[0].get());
        EXPECT_FALSE(f.box->selected());
        EXPECT_EQ(f.document->undoManager()->undoActionName(), c.actionName);

        // A copy, since undo and redo change the layer's own list. Its references also keep the
        // replacements alive while they are out of the layer.
        const std::vector<Ref<VLDGraphic>> replaced = after;
        ASSERT_TRUE(f.document->undoManager()->undo());
        ASSERT_EQ(layer.layerGraphics().size(), 2u);
        // Compared by address: undo has to put back the same text object, not an equal copy.
        EXPECT_EQ(layer.layerGraphics()[0].get(), f.area.get());
        EXPECT_EQ(layer.layerGraphics()[1].get(), f.box.get());
        ASSERT_TRUE(f.document->undoManager()->redo());
        // Redo likewise has to bring back the very objects the command made, in the same order.
        EXPECT_EQ(layer.layerGraphics(), replaced);
        // Each graphic also reports its own index in the layer, which has to agree with its real
        // position after the undo and redo.
        for (std::size_t i = 0; i < replaced.size(); ++i)
            EXPECT_EQ(replaced[i]->graphicLayerIndex(), i);
    }
}
