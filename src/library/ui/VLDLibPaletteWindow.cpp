#include "library/ui/VLDLibPaletteWindow.h"

#include "foundation/VLDLocalization.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibPalette.h"

#include <QCloseEvent>
#include <QListWidget>

VLDLibPaletteWindow::VLDLibPaletteWindow(platform::Ref<VLDLibPalette> libraryPalette,
                                         std::function<void()> closeRequested,
                                         std::function<void()> becameMain)
    : palette(std::move(libraryPalette)), closeRequested(std::move(closeRequested)),
      becameMain(std::move(becameMain)), list(new QListWidget(this)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCentralWidget(list);
    const platform::Rect& frame = palette->vldLib().paletteFrameLib();
    resize(static_cast<int>(frame.size.width), static_cast<int>(frame.size.height));
    palette->setChangeHandler([this] { reloadElements(); });
    reloadElements();
}

VLDLibPaletteWindow::~VLDLibPaletteWindow() {
    palette->setChangeHandler(nullptr);
}

void VLDLibPaletteWindow::reloadElements() {
    list->clear();
    const VLDLibCollectionElement& elements = palette->vldLib().libCollectionElement();
    for (std::size_t i = 0; i < elements.count(); ++i) {
        const VLDLibElement* element = elements.libElementAtIndex(i);
        const std::string name = element->nameElement().value_or(localizedAppString("Graphic"));
        list->addItem(QString::fromStdString(name));
    }
    if (elements.count() == 0) {
        auto* empty = new QListWidgetItem(QString::fromStdString(localizedAppString("No library elements")));
        empty->setFlags(Qt::NoItemFlags);
        list->addItem(empty);
    }
}

void VLDLibPaletteWindow::closeFromModel() {
    closedByModel = true;
    hide();
    deleteLater();
}

void VLDLibPaletteWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!closedByModel && closeRequested)
        closeRequested();
}

void VLDLibPaletteWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !closedByModel && becameMain)
        becameMain();
    QMainWindow::changeEvent(event);
}

void VLDLibPaletteWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    reportFrame();
}

void VLDLibPaletteWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    reportFrame();
}

void VLDLibPaletteWindow::reportFrame() {
    const QRect shown = geometry();
    palette->setWindowFrame(platform::makeRect(shown.x(), shown.y(), shown.width(), shown.height()));
}
