// One character attribute set over the text or the editor's selection through one undoable setter: the
// colours, expansion and slant, the text shadow and the body style (plain, outline or stroked); single
// characters changed, inserted and deleted by code; text shadows scaled around a bitmap export.

#include "text/VLDTextArea.h"

#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDEditTextView.h"

#include "foundation/VLDLocalization.h"
#include "model/GraphicHooks.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/FontPanel.h"
#include "platform/Image.h"
#include "platform/MutableAttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/Shadow.h"
#include "platform/TextAttributes.h"
#include "platform/TextStorage.h"
#include "platform/UndoManager.h"

#include <cctype>
#include <cmath>

using platform::AttributeValue;
using platform::Color;
using platform::MutableAttributedString;
using platform::Range;
using platform::Ref;
using platform::TextAttributes;

namespace {

// What the colour-space popups listen to.
constexpr std::string_view kColorSpaceChange = "ColorSpaceChange";
// Runs whose numbers differ by no more than this show as one value.
constexpr double kSameNumber = 0.005;
// The last code point.
constexpr char32_t kLastCodePoint = 0x10FFFF;

// The text of a field whose value differs over the text.
Ref<const Color> multipleValueColor() {
    return Color::calibratedRGB(0, 0, 1);
}

// Fill that the stroked body style gives to text with no foreground colour of its own.
const Ref<const Color>& lightGreyTextColor() {
    static const Ref<const Color> color = Color::calibratedRGB(212.0 / 255, 212.0 / 255, 212.0 / 255);
    return color;
}

// Border that the stroked style adds only when the text has neither a foreground nor a stroke
// colour.
const Ref<const Color>& borderColor() {
    static const Ref<const Color> color = Color::calibratedRGB(110.0 / 255, 110.0 / 255, 200.0 / 255);
    return color;
}

// Returned by textUnderlineColor for text with neither an underline colour nor an underline style.
const Ref<const Color>& defaultUnderlineColor() {
    static const Ref<const Color> color = Color::calibratedRGB(220.0 / 255, 120.0 / 255, 120.0 / 255);
    return color;
}

const Ref<const Color>& defaultStrikeColor() {
    static const Ref<const Color> color = Color::calibratedRGB(120.0 / 255, 220.0 / 255, 120.0 / 255);
    return color;
}

bool isSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

// The code must have passed isCharacter already, since a value above the last code point would
// push the high unit out of its range. U+1F600 gives v = 0xF600, so the high unit is 0xD800 + 0x3D
// = 0xD83D and the low one 0xDC00 + 0x200 = 0xDE00.
std::u16string utf16Of(char32_t code) {
    if (code < 0x10000)
        return std::u16string(1, static_cast<char16_t>(code));
    const char32_t v = code - 0x10000;
    return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

// The character at offset: one code unit, or the two of a surrogate pair starting there.
Range characterRangeAt(const std::u16string& text, std::size_t offset) {
    // The first test keeps the look at the next unit inside the text when a high surrogate comes
    // last. A surrogate without its partner falls through and counts as one unit.
    if (offset + 1 < text.size() && text[offset] >= 0xD800 && text[offset] <= 0xDBFF &&
        text[offset + 1] >= 0xDC00 && text[offset + 1] <= 0xDFFF)
        return platform::makeRange(offset, 2);
    // The offset itself isn't checked: past the end this would still give a range of length one,
    // so callers test the text's length first.
    return platform::makeRange(offset, 1);
}

// The inverse of utf16Of: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An offset
// at the second half of a pair reads that half alone.
char32_t codeAt(const std::u16string& text, std::size_t offset) {
    const Range r = characterRangeAt(text, offset);
    if (r.length == 2)
        return 0x10000 + ((static_cast<char32_t>(text[offset]) - 0xD800) << 10) +
               (static_cast<char32_t>(text[offset + 1]) - 0xDC00);
    return text[offset];
}

// Half a surrogate pair is no character by itself, so 0xD83D fails here while the whole 0x1F600
// passes.
bool isCharacter(char32_t code) {
    return code <= kLastCodePoint && !isSurrogate(code);
}

Ref<const platform::AttributedString> frozen(const MutableAttributedString& text) {
    return text.attributedSubstringFromRange(platform::makeRange(0, text.length()));
}

} // namespace

// ---- The setter and its query

void VLDTextArea::setWithUndoObject(const std::optional<AttributeValue>& value, std::string_view key) {
    VLDEditTextView* edit = editTextView();
    // With only a caret there is no text to change, so the value goes into the attributes for what
    // is typed next. This path leaves the contents alone and returns before setTextContents.
    if (edit && editorSelection().length == 0) {
        TextAttributes typing = edit->typingAttributes();
        typing.remove(key);
        if (value)
            typing.set(key, *value);
        edit->setTypingAttributes(std::move(typing));
        return;
    }
    // An open editor limits the change to its selection; without one, analyzeRange decides.
    const Range range = edit ? editorSelection() : analyzeRange();
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    // Runs are edited one by one because one attribute set over the whole range would flatten
    // their other attributes: a large and a small run both take a new colour and keep their sizes.
    // Setting attributes doesn't alter the text's length, so the run ranges keep fitting the copy.
    for (const VLDAttributeRun& run : attributeRangesCoveringRange(range)) {
        TextAttributes attributes = run.attributes;
        // Removing first is what makes an empty value clear the attribute instead of leaving it as
        // it was.
        attributes.remove(key);
        if (value)
            attributes.set(key, *value);
        edited->setAttributes(attributes, run.range);
    }
    // Handed over once, after the loop, so that one command makes one change of contents however
    // many runs it touched.
    setTextContents(frozen(*edited));
}

// Looks at one place only: the typing attributes at a caret, else the first character of the
// selection, or of the whole text when there is no editor. Mixed text therefore answers for its
// start; loadNumericAttribute is the one that notices differences.
std::optional<AttributeValue> VLDTextArea::analyzeAttribute(std::string_view key) const {
    const AttributeValue* found = nullptr;
    if (const VLDEditTextView* edit = editTextView()) {
        const Range selection = editorSelection();
        found = selection.length == 0 ? edit->typingAttributes().find(key)
                                      : contents->attributeAtIndex(key, selection.location);
    } else if (contents->length() > 0) {
        found = contents->attributeAtIndex(key, 0);
    }
    return found ? std::optional<AttributeValue>(*found) : std::nullopt;
}

// With no runs both outputs stay untouched, so callers set them beforehand. Either pointer may be
// null.
void VLDTextArea::loadNumericAttribute(std::string_view key, double* value, bool* isMultiple) const {
    const std::vector<VLDAttributeRun> runs = attributeRangesCoveringRange(analyzeRange());
    if (runs.empty())
        return;
    const double first = runs.front().attributes.number(key);
    // Each run is compared with the first, not with its neighbour, so a slow drift is noticed too:
    // 3.0 and 3.004 count as one value, but 3.0, 3.004 and 3.008 as several.
    bool differs = false;
    for (const VLDAttributeRun& run : runs)
        differs = differs || std::fabs(run.attributes.number(key) - first) > kSameNumber;
    if (value)
        *value = first;
    if (isMultiple)
        *isMultiple = differs;
}

void VLDTextArea::loadNumericAttribute(std::string_view key, platform::TextField& text,
                                       platform::Slider& slider) const {
    // These starting values stand when there are no runs; the field and slider then show 0 in
    // black.
    double value = 0;
    bool multiple = false;
    loadNumericAttribute(key, &value, &multiple);
    text.setDoubleValue(value);
    slider.setDoubleValue(value);
    text.setTextColor(multiple ? multipleValueColor() : Color::black());
}

void VLDTextArea::loadTextExpand(platform::TextField& text, platform::Slider& slider) const {
    loadNumericAttribute(platform::kExpansionAttributeName, text, slider);
}

void VLDTextArea::loadTextOblique(platform::TextField& text, platform::Slider& slider) const {
    loadNumericAttribute(platform::kObliquenessAttributeName, text, slider);
}

void VLDTextArea::textExpandWithUndoAction(double value) {
    // NaN and infinities are dropped before they can reach the text or the undo name.
    if (!std::isfinite(value))
        return;
    setWithUndoObject(AttributeValue(value), platform::kExpansionAttributeName);
    nameUndoAction(*this, "Change Text Expand");
}

void VLDTextArea::textObliqueWithUndoAction(double value) {
    if (!std::isfinite(value))
        return;
    setWithUndoObject(AttributeValue(value), platform::kObliquenessAttributeName);
    nameUndoAction(*this, "Change Text Oblique");
}

void VLDTextArea::textShadowCheckBoxAction(const Ref<const platform::Shadow>& shadow) {
    // The start of the range, or the typing attributes at a caret, decides which way the toggle
    // goes. If a shadow is found there, it is taken off every run in the range; if not, the given
    // one is put on all of them, replacing shadows further on.
    if (analyzeAttribute(platform::kShadowAttributeName))
        setWithUndoObject(std::nullopt, platform::kShadowAttributeName);
    else if (shadow)
        setWithUndoObject(AttributeValue(shadow), platform::kShadowAttributeName);
    nameUndoAction(*this, "Text Shadow");
}

void VLDTextArea::updateTextWithShadow(const Ref<const platform::Shadow>& shadow) {
    // Null changes nothing here; taking a shadow off is left to textShadowCheckBoxAction.
    if (shadow)
        setWithUndoObject(AttributeValue(shadow), platform::kShadowAttributeName);
}

// ---- The body style

std::vector<std::string> VLDTextArea::bodyBorderStyleTitles() {
    // The order matters: these positions are the style numbers that bodyBorderStyle returns and
    // the item indexes of the popup.
    return {localizedAppString("Normal"), localizedAppString("Outline"), localizedAppString("Stroke")};
}

std::size_t VLDTextArea::bodyBorderStyle(double* width, bool* isMultiple) const {
    double stroke = 0;
    bool multiple = false;
    loadNumericAttribute(platform::kStrokeWidthAttributeName, &stroke, &multiple);
    if (width)
        *width = std::fabs(stroke);
    if (isMultiple)
        *isMultiple = multiple;
    // The sign carries the style: 3 is an outline, drawn as a contour alone, and -3 is a stroke
    // that keeps the fill. The width therefore goes out above as an absolute value. Mixed text
    // reports the style of its first run.
    return stroke == 0 ? 0 : stroke > 0 ? 1 : 2;
}

void VLDTextArea::textBodyBorderStyleAction(const std::string& title) {
    if (contents->length() == 0)
        return;
    const Range start = analyzeRange();
    const AttributeValue* width =
        contents->attributeAtIndex(platform::kStrokeWidthAttributeName, start.location);
    // Titles are compared in their localized form, so the argument has to come from this list or
    // from a popup built with it. Anything but the first two counts as Stroke.
    const std::vector<std::string> titles = bodyBorderStyleTitles();
    // Stays empty for Normal, which then removes the stroke width attribute instead of storing a
    // zero.
    std::optional<double> stroke;
    if (title == titles[0]) {
        // Keeps the width that is about to be removed, so a later change back can start from it:
        // after -4 is kept here, Outline sets 4 on text that has no width.
        if (width)
            strokeWidth = width->number();
    } else if (title == titles[1]) {
        stroke = std::fabs(width ? width->number() : strokeWidth);
    } else {
        const platform::TextAttributes& at = contents->attributesAtIndex(start.location);
        // A stroked body shows both fill and border. Text with neither colour gets both, text with
        // only a border colour gets just the fill, and text that has a fill keeps its colours as
        // they are.
        const bool fill = at.contains(platform::kForegroundColorAttributeName);
        if (!fill && !at.contains(platform::kStrokeColorAttributeName)) {
            setWithUndoObject(AttributeValue(lightGreyTextColor()), platform::kForegroundColorAttributeName);
            setWithUndoObject(AttributeValue(borderColor()), platform::kStrokeColorAttributeName);
        } else if (!fill) {
            setWithUndoObject(AttributeValue(lightGreyTextColor()), platform::kForegroundColorAttributeName);
        }
        stroke = -std::fabs(width ? width->number() : strokeWidth);
    }
    setWithUndoObject(stroke ? std::optional<AttributeValue>(AttributeValue(*stroke)) : std::nullopt,
                      platform::kStrokeWidthAttributeName);
    nameUndoAction(*this, "Change Text Body");
    // Posted after the contents have changed, so a listener that reads the text in response finds
    // the new state.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        kColorSpaceChange, graphicDocument() ? graphicDocument()->documentObject() : nullptr);
}

void VLDTextArea::buildBodyBorderStylePopup(platform::PopUpButton& popup) {
    popup.removeAllItems();
    for (std::string& title : bodyBorderStyleTitles())
        popup.addItemWithTitle(std::move(title));
}

bool VLDTextArea::setBodyBorderStylePopup(platform::PopUpButton& popup, platform::TextField& widthText,
                                          platform::Slider& slider) const {
    double width = 0;
    bool multiple = false;
    const std::size_t style = bodyBorderStyle(&width, &multiple);
    // Relies on the popup holding the items of buildBodyBorderStylePopup in their order, because
    // the style number serves as the item index.
    popup.selectItemAtIndex(style);
    // Every item is cleared, as an earlier call may have put the icon on a different one from that
    // selected now.
    for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
        popup.itemAtIndex(i)->setImage(nullptr);
    widthText.setDoubleValue(width);
    slider.setDoubleValue(width);
    if (multiple)
        if (platform::MenuItem* selected = popup.selectedItem())
            selected->setImage(multipleMenuIcon());
    widthText.setTextColor(multiple ? multipleValueColor() : Color::black());
    // True means a plain body: the first run's width is zero, or there are no runs.
    return style == 0;
}

void VLDTextArea::textBodyBorderStyleAction(const platform::PopUpButton& popup) {
    // Without this test a title that matches nothing would be taken as Stroke.
    if (popup.selectedItem())
        textBodyBorderStyleAction(popup.titleOfSelectedItem());
}

Ref<platform::Image> VLDTextArea::multipleMenuIcon() {
    // Three dots across a small square, made once.
    static const Ref<platform::Image> icon = [] {
        constexpr int kSide = 12;
        // Four samples of eight bits, alpha included, make a row of 4 * 12 = 48 bytes.
        const Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
            kSide, kSide, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 4 * kSide);
        // A failure is kept as well: the static then holds null from here on, and items get no
        // icon.
        if (!bitmap)
            return Ref<platform::Image>();
        const unsigned dot[4] = {90, 90, 90, 255};
        // Each dot is two pixels square: columns 2-3, 5-6 and 8-9 in rows 5-6, the middle two of
        // the twelve.
        for (int x : {2, 5, 8})
            for (int dx = 0; dx < 2; ++dx)
                for (int y = 5; y < 7; ++y)
                    bitmap->setPixel(dot, x + dx, y);
        return platform::Image::imageWithBitmapImageRep(bitmap);
    }();
    return icon;
}

