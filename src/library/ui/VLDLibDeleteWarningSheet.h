#pragma once

#include <QDialog>

class QCheckBox;
class VLDLibPalette;

// The sheet on a library palette that warns that deleting its selected elements cannot be undone. Its
// two check boxes turn the warning off for good or for a day, each as it is ticked; OK deletes, Cancel
// deletes nothing and leaves a ticked box in force.
class VLDLibDeleteWarningSheet : public QDialog {
public:
    VLDLibDeleteWarningSheet(VLDLibPalette& palette, QWidget* parent);

    // Shows the sheet with both boxes clear.
    void warn();
    QCheckBox& neverBox() const { return *never; }
    QCheckBox& todayBox() const { return *today; }

private:
    VLDLibPalette& palette;
    QCheckBox* never;
    QCheckBox* today;
};
