#pragma once

#include <string_view>

// The pasteboard types of a text's paragraph and tab stops, written by the editor's copy and read by the
// drawing's paste.
inline constexpr std::string_view kParagraphPasteboardType = "com.tobrenn.dragndrop.paragraph";
inline constexpr std::string_view kTabsPasteboardType = "com.tobrenn.dragndrop.tabs";
