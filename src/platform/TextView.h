#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/TextAttributes.h"
#include "platform/View.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AttributedString;
class Color;
class LayoutManager;
class TextContainer;
class TextStorage;

// Posted with the text view as object at the end of a change the user made through its commands.
inline constexpr std::string_view kTextDidChangeNotification = "TextDidChange";
// Posted with the text view as object whenever its selection changed.
inline constexpr std::string_view kTextViewDidChangeSelectionNotification = "TextViewDidChangeSelection";

// The values of kSpellingStateAttributeName, the temporary attribute a text view draws under its
// characters.
inline constexpr std::int64_t kSpellingStateSpellingFlag = 1;
inline constexpr std::int64_t kSpellingStateGrammarFlag = 2;

// A view that shows and edits one text storage: the selection and caret, the keys and the mouse that
// move and extend them, typing, deleting, the clipboard's plain text, and the drawing of the selection,
// the glyphs and the caret through the graphics context. Its y grows downward; the text container sits
// at the view's origin. Every command the user gives ends in didChangeText; replacing characters by
// program does not. It keeps no undo of its own: whoever owns the text records the changes.
class TextView : public View {
public:
    explicit TextView(const Rect& frame = {});
    ~TextView() override;

    bool isFlipped() const override { return true; }
    bool acceptsFirstResponder() const override { return true; }

    // ---- Text
    const Ref<TextStorage>& textStorage() const { return storage; }
    // The view shows and edits storage from now on (an empty one for null); the selection goes to 0.
    void setTextStorage(Ref<TextStorage> newStorage);
    LayoutManager& layoutManager() const { return *manager; }
    TextContainer& textContainer() const { return *container; }
    const std::u16string& string() const;
    std::size_t textLength() const;
    // Replaces characters by program: the string takes the typing attributes. No didChangeText.
    void replaceCharactersInRange(Range range, std::u16string_view replacement);
    void replaceCharactersInRange(Range range, const AttributedString& replacement);

    // ---- Selection and typing attributes
    Range selectedRange() const { return selection; }
    // Ranges reaching past the text are cut to it. While stillSelecting a drag goes on.
    virtual void setSelectedRange(Range range, bool stillSelecting);
    void setSelectedRange(Range range) { setSelectedRange(range, false); }
    // The attributes typed text takes; they follow the character before the caret as the selection moves.
    const TextAttributes& typingAttributes() const { return typing; }
    void setTypingAttributes(TextAttributes attributes) { typing = std::move(attributes); }

    // ---- Size: a resizable view follows its text between its minimum and maximum size.
    Size minSize() const { return smallest; }
    void setMinSize(Size size) { smallest = size; }
    Size maxSize() const { return largest; }
    void setMaxSize(Size size) { largest = size; }
    bool isHorizontallyResizable() const { return growsWide; }
    void setHorizontallyResizable(bool value) { growsWide = value; }
    bool isVerticallyResizable() const { return growsTall; }
    void setVerticallyResizable(bool value) { growsTall = value; }
    void sizeToFit();
    // The bottom of the laid-out text, the empty line after a final paragraph break included.
    double usedHeight() const;
    // Some of the text, or the caret's line after a final break, found no room in the container.
    bool textRunsOutOfContainer() const;

    // ---- Appearance
    bool drawsBackground() const { return background; }
    void setDrawsBackground(bool value) { background = value; }
    const Ref<const Color>& backgroundColor() const { return backgroundFill; }
    void setBackgroundColor(Ref<const Color> color);
    void setInsertionPointColor(Ref<const Color> color);
    void setSelectedTextBackgroundColor(Ref<const Color> color);

    // ---- Temporary attributes: marks laid over characters for display only, never part of the text.
    // A change of the text drops the marks over what it replaced and moves those after it.
    void addTemporaryAttribute(std::string_view name, std::int64_t value, Range characterRange);
    // Takes name away from the characters of range; the parts of a mark outside range stay.
    void removeTemporaryAttribute(std::string_view name, Range characterRange);
    // The value of name over the character at index; nothing where no mark lies.
    std::optional<std::int64_t> temporaryAttributeAtIndex(std::string_view name, std::size_t index) const;

