#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <vector>

class DocumentGridPair;
class VLDAttributeValue;
class VLDDocument;
class VLDGraphic;
class VLDLayer;
class VLDPagesSpec;

// One object whose colours a layer's colour-space conversion changes: a graphic (or a part of one that
// holds colours), the page layout or the grid pair. Exactly one is set.
struct VLDLayerColorTarget {
    platform::Ref<VLDGraphic> graphic;
    platform::Ref<VLDPagesSpec> pages;
    platform::Ref<DocumentGridPair> grids;
};

// The colours of one target: attribute values for a graphic, a property list for the others.
struct VLDLayerColors {
    std::vector<platform::Ref<const VLDAttributeValue>> values;
    platform::PlistValue list;
};

// Every graphic's targets in order; for the paper layer the page layout and the grids follow, since the
// page background and the grids change colour space with it.
std::vector<VLDLayerColorTarget> loadAllColorSpaceTargets(const VLDLayer& layer, const VLDDocument& document);
// The colours as they are; converted to the colour space (empty when already in it).
VLDLayerColors unmappedColors(const VLDLayerColorTarget& target);
VLDLayerColors mappedColors(const VLDLayerColorTarget& target, std::string_view colorSpaceName);
void mapColors(const VLDLayerColorTarget& target, const VLDLayerColors& colors);
