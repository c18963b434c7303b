/*
 * Edits the ruler style through paired controls: each size has a number field and a slider that
 * call the same panel action, and showPanelState sets the two together. It also rebuilds both
 * pop-ups from the panel's state. The named styles pop-up mixes style names with two commands,
 * which the handler and showPanelState both find by counting back from the end, so they must agree
 * on that layout. Fields, sliders and check boxes signal changes made from code too, and their
 * handlers drop them while writing() is true.
 */
#include "panels/ui/VLDRulerPanelWindow.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <functional>

namespace {

// The named styles pop-up's last two items, after a separator.
constexpr int kSaveAndRemoveItems = 2;

} // namespace

VLDRulerPanelWindow::VLDRulerPanelWindow(VLDRulerPanel& owner)
    : VLDPanelWindow(owner), panel(owner), named(new QComboBox(this)), ticks(new QComboBox(this)),
      height(numberField(0, 1000, 1)), heightSlider(sizeSlider()), width(numberField(0, 1000, 1)),
      widthSlider(sizeSlider()), weight(numberField(0, 1000, 1)), weightSlider(sizeSlider()),
      backgroundBox(new QCheckBox(localized("Background"), this)), backgroundWell(colorButton()),
      textWell(colorButton()), borderBox(new QCheckBox(localized("Border"), this)),
      borderWell(colorButton()) {
    auto* form = new QFormLayout;
    form->addRow(localized("Style:"), named);
    form->addRow(localized("Ticks:"), ticks);
    form->addRow(localized("Height:"), height);
    form->addRow(QString(), heightSlider);
    form->addRow(localized("Width:"), width);
    form->addRow(QString(), widthSlider);
    form->addRow(backgroundBox, backgroundWell);
    form->addRow(localized("Text:"), textWell);
    form->addRow(borderBox, borderWell);
    form->addRow(localized("Weight:"), weight);
    form->addRow(QString(), weightSlider);
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setFixedWidth(24);
    form->addRow(QString(), help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);

    connect(help, &QPushButton::clicked, this, [this] { panel.helpRulerStyleAction(); });
    connect(named, &QComboBox::activated, this, [this](int index) {
        if (writing())
            return;
        // Counting from the end works with or without styles: three names, a separator, Save and
        // Remove make 6, so Save is 4 and Remove 5. With no names there is no separator, and they
        // are 0 and 1.
        const int count = named->count();
        if (index == count - 2)
            panel.saveRulerStyleAction();
        else if (index == count - 1)
            panel.removeRulerStyleAction();
        else
            panel.selectRulerStyleAction(named->itemText(index).toStdString());
        // The pick has already become the pop-up's current item, even if it was Save or Remove, so
        // a sync is queued whatever was chosen.
        panel.queueSyncPanel();
    });
    connect(ticks, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.tickPatternPopUpAction(title.toStdString());
    });
    const auto sizeAction = [this](QDoubleSpinBox* field, QSlider* slider,
                                   const std::function<void(double)>& action) {
        // Both handlers copy the action, because the function object passed in is gone once the
        // constructor ends.
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, action](double value) {
            if (!writing())
                action(value);
        });
        connect(slider, &QSlider::valueChanged, this, [this, action](int position) {
            // A slider holds whole numbers, so its position is divided by kPanelSliderSteps to get
            // the size; showPanelState sets it through panelSliderPosition.
            if (!writing())
                action(position / kPanelSliderSteps);
        });
    };
    sizeAction(height, heightSlider, [this](double v) { panel.rulerHeightAction(v); });
    sizeAction(width, widthSlider, [this](double v) { panel.rulerWidthAction(v); });
    sizeAction(weight, weightSlider, [this](double v) { panel.rulerWeightAction(v); });
    // toggled fires on setChecked as well as on a click, so without the writing() test a refresh
    // would call the action.
    connect(backgroundBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.rulerBackgroundColorCheckboxAction(on);
    });
    connect(borderBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.rulerBorderCheckboxAction(on);
    });
    using ColorAction = std::function<void(const platform::Ref<const platform::Color>&)>;
    const auto wellAction = [this](QPushButton* well, const ColorAction& action) {
        connect(well, &QPushButton::clicked, this, [this, action] {
            const QColor picked = QColorDialog::getColor(Qt::gray, this, {}, QColorDialog::ShowAlphaChannel);
            // Cancelling the dialog gives an invalid colour, and the style is then left alone.
            if (picked.isValid())
                action(platform::qt::colorFromQColor(picked));
        });
    };
    wellAction(backgroundWell, [this](const auto& c) { panel.rulerFillColorWellAction(c); });
    wellAction(textWell, [this](const auto& c) { panel.rulerTextColorWellAction(c); });
    wellAction(borderWell, [this](const auto& c) { panel.rulerBorderColorWellAction(c); });
}

QSlider* VLDRulerPanelWindow::sizeSlider() {
    return new QSlider(Qt::Horizontal, this);
}

void VLDRulerPanelWindow::showPanelState() {
    const VLDRulerPanelState& state = panel.panelState();
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    // The maximum goes in before the value, which is clamped to it: with an old maximum of 10, a
    // new size of 24 would be cut to 10. Decimals come before both, as the spin box rounds value
    // and limits to them.
    const auto showSize = [&](QDoubleSpinBox* field, QSlider* slider, double value, double maximum) {
        field->setDecimals(state.precision);
        field->setSuffix(unit);
        field->setMaximum(maximum);
        field->setValue(value);
        slider->setRange(0, panelSliderPosition(maximum));
        slider->setValue(panelSliderPosition(value));
    };
    showSize(height, heightSlider, state.rulerHeight, state.sizeMaximum);
    showSize(width, widthSlider, state.rulerWidth, state.sizeMaximum);
    showSize(weight, weightSlider, state.rulerWeight, state.weightMaximum);
    backgroundBox->setChecked(state.hasBackground);
    borderBox->setChecked(state.hasBorder);
    showColor(backgroundWell, state.backgroundColor.get());
    showColor(textWell, state.textColor.get());
    showColor(borderWell, state.borderColor.get());
    ticks->clear();
    for (const std::string& title : state.tickTitles)
        ticks->addItem(QString::fromStdString(title));
    // findText gives -1 for a title that is not in the list, which leaves the pop-up without a
    // selection.
    ticks->setCurrentIndex(ticks->findText(QString::fromStdString(state.tickTitle)));
    named->clear();
    for (const std::string& name : state.namedStyles)
        named->addItem(QString::fromStdString(name));
    if (!state.namedStyles.empty())
        named->insertSeparator(named->count());
    named->addItem(localized("Save"));
    named->addItem(localized("Remove"));
    const int saveIndex = named->count() - kSaveAndRemoveItems;
    // Names come first, so a style's index is also its row. With none selected, the pop-up rests
    // on Save.
    named->setCurrentIndex(state.selectedNamedStyle ? static_cast<int>(*state.selectedNamedStyle)
                                                    : saveIndex);
    // Items are enabled through the pop-up's model.
    const auto enable = [this](int index, bool on) {
        // The pop-up's standard item model keeps an item's flags under this role: 0 clears them,
        // which disables the item, and an empty QVariant brings back the enabled default. The
        // items are new after each clear(), so both calls below are needed on every refresh.
        named->setItemData(index, on ? QVariant() : QVariant(0), Qt::UserRole - 1);
    };
    enable(saveIndex, state.saveEnabled);
    enable(saveIndex + 1, state.removeEnabled);
}
