/*
 * Builds the Qt widget that covers the window's details drawer and keeps it in step with
 * VLDGDetailsDrawer, which holds the values. The constructor makes the pages once; later the
 * drawer's face handler books a deferred place() and reload(), and reload() copies the model's
 * values into the widgets and picks the page to show. Edits go the other way, through lambdas that
 * call the drawer's actions. The shared flag reloading is true during the copying, so that signals
 * raised by it are not sent back as edits. The drawer must exist before the face is built.
 */
#include "window/ui/VLDGDetailsDrawerFace.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/view/ViewKeyboard.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDLocalization.h"
#include "preferences/VLDAppHooks.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDGDetailsBackgroundView.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsFormatTab.h"
#include "window/VLDGDetailsTabView.h"
#include "window/VLDGDetailsTextShadowTab.h"
#include "window/VLDMetricButtonText.h"
#include "window/ui/VLDDocumentWindowWidget.h"
#include "window/ui/VLDGDetailsConnectorFace.h"
#include "window/ui/VLDGDetailsFaceControls.h"
#include "window/ui/VLDGDetailsCurveFamilyFace.h"
#include "window/ui/VLDGDetailsFormatFace.h"
#include "window/ui/VLDGDetailsImageFace.h"
#include "window/ui/VLDGDetailsLabelTextFace.h"
#include "window/ui/VLDGDetailsPathFamilyFace.h"
#include "window/ui/VLDGDetailsRectFamilyFace.h"
#include "window/ui/VLDGDetailsShapeFace.h"
#include "window/ui/VLDGDetailsTextCharFace.h"
#include "window/ui/VLDGDetailsTextExtrasFace.h"
#include "window/ui/VLDGDetailsWallFamilyFace.h"

#include "platform/Color.h"
#include "platform/ColorPanel.h"
#include "platform/Cursor.h"
#include "platform/FontManager.h"
#include "platform/Menu.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/CursorTranslation.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QString detailsDrawerText(const char* text) {
    return QString::fromStdString(localizedAppString(text));
}

// Sliders made by numberPair run from 0 to this number whatever range they stand for, so over a
// range 2 wide one step is worth 0.002.
constexpr int kDetailSliderSteps = 1000;

// The length is passed along because a string_view need not end in a zero byte. The bytes are read
// as UTF-8.
QString detailsQString(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<int>(value.size()));
}

QString detailsLocalized(std::string_view value) {
    return detailsQString(localizedAppString(value));
}

// A slider over [minimum, maximum] in whole steps.
int sliderPosition(double value, double minimum, double maximum) {
    // Over 0 to 2 the value 0.5 gives 0.25 * 1000 = 250. The result is not clamped here: a value
    // beyond the range gives a position below 0 or above 1000, which QSlider pulls back to its
    // nearer end. The two limits must differ, since their distance is the divisor.
    return static_cast<int>(std::lround((value - minimum) / (maximum - minimum) * kDetailSliderSteps));
}

// The way back from sliderPosition: position 250 over 0 to 2 gives 0 + 2 * 250 / 1000 = 0.5. The
// multiplication comes first and is done in double, so the division by the whole number of steps
// loses no fraction.
double gDetailsDrawerFaceSliderValue(int position, double minimum, double maximum) {
    return minimum + (maximum - minimum) * position / kDetailSliderSteps;
}

// A field and slider pair that edit one number; either sends the value when the user is done.
void numberPair(QWidget* owner, QGridLayout* grid, int row, std::string_view label, QDoubleSpinBox*& field,
                QSlider*& slider, double minimum, double maximum, int decimals,
                const std::function<void(double)>& action, const bool& reloading) {
    field = new QDoubleSpinBox(owner);
    // The field's range is the same for all pairs and is separate from the slider's minimum and
    // maximum, so a typed number may lie past the slider's ends.
    field->setRange(-1000, 1000);
    field->setDecimals(decimals);
    // The arrows step by the last decimal but by no less than 0.01: with 3 decimals min(3, 2)
    // gives 10^-2 = 0.01, with 1 decimal it would be 0.1.
    field->setSingleStep(std::pow(10.0, -std::min(decimals, 2)));
    // Without this, typing 125 would send 1, 12 and 125 in turn; now the value goes out on Return,
    // on leaving the field or on an arrow step.
    field->setKeyboardTracking(false);
    slider = new QSlider(Qt::Horizontal, owner);
    slider->setRange(0, kDetailSliderSteps);
    // The drawer is narrow: the slider takes the row below its field.
    grid->addWidget(new QLabel(detailsLocalized(label), owner), row, 0);
    grid->addWidget(field, row, 1, 1, 2);
    grid->addWidget(slider, row + 1, 0, 1, 3);
    // The flag is held by reference, because its state at the time of the signal counts and not
    // its state now. The caller must therefore pass a variable that outlives owner, as the face
    // does with its member.
    QObject::connect(field, &QDoubleSpinBox::valueChanged, owner, [action, &reloading](double value) {
        if (!reloading)
            action(value);
    });
    QSlider* made = slider;
    // The slider acts on release, so one drag makes one change in the model instead of one for
    // each position passed. The position is turned back into a value with the same limits that
    // reload() uses to place the slider.
    QObject::connect(slider, &QSlider::sliderReleased, owner, [made, minimum, maximum, action, &reloading] {
        if (!reloading)
            action(gDetailsDrawerFaceSliderValue(made->value(), minimum, maximum));
    });
}

} // namespace

