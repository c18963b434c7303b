/*
 * Builds the arrows panel's full window and keeps its controls and the panel in step. The
 * constructor lays out the three tabs and wires the controls to panel actions; the free functions
 * hold wiring that needs nothing from this window's class. Edits go from a control's signal to an
 * action of the panel, and the result comes back through showPanelState, which writes one
 * VLDArrowPanelState into the controls. Those writes raise some of the same signals, so handlers
 * test writing() first; without the test the shown state would be sent back as if the user had
 * entered it.
 */
#include "panels/ui/VLDArrowPanelWindow.h"

#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDNumberStrings.h"
#include "panels/VLDArrowShapeView.h"
#include "panels/ui/VLDArrowShapeEditorWidget.h"
#include "panels/ui/VLDWillPopUpComboBox.h"

#include "platform/Color.h"
#include "platform/Menu.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/CursorTranslation.h"
#include "platform/qt/MenuBar.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

// QCheckBox emits toggled for setChecked as well as for a click, so the writing check is what
// keeps a refresh from calling the action. The panel is captured by reference and must live as
// long as the window, which is the connection's context and ends it when destroyed.
void connectArrowCheckbox(QWidget& window, VLDArrowPanel& panel, QCheckBox* box,
                          void (VLDArrowPanel::*action)(bool), const std::function<bool()>& writing) {
    QObject::connect(box, &QCheckBox::toggled, &window,
                     [&panel, writing, call = std::function<void(VLDArrowPanel&, bool)>(action)](bool on) {
                         if (!writing())
                             call(panel, on);
                     });
}

// Listens to textActivated, which Qt emits for the user's choice, also when the item already shown
// is picked again, and not for setCurrentText. The action gets a view of a temporary string that
// dies when the call returns, so an action that needs the title later has to copy it.
void connectArrowPopUp(QWidget& window, VLDArrowPanel& panel, QComboBox* popUp,
                       void (VLDArrowPanel::*action)(std::string_view),
                       const std::function<bool()>& writing) {
    QObject::connect(popUp, &QComboBox::textActivated, &window,
                     [&panel, writing, call = std::function<void(VLDArrowPanel&, std::string_view)>(action)](
                         const QString& title) {
                         if (!writing())
                             call(panel, title.toStdString());
                     });
}

// One function serves both wells; fill selects which colour is read and which action is called.
// The state is read at the click, not when connecting, so the dialog starts from the colour
// current at that moment, or from black if there is none.
void connectArrowColorWell(QWidget& window, VLDArrowPanel& panel, QPushButton* well, bool fill) {
    QObject::connect(well, &QPushButton::clicked, &window, [&window, &panel, fill] {
        const VLDArrowPanelState::ColorWell& shown =
            fill ? panel.panelState().fillWell : panel.panelState().lineWell;
        const QColor start = shown.color ? platform::qt::qColor(*shown.color) : QColor(Qt::black);
        const QColor picked = QColorDialog::getColor(start, &window, {}, QColorDialog::ShowAlphaChannel);
        // Cancelling the dialog gives an invalid QColor; returning here leaves the arrow's colour
        // as it was.
        if (!picked.isValid())
            return;
        if (fill)
            panel.arrowFillColorWellAction(platform::qt::colorFromQColor(picked));
        else
            panel.arrowOutlineColorWellAction(platform::qt::colorFromQColor(picked));
    });
}

