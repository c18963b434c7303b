/*
 * Builds the controls for text box size, shadow and bubble supplement, and keeps them in step with
 * the drawer's tabs. The drawer is fetched through a function at each use, and callbacks send
 * typed text, slider positions or colors to the matching tab. reload copies the tabs' values into
 * the widgets and needs the three build methods to have run first. While it works, the reloading
 * flag stops the value signals it causes from being sent back as edits. Sliders and the dial hold
 * whole steps, so small helpers convert between these and the model's numbers.
 */
#include "window/ui/VLDGDetailsTextExtrasFace.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/view/ViewKeyboard.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTextBubbleTab.h"
#include "window/VLDGDetailsTextShadowTab.h"
#include "window/VLDGDetailsTextSizeTab.h"
#include "window/ui/VLDGDetailsFaceControls.h"

#include "platform/ColorPanel.h"
#include "platform/Menu.h"
#include "platform/qt/ColorBridge.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDial>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace face = gdetails_face;

namespace {

// A wrapping dial counts from its bottom; the drawer's dial from the top.
constexpr int kDialHalfTurn = 180;

// Half a turn is its own inverse, so the same function serves both directions: 90 gives 270, and
// 270 gives 90. Both 0 and 360 on the wrapping widget give 180. The value must not be below -180,
// or the remainder would be negative.
int dialOfWidget(int value) {
    return (value + kDialHalfTurn) % 360;
}

// Sliders move in this many steps over their range.
constexpr int kTextSliderSteps = 1000;

// Maps a value to a step from 0 to 1000. In a range of 0 to 10, a value of 2.5 gives step 250, and
// 12 is held to step 1000.
int textSliderStep(double value, const VLDDetailsSlider& range) {
    const double span = range.maximum - range.minimum;
    // An empty or reversed range has no usable span; returning here avoids dividing by zero.
    if (!(span > 0))
        return 0;
    return static_cast<int>(std::lround(std::clamp((value - range.minimum) / span, 0.0, 1.0) * kTextSliderSteps));
}

// The reverse of textSliderStep: in a range of -50 to 50, step 250 gives -25. A value between
// steps does not survive the round trip: 3.14159 in 0 to 10 is shown at step 314, which reads back
// as 3.14. The reloading flag keeps such rounding out of the model when a slider is merely
// refreshed.
double textSliderValue(int step, const VLDDetailsSlider& range) {
    return range.minimum + (range.maximum - range.minimum) * step / kTextSliderSteps;
}

} // namespace

VLDGDetailsTextExtrasFace::VLDGDetailsTextExtrasFace(std::function<VLDGDetailsDrawer&()> model, QObject* parent)
    : QObject(parent), drawer(std::move(model)) {}

// The modified flag separates typed text from an editingFinished that comes with nothing typed. It
// is cleared before the action, so Return followed by loss of focus makes one edit.
QLineEdit* VLDGDetailsTextExtrasFace::entryField(QWidget* owner, const char* name,
                                                 std::function<void(const VLDFieldEntry&)> action) {
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, action] {
        if (!reloading && edit->isModified()) {
            edit->setModified(false);
            action(VLDFieldEntry::typed(edit->text().toStdString()));
        }
    });
    return edit;
}

// The range is passed as a function and read when the knob moves, so a step is converted with the
// limits the tab has at that moment and not those from build time.
QSlider* VLDGDetailsTextExtrasFace::slider(QWidget* owner, const char* name, std::function<void(double)> action,
                                           std::function<const VLDDetailsSlider&()> range) {
    auto* made = new QSlider(Qt::Horizontal, owner);
    made->setObjectName(QString::fromLatin1(name));
    made->setRange(0, kTextSliderSteps);
    // One change when the knob is let go, and one for each click or key step.
    connect(made, &QSlider::sliderReleased, this,
            [made, action, range] { action(textSliderValue(made->value(), range())); });
    // During a drag isSliderDown is true, so the moves on the way are skipped and sliderReleased
    // sends the final value. Without the test each small move would be its own change.
    connect(made, &QSlider::valueChanged, this, [this, made, action, range](int step) {
        if (!reloading && !made->isSliderDown())
            action(textSliderValue(step, range()));
    });
    return made;
}

