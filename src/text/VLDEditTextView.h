#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/TextView.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class TextEditingHooks;
class VLDTextArea;
namespace platform {
class AttributedString;
class Color;
class GraphicsContext;
class MutableAttributedString;
class FontPanel;
class TextAttributes;
class TextStorage;
class Timer;
class UndoManager;
} // namespace platform

// The drawing view's in-place text editor, laid over the text area being edited. It holds a copy of the
// text; the text area is its delegate and takes the new text, with undo, after every change. The
// editor's own undo is off: every step goes to the document's undo manager. Panels follow the typing
// 0.85 s after the last keystroke; a selection undone or redone is restored 0.15 s later, once the
// text it belongs to is back. Main thread only.
class VLDEditTextView : public platform::TextView {
public:
    // The quiet time after a keystroke before panels follow the text, in seconds; typing with no longer
    // pause than this (and no other change, no caret move) between keystrokes is one step to undo.
    static constexpr double kTypingHoldOffInterval = 0.85;
    // The delay before an undone or redone selection is restored, in seconds.
    static constexpr double kSneakBackInterval = 0.15;
    // The container grows by this much each time the text runs out of it.
    static constexpr double kContainerGrowth = 18;
    // The frame the view builds the editor with.
    static constexpr double kInitialSide = 100;

    VLDEditTextView();
    // Releases the storage and invalidates both pending timers.
    ~VLDEditTextView() override;

    // ---- Fields
    // The frame colour of the text area while it is edited.
    const platform::Ref<const platform::Color>& borderColor() const { return border; }
    void setBorderColor(platform::Ref<const platform::Color> color);
    bool holdOffWhileDrawing() const { return holdingOffWhileDrawing; }
    void setHoldOffWhileDrawing(bool value) { holdingOffWhileDrawing = value; }
    // The storage of the edit; null between edits.
    const platform::Ref<platform::TextStorage>& editTextStorage() const { return editStorage; }
    void setEditTextStorage(platform::Ref<platform::TextStorage> storage);
    // The text area being edited, not retained; null between edits.
    VLDTextArea* delegate() const { return area; }
    void setDelegate(VLDTextArea* textArea) { area = textArea; }
    // The drawing view that owns the editor, not retained.
    TextEditingHooks* host() const { return editingHost; }
    void setHost(TextEditingHooks* value) { editingHost = value; }

    // ---- Typing
    void insertText(const std::string& utf8) override;
    // The insertion itself, with its composition and period-space fix-ups and the model's undoable swap.
    // Characters the typing font cannot show even as keys of its coding are refused with a beep: false.
    bool ourInsertText(std::u16string_view string);
    bool ourInsertText(const platform::AttributedString& string);
    void didChangeText() override;
    // Grows the container when the text runs out of it.
    void checkViewHeight();
    // Lays the whole text out again and redraws.
    void invalidateLayout();
    // Answers true while the typing hold-off is pending.
    bool holdOffUpdatesWhileTyping() const;
    void heldOffTextDidChangeUpdate();

    // ---- Selection
    void setSelectedRange(platform::Range range, bool stillSelecting) override;
    using TextView::setSelectedRange;
    // Undoable selection change: range is selected 0.15 s from now; oldRange comes back on redo.
    void undoSetSelectedRange(platform::Range range, platform::Range oldRange);
    void sneakBackTextDidChangeUpdate(double keptHeight, platform::Range range);
    bool sneakBackPending() const;
    // A range reaching past the text selects the empty range at its end.
    void callSetSelectedRange(platform::Range range);
    // The selection cut to the first limit characters.
    platform::Range selectRangeWithLimit(std::size_t limit) const;

    // ---- Editing commands
    void deleteBackward() override;
    void deleteForward() override;
    void deleteToEndOfLine() override;
    void deleteWordBackward() override;
    void insertParagraphSeparator() override;
    void paste() override;
    // Plain text, rich text, the tab set and the paragraph of the selection, each when it exists; an empty
    // caret copies the paragraph alone.
    void copy() override;