// The initializer list also creates transformButton, shapeTabs and shapeHost, which buildShapesTab
// later puts in place. The remaining shape controls stay null until that call, so nothing may be
// shown in them before it.
VLDArrowPanelWindow::VLDArrowPanelWindow(VLDArrowPanel& owner)
    : VLDPanelWindow(owner), panel(owner), tabs(new QTabWidget(this)),
      // The full list of forms is asked for as the pop-up opens for the first time.
      formPopup(new VLDWillPopUpComboBox(this,
                                         [this] {
                                             if (panel.arrowMenusBuilt())
                                                 return;
                                             panel.buildArrowMenus();
                                             controlsDidChange();
                                         })),
      startBox(new QCheckBox(localized("Start"), this)), endBox(new QCheckBox(localized("End"), this)),
      segmentBox(new QCheckBox(localized("Each Segment"), this)), referencePopup(new QComboBox(this)),
      fromCurveBox(new QCheckBox(localized("Use Path Colors"), this)),
      fillBox(new QCheckBox(localized("Fill"), this)), fillWell(colorButton()),
      lineBox(new QCheckBox(localized("Line"), this)), lineWell(colorButton()),
      joinPopup(new QComboBox(this)), shapeTabs(new QTabBar(this)),
      transformButton(new QPushButton(localized("Transform…"), this)), shapeHost(new QStackedWidget(this)) {
    auto* outer = new QFormLayout(this);
    outer->addRow(tabs);

    auto* appearance = new QWidget(tabs);
    auto* appearanceForm = new QFormLayout(appearance);
    appearanceForm->addRow(localized("Form:"), formPopup);
    auto* ends = new QHBoxLayout;
    ends->addWidget(startBox);
    ends->addWidget(endBox);
    ends->addWidget(segmentBox);
    appearanceForm->addRow(ends);
    size = numberRow(appearanceForm, localized("Size:"), &VLDArrowPanel::arrowSizeTextFieldAction);
    angle = numberRow(appearanceForm, localized("Angle:"), &VLDArrowPanel::arrowAngleTextFieldAction);
    offset = numberRow(appearanceForm, localized("Offset:"), &VLDArrowPanel::arrowOffsetAction);
    for (const std::string& name : VLDArrow::referenceArrowNameStrings())
        referencePopup->addItem(QString::fromStdString(name));
    appearanceForm->addRow(localized("Reference:"), referencePopup);
    tabs->addTab(appearance, localized("Appearance"));

    auto* style = new QWidget(tabs);
    auto* styleForm = new QFormLayout(style);
    styleForm->addRow(fromCurveBox);
    auto* fillRow = new QHBoxLayout;
    fillRow->addWidget(fillBox);
    fillRow->addWidget(fillWell);
    styleForm->addRow(fillRow);
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(lineBox);
    lineRow->addWidget(lineWell);
    styleForm->addRow(lineRow);
    width = numberRow(styleForm, localized("Width:"), &VLDArrowPanel::arrowStrokeWidthTextFieldAction);
    // numberRow adds a holder widget as the form's field, with the slider inside it, so the label
    // is looked up by the slider's parent. It is kept because showPanelState changes its text with
    // the state.
    widthLabel = qobject_cast<QLabel*>(styleForm->labelForField(width.slider->parentWidget()));
    for (const std::string& name : VLDGraphicStyle::lineJoinNameStrings())
        joinPopup->addItem(QString::fromStdString(name));
    styleForm->addRow(localized("Join:"), joinPopup);
    miter = numberRow(styleForm, localized("Miter:"), &VLDArrowPanel::miterLimitTextFieldAction);
    auto* styleHelp = new QPushButton(QStringLiteral("?"), style);
    styleHelp->setToolTip(localized("Help"));
    styleForm->addRow(styleHelp);
    connect(styleHelp, &QPushButton::clicked, this, [] { VLDArrowPanel::styleArrowCallHelpAction(); });
    tabs->addTab(style, localized("Style"));

    QWidget* shapes = buildShapesTab();
    tabs->addTab(shapes, localized("Shapes"));

    // Connected after the pages are added, because QTabWidget emits currentChanged when its first
    // page becomes current, and that could reach the panel as a choice by the user. The index is
    // -1 when no page is current; without the check the cast would turn it into
    // 18446744073709551615.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!writing() && index >= 0)
            panel.tabViewDidSelectPanelTab(static_cast<std::uint64_t>(index));
    });
    connect(shapeTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (!writing())
            panel.selectShapeViewTab(index);
    });
    connect(transformButton, &QPushButton::clicked, this, [this] { panel.transformCustomAction(); });
    const auto writes = [this] { return writing(); };
    // "Custom" applies nothing itself: its submenu of named shapes opens in its place.
    connect(formPopup, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing() && title == localized("Custom"))
            popUpCustomSubmenu();
    });
    // This is the second receiver on the form pop-up. Qt calls receivers in the order they were
    // connected, so for "Custom" the submenu is asked for first and arrowFormPopupAction gets the
    // same title afterwards.
    connectArrowPopUp(*this, panel, formPopup, &VLDArrowPanel::arrowFormPopupAction, writes);
    connectArrowPopUp(*this, panel, referencePopup, &VLDArrowPanel::referenceArrowPopupAction, writes);
    connectArrowPopUp(*this, panel, joinPopup, &VLDArrowPanel::arrowJoinPopupAction, writes);
    connectArrowCheckbox(*this, panel, startBox, &VLDArrowPanel::arrowAtStartCheckboxAction, writes);
    connectArrowCheckbox(*this, panel, endBox, &VLDArrowPanel::arrowAtEndCheckboxAction, writes);
    connectArrowCheckbox(*this, panel, segmentBox, &VLDArrowPanel::arrowForEachSegmentCheckboxAction, writes);
    connectArrowCheckbox(*this, panel, fromCurveBox, &VLDArrowPanel::arrowUseCurveColorsCheckBoxAction,
                         writes);
    connectArrowCheckbox(*this, panel, fillBox, &VLDArrowPanel::arrowFillCheckboxAction, writes);
    connectArrowCheckbox(*this, panel, lineBox, &VLDArrowPanel::arrowOutlineCheckboxAction, writes);
    connectArrowColorWell(*this, panel, fillWell, true);
    connectArrowColorWell(*this, panel, lineWell, false);
}

