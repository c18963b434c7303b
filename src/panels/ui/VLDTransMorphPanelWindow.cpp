/*
 * Builds the transform panel's tool window and keeps its Qt widgets in step with the panel object.
 * The constructor stores the widgets in one array indexed by layout control, so the same index
 * serves to find a widget, to write it and to place it. Edits travel from a widget's signal to a
 * panel action, and state travels back through controlsDidChange, which copies settings and field
 * texts into the widgets and then lays them out. The writing flag keeps these two directions
 * apart. The constructor neither fills nor places the controls, so controlsDidChange has to run
 * before the window shows anything useful.
 */
#include "panels/ui/VLDTransMorphPanelWindow.h"

#include "attributes/VLDTransMorphMethod.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDTransMorphLockView.h"
#include "panels/VLDTransMorphPanel.h"
#include "tools/VLDWindowController.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include "platform/qt/ViewHost.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using Layout = VLDTransMorphLayout;

namespace {

// fromStdString reads the bytes as UTF-8, which matters for titles outside ASCII such as the angle
// field's degree sign.
QString morphWindowText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

// The widgets made here get this window as parent, so Qt deletes them with it and the array can
// hold plain pointers. The panel is kept by reference and has to stay alive as long as the
// handlers can fire.
VLDTransMorphPanelWindow::VLDTransMorphPanelWindow(VLDTransMorphPanel& owner) : panel(owner) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(QString::fromStdString(owner.panelName()));
    setObjectName(QStringLiteral("VLDTransMorphPanel"));

    makeDisclosure(Layout::kScaleDisclosure, &VLDTransMorphPanel::scaleDisclosureAction);
    makeCheckBox(Layout::kScaleCheckbox, "Scale", &VLDTransMorphPanel::scaleMorphCheckBoxAction);
    makeField(Layout::kXScaleField, Layout::kXScaleLabel, "X:", &VLDTransMorphPanel::xScalingMorphAction);
    makeField(Layout::kYScaleField, Layout::kYScaleLabel, "Y:", &VLDTransMorphPanel::yScalingMorphAction);
    // The padlock is a platform view that the panel supplies, not a Qt widget, so a host widget
    // wraps it. The host goes into the array too, which lets placeControls position it like its
    // neighbours.
    lockViewHost = new platform::qt::ViewHost(
        platform::Ref<platform::View>::retaining(&owner.transMorphLockView()), this);
    controls[Layout::kLockView] = lockViewHost;
    makeDisclosure(Layout::kAugmentationDisclosure, &VLDTransMorphPanel::augmentationDisclosureAction);
    controls[Layout::kAugmentationLabel] = new QLabel(morphWindowText("Augmentations"), this);
    makeCheckBox(Layout::kLineWidthsCheckbox, "Line Widths",
                 &VLDTransMorphPanel::scaleLineWidthsCheckBoxAction);
    makeCheckBox(Layout::kDashesCheckbox, "Dashes", &VLDTransMorphPanel::scaleDashesCheckBoxAction);
    makeCheckBox(Layout::kArrowsCheckbox, "Arrows", &VLDTransMorphPanel::scaleArrowsCheckBoxAction);
    makeDisclosure(Layout::kRotateDisclosure, &VLDTransMorphPanel::rotateDisclosureAction);
    makeCheckBox(Layout::kRotateCheckbox, "Rotate", &VLDTransMorphPanel::rotateMorphCheckboxAction);
    makeField(Layout::kAngleField, Layout::kAngleLabel, "°:", &VLDTransMorphPanel::rotateAngleTextAction);
    makeDisclosure(Layout::kTranslateDisclosure, &VLDTransMorphPanel::translateDisclosureAction);
    makeCheckBox(Layout::kTranslateCheckbox, "Translate", &VLDTransMorphPanel::translateMorphCheckboxAction);
    makeField(Layout::kXTranslateField, Layout::kXTranslateLabel,
              "X:", &VLDTransMorphPanel::xTranslateMorphAction);
    makeField(Layout::kYTranslateField, Layout::kYTranslateLabel,
              "Y:", &VLDTransMorphPanel::yTranslateMorphAction);
    makeDisclosure(Layout::kTextScalingDisclosure, &VLDTransMorphPanel::textScalingDisclosureAction);
    controls[Layout::kTextScalingLabel] = new QLabel(morphWindowText("Text Scaling"), this);
    makeCheckBox(Layout::kTextCheckbox, "", &VLDTransMorphPanel::scaleTextTransformCheckboxAction);
    makeCheckBox(Layout::kAnnotationCheckbox, "", &VLDTransMorphPanel::scaleAnnotateCheckboxAction);

