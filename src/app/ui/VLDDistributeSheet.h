#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class VLDDistribute;

// The "Space Edges" sheet over a drawing window: the gaps across and down, which directions to space and
// the order. The window keeps the controller; the sheet goes away when it closes.
class VLDDistributeSheet : public QDialog {
public:
    VLDDistributeSheet(VLDDistribute& sheet, QWidget* parent);
    ~VLDDistributeSheet() override;

    // The controls follow the controller's state again.
    void refresh();
    // Distribute: the fields as they stand, then the spacing.
    void performDistribute();

private:
    VLDDistribute& distribute;
    bool refreshing = false;
    QCheckBox* across;
    QLineEdit* acrossGap;
    QCheckBox* down;
    QLineEdit* downGap;
    QComboBox* order;
};
