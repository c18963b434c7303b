/*
 * Builds the preferences window, the cursor and trackpad sheets and the windows of the placeholder
 * panels, and connects them to their controllers. In the main window a control calls an action on
 * the VLDPreferencesPanel, and controlsDidChange reads the panel's state back into the controls
 * while syncing mutes their handlers. A parameter panel is hosted by moving its widget into the
 * grab view and is later given back with its former window flags. The sheets follow the same round
 * trip with their own writing flag. installPreferencesWindow registers the window factory, the
 * menu action and the sheets.
 */
#include "app/ui/VLDPreferencesWindow.h"

#include "app/VLDPrefList.h"
#include "app/VLDPrefToolbarDelegate.h"
#include "app/VLDSettingsSheets.h"
#include "app/VLDUIThemeController.h"
#include "app/ui/VLDTxtBubblesSheet.h"
#include "app/ui/VLDUIThemeSheet.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDPanel.h"
#include "panels/ui/VLDPanelWindow.h"
#include "preferences/VLDCopyPastePref.h"
#include "preferences/VLDCopyPasteSpec.h"
#include "preferences/VLDCursorSettings.h"
#include "preferences/VLDShellActionRouter.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDPaletteWindowHooks.h"
#include "tools/VLDToolPalettes.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include "platform/qt/ColorBridge.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace {

// A string_view need not end in a null character, so the length is passed along with the data.
QString qtString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

QString preferencesLocalized(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// The whole text, line breaks and odd spacing included, is handed to the localizer as one string,
// so a change of wording here also changes what is looked up.
constexpr std::string_view kCautionText =
    "Caution: inexperienced users should not make changes with this window.\n\nClick a toolbar button at the "
    "top of this window to select a parameter panel for Preferences management.\n\nActions taken with no "
    "panel "
    "chosen apply to all Parameter Panels.\n\n Note: This is not a panel for simply changing program "
    "settings.\n\nPreference actions can not be Undone.";

// The room the toolbar and the second strip take above the body.
constexpr int kStripHeight = 34;

// An item's label; a key without its text in the tables shows its English text.
QString itemLabel(const VLDPrefToolbarItem& item) {
    return qtString(VLDPrefToolbarDelegate::itemTitle(item));
}

// A toolbar item's picture: the panel's initial on a rounded tile.
QIcon itemIcon(const VLDPrefToolbarItem& item) {
    QPixmap picture(32, 32);
    // A new pixmap holds undefined pixels; without this fill the corners outside the rounded tile
    // could show rubbish.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(72, 35, 170), 1.5));
    painter.setBrush(QColor(200, 200, 254));
    painter.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    QFont font = painter.font();
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    // The initial comes from the localized label, so the picture changes with the language. An
    // empty label leaves the tile blank.
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, itemLabel(item).left(1));
    return QIcon(picture);
}

// Fills a pop-up with the titles of a model pop-up and selects its selected title.
void showPopUp(QComboBox* box, const VLDPrefPopUp& popUp) {
    // Clearing and refilling change the current index, so the callers' handlers listen to
    // activated, which only a choice by the user sends.
    box->clear();
    for (const VLDPrefPopUpItem& item : popUp.items) {
        box->addItem(QString::fromStdString(item.title));
        // New rows start out enabled, so only the disabled ones need a visit to the model. The row
        // just added is at count() - 1.
        if (!item.enabled)
            if (auto* model = qobject_cast<QStandardItemModel*>(box->model()))
                model->item(box->count() - 1)->setEnabled(false);
    }
    // A selected title that is missing from the items gives index -1, and the box then shows no
    // choice.
    box->setCurrentIndex(box->findText(QString::fromStdString(popUp.selectedTitle)));
}

// The application's style with the user's tool-tip delay.
class ToolTipDelayStyle : public QProxyStyle {
public:
    // No base style is passed, so QProxyStyle forwards to the default style of the platform. The
    // delay is in milliseconds, the unit Qt expects for this hint.
    explicit ToolTipDelayStyle(int milliseconds) : delay(milliseconds) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        // Only the wait before a tip appears is replaced; the other hints, such as how long a tip
        // stays, keep the base style's answer.
        if (hint == SH_ToolTip_WakeUpDelay)
            return delay;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }

private:
    int delay;
};

// A placeholder panel's window: it says that the panel is not available yet and offers nothing else.
class PlaceholderPanelWindow : public VLDPanelWindow {
public:
    // The size is fixed because the window holds just the panel's name and a note, and the stretch
    // keeps both at the top.
    explicit PlaceholderPanelWindow(VLDPlaceholderPanel& panel) : VLDPanelWindow(panel) {
        auto* column = new QVBoxLayout(this);
        auto* note = new QLabel(preferencesLocalized("This panel is not available yet."), this);
        note->setObjectName(QStringLiteral("placeholderNote"));
        note->setWordWrap(true);
        column->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(qtString(panel.panelName())), this));
        column->addWidget(note);
        column->addStretch();
        setFixedSize(240, 160);
    }

protected:
    // The note never changes, so there is no state to show again.
    void showPanelState() override {}
};

} // namespace

// ---- The host area

VLDPrefGrabView::VLDPrefGrabView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("prefGrabView"));
}

// Switches the area between its two looks: the caution text when no panel is hosted, and the
// coloured frame drawn by paintEvent when one is. The label is made the first time it is needed
// and then only hidden and shown.
void VLDPrefGrabView::setHavePanel(bool have) {
    havePanelYN = have;
    if (have) {
        if (clueText)
            clueText->hide();
    } else {
        if (!clueText) {
            clueText = new QLabel(preferencesLocalized(kCautionText), this);
            clueText->setObjectName(QStringLiteral("clueTextView"));
            clueText->setWordWrap(true);
            clueText->setFrameShape(QFrame::Panel);
            clueText->setFrameShadow(QFrame::Sunken);
            clueText->setMargin(6);
            clueText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            // Without its own background the label would let the view behind it show through its
            // text area.
            clueText->setAutoFillBackground(true);
            QPalette colours = clueText->palette();
            colours.setColor(QPalette::Window, QColor::fromRgbF(0.78125, 0.7828125, 0.99609375));
            colours.setColor(QPalette::WindowText, Qt::black);
            clueText->setPalette(colours);
        }
        // The view may have its size already when the label is made, and no resize event needs to
        // follow, so the label is fitted here as well as in resizeEvent.
        clueText->setGeometry(rect());
        clueText->show();
    }
    // paintEvent depends on the flag, so the frame must be drawn or wiped even if the size stays
    // the same.
    update();
}

void VLDPrefGrabView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The label is fitted even while it is hidden, so it covers the view when it comes back.
    if (clueText)
        clueText->setGeometry(rect());
}

void VLDPrefGrabView::paintEvent(QPaintEvent*) {
    // With no panel the caution label covers the view, so there is nothing to paint.
    if (!havePanelYN)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRect(QRectF(rect()));
    painter.fillPath(box, QColor::fromRgbF(0.42578125, 0.2046875, 0.99609375, 0.4));
    // The pen is centred on the edge of the view and its outer half is clipped: of the 8 units of
    // width, 4 are seen inside the edge.
    painter.setPen(QPen(QColor::fromRgbF(0.28515625, 0.13671875, 0.66796875, 0.9), 8, Qt::SolidLine,
                        Qt::SquareCap, Qt::RoundJoin));
    painter.drawPath(box);
}

// ---- The second strip

VLDPrefSecondToolbar::VLDPrefSecondToolbar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("secondToolbar"));
}