void VLDTextArea::textStrokeWidthAction(double width) {
    if (!std::isfinite(width))
        return;
    // The sign is stored as given and so picks the style too: 2 makes an outline, -2 a stroked
    // body. The remembered strokeWidth isn't touched.
    setWithUndoObject(AttributeValue(width), platform::kStrokeWidthAttributeName);
    nameUndoAction(*this, "Change Text Stroke");
}

// ---- Colours

namespace {

void setColor(VLDTextArea& area, const Ref<const Color>& color, std::string_view key,
              std::string_view action) {
    // A null colour means no change, not removal, and posts nothing.
    if (!color)
        return;
    area.setWithUndoObject(AttributeValue(color), key);
    nameUndoAction(area, action);
    // An area without a document still posts, with a null object.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        kColorSpaceChange, area.graphicDocument() ? area.graphicDocument()->documentObject() : nullptr);
}

} // namespace

void VLDTextArea::changeTextColorWithUndo(const Ref<const Color>& color) {
    setColor(*this, color, platform::kForegroundColorAttributeName, "Change Text Color");
}

void VLDTextArea::changeTextAttributes(const platform::FontPanel& sender) {
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    // Covers the whole text whatever the editor has selected, unlike setWithUndoObject. The
    // panel's conversion is given the attributes of a run and returns their replacement.
    convertTextAttributesInRange(
        [&sender](const TextAttributes& run) { return sender.convertAttributes(run); }, 0, edited->length(),
        edited.get());
    setTextContents(edited->attributedSubstringFromRange(platform::makeRange(0, edited->length())));
    nameUndoAction(*this, "Change Text");
}