// Creates the pages as children of the face, stacked in one column, and leaves it to reload() to
// choose which are visible. Several pages take drawer() by reference here, so the controller must
// already have its drawer; others get a function that looks it up when needed.
VLDGDetailsDrawerFace::VLDGDetailsDrawerFace(VLDDocumentWindowController& controller, QWidget* parent)
    : QWidget(parent), windowController(controller) {
    setObjectName(QStringLiteral("GraphicDetailsDrawer"));
    setAutoFillBackground(true);
    // Lets mouseMoveEvent run with no button held, which the resize cursor over the edge strip
    // depends on.
    setMouseTracking(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 4);
    column->addWidget(buildFrameRow());
    noText = new QLabel(this);
    noText->setAlignment(Qt::AlignCenter);
    noText->setWordWrap(true);
    column->addWidget(noText);
    rectPage = buildRectPage();
    column->addWidget(rectPage);
    formatPage =
        new VLDGDetailsFormatFace([this]() -> VLDGDetailsFormatTab& { return drawer().formatTab(); }, this);
    column->addWidget(formatPage);
    familyPage = new VLDGDetailsRectFamilyFace(drawer(), this);
    column->addWidget(familyPage);
    pathFamilyPage = new VLDGDetailsPathFamilyFace(drawer(), this);
    column->addWidget(pathFamilyPage);
    wallFamilyPage = new VLDGDetailsWallFamilyFace(drawer(), this);
    column->addWidget(wallFamilyPage);
    curveFamilyPage = new VLDGDetailsCurveFamilyFace(drawer(), this);
    column->addWidget(curveFamilyPage);
    shapePage = new VLDGDetailsShapeFace(drawer(), this);
    column->addWidget(shapePage);
    column->addWidget(imagePage = new VLDGDetailsImageFace(drawer(), this));
    column->addWidget(connectorPage = new VLDGDetailsConnectorFace(drawer(), this));
    // Both helpers must exist before the tabs are built: buildSizeTab and buildStyleTab put fields
    // of textExtras in their grids, buildFontTab and buildCharTab those of textChars.
    textExtras = new VLDGDetailsTextExtrasFace([this]() -> VLDGDetailsDrawer& { return drawer(); }, this);
    textChars = new VLDGDetailsTextCharFace([this]() -> VLDGDetailsDrawer& { return drawer(); }, this);
    column->addWidget(textExtras->buildBubbleSupplement(this));
    labelPage = new VLDGDetailsLabelTextFace([this]() -> VLDGDetailsDrawer& { return drawer(); }, this);
    column->addWidget(labelPage);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TextFontTabView"));
    // The order of these calls fixes the tab numbers: Size 0, Font 1, Style 2, Char 3.
    // selectTextSubTab receives them and textSubTab gives them back, so a tab put in between would
    // shift the ones after it.
    tabs->addTab(buildSizeTab(), detailsLocalized("Size"));
    tabs->addTab(buildFontTab(), detailsLocalized("Font"));
    tabs->addTab(buildStyleTab(), detailsLocalized("Style"));
    tabs->addTab(buildCharTab(), detailsLocalized("Char"));
    tabs->setUsesScrollButtons(false);
    column->addWidget(tabs, 1);
    // Connected after the tabs are added, because QTabWidget reports a change of current tab when
    // it gets its first one, and that would reach the drawer as a choice by the user.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!reloading)
            drawer().selectTextSubTab(index);
    });
    // Shared by the handler and its timer to merge calls: if one action changes the model three
    // times, the first call books the timer and the other two return at once.
    auto pendingReload = std::make_shared<bool>(false);
    // The model changes from inside the widgets' own signals: the face catches up once control returns.
    drawer().setFaceHandler([this, pendingReload] {
        if (*pendingReload)
            return;
        *pendingReload = true;
        // Passing this as context drops the timer if the face is destroyed first. The flag is
        // cleared before the work, so a model change made during place() or reload() books another
        // pass instead of being lost.
        QTimer::singleShot(0, this, [this, pendingReload] {
            *pendingReload = false;
            place();
            reload();
        });
    });
    // The face starts hidden; place() shows it once the drawer is open.
    hide();
}

// The handler holds a plain pointer to this face, so it must be taken off a drawer that lives on.
// The controller may have no drawer any more, hence the test.
VLDGDetailsDrawerFace::~VLDGDetailsDrawerFace() {
    if (VLDGDetailsDrawer* model = windowController.vldGDetailsDrawer())
        model->setFaceHandler(nullptr);
}

// Looks the drawer up on each call instead of keeping a pointer. It does not test for null, so
// code that can run without a drawer, such as place(), reload() and inEdgeStrip(), asks the
// controller itself.
VLDGDetailsDrawer& VLDGDetailsDrawerFace::drawer() const {
    return *windowController.vldGDetailsDrawer();
}

// Makes a text field that hands its text to the given drawer member. The field belongs to owner,
// while the connection has the face as its context.
QLineEdit* VLDGDetailsDrawerFace::angleField(QWidget* owner, const QString& name,
                                             void (VLDGDetailsDrawer::*action)(std::string_view)) {
    auto* field = new QLineEdit(owner);
    field->setObjectName(name);
    // Typed text goes to the drawer as it stands, so that arithmetic and bad text are the drawer's to read.
    connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
        // editingFinished also comes when the field is left with nothing typed. QLineEdit marks a
        // text as modified by user edits and setText clears the mark, so only typed text passes.
        // Clearing it before the action keeps Return followed by a focus change from sending the
        // same text twice.
        if (!reloading && field->isModified()) {
            field->setModified(false);
            (drawer().*action)(field->text().toStdString());
        }
    });
    return field;
}

// Builds the rows above the pages, which stay in place whichever tab is shown: the current
// graphic, its layer, the two check boxes, the cursor mode and the content report. reloadFrame()
// fills them.
QWidget* VLDGDetailsDrawerFace::buildFrameRow() {
    auto* row = new QWidget(this);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    totalLabel = new QLabel(row);
    totalLabel->setObjectName(QStringLiteral("TotalNumberOfGraphics"));
    graphicStepper = new QSpinBox(row);
    graphicStepper->setObjectName(QStringLiteral("CurrentGraphicStepper"));
    graphicStepper->setKeyboardTracking(false);
    indexField = new QLineEdit(row);
    indexField->setObjectName(QStringLiteral("IndexCurrentGraphic"));
    indexField->setMaximumWidth(60);
    grid->addWidget(new QLabel(detailsDrawerText("Graphic"), row), 0, 0);
    grid->addWidget(indexField, 0, 1);
    grid->addWidget(graphicStepper, 0, 2);
    grid->addWidget(totalLabel, 0, 3);
    layerPopup = new QComboBox(row);
    layerPopup->setObjectName(QStringLiteral("LayerGraphicPopup"));
    grid->addWidget(new QLabel(detailsDrawerText("Layer"), row), 1, 0);
    grid->addWidget(layerPopup, 1, 1, 1, 3);
    activeOnlyBox = new QCheckBox(detailsDrawerText("Active Only"), row);
    activeOnlyBox->setObjectName(QStringLiteral("ActiveLayerOnlyCheckBox"));
    markCenterBox = new QCheckBox(detailsDrawerText("Mark Center"), row);
    markCenterBox->setObjectName(QStringLiteral("MarkCenterButton"));
    grid->addWidget(activeOnlyBox, 2, 0, 1, 2);
    grid->addWidget(markCenterBox, 2, 2, 1, 2);
    cursorPopup = new QComboBox(row);
    cursorPopup->setObjectName(QStringLiteral("CursorModePopup"));
    grid->addWidget(new QLabel(detailsDrawerText("Cursor"), row), 3, 0);
    grid->addWidget(cursorPopup, 3, 1, 1, 3);
    // The content report: a click on the measure's name takes the next measure.
    metricLabel = new QPushButton(row);
    metricLabel->setObjectName(QStringLiteral("AreaLengthLabelField"));
    metricLabel->setFlat(true);
    reportLabel = new QLabel(row);
    reportLabel->setObjectName(QStringLiteral("AreaReportTextField"));
    grid->addWidget(metricLabel, 4, 0, 1, 2);
    grid->addWidget(reportLabel, 4, 2, 1, 2);
    connect(metricLabel, &QPushButton::clicked, this,
            [this] { drawer().areaLengthLabelField().mouseDown(); });

    // QSpinBox emits valueChanged for setValue and setRange too, so the test of reloading is what
    // keeps reloadFrame() from sending the shown number back as a choice.
    connect(graphicStepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (!reloading)
            drawer().currentGraphicStepperAction(value);
    });
    connect(indexField, &QLineEdit::editingFinished, this, [this] {
        if (!reloading && indexField->isModified()) {
            indexField->setModified(false);
            drawer().indexCurrentGraphicAction(indexField->text().toStdString());
        }
    });
    connect(layerPopup, &QComboBox::activated, this, [this](int index) {
        if (!reloading && index >= 0)
            drawer().layerGraphicPopupAction(static_cast<std::size_t>(index));
    });
    // clicked comes from the user and not from setChecked, so the check boxes need no test of
    // reloading. The same holds for textActivated on the cursor popup.
    connect(activeOnlyBox, &QCheckBox::clicked, this,
            [this](bool on) { drawer().activeLayerOnlyCheckboxAction(on); });
    connect(markCenterBox, &QCheckBox::clicked, this, [this](bool on) { drawer().markCenterAction(on); });
    connect(cursorPopup, &QComboBox::textActivated, this,
            [this](const QString& title) { drawer().cursorModeAction(title.toStdString()); });
    return row;
}

