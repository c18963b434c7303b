#pragma once

#include <cstdint>
#include <string_view>

// The Convert submenu's class conversions: each item's action converts the selection to its class.
struct ConvertMenuCommand {
    std::int64_t tag;
    std::string_view title;
    std::string_view action;
    std::string_view className;
    // The class the item is validated by, when not the one it converts to: a path offers a wall when it
    // can become a free wall, and then converts to the wall its path calls for.
    std::string_view validatedAs = {};
    std::string_view validationClass() const { return validatedAs.empty() ? className : validatedAs; }
};

inline constexpr ConvertMenuCommand kConvertMenuCommands[] = {
    {612004, "Path", "convertToPath:", "VLDPath"},
    {612005, "Bezier", "convertToBezierPath:", "VLDBezier"},
    {612006, "Continuous Bezier", "convertToContinuousBezier:", "VLDContinuousBezier"},
    {612009, "Lines", "convertToLines:", "VLDLine"},
    {612010, "Square", "convertToSquare:", "VLDSquare"},
    {612011, "Rectangle", "convertToRectangle:", "VLDRectangle"},
    {612012, "Rotated Rectangle", "convertToRotatedRectangle:", "VLDRotatedRect"},
    {612013, "Rounded Rectangle", "convertToRoundedRectangle:", "VLDRoundedRectangle"},
    {612014, "Radius Rectangle", "convertToRadiusRectangle:", "VLDRadiusRectangle"},
    {612015, "Polygon", "convertToPolygon:", "VLDPolygon"},
    {612016, "Regular Polygon", "convertToEquilateralPolygon:", "VLDEquilateralPolygon"},
    {612017, "Star", "convertToStar:", "VLDStar"},
    {612018, "Cross Star", "convertToCrossStar:", "VLDCrossStar"},
    {612019, "Connecting Line", "convertToConnectingLine:", "VLDConnector"},
    {612020, "Orthogonal Connector", "convertToOrthConnector:", "VLDOrthConnector"},
    {612021, "Orthogonal Path", "convertToOrthogonalPath:", "VLDOrthogonalPath"},
    {612022, "Orthogonal Radius Path", "convertToOrthRadiusPath:", "VLDOrthRadiusPath"},
    {612023, "Circle", "convertToCircle:", "VLDCircle"},
    {612024, "Oval", "convertToOval:", "VLDOval"},
    {612025, "Rotated Oval", "convertToRotatedOval:", "VLDRotatedOval"},
    {612026, "Arc", "convertToArc:", "VLDArc"},
    {612027, "Pie", "convertToPie:", "VLDPie"},
    {612091, "Wall", "convertToBezierWall:", "VLDWallLine", "VLDWallFreePath"},
    {612092, "Ribbon", "convertToBezierRibbon:", "VLDPathPath"},
    {612001, "Image", "convertToImage:", "VLDImage"},
};
