#include "panels/ui/VLDTransMorphPanelWindow.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDTransMorphPanel.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

QString morphText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// Room for factors well beyond what a drawing needs; the panel's rules judge the entries.
constexpr double kMorphPercentLimit = 100000;

QDoubleSpinBox* morphNumberField(QWidget* owner, double low, double high, const char* suffix) {
    auto* field = new QDoubleSpinBox(owner);
    field->setRange(low, high);
    field->setDecimals(2);
    field->setSuffix(QString::fromUtf8(suffix));
    // Only finished edits reach the panel.
    field->setKeyboardTracking(false);
    return field;
}

} // namespace

VLDTransMorphPanelWindow::VLDTransMorphPanelWindow(VLDTransMorphPanel& owner)
    : panel(owner), scaleBox(new QCheckBox(morphText("Scale"), this)),
      xField(morphNumberField(this, -kMorphPercentLimit, kMorphPercentLimit, " %")),
      yField(morphNumberField(this, -kMorphPercentLimit, kMorphPercentLimit, " %")),
      lockBox(new QCheckBox(morphText("Uniform"), this)), rotateBox(new QCheckBox(morphText("Rotate"), this)),
      angleField(morphNumberField(this, -360, 360, "°")), apply(new QPushButton(morphText("Apply"), this)) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(QString::fromStdString(owner.panelName()));
    setObjectName(QStringLiteral("VLDTransMorphPanel"));

    auto* form = new QFormLayout(this);
    form->addRow(scaleBox);
    form->addRow(morphText("X:"), xField);
    form->addRow(morphText("Y:"), yField);
    form->addRow(lockBox);
    form->addRow(rotateBox);
    form->addRow(morphText("Angle:"), angleField);
    auto* ending = new QHBoxLayout;
    ending->addStretch(1);
    ending->addWidget(apply);
    ending->addStretch(1);
    form->addRow(ending);
    apply->setDefault(true);

    // Each edit goes to the panel, and the window shows what the panel kept.
    const auto edited = [this](auto action) {
        return [this, action](auto value) {
            if (writing)
                return;
            action(value);
            controlsDidChange();
        };
    };
    connect(scaleBox, &QCheckBox::toggled, this, edited([this](bool on) { panel.scaleSwitchAction(on); }));
    connect(rotateBox, &QCheckBox::toggled, this, edited([this](bool on) { panel.rotateSwitchAction(on); }));
    connect(lockBox, &QCheckBox::toggled, this, edited([this](bool) { panel.uniformLockClicked(); }));
    connect(xField, &QDoubleSpinBox::valueChanged, this,
            edited([this](double percent) { panel.scaleXAction(percent / 100); }));
    connect(yField, &QDoubleSpinBox::valueChanged, this,
            edited([this](double percent) { panel.scaleYAction(percent / 100); }));
    connect(angleField, &QDoubleSpinBox::valueChanged, this,
            edited([this](double degrees) { panel.rotateDegreesAction(degrees); }));
    connect(apply, &QPushButton::clicked, this, [this] { panel.applyAction(); });
    adjustSize();
}

platform::Rect VLDTransMorphPanelWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

void VLDTransMorphPanelWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPaletteWindowWidget::setFrameOfWindow(*this, frame);
    if (display)
        repaint();
}

void VLDTransMorphPanelWindow::orderFront() {
    controlsDidChange();
    show();
    raise();
}

void VLDTransMorphPanelWindow::controlsDidChange() {
    writing = true;
    const VLDTransMorphMethod& settings = panel.panelTarget();
    const bool scaling = settings.scaleMorphMethod();
    const bool locked = settings.uniformMorphMethod();
    scaleBox->setChecked(scaling);
    xField->setValue(settings.scaleFactorMorphMethod().width * 100);
    yField->setValue(settings.scaleFactorMorphMethod().height * 100);
    xField->setEnabled(scaling);
    yField->setEnabled(scaling && !locked);
    lockBox->setChecked(locked);
    // The lock answers only while scaling is on.
    lockBox->setEnabled(scaling);
    rotateBox->setChecked(settings.rotateMorphMethod());
    angleField->setValue(settings.rotateDegreesMorphMethod());
    angleField->setEnabled(settings.rotateMorphMethod());
    writing = false;
}

void VLDTransMorphPanelWindow::closeEvent(QCloseEvent* event) {
    panel.windowWillClose();
    QWidget::closeEvent(event);
}
