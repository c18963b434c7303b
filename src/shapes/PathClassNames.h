/*
 * Gives each stored class name one compile-time constant, so that code can compare or request a
 * class by name without including its header. The views refer to string literals and so stay valid
 * for the whole run, and inline lets every source file that includes them share one definition.
 */
#pragma once

// The stored class names of the graphics that path operations make or compare by name, so that an
// operation can target a class that registers itself elsewhere.

#include <string_view>

namespace pathclass {

// Each value is the constant's own name with "VLD" in place of the "k". The constants can be
// renamed freely, but the strings must keep matching the stored names.
inline constexpr std::string_view kLine = "VLDLine";
// Compare whole names: this one is also the beginning of kPathPath's value, so a prefix test would
// take one for the other.
inline constexpr std::string_view kPath = "VLDPath";
inline constexpr std::string_view kContinuousBezier = "VLDContinuousBezier";
inline constexpr std::string_view kPolygon = "VLDPolygon";
inline constexpr std::string_view kEquilateralPolygon = "VLDEquilateralPolygon";
inline constexpr std::string_view kStar = "VLDStar";
inline constexpr std::string_view kCrossStar = "VLDCrossStar";
inline constexpr std::string_view kRectangle = "VLDRectangle";
inline constexpr std::string_view kSquare = "VLDSquare";
inline constexpr std::string_view kDiamond = "VLDDiamond";
inline constexpr std::string_view kRadiusRectangle = "VLDRadiusRectangle";
inline constexpr std::string_view kRoundedRectangle = "VLDRoundedRectangle";
inline constexpr std::string_view kBiOctagonRect = "VLDBiOctagonRect";
inline constexpr std::string_view kRotatedRect = "VLDRotatedRect";
inline constexpr std::string_view kCircle = "VLDCircle";
inline constexpr std::string_view kOval = "VLDOval";
inline constexpr std::string_view kArc = "VLDArc";
inline constexpr std::string_view kPie = "VLDPie";
inline constexpr std::string_view kSpiral = "VLDSpiral";
inline constexpr std::string_view kWallLine = "VLDWallLine";
inline constexpr std::string_view kPathPath = "VLDPathPath";
inline constexpr std::string_view kWallFreePath = "VLDWallFreePath";
inline constexpr std::string_view kSmoothWall = "VLDSmoothWall";
inline constexpr std::string_view kBezWall = "VLDBezWall";
inline constexpr std::string_view kConnector = "VLDConnector";
inline constexpr std::string_view kOrthConnector = "VLDOrthConnector";
inline constexpr std::string_view kOrthogonalPath = "VLDOrthogonalPath";
// Shortened to "Orth" like kOrthConnector, while kOrthogonalPath spells the word out; an exact
// comparison depends on that difference.
inline constexpr std::string_view kOrthRadiusPath = "VLDOrthRadiusPath";

} // namespace pathclass
