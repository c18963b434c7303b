/*
 * Holds what the panel windows share and decides which window class each panel controller gets. A
 * controller's window is chosen in makeWindow by the controller's type; the VLDPanelWindow base
 * then turns the panel's frames into Qt geometry, makes room for the header icons and places them.
 * Those icons and the window's events pass the user's input to the owning panel, while
 * controlsDidChange carries the panel's state back into the controls. Apart from that,
 * grabPanelPlaces and restorePanelPlaces move positions, heights and visibility between the panels
 * and their stored record. installPanelWindows makes the window maker and the font panel accessory
 * maker known.
 */
#include "panels/ui/VLDPanelWindow.h"

#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDUnits.h"
#include "panels/FontPanelAccessoryHooks.h"
#include "panels/VLDArrowMini.h"
#include "panels/VLDBrushesPanel.h"
#include "panels/VLDBurstNameInput.h"
#include "panels/VLDCrossOverMini.h"
#include "panels/VLDDashSaveNamed.h"
#include "panels/VLDDashesMini.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDFineScaleView.h"
#include "panels/VLDFontPanelAccy.h"
#include "panels/VLDGFMini.h"
#include "panels/VLDGradientFillPanel.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDGridRefMini.h"
#include "panels/VLDGridRefPanel.h"
#include "panels/VLDHatchPanel.h"
#include "panels/VLDMiniFreeTransform.h"
#include "panels/VLDOpenPatternList.h"
#include "panels/VLDOptionButton.h"
#include "panels/VLDPanel.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDParagraphMini.h"
#include "panels/VLDParagraphPanel.h"
#include "panels/VLDPatternNameInput.h"
#include "panels/VLDPropertyDragView.h"
#include "panels/VLDRollupArtwork.h"
#include "panels/VLDRollupView.h"
#include "panels/VLDSavePatternList.h"
#include "panels/VLDScaleOtherSheet.h"
#include "panels/VLDShadowMini.h"
#include "panels/VLDShadowPanel.h"
#include "panels/VLDStylePanel.h"
#include "panels/VLDTabPanel.h"
#include "panels/VLDTabPanelMini.h"
#include "panels/VLDTransMorphPanel.h"
#include "panels/VLDTransferMini.h"
#include "panels/VLDUndoPanel.h"
#include "panels/VLDWallSpecPanel.h"
#include "panels/ui/VLDArrangePaletteWindow.h"
#include "panels/ui/VLDArrowMiniWindow.h"
#include "panels/ui/VLDArrowPanelWindow.h"
#include "panels/ui/VLDBlendPanelWindow.h"
#include "panels/ui/VLDBrushesPanelWindow.h"
#include "panels/ui/VLDBurstNameInputWindow.h"
#include "panels/ui/VLDConnectorPanelWindow.h"
#include "panels/ui/VLDCrossOverMiniWindow.h"
#include "panels/ui/VLDCrossOverPanelWindow.h"
#include "panels/ui/VLDDashSaveNamedWindow.h"
#include "panels/ui/VLDDashesMiniWindow.h"
#include "panels/ui/VLDDashesPanelWindow.h"
#include "panels/ui/VLDDimensionPanelWindow.h"
#include "panels/ui/VLDFineScalePaletteWindow.h"
#include "panels/ui/VLDFontPanelAccyWidget.h"
#include "panels/ui/VLDFreeTransformPanelWindow.h"
#include "panels/ui/VLDGFMiniWindow.h"
#include "panels/ui/VLDGradientFillPanelWindow.h"
#include "panels/ui/VLDGridPanelWindow.h"
#include "panels/ui/VLDGridRefMiniWindow.h"
#include "panels/ui/VLDGridRefPanelWindow.h"
#include "panels/ui/VLDHatchPanelWindow.h"
#include "panels/ui/VLDMiniFreeTransformWindow.h"
#include "panels/ui/VLDOpenPatternListWindow.h"
#include "panels/ui/VLDParagraphMiniWindow.h"
#include "panels/ui/VLDParagraphPanelWindow.h"
#include "panels/ui/VLDPatternNameInputWindow.h"
#include "panels/ui/VLDPatternPanelWindow.h"
#include "panels/ui/VLDRulerPanelWindow.h"
#include "panels/ui/VLDSavePatternListWindow.h"
#include "panels/ui/VLDScaleOtherSheetWindow.h"
#include "panels/ui/VLDScalePanelWindow.h"
#include "panels/ui/VLDShadowMiniWindow.h"
#include "panels/ui/VLDShadowPanelWindow.h"
#include "panels/ui/VLDStyleMiniPanelWindow.h"
#include "panels/ui/VLDStylePanelWindow.h"
#include "panels/ui/VLDTabPanelMiniWindow.h"
#include "panels/ui/VLDTabPanelWindow.h"
#include "panels/ui/VLDTabletPanelWindow.h"
#include "panels/ui/VLDTransMorphPanelWindow.h"
#include "panels/ui/VLDTransferMiniWindow.h"
#include "panels/ui/VLDTransferPaletteWindow.h"
#include "panels/ui/VLDTransformPanelWindow.h"
#include "panels/ui/VLDUndoPanelWindow.h"
#include "panels/ui/VLDWallMiniWindow.h"
#include "panels/ui/VLDWallSpecPanelWindow.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDPaletteWindowHooks.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/CursorTranslation.h"
#include "platform/qt/Dragging.h"
#include "platform/qt/EventTranslation.h"
#include "platform/qt/MenuBar.h"
#include "platform/qt/QtFontPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

