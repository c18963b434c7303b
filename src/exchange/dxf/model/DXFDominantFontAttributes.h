#pragma once

#include "platform/AttributedString.h"
#include "platform/TextAttributes.h"

#include <optional>
#include <vector>

// The attributes of the font family used most across texts, as the text style written for an export's
// standard style. Each text counts once, by the attributes at its start; an empty text counts again with
// the attributes of the text before it. At most ten families are tallied, in order of first appearance;
// a tie goes to the family seen first, and each family answers the attributes it was first seen with.
// Nothing when no text has a font.
std::optional<platform::TextAttributes>
dominantFontAttributes(const std::vector<platform::Ref<const platform::AttributedString>>& texts);
