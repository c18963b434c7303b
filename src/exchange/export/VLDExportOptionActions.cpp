// The option actions of the export panel's format views, and what those views show beyond the record's
// own values.

#include "exchange/export/VLDExportController.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/export/VLDBMPSpec.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportContent.h"
#include "exchange/export/VLDIconImageSet.h"
#include "model/VLDGraphic.h"

#include "platform/AttributedString.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

// Both limits are in bytes and are compared with a strict "greater than" in updateTiffFileSize, so
// an estimate of exactly 8,000,000 does not yet count as large.
constexpr std::uint64_t kLargeTiffEstimate = 8'000'000;
constexpr std::uint64_t kTooLargeTiffEstimate = 20'000'000;
// Antialiased rasters keep a margin for the soft edges.
constexpr double kTiffAntialiasMargin = 2.0;

// The results are multiples of 8, which tiffFileSizeForArea relies on when it divides a row's bits
// by 8 without a remainder. A colour space not named here counts as 24 bits.
int tiffBitsPerPixel(std::int32_t colorSpace) {
    switch (colorSpace) {
    case VLDExport::kColorSpaceRGBAOld:
    case VLDExport::kColorSpaceRGBA:
    case VLDExport::kColorSpaceCMYK:
        return 32;
    case VLDExport::kColorSpaceCMYKA:
        return 40;
    case VLDExport::kColorSpaceGray:
    case VLDExport::kColorSpaceGrayA:
    case VLDExport::kColorSpaceBlackMask:
    case VLDExport::kColorSpaceWhiteMask:
    case VLDExport::kColorSpaceAlphaMask:
        return 8;
    default:
        return 24;
    }
}

// Pixels along a side: a side that is no number, or none, has none.
std::uint64_t tiffPixelsAlong(double points, double expandFactor) {
    // A partly covered pixel is dropped: 10.3 points at a factor of 1.5 give 15.45 and so 15
    // pixels.
    const double pixels = std::floor(points * expandFactor);
    // The negated comparison also catches NaN, for which "pixels <= 0" would be false; converting
    // NaN or a value of -1 and below to an unsigned integer is undefined.
    if (!(pixels > 0))
        return 0;
    // The cap keeps infinity and huge products out of the cast, which is undefined for values a
    // 64-bit integer cannot hold.
    return pixels >= 1e15 ? std::uint64_t(1e15) : static_cast<std::uint64_t>(pixels);
}

// Coded options change only when another code is chosen; true when it changed.
template <typename Value>
bool changeOption(VLDExport& record, Value (VLDExport::*get)() const, void (VLDExport::*set)(Value),
                  Value chosen) {
    // Value is deduced from the getter, the setter and the chosen code together, so the three must
    // agree exactly; an int32 code for a uint64 option does not compile.
    if ((record.*get)() == chosen)
        return false;
    (record.*set)(chosen);
    // Callers use the result to skip syncView when the same entry is picked again.
    return true;
}

// Flips what the record holds and takes no state from the control, so calling it twice for one
// click would undo the change.
void toggleOption(VLDExport& record, bool (VLDExport::*get)() const, void (VLDExport::*set)(bool)) {
    (record.*set)(!(record.*get)());
}

// Null when the record has no icon set or the set has no focused image; callers test for it before
// use. The record's set keeps ownership.
VLDIconImageSpec* focusedIconSpec(const VLDExport& record) {
    return record.iconImageSet() ? record.iconImageSet()->focusIconImageSpec() : nullptr;
}

// Layers without a name are left out, so the result can be shorter than the number of visible
// layers. syncPDFView counts these names when it decides whether there are several layers.
std::vector<std::string> pdfVisibleLayerNames(const VLDDocument& document) {
    std::vector<Ref<VLDLayer>> visible;
    document.loadVisibleLayers(&visible);
    std::vector<std::string> names;
    for (const Ref<VLDLayer>& layer : visible)
        if (layer->layerName())
            names.push_back(*layer->layerName());
    return names;
}

} // namespace