// The window-shade icon of a panel: shows the rollup view's picture and hands it clicks and its menu.
class RollupIcon : public QWidget {
public:
    // The icon keeps a reference to the panel, which must therefore outlive it, and asks for the
    // rollup view at each event instead of storing it. The tooltip is the same for every panel, so
    // it is set once.
    RollupIcon(VLDPanel& panel, QWidget* parent) : QWidget(parent), panel(panel) {
        setToolTip(QString::fromStdString(VLDRollupView::toolTip()));
        setCursor(Qt::ArrowCursor);
    }

protected:
    // With no view or no picture the icon stays blank. Otherwise the picture is stretched to the
    // widget's size.
    void paintEvent(QPaintEvent*) override {
        const VLDRollupView* view = panel.rollupView();
        if (!view || !view->image())
            return;
        QPainter painter(this);
        painter.drawPixmap(rect(), platform::qt::pixmapForImage(*view->image()));
    }
    void mousePressEvent(QMouseEvent* event) override {
        VLDRollupView* view = panel.rollupView();
        // Other buttons go to QWidget, which leaves the event unaccepted, so it travels on to the
        // window. A left press is used up here and does not reach the window's background handler.
        if (!view || event->button() != Qt::LeftButton) {
            QWidget::mousePressEvent(event);
            return;
        }
        // The icon counts y upward from its bottom.
        const platform::Point point{event->position().x(), height() - event->position().y()};
        // In an icon 16 high, a press 3 below the top arrives as y = 13. The repaint after it
        // shows whatever picture the view has once the press is handled.
        view->mouseDownInIcon(point, platform::qt::modifierFlagsFromQt(event->modifiers()));
        update();
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (VLDRollupView* view = panel.rollupView())
            platform::qt::popUpContextMenu(view->menuForEvent(), event->globalPos(), this);
    }
    // The view is handed an empty event, so it learns that the pointer came in but not where. The
    // repaint picks up a picture that changes with the pointer; leaveEvent does the same on the
    // way out.
    void enterEvent(QEnterEvent* event) override {
        if (VLDRollupView* view = panel.rollupView())
            view->mouseEntered(platform::Event());
        update();
        QWidget::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        if (VLDRollupView* view = panel.rollupView())
            view->mouseExited(platform::Event());
        update();
        QWidget::leaveEvent(event);
    }

private:
    VLDPanel& panel;
};

// The units icon: the abbreviation of the panel's units, a click takes the next units, its menu the
// precisions and the lock.
class FineScaleIcon : public QWidget {
public:
    FineScaleIcon(VLDPanel& panel, QWidget* parent) : QWidget(parent), panel(panel) {
        setCursor(Qt::ArrowCursor);
        setObjectName(QStringLiteral("fineScaleIcon"));
    }
    // Reads the units from the panel on each call, so a repaint is enough to show a change. An
    // index without an abbreviation gives "?". The panel must have a fine scale;
    // placeAccessoryIcons makes this icon only for panels with a fine scale view.
    QString unitsText() const {
        const std::int32_t units = panel.fineScale()->unitsFineScale()->units();
        return QString::fromStdString(VLDUnits::unitAbbreviationFromIndex(units).value_or("?"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool locked = panel.fineScale()->lockedFineScale();
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.setBrush(locked ? palette().color(QPalette::Mid) : palette().color(QPalette::Base));
        // The half pixel inset puts the centre of the one pixel pen on pixel centres, which keeps
        // the antialiased outline sharp and inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        QFont font = painter.font();
        // The text size follows the icon's height: an icon 15 high gets 12 pixel text.
        font.setPixelSize(height() - 3);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, unitsText());
    }
    // Returning early leaves the event accepted, so a press with another button does not go on to
    // the window as a background press. The context menu comes through its own event.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !panel.fineScaleView())
            return;
        panel.fineScaleView()->mouseDown();
        // The tooltip is read again after the click, because the click may have changed what it
        // describes; enterEvent refreshes it as well, for changes made elsewhere.
        setToolTip(QString::fromStdString(panel.fineScaleView()->toolTip()));
        update();
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (VLDFineScaleView* view = panel.fineScaleView())
            platform::qt::popUpContextMenu(view->menuForEvent(), event->globalPos(), this);
        update();
    }
    void enterEvent(QEnterEvent* event) override {
        if (VLDFineScaleView* view = panel.fineScaleView())
            setToolTip(QString::fromStdString(view->toolTip()));
        QWidget::enterEvent(event);
    }

private:
    VLDPanel& panel;
};