// A maximum of 20 lets the box take -20 to 200. Arrow steps change the shown number at once, but
// reach the action only when editing ends with Return or loss of focus.
QDoubleSpinBox* VLDGDetailsTextExtrasFace::numberField(QWidget* owner, const char* name, double maximum,
                                                       std::function<void(double)> action) {
    auto* field = new QDoubleSpinBox(owner);
    field->setObjectName(QString::fromLatin1(name));
    field->setDecimals(1);
    // Values below the range are held to it by the drawer; the box lets them through.
    field->setRange(-maximum, 10 * maximum);
    field->setKeyboardTracking(false);
    connect(field, &QDoubleSpinBox::editingFinished, this, [this, field, action] {
        if (!reloading)
            action(field->value());
    });
    return field;
}

QWidget* VLDGDetailsTextExtrasFace::buildBoxFields(QWidget* owner) {
    auto* box = new QWidget(owner);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // The callbacks copy this small function, which holds only the face pointer, so they stay
    // valid after the method returns and ask for the current drawer each time.
    const auto size = [this]() -> VLDGDetailsTextSizeTab& { return drawer().textSizeTab(); };
    xField = entryField(box, "TextXTextField", [size](const VLDFieldEntry& e) { size().textXTextFieldAction(e); });
    yField = entryField(box, "TextYTextField", [size](const VLDFieldEntry& e) { size().textYTextFieldAction(e); });
    widthField = entryField(box, "TextWidthTextField",
                            [size](const VLDFieldEntry& e) { size().textWidthTextFieldAction(e); });
    heightField = entryField(box, "TextHeightTextField",
                             [size](const VLDFieldEntry& e) { size().textHeightTextFieldAction(e); });
    stretchWidthField = entryField(box, "TextStretchWidthTextField",
                                   [size](const VLDFieldEntry& e) { size().textStretchWidthAction(e); });
    stretchHeightField = entryField(box, "TextStretchHeightTextField",
                                    [size](const VLDFieldEntry& e) { size().textStretchHeightAction(e); });
    // The slider and the field above share one tab action. The field passes its text through
    // typed, while the slider already has a number and passes it through recorded. The height pair
    // works the same way.
    stretchWidthSlider = slider(
        box, "TextStretchWidthSlider",
        [size](double v) { size().textStretchWidthAction(VLDFieldEntry::recorded(v)); },
        [size]() -> const VLDDetailsSlider& { return size().textStretchWidthSlider(); });
    stretchHeightSlider = slider(
        box, "TextStretchHeightSlider",
        [size](double v) { size().textStretchHeightAction(VLDFieldEntry::recorded(v)); },
        [size]() -> const VLDDetailsSlider& { return size().textStretchHeightSlider(); });
    // The four plain fields take rows 0 to 3. Stretch Width then has its field on row 4 and its
    // slider on 5, and Stretch Height has 6 and 7.
    int row = 0;
    for (auto [label, field] : {std::pair{"X", xField}, std::pair{"Y", yField}, std::pair{"Width", widthField},
                                std::pair{"Height", heightField}}) {
        grid->addWidget(new QLabel(face::localized(label), box), row, 0);
        grid->addWidget(field, row++, 1, 1, 2);
    }
    // Each stretch field with its slider on the row below, as the expansion and obliqueness have.
    for (auto [label, field, bar] : {std::tuple{"Stretch Width", stretchWidthField, stretchWidthSlider},
                                     std::tuple{"Stretch Height", stretchHeightField, stretchHeightSlider}}) {
        grid->addWidget(new QLabel(face::localized(label), box), row, 0);
        grid->addWidget(field, row++, 1, 1, 2);
        grid->addWidget(bar, row++, 0, 1, 3);
    }
    return box;
}

