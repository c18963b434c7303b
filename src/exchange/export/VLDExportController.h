#pragma once

#include "document/DocumentOutputHooks.h"
#include "exchange/export/ExportAccessoryHooks.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class VLDDocument;
class VLDExport;
class VLDExportController;
class VLDIconImageSpec;
namespace platform {
class Menu;
class MenuItem;
class SavePanel;
} // namespace platform

// What a save panel of the export panel carries as its accessory: the controller whose options view the
// file dialog shows.
class VLDExportPanelAccessory : public platform::Object {
public:
    explicit VLDExportPanelAccessory(VLDExportController& owner) : exportController(owner) {}
    VLDExportController& controller() const { return exportController; }

private:
    VLDExportController& exportController;
};

// The export panel of one drawing window: the window's export settings, the file panel of an export type
// with that type's options inside it, and the writing of the chosen file. The window controller makes it
// with itself and keeps it. Main thread only.
class VLDExportController : public DocumentExportController {
public:
    // Starts from a copy of the application's record; its icon images count as not yet used.
    explicit VLDExportController(VLDDocument& document);
    ~VLDExportController() override;
    VLDExportController(const VLDExportController&) = delete;
    VLDExportController& operator=(const VLDExportController&) = delete;

    VLDExport& vldExport() const { return *record; }
    void setVLDExport(platform::Ref<VLDExport> value);

    bool exportDataWithType(std::int32_t type, platform::PlistData* data,
                            platform::Ref<const platform::ErrorInfo>* error) override;
    bool exportPiecesWithType(std::int32_t type, std::vector<platform::PlistData>* pieces,
                              platform::Ref<const platform::ErrorInfo>* error) override;
    bool svgDataForDocument(platform::PlistData* data,
                            platform::Ref<const platform::ErrorInfo>* error) override;
    // The file panel of an export type code (others do nothing) with the type's options, then the file; a
    // failure shows an alert. Cancelling writes nothing and shows nothing.
    void runExportDocumentWithFileType(std::int32_t type) override;
    platform::PlistValue exportSettingsForDrawing() const override;
    // Marks the settings used, so that the drawing keeps them when it is saved again.
    void loadExportSettingsFromDrawing(const platform::PlistValue& list) override;
    // Writes the drawing at path in the record's type, or, for PNG with an icon set chosen, the set's
    // images; false with the reason in error.
    bool exportToPath(const std::filesystem::path& path, platform::Ref<const platform::ErrorInfo>* error);
    // The images of the chosen icon-set layer (only the chosen image when one is) as files named after
    // them, with path's extension, in the folder of path's name with the extension "iconset". Images named
    // with "@2x" are drawn at 144 dots per inch, the others at 72. False when nothing was written, when the
    // layer defines no images, or at the first failing image.
    bool writeIconFileSet(const std::filesystem::path& path, platform::Ref<const platform::ErrorInfo>* error);

    // The options view while it shows; null when none does.
    void setAccessoryView(ExportAccessoryHooks* view) { accessory = view; }
    ExportAccessoryHooks* accessoryView() const { return accessory; }
    // The save panel of the export running now; null between exports.
    platform::SavePanel* runningSavePanel() const { return savePanel; }
    // Takes what is typed in the record's type's resolution field into the record (clamped to 10 … 3000
    // dots per inch) and drops what is typed in the compression field; then the view shows the record.
    void exitEditing();
    // Whether the drawing view has graphics selected: "Selected Graphics" is offered only then.
    bool hasSelectedGraphics() const;

    // The option actions of the options view. Those that record make this record the application's,
    // store it and mark the drawing changed; the others change this record only, which the next export
    // stores.
    // A typed resolution in dots per inch; records when it differs from the record's by more than 0.05.
    void expandAction(double dotsPerInch);
    // A typed or slid JPEG compression 0 … 1, shown as 1 − the record's compression factor; records when
    // it differs from what the record shows by more than 0.0005.
    void compressionAction(double compression);
    // What is exported; for PNG the icon-set choice goes. Records.
    void exportContentAction(std::int32_t content);
    // Compression of SVG: the panel's allowed types follow it.
    void svgCompressAction(bool compress);
    void svgProfileAction(std::int32_t profile);
    // Recording toggles and choices of the raster views.
    void gifDitherAction(bool dither);
    void antialiasAction(bool antialias);
    void pngInterlaceAction(bool interlace);
    // The background of the record's type's own slot.
    void exportBackgroundAction(std::int32_t background);
    void exportInterpolationAction(std::uint64_t interpolation);
    // A GIF colour table; listName is the item's title, kept only for a named list (code 11).
    void exportColorTableAction(std::int32_t table, const std::string& listName);
    // The GIF transparency pop-up's item: "Dont Use", "Automatic", then the list's colours.
    void exportTransparentIndexAction(std::size_t item);
    // Icon sets of the PNG content pop-up; none clears the choice. Not recorded.
    void iconSetAction(std::optional<std::string> layer, std::optional<std::string> graphic) override;
    // Appends a separator and the "Image Set" item to menu: its submenu lists the drawing's layers, a
    // layer that may define images with a submenu of its images (widest first, then shortest name), the
    // chosen layer and image checked; a drawing of one layer lists only "Requires defining layer".
    void addImageSetSubmenu(platform::Menu& menu, const std::optional<std::string>& layer,
                            const std::optional<std::string>& graphic);
    // A layer item: with fewer than two layers an alert says what an image set needs, else the layer
    // defines the set with all its images. An image item: its layer (by the item's tag) and the image,
    // or no set for a tag that is no layer's index. The options view follows.
    void imageSetAction(const platform::MenuItem& item);
    void singleImageSetAction(const platform::MenuItem& item);

