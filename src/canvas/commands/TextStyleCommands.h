#pragma once

#include "canvas/VLDDocumentView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TextLineMenuCommand;

// The text style commands on the view they act on: bold, italic, lines, scripts, stretch, kerning. Holds
// nothing but the view: make one where a command runs. The queries of the menus look at a view without acting
// on it.
class TextStyleCommands {
public:
    explicit TextStyleCommands(VLDDocumentView& view) : view(view) {}

    // Bold and italic toggled on each target: the edited text's selection (its typing font at a caret),
    // or whole texts; named "Bold Text" and "Italic Text". With nothing selected the style for new text
    // changes instead, with no undo step.
    void boldText();
    void italicText();
    // The slant toggled the same way, named "Oblique Text".
    void obliqueText();
    // Overline added to every selected text when the selection shows none, else removed; each text names
    // its step. Nothing with nothing selected: new text never starts overlined.
    void styleOverline();
    // One field of the underline or strikethrough style word (kind, pattern or by-word bit) set on the
    // text of every selected graphic with text; the bits outside mask are kept. Each graphic registers
    // its own undo. With nothing selected the style for new text changes, with no undo step.
    void underlineOrStrikeAction(std::int32_t bits, std::int32_t mask, std::string_view key);
    // The line kind (0 none, 1 single, 2 thick, 9 double) or pattern (0 solid, 0x100 dot, 0x200 dash,
    // 0x300 dash-dot, 0x400 dash-dot-dot) of the underline or the strikethrough.
    void styleUnderlineKind(std::int32_t kind);
    void styleUnderlinePattern(std::int32_t pattern);
    void styleStrikeKind(std::int32_t kind);
    void styleStrikePattern(std::int32_t pattern);
    // The by-word bit flipped from the selection's value as the menus last read it.
    void styleByWordUnderline();
    void styleByWordStrike();
    // One row of the underline (or, with strike, the strikethrough) menu: its kind, pattern or by-word bit.
    void styleLine(const TextLineMenuCommand& command, bool strike);
    // Removes the line kind when the selection has one, else makes it single; reads the selection afresh.
    void styleToggleSingleUnderline();
    // While a text is edited in place: the editor's superscript, subscript or unscript on its selection
    // (or typing attributes), its text laid out again and its selection announced. Otherwise the whole
    // text of every selected graphic with text, each naming its own undo step.
    void superscriptText();
    void subscriptText();
    void unscriptText();
    // The text's stretch factors (nullopt keeps one) with undo; the bounds scale by new over old. Nothing
    // when the factors hardly change or an old one is too near 0 to divide by.
    void setTextStretch(VLDTextArea& area, std::optional<double> xStretch, std::optional<double> yStretch);
    // The text's rotation with undo; nothing when it hardly changes.
    void setTextRotation(VLDTextArea& area, double radians);
    // Stretch back to 1 on every selected text area stretched that way, as one named step.
    void clearStretchText();
    void acrossClearStretchText();
    void downClearStretchText();
    void clearRotationText();
    // A double click on a text's stretch or rotation knob (VLDTextAreaHandles::kKnobStretchX … kKnobRotate)
    // clears that stretch, both, or the rotation of every selected text, each undoable.
    void clearStretchOrRotationOfKnob(std::int64_t knob);
    // Every selected text area becomes its reversed copy (or, punched, the paths of that copy joined in
    // its place); only what replaced a text stays selected.
    void reverseText();
    void punchText();
    // Normal, outlined or stroked glyphs on every selected text area; each text names its own step.
    void normalStylizeText();
    void outlineStylizeText();
    void strokeStylizeText();
    // Whether a selected text area draws outlined or stroked glyphs.
    static bool anyTextNotNormal(const VLDDocumentView& view);
    // Kerning of the edited text's selection through its editor, or else of every selected graphic with
    // text (a path's annotation included): kern 0, the font's own kerning, one step tighter or looser;
    // each text names its own step.
    void turnOffKerning();
    void useStandardKerning();
    void tightenKerning();
    void loosenKerning();
    // Whether some text of the selection (the edited text while editing) is kerned at all, or kerned
    // otherwise than by its fonts.
    static bool anyTextWithKerningOn(const VLDDocumentView& view);
    static bool anyTextWithKerningNotDefault(const VLDDocumentView& view);
    // The text of every selected graphic with text (the edited selection while editing) one point bigger
    // or smaller, as one step named "Bigger Font" or "Smaller Font".
    void biggerText();
    void smallerText();
    // Sends message to the text of every selected graphic with text.
    void messageTextWithSelector(void (VLDTextTarget::*message)());

private:
    void stepTextSize(double step, std::string_view undoName);
    VLDDocumentView& view;
};
