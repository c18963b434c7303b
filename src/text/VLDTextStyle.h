#pragma once

#include "foundation/VLDColorSpaceNaming.h"
#include "foundation/VLDPersistence.h"

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Object.h"
#include "platform/TextAttributes.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AttributedString;
class UndoManager;
struct Range;
} // namespace platform

// A style for new text: its font, colour, obliqueness, underline and strikethrough bits, and the
// favourite font families, most recently used first. The style for new text (one for the whole run) is
// what new text, typing attributes and the trait and line commands use while nothing is selected; the
// font panel's accessory reads the selected text's attributes into a scratch style, and the application
// keeps the user's default, stored as this property list. Readers of stored text may ask the style for
// new text from any thread, so every access takes the lock.
class VLDTextStyle : public VLDPersistence, public VLDColorSpaceNaming {
public:
    // Key of the strikethrough bits in the property list.
    static constexpr std::string_view kStrikeThroughBitsKey = "StrikeThroughBits";
    // The most favourite families a list is grown to by use.
    static constexpr std::size_t kMaxFavoriteFonts = 12;
    // A kept style with more favourites than this, or a family name longer than this, is damaged.
    static constexpr std::size_t kMaxStoredFavorites = 256;
    static constexpr std::size_t kMaxStoredFamilyName = 256;
    // Kept slants beyond this, and fonts larger than this, are damaged: no control sets them.
    static constexpr double kMaxStoredSlant = 2;
    static constexpr double kMaxStoredFontSize = 10000;

    VLDTextStyle();
    VLDTextStyle(const VLDTextStyle&) = delete;
    VLDTextStyle& operator=(const VLDTextStyle&) = delete;

    static VLDTextStyle& textStyleForNew();
    // Helvetica with no traits at weight 5 and 12 points, the program's default font where it is missing.
    static platform::Ref<const platform::Font> defaultDefaultFont();
    // The first style loads the property list of the second.
    static void loadTextStyle(VLDTextStyle& style, const VLDTextStyle& from);
    // A style kept in the user's settings: loaded when every entry present has its kind and a sound value
    // (bits of 32 bits, a finite slant within the limit, an installed font of a sane size, a readable
    // colour, a list of favourite names within the limits), favourites the system lacks left out; anything
    // else gives the style the factory values. Answers whether the list was taken.
    static bool loadKeptTextStyle(VLDTextStyle& style, const platform::PlistValue& list);

    // The attributes given to new text.
    platform::TextAttributes textStyleAttributes() const;
    // Sets font, colour, slant (when set), underline and strikethrough (when not 0) from the style, or
    // removes each the style lacks; null does nothing.
    void overrideAttributes(platform::TextAttributes* attributes) const;
    // A copy of attributes (none: an empty set) overridden by the style; the argument stays as it is.
    platform::TextAttributes updateAttributesDictionary(const platform::TextAttributes* attributes) const;

    // Never null: the program's default font while the style keeps none.
    platform::Ref<const platform::Font> fontForNew() const;
    void setFontForNew(const platform::Ref<const platform::Font>& font);
    // The colour kept, null when none is.
    platform::Ref<const platform::Color> textColor() const;
    void setTextColor(const platform::Ref<const platform::Color>& color);
    // The colour, black while none is kept, so the style can stand as the sender of a colour change.
    platform::Ref<const platform::Color> color() const;
    double oblique() const;
    void setOblique(double value);
    std::uint64_t underlineBits() const;
    std::uint64_t strikeThroughBits() const;
    std::vector<std::string> fontFavorites() const;
    void setFontFavorites(std::vector<std::string> families);
    // Moves font's family to the front (taking it out, or dropping the last name of a full list) and
    // answers the list; a font without a family changes nothing.
    std::vector<std::string> favoritesWithFont(const platform::Font& font);
    // Appends the families of the user font, Symbol, Zapf Dingbats, Times, Monaco, Helvetica and Arial
    // Black that the system has.
    void loadDefaultFontFavorites();

    void boldTextFont();
    void italicTextFont();
    // Removes a set slant, else slants by 0.2.
    void obliqueTextFont();
    // The underline (or strikethrough) bits become bits AND mask; other keys change nothing.
    void applyUnderlineOrStrike(std::int32_t bits, std::int32_t mask, std::string_view key);

    // The answers add to what the flags hold already, as a text's do.
    void checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic,
                                bool* isOblique, bool* isOverline, bool* acceptsOverline) const;
    void checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                     std::int32_t* strikeBits) const;

    // Registers the swap back on undoManager, then takes newColor.
    void swapWithUndoManager(platform::UndoManager& undoManager,
                             const platform::Ref<const platform::Color>& newColor,
                             const platform::Ref<const platform::Color>& oldColor);
    // Lines, slant and colour (black when absent) from text attributes; the font is not taken.
    void loadWithAttributes(const platform::TextAttributes& attributes);
    // loadWithAttributes with the attributes at the range's start (0 without one); an empty string
    // changes nothing.
    void loadWithAttributedString(const platform::AttributedString& string, const platform::Range* range);

    // The colour (black when none) as one colour dictionary, converted to a colour model by its title.
    std::vector<platform::PlistValue> mappedColorDictionariesWithColorSpaceName(std::string_view title) const;
    void mapWithColorDictionaries(const std::vector<platform::PlistValue>& dictionaries);
    std::vector<platform::PlistValue> unmappedColorDictionaries() const;
    std::optional<std::string> vldColorSpaceName() const override;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

    // Back to the initial values.
    void reset();
    // For the style for new text: tells the application that the user changed it, so that it is kept;
    // any other style tells nobody.
    void didChangeByUser() const;

private:
    void toggleTrait(platform::FontTraitMask trait);

    mutable std::mutex mutex;
    platform::Ref<const platform::Font> fontForNewText;
    platform::Ref<const platform::Color> colorForNewText;
    double obliqueness = 0;
    std::uint64_t underline = 0;
    std::uint64_t strikeThrough = 0;
    std::vector<std::string> favorites;
};

// The edits a caret's typing attributes and the style for new text share.

// Removes trait from the font (fallback where there is none) where it has it, adds it otherwise; a font
// without a face for the change stays as it is.
void toggleFontTraitOfAttributes(platform::TextAttributes& attributes, platform::FontTraitMask trait,
                                 const platform::Ref<const platform::Font>& fallback);
// Removes the slant where there is one, else slants by the usual 0.2.
void toggleObliquenessOfAttributes(platform::TextAttributes& attributes);
// Puts bits (limited to mask) into the underline or strikethrough word under key, keeping the bits outside
// mask; a word that becomes 0 is removed.
void applyLineBitsToAttributes(platform::TextAttributes& attributes, std::int32_t bits, std::int32_t mask,
                               std::string_view key);
// What the attributes' font takes and is; oblique above a slant of 0.05.
struct AttributeTraits {
    bool acceptsBold = false;
    bool acceptsItalic = false;
    bool isBold = false;
    bool isItalic = false;
    bool isOblique = false;
};
AttributeTraits traitsOfAttributes(const platform::TextAttributes& attributes,
                                   const platform::Ref<const platform::Font>& fallback);
