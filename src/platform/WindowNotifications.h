#pragma once

#include <string_view>

namespace platform {

// Posted by the window layer just before a window closes; the object is the window's controller when it
// has one.
inline constexpr std::string_view kWindowWillCloseNotification = "WindowWillClose";
// Posted by the window layer with the window as object when it becomes or stops being the main window,
// and after its frame changed size.
inline constexpr std::string_view kWindowDidBecomeMainNotification = "WindowDidBecomeMain";
inline constexpr std::string_view kWindowDidResignMainNotification = "WindowDidResignMain";
inline constexpr std::string_view kWindowDidResizeNotification = "WindowDidResize";
// Posted by the window layer when any window becomes the key window; the object is the window's
// controller when it has one.
inline constexpr std::string_view kWindowDidBecomeKeyNotification = "WindowDidBecomeKey";
// Posted with no object when the desktop switches between scroll bars always shown and overlay ones.
inline constexpr std::string_view kPreferredScrollerStyleDidChangeNotification =
    "NSPreferredScrollerStyleDidChangeNotification";

} // namespace platform