// Works like angleField, including the modified mark, but wraps the text in a VLDFieldEntry, which
// is what the length actions take.
QLineEdit* VLDGDetailsDrawerFace::lengthField(QWidget* owner, const QString& name,
                                              void (VLDGDetailsDrawer::*action)(const VLDFieldEntry&)) {
    auto* field = new QLineEdit(owner);
    field->setObjectName(name);
    // Typed text goes to the drawer as it stands: arithmetic, unit marks and bad text are the drawer's.
    connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
        if (!reloading && field->isModified()) {
            field->setModified(false);
            (drawer().*action)(VLDFieldEntry::typed(field->text().toStdString()));
        }
    });
    return field;
}

// Builds the rectangle page: the pin popup, one corner, the corner named by rectOpposite, then
// width and height. tellFieldPlaces() later reads the places this grid gives the title and the six
// fields.
QWidget* VLDGDetailsDrawerFace::buildRectPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("RectTab"));
    auto* grid = new QGridLayout(page);
    rectTitle = new QLabel(page);
    rectTitle->setObjectName(QStringLiteral("RectTitleTextField"));
    grid->addWidget(rectTitle, 0, 0, 1, 4);
    rectX = lengthField(page, QStringLiteral("RectXTextField"), &VLDGDetailsDrawer::rectXTextFieldAction);
    rectY = lengthField(page, QStringLiteral("RectYTextField"), &VLDGDetailsDrawer::rectYTextFieldAction);
    rectXLowerRight = lengthField(page, QStringLiteral("RectXLowerRightTextField"),
                                  &VLDGDetailsDrawer::rectXLowerRightTextFieldAction);
    rectYLowerRight = lengthField(page, QStringLiteral("RectYLowerRightTextField"),
                                  &VLDGDetailsDrawer::rectYLowerRightTextFieldAction);
    rectWidth =
        lengthField(page, QStringLiteral("RectWidthTextField"), &VLDGDetailsDrawer::rectWidthTextFieldAction);
    rectHeight = lengthField(page, QStringLiteral("RectHeightTextField"),
                             &VLDGDetailsDrawer::rectHeightTextFieldAction);
    rectPin = new QComboBox(page);
    rectPin->setObjectName(QStringLiteral("RectPinPopUpButton"));
    rectOpposite = new QLabel(page);
    grid->addWidget(new QLabel(detailsDrawerText("Pin"), page), 1, 0);
    grid->addWidget(rectPin, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("X"), page), 2, 0);
    grid->addWidget(rectX, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y"), page), 2, 2);
    grid->addWidget(rectY, 2, 3);
    grid->addWidget(rectOpposite, 3, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("X"), page), 4, 0);
    grid->addWidget(rectXLowerRight, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y"), page), 4, 2);
    grid->addWidget(rectYLowerRight, 4, 3);
    grid->addWidget(new QLabel(detailsDrawerText("Width"), page), 5, 0);
    grid->addWidget(rectWidth, 5, 1);
    grid->addWidget(new QLabel(detailsDrawerText("Height"), page), 5, 2);
    grid->addWidget(rectHeight, 5, 3);
    // The empty row 6 takes the spare height, so the rows above stay together at the top.
    grid->setRowStretch(6, 1);
    connect(rectPin, &QComboBox::activated, this, [this](int index) {
        if (!reloading && index >= 0)
            drawer().rectPinPopUpAction(static_cast<std::size_t>(index));
    });
    return page;
}

// Copies the model's values into the rows made by buildFrameRow(). It relies on reload() having
// set reloading, since the stepper calls below emit signals.
void VLDGDetailsDrawerFace::reloadFrame(VLDGDetailsDrawer& model) {
    metricLabel->setText(detailsQString(model.areaLengthLabelField().stringValue()));
    reportLabel->setText(detailsQString(model.areaReportTextField().stringValue()));
    reportLabel->setAlignment(model.areaReportTextField().alignment() == platform::TextField::kAlignCenter
                                  ? Qt::AlignHCenter
                                  : Qt::AlignRight);
    totalLabel->setText(QStringLiteral("/ %1").arg(detailsQString(model.totalNumberOfGraphics())));
    // The range must come before the value, because a spin box clamps what it is given: with an
    // old maximum of 5, a value of 8 set first would end as 5.
    graphicStepper->setRange(static_cast<int>(model.currentGraphicStepperMinimum()),
                             static_cast<int>(model.currentGraphicStepperMaximum()));
    graphicStepper->setValue(static_cast<int>(model.currentGraphicStepper().value));
    graphicStepper->setEnabled(model.currentGraphicStepper().enabled);
    indexField->setText(detailsQString(model.indexCurrentGraphic().text));
    indexField->setEnabled(model.indexCurrentGraphic().enabled);
    showPopup(layerPopup, model.layerGraphicPopup());
    layerPopup->setCurrentIndex(static_cast<int>(model.layerGraphicPopup().indexOfSelectedItem()));
    layerPopup->setEnabled(model.layerGraphicPopupEnabled());
    activeOnlyBox->setChecked(model.activeLayerOnlyCheckBox().on);
    activeOnlyBox->setEnabled(model.activeLayerOnlyCheckBox().enabled);
    markCenterBox->setChecked(model.markCenterButton().on);
    markCenterBox->setEnabled(model.markCenterButton().enabled);
    // The cursor modes are filled in once, when the popup is still empty; later reloads just pick
    // the current one by its name. With no document the choice stays as it was.
    if (cursorPopup->count() == 0)
        showPopup(cursorPopup, model.cursorModePopup());
    if (const VLDDocument* drawing = windowController.graphicDocument())
        cursorPopup->setCurrentText(
            detailsQString(VLDDocument::nameFromCursorMode(drawing->cursorMode(), true)));
}

