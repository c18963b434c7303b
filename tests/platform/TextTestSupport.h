#pragma once

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/ParagraphStyle.h"

#include <string>

// DejaVu Sans, which every test machine has, at a size in points.
inline platform::Ref<const platform::Font> testFont(double size = 12) {
    return platform::Font::withName("DejaVuSans", size);
}

// Text in the test font, in a paragraph style when one is given. The UTF-8 may hold NUL characters.
inline platform::Ref<platform::AttributedString>
makeText(const std::string& utf8, platform::Ref<const platform::ParagraphStyle> style = nullptr,
         double size = 12) {
    platform::TextAttributes attributes{{std::string(platform::kFontAttributeName), testFont(size)}};
    if (style)
        attributes.set(platform::kParagraphStyleAttributeName, style);
    return platform::make<platform::AttributedString>(std::string_view(utf8), attributes);
}
