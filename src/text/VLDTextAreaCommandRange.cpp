// Where the text commands of a text area act: the editor's selection while the text is edited (the typing
// attributes at a caret), the whole text otherwise, or the one run the details drawer inspects. Also the
// fit of the text in its box and the box's growth after a font change, kerning on these ranges, and the
// overlines kept in step with typing.

#include "text/VLDTextArea.h"

#include "text/TextCommandHooks.h"
#include "text/TextEditingHooks.h"
#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDEditTextView.h"
#include "text/VLDFontExt.h"
#include "text/VLDTextStyle.h"

#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicHooks.h"
#include "model/VLDHighlightRange.h"

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/Sound.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::Font;
using platform::MutableAttributedString;
using platform::Range;
using platform::Rect;
using platform::Ref;
using platform::Size;
using platform::TextAttributes;

namespace {

// Sizes a text may take.
constexpr double kSmallestSize = 1;
constexpr double kLargestSize = 1000;
// The size of runs without a font.
constexpr double kNoFontPointSize = 12;
// The kern grid of the inspected run's tighten and loosen, in points, and the kern that counts as none.
constexpr double kKernGrid = 0.125;
constexpr double kTextAreaCommandRangeNoKern = 0.0005;
// A kern set to an exact value is kept only beyond this.
constexpr double kExactNoKern = 0.005;
// The inspected run's highlight and underline.
constexpr double kHighlightAlpha = 0.75;

Ref<const Font> fontOrFallback(const TextAttributes& attributes) {
    const Ref<const Font> font = attributes.font();
    return font ? font : fallbackRunFont();
}

Ref<const platform::AttributedString> frozenRangeText(const MutableAttributedString& text) {
    return text.attributedSubstringFromRange(platform::makeRange(0, text.length()));
}

void setKern(TextAttributes& attributes, double kern, double none) {
    if (std::fabs(kern) <= none)
        attributes.remove(platform::kKernAttributeName);
    else
        attributes.set(platform::kKernAttributeName, platform::AttributeValue(kern));
}

// Overlines as given, one entry each: ranges that only touch stay apart.
Ref<VLDRangeArray> rangeArrayOf(const std::vector<Range>& ranges) {
    const Ref<VLDRangeArray> list = platform::make<VLDRangeArray>();
    for (const Range r : ranges) {
        VLDRangeArray one;
        one.addVLDRange(VLDRange(r));
        list->addObjectsFromRangeArray(one);
    }
    return list;
}

} // namespace

double kerningStep() {
    return kKernGrid;
}

void nameUndoAction(const VLDGraphic& graphic, std::string_view name) {
    if (GraphicDocument* document = graphic.graphicDocument())
        if (platform::UndoManager* undo = document->undoManager())
            undo->setActionName(localizedAppString(name));
}

// ---- The command range

Range VLDTextArea::editorSelection() const {
    const VLDEditTextView* edit = editTextView();
    return edit ? edit->selectRangeWithLimit(contents->length()) : platform::makeRange(0, 0);
}

Range VLDTextArea::analyzeRange() const {
    if (isBeingEdited()) {
        const Range selection = editorSelection();
        if (selection.length > 0)
            return selection;
    }
    return platform::makeRange(0, contents->length());
}

bool VLDTextArea::editedWithCaret() const {
    return isBeingEdited() && editorSelection().length == 0;
}

std::vector<VLDAttributeRun> VLDTextArea::attributeRangesCoveringRange(Range range) const {
    if (range.length == 0 || range.location >= contents->length())
        return {};
    range.length = std::min(range.length, contents->length() - range.location);
    return attributeRunsInRange(*contents, range);
}

bool VLDTextArea::commandOnRangeOrTyping(
    const std::function<bool(MutableAttributedString&, Range)>& onRange,
    const std::function<void(TextAttributes&)>& onTyping,
    const std::function<void(bool changed, bool selection)>& afterStore) {
    VLDEditTextView* edit = editTextView();
    if (edit && editorSelection().length == 0) {
        TextAttributes typing = edit->typingAttributes();
        onTyping(typing);
        edit->setTypingAttributes(std::move(typing));
        return false;
    }
    if (contents->length() == 0)
        return false;
    const Range range = analyzeRange();
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    const bool changed = onRange(*edited, range);
    setTextContents(frozenRangeText(*edited));
    if (afterStore)
        afterStore(changed, edit != nullptr);
    if (VLDEditTextView* still = editTextView())
        still->callSetSelectedRange(range);
    return true;
}

