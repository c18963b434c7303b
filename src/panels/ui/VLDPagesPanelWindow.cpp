/*
 * Builds the page layout window and joins its controls to the VLDPagesPanel actions it inherits.
 * The constructor creates the widgets, buildControls arranges them, and connectControls then hooks
 * up their signals. From there data runs both ways: a user's edit goes through a handler to a
 * panel action, and the panel's state comes back through showPanelState, which rewrites the
 * controls. The syncing flag separates the two directions, so that values written by the panel are
 * not handed back to it as edits.
 */
#include "panels/ui/VLDPagesPanelWindow.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDPagesView.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/ViewHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The size serves twice, for the miniature view's frame and for the widget that hosts it, so the
// two stay equal.
constexpr int kPagesMiniatureWidth = 220;
constexpr int kPagesMiniatureHeight = 160;
// The checker slider moves in tenths of the panel's unit.
constexpr double kPagesSliderSteps = 10;

QString pagesText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

QPushButton* pagesColorWell(QWidget* parent, const char* name) {
    auto* well = new QPushButton(parent);
    well->setObjectName(QString::fromLatin1(name));
    well->setFixedSize(44, 22);
    return well;
}

// A missing colour is shown as fully transparent. The colour name carries its alpha first, so a
// half transparent red is written as #80ff0000 and the well shows the transparency too.
void showPagesWell(QPushButton* well, const platform::Ref<const platform::Color>& color,
                   const std::string& tip, bool enabled) {
    const QColor shownColor = color ? platform::qt::qColor(*color) : QColor(Qt::transparent);
    well->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid gray; }")
                            .arg(shownColor.name(QColor::HexArgb)));
    well->setToolTip(QString::fromStdString(tip));
    well->setEnabled(enabled);
}

QString pagesNumber(double value, int precision) {
    return QString::number(value, 'f', precision);
}

} // namespace

VLDPagesPanelWindow::VLDPagesPanelWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool), background(new QComboBox(this)), backgroundHost(new QStackedWidget(this)),
      backgroundWell(pagesColorWell(this, "backgroundColorWell")),
      printBackground(new QCheckBox(pagesText("Print Background"), this)),
      aCheckerWell(pagesColorWell(this, "aCheckerColorWell")),
      bCheckerWell(pagesColorWell(this, "bCheckerColorWell")), checkerSize(new QLineEdit(this)),
      checkerSlider(new QSlider(Qt::Horizontal, this)), canvasWell(pagesColorWell(this, "canvasColorWell")),
      borderWell(pagesColorWell(this, "canvasBorderColorWell")), margin(new QLineEdit(this)),
      across(new QLineEdit(this)), down(new QLineEdit(this)), pageWidth(new QLabel(this)),
      pageHeight(new QLabel(this)), totalWidth(new QLabel(this)), totalHeight(new QLabel(this)),
      acrossFirst(new QCheckBox(pagesText("Number Across First"), this)),
      breaks(new QCheckBox(pagesText("Show Page Breaks"), this)),
      rulers(new QCheckBox(pagesText("Display Rulers"), this)),
      attributesBar(new QCheckBox(pagesText("Display Attributes Bar"), this)),
      useCurrent(new QPushButton(pagesText("Use current for new items"), this)),
      help(new QPushButton(QStringLiteral("?"), this)),
      miniature(platform::make<VLDPagesView>(
          platform::makeRect(0, 0, kPagesMiniatureWidth, kPagesMiniatureHeight))) {
    setWindowTitle(pagesText("Page Layout"));
    setObjectName(QStringLiteral("VLDPages"));
    miniature->setPagesController(this);
    buildControls();
    connectControls();
}

VLDPagesPanelWindow::~VLDPagesPanelWindow() {
    // The miniature is held by a counted reference, so another holder could keep it longer than
    // this window. Its pointer back to the panel is cleared here, while the panel still exists.
    miniature->setPagesController(nullptr);
}

