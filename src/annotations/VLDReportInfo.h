#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One value a measuring host reports for its dimension text: the raw measure (a canvas length or
// position in points, an area in square points, an angle or a slope), the texts around it, what was
// measured and along which axis.
struct VLDReportInfo {
    // Axes of a position.
    static constexpr std::int32_t kAxisNone = 882;
    static constexpr std::int32_t kAxisX = 883;
    static constexpr std::int32_t kAxisY = 884;

    double reportValue = 0;
    std::optional<std::string> reportPrefix;
    std::optional<std::string> reportSuffix;
    std::int32_t dimensionReport = 540;
    std::int32_t reportAxis = kAxisNone;
    bool hasUnits = true;
};
