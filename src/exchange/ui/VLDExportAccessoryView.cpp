/*
 * Builds the options shown in the export dialog for one export type and keeps them in step with
 * the export record. The constructor reads the type once, makes its controls, registers the view
 * with the controller and fills the controls from the record. After that a control's signal calls
 * a controller action, and syncViewForExportFileType copies the record back into the controls.
 * Build and sync methods are paired by type and share the pointers in shown, so a sync method
 * relies on its build method having run. The last function registers a factory for these views.
 */
#include "exchange/ui/VLDExportAccessoryView.h"

#include "document/DocumentTypes.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportController.h"
#include "exchange/ui/VLDExportPopups.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/ui/VLDNumberFields.h"

#include "platform/Menu.h"
#include "platform/SavePanel.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/MenuBar.h"
#include "platform/qt/SaveAccessoryViewHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The slider's steps over the compression 0 … 1.
constexpr int kCompressionSteps = 100;

// This is a range test, so it holds while the raster codes are numbered in one run with TIFF first
// and ICO last. A raster type numbered outside that run would get no background, interpolation or
// antialias row.
bool isRasterType(std::int32_t type) {
    return type >= kDocumentTypeTIFF && type <= kDocumentTypeICO;
}

// BMP and ICO get no resolution field: shown.resolution stays null for them, and
// resolutionFieldText answers with an empty string.
bool hasResolutionType(std::int32_t type) {
    return type == kDocumentTypeTIFF || type == kDocumentTypeJPEG || type == kDocumentTypePNG ||
           type == kDocumentTypeGIF;
}

bool hasInterpolationType(std::int32_t type) {
    return isRasterType(type) && type != kDocumentTypeGIF;
}

bool hasBackgroundType(std::int32_t type) {
    return type == kDocumentTypePDF || type == kDocumentTypeEPS || isRasterType(type);
}

bool isSVGView(std::int32_t type) {
    return type == kDocumentTypeSVG || type == kDocumentTypeSVGZ;
}

// The format's name as the File ▸ Export items give it.
QString exportTypeTitle(std::int32_t type) {
    switch (type) {
    case kDocumentTypeTIFF:
        return QStringLiteral("TIFF");
    case kDocumentTypeJPEG:
        return QStringLiteral("JPEG");
    default: {
        // Both SVG types ask for the plain SVG extension, so the compressed one carries the same
        // title. A type without an extension gives an empty title.
        const std::optional<std::string> extension =
            extensionForDocumentType(isSVGView(type) ? kDocumentTypeSVG : type);
        return QString::fromStdString(extension.value_or("")).toUpper();
    }
    }
}

// Typed numbers hold digits, signs and the decimal separator, nothing else.
void acceptOnlyNumbers(QLineEdit* field) {
    const QString separator = QString::fromStdString(localizeDecimalSeparator("."));
    // The pattern limits the characters, not their order: "--5" passes, and so does an empty
    // field. QLineEdit emits returnPressed only for acceptable input, so Return is still sent for
    // such text and numericValueOfField has to make a number of it. The field owns the validator
    // and deletes it.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[-+0-9") + QRegularExpression::escape(separator) +
                           QStringLiteral("]*")),
        field));
}

QString compressionText(double value) {
    char text[32];
    // Two decimals suit the slider's hundredths: 0.5 becomes 0.50, or 0,50 where the decimal
    // separator is a comma. The size limit cuts a very large typed number short instead of writing
    // past the buffer.
    std::snprintf(text, sizeof text, "%.2f", value);
    return QString::fromStdString(localizeDecimalSeparator(text));
}

} // namespace

