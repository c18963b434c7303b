#include "platform/Operation.h"

namespace platform {

Ref<Operation> Operation::withBlock(std::function<void()> work) {
    Ref<Operation> operation = Ref<Operation>::adopt(new Operation());
    operation->work = std::move(work);
    return operation;
}

bool Operation::run() {
    if (cancelled)
        return false;
    executing = true;
    if (work)
        work();
    else
        main();
    executing = false;
    return true;
}

void Operation::markFinished() {
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    finishedCondition.notify_all();
}

void Operation::waitUntilFinished() {
    std::unique_lock lock(mutex);
    finishedCondition.wait(lock, [this] { return finished.load(); });
}

} // namespace platform
