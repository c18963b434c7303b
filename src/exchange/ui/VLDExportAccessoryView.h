#pragma once

#include "exchange/export/ExportAccessoryHooks.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class VLDExportController;

// The options of one export type inside the export panel's file dialog: what is exported (every type but
// DXF), the resolution (TIFF, JPEG, PNG, GIF), the JPEG compression, the SVG profile and compression, and
// help. Each control acts on the window's record through the controller as soon as it is sent; the
// record's other options apply as they stand. Built for the record's type when the dialog opens.
class VLDExportAccessoryView : public QWidget, public ExportAccessoryHooks {
public:
    VLDExportAccessoryView(VLDExportController& controller, QWidget* parent = nullptr);
    ~VLDExportAccessoryView() override;

    std::string resolutionFieldText() const override;
    void syncViewForExportFileType(std::int32_t type) override;

    // Null where the type has no such control.
    QComboBox* contentPopup() const { return content; }
    QLineEdit* resolutionField() const { return resolution; }
    QLineEdit* compressionField() const { return compression; }
    QComboBox* profilePopup() const { return profile; }
    QCheckBox* compressButton() const { return compress; }
    QPushButton* helpButton() const { return help; }

private:
    void followAllowedFileTypes();

    VLDExportController& controller;
    std::int32_t type;
    QComboBox* content = nullptr;
    QLineEdit* resolution = nullptr;
    QLineEdit* compression = nullptr;
    QComboBox* profile = nullptr;
    QCheckBox* compress = nullptr;
    QPushButton* help = nullptr;
};

// Has every export panel's file dialog show the options of its type.
void installExportAccessoryView();