// The property drag icon: a value card with an arrow out of it, dimmed while no library takes drags.
// The header's "?": opens the manual at the panel's section.
class HelpIcon : public QWidget {
public:
    HelpIcon(VLDPanel& panel, QWidget* parent) : QWidget(parent), panel(panel) {
        setCursor(Qt::ArrowCursor);
        setObjectName(QStringLiteral("headerHelpIcon"));
        setToolTip(QString::fromStdString(localizedAppString("Help")));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.setBrush(palette().color(QPalette::Base));
        // The circle is centred and one pixel smaller than the shorter side, which leaves room for
        // the pen. In an icon of 14 by 17 the side is 13, and the circle starts at x = 0.5 and y =
        // 2.
        const double side = std::min(width(), height()) - 1.0;
        const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
        painter.drawEllipse(circle);
        painter.drawText(circle, Qt::AlignCenter, QStringLiteral("?"));
    }
    // The action runs on release and only if the pointer is still over the icon, so the user can
    // back out by dragging away before letting go.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            panel.headerHelpAction();
    }

private:
    VLDPanel& panel;
};

// The handle from which the panel's properties are dragged out. It looks up the drag view at each
// event: painting takes the dimming from it, entering takes the tooltip, and a press takes the
// item to drag.
class PropertyDragIcon : public QWidget {
public:
    PropertyDragIcon(VLDPanel& panel, QWidget* parent) : QWidget(parent), panel(panel) {
        setCursor(Qt::OpenHandCursor);
        setObjectName(QStringLiteral("propertyDragIcon"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const VLDPropertyDragView* view = panel.propertyDragView();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ink = palette().color(QPalette::WindowText);
        if (!view || !view->libraryAcceptingPropertyDragIsAvailable())
            ink.setAlphaF(0.4);
        painter.setPen(QPen(ink, 1.2));
        // The card stops 4 short of the right and bottom edges, so the arrow can reach out past
        // it. In an icon of 20 by 16 the card runs from (1, 1) to (16, 12), and the arrow goes
        // from its centre (8.5, 6.5) to (19, 15).
        const QRectF card = QRectF(rect()).adjusted(1, 1, -4, -4);
        painter.drawRoundedRect(card, 2, 2);
        painter.drawLine(card.center(), QPointF(width() - 1.0, height() - 1.0));
        painter.drawLine(QPointF(width() - 1.0, height() - 1.0), QPointF(width() - 5.0, height() - 1.0));
        painter.drawLine(QPointF(width() - 1.0, height() - 1.0), QPointF(width() - 1.0, height() - 5.0));
    }
    void enterEvent(QEnterEvent* event) override {
        if (VLDPropertyDragView* view = panel.propertyDragView()) {
            // Called before the tooltip is read and the repaint requested, so both show the view's
            // state after this call.
            view->libAcceptPropertyDragChange();
            setToolTip(QString::fromStdString(view->toolTip()));
        }
        update();
        QWidget::enterEvent(event);
    }
    // The drag starts with the press itself, without waiting for the pointer to move some
    // distance. If the view offers no item, the press does nothing.
    void mousePressEvent(QMouseEvent* event) override {
        const VLDPropertyDragView* view = panel.propertyDragView();
        if (!view || event->button() != Qt::LeftButton)
            return;
        // The view has no host of its own: this widget stands for it, in the view's coordinates.
        if (const std::optional<platform::DraggingItem> item = view->propertyDraggingItem())
            platform::qt::startDragFromWidget(*this, *item, {event->position().x(), event->position().y()},
                                              platform::DragOperation::none);
    }

private:
    VLDPanel& panel;
};

// An option button: keeps the flags of its press for the action, and shows its option title while the
// pointer rests on it with Command held.
class OptionButtonWidget : public QPushButton {
public:
    OptionButtonWidget(VLDPanel& panel, VLDOptionButton& button, QWidget* parent)
        : QPushButton(QString::fromStdString(button.title()), parent), panel(panel), button(button) {
        setToolTip(QString::fromStdString(button.toolTip()));
        // The constructor's parameters have the same names as the members, so this-> is needed to
        // reach the members from the handler. The flags sent are those the button stored at the
        // press, not the keys held at release.
        QObject::connect(this, &QPushButton::clicked, [this] {
            this->panel.optionButtonClicked(this->button, this->button.lastModifierFlags());
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The flags are stored before QPushButton sees the press, so they are in place by the time
        // clicked is sent.
        button.mouseDown(platform::qt::modifierFlagsFromQt(event->modifiers()));
        QPushButton::mousePressEvent(event);
    }
    void enterEvent(QEnterEvent* event) override {
        // The keys are queried from the system at this moment, since Command may have gone down
        // while another window had the keyboard. The title is read again afterwards, because
        // entering can switch it; leaveEvent puts the text back in the same way.
        button.mouseEntered(platform::qt::modifierFlagsFromQt(QApplication::queryKeyboardModifiers()));
        setText(QString::fromStdString(button.title()));
        QPushButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        button.mouseExited();
        setText(QString::fromStdString(button.title()));
        QPushButton::leaveEvent(event);
    }

private:
    VLDPanel& panel;
    VLDOptionButton& button;
};

} // namespace

// The window only refers to its panel and does not own it, so the panel must live longer than the
// window. The controls are left to the derived classes.
VLDPanelWindow::VLDPanelWindow(VLDPanel& panel) : owner(panel) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(QString::fromStdString(panel.panelNameForMenu()));
    setObjectName(QString::fromStdString(std::string(panel.controllerClassName())));
}

// Gives the window's frame, title bar included. While the panel has no full height yet, the size
// is worked out from the layout instead: a size hint of 200 by 300 gives a width of 200 and a
// height of 300 plus the title bar. The origin comes from the widget in both cases.
platform::Rect VLDPanelWindow::frame() const {
    platform::Rect frame = VLDPaletteWindowWidget::frameOfWindow(*this);
    // Before the panel first places it the window has not taken its layout's size yet.
    if (owner.fullPanelSize().height <= 0) {
        const QSize natural = sizeHint();
        frame.size = {static_cast<double>(natural.width()),
                      natural.height() + VLDWindowController::kTitleBarHeight};
    }
    return frame;
}

// Takes the origin from the given frame but not its width. With a full size of 240 by 400, a
// request for 300 by 500 gives 240 by 400, and a request 22 high gives 240 by 22, which is how a
// rolled-up panel becomes short.
void VLDPanelWindow::setFrame(const platform::Rect& frame, bool display) {
    // The layout decides the width, and the height until the window shade has taken the full height;
    // from then on the shade decides the height.
    const platform::Size full = owner.fullPanelSize();
    platform::Rect placed = frame;
    // Must come before adjustSize, because it can add the option button row and widens the
    // margins, and the natural size has to include both.
    allowRollup();
    if (full.height <= 0) {
        adjustSize();
        // On the first placing the requested size is ignored, and the size the layout has just
        // settled on is read back with the title bar counted in.
        placed.size = VLDPaletteWindowWidget::frameOfWindow(*this).size;
    } else {
        placed.size = {full.width, std::min(frame.size.height, full.height)};
    }
    VLDPaletteWindowWidget::setFrameOfWindow(*this, placed);
    // resizeEvent also places the icons, but it does not come when the size stays the same, for
    // instance when only the panel's full height has changed.
    placeRollupIcon();
    if (display)
        repaint();
}

// Adds the row with the two option buttons, at most once. It needs a form layout and both buttons;
// if one of them is missing it returns without setting the flag, so a later call can still add the
// row.
void VLDPanelWindow::addOptionButtons() {
    auto* form = dynamic_cast<QFormLayout*>(layout());
    if (optionButtonsAdded || !form || !owner.currentForNewItemsButton() || !owner.defaultForNewItemsButton())
        return;
    optionButtonsAdded = true;
    auto* row = new QHBoxLayout;
    row->addWidget(new OptionButtonWidget(owner, *owner.currentForNewItemsButton(), this));
    row->addWidget(new OptionButtonWidget(owner, *owner.defaultForNewItemsButton(), this));
    form->addRow(row);
}

// Prepares the window for being made shorter than its contents. setFrame calls it each time, but
// the margins must grow only once: the missing size constraint set at the end marks the work as
// done. A derived window has to install its layout before this can have an effect.
void VLDPanelWindow::allowRollup() {
    addOptionButtons();
    if (!layout() || layout()->sizeConstraint() == QLayout::SetNoConstraint)
        return;
    // Room on the right for the icon; the rows keep their heights when the window is shorter than them.
    QMargins margins = layout()->contentsMargins();
    margins.setRight(margins.right() + static_cast<int>(kRollupIconSize.width));
    // A strip along the top for the units and drag icons.
    margins.setTop(margins.top() + static_cast<int>(kHeaderStrip));
    layout()->setContentsMargins(margins);
    // With its default constraint the layout would hold the window at its minimum size, and the
    // window shade could not shrink it below the rows.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(0, 0);
}

// Creates the window-shade icon on first use and puts it in place. A panel without a rollup view
// returns here, and so gets none of the other header icons either.
void VLDPanelWindow::placeRollupIcon() {
    const VLDRollupView* view = owner.rollupView();
    if (!view)
        return;
    if (!rollupIcon)
        rollupIcon = new RollupIcon(owner, this);
    // The icon keeps its place at the top-right corner of the unrolled content.
    const platform::Rect icon = view->frame();
    // Uses the full height, not the current one, so the icon's distance from the top is the same
    // when the panel is rolled up. With a full height of 422, a title bar of 22 and an icon whose
    // top edge is at 396, the icon sits 4 below the top of the content.
    const double contentHeight = owner.fullPanelSize().height - owner.titleBarHeight();
    rollupIcon->setGeometry(width() - static_cast<int>(icon.size.width),
                            static_cast<int>(contentHeight - platform::maxY(icon)),
                            static_cast<int>(icon.size.width), static_cast<int>(icon.size.height));
    // Controls created later would otherwise lie above the icon and could cover it.
    rollupIcon->raise();
    rollupIcon->show();
    rollupIcon->update();
    placeAccessoryIcons();
}

void VLDPanelWindow::placeAccessoryIcons() {
    // In the strip above the controls, left of the window-shade icon: the units, then the drag icon.
    int right = width() - static_cast<int>(kRollupIconSize.width) - kIconGap;
    // Places the icons from right to left and moves the edge along after each one. If the window
    // is 300 wide, the window-shade icon 16, the gap 2 and the first icon 14, the edge starts at
    // 282, the icon's left side is at 268 and the next icon ends at 266. An icon the panel does
    // not have takes no room.
    const auto place = [&](QWidget* icon, int iconWidth) {
        right -= iconWidth;
        icon->setGeometry(right, kIconGap, iconWidth, static_cast<int>(kHeaderStrip) - kIconGap);
        right -= kIconGap;
        icon->raise();
        icon->show();
        icon->update();
    };
    // The help icon comes first and is therefore the rightmost of the three. It appears only for
    // panels that name a place in the manual.
    if (!owner.headerHelpAnchor().empty()) {
        if (!helpIcon)
            helpIcon = new HelpIcon(owner, this);
        place(helpIcon, kHelpIconWidth);
    }
    if (owner.fineScaleView()) {
        if (!fineScaleIcon)
            fineScaleIcon = new FineScaleIcon(owner, this);
        place(fineScaleIcon, kFineScaleIconWidth);
    }
    if (owner.propertyDragView()) {
        if (!propertyDragIcon)
            propertyDragIcon = new PropertyDragIcon(owner, this);
        place(propertyDragIcon, kPropertyDragIconWidth);
    }
}

// This event also follows moves made by the program, such as those from setFrame, so the panel is
// not told of the user's drags alone.
void VLDPanelWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    owner.windowDidMove();
}

void VLDPanelWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The icons are placed from the right edge, so a new width moves them.
    placeRollupIcon();
}

