/*
 * Implements the full style window, together with the wiring and refreshing of fill, line and
 * stroke style controls that take their widgets from the caller. Edits go from Qt signals to panel
 * actions, and showPanelState copies the panel's state back; handlers for values ignore signals
 * while writing() answers yes. Colour list menus are rebuilt from the panel's model as they open.
 * Pattern lists are read into a pop-up once, and patternsShown remembers which list's patterns the
 * second pop-up holds, so they are rebuilt only when the list changes.
 */
#include "panels/ui/VLDStylePanelWindow.h"

#include "attributes/VLDColorListExt.h"
#include "attributes/VLDGraphicStyle.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/CursorTranslation.h"

#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/Menu.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The width slider moves in hundredths of the panel's unit.
constexpr double kWidthSliderSteps = 100;
// Room for typed widths beyond the slider; the panel takes any size.
constexpr double kStyleWidthEntryLimit = 100000;
// Upper bound of both pattern size fields; their lower bound is 1, so a size of zero cannot be
// entered.
constexpr int kMaxPatternPixels = 4096;
// The swatch shown beside each pattern.
constexpr platform::Size kPatternSwatchSize{32, 16};

// Copies the model into Qt actions, calling itself for submenus. The actions keep plain pointers
// to the model's items, so the caller must keep the model alive as long as the menu can be used.
void fillQtMenuFromModel(QMenu& qtMenu, const platform::Menu& model) {
    for (const platform::Ref<platform::MenuItem>& item : model.items()) {
        const QString title = QString::fromStdString(item->title());
        // An item with a submenu only opens it; its own action is not connected.
        if (item->submenu()) {
            fillQtMenuFromModel(*qtMenu.addMenu(title), *item->submenu());
            continue;
        }
        QAction* action = qtMenu.addAction(title);
        if (item->image())
            action->setIcon(QIcon(platform::qt::pixmapForImage(*item->image())));
        platform::MenuItem* chosen = item.get();
        QObject::connect(action, &QAction::triggered, &qtMenu, [chosen] { chosen->performAction(); });
    }
}

platform::ModifierFlags keyboardCommandFlags() {
    // The Control key of the keyboard stands for Command, as everywhere in the program.
    return (QApplication::keyboardModifiers() & Qt::ControlModifier) ? platform::kCommandKeyFlag : 0;
}

// A well painted flat in its colour: with a background alone the style still lays its own shading over
// the button, which shows every colour but black lighter than it is.
void showWellColor(QPushButton* well, const platform::Color* color) {
    // Without a colour the style sheet is emptied, which gives the button back its ordinary look.
    if (!color) {
        well->setStyleSheet({});
        return;
    }
    const QColor shown = platform::qt::qColor(*color);
    // name() yields the form #rrggbb without alpha, so a half transparent red and a solid one both
    // show as #ff0000.
    well->setStyleSheet(
        QStringLiteral(
            "QPushButton { background-color: %1; border: 1px solid palette(mid); min-height: 18px; }")
            .arg(shown.name()));
}

void fillPopupWithNames(QComboBox* popup, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        popup->addItem(QString::fromStdString(name));
}

} // namespace

// Call this once for a window: a second call would add the names again and double the connections.
// The lambdas copy writing but hold the panel and the window by reference, so the panel must
// outlive the window's connections.
void connectStyleControls(QWidget& window, VLDStylePanel& panel, const VLDStyleControls& controls,
                          const std::function<bool()>& writing) {
    fillPopupWithNames(controls.join, VLDGraphicStyle::lineJoinNameStrings());
    fillPopupWithNames(controls.cap, VLDGraphicStyle::lineCapNameStrings());
    fillPopupWithNames(controls.position, VLDGraphicStyle::strokePositionNameStrings());
    fillPopupWithNames(controls.winding, VLDGraphicStyle::windingRuleNameStrings());
    QObject::connect(controls.fill, &QCheckBox::toggled, &window, [&panel, writing](bool on) {
        if (!writing())
            panel.setFill(on);
    });
    QObject::connect(controls.line, &QCheckBox::toggled, &window, [&panel, writing](bool on) {
        if (!writing())
            panel.setLine(on);
    });
    // Serves both wells, with fill choosing which colour is read and which action is called. The
    // dialog starts from the colour the panel shows now, or from black when there is none.
    const auto pickColor = [&window, &panel](bool fill) {
        const platform::Ref<const platform::Color>& shown =
            fill ? panel.panelState().fillColor : panel.panelState().lineColor;
        const QColor start = shown ? platform::qt::qColor(*shown) : QColor(Qt::black);
        const QColor picked = QColorDialog::getColor(start, &window, {}, QColorDialog::ShowAlphaChannel);
        // Cancelling gives an invalid colour and changes nothing.
        if (!picked.isValid())
            return;
        // The modifier keys are read after the dialog has closed, so what counts is whether
        // Control is down at that moment, not when the well was clicked.
        if (fill)
            panel.fillColorWellAction(platform::qt::colorFromQColor(picked), keyboardCommandFlags());
        else
            panel.lineColorWellAction(platform::qt::colorFromQColor(picked), keyboardCommandFlags());
    };
    QObject::connect(controls.fillWell, &QPushButton::clicked, &window, [pickColor] { pickColor(true); });
    QObject::connect(controls.lineWell, &QPushButton::clicked, &window, [pickColor] { pickColor(false); });
    // Takes the panel call as a parameter so that the four pop-ups share one connection pattern.
    // The chosen title itself is the value handed to the panel.
    const auto popupAction = [&window, &panel, writing](QComboBox* popup, auto action) {
        QObject::connect(popup, &QComboBox::textActivated, &window,
                         [&panel, writing, action](const QString& title) {
                             if (!writing())
                                 action(panel, title.toStdString());
                         });
    };
    popupAction(controls.join, [](VLDStylePanel& p, const std::string& t) { p.joinStylePopupAction(t); });
    popupAction(controls.cap, [](VLDStylePanel& p, const std::string& t) { p.capStylePopupAction(t); });
    popupAction(controls.position,
                [](VLDStylePanel& p, const std::string& t) { p.strokePositionPopupAction(t); });
    popupAction(controls.winding,
                [](VLDStylePanel& p, const std::string& t) { p.windingRulePopupAction(t); });
}

