#pragma once

#include "platform/Object.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

namespace platform {

enum class OperationQueuePriority : int { veryLow = -8, low = -4, normal = 0, high = 4, veryHigh = 8 };

// A unit of work for an OperationQueue. Its work runs on a worker thread; its completion runs afterwards
// on the main thread, where results built privately by the work are collected. An operation runs once:
// it goes to one queue, once.
class Operation : public Object {
public:
    static Ref<Operation> withBlock(std::function<void()> work);

    // Work not yet started is skipped and its completion not run; running work may poll isCancelled.
    void cancel() { cancelled = true; }
    bool isCancelled() const { return cancelled; }
    bool isExecuting() const { return executing; }
    bool isFinished() const { return finished; }

    OperationQueuePriority queuePriority() const { return priority; }
    // Takes effect when set before the operation is added to a queue.
    void setQueuePriority(OperationQueuePriority value) { priority = value; }
    void setCompletionBlock(std::function<void()> block) { completion = std::move(block); }

    // Once this returns, the completion is already handed to the main run loop: its next pass runs it.
    void waitUntilFinished();

    // The share of its work done, 0 to 1, as the work last reported it; negative until it reports.
    double progress() const { return share; }
    // For work deep in a call that a running operation made (a reader's loop): tells the operation that
    // this thread runs that done of total is through, the share only growing, and answers false once the
    // operation is cancelled, so that the work can stop. On a thread that runs no operation it does
    // nothing and answers true.
    static bool reportProgress(std::size_t done, std::size_t total);
    // Items of a list a reader reads between its reports: often enough for a progress bar, rare beside
    // the reading of the items.
    static constexpr std::size_t kItemsPerProgressReport = 256;

protected:
    Operation() = default;
    virtual void main() {}

private:
    friend class OperationQueue;
    // Called by the queue's worker: runs the work unless cancelled first; returns whether it ran. The
    // queue marks the operation finished afterwards, once its completion is on its way.
    bool run();
    void markFinished();

    std::function<void()> work;
    std::function<void()> completion;
    std::atomic<bool> queued{false};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> executing{false};
    std::atomic<bool> finished{false};
    std::atomic<double> share{-1};
    std::atomic<OperationQueuePriority> priority{OperationQueuePriority::normal};
    std::mutex mutex;
    std::condition_variable finishedCondition;
};

} // namespace platform
