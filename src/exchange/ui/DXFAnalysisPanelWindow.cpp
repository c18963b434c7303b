/*
 * Shows the settings of a DXF import in a Qt dialog beside a preview and hands the user's changes
 * to the panel. Data runs in a circle: a control calls an action of the panel, and syncControls
 * rewrites the controls from the panel's state. The syncing flag is up during that rewriting, so
 * that signals raised by it are not taken for user input. A small window object wraps the dialog:
 * it fills and opens it, refreshes it when told that the controls changed, hides it and finally
 * disposes of it.
 */
#include "exchange/ui/DXFAnalysisPanelWindow.h"

#include "exchange/dxf/analysis/DXFAnalysisPanel.h"
#include "exchange/dxf/analysis/DXFAnalysisView.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/qt/ViewHost.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

QString analysisText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// A typed number in the user's decimal separator; nothing for text that is no number.
std::optional<double> typedNumber(const QString& text) {
    // The separator is turned into a point first, as the parsing below expects it.
    const std::string plain = delocalizeDecimalSeparator(text.trimmed().toStdString());
    if (plain.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    // The whole text has to be consumed: for "12abc" strtod reads 12 and stops at "a", so the text
    // is refused and not taken as 12.
    if (end == plain.c_str() || *end != '\0')
        return std::nullopt;
    return value;
}

// The page counts a layout takes.
constexpr int kMostPages = 99;

} // namespace