// ---- Fonts and sizes

Ref<const Font> VLDTextArea::selectionFont() const {
    if (const VLDEditTextView* edit = editTextView()) {
        const Range selection = editorSelection();
        if (selection.length == 0)
            return edit->typingAttributes().font();
        return fontOrFallback(contents->attributesAtIndex(selection.location));
    }
    if (contents->length() == 0)
        return nullptr;
    return fontOrFallback(contents->attributesAtIndex(0));
}

void VLDTextArea::setSelectionFont(const Ref<const Font>& font) {
    if (!font)
        return;
    // While the window holds attribute syncing off, the font panel is not told of the font.
    const GraphicController* controller = graphicController();
    const bool holdOff = controller && controller->attributesHoldOffSync();
    commandOnRangeOrTyping(
        [&font, holdOff](MutableAttributedString& text, Range range) {
            applyFontInRange(font, range.location, range.length, &text, holdOff);
            return true;
        },
        [&font](TextAttributes& typing) { typing.set(platform::kFontAttributeName, font); },
        [this](bool, bool selection) {
            if (selection)
                adjustBoundsAfterFontChange();
            else
                fitTextBox();
        });
}

void VLDTextArea::setSelectionFontFamily(const std::string& family) {
    commandOnRangeOrTyping(
        [&family](MutableAttributedString& text, Range range) {
            applyFontFamilyInRange(family, range.location, range.length, &text);
            return true;
        },
        [&family](TextAttributes& typing) {
            if (Ref<const Font> converted =
                    platform::FontManager::convertFontToFamily(fontOrFallback(typing), family))
                typing.set(platform::kFontAttributeName, std::move(converted));
        },
        [this](bool, bool selection) {
            if (selection)
                adjustBoundsAfterFontChange();
        });
}

std::vector<std::string> VLDTextArea::fontFamiliesContained() const {
    std::vector<std::string> families;
    if (const VLDEditTextView* edit = editTextView(); edit && editorSelection().length == 0) {
        if (const Ref<const Font> font = edit->typingAttributes().font())
            families.push_back(font->familyName());
        return families;
    }
    for (const VLDAttributeRun& run : attributeRangesCoveringRange(analyzeRange()))
        if (const Ref<const Font> font = run.attributes.font())
            families.push_back(font->familyName());
    return families;
}

void VLDTextArea::changeTextToSize(double pointSize) {
    if (!(pointSize >= kSmallestSize && pointSize <= kLargestSize))
        return;
    commandOnRangeOrTyping(
        [pointSize](MutableAttributedString& text, Range range) {
            return setFontSizeInRange(range.location, range.length, &text, pointSize);
        },
        [pointSize](TextAttributes& typing) {
            if (Ref<const Font> sized =
                    platform::FontManager::convertFontToSize(fontOrFallback(typing), pointSize))
                typing.set(platform::kFontAttributeName, std::move(sized));
        },
        [this](bool changed, bool) {
            if (changed && !doesTextFit())
                adjustBoundsAfterFontChange();
        });
}

void VLDTextArea::changeTextSize(double step) {
    if (!std::isfinite(step))
        return;
    const auto whole = static_cast<std::int64_t>(step);
    commandOnRangeOrTyping(
        [whole](MutableAttributedString& text, Range range) {
            return stepFontSizeInRange(whole, range.location, range.length, &text);
        },
        [whole](TextAttributes& typing) {
            const Ref<const Font> font = fontOrFallback(typing);
            const double size = std::clamp(std::trunc(font->pointSize()) + static_cast<double>(whole),
                                           kSmallestSize, kLargestSize);
            if (Ref<const Font> sized = platform::FontManager::convertFontToSize(font, size))
                typing.set(platform::kFontAttributeName, std::move(sized));
        },
        [this](bool grew, bool) {
            if (grew && !doesTextFit())
                adjustBoundsAfterFontChange();
        });
}

void VLDTextArea::textFontWithTrait(std::uint64_t trait) {
    commandOnRangeOrTyping(
        [trait](MutableAttributedString& text, Range range) {
            toggleFontTraitInRange(trait, range.location, range.length, &text);
            return true;
        },
        [trait](TextAttributes& typing) {
            toggleFontTraitOfAttributes(typing, static_cast<platform::FontTraitMask>(trait),
                                        fallbackRunFont());
        },
        nullptr);
}

