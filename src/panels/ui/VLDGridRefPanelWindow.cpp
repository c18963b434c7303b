/*
 * Shows the grid reference as a clickable picture, a pop-up of named positions and two
 * percentages, each with a slider and a field. User input goes to the panel's actions, or for
 * clicks straight to the picker view, which also computes the layout that is painted.
 * showPanelState then writes the panel's state back into the controls. Those writes raise the same
 * signals as the user's edits, so the handlers do nothing while writing() is true.
 */
#include "panels/ui/VLDGridRefPanelWindow.h"

#include "platform/BezierPath.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>

#include <QSlider>
#include <cmath>

namespace {

// Replays the platform path element by element into a Qt path. Moves and lines use p[0]; a curve
// uses all three points, the two control points first and the end point last, which is the order
// cubicTo takes; closing uses none. A path without elements gives an empty result.
QPainterPath painterPath(const platform::BezierPath& path) {
    QPainterPath drawn;
    for (int i = 0; i < path.elementCount(); ++i) {
        platform::Point p[3];
        switch (path.elementAt(i, p)) {
        case platform::PathElement::moveTo:
            drawn.moveTo(p[0].x, p[0].y);
            break;
        case platform::PathElement::lineTo:
            drawn.lineTo(p[0].x, p[0].y);
            break;
        case platform::PathElement::curveTo:
            drawn.cubicTo(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            break;
        case platform::PathElement::closePath:
            drawn.closeSubpath();
            break;
        }
    }
    return drawn;
}

} // namespace

// Paints what the picker computed and passes clicks to it.
class VLDGridRefPickerWidget : public QWidget {
public:
    static constexpr QSize kPickerSize{146, 106};
    // Drawn in place of button images: a dot of this size.
    static constexpr double kButtonSize = 8;

