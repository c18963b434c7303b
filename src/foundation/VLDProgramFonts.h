#pragma once

#include "platform/Font.h"
#include "platform/Object.h"

class VLDFontMapLookup;

// The fonts of the whole program that readers of stored text ask for: the font maps that resolve font
// names of other programs, and the font for new text. The application shell installs both at start-up;
// any thread may ask.

// Null until the shell installs the application's font map set.
platform::Ref<VLDFontMapLookup> fontMapSet();
void setFontMapSet(platform::Ref<VLDFontMapLookup> set);

// The font of the default text style; the platform's default font until the shell installs the style's.
platform::Ref<const platform::Font> defaultFont();
void setDefaultFont(platform::Ref<const platform::Font> font);
