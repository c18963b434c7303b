#include "platform/qt/MenuBar.h"

#include "platform/qt/CursorTranslation.h"
#include "platform/qt/EventTranslation.h"

#include "platform/AttributedString.h"
#include "platform/Sound.h"
#include "platform/TextAttributes.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace platform::qt {

namespace {

// Ampersands in titles are text, not mnemonics.
QString menuText(const std::string& title) {
    return QString::fromStdString(title).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QMenu* makeModelMenu(QWidget* parent, const Ref<Menu>& modelMenu, QObject* context);

// Fills a Qt menu from its model after the model's update; submenus fill the same way when they show.
void fillFromModel(QMenu& qtMenu, Menu& modelMenu, QObject* context) {
    modelMenu.update();
    // Submenus made for the previous showing go with their actions.
    for (QMenu* old : qtMenu.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    qtMenu.clear();
    for (const Ref<MenuItem>& item : modelMenu.items()) {
        if (item->isSeparatorItem()) {
            qtMenu.addSeparator();
            continue;
        }
        if (item->submenu()) {
            QMenu* sub = makeModelMenu(&qtMenu, item->submenu(), context);
            sub->setTitle(menuText(item->title()));
            sub->setEnabled(item->isEnabled());
            // A submenu may be shown by its picture alone (a row of tools).
            if (item->image())
                sub->setIcon(QIcon(pixmapForImage(*item->image())));
            // An empty Qt menu never opens, so a submenu whose model fills it only as it opens (one item per
            // layer) is filled now as well.
            if (item->submenu()->numberOfItems() == 0)
                fillFromModel(*sub, *item->submenu(), context);
            qtMenu.addMenu(sub);
            continue;
        }
        QString text = menuText(item->title());
        if (const QString shortcut = keyEquivalentText(*item); !shortcut.isEmpty())
            text += QLatin1Char('\t') + shortcut;
        QAction* action = qtMenu.addAction(text);
        action->setEnabled(item->isEnabled());
        if (item->image())
            action->setIcon(QIcon(pixmapForImage(*item->image())));
        if (const Ref<const AttributedString>& styled = item->attributedTitle();
            styled && styled->length() > 0) {
            const TextAttributes& attributes = styled->attributesAtIndex(0);
            QFont font = action->font();
            font.setItalic(attributes.number(kObliquenessAttributeName) != 0);
            action->setFont(font);
        }
        if (!item->toolTip().empty())
            action->setToolTip(QString::fromStdString(item->toolTip()));
        if (item->state() != ControlState::off) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        QObject::connect(action, &QAction::triggered, context, [item] { item->performAction(); });
    }
}

QMenu* makeModelMenu(QWidget* parent, const Ref<Menu>& modelMenu, QObject* context) {
    auto* qtMenu = new QMenu(parent);
    // The Qt menu keeps its model menu, which a rebuilt model may have dropped meanwhile.
    QObject::connect(qtMenu, &QMenu::aboutToShow, context,
                     [qtMenu, held = modelMenu, context] { fillFromModel(*qtMenu, *held, context); });
    return qtMenu;
}

// Whether the widget takes the key itself rather than leave it to shortcuts: Qt's editable text widgets
// (line edits, spin boxes, text edits, the file dialog's name field) accept the override for the keys
// they edit with; read-only ones and other widgets do not.
bool widgetClaimsKey(QWidget& widget, const QKeyEvent& press) {
    QKeyEvent ask(QEvent::ShortcutOverride, press.key(), press.modifiers(), press.nativeScanCode(),
                  press.nativeVirtualKey(), press.nativeModifiers(), press.text(), press.isAutoRepeat(),
                  static_cast<quint16>(press.count()));
    ask.ignore();
    QCoreApplication::sendEvent(&widget, &ask);
    return ask.isAccepted();
}

} // namespace

void popUpContextMenu(const Ref<Menu>& menu, const QPoint& globalPosition, QWidget* parent) {
    if (!menu)
        return;
    // Filled before it shows: a menu sizes itself before its first aboutToShow.
    auto* qtMenu = new QMenu(parent);
    fillFromModel(*qtMenu, *menu, qtMenu);
    qtMenu->setAttribute(Qt::WA_DeleteOnClose);
    qtMenu->popup(globalPosition);
}

QString keyEquivalentText(const MenuItem& item) {
    const QString key = QString::fromStdString(item.keyEquivalent());
    if (key.size() != 1)
        return {};
    ModifierFlags mask = item.keyEquivalentModifierMask();
    const QChar c = key.front();
    // Function keys are characters of their own (F1 is U+F704): they show by their names.
    const char16_t code = c.unicode();
    constexpr char16_t kLastFunctionKey = kF1FunctionKey + (Qt::Key_F35 - Qt::Key_F1);
    if (code >= kF1FunctionKey && code <= kLastFunctionKey) {
        const auto functionKey = static_cast<Qt::Key>(Qt::Key_F1 + (code - kF1FunctionKey));
        return QKeySequence(QKeyCombination(qtModifiersFromFlags(mask), functionKey))
            .toString(QKeySequence::NativeText);
    }
    if (c.isUpper())
        mask |= kShiftKeyFlag;
    const QKeySequence sequence(
        QKeyCombination(qtModifiersFromFlags(mask), static_cast<Qt::Key>(c.toUpper().unicode())));
    return sequence.toString(QKeySequence::NativeText);
}

MenuBarBridge::MenuBarBridge(QMainWindow& mainWindow, Ref<Menu> menu)
    : QObject(&mainWindow), window(&mainWindow), model(std::move(menu)) {
    QMenuBar* bar = mainWindow.menuBar();
    bar->clear();
    if (model)
        for (const Ref<MenuItem>& item : model->items())
            if (item->submenu()) {
                QMenu* top = makeMenu(bar, item->submenu());
                top->setTitle(menuText(item->title()));
                bar->addMenu(top);
            }
    qApp->installEventFilter(this);
}

MenuBarBridge::~MenuBarBridge() {
    if (qApp)
        qApp->removeEventFilter(this);
}

QMenu* MenuBarBridge::makeMenu(QWidget* parent, const Ref<Menu>& modelMenu) {
    return makeModelMenu(parent, modelMenu, this);
}

void MenuBarBridge::refresh(QMenu& qtMenu, Menu& modelMenu) {
    fillFromModel(qtMenu, modelMenu, this);
}

bool MenuBarBridge::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !model)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // The press reaches the focus widget first and its parents after it: look at it once.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (widget != first)
        return false;
    const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
    const std::optional<Event> translated = eventFromKeyEvent(keyEvent, *widget->window(), Point());
    if (!translated || translated->type() != EventType::keyDown)
        return false;
    // Plain typing belongs to the focus widget.
    constexpr ModifierFlags kChordFlags =
        kCommandKeyFlag | kControlKeyFlag | kOptionKeyFlag | kFunctionKeyFlag;
    if ((translated->modifierFlags() & kChordFlags) == 0)
        return false;
    // So do the chords a text field edits with (select all, the clipboard, its own undo, the caret keys):
    // the field claims them as Qt's shortcuts ask it to, before any menu sees them.
    if (widgetClaimsKey(*widget, keyEvent))
        return false;
    Ref<Menu> held = model;
    return held->performKeyEquivalent(*translated);
}

MenuBarBridge* installMenuBar(QMainWindow& window, const Ref<Menu>& menu) {
    return new MenuBarBridge(window, menu);
}

} // namespace platform::qt
