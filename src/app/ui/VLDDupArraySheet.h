#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;
class QTabWidget;
class VLDDocumentView;

// The "Duplicate Array" sheet over a drawing window: a tab each for a grid of copies, copies around a
// circle and copies along a line; Duplicate performs the chosen tab's repetition on the view's selection.
// It goes away when it closes.
class VLDDupArraySheet : public QDialog {
public:
    VLDDupArraySheet(VLDDocumentView& view, QWidget* parent);

    // The chosen tab's repetition on the view's selection.
    void performDuplicate();
    QTabWidget& tabs() const { return *pages; }

private:
    VLDDocumentView& view;
    QTabWidget* pages;
    QSpinBox* columns;
    QDoubleSpinBox* columnOffset;
    QSpinBox* rows;
    QDoubleSpinBox* rowOffset;
    QSpinBox* polarCopies;
    QDoubleSpinBox* radius;
    QDoubleSpinBox* startAngle;
    QDoubleSpinBox* stepAngle;
    QDoubleSpinBox* centerX;
    QDoubleSpinBox* centerY;
    QCheckBox* relative;
    QCheckBox* spin;
    QSpinBox* linearCopies;
    QDoubleSpinBox* linearX;
    QDoubleSpinBox* linearY;
    QDoubleSpinBox* scale;
    QDoubleSpinBox* rotation;
};
