#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include <array>

class QComboBox;
class QDoubleSpinBox;
class VLDParagraphPanel;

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
    QComboBox* textAlignmentPopup() const { return alignmentPopup; }
    QDoubleSpinBox* lengthField(Field field) const { return fields[field]; }
    QDoubleSpinBox* paddingTextField() const { return paddingField; }
    // The Flow item follows the alignment names and a separator.
    int flowItemIndex() const;

protected:
    void showPanelState() override;

private:
    VLDParagraphPanel& panel;
    QComboBox* alignmentPopup;
    std::array<QDoubleSpinBox*, kFieldCount> fields{};
    QDoubleSpinBox* paddingField;
};
