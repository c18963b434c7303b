#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VLDBMPSpec;
class VLDColorList;
class VLDDocument;
class VLDExport;
class VLDGraphic;
class VLDIconImageSpec;
class VLDLayer;
class VLDWinImageSpec;

namespace platform {
class BitmapImageRep;
class ErrorInfo;
class GraphicsContext;
} // namespace platform

// The export writer of a drawing window: the bytes of one export file of the drawing, by type, as the
// window's export settings ask at the moment of writing. Raster types are drawn into a bitmap at the
// settings' expand factor; PDF and EPS ask the drawing for its vector output after preparing background,
// grids, mirroring and colours, and put every change back before answering. Nothing an export does is
// undoable or counts as a change of the drawing. Main thread only.
class VLDExportData {
public:
    VLDExportData(VLDDocument& document, VLDExport& settings);

    // The file of the type code; none with the reason in error when nothing can be written (an empty
    // export, a type without a writer yet). The drawing view hides its handles meanwhile.
    std::optional<platform::PlistData> exportDataWithType(std::int32_t type,
                                                          platform::Ref<const platform::ErrorInfo>* error);
    // The same file as pieces to be written in order: a DXF as it was written, other types in one piece.
    std::optional<std::vector<platform::PlistData>>
    exportPiecesWithType(std::int32_t type, platform::Ref<const platform::ErrorInfo>* error);

    // The whole drawing area: the canvas less its margin on every side.
    platform::Rect expFullDrawingBounds() const;
    // The area graphics cover as exports see it: thin areas widened, clipped to the drawing area unless
    // the selection is exported.
    platform::Rect visibleBoundsForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;

    // What a raster export draws and over which area (before any antialiasing margin it adds).
    struct RasterContent {
        std::vector<platform::Ref<VLDGraphic>> graphics;
        platform::Rect area;
    };
    RasterContent rasterContent() const;
    // Whether a rendering at expand factor e draws bitmap shadows scaled: only away from 1 and only when
    // some graphic has one.
    static bool scalesBitmapShadows(double e, const std::vector<platform::Ref<VLDGraphic>>& graphics);
    // The export content drawn into a new calibrated RGBA bitmap at e pixels per point, its first row the
    // top of the area; null when the area is empty.
    platform::Ref<platform::BitmapImageRep> bitmapImageRep(double e) const;
    // Bytes of one row of a raster: whole bytes of the pixels, rounded up to a multiple of 4.
    static int bytesPerRowForPixels(int wide, int bitsPerPixel);

    // TIFF in colour-space code 0 to 9 at the settings' expand factor; empty when nothing was drawn.
    std::vector<unsigned char> tiffDataWithTiffColorSpace(std::int32_t code) const;
    std::vector<unsigned char> pngDataWithTiffColorSpace(std::int32_t code) const;
    // RGB JPEG whose JFIF header states the resolution in dots per inch.
    std::vector<unsigned char> buildJPEGData() const;

    // GIF 89a of the rendering at the settings' expand factor, its colours those of the settings' colour
    // table; empty, with the reason in error when there is one, when nothing can be written.
    std::vector<unsigned char> gifExportData(platform::Ref<const platform::ErrorInfo>* error) const;
    // The GIF of a rendered bitmap.
    std::vector<unsigned char> gifDataWithImageRep(const platform::BitmapImageRep& bitmap,
                                                   platform::Ref<const platform::ErrorInfo>* error) const;
    // A Windows bitmap of the rendering at one pixel per point, in the settings' BMP image depth.
    std::vector<unsigned char> bmpExportData(platform::Ref<const platform::ErrorInfo>* error) const;
    // A Windows icon of the included images of the settings' icon image set, each drawn at its own size.
    std::vector<unsigned char> icoExportData(platform::Ref<const platform::ErrorInfo>* error) const;
    // One image of an icon: the scaled picture centred in the icon, the rest transparent; null when the
    // spec's source has nothing to draw.
    platform::Ref<platform::BitmapImageRep>
    bitmapImageRepWithIconImageSpec(const VLDIconImageSpec& spec) const;
    // The palette of a palette depth (the black and white pair for 1 bit); null for the other depths.
    static platform::Ref<VLDColorList> paletteColorList(const VLDWinImageSpec& spec,
                                                        const platform::BitmapImageRep* bitmap);
    // One line per path graphic (groups opened, dimensions left out) in the settings' text encoding.
    std::vector<unsigned char> csvExportData(platform::Ref<const platform::ErrorInfo>* error) const;

