/*
 * Builds a palette's window around its controller and keeps the Qt controls in step with it. The
 * constructor looks at the controller's concrete type to choose the controls, and their signals go
 * straight to the panel's actions. In the other direction, controlsDidChange hosts the
 * controller's content view, puts the controls where the layout says and copies the panel's values
 * into them. Frames are exchanged in y-upward coordinates and converted to Qt geometry here.
 * Closing and moving are reported back to the controller, which is held by reference and must
 * outlive the window.
 */
#include "tools/ui/VLDPaletteWindowWidget.h"

#include "foundation/VLDLocalization.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDStellatePanel.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolController.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDZoomPanel.h"
#include "tools/ui/VLDPaletteTitleStrip.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/ViewHost.h"
#include "platform/qt/WindowPlacement.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolTip>

namespace {

QString qtString(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

VLDPaletteWindowWidget::VLDPaletteWindowWidget(VLDToolController& owner) : controller(owner) {
    // A palette becomes key only when it must: only the zoom palette has a field to type into.
    const bool typesText = dynamic_cast<VLDZoomPanel*>(&controller) != nullptr ||
                           dynamic_cast<VLDStellatePanel*>(&controller) != nullptr;
    // The focus refusal is left out for palettes with a text field, since a window that accepts no
    // focus could not be typed into.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint |
                   (typesText ? Qt::WindowFlags() : Qt::WindowDoesNotAcceptFocus));
    // Made before the first resize, because resizeEvent places the strip without checking for
    // null.
    titleStrip = new VLDPaletteTitleStrip(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The palette never becomes the active window, and Qt shows tips only in the active one otherwise.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // The title strip reads this title from the window each time it paints.
    setWindowTitle(qtString(controller.panelNameForMenu()));
    // Until its palette sizes it the window takes no room: palettes that are placed before they are
    // sized are placed by their origin alone, not by a size the window never has.
    resize(1, 1);
    if (auto* zoom = dynamic_cast<VLDZoomPanel*>(&controller)) {
        zoomField = new QLineEdit(this);
        zoomField->setAlignment(Qt::AlignCenter);
        // The text is handed over as typed; reading it as a percentage is left to the panel.
        connect(zoomField, &QLineEdit::returnPressed, this,
                [this, zoom] { zoom->zoomPercentTextFieldAction(zoomField->text().toStdString()); });
        zoomTitle = new QLabel(qtString(zoom->zoomTitle()), this);
        zoomTitle->setAlignment(Qt::AlignCenter);
    }
    if (auto* stellate = dynamic_cast<VLDStellatePanel*>(&controller)) {
        const QString tip = qtString(localizedAppString("Change Number of Star Points"));
        pointsField = new QLineEdit(this);
        pointsField->setAlignment(Qt::AlignCenter);
        pointsField->setToolTip(tip);
        connect(pointsField, &QLineEdit::returnPressed, this, [this, stellate] {
            bool ok = false;
            // Text that is no whole number, such as "abc" or an empty field, leaves ok false, and
            // the field goes back to the panel's present value.
            const long long value = pointsField->text().toLongLong(&ok);
            if (ok)
                stellate->nStellatePointsAction(value);
            else
                syncStellatePoints();
        });
        pointsStepper = new QSpinBox(this);
        // The range is set before the signal is connected, so a starting value moved into range
        // here does not reach the panel as a user's change.
        pointsStepper->setRange(static_cast<int>(VLDStellatePanel::kMinSides),
                                static_cast<int>(VLDStellatePanel::kMaxSides));
        pointsStepper->setToolTip(tip);
        connect(pointsStepper, &QSpinBox::valueChanged, this,
                [stellate](int value) { stellate->nStellatePointsAction(value); });
    }
    if (auto* selection = dynamic_cast<VLDSelectionTools*>(&controller)) {
        const char* titles[] = {"Select", "Deselect", "Add"};
        for (std::size_t row = 0; row < selectActions.size(); ++row) {
            selectActions[row] = new QRadioButton(qtString(localizedAppString(titles[row])), this);
            // Only a user's click sends clicked; the setChecked calls in syncSelectActions do not,
            // so showing the panel's state never triggers its action.
            connect(selectActions[row], &QRadioButton::clicked, this, [selection, row] {
                if (row == 0)
                    selection->selectSelectAction();
                else if (row == 1)
                    selection->deselectSelectAction();
                else
                    selection->addSelectAction();
            });
        }
    }
}

VLDPaletteWindowWidget::~VLDPaletteWindowWidget() = default;

// The palette draws its own title bar, so its frame is the window itself.
platform::Rect VLDPaletteWindowWidget::frame() const {
    return platform::qt::frameFromClientGeometry(geometry(), 0);
}

// Qt's geometry of a framed window leaves out the title bar, so its height is passed along here.
// frame() passes 0 because a palette's strip lies inside its geometry.
platform::Rect VLDPaletteWindowWidget::frameOfWindow(const QWidget& window) {
    return platform::qt::frameFromClientGeometry(window.geometry(), VLDToolController::kTitleBarHeight);
}

void VLDPaletteWindowWidget::setFrameOfWindow(QWidget& window, const platform::Rect& frame) {
    window.setGeometry(platform::qt::clientGeometryFromFrame(frame, VLDToolController::kTitleBarHeight));
    platform::qt::keepWindowOnScreen(window);
}

// The order matters: the controls are laid out last because placeControl measures from height(),
// which must already be final.
void VLDPaletteWindowWidget::setFrame(const platform::Rect& frame, bool display) {
    setGeometry(platform::qt::clientGeometryFromFrame(frame, 0));
    platform::qt::keepWindowOnScreen(*this);
    controlsDidChange();
    // repaint() draws before returning, where update() would wait for the event loop.
    if (display)
        repaint();
}

void VLDPaletteWindowWidget::orderFront() {
    show();
    raise();
}

// Turns a layout rectangle into Qt's y-downward geometry: in a window 120 high, a rectangle at y
// 10 with height 20 gets its top at 120 - 10 - 20 = 90. A control the palette lacks is skipped,
// and an empty rectangle leaves the control where it was.
void VLDPaletteWindowWidget::placeControl(QWidget* control, const platform::Rect& rect) const {
    if (!control || platform::isEmptyRect(rect))
        return;
    // The layout measures y upward from the content's bottom.
    control->setGeometry(static_cast<int>(rect.origin.x),
                         static_cast<int>(height() - rect.origin.y - rect.size.height),
                         static_cast<int>(rect.size.width), static_cast<int>(rect.size.height));
}

// Can be called again whenever the panel's state or layout changes. The view host is rebuilt only
// when the controller offers a different content view; a null one keeps the present host.
void VLDPaletteWindowWidget::controlsDidChange() {
    platform::View* content = controller.contentView();
    if (content && content != hostedContent.get()) {
        // The old host goes while hostedContent still holds the view it shows.
        delete host;
        hostedContent = platform::Ref<platform::View>::retaining(content);
        host = new platform::qt::ViewHost(hostedContent, this);
        // Tool tip events go to the host, not to this window, so eventFilter has to catch them
        // there.
        host->installEventFilter(this);
        // A new child is stacked above its older siblings; without this the host would cover the
        // field, stepper and radio buttons made in the constructor.
        host->lower();
        // A child made after its parent was shown stays hidden until it is shown itself.
        host->show();
    }
    placeTitleStrip();
    if (host)
        host->move(0, titleStripHeight());
    const VLDPaletteLayout& layout = controller.paletteLayout();
    placeControl(zoomField, layout.field);
    placeControl(zoomTitle, layout.title);
    placeControl(pointsField, layout.field);
    placeControl(pointsStepper, layout.stepper);
    // The radio area is split into equal rows. With y 10 and height 60 each row is 20 high: row 0
    // sits at y 50, row 1 at 30 and row 2 at 10.
    if (selectActions[0] && !platform::isEmptyRect(layout.radio)) {
        const double rowHeight = layout.radio.size.height / static_cast<double>(selectActions.size());
        for (std::size_t row = 0; row < selectActions.size(); ++row) {
            // Row 0 (select) stands at the top.
            const double y =
                layout.radio.origin.y + layout.radio.size.height - rowHeight * static_cast<double>(row + 1);
            placeControl(selectActions[row],
                         platform::makeRect(layout.radio.origin.x, y, layout.radio.size.width, rowHeight));
        }
    }
    syncZoomField();
    syncSelectActions();
    syncStellatePoints();
    if (host)
        host->update();
}

// The palette's own title bar stands in the room its frame leaves for one.
int VLDPaletteWindowWidget::titleStripHeight() const {
    return static_cast<int>(VLDToolController::kTitleBarHeight);
}

// Raised each time so that a newly made host or a control cannot cover the close box.
void VLDPaletteWindowWidget::placeTitleStrip() {
    titleStrip->setGeometry(0, 0, width(), titleStripHeight());
    titleStrip->raise();
}

void VLDPaletteWindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTitleStrip();
}

// Shows the panel's zoom text, enabled state and colour; does nothing in other palettes. Setting
// the text does not send returnPressed, so nothing returns to the panel.
void VLDPaletteWindowWidget::syncZoomField() {
    const auto* zoom = dynamic_cast<const VLDZoomPanel*>(&controller);
    if (!zoom || !zoomField)
        return;
    zoomField->setText(qtString(zoom->zoomFieldText()));
    zoomField->setEnabled(zoom->zoomFieldEnabled());
    QPalette colours = zoomField->palette();
    if (zoom->zoomFieldCalibrated()) {
        colours.setColor(QPalette::Text, platform::qt::qColor(*VLDZoomPanel::calibratedZoomColor()));
    } else {
        // The calibrated colour stays in the field's own palette once set, so the window's
        // ordinary text colour has to be put back explicitly.
        colours.setColor(QPalette::Text, palette().color(QPalette::Text));
    }
    zoomField->setPalette(colours);
}

void VLDPaletteWindowWidget::syncSelectActions() {
    const auto* selection = dynamic_cast<const VLDSelectionTools*>(&controller);
    if (!selection || !selectActions[0])
        return;
    for (std::size_t row = 0; row < selectActions.size(); ++row) {
        // The row number doubles as the panel's action number: 0 selects, 1 deselects, 2 adds.
        const auto action = static_cast<std::int32_t>(row);
        selectActions[row]->setEnabled(selection->selectActionEnabled(action));
        selectActions[row]->setChecked(selection->selectAction() == action);
    }
}

void VLDPaletteWindowWidget::syncStellatePoints() {
    const auto* stellate = dynamic_cast<const VLDStellatePanel*>(&controller);
    if (!stellate || !pointsField)
        return;
    const std::int64_t value = stellate->nStellatePointsValue();
    pointsField->setText(QString::number(value));
    // Without the blocker, setValue would send valueChanged and call the panel's action again for
    // a value that came from the panel.
    const QSignalBlocker quiet(pointsStepper);
    pointsStepper->setValue(static_cast<int>(value));
}

// Reached through close(), as from the strip's close box. orderOut only hides the window, so it
// does not tell the controller of a closing.
void VLDPaletteWindowWidget::closeEvent(QCloseEvent* event) {
    controller.windowWillClose();
    QWidget::closeEvent(event);
}

// Moves made while the window is hidden, such as placing it before it is first shown, are not
// reported.
void VLDPaletteWindowWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible())
        controller.windowDidMove();
}

// Answers tool tip requests over the host by finding the matrix cell under the pointer. The cell's
// own tip comes first, then the matrix's, and with neither a tip still showing is hidden.
bool VLDPaletteWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    const VLDToolMatrix* matrix = controller.toolMatrix();
    if (watched == host && event->type() == QEvent::ToolTip && matrix) {
        const auto* help = static_cast<QHelpEvent*>(event);
        std::int64_t row = -1, column = -1;
        const platform::Point inWindow = platform::makePoint(help->pos().x(), help->pos().y());
        matrix->loadWithHitPoint(matrix->convertPointFromView(inWindow, nullptr), &row, &column);
        const VLDToolButton* cell = matrix->cellAtRow(row, column);
        if (cell && !cell->toolTip().empty())
            QToolTip::showText(help->globalPos(), qtString(cell->toolTip()), host);
        else if (!matrix->toolTip().empty())
            QToolTip::showText(help->globalPos(), qtString(matrix->toolTip()), host);
        else
            QToolTip::hideText();
        // The request is used up here, so the host does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
