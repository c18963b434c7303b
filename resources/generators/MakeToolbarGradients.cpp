// Writes the drawing of the toolbar's ready-made gradients: one graphic per gradient in the first layer,
// in the order the gradient picker offers them. Run by the build; the argument is the file to write.

#include "attributes/VLDGradientFill.h"
#include "window/VLDGradientPickToolbarView.h"

#include "platform/Color.h"

#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

struct ToolbarGradient {
    std::int32_t type;
    double angleDegrees;
    double startRed, startGreen, startBlue;
    double endRed, endGreen, endBlue;
};

// Types by their codes: 1 vertical, 2 horizontal, 3 shade, 4 spot, 5 conical, 6 conic blend, 7 radial
// blend, 8 rectangle, 9 egg, 10 contour, 13 oval burst.
constexpr ToolbarGradient kToolbarGradients[] = {
    {1, 0, 0.10, 0.20, 0.60, 0.85, 0.92, 1.00},  {2, 0, 0.60, 0.10, 0.10, 1.00, 0.85, 0.60},
    {3, 45, 0.05, 0.35, 0.15, 0.85, 1.00, 0.70}, {3, 135, 0.35, 0.10, 0.45, 0.95, 0.80, 1.00},
    {4, 0, 1.00, 1.00, 0.80, 0.80, 0.40, 0.00},  {5, 0, 0.00, 0.00, 0.00, 1.00, 1.00, 1.00},
    {6, 0, 0.20, 0.40, 0.80, 1.00, 1.00, 1.00},  {7, 0, 0.90, 0.30, 0.10, 1.00, 0.95, 0.30},
    {8, 0, 1.00, 1.00, 1.00, 0.30, 0.30, 0.35},  {9, 0, 1.00, 0.95, 0.85, 0.55, 0.35, 0.15},
    {10, 0, 0.10, 0.50, 0.50, 0.90, 1.00, 1.00}, {13, 0, 1.00, 1.00, 1.00, 0.15, 0.25, 0.55},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <ToolbarGradients.vmddata>\n", argv[0]);
        return 2;
    }
    std::vector<platform::PlistValue> gradients;
    for (const ToolbarGradient& g : kToolbarGradients) {
        platform::Ref<VLDMutableGradientFill> fill =
            VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), g.type);
        fill->setGradientAngle(g.angleDegrees * std::numbers::pi / 180);
        fill->setStartGradientColor(platform::Color::calibratedRGB(g.startRed, g.startGreen, g.startBlue));
        fill->setEndGradientColor(platform::Color::calibratedRGB(g.endRed, g.endGreen, g.endBlue));
        gradients.push_back(VLDGradientFill::withGradientFill(*fill)->immutablePropertyList());
    }
    const platform::PlistData data = VLDGradientPickToolbarView::toolbarGradientsDrawingData(gradients);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (data.empty() || !out) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
