/*
 * Lays two text buttons over the rectangle of the zoom menu view and keeps their titles in step
 * with it. The view's change handler leads to placeSoon(), which queues one place() call that
 * copies geometry and titles from the view. A click goes the other way: the view readies its menu,
 * which then pops up at the button. The controller is looked up afresh on each use, and without
 * one the bar hides and clicks do nothing.
 */
#include "window/ui/VLDZoomBarFace.h"

#include "window/VLDDocumentWindowController.h"
#include "window/VLDZoomMenuController.h"
#include "window/VLDZoomMenuView.h"
#include "window/ui/VLDDocumentWindowWidget.h"

#include "platform/qt/MenuBar.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {

QToolButton* makeButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont font = button->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    button->setFont(font);
    return button;
}

} // namespace

VLDZoomBarFace::VLDZoomBarFace(VLDDocumentWindowController& controller, QWidget* parent)
    : QWidget(parent), windowController(controller) {
    setObjectName(QStringLiteral("ZoomAndLayerBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    zoomButton = makeButton(this);
    zoomButton->setObjectName(QStringLiteral("ZoomMenuButton"));
    layerButton = makeButton(this);
    layerButton->setObjectName(QStringLiteral("LayerMenuButton"));
    // The stretches share the width 2 to 3 while both titles fit: a bar 204 wide, less margins and
    // spacing, gives 80 and 120.
    row->addWidget(zoomButton, 2);
    row->addWidget(layerButton, 3);
    connect(zoomButton, &QToolButton::clicked, this, [this] { openZoomMenu(); });
    connect(layerButton, &QToolButton::clicked, this, [this] { openLayerMenu(); });
    if (VLDZoomMenuController* bar = controller.zoomMenuController())
        bar->zoomMenuView().setChangeHandler([this] { placeSoon(); });
    // An explicit hide keeps the bar from appearing along with its parent before place() has given
    // it a frame.
    hide();
}

// The handler captures this widget, so the view must drop it before the widget goes.
VLDZoomBarFace::~VLDZoomBarFace() {
    if (VLDZoomMenuController* bar = windowController.zoomMenuController())
        bar->zoomMenuView().setChangeHandler(nullptr);
}

void VLDZoomBarFace::place() {
    VLDZoomMenuController* bar = windowController.zoomMenuController();
    if (!bar || !bar->zoomMenuView().superview() || !parentWidget()) {
        hide();
        return;
    }
    VLDZoomMenuView& view = bar->zoomMenuView();
    // setGeometry() takes the parent's coordinates, hence the conversion from the view's own
    // bounds.
    const QRect frame = widgetRectOfViewRect(view, view.bounds(), *parentWidget());
    setGeometry(frame);
    zoomButton->setText(QString::fromStdString(view.zoomMenuTitle()) + QStringLiteral(" \u25BE"));
    layerButton->setText(QString::fromStdString(view.layerMenuTitle()) + QStringLiteral(" \u25BE"));
    setVisible(!frame.isEmpty());
    raise();
}

void VLDZoomBarFace::placeSoon() {
    if (placing)
        return;
    placing = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before place(), so a change reported during it queues another pass.
        placing = false;
        place();
    });
}

void VLDZoomBarFace::openZoomMenu() {
    VLDZoomMenuController* bar = windowController.zoomMenuController();
    if (!bar)
        return;
    bar->zoomMenuView().buildZoomPopUpMenu();
    platform::qt::popUpContextMenu(bar->zoomMenuView().zoomMenu(), zoomButton->mapToGlobal(QPoint(0, 0)),
                                   this);
}

void VLDZoomBarFace::openLayerMenu() {
    VLDZoomMenuController* bar = windowController.zoomMenuController();
    if (!bar)
        return;
    bar->zoomMenuView().layersMenuPoppingUp();
    platform::qt::popUpContextMenu(bar->zoomMenuView().layerMenu(), layerButton->mapToGlobal(QPoint(0, 0)),
                                   this);
}
