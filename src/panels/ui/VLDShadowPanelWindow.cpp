/*
 * Shows the shadow panel's state in a Qt form and sends the user's edits back to the panel. An
 * edit runs from a Qt signal through a lambda to one panel action, and showPanelState carries the
 * panel's state the other way into the widgets. Setting a widget can raise the same signal as an
 * edit, so the handlers for values drop it while writing() answers yes. One table of rows ties the
 * number fields to state fields by member pointer. The two named pop-up functions stand outside
 * the class and work only on what the caller passes in.
 */
#include "panels/ui/VLDShadowPanelWindow.h"

#include "attributes/VLDShadow.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>

#include <functional>

namespace {

// Room for typed values beyond the sliders' ranges; the panel's rules bound them.
constexpr double kShadowEntryLimit = 100000;

} // namespace

VLDShadowPanelWindow::VLDShadowPanelWindow(VLDShadowPanel& owner)
    : VLDPanelWindow(owner), panel(owner), onBox(new QCheckBox(localized("Shadow"), this)),
      methodPopup(new QComboBox(this)), targetPopup(new QComboBox(this)), colorWell(colorButton()),
      affineBox(new QCheckBox(localized("Affine"), this)), namedPopup(new QComboBox(this)),
      tabView(new QTabWidget(this)) {
    // The titles serve as keys: a chosen title goes back to shadowMethodAction as text, and
    // showPanelState selects the method by its name.
    for (const std::string& name : VLDShadow::shadowMethodNameStrings())
        methodPopup->addItem(QString::fromStdString(name));
    // The order is fixed, graphic at index 0 and annotation at index 1, because showPanelState
    // selects the target by index.
    for (const std::int32_t target :
         {VLDShadowPanel::kShadowTargetGraphic, VLDShadowPanel::kShadowTargetAnnotation})
        targetPopup->addItem(QString::fromStdString(VLDShadowPanel::shadowTargetName(target, true)));

    auto* form = new QFormLayout(this);
    form->addRow(onBox);
    form->addRow(localized("Named:"), namedPopup);
    form->addRow(localized("Target:"), targetPopup);
    form->addRow(localized("Method:"), methodPopup);
    form->addRow(localized("Color:"), colorWell);

    using State = VLDShadowPanelState;
    // The member pointer says which state field a row shows, and is also compared later to find
    // particular rows.
    struct Row {
        const char* title;
        State::Field State::*shown;
        int decimals;
        std::function<void(VLDShadowPanel&, double)> action;
    };
    // The order matters twice: fields is filled in it, so numberFieldAt(index) depends on it, and
    // m11 has to be the first affine row. The coefficients are numbered 0 to 3 as m11, m12, m21,
    // m22.
    const Row rows[] = {
        {"Height:", &State::height, 2, &VLDShadowPanel::shadowHeightAction},
        {"Angle:", &State::angle, 0, &VLDShadowPanel::shadowAngleAction},
        {"Blur:", &State::blur, 2, &VLDShadowPanel::shadowBlurRadiusAction},
        {"Bloom:", &State::bloom, 1, &VLDShadowPanel::bloomPercentAction},
        {"Edge:", &State::edge, 1, &VLDShadowPanel::edgePercentAction},
        {"Overlap:", &State::overlap, 1, &VLDShadowPanel::linewidthOverlapAction},
        {"m11:", &State::m11, 3, [](VLDShadowPanel& p, double v) { p.coefficientAction(0, v); }},
        {"m12:", &State::m12, 3, [](VLDShadowPanel& p, double v) { p.coefficientAction(1, v); }},
        {"m21:", &State::m21, 3, [](VLDShadowPanel& p, double v) { p.coefficientAction(2, v); }},
        {"m22:", &State::m22, 3, [](VLDShadowPanel& p, double v) { p.coefficientAction(3, v); }},
        {"Pivot Angle:", &State::pivotAngle, 0, &VLDShadowPanel::pivotAngleAction},
        {"Pivot Radius:", &State::pivotRadius, 1, &VLDShadowPanel::pivotRadiusPercentAction},
    };
    // The drop's numbers on the first page, the affine matrix's on the second.
    auto* dropPage = new QWidget(tabView);
    auto* affinePage = new QWidget(tabView);
    auto* dropForm = new QFormLayout(dropPage);
    auto* affineForm = new QFormLayout(affinePage);
    // The tab indices, 0 for Drop and 1 for Affine, are the values exchanged with the panel's tab
    // selection, so the pages must be added in this order.
    tabView->addTab(dropPage, localized("Drop"));
    tabView->addTab(affinePage, localized("Affine"));
    form->addRow(tabView);
    QFormLayout* page = dropForm;
    for (const Row& row : rows) {
        // The switch happens once, so m11 and the five rows after it land on the affine page,
        // below the affine checkbox.
        if (row.shown == &State::m11) {
            page = affineForm;
            page->addRow(affineBox);
        }
        // The minimum, -100000, doubles as the value at which showPanelState makes the field
        // display text instead of a number.
        QDoubleSpinBox* field = numberField(-kShadowEntryLimit, kShadowEntryLimit, row.decimals);
        page->addRow(localized(row.title), field);
        fields.push_back({field, row.shown});
        // The action is copied into the lambda because the rows table is local and is gone once
        // the constructor returns.
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, action = row.action](double value) {
            if (!writing())
                action(panel, value);
        });
    }
    auto* affineHelp = new QPushButton(QStringLiteral("?"), affinePage);
    affineHelp->setToolTip(localized("Help"));
    affineForm->addRow(affineHelp);
    connect(affineHelp, &QPushButton::clicked, this, [] { VLDShadowPanel::affineHelpShadowAction(); });
    // Percent signs never change, so they are set once here; the suffix of height and blur follows
    // the panel's unit and is set in showPanelState.
    for (const State::Field State::*percent :
         {&State::bloom, &State::edge, &State::overlap, &State::pivotRadius})
        for (const NumberRow& row : fields)
            if (row.shown == percent)
                row.field->setSuffix(QStringLiteral(" %"));

    // Connecting comes after the pop-ups and tabs are filled. Adding the first tab already raises
    // currentChanged, which would otherwise overwrite the panel's stored tab selection with 0.
    connectControls();
}