    // DXF of the exported layers in the settings' release, filled into that release's shipped template;
    // none, with the reason in error, when nothing can be written.
    std::optional<platform::PlistData> dxfExportData(platform::Ref<const platform::ErrorInfo>* error) const;
    // The same DXF as the pieces of the file in order, never joined: a large drawing's file is held once.
    std::optional<std::vector<platform::PlistData>>
    dxfExportPieces(platform::Ref<const platform::ErrorInfo>* error) const;
    // The layers the settings' DXF layer scope chooses; none for a code of no scope.
    std::optional<std::vector<platform::Ref<VLDLayer>>> exportLayers() const;
    // The shipped template of a revision code; none for a code of no release.
    static std::optional<std::string> dxfTemplateResource(std::int32_t revision);

    // Vector output; none when there is nothing to write. A pagination failure fills error.
    std::optional<platform::PlistData> pdfData(platform::Ref<const platform::ErrorInfo>* error);
    std::optional<platform::PlistData> pdfDataSinglePage();
    // EPS keeps a colour-space code it cannot write corrected in settings (the one change that stays).
    std::optional<platform::PlistData> epsData();
    // The LaTeX psfrag text: the printable ASCII characters at 1 point in the background's colour over
    // rect. It never enters the drawing; the EPS writer draws it first, behind everything.
    platform::Ref<VLDGraphic> psfragTextWithBounds(const platform::Rect& rect);

private:
    // A raster rendering at one expand factor: what it draws, over which area, in how many pixels.
    struct RasterLayout {
        RasterContent content;
        platform::Rect area;
        int wide = 0;
        int high = 0;
        bool scaleShadows = false;
        // Each graphic's exact bounds, measured when it is first drawn: measuring a stroke costs about
        // as much as drawing it, and a graphic crossing several bands is drawn in each.
        std::vector<std::optional<platform::Rect>> exactBounds;
    };
    std::optional<RasterLayout> rasterLayout(double e) const;
    // Draws the rows from firstRow of the layout's rendering into bitmap, a new one of the rendering's
    // width stating e × 72 dots per inch; a band of fewer rows draws only the graphics that reach it.
    bool drawRasterRows(RasterLayout& layout, double e, int firstRow,
                        const platform::Ref<platform::BitmapImageRep>& bitmap) const;
    // Whether the layout's bands can be drawn side by side: nothing drawn caches or changes as it draws.
    bool bandsDrawSideBySide(const RasterLayout& layout) const;
    // Measures every graphic of a layout whose bands are drawn side by side, on several threads.
    static void measureSideBySide(RasterLayout& layout);
    // An RGBA PNG drawn and encoded a band at a time: the whole rendering is never held.
    std::vector<unsigned char> bandedPngData(double e) const;
    // An empty RGBA raster of the export's storage (straight alpha for the white-background code).
    platform::Ref<platform::BitmapImageRep> rasterBitmap(int wide, int high) const;

    std::int32_t backgroundCode() const;
    // Whether a PNG in that colour space is drawn and written a band of rows at a time.
    bool pngIsBanded(std::int32_t code) const;
    // Whether the raster of a type fits the largest bitmap; false, with the reason in error, when not.
    bool rasterFits(std::int32_t type, platform::Ref<const platform::ErrorInfo>* error) const;
    std::vector<unsigned char> icoImageData(const VLDIconImageSpec& spec,
                                            const platform::Ref<platform::BitmapImageRep>& bitmap) const;
    // The graphics an icon image draws; none when the selection is exported and nothing is selected.
    std::optional<std::vector<platform::Ref<VLDGraphic>>>
    iconImageGraphics(const VLDIconImageSpec& spec) const;
    void drawBackgroundInRect(platform::GraphicsContext& context, const platform::Rect& rect) const;
    void checkGridOverInRect(platform::GraphicsContext& context, const platform::Rect& rect) const;

    VLDDocument& document;
    VLDExport& record;
};
