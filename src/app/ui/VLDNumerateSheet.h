#pragma once

#include "app/VLDNumeratePanel.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The "Auto Numerate" sheet over a drawing window: target, choice, sequence and reference pop-ups, the
// prefix and suffix with their check boxes, the first number and step, the page-sequence and
// update-first-number boxes, and Help, Cancel, Number and Renumber. It owns its controller and goes
// away when it closes.
class VLDNumerateSheet : public QDialog, public VLDNumerateView {
public:
    VLDNumerateSheet(std::unique_ptr<VLDNumeratePanel> controller, QWidget* parent);
    ~VLDNumerateSheet() override;

    void showSheet() override;
    void closeSheet() override;
    void sheetChanged() override;
    void readFields(std::string* prefix, std::string* suffix, std::string* first, std::string* step) override;

    VLDNumeratePanel& controller() const { return *panel; }

private:
    std::unique_ptr<VLDNumeratePanel> panel;
    QComboBox* target;
    QComboBox* choice;
    QComboBox* sequence;
    QComboBox* reference;
    QCheckBox* usePrefix;
    QLineEdit* prefix;
    QCheckBox* useSuffix;
    QLineEdit* suffix;
    QLineEdit* first;
    QLineEdit* step;
    QCheckBox* updateFirst;
    QCheckBox* pageSequence;
    QPushButton* number;
    QPushButton* renumber;
    bool writing = false;
};