// The pair is the fill grey and the outline grey. An active window gets the darker 200 and 128, an
// inactive one the paler 225 and 180.
std::pair<int, int> VLDPrefSecondToolbar::greys() const {
    return windowIsMain ? std::pair{200, 128} : std::pair{225, 180};
}

void VLDPrefSecondToolbar::setWindowIsMain(bool main) {
    windowIsMain = main;
    update();
}

void VLDPrefSecondToolbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset is half the pen's 1.2 width, so the outline stays inside the widget. For a strip
    // 800 wide the path runs from 0.6 to 799.4 and the stroke covers 0 to 800.
    const double x = 0.6;
    const double y = 0.6;
    const double w = width() - 1.2;
    const double h = height() - 1.2;
    // Each corner is cut by this much, which turns the rectangle into an eight-sided path with
    // barely softened corners.
    const double cut = 0.25;
    QPainterPath path;
    path.moveTo(x + cut, y);
    path.lineTo(x + w - cut, y);
    path.lineTo(x + w, y + cut);
    path.lineTo(x + w, y + h - cut);
    path.lineTo(x + w - cut, y + h);
    path.lineTo(x + cut, y + h);
    path.lineTo(x, y + h - cut);
    path.lineTo(x, y + cut);
    path.closeSubpath();
    const auto [fill, stroke] = greys();
    painter.fillPath(path, QColor(fill, fill, fill));
    painter.setPen(QPen(QColor(stroke, stroke, stroke), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.drawPath(path);
}

// ---- The window

VLDPreferencesWindow::VLDPreferencesWindow(VLDPreferencesPanel& controller) : owner(controller) {
    setWindowFlags(Qt::Window);
    setObjectName(QStringLiteral("VLDPreferences"));
    setWindowTitle(QString::fromStdString(controller.panelName()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The build methods set prefToolbar and strip, so each must run before its widget is added to
    // the column. layOutBody also needs both, as it subtracts their heights.
    buildToolbar();
    column->addWidget(prefToolbar);
    buildStrip();
    column->addWidget(strip);
    // The body gets no layout of its own. Its children are placed by layOutBody, because the
    // position of the grab area is worked out by the controller in window coordinates.
    body = new QWidget(this);
    column->addWidget(body, 1);
    prefGrabView = new VLDPrefGrabView(body);
    detach = new QPushButton(preferencesLocalized("Detach"), body);
    detach->setObjectName(QStringLiteral("detachPanel"));
    detach->setToolTip(preferencesLocalized("Give the panel its own window again; it stays open."));
    detach->hide();
    // The button only informs the controller; the panel's widget leaves this window when
    // releaseHostedPanel is called.
    connect(detach, &QPushButton::clicked, this, [this] { owner.hostedPanelDetached(); });
    rightColumn = new QScrollArea(body);
    rightColumn->setWidgetResizable(true);
    rightColumn->setFrameShape(QFrame::NoFrame);
    // Made without a parent, since setWidget below hands it to the scroll area, which then owns
    // it. The groups are added first so that the scroll area starts with a complete layout.
    auto* options = new QWidget;
    auto* optionsColumn = new QVBoxLayout(options);
    optionsColumn->addWidget(buildNamedSets());
    optionsColumn->addWidget(buildOptions());
    optionsColumn->addWidget(buildCopyPaste());
    optionsColumn->addStretch();
    rightColumn->setWidget(options);
    // The panel's height counts the title bar, while resize sets only the area inside the window
    // frame, so the title bar's height is taken off.
    resize(static_cast<int>(VLDPreferencesPanel::windowWidthForLanguage()),
           static_cast<int>(VLDPreferencesPanel::kNormalHeight - VLDWindowController::kTitleBarHeight));
}

// The destructor of QWidget deletes child widgets, and an embedded panel is a child of the grab
// view. It is therefore taken out first and gets back the window flags it had before it was
// embedded.
VLDPreferencesWindow::~VLDPreferencesWindow() {
    // A hosted panel's window is not ours to delete.
    if (embedded)
        embedded->setParent(nullptr, embeddedFlags);
}

void VLDPreferencesWindow::buildToolbar() {
    prefToolbar = new QToolBar(this);
    prefToolbar->setObjectName(QStringLiteral("PreferencesToolbar"));
    prefToolbar->setMovable(false);
    prefToolbar->setFloatable(false);
    prefToolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    prefToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    prefToolbar->setIconSize(QSize(18, 18));
    // Fifteen items fit the window's width only in a small font.
    QFont small = prefToolbar->font();
    small.setPixelSize(10);
    prefToolbar->setFont(small);
    prefToolbar->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; }"));
    // The delegate's identifier list decides the order of the buttons. A separator has no item
    // behind it and is handled before the lookup; an identifier without an item is passed over.
    for (const std::string_view identifier : VLDPrefToolbarDelegate::toolbarDefaultItemIdentifiers()) {
        if (identifier == VLDPrefToolbarDelegate::kSeparatorIdentifier) {
            prefToolbar->addSeparator();
            continue;
        }
        const VLDPrefToolbarItem* item = VLDPrefToolbarDelegate::toolbarItemForItemIdentifier(identifier);
        if (!item)
            continue;
        QAction* action = prefToolbar->addAction(itemIcon(*item), itemLabel(*item));
        action->setObjectName(qtString(item->identifier));
        action->setToolTip(preferencesLocalized(item->toolTip));
        // The button is given the small font directly as well, so its label does not depend on
        // inheriting the toolbar's font.
        if (QWidget* button = prefToolbar->widgetForAction(action))
            button->setFont(small);
        // The lambda keeps its own string, so a later click does not depend on the characters
        // behind the item's view. Hosting goes by class name, as it does for the entries of the
        // More Panels menu.
        const std::string className(item->panelClassName);
        connect(action, &QAction::triggered, this, [this, className] { owner.hostPanelNamed(className); });
    }
}

void VLDPreferencesWindow::buildStrip() {
    strip = new VLDPrefSecondToolbar(this);
    strip->setFixedHeight(kStripHeight);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 3, 8, 3);
    cursors = new QPushButton(preferencesLocalized("Cursors…"), strip);
    cursors->setObjectName(QStringLiteral("cursorsPreferences"));
    connect(cursors, &QPushButton::clicked, this, [this] { owner.cursorsPreferencesAction(); });
    trackpad = new QPushButton(preferencesLocalized("Trackpad…"), strip);
    trackpad->setObjectName(QStringLiteral("trackpadPreferences"));
    connect(trackpad, &QPushButton::clicked, this, [this] { owner.trackpadPreferencesAction(); });
    theme = new QPushButton(preferencesLocalized("Theme…"), strip);
    theme->setObjectName(QStringLiteral("uiThemePreferences"));
    // The sheet is made at the first click and registered as the controller's view before the
    // action runs, so the action already finds a view to work with. Later clicks use the same
    // sheet, which is a child of this window.
    connect(theme, &QPushButton::clicked, this, [this] {
        VLDUIThemeController& controller = owner.uiThemeController();
        if (!themeSheet) {
            themeSheet = new VLDUIThemeSheet(controller, this);
            controller.setView(themeSheet);
        }
        owner.uiThemePreferencesAction();
    });
    textBubbles = new QPushButton(preferencesLocalized("Text Bubbles…"), strip);
    textBubbles->setObjectName(QStringLiteral("textBubblePreferences"));
    connect(textBubbles, &QPushButton::clicked, this, [this] { owner.textBubblePreferencesAction(); });
    restoreAll = new QPushButton(preferencesLocalized("Restore All To Factory"), strip);
    restoreAll->setObjectName(QStringLiteral("restoreAllToFactory"));
    connect(restoreAll, &QPushButton::clicked, this, [this] { owner.restoreAllToFactoryAction(); });
    row->addWidget(cursors);
    row->addWidget(trackpad);
    row->addWidget(theme);
    row->addWidget(textBubbles);
    // The panels without a toolbar button.
    otherPanels = new QToolButton(strip);
    otherPanels->setObjectName(QStringLiteral("otherPanelsButton"));
    otherPanels->setText(preferencesLocalized("More Panels"));
    // The button has no action of its own; a press opens the menu at once.
    otherPanels->setPopupMode(QToolButton::InstantPopup);
    auto* otherMenu = new QMenu(otherPanels);
    // These entries end in the same hostPanelNamed call as the toolbar buttons; only the source of
    // the class name differs. The object name is the class name, so an entry can be found whatever
    // the language of its title.
    for (const VLDPreferencesPanel::OtherHostedPanel& panel : VLDPreferencesPanel::otherHostedPanels()) {
        QAction* action = otherMenu->addAction(preferencesLocalized(panel.title));
        action->setObjectName(qtString(panel.className));
        const std::string className(panel.className);
        connect(action, &QAction::triggered, this, [this, className] { owner.hostPanelNamed(className); });
    }
    otherPanels->setMenu(otherMenu);
    row->addWidget(otherPanels);
    row->addStretch();
    auto* help = new QPushButton(QStringLiteral("?"), strip);
    help->setObjectName(QStringLiteral("helpPreferencesButton"));
    help->setToolTip(preferencesLocalized("Help"));
    // The help action is static, so the lambda captures nothing.
    connect(help, &QPushButton::clicked, this, [] { VLDPreferencesPanel::helpPreferencesAction(); });
    row->addWidget(help);
    row->addWidget(restoreAll);
}

QWidget* VLDPreferencesWindow::buildOptions() {
    auto* group = new QGroupBox(preferencesLocalized("Options"));
    auto* form = new QFormLayout(group);
    // Makes one labelled row. The action receives the title that is visible in the box, the same
    // text that showPopUp took from the controller, so the titles also serve as the values passed
    // back.
    const auto popUp = [&](const char* label,
                           std::function<void(VLDPreferencesPanel&, std::string_view)> action) {
        auto* box = new QComboBox(group);
        connect(box, &QComboBox::activated, this, [this, box, action = std::move(action)] {
            if (!syncing)
                action(owner, box->currentText().toStdString());
        });
        form->addRow(preferencesLocalized(label), box);
        return box;
    };
    circlesAndSquaresPopup = popUp("Circles and squares", [](VLDPreferencesPanel& p, std::string_view t) {
        p.circlesAndSquaresPopupAction(t);
    });
    circlesAndSquaresPopup->setToolTip(preferencesLocalized("Specify drawing sequence"));
    groupEditPopup =
        popUp("Group edit", [](VLDPreferencesPanel& p, std::string_view t) { p.groupEditAction(t); });
    doubleClickPopup = popUp("Double click",
                             [](VLDPreferencesPanel& p, std::string_view t) { p.performAtDoublehAction(t); });
    // Made by hand and not with the helper above, because it shares its row with the View menu and
    // the Set button.
    newDrawingsPopup = new QComboBox(group);
    newDrawingsPopup->setObjectName(QStringLiteral("newDrawingsPopupButton"));
    connect(newDrawingsPopup, &QComboBox::activated, this, [this] {
        if (!syncing)
            owner.newDrawingsAction(newDrawingsPopup->currentText().toStdString());
    });
    // Left empty here; controlsDidChange fills it from the controller on each pass.
    positionMenu = new QMenu(this);
    positionButton = new QToolButton(group);
    positionButton->setText(preferencesLocalized("View"));
    positionButton->setMenu(positionMenu);
    positionButton->setPopupMode(QToolButton::InstantPopup);
    newDrawingsSet = new QPushButton(preferencesLocalized("Set"), group);
    newDrawingsSet->setObjectName(QStringLiteral("newDrawingsSetButton"));
    newDrawingsSet->setToolTip(preferencesLocalized("Take the front drawing's window as the Current layout"));
    connect(newDrawingsSet, &QPushButton::clicked, this, [this] { owner.newDrawingsSetAction(); });
    auto* drawingsRow = new QHBoxLayout;
    drawingsRow->addWidget(newDrawingsPopup, 1);
    drawingsRow->addWidget(positionButton);
    drawingsRow->addWidget(newDrawingsSet);
    form->addRow(preferencesLocalized("New drawings"), drawingsRow);
    moveImagePopup = popUp("Moving graphics show",
                           [](VLDPreferencesPanel& p, std::string_view t) { p.moveImageAction(t); });
    colorListPopup = popUp("Toolbar colors",
                           [](VLDPreferencesPanel& p, std::string_view t) { p.toolbarColorListAction(t); });
    svgPixelsPopup = popUp("SVG pixel size",
                           [](VLDPreferencesPanel& p, std::string_view t) { p.svgPixelsPopupAction(t); });
    reverseCompatiblePopup = popUp("Compatibility", [](VLDPreferencesPanel& p, std::string_view t) {
        p.reverseCompatiblePopupAction(t);
    });
    toolTipSeconds = new QSpinBox(group);
    toolTipSeconds->setObjectName(QStringLiteral("toolTipSecondsText"));
    // The upper limit matches the 60 seconds that installToolTipDelay accepts at most.
    toolTipSeconds->setRange(0, 60);
    toolTipSeconds->setKeyboardTracking(false);
    toolTipSeconds->setToolTip(QStringLiteral("%1 \n %2")
                                   .arg(preferencesLocalized("Set to zero to use System default."),
                                        preferencesLocalized("Change then Quit and Restart.")));
    // editingFinished also comes when the focus leaves an unchanged field, so a value the
    // controller already has is dropped. Otherwise merely tabbing through the field would run the
    // action.
    connect(toolTipSeconds, &QSpinBox::editingFinished, this, [this] {
        // The alert takes the focus, which finishes the editing a second time.
        if (syncing || askingToolTip || toolTipSeconds->value() == owner.toolTipSecondsText())
            return;
        askingToolTip = true;
        owner.toolTipTextAction(toolTipSeconds->value());
        askingToolTip = false;
    });
    form->addRow(preferencesLocalized("Tool tip delay (seconds)"), toolTipSeconds);
    return group;
}

QWidget* VLDPreferencesWindow::buildNamedSets() {
    auto* group = new QGroupBox(preferencesLocalized("Named Defaults"));
    // The same four buttons have a narrow or a wide effect, depending on whether a panel is
    // hosted; the controller decides, and the window only passes the click on.
    group->setToolTip(preferencesLocalized("With a panel chosen these act on its defaults; with none, on all panels."));
    auto* column = new QVBoxLayout(group);
    nameDefaults = new QComboBox(group);
    nameDefaults->setObjectName(QStringLiteral("nameDefaultsComboBox"));
    nameDefaults->setEditable(true);
    // Return in the edit field must not add the typed name to the list. The list is filled only by
    // showNamedSets, from the names that the controller has.
    nameDefaults->setInsertPolicy(QComboBox::NoInsert);
    // Sent at each change of the text, so the controller knows the current name before a button is
    // pressed and can tell which buttons apply to it.
    connect(nameDefaults, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!syncing)
            owner.nameDefaultsAction(text.toStdString());
    });
    column->addWidget(nameDefaults);
    auto* row = new QHBoxLayout;
    // The local variables are captured by reference, which holds because the helper is used only
    // inside this method. The action is moved into the connection and lives as long as the button.
    const auto button = [&](const char* title, const char* name, std::function<void()> action) {
        auto* made = new QPushButton(preferencesLocalized(title), group);
        made->setObjectName(QString::fromLatin1(name));
        connect(made, &QPushButton::clicked, this, std::move(action));
        row->addWidget(made);
        return made;
    };
    saveToNamed = button("Save", "saveToNamedButton", [this] { owner.saveToNamedAction(); });
    setFromNamed = button("Load", "setFromNamedButton", [this] { owner.setFromNamedAction(); });
    clearNamed = button("Delete", "clearNamedButton", [this] { owner.clearNamedAction(); });
    applyAsDefault =
        button("Keep as Default", "applyAsDefaultButton", [this] { owner.applyAsDefaultAction(); });
    column->addLayout(row);
    return group;
}