void VLDExportController::gifDitherAction(bool dither) {
    // The GIF writer reads this flag when it turns pixels into table indices: on, it spreads each
    // matching error over neighbouring pixels; off, every pixel is matched by itself.
    record->setGifDither(dither);
    recordOptionChange();
}

void VLDExportController::antialiasAction(bool antialias) {
    record->setAntialias(antialias);
    recordOptionChange();
    // updateTiffFileSize adds its soft-edge margin depending on this flag, so an estimate shown
    // before the change no longer holds.
    syncView();
}

void VLDExportController::pngInterlaceAction(bool interlace) {
    record->setPngInterlace(interlace);
    recordOptionChange();
}

void VLDExportController::exportBackgroundAction(std::int32_t background) {
    // The record's current file type goes along with the background, so a change of type must have
    // reached the record before this is called.
    record->setExportBackground(background, record->exportFileType());
    recordOptionChange();
}

void VLDExportController::exportInterpolationAction(std::uint64_t interpolation) {
    record->setImageInterpolation(interpolation);
    recordOptionChange();
}

void VLDExportController::exportColorTableAction(std::int32_t table, const std::string& listName) {
    record->setExportColorTable(table);
    // A list name is kept only for the table kind that uses one. Choosing another kind clears it,
    // so no earlier name lingers in the record.
    record->setExportColorList(table == VLDExport::kColorTableList ? std::optional<std::string>(listName)
                                                                   : std::nullopt);
    syncView();
    recordOptionChange();
}

// The item number covers two ranges: first the fixed names, whose position is stored directly as
// the code, then the colours of the table. If there were three fixed names, item 1 would be stored
// as code 1 and item 5 as colour index 2. The fixed codes must therefore count from 0 in the order
// of the menu.
void VLDExportController::exportTransparentIndexAction(std::size_t item) {
    const std::size_t fixed = VLDExport::numberFixedTransparentColorNames();
    if (item >= fixed) {
        record->setIndexTansparentColor(static_cast<std::int64_t>(item - fixed));
        record->setExportTransparentColor(VLDExport::kTransparentList);
    } else {
        // Clears the colour index left by an earlier list choice, since a fixed entry refers to no
        // colour of the table.
        record->setIndexTansparentColor(VLDExport::kNoTransparentIndex);
        record->setExportTransparentColor(static_cast<std::int32_t>(item));
    }
    syncView();
    recordOptionChange();
}

void VLDExportController::iconSetAction(std::optional<std::string> layer,
                                        std::optional<std::string> graphic) {
    // Replaces layer and image together; an empty optional for either is passed on as it is, so a
    // caller that means to keep one must hand it in again.
    record->setIconSetLayer(std::move(layer), std::move(graphic));
    syncView();
}

void VLDExportController::epsColorSpaceAction(std::int32_t space) {
    record->setEPSColorSpace(space);
}

void VLDExportController::tiffColorSpaceAction(std::int32_t space) {
    record->setTIFFColorSpace(space);
    // The colour space sets the bits per pixel of the TIFF estimate: going from CMYK to CMYKA
    // raises it from 32 to 40 bits, a quarter more.
    syncView();
}

void VLDExportController::pngColorSpaceAction(std::int32_t space) {
    record->setPNGColorSpace(space);
}

void VLDExportController::epsLatexPsfragAction() {
    toggleOption(*record, &VLDExport::epsLatexPsfrag, &VLDExport::setEPSLatexPsfrag);
}

void VLDExportController::pdfPaginationAction(std::int32_t pagination) {
    // The choice may not last: syncPDFView puts the single page back when the drawing or the
    // export contents do not allow paging.
    if (changeOption(*record, &VLDExport::pdfPagination, &VLDExport::setPDFPagination, pagination))
        syncView();
}

void VLDExportController::pdfXMirrorAction() {
    toggleOption(*record, &VLDExport::pdfXMirror, &VLDExport::setPDFXMirror);
    syncView();
}

void VLDExportController::pdfYMirrorAction() {
    toggleOption(*record, &VLDExport::pdfYMirror, &VLDExport::setPDFYMirror);
    syncView();
}

