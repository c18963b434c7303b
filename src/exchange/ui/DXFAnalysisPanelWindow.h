#pragma once

#include "exchange/dxf/analysis/DXFAnalysisHooks.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DXFAnalysisPanel;
class QComboBox;
class QLineEdit;
class QSlider;
class QSpinBox;
class QStackedWidget;

// The DXF analysis sheet's dialog, modal to the drawing's window: the density preview beside the scale,
// printer, paper, pages, print scale and text encoding controls, with Help, Accept and Adjust. It only
// shows what the sheet worked out and hands each finished edit to it.
class DXFAnalysisPanelDialog : public QDialog {
public:
    DXFAnalysisPanelDialog(DXFAnalysisPanel& panel, QWidget* parent);

    void syncControls();
    // The preview's host, so that it can be asked to redraw.
    QWidget* previewHost() const { return preview; }
    // Escape and the close box accept the drawing as read.
    void reject() override;

private:
    QLineEdit* numberField(std::function<void(DXFAnalysisPanel&, double)> action);
    QComboBox* titlesPopUp(std::function<void(DXFAnalysisPanel&, const std::string&)> action);
    QSpinBox* pagesField(std::function<void(DXFAnalysisPanel&, std::int64_t)> action);
    static void fill(QComboBox* popUp, const std::vector<std::string>& titles, const std::string& selected);

    DXFAnalysisPanel& panel;
    bool syncing = false;
    QWidget* preview;
    QComboBox* scaleDXFAnalysis;
    QLineEdit* scaleBeforeDXFAnalysis;
    QLineEdit* scaleAfterDXFAnalysis;
    QComboBox* unitsDXFAnalysis;
    QStackedWidget* hostPrinterView;
    QComboBox* printerDXFAnalysis;
    QComboBox* paperDXFAnalysis;
    QComboBox* orientationDXFAnalysis;
    QComboBox* electronicPrinterDXFAnalysis;
    QLineEdit* widthPrepressPageDXFAnalysis;
    QLineEdit* heightPrepressPageDXFAnalysis;
    QSpinBox* nAcrossPagesDXFAnalysis;
    QSpinBox* nDownPagesDXFAnalysis;
    QLineEdit* printScaleDXFAnalysis;
    QSlider* printScaleSliderDXFAnalysis;
    QComboBox* textEncodingDXFAnalysis;
};

// The sheet's window over the drawing's window; the dialog goes with the drawing's window if that closes
// first.
class DXFAnalysisPanelWindow : public DXFAnalysisSheetWindow {
public:
    DXFAnalysisPanelWindow(DXFAnalysisPanel& panel, QWidget* parent);
    ~DXFAnalysisPanelWindow() override;

    void beginSheet() override;
    void endSheet() override;
    void controlsDidChange() override;
    DXFAnalysisPanelDialog* dialog() const { return shown.data(); }

private:
    QPointer<DXFAnalysisPanelDialog> shown;
};