// The combo box lists the names the set list gives; its text is the controller's, so a typed name
// stays as typed.
void VLDPreferencesWindow::showNamedSets() {
    // Must run with syncing set, as it is in controlsDidChange: refilling the box and writing its
    // text both send editTextChanged, which would otherwise reach the controller as typing.
    const VLDPrefList& list = owner.prefList();
    QStringList names;
    for (std::int64_t index = 0; index < list.numberOfItemsInComboBox(); ++index)
        names.push_back(QString::fromStdString(list.comboBoxObjectValueForItemAtIndex(index)));
    QStringList shown;
    for (int index = 0; index < nameDefaults->count(); ++index)
        shown.push_back(nameDefaults->itemText(index));
    const QString text = QString::fromStdString(owner.nameDefaultsText());
    // The list is rebuilt only if the names differ, since clearing the box also empties the edit
    // field and closes what the user is doing there.
    if (shown != names) {
        nameDefaults->clear();
        nameDefaults->addItems(names);
    }
    // A refilled box shows its first name: with the names A and Draft and the text Draft, the
    // field reads A until this line restores Draft. Equal text is not written again, because that
    // would move the cursor to the end while the user types.
    if (nameDefaults->currentText() != text)
        nameDefaults->setEditText(text);
    saveToNamed->setEnabled(owner.saveToNamedButtonEnabled());
    setFromNamed->setEnabled(owner.setFromNamedButtonEnabled());
    clearNamed->setEnabled(owner.clearNamedButtonEnabled());
    applyAsDefault->setEnabled(owner.applyAsDefaultButtonEnabled());
}

