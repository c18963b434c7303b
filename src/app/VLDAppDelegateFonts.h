#pragma once

#include "platform/Font.h"
#include "platform/Object.h"

class VLDFontMapSet;

// The fonts the application shell provides to readers of stored text: the font map set that resolves
// font names of other programs, and the font for new text. Any thread may ask.

// Null until the shell installs one.
platform::Ref<VLDFontMapSet> fontMapSet();
void setFontMapSet(platform::Ref<VLDFontMapSet> set);

// The font of the default text style; the platform's default font until the shell installs the style's.
platform::Ref<const platform::Font> defaultFont();
void setDefaultFont(platform::Ref<const platform::Font> font);