// Shows the model's rectangle values. Called when the rectangle tab is the shown one, inside
// reload()'s guarded stretch.
void VLDGDetailsDrawerFace::reloadRectPage(VLDGDetailsDrawer& model) {
    const platform::TextField& title = model.rectTitleTextField();
    QFont font = rectTitle->font();
    // The point size is taken from the model's title field, since the drawer fits the title to the
    // room reported by tellFieldPlaces().
    font.setPointSizeF(title.fontSize());
    rectTitle->setFont(font);
    rectTitle->setText(detailsQString(title.stringValue()));
    const auto show = gdetails_face::showField;
    show(rectX, model.rectXTextField());
    show(rectY, model.rectYTextField());
    show(rectXLowerRight, model.rectXLowerRightTextField());
    show(rectYLowerRight, model.rectYLowerRightTextField());
    show(rectWidth, model.rectWidthTextField());
    show(rectHeight, model.rectHeightTextField());
    showPopup(rectPin, model.rectPinPopUpButton());
    rectPin->setCurrentIndex(static_cast<int>(model.rectPinPopUpButton().indexOfSelectedItem()));
    rectOpposite->setText(detailsQString(model.rectOppositeLabel()));
}

// Builds the Size tab. Each numberPair fills two grid rows, the field and the slider under it, so
// Expand has rows 1 and 2, Oblique 3 and 4, and the box fields follow in row 5.
QWidget* VLDGDetailsDrawerFace::buildSizeTab() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    textAngleField =
        angleField(page, QStringLiteral("TextAngleTextField"), &VLDGDetailsDrawer::textAngleTextFieldAction);
    grid->addWidget(new QLabel(detailsLocalized("Angle"), page), 0, 0);
    grid->addWidget(textAngleField, 0, 1, 1, 2);
    numberPair(
        page, grid, 1, "Expand", expandField, expandSlider, VLDGDetailsDrawer::kExpandMinimum,
        VLDGDetailsDrawer::kExpandMaximum, 3, [this](double v) { drawer().textExpandAction(v); }, reloading);
    numberPair(
        page, grid, 3, "Oblique", obliqueField, obliqueSlider, VLDGDetailsDrawer::kObliqueMinimum,
        VLDGDetailsDrawer::kObliqueMaximum, 3, [this](double v) { drawer().textObliqueAction(v); },
        reloading);
    grid->addWidget(textExtras->buildBoxFields(page), 5, 0, 1, 3);
    grid->setRowStretch(6, 1);
    return page;
}

// Builds the Font tab. The family, size and action lists stay empty here and are filled by
// reload(). Kern takes rows 3 and 4, so the range controls start in row 5.
QWidget* VLDGDetailsDrawerFace::buildFontTab() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    familyPopup = new QComboBox(page);
    familyPopup->setObjectName(QStringLiteral("TextFontFamilyPopup"));
    grid->addWidget(new QLabel(detailsLocalized("Font"), page), 0, 0);
    grid->addWidget(familyPopup, 0, 1, 1, 2);
    sizePopup = new QComboBox(page);
    sizePopup->setObjectName(QStringLiteral("TextPointSizePopup"));
    sizeStepper = new QSpinBox(page);
    sizeStepper->setObjectName(QStringLiteral("TextPointSizeStepper"));
    sizeStepper->setRange(1, 1000);
    sizeStepper->setKeyboardTracking(false);
    grid->addWidget(new QLabel(detailsLocalized("Size"), page), 1, 0);
    grid->addWidget(sizePopup, 1, 1);
    grid->addWidget(sizeStepper, 1, 2);
    actionButton = new QToolButton(page);
    actionButton->setObjectName(QStringLiteral("TextFontActionPopup"));
    actionButton->setPopupMode(QToolButton::InstantPopup);
    // The menu is made once and belongs to the button; reload() empties and refills this same
    // menu.
    actionButton->setMenu(new QMenu(actionButton));
    actionButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    grid->addWidget(new QLabel(detailsLocalized("Style"), page), 2, 0);
    grid->addWidget(actionButton, 2, 1, 1, 2);
    numberPair(
        page, grid, 3, "Kern", kernField, kernSlider, VLDGDetailsDrawer::kKernMinimum,
        VLDGDetailsDrawer::kKernMaximum, 3, [this](double v) { drawer().textKernAction(v); }, reloading);
    kernField->setObjectName(QStringLiteral("TextKernField"));
    rangeStepper = new QSpinBox(page);
    rangeStepper->setObjectName(QStringLiteral("TextRangeStepper"));
    rangeReport = new QLabel(page);
    grid->addWidget(new QLabel(detailsLocalized("Range"), page), 5, 0);
    grid->addWidget(rangeStepper, 5, 1);
    grid->addWidget(rangeReport, 6, 0, 1, 3);
    grid->addWidget(textChars->buildPaddingField(page), 7, 0, 1, 3);
    grid->setRowStretch(8, 1);

    // The family list goes in only when the popup opens, so loading stays cheap.
    connect(familyPopup, &QComboBox::textActivated, this,
            [this](const QString& family) { drawer().textFontFamilyPopupAction(family.toStdString()); });
    connect(sizePopup, &QComboBox::textActivated, this,
            [this](const QString& title) { drawer().textPointSizePopupAction(title.toStdString()); });
    // The stepper sends a whole point size, while the popup beside it sends its title as text for
    // the drawer to read.
    connect(sizeStepper, &QSpinBox::valueChanged, this, [this](int size) {
        if (!reloading)
            drawer().textPointSizeStepperAction(size);
    });
    connect(rangeStepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (!reloading)
            drawer().textRangeStepperAction(value);
    });
    return page;
}

