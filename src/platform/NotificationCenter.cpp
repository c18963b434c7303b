#include "platform/NotificationCenter.h"

#include <algorithm>
#include <array>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(const void* owner, std::string_view name,
                                                               const Object* object, Handler handler) {
    std::lock_guard lock(mutex);
    auto entry = std::make_shared<Entry>();
    entry->id = nextId++;
    entry->owner = owner;
    entry->name = std::string(name);
    entry->object = object;
    entry->handler = std::move(handler);
    entries.push_back(entry);
    return entry->id;
}

void NotificationCenter::removeWhere(const std::function<bool(const Entry&)>& match) {
    std::lock_guard lock(mutex);
    // Entries being delivered right now hold their own reference; the flag stops any later delivery.
    auto end = std::remove_if(entries.begin(), entries.end(), [&](const std::shared_ptr<Entry>& entry) {
        if (!match(*entry))
            return false;
        entry->removed = true;
        return true;
    });
    entries.erase(end, entries.end());
}

void NotificationCenter::removeObserver(ObserverId id) {
    removeWhere([id](const Entry& entry) { return entry.id == id; });
}

void NotificationCenter::removeObserver(const void* owner) {
    removeWhere([owner](const Entry& entry) { return entry.owner == owner; });
}

void NotificationCenter::removeObserver(const void* owner, std::string_view name, const Object* object) {
    removeWhere([&](const Entry& entry) {
        return entry.owner == owner && (name.empty() || entry.name == name) &&
               (!object || entry.object == object);
    });
}

void NotificationCenter::postNotification(const Notification& notification) {
    // A notice has a few observers as a rule: their list stays on the stack, as a command posting one for
    // each of many graphics would otherwise allocate one for each.
    constexpr std::size_t kListedInPlace = 4;
    std::array<std::shared_ptr<Entry>, kListedInPlace> first;
    std::vector<std::shared_ptr<Entry>> rest;
    std::size_t count = 0;
    {
        std::lock_guard lock(mutex);
        for (const auto& entry : entries) {
            if ((entry->name.empty() || entry->name == notification.name) &&
                (!entry->object || entry->object == notification.object)) {
                if (count < kListedInPlace)
                    first[count] = entry;
                else
                    rest.push_back(entry);
                ++count;
            }
        }
    }
    // Observers may post, add and remove observers; those removed meanwhile are skipped, those added
    // meanwhile hear only later notifications.
    const auto tell = [this, &notification](const std::shared_ptr<Entry>& entry) {
        {
            std::lock_guard lock(mutex);
            if (entry->removed)
                return;
        }
        entry->handler(notification);
    };
    for (std::size_t i = 0; i < std::min(count, kListedInPlace); ++i)
        tell(first[i]);
    for (const auto& entry : rest)
        tell(entry);
}

void NotificationCenter::postNotificationName(std::string_view name, Object* object) {
    Notification notification;
    notification.name = std::string(name);
    notification.object = object;
    postNotification(notification);
}

bool NotificationCenter::hasObserver(const void* owner) const {
    std::lock_guard lock(mutex);
    return std::any_of(entries.begin(), entries.end(),
                       [owner](const std::shared_ptr<Entry>& entry) { return entry->owner == owner; });
}

} // namespace platform
