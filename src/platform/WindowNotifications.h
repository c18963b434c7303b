#pragma once

#include <string_view>

namespace platform {

// Posted by the window layer just before a window closes; the object is the window's controller when it
// has one.
inline constexpr std::string_view kWindowWillCloseNotification = "WindowWillClose";

} // namespace platform