void VLDTextArea::boldTextFont() {
    textFontWithTrait(platform::kBoldFontMask);
}

void VLDTextArea::italicTextFont() {
    textFontWithTrait(platform::kItalicFontMask);
}

void VLDTextArea::obliqueTextFont() {
    commandOnRangeOrTyping(
        [](MutableAttributedString& text, Range range) {
            toggleObliquenessInRange(range.location, range.length, &text);
            return true;
        },
        [](TextAttributes& typing) { toggleObliquenessOfAttributes(typing); }, nullptr);
}

void VLDTextArea::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const std::string& key) {
    commandOnRangeOrTyping(
        [style, mask, &key](MutableAttributedString& text, Range range) {
            applyUnderlineOrStrikeInRange(style, mask, range.location, range.length, &text, key);
            return true;
        },
        [style, mask, &key](TextAttributes& typing) { applyLineBitsToAttributes(typing, style, mask, key); },
        nullptr);
}

// ---- Fit and growth

bool VLDTextArea::doesTextFit() const {
    if (contents->length() == 0)
        return true;
    if (allowTextLink() && postLinkTextConnector())
        return true;
    const Rect layout = layoutBounds();
    // Half a point of slack: a box sized to its text exactly fits it.
    return requiredSize(layout.size.width).height <= layout.size.height + 0.5;
}

void VLDTextArea::adjustBoundsAfterFontChange() {
    if (graphicDocument())
        if (GraphicView* view = graphicView())
            view->invalidateGraphic(*this);
    if (VLDEditTextView* edit = editTextView())
        edit->invalidateLayout();
    const Rect box = hiddenBounds();
    const Size required = requiredSize(box.size.width);
    Rect grown = box;
    grown.size.width = std::max(box.size.width, required.width);
    grown.size.height = std::max(box.size.height, required.height);
    if (grown.size.width != box.size.width || grown.size.height != box.size.height) {
        // Undoing the font change takes the box back with it.
        if (graphicDocument())
            undoSetBoundsTextArea(grown);
        else
            setBoundsTextArea(grown);
    }
    didChange();
}

// ---- The inspected run and character

std::optional<TextAttributes> VLDTextArea::inspectingRange(Range* range) {
    Range found = platform::makeRange(0, 0);
    std::optional<TextAttributes> answer;
    const VLDEditTextView* edit = editTextView();
    if (edit) {
        found = editorSelection();
        answer = found.length > 0 && contents->length() > 0 ? contents->attributesAtIndex(found.location)
                                                            : edit->typingAttributes();
    } else if (contents->length() > 0) {
        const std::vector<VLDAttributeRun> runs =
            attributeRunsInRange(*contents, platform::makeRange(0, contents->length()));
        const auto last = static_cast<std::int64_t>(runs.size()) - 1;
        if (inspectingRun > last || inspectingRun < 0)
            inspectingRun = last;
        found = runs[static_cast<std::size_t>(inspectingRun)].range;
        answer = runs[static_cast<std::size_t>(inspectingRun)].attributes;
    }
    if (range)
        *range = found;
    return answer;
}

std::optional<TextAttributes> VLDTextArea::inspectingCharRange(Range* range) {
    const std::size_t length = contents->length();
    Range found = platform::makeRange(0, 0);
    std::optional<TextAttributes> answer;
    if (length > 0) {
        if (inspectingChar == platform::kNotFound)
            inspectingChar = 0;
        if (inspectingChar >= length)
            inspectingChar = length - 1;
        const VLDEditTextView* edit = editTextView();
        if (edit && editorSelection().length == 0) {
            found = platform::makeRange(editorSelection().location, 0);
            answer = edit->typingAttributes();
        } else {
            found = platform::makeRange(inspectingChar, 1);
            answer = contents->attributesAtIndex(inspectingChar);
        }
    }
    if (range)
        *range = found;
    return answer;
}

Ref<const Font> VLDTextArea::inspectingFont() {
    const std::optional<TextAttributes> attributes = inspectingRange(nullptr);
    return attributes ? attributes->font() : nullptr;
}

double VLDTextArea::inspectingFontPointSize() {
    const Ref<const Font> font = inspectingFont();
    return font ? font->pointSize() : 0;
}