VLDExportAccessoryView::VLDExportAccessoryView(VLDExportController& owner, QWidget* parent)
    : QWidget(parent), controller(owner), type(owner.vldExport().exportFileType()) {
    setWindowTitle(exportPopupText("Export Options"));
    // The form joins the view's own layout only further down, so the controls are given the view
    // as their parent when they are made.
    auto* form = new QFormLayout;
    form->addRow(exportPopupText("Format:"), new QLabel(exportTypeTitle(type), this));
    buildContent(form);
    if (hasBackgroundType(type)) {
        shown.background = codePopup<std::int32_t>(
            this, VLDExport::exportBackgroundNames(), &VLDExport::exportBackgroundTypeFromName,
            [this](std::int32_t code) { controller.exportBackgroundAction(code); });
        form->addRow(exportPopupText("Background:"), shown.background);
    }
    if (isRasterType(type))
        buildRasterCommon(form);
    buildFormat(form);
    shown.help = new QPushButton(QStringLiteral("?"), this);
    shown.help->setToolTip(exportPopupText("Help"));
    connect(shown.help, &QPushButton::clicked, this, [this] { controller.helpExportAction(); });
    auto* row = new QHBoxLayout(this);
    row->addLayout(form, 1);
    row->addWidget(shown.help, 0, Qt::AlignBottom);
    // Registration and sync come after all the controls are built: once registered, the view can
    // be called by the controller, and the sync uses the format's controls without testing them
    // for null.
    controller.setAccessoryView(this);
    syncViewForExportFileType(type);
    // The fields are committed while the dialog is still there, whatever button ended it.
    if (auto* dialog = qobject_cast<QDialog*>(parent))
        connect(dialog, &QDialog::finished, this, [this] { controller.exitEditing(); });
}

VLDExportAccessoryView::~VLDExportAccessoryView() {
    // The controller may by then hold a newer view, whose registration must survive. The
    // controller is kept by reference, so it has to outlive the view.
    if (controller.accessoryView() == this)
        controller.setAccessoryView(nullptr);
}

QCheckBox* VLDExportAccessoryView::addCheckBox(QFormLayout* form, const char* title,
                                               std::function<void(bool)> sent) {
    auto* box = new QCheckBox(exportPopupText(title), this);
    form->addRow(QString(), box);
    // QCheckBox emits clicked for the user's clicks but not for setChecked. The sync methods can
    // therefore set a box without a signal blocker and without sending the action again.
    connect(box, &QCheckBox::clicked, this, std::move(sent));
    return box;
}

void VLDExportAccessoryView::buildContent(QFormLayout* form) {
    // For DXF shown.content stays null, which syncContent tests for.
    if (type == kDocumentTypeDXF)
        return;
    shown.content = new QComboBox(this);
    fillExportPopup(shown.content, VLDExport::exportContentNames());
    form->addRow(exportPopupText("Export:"), shown.content);
    connect(shown.content, &QComboBox::activated, this, &VLDExportAccessoryView::contentChosen);
}

void VLDExportAccessoryView::contentChosen(int item) {
    // The PNG pop-up's items after the content names choose an icon set.
    const QVariant iconSet = shown.content->itemData(item);
    // The data must be a list of exactly two names, layer set and graphic set, as syncPNG attaches
    // them. The size test matters because a single string also converts to a QStringList, of one
    // element.
    if (iconSet.canConvert<QStringList>() && iconSet.toStringList().size() == 2) {
        const QStringList names = iconSet.toStringList();
        controller.iconSetAction(names[0].toStdString(), names[1].toStdString());
        return;
    }
    controller.exportContentAction(
        VLDExport::exportContentTypeFromName(exportPopupTitle(shown.content), true));
}

void VLDExportAccessoryView::buildRasterCommon(QFormLayout* form) {
    if (hasInterpolationType(type)) {
        shown.interpolation = codePopup<std::uint64_t>(
            this, VLDExport::imageInterpolationNames(), &VLDExport::imageInterpolationFromName,
            [this](std::uint64_t code) { controller.exportInterpolationAction(code); });
        form->addRow(exportPopupText("Interpolation:"), shown.interpolation);
    }
    if (hasResolutionType(type))
        buildResolution(form);
    shown.antialias = addCheckBox(form, "Antialias", [this](bool on) { controller.antialiasAction(on); });
}

void VLDExportAccessoryView::buildResolution(QFormLayout* form) {
    shown.resolution = new QLineEdit(this);
    acceptOnlyNumbers(shown.resolution);
    form->addRow(exportPopupText("Resolution (dpi):"), shown.resolution);
    // The number is passed on in dots per inch, as typed, while the record holds a factor over 72
    // dpi. Only Return sends it from here; text that was typed but not sent can be read through
    // resolutionFieldText.
    connect(shown.resolution, &QLineEdit::returnPressed, this,
            [this] { controller.expandAction(numericValueOfField(shown.resolution)); });
}

