#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class VLDFontAnalysis;

// The font analysis sheet's window, modal to the font-map panel: the drawing's name, file type and
// direction, the fonts of the import (rows the map covers muted and oblique), "Add to Map" and OK.
class VLDFontAnalysisWindow : public QDialog {
public:
    explicit VLDFontAnalysisWindow(QWidget* panelWindow);

    // Shows the analysis's run and opens the sheet.
    void run(VLDFontAnalysis& analysis);
    void showAnalysis();

    QTableWidget* fontsTable() const { return table; }
    QPushButton* toMapButton() const { return toMap; }
    QLabel* fileNameLabel() const { return fileName; }

protected:
    void done(int result) override;

private:
    VLDFontAnalysis* analysis = nullptr;
    QLabel* fileName;
    QLabel* fileType;
    QLabel* direction;
    QTableWidget* table;
    QPushButton* toMap;
    bool writing = false;
};
