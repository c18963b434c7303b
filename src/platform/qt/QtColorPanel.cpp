/*
 * Keeps a Qt colour dialog and the panel's colour in step both ways: a pick in the dialog goes to
 * userPickedColor, and showColor puts the panel's colour into the dialog. The showing flag
 * separates the two, so a colour set by code is not reported as a pick.
 */
#include "platform/qt/QtColorPanel.h"

#include "platform/ColorPanelHooks.h"
#include "platform/LocalizedStrings.h"
#include "platform/qt/ColorBridge.h"

#include <QColor>
#include <QColorDialog>

namespace platform::qt {

QtColorPanel::QtColorPanel() : window(std::make_unique<QColorDialog>()) {
    window->setWindowTitle(QString::fromStdString(LocalizedStrings::localized("Colors")));
    window->setWindowFlag(Qt::Tool);
    window->setOptions(QColorDialog::NoButtons | QColorDialog::ShowAlphaChannel |
                       QColorDialog::DontUseNativeDialog);
    // No context object is needed: the panel owns the dialog, so the connection ends with it.
    QObject::connect(window.get(), &QColorDialog::currentColorChanged, [this](const QColor& picked) {
        if (showing || !picked.isValid())
            return;
        userPickedColor(colorFromQColor(picked));
    });
    // The dialog starts on white; the panel's colour is the one to show.
    showColor(*color());
}

// Defined here because deleting the dialog needs its full type, which the header only declares.
QtColorPanel::~QtColorPanel() = default;

void QtColorPanel::orderFront() {
    window->show();
    window->raise();
}

void QtColorPanel::close() {
    window->hide();
}

bool QtColorPanel::isVisible() const {
    return window->isVisible();
}

Point QtColorPanel::frameOrigin() const {
    const QPoint origin = window->frameGeometry().topLeft();
    return {static_cast<double>(origin.x()), static_cast<double>(origin.y())};
}

void QtColorPanel::setFrameOrigin(Point origin) {
    // Moves the frame's corner, the same point frameOrigin reads; fractions are dropped, so 10.9
    // becomes 10.
    window->move(static_cast<int>(origin.x), static_cast<int>(origin.y));
}

void QtColorPanel::showColor(const Color& value) {
    // Grey, CMYK and named colours are shown by their RGB look; a pattern has none and leaves the panel.
    const QColor shown = qColor(value);
    if (!shown.isValid())
        return;
    // The dialog signals the change inside setCurrentColor, so the flag must surround that call.
    showing = true;
    window->setCurrentColor(shown);
    showing = false;
}

void installColorPanel() {
    struct QtColorPanels : ColorPanelHooks {
        std::unique_ptr<ColorPanel> makeColorPanel() override { return std::make_unique<QtColorPanel>(); }
    };
    static QtColorPanels panels;
    installColorPanelHooks(&panels);
}

} // namespace platform::qt