// Receives the presses that no control or icon has taken, which makes them presses on the
// background. In a window 200 high, a press 30 below the top is passed on as y = 170.
void VLDPanelWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Window points count y upward from the bottom edge.
        const platform::Point point{event->position().x(), height() - event->position().y()};
        owner.backgroundMouseDown(point, platform::qt::modifierFlagsFromQt(event->modifiers()));
    }
    QWidget::mousePressEvent(event);
}

void VLDPanelWindow::orderFront() {
    show();
    raise();
}

// Lets the derived window rewrite its controls from the panel's state. The flag is up during that
// time, so that handlers can tell these changes from the user's edits.
void VLDPanelWindow::controlsDidChange() {
    syncing = true;
    showPanelState();
    syncing = false;
}

void VLDPanelWindow::closeEvent(QCloseEvent* event) {
    // The panel is told before Qt handles the event, while the window is still on screen.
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
    // Without this the field would report each keystroke: typing 125 would send 1, 12 and 125. Now
    // the value is sent once the entry is finished.
    field->setKeyboardTracking(false);
    return field;
}

// Shows one value in a field and its slider together. The field gets the caller's finished text,
// while the slider gets positions from panelSliderPosition. The slider still sends its change
// signals, so the caller must have its own sync flag up.
void showFieldWithSlider(QLineEdit* field, QSlider* slider, const std::string& text, bool enabled, double low,
                         double high, double value) {
    field->setText(QString::fromStdString(text));
    field->setModified(false);
    field->setEnabled(enabled);
    // The range comes before the value, because the slider would clamp a new value to its old
    // range.
    slider->setRange(panelSliderPosition(low), panelSliderPosition(high));
    slider->setValue(panelSliderPosition(value));
    slider->setEnabled(enabled);
}

