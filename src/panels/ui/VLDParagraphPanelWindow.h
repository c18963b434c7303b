#pragma once

#include "panels/VLDParagraphPanel.h"
#include "panels/ui/VLDPanelWindow.h"

#include <array>
#include <functional>

class QComboBox;
class QDoubleSpinBox;

// The paragraph panel's window: the alignment pop-up with its Flow item, the six paragraph lengths and
// the padding.
class VLDParagraphPanelWindow : public VLDPanelWindow {
public:
    explicit VLDParagraphPanelWindow(VLDParagraphPanel& panel);

    // The length fields in the order first indent, body indent, right indent, space above, space below,
    // line spacing.
    enum Field {
        kFirstIndent,
        kBodyIndent,
        kRightIndent,
        kSpaceAbove,
        kSpaceBelow,
        kLineSpacing,
        kFieldCount
    };
    // A length's field: what it edits, its title, its action and the state it shows. Both forms' windows
    // take their number rows from this one table.
    struct LengthRow {
        Field field;
        const char* title;
        void (VLDParagraphPanel::*action)(double);
        VLDParagraphPanelState::Length VLDParagraphPanelState::*shown;
    };
    static const std::array<LengthRow, kFieldCount>& lengthRows();
    static void connectLengthField(QDoubleSpinBox& field, const LengthRow& row, VLDParagraphPanel& panel,
                                   const std::function<bool()>& writing);
    static void showLengthField(QDoubleSpinBox& field, const LengthRow& row,
                                const VLDParagraphPanelState& state);

    QComboBox* textAlignmentPopup() const { return alignmentPopup; }
    QDoubleSpinBox* lengthField(Field field) const { return fields[field]; }
    QDoubleSpinBox* paddingTextField() const { return paddingField; }
    // The Flow item follows the alignment names and a separator.
    static int flowItemIndex();
    // The alignment pop-up's items, its choices sent to panel, and the state shown in it; both forms'
    // windows use them.
    static void fillAlignmentPopup(QComboBox& popUp);
    static void connectAlignmentPopup(QComboBox& popUp, VLDParagraphPanel& panel,
                                      const std::function<bool()>& writing);
    static void showAlignmentPopup(QComboBox& popUp, const VLDParagraphPanelState& state);

protected:
    void showPanelState() override;

private:
    VLDParagraphPanel& panel;
    QComboBox* alignmentPopup;
    std::array<QDoubleSpinBox*, kFieldCount> fields{};
    QDoubleSpinBox* paddingField;
};