DXFAnalysisPanelDialog::DXFAnalysisPanelDialog(DXFAnalysisPanel& owner, QWidget* parent)
    : QDialog(parent), panel(owner) {
    setWindowTitle(analysisText("DXF Import"));
    preview =
        new platform::qt::ViewHost(platform::Ref<platform::View>::retaining(&panel.dxfAnalysisView()), this);
    // The preview takes its size from the view's frame once, here, and stays fixed while the
    // layout arranges the controls around it.
    const platform::Rect frame = panel.dxfAnalysisView().frame();
    preview->setFixedSize(int(frame.size.width), int(frame.size.height));

    // Each control is made together with the panel action it calls. The pop-ups and number fields
    // stay empty until syncControls fills them from the panel's state.
    scaleDXFAnalysis = titlesPopUp(&DXFAnalysisPanel::scaleDXFAnalysisAction);
    scaleBeforeDXFAnalysis = numberField(&DXFAnalysisPanel::scaleBeforeDXFAnalysisAction);
    scaleAfterDXFAnalysis = numberField(&DXFAnalysisPanel::scaleAfterDXFAnalysisAction);
    unitsDXFAnalysis = titlesPopUp(&DXFAnalysisPanel::unitsDXFAnalysisAction);
    printerDXFAnalysis = titlesPopUp(&DXFAnalysisPanel::printerDXFAnalysisAction);
    paperDXFAnalysis = titlesPopUp(&DXFAnalysisPanel::paperDXFAnalysisAction);
    orientationDXFAnalysis = titlesPopUp(&DXFAnalysisPanel::orientationDXFAnalysisAction);
    // Both printer pop-ups call the same action, as they stand for one setting shown on two
    // alternative pages.
    electronicPrinterDXFAnalysis = titlesPopUp(&DXFAnalysisPanel::printerDXFAnalysisAction);
    widthPrepressPageDXFAnalysis = numberField(&DXFAnalysisPanel::widthPrepressPageDXFAnalysisAction);
    heightPrepressPageDXFAnalysis = numberField(&DXFAnalysisPanel::heightPrepressPageDXFAnalysisAction);
    nAcrossPagesDXFAnalysis = pagesField(&DXFAnalysisPanel::nAcrossPagesDXFAnalysisAction);
    nDownPagesDXFAnalysis = pagesField(&DXFAnalysisPanel::nDownPagesDXFAnalysisAction);
    printScaleDXFAnalysis = numberField(&DXFAnalysisPanel::printScaleDXFAnalysis);
    printScaleSliderDXFAnalysis = new QSlider(Qt::Horizontal, this);
    printScaleSliderDXFAnalysis->setRange(int(DXFAnalysisPanel::kSliderMinimum),
                                          int(DXFAnalysisPanel::kSliderMaximum));
    // Acting on the release makes a drag reach the panel once, with its final value, and not at
    // every step on the way. The number field beside the slider calls the same action.
    connect(printScaleSliderDXFAnalysis, &QSlider::sliderReleased, this, [this] {
        if (!syncing)
            panel.printScaleDXFAnalysis(printScaleSliderDXFAnalysis->value());
    });
    textEncodingDXFAnalysis = titlesPopUp(&DXFAnalysisPanel::textEncodingDXFAnalysisAction);

    auto* scaleBox = new QGroupBox(analysisText("Drawing Scale"), this);
    auto* scaleForm = new QFormLayout(scaleBox);
    scaleForm->addRow(analysisText("Scale:"), scaleDXFAnalysis);
    auto* ratio = new QHBoxLayout;
    ratio->addWidget(scaleBeforeDXFAnalysis);
    ratio->addWidget(new QLabel(QStringLiteral(":"), this));
    ratio->addWidget(scaleAfterDXFAnalysis);
    scaleForm->addRow(analysisText("Ratio:"), ratio);
    scaleForm->addRow(analysisText("Units:"), unitsDXFAnalysis);

    auto* normalPrinterView = new QWidget(this);
    auto* normalForm = new QFormLayout(normalPrinterView);
    normalForm->addRow(analysisText("Printer:"), printerDXFAnalysis);
    normalForm->addRow(analysisText("Paper:"), paperDXFAnalysis);
    normalForm->addRow(analysisText("Orientation:"), orientationDXFAnalysis);
    auto* electronicPrinterView = new QWidget(this);
    auto* electronicForm = new QFormLayout(electronicPrinterView);
    electronicForm->addRow(analysisText("Printer:"), electronicPrinterDXFAnalysis);
    electronicForm->addRow(analysisText("Width:"), widthPrepressPageDXFAnalysis);
    electronicForm->addRow(analysisText("Height:"), heightPrepressPageDXFAnalysis);
    // The order of the pages matters: syncControls picks index 0 for a normal printer and 1 for an
    // electronic one.
    hostPrinterView = new QStackedWidget(this);
    hostPrinterView->addWidget(normalPrinterView);
    hostPrinterView->addWidget(electronicPrinterView);

    auto* pagesBox = new QGroupBox(analysisText("Paper and Pages"), this);
    auto* pagesForm = new QFormLayout(pagesBox);
    pagesForm->addRow(hostPrinterView);
    pagesForm->addRow(analysisText("Pages across:"), nAcrossPagesDXFAnalysis);
    pagesForm->addRow(analysisText("Pages down:"), nDownPagesDXFAnalysis);
    auto* printScale = new QHBoxLayout;
    printScale->addWidget(printScaleDXFAnalysis);
    printScale->addWidget(printScaleSliderDXFAnalysis);
    pagesForm->addRow(analysisText("Print scale:"), printScale);
    pagesForm->addRow(analysisText("Text encoding:"), textEncodingDXFAnalysis);

    auto* help = new QPushButton(analysisText("Help"), this);
    auto* accept = new QPushButton(analysisText("Accept"), this);
    auto* adjust = new QPushButton(analysisText("Adjust"), this);
    // Push buttons in a QDialog are auto-default, so one that has the focus would take over the
    // Return key. With that off, Adjust stays the default button. Return in a number field first
    // finishes the edit, so the typed value reaches the panel before Adjust runs.
    for (QPushButton* button : {help, accept, adjust})
        button->setAutoDefault(false);
    adjust->setDefault(true);
    // Named as the sheet names them, for accessibility tools and tests.
    const std::pair<QWidget*, const char*> names[] = {
        {scaleDXFAnalysis, "scaleDXFAnalysis"},
        {scaleBeforeDXFAnalysis, "scaleBeforeDXFAnalysis"},
        {scaleAfterDXFAnalysis, "scaleAfterDXFAnalysis"},
        {unitsDXFAnalysis, "unitsDXFAnalysis"},
        {printerDXFAnalysis, "printerDXFAnalysis"},
        {paperDXFAnalysis, "paperDXFAnalysis"},
        {orientationDXFAnalysis, "orientationDXFAnalysis"},
        {electronicPrinterDXFAnalysis, "electronicPrinterDXFAnalysis"},
        {widthPrepressPageDXFAnalysis, "widthPrepressPageDXFAnalysis"},
        {heightPrepressPageDXFAnalysis, "heightPrepressPageDXFAnalysis"},
        {nAcrossPagesDXFAnalysis, "nAcrossPagesDXFAnalysis"},
        {nDownPagesDXFAnalysis, "nDownPagesDXFAnalysis"},
        {printScaleDXFAnalysis, "printScaleDXFAnalysis"},
        {printScaleSliderDXFAnalysis, "printScaleSliderDXFAnalysis"},
        {textEncodingDXFAnalysis, "textEncodingDXFAnalysis"},
        {help, "dxfHelp"},
        {accept, "dxfAccept"},
        {adjust, "dxfAdjust"},
        {preview, "dxfAnalysisView"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));
    connect(help, &QPushButton::clicked, this, [this] { panel.dxfHelpAction(); });
    connect(accept, &QPushButton::clicked, this, [this] { panel.dxfAcceptAction(); });
    connect(adjust, &QPushButton::clicked, this, [this] { panel.dxfAdjustAction(); });

    auto* controls = new QVBoxLayout;
    controls->addWidget(scaleBox);
    controls->addWidget(pagesBox);
    controls->addStretch();
    auto* sides = new QHBoxLayout;
    sides->addWidget(preview);
    sides->addLayout(controls);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(adjust);
    // Constructing the layout with the dialog installs it as the top-level layout; the nested
    // layouts pass to it as they are added.
    auto* column = new QVBoxLayout(this);
    column->addLayout(sides);
    column->addLayout(buttons);
}

