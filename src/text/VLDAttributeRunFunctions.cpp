/*
 * Reads and changes the text attributes of a stretch of a string, and joins two text areas that
 * lie on one line. The range functions get their runs from runsOf, change a copy of each run's
 * attributes and set that copy over the run, so attributes they do not touch survive. Font changes
 * that may meet characters the new font lacks go through applyRunFont or compliantRanges, while
 * size and trait changes share changeRunFonts. Warnings and the notice of a new font go out
 * through the installed text command hooks, and are dropped when there are none.
 */
#include "text/VLDAttributeRunFunctions.h"

#include "text/TextCommandHooks.h"
#include "text/VLDFontExt.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"

#include "foundation/VLDAttributeRuns.h"
#include "foundation/VLDLocalization.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/Shadow.h"
#include "platform/TextAttributes.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::Font;
using platform::MutableAttributedString;
using platform::Ref;
using platform::TextAttributes;

namespace {

constexpr double kFallbackFontSize = 12;
constexpr int kFallbackFontWeight = 5;
// The slant given to upright text.
constexpr double kRunObliqueness = 0.2;
// A kern this close to zero is no kern.
constexpr double kNoKern = 0.005;
// An obliqueness this close to zero does not show.
constexpr double kVisibleObliqueness = 0.05;
// Blur radii beyond this cost more than they show.
constexpr double kLargestScaledBlur = 900;
// Pieces on one line end this close to the same bottom.
constexpr double kSameLineBottoms = 1.0;
// The share of the next piece's free box width, and of its mean character width, that still counts as
// a gap between words.
constexpr double kFreeWidthShare = 0.5;
constexpr double kCharacterWidthShare = 0.7;
// The spaces measured to find a space's width, and the least width that measure must have.
constexpr int kMeasuredSpaces = 5;
constexpr double kLeastSpacesWidth = 2;
// Pieces whose gap asks for more spaces than this are far apart or badly placed: the gap is kept short.
constexpr std::size_t kMostJoiningSpaces = 1000;

// The range is cut to the string: with 10 characters, location 8 and length 5 gives the runs from
// 8 to 10. The length is compared with what remains after location, so a huge length cannot
// overflow a sum. A null string, a zero length or a location at or past the end gives no runs,
// which is why callers may use the string inside their loops without a null check.
std::vector<VLDAttributeRun> runsOf(const platform::AttributedString* string, std::size_t location,
                                    std::size_t length) {
    if (!string || length == 0 || location >= string->length())
        return {};
    return attributeRunsInRange(*string,
                                platform::makeRange(location, std::min(length, string->length() - location)));
}

// A run without a font counts as set in the fallback font, so size and trait changes have
// something to start from and leave such a run with a font of its own.
Ref<const Font> fontOf(const TextAttributes& attributes) {
    const Ref<const Font> font = attributes.font();
    return font ? font : fallbackRunFont();
}

TextAttributes withFont(TextAttributes attributes, const Ref<const Font>& font) {
    attributes.set(platform::kFontAttributeName, font);
    return attributes;
}

// A missing font equals nothing, not even another missing font.
bool sameFont(const Ref<const Font>& a, const Ref<const Font>& b) {
    return a && b && a->isEqual(*b);
}

// What one run's font change did.
struct FontChange {
    // The run's characters were recoded to suit the new font.
    bool mapped = false;
    // Some characters were left in the font they had.
    bool partial = false;
};

// Gives run the font newFont where newFont shows its characters; a symbol or dingbat font recodes them
// when mayMap, otherwise the characters it cannot show keep their font.
FontChange applyRunFont(MutableAttributedString& string, const VLDAttributeRun& run,
                        const Ref<const Font>& newFont, bool mayMap) {
    const TextAttributes changed = withFont(run.attributes, newFont);
    // The simple case: the new font shows every character of the run, so neither flag is set.
    if (VLDFontExt::allCharactersContained(*newFont, string.string(), run.range)) {
        string.setAttributes(changed, run.range);
        return {};
    }
    if (mayMap && isSymbolOrDingbatFamily(newFont->familyName())) {
        // The characters are recoded before the run takes the font. run.range is used again
        // afterwards, and the caller goes on to later runs with ranges found earlier, so recoding
        // has to keep the number of characters.
        VLDFontExt::complyText(newFont, string, run.range);
        string.setAttributes(changed, run.range);
        return {true, false};
    }
    // Only the stretches the new font can show are set; the characters between them keep all their
    // attributes, so one run may end up as several.
    for (const platform::Range covered : VLDFontExt::compliantRanges(*newFont, string.string(), run.range))
        string.setAttributes(changed, covered);
    return {false, true};
}

// Every run's font through change; runs whose font stays are left alone. Answers the runs changed with
// their old and new sizes.
template <typename Change, typename Grew>
bool changeRunFonts(MutableAttributedString* string, std::size_t location, std::size_t length, Change change,
                    Grew grew) {
    // Becomes true once grew says yes for at least one changed run, and then stays true. Runs
    // skipped below are not put to grew.
    bool answer = false;
    for (const VLDAttributeRun& run : runsOf(string, location, length)) {
        const Ref<const Font> font = fontOf(run.attributes);
        const Ref<const Font> changed = change(font);
        // A null from change means that no font could be found, and the run keeps the one it has.
        // An equal font is not written either.
        if (!changed || sameFont(font, changed))
            continue;
        string->setAttributes(withFont(run.attributes, changed), run.range);
        answer = answer || grew(*font, *changed);
    }
    return answer;
}

} // namespace

