/*
 * Lays out the transform sheet and carries numbers both ways between its rows and the
 * VLDTransformPanel it refers to as sheet. A change in a slider or field goes to that row's action
 * on the sheet, and controlsDidChange copies panelState back into the widgets. The writing flag is
 * up during that copy, so that values set by the code do not return as edits. Row order is shared
 * state: index i means the same part of the transform in specs, in rows and in the panel's state.
 */
#include "panels/ui/VLDTransformPanelWindow.h"

#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "panels/VLDPanel.h"
#include "panels/ui/VLDPanelWindow.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Sliders move in hundredths of what they show.
constexpr double kSteps = 100;

// A shown value of 1.25 is slider position 125. Rounding matters: 0.29 * 100 comes out just under
// 29 in binary, and a plain cast would give 28.
int position(double value) {
    return static_cast<int>(std::lround(value * kSteps));
}

QString localized(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// Null when the sheet has no host panel or the host's window is not a QWidget. The sheet is then
// built without a parent, and orderFront skips the placing.
QWidget* hostWindowOf(const VLDTransformPanel& sheet) {
    const VLDPanel* host = sheet.hostPanel();
    return host ? dynamic_cast<QWidget*>(host->window()) : nullptr;
}

} // namespace

VLDTransformPanelWindow::VLDTransformPanelWindow(VLDTransformPanel& owner)
    : QWidget(hostWindowOf(owner)), sheet(owner), title(new QLabel(localized("Shape Transform"), this)),
      cancel(new QPushButton(localized("Cancel"), this)), done(new QPushButton(localized("Done"), this)) {
    // A sheet: it belongs to the host's window and holds that window's input while it shows.
    setWindowFlags(Qt::Sheet | Qt::Dialog);
    // Blocks the host's window rather than the whole application. Qt ignores a change of modality
    // while a window is visible, so it is set here, before the first show.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(localized("Shape Transform"));
    setObjectName(QStringLiteral("VLDTransformPanel"));

    using State = VLDTransformPanelState;
    struct Spec {
        const char* label;
        std::function<void(VLDTransformPanel&, double)> action;
    };
    // The entries must stand in the order of the rows in VLDTransformPanelState, as
    // controlsDidChange fills them by the same index. Swapping two would put one part's value
    // beside another part's label and action.
    const std::array<Spec, State::kRowCount> specs = {{
        {"Along:", &VLDTransformPanel::alongTransformAction},
        {"Offset:", &VLDTransformPanel::offTransformAction},
        {"Rotation:", &VLDTransformPanel::rotateTransformAction},
        {"Size:", &VLDTransformPanel::scaleTransformAction},
        {"m11:", &VLDTransformPanel::m11TransformAction},
        {"m12:", &VLDTransformPanel::m12TransformAction},
        {"m21:", &VLDTransformPanel::m21TransformAction},
        {"m22:", &VLDTransformPanel::m22TransformAction},
    }};
    auto* form = new QFormLayout(this);
    form->addRow(title);
    for (int i = 0; i < State::kRowCount; ++i) {
        auto* line = new QHBoxLayout;
        Row& row = rows[i];
        row.slider = new QSlider(Qt::Horizontal, this);
        row.slider->setMinimumWidth(160);
        row.field = new QLineEdit(this);
        row.field->setFixedWidth(80);
        line->addWidget(row.slider, 1);
        line->addWidget(row.field);
        form->addRow(localized(specs[i].label), line);
        const auto action = specs[i].action;
        // A drag is applied once, on release, with the final position: 125 is sent as 1.25.
        connect(row.slider, &QSlider::sliderReleased, this,
                [this, slider = row.slider, action] { action(sheet, slider->value() / kSteps); });
        // Keys and the wheel move the slider without holding it down, so they are applied at once.
        // The isSliderDown test leaves drags to the release handler, and the writing test drops
        // changes made by controlsDidChange.
        connect(row.slider, &QSlider::valueChanged, this, [this, slider = row.slider, action](int value) {
            if (!writing && !slider->isSliderDown())
                action(sheet, value / kSteps);
        });
        // An empty field is refused: the row shows the kept value again.
        connectNumericField(
            row.field, this, [this] { return writing; },
            [this, action](double value) { action(sheet, value); }, [this] { controlsDidChange(); });
    }
    auto* tools = new QHBoxLayout;
    auto* flip = new QPushButton(localized("Flip"), this);
    auto* rescale = new QPushButton(localized("Rescale Sliders"), this);
    auto* clear = new QPushButton(localized("Clear"), this);
    tools->addWidget(flip);
    tools->addWidget(rescale);
    tools->addWidget(clear);
    form->addRow(tools);
    auto* ending = new QHBoxLayout;
    ending->addStretch(1);
    ending->addWidget(cancel);
    ending->addWidget(done);
    done->setDefault(true);
    form->addRow(ending);
    connect(flip, &QPushButton::clicked, this, [this] { sheet.flipTransformAction(); });
    connect(rescale, &QPushButton::clicked, this, [this] { sheet.rescaleSlidersTransformAction(); });
    connect(clear, &QPushButton::clicked, this, [this] { sheet.clearTransformAction(); });
    // No hide() follows in these handlers: they only call the sheet, and orderOut is what hides
    // this window.
    connect(cancel, &QPushButton::clicked, this, [this] { sheet.cancelTransformPanelAction(); });
    connect(done, &QPushButton::clicked, this, [this] { sheet.doneTransformPanelAction(); });
}