// Makes a text field that reports a number when editing ends, by Return or by loss of focus. Text
// that does not parse never reaches the action; the field gets the panel's value back instead.
QLineEdit* DXFAnalysisPanelDialog::numberField(std::function<void(DXFAnalysisPanel&, double)> action) {
    auto* field = new QLineEdit(this);
    connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
        // editingFinished also comes when the user merely leaves the field, so an unmodified text
        // is ignored. Otherwise tabbing through would send the displayed, possibly rounded, text
        // back as a new value.
        if (syncing || !field->isModified())
            return;
        // Cleared before the action runs: if the action moves the focus, a second editingFinished
        // finds the field unmodified and does not apply the value twice.
        field->setModified(false);
        if (const std::optional<double> value = typedNumber(field->text()))
            action(panel, *value);
        else
            syncControls();
    });
    return field;
}

QComboBox*
DXFAnalysisPanelDialog::titlesPopUp(std::function<void(DXFAnalysisPanel&, const std::string&)> action) {
    auto* popUp = new QComboBox(this);
    // activated is raised by the user's choice only, not by the refilling in fill. The panel gets
    // the title and not the index, so the titles it supplies must be ones it can recognise again.
    connect(popUp, &QComboBox::activated, this, [this, popUp, action](int index) {
        if (!syncing)
            action(panel, popUp->itemText(index).toStdString());
    });
    return popUp;
}

QSpinBox* DXFAnalysisPanelDialog::pagesField(std::function<void(DXFAnalysisPanel&, std::int64_t)> action) {
    auto* field = new QSpinBox(this);
    // The range is set before connecting because it moves the spin box from its initial 0 to 1,
    // which raises valueChanged; connected earlier, that would call the panel during construction.
    field->setRange(1, kMostPages);
    connect(field, &QSpinBox::valueChanged, this, [this, action](int value) {
        if (!syncing)
            action(panel, value);
    });
    return field;
}

