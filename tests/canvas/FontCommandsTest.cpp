// The view's font commands: a family, a face or the font panel's choice on the selected texts, what undo
// gives back, and what happens with nothing selected, a text being edited, or a face the family lacks.

#include "canvas/commands/FontCommands.h"
#include "canvas/CanvasFakes.h"
#include "canvas/commands/SelectCommands.h"

#include "model/VLDGroup.h"
#include "text/TextCommandHooks.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextArea.h"

#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/FontPanelFakes.h"
#include "platform/MutableAttributedString.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Font;
using platform::Ref;

namespace {

// Installs itself as the text hooks for its lifetime, so a test can read what the commands
// reported. The destructor puts back null and not an earlier hook, so two of these must not
// overlap: the first to go would leave the other one cut off.
class RecentFonts final : public TextCommandHooks {
public:
    RecentFonts() { installTextCommandHooks(this); }
    ~RecentFonts() override { installTextCommandHooks(nullptr); }
    // Keeps the title alone and drops the message text, so tests tell warnings apart by title.
    void simpleWarningWithTitle(const std::string& title, const std::string&) override {
        warnings.push_back(title);
    }
    // Fonts are appended in the order they are reported, so the last element is the latest one.
    // Holding a Ref keeps each font alive after the command returns.
    void notifyChangeFont(const Ref<const Font>& font) override { fonts.push_back(font); }
    std::vector<Ref<const Font>> fonts;
    std::vector<std::string> warnings;
};

// Sets one font on the whole text, always at 12 points. The tests give the panel fonts of 12
// points too, so a pick there differs in family and not in size.
Ref<VLDTextArea> textIn(const char* text, const char* fontName) {
    Ref<VLDTextArea> area = VLDTextArea::textAreaWithString(text, 200);
    area->setFont(Font::withName(fontName, 12));
    return area;
}

Ref<VLDTextArea> sansText(const char* text) {
    return textIn(text, "DejaVuSans");
}

// Reads the font of the single character at the index, which must lie inside the text. Without a
// font there it returns an empty string, so a comparison fails with a readable message instead of
// dereferencing null.
std::string familyOf(const VLDTextArea& area, std::size_t index = 0) {
    const Ref<const Font> font = area.vldContents()->attributesAtIndex(index).font();
    return font ? font->familyName() : std::string();
}

// Looks at the first character only, which speaks for the whole text as long as the text is a
// single run.
std::string faceOf(const VLDTextArea& area) {
    const Ref<const Font> font = area.vldContents()->attributesAtIndex(0).font();
    return font ? font->faceName() : std::string();
}

// Two texts and a group holding a third, all selected, in one layer.
struct FontDrawing : CanvasFixture {
    // The panel scope and the hooks come before the texts, and all of them after the base fixture.
    // Destruction runs the other way, so the hooks are uninstalled while the document and view
    // still exist.
    FakeFontPanelScope panelScope;
    RecentFonts recent;
    Ref<VLDTextArea> first = sansText("first");
    Ref<VLDTextArea> second = textIn("second", "DejaVuSerif");
    Ref<VLDTextArea> member = sansText("member");
    Ref<VLDGroup> group = platform::make<VLDGroup>();

    // Starts with one empty active layer. The group gets its member before it joins the document,
    // and the member itself is neither added nor selected: commands have to reach it through the
    // group.
    FontDrawing() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {})}) {
        group->setGroupArray({member});
        // The vector of base references lets two texts and a group share one loop.
        for (const Ref<VLDGraphic>& graphic : std::vector<Ref<VLDGraphic>>{first, second, group}) {
            document->addGraphic(graphic);
            view->selectGraphic(graphic);
        }
        // Whatever building the drawing registered is dropped here, so a later canUndo() speaks
        // only of the command under test.
        document->undoManager()->removeAllActions();
    }
    platform::UndoManager& undo() const { return *document->undoManager(); }
    // The first text alone selected and edited in place with the selection given; no undo steps yet.
    VLDEditTextView* editFirst(platform::Range selection) {
        // The constructor left all three graphics selected, so the selection is cleared before the
        // first text is chosen alone.
        SelectCommands(*view).deselectAll();
        view->selectGraphic(first);
        view->startEditingGraphic(*first, nullptr);
        // This can be null when no editor came up. The null is passed on to the caller, so tests
        // assert on the result before using it.
        VLDEditTextView* editor = view->activeEditTextView();
        if (editor)
            editor->setSelectedRange(selection);
        // Comes last so that neither starting to edit nor setting the selection counts as a step.
        undo().removeAllActions();
        return editor;
    }
    // Wraps the command in one undo group, so that everything it registers is taken back by a
    // single undo(). A command that registers nothing must leave no step, which the tests check
    // with canUndo().
    void run(const std::function<void(VLDDocumentView&)>& command) {
        undo().beginUndoGrouping();
        command(*view);
        undo().endUndoGrouping();
    }
};

} // namespace