void VLDExportAccessoryView::buildFormat(QFormLayout* form) {
    // Keep this switch in step with the one in syncFormat. A type handled there but not here would
    // reach a sync method whose controls are still null.
    switch (type) {
    case kDocumentTypePDF:
        return buildPDF(form);
    case kDocumentTypeEPS:
        return buildEPS(form);
    case kDocumentTypeTIFF:
        return buildTIFF(form);
    case kDocumentTypeJPEG:
        return buildJPEG(form);
    case kDocumentTypePNG:
        return buildPNG(form);
    case kDocumentTypeGIF:
        return buildGIF(form);
    case kDocumentTypeBMP:
        return buildBMP(form);
    case kDocumentTypeICO:
        return buildICO(form);
    case kDocumentTypeDXF:
        return buildDXF(form);
    case kDocumentTypeCSV:
        return buildCSV(form);
    default:
        if (isSVGView(type))
            buildSVG(form);
    }
}

void VLDExportAccessoryView::buildTIFF(QFormLayout* form) {
    shown.colorSpace =
        codePopup<std::int32_t>(this, VLDExport::tiffColorSpaceNames(), &VLDExport::exportColorSpaceFromName,
                                [this](std::int32_t code) { controller.tiffColorSpaceAction(code); });
    form->addRow(exportPopupText("Color Space:"), shown.colorSpace);
    // Both labels stay empty until updateTiffFileSize fills them.
    shown.tiffSize = new QLabel(this);
    shown.tiffWarning = new QLabel(this);
    auto* size = new QHBoxLayout;
    size->addWidget(shown.tiffSize);
    size->addWidget(shown.tiffWarning, 1);
    form->addRow(exportPopupText("File Size:"), size);
}

void VLDExportAccessoryView::buildJPEG(QFormLayout* form) {
    shown.compressionSlider = new QSlider(Qt::Horizontal, this);
    shown.compressionSlider->setRange(0, kCompressionSteps);
    shown.compression = new QLineEdit(this);
    shown.compression->setMaximumWidth(60);
    acceptOnlyNumbers(shown.compression);
    auto* row = new QHBoxLayout;
    row->addWidget(shown.compressionSlider, 1);
    row->addWidget(shown.compression);
    form->addRow(exportPopupText("Compression (0 to 1):"), row);
    // valueChanged also fires when code moves the slider, so each setValue elsewhere needs a
    // blocker. Step 25 sends 0.25.
    connect(shown.compressionSlider, &QSlider::valueChanged, this,
            [this](int step) { compressionSent(double(step) / kCompressionSteps); });
    connect(shown.compression, &QLineEdit::returnPressed, this,
            [this] { compressionSent(numericValueOfField(shown.compression)); });
}

void VLDExportAccessoryView::compressionSent(double value) {
    // The factor is read before and after the action to tell a change from a value the record
    // already had or did not take. The value sent is on the scale the user sees, which syncJPEG
    // derives as one minus the factor.
    const double before = controller.vldExport().compressionFactor();
    controller.compressionAction(value);
    if (controller.vldExport().compressionFactor() != before)
        return;
    // Unchanged: both show what was sent.
    if (!std::isfinite(value))
        return syncJPEG();
    // A value that is not finite has already gone to syncJPEG, because it has no meaningful slider
    // step. The slider is clamped but the text is not: 0.756 gives step 76 and "0.76", while 1.5
    // gives step 100 and "1.50". Without the blocker, setValue would call this method again with
    // the rounded step.
    const QSignalBlocker quiet(shown.compressionSlider);
    shown.compressionSlider->setValue(
        static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * kCompressionSteps)));
    shown.compression->setText(compressionText(value));
}

void VLDExportAccessoryView::buildPNG(QFormLayout* form) {
    shown.colorSpace =
        codePopup<std::int32_t>(this, VLDExport::pngColorSpaceNames(), &VLDExport::exportColorSpaceFromName,
                                [this](std::int32_t code) { controller.pngColorSpaceAction(code); });
    form->addRow(exportPopupText("Color Space:"), shown.colorSpace);
    shown.interlace = addCheckBox(form, "Interlace", [this](bool on) { controller.pngInterlaceAction(on); });
    shown.iconSetNote = new QLabel(this);
    form->addRow(QString(), shown.iconSetNote);
    shown.imageSet = new QPushButton(exportPopupText("Image Set"), this);
    shown.imageSet->setObjectName(QStringLiteral("imageSetButton"));
    form->addRow(QString(), shown.imageSet);
    connect(shown.imageSet, &QPushButton::clicked, this, [this] {
        // The menu is declared in the if statement so that it lives until the pop-up returns; sets
        // is a reference into its last item. The submenu opens at the button's lower left corner.
        if (const platform::Ref<platform::Menu> menu = imageSetMenu(); menu && menu->numberOfItems() > 0)
            if (const platform::Ref<platform::Menu>& sets = menu->items().back()->submenu())
                platform::qt::popUpContextMenu(
                    sets, shown.imageSet->mapToGlobal(QPoint(0, shown.imageSet->height())), this);
    });
}