platform::Rect VLDTransformPanelWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

void VLDTransformPanelWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPaletteWindowWidget::setFrameOfWindow(*this, frame);
    if (display)
        repaint();
}

void VLDTransformPanelWindow::orderFront() {
    // The size has to be settled first, because the centring and clamping below use width() and
    // size().
    adjustSize();
    // Under the host's title bar, centred on it, as a sheet comes down, but never off the screen.
    if (const QWidget* host = parentWidget()) {
        // A host spanning x 100 to 899 has its centre at 499, so a sheet 300 wide starts at 499 -
        // 150 = 349.
        QRect placed(QPoint(host->geometry().center().x() - width() / 2, host->geometry().top()), size());
        if (const QScreen* screen = host->screen()) {
            const QRect room = screen->availableGeometry();
            // The bottom and right edges are pulled in first, the left and top last. A sheet
            // larger than the screen therefore keeps its top left corner in sight and runs over at
            // the right or bottom.
            placed.moveBottom(std::min(placed.bottom(), room.bottom()));
            placed.moveRight(std::min(placed.right(), room.right()));
            placed.moveTopLeft(
                QPoint(std::max(placed.left(), room.left()), std::max(placed.top(), room.top())));
        }
        move(placed.topLeft());
    }
    show();
    raise();
    activateWindow();
}

void VLDTransformPanelWindow::controlsDidChange() {
    // setRange and setValue both emit valueChanged. Even setRange can do so alone: a slider at 500
    // given a new maximum of 200 is cut to 200, which would be sent on as an edit without this
    // flag.
    writing = true;
    const VLDTransformPanelState& state = sheet.panelState();
    // An empty title leaves the label's present text standing, at first the one given in the
    // constructor.
    if (!state.title.empty())
        title->setText(QString::fromStdString(state.title));
    for (int i = 0; i < VLDTransformPanelState::kRowCount; ++i) {
        const VLDTransformPanelState::Row& shown = state.rows[i];
        // The range goes in before the value, since setValue clamps to the range in force and
        // would cut a value that only the new limits allow.
        rows[i].slider->setRange(position(shown.min), position(shown.max));
        rows[i].slider->setValue(position(shown.value));
        rows[i].slider->setEnabled(shown.enabled);
        rows[i].field->setEnabled(shown.enabled);
        rows[i].field->setText(QString::fromStdString(shown.text));
        rows[i].field->setModified(false);
    }
    writing = false;
}

// The isSheetOpen test keeps a close that arrives after the sheet has ended from running Done once
// more.
void VLDTransformPanelWindow::closeEvent(QCloseEvent* event) {
    // Closing the sheet by the window's own means keeps the edits, as Done does.
    if (sheet.isSheetOpen())
        sheet.doneTransformPanelAction();
    QWidget::closeEvent(event);
}
