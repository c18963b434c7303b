#include "app/ui/VLDProgressDialog.h"

#include "foundation/VLDLocalization.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QWindow>

#include <algorithm>

namespace {

// How long the dialog may wait to be shown on the screen before the work goes ahead anyway.
constexpr int kShowWaitMilliseconds = 300;

} // namespace

VLDProgressDialog::~VLDProgressDialog() {
    end();
}

void VLDProgressDialog::start(QWidget* parent, const std::string& title, const std::string& label,
                              Input input) {
    end();
    dialog = new QProgressDialog(QString::fromStdString(label), QString(), 0, 0, parent);
    dialog->setWindowTitle(QString::fromStdString(title));
    if (input == Input::taken) {
        dialog->setWindowModality(Qt::ApplicationModal);
    } else {
        // Keys typed meanwhile stay the window's, held until the work ends; a dialog that took the
        // keyboard would have them delivered to it, and lost when it goes.
        dialog->setAttribute(Qt::WA_ShowWithoutActivating);
        dialog->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    }
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->show();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    cursorShown = true;
    QElapsedTimer waited;
    waited.start();
    while (!(dialog->windowHandle() && dialog->windowHandle()->isExposed()) &&
           waited.elapsed() < kShowWaitMilliseconds)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kShowWaitMilliseconds);
    dialog->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool VLDProgressDialog::isShown() const {
    return !dialog.isNull();
}

QProgressDialog* VLDProgressDialog::widget() const {
    return dialog.data();
}

void VLDProgressDialog::setShare(double share) {
    if (!dialog || share < 0)
        return;
    dialog->setMaximum(kBarSteps);
    dialog->setValue(static_cast<int>(std::min(share, 1.0) * kBarSteps));
}

void VLDProgressDialog::offerCancel() {
    if (dialog)
        dialog->setCancelButtonText(QString::fromStdString(localizedAppString("Cancel")));
}

bool VLDProgressDialog::wasCanceled() const {
    return dialog && dialog->wasCanceled();
}

void VLDProgressDialog::showBusyCursor() {
    if (cursorShown)
        QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
}

void VLDProgressDialog::paintWindows() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void VLDProgressDialog::end() {
    // The dialog may have gone with the window it stood over; the cursor is restored all the same.
    if (cursorShown)
        QGuiApplication::restoreOverrideCursor();
    cursorShown = false;
    delete dialog.data();
}
