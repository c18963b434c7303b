#pragma once

#include "app/VLDFilletPanel.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Fillet… and Chamfer… sheet over a drawing window: the radius or length field with its label, the
// add-circles and add-to-menu boxes, Cancel and the OK button titled by the type. It owns its controller
// and goes away when it closes.
class VLDFilletSheet : public QDialog, public VLDFilletView {
public:
    VLDFilletSheet(std::unique_ptr<VLDFilletPanel> controller, QWidget* parent);
    ~VLDFilletSheet() override;

    void showSheet() override;
    void closeSheet() override;
    void sheetChanged() override;
    std::string radiusText() override;

private:
    std::unique_ptr<VLDFilletPanel> panel;
    QLabel* title;
    QLabel* label;
    QLineEdit* radius;
    QCheckBox* addCircles;
    QCheckBox* addToMenu;
    QPushButton* ok;
    bool writing = false;
};