QWidget* VLDPreferencesWindow::buildCopyPaste() {
    auto* group = new QGroupBox(preferencesLocalized("Copy and paste order"));
    auto* grid = new QGridLayout(group);
    const char* headers[] = {"Type", "Copy", "Order", "Paste", "Order"};
    // Row 0 holds the headings, so the row of a type is its index plus one: the first type is in
    // row 1 and the fifth in row 5. The resolution takes row 6.
    for (int column = 0; column < 5; ++column)
        grid->addWidget(new QLabel(preferencesLocalized(headers[column]), group), 0, column);
    // One index picks the label, the CopyPasteType value and the control arrays, so these names
    // must stay in the order of that enumeration, with one name for each value counted.
    const char* types[] = {"TIFF", "PDF", "EPS", "Rich Text", "Plain Text"};
    for (int type = 0; type < VLDPreferencesPanel::kCopyPasteTypeCount; ++type) {
        const auto kind = static_cast<VLDPreferencesPanel::CopyPasteType>(type);
        grid->addWidget(new QLabel(preferencesLocalized(types[type]), group), type + 1, 0);
        copyInclude[type] = new QCheckBox(group);
        copyOrder[type] = new QSpinBox(group);
        pasteAccept[type] = new QCheckBox(group);
        pasteOrder[type] = new QSpinBox(group);
        for (QSpinBox* order : {copyOrder[type], pasteOrder[type]}) {
            // Any number may be typed: orders outside 1 to 9 are refused by the preference.
            order->setRange(-99, 99);
            // With tracking on, typing 12 would send 1 and then 12. Without it the number is sent
            // once, when it is complete.
            order->setKeyboardTracking(false);
        }
        connect(copyInclude[type], &QCheckBox::clicked, this, [this, kind](bool on) {
            if (!syncing)
                owner.copyIncludeButtonAction(kind, on);
        });
        connect(pasteAccept[type], &QCheckBox::clicked, this, [this, kind](bool on) {
            if (!syncing)
                owner.pasteAcceptButtonAction(kind, on);
        });
        // Unlike clicked, valueChanged is also sent by setValue. Without the syncing test, each
        // refresh would return the shown orders to the controller as if the user had typed them.
        connect(copyOrder[type], &QSpinBox::valueChanged, this, [this, kind](int order) {
            if (!syncing)
                owner.copyOrderTextAction(kind, order);
        });
        connect(pasteOrder[type], &QSpinBox::valueChanged, this, [this, kind](int order) {
            if (!syncing)
                owner.pasteOrderTextAction(kind, order);
        });
        grid->addWidget(copyInclude[type], type + 1, 1);
        grid->addWidget(copyOrder[type], type + 1, 2);
        grid->addWidget(pasteAccept[type], type + 1, 3);
        grid->addWidget(pasteOrder[type], type + 1, 4);
    }
    copyDPI = new QSpinBox(group);
    copyDPI->setObjectName(QStringLiteral("copyDPIText"));
    copyDPI->setRange(0, 100000);
    // A resolution such as 300 is sent once and not as 3, 30 and 300.
    copyDPI->setKeyboardTracking(false);
    connect(copyDPI, &QSpinBox::valueChanged, this, [this](int dpi) {
        if (!syncing)
            owner.copyDPITextAction(dpi);
    });
    grid->addWidget(new QLabel(preferencesLocalized("Copy resolution (DPI)"), group), 6, 0, 1, 2);
    grid->addWidget(copyDPI, 6, 2, 1, 2);
    auto* help = new QPushButton(QStringLiteral("?"), group);
    help->setObjectName(QStringLiteral("helpCopyPasteOrderButton"));
    help->setToolTip(preferencesLocalized("Help"));
    connect(help, &QPushButton::clicked, this, [] { VLDPreferencesPanel::helpCopyPasteOrderAction(); });
    grid->addWidget(help, 6, 4);
    return group;
}

// The frame includes the title bar and follows the convention of the palette windows, since the
// same helper converts it there and here.
platform::Rect VLDPreferencesWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

// The body is laid out again because its arithmetic starts from the height of the frame. The
// display flag only asks for a repaint; the new geometry applies either way.
void VLDPreferencesWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPaletteWindowWidget::setFrameOfWindow(*this, frame);
    layOutBody();
    if (display)
        update();
}

// show comes first because a hidden window can be neither raised nor activated; raise handles the
// stacking and activateWindow the keyboard focus.
void VLDPreferencesWindow::orderFront() {
    show();
    raise();
    activateWindow();
}

