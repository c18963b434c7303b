// The commands on the runs of a text area's text: the command range (the editor's selection while the
// text is edited, the whole text otherwise), the run the details drawer inspects with its style and kern
// steps, one character attribute set over the text or the editor's selection through one undoable
// setter (the colours, expansion and slant, the text shadow and the body style: plain, outline or
// stroked), kerning over the command range, and single characters changed, inserted and deleted by code.

#include "text/VLDTextRunCommands.h"

#include "text/VLDTextArea.h"

#include "foundation/VLDDeferredPanelSync.h"
#include "model/VLDHighlightRange.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/Sound.h"
#include "text/TextCommandHooks.h"
#include "text/TextEditingHooks.h"
#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDEditTextView.h"
#include "text/VLDFontExt.h"
#include "text/VLDTextStyle.h"

#include "foundation/VLDLocalization.h"
#include "model/GraphicController.h"
#include "model/GraphicDetailsDrawer.h"
#include "model/GraphicView.h"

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
using platform::Font;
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

// Stands in as the body colour when textBodyBorderStyleAction turns on the Stroke style over text
// that has no foreground colour. The function-local static builds the colour on the first call,
// and later calls share that one object.
const Ref<const Color>& lightGreyTextColor() {
    static const Ref<const Color> color = Color::calibratedRGB(212.0 / 255, 212.0 / 255, 212.0 / 255);
    return color;
}

// The outline colour that the Stroke style adds, and only when the text carries neither a body
// colour nor a stroke colour.
const Ref<const Color>& borderColor() {
    static const Ref<const Color> color = Color::calibratedRGB(110.0 / 255, 110.0 / 255, 200.0 / 255);
    return color;
}

// What textUnderlineColor answers for text with no underline colour and no underline style, so a
// colour control still has something to show. It is not written into the text.
const Ref<const Color>& defaultUnderlineColor() {
    static const Ref<const Color> color = Color::calibratedRGB(220.0 / 255, 120.0 / 255, 120.0 / 255);
    return color;
}

const Ref<const Color>& defaultStrikeColor() {
    static const Ref<const Color> color = Color::calibratedRGB(120.0 / 255, 220.0 / 255, 120.0 / 255);
    return color;
}

// Surrogate values are halves of a UTF-16 pair and no characters by themselves, so isCharacter
// rejects them as input.
bool isSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

// Encodes one code point as UTF-16. Values below 0x10000 take one unit, higher ones a surrogate
// pair: for U+1F600, v is 0xF600, its upper bits 0x3D give 0xD83D and its lower ten bits 0x200
// give 0xDE00. The caller must have passed code through isCharacter, since nothing is checked
// here.
std::u16string utf16Of(char32_t code) {
    if (code < 0x10000)
        return std::u16string(1, static_cast<char16_t>(code));
    const char32_t v = code - 0x10000;
    return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

// The character at offset: one code unit, or the two of a surrogate pair starting there.
Range characterRangeAt(const std::u16string& text, std::size_t offset) {
    // Written as offset + 1 < size rather than offset < size - 1, which would wrap round for an
    // empty string. A high surrogate without its partner, or an offset that lands on the second
    // half of a pair, counts as a single unit.
    if (offset + 1 < text.size() && text[offset] >= 0xD800 && text[offset] <= 0xDBFF &&
        text[offset + 1] >= 0xDC00 && text[offset + 1] <= 0xDFFF)
        return platform::makeRange(offset, 2);
    return platform::makeRange(offset, 1);
}

// Undoes utf16Of for the character at offset: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600. The offset must lie inside the text, because the last line reads it without a check.
char32_t codeAt(const std::u16string& text, std::size_t offset) {
    const Range r = characterRangeAt(text, offset);
    if (r.length == 2)
        return 0x10000 + ((static_cast<char32_t>(text[offset]) - 0xD800) << 10) +
               (static_cast<char32_t>(text[offset + 1]) - 0xDC00);
    return text[offset];
}

// The gate for codes that are to be written into the text: at most 0x10FFFF and not a surrogate.
// Code 0 passes.
bool isCharacter(char32_t code) {
    return code <= kLastCodePoint && !isSurrogate(code);
}

// Takes an immutable snapshot of the whole edited copy, the form in which the commands hand new
// contents to setTextContents.
Ref<const platform::AttributedString> frozen(const MutableAttributedString& text) {
    return text.attributedSubstringFromRange(platform::makeRange(0, text.length()));
}

// The size of runs without a font.
constexpr double kNoFontPointSize = 12;
// A kern set to an exact value is kept only beyond this.
constexpr double kExactNoKern = 0.005;
// The inspected run's highlight and underline.
constexpr double kHighlightAlpha = 0.75;

// Stores the kern, or removes the attribute when its size is at most none, so that text without
// kerning carries no leftover near-zero value. With kExactNoKern, 0.004 and -0.005 remove it while
// 0.01 is stored. The caller picks the threshold: the exact setters use the small one, the
// stepping commands kTextAreaCommandRangeNoKern.
void setKern(TextAttributes& attributes, double kern, double none) {
    if (std::fabs(kern) <= none)
        attributes.remove(platform::kKernAttributeName);
    else
        attributes.set(platform::kKernAttributeName, platform::AttributeValue(kern));
}

} // namespace

VLDTextRunCommands::VLDTextRunCommands() = default;
VLDTextRunCommands::~VLDTextRunCommands() = default;

// VLDTextArea is the one class built on this.
VLDTextArea& VLDTextRunCommands::textArea() {
    // The cast is unchecked, so it holds only while the object really is a VLDTextArea. It must
    // not be used from this class's constructor or destructor, when the derived part does not
    // exist.
    return static_cast<VLDTextArea&>(*this);
}

const VLDTextArea& VLDTextRunCommands::textArea() const {
    return static_cast<const VLDTextArea&>(*this);
}

// For commands that need a font to start from: a run without one is measured and resized from
// fallbackRunFont instead of being skipped.
Ref<const Font> VLDTextRunCommands::fontOrFallback(const TextAttributes& attributes) {
    const Ref<const Font> font = attributes.font();
    return font ? font : fallbackRunFont();
}

Ref<const platform::AttributedString>
VLDTextRunCommands::frozenRangeText(const MutableAttributedString& text) {
    return text.attributedSubstringFromRange(platform::makeRange(0, text.length()));
}