void VLDPagesPanelWindow::buildControls() {
    for (QLineEdit* field : {checkerSize, margin, across, down})
        field->setFixedWidth(70);
    auto* solid = new QWidget(backgroundHost);
    auto* solidRow = new QHBoxLayout(solid);
    solidRow->setContentsMargins(0, 0, 0, 0);
    solidRow->addWidget(backgroundWell);
    solidRow->addWidget(printBackground);
    solidRow->addStretch();
    auto* checker = new QWidget(backgroundHost);
    auto* checkerRow = new QHBoxLayout(checker);
    checkerRow->setContentsMargins(0, 0, 0, 0);
    checkerRow->addWidget(aCheckerWell);
    checkerRow->addWidget(bCheckerWell);
    checkerRow->addWidget(checkerSize);
    checkerRow->addWidget(checkerSlider, 1);
    // The order of these two calls fixes the page indexes: 0 is the solid colour and 1 the
    // checkerboard. showPanelState selects the page by these numbers.
    backgroundHost->addWidget(solid);
    backgroundHost->addWidget(checker);

    auto* form = new QFormLayout;
    form->addRow(pagesText("Page:"), background);
    form->addRow(QString(), backgroundHost);
    auto* canvasRow = new QHBoxLayout;
    canvasRow->addWidget(margin);
    canvasRow->addWidget(canvasWell);
    canvasRow->addWidget(borderWell);
    canvasRow->addStretch();
    form->addRow(pagesText("Canvas Margin:"), canvasRow);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(pagesText("Across"), this), 0, 1);
    grid->addWidget(new QLabel(pagesText("Down"), this), 0, 2);
    grid->addWidget(new QLabel(pagesText("Pages:"), this), 1, 0);
    grid->addWidget(across, 1, 1);
    grid->addWidget(down, 1, 2);
    grid->addWidget(new QLabel(pagesText("Page Size:"), this), 2, 0);
    grid->addWidget(pageWidth, 2, 1);
    grid->addWidget(pageHeight, 2, 2);
    grid->addWidget(new QLabel(pagesText("Total Size:"), this), 3, 0);
    grid->addWidget(totalWidth, 3, 1);
    grid->addWidget(totalHeight, 3, 2);

    // The host is made here, not in the constructor's initialiser list, so miniatureHost is null
    // until this point. redrawPagesView tests for that.
    miniatureHost = new platform::qt::ViewHost(miniature, this);
    miniatureHost->setFixedSize(kPagesMiniatureWidth, kPagesMiniatureHeight);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(useCurrent);
    buttons->addStretch();
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(grid);
    for (QCheckBox* box : {acrossFirst, breaks, rulers, attributesBar})
        layout->addWidget(box);
    layout->addWidget(miniatureHost, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
}

void VLDPagesPanelWindow::connectWell(QPushButton* well,
                                      void (VLDPagesPanel::*action)(const platform::Color&)) {
    // The handler does not ask for syncing, because a click is not sent when the panel restyles a
    // well. The action pointer is captured by value, since the handler outlives this call.
    connect(well, &QPushButton::clicked, this, [this, well, action] {
        const QColor start = well->palette().button().color();
        const QColor chosen =
            QColorDialog::getColor(start, this, pagesText("Color"), QColorDialog::ShowAlphaChannel);
        // The dialog returns an invalid colour when the user cancels it, and then no action runs.
        // The colour keeps the alpha chosen in the dialog.
        if (chosen.isValid())
            (this->*action)(*platform::qt::colorFromQColor(chosen));
    });
}

void VLDPagesPanelWindow::connectControls() {
    // Wraps an action so that it runs only outside a sync. The flag is read when the signal
    // arrives, not when the connection is made, and the action is copied into the handler because
    // the wrapper outlives this method.
    const auto user = [this](auto action) {
        return [this, action](auto... values) {
            if (!syncing)
                action(values...);
        };
    };
    connect(background, &QComboBox::textActivated, this,
            user([this](const QString& title) { backgroundPopupAction(title.toStdString()); }));
    connect(printBackground, &QCheckBox::clicked, this,
            user([this](bool on) { printBackgroundCheckboxAction(on); }));
    // A field passes its text on only when the user typed into it, not each time it loses the focus.
    const auto typed = [this](QLineEdit* field, void (VLDPagesPanel::*action)(std::string_view)) {
        // Qt sends editingFinished on Return and also when the focus leaves. The modified mark
        // tells a typed text from one written by setText, which clears the mark. It is cleared
        // before the action runs, so a second signal for the same text passes nothing on.
        connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
            if (syncing || !field->isModified())
                return;
            field->setModified(false);
            (this->*action)(field->text().toStdString());
        });
    };
    typed(checkerSize, &VLDPagesPanel::sizeCheckerAction);
    typed(margin, &VLDPagesPanel::canvasMarginTextFieldAction);
    typed(across, &VLDPagesPanel::pagesAcrossAction);
    typed(down, &VLDPagesPanel::pagesDownAction);
    // The slider goes through the same text action as the field: position 25 becomes 2.5 and is
    // passed as "2.5". Unlike clicked or textActivated, valueChanged is also sent when the program
    // moves the slider, so here the syncing test is essential.
    connect(checkerSlider, &QSlider::valueChanged, this, user([this](int value) {
                sizeCheckerAction(QString::number(value / kPagesSliderSteps).toStdString());
            }));
    connect(acrossFirst, &QCheckBox::clicked, this,
            user([this](bool on) { pagesNumberAcrossFirstAction(on); }));
    connect(breaks, &QCheckBox::clicked, this, user([this](bool on) { pagesShowBreaksAction(on); }));
    connect(rulers, &QCheckBox::clicked, this, user([this](bool on) { pagesDisplayRulersAction(on); }));
    connect(attributesBar, &QCheckBox::clicked, this,
            user([this](bool on) { pagesDisplayAttributesAction(on); }));
    connectWell(backgroundWell, &VLDPagesPanel::backgroundColorwellAction);
    connectWell(aCheckerWell, &VLDPagesPanel::aCheckerColorWellAction);
    connectWell(bCheckerWell, &VLDPagesPanel::bCheckerColorWellAction);
    connectWell(canvasWell, &VLDPagesPanel::canvasColorWellAction);
    connectWell(borderWell, &VLDPagesPanel::canvasBorderColorWellAction);
    connect(useCurrent, &QPushButton::clicked, this, [this] {
        // A Command-click (Control on this desktop) makes the choice last beyond this run.
        const bool permanent = (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
        useCurrentForNewItemsButtonAction(permanent ? kPermanentDefaultFlag : platform::ModifierFlags{0});
    });
    connect(help, &QPushButton::clicked, this, [this] { helpPagesAction(); });
}