// Builds the page and returns it for the constructor to add. Its connections are made here, apart
// from those of shapeTabs and transformButton, which the constructor makes.
QWidget* VLDArrowPanelWindow::buildShapesTab() {
    auto* shapes = new QWidget(tabs);
    auto* column = new QVBoxLayout(shapes);
    // The titles must stand in the order of the tab constants that the loop below runs through,
    // since showShapesTab uses a single number to select both the tab and its editor.
    for (const char* title : {"Start", "Along", "End", "Custom"})
        shapeTabs->addTab(localized(title));
    column->addWidget(shapeTabs);
    for (std::int32_t tab = VLDArrowPanel::kStartShapeTab; tab <= VLDArrowPanel::kCustomShapeTab; ++tab)
        shapeHost->addWidget(new VLDArrowShapeEditorWidget(panel.shapeView(tab), shapeHost));
    shapeHost->setObjectName(QStringLiteral("shapeViewHost"));
    // Builds the same menus as the form pop-up does, so whichever of the two is opened first does
    // the work for both.
    namePopup = new VLDWillPopUpComboBox(shapes, [this] {
        if (panel.arrowMenusBuilt())
            return;
        panel.buildArrowMenus();
        panel.syncPanel();
    });
    namePopup->setObjectName(QStringLiteral("arrowCustomShapeNamePopUp"));
    auto* editorRow = new QHBoxLayout;
    editorRow->addWidget(shapeHost);
    auto* side = new QVBoxLayout;
    side->addWidget(namePopup);
    startShapeEndBox = new QCheckBox(localized("Start"), shapes);
    startCustomBox = new QCheckBox(localized("Custom Start"), shapes);
    endShapeEndBox = new QCheckBox(localized("End"), shapes);
    endCustomBox = new QCheckBox(localized("Custom End"), shapes);
    alongBox = new QCheckBox(localized("Along"), shapes);
    for (QCheckBox* box : {startShapeEndBox, startCustomBox, endShapeEndBox, endCustomBox, alongBox})
        side->addWidget(box);
    side->addStretch(1);
    editorRow->addLayout(side);
    column->addLayout(editorRow);

    auto* alongForm = new QFormLayout;
    alongReferencePopup = new QComboBox(shapes);
    for (const std::string& name : alongReferenceNames())
        alongReferencePopup->addItem(localized(name.c_str()));
    alongSpacingPopup = new QComboBox(shapes);
    for (const std::string& name : alongSpacingMethodNames())
        alongSpacingPopup->addItem(localized(name.c_str()));
    alongForm->addRow(localized("Reference:"), alongReferencePopup);
    alongForm->addRow(localized("Spacing:"), alongSpacingPopup);
    repeat = numberRow(alongForm, localized("Interval"), &VLDArrowPanel::repeatAlongAction);
    repeatLabel = qobject_cast<QLabel*>(alongForm->labelForField(repeat.slider->parentWidget()));
    column->addLayout(alongForm);
    sequenceButton = new QPushButton(localized("Sequence…"), shapes);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(transformButton);
    buttons->addWidget(sequenceButton);
    column->addLayout(buttons);

    const auto writes = [this] { return writing(); };
    // These two boxes call the same actions as Start and End on the Appearance tab, so both pairs
    // edit the same settings. A refresh writes all four, from separate fields of the state.
    connectArrowCheckbox(*this, panel, startShapeEndBox, &VLDArrowPanel::arrowAtStartCheckboxAction, writes);
    connectArrowCheckbox(*this, panel, endShapeEndBox, &VLDArrowPanel::arrowAtEndCheckboxAction, writes);
    connectArrowCheckbox(*this, panel, startCustomBox, &VLDArrowPanel::customStartCustomAction, writes);
    connectArrowCheckbox(*this, panel, endCustomBox, &VLDArrowPanel::customEndCustomAction, writes);
    connectArrowCheckbox(*this, panel, alongBox, &VLDArrowPanel::customAlongOnAction, writes);
    connectArrowPopUp(*this, panel, alongReferencePopup, &VLDArrowPanel::alongReferenceMethodAction, writes);
    connectArrowPopUp(*this, panel, alongSpacingPopup, &VLDArrowPanel::alongSpecMethodAction, writes);
    connect(sequenceButton, &QPushButton::clicked, this, [this] { panel.sequenceCustomAction(); });
    // Passes the row number and not the title. Separators take up rows as well, so with the items
    // A, separator, B a choice of B arrives as 2, which is also B's index in state.shapeNameItems.
    connect(namePopup, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (!writing())
            panel.arrowCustomShapeNameAction(index);
    });
    return shapes;
}