// Builds the Style tab: body style, stroke width, four colour wells, the two line popups and the
// shadow controls. What the wells show and whether they can be used is set by reload().
QWidget* VLDGDetailsDrawerFace::buildStyleTab() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    bodyStylePopup = new QComboBox(page);
    bodyStylePopup->setObjectName(QStringLiteral("TextBodyBorderStylePopup"));
    grid->addWidget(new QLabel(detailsLocalized("Body"), page), 0, 0);
    grid->addWidget(bodyStylePopup, 0, 1, 1, 2);
    numberPair(
        page, grid, 1, "Width", strokeWidthField, strokeWidthSlider, VLDGDetailsDrawer::kStrokeWidthMinimum,
        VLDGDetailsDrawer::kStrokeWidthMaximum, 2, [this](double v) { drawer().textStrokeWidthAction(v); },
        reloading);
    // The first row after the stroke width pair in rows 1 and 2. Each control below takes the next
    // number: the wells get 3 to 6, underline 7, strikethrough 8, the shadow box 9, its fields 10,
    // and row 11 takes the spare height.
    int row = 3;
    // Makes one labelled colour button and moves row on. It captures the locals by reference and
    // so may run only inside this function, while the click handler copies what it needs because
    // it runs long afterwards.
    const auto well = [&](std::string_view label, QPushButton*& button, std::size_t index,
                          void (VLDGDetailsDrawer::*action)(const platform::Ref<const platform::Color>&)) {
        button = new QPushButton(page);
        button->setFixedHeight(20);
        grid->addWidget(new QLabel(detailsLocalized(label), page), row, 0);
        grid->addWidget(button, row++, 1, 1, 2);
        QPushButton* made = button;
        // A pressed look marks the well the drawer treats as active. reload() sets it from the
        // model, whatever the click itself did to the button.
        button->setCheckable(true);
        connect(button, &QPushButton::clicked, this,
                [this, made, index, action] { chooseColor(made, index, action); });
    };
    well("Body Color", bodyWell, VLDGDetailsTextShadowTab::kTextBodyColorWell, &VLDGDetailsDrawer::textBodyColorAction);
    well("Border Color", borderWell, VLDGDetailsTextShadowTab::kTextBorderColorWell, &VLDGDetailsDrawer::textBorderColorAction);
    well("Underline Color", underlineWell, VLDGDetailsTextShadowTab::kTextUnderlineColorWell, &VLDGDetailsDrawer::textUnderlineColorAction);
    well("Strike Color", strikeWell, VLDGDetailsTextShadowTab::kTextStrikeColorWell, &VLDGDetailsDrawer::textStrikeColorAction);
    // Builds underline first, then strikethrough. The bool goes into the handler, so one drawer
    // call serves both popups.
    for (const bool strike : {false, true}) {
        QComboBox*& box = strike ? strikePopup : underlinePopup;
        box = new QComboBox(page);
        box->setObjectName(strike ? QStringLiteral("TextStrikePopup") : QStringLiteral("TextUnderlinePopup"));
        grid->addWidget(new QLabel(detailsLocalized(strike ? "Strikethrough" : "Underline"), page), row, 0);
        grid->addWidget(box, row++, 1, 1, 2);
        connect(box, &QComboBox::activated, this, [this, strike](int index) {
            if (!reloading && index >= 0)
                drawer().performLinePopupItem(strike, static_cast<std::size_t>(index));
        });
    }
    shadowBox = new QCheckBox(detailsLocalized("Shadow"), page);
    grid->addWidget(shadowBox, row++, 0, 1, 3);
    grid->addWidget(textExtras->buildShadowFields(page), row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    connect(bodyStylePopup, &QComboBox::textActivated, this,
            [this](const QString& title) { drawer().textBodyBorderStyleAction(title.toStdString()); });
    // The click carries no on or off value to the drawer; reload() then shows the state the model
    // holds.
    connect(shadowBox, &QCheckBox::clicked, this, [this] { drawer().textShadowCheckBoxAction(); });
    return page;
}

// Builds the Char tab, where a character is chosen by its index and shown or entered by its code.
// The index range is set in reload(), as it depends on the text.
QWidget* VLDGDetailsDrawerFace::buildCharTab() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    charIndex = new QSpinBox(page);
    charIndex->setObjectName(QStringLiteral("TextCharIndex"));
    charIndex->setKeyboardTracking(false);
    charCode = new QLineEdit(page);
    charCode->setObjectName(QStringLiteral("TextCharCode"));
    grid->addWidget(new QLabel(detailsLocalized("Character"), page), 0, 0);
    grid->addWidget(charIndex, 0, 1);
    grid->addWidget(new QLabel(detailsLocalized("Code"), page), 1, 0);
    grid->addWidget(charCode, 1, 1);
    grid->addWidget(textChars->buildCharPickers(page), 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    connect(charIndex, &QSpinBox::valueChanged, this, [this](int value) {
        if (reloading)
            return;
        // The arrows step by one and wrap; a typed number stops at the ends.
        const int shown = static_cast<int>(drawer().textCharIndex().value);
        // The second argument tells a step from a jump by its distance from the model's index.
        // With 4 in the model, 5 or 3 counts as a step and 9 as a jump; a typed 5 counts as a step
        // too.
        drawer().textCharIndexAction(value, std::abs(value - shown) == 1);
    });
    connect(charCode, &QLineEdit::editingFinished, this, [this] {
        if (!reloading && charCode->isModified())
            drawer().textCharUnicodeTexAction(charCode->text().toStdString());
        // Runs even when nothing was sent, so that leaving the field again does not repeat the
        // entry.
        charCode->setModified(false);
    });
    return page;
}

// Lays the face over the drawer's scroll view, or hides it when there is no drawer, the drawer is
// closed or the face has no parent. The steps build on each other: values and page first, then the
// width, then the field places that result from it.
void VLDGDetailsDrawerFace::place() {
    VLDGDetailsDrawer* model = windowController.vldGDetailsDrawer();
    if (!model || !model->isOpen() || !parentWidget()) {
        hide();
        return;
    }
    platform::View& pane = model->vldDrawerScrollView();
    // The pane's bounds are turned into the parent's coordinates, which setGeometry expects.
    setGeometry(widgetRectOfViewRect(pane, pane.bounds(), *parentWidget()));
    if (!isVisible())
        reload();
    // The reload before this, made when the face was hidden, keeps it from appearing with old
    // values or with the wrong page.
    show();
    raise();
    widenToShowControlsWhole(*model);
    // The drawer fits its titles and fields to the room the page gives them.
    if (tellFieldPlaces(*model))
        model->syncGDetailsDrawer();
}

