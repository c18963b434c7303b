#pragma once

#include <string_view>

// Posted when in-place editing of a text area ends, with the drawing view as object: the text may have
// changed under the window's spelling walk, which starts over.
inline constexpr std::string_view kVLDTextEditingDidEndNotification = "VLDTextEditingDidEndNotification";