void VLDShadowPanelWindow::connectControls() {
    // toggled also fires for setChecked, so without the writing() test a refresh would come back
    // as a user's action.
    connect(onBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.shadowOnAction(on);
    });
    connect(affineBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.shadowAffineMatrixAction(on);
    });
    connect(methodPopup, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.shadowMethodAction(title.toStdString());
    });
    // A cancelled dialog returns an invalid colour, and the panel is then left alone.
    connect(colorWell, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(Qt::gray, this, {}, QColorDialog::ShowAlphaChannel);
        if (picked.isValid())
            panel.shadowColorAction(platform::qt::colorFromQColor(picked));
    });
    connect(targetPopup, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.shadowTargetAction(title.toStdString());
    });
    // Qt reports index -1 when no tab is current; cast to an unsigned number it would become a
    // huge selection.
    connect(tabView, &QTabWidget::currentChanged, this, [this](int index) {
        if (!writing() && index >= 0)
            panel.setPanelTabSelection(static_cast<std::uint64_t>(index));
    });
    connectNamedShadowsPopup(*namedPopup, panel, [this] { return writing(); });
}

// The connection lives as long as the pop-up and holds the panel by reference, so the panel must
// outlive the pop-up.
void connectNamedShadowsPopup(QComboBox& popup, VLDShadowPanel& panel, std::function<bool()> writing) {
    QObject::connect(&popup, &QComboBox::activated, &popup, [&panel, writing](int index) {
        // The menu is read when an item is chosen, not when connecting, so the index is matched
        // against the panel's current menu. Pop-up row i stands for menu item i, separators
        // included.
        const std::vector<VLDShadowPanelState::NamedItem>& menu = panel.panelState().namedMenu;
        if (writing() || index < 0 || static_cast<std::size_t>(index) >= menu.size())
            return;
        using Kind = VLDShadowPanelState::NamedItem::Kind;
        const VLDShadowPanelState::NamedItem& item = menu[static_cast<std::size_t>(index)];
        switch (item.kind) {
        case Kind::named:
            panel.namedShadowAction(item.tag);
            break;
        case Kind::save:
            panel.saveNamedShadowAction();
            break;
        case Kind::remove:
            panel.removeNamedShadowAction();
            break;
        case Kind::select:
        case Kind::separator:
            panel.nameShadowPlaceHoldrAction();
            break;
        }
    });
}

