#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
class Color;
class ColorList;
} // namespace platform

// The colours one export matches graphics' colours against: the RGB bytes of a colour list, three a
// colour in the list's order. It belongs to that one export, so a second export on another thread never
// sees or clears it.
class DXFExportColorTable {
public:
    // Takes the list's RGB table, or empties the table for no list.
    void setDXFExportColorList(const platform::ColorList* list);
    std::size_t colorCount() const { return count; }

    // With blackAndWhite, opaque white is 250 and opaque black 7. Otherwise the position of the nearest
    // colour of the table, cut to 8 bits; 0 while the table is empty.
    std::uint8_t dxfExportColorIndex(const platform::Color& color, bool blackAndWhite) const;

private:
    std::vector<std::uint8_t> table;
    std::size_t count = 0;
};