void VLDPreferencesWindow::layOutBody() {
    // Window points count y upward from the bottom of the frame, whose top includes the title bar.
    const platform::Rect grab = owner.grabViewFrame();
    const double frameHeight = frame().size.height;
    // Turns the upper edge of the grab area into a distance down from the top of the body. If the
    // frame is 600 high, the title bar 22, the area's upper edge at 500 and the toolbar and strip
    // together 74, then 600 - 22 - 500 is 78, less 74 gives 4.
    const int top = static_cast<int>(std::lround(frameHeight - VLDWindowController::kTitleBarHeight -
                                                 platform::maxY(grab))) -
                    (prefToolbar->height() + strip->height());
    // A negative top would push the area under the strip, so it is held at 0; the size is kept as
    // the controller gave it.
    const QRect area(static_cast<int>(grab.origin.x), std::max(0, top), static_cast<int>(grab.size.width),
                     static_cast<int>(grab.size.height));
    prefGrabView->setGeometry(area);
    prefGrabView->setHavePanel(owner.grabViewHasPanel());
    detach->setVisible(owner.grabViewHasPanel());
    // The button is fitted to its text before it is moved, as no layout does this for it in the
    // body.
    detach->adjustSize();
    detach->move(area.left(), area.bottom() + 6);
    // The column starts 16 pixels right of the hosted area or of the space for the caution text,
    // whichever reaches further, so a narrow panel does not pull it left. With edges at 299 and
    // 320 it starts at 336.
    const int left = std::max(area.right(), static_cast<int>(VLDPreferencesPanel::hijackHookPoint().x +
                                                             VLDPreferencesPanel::kCautionSize.width)) +
                     16;
    // The column is at least 120 wide, even if that runs past the body: with a body 400 wide and a
    // start at 336, 64 would remain and 120 is used. The scroll area handles contents that are too
    // tall.
    rightColumn->setGeometry(left, 0, std::max(120, body->width() - left), body->height());
    placeHostedPanel();
}

// The panel is set in from the corner of the grab view by the border, which leaves the coloured
// frame visible around it, and is raised above the caution label. Its size is not touched here.
void VLDPreferencesWindow::placeHostedPanel() {
    if (!embedded)
        return;
    const platform::Size border = VLDPreferencesPanel::backgroundBorderSize();
    embedded->move(static_cast<int>(border.width), static_cast<int>(border.height));
    embedded->raise();
}

void VLDPreferencesWindow::controlsDidChange() {
    // Spin boxes and the name field send their change signals for values written by code too, so
    // the handlers are muted until the end. This is a plain flag and not a counter: a nested call
    // would clear it too early.
    syncing = true;
    showPopUp(circlesAndSquaresPopup, owner.circlesAndSquaresPopup());
    showPopUp(groupEditPopup, owner.groupEditPopup());
    showPopUp(doubleClickPopup, owner.performAtDoubleClickPopup());
    showPopUp(newDrawingsPopup, owner.newDrawingsPopup());
    // clear removes the old actions and the menu deletes those it owns, so repeated refreshes do
    // not pile up entries or connections.
    positionMenu->clear();
    for (const VLDPrefPopUpItem& item : owner.positionNewDrawingsSubmenu().items) {
        QAction* action = positionMenu->addAction(QString::fromStdString(item.title));
        action->setCheckable(true);
        action->setChecked(item.on);
        action->setEnabled(item.enabled);
        // The action keeps its own copy of the title, since it is triggered long after this loop's
        // item has gone.
        const std::string title = item.title;
        connect(action, &QAction::triggered, this, [this, title] { owner.positionNewWindowsAction(title); });
    }
    newDrawingsSet->setEnabled(owner.newDrawingsSetButtonEnabled());
    showPopUp(moveImagePopup, owner.moveImagePopup());
    showPopUp(colorListPopup, owner.toolbarColorListPopup());
    showPopUp(svgPixelsPopup, owner.svgPixelsPopup());
    showPopUp(reverseCompatiblePopup, owner.reverseCompatiblePopup());
    toolTipSeconds->setValue(static_cast<int>(owner.toolTipSecondsText()));
    // The copy and paste settings are read type by type from the controller, so a value it did not
    // accept is replaced on screen by the one it holds.
    for (int type = 0; type < VLDPreferencesPanel::kCopyPasteTypeCount; ++type) {
        const VLDCopyPasteSpec& spec =
            owner.copeePasteSpec(static_cast<VLDPreferencesPanel::CopyPasteType>(type));
        copyInclude[type]->setChecked(spec.includeCopy());
        copyInclude[type]->setEnabled(true);
        pasteAccept[type]->setChecked(spec.acceptPaste());
        copyOrder[type]->setValue(static_cast<int>(spec.orderCopy()));
        pasteOrder[type]->setValue(static_cast<int>(spec.orderPaste()));
    }
    copyDPI->setValue(static_cast<int>(owner.copeePastePref().copyDPI()));
    showNamedSets();
    // Whether a panel is hosted and how large the area is may have changed with the state, so the
    // geometry follows the values.
    layOutBody();
    syncing = false;
}

// A panel comes in one of two forms: it has a separate window that is a widget, or it is a widget
// itself. The window is tried first. The result is null if neither holds, and callers must test
// for that.
QWidget* VLDPreferencesWindow::widgetOfPanel(const VLDPanel& panel) {
    if (auto* made = dynamic_cast<QWidget*>(panel.window()))
        return made;
    // The const is removed because hosting moves and shows the widget, although the question was
    // asked about a const panel.
    return dynamic_cast<QWidget*>(const_cast<VLDPanel*>(&panel));
}

// Answers only for a panel that is itself a widget. One with a window, or with no widget at all,
// gives nothing, and the caller must be ready for that.
std::optional<platform::Size> VLDPreferencesWindow::panelWindowSize(const VLDPanel& panel) const {
    if (panel.window())
        return std::nullopt;
    QWidget* own = widgetOfPanel(panel);
    if (!own)
        return std::nullopt;
    // The larger of the present size and the hint is taken in each direction: 200 by 100 with a
    // hint of 240 by 90 gives 240 by 100. The title bar is then added to the height, as sizes of
    // windows count it.
    const QSize size = own->size().expandedTo(own->sizeHint());
    return platform::Size{static_cast<double>(size.width()),
                          size.height() + VLDWindowController::kTitleBarHeight};
}

void VLDPreferencesWindow::embedHostedPanel(VLDPanel& panel) {
    QWidget* widget = widgetOfPanel(panel);
    if (!widget)
        return;
    embedded = widget;
    // Saved before setParent, which replaces the flags with Qt::Widget and so turns the window
    // into an ordinary child. releaseHostedPanel and the destructor need the old flags to make it
    // a window again.
    embeddedFlags = widget->windowFlags();
    const QSize size = widget->size();
    widget->setParent(prefGrabView, Qt::Widget);
    // The panel keeps the size it had as a window unless its contents need more.
    widget->resize(size.expandedTo(widget->minimumSizeHint()));
    // setParent hides a widget, so it has to be shown again in its new place.
    widget->show();
    // Refreshes the controls for the hosted panel and, through layOutBody, moves the widget into
    // position.
    controlsDidChange();
}

void VLDPreferencesWindow::releaseHostedPanel(VLDPanel& panel) {
    QWidget* widget = widgetOfPanel(panel);
    // A panel that is not the one embedded is left alone, so a late or repeated release does no
    // harm to the panel now hosted.
    if (!widget || widget != embedded)
        return;
    // Cleared before the widget moves out, so that placeHostedPanel and the destructor no longer
    // treat it as hosted.
    embedded = nullptr;
    // This also hides the widget, which is why a panel that is to stay open must be shown
    // afterwards.
    widget->setParent(nullptr, embeddedFlags);
    // A panel the user detached stays open; the others close again as they were.
    if (panel.visibleWhenHijacked())
        widget->show();
}

void VLDPreferencesWindow::closeEvent(QCloseEvent* event) {
    // The controller is told before the base class handles the event, while the window is still
    // up.
    owner.windowWillClose();
    QWidget::closeEvent(event);
}

void VLDPreferencesWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The controller hears of the move first, then the hosted widget is put back at its inset in
    // case that call displaced it.
    owner.preferencesWindowMoved();
    placeHostedPanel();
}

void VLDPreferencesWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only a change of activation matters here: the strip changes its greys with the window, as a
    // title bar does.
    if (event->type() == QEvent::ActivationChange)
        strip->setWindowIsMain(isActiveWindow());
}

void VLDPreferencesWindow::mousePressEvent(QMouseEvent* event) {
    // Sees clicks that no child control has taken, as those on buttons and fields do not travel up
    // to the window.
    owner.mouseDown();
    QWidget::mousePressEvent(event);
}

// ---- The sheets

namespace {

QPushButton* colorWell(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setFixedWidth(48);
    return button;
}

void showWellColor(QPushButton* button, const platform::Color* color, const std::string& toolTip) {
    // A missing colour is shown as plain grey, so the well still looks like one.
    const QColor shown = color ? platform::qt::qColor(*color) : QColor(Qt::gray);
    // A style sheet is used because many platform styles ignore a button colour set in the
    // palette. name() gives the form with red, green and blue only, so transparency does not show
    // in the well.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(shown.name()));
    button->setToolTip(QString::fromStdString(toolTip));
}

// A settings sheet over the preferences window: each control runs its action on the controller and the
// sheet shows the controller's state again; while the sheet writes its controls their signals are not the
// user's.
class SettingsSheet : public QDialog {
public:
    // The sheet flag and window modality tie the dialog to its parent: input to the preferences
    // window is blocked while other windows stay usable.
    explicit SettingsSheet(QWidget* parent) : QDialog(parent, Qt::Sheet) {
        setWindowModality(Qt::WindowModal);
    }
    // Each sheet copies its controller's state into its controls here and must keep writing set
    // while it does so.
    virtual void showState() = 0;

protected:
    // The round trip of a user's change: the action alters the controller and showState reads
    // everything back. Moving a width slider to 50 thus also puts 50 in the field beside it, and
    // the signal of that field stops at the writing test.
    void acted(const std::function<void()>& action) {
        if (writing)
            return;
        action();
        showState();
    }
    QCheckBox* check(const char* title, std::function<void(bool)> action) {
        auto* box = new QCheckBox(preferencesLocalized(title), this);
        // The outer lambda holds a copy of the action for later clicks; the inner one may capture
        // by reference because acted runs it before returning.
        connect(box, &QCheckBox::clicked, this, [this, action](bool on) { acted([&] { action(on); }); });
        return box;
    }
    QSlider* slider(double low, double high, std::function<void(int)> action) {
        auto* made = new QSlider(Qt::Horizontal, this);
        made->setRange(static_cast<int>(low), static_cast<int>(high));
        // valueChanged comes at each step of a drag, so the controller and the other controls
        // follow the slider as it moves.
        connect(made, &QSlider::valueChanged, this,
                [this, action](int value) { acted([&] { action(value); }); });
        return made;
    }
    // A text field whose finished text goes to the action.
    QLineEdit* entry(std::function<void(const QString&)> action) {
        auto* field = new QLineEdit(this);
        field->setFixedWidth(60);
        // Sent on Return or when the focus leaves, so half-typed text does not reach the action
        // and is not rewritten by showState.
        connect(field, &QLineEdit::editingFinished, this,
                [this, field, action] { acted([&] { action(field->text()); }); });
        return field;
    }

    bool writing = false;
};

// The cursor settings sheet over the preferences window.
class CursorSettingsSheet : public SettingsSheet {
public:
    CursorSettingsSheet(VLDCursorSettingsController& controller, QWidget* parent)
        : SettingsSheet(parent), sheet(controller) {
        setObjectName(QStringLiteral("VLDCursorSettings"));
        setWindowTitle(preferencesLocalized("Cursor Settings"));
        auto* form = new QFormLayout(this);
        // The order of the labels is the order of the wells. pickColor turns the same index into a
        // ColorWell value, so the two must agree.
        const char* wellLabels[] = {"Primary color", "Secondary color", "Contrast color",
                                    "Read-out text color", "Read-out background color"};
        for (int well = 0; well < 5; ++well) {
            wells[well] = colorWell(this);
            connect(wells[well], &QPushButton::clicked, this, [this, well] { pickColor(well); });
        }
        primaryDashed = check("Dashed", [this](bool on) { sheet.primaryDashedCursorSettingsAction(on); });
        secondaryDashed = check("Dashed", [this](bool on) { sheet.secondaryDashedCursorSettingsAction(on); });
        // Each width has a field and a slider that call the same action. The field takes tenths of
        // a percent and a wider range; the slider is for whole percentages.
        primaryWidth =
            widthField([this](double percent) { sheet.primaryWidthCursorSettingsAction(percent); });
        secondaryWidth =
            widthField([this](double percent) { sheet.secondaryWidthCursorSettingsAction(percent); });
        primarySlider = widthSlider([this](int percent) { sheet.primaryWidthCursorSettingsAction(percent); });
        secondarySlider =
            widthSlider([this](int percent) { sheet.secondaryWidthCursorSettingsAction(percent); });
        primaryWidth->setObjectName(QStringLiteral("primaryWidthTextField"));
        primarySlider->setObjectName(QStringLiteral("primaryWidthSlider"));
        // Lays several controls side by side and keeps them at the left. The form layout takes
        // over the returned row, so nothing has to delete it.
        const auto row = [&](std::initializer_list<QWidget*> widgets) {
            auto* line = new QHBoxLayout;
            for (QWidget* widget : widgets)
                line->addWidget(widget);
            line->addStretch();
            return line;
        };
        form->addRow(preferencesLocalized(wellLabels[0]), row({wells[0], primaryDashed, primaryWidth, primarySlider}));
        form->addRow(preferencesLocalized(wellLabels[1]),
                     row({wells[1], secondaryDashed, secondaryWidth, secondarySlider}));
        drawContrast = check("Draw contrast", [this](bool on) { sheet.drawContrastAction(on); });
        form->addRow(preferencesLocalized(wellLabels[2]), row({wells[2], drawContrast}));
        readOuts = check("Show read-outs", [this](bool on) { sheet.readOutsAction(on); });
        onlyWithRuler = check("Only with rulers", [this](bool on) { sheet.onlyWithRulerAction(on); });
        form->addRow(preferencesLocalized("Read-outs"), row({readOuts, onlyWithRuler}));
        form->addRow(preferencesLocalized(wellLabels[3]), row({wells[3]}));
        form->addRow(preferencesLocalized(wellLabels[4]), row({wells[4]}));
        shapePopup = new QComboBox(this);
        shapePopup->setObjectName(QStringLiteral("extendCursorCursorPopUp"));
        // Runs without acted, since activated is not sent when showState refills the box. The
        // state is still shown again, as the choice may affect other controls.
        connect(shapePopup, &QComboBox::activated, this, [this] {
            sheet.extendedCursorCursorAction(shapePopup->currentText().toStdString());
            showState();
        });
        positionPopup = new QComboBox(this);
        positionPopup->setObjectName(QStringLiteral("readOutPositionPopUp"));
        connect(positionPopup, &QComboBox::activated, this, [this] {
            sheet.readOutPositionAction(positionPopup->currentText().toStdString());
            showState();
        });
        form->addRow(preferencesLocalized("Pointer"), shapePopup);
        form->addRow(preferencesLocalized("Read-out position"), positionPopup);
        auto* buttons =
            new QDialogButtonBox(QDialogButtonBox::Help | QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::helpRequested, this,
                [] { VLDCursorSettingsController::helpCursorSettingsAction(); });
        // The buttons only call the controller. Hiding the sheet is left to endSheet in
        // PreferencesSheetHooks.
        connect(buttons, &QDialogButtonBox::accepted, this, [this] { sheet.okCursorSettingsAction(); });
        connect(buttons, &QDialogButtonBox::rejected, this, [this] { sheet.cancelCursorSettingsAction(); });
        form->addRow(buttons);
    }

