#pragma once

#include "canvas/pasteboard/CanvasPasteboardHooks.h"

// What pasted and dropped foreign content becomes in the program: bitmaps, JPEG files, PDF pages and EPS
// become image graphics.
class VLDAppForeignContent : public CanvasForeignContent {
public:
    platform::Ref<VLDGraphic> makeImage(const platform::Image& image, const platform::Rect& frame) override;
    platform::Ref<VLDGraphic> makeJPGImage(const std::vector<std::uint8_t>& data,
                                           platform::Size* size) override;
    bool pdfPageCount(const std::vector<std::uint8_t>& data, std::size_t* pages,
                      platform::Size* pageSize) override;
    platform::Ref<VLDGraphic> makePDFImage(const std::vector<std::uint8_t>& data, std::size_t page,
                                           const platform::Rect& frame) override;
    platform::Ref<VLDGraphic> makeEPSImage(const std::vector<std::uint8_t>& data,
                                           platform::Point topLeft) override;
    std::optional<std::vector<std::uint8_t>> equationPDFData(VLDGraphic& graphic) override;
    // Reads the editor's keyed archive of equations: each one's PDF, with its size, mode, baseline and
    // title where the archive holds them; the rest comes from the fields marked in the PDF.
    std::vector<platform::Ref<VLDGraphic>> makeEquationImages(const std::vector<std::uint8_t>& data,
                                                              platform::Point center) override;
};