void VLDTextRunCommands::copyInspectionFrom(const VLDTextRunCommands& other) {
    // The highlight is copied, not shared, because highlightInspectingRange and
    // clearInspectingRangeHighlight change the object in place and would otherwise alter the other
    // area's highlight too. A missing highlight stays missing. The run index needs no check
    // against this text, since inspectingRange brings it into range when it is next used.
    inspectingHighlight = other.inspectingHighlight
                              ? platform::refCast<VLDHighlightRange>(other.inspectingHighlight->copy())
                              : nullptr;
    inspectingRun = other.inspectingRun;
}

// Null is a valid value here: the methods that read the highlight test for it, and
// highlightInspectingRange makes a new one when it is needed.
void VLDTextRunCommands::setInspectingHighlightRange(Ref<VLDHighlightRange> value) {
    inspectingHighlight = std::move(value);
}

// ---- The setter and its query

void VLDTextRunCommands::setWithUndoObject(const std::optional<AttributeValue>& value, std::string_view key) {
    // Sets one attribute, or removes it when value is empty, and leaves the other attributes of
    // each run as they are. A caret changes only what will be typed next, a selection only the
    // selected text, and without an editor the whole text is changed.
    VLDTextArea& area = textArea();
    VLDEditTextView* edit = area.editTextView();
    // The caret has to be handled before the range is taken, because analyzeRange answers the
    // whole text for an empty selection and the attribute would then be spread over all of it.
    if (edit && area.editorSelection().length == 0) {
        TextAttributes typing = edit->typingAttributes();
        typing.remove(key);
        if (value)
            typing.set(key, *value);
        edit->setTypingAttributes(std::move(typing));
        return;
    }
    const Range range = edit ? area.editorSelection() : area.analyzeRange();
    // The new attributes go into a copy while the runs are read from the current contents, so the
    // walk is not disturbed by its own edits. The contents are then replaced once, whatever the
    // number of runs.
    const Ref<MutableAttributedString> edited = area.contents->mutableCopy();
    for (const VLDAttributeRun& run : area.attributeRangesCoveringRange(range)) {
        // Starting from the run's own attributes keeps its font, colours and the rest, since
        // setAttributes replaces the full set over the range. Writing one set over the whole range
        // would level the runs.
        TextAttributes attributes = run.attributes;
        attributes.remove(key);
        if (value)
            attributes.set(key, *value);
        edited->setAttributes(attributes, run.range);
    }
    area.setTextContents(frozen(*edited));
}

// Looks only at the start of the command range: the typing attributes at a caret, the first
// selected character, or the first character of text that is not being edited. Empty text without
// an editor gives no value. A difference further along is not noticed here; loadNumericAttribute
// finds those.
std::optional<AttributeValue> VLDTextRunCommands::analyzeAttribute(std::string_view key) const {
    const VLDTextArea& area = textArea();
    const AttributeValue* found = nullptr;
    if (const VLDEditTextView* edit = area.editTextView()) {
        const Range selection = area.editorSelection();
        found = selection.length == 0 ? edit->typingAttributes().find(key)
                                      : area.contents->attributeAtIndex(key, selection.location);
    } else if (area.contents->length() > 0) {
        found = area.contents->attributeAtIndex(key, 0);
    }
    // The value is copied out, so the caller does not hold a pointer into attributes that a later
    // edit may replace.
    return found ? std::optional<AttributeValue>(*found) : std::nullopt;
}

void VLDTextRunCommands::loadNumericAttribute(std::string_view key, double* value, bool* isMultiple) const {
    const VLDTextArea& area = textArea();
    const std::vector<VLDAttributeRun> runs = area.attributeRangesCoveringRange(area.analyzeRange());
    // With no runs, as in empty text, the outputs are left untouched, so callers must give them
    // starting values. The callers here begin with 0 and false.
    if (runs.empty())
        return;
    const double first = runs.front().attributes.number(key);
    bool differs = false;
    // Each run is compared with the first one, not with its neighbour, so a slow drift is still
    // found. Values of 0.100 and 0.104 show as one value, while 0.100 and 0.110 count as multiple.
    for (const VLDAttributeRun& run : runs)
        differs = differs || std::fabs(run.attributes.number(key) - first) > kSameNumber;
    if (value)
        *value = first;
    if (isMultiple)
        *isMultiple = differs;
}

void VLDTextRunCommands::loadNumericAttribute(std::string_view key, platform::TextField& text,
                                              platform::Slider& slider) const {
    double value = 0;
    bool multiple = false;
    loadNumericAttribute(key, &value, &multiple);
    text.setDoubleValue(value);
    slider.setDoubleValue(value);
    // The field shows the first run's number even when the runs differ; its colour is then the
    // only sign of that. Black has to be set again in the other case, or the mark from an earlier
    // load would remain.
    text.setTextColor(multiple ? multipleValueColor() : Color::black());
}

void VLDTextRunCommands::loadTextExpand(platform::TextField& text, platform::Slider& slider) const {
    loadNumericAttribute(platform::kExpansionAttributeName, text, slider);
}

void VLDTextRunCommands::loadTextOblique(platform::TextField& text, platform::Slider& slider) const {
    loadNumericAttribute(platform::kObliquenessAttributeName, text, slider);
}

void VLDTextRunCommands::textExpandWithUndoAction(double value) {
    VLDTextArea& area = textArea();
    // NaN or infinity is refused here, before it can be stored in the text, where later
    // comparisons and sums would pick it up.
    if (!std::isfinite(value))
        return;
    setWithUndoObject(AttributeValue(value), platform::kExpansionAttributeName);
    nameUndoAction(area, "Change Text Expand");
}

void VLDTextRunCommands::textObliqueWithUndoAction(double value) {
    VLDTextArea& area = textArea();
    if (!std::isfinite(value))
        return;
    setWithUndoObject(AttributeValue(value), platform::kObliquenessAttributeName);
    nameUndoAction(area, "Change Text Oblique");
}

void VLDTextRunCommands::textShadowCheckBoxAction(const Ref<const platform::Shadow>& shadow) {
    VLDTextArea& area = textArea();
    // The text itself holds the state of the check box: a shadow at the start of the command range
    // means the click removes it from the whole range, otherwise the given shadow is set over the
    // range. In a selection whose first run has a shadow and whose second has none, the click
    // therefore clears both.
    if (analyzeAttribute(platform::kShadowAttributeName))
        setWithUndoObject(std::nullopt, platform::kShadowAttributeName);
    else if (shadow)
        setWithUndoObject(AttributeValue(shadow), platform::kShadowAttributeName);
    nameUndoAction(area, "Text Shadow");
}

// Replaces the shadow without toggling, for a shadow whose settings have changed. Null leaves the
// text alone instead of removing the shadow, and no undo name is set here.
void VLDTextRunCommands::updateTextWithShadow(const Ref<const platform::Shadow>& shadow) {
    if (shadow)
        setWithUndoObject(AttributeValue(shadow), platform::kShadowAttributeName);
}

