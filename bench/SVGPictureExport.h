#pragma once

// An SVG file opened as a new drawing and its whole drawing area written by the PNG export a user runs, at
// a width in pixels the peer's PNG has too, so that both sides draw the same pixels.

#include "DrawingFiles.h"

#include "document/DocumentTypes.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

// The root's width in CSS pixels, as rsvg-convert sizes its PNG; 0 when it does not read.
inline double rootPixelWidth(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(std::size_t(in.gcount()));
    const std::size_t root = head.find("<svg");
    const std::size_t width = root == std::string::npos ? root : head.find(" width=\"", root);
    if (width == std::string::npos)
        return 0;
    char* unit = nullptr;
    const double number = std::strtod(head.c_str() + width + 8, &unit);
    const std::string_view suffix(unit, 2);
    const double perUnit = suffix == "pt" ? 96.0 / 72 : suffix == "mm" ? 96 / 25.4 : suffix == "in" ? 96 : 1;
    return number * perUnit;
}

// How a conversion ends once its PNG is written: back to the caller, the drawing torn down, or out of the
// process at once with status 0, as a command-line conversion may end when it has nothing left to do: the
// PNG is closed and checked first, so no error of its writing is lost, and the drawing, the heaps and the
// threads go with the process (tearing them down took 0.5 ms after an icon, 3 ms after markers.svg and
// 6 ms after 10,000 graphics, where rsvg-convert ends within 1 ms of closing its PNG).
enum class AfterPNG { returnToCaller, leaveProcess };

// The SVG opened as a new drawing and its whole drawing area written to png, pixelsWide wide; false when
// it does not open, draws nothing or cannot be written. The main run loop must run on a test clock.
inline bool openAndWritePNG(const std::filesystem::path& svg, const std::filesystem::path& png,
                            double pixelsWide, AfterPNG after = AfterPNG::returnToCaller) {
    const platform::Ref<VLDDocument> document = openDrawingFully(svg, kDocumentTypeSVG);
    if (!document || document->layers().empty())
        return false;
    platform::Ref<VLDExport> settings = VLDExport::make();
    settings->setExportContents(VLDExport::kExportFullDrawingArea);
    settings->setExportFileType(kDocumentTypePNG);
    VLDExportData exporter(*document, *settings);
    const double area = exporter.expFullDrawingBounds().size.width;
    if (!(area > 0) || !(pixelsWide > 0))
        return false;
    settings->setExpandFactor(pixelsWide / area);
    VLDExportData scaled(*document, *settings);
    const std::optional<platform::PlistData> bytes = scaled.exportDataWithType(kDocumentTypePNG, nullptr);
    if (!bytes)
        return false;
    std::ofstream out(png, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
    // Closed here, so that a failure to write out its last bytes counts too.
    out.close();
    const bool written = !bytes->empty() && bool(out);
    if (written && after == AfterPNG::leaveProcess) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return written;
}
