#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDLayer;

// The small builders and readers around the reading of a drawing: the layer dictionary that wraps an
// imported file's graphics, the skeleton layer lists, the names of a package's layer files, and the
// choice of the layers a load builds first. Plain functions without state; any thread may call them.

// Names of a package's members.
inline constexpr std::string_view kBundleDrawingInfoName = "DrawingInfo.vmddata";
inline constexpr std::string_view kBundleQuickLookName = "QuickLook";
inline constexpr std::string_view kBundleThumbnailName = "Thumbnail";
inline constexpr std::string_view kBundlePreviewName = "Preview";

// The one active layer "Paper" holding the graphic dictionaries, every flag off.
platform::PlistValue paperLayerDictionary(const platform::PlistArray& graphics);
// The document dictionary of an imported picture or PDF: pages of paperWidth × paperHeight, one across and
// pagesDown down, numbered down first without page breaks, and the graphics on a "Paper" layer.
platform::PlistValue paperDocumentDictionary(double paperWidth, double paperHeight, std::int64_t pagesDown,
                                             const platform::PlistArray& graphics);
// Each layer's skeleton property list, in order.
platform::PlistArray skeletonPropertyListsForLayers(const std::vector<platform::Ref<VLDLayer>>& layers);

// A package's layer file name "<layer name>_<index>_<flag>.vmdlayer": the layer name (which may hold
// underscores), the index (the leading digits, 0 without any) and visible unless the flag is "n". Nothing
// when ".vmdlayer" is missing or stands before position 5, or when the two underscores are missing or
// hold no index between them.
std::optional<std::string> parseLayerFileName(std::string_view fileName, std::uint64_t* index, bool* visible);

// Appends a not-loaded layer made from each dictionary's skeleton settings.
void addSkeletonLayersFromDictionaries(std::vector<platform::Ref<VLDLayer>>* layers,
                                       const platform::PlistArray& dictionaries);
// Appends the dictionaries (those with a "LayerState") that the layer-select mode shows, earlier ones
// lying above later ones.
void collectVisibleLayerDictionaries(const platform::PlistArray& dictionaries,
                                     platform::PlistArray* collected, std::int32_t layerSelect);
