#pragma once

#include "platform/Menu.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QMainWindow;
class QMenu;
class QPoint;
class QWidget;

namespace platform::qt {

// Shows a menu model as a window's menu bar. Each menu is filled from the model just before it shows,
// after the model's update (its delegate's refresh and the validation of its items), so titles, check
// marks and enabling are those of that moment. Key presses with Command, Control or Option anywhere in
// the application go to the model's key equivalents first, except those an editable text field with the
// focus claims for its own editing; the one item that takes a key performs it.
class MenuBarBridge : public QObject {
public:
    MenuBarBridge(QMainWindow& window, Ref<Menu> menu);
    ~MenuBarBridge() override;

    const Ref<Menu>& menu() const { return model; }
    // Fills a Qt menu from its model now, as showing it does.
    void refresh(QMenu& qtMenu, Menu& modelMenu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* makeMenu(QWidget* parent, const Ref<Menu>& modelMenu);

    QPointer<QMainWindow> window;
    Ref<Menu> model;
};

// Builds the menu bar of window from menu and keeps it in step with the model; the bridge belongs to the
// window.
MenuBarBridge* installMenuBar(QMainWindow& window, const Ref<Menu>& menu);

// Shows menu as the contextual menu of parent at the global screen position, filled from the model; it
// goes when it closes.
void popUpContextMenu(const Ref<Menu>& menu, const QPoint& globalPosition, QWidget* parent);

// The text Qt shows for an item's key equivalent ("Ctrl+Shift+S"); empty for none.
QString keyEquivalentText(const MenuItem& item);

} // namespace platform::qt