    // controlsDidChange selects by index, so the method number in the settings has to be the
    // name's position in this list.
    textMethod = new QComboBox(this);
    for (const std::string& name : VLDTransMorphMethod::namesTextMorphMethod())
        textMethod->addItem(QString::fromStdString(name));
    controls[Layout::kTextMethodPopup] = textMethod;
    // textActivated reports a choice made by the user and stays silent when setCurrentIndex moves
    // the selection.
    connect(textMethod, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing)
            panel.scaleTextMethodPopupAction(title.toStdString());
    });
    annotationMethod = new QComboBox(this);
    for (const std::string& name : VLDTransMorphMethod::namesAnnotationMorphMethod())
        annotationMethod->addItem(QString::fromStdString(name));
    controls[Layout::kAnnotationPopup] = annotationMethod;
    connect(annotationMethod, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing)
            panel.scaleAnnotatePopupAction(title.toStdString());
    });

    apply = new QPushButton(morphWindowText("Apply"), this);
    apply->setDefault(true);
    controls[Layout::kApplyButton] = apply;
    connect(apply, &QPushButton::clicked, this, [this] { panel.applyAction(); });
}

QToolButton* VLDTransMorphPanelWindow::makeDisclosure(Layout::Control control,
                                                      void (VLDTransMorphPanel::*action)()) {
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    // A click flips the checked state at once, but the arrow changes in controlsDidChange, so it
    // follows the panel's setting and not the click itself.
    button->setCheckable(true);
    button->setArrowType(Qt::RightArrow);
    controls[control] = button;
    // clicked is used instead of toggled because setChecked emits toggled; a refresh from the
    // settings would otherwise come back as a user action.
    connect(button, &QToolButton::clicked, this, [this, action] {
        if (!writing)
            (panel.*action)();
    });
    return button;
}

QCheckBox* VLDTransMorphPanelWindow::makeCheckBox(Layout::Control control, const char* title,
                                                  void (VLDTransMorphPanel::*action)()) {
    // An empty title skips the localization lookup and gives an unlabelled box, as for the text
    // and annotation boxes.
    auto* box = new QCheckBox(*title ? morphWindowText(title) : QString(), this);
    controls[control] = box;
    // The action takes no argument, so the new check state is not passed along with the call.
    connect(box, &QCheckBox::clicked, this, [this, action] {
        if (!writing)
            (panel.*action)();
    });
    return box;
}

QLineEdit* VLDTransMorphPanelWindow::makeField(Layout::Control field, Layout::Control label,
                                               const char* title,
                                               void (VLDTransMorphPanel::*action)(std::string_view)) {
    auto* edit = new QLineEdit(this);
    controls[field] = edit;
    controls[label] = new QLabel(morphWindowText(title), this);
    // Only finished entries reach the panel.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, action] {
        // The string is a temporary that lives until the action returns, so an action that keeps
        // the text has to copy it. The flag test matters here: disabling a field that has the
        // focus takes the focus away, and that emits editingFinished in the middle of a refresh.
        if (!writing)
            (panel.*action)(edit->text().toStdString());
    });
    return edit;
}

// The cast gives null when the slot is empty or holds another kind of widget. controlsDidChange
// uses the result without a test, so its table must name real disclosure controls; the same goes
// for checkBox and field below.
QToolButton* VLDTransMorphPanelWindow::disclosure(Layout::Control control) const {
    return dynamic_cast<QToolButton*>(controls[control]);
}

QCheckBox* VLDTransMorphPanelWindow::checkBox(Layout::Control control) const {
    return dynamic_cast<QCheckBox*>(controls[control]);
}

QLineEdit* VLDTransMorphPanelWindow::field(Layout::Control control) const {
    return dynamic_cast<QLineEdit*>(controls[control]);
}

platform::Rect VLDTransMorphPanelWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

// repaint draws at once, where update would wait for the event loop.
void VLDTransMorphPanelWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPaletteWindowWidget::setFrameOfWindow(*this, frame);
    if (display)
        repaint();
}

// The panel is synced before show, so the window does not first appear with old values.
void VLDTransMorphPanelWindow::orderFront() {
    panel.syncPanel();
    show();
    raise();
}