void VLDExportController::pdfMasterLayerAction(std::optional<std::string> layer) {
    // The master layer belongs to the document, not to the export record, so this choice changes
    // the document itself.
    document.setMasterLayerName(std::move(layer));
    syncView();
}

void VLDExportController::svgDomIdsAction() {
    toggleOption(*record, &VLDExport::svgDOMIds, &VLDExport::setSVGDOMIds);
    syncView();
}

void VLDExportController::svgEmbedImagesAction() {
    toggleOption(*record, &VLDExport::svgEmbedImages, &VLDExport::setSVGEmbedImages);
    syncView();
}

void VLDExportController::svgOverwriteImagesAction() {
    toggleOption(*record, &VLDExport::svgOverwriteImages, &VLDExport::setSVGOverwriteImages);
    syncView();
}

void VLDExportController::svgTidyFormattingAction() {
    toggleOption(*record, &VLDExport::tidyFormatting, &VLDExport::setTidyFormatting);
    syncView();
}

void VLDExportController::svgFontAction(std::int32_t font) {
    if (changeOption(*record, &VLDExport::svgFont, &VLDExport::setSVGFont, font))
        syncView();
}

void VLDExportController::svgGlyphsAction(std::int32_t glyphs) {
    if (changeOption(*record, &VLDExport::svgGlyphs, &VLDExport::setSVGGlyphs, glyphs))
        syncView();
}

void VLDExportController::csvStringEncodingAction(std::uint64_t encoding) {
    if (changeOption(*record, &VLDExport::csvStringEncoding, &VLDExport::setCSVStringEncoding, encoding))
        syncView();
}

void VLDExportController::dxfExportRevisionAction(std::int32_t revision) {
    if (changeOption(*record, &VLDExport::dxfExportRevision, &VLDExport::setDXFExportRevision, revision))
        syncView();
}

void VLDExportController::dxfExportLayersAction(std::int32_t layers) {
    if (changeOption(*record, &VLDExport::dxfExportLayers, &VLDExport::setDXFExportLayers, layers))
        syncView();
}

void VLDExportController::icoImageIncludeCheckBoxAction() {
    VLDIconImageSpec* spec = focusedIconSpec(*record);
    // Without a focused image this returns before syncView, unlike the pop-up actions below, which
    // sync the view in either case.
    if (!spec)
        return;
    spec->setIncludeIconImage(!spec->includeIconImage());
    syncView();
}

// The title has two meanings. If it matches an image of the current set, that image gets the
// focus; otherwise it is taken as the name of a standard icon set, which is loaded into the set.
void VLDExportController::icoImageSpecPopUpAction(const std::string& title) {
    VLDIconImageSet* set = record->iconImageSet().get();
    if (!set)
        return;
    const std::vector<Ref<VLDIconImageSpec>>& specs = set->iconImageSpecs();
    // The first match wins, so of two images with the same menu name the later one cannot be
    // reached by its title.
    const auto named = std::find_if(specs.begin(), specs.end(), [&](const Ref<VLDIconImageSpec>& spec) {
        return spec->menuNameIconImageSpec() == title;
    });
    if (named != specs.end())
        set->setIndexFocusImageSpec(static_cast<std::uint64_t>(named - specs.begin()));
    else
        set->loadStandardICO_IconSet(VLDIconImageSet::icoIconSetWithName(title, true));
    syncView();
}

void VLDExportController::icoExportColorTablePopUpAction(const std::string& listName) {
    // With no focused image the chosen name is dropped, and the sync that follows shows the
    // record's unchanged state.
    if (VLDIconImageSpec* spec = focusedIconSpec(*record))
        spec->setColorListNameWIS(listName);
    syncView();
}

void VLDExportController::icoImageSourcePopUpAction(std::int32_t source) {
    if (VLDIconImageSpec* spec = focusedIconSpec(*record))
        spec->setSourceIconImage(source);
    syncView();
}

void VLDExportController::icoImageLayersPopUpAction(const std::string& layer) {
    if (VLDIconImageSpec* spec = focusedIconSpec(*record))
        spec->setLayerNameSourceIconImage(layer);
    syncView();
}