platform::Ref<platform::Menu> VLDExportAccessoryView::imageSetMenu() const {
    const VLDExport& record = controller.vldExport();
    // The menu is a temporary carrier: the controller adds its submenu item to it, and callers
    // take the last item. They test for an empty menu first, since items().back() needs at least
    // one item.
    const platform::Ref<platform::Menu> menu = platform::make<platform::Menu>();
    controller.addImageSetSubmenu(*menu, record.layerIconSet(), record.graphicIconSet());
    return menu;
}

void VLDExportAccessoryView::buildGIF(QFormLayout* form) {
    shown.colorTable = new QComboBox(this);
    fillExportPopup(shown.colorTable, VLDExport::exportColorTableNames());
    form->addRow(exportPopupText("Color Table:"), shown.colorTable);
    connect(shown.colorTable, &QComboBox::activated, this, [this](int item) {
        // The fixed tables come first, then the colour lists by name.
        const std::string title = exportPopupTitle(shown.colorTable);
        // kColorTableList serves both as the code for a named list and as the row where the lists
        // begin, so the fixed tables must fill exactly the rows before it. The title goes along in
        // either case and tells which list was chosen.
        const std::int32_t code = item >= VLDExport::kColorTableList
                                      ? VLDExport::kColorTableList
                                      : VLDExport::exportColorTableFromName(title, true);
        controller.exportColorTableAction(code, title);
    });
    // The pop-up is left empty here and filled by syncGIF. Its row number is sent as the
    // transparent index, so the order of its rows carries meaning.
    shown.transparency = new QComboBox(this);
    form->addRow(exportPopupText("Transparency:"), shown.transparency);
    connect(shown.transparency, &QComboBox::activated, this,
            [this](int item) { controller.exportTransparentIndexAction(static_cast<std::size_t>(item)); });
    shown.dither = addCheckBox(form, "Dither", [this](bool on) { controller.gifDitherAction(on); });
}

std::string VLDExportAccessoryView::resolutionFieldText() const {
    return shown.resolution ? shown.resolution->text().toStdString() : std::string();
}

void VLDExportAccessoryView::syncViewForExportFileType(std::int32_t asked) {
    // The controls were built for one type and cannot show another, hence the comparison with the
    // view's own type.
    if (asked != type || asked < kDocumentTypePDF || asked > kDocumentTypeCSV)
        return;
    syncCommon();
    syncFormat();
}

void VLDExportAccessoryView::syncCommon() {
    const VLDExport& record = controller.vldExport();
    syncContent();
    if (shown.background) {
        // The background is asked for by type, and the view's fixed type is the one used.
        const QSignalBlocker quiet(shown.background);
        selectExportPopupTitle(shown.background, VLDExport::exportBackgroundNameFromType(
                                                     record.exportBackgroundWithType(type), true));
    }
    if (shown.interpolation) {
        const QSignalBlocker quiet(shown.interpolation);
        selectExportPopupTitle(shown.interpolation,
                               VLDExport::nameFromImageInterpolation(record.imageInterpolation(), true));
    }
    if (shown.antialias)
        shown.antialias->setChecked(record.antialias());
    syncResolution();
}

void VLDExportAccessoryView::syncContent() {
    // PNG and ICO show their content pop-ups their own way.
    if (!shown.content || type == kDocumentTypePNG || type == kDocumentTypeICO)
        return;
    const QSignalBlocker quiet(shown.content);
    // The content codes double as row numbers in this pop-up: kExportSelectedGraphics is passed
    // below as the row to enable or disable.
    selectExportPopupTitle(
        shown.content, VLDExport::exportContentNameFromType(controller.vldExport().exportContents(), true));
    // Selected graphics are offered only when there are some.
    setExportPopupItemEnabled(shown.content, VLDExport::kExportSelectedGraphics,
                              controller.hasSelectedGraphics());
}

