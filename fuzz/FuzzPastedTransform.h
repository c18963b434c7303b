#pragma once

#include "canvas/commands/PasteSpecialCommands.h"

#include "platform/PropertyListSerialization.h"

#include <cmath>
#include <cstdint>
#include <span>

namespace fuzz {

// The bytes read as a transform pasted by Paste Special: six finite coefficients, or nothing pasted.
inline void checkPastedTransform(std::span<const std::uint8_t> data) {
    const platform::PlistData bytes(data.begin(), data.end());
    platform::PlistValue pasted;
    if (!platform::PropertyListSerialization::propertyListFromData(bytes, &pasted, nullptr, nullptr))
        return;
    if (const std::optional<VLDAffineTrans> transform = PasteSpecialCommands::pastedTransform(pasted)) {
        const platform::AffineTransformStruct& m = transform->transformStruct();
        for (const double value : {m.m11, m.m12, m.m21, m.m22, m.tX, m.tY})
            fuzz::check(std::isfinite(value), "a pasted transform has finite coefficients");
    }
}

} // namespace fuzz