// Shows one of two cautions, with the family's name in place of "%@": mapped selects the one about
// recoded characters, otherwise the one about characters left in their old font. Without hooks the
// change stands and nothing is shown.
void warnOfUnchangedCharacters(bool mapped, const std::string& family) {
    TextCommandHooks* hooks = textCommandHooks();
    if (!hooks)
        return;
    if (mapped)
        hooks->simpleWarningWithTitle(
            localizedAppString("Caution, Automatic Character Map!"),
            formatWithObjects(
                localizedAppString("The font family %@ requires a different character coding.  Your "
                                   "orginal characters codes have been modified to accomodiate the font "
                                   "selection.  Undo will return the selected characters to the previous "
                                   "state.  Subsequent font changes probably may result in different "
                                   "text."),
                {family}));
    else
        hooks->simpleWarningWithTitle(
            localizedAppString("Caution: Some Characters Unchanged."),
            formatWithObjects(
                localizedAppString("The font could not be changed for the entire selection.  The new "
                                   "font (%@) does not contain glyphs for some of the characters.  All "
                                   "possible characters were changed to the new font, the others were "
                                   "left unchanged.  Undo will return the entire selection to the "
                                   "previous state."),
                {family}));
}

Ref<const Font> fallbackRunFont() {
    // Looked up on the first call and kept, so all later callers share one font object. The search
    // goes from the family to the plain name and then to the platform's default font.
    static const Ref<const Font> font = [] {
        Ref<const Font> found =
            platform::FontManager::fontWithFamily("Helvetica", 0, kFallbackFontWeight, kFallbackFontSize);
        // Without the family itself, the face the font configuration shows for the name.
        if (!found)
            found = Font::withName("Helvetica", kFallbackFontSize);
        return found ? found : Font::defaultFont(kFallbackFontSize);
    }();
    return font;
}

void convertTextAttributesInRange(const std::function<TextAttributes(const TextAttributes&)>& converter,
                                  std::size_t location, std::size_t length, MutableAttributedString* string) {
    // The converter's answer replaces the run's attributes as a whole, so it should start from the
    // attributes it is given and not from an empty set. Without a converter nothing changes.
    if (!converter)
        return;
    for (const VLDAttributeRun& run : runsOf(string, location, length))
        string->setAttributes(converter(run.attributes), run.range);
}

