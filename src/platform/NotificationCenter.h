#pragma once

#include "platform/Notification.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Delivers notifications synchronously, on the posting thread, in the order observers were added.
// Observers are closures registered under an owner token; the owner removes them all when it goes away.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    using ObserverId = std::uint64_t;

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& defaultCenter();

    // An empty name observes every name; a null object accepts every sender.
    ObserverId addObserver(const void* owner, std::string_view name, const Object* object, Handler handler);
    void removeObserver(ObserverId id);
    // Removes every observer of owner, also while a notification is being delivered.
    void removeObserver(const void* owner);
    // Removes the owner's observers of name (any name if empty) and object (any object if null).
    void removeObserver(const void* owner, std::string_view name, const Object* object);

    void postNotification(const Notification& notification);
    void postNotificationName(std::string_view name, Object* object);

    // True while an observer of owner is registered (for checks in tests and teardown asserts).
    bool hasObserver(const void* owner) const;

private:
    struct Entry {
        ObserverId id = 0;
        const void* owner = nullptr;
        std::string name;
        const Object* object = nullptr;
        Handler handler;
        bool removed = false;
    };

    void removeWhere(const std::function<bool(const Entry&)>& match);

    mutable std::recursive_mutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;
    ObserverId nextId = 1;
};

} // namespace platform
