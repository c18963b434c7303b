/*
 * Builds the page setup window, turns edits into the panel's actions and shows the panel's state.
 * Controls are made in the constructor, arranged by buildControls and wired by connectControls.
 * showPanelState writes every value back with syncing set, so that the signals this raises are not
 * taken for edits. The page preview is a platform view inside a Qt host widget.
 */
#include "panels/ui/VLDPInfoPanelWindow.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDPageView.h"

#include "platform/Color.h"
#include "platform/qt/ViewHost.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Room for typed lengths and scales out of range, which the panel's rules replace; the spin boxes must
// not clamp them first.
constexpr double kEntryLimit = 1e6;
constexpr int kPreviewWidth = 280;
constexpr int kPreviewHeight = 220;

QString shown(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

QDoubleSpinBox* lengthField(QWidget* parent) {
    auto* field = new QDoubleSpinBox(parent);
    field->setRange(-kEntryLimit, kEntryLimit);
    // Without keyboard tracking the value is reported when typing is finished. Otherwise entering
    // 12 would first send 1 to the panel, whose answer could overwrite the field in mid-entry.
    field->setKeyboardTracking(false);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return field;
}

void fillPopup(QComboBox* popup, const std::vector<std::string>& items, const std::string& selected) {
    popup->clear();
    for (const std::string& item : items)
        popup->addItem(QString::fromStdString(item));
    // An item missing from the list leaves the pop-up's selection as it was.
    const int index = popup->findText(QString::fromStdString(selected));
    if (index >= 0)
        popup->setCurrentIndex(index);
}

// Components from 0 to 1 are scaled to whole numbers up to 255: 1, 0.5 and 0 give rgb(255, 128,
// 0).
QString hintStyle(const platform::Color& color) {
    return QStringLiteral("QDoubleSpinBox { background-color: rgb(%1, %2, %3); }")
        .arg(std::lround(color.redComponent() * 255))
        .arg(std::lround(color.greenComponent() * 255))
        .arg(std::lround(color.blueComponent() * 255));
}

} // namespace

VLDPInfoPanelWindow::VLDPInfoPanelWindow(platform::RunLoop& runLoop, QWidget* parent)
    : QWidget(parent, Qt::Tool), VLDPInfoPanel(runLoop), printerPopup(new QComboBox(this)),
      paperPopup(new QComboBox(this)), orientationPopup(new QComboBox(this)),
      scaleField(new QDoubleSpinBox(this)),
      scaleSlider(new QSlider(Qt::Horizontal, this)), margins{lengthField(this), lengthField(this),
                                                              lengthField(this), lengthField(this)},
      widthField(lengthField(this)), heightField(lengthField(this)), stepper(new QSpinBox(this)),
      pageOf(new QLabel(this)), useCurrent(new QPushButton(shown("Use current for new items"), this)),
      preview(platform::make<VLDPageView>(platform::makeRect(0, 0, kPreviewWidth, kPreviewHeight))) {
    setWindowTitle(shown("Page Setup"));
    setObjectName(QStringLiteral("VLDPInfo"));
    preview->setVLDPInfoPanelController(this);
    buildControls();
    connectControls();
}

VLDPInfoPanelWindow::~VLDPInfoPanelWindow() {
    // The host widget showing the preview is a child and is destroyed after this body has run, so
    // the preview's link back to this panel is cut first.
    preview->setVLDPInfoPanelController(nullptr);
}

void VLDPInfoPanelWindow::buildControls() {
    scaleField->setRange(-kEntryLimit, kEntryLimit);
    scaleField->setDecimals(0);
    scaleField->setSuffix(QStringLiteral(" %"));
    scaleField->setKeyboardTracking(false);
    scaleField->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The slider is held to the permitted scales, whereas the field beside it accepts others and
    // leaves them to the panel.
    scaleSlider->setRange(static_cast<int>(kMinScalePercent), static_cast<int>(kMaxScalePercent));
    stepper->setKeyboardTracking(false);

    auto* form = new QFormLayout;
    form->addRow(shown("Printer:"), printerPopup);
    form->addRow(shown("Paper:"), paperPopup);
    form->addRow(shown("Orientation:"), orientationPopup);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(scaleField);
    scaleRow->addWidget(scaleSlider, 1);
    form->addRow(shown("Scale:"), scaleRow);

    auto* marginGrid = new QGridLayout;
    constexpr const char* kMarginTitles[] = {"Left:", "Right:", "Top:", "Bottom:"};
    // Two margins to a grid row, each a title and a field: Left (0) takes columns 0 and 1 of row
    // 0, Right (1) columns 2 and 3, and Top (2) begins row 1.
    for (int i = 0; i < 4; ++i) {
        marginGrid->addWidget(new QLabel(shown(kMarginTitles[i]), this), i / 2, (i % 2) * 2);
        marginGrid->addWidget(margins[i], i / 2, (i % 2) * 2 + 1);
    }
    form->addRow(shown("Margins:"), marginGrid);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(widthField);
    sizeRow->addWidget(new QLabel(QStringLiteral("\u00d7"), this));
    sizeRow->addWidget(heightField);
    form->addRow(shown("Page Size:"), sizeRow);

    previewHost = new platform::qt::ViewHost(preview, this);
    // The same size as the view's own rectangle, so the page drawing is neither cut nor padded.
    previewHost->setFixedSize(kPreviewWidth, kPreviewHeight);
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(new QLabel(shown("Page"), this));
    pageRow->addWidget(stepper);
    pageRow->addWidget(pageOf);
    pageRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(previewHost, 0, Qt::AlignHCenter);
    layout->addLayout(pageRow);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(useCurrent);
    buttonRow->addStretch();
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setObjectName(QStringLiteral("helpPinfoButton"));
    help->setToolTip(shown("Help"));
    connect(help, &QPushButton::clicked, this, [] { VLDPInfoPanel::helpPinfoAction(); });
    buttonRow->addWidget(help);
    layout->addLayout(buttonRow);
}

