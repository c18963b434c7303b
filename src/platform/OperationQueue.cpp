#include "platform/OperationQueue.h"

#include "platform/RunLoop.h"

#include <algorithm>

namespace platform {

OperationQueue::OperationQueue(RunLoop* loop) : mainLoop(loop ? loop : &RunLoop::main()) {}

OperationQueue::~OperationQueue() {
    std::vector<Pending> dropped;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        dropped.swap(pending);
    }
    for (Pending& item : dropped) {
        item.operation->cancel();
        item.operation->markFinished();
    }
    wake.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

void OperationQueue::setMaxConcurrentOperationCount(int count) {
    {
        std::lock_guard lock(mutex);
        maxConcurrent = count == 0 ? 1 : count;
    }
    wake.notify_all();
}

int OperationQueue::workerLimit() const {
    if (maxConcurrent > 0)
        return maxConcurrent;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void OperationQueue::addOperation(const Ref<Operation>& operation) {
    if (!operation || operation->isFinished() || operation->isExecuting())
        return;
    {
        std::lock_guard lock(mutex);
        if (stopping)
            return;
        pending.push_back({operation, nextOrder++});
        startWorkersIfNeeded();
    }
    wake.notify_one();
}

Ref<Operation> OperationQueue::addOperation(std::function<void()> work, OperationQueuePriority priority) {
    Ref<Operation> operation = Operation::withBlock(std::move(work));
    operation->setQueuePriority(priority);
    addOperation(operation);
    return operation;
}

void OperationQueue::startWorkersIfNeeded() {
    // Threads are made on demand and kept until the queue goes away.
    if (static_cast<int>(workers.size()) < workerLimit() && running + pending.size() > workers.size())
        workers.emplace_back([this] { workerLoop(); });
}

void OperationQueue::workerLoop() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] {
            return stopping || (!suspended && !pending.empty() && static_cast<int>(running) < workerLimit());
        });
        if (stopping)
            return;
        auto best = std::max_element(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
            if (a.operation->queuePriority() != b.operation->queuePriority())
                return a.operation->queuePriority() < b.operation->queuePriority();
            return a.order > b.order;
        });
        Ref<Operation> operation = std::move(best->operation);
        pending.erase(best);
        ++running;
        lock.unlock();

        const bool ran = operation->start();
        if (ran && operation->completion) {
            // The completion keeps the operation, and so its private result, alive until the main thread runs
            // it.
            mainLoop->performOnMainThread([operation] { operation->completion(); });
        }

        lock.lock();
        --running;
        if (running == 0)
            idle.notify_all();
        wake.notify_one();
    }
}

void OperationQueue::setSuspended(bool value) {
    {
        std::lock_guard lock(mutex);
        suspended = value;
        if (!suspended)
            while (static_cast<int>(workers.size()) <
                   std::min<int>(workerLimit(), static_cast<int>(pending.size())))
                workers.emplace_back([this] { workerLoop(); });
    }
    wake.notify_all();
}

bool OperationQueue::isSuspended() const {
    std::lock_guard lock(mutex);
    return suspended;
}

void OperationQueue::cancelAllOperations() {
    std::lock_guard lock(mutex);
    for (Pending& item : pending)
        item.operation->cancel();
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
    std::unique_lock lock(mutex);
    // A suspended queue with waiting work would never finish; only running work is waited for then.
    idle.wait(lock, [this] { return running == 0 && (pending.empty() || suspended); });
}

std::size_t OperationQueue::operationCount() const {
    std::lock_guard lock(mutex);
    return pending.size() + running;
}

} // namespace platform