// Asks the panel for the menu at each opening. The point (0, height) is the pop-up's lower left
// corner; for a pop-up 24 pixels high that is (0, 24), turned into screen coordinates.
void VLDArrowPanelWindow::popUpCustomSubmenu() {
    const platform::Ref<platform::Menu> menu = panel.customShapesMenu();
    platform::qt::popUpContextMenu(menu, formPopup->mapToGlobal(QPoint(0, formPopup->height())), this);
}

void VLDArrowPanelWindow::showShapesTab(const VLDArrowPanelState& state) {
    const VLDArrowPanelState::ShapeTab& shown = state.shapes;
    const std::int32_t tab = panel.selectedShapeViewTab();
    shapeTabs->setCurrentIndex(tab);
    shapeHost->setCurrentIndex(tab);
    for (int i = 0; i < shapeHost->count(); ++i)
        shapeHost->widget(i)->update();
    startShapeEndBox->setChecked(shown.startOn);
    startCustomBox->setChecked(shown.startCustom);
    endShapeEndBox->setChecked(shown.endOn);
    endCustomBox->setChecked(shown.endCustom);
    alongBox->setChecked(shown.alongOn);
    alongReferencePopup->setEnabled(shown.alongPopUpsEnabled);
    alongSpacingPopup->setEnabled(shown.alongPopUpsEnabled);
    alongReferencePopup->setCurrentText(QString::fromStdString(shown.alongReference));
    alongSpacingPopup->setCurrentText(QString::fromStdString(shown.alongSpacing));
    showRow(repeat, shown.repeat);
    if (repeatLabel && !shown.repeatLabel.empty())
        repeatLabel->setText(QString::fromStdString(shown.repeatLabel));
    // One button serves several shapes, so what enables it depends on the tab shown. With the End
    // tab selected only endTransformEnabled counts; on the Custom tab the button is off, whatever
    // the flags say.
    transformButton->setEnabled(tab == VLDArrowPanel::kStartShapeTab   ? shown.startTransformEnabled
                                : tab == VLDArrowPanel::kEndShapeTab   ? shown.endTransformEnabled
                                : tab == VLDArrowPanel::kAlongShapeTab ? shown.alongButtonsEnabled
                                                                       : false);
    sequenceButton->setEnabled(shown.alongButtonsEnabled);
    std::vector<std::string> titles;
    for (const VLDArrowPanelState::NamedItem& item : state.shapeNameItems)
        titles.push_back(item.title);
    if (titles != shownNameItems) {
        shownNameItems = titles;
        namePopup->clear();
        for (const VLDArrowPanelState::NamedItem& item : state.shapeNameItems) {
            // An empty title stands for a separator. insertSeparator adds a row of its own, which
            // keeps row numbers equal to indexes in shapeNameItems; the enabling loop and the
            // selection below depend on that.
            if (item.title.empty())
                namePopup->insertSeparator(namePopup->count());
            else if (item.image)
                namePopup->addItem(QIcon(platform::qt::pixmapForImage(*item.image)),
                                   QString::fromStdString(item.title));
            else
                namePopup->addItem(QString::fromStdString(item.title));
        }
    }
    // Enabled flags are applied on each refresh because they can change while the titles stay the
    // same. Separators are passed over, as Qt makes them disabled rows and enabling one would turn
    // it into a choice.
    if (auto* model = qobject_cast<QStandardItemModel*>(namePopup->model()))
        for (int i = 0; i < model->rowCount() && i < static_cast<int>(state.shapeNameItems.size()); ++i)
            if (QStandardItem* item = model->item(i); item && !state.shapeNameItems[i].title.empty())
                item->setEnabled(state.shapeNameItems[i].enabled);
    namePopup->setCurrentIndex(static_cast<int>(state.shapeNameSelection));
}

