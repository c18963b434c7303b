/*
 * Turns a menu description into the rows of a combo box and reports the user's choice by row
 * index. Each menu item, separators included, becomes exactly one row, so that index also finds
 * the item in the menu.
 */
#include "panels/ui/VLDHatchMenuPopup.h"

#include "panels/VLDDashesPanel.h"
#include "panels/VLDHatchPanelState.h"

#include "platform/Image.h"
#include "platform/qt/CursorTranslation.h"

#include <QComboBox>
#include <QIcon>
#include <QStandardItemModel>

void showHatchMenuPopup(QComboBox& popup, const VLDHatchMenu& menu) {
    popup.clear();
    popup.setIconSize(QSize(static_cast<int>(VLDDashesPanel::kMenuPictureWidth),
                            static_cast<int>(VLDDashesPanel::kMenuPictureHeight)));
    for (const VLDHatchMenuItem& item : menu.items) {
        if (item.kind == VLDHatchMenuItem::Kind::separator) {
            popup.insertSeparator(popup.count());
            continue;
        }
        const QString title = QString::fromStdString(item.title);
        if (item.picture)
            popup.addItem(QIcon(platform::qt::pixmapForImage(*item.picture)), title);
        else
            popup.addItem(title);
        // The row just added is the last one, hence count() - 1.
        if (!item.enabled)
            if (auto* items = qobject_cast<QStandardItemModel*>(popup.model()))
                if (QStandardItem* shown = items->item(popup.count() - 1))
                    shown->setEnabled(false);
    }
    // With five rows, a selected value of 5 or more becomes -1, which leaves the pop-up with no
    // choice shown.
    popup.setCurrentIndex(menu.selected < popup.count() ? static_cast<int>(menu.selected) : -1);
    popup.setEnabled(menu.enabled);
}

void connectHatchMenuPopup(QComboBox& popup, std::function<bool()> writing, std::function<void(int)> chosen) {
    // The pop-up is also the connection's context, so the stored functions go when it is
    // destroyed.
    QObject::connect(&popup, &QComboBox::activated, &popup,
                     [writing = std::move(writing), chosen = std::move(chosen)](int index) {
                         if (!writing())
                             chosen(index);
                     });
}
