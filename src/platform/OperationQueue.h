#pragma once

#include "platform/Object.h"
#include "platform/Operation.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class RunLoop;

// Runs operations on worker threads of its own, the highest priority first and in order of adding
// among equals; one at a time when serial. Completions are handed to the main run loop.
class OperationQueue : public Object {
public:
    static constexpr int kDefaultMaxConcurrentOperationCount = -1;

    // Completions go to mainLoop (the main run loop when null).
    explicit OperationQueue(RunLoop* mainLoop = nullptr);
    // Cancels what has not started and waits for what is running.
    ~OperationQueue() override;

    const std::string& name() const { return queueName; }
    void setName(std::string value) { queueName = std::move(value); }

    // 1 makes the queue serial; the default uses as many workers as there are processors.
    void setMaxConcurrentOperationCount(int count);
    int maxConcurrentOperationCount() const { return maxConcurrent; }

    void addOperation(const Ref<Operation>& operation);
    Ref<Operation> addOperation(std::function<void()> work,
                                OperationQueuePriority priority = OperationQueuePriority::normal);
    // work builds a result on a worker; done receives it on the main thread unless cancelled first.
    template <typename Result>
    Ref<Operation> addOperation(std::function<Result()> work, std::function<void(Result)> done,
                                OperationQueuePriority priority = OperationQueuePriority::normal) {
        auto result = std::make_shared<std::optional<Result>>();
        Ref<Operation> operation =
            Operation::withBlock([work = std::move(work), result] { *result = work(); });
        Operation* raw = operation.get();
        operation->setCompletionBlock([done = std::move(done), result, raw] {
            if (!raw->isCancelled() && result->has_value())
                done(std::move(**result));
        });
        operation->setQueuePriority(priority);
        addOperation(operation);
        return operation;
    }

    void setSuspended(bool value);
    bool isSuspended() const;
    void cancelAllOperations();
    void waitUntilAllOperationsAreFinished();
    // Operations waiting or running.
    std::size_t operationCount() const;

private:
    struct Pending {
        Ref<Operation> operation;
        std::uint64_t order;
    };

    void workerLoop();
    void startWorkersIfNeeded();
    int workerLimit() const;

    RunLoop* mainLoop;
    std::string queueName;
    int maxConcurrent = kDefaultMaxConcurrentOperationCount;

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Pending> pending;
    std::vector<std::thread> workers;
    std::size_t running = 0;
    std::uint64_t nextOrder = 0;
    bool suspended = false;
    bool stopping = false;
};

} // namespace platform
