#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// An ICC colour profile of grey, RGB or CMYK input, with its transform into sRGB, the RGB the program
// draws in. Made only from a profile the colour management can read; anything else is refused with the
// reason, for the caller to fall back on the device space of the same components.
class ColorProfile : public Object {
public:
    enum class Refusal {
        none,
        truncated,         // shorter than its header, or than the size the header gives
        oversized,         // larger than any real profile needs
        unsupportedClass,  // a device link, abstract or named-colour profile: no colours in, colours out
        componentMismatch, // its colour space has other than the expected number of components
        unreadable,        // the colour management could not read it or build its transform
    };
    // Real profiles, lookup tables and all, stay far below this.
    static constexpr std::size_t kLargestProfile = 8u << 20;

    // The profile of data for colours of components components (1, 3 or 4), or null with the reason.
    static Ref<const ColorProfile> withData(const std::uint8_t* data, std::size_t size, int components,
                                            Refusal* refusal);
    static std::string_view describe(Refusal refusal);
    ~ColorProfile() override;

    int components() const { return count; }
    // The sRGB colour, each part in [0, 1], of components() values in [0, 1] (CMYK in percent of ink as
    // PDF gives it, not the profile's own scale).
    void convertToRGB(const double* components, double rgb[3]) const;

private:
    struct Transform;
    ColorProfile(int components, std::unique_ptr<Transform> transform);

    int count;
    std::unique_ptr<Transform> transform;
};

} // namespace platform