    // Shows the working copy as the controller last synced it.
    void showState() override {
        const VLDCursorSettingsController::SheetState& state = sheet.sheetState();
        writing = true;
        // Bounded by both lists, so a state with fewer colours leaves the remaining wells as they
        // were.
        for (std::size_t well = 0; well < wells.size() && well < state.colors.size(); ++well)
            showWellColor(wells[well], state.colors[well].get(), state.colorToolTips[well]);
        primaryDashed->setChecked(state.primaryDashed);
        secondaryDashed->setChecked(state.secondaryDashed);
        drawContrast->setChecked(state.drawContrast);
        readOuts->setChecked(state.readOuts);
        onlyWithRuler->setChecked(state.onlyWithRuler);
        primaryWidth->setValue(state.primaryPercent);
        secondaryWidth->setValue(state.secondaryPercent);
        // The slider holds whole numbers: 33.5 percent stays 33.5 in the field and moves the
        // slider to 34. Because writing is set, that 34 is not sent back and does not overwrite
        // the finer value.
        primarySlider->setValue(static_cast<int>(std::lround(state.primaryPercent)));
        secondarySlider->setValue(static_cast<int>(std::lround(state.secondaryPercent)));
        // Both pop-ups get the same treatment, so they share one loop; the titles are taken by
        // pointer to avoid copying the lists. A title that is not found leaves its pop-up without
        // a selection.
        for (auto [box, titles, title] :
             {std::tuple{shapePopup, &state.shapeTitles, &state.shapeTitle},
              std::tuple{positionPopup, &state.positionTitles, &state.positionTitle}}) {
            box->clear();
            for (const std::string& name : *titles)
                box->addItem(QString::fromStdString(name));
            box->setCurrentIndex(box->findText(QString::fromStdString(*title)));
        }
        writing = false;
    }

private:
    template <typename Action> QDoubleSpinBox* widthField(Action action) {
        auto* field = new QDoubleSpinBox(this);
        field->setRange(0, 10000);
        field->setDecimals(1);
        field->setSuffix(QStringLiteral("%"));
        // Each change runs showState, which writes the field again. With tracking on, typing 125
        // would be interrupted after the 1; now 125 arrives as one value.
        field->setKeyboardTracking(false);
        connect(field, &QDoubleSpinBox::valueChanged, this,
                [this, action](double percent) { acted([&] { action(percent); }); });
        return field;
    }
    QSlider* widthSlider(std::function<void(int)> action) {
        // The limits come from the controller, so the range of the slider is changed there and not
        // here.
        QSlider* made = slider(VLDCursorSettingsController::kSliderMinPercent,
                               VLDCursorSettingsController::kSliderMaxPercent, std::move(action));
        made->setFixedWidth(120);
        return made;
    }
    void pickColor(int well) {
        const VLDCursorSettingsController::SheetState& state = sheet.sheetState();
        // The dialog opens on the present colour, or on grey if the well has none or lies beyond
        // the list, the same grey that showWellColor uses.
        const QColor start = static_cast<std::size_t>(well) < state.colors.size() && state.colors[well]
                                 ? platform::qt::qColor(*state.colors[well])
                                 : QColor(Qt::gray);
        const QColor chosen = QColorDialog::getColor(start, this, preferencesLocalized("Color"));
        // Cancelling the colour dialog returns an invalid colour, and the setting then stays as it
        // was.
        if (!chosen.isValid())
            return;
        sheet.colorAction(static_cast<VLDCursorSettingsController::ColorWell>(well),
                          *platform::qt::colorFromQColor(chosen));
        showState();
    }

    VLDCursorSettingsController& sheet;
    // Indexed by the value of ColorWell; the size must match the label list in the constructor.
    std::array<QPushButton*, 5> wells{};
    QCheckBox* primaryDashed;
    QCheckBox* secondaryDashed;
    QCheckBox* drawContrast = nullptr;
    QCheckBox* readOuts = nullptr;
    QCheckBox* onlyWithRuler = nullptr;
    QDoubleSpinBox* primaryWidth;
    QDoubleSpinBox* secondaryWidth;
    QSlider* primarySlider;
    QSlider* secondarySlider;
    QComboBox* shapePopup = nullptr;
    QComboBox* positionPopup = nullptr;
};

// The trackpad settings sheet.
class TrackpadSettingsSheet : public SettingsSheet {
public:
    TrackpadSettingsSheet(VLDTrackpadSettingsCtrlr& controller, QWidget* parent)
        : SettingsSheet(parent), sheet(controller) {
        setObjectName(QStringLiteral("VLDTrackpadSettings"));
        setWindowTitle(preferencesLocalized("Trackpad Settings"));
        auto* form = new QFormLayout(this);
        master = check("Accept trackpad gestures", [this](bool on) { sheet.acceptGesturesAction(on); });
        master->setObjectName(QStringLiteral("acceptGesturesCheckbox"));
        form->addRow(master);
        rotate = check("Rotate selected graphics", [this](bool on) { sheet.rotateGesturesAction(on); });
        // As with the cursor widths, a speed has a field and a slider on one action, the field for
        // decimals and the slider for whole steps.
        rotateSpeed = speedField([this](double speed) { sheet.rSpeedGesturesAction(speed); });
        rotateSlider = speedSlider([this](int speed) { sheet.rSpeedGesturesAction(speed); });
        rotateCount = countField([this](std::int64_t count) { sheet.rThresholdGesturesAction(count); });
        zoom = check("Zoom the drawing", [this](bool on) { sheet.zoomGesturesAction(on); });
        zoomSpeed = speedField([this](double speed) { sheet.zSpeedAction(speed); });
        zoomSlider = speedSlider([this](int speed) { sheet.zSpeedAction(speed); });
        magnifyCount = countField([this](std::int64_t count) { sheet.magnifyThresholdction(count); });
        expand = check("Scale selected graphics", [this](bool on) { sheet.expandGesturesAction(on); });
        expandSpeed = speedField([this](double speed) { sheet.eSpeedction(speed); });
        expandSlider = speedSlider([this](int speed) { sheet.eSpeedction(speed); });
        rotateSpeed->setObjectName(QStringLiteral("rSpeedTextField"));
        rotateCount->setObjectName(QStringLiteral("rThresholdTextbox"));
        const auto row = [&](std::initializer_list<QWidget*> widgets) {
            auto* line = new QHBoxLayout;
            for (QWidget* widget : widgets)
                line->addWidget(widget);
            return line;
        };
        form->addRow(rotate);
        form->addRow(preferencesLocalized("Speed"), row({rotateSpeed, rotateSlider}));
        form->addRow(preferencesLocalized("Events before a rotation"), rotateCount);
        form->addRow(zoom);
        form->addRow(preferencesLocalized("Speed"), row({zoomSpeed, zoomSlider}));
        form->addRow(preferencesLocalized("Events before a pinch"), magnifyCount);
        form->addRow(expand);
        form->addRow(preferencesLocalized("Speed"), row({expandSpeed, expandSlider}));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Cancel, this);
        // An Apply button sends neither accepted nor rejected from the button box, so its own
        // clicked signal is used.
        connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] {
            // The texts are read straight from the fields, so the controller gets what is on
            // screen. Mind the order of the arguments: the speeds go rotate, zoom, expand, but the
            // magnify count comes before the rotate count.
            sheet.applyTrapadSettings(rotateSpeed->text().toDouble(), zoomSpeed->text().toDouble(),
                                      expandSpeed->text().toDouble(), magnifyCount->text().toLongLong(),
                                      rotateCount->text().toLongLong());
        });
        connect(buttons, &QDialogButtonBox::rejected, this, [this] { sheet.cancelTrapadSettings(); });
        form->addRow(buttons);
    }

    void showState() override {
        const VLDTrackpadSettingsCtrlr::SheetState& state = sheet.sheetState();
        writing = true;
        master->setChecked(state.gestures);
        // The master check box is not in this list. It must stay usable, or gestures that were
        // switched off could not be switched on again.
        for (QWidget* other :
             std::initializer_list<QWidget*>{rotate, rotateSpeed, rotateSlider, rotateCount, zoom, zoomSpeed,
                                             zoomSlider, magnifyCount, expand, expandSpeed, expandSlider})
            other->setEnabled(state.othersEnabled);
        rotate->setChecked(state.rotate);
        zoom->setChecked(state.zoom);
        expand->setChecked(state.expand);
        // Each speed goes to its field with one decimal and to its slider as the nearest whole
        // number: 2.5 shows as 2.5 and sets the slider to 3.
        for (auto [field, slider, speed] : {std::tuple{rotateSpeed, rotateSlider, state.rotateSpeed},
                                            std::tuple{zoomSpeed, zoomSlider, state.zoomSpeed},
                                            std::tuple{expandSpeed, expandSlider, state.expandSpeed}}) {
            field->setText(QString::number(speed, 'f', 1));
            slider->setValue(static_cast<int>(std::lround(speed)));
        }
        rotateCount->setText(QString::number(state.rotateThreshold));
        magnifyCount->setText(QString::number(state.magnifyThreshold));
        writing = false;
    }