// Makes the drawer wider, never narrower. The minimum size hint comes from the layout, which
// leaves out hidden pages, so the width needed is that of the page now shown.
void VLDGDetailsDrawerFace::widenToShowControlsWhole(VLDGDetailsDrawer& model) {
    // Labels and values are shown whole: a drawer too narrow for the page opens as far as the drawer may.
    const double needed = minimumSizeHint().width();
    // The face may be narrower than the drawer, so only the missing part is added. If 260 is
    // needed, the face is 240 wide and the drawer 250, the new width is 250 + 260 - 240 = 270, cut
    // to the maximum if that is less.
    const double shown = model.drawerWidth();
    if (!(needed > width()) || !(shown < VLDGDetailsBackgroundView::kMaximumDrawerWidth))
        return;
    VLDDocumentWindowController* controller = model.graphicController();
    VLDDocument* document = controller ? controller->graphicDocument() : nullptr;
    VLDPagesSpec* pages = document ? document->pagesSpec().get() : nullptr;
    if (!pages)
        return;
    // The width is stored in the document's page settings before the drawer is resized and the
    // views are set. Without those settings the function has already returned and the width stays.
    // controller cannot be null here, since pages was reached through it.
    pages->setDetailsDrawerWidth(
        std::min<double>(VLDGDetailsBackgroundView::kMaximumDrawerWidth, shown + needed - width()));
    model.resizeDrawer();
    controller->setViews();
}

// Tells the model's rectangle fields where their widgets lie, in the page's coordinates, and
// returns whether anything differed. place() syncs the drawer only on true, so a settled layout
// does not set off another round.
bool VLDGDetailsDrawerFace::tellFieldPlaces(VLDGDetailsDrawer& model) {
    // Carries out any pending layout now; otherwise geometry() could still give the places from
    // before the last change.
    rectPage->layout()->activate();
    const QRect room = rectPage->rect();
    const platform::Rect visible = platform::makeRect(room.x(), room.y(), room.width(), room.height());
    bool changed = false;
    // For a grid cell 90 wide, a field whose model frame is 70 wide keeps 70, and one with no
    // width yet takes 90. Reporting 90 each time would undo the drawer's own width and count as a
    // change on every pass.
    const auto tell = [&](const QWidget* widget, platform::TextField& field) {
        const QRect place = widget->geometry();
        // The title spans its row; a number field keeps the width the drawer last gave it.
        const double width =
            widget == rectTitle || field.frame().size.width <= 0 ? place.width() : field.frame().size.width;
        const platform::Rect frame = platform::makeRect(place.x(), place.y(), width, place.height());
        // The comparison must come before the two setters, after which the old and new values
        // would be equal. A change found in an earlier field is kept.
        changed = changed || field.frame() != frame || field.superviewVisibleRect() != visible;
        field.setFrame(frame);
        field.setSuperviewVisibleRect(visible);
    };
    tell(rectTitle, model.rectTitleTextField());
    tell(rectX, model.rectXTextField());
    tell(rectY, model.rectYTextField());
    tell(rectXLowerRight, model.rectXLowerRightTextField());
    tell(rectYLowerRight, model.rectYLowerRightTextField());
    tell(rectWidth, model.rectWidthTextField());
    tell(rectHeight, model.rectHeightTextField());
    return changed;
}

void VLDGDetailsDrawerFace::showPopup(QComboBox* box, const platform::PopUpButton& popup) {
    gdetails_face::showPopup(box, popup);
}

