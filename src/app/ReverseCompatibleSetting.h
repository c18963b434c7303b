#pragma once

#include <cstdint>

// The preference that chooses the form of stored files: written by the preferences at launch and when
// the user changes it, read by writers. Any thread may read it.
inline constexpr int32_t kReverseCompatibleDefault = 0;
// The form named "Mobile Friendly".
inline constexpr int32_t kReverseCompatibleMobileFriendly = 1;

int32_t reverseCompatible();
void setReverseCompatible(int32_t setting);