// ---- The body style

std::vector<std::string> VLDTextRunCommands::bodyBorderStyleTitles() {
    // The order is fixed: each position is the style number that bodyBorderStyle returns and the
    // popup index that setBodyBorderStylePopup selects. The action with a title compares against
    // the same localized strings.
    return {localizedAppString("Normal"), localizedAppString("Outline"), localizedAppString("Stroke")};
}

std::size_t VLDTextRunCommands::bodyBorderStyle(double* width, bool* isMultiple) const {
    double stroke = 0;
    bool multiple = false;
    loadNumericAttribute(platform::kStrokeWidthAttributeName, &stroke, &multiple);
    if (width)
        *width = std::fabs(stroke);
    if (isMultiple)
        *isMultiple = multiple;
    // The sign of the stroke width carries the style and its size the width: 0 is Normal, 2.5 is
    // Outline and -2.5 is Stroke, the last two both reporting a width of 2.5. Over mixed text the
    // answer is that of the first run.
    return stroke == 0 ? 0 : stroke > 0 ? 1 : 2;
}

void VLDTextRunCommands::textBodyBorderStyleAction(const std::string& title) {
    VLDTextArea& area = textArea();
    if (area.contents->length() == 0)
        return;
    const Range start = area.analyzeRange();
    const AttributeValue* width =
        area.contents->attributeAtIndex(platform::kStrokeWidthAttributeName, start.location);
    const std::vector<std::string> titles = bodyBorderStyleTitles();
    std::optional<double> stroke;
    // Normal removes the attribute and with it the width, so the width is first kept in
    // area.strokeWidth. Going from -3 to Normal and on to Outline brings back 3, and Stroke would
    // bring back -3.
    if (title == titles[0]) {
        if (width)
            area.strokeWidth = width->number();
    } else if (title == titles[1]) {
        stroke = std::fabs(width ? width->number() : area.strokeWidth);
    } else {
        const platform::TextAttributes& at = area.contents->attributesAtIndex(start.location);
        // Stroke shows a filled body with a border, so missing colours are supplied first. With
        // neither colour both are set, with only a stroke colour the body colour is added, and a
        // text that already has a body colour keeps its colours unchanged.
        const bool fill = at.contains(platform::kForegroundColorAttributeName);
        if (!fill && !at.contains(platform::kStrokeColorAttributeName)) {
            setWithUndoObject(AttributeValue(lightGreyTextColor()), platform::kForegroundColorAttributeName);
            setWithUndoObject(AttributeValue(borderColor()), platform::kStrokeColorAttributeName);
        } else if (!fill) {
            setWithUndoObject(AttributeValue(lightGreyTextColor()), platform::kForegroundColorAttributeName);
        }
        stroke = -std::fabs(width ? width->number() : area.strokeWidth);
    }
    // An empty stroke, left so by Normal, removes the attribute instead of storing 0.
    setWithUndoObject(stroke ? std::optional<AttributeValue>(AttributeValue(*stroke)) : std::nullopt,
                      platform::kStrokeWidthAttributeName);
    nameUndoAction(area, "Change Text Body");
    // Posted last, so that listeners read the finished text, including colours that Stroke may
    // have just added. Without a document the notification carries a null object.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        kColorSpaceChange, area.graphicDocument() ? area.graphicDocument()->documentObject() : nullptr);
}

void VLDTextRunCommands::buildBodyBorderStylePopup(platform::PopUpButton& popup) {
    popup.removeAllItems();
    for (std::string& title : bodyBorderStyleTitles())
        popup.addItemWithTitle(std::move(title));
}

bool VLDTextRunCommands::setBodyBorderStylePopup(platform::PopUpButton& popup, platform::TextField& widthText,
                                                 platform::Slider& slider) const {
    double width = 0;
    bool multiple = false;
    const std::size_t style = bodyBorderStyle(&width, &multiple);
    // Style numbers double as item positions, so the popup must have been filled by
    // buildBodyBorderStylePopup or in the same order.
    popup.selectItemAtIndex(style);
    // An earlier call may have put the icon for multiple values on a different item, so the images
    // of all items are cleared before the selected one is marked.
    for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
        popup.itemAtIndex(i)->setImage(nullptr);
    widthText.setDoubleValue(width);
    slider.setDoubleValue(width);
    if (multiple)
        if (platform::MenuItem* selected = popup.selectedItem())
            selected->setImage(multipleMenuIcon());
    widthText.setTextColor(multiple ? multipleValueColor() : Color::black());
    // True means the Normal style, where there is no stroke width to speak of.
    return style == 0;
}

void VLDTextRunCommands::textBodyBorderStyleAction(const platform::PopUpButton& popup) {
    if (popup.selectedItem())
        textBodyBorderStyleAction(popup.titleOfSelectedItem());
}

Ref<platform::Image> VLDTextRunCommands::multipleMenuIcon() {
    // Three dots across a small square, made once.
    static const Ref<platform::Image> icon = [] {
        constexpr int kSide = 12;
        const Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
            kSide, kSide, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 4 * kSide);
        if (!bitmap)
            return Ref<platform::Image>();
        const unsigned dot[4] = {90, 90, 90, 255};
        // Each dot is two pixels wide and two high: columns 2-3, 5-6 and 8-9 on rows 5 and 6 of
        // the 12 by 12 square. If the bitmap cannot be made, the null result is kept as well and
        // items simply get no image.
        for (int x : {2, 5, 8})
            for (int dx = 0; dx < 2; ++dx)
                for (int y = 5; y < 7; ++y)
                    bitmap->setPixel(dot, x + dx, y);
        return platform::Image::imageWithBitmapImageRep(bitmap);
    }();
    return icon;
}

void VLDTextRunCommands::textStrokeWidthAction(double width) {
    VLDTextArea& area = textArea();
    if (!std::isfinite(width))
        return;
    setWithUndoObject(AttributeValue(width), platform::kStrokeWidthAttributeName);
    nameUndoAction(area, "Change Text Stroke");
}

// ---- Colours

void VLDTextRunCommands::setColorWithUndo(const Ref<const Color>& color, std::string_view key,
                                          std::string_view action) {
    // A null colour means no change, not removal, so neither the text nor the undo name is touched
    // and no notification goes out.
    if (!color)
        return;
    VLDTextArea& area = textArea();
    setWithUndoObject(AttributeValue(color), key);
    nameUndoAction(area, action);
    // The colour is already in the text when this is posted, so listeners that read it back find
    // the new one.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        kColorSpaceChange, area.graphicDocument() ? area.graphicDocument()->documentObject() : nullptr);
}