void VLDPInfoPanelWindow::connectControls() {
    // Wraps an action so that it is dropped while showPanelState is writing. The spin boxes and
    // the slider emit valueChanged for values set in code too, and without this test a refresh
    // would come back as a string of edits.
    const auto user = [this](auto action) {
        return [this, action](auto... values) {
            if (!syncing)
                action(values...);
        };
    };
    // textActivated is emitted for a user's choice and not when fillPopup changes the selection.
    connect(printerPopup, &QComboBox::textActivated, this,
            user([this](const QString& name) { printerNamePopupAction(name.toStdString()); }));
    connect(paperPopup, &QComboBox::textActivated, this,
            user([this](const QString& name) { paperNamePopupAction(name.toStdString()); }));
    connect(orientationPopup, &QComboBox::textActivated, this,
            user([this](const QString& title) { orientationPopupAction(title.toStdString()); }));
    connect(scaleField, &QDoubleSpinBox::valueChanged, this,
            user([this](double percent) { scaleFactorAction(percent); }));
    // Slider and field feed the same action, both in percent; the panel's refresh then brings the
    // other one into line.
    connect(scaleSlider, &QSlider::valueChanged, this,
            user([this](int percent) { scaleFactorAction(percent); }));
    // The index is cast to MarginSide, so the order of the margins array, the titles in
    // buildControls and the lengths in showPanelState must all agree with that enum.
    for (int i = 0; i < 4; ++i)
        connect(margins[i], &QDoubleSpinBox::valueChanged, this,
                user([this, i](double length) { marginAction(static_cast<MarginSide>(i), length); }));
    connect(widthField, &QDoubleSpinBox::valueChanged, this,
            user([this](double length) { widthPageSizeAction(length); }));
    connect(heightField, &QDoubleSpinBox::valueChanged, this,
            user([this](double length) { heightPageSizeAction(length); }));
    // Needs no syncing test, as showPanelState does not click the button.
    connect(useCurrent, &QPushButton::clicked, this, [this] {
        // A Command-click (Control on this desktop) makes the choice last beyond this run.
        const bool permanent = (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
        useCurrentForNewItemsButtonAction(permanent ? kPermanentDefaultFlag : platform::ModifierFlags{0});
    });
    connect(stepper, &QSpinBox::valueChanged, this,
            user([this](int value) { previewPageNumberStepperAction(value); }));
}

void VLDPInfoPanelWindow::orderFrontPanel() {
    // show does nothing for a window already visible, so raising and activating bring a covered
    // one forward.
    show();
    raise();
    activateWindow();
}

// update() schedules a repaint and does not paint at once, so several calls in a row can end in
// one drawing.
void VLDPInfoPanelWindow::callDrawPageView() {
    preview->setNeedsDisplay(true);
    if (previewHost)
        previewHost->update();
}

void VLDPInfoPanelWindow::showPanelState(const VLDPInfoPanelState& state) {
    // Must stay set until the last control is written. A return added in between would leave it
    // set, and the guarded controls would then stop answering the user.
    syncing = true;
    fillPopup(printerPopup, state.printerNames, state.printerName);
    fillPopup(paperPopup, state.paperNames, state.paperName);
    // The orientation is an index into the names; one outside the list, such as -1, is not used to
    // look up a name.
    fillPopup(orientationPopup, state.orientationNames,
              state.orientation >= 0 &&
                      static_cast<std::size_t>(state.orientation) < state.orientationNames.size()
                  ? state.orientationNames[static_cast<std::size_t>(state.orientation)]
                  : std::string());
    scaleField->setValue(state.scalePercent);
    // The slider clamps to its range, so a scale beyond it shows at the nearest end while the
    // field gives the actual figure.
    scaleSlider->setValue(static_cast<int>(std::lround(state.scalePercent)));
    const double lengths[] = {state.leftMargin, state.rightMargin, state.topMargin, state.bottomMargin};
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    for (int i = 0; i < 4; ++i) {
        // Decimals come before the value because setValue rounds to the decimals in force: with 1
        // still set, 2.125 would be stored as 2.1.
        margins[i]->setDecimals(state.precision);
        margins[i]->setSuffix(unit);
        margins[i]->setValue(lengths[i]);
        margins[i]->setEnabled(state.marginsEnabled);
    }
    for (QDoubleSpinBox* field : {widthField, heightField}) {
        field->setDecimals(state.precision);
        field->setSuffix(unit);
        // The background tells whether the page size can be edited: the panel's ok colour for
        // custom paper, the other one for the rest.
        field->setStyleSheet(hintStyle(state.customPaper ? *okEditHintColor() : *notokEditHintColor()));
    }
    widthField->setValue(state.pageWidth);
    heightField->setValue(state.pageHeight);
    stepper->setEnabled(state.stepperEnabled);
    // The range reaches one past each end: with 5 pages it is 0 to 6, so a step beyond the last
    // page is passed to the panel instead of being stopped here. It is set before the value, since
    // page 9 of a new 12-page document would otherwise be clamped to the old limit of 6.
    stepper->setRange(0, static_cast<int>(state.pageCount) + 1);
    stepper->setValue(static_cast<int>(state.previewPage));
    pageOf->setText(shown("of") + QStringLiteral(" ") + QString::number(state.pageCount));
    syncing = false;
}
