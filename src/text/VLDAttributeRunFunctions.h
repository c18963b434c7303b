#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class VLDTextArea;
namespace platform {
class AttributedString;
class Color;
class Font;
class MutableAttributedString;
class TextAttributes;
} // namespace platform

// Changes and inspections of one kind of text attribute over a range of a text, run by run, shared by
// the text commands of text areas, the in-place editor and annotations. Each change builds the run's new
// attributes from its old ones and keeps every other key. None registers undo: callers work on a copy
// and install it with undo. Every range function does nothing for a zero length or a missing string.
// Main thread only.

// The font of runs that have none: Helvetica (or what the system shows for it), plain, 12 points.
platform::Ref<const platform::Font> fallbackRunFont();
// Tells the user, through the installed hooks, that a font change left characters in their old font, or
// (mapped) recoded them for a symbol or dingbat family.
void warnOfUnchangedCharacters(bool mapped, const std::string& family);

void convertTextAttributesInRange(
    const std::function<platform::TextAttributes(const platform::TextAttributes&)>& converter,
    std::size_t location, std::size_t length, platform::MutableAttributedString* string);
// Each run converted to family; characters the family's font cannot show keep their font (or, for a
// symbol or dingbat family, are recoded), with one warning at the end.
void applyFontFamilyInRange(const std::string& family, std::size_t location, std::size_t length,
                            platform::MutableAttributedString* string);
// Each run's font (the fallback font for a run without one) through convert; the characters a converted
// font cannot show keep their old font. Runs convert leaves without a font stay as they are. No warning.
void convertRunFontsInRange(
    const std::function<platform::Ref<const platform::Font>(const platform::Ref<const platform::Font>&)>&
        convert,
    std::size_t location, std::size_t length, platform::MutableAttributedString* string);
void applyFontInRange(const platform::Ref<const platform::Font>& font, std::size_t location,
                      std::size_t length, platform::MutableAttributedString* string, bool dontNotify);
// True when any changed font has a size above 0.
bool setFontSizeInRange(std::size_t location, std::size_t length, platform::MutableAttributedString* string,
                        double size);
// True when any changed run grew.
bool scaleFontSizesInRange(std::size_t location, std::size_t length,
                           platform::MutableAttributedString* string, bool rounding, double factor);
// The whole points of each run's size stepped by step; true when any changed run grew.
bool stepFontSizeInRange(std::int64_t step, std::size_t location, std::size_t length,
                         platform::MutableAttributedString* string);
// The first run decides: when it lacks trait every run gets it, else every run loses it.
void toggleFontTraitInRange(std::uint64_t trait, std::size_t location, std::size_t length,
                            platform::MutableAttributedString* string);
// The superscript level (above 0 raises, else lowers) on each run. Script glyphs are drawn smaller: when no
// run had a level before, every font of the range loses kScriptSizeStep points as well.
void scriptInRange(std::int64_t level, std::size_t location, std::size_t length,
                   platform::MutableAttributedString* string);
// Script level and baseline offset taken off each run; a range that had a level gets its points back.
void unscriptInRange(std::size_t location, std::size_t length, platform::MutableAttributedString* string);
// The points a run loses when it is first scripted, and gets back when unscripted.
inline constexpr std::int64_t kScriptSizeStep = 2;
// Each run on its own: an oblique run becomes upright, an upright one oblique.
void toggleObliquenessInRange(std::size_t location, std::size_t length,
                              platform::MutableAttributedString* string);
void setTextColorInRange(const platform::Ref<const platform::Color>& color, std::size_t location,
                         std::size_t length, platform::MutableAttributedString* string);
// The bits of mask set to those of value; with no bits left in mask the runs that have the attribute
// lose those bits, and the attribute when none remain.
void applyUnderlineOrStrikeInRange(std::int64_t value, std::int64_t mask, std::size_t location,
                                   std::size_t length, platform::MutableAttributedString* string,
                                   std::string_view key);
// A kern within 0.005 of zero is no kern attribute at all.
void setKernInRange(std::size_t location, std::size_t length, platform::MutableAttributedString* string,
                    double kern);
void setStrokeWidthOfAttributedString(platform::MutableAttributedString* string, std::optional<double> value);

// The first run's underline and strikethrough bits; *found tells whether the range had a run.
void underlineAndStrikeStylesInRange(const platform::AttributedString* string, std::size_t location,
                                     std::size_t length, bool* found, std::int64_t* underline,
                                     std::int64_t* strikethrough);
void fontTraitStatesInRange(const platform::AttributedString* string, std::size_t location,
                            std::size_t length, bool* canBold, bool* canItalic, bool* isBold, bool* isItalic,
                            bool* isOblique);
bool attributedStringHasShadow(const platform::AttributedString& string);
// The text with every shadow's offset scaled by factor and its blur by factor^1.5 (at most 900); null
// for an empty text.
platform::Ref<const platform::AttributedString>
attributedStringWithScaledShadows(const platform::AttributedString& string, double factor);
// Appends next's text to first when both stand on one line close enough together; true when it did.
bool appendTextAreaOnSameLine(VLDTextArea& first, const VLDTextArea& next);
