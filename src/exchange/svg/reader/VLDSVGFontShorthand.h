#pragma once

#include "exchange/svg/reader/VLDSVGStyleText.h"

#include <string_view>

// The CSS "font" shorthand ("italic bold 12px/1.2 'Noto Sans', sans-serif") as the properties it sets:
// font-style, font-variant, font-weight and font-stretch (each "normal" unless given), font-size and
// font-family. False, with attributes untouched, when the value names no size and family (system font
// keywords such as "caption" among them): the declaration is then left out, as CSS leaves it.
bool expandSVGFontShorthand(std::string_view value, SVGAttributes* attributes);