void VLDTextArea::textBorderColorAction(const Ref<const Color>& color) {
    setColor(*this, color, platform::kStrokeColorAttributeName, "Change Text Border Color");
}

void VLDTextArea::changeUnderlineColorWithUndo(const Ref<const Color>& color) {
    setColor(*this, color, platform::kUnderlineColorAttributeName, "Change Underline Color");
}

void VLDTextArea::changeStrikeThruColorWithUndo(const Ref<const Color>& color) {
    setColor(*this, color, platform::kStrikethroughColorAttributeName, "Change Strike Color");
}

Ref<const Color> VLDTextArea::textBodyColor() const {
    const std::optional<AttributeValue> found = analyzeAttribute(platform::kForegroundColorAttributeName);
    // A value that holds no colour gives null and falls back just as a missing attribute does.
    const Ref<const Color> color = found ? found->color() : nullptr;
    return color ? color : Color::black();
}

Ref<const Color> VLDTextArea::textBorderColor() const {
    const std::optional<AttributeValue> found = analyzeAttribute(platform::kStrokeColorAttributeName);
    const Ref<const Color> color = found ? found->color() : nullptr;
    // A stroke without its own colour is drawn in the text's colour, so that is the one reported.
    return color ? color : textBodyColor();
}

Ref<const Color> VLDTextArea::textUnderlineColor() const {
    if (const std::optional<AttributeValue> found = analyzeAttribute(platform::kUnderlineColorAttributeName))
        if (Ref<const Color> color = found->color())
            return color;
    // The order of the fallbacks matters: an underline without its own colour follows the text,
    // and only text with no underline at its start gets the default.
    if (analyzeAttribute(platform::kUnderlineStyleAttributeName))
        return textBodyColor();
    return defaultUnderlineColor();
}

