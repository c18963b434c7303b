/*
 * Builds a range that carries a type code and two colours, and clones it by passing the same
 * colour references on to the new range.
 */
#include "text/VLDHighlightRange.h"

using platform::Ref;

VLDHighlightRange::VLDHighlightRange(platform::Range range, std::int32_t type,
                                     Ref<const platform::Color> color,
                                     Ref<const platform::Color> underlineColor)
    : VLDRange(range), type(type), color(std::move(color)), underline(std::move(underlineColor)) {}

Ref<VLDRange> VLDHighlightRange::copy() const {
    return platform::make<VLDHighlightRange>(range(), type, color, underline);
}
