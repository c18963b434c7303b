#pragma once

#include "platform/Object.h"
#include "platform/Operation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class RunLoop;

// Runs operations on worker threads of its own, the highest priority first and in order of adding
// among equals; one at a time when serial. Completions are handed to the main run loop. The last
// reference to a queue may go from inside one of its own operations.
class OperationQueue : public Object {
public:
    static constexpr int kDefaultMaxConcurrentOperationCount = -1;

    // Completions go to mainLoop (the main run loop when null).
    explicit OperationQueue(RunLoop* mainLoop = nullptr);
    // Cancels what has not started and waits for what is running (but the caller's own operation, when
    // the queue goes from inside it).
    ~OperationQueue() override;

    const std::string& name() const { return queueName; }
    void setName(std::string value) { queueName = std::move(value); }

    // 1 makes the queue serial; the default uses as many workers as there are processors. Raising it
    // puts waiting operations to work at once.
    void setMaxConcurrentOperationCount(int count);
    int maxConcurrentOperationCount() const;

    // False, adding nothing, for an operation that was added to a queue before (it runs only once) and
    // while the queue is going away.
    bool addOperation(const Ref<Operation>& operation);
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
    // What the workers share with the queue. A worker keeps it alive, so one whose operation let go of
    // the queue finishes its turn after the queue is gone.
    struct State;

    std::shared_ptr<State> state;
    std::string queueName;
};

} // namespace platform
