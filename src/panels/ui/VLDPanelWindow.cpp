#include "panels/ui/VLDPanelWindow.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDPanel.h"
#include "panels/VLDParagraphPanel.h"
#include "panels/VLDShadowPanel.h"
#include "panels/VLDTabPanel.h"
#include "panels/ui/VLDDashesPanelWindow.h"
#include "panels/ui/VLDParagraphPanelWindow.h"
#include "panels/ui/VLDShadowPanelWindow.h"
#include "panels/ui/VLDTabPanelWindow.h"
#include "tools/VLDToolPalettes.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include "platform/Color.h"

#include <QCloseEvent>
#include <QColor>
#include <QDoubleSpinBox>
#include <QPushButton>

#include <cmath>

VLDPanelWindow::VLDPanelWindow(VLDPanel& panel) : owner(panel) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(QString::fromStdString(panel.panelNameForMenu()));
    setObjectName(QString::fromStdString(std::string(panel.controllerClassName())));
}

platform::Rect VLDPanelWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

void VLDPanelWindow::setFrame(const platform::Rect& frame, bool display) {
    // The layout decides the size; only the place is taken.
    adjustSize();
    platform::Rect placed = frame;
    placed.size = VLDPaletteWindowWidget::frameOfWindow(*this).size;
    VLDPaletteWindowWidget::setFrameOfWindow(*this, placed);
    if (display)
        repaint();
}

void VLDPanelWindow::orderFront() {
    show();
    raise();
}

void VLDPanelWindow::controlsDidChange() {
    syncing = true;
    showPanelState();
    syncing = false;
}

void VLDPanelWindow::closeEvent(QCloseEvent* event) {
    owner.windowWillClose();
    QWidget::closeEvent(event);
}

QString VLDPanelWindow::localized(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

QDoubleSpinBox* VLDPanelWindow::numberField(double low, double high, int decimals) {
    auto* field = new QDoubleSpinBox(this);
    field->setRange(low, high);
    field->setDecimals(decimals);
    field->setKeyboardTracking(false);
    return field;
}

QPushButton* VLDPanelWindow::colorButton() {
    auto* button = new QPushButton(this);
    button->setFixedWidth(48);
    return button;
}

void VLDPanelWindow::showColor(QPushButton* button, const platform::Color* color) {
    if (!color) {
        button->setStyleSheet({});
        return;
    }
    // Grey and CMYK colours answer no RGB components of their own.
    const platform::Ref<const platform::Color> rgb =
        color->colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace);
    const platform::Color& shownColor = rgb ? *rgb : *color;
    const QColor shown = QColor::fromRgbF(static_cast<float>(shownColor.redComponent()),
                                          static_cast<float>(shownColor.greenComponent()),
                                          static_cast<float>(shownColor.blueComponent()));
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(shown.name()));
}

platform::Ref<const platform::Color> VLDPanelWindow::platformColor(const QColor& color) {
    return platform::Color::calibratedRGB(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

void installPanelWindows() {
    VLDToolsHooks& hooks = VLDToolPalettes::current().hooks();
    // The palettes' own windows are made as before; the panels' here.
    hooks.makeWindow =
        [palettes = hooks.makeWindow](VLDWindowController& controller) -> std::unique_ptr<VLDPaletteWindow> {
        if (auto* dashes = dynamic_cast<VLDDashesPanel*>(&controller))
            return std::make_unique<VLDDashesPanelWindow>(*dashes);
        if (auto* shadow = dynamic_cast<VLDShadowPanel*>(&controller))
            return std::make_unique<VLDShadowPanelWindow>(*shadow);
        if (auto* paragraph = dynamic_cast<VLDParagraphPanel*>(&controller))
            return std::make_unique<VLDParagraphPanelWindow>(*paragraph);
        if (auto* tabs = dynamic_cast<VLDTabPanel*>(&controller))
            return std::make_unique<VLDTabPanelWindow>(*tabs);
        return palettes ? palettes(controller) : nullptr;
    };
}
