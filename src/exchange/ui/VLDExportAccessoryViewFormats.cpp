// The format views of the export panel beyond the common raster controls: PDF, EPS, BMP, ICO, SVG, DXF
// and CSV.

#include "exchange/ui/VLDExportAccessoryView.h"

#include "exchange/export/VLDBMPSpec.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportController.h"
#include "exchange/export/VLDIconImageSet.h"
#include "exchange/ui/VLDExportPopups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>

namespace {

// EPS writes no alpha: an alpha variant shows as its plain form.
std::int32_t epsShownColorSpace(std::int32_t code) {
    // Only the displayed name is mapped: a record holding RGBA shows as RGB and keeps RGBA. Codes
    // without alpha pass through unchanged.
    switch (code) {
    case VLDExport::kColorSpaceRGBA:
        return VLDExport::kColorSpaceRGB;
    case VLDExport::kColorSpaceCMYKA:
        return VLDExport::kColorSpaceCMYK;
    case VLDExport::kColorSpaceGrayA:
        return VLDExport::kColorSpaceGray;
    default:
        return code;
    }
}

} // namespace

// The master layer pop-up is made empty here, because its layers come from the drawing's state and
// are loaded by syncPDFView.
void VLDExportAccessoryView::buildPDF(QFormLayout* form) {
    shown.pagination =
        codePopup<std::int32_t>(this, VLDExport::pdfPaginationNames(), &VLDExport::pdfPaginationFromName,
                                [this](std::int32_t code) { controller.pdfPaginationAction(code); });
    form->addRow(exportPopupText("Pagination:"), shown.pagination);
    shown.masterLayer = new QComboBox(this);
    form->addRow(exportPopupText("Master Layer:"), shown.masterLayer);
    connect(shown.masterLayer, &QComboBox::activated, this, [this](int item) {
        // "None" is recognised by its row, not its title, so a layer that happens to be called
        // "None" is still sent by name. The separator in row 1 cannot be chosen.
        if (item == 0)
            controller.pdfMasterLayerAction(std::nullopt);
        else
            controller.pdfMasterLayerAction(exportPopupTitle(shown.masterLayer));
    });
    // The mirror actions take no argument, so the box's new state is not handed over. What the
    // boxes show is set from the record in syncPDFView.
    shown.xMirror = addCheckBox(form, "Mirror Horizontally", [this](bool) { controller.pdfXMirrorAction(); });
    shown.yMirror = addCheckBox(form, "Mirror Vertically", [this](bool) { controller.pdfYMirrorAction(); });
}

void VLDExportAccessoryView::syncPDFView() {
    // Two sources are combined: the controller's state says what is enabled and which layers can
    // be the master, while the mirror flags and the pagination come from the record.
    const VLDExportController::PDFViewState state = controller.syncPDFView();
    const VLDExport& record = controller.vldExport();
    shown.xMirror->setChecked(record.pdfXMirror());
    shown.yMirror->setChecked(record.pdfYMirror());
    // Pagination rows are looked up by title because their positions are not assumed to equal the
    // codes. findText returns -1 for a title that is not in the pop-up.
    const auto itemOf = [this](std::int32_t code) {
        return shown.pagination->findText(
            QString::fromStdString(VLDExport::nameFromPDFPagination(code, true).value_or("")));
    };
    shown.pagination->setEnabled(state.paginationEnabled);
    setExportPopupItemEnabled(shown.pagination, itemOf(VLDExport::kPDFLayersAsPages),
                              state.layersAsPagesEnabled);
    setExportPopupItemEnabled(shown.pagination, itemOf(VLDExport::kPDFMultiplePages),
                              state.multiplePagesEnabled);
    selectExportPopupTitle(shown.pagination, VLDExport::nameFromPDFPagination(record.pdfPagination(), true));

    // Clearing and refilling changes the current row several times, so the pop-up's signals stay
    // blocked until the method ends.
    const QSignalBlocker quiet(shown.masterLayer);
    shown.masterLayer->clear();
    shown.masterLayer->addItem(exportPopupText("None"));
    shown.masterLayer->insertSeparator(1);
    // The layers must keep the order of state.masterLayers, because selectedMaster is an index
    // into it. The separator counts as a row, so index 0 selects row 2 and index 3 selects row 5.
    for (const std::string& layer : state.masterLayers)
        shown.masterLayer->addItem(QString::fromStdString(layer));
    // "None", the separator, then the layers.
    shown.masterLayer->setCurrentIndex(state.selectedMaster ? static_cast<int>(*state.selectedMaster) + 2
                                                            : 0);
    shown.masterLayer->setEnabled(state.masterLayerEnabled);
}

