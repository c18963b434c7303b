#pragma once

#include "document/VLDDocDictOperation.h"

#include <cstdint>

// The background import of an SVG or compressed SVG file: a document of the SVG's size whose layers are
// its top-level groups. A parse error is recorded with the line it was met on in its recovery suggestion.
class VLDDocSVGOperation : public VLDDocDictOperation {
public:
    using VLDDocDictOperation::VLDDocDictOperation;

    // The application's SVG pixel-size setting: 1 reads a pixel as 0.8 point, 0 as one point.
    void setSVGPixelSizeSetting(std::int32_t setting) { pixelSizeSetting = setting; }

protected:
    void main() override;

private:
    std::int32_t pixelSizeSetting = 0;
};

// The background import of a DXF file: one layer per DXF layer, the drawing's units on every layer's
// scale, and no page layout of its own.
class VLDDocDXFOperation : public VLDDocDictOperation {
public:
    using VLDDocDictOperation::VLDDocDictOperation;

protected:
    void main() override;
};
