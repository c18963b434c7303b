#pragma once

#include "foundation/VLDAttributeRuns.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/TextAttributes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDHighlightRange;
class VLDTextArea;
namespace platform {
class AttributedString;
class Color;
class Font;
class Image;
class MutableAttributedString;
class PopUpButton;
class Shadow;
class Slider;
class TextField;
} // namespace platform

// The commands the graphic details drawer and the font commands give the runs of a text area's text:
// the run and character the drawer inspects (shown as a highlight while it does), style and kerning
// steps on them, one attribute set over the text or the editor's selection, the body style and colours
// of the glyphs, and characters changed by code. Each is one undo step of the text area's document.
// VLDTextArea is the one class built on this. Main thread only.
class VLDTextRunCommands {
public:
    VLDTextRunCommands(const VLDTextRunCommands&) = delete;
    VLDTextRunCommands& operator=(const VLDTextRunCommands&) = delete;

    // Sizes a text may take.
    static constexpr double kSmallestSize = 1;
    static constexpr double kLargestSize = 1000;
    // The kern grid of tighten and loosen, in points, and the kern that counts as none.
    static constexpr double kKernGrid = 0.125;
    static constexpr double kTextAreaCommandRangeNoKern = 0.0005;

    // ---- The command range: what the text commands work on
    // The editor's selection cut to the text while the text is edited, else the whole text; an empty
    // selection also gives the whole text.
    platform::Range analyzeRange() const;
    // The editor's selection cut to the text; (0, 0) while not edited.
    platform::Range editorSelection() const;
    // Whether the text is edited with a caret: commands then change the typing attributes only.
    bool editedWithCaret() const;
    // The runs of the text within range, each with its attributes.
    std::vector<VLDAttributeRun> attributeRangesCoveringRange(platform::Range range) const;
    // The font of every run over the command range as its family, in run order.
    std::vector<std::string> fontFamiliesContained() const;

    // ---- The inspected run and character
    // The attributes of the inspected run (while edited: of the editor's selection, or the typing
    // attributes at a caret) and its range; nothing for an empty text not edited.
    std::optional<platform::TextAttributes> inspectingRange(platform::Range* range);
    std::optional<platform::TextAttributes> inspectingCharRange(platform::Range* range);
    platform::Ref<const platform::Font> inspectingFont();
    double inspectingFontPointSize();
    platform::Range charAllowedRange() const;
    void updateInspectingCharIndex(std::size_t index);
    std::size_t nRangesVLDText() const;
    void highlightInspectingRange(platform::Range range, bool underline);
    void clearInspectingRangeHighlight();
    // The inspected run's size stepped by step points; the typing font at a caret.
    void changeInspectingTextSize(double step);
    // One point bigger or smaller on the inspected run, named for undo.
    void biggerTextFontAction();
    void smallerTextFontAction();
    // 12 for attributes without a font, 0 for none.
    static double pointSizeWithAttributeDictionary(const platform::TextAttributes* attributes);
    static double kernValueWithAttributeDictionary(const platform::TextAttributes* attributes);
    // One run's family changed; characters the family cannot show keep their font, with a warning. No
    // undo: callers keep the text before.
    void changeFontFamilyWithDictionary(const std::string& family, const platform::TextAttributes* attributes,
                                        platform::Range range);

    // The editor's selection moved: nothing is inspected any more, the character tab follows the selection
    // and an open details drawer reloads.
    void editingTextViewSelectionChanged();

    // ---- Style actions on the inspected run; bold and italic beep when the family has no such face.
    void boldTextFontAction();
    void italicTextFontAction();
    void underlineTextFontAction();
    void tightenTextFontAction();
    void loosenTextFontAction();

    // ---- Kerning on the command range
    // Every run's kern replaced by kern, or removed for none.
    void allRangesApplyKernNumber(std::optional<double> kern);
    void allRangesDeltaKern(double delta);
    void changeWithUndoKernToValue(double value, platform::Range range);
    // The run's attributes with their kern set to value (removed when it is about 0) over range, with
    // undo; the box grows when the text needs it. Nothing for a range outside the text.
    void setKernValue(double value, const platform::TextAttributes& attributes, platform::Range range);
    // The typing attributes installed with undo of the old ones.
    void swapWithUndoTypingAttributes(const platform::TextAttributes& attributes,
                                      const platform::TextAttributes& oldAttributes);

