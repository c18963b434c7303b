/*
 * Builds the paragraph panel's form and carries values both ways between it and VLDParagraphPanel.
 * One static table pairs each length with its title, action and state member; the constructor
 * walks it to create and wire the boxes, and showPanelState walks it again to refresh them.
 * Setting a box from code also fires its change signal, so the handlers drop whatever arrives
 * while writing() is true. The static helpers get the widget, the panel and that test as arguments
 * and need no instance.
 */
#include "panels/ui/VLDParagraphPanelWindow.h"

#include "attributes/VLDParagraph.h"
#include "panels/VLDParagraphPanel.h"
#include "window/VLDToolbarItem.h"

#include "platform/Image.h"
#include "platform/qt/CursorTranslation.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QIcon>

#include <functional>

const std::array<VLDParagraphPanelWindow::LengthRow, VLDParagraphPanelWindow::kFieldCount>&
VLDParagraphPanelWindow::lengthRows() {
    using State = VLDParagraphPanelState;
    // std::array accepts fewer rows than kFieldCount and leaves the rest with null titles and
    // pointers, so a new Field value needs its row here.
    static const std::array<LengthRow, kFieldCount> rows = {{
        {kFirstIndent, "First Indent:", &VLDParagraphPanel::firstLineHeadIndentFloatAction,
         &State::firstIndent},
        {kBodyIndent, "Body Indent:", &VLDParagraphPanel::headIndentFloatAction, &State::bodyIndent},
        {kRightIndent, "Right Indent:", &VLDParagraphPanel::tailIndentFloatAction, &State::rightIndent},
        {kSpaceAbove, "Space Above:", &VLDParagraphPanel::paragraphSpacingBeforeAction, &State::spaceAbove},
        {kSpaceBelow, "Space Below:", &VLDParagraphPanel::paragraphSpacingAction, &State::spaceBelow},
        {kLineSpacing, "Line Spacing:", &VLDParagraphPanel::lineSpacingAction, &State::lineSpacing},
    }};
    return rows;
}

// The action pointer and writing are copied into the handler, so row may go away afterwards. The
// panel is held by reference and has to outlive field, with which the connection ends.
void VLDParagraphPanelWindow::connectLengthField(QDoubleSpinBox& field, const LengthRow& row,
                                                 VLDParagraphPanel& panel,
                                                 const std::function<bool()>& writing) {
    QObject::connect(&field, &QDoubleSpinBox::valueChanged, &field,
                     [&panel, writing, action = row.action](double value) {
                         if (!writing())
                             (panel.*action)(value);
                     });
}

void VLDParagraphPanelWindow::showLengthField(QDoubleSpinBox& field, const LengthRow& row,
                                              const VLDParagraphPanelState& state) {
    // Precision comes first because a spin box rounds what it is given to its current decimals:
    // 12.34 set at one decimal is kept as 12.3, and raising the decimals later doesn't bring the 4
    // back.
    field.setDecimals(state.precision);
    field.setSuffix(QStringLiteral(" ") + QString::fromStdString(state.unitName));
    field.setValue((state.*row.shown).value);
}

VLDParagraphPanelWindow::VLDParagraphPanelWindow(VLDParagraphPanel& owner)
    : VLDPanelWindow(owner), panel(owner), alignmentPopup(new QComboBox(this)),
      paddingField(numberField(-kTypedLengthLimit, kTypedLengthLimit, 2)) {
    fillAlignmentPopup(*alignmentPopup);

    auto* form = new QFormLayout(this);
    form->addRow(localized("Alignment:"), alignmentPopup);
    for (const LengthRow& row : lengthRows()) {
        QDoubleSpinBox* field = numberField(-kTypedLengthLimit, kTypedLengthLimit, 1);
        // Indexed by the enum and not by the row's place in the table, so lengthField() finds the
        // right box even if rows are reordered.
        fields[row.field] = field;
        form->addRow(localized(row.title), field);
        connectLengthField(*field, row, panel, [this] { return writing(); });
    }
    form->addRow(localized("Padding:"), paddingField);
    connect(paddingField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.paddingAction(value);
    });
    connectAlignmentPopup(*alignmentPopup, panel, [this] { return writing(); });
}

int VLDParagraphPanelWindow::flowItemIndex() {
    // The separator takes an index of its own: with four names at 0 to 3, it is 4 and Flow is 5.
    return static_cast<int>(VLDParagraph::textAlignmentNameStrings().size()) + 1;
}

void VLDParagraphPanelWindow::fillAlignmentPopup(QComboBox& popUp) {
    for (const std::string& name : VLDParagraph::textAlignmentNameStrings())
        popUp.addItem(QString::fromStdString(name));
    popUp.insertSeparator(popUp.count());
    popUp.addItem(localized("Flow"));
    popUp.setItemData(flowItemIndex(), Qt::Unchecked, Qt::CheckStateRole);
}

void VLDParagraphPanelWindow::connectAlignmentPopup(QComboBox& popUp, VLDParagraphPanel& panel,
                                                    const std::function<bool()>& writing) {
    QObject::connect(&popUp, &QComboBox::activated, &popUp, [&popUp, &panel, writing](int index) {
        if (writing())
            return;
        // Flow is recognised by position because its title is localized; an alignment goes to the
        // panel by the name it was filled with.
        if (index == flowItemIndex())
            panel.flowParagraphAction();
        else
            panel.textAlignementPopupAction(popUp.itemText(index).toStdString());
    });
}

void VLDParagraphPanelWindow::showAlignmentPopup(QComboBox& popUp, const VLDParagraphPanelState& state) {
    // With no alignmentItem the pop-up keeps the index it had.
    if (state.alignmentItem)
        popUp.setCurrentIndex(static_cast<int>(*state.alignmentItem));
    popUp.setItemData(flowItemIndex(), state.flow ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    // Only the selected alignment item carries the flow picture.
    static const QIcon flowIcon = [] {
        // Loaded once, on the first call; if there is no image, the empty icon is kept from then
        // on.
        const platform::Ref<platform::Image> image = toolbarImageNamed(VLDParagraphPanel::kFlowImageName);
        return image ? QIcon(platform::qt::pixmapForImage(*image)) : QIcon();
    }();
    // The bound stops short of the separator, so just the names are touched. Unselected ones get
    // an empty icon to wipe a picture left by an earlier selection.
    for (int i = 0; i < flowItemIndex() - 1; ++i)
        popUp.setItemIcon(i,
                          !state.selectedItemImage.empty() && i == popUp.currentIndex() ? flowIcon : QIcon());
}

void VLDParagraphPanelWindow::showPanelState() {
    const VLDParagraphPanelState& state = panel.panelState();
    showAlignmentPopup(*alignmentPopup, state);
    for (const LengthRow& row : lengthRows())
        showLengthField(*fields[row.field], row, state);
    paddingField->setDecimals(state.precision);
    paddingField->setSuffix(QStringLiteral(" ") + QString::fromStdString(state.unitName));
    paddingField->setValue(state.padding);
}
