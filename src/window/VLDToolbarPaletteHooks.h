#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <string>

namespace platform {
class Image;
} // namespace platform

// One tool palette as the toolbar's tool menus see it: its grid of tools, each named by its tool tip,
// and the choice of a tool. Installed from the tool palettes; main thread only.
class VLDToolbarPaletteHooks {
public:
    virtual ~VLDToolbarPaletteHooks() = default;
    // Loads the palette's window; false when the palette has none.
    virtual bool loadWindow() = 0;
    // Whether the palette has a tool matrix; rows and columns are 0 without one.
    virtual bool hasToolMatrix() const = 0;
    virtual std::int64_t numberOfRows() const = 0;
    virtual std::int64_t numberOfColumns() const = 0;
    // Empty for no tool tip or a cell outside the matrix.
    virtual std::string toolTipForCell(std::int64_t row, std::int64_t column) const = 0;
    virtual platform::Ref<platform::Image> imageForCell(std::int64_t row, std::int64_t column) const = 0;
    virtual void loadToolTipsForMatrix() = 0;
    // Clears every palette's tool, sets hold-on-use here and in the main tool palette, marks the choice
    // as coming from the toolbar, selects the cell and tells everyone the selected tool changed.
    virtual void chooseToolFromToolbar(std::int64_t row, std::int64_t column, bool holdOnUse) = 0;
};