    // ---- Scripts and baseline, on the selection or, at a caret, on the typing attributes
    void superscript() { scriptWithInt(1); }
    void subscript() { scriptWithInt(-1); }
    // The superscript level set to level; the first script of a run takes 2 points off its size.
    void scriptWithInt(std::int64_t level);
    // Script level and baseline offset removed; a scripted run gets its 2 points back.
    void unscript();
    // The baseline raised (step > 0) or lowered by one point; an offset within 0.2 of 0 is removed.
    void stepBaseline(std::int64_t step);
    // Undoable change of the typing attributes.
    void swapWithUndoTypingAttributes(const platform::TextAttributes& newAttributes,
                                      const platform::TextAttributes& oldAttributes);
    // Escape ends the edit.
    void cancelOperation() override;

    // ---- Moves and transpose: the editor's area is redrawn first, so that no old caret is left behind.
    void moveSelection(Movement movement, bool extend) override;
    void transpose() override;

    // ---- Fonts, kerning and colour
    // The font panel's choice: on the selection each run's font is converted, after a warning when the
    // new font cannot show all of it (a symbol family recodes the characters first); at a caret the
    // typing font. Either way the recent fonts learn of it.
    void changeFont(const platform::FontPanel& sender);
    // The font panel's text effects on each run of the selection, or on the typing attributes at a
    // caret, with undo.
    void changeAttributes(const platform::FontPanel& sender);
    // The family on the selection, or on the typing font at a caret, with undo.
    void changeInputFontFamily(const std::string& family);
    // Kerning is the text area's business; these hand it over.
    void tightenKerning();
    void loosenKerning();
    void useStandardKerning();
    void turnOffKerning();
    // A colour well of a panel that takes the colour panel's picks keeps them from the text.
    void changeColor(const platform::Ref<const platform::Color>& color) override;

    // ---- Spelling
    bool isContinuousSpellCheckingEnabled() const { return continuousSpelling; }
    void setContinuousSpellCheckingEnabled(bool value) { continuousSpelling = value; }
    void toggleContinuousSpellChecking() { continuousSpelling = !continuousSpelling; }
    bool isGrammarCheckingEnabled() const { return grammarChecking; }
    void setGrammarCheckingEnabled(bool value) { grammarChecking = value; }
    // A spelling (1) or grammar (2) mark over range; any other state takes away the whole spelling or
    // grammar mark that range touches.
    void setSpellingState(std::int64_t state, platform::Range range);
    // Replaces the selected word by a correction, its marks gone.
    void changeSpelling(std::u16string_view correction);
    // While spelling is checked as one types: once a typed character ends a word, that word's old mark
    // goes and a new one is laid when it is misspelt. The word being typed is never marked.
    void checkSpellingOfWordBeforeCaret();
    // Every change goes through: the editor holds no text it would refuse.
    bool shouldChangeTextInRange(platform::Range, std::u16string_view) const { return true; }

    // The text area's spelling and grammar marks are laid over the text before it draws; its tab
    // leaders and overlines are drawn over it.
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

    // The editor's frame in the drawing view's coordinates.
    platform::Rect boundsInHostView() const;
    bool usesRuler() const { return false; }

private:
    // A command of the text view run with the hold-off bracket, the redraw of the editor's area before
    // and after, the selection's undo and the action's name; growBox lets a taller editor grow the box.
    void runUndoableChange(const std::function<void()>& command, std::string_view actionName, bool growBox);
    bool insertTextWith(std::u16string_view typed, const platform::AttributedString* attributed);
    platform::UndoManager* undoManager() const;
    // The selection's text changed by edit, stored with undo and the selection kept; at a caret the
    // typing attributes change by typingChange instead.
    using SelectionEdit = std::function<void(platform::MutableAttributedString&, platform::Range)>;
    void changeSelectionRuns(const std::function<void(platform::TextAttributes&)>& typingChange,
                             const SelectionEdit& edit, std::string_view actionName);
    void redrawInHost(const platform::Rect& rect) const;

    platform::Ref<const platform::Color> border;
    bool holdingOffWhileDrawing = false;
    platform::Ref<platform::TextStorage> editStorage;
    platform::Ref<platform::Timer> holdOffTimer;
    platform::Ref<platform::Timer> sneakBackTimer;
    VLDTextArea* area = nullptr;
    TextEditingHooks* editingHost = nullptr;
    // Where the last keystroke of a burst of typing left the selection; none before the first.
    std::optional<platform::Range> typingBurstCaret;
    bool continuousSpelling = false;
    bool grammarChecking = false;
};
