#pragma once

namespace platform {

// Whether the program runs under the address checker, whose allocator hands out every block: pools of
// blocks kept for reuse would hide their frees from it, and the C library's own heaps hold nothing.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressChecked = true;
#else
inline constexpr bool kAddressChecked = false;
#endif
#else
inline constexpr bool kAddressChecked = false;
#endif

} // namespace platform