void VLDExportController::bmpExportColorDepthPopUpAction(std::int32_t depth) {
    if (VLDBMPSpec* spec = record->bmpSpec().get()) {
        spec->setColorDepthWIS(depth);
        // The depth has to be stored first, so that the colour list is synced with the new depth
        // and not the previous one.
        spec->syncColorList();
    }
    syncView();
}

void VLDExportController::bmpExportColorTablePopUpAction(const std::string& listName) {
    if (VLDBMPSpec* spec = record->bmpSpec().get())
        spec->setColorListNameWIS(listName);
    syncView();
}

std::uint64_t VLDExportController::tiffFileSizeForArea(const platform::Rect& area, double expandFactor,
                                                       std::int32_t colorSpace) {
    if (platform::isEmptyRect(area))
        return 0;
    const std::uint64_t wide = tiffPixelsAlong(area.size.width, expandFactor);
    const std::uint64_t high = tiffPixelsAlong(area.size.height, expandFactor);
    // Counts uncompressed pixel data without any header. An area of 100 by 50 points at factor 2
    // in RGBA is 200 by 100 pixels: 32 * 200 / 8 gives 800 bytes a row, times 100 rows makes
    // 80,000 bytes.
    return static_cast<std::uint64_t>(tiffBitsPerPixel(colorSpace)) * wide / 8 * high;
}

// Measures the area from the record's contents setting and the document at each call and stores
// nothing, so the result is outdated once contents, antialiasing, factor or colour space change.
VLDExportController::TiffFileSize VLDExportController::updateTiffFileSize() const {
    const std::int32_t content = record->exportContents();
    platform::Rect area;
    if (content == VLDExport::kExportFullDrawingArea) {
        area = document.boundsOfDrawing();
    } else {
        // Contents that yield no list of graphics are measured as an empty list.
        area = document.graphicBounds().visibleBoundsForGraphics(
            graphicsForExportContent(content, document).value_or(std::vector<Ref<VLDGraphic>>{}));
        // The negative inset widens the area on every side, so 100 by 50 points become 104 by 54.
        // An empty area is left out, as the margin would give it a size and an estimate above 0.
        // The margin is in points and grows with the factor.
        if (record->antialias() && !platform::isEmptyRect(area))
            area = platform::insetRect(area, -kTiffAntialiasMargin, -kTiffAntialiasMargin);
    }
    TiffFileSize size;
    size.bytes = tiffFileSizeForArea(area, record->expandFactor(), record->tiffColorSpace());
    size.large = size.bytes > kLargeTiffEstimate;
    size.tooLarge = size.bytes > kTooLargeTiffEstimate;
    return size;
}

// Does more than read: it corrects the record's pagination to what the drawing allows and then
// derives the view's state from the corrected value.
VLDExportController::PDFViewState VLDExportController::syncPDFView() {
    PDFViewState state;
    std::int32_t pagination = record->pdfPagination();
    const bool manyPages = document.graphicBounds().moreThanOnePageWithVisibleGraphics();
    const std::vector<std::string> layers = pdfVisibleLayerNames(document);
    const bool severalLayers = layers.size() > 1;
    // Paging needs the full drawing area plus either graphics on more than one page or at least
    // two named visible layers.
    const bool paging =
        record->exportContents() == VLDExport::kExportFullDrawingArea && (manyPages || severalLayers);
    if (!paging) {
        pagination = VLDExport::kPDFSinglePage;
    } else {
        // Multiple pages cannot stand on layers alone: with two layers but graphics on one page,
        // paging is possible, yet this choice falls back to the single page.
        if (pagination == VLDExport::kPDFMultiplePages && !manyPages)
            pagination = VLDExport::kPDFSinglePage;
        state.paginationEnabled = true;
        state.layersAsPagesEnabled = severalLayers;
        state.multiplePagesEnabled = manyPages;
    }
    // Uses the record's setter directly, because pdfPaginationAction would call syncView again.
    // The earlier choice is overwritten, so it does not come back when paging becomes possible
    // later.
    record->setPDFPagination(pagination);
    if (paging && severalLayers) {
        state.masterLayers = layers;
        // A master name that is not among the visible layers, for instance because its layer was
        // hidden, leaves selectedMaster at its initial value.
        const auto master = std::find(layers.begin(), layers.end(), document.masterLayerName());
        if (master != layers.end())
            state.selectedMaster = static_cast<std::size_t>(master - layers.begin());
    } else {
        // Without a choice of layers the list holds one entry: the first visible layer's name, or
        // the paper layer's name if no layer is visible or the first has no name.
        std::vector<Ref<VLDLayer>> visible;
        document.loadVisibleLayers(&visible);
        state.masterLayers = {!visible.empty() && visible.front()->layerName()
                                  ? *visible.front()->layerName()
                                  : std::string(VLDLayer::kPaperLayerName)};
    }
    state.masterLayerEnabled = pagination == VLDExport::kPDFLayersAsPages;
    return state;
}

