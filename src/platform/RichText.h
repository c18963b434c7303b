#pragma once

#include "platform/AttributedString.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Font;

// What rich text says about the page it was written on: the size of the view that showed it ("ViewSize").
struct RichTextDocumentAttributes {
    std::optional<Size> viewSize;
};

// RTF of text as other programs read it: fonts by their PostScript names, sizes, bold and italic, text
// colours, underline and strikethrough, and each paragraph's alignment, indents and tab stops. Characters
// outside ASCII are written as Unicode escapes, so the result is plain ASCII.
std::string rtfFromAttributedString(const AttributedString& text,
                                    const RichTextDocumentAttributes& document = {});

// Reads the RTF written above and what other programs write in the same words; control words and groups
// it does not know are skipped. Null when the data is not RTF, or is refused for its size: more than
// kMaxRichTextBytes, groups nested too deep, or more tab stops than any text needs. Fonts not installed
// give the default font in their size and traits.
inline constexpr std::size_t kMaxRichTextBytes = std::size_t(16) << 20;
Ref<AttributedString> attributedStringFromRTF(std::string_view rtf,
                                              RichTextDocumentAttributes* document = nullptr);

// The font pasteboard (kFontPasteboardName) holds the font as RTF of one character set in it.
void copyFontToPasteboard(const Font& font);
// The font on the font pasteboard; null when it holds none.
Ref<const Font> fontFromPasteboard();

} // namespace platform
