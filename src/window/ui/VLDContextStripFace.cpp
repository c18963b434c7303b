/*
 * Turns the items of a touch bar model into tool buttons on a Qt toolbar. A timer polls the
 * drawing's selection: a changed selection or a dropped bar leads to a full rebuild, anything else
 * to a refresh of the widgets already there. Widgets are remembered with their item identifiers,
 * and their click handlers ask the model for the item again by that identifier, so no item pointer
 * is stored between events. State flows from model to widget in refresh, and from widget to model
 * through the items' press, pick and slide callbacks.
 */
#include "window/ui/VLDContextStripFace.h"

#include "canvas/VLDDocumentView.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/qt/ColorBridge.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <cmath>

using Kind = VLDTouchBarItem::Kind;

namespace {

// Sliders run over whole steps; the model's range is laid over them.
constexpr int kSliderSteps = 1000;
// The kind of item a widget was made for.
constexpr const char* kItemKindProperty = "itemKind";

QString qtText(const std::string& text) {
    return QString::fromStdString(text);
}

// The half-pixel offset centres the one-pixel pen on whole pixels, so the 21 by 13 outline exactly
// covers the edge of the 22 by 14 picture. A null colour leaves the frame empty; a disabled swatch
// is empty, gray and struck through.
QIcon swatch(const platform::Color* color, bool enabled) {
    QPixmap picture(22, 14);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(enabled ? Qt::black : Qt::gray, 1));
    painter.setBrush(color && enabled ? platform::qt::qColor(*color) : QColor(Qt::transparent));
    painter.drawRect(QRectF(0.5, 0.5, 21, 13));
    if (!enabled)
        painter.drawLine(QPointF(1, 13), QPointF(21, 1));
    return QIcon(picture);
}

// With a range of 0 to 50, the value 12.34 is 246.8 steps along and rounds to 247. An empty or
// reversed range gives 0 instead of dividing by zero.
int sliderStep(const VLDTouchBarItem& slider, double value) {
    const double span = slider.maxValue - slider.minValue;
    return span > 0 ? static_cast<int>(std::lround((value - slider.minValue) / span * kSliderSteps)) : 0;
}

// The inverse of sliderStep, exact only to one step: over 0 to 50, step 247 gives 12.35.
double sliderValue(const VLDTouchBarItem& slider, int step) {
    return slider.minValue + (slider.maxValue - slider.minValue) * step / kSliderSteps;
}

} // namespace

// The model is built from the parameter, not from windowController, because that member is
// declared after touchBar and is not yet bound at this point.
VLDContextStripFace::VLDContextStripFace(QToolBar* bar, VLDDocumentWindowController& controller)
    : QObject(bar), strip(bar),
      touchBar(&controller, controller.graphicDocument(), controller.documentView()),
      windowController(controller) {
    strip->setObjectName(QStringLiteral("ContextStrip"));
    strip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    strip->setFixedHeight(kStripHeight);
    // The handler only sets a flag, so the widgets are not torn down in the middle of a call from
    // the model; the next follow does the rebuild.
    touchBar.setBarDropped([this] { dropped = true; });
    timer.setInterval(kFollowIntervalMilliseconds);
    connect(&timer, &QTimer::timeout, this, [this] { follow(); });
    timer.start();
    // Fills the strip at once instead of leaving it empty until the first timer tick.
    rebuild();
}

VLDContextStripFace::~VLDContextStripFace() {
    touchBar.cleanControllerTriad();
}

// The selection is compared by address and order, so selecting the same graphics in another order
// also rebuilds. The addresses are never dereferenced, which is why graphics that are gone by now
// may still be listed in shownSelection.
void VLDContextStripFace::follow() {
    std::vector<const void*> selection;
    if (VLDDocumentView* view = windowController.documentView())
        for (const platform::Ref<VLDGraphic>& graphic : view->selectedGraphics())
            selection.push_back(graphic.get());
    if (dropped || selection != shownSelection)
        rebuild();
    else
        refresh();
}

