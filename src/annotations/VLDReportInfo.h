#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class BezierPath;
}

// One value a measuring host reports for its dimension text: the raw measure (a canvas length or
// position in points, an area in square points, an angle or a slope), the texts around it, what was
// measured and along which axis. A plain value: the factories below fix prefix, suffix, code and axis for
// each kind of quantity, and a copy is always the whole report (the class is final, so nothing is sliced).
class VLDReportInfo final {
public:
    // Axes of a position.
    static constexpr std::int32_t kAxisNone = 882;
    static constexpr std::int32_t kAxisX = 883;
    static constexpr std::int32_t kAxisY = 884;

    double reportValue = 0;
    std::optional<std::string> reportPrefix;
    std::optional<std::string> reportSuffix;
    // 0 in a report made plainly; the factories set the code of their quantity.
    std::int32_t dimensionReport = 0;
    std::int32_t reportAxis = kAxisNone;

    // A slope is a plain ratio; every other report is written with the dimension's units.
    bool hasUnits() const;

    static VLDReportInfo reportWithAngleRadians(double value);
    static VLDReportInfo reportWithAngleDegrees(double value);
    static VLDReportInfo reportWithValue(double value);
    static VLDReportInfo reportWithControl1X(double value);
    static VLDReportInfo reportWithControl1Y(double value);
    static VLDReportInfo reportWithControl2X(double value);
    static VLDReportInfo reportWithControl2Y(double value);
    static VLDReportInfo reportWithCenterX(double value);
    static VLDReportInfo reportWithCenterY(double value);
    static VLDReportInfo reportWithPairX(double value);
    static VLDReportInfo reportWithPairY(double value);
    static VLDReportInfo reportWithDeltaX(double value);
    static VLDReportInfo reportWithDeltaY(double value);
    static VLDReportInfo reportWithSlope(double value);
    static VLDReportInfo reportWithXFree(double value);
    static VLDReportInfo reportWithYFree(double value);
    static VLDReportInfo reportWithArea(double value);
    static VLDReportInfo reportWithXValue(double value);
    static VLDReportInfo reportWithYValue(double value);
    static VLDReportInfo reportWithWidth(double value);
    static VLDReportInfo reportWithHeight(double value);
    static VLDReportInfo reportWithDiameter(double value);
    static VLDReportInfo reportWithMinorDiameter(double value);
    static VLDReportInfo reportWithRadius(double value);
    static VLDReportInfo reportWithMinorRadius(double value);
    static VLDReportInfo reportWithLength(double value);
    static VLDReportInfo reportWithPerimeter(double value);
    // The straight distance between the path's first and last points as a length; a plain report (value
    // 0, code 0) for no path or one of fewer than two elements.
    static VLDReportInfo reportLengthWithPath(const platform::BezierPath* path);
};