void VLDExportAccessoryView::syncResolution() {
    if (!shown.resolution)
        return;
    const VLDExport& record = controller.vldExport();
    const QSignalBlocker quiet(shown.resolution);
    // With an icon set chosen, the field is disabled and shows a fixed text, which
    // resolutionFieldText then returns as it stands. Otherwise the factor is turned into dpi: 1
    // shows 72 and 2 shows 144.
    const bool iconSet = type == kDocumentTypePNG && record.layerIconSet();
    shown.resolution->setEnabled(!iconSet);
    if (iconSet)
        shown.resolution->setText(QStringLiteral("72 & 144"));
    else
        setFieldNumberValue(shown.resolution, 72.0 * record.expandFactor());
}

void VLDExportAccessoryView::syncFormat() {
    switch (type) {
    case kDocumentTypePDF:
        return syncPDFView();
    case kDocumentTypeEPS:
        return syncEPS();
    case kDocumentTypeTIFF:
        return updateTiffFileSize();
    case kDocumentTypeJPEG:
        return syncJPEG();
    case kDocumentTypePNG:
        return syncPNG();
    case kDocumentTypeGIF:
        return syncGIF();
    case kDocumentTypeBMP:
        return syncBMPView();
    case kDocumentTypeICO:
        return syncICOView();
    case kDocumentTypeDXF:
        return syncDXF();
    case kDocumentTypeCSV:
        return syncCSV();
    default:
        if (isSVGView(type))
            syncSVG();
    }
}

void VLDExportAccessoryView::updateTiffFileSize() {
    const VLDExport& record = controller.vldExport();
    {
        const QSignalBlocker quiet(shown.colorSpace);
        selectExportPopupTitle(shown.colorSpace,
                               VLDExport::nameFromExportColorSpace(record.tiffColorSpace(), true));
    }
    // Two separate flags come back: large colours the number red, and tooLarge replaces "(bytes)"
    // with the warning.
    const VLDExportController::TiffFileSize size = controller.updateTiffFileSize();
    shown.tiffSize->setText(QLocale().toString(static_cast<qulonglong>(size.bytes)));
    // Starting from the label's own palette keeps its other colours. Black is set explicitly so
    // that a size that has shrunk again loses the red.
    QPalette palette = shown.tiffSize->palette();
    palette.setColor(QPalette::WindowText, size.large ? Qt::red : Qt::black);
    shown.tiffSize->setPalette(palette);
    shown.tiffWarning->setText(exportPopupText(size.tooLarge ? "Warning: large size." : "(bytes)"));
}

void VLDExportAccessoryView::syncJPEG() {
    // The controls show the complement of the stored factor: a factor of 0.25 appears as step 75
    // and "0.75".
    const double shownValue = 1.0 - controller.vldExport().compressionFactor();
    // Without this blocker, moving the slider would send its rounded step back through
    // compressionSent. A factor of 0.333 is shown as step 67, and 0.67 would then be sent although
    // nobody touched the control.
    const QSignalBlocker quietSlider(shown.compressionSlider);
    const QSignalBlocker quietField(shown.compression);
    shown.compressionSlider->setValue(static_cast<int>(std::lround(shownValue * kCompressionSteps)));
    shown.compression->setText(compressionText(shownValue));
}

