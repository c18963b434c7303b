#pragma once

#include <QDialog>

#include <map>

class QCheckBox;
class QComboBox;
class QPushButton;
class VLDTxtBubblesPrefController;
class VLDTxtBubblesPrefView;
namespace platform::qt {
class ViewHost;
}

// The text bubble defaults sheet over the preferences window: the preview with its drop, the font, style,
// colour, line and dash controls, and Restore Factory, OK, Cancel and help. Each control runs its action
// on the controller and the sheet then shows the controller's state again.
class VLDTxtBubblesSheet : public QDialog {
public:
    VLDTxtBubblesSheet(VLDTxtBubblesPrefController& controller, QWidget* parent);
    ~VLDTxtBubblesSheet() override;

    void showState();
    QWidget* preview() const;
    QComboBox* lineWeightPopUp() const { return weights; }
    QComboBox* dashPopUp() const { return dashes; }
    QCheckBox* fillCheckBox() const { return fill; }
    QCheckBox* lineCheckBox() const { return line; }

private:
    VLDTxtBubblesPrefController& sheet;
    VLDTxtBubblesPrefView* previewView = nullptr;
    platform::qt::ViewHost* previewHost = nullptr;
    QComboBox* families = nullptr;
    QComboBox* sizes = nullptr;
    QComboBox* styles = nullptr;
    QComboBox* weights = nullptr;
    QComboBox* dashes = nullptr;
    QCheckBox* fill = nullptr;
    QCheckBox* line = nullptr;
    QPushButton* textWell = nullptr;
    QPushButton* fillWell = nullptr;
    QPushButton* lineWell = nullptr;
    bool writing = false;
};

// Shows the controller's sheet over the preferences window, made on first use.
void installTxtBubblesSheet(VLDTxtBubblesPrefController& controller, QWidget* (*parent)());