// Passes on a number the user has typed, or reports that there was none. The functions are copied
// into the handler, and the connection ends when either the field or the context is destroyed.
// writing is asked at each signal, so it must return the current state.
void connectNumericField(QLineEdit* field, QObject* context, std::function<bool()> writing,
                         std::function<void(double)> action, std::function<void()> refused) {
    QObject::connect(field, &QLineEdit::editingFinished, context, [field, writing, action, refused] {
        if (writing() || !field->isModified())
            return;
        // Cleared before action or refused runs. If either moves the focus, editingFinished comes
        // again and would otherwise deliver the same entry twice.
        field->setModified(false);
        // An entry such as "12" goes to action as a number, while "abc" or an empty text goes to
        // refused. Surrounding spaces do not count.
        const std::string text = field->text().trimmed().toStdString();
        // Text with no number in it would read as zero.
        if (!entryHasDigit(text))
            refused();
        else
            action(numericValueOfFieldText(text));
    });
}

// Puts a Qt widget where a view stands, turning the view's upward y into Qt's downward one. With
// contentTop at 400, a view at (10, 300) of 80 by 20 has its top edge at 320, so the widget goes
// to (10, 80). Positions are rounded, while sizes lose their fraction. If either pointer is null
// nothing happens.
void VLDPanelWindow::placeWidgetAtView(QWidget* widget, const platform::View* view, double contentTop) {
    if (!widget || !view)
        return;
    const platform::Rect frame = view->frame();
    widget->setGeometry(static_cast<int>(std::lround(frame.origin.x)),
                        static_cast<int>(std::lround(contentTop - platform::maxY(frame))),
                        static_cast<int>(frame.size.width), static_cast<int>(frame.size.height));
}