Ref<const Color> VLDTextArea::textStrikeColor() const {
    if (const std::optional<AttributeValue> found =
            analyzeAttribute(platform::kStrikethroughColorAttributeName))
        if (Ref<const Color> color = found->color())
            return color;
    // Same order as for underlines: own colour, then the text's colour if struck through, then the
    // default.
    if (analyzeAttribute(platform::kStrikethroughStyleAttributeName))
        return textBodyColor();
    return defaultStrikeColor();
}

// ---- Characters by code

std::uint32_t VLDTextArea::parseNewUnicodeString(std::string_view text) {
    // Skips a prefix and leading zeros alike: for "0x0041" reading starts at the 4 and gives 4 *
    // 16 + 1 = 65. Text made only of these characters gives 0.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == '0' || text[i] == 'x' || text[i] == 'X'))
        ++i;
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        std::uint32_t digit = 0;
        if (c >= '1' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        // A character that is no hex digit counts as a zero digit, so "4G" reads as 0x40, and more
        // than eight digits would lose the upper ones. validUnicodeString rules out both before it
        // calls this.
        value = value * 16 + digit;
    }
    return value;
}

std::optional<char32_t> VLDTextArea::validUnicodeString(std::string_view text) {
    // Only one prefix is taken off, so "0x" alone leaves nothing and is refused. "0x1F600" passes
    // as 0x1F600, while "D83D" is made of good digits but fails isCharacter as half a pair.
    std::string_view digits = text;
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.remove_prefix(2);
    // More digits than any code point needs would overflow the reading.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    for (const char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    const char32_t code = parseNewUnicodeString(digits);
    if (!isCharacter(code))
        return std::nullopt;
    return code;
}

