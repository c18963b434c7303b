/*
 * Turns a canvas coordinate into the text an export writes: screen position to the layer's native
 * position, native length to document length, then the number format of the layer's units. Formats
 * are built on first use and shared by the texts and the precision until loadDisplayDimensions
 * empties them.
 */
#include "panels/VLDExportDisplayTexts.h"

#include "document/VLDLayer.h"
#include "exchange/export/ExportDisplayHooks.h"
#include "foundation/VLDUnits.h"

#include <cmath>

void VLDExportDisplayTexts::loadDisplayDimensions() {
    formats.clear();
}

std::optional<std::string> VLDExportDisplayTexts::across(double x, const VLDLayer* layer) const {
    if (layer == nullptr)
        return std::nullopt;
    return text(layer->docLengthFromNativeLength(layer->xNativePositionFromXScreenPosition(x)), *layer);
}

std::optional<std::string> VLDExportDisplayTexts::down(double y, const VLDLayer* layer) const {
    if (layer == nullptr)
        return std::nullopt;
    return text(layer->docLengthFromNativeLength(layer->yNativePositionFromYScreenPosition(y)), *layer);
}

std::optional<std::int32_t> VLDExportDisplayTexts::lengthPrecision(const VLDLayer* layer) const {
    const platform::NumberFormatter* format = layer ? formatOf(*layer) : nullptr;
    if (format == nullptr)
        return std::nullopt;
    return format->maximumFractionDigits();
}

std::optional<std::string> VLDExportDisplayTexts::text(double value, const VLDLayer& layer) const {
    const platform::NumberFormatter* format = formatOf(layer);
    // A conversion that ends in NaN or infinity gives no text, just as a layer without units does.
    if (format == nullptr || !std::isfinite(value))
        return std::nullopt;
    return format->stringFromNumber(value);
}

const platform::NumberFormatter* VLDExportDisplayTexts::formatOf(const VLDLayer& layer) const {
    const VLDUnits* units = layer.layerUnits();
    if (units == nullptr)
        return nullptr;
    // try_emplace leaves an existing entry alone, so updateFormatter runs only for a newly made
    // one. Map nodes do not move on later insertions, so the returned pointer holds until formats
    // is cleared.
    auto [format, made] = formats.try_emplace(units->units());
    if (made)
        units->updateFormatter(format->second);
    return &format->second;
}

void VLDExportDisplayTexts::installForExports() {
    // One set of details per run: the formats come from each layer's own units at each text.
    static VLDExportDisplayTexts details;
    installExportDisplayHooks(&details);
}
