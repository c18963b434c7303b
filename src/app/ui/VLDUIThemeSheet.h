#pragma once

#include "app/VLDUIThemeController.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The interface theme sheet over the preferences window: the theme chooser with its store and remove
// commands, the colour role chooser with swatches and its colour well, the size chooser and its percent
// field, the outline check box, the handle shape and palette look choosers, and Help, Cancel and OK.
class VLDUIThemeSheet : public QDialog, public VLDUIThemeView {
public:
    VLDUIThemeSheet(VLDUIThemeController& controller, QWidget* parent);

    void showSheet() override;
    void closeSheet() override { hide(); }
    void sheetChanged() override;
    // Asks for the name to store the theme under.
    void showNamingSheet() override;

    QComboBox* themeNamePopUp() const { return themeNames; }
    QPushButton* colorWell() const { return well; }
    QPushButton* okButton() const { return ok; }

private:
    void themeChosen(int index);

    VLDUIThemeController& sheet;
    QComboBox* themeNames;
    QComboBox* colors;
    QPushButton* well;
    QComboBox* sizes;
    QLineEdit* sizeField;
    QCheckBox* outline;
    QComboBox* shapes;
    QComboBox* looks;
    QPushButton* ok;
    bool writing = false;
};
