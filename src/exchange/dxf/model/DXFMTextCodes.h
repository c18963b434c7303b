#pragma once

#include "platform/TextAttributes.h"

#include <cstdint>
#include <string>

namespace platform {
class Color;
}

// The conversions between MTEXT's inline codes and text attributes, shared by the reading and the
// writing of formatted text.

// Obliqueness is a skew factor; MTEXT's \Q takes degrees.
double obliquenessToDegrees(double obliqueness);
double degreesToObliqueness(double degrees);
// MTEXT's \T tracking factor from kerning in points at a point size, clamped to [0.75, 2], and back;
// the two are inverse within the clamps.
double kernToTracking(double kern, double pointSize);
double trackingToKern(double tracking, double pointSize);
// MTEXT's \W width factor from an expansion (the logarithm of the width), within [0.5, 2], and back.
double expansionToWidthFactor(double expansion);
double widthFactorToExpansion(double widthFactor);

// The text with each line feed and carriage return written as \P.
std::u16string excapeNewlines(const std::u16string& text);
// The text with the characters MTEXT reads as codes (backslash and braces) escaped.
std::u16string escapeMTextCharacters(const std::u16string& text);
// The MTEXT text as a DXF value: characters beyond ASCII as \U+XXXX codes for releases before 2007
// (their files are not Unicode), as UTF-8 from 2007 on; control characters but the tab as codes always.
std::string mtextValueForRevision(const std::u16string& text, std::int32_t dxfRevision);

// The font code of a run: "\fFamily|b1|i0|c0;" with the export font map's name for the family (the
// default family without a font); characters that would end the code early are left out of the name.
std::u16string mtextFontCode(const platform::TextAttributes& attributes);
// Whether two runs write alike: sizes within 0.1, family, traits, colour, underline, kerning and
// expansion.
bool mtextRunAttributesMatch(const platform::TextAttributes& a, const platform::TextAttributes& b);
// Puts a true-colour code for colour into a run's MTEXT text, unless it already holds one or the colour
// needs none (black).
std::u16string wrapWithMTextColor(const std::u16string& text, const platform::Color* colour);
