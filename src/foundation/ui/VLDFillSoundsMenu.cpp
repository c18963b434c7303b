/*
 * Fills a sounds pop-up from two folders. The titles are gathered first and the pop-up is cleared
 * only once that has succeeded, so a failure ends in a modal alert with the old items still in
 * place.
 */
#include "foundation/ui/VLDFillSoundsMenu.h"

#include "foundation/VLDLocalization.h"
#include "foundation/VLDSoundsMenu.h"

#include "platform/Alert.h"

#include <QComboBox>

namespace {

// Adds an item at the end, first removing one of the same title, as a pop-up's add-by-title does.
void addItemWithTitle(QComboBox* popUp, const QString& title) {
    // The match is exact and case-sensitive, so "Ping" and "ping" both stay. A repeated title ends
    // up at the place of its last occurrence, after the items added before it.
    const int existing = popUp->findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (existing >= 0)
        popUp->removeItem(existing);
    popUp->addItem(title);
}

} // namespace

void fillSoundsMenu(QComboBox* popUp) {
    fillSoundsMenu(popUp, systemSoundsFolder(), userSoundsFolder());
}

void fillSoundsMenu(QComboBox* popUp, const std::string& systemFolder, const std::string& userFolder) {
    if (!popUp)
        return;
    std::vector<std::string> titles;
    platform::Ref<const platform::ErrorInfo> error;
    if (!soundsMenuTitles(systemFolder, userFolder, &titles, &error)) {
        platform::Ref<platform::Alert> alert = platform::make<platform::Alert>();
        alert->setMessageText(error->localizedDescription());
        alert->setInformativeText(error->failureReason());
        alert->runModal();
        return;
    }
    popUp->clear();
    popUp->addItem(QString::fromStdString(localizedNoneString()));
    popUp->insertSeparator(popUp->count());
    for (const std::string& title : titles)
        addItemWithTitle(popUp, QString::fromStdString(title));
}