void VLDExportAccessoryView::syncPNG() {
    const VLDExport& record = controller.vldExport();
    const QSignalBlocker quiet(shown.content);
    // The pop-up is rebuilt on each sync because the icon sets come from the drawing. The content
    // names go in first so that their rows still match their codes; the separator and the sets
    // follow.
    shown.content->clear();
    fillExportPopup(shown.content, VLDExport::exportContentNames());
    setExportPopupItemEnabled(shown.content, VLDExport::kExportSelectedGraphics,
                              controller.hasSelectedGraphics());
    // The drawing's icon sets, the chosen one last.
    std::vector<std::pair<std::string, std::string>> sets = controller.drawingIconSets();
    // The layer set alone decides whether an icon set is chosen. A missing graphic set becomes an
    // empty second name, which keeps the pair at the two entries contentChosen expects.
    const std::optional<std::pair<std::string, std::string>> chosen =
        record.layerIconSet()
            ? std::optional(std::pair(*record.layerIconSet(), record.graphicIconSet().value_or("")))
            : std::nullopt;
    // The chosen pair is taken out here and added again at the end, so it appears once. It is also
    // shown when the drawing does not list it.
    if (chosen)
        std::erase(sets, *chosen);
    if (!sets.empty() || chosen)
        shown.content->insertSeparator(shown.content->count());
    const auto addSet = [this](const std::pair<std::string, std::string>& set) {
        shown.content->addItem(
            exportPopupText("Image Set") + QStringLiteral(": ") +
                QString::fromStdString(set.first + " / " + set.second),
            QStringList{QString::fromStdString(set.first), QString::fromStdString(set.second)});
    };
    for (const auto& set : sets)
        addSet(set);
    if (chosen) {
        addSet(*chosen);
        shown.content->setCurrentIndex(shown.content->count() - 1);
    } else {
        selectExportPopupTitle(shown.content,
                               VLDExport::exportContentNameFromType(record.exportContents(), true));
    }
    shown.iconSetNote->setText(QStringLiteral(" "));
    // The button takes the title of the submenu's item; if the menu comes back empty, it keeps the
    // title it had.
    if (const platform::Ref<platform::Menu> menu = imageSetMenu(); menu->numberOfItems() > 0)
        shown.imageSet->setText(QString::fromStdString(menu->items().back()->title()));
    shown.interlace->setChecked(record.pngInterlace());
    const QSignalBlocker quietSpace(shown.colorSpace);
    selectExportPopupTitle(shown.colorSpace,
                           VLDExport::nameFromExportColorSpace(record.pngColorSpace(), true));
}

void VLDExportAccessoryView::syncGIF() {
    const VLDExport& record = controller.vldExport();
    {
        // A named list is shown under its own name from the record, since the fixed table names
        // cover only the other codes.
        const QSignalBlocker quiet(shown.colorTable);
        selectExportPopupTitle(shown.colorTable,
                               record.exportColorTable() == VLDExport::kColorTableList
                                   ? record.exportColorList()
                                   : VLDExport::nameFromExportColorTable(record.exportColorTable(), true));
    }
    shown.dither->setChecked(record.gifDither());
    buildAndSyncTransparentColorPopup(shown.transparency, record);
}

void VLDExportAccessoryView::followAllowedFileTypes() {
    // This does something only inside a QFileDialog with a running save panel that allows at least
    // one type; the first allowed type decides the extension.
    auto* dialog = qobject_cast<QFileDialog*>(window());
    const platform::SavePanel* panel = controller.runningSavePanel();
    if (!dialog || !panel || panel->allowedFileTypes().empty())
        return;
    const QString extension = QString::fromStdString(panel->allowedFileTypes().front());
    dialog->setNameFilter(QStringLiteral("*.") + extension);
    dialog->setDefaultSuffix(extension);
    // The name typed so far takes the extension now allowed.
    const QStringList chosen = dialog->selectedFiles();
    // completeBaseName drops only what follows the last dot. If svgz is now allowed, "plan.v2.svg"
    // becomes "plan.v2.svgz". An empty name is left alone, so that no file called just ".svgz" is
    // proposed.
    if (!chosen.isEmpty())
        if (const QString stem = QFileInfo(chosen.front()).completeBaseName(); !stem.isEmpty())
            dialog->selectFile(stem + QLatin1Char('.') + extension);
}

void installExportAccessoryView() {
    struct ExportAccessoryViews : platform::qt::SaveAccessoryViewHooks {
        QWidget* makeSaveAccessoryView(platform::Object& accessory, QWidget* parent) override {
            // The cast picks out the export panel's accessory; any other accessory gets null and
            // so no view from here. The parent widget owns the new view.
            auto* exporting = dynamic_cast<VLDExportPanelAccessory*>(&accessory);
            return exporting ? new VLDExportAccessoryView(exporting->controller(), parent) : nullptr;
        }
    };
    // The hooks are handed over by address, so the object is static and lasts beyond this call.
    // Calling the function again passes the same object.
    static ExportAccessoryViews views;
    platform::qt::installSaveAccessoryViewHooks(&views);
}
