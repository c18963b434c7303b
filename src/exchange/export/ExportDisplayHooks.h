#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class VLDDocument;
class VLDLayer;

// The drawing's number display details as exports write coordinates: the texts users read for a canvas
// x across and y down in a layer's units and scale. The graphic details drawer installs them at start-up;
// until then no coordinate has a text.
struct ExportDisplayHooks {
    // Refreshes the number formats from the drawing's settings before a run of texts.
    std::function<void(const VLDDocument&)> loadDisplayDimensions;
    std::function<std::optional<std::string>(const VLDDocument&, double x, const VLDLayer*)> across;
    std::function<std::optional<std::string>(const VLDDocument&, double y, const VLDLayer*)> down;
    // The decimals lengths are shown with in a layer; nothing when the drawing has no such setting.
    std::function<std::optional<std::int32_t>(const VLDDocument&, const VLDLayer*)> lengthPrecision;
};

void installExportDisplayHooks(ExportDisplayHooks hooks);
const ExportDisplayHooks& exportDisplayHooks();
