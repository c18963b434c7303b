#pragma once

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"

#include <string>

// Black DejaVu Sans text: the font every test machine has, so that widths are alike everywhere.
inline platform::Ref<const platform::AttributedString> annotationText(const std::string& utf8, double size = 14) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", size));
    attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
    return platform::make<platform::AttributedString>(std::string_view(utf8), attributes);
}