void VLDTextRunCommands::textBorderColorAction(const Ref<const Color>& color) {
    setColorWithUndo(color, platform::kStrokeColorAttributeName, "Change Text Border Color");
}

void VLDTextRunCommands::changeUnderlineColorWithUndo(const Ref<const Color>& color) {
    setColorWithUndo(color, platform::kUnderlineColorAttributeName, "Change Underline Color");
}

void VLDTextRunCommands::changeStrikeThruColorWithUndo(const Ref<const Color>& color) {
    setColorWithUndo(color, platform::kStrikethroughColorAttributeName, "Change Strike Color");
}

// The end of the fallback chain: textBorderColor, textUnderlineColor and textStrikeColor come here
// when they have no colour of their own, and this answers black when the text has none. None of
// them returns null.
Ref<const Color> VLDTextRunCommands::textBodyColor() const {
    const std::optional<AttributeValue> found = analyzeAttribute(platform::kForegroundColorAttributeName);
    const Ref<const Color> color = found ? found->color() : nullptr;
    return color ? color : Color::black();
}

Ref<const Color> VLDTextRunCommands::textBorderColor() const {
    const std::optional<AttributeValue> found = analyzeAttribute(platform::kStrokeColorAttributeName);
    const Ref<const Color> color = found ? found->color() : nullptr;
    return color ? color : textBodyColor();
}

Ref<const Color> VLDTextRunCommands::textUnderlineColor() const {
    if (const std::optional<AttributeValue> found = analyzeAttribute(platform::kUnderlineColorAttributeName))
        if (Ref<const Color> color = found->color())
            return color;
    // An underline without its own colour is reported in the colour of the text body. The fixed
    // default is left for text that has no underline style at all.
    if (analyzeAttribute(platform::kUnderlineStyleAttributeName))
        return textBodyColor();
    return defaultUnderlineColor();
}

Ref<const Color> VLDTextRunCommands::textStrikeColor() const {
    if (const std::optional<AttributeValue> found =
            analyzeAttribute(platform::kStrikethroughColorAttributeName))
        if (Ref<const Color> color = found->color())
            return color;
    if (analyzeAttribute(platform::kStrikethroughStyleAttributeName))
        return textBodyColor();
    return defaultStrikeColor();
}

// ---- Characters by code

std::uint32_t VLDTextRunCommands::parseNewUnicodeString(std::string_view text) {
    std::size_t i = 0;
    // Skips a prefix and leading zeros in one pass, so "0x0041", "0041" and "41" all start at the
    // 4. A text made up of nothing but these characters gives 0.
    while (i < text.size() && (text[i] == '0' || text[i] == 'x' || text[i] == 'X'))
        ++i;
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A zero inside the number matches none of the branches and keeps this starting value, so
        // "1F600" is read correctly. Other unknown characters also count as a zero digit, which is
        // why validUnicodeString checks the digits before calling.
        std::uint32_t digit = 0;
        if (c >= '1' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        value = value * 16 + digit;
    }
    return value;
}