void applyFontFamilyInRange(const std::string& family, std::size_t location, std::size_t length,
                            MutableAttributedString* string) {
    // Collects what happened over all runs, so that a selection of many runs brings up at most one
    // warning.
    FontChange any;
    Ref<const Font> firstFont;
    bool first = true;
    for (const VLDAttributeRun& run : runsOf(string, location, length)) {
        const Ref<const Font> converted =
            platform::FontManager::convertFontToFamily(fontOf(run.attributes), family);
        // Only the first run's converted font is announced. When that run cannot be converted,
        // nothing is announced, even if later runs change.
        if (first && converted)
            firstFont = converted;
        first = false;
        if (!converted)
            continue;
        // Each run keeps its own size and traits as far as convertFontToFamily carries them over,
        // because the conversion starts from the run's font and not from one font for the whole
        // range.
        const FontChange change = applyRunFont(*string, run, converted, true);
        any.mapped = any.mapped || change.mapped;
        any.partial = any.partial || change.partial;
    }
    if (any.partial)
        warnOfUnchangedCharacters(any.mapped, family);
    if (firstFont)
        if (TextCommandHooks* hooks = textCommandHooks())
            hooks->notifyChangeFont(firstFont);
}

// Unlike the two apply functions, this one does not recode characters, show a warning or announce
// a font.
void convertRunFontsInRange(const std::function<Ref<const Font>(const Ref<const Font>&)>& convert,
                            std::size_t location, std::size_t length, MutableAttributedString* string) {
    if (!convert)
        return;
    for (const VLDAttributeRun& run : runsOf(string, location, length)) {
        const Ref<const Font> converted = convert(fontOf(run.attributes));
        // A null answer from convert leaves that run alone and goes on with the next.
        if (!converted)
            continue;
        const TextAttributes changed = withFont(run.attributes, converted);
        // Characters the converted font cannot show stay in their old font, so a symbol inside a
        // word does not turn into a missing glyph.
        for (const platform::Range covered :
             VLDFontExt::compliantRanges(*converted, string->string(), run.range))
            string->setAttributes(changed, covered);
    }
}

// Gives every run the same font object, size included, where applyFontFamilyInRange converts each
// run's own font.
void applyFontInRange(const Ref<const Font>& font, std::size_t location, std::size_t length,
                      MutableAttributedString* string, bool dontNotify) {
    if (!font)
        return;
    FontChange any;
    const std::vector<VLDAttributeRun> runs = runsOf(string, location, length);
    for (const VLDAttributeRun& run : runs) {
        // A run without a font of its own has no coding to undo.
        const FontChange change = applyRunFont(*string, run, font, run.attributes.font() != nullptr);
        any.mapped = any.mapped || change.mapped;
        // A recoded run counts as partial here too, so recoding alone is enough to bring up the
        // warning, then with the text about the character map.
        any.partial = any.partial || change.partial || change.mapped;
    }
    if (any.partial)
        warnOfUnchangedCharacters(any.mapped, font->familyName());
    // An empty range announces nothing. dontNotify silences this notice but not the warning above,
    // and the font is announced even when some characters could not take it.
    if (!runs.empty() && !dontNotify)
        if (TextCommandHooks* hooks = textCommandHooks())
            hooks->notifyChangeFont(font);
}

// Answers whether at least one run's font was replaced by one of positive size; false also when
// every run already had that size.
bool setFontSizeInRange(std::size_t location, std::size_t length, MutableAttributedString* string,
                        double size) {
    // NaN and infinity are turned away before any run is touched.
    if (!std::isfinite(size))
        return false;
    return changeRunFonts(
        string, location, length,
        [size](const Ref<const Font>& font) { return platform::FontManager::convertFontToSize(font, size); },
        [](const Font&, const Font& changed) { return changed.pointSize() > 0; });
}