void VLDContextStripFace::rebuild() {
    // Cleared before the bar is made, so a drop reported while building, or a changed kind found
    // by the closing refresh, still leads to another rebuild.
    dropped = false;
    shownSelection.clear();
    if (VLDDocumentView* view = windowController.documentView())
        for (const platform::Ref<VLDGraphic>& graphic : view->selectedGraphics())
            shownSelection.push_back(graphic.get());
    strip->clear();
    shown.clear();
    const std::optional<VLDTouchBarBar> bar = touchBar.vldMakeTouchBar();
    // Without a bar the strip stays empty; the selection is already recorded, so later ticks do
    // not try again until it changes or the bar is dropped.
    if (!bar)
        return;
    strip->setProperty("customizationIdentifier", qtText(bar->customizationIdentifier));
    for (const std::string& identifier : bar->defaultItems)
        addItem(identifier, false);
    // New widgets carry only their text so far; enabling, check marks and swatches come from here.
    refresh();
}

// A group has no widget of its own: it is flattened into a separator, a caption, its members and a
// closing separator. A group inside a group leaves out the leading separator. An identifier the
// model has no item for is skipped.
void VLDContextStripFace::addItem(const std::string& identifier, bool inGroup) {
    VLDTouchBarItem* item = touchBar.makeItemForIdentifier(identifier);
    if (!item)
        return;
    if (item->kind == Kind::group) {
        if (!inGroup)
            strip->addSeparator();
        auto* caption = new QLabel(qtText(item->label) + QStringLiteral(":"), strip);
        caption->setContentsMargins(6, 0, 2, 0);
        strip->addWidget(caption);
        // Copied, so the loop does not rely on the item staying unchanged while the recursion asks
        // the model for more items.
        const std::vector<std::string> members = item->members;
        for (const std::string& member : members)
            addItem(member, true);
        strip->addSeparator();
        return;
    }
    QWidget* widget = makeWidget(*item);
    widget->setObjectName(qtText(identifier));
    widget->setProperty(kItemKindProperty, static_cast<int>(item->kind));
    strip->addWidget(widget);
    shown.emplace_back(identifier, widget);
}