private:
    QLineEdit* speedField(std::function<void(double)> action) {
        return entry([action](const QString& text) { action(text.toDouble()); });
    }
    QSlider* speedSlider(std::function<void(int)> action) {
        return slider(VLDTrackpadSettingsCtrlr::kSliderMinSpeed, VLDTrackpadSettingsCtrlr::kSliderMaxSpeed,
                      std::move(action));
    }
    QLineEdit* countField(std::function<void(std::int64_t)> action) {
        // Only whole numbers are read: 12 gives 12, while 2.5 or an empty field gives 0.
        return entry([action](const QString& text) { action(text.toLongLong()); });
    }

    VLDTrackpadSettingsCtrlr& sheet;
    QCheckBox* master;
    QCheckBox* rotate;
    QLineEdit* rotateSpeed;
    QSlider* rotateSlider;
    QLineEdit* rotateCount;
    QCheckBox* zoom;
    QLineEdit* zoomSpeed;
    QSlider* zoomSlider;
    QLineEdit* magnifyCount;
    QCheckBox* expand;
    QLineEdit* expandSpeed;
    QSlider* expandSlider;
};

// Loads the preferences window if need be, so a caller can use it as a parent at any time. The
// result is null if loading fails or the window is not a widget.
QWidget* preferencesWidget() {
    VLDPreferencesPanel& preferences = VLDPreferencesPanel::sharedVLDPreferencesPanel();
    return preferences.loadWindow() ? dynamic_cast<QWidget*>(preferences.window()) : nullptr;
}

// Shows the controller's sheet over the preferences window, made on first use and kept for the run.
template <typename Sheet, typename Controller>
class PreferencesSheetHooks final : public VLDSettingsSheetHooks {
public:
    explicit PreferencesSheetHooks(Controller& controller) : controller(controller) {}

    void beginSheet() override {
        // A reference to the static pointer, so that the assignment below is remembered for the
        // next call.
        Sheet*& sheet = shownSheet();
        // Making the sheet waits until it is asked for, because that loads the preferences window
        // to serve as its parent.
        if (!sheet)
            sheet = new Sheet(controller, preferencesWidget());
        // The sheet is kept between uses and may hold old values, so it is filled from the
        // controller before it opens.
        sheet->showState();
        sheet->open();
    }
    void endSheet() override {
        // Does nothing if the sheet was never begun. Hiding keeps the widget for the next
        // beginSheet.
        if (Sheet* sheet = shownSheet())
            sheet->hide();
    }

private:
    // A static inside a template exists once per pair of sheet and controller types, so the cursor
    // and trackpad sheets have separate pointers. The sheet stays bound to the controller it was
    // first made with.
    static Sheet*& shownSheet() {
        static Sheet* sheet = nullptr;
        return sheet;
    }

    Controller& controller;
};

template <typename Sheet, typename Controller> void presentSheet(Controller& controller) {
    // The controller takes ownership of the hooks, which hold only a reference back to it.
    controller.setSheetHooks(std::make_unique<PreferencesSheetHooks<Sheet, Controller>>(controller));
}

// The preferences' window and the placeholder panels' windows; the other palettes' are made by the
// panels' and the tool palettes' window layers.
class PreferencesWindowHooks final : public VLDPaletteWindowHooks {
public:
    // The type of the controller decides which window is made. Null tells the caller that these
    // hooks have no window for it.
    std::unique_ptr<VLDPaletteWindow> makeWindow(VLDWindowController& controller) override {
        if (auto* preferences = dynamic_cast<VLDPreferencesPanel*>(&controller))
            return std::make_unique<VLDPreferencesWindow>(*preferences);
        if (auto* placeholder = dynamic_cast<VLDPlaceholderPanel*>(&controller))
            return std::make_unique<PlaceholderPanelWindow>(*placeholder);
        return nullptr;
    }
    platform::Ref<platform::Image> imageNamed(std::string_view) override { return nullptr; }
};

} // namespace

void installPreferencesWindow(VLDShellActionRouter& router) {
    // Static because only its address is registered, and that must stay valid after this function
    // returns.
    static PreferencesWindowHooks windows;
    VLDToolPalettes::current().addWindowHooks(&windows);
    VLDPreferencesPanel& preferences = VLDPreferencesPanel::sharedVLDPreferencesPanel();
    router.setAction("showPreferencesAction:", [&preferences] { preferences.showVLDPreferencesAction(); });
    presentSheet<CursorSettingsSheet>(preferences.cursorSettingsController());
    presentSheet<TrackpadSettingsSheet>(preferences.trackpadSettingsController());
    // The function itself is passed and not its result, so the window is not loaded during
    // installation.
    installTxtBubblesSheet(preferences.txtBubblesController(), preferencesWidget);
}

void installToolTipDelay(std::uint64_t seconds) {
    constexpr std::uint64_t kMillisecondsPerSecond = 1000;
    // No one waits longer for a tip; the field offers no more either.
    constexpr std::uint64_t kLongestDelay = 60;
    // Zero and one second both leave the style as it is, with its own delay.
    if (seconds <= 1)
        return;
    // The limit is applied before the multiplication, so a huge setting can neither overflow nor
    // exceed the range of int: 5 gives 5000 milliseconds and 90 gives 60000. QApplication takes
    // ownership of the style.
    QApplication::setStyle(
        new ToolTipDelayStyle(static_cast<int>(std::min(seconds, kLongestDelay) * kMillisecondsPerSecond)));
}
