/*
 * Turns canvas values into readout text in steps: the active layer scales, the document's display
 * details write, and a plain printed number stands in when either is absent or declines. Positions
 * become native lengths first and then take the same path as lengths.
 */
#include "tools/VLDTapeValueText.h"

#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"

#include <cstdio>
#include <optional>

namespace {

std::string plainNumber(const char* format, double value) {
    // Longer text is cut at 63 characters. The width of 3 pads no finite value: 0 already gives
    // "0.00".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

const VLDLayer* VLDTapeValueText::layer() const {
    return document ? document->activeLayer() : nullptr;
}

VLDDisplayDetails* VLDTapeValueText::details() const {
    VLDDisplayDetails* kept = document ? document->displayDetails().get() : nullptr;
    // The dimensions are checked before each use, so the callers below never write with details
    // that skipped this step.
    if (kept)
        kept->checkLoadDisplayDimensions();
    return kept;
}

std::string VLDTapeValueText::length(double nativeLength) const {
    const VLDLayer* active = layer();
    if (!active)
        return plainNumber("%3.2f", nativeLength);
    // Absent details and details that return no text both fall through to the scaled number.
    if (VLDDisplayDetails* shown = details())
        if (std::optional<std::string> text = shown->length(nativeLength, active))
            return *text;
    return plainNumber("%3.2f", active->docLengthFromNativeLength(nativeLength));
}

std::string VLDTapeValueText::across(double x) const {
    const VLDLayer* active = layer();
    return active ? length(active->xNativePositionFromXScreenPosition(x)) : plainNumber("%3.2f", x);
}

std::string VLDTapeValueText::down(double y) const {
    const VLDLayer* active = layer();
    return active ? length(active->yNativePositionFromYScreenPosition(y)) : plainNumber("%3.2f", y);
}

std::string VLDTapeValueText::angle(double radians) const {
    const VLDLayer* active = layer();
    // Details are asked only when there is a layer to pass them. Without one, half of pi reads
    // "90.0".
    if (VLDDisplayDetails* shown = active ? details() : nullptr)
        if (std::optional<std::string> text = shown->angle(radians, active))
            return *text;
    return plainNumber("%3.1f",
                       radiansToDegrees(active ? active->docAngleFromNativeAngle(radians) : radians));
}