// Brings the focused image's source in line with the document, writing to the spec as well as the
// state. state.layerNames must be filled beforehand, as the stored layer name is checked against
// it.
void VLDExportController::syncICOSource(VLDIconImageSpec& spec, ICOViewState& state) const {
    // With one layer, visible layers are the only source left, so an earlier choice of source and
    // layer is overwritten in the spec.
    if (document.layers().size() == 1) {
        spec.setSourceIconImage(VLDIconImageSpec::kSourceVisibleLayers);
        spec.setLayerNameSourceIconImage(std::string(VLDLayer::kPaperLayerName));
        state.sourceEnabled = false;
        state.shownLayer = std::string(VLDLayer::kPaperLayerName);
        return;
    }
    // The paper layer's name is merely shown here; the spec keeps its own layer name, which counts
    // again once another source is chosen.
    if (spec.sourceIconImage() == VLDIconImageSpec::kSourceVisibleLayers) {
        state.shownLayer = std::string(VLDLayer::kPaperLayerName);
        return;
    }
    const std::optional<std::string>& layer = spec.layerNameSourceIconImage();
    if (!layer ||
        (*layer != std::string(VLDLayer::kPaperLayerName) &&
         std::find(state.layerNames.begin(), state.layerNames.end(), *layer) == state.layerNames.end()))
        spec.setLayerNameSourceIconImage(std::string(VLDLayer::kPaperLayerName));
    // Read again from the spec, since the step above may have just replaced a missing or unknown
    // name with the paper layer's.
    state.shownLayer = *spec.layerNameSourceIconImage();
    state.layersEnabled = true;
    state.selectedGraphicsEnabled = false;
}

VLDExportController::ICOViewState VLDExportController::syncICOView() {
    ICOViewState state;
    for (const Ref<VLDLayer>& layer : document.layers())
        if (layer->layerName())
            state.layerNames.push_back(*layer->layerName());
    VLDIconImageSet* set = record->iconImageSet().get();
    // Validation comes before the focus is looked up, so that the image synced next is taken from
    // the set as validated.
    if (set)
        set->validateImageSetWithDocument(document);
    if (VLDIconImageSpec* spec = set ? set->focusIconImageSpec() : nullptr)
        syncICOSource(*spec, state);
    const std::int32_t content = record->exportContents();
    // Changes what is shown, not the record: the full drawing area, or an image that takes its
    // content from a chosen layer, appears as just graphics.
    state.shownContent = content == VLDExport::kExportFullDrawingArea || state.layersEnabled
                             ? VLDExport::kExportJustGraphics
                             : content;
    return state;
}

// Pairs each image's layer name with its own name, in the document's layer order. Images without a
// name and those on unnamed layers are left out, and nothing is sorted by width as it is in the
// submenu.
std::vector<std::pair<std::string, std::string>> VLDExportController::drawingIconSets() const {
    std::vector<std::pair<std::string, std::string>> sets;
    for (const Ref<VLDLayer>& layer : document.layers()) {
        std::vector<Ref<VLDGraphic>> found;
        layer->loadIconImageSets(&found);
        for (const Ref<VLDGraphic>& graphic : found)
            if (const Ref<const platform::AttributedString> name = graphic->nameIconSet();
                name && layer->layerName())
                sets.emplace_back(*layer->layerName(), name->utf8String());
    }
    return sets;
}