// Answers whether at least one run grew, so a factor below 1 changes fonts and still answers
// false.
bool scaleFontSizesInRange(std::size_t location, std::size_t length, MutableAttributedString* string,
                           bool rounding, double factor) {
    if (!std::isfinite(factor))
        return false;
    return changeRunFonts(
        string, location, length,
        [rounding, factor](const Ref<const Font>& font) {
            // Rounding goes to the nearest whole size with halves upward: 11 points times 1.5 is
            // 16.5, which becomes 17. With rounding a small factor may change nothing, as 10 times
            // 1.01 comes back to 10.
            const double scaled = font->pointSize() * factor;
            return platform::FontManager::convertFontToSize(font,
                                                            rounding ? std::floor(scaled + 0.5) : scaled);
        },
        [](const Font& old, const Font& changed) { return changed.pointSize() > old.pointSize(); });
}

bool stepFontSizeInRange(std::int64_t step, std::size_t location, std::size_t length,
                         MutableAttributedString* string) {
    return changeRunFonts(
        string, location, length,
        [step](const Ref<const Font>& font) {
            // The fraction is dropped before the step is added, so sizes land on whole points:
            // from 12.7, a step of 1 gives 13 and a step of -1 gives 11.
            return platform::FontManager::convertFontToSize(font, static_cast<double>(step) +
                                                                      std::trunc(font->pointSize()));
        },
        [](const Font& old, const Font& changed) {
            // Compared with the truncated old size, to match the way the new size was reckoned.
            return changed.pointSize() > std::trunc(old.pointSize());
        });
}

void toggleFontTraitInRange(std::uint64_t trait, std::size_t location, std::size_t length,
                            MutableAttributedString* string) {
    const std::vector<VLDAttributeRun> runs = runsOf(string, location, length);
    if (runs.empty())
        return;
    // The first run decides for the whole range, so a mixed selection becomes uniform: if it
    // starts bold, all of it loses bold, otherwise all of it gains bold. Comparing with trait
    // itself requires every bit when trait combines several.
    const bool has = (fontOf(runs.front().attributes)->traits() & trait) == trait;
    // A run for which no font with the wanted trait is found keeps its font. The answer about
    // growth has no use here, so grew is constant.
    changeRunFonts(
        string, location, length,
        [has, trait](const Ref<const Font>& font) {
            return has ? platform::FontManager::convertFontToNotHaveTrait(font, trait)
                       : platform::FontManager::convertFontToHaveTrait(font, trait);
        },
        [](const Font&, const Font&) { return false; });
}

namespace {

// Looks for the attribute and not its value, so a stored level of 0 counts as scripted as well.
bool anyRunScripted(const MutableAttributedString* string, std::size_t location, std::size_t length) {
    const std::vector<VLDAttributeRun> runs = runsOf(string, location, length);
    return std::any_of(runs.begin(), runs.end(), [](const VLDAttributeRun& run) {
        return run.attributes.contains(platform::kSuperscriptAttributeName);
    });
}

} // namespace

void scriptInRange(std::int64_t level, std::size_t location, std::size_t length,
                   MutableAttributedString* string) {
    // Must be read before the loop, which puts the attribute on every run and would make the
    // answer true each time.
    const bool scripted = anyRunScripted(string, location, length);
    for (const VLDAttributeRun& run : runsOf(string, location, length)) {
        TextAttributes changed = run.attributes;
        changed.set(platform::kSuperscriptAttributeName, level);
        string->setAttributes(changed, run.range);
    }
    // The text shrinks only when it goes from plain to scripted. Changing superscript to subscript
    // sets a new level and leaves the size, so repeated commands do not shrink it further. If any
    // run was scripted already, no run is resized.
    if (!scripted)
        stepFontSizeInRange(-kScriptSizeStep, location, length, string);
}

void unscriptInRange(std::size_t location, std::size_t length, MutableAttributedString* string) {
    // Read before the loop removes the attribute; afterwards the answer would be false and the
    // size would not come back.
    const bool scripted = anyRunScripted(string, location, length);
    for (const VLDAttributeRun& run : runsOf(string, location, length)) {
        TextAttributes changed = run.attributes;
        changed.remove(platform::kSuperscriptAttributeName);
        // A baseline offset goes as well, so the text returns fully to the line.
        changed.remove(platform::kBaselineOffsetAttributeName);
        string->setAttributes(changed, run.range);
    }
    // Undoes the step taken by scriptInRange, though not a fraction: text of 12.7 points comes
    // back as 12, because stepping truncates. Text that was not scripted keeps its size.
    if (scripted)
        stepFontSizeInRange(kScriptSizeStep, location, length, string);
}

