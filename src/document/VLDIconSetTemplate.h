#pragma once

#include "platform/Geometry.h"
#include "platform/PlistValue.h"

#include <optional>
#include <string_view>
#include <vector>

// The template icon-set drawing bundled with the program: one layer "iconset" holding the images of an
// application icon set, each a group of a square (the image's area) and a text (its file name) below it,
// at the sizes desktops ask for, each beside its double-resolution twin, all on the icon-set paper. Its
// graphics are the ordinary ones, written by their own writers.
namespace icon_set_template {

// The bundled resource's name, without its extension.
inline constexpr std::string_view kResourceName = "iconsetTemplate";

// The page of the icon-set paper the template is laid out on.
inline constexpr platform::Size kPaperSize{1072, 848};

struct Image {
    std::string_view name;
    double side;
    // The top-left corner of its square on the page.
    platform::Point origin;
};
// The images in the order the layer holds them.
const std::vector<Image>& images();

// The drawing's dictionary, as the document reads template drawings.
platform::PlistValue drawing();
// The drawing as the bundle carries it: an XML property list, gzip-compressed; nothing when it cannot be
// written.
std::optional<platform::PlistData> packedDrawing();

} // namespace icon_set_template
