#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ColorList;
}

// The tile pictures of the built-in lists whose entries are numbered rather than named for what they
// show: the one-bit palettes (drawing programs' classic 8 × 8 patterns), the wallpapers, and the DXF
// hatch list. They are drawn here, by rule, and written out by the build beside the named families'
// tiles; each repeats without a seam.
namespace pattern_tiles {

struct Tile {
    std::string name;
    int width = 0;
    int height = 0;
    // Row after row from the top, four unpremultiplied bytes (red, green, blue, alpha) a pixel.
    std::vector<std::uint8_t> rgba;
};

// "ClarisDraw_02" to "ClarisDraw_63" and "MacDrawII_3" to "MacDrawII_52": ink on white, each tile of a
// palette unlike every other of it.
std::vector<Tile> numberedPaletteTiles();
// "AW_Gonzo_00" to "AW_Textiles_19": coloured grounds of five kinds, twenty each.
std::vector<Tile> wallpaperTiles();
// One tile per DXF hatch pattern name the list offers, ink on a clear ground so that the hatch lies over
// the fill.
std::vector<Tile> dxfHatchTiles();

// The tile as PNG bytes; nothing when it cannot be written.
std::optional<std::vector<unsigned char>> pngData(const Tile& tile);
// The list "DXF_HATCHES": a pattern colour of each hatch tile under the hatch's name.
platform::Ref<platform::ColorList> dxfHatchColorList();
// Writes every numbered and wallpaper tile into folder as "<name>.png", and the hatch list as
// "DXF_HATCHES.clr"; false, with what failed, when a file cannot be written.
bool writeDrawnTiles(const std::filesystem::path& folder, std::string* failed);

} // namespace pattern_tiles
