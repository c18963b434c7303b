#include "panels/ui/VLDParagraphPanelWindow.h"

#include "attributes/VLDParagraph.h"
#include "panels/VLDParagraphPanel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>

#include <functional>

VLDParagraphPanelWindow::VLDParagraphPanelWindow(VLDParagraphPanel& owner)
    : VLDPanelWindow(owner), panel(owner), alignmentPopup(new QComboBox(this)),
      paddingField(numberField(-kTypedLengthLimit, kTypedLengthLimit, 2)) {
    for (const std::string& name : VLDParagraph::textAlignmentNameStrings())
        alignmentPopup->addItem(QString::fromStdString(name));
    alignmentPopup->insertSeparator(alignmentPopup->count());
    alignmentPopup->addItem(localized("Flow"));
    alignmentPopup->setItemData(flowItemIndex(), Qt::Unchecked, Qt::CheckStateRole);

    auto* form = new QFormLayout(this);
    form->addRow(localized("Alignment:"), alignmentPopup);
    struct Row {
        Field field;
        const char* title;
        std::function<void(VLDParagraphPanel&, double)> action;
    };
    const Row rows[] = {
        {kFirstIndent, "First Indent:", &VLDParagraphPanel::firstLineHeadIndentFloatAction},
        {kBodyIndent, "Body Indent:", &VLDParagraphPanel::headIndentFloatAction},
        {kRightIndent, "Right Indent:", &VLDParagraphPanel::tailIndentFloatAction},
        {kSpaceAbove, "Space Above:", &VLDParagraphPanel::paragraphSpacingBeforeAction},
        {kSpaceBelow, "Space Below:", &VLDParagraphPanel::paragraphSpacingAction},
        {kLineSpacing, "Line Spacing:", &VLDParagraphPanel::lineSpacingAction},
    };
    for (const Row& row : rows) {
        QDoubleSpinBox* field = numberField(-kTypedLengthLimit, kTypedLengthLimit, 1);
        fields[row.field] = field;
        form->addRow(localized(row.title), field);
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, action = row.action](double value) {
            if (!writing())
                action(panel, value);
        });
    }
    form->addRow(localized("Padding:"), paddingField);
    connect(paddingField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.paddingAction(value);
    });
    connect(alignmentPopup, &QComboBox::activated, this, [this](int index) {
        if (writing())
            return;
        if (index == flowItemIndex())
            panel.flowParagraphAction();
        else
            panel.textAlignementPopupAction(alignmentPopup->itemText(index).toStdString());
    });
}

int VLDParagraphPanelWindow::flowItemIndex() const {
    return static_cast<int>(VLDParagraph::textAlignmentNameStrings().size()) + 1;
}

void VLDParagraphPanelWindow::showPanelState() {
    const VLDParagraphPanelState& state = panel.panelState();
    if (state.alignmentItem)
        alignmentPopup->setCurrentIndex(static_cast<int>(*state.alignmentItem));
    alignmentPopup->setItemData(flowItemIndex(), state.flow ? Qt::Checked : Qt::Unchecked,
                                Qt::CheckStateRole);
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    const VLDParagraphPanelState::Length VLDParagraphPanelState::*shown[kFieldCount] = {
        &VLDParagraphPanelState::firstIndent, &VLDParagraphPanelState::bodyIndent,
        &VLDParagraphPanelState::rightIndent, &VLDParagraphPanelState::spaceAbove,
        &VLDParagraphPanelState::spaceBelow,  &VLDParagraphPanelState::lineSpacing,
    };
    for (int i = 0; i < kFieldCount; ++i) {
        fields[i]->setDecimals(state.precision);
        fields[i]->setSuffix(unit);
        fields[i]->setValue((state.*shown[i]).value);
    }
    paddingField->setDecimals(state.precision);
    paddingField->setSuffix(unit);
    paddingField->setValue(state.padding);
}