void DXFAnalysisPanelDialog::fill(QComboBox* popUp, const std::vector<std::string>& titles,
                                  const std::string& selected) {
    // The list is rebuilt each time, as the titles may differ from one state to the next. A
    // selected title that is not among them leaves the first item current: titles "A" and "B" with
    // "C" selected show "A".
    popUp->clear();
    for (const std::string& title : titles)
        popUp->addItem(QString::fromStdString(title));
    popUp->setCurrentText(QString::fromStdString(selected));
}

void DXFAnalysisPanelDialog::syncControls() {
    // Setting a spin box raises valueChanged, which would call the panel back while its state is
    // being read. The flag is a plain bool cleared on the last line, so an early return added in
    // between would leave the controls without effect.
    syncing = true;
    const DXFAnalysisPanelState& state = panel.panelState();
    fill(scaleDXFAnalysis, state.scaleTitles, state.scaleTitle);
    // setText also resets the field's modified mark, so a value written here is not reported as
    // typed.
    scaleBeforeDXFAnalysis->setText(QString::fromStdString(state.scaleBeforeText));
    scaleAfterDXFAnalysis->setText(QString::fromStdString(state.scaleAfterText));
    fill(unitsDXFAnalysis, state.unitTitles, state.unitTitle);
    hostPrinterView->setCurrentIndex(state.electronicPrinter ? 1 : 0);
    // Only the pop-up on the visible page is filled; the other keeps its old list until its page
    // is shown by a later sync.
    fill(state.electronicPrinter ? electronicPrinterDXFAnalysis : printerDXFAnalysis, state.printerTitles,
         state.printerTitle);
    fill(paperDXFAnalysis, state.paperTitles, state.paperTitle);
    fill(orientationDXFAnalysis, state.orientationTitles, state.orientationTitle);
    orientationDXFAnalysis->setEnabled(state.orientationEnabled);
    widthPrepressPageDXFAnalysis->setText(QString::fromStdString(state.prepressWidthText));
    heightPrepressPageDXFAnalysis->setText(QString::fromStdString(state.prepressHeightText));
    // Clamped while still 64 bits wide, so that a huge count cannot wrap in the cast to int. A
    // state of 0 shows as 1 and one of 150 as 99; thanks to syncing the shown value is not written
    // back to the panel.
    nAcrossPagesDXFAnalysis->setValue(int(std::clamp<std::int64_t>(state.pagesAcross, 1, kMostPages)));
    nDownPagesDXFAnalysis->setValue(int(std::clamp<std::int64_t>(state.pagesDown, 1, kMostPages)));
    printScaleDXFAnalysis->setText(QString::fromStdString(state.printScaleText));
    // The slider takes whole numbers, so the cast drops any fraction; the field beside it shows
    // the state's own text.
    printScaleSliderDXFAnalysis->setValue(int(state.printScaleSlider));
    fill(textEncodingDXFAnalysis, state.encodingTitles, state.encodingTitle);
    preview->update();
    syncing = false;
}

// QDialog calls this for Escape and for the window's close button, so both act like Accept. The
// base method is not called, so the dialog does not hide itself here; endSheet does that.
void DXFAnalysisPanelDialog::reject() {
    panel.dxfAcceptAction();
}

DXFAnalysisPanelWindow::DXFAnalysisPanelWindow(DXFAnalysisPanel& panel, QWidget* parent)
    : shown(new DXFAnalysisPanelDialog(panel, parent)) {}

// deleteLater waits for the event loop, so a button whose click led here still exists while its
// signal is being delivered.
DXFAnalysisPanelWindow::~DXFAnalysisPanelWindow() {
    // The sheet may end from one of the dialog's own buttons.
    if (shown)
        shown->deleteLater();
}

void DXFAnalysisPanelWindow::beginSheet() {
    if (!shown)
        return;
    shown->setWindowModality(shown->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    // The controls are brought up to date before the dialog appears. open returns at once, so the
    // user's decision arrives through the button actions and not as a result here.
    shown->syncControls();
    shown->open();
}

// Hiding keeps the dialog and its controls, so beginSheet can show it again.
void DXFAnalysisPanelWindow::endSheet() {
    if (shown)
        shown->hide();
}

void DXFAnalysisPanelWindow::controlsDidChange() {
    if (shown)
        shown->syncControls();
}