// Turns typed hex into a code point or gives nothing. "0x41" and "41" give U+0041; "0x" alone,
// "4G", "D800" and "110000" are refused, for being empty, not hex, a surrogate and beyond the last
// code point.
std::optional<char32_t> VLDTextRunCommands::validUnicodeString(std::string_view text) {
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

Range VLDTextRunCommands::recordEditingSelectRange() const {
    const VLDTextArea& area = textArea();
    // The pair of kNotFound and length 0 tells the caller that nothing was being edited, which a
    // plain empty range could not, since that is also a caret at the start.
    if (area.graphicDocument() && area.isBeingEdited())
        return area.editorSelection();
    return platform::makeRange(platform::kNotFound, 0);
}

void VLDTextRunCommands::restoreEditingSelectRange(Range range) {
    VLDTextArea& area = textArea();
    if (area.graphicDocument())
        if (VLDEditTextView* edit = area.editTextView())
            edit->callSetSelectedRange(range);
}

namespace {

// The edited text shows the new contents with range selected.
void showInEditor(VLDTextArea& area, Range selected) {
    // Does nothing when the text is not being edited. The string has to be replaced before the
    // selection is set, because the range is counted in the new text and may not fit the old one.
    if (VLDEditTextView* edit = area.editTextView()) {
        edit->textStorage()->setAttributedString(*area.vldContents());
        edit->callSetSelectedRange(selected);
    }
}

} // namespace

// Replaces the whole character at offset, which may be one or two units, and keeps its attributes.
// The oldChar argument is not compared with the text; it serves only the undo step, so the caller
// must pass the character that is really there, as changeCharacterWithIndex does with codeAt.
void VLDTextRunCommands::changeCharacterAtOffset(std::size_t offset, char32_t newChar, char32_t oldChar) {
    VLDTextArea& area = textArea();
    if (offset >= area.contents->length() || !isCharacter(newChar))
        return;
    const Ref<MutableAttributedString> edited = area.contents->mutableCopy();
    const Range old = characterRangeAt(edited->string(), offset);
    const TextAttributes attributes = edited->attributesAtIndex(offset);
    const std::u16string replacement = utf16Of(newChar);
    edited->replaceCharactersInRange(old, platform::AttributedString(replacement, attributes));
    area.setVLDContentsWithMutableAttributedString(*edited);
    // Undo runs the same method with the two characters swapped, which registers the reverse again
    // and so gives redo. The offset stays valid although lengths may differ: replacing A at 3 by
    // U+1F600 adds a unit, and undo finds the pair starting at 3 and puts one unit back. The
    // graphic comes in as an argument, so no pointer to the area is captured.
    area.registerUndo([offset, newChar, oldChar](VLDGraphic& graphic) {
        static_cast<VLDTextArea&>(graphic).changeCharacterAtOffset(offset, oldChar, newChar);
    });
    nameUndoAction(area, "Change Unicode Character");
    // The selection spans the units just written, two for a character above U+FFFF, so that a pair
    // is never selected by half.
    showInEditor(area, platform::makeRange(offset, replacement.size()));
    if (GraphicView* view = area.graphicView())
        view->invalidateGraphic(area);
}

void VLDTextRunCommands::insertCharacterAtOffset(std::size_t offset, char32_t code,
                                                 const TextAttributes& attributes) {
    VLDTextArea& area = textArea();
    // Past the end nothing is written: the text has no place there.
    if (offset > area.contents->length() || !isCharacter(code))
        return;
    const Ref<MutableAttributedString> edited = area.contents->mutableCopy();
    const std::u16string inserted = utf16Of(code);
    // An offset equal to the length is allowed and appends. The attributes come from the caller,
    // because at the end of the text, or in an empty one, there is no character there to take them
    // from.
    edited->insertAttributedString(platform::AttributedString(inserted, attributes), offset);
    area.setVLDContentsWithMutableAttributedString(*edited);
    showInEditor(area, platform::makeRange(offset, inserted.size()));
    // Insert and delete are each other's undo. Only the offset is needed here, since
    // deleteCharacterAtOffset reads the character and its attributes from the text before removing
    // them.
    area.registerUndo([offset](VLDGraphic& graphic) {
        static_cast<VLDTextArea&>(graphic).deleteCharacterAtOffset(offset);
    });
    nameUndoAction(area, "Insert Unicode Character");
}

void VLDTextRunCommands::deleteCharacterAtOffset(std::size_t offset) {
    VLDTextArea& area = textArea();
    if (offset >= area.contents->length())
        return;
    const Ref<MutableAttributedString> edited = area.contents->mutableCopy();
    // Character and attributes must be read before the deletion, as the undo step needs both to
    // put the same character back. A surrogate pair is read as one code and removed as one range.
    const char32_t code = codeAt(edited->string(), offset);
    const TextAttributes attributes = edited->attributesAtIndex(offset);
    edited->deleteCharactersInRange(characterRangeAt(edited->string(), offset));
    area.setVLDContentsWithMutableAttributedString(*edited);
    area.registerUndo([offset, code, attributes](VLDGraphic& graphic) {
        static_cast<VLDTextArea&>(graphic).insertCharacterAtOffset(offset, code, attributes);
    });
    nameUndoAction(area, "Delete Unicode Character");
}

void VLDTextRunCommands::changeCharacterWithIndex(std::size_t index, std::string_view hexText,
                                                  const TextAttributes* attributes) {
    if (const std::optional<char32_t> code = validUnicodeString(hexText))
        changeCharacterWithIndex(index, *code, attributes);
}

void VLDTextRunCommands::changeCharacterWithIndex(std::size_t index, char32_t code,
                                                  const TextAttributes* attributes) {
    VLDTextArea& area = textArea();
    // The attributes argument is only tested for null, as a sign that a character is being
    // inspected; the new character takes the attributes already stored at the index.
    if (!attributes || index >= area.contents->length())
        return;
    changeCharacterAtOffset(index, code, codeAt(area.contents->string(), index));
}

void VLDTextRunCommands::insertCharacterWithIndex(std::size_t index, std::string_view hexText,
                                                  const TextAttributes& attributes) {
    if (const std::optional<char32_t> code = validUnicodeString(hexText))
        insertCharacterAtOffset(index, *code, attributes);
}

// ---- Shadows around a bitmap export

// ---- The command range

Range VLDTextRunCommands::editorSelection() const {
    const VLDTextArea& area = textArea();
    const VLDEditTextView* edit = area.editTextView();
    // The selection is limited to the length of the contents. Without an editor the answer is also
    // an empty range, so length 0 alone does not prove a caret: callers test for the editor as
    // well.
    return edit ? edit->selectRangeWithLimit(area.contents->length()) : platform::makeRange(0, 0);
}

// The selection if it holds anything, otherwise the whole text, even when a caret stands in it.
// Commands that should act on the caret alone must check for it themselves, as setWithUndoObject
// and allRangesDeltaKern do.
Range VLDTextRunCommands::analyzeRange() const {
    const VLDTextArea& area = textArea();
    if (area.isBeingEdited()) {
        const Range selection = editorSelection();
        if (selection.length > 0)
            return selection;
    }
    return platform::makeRange(0, area.contents->length());
}

bool VLDTextRunCommands::editedWithCaret() const {
    const VLDTextArea& area = textArea();
    return area.isBeingEdited() && editorSelection().length == 0;
}

std::vector<VLDAttributeRun> VLDTextRunCommands::attributeRangesCoveringRange(Range range) const {
    const VLDTextArea& area = textArea();
    if (range.length == 0 || range.location >= area.contents->length())
        return {};
    // Cuts a range that reaches past the end: {8, 5} in a text of 10 becomes {8, 2}. The
    // subtraction cannot wrap, since the location was checked to lie before the end.
    range.length = std::min(range.length, area.contents->length() - range.location);
    return attributeRunsInRange(*area.contents, range);
}

std::vector<std::string> VLDTextRunCommands::fontFamiliesContained() const {
    const VLDTextArea& area = textArea();
    std::vector<std::string> families;
    if (const VLDEditTextView* edit = area.editTextView(); edit && editorSelection().length == 0) {
        if (const Ref<const Font> font = edit->typingAttributes().font())
            families.push_back(font->familyName());
        return families;
    }
    // Gives one entry for each run that has a font, in text order, so a family used in several
    // runs appears several times. Runs without a font add nothing.
    for (const VLDAttributeRun& run : attributeRangesCoveringRange(analyzeRange()))
        if (const Ref<const Font> font = run.attributes.font())
            families.push_back(font->familyName());
    return families;
}

// ---- The inspected run and character

std::optional<TextAttributes> VLDTextRunCommands::inspectingRange(Range* range) {
    VLDTextArea& area = textArea();
    Range found = platform::makeRange(0, 0);
    std::optional<TextAttributes> answer;
    const VLDEditTextView* edit = area.editTextView();
    if (edit) {
        // During editing the selection decides what is inspected, and the stored run index is
        // neither used nor changed. A caret gives the typing attributes with an empty range, which
        // setInspectedAttributes later refuses.
        found = area.editorSelection();
        answer = found.length > 0 && area.contents->length() > 0
                     ? area.contents->attributesAtIndex(found.location)
                     : edit->typingAttributes();
    } else if (area.contents->length() > 0) {
        const std::vector<VLDAttributeRun> runs =
            attributeRunsInRange(*area.contents, platform::makeRange(0, area.contents->length()));
        const auto last = static_cast<std::int64_t>(runs.size()) - 1;
        // The index may be left over from a text with more runs, so it is corrected and stored
        // here. With three runs, 7 and -1 both become 2, the last run. Non-empty contents have at
        // least one run, so the lookup below is valid.
        if (inspectingRun > last || inspectingRun < 0)
            inspectingRun = last;
        found = runs[static_cast<std::size_t>(inspectingRun)].range;
        answer = runs[static_cast<std::size_t>(inspectingRun)].attributes;
    }
    if (range)
        *range = found;
    return answer;
}

std::optional<TextAttributes> VLDTextRunCommands::inspectingCharRange(Range* range) {
    VLDTextArea& area = textArea();
    const std::size_t length = area.contents->length();
    Range found = platform::makeRange(0, 0);
    std::optional<TextAttributes> answer;
    if (length > 0) {
        // The stored index is brought into the current text before use: not found becomes 0, and
        // 12 in a text of 5 becomes 4. At a caret the answer is the typing attributes with an
        // empty range, but the index is corrected all the same.
        if (inspectingChar == platform::kNotFound)
            inspectingChar = 0;
        if (inspectingChar >= length)
            inspectingChar = length - 1;
        const VLDEditTextView* edit = area.editTextView();
        if (edit && area.editorSelection().length == 0) {
            found = platform::makeRange(area.editorSelection().location, 0);
            answer = edit->typingAttributes();
        } else {
            found = platform::makeRange(inspectingChar, 1);
            answer = area.contents->attributesAtIndex(inspectingChar);
        }
    }
    if (range)
        *range = found;
    return answer;
}

Ref<const Font> VLDTextRunCommands::inspectingFont() {
    const std::optional<TextAttributes> attributes = inspectingRange(nullptr);
    return attributes ? attributes->font() : nullptr;
}

double VLDTextRunCommands::inspectingFontPointSize() {
    const Ref<const Font> font = inspectingFont();
    return font ? font->pointSize() : 0;
}

Range VLDTextRunCommands::charAllowedRange() const {
    const VLDTextArea& area = textArea();
    const std::size_t length = area.contents->length();
    const Range whole = platform::makeRange(0, length);
    if (!area.isBeingEdited())
        return whole;
    const Range selection = area.editorSelection();
    if (selection.length == 1) {
        const std::size_t at = selection.location;
        if (length < 2)
            return platform::makeRange(at, 1);
        if (at == 0)
            return platform::makeRange(0, 2);
        return platform::makeRange(at - 1, at + 2 < length ? 3 : 2);
    }
    // A longer selection confines the inspected character to itself, while a caret leaves the
    // whole text open.
    return selection.length > 1 ? selection : whole;
}

void VLDTextRunCommands::updateInspectingCharIndex(std::size_t index) {
    VLDTextArea& area = textArea();
    if (VLDEditTextView* edit = area.editTextView()) {
        const Range selection = area.editorSelection();
        // Keeps the selection's length, so a caret stays a caret and one selected character stays
        // one. A selection of two or more is left alone, because the index then moves within it.
        if (selection.length < 2)
            edit->callSetSelectedRange(platform::makeRange(index, selection.length));
    }
    // Stored after the selection has moved: editingTextViewSelectionChanged sets the same field
    // from the selection, and this assignment has the last word.
    inspectingChar = index;
}

std::size_t VLDTextRunCommands::nRangesVLDText() const {
    const VLDTextArea& area = textArea();
    // Uses the selection itself and not analyzeRange, so a caret counts as no runs instead of the
    // runs of the whole text.
    const Range range =
        area.isBeingEdited() ? area.editorSelection() : platform::makeRange(0, area.contents->length());
    return area.attributeRangesCoveringRange(range).size();
}

void VLDTextRunCommands::highlightInspectingRange(Range range, bool underline) {
    VLDTextArea& area = textArea();
    static const Ref<const platform::Color> highlight =
        platform::Color::calibratedRGB(180.0 / 255, 180.0 / 255, 150.0 / 255, kHighlightAlpha);
    static const Ref<const platform::Color> underlineColor =
        platform::Color::calibratedRGB(90.0 / 255, 90.0 / 255, 70.0 / 255, 1);
    if (!inspectingHighlight)
        inspectingHighlight = platform::make<VLDHighlightRange>();
    // Marking the whole text would single out nothing, so the highlight is switched off by a
    // location of kNotFound. changeInspectingTextSize relies on this and takes such a highlight to
    // mean the whole text.
    if (range.location == 0 && range.length == area.contents->length()) {
        inspectingHighlight->setRange(platform::makeRange(platform::kNotFound, 0));
    } else {
        inspectingHighlight->setRange(range);
        inspectingHighlight->setHighlightColor(highlight);
        inspectingHighlight->setUnderlineColor(underline ? underlineColor : nullptr);
    }
    if (GraphicView* view = area.graphicView())
        view->invalidateGraphic(area);
}

void VLDTextRunCommands::clearInspectingRangeHighlight() {
    VLDTextArea& area = textArea();
    // The object is kept and only its range is switched off, so it can be used again. The redraw
    // is requested in either case, and the inspected flag drops back to false.
    if (inspectingHighlight)
        inspectingHighlight->setRange(platform::makeRange(platform::kNotFound, 0));
    if (GraphicView* view = area.graphicView())
        view->invalidateGraphic(area);
    inspected = false;
}

void VLDTextRunCommands::editingTextViewSelectionChanged() {
    VLDTextArea& area = textArea();
    const VLDEditTextView* edit = area.editTextView();
    if (!edit)
        return;
    // A new selection makes the previous inspection out of date. The inspected character follows
    // the start of the selection, so the character controls continue from there.
    inspected = false;
    inspectingChar = area.editorSelection().location;
    if (area.showTabs)
        if (GraphicView* view = area.graphicView())
            view->invalidateGraphic(area);
    // The panels are put in a queue instead of being updated here, since the selection can change
    // many times in a row while the user drags or types. Hooks, panel, controller and drawer may
    // each be missing, and a drawer that is not open is passed over.
    if (const TextCommandHooks* hooks = textCommandHooks())
        if (VLDDeferredSyncTarget* tabPanel = hooks->visibleTabPanel())
            enqueueDeferredPanelSync(tabPanel, kSyncPanel);
    if (GraphicController* controller = area.graphicController())
        if (GraphicDetailsDrawer* drawer = controller->graphicDetailsDrawer())
            if (drawer->vldDrawerState() == kDrawerStateOpen)
                enqueueDeferredPanelSync(drawer, kSyncGDetailsDrawer);
    if (area.aside && area.aside->editingHost)
        area.aside->editingHost->prepareMenus();
}

// No attributes at all gives 0, while attributes without a font give 12. The two cases stay apart,
// so 0 can be read as nothing inspected.
double VLDTextRunCommands::pointSizeWithAttributeDictionary(const TextAttributes* attributes) {
    if (!attributes)
        return 0;
    const Ref<const Font> font = attributes->font();
    return font ? font->pointSize() : kNoFontPointSize;
}

double VLDTextRunCommands::kernValueWithAttributeDictionary(const TextAttributes* attributes) {
    return attributes ? attributes->number(platform::kKernAttributeName) : 0;
}

void VLDTextRunCommands::changeInspectingTextSize(double step) {
    VLDTextArea& area = textArea();
    // Requested before the edit, so that the area the text covers now is redrawn even if its
    // bounds change below.
    if (area.graphicDocument())
        if (GraphicView* view = area.graphicView())
            view->invalidateGraphic(area);
    const std::size_t length = area.contents->length();
    Range range = platform::makeRange(0, length);
    // An active highlight narrows the step to the inspected run; without one the range starts as
    // the whole text.
    if (inspectingHighlight && inspectingHighlight->range().location != platform::kNotFound)
        range = inspectingHighlight->range();
    VLDEditTextView* edit = area.editTextView();
    if (range.length > 0 && range.location < length) {
        const Ref<MutableAttributedString> edited = area.contents->mutableCopy();
        Range run;
        // Also fetches the extent of the run at the start of the range. The new size is worked out
        // from that run's font and goes only to the part of the run inside the range.
        const TextAttributes attributes = edited->attributesAtIndex(range.location, &run);
        const Ref<const Font> font = fontOrFallback(attributes);
        const double size = std::clamp(font->pointSize() + step, kSmallestSize, kLargestSize);
        const Ref<const Font> sized = platform::FontManager::convertFontToSize(font, size);
        if (!sized)
            return;
        const Range part = platform::intersectionRange(run, range);
        edited->addAttribute(platform::kFontAttributeName, sized, part);
        area.setTextContents(frozenRangeText(*edited));
        // Only larger type can make the text outgrow its area, so the bounds are looked at only
        // after growth. A size already at kLargestSize is clamped to itself and does not count as
        // growth. In the other cases an open editor just lays its text out again.
        if (size > font->pointSize() && !area.doesTextFit())
            area.adjustBoundsAfterFontChange();
        else if (VLDEditTextView* still = area.editTextView())
            still->invalidateLayout();
    } else if (range.length == 0 && edit) {
        // Reached when there are no characters to resize, as in an empty text under edit. The step
        // goes into the typing attributes, so that the next characters typed take the new size.
        TextAttributes typing = edit->typingAttributes();
        const Ref<const Font> font = fontOrFallback(typing);
        const double size = std::clamp(font->pointSize() + step, kSmallestSize, kLargestSize);
        if (Ref<const Font> sized = platform::FontManager::convertFontToSize(font, size)) {
            typing.set(platform::kFontAttributeName, std::move(sized));
            edit->setTypingAttributes(std::move(typing));
        }
    }
}

void VLDTextRunCommands::biggerTextFontAction() {
    VLDTextArea& area = textArea();
    changeInspectingTextSize(1);
    area.didChange();
    nameUndoAction(area, "Bigger Font");
}

void VLDTextRunCommands::smallerTextFontAction() {
    VLDTextArea& area = textArea();
    changeInspectingTextSize(-1);
    area.didChange();
    nameUndoAction(area, "Smaller Font");
}

void VLDTextRunCommands::changeFontFamilyWithDictionary(const std::string& family,
                                                        const TextAttributes* attributes, Range range) {
    VLDTextArea& area = textArea();
    // The attributes are written over the whole range, so the range must lie fully inside the
    // text; one that runs past the end is refused, not cut.
    if (!attributes || range.length == 0 || platform::maxRange(range) > area.contents->length())
        return;
    const Ref<MutableAttributedString> edited = area.contents->mutableCopy();
    const Ref<const Font> old = attributes->font();
    const Ref<const Font> converted = old ? platform::FontManager::convertFontToFamily(old, family) : nullptr;
    // A family the system lacks answers the font itself: the run stays as it was.
    if (old && converted && converted->familyName() != family && old->isEqual(*converted))
        return;
    // With no font to convert, the font attribute is removed, and the rest of the dictionary is
    // still applied.
    TextAttributes changed = *attributes;
    if (converted)
        changed.set(platform::kFontAttributeName, converted);
    else
        changed.remove(platform::kFontAttributeName);
    bool whole = true;
    if (converted && !VLDFontExt::allCharactersContained(*converted, edited->string(), range)) {
        // A symbol family lacks ordinary letters, so complyText adapts the text to the font and
        // the family is then set over the whole range. For other families the font goes only to
        // the stretches it covers, and the remaining characters keep their old attributes, which
        // is why whole becomes false. Both ways tell the user.
        if (isSymbolOrDingbatFamily(converted->familyName())) {
            VLDFontExt::complyText(converted, *edited, range);
            warnOfUnchangedCharacters(true, family);
        } else {
            for (const Range covered : VLDFontExt::compliantRanges(*converted, edited->string(), range))
                edited->setAttributes(changed, covered);
            warnOfUnchangedCharacters(false, family);
            whole = false;
        }
    }
    if (whole)
        edited->setAttributes(changed, range);
    area.setVLDContentsWithMutableAttributedString(*edited);
    inspected = false;
    if (TextCommandHooks* hooks = textCommandHooks())
        hooks->notifyChangeFont(converted);
}

bool VLDTextRunCommands::setInspectedAttributes(const TextAttributes& attributes, Range range) {
    VLDTextArea& area = textArea();
    // Returns false for an empty range, which is what inspectingRange gives at a caret. The
    // callers name the undo step only on true, so an edit that did not happen does not rename an
    // earlier one.
    if (range.length == 0 || platform::maxRange(range) > area.contents->length())
        return false;
    const Ref<MutableAttributedString> edited = area.contents->mutableCopy();
    edited->setAttributes(attributes, range);
    area.setTextContents(frozenRangeText(*edited));
    return true;
}

void VLDTextRunCommands::toggleInspectedTrait(std::uint64_t trait, std::string_view on,
                                              std::string_view off) {
    VLDTextArea& area = textArea();
    Range range;
    const std::optional<TextAttributes> attributes = inspectingRange(&range);
    const Ref<const Font> font = attributes ? attributes->font() : nullptr;
    const auto mask = static_cast<platform::FontTraitMask>(trait);
    // The trait counts as present only if every bit of the mask is set. The state before the
    // change also picks the undo name, so bold text gets the off name.
    const bool has = font && (font->traits() & mask) == mask;
    const Ref<const Font> changed = !font ? nullptr
                                    : has ? platform::FontManager::convertFontToNotHaveTrait(font, mask)
                                          : platform::FontManager::convertFontToHaveTrait(font, mask);
    // A family without the wanted variant can answer with the same font. The beep then tells the
    // user that nothing changed, and the text and its undo name are left alone. A run without a
    // font ends here too.
    if (!changed || changed->isEqual(*font)) {
        platform::Sound::beep();
        return;
    }
    TextAttributes edited = *attributes;
    edited.set(platform::kFontAttributeName, changed);
    if (setInspectedAttributes(edited, range))
        nameUndoAction(area, has ? off : on);
}

void VLDTextRunCommands::boldTextFontAction() {
    toggleInspectedTrait(platform::kBoldFontMask, "Bold Font", "Unbold Font");
}

void VLDTextRunCommands::italicTextFontAction() {
    toggleInspectedTrait(platform::kItalicFontMask, "Italic Font", "Unitalic Font");
}

void VLDTextRunCommands::underlineTextFontAction() {
    VLDTextArea& area = textArea();
    Range range;
    std::optional<TextAttributes> attributes = inspectingRange(&range);
    if (!attributes)
        return;
    const bool underlined = attributes->number(platform::kUnderlineStyleAttributeName) != 0;
    attributes->set(platform::kUnderlineStyleAttributeName, platform::AttributeValue(underlined ? 0 : 1));
    if (setInspectedAttributes(*attributes, range))
        nameUndoAction(area, underlined ? "Remove Underline" : "Underline");
}

void VLDTextRunCommands::stepInspectedKern(int direction, std::string_view actionName) {
    VLDTextArea& area = textArea();
    Range range;
    std::optional<TextAttributes> attributes = inspectingRange(&range);
    if (!attributes)
        return;
    const double kern = attributes->number(platform::kKernAttributeName);
    // Rounds the kern to the nearest multiple of kKernGrid and then moves one step, so uneven
    // values land on the grid. At 1.4 grid units, floor(1.9) is 1, and loosening gives 2 units
    // while tightening gives 0. The 0 makes setKern remove the attribute.
    const double stepped = (std::floor((kern + kKernGrid / 2) / kKernGrid) + direction) * kKernGrid;
    setKern(*attributes, stepped, kTextAreaCommandRangeNoKern);
    if (setInspectedAttributes(*attributes, range))
        nameUndoAction(area, actionName);
}

void VLDTextRunCommands::tightenTextFontAction() {
    stepInspectedKern(-1, "Tighten Kerning");
}

void VLDTextRunCommands::loosenTextFontAction() {
    stepInspectedKern(1, "Loosen Kerning");
}

void VLDTextRunCommands::allRangesApplyKernNumber(std::optional<double> kern) {
    VLDTextArea& area = textArea();
    // An empty kern removes the attribute, while a number, 0 included, is stored as given without
    // the threshold of setKern. That keeps an explicit 0 distinct from no kerning attribute.
    area.kernRunsOfCommandRange([kern](TextAttributes& attributes) {
        attributes.remove(platform::kKernAttributeName);
        if (kern)
            attributes.set(platform::kKernAttributeName, platform::AttributeValue(*kern));
    });
}

void VLDTextRunCommands::allRangesDeltaKern(double delta) {
    VLDTextArea& area = textArea();
    // A caret has no runs to change, so the typing attributes take the new kern, with their own
    // undo step because the text itself does not change.
    if (VLDEditTextView* edit = area.editTextView(); edit && area.editorSelection().length == 0) {
        const TextAttributes old = edit->typingAttributes();
        TextAttributes typing = old;
        setKern(typing, typing.number(platform::kKernAttributeName) + delta, kTextAreaCommandRangeNoKern);
        swapWithUndoTypingAttributes(typing, old);
        return;
    }
    // The delta is added to each run's own kern, so differences between the runs remain: runs at 1
    // and 3 with a delta of 0.5 become 1.5 and 3.5.
    area.kernRunsOfCommandRange([delta](TextAttributes& attributes) {
        setKern(attributes, attributes.number(platform::kKernAttributeName) + delta,
                kTextAreaCommandRangeNoKern);
    });
}

void VLDTextRunCommands::swapWithUndoTypingAttributes(const TextAttributes& attributes,
                                                      const TextAttributes& oldAttributes) {
    VLDTextArea& area = textArea();
    VLDEditTextView* edit = area.editTextView();
    if (!edit)
        return;
    // Undo calls this method with the two sets exchanged, which registers the opposite swap and so
    // provides redo. If the editor has closed by then, the method returns before registering,
    // since the typing attributes went with it.
    area.registerUndo([attributes, oldAttributes](VLDGraphic& graphic) {
        static_cast<VLDTextArea&>(graphic).swapWithUndoTypingAttributes(oldAttributes, attributes);
    });
    edit->setTypingAttributes(attributes);
}

void VLDTextRunCommands::changeWithUndoKernToValue(double value, Range range) {
    VLDTextArea& area = textArea();
    // An empty range means the editor's selection, and a caret there means the typing attributes.
    // Without an editor there is nothing to fall back on and the call does nothing.
    if (range.length == 0) {
        VLDEditTextView* edit = area.editTextView();
        if (!edit)
            return;
        range = area.editorSelection();
        if (range.length == 0) {
            TextAttributes typing = edit->typingAttributes();
            setKern(typing, value, kExactNoKern);
            edit->setTypingAttributes(std::move(typing));
            return;
        }
    }
    if (range.location >= area.contents->length())
        return;
    const Ref<MutableAttributedString> edited = area.contents->mutableCopy();
    setKernInRange(range.location, range.length, edited.get(), value);
    area.setTextContents(frozenRangeText(*edited));
}

void VLDTextRunCommands::setKernValue(double value, const TextAttributes& attributes, Range range) {
    VLDTextArea& area = textArea();
    if (range.length == 0 || platform::maxRange(range) > area.contents->length())
        return;
    // The given attributes with the new kern replace everything over the range, so they should be
    // those of the run being changed; a range across several runs would be levelled to one style.
    TextAttributes kerned = attributes;
    setKern(kerned, value, kExactNoKern);
    const Ref<MutableAttributedString> edited = area.contents->mutableCopy();
    edited->setAttributes(kerned, range);
    area.setTextContents(frozenRangeText(*edited));
    // Must follow setTextContents, because the kern changes the width of the text and the bounds
    // have to be fitted to the new contents.
    area.adjustBoundsAfterFontChange();
}

bool VLDTextRunCommands::anyInspectingHighlights() const {
    if (!inspectingHighlight)
        return false;
    // Both ways of being off are tested: a location of kNotFound, set when the highlight is
    // cleared or covers the whole text, and a range without length.
    const platform::Range r = inspectingHighlight->range();
    return r.location != platform::kNotFound && r.length != 0;
}
