#include "platform/Operation.h"

#include <algorithm>

namespace platform {

Ref<Operation> Operation::withBlock(std::function<void()> work) {
    Ref<Operation> operation = Ref<Operation>::adopt(new Operation());
    operation->work = std::move(work);
    return operation;
}

namespace {

// The operation whose work this thread runs, for the readers it calls to report to.
thread_local Operation* runningHere = nullptr;

} // namespace

bool Operation::run() {
    if (cancelled)
        return false;
    executing = true;
    Operation* const outer = runningHere;
    runningHere = this;
    if (work)
        work();
    else
        main();
    runningHere = outer;
    executing = false;
    return true;
}

bool Operation::reportProgress(std::size_t done, std::size_t total) {
    Operation* const operation = runningHere;
    if (!operation)
        return true;
    if (total > 0) {
        const double reached = std::min(1.0, static_cast<double>(done) / static_cast<double>(total));
        double before = operation->share.load(std::memory_order_relaxed);
        // Helpers may report out of order: the share shown never goes back.
        while (reached > before && !operation->share.compare_exchange_weak(before, reached)) {
        }
    }
    return !operation->cancelled;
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
