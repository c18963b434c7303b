#include "app/ui/VLDHudMessageWindow.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr int kHudWidth = 300;
constexpr int kHudScreenMargin = 40;

QString hudText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

VLDHudMessageWindow::VLDHudMessageWindow() = default;

VLDHudMessageWindow::~VLDHudMessageWindow() = default;

void VLDHudMessageWindow::makePanel() {
    panel = std::make_unique<QWidget>(nullptr,
                                      Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setObjectName("VLDHudMessage");
    panel->setStyleSheet("#VLDHudMessage { background: rgba(30, 30, 34, 225); }"
                         "QLabel { color: white; }");
    panel->setFixedWidth(kHudWidth);
    auto* layout = new QVBoxLayout(panel.get());
    titleLabel = new QLabel(panel.get());
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    messageLabel = new QLabel(panel.get());
    messageLabel->setWordWrap(true);
    layout->addWidget(titleLabel);
    layout->addWidget(messageLabel);
}

void VLDHudMessageWindow::postHudMessage(std::string_view message, std::string_view title) {
    if (!panel)
        makePanel();
    panel->setWindowTitle(hudText(title));
    titleLabel->setText(hudText(title));
    titleLabel->setVisible(!title.empty());
    messageLabel->setText(hudText(message));
    panel->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        panel->move(area.right() - kHudWidth - kHudScreenMargin, area.top() + kHudScreenMargin);
    }
    panel->show();
    panel->raise();
}

void VLDHudMessageWindow::closeHudMessage() {
    if (panel)
        panel->hide();
}