void showStyleControls(const VLDStyleControls& controls, const VLDStylePanelState& state) {
    controls.fill->setEnabled(state.fillEnabled);
    controls.fill->setChecked(state.fill);
    controls.fillWell->setEnabled(state.fillColorEnabled);
    showWellColor(controls.fillWell, state.fillColor.get());
    // The state's flags used here cover the line's well and styles but not the line checkbox,
    // which therefore keeps its enabled state.
    controls.line->setChecked(state.line);
    controls.lineWell->setEnabled(state.lineColorEnabled);
    showWellColor(controls.lineWell, state.lineColor.get());
    // Join, cap and position share one flag because they all shape the stroke; winding has a flag
    // of its own.
    for (QComboBox* popup : {controls.join, controls.cap, controls.position})
        popup->setEnabled(state.lineStylesEnabled);
    // These pop-ups are not editable, so setCurrentText selects the item with that title and
    // leaves the selection alone when no title matches.
    controls.join->setCurrentText(QString::fromStdString(state.join));
    controls.cap->setCurrentText(QString::fromStdString(state.cap));
    controls.position->setCurrentText(QString::fromStdString(state.position));
    controls.winding->setEnabled(state.windingEnabled);
    controls.winding->setCurrentText(QString::fromStdString(state.winding));
}

