#pragma once

// The font state of one level of the SVG style stack. Font and text properties are not read yet: every
// level holds the default font, which imported text will start from.
struct VLDSVGFont {
    // Points.
    static constexpr double kDefaultFontSize = 12;
    double fontSize = kDefaultFontSize;
};
