#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <optional>
#include <vector>

class VLDArchiveStore;
class VLDDocument;
class VLDGraphic;
class VLDLayer;

// A drawing's graphics as the data copying, dragging and library palettes take, and graphics and layers
// made from such data again: property lists with their layer's scale, our typed archive stream for the
// program's own pasteboard, dragged paths and icon images. Made for one call; holds nothing of its own.
// Main thread only.
class VLDDocumentPasteData {
public:
    explicit VLDDocumentPasteData(const VLDDocument& document) : document(document) {}

    // Each graphic's property list, carrying its layer's scale when asked and written through store.
    platform::PlistArray dictionariesForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                                 bool withScale, VLDArchiveStore* store) const;
    // "GraphicsList", and "ArchiveMatchStore" in compact mode.
    platform::PlistValue dictionaryForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                               bool withScale) const;
    // Without scale as a binary property list (copied layers, inspector items).
    std::optional<platform::PlistData>
    documentDataForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    // With scale as our typed archive stream: the program's own pasteboard data.
    std::optional<platform::PlistData>
    documentCopeePasteDataForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    // The first path graphic of more than one element, styled and dashed as drawn, with its line colour,
    // for views that take dragged paths; nothing without one.
    std::optional<platform::PlistData>
    NSBezierDataForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    // Graphics as library palettes take icons, archived: each as one image graphic; nothing for none.
    std::optional<platform::PlistData>
    iconImageDataForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    // Decodes pasteboard data (null for none or for data that does not decode to a dictionary).
    static platform::PlistValue copeePasteDictionaryFromData(const platform::PlistData* data);
    // New graphics of a graphics or document dictionary; entries that are no graphic are skipped.
    std::vector<platform::Ref<VLDGraphic>>
    graphicsFromDocumentDictionary(const platform::PlistValue& dictionary) const;
    // New loaded layers of this document from a document dictionary's "VLDLayersList".
    std::vector<platform::Ref<VLDLayer>>
    layersFromDocumentDictionary(const platform::PlistValue& dictionary) const;

private:
    const VLDDocument& document;
};