// Shows a line style popup with its selected item and a check mark on each item that is on, so
// more than one mark can appear. Items in any other state are shown unchecked.
void VLDGDetailsDrawerFace::showLinePopup(QComboBox* box, const platform::PopUpButton& popup) {
    gdetails_face::showPopup(box, popup);
    box->setCurrentIndex(static_cast<int>(popup.indexOfSelectedItem()));
    // A QComboBox uses a QStandardItemModel unless given another; with another model the cast
    // gives null and the loop does not run.
    auto* items = qobject_cast<QStandardItemModel*>(box->model());
    for (int i = 0; items && i < box->count(); ++i) {
        const platform::MenuItem* item = popup.itemAtIndex(static_cast<std::size_t>(i));
        const bool on = item && item->state() == platform::ControlState::on;
        items->item(i)->setData(on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
}

// Copies a platform menu into a Qt menu, calling itself for submenus. index is -1 at the top level
// and otherwise the position of the submenu's item in the menu above.
void VLDGDetailsDrawerFace::fillMenu(QMenu* menu, const platform::Menu& model, int index) {
    for (std::size_t i = 0; i < model.numberOfItems(); ++i) {
        const platform::MenuItem* item = model.itemAtIndex(i);
        if (item->isSeparatorItem()) {
            menu->addSeparator();
            continue;
        }
        if (item->submenu()) {
            fillMenu(menu->addMenu(detailsQString(item->title())), *item->submenu(), static_cast<int>(i));
            continue;
        }
        QAction* action = menu->addAction(detailsQString(item->title()));
        // An item with no action is shown greyed out even if the model calls it enabled.
        action->setEnabled(item->isEnabled() && static_cast<bool>(item->action()));
        // An item that is neither on nor off gets a box without a mark; an item that is off gets
        // no box.
        action->setCheckable(item->state() != platform::ControlState::off);
        action->setChecked(item->state() == platform::ControlState::on);
        // The drawer finds an item by two positions. The fifth item of the top menu sends 4 and
        // kNotFound; the fourth entry of the third item's submenu sends 2 and 3. Separators count,
        // since i runs over the model's own items. Two positions reach one level of submenus, so
        // the menu must not nest deeper.
        const std::size_t top = index < 0 ? i : static_cast<std::size_t>(index);
        const std::size_t sub = index < 0 ? platform::kNotFound : i;
        connect(action, &QAction::triggered, this,
                [this, top, sub] { drawer().performFontActionItem(top, sub); });
    }
}

// Paints a well in its colour, with black standing for no colour. name() gives red, green and blue
// without opacity, so a half-transparent red looks like a full one.
void VLDGDetailsDrawerFace::showColor(QPushButton* well, const platform::Color* color) {
    const QColor shown = color ? platform::qt::qColor(*color) : QColor(Qt::black);
    well->setStyleSheet(QStringLiteral("background-color: %1;").arg(shown.name()));
}

// Lets the user pick a colour in one of two ways. With a shared colour panel, index names the well
// and picks arrive later through the panel's action; without one, a modal dialog starts from the
// button's colour and its result goes straight to action.
void VLDGDetailsDrawerFace::chooseColor(
    QPushButton* well, std::size_t index,
    void (VLDGDetailsDrawer::*action)(const platform::Ref<const platform::Color>&)) {
    if (platform::ColorPanel* panel = platform::ColorPanel::sharedColorPanel()) {
        // A label text's style page is the label-text tab's: its own wells take the panel's colours.
        const std::size_t shown =
            drawer().textShadowTab().shownColorWell(static_cast<VLDGDetailsTextShadowTab::ColorWell>(index));
        // The well is made active first, because the panel's later picks go to whichever well is
        // active then and not to a well remembered here.
        drawer().activateColorWell(shown);
        panel->setColor(drawer().textShadowTab().colorWellAtIndex(shown).color);
        // The panel outlives the face: picks reach the drawer only while the face is there.
        const QPointer<VLDGDetailsDrawerFace> face(this);
        // The active well gets the colour first. If takeColorForActiveWell returns false, the
        // colour goes to the document view instead, provided there is one.
        panel->setAction([face](platform::ColorPanel& picked) {
            if (face && !face->windowController.takeColorForActiveWell(picked.color()))
                if (VLDDocumentView* view = face->windowController.documentView())
                    view->keyboard().changeColor(picked.color());
        });
        panel->orderFront();
        // Brings the pressed look of the wells in line with the model at once, without waiting for
        // the first pick.
        reload();
        return;
    }
    // Cancelling the dialog gives an invalid colour, and then nothing is sent.
    const QColor chosen =
        QColorDialog::getColor(well->palette().button().color(), this, detailsLocalized("Color"));
    if (chosen.isValid())
        (drawer().*action)(platform::qt::colorFromQColor(chosen));
}

// Copies the model into the widgets and shows the page of its current tab. It returns early,
// leaving the face as it was, when there is no drawer or the drawer has no graphic controller.
void VLDGDetailsDrawerFace::reload() {
    VLDGDetailsDrawer* model = windowController.vldGDetailsDrawer();
    if (!model || !model->graphicController())
        return;
    // Stays true until the last line. A return added in between would leave it set, and the
    // handlers that test it would then ignore the user's edits.
    reloading = true;
    reloadFrame(*model);
    const VLDGDetailsDrawer::DetailsTab shown = model->detailsTab();
    // The text tabs serve both plain text and label text; for label text labelPage appears above
    // them as well.
    const bool hasText = shown == VLDGDetailsDrawer::kTextTab || shown == VLDGDetailsDrawer::kLabelTextTab;
    labelPage->setVisible(shown == VLDGDetailsDrawer::kLabelTextTab);
    if (shown == VLDGDetailsDrawer::kLabelTextTab)
        labelPage->reload();
    noText->setVisible(shown == VLDGDetailsDrawer::kNoDetailsTab);
    noText->setText(detailsQString(model->noDetailsText()));
    rectPage->setVisible(shown == VLDGDetailsDrawer::kRectTab);
    if (shown == VLDGDetailsDrawer::kRectTab)
        reloadRectPage(*model);
    noText->setVisible(shown == VLDGDetailsDrawer::kNoDetailsTab);
    formatPage->setVisible(shown == VLDGDetailsDrawer::kFormatTab);
    if (shown == VLDGDetailsDrawer::kFormatTab)
        formatPage->reload();
    familyPage->setVisible(shown == VLDGDetailsDrawer::kRectFamilyTab);
    // The family pages are reloaded on each pass, even when hidden. An empty identifier tells a
    // page that its tab is not the shown one.
    familyPage->reload(shown == VLDGDetailsDrawer::kRectFamilyTab ? model->detailsTabIdentifier()
                                                                  : std::string_view());
    // The path and line tabs share one page, which tells them apart by the identifier.
    const bool pathLike = shown == VLDGDetailsDrawer::kPathTab || shown == VLDGDetailsDrawer::kLineTab;
    pathFamilyPage->setVisible(pathLike);
    pathFamilyPage->reload(pathLike ? model->detailsTabIdentifier() : std::string_view());
    wallFamilyPage->setVisible(shown == VLDGDetailsDrawer::kWallTab);
    wallFamilyPage->reload(shown == VLDGDetailsDrawer::kWallTab ? model->detailsTabIdentifier()
                                                                : std::string_view());
    curveFamilyPage->setVisible(shown == VLDGDetailsDrawer::kCurveTab);
    curveFamilyPage->reload(shown == VLDGDetailsDrawer::kCurveTab ? model->detailsTabIdentifier()
                                                                  : std::string_view());
    shapePage->setVisible(shown == VLDGDetailsDrawer::kShapeTab);
    shapePage->reload(shown == VLDGDetailsDrawer::kShapeTab ? model->detailsTabIdentifier() : std::string_view());
    imagePage->reload(shown == VLDGDetailsDrawer::kImageTab ? model->detailsTabIdentifier() : "");
    connectorPage->reload(shown == VLDGDetailsDrawer::kConnectorTab ? model->detailsTabIdentifier() : "");
    tabs->setVisible(hasText);
    // This can emit currentChanged, which the test of reloading in the constructor's handler
    // stops.
    tabs->setCurrentIndex(model->textSubTab());
    textAngleField->setText(detailsQString(model->angleText(model->textAngleTextField())));

    // Setting the value rounds it to the field's 3 decimals. The guard matters here, since the
    // rounded number would otherwise be sent to the drawer and replace the exact one.
    expandField->setValue(model->textExpandTextField().doubleValue());
    expandSlider->setValue(sliderPosition(model->textExpandSlider().doubleValue(),
                                          VLDGDetailsDrawer::kExpandMinimum,
                                          VLDGDetailsDrawer::kExpandMaximum));
    obliqueField->setValue(model->textObliqueTextField().doubleValue());
    obliqueSlider->setValue(sliderPosition(model->textObliqueSlider().doubleValue(),
                                           VLDGDetailsDrawer::kObliqueMinimum,
                                           VLDGDetailsDrawer::kObliqueMaximum));

    // The family popup lists every installed family, the run's selected; the list is made again only
    // when the run's family is not in it (fonts installed since).
    const QString family = detailsQString(model->textFontFamilyPopupButton().titleOfSelectedItem());
    if (familyPopup->findText(family) < 0) {
        familyPopup->clear();
        for (const std::string& name : platform::FontManager::availableFontFamilies())
            familyPopup->addItem(detailsQString(name));
    }
    // Searched again because the list may just have been refilled. If the family is still not
    // there, findText gives -1 and the popup shows no selection.
    familyPopup->setCurrentIndex(familyPopup->findText(family));
    showPopup(sizePopup, model->textPointSizePopupButton());
    sizeStepper->setEnabled(model->textPointSizeStepper().enabled);
    // The maximum is kept at 1 or more, because QSpinBox lowers its minimum when given a maximum
    // below it; a model maximum of 0 would then allow size 0. It is set before the value, which
    // would be clamped to the old one.
    sizeStepper->setMaximum(static_cast<int>(std::max(1.0, model->textPointSizeStepperMaximum())));
    sizeStepper->setValue(static_cast<int>(model->textPointSizeStepper().value));
    const platform::PopUpButton& actions = model->textFontActionMenuPopupButton();
    // The first item's title serves as the button's text, or nothing if the list is empty. The
    // item is still copied by fillMenu, so positions in the menu match those in the model.
    actionButton->setText(
        detailsQString(actions.itemAtIndex(0) ? actions.itemAtIndex(0)->title() : std::string()));
    actionButton->menu()->clear();
    fillMenu(actionButton->menu(), actions.menu(), -1);
    kernField->setEnabled(model->textKernControl().enabled);
    kernSlider->setEnabled(model->textKernControl().enabled);
    kernField->setValue(model->textKernControl().value);
    kernSlider->setValue(sliderPosition(model->textKernControl().value, VLDGDetailsDrawer::kKernMinimum,
                                        VLDGDetailsDrawer::kKernMaximum));
    // All four texts go in through one arg() call, so a percent sign followed by a digit in one of
    // them is not taken for a place to fill.
    rangeReport->setText(QStringLiteral("%1 %2   %3–%4")
                             .arg(detailsQString(model->textNumberCharacters()),
                                  detailsQString(model->textTotalNumberOfRanges()),
                                  detailsQString(model->textRangeStart()),
                                  detailsQString(model->textRangeEnd())));
    rangeStepper->setRange(0, static_cast<int>(model->textRangeStepperMaximum()));
    rangeStepper->setValue(static_cast<int>(model->textRangeStepper().value));
    rangeStepper->setEnabled(model->textRangeStepper().enabled);

    showPopup(bodyStylePopup, model->textBodyBorderStylePopUp());
    strokeWidthField->setValue(model->textStrokeWidthTextField().doubleValue());
    strokeWidthSlider->setValue(sliderPosition(model->textStrokeWidthSlider().doubleValue(),
                                               VLDGDetailsDrawer::kStrokeWidthMinimum,
                                               VLDGDetailsDrawer::kStrokeWidthMaximum));
    strokeWidthField->setEnabled(model->textStrokeWidthControl().enabled);
    strokeWidthSlider->setEnabled(model->textStrokeWidthControl().enabled);
    bodyWell->setEnabled(model->textBodyColorWell().enabled);
    borderWell->setEnabled(model->textBorderColorWell().enabled);
    showColor(bodyWell, model->textBodyColor().get());
    showColor(borderWell, model->textBorderColor().get());
    showColor(underlineWell, model->textUnderlineColor().get());
    showColor(strikeWell, model->textStrikeColor().get());
    showLinePopup(underlinePopup, model->textUnderlinePopUpButton());
    showLinePopup(strikePopup, model->textStrikePopUpButton());
    shadowBox->setChecked(model->textShadowCheckBox().on);
    // These are the controls of the style page now shown. Their enabled states for the style popup
    // and the strike well are applied here.
    const VLDTextShadowControls& style = model->textShadowTab().shownControls();
    bodyStylePopup->setEnabled(style.stylePopup.enabled);
    strikeWell->setEnabled(style.strike.enabled);
    // Each button is paired with the model's state for that well. active marks the well that takes
    // the panel's picks; setChecked does not emit clicked, so this does not call chooseColor.
    for (auto [well, shown] : {std::pair{bodyWell, &style.body}, std::pair{borderWell, &style.border},
                               std::pair{underlineWell, &style.underline}, std::pair{strikeWell, &style.strike}})
    {
        well->setToolTip(detailsQString(shown->toolTip));
        well->setChecked(shown->active);
    }
    textExtras->reload(hasText);

    // The range is set before the value here too, so an index beyond the last text's end is not
    // cut short.
    charIndex->setRange(0, static_cast<int>(model->textCharStepperMaximum()));
    charIndex->setValue(static_cast<int>(model->textCharIndex().value));
    charIndex->setEnabled(model->textCharIndex().enabled);
    charCode->setText(detailsQString(model->textCharCode().text));
    charCode->setEnabled(model->textCharCode().enabled);
    textChars->reload();
    // From here on the widgets' signals count as the user's edits again.
    reloading = false;
}

// Tells whether a point of the face lies in the strip by which the drawer is resized. Only x is
// tested, so the strip runs the full height. With no drawer there is no strip.
bool VLDGDetailsDrawerFace::inEdgeStrip(const QPoint& point) const {
    const VLDGDetailsDrawer* model = windowController.vldGDetailsDrawer();
    if (!model)
        return false;
    const int strip = static_cast<int>(VLDGDetailsBackgroundView::kEdgeStripWidth);
    // The strip is on the side away from the drawer's own edge. For a face 300 wide and a strip of
    // 5, a left drawer has it at x 295 and beyond, another drawer at x below 5.
    return model->vldDrawerEdge() == VLDDrawer::kEdgeLeft ? point.x() >= width() - strip : point.x() < strip;
}

// Starts a resize when the left button goes down in the edge strip; other presses get QWidget's
// usual handling.
void VLDGDetailsDrawerFace::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !inEdgeStrip(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    draggingEdge = true;
    // The drag uses global positions, since positions within the face shift when the face itself
    // moves or changes size.
    drawer().backgroundView().beginEdgeDragInStrip(event->globalPosition().x());
}

// A running drag is served first and without testing the strip, so it goes on when the pointer
// moves ahead of the edge. Otherwise the cursor shows whether a press here would start one.
void VLDGDetailsDrawerFace::mouseMoveEvent(QMouseEvent* event) {
    if (draggingEdge) {
        drawer().backgroundView().continueEdgeDrag(event->globalPosition().x());
        return;
    }
    if (inEdgeStrip(event->position().toPoint()))
        setCursor(platform::qt::qtCursorFor(edgeResizeCursor().get()));
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

// The release of any button ends a running drag. The flag is cleared before the background view is
// told, so moves after that are plain moves.
void VLDGDetailsDrawerFace::mouseReleaseEvent(QMouseEvent* event) {
    if (!draggingEdge) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    draggingEdge = false;
    drawer().backgroundView().endEdgeDrag();
}

// The outline round the shown tab, as the drawer's tab view draws it.
void VLDGDetailsDrawerFace::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QWidget* shown = nullptr;
    // Looks for the visible page among these; if more than one is visible, the last in the list
    // wins. When none is, no outline is drawn.
    for (QWidget* page : {rectPage, static_cast<QWidget*>(formatPage), static_cast<QWidget*>(familyPage),
                          static_cast<QWidget*>(shapePage),
                          static_cast<QWidget*>(tabs)})
        if (page && page->isVisible())
            shown = page;
    if (!shown)
        return;
    // The pages are direct children of the face, so their geometry is already in the coordinates
    // the painter and the rectangle of the whole face use.
    const QRect frame = shown->geometry();
    const auto points = VLDGDetailsTabView::outlinePoints(
        platform::makeRect(0, 0, width(), height()),
        platform::makeRect(frame.x(), frame.y(), frame.width(), frame.height()));
    QPolygonF outline;
    for (const platform::Point& point : points)
        outline << QPointF(point.x, point.y);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(platform::qt::qColor(*appUserInterfaceTheme()->darkUIColor(7)));
    pen.setWidthF(VLDGDetailsTabView::kLineWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPolygon(outline);
}
