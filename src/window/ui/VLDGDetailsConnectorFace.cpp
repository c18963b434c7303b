/*
 * Builds the connector page of the details drawer and links its controls to the drawer's connector
 * tab, which holds the values. User input travels from a control to a tab action, and reload()
 * carries the tab's fields back to the controls. The reloading flag is up during that way back, so
 * that steppers and the popup do not send a shown value on as a new edit. Both ends of the
 * connector share one builder and are told apart by a spot, 0 for the start and 1 for the end.
 */
#include "window/ui/VLDGDetailsConnectorFace.h"

#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsConnectorTab.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"
#include "window/ui/VLDGDetailsFaceControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using gdetails_face::localized;
using gdetails_face::showField;
using gdetails_face::typedField;

namespace {

using ConnectorAction = void (VLDGDetailsConnectorTab::*)(const VLDFieldEntry&);

// The range has to come before the value, because setValue() clamps to the current range. In a new
// box, whose range is 0 to 99, a value of 150 set first would become 99 even if the maximum were
// 200.
void showConnectorStepper(QSpinBox* box, const VLDGDetailsStepper& stepper) {
    box->setRange(static_cast<int>(stepper.minimum), static_cast<int>(stepper.maximum));
    box->setValue(static_cast<int>(stepper.value));
    box->setEnabled(stepper.enabled);
}

} // namespace

// The lambdas below hold the tab by reference, so the drawer's connector tab must live as long as
// this widget.
VLDGDetailsConnectorFace::VLDGDetailsConnectorFace(VLDGDetailsDrawer& owner, QWidget* parent)
    : QWidget(parent), drawer(owner) {
    setObjectName(QStringLiteral("ConnectorTab"));
    auto* grid = new QGridLayout(this);
    title = new QLabel(this);
    grid->addWidget(title, 0, 0, 1, 4);
    // Each end takes three rows, 1 to 3 and 4 to 6, which is why the resolution popup starts at
    // row 7. buildEnd() fetches the grid through layout(), so the grid must be installed first.
    buildEnd(0, 1);
    buildEnd(1, 4);
    VLDGDetailsConnectorTab& tab = drawer.connectorTab();
    precision = new QComboBox(this);
    precision->setObjectName(QStringLiteral("ConnectorPrecisionPopup"));
    connect(precision, &QComboBox::textActivated, this, [this, &tab](const QString& chosen) {
        if (!reloading)
            tab.connectorPrecisionPopupAction(chosen.toStdString());
    });
    grid->addWidget(new QLabel(localized("Resolution"), this), 7, 0);
    grid->addWidget(precision, 7, 1, 1, 3);
    const auto field = [&](const QString& name, ConnectorAction action) {
        // The handler copies the member pointer but refers to the tab itself, so it stays valid
        // after this constructor and its local names are gone.
        QLineEdit* edit = typedField(this, reloading, [&tab, action](const std::string& text) {
            (tab.*action)(VLDFieldEntry::typed(text));
        });
        edit->setObjectName(name);
        return edit;
    };
    length =
        field(QStringLiteral("ConnectorLengthTextField"), &VLDGDetailsConnectorTab::connectorLengthAction);
    angle = field(QStringLiteral("ConnectorAngleTextField"), &VLDGDetailsConnectorTab::connectorAngleAction);
    grid->addWidget(new QLabel(localized("Length"), this), 8, 0);
    grid->addWidget(length, 8, 1, 1, 3);
    grid->addWidget(new QLabel(localized("Angle"), this), 9, 0);
    grid->addWidget(angle, 9, 1, 1, 3);
    grid->setRowStretch(10, 1);
    // Stays hidden until reload() gets the connector identifier.
    hide();
}