Range VLDTextArea::charAllowedRange() const {
    const std::size_t length = contents->length();
    const Range whole = platform::makeRange(0, length);
    if (!isBeingEdited())
        return whole;
    const Range selection = editorSelection();
    if (selection.length == 1) {
        const std::size_t at = selection.location;
        if (length < 2)
            return platform::makeRange(at, 1);
        if (at == 0)
            return platform::makeRange(0, 2);
        return platform::makeRange(at - 1, at + 2 < length ? 3 : 2);
    }
    return selection.length > 1 ? selection : whole;
}

void VLDTextArea::updateInspectingCharIndex(std::size_t index) {
    if (VLDEditTextView* edit = editTextView()) {
        const Range selection = editorSelection();
        if (selection.length < 2)
            edit->callSetSelectedRange(platform::makeRange(index, selection.length));
    }
    inspectingChar = index;
}

std::size_t VLDTextArea::nRangesVLDText() const {
    const Range range = isBeingEdited() ? editorSelection() : platform::makeRange(0, contents->length());
    return attributeRangesCoveringRange(range).size();
}

void VLDTextArea::highlightInspectingRange(Range range, bool underline) {
    static const Ref<const platform::Color> highlight =
        platform::Color::calibratedRGB(180.0 / 255, 180.0 / 255, 150.0 / 255, kHighlightAlpha);
    static const Ref<const platform::Color> underlineColor =
        platform::Color::calibratedRGB(90.0 / 255, 90.0 / 255, 70.0 / 255, 1);
    if (!inspectingHighlight)
        inspectingHighlight = platform::make<VLDHighlightRange>();
    if (range.location == 0 && range.length == contents->length()) {
        inspectingHighlight->setRange(platform::makeRange(platform::kNotFound, 0));
    } else {
        inspectingHighlight->setRange(range);
        inspectingHighlight->setHighlightColor(highlight);
        inspectingHighlight->setUnderlineColor(underline ? underlineColor : nullptr);
    }
    if (GraphicView* view = graphicView())
        view->invalidateGraphic(*this);
}

void VLDTextArea::clearInspectingRangeHighlight() {
    if (inspectingHighlight)
        inspectingHighlight->setRange(platform::makeRange(platform::kNotFound, 0));
    if (GraphicView* view = graphicView())
        view->invalidateGraphic(*this);
    inspected = false;
}

void VLDTextArea::editingTextViewSelectionChanged() {
    const VLDEditTextView* edit = editTextView();
    if (!edit)
        return;
    inspected = false;
    inspectingChar = editorSelection().location;
    if (showTabs)
        if (GraphicView* view = graphicView())
            view->invalidateGraphic(*this);
    if (const TextCommandHooks* hooks = textCommandHooks())
        if (VLDDeferredSyncTarget* tabPanel = hooks->visibleTabPanel())
            enqueueDeferredPanelSync(tabPanel, kSyncPanel);
    if (GraphicController* controller = graphicController())
        if (GraphicDetailsDrawer* drawer = controller->graphicDetailsDrawer())
            if (drawer->vldDrawerState() == kDrawerStateOpen)
                enqueueDeferredPanelSync(drawer, kSyncGDetailsDrawer);
    if (editingHost)
        editingHost->prepareMenus();
}

double VLDTextArea::pointSizeWithAttributeDictionary(const TextAttributes* attributes) {
    if (!attributes)
        return 0;
    const Ref<const Font> font = attributes->font();
    return font ? font->pointSize() : kNoFontPointSize;
}

double VLDTextArea::kernValueWithAttributeDictionary(const TextAttributes* attributes) {
    return attributes ? attributes->number(platform::kKernAttributeName) : 0;
}

void VLDTextArea::changeInspectingTextSize(std::int64_t step) {
    if (graphicDocument())
        if (GraphicView* view = graphicView())
            view->invalidateGraphic(*this);
    const std::size_t length = contents->length();
    Range range = platform::makeRange(0, length);
    if (inspectingHighlight && inspectingHighlight->range().location != platform::kNotFound)
        range = inspectingHighlight->range();
    VLDEditTextView* edit = editTextView();
    if (range.length > 0 && range.location < length) {
        const Ref<MutableAttributedString> edited = contents->mutableCopy();
        Range run;
        const TextAttributes attributes = edited->attributesAtIndex(range.location, &run);
        const Ref<const Font> font = fontOrFallback(attributes);
        const double size =
            std::clamp(font->pointSize() + static_cast<double>(step), kSmallestSize, kLargestSize);
        const Ref<const Font> sized = platform::FontManager::convertFontToSize(font, size);
        if (!sized)
            return;
        const Range part = platform::intersectionRange(run, range);
        edited->addAttribute(platform::kFontAttributeName, sized, part);
        setTextContents(frozenRangeText(*edited));
        if (size > font->pointSize() && !doesTextFit())
            adjustBoundsAfterFontChange();
        else if (VLDEditTextView* still = editTextView())
            still->invalidateLayout();
    } else if (range.length == 0 && edit) {
        TextAttributes typing = edit->typingAttributes();
        const Ref<const Font> font = fontOrFallback(typing);
        const double size =
            std::clamp(font->pointSize() + static_cast<double>(step), kSmallestSize, kLargestSize);
        if (Ref<const Font> sized = platform::FontManager::convertFontToSize(font, size)) {
            typing.set(platform::kFontAttributeName, std::move(sized));
            edit->setTypingAttributes(std::move(typing));
        }
    }
}

