#pragma once

#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/Object.h"

#include <string>
#include <utility>

// The program's colour lists: colour lists that keep themselves free of near-duplicates and name their
// entries after the colours. Only RGB (calibrated or device) and device CMYK colours are listed.
class VLDColorList : public platform::ColorList {
public:
    explicit VLDColorList(std::string name = {}) : platform::ColorList(std::move(name)) {}

    // Adds color under the key made from it, unless the list already holds it or a near-duplicate
    // (colorsMatchForColorList); other colours are ignored.
    void addColor(const platform::Ref<const platform::Color>& color, bool allowDuplicates = false);
};

// Whether a colour can be listed: calibrated or device RGB, or device CMYK.
bool colorIsListable(const platform::Color& color);
// The same colour for a colour list: the same space name and every listed component (red, green, blue
// and alpha; or cyan, magenta, yellow, black and alpha) within 1/128; the same object always matches.
bool colorsMatchForColorList(const platform::Color& a, const platform::Color& b);

// Keys for a new entry of list: "RGB_" or "CMYK_" and two upper-case hexadecimal digits per component
// (times 255, truncated), two more for an alpha below 1; when list already uses that key, "_" and the
// first free counter 01 to 99 is added. When all 99 are taken the plain key is answered.
std::string rgbNameWithColor(const platform::ColorList& list, const platform::Color& color);
std::string cmykNameWithColor(const platform::ColorList& list, const platform::Color& color);
