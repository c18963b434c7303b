#pragma once

#include "exchange/DXFDrawing.h"

#include "platform/PlistValue.h"

#include <gtest/gtest.h>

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
