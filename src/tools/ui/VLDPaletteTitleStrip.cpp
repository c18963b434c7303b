#include "tools/ui/VLDPaletteTitleStrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// The close box's side and its distance from the strip's left end, in pixels.
constexpr int kCloseBoxSide = 11;
constexpr int kCloseBoxInset = 5;
// The name's face is this share of the application's, as small titles are.
constexpr double kTitleFontScale = 0.85;

} // namespace

VLDPaletteTitleStrip::VLDPaletteTitleStrip(QWidget* palette) : QWidget(palette) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * kTitleFontScale);
    setFont(small);
}

QRect VLDPaletteTitleStrip::closeBox() const {
    return QRect(kCloseBoxInset, (height() - kCloseBoxSide) / 2, kCloseBoxSide, kCloseBoxSide);
}

void VLDPaletteTitleStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Window).darker(112));
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width(), height() - 1);

    const QRect box = closeBox();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colours.color(QPalette::WindowText), 1.2));
    painter.drawLine(box.topLeft() + QPoint(2, 2), box.bottomRight() - QPoint(2, 2));
    painter.drawLine(box.topRight() + QPoint(-2, 2), box.bottomLeft() + QPoint(2, -2));

    // The name stands centred in the whole strip where it fits, else in the room right of the box.
    const QString title = window()->windowTitle();
    const int room = width() - 2 * (box.right() + kCloseBoxInset);
    const QString shown = painter.fontMetrics().elidedText(title, Qt::ElideRight, std::max(room, 0));
    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, shown);
}

void VLDPaletteTitleStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (closeBox().adjusted(-2, -2, 2, 2).contains(event->position().toPoint())) {
        closePressed = true;
        return;
    }
    // The window manager moves the window where it can; elsewhere the strip follows the pointer.
    QWindow* handle = window()->windowHandle();
    movingByHand = !(handle && handle->startSystemMove());
    grabbedAt = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void VLDPaletteTitleStrip::mouseMoveEvent(QMouseEvent* event) {
    if (movingByHand && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - grabbedAt);
}

void VLDPaletteTitleStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (closePressed && closeBox().adjusted(-2, -2, 2, 2).contains(event->position().toPoint()))
        window()->close();
    closePressed = false;
    movingByHand = false;
}
