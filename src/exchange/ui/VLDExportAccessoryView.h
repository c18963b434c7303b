#pragma once

#include "exchange/export/ExportAccessoryHooks.h"

#include "platform/Object.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class VLDExportController;
namespace platform {
class Menu;
} // namespace platform

// The options of one export type inside the export panel's file dialog, built for the record's type when
// the dialog opens. Each control acts on the window's record through the controller as soon as it is
// sent; the record's other options apply as they stand.
class VLDExportAccessoryView : public QWidget, public ExportAccessoryHooks {
public:
    // The controls of the type; null where the type has none.
    struct Controls {
        QComboBox* content = nullptr;
        QComboBox* background = nullptr;
        QComboBox* interpolation = nullptr;
        QCheckBox* antialias = nullptr;
        QLineEdit* resolution = nullptr;
        QComboBox* colorSpace = nullptr;
        // PDF
        QComboBox* pagination = nullptr;
        QComboBox* masterLayer = nullptr;
        QCheckBox* xMirror = nullptr;
        QCheckBox* yMirror = nullptr;
        // EPS
        QCheckBox* psfrag = nullptr;
        // TIFF
        QLabel* tiffSize = nullptr;
        QLabel* tiffWarning = nullptr;
        // JPEG
        QSlider* compressionSlider = nullptr;
        QLineEdit* compression = nullptr;
        // PNG
        QCheckBox* interlace = nullptr;
        QLabel* iconSetNote = nullptr;
        // Opens the "Image Set" submenu; titled with the choice.
        QPushButton* imageSet = nullptr;
        // GIF, BMP, ICO
        QComboBox* colorTable = nullptr;
        QComboBox* transparency = nullptr;
        QCheckBox* dither = nullptr;
        QComboBox* depth = nullptr;
        QComboBox* showColors = nullptr;
        QComboBox* imageSpec = nullptr;
        QCheckBox* include = nullptr;
        QComboBox* imageSource = nullptr;
        QComboBox* imageLayers = nullptr;
        // SVG
        QCheckBox* svgCompress = nullptr;
        QCheckBox* tidy = nullptr;
        QCheckBox* embedImages = nullptr;
        QCheckBox* overwriteImages = nullptr;
        QCheckBox* domIds = nullptr;
        QComboBox* profile = nullptr;
        QComboBox* textMode = nullptr;
        QComboBox* glyphs = nullptr;
        // DXF, CSV
        QComboBox* dxfLayers = nullptr;
        QComboBox* dxfRelease = nullptr;
        QComboBox* encoding = nullptr;
        QPushButton* help = nullptr;
    };

    VLDExportAccessoryView(VLDExportController& controller, QWidget* parent = nullptr);
    ~VLDExportAccessoryView() override;

    std::string resolutionFieldText() const override;
    // Sets every control of the view from the record; another type than the view's changes nothing.
    void syncViewForExportFileType(std::int32_t type) override;

    const Controls& controls() const { return shown; }
    // The "Image Set" submenu as the image-set button opens it, built afresh from the drawing.
    platform::Ref<platform::Menu> imageSetMenu() const;

private:
    void buildContent(QFormLayout* form);
    void buildRasterCommon(QFormLayout* form);
    void buildResolution(QFormLayout* form);
    void buildPDF(QFormLayout* form);
    void buildEPS(QFormLayout* form);
    void buildTIFF(QFormLayout* form);
    void buildJPEG(QFormLayout* form);
    void buildPNG(QFormLayout* form);
    void buildGIF(QFormLayout* form);
    void buildBMP(QFormLayout* form);
    void buildICO(QFormLayout* form);
    void buildSVG(QFormLayout* form);
    void buildDXF(QFormLayout* form);
    void buildCSV(QFormLayout* form);
    void buildFormat(QFormLayout* form);
    QCheckBox* addCheckBox(QFormLayout* form, const char* title, std::function<void(bool)> sent);

    void syncCommon();
    void syncContent();
    void syncResolution();
    void syncFormat();
    void syncPDFView();
    void syncEPS();
    void updateTiffFileSize();
    void syncJPEG();
    void syncPNG();
    void syncGIF();
    void syncBMPView();
    void syncICOView();
    void syncSVG();
    void syncDXF();
    void syncCSV();

    void contentChosen(int item);
    void compressionSent(double value);
    void followAllowedFileTypes();

    VLDExportController& controller;
    std::int32_t type;
    Controls shown;
};

// Has every export panel's file dialog show the options of its type.
void installExportAccessoryView();