    // ---- One attribute over the text, colours, the text body and characters by code
    // The value set over the editor's selection (only the typing attributes at a caret) or the whole
    // text, with undo; no value removes the key. Names no action.
    void setWithUndoObject(const std::optional<platform::AttributeValue>& value, std::string_view key);
    // The value at the start of the editor's selection, in the typing attributes at a caret, or at the
    // first character; nothing for an empty text not edited.
    std::optional<platform::AttributeValue> analyzeAttribute(std::string_view key) const;
    // The first run's number over the command range (0 when it lacks the key) and whether a later run's
    // differs by more than 0.005; both left alone for an empty range.
    void loadNumericAttribute(std::string_view key, double* value, bool* isMultiple) const;
    // The field and slider of a numeric attribute both show its value; the field's text is blue when
    // the runs differ, black otherwise.
    void loadNumericAttribute(std::string_view key, platform::TextField& text,
                              platform::Slider& slider) const;
    void loadTextExpand(platform::TextField& text, platform::Slider& slider) const;
    void loadTextOblique(platform::TextField& text, platform::Slider& slider) const;
    void textExpandWithUndoAction(double value);
    void textObliqueWithUndoAction(double value);
    // Takes the shadow away where the text has one, else sets it.
    void textShadowCheckBoxAction(const platform::Ref<const platform::Shadow>& shadow);
    void updateTextWithShadow(const platform::Ref<const platform::Shadow>& shadow);
    // The body styles in menu order: "Normal", "Outline" and "Stroke".
    static std::vector<std::string> bodyBorderStyleTitles();
    // The index of the body style the stroke width shows, its absolute width and whether runs differ.
    std::size_t bodyBorderStyle(double* width, bool* isMultiple) const;
    void textBodyBorderStyleAction(const std::string& title);
    // The pop-up's items become the body styles.
    static void buildBodyBorderStylePopup(platform::PopUpButton& popup);
    // The pop-up selects the body style the stroke width shows and the field and slider show the width;
    // differing runs mark the selected item and turn the field's text blue. True for plain text.
    bool setBodyBorderStylePopup(platform::PopUpButton& popup, platform::TextField& widthText,
                                 platform::Slider& slider) const;
    // The style the pop-up selects.
    void textBodyBorderStyleAction(const platform::PopUpButton& popup);
    // What an item shows while the value it stands for differs over the text.
    static platform::Ref<platform::Image> multipleMenuIcon();
    void textStrokeWidthAction(double width);
    void textBorderColorAction(const platform::Ref<const platform::Color>& color);
    void changeUnderlineColorWithUndo(const platform::Ref<const platform::Color>& color);
    void changeStrikeThruColorWithUndo(const platform::Ref<const platform::Color>& color);
    platform::Ref<const platform::Color> textBodyColor() const;
    platform::Ref<const platform::Color> textBorderColor() const;
    platform::Ref<const platform::Color> textUnderlineColor() const;
    platform::Ref<const platform::Color> textStrikeColor() const;
    // Hexadecimal text read as a code: leading '0', 'x' and 'X' skipped, other characters counting 0.
    static std::uint32_t parseNewUnicodeString(std::string_view text);
    // The code of a typed hexadecimal text; nothing for an empty text, one that is not hexadecimal, or a
    // code beyond 0x10FFFF or inside the surrogate range.
    static std::optional<char32_t> validUnicodeString(std::string_view text);
    // The character at offset (a surrogate pair counts as one) replaced by newChar, with its attributes;
    // undo puts oldChar back. Nothing for an offset outside the text or a code that is no character.
    void changeCharacterAtOffset(std::size_t offset, char32_t newChar, char32_t oldChar);
    void insertCharacterAtOffset(std::size_t offset, char32_t code,
                                 const platform::TextAttributes& attributes);
    void deleteCharacterAtOffset(std::size_t offset);
    void changeCharacterWithIndex(std::size_t index, std::string_view hexText,
                                  const platform::TextAttributes* attributes);
    void changeCharacterWithIndex(std::size_t index, char32_t code,
                                  const platform::TextAttributes* attributes);
    void insertCharacterWithIndex(std::size_t index, std::string_view hexText,
                                  const platform::TextAttributes& attributes);
    // The editor's selection while the text is edited in a document; (not found, 0) otherwise.
    platform::Range recordEditingSelectRange() const;
    void restoreEditingSelectRange(platform::Range range);

    // The range the graphic details drawer inspects, drawn as a highlight while the drawer shows it.
    bool anyInspectingHighlights() const;
    bool rangeInspected() const { return inspected; }
    void setRangeInspected(bool value) { inspected = value; }
    const platform::Ref<VLDHighlightRange>& inspectingHighlightRange() const { return inspectingHighlight; }
    void setInspectingHighlightRange(platform::Ref<VLDHighlightRange> value);
    std::size_t inspectingCharIndex() const { return inspectingChar; }
    void setInspectingCharIndex(std::size_t value) { inspectingChar = value; }
    std::int64_t inspectingRangeIndex() const { return inspectingRun; }
    void setInspectingRangeIndex(std::int64_t value) { inspectingRun = value; }

protected:
    VLDTextRunCommands();
    ~VLDTextRunCommands();

    // The run's font, else the fallback font of runs without one.
    static platform::Ref<const platform::Font> fontOrFallback(const platform::TextAttributes& attributes);
    // The whole of text as an immutable string.
    static platform::Ref<const platform::AttributedString>
    frozenRangeText(const platform::MutableAttributedString& text);

    // Takes other's inspected range highlight (copied) and run index, for a copy of a text area.
    void copyInspectionFrom(const VLDTextRunCommands& other);
    // One attributes dictionary over the inspected range, with undo; false for a range outside the text.
    bool setInspectedAttributes(const platform::TextAttributes& attributes, platform::Range range);
    // color set over the text as the attribute key with undo, named action; the colour-space pop-ups
    // hear of it. Nothing for no colour.
    void setColorWithUndo(const platform::Ref<const platform::Color>& color, std::string_view key,
                          std::string_view action);

private:
    // This interface's text area.
    VLDTextArea& textArea();
    const VLDTextArea& textArea() const;

    void toggleInspectedTrait(std::uint64_t trait, std::string_view on, std::string_view off);
    void stepInspectedKern(int direction, std::string_view actionName);

    bool inspected = false;
    platform::Ref<VLDHighlightRange> inspectingHighlight;
    std::size_t inspectingChar = platform::kNotFound;
    std::int64_t inspectingRun = 0;
};