void VLDExportAccessoryView::buildEPS(QFormLayout* form) {
    shown.colorSpace =
        codePopup<std::int32_t>(this, VLDExport::epsColorSpaceNames(), &VLDExport::exportColorSpaceFromName,
                                [this](std::int32_t code) { controller.epsColorSpaceAction(code); });
    form->addRow(exportPopupText("Color Space:"), shown.colorSpace);
    // As with the PDF mirror boxes, the action takes no state and the box is set from the record
    // on sync.
    shown.psfrag = addCheckBox(form, "LaTeX psfrag", [this](bool) { controller.epsLatexPsfragAction(); });
}

void VLDExportAccessoryView::syncEPS() {
    const VLDExport& record = controller.vldExport();
    // The name is looked up for the form without alpha, then checked against the rows actually
    // offered. A space that has no name or is not in the EPS list falls back to RGB, so the pop-up
    // does not keep a stale choice. The record is not changed by this.
    const std::optional<std::string> name =
        VLDExport::nameFromExportColorSpace(epsShownColorSpace(record.epsColorSpace()), true);
    const bool listed = name && shown.colorSpace->findText(QString::fromStdString(*name)) >= 0;
    selectExportPopupTitle(shown.colorSpace,
                  listed ? name : VLDExport::nameFromExportColorSpace(VLDExport::kColorSpaceRGB, true));
    shown.psfrag->setChecked(record.epsLatexPsfrag());
}

void VLDExportAccessoryView::buildBMP(QFormLayout* form) {
    shown.depth = codePopup<std::int32_t>(
        this, VLDWinImageSpec::colorDepthWISNames(), &VLDWinImageSpec::colorDepthWISFromName,
        [this](std::int32_t code) { controller.bmpExportColorDepthPopUpAction(code); });
    form->addRow(exportPopupText("Depth:"), shown.depth);
    // Both this pop-up and the colours one are made empty; loadColorListPopups fills them from the
    // image spec. The table is sent by its title, not by a code. The colours pop-up has no action
    // connected, so choosing a row there sends nothing.
    shown.colorTable = new QComboBox(this);
    form->addRow(exportPopupText("Color Table:"), shown.colorTable);
    connect(shown.colorTable, &QComboBox::activated, this,
            [this] { controller.bmpExportColorTablePopUpAction(exportPopupTitle(shown.colorTable)); });
    shown.showColors = new QComboBox(this);
    form->addRow(exportPopupText("Colors:"), shown.showColors);
}

void VLDExportAccessoryView::syncBMPView() {
    // Without a BMP spec there is nothing to show, and the pop-ups keep what they had.
    const VLDBMPSpec* spec = controller.vldExport().bmpSpec().get();
    if (!spec)
        return;
    selectExportPopupTitle(shown.depth, VLDWinImageSpec::nameFromColorDepthWIS(spec->colorDepthWIS(), true));
    loadColorListPopups(shown.colorTable, shown.showColors, *spec);
}

void VLDExportAccessoryView::buildICO(QFormLayout* form) {
    shown.imageSpec = new QComboBox(this);
    // The list of images is filled at once, before any icon set is consulted; syncICOView loads it
    // again from the record's set when there is one.
    buildImageSpecsPopup(shown.imageSpec);
    form->addRow(exportPopupText("Image:"), shown.imageSpec);
    connect(shown.imageSpec, &QComboBox::activated, this,
            [this] { controller.icoImageSpecPopUpAction(exportPopupTitle(shown.imageSpec)); });
    // The action takes no argument; the box follows the focused image's own flag on the next sync.
    shown.include =
        addCheckBox(form, "Include Image", [this](bool) { controller.icoImageIncludeCheckBoxAction(); });
    shown.colorTable = new QComboBox(this);
    form->addRow(exportPopupText("Color Table:"), shown.colorTable);
    connect(shown.colorTable, &QComboBox::activated, this,
            [this] { controller.icoExportColorTablePopUpAction(exportPopupTitle(shown.colorTable)); });
    shown.showColors = new QComboBox(this);
    form->addRow(exportPopupText("Colors:"), shown.showColors);
    shown.imageSource = codePopup<std::int32_t>(
        this, VLDIconImageSpec::sourceIconImageNames(), &VLDIconImageSpec::sourceIconImageFromName,
        [this](std::int32_t code) { controller.icoImageSourcePopUpAction(code); });
    form->addRow(exportPopupText("Source:"), shown.imageSource);
    // The layer pop-up is filled by syncICOView and sends the chosen layer's title.
    shown.imageLayers = new QComboBox(this);
    form->addRow(exportPopupText("Layer:"), shown.imageLayers);
    connect(shown.imageLayers, &QComboBox::activated, this,
            [this] { controller.icoImageLayersPopUpAction(exportPopupTitle(shown.imageLayers)); });
}

