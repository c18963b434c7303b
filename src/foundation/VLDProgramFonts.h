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
// The font the shell installed for the default text style; null while the platform's default stands, which
// this does not look up (the first look-up loads the whole catalogue of installed fonts).
platform::Ref<const platform::Font> installedStyleFont();
void setDefaultFont(platform::Ref<const platform::Font> font);
