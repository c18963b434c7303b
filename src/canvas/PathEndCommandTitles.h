#pragma once

#include <string_view>

// The titles of the Extend and Trim submenus and of their Start and End items; Repeat names the end
// commands of the drawing view by them.
inline constexpr std::string_view kExtendMenuTitle = "Extend";
inline constexpr std::string_view kTrimMenuTitle = "Trim";
inline constexpr std::string_view kPathEndStartMenuTitle = "Start";
inline constexpr std::string_view kPathEndLastMenuTitle = "End";
