/*
 * Hands queued operations to a pool of threads that is grown on demand, with one mutex guarding
 * the pending list, the running count and the limits. Adding work puts it in the pending list,
 * tops up the threads and wakes one; a worker then picks the best entry, runs it unlocked, posts
 * its completion to the run loop and marks it finished. The shared state is held by the queue and
 * by each thread's closure, so it outlives whichever goes first. Destruction drops what is pending
 * and joins the threads.
 */
#include "platform/OperationQueue.h"

#include "platform/RunLoop.h"
#include "platform/Stretches.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

struct OperationQueue::State {
    // The order is a running number given on adding, which breaks ties between equal priorities.
    struct Pending {
        Ref<Operation> operation;
        std::uint64_t order;
    };

    explicit State(RunLoop* loop) : mainLoop(loop) {}

    // A positive setting is taken as it is; the default of -1 falls through to the processor
    // count.
    int workerLimit() const {
        if (maxConcurrent > 0)
            return maxConcurrent;
        return static_cast<int>(processorCount());
    }
    // Needs the mutex. Lowering the limit ends no thread: surplus workers just keep waiting here
    // until enough running work is done.
    bool hasWorkToStart() const {
        return !suspended && !pending.empty() && static_cast<int>(running) < workerLimit();
    }
    // Called with the mutex held. Threads are made on demand, as many as the waiting work and the limit
    // ask for, and kept until the queue goes away.
    static void startWorkers(const std::shared_ptr<State>& state);
    static void workerLoop(State& state);

    RunLoop* mainLoop;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Pending> pending;
    std::vector<std::thread> workers;
    // Operations taken from pending and not yet through. Both change under one lock, so their sum
    // never misses an operation in transit.
    std::size_t running = 0;
    std::uint64_t nextOrder = 0;
    int maxConcurrent = kDefaultMaxConcurrentOperationCount;
    bool suspended = false;
    bool stopping = false;
};

void OperationQueue::State::startWorkers(const std::shared_ptr<State>& state) {
    // Adds a thread only while there is more work than threads. With a limit of 4, two threads
    // both busy and one operation pending, 3 > 2 starts a third thread, then 3 > 3 stops the loop.
    while (!state->stopping && static_cast<int>(state->workers.size()) < state->workerLimit() &&
           state->running + state->pending.size() > state->workers.size())
        state->workers.emplace_back([state] { workerLoop(*state); });
}

void OperationQueue::State::workerLoop(State& state) {
    std::unique_lock lock(state.mutex);
    while (true) {
        state.wake.wait(lock, [&state] { return state.stopping || state.hasWorkToStart(); });
        if (state.stopping)
            return;
        auto best = std::max_element(
            state.pending.begin(), state.pending.end(), [](const Pending& a, const Pending& b) {
                if (a.operation->queuePriority() != b.operation->queuePriority())
                    return a.operation->queuePriority() < b.operation->queuePriority();
                // The later entry counts as the smaller, so the maximum is the earliest of the
                // highest priority: among normal #3, high #5 and high #7, #5 is taken.
                return a.order > b.order;
            });
        Ref<Operation> operation = std::move(best->operation);
        state.pending.erase(best);
        ++state.running;
        // The work runs without the mutex, so it can itself add operations to this queue or query
        // it.
        lock.unlock();

        if (operation->run() && operation->completion) {
            // The completion keeps the operation, and so its private result, alive until the main thread
            // runs it.
            state.mainLoop->performOnMainThread([operation] { operation->completion(); });
        }
        // Finished only now, so that whoever waited for it finds the completion in the run loop's next pass.
        operation->markFinished();

        lock.lock();
        --state.running;
        if (state.running == 0)
            state.idle.notify_all();
        // The slot just freed may allow an operation that the limit held back.
        state.wake.notify_one();
    }
}

OperationQueue::OperationQueue(RunLoop* loop)
    : state(std::make_shared<State>(loop ? loop : &RunLoop::main())) {}

OperationQueue::~OperationQueue() {
    // Declared outside the locked block so that the dropped operations are released, and the
    // threads joined, without the mutex, which a worker needs to end its turn.
    std::vector<State::Pending> dropped;
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(state->mutex);
        state->stopping = true;
        dropped.swap(state->pending);
        workers.swap(state->workers);
    }
    for (State::Pending& item : dropped) {
        item.operation->cancel();
        // Wakes anyone waiting on an operation that will now never run; its completion is not
        // posted.
        item.operation->markFinished();
    }
    state->wake.notify_all();
    for (std::thread& worker : workers) {
        // A worker cannot wait for itself; it ends its turn on the shared state it holds.
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else
            worker.join();
    }
}

void OperationQueue::setMaxConcurrentOperationCount(int count) {
    {
        std::lock_guard lock(state->mutex);
        // Zero would let nothing start, so it becomes 1; a negative count means the processor
        // count.
        state->maxConcurrent = count == 0 ? 1 : count;
        State::startWorkers(state);
    }
    state->wake.notify_all();
}

int OperationQueue::maxConcurrentOperationCount() const {
    std::lock_guard lock(state->mutex);
    return state->maxConcurrent;
}

bool OperationQueue::addOperation(const Ref<Operation>& operation) {
    if (!operation)
        return false;
    {
        std::lock_guard lock(state->mutex);
        // The stopping test comes first, so an operation refused by a closing queue is not marked
        // as queued.
        if (state->stopping || operation->queued.exchange(true))
            return false;
        state->pending.push_back({operation, state->nextOrder++});
        State::startWorkers(state);
    }
    state->wake.notify_one();
    return true;
}

Ref<Operation> OperationQueue::addOperation(std::function<void()> work, OperationQueuePriority priority) {
    Ref<Operation> operation = Operation::withBlock(std::move(work));
    operation->setQueuePriority(priority);
    addOperation(operation);
    return operation;
}

void OperationQueue::setSuspended(bool value) {
    {
        std::lock_guard lock(state->mutex);
        state->suspended = value;
        State::startWorkers(state);
    }
    state->wake.notify_all();
}

bool OperationQueue::isSuspended() const {
    std::lock_guard lock(state->mutex);
    return state->suspended;
}

void OperationQueue::cancelAllOperations() {
    std::lock_guard lock(state->mutex);
    // Cancelled entries stay in the list: a worker still takes each one, skips its work and marks
    // it finished, which releases its waiters.
    for (State::Pending& item : state->pending)
        item.operation->cancel();
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
    std::unique_lock lock(state->mutex);
    // A suspended queue with waiting work would never finish; only running work is waited for then.
    state->idle.wait(lock,
                     [this] { return state->running == 0 && (state->pending.empty() || state->suspended); });
}

std::size_t OperationQueue::operationCount() const {
    std::lock_guard lock(state->mutex);
    return state->pending.size() + state->running;
}

} // namespace platform