QWidget* VLDGDetailsTextExtrasFace::buildShadowFields(QWidget* owner) {
    auto* box = new QWidget(owner);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto shadow = [this]() -> VLDGDetailsTextShadowTab& { return drawer().textShadowTab(); };
    // Made here and not by entryField because the angle action takes the plain text, not a
    // VLDFieldEntry.
    shadowAngleField = new QLineEdit(box);
    shadowAngleField->setObjectName(QStringLiteral("TextShadowAngleTextField"));
    shadowAngleField->setAlignment(Qt::AlignCenter);
    connect(shadowAngleField, &QLineEdit::editingFinished, this, [this, shadow] {
        if (!reloading && shadowAngleField->isModified()) {
            shadowAngleField->setModified(false);
            shadow().textShadowAngleAction(shadowAngleField->text().toStdString());
        }
    });
    shadowDial = new QDial(box);
    shadowDial->setObjectName(QStringLiteral("TextShadowAngleSlider"));
    shadowDial->setRange(0, 360);
    // With wrapping, 0 and 360 are the same point, so the knob can be turned past the bottom
    // without a stop.
    shadowDial->setWrapping(true);
    shadowDial->setFixedSize(44, 44);
    connect(shadowDial, &QDial::sliderReleased, this,
            [this, shadow] { shadow().textShadowAngleDialAction(dialOfWidget(shadowDial->value())); });
    // Covers clicks and key steps; a drag is left to sliderReleased above, so it makes one change.
    connect(shadowDial, &QDial::valueChanged, this, [this, shadow](int value) {
        if (!reloading && !shadowDial->isSliderDown())
            shadow().textShadowAngleDialAction(dialOfWidget(value));
    });
    shadowWell = new QPushButton(box);
    shadowWell->setObjectName(QStringLiteral("TextShadowColorWell"));
    shadowWell->setFixedHeight(20);
    shadowWell->setCheckable(true);
    // With a shared color panel, the click activates the drawer's well and later picks arrive
    // through the panel's action. With no panel, a modal dialog asks for one color and sends it
    // straight to the shadow tab.
    connect(shadowWell, &QPushButton::clicked, this, [this, shadow] {
        if (platform::ColorPanel* panel = platform::ColorPanel::sharedColorPanel()) {
            drawer().activateColorWell(
                shadow().shownColorWell(VLDGDetailsTextShadowTab::kTextShadowColorWell));
            panel->setColor(shadow().shownControls().well.color);
            // The panel outlives the face: picks reach the drawer only while the face is there.
            const QPointer<VLDGDetailsTextExtrasFace> face(this);
            panel->setAction([face](platform::ColorPanel& picked) {
                // The controller is looked up at each pick, and a face that has gone gives null.
                // The active well gets the color first; if it does not take it, the color goes to
                // the document view.
                VLDDocumentWindowController* controller = face ? face->drawer().graphicController() : nullptr;
                if (controller && !controller->takeColorForActiveWell(picked.color()))
                    if (VLDDocumentView* view = controller->documentView())
                        view->keyboard().changeColor(picked.color());
            });
            panel->orderFront();
            // The click has already flipped the checkable button, so reload sets its checked state
            // back from the well's active flag. Passing true affects only the bubble row's
            // visibility.
            reload(true);
            return;
        }
        const auto& current = shadow().shownControls().well.color;
        const QColor chosen = QColorDialog::getColor(current ? platform::qt::qColor(*current) : QColor(Qt::black),
                                                     shadowWell,
                                                     face::localized("Color"), QColorDialog::ShowAlphaChannel);
        // A cancelled dialog returns an invalid color, which leaves the shadow as it was.
        if (chosen.isValid())
            shadow().textShadowColorAction(platform::qt::colorFromQColor(chosen));
    });
    shadowOffsetField = numberField(box, "TextShadowOffsetTextField", VLDGDetailsTextShadowTab::kOffsetMaximum,
                                    [shadow](double v) { shadow().textShadowOffsetAction(v); });
    shadowBlurField = numberField(box, "TextShadowBlurTextField", VLDGDetailsTextShadowTab::kBlurMaximum,
                                  [shadow](double v) { shadow().textShadowBlurAction(v); });
    // Shares its action with the offset field, so both lead to the same tab value; the blur pair
    // does the same.
    shadowOffsetSlider = slider(
        box, "TextShadowOffsetSlider", [shadow](double v) { shadow().textShadowOffsetAction(v); },
        [shadow]() -> const VLDDetailsSlider& { return shadow().shownControls().offsetSlider; });
    shadowBlurSlider = slider(
        box, "TextShadowBlurSlider", [shadow](double v) { shadow().textShadowBlurAction(v); },
        [shadow]() -> const VLDDetailsSlider& { return shadow().shownControls().blurSlider; });
    grid->addWidget(new QLabel(face::localized("Angle"), box), 0, 0);
    grid->addWidget(shadowAngleField, 0, 1);
    grid->addWidget(shadowDial, 0, 2);
    grid->addWidget(shadowWell, 0, 3);
    grid->addWidget(new QLabel(face::localized("Offset"), box), 1, 0);
    grid->addWidget(shadowOffsetField, 1, 1);
    grid->addWidget(shadowOffsetSlider, 1, 2, 1, 2);
    grid->addWidget(new QLabel(face::localized("Blur"), box), 2, 0);
    grid->addWidget(shadowBlurField, 2, 1);
    grid->addWidget(shadowBlurSlider, 2, 2, 1, 2);
    return box;
}

