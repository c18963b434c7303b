#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class VLDExport;

// The options of an SVG export, shown before the file panel: what is exported, the SVG profile and
// whether the file is compressed. Accepting puts the choices into the record; cancelling leaves it as it
// was.
class VLDExportOptionsDialog : public QDialog {
public:
    // With nothing selected in the drawing, "Selected Graphics" is offered disabled.
    VLDExportOptionsDialog(VLDExport& record, bool hasSelection, QWidget* parent = nullptr);

    QComboBox* contentPopup() const { return content; }
    QComboBox* profilePopup() const { return profile; }
    QCheckBox* compressButton() const { return compress; }

private:
    void takeChoices();

    VLDExport& record;
    QComboBox* content;
    QComboBox* profile;
    QCheckBox* compress;
};

// Has every drawing's export show these options before its file panel.
void installExportOptionsDialog();