// Copies both the text and the enabled state from the panel's own field object. The control must
// name a slot filled by makeField, or the lookup yields null.
void VLDTransMorphPanelWindow::writeField(Layout::Control control, const platform::TextField& value) {
    QLineEdit* edit = field(control);
    edit->setText(QString::fromStdString(value.stringValue()));
    edit->setEnabled(value.isEnabled());
}

void VLDTransMorphPanelWindow::placeControls() {
    // The layout measures from the frame's top edge, the title bar included.
    const double titleBar = VLDWindowController::kTitleBarHeight;
    const Layout& layout = panel.layout();
    for (std::size_t i = 0; i < Layout::kControlCount; ++i) {
        // Qt child coordinates start below the title bar, so its height is subtracted. With a
        // title bar of 20, a control whose top is 50.5 lands at y 30, since the cast drops the
        // fraction.
        const Layout::Frame& placed = layout.frame(static_cast<Layout::Control>(i));
        if (QWidget* widget = controls[i])
            widget->setGeometry(static_cast<int>(placed.x), static_cast<int>(placed.top - titleBar),
                                static_cast<int>(placed.width), static_cast<int>(placed.height));
    }
    // The top edge stays; the window grows or shrinks at its bottom, and only the panel resizes it.
    setMinimumSize(0, 0);
    // The setFixedSize of the previous call pinned both limits to the old size. Without opening
    // them first, the new frame would be clamped to that size and the window could not follow a
    // section being opened or closed.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    VLDPaletteWindowWidget::setFrameOfWindow(*this, panel.laidOutWindowFrame());
    setFixedSize(geometry().size());
    // Nothing here writes the padlock's state, so a repaint is what lets it show the current one.
    lockViewHost->update();
}

void VLDTransMorphPanelWindow::controlsDidChange() {
    // The flag stays set until the last line. An early return added in between would have to clear
    // it, or later user edits would be ignored.
    writing = true;
    const VLDTransMorphMethod& settings = panel.panelTarget();
    const std::pair<Layout::Control, bool> disclosures[] = {
        {Layout::kScaleDisclosure, settings.scaleDisclosed()},
        {Layout::kAugmentationDisclosure, settings.augmentationDisclosed()},
        {Layout::kRotateDisclosure, settings.rotateDisclosed()},
        {Layout::kTranslateDisclosure, settings.translateDisclosed()},
        {Layout::kTextScalingDisclosure, settings.textScalingDisclosed()},
    };
    for (const auto& [control, open] : disclosures) {
        disclosure(control)->setChecked(open);
        disclosure(control)->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    }
    const std::pair<Layout::Control, bool> boxes[] = {
        {Layout::kScaleCheckbox, settings.scaleMorphMethod()},
        {Layout::kLineWidthsCheckbox, settings.scaleLineWidthMorphMethod()},
        {Layout::kDashesCheckbox, settings.scaleDashesMorphMethod()},
        {Layout::kArrowsCheckbox, settings.scaleArrowsMorphMethod()},
        {Layout::kRotateCheckbox, settings.rotateMorphMethod()},
        {Layout::kTranslateCheckbox, settings.translateMorphMethod()},
        {Layout::kTextCheckbox, settings.scaleTextMorphMethod()},
        {Layout::kAnnotationCheckbox, settings.scaleAnnotationMorphMethod()},
    };
    for (const auto& [control, on] : boxes)
        checkBox(control)->setChecked(on);
    // The index counts from zero: a method of 1 shows the second name added in the constructor.
    textMethod->setCurrentIndex(settings.textMorphMethod());
    annotationMethod->setCurrentIndex(settings.annotationMorphMethod());
    writeField(Layout::kXScaleField, panel.xScalingText());
    writeField(Layout::kYScaleField, panel.yScalingText());
    writeField(Layout::kXTranslateField, panel.xTranslateText());
    writeField(Layout::kYTranslateField, panel.yTranslateText());
    writeField(Layout::kAngleField, panel.rotateDegreesText());
    apply->setEnabled(panel.applyButtonEnabled());
    placeControls();
    writing = false;
}

// The panel hears of the closing before Qt hides the window. orderOut goes through hide, which
// sends no close event, so it does not reach this notice.
void VLDTransMorphPanelWindow::closeEvent(QCloseEvent* event) {
    panel.windowWillClose();
    QWidget::closeEvent(event);
}
