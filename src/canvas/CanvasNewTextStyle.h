#pragma once

#include <cstdint>
#include <string_view>

// The text style new text starts with, as the font panel's accessory keeps it: its traits, asked as a
// text's are.
class CanvasNewTextStyle {
public:
    virtual ~CanvasNewTextStyle() = default;
    virtual void checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic,
                                        bool* isOblique, bool* isOverline, bool* acceptsOverline) const = 0;
    virtual void checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                             std::int32_t* strikeBits) const = 0;
    // The text commands with nothing selected change the defaults for new text, without undo.
    virtual void boldTextFont() {}
    virtual void italicTextFont() {}
    virtual void obliqueTextFont() {}
    virtual void applyUnderlineOrStrike(std::int32_t /*bits*/, std::int32_t /*mask*/,
                                        std::string_view /*key*/) {}
};