// Makes a slider and a field side by side, adds them to the form as one row, and connects both to
// the same action. The handlers capture the slider pointer and a copy of the action, because row
// is a local that is returned by value. With the slider in hundredths, a position of 250 reaches
// the action as 2.5.
VLDPanelNumberRow VLDArrowPanelWindow::numberRow(QFormLayout* form, const QString& title,
                                                 std::function<void(VLDArrowPanel&, double)> action) {
    VLDPanelNumberRow row;
    auto* holder = new QWidget(this);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    row.slider = new QSlider(Qt::Horizontal, holder);
    row.field = new QLineEdit(holder);
    row.field->setFixedWidth(70);
    line->addWidget(row.slider, 1);
    line->addWidget(row.field);
    form->addRow(title, holder);
    // A drag applies once, when the slider is let go; a click or a key applies at once.
    connect(row.slider, &QSlider::sliderReleased, this,
            [this, slider = row.slider, action] { action(panel, slider->value() / kPanelSliderSteps); });
    // valueChanged also fires during a drag and for setValue in showRow. isSliderDown rules out
    // the first, leaving it to sliderReleased, and writing() rules out the second.
    connect(row.slider, &QSlider::valueChanged, this, [this, slider = row.slider, action](int value) {
        if (!writing() && !slider->isSliderDown())
            action(panel, value / kPanelSliderSteps);
    });
    connectNumericField(
        row.field, this, [this] { return writing(); }, [this, action](double value) { action(panel, value); },
        [this] { controlsDidChange(); });
    return row;
}

