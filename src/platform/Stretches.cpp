#include "platform/Stretches.h"

#include "platform/DrawingHeap.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace {

// No more stretches than the allocator has heaps for a drawing's threads: beyond that the threads queue on
// the heaps' locks and the processors' page tables are kept in step across more of them. Measured on eight
// processors, eight stretches took half as much CPU again as four for an open, save or export of a large
// drawing, and no less time.
constexpr std::size_t kMaxStretches = kDrawingHeapCount;

} // namespace

std::size_t processorCount() {
    static const std::size_t count = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
    return count;
}

std::size_t stretchesForThisMachine() {
    return std::min(processorCount(), kMaxStretches);
}

std::size_t stretchesForItems(std::size_t items) {
    return std::clamp<std::size_t>(items / kStretchedRunItems, 1, stretchesForThisMachine());
}

namespace {

// The machine's stretches not held by a HeldStretches.
struct StretchBudget {
    static StretchBudget& shared() {
        // Never destroyed: a holder may still be releasing while the process ends.
        static StretchBudget* const budget = new StretchBudget;
        return *budget;
    }

    std::mutex mutex;
    std::condition_variable released;
    std::size_t free = stretchesForThisMachine();
};

} // namespace

HeldStretches::HeldStretches(std::size_t count)
    : held(std::clamp<std::size_t>(count, 1, stretchesForThisMachine())) {
    StretchBudget& budget = StretchBudget::shared();
    std::unique_lock lock(budget.mutex);
    budget.released.wait(lock, [&] { return budget.free >= held; });
    budget.free -= held;
}

HeldStretches::~HeldStretches() {
    StretchBudget& budget = StretchBudget::shared();
    {
        const std::lock_guard lock(budget.mutex);
        budget.free += held;
    }
    budget.released.notify_all();
}

namespace {

// One call's tasks, claimed one at a time by the caller and by whichever helper threads are free.
struct TaskBatch {
    TaskBatch(std::size_t count, const std::function<void(std::size_t)>& task)
        : task(task), count(count), thrown(count) {}

    // Runs tasks not yet claimed until none is left.
    void work() {
        for (std::size_t k = next.fetch_add(1); k < count; k = next.fetch_add(1)) {
            try {
                task(k);
            } catch (...) {
                thrown[k] = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            if (++finished == count)
                allFinished.notify_all();
        }
    }

    void waitUntilFinished() {
        std::unique_lock lock(mutex);
        allFinished.wait(lock, [this] { return finished == count; });
    }

    // Valid until every task has finished: the caller waits for that before it returns.
    const std::function<void(std::size_t)>& task;
    const std::size_t count;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable allFinished;
    std::size_t finished = 0;
    std::vector<std::exception_ptr> thrown;
};

// Threads kept for the life of the process: a drawing's read or save shares out its long runs dozens of
// times, and a thread made and ended for each would cost more than many a stretch (its stack is mapped,
// its heap found, and the other processors told of every page it gives back). At most one fewer than the
// machine's stretches; the caller of each batch is the last worker.
class HelperThreads {
public:
    static HelperThreads& shared() {
        // Never destroyed: the threads wait for work until the process ends.
        static HelperThreads* const helpers = new HelperThreads;
        return *helpers;
    }

    // Lets up to helpers threads join the batch's work.
    void offer(const std::shared_ptr<TaskBatch>& batch, std::size_t helpers) {
        {
            const std::lock_guard lock(mutex);
            for (std::size_t i = 0; i < helpers; ++i)
                waiting.push_back(batch);
            // A thread that cannot be had leaves its share to the others and to the caller.
            const std::size_t wanted = std::min(waiting.size() + busy, stretchesForThisMachine() - 1);
            try {
                while (threads < wanted) {
                    std::thread(&HelperThreads::serve, this).detach();
                    ++threads;
                }
            } catch (const std::system_error&) {
            }
        }
        wake.notify_all();
    }

private:
    void serve() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return !waiting.empty(); });
            const std::shared_ptr<TaskBatch> batch = std::move(waiting.front());
            waiting.pop_front();
            ++busy;
            lock.unlock();
            batch->work();
            lock.lock();
            --busy;
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<TaskBatch>> waiting;
    std::size_t threads = 0;
    std::size_t busy = 0;
};

} // namespace

void runOnThreads(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (count == 0)
        return;
    // What a task throws (running out of memory) would end the program on a thread of its own: it is
    // kept, and the first in order is thrown here once every task is done.
    const auto batch = std::make_shared<TaskBatch>(count, task);
    if (count > 1)
        HelperThreads::shared().offer(batch, count - 1);
    batch->work();
    batch->waitUntilFinished();
    for (const std::exception_ptr& exception : batch->thrown)
        if (exception)
            std::rethrow_exception(exception);
}

void runOnStretchesOfItems(
    std::size_t items, std::size_t stretches,
    const std::function<void(std::size_t k, std::size_t first, std::size_t last)>& work) {
    const auto first = [&](std::size_t k) { return items * k / stretches; };
    runOnThreads(stretches, [&](std::size_t k) { work(k, first(k), first(k + 1)); });
}

bool readItemsInStretches(
    const std::vector<std::size_t>& starts,
    const std::function<bool(std::size_t first, std::size_t last, PlistArray* items)>& readStretch,
    PlistArray* items) {
    const std::size_t stretchCount = stretchesForThisMachine();
    if (starts.size() < kStretchedRunItems + 1 || starts.back() - starts.front() < kStretchedRunBytes ||
        stretchCount < 2)
        return false;
    const std::size_t count = starts.size() - 1;
    // The first item of each stretch, then the end.
    std::vector<std::size_t> firsts{0};
    const std::size_t perStretch = (starts.back() - starts.front()) / stretchCount;
    for (std::size_t i = 1; i < count && firsts.size() < stretchCount; ++i)
        if (starts[i] - starts[firsts.back()] >= perStretch)
            firsts.push_back(i);
    firsts.push_back(count);
    std::vector<PlistArray> stretches(firsts.size() - 1);
    std::vector<char> read(stretches.size(), false);
    runOnThreads(stretches.size(),
                 [&](std::size_t k) { read[k] = readStretch(firsts[k], firsts[k + 1], &stretches[k]); });
    if (std::find(read.begin(), read.end(), false) != read.end())
        return false;
    items->reserve(items->size() + count);
    for (PlistArray& stretch : stretches)
        std::move(stretch.begin(), stretch.end(), std::back_inserter(*items));
    return true;
}

} // namespace platform