// Each case goes through the command, the looks of all three texts, the action name, and one undo
// back to the start. The group's member must follow just like the texts selected directly.
TEST(FontCommands, ChangeEverySelectedTextAsOneUndoStep) {
    struct Look {
        const char* family;
        const char* face;
    };
    // These two serve twice: as expected results and as the starting state that undo has to
    // restore, which is sans, serif, sans.
    const Look sans{"DejaVu Sans", "Book"};
    const Look serif{"DejaVu Serif", "Book"};
    struct Case {
        const char* name;
        std::function<void(VLDDocumentView&)> command;
        // The first text, the second (a serif one) and the group's member afterwards.
        Look first, second, member;
        const char* actionName; // null: nothing changed, so no step is left
    };
    // A face is looked up in each text's own family. With "Oblique" the two sans texts change
    // while the serif one keeps "Book", and the step is still recorded because something changed.
    // When no text can change, as with "Wide Shadow", no step may remain.
    const Case cases[] = {
        {"family", [](VLDDocumentView& v) { FontCommands(v).changeFontFamily("DejaVu Serif"); }, serif, serif,
         serif, "Change Font Family"},
        {"face",
         [](VLDDocumentView& v) { FontCommands(v).changeToTypeFace("Bold"); },
         {"DejaVu Sans", "Bold"},
         {"DejaVu Serif", "Bold"},
         {"DejaVu Sans", "Bold"},
         "Change Text Font"},
        {"face one family lacks",
         [](VLDDocumentView& v) { FontCommands(v).changeToTypeFace("Oblique"); },
         {"DejaVu Sans", "Oblique"},
         serif,
         {"DejaVu Sans", "Oblique"},
         "Change Text Font"},
        {"family the system lacks",
         [](VLDDocumentView& v) { FontCommands(v).changeFontFamily("No Such Family Here"); }, sans, serif,
         sans, nullptr},
        {"face no family has", [](VLDDocumentView& v) { FontCommands(v).changeToTypeFace("Wide Shadow"); },
         sans, serif, sans, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh drawing for each case, so no font or undo step carries over from the one before.
        FontDrawing f;
        f.run(c.command);
        // Used after the command and again after the undo, so both states are checked in full,
        // family and face of each text.
        const auto expectLooks = [&f](const Look& first, const Look& second, const Look& member) {
            EXPECT_EQ(familyOf(*f.first), first.family);
            EXPECT_EQ(faceOf(*f.first), first.face);
            EXPECT_EQ(familyOf(*f.second), second.family);
            EXPECT_EQ(faceOf(*f.second), second.face);
            EXPECT_EQ(familyOf(*f.member), member.family);
            EXPECT_EQ(faceOf(*f.member), member.face);
        };
        expectLooks(c.first, c.second, c.member);
        // Leaves the loop body before the name is compared: a null action name must not reach the
        // string comparison below, and there is nothing to undo.
        if (c.actionName == nullptr) {
            EXPECT_FALSE(f.undo().canUndo());
            continue;
        }
        EXPECT_EQ(f.undo().undoActionName(), c.actionName);
        ASSERT_TRUE(f.undo().undo());
        expectLooks(sans, serif, sans);
        EXPECT_FALSE(f.undo().canUndo()) << "all three were one step";
    }
}

// Goes undo, redo, undo. The last undo succeeds only if the redo registered its own way back, and
// the string is checked because the step swaps the text along with its fonts.
TEST(FontCommands, FamilyRedoAndUndoSwapTheWholeTextBackAndForth) {
    FontDrawing f;
    f.run([](VLDDocumentView& v) { FontCommands(v).changeFontFamily("DejaVu Serif"); });
    ASSERT_TRUE(f.undo().undo());
    ASSERT_TRUE(f.undo().redo());
    EXPECT_EQ(familyOf(*f.first), "DejaVu Serif");
    EXPECT_EQ(familyOf(*f.member), "DejaVu Serif");
    EXPECT_EQ(f.first->vldContents()->string(), u"first");
    ASSERT_TRUE(f.undo().undo());
    EXPECT_EQ(familyOf(*f.member), "DejaVu Sans");
}

TEST(FontCommands, FontPanelChoiceReachesTheSelectionAndTheRecentFonts) {
    FontDrawing f;
    FakeFontPanel& panel = f.panelScope.panel();
    panel.setPanelFont(Font::withName("DejaVuSans", 12), false);
    // Picking comes after setting the panel's font, so the serif font is the choice that
    // changeFont finds when it asks the panel.
    panel.pick(Font::withName("DejaVuSerif", 12));
    f.run([&panel](VLDDocumentView& v) { FontCommands(v).changeFont(panel); });
    EXPECT_EQ(familyOf(*f.first), "DejaVu Serif");
    EXPECT_EQ(familyOf(*f.member), "DejaVu Serif");
    // A panel choice carries the same name as a change of face, unlike changeFontFamily, which
    // leaves "Change Font Family".
    EXPECT_EQ(f.undo().undoActionName(), "Change Text Font");
    // Must stop the test here if nothing was reported, since back() on an empty vector is
    // undefined.
    ASSERT_FALSE(f.recent.fonts.empty());
    EXPECT_EQ(f.recent.fonts.back()->familyName(), "DejaVu Serif");
    ASSERT_TRUE(f.undo().undo());
    EXPECT_EQ(familyOf(*f.first), "DejaVu Sans");
}

TEST(FontCommands, WithNothingSelectedOnlyThePanelAndTheRecentFontsChange) {
    FontDrawing f;
    SelectCommands(*f.view).deselectAll();
    f.undo().removeAllActions();
    FakeFontPanel& panel = f.panelScope.panel();
    // The bold face is the starting point that makes the result telling: changing only the family
    // has to turn DejaVu Sans Bold into DejaVu Serif Bold, not into the plain face.
    panel.setPanelFont(Font::withName("DejaVuSans-Bold", 12), false);
    f.run([](VLDDocumentView& v) { FontCommands(v).changeFontFamily("DejaVu Serif"); });
    EXPECT_EQ(panel.panelFont()->familyName(), "DejaVu Serif");
    EXPECT_EQ(panel.panelFont()->faceName(), "Bold") << "the nearest face of the new family";
    // Exactly one report is expected, although no text took the font.
    ASSERT_EQ(f.recent.fonts.size(), 1u);
    EXPECT_EQ(f.recent.fonts[0]->familyName(), "DejaVu Serif");
    EXPECT_EQ(familyOf(*f.first), "DejaVu Sans");
    EXPECT_FALSE(f.undo().canUndo());
}

TEST(FontCommands, OnTheTextBeingEditedTheFamilyGoesToTheEditorsSelection) {
    FontDrawing f;
    // The range covers the first two letters of "first", indexes 0 and 1. Index 3 is read below as
    // a character that must stay as it was.
    ASSERT_NE(f.editFirst(platform::makeRange(0, 2)), nullptr);

    f.run([](VLDDocumentView& v) { FontCommands(v).changeFontFamily("DejaVu Serif"); });
    EXPECT_EQ(familyOf(*f.first, 0), "DejaVu Serif");
    EXPECT_EQ(familyOf(*f.first, 3), "DejaVu Sans") << "outside the editor's selection";
    ASSERT_TRUE(f.undo().undo());
    EXPECT_EQ(familyOf(*f.first, 0), "DejaVu Sans");
    EXPECT_EQ(f.first->vldContents()->string(), u"first");
    // A test that starts editing also ends it; FontDrawing does not do so itself.
    f.view->endEditing();
}

TEST(FontCommands, StylesPanelTakesTheOneSelectedTextIntoEditing) {
    FontDrawing f;
    SelectCommands(*f.view).deselectAll();
    f.view->selectGraphic(f.second);
    // Validation runs before the command, and the assertion after it shows that validating alone
    // does not start editing. The edit seen later is therefore the work of
    // orderFrontStylesPanel().
    f.view->menuState().prepareValidateText();
    ASSERT_EQ(f.view->editingGraphic(), nullptr);
    FontCommands(*f.view).orderFrontStylesPanel();
    EXPECT_EQ(f.view->editingGraphic(), f.second.get());
    EXPECT_TRUE(f.panelScope.panel().isVisible());
    f.view->endEditing();
}

// The text is five characters long in three runs: indexes 0 and 1 at 12 points, 2 and 3 at 18, and
// 4 at 12. Each case picks a font for part of it, then checks text, fonts, size, warnings and the
// editor's selection, and undoes it all in one step.
TEST(FontCommands, TheEditedTextTakesThePanelsChoiceRunByRunWithItsWarnings) {
    struct Case {
        const char* name;
        platform::Range selection;
        const char* picked;
        std::u16string text;     // afterwards
        // One index from each run, so a change that spills past the selection or stops short of
        // its end shows up.
        const char* families[3]; // at 0, 3 and 4 afterwards
        double sizeAt3;
        const char* warning; // null: none
    };
    // The ranges are location and length. The first covers "abcd" and stops before the last
    // letter, so no warning is due. The second covers indexes 2 to 4: "cd" turns serif, the letter
    // at 4 keeps its font and causes the warning. The third covers "ab", which becomes alpha and
    // beta while the rest keeps characters and font.
    const Case cases[] = {
        {"a family change keeps each run's size",
         platform::makeRange(0, 4),
         "DejaVuSerif",
         u"abcd\u4E00",
         {"DejaVu Serif", "DejaVu Serif", "DejaVu Sans"},
         18,
         nullptr},
        {"characters the font lacks keep their font",
         platform::makeRange(2, 3),
         "DejaVuSerif",
         u"abcd\u4E00",
         {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans"},
         18,
         "Caution: Some Characters Unchanged."},
        {"a symbol font recodes the characters first",
         platform::makeRange(0, 2),
         "StandardSymbolsPS",
         u"\u03B1\u03B2cd\u4E00",
         {"Standard Symbols PS", "DejaVu Sans", "DejaVu Sans"},
         18,
         "Caution, Automatic Character Map!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontDrawing f;
        // "ab" in 12 points, "cd" in 18, then a letter no DejaVu face shows.
        const Ref<platform::MutableAttributedString> text =
            platform::make<platform::MutableAttributedString>();
        // Each pair holds a pointer to its literal, not an array, so literals of different length
        // still give one element type for the list.
        for (const auto& [part, size] :
             {std::pair{u"ab", 12.0}, std::pair{u"cd", 18.0}, std::pair{u"\u4E00", 12.0}}) {
            platform::TextAttributes attributes;
            attributes.set(platform::kFontAttributeName, Font::withName("DejaVuSans", size));
            text->appendAttributedString(platform::AttributedString(std::u16string(part), attributes));
        }
        // The contents are set before editFirst(), so the editor opens on these runs.
        f.first->setVLDContentsWithMutableAttributedString(*text);
        // Taken before the command as the state that a single undo has to bring back, attributes
        // included.
        const Ref<const platform::AttributedString> before = f.first->vldContents();
        VLDEditTextView* editor = f.editFirst(c.selection);
        ASSERT_NE(editor, nullptr);
        FakeFontPanel& panel = f.panelScope.panel();
        // The old and the picked panel font are both 12 points, so the choice is a change of
        // family. The 18 point run must therefore still read 18 at index 3.
        panel.setPanelFont(Font::withName("DejaVuSans", 12), false);
        panel.pick(Font::withName(c.picked, 12));
        f.run([&panel](VLDDocumentView& v) { FontCommands(v).changeFont(panel); });

        EXPECT_EQ(f.first->vldContents()->string(), c.text);
        EXPECT_EQ(editor->string(), c.text) << "the editor shows the change";
        EXPECT_EQ(familyOf(*f.first, 0), c.families[0]);
        EXPECT_EQ(familyOf(*f.first, 3), c.families[1]);
        EXPECT_EQ(familyOf(*f.first, 4), c.families[2]);
        EXPECT_DOUBLE_EQ(f.first->vldContents()->attributesAtIndex(3).font()->pointSize(), c.sizeAt3);
        // Compares the whole list, so a missing warning, a second one or one that was not expected
        // all fail. A null in the case stands for an empty list.
        EXPECT_EQ(f.recent.warnings,
                  c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        // The recoded text has as many characters as before, so the selected range stays valid and
        // must not move.
        EXPECT_EQ(editor->selectedRange(), c.selection);
        ASSERT_FALSE(f.recent.fonts.empty());
        // Editing in place has its own action name, unlike the "Change Text Font" left when whole
        // graphics are selected.
        EXPECT_EQ(f.undo().undoActionName(), "Change Selected Text Font");
        ASSERT_TRUE(f.undo().undo());
        EXPECT_TRUE(f.first->vldContents()->isEqualToAttributedString(*before))
            << "one step takes it all back";
        EXPECT_FALSE(f.undo().canUndo());
        f.view->endEditing();
    }
}

// With an empty range at index 2 there are no characters to change, so the font goes to the typing
// attributes. Both cases share one editor: the undo that ends the first also restores the sans
// typing font the second starts from.
TEST(FontCommands, AtTheEditorsCaretTheTypingFontChangesWithUndo) {
    FontDrawing f;
    VLDEditTextView* editor = f.editFirst(platform::makeRange(2, 0));
    ASSERT_NE(editor, nullptr);
    // Reads the typing attributes anew at each call, so the same lambda serves before the command,
    // after it and after the undo.
    const auto typingFamily = [editor] { return editor->typingAttributes().font()->familyName(); };
    ASSERT_EQ(typingFamily(), "DejaVu Sans");
    struct Case {
        const char* name;
        std::function<void(VLDDocumentView&)> command;
    };
    FakeFontPanel& panel = f.panelScope.panel();
    const Case cases[] = {
        {"the panel's choice",
         [&panel](VLDDocumentView& v) {
             panel.setPanelFont(Font::withName("DejaVuSans", 12), false);
             panel.pick(Font::withName("DejaVuSerif", 12));
             FontCommands(v).changeFont(panel);
         }},
        {"a family", [](VLDDocumentView& v) { FontCommands(v).changeFontFamily("DejaVu Serif"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the step that the previous case left ready for redo, so each case begins with an
        // empty history.
        f.undo().removeAllActions();
        f.run(c.command);
        EXPECT_EQ(typingFamily(), "DejaVu Serif");
        EXPECT_EQ(familyOf(*f.first, 0), "DejaVu Sans") << "the text stays";
        ASSERT_TRUE(f.undo().undo());
        EXPECT_EQ(typingFamily(), "DejaVu Sans");
    }
    f.view->endEditing();
}

namespace {

// A missing attribute and a stored zero both give 0, so tests can ask whether a line is off
// without caring how it was switched off.
std::int64_t lineWord(const VLDTextArea& area, std::string_view key, std::size_t index = 0) {
    const platform::AttributeValue* word = area.vldContents()->attributeAtIndex(key, index);
    return word ? word->integer() : 0;
}

} // namespace

// The font panel's underline and strikeout boxes reach the whole of every selected text, a group's member
// included, and leave the fonts alone; a line switched on keeps the text's own pattern; each switch is one
// undo step.
TEST(FontCommands, ThePanelsTextEffectsReachEverySelectedTextWithUndo) {
    FontDrawing f;
    FakeFontPanel& panel = f.panelScope.panel();
    // Gives the second text a dash pattern without a line style. Switching underline on must add
    // the single style to it, and undoing that must lead back to the dash alone.
    f.second->applyUnderlineOrStrike(platform::kUnderlinePatternDash, 0xF00,
                                     std::string(platform::kUnderlineStyleAttributeName));
    // A font picked earlier is not picked again by an effect.
    panel.setPanelFont(Font::withName("DejaVuSans", 12), false);
    panel.pick(Font::withName("DejaVuSansMono", 12));
    // Follows the dash above, which would otherwise be able to leave a step of its own among those
    // counted below.
    f.undo().removeAllActions();
    const std::string_view underline = platform::kUnderlineStyleAttributeName;
    const std::string_view strike = platform::kStrikethroughStyleAttributeName;

    f.run([&panel](VLDDocumentView& v) {
        // The box is switched on the panel first; changeAttributes then takes the effect from the
        // panel it is given.
        panel.switchEffect(platform::FontPanelEffect::underline, true);
        FontCommands(v).changeAttributes(panel);
    });
    EXPECT_EQ(lineWord(*f.first, underline), platform::kUnderlineStyleSingle);
    // Index 4 is the last letter of "first", so together with index 0 this checks both ends of the
    // text.
    EXPECT_EQ(lineWord(*f.first, underline, 4), platform::kUnderlineStyleSingle) << "the whole text";
    EXPECT_EQ(lineWord(*f.second, underline),
              platform::kUnderlinePatternDash | platform::kUnderlineStyleSingle);
    EXPECT_EQ(lineWord(*f.member, underline), platform::kUnderlineStyleSingle);
    EXPECT_EQ(familyOf(*f.first), "DejaVu Sans") << "an effect leaves the font";
    EXPECT_EQ(lineWord(*f.first, strike), 0);
    EXPECT_TRUE(f.window->holdOffs.empty()) << "the sync held off and let go";

    f.run([&panel](VLDDocumentView& v) {
        panel.switchEffect(platform::FontPanelEffect::strikethrough, true);
        FontCommands(v).changeAttributes(panel);
    });
    // Underline goes off while strikeout stays on, which shows that the two lines are switched
    // independently. This is the third step on the stack.
    f.run([&panel](VLDDocumentView& v) {
        panel.switchEffect(platform::FontPanelEffect::underline, false);
        FontCommands(v).changeAttributes(panel);
    });
    EXPECT_EQ(lineWord(*f.first, underline), 0);
    EXPECT_EQ(lineWord(*f.first, strike), platform::kUnderlineStyleSingle);
    // Takes back only the switching off, so both lines are on again. The two undos that follow
    // remove the strikeout and then the first underline.
    ASSERT_TRUE(f.undo().undo());
    EXPECT_EQ(lineWord(*f.first, underline), platform::kUnderlineStyleSingle);
    EXPECT_EQ(lineWord(*f.first, strike), platform::kUnderlineStyleSingle);
    ASSERT_TRUE(f.undo().undo());
    ASSERT_TRUE(f.undo().undo());
    EXPECT_EQ(lineWord(*f.second, underline), platform::kUnderlinePatternDash);
    EXPECT_EQ(lineWord(*f.member, underline), 0);
}

// While a text is edited in place only the editor's selection takes the effect, or at a caret its typing
// attributes.
TEST(FontCommands, OnTheTextBeingEditedTheEffectGoesToTheEditorsSelection) {
    FontDrawing f;
    FakeFontPanel& panel = f.panelScope.panel();
    VLDEditTextView* editor = f.editFirst(platform::makeRange(0, 2));
    ASSERT_NE(editor, nullptr);
    const std::string_view underline = platform::kUnderlineStyleAttributeName;

    f.run([&panel](VLDDocumentView& v) {
        panel.switchEffect(platform::FontPanelEffect::underline, true);
        FontCommands(v).changeAttributes(panel);
    });
    EXPECT_EQ(lineWord(*f.first, underline, 0), platform::kUnderlineStyleSingle);
    EXPECT_EQ(lineWord(*f.first, underline, 3), 0) << "outside the editor's selection";
    // The underline has to be gone again before the caret part, which expects typing attributes
    // without one after its own undo.
    ASSERT_TRUE(f.undo().undo());
    EXPECT_EQ(lineWord(*f.first, underline, 0), 0);

    editor->setSelectedRange(platform::makeRange(2, 0));
    // The panel is not switched again: the underline effect set earlier is still what it hands
    // over.
    f.run([&panel](VLDDocumentView& v) { FontCommands(v).changeAttributes(panel); });
    EXPECT_EQ(editor->typingAttributes().number(underline), platform::kUnderlineStyleSingle);
    EXPECT_EQ(lineWord(*f.first, underline, 0), 0) << "the text stays";
    ASSERT_TRUE(f.undo().undo());
    // Stricter than reading 0: undo has to remove the key itself, not leave it behind with an
    // empty value.
    EXPECT_FALSE(editor->typingAttributes().contains(underline));
    f.view->endEditing();
}