void toggleObliquenessInRange(std::size_t location, std::size_t length, MutableAttributedString* string) {
    // Each run is switched on its own, so in a mixed selection slanted and upright runs trade
    // places. This differs from toggleFontTraitInRange, where the first run decides for all.
    for (const VLDAttributeRun& run : runsOf(string, location, length)) {
        TextAttributes changed = run.attributes;
        if (changed.contains(platform::kObliquenessAttributeName))
            changed.remove(platform::kObliquenessAttributeName);
        else
            changed.set(platform::kObliquenessAttributeName, kRunObliqueness);
        string->setAttributes(changed, run.range);
    }
}

void setTextColorInRange(const Ref<const platform::Color>& color, std::size_t location, std::size_t length,
                         MutableAttributedString* string) {
    // No colour means no change; it does not clear the colours the runs have.
    if (!color)
        return;
    for (const VLDAttributeRun& run : runsOf(string, location, length)) {
        TextAttributes changed = run.attributes;
        changed.set(platform::kForegroundColorAttributeName, color);
        string->setAttributes(changed, run.range);
    }
}

void applyUnderlineOrStrikeInRange(std::int64_t value, std::int64_t mask, std::size_t location,
                                   std::size_t length, MutableAttributedString* string,
                                   std::string_view key) {
    // Bits of value outside mask are ignored, so a caller can change one part of the style without
    // knowing the rest.
    const std::int64_t bits = value & mask;
    for (const VLDAttributeRun& run : runsOf(string, location, length)) {
        const platform::AttributeValue* old = run.attributes.find(key);
        // There is nothing to clear in a run without the attribute, so it is not written.
        if (bits == 0 && !old)
            continue;
        // Bits outside mask are kept and those inside are replaced: with old 0x102, mask 0xFF and
        // value 0x01, 0x100 remains and the result is 0x101.
        const std::int64_t changedBits = ((old ? old->integer() : 0) & ~mask) | bits;
        TextAttributes changed = run.attributes;
        // A style with no bits left is stored as no attribute at all, so code that tests for the
        // key does not find an empty style.
        if (changedBits == 0)
            changed.remove(key);
        else
            changed.set(key, changedBits);
        string->setAttributes(changed, run.range);
    }
}

void setKernInRange(std::size_t location, std::size_t length, MutableAttributedString* string, double kern) {
    for (const VLDAttributeRun& run : runsOf(string, location, length)) {
        TextAttributes changed = run.attributes;
        // The old kern goes first in every case, so a kern near zero clears it: 0.004 leaves the
        // run without the attribute, while -0.5 is stored. NaN fails the comparison and clears it
        // too.
        changed.remove(platform::kKernAttributeName);
        if (std::fabs(kern) > kNoKern)
            changed.set(platform::kKernAttributeName, kern);
        string->setAttributes(changed, run.range);
    }
}

void setStrokeWidthOfAttributedString(MutableAttributedString* string, std::optional<double> value) {
    if (!string || string->length() == 0)
        return;
    const platform::Range whole = platform::makeRange(0, string->length());
    // Removed over the whole text first, so an empty value leaves no run with a stroke width. A
    // given value then becomes the same for all runs, and their other attributes stay.
    string->removeAttribute(platform::kStrokeWidthAttributeName, whole);
    if (value)
        string->addAttribute(platform::kStrokeWidthAttributeName, *value, whole);
}