    // Options changed in the record only, which the next export stores.
    void epsColorSpaceAction(std::int32_t space);
    void tiffColorSpaceAction(std::int32_t space);
    void pngColorSpaceAction(std::int32_t space);
    void epsLatexPsfragAction();
    void pdfPaginationAction(std::int32_t pagination);
    void pdfXMirrorAction();
    void pdfYMirrorAction();
    // The drawing's master layer for layers as pages; none for "None".
    void pdfMasterLayerAction(std::optional<std::string> layer);
    void svgDomIdsAction();
    void svgEmbedImagesAction();
    void svgOverwriteImagesAction();
    void svgTidyFormattingAction();
    void svgFontAction(std::int32_t font);
    void svgGlyphsAction(std::int32_t glyphs);
    void csvStringEncodingAction(std::uint64_t encoding);
    void dxfExportRevisionAction(std::int32_t revision);
    void dxfExportLayersAction(std::int32_t layers);
    void icoImageIncludeCheckBoxAction();
    // A spec's menu name focuses that spec; a standard set's name loads that set.
    void icoImageSpecPopUpAction(const std::string& title);
    void icoExportColorTablePopUpAction(const std::string& listName);
    void icoImageSourcePopUpAction(std::int32_t source);
    void icoImageLayersPopUpAction(const std::string& layer);
    // The BMP palette follows its depth.
    void bmpExportColorDepthPopUpAction(std::int32_t depth);
    void bmpExportColorTablePopUpAction(const std::string& listName);

    // What the views show beyond the record's own values; computing them settles the record as the
    // view shows it (pagination, ICO source).
    struct TiffFileSize {
        std::uint64_t bytes = 0;
        bool large = false;    // above 8,000,000 bytes: the number shows in red
        bool tooLarge = false; // above 20,000,000 bytes: a warning replaces "(bytes)"
    };
    TiffFileSize updateTiffFileSize() const;
    // Bytes of a TIFF of the area in points at the expand factor and colour-space code.
    static std::uint64_t tiffFileSizeForArea(const platform::Rect& area, double expandFactor,
                                             std::int32_t colorSpace);
    struct PDFViewState {
        bool paginationEnabled = false;
        bool layersAsPagesEnabled = false;
        bool multiplePagesEnabled = false;
        // After "None" and a separator; the layer to select, or none for "None".
        std::vector<std::string> masterLayers;
        std::optional<std::size_t> selectedMaster;
        bool masterLayerEnabled = false;
    };
    PDFViewState syncPDFView();
    struct ICOViewState {
        std::vector<std::string> layerNames;
        std::string shownLayer;
        bool sourceEnabled = true;
        bool layersEnabled = false;
        bool selectedGraphicsEnabled = true;
        std::int32_t shownContent = 1;
    };
    ICOViewState syncICOView();
    // The names of the icon sets the drawing's layers hold, as (layer, icon set) pairs.
    std::vector<std::pair<std::string, std::string>> drawingIconSets() const;

    // Opens the help of the record's type ("exportPanelVelonmarA" for none of its own).
    void helpExportAction() const;
    // The help anchor of an export type; none for DXF and CSV.
    static std::optional<std::string> helpAnchorForExportType(std::int32_t type);
    // The file types a save panel allows for the record: "svgz" alone for SVG with compression on.
    std::vector<std::string> allowedFileTypes() const;

private:
    bool writeFileToPath(const std::filesystem::path& path, platform::Ref<const platform::ErrorInfo>* error);
    void recordOptionChange();
    void syncView();
    void syncICOSource(VLDIconImageSpec& spec, ICOViewState& state) const;

    VLDDocument& document;
    platform::Ref<VLDExport> record;
    ExportAccessoryHooks* accessory = nullptr;
    platform::SavePanel* savePanel = nullptr;
};

// A resolution typed in dots per inch as the record keeps it: clamped to 10 … 3000, and 10 for a number
// that is none.
double clampedExportResolution(double dotsPerInch);