void VLDArrowPanelWindow::showRow(const VLDPanelNumberRow& row, const VLDArrowPanelState::NumberRow& shown) {
    row.slider->setEnabled(shown.enabled);
    row.field->setEnabled(shown.enabled);
    // The range goes first because QSlider clips a value to the range it has. If the old range
    // ended at 100 and the new one at 500, setting 300 before the range would leave the slider at
    // 100.
    row.slider->setRange(panelSliderPosition(shown.min), panelSliderPosition(shown.max));
    row.slider->setValue(panelSliderPosition(shown.value));
    row.field->setText(QString::fromStdString(shown.text));
    row.field->setModified(false);
}

void VLDArrowPanelWindow::showFormItems(const VLDArrowPanelState& state) {
    // Comparing with the list last shown saves the pop-up from being emptied and refilled at each
    // refresh. The copy is updated together with the rows, and the two must stay in step, or a
    // later change could go unnoticed.
    if (state.formItems != shownFormItems) {
        shownFormItems = state.formItems;
        formPopup->clear();
        for (const std::string& title : state.formItems) {
            // A separator fills a row, so the titles "A", "" and "B" give rows 0, 1 and 2, and the
            // flags below can be looked up by row.
            if (title.empty())
                formPopup->insertSeparator(formPopup->count());
            else
                formPopup->addItem(QString::fromStdString(title));
        }
    }
    if (auto* model = qobject_cast<QStandardItemModel*>(formPopup->model()))
        for (int i = 0; i < model->rowCount() && i < static_cast<int>(state.formItemsEnabled.size()); ++i)
            if (QStandardItem* item = model->item(i); item && !state.formItems[i].empty())
                item->setEnabled(state.formItemsEnabled[i]);
    formPopup->setCurrentText(QString::fromStdString(state.form));
}

// Calls no panel action itself. The state is written in full at each refresh, so a control added
// to the window needs its lines here or in the helpers called from here.
void VLDArrowPanelWindow::showPanelState() {
    const VLDArrowPanelState& state = panel.panelState();
    if (static_cast<int>(state.panelTab) != tabs->currentIndex())
        tabs->setCurrentIndex(static_cast<int>(state.panelTab));
    showShapesTab(state);
    formPopup->setEnabled(state.formEnabled);
    showFormItems(state);
    startBox->setEnabled(state.startEnabled);
    startBox->setChecked(state.start);
    endBox->setEnabled(state.endEnabled);
    endBox->setChecked(state.end);
    segmentBox->setEnabled(state.eachSegmentEnabled);
    segmentBox->setChecked(state.eachSegment);
    // setCurrentText on a pop-up that is not editable selects the row with this text; when no row
    // has it, the selection stays as it was.
    referencePopup->setCurrentText(QString::fromStdString(state.reference));
    showRow(size, state.size);
    showRow(angle, state.angle);
    showRow(offset, state.offset);
    showRow(width, state.width);
    showRow(miter, state.miter);
    if (widthLabel)
        widthLabel->setText(QString::fromStdString(state.widthLabel));
    fromCurveBox->setEnabled(state.fromCurveEnabled);
    fromCurveBox->setChecked(state.fromCurve);
    fillBox->setEnabled(state.fillEnabled);
    fillBox->setChecked(state.fill);
    lineBox->setEnabled(state.lineEnabled);
    lineBox->setChecked(state.line);
    fillWell->setEnabled(state.fillWell.enabled);
    showColor(fillWell, state.fillWell.color.get());
    fillWell->setToolTip(QString::fromStdString(state.fillWell.toolTip));
    lineWell->setEnabled(state.lineWell.enabled);
    showColor(lineWell, state.lineWell.color.get());
    lineWell->setToolTip(QString::fromStdString(state.lineWell.toolTip));
    joinPopup->setEnabled(state.joinEnabled);
    joinPopup->setCurrentText(QString::fromStdString(state.join));
}