QWidget* VLDGDetailsTextExtrasFace::buildBubbleSupplement(QWidget* owner) {
    // Kept as a member because reload shows or hides the popup and its field together through this
    // parent.
    bubbleRow = new QWidget(owner);
    auto* row = new QHBoxLayout(bubbleRow);
    row->setContentsMargins(0, 0, 0, 0);
    const auto bubble = [this]() -> VLDGDetailsTextBubbleTab& { return drawer().textBubbleTab(); };
    bubblePopup = new QComboBox(bubbleRow);
    bubblePopup->setObjectName(QStringLiteral("TxtSupplimentPopupButton"));
    connect(bubblePopup, &QComboBox::activated, this, [this, bubble](int index) {
        // The popup position is only used to find the menu item; the tab is given the item's tag,
        // so the order of the items may differ from the parameter numbers.
        const platform::MenuItem* item = bubble().txtSupplimentPopupButton().itemAtIndex(static_cast<std::size_t>(index));
        if (!reloading && item)
            bubble().selectParameter(static_cast<std::int32_t>(item->tag()));
    });
    bubbleField = entryField(bubbleRow, "TxtSupplimentTextField",
                             [bubble](const VLDFieldEntry& e) { bubble().txtSupplimentValueAction(e); });
    row->addWidget(bubblePopup);
    row->addWidget(bubbleField);
    return bubbleRow;
}

// hasText affects only the bubble row; the other controls are filled in either case.
void VLDGDetailsTextExtrasFace::reload(bool hasText) {
    VLDGDetailsDrawer& model = drawer();
    reloading = true;
    const VLDGDetailsTextSizeTab& size = model.textSizeTab();
    face::showField(xField, size.textXTextField());
    face::showField(yField, size.textYTextField());
    face::showField(widthField, size.textWidthTextField());
    face::showField(heightField, size.textHeightTextField());
    face::showField(stretchWidthField, size.textStretchWidthTextField());
    face::showField(stretchHeightField, size.textStretchHeightTextField());
    for (auto [widget, range] : {std::pair{stretchWidthSlider, &size.textStretchWidthSlider()},
                                 std::pair{stretchHeightSlider, &size.textStretchHeightSlider()}}) {
        widget->setEnabled(range->enabled);
        // Raises valueChanged if the step differs, which the slider callback drops while reloading
        // is set.
        widget->setValue(textSliderStep(range->value, *range));
    }

    const VLDTextShadowControls& shadow = model.textShadowTab().shownControls();
    face::showField(shadowAngleField, *shadow.angle);
    shadowDial->setEnabled(shadow.dial.enabled);
    // Rounded to a whole degree, then turned by half a circle: a model angle of 0 puts the widget
    // at 180, which is its top.
    shadowDial->setValue(dialOfWidget(static_cast<int>(std::lround(shadow.dial.value))));
    shadowWell->setEnabled(shadow.well.enabled);
    shadowWell->setToolTip(face::qString(shadow.well.toolTip));
    shadowWell->setChecked(shadow.well.active);
    // A well with no color is painted black, the same color the dialog starts from.
    const QColor color = shadow.well.color ? platform::qt::qColor(*shadow.well.color) : QColor(Qt::black);
    // name() gives red, green and blue without alpha, so a half transparent color is painted as if
    // it were opaque.
    shadowWell->setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
    for (auto [field, value, bar, range] :
         {std::tuple{shadowOffsetField, shadow.offset.get(), shadowOffsetSlider, &shadow.offsetSlider},
          std::tuple{shadowBlurField, shadow.blur.get(), shadowBlurSlider, &shadow.blurSlider}}) {
        // The box rounds to one decimal, so 2.34 is shown as 2.3.
        field->setValue(value->doubleValue());
        field->setEnabled(value->isEnabled());
        bar->setEnabled(range->enabled);
        bar->setValue(textSliderStep(range->value, *range));
    }

    const VLDGDetailsTextBubbleTab& bubble = model.textBubbleTab();
    // The row needs both text and a bubble that has a supplement. Its contents are filled below
    // even when it is hidden.
    bubbleRow->setVisible(hasText && !bubble.supplementHidden());
    face::showPopup(bubblePopup, bubble.txtSupplimentPopupButton());
    face::showField(bubbleField, bubble.txtSupplimentTextField());
    // Must be reached on each path through reload: if the flag stayed set, later typing and
    // choices would be ignored.
    reloading = false;
}
