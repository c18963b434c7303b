#pragma once

#include "platform/Calendar.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class VLDDocumentView;
class VLDTimeFormat;
class VLDTimeFormatPanel;

// The time format sheet over a drawing window: the four date fields with their separators, prefix,
// suffix, time separator, the date/time switches, the clock and the GMT offset, and a live example of
// the moment it opened. It gives the edited format to the selected or all time stamps, or to the stamps
// inserted later; Cancel applies nothing. It owns its panel and goes away when it closes.
class VLDTimeFormatSheet : public QDialog {
public:
    // madeDefault, when given, also receives the format chosen for new stamps, as the application's.
    using DefaultHook = std::function<void(const VLDTimeFormat&)>;
    VLDTimeFormatSheet(std::unique_ptr<VLDTimeFormatPanel> panel, VLDDocumentView& view, QWidget* parent,
                       DefaultHook madeDefault = {});
    ~VLDTimeFormatSheet() override;

    // Shows the edited format and which applies have something to work on.
    void syncTimeFormatPanel();

    QLabel& example() const { return *exampleText; }
    QLineEdit& prefix() const { return *prefixText; }
    QCheckBox& includeDate() const { return *includeDateBox; }
    QCheckBox& includeTime() const { return *includeTimeBox; }
    QPushButton& applySelected() const { return *selectedButton; }
    QPushButton& applyAll() const { return *allButton; }
    QPushButton& applyNew() const { return *newButton; }

private:
    void readTextFields();
    // The last included part (date or time) cannot be switched off.
    void toggleIncluded(bool date);

    std::unique_ptr<VLDTimeFormatPanel> panel;
    VLDDocumentView& view;
    DefaultHook madeDefault;
    platform::Date callDate;
    QLabel* exampleText;
    std::array<QComboBox*, 4> typePopups{};
    std::array<QComboBox*, 4> includePopups{};
    std::array<QLineEdit*, 4> separatorTexts{};
    QLineEdit* prefixText;
    QLineEdit* suffixText;
    QLineEdit* timeSeparatorText;
    QCheckBox* includeDateBox;
    QCheckBox* includeTimeBox;
    QCheckBox* timeAfterDateBox;
    QCheckBox* includeTitleBox;
    QRadioButton* twelveHourButton;
    QRadioButton* twentyFourHourButton;
    QCheckBox* gmtBox;
    QPushButton* selectedButton;
    QPushButton* allButton;
    QPushButton* newButton;
    bool writing = false;
};