// Adds the names to those already in the pop-up and connects the handler, so it is meant to be
// called once per pop-up: a second call would repeat the names and run both handlers. Choosing the
// current entry again also counts as a choice.
void VLDPanelWindow::fillNamePopUp(QComboBox* popUp, const std::vector<std::string>& names,
                                   std::function<void(const std::string&)> chosen) {
    for (const std::string& name : names)
        popUp->addItem(QString::fromStdString(name));
    connect(popUp, &QComboBox::textActivated, this, [this, chosen = std::move(chosen)](const QString& title) {
        if (!writing())
            chosen(title.toStdString());
    });
}

QPushButton* VLDPanelWindow::colorButton() {
    auto* button = new QPushButton(this);
    button->setFixedWidth(48);
    return button;
}

// A null colour removes the style and gives the button its ordinary look back.
void VLDPanelWindow::showColor(QPushButton* button, const platform::Color* color) {
    if (!color) {
        button->setStyleSheet({});
        return;
    }
    const QColor shown = platform::qt::qColor(*color);
    // The name has no alpha part here, so a half transparent red is shown as solid #ff0000.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(shown.name()));
}

namespace {

// The panels and palettes whose places, heights and visibility the panel states keep.
struct KeptPanel {
    VLDPanelStates::Panel record;
    // A function instead of a pointer, so that the shared controllers are looked up when a place
    // is saved or restored and not while the program's static data is being set up.
    VLDWindowController* (*controller)();
};

// Both grabPanelPlaces and restorePanelPlaces walk this table, so one new row covers saving and
// restoring. The lambdas name their return type because each would otherwise return a pointer to
// its own class, which does not fit the field.
const KeptPanel kKeptPanels[] = {
    {VLDPanelStates::kToolPanel,
     []() -> VLDWindowController* { return &VLDToolPalettes::current().toolPanel(); }},
    {VLDPanelStates::kSelectionTools,
     []() -> VLDWindowController* { return &VLDToolPalettes::current().selectionTools(); }},
    {VLDPanelStates::kZoomPanel,
     []() -> VLDWindowController* { return &VLDToolPalettes::current().zoomPanel(); }},
    {VLDPanelStates::kFreeTransformPanel,
     []() -> VLDWindowController* { return &VLDFreeTransformPanel::sharedPanelController(); }},
    {VLDPanelStates::kDashesPanel,
     []() -> VLDWindowController* { return &VLDDashesPanel::sharedPanelController(); }},
    {VLDPanelStates::kShadowPanel,
     []() -> VLDWindowController* { return &VLDShadowPanel::sharedPanelController(); }},
    {VLDPanelStates::kGradientFillPanel,
     []() -> VLDWindowController* { return &VLDGradientFillPanel::sharedPanelController(); }},
    {VLDPanelStates::kHatchPanel,
     []() -> VLDWindowController* { return &VLDHatchPanel::sharedPanelController(); }},
    {VLDPanelStates::kBrushesPanel,
     []() -> VLDWindowController* { return &VLDBrushesPanel::sharedPanelController(); }},
};

} // namespace

// Copies the present places into the record. A panel whose window has not been loaded is skipped,
// so the record keeps what it already held for it, such as a place from an earlier run.
void grabPanelPlaces(VLDPanelStates& record) {
    record.setInspectingTransfer(VLDTransferPalette::sharedPanelController().inspectingTransfer());
    for (const KeptPanel& kept : kKeptPanels) {
        const VLDWindowController* controller = kept.controller();
        if (!controller->windowHasLoaded())
            continue;
        VLDPanelStates::PanelState& state = record.panelState(kept.record);
        state.visible = controller->isWindowVisible();
        state.topLeft = controller->window()->frame().origin;
        // Controllers that are not a VLDPanel have no height to save, and their entry's height is
        // left alone.
        if (const auto* panel = dynamic_cast<const VLDPanel*>(controller))
            state.height = panel->grabPanelHeight();
    }
}

// Applies the stored places to the panels. Without hooks, or when the stored value is not a
// dictionary, the new record keeps its initial values and these are applied instead.
void restorePanelPlaces() {
    platform::Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
    if (const platform::PlistValue stored =
            appHooks() ? appHooks()->storedPanelStates() : platform::PlistValue();
        stored.isDictionary())
        record->loadPropertyListRepresentation(stored);
    // The compact transfer panel is a separate controller and needs the setting as well. The cast
    // gives both list entries the same pointer type, which the loop needs.
    for (VLDTransferPalette* transfer :
         {&VLDTransferPalette::sharedPanelController(),
          static_cast<VLDTransferPalette*>(&VLDTransferMini::sharedPanelController())})
        transfer->setInspectingTransfer(record->inspectingTransfer());
    for (const KeptPanel& kept : kKeptPanels) {
        VLDWindowController* controller = kept.controller();
        const VLDPanelStates::PanelState& state = record->panelState(kept.record);
        // Origin and height are set before the panel is shown, so that it comes up in its place.
        controller->setPanelOrigin(state.topLeft);
        if (auto* panel = dynamic_cast<VLDPanel*>(controller))
            panel->setPanelHeight(state.height);
        // This only ever shows panels: one recorded as hidden that is already on screen is left
        // open. A VLDPanel is shown through its own method, other controllers through the general
        // one.
        if (state.visible && !controller->isWindowVisible()) {
            if (auto* panel = dynamic_cast<VLDPanel*>(controller))
                panel->showVLDPanel();
            else
                controller->showWindow(nullptr);
        }
    }
}

