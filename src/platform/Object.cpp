#include "platform/Object.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {

// Objects kept for the program's life stay listed here, so that a leak check at exit still finds them
// reachable after the statics that held them are gone.
std::vector<const Object*>& lastingObjects() {
    static auto* const objects = new std::vector<const Object*>;
    return *objects;
}

std::mutex& lastingObjectsLock() {
    static auto* const lock = new std::mutex;
    return *lock;
}

} // namespace

void Object::keepForProgramLife() const {
    if (lasts())
        return;
    {
        const std::lock_guard guard(lastingObjectsLock());
        lastingObjects().push_back(this);
    }
    refCount.store(kLasting, std::memory_order_relaxed);
}

} // namespace platform