void VLDTextArea::biggerTextFontAction() {
    changeInspectingTextSize(1);
    didChange();
    nameUndoAction(*this, "Bigger Font");
}

void VLDTextArea::smallerTextFontAction() {
    changeInspectingTextSize(-1);
    didChange();
    nameUndoAction(*this, "Smaller Font");
}

void VLDTextArea::changeFontFamilyWithDictionary(const std::string& family, const TextAttributes* attributes,
                                                 Range range) {
    if (!attributes || range.length == 0 || platform::maxRange(range) > contents->length())
        return;
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    const Ref<const Font> old = attributes->font();
    const Ref<const Font> converted = old ? platform::FontManager::convertFontToFamily(old, family) : nullptr;
    // A family the system lacks answers the font itself: the run stays as it was.
    if (old && converted && converted->familyName() != family && old->isEqual(*converted))
        return;
    TextAttributes changed = *attributes;
    if (converted)
        changed.set(platform::kFontAttributeName, converted);
    else
        changed.remove(platform::kFontAttributeName);
    bool whole = true;
    if (converted && !VLDFontExt::allCharactersContained(*converted, edited->string(), range)) {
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
    setVLDContentsWithMutableAttributedString(*edited);
    inspected = false;
    if (TextCommandHooks* hooks = textCommandHooks())
        hooks->notifyChangeFont(converted);
}

void VLDTextArea::changeFontFamily(const std::string& family) {
    for (const VLDAttributeRun& run : attributeRangesCoveringRange(analyzeRange()))
        changeFontFamilyWithDictionary(family, &run.attributes, run.range);
    invalidateBounds();
}

// ---- Style actions on the inspected run

bool VLDTextArea::setInspectedAttributes(const TextAttributes& attributes, Range range) {
    if (range.length == 0 || platform::maxRange(range) > contents->length())
        return false;
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    edited->setAttributes(attributes, range);
    setTextContents(frozenRangeText(*edited));
    return true;
}

void VLDTextArea::toggleInspectedTrait(std::uint64_t trait, std::string_view on, std::string_view off) {
    Range range;
    const std::optional<TextAttributes> attributes = inspectingRange(&range);
    const Ref<const Font> font = attributes ? attributes->font() : nullptr;
    const auto mask = static_cast<platform::FontTraitMask>(trait);
    const bool has = font && (font->traits() & mask) == mask;
    const Ref<const Font> changed = !font ? nullptr
                                    : has ? platform::FontManager::convertFontToNotHaveTrait(font, mask)
                                          : platform::FontManager::convertFontToHaveTrait(font, mask);
    if (!changed || changed->isEqual(*font)) {
        platform::Sound::beep();
        return;
    }
    TextAttributes edited = *attributes;
    edited.set(platform::kFontAttributeName, changed);
    if (setInspectedAttributes(edited, range))
        nameUndoAction(*this, has ? off : on);
}

void VLDTextArea::boldTextFontAction() {
    toggleInspectedTrait(platform::kBoldFontMask, "Bold Font", "Unbold Font");
}

void VLDTextArea::italicTextFontAction() {
    toggleInspectedTrait(platform::kItalicFontMask, "Italic Font", "Unitalic Font");
}

void VLDTextArea::underlineTextFontAction() {
    Range range;
    std::optional<TextAttributes> attributes = inspectingRange(&range);
    if (!attributes)
        return;
    const bool underlined = attributes->number(platform::kUnderlineStyleAttributeName) != 0;
    attributes->set(platform::kUnderlineStyleAttributeName, platform::AttributeValue(underlined ? 0 : 1));
    if (setInspectedAttributes(*attributes, range))
        nameUndoAction(*this, underlined ? "Remove Underline" : "Underline");
}

void VLDTextArea::kernDefaultTextFontAction() {
    Range range;
    std::optional<TextAttributes> attributes = inspectingRange(&range);
    if (!attributes)
        return;
    if (!attributes->contains(platform::kKernAttributeName)) {
        platform::Sound::beep();
        return;
    }
    attributes->remove(platform::kKernAttributeName);
    if (setInspectedAttributes(*attributes, range))
        nameUndoAction(*this, "Default Kerning");
}

void VLDTextArea::kernOffTextFontAction() {
    Range range;
    std::optional<TextAttributes> attributes = inspectingRange(&range);
    if (!attributes)
        return;
    attributes->set(platform::kKernAttributeName, platform::AttributeValue(0.0));
    if (setInspectedAttributes(*attributes, range))
        nameUndoAction(*this, "Kerning None");
}

void VLDTextArea::stepInspectedKern(int direction, std::string_view actionName) {
    Range range;
    std::optional<TextAttributes> attributes = inspectingRange(&range);
    if (!attributes)
        return;
    const double kern = attributes->number(platform::kKernAttributeName);
    const double stepped = (std::floor((kern + kKernGrid / 2) / kKernGrid) + direction) * kKernGrid;
    setKern(*attributes, stepped, kTextAreaCommandRangeNoKern);
    if (setInspectedAttributes(*attributes, range))
        nameUndoAction(*this, actionName);
}

void VLDTextArea::tightenTextFontAction() {
    stepInspectedKern(-1, "Tighten Kerning");
}

void VLDTextArea::loosenTextFontAction() {
    stepInspectedKern(1, "Loosen Kerning");
}

// ---- Kerning on the command range

void VLDTextArea::kernRunsOfCommandRange(const std::function<void(TextAttributes&)>& change) {
    if (contents->length() == 0)
        return;
    if (graphicDocument())
        if (GraphicView* view = graphicView())
            view->invalidateGraphic(*this);
    const Range range = isBeingEdited() ? editorSelection() : platform::makeRange(0, contents->length());
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    for (const VLDAttributeRun& run : attributeRangesCoveringRange(range)) {
        TextAttributes attributes = run.attributes;
        change(attributes);
        edited->setAttributes(attributes, run.range);
    }
    setTextContents(frozenRangeText(*edited));
    if (VLDEditTextView* edit = editTextView()) {
        edit->callSetSelectedRange(range);
        edit->invalidateLayout();
    }
}

void VLDTextArea::allRangesApplyKernNumber(std::optional<double> kern) {
    kernRunsOfCommandRange([kern](TextAttributes& attributes) {
        attributes.remove(platform::kKernAttributeName);
        if (kern)
            attributes.set(platform::kKernAttributeName, platform::AttributeValue(*kern));
    });
}

void VLDTextArea::allRangesDeltaKern(double delta) {
    if (VLDEditTextView* edit = editTextView(); edit && editorSelection().length == 0) {
        const TextAttributes old = edit->typingAttributes();
        TextAttributes typing = old;
        setKern(typing, typing.number(platform::kKernAttributeName) + delta, kTextAreaCommandRangeNoKern);
        swapWithUndoTypingAttributes(typing, old);
        return;
    }
    kernRunsOfCommandRange([delta](TextAttributes& attributes) {
        setKern(attributes, attributes.number(platform::kKernAttributeName) + delta, kTextAreaCommandRangeNoKern);
    });
}

void VLDTextArea::loosenKerningWithUndo() {
    allRangesDeltaKern(kKernGrid);
    nameUndoAction(*this, "Loosen Kerning");
}

void VLDTextArea::tightenKerningWithUndo() {
    allRangesDeltaKern(-kKernGrid);
    nameUndoAction(*this, "Tighten Kerning");
}

void VLDTextArea::swapWithUndoTypingAttributes(const TextAttributes& attributes,
                                               const TextAttributes& oldAttributes) {
    VLDEditTextView* edit = editTextView();
    if (!edit)
        return;
    registerUndo([attributes, oldAttributes](VLDGraphic& graphic) {
        static_cast<VLDTextArea&>(graphic).swapWithUndoTypingAttributes(oldAttributes, attributes);
    });
    edit->setTypingAttributes(attributes);
}

void VLDTextArea::changeWithUndoKernToValue(double value, Range range) {
    if (range.length == 0) {
        VLDEditTextView* edit = editTextView();
        if (!edit)
            return;
        range = editorSelection();
        if (range.length == 0) {
            TextAttributes typing = edit->typingAttributes();
            setKern(typing, value, kExactNoKern);
            edit->setTypingAttributes(std::move(typing));
            return;
        }
    }
    if (range.location >= contents->length())
        return;
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    setKernInRange(range.location, range.length, edited.get(), value);
    setTextContents(frozenRangeText(*edited));
}

void VLDTextArea::setKernValue(double value, const TextAttributes& attributes, Range range) {
    if (range.length == 0 || platform::maxRange(range) > contents->length())
        return;
    TextAttributes kerned = attributes;
    setKern(kerned, value, kExactNoKern);
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    edited->setAttributes(kerned, range);
    setTextContents(frozenRangeText(*edited));
    adjustBoundsAfterFontChange();
}

bool VLDTextArea::anyTextWithKerningOn() const {
    if (contents->length() < 2)
        return false;
    const Range range = isBeingEdited() ? editorSelection() : platform::makeRange(0, contents->length());
    for (const VLDAttributeRun& run : attributeRangesCoveringRange(range)) {
        const platform::AttributeValue* kern = run.attributes.find(platform::kKernAttributeName);
        if (!kern || std::fabs(kern->number()) > kTextAreaCommandRangeNoKern)
            return true;
    }
    return false;
}

bool VLDTextArea::anyTextWithKerningNotDefault() const {
    if (contents->length() < 2)
        return false;
    const Range range = isBeingEdited() ? editorSelection() : platform::makeRange(0, contents->length());
    for (const VLDAttributeRun& run : attributeRangesCoveringRange(range))
        if (run.attributes.contains(platform::kKernAttributeName))
            return true;
    return false;
}

// ---- Overlines

void VLDTextArea::swapWithUndoOverlines(Ref<VLDRangeArray> newOverlines, Ref<VLDRangeArray> oldOverlines) {
    registerUndo([newOverlines, oldOverlines](VLDGraphic& graphic) {
        static_cast<VLDTextArea&>(graphic).swapWithUndoOverlines(oldOverlines, newOverlines);
    });
    if (GraphicView* view = graphicView())
        view->invalidateGraphic(*this);
    overlineList = std::move(newOverlines);
}

void VLDTextArea::checkOverlineInsertingRange(std::size_t location, std::size_t length) {
    if (!overlineList || overlineList->count() == 0 || length == 0)
        return;
    std::vector<Range> moved;
    for (std::size_t i = 0; i < overlineList->count(); ++i) {
        Range r = overlineList->rangeAtIndex(i);
        const std::size_t end = platform::maxRange(r);
        if (r.location >= location)
            r.location += length;
        else if (end > location)
            r.length += length;
        moved.push_back(r);
    }
    swapWithUndoOverlines(rangeArrayOf(moved), overlineList);
}

void VLDTextArea::checkOverlineDeletingRange(std::size_t location, std::size_t length) {
    if (!overlineList || overlineList->count() == 0)
        return;
    if (length == 0) {
        if (location == 0)
            return;
        --location;
        length = 1;
    }
    const std::size_t spanEnd = location + length;
    std::vector<Range> kept;
    for (std::size_t i = 0; i < overlineList->count(); ++i) {
        const Range r = overlineList->rangeAtIndex(i);
        const std::size_t end = platform::maxRange(r);
        std::size_t start = r.location;
        std::size_t stop = end;
        if (end <= location) {
            // Before the span: unchanged.
        } else if (start >= spanEnd) {
            start -= length;
            stop -= length;
        } else {
            // Overlapping: the characters inside the span go.
            const std::size_t head = start < location ? location - start : 0;
            const std::size_t tail = stop > spanEnd ? stop - spanEnd : 0;
            start = std::min(start, location);
            stop = start + head + tail;
        }
        if (stop <= start)
            continue;
        // Ranges that now touch or overlap become one.
        if (!kept.empty() && platform::maxRange(kept.back()) >= start) {
            kept.back().length = std::max(platform::maxRange(kept.back()), stop) - kept.back().location;
            continue;
        }
        kept.push_back(platform::makeRange(start, stop - start));
    }
    swapWithUndoOverlines(rangeArrayOf(kept), overlineList);
}