// Every kind gets a QToolButton, which refresh relies on; the kind decides what a click does. The
// item reference is used only during this call, and the handlers capture a copy of its identifier.
QWidget* VLDContextStripFace::makeWidget(VLDTouchBarItem& item) {
    auto* button = new QToolButton(strip);
    button->setText(qtText(item.label));
    button->setToolTip(qtText(item.label));
    const std::string identifier = item.identifier;
    switch (item.kind) {
    case Kind::toggle:
    case Kind::segmented:
        button->setCheckable(true);
        [[fallthrough]];
    case Kind::button:
        connect(button, &QToolButton::clicked, this, [this, identifier] {
            if (VLDTouchBarItem* pressed = touchBar.makeItemForIdentifier(identifier);
                pressed && pressed->press)
                pressed->press();
            // Qt has already flipped a checkable button by the time it reports the click; this
            // puts it back to what the model says.
            refresh();
        });
        break;
    case Kind::colorPicker:
        connect(button, &QToolButton::clicked, this, [this, identifier, button] {
            VLDTouchBarItem* picker = touchBar.makeItemForIdentifier(identifier);
            if (!picker)
                return;
            // An item that has no pick callback by now acts as a plain button, without a dialog.
            if (!picker->pick) {
                if (picker->press)
                    picker->press();
                return;
            }
            const QColor start = picker->color ? platform::qt::qColor(*picker->color) : QColor(Qt::black);
            const QColor chosen =
                QColorDialog::getColor(start, button, qtText(picker->label), QColorDialog::ShowAlphaChannel);
            // A cancelled dialog returns an invalid colour, and the model then keeps the one it
            // has.
            if (chosen.isValid())
                picker->pick(*platform::qt::colorFromQColor(chosen));
            refresh();
        });
        break;
    case Kind::popover: {
        // The popover: its slider and its Close button in a menu under the button.
        auto* menu = new QMenu(button);
        auto* action = new QWidgetAction(menu);
        auto* panel = new QWidget(menu);
        auto* row = new QHBoxLayout(panel);
        auto* close = new QToolButton(panel);
        auto* slider = new QSlider(Qt::Horizontal, panel);
        slider->setObjectName(qtText(identifier + ".slider"));
        slider->setRange(0, kSliderSteps);
        slider->setMinimumWidth(220);
        auto* shownValue = new QLabel(panel);
        shownValue->setMinimumWidth(60);
        // The order of members matters: the first is the Close button, the second the slider. A
        // list too short leaves the identifier empty.
        const std::string sliderIdentifier = item.members.size() > 1 ? item.members[1] : std::string();
        const std::string closeIdentifier = item.members.empty() ? std::string() : item.members[0];
        if (VLDTouchBarItem* closing = touchBar.makeItemForIdentifier(closeIdentifier))
            close->setText(qtText(closing->label));
        row->addWidget(close);
        row->addWidget(slider);
        row->addWidget(shownValue);
        action->setDefaultWidget(panel);
        menu->addAction(action);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        // The popover's own press runs before the slider's item is read, so the slider shows any
        // value that press has set.
        connect(menu, &QMenu::aboutToShow, this, [this, identifier, sliderIdentifier, slider, shownValue] {
            if (VLDTouchBarItem* opened = touchBar.makeItemForIdentifier(identifier); opened && opened->press)
                opened->press();
            if (VLDTouchBarItem* model = touchBar.makeItemForIdentifier(sliderIdentifier)) {
                // Without the blocker, placing the slider would send the rounded step back to the
                // model: 12.34 over 0 to 50 would become 12.35 just by opening the menu.
                const QSignalBlocker quiet(slider);
                slider->setValue(sliderStep(*model, model->value));
                shownValue->setText(QString::number(model->value, 'g', 4));
            }
        });
        connect(slider, &QSlider::valueChanged, this, [this, sliderIdentifier, shownValue](int step) {
            VLDTouchBarItem* model = touchBar.makeItemForIdentifier(sliderIdentifier);
            if (!model || !model->slide)
                return;
            const double value = sliderValue(*model, step);
            shownValue->setText(QString::number(value, 'g', 4));
            model->slide(value);
        });
        connect(close, &QToolButton::clicked, this, [this, closeIdentifier, menu] {
            if (VLDTouchBarItem* closing = touchBar.makeItemForIdentifier(closeIdentifier);
                closing && closing->press)
                closing->press();
            menu->close();
        });
        // Runs however the menu is closed, by its button or by a click elsewhere.
        connect(menu, &QMenu::aboutToHide, this, [this] { refresh(); });
        break;
    }
    // No click handler: addItem unfolds groups before coming here, and a popover builds its slider
    // itself.
    case Kind::group:
    case Kind::slider:
        break;
    }
    return button;
}

void VLDContextStripFace::refresh() {
    for (const auto& [identifier, widget] : shown) {
        // An item the model no longer supplies leaves its widget as it last looked.
        VLDTouchBarItem* item = touchBar.makeItemForIdentifier(identifier);
        auto* button = qobject_cast<QToolButton*>(widget);
        if (!item || !button)
            continue;
        // A colour item turns from a button into a picker when its line or fill is switched on elsewhere:
        // the strip is made again at the next look, not now, since a pressed button may still be calling.
        if (widget->property(kItemKindProperty).toInt() != static_cast<int>(item->kind))
            dropped = true;
        button->setEnabled(item->enabled);
        // A label that follows the state (the full-screen button's) is read again.
        if (const QString label = qtText(item->label); button->text() != label) {
            button->setText(label);
            button->setToolTip(label);
        }
        if (button->isCheckable()) {
            const QSignalBlocker quiet(button);
            button->setChecked(item->on);
        }
        // The stroke and fill items keep a swatch even while they are plain buttons; it is then
        // drawn struck through, since only a picker passes as enabled.
        if (item->kind == Kind::colorPicker || identifier == touchbar::kStrokeColor ||
            identifier == touchbar::kFillColor)
            button->setIcon(swatch(item->color.get(), item->enabled && item->kind == Kind::colorPicker));
    }
}