// colorListButton is called while members are still being initialized. That works because it uses
// the window only as parent and receiver, and touches the menu models no earlier than when a menu
// opens.
VLDStylePanelWindow::VLDStylePanelWindow(VLDStylePanel& owner)
    : VLDPanelWindow(owner), panel(owner), fillBox(new QCheckBox(localized("Fill"), this)),
      fillWell(colorButton()), fillLists(colorListButton(true)),
      lineBox(new QCheckBox(localized("Line"), this)), lineWell(colorButton()),
      lineLists(colorListButton(false)), widthSlider(new QSlider(Qt::Horizontal, this)),
      widthField(numberField(0, kStyleWidthEntryLimit, 2)), miterField(numberField(0, 1000, 0)),
      joinPopup(new QComboBox(this)), capPopup(new QComboBox(this)), positionPopup(new QComboBox(this)),
      windingPopup(new QComboBox(this)), patternBox(new QCheckBox(localized("Pattern"), this)),
      listPopup(new QComboBox(this)), patternPopup(new QComboBox(this)),
      transparentBox(new QCheckBox(localized("Transparent"), this)), patternWide(new QSpinBox(this)),
      patternHigh(new QSpinBox(this)), saveList(new QPushButton(localized("Save Colors as List…"), this)) {
    patternPopup->setIconSize(
        QSize(static_cast<int>(kPatternSwatchSize.width), static_cast<int>(kPatternSwatchSize.height)));
    for (QSpinBox* field : {patternWide, patternHigh}) {
        field->setRange(1, kMaxPatternPixels);
        // Without keyboard tracking a typed size is reported when the entry is finished: typing
        // 128 gives one action instead of one each for 1, 12 and 128.
        field->setKeyboardTracking(false);
    }

    // Layout comes before the connections, and both need the widgets made in the initializer list.
    layOutControls();

    connectStyleControls(
        *this, panel,
        {fillBox, fillWell, lineBox, lineWell, joinPopup, capPopup, positionPopup, windingPopup},
        [this] { return writing(); });
    connect(widthField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.lineWidthTextFieldAction(value);
    });
    // Acts once, when the drag ends. Positions are hundredths of the unit, so 250 becomes a width
    // of 2.5.
    connect(widthSlider, &QSlider::sliderReleased, this, [this] {
        if (!writing())
            panel.lineWidthTextFieldAction(widthSlider->value() / kWidthSliderSteps);
    });
    connect(miterField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.miterLimitTextFieldAction(value);
    });

    connect(patternBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.patternFillAction(on);
    });
    // Choosing a list only changes which patterns are offered; the panel is not told until a
    // pattern is picked.
    connect(listPopup, &QComboBox::textActivated, this, [this](const QString& name) {
        if (!writing())
            showPatternsOfList(name);
    });
    // The pattern is named to the panel by its list's title and by the key stored as item data.
    // When the panel answers false, the user hears a beep.
    connect(patternPopup, &QComboBox::activated, this, [this](int index) {
        if (writing() || index < 0)
            return;
        if (!panel.applyPatternFromList(listPopup->currentText().toStdString(),
                                        patternPopup->itemData(index).toString().toStdString()))
            QApplication::beep();
    });
    connect(transparentBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.patternTransparencyAction(on);
    });
    connect(patternWide, &QSpinBox::valueChanged, this, [this](int value) {
        if (!writing())
            panel.patternPixelsWideAction(value);
    });
    connect(patternHigh, &QSpinBox::valueChanged, this, [this](int value) {
        if (!writing())
            panel.patternPixelsHighAction(value);
    });
    // A cancelled dialog and a name made only of spaces both end without saving or beeping; other
    // names are trimmed before they are saved.
    connect(saveList, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(this, localized("Save Colors as List"),
                                                   localized("List name:"), QLineEdit::Normal, {}, &ok);
        if (!ok)
            return;
        // A failed write has shown its own alert; what is left is a list with nothing to save.
        if (!name.trimmed().isEmpty() && !panel.saveColorsAsUserList(name.trimmed().toStdString()))
            QApplication::beep();
    });
}

void VLDStylePanelWindow::layOutControls() {
    auto* form = new QFormLayout(this);
    // Puts up to three widgets side by side and skips null ones, so shorter rows pass nullptr. The
    // stretch at the end keeps them to the left.
    const auto row = [form](QWidget* first, QWidget* second, QWidget* third) {
        auto* line = new QHBoxLayout();
        for (QWidget* widget : {first, second, third})
            if (widget)
                line->addWidget(widget);
        line->addStretch();
        form->addRow(line);
    };
    row(fillBox, fillWell, fillLists);
    row(lineBox, lineWell, lineLists);
    form->addRow(localized("Width:"), widthField);
    form->addRow(widthSlider);
    form->addRow(localized("Miter Limit:"), miterField);
    form->addRow(localized("Join:"), joinPopup);
    form->addRow(localized("Cap:"), capPopup);
    form->addRow(localized("Position:"), positionPopup);
    form->addRow(localized("Winding:"), windingPopup);
    form->addRow(patternBox);
    form->addRow(localized("List:"), listPopup);
    form->addRow(localized("Pattern:"), patternPopup);
    row(transparentBox, nullptr, nullptr);
    row(patternWide, patternHigh, nullptr);
    form->addRow(saveList);
}

