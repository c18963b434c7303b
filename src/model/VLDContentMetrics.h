#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VLDGraphic;

// The kinds of content the details drawer sums over the selected graphics.
inline constexpr std::int32_t kContentMetricLength = 0;
inline constexpr std::int32_t kContentMetricArea = 1;
inline constexpr std::int32_t kContentMetricChars = 2;
inline constexpr std::int32_t kContentMetricWords = 3;
inline constexpr std::int32_t kContentMetricBytes = 4;
inline constexpr std::int32_t kContentMetricNone = 5;

// "Length", "Area", "Chars", "Words", "bytes" or "None" (the caller localises it); nothing for another
// value.
std::optional<std::string> contentMetricName(std::int32_t kind);
// The kind most graphics name as their primary one; between equal counts the kind met first. Counting
// stops after the 21st graphic when fewer than three kinds have been met by then. None for no graphics.
std::int32_t primaryContentMetricOfGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
// Appends the kinds to offer, most relevant first: the primary kind, then every other kind some graphic
// has content of, most frequent first (between equal counts the smaller kind).
void contentMetricsOfGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                              std::vector<std::int32_t>* kinds);
// The sum of the graphics' amounts of kind, added in order.
double sumContentMetricOfGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics, std::int32_t kind);