void VLDExportAccessoryView::syncICOView() {
    // The image controls describe one image at a time, the one in focus in the icon set. The state
    // from the controller adds the layers, what is enabled and the content to show.
    const VLDExportController::ICOViewState state = controller.syncICOView();
    const VLDIconImageSet* set = controller.vldExport().iconImageSet().get();
    // There may be no set, or a set without a focused image; spec is null in both cases.
    const VLDIconImageSpec* spec = set ? set->focusIconImageSpec() : nullptr;
    if (set)
        loadImageSpecsPopup(shown.imageSpec, *set);
    // Without a focused image the box is unchecked, while the colour and source pop-ups below keep
    // their rows.
    shown.include->setChecked(spec && spec->includeIconImage());
    if (spec) {
        loadColorListPopups(shown.colorTable, shown.showColors, *spec);
        selectExportPopupTitle(shown.imageSource,
                      VLDIconImageSpec::nameFromSourceIconImage(spec->sourceIconImage(), true));
    }
    {
        const QSignalBlocker quiet(shown.imageLayers);
        shown.imageLayers->clear();
        for (const std::string& layer : state.layerNames)
            shown.imageLayers->addItem(QString::fromStdString(layer));
        // The layer to show may be absent from the list of names. It is then added as an extra
        // last row, since it could not be selected otherwise.
        if (shown.imageLayers->findText(QString::fromStdString(state.shownLayer)) < 0)
            shown.imageLayers->addItem(QString::fromStdString(state.shownLayer));
        selectExportPopupTitle(shown.imageLayers, state.shownLayer);
    }
    shown.imageSource->setEnabled(state.sourceEnabled);
    shown.imageLayers->setEnabled(state.layersEnabled);
    // syncContent skips ICO, so the content pop-up is set here. The full drawing area is always
    // disabled for icons, and the shown content comes from the controller's state, not directly
    // from the record.
    setExportPopupItemEnabled(shown.content, VLDExport::kExportFullDrawingArea, false);
    setExportPopupItemEnabled(shown.content, VLDExport::kExportSelectedGraphics,
                              state.selectedGraphicsEnabled);
    selectExportPopupTitle(shown.content, VLDExport::exportContentNameFromType(state.shownContent, true));
}

void VLDExportAccessoryView::buildSVG(QFormLayout* form) {
    shown.svgCompress = addCheckBox(form, "Compress (svgz)", [this](bool on) {
        // The action goes first: followAllowedFileTypes reads the types the save panel allows at
        // that moment and renames the chosen file to match.
        controller.svgCompressAction(on);
        followAllowedFileTypes();
    });
    // Of the five boxes, only the compression one passes its state on; the actions of this one and
    // the three after it take no argument.
    shown.tidy = addCheckBox(form, "Tidy Formatting", [this](bool) { controller.svgTidyFormattingAction(); });
    shown.embedImages =
        addCheckBox(form, "Embed Images", [this](bool) { controller.svgEmbedImagesAction(); });
    shown.overwriteImages =
        addCheckBox(form, "Overwrite Images", [this](bool) { controller.svgOverwriteImagesAction(); });
    shown.domIds = addCheckBox(form, "Element Ids", [this](bool) { controller.svgDomIdsAction(); });
    shown.profile =
        codePopup<std::int32_t>(this, VLDExport::svgProfileNames(), &VLDExport::svgProfileFromName,
                                [this](std::int32_t code) { controller.svgProfileAction(code); });
    form->addRow(exportPopupText("Profile:"), shown.profile);
    shown.textMode = codePopup<std::int32_t>(this, VLDExport::svgFontNames(), &VLDExport::svgFontFromName,
                                             [this](std::int32_t code) { controller.svgFontAction(code); });
    form->addRow(exportPopupText("Text:"), shown.textMode);
    shown.glyphs = codePopup<std::int32_t>(this, VLDExport::svgGlyphsNames(), &VLDExport::svgGlyphsFromName,
                                           [this](std::int32_t code) { controller.svgGlyphsAction(code); });
    form->addRow(exportPopupText("Glyphs:"), shown.glyphs);
}