Range VLDTextArea::recordEditingSelectRange() const {
    if (graphicDocument() && isBeingEdited())
        return editorSelection();
    // A location of kNotFound marks that no editing was going on, which an empty selection at a
    // real offset can't be confused with.
    return platform::makeRange(platform::kNotFound, 0);
}

void VLDTextArea::restoreEditingSelectRange(Range range) {
    if (graphicDocument())
        if (VLDEditTextView* edit = editTextView())
            edit->callSetSelectedRange(range);
}

namespace {

// The edited text shows the new contents with range selected.
void showInEditor(VLDTextArea& area, Range selected) {
    if (VLDEditTextView* edit = area.editTextView()) {
        // The editor works on a text storage of its own, so it has to be given the new contents.
        // That comes before the selection, whose range is counted in the new text.
        edit->textStorage()->setAttributedString(*area.vldContents());
        edit->callSetSelectedRange(selected);
    }
}

} // namespace

void VLDTextArea::changeCharacterAtOffset(std::size_t offset, char32_t newChar, char32_t oldChar) {
    // Offsets count UTF-16 units, not characters. A refused call returns before anything is
    // written or registered for undo.
    if (offset >= contents->length() || !isCharacter(newChar))
        return;
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    const Range old = characterRangeAt(edited->string(), offset);
    // Copied before the replacement so the new character keeps the look of the old one. The two
    // may differ in length: putting U+1F600 in place of "A" makes the text one unit longer.
    const TextAttributes attributes = edited->attributesAtIndex(offset);
    const std::u16string replacement = utf16Of(newChar);
    edited->replaceCharactersInRange(old, platform::AttributedString(replacement, attributes));
    setVLDContentsWithMutableAttributedString(*edited);
    // Undo runs this same method with the two codes exchanged, and that run registers the redo in
    // turn. The caller must therefore pass as oldChar what really stands at the offset.
    registerUndo([offset, newChar, oldChar](VLDGraphic& graphic) {
        static_cast<VLDTextArea&>(graphic).changeCharacterAtOffset(offset, oldChar, newChar);
    });
    nameUndoAction(*this, "Change Unicode Character");
    showInEditor(*this, platform::makeRange(offset, replacement.size()));
    if (GraphicView* view = graphicView())
        view->invalidateGraphic(*this);
}

