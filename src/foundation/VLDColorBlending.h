#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

// b mixed into a by fraction: component by component in device CMYK when either is CMYK, else the
// platform's RGB blend. Null when neither way can mix them (patterns).
platform::Ref<const platform::Color> blendColors(const platform::Color& a, const platform::Color& b,
                                                 double fraction);
