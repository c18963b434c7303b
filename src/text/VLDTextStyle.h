#pragma once

#include "platform/Font.h"
#include "platform/Object.h"
#include "platform/TextAttributes.h"

#include <cstdint>
#include <mutex>
#include <string_view>

// The style new text starts with: a font (the program's default font until a command or the font panel
// changes it), its traits, obliqueness, underline and strikethrough. The trait and line commands change it
// while nothing is selected, without undo. One for the whole run; readers of stored text may ask from any
// thread, so every access takes the lock.
class VLDTextStyle {
public:
    static VLDTextStyle& textStyleForNew();

    // The attributes given to new text.
    platform::TextAttributes textStyleAttributes() const;
    // Never null: the program's default font while the style keeps none.
    platform::Ref<const platform::Font> fontForNew() const;
    void setFontForNew(const platform::Ref<const platform::Font>& font);

    void boldTextFont();
    void italicTextFont();
    void obliqueTextFont();
    void applyUnderlineOrStrike(std::int32_t bits, std::int32_t mask, std::string_view key);

    // The answers add to what the flags hold already, as a text's do.
    void checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic,
                                bool* isOblique, bool* isOverline, bool* acceptsOverline) const;
    void checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                     std::int32_t* strikeBits) const;

    // Back to the program's default font with no traits, lines or slant.
    void reset();

private:
    mutable std::mutex mutex;
    platform::TextAttributes kept;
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