    // Keeps a reference to the picker view without owning it, so the view has to outlive this
    // widget.
    VLDGridRefPickerWidget(VLDGridRefView& picker, QWidget* parent) : QWidget(parent), picker(picker) {
        setFixedSize(kPickerSize);
        setCursor(Qt::CrossCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The layout is asked for at each paint, so a repaint is enough to show a change in the
        // picker. What is drawn later covers what came before: background, ticks, frames, outline,
        // buttons, marker.
        const VLDGridRefView::Layout& layout = picker.layoutWithButtonSize({kButtonSize, kButtonSize});
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double half = VLDGridRefView::kBorderWidth / 2;
        // A pen's stroke is centred on the rectangle's edge. Without the inset of half the border
        // width, the outer half of the border would fall outside the widget and be clipped.
        const QRectF background = QRectF(rect()).adjusted(half, half, -half, -half);
        painter.setPen(QPen(QColor(88, 88, 88), VLDGridRefView::kBorderWidth));
        painter.setBrush(QColor(245, 245, 245));
        painter.drawRect(background);

        painter.setPen(QPen(QColor(100, 200, 140, 204), 1));
        const double arm = VLDGridRefView::kTickLength;
        for (int column = 0; column < VLDGridRefView::kTicksAcross; ++column)
            for (int row = 0; row < VLDGridRefView::kTicksDown; ++row) {
                // Column 0, row 0 lies on firstTick itself; column 2, row 1 lies two tick spaces
                // to the right of it and one down.
                const QPointF p(layout.firstTick.x + column * VLDGridRefView::kTickSpace,
                                layout.firstTick.y + row * VLDGridRefView::kTickSpace);
                painter.drawLine(p - QPointF(arm, 0), p + QPointF(arm, 0));
                painter.drawLine(p - QPointF(0, arm), p + QPointF(0, arm));
            }
        const auto qrect = [](const platform::Rect& r) {
            return QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height);
        };
        // Without this the background's brush would still be set, and the button frame would be
        // filled and hide the ticks inside it. The outline below relies on it too.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(180, 50, 50), 1));
        painter.drawRect(qrect(layout.buttonFrame));
        // An alpha of 178 out of 255 is about 70 % opaque, so the ticks still show through.
        painter.fillRect(qrect(layout.frame), QColor(50, 50, 50, 178));
        if (layout.outline) {
            painter.setPen(QPen(QColor(120, 200, 120), 1));
            painter.drawPath(painterPath(*layout.outline));
        }
        // Dots are filled shapes; the pen left from the frame or outline would otherwise draw a
        // ring around them.
        painter.setPen(Qt::NoPen);
        painter.setBrush(layout.buttonsEnabled ? QColor(220, 220, 220) : QColor(120, 120, 120));
        for (const platform::Point& centre : layout.buttonCenters)
            painter.drawEllipse(QPointF(centre.x, centre.y), kButtonSize / 2, kButtonSize / 2);
        if (layout.marker) {
            painter.setBrush(QColor(230, 60, 60));
            painter.drawEllipse(QPointF(layout.snapPosition.x, layout.snapPosition.y), kButtonSize / 2,
                                kButtonSize / 2);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPointF p = event->position();
        // The event's position is in the widget's own coordinates, the same ones paintEvent draws
        // the layout in, so it needs no conversion.
        picker.mouseDown({p.x(), p.y()});
        update();
    }

private:
    VLDGridRefView& picker;
};

VLDGridRefPanelWindow::VLDGridRefPanelWindow(VLDGridRefPanel& owner)
    : VLDPanelWindow(owner), panel(owner),
      pickerWidget(new VLDGridRefPickerWidget(owner.gridRefView(), this)), positions(new QComboBox(this)),
      acrossSlider(new QSlider(Qt::Horizontal, this)), acrossField(numberField(0, 100, 1)),
      downSlider(new QSlider(Qt::Horizontal, this)), downField(numberField(0, 100, 1)) {
    for (const std::string& name : VLDGridRef::gridRefPositions())
        positions->addItem(QString::fromStdString(name));
    auto* form = new QFormLayout(this);
    form->addRow(pickerWidget);
    form->addRow(localized("Position:"), positions);
    form->addRow(localized("Across:"), acrossSlider);
    form->addRow(QString(), acrossField);
    form->addRow(localized("Down:"), downSlider);
    form->addRow(QString(), downField);
    // A new QSlider ends at 99, so without this range 100 percent could not be reached.
    for (QSlider* slider : {acrossSlider, downSlider})
        slider->setRange(0, 100);
    for (QDoubleSpinBox* field : {acrossField, downField})
        field->setSuffix(QStringLiteral(" %"));

    connect(positions, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.gridRefPositionAction(title.toStdString());
    });
    // Acts on each change of value, during a drag as well. The writing() test also protects the
    // fraction: for a state of 33.4 the refresh moves the slider to 33, and sending that back
    // would replace 33.4 with 33.
    connect(acrossSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!writing())
            panel.xGridRefPercentAction(value);
    });
    connect(downSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!writing())
            panel.yGridRefPercentAction(value);
    });
    connect(acrossField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.xGridRefPercentAction(value);
    });
    connect(downField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.yGridRefPercentAction(value);
    });
}

// Defined here and not in the header, where the widget's class is just declared: the conversion to
// QWidget needs its full definition.
QWidget* VLDGridRefPanelWindow::picker() const {
    return pickerWidget;
}

void VLDGridRefPanelWindow::showPanelState() {
    const VLDGridRefPanelState& state = panel.panelState();
    positions->setCurrentText(QString::fromStdString(state.positionName));
    for (const char* pathPosition : {"First Point", "Last Point"}) {
        const int index = positions->findText(localized(pathPosition));
        if (auto* model = qobject_cast<QStandardItemModel*>(positions->model()); model && index >= 0)
            model->item(index)->setEnabled(state.pathPositionsEnabled);
    }
    // Rounded to the nearest whole percent for the sliders, while the fields below get the
    // unrounded value.
    acrossSlider->setValue(static_cast<int>(std::lround(state.acrossPercent)));
    downSlider->setValue(static_cast<int>(std::lround(state.downPercent)));
    acrossField->setValue(state.acrossPercent);
    downField->setValue(state.downPercent);
    // The position pop-up and the picker are left out, so they stay usable when the point cannot
    // be edited.
    for (QWidget* control : std::initializer_list<QWidget*>{acrossSlider, acrossField, downSlider, downField})
        control->setEnabled(state.pointEnabled);
    pickerWidget->update();
}
