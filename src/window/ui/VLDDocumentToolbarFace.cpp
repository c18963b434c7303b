/*
 * Mirrors a model toolbar in a QToolBar, with one button for each visible item. The vectors shown
 * and buttons run in parallel, and rebuild fills both from the model; refresh then copies images,
 * labels and states onto the existing buttons, on a timer and after actions. Items with a pop-down
 * get a button that passes the mouse press to the pop-down's own tracking and then opens a panel
 * or a menu. The customizing dialog edits its own lists, and the model hears of them only once the
 * dialog is accepted.
 */
#include "window/ui/VLDDocumentToolbarFace.h"

#include "window/VLDDocToolbarDelegate.h"
#include "window/VLDPickMenuView.h"
#include "window/VLDPickToolbarMenuItem.h"
#include "window/VLDToolToolbarMenuItem.h"
#include "window/VLDToolbarItem.h"
#include "window/VLDToolbarMenuItem.h"
#include "window/VLDToolbarPopdown.h"
#include "window/VLDWindowToolbar.h"

#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/qt/CursorTranslation.h"
#include "platform/qt/EventTranslation.h"
#include "platform/qt/QtEventSource.h"
#include "platform/qt/ViewHost.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

using platform::Ref;

namespace {

// The toolbar artwork is 32 points square; pop-down faces are drawn to fit.
constexpr int kToolbarIconSide = 32;
// A picker's panel hangs from this point of its button: a third across, most of the way down.
constexpr double kPanelAnchorAcross = 0.3;
constexpr double kPanelAnchorDown = 0.8;

// A null image and one that yields no pixmap both give an empty icon, so callers need not check.
QIcon toolbarIcon(const platform::Image* image) {
    if (!image)
        return {};
    const QPixmap pixmap = platform::qt::pixmapForImage(*image);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

bool isSelectableIdentifier(const std::string& identifier) {
    const auto& selectable = VLDDocToolbarDelegate::toolbarSelectableItemIdentifiers();
    return std::find(selectable.begin(), selectable.end(), identifier) != selectable.end();
}

// The entries of a model menu as a Qt menu; a chosen entry is handed to chosen.
void fillQtMenu(QMenu& qtMenu, const platform::Menu& menu, std::size_t from,
                const std::function<void(platform::MenuItem&)>& chosen) {
    // Starting at from lets a caller leave out leading entries; submenus are always copied whole.
    // Enabling is asked once, while the menu is filled, so a Qt menu must be made afresh for each
    // showing.
    for (std::size_t index = from; index < menu.numberOfItems(); ++index) {
        platform::MenuItem* entry = menu.itemAtIndex(index);
        const QIcon icon = toolbarIcon(entry->image().get());
        // Entries that show only a picture have no title, so their tool tip serves as the text.
        QString title = qs(entry->title().empty() ? entry->toolTip() : entry->title());
        if (entry->hasSubmenu()) {
            QMenu* sub = qtMenu.addMenu(icon, title);
            fillQtMenu(*sub, *entry->submenu(), 0, chosen);
            continue;
        }
        QAction* action = qtMenu.addAction(icon, title);
        action->setEnabled(entry->validate());
        // The action holds its own reference, so the entry is still there when triggered even if
        // the model menu has been refilled meanwhile.
        Ref<platform::MenuItem> kept = Ref<platform::MenuItem>::retaining(entry);
        QObject::connect(action, &QAction::triggered, [kept, chosen] { chosen(*kept); });
    }
}

// A pop-down item's button: a quick click sends the face's action, a hold or a drag opens the menu.
class PopdownButton : public QToolButton {
public:
    // The afterwards callback may be empty, and is therefore tested before each call.
    PopdownButton(Ref<VLDToolbarMenuItem> item, std::function<void()> afterwards, QWidget* parent)
        : QToolButton(parent), menuItem(std::move(item)), after(std::move(afterwards)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override { press(event, 1); }
    // Qt delivers the second press of a double click as this event and not as another press, so
    // both go down the same path and differ only in the click count.
    void mouseDoubleClickEvent(QMouseEvent* event) override { press(event, 2); }

private:
    // Carries one press from start to end. The pop-down tracks the mouse first and returns whether
    // something should open; then a picker's panel is tried, and the family menu is shown if there
    // is none. Other mouse buttons, a disabled button and an item without a pop-down get Qt's
    // ordinary handling.
    void press(QMouseEvent* event, int clicks) {
        VLDToolbarPopdown* popdown = menuItem->popupButton();
        if (!popdown || event->button() != Qt::LeftButton || !isEnabled()) {
            QToolButton::mousePressEvent(event);
            return;
        }
        // Shown as words only, an item offers its menu form, as the toolbar's overflow would.
        if (toolButtonStyle() == Qt::ToolButtonTextOnly && showMenuForm()) {
            if (after)
                after();
            return;
        }
        std::optional<platform::Event> down = platform::qt::eventFromMouseEvent(*event, *this, clicks);
        if (!down)
            return;
        // Qt's own press handling is bypassed here, so the pressed look has to be set, and later
        // cleared, by hand.
        setDown(true);
        bool openMenu = false;
        {
            // The block ends the event source's life before a panel or a menu starts a loop of its
            // own.
            platform::qt::QtEventSource events(this);
            events.beginEvent(*down);
            openMenu = popdown->mouseDown(events, *down);
        }
        if (openMenu && !runPickPanel(*popdown))
            showFamily(*popdown);
        setDown(false);
        if (after)
            after();
    }

    // A picker's panel pops down under the button, a borderless popup that takes the mouse while its
    // loop runs; false for buttons that have a menu instead.
    bool runPickPanel(VLDToolbarPopdown& popdown) {
        // Qt measures down from the top, the pop-down up from the bottom. For a button 40 wide and
        // 50 high at (100, 10) in a window 600 high, the anchor is x = 100 + 12 = 112 and y = 600
        // - (10 + 40) = 550.
        QWidget* documentWindow = window();
        const QPoint inWindow = mapTo(documentWindow, QPoint(0, 0));
        const double windowHeight = documentWindow->height();
        // The panel's top-left corner, in the window's unflipped coordinates.
        const platform::Point anchor{inWindow.x() + kPanelAnchorAcross * width(),
                                     windowHeight - (inWindow.y() + kPanelAnchorDown * height())};
        const Ref<VLDPickMenuView> view =
            popdown.pickViewAtAnchor(anchor, platform::makeRect(0, 0, documentWindow->width(), windowHeight));
        if (!view)
            return false;
        // The loop below handles events that could release the pop-down, and it is still needed
        // afterwards for pickViewClosed.
        Ref<VLDToolbarPopdown> keep = Ref<VLDToolbarPopdown>::retaining(&popdown);
        auto panel = std::make_unique<platform::qt::ViewHost>(view, nullptr);
        panel->setObjectName("PickPanel");
        panel->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        const platform::Rect frame = view->panelFrame();
        // Flips the frame back to Qt's direction: with its origin at y 350 and a height of 200 in
        // a window 600 high, the panel's top lies 600 - 550 = 50 below the window's top.
        panel->move(documentWindow->mapToGlobal(
            QPoint(static_cast<int>(std::lround(frame.origin.x)),
                   static_cast<int>(std::lround(windowHeight - (frame.origin.y + frame.size.height))))));
        panel->show();
        // Returns only when the pick is over, so the panel can be hidden and destroyed directly
        // after it.
        view->runPopDownLoop(panel->trackingEventSource(), std::nullopt);
        panel->hide();
        panel.reset();
        setDown(false);
        // Told last, when the panel is gone and the button is up again; view still holds the
        // picker through its own reference.
        keep->pickViewClosed(*view);
        return true;
    }

    // False for items without a menu form.
    bool showMenuForm() {
        const Ref<platform::MenuItem>& form = menuItem->menuFormRepresentation();
        if (!form || !form->hasSubmenu())
            return false;
        // A picker's menu form has to be brought up to date before its entries are copied into the
        // Qt menu below.
        if (auto* pick = dynamic_cast<VLDPickToolbarMenuItem*>(menuItem.get()))
            pick->menuNeedsUpdate();
        QMenu menu(this);
        fillQtMenu(menu, *form->submenu(), 0, [](platform::MenuItem& entry) {
            // Keeps the entry alive throughout its action, which may change the menu it belongs
            // to.
            Ref<platform::MenuItem> chosen = Ref<platform::MenuItem>::retaining(&entry);
            chosen->performAction();
        });
        setDown(true);
        menu.exec(mapToGlobal(QPoint(0, height())));
        setDown(false);
        return true;
    }

    // Lists the pop-down's menu from entry 1 on, leaving out entry 0. After the chosen entry's
    // action, the pop-down is told which entry it was, but only if the item is still observing and
    // still has a pop-down, since the action may have changed both.
    void showFamily(VLDToolbarPopdown& popdown) {
        QMenu menu(this);
        // Captured in place of this, so the handler does not depend on the button once the action
        // has run.
        Ref<VLDToolbarMenuItem> item = menuItem;
        fillQtMenu(menu, popdown.menu(), 1, [item](platform::MenuItem& entry) {
            Ref<platform::MenuItem> chosen = Ref<platform::MenuItem>::retaining(&entry);
            chosen->performAction();
            if (item->observing())
                if (VLDToolbarPopdown* button = item->popupButton())
                    button->menuSentAction(*chosen);
        });
        menu.exec(mapToGlobal(QPoint(0, height())));
    }

    Ref<VLDToolbarMenuItem> menuItem;
    std::function<void()> after;
};

// The dialog in which the user picks the toolbar's items and their order.
class ToolbarCustomizeDialog : public QDialog {
public:
    // Fills one list with the allowed items and the other with the toolbar's present ones.
    // Everything the buttons do stays within these lists; the caller reads the result through
    // chosenIdentifiers and chosenDisplayMode after acceptance.
    ToolbarCustomizeDialog(VLDWindowToolbar& model, const VLDDocToolbarDelegate& delegate, QWidget* parent)
        : QDialog(parent), model(model) {
        setWindowTitle(tr("Customize Toolbar"));
        setObjectName("ToolbarCustomizeDialog");
        available = new QListWidget(this);
        current = new QListWidget(this);
        available->setObjectName("AvailableToolbarItems");
        current->setObjectName("ToolbarItems");
        for (QListWidget* list : {available, current})
            list->setIconSize(QSize(24, 24));
        for (const std::string& identifier : delegate.toolbarAllowedItemIdentifiers())
            addRow(available, identifier);
        for (const std::string& identifier : model.itemIdentifiers())
            addRow(current, identifier);
        defaults = delegate.toolbarDefaultItemIdentifiers();

        auto* add = new QPushButton(tr("Add \u2192"), this);
        auto* remove = new QPushButton(tr("\u2190 Remove"), this);
        auto* up = new QPushButton(tr("Move Up"), this);
        auto* down = new QPushButton(tr("Move Down"), this);
        auto* reset = new QPushButton(tr("Default Set"), this);
        add->setObjectName("AddToolbarItem");
        remove->setObjectName("RemoveToolbarItem");
        connect(add, &QPushButton::clicked, this, [this] { addSelected(); });
        connect(available, &QListWidget::itemDoubleClicked, this, [this] { addSelected(); });
        // takeItem hands ownership to the caller, hence the delete. With no row chosen it returns
        // null, and deleting null does nothing.
        connect(remove, &QPushButton::clicked, this,
                [this] { delete current->takeItem(current->currentRow()); });
        connect(up, &QPushButton::clicked, this, [this] { moveSelected(-1); });
        connect(down, &QPushButton::clicked, this, [this] { moveSelected(1); });
        // Replaces only the list of items; the display mode chosen below stays as it is.
        connect(reset, &QPushButton::clicked, this, [this] {
            current->clear();
            for (const std::string& identifier : defaults)
                addRow(current, identifier);
        });
        auto* middle = new QVBoxLayout;
        middle->addStretch();
        for (QPushButton* button : {add, remove, up, down, reset})
            middle->addWidget(button);
        middle->addStretch();
        auto* lists = new QHBoxLayout;
        auto* left = new QVBoxLayout;
        left->addWidget(new QLabel(tr("Items you may add:"), this));
        left->addWidget(available);
        auto* right = new QVBoxLayout;
        right->addWidget(new QLabel(tr("Items of the toolbar:"), this));
        right->addWidget(current);
        lists->addLayout(left);
        lists->addLayout(middle);
        lists->addLayout(right);
        showing = new QComboBox(this);
        showing->setObjectName("ToolbarDisplayMode");
        showing->addItem(tr("Icon and Text"), static_cast<int>(VLDWindowToolbar::DisplayMode::iconAndLabel));
        showing->addItem(tr("Icon Only"), static_cast<int>(VLDWindowToolbar::DisplayMode::iconOnly));
        showing->addItem(tr("Text Only"), static_cast<int>(VLDWindowToolbar::DisplayMode::labelOnly));
        // The modes are found by the value stored with each entry, so the order of the entries can
        // change freely.
        showing->setCurrentIndex(showing->findData(static_cast<int>(model.displayMode())));
        auto* showRow = new QHBoxLayout;
        showRow->addWidget(new QLabel(tr("Show:"), this));
        showRow->addWidget(showing);
        showRow->addStretch();
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        box->button(QDialogButtonBox::Ok)->setText(tr("Done"));
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(lists);
        layout->addLayout(showRow);
        layout->addWidget(box);
        resize(640, 480);
    }

    // The order of the rows is the order of the toolbar. Identifiers come from the rows' stored
    // data, not from the visible text, which is a label.
    std::vector<std::string> chosenIdentifiers() const {
        std::vector<std::string> identifiers;
        for (int row = 0; row < current->count(); ++row)
            identifiers.push_back(current->item(row)->data(Qt::UserRole).toString().toStdString());
        return identifiers;
    }

    VLDWindowToolbar::DisplayMode chosenDisplayMode() const {
        return static_cast<VLDWindowToolbar::DisplayMode>(showing->currentData().toInt());
    }

private:
    // Makes an item just to read its label, picture and tool tip. An identifier for which none can
    // be made still gets a row, with the identifier as its text. A negative row appends.
    void addRow(QListWidget* list, const std::string& identifier, int row = -1) {
        const Ref<VLDToolbarItem> item = model.makeItem(identifier, false);
        Ref<platform::Image> image = item ? item->image() : nullptr;
        if (const auto* menuItem = dynamic_cast<const VLDToolbarMenuItem*>(item.get()))
            if (VLDToolbarPopdown* popdown = menuItem->popupButton())
                image = popdown->displayItem()->image();
        auto* entry =
            new QListWidgetItem(toolbarIcon(image.get()), item ? qs(item->paletteLabel()) : qs(identifier));
        entry->setData(Qt::UserRole, qs(identifier));
        // Stored beside the identifier so that addSelected can decide about duplicates without
        // making the item again.
        entry->setData(Qt::UserRole + 1, item && item->allowsDuplicatesInToolbar());
        if (item)
            entry->setToolTip(qs(item->toolTip()));
        list->insertItem(row < 0 ? list->count() : row, entry);
    }

    void addSelected() {
        const QListWidgetItem* picked = available->currentItem();
        if (!picked)
            return;
        const QString identifier = picked->data(Qt::UserRole).toString();
        // An item that may stand once is not added again.
        if (!picked->data(Qt::UserRole + 1).toBool())
            for (int row = 0; row < current->count(); ++row)
                if (current->item(row)->data(Qt::UserRole).toString() == identifier)
                    return;
        // The new row goes below the current one: with five rows and row 2 current it becomes row
        // 3; with none current it becomes row 5, at the end. It is then made current, so several
        // additions in a row keep their order.
        const int row = current->currentRow() < 0 ? current->count() : current->currentRow() + 1;
        addRow(current, identifier.toStdString(), row);
        current->setCurrentRow(row);
    }

    // With no current row, row is -1 and a step down would give the valid target 0, so row needs
    // its own check. The target also holds once the entry is taken out: moving B down in A B C D
    // leaves A C D, and inserting at 2 gives A C B D.
    void moveSelected(int step) {
        const int row = current->currentRow();
        const int target = row + step;
        if (row < 0 || target < 0 || target >= current->count())
            return;
        QListWidgetItem* entry = current->takeItem(row);
        current->insertItem(target, entry);
        current->setCurrentRow(target);
    }

    VLDWindowToolbar& model;
    QListWidget* available = nullptr;
    QListWidget* current = nullptr;
    QComboBox* showing = nullptr;
    std::vector<std::string> defaults;
};

} // namespace

// The toolbar is the parent and so deletes this object along with itself. The delegate may be
// null, in which case customizing does nothing.
VLDDocumentToolbarFace::VLDDocumentToolbarFace(QToolBar* toolbar, VLDWindowToolbar& toolbarModel,
                                               VLDDocToolbarDelegate* toolbarDelegate)
    : QObject(toolbar), bar(toolbar), model(toolbarModel), delegate(toolbarDelegate) {
    bar->setIconSize(QSize(kToolbarIconSide, kToolbarIconSide));
    connect(&validation, &QTimer::timeout, this, [this] { refresh(); });
    validation.start(kValidationIntervalMilliseconds);
    rebuild();
}

// The handlers set in makeButton capture this object, while the items are shared with the model
// and can live longer, so they must not call back into it.
VLDDocumentToolbarFace::~VLDDocumentToolbarFace() {
    for (const Ref<VLDToolbarItem>& item : shown)
        if (auto* menuItem = dynamic_cast<VLDToolbarMenuItem*>(item.get()))
            if (VLDToolbarPopdown* popdown = menuItem->popupButton())
                popdown->setChangedHandler(nullptr);
}

// Remaking the buttons is kept for a change in the visible items; otherwise their state is just
// read again.
void VLDDocumentToolbarFace::sync() {
    if (shown != model.visibleItems())
        rebuild();
    else
        refresh();
}

QToolButton* VLDDocumentToolbarFace::makeButton(const Ref<VLDToolbarItem>& item) {
    auto* menuItem = dynamic_cast<VLDToolbarMenuItem*>(item.get());
    QToolButton* button = nullptr;
    // A menu item that has no pop-down yet takes the plain branch; refresh calls for a rebuild
    // once a tool menu has loaded.
    if (menuItem && menuItem->popupButton()) {
        button = new PopdownButton(
            Ref<VLDToolbarMenuItem>::retaining(menuItem), [this] { refresh(); }, bar);
        menuItem->popupButton()->setChangedHandler([this] { refresh(); });
    } else {
        button = new QToolButton(bar);
        // The handler shares ownership of the item, so it survives its own action even if that
        // action takes it off the toolbar.
        Ref<VLDToolbarItem> kept = item;
        connect(button, &QToolButton::clicked, this, [this, kept] {
            // The selection is set before the action runs, so the action already finds the new
            // item selected.
            if (isSelectableIdentifier(kept->itemIdentifier()))
                model.setSelectedItemIdentifier(kept->itemIdentifier());
            kept->performAction();
            refresh();
        });
    }
    button->setObjectName(qs(item->itemIdentifier()));
    button->setToolButtonStyle(bar->toolButtonStyle());
    button->setIconSize(bar->iconSize());
    button->setAutoRaise(true);
    // Qt flips a checkable button on each click; the refresh after the action sets it again from
    // the model's selected identifier.
    button->setCheckable(isSelectableIdentifier(item->itemIdentifier()));
    // A widget put on a QToolBar by addWidget does not follow the bar's style by itself. Pop-down
    // buttons also read this style to decide whether to offer their menu form.
    connect(bar, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    return button;
}

void VLDDocumentToolbarFace::rebuild() {
    // Buttons go later: the one that asked for the change may still be sending its click.
    for (QAction* action : bar->actions()) {
        bar->removeAction(action);
        // Deleting the action that addWidget made also deletes its button.
        action->deleteLater();
    }
    // These are bare pointers to buttons about to be deleted, so they go before anything can reach
    // them through refresh.
    buttons.clear();
    // Buttons are added in exactly this order, which lets refresh pair item and button by index.
    shown = model.visibleItems();
    for (const Ref<VLDToolbarItem>& item : shown) {
        QToolButton* button = makeButton(item);
        bar->addWidget(button);
        buttons.push_back(button);
    }
    refresh();
}

void VLDDocumentToolbarFace::refresh() {
    // Tool menus made before their palettes could show get their buttons now.
    bool toolMenuLoaded = false;
    // The load call stands to the left of the or, so every tool menu gets its chance even after an
    // earlier one has reported true.
    for (const Ref<VLDToolbarItem>& item : shown)
        if (auto* tools = dynamic_cast<VLDToolToolbarMenuItem*>(item.get()))
            toolMenuLoaded = tools->loadWhenPaletteReady() || toolMenuLoaded;
    // A freshly loaded menu may need another class of button than the one it has. As rebuild ends
    // with a refresh of its own, this pass stops here.
    if (toolMenuLoaded) {
        rebuild();
        return;
    }
    for (std::size_t index = 0; index < shown.size() && index < buttons.size(); ++index) {
        const VLDToolbarItem& item = *shown[index];
        QToolButton* button = buttons[index];
        Ref<platform::Image> image = item.image();
        if (const auto* menuItem = dynamic_cast<const VLDToolbarMenuItem*>(&item))
            if (VLDToolbarPopdown* popdown = menuItem->popupButton()) {
                // Validated before the display item is read, so the picture taken is that of the
                // current face.
                popdown->validateFace();
                if (platform::MenuItem* display = popdown->displayItem())
                    image = display->image();
            }
        // The image's address is kept on the button, and the icon is converted again only when it
        // differs, which spares the work on each timer tick. A picture altered in place is
        // therefore not noticed. A new button has no such property and reads as 0, so a null image
        // correctly leaves its icon empty.
        if (button->property("faceImage").value<quintptr>() != reinterpret_cast<quintptr>(image.get())) {
            button->setIcon(toolbarIcon(image.get()));
            button->setProperty("faceImage", QVariant::fromValue(reinterpret_cast<quintptr>(image.get())));
        }
        const QString label = qs(item.label());
        if (button->text() != label)
            button->setText(label);
        button->setToolTip(qs(item.toolTip()));
        button->setEnabled(item.isEnabled());
        // At most one identifier is selected in the model, so checking the new button also
        // unchecks the old one in the same pass.
        if (button->isCheckable())
            button->setChecked(model.selectedItemIdentifier() == item.itemIdentifier());
    }
}

// Blocks until the dialog closes, and cancelling leaves the model untouched. On acceptance the
// list of items is always handed over, even if unchanged, but the display mode only when it
// differs from the present one.
void VLDDocumentToolbarFace::runCustomizationPalette() {
    if (!delegate)
        return;
    ToolbarCustomizeDialog dialog(model, *delegate, bar->window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    model.setCustomizedItemIdentifiers(dialog.chosenIdentifiers());
    if (dialog.chosenDisplayMode() != model.displayMode())
        model.setCustomizedDisplayMode(dialog.chosenDisplayMode());
}
