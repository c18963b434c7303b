#pragma once

#include "exchange/DXFDrawing.h"

#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

// A drawing read from DXF text as the import reads it, cross-linked into program layers; a text that
// does not read fails the test with the parse error.
inline platform::Ref<DXFDrawing> crosslinkedDXFDrawing(const std::string& text) {
    platform::Ref<const platform::ErrorInfo> error;
    const platform::Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(
        platform::PlistData(text.begin(), text.end()), 0, &error, DXFDrawing::kExportRevision);
    EXPECT_TRUE(drawing) << (error ? error->recoverySuggestion() : "");
    if (drawing)
        drawing->crosslinkDXFInformation();
    return drawing;
}

// The text of a DXF file under tests/fixtures/exchange/dxf/; empty when it does not read.
inline std::string dxfFixtureText(const std::string& name) {
    std::ifstream in(std::string(VELONMAR_FIXTURES_DIR) + "/exchange/dxf/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
