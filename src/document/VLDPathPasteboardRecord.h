#pragma once

#include <string_view>

// The keys of the record of one path on the pasteboard ("com.tobrenn.dragndrop.bezierpath"): the path
// as drawn, its line colour, and a graphic style that the brushes panel adds.
inline constexpr std::string_view kDraggedPathKey = "com.tobrenn.dragndrop.bezierpath.data";
inline constexpr std::string_view kDraggedPathColorKey = "com.tobrenn.dragndrop.color.data";
inline constexpr std::string_view kDraggedStyleKey = "com.tobrenn.dragndrop.graphicstyle.data";
inline constexpr std::string_view kDraggedPathNameKey = "com.tobrenn.dragndrop.bezierpath.name.data";
