#pragma once

#include <optional>
#include <string>

// Answered by graphics and attribute values: the colour-space display title ("Gray Scale", "RGB",
// "Device CMYK" or "Various") shared by the colours the object draws with; "Various" when they differ;
// nothing when it draws with no colour. Pop-ups combine these titles over a selection.
class VLDColorSpaceNaming {
public:
    virtual ~VLDColorSpaceNaming() = default;
    virtual std::optional<std::string> vldColorSpaceName() const = 0;
};
