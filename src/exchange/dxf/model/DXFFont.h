#pragma once

#include "platform/Font.h"
#include "platform/Object.h"
#include "platform/TextAttributes.h"

#include <optional>
#include <string>
#include <string_view>

class VLDLayer;

// A font as DXF describes it: a family name, bold, italic and condensed, a point size and a height in
// DXF units. Made from an MTEXT font code ("Arial|b1|i0|c0|p34"), from a text style record, or from a
// program font when text styles are written; font() turns it back into an installed font, through the
// DXF font maps when the name is no family of this system.
class DXFFont : public platform::Object {
public:
    // The point size of a font code that gives none.
    static constexpr double kDefaultPointSize = 12;
    // A style height below this is no readable point size and gives kSmallHeightPointSize.
    static constexpr double kLeastPointSize = 4;
    static constexpr double kSmallHeightPointSize = 9;

    // No name, no traits, no size.
    DXFFont() = default;
    // From the parameter of an MTEXT font code and the attributes of the text around it (may be null).
    DXFFont(std::string_view fontString, const platform::TextAttributes* styleDictionary);
    // From a text style record: its family, traits and a height in points, which is both sizes.
    static platform::Ref<DXFFont> withDisplayName(std::string name, bool bold, bool italic, double height);
    // From a program font; masterLayer's scale turns its size into the drawing's units (none: points).
    static platform::Ref<DXFFont> withNSFont(const platform::Font& font, const VLDLayer* masterLayer);
    // From the font of text attributes; null when they hold no font.
    static platform::Ref<DXFFont> withNSAttributes(const platform::TextAttributes& attributes);

    const std::optional<std::string>& dxfFontName() const { return name; }
    bool boldTrait() const { return bold; }
    bool italicTrait() const { return italic; }
    bool condensedTrait() const { return condensed; }
    double ptSize() const { return pointSize; }
    double dxfSize() const { return heightDXF; }

    // Same family (when both have one), sizes within 5 % of the receiver's (when both are set) and the
    // same three traits.
    bool matchesDXFFont(const DXFFont& other) const;
    // Reads "|"-separated entries after a font code's name: b, i, c switch their trait on with "1"; p and
    // anything else change nothing.
    void parseFontAttributes(std::string_view entries);
    // The installed font: the family through the surrounding font, by name, through the import font
    // map (which notes a name it lacks), else the default font; then the traits. Null only without a
    // default font.
    platform::Ref<const platform::Font> font() const;

    // The name written for a family: the export font map's name for it, else the family itself.
    static std::string exportFontName(const std::string& family);

private:
    platform::Ref<const platform::Font> untraitedFont() const;

    std::optional<std::string> name;
    bool bold = false;
    bool italic = false;
    bool condensed = false;
    double pointSize = 0;
    double heightDXF = 0;
    std::optional<platform::TextAttributes> styleDict;
};

// The point size that makes a font's ascender as tall as a DXF text height: a font asked for at
// dxfSize whose ascender (above 2 points) falls short is enlarged by dxfSize / ascender; otherwise the
// size stays. Zero when nothing changes.
double dxfFontSizeForAscender(double pointSize, double dxfSize, double ascender);
