// Draws the tiles of the numbered pattern palettes and the wallpapers into the pattern folder, one PNG
// each, and writes the DXF hatch list beside them. Run by the build; the argument is the folder, and a
// stamp file there says when it was done.

#include "attributes/VLDPatternTiles.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Patterns folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::string failed;
    if (!pattern_tiles::writeDrawnTiles(folder, &failed)) {
        std::fprintf(stderr, "could not write %s\n", (folder / failed).c_str());
        return 1;
    }
    std::ofstream(folder / ".drawn") << "drawn\n";
    return 0;
}
