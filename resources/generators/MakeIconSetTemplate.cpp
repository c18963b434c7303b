// Writes the template icon-set drawing the page setup inserts with the icon-set paper: a layer "iconset"
// of the application icon's images. Run by the build; the argument is the file to write.

#include "document/VLDIconSetTemplate.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <iconsetTemplate.vmdraw.gz>\n", argv[0]);
        return 2;
    }
    const std::optional<platform::PlistData> data = icon_set_template::packedDrawing();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    if (data)
        out.write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
    if (!data || data->empty() || !out) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