void VLDPagesPanelWindow::orderFrontPanel() {
    show();
    raise();
    activateWindow();
}

void VLDPagesPanelWindow::redrawPagesView() {
    // Both calls are needed: the first marks the view itself, the second asks Qt to repaint the
    // widget that shows it.
    miniature->setNeedsDisplay(true);
    if (miniatureHost)
        miniatureHost->update();
}

// Writes the whole state into the controls, with syncing set from the first change to the last. A
// control added here whose signal also fires on program changes needs a handler that tests the
// flag.
void VLDPagesPanelWindow::showPanelState(const VLDPagesPanelState& state) {
    syncing = true;
    background->clear();
    for (const std::string& name : state.backgroundNames)
        background->addItem(QString::fromStdString(name));
    // The list has just been refilled, which leaves its first entry selected. A name that is not
    // in the list changes nothing, so the first entry then stays.
    background->setCurrentText(QString::fromStdString(state.backgroundName));
    backgroundHost->setCurrentIndex(state.solidShown ? 0 : 1);
    showPagesWell(backgroundWell, state.backgroundColor, state.backgroundColorTip, true);
    printBackground->setChecked(state.printBackground);
    showPagesWell(aCheckerWell, state.aCheckerColor, {}, true);
    showPagesWell(bCheckerWell, state.bCheckerColor, {}, true);
    // The range goes in before the value, because a slider clamps its value to the range it has.
    // With limits of 0.5 and 10 the range is 5 to 100, and a size of 2.54 lands on 25. Both calls
    // can send valueChanged, and without the flag that rounded 2.5 would go back to the panel in
    // place of 2.54.
    checkerSlider->setRange(static_cast<int>(std::lround(state.sizeSliderMin * kPagesSliderSteps)),
                            static_cast<int>(std::lround(state.sizeSliderMax * kPagesSliderSteps)));
    checkerSlider->setValue(static_cast<int>(std::lround(state.sizeChecker * kPagesSliderSteps)));
    // The unit becomes part of the field's text, so an edited field hands its action the number
    // together with whatever is left of the unit.
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    checkerSize->setText(pagesNumber(state.sizeChecker, state.precision) + unit);
    showPagesWell(canvasWell, state.canvasColor, {}, state.canvasWellsEnabled);
    showPagesWell(borderWell, state.canvasBorderColor, {}, state.canvasWellsEnabled);
    margin->setText(pagesNumber(state.canvasMargin, state.precision) + unit);
    across->setText(QString::number(state.pagesAcross));
    down->setText(QString::number(state.pagesDown));
    pageWidth->setText(pagesNumber(state.pageWidth, state.precision) + unit);
    pageHeight->setText(pagesNumber(state.pageHeight, state.precision) + unit);
    totalWidth->setText(pagesNumber(state.totalWidth, state.precision) + unit);
    totalHeight->setText(pagesNumber(state.totalHeight, state.precision) + unit);
    // Enabling and checking are separate, so a disabled box still shows the state's value.
    acrossFirst->setEnabled(state.numberAcrossFirstEnabled);
    acrossFirst->setChecked(state.numberAcrossFirst);
    breaks->setEnabled(state.pageBreaksEnabled);
    breaks->setChecked(state.showPageBreaks);
    rulers->setChecked(state.displayRulers);
    attributesBar->setChecked(state.displayAttributesBar);
    syncing = false;
}