void underlineAndStrikeStylesInRange(const platform::AttributedString* string, std::size_t location,
                                     std::size_t length, bool* found, std::int64_t* underline,
                                     std::int64_t* strikethrough) {
    // The outputs are set before the early returns, so a caller reads false and zeros when there
    // is no text. Each pointer may be null when its answer is not wanted.
    if (found)
        *found = false;
    if (underline)
        *underline = 0;
    if (strikethrough)
        *strikethrough = 0;
    if (location == platform::kNotFound)
        return;
    const std::vector<VLDAttributeRun> runs = runsOf(string, location, length);
    if (runs.empty())
        return;
    // Only the first run is consulted; a mixed selection reports the style it starts with.
    const auto bits = [&runs](std::string_view key) {
        const platform::AttributeValue* value = runs.front().attributes.find(key);
        return value ? value->integer() : 0;
    };
    if (found)
        *found = true;
    if (underline)
        *underline = bits(platform::kUnderlineStyleAttributeName);
    if (strikethrough)
        *strikethrough = bits(platform::kStrikethroughStyleAttributeName);
}

void fontTraitStatesInRange(const platform::AttributedString* string, std::size_t location,
                            std::size_t length, bool* canBold, bool* canItalic, bool* isBold, bool* isItalic,
                            bool* isOblique) {
    // can holds whether bold and italic could be switched, is holds bold, italic and oblique, in
    // that order. Everything stays false when the range has no runs.
    bool can[2] = {false, false}, is[3] = {false, false, false};
    const std::uint64_t traits[2] = {platform::kBoldFontMask, platform::kItalicFontMask};
    const std::vector<VLDAttributeRun> runs =
        location == platform::kNotFound ? std::vector<VLDAttributeRun>() : runsOf(string, location, length);
    // One run that can change is enough for each trait, so the search ends when both are known.
    for (std::size_t i = 0; i < runs.size() && !(can[0] && can[1]); ++i) {
        const Ref<const Font> font = runs[i].attributes.font();
        if (!font) {
            // A run without a font is taken as able to change both ways, and it adds nothing to
            // the bold and italic state.
            can[0] = can[1] = true;
            continue;
        }
        for (int t = 0; t < 2; ++t) {
            const bool has = (font->traits() & traits[t]) != 0;
            // Tries the switch in the direction the command would take it. The trait can change
            // only if the conversion finds a font that differs from the present one; a family
            // without a bold face hands back nothing or the same font.
            const Ref<const Font> other =
                has ? platform::FontManager::convertFontToNotHaveTrait(font, traits[t])
                    : platform::FontManager::convertFontToHaveTrait(font, traits[t]);
            can[t] = can[t] || (other && !sameFont(font, other));
            // Bold and italic report the first run, the same run that decides the direction in
            // toggleFontTraitInRange.
            if (i == 0)
                is[t] = has;
        }
        const platform::AttributeValue* slant = runs[i].attributes.find(platform::kObliquenessAttributeName);
        // The size of the slant counts and not its direction, so text leaning backward is oblique
        // too. The 0.2 set by toggleObliquenessInRange is well above the limit.
        if (slant && std::fabs(slant->number()) > kVisibleObliqueness)
            is[2] = true;
    }
    // Each output may be null when the caller does not need it.
    for (auto [out, value] : {std::pair{canBold, can[0]},
                              {canItalic, can[1]},
                              {isBold, is[0]},
                              {isItalic, is[1]},
                              {isOblique, is[2]}})
        if (out)
            *out = value;
}

bool attributedStringHasShadow(const platform::AttributedString& string) {
    // Stops at the first run that carries a shadow attribute.
    for (const VLDAttributeRun& run : runsOf(&string, 0, string.length()))
        if (run.attributes.contains(platform::kShadowAttributeName))
            return true;
    return false;
}

