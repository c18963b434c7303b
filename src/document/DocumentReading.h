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

// The next name to try for a layer whose name is taken, as duplicated layers are named: "Detail" gives
// "Detail--1", "Detail--1" gives "Detail--2".
std::string nextDistinctLayerName(const std::string& name);
// Gives each layer whose name an earlier layer of the same list has a name of its own, by
// nextDistinctLayerName and taken by no other layer, in both layer lists of a document dictionary (so
// they stay alike) and in a bare list; the names given, in order. A drawing holding namesakes would
// otherwise build only the first of them and drop the others' graphics at the next save.
std::vector<std::string> makeLayerNamesDistinct(platform::PlistValue* documentDictionary);
std::vector<std::string> makeLayerNamesDistinct(platform::PlistArray* layers);
// The name of the index-th layer of a package as its drawing file lists it; nothing when the file does not
// list that layer. Only the drawing file holds a layer's name whole: a layer file's name is derived from it.
std::optional<std::string> bundleLayerNameAt(const platform::PlistValue& drawingInfo, std::uint64_t index);

// Appends a not-loaded layer made from each dictionary's skeleton settings.
void addSkeletonLayersFromDictionaries(std::vector<platform::Ref<VLDLayer>>* layers,
                                       const platform::PlistArray& dictionaries);
// Appends the dictionaries (those with a "LayerState") that the layer-select mode shows, earlier ones
// lying above later ones.
void collectVisibleLayerDictionaries(const platform::PlistArray& dictionaries,
                                     platform::PlistArray* collected, std::int32_t layerSelect);