void VLDTextArea::insertCharacterAtOffset(std::size_t offset, char32_t code,
                                          const TextAttributes& attributes) {
    // Past the end nothing is written: the text has no place there.
    if (offset > contents->length() || !isCharacter(code))
        return;
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    const std::u16string inserted = utf16Of(code);
    edited->insertAttributedString(platform::AttributedString(inserted, attributes), offset);
    setVLDContentsWithMutableAttributedString(*edited);
    showInEditor(*this, platform::makeRange(offset, inserted.size()));
    // The offset is enough for undo: deleteCharacterAtOffset finds out for itself whether one unit
    // or a pair stands there, and registers the insertion again as redo.
    registerUndo([offset](VLDGraphic& graphic) {
        static_cast<VLDTextArea&>(graphic).deleteCharacterAtOffset(offset);
    });
    nameUndoAction(*this, "Insert Unicode Character");
}

void VLDTextArea::deleteCharacterAtOffset(std::size_t offset) {
    // Stricter than insertion: at the very end there is nothing to delete.
    if (offset >= contents->length())
        return;
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    // Code and attributes are read before the deletion, because undo needs both to put the
    // character back as it looked. A pair is read as one code and leaves as two units.
    const char32_t code = codeAt(edited->string(), offset);
    const TextAttributes attributes = edited->attributesAtIndex(offset);
    edited->deleteCharactersInRange(characterRangeAt(edited->string(), offset));
    setVLDContentsWithMutableAttributedString(*edited);
    registerUndo([offset, code, attributes](VLDGraphic& graphic) {
        static_cast<VLDTextArea&>(graphic).insertCharacterAtOffset(offset, code, attributes);
    });
    nameUndoAction(*this, "Delete Unicode Character");
}

void VLDTextArea::changeCharacterWithIndex(std::size_t index, std::string_view hexText,
                                           const TextAttributes* attributes) {
    // Text that is no valid code leaves the contents and the undo stack as they are.
    if (const std::optional<char32_t> code = validUnicodeString(hexText))
        changeCharacterWithIndex(index, *code, attributes);
}

void VLDTextArea::changeCharacterWithIndex(std::size_t index, char32_t code,
                                           const TextAttributes* attributes) {
    // The attributes count here only by being present; changeCharacterAtOffset takes those already
    // at the index.
    if (!attributes || index >= contents->length())
        return;
    // The present code is read now, while it still stands in the text, to serve as the undo value.
    changeCharacterAtOffset(index, code, codeAt(contents->string(), index));
}

void VLDTextArea::insertCharacterWithIndex(std::size_t index, std::string_view hexText,
                                           const TextAttributes& attributes) {
    // The index is checked further on, in insertCharacterAtOffset, where the end of the text is
    // still a valid place.
    if (const std::optional<char32_t> code = validUnicodeString(hexText))
        insertCharacterAtOffset(index, *code, attributes);
}

// ---- Shadows around a bitmap export

bool VLDTextArea::anyBitmapShadows() const {
    return VLDGraphic::anyBitmapShadows() || attributedStringHasShadow(*contents);
}

void VLDTextArea::scaleBitmapShadow(double factor) {
    VLDGraphic::scaleBitmapShadow(factor);
    if (!attributedStringHasShadow(*contents))
        return;
    if (const Ref<const platform::AttributedString> scaled =
            attributedStringWithScaledShadows(*contents, factor)) {
        // Held before the contents are replaced, since restoring puts this very text back instead
        // of dividing by the factor. Each scaling needs its restore before the next one, or the
        // held text would be an already scaled one.
        heldContents = contents;
        setVLDContents(scaled);
    }
}

void VLDTextArea::restoreBitmapShadow(double factor) {
    VLDGraphic::restoreBitmapShadow(factor);
    // Nothing is held when the text had no shadow to scale, so only the base class has something
    // to undo.
    if (!heldContents)
        return;
    setVLDContents(heldContents);
    // Cleared only after use, and a second restore then leaves the text alone.
    heldContents = nullptr;
}