Ref<const platform::AttributedString>
attributedStringWithScaledShadows(const platform::AttributedString& string, double factor) {
    // An empty text answers null and not an empty string, so callers must test the result.
    if (string.length() == 0)
        return nullptr;
    const Ref<MutableAttributedString> scaled = platform::make<MutableAttributedString>();
    for (const VLDAttributeRun& run : runsOf(&string, 0, string.length())) {
        TextAttributes attributes = run.attributes;
        if (const Ref<const platform::Shadow> shadow = attributes.shadow()) {
            // The original text still uses its shadow object, so a copy is changed.
            const Ref<platform::Shadow> copy = shadow->copy();
            copy->setOffset({shadow->offset().width * factor, shadow->offset().height * factor});
            // Offsets grow with the factor but the blur with its power of 1.5: a factor of 4 makes
            // offsets 4 times and the blur 8 times as large. A blur of 200 would then be 1600 and
            // is held at 900.
            copy->setBlurRadius(std::min(kLargestScaledBlur, shadow->blurRadius() * std::pow(factor, 1.5)));
            attributes.set(platform::kShadowAttributeName, Ref<const platform::Shadow>(copy));
        }
        // The text is built anew run by run, each piece appended with its own attributes, so the
        // characters and their order stay the same.
        scaled->appendAttributedString(platform::AttributedString(
            string.string().substr(run.range.location, run.range.length), attributes));
    }
    return scaled;
}

// Appends the text of next to first when both end on the same line and next follows closely
// enough. Every test comes before the first change, so an answer of false leaves first as it was.
// next is only read; after true its text exists in both areas, and what becomes of it is up to the
// caller.
bool appendTextAreaOnSameLine(VLDTextArea& first, const VLDTextArea& next) {
    const Ref<const platform::AttributedString> nextText = next.vldContents();
    if (!nextText || nextText->length() == 0)
        return false;
    const platform::Rect a = first.hiddenBounds(), b = next.hiddenBounds();
    // Written as a negated comparison so that NaN in the bounds also refuses the join; the gap
    // test below does the same.
    if (!(std::fabs(platform::maxY(a) - platform::maxY(b)) < kSameLineBottoms))
        return false;
    const platform::Rect firstLine = VLDTextAreaGlyphMeasures(first).lastGlyphLineFragment(),
                         nextLine = VLDTextAreaGlyphMeasures(next).lastGlyphLineFragment();
    // Measured from the right end of the last line of first to the left end of the last line of
    // next, so it is negative when the two overlap.
    const double gap = nextLine.origin.x - platform::maxX(firstLine);
    const double threshold =
        (b.size.width - nextLine.size.width) * kFreeWidthShare +
        nextLine.size.width / static_cast<double>(nextText->length()) * kCharacterWidthShare;
    if (!(gap > -threshold))
        return false;
    const TextAttributes& nextAttributes = nextText->attributesAtIndex(0);
    std::size_t spaces = 0;
    if (gap > threshold) {
        const Ref<const Font> font = fontOf(nextAttributes);
        const double width = kMeasuredSpaces * font->advancementForGlyph(font->glyphForCharacter(' ')).width;
        // A font with a missing or very narrow space would make the division explode, so the texts
        // are then joined without spaces. Otherwise the count is rounded down: a space 3 wide and
        // a gap of 20 give 6 spaces. The cap is applied before the cast, which keeps the value
        // within range.
        if (width > kLeastSpacesWidth)
            spaces = static_cast<std::size_t>(
                std::min(gap / (width / kMeasuredSpaces), static_cast<double>(kMostJoiningSpaces)));
    }
    // first may have no contents yet; the joined text then starts empty.
    const Ref<MutableAttributedString> merged =
        first.vldContents() ? first.vldContents()->mutableCopy() : platform::make<MutableAttributedString>();
    // The spaces take the attributes at the start of next, whose font was used to measure them.
    if (spaces > 0)
        merged->appendAttributedString(
            platform::AttributedString(std::u16string(spaces, u' ') + nextText->string(), nextAttributes));
    else
        merged->appendAttributedString(*nextText);
    first.setVLDContentsWithMutableAttributedString(*merged);
    // A taller piece (a larger face joining the line) grows the box upward, its bottom kept: at the old
    // height the line no longer fits and none of the text would be drawn.
    const double height = std::max(a.size.height, b.size.height);
    first.setHiddenBounds(
        platform::makeRect(a.origin.x, platform::maxY(a) - height, platform::maxX(b) - a.origin.x, height));
    // Both stored bounds were worked out for the old text and box, so they are marked as no longer
    // valid once the new ones are set.
    first.setVisibleBoundsValid(false);
    first.setSelectedBoundsValid(false);
    return true;
}
