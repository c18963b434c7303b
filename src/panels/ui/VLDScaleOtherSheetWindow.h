#pragma once

#include "tools/VLDPaletteWindow.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class VLDScaleOtherSheet;
struct VLDScaleDesignField;

// The scale design sheet's window, modal to its drawing's window: the ratio and the standard scales, the
// paper side and the project side of the calculator, the rescale switch, Cancel and Apply. It shows what
// the sheet computed and passes each finished edit to it; Escape and the close box cancel.
class VLDScaleOtherSheetWindow : public QDialog, public VLDPaletteWindow {
public:
    explicit VLDScaleOtherSheetWindow(VLDScaleOtherSheet& sheet);

    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QDialog::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    void orderFront() override;
    void orderOut() override { hide(); }
    void controlsDidChange() override;
    void reject() override;

private:
    // A number field whose finished edits reach action.
    QLineEdit* numberField(std::function<void(VLDScaleOtherSheet&, double)> action);
    QComboBox* titlesPopUp(const std::vector<std::string>& titles,
                           std::function<void(VLDScaleOtherSheet&, const std::string&)> action);
    static void show(QLineEdit* field, const VLDScaleDesignField& shown);

    VLDScaleOtherSheet& sheet;
    bool syncing = false;
    QLineEdit* scaleScaleDesignText;
    QLineEdit* scaletoScaleDesignText;
    QComboBox* commonScalesDisplayUnitsPopup;
    QLineEdit* measurementPrintAndDisplayScaleDesignText;
    QComboBox* unitsPrintAndDisplayScaleDesignPopup;
    QLineEdit* widthPrintAndDisplayScaleDesignText;
    QLineEdit* heightPrintAndDisplayScaleDesignText;
    QLineEdit* requiredWidthPrintAndDisplayScaleDesignText;
    QLineEdit* requiredHeightPrintAndDisplayScaleDesignText;
    QSpinBox* precisionPrintAndDisplayScaleDesignStepper;
    QLineEdit* measurementProjectMeasurementScaleDesignText;
    QComboBox* unitsProjectMeasurementScaleDesignPopup;
    QLineEdit* availableWidthProjectMeasurementScaleDesignText;
    QLineEdit* availableHeightProjectMeasurementScaleDesignText;
    QLineEdit* widthProjectMeasurementScaleDesignText;
    QLineEdit* heightProjectMeasurementScaleDesignText;
    QSpinBox* precisionProjectMeasurementsScaleDesignStepper;
    QCheckBox* rescaleGraphicsScaleDesignCheckbox;
    QPushButton* applyScaleDesignButton;
    QPushButton* cancelScaleDesignButton;
};