// The caller owns the generation counter, one for each pop-up. It starts at 0 while the panel
// counts from 1, so the first call builds the items.
void showNamedShadowsPopup(QComboBox& popup, const VLDShadowPanelState& state,
                           std::uint64_t* builtGeneration) {
    if (*builtGeneration != state.namedMenuGeneration) {
        *builtGeneration = state.namedMenuGeneration;
        popup.clear();
        for (const VLDShadowPanelState::NamedItem& item : state.namedMenu) {
            if (item.kind == VLDShadowPanelState::NamedItem::Kind::separator)
                popup.insertSeparator(popup.count());
            else
                popup.addItem(QString::fromStdString(item.title));
        }
    }
    // Enabled flags are refreshed on each call, even when the items were not rebuilt. Separators
    // are skipped but still counted, which keeps i equal to the pop-up row.
    if (auto* items = qobject_cast<QStandardItemModel*>(popup.model()))
        for (std::size_t i = 0; i < state.namedMenu.size(); ++i)
            if (state.namedMenu[i].kind != VLDShadowPanelState::NamedItem::Kind::separator)
                if (QStandardItem* item = items->item(static_cast<int>(i)))
                    item->setEnabled(state.namedMenu[i].enabled);
    popup.setEnabled(!state.namedMenu.empty());
    popup.setCurrentIndex(static_cast<int>(state.namedSelection));
}

// The setters below raise toggled, valueChanged and currentChanged just as an edit does, so
// writing() has to answer yes while this runs.
void VLDShadowPanelWindow::showPanelState() {
    const VLDShadowPanelState& state = panel.panelState();
    showNamedShadowsPopup(*namedPopup, state, &builtNamedGeneration);
    // There are only two tabs; a larger selection leaves the current tab as it is.
    if (panel.panelTabSelection() <= 1)
        tabView->setCurrentIndex(static_cast<int>(panel.panelTabSelection()));
    onBox->setChecked(state.on);
    targetPopup->setEnabled(state.targetEnabled);
    targetPopup->setCurrentIndex(state.target == VLDShadowPanel::kShadowTargetAnnotation ? 1 : 0);
    methodPopup->setEnabled(state.methodEnabled);
    // A method without a name leaves the previous title showing.
    if (const std::optional<std::string> name = VLDShadow::shadowMethodName(state.method, true))
        methodPopup->setCurrentText(QString::fromStdString(*name));
    colorWell->setEnabled(state.colorEnabled);
    showColor(colorWell, state.color.get());
    affineBox->setEnabled(state.affineEnabled);
    affineBox->setChecked(state.affineOn);
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    for (const NumberRow& row : fields) {
        const VLDShadowPanelState::Field& value = state.*row.shown;
        if (row.shown == &VLDShadowPanelState::height || row.shown == &VLDShadowPanelState::blur) {
            // Decimals come before the value because setValue rounds to them: going from 2 to 3
            // decimals, 1.234 set first would be kept as 1.23.
            row.field->setDecimals(state.precision);
            row.field->setSuffix(unit);
        }
        row.field->setEnabled(value.enabled);
        // The old special text is cleared first, or a number equal to the minimum would still show
        // it.
        row.field->setSpecialValueText({});
        row.field->setValue(value.value);
        // A number that does not apply shows its text instead.
        if (!value.text.empty()) {
            // Qt shows the special text only while the value equals the minimum, so the field is
            // moved to -100000 and no longer holds the state's number.
            row.field->setSpecialValueText(QString::fromStdString(value.text));
            row.field->setValue(row.field->minimum());
        }
    }
}