// Makes the controls for one end, with its heading at row and the graphic and point below. spot
// selects the entry in ends, the object name prefix and the tab action.
void VLDGDetailsConnectorFace::buildEnd(int spot, int row) {
    auto* grid = static_cast<QGridLayout*>(layout());
    VLDGDetailsConnectorTab& tab = drawer.connectorTab();
    End& end = ends[spot];
    const QString prefix = spot == 0 ? QStringLiteral("ConnectorStart") : QStringLiteral("ConnectorEnd");
    end.graphicIndex = typedField(this, reloading, [&tab, spot](const std::string& text) {
        if (spot == 0)
            tab.connectorStartGraphicIndexTextFieldAction(VLDFieldEntry::typed(text));
        else
            tab.connectorEndGraphicIndexTextFieldAction(VLDFieldEntry::typed(text));
    });
    end.graphicIndex->setObjectName(prefix + QStringLiteral("GraphicIndexTextField"));
    end.attachIndex = typedField(this, reloading, [&tab, spot](const std::string& text) {
        if (spot == 0)
            tab.connectorStartAttachIndexTextFieldAction(VLDFieldEntry::typed(text));
        else
            tab.connectorEndAttachIndexTextFieldAction(VLDFieldEntry::typed(text));
    });
    end.attachIndex->setObjectName(prefix + QStringLiteral("AttachIndexTextField"));
    end.graphicStepper = new QSpinBox(this);
    end.graphicStepper->setObjectName(prefix + QStringLiteral("GraphicIndexStepper"));
    end.attachStepper = new QSpinBox(this);
    end.attachStepper->setObjectName(prefix + QStringLiteral("AttachIndexStepper"));
    // Without tracking, typing 12 sends a single change to 12, not first 1 and then 12.
    for (QSpinBox* box : {end.graphicStepper, end.attachStepper})
        box->setKeyboardTracking(false);
    // valueChanged also fires when code sets the range or value, hence the test of reloading. The
    // steppers of both ends share one action, which learns the end from spot.
    connect(end.graphicStepper, &QSpinBox::valueChanged, this, [this, &tab, spot](int value) {
        if (!reloading)
            tab.connectorAttachGraphicIndexActionForSender(value, spot);
    });
    connect(end.attachStepper, &QSpinBox::valueChanged, this, [this, &tab, spot](int value) {
        if (!reloading)
            tab.connectorAttachIndexActionForSender(value, spot);
    });
    grid->addWidget(new QLabel(localized(spot == 0 ? "Start" : "End"), this), row, 0, 1, 4);
    grid->addWidget(new QLabel(localized("Graphic"), this), row + 1, 0);
    grid->addWidget(end.graphicIndex, row + 1, 1, 1, 2);
    grid->addWidget(end.graphicStepper, row + 1, 3);
    grid->addWidget(new QLabel(localized("Point"), this), row + 2, 0);
    grid->addWidget(end.attachIndex, row + 2, 1, 1, 2);
    grid->addWidget(end.attachStepper, row + 2, 3);
}

void VLDGDetailsConnectorFace::reload(std::string_view identifier) {
    const bool shown = identifier == gdetails_tab::kConnector;
    setVisible(shown);
    if (!shown)
        return;
    // Raised before the first control is written and lowered after the last. An early return in
    // between would leave the steppers and popup mute.
    reloading = true;
    VLDConnectorTabFields& fields = drawer.connectorTab().fields();
    title->setText(gdetails_face::qString(fields.title->stringValue()));
    for (int spot : {0, 1}) {
        const VLDConnectorEndFields& model = fields.ends[spot];
        showField(ends[spot].graphicIndex, *model.graphicIndex);
        showField(ends[spot].attachIndex, *model.attachIndex);
        showConnectorStepper(ends[spot].graphicStepper, model.graphicStepper);
        showConnectorStepper(ends[spot].attachStepper, model.attachStepper);
    }
    gdetails_face::showPopup(precision, *fields.precision);
    showField(length, *fields.length);
    showField(angle, *fields.angle);
    reloading = false;
}