void VLDExportAccessoryView::syncSVG() {
    const VLDExport& record = controller.vldExport();
    // setChecked does not emit clicked, so none of these lines sends an action back to the
    // controller.
    shown.svgCompress->setChecked(record.svgCompress());
    shown.tidy->setChecked(record.tidyFormatting());
    shown.domIds->setChecked(record.svgDOMIds());
    shown.embedImages->setChecked(record.svgEmbedImages());
    shown.overwriteImages->setChecked(record.svgOverwriteImages());
    // Embedded images leave no files to overwrite.
    shown.overwriteImages->setEnabled(!record.svgEmbedImages());
    selectExportPopupTitle(shown.profile, VLDExport::nameFromSVGProfile(record.svgProfile(), true));
    selectExportPopupTitle(shown.textMode, VLDExport::nameFromSVGFont(record.svgFont(), true));
    // Outlined text embeds no glyphs; the record keeps its choice for text written as text.
    const bool asText = record.svgFont() == VLDExport::kSVGFontText;
    // With outlined text the pop-up is disabled and shows the system font entry, whatever the
    // record holds. Once the text mode is text again, the next sync shows the recorded choice.
    shown.glyphs->setEnabled(asText);
    selectExportPopupTitle(shown.glyphs, VLDExport::nameFromSVGGlyphs(
                                    asText ? record.svgGlyphs() : VLDExport::kSVGGlyphsSystemFont, true));
}

void VLDExportAccessoryView::buildDXF(QFormLayout* form) {
    shown.dxfLayers =
        codePopup<std::int32_t>(this, VLDExport::dxfExportLayersNames(), &VLDExport::dxfExportLayersFromName,
                                [this](std::int32_t code) { controller.dxfExportLayersAction(code); });
    form->addRow(exportPopupText("Layers:"), shown.dxfLayers);
    // The release is turned from title to revision in the handler, so the names filled in here
    // have to be ones dxfExportRevisionFromName understands.
    shown.dxfRelease = new QComboBox(this);
    fillExportPopup(shown.dxfRelease, VLDExport::dxfExportRevisionNames());
    form->addRow(exportPopupText("Release:"), shown.dxfRelease);
    connect(shown.dxfRelease, &QComboBox::activated, this, [this] {
        controller.dxfExportRevisionAction(
            VLDExport::dxfExportRevisionFromName(exportPopupTitle(shown.dxfRelease)));
    });
}

void VLDExportAccessoryView::syncDXF() {
    // DXF has no content pop-up, so its sync covers just the layers and the release. Both are
    // selected by name, which must match the titles the build method filled in.
    const VLDExport& record = controller.vldExport();
    selectExportPopupTitle(shown.dxfLayers, VLDExport::nameFromDXFExportLayers(record.dxfExportLayers(), true));
    selectExportPopupTitle(shown.dxfRelease, VLDExport::nameFromDXFExportRevision(record.dxfExportRevision()));
}

void VLDExportAccessoryView::buildCSV(QFormLayout* form) {
    // The encoding codes are handled as unsigned 64-bit values, unlike the 32-bit codes of most
    // other pop-ups here; a narrower type could cut a large code short.
    shown.encoding = codePopup<std::uint64_t>(
        this, VLDExport::csvStringEncodingNames(), &VLDExport::csvStringEncodingFromName,
        [this](std::uint64_t code) { controller.csvStringEncodingAction(code); });
    form->addRow(exportPopupText("Encoding:"), shown.encoding);
}

void VLDExportAccessoryView::syncCSV() {
    // The name comes from the record's encoding code, the reverse of the lookup the pop-up uses
    // when a row is chosen.
    selectExportPopupTitle(shown.encoding,
                  VLDExport::nameFromCSVStringEncoding(controller.vldExport().csvStringEncoding(), true));
}