namespace {

// The panels' windows and the window shades' artwork; the palettes' own are made by the tool palettes'
// window layer.
class PanelWindowHooks final : public VLDPaletteWindowHooks {
public:
    platform::Ref<platform::Image> imageNamed(std::string_view name) override {
        return rollupArtworkNamed(name);
    }
    // Picks the window class by trying the controller against one type after another; the first
    // match wins. A cast to a base class also succeeds for what derives from it, so a compact form
    // tested after its full form would get the full form's window. A new derived panel must
    // therefore be put above its base. The caller owns the window, which refers back to the
    // controller.
    std::unique_ptr<VLDPaletteWindow> makeWindow(VLDWindowController& controller) override {
        if (auto* scaleDesign = dynamic_cast<VLDScaleOtherSheet*>(&controller))
            return std::make_unique<VLDScaleOtherSheetWindow>(*scaleDesign);
        if (auto* nameSheet = dynamic_cast<VLDDashSaveNamed*>(&controller))
            return std::make_unique<VLDDashSaveNamedWindow>(*nameSheet);
        // The compact forms before the full forms they derive from.
        if (auto* dashesMini = dynamic_cast<VLDDashesMini*>(&controller))
            return std::make_unique<VLDDashesMiniWindow>(*dashesMini);
        if (auto* freeTransformMini = dynamic_cast<VLDMiniFreeTransform*>(&controller))
            return std::make_unique<VLDMiniFreeTransformWindow>(*freeTransformMini);
        if (auto* freeTransform = dynamic_cast<VLDFreeTransformPanel*>(&controller))
            return std::make_unique<VLDFreeTransformPanelWindow>(*freeTransform);
        // The shadow and gradient compact forms stand here because their full forms are tested
        // further down.
        if (auto* shadowMini = dynamic_cast<VLDShadowMini*>(&controller))
            return std::make_unique<VLDShadowMiniWindow>(*shadowMini);
        if (auto* gradientMini = dynamic_cast<VLDGFMini*>(&controller))
            return std::make_unique<VLDGFMiniWindow>(*gradientMini);
        if (auto* dashes = dynamic_cast<VLDDashesPanel*>(&controller))
            return std::make_unique<VLDDashesPanelWindow>(*dashes);
        if (auto* shadow = dynamic_cast<VLDShadowPanel*>(&controller))
            return std::make_unique<VLDShadowPanelWindow>(*shadow);
        if (auto* gradient = dynamic_cast<VLDGradientFillPanel*>(&controller))
            return std::make_unique<VLDGradientFillPanelWindow>(*gradient);
        if (auto* hatch = dynamic_cast<VLDHatchPanel*>(&controller))
            return std::make_unique<VLDHatchPanelWindow>(*hatch);
        if (auto* fineScales = dynamic_cast<VLDFineScalePalette*>(&controller))
            return std::make_unique<VLDFineScalePaletteWindow>(*fineScales);
        if (auto* scale = dynamic_cast<VLDScalePanel*>(&controller))
            return std::make_unique<VLDScalePanelWindow>(*scale);
        if (auto* blends = dynamic_cast<VLDBlendPanel*>(&controller))
            return std::make_unique<VLDBlendPanelWindow>(*blends);
        if (auto* patterns = dynamic_cast<VLDPatternPanel*>(&controller))
            return std::make_unique<VLDPatternPanelWindow>(*patterns);
        if (auto* openPatterns = dynamic_cast<VLDOpenPatternList*>(&controller))
            return std::make_unique<VLDOpenPatternListWindow>(*openPatterns);
        if (auto* savePatterns = dynamic_cast<VLDSavePatternList*>(&controller))
            return std::make_unique<VLDSavePatternListWindow>(*savePatterns);
        if (auto* undo = dynamic_cast<VLDUndoPanel*>(&controller))
            return std::make_unique<VLDUndoPanelWindow>(*undo);
        if (auto* arrange = dynamic_cast<VLDArrangePalette*>(&controller))
            return std::make_unique<VLDArrangePaletteWindow>(*arrange);
        if (auto* connectors = dynamic_cast<VLDConnectorPanel*>(&controller))
            return std::make_unique<VLDConnectorPanelWindow>(*connectors);
        // The dimension panel before the annotation panel it derives from.
        if (auto* dimension = dynamic_cast<VLDDimensionPanel*>(&controller))
            return std::make_unique<VLDDimensionPanelWindow>(*dimension);
        if (auto* annotation = dynamic_cast<VLDAnnotatePanel*>(&controller))
            return std::make_unique<VLDAnnotatePanelWindow>(*annotation);
        // The compact form before the full form it derives from.
        if (auto* mini = dynamic_cast<VLDStyleMiniPanel*>(&controller))
            return std::make_unique<VLDStyleMiniPanelWindow>(*mini);
        if (auto* style = dynamic_cast<VLDStylePanel*>(&controller))
            return std::make_unique<VLDStylePanelWindow>(*style);
        // The compact forms before the full forms they derive from.
        if (auto* paragraphMini = dynamic_cast<VLDParagraphMini*>(&controller))
            return std::make_unique<VLDParagraphMiniWindow>(*paragraphMini);
        if (auto* tabsMini = dynamic_cast<VLDTabPanelMini*>(&controller))
            return std::make_unique<VLDTabPanelMiniWindow>(*tabsMini);
        if (auto* paragraph = dynamic_cast<VLDParagraphPanel*>(&controller))
            return std::make_unique<VLDParagraphPanelWindow>(*paragraph);
        if (auto* tabs = dynamic_cast<VLDTabPanel*>(&controller))
            return std::make_unique<VLDTabPanelWindow>(*tabs);
        if (auto* tablet = dynamic_cast<VLDTabletPanel*>(&controller))
            return std::make_unique<VLDTabletPanelWindow>(*tablet);
        if (auto* grids = dynamic_cast<VLDGridPanel*>(&controller))
            return std::make_unique<VLDGridPanelWindow>(*grids);
        // The grid reference, arrow and crossover pairs below keep the same order, with the
        // compact form first.
        if (auto* gridRefMini = dynamic_cast<VLDGridRefMini*>(&controller))
            return std::make_unique<VLDGridRefMiniWindow>(*gridRefMini);
        if (auto* gridRef = dynamic_cast<VLDGridRefPanel*>(&controller))
            return std::make_unique<VLDGridRefPanelWindow>(*gridRef);
        if (auto* arrowsMini = dynamic_cast<VLDArrowMini*>(&controller))
            return std::make_unique<VLDArrowMiniWindow>(*arrowsMini);
        if (auto* arrows = dynamic_cast<VLDArrowPanel*>(&controller))
            return std::make_unique<VLDArrowPanelWindow>(*arrows);
        if (auto* morph = dynamic_cast<VLDTransMorphPanel*>(&controller))
            return std::make_unique<VLDTransMorphPanelWindow>(*morph);
        if (auto* sheet = dynamic_cast<VLDTransformPanel*>(&controller))
            return std::make_unique<VLDTransformPanelWindow>(*sheet);
        if (auto* rulers = dynamic_cast<VLDRulerPanel*>(&controller))
            return std::make_unique<VLDRulerPanelWindow>(*rulers);
        if (auto* crossOverMini = dynamic_cast<VLDCrossOverMini*>(&controller))
            return std::make_unique<VLDCrossOverMiniWindow>(*crossOverMini);
        if (auto* crossOver = dynamic_cast<VLDCrossOverPanel*>(&controller))
            return std::make_unique<VLDCrossOverPanelWindow>(*crossOver);
        if (auto* brushes = dynamic_cast<VLDBrushesPanel*>(&controller))
            return std::make_unique<VLDBrushesPanelWindow>(*brushes);
        // The pattern name sheet before the rename sheet it derives from.
        if (auto* patternName = dynamic_cast<VLDPatternNameInput*>(&controller))
            return std::make_unique<VLDPatternNameInputWindow>(*patternName);
        if (auto* rename = dynamic_cast<VLDBurstNameInput*>(&controller))
            return std::make_unique<VLDBurstNameInputWindow>(*rename);
        // The compact forms before the full forms they derive from.
        if (auto* wallMini = dynamic_cast<VLDWallMini*>(&controller))
            return std::make_unique<VLDWallMiniWindow>(*wallMini);
        if (auto* transferMini = dynamic_cast<VLDTransferMini*>(&controller))
            return std::make_unique<VLDTransferMiniWindow>(*transferMini);
        if (auto* walls = dynamic_cast<VLDWallSpecPanel*>(&controller))
            return std::make_unique<VLDWallSpecPanelWindow>(*walls);
        if (auto* transfer = dynamic_cast<VLDTransferPalette*>(&controller))
            return std::make_unique<VLDTransferPaletteWindow>(*transfer);
        // No type matched, so the controller is not one of the panels handled here and its window
        // has to come from another maker.
        return nullptr;
    }
};

// Registered by address in installPanelWindows, so it has to be an object that lasts as long as
// the program.
PanelWindowHooks panelWindows;

class FontPanelAccessoryWidgets final : public FontPanelAccessoryHooks {
public:
    std::unique_ptr<platform::FontPanelAccessory>
    makeFontPanelAccessory(VLDFontPanelAccy& accessory) override {
        // Each call builds a new widget for the given accessory and wraps it for the font panel.
        return std::make_unique<platform::qt::WidgetFontPanelAccessory>(
            new VLDFontPanelAccyWidget(accessory));
    }
};

FontPanelAccessoryWidgets fontPanelAccessories;

} // namespace

// Has to run before the first panel asks for its window, since makeWindow is reached only through
// the hooks added here.
void installPanelWindows() {
    installFontPanelAccessoryHooks(&fontPanelAccessories);
    // Asked before the tool palettes' maker.
    VLDToolPalettes::current().addWindowHooks(&panelWindows);
}
