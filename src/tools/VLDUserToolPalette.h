#pragma once

#include "tools/VLDToolController.h"

#include <cstdint>
#include <string>
#include <string_view>

// A tool palette the user built (library and user tools): what the other palettes ask of it.
class VLDUserToolPalette : public VLDToolController {
public:
    // What answers checkForArrowAndTape with neither the arrow nor the tape picked.
    static constexpr std::int32_t kNeitherArrowNorTape = 28;

    // For the selected cell: its class, or for an action tool its identifier; nothing written when no
    // cell is selected or it is empty. True when something was written.
    virtual bool checkGraphicClass(std::string* graphicClass, std::string* identifier) const = 0;
    // 0 when the selected cell is the arrow, 3 the tape, kNeitherArrowNorTape otherwise.
    virtual std::int32_t checkForArrowAndTape() const = 0;
    // Unless the palette holds its tool, selects the first cell whose action is identifier.
    virtual void resetToArrowTool(std::string_view identifier) = 0;
    // No cell shows a selected tool.
    virtual void clearAllTools() = 0;
};
