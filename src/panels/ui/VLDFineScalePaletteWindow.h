#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDFineScalePalette.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The fine-scale palette's window: the panel chosen, its lock, units and precisions, and the four
// buttons that copy them to other panels.
class VLDFineScalePaletteWindow : public VLDPanelWindow {
public:
    explicit VLDFineScalePaletteWindow(VLDFineScalePalette& palette);

protected:
    void showPanelState() override;

private:
    QLineEdit* precisionField(void (VLDFineScalePalette::*action)(std::int64_t));
    QComboBox* titlesPopUp(void (VLDFineScalePalette::*action)(std::string_view));
    static void fillTitles(QComboBox* popUp, const std::vector<std::string>& titles);

    VLDFineScalePalette& palette;
    QComboBox* targetFineScalePopup;
    QCheckBox* lockFineScaleCheckbox;
    QComboBox* unitsFineScalePopup;
    QLineEdit* fineElementsPrecisionTextField;
    QLineEdit* percentagesPrecisionTextField;
    QComboBox* angleFormatPopup;
    QLineEdit* anglesPrecisionTextField;
};
