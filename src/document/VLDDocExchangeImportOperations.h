#pragma once

#include "attributes/VLDArrowShape.h"
#include "document/VLDDocDictOperation.h"

#include <cstdint>
#include <string>
#include <vector>

// The background import of an SVG or compressed SVG file: a document of the SVG's size and pages whose
// layers are its top-level groups when they look like layers, else one Paper layer. The dictionary's layer
// entries hold their settings alone: the layers the reader made stand beside them for their builds
// (takeMadeLayer). A parse error is recorded with the line it was met on in its recovery suggestion.
class VLDBoundsAnalysis;

class VLDDocSVGOperation : public VLDDocDictOperation {
public:
    using VLDDocDictOperation::VLDDocDictOperation;

    // The application's SVG pixel-size setting: 1 reads a pixel as 0.8 point, 0 as one point.
    void setSVGPixelSizeSetting(std::int32_t setting) { pixelSizeSetting = setting; }
    void setSVGFontSettings(bool preferEmbedded, bool record) {
        preferEmbeddedGlyphs = preferEmbedded;
        recordFontConversions = record;
    }
    // What the read left out rather than refused (invalid values, forms it does not read), each thing
    // once; the import report holds them too, for the window to tell.
    const std::vector<std::string>& svgImportWarnings() const { return warnings; }

protected:
    void main() override;

private:
    // The file's bytes, a compressed drawing expanded; false when there are none (with the file-read
    // error, unless the file is a directory).
    bool readSVGContents(platform::PlistData* contents);

    std::int32_t pixelSizeSetting = 0;
    bool preferEmbeddedGlyphs = false;
    bool recordFontConversions = false;
    std::vector<std::string> warnings;
};

// The background import of a DXF file: one layer per DXF layer, the drawing's units on every layer's
// scale, and no page layout of its own.
class VLDDocDXFOperation : public VLDDocDictOperation {
public:
    using VLDDocDictOperation::VLDDocDictOperation;

    // The text encoding the file's values are read in (the application's DXF import setting).
    void setDXFImportStringEncoding(std::uint64_t encoding) { stringEncoding = encoding; }
    // Whether text keeps records of how its fonts were found, for the font-map panel's analysis.
    void setRecordFontConversions(bool record) { recordFontConversions = record; }
    // The user's named arrow shapes, which the file's dimension styles may name.
    void setNamedArrowShapes(std::vector<platform::Ref<const VLDArrowShape>> shapes) {
        namedArrowShapes = std::move(shapes);
    }
    // How the graphics of all layers cover the drawing; null until the file has been read into layers.
    const platform::Ref<VLDBoundsAnalysis>& boundsAnalysis() const { return analysis; }

protected:
    void main() override;

private:
    std::uint64_t stringEncoding = 1;
    bool recordFontConversions = false;
    std::vector<platform::Ref<const VLDArrowShape>> namedArrowShapes;
    platform::Ref<VLDBoundsAnalysis> analysis;
};