    // ---- Commands. Each is virtual, so that an owner may wrap it.
    // Typed text replaces the selection. Return is a paragraph separator, Shift-Return a line break.
    virtual void insertText(const std::string& utf8);
    virtual void insertParagraphSeparator();
    virtual void insertLineBreak();
    virtual void insertTab();
    virtual void deleteBackward();
    virtual void deleteForward();
    virtual void deleteToEndOfLine();
    virtual void deleteWordBackward();
    // Movement; the AndModifySelection forms extend the selection from its anchor instead.
    enum class Movement { left, right, up, down, lineStart, lineEnd, paragraphStart, paragraphEnd };
    virtual void moveSelection(Movement movement, bool extend);
    // The characters either side of the caret change places and the caret goes past both; at the end of
    // a paragraph the two before it change places. A selection or a text too short does nothing.
    virtual void transpose();
    virtual void selectAll();
    // The selection's characters take the colour, and so does what is typed next.
    virtual void changeColor(const Ref<const Color>& color);
    // The clipboard's plain text.
    virtual void copy();
    virtual void cut();
    virtual void paste();
    // Escape: nothing here.
    virtual void cancelOperation() {}
    // The end of every change made by a command; posts kTextDidChangeNotification.
    virtual void didChangeText();

    // ---- Text an input method composes (a dead key's accent, a phrase being converted): it stands in the
    // text, underlined, until the input method commits the finished text through insertText. Replacing
    // it is no change by a command, so an owner never takes it for the user's text.
    // Puts text in place of the marked text, or of the selection when nothing is marked, with the caret
    // caret characters into it; empty text leaves nothing marked.
    void setMarkedText(std::u16string_view text, std::size_t caret);
    // Takes the marked text out again, the caret back where it began.
    void discardMarkedText();
    // As discardMarkedText, and the input method forgets what it was composing: the view ends the
    // composition itself (a press, another text, the end of an edit).
    void cancelComposition();
    bool hasMarkedText() const { return marked.length > 0; }
    Range markedRange() const { return marked; }
    // Where range's first line lies in the view (the caret's place for an empty range): an input
    // method shows its choices beside it.
    Rect firstRectForCharacterRange(Range range) const;

    // ---- Events and drawing
    void keyDown(const Event& event) override;
    void mouseDown(const Event& event) override;
    void drawRect(GraphicsContext& context, const Rect& dirtyRect) override;
    // The modifier keys of the key or mouse event being handled.
    ModifierFlags currentModifierFlags() const { return currentFlags; }
    // The caret position nearest a point of the view.
    std::size_t characterIndexForInsertionAtPoint(Point point) const;

protected:
    // A change by a command: replacement takes range's place, the caret goes after it, the view follows
    // the text's size, then didChangeText.
    void userReplace(Range range, const AttributedString& replacement);
    void userReplace(Range range, std::u16string_view replacement);
    // The typing attributes become those of the character before the caret (at the caret at 0).
    void adoptAttributesAtCaret();

private:
    std::size_t previousCaretStop(std::size_t index) const;
    std::size_t nextCaretStop(std::size_t index) const;
    std::size_t movedIndex(std::size_t from, Movement movement) const;
    std::size_t lineEdge(std::size_t index, bool end) const;
    std::size_t paragraphEdge(std::size_t index, bool end) const;
    bool performKeyCommand(const Event& event);
    void trackSelection(const Event& press, std::size_t anchorIndex);
    // Keeps the marks with their characters when range's characters become inserted ones.
    void moveTemporaryAttributes(Range range, std::size_t inserted);
    // The spelling and grammar marks: a dotted line under each line's part of a mark.
    void drawSpellingStates(GraphicsContext& context) const;
    // The text being composed: a solid line under each line's part of it.
    void drawMarkedText(GraphicsContext& context) const;

    struct TemporaryAttribute {
        std::string name;
        std::int64_t value;
        Range range;
    };
    std::vector<TemporaryAttribute> temporary;

    Ref<TextStorage> storage;
    Ref<LayoutManager> manager;
    Ref<TextContainer> container;
    Range selection;
    // The characters an input method is composing; empty when it composes nothing. The selection they
    // stand beside, which the committed text replaces.
    Range marked;
    Range replacedByMarkedText;
    // Where an extended selection stays fixed.
    std::size_t anchor = 0;
    TextAttributes typing;
    Size smallest;
    Size largest{1e7, 1e7};
    bool growsWide = false;
    bool growsTall = false;
    bool background = false;
    Ref<const Color> backgroundFill;
    Ref<const Color> caretColor;
    Ref<const Color> selectionFill;
    ModifierFlags currentFlags = 0;
};

} // namespace platform