// The menu belongs to the button and starts empty. The fill flag is captured, so one function
// serves both the fill and the line button.
QToolButton* VLDStylePanelWindow::colorListButton(bool fill) {
    auto* button = new QToolButton(this);
    button->setText(localized("Lists"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    button->setMenu(menu);
    // The lists are read as the menu opens, so a list saved a moment ago shows.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, fill] { fillColorListMenu(*menu, fill); });
    return button;
}

void VLDStylePanelWindow::fillColorListMenu(QMenu& menu, bool fill) {
    // The old actions point into the old model, so they are cleared before the reference to that
    // model is replaced.
    menu.clear();
    // The model is kept in a member, one for fill and one for line, because the actions use its
    // items after this function has returned.
    platform::Ref<platform::Menu>& model = fill ? fillMenuModel : lineMenuModel;
    model = panel.colorListMenu(fill);
    fillQtMenuFromModel(menu, *model);
}

// Fills the pattern pop-up from the first list with this name. An unknown name leaves the pop-up
// empty, yet it is still recorded in patternsShown, so the lists are not searched again on the
// next refresh.
void VLDStylePanelWindow::showPatternsOfList(const QString& listName) {
    const bool was = patternPopup->blockSignals(true);
    patternPopup->clear();
    for (const platform::Ref<platform::ColorList>& list : VLDStylePanel::patternColorLists()) {
        if (QString::fromStdString(list->name()) != listName)
            continue;
        for (const std::string& key : list->allKeys()) {
            const platform::Ref<const platform::Color> color = list->colorWithKey(key);
            QIcon swatch;
            const bool tiled = color && color->patternImage();
            // When no swatch image can be made the icon stays empty, but the pattern can still be
            // chosen.
            if (tiled)
                if (const platform::Ref<platform::Image> image =
                        VLDColorListExt::menuImageWithColor(*color, kPatternSwatchSize))
                    swatch = QIcon(platform::qt::pixmapForImage(*image));
            // The key is stored both as title and as data; showPanelState finds the current
            // pattern through the data.
            patternPopup->addItem(swatch, QString::fromStdString(key), QString::fromStdString(key));
            // A pattern colour without a tile has nothing to fill with.
            if (!tiled)
                if (auto* model = qobject_cast<QStandardItemModel*>(patternPopup->model()))
                    model->item(patternPopup->count() - 1)->setEnabled(false);
        }
        break;
    }
    // Adding items to an empty pop-up selects the first one, so the selection is cleared to avoid
    // showing a pattern that nobody picked.
    patternPopup->setCurrentIndex(-1);
    // Restores the earlier blocking state instead of simply unblocking, so a block set by a caller
    // stays in force.
    patternPopup->blockSignals(was);
    patternsShown = listName;
}

// Setting these widgets raises the signals the handlers listen to, so writing() must answer yes
// throughout.
void VLDStylePanelWindow::showPanelState() {
    const VLDStylePanelState& state = panel.panelState();
    showStyleControls(
        {fillBox, fillWell, lineBox, lineWell, joinPopup, capPopup, positionPopup, windingPopup}, state);
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    // The decimals are set first because the field rounds its value to them.
    widthField->setDecimals(state.precision);
    widthField->setSuffix(unit);
    widthField->setEnabled(state.lineWidthEnabled);
    widthField->setValue(state.lineWidth);
    widthSlider->setEnabled(state.lineWidthEnabled);
    // Rounding matters here: 0.29 * 100 comes out just below 29 in floating point, and a plain
    // cast would give 28. The range precedes the value, which the slider would otherwise clamp to
    // the old range.
    widthSlider->setRange(static_cast<int>(std::lround(state.lineWidthMin * kWidthSliderSteps)),
                          static_cast<int>(std::lround(state.lineWidthMax * kWidthSliderSteps)));
    widthSlider->setValue(static_cast<int>(std::lround(state.lineWidth * kWidthSliderSteps)));
    miterField->setEnabled(state.miterLimitEnabled);
    miterField->setValue(state.miterLimit);

    // The list type is spelled out because the widgets have different pointer types, from which
    // none could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{patternBox, listPopup, patternPopup,
                                                            transparentBox, patternWide, patternHigh})
        control->setEnabled(state.patternEnabled);
    patternBox->setChecked(state.patternOn);
    transparentBox->setChecked(state.patternTransparent);
    // The fields clamp to 1 through 4096, so a size of 0 in the state is displayed as 1.
    patternWide->setValue(static_cast<int>(state.patternWidth));
    patternHigh->setValue(static_cast<int>(state.patternHeight));
    // Reading the lists means reading their files, so they are read once; the pattern's own list is
    // chosen when it is one of them.
    if (listPopup->count() == 0) {
        // The first list that has tiles to offer is shown until the user picks another.
        int firstTiled = -1;
        for (const platform::Ref<platform::ColorList>& list : VLDStylePanel::patternColorLists()) {
            listPopup->addItem(QString::fromStdString(list->name()));
            // Once a list with a tile is found, later lists are added without looking through
            // their keys. If the first list has no tiles and the second has one, firstTiled
            // becomes 1.
            if (firstTiled < 0)
                for (const std::string& key : list->allKeys())
                    if (const platform::Ref<const platform::Color> color = list->colorWithKey(key);
                        color && color->patternImage()) {
                        firstTiled = listPopup->count() - 1;
                        break;
                    }
        }
        // With no tiled list firstTiled is still -1, and the first list is selected instead.
        listPopup->setCurrentIndex(std::max(firstTiled, 0));
    }
    // findText gives -1 when the state's list is not in the pop-up, and the list selected so far
    // then stays.
    const int listIndex = listPopup->findText(QString::fromStdString(state.patternList));
    if (listIndex >= 0)
        listPopup->setCurrentIndex(listIndex);
    // The patterns must match the selected list before the key is looked up below; they are
    // rebuilt only when the list differs from the one shown.
    if (patternsShown != listPopup->currentText())
        showPatternsOfList(listPopup->currentText());
    // An empty key, or one that the shown list does not contain, leaves no pattern selected.
    patternPopup->setCurrentIndex(
        state.patternKey.empty() ? -1 : patternPopup->findData(QString::fromStdString(state.patternKey)));
}
