#pragma once

#include <cstdint>

// Report codes of dimensions attached to a graphic, as the dimension's report menu names them.
enum VLDReportCode : std::int32_t {
    kReportAuto = 538,
    kReportFree = 539,
    kReportLength = 540,
    kReportBounds = 541,
    kReportPosition = 542,
    kReportBezier = 543,
    kReportRadius = 544,
    kReportDeltaX = 545,
    kReportDeltaY = 546,
    kReportDeltaXY = 547,
    kReportSlope = 548,
    kReportDiameter = 549,
    kReportCenter = 550,
    kReportPair = 551,
    kReportArea = 552,
    kReportPerimeter = 553,
    kReportDegrees = 554,
    kReportRadians = 555,
};

// One value a graphic reports to a dimension attached at a connection point, and what it is.
struct VLDPathReportValue {
    enum class Kind {
        xValue,
        yValue,
        centerX,
        centerY,
        pairX,
        pairY,
        length,
        slope,
        deltaX,
        deltaY,
        control1X,
        control1Y,
        control2X,
        control2Y,
        area,
        perimeter,
        width,
        height,
        // Ellipses report their axes: the longer as the diameter (radius), the shorter as the minor one.
        diameter,
        minorDiameter,
        radius,
        minorRadius,
        angleDegrees,
        angleRadians,
    };
    Kind kind;
    double value;
    friend bool operator==(const VLDPathReportValue&, const VLDPathReportValue&) = default;
};
