#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The transfer palette: which values it offers to transfer between graphics.
class VLDTransferPalette {
public:
    // What the palette inspects.
    enum : std::int32_t {
        kInspectingLibraries = 2346,
        kInspectingDrawings = 2347,
        kInspectingAutomatic = 2348,
    };

    // "Libraries", "Drawings" or "Automatic", localised when asked; nothing for another code.
    static std::optional<std::string> nameFromInspectingTransfer(std::int32_t code, bool localize);
    // Libraries or drawings for their names, automatic for any other text.
    static std::int32_t inspectingTransferFromName(std::string_view name, bool localize);
};
