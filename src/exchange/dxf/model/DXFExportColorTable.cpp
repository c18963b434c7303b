#include "exchange/dxf/model/DXFExportColorTable.h"

#include "attributes/VLDColorListExt.h"
#include "attributes/VLDPixelFunctions.h"
#include "foundation/VLDColorComparison.h"

#include "platform/ColorList.h"

#include <array>
#include <span>

namespace {

constexpr std::uint8_t kWhiteNumber = 250;
constexpr std::uint8_t kBlackNumber = 7;
constexpr std::size_t kBytesPerColor = 3;

} // namespace

void DXFExportColorTable::setDXFExportColorList(const platform::ColorList* list) {
    table.clear();
    count = 0;
    if (!list)
        return;
    table = VLDColorListExt::rgbColorTableData(*list);
    count = std::min(list->count(), table.size() / kBytesPerColor);
}

std::uint8_t DXFExportColorTable::dxfExportColorIndex(const platform::Color& color,
                                                      bool blackAndWhite) const {
    if (blackAndWhite) {
        if (colorIsOpaqueWhite(&color))
            return kWhiteNumber;
        if (colorIsOpaqueBlack(&color))
            return kBlackNumber;
    }
    if (count == 0)
        return 0;
    std::array<std::uint8_t, 4> rgba{};
    rgbaBytesFromColor(rgba, color);
    return nearestColorTableIndex(RGBPixel{rgba[0], rgba[1], rgba[2]}, std::span(table), count);
}
